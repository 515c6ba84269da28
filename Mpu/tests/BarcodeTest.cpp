/*
 * Checks barcodes at two levels. The BarcodeModules tests call the encoders directly and look at
 * the module string they return, in which '1' is a dark module and the rest is light. The
 * PrintedBarcodes tests draw through an Mpu job, close it with EndDoc and then decode the file
 * with decodeBarcodes, or read the preview lines when the job goes to the screen. Messages are
 * queued in ScriptedDialogs before the call that raises them.
 */
#include "Mpu/Barcodes.h"
#include "Mpu/Mpu.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/ScriptedDialogs.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

namespace bc = tamrisk::barcode;
using mpu_test::FakeHost;
using mpu_test::ScriptedOutput;

// The index of the first '1' equals the number of light modules before it. Without any '1' the
// result is -1, so a missing symbol fails the quiet zone checks.
int leadingLight(const QString& m) {
    return static_cast<int>(m.indexOf(u'1'));
}
// For "0011000" this gives 7 - 1 - 3 = 3.
int trailingLight(const QString& m) {
    return static_cast<int>(m.size() - 1 - m.lastIndexOf(u'1'));
}

TEST(BarcodeModules, Interleaved2of5CountsAndOddLengthPadding) {
    // Each digit takes 9 modules, and start and stop together another 9: 8 digits give 72 + 9 = 81
    // between the quiet zones.
    EXPECT_EQ(bc::interleaved2of5("12345678").size(), 9 * 8 + 9 + 2 * bc::QuietModules);
    EXPECT_EQ(bc::interleaved2of5("").size(), 9 + 2 * bc::QuietModules);
    // An odd count would leave half a pair: the leading zero makes it a valid symbol of the same value.
    EXPECT_EQ(bc::interleaved2of5("1234567"), bc::interleaved2of5("01234567"));
}

TEST(BarcodeModules, QuietZonesOnBothSides) {
    for (const QString& m : {bc::interleaved2of5("1234"), bc::code39("AB-1")}) {
        EXPECT_GE(leadingLight(m), 10);
        EXPECT_GE(trailingLight(m), 10);
    }
    // The EAN-13 margins differ by side, 11 left and 7 right, so the total is 113 modules; EAN-8
    // has 7 on both sides, 81 in total.
    const QString ean13 = bc::ean("4006381333931");
    EXPECT_EQ(ean13.size(), 95 + 11 + 7);
    EXPECT_EQ(leadingLight(ean13), 11);
    EXPECT_EQ(trailingLight(ean13), 7);
    EXPECT_EQ(bc::ean("96385074").size(), 67 + 7 + 7);
}

TEST(BarcodeModules, Code39FramesWithStartStopAndChecksTheSet) {
    // 16 modules a character with its gap, the last one without: "*AB-1*" is 6 characters.
    EXPECT_EQ(bc::code39("AB-1").size(), 6 * 16 - 1 + 2 * bc::QuietModules);
    EXPECT_TRUE(bc::isCode39Text("HELLO WORLD-. $/+%"));
    EXPECT_FALSE(bc::isCode39Text("A_B"));
    // The asterisk is the start and stop character, so it cannot be data. Lower case is refused
    // here too; Barcode39N raises its text to upper case first.
    EXPECT_FALSE(bc::isCode39Text("*AB*"));
    EXPECT_FALSE(bc::isCode39Text("ab"));
}

// `valid` means that ean() returns modules; a refused code gives an empty string.
struct EanCase {
    const char* code;
    bool valid;
};

TEST(BarcodeModules, EanCheckDigitComputedOrVerified) {
    const EanCase cases[] = {
        {"400638133393", true},                                                // check digit added: 4006381333931
        {"4006381333931", true},                                               // right check digit
        {"4006381333932", false},                                              // wrong check digit
        {"9638507", true},                                                     // EAN-8, check digit added
        {"96385074", true},       {"96385075", false}, {"40063813339", false}, // 11 digits
        {"40063813339A", false},  {"", false},
    };
    for (const EanCase& c : cases)
        EXPECT_EQ(!bc::ean(c.code).isEmpty(), c.valid) << c.code;
    EXPECT_EQ(bc::ean("400638133393"), bc::ean("4006381333931"));
    // The digits weigh 1 and 3 in turn from the left: the sum is 89, and 1 brings it to 90.
    EXPECT_EQ(bc::eanCheckDigit("400638133393"), 1);
    // With seven digits the weights start at 3: the sum is 86, so the digit is 4.
    EXPECT_EQ(bc::eanCheckDigit("9638507"), 4);
}

