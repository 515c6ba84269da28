// The sources of a document's rows as the window reaches them: a load picked on a delivery note, a job's plan, a
// job to invoice, a price, the search in rows' descriptions and the pick-up of an order's rows.
#include "Contabilita/doclists/VisFatt.h"
#include "Contabilita/documents/SelezionePrezzi.h"
#include "Contabilita/orders/PrelievoOrdini.h"
#include "Contabilita/orders/ScaricoOrdini.h"

#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/tests/FinestraDocumentiFixture.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/Grid/Grid.h"
#include "OCX/Rt/Rt.h"
#include "testing/WindowDriver.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using documents_test::AlModale;
using documents_test::FinestraDocumenti;
using documents_test::kLasciare;
using platform::Answer;

// A new delivery note for C001, on its rows tab.
class FontiRighe : public FinestraDocumenti {
protected:
    // A fatal assertion in here ends only this method, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with a window that never opened.
    void bollaSulleRighe() {
        f = apre();
        ASSERT_NE(f, nullptr);
        auto* tipo = f->controllo(QStringLiteral("xTipoDoc"));
        // The type takes the focus before its value changes and the events are run before Nuovo is
        // pressed, so the window has dealt with the new type by the time the document starts.
        tipo->setFocus();
        shell::impostaValoreCampo(tipo, QStringLiteral("DT"));
        QCoreApplication::processEvents();
        premi("Nuovo");
        digita("CliFor", QStringLiteral("C001"));
        static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    }
};

TEST_F(FontiRighe, ALoadPickedOnADeliveryNoteIsConfirmedAndSavedWithTheLoadsNumber) {
    // Progr 0 marks a load never numbered. Saving the note must give it a number and write the
    // same one on the note's row, which is what the two Progr checks at the end compare.
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Descrizione, "
                               "UM, Quantita, CS, CFP, CliFor, Progr) VALUES ('CF', 3, ?, ?, 100, 'ART1', 'Trapano', "
                               "'nr', 5, 'C', 'F', 'F9', 0)"),
                {ge.Anno, QDate(ge.Anno, 1, 2)});
    ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("SoloCarichiCF"), QStringLiteral("F"),
                                  ge.dbx);
    ASSERT_NO_FATAL_FAILURE(bollaSulleRighe());
    EXPECT_FALSE(f->controllo(QStringLiteral("PNuovaRigaSelCommessaFat"))->isEnabled());

    // Closed without a choice: no row is left open.
    {
        // The handler is set up before the press, because it has to be waiting when the window
        // opens; visto then tells whether that window really came up.
        AlModale chiude("SelezioneCarico", [](QDialog& d) { d.reject(); });
        premi("PNuovaRigaSelCarico");
        EXPECT_TRUE(chiude.visto);
    }
    EXPECT_FALSE(f->FrameRiga()->isVisible());
    EXPECT_FALSE(f->documento().rigaInModifica());

    AlModale sceglie("SelezioneCarico", [this](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        // The expected question is registered before the double click that raises it; the same
        // order holds wherever a message is expected in these tests.
        dialogs.expectMessage(QStringLiteral("Conferma selezione carico"), Answer::Yes);
        d.findChild<Grid*>(QStringLiteral("Griglia"))->DblClickAuto(0);
    });
    premi("PNuovaRigaSelCarico");
    ASSERT_TRUE(sceglie.visto);
    ASSERT_TRUE(f->FrameRiga()->isVisible());
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("CodiceRiga"))).toString(), QStringLiteral("ART1"));
    // The load holds 5 and the note takes 2, so the quantity stored at the end must be the one
    // typed and not the load's.
    digita("Quantita", QStringLiteral("2"));
    premi("ConfermaRiga");
    dialogs.expectMessage(QStringLiteral("NumDoc 1 memorizzato"));
    premi("Conferma");
    ASSERT_FALSE(f->documentoAperto());
    // Both the load and the note's row go to 1, the first number given, since no other load in the
    // company has one.
    EXPECT_EQ(primo(QStringLiteral("SELECT Progr FROM FattureCli_r WHERE TipoDoc = 'CF'")).toInt(), 1);
    EXPECT_EQ(primo(QStringLiteral("SELECT Progr FROM FattureCli_r WHERE TipoDoc = 'DT'")).toInt(), 1);
    EXPECT_EQ(primo(QStringLiteral("SELECT Quantita FROM FattureCli_r WHERE TipoDoc = 'DT'")).value<Money>(),
              Money::fromUnits(2));
}

