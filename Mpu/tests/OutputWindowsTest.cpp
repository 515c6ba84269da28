// The output dialog and the screen preview, driven offscreen.
#include "Mpu/Aprist.h"
#include "Mpu/Mpu.h"
#include "Mpu/PdfMailFrm.h"
#include "Mpu/PrintWindows.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "Mpu/zstvid1.h"
#include "platform/Settings.h"
#include "testing/ScriptedDialogs.h"

#include "testing/TabOrder.h"
#include "testing/WindowDriver.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <optional>

namespace {

using mpu_test::FakeHost;

// The scripted service, keeping the save requests it was shown.
class SaveRecorder final : public platform::Dialogs {
public:
    // Takes the place of the scripted dialogs as the installed service. The destructor puts the
    // script back, so the script must outlive the recorder.
    explicit SaveRecorder(testing_support::ScriptedDialogs& s) : script(s) { platform::installDialogs(this); }
    ~SaveRecorder() override { platform::installDialogs(&script); }
    using platform::Dialogs::message;
    platform::Answer message(const platform::Message& m) override { return script.message(m); }
    std::optional<QString> input(const QString& p, const QString& t, const QString& d) override {
        return script.input(p, t, d);
    }
    std::optional<QString> inputSecret(const QString& p, const QString& t) override { return script.inputSecret(p, t); }
    std::optional<QString> openFile(const platform::FileRequest& r) override { return script.openFile(r); }
    // The request is recorded before the script answers, so a cancelled save dialog is recorded
    // too. The other calls go straight to the script, and answers queued there work as usual.
    std::optional<QString> saveFile(const platform::FileRequest& r) override {
        requests.push_back(r);
        return script.saveFile(r);
    }
    std::optional<QString> chooseFolder(const QString& t, const QString& s) override {
        return script.chooseFolder(t, s);
    }
    std::optional<QString> choosePrinter(const QString& c) override { return script.choosePrinter(c); }
    void waitNotice(const QString& t, const QString& x, int ms) override { script.waitNotice(t, x, ms); }

    testing_support::ScriptedDialogs& script;
    std::vector<platform::FileRequest> requests;
};

// Gives each test its own settings file, home folder and dialog memory. `saves` is declared after
// `dialogs` and is therefore destroyed first, which its destructor relies on.
class Windows : public ::testing::Test {
protected:
    QTemporaryDir dir;
    testing_support::ScriptedDialogs dialogs;
    SaveRecorder saves{dialogs};
    // Read when the fixture is built, before SetUp changes the environment, so that TearDown can
    // put the values back.
    QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");

