/*
 * Draws one label on a painter and reports where each element ended up. disegna goes through the
 * elements in order and lets disegnaElemento paint each: picture first, then text or bars, then
 * the frame. Positions are kept in millimetres and turned into pixels with pxPerMm at the moment
 * of drawing. Field codes are resolved through campo, which keeps the answers in campi_, so
 * repeated redraws do not ask the database again. Whatever cannot be drawn is added to the problem
 * list and the drawing goes on.
 */
#include "Contabilita/labels/EtichetteAnteprima.h"

#include "Mpu/Barcodes.h"
#include "Mpu/Mpu.h"
#include "Mpu/TextPicture.h"
#include "platform/Letterale.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace labels {

namespace {

using platform::s;

// An element's text holds at most this many lines; the rest is not drawn.
constexpr int kMaxRighe = 30;

} // namespace

// Walks over one sign, ASCII digits and a single point, then converts just that prefix: "12.50 kg"
// gives 12.5, "-.5x" gives -0.5, "1.2.3" gives 1.2 and "1,5" gives 1.
double NumeroIniziale(const QString& testo) {
    const QString t = testo.trimmed();
    int i = 0;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        ++i;
    bool punto = false;
    int cifre = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            ++cifre;
        } else if (c == u'.' && !punto) {
            punto = true;
        } else {
            break;
        }
    }
    return cifre == 0 ? 0 : t.left(i).toDouble();
}

int ArrotondaMm(double mm) {
    // nearbyint follows the current floating-point rounding mode; under the default one 12.5
    // becomes 12 and 13.5 becomes 14.
    return static_cast<int>(std::nearbyint(mm));
}

QString ControllaBarcode(const QString& testo, int tipobarcode) {
    switch (tipobarcode) {
    case 1:
        if (tamrisk::barcode::ean(testo.trimmed()).isEmpty())
            return s("Il barcode EAN '") + testo + s("' non è corretto e non verrà stampato");
        return {};
    case 2: {
        // Capitals are made before the check, so lower-case letters are judged, and quoted in the
        // refusal, as capitals.
        const QString dato = testo.toUpper().trimmed();
        if (!tamrisk::barcode::isCode39Text(dato))
            return s("barcode 39:") + dato + s(" contiene caratteri non ammessi");
        return {};
    }
    case 3: {
        const QString dato = testo.trimmed();
        for (QChar c : dato)
            if (c < u'0' || c > u'9')
                return s("barcode 25:") + dato + s(" contiene caratteri non ammessi");
        return {};
    }
    default:
        return {};
    }
}

QString PercorsoImmagine(const QString& fileImm, const QString& dirDitta) {
    // A layout is shared by every workstation: its pictures are read only from inside the company folder.
    return platform::fileInFolder(fileImm, dirDitta);
}

AnteprimaEtichetta::AnteprimaEtichetta(Mdb& db, const QString& tipo, const QString& dirDitta)
    : db_(db), tipo_(tipo), dirDitta_(dirDitta) {}

const CampoTipo* AnteprimaEtichetta::campo(const QString& codice) {
    const QString k = codice.toUpper();
    auto it = campi_.find(k);
    // A code that is not found is stored too, as an empty optional, so it is looked up once. The
    // pointer returned points into the hash and must be used before another call to campo, whose
    // insertion may move the entries.
    if (it == campi_.end())
        it = campi_.insert(k, LeggiCampoTipo(db_, tipo_, codice));
    return it->has_value() ? &**it : nullptr;
}

QString AnteprimaEtichetta::tooltip(const ElementoModello& e) {
    QString kind = e.Campo.size() > 4 ? s("err") : e.Campo.leftJustified(4, u' ');
    const CampoTipo* c = e.Campo.isEmpty() ? nullptr : campo(e.Campo);
    QString parola;
    if (e.Campo == QLatin1String(kTestoFisso))
        parola = s("(scritta fissa");
    else if (e.immagine())
        parola = s("(immagine");
    else if (e.cornice())
        parola = s("(cornice");
    else
        parola = s("(campo");
    return kind + u' ' + QString::number(e.NumCampo) + u' ' + (c ? c->nomecampo : QString()) + parola +
           (e.tipobarcode == 0 ? s(")") : s(" di tipo barcode) "));
}

DisegnoEtichetta AnteprimaEtichetta::disegna(QPainter& p, double pxPerMm, const std::vector<ElementoModello>& elementi,
                                             const ElementoModello* corrente) {
    DisegnoEtichetta d;
    int massimo = 0;
    for (const ElementoModello& e : elementi)
        massimo = std::max(massimo, e.NumCampo);
    if (corrente)
        massimo = std::max(massimo, corrente->NumCampo);
    // Sized by the highest number and not by the count, because boxes are addressed by NumCampo:
    // elements 1, 2 and 5 give five boxes, and those at index 2 and 3 keep their default. The open
    // element may carry a number that the list does not have yet.
    d.box.resize(static_cast<size_t>(massimo));
    const auto metti = [&](const ElementoModello& e, const Riquadro& b) {
        if (e.NumCampo >= 1)
            d.box[static_cast<size_t>(e.NumCampo - 1)] = b;
    };
    // The stored copy of the open element is skipped, otherwise its old state would show in black
    // under the red one.
    for (const ElementoModello& e : elementi)
        if (!corrente || e.NumCampo != corrente->NumCampo)
            metti(e, disegnaElemento(p, pxPerMm, e, Qt::black, d.problemi));
    if (corrente)
        metti(*corrente, disegnaElemento(p, pxPerMm, *corrente, QColor(255, 0, 0), d.problemi));
    return d;
}