// The row editor asks what the document asks once: a refused row gets back the values the refusal names and stays
// open; the row's deletion is asked about once, and a No keeps the row.
TEST_F(FontiRighe, ARefusedRowGetsBackItsLotAndItsDeletionIsAskedOnce) {
    ASSERT_NO_FATAL_FAILURE(bollaSulleRighe());
    documents::RigaDocumento conLotto;
    conLotto.CodiceRiga = QStringLiteral("ART1");
    conLotto.Descrizione = QStringLiteral("Trapano");
    conLotto.Quantita = Money::fromUnits(1);
    conLotto.Lotto = QStringLiteral("L5");
    // The row goes in through the model and is then opened by its Num, the way a choice in the
    // grid opens it, so the editor starts from a row that already has a lot.
    f->documento().aggiungiRighe({conLotto});
    f->GrigliaRighe_Trovato(f->documento().righe().back().Num);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->FrameRiga()->isVisible());

    // Emptying the lot is what the document refuses. The refusal must put L5 back in the field and
    // leave the editor open, so the user can correct the row without losing the lot.
    digita("Lottox", QString());
    dialogs.expectMessage(QStringLiteral("il lotto non si può eliminare"));
    premi("ConfermaRiga");
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("Lottox"))).toString(), QStringLiteral("L5"));
    ASSERT_TRUE(f->FrameRiga()->isVisible());

    // One answer is registered for each press: a second question about the same deletion would
    // find none waiting.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione RIGA"), Answer::No);
    premi("EliminaRiga");
    ASSERT_TRUE(f->FrameRiga()->isVisible());
    EXPECT_EQ(f->documento().righe().size(), 1u);
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione RIGA"), Answer::Yes);
    premi("EliminaRiga");
    EXPECT_FALSE(f->FrameRiga()->isVisible());
    EXPECT_TRUE(f->documento().righe().empty());
    // With the row gone its editor is hidden, so the focus must land on the button for a new row
    // and not on a hidden field.
    EXPECT_EQ(QApplication::focusWidget(), f->controllo(QStringLiteral("PNuovaRiga")));
}

// A row picked from a job's plan carries the state its save writes on the job, also once changed in the editor.
TEST_F(FontiRighe, ARowPickedFromAJobPlanKeepsTheJobsNewStateWhenChangedInTheEditor) {
    // The job starts at state 10; the pick-up asks for 30, which must reach the table only through
    // the document's save.
    db->Execute(QStringLiteral("INSERT INTO Commesse (NumDoc, Cliente, Stato) VALUES (4, 'C001', '10')"));
    ASSERT_NO_FATAL_FAILURE(bollaSulleRighe());
    // What the job pick-up writes: the row and the state to set at the save.
    documents::RigaDocumento presa;
    presa.CodiceRiga = QStringLiteral("ART1");
    presa.Descrizione = QStringLiteral("Trapano");
    presa.Quantita = Money::fromUnits(3);
    presa.Commessa = 4;
    presa.PosiCommessa = 10;
    f->documento().aggiungiRighe({presa});
    // Num is given by the model when the row is added, so it has to be read back before the new
    // state can be tied to it.
    const qint32 num = f->documento().righe().back().Num;
    f->documento().statoCommessaAllaRegistrazione(num, QStringLiteral("30"));
    f->GrigliaRighe_Trovato(num);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->FrameRiga()->isVisible());
    // Confirming the changed row rewrites it in the document. If that dropped the tie between the
    // row and state 30, the job would still be at 10 after the save.
    digita("Quantita", QStringLiteral("2"));
    premi("ConfermaRiga");
    ASSERT_FALSE(f->FrameRiga()->isVisible());
    dialogs.expectMessage(QStringLiteral("NumDoc 1 memorizzato"));
    premi("Conferma");
    ASSERT_FALSE(f->documentoAperto());
    EXPECT_EQ(primo(QStringLiteral("SELECT Quantita FROM FattureCli_r WHERE TipoDoc = 'DT'")).value<Money>(),
              Money::fromUnits(2));
    EXPECT_EQ(primo(QStringLiteral("SELECT Stato FROM Commesse")).toString(), QStringLiteral("30"));
}

