// The address-label window as a user reaches it from the menu: the side of each menu entry, a layout started from
// the shipped one, items added, dragged with the mouse, opened and deleted, saved and opened again, the questions on
// leaving, and the print of the chosen customers.
#include "Contabilita/labels/EtichetteCliFor.h"
#include "testing/BuildPaths.h"

#include "Contabilita/labels/tests/ParolePdf.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "OCX/Grid/Grid.h"
#include "OCX/Grid/GridModel.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "testing/TabOrder.h"
#include "testing/WindowDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

using labels::EtichetteCliFor;

// Drives the customer and supplier label window end to end: a menu entry opens it, its buttons and
// synthetic mouse events work it, and the results are read from its accessors, the saved layout
// files and the words of the printed PDF. Before each test the fixture seeds three customers, two
// suppliers and the shipped layout, because the window fills its grid and starts new layouts from
// them. Dialogs are scripted, so an expected message or file choice has to be queued before the
// click that raises it. In these tests page 0 is the starting page, page 1 the layout editor and
// page 2 the print page.
class FinestraEtichette : public shell_test::ShellTest {
protected:
    void SetUp() override {
        // The base fixture goes first because the lines below already use the shell, the engine
        // and the company folders.
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        // The parties are written through a connection of their own, closed again before a test
        // opens the window.
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Localita) VALUES ('C1', 'Alfa', 'Roma'), "
                                   "('C2', 'Beta', 'Milano'), ('C3', 'Gamma', 'Bari')"));
        db->Execute(QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F1', 'Fornix'), ('F2', 'Zeta')"));
        db->mClose();
        // QFile::copy does not create missing folders, so the path is made first; mkpath also
        // succeeds when the folder is already there.
        QDir().mkpath(company.iniDir());
        QFile::copy(testing_support::inBuild(LABELS_DEFAULT_LAYOUT),
                    company.iniDir() + QStringLiteral("/KJETICHETTA.ETICF"));
    }
    // Both menu entries lead to a form registered under the same name, so the side has to be
    // checked on the window itself. The result is null when no such form is open or it has another
    // type, which is why the tests assert on it before going on.
    EtichetteCliFor* apri(const char* voce) {
        general->Clicca(QString::fromLatin1(voce));
        QCoreApplication::processEvents();
        return dynamic_cast<EtichetteCliFor*>(ge.FormAperta(QStringLiteral("EtichetteCliFor")));
    }
    // Searches all descendants by object name and type, a push button unless another type is
    // given, and returns null when nothing matches both.
    template <class W = QPushButton> static W* trova(QWidget* w, const char* nome) {
        return w->findChild<W*>(QString::fromLatin1(nome));
    }
    static void clic(QWidget* w, const char* pulsante) { testing_support::click(w, pulsante); }
    // Presses the left button on the item, moves the pointer by (dx, dy) pixels and lets it go.
    static void trascina(QWidget* campo, int dx, int dy) {
        // The grab point lies 2 pixels inside the item and the later positions are relative to it,
        // so (dx, dy) is the pointer's travel in the item's own coordinates.
        const QPointF a(2, 2);
        QMouseEvent premi(QEvent::MouseButtonPress, a, campo->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &premi);
        const QPointF b = a + QPointF(dx, dy);
        // A move event names no button as its cause but reports the left one as held, which is how
        // Qt describes a drag; the release below has it the other way round. sendEvent delivers at
        // once, so the item has handled the whole drag when this helper returns.
        QMouseEvent muovi(QEvent::MouseMove, b, campo->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &muovi);
        QMouseEvent lascia(QEvent::MouseButtonRelease, b, campo->mapToGlobal(b), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &lascia);
    }
    static void doppioClic(QWidget* campo) {
        const QPointF a(2, 2);
        // The double click is sent by itself, without the press and release that come before it
        // with a real mouse, so no drag is started along the way.
        QMouseEvent e(QEvent::MouseButtonDblClick, a, campo->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &e);
    }
};

