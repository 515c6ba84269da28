// The pick-up of order rows into a document: rows taken one by one and whole, what the order shows as delivered
// after the document's save and after its deletion, the undo, the refusals and the reference text.
#include "Contabilita/orders/PrelievoOrdini.h"
#include "Contabilita/documents/Lotti.h"
#include "Contabilita/documents/tests/SalvataggioFixture.h"
#include "Contabilita/orders/ScaricoOrdini.h"
#include "Corvasto/ScopedTransaction.h"

#include <QCheckBox>

namespace {

using documents_test::M;
using orders::Prelievo;
using orders::PrelievoOrdini;
using orders::RigaPrelevabile;

// The text of a refusal; "-" when there was none.
QString rifiuto(const quendal::Esito& e) {
    // A refusal can carry an empty text, which is what the tests get after answering No to a
    // question. The dash keeps that silent refusal apart from success.
    return e ? e->messaggio : QStringLiteral("-");
}

// Sets up orders directly in the tables and picks them into a document with the real classes. The
// usual path is ordine() and righe() for the order, prelievo() for a new document and its pick-up,
// then scegliOrdine(), preleva(), conferma() and registra(). stato() and aperto() then tell what
// the order views make of the saved documents.
class Prelievi : public documents_test::SalvataggioFixture {
protected:
    void SetUp() override {
        SalvataggioFixture::SetUp();
        // The payment and the agent that ordine() puts on every header. The agent's Prov of 3
        // differs from the 2.5 on the order rows, so a 2.5 on a document row can only have come
        // from the order row.
        db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Descrizione) VALUES ('RB30', 'riba')"));
        db->Execute(QStringLiteral("INSERT INTO Agenti (Cod, Nome, Prov) VALUES ('AG1', 'Rossi', 3)"));
    }
    // Writes only the header; the rows come from righe() with the same number.
    void ordine(qint32 numero, const char* cliente = "C1", const char* riferim = "") {
        db->Execute(QStringLiteral("INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor, Riferim, Pagamento, Agente) "
                                   "VALUES ('O', ?, ?, ?, ?, 'RB30', 'AG1')"),
                    {numero, QDate(2024, 3, 5), QLatin1String(cliente), QString::fromUtf8(riferim)});
    }
    // The defaults describe an ordinary open row with its own VAT code and account, so a test
    // names only what it departs from.
    struct R {
        qint32 posi;
        const char* codice;
        const char* quantita;
        const char* prezzo = "5";
        bool saldata = false;
        const char* codIva = "22";
        const char* conto = "RICAVI";
    };
    void righe(qint32 numero, std::initializer_list<R> rr) {
        for (const R& r : rr)
            db->Execute(QStringLiteral("INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, Dt, CodiceRiga, Descrizione, "
                                       "Quantita, Prezzo, OrdineSaldato, CodIva, Conto, Prov) VALUES ('O', ?, ?, ?, ?, "
                                       "?, ?, ?, ?, ?, ?, 2.5)"),
                        {numero, r.posi, QDate(2024, 3, 5), QLatin1String(r.codice),
                         QStringLiteral("riga ") + QString::number(r.posi), QVariant::fromValue(M(r.quantita)),
                         QVariant::fromValue(M(r.prezzo)), r.saldata, QLatin1String(r.codIva), QLatin1String(r.conto)});
    }
    // A new customer delivery note for C1 and the pick-up over it.
    PrelievoOrdini& prelievo(const char* tipo = "BC", const char* cliFor = "C1") {
        // Each call starts a new document and replaces the pick-up held in p_. A reference from an
        // earlier call is no longer valid after it, so tests that make two documents take a second
        // reference.
        nuovo(tipo, cliFor);
        p_ = std::make_unique<PrelievoOrdini>(ge, *doc, true);
        return *p_;
    }
    // Looks among the rows loaded by the last scegliOrdine() of the pick-up in p_. A missing
    // position records a failure and returns an empty row, so the test goes on from there.
    RigaPrelevabile rigaOrdine(qint32 posi) {
        for (const RigaPrelevabile& r : p_->righeOrdine())
            if (r.Posi == posi)
                return r;
        ADD_FAILURE() << "no row " << posi;
        return {};
    }
    // The order row as the order views show it: delivered, and balanced.
    std::pair<double, bool> stato(qint32 numero, qint32 posi) {
        // Read from the view and not from the order table, so the figures reflect the document
        // rows saved so far.
        auto rs = db->OpenRecordSet(
            QStringLiteral(
                "SELECT Consegnato, Saldo FROM zordinicli_r WHERE NumDoc = ? AND Posi = ? AND tipodoc = 'O'"),
            {numero, posi}, true);
        const std::pair<double, bool> out{rs->value(QStringLiteral("Consegnato")).toDouble(),
                                          rs->value(QStringLiteral("Saldo")).toBool()};
        rs->mClose();
        return out;
    }
    bool aperto(qint32 numero) {
        // The order is in this view while it still has something to deliver.
        return valore(*db, QStringLiteral("SELECT COUNT(*) FROM ZOrdinicliInVita WHERE NumDoc = ?"), {numero})
                   .toInt() == 1;
    }
    void TearDown() override {
        // The pick-up works on *doc, so it is destroyed before the base class takes the document
        // down.
        p_.reset();
        SalvataggioFixture::TearDown();
    }
    std::unique_ptr<PrelievoOrdini> p_;
};

