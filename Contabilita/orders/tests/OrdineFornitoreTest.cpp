/*
 * Takes supplier orders through the model from typed row to stored tables, checking both the open
 * document and what SQL reads back. Each test works on the single model that of() returns, so
 * nuovo, apri and duplica replace the document it holds while notices and questions pile up. The
 * first tests cover unit conversion and item proposals, the later ones numbering, links from goods
 * receipts, duplication and copying from customer orders. Write failures are provoked with SQL
 * triggers, and the dialog each one raises has to be announced before the call that causes it.
 */
#include "Contabilita/orders/tests/DittaOrdiniFornitore.h"

namespace {

using orders::kOfferta;
using orders::kOrdine;
using orders_test::M;

class OrdiniFornitore : public orders_test::DittaOrdiniFornitore {};

TEST_F(OrdiniFornitore, PurchaseUnitsFollowTheItemFactorAndAreStoredInStep) {
    orders::OrdineFornitore& o = of();
    ASSERT_FALSE(o.nuovo(kOrdine).has_value());
    o.impostaFornitore(QStringLiteral("F1"));
    o.nuovaRiga();
    o.impostaProdotto(QStringLiteral("BULL"));
    // A reference to the open row, so the checks further down see what each setter changed. The
    // proposal starts from purchase data: 24 pieces / 12 = 2 boxes, and 6 a piece * 12 = 72 a box.
    const orders::RigaOrdineFornitore& r = o.rigaAperta();
    EXPECT_EQ(o.fattore(), M("12"));
    EXPECT_EQ(r.QuantitaA, M("24"));
    EXPECT_EQ(r.PrezzoA, M("6"));
    EXPECT_EQ(r.Quantita, M("2"));
    EXPECT_EQ(r.Prezzo, M("72"));
    EXPECT_EQ(r.UM, QStringLiteral("cf"));
    EXPECT_EQ(r.UMA, QStringLiteral("pz"));
    // F1's entry for BULL has no text of its own, so the item's description is used, with the
    // supplier's code on a second line.
    EXPECT_EQ(r.Descrizione, QStringLiteral("bullone M8\r\nVs.cod.B-8"));

    o.impostaQuantita(M("3")); // internal quantity typed: the purchase one follows
    EXPECT_EQ(r.QuantitaA, M("36"));
    EXPECT_EQ(r.PrezzoA, M("6"));
    // 30 / 12 = 2.5 boxes: the internal quantity takes the fraction and the typed 30 is not
    // rounded to 24 or 36.
    o.impostaQuantitaA(M("30")); // a purchase quantity that is no whole number of boxes stays as typed
    EXPECT_EQ(r.Quantita, M("2.5"));
    // The price runs the other way from the quantity: 5.5 a piece * 12 = 66 a box.
    o.impostaPrezzoA(M("5.5"));
    EXPECT_EQ(r.Prezzo, M("66"));
    ASSERT_FALSE(o.confermaRiga().has_value());
    // 2.5 boxes * 66, the same money as 30 pieces * 5.5.
    EXPECT_EQ(o.totale(), M("165"));

    // A row whose internal quantity was written straight in is brought in step at confirm.
    ASSERT_FALSE(o.modificaRiga(o.righe()[0].num).has_value());
    // A plain field write leaves QuantitaA at 30; confermaRiga turns it into 4 * 12 = 48 and keeps
    // the purchase price at 5.5.
    o.rigaAperta().Quantita = M("4");
    ASSERT_FALSE(o.confermaRiga().has_value());
    EXPECT_EQ(o.righe()[0].QuantitaA, M("48"));
    EXPECT_EQ(o.righe()[0].PrezzoA, M("5.5"));

    ASSERT_FALSE(o.registra().has_value());
    // No supplier order was stored before, so this one got number 1. Reading it back shows that
    // both units' quantities and prices survive storage.
    ASSERT_FALSE(o.apri(kOrdine, 1).has_value());
    const orders::RigaOrdineFornitore& s = o.righe().at(0);
    EXPECT_EQ(s.Quantita, M("4"));
    EXPECT_EQ(s.Prezzo, M("66"));
    EXPECT_EQ(s.QuantitaA, M("48"));
    EXPECT_EQ(s.PrezzoA, M("5.5"));
    EXPECT_EQ(s.UMA, QStringLiteral("pz"));
    EXPECT_EQ(o.totale(), M("264"));
}

TEST_F(OrdiniFornitore, TheItemProposalTakesPriceAndTextFromTheRightSource) {
    ge.Anno = 2024;
    // Neither item lists a supplier, so without a typed cost the price can come only from the
    // loads inserted here. NASTRO's minimum of 8 counts purchase units: 8 / 4 = 2 internal ones.
    esegui({"INSERT INTO CodiciRiga (Cod, Descrizione, UM, ConversioneA, QMinRiordino) VALUES "
            "('COLLA', 'colla', 'lt', 0, 5), ('NASTRO', 'nastro', 'rt', 4, 8)",
            "INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, CFP, CS, CodiceRiga, Quantita, Prezzo, Dt) VALUES "
            "(2024, 1, '22', 10, 'F', 'C', 'COLLA', 1, 3.5, '2024-01-10'), "
            "(2024, 1, '22', 20, 'F', 'C', 'NASTRO', 1, 10, '2024-01-10')"});
    // costoDigitato is only a flag: nullptr turns the option off and any text turns it on. In the
    // last case BULL's typed cost of 50 a piece beats F1's price of 6 and gives 50 * 12 = 600 a
    // box. COLLA has no typed cost, so with the option on it gets 0 in spite of the load at 3.5.
    struct Caso {
        const char* nome;
        const char* fornitore;
        const char* codice;
        const char* costoDigitato; // PropongoCostoDigitato on
        const char* descrizione;
        const char *quantita, *prezzo, *quantitaA, *prezzoA, *sc1;
    } casi[] = {
        {"supplier's own text and discount, no factor", "F1", "VITE", nullptr, "vite zincata", "0", "0.4", "0", "0.4",
         "5"},
        {"factor 0 counts as 1; last cost of a load", "F1", "COLLA", nullptr, "colla", "5", "3.5", "5", "3.5", "0"},
        // Loads are in the internal unit: the last cost is the internal price, the purchase price a quarter of it.
        {"last cost with a factor", "F1", "NASTRO", nullptr, "nastro", "2", "10", "8", "2.5", "0"},
        {"typed cost wins, even 0", "F1", "COLLA", "1", "colla", "5", "0", "5", "0", "0"},
        {"typed cost is a purchase price", "F1", "BULL", "1", "bullone M8\r\nVs.cod.B-8", "2", "600", "24", "50", "0"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The same model serves all the cases, so the option is written both ways each time, and
        // the model must pick up the new value without being rebuilt.
        opzione("PropongoCostoDigitato", c.costoDigitato ? "1" : "0");
        orders::OrdineFornitore& o = of();
        ASSERT_FALSE(o.nuovo(kOrdine).has_value());
        o.impostaFornitore(QString::fromLatin1(c.fornitore));
        o.nuovaRiga();
        o.impostaProdotto(QString::fromLatin1(c.codice));
        const orders::RigaOrdineFornitore& r = o.rigaAperta();
        EXPECT_EQ(r.Descrizione, QString::fromLatin1(c.descrizione));
        EXPECT_EQ(r.Quantita, M(c.quantita));
        EXPECT_EQ(r.Prezzo, M(c.prezzo));
        EXPECT_EQ(r.QuantitaA, M(c.quantitaA));
        EXPECT_EQ(r.PrezzoA, M(c.prezzoA));
        EXPECT_EQ(r.Sc1, M(c.sc1));
    }
    // F1 is not listed for COLLA or NASTRO, yet no notice is due: this test does not turn on
    // FornNonPrevisto.
    EXPECT_TRUE(avvisi.isEmpty()) << avvisi.join(u'|').toStdString();
}

TEST_F(OrdiniFornitore, ASupplierMissingFromTheItemIsWarnedOncePerItem) {
    opzione("FornNonPrevisto", "1");
    orders::OrdineFornitore& o = of();
    ASSERT_FALSE(o.nuovo(kOrdine).has_value());
    o.impostaFornitore(QStringLiteral("F2"));
    // The second BULL must add no notice, and PANE must add none because F2 does supply it.
    for (const char* codice : {"BULL", "BULL", "VITE", "PANE"}) {
        o.nuovaRiga();
        o.impostaProdotto(QString::fromLatin1(codice));
        // The row is closed without being confirmed, so the once-per-item rule cannot rest on rows
        // already in the order.
        o.chiudeRiga();
    }
    EXPECT_EQ(avvisi, QStringList({QStringLiteral("Il fornitore F2 non è previsto sul prodotto BULL"),
                                   QStringLiteral("Il fornitore F2 non è previsto sul prodotto VITE")}));
}

TEST_F(OrdiniFornitore, OrdersAndRequestsAreNumberedApartAndTakeTheSuppliersDefaults) {
    memorizzatoFor("O", 4, "F2", 1);
    orders::OrdineFornitore& o = of();
    // The stored order 4 counts only for its own kind: the request saved first gets 1, the order
    // saved next gets 5.
    for (const QString& tipo : {kOfferta, kOrdine}) {
        ASSERT_FALSE(o.nuovo(tipo).has_value());
        o.impostaFornitore(QStringLiteral("F1"));
        EXPECT_EQ(o.testata().value(QStringLiteral("Attenz")).toString(), QStringLiteral("sig. Gialli"));
        EXPECT_EQ(o.testata().value(QStringLiteral("Pagamento")).toString(), QStringLiteral("RB30"));
        // Saving trims the key and puts it in capitals, as the check on CERCA ME shows.
        o.testata()[QStringLiteral("Chiave")] = QStringLiteral("  cerca me ");
        rigaFor("VITE", "10", "0.4");
        ASSERT_FALSE(o.registra().has_value());
    }
    // Holds the number of the latest save, here the order's and not the request's.
    EXPECT_EQ(o.numeroSalvato(), 5);
    EXPECT_EQ(valore(QStringLiteral("SELECT NumDoc FROM OrdiniFor WHERE TipoDoc = 'F'")).toInt(), 1);
    EXPECT_EQ(valore(QStringLiteral("SELECT Chiave FROM OrdiniFor WHERE TipoDoc = 'F'")).toString(),
              QStringLiteral("CERCA ME"));
    EXPECT_TRUE(avvisi.contains(QStringLiteral("NumDoc 5 memorizzato")));

    // A stored document keeps its own header when its supplier changes.
    ASSERT_FALSE(o.apri(kOrdine, 4).has_value());
    // Order 4 belongs to F2 and says sig. Neri; refilling from F1's defaults would turn that into
    // sig. Gialli.
    o.impostaFornitore(QStringLiteral("F1"));
    EXPECT_EQ(o.testata().value(QStringLiteral("Attenz")).toString(), QStringLiteral("sig. Neri"));
    ASSERT_FALSE(o.registra().has_value());

    // Deleting the highest order frees its number.
    ASSERT_FALSE(o.apri(kOrdine, 5).has_value());
    // Order 4 is then the highest left, so the next save yields 5 again. A new number follows from
    // the stored documents and not from a running counter.
    ASSERT_FALSE(o.elimina().has_value());
    ASSERT_FALSE(o.nuovo(kOrdine).has_value());
    o.impostaFornitore(QStringLiteral("F1"));
    // An order with a supplier but no rows is accepted; the one below is refused for its missing
    // supplier.
    ASSERT_FALSE(o.registra().has_value());
    EXPECT_EQ(o.numeroSalvato(), 5);

    ASSERT_FALSE(o.nuovo(kOrdine).has_value());
    const quendal::Esito e = o.registra();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->messaggio, QStringLiteral("manca fornitore"));
}

TEST_F(OrdiniFornitore, AFailingRowWriteRollsTheWholeSaveBack) {
    memorizzatoFor("O", 5, "F1", 2);
    ricevimento(1, 5, 20, "12", true);
    // The abort fires only for position 30, where just the second new row lands. Whatever the save
    // wrote before reaching it has to be undone.
    esegui({"CREATE TRIGGER rifiuta BEFORE INSERT ON OrdiniFor_r WHEN NEW.Posi = 30 "
            "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"});
    orders::OrdineFornitore& o = of();
    ASSERT_FALSE(o.apri(kOrdine, 5).has_value());
    // eliminaRiga acts on the open row, so the row at position 20 is opened first.
    ASSERT_FALSE(o.modificaRiga(o.righe()[1].num).has_value());
    o.eliminaRiga(); // row 20 gone: its receipt would lose its link
    o.testata()[QStringLiteral("Riferim")] = QStringLiteral("cambiato");
    rigaFor("VITE", "1", "1"); // at 20
    rigaFor("VITE", "1", "1"); // at 30: refused
    // The database error shows up in a dialog during registra, besides coming back in the result,
    // so it is announced beforehand.
    dialogs.expectMessage(QStringLiteral("disco pieno"));
    const quendal::Esito e = o.registra();
    ASSERT_TRUE(e.has_value());
    EXPECT_TRUE(
        e->messaggio.startsWith(QStringLiteral("errore in memorizzazione: il documento non è stato memorizzato\n")))
        << e->messaggio.toStdString();
    // The document stays open after the failure, so the typed changes are not lost.
    EXPECT_TRUE(o.aperto());
    EXPECT_FALSE(avvisi.contains(QStringLiteral("NumDoc 5 memorizzato")));
    // The count alone proves little: rows 10 and a new 20 would also make two. The old header text
    // and the receipt's link show that nothing of the save remained.
    EXPECT_EQ(righeFor("O", 5), 2);
    EXPECT_EQ(valore(QStringLiteral("SELECT Riferim FROM OrdiniFor WHERE NumDoc = 5")).toString(),
              QStringLiteral("vs. off. 12"));
    EXPECT_EQ(valore(QStringLiteral("SELECT Ordine FROM FattureCli_r WHERE NumDoc = 1")).toInt(), 5);
}

TEST_F(OrdiniFornitore, ReceiptsLoseTheLinksOfRemovedRowsAndRequestsNeverTouchThem) {
    // Order and request share number 3, so a step that looked for receipts by number alone,
    // without the kind of document, would show up here.
    memorizzatoFor("O", 3, "F1", 3);
    memorizzatoFor("F", 3, "F1", 3);
    ricevimento(1, 3, 20, "12", true);
    ricevimento(2, 3, 30, "24", true);
    // Puts a receipt's link into one string: 3/20/1 means order 3, row 20, settled. It reads a
    // single row, which is enough as each receipt here has just one.
    auto link = [&](qint32 n) {
        auto rs = db->OpenRecordSet(
            QStringLiteral("SELECT Ordine, PosiOrdine, OrdineSaldato FROM FattureCli_r WHERE NumDoc = ?"), {n}, true);
        const QString v = rs->value(QStringLiteral("Ordine")).toString() + u'/' +
                          rs->value(QStringLiteral("PosiOrdine")).toString() + u'/' +
                          QString::number(rs->value(QStringLiteral("OrdineSaldato")).toBool());
        rs->mClose();
        return v;
    };
    orders::OrdineFornitore& o = of();
    // The request goes first, while the receipts are still linked; the order then removes the same
    // row and must clear the link.
    for (const QString& tipo : {kOfferta, kOrdine}) {
        ASSERT_FALSE(o.apri(tipo, 3).has_value());
        ASSERT_FALSE(o.modificaRiga(o.righe()[1].num).has_value());
        // Position 20 exists in both documents, but only the order's row counts as received.
        EXPECT_EQ(o.rigaMovimentata(), tipo == kOrdine);
        if (tipo == kOrdine) {
            // Only the receipt of row 20 is listed, not the 24 received on row 30.
            const auto ricevuti = o.ricevimentiRiga();
            ASSERT_EQ(ricevuti.size(), 1u);
            EXPECT_EQ(ricevuti[0].NumDocCarico, QStringLiteral("bolla 9"));
            EXPECT_EQ(ricevuti[0].Quantita, M("12"));
        }
        o.eliminaRiga();
        ASSERT_FALSE(o.registra().has_value());
        if (tipo == kOfferta) {
            EXPECT_EQ(link(1), QStringLiteral("3/20/1"));
        }
    }
    // Removing a single row clears the settled flag along with the link, unlike the deletion of
    // the whole order further down.
    EXPECT_EQ(link(1), QStringLiteral("0/0/0"));
    // The remaining row keeps position 30 after row 20 goes; renumbering it would leave this
    // receipt pointing at the wrong row.
    EXPECT_EQ(link(2), QStringLiteral("3/30/1"));

    // Deleting the order: every link goes in the same transaction; the settled flag stays.
    ASSERT_FALSE(o.apri(kOrdine, 3).has_value());
    // Row 30 still has its receipt, so the order counts as received even after losing row 20.
    EXPECT_TRUE(o.ordineMovimentato());
    ASSERT_FALSE(o.elimina().has_value());
    EXPECT_EQ(link(2), QStringLiteral("0/0/1"));
    EXPECT_EQ(righeFor("O", 3), 0);
    // The request lost only the row removed above; deleting the order with the same number leaves
    // it alone.
    EXPECT_EQ(righeFor("F", 3), 2);
}

TEST_F(OrdiniFornitore, AFailingDeletionLeavesTheOrderAndItsLinks) {
    memorizzatoFor("O", 3, "F1", 2);
    ricevimento(1, 3, 20, "12", false);
    // The trigger refuses the header's deletion, so anything already done to rows or receipts in
    // that transaction must come back.
    esegui({"CREATE TRIGGER rifiuta BEFORE DELETE ON OrdiniFor BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"});
    orders::OrdineFornitore& o = of();
    ASSERT_FALSE(o.apri(kOrdine, 3).has_value());
    dialogs.expectMessage(QStringLiteral("disco pieno"));
    const quendal::Esito e = o.elimina();
    ASSERT_TRUE(e.has_value());
    EXPECT_TRUE(e->messaggio.startsWith(QStringLiteral("errore in eliminazione")));
    EXPECT_EQ(righeFor("O", 3), 2);
    EXPECT_EQ(valore(QStringLiteral("SELECT Ordine FROM FattureCli_r WHERE NumDoc = 1")).toInt(), 3);
}

TEST_F(OrdiniFornitore, ARequestForOfferDuplicatedIntoAnOrderKeepsTextsAndDropsJobsAndSettlement) {
    memorizzatoFor("F", 2, "F1", 3);
    orders::OrdineFornitore& o = of();
    // The target kind comes first, then the kind and number of the source.
    ASSERT_FALSE(o.duplica(kOrdine, kOfferta, 2).has_value());
    EXPECT_TRUE(o.nuovoDocumento());
    // The copy has no number until it is saved; registra then gives it 1, as the first order.
    EXPECT_EQ(o.testata().value(QStringLiteral("NumDoc")).toInt(), 0);
    EXPECT_EQ(o.testata().value(QStringLiteral("Dt")).toDate(), QDate::currentDate());
    // The request is still the only document in the table, so the query needs no condition to find
    // the source header.
    for (const char* c : {"Attenz", "Consegna", "NoteIntestazione", "NoteFinali", "Chiave", "Riferim", "Pagamento"})
        EXPECT_EQ(o.testata().value(QString::fromLatin1(c)),
                  valore(QStringLiteral("SELECT ") + QLatin1String(c) + QStringLiteral(" FROM OrdiniFor")))
            << c;
    ASSERT_EQ(o.righe().size(), 3u);
    // The stored rows are settled and tied to job 4, position 20, so these zeros come from the
    // duplication and not from the source.
    for (const orders::RigaOrdineFornitore& r : o.righe()) {
        EXPECT_FALSE(r.OrdineSaldato);
        EXPECT_EQ(r.Commessa, 0);
        EXPECT_EQ(r.PosiCommessa, 0);
    }
    EXPECT_EQ(o.righe()[2].Posi, 30);
    // The third row was stored with 12 * 3 = 36 pieces and is copied unchanged.
    EXPECT_EQ(o.righe()[2].QuantitaA, M("36"));
    ASSERT_FALSE(o.registra().has_value());
    EXPECT_EQ(righeFor("O", 1), 3);
    EXPECT_EQ(righeFor("F", 2), 3);
}

TEST_F(OrdiniFornitore, CustomerOrderRowsAreCopiedWithThisSuppliersPurchaseData) {
    // Only the header is written here; the rows follow by hand because each one tries a different
    // case.
    memorizzato("O", 7, "C1", 0);
    memorizzato("F", 8, "C1", 1); // an offer: not copied
    esegui({"INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, CodiceRiga, Descrizione, UM, Quantita, DataConsPrev) "
            "VALUES ('O', 7, 10, 'BULL', 'bulloni', 'cf', 5, '2024-03-01'), "
            "('O', 7, 20, 'VITE', 'viti', 'pz', 100, '2024-03-02'), "
            "('O', 7, 30, 'PANE', 'pane', 'kg', 3, '2024-03-03'), "
            "('O', 7, 40, '', 'trasporto', '', 1, '2024-03-04'), "
            "('O', 7, 50, 'TRAP', 'trapano rosso', 'nr', 2, '2024-03-05')"});
    // With the item's text blank, the copy has to fall back on the customer row's own description.
    esegui({"UPDATE CodiciRiga SET Descrizione = '' WHERE Cod = 'TRAP'"});
    orders::OrdineFornitore& o = of();
    ASSERT_FALSE(o.nuovo(kOrdine).has_value());
    // Each case fails for one reason: no supplier with a good number, a supplier with number 0,
    // then number 8, which exists only as an offer.
    struct Caso {
        qint32 numero;
        const char* fornitore;
        const char* errore;
    } errori[] = {{7, "", "inserire un codice fornitore nella videata intestazione"},
                  {0, "F1", "inserire un numero di ordine cliente"},
                  {8, "F1", "L'ordine cliente non contiene righe"}};
    for (const Caso& c : errori) {
        o.impostaFornitore(QString::fromLatin1(c.fornitore));
        const quendal::Esito e = o.copiaDaOrdineCliente(c.numero, false, false);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->messaggio, QString::fromUtf8(c.errore));
    }
    // None of the refused copies left a row in the open document.
    EXPECT_TRUE(o.righe().empty());