TEST_F(FinestraEtichette, EachMenuEntryOpensTheWindowOnItsSideWithEveryPartyInTheGridAndTheKeyboardGoesThroughIt) {
    EtichetteCliFor* w = apri("ApreEtichetteCli");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pagine()->currentIndex(), 0);
    // The range fields start on the first and last code of the side, here C1 and C3 of the three
    // customers inserted by SetUp.
    EXPECT_EQ(w->DaConto()->Value().toString(), QStringLiteral("C1"));
    EXPECT_EQ(w->AaConto()->Value().toString(), QStringLiteral("C3"));
    EXPECT_EQ(w->GridCliFor()->RecordCount(), 3);
    // Each page is checked while it is the current one. The helper lists the tab steps that
    // disagree with the layout, so an empty joined string means none were found.
    for (int pagina = 0; pagina < 3; ++pagina) {
        w->pagine()->setCurrentIndex(pagina);
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(w).join(QStringLiteral(", ")).toStdString(), "") << pagina;
    }
    w->pagine()->setCurrentIndex(0);
    EXPECT_FALSE(w->pagine()->tabBar()->isEnabled()) << "the pages change only through the buttons";
    // Closing goes through the parent that hosts the form. The list of open windows must then be
    // empty, or the next lookup by the shared form name could find the customers' window again; w
    // is assigned afresh before it is used.
    w->parentWidget()->close();
    ASSERT_TRUE(finestre().isEmpty());

    w = apri("ApreEtichetteFor");
    ASSERT_NE(w, nullptr);
    // The same window now works on suppliers: the side field holds F, and the range and the row
    // count come from the two rows of Fornitori instead of the three of Clienti.
    EXPECT_EQ(w->CFP()->Value().toString(), QStringLiteral("F"));
    EXPECT_EQ(w->DaConto()->Value().toString(), QStringLiteral("F1"));
    EXPECT_EQ(w->AaConto()->Value().toString(), QStringLiteral("F2"));
    EXPECT_EQ(w->GridCliFor()->RecordCount(), 2);
}

