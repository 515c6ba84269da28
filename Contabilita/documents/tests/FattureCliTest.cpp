// The document window as a user works it from the keyboard: opened from the menu on the default type, an invoice of
// two rows entered, saved, opened again by its number and deleted; the questions on leaving a document open; the
// rights rule of new invoices; a company without types.
#include "Contabilita/documents/FattureCli.h"
#include "testing/BuildPaths.h"

#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/tests/FinestraDocumentiFixture.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Tastiera.h"
#include "Mpu/Aprist.h"
#include "Mpu/PrintWindows.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvScanCtrl/QvScanCtrl.h"
#include "OCX/Rt/Rt.h"
#include "testing/TabOrder.h"
#include "testing/WindowDriver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using documents::FattureCli;
using documents_test::AlModale;
using documents_test::FinestraDocumenti;
using documents_test::kLasciare;
using platform::Answer;

// Follows a picked delivery note through the open invoice. Typing the customer fills
// GridBolleDaFat, Enter copies the note's rows into the document, CliFor is then locked to the
// note's customer and ListBolleFatt names the note. All of this lives in the window until a save,
// so dropping the document has to undo each part, and the end of the test checks that it does.
TEST_F(FinestraDocumenti, ANewInvoiceListsTheCustomersDeliveryNotesStillToInvoiceAndTakesOnePicked) {
    // Two notes of the same customer, both with Fatturo 1, differ in Fattura: 0 on number 5 and 1
    // on number 6. Only number 5 may be listed later, so Fattura is what tells a note still to
    // invoice from one already invoiced.
    db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, Fatturo, Fattura, "
                               "Pagamento, Agente, ScontoCassa) VALUES (?, 5, 'DT', ?, 'C', 'C001', 1, 0, '', '', 0), "
                               "(?, 6, 'DT', ?, 'C', 'C001', 1, 1, '', '', 0)"),
                {ge.Anno, QDate(ge.Anno, 1, 2), ge.Anno, QDate(ge.Anno, 1, 3)});
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Descrizione, "
                               "Quantita, Prezzo, Importo, CodIva, Conto, CliFor, CFP) VALUES ('DT', 5, ?, ?, 100, "
                               "'ART1', 'Trapano', 2, 100, 200, '22', 'RIC', 'C001', 'C')"),
                {ge.Anno, QDate(ge.Anno, 1, 2)});
    // The note goes to a destination of the customer, and the panel asks for destination rows.
    db->Execute(QStringLiteral("INSERT INTO Destinazioni_R (Cod, Posi, CodDest) VALUES ('C001', 1, 'NORD')"));
    // Destinazione = 1 points to the row stored above with Posi 1, whose CodDest is NORD. That
    // code is what the first row brought into the invoice has to show, as "DEST.NORD" after two
    // blanks.
    db->Execute(QStringLiteral("UPDATE FattureCli SET Destinazione = 1, RagSoc1Dest = 'Magazzino' WHERE NumDoc = 5"));
    f = apre();
    ASSERT_NE(f, nullptr);
    auto* stDestinazione = f->findChild<QCheckBox*>(QStringLiteral("StDestinazione"));
    ASSERT_NE(stDestinazione, nullptr);
    // The box is ticked before "Nuovo", so it is already set when the note is picked. It accounts
    // for one of the three rows counted further down.
    stDestinazione->setChecked(true);
    premi("Nuovo");
    ASSERT_TRUE(f->controllo(QStringLiteral("FrameBolla"))->isVisibleTo(f));
    auto* elenco = f->findChild<QListWidget*>(QStringLiteral("ListBolleFatt"));
    ASSERT_NE(elenco, nullptr);
    EXPECT_FALSE(elenco->isVisibleTo(f));
    // Entering the customer is what fills the grid of notes: the record set read on the next lines
    // is expected to hold that customer's one open note.
    digita("CliFor", QStringLiteral("C001"));
    mRecordSet* bolle = f->findChild<Grid*>(QStringLiteral("GridBolleDaFat"))->Rs();
    ASSERT_NE(bolle, nullptr);
    ASSERT_EQ(bolle->RecordCount(), 1);
    bolle->MoveFirst();
    EXPECT_EQ(bolle->value(QStringLiteral("n")).toInt(), 5);
    // Picked with Enter, the note's rows come into the invoice after its reference row.
    QTableView* griglia = f->findChild<Grid*>(QStringLiteral("GridBolleDaFat"))->Gr();
    // Enter acts on the current row of the view that has the focus, so both are set before the key
    // is sent.
    griglia->setFocus();
    griglia->setCurrentIndex(griglia->model()->index(0, 0));
    // The answer is queued before the key because the question comes up while the key is being
    // handled. An expectation added afterwards would be too late. The other tests keep the same
    // order: first the expected dialogs, then the action.
    dialogs.expectMessage(QStringLiteral("Inserisco sulla fattura ?"), Answer::Yes);
    QTest::keyClick(griglia, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The database still holds no invoice row at this point: picking a note changes the open
    // document only, and the rows are to be written by the save.
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM FattureCli_r WHERE TipoDoc = 'FT'")).toInt(), 0);
    ASSERT_EQ(righeGriglia(), 3) << "destination, reference and the note's row";
    mRecordSet* righe = f->GrigliaRighe()->Rs();
    righe->MoveFirst();
    EXPECT_TRUE(righe->value(QStringLiteral("Descrizione")).toString().startsWith(QStringLiteral("  DEST.NORD")));
    // 2 pieces at 100 make 200, which is the whole taxable total, so the destination and reference
    // rows add no amount of their own.
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("TotImponibile"))).value<Money>(), Money::fromUnits(200));
    // The invoice's customer is now the note's, and the note is listed.
    EXPECT_FALSE(f->controllo(QStringLiteral("CliFor"))->isEnabled());
    EXPECT_TRUE(elenco->isVisibleTo(f));
    // One picked note gives two lines in the list, and the note itself is the second. Its text has
    // the type, the number padded to a column, and the date as day/month/year, here 2 January.
    ASSERT_EQ(elenco->count(), 2);
    EXPECT_TRUE(elenco->item(1)->text().startsWith(QStringLiteral("DT       5  02/01/")))
        << elenco->item(1)->text().toStdString();
    // The picked rows were not saved, so going back to tab 0 asks first. Yes drops them, and the
    // checks below make sure nothing of the note is left to leak into the next document.
    dialogs.expectMessage(kLasciare, Answer::Yes);
    f->SSTab1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->findChild<Grid*>(QStringLiteral("GridBolleDaFat"))->Rs()->RecordCount(), 0);
    EXPECT_FALSE(elenco->isVisibleTo(f));
    premi("Nuovo");
    EXPECT_TRUE(f->controllo(QStringLiteral("CliFor"))->isEnabled()) << "a new invoice chooses its customer again";
}

// The copy starts as an open, unsaved document. The stored source is the single invoice number 1
// left by fatturaSalvata, and it must still be the only one in the archive when the copy is on
// screen.
TEST_F(FinestraDocumenti, SdoppiaBeginsANewDocumentFromTheChosenStoredOne) {
    f = apre();
    ASSERT_NE(f, nullptr);
    fatturaSalvata();
    // The source is the duplication's own number, not the one left in the field that opens documents.
    shell::impostaValoreCampo(f->controllo(QStringLiteral("Rt1")), QVariant());
    shell::impostaValoreCampo(f->controllo(QStringLiteral("yTipoDoc")), QStringLiteral("FT"));
    shell::impostaValoreCampo(f->controllo(QStringLiteral("Rt2")), 1);
    // Yes to this question brings the source's two rows along with its header, which is why two
    // rows are expected in the grid below.
    dialogs.expectMessage(QStringLiteral("Copio anche le righe"), Answer::Yes);
    premi("Sdoppia");
    ASSERT_TRUE(f->documentoAperto());
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("CliFor"))).toString(), QStringLiteral("C001"));
    EXPECT_EQ(righeGriglia(), 2);
    // A count of 1 shows that duplicating wrote nothing: the new document takes its place in the
    // table only when it is saved.
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM FattureCli WHERE TipoDoc = 'FT'")).toInt(), 1);
}

// The deferred invoicing's check of a type before a new document, and its un-invoicing, as the window reaches them.
TEST_F(FinestraDocumenti, ATypeWithoutItsVatAccountIsRefusedAndTheUninvoicingTellsWhatItFound) {
    // The refusal hangs on a chain of two records: type FZ names VAT register Z in Riva, and
    // register Z has an empty Conto. Either link filled in differently would let the document open
    // and the test would no longer reach the refusal.
    db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('Z', 'Senza conto', "
                               "'01', '')"));
    db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, Riva, Copie) "
                               "VALUES ('FZ', 'Ricevuta senza conto', 'Ricevuta', 'FATTURA', 'C', 'Z', 1)"));
    f = apre();
    ASSERT_NE(f, nullptr);
    dialogs.expectMessage(QStringLiteral("è necessario inserire il conto iva"));
    nuovoDocumento("FZ");
    EXPECT_FALSE(f->documentoAperto());
    // The queued message has been used up, so the document stayed closed because of this check and
    // not for some other silent reason.
    EXPECT_EQ(dialogs.pending(), 0u);

    shell::impostaValoreCampo(f->controllo(QStringLiteral("xTipoDoc")), QStringLiteral("FT"));
    ge.Diritti = 99;
    // The three dialogs form one sequence: the invoice number asked for, the confirmation, then
    // the result. The 7 typed in the first comes back in the last, and since no note was stored
    // with that invoice number the un-invoicing finds nothing to release.
    dialogs.expectInput(QStringLiteral("numero fattura da sfatturare"), QStringLiteral("7"));
    dialogs.expectMessage(QStringLiteral("conferma sfatturazione"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("non esistono ddt con il numero fattura 7"));
    premi("FunzCor09");
    EXPECT_EQ(dialogs.pending(), 0u);
}

