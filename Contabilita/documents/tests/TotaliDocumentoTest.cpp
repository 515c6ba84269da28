// The totals of a document by VAT code, the totals the posting receives by account, and the order warning.
#include "Contabilita/documents/tests/DittaDocumenti.h"
#include "Contabilita/documents/tests/SalvataggioFixture.h"

#include "OCX/common/Tipi.h"

#include <ostream>

namespace {

using documents_test::m;

// One table case: a document written straight into the database and the three totals expected once
// it is opened. Amounts are kept as text and go through m(), so a case states its exact decimals
// and no binary fraction enters the comparison.
struct CasoTotali {
    const char* nome;
    // The type decides which totals exist. In the table FT, FA, FI and an invoiceable DT get VAT
    // and a document total, while FF, DF, SC, MV and the other DT expect 0 for both.
    const char* tipo;
    const char* cfp;
    // Rows of the same code need not be adjacent. In the FI case 100.00 and 22.00 under 22 are
    // split by a row under 10 and still count as 122.00 gross, which gives 100.00 taxable and
    // 22.00 VAT; 11.00 under 10 gives 10.00 and 1.00.
    std::vector<std::pair<const char*, const char*>> righe; // amount, VAT code
    // A percentage, taken off the sum of a code before its VAT. Types without VAT ignore it: the
    // FF case has 2 here and still expects 100 + 10 = 110.
    const char* scontoCassa;
    // Matters for a DT. With the same rows and 2 % discount, false expects 110 and no VAT; true
    // expects 98.00 + 9.80 = 107.80 taxable, 21.56 + 0.98 = 22.54 VAT and 130.34 in total. A DF
    // with true still expects no VAT.
    bool fatturo;
    // False means a company in lire, where VAT goes up to the whole lira: 20 % of 10001 is 2000.2
    // and becomes 2001, while 20 % of 10000 stays 2000. With 2 % discount, 10001 gives 9801, and
    // its VAT of 1960.2 becomes 1961.
    bool euro;
    const char* imponibile;
    // Negative sums round away from zero too: -0.05 at 10 % is -0.005 and becomes -0.01, so the
    // credit case expects -22.00 - 0.01 = -22.01.
    const char* iva;
    // Zero here does not mean an empty document: types without VAT keep their row sum in
    // imponibile alone. A code without a rate differs, since its amount still reaches the total,
    // as 50 + 20 = 70 shows.
    const char* totale;
};

// GoogleTest finds this overload by argument type and prints the case name on a failure; without
// it the struct would be shown as raw bytes.
void PrintTo(const CasoTotali& c, std::ostream* os) {
    *os << c.nome;
}

class Totali : public documents_test::DittaDocumenti, public ::testing::WithParamInterface<CasoTotali> {};

TEST_P(Totali, AreRoundedOncePerVatCode) {
    const CasoTotali& c = GetParam();
    // Set before the document is opened, because the rounding of the totals depends on it.
    ge.Euro = c.euro;
    db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, ScontoCassa, Fatturo) "
                               "VALUES (?, 1, ?, ?, ?, 'C1', ?, ?)"),
                {anno, QLatin1String(c.tipo), QDate(anno, 5, 10), QLatin1String(c.cfp),
                 QVariant::fromValue(m(c.scontoCassa)), c.fatturo});
    // Rows are numbered 100, 200, 300 in table order, so the increment inside the insert gives
    // every row of the document its own Posi.
    qint32 posi = 0;
    for (const auto& [importo, codIva] : c.righe)
        db->Execute(QStringLiteral("INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, Importo, CodIva) VALUES "
                                   "(?, 1, ?, ?, ?, ?)"),
                    {anno, QLatin1String(c.tipo), posi += 100, QVariant::fromValue(m(importo)), QLatin1String(codIva)});
    // apri gives back a value that tests false on success; a failed opening ends the case here,
    // before totals of no document are compared.
    ASSERT_FALSE(modello().apri(QLatin1String(c.tipo), 1));
    const documents::TotaliDocumento& t = modello().totali();
    EXPECT_EQ(t.TotImponibile, m(c.imponibile));
    EXPECT_EQ(t.TotIva, m(c.iva));
    EXPECT_EQ(t.TotFat, m(c.totale));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Totali,
    ::testing::Values(
        CasoTotali{"empty invoice", "FT", "C", {}, "0", false, true, "0", "0", "0"},
        CasoTotali{"empty movement", "MV", "C", {}, "0", false, true, "0", "0", "0"},
        // 100.00 - 2 % = 98.00, VAT 21.56; 33.33 - 2 % = 32.6634 cut to 32.66, VAT 3.266 up to 3.27
        CasoTotali{"cash discount 2%",
                   "FT",
                   "C",
                   {{"60.00", "22"}, {"33.33", "10"}, {"40.00", "22"}},
                   "2",
                   false,
                   true,
                   "130.66",
                   "24.83",
                   "155.49"},
        CasoTotali{"whole cash discount", "FT", "C", {{"100", "22"}, {"7", "10"}}, "100", false, true, "0", "0", "0"},
        CasoTotali{"cash discount on an accompanying invoice",
                   "FA",
                   "C",
                   {{"100", "22"}},
                   "2",
                   false,
                   true,
                   "98.00",
                   "21.56",
                   "119.56"},
        CasoTotali{"VAT included, discount ignored",
                   "FI",
                   "C",
                   {{"100.00", "22"}, {"11.00", "10"}, {"22.00", "22"}},
                   "5",
                   false,
                   true,
                   "110.00",
                   "23.00",
                   "133.00"},
        // rounded per code, not per row: three rows of 0.05 at 10 % are 0.15 -> 0.02, not 3 x 0.01
        CasoTotali{"VAT on the code's sum",
                   "FT",
                   "C",
                   {{"0.05", "10"}, {"0.05", "10"}, {"0.05", "10"}},
                   "0",
                   false,
                   true,
                   "0.15",
                   "0.02",
                   "0.17"},
        CasoTotali{"credit rows",
                   "FT",
                   "C",
                   {{"-100.00", "22"}, {"-0.05", "10"}},
                   "0",
                   false,
                   true,
                   "-100.05",
                   "-22.01",
                   "-122.06"},
        CasoTotali{"no rate counts as 0", "FT", "C", {{"50", "NP"}, {"20", "XX"}}, "0", false, true, "70", "0", "70"},
        CasoTotali{"lire, a fraction is a whole lira",
                   "FT",
                   "C",
                   {{"10001", "20"}},
                   "0",
                   false,
                   false,
                   "10001",
                   "2001",
                   "12002"},
        CasoTotali{"lire, exact", "FT", "C", {{"10000", "20"}}, "0", false, false, "10000", "2000", "12000"},
        CasoTotali{"lire, the discount cut to the lira",
                   "FT",
                   "C",
                   {{"10001", "20"}},
                   "2",
                   false,
                   false,
                   "9801",
                   "1961",
                   "11762"},
        CasoTotali{"supplier invoice", "FF", "F", {{"100", "22"}, {"10", "10"}}, "2", false, true, "110", "0", "0"},
        CasoTotali{"supplier delivery note", "DF", "F", {{"100", "22"}}, "0", true, true, "100", "0", "0"},
        CasoTotali{"delivery note not to invoice",
                   "DT",
                   "C",
                   {{"100", "22"}, {"10", "10"}},
                   "2",
                   false,
                   true,
                   "110",
                   "0",
                   "0"},
        CasoTotali{"delivery note to invoice",
                   "DT",
                   "C",
                   {{"100", "22"}, {"10", "10"}},
                   "2",
                   true,
                   true,
                   "107.80",
                   "22.54",
                   "130.34"},
        CasoTotali{"receipt", "SC", "C", {{"12.20", "22"}, {"3", "10"}}, "0", false, true, "15.20", "0", "0"},
        CasoTotali{"stock movement", "MV", "C", {{"7", "22"}, {"-2", "22"}}, "0", false, true, "5", "0", "0"}),
    [](const ::testing::TestParamInfo<CasoTotali>& i) { return "caso" + std::to_string(i.index); });

