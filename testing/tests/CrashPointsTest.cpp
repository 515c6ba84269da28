// The crash-point shim counts a program's file-changing calls under one folder, and ends it before the chosen one.

#include "testing/CrashPoints.h"
#include "testing/SystemPython.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray contentOf(const QString& f) {
    QFile in(f);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(none)");
}

// A program writes a file, writes a second beside it and renames that one: five calls, each a crash point, and the
// files at each are what the calls before it made; writes outside the folder are not counted.
TEST(CrashPoints, EachFileChangingCallUnderTheFolderIsACrashPointInOrder) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString folder = tmp.filePath(QStringLiteral("ditta"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // One program: the count is the child's own, not that of programs it starts.
    const QString script = QStringLiteral("import os\n"
                                          "def put(name, text):\n"
                                          "    fd = os.open(name, os.O_WRONLY | os.O_CREAT, 0o600)\n"
                                          "    os.write(fd, text)\n"
                                          "    os.close(fd)\n"
                                          "put('%1/uno', b'a\\n')\n"
                                          "put('%2/fuori', b'x\\n')\n"
                                          "put('%1/due', b'b\\n')\n"
                                          "os.rename('%1/due', '%1/tre')\n")
                               .arg(folder, tmp.path());
    struct State {
        const char* uno;
        const char* due;
        const char* tre;
    };
    const State expected[] = {
        {"(none)", "(none)", "(none)"}, // before the first file is made
        {"", "(none)", "(none)"},       // made, not written
        {"a\n", "(none)", "(none)"},    {"a\n", "", "(none)"}, {"a\n", "b\n", "(none)"}, // before the rename
    };
    const testing_support::FolderSnapshot empty(folder);
    const int walked = testing_support::walkCrashPoints(
        [&](int n) {
            empty.restore();
            return testing_support::runToCrashPoint(testing_support::systemPython(), {QStringLiteral("-c"), script},
                                                    folder, n);
        },
        [&](int n) {
            ASSERT_LE(n, 5);
            const State& s = expected[n - 1];
            EXPECT_EQ(contentOf(folder + QStringLiteral("/uno")), QByteArray(s.uno));
            EXPECT_EQ(contentOf(folder + QStringLiteral("/due")), QByteArray(s.due));
            EXPECT_EQ(contentOf(folder + QStringLiteral("/tre")), QByteArray(s.tre));
        });
    EXPECT_EQ(walked, 5);
    EXPECT_EQ(contentOf(folder + QStringLiteral("/tre")), QByteArray("b\n")) << "the last run finished the work";
}

} // namespace
