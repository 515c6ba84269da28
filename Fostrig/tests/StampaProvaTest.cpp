/*
 * Prints small templates and the measuring grid to PDF, then checks what landed on the page.
 * Positions are probed by rendering the page to a grey image with pdftoppm and reading pixels
 * around points given in millimetres; words and their boxes come from pdftotext. Each test prints
 * inside a block that ends the PdfJob and reads the file only after it. Both command-line tools
 * must be available.
 */
#include "Fostrig/StampaProva.h"
#include "Fostrig/Modello.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/ScriptedDialogs.h"

#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr double Margine = 4; // the PDF page's printable area starts 4 mm in
constexpr int PxMm = 10;      // rendering at 254 dpi

struct Pagina {
    QImage img;
    explicit Pagina(const QString& pdf, const QString& dir) {
        // With -singlefile no page number is added to the name, so the result is the p.png loaded
        // below. 254 dots per inch over 25.4 mm give the 10 pixels per millimetre of PxMm.
        mpu_test::run(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), pdf, dir + QStringLiteral("/p")});
        img.load(dir + QStringLiteral("/p.png"));
    }
    // Darkest pixel within 0.2 mm of (x, y) mm of the printable area.
    int grigio(double x, double y) const {
        int least = 255;
        // Probe points count from the printable area, the image from the paper's edge, hence the
        // added margin: x = 40 gives (40 + 4) * 10 = pixel 440, and the loop reads 438 to 442. A
        // point must therefore lie more than 0.2 mm inside the page.
        const int cx = qRound((x + Margine) * PxMm), cy = qRound((y + Margine) * PxMm);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                least = std::min(least, qGray(img.pixel(cx + dx, cy + dy)));
        return least;
    }
    // One dark pixel makes the patch black, while white needs the whole patch light, so a thin
    // line is found even slightly off its place. Greys from 100 to 230 are neither.
    bool nero(double x, double y) const { return grigio(x, y) < 100; }
    bool bianco(double x, double y) const { return grigio(x, y) > 230; }
};

TEST(FostrigStampaProva, FrameBarsLandWhereAsked) {
    QTemporaryDir dir;
    fostrig::Modello m;
    m.aggiungiCornice(20, 30);
    m.t.cornici[0].Testo.clear();
    m.t.cornici[0].Largh = 40;
    m.t.cornici[0].Alt = 10;
    m.t.cornici[0].Bordo = 1.5;
    m.aggiungiCornice(100, 100);
    // Items are numbered from 1 here, while m.t.cornici is indexed from 0: number 2 is the frame
    // just added at (100, 100).
    m.elimina(fostrig::Tipo::Cornice, 2);
    const QString pdf = dir.filePath(QStringLiteral("prova.pdf"));
    {
        mpu_test::PdfJob j(pdf);
        ASSERT_TRUE(j.apri());
        fostrig::stampaModello(j.job, m, false);
        j.job.EndDoc();
    }
    const Pagina p(pdf, dir.path());
    ASSERT_FALSE(p.img.isNull());
    // The box spans 20 to 60 mm across (20 + 40) and 30 to 40 mm down (30 + 10). The top and left
    // bars are probed just inside those edges, the bottom and right ones just outside, at 40.25
    // and 60.25.
    EXPECT_TRUE(p.nero(40, 30.25)) << "top bar";
    EXPECT_TRUE(p.nero(40, 40.25)) << "bottom bar, below the box";
    EXPECT_TRUE(p.nero(20.25, 35)) << "left bar";
    EXPECT_TRUE(p.nero(60.25, 40.25)) << "right bar, down to the corner";
    EXPECT_TRUE(p.bianco(40, 35)) << "inside";
    EXPECT_TRUE(p.bianco(40, 29)) << "above";
    EXPECT_TRUE(p.bianco(61.5, 35)) << "right of the box";
    EXPECT_TRUE(p.bianco(100.25, 100.25)) << "a deleted frame prints nothing";
}

