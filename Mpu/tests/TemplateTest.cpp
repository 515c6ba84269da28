/*
 * Writes small template files, loads them with Modello_LeggeFileTxt and checks the lists read, the
 * rows of the screen preview or a rendered PDF. ModFile puts the lines together in the order the
 * loader reads them: header, fields up to FINECAMPI, frames up to FINECORNICI, images up to
 * FINEIMMAGINI. Its methods append and return the object, so a chain of calls mirrors the file
 * from top to bottom. Printing tests confirm the output and open the job before printing fields
 * through Modello_StCampo. The last tests load the templates from MPU_TEMPLATE_DIR instead.
 */
#include "Mpu/LayoutTemplate.h"
#include "Mpu/Mpu.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"
#include "testing/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using mpu_test::FakeHost;
using mpu_test::ScriptedOutput;

// A template file as the designer writes it.
struct ModFile {
    // Lines carry no keys: their meaning comes from their position alone, so one line more or less
    // shifts everything after it.
    QStringList lines;
    explicit ModFile(const QString& yInizio = " 100 ", const QString& seguePag = "",
                     const QString& interlineaDescr = " 0 ") {
        lines << "FATTURA"
              << ""
              << ""
              << ""
              << ""
              << ""
              << "" << yInizio << " 250 "
              << " 5 "
              << " 0 " << seguePag << interlineaDescr;
        // Fills the header up to its fixed length of 51 lines; the first field record starts right
        // after it.
        for (int i = 14; i <= 51; ++i)
            lines << "";
    }
    ModFile& field(const QString& nome, const QString& maschera, const QString& x = " 10", const QString& y = " 20",
                   const QString& size = " 10", const QString& bold = " 0", const QString& font = "Courier New") {
        // A field record takes twelve lines, from the empty opening line to the empty closing one,
        // and holds the picture twice. fieldOpenedBy counts on this length.
        lines << "" << nome << "esempio" << maschera << x << y << font << size << bold << maschera << "descr"
              << "";
        return *this;
    }
    ModFile& frame(const QString& testo, const QString& bordo) {
        // A frame record takes fourteen lines. X and Y are the two 10s after the caption, and the
        // height, 20, comes before the width, 50.
        lines << ""
              << "cornice" << testo << " 10"
              << " 10"
              << "Arial"
              << " 8"
              << " 0"
              << "descr"
              << " 20"
              << " 50" << bordo << " 0"
              << " 0";
        return *this;
    }
    ModFile& image(const QString& nome) {
        // An image record takes nine lines: after the name come X and Y, and after "logo" the
        // height before the width.
        lines << "" << nome << " 10.5"
              << " 11.5"
              << "logo"
              << " 20"
              << " 30"
              << " 0"
              << "";
        return *this;
    }
    // A field record whose opening empty line is `opening`.
    ModFile& fieldOpenedBy(const QString& opening, const QString& nome) {
        field(nome, "$$");
        // Twelve lines back from the end is the opening line of the record just added; a change to
        // the length of field() has to be followed here.
        lines[lines.size() - 12] = opening;
        return *this;
    }
    ModFile& line(const QString& l) {
        lines << l;
        return *this;
    }
    ModFile& cut(int n) {
        // Drops the last n lines, to get a file that breaks off inside the header or a record.
        lines = lines.mid(0, lines.size() - n);
        return *this;
    }
    QString save(const QDir& dir, const QString& name = "prova.mod") const {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        // Written as Latin-1 with a carriage return and line feed after every line, the last one
        // included.
        f.write((lines.join("\r\n") + "\r\n").toLatin1());
        return f.fileName();
    }
};

// `n` field records whose masks are `lunghezza` characters long.
ModFile conCampiLunghi(int n, int lunghezza) {
    ModFile m;
    // Each mask is written twice, so a record of 2000-character masks takes over 4000 bytes: 100
    // records come to about 400 KB and must load, 1100 to about 4.4 MB and must be refused.
    for (int i = 0; i < n; ++i)
        m.field(QStringLiteral("C%1").arg(i), QString(lunghezza, u'$'));
    return m;
}

struct LoadCase {
    const char* name;
    ModFile file;
    bool ok;
    // The three counts are checked after a failed load too, and records read before the failure
    // stay in the lists. A file cut inside its second field therefore gives 2, as the unfinished
    // record counts as well.
    int campi;
    int cornici;
    int immagini;
    const char* error; // end of the message when the load fails
};

