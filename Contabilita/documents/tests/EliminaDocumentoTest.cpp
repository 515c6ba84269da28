// Deleting a document: the guards that keep it, and a deletion that takes its
// rows, header, journal entry and due dates together and gives back the
// delivery notes an invoice took.
#include "Contabilita/documents/tests/SalvataggioFixture.h"

#include "Corvasto/DbError.h"

namespace {

using documents_test::riga;

// Adds short ways to delete the open document and to find a row's identity to the saving fixture,
// whose salva, apri and nuovo prepare the documents.
class Elimina : public documents_test::SalvataggioFixture {
protected:
    // Returns the refusal's message, or an empty string when the deletion went through.
    QString elimina() {
        const quendal::Esito e = doc->elimina();
        return e ? e->messaggio : QString();
    }
    qint32 primoNl1(const char* tipo, qint32 numero) { return nl1(tipo, numero).at(0); }
};

// Two loads are each tied to one row of the same unload, the first through NL2 and the second
// through NL3. Each link alone must keep its load and give its own message.
TEST_F(Elimina, LotsDrawnOnKeepTheirDocument) {
    const qint32 carico = salva("CF", "F1", {riga("A1", "10", "1")});
    const qint32 lotto = primoNl1("CF", carico);
    const qint32 produzione = salva("CF", "F1", {riga("A1", "5", "1")});
    const qint32 prodotto = primoNl1("CF", produzione);

    auto scarico = riga("A1", "2", "1");
    // NL2 names the NL1 of the load row drawn on, while NL3 below names the NL1 of the row this
    // component went into.
    scarico.NL2 = lotto;
    auto componente = riga("A1", "1", "1");
    componente.NL3 = prodotto;
    const qint32 sc = salva("SC", "C1", {scarico, componente});

    struct Caso {
        const char* tipo;
        qint32 numero;
        QString rifiuto;
    } casi[] = {
        {"CF", carico, QStringLiteral("non si può eliminare esistono scarichi correlati ai lotti")},
        {"CF", produzione,
         QStringLiteral("non si può eliminare: esistono movimenti di scarico "
                        "componenti correlati al lotto")},
    };
    for (const auto& c : casi) {
        apri(c.tipo, c.numero);
        // Emptied after opening, so that the check below sees only what the deletion asks.
        domande.clear();
        EXPECT_EQ(elimina(), c.rifiuto);
        EXPECT_TRUE(domande.isEmpty()) << "refused before the confirmation";
        EXPECT_EQ(righeDi(c.tipo, c.numero), 1);
        // Both loads are of type CF, so 2 means neither went, in the first round as in the second.
        EXPECT_EQ(documenti(c.tipo), 2);
        doc->pulisci();
    }

    // The unload itself goes, after one warning for its component row.
    apri("SC", sc);
    // Saving and opening may have left notices of their own; from here the list holds the
    // deletion's only.
    avvisi.clear();
    EXPECT_EQ(elimina(), QString());
    EXPECT_EQ(avvisi.count(QStringLiteral("Attenzione: si tratta di un movimento "
                                          "automatico di scarico componenti "
                                          "correlato ad un carico a lotti: "
                                          "eliminandolo si perdono informazioni "
                                          "relative alla rintracciabilità")),
              1);
    EXPECT_EQ(documenti("SC"), 0);
    EXPECT_EQ(righeDi("SC", sc), 0);
}

TEST_F(Elimina, AnsweringNoKeepsEverything) {
    const qint32 n = salva("BC", "C1", {riga("A1", "1", "1")});
    // risposte holds one answer for each question expected. A No about the open row must stop
    // before the deletion is asked about, while a Yes there leads on to the second question, whose
    // No also keeps the document.
    struct Caso {
        bool rigaAperta;
        QList<bool> risposte;
        QStringList domandeAttese;
    } casi[] = {
        {false, {false}, {QStringLiteral("Conferma eliminazione DOCUMENTO ?")}},
        {true, {false}, {QStringLiteral("RIGA  APERTA : proseguo ?")}},
        {true,
         {true, false},
         {QStringLiteral("RIGA  APERTA : proseguo ?"), QStringLiteral("Conferma eliminazione DOCUMENTO ?")}},
    };
    for (const auto& c : casi) {
        apri("BC", n);
        if (c.rigaAperta)
            doc->nuovaRiga();
        domande.clear();
        risposte = c.risposte;
        // Read from the model and not through the helper, which would give the same empty string
        // for a deletion and for a refusal without a message.
        const quendal::Esito e = doc->elimina();
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(domande, c.domandeAttese);
        EXPECT_EQ(documenti("BC"), 1);
        EXPECT_TRUE(doc->aperto());
        doc->pulisci();
    }
}

// Never saved, the document has nothing in the tables: it is closed without the notice that a
// stored one gets.
TEST_F(Elimina, ANewDocumentIsOnlyDropped) {
    nuovo("BC", "C1", {riga("A1", "1", "1")});
    EXPECT_EQ(elimina(), QString());
    EXPECT_FALSE(doc->aperto());
    EXPECT_EQ(conta(*db, QStringLiteral("FattureCli")), 0);
    EXPECT_TRUE(avvisi.isEmpty());
}

TEST_F(Elimina, ADeliveryNoteGoesWithItsRowsAndWarnsOfItsOrders) {
    auto ordinata = riga("A1", "1", "1");
    ordinata.Ordine = 4;
    ordinata.PosiOrdine = 100;
    const qint32 n = salva("BC", "C1", {ordinata, riga("A1", "2", "1")});
    // A delivery note has no journal entry here, so the number of entries must be the same before
    // and after its deletion.
    const int articoli = conta(*db, QStringLiteral("Articoli"));
    apri("BC", n);
    avvisi.clear();
    EXPECT_EQ(elimina(), QString());
    // The list is compared whole, which also fixes the order: the warning about orders comes
    // first, the outcome last.
    EXPECT_EQ(avvisi, (QStringList{QStringLiteral("questo documento ha scaricato ordini, eliminandolo potrebbero "
                                                  "crearsi discordanze con l'ordine se ci sono delle consegne a "
                                                  "saldo "
                                                  "dell'ordine"),
                                   QStringLiteral("NumDoc 1 eliminato")}));
    EXPECT_EQ(documenti("BC"), 0);
    EXPECT_EQ(righeDi("BC", n), 0);
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), articoli);
}

