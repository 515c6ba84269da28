/*
 * Runs print jobs against a scripted output choice and checks what they leave behind: the host's
 * busy flag, the rows of the screen preview, or a PDF read back with outside tools. A job goes
 * through ConfermaStampa, which takes the choice (6 screen, 7 printer, 8 PDF), then Apri, the
 * printing calls and EndDoc. ScriptedOutput installs itself as the shared dialog while it lives,
 * so it has to exist before a job asks for its output. The Preview and Pdf fixtures confirm the
 * job in SetUp and leave Apri to the test, which may first set headers, fonts and margins.
 */
#include "Mpu/Mpu.h"
#include "Mpu/PrinterFonts.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/ScriptedDialogs.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using mpu_test::FakeHost;
using mpu_test::ScriptedOutput;

using mpu_test::choice;

// ---- life cycle and the printer-busy flag shared by all jobs

TEST(PrintJobLifeCycle, PrinterWithoutDialogHoldsThePrinterUntilEndDoc) {
    FakeHost host;
    Mpu job;
    // No ScriptedOutput is installed here: with true as first argument the job has to settle on
    // the printer without asking.
    EXPECT_TRUE(job.ConfermaStampa(true, &host));
    EXPECT_EQ(job.uscita(), Mpu::Uscita::Stampante);
    EXPECT_TRUE(host.inCorso);
    job.EndDoc();
    EXPECT_FALSE(host.inCorso);
}

TEST(PrintJobLifeCycle, AbandonedJobReleasesThePrinter) {
    FakeHost host;
    {
        // Locals are destroyed in reverse order, so the job goes first, while its dialog is still
        // installed and the host outside the block is still alive.
        ScriptedOutput output{choice(7)};
        Mpu job;
        ASSERT_TRUE(job.ConfermaStampa(false, &host));
        EXPECT_TRUE(host.inCorso);
    } // an error in the caller's print routine skipped EndDoc
    // EndDoc was not called, so the job's destructor has to clear the flag. Left set, it would
    // make later jobs find the printer busy and stop offering it.
    EXPECT_FALSE(host.inCorso);
}

TEST(PrintJobLifeCycle, AbandonedPdfLeavesNoFile) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("a.pdf");
    FakeHost host;
    {
        ScriptedOutput output{choice(8, pdf)};
        Mpu job;
        ASSERT_TRUE(job.ConfermaStampa(false, &host));
        job.Apri();
        job.MPUVP("mezza stampa");
    }
    // The job was destroyed with text on an open page and no EndDoc; half a print must not remain
    // on disk looking like a finished document.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(PrintJobLifeCycle, JobStartedWhileAnotherPrintsLeavesTheFlagToIt) {
    QTemporaryDir dir;
    FakeHost host;
    // Stands for another job that is already printing; this one may still write a PDF but does not
    // own the flag.
    host.inCorso = true;
    ScriptedOutput output{choice(8, dir.filePath("a.pdf"))};
    {
        Mpu job;
        job.setNonAproPdf(true);
        job.setFilePdf("proposed.pdf");
        ASSERT_TRUE(job.ConfermaStampa(false, &host));
        EXPECT_FALSE(output.asked.printerEnabled);
        // The name given to setFilePdf is not expected in the request here, whereas
        // DialogRequestAndAnswers, with a free printer and an absolute path, expects its proposal
        // to be passed on.
        EXPECT_TRUE(output.asked.nomePdf.isEmpty());
        job.Apri();
        job.EndDoc();
        // Checked once after EndDoc and again after the destructor, because both release the
        // printer for a job that holds it and neither may do so here.
        EXPECT_TRUE(host.inCorso);
    }
    EXPECT_TRUE(host.inCorso);
}

