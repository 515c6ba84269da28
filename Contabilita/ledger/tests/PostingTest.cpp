// Posting and removal of a document's journal entry with its withholding, payment and due dates.
#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"

#include "Corvasto/DbError.h"

#include <algorithm>

namespace {

using namespace ledger_test;

// Tests build a document with fattura, post it with posta and read the entry back with righe and
// the due dates from scad. The members testo and mantenute hold what the last posting reported, so
// a test must look at them before it posts again.
class Posting : public LedgerFixture {
protected:
    // A sales invoice unless another register is given, with 12 as both protocol and invoice
    // number. A test that posts a second, separate document has to change the protocol itself;
    // leaving it at 12 makes a clash, which the removal test does on purpose.
    ledger::DocumentoContabile fattura(std::vector<ledger::RigaTotali> righeDoc,
                                       const QString& riva = QStringLiteral("V")) {
        ledger::DocumentoContabile d;
        d.GrigliaTotali = std::move(righeDoc);
        d.Riva = riva;
        d.NProt = 12;
        d.NFat = 12;
        d.Dt = d.DtFat = QDate(2024, 3, 15);
        d.Conto = QStringLiteral("C001");
        d.Anno = 2024;
        d.TipoDoc = QStringLiteral("FT");
        return d;
    }
    // Posted with the totals by VAT code its rows give, as a document hands them.
    qint32 posta(ledger::DocumentoContabile& d) {
        // Worked out anew at each call, so a document whose rows were changed is posted again with
        // matching totals. Tests that need totals of their own therefore call
        // ContabilizzaDocumento directly.
        d.TotaliIva = ledger::Creamov::TotaliPerCodice(d, ge.Euro);
        // Text and flag are reset, so that they speak of this posting only.
        testo.clear();
        mantenute = false;
        duedates::Scadenzario scadenze(ge);
        return ledger::Creamov(ge).ContabilizzaDocumento(*db, scadenze, d, testo, mantenute);
    }
    // Counts the due dates tied to one entry; year and entry number together identify it.
    int scadenze(int anno, qint32 articolo) {
        return valore(*scad, QStringLiteral("SELECT COUNT(*) FROM Scadenze WHERE Anno = ? AND Articolo = ?"),
                      {anno, articolo})
            .toInt();
    }
    QString testo;
    bool mantenute = false;
};

// The VAT code is 22 whatever percentage is passed; rows with another code are written out in
// full.
ledger::RigaTotali riga(const char* conto, const char* importo, const char* perc = "22") {
    return {QString::fromLatin1(conto), QStringLiteral("22"), M(importo), M(perc)};
}

// Fixes the shape of a plain entry: one line per row at 100, 200 and so on, VAT at 9998, the
// customer at 9999. VAT is 22 + 11 = 33, and the customer owes 150 + 33 = 183.
TEST_F(Posting, SalesInvoiceWritesTaxableVatAndCustomerLines) {
    auto d = fattura({riga("A", "100.00"), riga("B", "50.00")});
    const qint32 n = posta(d);
    ASSERT_EQ(n, 1);
    const auto r = righe(2024, n);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].posi, 100);
    EXPECT_EQ(r[0].tipoRiga, 3);
    EXPECT_EQ(r[0].conto, QStringLiteral("A"));
    EXPECT_EQ(r[0].avere, M("100"));
    EXPECT_EQ(r[0].dare, M("0"));
    EXPECT_EQ(r[0].iva, M("22"));
    EXPECT_EQ(r[0].causale, QStringLiteral("1V"));
    EXPECT_EQ(r[0].cfpControp, QStringLiteral("C"));
    EXPECT_EQ(r[0].contoControp, QStringLiteral("C001"));
    EXPECT_EQ(r[1].posi, 200);
    EXPECT_EQ(r[1].avere, M("50"));
    EXPECT_EQ(r[1].iva, M("11"));
    EXPECT_EQ(r[2].posi, 9998);
    EXPECT_EQ(r[2].conto, QStringLiteral("IVAV"));
    EXPECT_EQ(r[2].avere, M("33"));
    EXPECT_EQ(r[3].posi, 9999);
    EXPECT_EQ(r[3].cfp, QStringLiteral("C"));
    EXPECT_EQ(r[3].dare, M("183"));
    // The customer's line names the account of the largest row, here A with 100 against 50.
    EXPECT_EQ(r[3].contoControp, QStringLiteral("A"));
    EXPECT_EQ(r[3].descrizione, QStringLiteral("FATT. 12 Del 15/03/2024"));
    EXPECT_EQ(d.Descrizione, QStringLiteral("FATT. 12 Del 15/03/2024"));
    expectBalanced(2024, n);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT CREATOINAUTOMATICO FROM Articoli WHERE NumDoc = 1")).toInt(), 11);
    EXPECT_TRUE(testo.contains(QStringLiteral("\nEffettuata contabilizzazione fattura: art.1 prot.12")));
    // The next document takes the next number.
    auto d2 = fattura({riga("A", "10.00")});
    d2.NProt = 13;
    EXPECT_EQ(posta(d2), 2);
}

// The sides are the reverse of a sale. 22 % of 10.05 is 2.211, rounded to 2.21, and the supplier
// is credited with 10.05 + 2.21 = 12.26.
TEST_F(Posting, PurchaseInvoicePutsTaxableInDebitAndSupplierInCredit) {
    auto d = fattura({riga("COSTI", "10.05")}, QStringLiteral("A"));
    const qint32 n = posta(d);
    const auto r = righe(2024, n);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].dare, M("10.05"));
    EXPECT_EQ(r[0].iva, M("2.21"));
    EXPECT_EQ(r[1].dare, M("2.21"));
    EXPECT_EQ(r[2].cfp, QStringLiteral("F"));
    EXPECT_EQ(r[2].avere, M("12.26"));
    expectBalanced(2024, n);
}

