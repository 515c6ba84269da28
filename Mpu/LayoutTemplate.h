#pragma once
// A layout template (.mod) as the print job reads it: the rows area, named fields, frames and labels, images.

#include <QString>
#include <optional>
#include <vector>

namespace tamrisk {

struct ModelloCampo {
    QString Nome;
    QString Maschera;
    double X = 0;
    double Y = 0;
    QString NomeFont;
    int Dimensione = 0;
    bool Bold = false;
};

struct ModelloCornice {
    QString Testo;
    double X = 0;
    double Y = 0;
    QString NomeFont;
    int Dimensione = 0;
    bool Bold = false;
    double Alt = 0;
    double Largh = 0;
    double Bordo = 0;
    int ColoreCornice = 0;
    int ColoreTesto = 0;
};

struct ModelloImmagine {
    QString NomeFile; // relative to the Ini folder of the data folder
    double X = 0;
    double Y = 0;
    double Alt = 0;
    double Largh = 0;
    double Bordo = 0;
};

struct LayoutTemplate {
    double yInizio = 0;
    double yFine = 0;
    double Interlinea = 0;
    double InterlineaDescr = 0; // the loader stores Interlinea when the file holds 0
    QString SeguePag;           // "segue su pagina successiva" when the file leaves it empty
    std::vector<ModelloCampo> campi;
    std::vector<ModelloCornice> cornici;
    std::vector<ModelloImmagine> immagini;
};

struct LoadError {
    int number = 0; // the error numbers the messages show: 53 file not found, 62 input past end, 6 overflow
    QString description;
};

// Reads `path` into `out` (cleared first). On failure `out` keeps what was read, the cut record included, and the
// error is returned. Text is UTF-8 when it decodes as such, otherwise Windows-1252.
std::optional<LoadError> loadTemplate(const QString& path, LayoutTemplate& out);

// The leading decimal number of a line ("." the only decimal point, blanks skipped, 0 when none).
double readNumber(const QString& line);

// Whole number, halves to even; throws std::overflow_error outside the 16-bit range.
int roundToShort(double v);

} // namespace tamrisk
