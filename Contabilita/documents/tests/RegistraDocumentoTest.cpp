// Saving a document through the model: numbers, checks, posting, rows,
// delivery-note marks and what a failure or a trial run leaves behind.
#include "Contabilita/documents/tests/SalvataggioFixture.h"

#include "Corvasto/DbError.h"

namespace {

using documents::Documento;
using documents_test::M;
using documents_test::riga;

// The class adds nothing to its fixture and gives these tests their suite name. They share one
// pattern: nuovo or apri readies doc, the test changes its header or rows, and registra, conferma
// or elimina acts on it. The registra helper gives back the refusal text, empty when there is
// none. Notices gather in avvisi and questions in domande, while risposte holds the answers to
// give, in order.
class Registra : public documents_test::SalvataggioFixture {};

// The six saves run against one database, so the order of the table is part of the test: FA
// expects 2 because FT has just taken protocol 1 on the register they share, and FT then expects
// 3.
TEST_F(Registra, NumbersFollowTheTypeOrTheRegister) {
    struct Passo {
        const char* tipo;
        qint32 atteso;
        const char* perche;
    } passi[] = {
        {"BC", 1, "first of a type"},
        {"BC", 2, "next of the type"},
        {"SC", 1, "another type counts apart"},
        {"FT", 1, "first of a register: protocol 1"},
        {"FA", 2, "a type on the same register shares its protocols"},
        {"FT", 3, "and the first type goes on after it"},
    };
    for (const auto& p : passi) {
        // In this table the types beginning with F are the ones that reach the VAT register, so
        // the protocol is looked up just for them.
        const bool fattura = p.tipo[0] == 'F';
        EXPECT_EQ(salva(p.tipo, "C1", {riga("A1", "1", "10")}), p.atteso) << p.perche;
        if (fattura) {
            // The header's Articolo field leads from the document to its accounting entry. The
            // protocol found there must equal the document number.
            EXPECT_EQ(valore(*db, QStringLiteral("SELECT NProt FROM Articoli WHERE NumDoc = ?"),
                             {testata(p.tipo, p.atteso, "Articolo")})
                          .toInt(),
                      p.atteso)
                << p.perche;
        }
    }
}

// An invoice of a month printed in final form on its VAT register: no other is dated in that month, the one printed
// is not deleted, and a date before the register's last registration is told about.
TEST_F(Registra, AMonthPrintedInFinalOnTheVatRegisterKeepsItsInvoices) {
    // With quarterly VAT switched off the period '03' below means March, the month of the
    // fixture's default date, 15 March 2024.
    db->Execute(QStringLiteral("UPDATE ANNI SET IvaTrimestrale = 0 WHERE ANNO = 2024"));
    // Saved before the month is closed, since afterwards an invoice dated in March is refused, as
    // the next save shows.
    const qint32 stampata = salva("FT", "C1", {riga("A1", "1", "10")});
    db->Execute(QStringLiteral("INSERT INTO ChiusureIva (ANNO, MeseTrimestre) VALUES (2024, '03')"));
    // The last printed protocol is set to this invoice's own number, which puts the invoice among
    // the printed ones and makes its deletion fail below.
    db->Execute(QStringLiteral("INSERT INTO UltProtStRegIva (riva, ANNO, MeseTrimestre, ULTPROTST) VALUES ('V', 2024, "
                               "'03', ?)"),
                {stampata});

    nuovo("FT", "C1", {riga("A1", "1", "10")});
    EXPECT_EQ(registra(),
              QStringLiteral("La data registrazione è relativa ad un periodo già stampato sul registro iva"));
    EXPECT_EQ(documenti("FT"), 1);

    nuovo("FT", "C1", {riga("A1", "1", "10")});
    // 10 April lies outside the closed month, so this save passes and becomes the latest
    // registration that the next invoice is compared with.
    doc->testata()[QStringLiteral("Dt")] = QDate(2024, 4, 10);
    EXPECT_EQ(registra(), QString());
    nuovo("FT", "C1", {riga("A1", "1", "10")});
    // 5 April is in an open month but earlier than 10 April: the invoice is stored all the same,
    // and the user is merely told.
    doc->testata()[QStringLiteral("Dt")] = QDate(2024, 4, 5);
    // Emptied so that the notice looked for below can come from this save alone.
    avvisi.clear();
    EXPECT_EQ(registra(), QString());
    EXPECT_TRUE(avvisi.contains(QStringLiteral("data registrazione inferiore a quella dell'ultima fattura registrata")))
        << avvisi.join(u'|').toStdString();

    apri("FT", stampata);
    const quendal::Esito e = doc->elimina();
    // elimina returns a value when the document was not deleted and nothing when it was. The
    // assertion must stop the test here, because the next line dereferences the result.
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->messaggio,
              QStringLiteral("documento già stampato su registro iva in definitiva: non si può eliminare"));
    // The three are the March invoice, still there, and the two of April. The refused March one
    // was not stored.
    EXPECT_EQ(documenti("FT"), 3);
    EXPECT_EQ(
        valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Riva = 'V' AND NProt = ?"), {stampata}).toInt(),
        1)
        << "its posting stays";
}