// Without the setting the negative amounts stay on the sides of an ordinary invoice; with it they
// turn positive and change sides. The entry must balance both ways.
TEST_F(Posting, CreditNoteBalancesOnEitherSettingOfTheInversion) {
    for (const QString& inverto : {QString(), QStringLiteral("1")}) {
        config(QStringLiteral("InvertoDAinNoteCredito"), inverto);
        auto d = fattura({riga("A", "-100.00"), riga("B", "-50.00")});
        // Each round is a document of its own, so each needs its own protocol number.
        d.NProt = inverto.isEmpty() ? 20 : 21;
        const qint32 n = posta(d);
        const auto r = righe(2024, n);
        ASSERT_EQ(r.size(), 4u);
        if (inverto.isEmpty()) {
            EXPECT_EQ(r[0].avere, M("-100"));
            EXPECT_EQ(r[3].dare, M("-183"));
        } else {
            EXPECT_EQ(r[0].dare, M("100"));
            EXPECT_EQ(r[2].dare, M("33"));
            EXPECT_EQ(r[3].avere, M("183"));
        }
        EXPECT_EQ(r[3].contoControp, QString()); // no positive row
        expectBalanced(2024, n);
    }
}

// The withholding pair sits at 10100 and 10200, the payment pair at 12100 and 12200, both after
// the party line at 9999. The customer pays 183 - 20 = 163, because the withheld part has already
// been taken off the debt by the first pair.
TEST_F(Posting, WithholdingAndImmediatePaymentComeInBalancedPairs) {
    auto d = fattura({riga("A", "100.00"), riga("B", "50.00")});
    d.RaImporto = M("20");
    d.RaCod = QStringLiteral("RA");
    d.Pagamento = QStringLiteral("CASSA");
    const qint32 n = posta(d);
    const auto r = righe(2024, n);
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[4].posi, 10100);
    EXPECT_EQ(r[4].cfp, QStringLiteral("C"));
    EXPECT_EQ(r[4].avere, M("20"));
    EXPECT_EQ(r[4].causale, QStringLiteral("K"));
    EXPECT_EQ(r[4].contoControp, QStringLiteral("W"));
    EXPECT_EQ(r[5].posi, 10200);
    EXPECT_EQ(r[5].conto, QStringLiteral("W"));
    EXPECT_EQ(r[5].dare, M("20"));
    EXPECT_EQ(r[6].posi, 12100);
    EXPECT_EQ(r[6].avere, M("163"));
    EXPECT_EQ(r[6].causale, QStringLiteral("R"));
    EXPECT_EQ(r[7].posi, 12200);
    EXPECT_EQ(r[7].conto, QStringLiteral("Q"));
    EXPECT_EQ(r[7].dare, M("163"));
    expectBalanced(2024, n);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT Programma FROM Articoli WHERE NumDoc = ?"), {n}).toString(),
              QStringLiteral("RA"));
    EXPECT_TRUE(testo.contains(QStringLiteral("\nEffettuato giro ritenuta\nRegistrazione pagamento effettuata\n"
                                              "Effettuata contabilizzazione fattura")));
}

// Both withholdings found: each moves in its own pair, and the immediate payment clears what is left of the total.
TEST_F(Posting, ImmediatePaymentWithASecondWithholdingPaysTheNetOfBoth) {
    // Adds a second withholding code with its own causale and account, so its lines can be told
    // from those of RA.
    db->Execute(QStringLiteral("INSERT INTO Ritenute (Cod, Descrizione, Causale, Conto) VALUES ('RB', 'Contributo', "
                               "'K2', 'W2')"));
    auto d = fattura({riga("A", "100.00"), riga("B", "50.00")});
    d.RaImporto = M("20");
    d.RaCod = QStringLiteral("RA");
    d.RaImporto2 = M("5");
    d.RaCod2 = QStringLiteral("RB");
    d.Pagamento = QStringLiteral("CASSA");
    const qint32 n = posta(d);
    const auto r = righe(2024, n);
    ASSERT_EQ(r.size(), 10u);
    // The four lines expected after the first withholding pair. The payment is 183 - 20 - 5 = 158.
    struct Attesa {
        qint32 posi;
        const char* conto;
        const char* causale;
        const char* dare;
        const char* avere;
    } const attese[] = {
        {11100, "C001", "K2", "0", "5"},
        {11200, "W2", "K2", "5", "0"},
        {12100, "C001", "R", "0", "158"},
        {12200, "Q", "R", "158", "0"},
    };
    for (size_t i = 0; i < std::size(attese); ++i) {
        // Skips the first six lines: two taxable, VAT, customer and the pair for RA.
        const Riga& l = r[6 + i];
        SCOPED_TRACE(attese[i].posi);
        EXPECT_EQ(l.posi, attese[i].posi);
        EXPECT_EQ(l.conto, QString::fromLatin1(attese[i].conto));
        EXPECT_EQ(l.causale, QString::fromLatin1(attese[i].causale));
        EXPECT_EQ(l.dare, M(attese[i].dare));
        EXPECT_EQ(l.avere, M(attese[i].avere));
    }
    expectBalanced(2024, n);
    EXPECT_TRUE(testo.contains(QStringLiteral("\nEffettuato giro ritenuta\nEffettuato giro ritenuta 2\n"
                                              "Registrazione pagamento effettuata\n")));
}