TEST_F(FinestraEtichette, ALayoutIsStartedFromTheShippedOneEditedWithTheMouseSavedAndOpenedAgain) {
    EtichetteCliFor* w = apri("ApreEtichetteCli");
    ASSERT_NE(w, nullptr);
    w->NuovaEtichetta_Click();
    ASSERT_EQ(w->pagine()->currentIndex(), 1);
    // The shipped layout brings six items, so the next one added is number 7. A new layout counts
    // as changed at once, and its provisional path has no extension yet.
    EXPECT_EQ(w->numeroCampi(), 6);
    EXPECT_TRUE(w->modificata());
    EXPECT_EQ(w->fileCorrente(), company.iniDir() + QStringLiteral("/NuovaEtichetta"));
    EXPECT_DOUBLE_EQ(w->impostazione().PassoOriz, 97);

    // A fixed text: the add buttons wait for its confirmation, and it starts 30 mm in from the corner.
    clic(w, "AggiungiTesto");
    EXPECT_TRUE(w->pannelloAperto());
    EXPECT_FALSE(trova(w, "AggiungiCampo")->isEnabled());
    EXPECT_EQ(w->ComboCampi()->currentText(), labels::TestoFissoEtichetta());
    // Confirming with no text is refused and leaves the panel open, so the same panel can be
    // filled in and confirmed by the second click.
    dialogs.expectMessage(QStringLiteral("inserire una scritta"));
    clic(w, "ConfermaCampo");
    w->Scritta()->setText(QStringLiteral("Spett.le"));
    // The size entries are padded to two characters, hence the leading blank: findText matches the
    // whole entry by default and would return -1 for "8". The blank comes back in the tag as "DIM
    // 8".
    w->ComboSize()->setCurrentIndex(w->ComboSize()->findText(QStringLiteral(" 8")));
    clic(w, "ConfermaCampo");
    ASSERT_EQ(w->numeroCampi(), 7);
    EXPECT_TRUE(trova(w, "AggiungiCampo")->isEnabled());
    EXPECT_FLOAT_EQ(w->datiCampo(7).Left, 30);
    EXPECT_FLOAT_EQ(w->datiCampo(7).Top, 30);
    EXPECT_EQ(w->datiCampo(7).tag, QStringLiteral("FONTArial|DIM 8|BOLD0|"));
    EXPECT_TRUE(w->campo(7)->isVisibleTo(w));

    // Dragging: whole millimetres with "spostamenti di 1 mm", and at least 3 mm of the item stay on the label.
    const double mm = w->mmPerPixel();
    w->Spost1mm()->setChecked(true);
    // The expected values are rounded to the nearest whole number after the pixels are converted.
    // At 0.25 mm per pixel, for example, 19 pixels right give 30 + 4.75 = 34.75, so 35, and 38
    // pixels up give 30 - 9.5 = 20.5, so 21.
    trascina(w->campo(7), 19, -38);
    EXPECT_FLOAT_EQ(w->datiCampo(7).Left, static_cast<float>(std::floor(30 + 19 * mm + 0.5)));
    EXPECT_FLOAT_EQ(w->datiCampo(7).Top, static_cast<float>(std::floor(30 - 38 * mm + 0.5)));
    // Towards the left the item stops at 0. Towards the right and the bottom it stops 3 mm before
    // the pitch, at 97 - 3 = 94 and 35 - 3 = 32, however far the pointer goes.
    trascina(w->campo(7), -1000, 0);
    EXPECT_FLOAT_EQ(w->datiCampo(7).Left, 0);
    trascina(w->campo(7), 5000, 5000);
    EXPECT_FLOAT_EQ(w->datiCampo(7).Left, 97 - 3);
    EXPECT_FLOAT_EQ(w->datiCampo(7).Top, 35 - 3);
    EXPECT_EQ(w->campo(7)->pos().x(), static_cast<int>(std::lround(94 / mm))) << "the item follows its values";

    // Item 2 opened and deleted: the items after it move down a place with their own fonts.
    dialogs.expectMessage(QStringLiteral("modificare o eliminare il campo"), platform::Answer::Yes);
    doppioClic(w->campo(2));
    ASSERT_TRUE(w->pannelloAperto());
    EXPECT_EQ(w->ComboCampi()->currentText(), QStringLiteral("ragsoc2"));
    // While the item panel is open the save is refused, so a layout cannot be written with an item
    // half edited. The panel survives the refusal, and the deletion that follows acts on the item
    // still open in it.
    dialogs.expectMessage(QStringLiteral("bisogna prima premere 'conferma campo' o 'elimina campo'"));
    clic(w, "PSalvaEtichetta");
    clic(w, "EliminaCampo");
    // With item 2 gone, the old item 3 (Indirizzo) takes its number and the added text goes from 7
    // to 6, keeping its size 8 tag. The widget of place 7 still exists but is hidden.
    ASSERT_EQ(w->numeroCampi(), 6);
    EXPECT_EQ(w->datiCampo(2).nomeCampo, QStringLiteral("Indirizzo"));
    EXPECT_EQ(w->datiCampo(6).tag, QStringLiteral("FONTArial|DIM 8|BOLD0|"));
    EXPECT_FALSE(w->campo(7)->isVisibleTo(w));
    trascina(w->campo(6), -2000, -2000); // back inside the label, or the save would refuse the layout

    // Saved: not under the shipped layout's name, then under a name of its own; opened again as it was.
    const QString file = company.workDir() + QStringLiteral("/mia.eticf");
    // The name is in lower case while the message speaks of 'KJ', so the test on the prefix
    // ignores case. The refusal saves nothing, and the second click asks for a file again.
    dialogs.expectSaveFile(company.iniDir() + QStringLiteral("/kjcopia.eticf"));
    dialogs.expectMessage(QStringLiteral("il nome non deve iniziare con 'KJ'"));
    clic(w, "PSalvaEtichetta");
    dialogs.expectSaveFile(file);
    dialogs.expectMessage(QStringLiteral("Etichetta salvata nel file\n") + file);
    clic(w, "PSalvaEtichetta");
    EXPECT_FALSE(w->modificata());
    // This is a copy, not a reference, so it still holds the saved values when the window loads
    // the file again further down.
    const labels::ImpostazioneEtichetta salvata = w->impostazione();

    // No question is queued here because the save has just cleared the changed state, and leaving
    // the editor goes straight to page 0.
    clic(w, "Chiudi");
    EXPECT_EQ(w->pagine()->currentIndex(), 0);
    dialogs.expectOpenFile(file);
    clic(w, "ApriEtichetta");
    EXPECT_EQ(w->pagine()->currentIndex(), 1);
    ASSERT_EQ(w->numeroCampi(), 6);
    // Item numbers start at 1 in the window but at 0 in the saved list, hence i - 1. Name, left
    // position and font tag are compared for the six items.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(w->datiCampo(i).nomeCampo, salvata.campi[size_t(i - 1)].nomeCampo) << i;
        EXPECT_FLOAT_EQ(w->datiCampo(i).Left, salvata.campi[size_t(i - 1)].Left) << i;
        EXPECT_EQ(w->datiCampo(i).tag, salvata.campi[size_t(i - 1)].tag) << i;
    }
}

