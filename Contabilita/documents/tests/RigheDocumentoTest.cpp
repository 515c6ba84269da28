// The rows of a document: opening a row, the item's data, the checks that write it, the stock and lot checks of
// the user's confirmation, deletion and the lot guards.
#include "Contabilita/documents/RigheDocumento.h"
#include "Contabilita/documents/Documento.h"

#include "Contabilita/items/tests/DittaAperta.h"

namespace {

using documents::Documento;
using documents::RigaDocumento;
using documents::RigheDocumento;

// The parse result is dereferenced unchecked, so a test must pass text that Money::parse accepts,
// with a point before the decimals, as in "25.65".
Money m(const char* testo) {
    return *Money::parse(QString::fromLatin1(testo));
}

// Fixture of a company with a small, fixed set of tables and one document under test. The document
// talks to the user through two callbacks: a question is logged in domande and answered with
// risposta, a notice is logged in avvisi. A test therefore sets risposta before the call that may
// ask, and reads the two lists afterwards.
class Righe : public items_test::DittaAperta {
protected:
    // The base runs first because ge and db, used below, come from it. The rows here are chosen so
    // that a wrong rule gives a visibly different result: see the codes and accounts that sort
    // first but must be passed over.
    void SetUp() override {
        DittaAperta::SetUp();
        ge.Anno = anno;
        // '05' is the lowest VAT code but carries a non-deductible share of 40, and '0001' is the
        // lowest account but is marked 'C'. A search for the lowest usable ones must skip both and
        // arrive at '10' and '0401', which the FX case of the item test expects. P1, P2 and P3
        // differ in price, typed cost and codes, so that each source of a row's data can be told
        // from the others.
        esegui({
            "INSERT INTO CodiciIva (Cod, Perc, PercInd) VALUES ('05', 22, 40)",
            "INSERT INTO CodiciIva (Cod, Perc, PercInd) VALUES ('10', 10, 0)",
            "INSERT INTO CodiciIva (Cod, Perc, PercInd) VALUES ('22', 22, 0)",
            "INSERT INTO CodiciIva (Cod, Perc, PercInd) VALUES ('ES', 0, 0)",
            "INSERT INTO CodiciIva (Cod, Perc, PercInd) VALUES ('IND', 22, 40)",
            "INSERT INTO Conti (Cod, CFP) VALUES ('0001', 'C')",
            "INSERT INTO Conti (Cod, CFP) VALUES ('0401', 'P')",
            "INSERT INTO Conti (Cod, CFP) VALUES ('0501', 'P')",
            "INSERT INTO CausaliMag (Cod, CS) VALUES ('V', 'S')",
            "INSERT INTO CausaliMag (Cod, CS) VALUES ('A', 'C')",
            "INSERT INTO Agenti (Cod, Prov) VALUES ('AG', 5)",
            // FT invoice on register V; FX an invoice whose type proposes no VAT code nor account; NC a customer
            // invoice that loads (a return); BO a delivery note not to invoice; EI the opening stock; CF a supplier
            // load that also unloads a bill of materials; RF a return to the supplier.
            "INSERT OR REPLACE INTO TipiFattureCli (Cod, TipoStampa, CFP, Riva, CodIva, Conto, CausaleMag, Campo1) "
            "VALUES ('FT', 'FATTURA', 'C', 'V', '22', '0501', 'V', ''), "
            "('FX', 'FATTURA', 'C', 'V', '', '', 'V', ''), "
            "('NC', 'FATTURA', 'C', 'V', '22', '0501', 'A', ''), "
            "('BO', 'BOLLA', 'C', '', '22', '0501', 'V', 'colli'), "
            "('EI', 'MOVIMENTO', 'C', '', '', '', 'A', '')",
            "INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP, CausaleMag, TipoDocScaricoDB) VALUES "
            "('CF', 'BOLLA', 'F', 'A', 'SD'), ('RF', 'BOLLA', 'F', 'V', '')",
            "INSERT INTO Clienti (Cod, Prezzi123, Agente) VALUES ('C1', 1, 'AG')",
            "INSERT INTO Clienti (Cod, Prezzi123, EsenzioneIva) VALUES ('C2', 0, 'ES')",
            "INSERT INTO Fornitori (Cod) VALUES ('F1')",
            "INSERT INTO CodiciRiga (Cod, UM, Descrizione, Campo1, Prezzo, Sc, Prov, CostoDigitato, CodIva, Conto) "
            "VALUES ('P1', 'pz', 'Vite', 7, 10, 10, 4, 0, '', ''), ('P2', 'kg', 'Dado', 0, 0, 0, 0, 0, '', ''), "
            "('P3', 'pz', 'Bullone', 0, 2, 0, 0, 3, '10', '0401'), ('PF', 'pz', 'Telaio', 0, 0, 0, 0, 0, '', '')",
            "INSERT INTO Prodottifor_R (Cod, Posi, Fornitore, Codprfor, Prezzo, Sc1, Sc2, Sc3) VALUES "
            "('P1', 10, 'F1', 'X9', 6, 2, 0, 0), ('P2', 10, 'F1', '', 0, 3, 0, 0)",
            "INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('PF', 10, 'P1', 2)",
            // The opening stock of every item, at 4.00: the last cost.
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Quantita, Prezzo, CS, CausaleMag, "
            "CFP) VALUES ('EI', 1, 2024, '2024-01-01', 100, 'P1', 10, 4, 'C', 'A', 'C'), "
            "('EI', 1, 2024, '2024-01-01', 200, 'P2', 10, 4, 'C', 'A', 'C'), "
            "('EI', 1, 2024, '2024-01-01', 300, 'P3', 10, 4, 'C', 'A', 'C'), "
            "('EI', 1, 2024, '2024-01-01', 400, 'PF', 10, 4, 'C', 'A', 'C')",
            // C2's last invoice of P2 gave it VAT code 10.
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Quantita, Prezzo, CodIva, "
            "CFP, CliFor) VALUES ('FT', 9, 2024, '2024-02-01', 100, 'P2', 1, 3.5, '10', 'C', 'C2')",
        });
        // The document is created once the tables are filled, so a test starts with an empty
        // document over complete data.
        nuovoDoc();
    }
    // The document was built on ge and *db, so it is released before the base takes them down.
    void TearDown() override {
        doc.reset();
        DittaAperta::TearDown();
    }
    // Replaces the document and wires its callbacks to this fixture. The logs, risposta and the
    // settings written by config() carry over, so a test that changes document halfway must clear
    // the logs itself.
    void nuovoDoc() {
        doc = std::make_unique<Documento>(ge, *db);
        doc->setInterlocutore({[this](const QString& d) {
                                   // The answer is read when the question is asked, not when the
                                   // callback is installed, so changing risposta between two calls
                                   // works on the same document.
                                   domande << d;
                                   return risposta;
                               },
                               [this](const QString& t) { avvisi << t; }});
    }
    // Opens a new document of the given type; an empty `parte` leaves it without a party, which
    // some tests need. An Esito that converts to false means success, hence ASSERT_FALSE. The
    // questions are not cleared here, only the notices. A failed ASSERT leaves this helper but not
    // the test that called it.
    void apre(const char* tipo, const char* parte = "") {
        ASSERT_FALSE(doc->nuovo(QLatin1String(tipo)));
        if (*parte)
            doc->impostaParte(QLatin1String(parte));
        avvisi.clear(); // the type's and the party's own notices
    }
    // Writes one setting of the "config" section through ge.dbx. It stays in force for later
    // documents of the same test, and a document already open sees the change too, as the tests
    // that switch PropongoCostoDigitato rely on.
    void config(const char* chiave, const char* valore) {
        ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("config"), QLatin1String(chiave),
                                                  QLatin1String(valore), ge.dbx));
    }
    // A confirmed row of `codice` and `quantita`, written with no screen work.
    void scrive(const char* codice, const char* quantita, const char* lotto = "") {
        // The fields are set straight on the open row instead of through impostaProdotto, so no
        // price, description or code is proposed from the item. The row is written by
        // confermaRiga, not confermaRigaUtente, so the stock and lot checks of the user's
        // confirmation do not get in the way of preparing a test.
        doc->nuovaRiga(true);
        doc->rigaAperta().CodiceRiga = QLatin1String(codice);
        doc->rigaAperta().Quantita = m(quantita);
        doc->rigaAperta().Lotto = QLatin1String(lotto);
        ASSERT_FALSE(doc->confermaRiga(true));
    }
    // Gives a written row a text of its own, so that a comparison with an expected refusal fails
    // with a readable message. An empty text is different: it is a refusal without a message, as
    // when the user answers no.
    QString messaggio(const quendal::Esito& e) { return e ? e->messaggio : QStringLiteral("<scritta>"); }

    std::unique_ptr<Documento> doc;
    // Both lists grow until a test clears them; several checks compare the whole list, so a
    // leftover entry makes them fail.
    QStringList domande, avvisi;
    // Yes by default, which lets the deletions used as mere preparation go through their question.
    bool risposta = true;
};