TEST_F(Posting, SupplierWithholdingWithAMissingSecondCodeMirrorsTheSides) {
    auto d = fattura({riga("COSTI", "100.00")}, QStringLiteral("A"));
    d.RaImporto = M("20");
    d.RaCod = QStringLiteral("RA");
    d.RaImporto2 = M("5");
    // This code is not in the table. Its pair is not written, and the user is told, but the 5
    // still comes off the payment: 122 - 20 - 5 = 97. Positions therefore jump from 10200 to
    // 12100.
    d.RaCod2 = QStringLiteral("NONCE");
    d.Pagamento = QStringLiteral("CASSA");
    const qint32 n = posta(d);
    const auto r = righe(2024, n);
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[3].posi, 10100);
    // For a supplier the party is debited and the withholding account credited, the mirror of the
    // customer case above.
    EXPECT_EQ(r[3].dare, M("20"));
    EXPECT_EQ(r[4].avere, M("20"));
    EXPECT_EQ(r[5].posi, 12100);
    EXPECT_EQ(r[5].dare, M("97")); // 122 less both withholdings
    EXPECT_EQ(r[6].avere, M("97"));
    EXPECT_TRUE(testo.contains(QStringLiteral("Impossibile creare registrazione giro ritenuta 2 ")));
    expectBalanced(2024, n);
}

// The discount is a percentage taken off before VAT: 100 less 10 % is 90, VAT on 90 is 19.80, and
// the customer owes 109.80.
TEST_F(Posting, CashDiscountTakesTheVatDownWithTheTaxable) {
    auto d = fattura({riga("A", "100.00")});
    d.ScontoCassa = M("10");
    qint32 n = posta(d);
    auto r = righe(2024, n);
    EXPECT_EQ(r[0].imponibile, M("90"));
    EXPECT_EQ(r[0].iva, M("19.8"));
    EXPECT_EQ(r[2].dare, M("109.8"));
    // A full discount leaves no VAT to charge.
    auto tutto = fattura({riga("A", "100.00")});
    // A protocol of its own keeps this apart from the invoice already posted above.
    tutto.NProt = 30;
    tutto.ScontoCassa = M("100");
    n = posta(tutto);
    r = righe(2024, n);
    // The VAT and party lines are still there, with zero amounts, and the entry balances.
    EXPECT_EQ(r[1].avere, M("0"));
    EXPECT_EQ(r[2].dare, M("0"));
    expectBalanced(2024, n);
}

// In a lire year amounts lose their decimals, while the due date carries both currencies. 999 less
// 29 is 970, VAT is 97, and the total is 1067.
TEST_F(Posting, LireCompanyPostsWholeLireAndSchedulesInEuro) {
    // Read by posta for the VAT totals as well as by the posting, so it has to be set before
    // either.
    ge.Euro = false;
    auto d = fattura({{QStringLiteral("A"), QStringLiteral("10"), M("999"), M("10")}});
    d.ScontoCassa = M("3"); // a discount of 29.97 lire counts as 29
    d.Pagamento = QStringLiteral("RD");
    qint32 n = posta(d);
    auto r = righe(2024, n);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].avere, M("970"));
    EXPECT_EQ(r[0].iva, M("97")); // 97.0 + 0.999, whole lire
    EXPECT_EQ(r[2].dare, M("1067"));
    expectBalanced(2024, n);
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT Importo FROM Scadenze WHERE Articolo = ?"), {n}).value<Money>(),
              M("1067"));
    // The same 1067 lire in euro, at 1936.27 lire to the euro: 0.551, stored as 0.55.
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT ImportoE FROM Scadenze WHERE Articolo = ?"), {n}).value<Money>(),
              M("0.55"));
    // Euro amounts of a document converted first.
    auto e = fattura({{QStringLiteral("A"), QStringLiteral("10"), M("1"), M("10")}});
    e.NProt = 13;
    // The amounts are in euro and are turned into lire first: 1 euro becomes 1936. VAT is 193.6 +
    // 0.999, cut to 194, and the total is 2130.
    e.InLire = true;
    n = posta(e);
    r = righe(2024, n);
    EXPECT_EQ(r[0].avere, M("1936"));
    EXPECT_EQ(r[0].iva, M("194"));
    EXPECT_EQ(r[2].dare, M("2130"));
    expectBalanced(2024, n);
}

TEST_F(Posting, VatInclusivePricesMakeThePartyLineTheGrossTotal) {
    // 0.03 at 22 %: taxable 0.02, VAT 0.01; recomputing the VAT on 0.02 would give 0 and charge 0.02.
    auto d = fattura({riga("A", "10.00"), riga("B", "0.03")});
    // The row amounts now include VAT. 10.00 splits into 8.20 and 1.80, so each row's two parts
    // add up to the price it started from.
    d.PrezziIvati = true;
    const qint32 n = posta(d);
    const auto r = righe(2024, n);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].avere, M("8.2"));
    EXPECT_EQ(r[0].iva, M("1.8"));
    EXPECT_EQ(r[1].avere, M("0.02"));
    EXPECT_EQ(r[1].iva, M("0.01"));
    // The sum of the VAT taken out of the rows, 1.80 + 0.01, which makes the customer's line
    // exactly the 10.03 of the prices.
    EXPECT_EQ(r[2].avere, M("1.81"));
    EXPECT_EQ(r[3].dare, M("10.03"));
    expectBalanced(2024, n);
}