TEST(PrintJobLifeCycle, DialogRequestAndAnswers) {
    struct Case {
        int scelta;
        bool result;
        Mpu::Uscita uscita;
        bool inCorso;
    };
    // Choices 2 and 99 both make ConfermaStampa return false, and uscita() then reads Stampante
    // without the flag being taken. Of the accepted choices, 7 alone sets the flag: preview and
    // PDF leave the printer free.
    const Case cases[] = {{2, false, Mpu::Uscita::Stampante, false},
                          {6, true, Mpu::Uscita::Video, false},
                          {7, true, Mpu::Uscita::Stampante, true},
                          {8, true, Mpu::Uscita::Pdf, false},
                          {99, false, Mpu::Uscita::Stampante, false}};
    for (const Case& c : cases) {
        FakeHost host;
        host.documenti = "/home/u/Documenti";
        // For choice 8 the answer names another file than the one proposed below, so that
        // FilePdf() shows which of the two the job kept.
        ScriptedOutput output{choice(c.scelta, c.scelta == 8 ? "/tmp/x.pdf" : "")};
        Mpu job;
        job.setFilePdf("/tmp/proposto.pdf");
        job.setEmailIndirizzo("a@b.it");
        EXPECT_EQ(job.ConfermaStampa(false, &host, true), c.result) << c.scelta;
        EXPECT_EQ(job.uscita(), c.uscita) << c.scelta;
        EXPECT_EQ(host.inCorso, c.inCorso) << c.scelta;
        EXPECT_EQ(output.asked.nomePdf, "/tmp/proposto.pdf");
        // The screen is not offered in this request, yet the row with choice 6 still succeeds: the
        // scripted dialog answers regardless of the offer, and the job takes the answer as given.
        EXPECT_FALSE(output.asked.showScreen);
        EXPECT_TRUE(output.asked.showPdf);
        EXPECT_TRUE(output.asked.inviaEmail);
        // After any other choice the proposed name is gone too: FilePdf() is empty unless a PDF
        // was chosen.
        EXPECT_EQ(job.FilePdf(), c.scelta == 8 ? "/tmp/x.pdf" : "") << c.scelta;
    }
}

TEST(PrintJobLifeCycle, NoPdfOfferedWithoutTheGlobalServices) {
    ScriptedOutput output{choice(6)};
    Mpu job;
    // Without a host there is nobody to name a documents folder, so the request must carry neither
    // the PDF choice nor a folder.
    ASSERT_TRUE(job.ConfermaStampa());
    EXPECT_FALSE(output.asked.showPdf);
    EXPECT_TRUE(output.asked.cartellaPdf.isEmpty());
}

// ---- the screen preview: rows of text, header once, no pages

class Preview : public ::testing::Test {
protected:
    // Declared before the job so that the dialog is in place when SetUp confirms the output, and
    // is removed after the job is destroyed.
    ScriptedOutput output{choice(6)};
    Mpu job;
    void SetUp() override { ASSERT_TRUE(job.ConfermaStampa()); }
};

TEST_F(Preview, HeaderOnceAtTopAndNoPageBreaks) {
    job.setSettaIntestazione(true);
    job.MPUVP("vecchia intestazione");
    // Setting the flag to true again discards the header lines recorded so far, so "vecchia
    // intestazione" must not show up in the rows.
    job.setSettaIntestazione(true); // starts a new header
    job.ValoreCampo(1, "Libro giornale");
    // Sixteen places for the 14 characters of "Libro giornale": the value is padded with two
    // blanks, which the expected row keeps.
    job.MPUVP("$$$$$$$$$$$$$$$$");
    job.setSettaIntestazione(false);
    job.Apri();
    job.MPUVP("riga 1");
    // In the preview this adds no row and does not repeat the header, unlike the PDF, where the
    // header comes back on the new page.
    job.NewPage();
    job.MPUVP("riga 2");
    EXPECT_EQ(job.X(), 0);
    EXPECT_EQ(job.Y(), 0);
    job.EndDoc();
    EXPECT_EQ(job.RigheVideo(), QStringList({"Libro giornale  ", "riga 1", "riga 2"}));
}

TEST_F(Preview, PiecesMakeOneRowPrintedAsTypedAndTheLastPieceIsKept) {
    job.Apri();
    job.ValoreCampo(1, "Art. #12 $5");
    // The last argument, false, leaves the row open for the next piece. The 11 characters of the
    // value fill 12 places and a literal blank follows, so this piece ends in two blanks.
    job.MPUVP("$$$$$$$$$$$$ ", 0, 0, false);
    job.ValoreCampo(1, 3.5);
    // 3.5 in "##,###" gives " 3,50 ": two decimals, with the third decimal place left blank.
    // Joined to the piece before, that makes three blanks between "$5" and "3,50". The # and $
    // inside the first value must not be read as places of the picture.
    job.MPUVP("##,###");
    job.ValoreCampo(1, QString::fromUtf8("§ resta"));
    // No later piece closes this row, so EndDoc has to add it to the rows or the text would be
    // lost.
    job.MPUVP("$$$$$$$", 0, 0, false); // the print ends with the line still open
    job.EndDoc();
    EXPECT_EQ(job.RigheVideo(), QStringList({"Art. #12 $5   3,50 ", QString::fromUtf8("§ resta")}));
    EXPECT_GE(Mpu::MaxLunghezzaRiga(), 20);
}

