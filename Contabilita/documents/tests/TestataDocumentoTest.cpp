// A new or a stored document put on show, the party's defaults by print kind, the header look-ups and the
// withholding amounts.
#include "Contabilita/documents/tests/DittaDocumenti.h"

#include <ostream>

namespace {

using documents_test::m;

// Expected texts with accented letters, such as the credit limit notice or "verrà", are UTF-8
// literals. QLatin1String would read each of their bytes as a character of its own and the
// comparison would fail.
QString t(const char* s) {
    return QString::fromUtf8(s);
}

// C1 has nearly every default filled, so a default that is wrongly taken or wrongly skipped shows
// up. C2 has only an address and a payment but owns a destination, and F1 is the supplier.
class TestataDocumento : public documents_test::DittaDocumenti {
protected:
    // The base set-up has to run first, because the inserts need the company database it prepares.
    void SetUp() override {
        DittaDocumenti::SetUp();
        esegui({
            "INSERT INTO Clienti (Cod, RagSoc1, RagSoc1Dest, RagSoc2Dest, IndirizzoDest, CapDest, LocalitaDest, "
            "ProvDest, VarieDdt1, VarieDdt2, VarieFat1, VarieFat2, Pagamento, ScCassa, Agente, Vettore, EP, Ritenuta, "
            "Fido, EsenzioneIva) VALUES ('C1', 'Rossi', 'Magazzino Rossi', 'reparto 2', 'via Roma 1', '10100', "
            "'Torino', 'TO', 'ddt1', 'ddt2', 'fat1', 'fat2', 'P1', 3, 'A1', 'V1', 1, 'R4', 5000, 'ES')",
            "INSERT INTO Clienti (Cod, RagSoc1, RagSoc1Dest, Pagamento) VALUES ('C2', 'Bianchi', 'Sede Bianchi', "
            "'P2')",
            "INSERT INTO Destinazioni_R (Cod, Posi, CodDest, RagSoc1Dest_R, RagSoc2Dest_R, IndirizzoDest_R, "
            "CapDest_R, LocalitaDest_R, ProvDest_R) VALUES ('C2', 1, 'NORD', 'Filiale Nord', '', 'via Po 3', "
            "'20100', 'Milano', 'MI')",
            "INSERT INTO Fornitori (Cod, RagSoc1, RagSoc1Dest, VarieDdt1, Pagamento) VALUES ('F1', 'Verdi', "
            "'Deposito Verdi', 'fddt1', 'P3')",
        });
    }
    // toString() gives an empty string for a value that is not set, so an expected "" does not
    // tell an empty field from an absent one.
    QString campo(const char* nome) { return modello().campo(QLatin1String(nome)).toString(); }
    // value<Money>() falls back to a default Money when the variant holds nothing convertible, so
    // an expected zero also passes for an absent field.
    Money importo(const char* nome) { return modello().campo(QLatin1String(nome)).value<Money>(); }
    // ASSERT_TRUE leaves only this helper when the write fails, and needs it to return void. The
    // calling test then goes on with the old setting.
    void config(const char* chiave, const char* valore) {
        ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("config"), QLatin1String(chiave),
                                                  QLatin1String(valore), ge.dbx));
    }
};

// ---- the party's defaults on a new document, by print kind

struct CasoParte {
    const char* tipo;
    const char* parte;
    // Only the two DT cases for C1 differ in this alone: with true the exemption is ES, with false
    // it is empty.
    bool fatturo; // the header's Fatturo before the party is chosen
    const char* ragSoc1Dest;
    const char* varie1;
    const char* pagamento;
    // Amounts are kept as text and turned into Money by m(), so no binary fraction gets into the
    // expected value.
    const char* scontoCassa;
    const char* agente;
    const char* vettore1;
    bool ep;
    const char* raCod;
    // The complete list in the order given: the withholding notice comes before the credit limit,
    // and an empty list means no notice at all.
    std::vector<const char*> avvisi;
    // An empty string also requires the model's exemption text to be empty.
    const char* esenzione;
};

// GoogleTest finds this overload through the namespace of CasoParte, so it must stay beside the
// type. Without it a failure would print the raw bytes of the struct.
void PrintTo(const CasoParte& c, std::ostream* os) {
    *os << c.tipo << ' ' << c.parte << (c.fatturo ? " to invoice" : "");
}

class DefaultParte : public TestataDocumento, public ::testing::WithParamInterface<CasoParte> {};

const char* const kRitenuta = "Cliente soggetto a ritenuta R4";
// The customer's Fido of 5000 is expected with a point for the thousands, a comma and two
// decimals.
const char* const kFido = "attenzione: sul cliente è indicato un fido di 5.000,00";