// Guards the update path of a save. The document and its rows already exist, so "Conferma" has to
// replace them. Inserting again would leave two headers or four rows, which the counts at the end
// would show.
TEST_F(FinestraDocumenti, ARowChangedOnAStoredInvoiceIsSavedWithoutDuplicates) {
    f = apre();
    ASSERT_NE(f, nullptr);
    fatturaSalvata();
    // fatturaSalvata leaves the saved number in the field "Apri" reads, so the invoice opens again
    // without typing it.
    premi("Apri");
    ASSERT_TRUE(f->documentoAperto());
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    // The first row, picked in the grid with Enter.
    QTableView* griglia = f->GrigliaRighe()->Gr();
    griglia->setFocus();
    griglia->setCurrentIndex(griglia->model()->index(0, 0));
    QTest::keyClick(griglia, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->FrameRiga()->isVisible());
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("CodiceRiga"))).toString(), QStringLiteral("ART1"));
    // The label that marks a row as new stays empty here, because the editor was opened on a row
    // already in the grid.
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("L_nuova_vecchiariga"))->text(), QString());
    digita("Quantita", QStringLiteral("5"));
    premi("ConfermaRiga");
    // The stored invoice has 2 x 100 and 3 x 20, so 260. With the first quantity at 5 the total is
    // 500 + 60 = 560, which shows that confirming the row recomputes the totals before any save.
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("TotImponibile"))).value<Money>(), Money::fromUnits(560));
    dialogs.expectMessage(QStringLiteral("NumDoc 1 memorizzato"));
    premi("Conferma");
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM FattureCli")).toInt(), 1);
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM FattureCli_r")).toInt(), 2);
    EXPECT_EQ(primo(QStringLiteral("SELECT Quantita FROM FattureCli_r WHERE CodiceRiga = 'ART1'")).value<Money>(),
              Money::fromUnits(5));
    // Saving an invoice writes to Articoli as well, and deleting it empties that table again, as
    // the test with two rows checks. One record after the second save means the first save's
    // record was replaced and not joined by another.
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM Articoli")).toInt(), 1);
}

// Printing follows the save by itself and honours the NCopie field, while "Ristampa" sets that
// field back to 1. The same PDF path serves both prints, and the number of pages tells them apart.
TEST_F(FinestraDocumenti, ASavedInvoiceIsPrintedAndReprintedInOneCopy) {
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("fattura.pdf"));
    // The output choice is in place before the save, because "Conferma" prints straight away and
    // asks for its output during that same click.
    uscita.choice = mpu_test::pdfChoice(pdf);
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Nuovo");
    digita("CliFor", QStringLiteral("C001"));
    digita("NCopie", QStringLiteral("2"));
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    riga("ART1", "2", "100");
    dialogs.expectMessage(QStringLiteral("NumDoc 1 memorizzato"));
    // No declines to open the PDF just written. The file itself stays on disk for the checks that
    // follow.
    dialogs.expectMessage(QStringLiteral("Apro "), Answer::No);
    premi("Conferma");
    // Two copies of an invoice that fits on one page make two pages in a single file.
    ASSERT_EQ(mpu_test::pdfPageCount(pdf), 2) << "the copies of the field";
    const QString testo =
        mpu_test::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(testo.contains(QStringLiteral("Rossi srl")));
    EXPECT_TRUE(testo.contains(QStringLiteral("00001")));
    // 2 x 100 = 200 of taxable amount plus 22% VAT, 44, gives the 244,00 looked for in the text.
    EXPECT_TRUE(testo.contains(QStringLiteral("244,00"))) << testo.toStdString();

    // The first print is removed so that the page count below can only come from the reprint. With
    // the old file left there, a reprint that wrote nothing would show 2 pages and not a clear
    // absence.
    QFile::remove(pdf);
    dialogs.expectMessage(QStringLiteral("Apro "), Answer::No);
    premi("Ristampa");
    EXPECT_EQ(mpu_test::pdfPageCount(pdf), 1);
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("NCopie"))).toInt(), 1);
}

// After a real save of an invoice the output dialog opens and is worked from the keyboard alone: Tab walks from the
// first output to "Pdf" and Enter writes the invoice there; Escape leaves it unprinted. Either way the focus is back
// in the document window afterwards, on "Nuovo" as after every save.
TEST_F(FinestraDocumenti, TheOutputDialogOfASaveIsWorkedByKeysAloneAndGivesTheFocusBack) {
    // The user's documents folder, where an unnamed PDF goes, and the viewer of a PDF written.
    struct Utente {
        QTemporaryDir casa;
        // These members are initialised before the constructor body runs, so they hold the values
        // from before the redirection. The destructor needs them to put the environment back.
        const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
        QStringList aperti;
        Utente() {
            qputenv("HOME", casa.path().toUtf8());
            qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toUtf8());
            // The opener captures this object and only records the path, so no viewer starts.
            // Because of the captured pointer the object must stay where it is and outlive every
            // use of the opener.
            tamrisk::setDocumentOpener([this](const QString& pdf) { aperti << pdf; });
        }
        // Undoing the changes in a destructor covers the early exits too: a failed ASSERT returns
        // from the test, and the opener and both variables are still put back for the tests that
        // run after it.
        ~Utente() {
            tamrisk::setDocumentOpener({});
            qputenv("HOME", home);
            qputenv("XDG_CONFIG_HOME", config);
        }
    } utente;
    QStringList& aperti = utente.aperti;
    tamrisk::StandardWindows finestre;
    tamrisk::Aprist::resetForTests();
    // Whether the machine has a printer decides where the dialog puts its first focus, so the
    // expected Tab path is chosen from this and not fixed.
    const bool stampante = !QPrinterInfo::availablePrinterNames().isEmpty();
    // The first case walks to the PDF button and writes; the second has no button to walk to,
    // presses Escape at once and must leave no PDF. The invoice is saved in both, so the second
    // one gets number 2.
    const struct {
        const char* fino; // Tab up to this button, then the key
        Qt::Key tasto;
        bool pdf;
    } casi[] = {{"Command5", Qt::Key_Return, true}, {nullptr, Qt::Key_Escape, false}};
    f = apre();
    ASSERT_NE(f, nullptr);
    for (const auto& c : casi) {
        // The position in the array gives the invoice number: 0 + 1 for the first case, 1 + 1 for
        // the second. It works only because the loop takes the elements by reference; the address
        // of a copy would not lie inside the array.
        const int numero = int(&c - casi) + 1;
        SCOPED_TRACE(numero);
        premi("Nuovo");
        digita("CliFor", QStringLiteral("C001"));
        static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
        riga("ART1", "2", "100");
        dialogs.expectMessage(QStringLiteral("NumDoc %1 memorizzato").arg(numero));
        // The dialog's keys, once it has the focus.
        QStringList passi;
        // Pressing "Conferma" does not return until the modal dialog is closed, so the keys for
        // the dialog cannot simply follow it. The timer fires inside the dialog's own event loop
        // and sends them from there.
        QTimer tasti;
        tasti.setInterval(20);
        QObject::connect(&tasti, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<tamrisk::Aprist*>(QApplication::activeModalWidget());
            // passi is empty only until the first useful tick, so the keys are sent once however
            // often the timer fires. Ticks that come before the dialog is active and holds the
            // focus are passed over, since keys sent then would go elsewhere.
            if (!passi.isEmpty() || !dlg || !dlg->isActiveWindow() || !dlg->isAncestorOf(QApplication::focusWidget()))
                return;
            passi << QApplication::focusWidget()->objectName();
            // The walk stops at the wanted button or after six Tabs, so a button that can't be
            // reached gives a failed path and not an endless loop. With fino null no Tab is sent
            // at all.
            for (int i = 0; c.fino && i < 6 && passi.last() != QLatin1String(c.fino); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                passi << QApplication::focusWidget()->objectName();
            }
            QTest::keyClick(QApplication::focusWidget(), c.tasto);
            // If the key did not close the dialog, it is rejected here after noting the failure.
            // Otherwise the save would never return and the whole run would hang.
            if (dlg->isVisible()) {
                ADD_FAILURE() << "the keys left the output dialog open";
                dlg->reject();
            }
        });
        tasti.start();
        f->controllo(QStringLiteral("Conferma"))->setFocus();
        premeTasto(Qt::Key_Space);
        tasti.stop();
        ASSERT_FALSE(passi.isEmpty()) << "no output dialog after the save";
        EXPECT_FALSE(f->documentoAperto());
        // Without a printer the dialog opens on "Pdf" itself.
        if (c.fino) {
            // The names recorded include the starting one. With a printer the path is Command3,
            // InviaEmail, Command5; without one it is Command5 alone, with no Tab pressed.
            EXPECT_EQ(passi.join(u' '),
                      stampante ? QStringLiteral("Command3 InviaEmail Command5") : QStringLiteral("Command5"));
        }
        // The focus may come back to the window only after further events have run, so the test
        // waits for it instead of reading it once.
        ASSERT_TRUE(QTest::qWaitFor([this] {
            return QApplication::focusWidget() == f->controllo(QStringLiteral("Nuovo"));
        })) << dove();
        // The list is cleared at the end of each case, so the number is that of this case alone:
        // one file shown after the PDF button, none after Escape.
        ASSERT_EQ(aperti.size(), c.pdf ? 1 : 0) << "the PDF written is shown, as \"visualizzo subito\" says";
        if (c.pdf) {
            // HOME was pointed at the temporary folder, so a path starting there shows that the
            // PDF went under the user's own folder as the environment gives it.
            EXPECT_TRUE(aperti.front().startsWith(utente.casa.path())) << aperti.front().toStdString();
            const QString testo = mpu_test::run(QStringLiteral("pdftotext"),
                                                {QStringLiteral("-layout"), aperti.front(), QStringLiteral("-")});
            EXPECT_TRUE(testo.contains(QStringLiteral("00001"))) << testo.toStdString();
        }
        aperti.clear();
    }
}