// An invoice of a year whose closing entries exist asks first: No stores nothing, Yes posts it. A note that posts
// nothing is not asked about.
TEST_F(Registra, AnInvoiceOfAClosedYearAsksBeforeItIsSaved) {
    // This entry plays the part of the closing of 2024. The invoices saved below are dated in the
    // same year, which is what brings up the question.
    db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, CREATOINAUTOMATICO) VALUES (2024, 90, "
                               "'2024-12-31', 94)"));
    const QString domanda = QStringLiteral("Le scritture di chiusura dell'anno 2024 sono già state registrate: questa "
                                           "registrazione ne cambia i saldi e la chiusura dell'anno 2024 dovrà essere "
                                           "eseguita di nuovo.\nRegistro comunque ?");
    nuovo("FT", "C1", {riga("A1", "1", "10")});
    risposte = {false};
    // A No from the user comes back as an empty text, just like a successful save. The two counts
    // below are therefore what shows that nothing was written.
    EXPECT_EQ(registra(), QString());
    EXPECT_EQ(domande, QStringList{domanda});
    EXPECT_EQ(documenti("FT"), 0);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Riva = 'V'")).toInt(), 0);

    // domande is cleared between the steps because it accumulates, and the comparison is with the
    // whole list.
    domande.clear();
    risposte = {true};
    EXPECT_EQ(registra(), QString());
    EXPECT_EQ(domande, QStringList{domanda});
    EXPECT_EQ(documenti("FT"), 1);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Riva = 'V'")).toInt(), 1);

    domande.clear();
    // The closing entry still exists at this point. The delivery note goes through without a
    // question because it makes no accounting entry that could change the year's balances.
    salva("BC", "C1", {riga("A1", "1", "10")});
    EXPECT_TRUE(domande.isEmpty());
}

// Deleting a posted invoice of a year whose closing entries exist asks the same question after the confirmation:
// No keeps the invoice and its posting, Yes deletes both.
TEST_F(Registra, DeletingAPostedInvoiceOfAClosedYearAsksFirst) {
    // The invoice has to be saved before the closing entry is inserted, otherwise the save itself
    // would raise the question that this test expects from the deletion.
    const qint32 n = salva("FT", "C1", {riga("A1", "1", "10")});
    db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, CREATOINAUTOMATICO) VALUES (2024, 90, "
                               "'2024-12-31', 94)"));
    const QString domanda = QStringLiteral("Le scritture di chiusura dell'anno 2024 sono già state registrate: questa "
                                           "registrazione ne cambia i saldi e la chiusura dell'anno 2024 dovrà essere "
                                           "eseguita di nuovo.\nRegistro comunque ?");
    const QString conferma = QStringLiteral("Conferma eliminazione DOCUMENTO ?");
    apri("FT", n);
    domande.clear();
    // The answers are used in the order of the questions: Yes to the confirmation, then No to the
    // closed year.
    risposte = {true, false};
    const quendal::Esito e = doc->elimina();
    ASSERT_TRUE(e.has_value());
    // An empty message in a returned value means the user stopped the deletion, as opposed to a
    // refusal, which carries a text to show.
    EXPECT_EQ(e->messaggio, QString());
    EXPECT_EQ(domande, (QStringList{conferma, domanda}));
    EXPECT_EQ(documenti("FT"), 1);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Riva = 'V'")).toInt(), 1);

    // The invoice is opened again for the second attempt, so that it starts from the stored
    // document.
    apri("FT", n);
    domande.clear();
    risposte = {true, true};
    EXPECT_FALSE(doc->elimina().has_value());
    EXPECT_EQ(domande, (QStringList{conferma, domanda}));
    EXPECT_EQ(documenti("FT"), 0);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Riva = 'V'")).toInt(), 0);
}

// A posted suspended-VAT invoice that the transfer moved to register 7 is not deleted while the transfer's
// registration stands: the refusal names it, and the invoice and its posting stay.
TEST_F(Registra, ASuspendedInvoiceMovedByTheTransferIsNotDeleted) {
    const qint32 n = salva("FT", "C1", {riga("A1", "1", "10")});
    const qint32 articolo = testata("FT", n, "Articolo").toInt();
    // ArticoloGiroIva ties the invoice's posting to registration 40, which the next statement
    // creates. The refusal is built on this link.
    db->Execute(QStringLiteral("UPDATE Articoli SET Ep = 1, ArticoloGiroIva = 40 WHERE Anno = 2024 AND NumDoc = ?"),
                {articolo});
    // The transfer's registration copies partner, account, invoice number and invoice date from
    // the posting itself. Its number 40 and protocol 2 are the figures that the refusal must
    // quote.
    db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, NFat, DtFat, "
                               "CREATOINAUTOMATICO) SELECT 2024, 40, '2024-06-20', '7', 2, CFP, Conto, NFat, DtFat, 1 "
                               "FROM Articoli WHERE Anno = 2024 AND NumDoc = ?"),
                {articolo});
    const size_t linee = righe(2024, articolo).size();
    // Without this check the final comparison could pass as zero lines against zero lines.
    ASSERT_GT(linee, 0u);
    apri("FT", n);
    domande.clear();
    risposte = {true};
    const quendal::Esito e = doc->elimina();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->messaggio,
              QStringLiteral("La fattura in sospensione iva è già stata girocontata sul registro iva 7 con la "
                             "registrazione n. 40 del 2024 (protocollo 2).\nEliminare prima quella registrazione: la "
                             "fattura non è stata eliminata."));
    EXPECT_EQ(documenti("FT"), 1);
    EXPECT_EQ(righe(2024, articolo).size(), linee) << "its posting stays";
}

