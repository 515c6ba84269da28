// Row amounts, discounts, prices net of VAT, the price proposed for a customer's row and the order links of rows.
#include "Contabilita/doctypes/Fatturazione.h"

#include "Contabilita/items/tests/DittaAperta.h"
#include "OCX/IDati/IDati.h"
#include <QWidget>
#include <ostream>

namespace {

using doctypes::DatiImporto;
using doctypes::ImportoRiga;

// Checks the arithmetic and data rules behind document rows. The pure amount rule and the
// comparison of a source value with a document's run without a company; the other tests open a
// test company, write rows and settings straight into it, call one routine and compare what it
// returns, fills in or leaves in the tables. The price tests share one set of sources with
// different prices, and most delete the stronger sources first so that the next in rank has to
// answer. Expected amounts go through m, which needs text that is a valid number because it
// dereferences the parse result directly.
Money m(const char* testo) {
    return *Money::parse(QString::fromLatin1(testo));
}

// ---- the amount rule, against amounts worked out by hand with exact decimals

struct CasoImporto {
    // Numbers are held as text so that m reads them as exact decimals. A double cannot hold 12.345
    // exactly, so it would already be off before the cut or the rounding is put to the test.
    const char* prezzo;
    // The three discounts are percentages applied one after the other, each to the price left by
    // the one before. 10 with 10 % and 10 % goes 10, 9, 8.1, and not 8 as a sum of 20 % would
    // give.
    const char* sc1;
    const char* sc2;
    const char* sc3;
    const char* quantita;
    // True keeps cents in the result, false gives whole lire.
    bool euro;
    // In euro, true rounds a half away from zero and false drops what lies beyond the cent. In
    // lire the flag has no such effect: 1000.5 times -1 with the flag set still gives -1000.
    bool arrotonda;
    const char* atteso;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of CasoImporto.
// Without it a failing case would be listed as raw bytes instead of as a readable sum.
void PrintTo(const CasoImporto& c, std::ostream* os) {
    *os << c.quantita << " x " << c.prezzo << " -" << c.sc1 << "% -" << c.sc2 << "% -" << c.sc3 << "% "
        << (c.euro ? "euro" : "lire") << (c.arrotonda ? " rounded" : " cut");
}

// Needs no open company, because ImportoRiga receives the currency and the rounding choice as
// arguments instead of reading them from the settings.
class Importo : public ::testing::TestWithParam<CasoImporto> {};

TEST_P(Importo, FollowsTheChainAndTheCurrencyRule) {
    const CasoImporto& c = GetParam();
    // DatiImporto takes the quantity first, while a case lists it after the discounts; swapping
    // the two would go unnoticed in cases without discounts, where only the product counts.
    const DatiImporto d{m(c.quantita), m(c.prezzo), m(c.sc1), m(c.sc2), m(c.sc3)};
    EXPECT_EQ(ImportoRiga(d, c.euro, c.arrotonda), m(c.atteso));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Importo,
    ::testing::Values(
        // euro, cut to the cent
        CasoImporto{"10.00", "10", "5", "0", "3", true, false, "25.65"},
        CasoImporto{"100", "10", "10", "0", "1", true, false, "81"}, // 10 then 10 is 19 %
        CasoImporto{"12.349", "0", "0", "0", "1", true, false, "12.34"},
        CasoImporto{"12.345", "0", "0", "0", "1", true, false, "12.34"},
        CasoImporto{"12.341", "0", "0", "0", "-1", true, false, "-12.34"}, // towards zero, as the positive row
        CasoImporto{"19.99", "33.33", "12.5", "7", "3.7", true, false, "40.12"},
        CasoImporto{"19.99", "33.33", "12.5", "7", "-3.7", true, false, "-40.12"},
        CasoImporto{"3.33", "0", "0", "0", "2.5", true, false, "8.32"},
        // euro, rounded half away from zero
        CasoImporto{"12.345", "0", "0", "0", "1", true, true, "12.35"},
        CasoImporto{"12.344", "0", "0", "0", "1", true, true, "12.34"},
        CasoImporto{"12.345", "0", "0", "0", "-1", true, true, "-12.35"},
        CasoImporto{"19.99", "33.33", "12.5", "7", "3.7", true, true, "40.13"},
        CasoImporto{"3.33", "0", "0", "0", "2.5", true, true, "8.33"},
        // whole discount, negative discount, nothing to count
        CasoImporto{"59.90", "100", "0", "0", "4", true, true, "0"},
        CasoImporto{"10", "-10", "0", "0", "1", true, false, "11"},
        CasoImporto{"0", "10", "0", "0", "5", true, false, "0"},
        CasoImporto{"7.50", "0", "0", "0", "0", false, false, "0"},
        // lire: whole lire, the scaled price brought to four decimals before the quantity multiplies it
        CasoImporto{"1000", "33", "0", "0", "3", false, false, "2010"},
        CasoImporto{"1.3717", "9.9963", "0", "0", "10000", false, false, "12346"},
        CasoImporto{"1000.5", "0", "0", "0", "-1", false, true, "-1000"},
        CasoImporto{"19990", "15", "10", "0", "-7", false, false, "-107046"}));

// ---- routines over the company's archives and settings

class Fatturazione : public items_test::DittaAperta {
protected:
    // The assertion leaves only this helper when the write fails; the calling test is marked as
    // failed but goes on.
    void config(const char* chiave, const char* valore) {
        ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("config"), QLatin1String(chiave),
                                                  QLatin1String(valore), ge.dbx));
    }
};