TEST_F(Preview, MemoSpreadsOverItsLines) {
    job.Apri();
    job.ValoreCampo(1, "A");
    job.ValoreCampo(2, "B");
    job.ValoreCampo(3, "C");
    // The last argument marks the value as a memo, to be split at its line breaks and printed in
    // the § places.
    job.ValoreCampo(4, "uno\r\ndue\r\ntre", true);
    job.ValoreCampo(5, "D");
    job.ValoreCampo(6, "E");
    // The places before the memo are filled on its first line and those after it on its last;
    // elsewhere they stay blank at full width. With three lines, A B C stand beside "uno", D E
    // beside "tre", and "due" stands alone, indented by six blanks.
    job.MPUVPmemo(QString::fromUtf8("$ $ $ §§§ $ $"));
    job.EndDoc();
    EXPECT_EQ(job.RigheVideo(), QStringList({"A B C uno    ", "      due    ", "      tre D E"}));
}

TEST_F(Preview, MemoWithoutLineBreaksPrintsOnce) {
    job.Apri();
    job.ValoreCampo(1, "A");
    job.ValoreCampo(2, "nota", true);
    job.ValoreCampo(3, "B");
    // A single line is both the first and the last, so the values on either side of the memo share
    // one row.
    job.MPUVPmemo(QString::fromUtf8("$ §§§§ $"));
    job.EndDoc();
    EXPECT_EQ(job.RigheVideo(), QStringList({"A nota B"}));
}

TEST_F(Preview, HeaderHoldsTwentyLines) {
    job.setSettaIntestazione(true);
    for (int i = 0; i < 20; ++i)
        job.MPUVP(QStringLiteral("riga %1").arg(i + 1));
    // The 21st line is refused with an exception, and the 20 already recorded stay usable: the
    // preview below still shows all of them.
    EXPECT_THROW(job.MPUVP("riga 21"), std::out_of_range);
    job.setSettaIntestazione(false);
    job.Apri();
    job.EndDoc();
    EXPECT_EQ(job.RigheVideo().size(), 20);
}

TEST_F(Preview, ImageBecomesATextLine) {
    job.Apri();
    // The file does not exist, and the preview does not need it: it writes the path and the
    // measures as a row instead of drawing.
    job.StampaImmagine("/nessuna/cartella/logo.jpg", 10, 20, 30, 40);
    job.EndDoc();
    ASSERT_EQ(job.RigheVideo().size(), 1);
    EXPECT_TRUE(job.RigheVideo().at(0).startsWith(
        "StampaImmagine: /nessuna/cartella/logo.jpg pos. mm. x,y=10,20 area stampabile Width,Height = 30, 40"));
}

TEST_F(Preview, BitmapBecomesATextLine) {
    job.Apri();
    job.StampaBmp("/nessuna/foto.bmp", 1, 2);
    job.EndDoc();
    // Width and height were not passed and appear as 0 0 at the end of the row.
    EXPECT_EQ(job.RigheVideo(), QStringList({"Immagine: /nessuna/foto.bmp 1 2 0 0"}));
}

TEST(RigheMultiText, SplitsOnlyAtCarriageReturnLineFeed) {
    struct Case {
        QString text;
        QStringList lines;
    };
    // A closing line break opens no further line, so "a\r\nb\r\n" gives two, while an empty line
    // between two breaks is kept. A carriage return or a line feed alone does not split.
    const Case cases[] = {
        {"", {}}, {"\r\n", {""}}, {"a\r\nb\r\n", {"a", "b"}}, {"a\r\n\r\nb", {"a", "", "b"}}, {"a\rb\nc", {"a\rb\nc"}}};
    for (const Case& c : cases)
        EXPECT_EQ(Mpu::RigheMultiText(c.text), c.lines);
}

// ---- paper and PDF: one drawing path

class Pdf : public ::testing::Test {
protected:
    // The order of the members matters: pdf is built from dir and output from pdf, and the job,
    // declared last, is destroyed before the host and the dialogs it uses.
    QTemporaryDir dir;
    QString pdf = dir.filePath("out.pdf");
    ScriptedOutput output{choice(8, pdf)};
    testing_support::ScriptedDialogs dialogs;
    FakeHost host;
    Mpu job;
    void SetUp() override {
        job.setNonAproPdf(true);
        // The host's folders are still empty at this point, so tests that set dirDitta confirm the
        // job again before Apri.
        ASSERT_TRUE(job.ConfermaStampa(false, &host));
    }
};

