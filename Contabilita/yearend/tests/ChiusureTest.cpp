// The year-end runs on a small year: closings, result and carry-over in order against entries worked out by hand;
// runs repeated write nothing more and never double; refusals and failures leave both years as they were, also
// when the workstation dies in the middle of a carry-over.
#include "Contabilita/yearend/Chiusure.h"
#include "Contabilita/journal/RegolePrimaNota.h"
#include "Contabilita/yearend/EsistenzeIniziali.h"
#include "Contabilita/yearend/TrasportoSaldi.h"
#include "Contabilita/yearend/tests/AnnoFixture.h"
#include "Corvasto/DbError.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "platform/IniFile.h"
#include "testing/FileMarkers.h"
#include "testing/OtherWorkstation.h"
#include "testing/ScriptedDialogs.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

namespace {

using namespace yearend;
using yearend_test::AnnoFixture;

// One string per balance, "CFP|code|description|amount", so that a list of balances can be
// compared with its order.
QStringList testi(const std::vector<Saldo>& saldi) {
    QStringList out;
    for (const Saldo& v : saldi)
        out << v.cfp + u'|' + v.cod + u'|' + v.descrizione + u'|' + v.saldo.toString();
    return out;
}

// Adds the settings of the three closings and the steps of a carry-over to the common company. The
// closings run on `db`, while each carry-over opens a connection of its own to the target.
class ChiusureAnno : public AnnoFixture {
protected:
    void TearDown() override {
        // The hook is shared by the runs and outlives the test object, so one left set would fire
        // in the next test. It is emptied even when the test has stopped at a failed assertion.
        primaDelCommit = nullptr;
        AnnoFixture::TearDown();
    }
    // 900.01 collects revenue and cost, 200.09 takes the year's result, and 200.98 takes the
    // balance-sheet accounts. The opening counter account 200.99 is given in trasporto.
    const GiroEconomici economici{QStringLiteral("900.01"), QStringLiteral("CH"), QDate(2024, 12, 31)};
    const GiroUtilePerdita utile{QStringLiteral("900.01"), QStringLiteral("200.09"), QStringLiteral("CH"),
                                 QDate(2024, 12, 31)};
    const ChiusuraPatrimoniali patrimoniali{QStringLiteral("200.98"), QStringLiteral("CH"), QDate(2024, 12, 31)};