// One stored row of 12.345 is enough to tell the two modes apart: 12.34 when cut, 12.35 when
// rounded. Empty text and SI have no leading number and count as zero, so they cut; 1 and 2 both
// round, so it is not only the value 1 that switches rounding on.
TEST_F(Fatturazione, TheSettingArrotImportoIsReadAsALeadingNumberAtEveryCall) {
    esegui({"INSERT INTO FattureCli_r (Quantita, Prezzo, Sc1, Sc2, Sc3) VALUES (1, 12.345, 0, 0, 0)"});
    ge.Euro = true;
    const struct {
        const char* valore;
        const char* atteso;
    } casi[] = {{"", "12.34"}, {"SI", "12.34"}, {"0", "12.34"}, {"1", "12.35"}, {"2", "12.35"}};
    // The setting changes between calls while ge stays the same object, so a value remembered from
    // an earlier pass would fail at the step from 0 to 1.
    for (const auto& c : casi) {
        config("ArrotImporto", c.valore);
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM FattureCli_r"), true);
        EXPECT_EQ(doctypes::CalcolaImportoRiga(ge, *rs), m(c.atteso)) << c.valore;
        rs->mClose();
    }
}

// The editor and the record set are two ways into the same amount rule. Both get identical
// numbers, and a difference would mean that a row shows one amount while it is edited and another
// when it is read back.
TEST_F(Fatturazione, ARowEditorGetsTheAmountOfTheSameRowInARecordSet) {
    esegui({"INSERT INTO FattureCli_r (Quantita, Prezzo, Sc1, Sc2, Sc3) VALUES (3.7, 19.99, 33.33, 12.5, 7)"});
    ge.Euro = true;
    QWidget finestra;
    // The names matter, as the fields are looked up by object name. Importo starts at 0, so the
    // later match shows that the routine really wrote it.
    const std::pair<const char*, const char*> valori[] = {{"Quantita", "3.7"}, {"Prezzo", "19.99"}, {"Sc1", "33.33"},
                                                          {"Sc2", "12.5"},     {"Sc3", "7"},        {"Importo", "0"}};
    for (const auto& [nome, valore] : valori) {
        // The window is the parent and deletes the fields when it goes out of scope.
        auto* f = new IDati(&finestra, QLatin1String(nome));
        f->setTipo(4);
        f->setValue(QVariant::fromValue(m(valore)));
    }
    doctypes::AggiornaImportoRiga(ge, &finestra);
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM FattureCli_r"), true);
    EXPECT_EQ(finestra.findChild<IDati*>(QStringLiteral("Importo"))->Value().value<Money>(),
              doctypes::CalcolaImportoRiga(ge, *rs));
    // Ties the comparison to a figure worked out by hand; without it two equally wrong amounts
    // would pass.
    EXPECT_EQ(doctypes::CalcolaImportoRiga(ge, *rs), m("40.12"));
    rs->mClose();
}

