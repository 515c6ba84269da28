#pragma once
// The printer the user chose for the suite's prints, kept in the settings store. The main window's "imposta
// stampante" writes it, the print engine reads it and writes it back from its own output dialog: one key for both.
// A choice of printing into a PDF file is kept as that file's path behind the prefix "PDF:".

#include <QString>

class QPrinter;

namespace platform {

// Empty when none was chosen yet.
QString chosenPrinter();
void saveChosenPrinter(const QString& name);

// The choice a printer set up by the printer dialog stands for: its name, or its PDF file.
QString printerChoice(const QPrinter& printer);
// The PDF file a choice names; empty for a printer.
QString pdfFileOf(const QString& choice);
// How a choice is named to the user: the printer's name, or "file PDF " and the file.
QString choiceLabel(const QString& choice);

// Sets `printer` up for the chosen printer: its PDF file, the named printer, or the system's default one when none
// was chosen. When that printer is not installed (or none is), returns an Italian message that names it, and an
// empty text otherwise.
QString applyChosenPrinter(QPrinter& printer);

} // namespace platform