// A name typed without the extension is saved with it, in the layouts' folder, where "Apri Etichetta" lists it.
TEST_F(FinestraEtichette, ALayoutSavedUnderABareNameGetsItsExtensionAndIsListedToOpen) {
    EtichetteCliFor* w = apri("ApreEtichetteCli");
    ASSERT_NE(w, nullptr);
    w->NuovaEtichetta_Click();
    const QString file = company.iniDir() + QStringLiteral("/clienti.eticf");
    // The dialog returns the name as typed, and the message must already show the completed path.
    // The checks below make sure that no second file is left under the bare name and that the
    // window remembers the one with the extension.
    dialogs.expectSaveFile(company.iniDir() + QStringLiteral("/clienti"));
    dialogs.expectMessage(QStringLiteral("Etichetta salvata nel file\n") + file);
    clic(w, "PSalvaEtichetta");
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_FALSE(QFile::exists(company.iniDir() + QStringLiteral("/clienti")));
    EXPECT_TRUE(QDir(company.iniDir()).entryList({QStringLiteral("*.eticf")}, QDir::Files).contains("clienti.eticf"));
    EXPECT_EQ(w->fileCorrente(), file);
}

// The label is the white box on the darker viewport around it.
TEST_F(FinestraEtichette, TheLabelIsAWhiteBoxOnTheViewport) {
    EtichetteCliFor* w = apri("ApreEtichetteCli");
    ASSERT_NE(w, nullptr);
    w->NuovaEtichetta_Click();
    auto* vista = trova<QScrollArea>(w, "Vista");
    QWidget* etichetta = vista ? vista->widget() : nullptr;
    ASSERT_TRUE(vista && etichetta);
    // The whole scroll area is grabbed, so both sample points are mapped from the label into its
    // coordinates. One lies 3 pixels inside the bottom right corner, the other in the same column
    // 10 pixels below the edge.
    const QImage img = vista->grab().toImage();
    const QPoint dentro = etichetta->mapTo(vista, QPoint(etichetta->width() - 3, etichetta->height() - 3));
    const QPoint fuori = etichetta->mapTo(vista, QPoint(etichetta->width() - 3, etichetta->height() + 10));
    // Without room below the label the outer point would miss the viewport, and the colour read
    // there would prove nothing.
    ASSERT_LT(fuori.y(), vista->viewport()->height()) << "the label leaves room below it";
    // The grabbed image is in device pixels while the points are in logical ones: at a ratio of 2,
    // point (100, 50) is read at (200, 100).
    EXPECT_EQ(img.pixelColor(dentro * img.devicePixelRatio()), QColor(Qt::white));
    EXPECT_LT(qGray(img.pixel(fuori * img.devicePixelRatio())), 200) << "the viewport is not white";
}

TEST_F(FinestraEtichette, UnsavedChangesAreKeptWhenTheUserCancelsLeavingOrClosing) {
    EtichetteCliFor* w = apri("ApreEtichetteCli");
    ASSERT_NE(w, nullptr);
    w->NuovaEtichetta_Click();
    trascina(w->campo(1), 10, 10);

    // Cancel keeps the editor on its page and the changes in memory, so the next click on the same
    // button asks again.
    dialogs.expectMessage(QStringLiteral("salvarle?"), platform::Answer::Cancel);
    clic(w, "Chiudi");
    EXPECT_EQ(w->pagine()->currentIndex(), 1);
    // Yes leads on to the save dialog. Dismissing that one, as nullopt does, has to count as not
    // saved: the page stays and the changes are still pending.
    dialogs.expectMessage(QStringLiteral("salvarle?"), platform::Answer::Yes);
    dialogs.expectSaveFile(std::nullopt);
    dialogs.expectMessage(QStringLiteral("Il file NON è stato salvato"));
    clic(w, "Chiudi");
    EXPECT_EQ(w->pagine()->currentIndex(), 1);
    EXPECT_TRUE(w->modificata());

    // Closing the window asks the same question as leaving the page, and Cancel must stop the
    // close itself, so w is still valid afterwards.
    dialogs.expectMessage(QStringLiteral("salvarle?"), platform::Answer::Cancel);
    w->parentWidget()->close();
    EXPECT_EQ(finestre(), QStringList{QStringLiteral("EtichetteCliFor")}) << "the window stays open with its changes";
    EXPECT_TRUE(w->modificata());

    dialogs.expectMessage(QStringLiteral("salvarle?"), platform::Answer::No);
    w->parentWidget()->close();
    EXPECT_TRUE(finestre().isEmpty());
}