// Opened where lots are forbidden, the lot option shows cleared; a click on another option stores that option alone,
// so the lot option the user keeps for other documents stays.
TEST_F(Prelievi, AClickOnAnOptionStoresThatOptionAloneAndKeepsTheLotOption) {
    const auto ini = [&](const char* chiave) {
        return ge.readinifile(QStringLiteral("config"), QLatin1String(chiave), ge.dbx);
    };
    for (const char* opzione :
         {"EvidenzioSaldoContoOrdC", "NumOrdSuFattura", "RifCliSuFattura", "AncheRigheDescrittiveOrdC"}) {
        SCOPED_TRACE(opzione);
        // The lot option is stored as 1 before each round and the others are blanked, so any
        // change to them can only come from the window and its single click.
        ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("ScarOrdCliSelLotti"),
                                                  QStringLiteral("1"), ge.dbx));
        for (const char* altra : {"EvidenzioSaldoContoOrdC", "NumOrdSuFattura", "RifCliSuFattura",
                                  "AncheRigheDescrittiveOrdC", "ScrittaOrd"})
            ASSERT_TRUE(
                ge.WritePrivateProfileStringx(QStringLiteral("config"), QLatin1String(altra), QString(), ge.dbx));
        nuovo("BC", "C1");
        {
            // The window lives only in this block, so the settings are read after it has been
            // destroyed and a write on closing would show up too.
            orders::ScaricoOrdini w(ge, *doc, true);
            auto* lotti = w.findChild<QCheckBox*>(QStringLiteral("ScarOrdCliSelLotti"));
            ASSERT_TRUE(lotti);
            // Shown cleared and disabled although 1 is stored. Saving the state of all the boxes
            // together would overwrite that 1 with 0.
            EXPECT_FALSE(lotti->isChecked());
            EXPECT_FALSE(lotti->isEnabled());
            auto* c = w.findChild<QCheckBox*>(QLatin1String(opzione));
            ASSERT_TRUE(c);
            c->click();
        }
        EXPECT_EQ(ini(opzione), QStringLiteral("1"));
        EXPECT_EQ(ini("ScarOrdCliSelLotti"), QStringLiteral("1"));
        // The clicked option is skipped; the others, including the text ScrittaOrd, must still be
        // blank.
        for (const char* altra : {"EvidenzioSaldoContoOrdC", "NumOrdSuFattura", "RifCliSuFattura",
                                  "AncheRigheDescrittiveOrdC", "ScrittaOrd"})
            if (qstrcmp(altra, opzione) != 0) {
                EXPECT_EQ(ini(altra), QString()) << altra;
            }
        // Empties the document so that the next option starts from a new one.
        doc->pulisci();
    }
}

TEST_F(Prelievi, AnOrderPickedRowByRowThenWholeIsDeliveredBySavedNotesAndReopenedWhenOneIsDeleted) {
    ordine(1);
    righe(1, {{10, "A1", "10"}, {20, "A1", "4", "2"}});

    // First note: 6 of row 10, typed over the proposed 10.
    PrelievoOrdini& p = prelievo();
    ASSERT_FALSE(p.scegliOrdine(1).has_value());
    ASSERT_EQ(p.righeOrdine().size(), 2u);
    Prelievo x;
    // preleva() fills x with a proposal, here the whole 10 because nothing has been delivered yet.
    // Nothing reaches the document until conferma().
    ASSERT_FALSE(p.preleva(rigaOrdine(10), x).has_value());
    EXPECT_EQ(x.Consegnato, M("10"));
    x.Consegnato = M("6");
    // Writing Consegnato directly leaves the flag as it was, so proponeSaldo() has to run again: 6
    // of 10 does not settle the row.
    p.proponeSaldo(x);
    EXPECT_FALSE(x.Saldato);
    ASSERT_FALSE(p.conferma(x).has_value());
    ASSERT_EQ(doc->righe().size(), 1u);
    // 6 x 5 = 30, and with VAT at 22 % the document total is 36.60.
    EXPECT_EQ(doc->righe()[0].Importo, M("30"));
    EXPECT_EQ(doc->righe()[0].Conto, QStringLiteral("RICAVI"));
    EXPECT_EQ(doc->righe()[0].Prov, M("2.5"));
    EXPECT_EQ(doc->totali().TotFat, M("36.60"));
    ASSERT_EQ(registra(), QString());
    // Kept because this first note is opened again at the end, after a second one has been saved.
    const qint32 prima = doc->esitoRegistrazione().NumDoc;
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT Prov FROM FattureCli_r WHERE NumDoc = ?"), {prima}).value<Money>(),
              M("2.5"));
    EXPECT_EQ(stato(1, 10), std::make_pair(6.0, false));
    EXPECT_TRUE(aperto(1));

    // Second note: the whole order takes what is left of each row, balanced.
    PrelievoOrdini& q = prelievo();
    ASSERT_FALSE(q.scegliOrdine(1).has_value());
    EXPECT_EQ(rigaOrdine(10).Consegnato, M("6"));
    int scritte = 0;
    ASSERT_FALSE(q.prelevaTutto(&scritte).has_value());
    EXPECT_EQ(scritte, 2);
    ASSERT_EQ(doc->righe().size(), 2u);
    // Row 10 has 10 - 6 = 4 left and row 20 is still whole at 4. The quantities are equal, so the
    // position checked next tells the two rows apart.
    EXPECT_EQ(doc->righe()[0].Quantita, M("4"));
    EXPECT_EQ(doc->righe()[1].Quantita, M("4"));
    EXPECT_EQ(doc->righe()[1].Posi, 20);
    EXPECT_TRUE(doc->righe()[0].OrdineSaldato && doc->righe()[1].OrdineSaldato);
    ASSERT_EQ(registra(), QString());
    const qint32 seconda = doc->esitoRegistrazione().NumDoc;
    // The two notes add up to 6 + 4 = 10 and the order row is balanced; with row 20 balanced too,
    // the order leaves the view of open orders.
    EXPECT_EQ(stato(1, 10), std::make_pair(10.0, true));
    EXPECT_EQ(stato(1, 20), std::make_pair(4.0, true));
    EXPECT_FALSE(aperto(1)) << "nothing left to deliver";

    // Deleting the second note gives back what it delivered and what it balanced; the first note's stays.
    apri("BC", seconda);
    ASSERT_FALSE(doc->elimina().has_value());
    // Row 10 falls back to the 6 of the first note. Its balance goes as well, since it was the
    // second note that had settled it.
    EXPECT_EQ(stato(1, 10), std::make_pair(6.0, false));
    EXPECT_EQ(stato(1, 20), std::make_pair(0.0, false));
    EXPECT_TRUE(aperto(1));
    apri("BC", prima);
    ASSERT_FALSE(doc->elimina().has_value());
    EXPECT_EQ(stato(1, 10), std::make_pair(0.0, false));
}