// Zero discounts are dropped and the others move up, with the proposed one in front. 10 with the
// customer's 20, 0, 30 becomes 10, 20, 30 and no warning; with 20, 5, 30 there are four, so 30 is
// lost and avviso is filled.
TEST_F(Fatturazione, TheProposedDiscountGoesBeforeTheCustomersAndAtMostThreeAreKept) {
    const struct {
        const char* proposto;
        const char* cliente[3];
        const char* attesi[3];
        bool avviso;
    } casi[] = {
        {"0", {"0", "5", "0"}, {"5", "0", "0"}, false},
        {"10", {"20", "0", "30"}, {"10", "20", "30"}, false},
        {"10", {"20", "5", "30"}, {"10", "20", "5"}, true},
        {"0", {"0", "0", "0"}, {"0", "0", "0"}, false},
    };
    for (const auto& c : casi) {
        // The same code C1 is inserted again in each pass, so the earlier customer has to go
        // first.
        db->Execute(QStringLiteral("DELETE FROM Clienti"));
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, Sc1, Sc2, Sc3) VALUES ('C1', ?, ?, ?)"),
                    {c.cliente[0], c.cliente[1], c.cliente[2]});
        const doctypes::Sconti s = doctypes::UnisceScontiCliente(ge, *db, QStringLiteral("C1"), m(c.proposto));
        EXPECT_EQ(s.Sc1, m(c.attesi[0]));
        EXPECT_EQ(s.Sc2, m(c.attesi[1]));
        EXPECT_EQ(s.Sc3, m(c.attesi[2]));
        EXPECT_EQ(s.avviso.isEmpty(), !c.avviso);
    }
    // A customer that does not exist has no discounts.
    const doctypes::Sconti s = doctypes::UnisceScontiCliente(ge, *db, QStringLiteral("XX"), m("7"));
    EXPECT_EQ(s.Sc1, m("7"));
    EXPECT_TRUE(s.Sc2.isZero());
    // C1 still holds the three zeros of the last case, so one proposed discount fits and no
    // warning is due.
    EXPECT_EQ(doctypes::UnisceScontiCliente(ge, *db, QStringLiteral("C1"), m("1")).avviso, QString());
}

// The net price is the gross divided by one plus the rate, rounded to the cent: 122.00 / 1.22 is
// 100.00, and 10.00 / 1.10 is 9.0909..., so 9.09. The print type decides first: on
// SCONTRINOSCARICO the price returns as it came, with its four decimals.
TEST_F(Fatturazione, APriceWithVatIsBroughtNetExceptOnAReceipt) {
    esegui(
        {"INSERT INTO CodiciIva (Cod, Perc) VALUES ('22', 22)", "INSERT INTO CodiciIva (Cod, Perc) VALUES ('10', 10)"});
    const struct {
        const char* prezzo;
        const char* tipoStampa;
        const char* iva;
        const char* atteso;
    } casi[] = {
        {"122.00", "FATTURA", "22", "100.00"},
        {"10.00", "BOLLA", "10", "9.09"},
        {"12.3456", "SCONTRINOSCARICO", "22", "12.3456"}, // untouched, not even rounded
        {"12.345", "FATTURA", "NONE", "12.35"},           // no such code: only rounded half up
    };
    for (const auto& c : casi)
        EXPECT_EQ(doctypes::PrezzoNettoIva(ge, *db, m(c.prezzo), QLatin1String(c.tipoStampa), QLatin1String(c.iva)),
                  m(c.atteso))
            << c.prezzo << ' ' << c.tipoStampa;
}

// ---- the price proposal