TEST(FostrigStampaProva, GridTicksAndNumbersLandOnTheirMillimetres) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("griglia.pdf"));
    double W = 0;
    {
        mpu_test::PdfJob j(pdf);
        ASSERT_TRUE(j.apri());
        // Read while the printer still exists: the last pixel probe needs the width after the job
        // is gone.
        W = j.job.PrinterObj()->pageLayout().paintRect(QPageLayout::Millimeter).width();
        fostrig::stampaGriglia(j.job);
        j.job.EndDoc();
    }
    const Pagina p(pdf, dir.path());
    ASSERT_FALSE(p.img.isNull());
    EXPECT_TRUE(p.nero(10, 2.5)) << "centimetre tick";
    EXPECT_TRUE(p.bianco(12.5, 2.5));
    EXPECT_TRUE(p.nero(5, 1)) << "half-centimetre tick";
    EXPECT_TRUE(p.bianco(5, 2.6)) << "half-centimetre ticks are 2 mm long";
    EXPECT_TRUE(p.nero(2.5, 50)) << "left tick";
    EXPECT_TRUE(p.nero(20, 55)) << "grid line";
    EXPECT_TRUE(p.bianco(25, 55));
    EXPECT_TRUE(p.nero(25, 50)) << "grid line across";
    EXPECT_TRUE(p.bianco(20, 14)) << "grid lines start 15 mm in";
    EXPECT_TRUE(p.nero(W - 1, 100)) << "right edge of the frame";

    // The numbers of the top scale start 2 mm left of their tick, just below it.
    const QString html =
        mpu_test::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression word(
        QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"[\\d.]+\">(\\d+)</word>"));
    QMap<int, double> top;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto w = it.next();
        // The boxes are in points, 72 to the inch, from the paper's corner: xMin = 36.28 is 12.8
        // mm, less the margin 8.8 mm, the middle of the range accepted for the number 10.
        const double xMm = w.captured(1).toDouble() * 25.4 / 72 - Margine;
        const double yMm = w.captured(2).toDouble() * 25.4 / 72 - Margine;
        if (yMm > 2 && yMm < 6 && xMm > 5)
            top[w.captured(3).toInt()] = xMm;
    }
    // Asserted first because top[n] on a missing key would insert 0 and report a misplaced number
    // instead of an absent one.
    ASSERT_TRUE(top.contains(10) && top.contains(100));
    for (int n : {10, 100})
        EXPECT_NEAR(top[n], n - 2 + 0.8, 0.8) << n << ": after the blank that leads a number";
}

// A shared template may name any file: only pictures of its own folder are read, the others are told and left out.
TEST(FostrigStampaProva, PicturesOutsideTheTemplateFolderAreNotRead) {
    QTemporaryDir dir;
    const QString cartella = dir.filePath(QStringLiteral("ini")) + u'/';
    ASSERT_TRUE(QDir().mkpath(cartella));
    QImage nero(20, 20, QImage::Format_RGB32);
    nero.fill(Qt::black);
    // Saved with a capital while the template asks for dentro.png, so the picture must be found
    // whatever the case of its name.
    ASSERT_TRUE(nero.save(cartella + QStringLiteral("Dentro.png")));
    ASSERT_TRUE(nero.save(dir.filePath(QStringLiteral("fuori.png"))));
    fostrig::Modello m;
    m.CartellaModelli = cartella;
    // Both refused names lead to the same existing fuori.png, one climbing with a backslash and
    // one by absolute path, so a missing file cannot be what keeps them off the page. The 20 mm
    // wide pictures start 40 mm apart and do not overlap.
    const struct {
        const char* nome; // as the template names it; "*" stands for the temporary folder
        double x;
        bool stampata;
    } casi[] = {{"dentro.png", 20, true}, {"..\\fuori.png", 60, false}, {"*/fuori.png", 100, false}};
    for (const auto& c : casi) {
        const int n = m.aggiungiImmagine(c.x, 20);
        m.t.immagini[n - 1].NomeFile = QString::fromLatin1(c.nome).replace(u'*', dir.path());
        m.t.immagini[n - 1].Largh = 20;
        m.t.immagini[n - 1].Alt = 20;
    }
    const QString pdf = dir.filePath(QStringLiteral("immagini.pdf"));
    {
        testing_support::ScriptedDialogs dialogs;
        for (const auto& c : casi)
            if (!c.stampata)
                dialogs.expectMessage(QStringLiteral(" non è nella cartella dei modelli "));
        mpu_test::PdfJob j(pdf);
        ASSERT_TRUE(j.apri());
        fostrig::stampaModello(j.job, m, false);
        j.job.EndDoc();
        EXPECT_EQ(dialogs.messages().size(), 2u);
    }
    const Pagina p(pdf, dir.path());
    ASSERT_FALSE(p.img.isNull());
    for (const auto& c : casi)
        EXPECT_EQ(p.nero(c.x + 10, 30), c.stampata) << c.nome;
}