// Each case starts a new document of the given type, chooses the party and compares the header
// with what that type lets through from the party's record.
TEST_P(DefaultParte, FollowThePrintKind) {
    const CasoParte& c = GetParam();
    // The result is an error that converts to true when present, so ASSERT_FALSE means the
    // document was opened. The same holds for apri() and salvaScadenzePagamento().
    ASSERT_FALSE(modello().nuovo(QLatin1String(c.tipo)));
    // This goes between the two calls: nuovo() writes its own Fatturo into the header, and
    // impostaParte() needs the final value to decide on the exemption.
    modello().testata()[QStringLiteral("Fatturo")] = c.fatturo;
    modello().impostaParte(QLatin1String(c.parte));
    EXPECT_EQ(campo("CliFor"), QLatin1String(c.parte));
    EXPECT_EQ(campo("RagSoc1Dest"), t(c.ragSoc1Dest));
    EXPECT_EQ(campo("Varie1"), t(c.varie1));
    EXPECT_EQ(campo("Pagamento"), t(c.pagamento));
    EXPECT_EQ(importo("ScontoCassa"), m(c.scontoCassa));
    EXPECT_EQ(campo("Agente"), t(c.agente));
    EXPECT_EQ(campo("Vettore1"), t(c.vettore1));
    EXPECT_EQ(modello().campo(QStringLiteral("Ep")).toBool(), c.ep);
    EXPECT_EQ(campo("RaCod"), t(c.raCod));
    QStringList attesi;
    for (const char* a : c.avvisi)
        attesi << t(a);
    // Comparing the whole list also catches a notice too many or one out of order.
    EXPECT_EQ(avvisi, attesi);
    EXPECT_EQ(modello().codEsenzIvaCliente(), t(c.esenzione));
    // The first character is the terminating zero only for an empty string, so the text must be
    // empty exactly when no exemption code is expected.
    EXPECT_EQ(modello().testoEsenzioneIva().isEmpty(), *c.esenzione == 0);
}

// The columns follow the field order of CasoParte. For C1, a DT takes ddt1 and the carrier's name
// found through V1, while an FT takes fat1 and leaves address and carrier empty. F1 has payment P3
// on record, yet the DF case expects none. Test names come from the index, so a case inserted in
// the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Casi, DefaultParte,
    ::testing::Values(
        // a delivery note: the own address, the texts for delivery notes, the carrier; the exemption when invoiced
        CasoParte{"DT", "C1", true, "Magazzino Rossi", "ddt1", "P1", "3", "A1", "Rapidi srl", false, "", {kFido}, "ES"},
        CasoParte{"DT", "C1", false, "Magazzino Rossi", "ddt1", "P1", "3", "A1", "Rapidi srl", false, "", {kFido}, ""},
        // an invoice carries no address and no carrier
        CasoParte{"FT", "C1", false, "", "fat1", "P1", "3", "A1", "", true, "R4", {kRitenuta, kFido}, "ES"},
        CasoParte{"FA",
                  "C1",
                  false,
                  "Magazzino Rossi",
                  "fat1",
                  "P1",
                  "3",
                  "A1",
                  "Rapidi srl",
                  true,
                  "R4",
                  {kRitenuta, kFido},
                  "ES"},
        // prices with VAT: no cash discount
        CasoParte{"FI", "C1", false, "", "fat1", "P1", "0", "A1", "", true, "R4", {kRitenuta, kFido}, "ES"},
        CasoParte{"SC", "C1", false, "", "ddt1", "P1", "3", "A1", "", false, "", {kFido}, ""},
        CasoParte{"MV", "C1", false, "", "", "P1", "3", "A1", "", false, "", {kFido}, ""},
        // a supplier: only the address and the texts for delivery notes
        CasoParte{"DF", "F1", false, "Deposito Verdi", "fddt1", "", "0", "", "", false, "", {}, ""},
        CasoParte{"DT", "C2", true, "Sede Bianchi", "", "P2", "0", "", "", false, "", {}, ""},
        // a code that does not exist changes nothing
        CasoParte{"FA", "ZZ", false, "", "", "", "0", "", "", false, "", {}, ""}),
    [](const ::testing::TestParamInfo<CasoParte>& i) { return "caso" + std::to_string(i.index); });

// Choosing the same party twice must not undo the destination picked in between, while choosing
// another party must.
TEST_F(TestataDocumento, ADestinationChosenKeepsItsAddressWhenThePartyIsFoundAgain) {
    ASSERT_FALSE(modello().nuovo(QStringLiteral("DT")));
    modello().impostaParte(QStringLiteral("C2"));
    EXPECT_TRUE(modello().destinazioniCliente());
    // The argument is the Posi of the row in Destinazioni_R, here the only one of C2.
    modello().impostaDestinazione(1);
    EXPECT_EQ(campo("RagSoc1Dest"), "Filiale Nord");
    EXPECT_EQ(campo("LocalitaDest"), "Milano");
    // Were the party's defaults simply written again, the name would go back to "Sede Bianchi" and
    // the destination to 0.
    modello().impostaParte(QStringLiteral("C2"));
    EXPECT_EQ(modello().campo(QStringLiteral("Destinazione")).toInt(), 1);
    EXPECT_EQ(campo("RagSoc1Dest"), "Filiale Nord");
    // A party without destinations empties the field and writes its own address.
    modello().impostaParte(QStringLiteral("C1"));
    EXPECT_FALSE(modello().destinazioniCliente());
    EXPECT_EQ(modello().campo(QStringLiteral("Destinazione")).toInt(), 0);
    EXPECT_EQ(campo("RagSoc1Dest"), "Magazzino Rossi");
    // C2's destination has this field empty, so "reparto 2" can only come from C1's own address.
    EXPECT_EQ(campo("RagSoc2Dest"), "reparto 2");
}