// Two different clashes are covered. A document number is taken when the same type already has it,
// while a protocol is taken when another type on the same register has it, and then the longer
// text is given.
TEST_F(Registra, ForcedNumbersAreCheckedAgainstTheTypeAndTheRegister) {
    salva("BC", "C1");
    salva("FT", "C1", {riga("A1", "1", "10")});
    // FA takes protocol 2, since FT 1 holds protocol 1 on the same register. FT 2 is thus free as
    // a document but not as a protocol.
    salva("FA", "C1", {riga("A1", "1", "10")});
    const QString giaEsistente = QStringLiteral("è stato forzato un numero documento già esistente");
    // An empty rifiuto marks a case in which the forced number must be accepted.
    struct Caso {
        const char* tipo;
        qint32 forzato;
        QString rifiuto;
    } casi[] = {
        {"BC", 1, giaEsistente},
        {"FT", 1, giaEsistente},
        {"FT", 2,
         giaEsistente + QStringLiteral(" (potrebbe trattarsi di una fattura registrata "
                                       "direttamente in 'registrazione "
                                       "fatture' e non emessa da 'emissione documenti' o di "
                                       "una fattura di un altro "
                                       "tipo documento e del medesimo rgistro iva)")},
        {"BC", 7, QString()},
    };
    for (const auto& c : casi) {
        nuovo(c.tipo, "C1", {riga("A1", "1", "10")});
        // A number put in the header before the save counts as forced, where a new document left
        // alone has 0 there and gets the next one.
        doc->testata()[QStringLiteral("NumDoc")] = c.forzato;
        EXPECT_EQ(registra(), c.rifiuto) << c.tipo << " " << c.forzato;
    }
    // The two are BC 1 from the setup and the forced BC 7. The refused cases added none.
    EXPECT_EQ(documenti("BC"), 2);
    EXPECT_EQ(documenti("FT"), 1);
    // Numbering goes on from the highest number and does not fill the gap: after 1 and 7 comes 8,
    // not 2. The document stored here is also the one that BC 1 runs into at the end of the test.
    EXPECT_EQ(salva("BC", "C1"), 8) << "the next number follows the forced one";

    // A stored document moved onto a number already taken is refused.
    apri("FT", 1);
    doc->testata()[QStringLiteral("NumDoc")] = 2;
    EXPECT_EQ(registra(), casi[2].rifiuto) << "FT 2 is free, protocol 2 is not";
    // The refused change is still in the open document, so it is dropped before another one is
    // opened.
    doc->pulisci();
    apri("BC", 1);
    doc->testata()[QStringLiteral("NumDoc")] = 8;
    EXPECT_EQ(registra(), giaEsistente);
}

TEST_F(Registra, AResaveKeepsItsNumberAndReplacesItsRows) {
    const qint32 n = salva("FT", "C1", {riga("A1", "1", "100"), riga("A1", "2", "50", "10")});
    const int articoli = conta(*db, QStringLiteral("Articoli"));
    // nl1 gives the stored identities of the document's rows. They are read before the second save
    // so that the old rows can be compared one by one.
    const auto identita = nl1("FT", n);
    apri("FT", n);
    doc->testata()[QStringLiteral("Dt")] = QDate(2024, 3, 20);
    doc->aggiungiRighe({riga("A1", "1", "5")});
    // The totals are worked out again after the row is added, before the posting that must agree
    // with them.
    doc->calcolaTotali();
    ASSERT_EQ(registra(), QString());
    EXPECT_EQ(doc->esitoRegistrazione().NumDoc, n);
    EXPECT_EQ(documenti("FT"), 1);
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), articoli) << "the entry is replaced, not added";
    const auto dopo = nl1("FT", n);
    ASSERT_EQ(dopo.size(), 3u);
    // The two old rows must come back with their own NL1. Rows written anew under fresh identities
    // would break whatever refers to them by that key.
    EXPECT_EQ(dopo[0], identita[0]);
    EXPECT_EQ(dopo[1], identita[1]);
    EXPECT_GT(dopo[2], identita[1]) << "the added row gets a new identity";
    expectBalanced(2024, testata("FT", n, "Articolo").toInt());
    // The lines of TIPORIGA 3 carry the net amounts, without VAT: 1 x 100 + 2 x 50 + 1 x 5 = 205.
    // A leftover of the old entry would raise the sum, and a missing new row would leave it at
    // 200.
    EXPECT_EQ(valore(*db,
                     QStringLiteral("SELECT SUM(ImpoAvere) FROM Movimenti WHERE "
                                    "NumDoc = ? AND TIPORIGA = 3"),
                     {testata("FT", n, "Articolo")})
                  .toDouble(),
              205.0);
}

