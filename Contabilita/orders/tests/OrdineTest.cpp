// The order model: rows, amounts and totals by VAT code, the save (numbered under the lock, all or nothing), the
// deletion, the links of delivery rows and the copy of an offer into an order.
#include "Contabilita/orders/tests/DittaOrdini.h"

namespace {

using orders::kOfferta;
using orders::kOrdine;
using orders_test::M;

// The tests work on one shared order object: ordine() hands back the same one until ordine_ is
// reset, so the riga and totali helpers act on the very document that a test holds as o.
class Ordini : public orders_test::DittaOrdini {
protected:
    // The expected values are built as Money from text rather than as doubles, so a difference of
    // one cent fails. The totals are asked for again at each call, so a test can change rows and
    // check at once, with no recalculation step between.
    void totali(const char* imponibile, const char* iva, const char* totale) {
        const auto& t = ordine().totali();
        EXPECT_EQ(t.TotImponibile, M(imponibile));
        EXPECT_EQ(t.TotIva, M(iva));
        EXPECT_EQ(t.TotFat, M(totale));
    }
};

TEST_F(Ordini, TwelveRowsWithADiscountChainAndTwoRatesAreSavedReopenedAndChanged) {
    orders::Ordine& o = ordine();
    // An Esito with a value is a refusal carrying its messaggio, and an empty one is success.
    // ASSERT_FALSE on has_value() therefore means that the step must succeed.
    ASSERT_FALSE(o.nuovo(kOrdine).has_value());
    o.impostaCliente(QStringLiteral("C1"));
    riga("TRAP", "3", "100", "22", {"10", "10", "10"}); // 100 -> 90 -> 81 -> 72.9, times 3
    // Even i gives six VITE rows at 22%, odd i gives five PANE rows at 10%. The last one, i = 10,
    // is a VITE row, which decides which VAT group shrinks when it is dropped further down.
    for (int i = 0; i < 11; ++i)
        riga(i % 2 ? "PANE" : "VITE", "1.5", "3.33", i % 2 ? "10" : "22");
    ASSERT_EQ(o.righe().size(), 12u);
    EXPECT_EQ(o.righe().front().Importo, M("218.70"));
    // Positions go up in steps of 10, so the twelfth row stands at 120.
    EXPECT_EQ(o.righe().back().Posi, 120);
    // 1.5 x 3.33 is cut to 4.99. At 22%: 218.70 + 6 x 4.99 = 248.64, VAT 54.70; at 10%: 24.95, VAT 2.50.
    totali("273.59", "57.20", "330.79");
    ASSERT_FALSE(o.registra().has_value());
    EXPECT_EQ(avvisi.last(), QStringLiteral("NumDoc 1 memorizzato"));
    EXPECT_FALSE(o.aperto());

    // A successful save closes the document, so what follows is read back from the database and
    // not from the rows still in memory.
    ASSERT_FALSE(o.apri(kOrdine, 1).has_value());
    ASSERT_EQ(o.righe().size(), 12u);
    EXPECT_EQ(o.righe()[0].Sc3, M("10"));
    EXPECT_EQ(o.righe()[0].Importo, M("218.70"));
    EXPECT_EQ(o.testata().value(QStringLiteral("Pagamento")).toString(), QStringLiteral("RB30"));
    EXPECT_EQ(o.testata().value(QStringLiteral("Attenz")).toString(), QStringLiteral("uff. acquisti"));
    totali("273.59", "57.20", "330.79");

    // The first row to 4 pieces, the last one dropped.
    ASSERT_FALSE(o.modificaRiga(o.righe()[0].num).has_value());
    o.rigaAperta().Quantita = M("4");
    ASSERT_FALSE(o.confermaRiga().has_value());
    // Rows are addressed by their num, not by their index, and a row has to be opened before
    // eliminaRiga, which takes no argument and acts on the open one.
    ASSERT_FALSE(o.modificaRiga(o.righe()[11].num).has_value());
    o.eliminaRiga();
    // The 10% group is untouched: 24.95 with VAT 2.495, taken up to 2.50. So 316.55 + 24.95 =
    // 341.50 and 69.64 + 2.50 = 72.14.
    totali("341.50", "72.14", "413.64"); // 22%: 291.60 + 5 x 4.99, VAT 69.64
    ASSERT_FALSE(o.registra().has_value());
    // The dropped row must also leave the table: a save that only wrote the rows it still has
    // would leave 12 here, and the sum below would be too high.
    EXPECT_EQ(righeDi("O", 1), 11);
    EXPECT_EQ(valore(QStringLiteral("SELECT SUM(Importo) FROM OrdiniCli_R WHERE NumDoc = 1")).toDouble(), 341.5);
    ASSERT_FALSE(o.apri(kOrdine, 1).has_value());
    totali("341.50", "72.14", "413.64");
}

// The same 100 net is reached from both price kinds: with "0" the price is net and 22 is added,
// with "1" the price holds the VAT already and 122 / 1.22 gives 100.
TEST_F(Ordini, TotalsFollowTheCompanysPriceKind) {
    struct Caso {
        const char* prezziIvati;
        const char* prezzo;
        const char *imponibile, *iva, *totale;
    } casi[] = {{"0", "100", "100", "22", "122"}, {"1", "122", "100", "22", "122"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.prezziIvati);
        // The setting is written before nuovo, so each document starts under the price kind of its
        // case. The second pass calls nuovo over a document that was never saved, which is
        // accepted.
        ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("PrezziIvatiOrdCli"),
                                      QLatin1String(c.prezziIvati), ge.dbx);
        ASSERT_FALSE(ordine().nuovo(kOrdine).has_value());
        riga("VITE", "1", c.prezzo, "22");
        totali(c.imponibile, c.iva, c.totale);
    }
}

