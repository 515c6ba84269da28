/*
 * Pure functions on millimetre values for the label sheet: one bounds a typed field, one accepts
 * or refuses new pitches against the element boxes, one lists the ruler ticks. None keeps state,
 * so calls need no order.
 */
#include "Contabilita/labels/EtichetteFoglio.h"

#include <algorithm>
#include <cmath>

namespace labels {

double LimitaCampoFoglio(CampoFoglio campo, double valore) {
    switch (campo) {
    case CampoFoglio::NumEtichetteOriz:
    case CampoFoglio::NumEtichetteVert:
    case CampoFoglio::MargLat:
    case CampoFoglio::MargSup:
        return std::max(valore, 1.0);
    // A pitch is only capped here; a zero or negative one passes and is refused by
    // ApplicaDimensioni.
    case CampoFoglio::PassoOriz:
    case CampoFoglio::PassoVert:
        return std::min(valore, 500.0);
    }
    return valore;
}

EsitoDimensioni ApplicaDimensioni(const Dimensioni& attuale, double passoOriz, double passoVert,
                                  const std::vector<Riquadro>& elementi) {
    const auto tronca = [](double v) { return std::floor(v * 10000.0) / 10000.0; };
    const Dimensioni precedente{tronca(attuale.larghezza), tronca(attuale.altezza)};
    // A label with no size would give the canvas and rulers a negative size.
    if (passoOriz <= 0 || passoVert <= 0)
        return {QStringLiteral("il passo orizzontale e quello verticale devono essere maggiori di zero"), precedente};
    for (const Riquadro& b : elementi) {
        // Strict comparison: Left 60 plus Width 40 exactly fills a pitch of 100 and is accepted.
        if (b.Left + b.Width > passoOriz)
            return {QStringLiteral("larghezza etichetta troppo piccola per i campi inseriti"), precedente};
        if (b.Top + b.Height > passoVert)
            return {QStringLiteral("altezza etichetta troppo piccola per i campi inseriti"), precedente};
    }
    return {QString(), {passoOriz, passoVert}};
}

std::vector<Tacca> TaccheRighello(double passo, bool orizzontale) {
    std::vector<Tacca> tacche;
    // The tolerance keeps the last tick when a pitch meant as 50 is stored a hair below it.
    for (int t = 0; t <= passo + 1e-9; t += 10) {
        const int cm = t / 10;
        const double x = orizzontale ? (cm >= 10 ? t - 3 : t - 2) : t - 3;
        tacche.push_back({double(t), QString::number(cm), x});
    }
    return tacche;
}

} // namespace labels