// The automatic-invoicing panel opens from its button on an invoice type, runs a trial of the notes to invoice into
// the one print the user chose, and closes with "chiudi".
// At 1366x768, maximised, the automatic invoicing panel opens whole in sight and uncut, in the links' place; closed,
// it gives the place back.
TEST_F(FinestraDocumenti, TheAutomaticInvoicingPanelOpensInSightOnALaptopScreen) {
    // The main window gets its size before the document window is opened and maximised in it, so
    // the panel is laid out from the start in the space of the small screen.
    general->setGeometry(0, 0, 1366, 768);
    f = apre();
    ASSERT_NE(f, nullptr);
    f->parentWidget()->showMaximized();
    QCoreApplication::processEvents();
    premi("CommandFattAuto");
    // Showing the panel can post layout requests whose handling posts more, so the events are run
    // several times before positions are measured.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QWidget* pannello = f->controllo(QStringLiteral("Frame4"));
    ASSERT_TRUE(pannello->isVisible());
    auto* area = qobject_cast<QScrollArea*>(f->SSTab1()->widget(0)->findChild<QScrollArea*>());
    ASSERT_NE(area, nullptr);
    // The panel's rectangle is turned into viewport coordinates, since only there does "contains"
    // mean in sight without scrolling. The bottom edge and the viewport height in the message tell
    // by how much it fails.
    const QRect dove(pannello->mapTo(area->viewport(), QPoint(0, 0)), pannello->size());
    EXPECT_TRUE(area->viewport()->rect().contains(dove)) << dove.bottom() << " below " << area->viewport()->height();
    EXPECT_EQ(testing_support::cutTexts(pannello).join(u'\n').toStdString(), "");
    // The list is the full Tab order of the page with the panel open: opening by number first,
    // then duplication, then the panel's fields and its two buttons. A field added, renamed or
    // moved on this page has to be entered here in its place.
    EXPECT_EQ(
        testing_support::tabFields(f->SSTab1()->widget(0)).join(u' ').toStdString(),
        "xTipoDoc Frame8 Nuovo Rt1 Apri Ristampa CercaDocumenti yAnno yTipoDoc Rt2 Sdoppia BolleFinoADt DtFatture "
        "SoloCliente SoloTipoDoc RaggruppoDdt DividoPerDestinazione StDestinazione AutoFatDefinitiva "
        "CheckPrimaRigaDescrizione CheckNoDescrizione Stampa5 ConfermaFattAuto Command6");
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(pannello).join(u','), QString());
    // Command6 closes the panel, and the frame of links that it covered has to be visible again;
    // both are checked because they share the same place.
    premi("Command6");
    EXPECT_FALSE(pannello->isVisible());
    EXPECT_TRUE(f->controllo(QStringLiteral("FrameFunzioniCorrelate"))->isVisible());
}

// A trial prints what the invoicing would produce and stores none of it. The note begins with
// Fatturo 1 and Fattura 0, and must end with the same Fattura, so that the definitive run can
// still find it.
TEST_F(FinestraDocumenti, TheAutomaticInvoicingPanelRunsATrialIntoOnePrint) {
    const QDate oggi = QDate::currentDate();
    db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, Fatturo, Fattura) "
                               "VALUES (?, 1, 'DT', ?, 'C', 'C001', 1, 0)"),
                {ge.Anno, oggi});
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, CodiceRiga, Descrizione, UM, "
                               "Quantita, Prezzo, Importo, CodIva, Conto) VALUES (?, 1, 'DT', 10, 'ART1', 'Trapano', "
                               "'nr', 2, 100, 200, '22', 'RIC')"),
                {ge.Anno});
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("fatture.pdf"));
    uscita.choice = mpu_test::pdfChoice(pdf);
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("CommandFattAuto");
    QWidget* pannello = f->controllo(QStringLiteral("Frame4"));
    ASSERT_NE(pannello, nullptr);
    ASSERT_TRUE(pannello->isVisible());

    // The three messages come in the order of the run: confirmation of a non-definitive run, the
    // offer to open the PDF, and the end notice. An order changed in the panel would show up here.
    dialogs.expectMessage(QStringLiteral("procedo con la fatturazione NON definitiva"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Apro "), Answer::No);
    dialogs.expectMessage(QStringLiteral("Fatturazione automatica terminata"));
    premi("ConfermaFattAuto");
    // One open note gives one invoice on one page. The item's description in the text shows that
    // the note's rows reached the print.
    EXPECT_EQ(mpu_test::pdfPageCount(pdf), 1);
    EXPECT_TRUE(mpu_test::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                    .contains(QStringLiteral("Trapano")));
    // No invoice is in the table and the note is still marked as not invoiced: these two lines
    // separate a trial from a definitive run.
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM FattureCli WHERE TipoDoc = 'FT'")).toInt(), 0);
    EXPECT_EQ(primo(QStringLiteral("SELECT Fattura FROM FattureCli WHERE TipoDoc = 'DT'")).toInt(), 0);

    premi("Command6");
    EXPECT_FALSE(pannello->isVisible());
}

// Other windows reach this one by object names, by the "Value" property and by the name of the
// method, with no C++ type in between. Renaming xTipoDoc, Rt1 or Apri_Click would still compile
// and would break them only at run time, which is what this test catches.
TEST_F(FinestraDocumenti, AnotherWindowOpensAStoredDocumentByTypeAndNumber) {
    db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, CausaleMag, CS) "
                               "VALUES (?, 7, 'DT', ?, 'C', 'C001', 'VE', 'S')"),
                {ge.Anno, QDate(ge.Anno, 3, 2)});
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Descrizione, "
                               "Quantita, CS, CausaleMag, CliFor, CFP) "
                               "VALUES ('DT', 7, ?, ?, 100, 'ART1', 'Trapano', 1, 'S', 'VE', 'C001', 'C')"),
                {ge.Anno, QDate(ge.Anno, 3, 2)});
    f = apre();
    ASSERT_NE(f, nullptr);
    // As the item and due-date windows do: type, number, then the public open.
    QWidget* tipo = f->findChild<QWidget*>(QStringLiteral("xTipoDoc"));
    // Each field gets the focus before its value, so moving on to the number also takes the focus
    // off the type, just as when a user leaves it.
    tipo->setFocus();
    tipo->setProperty("Value", QStringLiteral("DT"));
    QWidget* numero = f->findChild<QWidget*>(QStringLiteral("Rt1"));
    numero->setFocus();
    numero->setProperty("Value", 7);
    // invokeMethod looks the method up by name and returns false when it isn't invokable, so the
    // assertion also covers the declaration of Apri_Click.
    ASSERT_TRUE(QMetaObject::invokeMethod(f, "Apri_Click"));
    ASSERT_TRUE(f->documentoAperto());
    // The caption is put together from the type's description, the number, the stock movement code
    // VE with its description, and S, the value stored in CS.
    EXPECT_EQ(f->SSTab1()->tabText(1),
              QStringLiteral("Documento di trasporto n.7 caus.mov.mag.VE Scarico per vendita S"));
    EXPECT_EQ(righeGriglia(), 1);
    EXPECT_FALSE(f->controllo(QStringLiteral("Destinazione"))->isEnabled());
    // Only looked at, it is left without the question; a number of another type opens nothing.
    f->SSTab1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    // Number 7 exists in the archive only as a DT. Asking for it as FT must find nothing, so the
    // number alone is not enough to identify a document.
    f->Apri(QStringLiteral("FT"), 7);
    EXPECT_FALSE(f->documentoAperto());
}

// The date is remembered as soon as it is typed and does not wait for a save: the first document
// is dropped with Yes, and the second still proposes 15 January.
TEST_F(FinestraDocumenti, TheDateTypedOnANewDocumentIsProposedForTheNextOne) {
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Nuovo");
    const QDate data(ge.Anno, 1, 15);
    digita("Dt", data.toString(QStringLiteral("dd/MM/yyyy")));
    dialogs.expectMessage(kLasciare, Answer::Yes);
    f->SSTab1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    premi("Nuovo");
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("Dt"))).toDate(), data);
    dialogs.expectMessage(kLasciare, Answer::Yes);
    f->parentWidget()->close();
    QCoreApplication::processEvents();
}

// The customer's payment code RD has AggiornaScad 1, and saving an invoice with it opens the modal
// ScadenzeModifica. The test reads what the editor shows and rejects it, then compares the entry
// with the stored invoice.
TEST_F(FinestraDocumenti, ASavedInvoiceWhosePaymentAsksForItOpensTheDueDateEditorOnItsEntry) {
    db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Descrizione, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, "
                               "PrimaSc, GiornoSc, Mese, CODPAGIVA, Conto, Causale) VALUES ('RD', 'Rimessa diretta', "
                               "'01', 1, 0, 1, 1, 31, 0, '', '', '')"));
    db->Execute(QStringLiteral("UPDATE Clienti SET Pagamento = 'RD' WHERE Cod = 'C001'"));
    f = apre();
    ASSERT_NE(f, nullptr);
    QString descrizione, nota;
    QTimer chiude;
    chiude.setInterval(10);
    // The save blocks while the editor is open, so the timer works on it from inside its event
    // loop. Other modal dialogs are left alone by the check on the object name, and the texts are
    // copied before the dialog is rejected.
    QObject::connect(&chiude, &QTimer::timeout, &chiude, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != QLatin1String("ScadenzeModifica"))
            return;
        descrizione = shell::valoreCampo(d->findChild<QWidget*>(QStringLiteral("DescrizioneX"))).toString();
        nota = d->findChild<QLabel*>(QStringLiteral("Label3"))->text();
        d->reject();
    });
    chiude.start();
    fatturaSalvata();
    chiude.stop();
    const QString data =
        primo(QStringLiteral("SELECT Dt FROM FattureCli")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The expected text is built from the date stored with the invoice, for example "FATT. 1 Del "
    // followed by that day. If the editor never opened, descrizione would still be empty and fail
    // here.
    EXPECT_EQ(descrizione, QStringLiteral("FATT. 1 Del ") + data);
    EXPECT_EQ(nota, QString());
}

// ScadenzePagamento and the text ScadPag exclude each other: ticking the box disables the text,
// and unticking it enables the text again, now empty. The state of the box goes to the ini file at
// once, so it survives a document that is dropped.
TEST_F(FinestraDocumenti, TheDueDateBoxKeepsItsSettingForTheNextInvoice) {
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Nuovo");
    auto* box = qobject_cast<QCheckBox*>(f->controllo(QStringLiteral("ScadenzePagamento")));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisibleTo(f));
    EXPECT_FALSE(box->isChecked());
    QWidget* scadPag = f->controllo(QStringLiteral("ScadPag"));
    shell::impostaValoreCampo(scadPag, QStringLiteral("a 30 giorni"));
    // Three presses of Space in all: ticked, unticked, ticked. The odd number leaves the box on,
    // which is the "1" read from the ini file afterwards.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(scadPag->isEnabled());
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(scadPag->isEnabled());
    // "a 30 giorni" was set before the box was ticked, and it does not come back when the box is
    // cleared.
    EXPECT_EQ(shell::valoreCampo(scadPag).toString(), QString());
    QTest::keyClick(box, Qt::Key_Space);

    EXPECT_EQ(ge.readinifile(QStringLiteral("config"), QStringLiteral("ScadenzePagamento"), ge.dbx),
              QStringLiteral("1"));

    // Dropping the invoice discards its fields but not the setting: the next "Nuovo" finds the box
    // ticked and the text field disabled.
    dialogs.expectMessage(kLasciare, Answer::Yes);
    f->SSTab1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    premi("Nuovo");
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(scadPag->isEnabled());
    dialogs.expectMessage(kLasciare, Answer::Yes);
    f->parentWidget()->close();
    QCoreApplication::processEvents();
}