TEST(TemplateLoading, EndsAndFailures) {
    // A file may end after the header, after a marker or after a complete record, but not inside
    // the header or a record. The header needs all of its 51 lines, so cutting one fails. A font
    // size of 40000 overflows because a signed 16-bit number ends at 32767. The oversized file
    // leaves no fields at all, although its records are well formed.
    const LoadCase cases[] = {
        {"header_only", ModFile(), true, 0, 0, 0, ""},
        {"fifty_lines", ModFile().cut(1), false, 0, 0, 0, "62 Input oltre la fine del file"},
        {"empty_with_markers", ModFile().line("FINECAMPI").line("FINECORNICI").line("FINEIMMAGINI"), true, 0, 0, 0, ""},
        {"ends_after_fields_marker", ModFile().field("A", "$$").line("FINECAMPI"), true, 1, 0, 0, ""},
        {"ends_after_a_field_record", ModFile().field("A", "$$").field("B", "$$"), true, 2, 0, 0, ""},
        {"ends_after_a_frame_record", ModFile().line("FINECAMPI").frame("t", "1"), true, 0, 1, 0, ""},
        {"all_three_lists",
         ModFile()
             .field("A", "$$")
             .line("FINECAMPI")
             .frame("t", "1")
             .line("FINECORNICI")
             .image("l.jpg")
             .line("FINEIMMAGINI"),
         true, 1, 1, 1, ""},
        {"cut_inside_a_field", ModFile().field("A", "$$").field("B", "$$").cut(3), false, 2, 0, 0,
         "62 Input oltre la fine del file"},
        {"lower_case_marker_is_a_separator", ModFile().field("A", "$$").fieldOpenedBy("finecampi", "B"), true, 2, 0, 0,
         ""},
        {"font_size_beyond_16_bits", ModFile().field("A", "$$", " 1", " 1", " 40000"), false, 1, 0, 0, "6 Overflow"},
        {"a_hundred_fields_of_long_texts", conCampiLunghi(100, 2000), true, 100, 0, 0, ""},
        {"beyond_what_any_layout_needs", conCampiLunghi(1100, 2000), false, 0, 0, 0,
         "7 Il file è più grande di quanto un modello possa essere"},
    };
    for (const LoadCase& c : cases) {
        QTemporaryDir dir;
        const QString path = c.file.save(QDir(dir.path()));
        testing_support::ScriptedDialogs dialogs;
        // Queued before the load, because the message comes up while Modello_LeggeFileTxt is
        // running.
        if (!c.ok)
            dialogs.expectMessage("impossibile leggere modello (file: " + path + ")\n" + c.error);
        // No output is confirmed: loading a template does not depend on ConfermaStampa.
        Mpu job;
        EXPECT_EQ(job.Modello_LeggeFileTxt(path), c.ok) << c.name;
        EXPECT_EQ(job.modello().campi.size(), size_t(c.campi)) << c.name;
        EXPECT_EQ(job.modello().cornici.size(), size_t(c.cornici)) << c.name;
        EXPECT_EQ(job.modello().immagini.size(), size_t(c.immagini)) << c.name;
    }
}

TEST(TemplateLoading, LowerCaseMarkerOpensARecord) {
    QTemporaryDir dir;
    const QString path = ModFile().field("A", "$$").fieldOpenedBy("finecampi", "B").save(QDir(dir.path()));
    testing_support::ScriptedDialogs dialogs;
    Mpu job;
    ASSERT_TRUE(job.Modello_LeggeFileTxt(path));
    // The marker is recognised in capitals alone. Here "finecampi" takes the place of the opening
    // line, and the name is read from the line after it, so the records stay in step.
    EXPECT_EQ(job.modello().campi.at(1).Nome, "B");
}

