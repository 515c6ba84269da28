// The preview of one label drawn on an image: the boxes of the elements, their tooltips, the barcodes as a reader
// decodes them, and what cannot be drawn coming back as problems instead of messages.
#include "Contabilita/labels/EtichetteAnteprima.h"

#include "Contabilita/labels/tests/DittaEtichette.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using labels::ElementoModello;

// At this scale the 100 x 50 mm test image measures 800 x 400 pixels, and one pixel is 0.125 mm.
constexpr double kPxMm = 8; // a fine enough raster for a reader to decode the bars

// A text element of size 12 with NumCampo 1 and no barcode. A test that draws several together
// gives the others their own NumCampo, by which they are told apart.
ElementoModello elemento(const char* campo, const char* scritta, double left = 2, double top = 2) {
    ElementoModello e;
    e.NumCampo = 1;
    e.Campo = QString::fromLatin1(campo);
    e.Scritta = QString::fromUtf8(scritta);
    e.Left = left;
    e.Top = top;
    e.FontSize = 12;
    return e;
}

// Each test draws with disegna and then looks at the result through leggi, scuro or the pixels
// themselves, all of which see the image of the latest drawing.
class Anteprima : public labels_test::DittaEtichette {
protected:
    labels::DisegnoEtichetta disegna(const std::vector<ElementoModello>& elementi,
                                     const ElementoModello* corrente = nullptr, const char* tipo = "02") {
        // A new white image every time, so nothing of an earlier drawing can satisfy or spoil a
        // later check.
        immagine = QImage(int(100 * kPxMm), int(50 * kPxMm), QImage::Format_RGB32);
        immagine.fill(Qt::white);
        QPainter p(&immagine);
        labels::AnteprimaEtichetta a(*db, QString::fromLatin1(tipo), company.companyDir());
        return a.disegna(p, kPxMm, elementi, corrente);
    }
    // The text zbarimg reads from the image, "" when it finds no barcode.
    QString leggi() {
        // The reader is an external program, so the image goes through a file; the temporary
        // folder removes it when the function ends.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("anteprima.png"));
        immagine.save(file);
        QProcess z;
        z.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
        z.waitForFinished(30000);
        return QString::fromUtf8(z.readAllStandardOutput()).trimmed();
    }
    bool scuro(double xMm, double yMm) {
        // Millimetres are cut to the pixel that holds them: (5.5, 15) looks at pixel (44, 120).
        const QColor c = immagine.pixelColor(int(xMm * kPxMm), int(yMm * kPxMm));
        return c.lightness() < 128;
    }
    QImage immagine;
};

TEST_F(Anteprima, ATextBoxIsTheExtentOfItsLinesWhichLieAThirdOfTheSizeApart) {
    const labels::DisegnoEtichetta uno = disegna({elemento("00", "Riga")});
    const labels::DisegnoEtichetta tre = disegna({elemento("00", "Riga\r\nRiga\r\nRiga")});
    const labels::DisegnoEtichetta finale = disegna({elemento("00", "Riga\r\nRiga\r\nRiga\r\n")});
    const labels::DisegnoEtichetta vuoto = disegna({elemento("00", "")});
    ASSERT_EQ(uno.box.size(), 1u);
    EXPECT_GT(uno.box[0].Width, 3);
    // Three lines have two gaps of 12 / 3 = 4 mm, which makes the box 8 mm taller than that of one
    // line.
    EXPECT_NEAR(tre.box[0].Height - uno.box[0].Height, 8, 1e-6) << "size 12: lines 4 mm apart";
    EXPECT_DOUBLE_EQ(tre.box[0].Width, uno.box[0].Width);
    EXPECT_DOUBLE_EQ(finale.box[0].Height, tre.box[0].Height) << "a closing line break adds no line";
    // An empty text still has its entry in `box`, so the boxes keep matching the elements by
    // index.
    EXPECT_EQ(vuoto.box[0].Width, 0);
    EXPECT_TRUE(uno.problemi.isEmpty());
}