// Covers how the three fields of the source depend on one another. The type follows xTipoDoc, the
// list of numbers follows year and type, and a change of year clears the number, which would
// otherwise point to a document of the wrong year.
TEST_F(FinestraDocumenti, TheSourceOfADuplicationListsDocumentsOfItsKindAndYear) {
    // D2 shares with DT the print kind BOLLA and the party C, the two values that the source's
    // type list is filtered by, so it may be chosen as a source for a DT.
    db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP) VALUES ('D2', 'Altro "
                               "DDT', 'BOLLA', 'C')"));
    // One D2 in the current year and one in the year before, so that a change of year has
    // documents on both sides.
    db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, CFP, CliFor) VALUES (?, 3, 'D2', 'C', "
                               "'C001'), (?, 4, 'D2', 'C', 'C001')"),
                {ge.Anno, ge.Anno - 1});
    f = apre();
    ASSERT_NE(f, nullptr);
    digita("xTipoDoc", QStringLiteral("DT"));
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("yTipoDoc"))).toString(), QStringLiteral("DT"));
    // Only delivery notes of customers are offered as the source's type.
    auto* tipo = static_cast<Rt*>(f->controllo(QStringLiteral("yTipoDoc")));
    EXPECT_EQ(tipo->parametri(), (QVariantList{QStringLiteral("BOLLA"), QStringLiteral("C")}));
    digita("yTipoDoc", QStringLiteral("D2"));
    auto* numero = static_cast<Rt*>(f->controllo(QStringLiteral("Rt2")));
    // The year, and the type: for its documents and for its kind.
    EXPECT_EQ(numero->parametri(), (QVariantList{ge.Anno, QStringLiteral("D2"), QStringLiteral("D2")}));
    // Another year: the list follows it and the number chosen is gone.
    shell::impostaValoreCampo(numero, 3);
    digita("yAnno", QString::number(ge.Anno - 1));
    EXPECT_EQ(numero->parametri(), (QVariantList{ge.Anno - 1, QStringLiteral("D2"), QStringLiteral("D2")}));
    // The 3 chosen for the current year has been cleared, and an empty number field reads as 0.
    EXPECT_EQ(shell::valoreCampo(numero).toInt(), 0);
}

// The links hand over their context: the due dates open on customers (CFP is C) and the types
// window opens on the type chosen here. The rights are checked when a link is pressed, so lowering
// them while the window is open takes effect at once.
TEST_F(FinestraDocumenti, RelatedLinksOpenOnTheCustomerSideAndAskForTheirRights) {
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("FunzCor04");
    QWidget* scadenze = ge.FormAperta(QStringLiteral("STScadenzePerConto"));
    ASSERT_NE(scadenze, nullptr);
    EXPECT_EQ(shell::valoreCampo(scadenze->findChild<QWidget*>(QStringLiteral("CFP"))).toString(), QStringLiteral("C"));
    // Closed here so that the last check means something: with this window still open, FormAperta
    // would return it and hide whether the refused link had opened one.
    scadenze->parentWidget()->close();
    QCoreApplication::processEvents();

    premi("FunzCor08");
    // The window is used through its SchedaArchivio side to read the key field, then cast across
    // to QWidget to reach the parent that is closed.
    auto* tipi = dynamic_cast<shell::SchedaArchivio*>(ge.FormAperta(QStringLiteral("TipiFattureCli")));
    ASSERT_NE(tipi, nullptr);
    EXPECT_EQ(shell::valoreCampo(tipi->Rt1()).toString(), QStringLiteral("FT"));
    dynamic_cast<QWidget*>(tipi)->parentWidget()->close();
    QCoreApplication::processEvents();

    ge.Diritti = 50;
    dialogs.expectMessage(QStringLiteral("non ha i diritti per questa operazione"));
    premi("FunzCor04");
    EXPECT_EQ(ge.FormAperta(QStringLiteral("STScadenzePerConto")), nullptr);
}

// While this window is open, the menu entries of the windows that record the same documents are
// disabled, and closing it enables them again. The test also pins the starting state: the default
// type FT, the focus in its field, and tab 1 disabled because no document is open.
TEST_F(FinestraDocumenti, OpensOnTheDefaultTypeDescribedAndHoldsTheInvoiceMenus) {
    f = apre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Emissione Fatture ddt e registrazione movimenti magazzino"));
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("xTipoDoc"))).toString(), QStringLiteral("FT"));
    // The type field opens with the focus; leaving it describes the type.
    QWidget* tipo = f->controllo(QStringLiteral("xTipoDoc"))->findChild<QLineEdit*>();
    // The focus sits on the line edit inside the type field, not on the composite field itself, so
    // the inner widget is the one compared and sent the keys.
    ASSERT_EQ(QApplication::focusWidget(), tipo);
    QTest::keyClick(tipo, Qt::Key_Tab);
    EXPECT_EQ(qobject_cast<QLabel*>(f->controllo(QStringLiteral("Label27")))->text(),
              QStringLiteral("Fattura differita"));
    EXPECT_EQ(f->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText(),
              QStringLiteral("- fatture contabilizzate sul registro iva V\n- nessuna movimentazione magazzino"));
    EXPECT_FALSE(f->SSTab1()->isTabEnabled(1));
    EXPECT_FALSE(general->voce(QStringLiteral("ApreFatture"))->isEnabled());
    EXPECT_FALSE(general->voce(QStringLiteral("ApreScadenze"))->isEnabled());
    // Tab walks tab 0 as it is laid out.
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f->SSTab1()->widget(0)), QStringList());
    // The VAT registrations' key says why it opens nothing meanwhile.
    dialogs.expectMessage(QStringLiteral("la voce 'Fatture e registrazioni IVA' non è disponibile mentre è aperta una "
                                         "finestra che registra gli stessi documenti: chiuderla e riprovare"));
    // The shortcut still has to answer while its entry is disabled: it shows the reason and opens
    // nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(ge.FormAperta(QStringLiteral("Fatture")), nullptr);

    f->parentWidget()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(general->voce(QStringLiteral("ApreFatture"))->isEnabled());
    EXPECT_TRUE(general->voce(QStringLiteral("ApreScadenze"))->isEnabled());
}

// Checks the window's layout as a whole, with a document open so that the inner pages can be
// reached: its size within the workspace, its Alt letters, and the Tab order of each page.
TEST_F(FinestraDocumenti, FitsTheScreenWalksItsFieldsInOrderAndKeepsItsAltLetters) {
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Nuovo");
    ASSERT_TRUE(f->documentoAperto());
    QWidget* sw = f->parentWidget();
    const QSize area = general->mdiArea()->viewport()->size();
    // The larger of the layout's own minimum and any minimum set on the window is what limits
    // shrinking, so both are combined before comparing with the workspace.
    EXPECT_LE(sw->minimumSizeHint().expandedTo(sw->minimumSize()).width(), area.width());
    EXPECT_LE(sw->minimumSizeHint().expandedTo(sw->minimumSize()).height(), area.height());
    EXPECT_LE(sw->height(), area.height());
    EXPECT_EQ(testing_support::duplicateAltLetters(f), QStringList());
    // A button's letter must not be one the main menu uses, or Alt with that letter would have two
    // possible targets. A button without a letter gives a null character, which is none of the
    // menu's letters.
    const QSet<QChar> menu = quendal::LettereMenu(general.get());
    for (QAbstractButton* b : f->findChildren<QAbstractButton*>())
        EXPECT_FALSE(menu.contains(quendal::LetteraAlt(b->text()))) << b->text().toStdString();
    auto* pagine = static_cast<QTabWidget*>(f->SSTab2());
    for (int i = 0; i < pagine->count(); ++i) {
        // Each page is made current and the events are run first, so the order is compared with
        // the layout the page has when it is on screen.
        pagine->setCurrentIndex(i);
        QCoreApplication::processEvents();
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(pagine->widget(i)).join(u','), QString())
            << i << testing_support::tabChain(pagine->widget(i)).join(u' ').toStdString();
    }
    dialogs.expectMessage(kLasciare, Answer::Yes);
    sw->close();
    QCoreApplication::processEvents();
}

