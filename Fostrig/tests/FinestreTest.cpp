/*
 * Runs the template designer's windows against template files in temporary folders and checks what
 * the user would see and what ends up on disk. A test of the start window or of Form2 fills a
 * folder, hands the window a Stato, and the two share the chosen template through DirModelli and
 * NomeModello. Dialogs are answered from a ScriptedDialogs queue, so an expectation has to be
 * queued before the call that raises the dialog. Outcomes are read from child widgets found by
 * object name, from signal spies, or from a second Modello that loads the saved file. Where a
 * Form2 is closed with no answer queued for the save question, ModelloModificato is usually
 * cleared first.
 */
#include "Fostrig/Form2.h"
#include "Fostrig/FrmCampo.h"
#include "Fostrig/FrmImmagine.h"
#include "Fostrig/Modello.h"
#include "Fostrig/Programma.h"
#include "Fostrig/SelezioneArchivifrm.h"
#include "Mpu/Aprist.h"
#include "Mpu/PrintWindows.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "platform/Settings.h"
#include "testing/BuildPaths.h"
#include "testing/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A working folder whose main program's "ini" folder holds the invoice base template.
struct Lavoro {
    // Declared first, so it is destroyed last: the folder and all files in it disappear only after
    // the other members are gone.
    QTemporaryDir w;
    // Ends with a slash, because file names are appended to it directly and it is compared as it
    // stands with DirModelli.
    QString ini;
    fostrig::Stato stato;
    Lavoro() {
        ini = w.path() + QStringLiteral("/Contabilita/ini/");
        QDir().mkpath(ini);
        // A sibling without an "ini" folder. The start window receives only the parent path and
        // still has to settle on Contabilita/ini, which the first test checks through DirModelli.
        QDir().mkpath(w.path() + QStringLiteral("/Altro"));
        // The contents are those of the supplier-order layout; only the KJFATTURA name makes the
        // file the base for invoices.
        QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KJORDFOR.mod"),
                    ini + QStringLiteral("KJFATTURA.mod"));
    }
};

// A typed name becomes a file name inside the template folder, so one that climbs out of it must
// be refused before anything is written. The second half shows that an ordinary name still works
// after a refusal in the same window.
TEST(FostrigFinestre, NewTemplateNameCannotLeaveTheTemplateFolder) {
    Lavoro l;
    // The window works on l.stato by reference as far as the test can see: the choice it makes is
    // read back from there further down, so l has to outlive s.
    auto* s = new fostrig::SelezioneArchivifrm(l.stato, l.w.path());
    QSignalSpy apre(s, &fostrig::SelezioneArchivifrm::apriModello);
    EXPECT_EQ(s->modelli()->count(), 0) << "base templates are hidden";
    EXPECT_TRUE(s->findChild<QLabel*>(QStringLiteral("Label3"))->text().endsWith(QStringLiteral(" No")))
        << "the development mode, off, as the user reads it";
    {
        testing_support::ScriptedDialogs dialogs;
        // Two levels up from Contabilita/ini is the temporary folder itself, so an unchecked name
        // would create fuori.Mod exactly where the existence check below looks.
        dialogs.expectInput(QStringLiteral("Digitare un nome per il nuovo modello"), QStringLiteral("../../fuori"));
        dialogs.expectMessage(QStringLiteral("nome non valido"));
        s->nuovo();
    }
    EXPECT_FALSE(QFile::exists(l.w.path() + QStringLiteral("/fuori.Mod")));
    EXPECT_EQ(apre.count(), 0);
    {
        testing_support::ScriptedDialogs dialogs;
        // No document type has been picked in the window, and the prompt names FATTURA, so that is
        // the type in force from the start.
        dialogs.expectInput(QStringLiteral("Creazione nuovo Modello:\nFATTURA"), QStringLiteral("Mia"));
        s->nuovo();
    }
    // The spy has been counting since before the refused attempt, so a total of one means that
    // only the accepted name asked for the designer to open.
    ASSERT_EQ(apre.count(), 1);
    EXPECT_EQ(l.stato.NomeModello, QStringLiteral("Mia.Mod"));
    EXPECT_EQ(l.stato.DirModelli, l.ini);
    EXPECT_TRUE(QFile::exists(l.ini + QStringLiteral("Mia.Mod")));
    delete s;
}