    void SetUp() override {
        platform::Settings::setStoreFileForTests(dir.filePath(QStringLiteral("settings.ini")));
        // The user's documents folder of the tests lies in the temporary folder.
        qputenv("HOME", dir.path().toUtf8());
        // Qt also looks in the configuration folder for the place of the documents folder. Left
        // alone, this variable could lead the tests to the real user's documents.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        // Aprist remembers the folder of the last PDF beyond the life of one dialog; without this
        // the result would depend on the tests run before.
        tamrisk::Aprist::resetForTests();
    }
    void TearDown() override {
        platform::Settings::setStoreFileForTests({});
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }
    template <class W> static W* child(QWidget& w, const char* name) {
        W* found = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void click(QWidget& w, const char* name) { testing_support::click(&w, name); }
    // A request that offers the PDF output, with a folder but no file name. Tests that need other
    // outputs set the flags themselves.
    static tamrisk::OutputRequest request(const QString& cartella = {}) {
        tamrisk::OutputRequest r;
        r.showPdf = true;
        r.cartellaPdf = cartella;
        return r;
    }
    // Returns the path it was given, so a file can be created and named in one statement. The
    // content is on disk at return, when the QFile closes.
    QString writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QString mpuSetting(const QString& key) {
        return platform::Settings::get(QStringLiteral("Vorelta"), QStringLiteral("Mpu"), key);
    }
};

// ---- output dialog

TEST_F(Windows, TabFollowsTheLayoutOfEveryWindow) {
    // One window of each kind, held through the base class so that one loop checks them all.
    std::vector<std::unique_ptr<QWidget>> finestre;
    finestre.push_back(std::make_unique<tamrisk::Aprist>(request()));
    finestre.push_back(std::make_unique<tamrisk::PdfMailFrm>());
    finestre.push_back(std::make_unique<tamrisk::PdfMailAut>());
    finestre.push_back(std::make_unique<tamrisk::zstvid1>(QStringList{"riga"}, 5, 0.5));
    for (const auto& f : finestre) {
        f->show();
        // Widgets have their final positions only once the window is shown, so the tab order is
        // compared with the layout after the wait.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        // An empty list means that no Tab step goes against the layout. Joined into text, the
        // offending steps and the whole chain can be read in a failure.
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(f.get()).join(", ").toStdString(), "")
            << f->metaObject()->className() << ": " << testing_support::tabChain(f.get()).join(", ").toStdString();
        f->hide();
    }
}

// Shows the dialog for three requests. A frame is visible exactly when its output is offered,
// while the printer button can be disabled inside a visible frame, as in the third case.
TEST_F(Windows, FramesAndThePrinterButtonFollowTheRequest) {
    struct Case {
        bool printer, screen, pdf, printerEnabled;
    };
    const Case cases[] = {{true, true, true, true}, {false, true, false, true}, {true, false, true, false}};
    // The button also needs a printer in the system, so the expected state is worked out for the
    // machine that runs the test.
    const bool installed = !QPrinterInfo::availablePrinterNames().isEmpty();
    for (const Case& c : cases) {
        tamrisk::OutputRequest r;
        r.showPrinter = c.printer;
        r.showScreen = c.screen;
        r.showPdf = c.pdf;
        r.printerEnabled = c.printerEnabled;
        tamrisk::Aprist dlg(r);
        dlg.show();
        EXPECT_EQ(child<QGroupBox>(dlg, "FrameStampante")->isVisible(), c.printer);
        EXPECT_EQ(child<QGroupBox>(dlg, "FrameVideo")->isVisible(), c.screen);
        EXPECT_EQ(child<QGroupBox>(dlg, "FramePdf")->isVisible(), c.pdf);
        EXPECT_EQ(child<QPushButton>(dlg, "Command3")->isEnabled(), c.printerEnabled && installed);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Selezione output di stampa "));
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << "no printer installed is no error";
}

// The printers offered are the system's, as this machine has them; with none, the dialog says so.
TEST_F(Windows, ThePrinterListIsTheSystemsOrSaysThereIsNone) {
    // The expected list comes from Qt on the same machine, so the test holds with and without
    // printers.
    const QStringList sistema = QPrinterInfo::availablePrinterNames();
    tamrisk::Aprist dlg(request());
    dlg.show();
    auto* lista = child<QComboBox>(dlg, "Combo1");
    QStringList offerte;
    for (int i = 0; i < lista->count(); ++i)
        offerte << lista->itemText(i);
    EXPECT_EQ(offerte, sistema);
    EXPECT_EQ(lista->isEnabled(), !sistema.isEmpty());
    auto* nessuna = child<QLabel>(dlg, "NessunaStampante");
    EXPECT_EQ(nessuna->isVisible(), sistema.isEmpty());
    // The text is there even while the label is hidden, so it is checked on every machine.
    EXPECT_EQ(nessuna->text(), QStringLiteral("Nessuna stampante installata nel sistema"));
}

TEST_F(Windows, ButtonsCloseWithTheirCode) {
    struct Case {
        const char* button;
        int scelta;
        QString nomePdf;
    };
    const QString folder = dir.filePath(QStringLiteral("pdf"));
    QDir().mkpath(folder);
    // The code tells the job what was chosen: 2 cancel, 6 screen, 8 PDF. Only the PDF button fills
    // in a file name, which starts with the folder and a slash.
    const Case cases[] = {{"Command1", 2, {}}, {"Command2", 6, {}}, {"Command5", 8, folder + QStringLiteral("/")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        tamrisk::Aprist dlg(request(folder));
        dlg.show();
        click(dlg, c.button);
        EXPECT_FALSE(dlg.isVisible());
        // The choice is read after the dialog has closed; it stays available as long as the object
        // exists.
        EXPECT_EQ(dlg.choice().scelta, c.scelta);
        // A PDF goes to the folder, under a name of its own.
        if (c.nomePdf.isEmpty())
            EXPECT_TRUE(dlg.choice().nomePdf.isEmpty());
        else
            EXPECT_TRUE(dlg.choice().nomePdf.startsWith(c.nomePdf + QStringLiteral("Vorelta ")))
                << dlg.choice().nomePdf.toStdString();
        EXPECT_FALSE(dlg.choice().email);
    }
}

// Closing the window gives the same code as the cancel button, yet the mail and orientation boxes
// are reported as they were left.
TEST_F(Windows, CloseBoxIsCancelButKeepsTheTicks) {
    tamrisk::Aprist dlg(request());
    dlg.show();
    click(dlg, "InviaEmail");
    click(dlg, "OrizzX");
    dlg.close();
    EXPECT_EQ(dlg.choice().scelta, 2);
    EXPECT_TRUE(dlg.choice().email);
    EXPECT_TRUE(dlg.choice().orizzontale);
}

TEST_F(Windows, PdfWithoutANameGoesToItsFolderOrToTheDocumentsUnderANameOfItsOwn) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Stops the test if the documents folder is not inside the temporary one, before anything is
    // written there.
    ASSERT_TRUE(documents.startsWith(dir.path())) << documents.toStdString();
    QDir().mkpath(documents);
    const QString other = dir.filePath(QStringLiteral("ditta"));
    QDir().mkpath(other);
    // The first pass has a folder in the request; the second has none and must fall back to the
    // documents.
    for (const QString& cartella : {other, QString()}) {
        SCOPED_TRACE(cartella.toStdString());
        const QString folder = cartella.isEmpty() ? documents : cartella;
        // Prints made one after the other, within the same second too: each keeps its file.
        QStringList nomi;
        for (int i = 0; i < 3; ++i) {
            tamrisk::Aprist dlg(request(cartella));
            dlg.show();
            click(dlg, "Command5");
            EXPECT_EQ(dlg.choice().scelta, 8);
            const QString nome = dlg.choice().nomePdf;
            EXPECT_EQ(QFileInfo(nome).absolutePath(), folder);
            EXPECT_TRUE(QFileInfo(nome).fileName().startsWith(QStringLiteral("Vorelta 2"))) << nome.toStdString();
            EXPECT_TRUE(nome.endsWith(QStringLiteral(".pdf")));
            EXPECT_FALSE(nomi.contains(nome)) << nome.toStdString();
            // Writing the file takes the name, as a finished print would, so the next dialog has
            // to find another one.
            writeFile(nome, "stampa " + QByteArray::number(i));
            nomi << nome;
            // Clears the memory of the last PDF: what keeps the names apart must not depend on it.
            tamrisk::Aprist::resetForTests();
        }
        // All three files are read back at the end, when a later print could already have replaced
        // an earlier one.
        for (int i = 0; i < 3; ++i) {
            QFile f(nomi[i]);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "stampa " + QByteArray::number(i)) << "an earlier print was written over";
        }
    }
}

// Runs "Salva con nome" through its possible endings. Only a file with content leads to the
// question, and both a cancelled dialog and a No leave the output dialog open for another choice.
TEST_F(Windows, SaveAsStartsFromThePresetFolderAndAsksBeforeReplacing) {
    const QString existing = writeFile(dir.filePath(QStringLiteral("pieno.pdf")), "%PDF-1.4");
    const QString empty = writeFile(dir.filePath(QStringLiteral("vuoto.pdf")), "");
    struct Case {
        const char* name;
        std::optional<QString> chosen;
        std::optional<platform::Answer> replace;
        bool closes;
    };
    // `chosen` is the answer of the save dialog, empty for cancel; `replace` is the answer to the
    // question, empty when no question may appear.
    const Case cases[] = {
        {"cancelled", std::nullopt, std::nullopt, false},
        {"existing, no", existing, platform::Answer::No, false},
        {"existing, yes", existing, platform::Answer::Yes, true},
        {"empty file asks nothing", empty, std::nullopt, true},
        {"new file", dir.filePath(QStringLiteral("nuovo.pdf")), std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saves.requests.clear();
        tamrisk::OutputRequest r = request();
        // A full name in the request ticks the box by itself. The save dialog gets it in two
        // parts, the folder with its final slash and the file name.
        r.nomePdf = QStringLiteral("/srv/documenti/fattura.pdf");
        tamrisk::Aprist dlg(r);
        dlg.show();
        EXPECT_TRUE(child<QCheckBox>(dlg, "SalvaPdfConNome")->isChecked());
        dialogs.expectSaveFile(c.chosen);
        if (c.replace)
            dialogs.expectMessage(QStringLiteral("Il file ") + *c.chosen + QStringLiteral(" esiste già : sostituisco"),
                                  *c.replace);
        click(dlg, "Command5");
        ASSERT_EQ(saves.requests.size(), 1u);
        EXPECT_EQ(saves.requests[0].folder, QStringLiteral("/srv/documenti/"));
        EXPECT_EQ(saves.requests[0].fileName, QStringLiteral("fattura.pdf"));
        EXPECT_FALSE(saves.requests[0].confirmOverwrite) << "the file dialog would ask a second time";
        if (c.replace) {
            EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("esporta pdf"));
            EXPECT_EQ(dialogs.messages().back().defaultButton, 1) << "No is the default";
        }
        // The dialog is gone only when a file was settled; otherwise the user can still pick
        // another output.
        EXPECT_EQ(dlg.isVisible(), !c.closes);
        if (c.closes) {
            EXPECT_EQ(dlg.choice().scelta, 8);
            EXPECT_EQ(dlg.choice().nomePdf, *c.chosen);
        }
        tamrisk::Aprist::resetForTests();
    }
}

// The next print's "Salva con nome" starts where the last PDF went, but proposes a name of its own: the last
// name is another print's file, which an Enter would replace.
TEST_F(Windows, SaveAsOfTheNextPrintStartsInTheLastFolderUnderANewName) {
    // No reset between the dialogs here: the folder remembered from the first one is what the
    // later ones are checked against.
    const QString fattura = writeFile(dir.filePath(QStringLiteral("fattura.pdf")), "%PDF-1.4 fattura");
    {
        tamrisk::Aprist dlg(request());
        dlg.show();
        click(dlg, "SalvaPdfConNome");
        dialogs.expectSaveFile(fattura);
        dialogs.expectMessage(QStringLiteral("Il file ") + fattura + QStringLiteral(" esiste già : sostituisco"),
                              platform::Answer::Yes);
        click(dlg, "Command5");
        ASSERT_EQ(dlg.choice().nomePdf, fattura);
    }
    // Two passes, both cancelled: the second shows that cancelling does not make the dialog forget
    // the folder.
    for (int stampa = 0; stampa < 2; ++stampa) {
        SCOPED_TRACE(stampa);
        saves.requests.clear();
        tamrisk::Aprist dlg(request());
        dlg.show();
        click(dlg, "SalvaPdfConNome");
        dialogs.expectSaveFile(std::nullopt);
        click(dlg, "Command5");
        ASSERT_EQ(saves.requests.size(), 1u);
        EXPECT_EQ(saves.requests[0].folder, dir.path() + u'/');
        EXPECT_TRUE(saves.requests[0].fileName.startsWith(QStringLiteral("Vorelta 2")))
            << saves.requests[0].fileName.toStdString();
        EXPECT_TRUE(dlg.isVisible()) << "a cancelled save dialog leaves the output choice open";
    }
}

TEST_F(Windows, MailStartsTickedOnlyWhenTheCallerProposesIt) {
    struct Case {
        bool recipient, proposed, ticked;
    };
    // Both are needed for the tick: a proposal without a recipient and a recipient without a
    // proposal leave it off.
    const Case cases[] = {{false, true, false}, {true, true, true}, {true, false, false}};
    for (const Case& c : cases) {
        tamrisk::OutputRequest r = request(dir.path());
        r.inviaEmail = c.recipient;
        r.emailProposta = c.proposed;
        tamrisk::Aprist dlg(r);
        dlg.show();
        EXPECT_EQ(child<QCheckBox>(dlg, "InviaEmail")->isChecked(), c.ticked) << c.recipient << c.proposed;
        // The frame with the mail options is visible only while the box is ticked.
        EXPECT_EQ(child<QWidget>(dlg, "Frame1")->isVisible(), c.ticked);
    }
}

// "visualizzo subito" shown ticked for a missing setting is what the job then does: it opens the PDF at once.
TEST_F(Windows, TheOpeningBoxShownIsWhatTheJobDoes) {
    // Removes the whole group, so the setting behind the box is missing and not merely empty.
    platform::Settings::remove(QStringLiteral("Vorelta"), QStringLiteral("Mpu"));
    {
        tamrisk::Aprist dlg(request(dir.path()));
        EXPECT_TRUE(child<QCheckBox>(dlg, "VisualizzoSubitoPDF")->isChecked());
    }
    QStringList aperti;
    // The opener only records the path, so no viewer starts during the test.
    tamrisk::setDocumentOpener([&aperti](const QString& p) { aperti << p; });
    const QString pdf = dir.filePath(QStringLiteral("subito.pdf"));
    {
        // A scripted choice takes the place of the dialog, and the job runs to EndDoc as in a real
        // print. That nothing is asked and the file is opened once shows that the job reads the
        // missing setting as the dialog does.
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));
        mpu_test::FakeHost host;
        Mpu job;
        ASSERT_TRUE(job.ConfermaStampa(false, &host));
        job.Apri();
        job.PrintX(QStringLiteral("prova"), 10, 10);
        job.EndDoc();
    }
    // The opener holds a reference to the local list, so it is cleared before that list goes away.
    tamrisk::setDocumentOpener({});
    EXPECT_EQ(aperti, QStringList{pdf});
    EXPECT_TRUE(dialogs.texts().isEmpty()) << "no question";
}