// In an automatic run choosing the party writes no defaults and gives no notices, but an exemption
// left from the previous party still has to go.
TEST_F(TestataDocumento, AnAutomaticRunOnlyClearsTheExemption) {
    ASSERT_FALSE(modello().nuovo(QStringLiteral("FT")));
    modello().impostaParte(QStringLiteral("C1"));
    ASSERT_EQ(modello().codEsenzIvaCliente(), "ES");
    // The first choice of C1 already gave the withholding and credit limit notices, which would
    // hide whether the second one is silent.
    avvisi.clear();
    modello().setFatturazioneAutomatica(true);
    // The payment is emptied so that a default written again would be seen as P1.
    modello().testata()[QStringLiteral("Pagamento")] = QString();
    modello().impostaParte(QStringLiteral("C1"));
    EXPECT_EQ(modello().codEsenzIvaCliente(), "");
    EXPECT_EQ(campo("Pagamento"), "");
    EXPECT_TRUE(avvisi.isEmpty());
}

// Of the notes inserted, 2024/3 and 2023/8 qualify. Number 4 already has an invoice (Fattura 9), 5
// is not to be invoiced, 6 belongs to C2, and 7 is dated one day after the document.
TEST_F(TestataDocumento, TheDeliveryNotesStillToInvoiceUpToTheDocumentsDateAreListedForACustomer) {
    esegui({"INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, Riva, Fatturo, Fattura, Destinazione) "
            "VALUES (2024, 3, 'DT', '2024-03-01', 'C', 'C1', '', 1, 0, 2), (2024, 4, 'DT', '2024-03-02', 'C', 'C1', "
            "'', 1, 9, 0), (2024, 5, 'DT', '2024-03-03', 'C', 'C1', '', 0, 0, 0), (2024, 6, 'DT', '2024-03-04', 'C', "
            "'C2', '', 1, 0, 0), (2023, 8, 'DT', '2023-12-20', 'C', 'C1', '', 1, 0, 0), (2024, 7, 'DT', '2024-03-05', "
            "'C', 'C1', '', 1, 0, 0)"});
    // Set before nuovo(), which copies it into Dt, the upper limit for the list.
    modello().setDataNuovoDocumento(QDate(2024, 3, 4));
    ASSERT_FALSE(modello().nuovo(QStringLiteral("FT")));
    modello().impostaParte(QStringLiteral("C1"));
    const auto& bolle = modello().bolleDaFatturare();
    // An assertion that stops the test, because the lines below index the list.
    ASSERT_EQ(bolle.size(), 2u);
    EXPECT_EQ(bolle[0].NumDoc, 3);
    EXPECT_EQ(bolle[0].Destinazione, 2);
    EXPECT_EQ(bolle[0].Dt, QDate(2024, 3, 1));
    // The 2023 note comes second although it is the older one, so the list is not in date order.
    // It also shows that the year of the note does not limit the search.
    EXPECT_EQ(bolle[1].NumDoc, 8);
    EXPECT_EQ(bolle[1].Anno, 2023);
    // A later document date admits the later note.
    modello().testata()[QStringLiteral("Dt")] = QDate(2024, 3, 5);
    // Writing Dt straight into the header is followed by an explicit refresh. Note 7 of 5 March
    // now falls on the limit, which is included, and makes three.
    modello().aggiornaBolleDaFatturare();
    EXPECT_EQ(modello().bolleDaFatturare().size(), 3u);
}

// ---- the header look-ups

TEST_F(TestataDocumento, CarrierAndTransportCausalFillTheirTextsOnlyOnANewDocument) {
    ASSERT_FALSE(modello().nuovo(QStringLiteral("DT")));
    EXPECT_EQ(campo("CausaleTrasporto"), "vendita"); // the type's causal
    modello().impostaVettore(QStringLiteral("V1"));
    EXPECT_EQ(campo("Vettore1"), "Rapidi srl");
    EXPECT_EQ(campo("Vettore4"), "TO");
    modello().impostaAspetto(QStringLiteral("NONE"));
    EXPECT_EQ(campo("Aspetto"), "scatole");

    documento("DT", 2, {});
    // From here the model shows a stored document, whose texts are empty because documento() was
    // given none.
    ASSERT_FALSE(modello().apri(QStringLiteral("DT"), 2));
    modello().impostaVettore(QStringLiteral("V1"));
    modello().impostaCausaleTrasporto(QStringLiteral("V"));
    // The code is taken but the name and the causal's text stay empty: on a stored document a
    // look-up must not overwrite the texts kept with it.
    EXPECT_EQ(campo("CodiceVettore"), "V1");
    EXPECT_EQ(campo("Vettore1"), "");
    EXPECT_EQ(campo("CausaleTrasporto"), "");
}