TEST_F(Prelievi, ANoteSavedAgainBalancesTheOrderRowsItNowSettlesAndOpensThoseItNoLongerHolds) {
    ordine(1);
    righe(1, {{10, "A1", "10"}});
    PrelievoOrdini& p = prelievo();
    ASSERT_FALSE(p.scegliOrdine(1).has_value());
    Prelievo x;
    ASSERT_FALSE(p.preleva(rigaOrdine(10), x).has_value());
    x.Consegnato = M("6");
    p.proponeSaldo(x);
    ASSERT_FALSE(p.conferma(x).has_value());
    ASSERT_EQ(registra(), QString());
    const qint32 numero = doc->esitoRegistrazione().NumDoc;
    EXPECT_EQ(stato(1, 10), std::make_pair(6.0, false));

    // Opened again, the rest is picked into it: its save settles the order row.
    apri("BC", numero);
    // Built by hand because prelievo() would start a new document, while this pick-up has to work
    // on the note just opened again.
    p_ = std::make_unique<PrelievoOrdini>(ge, *doc, true);
    ASSERT_FALSE(p_->scegliOrdine(1).has_value());
    ASSERT_FALSE(p_->preleva(rigaOrdine(10), x).has_value());
    // The 6 already on this same note count as delivered, so 10 - 6 = 4 is proposed. The two
    // together make 10 and settle the row.
    EXPECT_EQ(x.Consegnato, M("4"));
    p_->proponeSaldo(x);
    ASSERT_TRUE(x.Saldato);
    ASSERT_FALSE(p_->conferma(x).has_value());
    ASSERT_EQ(registra(), QString());
    EXPECT_EQ(stato(1, 10), std::make_pair(10.0, true));
    EXPECT_FALSE(aperto(1));

    // Saved again without the settling row: the order row is open again.
    apri("BC", numero);
    ASSERT_EQ(doc->righe().size(), 2u);
    // Rows are removed by their Num and not by their index. The row taken out is the one that
    // carried the settlement, so the next save must open the order row again.
    ASSERT_TRUE(doc->togliRiga(doc->righe()[1].Num));
    ASSERT_EQ(registra(), QString());
    EXPECT_EQ(stato(1, 10), std::make_pair(6.0, false));
    EXPECT_TRUE(aperto(1));
}

TEST_F(Prelievi, ARowAlreadyOnTheDocumentIsAskedAboutAndCountedInWhatIsProposed) {
    ordine(1);
    righe(1, {{10, "A1", "10"}});
    // A row of another note, number 90, written straight into the table: 4 of the 10 are delivered
    // before this document starts.
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (Anno, TipoDoc, NumDoc, Posi, CFP, Quantita, Ordine, "
                               "PosiOrdine) VALUES (2024, 'BC', 90, 10, 'C', 4, 1, 10)"));
    PrelievoOrdini& p = prelievo();
    ASSERT_FALSE(p.scegliOrdine(1).has_value());
    Prelievo x;
    ASSERT_FALSE(p.preleva(rigaOrdine(10), x).has_value());
    x.Consegnato = M("3");
    ASSERT_FALSE(p.conferma(x).has_value());

    // The answer No is queued for the next question. The result is a refusal with an empty text,
    // unlike the dash of a success.
    risposte = {false};
    EXPECT_EQ(rifiuto(p.preleva(rigaOrdine(10), x)), QString());
    EXPECT_EQ(domande.last(), QStringLiteral("La riga 10 dell'ordine 1 è già inserita sul documento in quantità "
                                             "3\nproseguo ugualmente"));
    ASSERT_FALSE(p.preleva(rigaOrdine(10), x).has_value()); // Yes
    // The 4 saved on note 90 and the 3 not yet saved on this document make 7, so 10 - 7 = 3 is
    // proposed.
    EXPECT_EQ(x.ConsegnatoPrec, M("7"));
    EXPECT_EQ(x.Consegnato, M("3"));
    p.proponeSaldo(x);
    // 7 + 3 reaches the 10 ordered and settles the row; 7 + 2 = 9 does not.
    EXPECT_TRUE(x.Saldato);
    x.Consegnato = M("2");
    p.proponeSaldo(x);
    EXPECT_FALSE(x.Saldato);
    x.Consegnato = M("0");
    // A row with a product code cannot be confirmed at quantity zero.
    EXPECT_EQ(rifiuto(p.conferma(x)), orders::kImpostareQuantita);
}

