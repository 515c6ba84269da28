#include "tools/shared/ToolWindow.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ToolsShared, SeesAProgramRunningByItsNameWithoutRegardToCase) {
    // A copy of a system program under a name no other process bears.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("ProvaVorelta"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);

    EXPECT_FALSE(tools::programRunning(QStringLiteral("PROVAVORELTA")));
    QProcess running;
    running.start(program, {QStringLiteral("600")});
    ASSERT_TRUE(running.waitForStarted());
    EXPECT_TRUE(tools::programRunning(QStringLiteral("PROVAVORELTA")));
    EXPECT_TRUE(tools::programRunning(QStringLiteral("provavorelta")));
    EXPECT_FALSE(tools::programRunning(QStringLiteral("PROVAVORELT"))) << "the whole name, not a part";
    ASSERT_TRUE(QFile::remove(program));
    EXPECT_TRUE(tools::programRunning(QStringLiteral("PROVAVORELTA"))) << "its file replaced while it runs";
    running.kill();
    running.waitForFinished();
    EXPECT_FALSE(tools::programRunning(QStringLiteral("PROVAVORELTA")));
}
