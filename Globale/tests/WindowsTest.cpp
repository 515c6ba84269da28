// Child windows, the standard questions and messages, and the toolbar's printer key.
#include "Globale/FinestraFiglia.h"
#include "Globale/Globale.h"
#include "Globale/MainFrame.h"
#include "Globale/tests/CorniceProva.h"

#include "platform/ChosenPrinter.h"
#include "platform/Settings.h"
#include "testing/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::Answer;
using testing_support::ScriptedDialogs;

using TestFrame = testing_support::CorniceProva;

// Every test works on a main window with a workspace, frame.area, into which ge.ApreForm puts
// child windows. Questions and messages go to the scripted dialogs, which give the answer
// announced beforehand, and settings go to a temporary file.
class GlobaleWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store.isValid());
        // The printer choice is written to the settings store; without this line the tests would
        // change the settings of whoever runs them.
        platform::Settings::setStoreFileForTests(store.filePath(QStringLiteral("settings.ini")));
        ge.MdiFrm = &frame;
        ge.UtenteVorelta = QStringLiteral("MARIO");
        frame.main.show();
    }
    // The path is set for the whole process, so it has to be cleared before the temporary folder
    // disappears.
    void TearDown() override { platform::Settings::setStoreFileForTests({}); }

    // The widget has no parent here; it gets one when ApreForm places it in a subwindow. Its
    // object name is the name by which windows are found.
    QWidget* makeWindow(const QString& name) {
        auto* w = new QWidget;
        w->setObjectName(name);
        return w;
    }

    QTemporaryDir store;
    ScriptedDialogs dialogs;
    TestFrame frame;
    // Declared after frame and so destroyed before it: MdiFrm does not outlive the window it
    // points to.
    Globale ge;
};

// The last argument of ApreForm is the level the window asks for. With rights of 30, a level of 99
// is refused with a message and no window, and 30 is accepted.
TEST_F(GlobaleWindows, RightsBelowTheWindowsLevelRefuseIt) {
    ge.Diritti = 30;
    // A window is registered as a function that builds it, so that it can later be opened by name.
    ge.RegistraForm(QStringLiteral("Causali"), [&] { return makeWindow(QStringLiteral("Causali")); });
    dialogs.expectMessage(QStringLiteral("non ha i diritti"));
    EXPECT_EQ(ge.ApreForm(QStringLiteral("Causali"), 12, {}, 99), nullptr);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("l'utente MARIO non ha i diritti per questa operazione"));
    EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("PROVA SRL"));
    EXPECT_TRUE(frame.area->subWindowList().isEmpty());

    // The same level as asked is enough.
    ASSERT_NE(ge.ApreForm(QStringLiteral("Causali"), 12, {}, 30), nullptr);
    EXPECT_EQ(frame.area->subWindowList().size(), 1);
}