// Values set on the header alone, such as the warehouse and the supplier's load reference, must be
// found on both stored rows, next to the number, which is known just at the save.
TEST_F(Registra, RowsCarryTheHeaderAsSaved) {
    nuovo("CF", "F1", {riga("A1", "1", "10"), riga("A1", "2", "10")});
    doc->testata()[QStringLiteral("Mag")] = QStringLiteral("M2");
    doc->testata()[QStringLiteral("NumDocCarico")] = QStringLiteral("B/77");
    doc->testata()[QStringLiteral("DtDocCarico")] = QDate(2024, 3, 1);
    QStringList archiviate;
    // The hook takes the place of the archiving and records its two arguments, so the test sees
    // the subject and the text that the save composes from the header.
    doc->archiviaPagine = [&](const QString& soggetto, const QString& parole) { archiviate << soggetto << parole; };
    ASSERT_EQ(registra(), QString());
    EXPECT_EQ(archiviate, (QStringList{QStringLiteral("CF Carico"),
                                       QStringLiteral("Tipo documentto: CF Carico\r\nF1 Fornitore uno\r\nRiferimenti "
                                                      "carico: 01/03/2024 n. B/77\r\n")}));
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM FattureCli_r WHERE TipoDoc = 'CF'"), true);
    int righe = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++righe) {
        EXPECT_EQ(rs->value(QStringLiteral("NumDoc")).toInt(), 1);
        EXPECT_EQ(rs->value(QStringLiteral("Anno")).toInt(), 2024);
        EXPECT_EQ(rs->value(QStringLiteral("Dt")).toDate(), QDate(2024, 3, 15));
        EXPECT_EQ(rs->value(QStringLiteral("CliFor")).toString(), QStringLiteral("F1"));
        EXPECT_EQ(rs->value(QStringLiteral("CFP")).toString(), QStringLiteral("F"));
        EXPECT_EQ(rs->value(QStringLiteral("CausaleMag")).toString(), QStringLiteral("CAR"));
        EXPECT_EQ(rs->value(QStringLiteral("CS")).toString(), QStringLiteral("C"));
        EXPECT_EQ(rs->value(QStringLiteral("Mag")).toString(), QStringLiteral("M2"));
        EXPECT_EQ(rs->value(QStringLiteral("NumDocCarico")).toString(), QStringLiteral("B/77"));
        EXPECT_EQ(rs->value(QStringLiteral("DtDocCarico")).toDate(), QDate(2024, 3, 1));
    }
    rs->mClose();
    // The loop above would pass without checking anything if the query found no rows, so their
    // number is checked as well.
    EXPECT_EQ(righe, 2);
}

TEST_F(Registra, IdentitiesFollowTheHighestOfTheTable) {
    // The row belongs to another type and another year on purpose: 41 must still count, because
    // NL1 is unique across the whole table and not per document.
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, "
                               "NL1) VALUES ('XX', 1, 2023, 41)"));
    const qint32 n = salva("BC", "C1", {riga("A1", "1", "1"), riga("A1", "2", "1"), riga("A1", "3", "1")});
    EXPECT_EQ(nl1("BC", n), (std::vector<qint32>{42, 43, 44}));
    apri("BC", n);
    doc->aggiungiRighe({riga("A1", "4", "1")});
    ASSERT_EQ(registra(), QString());
    // The first three rows keep 42 to 44 on the second save, and the added one takes 45, one above
    // the highest stored.
    EXPECT_EQ(nl1("BC", n), (std::vector<qint32>{42, 43, 44, 45}));
}