TEST_F(Prelievi, TheWholeOrderNeverWritesANegativeRowNorTakesBalancedOnes) {
    ordine(1);
    // Set before the pick-up is created, so that rows without a product code are taken as well.
    config(QStringLiteral("AncheRigheDescrittiveOrdC"), QStringLiteral("1"));
    // Four cases in one order: row 10 delivered beyond its quantity, row 20 already balanced, row
    // 30 with only a description and row 40 still to deliver. With 7 delivered of 5, what is left
    // of row 10 would be -2.
    righe(1, {{10, "A1", "5"}, {20, "A1", "3", "5", true}, {30, "", "0"}, {40, "A1", "2"}});
    // Row 10 was delivered beyond what was ordered and is not balanced.
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (Anno, TipoDoc, NumDoc, Posi, CFP, Quantita, Ordine, "
                               "PosiOrdine) VALUES (2024, 'BC', 90, 10, 'C', 7, 1, 10)"));
    PrelievoOrdini& p = prelievo();
    doc->aggiungiRighe({documents_test::riga("A1", "1", "1")}); // typed before the pick-up, at 10
    ASSERT_FALSE(p.scegliOrdine(1).has_value());
    ASSERT_FALSE(p.prelevaTutto().has_value());
    // The typed row and those from order rows 30 and 40; rows 10 and 20 give none.
    ASSERT_EQ(doc->righe().size(), 3u);
    const auto& r = doc->righe();
    // New rows are numbered on from the typed one at 10, so order row 30 lands at position 20.
    // Posi and PosiOrdine therefore differ and are checked separately.
    EXPECT_EQ(std::make_tuple(r[1].Posi, r[1].PosiOrdine, r[1].Quantita, r[1].Descrizione),
              std::make_tuple(20, 30, Money(), QStringLiteral("riga 30")))
        << "the descriptive row is taken";
    EXPECT_EQ(std::make_tuple(r[2].Posi, r[2].PosiOrdine, r[2].Quantita), std::make_tuple(30, 40, M("2")));
    for (const auto& w : r)
        EXPECT_GE(w.Quantita, Money());
}

TEST_F(Prelievi, ARowWithNoAccountOrVatCodeFromOrderItemOrTypeIsRefused) {
    // NUDO has neither an account nor a VAT code, so whatever the document row receives must come
    // from the order row or from the document type.
    db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod, Descrizione) VALUES ('NUDO', 'senza dati')"));
    // Only type NC is given both values here; the BC cases are refused when neither the order row
    // nor the item has one of them.
    db->Execute(QStringLiteral("UPDATE TipiFattureCli SET Conto = 'TIPO', CodIva = '10' WHERE Cod = 'NC'"));
    // The cases follow the search for each value: the order row, then the item, then the document
    // type. A null expectation means that conferma() must refuse.
    struct Caso {
        const char* tipo;
        const char *codice, *codIva, *conto;
        const char *contoAtteso, *ivaAttesa; // nullptr: refused
    } casi[] = {
        {"BC", "NUDO", "10", "ORD", "ORD", "10"},    // the order's own
        {"BC", "A1", "", "", "RICAVI", "22"},        // the item's
        {"NC", "NUDO", "", "", "TIPO", "10"},        // the type's
        {"BC", "NUDO", "", "ORD", nullptr, nullptr}, // no VAT code anywhere
        {"BC", "NUDO", "22", "", nullptr, nullptr},  // no account anywhere
    };
    qint32 n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(n);
        // Each case has an order number of its own, so rows written for an earlier case cannot mix
        // with it.
        ordine(++n);
        righe(n, {{10, c.codice, "1", "5", false, c.codIva, c.conto}});
        PrelievoOrdini& p = prelievo(c.tipo);
        ASSERT_FALSE(p.scegliOrdine(n).has_value());
        Prelievo x;
        ASSERT_FALSE(p.preleva(rigaOrdine(10), x).has_value());
        const quendal::Esito e = p.conferma(x);
        if (!c.contoAtteso) {
            ASSERT_TRUE(e.has_value());
            // The message must name the order row and the order, and then say what is missing.
            EXPECT_TRUE(e->messaggio.startsWith(QStringLiteral("riga 10 dell'ordine ") + QString::number(n) +
                                                QStringLiteral(": manca ")))
                << e->messaggio.toStdString();
            EXPECT_TRUE(doc->righe().empty());
            // Taking the whole order gives the same text as taking the single row, and it too
            // leaves the document empty.
            EXPECT_EQ(rifiuto(p.prelevaTutto()), e->messaggio) << "the whole order is refused too";
            EXPECT_TRUE(doc->righe().empty());
            continue;
        }
        ASSERT_FALSE(e.has_value()) << e->messaggio.toStdString();
        EXPECT_EQ(doc->righe()[0].Conto, QLatin1String(c.contoAtteso));
        EXPECT_EQ(doc->righe()[0].CodIva, QLatin1String(c.ivaAttesa));
    }
}