TEST_F(FinestraDocumenti, AJobToInvoiceFillsANewInvoiceRowAndTheRecentProductsMarkTheRow) {
    // The customer is the invoice's own, and the row's text is later expected to be RifInt and
    // DescrFatt joined.
    db->Execute(QStringLiteral("INSERT INTO Commesse (NumDoc, Cliente, RifInt, DescrFatt, Q, Prezzo, Stato) VALUES "
                               "(4, 'C001', 'Cantiere', 'Impianto elettrico', 1, 900, '10')"));
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Nuovo");
    digita("CliFor", QStringLiteral("C001"));
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    // The reverse of the delivery note, where the load button works and the one for jobs to
    // invoice is disabled.
    EXPECT_FALSE(f->controllo(QStringLiteral("PNuovaRigaSelCarico"))->isEnabled());
    AlModale sceglie("SelezioneCommessa", [](QDialog& d) {
        shell::impostaValoreCampo(d.findChild<QWidget*>(QStringLiteral("Commessa")), 4);
        // With this box ticked the job changes state, but only at the save: it is still 10 once
        // the row is confirmed and 90 after the document is stored.
        d.findChild<QCheckBox*>(QStringLiteral("NuovoStato"))->setChecked(true);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Conferma")), Qt::LeftButton);
    });
    premi("PNuovaRigaSelCommessaFat");
    ASSERT_TRUE(sceglie.visto);
    ASSERT_TRUE(f->FrameRiga()->isVisible());
    // The two texts are joined by a space and a line break: "Cantiere", then " \r\n", then
    // "Impianto elettrico".
    EXPECT_EQ(f->documento().rigaAperta().Descrizione, QStringLiteral("Cantiere \r\nImpianto elettrico"));
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("Prezzo"))).value<Money>(), Money::fromUnits(900));

    // Closed without copying, the row still says where its data come from.
    AlModale recenti("ProdottiRecenti", [](QDialog& d) { d.reject(); });
    premi("ProdottiCliFor");
    ASSERT_TRUE(recenti.visto);
    EXPECT_EQ(f->findChild<QPushButton*>(QStringLiteral("PrezzoDaDove"))->text(),
              QStringLiteral("il Prezzo e gli altri dati della riga provengono da: prodotti recenti"));

    // VAT code and account are typed by hand before the row is confirmed, as the job inserted
    // above has neither.
    digita("CodIva", QStringLiteral("22"));
    digita("Conto", QStringLiteral("RIC"));
    premi("ConfermaRiga");
    // Checked between the row's confirmation and the save: an invoice abandoned at this point must
    // leave the job as it was.
    EXPECT_EQ(primo(QStringLiteral("SELECT Stato FROM Commesse")).toString(), QStringLiteral("10"));
    dialogs.expectMessage(QStringLiteral("NumDoc 1 memorizzato"));
    premi("Conferma");
    ASSERT_FALSE(f->documentoAperto());
    EXPECT_EQ(primo(QStringLiteral("SELECT Stato FROM Commesse")).toString(), QStringLiteral("90"));
}