// Each VAT code's taxable amount and VAT are the document's: the posting splits them over the code's accounts,
// each account but the largest taking the share of its own amount and the largest what is left, and never computes
// a code's figures again (the last case hands a VAT a cent above what its rows would give).
TEST_F(Posting, EachCodesFiguresAreSplitOverItsAccountsWithTheLargestTakingTheRest) {
    const auto rt = [](const char* conto, const char* cod, const char* importo, const char* perc) {
        return ledger::RigaTotali{QString::fromLatin1(conto), QString::fromLatin1(cod), M(importo), M(perc)};
    };
    const auto tot = [](const char* cod, const char* imponibile, const char* iva) {
        return ledger::TotaleCodiceIva{QString::fromLatin1(cod), M(imponibile), M(iva)};
    };
    struct Linea {
        const char* conto;
        const char* imponibile;
        const char* iva;
    };
    // One document with the figures it hands over and the entry expected from them. Leftover cents
    // have to land on the largest account, so the cases are picked for shares that do not divide
    // evenly.
    struct Caso {
        const char* nome;
        // False for a lire year, where shares are whole lire. With 999 and 501 under a VAT of 146,
        // the smaller account takes 48.76, rounded to 49, and the larger the remaining 97.
        bool euro;
        // The largest row need not come first or last. With 33.33, 33.34 and 33.33 under a VAT of
        // 22, the outer two take 7.33 each and the middle one the remaining 7.34.
        std::vector<ledger::RigaTotali> righe;
        // Handed over as they are, never worked out from the rows. In the last case the rows would
        // give 33.00 of VAT and the document says 33.01; the posting must follow the document.
        std::vector<ledger::TotaleCodiceIva> totali;
        const char* scontoCassa;
        // With VAT in the prices the weights are gross amounts. Of 10.06 in all, a row of 0.03
        // takes 0.0246 of the taxable 8.25, so 0.02, and 0.0054 of the VAT 1.81, so 0.01; the row
        // of 10 keeps 8.21 and 1.79.
        bool prezziIvati;
        const char* ritenuta; // with the immediate payment of what it leaves
        // One line per account, in the order of the document's rows. In the first case B takes
        // 5.02 / 15.04 of 3.31, that is 1.10, and A, the largest, keeps 3.31 - 1.10 = 2.21.
        std::vector<Linea> imponibili;
        const char* iva;
        const char* parte;
        // Null where no payment line may appear at all, which is not the same as a payment of
        // zero.
        const char* pagamento;
    } const casi[] = {
        {"two accounts under one code",
         true,
         {rt("A", "22", "10.02", "22"), rt("B", "22", "5.02", "22")},
         {tot("22", "15.04", "3.31")},
         "0",
         false,
         "0",
         {{"A", "10.02", "2.21"}, {"B", "5.02", "1.1"}},
         "3.31",
         "18.35",
         nullptr},
        {"three accounts under one code beside another code",
         true,
         {rt("A", "22", "33.33", "22"), rt("B", "22", "33.34", "22"), rt("D", "10", "10", "10"),
          rt("C", "22", "33.33", "22")},
         {tot("10", "10", "1"), tot("22", "100", "22")},
         "0",
         false,
         "0",
         {{"A", "33.33", "7.33"}, {"B", "33.34", "7.34"}, {"D", "10", "1"}, {"C", "33.33", "7.33"}},
         "23",
         "133",
         nullptr},
        {"lire year with a cash discount",
         false,
         {rt("A", "10", "999", "10"), rt("B", "10", "501", "10")},
         {tot("10", "1455", "146")},
         "3",
         false,
         "0",
         {{"A", "969", "97"}, {"B", "486", "49"}},
         "146",
         "1601",
         nullptr},
        {"prices with VAT",
         true,
         {rt("A", "22", "10", "22"), rt("B", "22", "0.03", "22"), rt("C", "22", "0.03", "22")},
         {tot("22", "8.25", "1.81")},
         "0",
         true,
         "0",
         {{"A", "8.21", "1.79"}, {"B", "0.02", "0.01"}, {"C", "0.02", "0.01"}},
         "1.81",
         "10.06",
         nullptr},
        {"cash discount",
         true,
         {rt("A", "22", "100.01", "22"), rt("B", "22", "33.33", "22")},
         {tot("22", "120", "26.4")},
         "10",
         false,
         "0",
         {{"A", "90.01", "19.8"}, {"B", "29.99", "6.6"}},
         "26.4",
         "146.4",
         nullptr},
        {"withholding, on the document's own VAT",
         true,
         {rt("A", "22", "100", "22"), rt("B", "22", "50", "22")},
         {tot("22", "150", "33.01")},
         "0",
         false,
         "20",
         {{"A", "100", "22.01"}, {"B", "50", "11"}},
         "33.01",
         "183.01",
         "163.01"},
    };
    // Raised before each use, so every case is a new document under its own protocol number.
    qint32 protocollo = 40;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ge.Euro = c.euro;
        auto d = fattura(c.righe);
        d.NProt = d.NFat = ++protocollo;
        // The reason posta is not used here: it would replace these totals with ones computed from
        // the rows.
        d.TotaliIva = c.totali;
        d.ScontoCassa = M(c.scontoCassa);
        d.PrezziIvati = c.prezziIvati;
        d.RaImporto = M(c.ritenuta);
        // Only the case with a withholding gets the code and the immediate payment, so the other
        // entries end at the party line.
        if (!d.RaImporto.isZero()) {
            d.RaCod = QStringLiteral("RA");
            d.Pagamento = QStringLiteral("CASSA");
        }
        testo.clear();
        duedates::Scadenzario scadenze(ge);
        const qint32 n = ledger::Creamov(ge).ContabilizzaDocumento(*db, scadenze, d, testo, mantenute);
        ASSERT_NE(n, 0);
        const auto r = righe(2024, n);
        // A lower bound, because the withholding and payment pairs add lines after these. It also
        // guards the indexing below.
        ASSERT_GE(r.size(), c.imponibili.size() + 2);
        for (size_t i = 0; i < c.imponibili.size(); ++i) {
            SCOPED_TRACE(c.imponibili[i].conto);
            EXPECT_EQ(r[i].conto, QString::fromLatin1(c.imponibili[i].conto));
            EXPECT_EQ(r[i].imponibile, M(c.imponibili[i].imponibile));
            EXPECT_EQ(r[i].avere, M(c.imponibili[i].imponibile));
            EXPECT_EQ(r[i].iva, M(c.imponibili[i].iva));
        }
        // The VAT line comes straight after the taxable ones, and the party line after that.
        EXPECT_EQ(r[c.imponibili.size()].avere, M(c.iva));
        EXPECT_EQ(r[c.imponibili.size() + 1].dare, M(c.parte));
        // Sought by position number, since its place in the list depends on how many rows and
        // withholdings come before it.
        const auto pagamento = std::find_if(r.begin(), r.end(), [](const Riga& l) { return l.posi == 12100; });
        if (c.pagamento) {
            ASSERT_NE(pagamento, r.end());
            EXPECT_EQ(pagamento->avere, M(c.pagamento));
        } else {
            EXPECT_EQ(pagamento, r.end());
        }
        expectBalanced(2024, n);
    }
}