using TotaliDocumento = documents_test::DittaDocumenti;

// Five rows in mixed order are grouped in two ways: by VAT code for the grid, and by account and
// VAT code for the posting.
TEST_F(TotaliDocumento, ThePostingGetsTheSumsByAccountAndVatCodeAndTheGridByCode) {
    documento(
        "FT", 4,
        {{"10", "22", "0501"}, {"5", "10", "0501"}, {"2.5", "22", "0502"}, {"1", "22", "0501"}, {"3", "10", "0501"}});
    ASSERT_FALSE(modello().apri(QStringLiteral("FT"), 4));
    const documents::TotaliDocumento& t = modello().totali();
    // The size is asserted, not merely expected, because the lines below index the vector.
    ASSERT_EQ(t.perCodice.size(), 2u);
    // Groups come sorted by code, not in row order: the first row is under 22, yet 10 leads with 5
    // + 3 = 8.
    EXPECT_EQ(t.perCodice[0].CodIva, "10");
    EXPECT_EQ(t.perCodice[0].Importo, m("8"));
    EXPECT_EQ(t.perCodice[0].Perc, m("10"));
    EXPECT_EQ(t.perCodice[1].CodIva, "22");
    // Code 22 gathers both accounts: 10 + 2.5 + 1 = 13.5.
    EXPECT_EQ(t.perCodice[1].Importo, m("13.5"));
    ASSERT_EQ(t.perConto.size(), 3u);
    // Sorted by account, then by code. Account 0501 has 5 + 3 = 8 under 10 and 10 + 1 = 11 under
    // 22; 0502 has its single row of 2.5.
    const std::tuple<const char*, const char*, const char*> attesi[] = {
        {"0501", "10", "8"}, {"0501", "22", "11"}, {"0502", "22", "2.5"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t.perConto[i].Conto, std::get<0>(attesi[i]));
        EXPECT_EQ(t.perConto[i].CodIva, std::get<1>(attesi[i]));
        EXPECT_EQ(t.perConto[i].Importo, m(std::get<2>(attesi[i])));
        // The code doubles as the expected rate, which works because codes 10 and 22 carry the
        // rates 10 and 22.
        EXPECT_EQ(t.perConto[i].Perc, m(std::get<1>(attesi[i])));
    }
}

