// The restore's swap of folders killed before each of its file-changing calls: the next start finds the destination
// whole, or names the swap cut off between its renames and finishes or undoes it as the user chooses.
#include "tools/Orlevant/OpFiles.h"

#include "testing/ScriptedDialogs.h"
#include "tools/Orlevant/BackupRemoto.h"

#include "platform/RunFolder.h"
#include "testing/CrashPoints.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr char kAccanto[] = "SUITE_SCAMBIO_ACCANTO";

// The swap a walk kills, run as a program of its own in the folder the environment names.
TEST(SwapChild, DISABLED_Scambia) {
    const QString accanto = qEnvironmentVariable(kAccanto);
    const auto s = orlevant::scambiaCartella(accanto + QStringLiteral("/.ripristino-abc123"),
                                             accanto + QStringLiteral("/W"), QStringLiteral("-prima"));
    ASSERT_TRUE(s.ok) << s.errore.toStdString();
}

QString contenuto(const QString& cartella) {
    QFile f(cartella + QStringLiteral("/dati.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(nessuno)");
}

void scrive(const QString& cartella, const char* testo) {
    ASSERT_TRUE(QDir().mkpath(cartella));
    QFile f(cartella + QStringLiteral("/dati.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
}

class OrlevantRestoreSwap : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    testing_support::CrashRun run(int n) {
        QDir(accanto).removeRecursively();
        scrive(w, "prima");
        scrive(accanto + QStringLiteral("/.ripristino-abc123"), "backup");
        return testing_support::runToCrashPoint(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=SwapChild.*")}, accanto,
            n, 120000, {{QLatin1String(kAccanto), accanto}});
    }
    QTemporaryDir tmp;
    const QString accanto = tmp.filePath(QStringLiteral("p")), w = accanto + QStringLiteral("/W");
};

TEST_F(OrlevantRestoreSwap, KilledAnywhereLeavesTheFolderWholeOrNamesTheCutToFinishOrUndo) {
    int interrotti = 0;
    const int walked = testing_support::walkCrashPoints(
        [&](int n) { return run(n); },
        [&](int n) {
            const auto s = orlevant::scambioInterrotto(w);
            if (s) {
                EXPECT_FALSE(QFileInfo::exists(w)) << "crash point " << n;
                EXPECT_EQ(contenuto(s->precedente), QStringLiteral("prima")) << "crash point " << n;
                EXPECT_EQ(contenuto(s->ripristinata), QStringLiteral("backup")) << "crash point " << n;
                const bool completa = interrotti++ % 2 == 0; // each choice at some point
                QString errore;
                ASSERT_TRUE(orlevant::chiudeScambio(*s, completa, &errore)) << errore.toStdString();
                EXPECT_EQ(contenuto(w), QLatin1String(completa ? "backup" : "prima")) << "crash point " << n;
            } else {
                const QString c = contenuto(w);
                EXPECT_TRUE(c == QLatin1String("prima") || c == QLatin1String("backup")) << "crash point " << n;
            }
            EXPECT_FALSE(orlevant::scambioInterrotto(w)) << "crash point " << n << ": settled once";
            // Nothing of the swap is left beside the folder, once the next restore has swept its leftovers, but the
            // former content it keeps.
            platform::RunFolder::removeLeftovers(accanto, orlevant::prefissoEstrazione());
            const QStringList resto =
                QDir(accanto).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString& r : resto)
                EXPECT_TRUE(r == QLatin1String("W") || r.startsWith(QLatin1String("W-prima")))
                    << "crash point " << n << ": " << r.toStdString();
        });
    EXPECT_GT(walked, 0);
    EXPECT_GE(interrotti, 2) << "some kills fall between the two renames";
    EXPECT_EQ(contenuto(w), QStringLiteral("backup")) << "the last run finished the swap";
}

TEST_F(OrlevantRestoreSwap, TheNextStartNamesACutSwapAndUndoesItWhenAsked) {
    int n = 0;
    do
        ASSERT_EQ(run(++n).outcome, testing_support::CrashRun::Killed) << "no point between the renames";
    while (QFileInfo::exists(w));
    testing_support::ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Il ripristino di un backup nella cartella ") + w +
                              QStringLiteral(" è stato interrotto prima della fine"),
                          platform::Answer::No);
    dialogs.expectMessage(QStringLiteral("Ripristino annullato: la cartella è tornata quella di prima"));
    orlevant::BackupRemoto::risolveScambioInterrotto(w);
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(contenuto(w), QStringLiteral("prima"));
    EXPECT_FALSE(QFileInfo::exists(accanto + QStringLiteral("/.ripristino-abc123")));
}

} // namespace