// A code the document gives no figures for is refused before anything is written.
TEST_F(Posting, ACodeWithoutTheDocumentsFiguresIsRefused) {
    auto d = fattura({riga("A", "100.00"), {QStringLiteral("B"), QStringLiteral("10"), M("50"), M("10")}});
    // Figures for code 22 only, while the second row uses code 10. posta would have filled in the
    // missing code, so the posting is called directly.
    d.TotaliIva = {{QStringLiteral("22"), M("100"), M("22")}};
    dialogs.expectMessage(QStringLiteral("mancano i totali del codice iva 10: il documento non viene contabilizzato"));
    duedates::Scadenzario scadenze(ge);
    // Zero is the answer for "not posted"; real entry numbers start at 1.
    EXPECT_EQ(ledger::Creamov(ge).ContabilizzaDocumento(*db, scadenze, d, testo, mantenute), 0);
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 0);
    EXPECT_EQ(conta(*db, QStringLiteral("Movimenti")), 0);
}

// Three rows are left out: one without an account, one without a VAT code, one with a zero amount.
// Line numbers count the rows written, so C follows A at 200 and not at 500.
TEST_F(Posting, SkippedRowsLeaveNoGapAndReceiptsPostToThePlainAccount) {
    auto d = fattura({riga("A", "10.00"),
                      {QString(), QStringLiteral("22"), M("5"), M("22")},
                      {QStringLiteral("B"), QString(), M("5"), M("22")},
                      riga("B", "0"),
                      riga("C", "20.00")},
                     QStringLiteral("R"));
    d.Conto = QStringLiteral("CASSA");
    // This payment code gave the invoices above an extra pair of lines; here the party is a plain
    // account (CFP P) and no such pair is written.
    d.Pagamento = QStringLiteral("CASSA");
    const qint32 n = posta(d);
    const auto r = righe(2024, n);
    ASSERT_EQ(r.size(), 4u); // no zero payment lines for a plain account
    EXPECT_EQ(r[0].posi, 100);
    EXPECT_EQ(r[1].posi, 200);
    EXPECT_EQ(r[1].conto, QStringLiteral("C"));
    EXPECT_EQ(r[3].cfp, QStringLiteral("P"));
    EXPECT_EQ(r[3].conto, QStringLiteral("CASSA"));
    EXPECT_EQ(r[3].contoControp, QStringLiteral("C")); // the largest row
    expectBalanced(2024, n);
}

TEST_F(Posting, EqualRowsGiveThePartyLineTheFirstRowsAccount) {
    // The rows are equal in amount and out of alphabetical order, so B can only win by coming
    // first: a later row has to be larger to take its place.
    auto d = fattura({riga("B", "50.00"), riga("A", "50.00")});
    const qint32 n = posta(d);
    EXPECT_EQ(righe(2024, n).back().contoControp, QStringLiteral("B"));
}