TEST_F(Pdf, WithoutPageBreaksLinesRunPastTheMargin) {
    job.setSaltoPagina(false);
    job.Apri();
    for (int i = 0; i < 80; ++i)
        job.MPUVP(QStringLiteral("riga %1").arg(i));
    job.EndDoc();
    // With page breaks off, eighty lines must all stay on the one page, however far down they run.
    EXPECT_EQ(mpu_test::pdfPages(pdf).size(), 1);
}

TEST_F(Pdf, RoomTestBreaksOnlyPastTheBottomMargin) {
    job.LpFont(10);
    job.setMargineInferiore(25);
    job.Apri();
    const double limit = job.ScaleHeight() - 25;
    job.MPUVP("misura", 0, 10);
    // The first line starts at 10, so the distance moved is the height of one row in the current
    // font. The limits below are built from it and hold for any font height.
    const double h = job.Y() - 10;
    job.MPUVP("fino al limite", 0, limit - h); // leaves the position on the limit: still room
    EXPECT_EQ(job.Page(), 1);
    // Starting 0.1 lower puts the end of the row past the limit, and that is enough to turn the
    // page.
    job.MPUVP("oltre il limite", 0, limit - h + 0.1);
    EXPECT_EQ(job.Page(), 2);
    EXPECT_LT(job.Y(), 10); // top of the new page
    job.MPUVP("pagina due");
    job.EndDoc();
    // 7.2 points a character is 72 / 10, the grid that fits the 10 characters per inch set above.
    const QStringList pages = mpu_test::pdfPages(pdf, 7.2);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages.at(0).contains("misura"));
    EXPECT_TRUE(pages.at(1).contains("pagina due"));
}

// Width in points of each word pdftotext finds, by its text.
QMultiMap<QString, double> wordWidths(const QString& pdf) {
    const QString html = mpu_test::run("pdftotext", {"-bbox", pdf, "-"});
    QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]+)</word>)re");
    QMultiMap<QString, double> widths;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Keyed by the word's text with its width, xMax minus xMin, as value. A multimap is needed
        // because a header word turns up once on each page.
        widths.insert(m.captured(3), m.captured(2).toDouble() - m.captured(1).toDouble());
    }
    return widths;
}

TEST_F(Pdf, HeaderKeepsItsPitchOnEveryPageAndTheBodyKeepsItsOwn) {
    // The pitch in force while the header is recorded belongs to the header. Setting 10 afterwards
    // must change the body alone, also when NewPage prints the header again between the two body
    // lines.
    job.LpFont(17);
    job.setSettaIntestazione(true);
    job.MPUVP("INTESTAZIONE");
    job.setSettaIntestazione(false);
    job.LpFont(10);
    job.Apri();
    job.MPUVP("CORPOUNO");
    job.NewPage();
    job.MPUVP("CORPODUE");
    job.EndDoc();
    ASSERT_EQ(mpu_test::pdfPages(pdf).size(), 2);
    const QMultiMap<QString, double> w = wordWidths(pdf);
    EXPECT_EQ(w.count("INTESTAZIONE"), 2);
    // Twelve letters at 17 per inch are 12 * 72 / 17 = 50.8 points wide; at the body's pitch they
    // would be 86.4.
    for (double width : w.values("INTESTAZIONE"))
        EXPECT_NEAR(width, 12 * 72.0 / 17, 0.5); // 17 characters per inch
    // Eight letters at 10 per inch are 57.6 points. Had the header's pitch stayed in force on the
    // second page, CORPODUE would measure 33.9.
    EXPECT_NEAR(w.value("CORPOUNO"), 8 * 72.0 / 10, 0.5);
    EXPECT_NEAR(w.value("CORPODUE"), 8 * 72.0 / 10, 0.5);
}

TEST_F(Pdf, NumbersAlignedRightEndAtThePicturesRightEdge) {
    job.Apri();
    // Arial's characters differ in width, so leading blanks could not line up the numbers; the
    // right edges have to be worked out from the text.
    job.LpFont(10, "Arial");
    job.StampaNumeroAllineatoDx("#.###.###,###", 5, 100, 50);
    job.StampaNumeroAllineatoDx("#.###.###,###", 1234567.5, 100, 60);
    job.EndDoc();
    // Right edges of the two words, from the word boxes pdftotext reports.
    const QString html = mpu_test::run("pdftotext", {"-bbox", pdf, "-"});
    QRegularExpression word(R"re(<word xMin="[\d.]+" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]+)</word>)re");
    QMap<QString, double> right;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        right[m.captured(2)] = m.captured(1).toDouble();
    }
    ASSERT_TRUE(right.contains("5,00"));
    ASSERT_TRUE(right.contains("1.234.567,50"));
    EXPECT_NEAR(right["5,00"], right["1.234.567,50"], 0.5);
}