TEST_F(Registra, RefusalsComeBeforeAnyNumberAndStoreNothing) {
    // With this option on, a document whose warehouse field is visible must name a warehouse. The
    // SC and CF cases rely on it, and their texts differ by unload and load.
    config(QStringLiteral("MagObbligatorio"), QStringLiteral("1"));
    struct Caso {
        const char* tipo;
        const char* cliFor;
        // Left empty when the case needs no change to the header beyond its type and partner.
        std::function<void(Documento&)> prepara;
        QString rifiuto;
    } casi[] = {
        {"BC", "", {}, QStringLiteral("manca CLIENTE o FORNITORE")},
        {"SC", "C1", [](Documento& d) { d.magazzinoVisibile = true; },
         QStringLiteral("inserire il codice del Magazzino da scaricare")},
        {"CF", "F1", [](Documento& d) { d.magazzinoVisibile = true; },
         QStringLiteral("inserire il codice del Magazzino da caricare")},
        {"FT", "C1", [](Documento& d) { d.testata()[QStringLiteral("NVarAnPrec")] = true; },
         QStringLiteral("E'stata spuntata la casella 'nota di variazione anni "
                        "precedenti'\r\nse si tratta "
                        "effettivamente di nota di variazione bisogna inserire "
                        "il segno meno sugli importi")},
        {"FT",
         "C2",
         {},
         QStringLiteral("sull'anagrafica del cliente/fornitore C2 non è inserito "
                        "il conto riepilogativo")},
        {"FT", "C1",
         [](Documento& d) {
             // Ep marks the invoice as one in VAT suspension. A collection date is refused at this
             // first save, whereas the case after it is refused for having the date without the
             // mark.
             d.testata()[QStringLiteral("Ep")] = true;
             d.testata()[QStringLiteral("DtIncasso")] = QDate(2024, 4, 1);
         },
         QStringLiteral("Fatture in sospensione IVA: la data di incasso si dovrà "
                        "impostare successivamente")},
        {"FT", "C1", [](Documento& d) { d.testata()[QStringLiteral("DtIncasso")] = QDate(2024, 4, 1); },
         QStringLiteral("la data incasso si imposta solo per le fatture in "
                        "sospensione IVA")},
        {"BC", "F1", [](Documento& d) { d.testata()[QStringLiteral("CFP")] = QStringLiteral("F"); },
         QStringLiteral("non si può inserire un fornitore in quanto si tratta di "
                        "un ddt da fatturare")},
    };
    for (const auto& c : casi) {
        nuovo(c.tipo, c.cliFor, {riga("A1", "1", "10")});
        // Set to false for each case, so that the warehouse check concerns just the cases that
        // turn it on in prepara.
        doc->magazzinoVisibile = false;
        // Calling an empty std::function throws std::bad_function_call, hence the test before the
        // call.
        if (c.prepara)
            c.prepara(*doc);
        EXPECT_EQ(registra(), c.rifiuto);
        // The number is still 0 after a refusal, which shows that the checks ran before numbering
        // and that no number was used up.
        EXPECT_EQ(doc->testata().value(QStringLiteral("NumDoc")).toInt(), 0) << c.rifiuto.toStdString();
        // The two refusals about the collection date also take the date back out of the header: 1
        // April 2024 becomes 1 January 1980.
        if (c.rifiuto.contains(QStringLiteral("incasso"))) {
            EXPECT_EQ(doc->testata().value(QStringLiteral("DtIncasso")).toDate(), QDate(1980, 1, 1));
        }
    }
    // Checked once after all the cases: none of them may have left a header, a row or an
    // accounting entry.
    EXPECT_EQ(conta(*db, QStringLiteral("FattureCli")), 0);
    EXPECT_EQ(conta(*db, QStringLiteral("FattureCli_r")), 0);
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 0);
}

TEST_F(Registra, AnInvoiceIsPostedAndTellsWhatFollows) {
    // The last argument of the second row is its VAT rate, 10%, while the first row has the
    // default 22%. The total further down depends on this.
    nuovo("FT", "C1", {riga("A1", "1", "100"), riga("A1", "1", "50", "10")});
    doc->testata()[QStringLiteral("Pagamento")] = QStringLiteral("RD");
    int modifiche = 0;
    // Counts the calls, because the save must offer the due dates for editing exactly once.
    doc->modificaScadenze = [&] { ++modifiche; };
    ASSERT_EQ(registra(), QString());
    const auto& e = doc->esitoRegistrazione();
    ASSERT_NE(e.Articolo, 0);
    EXPECT_EQ(testata("FT", 1, "Articolo").toInt(), e.Articolo);
    expectBalanced(2024, e.Articolo);
    // The debit side is the invoice total with VAT: 100 + 22 for the first row and 50 + 5 for the
    // second, 177 in all.
    EXPECT_EQ(valore(*db,
                     QStringLiteral("SELECT SUM(ImpoDare) FROM Movimenti WHERE "
                                    "Anno = 2024 AND NumDoc = ?"),
                     {e.Articolo})
                  .toDouble(),
              177.0);
    EXPECT_TRUE(e.ModificaScadenze);
    EXPECT_EQ(modifiche, 1);
    ASSERT_FALSE(avvisi.isEmpty());
    // The notice about the stored number must be the last one, with the accounting text joined to
    // it.
    EXPECT_EQ(avvisi.last(), QStringLiteral("NumDoc 1 memorizzato\n") + e.TestoContabile);
    // The due dates live in a separate database and are found through the number of the accounting
    // entry.
    EXPECT_GT(valore(*scad, QStringLiteral("SELECT COUNT(*) FROM Scadenze WHERE Articolo = ?"), {e.Articolo}).toInt(),
              0);
}