// The invoice takes one of two notes. Deleting it must clear Fattura on that note and remove the
// entry, its movements and its due dates, which are in a separate database.
TEST_F(Elimina, AnInvoiceTakesItsEntryAndGivesItsNotesBack) {
    const qint32 presa = salva("BC", "C1");
    const qint32 altra = salva("BC", "C1");
    nuovo("FT", "C1", {riga("A1", "1", "100")});
    doc->testata()[QStringLiteral("Pagamento")] = QStringLiteral("RD");
    doc->bolleFatturate() = {{QStringLiteral("BC"), presa, 2024, {}}};
    ASSERT_EQ(registra(), QString());
    const qint32 f = doc->esitoRegistrazione().NumDoc;
    // The number of the journal entry, kept now because the invoice's header, which also holds it,
    // will be gone when the entry is looked for.
    const qint32 articolo = doc->esitoRegistrazione().Articolo;
    // Another invoice's note of another customer under the same number stays
    // invoiced.
    db->Execute(QStringLiteral("UPDATE FattureCli SET Fattura = ?, CliFor = 'C3' "
                               "WHERE TipoDoc = 'BC' AND NumDoc = ?"),
                {f, altra});
    // These two checks make sure there is something to undo; without them the zeros expected after
    // the deletion would prove nothing.
    ASSERT_EQ(testata("BC", presa, "Fattura").toInt(), f);
    ASSERT_GT(valore(*scad, QStringLiteral("SELECT COUNT(*) FROM Scadenze WHERE Articolo = ?"), {articolo}).toInt(), 0);

    apri("FT", f);
    avvisi.clear();
    EXPECT_EQ(elimina(), QString());
    EXPECT_EQ(documenti("FT"), 0);
    EXPECT_EQ(righeDi("FT", f), 0);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE NumDoc = ?"), {articolo}).toInt(), 0);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Movimenti WHERE NumDoc = ?"), {articolo}).toInt(), 0);
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT COUNT(*) FROM Scadenze WHERE Articolo = ?"), {articolo}).toInt(), 0);
    EXPECT_EQ(testata("BC", presa, "Fattura").toInt(), 0);
    EXPECT_EQ(testata("BC", altra, "Fattura").toInt(), f);
    ASSERT_FALSE(avvisi.isEmpty());
    // Only the start is compared, since the text goes on with details of the entry removed.
    EXPECT_TRUE(avvisi.last().startsWith(QStringLiteral("NumDoc 1 eliminato\n\nelim.contabilizzazione fattura art.")))
        << avvisi.last().toStdString();
}

// A trigger makes the header's deletion fail inside the transaction. Everything must be back
// afterwards, including whatever had been deleted before that point.
TEST_F(Elimina, AFailureInTheMiddleDeletesNothing) {
    const qint32 f = salva("FT", "C1", {riga("A1", "1", "100")});
    const qint32 articolo = testata("FT", f, "Articolo").toInt();
    int archivio = 0;
    apri("FT", f);
    // Stands in for the removal of archived pages and counts its calls: 0 after the failure, 1
    // after the deletion that succeeds.
    doc->eliminaPagineArchivio = [&] { ++archivio; };
    db->Execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE DELETE ON "
                               "FattureCli BEGIN SELECT RAISE(ABORT, "
                               "'rifiutata'); END"));
    dialogs.expectMessage(QStringLiteral("rifiutata"));
    EXPECT_THROW(doc->elimina(), corvasto::DbError);
    // Level 0 means that the failed deletion left no transaction open, which would otherwise
    // enclose the statements that follow.
    EXPECT_EQ(ge.E().transactionLevel(), 0);
    EXPECT_EQ(archivio, 0) << "archived pages go only after the commit";
    EXPECT_EQ(documenti("FT"), 1);
    EXPECT_EQ(righeDi("FT", f), 1);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE NumDoc = ?"), {articolo}).toInt(), 1);

    db->Execute(QStringLiteral("DROP TRIGGER rifiuta"));
    // Called without opening the invoice again: the failed attempt must leave the document open
    // and fit for another try.
    EXPECT_EQ(elimina(), QString());
    EXPECT_EQ(archivio, 1);
    EXPECT_EQ(documenti("FT"), 0);
}

} // namespace