// ---- opening a row

TEST_F(Righe, ANewRowTakesTheHighestPositionPlusOneHundred) {
    // No party is needed: a delivery note takes empty rows, with neither item nor quantity.
    apre("BO");
    for (qint32 atteso : {100, 200, 300}) {
        doc->nuovaRiga();
        EXPECT_EQ(doc->rigaAperta().Posi, atteso);
        ASSERT_FALSE(doc->confermaRiga(true));
    }
    // Deleting the row at 200 leaves 100 and 300. The next position is counted from the highest,
    // 300, so the gap is not filled and the new row gets 400.
    ASSERT_FALSE(doc->modificaRiga(doc->righe()[1].Num));
    ASSERT_FALSE(doc->eliminaRiga());
    doc->nuovaRiga();
    EXPECT_EQ(doc->rigaAperta().Posi, 400);
    // Closing drops the open row with its position 400, so the rows added next start from 300 and
    // get 310 and 320.
    doc->chiudeRiga();
    // Rows from elsewhere without a position follow the last by 10.
    doc->aggiungiRighe({RigaDocumento{}, RigaDocumento{}});
    QList<qint32> posizioni;
    QSet<qint32> numeri;
    for (const RigaDocumento& r : doc->righe()) {
        posizioni << r.Posi;
        numeri << r.Num;
    }
    EXPECT_EQ(posizioni, (QList<qint32>{100, 300, 310, 320}));
    // Num must differ between rows, those added in bulk included, because it is the handle by
    // which modificaRiga finds a row.
    EXPECT_EQ(numeri.size(), 4);
}

// C1 has no exemption and has agent AG at 5, so the type's code 22 stands and the commission is 5.
// C2 has exemption ES and no agent: ES wins over the type's 22 and the commission stays zero.
TEST_F(Righe, ANewRowStartsWithTheTypesCodesOrThePartysExemptionAndTheAgentsCommission) {
    apre("FT", "C1");
    doc->nuovaRiga();
    EXPECT_EQ(doc->rigaAperta().CodIva, QStringLiteral("22"));
    EXPECT_EQ(doc->rigaAperta().Conto, QStringLiteral("0501"));
    EXPECT_EQ(doc->rigaAperta().Prov, m("5"));

    nuovoDoc();
    apre("FT", "C2");
    doc->nuovaRiga();
    EXPECT_EQ(doc->rigaAperta().CodIva, QStringLiteral("ES"));
    EXPECT_EQ(doc->rigaAperta().Prov, Money());
}