// Takes one invoice through its whole life: new, saved, opened by number, deleted. Each step is
// checked on the screen and in the tables, and the scanned page on disk is followed as well, since
// it has to appear and vanish with the document.
TEST_F(FinestraDocumenti, AnInvoiceOfTwoRowsIsSavedOpenedAgainByNumberAndDeleted) {
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Nuovo");
    ASSERT_TRUE(f->documentoAperto());
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo documento:Fattura differita"));
    EXPECT_EQ(QApplication::focusWidget(), f->controllo(QStringLiteral("Dt"))->findChild<QLineEdit*>());
    // With no invoice stored yet the number shown as probable is 1, the same the save then gives.
    EXPECT_EQ(qobject_cast<QLabel*>(f->controllo(QStringLiteral("ProbabileNumDoc")))->text(), QStringLiteral("1"));
    digita("CliFor", QStringLiteral("C001"));
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    riga("ART1", "2", "100");
    riga("ART2", "3", "20");
    EXPECT_EQ(righeGriglia(), 2);
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("TotImponibile"))).value<Money>(), Money::fromUnits(260));
    // 2 x 100 and 3 x 20 make 260. The total of 310 is 200 + 22%, 244, plus 60 + 10%, 66, so the
    // two items carry different VAT rates and the totals have to be kept per rate.
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("TotFat"))).value<Money>(), Money::fromUnits(310));

    // A page scanned for the document is filed with it.
    auto* scan = f->findChild<brelano::QvScanCtrl*>(QStringLiteral("QvScanCtrl1"));
    ASSERT_NE(scan, nullptr);
    {
        // The inner braces end the painter and then the writer before the save. The PDF is
        // complete on disk only once they are gone, and the save has to file a finished file.
        QPdfWriter scritto(scan->NomeImmagineTmp);
        QPainter p(&scritto);
        p.drawText(100, 100, QStringLiteral("ordine del cliente"));
    }

    dialogs.expectMessage(QStringLiteral("NumDoc 1 memorizzato"));
    premi("Conferma");
    EXPECT_FALSE(f->documentoAperto());
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
    // The filed page is named after the document's ID and not its number, under a folder for the
    // year. The ID is known only after the save, so the path is built here, and it is kept for the
    // check after the deletion.
    const QString pagina = company.companyDir() + QStringLiteral("/Tesmora/MovMagFT/%1/").arg(ge.Anno) +
                           primo(QStringLiteral("SELECT ID FROM FattureCli")).toString() + QStringLiteral(".pdf");
    EXPECT_TRUE(QFile::exists(pagina)) << pagina.toStdString();
    // The saved number is left in the field that opens documents, which lets "Apri" below work
    // without typing anything.
    EXPECT_EQ(shell::valoreCampo(f->Rt1()).toInt(), 1);
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM FattureCli_r WHERE TipoDoc = 'FT' AND NumDoc = 1")).toInt(),
              2);
    EXPECT_EQ(primo(QStringLiteral("SELECT CliFor FROM FattureCli WHERE TipoDoc = 'FT' AND NumDoc = 1")).toString(),
              QStringLiteral("C001"));

    premi("Apri");
    ASSERT_TRUE(f->documentoAperto());
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("Fattura differita n.1"));
    EXPECT_TRUE(scan->visto());
    EXPECT_EQ(righeGriglia(), 2);
    EXPECT_EQ(QApplication::focusWidget(), f->controllo(QStringLiteral("Conferma")));

    // Two dialogs, the confirmation and then the notice. The deletion must take with it the
    // header, the rows, the scanned page and what the save had put in Articoli; each has its own
    // check below.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("NumDoc 1 eliminato"));
    premi("Elimina");
    EXPECT_FALSE(f->documentoAperto());
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM FattureCli")).toInt(), 0);
    EXPECT_FALSE(QFile::exists(pagina));
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM FattureCli_r")).toInt(), 0);
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM Articoli")).toInt(), 0);
}

// The fields of `riquadro` shown squashed below their own height or cut off by the workspace, by name.
QStringList nonLeggibili(QWidget* riquadro, QWidget* area) {
    QStringList out;
    // Both rectangles are in the coordinates of `area`, with its corner at 0,0. A field counts as
    // readable only if its whole rectangle lies inside, so one cut by a single pixel is already
    // listed.
    const QRect visibile(QPoint(0, 0), area->size());
    for (QWidget* w : riquadro->findChildren<QWidget*>()) {
        // Hidden and unnamed widgets are passed over, and so is anything that isn't a data field,
        // a look-up or a button: the inner parts of a composite field would otherwise be reported
        // along with it.
        if (!w->isVisible() || w->objectName().isEmpty() ||
            !(qobject_cast<IDati*>(w) || qobject_cast<Rt*>(w) || qobject_cast<QAbstractButton*>(w)))
            continue;
        const QRect r(w->mapTo(area, QPoint(0, 0)), w->size());
        if (w->height() < w->minimumSizeHint().height() || !visibile.contains(r))
            out << w->objectName();
    }
    return out;
}

// The tabs of `w` shown without a caption, as "tab widget:index".
QStringList schedeSenzaNome(QWidget* w) {
    // Only visible tabs count, since a page hidden for the current kind of document may well have
    // no caption. A caption of blanks alone is treated as missing.
    QStringList out;
    for (QTabWidget* t : w->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            if (t->isTabVisible(i) && t->tabText(i).trimmed().isEmpty())
                out << t->objectName() + u':' + QString::number(i);
    return out;
}

// An invoice of three rows keyed as a bookkeeper does on a laptop: no mouse, every field of the row in sight.
TEST_F(FinestraDocumenti, AnInvoiceOfThreeRowsIsEnteredByKeysAloneOnALaptopScreen) {
    f = apre();
    ASSERT_NE(f, nullptr);
    int tasti = 0; // keys that move or act, not the characters of the data typed
    // Each key that goes through here is counted, while text typed with scrive is not. The limit
    // at the end of the test therefore measures the moves the window asks for, whatever the length
    // of the data.
    const auto tasto = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        ++tasti;
        premeTasto(k, m);
    };
    const auto scrive = [](const QString& testo) { scriveQui(testo); };
    // Alt with the button's letter, and the button's press, which its letter gives a moment later.
    const auto alt = [&](const char* pulsante) {
        auto* b = qobject_cast<QPushButton*>(f->controllo(QLatin1String(pulsante)));
        // An ASSERT inside one of these lambdas returns from the lambda only. The test goes on
        // after it, with the failure recorded.
        ASSERT_NE(b, nullptr) << pulsante;
        const QChar lettera = quendal::LetteraAlt(b->text());
        ASSERT_FALSE(lettera.isNull()) << pulsante;
        QSignalSpy premuto(b, &QPushButton::clicked);
        // The cast works because Qt's key codes for the letters are the Unicode values of the
        // capitals, so an N in the caption becomes Key_N.
        tasto(static_cast<Qt::Key>(lettera.unicode()), Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return premuto.count() == 1; })) << pulsante;
        QCoreApplication::processEvents();
    };
    const auto dentro = [&](const char* campo) {
        // The row editor is searched before the rest of the window, so a name is taken as the
        // row's field when the editor has one. The focus may be on a part inside a composite
        // field, hence the test on the ancestor.
        QWidget* w = f->FrameRiga()->findChild<QWidget*>(QLatin1String(campo));
        if (!w)
            w = f->controllo(QLatin1String(campo));
        return w && QApplication::focusWidget() &&
               (w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget()));
    };
    // Tab to the field, in at most `passi` steps.
    const auto tabFino = [&](const char* campo, int passi) {
        // The loop ends on arrival or after `passi` keys, and a field already holding the focus
        // costs none. The limits given by the callers fix how far apart the fields may be.
        for (int i = 0; i < passi && !dentro(campo); ++i)
            tasto(Qt::Key_Tab);
        ASSERT_TRUE(dentro(campo)) << campo << " not reached; at "
                                   << QApplication::focusWidget()->objectName().toStdString() << " of "
                                   << QApplication::focusWidget()->parentWidget()->objectName().toStdString();
    };

    EXPECT_EQ(schedeSenzaNome(f).join(u' ').toStdString(), "");
    alt("Nuovo");
    ASSERT_TRUE(f->documentoAperto());
    EXPECT_EQ(schedeSenzaNome(f).join(u' ').toStdString(), "") << "an invoice has no transport page";
    tabFino("CliFor", 4);
    scrive(QStringLiteral("C001"));
    tasto(Qt::Key_Tab);
    tasto(Qt::Key_PageDown, Qt::ControlModifier);
    ASSERT_EQ(static_cast<QTabWidget*>(f->SSTab2())->currentIndex(), 1);
    alt("PNuovaRiga");
    ASSERT_TRUE(f->FrameRiga()->isVisible());
    ASSERT_TRUE(dentro("CodiceRiga"));
    QWidget* area = general->mdiArea()->viewport();
    EXPECT_EQ(nonLeggibili(f->FrameRiga(), area).join(u' ').toStdString(), "");
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f->FrameRiga()).join(u',').toStdString(), "")
        << testing_support::tabChain(f->FrameRiga()).join(u' ').toStdString();

    // The three rows vary what matters for the keys: the plain path, a description of two lines,
    // and Enter pressed in Costo instead of Prezzo, which has to confirm the row just the same.
    const struct {
        const char* codice;
        const char* quantita;
        const char* prezzo;
        const char* invio; // the field Enter is pressed in
        const char* nota = nullptr;
    } righe[] = {
        {"ART1", "2", "100", "Prezzo"}, {"ART2", "3", "20", "Prezzo", "rilegato"}, {"ART1", "1", "90,50", "Costo"}};
    for (const auto& r : righe) {
        // Confirming a row opens the next one with the focus on its code, so the loop goes round
        // without any key to start a new row.
        ASSERT_TRUE(dentro("CodiceRiga")) << r.codice;
        scrive(QString::fromLatin1(r.codice));
        if (r.nota) {
            // The item's description gets a second line.
            tabFino("Descrizione", 1);
            // Ctrl+End goes to the end of the text the item gave, and Ctrl+Enter breaks the line
            // there. Enter alone confirms the row, as at the end of this loop, so it cannot be
            // used inside the description.
            tasto(Qt::Key_End, Qt::ControlModifier);
            tasto(Qt::Key_Return, Qt::ControlModifier);
            scrive(QString::fromLatin1(r.nota));
        }
        tabFino("Quantita", 2);
        scrive(QString::fromLatin1(r.quantita));
        tabFino("Prezzo", 2);
        scrive(QString::fromLatin1(r.prezzo));
        tabFino(r.invio, 8);
        tasto(Qt::Key_Return);
    }
    // The row opened after the last one is left with Escape.
    ASSERT_TRUE(f->FrameRiga()->isVisible());
    // Nothing was typed in the fourth row, so Escape closes it without a question and the grid
    // stays at three rows.
    tasto(Qt::Key_Escape);
    EXPECT_FALSE(f->FrameRiga()->isVisible());
    EXPECT_EQ(righeGriglia(), 3);
    // 2 x 100 + 3 x 20 + 1 x 90,50 = 350,50. The raw form of Money counts ten-thousandths, hence
    // 3505000.
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("TotImponibile"))).value<Money>(),
              Money::fromRaw(3505000));

    dialogs.expectMessage(QStringLiteral("NumDoc 1 memorizzato"));
    alt("Conferma");
    EXPECT_FALSE(f->documentoAperto());
    // Posi 200 is the second row, the one given a second line; the line break has to reach the
    // table as it was typed.
    EXPECT_EQ(primo(QStringLiteral("SELECT Descrizione FROM FattureCli_r WHERE TipoDoc = 'FT' AND Posi = 200"))
                  .toString()
                  .toStdString(),
              "Manuale\nrilegato");
    // The inner SELECT puts the rows in order of Posi before they are joined, so the text also
    // shows that they were stored in the order of entry, the repeated ART1 included.
    EXPECT_EQ(primo(QStringLiteral("SELECT group_concat(CodiceRiga || ' ' || Quantita || ' ' || Importo, '; ') FROM "
                                   "(SELECT * FROM FattureCli_r WHERE TipoDoc = 'FT' AND NumDoc = 1 ORDER BY Posi)"))
                  .toString()
                  .toStdString(),
              "ART1 2 200; ART2 3 60; ART1 1 90.5");
    // The limit is on the whole path. A field added in between that takes the focus costs one more
    // Tab for each row, so three in this test.
    EXPECT_LE(tasti, 36) << "the keys that took the header, three rows and the save";
}