// The posting and its due dates tell the document's Interlocutore (an automatic run's, in deferred invoicing), never
// the dialog service.
TEST_F(Registra, ThePostingTellsTheDocumentsInterlocutore) {
    // Eleven instalments are one more than the ten allowed. The calculation of the due dates gives
    // up with a notice, but the invoice is still saved.
    db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc) "
                               "VALUES ('UNDICI', '03', 1, 0, 11, 1)"));
    nuovo("FT", "C1", {riga("A1", "1", "100")});
    doc->testata()[QStringLiteral("Pagamento")] = QStringLiteral("UNDICI");
    ASSERT_EQ(registra(), QString());
    EXPECT_TRUE(avvisi.contains(QStringLiteral("il codice pagamento UNDICI prevede 11 rate: al massimo ne sono "
                                               "previste 10, scadenze non calcolate")))
        << avvisi.join(u'|').toStdString();
    // The notice must have reached avvisi alone. A message here would mean that the posting had
    // opened a dialog, which would hold up a run with nobody at the screen.
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(Registra, DeliveryNotesTakenAreMarkedByTheirKeys) {
    const qint32 b1 = salva("BC", "C1");
    const qint32 b2 = salva("BC", "C1");
    nuovo("FT", "C1", {riga("A1", "1", "10")});
    // The first key is an existing note and the second a note that does not exist. The missing one
    // gives a notice and does not stop the save or the marking of the other.
    doc->bolleFatturate() = {{QStringLiteral("BC"), b2, 2024, {}}, {QStringLiteral("BC"), 1234567, 2024, {}}};
    ASSERT_EQ(registra(), QString());
    const qint32 f = doc->esitoRegistrazione().NumDoc;
    // b1 has the same type, year and customer as b2 but was not taken, so its mark must stay 0.
    // Marking by customer instead of by key would fail here.
    EXPECT_EQ(testata("BC", b1, "Fattura").toInt(), 0);
    EXPECT_EQ(testata("BC", b2, "Fattura").toInt(), f);
    EXPECT_TRUE(avvisi.contains(QStringLiteral("non esiste più il ddt 1234567")));
}

TEST_F(Registra, AFailureAfterTheOldEntryWasRemovedLeavesEverythingAsItWas) {
    const qint32 n = salva("FT", "C1", {riga("A1", "1", "100")});
    const qint32 articolo = testata("FT", n, "Articolo").toInt();
    const int movimenti = conta(*db, QStringLiteral("Movimenti"));
    apri("FT", n);
    doc->aggiungiRighe({riga("A1", "1", "5")});
    doc->calcolaTotali();
    // The rows are written after the posting has replaced the old entry: make
    // that write fail.
    db->Execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON "
                               "FattureCli_r BEGIN SELECT RAISE(ABORT, "
                               "'rifiutata'); END"));
    // The database error is shown to the user with the trigger's own text before it is thrown on
    // to the caller.
    dialogs.expectMessage(QStringLiteral("rifiutata"));
    // A database failure leaves registra as an exception and not as a returned refusal, so the
    // document's method is called directly here.
    EXPECT_THROW(doc->registra(), corvasto::DbError);
    // Level 0 means that the save closed its transaction on the way out. One left open would take
    // in whatever is written next.
    EXPECT_EQ(ge.E().transactionLevel(), 0);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE NumDoc = ?"), {articolo}).toInt(), 1);
    EXPECT_EQ(conta(*db, QStringLiteral("Movimenti")), movimenti);
    EXPECT_EQ(righeDi("FT", n), 1);
    // The header must still point to the old entry, which the rollback brought back under the same
    // number.
    EXPECT_EQ(testata("FT", n, "Articolo").toInt(), articolo);

    db->Execute(QStringLiteral("DROP TRIGGER rifiuta"));
    // The same open document is saved again without being reopened. It still holds the added row,
    // so two rows are stored this time.
    EXPECT_EQ(registra(), QString()) << "the lock was given back";
    EXPECT_EQ(righeDi("FT", n), 2);
}

TEST_F(Registra, ATrialRunPrintsAndKeepsNothing) {
    const qint32 bolla = salva("BC", "C1");
    // The counts are taken after the delivery note is saved and before the trial, so that any
    // difference comes from the trial.
    const int articoli = conta(*db, QStringLiteral("Articoli"));
    const int scadenze = conta(*scad, QStringLiteral("Scadenze"));
    nuovo("FT", "C1", {riga("A1", "1", "100")});
    doc->testata()[QStringLiteral("Pagamento")] = QStringLiteral("RD");
    doc->bolleFatturate() = {{QStringLiteral("BC"), bolla, 2024, {}}};
    doc->setFatturazioneAutomatica(true);
    // An automatic run whose invoices are not definitive is a trial: the save goes all the way
    // through to the print and is then undone.
    doc->fattureDefinitive = false;
    int stampati = 0;
    // The print runs while the document is still stored: one FT is found here and none after
    // registra returns. Undoing the save before this call would leave nothing to print.
    doc->stampaDocumento = [&] {
        ++stampati;
        EXPECT_EQ(documenti("FT"), 1) << "printed from the stored document";
    };
    avvisi.clear();
    ASSERT_EQ(registra(), QString());
    EXPECT_EQ(stampati, 1);
    EXPECT_EQ(ge.E().transactionLevel(), 0);
    EXPECT_EQ(documenti("FT"), 0);
    EXPECT_EQ(righeDi("FT", 1), 0);
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), articoli);
    // The due dates are in the other database, so the undoing has to cover that one too.
    EXPECT_EQ(conta(*scad, QStringLiteral("Scadenze")), scadenze);
    // The delivery note must be free again, otherwise the definitive run could not invoice it.
    EXPECT_EQ(testata("BC", bolla, "Fattura").toInt(), 0);
    EXPECT_TRUE(avvisi.isEmpty()) << "an automatic run tells nothing";
}