// The taxable amount goes into a single stored row, and the expected withholding is checked in
// both withholding slots of the header.
struct CasoRitenuta {
    const char* codice;
    const char* imponibile;
    const char* atteso;
};

void PrintTo(const CasoRitenuta& c, std::ostream* os) {
    *os << '"' << c.codice << "\" on " << c.imponibile;
}

class Ritenuta : public TestataDocumento, public ::testing::WithParamInterface<CasoRitenuta> {};

// The amount is computed from the document's taxable total, so the document is first stored with
// one row and then opened.
TEST_P(Ritenuta, IsRoundedHalfAwayFromZeroOnTheTaxableTotal) {
    const CasoRitenuta& c = GetParam();
    documento("FT", 1, {{c.imponibile, "ES"}});
    ASSERT_FALSE(modello().apri(QStringLiteral("FT"), 1));
    // Makes sure the base is the row amount itself, since a discount would change every expected
    // figure.
    ASSERT_EQ(modello().totali().TotImponibile, m(c.imponibile));
    for (int quale : {1, 2}) {
        // The first withholding has fields without a suffix, the second has the same names ending
        // in 2.
        const QString suffisso = quale == 2 ? QStringLiteral("2") : QString();
        // The 7 is a marker: a computed amount must replace it, and with an empty kind it must
        // still be there afterwards.
        modello().testata()[QStringLiteral("RaImporto") + suffisso] = QVariant::fromValue(m("7"));
        modello().impostaRitenuta(quale, QLatin1String(c.codice));
        // Needs the kind set on the line before, as the rate comes from it.
        modello().calcolaRitenuta(quale);
        EXPECT_EQ(modello().campo(QStringLiteral("RaImporto") + suffisso).value<Money>(), m(c.atteso)) << quale;
    }
}

// R4 is 4%: 1234.56 gives 49.3824, hence 49.38, and the negative total gives the same figure with
// the sign reversed.
INSTANTIATE_TEST_SUITE_P(Casi, Ritenuta,
                         ::testing::Values(CasoRitenuta{"R4", "1234.56", "49.38"}, CasoRitenuta{"R05", "1.00", "0.01"},
                                           CasoRitenuta{"R4", "-1234.56", "-49.38"},
                                           CasoRitenuta{"", "1234.56", "7"}), // no kind: left alone
                         [](const ::testing::TestParamInfo<CasoRitenuta>& i) {
                             return "caso" + std::to_string(i.index);
                         });

// A computed withholding is never left behind by the rows added after it; an amount the user wrote stays.
TEST_F(TestataDocumento, AComputedWithholdingFollowsTheTotalsAndAWrittenOneStays) {
    // A row of 500 brings the total from 1000 to 1500, so a 4% withholding moves from 40 to 60.
    documents::RigaDocumento altra;
    altra.Importo = m("500");
    altra.CodIva = QStringLiteral("ES");
    // A lambda, so that each call reads the amounts the header holds at that moment, for the first
    // document and then for the second.
    auto ritenute = [&] { return std::pair{importo("RaImporto"), importo("RaImporto2")}; };

    documento("FT", 1, {{"1000", "ES"}});
    ASSERT_FALSE(modello().apri(QStringLiteral("FT"), 1));
    for (int quale : {1, 2}) {
        modello().impostaRitenuta(quale, QStringLiteral("R4"));
        modello().calcolaRitenuta(quale);
    }
    // Both amounts were computed as 40. Replacing the second with 35 makes it one written by the
    // user, which the next calculation must respect.
    modello().testata()[QStringLiteral("RaImporto2")] = QVariant::fromValue(m("35"));
    modello().aggiungiRighe({altra});
    // The withholdings are brought up to date by this calculation: the first becomes 60, the
    // second stays 35.
    modello().calcolaTotali();
    EXPECT_EQ(ritenute(), std::pair(m("60"), m("35")));

    // Stored: the amount that is the computation follows, another one stays.
    documento("FT", 2, {{"1000", "ES"}});
    // No record says which amount was computed, so the value decides: 40 is 4% of 1000 and follows
    // the total, 12 is not and stays.
    esegui({"UPDATE FattureCli SET RaCod = 'R4', RaImporto = 40, RaCod2 = 'R4', RaImporto2 = 12 WHERE NumDoc = 2"});
    ASSERT_FALSE(modello().apri(QStringLiteral("FT"), 2));
    modello().aggiungiRighe({altra});
    modello().calcolaTotali();
    EXPECT_EQ(ritenute(), std::pair(m("60"), m("12")));
}