// Deleting a field leaves the template modified, so closing asks whether to save, and Yes has to
// reach the disk before the window reports itself closed.
TEST(FostrigFinestre, DesignerSavesOnCloseWhenAsked) {
    Lavoro l;
    // Works on a copy under a user's name and leaves the KJ base as it was. QFile::copy does not
    // overwrite an existing target, which is no matter here because each Lavoro starts in a new
    // folder.
    QFile::copy(l.ini + QStringLiteral("KJFATTURA.mod"), l.ini + QStringLiteral("Mia.Mod"));
    l.stato.DirModelli = l.ini;
    l.stato.NomeModello = QStringLiteral("Mia.Mod");
    auto* f = new fostrig::Form2(l.stato);
    ASSERT_TRUE(f->caricato());
    const int campi = f->modello().numero(fostrig::Tipo::Campo);
    // One entry more than there are fields: index 0 is the dashed line checked next, which leaves
    // indices 1 to campi for the fields.
    ASSERT_EQ(f->lista(fostrig::Tipo::Campo)->count(), campi + 1);
    EXPECT_EQ(f->lista(fostrig::Tipo::Campo)->itemText(0), QStringLiteral("------------------"));
    f->modello().elimina(fostrig::Tipo::Campo, 1);
    QSignalSpy chiuso(f, &fostrig::Form2::chiuso);
    testing_support::ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("salvare le variazioni"), platform::Answer::Yes);
    f->close();
    EXPECT_EQ(chiuso.count(), 1);
    // A separate Modello reads the file back, so the lower count can only come from the disk and
    // not from the designer's memory.
    fostrig::Modello letto;
    letto.CartellaModelli = l.ini;
    letto.NomeModello = QStringLiteral("Mia.Mod");
    ASSERT_TRUE(letto.LeggeModello());
    EXPECT_EQ(letto.numero(fostrig::Tipo::Campo), campi - 1);
}

// The help picture at the top left opens the designer's guide of the program folder, or names it when it is missing.
TEST(FostrigFinestre, TheHelpPictureOpensTheDesignersGuideOrNamesIt) {
    Lavoro l;
    l.stato.DirModelli = l.ini;
    l.stato.NomeModello = QStringLiteral("KJFATTURA.mod");
    auto* f = new fostrig::Form2(l.stato);
    auto* image1 = f->findChild<QAbstractButton*>(QStringLiteral("Image1"));
    ASSERT_NE(image1, nullptr);
    testing_support::ScriptedDialogs dialogs;
    // Takes the branch for a missing guide, so it relies on there being no such PDF under the
    // folder of the test program. The path is expected with the platform's own separators, as the
    // user would read it.
    dialogs.expectMessage(QStringLiteral("Il file della guida ") +
                          QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                                   QStringLiteral("/QvHelpPdf/zFostrig-QvHelp.pdf")) +
                          QStringLiteral(" non è stato trovato"));
    image1->click();
    // Nothing left in the queue proves that the click itself raised the message.
    EXPECT_EQ(dialogs.pending(), 0u);
    // No answer to the save question is queued, so the flag is cleared to let the window close
    // without asking.
    f->modello().ModelloModificato = false;
    f->close();
}