TEST(TemplateLoading, HeaderValuesAndNumberReading) {
    QTemporaryDir dir;
    // The field values try out how numbers are read: a missing leading zero, an exponent, text
    // that is no number, an empty line and halves.
    const QString path = ModFile("120,5", "", " 0 ")
                             .field("A", "$$", " .5", "-1.25e1", " 10.5", " 2")
                             .field("B", "$$", "abc", "", " 11.5", " 0")
                             .save(QDir(dir.path()));
    testing_support::ScriptedDialogs dialogs;
    Mpu job;
    ASSERT_TRUE(job.Modello_LeggeFileTxt(path));
    EXPECT_EQ(job.R_yInizio(), 120); // a comma ends the number
    EXPECT_EQ(job.R_Interlinea(), 5);
    EXPECT_EQ(job.R_InterlineaDescr(), 5); // 0 means the rows' spacing
    // The header's line is empty, so the standard text takes its place.
    EXPECT_EQ(job.R_SeguePag(), "segue su pagina successiva");
    const auto& a = job.modello().campi.at(0);
    EXPECT_EQ(a.X, 0.5);
    EXPECT_EQ(a.Y, -12.5);
    EXPECT_EQ(a.Dimensione, 10); // halves to even
    // The file holds 2 here: bold is not limited to the value 1.
    EXPECT_TRUE(a.Bold);
    const auto& b = job.modello().campi.at(1);
    // "abc" counts as 0 and does not make the load fail.
    EXPECT_EQ(b.X, 0);
    // 11.5 goes up to 12 while 10.5 above went down to 10, because halves go to the even
    // neighbour.
    EXPECT_EQ(b.Dimensione, 12);
    EXPECT_FALSE(b.Bold);
}

TEST(TemplateLoading, SecondLoadReplacesTheFirstAndAFailedLoadLeavesNoFields) {
    QTemporaryDir dir;
    const QString first = ModFile().field("A", "$$").save(QDir(dir.path()), "a.mod");
    testing_support::ScriptedDialogs dialogs;
    Mpu job;
    ASSERT_TRUE(job.Modello_LeggeFileTxt(first));
    dialogs.expectMessage("53 Impossibile trovare il file");
    EXPECT_FALSE(job.Modello_LeggeFileTxt(dir.filePath("manca.mod")));
    // The first template's field must be gone as well. A caller that ignored the result would
    // otherwise go on printing with the old layout.
    EXPECT_TRUE(job.modello().campi.empty());
}

TEST(TemplateLoading, BaseTemplateOnOtherPaperWarnsButLoads) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Ini");
    // Saved under "Ini" and "KJPROVA.mod" but asked for with backslashes and in lower case, so the
    // load has to match folder and file names whatever their case.
    ModFile().field("A", "$$").save(QDir(dir.filePath("Ini")), "KJPROVA.mod");
    const QString asWritten = dir.path() + "\\ini\\kjprova.mod"; // as a Windows path of any case

    testing_support::ScriptedDialogs dialogs;
    ScriptedOutput output{tamrisk::OutputChoice{6, {}, false, false, {}}};
    Mpu job;
    ASSERT_TRUE(job.ConfermaStampa());
    // Changed after ConfermaStampa, so that the confirmation cannot put another paper size in its
    // place before the load.
    job.PrinterObj()->setPageSize(QPageSize(QPageSize::Letter));
    dialogs.expectMessage("Formato carta diverso da A4");
    // The warning does not stop the load: the result is true and the field is there.
    EXPECT_TRUE(job.Modello_LeggeFileTxt(asWritten));
    EXPECT_EQ(job.modello().campi.size(), 1u);
    job.PrinterObj()->setPageSize(QPageSize(QPageSize::A4));
    // Back on A4 no further message is queued, since the same file must now load without the
    // warning.
    EXPECT_TRUE(job.Modello_LeggeFileTxt(asWritten));
}

// ---- field printing, read back from the screen preview's rows

class FieldPrinting : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedOutput output{tamrisk::OutputChoice{6, {}, false, false, {}}};
    testing_support::ScriptedDialogs dialogs;
    Mpu job;
    void SetUp() override {
        // The fields cover the special cases used below: two names that differ only in case, the
        // picture "no", a description and an amount on one row, and an empty picture. The file
        // ends after a record, without markers.
        const QString path = ModFile()
                                 .field("Cliente", "$$$$$$$$$$", " 10", " 20")
                                 .field("CLIENTE", "##", " 10", " 30")
                                 .field("Note", "no")
                                 .field("R_Descrizione", "$$$$$$$$$$$$$$$$$$$$", " 10", " 100")
                                 .field("Importo", "#.###,###", " 150", " 100")
                                 .field("Vuoto", "")
                                 .save(QDir(dir.path()));
        ASSERT_TRUE(job.ConfermaStampa());
        // The job is opened before the template is loaded; the fields are printed later, so
        // loading may come after Apri.
        job.Apri();
        ASSERT_TRUE(job.Modello_LeggeFileTxt(path));
    }
};