// The reference lines an invoice takes from its delivery notes have no VAT code and no amount: they add no row to the
// summary. An amount under no code still shows.
TEST_F(TotaliDocumento, DescriptiveRowsAddNoRowToTheSummary) {
    documento("FT", 10, {{"0", ""}, {"100", "22"}, {"0", ""}});
    // The row of 5 without a code must appear, so the summary has an empty code ahead of 22, and
    // the total is 5 with no VAT plus 122, which is 127.
    documento("FT", 11, {{"0", ""}, {"5", ""}, {"100", "22"}});
    const struct {
        qint32 numero;
        std::vector<QString> codici;
        const char* totale;
    } casi[] = {{10, {QStringLiteral("22")}, "122"}, {11, {QString(), QStringLiteral("22")}, "127"}};
    // Both documents go through the same model, so the second opening must also replace the
    // summary left by the first.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.numero);
        ASSERT_FALSE(modello().apri(QStringLiteral("FT"), c.numero));
        std::vector<QString> codici;
        for (const documents::TotaleIva& t : modello().totali().perCodice)
            codici.push_back(t.CodIva);
        // QString compares a null and an empty string as equal, so it does not matter which of the
        // two the summary holds for the missing code.
        EXPECT_EQ(codici, c.codici);
        EXPECT_EQ(modello().totali().TotFat, m(c.totale));
    }
}