// When the user answers Yes and the write fails, closing must be called off; otherwise the edits
// would be lost with the window. The flag has to stay set as well, so that the next attempt to
// close asks again.
TEST(FostrigFinestre, FailedSaveOnCloseKeepsTheDesignerOpen) {
    Lavoro l;
    QFile::copy(l.ini + QStringLiteral("KJFATTURA.mod"), l.ini + QStringLiteral("Mia.Mod"));
    l.stato.DirModelli = l.ini;
    l.stato.NomeModello = QStringLiteral("Mia.Mod");
    auto* f = new fostrig::Form2(l.stato);
    ASSERT_TRUE(f->caricato());
    f->modello().aggiungiCornice(5, 5);
    // The template is already loaded; only the target of the save is moved, to a folder that was
    // never created, so that the write fails.
    f->modello().CartellaModelli = l.ini + QStringLiteral("sparita/");
    QSignalSpy chiuso(f, &fostrig::Form2::chiuso);
    {
        testing_support::ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("salvare le variazioni"), platform::Answer::Yes);
        dialogs.expectMessage(QStringLiteral("impossibile scrivere file Mia.Mod"));
        // QWidget::close returns false when the window declines to close. Both messages belong to
        // this one call: the question first, then the report of the failed write.
        EXPECT_FALSE(f->close());
    }
    EXPECT_EQ(chiuso.count(), 0);
    EXPECT_TRUE(f->modello().ModelloModificato);
    // With the folder valid again, answering No closes the window, which shows that the earlier
    // failure has not left it stuck open.
    f->modello().CartellaModelli = l.ini;
    testing_support::ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("salvare le variazioni"), platform::Answer::No);
    EXPECT_TRUE(f->close());
}

TEST(FostrigFinestre, UnreadableTemplateClosesTheDesigner) {
    Lavoro l;
    l.stato.DirModelli = l.ini;
    l.stato.NomeModello = QStringLiteral("Manca.Mod");
    // The message is raised while Form2 is being constructed, so the script must exist before the
    // window does. The later close has no question queued, since nothing was loaded that could be
    // saved.
    testing_support::ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("impossibile leggere file Manca.Mod"));
    auto* f = new fostrig::Form2(l.stato);
    EXPECT_FALSE(f->caricato());
    f->close();
}

} // namespace

namespace {

// The dialog works on its own text boxes: the reduction changes what they show, and the record in
// the Modello is left alone until conferma copies the boxes into it.
TEST(FostrigFinestre, PictureReductionIsWrittenOnlyOnConfirmation) {
    QTemporaryDir dir;
    QImage img(400, 100, QImage::Format_RGB32); // 400 x 100 mm at one dot a millimetre
    img.fill(Qt::white);
    img.setDotsPerMeterX(1000);
    img.setDotsPerMeterY(1000);
    ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("grande.bmp"))));
    fostrig::Modello m;
    m.CartellaModelli = dir.path() + u'/';
    m.aggiungiImmagine(10, 10);
    // The picture is 400 mm wide and the area given here is 200 mm, so impostaImmagine has a
    // reason to ask for a reduction. The 1 is the record's number, counted from one.
    fostrig::FrmImmagine d(m, 1, QSizeF(200, 287));
    d.boxNome()->setText(QStringLiteral("grande.bmp"));
    {
        testing_support::ScriptedDialogs dialogs;
        // An empty optional plays the user pressing Cancel. The boxes then keep the 50 the new
        // record started with, not the picture's own 400.
        dialogs.expectInput(QStringLiteral("Impostare la % di riduzione delle dimensioni dell'immagine"), std::nullopt);
        d.impostaImmagine();
    }
    EXPECT_EQ(d.boxLargh()->text(), QStringLiteral("50")) << "Cancel keeps the sizes";
    {
        testing_support::ScriptedDialogs dialogs;
        dialogs.expectInput(QStringLiteral("Impostare la % di riduzione delle dimensioni dell'immagine"),
                            QStringLiteral("50"));
        d.impostaImmagine();
    }
    // Half of 400 x 100 mm gives 200 x 50 mm.
    EXPECT_EQ(d.boxLargh()->text(), QStringLiteral("200"));
    EXPECT_EQ(d.boxAlt()->text(), QStringLiteral("50"));
    // The vectors inside t count from zero while the Modello methods count from one, so
    // immagini[0] here and number 1 in dimensione below are the same record.
    EXPECT_TRUE(m.t.immagini[0].NomeFile.isEmpty()) << "nothing written before the confirmation";
    EXPECT_EQ(m.t.immagini[0].Largh, 50);
    d.conferma();
    EXPECT_EQ(m.t.immagini[0].NomeFile, QStringLiteral("grande.bmp"));
    EXPECT_EQ(m.dimensione(fostrig::Tipo::Immagine, 1), QSizeF(200, 50));
}

} // namespace