    // The values follow the field order of Trasporto. The balances are read from 2024 at the
    // moment of the call, so a test books its entries first. The target is the current archive
    // itself, which already holds 2025.
    Trasporto trasporto(bool definitivo) {
        return {ge.Db(QStringLiteral("contabilita")), 2025,  QDate(2025, 1, 1), QStringLiteral("200.99"), definitivo,
                saldiPatrimoniali(ge, *db, 2024),     ge.dbx};
    }
    // The carry-over as the window runs it, answering the replacement question with `sostituisce`.
    quendal::Esito trasporta(bool definitivo, bool sostituisce, Numeri& n) {
        // Stops at the first step that refuses and returns its refusal; an empty result means the
        // entries were written. The connection opened by apre is closed when `t` goes out of
        // scope, before the test reads on.
        TrasportoSaldi t(ge, trasporto(definitivo));
        if (auto r = t.controlla())
            return r;
        if (auto r = t.apre())
            return r;
        if (auto r = t.verifica())
            return r;
        QStringList avvisi;
        return t.esegue(sostituisce, n, avvisi);
    }
    // Balances of 2024 equal to those of 2025, account by account, the opening counter account left out: 0.
    int differenzeAperturaChiusura() {
        // The difference is taken in both directions: a single EXCEPT would miss an account that
        // is found only in the other year. Zero balances are dropped first, so an account closed
        // in one year and absent from the other counts as equal.
        return conta(QStringLiteral(
            "WITH v AS (SELECT Anno, CFP, Conto, round(SUM(ImpoDare - ImpoAvere), 4) AS s FROM Movimenti WHERE Anno "
            "IN (2024, 2025) AND Conto <> '200.99' GROUP BY Anno, CFP, Conto HAVING s <> 0) "
            "SELECT (SELECT count(*) FROM (SELECT CFP, Conto, s FROM v WHERE Anno = 2024 EXCEPT SELECT CFP, Conto, s "
            "FROM v WHERE Anno = 2025)) + (SELECT count(*) FROM (SELECT CFP, Conto, s FROM v WHERE Anno = 2025 "
            "EXCEPT SELECT CFP, Conto, s FROM v WHERE Anno = 2024))"));
    }
    // A picture of both years to compare before and after a run. The causals are part of it
    // because a carry-over creates them in the same block as the entries, and a rollback must take
    // them away too.
    QStringList tutto() {
        return registrazioni(2024) + registrazioni(2025) +
               righe(QStringLiteral("SELECT Cod FROM "
                                    "Causali"));
    }
};

TEST_F(ChiusureAnno, TheYearClosesAndOpensInOrder) {
    Numeri n;
    // An Esito converts to true when it holds a refusal, so ASSERT_FALSE on a run asks that it
    // went through.
    ASSERT_FALSE(esegue(ge, *db, economici, n));
    // The fixture's entries end at number 7, and three revenue and cost accounts have a balance,
    // hence 8, 9 and 10.
    EXPECT_EQ(n.testo(), QStringLiteral("da n.articolo 8 a 10"));
    // Each row holds the header, then one line. Revenue stands at -1130, so 500.01 is debited and
    // 900.01 credited; the costs, with debit balances, go the other way round.
    EXPECT_EQ(registrazioni(2024, 8), (QStringList{
                                          "8|2024-12-31|P|500.01|P|900.01|94|100|CH||P|500.01|1130.00|0.00|P|900.01",
                                          "8|2024-12-31|P|500.01|P|900.01|94|200|CH||P|900.01|0.00|1130.00|P|500.01",
                                          "9|2024-12-31|P|900.01|P|600.01|94|100|CH||P|600.01|0.00|600.00|P|900.01",
                                          "9|2024-12-31|P|900.01|P|600.01|94|200|CH||P|900.01|600.00|0.00|P|600.01",
                                          "10|2024-12-31|P|900.01|P|600.02|94|100|CH||P|600.02|0.00|150.00|P|900.01",
                                          "10|2024-12-31|P|900.01|P|600.02|94|200|CH||P|900.01|150.00|0.00|P|600.02",
                                      }));

    // The three closings leave 900.01 at -1130 + 600 + 150 = -380, and a credit balance here is a
    // profit.
    const Money risultato = saldoChiusura(ge, *db, 2024, QStringLiteral("900.01"), QStringLiteral("P"));
    EXPECT_EQ(domanda(utile, risultato), QStringLiteral("CONFERMA GIRO utile/perdita (-380) ?"));
    qint32 numero = 0;
    ASSERT_FALSE(esegue(ge, *db, utile, numero));
    EXPECT_EQ(numero, 11);
    // To bring 900.01 from -380 to zero it is debited 380, and 200.09 receives the same amount in
    // credit.
    EXPECT_EQ(registrazioni(2024, 11),
              (QStringList{"11|2024-12-31|P|900.01|P|200.09|92|100|CH|UTILE 2024|P|900.01|380.00|0.00|P|200.09",
                           "11|2024-12-31|P|900.01|P|200.09|92|200|CH|UTILE 2024|P|200.09|0.00|380.00|P|900.01"}));

    // Parties after their summary account; C003 has lines of 2023 only; the 2031 entry counts in 2024.
    EXPECT_EQ(testi(saldiPatrimoniali(ge, *db, 2024)),
              (QStringList{"P|100.01|Cassa|1100.00", "C|C001|Rossi Srl|300.00", "C|C002|Bianchi Spa|80.00",
                           "F|F001|Neri Sas|-600.00", "P|200.02|Capitale|-500.00",
                           "P|200.09|Utile/perdita esercizio|-380.00"}));
    // The carry-over comes before the balance-sheet closing, because that closing brings to zero
    // the very balances trasporto reads.
    TrasportoSaldi t(ge, trasporto(true));
    ASSERT_FALSE(t.controlla());
    ASSERT_FALSE(t.apre());
    ASSERT_FALSE(t.verifica());
    EXPECT_FALSE(t.haDefinitive());
    QStringList avvisi;
    ASSERT_FALSE(t.esegue(false, n, avvisi));
    EXPECT_TRUE(avvisi.isEmpty());
    EXPECT_EQ(t.messaggioFinale(n), QStringLiteral("Create registrazioni apertura anno 2025 da n.articolo 1 a n.6"));
    // Entry 4 belongs to the fourth balance, F001 at -600: a credit balance is written as a credit
    // to the supplier and a debit to 200.99.
    EXPECT_EQ(registrazioni(2025, 4).mid(0, 2),
              (QStringList{"4|2025-01-01|P|200.99|F|F001|93|100|APE||F|F001|0.00|600.00|P|200.99",
                           "4|2025-01-01|P|200.99|F|F001|93|200|APE||P|200.99|600.00|0.00|F|F001"}));
    // The opening balances add up to 1100 + 300 + 80 - 600 - 500 - 380 = 0, so 200.99 drops out of
    // the list and the six accounts remain.
    EXPECT_EQ(saldi(2025).size(), 6) << "the counter account nets to zero once the result is booked";
    EXPECT_EQ(differenzeAperturaChiusura(), 0);
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Descrizione FROM Causali WHERE Cod LIKE 'APE%' ORDER BY Cod")),
              (QStringList{"APE|Riporto Saldi Apertura", "APEX|Saldi Apertura Provvisori"}));

    ASSERT_FALSE(esegue(ge, *db, patrimoniali, n));
    // Entries 8 to 11 are the earlier closings; the six balance-sheet balances take 12 to 17.
    EXPECT_EQ(n.testo(), QStringLiteral("da n.articolo 12 a 17"));
    // C001 has a debit balance of 300 and is closed by a credit. The supplier in entry 15 has a
    // credit balance and is closed by a debit.
    EXPECT_EQ(registrazioni(2024, 13).mid(0, 2),
              (QStringList{"13|2024-12-31|P|200.98|C|C001|91|100|CH||C|C001|0.00|300.00|P|200.98",
                           "13|2024-12-31|P|200.98|C|C001|91|200|CH||P|200.98|300.00|0.00|C|C001"}));
    EXPECT_EQ(registrazioni(2024, 15).mid(0, 1),
              QStringList{"15|2024-12-31|F|F001|P|200.98|91|100|CH||F|F001|600.00|0.00|P|200.98"});
    // 200.98 receives every balance-sheet balance, and as these add up to zero it ends at zero
    // like the accounts it closes.
    EXPECT_TRUE(saldi(2024).isEmpty()) << saldi(2024).join(u' ').toStdString();
}