// Offers and orders are counted apart: with 41 orders stored, the first offer still gets 1 and the
// next order gets 42. Neither new document has rows, so an empty one can be saved.
TEST_F(Ordini, NumbersRunPerKindOverAllYears) {
    for (int n = 1; n <= 41; ++n)
        memorizzato("O", n, "C1", 0);
    orders::Ordine& o = ordine();
    ASSERT_FALSE(o.nuovo(kOfferta).has_value());
    o.impostaCliente(QStringLiteral("C1"));
    ASSERT_FALSE(o.registra().has_value());
    EXPECT_EQ(o.numeroSalvato(), 1);
    ASSERT_FALSE(o.nuovo(kOrdine).has_value());
    o.impostaCliente(QStringLiteral("C1"));
    ASSERT_FALSE(o.registra().has_value());
    EXPECT_EQ(o.numeroSalvato(), 42);
    // Opening 1 as an offer finds the offer, not the order.
    ASSERT_FALSE(o.apri(kOfferta, 1).has_value());
    EXPECT_EQ(o.tipo(), kOfferta);
}

TEST_F(Ordini, ASaveWithoutCustomerOrWithARowOpenWritesNothing) {
    orders::Ordine& o = ordine();
    ASSERT_FALSE(o.nuovo(kOrdine).has_value());
    riga("VITE", "1", "1", "22");
    // The customer is missing at this point while the row is already complete, so the message can
    // only come from the header check.
    EXPECT_EQ(o.registra()->messaggio, QStringLiteral("manca Cliente"));
    o.impostaCliente(QStringLiteral("C1"));
    // With the customer now set, the open row is the one remaining reason to refuse. The document
    // must stay open after both refusals, so that the user can complete it.
    o.nuovaRiga();
    EXPECT_TRUE(o.registra().has_value());
    EXPECT_TRUE(o.aperto());
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM OrdiniCli")).toInt(), 0);
}