TEST_F(FinestraDocumenti, ThePriceOriginOfARowOffersThePriceChoiceAndTakesTheLineChosen) {
    // An earlier sale to the customer at another price is one of the sources offered.
    db->Execute(
        QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, CFP, CliFor, CodiceRiga, Quantita, "
                       "Prezzo, Sc1, CS) VALUES ('FT', 9, ?, ?, 'C', 'C001', 'ART1', 1, 85, 5, 'S')"),
        {ge.Anno, QDate(ge.Anno, 1, 5)});
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Nuovo");
    digita("CliFor", QStringLiteral("C001"));
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    premi("PNuovaRiga");
    digita("CodiceRiga", QStringLiteral("ART1"));
    auto* origine = f->findChild<QPushButton*>(QStringLiteral("PrezzoDaDove"));
    ASSERT_TRUE(origine->isVisible());
    const auto prezzo = [&] { return shell::valoreCampo(f->controllo(QStringLiteral("Prezzo"))).value<Money>(); };
    // Kept before the choice opens, so that the handler can look for a line that would visibly
    // change the row.
    const Money proposto = prezzo();

    std::optional<documents::PrezzoScelto> scelto;
    AlModale sceglie("SelezionePrezzi", [&scelto, proposto](QDialog& d) {
        auto& w = static_cast<documents::SelezionePrezzi&>(d);
        const auto& righe = w.elenco().righe;
        // Lines without a scelta cannot be chosen and are passed over; the first one at a price
        // other than the proposed one is taken.
        for (size_t i = 0; i < righe.size(); ++i)
            if (righe[i].scelta && righe[i].scelta->Prezzo != proposto) {
                // Copied out before the double click, since the list belongs to the window and the
                // checks run after it has closed.
                scelto = righe[i].scelta;
                w.List1_DblClick(static_cast<int>(i));
                return;
            }
        // Reached when no line qualifies: the window must still be closed or the press that opened
        // it would not return. The missing scelto then fails the test with its own message.
        d.reject();
    });
    premi("PrezzoDaDove");
    ASSERT_TRUE(sceglie.visto);
    ASSERT_TRUE(scelto.has_value()) << "no source at another price";
    EXPECT_EQ(prezzo(), scelto->Prezzo);
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("Sc1"))).value<Money>(), scelto->Sc1);
    // Only the fixed start is compared, because what follows depends on which source was picked.
    EXPECT_TRUE(origine->text().startsWith(QStringLiteral("il Prezzo e gli altri dati della riga provengono da: ")));

    // Closed without a choice, the row keeps what it has.
    AlModale lascia("SelezionePrezzi", [](QDialog& d) { d.reject(); });
    // Closing without a choice must keep both the price and the discount taken a moment ago, not
    // go back to the first proposal.
    premi("PrezzoDaDove");
    ASSERT_TRUE(lascia.visto);
    EXPECT_EQ(prezzo(), scelto->Prezzo);

    // Without an item there is nothing to choose a price for.
    digita("CodiceRiga", QString());
    dialogs.expectMessage(QStringLiteral("è necessario inserire un codice prodotto"));
    origine->click();
    QCoreApplication::processEvents();
    // The document was never saved, so closing its window asks for confirmation; the Yes lets the
    // test end with no window left open.
    dialogs.expectMessage(kLasciare, Answer::Yes);
    f->parentWidget()->close();
    QCoreApplication::processEvents();
}

TEST_F(FinestraDocumenti, TheSearchInRowDescriptionsNamesTheDocumentOfTheRowChosen) {
    f = apre();
    ASSERT_NE(f, nullptr);
    // Leaves a stored FT number 1, the document the second search below has to find through its
    // row's description.
    fatturaSalvata();
    // A delivery note of another type with the same description: chosen with every type listed, its own type comes.
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CFP, CliFor, CodiceRiga, "
                               "Descrizione) VALUES ('DT', 4, ?, ?, 10, 'C', 'C001', 'ART2', 'Manuale di consegna')"),
                {ge.Anno, QDate(ge.Anno, 2, 1)});
    AlModale sceglie("VisFatt", [](QDialog& d) {
        auto& w = static_cast<doclists::VisFatt&>(d);
        // An empty type lists the rows of every type; with the type left as the window set it, the
        // DT row might be filtered out.
        shell::impostaValoreCampo(w.TipoDoc(), QString());
        w.FiltroDescr()->setText(QStringLiteral("consegna"));
        QTest::keyClick(w.FiltroDescr(), Qt::Key_Return);
        // A single match makes row 0 the one meant; a failed assertion here ends only the handler,
        // not the test around it.
        ASSERT_EQ(w.righe().size(), 1u);
        w.Grid1_Trovato(0);
    });
    premi("CercaDocumenti");
    ASSERT_TRUE(sceglie.visto);
    // The choice fills in type and number but does not open the document; that takes Apri, as the
    // second search shows.
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("xTipoDoc"))).toString(), QStringLiteral("DT"));
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("Rt1"))).toInt(), 4);

    AlModale trova("VisFatt", [](QDialog& d) {
        auto& w = static_cast<doclists::VisFatt&>(d);
        // The type is set to FT again because the first choice left DT in the documents window.
        shell::impostaValoreCampo(w.TipoDoc(), QStringLiteral("FT"));
        w.FiltroDescr()->setText(QStringLiteral("trapano"));
        QTest::keyClick(w.FiltroDescr(), Qt::Key_Return);
        ASSERT_EQ(w.righe().size(), 1u);
        w.Grid1_Trovato(0);
    });
    premi("CercaDocumenti");
    ASSERT_TRUE(trova.visto);
    premi("Apri");
    // Opened as FT number 1, the document proves that type and number from the list were both
    // used, and not the DT number 4 still there from the first search.
    ASSERT_TRUE(f->documentoAperto());
    EXPECT_EQ(f->documento().tipo().Cod, QStringLiteral("FT"));
    EXPECT_EQ(f->documento().campo(QStringLiteral("NumDoc")).toInt(), 1);
}