// The question shows the profit-and-loss account's balance signed, with the decimal comma and no thousands point.
TEST_F(ChiusureAnno, TheResultQuestionShowsTheSignedBalanceWithTheDecimalComma) {
    // Decimals are shown as far as they are needed: 250.5 gives 250,5 without a second digit, and
    // a whole amount has no comma. The result is compared as std::string so that the expected
    // literal is compared by content.
    for (const auto& [saldo, testo] : {std::pair{"-4198.15", "CONFERMA GIRO utile/perdita (-4198,15) ?"},
                                       {"250.5", "CONFERMA GIRO utile/perdita (250,5) ?"},
                                       {"0", "CONFERMA GIRO utile/perdita (0) ?"}}) {
        SCOPED_TRACE(saldo);
        EXPECT_EQ(domanda(utile, *Money::parse(QString::fromLatin1(saldo))).toStdString(), testo);
    }
}

TEST_F(ChiusureAnno, RunsRepeatedWriteNothingMoreAndNeverDouble) {
    Numeri n;
    ASSERT_FALSE(esegue(ge, *db, economici, n));
    ASSERT_FALSE(esegue(ge, *db, economici, n));
    // The first run has brought the revenue and cost accounts to zero, so the second finds nothing
    // to close. It still succeeds, and tells it through the numbers 0 and 0.
    EXPECT_EQ(n.testo(), QStringLiteral("da n.articolo 0 a 0"));
    qint32 numero = 0;
    ASSERT_FALSE(esegue(ge, *db, utile, numero));
    // Here a zero balance is a refusal with its own message, unlike the closing above, and
    // `numero` is put back to 0.
    const auto zero = esegue(ge, *db, utile, numero);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->messaggio, QStringLiteral("il saldo del conto 900.01 è zero: nessuna registrazione utile/perdita "
                                              "creata"));
    EXPECT_EQ(numero, 0);
    // Seven entries of the fixture, three closings and one for the result.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Articoli WHERE Anno = 2024")), 11);

    // No definitive entries exist yet, so `sostituisce` can be false and the run still goes
    // through.
    ASSERT_FALSE(trasporta(true, false, n));
    const QStringList primo = registrazioni(2025);
    // A second final run: refused unless the user agrees to replace the first.
    const auto rifiuto = trasporta(true, false, n);
    ASSERT_TRUE(rifiuto);
    EXPECT_EQ(rifiuto->messaggio, QStringLiteral("sull'anno 2025 ci sono già registrazioni di apertura definitive: "
                                                 "nessuna registrazione è stata scritta"));
    // A refusal must not have removed the first set on its way out.
    EXPECT_EQ(registrazioni(2025), primo);
    ASSERT_FALSE(trasporta(true, true, n));
    // The old entries are gone before the new ones are numbered, so numbers 1 to 6 are used again
    // and the rows equal those of the first run, numbers included.
    EXPECT_EQ(n.testo(), QStringLiteral("da n.articolo 1 a 6"));
    EXPECT_EQ(registrazioni(2025), primo);
    EXPECT_EQ(differenzeAperturaChiusura(), 0);
    // Provisional balances over final ones would double them too.
    const auto provvisorio = trasporta(false, true, n);
    // Agreeing to replace does not help a provisional run: the message is the one of verifica,
    // which refuses before esegue sees `sostituisce`.
    ASSERT_TRUE(provvisorio);
    EXPECT_EQ(provvisorio->messaggio, QStringLiteral("sull'anno 2025 ci sono già registrazioni di apertura definitive: "
                                                     "il trasporto provvisorio non è possibile"));
    EXPECT_EQ(registrazioni(2025), primo);
}