// A row that the database refuses part-way through the copy: the whole save is rolled back and said so.
TEST_F(Ordini, AFailingRowCopyRollsTheWholeSaveBack) {
    // The order starts with rows 10 and 20, and note 1 delivers row 20. These are the values that
    // have to be found again after the rollback.
    memorizzato("O", 5, "C1", 2);
    consegna(1, 5, 20, "1", true);
    // RAISE(ABORT) undoes only the failing statement and leaves the transaction open. Undoing the
    // header, the earlier rows and the delivery link is thus left to the rollback of the save
    // itself.
    esegui({"CREATE TRIGGER rifiuta BEFORE INSERT ON OrdiniCli_R WHEN NEW.Posi = 30 "
            "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"});
    orders::Ordine& o = ordine();
    ASSERT_FALSE(o.apri(kOrdine, 5).has_value());
    ASSERT_FALSE(o.modificaRiga(o.righe()[1].num).has_value());
    o.eliminaRiga(); // row 20 gone: its delivery would lose its link
    o.testata()[QStringLiteral("Riferim")] = QStringLiteral("cambiato");
    riga("VITE", "1", "1", "22");                         // at 20
    riga("VITE", "1", "1", "22");                         // at 30: refused
    // The expected message is announced before registra, because the report appears while the save
    // is running.
    dialogs.expectMessage(QStringLiteral("disco pieno")); // the library's own report of the failed write
    const quendal::Esito e = o.registra();
    ASSERT_TRUE(e.has_value());
    EXPECT_TRUE(e->messaggio.startsWith(QStringLiteral("errore in memorizzazione: il documento non è stato "
                                                       "memorizzato\n")))
        << e->messaggio.toStdString();
    EXPECT_TRUE(e->messaggio.contains(QStringLiteral("disco pieno")));
    EXPECT_TRUE(o.aperto()); // the user can still change and save again
    EXPECT_FALSE(avvisi.contains(QStringLiteral("NumDoc 5 memorizzato")));
    EXPECT_EQ(righeDi("O", 5), 2);
    EXPECT_EQ(valore(QStringLiteral("SELECT Riferim FROM OrdiniCli WHERE NumDoc = 5")).toString(),
              QStringLiteral("rif. 7"));
    // Dropping row 20 would have released this delivery. The link still names order 5, so the
    // release belongs to the same transaction as the rows.
    EXPECT_EQ(valore(QStringLiteral("SELECT Ordine FROM FattureCli_r WHERE NumDoc = 1")).toInt(), 5);

    // A new document refused so takes no number.
    ASSERT_FALSE(o.nuovo(kOrdine).has_value());
    o.impostaCliente(QStringLiteral("C1"));
    for (int i = 0; i < 3; ++i)
        riga("VITE", "1", "1", "22");
    // The trigger is still in place, and three new rows take 10, 20 and 30, so the third is
    // refused again. Only the header of order 5 may be left.
    dialogs.expectMessage(QStringLiteral("disco pieno"));
    ASSERT_TRUE(o.registra().has_value());
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM OrdiniCli")).toInt(), 1);
}

// Delivery rows name an order by number and position, without its kind. Offer 3 and order 3 share
// both, so releasing links without looking at the kind would cut the order's deliveries when a row
// of the offer goes.
TEST_F(Ordini, DeletedRowsReleaseTheirDeliveriesAndOffersNeverTouchThem) {
    memorizzato("O", 3, "C1", 3);
    memorizzato("F", 3, "C1", 3);
    consegna(1, 3, 20, "1", true);
    consegna(2, 3, 30, "2", true);
    orders::Ordine& o = ordine();
    // The offer has to come first: both links are then still there to be counted. After the
    // order's turn, the link to row 20 is gone in any case.
    for (const QString& tipo : {kOfferta, kOrdine}) {
        ASSERT_FALSE(o.apri(tipo, 3).has_value());
        ASSERT_FALSE(o.modificaRiga(o.righe()[1].num).has_value());
        // Row 20 exists in both documents and has a delivery, but it counts as moved only when it
        // belongs to the order.
        EXPECT_EQ(o.rigaMovimentata(), tipo == kOrdine);
        o.eliminaRiga();
        ASSERT_FALSE(o.registra().has_value());
        if (tipo == kOfferta) {
            EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FattureCli_r WHERE Ordine = 3")).toInt(), 2);
        }
    }
    // Gives the link of the delivery row of note n as order/position/settled, so "3/30/1" is row
    // 30 of order 3, settled. The values are put into the string before the record set is closed.
    auto link = [&](qint32 n) {
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT Ordine, PosiOrdine, OrdineSaldato FROM FattureCli_r WHERE "
                                                   "NumDoc = ?"),
                                    {n}, true);
        const QString v = rs->value(QStringLiteral("Ordine")).toString() + u'/' +
                          rs->value(QStringLiteral("PosiOrdine")).toString() + u'/' +
                          QString::number(rs->value(QStringLiteral("OrdineSaldato")).toBool());
        rs->mClose();
        return v;
    };
    // Removing a single row clears the settled flag along with the link. Deleting the whole order,
    // checked further down, leaves the flag as it was: 0/0/1.
    EXPECT_EQ(link(1), QStringLiteral("0/0/0"));
    EXPECT_EQ(link(2), QStringLiteral("3/30/1"));

    // Deleting the order: the warning first, then every link goes; the settled flag stays.
    ASSERT_FALSE(o.apri(kOrdine, 3).has_value());
    EXPECT_TRUE(o.ordineMovimentato());
    bool pdfEliminato = false;
    // The callback queries the database itself, so it proves the order of the steps: a call made
    // before the deletion would still count one order.
    o.eliminaPdf = [&] {
        // After the commit: the order is already gone.
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM OrdiniCli WHERE TipoDoc = 'O'")).toInt(), 0);
        pdfEliminato = true;
    };
    ASSERT_FALSE(o.elimina().has_value());
    EXPECT_TRUE(pdfEliminato);
    EXPECT_EQ(avvisi.last(), QStringLiteral("NumDoc 3 eliminato"));
    EXPECT_EQ(link(2), QStringLiteral("0/0/1"));
    EXPECT_EQ(righeDi("O", 3), 0);
    EXPECT_EQ(righeDi("F", 3), 2);
}