TEST_F(TotaliDocumento, TheOrderWarningIsGivenOnceAtTheFirstRowThatUnloadedAnOrder) {
    // Two rows carry an order, 7 and 8, and the comparison with a list of exactly one message
    // proves that the second adds no further warning.
    documento("DT", 1, {{"10", "22"}, {"5", "22", "", 7}, {"5", "22", "", 8}});
    documento("DT", 2, {{"10", "22"}});
    ASSERT_FALSE(modello().apri(QStringLiteral("DT"), 1));
    EXPECT_TRUE(modello().avvisoOrdiniScaricati());
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("questo documento ha scaricato ordini, eliminandolo potrebbero "
                                                 "crearsi discordanze con l'ordine se ci sono delle consegne a saldo "
                                                 "dell'ordine")});
    // Emptied so that the check on document 2 cannot see the message of document 1.
    avvisi.clear();
    ASSERT_FALSE(modello().apri(QStringLiteral("DT"), 2));
    EXPECT_FALSE(modello().avvisoOrdiniScaricati());
    EXPECT_TRUE(avvisi.isEmpty());
}

// Two accounts under one VAT code: the VAT is rounded once on the code's sum, and the posting splits it so the
// journal entry and the due dates carry the document's total.
class TotaliRegistrati : public documents_test::SalvataggioFixture {};

// Follows one document from its totals to the journal and the due dates. The two rows of 50.25 are
// chosen because 22 % of each is 11.055, which cannot be split evenly in cents.
TEST_F(TotaliRegistrati, TheVatOfACodeIsRoundedOnceAndItsSplitOverTheAccountsAddsUp) {
    using documents_test::riga;
    nuovo("FT", "C1",
          {riga("A1", "1", "50.25", "22", "RICAVI"), riga("A1", "1", "50.25", "22", "ALTRI"),
           riga("A1", "1", "10", "10", "RICAVI")});
    doc->testata()[QStringLiteral("Pagamento")] = QStringLiteral("RD");
    const documents::TotaliDocumento& t = doc->totali();
    ASSERT_EQ(t.perCodice.size(), 2u);
    EXPECT_EQ(t.perCodice[1].Imponibile, m("100.50"));
    EXPECT_EQ(t.perCodice[1].Iva, m("22.11")) << "22 % of 100.50, where 11.06 twice would be 22.12";
    // 22.11 for code 22 plus 1.00 for code 10; with the taxable 110.50 this makes the 133.61 that
    // the posting must reproduce.
    EXPECT_EQ(t.TotIva, m("23.11"));
    EXPECT_EQ(t.TotFat, m("133.61"));

    // registra() returns an empty string on success, otherwise the text that this assertion
    // prints.
    ASSERT_EQ(registra(), QString());
    // The number given by the posting links both databases: it is NumDoc in Movimenti and Articolo
    // in Scadenze.
    const qint32 articolo = doc->esitoRegistrazione().Articolo;
    ASSERT_NE(articolo, 0);
    // A sum over no rows is null and becomes a zero amount here, so missing entries fail the
    // comparison instead of stopping the test.
    const auto somma = [](const QVariant& v) { return brelano::comeImporto(v).value_or(Money()); };
    // The year is written into the query, so the fixture has to post in 2024 for the sums to find
    // their lines.
    const QString movimenti = QStringLiteral(" FROM Movimenti WHERE Anno = 2024 AND NumDoc = ?");
    // Debit and credit are both compared with the document total, which proves that the entry
    // balances and at the right amount.
    EXPECT_EQ(somma(valore(*db, QStringLiteral("SELECT SUM(ImpoDare)") + movimenti, {articolo})), m("133.61"));
    EXPECT_EQ(somma(valore(*db, QStringLiteral("SELECT SUM(ImpoAvere)") + movimenti, {articolo})), m("133.61"));
    EXPECT_EQ(somma(valore(*db, QStringLiteral("SELECT SUM(Iva)") + movimenti + QStringLiteral(" AND CodIva = '22'"),
                           {articolo})),
              m("22.11"));
    // With a sum of 22.11, a smallest line of 11.05 leaves 11.06 for the other one.
    EXPECT_EQ(somma(valore(*db, QStringLiteral("SELECT MIN(Iva)") + movimenti + QStringLiteral(" AND CodIva = '22'"),
                           {articolo})),
              m("11.05"))
        << "the cent the rounding leaves goes to one line";
    EXPECT_EQ(somma(valore(*scad, QStringLiteral("SELECT SUM(ImportoE) FROM Scadenze WHERE Articolo = ?"), {articolo})),
              m("133.61"));
}

} // namespace