// Each pair is a button and the window it must open. Closing that window without a choice must
// leave no row open, so the next button starts from the same state.
TEST_F(FontiRighe, EachRowSourceButtonOfADeliveryNoteOpensItsWindow) {
    ASSERT_NO_FATAL_FAILURE(bollaSulleRighe());
    const std::pair<const char*, const char*> fonti[] = {
        {"PBarCode", "RigaDaBarcode"},
        {"PdaFileBarcode", "DocumentoDaBarcode"},
        {"PNuovaRigaSelLotto", "SelezioneLotto"},
        {"PNuovaRigaSelCarico", "SelezioneCarico"},
        {"PNuovaRigaSelCommessaMov", "SelezioneCommessa"},
        {"PScaricoOrdine", "ScaricoOrdini"},
        {"PScaricoCommesse", "ScaricoCommesse"},
    };
    for (const auto& [pulsante, finestra] : fonti) {
        // A new handler for each round, since each waits for a window of a different name.
        AlModale chiude(finestra, [](QDialog& d) { d.reject(); });
        premi(pulsante);
        EXPECT_TRUE(chiude.visto) << pulsante;
        EXPECT_FALSE(f->FrameRiga()->isVisible()) << pulsante;
    }
    dialogs.expectMessage(kLasciare, Answer::Yes);
    f->parentWidget()->close();
    QCoreApplication::processEvents();
}

// The jobs window on its opening page, whose link opens the documents, leaves the job pick-up free; the picked row
// carries its item's VAT code and the job's text after its description. A job open there still refuses it.
TEST_F(FontiRighe, TheJobPickUpWorksBesideTheJobsWindowAndItsRowHasVatAndJobText) {
    // The job's row has no VAT code, so the 22 expected on the document's row can only come from
    // the item.
    for (const char* sql :
         {"INSERT INTO Commesse (NumDoc, Cliente, RifInt, Stato) VALUES (12, 'C001', 'CANTIERE ROSSI', '00')",
          "INSERT INTO Commesse_R (NumDoc, Posi, CodiceRiga, Descrizione, um, Quantita, Prezzo, Ut) VALUES "
          "(12, 10, 'ART1', 'Trapano a colonna', 'nr', 4, 50, 0)"})
        db->Execute(QString::fromLatin1(sql));
    // These settings, with the wording set below, ask for the job's reference and number to be
    // added to the description; they are written before the windows open.
    for (const char* chiave : {"RifIntCommessa", "NumCommessa"})
        ge.WritePrivateProfileStringx(QStringLiteral("config"), QLatin1String(chiave), QStringLiteral("1"), ge.dbx);
    ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("ScrittaCommessa"),
                                  QStringLiteral("Ns.Commessa"), ge.dbx);
    // Opening the jobs window first sets up the case under test: present but with no job open, it
    // must not stop the pick-up.
    general->Clicca(QStringLiteral("ApreCommesse"));
    QCoreApplication::processEvents();
    auto* commesse = dynamic_cast<windows::FinestraScheda*>(ge.FormAperta(QStringLiteral("Commesse")));
    ASSERT_NE(commesse, nullptr);
    ASSERT_NO_FATAL_FAILURE(bollaSulleRighe());
    AlModale prende("ScaricoCommesse", [](QDialog& d) {
        // The steps of a user: type the job, show its rows, open the first, confirm it, then
        // confirm the window, which is what adds the row to the document.
        shell::impostaValoreCampo(d.findChild<QWidget*>(QStringLiteral("Commessa")), 12);
        d.findChild<QPushButton*>(QStringLiteral("VisualizzaCommessa"))->click();
        d.findChild<Grid*>(QStringLiteral("GrigliaRigheCommessa"))->DblClickAuto(0);
        d.findChild<QPushButton*>(QStringLiteral("ConfermaScaricoCommessa"))->click();
        d.findChild<QPushButton*>(QStringLiteral("Conferma"))->click();
    });
    premi("PScaricoCommesse");
    ASSERT_TRUE(prende.visto);
    ASSERT_EQ(f->documento().righe().size(), 1u);
    const documents::RigaDocumento& r = f->documento().righe()[0];
    EXPECT_EQ(r.CodIva, QStringLiteral("22"));
    // The item's text is followed on a new line by the wording in capitals, the job's reference,
    // and job and row number: job 12, Posi 10 gives (12/10).
    EXPECT_EQ(r.Descrizione, QStringLiteral("Trapano a colonna\r\nNS.COMMESSA CANTIERE ROSSI (12/10)"));
    EXPECT_EQ(r.Commessa, 12);

    // Now a job is really open in that window, and the same button must refuse, naming the window
    // to close.
    testing_support::type(commesse, "Rt1", QStringLiteral("12"));
    testing_support::press(commesse, "apri");
    ASSERT_TRUE(commesse->schedaAperta());
    dialogs.expectMessage(QStringLiteral("è necessario chiudere la finestra 'Archivio Commesse'"));
    premi("PScaricoCommesse");
    // Nothing pending means the refusal was shown; no handler is set up here because no pick-up
    // window should open.
    EXPECT_EQ(dialogs.pending(), 0u);
}