// The new order carries a pending mark for its source, and only its save writes that mark as Stato
// "T". Until then the offer stays open to others as it was.
TEST_F(Ordini, AnOfferTurnedIntoAnOrderIsMarkedByTheOrdersSave) {
    memorizzato("F", 8, "C1", 3);
    orders::Ordine& o = ordine();
    ASSERT_FALSE(o.duplica(kOrdine, kOfferta, 8, true).has_value());
    EXPECT_TRUE(o.nuovoDocumento());
    // The number stays 0 until the save, which assigns it under the new kind.
    EXPECT_EQ(o.testata().value(QStringLiteral("NumDoc")).toInt(), 0);
    EXPECT_EQ(o.testata().value(QStringLiteral("Dt")).toDate(), QDate::currentDate());
    // The source's header, not the customer's defaults.
    for (const char* campo : {"Pagamento", "Attenz", "Consegna", "NoteIntestazione", "NoteFinali", "Chiave"})
        EXPECT_EQ(
            o.testata().value(QLatin1String(campo)).toString(),
            valore(QStringLiteral("SELECT %1 FROM OrdiniCli WHERE TipoDoc = 'F'").arg(QLatin1String(campo))).toString())
            << campo;
    ASSERT_EQ(o.righe().size(), 3u);
    for (const auto& r : o.righe())
        EXPECT_FALSE(r.OrdineSaldato);
    EXPECT_EQ(o.righe()[2].Posi, 30);
    // Copied rows come with a commission of zero, whereas a row added with nuovaRiga for the same
    // customer takes the agent's 2.75.
    EXPECT_EQ(o.righe()[2].Prov, Money());
    // Nothing is marked until the order is saved.
    const QString stato = QStringLiteral("SELECT Stato FROM OrdiniCli WHERE TipoDoc = 'F' AND NumDoc = 8");
    EXPECT_EQ(valore(stato).toString(), QString());
    ASSERT_FALSE(o.registra().has_value());
    EXPECT_EQ(valore(stato).toString(), QStringLiteral("T"));
    EXPECT_EQ(righeDi("O", 1), 3);
    EXPECT_EQ(righeDi("F", 8), 3);
    // The new order must carry the customer too, although no impostaCliente was called: it comes
    // from the source header.
    EXPECT_EQ(valore(QStringLiteral("SELECT CliFor FROM OrdiniCli WHERE TipoDoc = 'O'")).toString(),
              QStringLiteral("C1"));
    // The one offer in the database is now marked, so the list must hold no offer without a Stato.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ZOFFERTECLI WHERE Stato IS NULL OR Stato = ''")).toInt(), 0);
}