TEST_F(Righe, AStoredRowThatFulfilledAnOrderWarnsOnlyOnAStoredDocument) {
    // Header and row are inserted directly, so that apri() reads back a row already marked as
    // having fulfilled order 7.
    esegui({"INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, CS, CausaleMag) VALUES "
            "(2024, 5, 'BO', '2024-03-01', 'C', 'C1', 'S', 'V')",
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, CodiceRiga, Quantita, Ordine, PosiOrdine, "
            "OrdineSaldato) VALUES ('BO', 5, 2024, 100, 'P1', 1, 7, 10, 1)"});
    ASSERT_FALSE(doc->apri(QStringLiteral("BO"), 5));
    // Opening a document may give notices of its own; they are dropped so that the comparison
    // below sees just the one from modificaRiga.
    avvisi.clear();
    ASSERT_EQ(doc->righe().size(), 1u);
    ASSERT_FALSE(doc->modificaRiga(doc->righe()[0].Num));
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("questa riga ha scaricato un ordine: se si variano codice,q.tà, ed "
                                                 "altri dati potrebbe essere necessario rettificare anche l'ordine")});

    avvisi.clear();
    nuovoDoc();
    apre("BO", "C1");
    // The row has the same order marks as the stored one, but enters a new document in memory.
    // With the marks equal, the silence can come only from the document not being a stored one.
    RigaDocumento r;
    r.Ordine = 7;
    r.OrdineSaldato = true;
    doc->aggiungiRighe({r});
    ASSERT_FALSE(doc->modificaRiga(doc->righe()[0].Num));
    EXPECT_TRUE(avvisi.isEmpty());
}

// ---- the checks of a row

TEST_F(Righe, TheRowChecksRefuseInTheirOrderAndLeaveTheRowOpen) {
    // The order of the checks shows in the second case: quantity missing, account missing and a
    // VAT code with a non-deductible share, yet the message is the one on the quantity. The VAT
    // share is checked even with price 0 and on a type without a register, while account and code
    // are demanded just where a priced row goes to a register. The size check looks at the
    // magnitude: 1,200,000 x 1,000,000 is refused and so is -3 x 999,999,999,999, while 1,000 x
    // 50,000,000 passes.
    const struct {
        const char* tipo;
        const char* quantita;
        const char* prezzo;
        const char* conto;
        const char* iva;
        const char* atteso; // nullptr: written
    } casi[] = {
        {"BO", "0", "5", "0501", "22", "se si imposta il Prezzo bisogna anche impostare la Quantita"},
        {"FT", "0", "5", "", "IND", "se si imposta il Prezzo bisogna anche impostare la Quantita"},
        {"EI", "0", "5", "", "", nullptr}, // the opening stock may carry a price alone
        {"FT", "1", "5", "", "22", "manca conto"},
        {"BO", "1", "5", "", "", nullptr}, // no register, no invoice: neither account nor VAT code
        {"FT", "0", "0", "", "", nullptr}, // a descriptive row
        {"FT", "1", "5", "0501", "", "manca codice iva"},
        {"FT", "2", "0", "0501", "IND", "non si possono utilizzare codici iva con iva indetraibile"},
        {"BO", "0", "0", "", "IND", "non si possono utilizzare codici iva con iva indetraibile"},
        {"BO", "1", "5", "", "NONE", nullptr}, // a code not in the table has no non-deductible share
        {"FT", "1200000", "1000000", "0501", "22",
         "importo della riga troppo grande: correggere la quantità o il prezzo"},
        {"BO", "-3", "999999999999", "", "", "importo della riga troppo grande: correggere la quantità o il prezzo"},
        {"FT", "1000", "50000000", "0501", "22", nullptr}, // fifty thousand million: still an amount
    };
    for (const auto& c : casi) {
        // A new document for each case, so that the number of rows after the confirmation is 0 or
        // 1 and owes nothing to the case before.
        nuovoDoc();
        apre(c.tipo);
        doc->nuovaRiga();
        // The fields are filled after nuovaRiga because it has already put the type's code and
        // account in the row; the cases with empty ones need them overwritten.
        RigaDocumento& r = doc->rigaAperta();
        r.Quantita = m(c.quantita);
        r.Prezzo = m(c.prezzo);
        r.Conto = QLatin1String(c.conto);
        r.CodIva = QLatin1String(c.iva);
        const quendal::Esito e = doc->confermaRiga(false);
        SCOPED_TRACE(std::string(c.tipo) + " q=" + c.quantita + " p=" + c.prezzo + " iva=" + c.iva);
        if (c.atteso) {
            EXPECT_EQ(messaggio(e), QString::fromUtf8(c.atteso));
            // A refusal must write nothing and lose nothing: the row stays open with the typed
            // values, ready to be corrected and confirmed again.
            EXPECT_TRUE(doc->righe().empty());
            ASSERT_TRUE(doc->rigaInModifica());
            EXPECT_EQ(doc->rigaAperta().Quantita, m(c.quantita));
        } else {
            EXPECT_FALSE(e) << messaggio(e).toStdString();
            EXPECT_EQ(doc->righe().size(), 1u);
            EXPECT_FALSE(doc->rigaInModifica());
        }
    }
}

TEST_F(Righe, APositionTakenByAnotherRowIsRefused) {
    apre("BO");
    scrive("P1", "1");
    scrive("P2", "1");
    // The second row, at 200, is opened and sent to 100, where the first one stands. After the
    // refusal it is still open, so the next attempt just changes its position to 50.
    ASSERT_FALSE(doc->modificaRiga(doc->righe()[1].Num));
    doc->rigaAperta().Posi = 100;
    EXPECT_EQ(messaggio(doc->confermaRiga(true)), QStringLiteral("posizione già esistente"));
    doc->rigaAperta().Posi = 50; // moved before the first
    ASSERT_FALSE(doc->confermaRiga(true));
    // The rows are kept in order of position, so P2 at 50 is now first and P1 at 100 second. An
    // index into righe() taken before a move no longer points to the same row.
    EXPECT_EQ(doc->righe()[0].CodiceRiga, QStringLiteral("P2"));
    EXPECT_EQ(doc->righe()[1].Posi, 100);
    // A row confirmed again at its own position, and a new row given a taken one.
    ASSERT_FALSE(doc->modificaRiga(doc->righe()[1].Num));
    // The check must leave out the row being edited, or a row confirmed without changes would
    // clash with itself.
    EXPECT_FALSE(doc->confermaRiga(true));
    doc->nuovaRiga();
    doc->rigaAperta().Posi = 50;
    EXPECT_EQ(messaggio(doc->confermaRiga(true)), QStringLiteral("posizione già esistente"));
}