    o.impostaFornitore(QStringLiteral("F1"));
    ASSERT_FALSE(o.copiaDaOrdineCliente(7, false, false).has_value());
    // With both switches off everything is copied, including the row without an item code and the
    // items F1 does not supply.
    ASSERT_EQ(o.righe().size(), 5u);
    const orders::RigaOrdineFornitore& bull = o.righe()[0];
    EXPECT_EQ(bull.Posi, 10);
    EXPECT_EQ(bull.Quantita, M("5"));
    EXPECT_EQ(bull.QuantitaA, M("60")); // in step with the customer's quantity, not the minimum reorder
    EXPECT_EQ(bull.PrezzoA, M("6"));
    // The purchase price leads: 6 a piece * 12 = 72 a box.
    EXPECT_EQ(bull.Prezzo, M("72"));
    EXPECT_EQ(bull.DtCons, QDate(2024, 3, 1));
    EXPECT_EQ(bull.Descrizione, QStringLiteral("bullone M8\r\nVs.cod.B-8"));
    const orders::RigaOrdineFornitore& vite = o.righe()[1];
    EXPECT_EQ(vite.Descrizione, QStringLiteral("vite zincata"));
    EXPECT_EQ(vite.QuantitaA, M("100"));
    EXPECT_EQ(vite.PrezzoA, M("0.4"));
    EXPECT_EQ(vite.Sc1, M("5"));
    // VITE has no purchase unit of its own, so the internal one stands in, and with no factor 100
    // stays 100.
    EXPECT_EQ(vite.UMA, QStringLiteral("pz"));
    EXPECT_EQ(o.righe()[3].Descrizione, QStringLiteral("trasporto"));
    EXPECT_EQ(o.righe()[4].Descrizione, QStringLiteral("trapano rosso")); // the item gives none
    EXPECT_EQ(o.righe()[4].Posi, 50);
    EXPECT_EQ(avvisi.last(), QStringLiteral("Righe ordine cliente trasportate: \r\nverificare/inserire i prezzi di "
                                            "acquisto, data cons.prevista, ecc."));