// Starts from a missing and from two stored values of VoreltaMail. With none, OutLook is selected
// and "1" is written when the PDF is confirmed, so the default becomes a stored value.
TEST_F(Windows, MailOptionsAndOpeningBoxFollowTheirSettings) {
    struct Case {
        std::optional<QString> way;
        const char* selected;
        QString saved;
    };
    const Case cases[] = {{std::nullopt, "OutLook", "1"},
                          {QStringLiteral("1"), "OutLook", "1"},
                          {QStringLiteral("-1"), "NoOutLook", "-1"}};
    for (const Case& c : cases) {
        // Each case unticks the opening box, which is stored; removing the group brings the
        // missing state back for the next case.
        platform::Settings::remove(QStringLiteral("Vorelta"), QStringLiteral("Mpu"));
        if (c.way)
            platform::Settings::save(QStringLiteral("Vorelta"), QStringLiteral("Mpu"), QStringLiteral("VoreltaMail"),
                                     *c.way);
        tamrisk::Aprist dlg(request(dir.path()));
        dlg.show();
        EXPECT_FALSE(child<QWidget>(dlg, "Frame1")->isVisible());
        EXPECT_TRUE(child<QCheckBox>(dlg, "VisualizzoSubitoPDF")->isChecked()) << "missing counts as ticked";
        click(dlg, "InviaEmail");
        EXPECT_TRUE(child<QWidget>(dlg, "Frame1")->isVisible());
        EXPECT_TRUE(child<QRadioButton>(dlg, c.selected)->isChecked());
        click(dlg, "VisualizzoSubitoPDF");
        // This box is saved at the click itself, before the dialog is confirmed. The mail option
        // is checked only after Command5.
        EXPECT_EQ(mpuSetting(QStringLiteral("VisualizzoSubitoPDF")), QStringLiteral("0"));
        click(dlg, "Command5");
        EXPECT_EQ(mpuSetting(QStringLiteral("VoreltaMail")), c.saved);
        EXPECT_TRUE(dlg.choice().email);
    }
}