// Labels with their outline that need the sheet's whole 210 mm (the layout an earlier build shipped: 2 x 105 mm) fit
// no output: they are refused with the reason before the output and a file name are asked. The layout shipped now
// prints with its outline on a PDF page.
TEST_F(FinestraEtichette, LabelsWhoseOutlineRunsOffThePageAreRefusedBeforeTheOutputIsAsked) {
    EtichetteCliFor* w = apri("ApreEtichetteCli");
    ASSERT_NE(w, nullptr);
    QFile spedita(company.iniDir() + QStringLiteral("/KJETICHETTA.ETICF"));
    ASSERT_TRUE(spedita.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return at the end of each piece, so the
    // replaced lines carry one too and the join gives back the same line ends. Index 3 is the
    // horizontal pitch, as the check after opening confirms.
    QList<QByteArray> righe = spedita.readAll().split('\n');
    righe[2] = " 37 \r";
    righe[3] = " 105 \r";
    const QString larga = company.workDir() + QStringLiteral("/larga.eticf");
    QFile f(larga);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(righe.join('\n'));
    // Closing writes out what QFile still buffers, so the window reads a complete file.
    f.close();
    dialogs.expectOpenFile(larga);
    clic(w, "ApriEtichetta");
    ASSERT_DOUBLE_EQ(w->impostazione().PassoOriz, 105);
    clic(w, "StampaEtichette");
    ASSERT_EQ(w->pagine()->currentIndex(), 2);
    trova<QCheckBox>(w, "StampoCornice")->setChecked(true);
    const QString pdf = company.workDir() + QStringLiteral("/cornici.pdf");
    mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(pdf));
    // Two labels of 105 mm need 210 mm, and 210 - 202 = 8 mm is the excess the message must state.
    dialogs.expectMessage(QStringLiteral("Le 2 etichette da 105 mm escono di 8 mm dalla larghezza stampabile del "
                                         "foglio (202 mm) anche senza margine sinistro"));
    clic(w, "Stampa0");
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(uscita.calls, 0) << "the output was asked for labels that cannot print";
    EXPECT_FALSE(QFile::exists(pdf));

    clic(w, "TornaAllImpostazione");
    clic(w, "Chiudi");
    w->NuovaEtichetta_Click();
    // Asking to print a layout with unsaved changes goes through the save dialog first, so both
    // its answers are queued before the click. The new layout needs 2 x 97 = 194 mm, within the
    // 202 mm.
    dialogs.expectSaveFile(company.workDir() + QStringLiteral("/spedita.eticf"));
    dialogs.expectMessage(QStringLiteral("Etichetta salvata nel file"));
    clic(w, "StampaEtichette");
    ASSERT_EQ(w->pagine()->currentIndex(), 2);
    trova<QCheckBox>(w, "StampoCornice")->setChecked(true);
    clic(w, "OptSelTutti");
    dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
    clic(w, "Stampa0");
    // The scripted output has been in place since the refused attempt, so a count of 1 means the
    // output was asked for this print and not for the earlier one.
    EXPECT_EQ(uscita.calls, 1);
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(labels_test::posti(labels_test::parole(pdf), QStringLiteral("Alfa")),
              (std::multiset<std::tuple<int, int, int>>{{1, 1 + 8, 1 + 5}}));
}