// The same keys enter a row on an immediate invoice, a delivery note and a credit note, whichever pages each shows:
// Ctrl+Tab turns to the rows, Enter in a look-up already holding a found code confirms the row, and Escape on a
// stored row drops the change instead of offering to delete it.
TEST_F(FinestraDocumenti, OneKeyPathEntersAndEditsARowOnEveryKindOfDocument) {
    tipiFatturaENota();
    f = apre();
    ASSERT_NE(f, nullptr);
    auto* pagine = static_cast<QTabWidget*>(f->SSTab2());
    const auto tasto = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { premeTasto(k, m); };
    const auto scrive = [](const QString& testo) { scriveQui(testo); };
    const auto dentro = [&](const char* campo) {
        QWidget* w = f->FrameRiga()->findChild<QWidget*>(QLatin1String(campo));
        return w && QApplication::focusWidget() &&
               (w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget()));
    };
    // The three kinds show different pages and fields, yet the loop has no branch on the type: the
    // same keys must do for all of them. Each round ends by dropping its document, so the next
    // starts from tab 0.
    for (const char* tipo : {"FI", "DT", "NC"}) {
        SCOPED_TRACE(tipo);
        nuovoDocumento(tipo);
        ASSERT_TRUE(f->documentoAperto());
        ASSERT_EQ(pagine->currentIndex(), 0);
        tasto(Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(pagine->currentIndex(), 1) << "Ctrl+Tab turns to the rows";
        tasto(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(pagine->currentIndex(), 0) << "and Ctrl+Shift+Tab back";
        tasto(Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(pagine->currentIndex(), 1);
        ASSERT_EQ(QApplication::focusWidget(), f->controllo(QStringLiteral("PNuovaRiga"))) << dove();
        tasto(Qt::Key_Space);
        ASSERT_TRUE(f->FrameRiga()->isVisible());
        ASSERT_TRUE(dentro("CodiceRiga")) << dove();
        scrive(QStringLiteral("ART1"));
        tasto(Qt::Key_Tab);
        // The number of Tabs to Quantita may differ between the kinds, so the loop tries up to
        // four and stops on arrival. The assertion after it reports where the focus ended if the
        // field was not reached.
        for (int i = 0; i < 4 && !dentro("Quantita"); ++i)
            tasto(Qt::Key_Tab);
        ASSERT_TRUE(dentro("Quantita")) << dove();
        scrive(QStringLiteral("2"));
        for (int i = 0; i < 12 && !dentro("Conto"); ++i)
            tasto(Qt::Key_Tab);
        ASSERT_TRUE(dentro("Conto")) << dove();
        // RIC came with the item and was not typed. This is the found code that Enter must accept
        // below without opening a look-up.
        ASSERT_EQ(shell::valoreCampo(f->FrameRiga()->findChild<QWidget*>(QStringLiteral("Conto"))).toString(),
                  QStringLiteral("RIC"));
        // Enter in the item's account, found already, confirms the row and opens the next, with no look-up.
        QString ricerca;
        // If a look-up did open, Enter would not return until it was closed. The timer closes it
        // and keeps its title, so the test fails with the name of the window instead of hanging.
        QTimer guardia;
        QObject::connect(&guardia, &QTimer::timeout, [&ricerca] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                ricerca = w->windowTitle();
                w->close();
            }
        });
        guardia.start(50);
        tasto(Qt::Key_Return);
        guardia.stop();
        EXPECT_EQ(ricerca, QString());
        EXPECT_EQ(righeGriglia(), 1);
        ASSERT_TRUE(f->FrameRiga()->isVisible());
        tasto(Qt::Key_Escape);
        EXPECT_FALSE(f->FrameRiga()->isVisible()) << "an untouched new row goes without a question";

        // The stored row, changed and left with Escape, keeps what it had; no deletion is offered.
        auto* vista = f->GrigliaRighe()->findChild<QTableView*>();
        ASSERT_NE(vista, nullptr);
        vista->setFocus();
        tasto(Qt::Key_Return);
        ASSERT_TRUE(f->FrameRiga()->isVisible()) << dove();
        digita("Quantita", QStringLiteral("5"));
        tasto(Qt::Key_Escape);
        EXPECT_FALSE(f->FrameRiga()->isVisible());
        EXPECT_EQ(righeGriglia(), 1);
        // The 5 typed in the editor never reached the record set, which still has the 2 entered at
        // first: the editor works on its own values until the row is confirmed.
        EXPECT_EQ(f->GrigliaRighe()->Rs()->value(QStringLiteral("Quantita")).value<Money>(), Money::fromUnits(2));
        EXPECT_EQ(dialogs.pending(), 0u);

        dialogs.expectMessage(kLasciare, Answer::Yes);
        f->SSTab1()->setCurrentIndex(0);
        QCoreApplication::processEvents();
    }
}

// Ctrl+Tab turns to the rows on their first button whatever field of the page a previous document left the focus in:
// on a credit note after an invoice whose withholding was keyed, the row's code goes into the row, not into
// "Ritenuta" with its look-up.
TEST_F(FinestraDocumenti, TurningToTheRowsStartsOnNewRowAfterAnyDocumentKind) {
    tipiFatturaENota();
    // With a code R4 in the table the withholding field can be filled on the documents that show
    // it, so that the focus is really left there before the next document begins.
    db->Execute(QStringLiteral("INSERT INTO Ritenute (Cod, Descrizione, Perc) VALUES ('R4', 'ritenuta 4%', 4)"));
    f = apre();
    ASSERT_NE(f, nullptr);
    auto* pagine = static_cast<QTabWidget*>(f->SSTab2());
    // The titles pile up over the whole test and are never cleared, so a look-up opened while
    // leaving one document is still seen at the check in the next.
    QString ricerche;
    QTimer guardia;
    QObject::connect(&guardia, &QTimer::timeout, [&ricerche] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            ricerche += w->windowTitle();
            w->close();
        }
    });
    guardia.start(50);
    // Each document ends with the focus as far down the rows page as Tab goes (the withholding, where shown).
    for (const char* tipo : {"FI", "NC", "DT", "NC"}) {
        // NC comes twice, once after an invoice and once after a delivery note, so the same kind
        // of document is tried with the focus left in two different places.
        SCOPED_TRACE(tipo);
        nuovoDocumento(tipo);
        ASSERT_TRUE(f->documentoAperto());
        premeTasto(Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(pagine->currentIndex(), 1);
        ASSERT_EQ(QApplication::focusWidget(), f->controllo(QStringLiteral("PNuovaRiga"))) << dove();
        premeTasto(Qt::Key_Space);
        ASSERT_TRUE(f->FrameRiga()->isVisible()) << dove();
        scriveQui(QStringLiteral("ART1"));
        premeTasto(Qt::Key_Tab);
        scriveQui(QStringLiteral("2"));
        premeTasto(Qt::Key_Return);
        // The code typed blind has to land in the row: had the focus been elsewhere, a look-up
        // title would be here or the row would be missing from the grid.
        EXPECT_EQ(ricerche.toStdString(), "");
        EXPECT_EQ(righeGriglia(), 1);
        premeTasto(Qt::Key_Escape);
        ASSERT_FALSE(f->FrameRiga()->isVisible());

        QWidget* ritenuta = f->controllo(QStringLiteral("RaCod"));
        const auto inRitenuta = [&] { return ritenuta->isAncestorOf(QApplication::focusWidget()); };
        // Walks at most 20 Tabs towards RaCod. Where the field isn't shown the loop just runs out,
        // leaving the focus wherever Tab has led. On the way no stop may fall in the totals grid.
        for (int i = 0; i < 20 && !inRitenuta(); ++i) {
            premeTasto(Qt::Key_Tab);
            EXPECT_FALSE(f->controllo(QStringLiteral("GrigliaTotali"))->isAncestorOf(QApplication::focusWidget()))
                << "Tab stops in the totals";
        }
        if (inRitenuta())
            scriveQui(QStringLiteral("R4"));
        dialogs.expectMessage(kLasciare, Answer::Yes);
        f->SSTab1()->setCurrentIndex(0);
        QCoreApplication::processEvents();
    }
}

