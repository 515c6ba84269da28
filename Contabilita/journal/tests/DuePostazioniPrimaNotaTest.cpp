// Two workstations saving journal entries: two copies of this test program (the DISABLED_ tests below) each save
// their entries through the rules; every entry gets a number of its own, with its own lines. An entry read here and
// deleted or renumbered by the other workstation meanwhile is not saved here: nothing is written. A deletion that
// waits for the closing run of the other workstation asks once the closing is in.
#include "Contabilita/journal/RegolePrimaNota.h"
#include "Contabilita/ledger/AnnoChiuso.h"
#include "Contabilita/ledger/Scrittura.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"
#include "testing/FileMarkers.h"

#include "Globale/tests/OtherWorkstationCompany.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>

namespace {

const char* const kChi = "JOURNAL_CHI";
const char* const kAzione = "JOURNAL_AZIONE";

constexpr int kPerPostazione = 25;

// A balanced entry of two lines, each described by `descrizione`.
journal::ArticoloPrimaNota articolo(qint32 numDoc, const QString& descrizione, Money importo = Money::fromUnits(10)) {
    journal::ArticoloPrimaNota a;
    a.Anno = 2024;
    a.NumDoc = numDoc;
    a.Dt = QDate(2024, 5, 1);
    for (int k = 0; k < 2; ++k) {
        journal::RigaPrimaNota r;
        r.Posi = 100 * (k + 1);
        r.Causale = QStringLiteral("G");
        r.Conto = k == 0 ? QStringLiteral("A") : QStringLiteral("B");
        r.Descrizione = descrizione;
        (k == 0 ? r.ImpoDare : r.ImpoAvere) = importo;
        a.Righe.push_back(r);
    }
    return a;
}

class DuePostazioni : public ledger_test::LedgerFixture {};

TEST_F(DuePostazioni, NewEntriesSavedAtOnceTakeDistinctNumbers) {
    // Both start saving once both have their archives open.
    ASSERT_EQ(testing_support::runTwoTogether(company, QStringLiteral("AltraPostazione.DISABLED_SalvaArticoli"), kChi),
              "");

    QSet<int> numeri;
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT NumDoc FROM Articoli WHERE Anno = 2024"), true);
    for (; !rs->Eof(); rs->MoveNext())
        numeri.insert(rs->value(QStringLiteral("NumDoc")).toInt());
    rs->mClose();
    ASSERT_EQ(numeri.size(), 2 * kPerPostazione);
    for (int n = 1; n <= 2 * kPerPostazione; ++n) {
        ASSERT_TRUE(numeri.contains(n)) << n;
        const auto r = righe(2024, n);
        ASSERT_EQ(r.size(), 2u) << "entry " << n << " holds only its own lines";
        EXPECT_EQ(r[0].descrizione, r[1].descrizione) << "entry " << n;
        expectBalanced(2024, n);
    }
}

TEST_F(DuePostazioni, AnEntryWhoseHeaderWentElsewhereIsNotSavedOrDeleted) {
    // The lines of entries 1 and 7, as "number description".
    auto stato = [&] {
        QStringList s;
        for (qint32 n : {1, 7})
            for (const auto& r : righe(2024, n))
                s << QString::number(n) + u' ' + r.descrizione;
        return s;
    };
    struct Caso {
        const char* azione;
        QStringList lasciato; // by the other workstation
    } casi[] = {{"elimina", {}},
                {"rinumera", {"1 altra postazione", "1 altra postazione", "7 originale", "7 originale"}}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.azione);
        db->Execute(QStringLiteral("DELETE FROM Articoli"));
        db->Execute(QStringLiteral("DELETE FROM Movimenti"));
        journal::RegolePrimaNota regole(ge, *db);
        journal::ArticoloPrimaNota nostro = articolo(0, QStringLiteral("originale"));
        ASSERT_FALSE(regole.Salva(nostro).has_value());
        journal::ArticoloPrimaNota letto;
        ASSERT_TRUE(regole.Carica(2024, 1, letto));

        QObject owner;
        auto env = testing_support::companyEnvironment(company);
        env.insert(QString::fromLatin1(kAzione), QString::fromLatin1(c.azione));
        QProcess* altra = testing_support::startOtherWorkstation(
            &owner, QStringLiteral("AltraPostazione.DISABLED_CambiaArticoloUno"), env);
        ASSERT_TRUE(altra->waitForFinished(120000)) << altra->readAll().toStdString();
        ASSERT_EQ(altra->exitCode(), 0) << altra->readAll().toStdString();
        ASSERT_EQ(stato(), c.lasciato);

        for (journal::RigaPrimaNota& r : letto.Righe)
            r.Descrizione = QStringLiteral("vecchia finestra");
        const auto salvato = regole.Salva(letto);
        ASSERT_TRUE(salvato.has_value());
        EXPECT_EQ(salvato->messaggio, QStringLiteral("l'articolo contabile n. 1 è stato eliminato o rinumerato da "
                                                     "un'altra postazione\nl'articolo non è stato salvato"));
        const auto eliminato = regole.Elimina(letto);
        ASSERT_TRUE(eliminato.has_value());
        EXPECT_TRUE(eliminato->messaggio.endsWith(QStringLiteral("l'articolo non è stato eliminato")));
        EXPECT_EQ(stato(), c.lasciato) << "nothing written";
    }
}