TEST_F(GlobaleWindows, OpeningClosesTheBackgroundAndWiresTheHelpControls) {
    ge.Diritti = 99;
    QWidget* sfondo = makeWindow(QStringLiteral("Sfondo"));
    ASSERT_TRUE(ge.ApreForm(sfondo));
    // A QPointer turns null when its object is deleted, which lets the test see the background
    // window go.
    QPointer<QMdiSubWindow> sfondoSub = frame.area->subWindowList().first();

    // Two of the labels have names starting with qvhelp, written in different cases, and must be
    // wired. The third is there to show that other labels are left alone.
    ge.RegistraForm(QStringLiteral("Clienti"), [&] {
        QWidget* w = makeWindow(QStringLiteral("Clienti"));
        (new QLabel(w))->setObjectName(QStringLiteral("QvHelp1"));
        (new QLabel(w))->setObjectName(QStringLiteral("qvhelpArchivio"));
        (new QLabel(w))->setObjectName(QStringLiteral("Etichetta"));
        return w;
    });
    // Registered as Clienti and opened as clienti: the case of the name does not matter.
    QWidget* clienti = ge.ApreForm(QStringLiteral("clienti"), 8, {}, 30);
    ASSERT_NE(clienti, nullptr);
    // A closed subwindow is deleted later, through a posted event. No event loop runs in the test,
    // so the deletion has to be carried out here or the pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sfondoSub.isNull()) << "the background window stays open";

    for (const char* name : {"QvHelp1", "qvhelpArchivio"}) {
        auto* help = clienti->findChild<QLabel*>(QString::fromLatin1(name));
        // The controls receive ge and their window as dynamic properties, which is also how a
        // label that was not wired can be recognised: it has no such property.
        EXPECT_EQ(help->property("ge").value<QObject*>(), &ge) << name;
        EXPECT_EQ(help->property("Frm").value<QObject*>(), clienti) << name;
    }
    EXPECT_FALSE(clienti->findChild<QLabel*>(QStringLiteral("Etichetta"))->property("ge").isValid());

    // Asked again, the open window comes forward; no second copy.
    EXPECT_EQ(ge.ApreForm(QStringLiteral("Clienti"), 8, {}, 30), clienti);
    EXPECT_EQ(frame.area->subWindowList().size(), 1);
    EXPECT_EQ(ge.FormAperta(QStringLiteral("CLIENTI")), clienti);

    // The pointer is passed by reference and comes back null.
    ge.ChiudeForm(clienti);
    EXPECT_EQ(clienti, nullptr);
    EXPECT_EQ(frame.area->subWindowList().size(), 1) << "ChiudeForm only clears the caller's reference";
}

// A window that asks for `voluta` to show its content and can shrink to `minima`, until it comes to need more.
class Contenuto final : public QWidget {
public:
    Contenuto(QSize v, QSize m) : voluta_(v), minima_(m) {}
    QSize sizeHint() const override { return voluta_; }
    QSize minimumSizeHint() const override { return minima_; }
    // updateGeometry tells the surrounding layout that the size hints have changed. Without it the
    // new minimum would go unnoticed until something else caused a new layout.
    void richiede(QSize minima) {
        minima_ = minima;
        updateGeometry();
    }

private:
    QSize voluta_, minima_;
};

Contenuto* finestraDi(const QString& name, QSize voluta, QSize minima) {
    auto* w = new Contenuto(voluta, minima);
    w->setObjectName(name);
    return w;
}

// Each window opens showing its content within the workspace, one step below and right of the one before, on top;
// the windows already open keep the size the user gave them.
TEST_F(GlobaleWindows, ANewWindowOpensAtItsContentsSizeInCascadeOverTheOthersWhichKeepTheirs) {
    // The size is fixed so that the first window fits easily while the second, 5000 wide, cannot.
    frame.main.resize(1366, 768);
    // The resize must have reached the workspace before it is measured.
    QCoreApplication::processEvents();
    // Subwindows are placed in the coordinates of the viewport, so the workspace starts at 0, 0.
    const QRect spazio(QPoint(0, 0), frame.area->viewport()->size());
    QWidget* primo = finestraDi(QStringLiteral("Primo"), QSize(700, 400), QSize(300, 200));
    ASSERT_TRUE(ge.ApreForm(primo, 0, {}, 0));
    // The widget handed to ApreForm is the content; the frame that is moved and resized is its
    // parent.
    auto* sw1 = qobject_cast<QMdiSubWindow*>(primo->parentWidget());
    ASSERT_NE(sw1, nullptr);
    EXPECT_GE(primo->width(), 700);
    EXPECT_GE(primo->height(), 400);
    sw1->resize(900, 500); // the user's own size
    // Read back rather than assumed, because the subwindow may adjust the size it is given.
    const QSize dato = sw1->size();

    QWidget* secondo = finestraDi(QStringLiteral("Secondo"), QSize(5000, 420), QSize(310, 200));
    ASSERT_TRUE(ge.ApreForm(secondo, 0, {}, 0));
    auto* sw2 = qobject_cast<QMdiSubWindow*>(secondo->parentWidget());
    EXPECT_EQ(sw1->size(), dato);
    EXPECT_EQ(frame.area->activeSubWindow(), sw2);
    EXPECT_GT(sw2->x(), sw1->x());
    EXPECT_GT(sw2->y(), sw1->y());
    EXPECT_TRUE(spazio.contains(sw2->geometry())) << "wider than the workspace: as wide as it";
    // The window could shrink to 310, so this check rules out one that falls back to its minimum
    // instead of using the width there is.
    EXPECT_GT(sw2->width(), spazio.width() / 2);
    EXPECT_GE(secondo->height(), 420);
    for (QMdiSubWindow* sw : frame.area->subWindowList())
        EXPECT_TRUE(spazio.contains(sw->geometry())) << sw->widget()->objectName().toStdString();
}