TEST(FostrigStampaProva, FieldsNotPrintedAndOutsideTheArea) {
    QTemporaryDir dir;
    fostrig::Modello m;
    m.aggiungiCampo(10, 10);
    // Printing with false as the last argument shows a field's Testo, so its Nome must not appear
    // in the extracted text.
    m.t.campi[0].Testo = QStringLiteral("VISIBILE");
    m.t.campi[0].Nome = QStringLiteral("CAMPONOME");
    m.aggiungiCampo(10, 20);
    m.t.campi[1].Testo = QStringLiteral("NASCOSTO");
    m.t.campi[1].Maschera = QStringLiteral("no");
    m.aggiungiCampo(500, 30);
    m.t.campi[2].Testo = QStringLiteral("FUORI");
    const QString pdf = dir.filePath(QStringLiteral("campi.pdf"));
    {
        testing_support::ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("x"));
        mpu_test::PdfJob j(pdf);
        ASSERT_TRUE(j.apri());
        fostrig::stampaModello(j.job, m, false);
        j.job.EndDoc();
    }
    const QString text = mpu_test::run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("VISIBILE")));
    EXPECT_FALSE(text.contains(QStringLiteral("NASCOSTO")));
    EXPECT_FALSE(text.contains(QStringLiteral("CAMPONOME")));
}

// Printed by name, a field's name stops before the next field of its line; a field alone keeps its whole name.
TEST(FostrigStampaProva, NamesStopBeforeTheNextFieldOnTheirLine) {
    QTemporaryDir dir;
    fostrig::Modello m;
    m.aggiungiCampo(20, 30);
    m.aggiungiCampo(40, 30);
    m.aggiungiCampo(20, 60);
    for (tamrisk::ModelloCampo& c : m.t.campi)
        c.Nome = QStringLiteral("campodalnomemoltolungo") + QString::number(c.Y);
    const QString pdf = dir.filePath(QStringLiteral("nomi.pdf"));
    {
        mpu_test::PdfJob j(pdf);
        ASSERT_TRUE(j.apri());
        fostrig::stampaModello(j.job, m, true);
        j.job.EndDoc();
    }
    const Pagina p(pdf, dir.path());
    ASSERT_FALSE(p.img.isNull());
    // Whether anything is printed from x0 to x1 mm across the height of a 11-point line at y.
    const auto scritto = [&p](double x0, double x1, double y) {
        // Steps of 0.2 mm, with patches reaching 0.2 mm to either side, leave no gap between
        // probes.
        for (double x = x0; x <= x1; x += 0.2)
            for (double dy = 0.5; dy < 3.5; dy += 0.2)
                if (!p.bianco(x, y + dy))
                    return true;
        return false;
    };
    // These patches read 39.2 to 39.8 mm, just short of the second field at 40, so its own letters
    // cannot be mistaken for the end of the first name.
    EXPECT_FALSE(scritto(39.4, 39.6, 30)) << "the first name runs into the second field";
    EXPECT_TRUE(scritto(40, 42, 30)) << "the second name is printed";
    EXPECT_TRUE(scritto(38, 42, 60)) << "a name with nothing after it is printed whole";
}

} // namespace