// The other workstation: deletes entry 1, or renumbers it 7 and saves a new entry 1 of its own.
TEST(AltraPostazione, DISABLED_CambiaArticoloUno) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        journal::RegolePrimaNota regole(ge, *db);
        journal::ArticoloPrimaNota a;
        ASSERT_TRUE(regole.Carica(2024, 1, a));
        if (qEnvironmentVariable(kAzione) == u"elimina") {
            ASSERT_FALSE(regole.Elimina(a).has_value());
        } else {
            a.NumDoc = 7;
            ASSERT_FALSE(regole.Salva(a).has_value());
            journal::ArticoloPrimaNota nuovo = articolo(1, QStringLiteral("altra postazione"));
            ASSERT_FALSE(regole.Salva(nuovo).has_value());
        }
    }
    db->mClose();
}

// One workstation: saves its entries one after another, each line describing who saved it.
TEST(AltraPostazione, DISABLED_SalvaArticoli) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    const QString chi = qEnvironmentVariable(kChi);
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    journal::RegolePrimaNota regole(ge, *db);
    ASSERT_TRUE(testing_support::readyThenWaitForTheStart(chi));
    for (int i = 0; i < kPerPostazione; ++i) {
        journal::ArticoloPrimaNota a = articolo(0, chi + QString::number(i), Money::fromUnits(i + 1));
        const auto e = regole.Salva(a);
        ASSERT_FALSE(e.has_value()) << e->messaggio.toStdString();
    }
    db->mClose();
}

// The closing of 2024 runs on the other workstation while this one deletes an entry of 2024: the deletion waits for
// the closing in the lock window, then reads the closing under its own lock and asks; No keeps the entry.
TEST_F(DuePostazioni, ADeletionWaitingForTheClosingElsewhereAsksOnceItIsIn) {
    journal::RegolePrimaNota regole(ge, *db);
    journal::ArticoloPrimaNota nostro = articolo(0, QStringLiteral("da eliminare"));
    ASSERT_FALSE(regole.Salva(nostro).has_value());

    const QString cartella = company.workDir();
    QObject owner;
    QProcess* altra = testing_support::startOtherWorkstation(
        &owner, QStringLiteral("AltraPostazione.DISABLED_ChiudeIl2024"), testing_support::companyEnvironment(company));
    ASSERT_TRUE(testing_support::waitForFile(cartella + QStringLiteral("/chiusura"), 120000))
        << altra->readAll().toStdString();
    // Let the closing commit once this workstation waits for it.
    dialogs.onWait = [&] { testing_support::touchFile(cartella + QStringLiteral("/via")); };
    QStringList domande;
    regole.setInterlocutore({[&](const QString& d) {
                                 domande << d;
                                 return false;
                             },
                             {}});
    const auto e = regole.Elimina(nostro);
    ASSERT_TRUE(altra->waitForFinished(120000));
    EXPECT_EQ(altra->exitCode(), 0) << altra->readAll().toStdString();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->messaggio, QString());
    EXPECT_TRUE(dialogs.notices().contains(QStringLiteral("LOCK|Attendere....")))
        << dialogs.notices().join(u'|').toStdString();
    EXPECT_EQ(domande, QStringList{QStringLiteral(
                           "Le scritture di chiusura dell'anno 2024 sono già state registrate: questa registrazione "
                           "ne cambia i saldi e la chiusura dell'anno 2024 dovrà essere eseguita di nuovo.\nRegistro "
                           "comunque ?")});
    EXPECT_EQ(righe(2024, nostro.NumDoc).size(), 2u) << "the entry stays";
}

// The other workstation: writes the closing entry of 2024 through the journal's gate and holds it until told.
TEST(AltraPostazione, DISABLED_ChiudeIl2024) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        ledger::Scrittura porta(ge, *db);
        ASSERT_TRUE(porta.aperta());
        porta.AccettaAnno(2024);
        ledger::Testata t;
        t.Anno = 2024;
        t.NumDoc = porta.NuovoNumero(2024);
        t.Dt = QDate(2024, 12, 31);
        t.CREATOINAUTOMATICO = ledger::kGiroEconomici;
        porta.Scrive(t);
        testing_support::touchFile(testing_support::otherMarkers() + QStringLiteral("/chiusura"));
        ASSERT_TRUE(testing_support::waitForFile(testing_support::otherMarkers() + QStringLiteral("/via"), 120000));
        porta.commit();
    }
    db->mClose();
    ge.ChiudeArchiviDitta();
}

} // namespace