// Two entries share register, protocol and year here, so the removal has to pick one and leave the
// other as it is. The second half shows what happens when a header has lost its lines.
TEST_F(Posting, RemovalFindsTheEntryByItsLastSavedNumberAndLeavesOthersWhole) {
    auto d = fattura({riga("A", "100.00")});
    const qint32 primo = posta(d);
    // A second entry forced under the same register, protocol and year.
    auto forzato = fattura({riga("B", "10.00")});
    const qint32 secondo = posta(forzato);
    // Renumbered on screen: still found under the number last saved.
    d.DocumentoNuovo = false;
    // The old entry is looked for under this number, not under NProt, which already holds the new
    // one.
    d.NumDocMemorizzato = 12;
    d.NProt = d.NFat = 14;
    // A document that is not new has its old entry removed first, and the new one then takes the
    // same number again.
    EXPECT_EQ(posta(d), primo);
    // The forced entry also stood under protocol 12, and its three lines are still there.
    EXPECT_EQ(righe(2024, secondo).size(), 3u);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT NProt FROM Articoli WHERE NumDoc = ?"), {primo}).toInt(), 14);
    EXPECT_TRUE(testo.contains(QStringLiteral("\nelim.contabilizzazione fattura art.1")));

    // A header whose lines are gone (another year's, or changed by hand): nothing is removed.
    db->Execute(QStringLiteral("DELETE FROM Movimenti WHERE NumDoc = ?"), {secondo});
    QString t;
    bool m = false;
    // Once the first entry moved to protocol 14, only the forced one is left under 12, and its
    // lines have just been deleted. The removal warns, returns 0 and leaves both headers in place.
    dialogs.expectMessage(QStringLiteral("LA REGISTRAZIONE CONTABILE NON VERRA' AGGIORNATA"));
    duedates::Scadenzario scadenze(ge);
    EXPECT_EQ(
        ledger::Creamov(ge).EliminaContabilizzazione(*db, scadenze, QStringLiteral("V"), t, 2024, QString(), m, 12), 0);
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 2);
}

// In steps of 100 the row lines would reach 15000, past the VAT line at 9998 and the party line at
// 9999. The step has to shrink with the number of rows, or the order of the entry would break.
TEST_F(Posting, ManyRowsStayBelowTheVatAndPartyPositions) {
    std::vector<ledger::RigaTotali> tante;
    for (int i = 0; i < 150; ++i)
        tante.push_back({QStringLiteral("R%1").arg(i), QStringLiteral("22"), M("1"), M("22")});
    auto d = fattura(tante);
    const qint32 n = posta(d);
    const auto r = righe(2024, n);
    // 150 rows plus VAT and party: none is dropped or merged to make room.
    ASSERT_EQ(r.size(), 152u);
    EXPECT_LT(r[149].posi, 9998);
    EXPECT_EQ(r[150].posi, 9998);
    EXPECT_EQ(r[149].conto, QStringLiteral("R149"));
    expectBalanced(2024, n);
}

// The document save hands its own Interlocutore to the posting and its due dates: an automatic run hears their
// notices, and no dialog is shown.
TEST_F(Posting, AnAutomaticCallerHearsTheRefusalsAndTheDueDateNotices) {
    Ascoltatore a;
    auto senzaAnno = fattura({riga("A", "100.00")});
    senzaAnno.Anno = 0;
    // The same listener goes to the due dates and to the posting, so one list collects the notices
    // of both in the order they come.
    duedates::Scadenzario scadenze(ge, a.chi());
    EXPECT_EQ(ledger::Creamov(ge, a.chi()).ContabilizzaDocumento(*db, scadenze, senzaAnno, testo, mantenute), 0);
    // A payment code with eleven instalments, one more than the ten allowed.
    db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc) "
                               "VALUES ('UNDICI', '03', 1, 0, 11, 1)"));
    auto d = fattura({riga("A", "100.00")});
    d.Pagamento = QStringLiteral("UNDICI");
    d.TotaliIva = ledger::Creamov::TotaliPerCodice(d, ge.Euro);
    // Too many instalments cost the document its due dates only; the entry itself is posted and
    // gets a number.
    EXPECT_GT(ledger::Creamov(ge, a.chi()).ContabilizzaDocumento(*db, scadenze, d, testo, mantenute), 0);
    EXPECT_EQ(a.sentito, (QStringList{QStringLiteral("manca modifica 'anno'"),
                                      QStringLiteral("il codice pagamento UNDICI prevede 11 rate: al massimo ne sono "
                                                     "previste 10, scadenze non calcolate")}));
    // Nothing went through the dialogs, as the listener took both notices.
    EXPECT_TRUE(dialogs.messages().empty());
}

// Three separate reasons to refuse: no year, a register the posting does not know, and an old
// document whose entry cannot be found. Each returns 0, and the counts at the end cover all three.
TEST_F(Posting, RefusalsTouchNothing) {
    auto d = fattura({riga("A", "100.00")});
    d.Anno = 0;
    dialogs.expectMessage(QStringLiteral("manca modifica 'anno'"));
    EXPECT_EQ(posta(d), 0);
    auto x = fattura({riga("A", "100.00")}, QStringLiteral("X"));
    dialogs.expectMessage(QStringLiteral("tipo registro iva 08 non previsto su CreaArticoloFattura"));
    EXPECT_EQ(posta(x), 0);
    auto vecchia = fattura({riga("A", "100.00")});
    vecchia.DocumentoNuovo = false;
    // The document says it was saved before under 99, but no entry has that number. Posting it as
    // new could leave a second entry somewhere, so it is refused.
    vecchia.NumDocMemorizzato = 99;
    dialogs.expectMessage(QStringLiteral("potrebbero essere state effettuate variazioni o annullamenti errati o "
                                         "forzato un numero documento errato"));
    EXPECT_EQ(posta(vecchia), 0);
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 0);
    EXPECT_EQ(conta(*db, QStringLiteral("Movimenti")), 0);
}