TEST_F(Pdf, MissingImageIsReportedAndPrintingGoesOn) {
    host.dirDitta = dir.path();
    // Confirmed again so that the job can take up the company folder set just above; the relative
    // name is then looked for there, as the message's path shows.
    job.ConfermaStampa(false, &host);
    job.Apri();
    dialogs.expectMessage("ERRORE 53");
    job.StampaImmagine("manca.jpg", 10, 10, 20, 20);
    job.MPUVP("dopo l'immagine");
    job.EndDoc();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().at(0).title, "StampaImmagine");
    EXPECT_TRUE(dialogs.messages().at(0).text.startsWith(dir.filePath("manca.jpg") + " pos. mm. x,y=10,10"));
    // value(0) gives an empty string when there is no page, so the test fails cleanly instead of
    // reading past the list.
    EXPECT_TRUE(mpu_test::pdfPages(pdf, 7.2).value(0).contains("dopo l'immagine")); // 10 cpi
}

TEST_F(Pdf, ImageThatDoesNotLoadIsReportedInItalianWithItsCause) {
    QFile rotta(dir.filePath("rotta.png"));
    ASSERT_TRUE(rotta.open(QIODevice::WriteOnly));
    rotta.write("non un'immagine");
    rotta.close();
    const struct {
        const char* file;
        const char* end;
    } cases[] = {{"manca.png", "53\nImpossibile trovare il file"}, {"rotta.png", "481\nImmagine non valida"}};
    job.Apri();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(c.file);
        dialogs.expectMessage(c.end);
        job.StampaImmagine(path, 10, 10, 20, 20);
        EXPECT_TRUE(dialogs.texts().last().endsWith(QString::fromUtf8(c.end))) << dialogs.texts().last().toStdString();
        dialogs.expectMessage(c.end);
        job.StampaBmp(path, 1, 2);
        EXPECT_TRUE(dialogs.texts().last().endsWith(QString::fromUtf8(c.end))) << dialogs.texts().last().toStdString();
    }
    job.EndDoc();
}

TEST_F(Pdf, ImageFromTheCompanyFolderIsDrawnAndItsWhiteLeavesThePage) {
    host.dirDitta = dir.path();
    job.ConfermaStampa(false, &host);
    // Forty pixels drawn over 40 mm make one pixel a millimetre. Placed at (40, 40), the black
    // centre covers 50 to 70 mm and the rest of the logo is white.
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::white);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
            logo.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(logo.save(dir.filePath("Logo.PNG")));
    job.Apri();
    job.LineX(20, 20, 60, 60); // a black square the logo's white must not cover
    // The file was saved as "Logo.PNG", so finding it under this name needs a search that ignores
    // case.
    job.StampaImmagine("logo.png", 40, 40, 40, 40);
    job.EndDoc();
    mpu_test::run("pdftoppm", {"-r", "72", "-gray", "-png", "-singlefile", pdf, dir.filePath("p")});
    const QImage page(dir.filePath("p.png"));
    ASSERT_FALSE(page.isNull());
    // Turns millimetres into pixels at 72 dpi: 45 mm gives int(49 * 72 / 25.4) = 138.
    auto dark = [&](double xmm, double ymm) {
        // the PDF page's printable area starts 4 mm from the sheet's edge
        return qGray(page.pixel(int((xmm + 4) * 72 / 25.4), int((ymm + 4) * 72 / 25.4))) < 100;
    };
    EXPECT_TRUE(dark(45, 45));  // square under the logo's white corner
    EXPECT_TRUE(dark(60, 60));  // logo's black centre
    EXPECT_FALSE(dark(75, 75)); // logo's white, over blank paper
}

// ---- frames, bold and colours, read back from the rendered page