TEST_F(ChiusureAnno, EachCarryOverReplacesTheProvisionalBalances) {
    // An ordinary entry of 2025 takes number 1, so the opening entries start at 2 and the test can
    // check that the deletions spare it.
    articolo(*db, 2025, 1, QDate(2025, 1, 15), "", {{"P", "100.01", 10, 0}, {"P", "500.01", 0, 10}});
    Numeri n;
    ASSERT_FALSE(trasporta(false, false, n));
    // Five balances, as the result has not been booked and 200.09 is still at zero: numbers 2 to
    // 6.
    EXPECT_EQ(n.testo(), QStringLiteral("da n.articolo 2 a 6"));
    // A late receipt of 25 changes two closing balances: C001 goes from 300 to 275 and the cash
    // from 1100 to 1125.
    articolo(*db, 2024, 8, QDate(2024, 12, 30), "", {{"P", "100.01", 25, 0}, {"C", "C001", 0, 25}});
    {
        // The block closes this extra connection to the target before the next carry-over opens
        // its own.
        TrasportoSaldi t(ge, trasporto(false));
        ASSERT_FALSE(t.apre());
        EXPECT_TRUE(t.haProvvisorie());
    }
    ASSERT_FALSE(trasporta(false, false, n));
    // One entry of the year and five opening entries. If the second run had added to the first
    // there would be eleven.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Articoli WHERE Anno = 2025")), 6);
    // The new amount proves that the balances were read again and not kept from the first
    // provisional run.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Movimenti WHERE Anno = 2025 AND Causale = 'APEX' AND "
                                   "Conto = 'C001' AND ImpoDare = 275")),
              1);
    // Replacing provisional entries needs no consent, so the definitive run goes through with
    // `sostituisce` false.
    ASSERT_FALSE(trasporta(true, false, n));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Movimenti WHERE Anno = 2025 AND Causale = 'APEX'")), 0);
    // Five entries of two lines each.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Movimenti WHERE Anno = 2025 AND Causale = 'APE'")), 10);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Articoli WHERE Anno = 2025 AND NumDoc = 1")), 1)
        << "the year's own entry stays";
}

TEST_F(ChiusureAnno, ACarryOverRefusedWritesNothing) {
    const QStringList prima = tutto();
    // `prepara` spoils one thing at a time, in the request or in the company itself. The two
    // currency cases stand last because they change the archive and `ge`, and nothing sets these
    // back between cases; the last one first marks 2025 as euro again.
    const struct {
        const char* caso;
        std::function<void(Trasporto&)> prepara;
        const char* messaggio;
    } casi[] = {
        {"no counter account", [](Trasporto& t) { t.contropartita.clear(); }, "manca contropartita o data"},
        {"no date", [](Trasporto& t) { t.dt = Globale::Dt010180(); }, "manca contropartita o data"},
        {"no balance", [](Trasporto& t) { t.righe.clear(); }, "i saldi sono tutti a zero"},
        {"no target", [](Trasporto& t) { t.percorso.clear(); }, "manca nome db"},
        {"target year missing", [](Trasporto& t) { t.anno = 2026; }, "L'esercizio anno 2026 sull'archivio "},
        {"euro into lire",
         [this](Trasporto&) { db->Execute(QStringLiteral("UPDATE ANNI SET Euro = 0 WHERE Anno = 2025")); },
         "Non si possono trasportare saldi da una contabilità in EURO ad una in LIRE"},
        {"lire into euro",
         [this](Trasporto&) {
             db->Execute(QStringLiteral("UPDATE ANNI SET Euro = 1 WHERE Anno = 2025"));
             ge.Euro = false;
         },
         "Non si possono trasportare saldi da una contabilità in LIRE ad una in EURO"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Built anew for each case, so a field cleared by one does not reach the next.
        Trasporto tr = trasporto(true);
        c.prepara(tr);
        TrasportoSaldi t(ge, tr);
        // The first refusal is kept and the later steps are left out, as apre and verifica rely on
        // what came before them. esegue is not called at all.
        quendal::Esito e = t.controlla();
        if (!e)
            e = t.apre();
        if (!e)
            e = t.verifica();
        ASSERT_TRUE(e);
        // Compared as a beginning, since the refusal for a missing year goes on with the path of
        // the temporary archive.
        EXPECT_TRUE(e->messaggio.startsWith(QString::fromUtf8(c.messaggio))) << e->messaggio.toStdString();
        // The snapshot does not include ANNI, so the currency marks changed by `prepara` do not
        // count as a difference.
        EXPECT_EQ(tutto(), prima);
    }
}

TEST_F(ChiusureAnno, AFailureInARunRollsEverythingBack) {
    const QStringList prima = tutto();
    // Thrown from the hook just before the commit, when the entries have already been written, so
    // the test covers a real rollback and not a run that stopped early.
    primaDelCommit = [] { throw corvasto::DbError(3021, QStringLiteral("disco pieno")); };
    Numeri n;
    const auto e = esegue(ge, *db, economici, n);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->messaggio, QStringLiteral("Operazione annullata: nessuna registrazione è stata scritta."));
    // The numbers given out inside the failed run do not reach the caller, who would otherwise
    // announce entries that do not exist.
    EXPECT_EQ(n.testo(), QStringLiteral("da n.articolo 0 a 0"));
    // The carry-over meets the same hook and must be refused too, taking back its deletions, the
    // new causals and the opening entries.
    ASSERT_TRUE(trasporta(true, false, n));
    EXPECT_EQ(tutto(), prima);

    primaDelCommit = nullptr;
    ASSERT_FALSE(esegue(ge, *db, economici, n));
    // The run starts at 8 again, so the failed one has used up no numbers.
    EXPECT_EQ(n.testo(), QStringLiteral("da n.articolo 8 a 10")) << "the lock was released";
}