// The withholding computed with "calcolo importo" follows the rows added after it; an amount typed over it stays.
// A stored document only looked at is left without the question; a changed field or row still asks it.
TEST_F(FinestraDocumenti, AStoredDocumentOnlyLookedAtIsLeftWithoutTheQuestion) {
    f = apre();
    ASSERT_NE(f, nullptr);
    fatturaSalvata();
    auto* pagine = static_cast<QTabWidget*>(f->SSTab2());
    // Each case names itself, does something to the freshly opened document and says whether
    // leaving must ask. The first only looks: it turns the pages and opens a row that it leaves
    // with Escape. The other two change a header field and a row.
    const struct {
        const char* caso;
        std::function<void()> fa;
        bool chiede;
    } casi[] = {
        {"pages turned, a row opened and left",
         [&] {
             premeTasto(Qt::Key_Tab, Qt::ControlModifier);
             QTableView* griglia = f->GrigliaRighe()->Gr();
             griglia->setFocus();
             griglia->setCurrentIndex(griglia->model()->index(0, 0));
             QTest::keyClick(griglia, Qt::Key_Return);
             premeTasto(Qt::Key_Escape);
             premeTasto(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
         },
         false},
        {"a header field changed", [&] { digita("Chiave", QStringLiteral("rivista")); }, true},
        {"a row changed",
         [&] {
             // The row is changed and confirmed but the document is not saved, so the change
             // exists only in the open document and would be lost without the question.
             pagine->setCurrentIndex(1);
             QTableView* griglia = f->GrigliaRighe()->Gr();
             griglia->setFocus();
             griglia->setCurrentIndex(griglia->model()->index(0, 0));
             QTest::keyClick(griglia, Qt::Key_Return);
             digita("Quantita", QStringLiteral("5"));
             premi("ConfermaRiga");
         },
         true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Each case opens the stored invoice afresh. The change of the one before was dropped with
        // Yes, so no case starts out already modified.
        premi("Apri");
        ASSERT_TRUE(f->documentoAperto());
        c.fa();
        // For the case that must not ask, nothing is queued. For the others, the count of pending
        // dialogs below shows that the question was really put.
        if (c.chiede)
            dialogs.expectMessage(kLasciare, Answer::Yes);
        f->SSTab1()->setCurrentIndex(0);
        QCoreApplication::processEvents();
        EXPECT_FALSE(f->documentoAperto());
        EXPECT_EQ(dialogs.pending(), 0u);
    }
}

// The rows grid shows each amount as its field in the row editor shows it: "79,9000" and "1.220,00", not "79,9" and
// "1.220".
TEST_F(FinestraDocumenti, TheRowsGridShowsEachAmountAsItsFieldDoes) {
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Nuovo");
    digita("CliFor", QStringLiteral("C001"));
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    riga("ART1", "2", "79,9");
    riga("ART2", "1", "1220");
    // The cells of both rows are joined with bars, and the two bars in a row are the empty
    // discount. Quantity and price have four decimals and the amount two: 2 x 79,9 gives 159,80.
    EXPECT_EQ(testing_support::gridCells(f->GrigliaRighe(), {"Quantita", "Prezzo", "Sc1", "Importo"}),
              "2,0000|79,9000||159,80|1,0000|1.220,0000||1.220,00");
    QTableView* griglia = f->GrigliaRighe()->Gr();
    griglia->setFocus();
    griglia->setCurrentIndex(griglia->model()->index(1, 0));
    QTest::keyClick(griglia, Qt::Key_Return);
    ASSERT_TRUE(f->FrameRiga()->isVisible());
    // The same row opened in the editor has to show the very texts read from the grid above,
    // thousands point included.
    for (const auto& [campo, testo] : {std::pair{"Prezzo", "1.220,0000"}, {"Importo", "1.220,00"}})
        EXPECT_TRUE(testing_support::shows(f->controllo(QLatin1String(campo)), QString::fromLatin1(testo))) << campo;
}

// A stored document opens with the focus on "Conferma", over the pages: Ctrl+Tab turns them from there as well.
TEST_F(FinestraDocumenti, CtrlTabTurnsThePagesRightAfterAStoredDocumentIsOpened) {
    f = apre();
    ASSERT_NE(f, nullptr);
    fatturaSalvata();
    premi("Apri");
    ASSERT_TRUE(f->documentoAperto());
    auto* pagine = static_cast<QTabWidget*>(f->SSTab2());
    ASSERT_EQ(pagine->currentIndex(), 0);
    // The focus is put on "Conferma" explicitly, so the keys start from outside the pages whatever
    // the opening did with it.
    f->controllo(QStringLiteral("Conferma"))->setFocus();
    premeTasto(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pagine->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f->controllo(QStringLiteral("PNuovaRiga"))) << dove();
    premeTasto(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pagine->currentIndex(), 0);
    // Turning back must leave the focus on something inside the window; if it were lost with the
    // hidden page, the next key would go nowhere.
    EXPECT_TRUE(f->isAncestorOf(QApplication::focusWidget())) << dove();
}

// The customer's credit is told in a real message box, which takes the focus from the window and gives it back:
// Tab goes on from the customer to "Pagamento" along the same fields as when no message shows.
TEST_F(FinestraDocumenti, TheTabPathFromTheCustomerToThePaymentIsTheSameWithTheCreditMessage) {
    f = apre();
    ASSERT_NE(f, nullptr);
    // A field counts as reached also when the focus is on a part inside it, such as the line edit
    // of a composite field.
    const auto dentro = [this](const char* campo) {
        QWidget* w = f->controllo(QLatin1String(campo));
        return w && QApplication::focusWidget() &&
               (w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget()));
    };
    // The fields Tab stops on from the customer typed to "Pagamento", and the messages shown on the way.
    const auto percorso = [&](bool conFido, QStringList& messaggi) {
        // The customer's credit is what switches the message on: 1000 brings it up, and 0 gives
        // the run to compare with. It is written before "Nuovo", so it is in place when the
        // customer is typed.
        db->Execute(QStringLiteral("UPDATE Clienti SET Fido = ? WHERE Cod = 'C001'"), {conFido ? 1000 : 0});
        premi("Nuovo");
        EXPECT_TRUE(f->documentoAperto());
        auto* cliente = f->controllo(QStringLiteral("CliFor"))->findChild<QLineEdit*>();
        cliente->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QStringList passi = testing_support::tabPath([] { scriveQui(QStringLiteral("C001")); },
                                                           [&] { return dentro("Pagamento"); }, messaggi);
        // The code must have survived the passage through the message box, so that both runs went
        // on from the same customer.
        EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("CliFor"))).toString(), QStringLiteral("C001"));
        // Dropping the document makes the two runs start alike; a saved one would change the
        // number and the archive for the second.
        dialogs.expectMessage(kLasciare, Answer::Yes);
        f->SSTab1()->setCurrentIndex(0);
        QCoreApplication::processEvents();
        return passi;
    };
    // The path is walked with and without the credit, and the two lists of stops have to agree
    // from the customer to the payment. The message text carries the 1000 set above, formatted as
    // 1.000,00.
    testing_support::expectSameTabPathWithMessage(
        percorso, QStringLiteral("attenzione: sul cliente è indicato un fido di 1.000,00"),
        QStringLiteral("Text1/CliFor"), QStringLiteral("Text1/Pagamento"));
}

// RaImporto has two modes. Once computed with "RACalcolo" it is recomputed as rows are added; once
// typed by hand it is the user's figure, and further rows must leave it alone.
TEST_F(FinestraDocumenti, TheComputedWithholdingFollowsTheRowsAndATypedOneStays) {
    db->Execute(QStringLiteral("INSERT INTO Ritenute (Cod, Descrizione, Perc) VALUES ('R4', 'ritenuta 4%', 4)"));
    db->Execute(QStringLiteral("UPDATE Clienti SET Ritenuta = 'R4' WHERE Cod = 'C001'"));
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Nuovo");
    // The notice is raised by choosing a customer that has a withholding code, so it is queued
    // before the code is typed.
    dialogs.expectMessage(QStringLiteral("Cliente soggetto a ritenuta R4"));
    digita("CliFor", QStringLiteral("C001"));
    auto ritenuta = [&] { return shell::valoreCampo(f->controllo(QStringLiteral("RaImporto"))).value<Money>(); };
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    riga("ART1", "2", "100");
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(0);
    premi("RACalcolo");
    // 4% of the 200 on the first row is 8.
    EXPECT_EQ(ritenuta(), Money::fromUnits(8));
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    riga("ART2", "3", "20");
    // The second row brings the taxable total to 260, and 4% of it is 10.40, with no second press
    // of the button.
    EXPECT_EQ(ritenuta(), *Money::parse(u"10.40"));

    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(0);
    digita("RaImporto", QStringLiteral("9"));
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    riga("ART2", "1", "20");
    // A third row of 20 takes the total to 280. A recomputed amount would be 11.20, so the 9 shows
    // that the typed figure was kept.
    EXPECT_EQ(ritenuta(), Money::fromUnits(9));
    // The document behind the window is checked besides the field, because a value right on the
    // screen alone would not be enough for the save.
    EXPECT_EQ(f->documento().campo(QStringLiteral("RaImporto")).value<Money>(), Money::fromUnits(9));
}

// The same question guards both ways out, going back to tab 0 and closing the window. No must
// leave the document exactly where it was, and Yes drops it; each way is tried with both answers.
TEST_F(FinestraDocumenti, LeavingOrClosingWithADocumentOpenAsksFirst) {
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Nuovo");
    ASSERT_TRUE(f->documentoAperto());
    // Back to tab 0: No keeps the document, Yes drops it.
    dialogs.expectMessage(kLasciare, Answer::No);
    f->SSTab1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->documentoAperto());
    // By the time the question is asked the tab has already been changed, so on No the window has
    // to go back to the document's tab by itself.
    EXPECT_EQ(f->SSTab1()->currentIndex(), 1);
    dialogs.expectMessage(kLasciare, Answer::Yes);
    f->SSTab1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->documentoAperto());
    EXPECT_FALSE(f->SSTab1()->isTabEnabled(1));

    // A row left open is asked about before a new one starts.
    premi("Nuovo");
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    premi("PNuovaRiga");
    // No here means that the row already open stays in the editor and no new one is begun.
    dialogs.expectMessage(QStringLiteral("RIGA  APERTA : proseguo ?"), Answer::No);
    premi("PNuovaRiga");
    EXPECT_TRUE(f->FrameRiga()->isVisible());

    dialogs.expectMessage(kLasciare, Answer::No);
    f->parentWidget()->close();
    QCoreApplication::processEvents();
    // The refused close must keep the very same window open: the pointer is compared, so one
    // closed and opened again would not pass.
    EXPECT_EQ(ge.FormAperta(QStringLiteral("FattureCli")), f);
    dialogs.expectMessage(kLasciare, Answer::Yes);
    f->parentWidget()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(finestre(), QStringList());
}