// QuantitaA and PrezzoA are filled from the quantity and price of a new supplier row and then
// frozen: later edits of the row change Quantita, Prezzo and Importo alone.
TEST_F(Righe, AWrittenRowGetsItsAmountAndANewSupplierRowItsPurchaseUnitFigures) {
    ge.Euro = true;
    apre("CF", "F1");
    doc->nuovaRiga();
    RigaDocumento& r = doc->rigaAperta();
    r.Quantita = m("3");
    // The copy to QuantitaA comes from this call, before the row is confirmed.
    doc->aggiornaQuantita();
    EXPECT_EQ(doc->rigaAperta().QuantitaA, m("3"));
    r.Prezzo = m("10");
    r.Sc1 = m("10");
    r.Sc2 = m("5");
    doc->aggiornaImporto();
    // The discounts are applied one after the other, not added up: 3 x 10 = 30, less 10 % = 27,
    // less 5 % = 25.65. A single discount of 15 % would give 25.50.
    EXPECT_EQ(doc->rigaAperta().Importo, m("25.65"));
    ASSERT_FALSE(doc->confermaRiga(true));
    EXPECT_EQ(doc->righe()[0].PrezzoA, m("10"));

    // A stored row keeps both.
    ASSERT_FALSE(doc->modificaRiga(doc->righe()[0].Num));
    doc->rigaAperta().Quantita = m("4");
    doc->rigaAperta().Prezzo = m("12");
    doc->aggiornaQuantita();
    // aggiornaImporto is not called this time: the confirmation itself recomputes the amount, so a
    // row cannot be written with the amount of its old quantity and price.
    ASSERT_FALSE(doc->confermaRiga(true));
    const RigaDocumento& w = doc->righe()[0];
    EXPECT_EQ(w.QuantitaA, m("3"));
    EXPECT_EQ(w.PrezzoA, m("10"));
    EXPECT_EQ(w.Importo, m("41.04")); // 4 x 12 less 10 % less 5 %

    // A customer's row has none.
    nuovoDoc();
    // The same steps on a customer's document leave both figures at zero, though aggiornaQuantita
    // is called here too.
    apre("BO", "C1");
    doc->nuovaRiga();
    doc->rigaAperta().Quantita = m("3");
    doc->rigaAperta().Prezzo = m("1");
    doc->aggiornaQuantita();
    ASSERT_FALSE(doc->confermaRiga(true));
    EXPECT_TRUE(doc->righe()[0].QuantitaA.isZero());
    EXPECT_TRUE(doc->righe()[0].PrezzoA.isZero());
}

// ---- the item's data

struct CasoProdotto {
    // Inputs first (type, party, item), then the expected row. An empty party means a document
    // without one.
    const char* tipo;
    const char* parte;
    const char* codice;
    const char* prezzo;
    const char* sc1;
    const char* iva;
    const char* conto;
    // The commission in whole units, turned into Money by the comparison.
    int prov;
    const char* etichetta; // part of the price-origin label; "" hidden
    const char* descrizione;
};

TEST_F(Righe, TheItemsDataDependOnThePartysSideAndOnAPricedDocument) {
    // Both settings are off so that neither the typed cost nor the warning about an unexpected
    // supplier mixes with the sources compared here; they have a test of their own.
    config("PropongoCostoDigitato", "0");
    config("FornNonPrevisto", "0");
    // Some cases traced. FX gives no codes and neither does P1: VAT code 05 is skipped for its
    // share of 40 and account 0001 because it is not a "P" one, which leaves 10 and 0401. C2 has
    // price choice 0, so P3 gets price 0 and keeps exemption ES against the item's own code 10,
    // but still takes the item's account 0401. For P2, C2's last invoice is number 9: its price
    // 3.5 is proposed and its code 10 replaces ES.
    const CasoProdotto casi[] = {
        // a delivery note not to invoice: unit, description and custom field only
        {"BO", "C1", "P1", "0", "0", "22", "0501", 5, "", "Vite"},
        // an invoice: the price proposal (the customer's price 1) and the item's commission
        {"FT", "C1", "P1", "10", "10", "22", "0501", 4, "prezzo 1 dal prodotto", "Vite"},
        // the item's own codes; no commission from the proposal: the agent's
        {"FT", "C1", "P3", "2", "0", "10", "0401", 5, "prezzo 1 dal prodotto", "Bullone"},
        // neither item nor type nor proposal gives codes: the lowest deductible code, the lowest "P" account
        {"FX", "C1", "P1", "10", "10", "10", "0401", 4, "prezzo 1 dal prodotto", "Vite"},
        // the exemption first; a code from the proposal replaces it
        {"FT", "C2", "P1", "0", "0", "ES", "0501", 4, "prezzo 0", "Vite"},
        {"FT", "C2", "P3", "0", "0", "ES", "0401", 0, "prezzo 0", "Bullone"},
        {"FT", "C2", "P2", "3.5", "0", "10", "0501", 0, "Fat.9", "Dado"},
        // a priced customer document that loads still gets the proposal
        {"NC", "C1", "P1", "10", "10", "22", "0501", 4, "prezzo 1 dal prodotto", "Vite"},
        // a supplier's load: the supplier's price and code; else the last cost; a supplier's price 0 keeps its
        // discounts
        {"CF", "F1", "P1", "6", "2", "", "", 0, "", "Vite\r\ncod.forn.X9"},
        {"CF", "F1", "P3", "4", "0", "", "", 0, "", "Bullone"},
        {"CF", "F1", "P2", "4", "3", "", "", 0, "", "Dado"},
        {"CF", "", "P1", "4", "0", "", "", 0, "", "Vite"},
        // a return to the supplier gets no price
        {"RF", "F1", "P1", "0", "0", "", "", 0, "", "Vite"},
    };
    for (const CasoProdotto& c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + ' ' + c.parte + ' ' + c.codice);
        // The settings live outside the document, so they hold for the new one as well.
        nuovoDoc();
        apre(c.tipo, c.parte);
        doc->nuovaRiga();
        // This call does the work under test: it sets the item's code and fills the rest of the
        // open row from the item, the party and the type.
        doc->impostaProdotto(QLatin1String(c.codice));
        const RigaDocumento& r = doc->rigaAperta();
        EXPECT_EQ(r.Prezzo, m(c.prezzo));
        EXPECT_EQ(r.Sc1, m(c.sc1));
        EXPECT_EQ(r.CodIva, QLatin1String(c.iva));
        EXPECT_EQ(r.Conto, QLatin1String(c.conto));
        EXPECT_EQ(r.Prov, Money::fromUnits(c.prov));
        EXPECT_EQ(r.Descrizione, QString::fromUtf8(c.descrizione));
        if (*c.etichetta)
            EXPECT_TRUE(doc->prezzoDaDove().contains(QLatin1String(c.etichetta))) << doc->prezzoDaDove().toStdString();
        else
            EXPECT_EQ(doc->prezzoDaDove(), QString());
        // The questions are not cleared inside the loop, so the list must stay empty through all
        // the cases. The item with a bill of materials is left out for this reason: it would ask.
        EXPECT_TRUE(domande.isEmpty());
        EXPECT_TRUE(avvisi.isEmpty()) << avvisi.join(u'|').toStdString();
    }
    // The custom field follows the item where the type captions it.
    nuovoDoc();
    apre("BO", "C1");
    doc->nuovaRiga();
    doc->impostaProdotto(QStringLiteral("P1"));
    EXPECT_EQ(doc->rigaAperta().Campo1, m("7"));
    EXPECT_EQ(doc->rigaAperta().UM, QStringLiteral("pz"));
}

