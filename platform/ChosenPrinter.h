#pragma once
// The printer the user chose for the suite's prints, kept in the settings store. The main window's "imposta
// stampante" writes it, the print engine reads it and writes it back from its own output dialog: one key for both.

#include <QString>

namespace platform {

// Empty when none was chosen yet.
QString chosenPrinter();
void saveChosenPrinter(const QString& name);

} // namespace platform