// Payment R2 on 1000 plus 220 of VAT gives three due dates: the whole VAT first, on 15 April, then
// the taxable amount in two halves at the ends of April and May.
TEST_F(Posting, InvoiceDueDatesScheduleTheVatApartAndFollowARepost) {
    auto d = fattura({riga("A", "1000.00")});
    d.Pagamento = QStringLiteral("R2");
    const qint32 n = posta(d);
    auto rs = scad->OpenRecordSet(QStringLiteral("SELECT * FROM Scadenze WHERE Anno = 2024 AND Articolo = ? ORDER BY "
                                                 "Numero"),
                                  QVariantList{n}, true);
    // Listed in the order of Numero, the same as the query, so records and expectations can be
    // walked side by side.
    struct Atteso {
        QDate dt;
        const char* importo;
        int prima, ultima;
        const char* pagamento;
    } attese[] = {{QDate(2024, 4, 15), "220", 1, 99, "IVA30"},
                  {QDate(2024, 4, 30), "500", 1, 3, "R2"},
                  {QDate(2024, 5, 31), "500", 2, 3, "R2"}};
    for (const Atteso& a : attese) {
        ASSERT_FALSE(rs->Eof());
        EXPECT_EQ(rs->value(QStringLiteral("Dt")).toDate(), a.dt);
        EXPECT_EQ(rs->value(QStringLiteral("ImportoE")).value<Money>(), M(a.importo));
        // Each due date holds the amount twice, in euro in ImportoE and in lire in Importo, and
        // the two must agree.
        EXPECT_EQ(rs->value(QStringLiteral("Importo")).value<Money>(), ledger::Creamov::EuroInLire(M(a.importo), true));
        EXPECT_EQ(rs->value(QStringLiteral("PrimaScad")).toInt(), a.prima);
        EXPECT_EQ(rs->value(QStringLiteral("Ultimascad")).toInt(), a.ultima);
        EXPECT_EQ(rs->value(QStringLiteral("Pagamento")).toString(), QString::fromLatin1(a.pagamento));
        EXPECT_EQ(rs->value(QStringLiteral("Stato")).toString(), QStringLiteral("00"));
        EXPECT_EQ(rs->value(QStringLiteral("CFP")).toString(), QStringLiteral("C"));
        EXPECT_EQ(rs->value(QStringLiteral("TipoDoc")).toString(), QStringLiteral("FT"));
        rs->MoveNext();
    }
    // The records have run out as well, so there is no fourth due date.
    EXPECT_TRUE(rs->Eof());
    rs->mClose();
    EXPECT_TRUE(testo.contains(QStringLiteral("- Create Scadenze: 15/04/2024 30/04/2024 31/05/2024 ")));

    // Saved again with another amount: same entry number, due dates made anew.
    d.DocumentoNuovo = false;
    d.NumDocMemorizzato = 12;
    d.GrigliaTotali = {riga("A", "2000.00")};
    EXPECT_EQ(posta(d), n);
    EXPECT_FALSE(mantenute);
    EXPECT_EQ(scadenze(2024, n), 3);
    // 2000 plus 440 of VAT. The sum covers the whole table, so a due date left over from the first
    // save would show up here.
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT SUM(ImportoE) FROM Scadenze")).toDouble(), 2440.0);
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 1);
    expectBalanced(2024, n);

    // Once one is paid, a new save keeps them all.
    scad->Execute(QStringLiteral("UPDATE Scadenze SET Stato = '10' WHERE PrimaScad = 2"));
    d.GrigliaTotali = {riga("A", "3000.00")};
    // The entry is still posted again with the new amount; only the due dates stay as they were,
    // which is why their sum below is still 2440 and not 3660.
    EXPECT_EQ(posta(d), n);
    EXPECT_TRUE(mantenute);
    EXPECT_TRUE(testo.contains(QStringLiteral("impossibile eliminare/rettificare scadenze!")));
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT SUM(ImportoE) FROM Scadenze")).toDouble(), 2440.0);
}

// The user reads what a new save did in the order it was done: the old entry and its due dates go before the new
// entry is written, its due dates after it.
TEST_F(Posting, ARepostTellsItsStepsInTheOrderTheyAreDone) {
    auto d = fattura({riga("A", "100.00")});
    d.Pagamento = QStringLiteral("RD");
    const qint32 n = posta(d);
    // Compared as a whole and not by a fragment: a first posting must say nothing of a removal. RD
    // makes a single due date, at the end of the following month.
    EXPECT_EQ(testo, QStringLiteral("\nEffettuata contabilizzazione fattura: art.1 prot.12\n- Create Scadenze: "
                                    "30/04/2024 "));
    d.DocumentoNuovo = false;
    d.NumDocMemorizzato = 12;
    d.GrigliaTotali = {riga("A", "200.00")};
    EXPECT_EQ(posta(d), n);
    // The same two lines as at the first save, now after the two that tell of the removal.
    EXPECT_EQ(testo, QStringLiteral("\nelim.contabilizzazione fattura art.1\n- elim. scadenze 30/04/2024 "
                                    "\nEffettuata contabilizzazione fattura: art.1 prot.12\n- Create Scadenze: "
                                    "30/04/2024 "));
}