class Proposta : public Fatturazione {
protected:
    // Each source has a price of its own, so the price alone tells who answered: list 7.5, order
    // 9.1, offer 8.8, campaign 8, product 10, 20, 30 or 122. Commissions differ as well: 2.5 from
    // the list, 3 from the order, 4 from the product. A new source needs figures not yet used
    // here.
    void SetUp() override {
        Fatturazione::SetUp();
        esegui({
            "INSERT INTO CodiciIva (Cod, Perc) VALUES ('22', 22)",
            "INSERT INTO Clienti (Cod, Listino, Prezzi123, Sc1, Sc2, Sc3) VALUES ('C1', 'L1', 1, 5, 0, 0)",
            "INSERT INTO CodiciRiga (Cod, Descrizione, Prezzo, Sc, Prezzo2, Sc2, Prezzo3, Sc3, PrezzoIva, Prov, "
            "PrezzoCampagna, ScCampagna, ValidDal, ValidAl, Ricarico, CostoDigitato) VALUES ('P1', 'Vite', 10, 10, "
            "20, 0, 30, 0, 122, 4, 8, 2, '2024-03-01', '2024-03-31', 0, 0)",
            "INSERT INTO Listini_R (Cod, Posi, CodiceRiga, Prezzo, Sc1, Sc2, Sc3, Prov, CodPrCli) VALUES "
            "('L1', 10, 'P1', 7.5, 3, 0, 0, 2.5, 'XV-1')",
            "INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor) VALUES ('O', 4, '2024-02-01', 'C1')",
            "INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, Dt, CodiceRiga, Descrizione, Prezzo, Sc1, Sc2, Sc3, "
            "Prov, UM, CodPrCli, CodIva, Conto) VALUES ('O', 4, 10, '2024-02-01', 'P1', 'Vite da ordine', 9.1, 1, "
            "0, 0, 3, 'pz', 'ORD-1', '22', '0501')",
            "INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor) VALUES ('F', 6, '2024-01-10', 'C1')",
            "INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, Dt, DataConsPrev, CodiceRiga, Descrizione, Prezzo, "
            "Sc1, Sc2, Sc3, Prov) VALUES ('F', 6, 10, '2024-01-10', '2024-06-30', 'P1', 'Vite da offerta', 8.8, 0, "
            "0, 0, 0)",
        });
        // The description is also an input. A source without one has to leave this text in place,
        // and the tests look for it.
        proposta.Descrizione = QStringLiteral("passata");
    }
    // The proposal goes in and comes out through the same member, so a second call in one test
    // starts from what the first one left. Tests that depend on the starting price or commission
    // set it again before calling.
    void proponi(const char* data, const char* tipoStampa = "FATTURA", const char* cliente = "C1") {
        doctypes::ProponePrezzoRiga(ge, *db, QLatin1String(tipoStampa), QStringLiteral("22"), QStringLiteral("P1"),
                                    QLatin1String(cliente), QDate::fromString(QLatin1String(data), Qt::ISODate),
                                    proposta);
    }
    // The source line of the decorated text.
    QString fonte() const { return proposta.Fonte.section(u'\n', 1, 1); }

    doctypes::PropostaPrezzo proposta;
};

// The whole Fonte is compared, because without a customer it is the bare text and has no second
// line. Price and description stay as they were passed, although P1 has prices of its own.
TEST_F(Proposta, WithoutACustomerNothingIsProposed) {
    proposta.Prezzo = m("3");
    proponi("2024-03-10", "FATTURA", "");
    EXPECT_EQ(proposta.Fonte, QStringLiteral("Selezione prezzi"));
    EXPECT_EQ(proposta.Prezzo, m("3"));
    EXPECT_EQ(proposta.Descrizione, QStringLiteral("passata"));
}

