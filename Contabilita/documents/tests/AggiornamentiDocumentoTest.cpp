// What a save marks on orders, jobs and supplier prices, under which
// conditions, and what it leaves alone.
#include "Contabilita/documents/AggiornamentiDocumento.h"
#include "Contabilita/documents/tests/SalvataggioFixture.h"

namespace {

using documents::RigaDocumento;
using documents::RigheDocumento;
using documents_test::M;
using documents_test::riga;
namespace agg = documents::aggiornamenti;

// Checks what dopoRegistrazione and the functions for orders, jobs and supplier prices write to
// their tables, first by calling them with rows built in memory, then through whole saves,
// reopenings and deletions of a document. SetUp plants open targets plus a decoy order of type P,
// collegata() builds a row that points at them, and small readers return the marks afterwards. The
// later tests build on stored state, so their steps cannot be reordered: a document has to be
// registered before apri() can load it again.
class Aggiornamenti : public documents_test::SalvataggioFixture {
protected:
    // Order 1/100 exists twice, as type O and as type P, so an update that forgets the type shows
    // on the P row. The marks start at 0 and the price at 5, which differs from the 7 in
    // collegata(), so a write can be told from no write.
    void SetUp() override {
        SalvataggioFixture::SetUp();
        for (const char* sql : {
                 "INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, OrdineSaldato) "
                 "VALUES ('O', 1, 100, 0), ('P', 1, "
                 "100, 0)",
                 "INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, OrdineSaldato) "
                 "VALUES ('O', 1, 100, 0)",
                 "INSERT INTO Commesse_R (NumDoc, Posi, Ut) VALUES (1, 100, 0)",
                 "INSERT INTO Prodottifor_R (Cod, Posi, Fornitore, Prezzo, Sc1, "
                 "Sc2, Sc3) VALUES ('A1', 1, 'F1', 5, 0, "
                 "0, 0)",
             })
            db->Execute(QString::fromLatin1(sql));
    }
    // A row that fulfils order 1/100, uses job row 1/100 and was paid 7 less 10
    // %.
    static RigaDocumento collegata() {
        // Both links and both flags are set, so a test gets its negative case by changing just the
        // field it is about.
        RigaDocumento r = riga("A1", "1", "7");
        r.Ordine = 1;
        r.PosiOrdine = 100;
        r.OrdineSaldato = true;
        r.Commessa = 1;
        r.PosiCommessa = 100;
        r.Ut = true;
        r.PrezzoA = M("7");
        r.Sc1 = M("10");
        return r;
    }
    // The query names neither number nor position, so it is unambiguous only while the type has a
    // single row, as SetUp leaves it. A test that adds order rows needs a query of its own, like
    // saldate below.
    bool ordineCliente(const char* tipo = "O") {
        return valore(*db, QStringLiteral("SELECT OrdineSaldato FROM OrdiniCli_R WHERE TipoDoc = ?"),
                      {QString::fromLatin1(tipo)})
            .toBool();
    }
    // This reader and the two after it have no condition at all and count on their table holding
    // one row.
    bool ordineFornitore() { return valore(*db, QStringLiteral("SELECT OrdineSaldato FROM OrdiniFor_r")).toBool(); }
    bool commessa() { return valore(*db, QStringLiteral("SELECT Ut FROM Commesse_R")).toBool(); }
    Money prezzo() { return valore(*db, QStringLiteral("SELECT Prezzo FROM Prodottifor_R")).value<Money>(); }
};

TEST_F(Aggiornamenti, EachMarkComesOnlyWithItsKindOfDocument) {
    struct Caso {
        const char* cfp;
        const char* cs;
        bool nuovo;
        // The marks expected after the save; listino tells whether the price goes from 5 to 7.
        bool cliente, fornitore, lavoro, listino;
    } casi[] = {
        {"C", "S", true, true, false, true, false},   // customer unload: order and job
        {"C", "", true, true, false, false, false},   // customer invoice moving no stock: order only
        {"C", "C", true, false, false, false, false}, // customer load (a return): nothing
        {"F", "C", true, false, true, false, true},   // supplier load: its order and its price
        {"F", "S", true, false, false, true, false},  // supplier unload: the job only
        // a re-save balances the orders and marks the job rows its rows settle; the price only on the first save
        {"C", "S", false, true, false, true, false},
        {"F", "C", false, false, true, false, false},
    };
    for (const auto& c : casi) {
        // The cases share one database, so marks and price return to their start before each.
        // Otherwise the order closed by the first case would still read as closed in the third,
        // which expects it open.
        db->Execute(QStringLiteral("UPDATE OrdiniCli_R SET OrdineSaldato = 0"));
        db->Execute(QStringLiteral("UPDATE OrdiniFor_r SET OrdineSaldato = 0"));
        db->Execute(QStringLiteral("UPDATE Commesse_R SET Ut = 0"));
        db->Execute(QStringLiteral("UPDATE Prodottifor_R SET Prezzo = 5"));
        // Built anew for every case because the save writes NL1 into the rows: reused ones would
        // bring a number along, and the last check of the loop would prove nothing.
        RigheDocumento righe{collegata()};
        QStringList messaggi;
        // The party must be F1 for supplier documents, since the only price row belongs to F1.
        agg::dopoRegistrazione(*db, righe, QString::fromLatin1(c.cfp), QString::fromLatin1(c.cs), c.nuovo,
                               c.cfp[0] == 'F' ? QStringLiteral("F1") : QStringLiteral("C1"), true, messaggi);
        const std::string caso = std::string(c.cfp) + "/" + c.cs + (c.nuovo ? " new" : " re-saved");
        EXPECT_EQ(ordineCliente(), c.cliente) << caso;
        EXPECT_FALSE(ordineCliente("P")) << caso << ": only orders of type O";
        EXPECT_EQ(ordineFornitore(), c.fornitore) << caso;
        EXPECT_EQ(commessa(), c.lavoro) << caso;
        EXPECT_EQ(prezzo(), c.listino ? M("7") : M("5")) << caso;
        EXPECT_TRUE(messaggi.isEmpty()) << caso;
        EXPECT_NE(righe[0].NL1, 0) << caso << ": every save numbers its rows";
    }
}

TEST_F(Aggiornamenti, RowsThatDoNotCloseTheirLinkLeaveItAlone) {
    // Row 0 keeps valid links but has both flags off. The other three keep the flags on and lose
    // the links instead, so flag and link are each shown to be necessary.
    RigheDocumento righe(4, collegata());
    righe[0].OrdineSaldato = false;
    righe[0].Ut = false;
    righe[1].Ordine = 0;
    righe[1].PosiCommessa = 99999; // invoices the job
    righe[2].Ordine = 0;
    righe[2].PosiCommessa = 88888; // moves stock for the job outside its plan
    righe[3].Ordine = 0;
    righe[3].Commessa = 0;
    QStringList messaggi;
    agg::ordiniCliente(*db, righe, messaggi);
    agg::commesse(*db, righe, messaggi);
    EXPECT_FALSE(ordineCliente());
    EXPECT_FALSE(commessa());
    // Job 1 has no positions 99999 and 88888, yet they are not reported as missing, unlike
    // position 300 in the next test.
    EXPECT_TRUE(messaggi.isEmpty());
}

TEST_F(Aggiornamenti, MissingLinksAreToldAndSkipped) {
    RigaDocumento r = collegata();
    r.Ordine = 9;
    r.Commessa = 8;
    r.PosiCommessa = 300;
    // The broken row comes first: if a missing link ended the loop, the good row behind it would
    // stay unmarked.
    RigheDocumento righe{r, collegata()};
    QStringList messaggi;
    agg::ordiniCliente(*db, righe, messaggi);
    agg::ordiniFornitore(*db, {r}, messaggi);
    agg::commesse(*db, righe, messaggi);
    // The three calls append to one list, so the order of the texts is the order of the calls. The
    // first two are equal because customer and supplier orders are reported in the same words.
    EXPECT_EQ(messaggi, (QStringList{
                            QStringLiteral("attenzione : non trovo più l'ordine 9 posi 100\nper memorizzare "
                                           "ordinesaldato=vero"),
                            QStringLiteral("attenzione : non trovo più l'ordine 9 posi 100\nper memorizzare "
                                           "ordinesaldato=vero"),
                            QStringLiteral("attenzione : non trovo più la commessa 8 posi "
                                           "300\nper memorizzare "
                                           "'utilizzato'=vero"),
                        }));
    EXPECT_TRUE(ordineCliente()) << "the next row is still marked";
    EXPECT_TRUE(commessa());
}

TEST_F(Aggiornamenti, ASupplierPriceIsChangedNeverAdded) {
    RigaDocumento nuovoArticolo = collegata();
    nuovoArticolo.CodiceRiga = QStringLiteral("A2");
    // Each of these two calls misses one half of the key: A2 is not listed for F1, and A1 is not
    // listed for F9.
    agg::prezziFornitore(*db, {nuovoArticolo}, QStringLiteral("F1"));
    agg::prezziFornitore(*db, {collegata()}, QStringLiteral("F9"));
    EXPECT_EQ(conta(*db, QStringLiteral("Prodottifor_R")), 1);
    EXPECT_EQ(prezzo(), M("5"));
    agg::prezziFornitore(*db, {collegata()}, QStringLiteral("F1"));
    EXPECT_EQ(prezzo(), M("7"));
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT Sc1 FROM Prodottifor_R")).value<Money>(), M("10"));
}

TEST_F(Aggiornamenti, EverySaveMarksTheJobRowsItsRowsUseAndADeletionUndoesThemUnlessAnotherDocumentUsesThem) {
    nuovo("SC", "C1", {collegata()});
    ASSERT_EQ(registra(), QString());
    EXPECT_TRUE(ordineCliente());
    EXPECT_TRUE(commessa());

    // Num, not the index, identifies the row to modificaRiga; changes then go to rigaAperta() and
    // reach the document's rows with confermaRiga. An empty optional means the step succeeded.
    apri("SC", 1);
    ASSERT_FALSE(doc->modificaRiga(doc->righe()[0].Num).has_value());
    doc->rigaAperta().Ut = false;
    ASSERT_FALSE(doc->confermaRiga(true).has_value());
    ASSERT_EQ(registra(), QString());
    EXPECT_FALSE(commessa()) << "its row no longer uses the job row";

    apri("SC", 1);
    ASSERT_FALSE(doc->modificaRiga(doc->righe()[0].Num).has_value());
    doc->rigaAperta().Ut = true;
    ASSERT_FALSE(doc->confermaRiga(true).has_value());
    ASSERT_EQ(registra(), QString());
    EXPECT_TRUE(commessa());

    // A second document, number 2, now uses the same job row, so deleting the first must not free
    // it.
    nuovo("SC", "C1", {collegata()});
    ASSERT_EQ(registra(), QString());
    apri("SC", 1);
    ASSERT_FALSE(doc->elimina().has_value());
    EXPECT_TRUE(commessa()) << "document 2 still uses it";
    apri("SC", 2);
    ASSERT_FALSE(doc->elimina().has_value());
    EXPECT_FALSE(commessa());
    EXPECT_FALSE(ordineCliente());
}

// Order 1: 10 pieces on row 100, 5 on 200, 4 on 300, all delivered by one note, 300 for job row 1/100. Saved again,
// the note closes none of the rows it had closed, not even one the user opened again by hand; a row it no longer
// delivers opens again.
TEST_F(Aggiornamenti, ANoteSavedAgainClosesNoOrderRowAndOpensOnlyWhatItNoLongerDelivers) {
    db->Execute(QStringLiteral("UPDATE OrdiniCli_R SET Quantita = 10"));
    db->Execute(QStringLiteral("INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, Quantita, OrdineSaldato) VALUES "
                               "('O', 1, 200, 5, 0), ('O', 1, 300, 4, 0)"));
    // The flag is set on every row built here, so what later differs between order rows comes from
    // the save and not from the input.
    const auto daOrdine = [](qint32 posi, const char* quantita) {
        RigaDocumento r = riga("A1", quantita, "10");
        r.Ordine = 1;
        r.PosiOrdine = posi;
        r.OrdineSaldato = true;
        return r;
    };
    // Gives the order rows as one string sorted by position, such as "100:1,200:0", so a single
    // comparison also catches a row that should not have changed.
    const auto saldate = [this] {
        return valore(*db, QStringLiteral("SELECT group_concat(r, ',') FROM (SELECT Posi || ':' || "
                                          "IFNULL(OrdineSaldato, 0) AS r FROM OrdiniCli_R WHERE TipoDoc = 'O' "
                                          "ORDER BY Posi)"))
            .toString()
            .toStdString();
    };
    const auto consegnate = [this] {
        return valore(*db, QStringLiteral("SELECT group_concat(r, ',') FROM (SELECT PosiOrdine || ':' || "
                                          "printf('%.2f', Quantita) AS r FROM FattureCli_r WHERE TipoDoc = 'BC' "
                                          "ORDER BY PosiOrdine)"))
            .toString()
            .toStdString();
    };
    RigaDocumento perCommessa = daOrdine(300, "4");
    perCommessa.Commessa = 1;
    perCommessa.PosiCommessa = 100;
    perCommessa.Ut = true;
    const qint32 n = salva("BC", "C1", {daOrdine(100, "10"), daOrdine(200, "5"), perCommessa});
    EXPECT_EQ(saldate(), "100:1,200:1,300:1");
    EXPECT_TRUE(commessa());

    // Opened again by hand in the order and job windows: a save of the unchanged note leaves them open.
    db->Execute(QStringLiteral("UPDATE OrdiniCli_R SET OrdineSaldato = 0 WHERE Posi = 100"));
    // The note's own row still has Ut set. Unlike the test above, where Ut was switched off and on
    // again between saves, nothing in the row changes here, so the job row stays open.
    db->Execute(QStringLiteral("UPDATE Commesse_R SET Ut = 0"));
    apri("BC", n);
    ASSERT_EQ(registra(), QString());
    EXPECT_EQ(saldate(), "100:0,200:1,300:1");
    EXPECT_FALSE(commessa());

    // Six pieces of row 100 instead of ten, and the row of 200 taken out of the note.
    apri("BC", n);
    // From here on this lambda hides the row builder of the same name. It turns an order position
    // into the Num that modificaRiga needs, or 0 if no row has that position; the cast keeps both
    // returns of one type, as deduction requires.
    const auto riga = [this](qint32 posi) {
        for (const RigaDocumento& r : doc->righe())
            if (r.PosiOrdine == posi)
                return r.Num;
        return qint32(0);
    };
    ASSERT_FALSE(doc->modificaRiga(riga(100)).has_value());
    doc->rigaAperta().Quantita = M("6");
    ASSERT_FALSE(doc->confermaRiga(true).has_value());
    ASSERT_FALSE(doc->modificaRiga(riga(200)).has_value());
    ASSERT_FALSE(doc->eliminaRiga().has_value());
    // Emptied so that the final check sees only questions raised by this save.
    domande.clear();
    ASSERT_EQ(registra(), QString());
    // Row 100 was already open and stays so, 200 opens because its delivery is gone, and 300,
    // still delivered in full, keeps its mark.
    EXPECT_EQ(saldate(), "100:0,200:0,300:1");
    EXPECT_EQ(consegnate(), "100:6.00,300:4.00");
    EXPECT_TRUE(domande.isEmpty()) << "nothing delivered beyond the order: " << domande.join(u'\n').toStdString();
}

} // namespace