// None found counts as kept, as for due dates the user removed by hand: none are made when it is posted again.
TEST_F(Posting, ADocumentWithoutDueDatesGetsNoneWhenPostedAgain) {
    auto d = fattura({riga("A", "100.00")});
    d.Pagamento = QStringLiteral("CASSA"); // makes no due dates
    const qint32 n = posta(d);
    EXPECT_EQ(scadenze(2024, n), 0);
    d.DocumentoNuovo = false;
    d.NumDocMemorizzato = 12;
    // On a new document this payment would make one due date. The old entry had none, so changing
    // the payment does not bring one in.
    d.Pagamento = QStringLiteral("RD");
    EXPECT_EQ(posta(d), n);
    // Finding no due dates sets the flag just as finding a paid one does.
    EXPECT_TRUE(mantenute);
    EXPECT_EQ(scadenze(2024, n), 0);

    // Without a document type the due dates are left alone.
    auto e = fattura({riga("A", "100.00")});
    e.NProt = e.NFat = 13;
    e.Pagamento = QStringLiteral("RD");
    const qint32 m = posta(e);
    EXPECT_EQ(scadenze(2024, m), 1);
    e.DocumentoNuovo = false;
    e.NumDocMemorizzato = 13;
    // Due dates are found through the document type as well; without it they are neither removed
    // nor made again.
    e.TipoDoc.clear();
    e.GrigliaTotali = {riga("A", "200.00")};
    EXPECT_EQ(posta(e), m);
    // Still 100 plus VAT, although the entry was posted again with 200.
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT ImportoE FROM Scadenze WHERE Articolo = ?"), {m}).value<Money>(),
              M("122"));
}

// With this setting the payment becomes an entry of its own, number 2, tied to invoice entry 1. It
// must follow the invoice when that is changed and go when that is deleted.
TEST_F(Posting, SeparatePaymentEntryLivesInTheInvoiceYearAndGoesWithIt) {
    config(QStringLiteral("RegAutoPagamentoSeparata"), QStringLiteral("1"));
    // Both entries are read back under 2024 below, so the year comes from the document and not
    // from the working year.
    ge.Anno = 2025; // working year other than the document's
    auto d = fattura({riga("A", "100.00")});
    d.Pagamento = QStringLiteral("CASSA");
    const qint32 n = posta(d);
    ASSERT_EQ(n, 1);
    // Taxable, VAT and customer only: the payment lines are not in this entry.
    EXPECT_EQ(righe(2024, n).size(), 3u);
    const auto p = righe(2024, 2);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].cfp, QStringLiteral("C"));
    EXPECT_EQ(p[0].avere, M("122"));
    EXPECT_EQ(p[1].conto, QStringLiteral("Q"));
    EXPECT_EQ(p[1].dare, M("122"));
    EXPECT_EQ(
        valore(*db, QStringLiteral("SELECT CREATOINAUTOMATICO FROM Articoli WHERE Anno = 2024 AND NumDoc = 2")).toInt(),
        24);
    EXPECT_TRUE(testo.contains(QStringLiteral("\nEffettuata contabilizzazione pagamento : art.2")));

    // Saved again with a new total: the payment entry follows it under its number.
    d.DocumentoNuovo = false;
    d.NumDocMemorizzato = 12;
    d.GrigliaTotali = {riga("A", "200.00")};
    EXPECT_EQ(posta(d), n);
    // The payment follows the new total, 200 + 44, and keeps number 2; the count below shows that
    // no third entry was made.
    EXPECT_EQ(righe(2024, 2)[0].avere, M("244"));
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 2);

    // Deleted: entry, payment entry and untouched due dates go in one transaction.
    QString t;
    bool m = false;
    duedates::Scadenzario scadenze(ge);
    // Returns the number of the entry removed. The document type is passed too, so the due dates
    // are looked at along with the entries.
    EXPECT_EQ(ledger::Creamov(ge).EliminaContabilizzazione(*db, scadenze, QStringLiteral("V"), t, 2024,
                                                           QStringLiteral("FT"), m, 12),
              n);
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 0);
    EXPECT_EQ(conta(*db, QStringLiteral("Movimenti")), 0);
    EXPECT_TRUE(t.contains(QStringLiteral("\nelim.contabilizzazione fattura art.1")));
}

// Entries and due dates live in two database files, so a failure in the second has to undo what
// was already written to the first.
TEST_F(Posting, AFailureInTheMiddleLeavesNothingInEitherDatabase) {
    auto d = fattura({riga("A", "100.00")});
    d.Pagamento = QStringLiteral("RD");
    posta(d);
    // Counts taken after one good posting, so that the rollback has to keep existing rows as well
    // as drop the new ones.
    const int articoli = conta(*db, QStringLiteral("Articoli"));
    const int movimenti = conta(*db, QStringLiteral("Movimenti"));
    const int scadenzeScritte = conta(*scad, QStringLiteral("Scadenze"));
    // The due dates are the last thing written: make their insert fail.
    scad->Execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON Scadenze BEGIN SELECT RAISE(ABORT, "
                                 "'rifiutata'); END"));
    auto seconda = fattura({riga("A", "50.00")});
    seconda.NProt = 13;
    seconda.Pagamento = QStringLiteral("RD");
    dialogs.expectMessage(QStringLiteral("rifiutata"));
    // The user sees the message and the error still reaches the caller, who must not take the
    // document for posted.
    EXPECT_THROW(posta(seconda), corvasto::DbError);
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), articoli);
    EXPECT_EQ(conta(*db, QStringLiteral("Movimenti")), movimenti);
    EXPECT_EQ(conta(*scad, QStringLiteral("Scadenze")), scadenzeScritte);
    // No transaction may stay open after the error, or later work would be caught up in it.
    EXPECT_EQ(ge.E().transactionLevel(), 0);
    // The lock was given back: a later posting goes through.
    scad->Execute(QStringLiteral("DROP TRIGGER rifiuta"));
    // The failed attempt used up no number: the same document now gets 2, right after the first.
    EXPECT_EQ(posta(seconda), 2);
}

} // namespace