TEST_F(Registra, TheRibaExpenseRowIsOfferedOnceAndSavesNothing) {
    nuovo("FT", "C3", {riga("A1", "1", "100")});
    // Customer C3 is one for whom the expense row is proposed. Without this condition the test
    // would go straight to the save.
    ASSERT_TRUE(doc->speseRibaDaProporre());
    risposte = {true};
    const quendal::Esito e = doc->conferma();
    // A value with an empty message says that the save did not take place and that there is no
    // error to show: the user gets the document back with the new row to look at.
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->messaggio, QString());
    EXPECT_EQ(domande, QStringList{QStringLiteral("inserisco le spese incasso riba")});
    ASSERT_EQ(doc->righe().size(), 2u);
    const auto& spesa = doc->righe().back();
    EXPECT_EQ(spesa.CodiceRiga, QStringLiteral("SPESE"));
    EXPECT_EQ(spesa.Prezzo, M("2.5"));
    EXPECT_EQ(spesa.Conto, QStringLiteral("SPESEINC"));
    EXPECT_EQ(spesa.Quantita, M("1"));
    EXPECT_EQ(conta(*db, QStringLiteral("FattureCli")), 0);

    domande.clear();
    // The second conferma finds the question already settled and saves the invoice, with the row
    // of goods and the expense row.
    EXPECT_FALSE(doc->conferma().has_value());
    EXPECT_TRUE(domande.isEmpty()) << "asked once";
    EXPECT_EQ(righeDi("FT", 1), 2);
    EXPECT_FALSE(doc->aperto()) << "the window is cleared after the save";
    // Clearing the document must not lose the result, since the caller reads the number after the
    // window has been emptied.
    EXPECT_EQ(doc->esitoRegistrazione().NumDoc, 1);
    EXPECT_EQ(doc->numeroSalvato(), 1);
}

TEST_F(Registra, ANewInvoiceGetsItsDueDateTextWhenTheOptionIsSet) {
    nuovo("FT", "C1", {riga("A1", "1", "100")});
    doc->testata()[QStringLiteral("Pagamento")] = QStringLiteral("R2");
    doc->scadenzePagamento = true;
    ASSERT_FALSE(doc->conferma().has_value());
    const QString testo = testata("FT", 1, "ScadPag").toString();
    // Counting the separators checks the shape of the text without tying the test to the dates in
    // it.
    EXPECT_EQ(testo.count(QStringLiteral(" - ")), 2) << testo.toStdString();
}

TEST_F(Registra, WarningsLetTheSaveGoOn) {
    // RX has no account and so causes the notice. RA, used beside it on the same invoice, causes
    // none, which is why the notice is expected once.
    db->Execute(QStringLiteral("INSERT INTO Ritenute (Cod, Descrizione, Causale, Conto) VALUES ('RX', 'Senza conto', "
                               "'K', '')"));
    std::vector<documents::RigaDocumento> righe;
    // The sequence 5, 5, 7, 5 changes twice, from 5 to 7 and from 7 back to 5. The repeated 5 at
    // the start is no change.
    for (qint32 commessa : {5, 5, 7, 5}) {
        righe.push_back(riga("A1", "1", "10"));
        righe.back().Commessa = commessa;
    }
    nuovo("FT", "C1", righe);
    doc->testata()[QStringLiteral("RaCod")] = QStringLiteral("RA");
    doc->testata()[QStringLiteral("RaCod2")] = QStringLiteral("RX");
    ASSERT_EQ(registra(), QString());
    const QString commesse = QStringLiteral(
        "E'stata fatturata più di una commessa: in contabilità viene trasportato il riferimento ad una sola commessa!");
    EXPECT_EQ(avvisi.count(commesse), 2) << "once for each change of job";
    EXPECT_EQ(avvisi.count(QStringLiteral("per la registrazione automatica del giroconto 'ritenute a cliente' e' "
                                          "necessario inserire contropartita e causale (dal menu "
                                          "'archivi'>'contabilita'>'ritenute') ")),
              1)
        << "only the kind without an account";
    const qint32 articolo = doc->esitoRegistrazione().Articolo;
    // The maximum also proves that job 7 is nowhere in the posting, because it would be the higher
    // of the two.
    EXPECT_EQ(
        valore(*db, QStringLiteral("SELECT MAX(Commessa) FROM Movimenti WHERE Anno = 2024 AND NumDoc = ?"), {articolo})
            .toInt(),
        5)
        << "the job of the last row that names one";
}

