/*
 * Keeps one text in the settings store that stands for a printer's name or, behind a prefix, for a
 * PDF path, and sets a QPrinter up from it. printerChoice builds that text and pdfFileOf takes it
 * apart, so the two must agree on the prefix. applyChosenPrinter reads the store again on each
 * call.
 */
#include "platform/ChosenPrinter.h"

#include "platform/Settings.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {
const QString kApp = QStringLiteral("vorelta");
const QString kSection = QStringLiteral("print");
const QString kKey = QStringLiteral("defprinter");
const QString kPdf = QStringLiteral("PDF:");
} // namespace

QString chosenPrinter() {
    return Settings::get(kApp, kSection, kKey);
}

void saveChosenPrinter(const QString& name) {
    Settings::save(kApp, kSection, kKey, name);
}

QString printerChoice(const QPrinter& printer) {
    // PDF output without a file name falls through to the printer's name.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return kPdf + printer.outputFileName();
    return printer.printerName();
}

QString pdfFileOf(const QString& choice) {
    // The prefix is matched with its case; a bare "PDF:" gives an empty text, which callers then
    // treat as a printer's name.
    return choice.startsWith(kPdf) ? choice.mid(kPdf.size()) : QString();
}

QString choiceLabel(const QString& choice) {
    const QString pdf = pdfFileOf(choice);
    return pdf.isEmpty() ? choice : QStringLiteral("file PDF ") + QDir::toNativeSeparators(pdf);
}

QString applyChosenPrinter(QPrinter& printer) {
    const QString choice = chosenPrinter();
    if (const QString pdf = pdfFileOf(choice); !pdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return {};
    }
    printer.setOutputFormat(QPrinter::NativeFormat);
    const QString name = choice.isEmpty() ? QPrinterInfo::defaultPrinterName() : choice;
    // On refusal the output format has already been changed.
    if (name.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(name)) {
        if (name.isEmpty())
            return QStringLiteral("Nessuna stampante disponibile: sceglierne una con \"imposta stampante\"");
        return QStringLiteral("La stampante ") + name +
               QStringLiteral(" non è disponibile: sceglierne un'altra con \"imposta stampante\"");
    }
    printer.setPrinterName(name);
    return {};
}

} // namespace platform