// A separate archive for the new year: the opening entries are written there, the closing archive keeps its own.
TEST_F(ChiusureAnno, TheBalancesCarryIntoAnotherArchive) {
    QString altro;
    auto target = altroArchivio(altro);
    ASSERT_TRUE(target);
    { // the new year's archive has the same chart of accounts
        // esegue looks up each account in the target, so without this copy it would skip them as
        // unknown. The column list is read from the record set, with one placeholder per column,
        // and the copy does not depend on the table's exact layout.
        auto conti = db->OpenRecordSet(QStringLiteral("SELECT * FROM ContiClientiFornitori"), {}, true);
        QStringList nomi;
        for (int i = 0; i < conti->mFields().Count(); ++i)
            nomi << conti->mFields().Item(i).Name();
        const QString sql = QStringLiteral("INSERT INTO ContiClientiFornitori (") + nomi.join(u',') +
                            QStringLiteral(") VALUES (") + QStringList(nomi.size(), QStringLiteral("?")).join(u',') +
                            u')';
        for (; !conti->Eof(); conti->MoveNext()) {
            QVariantList valori;
            for (int i = 0; i < nomi.size(); ++i)
                valori << conti->mFields().Item(i).Value();
            target->Execute(sql, valori);
        }
        conti->mClose();
    }
    const QStringList qui = tutto();
    testing_support::ScriptedDialogs dialogs;

    Trasporto tr = trasporto(true);
    // Only the path changes. The request keeps the current company's INI file, and the second
    // archive lies in the same company folder.
    tr.percorso = altro;
    TrasportoSaldi t(ge, tr);
    ASSERT_FALSE(t.controlla());
    ASSERT_FALSE(t.apre());
    ASSERT_FALSE(t.verifica());
    Numeri n;
    QStringList avvisi;
    ASSERT_FALSE(t.esegue(false, n, avvisi));
    // The result has not been booked, so 200.09 has no balance and five accounts are carried.
    EXPECT_EQ(n.testo(), QStringLiteral("da n.articolo 1 a 5")) << "balance-sheet accounts only, before the closings";
    EXPECT_EQ(righe(*target, QStringLiteral("SELECT count(*), min(Dt), max(Dt) FROM Articoli WHERE Anno = 2025")),
              QStringList{"5|2025-01-01|2025-01-01"});
    // Ten lines for five entries. The debits are 1100 + 300 + 80 on the accounts themselves and
    // 600 + 500 on 200.99 against the supplier and the capital, 2580 together.
    EXPECT_EQ(righe(*target, QStringLiteral("SELECT count(*), printf('%.2f', SUM(ImpoDare)) FROM Movimenti WHERE "
                                            "Anno = 2025 AND Causale = 'APE'")),
              QStringList{"10|2580.00"});
    target->mClose();
    // The source year is read and not changed, and 2025 in the closing archive stays without
    // opening entries.
    EXPECT_EQ(tutto(), qui);
}