TEST_F(Windows, PageInformationDescribesTheCurrentPrinter) {
    struct Case {
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        QString paper, sheet;
    };
    // The sheet is given as width by height, so landscape puts the longer side first. Letter is
    // 21.59 cm wide: the sheet line shows 21,5 and the paper name 21,6. A5 has no paper name, but
    // its measures are still shown.
    const Case cases[] = {
        {QPageSize::A4, QPageLayout::Portrait, "A4 (21 x 29,7 cm)", "Foglio cm. 21 x 29,7  - Orientamento verticale"},
        {QPageSize::Letter, QPageLayout::Landscape, "Lettera (21,6 x 27,9 cm).",
         "Foglio cm. 27,9 x 21,5  - Orientamento orizzontale"},
        {QPageSize::A5, QPageLayout::Portrait, "", "Foglio cm. 14,8 x 21  - Orientamento verticale"},
    };
    const QLocale before;
    // The expected texts have a decimal comma, so the locale is fixed for the loop and put back
    // afterwards.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QPrinter& printer = tamrisk::currentPrinter();
    // The current printer is shared by the whole program, so its layout is kept here and restored
    // after the loop.
    const QPageLayout kept = printer.pageLayout();
    for (const Case& c : cases) {
        printer.setPageSize(QPageSize(c.size));
        printer.setPageOrientation(c.orientation);
        tamrisk::Aprist dlg(request());
        dlg.show();
        dlg.mostraDimensioni();
        EXPECT_EQ(child<QLabel>(dlg, "Label3")->text(), c.paper);
        EXPECT_EQ(child<QLabel>(dlg, "Label2")->text(), c.sheet);
        EXPECT_TRUE(child<QLabel>(dlg, "Label4")->text().startsWith(QStringLiteral("Area stamp. cm ")));
        EXPECT_FALSE(child<QPushButton>(dlg, "Command4")->isVisible());
    }
    printer.setPageLayout(kept);
    QLocale::setDefault(before);

    // A right click on the background turns the information on and off, and remembers it.
    tamrisk::Aprist dlg(request());
    dlg.show();
    auto* label = child<QLabel>(dlg, "Label2");
    const QString key = QStringLiteral("dimensioni");
    // The information starts switched off, so the first right click must store "si" and the second
    // "no".
    for (const QString& expected : {QStringLiteral("si"), QStringLiteral("no")}) {
        // The event is sent to the dialog itself, at a point near its corner, and needs that point
        // in both local and global coordinates.
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(1, 1), dlg.mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(&dlg, &e);
        EXPECT_EQ(platform::Settings::get(QStringLiteral("vorelta"), QStringLiteral("print"), key), expected);
        EXPECT_EQ(label->isVisible(), expected == QStringLiteral("si"));
    }
}