// Order 7 of C001: 5 ART1 at 100 and 3 ART2 at 20.
class ScaricoOrdini : public FontiRighe {
protected:
    void SetUp() override {
        FontiRighe::SetUp();
        db->Execute(QStringLiteral("INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor) VALUES ('O', 7, ?, 'C001')"),
                    {QDate(ge.Anno, 1, 10)});
        // VAT code and account are left empty on the order's rows, so a picked row has to fill
        // them from its item. The code also serves as the description.
        for (const auto& [posi, codice, quantita, prezzo] :
             {std::tuple{10, "ART1", 5, 100}, std::tuple{20, "ART2", 3, 20}})
            db->Execute(QStringLiteral("INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, CodiceRiga, Descrizione, "
                                       "Quantita, Prezzo, CodIva, Conto) VALUES ('O', 7, ?, ?, ?, ?, ?, '', '')"),
                        {posi, QLatin1String(codice), QLatin1String(codice), quantita, prezzo});
    }
    // In the pick-up window: types the order, shows its rows and takes the first with `quantita`, by the keyboard.
    static void prendePrimaRiga(QDialog& d, const QString& quantita) {
        // Gives the focus to the named widget before sending the key, and runs the events
        // afterwards so the next step finds the window up to date.
        const auto tasto = [&d](const char* nome, Qt::Key k) {
            auto* w = d.findChild<QWidget*>(QLatin1String(nome));
            ASSERT_NE(w, nullptr) << nome;
            w->setFocus();
            QTest::keyClick(w, k);
            QCoreApplication::processEvents();
        };
        const auto scrive = [&d](const char* nome, const QString& testo) { testing_support::type(&d, nome, testo); };
        // Space presses the focused button and Return opens the grid's current row; the row's
        // frame must be showing before the quantity is typed, because its field is inside it.
        scrive("OrdineCli", QStringLiteral("7"));
        tasto("VisualizzaOrdineCli", Qt::Key_Space);
        tasto("GrigliaRigheOrdiniCli", Qt::Key_Return);
        ASSERT_TRUE(d.findChild<QWidget*>(QStringLiteral("FrameRigaOrdineCli"))->isVisible());
        scrive("CliConsegnato", quantita);
        tasto("ConfermaScaricoOrdineCli", Qt::Key_Space);
    }
};