// The open and save dialogs start in the layouts' folder as the disk spells it, whatever case the suite asks it in.
TEST_F(FinestraEtichette, TheLayoutDialogsStartInTheLayoutsFolderAsTheDiskSpellsIt) {
    for (const char* cartella : {"Ini", "INI"}) {
        SCOPED_TRACE(cartella);
        const QString disco = company.programIniDir() + u'/' + QLatin1String(cartella);
        // The folder is renamed only when it is not found under this spelling. A rename takes its
        // contents along, so the shipped layout is still inside for the new label below.
        if (!QFileInfo::exists(disco)) {
            ASSERT_TRUE(QDir().rename(company.iniDir(), disco));
        }
        EtichetteCliFor* w = apri("ApreEtichetteCli");
        ASSERT_NE(w, nullptr);
        dialogs.expectOpenFile(std::nullopt);
        clic(w, "ApriEtichetta");
        ASSERT_FALSE(dialogs.fileRequests().empty());
        EXPECT_EQ(dialogs.fileRequests().back().folder, disco);

        w->NuovaEtichetta_Click();
        ASSERT_EQ(w->pagine()->currentIndex(), 1) << "the shipped layout is read from that folder";
        dialogs.expectSaveFile(std::nullopt);
        dialogs.expectMessage(QStringLiteral("Il file NON è stato salvato"));
        clic(w, "PSalvaEtichetta");
        EXPECT_EQ(dialogs.fileRequests().back().folder, disco);
        // The provisional path of a new layout has no extension, yet the name proposed to the user
        // already carries it.
        EXPECT_EQ(dialogs.fileRequests().back().fileName, QStringLiteral("NuovaEtichetta.eticf"));
        EXPECT_EQ(dialogs.pending(), 0u);
        // The cancelled save left the new layout unsaved, so closing asks; No lets the window go,
        // and the next spelling starts with none open.
        dialogs.expectMessage(QStringLiteral("salvarle?"), platform::Answer::No);
        w->parentWidget()->close();
        ASSERT_TRUE(finestre().isEmpty());
    }
}

TEST_F(FinestraEtichette, TheTickedCustomersArePrintedFromTheChosenLabel) {
    EtichetteCliFor* w = apri("ApreEtichetteCli");
    ASSERT_NE(w, nullptr);
    w->NuovaEtichetta_Click();
    const QString file = company.workDir() + QStringLiteral("/indirizzi.eticf");
    dialogs.expectSaveFile(file);
    dialogs.expectMessage(QStringLiteral("Etichetta salvata nel file"));
    clic(w, "StampaEtichette");
    ASSERT_EQ(w->pagine()->currentIndex(), 2);

    // A first row beyond the rows of the sheet is refused with a message, and the page stays open
    // for the value to be corrected.
    w->DaNvert()->setValue(9);
    dialogs.expectMessage(QStringLiteral("N.prima etichetta verticale superiore al numero etichette in verticale"));
    clic(w, "Stampa0");

    // Printing starts at the second label of the second row, as on a sheet whose first labels are
    // already used.
    w->DaNvert()->setValue(2);
    w->DaNOriz()->setValue(2);
    // The ticks a double click or the space bar sets on the grid's rows (the grid's own tests drive those).
    w->GridCliFor()->modello()->InverteSpunta(0); // C1
    w->GridCliFor()->modello()->InverteSpunta(2); // C3
    const QString pdf = company.workDir() + QStringLiteral("/indirizzi.pdf");
    mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(pdf));
    dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
    clic(w, "Stampa0");
    EXPECT_FALSE(uscita.asked.showScreen) << "no screen preview of labels";
    const auto ps = labels_test::parole(pdf);
    // Default layout: 2 across, pitches 97 x 35, margins 1; the company name 8 mm right, 5 mm down.
    EXPECT_EQ(labels_test::posti(ps, QStringLiteral("Alfa")),
              (std::multiset<std::tuple<int, int, int>>{{1, 1 + 97 + 8, 1 + 35 + 5}}));
    EXPECT_EQ(labels_test::posti(ps, QStringLiteral("Gamma")),
              (std::multiset<std::tuple<int, int, int>>{{1, 1 + 8, 1 + 2 * 35 + 5}}));
    EXPECT_TRUE(labels_test::posti(ps, QStringLiteral("Beta")).empty());
}

} // namespace