TEST_F(Windows, HelpIconOpensTheDialogsHelpDocument) {
    QStringList opened;
    tamrisk::setDocumentOpener([&opened](const QString& p) { opened << p; });
    tamrisk::Aprist dlg(request());
    dlg.show();
    auto* icona = dlg.findChild<QPushButton*>(QStringLiteral("Picture1"));
    // ASSERT ends the test here if the button is missing, since the next lines use the pointer.
    ASSERT_NE(icona, nullptr);
    EXPECT_EQ(icona->text(), QString()) << "an icon, no lone question mark";
    EXPECT_FALSE(icona->icon().isNull());
    EXPECT_EQ(icona->toolTip(), QStringLiteral("Clicca per istruzioni"));
    click(dlg, "Picture1");
    tamrisk::setDocumentOpener({});
    // The document is looked for beside the program, not in the current folder.
    EXPECT_EQ(opened,
              QStringList{QCoreApplication::applicationDirPath() + QStringLiteral("/QvHelpPdf/ZApriSt-QvHelp1.pdf")});
    EXPECT_TRUE(dlg.isVisible());
}

// ---- the two windows in a print

// Runs `step` on the modal window of type W as soon as it is shown.
template <class W> void onModal(std::function<void(W&)> step) {
    // Call this before the statement that opens the window, because that statement does not return
    // until the window closes. The timer fires inside the window's own event loop; while no modal
    // window of type W is up, the step is queued again. It is captured by value because onModal
    // has returned by then.
    QTimer::singleShot(0, [step] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()))
            step(*w);
        else
            onModal<W>(step);
    });
}