// P3 has no line for F1 among the suppliers' prices, so the warning is given; it does not stop the
// proposal, which goes on to the last cost, 4.
TEST_F(Righe, ASupplierLoadMayTakeTheTypedCostOrWarnOfAnUnexpectedSupplier) {
    config("FornNonPrevisto", "1");
    apre("CF", "F1");
    doc->nuovaRiga();
    doc->impostaProdotto(QStringLiteral("P3"));
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("Il fornitore F1 non è previsto sul prodotto P3")});
    EXPECT_EQ(doc->rigaAperta().Prezzo, m("4"));

    // The typed cost even when 0: no supplier, no warning, no last cost.
    avvisi.clear();
    // The document is already open when the setting changes, and the rows opened after it must
    // follow the new value. P1 has typed cost 0 and gets 0, not the supplier's 6, and its
    // description lacks the line with the supplier's code; P3 gets its typed cost, 3.
    config("PropongoCostoDigitato", "1");
    const struct {
        const char* codice;
        const char* prezzo;
        const char* descrizione;
    } casi[] = {{"P1", "0", "Vite"}, {"P3", "3", "Bullone"}};
    for (const auto& c : casi) {
        doc->nuovaRiga();
        doc->impostaProdotto(QLatin1String(c.codice));
        EXPECT_EQ(doc->rigaAperta().Prezzo, m(c.prezzo)) << c.codice;
        EXPECT_EQ(doc->rigaAperta().Descrizione, QLatin1String(c.descrizione));
    }
    EXPECT_TRUE(avvisi.isEmpty());
}

// A yes gives the sum of the components' last costs times their quantities: PF takes 2 of P1, last
// loaded at 4.00, so 8. A no falls back to PF's own last cost, 4. The two figures differ so that
// the answer shows in the price.
TEST_F(Righe, AnItemWithABillOfMaterialsAsksToCostItsComponents) {
    const QString domanda = QStringLiteral("PF ha distinta base\nCALCOLO il COSTO\n(somma dell'ultimo costo dei "
                                           "componenti x quantità db)\n(la manodopera si può inserire come un "
                                           "elemento nella DB)");
    apre("CF", "F1");
    for (const auto& [si, atteso] : {std::pair{true, "8"}, std::pair{false, "4"}}) {
        // The answer must be in place before impostaProdotto, which asks while it runs.
        risposta = si;
        domande.clear();
        doc->nuovaRiga();
        doc->impostaProdotto(QStringLiteral("PF"));
        EXPECT_EQ(domande, QStringList{domanda});
        EXPECT_EQ(doc->rigaAperta().Prezzo, m(atteso)) << si; // two of P1 at 4.00, or PF's own last cost
    }
    // Asked with the typed cost too; an item without components is not asked about.
    config("PropongoCostoDigitato", "1");
    // From here on the list is not cleared again: PF adds one question and P1 none, which is what
    // the final count of 1 proves.
    domande.clear();
    risposta = true;
    doc->nuovaRiga();
    doc->impostaProdotto(QStringLiteral("PF"));
    EXPECT_EQ(doc->rigaAperta().Prezzo, m("8"));
    doc->nuovaRiga();
    doc->impostaProdotto(QStringLiteral("P1"));
    EXPECT_EQ(domande.size(), 1);
}

// Two cases where impostaProdotto changes the code but proposes nothing: a row already written,
// whose data the user may have corrected, and any row of an automatic invoicing run.
TEST_F(Righe, AStoredRowKeepsItsDataAndAnAutomaticRunTouchesNothing) {
    apre("FT", "C1");
    // The row is written without item data, so its empty description and zero price show at once
    // whether choosing P1 filled them.
    scrive("P2", "1");
    ASSERT_FALSE(doc->modificaRiga(doc->righe()[0].Num));
    doc->impostaProdotto(QStringLiteral("P1"));
    EXPECT_EQ(doc->rigaAperta().CodiceRiga, QStringLiteral("P1"));
    EXPECT_EQ(doc->rigaAperta().Descrizione, QString());
    EXPECT_TRUE(doc->rigaAperta().Prezzo.isZero());
    // On a written row the label offers the choice of a price instead of telling where one came
    // from; in an automatic run, below, it stays empty.
    EXPECT_EQ(doc->prezzoDaDove(), QStringLiteral("selezione prezzo"));

    // Here the row is new, so it is the automatic run alone that holds back the proposal.
    doc->setFatturazioneAutomatica(true);
    doc->nuovaRiga();
    doc->impostaProdotto(QStringLiteral("P1"));
    EXPECT_EQ(doc->rigaAperta().Descrizione, QString());
    EXPECT_TRUE(doc->rigaAperta().Prezzo.isZero());
    EXPECT_EQ(doc->prezzoDaDove(), QString());
}

