// Counting the running copies: files of copies that ended go, a copy is never taken for one that ended.
#include "platform/InstanceGuard.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Environment variables that carry the test's folders to the child process, where the settings
// made by calls in this process do not exist.
const char* const kConfigDir = "INSTANCE_GUARD_CONFIG";
const char* const kAccountHome = "INSTANCE_GUARD_HOME";
const QString kProgram = QStringLiteral("Prova");

// Gives each test an empty configuration folder, so that copies running elsewhere, or left by
// another test, are not counted. `folder` is where the guards of kProgram keep their files.
class InstanceGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        platform::setConfigDirForTests(config.path());
        folder = config.path() + QStringLiteral("/istanze/") + kProgram;
    }
    void TearDown() override { platform::setConfigDirForTests({}); }
    // Leaves a file that nobody holds a lock on, as a copy that ended does. The folder is created
    // first, since no guard may have run yet.
    QString staleFile(const QString& name) {
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir config;
    QString folder;
};

TEST_F(InstanceGuardTest, CopiesCountEachOtherAndNotThemselves) {
    InstanceGuard a(kProgram);
    EXPECT_EQ(a.otherInstances(), 0);
    {
        // Lives only to the closing brace; the count of `a` must fall back to 0 right after it.
        InstanceGuard b(kProgram);
        EXPECT_EQ(a.otherInstances(), 1);
        EXPECT_EQ(b.otherInstances(), 1);
    }
    EXPECT_EQ(a.otherInstances(), 0);
}

// running counts every copy from outside, so it gives 1 where otherInstances, which leaves out its
// own copy, gives 0.
TEST_F(InstanceGuardTest, AnotherProgramCountsTheCopiesWithoutBecomingOne) {
    EXPECT_EQ(InstanceGuard::running(kProgram), 0);
    {
        InstanceGuard a(kProgram);
        EXPECT_EQ(InstanceGuard::running(kProgram), 1);
        EXPECT_EQ(a.otherInstances(), 0) << "asking made a copy of its own";
    }
    EXPECT_EQ(InstanceGuard::running(kProgram), 0);
}

TEST_F(InstanceGuardTest, FileOfACopyThatEndedIsRemovedEvenWhileAnotherCopyLooksAtIt) {
    const struct {
        const char* name;
        bool probedMeanwhile; // another starting copy is checking the same file right now
    } cases[] = {{"left alone", false}, {"probed by another copy", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString stale = staleFile(QStringLiteral("1-stale.lock"));
        int probe = -1;
        if (c.probedMeanwhile) {
            // A descriptor of its own makes this lock independent of the guard's: flock ties locks
            // to the open file, so two of them conflict even within one process. The shared lock
            // plays another copy that is only checking, and must not be taken for a live one.
            probe = ::open(QFile::encodeName(stale).constData(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(probe, 0);
            ASSERT_EQ(::flock(probe, LOCK_SH | LOCK_NB), 0);
        }
        InstanceGuard g(kProgram);
        EXPECT_EQ(g.otherInstances(), 0);
        EXPECT_FALSE(QFile::exists(stale));
        if (probe >= 0)
            ::close(probe);
    }
}

// The name contains ".lock" but does not end in it, and that ending is what counts.
TEST_F(InstanceGuardTest, FilesOtherThanLocksAreNeitherCountedNorRemoved) {
    const QString other = staleFile(QStringLiteral("2-starting.lock.tmp"));
    InstanceGuard g(kProgram);
    EXPECT_EQ(g.otherInstances(), 0);
    EXPECT_TRUE(QFile::exists(other));
}

TEST_F(InstanceGuardTest, CopyInAnotherProcessIsCountedUntilItDies) {
    QProcess child;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QString::fromLatin1(kConfigDir), config.path());
    child.setProcessEnvironment(e);
    // The test program starts itself again, running only the disabled test at the end, which holds
    // a guard until it is killed.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=InstanceGuardChild.DISABLED_RunsUntilKilled")});
    ASSERT_TRUE(child.waitForStarted());
    InstanceGuard g(kProgram);
    QDeadlineTimer deadline(20000);
    // A started process has not necessarily created its guard yet, so the count is polled for up
    // to 20 seconds.
    while (g.otherInstances() == 0 && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_EQ(g.otherInstances(), 1) << "the other process was not counted";
    // A killed process cannot clean up after itself, but the kernel drops its lock. The wait
    // matters: until the process has ended the lock may still be held.
    child.kill();
    child.waitForFinished();
    EXPECT_EQ(g.otherInstances(), 0);
    // The one file left belongs to `g`, which is still alive.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1) << "the dead copy's file stayed";
}

// A copy started from a session without HOME, or with a configuration folder of its own, is still seen: the copies'
// folder comes from the account.
TEST(InstanceGuardSessions, ACopyFromASessionWithoutHomeIsSeen) {
    QTemporaryDir account, altraConfig;
    ASSERT_TRUE(account.isValid() && altraConfig.isValid());
    // Sets the account's folder for this process only; the child gets the same one through the
    // environment below.
    InstanceGuard::setAccountHomeForTests(account.path());
    for (const char* variabile : {"HOME", "XDG_CONFIG_HOME"}) {
        SCOPED_TRACE(variabile);
        QProcess child;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QString::fromLatin1(kAccountHome), account.path());
        // The first round takes HOME away, the second gives the child a configuration folder of
        // its own. Both must still lead to the same copies' folder.
        if (qstrcmp(variabile, "HOME") == 0)
            e.remove(QStringLiteral("HOME"));
        else
            e.insert(QStringLiteral("XDG_CONFIG_HOME"), altraConfig.path());
        child.setProcessEnvironment(e);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=InstanceGuardChild.DISABLED_RunsUntilKilled")});
        ASSERT_TRUE(child.waitForStarted());
        InstanceGuard g(kProgram);
        QDeadlineTimer deadline(20000);
        // Also stops when the child has ended, so that an early failure does not cost the full
        // wait.
        while (g.otherInstances() == 0 && !deadline.hasExpired() && child.state() == QProcess::Running)
            QThread::msleep(10);
        EXPECT_EQ(g.otherInstances(), 1) << "the copy of the other session was not seen";
        child.kill();
        child.waitForFinished();
    }
    InstanceGuard::setAccountHomeForTests({});
}

// The DISABLED_ prefix keeps it out of ordinary runs. When disabled tests are run by hand neither
// variable is set, and it skips at once instead of sleeping.
TEST(InstanceGuardChild, DISABLED_RunsUntilKilled) {
    const QString dir = qEnvironmentVariable(kConfigDir);
    const QString home = qEnvironmentVariable(kAccountHome);
    if (dir.isEmpty() && home.isEmpty())
        GTEST_SKIP() << "started by InstanceGuardTest only";
    if (!dir.isEmpty())
        platform::setConfigDirForTests(dir);
    InstanceGuard::setAccountHomeForTests(home);
    InstanceGuard g(kProgram);
    QThread::sleep(120); // killed long before
}

} // namespace