// A window whose content comes to need more room (a record opened) grows to it, never past the workspace, and moves
// up and left only as far as it must to stay inside.
TEST_F(GlobaleWindows, AWindowWhoseContentNeedsMoreRoomGrowsWithinTheWorkspace) {
    frame.main.resize(1366, 768);
    QCoreApplication::processEvents();
    const QSize spazio = frame.area->viewport()->size();
    Contenuto* c = finestraDi(QStringLiteral("Scheda"), QSize(400, 300), QSize(300, 200));
    ASSERT_TRUE(ge.ApreForm(c, 0, {}, 0));
    auto* sw = qobject_cast<QMdiSubWindow*>(c->parentWidget());
    ASSERT_NE(sw, nullptr);
    // A known start: the right edge at 700 and the bottom at 550, with room left on both sides.
    sw->setGeometry(200, 150, 500, 400);

    c->richiede(QSize(420, 300)); // fits as it stands
    // richiede only posts a request for a new layout; the window reacts when the events are
    // processed, so each step needs this call before it looks at the geometry.
    QCoreApplication::processEvents();
    EXPECT_EQ(sw->geometry(), QRect(200, 150, 500, 400));

    // From y = 150 a content 100 lower than the workspace would end 50 below its edge, plus the
    // height of the frame. The width of 600 still fits from x = 200, so only y has to change.
    c->richiede(QSize(600, spazio.height() - 100)); // taller than there is room below
    QCoreApplication::processEvents();
    EXPECT_EQ(c->size(), QSize(600, spazio.height() - 100));
    EXPECT_EQ(sw->x(), 200);
    EXPECT_EQ(sw->y() + sw->height(), spazio.height()) << "moved up just enough";

    c->richiede(spazio + QSize(300, 300)); // more than the workspace holds
    QCoreApplication::processEvents();
    // The window stops at the size of the workspace, and at that size the only place for it is the
    // corner.
    EXPECT_EQ(sw->geometry(), QRect(QPoint(0, 0), spazio));

    sw->showMaximized();
    // The smaller need arrives while the window is maximized; adjusting the geometry now would
    // take it out of that state.
    c->richiede(QSize(300, 200));
    QCoreApplication::processEvents();
    EXPECT_TRUE(sw->isMaximized());
}