TEST_F(TestataDocumento, AWithholdingKindKeepsADescriptionTypedBefore) {
    ASSERT_FALSE(modello().nuovo(QStringLiteral("FT")));
    modello().impostaRitenuta(2, QStringLiteral("R4"));
    EXPECT_EQ(campo("RaDescrizione2"), "ritenuta 4%");
    modello().testata()[QStringLiteral("RaDescrizione2")] = QStringLiteral("mia");
    // The second kind replaces the code only, since the description no longer is the one R4 had
    // filled in.
    modello().impostaRitenuta(2, QStringLiteral("R05"));
    EXPECT_EQ(campo("RaCod2"), "R05");
    EXPECT_EQ(campo("RaDescrizione2"), "mia");
}

// ---- a new document

TEST_F(TestataDocumento, ANewDocumentTakesTheTypeTheDateAndTheCompanySettings) {
    // Both settings are written before nuovo(), because the new document is expected to show them
    // at once.
    config("StampoDataOra", "1");
    config("ScadenzePagamento", "1");
    modello().setDataNuovoDocumento(QDate(2024, 6, 3));
    // One second of margin, so that a DataOra stored without fractions of a second does not fall
    // before the start of the test.
    const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_FALSE(modello().nuovo(QStringLiteral("FA")));
    EXPECT_TRUE(modello().nuovoDocumento());
    EXPECT_TRUE(modello().aperto());
    // NumDoc stays 0 on a new document, the number being only proposed by numeroProposto(). 1
    // January 1980 stands for an empty date.
    const std::pair<const char*, QVariant> attesi[] = {{"NumDoc", 0},
                                                       {"Anno", anno},
                                                       {"TipoDoc", "FA"},
                                                       {"CFP", "C"},
                                                       {"Riva", "V"},
                                                       {"CausaleMag", "VEN"},
                                                       {"CS", "S"},
                                                       {"Mag", "M1"},
                                                       {"Trasporto", "M"},
                                                       {"Aspetto", "scatole"},
                                                       {"Porto", "F"},
                                                       {"CodiceCausaleTrasporto", "V"},
                                                       {"Fatturo", false},
                                                       {"StampoDataOra", true},
                                                       {"Dt", QDate(2024, 6, 3)},
                                                       {"CliFor", ""},
                                                       {"DtIncasso", QDate(1980, 1, 1)}};
    for (const auto& [nome, valore] : attesi)
        EXPECT_EQ(modello().campo(QLatin1String(nome)), valore) << nome;
    EXPECT_GE(modello().campo(QStringLiteral("DataOra")).toDateTime(), prima);
    EXPECT_TRUE(modello().scadenzePagamento);
    EXPECT_TRUE(modello().speseRibaDaProporre());
    EXPECT_TRUE(modello().scadenzePagamentoVisibile());
    EXPECT_TRUE(modello().righe().empty());
    EXPECT_TRUE(avvisi.isEmpty());

    // An empty setting must read as off, just like "0" for the other one.
    config("StampoDataOra", "");
    config("ScadenzePagamento", "0");
    ASSERT_FALSE(modello().nuovo(QStringLiteral("MV")));
    EXPECT_FALSE(modello().campo(QStringLiteral("StampoDataOra")).toBool());
    EXPECT_FALSE(modello().scadenzePagamento);
    EXPECT_FALSE(modello().speseRibaDaProporre());
    EXPECT_FALSE(modello().scadenzePagamentoVisibile());
    // A refusal changes nothing: the document shown stays.
    EXPECT_EQ(modello().nuovo(QStringLiteral("??"))->messaggio, "tipo documento inesistente: ??");
    EXPECT_TRUE(modello().aperto());
    EXPECT_EQ(modello().tipo().Cod, "MV");
}

// Invoices are numbered by the highest protocol of their VAT register, the other types tried here
// by the highest number of their own type, in both cases within the year.
TEST_F(TestataDocumento, TheProposedNumberFollowsTheRegisterOrTheTypeOfTheYear) {
    ASSERT_FALSE(modello().nuovo(QStringLiteral("FT")));
    EXPECT_EQ(modello().numeroProposto(), 1);
    ASSERT_FALSE(modello().nuovo(QStringLiteral("DT")));
    EXPECT_EQ(modello().numeroProposto(), 1);
    esegui(
        {"INSERT INTO Articoli (Anno, NumDoc, Riva, NProt) VALUES (2024, 1, 'V', 8), (2024, 2, 'A', 30), "
         "(2023, 3, 'V', 40)",
         "INSERT INTO FattureCli (Anno, NumDoc, TipoDoc) VALUES (2024, 3, 'DT'), (2024, 9, 'MV'), (2023, 12, 'DT')"});
    // Register V of 2024 reaches 8, so FT and FA get 9, ignoring the 40 of 2023. Register A
    // reaches 30, so FF gets 31. DT gets 4 after its number 3, without regard to MV's 9 or the 12
    // of 2023, and SC starts at 1.
    const std::pair<const char*, int> attesi[] = {{"FT", 9}, {"FA", 9}, {"FF", 31}, {"DT", 4}, {"SC", 1}};
    for (const auto& [tipo, numero] : attesi) {
        ASSERT_FALSE(modello().nuovo(QLatin1String(tipo)));
        EXPECT_EQ(modello().numeroProposto(), numero) << tipo;
    }
    documento("SC", 1, {});
    ASSERT_FALSE(modello().apri(QStringLiteral("SC"), 1));
    // A stored document already has its number, so the proposal is 0.
    EXPECT_EQ(modello().numeroProposto(), 0);
}

