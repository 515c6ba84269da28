#pragma once
// The company letterhead: lines of text placed on a 594 x 135 mm work area, saved as a BMP picture that the document
// and order prints place at the page's top left corner, 198 x 45 mm. The lines are kept in LogoWiz.txt of the company
// folder (six lines each: text, position "XXXXXXYYYYYY" in mm, font, size, bold, colour), so the wizard opens again
// on the same layout.

#include "Globale/Esito.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

class Globale;
class Mdb;

namespace docprint {

inline constexpr double kLarghezzaIntestazioneMm = 594;
inline constexpr double kAltezzaIntestazioneMm = 135;
inline constexpr int kPuntiPerMm = 4; // the saved picture: 2376 x 540 pixels

struct ScrittaLogo {
    QString testo;
    int x = 0, y = 0; // mm of the work area
    QString font = QStringLiteral("Arial");
    int dimensione = 55; // points
    bool bold = false;
    QString colore = QStringLiteral("0  Nero");
};
using ScritteLogo = std::vector<ScrittaLogo>;

// The colour list, and the colour of an entry by the number it starts with (black when none).
const QStringList& ColoriLogo();
QColor ColoreLogo(const QString& voce);

// "000010000004" for X 10, Y 4.
QString PosizioneLogo(int x, int y);

// The company folder's LogoWiz.txt.
QString FileScritteLogo(const Globale& ge);
// The lines of a LogoWiz.txt; nothing when it does not exist. A last item cut short is left out.
ScritteLogo LeggeScritteLogo(const QString& file);
// Writes the items through a temporary file renamed over the old one; the error text when it could not.
QString ScriveScritteLogo(const QString& file, const ScritteLogo& scritte);
// The six lines of a company that has none yet, from its settings.
ScritteLogo ScritteIniziali(Globale& ge);

// The work area drawn with the items, at kPuntiPerMm.
QImage DisegnaIntestazione(const ScritteLogo& scritte);

struct SalvataggioLogo {
    QString nomeFile;    // a bare file name of the company folder, ".bmp"
    QStringList tipi;    // document types that take it as their letterhead
    bool ordini = false; // orders, offers and account statements take it too (LogoOrdini)
};
// Saves the picture in the company folder, the items in LogoWiz.txt, and the letterhead of the types and the orders.
// A refusal says what was saved and what was not; nothing is written when the name is not a bare .bmp name.
quendal::Esito SalvaIntestazione(Globale& ge, Mdb& db, const ScritteLogo& scritte, const SalvataggioLogo& s);

} // namespace docprint