// Four ways of closing are tried in turn on the same document, each after picking 2 of the order's
// first row.
TEST_F(ScaricoOrdini, RowsPickedAreKeptByConfermaAndTakenBackByEveryOtherWayOfClosing) {
    ASSERT_NO_FATAL_FAILURE(bollaSulleRighe());
    // Typed by hand before the pick-ups, this row is the one that must survive every closing and
    // cannot be removed from inside the window.
    riga("ART2", "1", "20");
    // Conferma comes last on purpose: its row stays in the document, so a round after it would
    // find three rows in the summary and not two. The first two ask and are answered No, the third
    // closes without asking.
    const std::function<void(QDialog&)> chiusure[] = {
        [this](QDialog& d) {
            dialogs.expectMessage(orders::kDomandaChiusura, Answer::No);
            QTest::keyClick(&d, Qt::Key_Escape);
        },
        [this](QDialog& d) {
            dialogs.expectMessage(orders::kDomandaChiusura, Answer::No);
            d.close();
        },
        [](QDialog& d) {
            auto* b = d.findChild<QPushButton*>(QStringLiteral("ChiudiSenzaConferma"));
            b->setFocus();
            QTest::keyClick(b, Qt::Key_Space);
        },
        [](QDialog& d) {
            auto* b = d.findChild<QPushButton*>(QStringLiteral("Conferma"));
            b->setFocus();
            QTest::keyClick(b, Qt::Key_Space);
        },
    };
    int n = 0;
    for (const auto& chiude : chiusure) {
        SCOPED_TRACE(n++);
        AlModale preleva("ScaricoOrdini", [this, &chiude](QDialog& d) {
            prendePrimaRiga(d, QStringLiteral("2"));
            // The row typed before cannot be removed here.
            auto* riepilogo = d.findChild<QTableWidget*>(QStringLiteral("GrigliaRighe"));
            // The typed row and the one just picked. A pick left over from an earlier round would
            // make this 3.
            ASSERT_EQ(riepilogo->rowCount(), 2);
            riepilogo->setFocus();
            // Row 0 is the typed one; trying to remove it must bring the message and leave both
            // rows.
            riepilogo->setCurrentCell(0, 0);
            dialogs.expectMessage(orders::kRigaPreesistente);
            QTest::keyClick(riepilogo, Qt::Key_Return);
            EXPECT_EQ(riepilogo->rowCount(), 2);
            chiude(d);
        });
        premi("PScaricoOrdine");
        ASSERT_TRUE(preleva.visto);
    }
    // Only the last opening, confirmed, left its row: 2 ART1 at 100 from order 7, after the row typed.
    const auto& righe = f->documento().righe();
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].CodiceRiga, QStringLiteral("ART2"));
    // Order 7, Posi 10, quantity 2 of the 5 ordered, so the order row is not marked as settled.
    EXPECT_EQ(std::make_tuple(righe[1].Ordine, righe[1].PosiOrdine, righe[1].Quantita, righe[1].OrdineSaldato),
              std::make_tuple(7, 10, Money::fromUnits(2), false));
    EXPECT_EQ(righe[1].Conto, QStringLiteral("RIC")) << "the item's";
    // 1 at 20 plus 2 at 100 makes 220, which also shows that no amount from the three abandoned
    // rounds was left in the totals.
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("TotImponibile"))).value<Money>(), Money::fromUnits(220));
    EXPECT_EQ(righeGriglia(), 2);
    dialogs.expectMessage(QStringLiteral("NumDoc 1 memorizzato"));
    premi("Conferma");
    // The order sees the delivery only once the note is saved: 2, although the row was picked four
    // times.
    EXPECT_EQ(primo(QStringLiteral("SELECT Consegnato FROM zordinicli_r WHERE NumDoc = 7 AND Posi = 10")).toInt(), 2);
}