// The party is checked before the item: the first row lacks both and the message speaks of the
// customer. Once C1 is set, the same check on a new row reaches the missing item.
TEST_F(Righe, ThePriceChoiceNeedsAPartyAndAnItemAndChangesOnlyWhatWasChosen) {
    apre("FT");
    doc->nuovaRiga();
    EXPECT_EQ(messaggio(doc->controllaSceltaPrezzo()),
              QStringLiteral("è necessario inserire un codice cliente nella videata 'intestazione'"));
    doc->impostaParte(QStringLiteral("C1"));
    doc->nuovaRiga();
    EXPECT_EQ(messaggio(doc->controllaSceltaPrezzo()), QStringLiteral("è necessario inserire un codice prodotto"));
    doc->impostaProdotto(QStringLiteral("P1"));
    EXPECT_FALSE(doc->controllaSceltaPrezzo());
    doc->rigaAperta().Quantita = m("2");
    // The fourth value goes to Sc3, the fifth to the commission and the sixth to the quantity. A
    // zero quantity means that none was chosen, so the 2 typed by the user stays.
    doc->applicaSceltaPrezzo({m("8.5"), m("3"), m("2"), m("1"), m("6"), Money(), QStringLiteral("LISTINO L2")});
    const RigaDocumento& r = doc->rigaAperta();
    EXPECT_EQ(r.Prezzo, m("8.5"));
    EXPECT_EQ(r.Sc3, m("1"));
    EXPECT_EQ(r.Prov, m("6"));
    EXPECT_EQ(r.Quantita, m("2"));
    EXPECT_EQ(doc->prezzoDaDove(), QStringLiteral("il Prezzo e gli altri dati della riga provengono da: \nLISTINO "
                                                  "L2\n(clicca qui x selez.altri prezzi)"));
    // This time the choice carries a quantity, 5, and it replaces the 2.
    doc->applicaSceltaPrezzo({m("8.5"), {}, {}, {}, {}, m("5"), QString()});
    EXPECT_EQ(doc->rigaAperta().Quantita, m("5"));
}

// ---- the user's confirmation: stock and lots

TEST_F(Righe, NegativeStockCountsTheDocumentsUnsavedRowsAndNeverStops) {
    // The stock check is an option of the document, so it is switched on before the rows are
    // confirmed.
    doc->esistenzaNegativa = true;
    apre("BO", "C1");
    // After this row 4 are left, though the table still says 10. A row of 4 brings the stock to 0,
    // which is not negative and gives no notice; 5 gives -1 and 6.5 gives -2,5, written with a
    // decimal comma.
    scrive("P1", "6"); // 10 in stock, 6 already on this document
    const struct {
        const char* quantita;
        const char* avviso;
    } casi[] = {{"4", ""}, {"5", "Esistenza -1 negativa"}, {"6.5", "Esistenza -2,5 negativa"}};
    for (const auto& c : casi) {
        avvisi.clear();
        doc->nuovaRiga();
        // The lower-case code must still be matched with the stock and the rows of P1.
        doc->rigaAperta().CodiceRiga = QStringLiteral("p1");
        doc->rigaAperta().Quantita = m(c.quantita);
        // The confirmation succeeds even when the stock goes below zero: the notice informs, it
        // does not refuse.
        ASSERT_FALSE(doc->confermaRigaUtente());
        EXPECT_EQ(avvisi.join(u'|'), QString::fromUtf8(c.avviso)) << c.quantita;
        // The row just written is the last, having the highest position. It is removed so that the
        // next case starts again from 4 left.
        ASSERT_FALSE(doc->modificaRiga(doc->righe().back().Num));
        ASSERT_FALSE(doc->eliminaRiga());
    }
    // Only new rows, only with the option.
    avvisi.clear();
    // The row of 6 is raised to 50, far beyond the stock, without a notice because it is not new.
    // The other half, from the option switched off, uses a new row of 50, so each condition is
    // tried alone.
    ASSERT_FALSE(doc->modificaRiga(doc->righe()[0].Num));
    doc->rigaAperta().Quantita = m("50");
    ASSERT_FALSE(doc->confermaRigaUtente());
    doc->esistenzaNegativa = false;
    doc->nuovaRiga();
    doc->rigaAperta().CodiceRiga = QStringLiteral("P1");
    doc->rigaAperta().Quantita = m("50");
    ASSERT_FALSE(doc->confermaRigaUtente());
    EXPECT_TRUE(avvisi.isEmpty());
}

