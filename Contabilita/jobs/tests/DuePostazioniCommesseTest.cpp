// Two workstations saving new jobs at once: two copies of this test program (the DISABLED_ test below) each save
// theirs, with the standard rows, through the model. Numbers stay distinct and gapless, each job keeps its own rows,
// and the standard rows' items are created once. A job open here is not opened elsewhere until it is let go.
#include "Contabilita/jobs/tests/DittaCommesse.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "testing/FileMarkers.h"
#include "testing/OtherWorkstation.h"

#include <QProcess>

namespace {

using testing_support::companyEnvironment;
using testing_support::otherMarkers;
using testing_support::startOtherWorkstation;

const char* const kChi = "JOBSAVE_CHI";
const char* const kAttesa = "JOBHOLD_ATTESA";
constexpr int kPerPostazione = 15;

class DuePostazioniCommesse : public jobs_test::DittaCommesse {};

TEST_F(DuePostazioniCommesse, NewJobsSavedAtOnceGetDistinctGaplessNumbersAndTheirOwnRows) {
    QObject owner;
    QList<QProcess*> figli;
    for (const char* chi : {"A", "B"}) {
        auto env = companyEnvironment(company);
        env.insert(QString::fromLatin1(kChi), QString::fromLatin1(chi));
        figli << startOtherWorkstation(&owner, QStringLiteral("AltraPostazioneCommesse.DISABLED_Registra"), env);
    }
    for (const char* chi : {"A", "B"})
        ASSERT_TRUE(
            testing_support::waitForFile(company.workDir() + QStringLiteral("/pronto-") + QLatin1String(chi), 120000))
            << figli[0]->readAll().toStdString();
    testing_support::touchFile(company.workDir() + QStringLiteral("/via"));
    for (QProcess* p : figli) {
        ASSERT_TRUE(p->waitForFinished(240000)) << p->readAll().toStdString();
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }

    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Commesse")), 2 * kPerPostazione);
    EXPECT_EQ(conta(QStringLiteral("SELECT MIN(NumDoc) FROM Commesse")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT MAX(NumDoc) FROM Commesse")), 2 * kPerPostazione);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Commesse_R")), 4 * 2 * kPerPostazione);
    // Each job's own row names the workstation that saved the job.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Commesse_R r JOIN Commesse c ON c.NumDoc = r.NumDoc WHERE "
                                   "r.Posi = 40 AND r.Descrizione = c.RifInt")),
              2 * kPerPostazione);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CodiciRiga WHERE Cod IN ('Z.MATV', 'Z.MDO', 'Z.VARI')")), 3);
}

TEST_F(DuePostazioniCommesse, AJobOpenHereIsNotOpenedElsewhereUntilItIsLetGo) {
    const qint32 n = salvata({{"TUBO", "2", "4.5"}});
    ASSERT_EQ(n, 1) << "the other workstation opens job 1";
    ASSERT_FALSE(commessa().apri(n).has_value());
    const auto altra = [&](const char* attesa) {
        QObject owner;
        auto env = companyEnvironment(company);
        env.insert(QString::fromLatin1(kAttesa), QString::fromLatin1(attesa));
        QProcess* p = startOtherWorkstation(&owner, QStringLiteral("AltraPostazioneCommesse.DISABLED_Apre"), env);
        ASSERT_TRUE(p->waitForFinished(120000)) << p->readAll().toStdString();
        EXPECT_EQ(p->exitCode(), 0) << attesa << "\n" << p->readAll().toStdString();
    };
    altra("bloccata");
    commessa().pulisci();
    altra("libera");
}

// One workstation: saves its jobs one after another.
TEST(AltraPostazioneCommesse, DISABLED_Registra) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    ge.Euro = true;
    const QString chi = qEnvironmentVariable(kChi);
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        jobs::Commessa c(ge, *db);
        c.setInterlocutore({[](const QString&) { return true; }, [](const QString&) {}});
        const QString cartella = otherMarkers();
        testing_support::touchFile(cartella + QStringLiteral("/pronto-") + chi);
        ASSERT_TRUE(testing_support::waitForFile(cartella + QStringLiteral("/via"), 120000));
        for (int i = 0; i < kPerPostazione; ++i) {
            c.nuova(true);
            c.testata()[QStringLiteral("Cliente")] = QStringLiteral("C1");
            c.testata()[QStringLiteral("RifInt")] = chi;
            c.nuovaRiga();
            c.rigaAperta().Descrizione = chi;
            ASSERT_FALSE(c.confermaRiga().has_value());
            const quendal::Esito e = c.registra();
            ASSERT_FALSE(e.has_value()) << e->messaggio.toStdString();
        }
    }
    db->mClose();
}

// Opens job 1; "bloccata" when it is held elsewhere and must be refused, with the user told.
TEST(AltraPostazioneCommesse, DISABLED_Apre) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    const bool bloccata = qEnvironmentVariable(kAttesa) == u"bloccata";
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        jobs::Commessa c(ge, *db);
        if (bloccata)
            dialogs.expectMessage(QStringLiteral("Il record è bloccato"));
        EXPECT_EQ(c.apri(1).has_value(), bloccata);
        EXPECT_EQ(c.aperta(), !bloccata);
    }
    db->mClose();
}

} // namespace
