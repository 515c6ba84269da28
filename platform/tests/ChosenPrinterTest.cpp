// The chosen printer: a PDF file chosen in the printer dialog is a choice of its own, not an empty name.
#include "platform/ChosenPrinter.h"
#include "platform/Settings.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The choice is one string that carries the PDF path: pdfFileOf gets the bare path back from it,
// while choiceLabel puts "file PDF " in front.
TEST(ChosenPrinter, APdfFileChoiceKeepsItsFileAndNamesIt) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/tmp/videata.pdf"));
    const QString scelta = platform::printerChoice(printer);
    EXPECT_FALSE(scelta.isEmpty());
    EXPECT_EQ(platform::pdfFileOf(scelta), QStringLiteral("/tmp/videata.pdf"));
    EXPECT_EQ(platform::choiceLabel(scelta), QStringLiteral("file PDF /tmp/videata.pdf"));

    QTemporaryDir dir;
    platform::Settings::setStoreFileForTests(dir.filePath(QStringLiteral("settings.ini")));
    QPrinter altra;
    // The choice goes through the settings store and comes back onto a second printer, which must
    // take both the format and the file from it.
    platform::saveChosenPrinter(scelta);
    EXPECT_EQ(platform::applyChosenPrinter(altra), QString());
    EXPECT_EQ(altra.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(altra.outputFileName(), QStringLiteral("/tmp/videata.pdf"));
    // Reset before dir goes out of scope and deletes its folder, or the store path would outlive
    // it.
    platform::Settings::setStoreFileForTests({});

    // A plain printer name holds no file and is its own label.
    EXPECT_TRUE(platform::pdfFileOf(QStringLiteral("Ufficio-2")).isEmpty());
    EXPECT_EQ(platform::choiceLabel(QStringLiteral("Ufficio-2")), QStringLiteral("Ufficio-2"));
}

} // namespace