namespace {

// Choosing another mask also replaces the sample text. For the text masks it becomes the mask
// without its last character: "No" gives "N" and five dollar signs give four. For a numeric mask
// it becomes the field's name, unless the sample is "0", which stays. A change from numeric to
// text is refused, and both boxes keep what they had.
TEST(FostrigFinestre, ChangingTheFieldMask) {
    struct Case {
        const char* name;
        const char* maskDefault;
        const char* testo;
        // These positions hold for the list as filled with ModoSviluppo on: 0 is the mask of a
        // field that is not printed, 1 the first numeric one used here, 52 the one of five
        // characters. Reordering the list means changing these numbers.
        int entry; // of the mask list
        const char* maschera;
        const char* testoDopo;
        const char* refusal;
    } cases[] = {
        {"not_printed", "$$$$$", "abc", 0, "No", "N", ""},
        {"numeric_takes_the_name", "#####", "1234", 1, "###.###,###", "Imponibile", ""},
        {"numeric_keeps_a_zero_sample", "#####", "0", 1, "###.###,###", "0", ""},
        {"five_characters", "$$$$$", "abc", 52, "$$$$$", "$$$$", ""},
        {"numeric_to_text_refused", "####", "12", 52, "####", "12",
         "non si può cambiare la maschera da numerico ad alfanumerico"},
    };
    for (const Case& c : cases) {
        fostrig::Modello m;
        m.aggiungiCampo(1, 1);
        m.t.campi[0].Nome = QStringLiteral("Imponibile");
        m.t.campi[0].MascheraDefault = QString::fromUtf8(c.maskDefault);
        m.t.campi[0].Maschera = QString::fromUtf8(c.maskDefault);
        m.t.campi[0].Testo = QString::fromUtf8(c.testo);
        fostrig::Stato stato;
        stato.ModoSviluppo = true;
        stato.FontStampante = QStringList{QStringLiteral("Arial")};
        fostrig::FrmCampo d(m, stato, 1);
        d.listaMaschere()->setCurrentIndex(c.entry);
        testing_support::ScriptedDialogs dialogs;
        // An empty refusal starts with the terminating zero, so a message is expected only in
        // cases that name one.
        if (*c.refusal)
            dialogs.expectMessage(QString::fromUtf8(c.refusal));
        d.cambiaMaschera();
        EXPECT_EQ(d.boxMaschera()->text(), QString::fromUtf8(c.maschera)) << c.name;
        EXPECT_EQ(d.boxTesto()->text(), QString::fromUtf8(c.testoDopo)) << c.name;
    }
}

} // namespace

namespace {

TEST(FostrigFinestre, TestPrintGoesThroughThePrintJobsOutputChoice) {
    Lavoro l;
    QFile::copy(l.ini + QStringLiteral("KJFATTURA.mod"), l.ini + QStringLiteral("Mia.Mod"));
    l.stato.DirModelli = l.ini;
    l.stato.NomeModello = QStringLiteral("Mia.Mod");
    auto* f = new fostrig::Form2(l.stato);
    ASSERT_TRUE(f->caricato());
    // A word that does not occur by chance in the layout, with a mask of 20 characters, so that
    // its 8 characters fit and can be searched for in the PDF.
    f->modello().t.campi[0].Testo = QStringLiteral("PROVAXYZ");
    f->modello().t.campi[0].Maschera = QString(20, u'$');
    const QString pdf = l.w.filePath(QStringLiteral("prova.pdf"));
    {
        // Must stay alive while stampaProva runs: it gives the output choice and records in asked
        // what the print job offered.
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));
        testing_support::ScriptedDialogs dialogs;
        // Answering No prints the sample texts. With Yes the field names would be printed and
        // PROVAXYZ would not be in the PDF.
        dialogs.expectMessage(QStringLiteral("stampo il 'NOME' dei campi invece del 'TESTO DI PROVA'"),
                              platform::Answer::No);
        dialogs.expectMessage(QStringLiteral("Apro ") + pdf, platform::Answer::Yes);
        QStringList aperti;
        // The opener only collects the path, so no viewer is started. It holds a reference to the
        // local list and is therefore taken out again before this block ends.
        tamrisk::setDocumentOpener([&aperti](const QString& path) { aperti << path; });
        f->stampaProva();
        tamrisk::setDocumentOpener(nullptr);
        EXPECT_FALSE(output.asked.showScreen) << "no screen preview of a test print";
        EXPECT_TRUE(output.asked.showPdf);
        EXPECT_EQ(aperti, QStringList{pdf});
    }
    // The dash makes pdftotext write to standard output. The tool has to be installed on the
    // machine that runs the test.
    EXPECT_TRUE(
        mpu_test::run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("PROVAXYZ")));
    f->modello().ModelloModificato = false;
    f->close();
}