// On 10 March the list, the order, the offer and the campaign would all apply, so this date shows
// the list's precedence over each of them.
TEST_F(Proposta, ThePriceListWinsOverEverythingEvenACampaign) {
    proponi("2024-03-10");
    EXPECT_EQ(proposta.Fonte, QStringLiteral("il Prezzo e gli altri dati della riga provengono da: \nLISTINO L1\n"
                                             "-clicca qui x selez.altri prezzi-"));
    EXPECT_EQ(proposta.Prezzo, m("7.5"));
    EXPECT_EQ(proposta.Sc1, m("3"));
    EXPECT_EQ(proposta.Prov, m("2.5")); // kept with its decimals
    EXPECT_EQ(proposta.CodPrCli, QStringLiteral("XV-1"));
    EXPECT_EQ(proposta.Descrizione, QStringLiteral("passata")); // a list gives no description
}

// The customer still has list L1, but it no longer has a row for P1. The campaign runs on this
// date too, so the order is shown to come before it, and unlike the list it also gives
// description, unit, VAT code and account.
TEST_F(Proposta, AListWithoutTheProductFallsToTheLastOrder) {
    esegui({"DELETE FROM Listini_R"});
    proponi("2024-03-10");
    EXPECT_EQ(fonte(), QStringLiteral("ORDINE n.4 del 01/02/2024"));
    EXPECT_EQ(proposta.Prezzo, m("9.1"));
    EXPECT_EQ(proposta.Prov, m("3"));
    EXPECT_EQ(proposta.Descrizione, QStringLiteral("Vite da ordine"));
    EXPECT_EQ(proposta.UM, QStringLiteral("pz"));
    EXPECT_EQ(proposta.CodPrCli, QStringLiteral("ORD-1"));
    EXPECT_EQ(proposta.CodIva, QStringLiteral("22"));
    EXPECT_EQ(proposta.Conto, QStringLiteral("0501"));
}

TEST_F(Proposta, WithoutOrdersTheCampaignHoldsOnItsFirstAndLastDay) {
    esegui({"DELETE FROM Listini_R"});
    // The order and the offer are still in the tables; it is this setting at 1 that takes them out
    // of the search and lets the campaign answer.
    config("PrezziDaOrdine", "1");
    for (const char* giorno : {"2024-03-01", "2024-03-31"}) {
        // Set again in each pass to a value no source has, so a commission written by the campaign
        // would show.
        proposta.Prov = m("9");
        proponi(giorno);
        EXPECT_EQ(fonte(), QStringLiteral("CAMPAGNA dal 01/03/2024 al 31/03/2024")) << giorno;
        EXPECT_EQ(proposta.Prezzo, m("8"));
        EXPECT_EQ(proposta.Sc1, m("2"));
        EXPECT_EQ(proposta.Prov, m("9")); // a campaign leaves the commission alone
    }
    // The day after, neither orders nor offers count: the price number decides.
    proponi("2024-04-01");
    EXPECT_EQ(fonte(), QStringLiteral("prezzo 1 dal prodotto"));
}

// An offer counts up to its DataConsPrev: number 6 holds until 30 June and so applies on 10 April.
// That day also lies outside the campaign, which therefore cannot answer in its place.
TEST_F(Proposta, AnOfferIsTakenOnlyWhileTheNewestOneHolds) {
    esegui({"DELETE FROM Listini_R", "DELETE FROM OrdiniCli_R WHERE TipoDoc = 'O'"});
    proponi("2024-04-10");
    EXPECT_EQ(fonte(), QStringLiteral("OFFERTA n.6 del 10/01/2024"));
    EXPECT_EQ(proposta.Prezzo, m("8.8"));
    // A newer offer that expired hides the older one still valid.
    esegui({"INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor) VALUES ('F', 7, '2024-02-10', 'C1')",
            "INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, Dt, DataConsPrev, CodiceRiga, Prezzo) VALUES "
            "('F', 7, 10, '2024-02-10', '2024-04-01', 'P1', 8.1)"});
    // Offer 7 ended on 1 April. The search does not go back to offer 6, still valid, but moves on
    // to the customer's price number, which is 1.
    proponi("2024-04-10");
    EXPECT_EQ(fonte(), QStringLiteral("prezzo 1 dal prodotto"));
}