    // Only the supplier's items, and a No to the first of them.
    ASSERT_FALSE(o.nuovo(kOfferta).has_value());
    o.impostaFornitore(QStringLiteral("F1"));
    // The answers are used up in order: No for BULL, Yes for VITE.
    risposte = {false, true};
    ASSERT_FALSE(o.copiaDaOrdineCliente(7, true, true).has_value());
    ASSERT_EQ(o.righe().size(), 1u);
    EXPECT_EQ(o.righe()[0].CodiceRiga, QStringLiteral("VITE"));
    // VITE is at position 20 in the customer order; the copied rows are numbered afresh from 10.
    EXPECT_EQ(o.righe()[0].Posi, 10);
    // PANE, TRAP and the row without a code are left out before any question is put, so only two
    // are asked.
    ASSERT_EQ(domande.size(), 2);
    // The question shows the customer row's text, bulloni, not the description the purchase row
    // would get.
    EXPECT_EQ(domande[0], QStringLiteral("codice         : BULL\ndescrizione : bulloni\nquantita      : 5"));
}

// A saved order files its PDF under its header's ID with the supplier's texts; a stored order deleted by another
// workstation meanwhile is refused and not written again.
TEST_F(OrdiniFornitore, TheSavedOrderFilesItsPdfAsTheSuppliersAndOneDeletedElsewhereIsRefused) {
    QStringList archiviati;
    orders::OrdineFornitore& o = of();
    // Stands in for the real filing and records each call as one string, so the test can check the
    // number of calls as well as the texts.
    o.archiviaPdf = [&](qint32 id, const QString& titolo, const QString& soggetto, const QString& parole) {
        archiviati << QString::number(id) + u'|' + titolo + u'|' + soggetto + u'|' + parole;
    };
    ASSERT_FALSE(o.nuovo(kOrdine).has_value());
    o.impostaFornitore(QStringLiteral("F1"));
    // A fixed date makes the title predictable; it is written day first, 09/02/2024.
    o.testata()[QStringLiteral("Dt")] = QDate(2024, 2, 9);
    o.testata()[QStringLiteral("Riferim")] = QStringLiteral("vs. off. 7");
    rigaFor("VITE", "10", "0.4");
    ASSERT_FALSE(o.registra().has_value());
    // The PDF is filed under the header's ID, which is read back because it is a different column
    // from the document number.
    const QString id = valore(QStringLiteral("SELECT ID FROM OrdiniFor WHERE NumDoc = 1 AND TipoDoc = 'O'")).toString();
    EXPECT_EQ(archiviati, QStringList{id + QStringLiteral("|Ordine fornitore n. 1 del 09/02/2024|Ordine fornitore|"
                                                          "Fornitore: F1 Ferramenta Nord\r\nOrdine fornitore n. 1 del "
                                                          "09/02/2024\r\nRiferim.fornitore: vs. off. 7")});

    ASSERT_FALSE(o.apri(kOrdine, 1).has_value());
    // Deleting behind the model's back while it has the order open has the same effect on the
    // tables as another workstation doing it.
    db->Execute(QStringLiteral("DELETE FROM OrdiniFor_r"));
    db->Execute(QStringLiteral("DELETE FROM OrdiniFor"));
    const quendal::Esito e = o.registra();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->messaggio, QStringLiteral("il documento è stato eliminato da un'altra postazione"));
    EXPECT_EQ(righeFor("O", 1), 0);
}

} // namespace