TEST_F(Prelievi, TheUndoTakesBackOnlyTheRowsOfThePickUpAndAsksFirst) {
    ordine(1);
    righe(1, {{10, "A1", "1"}, {20, "A1", "2"}});
    PrelievoOrdini& p = prelievo();
    doc->aggiungiRighe({documents_test::riga("A1", "9", "1")});
    // Num identifies the row for the rest of the test, whatever its index becomes as others are
    // removed.
    const qint32 preesistente = doc->righe()[0].Num;
    ASSERT_FALSE(p.scegliOrdine(1).has_value());
    ASSERT_FALSE(p.prelevaTutto().has_value());
    // Only the rows the pick-up created are listed; the typed one is on the document but not here.
    ASSERT_EQ(p.righeCreate().size(), 2u);

    EXPECT_EQ(rifiuto(p.togliRiga(preesistente)), orders::kRigaPreesistente);
    risposte = {false};
    // The answer No keeps the row and gives a refusal with an empty text, so the document still
    // has its three rows.
    EXPECT_EQ(rifiuto(p.togliRiga(p.righeCreate()[0])), QString());
    EXPECT_EQ(domande.last(), orders::kDomandaTogliRiga);
    ASSERT_EQ(doc->righe().size(), 3u);
    // The same call without a queued answer is taken as Yes. The row leaves both the document and
    // the list of created rows.
    ASSERT_FALSE(p.togliRiga(p.righeCreate()[0]).has_value());
    ASSERT_EQ(doc->righe().size(), 2u);
    EXPECT_EQ(p.righeCreate().size(), 1u);

    // Takes back the one created row that is left and must not touch the typed row.
    p.annulla();
    ASSERT_EQ(doc->righe().size(), 1u);
    EXPECT_EQ(doc->righe()[0].Num, preesistente);
    EXPECT_EQ(doc->righe()[0].Quantita, M("9"));
    // 9 x 1 = 9, so the totals were worked out again after the removal.
    EXPECT_EQ(doc->totali().TotImponibile, M("9"));
}

TEST_F(Prelievi, FourHundredAndOneRowsArePickedAndAllTakenBack) {
    ordine(1);
    {
        // One transaction around the 401 inserts, so that the set-up commits once and not for each
        // row.
        corvasto::ScopedTransaction tx(*db->engine());
        for (qint32 i = 1; i <= 401; ++i)
            righe(1, {{10 * i, "A1", "1", "1"}});
        tx.commit();
    }
    PrelievoOrdini& p = prelievo();
    ASSERT_FALSE(p.scegliOrdine(1).has_value());
    ASSERT_FALSE(p.prelevaTutto().has_value());
    ASSERT_EQ(doc->righe().size(), 401u);
    EXPECT_EQ(p.righeCreate().size(), 401u);
    // Each row is 1 piece at 1, so the taxable total equals the number of rows and a lost or
    // doubled row would show.
    EXPECT_EQ(doc->totali().TotImponibile, M("401"));
    // The undo covers every created row and brings the total back to zero.
    p.annulla();
    EXPECT_TRUE(doc->righe().empty());
    EXPECT_EQ(doc->totali().TotImponibile, Money());
}

TEST_F(Prelievi, TheReferenceTextFollowsTheOptionsAndTheDescriptionIsKeptWhole) {
    ordine(15, "C1", "vs. ordine 7/B");
    righe(15, {{10, "A1", "2"}});
    PrelievoOrdini& p = prelievo();
    // The flags are the balance wording, the order number and the customer's reference. With the
    // first two off and an empty reference the text is empty, with no stray line break.
    struct Caso {
        bool saldo, num, rif;
        const char* riferim;
        const char* atteso;
    } casi[] = {
        {true, true, true, "vs. ordine 7/B", "A SALDO ORD. 15 del 05/03/2024\r\n vs. ordine 7/B"},
        {true, false, false, "vs. ordine 7/B", "IN CONTO "},
        {false, false, true, "vs. ordine 7/B", " vs. ordine 7/B"},
        {false, false, true, "", ""},
        {false, false, false, "vs. ordine 7/B", ""},
    };
    ASSERT_FALSE(p.scegliOrdine(15).has_value());
    for (const Caso& c : casi) {
        p.opzioni().EvidenzioSaldoConto = c.saldo;
        p.opzioni().NumOrdSuFattura = c.num;
        p.opzioni().RifCliSuFattura = c.rif;
        p.opzioni().ScrittaOrd = QStringLiteral("ORD.");
        db->Execute(QStringLiteral("UPDATE OrdiniCli SET Riferim = ?"), {QLatin1String(c.riferim)});
        // The order is chosen again after each update, because the reference text has just changed
        // in the table.
        ASSERT_FALSE(p.scegliOrdine(15).has_value());
        // The argument is the settled flag. It is true in the first case, which reads A SALDO, and
        // false in the second, which reads IN CONTO.
        EXPECT_EQ(p.estremi(c.saldo && c.num), QString::fromUtf8(c.atteso));
    }

    // All options on, a 300-character row: nothing is cut.
    const QString lunga(300, u'x');
    // The order was chosen before this update, so the long text can reach the document only if the
    // description is read again after that choice.
    db->Execute(QStringLiteral("UPDATE OrdiniCli_R SET Descrizione = ?"), {lunga});
    // The reference text is the one written by the last case. EvidenzioSaldoConto also stays false
    // from that case, so the saved text has neither A SALDO nor IN CONTO before ORD.
    p.opzioni().RifCliSuFattura = true;
    p.opzioni().NumOrdSuFattura = true;
    Prelievo x;
    ASSERT_FALSE(p.preleva(rigaOrdine(10), x).has_value());
    p.proponeSaldo(x);
    ASSERT_FALSE(p.conferma(x).has_value());
    ASSERT_EQ(registra(), QString());
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT Descrizione FROM FattureCli_r WHERE TipoDoc = 'BC'")).toString(),
              lunga + QStringLiteral("\r\nORD. 15 del 05/03/2024\r\n vs. ordine 7/B"));
}

