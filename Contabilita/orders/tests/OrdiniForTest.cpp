// The supplier-order window as a user works it from the keyboard: opened from its menu entry, an order with a row in
// purchase units entered, saved, opened again and deleted; a row left open when copying a customer order; the
// request-for-offer kind without the order-only controls; the print settings of one kind.
#include "Contabilita/orders/OrdiniCliFor.h"
#include "testing/BuildPaths.h"

#include "Contabilita/jobs/ScaricoCommesse.h"

#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "OCX/Grid/Grid.h"
#include "platform/IniFile.h"
#include "testing/TabOrder.h"
#include "testing/WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

using OrdiniFor = orders::OrdiniCliFor;
using platform::Answer;

// Drives the order window through its real controls in an open shell, over a database seeded the
// same way for each test. A test calls apre(), keeps the result in f and only then uses premi(),
// digita() and valore(), which act on f. What the window wrote is read back with primo() through
// the fixture's own connection db, and message boxes are announced beforehand through dialogs.
class FinestraOrdiniFor : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // BULL is stocked in cf and bought in pz, 12 pz to the cf, with a minimum reorder of 24
        // and a supplier price of 6. VITE has no purchase unit and a conversion of 0, so it covers
        // the case without conversion. Customer order 3 holds 5 cf of BULL and feeds the copy
        // test.
        for (const char* sql : {
                 "INSERT INTO Fornitori (Cod, RagSoc1, Pagamento, AttenzOrd) VALUES ('F001', 'Ferramenta Nord', '', "
                 "'sig. Gialli')",
                 "INSERT INTO CodiciRiga (Cod, Descrizione, UM, UmA, ConversioneA, QMinRiordino) VALUES "
                 "('BULL', 'bullone M8', 'cf', 'pz', 12, 24), ('VITE', 'vite', 'nr', '', 0, 0)",
                 "INSERT INTO Prodottifor_R (Cod, Posi, Fornitore, Prezzo) VALUES ('BULL', 10, 'F001', 6)",
                 "INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor) VALUES ('O', 3, '2024-01-10', 'C1')",
                 "INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, CodiceRiga, Descrizione, UM, Quantita) VALUES "
                 "('O', 3, 10, 'BULL', 'bulloni', 'cf', 5)",
             })
            db->Execute(QString::fromLatin1(sql));
        // QFile::copy does not overwrite, so a template already present in the company's ini
        // directory would stop the set-up here.
        const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
        for (const QString& file : modelli.entryList({QStringLiteral("*.mod")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(modelli.filePath(file), QDir(company.iniDir()).filePath(file)));
        // Qt gives keyboard focus only inside the active window, so the typed keys need the shell
        // active before a test starts.
        general->setGeometry(0, 0, 1366, 768);
        general->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    }
    // The fixture's own connection is closed before the base class takes the shell and the company
    // down.
    void TearDown() override {
        db->mClose();
        ShellTest::TearDown();
    }

    // Goes through the menu entry rather than building the window. The cast gives null when no
    // form of that name is open or it has another type, which is why the tests assert f before
    // touching it.
    OrdiniFor* apre() {
        general->Clicca(QStringLiteral("ApreOrdiniFor"));
        QCoreApplication::processEvents();
        return dynamic_cast<OrdiniFor*>(ge.FormAperta(QStringLiteral("OrdiniFor")));
    }
    void premi(const char* nome) { testing_support::press(f, nome); }
    void digita(const char* nome, const QString& testo) { testing_support::type(f, nome, testo); }
    // A value that does not convert to Money comes back as a default Money, so comparing with zero
    // would not prove that a field was filled.
    Money valore(const char* nome) {
        return shell::valoreCampo(f->controllo(QString::fromLatin1(nome))).value<Money>();
    }
    // Gives the first column of the first row, or an invalid variant when there is no row. That
    // variant reads as 0 or as an empty string, so a check for 0 is meaningful only on a query
    // that returns a row, such as COUNT(*).
    QVariant primo(const QString& sql) {
        auto rs = db->OpenRecordSet(sql, true);
        const QVariant v = rs->Eof() ? QVariant() : rs->mFields().Item(0).Value();
        rs->mClose();
        return v;
    }
    // Zero stands both for an empty grid and for a grid that has no recordset yet.
    int righeGriglia() {
        mRecordSet* rs = f->GrigliaRighe()->Rs();
        return rs ? rs->RecordCount() : 0;
    }

    mpu_test::ScriptedOutput uscita{tamrisk::OutputChoice{}}; // the output dialog of the print is left
    std::unique_ptr<Mdb> db;
    // Set by each test from apre(); the fixture does not own the window and never deletes it.
    OrdiniFor* f = nullptr;
};