// The mark needs three things together: an offer as source, an order as target and the user's
// consent, and then a save. Each case takes one of them away and expects the source's Stato
// unchanged.
TEST_F(Ordini, OnlyTheSaveOfAnOrderMarksItsSourceOffer) {
    struct Caso {
        const char *tipo, *sorgente;
        bool segna, salva;
        const char* stato;
    } casi[] = {
        {"O", "F", true, false, ""}, // the new order dropped
        {"O", "F", false, true, ""}, // the user answered No
        {"F", "F", true, true, ""},  // an offer copied into an offer
        {"O", "O", true, true, "S"}, // an order source is never changed
    };
    int n = 0;
    for (const Caso& c : casi) {
        // The trace shows the index of the case from 0, while the source number is one higher plus
        // 100: trace 2 is the offer 103.
        SCOPED_TRACE(n);
        ++n;
        // Each pass has its own source number, because documents of earlier passes stay in the
        // database and the final query must find this source alone. An order source starts with
        // "S", so that a wrong "T" or a cleared state would show.
        memorizzato(c.sorgente, 100 + n, "C1", 1, *c.sorgente == 'O' ? "S" : "");
        orders::Ordine& o = ordine();
        ASSERT_FALSE(o.duplica(QLatin1String(c.tipo), QLatin1String(c.sorgente), 100 + n, c.segna).has_value());
        if (c.salva)
            ASSERT_FALSE(o.registra().has_value());
        else
            o.pulisci();
        EXPECT_EQ(valore(QStringLiteral("SELECT Stato FROM OrdiniCli WHERE TipoDoc = ? AND NumDoc = ?"),
                         {QLatin1String(c.sorgente), 100 + n})
                      .toString(),
                  QLatin1String(c.stato));
    }
}

TEST_F(Ordini, ANewDocumentTakesTheCustomersDefaultsAndAStoredOneKeepsItsOwn) {
    orders::Ordine& o = ordine();
    ASSERT_FALSE(o.nuovo(kOrdine).has_value());
    o.impostaCliente(QStringLiteral("C1"));
    EXPECT_EQ(o.testata().value(QStringLiteral("Agente")).toString(), QStringLiteral("AG1"));
    EXPECT_EQ(o.testata().value(QStringLiteral("Consegna")).toString(), QStringLiteral("franco destino"));
    o.nuovaRiga();
    EXPECT_EQ(o.rigaAperta().Posi, 10);
    EXPECT_EQ(o.rigaAperta().Prov, M("2.75")); // the agent's commission, decimals kept
    // The row is closed without being confirmed, so that the next nuovaRiga starts afresh with the
    // second customer's values.
    o.chiudeRiga();
    // Another customer overwrites them; its exemption goes to new rows, also over the item's code.
    o.impostaCliente(QStringLiteral("C2"));
    EXPECT_EQ(o.testata().value(QStringLiteral("Pagamento")).toString(), QStringLiteral("BB"));
    EXPECT_EQ(o.testata().value(QStringLiteral("Attenz")).toString(), QString());
    o.nuovaRiga();
    // The exemption has to hold after the item is chosen too: impostaProdotto fills in unit and
    // price, but must not put the item's own VAT code over E8.
    o.impostaProdotto(QStringLiteral("PANE"));
    EXPECT_EQ(o.rigaAperta().CodIva, QStringLiteral("E8"));
    EXPECT_EQ(o.rigaAperta().UM, QStringLiteral("kg"));
    EXPECT_EQ(o.prezzoDaDove().isEmpty(), false);

    memorizzato("O", 4, "C2", 1);
    ASSERT_FALSE(o.apri(kOrdine, 4).has_value());
    // On a stored document, changing the customer leaves the header as saved: BB stays, although a
    // new document for C1 would take RB30. The exemption does follow the new customer, and C1 has
    // none.
    o.impostaCliente(QStringLiteral("C1"));
    EXPECT_EQ(o.testata().value(QStringLiteral("Pagamento")).toString(), QStringLiteral("BB"));
    EXPECT_TRUE(o.esenzioneIvaCliente().isEmpty());
}