TEST_F(Windows, ScreenPrintGoesThroughTheDialogAndThePreview) {
    // Puts the real windows behind the job, so ConfermaStampa and EndDoc open them and the steps
    // queued with onModal operate them.
    tamrisk::StandardWindows windows;
    FakeHost host;
    Mpu job;
    onModal<tamrisk::Aprist>([](tamrisk::Aprist& dlg) { click(dlg, "Command2"); });
    ASSERT_TRUE(job.ConfermaStampa(false, &host));
    EXPECT_TRUE(job.SuVideo());
    job.Apri();
    job.ValoreCampo(1, QStringLiteral("Rossi"));
    // The eight $ signs are the width of the field: "Rossi" is filled up with three blanks, as the
    // expected row shows.
    job.MPUVP(QStringLiteral("Cliente $$$$$$$$"));
    job.MPUVP(QStringLiteral("Fine"));
    QStringList shown;
    // Queued before EndDoc, which shows the preview and waits for it. Rejecting the window at the
    // end of the step lets EndDoc return.
    onModal<tamrisk::zstvid1>([&shown](tamrisk::zstvid1& w) {
        auto* grid = w.findChild<QListView*>(QStringLiteral("Grid1"));
        for (int i = 0; i < grid->model()->rowCount(); ++i)
            shown << grid->model()->index(i, 0).data().toString();
        w.reject();
    });
    job.EndDoc();
    EXPECT_EQ(shown, (QStringList{"Cliente Rossi   ", "Fine"}));
}