TEST_F(TestataDocumento, ATypeThatUnloadsABillOfMaterialsSaysSo) {
    // Naming a second type here is what makes DF unload components; the notice for a new document
    // quotes that type's code and description.
    esegui({"UPDATE TipiFattureCli SET TipoDocScaricoDB = 'MV' WHERE Cod = 'DF'"});
    ASSERT_FALSE(modello().nuovo(QStringLiteral("DF")));
    ASSERT_EQ(avvisi.size(), 1);
    EXPECT_EQ(avvisi[0], "si tratta di un tipo documento che scarica automaticamente la distinta base\n"
                         "(verrà creato un documento di tipo MV movimento)");
    documento("DF", 1, {}, "F", "F1");
    // The notice of the new document is still in the list, and the stored one must give a
    // different text and nothing else.
    avvisi.clear();
    ASSERT_FALSE(modello().apri(QStringLiteral("DF"), 1));
    EXPECT_EQ(avvisi, QStringList{"si tratta di un carico correlato ad uno scarico automatico di componenti"});
}

// ---- a stored document

TEST_F(TestataDocumento, AStoredDocumentKeepsItsStoredValues) {
    // The stored values differ from C1's defaults (P9 against P1, A9 against A1, another carrier
    // name), so a default written over them would show. CFP and CS are stored empty on purpose.
    // The rows are inserted out of order, along with rows of number 8 and of 2023 that must not be
    // read.
    esegui({"INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, Pagamento, Agente, Varie1, ScontoCassa, "
            "CodiceVettore, Vettore1, DtIncasso, CS, Destinazione, RagSoc1Dest, Riva) VALUES (2024, 7, 'FA', "
            "'2024-04-02', '', 'C1', 'P9', 'A9', 'mia', 1, 'V1', 'altro vettore', '1999-12-30', '', 4, 'Cantiere', "
            "'V')",
            "INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, CodiceRiga, Importo, CodIva) VALUES (2024, 7, "
            "'FA', 200, 'B', 20, '22'), (2024, 7, 'FA', 100, 'A', 10, '22'), (2024, 8, 'FA', 100, 'X', 5, '22'), "
            "(2023, 7, 'FA', 100, 'Y', 5, '22')"});
    ASSERT_FALSE(modello().apri(QStringLiteral("FA"), 7));
    EXPECT_FALSE(modello().nuovoDocumento());
    EXPECT_EQ(modello().numeroMemorizzato(), 7);
    // The empty CFP and CS and the missing CausaleMag are filled in as for the type. RaCod stays
    // empty although C1 has R4, and a DtIncasso of 30 December 1999 reads as the empty date.
    const std::pair<const char*, QVariant> attesi[] = {{"CFP", "C"},
                                                       {"Pagamento", "P9"},
                                                       {"Agente", "A9"},
                                                       {"Varie1", "mia"},
                                                       {"Vettore1", "altro vettore"},
                                                       {"Destinazione", 4},
                                                       {"RagSoc1Dest", "Cantiere"},
                                                       {"RaCod", ""},
                                                       {"DtIncasso", QDate(1980, 1, 1)},
                                                       {"CS", "S"},
                                                       {"CausaleMag", "VEN"},
                                                       {"Dt", QDate(2024, 4, 2)}};
    for (const auto& [nome, valore] : attesi)
        EXPECT_EQ(modello().campo(QLatin1String(nome)), valore) << nome;
    EXPECT_EQ(importo("ScontoCassa"), m("1"));
    EXPECT_TRUE(avvisi.isEmpty()) << avvisi.join(u'|').toStdString(); // no withholding, no credit limit
    // Rows added while changing a stored invoice get the exemption too.
    EXPECT_EQ(modello().codEsenzIvaCliente(), "ES");
    ASSERT_EQ(modello().righe().size(), 2u);
    // Rows are ordered by Posi: A at 100 precedes B at 200, although B was inserted first.
    EXPECT_EQ(modello().righe()[0].CodiceRiga, "A");
    EXPECT_EQ(modello().righe()[1].CodiceRiga, "B");
    // Num tells the rows apart in memory and is not stored, so loading has to give each row its
    // own.
    EXPECT_NE(modello().righe()[0].Num, modello().righe()[1].Num);
    // The rows make 30, less the document's own 1% cash discount, which gives 29.70. C1's discount
    // of 3 would give 29.10.
    EXPECT_EQ(modello().totali().TotImponibile, m("29.70"));
    EXPECT_EQ(modello().numeroProposto(), 0);

    const quendal::Esito assente = modello().apri(QStringLiteral("FA"), 99);
    // The error has to be present before its message is read on the next line.
    ASSERT_TRUE(assente);
    EXPECT_EQ(assente->messaggio, ""); // nothing to tell
    // Unlike a refused nuovo(), a failed apri() leaves no document on show.
    EXPECT_FALSE(modello().aperto());
}