TEST_F(FieldPrinting, NameMatchIgnoresCaseAndTakesTheFirst) {
    // Without a Y the field's own is used and returned. 20 belongs to the first of the two fields;
    // a match on the second would give 30 and print with "##".
    EXPECT_EQ(job.Modello_StCampo("cLIENTE", "Rossi"), 20);
    // A Y given by the caller replaces the field's own for this print and comes back unchanged.
    EXPECT_EQ(job.Modello_StCampo("Cliente", "Bianchi", 37.5), 37.5);
    EXPECT_EQ(job.RigheVideo(), QStringList({"Rossi     ", "Bianchi   "}));
}

TEST_F(FieldPrinting, NeverPrintedWhenThePictureIsNo) {
    // Neither a replacement picture nor the several-lines flag of the next call can bring back a
    // field whose picture is "no".
    job.Modello_StCampo("Note", "testo", 0, false, "$$$$$");
    job.Modello_StCampo("Note", "testo", 0, true);
    EXPECT_TRUE(job.RigheVideo().isEmpty());
}

TEST_F(FieldPrinting, ValueHoldingPictureCharactersPrintsAsTyped) {
    // The value has 14 characters and the picture 20 places, so six blanks follow. The signs #, $
    // and § inside the value must stay text.
    job.Modello_StCampo("R_Descrizione", QString::fromUtf8("Art. #12 $5 §3"), 110);
    EXPECT_EQ(job.RigheVideo(), QStringList({QString::fromUtf8("Art. #12 $5 §3      ")}));
}

TEST_F(FieldPrinting, ReplacementPictureStaysWithTheField) {
    // The picture passed here replaces "#.###,###" in the loaded template, so the next call, which
    // passes none, prints with it too.
    job.Modello_StCampo("Importo", 5, 0, false, "##,##");
    // 6.25 becomes 6,3: one decimal, with the half rounded up and the last place left blank. The
    // font sizes of a template round differently, to the even neighbour.
    job.Modello_StCampo("Importo", 6.25);
    // An empty picture still adds an empty row, unlike "no", which adds none.
    job.Modello_StCampo("Vuoto", "x");
    EXPECT_EQ(job.RigheVideo(), QStringList({" 5,0 ", " 6,3 ", ""}));
}

TEST_F(FieldPrinting, SeveralLinesGoDownAndReturnTheLastLinesY) {
    // The last argument splits the text at its line breaks, one row for each part. These rows are
    // not padded to the picture's width, and the closing break adds no third row.
    const double y = job.Modello_StCampo("R_Descrizione", "prima\r\nseconda\r\n", 0, true);
    // The field stands at 100 and the second line below it, so the Y returned is that of the last
    // line printed and not the first free one. A caller continuing underneath has to add a spacing
    // itself.
    EXPECT_GT(y, 100);
    EXPECT_LT(y, 110);
    EXPECT_EQ(job.RigheVideo(), QStringList({"prima", "seconda"}));
}

TEST_F(FieldPrinting, MoreLinesThanAFieldTakesPrintsTheFirstTwenty) {
    QStringList lines;
    for (int i = 1; i <= 25; ++i)
        lines << QStringLiteral("riga %1").arg(i);
    job.Modello_StCampo("R_Descrizione", lines.join("\r\n"), 0, true);
    EXPECT_EQ(job.RigheVideo(), lines.mid(0, 20));
}

TEST_F(FieldPrinting, UnknownFieldPrintsNothingAndIsReportedOnlyToDevelopers) {
    job.Modello_StCampo("Manca", "x");
    // By default an unknown field is passed over in silence, so a template may leave out fields
    // that the program fills.
    EXPECT_TRUE(dialogs.messages().empty());

    // The switch is static and so not tied to this job; it is turned off again below so that later
    // tests do not inherit it.
    Mpu::setDeveloperReports(true);
    // One message is queued for two calls: the answer No has to silence the second.
    dialogs.expectMessage("funz. ModStCampo: Manca non trovato", platform::Answer::No);
    job.Modello_StCampo("Manca", "x");
    job.Modello_StCampo("Manca", "x"); // answered No: no more reports in this job
    Mpu::setDeveloperReports(false);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(job.RigheVideo().isEmpty());
}