TEST_F(FinestraOrdiniFor, AnOrderInPurchaseUnitsIsSavedOpenedAgainAndDeleted) {
    f = apre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Archivio Ordini Fornitori e richieste di offerta"));
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("xTipoDoc"))).toString(), QStringLiteral("O"));
    premi("Nuovo");
    ASSERT_TRUE(f->documentoAperto());
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo Ordine fornitore"));
    // Leaving the supplier code fills Attenz from the supplier's AttenzOrd.
    digita("Fornitore", QStringLiteral("F001"));
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("Attenz"))).toString(), QStringLiteral("sig. Gialli"));
    // The row controls are on the second page. isVisible() is false for a widget on a page that is
    // not current, so the page has to change before the frame checks below can tell anything.
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    premi("PNuovaRiga");
    digita("CodiceRiga", QStringLiteral("BULL"));
    EXPECT_TRUE(f->controllo(QStringLiteral("FrameUMA"))->isVisible());
    // The minimum reorder of 24 pz is proposed as the purchase quantity. The stock side follows
    // from the factor 12: 24 / 12 = 2 cf, at 6 x 12 = 72 a cf.
    EXPECT_EQ(valore("QuantitaA"), Money::fromUnits(24));
    EXPECT_EQ(valore("PrezzoA"), Money::fromUnits(6));
    EXPECT_EQ(valore("Quantita"), Money::fromUnits(2));
    EXPECT_EQ(valore("Prezzo"), Money::fromUnits(72));
    // The conversion also runs the other way: 3 cf typed become 3 x 12 = 36 pz.
    digita("Quantita", QStringLiteral("3"));
    EXPECT_EQ(valore("QuantitaA"), Money::fromUnits(36));
    premi("ConfermaRiga");
    EXPECT_FALSE(f->FrameRiga()->isVisible());
    premi("PNuovaRiga");
    digita("CodiceRiga", QStringLiteral("VITE"));
    // The frame was visible for BULL, so this also checks that it goes away again for an item
    // without a purchase unit.
    EXPECT_FALSE(f->controllo(QStringLiteral("FrameUMA"))->isVisible());
    digita("Quantita", QStringLiteral("10"));
    // The price is typed with a decimal comma, as the user enters it.
    digita("Prezzo", QStringLiteral("0,5"));
    premi("ConfermaRiga");
    EXPECT_EQ(righeGriglia(), 2);
    // 3 cf at 72 make 216 and 10 nr at 0.50 make 5, together 221.
    EXPECT_EQ(valore("TotOrdine"), Money::fromUnits(221));
    // The expected message is registered before the press, because the box comes up while the
    // press is still being handled.
    dialogs.expectMessage(QStringLiteral("NumDoc 1 memorizzato"));
    premi("Conferma");
    EXPECT_FALSE(f->documentoAperto());
    // The saved number is left in Rt1, and the later press of apri opens document 1 without
    // anything being typed.
    EXPECT_EQ(shell::valoreCampo(f->Rt1()).toInt(), 1);
    EXPECT_EQ(primo(QStringLiteral("SELECT QuantitaA FROM OrdiniFor_r WHERE Posi = 10")).value<Money>(),
              Money::fromUnits(36));
    // Rows are numbered in tens, so VITE is at 20. Having no purchase unit, it is stored with its
    // stock unit nr as UMA.
    EXPECT_EQ(primo(QStringLiteral("SELECT UMA FROM OrdiniFor_r WHERE Posi = 20")).toString(), QStringLiteral("nr"));

    premi("apri");
    ASSERT_TRUE(f->documentoAperto());
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("Ordine fornitore n.1 Ferramenta Nord"));
    EXPECT_EQ(righeGriglia(), 2);
    // Deleting raises two boxes in this order, the question and then the report.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("NumDoc 1 eliminato"));
    premi("Elimina");
    EXPECT_FALSE(f->documentoAperto());
    // This was the only supplier order, so counting the whole tables shows that the header went
    // and that no row was left behind.
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM OrdiniFor")).toInt(), 0);
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM OrdiniFor_r")).toInt(), 0);
}