// The kind of document decides the layout: a delivery note gets the transport page and the frame
// DDTDaFatt, and loses the frame FrameRa. The second half checks that the setting StampoDataOra
// outlives a dropped document.
TEST_F(FinestraDocumenti, ADeliveryNoteShowsItsOwnLayout) {
    f = apre();
    ASSERT_NE(f, nullptr);
    auto* tipo = f->controllo(QStringLiteral("xTipoDoc"));
    tipo->setFocus();
    shell::impostaValoreCampo(tipo, QStringLiteral("DT"));
    QCoreApplication::processEvents();
    premi("Nuovo");
    ASSERT_TRUE(f->documentoAperto());
    EXPECT_EQ(f->SSTab1()->tabText(1),
              QStringLiteral("nuovo documento:Documento di trasporto caus.mov.mag.VE Scarico per vendita S"));
    auto* tab2 = static_cast<QTabWidget*>(f->SSTab2());
    EXPECT_TRUE(tab2->isTabEnabled(2));
    EXPECT_EQ(tab2->tabText(2), QStringLiteral("Dati DDT"));
    EXPECT_FALSE(f->controllo(QStringLiteral("FrameRa"))->isVisibleTo(f));
    EXPECT_TRUE(f->controllo(QStringLiteral("FrameDDTDaFatt"))->isVisibleTo(f));
    EXPECT_EQ(static_cast<Rt*>(f->controllo(QStringLiteral("Mag")))->Caption(),
              QStringLiteral("Magazzino da scaricare"));
    // The transport time's print setting holds for the next delivery note.
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(2);
    QWidget* stampo = f->controllo(QStringLiteral("StampoDataOra"));
    auto* spunta = stampo->findChild<QCheckBox*>();
    ASSERT_NE(spunta, nullptr);
    spunta->setFocus();
    QTest::keyClick(spunta, Qt::Key_Space);
    // Tab takes the focus off the field before the ini file is read, so the value has been both
    // changed and left. It is stored as "-1" when ticked, unlike ScadenzePagamento, which uses
    // "1"; code that reads these settings has to keep the two forms apart.
    QTest::keyClick(spunta, Qt::Key_Tab);
    EXPECT_EQ(ge.readinifile(QStringLiteral("config"), QStringLiteral("StampoDataOra"), ge.dbx), QStringLiteral("-1"));
    dialogs.expectMessage(kLasciare, Answer::Yes);
    f->SSTab1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    premi("Nuovo");
    EXPECT_TRUE(shell::valoreCampo(f->controllo(QStringLiteral("StampoDataOra"))).toBool());
    dialogs.expectMessage(kLasciare, Answer::Yes);
    f->parentWidget()->close();
    QCoreApplication::processEvents();
}

// With rights at 30 a type titled as an invoice is refused. The comparison ignores case and outer
// blanks but takes the whole title: "fattura " is refused, while "Fattura accompagnatoria" is
// another title and opens.
TEST_F(FinestraDocumenti, NewInvoicesNeedRightsWhateverTheCaseOfTheTitle) {
    ge.Diritti = 30;
    for (const auto& [titolo, rifiuta] :
         {std::pair{"FATTURA", true}, {"Fattura", true}, {"fattura ", true}, {"Fattura accompagnatoria", false}}) {
        // The title is changed before the window is opened, and the window is closed at the end of
        // each round, so every round reads the type anew.
        db->Execute(QStringLiteral("UPDATE TipiFattureCli SET Tipo = ? WHERE Cod = 'FT'"),
                    {QString::fromLatin1(titolo)});
        f = apre();
        ASSERT_NE(f, nullptr);
        if (rifiuta)
            dialogs.expectMessage(QStringLiteral("non si hanno diritti per questo tipo documento"));
        premi("Nuovo");
        EXPECT_EQ(f->documentoAperto(), !rifiuta) << titolo;
        if (!rifiuta)
            dialogs.expectMessage(kLasciare, Answer::Yes);
        f->parentWidget()->close();
        QCoreApplication::processEvents();
    }
}

// With no number set, "Ristampa" stops at its message. The count of output calls shows that it
// stopped before asking where to print, and not after.
TEST_F(FinestraDocumenti, PrintingAgainNeedsANumber) {
    f = apre();
    ASSERT_NE(f, nullptr);
    dialogs.expectMessage(QStringLiteral("impostare un numero documento"));
    premi("Ristampa");
    EXPECT_EQ(uscita.calls, 0);
}

TEST_F(FinestraDocumenti, WithoutTypesOnlyTheWindowStaysClosed) {
    db->Execute(QStringLiteral("DELETE FROM TipiFattureCli"));
    dialogs.expectMessage(QStringLiteral("è necessario impostare almeno un tipo di documento"));
    // The window gives up while opening, so nothing is returned and no window is left in the
    // workspace. The menu entry that an open document window disables must be usable too, or it
    // would stay blocked with nothing to close.
    EXPECT_EQ(apre(), nullptr);
    EXPECT_EQ(finestre(), QStringList());
    EXPECT_TRUE(general->isVisible());
    EXPECT_TRUE(general->voce(QStringLiteral("ApreFatture"))->isEnabled());
}

// Long descriptions of the type and of a row's VAT code show whole, the type's once.
TEST_F(FinestraDocumenti, TheTypeAndVatCodeDescriptionsShowWholeAndOnce) {
    // The description is long enough to try the space on the page, and it is searched for as a
    // whole, so a label holding only part of it would not be counted.
    const QString tipo = QStringLiteral("Fattura immediata accompagnatoria");
    db->Execute(QStringLiteral("UPDATE TipiFattureCli SET Descrizione = ? WHERE Cod = 'FT'"), {tipo});
    db->Execute(QStringLiteral("UPDATE CodiciIva SET Descrizione = 'Aliquota ordinaria 22 per cento' WHERE Cod = "
                               "'22'"));
    f = apre();
    ASSERT_NE(f, nullptr);
    digita("xTipoDoc", QStringLiteral("FT"));
    QWidget* pagina0 = f->SSTab1()->widget(0);
    EXPECT_EQ(testing_support::cutTexts(pagina0).join(u'\n').toStdString(), "");
    // Only labels visible in Frame8 count. Two would mean that the description is shown twice side
    // by side, none that it is missing.
    int volte = 0; // in the type's own group
    for (const QLabel* l : pagina0->findChild<QWidget*>(QStringLiteral("Frame8"))->findChildren<QLabel*>())
        volte += l->isVisibleTo(pagina0) && l->text().contains(tipo);
    EXPECT_EQ(volte, 1);
    premi("Nuovo");
    digita("CliFor", QStringLiteral("C001"));
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    premi("PNuovaRiga");
    digita("CodiceRiga", QStringLiteral("ART1"));
    // The item's code brings its VAT code, whose description was made long above, so the editor is
    // measured with that text in it.
    EXPECT_EQ(testing_support::cutTexts(f->FrameRiga()).join(u'\n').toStdString(), "");
    dialogs.expectMessage(kLasciare, Answer::Yes);
    f->parentWidget()->close();
    QCoreApplication::processEvents();
}

// Closing the due-date editor of a saved invoice: due dates left as posted ask nothing and the invoice prints its
// payment code's text; a due date moved offers the texts, and the one chosen is what the invoice prints right after.
TEST_F(FinestraDocumenti, TheDueDateTextChosenOnClosingTheEditorIsPrintedOnTheInvoice) {
    db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Descrizione, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, "
                               "PrimaSc, GiornoSc, Mese, CODPAGIVA, Conto, Causale) VALUES ('RD', 'Rimessa diretta', "
                               "'01', 1, 0, 1, 1, 31, 0, '', '', '')"));
    db->Execute(QStringLiteral("UPDATE Clienti SET Pagamento = 'RD' WHERE Cod = 'C001'"));
    // As the customers window keeps it: the editor's list joins the party's row.
    db->Execute(QStringLiteral("INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C001', 'C', "
                               "'Rossi srl')"));
    // The setting is written before the window opens, so the invoices start with ScadenzePagamento
    // on and their payment text comes from the due dates.
    ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("ScadenzePagamento"),
                                              QStringLiteral("1"), ge.dbx));
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("fattura.pdf"));
    uscita.choice = mpu_test::pdfChoice(pdf);
    // The due dates are in a database of their own. A second connection to it lets the test change
    // one while the window has its editor open.
    auto scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
    const QDate spostata(ge.Anno, 6, 15);
    f = apre();
    ASSERT_NE(f, nullptr);
    // The values double as invoice numbers, since the archive starts empty: 1 keeps its due date
    // as posted, 2 has it moved.
    for (const qint32 numero : {1, 2}) {
        const bool sposta = numero == 2;
        SCOPED_TRACE(sposta ? "a due date moved" : "due dates as posted");
        QFile::remove(pdf);
        // A fatal failure inside a helper ends only the helper. This wrapper ends the test too, so
        // that no save is tried on a half-entered invoice.
        ASSERT_NO_FATAL_FAILURE(fatturaDueRighe());
        QString totale;
        // The handler runs while the save is stopped on the editor. The due date is moved before
        // the reject, so that the closing compares the dates as changed; doing it after the save
        // would come too late for the question and for the print.
        AlModale chiude("ScadenzeModifica", [&](QDialog& d) {
            totale = d.findChild<QWidget*>(QStringLiteral("TotFat"))->findChild<QLineEdit*>()->text();
            if (sposta)
                scad->Execute(QStringLiteral("UPDATE Scadenze SET Dt = ? WHERE NFat = 2"), {spostata});
            d.reject();
        });
        // The text offered is the amount, the date with a two-digit year, and a dash: "310,00
        // 15.06." and the year for the moved due date. The same string is expected in the
        // question, in ScadPag and on paper.
        const QString scelto = QStringLiteral("310,00 ") + spostata.toString(QStringLiteral("dd.MM.yy")) + " - ";
        // The dialogs follow the order of the save: the number stored, the choice of text if a
        // date has moved, then the PDF. The choice has to come before the print, or the invoice
        // would go out with the old text.
        dialogs.expectMessage(QStringLiteral("NumDoc %1 memorizzato").arg(numero));
        if (sposta)
            dialogs.expectInput(QStringLiteral("in base allo scadenzario risulta:\nC) ") + scelto, QStringLiteral("C"));
        dialogs.expectMessage(QStringLiteral("Apro "), Answer::No);
        premi("Conferma");
        // Makes sure that the editor was really opened and handled; otherwise the invoice with
        // untouched due dates could pass without having tried anything.
        ASSERT_TRUE(chiude.visto);
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_EQ(totale, QStringLiteral("310,00"));
        const QString scadPag =
            primo(QStringLiteral("SELECT ScadPag FROM FattureCli WHERE NumDoc = %1").arg(numero)).toString();
        if (sposta)
            EXPECT_EQ(scadPag.toStdString(), scelto.toStdString());
        else
            EXPECT_TRUE(scadPag.startsWith(QStringLiteral("310,00 "))) << scadPag.toStdString();
        const QString testo =
            mpu_test::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(testo.contains(QStringLiteral("scadenze pagamento:"))) << testo.toStdString();
        // The stored text may end in a blank, as the one with the dash does, and blanks at the end
        // of a line need not survive the extraction from the PDF, so it is trimmed before the
        // search.
        EXPECT_TRUE(testo.contains(scadPag.trimmed())) << testo.toStdString();
    }
    scad->mClose();
}

} // namespace