TEST_F(Ordini, ATakenPositionIsRefusedAndTheRowStaysOpen) {
    orders::Ordine& o = ordine();
    ASSERT_FALSE(o.nuovo(kOrdine).has_value());
    riga("VITE", "1", "1", "22");
    riga("VITE", "1", "1", "22");
    o.nuovaRiga();
    EXPECT_EQ(o.rigaAperta().Posi, 30);
    // Position 20 already belongs to the second row. The refusal keeps the row open, so the user
    // can correct the position without typing the row again.
    o.rigaAperta().Posi = 20;
    EXPECT_EQ(o.confermaRiga()->messaggio, QStringLiteral("posizione già esistente"));
    EXPECT_TRUE(o.rigaInModifica());
    // A stored row keeps its own position.
    o.chiudeRiga();
    ASSERT_FALSE(o.modificaRiga(o.righe()[1].num).has_value());
    // The check for a taken position must leave out the row being edited, otherwise no stored row
    // could be confirmed without moving it.
    EXPECT_FALSE(o.confermaRiga().has_value());
}

// Order 5, row 10 of 10, open while other documents deliver it: what the save stores of the row and when it asks
// (Yes each time) before the row goes below what was delivered.
TEST_F(Ordini, ASaveKeepsWhatDeliveriesSettledMeanwhileAndAsksBeforeGoingBelowThem) {
    // A settled flag changed here wins over the database; one left alone takes the value stored
    // meanwhile, not the one read at opening. The question depends on the quantity: it comes only
    // when this edit lowers it below the total delivered. With 6 delivered, going from 10 to 8 is
    // silent and 4 asks; with 12 delivered and the row untouched, nothing is asked.
    struct Caso {
        const char* nome;
        bool saldata = false;           // the row's flag when opened
        const char* prima = "";         // delivered before it was opened (note 1)
        const char* intanto = "";       // delivered while open (note 2)
        int saldataIntanto = -1;        // the flag a document set or cleared while open; -1 none
        bool tolta = false;             // note 1 deleted while open
        const char* quantita = nullptr; // typed here; nullptr: the row left alone
        int saldataQui = -1;            // the flag typed here; -1 left alone
        const char* allaDomanda = "";   // delivered while the question is shown (note 3)
        int domande = 0;
        const char* memorizzata = "10";
        bool memorizzataSaldata = false;
    };
    const Caso casi[] = {
        {.nome = "settled meanwhile", .intanto = "10", .saldataIntanto = 1, .memorizzataSaldata = true},
        {.nome = "settled meanwhile, the row changed elsewhere",
         .intanto = "10",
         .saldataIntanto = 1,
         .quantita = "12",
         .memorizzata = "12",
         .memorizzataSaldata = true},
        {.nome = "its settling note deleted meanwhile",
         .saldata = true,
         .prima = "10",
         .saldataIntanto = 0,
         .tolta = true},
        {.nome = "settled here by hand", .intanto = "6", .saldataQui = 1, .memorizzataSaldata = true},
        {.nome = "unsettled here by hand", .saldata = true, .prima = "10", .saldataQui = 0},
        {.nome = "lowered, still above what was delivered", .intanto = "6", .quantita = "8", .memorizzata = "8"},
        {.nome = "lowered below", .intanto = "6", .quantita = "4", .domande = 1, .memorizzata = "4"},
        {.nome = "more delivered than ordered, the row left alone", .intanto = "12"},
        {.nome = "already beyond, lowered further", .prima = "12", .quantita = "9", .domande = 1, .memorizzata = "9"},
        {.nome = "more delivered while asked",
         .intanto = "6",
         .quantita = "4",
         .allaDomanda = "3",
         .domande = 2,
         .memorizzata = "4"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The tables are emptied for each case, which is why the updates and the final queries
        // need no WHERE: there is a single order row.
        esegui({"DELETE FROM OrdiniCli", "DELETE FROM OrdiniCli_R", "DELETE FROM FattureCli_r"});
        memorizzato("O", 5, "C1", 1);
        db->Execute(QStringLiteral("UPDATE OrdiniCli_R SET Quantita = 10, OrdineSaldato = ?"), {c.saldata});
        if (*c.prima)
            consegna(1, 5, 10, c.prima, c.saldata);
        orders::Ordine& o = ordine();
        // Opening must fall between the two groups of deliveries: what comes before it is known to
        // the document, what comes after is the change made behind its back.
        ASSERT_FALSE(o.apri(kOrdine, 5).has_value());

        if (*c.intanto)
            consegna(2, 5, 10, c.intanto, c.saldataIntanto == 1);
        if (c.tolta)
            esegui({"DELETE FROM FattureCli_r WHERE NumDoc = 1"});
        // The flag on the order's row is written directly, standing in for the other document's
        // save.
        if (c.saldataIntanto >= 0)
            db->Execute(QStringLiteral("UPDATE OrdiniCli_R SET OrdineSaldato = ?"), {c.saldataIntanto == 1});

        if (c.quantita || c.saldataQui >= 0) {
            ASSERT_FALSE(o.modificaRiga(o.righe()[0].num).has_value());
            if (c.quantita)
                o.rigaAperta().Quantita = M(c.quantita);
            if (c.saldataQui >= 0)
                o.rigaAperta().OrdineSaldato = c.saldataQui == 1;
            ASSERT_FALSE(o.confermaRiga().has_value());
        }
        // The header is changed in each case, so the cases that leave the row alone also have
        // something to save.
        o.testata()[QStringLiteral("Riferim")] = QStringLiteral("cambiato");
        domande.clear();
        // The extra delivery is added only at the first question, before the answer. In the last
        // case 6 delivered against 4 asks once, then 6 + 3 = 9 is found and asks again. At the
        // second question nothing more arrives, so the save can finish.
        o.setInterlocutore({[&](const QString& d) {
                                if (domande.isEmpty() && *c.allaDomanda)
                                    consegna(3, 5, 10, c.allaDomanda, false);
                                domande << d;
                                return true;
                            },
                            [](const QString&) {}});
        const quendal::Esito e = o.registra();
        ASSERT_FALSE(e.has_value()) << e->messaggio.toStdString();
        EXPECT_EQ(domande.size(), c.domande) << domande.join(u'|').toStdString();
        if (c.domande > 0 && !domande.isEmpty()) {
            EXPECT_TRUE(domande.last().startsWith(QStringLiteral("l'ordine 5 riga 10 è già stato consegnato per ")));
        }
        EXPECT_EQ(valore(QStringLiteral("SELECT Quantita FROM OrdiniCli_R")).value<Money>(), M(c.memorizzata));
        EXPECT_EQ(valore(QStringLiteral("SELECT OrdineSaldato FROM OrdiniCli_R")).toBool(), c.memorizzataSaldata);
        // The next case needs an object without this one's rows. The callbacks also refer to c,
        // which ends with this pass, so the object holding them is dropped first.
        ordine_.reset();
    }
}

// The list must leave out the other customer's order, the offer and the settled row, and give the
// delivered quantity as a sum over the notes.
TEST_F(Ordini, TheRowsStillToDeliverOfACustomer) {
    memorizzato("O", 1, "C1", 2);
    memorizzato("O", 2, "C2", 1);
    memorizzato("F", 3, "C1", 1);
    // Only row 20 is set to unsettled, so it is the one row expected back out of the two of order
    // 1.
    esegui({"UPDATE OrdiniCli_R SET OrdineSaldato = 0 WHERE NumDoc = 1 AND Posi = 20"});
    consegna(1, 1, 20, "0.5", false);
    consegna(2, 1, 20, "0.25", false);
    const auto righe = orders::righeDaConsegnare(*db, QStringLiteral("C1"));
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].NumDoc, 1);
    EXPECT_EQ(righe[0].riga.Posi, 20);
    // 0.5 + 0.25 from two notes. A partial delivery leaves the row in the list as long as its flag
    // is not set.
    EXPECT_EQ(righe[0].Consegnato, M("0.75"));

    orders::Ordine& o = ordine();
    ASSERT_FALSE(o.apri(kOrdine, 1).has_value());
    // consegneRiga takes no argument and reports on the open row, so the row is opened first. Here
    // the two notes stay separate instead of being summed.
    ASSERT_FALSE(o.modificaRiga(o.righe()[1].num).has_value());
    const auto consegne = o.consegneRiga();
    ASSERT_EQ(consegne.size(), 2u);
    EXPECT_EQ(consegne[1].Quantita, M("0.25"));
}

} // namespace