TEST_F(FieldPrinting, FrameColourOutsideThePaletteFailsBeforeItsCaption) {
    // Colours run from 0 to 15, so 16 is the first one refused. The exception must come before the
    // caption is written, or half a frame would be left in the rows.
    EXPECT_THROW(job.Linea(10, 10, 50, 20, "didascalia", 16), std::out_of_range);
    EXPECT_TRUE(job.RigheVideo().isEmpty());
}

TEST(TemplateImagesAndFrames, ImagesComeFromTheIniFolderAtWholeMillimetres) {
    QTemporaryDir dir;
    // Both end markers are needed even with no fields or frames, since the loader reaches the
    // images only after them.
    const QString path = ModFile().line("FINECAMPI").line("FINECORNICI").image("logo.jpg").save(QDir(dir.path()));
    FakeHost host;
    // The image is looked for in "Ini" below this folder, and not beside the template, which is
    // saved in the folder itself.
    host.dirIni = dir.path();
    ScriptedOutput output{tamrisk::OutputChoice{6, {}, false, false, {}}};
    testing_support::ScriptedDialogs dialogs;
    Mpu job;
    ASSERT_TRUE(job.ConfermaStampa(false, &host));
    job.Apri();
    ASSERT_TRUE(job.Modello_LeggeFileTxt(path));
    // With true the image is left out; the same call without an argument prints it.
    job.Modello_StImmaginiCornici(true);
    EXPECT_TRUE(job.RigheVideo().isEmpty());
    job.Modello_StImmaginiCornici();
    ASSERT_EQ(job.RigheVideo().size(), 1);
    // 10.5 and 11.5 go to the even neighbour; width and height are the record's Largh and Alt
    EXPECT_TRUE(job.RigheVideo().at(0).startsWith("StampaImmagine: " + dir.path() +
                                                  "/Ini/logo.jpg pos. mm. x,y=10,12 area stampabile "
                                                  "Width,Height = 30, 20"))
        << job.RigheVideo().at(0).toStdString();
}