// The program's own set-up, on a computer without a printer: the test print offers the output choice of every
// print, and its PDF is written.
TEST(FostrigFinestre, TestPrintWithoutAPrinterOffersThePdf) {
    // The window is given the stato of this object in place of the one in Lavoro, so the print
    // runs with whatever the program's own set-up has put in place.
    fostrig::Programma programma;
    Lavoro l;
    // Settings go to a file in the temporary folder from here on, so the preference saved further
    // down does not touch the user's own.
    platform::Settings::setStoreFileForTests(l.w.filePath(QStringLiteral("settings.ini")));
    QFile::copy(l.ini + QStringLiteral("KJFATTURA.mod"), l.ini + QStringLiteral("Mia.Mod"));
    programma.stato.DirModelli = l.ini;
    programma.stato.NomeModello = QStringLiteral("Mia.Mod");
    auto* f = new fostrig::Form2(programma.stato);
    ASSERT_TRUE(f->caricato());
    f->modello().t.campi[0].Testo = QStringLiteral("PROVAXYZ");
    f->modello().t.campi[0].Maschera = QString(20, u'$');
    const QString pdf = l.w.filePath(QStringLiteral("senza stampante.pdf"));
    bool pdfOfferto = false;
    // Queued before stampaProva because that call blocks in the modal output dialog: the timer
    // fires in the dialog's own event loop and presses the buttons from there. If another window
    // is the modal one, pdfOfferto stays false and the check at the end fails.
    QTimer::singleShot(0, [&pdfOfferto] {
        auto* dlg = qobject_cast<tamrisk::Aprist*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        // Has to be read while the dialog is open, since a child of a closed dialog no longer
        // counts as visible.
        pdfOfferto = dlg->findChild<QWidget*>(QStringLiteral("FramePdf"))->isVisible();
        dlg->findChild<QAbstractButton*>(QStringLiteral("SalvaPdfConNome"))->click();
        dlg->findChild<QAbstractButton*>(QStringLiteral("Command5"))->click();
    });
    {
        testing_support::ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("stampo il 'NOME' dei campi invece del 'TESTO DI PROVA'"),
                              platform::Answer::No);
        dialogs.expectSaveFile(pdf);
        platform::Settings::save(QStringLiteral("Vorelta"), QStringLiteral("Mpu"),
                                 QStringLiteral("VisualizzoSubitoPDF"), QStringLiteral("0"));
        dialogs.expectMessage(QStringLiteral("Apro ") + pdf, platform::Answer::No);
        f->stampaProva();
        // With no printer set up, the job must not stop at a message about the printer not being
        // ready; the texts of the dialogs shown are searched for it.
        EXPECT_FALSE(dialogs.texts().join(u'\n').contains(QStringLiteral("Stampante non pronta")));
    }
    platform::Settings::setStoreFileForTests({});
    EXPECT_TRUE(pdfOfferto);
    EXPECT_TRUE(
        mpu_test::run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("PROVAXYZ")));
    f->modello().ModelloModificato = false;
    f->close();
}