TEST_F(Righe, OnAStoredDocumentItsWorkRowsReplaceItsStoredOnesInTheStock) {
    // The stored unload of 8 would leave 2 of the opening 10. The quantities below are chosen so
    // that counting it together with the edited row gives a notice too early.
    esegui({"INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, CS, CausaleMag) VALUES "
            "(2024, 3, 'BO', '2024-03-01', 'C', 'C1', 'S', 'V')",
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, CodiceRiga, Quantita, CS, CausaleMag, Lotto) "
            "VALUES ('BO', 3, 2024, 100, 'P1', 8, 'S', 'V', 'L3')"});
    doc->esistenzaNegativa = true;
    ASSERT_FALSE(doc->apri(QStringLiteral("BO"), 3));
    ASSERT_FALSE(doc->modificaRiga(doc->righe()[0].Num));
    // The change exists in the document's rows alone; the table still holds 8 for this row.
    doc->rigaAperta().Quantita = m("3"); // 10 - 3 leaves 7
    ASSERT_FALSE(doc->confermaRigaUtente());
    doc->nuovaRiga();
    doc->rigaAperta().CodiceRiga = QStringLiteral("P1");
    // 7 less 6 leaves 1, hence no notice. Had the stored 8 been subtracted as well, this row would
    // already be below zero.
    doc->rigaAperta().Quantita = m("6");
    ASSERT_FALSE(doc->confermaRigaUtente());
    EXPECT_TRUE(avvisi.isEmpty()) << avvisi.join(u'|').toStdString();
    doc->nuovaRiga();
    doc->rigaAperta().CodiceRiga = QStringLiteral("P1");
    doc->rigaAperta().Quantita = m("2");
    ASSERT_FALSE(doc->confermaRigaUtente());
    // 1 less 2 gives -1. The notice also proves that the check was active for the silent rows
    // before it.
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("Esistenza -1 negativa")});

    // The lot of the stored row, once dropped from the work rows, is free again on this document.
    ASSERT_FALSE(doc->modificaRiga(doc->righe()[0].Num));
    ASSERT_FALSE(doc->eliminaRiga());
    doc->nuovaRiga();
    doc->rigaAperta().CodiceRiga = QStringLiteral("P1");
    doc->rigaAperta().Quantita = m("1");
    doc->rigaAperta().Lotto = QStringLiteral("L3");
    ASSERT_FALSE(doc->confermaRigaUtente());
    // The deletion above has logged its own question, so the list is searched for the lot question
    // instead of being expected empty.
    EXPECT_TRUE(domande.filter(QStringLiteral("Lotto")).isEmpty());
}

TEST_F(Righe, ALotAlreadyLoadedIsAskedAboutCountingTheUnsavedRows) {
    // A load of lot L1 for P1 by another document, number 1, already in the table.
    esegui({"INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, CodiceRiga, Quantita, CS, Lotto) VALUES "
            "('CF', 1, 2024, 100, 'P1', 5, 'C', 'L1')"});
    const QString domanda = QStringLiteral("Lotto già caricato\nproseguo ugualmente");
    apre("CF", "F1");
    scrive("P2", "1", "L2");
    // L1 is found in the table and L2 among the unsaved rows, there with both codes in lower case.
    // A lot belongs to its item, so L1 with P2 is not a repetition, and L9 has not been loaded at
    // all.
    const struct {
        const char* codice;
        const char* lotto;
        bool chiesto;
    } casi[] = {{"P1", "L1", true}, {"p2", "l2", true}, {"P2", "L1", false}, {"P1", "L9", false}};
    for (const auto& c : casi) {
        // Both answers are tried even where no question is expected, which shows that the answer
        // then has no influence on the outcome.
        for (bool si : {false, true}) {
            SCOPED_TRACE(std::string(c.codice) + ' ' + c.lotto + (si ? " yes" : " no"));
            domande.clear();
            risposta = si;
            const size_t prima = doc->righe().size();
            doc->nuovaRiga();
            doc->rigaAperta().CodiceRiga = QLatin1String(c.codice);
            doc->rigaAperta().Quantita = m("1");
            doc->rigaAperta().Lotto = QLatin1String(c.lotto);
            const quendal::Esito e = doc->confermaRigaUtente();
            EXPECT_EQ(domande, c.chiesto ? QStringList{domanda} : QStringList{});
            // A row is written when nothing was asked or the answer was yes; a no refuses it and
            // leaves the number of rows as it was.
            const bool scritta = !c.chiesto || si;
            EXPECT_EQ(!e, scritta);
            EXPECT_EQ(doc->righe().size(), prima + (scritta ? 1 : 0));
            // The written row must go before the next pass: P1 with L9 is written in both, and a
            // leftover from the first would make the second ask. The deletion asks for
            // confirmation itself, so risposta has to be yes for it.
            if (scritta) {
                ASSERT_FALSE(doc->modificaRiga(doc->righe().back().Num));
                risposta = true;
                ASSERT_FALSE(doc->eliminaRiga());
            }
        }
    }
    // A stored row is not asked about.
    domande.clear();
    // The row with lot L2 is confirmed unchanged. It must not be asked about, least of all because
    // it finds its own lot among the rows.
    ASSERT_FALSE(doc->modificaRiga(doc->righe()[0].Num));
    ASSERT_FALSE(doc->confermaRigaUtente());
    EXPECT_TRUE(domande.isEmpty());
}

TEST_F(Righe, ALotNeedsItsExpiryItsItemAndCannotBeEmptied) {
    // The expiry date is demanded because of this setting, as the message itself tells the user.
    config("LottoDtScad", "1");
    apre("CF", "F1");
    doc->nuovaRiga();
    doc->rigaAperta().CodiceRiga = QStringLiteral("P1");
    doc->rigaAperta().Quantita = m("1");
    doc->rigaAperta().Lotto = QStringLiteral("L5");
    // This date counts as no expiry date: the lot is refused just as if the date were missing.
    doc->rigaAperta().DtScad = Globale::Dt010180();
    EXPECT_EQ(messaggio(doc->confermaRigaUtente()),
              QStringLiteral("impostare data scadenza lotto\n(per non gestire la data scadenza > modifica "
                             "impostazioni ditta)"));
    // The refused row is still open, so filling in the date is enough to confirm it.
    doc->rigaAperta().DtScad = QDate(2025, 6, 30);
    ASSERT_FALSE(doc->confermaRigaUtente());

    ASSERT_FALSE(doc->modificaRiga(doc->righe()[0].Num));
    // The lot was written with the row, and from then on it can no longer be emptied.
    doc->rigaAperta().Lotto.clear();
    const quendal::Esito e = doc->confermaRigaUtente();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->messaggio, QStringLiteral("il lotto non si può eliminare"));
    // The refusal does two things: it names the field to restore with its former value, for
    // whoever shows the row, and it has already put L5 back in the open row, which the next check
    // confirms.
    EXPECT_EQ(e->ripristinare.value(QStringLiteral("Lotto")), QStringLiteral("L5"));
    EXPECT_EQ(doc->rigaAperta().Lotto, QStringLiteral("L5"));
    // With L5 back in place, removing the item leaves a lot without one, which is the next
    // refusal.
    doc->rigaAperta().CodiceRiga.clear();
    EXPECT_EQ(messaggio(doc->confermaRigaUtente()),
              QStringLiteral("è necessario un codice prodotto se si indica il lotto"));
    // The edits are made on the open row; the written one keeps its item until a confirmation
    // succeeds.
    EXPECT_EQ(doc->righe()[0].CodiceRiga, QStringLiteral("P1"));
}