// With list and orders gone and a date after the campaign, Prezzi123 chooses the price. Number 1
// gives 10 with the product's 10 % before the customer's 5 %; number 2 has no product discount, so
// the 5 moves to first place. Number 4 starts from 122 with VAT: net 100 on an invoice, 122 on a
// receipt.
TEST_F(Proposta, ThePriceNumberMergesTheProductDiscountWithTheCustomers) {
    esegui({"DELETE FROM Listini_R", "DELETE FROM OrdiniCli_R"});
    const struct {
        int numero;
        const char* tipoStampa;
        const char* prezzo;
        const char* sc[3];
        const char* fonte;
    } casi[] = {
        {1, "FATTURA", "10", {"10", "5", "0"}, "prezzo 1 dal prodotto"},
        {2, "FATTURA", "20", {"5", "0", "0"}, "prezzo 2 dal prodotto"},
        {3, "BOLLA", "30", {"5", "0", "0"}, "prezzo 3 dal prodotto"},
        {4, "FATTURA", "100", {"5", "0", "0"}, "prezzo 4 con iva"},
        {4, "SCONTRINOSCARICO", "122", {"5", "0", "0"}, "prezzo 4 con iva"},
        {5, "FATTURA", "0", {"5", "0", "0"}, "costo ultimo + % ricarico 0"},
        {7, "FATTURA", "1.23", {"5", "0", "0"}, "Selezione prezzi"}, // the price passed stays
    };
    for (const auto& c : casi) {
        db->Execute(QStringLiteral("UPDATE Clienti SET Prezzi123 = ?"), {c.numero});
        // Needed for number 7, which matches no price and keeps the one passed; without the reset
        // it would keep the 0 left by number 5.
        proposta.Prezzo = m("1.23");
        proponi("2024-05-10", c.tipoStampa);
        EXPECT_EQ(fonte(), QLatin1String(c.fonte)) << c.numero;
        EXPECT_EQ(proposta.Prezzo, m(c.prezzo)) << c.numero;
        EXPECT_EQ(proposta.Sc1, m(c.sc[0])) << c.numero;
        EXPECT_EQ(proposta.Sc2, m(c.sc[1])) << c.numero;
        EXPECT_EQ(proposta.Prov, m("4")) << c.numero; // the product's commission
    }
}

// Zero means the price last invoiced to this customer. When there is none the price passed, 5, is
// cleared and the source line carries a warning, while discount and commission are still filled
// from customer and product.
TEST_F(Proposta, PriceNumberZeroTakesTheLastRowInvoicedOrSaysThereIsNone) {
    esegui({"DELETE FROM Listini_R", "DELETE FROM OrdiniCli_R", "UPDATE Clienti SET Prezzi123 = 0"});
    proposta.Prezzo = m("5");
    proponi("2024-05-10");
    EXPECT_EQ(fonte(), QStringLiteral("sul cliente è indicato prezzo 0 !!!"));
    EXPECT_TRUE(proposta.Prezzo.isZero());
    EXPECT_EQ(proposta.Sc1, m("5"));  // the customer's
    EXPECT_EQ(proposta.Prov, m("4")); // the product's

    esegui({"INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, CodiceRiga, Descrizione, Prezzo, Sc1, Sc2, Sc3, "
            "CliFor, CFP, Prov, UM) VALUES ('FT', 3, 2024, '2024-04-02', 'P1', 'Vite fatturata', 9.4, 2, 1, 0, 'C1', "
            "'C', 6, 'pz')",
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, CodiceRiga, Prezzo, CliFor, CFP) VALUES "
            "('DT', 8, 2024, '2024-04-20', 'P1', 1, 'C1', 'F')"}); // another side: never a price for the customer
    // The row of 20 April is newer but has CFP F, so the one of 2 April with CFP C is taken,
    // together with its own discounts, commission and description.
    proponi("2024-05-10");
    EXPECT_EQ(fonte(), QStringLiteral("Fat.3 del 02/04/2024 (2024 FT)"));
    EXPECT_EQ(proposta.Prezzo, m("9.4"));
    EXPECT_EQ(proposta.Sc2, m("1"));
    EXPECT_EQ(proposta.Prov, m("6"));
    EXPECT_EQ(proposta.Descrizione, QStringLiteral("Vite fatturata"));
}