TEST_F(Anteprima, ANumericFieldShowsTheNumberItsSampleStartsWithThroughItsMask) {
    ElementoModello prezzo = elemento("10", "12,50");
    prezzo.Maschera = QStringLiteral("###.###,##");
    ElementoModello parola = elemento("10", "prezzo");
    parola.Maschera = QStringLiteral("###.###,##");
    // The preview returns boxes and not texts, so what the mask produced is checked by comparing
    // its width with that of a fixed text.
    const double w12 = disegna({prezzo}).box[0].Width;
    const double w0 = disegna({parola}).box[0].Width;
    ElementoModello atteso = elemento("00", "12,0"); // the last place of a number run is its sign
    EXPECT_DOUBLE_EQ(w12, disegna({atteso}).box[0].Width);
    // "prezzo" does not start with a number and therefore counts as 0.
    atteso.Scritta = QStringLiteral("0,0");
    EXPECT_DOUBLE_EQ(w0, disegna({atteso}).box[0].Width);
    // Leading blanks are skipped, the point is taken as decimal sign and reading stops at the
    // first letter.
    EXPECT_EQ(labels::NumeroIniziale(QStringLiteral(" 12.75kg")), 12.75);
}

TEST_F(Anteprima, WhatCannotBeDrawnComesBackAsProblemsInThePrintEnginesWords) {
    // The first twelve digits weigh 20 + 3 * 23 = 89, so the right check digit is 1 and not 2.
    ElementoModello ean = elemento("00", "4006381333932"); // a wrong check digit
    ean.tipobarcode = 1;
    ean.Width = 40;
    ean.Height = 10;
    ElementoModello manca = elemento("77", "x");
    manca.NumCampo = 2;
    ElementoModello c25 = elemento("00", "12A");
    c25.NumCampo = 3;
    c25.tipobarcode = 3;
    // The problems are expected in the order of the elements, one from each of the three.
    const labels::DisegnoEtichetta d = disegna({ean, manca, c25});
    EXPECT_EQ(d.problemi, (QStringList{"Il barcode EAN '4006381333932' non è corretto e non verrà stampato",
                                       "etichetta tipo 02 campo 77 non esistente sulla tabella etichettecampi",
                                       "barcode 25:12A contiene caratteri non ammessi"}));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << "drawing shows nothing itself";
    EXPECT_EQ(d.box[0].Width, 40) << "bars keep the row's box";
    // Neither refused barcode leaves bars that a reader could take for a code.
    EXPECT_EQ(leggi(), QString());
}

TEST_F(Anteprima, BarcodesAreDrawnInWholeMillimetresAndDecodeToTheirText) {
    struct Caso {
        int tipo;
        const char* testo;
        // What the reader returns can differ from the text given: Code 39 has no small letters,
        // and for 9638507 the weighted sum 86 calls for the check digit 4.
        const char* letto;
    };
    for (const Caso& c : std::vector<Caso>{
             {1, "4006381333931", "4006381333931"},
             {1, "9638507", "96385074"}, // seven digits: the check digit is computed
             {2, "Lotto-7", "LOTTO-7"},
             {3, "123456", "123456"},
         }) {
        // Fractional places on purpose: the bars move to whole millimetres while the returned box
        // keeps 10.5 and 80.5 as stored.
        ElementoModello e = elemento("00", c.testo, 10.5, 11.5);
        e.tipobarcode = c.tipo;
        e.Width = 80.5;
        e.Height = 20;
        const labels::DisegnoEtichetta d = disegna({e});
        EXPECT_TRUE(d.problemi.isEmpty()) << c.testo;
        EXPECT_EQ(leggi(), QString::fromLatin1(c.letto)) << c.testo;
        EXPECT_EQ(d.box[0].Left, 10.5);
        EXPECT_EQ(d.box[0].Width, 80.5);
    }
    // The symbol is placed at x 10 and y 12 (halves to the even neighbour): quiet zone from 10, bars under 12.
    EXPECT_FALSE(scuro(15, 11.8));
    bool bars = false;
    // Steps of 0.1 mm are finer than a pixel, so no column of the row just under y = 12 is passed
    // over. The image is that of the last case.
    for (double x = 10; x < 90; x += 0.1)
        bars = bars || scuro(x, 12.2);
    EXPECT_TRUE(bars);
}

