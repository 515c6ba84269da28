#pragma once
// The sheet of a label layout: the limits of its fields, the check that a new label size still holds every
// element and the ticks of the millimetre rulers. No widget.

#include "Contabilita/labels/EtichetteModello.h"

#include <QString>
#include <vector>

namespace labels {

// Twips per millimetre of the label window's own conversions.
constexpr double kScala = 56.7;

enum class CampoFoglio { NumEtichetteOriz, NumEtichetteVert, PassoOriz, PassoVert, MargLat, MargSup };
// The value a sheet field keeps when it loses the focus.
double LimitaCampoFoglio(CampoFoglio campo, double valore);

struct Dimensioni {
    double larghezza = 0, altezza = 0; // mm
};
struct EsitoDimensioni {
    QString messaggio; // empty when the new size was taken
    Dimensioni tela;   // the canvas's size afterwards
};
// Sizes one label to the pitches; the elements' boxes must fit. A refusal keeps the previous size, truncated to
// four decimals, and says why: at most one message, the width's before the height's.
EsitoDimensioni ApplicaDimensioni(const Dimensioni& attuale, double passoOriz, double passoVert,
                                  const std::vector<Riquadro>& elementi);

struct Tacca {
    double mm;      // position of the tick along the ruler
    QString testo;  // the centimetres
    double testoMm; // where the number starts
};
// One tick every 10 mm from 0 up to and including the pitch.
std::vector<Tacca> TaccheRighello(double passo, bool orizzontale);

} // namespace labels