// DecP is a mask with one sign more than the decimals: three signs mean two, and empty text means
// four. 1.2345 plus 10 % thus gives 1.3579 with four decimals and 1.36 with two.
TEST_F(Proposta, CostPlusMarkupIsRoundedToThePriceDecimals) {
    QString testo;
    ge.Anno = anno;
    config("DecP", "");
    esegui({"UPDATE CodiciRiga SET Ricarico = 10, CostoDigitato = 1.2345"});
    EXPECT_EQ(doctypes::PrezzoCostoRicarico(ge, *db, QStringLiteral("P1"), testo), m("1.3579")); // DecP missing: 4
    EXPECT_EQ(testo, QStringLiteral("costo ultimo + % ricarico 10"));
    config("DecP", "###");
    EXPECT_EQ(doctypes::PrezzoCostoRicarico(ge, *db, QStringLiteral("P1"), testo), m("1.36"));
    // Without a typed cost, the last load's.
    esegui({"UPDATE CodiciRiga SET Ricarico = 30, CostoDigitato = 0",
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, CodiceRiga, Quantita, Prezzo, Sc1, Sc2, Sc3, CS) "
            "VALUES ('CF', 1, 2024, '2024-02-02', 'P1', 10, 4.1, 0, 0, 0, 'C')"});
    // A typed cost of 0 counts as none, so the load at 4.1 is used: 4.1 plus 30 % is 5.33.
    EXPECT_EQ(doctypes::PrezzoCostoRicarico(ge, *db, QStringLiteral("P1"), testo), m("5.33"));
}

// ---- order links

TEST_F(Fatturazione, SavingAnOrderUnlinksOnlyRowsOfLostPositionsOnItsOwnSide) {
    // Three rows point to order 5: the first at a position that survives, the second at one that
    // is lost, the third at the same lost position but on side F.
    esegui({"INSERT INTO FattureCli_r (NumDoc, CFP, Ordine, PosiOrdine, OrdineSaldato) VALUES (1, 'C', 5, 200, 1)",
            "INSERT INTO FattureCli_r (NumDoc, CFP, Ordine, PosiOrdine, OrdineSaldato) VALUES (2, 'C', 5, 400, 1)",
            "INSERT INTO FattureCli_r (NumDoc, CFP, Ordine, PosiOrdine, OrdineSaldato) VALUES (3, 'F', 5, 400, 1)"});
    // The list holds the positions the order still has. 400 is not among them, so row 2 loses
    // order, position and settled mark; row 3 is spared by its side alone.
    doctypes::AggiornaCollegamentiOrdine(*db, 5, QStringLiteral("C"), {100, 200, 300});
    const QString sql = QStringLiteral("SELECT Ordine || '/' || PosiOrdine || '/' || OrdineSaldato FROM FattureCli_r "
                                       "WHERE NumDoc = ?");
    EXPECT_EQ(primo(sql, {1}).toString(), QStringLiteral("5/200/1"));
    EXPECT_EQ(primo(sql, {2}).toString(), QStringLiteral("0/0/0"));
    EXPECT_EQ(primo(sql, {3}).toString(), QStringLiteral("5/400/1"));

    // Deleting works on the whole order of one side, whatever the position, and clears only the
    // order number and the position.
    doctypes::EliminaCollegamentiOrdine(*db, 5, QStringLiteral("F"));
    EXPECT_EQ(primo(sql, {3}).toString(), QStringLiteral("0/0/1")); // OrdineSaldato stays
    EXPECT_EQ(primo(sql, {1}).toString(), QStringLiteral("5/200/1"));
}

