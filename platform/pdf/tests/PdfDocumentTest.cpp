// Every PDF written here is read back by tools that share no code with the writer: qpdf and Poppler's utilities.
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfOutline.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using platform::PdfDocument;
using platform::PdfError;
using platform::PdfOutlineItem;

namespace {

// A PDF point is 1/72 inch and an inch is 25.4 mm, so 208 mm is about 589.6 points. Multiply
// millimetres by this to get points, divide points by it to get millimetres.
constexpr double kPtPerMm = 72.0 / 25.4;

struct ToolRun {
    int exitCode = -1;
    QString out;
};

// The arguments go to the program as a list, without a shell, so blanks and special characters in
// file names need no quoting. The call blocks for up to 60 seconds. A tool that crashes gives -1,
// which fails a check for exit code 0. What it writes to standard error is not part of `out`.
ToolRun run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
}

// Googletest builds a new fixture object for each test, so each has its own folder and tests may
// reuse names such as "a.pdf" without meeting each other's files.
class PdfDocumentTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // qpdf finds no damage and pdfinfo reads the file: the checks every written PDF must pass.
    void checkPdf(const QString& file) const {
        // qpdf exits with 0 when it finds neither errors nor warnings, so a file it could repair
        // with a warning fails here too. EXPECT lets the test go on, and pdfinfo is still tried
        // after a failed check.
        const ToolRun check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
        EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
        EXPECT_EQ(run(QStringLiteral("pdfinfo"), {file}).exitCode, 0);
    }

    // The equal -f and -l limit pdftotext to one page. simplified() turns runs of blanks, line
    // ends and the closing form feed into single blanks, so texts drawn on separate lines come
    // back joined by one blank.
    QString pageText(const QString& file, int page) const {
        const QString n = QString::number(page);
        return run(QStringLiteral("pdftotext"), {"-f", n, "-l", n, "-layout", file, "-"}).out.simplified();
    }

    // Runs pdftotext once per page, so the list has an entry for each page asked for and a page
    // without text gives an empty one. The number of pages must be checked separately, as this
    // does not measure it.
    QStringList pageTexts(const QString& file, int pages) const {
        QStringList texts;
        for (int p = 1; p <= pages; ++p)
            texts << pageText(file, p);
        return texts;
    }

    // Picks the line that starts with `key` from pdfinfo's output. The key goes into the pattern
    // as it is, so it must hold no characters special to regular expressions. A key that pdfinfo
    // doesn't print gives an empty string.
    QString info(const QString& file, const QString& key) const {
        const QRegularExpression line("^" + key + ":\\s*(.*)$", QRegularExpression::MultilineOption);
        return line.match(run(QStringLiteral("pdfinfo"), {file}).out).captured(1).trimmed();
    }

    // Page size in millimetres as pdfinfo reports it.
    QSizeF pageSize(const QString& file, int page) const {
        const QString n = QString::number(page);
        const QString out = run(QStringLiteral("pdfinfo"), {"-f", n, "-l", n, file}).out;
        // pdfinfo pads the page number when given a range, hence the \s+ before it. Without a
        // match both captures are empty and convert to 0, giving a 0 x 0 size that the tests'
        // comparisons reject.
        const auto m = QRegularExpression("Page\\s+" + n + " size:\\s+([\\d.]+) x ([\\d.]+) pts").match(out);
        return {m.captured(1).toDouble() / kPtPerMm, m.captured(2).toDouble() / kPtPerMm};
    }

    // Outline as qpdf reads it: "title@page" for every entry, depth first, children indented by two blanks.
    QStringList outline(const QString& file) const {
        const ToolRun r = run(QStringLiteral("qpdf"), {"--json", "--json-key=outlines", file});
        QStringList lines;
        // A lambda can't name itself, so the recursion goes through a std::function captured by
        // reference. It is used only while this call runs, so the captured locals outlive it.
        std::function<void(const QJsonArray&, int)> walk = [&](const QJsonArray& items, int depth) {
            for (const QJsonValue& v : items) {
                const QJsonObject o = v.toObject();
                lines << QString(depth * 2, ' ') + o["title"].toString() + "@" +
                             QString::number(o["destpageposfrom1"].toInt());
                walk(o["kids"].toArray(), depth + 1);
            }
        };
        walk(QJsonDocument::fromJson(r.out.toUtf8()).object()["outlines"].toArray(), 0);
        return lines;
    }

    // Words with their boxes in points from the top-left corner.
    struct Word {
        QString text;
        double xMin, yMin, xMax, yMax;
    };
    // pdftotext splits words at blanks, so a text drawn without blanks comes back as one entry.
    // The words keep the order of the tool's output, and texts stay escaped as in HTML: an
    // ampersand would read "&amp;".
    std::vector<Word> words(const QString& file, int page) const {
        const QString n = QString::number(page);
        const QString html = run(QStringLiteral("pdftotext"), {"-bbox", "-f", n, "-l", n, file, "-"}).out;
        // Static, so the pattern is compiled once however many pages are read. The captures are
        // the four edges followed by the text, which is why capture 5 goes first into Word.
        static const QRegularExpression re(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
        std::vector<Word> found;
        for (auto it = re.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            found.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
        return found;
    }

    // A document of one page per text, each text drawn near the top of its page, saved to `name`.
    QString makeFile(const QString& name, const QStringList& pageTextList) {
        PdfDocument pdf;
        pdf.setUnit(1);
        pdf.setOrigin(1);
        pdf.setPageSize(208, 289);
        pdf.selectFont(pdf.addFont(QStringLiteral("Liberation Sans")));
        for (int i = 0; i < pageTextList.size(); ++i) {
            // A new PdfDocument already has one page, so one is added only from the second text
            // on: three texts give three pages, not four.
            if (i > 0)
                pdf.addPage();
            pdf.drawText(20, 30, pageTextList[i]);
        }
        // A later call with the same name writes over the earlier file, which lets loops start
        // again from an untouched document.
        pdf.save(path(name));
        return path(name);
    }

    // The folder and all that was written in it are removed when the fixture is destroyed, at the
    // end of the test.
    QTemporaryDir dir;
};

TEST_F(PdfDocumentTest, DrawnPagesKeepTheirSizesAndTexts) {
    PdfDocument pdf;
    pdf.setUnit(1);
    pdf.setOrigin(1);
    pdf.setPageSize(208, 289);
    pdf.selectFont(pdf.addFont(QStringLiteral("Courier New")));
    pdf.setTextSize(12);
    pdf.drawText(20, 30, QStringLiteral("Fattura n. 12 del 31/01/2026"));
    pdf.addPage();
    // Set after addPage(), the size applies to the second page. The first must still measure 208 x
    // 289 when the file is read back below.
    pdf.setPageSize(297, 216);
    pdf.drawText(20, 30, QStringLiteral("Però è già città: 1.234,50 €"));
    EXPECT_DOUBLE_EQ(pdf.pageWidth(), 297);
    EXPECT_DOUBLE_EQ(pdf.pageHeight(), 216);
    pdf.save(path("out.pdf"));

    checkPdf(path("out.pdf"));
    EXPECT_EQ(info(path("out.pdf"), "Pages"), "2");
    const QSizeF first = pageSize(path("out.pdf"), 1);
    const QSizeF second = pageSize(path("out.pdf"), 2);
    // Half a millimetre leaves room for a size rounded to whole points, as one point is about 0.35
    // mm.
    EXPECT_NEAR(first.width(), 208, 0.5);
    EXPECT_NEAR(first.height(), 289, 0.5);
    EXPECT_NEAR(second.width(), 297, 0.5) << "a landscape page stays wider than tall";
    EXPECT_NEAR(second.height(), 216, 0.5);
    EXPECT_EQ(pageText(path("out.pdf"), 1), "Fattura n. 12 del 31/01/2026");
    // The accents and the euro sign come back only if the file maps its glyphs to the right
    // Unicode characters; looking right on the page would not be enough.
    EXPECT_EQ(pageText(path("out.pdf"), 2), "Però è già città: 1.234,50 €");
}

TEST_F(PdfDocumentTest, TextSitsOnItsBaselineInMillimetresFromTheTopLeft) {
    // Neither unit nor origin is set here, so the positions checked below also pin the defaults:
    // millimetres from the top-left corner.
    PdfDocument pdf;
    pdf.setPageSize(208, 289);
    pdf.selectFont(pdf.addFont(QStringLiteral("Liberation Mono")));
    pdf.setTextSize(10);
    pdf.drawText(20, 50, QStringLiteral("MMMMMMMMMM"));
    pdf.drawText(150, 270, QStringLiteral("fondo"));
    const double width = pdf.textWidth(QStringLiteral("MMMMMMMMMM"));
    pdf.save(path("pos.pdf"));
    checkPdf(path("pos.pdf"));

    const auto found = words(path("pos.pdf"), 1);
    // ASSERT rather than EXPECT, because found[0] and found[1] are read below and a shorter vector
    // would be read past its end. Neither text contains a blank, so each is one word.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NEAR(found[0].xMin / kPtPerMm, 20, 0.3);
    // The baseline lies inside the word's box, below its middle: the box is cap height above, descent below.
    EXPECT_LT(found[0].yMin / kPtPerMm, 50);
    EXPECT_GT(found[0].yMax / kPtPerMm, 50);
    EXPECT_NEAR(found[0].yMax / kPtPerMm, 50, 1.5);
    EXPECT_NEAR((found[0].xMax - found[0].xMin) / kPtPerMm, width, 0.3) << "measured width = drawn width";
    // Ten advances of 6 points are 60 points, and 60 / 72 x 25.4 is about 21.17 mm. textWidth()
    // thus answers in the document's unit, not in points.
    EXPECT_NEAR(width, 10 * 6 / kPtPerMm, 0.1) << "ten 10-point monospaced letters are 60 points wide";
    EXPECT_NEAR(found[1].xMin / kPtPerMm, 150, 0.3);
    EXPECT_NEAR(found[1].yMax / kPtPerMm, 270, 1.5);
}

TEST_F(PdfDocumentTest, FontsByNameWithTheirBoldStyle) {
    PdfDocument pdf;
    const int plain = pdf.addFont(QStringLiteral("Liberation Serif"));
    const int bold = pdf.addFont(QStringLiteral("Liberation Serif [Bold]"));
    EXPECT_NE(plain, bold);
    EXPECT_EQ(pdf.addFont(QStringLiteral("Liberation Serif [Bold]")), bold) << "a name added twice is one font";
    pdf.selectFont(bold);
    EXPECT_EQ(pdf.fontName(), "Liberation Serif [Bold]");
    pdf.setTextSize(14);
    const double boldWidth = pdf.textWidth(QStringLiteral("Totale documento"));
    pdf.drawText(20, 30, QStringLiteral("Totale documento"));
    pdf.selectFont(plain);
    // The text size is not set again after the font changes, so both widths are taken at 14 points
    // and differ by the font alone.
    EXPECT_LT(pdf.textWidth(QStringLiteral("Totale documento")), boldWidth);
    EXPECT_GT(pdf.lineHeight(), 14 / kPtPerMm) << "a line is taller than the letters' size";
    // 14 points are about 4.94 mm, so the line height has to fall between 4.94 and 9.88 mm. A
    // result left in points would be above that range.
    EXPECT_LT(pdf.lineHeight(), 2 * 14 / kPtPerMm);
    pdf.drawText(20, 40, QStringLiteral("imponibile"));
    pdf.save(path("fonts.pdf"));
    checkPdf(path("fonts.pdf"));

    const QString fonts = run(QStringLiteral("pdffonts"), {path("fonts.pdf")}).out;
    EXPECT_TRUE(fonts.contains("LiberationSerif-Bold")) << fonts.toStdString();
    // The blank required after the name keeps "LiberationSerif-Bold" from passing for the plain
    // font. The search is for a part of the line because embedded subsets carry a prefix before
    // the font's name.
    EXPECT_TRUE(fonts.contains(QRegularExpression("LiberationSerif\\s"))) << fonts.toStdString();
}

TEST_F(PdfDocumentTest, OutlineIsWrittenAndReadBack) {
    PdfDocument pdf;
    pdf.setPageSize(208, 289);
    // Parent 0 puts the entry at the top level. Page 0 is not a page of the document, and the
    // entry is expected to read back as pointing at page 1.
    const int pagine = pdf.addOutlineEntry(0, QStringLiteral("Pagine"), 0, 0);
    pdf.addOutlineEntry(pagine, QStringLiteral("pag.1"), 1, 0);
    const int dates = pdf.addOutlineEntry(0, QStringLiteral("Date registrazione"), 1, 40);
    pdf.addOutlineEntry(dates, QStringLiteral("31/01/2026"), 1, 120.5);
    pdf.addPage();
    // Added after the other branch was begun, yet it belongs under the first one. The outline read
    // back follows the parents, not the order of the calls, so "pag.2" comes right after "pag.1".
    pdf.addOutlineEntry(pagine, QStringLiteral("pag.2"), 2, 0);
    pdf.addOutlineEntry(dates, QStringLiteral("28/02/2026 – più righe"), 2, 60);
    pdf.setOutlineMode(1);
    pdf.save(path("index.pdf"));

    checkPdf(path("index.pdf"));
    const QStringList expected{
        "Pagine@1", "  pag.1@1", "  pag.2@2", "Date registrazione@1", "  31/01/2026@1", "  28/02/2026 – più righe@2"};
    EXPECT_EQ(outline(path("index.pdf")), expected);

    PdfDocument back;
    ASSERT_NE(back.load(path("index.pdf")), 0);
    // Entries of all levels count: two at the top and two under each of them.
    EXPECT_EQ(back.outlineCount(), 6);
    const int root = back.firstOutlineEntry();
    EXPECT_EQ(back.outlineTitle(root), "Pagine");
    const int second = back.nextSibling(root);
    EXPECT_EQ(back.outlineTitle(second), "Date registrazione");
    // 0 is the answer for "no such entry", which is why the ids walked below are compared with it.
    EXPECT_EQ(back.nextSibling(second), 0);
    const int day = back.firstChild(second);
    ASSERT_NE(day, 0);
    EXPECT_EQ(back.outlinePage(day), 1);
    // The height passes through the file's points measured from the bottom of the page and back to
    // millimetres from the top, so it is compared with a small tolerance.
    EXPECT_NEAR(back.outlineY(day), 120.5, 0.05) << "the height inside the page survives the round trip";
    const int last = back.nextSibling(day);
    EXPECT_EQ(back.outlinePage(last), 2);
    EXPECT_NEAR(back.outlineY(last), 60, 0.05);

    // Rename one entry, drop a subtree, and the file says so.
    back.setOutlineTitle(last, QStringLiteral("28/02/2026"));
    // Removing an entry takes its children with it: "Pagine" and its two pages go, and 6 - 3
    // leaves 3. The id `last` was used before this and belongs to the branch that stays.
    back.removeOutlineEntry(root);
    EXPECT_EQ(back.outlineCount(), 3);
    // Saved over the file it was loaded from, so the outline read next must come from the new file
    // and show neither the removed branch nor the old title.
    back.save(path("index.pdf"));
    checkPdf(path("index.pdf"));
    EXPECT_EQ(outline(path("index.pdf")), (QStringList{"Date registrazione@1", "  31/01/2026@1", "  28/02/2026@2"}));
}

TEST_F(PdfDocumentTest, DocumentInformationIsWrittenAndReadBack) {
    PdfDocument pdf;
    // The values hold an ampersand, an apostrophe, a long dash and an accented letter, so escaping
    // and text encoding are tested along with the fields themselves.
    pdf.setInfo(PdfDocument::Author, QStringLiteral("Rossi & Figli S.n.c."));
    pdf.setInfo(PdfDocument::Title, QStringLiteral("Fattura 12/2026"));
    pdf.setInfo(PdfDocument::Subject, QStringLiteral("Documento d'archivio – cliente"));
    pdf.setInfo(PdfDocument::Keywords, QStringLiteral("fattura; città"));
    pdf.save(path("info.pdf"));

    checkPdf(path("info.pdf"));
    EXPECT_EQ(info(path("info.pdf"), "Author"), "Rossi & Figli S.n.c.");
    EXPECT_EQ(info(path("info.pdf"), "Title"), "Fattura 12/2026");
    EXPECT_EQ(info(path("info.pdf"), "Subject"), "Documento d'archivio – cliente");
    EXPECT_EQ(info(path("info.pdf"), "Keywords"), "fattura; città");

    PdfDocument back;
    ASSERT_NE(back.load(path("info.pdf")), 0);
    EXPECT_EQ(back.info(PdfDocument::Subject), "Documento d'archivio – cliente");
    // Only the title is set after loading. The author checked at the end has to come from the
    // loaded file.
    back.setInfo(PdfDocument::Title, QStringLiteral("Fattura 13/2026"));
    back.save(path("info.pdf"));
    EXPECT_EQ(info(path("info.pdf"), "Title"), "Fattura 13/2026");
    EXPECT_EQ(info(path("info.pdf"), "Author"), "Rossi & Figli S.n.c.") << "fields not set again are kept";
}

TEST_F(PdfDocumentTest, MergeAppendsTheOtherDocumentsPages) {
    const QString a = makeFile("a.pdf", {"alfa uno", "alfa due"});
    const QString b = makeFile("b.pdf", {"beta uno", "beta due", "beta tre"});
    PdfDocument pdf;
    const int work = pdf.load(a);
    // Both documents live side by side in one PdfDocument, told apart by the ids load() returns.
    // The second load moves the selection, so the target has to be selected again before merging.
    const int attached = pdf.load(b);
    ASSERT_NE(work, 0);
    ASSERT_NE(attached, 0);
    EXPECT_EQ(pdf.selectedDocument(), attached) << "a loaded document becomes the selected one";
    pdf.selectDocument(work);
    pdf.merge(attached);
    EXPECT_EQ(pdf.pageCount(), 5);
    // After a merge the current page is the last one added, so drawing that follows would land on
    // page 5, not on the page that was current before.
    EXPECT_EQ(pdf.currentPage(), 5);
    pdf.save(path("merged.pdf"));

    checkPdf(path("merged.pdf"));
    EXPECT_EQ(pageTexts(path("merged.pdf"), 5),
              (QStringList{"alfa uno", "alfa due", "beta uno", "beta due", "beta tre"}));
    pdf.selectDocument(attached);
    EXPECT_EQ(pdf.pageCount(), 3) << "the merged document itself is unchanged";
}

TEST_F(PdfDocumentTest, ADocumentMergedIntoItselfRepeatsItsPages) {
    const QString a = makeFile("a.pdf", {"alfa uno", "alfa due"});
    PdfDocument pdf;
    const int id = pdf.load(a);
    // Source and target are the same document here. The pages it had before the call are added
    // once, in order: two become four.
    pdf.merge(id);
    pdf.save(path("twice.pdf"));
    checkPdf(path("twice.pdf"));
    EXPECT_EQ(pageTexts(path("twice.pdf"), 4), (QStringList{"alfa uno", "alfa due", "alfa uno", "alfa due"}));
}

TEST_F(PdfDocumentTest, DeletingPagesKeepsTheOutlinePointingAtTheRightPages) {
    struct Case {
        int first, count;
        QStringList pages;
        QStringList outline;
    };
    // Entries on a deleted page move to the page that takes its place, or to the new last page if
    // none follows. Deleting 2 pages from page 2 removes p2 and p3: e2 and e3 then point at p4,
    // now page 2, where e4 points too, and e5 moves from 5 to 3. Deleting page 5 leaves e5 on page
    // 4.
    const Case cases[] = {
        {1, 1, {"p2", "p3", "p4", "p5"}, {"e1@1", "e2@1", "e3@2", "e4@3", "e5@4"}},
        {2, 2, {"p1", "p4", "p5"}, {"e1@1", "e2@2", "e3@2", "e4@2", "e5@3"}},
        {5, 1, {"p1", "p2", "p3", "p4"}, {"e1@1", "e2@2", "e3@3", "e4@4", "e5@4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("delete %1 from %2").arg(c.count).arg(c.first).toStdString());
        PdfDocument pdf;
        // The source file is written anew for each case, and the document is new as well, so no
        // case sees the pages another one deleted.
        ASSERT_NE(pdf.load(makeFile("five.pdf", {"p1", "p2", "p3", "p4", "p5"})), 0);
        for (int p = 1; p <= 5; ++p)
            pdf.addOutlineEntry(0, "e" + QString::number(p), p, 10);
        pdf.deletePages(c.first, c.count);
        EXPECT_EQ(pdf.pageCount(), 5 - c.count);
        pdf.save(path("cut.pdf"));
        checkPdf(path("cut.pdf"));
        EXPECT_EQ(pageTexts(path("cut.pdf"), 5 - c.count), c.pages);
        EXPECT_EQ(outline(path("cut.pdf")), c.outline);
    }
}

TEST_F(PdfDocumentTest, DrawingOnALoadedPageKeepsItsContentAndMaySaveOverItsFile) {
    const QString work = makeFile("work.pdf", {"pagina originale"});
    PdfDocument pdf;
    ASSERT_NE(pdf.load(work), 0);
    // The current page was loaded, so its own size stays. The new size is kept for pages added
    // later: the page made by addPage() below is 216 wide.
    pdf.setPageSize(216, 297);
    EXPECT_NEAR(pdf.pageWidth(), 208, 0.5) << "a loaded page keeps its size";
    pdf.drawText(20, 200, QStringLiteral("timbro aggiunto"));
    pdf.addPage();
    EXPECT_DOUBLE_EQ(pdf.pageWidth(), 216);
    pdf.drawText(20, 30, QStringLiteral("pagina nuova"));
    // The target is the file the document was loaded from, so the original page's content must
    // still reach the output although its source is being replaced.
    pdf.save(work);

    checkPdf(work);
    // The old text is at 30 mm and the new one at 200 mm on the same page; pageText() joins the
    // two lines with one blank.
    EXPECT_EQ(pageTexts(work, 2), (QStringList{"pagina originale timbro aggiunto", "pagina nuova"}));
}

TEST_F(PdfDocumentTest, LoadAnswersZeroForWhatIsNotAReadablePdf) {
    QFile text(path("note.pdf"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("questo non è un PDF\n");
    text.close();
    const QString plain = makeFile("plain.pdf", {"riservato"});
    // The file gets a user password, so it can't be opened without one. ASSERT matters here: if
    // qpdf failed, locked.pdf would not exist and its case would only repeat the missing file.
    ASSERT_EQ(
        run(QStringLiteral("qpdf"), {"--encrypt", "utente", "proprietario", "256", "--", plain, path("locked.pdf")})
            .exitCode,
        0);

    for (const QString& name :
         {QStringLiteral("missing.pdf"), QStringLiteral("note.pdf"), QStringLiteral("locked.pdf")}) {
        SCOPED_TRACE(name.toStdString());
        PdfDocument pdf;
        EXPECT_EQ(pdf.load(path(name)), 0);
        // A new PdfDocument starts with document 1 selected and one page in it. Both must be
        // unchanged after the failed load.
        EXPECT_EQ(pdf.selectedDocument(), 1) << "a failed load leaves the selection alone";
        EXPECT_EQ(pdf.pageCount(), 1);
    }
}

TEST_F(PdfDocumentTest, RenderedPagesAreJpegsNamedByPageAtTheirResolution) {
    QImage blue(40, 40, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    ASSERT_TRUE(blue.save(path("logo.png")));

    PdfDocument pdf;
    pdf.setPageSize(208, 289);
    pdf.setShapeColor(255, 0, 0);
    pdf.setLineColor(255, 0, 0);
    // The rectangle covers 10 to 60 mm across and 10 to 30 mm down. The point (35, 20) sampled
    // below is its centre, and (35, 40) lies 10 mm under its lower edge.
    pdf.drawRectangle(10, 10, 50, 20, true);
    pdf.addPage();
    pdf.drawImage(100, 100, 40, 40, pdf.loadImage(path("logo.png")));
    pdf.setJpegQuality(90);

    // The page number goes between the name and its extension, so "tmp.jpg" for pages 1 to 2 gives
    // "tmp1.jpg" and "tmp2.jpg", returned in page order.
    const QStringList files = pdf.renderPages(72, 1, 2, 1, path("tmp.jpg"));
    EXPECT_EQ(files, (QStringList{path("tmp1.jpg"), path("tmp2.jpg")}));
    QImage first(path("tmp1.jpg"), "JPEG");
    ASSERT_FALSE(first.isNull());
    // 208 mm at 72 dots per inch are about 589.6 pixels, so one pixel of tolerance covers rounding
    // either way.
    EXPECT_NEAR(first.width(), 208 / 25.4 * 72, 1.0);
    EXPECT_NEAR(first.height(), 289 / 25.4 * 72, 1.0);
    // Turns millimetres into a pixel, dropping the fraction: (35, 20) at 72 dpi is pixel (99, 56).
    // The dpi must be the one the image was rendered at, or another spot is sampled.
    const auto at = [](const QImage& img, double xMm, double yMm, double dpi) {
        return img.pixelColor(int(xMm / 25.4 * dpi), int(yMm / 25.4 * dpi));
    };
    // JPEG is lossy, so colours are compared with thresholds rather than exact values, at points
    // well away from edges where compression blurs.
    EXPECT_GT(at(first, 35, 20, 72).red(), 200);
    EXPECT_LT(at(first, 35, 20, 72).green(), 60) << "inside the filled rectangle";
    EXPECT_GT(at(first, 35, 40, 72).green(), 200) << "below it the page is white";

    // The number in the name is that of the page, not a count of the files written: rendering page
    // 2 alone gives "big2.jpg".
    ASSERT_EQ(pdf.renderPages(144, 2, 2, 1, path("big.jpg")), QStringList{path("big2.jpg")});
    QImage second(path("big2.jpg"), "JPEG");
    EXPECT_NEAR(second.width(), 208 / 25.4 * 144, 1.0);
    // The 40 mm image at (100, 100) reaches to 140 mm both ways, so (120, 120) is its centre and
    // (90, 120) lies 10 mm to its left. High red tells the white page from the blue image.
    EXPECT_GT(at(second, 120, 120, 144).blue(), 200);
    EXPECT_LT(at(second, 120, 120, 144).red(), 60) << "the image is drawn where asked";
    EXPECT_GT(at(second, 90, 120, 144).red(), 200) << "and nowhere else";
}

TEST_F(PdfDocumentTest, MisuseIsReportedAsAnError) {
    // Each call runs on a new PdfDocument, which has one page, document 1 and no fonts, images or
    // outline entries. That is what makes document 2, font 1, image 1 and entry 1 unknown, and a
    // deletion of two pages from page 1 too long.
    const std::pair<const char*, std::function<void(PdfDocument&)>> cases[] = {
        {"unknown document", [](PdfDocument& p) { p.selectDocument(2); }},
        {"merge unknown document", [](PdfDocument& p) { p.merge(0); }},
        {"delete before the first page", [](PdfDocument& p) { p.deletePages(0, 1); }},
        {"delete past the last page", [](PdfDocument& p) { p.deletePages(1, 2); }},
        {"unknown font", [](PdfDocument& p) { p.selectFont(1); }},
        {"unknown image", [](PdfDocument& p) { p.drawImage(0, 0, 10, 10, 1); }},
        {"missing image file", [](PdfDocument& p) { p.loadImage(QStringLiteral("/nonexistent/logo.jpg")); }},
        {"unknown outline entry", [](PdfDocument& p) { p.outlineTitle(1); }},
        {"parent not in the outline", [](PdfDocument& p) { p.addOutlineEntry(3, QStringLiteral("x"), 1, 0); }},
        {"removed entry",
         [](PdfDocument& p) {
             // The id is valid until the entry is removed. The case checks that it is not accepted
             // afterwards.
             const int id = p.addOutlineEntry(0, QStringLiteral("x"), 1, 0);
             p.removeOutlineEntry(id);
             p.setOutlineTitle(id, QStringLiteral("y"));
         }},
        {"render past the last page", [](PdfDocument& p) { p.renderPages(72, 1, 2, 1, QStringLiteral("x.jpg")); }},
        {"render to another format", [](PdfDocument& p) { p.renderPages(72, 1, 1, 2, QStringLiteral("x.bmp")); }},
        {"inches", [](PdfDocument& p) { p.setUnit(2); }},
        {"save a document without pages",
         [](PdfDocument& p) {
             p.deletePages(1, 1);
             p.save(QStringLiteral("x.pdf"));
         }},
        {"save into a missing folder", [](PdfDocument& p) { p.save(QStringLiteral("/nonexistent/dir/x.pdf")); }},
    };
    for (const auto& [what, call] : cases) {
        SCOPED_TRACE(what);
        PdfDocument pdf;
        // An exception of a type not derived from PdfError fails the case, as does no exception.
        EXPECT_THROW(call(pdf), PdfError);
    }
}

// Outlines appended to a finished file, as the print job adds them to what Qt's PDF output wrote.
class AppendedOutline : public PdfDocumentTest {
protected:
    // One A4 page per text, written by QPdfWriter alone.
    QString qtFile(const QString& name, const QStringList& texts) {
        QPdfWriter writer(path(name));
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        for (int i = 0; i < texts.size(); ++i) {
            if (i > 0)
                writer.newPage();
            // These coordinates are the writer's device units, not the millimetres used with
            // PdfDocument.
            painter.drawText(200, 400, texts[i]);
        }
        // Ending the painter finishes the document, so the file is complete when its path is
        // handed to the caller.
        painter.end();
        return path(name);
    }
    // A file that can't be opened gives an empty array. For a missing file the contents before and
    // after a failed update are thus both empty and compare equal.
    static QByteArray bytes(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A file of the given objects, numbered from 1 (the first is the catalog), with one cross-reference table.
    QString handMade(const QString& name, const QList<QByteArray>& objects) {
        QByteArray out = "%PDF-1.4\n";
        QList<qint64> at;
        for (qsizetype i = 0; i < objects.size(); ++i) {
            // The offset is taken before the object is written, as the table must give the byte
            // where "n 0 obj" starts. The header line is 9 bytes long, so object 1 is at 9.
            at << out.size();
            out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        const qint64 xref = out.size();
        // Entry 0 heads the list of free objects and belongs to no object here, so the table and
        // /Size count one more than the list has. Entries must be exactly 20 bytes: ten digits, a
        // blank, five digits, a blank, a letter and a two-byte line end, hence the blank before
        // each line break.
        out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
        for (qint64 offset : at)
            out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
               QByteArray::number(xref) + "\n%%EOF\n";
        QFile f(path(name));
        // ASSERT returns without a value and can't be used in a function that returns one, so this
        // is an EXPECT. The file is flushed and closed when `f` goes out of scope, before the
        // caller reads it.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(out);
        return path(name);
    }
    // The document catalog as qpdf shows it.
    static QString catalog(const QString& file) {
        // The catalog's object number is taken from the trailer, so this follows whatever /Root
        // refers to after an update rather than assuming a fixed number.
        const auto root = QRegularExpression("/Root (\\d+) \\d+ R")
                              .match(run(QStringLiteral("qpdf"), {"--show-object=trailer", file}).out);
        return run(QStringLiteral("qpdf"), {"--show-object=" + root.captured(1), file}).out;
    }
};

TEST_F(AppendedOutline, KeepsTheFileAsWrittenAndPointsAtThePages) {
    const QString file = qtFile("giornale.pdf", {"prima pagina", "seconda pagina", "terza pagina"});
    const QByteArray written = bytes(file);
    const QStringList texts = pageTexts(file, 3);
    platform::appendPdfOutline(file, {}, true);
    EXPECT_EQ(bytes(file), written) << "no items, nothing appended";

    // Parents are positions in this list, from 1: the items with 5 go under "Date registrazione",
    // and the one with 7 under "prima dell'inizio", a third level. Page 0 lies before the document
    // and becomes 1; page 9 lies past its three pages and becomes 3.
    platform::appendPdfOutline(file,
                               {{0, "Pagine", 1, 0},
                                {1, "pag.1", 1, 0},
                                {1, "pag.2", 2, 0},
                                {1, "pag.3", 3, 0},
                                {0, "Date registrazione", 1, 40},
                                {5, "31/01/2026 – più righe", 2, 120.5},
                                {5, "prima dell'inizio", 0, 0},
                                {7, "oltre la fine", 9, 0}},
                               true);
    checkPdf(file);
    EXPECT_TRUE(bytes(file).startsWith(written)) << "an update only appends";
    EXPECT_EQ(pageTexts(file, 3), texts);
    EXPECT_EQ(outline(file),
              (QStringList{"Pagine@1", "  pag.1@1", "  pag.2@2", "  pag.3@3", "Date registrazione@1",
                           "  31/01/2026 – più righe@2", "  prima dell'inizio@1", "    oltre la fine@3"}));
    EXPECT_TRUE(catalog(file).contains("/PageMode /UseOutlines"));
    PdfDocument back;
    ASSERT_NE(back.load(file), 0);
    // Walks from "Pagine" to its sibling "Date registrazione" and to that one's first child, the
    // entry at 120.5 mm on page 2.
    const int day = back.firstChild(back.nextSibling(back.firstOutlineEntry()));
    EXPECT_EQ(back.outlinePage(day), 2);
    EXPECT_NEAR(back.outlineY(day), 120.5, 0.05) << "the height inside the page survives";

    // A second update stands on the first: its outline replaces the earlier one.
    const QByteArray once = bytes(file);
    platform::appendPdfOutline(file, {{0, "Clienti", 3, 10}, {1, "Rossi", 2, 0}}, false);
    checkPdf(file);
    EXPECT_TRUE(bytes(file).startsWith(once));
    EXPECT_EQ(outline(file), (QStringList{"Clienti@3", "  Rossi@2"}));
    EXPECT_EQ(pageTexts(file, 3), texts);
}

// More items than the spool holds in memory: those read back from its file keep their order, titles and levels, and
// siblings added apart (the pages' entries between the registrations') still link up.
TEST_F(AppendedOutline, ALongSpooledOutlineReadsBackWhole) {
    const QString file = qtFile("registro.pdf", {"uno", "due", "tre"});
    platform::PdfOutlineSpool spool;
    // Items are added in turns to two branches, while the outline is read back branch by branch.
    // The expected lines are therefore gathered in separate lists and joined at the end.
    QStringList expected{"Pagine@1"};
    ASSERT_EQ(spool.add({0, "Pagine", 1, 0}), 1);
    const int registro = spool.add({0, "Registro iva unico", 1, 0});
    QStringList pagine, registrazioni{"Registro iva unico@1"};
    for (int n = 1; n <= 1500; ++n) {
        // Integer division spreads the entries evenly: n up to 500 gives page 1, 501 to 1000 page
        // 2, and 1001 to 1500 page 3.
        const int page = 1 + n * 3 / 1501;
        // True for n = 1, 601 and 1201, which fall on pages 1, 2 and 3. The three page entries are
        // siblings with hundreds of other items between them.
        if (n % 600 == 1) {
            spool.add({1, QStringLiteral("pag.%1").arg(page), page, 0});
            pagine << QStringLiteral("  pag.%1@%1").arg(page);
        }
        const int voce = spool.add({registro, QStringLiteral("n.prot.%1 Vendite – è").arg(n), page, 40});
        registrazioni << QStringLiteral("  n.prot.%1 Vendite – è@%2").arg(n).arg(page);
        // Gives a child to the last entry but one, so an item added late has others under it and
        // entry 1500 must still link up as the sibling of its parent.
        if (n == 1499) {
            spool.add({voce, QStringLiteral("Totali"), 3, 0});
            registrazioni << QStringLiteral("    Totali@3");
        }
    }
    // "Pagine", "Registro iva unico", three page entries, 1500 registrations and "Totali": 1506
    // items.
    ASSERT_EQ(spool.size(), 1 + 1 + 3 + 1500 + 1);
    platform::appendPdfOutline(file, spool, true);
    checkPdf(file);
    EXPECT_EQ(outline(file), expected + pagine + registrazioni);
}

TEST_F(AppendedOutline, FollowsANestedPageTreeAndTheBoxesItsPagesInherit) {
    // Pages in order: 4 and 6 (landscape, from the root), then 5 (portrait, its own box, kept in another object).
    const QString file =
        handMade("albero.pdf", {"<< /Type /Catalog /Pages 2 0 R /ViewerPreferences 8 0 R >>",
                                "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 3 /MediaBox [0 0 842 595] >>",
                                "<< /Type /Pages /Parent 2 0 R /Kids 9 0 R /Count 2 >>",
                                "<< /Type /Page /Parent 3 0 R >>", "<< /Type /Page /Parent 2 0 R /MediaBox 7 0 R >>",
                                "<< /Type /Page /Parent 3 0 R >>", "[0 0 595 842]", "<< /FitWindow true >>",
                                "[4 0 R 6 0 R]"});
    // PDF heights run from the bottom, so the box decides where an entry lands. 10 mm are about
    // 28.3 points, which puts "uno" at 595 - 28.3 = 566.7 in the inherited box; "tre", 30 mm down
    // its page's own box, is at 842 - 85 = 757.
    platform::appendPdfOutline(file, {{0, "uno", 1, 10}, {0, "due", 2, 20}, {0, "tre", 3, 30}}, false);
    checkPdf(file);
    EXPECT_TRUE(catalog(file).contains("/ViewerPreferences 8 0 R")) << "the catalog keeps what it referred to";
    EXPECT_EQ(outline(file), (QStringList{"uno@1", "due@2", "tre@3"}));
    PdfDocument back;
    ASSERT_NE(back.load(file), 0);
    int entry = back.firstOutlineEntry();
    // The entries are siblings in page order, so the n-th height belongs to the n-th page of the
    // tree: objects 4, 6 and 5.
    for (const double y : {10.0, 20.0, 30.0}) {
        SCOPED_TRACE(y);
        ASSERT_NE(entry, 0);
        EXPECT_NEAR(back.outlineY(entry), y, 0.05) << "measured from the top of the page's own or inherited box";
        entry = back.nextSibling(entry);
    }
}

TEST_F(AppendedOutline, WhatCannotBeUpdatedIsAnErrorAndTheFileStaysAsItWas) {
    const QString plain = qtFile("plain.pdf", {"una pagina"});
    QFile note(path("note.pdf"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    // The text ends like a PDF, so finding "startxref" is not enough to accept it: the offset 3
    // leads into the sentence, not to a cross-reference table.
    note.write("questo non è un PDF\nstartxref\n3\n%%EOF\n");
    note.close();
    // Object streams can only be indexed by a cross-reference stream, so this rewrites the plain
    // file into the form that is refused. The result is a valid PDF.
    ASSERT_EQ(run(QStringLiteral("qpdf"), {"--object-streams=generate", plain, path("streams.pdf")}).exitCode, 0);
    // Besides adding a /Pages that refers to object 999, the replacement is 21 bytes longer than
    // what it replaces, so all that follows it no longer sits at its recorded offset.
    const QByteArray damaged = bytes(plain).replace("/Type /Catalog", "/Type /Catalog /Pages 999 0 R /Outl");
    // Makes sure the text to replace was found. Otherwise the "damaged" file would be a good copy
    // and its case would test nothing.
    ASSERT_NE(damaged, bytes(plain));
    QFile broken(path("broken.pdf"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(damaged);
    broken.close();

    // Object 3 is a page tree node whose only child is its own parent, object 2. Following the
    // children never reaches a page, so the walk has to notice the repetition to end.
    const QString loop = handMade("giro.pdf", {"<< /Type /Catalog /Pages 2 0 R >>",
                                               "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 595 842] >>",
                                               "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>"});
    // /Count agrees with the two children listed, so the repetition shows only when object 3 is
    // met again.
    const QString twice = handMade("doppia.pdf", {"<< /Type /Catalog /Pages 2 0 R >>",
                                                  "<< /Type /Pages /Kids [3 0 R 3 0 R] /Count 2 >>",
                                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>"});
    // Neither the page nor its parent has a /MediaBox, so there is no top edge from which to
    // measure an entry's height.
    const QString noBox = handMade("senza.pdf", {"<< /Type /Catalog /Pages 2 0 R >>",
                                                 "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                 "<< /Type /Page /Parent 2 0 R >>"});

    // Valid for any document, so in the cases that use it the file is what is refused. The last
    // two cases turn this round: a good file with an item whose parent doesn't come before it.
    const std::vector<PdfOutlineItem> fine{{0, "Pagine", 1, 0}};
    const struct {
        const char* name;
        QString file;
        std::vector<PdfOutlineItem> items;
    } cases[] = {
        {"missing file", path("missing.pdf"), fine},
        {"not a PDF", path("note.pdf"), fine},
        {"cross-reference stream", path("streams.pdf"), fine},
        {"damaged catalog", path("broken.pdf"), fine},
        {"page tree that loops", loop, fine},
        {"page met twice", twice, fine},
        {"page without a box", noBox, fine},
        {"parent after its child", plain, {{2, "Rossi", 1, 0}, {0, "Clienti", 1, 0}}},
        {"parent is the item itself", plain, {{1, "Clienti", 1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read again for each case, as several share plain.pdf: a case that changed it would fail
        // on its own comparison.
        const QByteArray before = bytes(c.file);
        EXPECT_THROW(platform::appendPdfOutline(c.file, c.items, true), PdfError);
        EXPECT_EQ(bytes(c.file), before);
    }
}

} // namespace