// A background picture chosen anew is sized from its own size, as asked; each arrow moves it half a millimetre.
TEST(FostrigFinestre, NewBackgroundPictureAsksItsReductionAndArrowsMoveHalfAMillimetre) {
    struct Case {
        const char* name;
        // Without a value the user cancels the question.
        std::optional<QString> risposta;
        const char* largh;
        const char* alt;
    };
    const Case cases[] = {{"reduced as answered", QStringLiteral("50"), "200", "50"},
                          {"a cancel keeps its own size", std::nullopt, "400", "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the copy and the picture of the round before are not in
        // the way.
        Lavoro l;
        QFile::copy(l.ini + QStringLiteral("KJFATTURA.mod"), l.ini + QStringLiteral("Mia.Mod"));
        QImage img(400, 100, QImage::Format_RGB32); // 400 x 100 mm at one dot a millimetre
        img.fill(Qt::gray);
        img.setDotsPerMeterX(1000);
        img.setDotsPerMeterY(1000);
        const QString file = l.ini + QStringLiteral("modulo.bmp");
        ASSERT_TRUE(img.save(file));
        l.stato.DirModelli = l.ini;
        l.stato.NomeModello = QStringLiteral("Mia.Mod");
        auto* f = new fostrig::Form2(l.stato);
        ASSERT_TRUE(f->caricato());
        auto box = [f](const char* nome) { return f->findChild<QLineEdit*>(QString::fromLatin1(nome)); };
        // Sizes that match neither case, so that a value left over from the earlier picture would
        // show up in the checks.
        box("SfondoXimmagine")->setText(QStringLiteral("7"));
        box("SfondoYImmagine")->setText(QStringLiteral("3"));
        {
            testing_support::ScriptedDialogs dialogs;
            dialogs.expectInput(QStringLiteral("Impostare la % di riduzione delle dimensioni dell'immagine"),
                                c.risposta);
            // 50 percent of 400 x 100 mm puts 200 and 50 in the boxes; a cancel puts the full 400
            // and 100 there.
            f->sfondoScelto(file);
            EXPECT_EQ(dialogs.pending(), 0u) << "the reduction is asked";
        }
        EXPECT_EQ(box("SfondoFileImmagine")->text(), file);
        EXPECT_EQ(box("SfondoXimmagine")->text(), QString::fromLatin1(c.largh));
        EXPECT_EQ(box("SfondoYImmagine")->text(), QString::fromLatin1(c.alt));

        box("SfondoXPosImm")->setText(QStringLiteral("10"));
        box("SfondoYPosImm")->setText(QStringLiteral("10"));
        // From 10 and 10 the first four steps go right, down, left and up and end where they
        // began, so each arrow is seen to undo its opposite. The fifth goes on up to 9,5. Down
        // raises y, and the boxes show decimals with a comma.
        const struct {
            const char* freccia;
            const char* x;
            const char* y;
        } passi[] = {{"SfondoSpostaDx", "10,5", "10"},
                     {"SfondoSpostaGiu", "10,5", "10,5"},
                     {"SfondoSpostaSx", "10", "10,5"},
                     {"SfondoSpostaSu", "10", "10"},
                     {"SfondoSpostaSu", "10", "9,5"}};
        for (const auto& p : passi) {
            f->findChild<QAbstractButton*>(QString::fromLatin1(p.freccia))->click();
            EXPECT_EQ(box("SfondoXPosImm")->text(), QString::fromLatin1(p.x)) << p.freccia;
            EXPECT_EQ(box("SfondoYPosImm")->text(), QString::fromLatin1(p.y)) << p.freccia;
        }
        f->modello().ModelloModificato = false;
        f->close();
    }
}

TEST(FostrigFinestre, StartWindowTellsTheProgramFolderInWords) {
    Lavoro l;
    auto* s = new fostrig::SelezioneArchivifrm(l.stato, l.w.path());
    // The whole label is compared, which fixes the folder, the wording and the mode in one check.
    EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("Label3"))->text(),
              QStringLiteral("Cartella del programma: ") +
                  QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) +
                  QStringLiteral(" - modalità sviluppo: No"));
    delete s;
}