// The printed symbols, rendered from the PDF and read back by a real scanner.
TEST(PrintedBarcodes, DecodeWithZbar) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("codes.pdf");
    testing_support::ScriptedDialogs dialogs;
    mpu_test::PdfJob stampa(pdf);
    ASSERT_TRUE(stampa.apri());
    Mpu& job = stampa.job;
    // Blanks around an odd count of digits: the symbol must hold the trimmed number with a leading
    // zero, 01234567.
    QString dato = QStringLiteral("  1234567 ");
    job.Barcode25N(dato, 15, 60, 20, 20);
    QString testo = QStringLiteral("ab-1");
    job.Barcode39N(testo, 15, 80, 20, 60);
    job.Barcode39N(testo, 15, 80, 20, 100); // no message: the caller's text was not framed by the first call
    job.Cornice(15, 135, 80, 40);           // a frame under the symbol must not reach into its quiet zone
    job.BarcodeEAN(QStringLiteral("400638133393"), 25, 40, 20, 140);
    job.EndDoc();
    EXPECT_EQ(dato, QStringLiteral("  1234567 "));
    EXPECT_EQ(testo, QStringLiteral("ab-1"));

    // Four symbols were drawn but three entries are expected, since the two equal Code 39 symbols
    // count once.
    EXPECT_EQ(mpu_test::decodeBarcodes(pdf, dir.path()),
              QStringList({"CODE-39:AB-1", "EAN-13:4006381333931", "I2/5:01234567"}));
}

// The older calls draw on the printer only; here the printer writes its pages to a file.
TEST(PrintedBarcodes, OlderCallsDecodeOnPaperAndDrawNothingInAPdf) {
    QTemporaryDir dir;
    const QString paper = dir.filePath("paper.pdf");
    testing_support::ScriptedDialogs dialogs;
    {
        // The inner block destroys the job before its file is read.
        Mpu job;
        job.PrinterObj()->setOutputFormat(QPrinter::PdfFormat);
        job.PrinterObj()->setOutputFileName(paper);
        job.Apri();
        job.Barcode25("987654", 15, 6, 20, 20); // 6 dots of 1200 dpi: 0.127 mm modules
        job.Barcode39("K-9", 15, 6, 20, 60, false);
        job.EndDoc();
    }
    EXPECT_EQ(mpu_test::decodeBarcodes(paper, dir.path()), QStringList({"CODE-39:K-9", "I2/5:987654"}));
    EXPECT_TRUE(mpu_test::run("pdftotext", {paper, "-"}).contains("987654")); // printed under the bars

    const QString pdf = dir.filePath("pdf.pdf");
    mpu_test::PdfJob stampa(pdf);
    ASSERT_TRUE(stampa.apri());
    Mpu& job = stampa.job;
    job.Barcode25("987654", 15, 6, 20, 20);
    job.Barcode39("K-9", 15, 6, 20, 60);
    job.EndDoc();
    // The same two calls in a PDF job leave no symbol in the file.
    EXPECT_TRUE(mpu_test::decodeBarcodes(pdf, dir.path()).isEmpty());
}

TEST(BarcodeModules, OlderCode39FailsOutsideItsTable) {
    EXPECT_THROW(bc::code39AsGiven("ab"), std::out_of_range);
    EXPECT_EQ(bc::code39AsGiven("A!B"), bc::code39AsGiven("AB")); // no pattern: nothing drawn for it
    // With an even count there is nothing to pad, so both encoders agree.
    EXPECT_EQ(bc::interleaved2of5AsGiven("12"), bc::interleaved2of5("12"));
}

struct RejectCase {
    const char* name;
    std::function<void(Mpu&)> call;
    const char* message;
};

TEST(PrintedBarcodes, InvalidDataIsReportedAndNothingDrawn) {
    const RejectCase cases[] = {
        {"2of5_letter", [](Mpu& j) { j.Barcode25N("12A4", 10, 40, 10, 10); },
         "barcode 25:12A4 contiene caratteri non ammessi"},
        {"39_underscore", [](Mpu& j) { j.Barcode39N("a_b", 10, 40, 10, 10); },
         "barcode 39:A_B contiene caratteri non ammessi"},
        {"ean_wrong_check", [](Mpu& j) { j.BarcodeEAN("4006381333932", 10, 40, 10, 10); },
         "Il barcode EAN '4006381333932' non è corretto e non verrà stampato"},
    };
    for (const RejectCase& c : cases) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("x.pdf");
        // New dialogs for each case, so texts() below holds this case's message alone.
        testing_support::ScriptedDialogs dialogs;
        mpu_test::PdfJob stampa(pdf);
        ASSERT_TRUE(stampa.apri());
        Mpu& job = stampa.job;
        dialogs.expectMessage(QString::fromUtf8(c.message));
        c.call(job);
        job.EndDoc();
        EXPECT_EQ(dialogs.texts(), QStringList(QString::fromUtf8(c.message))) << c.name;
        EXPECT_TRUE(mpu_test::decodeBarcodes(pdf, dir.path()).isEmpty()) << c.name;
    }
}

TEST(PrintedBarcodes, ScreenPreviewShowsATextLineInstead) {
    ScriptedOutput output{tamrisk::OutputChoice{6, {}, false, false, {}}};
    Mpu job;
    ASSERT_TRUE(job.ConfermaStampa());
    job.Apri();
    job.Barcode25N(" 42 ", 10, 40, 10, 10);
    job.Barcode39N("x1", 10, 40, 10, 10);
    job.BarcodeEAN("4006381333931", 10, 40, 10, 10);
    job.EndDoc();
    // The text is trimmed and Code 39 is in upper case, as on paper; the EAN call adds no line.
    EXPECT_EQ(job.RigheVideo(), QStringList({"Barcode25: 42", "Barcode39: X1"}));
}

} // namespace
