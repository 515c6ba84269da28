// Two workstations confirming purchase invoices on the same register at once: two copies of this test program (the
// DISABLED_ tests below) each confirm theirs through the rules; every registration gets an entry number and a
// protocol of its own, with its own lines. A registration open at another workstation cannot be opened here, and
// holds up no save of the others.
#include "Contabilita/vatinvoices/tests/FattureFixture.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "testing/FileMarkers.h"

#include "Corvasto/mRecordSet.h"

#include <QProcess>
#include <QSet>

namespace {

using testing_support::companyEnvironment;
using testing_support::openOtherWorkstationCompany;
using testing_support::otherMarkers;
using testing_support::startOtherWorkstation;

const char* const kChi = "VATREG_CHI";
const char* const kNumDoc = "VATREG_NUMDOC";

constexpr int kPerPostazione = 20;

class DuePostazioniFatture : public vatinvoices_test::FattureFixture {
protected:
    QMap<QString, QString> ambiente(const QString& chi) {
        auto env = companyEnvironment(company);
        env.insert(QString::fromLatin1(kChi), chi);
        return env;
    }
};

TEST_F(DuePostazioniFatture, RegistrationsConfirmedAtOnceTakeDistinctProtocols) {
    ASSERT_EQ(testing_support::runTwoTogether(company,
                                              QStringLiteral("AltraPostazioneFatture.DISABLED_ConfermaFatture"), kChi),
              "");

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
    ASSERT_TRUE(openOtherWorkstationCompany(ge));
    const QString chi = qEnvironmentVariable(kChi);
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    vatinvoices::RegoleFatture regole(ge, *db);
    ASSERT_TRUE(testing_support::readyThenWaitForTheStart(chi));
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

// Another workstation holds registration 1 open: it is not opened here, while registration 2 is changed, saved and
// deleted here without waiting for it.
TEST_F(DuePostazioniFatture, ARegistrationOpenElsewhereHoldsUpOnlyItself) {
    auto salvata = [&](const char* descrizione) {
        auto r = vatinvoices_test::nuova("A", "F", "F1", {vatinvoices_test::riga(100, "COSTI", "100.00", "22.00")});
        r.Descrizione = QString::fromLatin1(descrizione);
        EXPECT_EQ(conferma(r), QString());
        return r.NumDoc;
    };
    const qint32 aperta = salvata("aperta altrove");
    const qint32 nostra = salvata("nostra");
    QObject owner;
    auto env = ambiente(QStringLiteral("B"));
    env.insert(QString::fromLatin1(kNumDoc), QString::number(aperta));
    QProcess* altra = startOtherWorkstation(&owner, QStringLiteral("AltraPostazioneFatture.DISABLED_TieneAperta"), env);
    ASSERT_TRUE(testing_support::waitForFile(company.workDir() + QStringLiteral("/aperta"), 120000))
        << altra->readAll().toStdString();
    dialogs.abandonWaits = true; // a save that waited would fail at once

    auto rg = regole();
    auto apertura =
        db->OpenRecordSet(QStringLiteral("SELECT * FROM Articoli WHERE Anno = 2024 AND NumDoc = ?"), {aperta});
    dialogs.expectMessage(QStringLiteral("Il record è bloccato"));
    EXPECT_TRUE(apertura->FindFirst(QStringLiteral("NumDoc = ?"), false, true, {aperta})) << "not opened here";
    apertura->mClose();

    vatinvoices::RegistrazioneIva r;
    ASSERT_TRUE(rg.Carica(2024, nostra, r));
    r.Dt = QDate(2024, 3, 12);
    EXPECT_EQ(conferma(r), QString());
    EXPECT_EQ(testata(nostra, "Dt").toDate(), QDate(2024, 3, 12));
    QString nota;
    EXPECT_FALSE(rg.Elimina(r, nota));
    EXPECT_EQ(articoli(QStringLiteral("NumDoc = ") + QString::number(nostra)), 0);

    testing_support::touchFile(company.workDir() + QStringLiteral("/via"));
    ASSERT_TRUE(altra->waitForFinished(120000));
    EXPECT_EQ(altra->exitCode(), 0) << altra->readAll().toStdString();
}

// Another workstation: holds a registration's header in edit, as the registration window does, until told to stop.
TEST(AltraPostazioneFatture, DISABLED_TieneAperta) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(openOtherWorkstationCompany(ge));
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM Articoli WHERE Anno = 2024 AND NumDoc = ?"),
                                {qEnvironmentVariable(kNumDoc).toInt()});
    ASSERT_FALSE(rs->Eof());
    rs->Edit();
    const QString cartella = otherMarkers();
    testing_support::touchFile(cartella + QStringLiteral("/aperta"));
    EXPECT_TRUE(testing_support::waitForFile(cartella + QStringLiteral("/via"), 120000));
    rs->mClose();
    db->mClose();
}

} // namespace