// A company INI planted in the working folder may name a file of the user's outside it as the new year's archive:
// choosing it is refused, naming it, and so is opening, for the balances and for the stock, a target that lies
// outside or whose folder became a link outside after it was chosen. The user's file stays as it was, with nothing
// made beside it.
TEST_F(ChiusureAnno, ATargetOutsideTheWorkingFolderIsNeverOpened) {
    QTemporaryDir privato;
    const QString fuori = privato.filePath(QStringLiteral("Cont32.mdb"));
    // A company archive the user keeps elsewhere: a transfer into it would go through.
    ASSERT_TRUE(QFile::copy(testing_support::TempCompany::templatePath(QStringLiteral("Cont32")), fuori));
    // Takes the name and the bytes of each entry in the folder, hidden ones included, so a lock or
    // journal file left beside the archive would show as well as a changed archive.
    const auto fotografia = [&] {
        QStringList out;
        const QDir d(privato.path());
        for (const QString& n : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            QFile f(d.filePath(n));
            out << n + u' ' + QString::fromLatin1(f.open(QIODevice::ReadOnly) ? f.readAll().toHex() : "<dir>");
        }
        return out;
    };
    const QStringList prima = fotografia();
    const QString w = company.workDir();
    const QString altra = w + QStringLiteral("/Altra");
    const QString nelFolder = altra + QStringLiteral("/Cont32.mdb");
    const QString ini = company.programIniDir() + QStringLiteral("/Altra.ini");
    // The three values are filled in by a single call of arg, so a percent sign inside a path is
    // not taken for a placeholder.
    const auto rifiuto = [&](const QString& archivio) {
        return QStringLiteral("Il file delle impostazioni della ditta '%1' indica come archivio '%2', che non è nella "
                              "cartella dei dati '%3': la ditta non può essere aperta.")
            .arg(ini, archivio, w);
    };
    ASSERT_TRUE(QDir().mkpath(altra));
    ASSERT_TRUE(QFile::copy(fuori, nelFolder));
    testing_support::ScriptedDialogs dialogs;

    // The setting is written twice: first it names the outside file and the choice is refused,
    // then the copy inside the working folder and the choice gives back its path.
    platform::IniFile(ini).write(QStringLiteral("Archivi"), QStringLiteral("Contabilita"), fuori);
    const auto scelto = archivioDaIni(ge, ini);
    ASSERT_TRUE(std::holds_alternative<quendal::Rifiuto>(scelto));
    EXPECT_EQ(std::get<quendal::Rifiuto>(scelto).messaggio, rifiuto(fuori));
    platform::IniFile(ini).write(QStringLiteral("Archivi"), QStringLiteral("Contabilita"), nelFolder);
    EXPECT_EQ(std::get<QString>(archivioDaIni(ge, ini)), nelFolder);
    // Chosen inside; by the time it is opened its folder leads outside.
    ASSERT_TRUE(QDir(altra).removeRecursively() && QFile::link(privato.path(), altra));

    // The second path is spelled exactly as when it was accepted, and only its folder now leads
    // elsewhere. A check of the text alone would let it through.
    const struct {
        const char* caso;
        QString percorso;
    } casi[] = {{"a target outside", fuori}, {"a target whose folder became a link outside", nelFolder}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Trasporto tr = trasporto(true);
        tr.percorso = c.percorso;
        tr.ini = ini;
        TrasportoSaldi saldi(ge, tr);
        // apre is called directly, without controlla, because the rule must hold at the opening
        // itself.
        const quendal::Esito r = saldi.apre();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->messaggio, rifiuto(c.percorso));
        // The stock carry-over is given the same target and INI file and must answer with the same
        // words. It has no rows, since it is not meant to get past the opening.
        EsistenzeIniziali esistenze(
            ge, {c.percorso, 2025, QDate(2025, 1, 1), QStringLiteral("F001"), {}, Valorizzazione::Medio, ini});
        const quendal::Esito e = esistenze.apre();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->messaggio, rifiuto(c.percorso));
        EXPECT_EQ(fotografia(), prima);
    }
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(ChiusureAnno, ARunThatCannotTakeItsLockWritesNothing) {
    const QStringList prima = tutto();
    // The runs need the ARTICOLI row of INDICI to take their lock. Without it each must stop
    // before it writes.
    db->Execute(QStringLiteral("DELETE FROM INDICI WHERE Tabella = 'ARTICOLI'"));
    testing_support::ScriptedDialogs dialogs;
    Numeri n;
    qint32 numero = 0;
    const struct {
        const char* caso;
        std::function<quendal::Esito()> esegui;
    } casi[] = {
        {"revenue and cost closing", [&] { return esegue(ge, *db, economici, n); }},
        {"profit or loss", [&] { return esegue(ge, *db, utile, numero); }},
        {"balance-sheet closing", [&] { return esegue(ge, *db, patrimoniali, n); }},
        {"final carry-over", [&] { return trasporta(true, false, n); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // The message is announced before the run that shows it, once per case; the count of
        // pending dialogs at the end proves that each one appeared.
        dialogs.expectMessage(QStringLiteral("non esiste il record ARTICOLI su tabella INDICI"));
        // True means refused: a run that wrote without its lock would return an empty Esito.
        EXPECT_TRUE(c.esegui());
        EXPECT_EQ(tutto(), prima);
    }
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(ChiusureAnno, TheAccountsOwnMarkDecidesEverywhere) {
    // Expenses marked as a balance-sheet account under a revenue-and-cost ledger group.
    db->Execute(QStringLiteral("UPDATE Conti SET PatrEcon = 1 WHERE Cod = '600.02'"));
    // The account is marked 1 and its group 600 is marked 0, so it is listed as out of step with
    // the group.
    EXPECT_EQ(contiDiscordi(*db), QStringList{"600.02 Spese"});
    Numeri n;
    ASSERT_FALSE(esegue(ge, *db, economici, n));
    // 600.02 no longer counts as a cost: two accounts are closed instead of three, and its 150
    // appear among the balance-sheet balances.
    EXPECT_EQ(n.testo(), QStringLiteral("da n.articolo 8 a 9"));
    EXPECT_TRUE(testi(saldiPatrimoniali(ge, *db, 2024)).contains(QStringLiteral("P|600.02|Spese|150.00")));

    // The last argument tells which kind is wanted, true for a balance-sheet account. A notice
    // comes back when the account is of the other kind, and an empty string when it fits or does
    // not exist.
    EXPECT_EQ(avvisoNatura(ge, *db, QStringLiteral("200.09"), false),
              QStringLiteral("il conto 200.09 non dovrebbe essere Patrimoniale"));
    EXPECT_EQ(avvisoNatura(ge, *db, QStringLiteral("900.01"), true),
              QStringLiteral("il conto 900.01 non dovrebbe essere Economico"));
    EXPECT_TRUE(avvisoNatura(ge, *db, QStringLiteral("900.01"), false).isEmpty());
    EXPECT_TRUE(avvisoNatura(ge, *db, QStringLiteral("999.99"), true).isEmpty());
}

TEST_F(ChiusureAnno, SettingsNamingNothingReadAsEmpty) {
    const auto scrive = [&](const char* k, const char* v) {
        ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("config"), QString::fromLatin1(k),
                                                  QString::fromLatin1(v), ge.dbx));
    };
    // One setting that names an account, one that names none, a causal in lower case and a causal
    // that is unknown.
    scrive("C_ProfittiPerdite", "900.01");
    scrive("C_UtilePerdita", "800.010");
    scrive("Cau_Chiusura", "ch");
    scrive("Cau_UtilePerdita", "ZZ");
    const ImpostazioniChiusure i = leggeImpostazioni(ge, *db);
    EXPECT_EQ(i.C_ProfittiPerdite, QStringLiteral("900.01"));
    EXPECT_TRUE(i.C_UtilePerdita.isEmpty());
    // The causal is found without regard to case and comes back as the table spells it.
    EXPECT_EQ(i.Cau_Chiusura, QStringLiteral("CH"));
    EXPECT_TRUE(i.Cau_UtilePerdita.isEmpty());
    // This setting was not written at all, and reads as empty like those that name nothing.
    EXPECT_TRUE(i.ContropartitaApertura.isEmpty());
    EXPECT_EQ(chiaveImpostazione(QStringLiteral("Contropartita")), QStringLiteral("ContropartitaApertura"));
}

// The other workstation: a final carry-over that stops just before its commit.
TEST_F(ChiusureAnno, DISABLED_CarryOverStoppedBeforeItsCommit) {
    // SetUp has opened a temporary company of this process. It is closed so that `ge` can open the
    // company of the test that started this workstation.
    db->mClose();
    ge.ChiudeArchiviDitta();
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    const QString segni = testing_support::otherMarkers();
    // The marker tells the waiting test that the entries are written but not committed. The loop
    // does not end, so the transaction stays open until the process is killed.
    primaDelCommit = [segni] {
        testing_support::touchFile(segni + QStringLiteral("/in-commit"));
        for (;;)
            QThread::sleep(1);
    };
    Numeri n;
    trasporta(true, true, n);
}

TEST_F(ChiusureAnno, AWorkstationKilledDuringACarryOverLeavesTheNewYearAsItWas) {
    Numeri n;
    ASSERT_FALSE(trasporta(false, false, n));
    // The state to come back to has a complete provisional set, which the killed run deletes
    // before it writes its own entries.
    const QStringList prima = tutto();
    // This process lets go of the company while the other one works on it and dies.
    db->mClose();
    ge.ChiudeArchiviDitta();

    // The test is named in full because its DISABLED_ prefix keeps it out of a normal run.
    QProcess* altra = testing_support::startOtherWorkstation(
        nullptr, QStringLiteral("ChiusureAnno.DISABLED_CarryOverStoppedBeforeItsCommit"),
        testing_support::companyEnvironment(company));
    // The process was started without a parent object, so this pointer deletes it, also when an
    // assertion ends the test early.
    std::unique_ptr<QProcess> custode(altra);
    ASSERT_TRUE(testing_support::waitForFile(company.workDir() + QStringLiteral("/in-commit"), 120000))
        << altra->readAll().toStdString();
    // Killed and not asked to stop: the other process gets no chance to roll back by itself, and
    // the next opening has to find the old state.
    altra->kill();
    altra->waitForFinished();

    ASSERT_TRUE(ge.ApreArchiviDitta());
    db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    EXPECT_EQ(tutto(), prima);
    // The five provisional entries are back with their two lines each, so the deletion was undone
    // together with the new entries.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Movimenti WHERE Anno = 2025 AND Causale = 'APEX'")), 10);
}

// The other workstation saves takings of 2024 one after another while the year is closed here, answering No to
// the closed-year question; it goes on until it has been asked three times. Once this workstation has marked the
// closing done, every save is asked about. It writes out how many it saved and the questions it was asked; it stops
// when the test's folder goes.
TEST_F(ChiusureAnno, DISABLED_RegistraDuranteLaChiusura) {
    db->mClose();
    ge.ChiudeArchiviDitta();
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    const QString segni = testing_support::otherMarkers();
    journal::RegolePrimaNota regole(ge, *db);
    QStringList domande;
    // Notes each question and answers No, so once the year is closed a save that asks about it is
    // not carried out.
    regole.setInterlocutore({[&](const QString& d) {
                                 domande << d;
                                 return false;
                             },
                             {}});
    // The two markers line up the processes: this one says it is ready, then waits until the other
    // test lets it start saving.
    testing_support::touchFile(segni + QStringLiteral("/pronto"));
    ASSERT_TRUE(testing_support::waitForFile(segni + QStringLiteral("/via"), 120000));
    int salvate = 0;
    while (domande.size() < 3) {
        ASSERT_TRUE(QFileInfo::exists(segni)) << "the test that started this workstation has gone";
        // Read before the save begins. Read after it, the closing could have ended in between, and
        // a save that was right to go through would be reported as an error.
        const bool chiusa = QFile::exists(segni + QStringLiteral("/chiusa"));
        journal::ArticoloPrimaNota a;
        a.Anno = 2024;
        a.Dt = QDate(2024, 12, 20);
        for (const char* conto : {"100.01", "500.01"}) {
            journal::RigaPrimaNota r;
            r.Posi = static_cast<qint32>(100 * (a.Righe.size() + 1));
            r.Causale = QStringLiteral("CH");
            r.Conto = QString::fromLatin1(conto);
            r.Descrizione = QStringLiteral("altra postazione");
            (a.Righe.empty() ? r.ImpoDare : r.ImpoAvere) = Money::fromUnits(10);
            a.Righe.push_back(r);
        }
        const int chieste = int(domande.size());
        // A No comes back as a refusal with an empty message. A message would mean that the save
        // failed for another reason, such as a lock, and the test stops on it.
        if (const auto e = regole.Salva(a)) {
            ASSERT_TRUE(e->messaggio.isEmpty()) << e->messaggio.toStdString();
            ASSERT_EQ(domande.size(), chieste + 1) << "refused only on the question";
        } else {
            ASSERT_FALSE(chiusa) << "saved after the closing without the question";
            ++salvate;
        }
        // The closing starts after three saves, so it has entries of this workstation to close.
        if (salvate == 3)
            testing_support::touchFile(segni + QStringLiteral("/salvate"));
    }
    // First line the number of saves, then the questions joined by a bar. The questions contain
    // line breaks themselves, so the reader splits off the first line only.
    QFile f(segni + QStringLiteral("/esito"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((QString::number(salvate) + u'\n' + domande.join(u'|')).toUtf8());
}

// Takings saved on another workstation while the revenue and cost accounts are closed here: each one lands before
// the closing, which then closes it too, or after it is asked about and, on No, is not saved; so every revenue and
// cost account ends at zero.
TEST_F(ChiusureAnno, SavesDuringTheClosingLandBeforeItOrAreAskedAbout) {
    // The copy is taken once the archives are closed, and every round starts from it, without the
    // closing and the takings of the round before.
    const QString prima = company.workDir() + QStringLiteral("/prima.mdb");
    db->mClose();
    ge.ChiudeArchiviDitta();
    ASSERT_TRUE(QFile::copy(company.accountingDbPath(), prima));
    // Where the closing falls among the saves differs from run to run, so several rounds are
    // tried.
    for (int giro = 0; giro < 8; ++giro) {
        SCOPED_TRACE(giro);
        ASSERT_TRUE(
            testing_support::startRoundFrom(company, prima,
                                            {QStringLiteral("pronto"), QStringLiteral("via"), QStringLiteral("salvate"),
                                             QStringLiteral("chiusa"), QStringLiteral("esito")}));
        ASSERT_TRUE(ge.ApreArchiviDitta());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);

        // Owns the process of this round and deletes it at the end of the round or when an
        // assertion leaves the test.
        QObject owner;
        QProcess* altra = testing_support::startOtherWorkstation(
            &owner, QStringLiteral("ChiusureAnno.DISABLED_RegistraDuranteLaChiusura"),
            testing_support::companyEnvironment(company));
        ASSERT_TRUE(testing_support::waitForFile(company.workDir() + QStringLiteral("/pronto"), 120000))
            << altra->readAll().toStdString();
        testing_support::touchFile(company.workDir() + QStringLiteral("/via"));
        // Without this wait the closing could finish before the other workstation has saved
        // anything, and the round would prove nothing.
        ASSERT_TRUE(testing_support::waitForFile(company.workDir() + QStringLiteral("/salvate"), 120000))
            << altra->readAll().toStdString();
        Numeri n;
        ASSERT_FALSE(esegue(ge, *db, economici, n));
        // Set after the closing has returned, so from the moment the marker is seen a save without
        // a question is an error.
        testing_support::touchFile(company.workDir() + QStringLiteral("/chiusa"));
        ASSERT_TRUE(altra->waitForFinished(120000));
        ASSERT_EQ(altra->exitCode(), 0) << altra->readAll().toStdString();

        QFile f(company.workDir() + QStringLiteral("/esito"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString esito = QString::fromUtf8(f.readAll());
        const int salvate = esito.section(u'\n', 0, 0).toInt();
        EXPECT_GE(salvate, 3);
        // Three equal questions, the number at which the other workstation stops. section takes
        // everything after the first line break and so keeps the break inside each question.
        EXPECT_EQ(esito.section(u'\n', 1).split(u'|'),
                  QStringList(3, QStringLiteral("Le scritture di chiusura dell'anno 2024 sono già state registrate: "
                                                "questa registrazione ne cambia i saldi e la chiusura dell'anno 2024 "
                                                "dovrà essere eseguita di nuovo.\nRegistro comunque ?")));
        // Each save has one line on 100.01, so the count in the archive must match the number
        // reported: none lost, and none written after a No.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimenti WHERE Anno = 2024 AND Conto = '100.01' AND "
                                       "Descrizione = 'altra postazione'")),
                  salvate);
        // Finds revenue and cost accounts still open. 900.01 is left out because it holds the
        // result at this point.
        EXPECT_EQ(righe(QStringLiteral("SELECT m.Conto FROM Movimenti m JOIN Conti c ON c.Cod = m.Conto WHERE m.Anno = "
                                       "2024 AND IFNULL(c.PatrEcon, 0) = 0 AND m.Conto <> '900.01' GROUP BY m.Conto "
                                       "HAVING round(SUM(m.ImpoDare - m.ImpoAvere), 4) <> 0")),
                  QStringList())
            << "revenue and cost accounts closed";
        db->mClose();
        ge.ChiudeArchiviDitta();
    }
    // The last round has closed everything; the company is opened again so that TearDown finds it
    // as SetUp left it.
    ASSERT_TRUE(ge.ApreArchiviDitta());
    db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
}

} // namespace
