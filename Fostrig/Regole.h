#pragma once
// The designer's small rules that need no window: number boxes, new template names, the template list, the picture
// reduction, the colour legend and the simulated rows.

#include "Mpu/LayoutTemplate.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace fostrig {

// A number as the boxes show it: up to 15 significant digits, "," as the decimal separator, no trailing zeros.
QString mostraNumero(double v);

// A number typed in a box, with "," or "." as its decimal separator; nothing when the text is not a number.
std::optional<double> leggiNumero(const QString& text);

// What a text typed in the zoom box does: the text the box must show instead (a zoom below 1 or above 3 is brought
// back to "1" or "3") and the zoom to apply. Only "." is a decimal point; a text without a leading number or with
// the current zoom applies nothing.
struct ZoomDigitato {
    std::optional<QString> testo;
    std::optional<double> zoom;
};
ZoomDigitato zoomDigitato(const QString& text, double attuale);

// A position or size in millimetres: a number from 0 to 400.
std::optional<double> leggiMisura(const QString& text);
QString messaggioMisura(const QString& nomeBox);

// Whole millimetres, halves up.
double Ar(double v);

// Development mode: the program runs from a folder whose path holds "Q19".
bool modoSviluppo(const QString& cartellaProgramma);

// The name as a file of the folder spells it, letter case aside (a template's extension is ".mod", ".Mod" or
// ".MOD" as it came); the name as given when the folder holds no such file.
QString fileNellaCartella(const QString& cartella, const QString& nome);

// Names of the templates of a folder for the list: "*.mod" files, the name up to ".MOD", base templates ("KJ")
// only in development mode.
QStringList modelliDellaCartella(const QString& cartella, bool sviluppo);

// The answer to the new template's name prompt.
struct NomeNuovo {
    enum Esito { Valido, Annullato, Rifiutato } esito = Annullato;
    QString messaggio; // for Rifiutato
    QString nomeFile;  // for Valido: the answer and ".Mod"
};
NomeNuovo verificaNomeNuovo(const QString& risposta, bool sviluppo);

// The reduction (in per cent) that brings a picture of `naturale` mm within the printable area, or nothing when it
// already fits.
std::optional<int> riduzioneProposta(QSizeF naturale, QSizeF stampabile);

// "Colore cornice: 0=nero 1=blu ..." for every colour of the palette that the canvas and the print job use.
QString legendaColori(const QString& titolo);

// Tops of the simulated rows between the rows' start and end; none when the spacing is not positive.
std::vector<double> righeSimulate(double yInizio, double yFine, double interlinea);

// The room (mm) each field's text has before the nearest field that starts to its right on a line its text shares:
// none when nothing follows it there. Fields `conta` leaves out (deleted ones always) neither get room nor limit
// others.
std::vector<std::optional<double>> spazioCampi(const std::vector<tamrisk::ModelloCampo>& campi,
                                               bool (*conta)(const tamrisk::ModelloCampo&) = nullptr);

// The field's text in its font, cut with "…" so that it ends 1 mm before `spazio` (mm); as it is without a limit or
// when it fits.
QString testoNelloSpazio(const QString& testo, const tamrisk::ModelloCampo& c, std::optional<double> spazio);

} // namespace fostrig
