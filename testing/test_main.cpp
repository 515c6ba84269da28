// Main of every test program: a QApplication (offscreen in CI) around GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("VoreltaTests"));
    QApplication::setApplicationName(QStringLiteral("tests"));
    return RUN_ALL_TESTS();
}