TEST_F(Anteprima, TheOpenElementIsDrawnInRedFromItsUnconfirmedValuesOverTheOthers) {
    ElementoModello memorizzato = elemento("00", "vecchio", 60, 30);
    ElementoModello aperto = elemento("CO", "", 5, 5);
    aperto.Width = 30;
    aperto.Height = 20;
    aperto.Sp = 1;
    memorizzato.Campo = QStringLiteral("CO");
    memorizzato.Width = 10;
    memorizzato.Height = 10;
    memorizzato.Sp = 1;
    // Both elements have NumCampo 1, so the open one stands in for the stored one and its values
    // fill that element's box.
    const labels::DisegnoEtichetta d = disegna({memorizzato}, &aperto);
    EXPECT_EQ(d.box[0].Left, 5) << "drawn from the open values";
    EXPECT_TRUE(scuro(5.5, 15)) << "a frame's bars are black";
    EXPECT_FALSE(scuro(65, 35)) << "its stored drawing is skipped";

    ElementoModello testo = elemento("00", "MMMM", 40, 40);
    testo.FontSize = 20;
    // With no stored elements the open one is still drawn, as happens with a row not yet saved.
    disegna({}, &testo);
    bool rosso = false;
    for (int x = int(40 * kPxMm); x < int(60 * kPxMm); ++x)
        for (int y = int(40 * kPxMm); y < int(48 * kPxMm); ++y) {
            const QColor c = immagine.pixelColor(x, y);
            // White has too much green and black too little red, so only a strongly red pixel
            // counts; the paler edges of the letters do not.
            rosso = rosso || (c.red() > 200 && c.green() < 60);
        }
    EXPECT_TRUE(rosso);
}

TEST_F(Anteprima, TooltipsStartWithTheKindCode) {
    labels::AnteprimaEtichetta a(*db, QStringLiteral("02"), company.companyDir());
    ElementoModello fisso = elemento("00", "x");
    fisso.NumCampo = 3;
    ElementoModello campo = elemento("05", "x");
    campo.NumCampo = 12;
    campo.tipobarcode = 1;
    // A new element has no code yet: its two places stay blank before the three separating blanks,
    // hence five blanks before the 4.
    ElementoModello nuovo = elemento("", "nuovo campo");
    nuovo.NumCampo = 4;
    EXPECT_EQ(a.tooltip(fisso), QStringLiteral("00   3 Testo fisso(scritta fissa)"));
    EXPECT_EQ(a.tooltip(campo), QStringLiteral("05   12 Barcode(campo di tipo barcode) "));
    EXPECT_EQ(a.tooltip(nuovo), QStringLiteral("     4 (campo)"));
}

TEST_F(Anteprima, PicturesAreReadOnlyFromInsideTheCompanyFolder) {
    const QString dir = company.companyDir();
    EXPECT_EQ(labels::PercorsoImmagine(QStringLiteral("logo.bmp"), dir), dir + QStringLiteral("/logo.bmp"));
    // A path with backslashes comes back with slashes, and an absolute one is accepted when it
    // lies in the folder.
    EXPECT_EQ(labels::PercorsoImmagine(dir + QStringLiteral("\\img\\logo.bmp"), dir),
              dir + QStringLiteral("/img/logo.bmp"));
    // Climbing out by a relative name and naming an outside file directly are both answered with
    // an empty path.
    EXPECT_EQ(labels::PercorsoImmagine(QStringLiteral("..\\..\\etc\\passwd"), dir), QString());
    EXPECT_EQ(labels::PercorsoImmagine(QStringLiteral("/etc/passwd"), dir), QString());

    QImage nero(10, 10, QImage::Format_RGB32);
    nero.fill(Qt::black);
    ASSERT_TRUE(nero.save(dir + QStringLiteral("/logo.bmp")));
    ElementoModello img = elemento("IM", "", 20, 20);
    img.FileImm = QStringLiteral("logo.bmp");
    img.Width = 10;
    img.Height = 5;
    disegna({img});
    // The picture fills x 20 to 30 and y 20 to 25, and this is its centre.
    EXPECT_TRUE(scuro(25, 22.5));
    img.FileImm = QStringLiteral("manca.bmp");
    // This call also redraws the image, so the white pixel checked next shows that nothing was put
    // in the picture's place.
    EXPECT_TRUE(disegna({img}).problemi.isEmpty()) << "a missing picture is no problem";
    EXPECT_FALSE(scuro(25, 22.5));
}

} // namespace