// ---- deletion and the lot guards

TEST_F(Righe, TheLotGuardsReadTheStoredRows) {
    // 11 stands in NL2 of one row and 12 in NL3 of the other. Each guard must find its own number
    // and miss the other's, so a guard that reads the wrong column fails.
    esegui({"INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, NL1, NL2, NL3) VALUES "
            "('BO', 1, 2024, 100, 21, 11, 0), ('SD', 1, 2024, 100, 22, 0, 12)"});
    EXPECT_TRUE(documents::EsisteRigaConNl2(*db, 11));
    EXPECT_FALSE(documents::EsisteRigaConNl2(*db, 12));
    EXPECT_TRUE(documents::EsisteRigaConNl3(*db, 12));
    EXPECT_FALSE(documents::EsisteRigaConNl3(*db, 11));
    esegui({"INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, NL1, NL2, NL3) VALUES ('BO', 2, 2024, 100, 23, "
            "0, 0)"});
    // Zero means no lot. The stored rows do hold zeros in both columns, so a plain comparison
    // would find them and lock every row without a lot.
    EXPECT_FALSE(documents::EsisteRigaConNl2(*db, 0));
    EXPECT_FALSE(documents::EsisteRigaConNl3(*db, 0));
}

TEST_F(Righe, ARowWhoseLotIsDrawnOnIsLockedAndCannotBeDeleted) {
    // Two stored rows of other documents: one has 11 in NL2, the other 12 in NL3. They are what
    // ties the first two rows built below.
    esegui({"INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, CodiceRiga, NL1, NL2, NL3) VALUES "
            "('BO', 1, 2024, 100, 'P1', 31, 11, 0), ('SD', 1, 2024, 100, 'P2', 32, 0, 12)"});
    apre("CF", "F1");
    // The rows have no position, so they are numbered in the order given and the indices used here
    // hold for doc->righe() as well.
    RigheDocumento righe(5);
    righe[0].NL1 = 11; // drawn on by a stored unload
    righe[1].NL1 = 12; // its components were unloaded
    righe[2].NL1 = 13; // drawn on by a row of this document
    righe[3].NL1 = 14; // free
    // This row is in memory and not in the table, so the third row is locked only if the
    // document's own rows are searched along with the stored ones.
    righe[4].NL2 = 13; // draws on the third
    doc->aggiungiRighe(righe);
    const struct {
        int indice;
        bool bloccata;
        const char* rifiuto;
    } casi[] = {
        {0, true, "non si può eliminare: esistono scarichi correlati al lotto"},
        {1, true, "non si può eliminare: esistono movimenti di scarico componenti correlati al lotto"},
        {2, true, "non si può eliminare: esistono scarichi correlati al lotto"},
        {3, false, nullptr},
    };
    // With the answer set to yes, a refusal in the loop cannot come from the user.
    risposta = true;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.indice);
        domande.clear();
        const qint32 num = doc->righe()[c.indice].Num;
        ASSERT_FALSE(doc->modificaRiga(num));
        EXPECT_EQ(doc->rigaBloccata(), c.bloccata);
        if (c.rifiuto) {
            EXPECT_EQ(messaggio(doc->eliminaRiga()), QString::fromUtf8(c.rifiuto));
            // A row that cannot be deleted is refused before the question, so the user is not
            // asked to confirm something that will then be denied.
            EXPECT_TRUE(domande.isEmpty());
        }
    }
    // The unload row is locked itself; the free row goes after the question.
    ASSERT_FALSE(doc->modificaRiga(doc->righe()[4].Num));
    EXPECT_TRUE(doc->rigaBloccata());
    ASSERT_FALSE(doc->modificaRiga(doc->righe()[3].Num));
    ASSERT_FALSE(doc->eliminaRiga());
    EXPECT_EQ(domande, QStringList{QStringLiteral("Conferma eliminazione RIGA ?")});
    EXPECT_EQ(doc->righe().size(), 4u);
    EXPECT_FALSE(doc->rigaInModifica());
}

// A row with NL3 set was produced automatically. It may be deleted, but a notice comes first and
// then the usual question.
TEST_F(Righe, DeletingAComponentUnloadTellsFirstAndNoKeepsTheRow) {
    apre("BO", "C1");
    RigaDocumento r;
    r.NL3 = 40;
    doc->aggiungiRighe({r});
    risposta = false;
    ASSERT_FALSE(doc->modificaRiga(doc->righe()[0].Num));
    const quendal::Esito e = doc->eliminaRiga();
    ASSERT_TRUE(e);
    // The user's no is a refusal with an empty message: the caller must treat it as not deleted,
    // yet has nothing to show.
    EXPECT_EQ(e->messaggio, QString());
    EXPECT_EQ(avvisi.size(), 1);
    EXPECT_TRUE(avvisi.value(0).startsWith(QStringLiteral("Attenzione: si tratta di un movimento automatico")));
    EXPECT_EQ(doc->righe().size(), 1u);

    risposta = true;
    // The row stayed open after the no, so the deletion is tried again without calling
    // modificaRiga.
    ASSERT_FALSE(doc->eliminaRiga());
    EXPECT_TRUE(doc->righe().empty());
    // A new row is dropped, not written.
    doc->nuovaRiga();
    ASSERT_FALSE(doc->eliminaRiga());
    EXPECT_TRUE(doc->righe().empty());
    EXPECT_FALSE(doc->rigaInModifica());
}

} // namespace