// Escape in the picked row leaves it unpicked; Escape with rows picked asks: Annulla goes on picking, Sì keeps them.
TEST_F(ScaricoOrdini, EscapeLeavesThePickedRowAndAsksBeforeClosingOnPickedRows) {
    ASSERT_NO_FATAL_FAILURE(bollaSulleRighe());
    AlModale preleva("ScaricoOrdini", [this](QDialog& d) {
        auto* frame = d.findChild<QWidget*>(QStringLiteral("FrameRigaOrdineCli"));
        prendePrimaRiga(d, QStringLiteral("2"));
        auto* griglia = d.findChild<QTableWidget*>(QStringLiteral("GrigliaRigheOrdiniCli"));
        // The second order row is opened but not confirmed, so the summary must still hold just
        // the row picked before.
        griglia->setFocus();
        griglia->setCurrentCell(1, 0);
        QTest::keyClick(griglia, Qt::Key_Return);
        ASSERT_TRUE(frame->isVisible());
        // Sent to whatever has the focus, as a real key would be. With a row open, Escape closes
        // that row only and the window stays.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(frame->isVisible());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.findChild<QTableWidget*>(QStringLiteral("GrigliaRighe"))->rowCount(), 1);

        // No row is open any more, so the same key now means leaving the window, and with a row
        // picked that asks first. Cancel stays, Yes closes and keeps the row, whereas No would
        // take it back.
        dialogs.expectMessage(orders::kDomandaChiusura, Answer::Cancel);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        dialogs.expectMessage(orders::kDomandaChiusura, Answer::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    premi("PScaricoOrdine");
    ASSERT_TRUE(preleva.visto);
    ASSERT_EQ(f->documento().righe().size(), 1u);
    EXPECT_EQ(f->documento().righe()[0].Quantita, Money::fromUnits(2));
    EXPECT_EQ(dialogs.pending(), 0u);
}

// Enter in the picked row's quantity confirms the row, after the quantity's own exit has proposed the balance, and
// hands the focus back to the order's rows; a row the checks refuse stays open on the field.
TEST_F(ScaricoOrdini, EnterInThePickedRowConfirmsItAfterTheQuantitysBalanceProposal) {
    ASSERT_NO_FATAL_FAILURE(bollaSulleRighe());
    AlModale preleva("ScaricoOrdini", [this](QDialog& d) {
        // Keys go to the widget that has the focus at that moment and nothing is focused by hand,
        // so a wrong focus after Enter makes the next step fail.
        const auto tasto = [](Qt::Key k) {
            QTest::keyClick(QApplication::focusWidget(), k);
            QCoreApplication::processEvents();
        };
        // A field or grid may hold the focus in an inner widget, so the named widget is accepted
        // when it contains the focused one.
        const auto fuocoIn = [&d](const char* nome) {
            auto* w = d.findChild<QWidget*>(QLatin1String(nome));
            return w && w->isAncestorOf(QApplication::focusWidget());
        };
        auto* frame = d.findChild<QWidget*>(QStringLiteral("FrameRigaOrdineCli"));
        testing_support::type(&d, "OrdineCli", QStringLiteral("7"));
        testing_support::press(&d, "VisualizzaOrdineCli");
        d.findChild<QWidget*>(QStringLiteral("GrigliaRigheOrdiniCli"))->setFocus();
        tasto(Qt::Key_Return);
        ASSERT_TRUE(frame->isVisible()) << "the grid's Enter opens the row only";
        ASSERT_TRUE(fuocoIn("CliConsegnato"));
        // Stay keeps the focus in the field, so that the field's exit is set off by the Enter that
        // follows and not by the typing helper.
        testing_support::type(&d, "CliConsegnato", QStringLiteral("5"), testing_support::Leave::Stay);
        // 5 is all that was ordered, so the field's exit proposes the balance. The row is
        // confirmed only after that, which is why it ends up marked as settled.
        tasto(Qt::Key_Return);
        EXPECT_FALSE(frame->isVisible());
        EXPECT_TRUE(fuocoIn("GrigliaRigheOrdiniCli")) << testing_support::focusPlace();

        // Works only because the focus came back to the grid: Down moves to the order's second row
        // and Return opens it.
        tasto(Qt::Key_Down);
        tasto(Qt::Key_Return);
        ASSERT_TRUE(frame->isVisible());
        // A quantity of 0 is refused: the message comes once, the row stays open and the focus
        // stays on the field to be corrected.
        testing_support::type(&d, "CliConsegnato", QStringLiteral("0"), testing_support::Leave::Stay);
        dialogs.expectMessage(QStringLiteral("impostare quantità consegnata"));
        tasto(Qt::Key_Return);
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_TRUE(fuocoIn("CliConsegnato")) << testing_support::focusPlace();
        // Confirms the window with the refused row still open; only the first row reaches the
        // document, as the count of 1 below shows.
        testing_support::press(&d, "Conferma");
    });
    premi("PScaricoOrdine");
    ASSERT_TRUE(preleva.visto);
    const auto& righe = f->documento().righe();
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(std::make_tuple(righe[0].PosiOrdine, righe[0].Quantita, righe[0].OrdineSaldato),
              std::make_tuple(10, Money::fromUnits(5), true));
    dialogs.expectMessage(kLasciare, Answer::Yes);
    f->parentWidget()->close();
    QCoreApplication::processEvents();
}

} // namespace