// DocAperto returns true when the caller must stop. After Yes it hides the document, returns to
// the first tab and disables the second.
TEST_F(GlobaleWindows, DocApertoAsksBeforeDroppingAnOpenDocument) {
    struct Case {
        QString caption;
        QString documento;
        QString question;
    };
    const QString tail = QStringLiteral("\nsi vuole chiudere senza salvare i dati inseriti o modificati ");
    // The name of the document comes first, then the caption of the window, and with neither a
    // general question is asked. The tail starts with a line break of its own, so the first two
    // questions contain an empty line.
    const Case cases[] = {
        {QStringLiteral("Clienti"), QStringLiteral("Fattura 12"), QStringLiteral("Fattura 12\n") + tail},
        {QStringLiteral("Clienti"), {}, QStringLiteral("La finestra \n'Clienti'\n è aperta\n") + tail},
        {{}, {}, QStringLiteral("Documento aperto ") + tail},
    };
    for (const Case& c : cases) {
        // host is declared first and so destroyed last. The other two leave it before that;
        // otherwise it would try to delete children that live on the stack.
        QWidget host;
        QTabWidget outer(&host);
        outer.addTab(new QWidget, QStringLiteral("0"));
        outer.addTab(new QWidget, QStringLiteral("1"));
        // Starting on the second tab makes the return to the first one visible.
        outer.setCurrentIndex(1);
        QWidget inner(&host);
        // isVisible is true only when the parents are shown too.
        host.show();

        dialogs.expectMessage(c.question, Answer::No);
        EXPECT_TRUE(ge.DocAperto(&inner, &outer, c.caption, c.documento));
        const platform::Message& asked = dialogs.messages().back();
        EXPECT_EQ(asked.text, c.question);
        EXPECT_EQ(asked.title, QStringLiteral("PROVA SRL"));
        EXPECT_EQ(asked.buttons, platform::Buttons::YesNo);
        EXPECT_EQ(asked.defaultButton, 1) << "No is the default";
        EXPECT_TRUE(inner.isVisible()) << "No keeps the document";

        dialogs.expectMessage(c.question, Answer::Yes);
        EXPECT_FALSE(ge.DocAperto(&inner, &outer, c.caption, c.documento));
        EXPECT_TRUE(inner.isHidden());
        EXPECT_EQ(outer.currentIndex(), 0);
        EXPECT_FALSE(outer.isTabEnabled(1));

        // Nothing open: no question.
        const auto shown = dialogs.messages().size();
        // The document was hidden by the Yes above, and that is what counts as nothing open.
        EXPECT_FALSE(ge.DocAperto(&inner, &outer, c.caption, c.documento));
        EXPECT_EQ(dialogs.messages().size(), shown);
    }
}

// As with DocAperto, true means stop. With the last argument false the user is only informed and
// the caller always stops; with true the user may decide to go on, which hides the row.
TEST_F(GlobaleWindows, RigaApertaStopsTheCallerWhileARowIsOpen) {
    QWidget host;
    // This local frame stands for the open row and hides the fixture's member of the same name.
    QWidget frame(&host);
    host.show();

    dialogs.expectMessage(QStringLiteral("RIGA 3 APERTA"));
    EXPECT_TRUE(ge.RigaAperta(&frame, QStringLiteral("3"), false));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("RIGA 3 APERTA"));

    dialogs.expectMessage(QStringLiteral("RIGA 3 APERTA : proseguo ?"), Answer::No);
    EXPECT_TRUE(ge.RigaAperta(&frame, QStringLiteral("3"), true));
    EXPECT_FALSE(frame.isHidden());
    EXPECT_EQ(dialogs.messages().back().defaultButton, 1);

    dialogs.expectMessage(QStringLiteral("RIGA 3 APERTA : proseguo ?"), Answer::Yes);
    EXPECT_FALSE(ge.RigaAperta(&frame, QStringLiteral("3"), true));
    EXPECT_TRUE(frame.isHidden());
    EXPECT_FALSE(ge.RigaAperta(&frame, QStringLiteral("3"), true)); // hidden: nothing asked
}

TEST_F(GlobaleWindows, StandardMessagesAfterSavingAndDeleting) {
    dialogs.expectMessage(QStringLiteral("memorizzato"));
    // The second of the three extra lines is empty and leaves no gap: the third follows the first
    // directly.
    ge.MSGDocMemRegular(QStringLiteral("Fattura N."), 15, QStringLiteral("riga uno"), {}, QStringLiteral("riga tre"));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Fattura N. 15 memorizzato\nriga uno\nriga tre"));
    EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("PROVA SRL"));
    EXPECT_EQ(dialogs.messages().back().buttons, platform::Buttons::Ok);

    dialogs.expectMessage(QStringLiteral("eliminato"));
    ge.MSGDocElimRegular(QStringLiteral("Cliente"), QStringLiteral("C01"));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Cliente C01 eliminato"));
    dialogs.expectMessage(QStringLiteral("eliminato"));
    ge.MSGDocElimRegular(QStringLiteral("Cliente"), QStringLiteral("C01"), QStringLiteral("anche le scadenze"));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Cliente C01 eliminato\nanche le scadenze"));
}

