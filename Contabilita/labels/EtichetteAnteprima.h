#pragma once
// The preview of one label: every element drawn at its true size in millimetres, the open element last and in red.
// Drawing shows nothing to the user: what cannot be drawn (a field missing from the type's list, a text the barcode
// cannot carry) comes back as problems, which the window reports once rather than at every redraw.

#include "Contabilita/labels/EtichetteModello.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

namespace labels {

struct DisegnoEtichetta {
    // The box of element n at index n - 1 (mm): the extent of a text element's text, the row's size for the rest.
    std::vector<Riquadro> box;
    QStringList problemi;
};

class AnteprimaEtichetta {
public:
    // `tipo` the layout's label type, `dirDitta` the company folder where bare image names lie.
    AnteprimaEtichetta(Mdb& db, const QString& tipo, const QString& dirDitta);

    // Draws `elementi` on `p` (pixels, `pxPerMm` to the millimetre, origin at the label's corner) in order, the
    // element numbered as `corrente` replaced by it and drawn last in red.
    DisegnoEtichetta disegna(QPainter& p, double pxPerMm, const std::vector<ElementoModello>& elementi,
                             const ElementoModello* corrente = nullptr);

    // The tooltip of an element's control: its kind code first.
    QString tooltip(const ElementoModello& e);

private:
    const CampoTipo* campo(const QString& codice);
    Riquadro disegnaElemento(QPainter& p, double pxPerMm, const ElementoModello& e, const QColor& colore,
                             QStringList& problemi);

    Mdb& db_;
    QString tipo_;
    QString dirDitta_;
    QHash<QString, std::optional<CampoTipo>> campi_; // the type's field list, read once per code
};

// The number a sample text starts with, "." as decimal point; 0 when it starts with none.
double NumeroIniziale(const QString& testo);
// Half to the even neighbour, as the bars' sizes and positions are taken.
int ArrotondaMm(double mm);
// The barcode's refusal of a text, in the print engine's words; empty when the bars can be drawn.
QString ControllaBarcode(const QString& testo, int tipobarcode);
// Where an image file lies: a bare name in the company folder, a path as given.
QString PercorsoImmagine(const QString& fileImm, const QString& dirDitta);

} // namespace labels