// From the keyboard: the dialog opens on the first output offered, Tab walks its chain, Enter takes the output
// that has the focus (the first one unless Tab moved on), Escape cancels, and the focus goes back to the field of
// the window that asked for the print.
TEST_F(Windows, KeyboardChoosesTheOutputAndGivesTheFocusBack) {
    const bool printer = !QPrinterInfo::availablePrinterNames().isEmpty();
    struct Case {
        bool screen;
        // -1 stands for as many as it takes to reach the end of the chain, whose length depends on
        // the printers installed.
        int tabs; // Tab presses before the key
        Qt::Key key;
        const char* focused; // the button with the focus once the dialog opens
        int scelta;
    };
    // The first output offered is the printer if the system has one, otherwise the screen. The
    // expected button and code are chosen to match, so the cases hold on both kinds of machine.
    const char* first = printer ? "Command3" : "Command2";
    const int firstCode = printer ? 7 : 6;
    const Case cases[] = {
        {true, 0, Qt::Key_Return, first, firstCode},
        {true, 0, Qt::Key_Escape, first, 2},
        {false, 0, Qt::Key_Return, printer ? "Command3" : "Command5", printer ? 7 : 8},
        // Tab walks on to "Annulla", whose Enter cancels.
        {true, -1, Qt::Key_Return, first, 2},
    };
    tamrisk::StandardWindows windows;
    QWidget documento;
    documento.setObjectName(QStringLiteral("FattureCli"));
    // The field that must get the focus back. The second field gives the focus another place to
    // land, so a return to the right one means something.
    auto* campo = new QLineEdit(&documento);
    campo->setObjectName(QStringLiteral("Conferma"));
    new QLineEdit(&documento);
    documento.show();
    documento.activateWindow();
    // Keyboard focus belongs to the active window, so the cases start only once this one is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&documento));
    // Names the window that asks for the print; it is cleared at the end of the test, before
    // `documento` is destroyed.
    saves.setOwner(&documento);
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::number(&c - cases).toStdString());
        campo->setFocus();
        tamrisk::OutputRequest r = request(dir.path());
        r.showScreen = c.screen;
        QString openedOn;
        QStringList walked, chain;
        onModal<tamrisk::Aprist>([&](tamrisk::Aprist& dlg) {
            openedOn = dlg.focusWidget() ? dlg.focusWidget()->objectName() : QString();
            dlg.activateWindow();
            // The focus arrives with window events, so it is waited for. If it fails, the dialog
            // is rejected, because choose() would otherwise never return.
            if (!QTest::qWaitFor(
                    [&dlg] { return dlg.isActiveWindow() && QApplication::focusWidget() == dlg.focusWidget(); })) {
                ADD_FAILURE() << "the dialog did not take the focus";
                dlg.reject();
                return;
            }
            chain = testing_support::tabChain(&dlg);
            // Tab stops once in a group of radio buttons, on the one ticked.
            chain.removeAll(QStringLiteral("OrizzX"));
            chain.removeAll(QStringLiteral("OutLook"));
            // Steps from the opening button to the last in the chain: with 6 names and the start
            // at index 0, 6 - 0 - 1 = 5.
            const int tabs = c.tabs >= 0 ? c.tabs : int(chain.size() - chain.indexOf(openedOn) - 1);
            walked << openedOn;
            for (int i = 0; i < tabs; ++i) {
                // The focus widget is looked up again for each key, since every Tab moves it.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                walked << QApplication::focusWidget()->objectName();
            }
            QTest::keyClick(QApplication::focusWidget(), c.key);
            if (dlg.isVisible()) {
                ADD_FAILURE() << "the key left the dialog open";
                // Rejecting turns a key that did nothing into a failure instead of a test that
                // hangs.
                dlg.reject();
            }
        });
        // Runs the dialog and the step queued above, and returns once the dialog is closed.
        const tamrisk::OutputChoice scelta = tamrisk::outputDialog()->choose(r);
        EXPECT_EQ(openedOn.toStdString(), c.focused);
        EXPECT_EQ(scelta.scelta, c.scelta);
        if (c.tabs < 0) {
            // The names met with Tab must be the rest of the chain, in the same order and without
            // gaps.
            EXPECT_EQ(walked, chain.mid(chain.indexOf(openedOn)));
        }
        // The focus goes back through events after the dialog closes, so it is waited for rather
        // than read at once.
        EXPECT_TRUE(QTest::qWaitFor([campo] { return QApplication::focusWidget() == campo; }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
    saves.setOwner(nullptr);
}

// ---- screen preview

TEST_F(Windows, PreviewOffersSizesFromTwoToTwenty) {
    tamrisk::zstvid1 w({QStringLiteral("riga")}, 5, 0);
    // Sixteen sizes in steps of 1.2, from 2 to 2 + 15 * 1.2 = 20, each with a leading blank.
    EXPECT_EQ(w.dimensioni(), (QStringList{" 2", " 3.2", " 4.4", " 5.6", " 6.8", " 8", " 9.2", " 10.4", " 11.6",
                                           " 12.8", " 14", " 15.2", " 16.4", " 17.6", " 18.8", " 20"}));
    // The starting size 9 is not one of the sizes listed; the box can be edited and shows it as
    // text.
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentText(), QStringLiteral("9"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("visualizzazione stampa"));
    const int at9 = w.larghezzaColonna();
    child<QComboBox>(w, "Combo1")->setEditText(QStringLiteral(" 20"));
    w.applicaDimensione();
    // 20 / 9 is about 2.2, so the column must grow to more than twice its width.
    EXPECT_GT(w.larghezzaColonna(), at9 * 2) << "a larger size widens the column with it";
}

TEST_F(Windows, PreviewCopiesEveryRowAfterALineFeed) {
    struct Case {
        QStringList rows;
        QString clipboard;
    };
    // The line feed stands before each row, not between rows, so the text begins with one. Blank
    // rows and blanks at the end of a row are kept.
    const Case cases[] = {{{}, ""}, {{"A", "B"}, "\nA\nB"}, {{"", "x  "}, "\n\nx  "}};
    for (const Case& c : cases) {
        // Known content beforehand: copying an empty preview must replace it with nothing, not
        // leave it there.
        QApplication::clipboard()->setText(QStringLiteral("prima"));
        tamrisk::zstvid1 w(c.rows, 4, 0);
        click(w, "Command3");
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard);
    }
}