TEST_F(GlobaleWindows, ScreenPrintGoesToTheChosenPrinterOrPdfFile) {
    ge.Diritti = 99;
    ASSERT_TRUE(ge.ApreForm(makeWindow(QStringLiteral("Clienti"))));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("videata.pdf"));

    // Printing into a file, as the printer dialog's PDF choice leaves it.
    QPrinter scelta;
    scelta.setOutputFormat(QPrinter::PdfFormat);
    scelta.setOutputFileName(pdf);
    // The choice is handed over as a text that printerChoice makes from the printer, so a PDF file
    // travels the same way as a printer's name.
    dialogs.expectPrinter(platform::printerChoice(scelta));
    ge.ToolBarClick(QStringLiteral("imposta stampante"));
    // The question names the destination before anything is printed, and Cancel must leave no file
    // behind.
    dialogs.expectMessage(QStringLiteral("Stampa videata corrente"), Answer::Cancel);
    ge.ToolBarClick(QStringLiteral("stampa videata"));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Stampa videata corrente\nfile PDF ") + pdf);
    EXPECT_EQ(dialogs.messages().back().buttons, platform::Buttons::OkCancel);
    EXPECT_FALSE(QFile::exists(pdf)) << "cancelled: nothing printed";
    dialogs.expectMessage(QStringLiteral("Stampa videata corrente"), Answer::Ok);
    ge.ToolBarClick(QStringLiteral("stampa videata"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the window is printed into the chosen file";
    // Every PDF file starts with these five characters, so this shows that a document was really
    // written and not just an empty file.
    EXPECT_TRUE(file.read(5) == "%PDF-");

    // A printer that is not installed is named, and nothing is asked.
    platform::saveChosenPrinter(QStringLiteral("Ufficio-2"));
    dialogs.expectMessage(QStringLiteral("Ufficio-2"));
    ge.ToolBarClick(QStringLiteral("stampa videata"));
    EXPECT_EQ(
        dialogs.texts().last(),
        QStringLiteral("La stampante Ufficio-2 non è disponibile: sceglierne un'altra con \"imposta stampante\""));
    // This message needs a system without printers, so the last part runs only on such a machine.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        platform::saveChosenPrinter({});
        dialogs.expectMessage(QStringLiteral("Nessuna stampante"));
        ge.ToolBarClick(QStringLiteral("stampa videata"));
        EXPECT_EQ(dialogs.texts().last(),
                  QStringLiteral("Nessuna stampante disponibile: sceglierne una con \"imposta stampante\""));
    }
}

// The choice is read back in two ways, through Globale and through the platform code, and both
// must give the same name.
TEST_F(GlobaleWindows, ChosenPrinterGoesToTheSettingsStore) {
    QTemporaryDir cwd;
    const QString before = QDir::currentPath();
    // The current folder is a new, empty one, so any file written with a relative path would be
    // found at the end.
    QDir::setCurrent(cwd.path());

    dialogs.expectPrinter(QStringLiteral("Ufficio-2"));
    ge.ToolBarClick(QStringLiteral("imposta stampante"));
    EXPECT_EQ(Globale::StampanteScelta(), QStringLiteral("Ufficio-2"));
    EXPECT_EQ(platform::chosenPrinter(), QStringLiteral("Ufficio-2")) << "the print job would not use it";

    dialogs.expectPrinter(std::nullopt); // cancelled: the choice stays
    ge.ToolBarClick(QStringLiteral("imposta stampante"));
    EXPECT_EQ(Globale::StampanteScelta(), QStringLiteral("Ufficio-2"));

    ge.ToolBarClick(QStringLiteral("altro"));          // other keys do nothing
    ge.ToolBarClick(QStringLiteral("stampa videata")); // no child window: ignored
    EXPECT_TRUE(QDir(cwd.path()).isEmpty()) << "nothing written into the current folder";
    // Put back before cwd is destroyed, since the folder is deleted with it and later tests would
    // be left without a current folder.
    QDir::setCurrent(before);
}

} // namespace