TEST_F(Prelievi, TheOrderRowOfItsDataAndItsPaymentAndAgentGoOnTheDocument) {
    ordine(12, "C1", "rif. cliente");
    righe(12, {{10, "A1", "2"}});
    PrelievoOrdini& p = prelievo();
    p.opzioni().ScrittaOrd = QStringLiteral("Ordine");
    // Without a chosen order there is no data to write, so the call is refused and the document
    // stays empty.
    EXPECT_EQ(rifiuto(p.rigaDatiOrdine()), QStringLiteral("inserire numero ordine"));
    // The order is looked up for the document's customer, whose code appears in the refusal.
    EXPECT_EQ(rifiuto(p.scegliOrdine(99)), QStringLiteral("ordine cliente 99 inesistente per C1"));
    ASSERT_FALSE(p.scegliOrdine(12).has_value());
    ASSERT_FALSE(p.rigaDatiOrdine().has_value());
    ASSERT_EQ(doc->righe().size(), 1u);
    EXPECT_EQ(doc->righe()[0].Descrizione, QStringLiteral("Ordine 12 del 05/03/2024\r\nrif. cliente"));
    // The row only quotes the order. With Ordine at 0 it is not linked to an order row and cannot
    // count as a delivery.
    EXPECT_EQ(doc->righe()[0].Ordine, 0);

    // The header is given another payment first, so the check shows that the order's code replaces
    // one already there.
    doc->testata()[QStringLiteral("Pagamento")] = QStringLiteral("RD");
    avvisi.clear();
    ASSERT_FALSE(p.pagamentoAgente().has_value());
    EXPECT_EQ(doc->campo(QStringLiteral("Pagamento")).toString(), QStringLiteral("RB30"));
    EXPECT_EQ(doc->campo(QStringLiteral("Agente")).toString(), QStringLiteral("AG1"));
    // Fatal, because the next line reads the first notice and would go out of range on an empty
    // list.
    ASSERT_GE(avvisi.size(), 2);
    EXPECT_TRUE(avvisi[0].contains(QStringLiteral("dato CODICE PAGAMENTO = 'RB30'"))) << avvisi[0].toStdString();
}