TEST_F(Windows, PreviewSavesWindowsTextAndAsksBeforeReplacing) {
    const QString full = writeFile(dir.filePath(QStringLiteral("pieno.txt")), "vecchio");
    const QString empty = writeFile(dir.filePath(QStringLiteral("vuoto.txt")), "");
    const QStringList rows{QStringLiteral("Società è più €"), QStringLiteral("  Totale   1.234,50")};
    // Windows-1252 text, one byte for each accented letter and 0x80 for the euro sign, with CR and
    // LF after every row, the last included.
    const QByteArray expected = "Societ\xe0 \xe8 pi\xf9 \x80\r\n  Totale   1.234,50\r\n";
    struct Case {
        const char* name;
        QStringList rows;
        std::optional<QString> chosen;
        std::optional<platform::Answer> replace;
        QByteArray content; // of the chosen file afterwards
    };
    // The No case must come before the Yes case: both use the same file, and No has to find the
    // old content still in it.
    const Case cases[] = {
        {"empty file asks nothing", rows, empty, std::nullopt, expected},
        {"full file, no", rows, full, platform::Answer::No, "vecchio"},
        {"full file, yes", rows, full, platform::Answer::Yes, expected},
        {"empty print", {}, dir.filePath(QStringLiteral("nessuna.txt")), std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tamrisk::zstvid1 w(c.rows, 20, 0);
        dialogs.expectSaveFile(c.chosen);
        if (c.replace)
            dialogs.expectMessage(QStringLiteral(" esiste già : sostituisco"), *c.replace);
        // The closing message appears when the file was written, that is when no question came up
        // or the answer was Yes. After a No the question is the last message, under the same
        // title.
        const bool saved = !c.replace || *c.replace == platform::Answer::Yes;
        if (saved)
            dialogs.expectMessage(QStringLiteral("Visualizzazione Stampa salvata in ") + *c.chosen);
        click(w, "Command2");
        EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("visualizzazione stampa"));
        QFile f(*c.chosen);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.content);
    }
    dialogs.expectSaveFile(std::nullopt);
    tamrisk::zstvid1 w(rows, 20, 0);
    click(w, "Command2"); // cancelled: nothing shown, nothing written
    // Nothing is left in the queue, so the save dialog was really shown and then cancelled.
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(Windows, PreviewPrintsTheHeadingAndEveryRowOnTheCurrentPrinter) {
    const QString pdf = dir.filePath(QStringLiteral("carta.pdf"));
    QPrinter& printer = tamrisk::currentPrinter();
    // The preview prints on the program's current printer, which is pointed at a file for this
    // test and set back below.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QStringList rows;
    for (int i = 1; i <= 120; ++i)
        rows << QStringLiteral("Riga %1").arg(i);
    {
        tamrisk::zstvid1 w(rows, 10, 0);
        dialogs.expectMessage(QStringLiteral("Conferma stampa della visualizzazione"), platform::Answer::No);
        click(w, "Command1");
        // A No must stop before the printer is started, so the file does not exist yet.
        EXPECT_FALSE(QFile::exists(pdf));
        dialogs.expectMessage(QStringLiteral("Conferma stampa della visualizzazione"), platform::Answer::Yes);
        click(w, "Command1");
    }
    printer.setOutputFileName({});
    printer.setOutputFormat(QPrinter::NativeFormat);

    EXPECT_TRUE(mpu_test::pdfSound(pdf));
    // 120 rows do not fit on one page, so the test also covers the page break.
    EXPECT_GE(mpu_test::pdfPageCount(pdf), 2);
    QStringList lines;
    // Blank lines and margins are dropped, so only the text and its order count.
    for (const QString& page : mpu_test::pdfPages(pdf))
        for (const QString& l : page.split(u'\n', Qt::SkipEmptyParts))
            if (!l.trimmed().isEmpty())
                lines << l.trimmed();
    // The heading is expected once, before the first row, and no row may be lost or repeated where
    // the page changes.
    EXPECT_EQ(lines, QStringList{QStringLiteral("stampa ottenuta dalla visualizzazione")} + rows);
    EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("visualizzazione stampa"));
}

} // namespace