struct CasoAvvisi {
    const char* nome;
    // A negative number stands for the DT with the same absolute value; a positive one is an FT.
    qint32 numero;
    bool perRistampa;
    bool automatica;
    std::vector<const char*> attesi;
};

void PrintTo(const CasoAvvisi& c, std::ostream* os) {
    *os << c.nome;
}

class AvvisiMemorizzato : public TestataDocumento, public ::testing::WithParamInterface<CasoAvvisi> {};

// Three documents are set against one printed register, one printed journal and one payment entry,
// so that each notice appears only where its condition holds.
TEST_P(AvvisiMemorizzato, TellTheRegisterTheJournalAndThePaymentEntry) {
    const CasoAvvisi& c = GetParam();
    // Register V is printed up to protocol 5 of 2024 and the journal up to 15 May. Of the two rows
    // of entry 33, the one with TipoRiga 9 carries the account named in the payment notice.
    esegui({"INSERT INTO UltProtStRegIva (Riva, Anno, UltProtSt) VALUES ('V', 2024, 5)",
            "INSERT INTO UltimaDataLibro (Dt) VALUES ('2024-05-15')",
            "INSERT INTO Conti (Cod, Descrizione) VALUES ('1001', 'Cassa')",
            "INSERT INTO Movimenti (Anno, NumDoc, Posi, Conto, TipoRiga) VALUES (2024, 33, 100, '1400', 1), "
            "(2024, 33, 200, '1001', 9)"});
    documento("FT", 5, {});
    documento("FT", 6, {});
    documento("DT", 5, {});
    // Number 6 is beyond the last printed protocol and dated after the journal, which leaves only
    // the payment entry to report. The second update is limited to FT and links it to entry 33.
    esegui({"UPDATE FattureCli SET Dt = '2024-06-01' WHERE NumDoc = 6", "UPDATE FattureCli SET Articolo = 33 WHERE "
                                                                        "TipoDoc = 'FT' AND NumDoc = 6"});
    // Set before opening, since the notices are given by apri() itself.
    modello().setFatturazioneAutomatica(c.automatica);
    const QString tipo = c.numero < 0 ? QStringLiteral("DT") : QStringLiteral("FT");
    ASSERT_FALSE(modello().apri(tipo, std::abs(c.numero), c.perRistampa));
    QStringList attesi;
    for (const char* a : c.attesi)
        attesi << t(a);
    EXPECT_EQ(avvisi, attesi);
}

const char* const kRegistro = "documento già stampato su registro iva";
const char* const kLibro = "data registrazione contabile antecedente all'ultima data già stampata su libro giornale";
// The last line joins code and description of the account as found in Conti.
const char* const kPagamento = "Questa fattura ha creato la registrazione del pagamento \n1001 Cassa";

// The same FT 5 gives two notices when opened normally and none for a reprint or in an automatic
// run. DT 5 has the same number but belongs to no VAT register.
INSTANTIATE_TEST_SUITE_P(
    Casi, AvvisiMemorizzato,
    ::testing::Values(CasoAvvisi{"printed and before the journal", 5, false, false, {kRegistro, kLibro}},
                      CasoAvvisi{"reprint", 5, true, false, {}}, CasoAvvisi{"automatic", 5, false, true, {}},
                      CasoAvvisi{"not printed, with a payment entry", 6, false, false, {kPagamento}},
                      CasoAvvisi{"no register", -5, false, false, {}}),
    [](const ::testing::TestParamInfo<CasoAvvisi>& i) { return "caso" + std::to_string(i.index); });

// ---- the due-date print option

TEST_F(TestataDocumento, TheDueDateOptionEmptiesTheTextAndIsKeptForTheNextDocument) {
    ASSERT_FALSE(modello().nuovo(QStringLiteral("FT")));
    modello().testata()[QStringLiteral("ScadPag")] = QStringLiteral("30 gg");
    modello().impostaScadenzePagamento(true);
    EXPECT_EQ(campo("ScadPag"), "30 gg");
    // Only switching the option off empties the text; switching it on, just above, left it alone.
    modello().impostaScadenzePagamento(false);
    EXPECT_EQ(campo("ScadPag"), "");
    ASSERT_FALSE(modello().salvaScadenzePagamento());
    modello().impostaScadenzePagamento(true);
    // Off was saved first and on now, so the next document must find the last value saved.
    ASSERT_FALSE(modello().salvaScadenzePagamento());
    ASSERT_FALSE(modello().nuovo(QStringLiteral("FA")));
    EXPECT_TRUE(modello().scadenzePagamento);

    // Not an invoice: the click does nothing.
    ASSERT_FALSE(modello().nuovo(QStringLiteral("DT")));
    modello().testata()[QStringLiteral("ScadPag")] = QStringLiteral("testo");
    // On a DT the call must change neither the text nor the option, which is still on from the
    // invoice.
    modello().impostaScadenzePagamento(false);
    EXPECT_EQ(campo("ScadPag"), "testo");
    EXPECT_TRUE(modello().scadenzePagamento);
    // A supplier invoice never shows the box.
    ASSERT_FALSE(modello().nuovo(QStringLiteral("FF")));
    EXPECT_FALSE(modello().scadenzePagamentoVisibile());
}

