/*
 * Checks two helpers of the shared tools against the real system: finding a running program by
 * name, and learning or registering the working folder. The first test starts a real process and
 * looks for it before, during and after its life. The second reads the same kind of linked path
 * before and after each helper call, so its steps depend on their order: the held folder and the
 * settings store outlive a single call and carry over from one step to the next.
 */
#include "tools/shared/ToolWindow.h"

#include "platform/RegularFile.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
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
    // Waiting also reaps the child; a killed process that is not yet reaped still has an entry in
    // the process table.
    running.waitForFinished();
    EXPECT_FALSE(tools::programRunning(QStringLiteral("PROVAVORELTA")));
}

// A tool learns the working folder from the settings, or registers a new one: from then on a file beneath a folder
// of it that someone replaced by a link to a private folder is refused, not read.
TEST(ToolsShared, TheWorkingFolderLearntOrRegisteredIsHeldSoAFolderLinkInsideItIsNeverFollowed) {
    QTemporaryDir dir;
    platform::Settings::setStoreFileForTests(dir.filePath(QStringLiteral("settings.ini")));
    // Declared after dir, so it runs before the temporary folder is deleted, and also when a
    // failed ASSERT leaves the test early.
    const auto ripristina = qScopeGuard([] {
        platform::holdWorkingFolder({});
        platform::Settings::setStoreFileForTests({});
    });
    const QString privato = dir.filePath(QStringLiteral("privato"));
    ASSERT_TRUE(QDir().mkpath(privato));
    {
        // The inner block closes the file, which flushes the text to disk before anything reads
        // it.
        QFile f(privato + QStringLiteral("/Ini.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Ver]\n");
    }
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda returns a
    // path. That path passes through the link: W/Contabilita/Ini.ini is really privato/Ini.ini.
    const auto linked = [&](const QString& w) {
        EXPECT_TRUE(QDir().mkpath(w) && QFile::link(privato, w + QStringLiteral("/Contabilita")));
        return w + QStringLiteral("/Contabilita/Ini.ini");
    };
    const QString registrata = dir.filePath(QStringLiteral("W")), nuova = dir.filePath(QStringLiteral("N"));
    const QString ini = linked(registrata), iniNuova = linked(nuova);
    // Written straight to the settings, so the folder is registered but not yet held.
    ASSERT_TRUE(platform::Settings::save(QStringLiteral("Vorelta"), QStringLiteral("INI"), QStringLiteral("dirtxt"),
                                         registrata));
    ASSERT_TRUE(platform::readFile(ini, platform::cap::Ini).ok()) << "not held before a tool learns it";

    // More than a getter: this call is what makes the next read of the same path be refused.
    EXPECT_EQ(tools::registeredWorkFolder(), registrata);
    const platform::FileRead r = platform::readFile(ini, platform::cap::Ini);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.error, QStringLiteral("il file ") + ini + QStringLiteral(" non viene letto: la cartella ") +
                           registrata + QStringLiteral("/Contabilita è un collegamento ad un'altra cartella"));

    // Holding N replaces holding W, so the two reads below swap outcomes.
    ASSERT_TRUE(tools::saveRegisteredWorkFolder(nuova));
    EXPECT_TRUE(platform::readFile(iniNuova, platform::cap::Ini).refused);
    EXPECT_TRUE(platform::readFile(ini, platform::cap::Ini).ok()) << "the folder registered before is let go";
}