TEST_F(Prelievi, ASupplierOrderIsReceivedInTwoLoadsWithTheirLotsAndPurchaseUnits) {
    // Makes the expiry date of a lot compulsory, which the refusal further down depends on.
    config(QStringLiteral("LottoDtScad"), QStringLiteral("1"));
    db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod, Descrizione, UM, ConversioneA) VALUES ('VINO', 'vino', "
                               "'cf', 12)"));
    db->Execute(QStringLiteral("INSERT INTO OrdiniFor (TipoDoc, NumDoc, Dt, CliFor) VALUES ('O', 3, ?, 'F1')"),
                {QDate(2024, 3, 1)});
    // 2 cases of 12 bottles at 72 a case, 6 a bottle.
    db->Execute(QStringLiteral("INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, CodiceRiga, Descrizione, UM, UMA, "
                               "Quantita, QuantitaA, Prezzo, PrezzoA, Commessa, PosiCommessa) VALUES ('O', 3, 10, "
                               "'VINO', 'vino rosso', 'cf', 'bt', 2, 24, 72, 6, 5, 20)"));
    // Hides the fixture's stato(), which reads the customer view, and reads the supplier one
    // instead.
    const auto stato = [this] {
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT Consegnato, Saldo FROM zordinifor_r WHERE NumDoc = 3"),
                                    QVariantList{}, true);
        const auto out = std::make_pair(rs->value(QStringLiteral("Consegnato")).toDouble(),
                                        rs->value(QStringLiteral("Saldo")).toBool());
        rs->mClose();
        return out;
    };

    // First load: one case, lot L1.
    PrelievoOrdini& p = prelievo("CF", "F1");
    ASSERT_FALSE(p.scegliOrdine(3).has_value());
    Prelievo x;
    ASSERT_FALSE(p.preleva(rigaOrdine(10), x).has_value());
    // 2 cases at 12 bottles each propose 24 bottles.
    EXPECT_EQ(std::make_tuple(x.Fattore, x.Consegnato, x.ConsegnatoA), std::make_tuple(M("12"), M("2"), M("24")));
    x.Consegnato = M("1");
    // The case quantity was written directly, so the purchase side is worked out again here: 1 x
    // 12 = 12 bottles at 72 / 12 = 6. One case of two leaves the row unsettled.
    p.convertiInAcquisto(x);
    EXPECT_EQ(std::make_tuple(x.ConsegnatoA, x.PrezzoA, x.Saldato), std::make_tuple(M("12"), M("6"), false));
    x.Lotto = QStringLiteral("L1");
    // The refused row can be completed and confirmed again: only the expiry date is added before
    // the next attempt.
    EXPECT_EQ(rifiuto(p.conferma(x)), QStringLiteral("impostare data scadenza lotto\n(per non gestire la data "
                                                     "scadenza > modifica impostazioni ditta)"));
    x.DtScad = QDate(2025, 6, 30);
    ASSERT_FALSE(p.conferma(x).has_value());
    ASSERT_EQ(registra(), QString());
    EXPECT_EQ(stato(), std::make_pair(1.0, false));
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM ZOrdiniForInVita WHERE NumDoc = 3")).toInt(), 1);

    // Second load: the other case; L1 again is asked about, L2 is taken and balances the row.
    PrelievoOrdini& q = prelievo("CF", "F1");
    ASSERT_FALSE(q.scegliOrdine(3).has_value());
    ASSERT_FALSE(q.preleva(rigaOrdine(10), x).has_value());
    // The first load is saved, so 1 case is already in and the other one, with its 12 bottles, is
    // proposed.
    EXPECT_EQ(std::make_tuple(x.ConsegnatoPrec, x.Consegnato, x.ConsegnatoA), std::make_tuple(M("1"), M("1"), M("12")));
    q.proponeSaldo(x);
    EXPECT_TRUE(x.Saldato);
    x.Lotto = QStringLiteral("L1");
    x.DtScad = QDate(2025, 9, 30);
    // L1 came in with the first load, so using it again raises a question even with another expiry
    // date. The queued No refuses without a text, and the same x is then confirmed with L2.
    risposte = {false};
    EXPECT_EQ(rifiuto(q.conferma(x)), QString());
    EXPECT_EQ(domande.last(), QStringLiteral("Lotto già caricato\nproseguo ugualmente"));
    x.Lotto = QStringLiteral("L2");
    ASSERT_FALSE(q.conferma(x).has_value());
    ASSERT_EQ(registra(), QString());
    EXPECT_EQ(stato(), std::make_pair(2.0, true));
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM ZOrdiniForInVita WHERE NumDoc = 3")).toInt(), 0);

    // Each load row carries its lot, its expiry, both units and the job the goods were ordered for.
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM FattureCli_r WHERE TipoDoc = 'CF' ORDER BY NumDoc"),
                                QVariantList{}, true);
    QStringList righe;
    for (; !rs->Eof(); rs->MoveNext())
        righe << QStringList{rs->value(QStringLiteral("Lotto")).toString(),
                             rs->value(QStringLiteral("DtScad")).toDate().toString(Qt::ISODate),
                             ledger::ValoreImporto(rs->value(QStringLiteral("Quantita"))).toString(0),
                             ledger::ValoreImporto(rs->value(QStringLiteral("QuantitaA"))).toString(0),
                             ledger::ValoreImporto(rs->value(QStringLiteral("PrezzoA"))).toString(0),
                             ledger::ValoreImporto(rs->value(QStringLiteral("Importo"))).toString(0),
                             rs->value(QStringLiteral("Commessa")).toString(),
                             QString::number(rs->value(QStringLiteral("NL1")).toInt() != 0)}
                     .join(u' ');
    rs->mClose();
    // Each load is 1 case of 12 bottles at 6 a bottle, and its amount is 1 x 72 on the case side.
    // The 5 is the job of the order row; the final 1 only says that NL1 is not zero.
    EXPECT_EQ(righe, (QStringList{QStringLiteral("L1 2025-06-30 1 12 6 72 5 1"),
                                  QStringLiteral("L2 2025-09-30 1 12 6 72 5 1")}));
}

// Pieces bought in boxes of 6: order 4 of F1 asks 24 pieces, 4 boxes at 0.50 a piece, 3.00 a box; request for offer
// 4 holds a row at the same position.
class RicevimentoInScatole : public Prelievi {
protected:
    void SetUp() override {
        Prelievi::SetUp();
        // The factor 0.1667 is a rounded 1/6: 24 x 0.1667 gives 4.0008 and 1 / 0.1667 gives
        // 5.9988. The figures expected in the tests are those of the order row's own ratio, 24
        // pieces to 4 boxes.
        db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod, Descrizione, UM, UmA, ConversioneA) VALUES ('VITI', "
                                   "'viti', 'pz', 'sc', 0.1667)"));
        // The order and the request for offer share number and position, so only TipoDoc tells
        // their rows apart when the settlement is written.
        for (const char* tipo : {"O", "F"}) {
            db->Execute(QStringLiteral("INSERT INTO OrdiniFor (TipoDoc, NumDoc, Dt, CliFor) VALUES (?, 4, ?, 'F1')"),
                        {QLatin1String(tipo), QDate(2024, 3, 1)});
            db->Execute(QStringLiteral("INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, CodiceRiga, Descrizione, UM, "
                                       "UMA, Quantita, QuantitaA, Prezzo, PrezzoA) VALUES (?, 4, 10, 'VITI', 'viti', "
                                       "'pz', 'sc', 24, 4, 0.5, 3)"),
                        {QLatin1String(tipo)});
        }
    }
    // The receipt's rows: pieces, boxes, price a piece and a box, amount, settled.
    QStringList righeRicevute() {
        // Read back in the order in which the rows were written, each as one line of text with two
        // decimals and the settled flag at the end.
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT Quantita, QuantitaA, Prezzo, PrezzoA, Importo, "
                                                   "OrdineSaldato FROM FattureCli_r WHERE TipoDoc = 'CF' ORDER BY ID"),
                                    QVariantList{}, true);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList r;
            for (const char* c : {"Quantita", "QuantitaA", "Prezzo", "PrezzoA", "Importo"})
                r << ledger::ValoreImporto(rs->value(QLatin1String(c))).toString(2);
            r << QString::number(rs->value(QStringLiteral("OrdineSaldato")).toInt());
            out << r.join(u' ');
        }
        rs->mClose();
        return out;
    }
    // Reads the flag stored on the order row itself, taking null as not settled. There is one row
    // for each type, so the type is enough to find it.
    bool saldata(const char* tipo) {
        return valore(*db, QStringLiteral("SELECT IFNULL(OrdineSaldato, 0) FROM OrdiniFor_r WHERE TipoDoc = ?"),
                      {QLatin1String(tipo)})
            .toBool();
    }
};