// The source's value is returned even when it differs; the message only tells the user about it. A
// document that held nothing also counts as different from A1, so it warns.
TEST(ConfrontaDato, WarnsOnlyWhenTheDocumentHeldAnotherValueAndAlwaysGivesTheSources) {
    const doctypes::DatoConfrontato diverso = doctypes::ConfrontaDatoDocumento(
        QStringLiteral("ddt"), QStringLiteral("CODICE PAGAMENTO"), 12, QStringLiteral("RB60"), QStringLiteral("RD"));
    EXPECT_EQ(diverso.valore.toString(), QStringLiteral("RB60"));
    EXPECT_EQ(diverso.messaggio, QStringLiteral("Attenzione : ddt 12\ndato CODICE PAGAMENTO = 'RB60'\n è diverso da "
                                                "'RD'\nverrà impostato il dato del ddt"));
    EXPECT_TRUE(doctypes::ConfrontaDatoDocumento(QStringLiteral("ordine"), QStringLiteral("AGENTE"), 3,
                                                 QStringLiteral("A1"), QStringLiteral("A1"))
                    .messaggio.isEmpty());
    EXPECT_FALSE(doctypes::ConfrontaDatoDocumento(QStringLiteral("ordine"), QStringLiteral("AGENTE"), 3,
                                                  QStringLiteral("A1"), QString())
                     .messaggio.isEmpty());
}

// Values are formatted by kind before they go into the text: amounts and doubles with two
// decimals, a comma and a dot for thousands, dates as day/month/year. The date case pairs a QDate
// with a QDateTime, which have to read alike.
TEST(ConfrontaDato, AmountsAndDatesAreShownInItalianForm) {
    const struct {
        QVariant sorgente, documento;
        const char* righe; // the second and third line of the message
    } casi[] = {
        {QVariant::fromValue(*Money::parse(u"2.5")), QVariant::fromValue(Money()),
         "dato SCONTO FINALE = '2,50'\n è diverso da '0,00'"},
        {QVariant::fromValue(*Money::parse(u"1234.5")), QVariant::fromValue(*Money::parse(u"3")),
         "dato SCONTO FINALE = '1.234,50'\n è diverso da '3,00'"},
        {QDate(2026, 12, 27), QDateTime(QDate(2026, 1, 5), QTime(0, 0)),
         "dato SCONTO FINALE = '27/12/2026'\n è diverso da '05/01/2026'"},
        {1.5, 2.0, "dato SCONTO FINALE = '1,50'\n è diverso da '2,00'"},
    };
    for (const auto& c : casi) {
        const QString m = doctypes::ConfrontaDatoDocumento(QStringLiteral("ddt"), QStringLiteral("SCONTO FINALE"), 4,
                                                           c.sorgente, c.documento)
                              .messaggio;
        EXPECT_EQ(m, QStringLiteral("Attenzione : ddt 4\n") + QString::fromUtf8(c.righe) +
                         QStringLiteral("\nverrà impostato il dato del ddt"));
    }
}

// A null variant equals the empty value of the other side's type: empty text, zero or false. This
// keeps an unset database field from raising a warning against a field that merely shows its
// default. A real value against a null one still warns.
TEST(ConfrontaDato, AMissingValueAgreesWithAnEmptyOneOfItsKind) {
    struct Caso {
        QVariant sorgente, documento;
        bool avvisa;
    };
    const Caso casi[] = {
        {QVariant(), QString(), false},
        {QVariant(), QVariant::fromValue(Money()), false},
        {QVariant(), 0, false},
        {QVariant(), false, false},
        {QVariant::fromValue(Money::fromUnits(2)), QVariant(), true},
        {QVariant::fromValue(Money::fromUnits(2)), QVariant::fromValue(Money::fromUnits(2)), false},
        {QVariant::fromValue(Money::fromUnits(2)), QVariant::fromValue(Money::fromUnits(3)), true},
        {QStringLiteral("RB60"), QVariant(), true},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(
            !doctypes::ConfrontaDatoDocumento(QStringLiteral("ddt"), QStringLiteral("DATO"), 1, c.sorgente, c.documento)
                 .messaggio.isEmpty(),
            c.avvisa)
            << c.sorgente.toString().toStdString() << " / " << c.documento.toString().toStdString();
}

} // namespace
