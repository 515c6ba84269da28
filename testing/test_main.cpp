// Main of every test program: a QApplication (offscreen in CI) around GoogleTest.
#include "testing/NoDiskFlush.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Test discovery runs the program without the test's environment: never reach for a display by default.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing_support::skipDiskFlushes();
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("VoreltaTests"));
    QApplication::setApplicationName(QStringLiteral("tests"));
    return RUN_ALL_TESTS();
}