// The main program's "ini" folder as an installation leaves it: every layout the build ships, nothing else.
struct Installazione {
    QTemporaryDir w;
    QString ini;
    fostrig::Stato stato;
    Installazione() {
        // Spelled with a capital here and in lower case in Lavoro: on a file system that tells
        // them apart, the start window has to find the folder under either spelling.
        ini = w.path() + QStringLiteral("/Contabilita/Ini/");
        QDir().mkpath(ini);
        const QDir spediti(testing_support::inBuild(MPU_TEMPLATE_DIR));
        // QDir name filters ignore case unless told otherwise, so a layout with its extension in
        // capitals is copied too, and each file keeps the name it was shipped with.
        for (const QString& f : spediti.entryList({QStringLiteral("*.mod")}, QDir::Files))
            QFile::copy(spediti.filePath(f), ini + f);
    }
};

// For button ids 0 to 12, choosing the type and giving a name must find that type's base among the
// shipped layouts and produce a template that can be read. A base that is missing or renamed in
// the build shows up here under the button's text.
TEST(FostrigFinestre, EveryDocumentTypeStartsFromItsShippedBaseOnAFreshInstallation) {
    Installazione inst;
    auto* s = new fostrig::SelezioneArchivifrm(inst.stato, inst.w.path());
    QSignalSpy apre(s, &fostrig::SelezioneArchivifrm::apriModello);
    const QList<QAbstractButton*> tipi = s->opzioni()->buttons();
    ASSERT_EQ(tipi.size(), 14);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(s->opzioni()->button(i)->text().toStdString());
        s->opzioni()->button(i)->setChecked(true);
        // A different name in each round, because all the templates end up in the same folder.
        const QString nome = QStringLiteral("Nuovo%1").arg(i);
        {
            testing_support::ScriptedDialogs dialogs;
            dialogs.expectInput(QStringLiteral("Digitare un nome per il nuovo modello"), nome);
            s->nuovo();
        }
        ASSERT_EQ(apre.count(), i + 1);
        // Opens the new file through the folder and name that nuovo left in the Stato, the same
        // two values Form2 is started with.
        fostrig::Modello m;
        m.CartellaModelli = inst.stato.DirModelli;
        m.NomeModello = inst.stato.NomeModello;
        // Nothing is queued, since reading a good template is expected to raise no dialog.
        testing_support::ScriptedDialogs nessuno;
        ASSERT_TRUE(m.LeggeModello());
        EXPECT_GT(m.numero(fostrig::Tipo::Campo), 10) << "a base with the document's fields";
    }
    delete s;
}

// The list shows names without their extension, so opening one has to bring back the file's real
// spelling. Mio.MOD must not turn into Mio.Mod, which would not be found where file names are
// case-sensitive.
TEST(FostrigFinestre, ALayoutIsOpenedWhateverTheCaseOfItsExtension) {
    Installazione inst;
    QFile::copy(inst.ini + QStringLiteral("KJORDFOR.mod"), inst.ini + QStringLiteral("Mio.MOD"));
    auto* s = new fostrig::SelezioneArchivifrm(inst.stato, inst.w.path());
    QSignalSpy apre(s, &fostrig::SelezioneArchivifrm::apriModello);
    const auto righe = s->modelli()->findItems(QStringLiteral("Mio"), Qt::MatchExactly);
    ASSERT_EQ(righe.size(), 1);
    s->modelli()->setCurrentItem(righe.first());
    s->apri();
    ASSERT_EQ(apre.count(), 1);
    EXPECT_EQ(inst.stato.NomeModello, QStringLiteral("Mio.MOD"));
    fostrig::Modello m;
    m.CartellaModelli = inst.stato.DirModelli;
    m.NomeModello = inst.stato.NomeModello;
    testing_support::ScriptedDialogs nessuno;
    EXPECT_TRUE(m.LeggeModello());
}

} // namespace