// ---- the row as a record

TEST_F(TestataDocumento, ARowGoesThroughItsRecordAndTheTableUnchanged) {
    // The fields get values other than their defaults, so one lost or swapped on the way through
    // the table makes the final comparison fail.
    documents::RigaDocumento r;
    r.NumDoc = 3;
    r.TipoDoc = QStringLiteral("DT");
    r.Anno = anno;
    r.Posi = 200;
    r.Dt = QDate(2024, 2, 29);
    r.CliFor = QStringLiteral("C1");
    r.CFP = QStringLiteral("C");
    r.CausaleMag = QStringLiteral("VEN");
    r.CS = QStringLiteral("S");
    r.Mag = QStringLiteral("M1");
    r.NumDocCarico = QStringLiteral("B-17");
    r.DtDocCarico = QDate(2024, 2, 20);
    r.CodiceRiga = QStringLiteral("P1");
    r.CodPrCli = QStringLiteral("X-1");
    // The line break inside the description has to survive storage as it is.
    r.Descrizione = QStringLiteral("vite\r\nda 4");
    r.UM = QStringLiteral("pz");
    r.Quantita = m("2.5");
    r.Prezzo = m("1.2345");
    r.Sc1 = m("10");
    r.Sc2 = m("5");
    r.Sc3 = m("1.5");
    r.Importo = m("2.63");
    r.Costo = m("0.75");
    r.Prov = m("3");
    r.CodIva = QStringLiteral("22");
    r.Conto = QStringLiteral("0501");
    r.Omaggio = true;
    r.Campo1 = m("1.1");
    r.Campo2 = m("-2");
    r.QuantitaA = m("0.25");
    r.PrezzoA = m("12.345");
    r.Lotto = QStringLiteral("L9");
    r.DtScad = QDate(2025, 1, 31);
    r.NL1 = 41;
    r.NL2 = 40;
    r.NL3 = 39;
    r.Progr = 7;
    r.Scaricato = true;
    r.Ordine = 12;
    r.PosiOrdine = 300;
    r.OrdineSaldato = true;
    r.Commessa = 5;
    r.PosiCommessa = 99999;
    r.Ut = true;
    r.Cliente = 8;
    r.Matricola = QStringLiteral("SN-1");

    const QVariantMap rec = r.record();
    QStringList colonne, segni;
    QVariantList valori;
    // One pass over the map fills the three lists, so each column, placeholder and value keeps the
    // same position.
    for (auto it = rec.cbegin(); it != rec.cend(); ++it) {
        colonne << it.key();
        segni << QStringLiteral("?");
        valori << it.value();
    }
    // Both texts are passed in a single arg() call, which replaces the two markers at once and
    // does not search the inserted text for further ones.
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (%1) VALUES (%2)").arg(colonne.join(u','), segni.join(u',')),
                valori);
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM FattureCli_r"), true);
    QVariantMap letto;
    for (int i = 0; i < rs->mFields().Count(); ++i)
        letto.insert(rs->mFields().Item(i).Name(), rs->mFields().Item(i).Value());
    rs->mClose();
    const documents::RigaDocumento x = documents::RigaDocumento::daRecord(letto);
    // Comparing the maps covers all the columns at once. The ID read from the table is not part of
    // a row's record and so does not disturb the comparison.
    EXPECT_EQ(x.record(), rec);
    EXPECT_EQ(x.Num, 0); // never stored

    // A record without values reads as empty values, the empty date included.
    const documents::RigaDocumento vuota = documents::RigaDocumento::daRecord({});
    EXPECT_EQ(vuota.Dt, QDate(1980, 1, 1));
    EXPECT_TRUE(vuota.Importo.isZero());
    EXPECT_EQ(vuota.CodiceRiga, "");
}

// Guards against a column added to the table but forgotten in record(), and against a key in
// record() that the table does not have.
TEST_F(TestataDocumento, ARowsRecordHoldsEveryColumnOfTheRowsTableButItsKey) {
    // The table has no rows here, but the record set still describes its columns.
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM FattureCli_r"), true);
    QStringList colonne;
    for (int i = 0; i < rs->mFields().Count(); ++i)
        colonne << rs->mFields().Item(i).Name();
    rs->mClose();
    colonne.removeAll(QStringLiteral("ID"));
    // QVariantMap returns its keys in ascending order, so the table's columns must be sorted
    // before the two lists can be compared.
    colonne.sort();
    EXPECT_EQ(documents::RigaDocumento().record().keys(), colonne);
}

} // namespace
