// Two workstations confirming purchase invoices on the same register at once: two copies of this test program (the
// DISABLED_ test below) each confirm theirs through the rules; every registration gets an entry number and a
// protocol of its own, with its own lines.
#include "Contabilita/vatinvoices/tests/FattureFixture.h"
#include "testing/FileMarkers.h"

#include "Corvasto/merrore.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>

namespace {

const char* const kDirIni = "VATREG_DIRINI";
const char* const kDirDitta = "VATREG_DIRDITTA";
const char* const kDbx = "VATREG_DBX";
const char* const kChi = "VATREG_CHI";
const char* const kCartella = "VATREG_MARKERS";

constexpr int kPerPostazione = 20;

class DuePostazioniFatture : public vatinvoices_test::FattureFixture {};

TEST_F(DuePostazioniFatture, RegistrationsConfirmedAtOnceTakeDistinctProtocols) {
    QObject owner;
    QList<QProcess*> figli;
    for (const QString& chi : {QStringLiteral("A"), QStringLiteral("B")}) {
        auto* p = new QProcess(&owner);
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QString::fromLatin1(kDirIni), company.programIniDir());
        e.insert(QString::fromLatin1(kDirDitta), company.companyDir());
        e.insert(QString::fromLatin1(kDbx), company.companyIniPath());
        e.insert(QString::fromLatin1(kChi), chi);
        e.insert(QString::fromLatin1(kCartella), company.workDir());
        p->setProcessEnvironment(e);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=AltraPostazioneFatture.DISABLED_ConfermaFatture")});
        figli << p;
    }
    for (const char* chi : {"A", "B"})
        ASSERT_TRUE(
            testing_support::waitForFile(company.workDir() + QStringLiteral("/pronto-") + QLatin1String(chi), 120000))
            << figli[0]->readAll().toStdString() << figli[1]->readAll().toStdString();
    testing_support::touchFile(company.workDir() + QStringLiteral("/via"));
    for (QProcess* p : figli) {
        ASSERT_TRUE(p->waitForFinished(240000)) << p->readAll().toStdString();
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }

    QSet<int> protocolli, numeri;
    auto rs =
        db->OpenRecordSet(QStringLiteral("SELECT NumDoc, NProt FROM Articoli WHERE Anno = 2024 AND Riva = 'A'"), true);
    for (; !rs->Eof(); rs->MoveNext()) {
        numeri.insert(rs->value(QStringLiteral("NumDoc")).toInt());
        protocolli.insert(rs->value(QStringLiteral("NProt")).toInt());
    }
    rs->mClose();
    ASSERT_EQ(protocolli.size(), 2 * kPerPostazione);
    ASSERT_EQ(numeri.size(), 2 * kPerPostazione);
    for (int n = 1; n <= 2 * kPerPostazione; ++n) {
        ASSERT_TRUE(protocolli.contains(n)) << n;
        const auto r = righe(2024, n);
        ASSERT_EQ(r.size(), 3u) << "registration " << n << " holds only its own lines";
        EXPECT_EQ(r[1].descrizione, r[2].descrizione) << n;
        expectBalanced(2024, n);
    }
}

// One workstation: confirms its registrations one after another, each described by who confirmed it.
TEST(AltraPostazioneFatture, DISABLED_ConfermaFatture) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ge.DirIni = qEnvironmentVariable(kDirIni);
    ge.DirDitta = qEnvironmentVariable(kDirDitta);
    ge.dbx = qEnvironmentVariable(kDbx);
    ge.Anno = 2024;
    ge.Euro = true;
    merrore::setRetryWaitMs(20);
    ASSERT_TRUE(ge.ApreArchiviDitta());
    const QString chi = qEnvironmentVariable(kChi);
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    vatinvoices::RegoleFatture regole(ge, *db);
    const QString cartella = qEnvironmentVariable(kCartella);
    testing_support::touchFile(cartella + QStringLiteral("/pronto-") + chi);
    ASSERT_TRUE(testing_support::waitForFile(cartella + QStringLiteral("/via"), 120000));
    for (int i = 0; i < kPerPostazione; ++i) {
        auto r = vatinvoices_test::nuova("A", "F", "F1", {vatinvoices_test::riga(100, "COSTI", "100.00", "22.00")});
        r.Descrizione = chi + QString::number(i);
        ASSERT_FALSE(regole.Controlla(r));
        vatinvoices::EsitoSalvataggio esito;
        const auto e = regole.Salva(r, esito);
        ASSERT_FALSE(e.has_value()) << e->messaggio.toStdString();
    }
    db->mClose();
}

} // namespace