namespace {

TEST(GlobaleCmx, SharedFileDialogKeepsItsSettingsAndTheChosenFile) {
    ScriptedDialogs dialogs;
    Globale ge;
    // Descriptions and patterns alternate between bars, with semicolons between patterns. The Qt
    // form has one bracketed list for each entry, so the (*.txt) already in the first description
    // gives way to the full list.
    ge.Cmx.Filter = QStringLiteral("Testo (*.txt)|*.txt;*.asc|Tutti i file|*.*");
    EXPECT_EQ(ge.Cmx.qtFilter(), QStringLiteral("Testo (*.txt *.asc);;Tutti i file (*.*)"));

    ge.Cmx.FileName = QStringLiteral("proposto.txt");
    // No file stands for a cancelled dialog: the call returns false and the proposed name stays as
    // it was.
    dialogs.expectOpenFile(std::nullopt);
    EXPECT_FALSE(ge.Cmx.ShowOpen());
    EXPECT_EQ(ge.Cmx.FileName, QStringLiteral("proposto.txt"));

    dialogs.expectSaveFile(QStringLiteral("/tmp/scelto.txt"));
    EXPECT_TRUE(ge.Cmx.ShowSave());
    EXPECT_EQ(ge.Cmx.FileName, QStringLiteral("/tmp/scelto.txt"));
}

} // namespace

namespace {

// A child window of the program that counts its steps.
class Contata final : public quendal::FinestraFiglia {
public:
    // The level goes to the base class, so the window itself carries it. tieni points to a flag of
    // the test, which can change its answer while the window is open.
    Contata(Globale& ge, int diritti, bool* tieni) : FinestraFiglia(ge, diritti), tieni_(tieni) {
        setObjectName(QStringLiteral("Contata"));
    }
    int caricamenti = 0, attivazioni = 0, scaricamenti = 0;

protected:
    void Form_Load() override { ++caricamenti; }
    void Form_Activate() override { ++attivazioni; }
    // Returning false keeps the window open.
    bool Form_QueryUnload() override { return !*tieni_; }
    void Form_Unload() override { ++scaricamenti; }

private:
    bool* tieni_;
};

// The counters follow one window through its life: loading happens once, activation each time it
// comes forward, unloading only when the close is accepted.
TEST_F(GlobaleWindows, AProgramWindowRequiresItsOwnLevelAndIsLoadedActivatedAndUnloadedOnce) {
    bool tieni = false;
    ge.RegistraForm(QStringLiteral("Contata"), [&] { return new Contata(ge, 50, &tieni); });
    // The window asks for 50 by itself. A user with 30 is refused although the call asks for 0,
    // and exactly 50 is enough.
    ge.Diritti = 30;
    dialogs.expectMessage(QStringLiteral("l'utente MARIO non ha i diritti per questa operazione"));
    EXPECT_EQ(ge.ApreForm(QStringLiteral("Contata"), 0, {}, 0), nullptr) << "the caller's 0 does not lower it";
    EXPECT_TRUE(frame.area->subWindowList().isEmpty());

    ge.Diritti = 50;
    auto* f = dynamic_cast<Contata*>(ge.ApreForm(QStringLiteral("Contata"), 0, {}, 0));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caricamenti, 1);
    EXPECT_EQ(f->attivazioni, 1);

    // Another window comes forward, then this one again: activated anew.
    ASSERT_TRUE(ge.ApreForm(makeWindow(QStringLiteral("Altra"))));
    // Opening by name finds the existing window and brings it forward, so the load counter stays
    // at 1.
    ASSERT_EQ(ge.ApreForm(QStringLiteral("Contata")), f);
    EXPECT_EQ(f->caricamenti, 1);
    EXPECT_EQ(f->attivazioni, 2);

    tieni = true;
    // The close goes to the subwindow, the parent, and the content is asked through
    // Form_QueryUnload. A refusal must come before Form_Unload, so that counter is still 0.
    EXPECT_FALSE(f->parentWidget()->close()) << "its QueryUnload keeps it";
    EXPECT_EQ(f->scaricamenti, 0);
    tieni = false;
    // The raw pointer f says nothing about whether the window still exists, so its end is followed
    // through a QPointer.
    QPointer<Contata> chiusa = f;
    EXPECT_TRUE(f->parentWidget()->close());
    // f can still be read here because the deletion is only posted; the next line carries it out.
    EXPECT_EQ(f->scaricamenti, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(chiusa.isNull());
}

} // namespace