TEST_F(Pdf, AFramesFourBarsLieInsideItsBox) {
    job.Apri();
    job.Cornice(20, 20, 40, 30, 0.5); // the box runs from (20, 20) to (60, 50)
    job.EndDoc();
    const mpu_test::RenderedPage page(pdf, dir.path());
    ASSERT_FALSE(page.isNull());
    // The inner points lie in the middle of the 0.5 mm bars and the outer ones 0.3 mm outside the
    // box. dark() also looks two pixels around its point, about 0.17 mm at 300 dpi, so an outer
    // point still does not reach the bar.
    const struct {
        const char* bar;
        double inX, inY, outX, outY;
    } bars[] = {
        {"top", 40, 20.25, 40, 19.7},
        {"bottom", 40, 49.75, 40, 50.3},
        {"left", 20.25, 35, 19.7, 35},
        {"right", 59.75, 35, 60.3, 35},
    };
    for (const auto& b : bars) {
        EXPECT_TRUE(page.dark(b.inX, b.inY)) << b.bar << " bar missing";
        EXPECT_FALSE(page.dark(b.outX, b.outY)) << b.bar << " bar outside the box";
    }
    EXPECT_FALSE(page.dark(40, 35)) << "the inside stays clear";
}

TEST_F(Pdf, BoldPrintsInTheBoldFaceAndOffAgainInTheRegular) {
    job.Apri();
    job.LpFont(12, QStringLiteral("Arial"));
    job.Bold(true);
    job.MPUVP(QStringLiteral("grassetto"));
    job.EndDoc();
    const QString fonts = mpu_test::run("pdffonts", {pdf});
    EXPECT_TRUE(fonts.contains(QStringLiteral("Bold"))) << fonts.toStdString();

    const QString regular = dir.filePath("normale.pdf");
    // From here on this dialog replaces the fixture's. The regular text needs a file of its own
    // because pdffonts lists the fonts of a whole document, and the first one already holds the
    // bold face.
    ScriptedOutput other{choice(8, regular)};
    Mpu second;
    second.setNonAproPdf(true);
    ASSERT_TRUE(second.ConfermaStampa(false, &host));
    second.Apri();
    second.LpFont(12, QStringLiteral("Arial"), true);
    // Undoes the bold asked for in LpFont before any text is printed, so no bold face should enter
    // the file.
    second.Bold(false);
    second.MPUVP(QStringLiteral("normale"));
    second.EndDoc();
    const QString regularFonts = mpu_test::run("pdffonts", {regular});
    EXPECT_FALSE(regularFonts.contains(QStringLiteral("Bold"))) << regularFonts.toStdString();
}

// A font asked for again is put back whatever changed it meanwhile; a size the job does not know is told each time.
TEST_F(Pdf, AFontAskedForAgainIsPutBackAfterAnyChangeMeanwhile) {
    job.Apri();
    job.LpFont(12, QStringLiteral("Arial"));
    job.Bold(true);
    // The same request as before, but Bold(true) has changed the font in between; skipping it as a
    // repeat would leave the text bold.
    job.LpFont(12, QStringLiteral("Arial"));
    EXPECT_FALSE(job.currentFont().bold());
    job.LpFont(10);
    const QFont corpo = job.currentFont();
    job.LpFont(12, QStringLiteral("Arial"), true);
    job.LpFont(10);
    EXPECT_EQ(job.currentFont(), corpo);
    EXPECT_FALSE(job.currentFont().bold());
    dialogs.expectMessage(QStringLiteral("dimensione diversa"));
    dialogs.expectMessage(QStringLiteral("dimensione diversa"));
    job.LpFont(11);
    job.LpFont(11);
    job.EndDoc();
}

TEST(Palette, SixteenColoursInTheirPlaces) {
    const QRgb attesi[16] = {qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
                             qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
                             qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
                             qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
    // Pins the order as well as the colours, since callers pass plain numbers: 1 is dark blue and
    // 12 bright red, as the frame test below uses them.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(tamrisk::paletteColour(i).rgb(), attesi[i]) << "colour " << i;
    EXPECT_THROW(tamrisk::paletteColour(16), std::out_of_range);
}

TEST_F(Pdf, AFrameIsPaintedInItsPaletteColour) {
    job.Apri();
    job.Linea(20, 20, 60, 40, {}, 12, 2); // light red, 2 mm bars
    job.Linea(20, 60, 60, 80, {}, 1, 2);  // dark blue
    job.EndDoc();
    const mpu_test::RenderedPage page(pdf, dir.path());
    ASSERT_FALSE(page.isNull());
    // at() reads a single pixel without tolerance, so the point is taken 1 mm into the 2 mm bar,
    // at its middle.
    EXPECT_EQ(page.at(40, 21), qRgb(255, 0, 0));
    EXPECT_EQ(page.at(40, 61), qRgb(0, 0, 128));
}

} // namespace