TEST_F(Registra, DeliveryNotesFollowTheirInvoiceToAnotherNumber) {
    const qint32 bolla = salva("BC", "C1");
    nuovo("FT", "C1", {riga("A1", "1", "10")});
    doc->bolleFatturate() = {{QStringLiteral("BC"), bolla, 2024, {}}};
    ASSERT_EQ(registra(), QString());
    apri("FT", 1);
    // Only the invoice's number is changed. The list of its delivery notes is not filled in again
    // by the test, yet their marks have to move from 1 to 9.
    doc->testata()[QStringLiteral("NumDoc")] = 9;
    ASSERT_EQ(registra(), QString());
    EXPECT_EQ(testata("BC", bolla, "Fattura").toInt(), 9);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE NProt = 9")).toInt(), 1);
    // A single entry remains, now under protocol 9: the old one was replaced and not left beside
    // it.
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 1);
}

// A credit-note type is posted by the sign of its amounts: a positive total asks first, and No keeps it unsaved.
TEST_F(Registra, ACreditNoteWithAPositiveTotalAsksBeforeItIsSaved) {
    // The three types differ in what makes them credit notes. NA says so in Tipo and NB just in
    // its description, and both must ask. NM says so in Tipo as well, but it has no VAT register
    // and prints as a movement, so it must not ask.
    db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, Riva) VALUES "
                               "('NA', 'Storni', 'NOTA DI CREDITO', 'FATTURA', 'C', 'V'), "
                               "('NB', 'Note credito clienti', 'Documento', 'FATTURA', 'C', 'V'), "
                               "('NM', 'Nota di credito', 'Nota di credito', 'MOVIMENTO', 'C', '')"));
    const QString domanda = QStringLiteral("il totale della nota di credito è positivo: sarà registrata come una "
                                           "fattura.\r\nPer stornare una fattura inserire le quantità con il segno "
                                           "meno.\r\nSalvo ugualmente ?");
    struct Caso {
        const char* tipo;
        const char* quantita;
        bool risposta;
        bool chiesto;
        bool salvato;
    };
    // NA with quantity 1 is refused by the No, NB is saved by the Yes, and NA with quantity -1 has
    // a negative total and passes unasked. FT and NM are positive but are not subject to the
    // question.
    for (const Caso& c :
         {Caso{"NA", "1", false, true, false}, Caso{"NB", "1", true, true, true}, Caso{"NA", "-1", false, false, true},
          Caso{"FT", "1", false, false, true}, Caso{"NM", "1", false, false, true}}) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.quantita);
        domande.clear();
        nuovo(c.tipo, "C1", {riga("A1", c.quantita, "100")});
        // Assigned afresh for each case, so an answer that was not needed cannot be used up by the
        // next one.
        risposte = {c.risposta};
        // The comparison is with the count before the save, because NA appears twice in the list
        // and the cases share one database.
        const int prima = documenti(c.tipo);
        const quendal::Esito e = doc->conferma();
        EXPECT_EQ(domande.contains(domanda), c.chiesto);
        EXPECT_EQ(documenti(c.tipo), prima + (c.salvato ? 1 : 0));
        EXPECT_EQ(e.has_value(), !c.salvato);
        if (e) {
            EXPECT_TRUE(doc->aperto()) << "the document stays on screen";
        }
        // After a No the document is still open, so it is cleared before the next case starts a
        // new one.
        doc->pulisci();
    }
}

// A delivery note dated after today, or a customer's with a negative quantity, asks before it is saved.
TEST_F(Registra, ADeliveryNoteInTheFutureOrWithANegativeQuantityAsks) {
    const QString futura = QStringLiteral("la data del documento è successiva alla data odierna: proseguo ?");
    const QString negativa = QStringLiteral("ci sono righe con quantità negativa: proseguo ?");
    struct Caso {
        int giorni; // from today
        const char* quantita;
        // One answer per expected question, in the order asked. A No ends the series and leaves
        // the note unsaved.
        QList<bool> risposte;
        QStringList chiesto;
        bool salvato;
    };
    // The third case meets both conditions and fixes the order of the questions, date first and
    // quantity second. The last one, dated today with a positive quantity, must be saved without
    // any.
    for (const Caso& c : {Caso{1, "1", {false}, {futura}, false}, Caso{0, "-1", {false}, {negativa}, false},
                          Caso{1, "-1", {true, true}, {futura, negativa}, true}, Caso{0, "2", {}, {}, true}}) {
        SCOPED_TRACE(std::to_string(c.giorni) + " " + c.quantita);
        domande.clear();
        nuovo("BC", "C1", {riga("A1", c.quantita, "10")});
        // The date is counted from today so that the test holds on whatever day it runs. An offset
        // of 0 is today itself, which is not in the future.
        doc->testata()[QStringLiteral("Dt")] = QDate::currentDate().addDays(c.giorni);
        risposte = c.risposte;
        const int prima = documenti("BC");
        const quendal::Esito e = doc->conferma();
        EXPECT_EQ(domande, c.chiesto);
        EXPECT_EQ(documenti("BC"), prima + (c.salvato ? 1 : 0)) << (e ? e->messaggio.toStdString() : "");
        doc->pulisci();
    }
}

} // namespace