Riquadro AnteprimaEtichetta::disegnaElemento(QPainter& p, double pxPerMm, const ElementoModello& e,
                                             const QColor& colore, QStringList& problemi) {
    const Riquadro riga{e.Left, e.Top, e.Width, e.Height};
    QFont font(e.FontName);
    // QFont accepts only point sizes above zero, so an unset size is drawn as 1.
    font.setPointSizeF(e.FontSize > 0 ? e.FontSize : 1);
    font.setBold(e.FontBold);
    p.setFont(font);
    p.setPen(colore);

    if (e.immagine()) {
        const QImage img = platform::readPicture(PercorsoImmagine(e.FileImm, dirDitta_));
        if (!img.isNull()) {
            p.save();
            // White parts of the picture leave the label as it was.
            p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            p.drawImage(QRectF(e.Left * pxPerMm, e.Top * pxPerMm, e.Width * pxPerMm, e.Height * pxPerMm), img);
            p.restore();
        }
    }

    QString testo = e.Scritta;
    bool daDisegnare = true;
    if (!e.Campo.isEmpty() && e.Campo != QLatin1String(kTestoFisso) && !e.cornice()) {
        const CampoTipo* c = campo(e.Campo);
        if (!c) {
            problemi << s("etichetta tipo ") + tipo_ + s(" campo ") + e.Campo +
                            s(" non esistente sulla tabella etichettecampi");
            daDisegnare = false;
        } else if (!c->testo()) {
            tamrisk::FieldValues valori;
            // A field that is not text shows its sample as a number: the leading figure goes into
            // slot 1 and the element's mask formats it.
            valori.set(1, NumeroIniziale(e.Scritta));
            testo = tamrisk::formatPicture(e.Maschera, valori).trimmed();
        }
    }

    // The element's stored rectangle stands unless plain text is measured below; barcodes, and
    // texts that could not be resolved, keep it.
    Riquadro box = riga;
    if (daDisegnare) {
        if (e.tipobarcode == 0) {
            double x = e.Left, y = e.Top;
            if (e.cornice()) {
                // Text inside a frame starts clear of the border: with Left 10 and Sp 0.5 it
                // begins at 10.7.
                x += 0.2 + e.Sp;
                y += 0.2 + e.Sp;
            }
            QStringList righe = Mpu::RigheMultiText(testo);
            if (righe.size() > kMaxRighe)
                righe = righe.mid(0, kMaxRighe);
            const QFontMetricsF fm(font, p.device());
            double larghezza = 0;
            for (qsizetype i = 0; i < righe.size(); ++i) {
                // Lines advance by a third of the point size in millimetres, whatever the font's
                // own metrics: three lines at 12 pt from Top 10 start at 10, 14 and 18.
                if (i > 0)
                    y += e.FontSize / 3;
                // drawText takes the baseline, so the ascent is added to make y the top of the
                // line.
                p.drawText(QPointF(x * pxPerMm, y * pxPerMm + fm.ascent()), righe.at(i));
                larghezza = std::max(larghezza, fm.horizontalAdvance(righe.at(i)) / pxPerMm);
            }
            const double basso = y + fm.height() / pxPerMm;
            if (e.testuale())
                box = Riquadro{e.Left, e.Top, righe.isEmpty() ? 0 : larghezza, basso - e.Top};
        } else if (e.tipobarcode >= 1 && e.tipobarcode <= 3) {
            const QString rifiuto = ControllaBarcode(testo, e.tipobarcode);
            if (!rifiuto.isEmpty()) {
                problemi << rifiuto;
            } else {
                Mpu barre;
                p.save();
                // The bars are drawn with whole millimetres as the unit, so the painter is scaled
                // for these calls and restored afterwards; anything drawn later would otherwise be
                // enlarged as well.
                p.scale(pxPerMm, pxPerMm);
                const int h = ArrotondaMm(e.Height), w = ArrotondaMm(e.Width);
                const int x = ArrotondaMm(e.Left), y = ArrotondaMm(e.Top);
                if (e.tipobarcode == 1)
                    barre.BarcodeEAN(testo, h, w, x, y, &p);
                else if (e.tipobarcode == 2)
                    barre.Barcode39N(testo, h, w, x, y, &p);
                else
                    barre.Barcode25N(testo, h, w, x, y, &p);
                p.restore();
            }
        }
    }

    if (e.cornice()) {
        const double l = e.Left, t = e.Top, w = e.Width, h = e.Height, sp = e.Sp;
        // The bottom and right bars are given from the outer edge inwards, which makes a negative
        // height or width; normalized() turns them round. All four lie inside the element's
        // rectangle, so a thicker border does not enlarge it.
        const auto barra = [&](double x0, double y0, double x1, double y1) {
            p.fillRect(QRectF(QPointF(x0 * pxPerMm, y0 * pxPerMm), QPointF(x1 * pxPerMm, y1 * pxPerMm)).normalized(),
                       Qt::black);
        };
        barra(l, t, l + w, t + sp);
        barra(l, t + h, l + w, t + h - sp);
        barra(l, t, l + sp, t + h);
        barra(l + w, t, l + w - sp, t + h);
    }
    return box;
}

} // namespace labels