TEST_F(FinestraOrdiniFor, CopyingACustomerOrderAsksBeforeDroppingAnOpenRow) {
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Nuovo");
    digita("Fornitore", QStringLiteral("F001"));
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    premi("PNuovaRiga");
    // The row is left unconfirmed on purpose, since the question about an open row depends on it.
    digita("CodiceRiga", QStringLiteral("VITE"));
    premi("PRigheDaOrdineCli");
    ASSERT_TRUE(f->controllo(QStringLiteral("FrameRigheDaOrdineCli"))->isVisible());
    digita("OrdineCli", QStringLiteral("3"));
    dialogs.expectMessage(QStringLiteral("APERTA : proseguo ?"), Answer::No);
    premi("ConfermaRigheDaOrdineCli");
    EXPECT_TRUE(f->FrameRiga()->isVisible()) << "No keeps the row being typed";
    // The refusal comes before any copying, so no row of customer order 3 has reached the grid.
    EXPECT_EQ(righeGriglia(), 0);

    dialogs.expectMessage(QStringLiteral("APERTA : proseguo ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Righe ordine cliente trasportate"));
    premi("ConfermaRigheDaOrdineCli");
    // One row and not two: the copied BULL row is there and the open VITE row was dropped.
    EXPECT_EQ(righeGriglia(), 1);
    // The customer order gives only 5 cf; the purchase quantity is worked out during the copy as 5
    // x 12 = 60 pz.
    EXPECT_EQ(f->ordineFornitore().righe().at(0).QuantitaA, Money::fromUnits(60));

    // Asked row by row, Enter on the question copies the row.
    static_cast<QCheckBox*>(f->controllo(QStringLiteral("ChiedoSiNo")))->setChecked(true);
    dialogs.expectMessage(QStringLiteral("codice         : BULL"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Righe ordine cliente trasportate"));
    premi("ConfermaRigheDaOrdineCli");
    // The last message is the report that the rows were carried over, so the question for the row
    // is the one before it. Its default button must be Yes for Enter to copy.
    const auto& domanda = dialogs.messages().at(dialogs.messages().size() - 2);
    EXPECT_EQ(testing_support::answersOf(domanda.buttons).at(static_cast<size_t>(domanda.defaultButton)), Answer::Yes);
    // A second copy of the same customer order adds to the rows already there and does not replace
    // them.
    EXPECT_EQ(righeGriglia(), 2);
    // The order was never saved, so closing asks first; Yes discards it. The close goes to the
    // widget that holds the window.
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
    f->parentWidget()->close();
    QCoreApplication::processEvents();
}

TEST_F(FinestraOrdiniFor, JobRowsArePickedIntoTheOrderAndItsSaveMarksTheJobOrdered) {
    db->Execute(QStringLiteral("INSERT INTO Commesse (NumDoc, Cliente, RifInt, Stato) VALUES (12, 'C1', 'CANTIERE', "
                               "'00')"));
    db->Execute(QStringLiteral("INSERT INTO Commesse_R (NumDoc, Posi, CodiceRiga, Descrizione, um, Quantita, Prezzo, "
                               "Ut) VALUES (12, 10, 'VITE', 'vite per il cantiere', 'nr', 40, 0.5, 0)"));
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Nuovo");
    digita("Fornitore", QStringLiteral("F001"));
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    bool visto = false;
    // The press of PScaricoCommesse returns only when the modal window closes. The timer is
    // therefore queued first and fires inside that window's event loop. An ASSERT in the lambda
    // leaves only the lambda, so visto tells the test that the modal window was really found.
    QTimer::singleShot(0, f, [&] {
        auto* w = qobject_cast<jobs::ScaricoCommesse*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        visto = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Selezione commesse per emissione ORDINI a fornitore"));
        testing_support::type(w, "Commessa", QStringLiteral("12"));
        testing_support::press(w, "VisualizzaCommessa");
        w->GrigliaRigheCommessa()->DblClickAuto(0);
        testing_support::press(w, "ConfermaScaricoCommessa");
        // This tick asks for the job's new state; the check after the order's save expects Stato
        // to have gone from '00' to '10'.
        static_cast<QCheckBox*>(w->controllo(QStringLiteral("NuovoStato")))->setChecked(true);
        testing_support::press(w, "Conferma");
    });
    premi("PScaricoCommesse");
    ASSERT_TRUE(visto);
    EXPECT_EQ(righeGriglia(), 1);
    dialogs.expectMessage(QStringLiteral("NumDoc 1 memorizzato"));
    premi("Conferma");
    EXPECT_EQ(primo(QStringLiteral("SELECT Stato FROM Commesse WHERE NumDoc = 12")).toString(), QStringLiteral("10"));
    // The order row keeps both the job number and the position of the job row it came from.
    EXPECT_EQ(primo(QStringLiteral("SELECT Commessa FROM OrdiniFor_r WHERE PosiCommessa = 10")).toInt(), 12);
    EXPECT_EQ(primo(QStringLiteral("SELECT Quantita FROM OrdiniFor_r")).value<Money>(), Money::fromUnits(40));
}

TEST_F(FinestraOrdiniFor, ARequestForOfferHidesTheOrderOnlyControlsAndKeepsItsOwnSettings) {
    f = apre();
    ASSERT_NE(f, nullptr);
    // An empty list means that no Tab step on the first page goes against its layout.
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f->SSTab1()->widget(0)), QStringList());
    digita("xTipoDoc", QStringLiteral("F"));
    EXPECT_FALSE(f->controllo(QStringLiteral("AncheSaldati"))->isVisible());
    premi("Nuovo");
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo Richiesta di offerta"));
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    // With the page current and a row open, a control that is still not visible is hidden by the
    // kind of document and not by a closed frame.
    premi("PNuovaRiga");
    EXPECT_FALSE(f->controllo(QStringLiteral("FrameCons"))->isVisible());
    EXPECT_FALSE(f->controllo(QStringLiteral("OrdineSaldato"))->isVisible());
    EXPECT_FALSE(f->controllo(QStringLiteral("PScaricoCommesse"))->isVisible());
    // Going back to the first tab leaves the unsaved document, which raises the same question as
    // closing the window.
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
    f->SSTab1()->setCurrentIndex(0);
    QCoreApplication::processEvents();

    premi("FunzCor08");
    EXPECT_EQ(f->SSTab1()->currentIndex(), 2);
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("OrdFTipo"))).toString(),
              QStringLiteral("Richiesta Offerta Numero"));
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("OrdfModulo"))).toString(), QStringLiteral("KJORDFOR"))
        << "the first supplier layout is proposed";
    digita("OrdFTipo", QStringLiteral("Richiesta di prezzo n."));
    premi("ConfermaImpostazStampa");
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
    // Each key begins with the letter of the document kind, so F with OrdFTipo is stored as
    // FOrdFTipo. The missing OOrdFTipo shows that the settings of orders were not written along
    // with those of requests for offer.
    const platform::IniFile ini(ge.dbx);
    EXPECT_EQ(ini.read(QStringLiteral("config"), QStringLiteral("FOrdFTipo")),
              QStringLiteral("Richiesta di prezzo n."));
    // The option is written as an explicit 0 and not left out of the file.
    EXPECT_EQ(ini.read(QStringLiteral("config"), QStringLiteral("FOrdFTracciatoPersonal")), QStringLiteral("0"));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("config"), QStringLiteral("OOrdFTipo")));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("config"), QStringLiteral("FOrdCTipo")));
}

// Each side keeps its own header and row fields, in its own Tab order.
TEST_F(FinestraOrdiniFor, EachPageOfADocumentKeepsItsOwnFieldsInTheirTabOrder) {
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Nuovo");
    ASSERT_TRUE(f->documentoAperto());
    auto* pagine = static_cast<QTabWidget*>(f->SSTab2());
    pagine->setCurrentIndex(1);
    // A row has to be open, since the expected order of the second page runs through the row
    // fields too.
    premi("PNuovaRiga");
    // One string for each page, with the control names in the order in which Tab must reach them.
    // The document is of the default kind O, so the order-only controls are in the list.
    testing_support::expectTabFieldsPerPage(
        pagine,
        {
            "Dt Fornitore Pagamento Attenz Riferim Consegna NoteIntestazione NoteFinali SalvaNoteFinali Chiave "
            "QvScanCtrl1",
            "PNuovaRiga PRigheDaOrdineCli PScaricoCommesse Gr CodiceRiga Descrizione UM Quantita Prezzo Sc1 Sc2 Sc3 "
            "DtCons OrdineSaldato Posi Commessa PosiCommessa ConfermaRiga EliminaRiga PSituazConsegne Gr",
        });
}

} // namespace