TEST_F(RicevimentoInScatole, AQuantityTypedInOneUnitCarriesTheOtherAndThePriceAndSettlesOnlyWhenAllIsIn) {
    using Imposta = void (PrelievoOrdini::*)(Prelievo&, Money) const;
    // imposta is a pointer to the method that runs when the user leaves a field. Null stands for a
    // quantity typed and confirmed with the field never left.
    struct Caso {
        const char* cosa;
        Imposta imposta; // the field left; nullptr: typed in pieces and never left
        const char* valore;
        const char* riga;
    };
    // 1 box and 6 pieces must give the same row, 6 x 0.50 = 3.00. The 30 pieces exceed the 24
    // ordered, make 5 boxes and 15.00, and are the only case that settles; being last, they leave
    // no settled order to a later case.
    const Caso casi[] = {
        {"1 box", &PrelievoOrdini::impostaConsegnatoA, "1", "6.00 1.00 0.50 3.00 3.00 0"},
        {"6 pieces", &PrelievoOrdini::impostaConsegnato, "6", "6.00 1.00 0.50 3.00 3.00 0"},
        {"6 pieces never left", nullptr, "6", "6.00 1.00 0.50 3.00 3.00 0"},
        {"30 pieces", &PrelievoOrdini::impostaConsegnato, "30", "30.00 5.00 0.50 3.00 15.00 1"},
    };
    for (const Caso& c : casi) {
        // The earlier receipt is removed so that the whole 24 pieces are open again, which the
        // check of the proposal requires.
        db->Execute(QStringLiteral("DELETE FROM FattureCli_r"));
        PrelievoOrdini& p = prelievo("CF", "F1");
        ASSERT_FALSE(p.scegliOrdine(4).has_value());
        Prelievo x;
        ASSERT_FALSE(p.preleva(rigaOrdine(10), x).has_value());
        ASSERT_EQ(std::make_tuple(x.Consegnato, x.ConsegnatoA, x.PrezzoA), std::make_tuple(M("24"), M("4"), M("3")));
        // Without a setter only the pieces change and x still holds the 4 boxes proposed.
        // conferma() then has to bring the boxes and the settled flag into line by itself.
        if (c.imposta)
            (p.*c.imposta)(x, M(c.valore));
        else
            x.Consegnato = M(c.valore);
        ASSERT_FALSE(p.conferma(x).has_value()) << c.cosa;
        ASSERT_EQ(registra(), QString()) << c.cosa;
        EXPECT_EQ(righeRicevute(), QStringList{QLatin1String(c.riga)}) << c.cosa;
    }
}

TEST_F(RicevimentoInScatole, TheFlagCountsThisDocumentsRowsInPiecesAndSettlesTheOrderNotTheRequestForOffer) {
    PrelievoOrdini& p = prelievo("CF", "F1");
    ASSERT_FALSE(p.scegliOrdine(4).has_value());
    Prelievo x;
    ASSERT_FALSE(p.preleva(rigaOrdine(10), x).has_value());
    // 3 boxes become 18 pieces, short of the 24 ordered.
    p.impostaConsegnatoA(x, M("3"));
    EXPECT_FALSE(x.Saldato);
    ASSERT_FALSE(p.conferma(x).has_value());
    // The last box, picked again on the same receipt.
    risposte = {true};
    ASSERT_FALSE(p.preleva(rigaOrdine(10), x).has_value());
    // The earlier row of this receipt, not saved yet, is counted as its 18 pieces and not as 3
    // boxes. That leaves 24 - 18 = 6 pieces, or 1 box.
    EXPECT_EQ(std::make_tuple(x.ConsegnatoPrec, x.Consegnato, x.ConsegnatoA), std::make_tuple(M("18"), M("6"), M("1")));
    p.impostaConsegnatoA(x, M("1"));
    // 18 + 6 = 24 pieces. Adding the last box to the pieces without converting it would give 19
    // and leave the row open.
    EXPECT_TRUE(x.Saldato);
    ASSERT_FALSE(p.conferma(x).has_value());
    ASSERT_EQ(registra(), QString());
    // The flag on the order row is written by the save of the receipt and must land on type O
    // alone.
    EXPECT_TRUE(saldata("O"));
    EXPECT_FALSE(saldata("F")) << "a request for offer is never received";
}

} // namespace
