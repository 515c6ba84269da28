// The trial balance, the costs/revenues and balance-sheet situation and the comparison of two periods over a year
// of entries: printed to PDF and read back, exported, and every total checked against one SQL sum of the journal.
#include "Contabilita/ledgerprints/tests/AnnoContabile.h"
#include "Mpu/XlsCls.h"

#include <QFile>

namespace {

using namespace ledgerprints;
using ledgerprints_test::AnnoContabile;
using ledgerprints_test::M;

// Computes trial balance, situation and period comparison from the fixture's journal, then follows
// the results into print and export. Each test starts from opzioni or confronto, calls a calcola
// function and hands its result to the matching stampa or esporta function; the amounts read back
// are compared with sommaGiornale or with figures worked out from the fixture. Balances are debit
// minus credit throughout, so revenues come out negative in the computed structures and positive
// once printed in a revenue column. Ledgers and accounts are often taken by position, which ties
// those checks to the codes the fixture inserts.
class Bilanci : public AnnoContabile {
protected:
    // 2024 against 2023, each a whole year.
    OpzioniBilancio confronto() const {
        OpzioniBilancio o = opzioni();
        o.DaDt = QDate(2024, 1, 1);
        o.AaDt = QDate(2024, 12, 31);
        o.AnnoPrec = 2023;
        o.DaDtAP = QDate(2023, 1, 1);
        o.AaDtAP = QDate(2023, 12, 31);
        return o;
    }
};

TEST_F(Bilanci, TrialBalanceTotalsEqualTheJournalWhateverItHides) {
    const Somme giornale = sommaGiornale(2024);
    ASSERT_NE(giornale.dare, Money());
    // The opening debits cash and credits capital with 1000 each, so the total opening balance is
    // zero and the closing balance expected below is simply debit minus credit.
    ASSERT_EQ(giornale.apertura, Money()) << "the opening entry balances";
    struct Caso {
        const char* nome;
        void (*imposta)(OpzioniBilancio&);
    };
    // The options decide which rows appear, not what is summed: the total must stay the same even
    // when the rows that make it up are hidden.
    const Caso casi[] = {
        {"everything", [](OpzioniBilancio&) {}},
        {"zero balances hidden", [](OpzioniBilancio& o) { o.EscludoSaldo0 = true; }},
        {"unmoved hidden", [](OpzioniBilancio& o) { o.EscludoNonMovimentati = true; }},
        {"ledgers only", [](OpzioniBilancio& o) { o.SoloMastri = true; }},
        {"party detail",
         [](OpzioniBilancio& o) {
             o.StampoCliFor = true;
             o.EscludoSaldo0 = true;
             o.EscludoNonMovimentati = true;
         }},
    };
    for (const Caso& c : casi) {
        OpzioniBilancio o = opzioni();
        c.imposta(o);
        Pdf pdf(*this, c.nome);
        stampaVerifica(ge, pdf.job.job, calcolaVerifica(ge, *db, o), o, {});
        const QStringList righe = pdf.righe();
        const std::vector<Money> tot = importi(primaRiga(righe, QStringLiteral("TOT.|")));
        ASSERT_EQ(tot.size(), 4u) << c.nome;
        EXPECT_EQ(tot[0], giornale.apertura) << c.nome;
        EXPECT_EQ(tot[1], giornale.dare) << c.nome;
        EXPECT_EQ(tot[2], giornale.avere) << c.nome;
        EXPECT_EQ(tot[3], giornale.dare - giornale.avere) << c.nome;
        // Account 70.02 has no journal lines, so its balance is zero too; each of the two
        // exclusions is enough to hide it, and so is printing ledgers without accounts.
        EXPECT_EQ(primaRiga(righe, QStringLiteral("Ricavi diversi")).isEmpty(),
                  o.EscludoSaldo0 || o.EscludoNonMovimentati || o.SoloMastri)
            << c.nome << ": the account without lines";
    }
}

TEST_F(Bilanci, TheExcludedCausalLeavesDebitAndCreditButNeverTheOpening) {
    OpzioniBilancio o = opzioni();
    // The closing entry debits 70.01 and credits 01.01 with 10, both under CHI, so leaving it out
    // takes 10 from each side of the totals.
    o.EscludoCausale = QStringLiteral("CHI");
    o.DaDt = QDate(2024, 1, 1);
    o.AaDt = QDate(2024, 12, 31);
    const BilancioVerifica b = calcolaVerifica(ge, *db, o);
    const Somme atteso = sommaGiornale(2024, QStringLiteral("m.Causale <> 'CHI'"));
    EXPECT_EQ(b.totale.dare, atteso.dare);
    EXPECT_EQ(b.totale.avere, atteso.avere);
    // Position 0 in ledger 01 is expected to be cash; the code is asserted first so that a
    // different order stops the test before the amounts are compared.
    const ContoVerifica& cassa = b.mastri[0].conti[0];
    ASSERT_EQ(cassa.cod, QStringLiteral("01.01"));
    EXPECT_EQ(cassa.s.apertura, M("1000"));

    // A period that starts after the opening entry has no opening balance.
    o.DaDt = QDate(2024, 1, 2);
    // The opening is dated 1 January, one day before this period, and its 1000 is not brought
    // forward.
    EXPECT_EQ(calcolaVerifica(ge, *db, o).mastri[0].conti[0].s.apertura, Money());
}

TEST_F(Bilanci, ACollectiveAccountShowsItsPartiesAndCarriesTheirSum) {
    OpzioniBilancio o = opzioni();
    o.StampoCliFor = true;
    o.EscludoNonMovimentati = true;
    const BilancioVerifica b = calcolaVerifica(ge, *db, o);
    // Journal lines hold the customer's code, not 01.02; the customer record's Conto field is what
    // leads C1 and C2 to this collective account.
    const ContoVerifica& clienti = b.mastri[0].conti[1];
    ASSERT_EQ(clienti.cod, QStringLiteral("01.02"));
    ASSERT_EQ(clienti.parti.size(), 2u) << "a customer without lines is not listed";
    // The journal is selected by CFP = 'C' because a condition on m.Conto = '01.02' would find no
    // line.
    EXPECT_EQ(clienti.s.dare, sommaGiornale(2024, QStringLiteral("m.CFP = 'C'")).dare);

    Pdf pdf(*this, "parti");
    stampaVerifica(ge, pdf.job.job, b, o, QStringLiteral("Saldi apertura provvisori"));
    const QStringList righe = pdf.righe();
    // Gives the position of the first line holding the text, or -1 if it is not printed, so the
    // order of rows can be compared as numbers.
    const auto riga = [&](const char* t) {
        const QString r = primaRiga(righe, QString::fromLatin1(t));
        return r.isEmpty() ? -1 : righe.indexOf(r);
    };
    // Parties come in code order, C1 before C2, not by name, and the collective account follows
    // them as their sum.
    EXPECT_LT(riga("Rossi Srl"), riga("Bianchi Spa"));
    EXPECT_LT(riga("Bianchi Spa"), riga("Crediti v/clienti"));
    EXPECT_EQ(riga("Mai movimentato"), -1);
    EXPECT_NE(riga("Saldi apertura provvisori"), -1);
    const std::vector<Money> rossi = importi(primaRiga(righe, QStringLiteral("Rossi Srl")));
    const std::vector<Money> bianchi = importi(primaRiga(righe, QStringLiteral("Bianchi Spa")));
    const std::vector<Money> collettivo = importi(primaRiga(righe, QStringLiteral("Crediti v/clienti")));
    ASSERT_EQ(collettivo.size(), 4u);
    // The balance is the last amount of a row, so back() reaches it in the party rows, and the
    // fourth amount is the same column in the collective row.
    EXPECT_EQ(collettivo[3], rossi.back() + bianchi.back());
}

TEST_F(Bilanci, TheExportHoldsTheRowsAndNoTotals) {
    const QString file = company.workDir() + QStringLiteral("/verifica");
    // The answers to the file dialog and the closing message are queued before the export asks for
    // them; the name has no extension, and the file is then found with .CSV added.
    dialogs.expectSaveFile(file);
    dialogs.expectMessage(QStringLiteral("Esportazione completata"));
    OpzioniBilancio o = opzioni();
    o.EscludoSaldo0 = true;
    {
        XlsCls xls(XlsCls::Modo::Csv);
        mpu_test::FakeHost host;
        xls.Apri(host);
        esportaVerifica(ge, xls, calcolaVerifica(ge, *db, o), o, {});
    }
    QFile f(file + QStringLiteral(".CSV"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The heading is one quoted field with a bare line feed inside, so splitting on CR LF keeps it
    // in a single element.
    const QStringList righe = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(righe.value(0).startsWith(QStringLiteral("\"ditta VELPINO SRL\nanno 2024")));
    EXPECT_TRUE(righe.contains(QStringLiteral("p/e;Codice;Descrizione;Saldo Iniziale;Dare;Avere;Saldo")));
    EXPECT_TRUE(righe.contains(QStringLiteral("p;01;Attivita")));
    // Ledger 99 has no accounts, yet its row is exported even with zero balances excluded; the
    // exclusion shows on account 70.02 instead.
    EXPECT_TRUE(righe.contains(QStringLiteral("e;99;Vuoto")));
    EXPECT_TRUE(righe.filter(QStringLiteral("Ricavi diversi")).isEmpty());
    // The sales account's row re-read adds up to the journal.
    const QStringList vendite = righe.filter(QStringLiteral("e;70.01;Vendite;")).value(0).split(u';');
    ASSERT_EQ(vendite.size(), 7);
    const Somme v = sommaGiornale(2024, QStringLiteral("m.Conto = '70.01'"));
    EXPECT_EQ(Money::parse(vendite[5]), v.avere);
    EXPECT_EQ(Money::parse(vendite[6]), v.dare - v.avere);
    EXPECT_TRUE(righe.filter(QStringLiteral("TOT")).isEmpty());
}

TEST_F(Bilanci, TheSituationCountsAdjustmentsAndClosesWithTheResult) {
    OpzioniBilancio o = opzioni();
    const Situazione st = calcolaSituazione(ge, *db, o);
    // Account 60.02 carries an ImportoSitAziendale of 50, the one adjustment in the fixture; it is
    // not a journal entry, so sommaGiornale does not see it.
    EXPECT_TRUE(st.rettifiche);
    // Costs and revenues: the journal's balance of the profit-and-loss accounts plus the adjustment of 50.
    const Somme ce = sommaGiornale(2024, QStringLiteral("m.Conto LIKE '6%' OR m.Conto LIKE '7%'"));
    EXPECT_EQ(st.costiRicavi.risultato(), ce.dare - ce.avere + M("50"));
    // Customer and supplier lines hold codes such as C1 and F1, which the negated condition counts
    // on the balance-sheet side together with 01 and 02.
    const Somme sp = sommaGiornale(2024, QStringLiteral("NOT (m.Conto LIKE '6%' OR m.Conto LIKE '7%')"));
    EXPECT_EQ(st.patrimoniale.risultato(), sp.apertura + sp.dare - sp.avere);
    // Every journal entry has equal sides, so the two results would cancel out; what remains is
    // the adjustment of 50, which has no counterpart.
    EXPECT_EQ(st.costiRicavi.risultato() + st.patrimoniale.risultato(), M("50")) << "the journal balances";

    Pdf pdf(*this, "situazione");
    stampaSituazione(ge, pdf.job.job, st, o, {});
    const QStringList righe = pdf.righe(12);
    EXPECT_FALSE(primaRiga(righe, QStringLiteral("*60.02")).isEmpty());
    EXPECT_FALSE(primaRiga(righe, QStringLiteral("*=rettifiche di bilancio")).isEmpty());
    // A negative result means credits exceed debits, hence a profit. The print puts the sign into
    // the wording: -120 would appear as 120 beside UTILE DI ESERCIZIO.
    const QString esito = st.costiRicavi.risultato() < Money() ? QStringLiteral("UTILE DI ESERCIZIO")
                                                               : QStringLiteral("PERDITA DI ESERCIZIO");
    const std::vector<Money> r = importi(primaRiga(righe, esito));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], st.costiRicavi.risultato() < Money() ? -st.costiRicavi.risultato() : st.costiRicavi.risultato());
    EXPECT_FALSE(primaRiga(righe, QStringLiteral("stampa situazione patrimoniale")).isEmpty());
    EXPECT_TRUE(primaRiga(righe, QStringLiteral("Vuoto")).isEmpty()) << "a ledger without balances prints nothing";
}

TEST_F(Bilanci, DeviationPercentages) {
    // The deviation is (a - b) / b in percent: -120 against -100 gives -20 / -100 = 20, and 100
    // against -50 gives 150 / -50 = -300. With b at zero there is nothing to divide by and both 80
    // and -80 give 100. Results keep four decimals, as in -66.6667 for 1 against 3.
    struct Caso {
        const char *a, *b, *perc;
    } casi[] = {
        {"120", "100", "20"}, {"-120", "-100", "20"}, {"80", "0", "100"}, {"0", "80", "-100"},
        {"-80", "0", "100"},  {"100", "-50", "-300"}, {"50", "50", "0"},  {"1", "3", "-66.6667"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(percentualeScostamento(M(c.a), M(c.b)), M(c.perc)) << c.a << " against " << c.b;
    // 29 February has no counterpart in 2023 and falls back to the 28th, so a period ending there
    // stays inside its month.
    EXPECT_EQ(stessoGiornoAnnoPrima(QDate(2024, 2, 29)), QDate(2023, 2, 28));
    EXPECT_EQ(stessoGiornoAnnoPrima(QDate(2024, 12, 31)), QDate(2023, 12, 31));
}

TEST_F(Bilanci, TheComparisonReadsEachPeriodOnItsOwn) {
    OpzioniBilancio o = confronto();
    const Confronto c = calcolaConfronto(ge, *db, o);
    // Ledgers 60, 70 and 99 have PatrEcon 0; 99 counts although it is empty, while 01 and 02 stay
    // out. Costs are therefore at position 0 and revenues at position 1.
    ASSERT_EQ(c.mastri.size(), 3u) << "profit-and-loss ledgers only";
    const MastroConfronto& ricavi = c.mastri[1];
    const Somme v = sommaGiornale(2024, QStringLiteral("m.Conto = '70.01'"));
    EXPECT_EQ(ricavi.ta, v.dare - v.avere);
    EXPECT_EQ(ricavi.tb, M("-400"));
    EXPECT_EQ(c.mastri[0].tb, M("100"));

    Pdf pdf(*this, "confronto");
    stampaConfronto(ge, pdf.job.job, c, o);
    const QStringList righe = pdf.righe();
    const std::vector<Money> vendite = importi(primaRiga(righe, QStringLiteral("70.01")));
    ASSERT_EQ(vendite.size(), 4u);
    // The ledger's total can stand for the row of 70.01 because the other revenue account, 70.02,
    // has no lines.
    EXPECT_EQ(vendite[0], -ricavi.ta) << "revenues of A";
    EXPECT_EQ(vendite[1], M("400")) << "revenues of B";
    // B minus A on signed balances equals revenues of A minus revenues of B: with 1000 in A and
    // 400 in B, -400 - (-1000) = 600, so growth in revenues prints as positive.
    EXPECT_EQ(vendite[2], ricavi.tb - ricavi.ta);
    EXPECT_FALSE(primaRiga(righe, QStringLiteral("periodo-2023")).isEmpty());

    // The export keeps each balance in its own column, also in a CSV file.
    const QString file = company.workDir() + QStringLiteral("/confronto");
    dialogs.expectSaveFile(file);
    dialogs.expectMessage(QStringLiteral("Esportazione completata"));
    {
        XlsCls xls(XlsCls::Modo::Csv);
        mpu_test::FakeHost host;
        xls.Apri(host);
        esportaConfronto(ge, xls, c, o);
    }
    QFile f(file + QStringLiteral(".CSV"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList csv = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(csv.contains(QStringLiteral("codice;descrizione;costi A;ricavi A;costi B;ricavi B")));
    const QStringList riga = csv.filter(QStringLiteral("70.01;Vendite;")).value(0).split(u';');
    ASSERT_EQ(riga.size(), 6);
    // A credit balance goes to the revenue column with its sign turned, and the cost column beside
    // it stays empty instead of holding a zero, so the field count remains six.
    EXPECT_EQ(riga[2], QString());
    EXPECT_EQ(Money::parse(riga[3]), -ricavi.ta);
    EXPECT_EQ(riga[4], QString());
    EXPECT_EQ(Money::parse(riga[5]), M("400"));

    // An empty period B (year 0) reads nothing, whatever its dates.
    o.AnnoPrec = 0;
    o.DaDtAP = o.AaDtAP = QDate();
    for (const MastroConfronto& m : calcolaConfronto(ge, *db, o).mastri)
        EXPECT_EQ(m.tb, Money()) << m.cod.toStdString();
}

// Tens of millions in both periods: the accounts' amounts, their differences and the ledgers' totals print whole,
// each amount ending under the end of its title.
TEST_F(Bilanci, TheComparisonPrintsTensOfMillionsWholeUnderTheirTitles) {
    const OpzioniBilancio o = confronto();
    // These entries come on top of the fixture's own, so the 2023 balances become 30000000 + 100
    // for costs and 40000000 + 400 for revenues.
    articolo(2024, QDate(2024, 6, 1), {{"V", "P", "01.01", M("45000000"), {}}, {"V", "P", "70.01", {}, M("45000000")}});
    articolo(2023, QDate(2023, 6, 1), {{"A", "P", "60.01", M("30000000"), {}}, {"A", "P", "01.01", {}, M("30000000")}});
    articolo(2023, QDate(2023, 6, 2), {{"V", "P", "01.01", M("40000000"), {}}, {"V", "P", "70.01", {}, M("40000000")}});
    const Confronto c = calcolaConfronto(ge, *db, o);
    Pdf pdf(*this, "confronto-milioni");
    stampaConfronto(ge, pdf.job.job, c, o);
    const QStringList righe = pdf.righe();
    const MastroConfronto& ricavi = c.mastri[1];
    // Makes sure the sales already in 2024 outweigh the 10 debited by the closing entry, so the
    // printed figure really exceeds 45 million.
    ASSERT_GT(-ricavi.ta, M("45000000"));
    const QString vendite = primaRiga(righe, QStringLiteral("70.01"));
    const std::vector<Money> v = importi(vendite);
    ASSERT_EQ(v.size(), 4u) << vendite.toStdString();
    EXPECT_EQ(v[0], -ricavi.ta);
    EXPECT_EQ(v[1], M("40000400"));
    EXPECT_EQ(v[2], ricavi.tb - ricavi.ta);
    const QString acquisti = primaRiga(righe, QStringLiteral("60.01"));
    ASSERT_GE(importi(acquisti).size(), 2u) << acquisti.toStdString();
    EXPECT_EQ(importi(acquisti)[1], M("30000100"));
    const QString titoli = primaRiga(righe, QStringLiteral("differenza"));
    // The comma and two decimals are required, so the account code 70.01 at the start of the row
    // is not taken for an amount.
    static const QRegularExpression importo(QStringLiteral(R"(\d[\d.]*,\d\d)"));
    // Columns are measured where the titles end: the first "ricavi" belongs to A, and searching
    // for "costi" from there skips A's cost title and finds B's. The 6 and 5 are the lengths of
    // the two words.
    const qsizetype ricaviA = titoli.indexOf(QStringLiteral("ricavi")) + 6;
    const qsizetype costiB = titoli.indexOf(QStringLiteral("costi"), ricaviA) + 5;
    EXPECT_EQ(importo.match(vendite).capturedEnd(), ricaviA) << titoli.toStdString() << "\n" << vendite.toStdString();
    // The amount is 13 characters long, so adding 13 to its start gives the column just after its
    // last digit, comparable with the end of the title.
    EXPECT_EQ(acquisti.indexOf(QStringLiteral("30.000.100,00")) + 13, costiB) << titoli.toStdString() << "\n"
                                                                              << acquisti.toStdString();
}

} // namespace