// A layout is shared and may name any file: a picture outside the layouts' folder is not read, and the user is told
// once a print however many pages draw it.
TEST(TemplateImagesAndFrames, PicturesOutsideTheLayoutFolderAreToldAndLeftOut) {
    struct Case {
        const char* nome;
        bool printed;
    };
    // The layouts' folder is w/ini, so the two refused names lead to w and to the folder above it.
    const Case cases[] = {{"dentro.png", true}, {"../fuori.png", false}, {"../../fuori.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString ini = dir.filePath("w/ini");
        ASSERT_TRUE(QDir().mkpath(ini));
        QImage nero(30, 20, QImage::Format_RGB32);
        nero.fill(Qt::black);
        // All three pictures exist and can be read, so a refusal can only come from where they are
        // and not from a missing file.
        for (const QString& f : {ini + "/dentro.png", dir.filePath("w/fuori.png"), dir.filePath("fuori.png")})
            ASSERT_TRUE(nero.save(f));
        const QString path = ModFile().line("FINECAMPI").line("FINECORNICI").image(c.nome).save(QDir(ini));
        const QString pdf = dir.filePath("immagini.pdf");
        testing_support::ScriptedDialogs dialogs;
        const QString avviso = QStringLiteral("L'immagine ") + c.nome +
                               QStringLiteral(" non è nella cartella dei modelli ") + ini +
                               QStringLiteral(": non viene stampata");
        if (!c.printed)
            dialogs.expectMessage(avviso);
        mpu_test::PdfJob stampa(pdf);
        // Set before apri(), which confirms the output with this host and opens the first page.
        stampa.host.dirIni = dir.filePath("w");
        ASSERT_TRUE(stampa.apri());
        ASSERT_TRUE(stampa.job.Modello_LeggeFileTxt(path));
        stampa.job.Modello_StImmaginiCornici();
        stampa.job.NewPage();
        // Drawn again on a second page to show that the message is not repeated; the check on the
        // texts allows exactly one.
        stampa.job.Modello_StImmaginiCornici();
        stampa.job.EndDoc();
        EXPECT_EQ(dialogs.texts(), c.printed ? QStringList{} : QStringList{avviso});
        if (!c.printed) {
            EXPECT_EQ(dialogs.messages().front().title, QStringLiteral("StampaImmagine"));
        }
        const mpu_test::RenderedPage page(pdf, dir.path());
        ASSERT_FALSE(page.isNull());
        // The record's 10.5 and 11.5 become 10 and 12, and the image is 30 wide and 20 high, so
        // (25, 22) is its centre. The first page alone is rendered.
        EXPECT_EQ(page.dark(25, 22), c.printed);
    }
}

TEST(TemplateImagesAndFrames, BorderCodeGivesKindAndThickness) {
    QTemporaryDir dir;
    // Three frames 50 x 20 mm at (10, 10), (10, 50), (10, 90): a box, a rule along the top, a caption only.
    ModFile mod;
    mod.line("FINECAMPI");
    // The whole part gives the kind and the fraction the thickness: "2.25" is a rule 0.25 mm
    // thick, while "1", without a fraction, is a box of 0.3 mm. "0" draws no border.
    const char* bordi[] = {"1", "2.25", "0"};
    for (int i = 0; i < 3; ++i) {
        // The caption is left empty, so that any dark point found below belongs to a border.
        mod.frame("", bordi[i]);
        // In the frame's fourteen lines, the tenth from the end is Y; this gives 10, 50 and 90.
        mod.lines[mod.lines.size() - 10] = QString(" %1").arg(10 + 40 * i); // Y
    }
    const QString path = mod.line("FINECORNICI").save(QDir(dir.path()));
    const QString pdf = dir.filePath("cornici.pdf");
    testing_support::ScriptedDialogs dialogs;
    mpu_test::PdfJob stampa(pdf);
    ASSERT_TRUE(stampa.apri());
    Mpu& job = stampa.job;
    ASSERT_TRUE(job.Modello_LeggeFileTxt(path));
    job.Modello_StImmaginiCornici();
    job.EndDoc();

    const mpu_test::RenderedPage page(pdf, dir.path());
    ASSERT_FALSE(page.isNull());
    auto dark = [&](double xmm, double ymm) { return page.dark(xmm, ymm); };
    // box: four sides, 0.3 mm thick
    EXPECT_TRUE(dark(35, 10.15));
    // dark() reaches about 0.17 mm around its point, that is up to 10.53 from here, which is still
    // clear of a bar ending at 10.3.
    EXPECT_FALSE(dark(35, 10.7));
    EXPECT_TRUE(dark(10.15, 20));
    EXPECT_TRUE(dark(60.15, 20));
    EXPECT_TRUE(dark(35, 30.15));
    // rule: the top edge only, 0.25 mm thick
    EXPECT_TRUE(dark(35, 50.1));
    // By the same reckoning this reaches 50.43, beyond the 0.25 mm rule; a bar of 0.5 mm would be
    // found.
    EXPECT_FALSE(dark(35, 50.6));
    EXPECT_FALSE(dark(10.1, 60));
    EXPECT_FALSE(dark(35, 70.1));
    // caption only: no border at all
    EXPECT_FALSE(dark(35, 90.1));
    EXPECT_FALSE(dark(10.1, 100));
}

// ---- the shipped base templates

const QStringList OrdineFornitoreFields = {"FORNITORE",
                                           "ragsoc1",
                                           "ragsoc2",
                                           "indirizzo",
                                           "Localita",
                                           "NAZIONE",
                                           "ORDINEOFFERTA",
                                           "DATACONS",
                                           "PREVISTA",
                                           "NumDoc",
                                           "Dt",
                                           "Pagamento",
                                           "Banca",
                                           "Abi",
                                           "Agenzia",
                                           "Cab",
                                           "Cin",
                                           "ContoBanca",
                                           "Pag",
                                           "NoteIntestazione",
                                           "RIFERIM",
                                           "CHIAVE",
                                           "ATTENZ",
                                           "R_CodiceRiga",
                                           "R_Descrizione",
                                           "R_UM",
                                           "R_Quantita",
                                           "R_Prezzo",
                                           "R_Sconti",
                                           "R_DTCONS",
                                           "TotaleFattura",
                                           "Consegna",
                                           "NoteFinali"};

TEST(ShippedTemplates, SupplierOrderHoldsEveryFieldItsPrintFills) {
    testing_support::ScriptedDialogs dialogs;
    Mpu job;
    // Fixed here because loading on other paper can raise the warning that
    // BaseTemplateOnOtherPaperWarnsButLoads expects, and the default paper may differ between
    // machines.
    job.PrinterObj()->setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(job.Modello_LeggeFileTxt(testing_support::inBuild(MPU_TEMPLATE_DIR "/KJORDFOR.mod")));
    for (const QString& name : OrdineFornitoreFields) {
        const auto& campi = job.modello().campi;
        // Compares the names exactly, which is stricter than printing, where case is ignored.
        const auto it = std::find_if(campi.begin(), campi.end(), [&](const auto& c) { return c.Nome == name; });
        ASSERT_NE(it, campi.end()) << name.toStdString();
        if (name.startsWith("R_")) {
            EXPECT_EQ(it->Y, job.R_yInizio()) << name.toStdString(); // row fields stand on the first row
        }
    }
    // Rows go from R_yInizio down in steps of R_Interlinea. A spacing of 0 would print them on top
    // of each other, and an end above the start would leave no room for any.
    EXPECT_LT(job.R_yInizio(), job.R_yFine());
    EXPECT_GT(job.R_Interlinea(), 0);
}

// A VAT summary line of every document layout with a summary: the longest usual VAT text prints whole, apart from the
// tax amount beside it.
TEST(ShippedTemplates, TheVatSummaryPrintsItsTextWholeBesideTheAmount) {
    for (const char* nome :
         {"KJFATTURA", "KJFATTURARA", "KJFATTURARifCli", "KJFATTACC", "KJORDCLI", "KJORDCLIRifCli"}) {
        SCOPED_TRACE(nome);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("iva.pdf");
        testing_support::ScriptedDialogs dialogs;
        mpu_test::PdfJob stampa(pdf);
        stampa.host.dirIni = dir.path();
        ASSERT_TRUE(stampa.apri());
        ASSERT_TRUE(stampa.job.Modello_LeggeFileTxt(testing_support::inBuild(MPU_TEMPLATE_DIR "/") + nome + ".mod"));
        // The text is long enough to run into the amount if the template gave its field too little
        // width.
        stampa.job.Modello_StCampo("Z1_Aliquota", "Aliquota ridotta 10 per cento");
        stampa.job.Modello_StCampo("Z1_ImportoIva", 1234567.89);
        stampa.job.EndDoc();
        const QString testo = mpu_test::run("pdftotext", {"-layout", pdf, "-"});
        // At least one blank must part the whole text from the whole amount, and the pair must
        // occur once. A text cut short or running into the number gives a count of 0.
        EXPECT_EQ(testo.count(QRegularExpression("Aliquota ridotta 10 per cento +1\\.234\\.567,89")), 1)
            << testo.toStdString();
    }
}

TEST(ShippedTemplates, SupplierOrderPrintsToPdf) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("ordine.pdf");
    testing_support::ScriptedDialogs dialogs;
    mpu_test::PdfJob stampa(pdf);
    stampa.host.dirIni = dir.path();
    ASSERT_TRUE(stampa.apri());
    Mpu& job = stampa.job;
    ASSERT_TRUE(job.Modello_LeggeFileTxt(testing_support::inBuild(MPU_TEMPLATE_DIR "/KJORDFOR.mod")));
    // Draws the template's own frames and captions; the fields are printed separately by the calls
    // that follow.
    job.Modello_StImmaginiCornici();
    job.Modello_StCampo("ragsoc1", "Ferramenta Bassi srl");
    job.Modello_StCampo("NumDoc", "00042");
    // No Y is given for the first cell, so the field's own is used and returned. The other cells
    // of the row are given that value and stay on the same line.
    double y = job.Modello_StCampo("R_CodiceRiga", "VIT-M6");
    job.Modello_StCampo("R_Descrizione", "Viti M6 #inox", y);
    job.Modello_StCampo("R_Quantita", 250, y);
    // The caller moves to the next row itself, by the spacing read from the template.
    y += job.R_Interlinea();
    job.Modello_StCampo("R_CodiceRiga", "DAD-M6", y);
    job.Modello_StCampo("TotaleFattura", 1234.5);
    job.EndDoc();

    const QString text = mpu_test::run("pdftotext", {"-layout", pdf, "-"});
    // "Spett.le" and "Totale" are not among the values printed above, so they show that the
    // template's own texts were drawn too. "Viti M6 #inox" shows that a # in a value reaches the
    // paper.
    for (const char* expected : {"Spett.le", "Ferramenta Bassi srl", "00042", "VIT-M6", "Viti M6 #inox", "250,00",
                                 "DAD-M6", "1.234,50", "Totale"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

} // namespace
