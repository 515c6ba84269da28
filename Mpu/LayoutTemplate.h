#pragma once
// A layout template (.mod): the rows area, named fields, frames and labels, images. The print job and the designer
// read and write it through these functions only.

#include <QString>
#include <optional>
#include <vector>

namespace tamrisk {

// A record whose Nome is empty is a deleted slot: it keeps its place in memory and is not written.
struct ModelloCampo {
    QString Nome;
    QString Testo; // sample text of the designer
    QString Maschera;
    double X = 0;
    double Y = 0;
    QString NomeFont;
    int Dimensione = 0;
    bool Bold = false;
    QString MascheraDefault;
    QString Descrizione;
};

struct ModelloCornice {
    QString Nome;
    QString Testo;
    double X = 0;
    double Y = 0;
    QString NomeFont;
    int Dimensione = 0;
    bool Bold = false;
    QString Descrizione;
    double Alt = 0;
    double Largh = 0;
    double Bordo = 0;
    int ColoreCornice = 0;
    int ColoreTesto = 0;
};

struct ModelloImmagine {
    QString NomeFile; // relative to the Ini folder of the data folder; empty for a deleted slot
    double X = 0;
    double Y = 0;
    QString Descrizione;
    double Alt = 0;
    double Largh = 0;
    double Bordo = 0;
};

struct LayoutTemplate {
    QString Tipo;
    // Background picture of the designer's preview, kept as typed.
    QString SfondoFileImmagine;
    QString SfondoXimmagine;
    QString SfondoYImmagine;
    QString SfondoXPosImm;
    QString SfondoYPosImm;
    int VisualizzaImmagineSfondo = 0;
    double yInizio = 0;
    double yFine = 0;
    double Interlinea = 0;
    double InterlineaDescr = 0; // as in the file: 0 means the rows' spacing
    QString SeguePag;           // "segue su pagina successiva" when the file leaves it empty
    std::vector<ModelloCampo> campi;
    std::vector<ModelloCornice> cornici;
    std::vector<ModelloImmagine> immagini;
};

struct LoadError {
    int number = 0; // the error numbers the messages show: 53 file not found, 62 input past end, 6 overflow
    QString description;
};

// What the designer refuses on top of what the print job refuses.
inline constexpr int MaxRecords = 100;
// No layout comes near it (300 records of a few short lines): a larger file is refused before it is read.
inline constexpr qint64 MaxTemplateBytes = 2 * 1024 * 1024;
enum class Lettura { Stampa, Designer };

// Reads `path` into `out` (cleared first). On failure `out` keeps what was read, the cut record included, and the
// error is returned. Text is UTF-8 when it decodes as such, otherwise Windows-1252. The designer's reading also
// refuses a 101st record of a kind and a background flag other than 0, 1, 2.
std::optional<LoadError> loadTemplate(const QString& path, LayoutTemplate& out, Lettura how = Lettura::Stampa);

// The bytes of the file: Windows-1252, CR LF, deleted slots left out.
QByteArray templateBytes(const LayoutTemplate& t);

// Writes the file through a temporary file renamed over it, so a failed write leaves the old one whole. Returns the
// error (number and system text) when it could not.
std::optional<LoadError> saveTemplate(const QString& path, const LayoutTemplate& t);

// The leading decimal number of a line ("." the only decimal point, blanks skipped, 0 when none).
double readNumber(const QString& line);

// Whole number, halves to even; throws std::overflow_error outside the 16-bit range.
int roundToShort(double v);

// A record number as the file holds it: a blank or "-", up to 15 significant digits, "." as the point, no zero
// before it (" 12.5", "-1", " .5", "-.25").
QString recordNumber(double v);

// A number with "." as its point and the zero before it kept ("1.3", "0.5", "2").
QString CstrX(double v);

} // namespace tamrisk
