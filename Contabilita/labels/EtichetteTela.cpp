/*
 * Shows one label as an image and lets the mouse move and resize its elements through transparent
 * child controls laid over it. Each control only passes its mouse events to the canvas, which
 * finds the element by number, changes it in twips or millimetres, writes it to the model and
 * redraws. The redraw stores the boxes it gets back, and the controls are placed from those boxes,
 * so picking follows the drawing. A model and a preview must be loaded first; until then a redraw
 * yields a plain white image.
 */
#include "Contabilita/labels/EtichetteTela.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace labels {

namespace {

// Twips per millimetre of the window's own conversions, and of the platform's (1440 a inch) for the resize step.
constexpr double kScalaTwips = 56.7;
constexpr double kTwipsMmPiattaforma = 1440.0 / 25.4;
// The band along the right and bottom edges of a frame or image in which the pointer resizes it, and the
// smallest size a resize leaves, in twips.
constexpr double kBanda = 16;
constexpr double kMinimo = 150;

bool ridimensionabile(const ElementoModello& e) {
    return e.immagine() || e.cornice();
}

} // namespace

// ---- C(n)

ControlloElemento::ControlloElemento(TelaEtichetta* tela, int n) : QWidget(tela), tela_(tela), n_(n) {
    setObjectName(QStringLiteral("C%1").arg(n));
    setAttribute(Qt::WA_TranslucentBackground);
    // Moves must arrive with no button held, because the resize cursor appears as soon as the
    // pointer is over an edge.
    setMouseTracking(true);
    hide();
}

void ControlloElemento::setBordo(bool on) {
    if (bordo_ == on)
        return;
    bordo_ = on;
    update();
}

void ControlloElemento::paintEvent(QPaintEvent*) {
    if (!bordo_)
        return;
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    // A one-pixel pen draws a rectangle one pixel past its right and bottom sides, so the size is
    // reduced by one to keep those two lines inside the control.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ControlloElemento::mousePressEvent(QMouseEvent* e) {
    tela_->premuto(this, e);
}

void ControlloElemento::mouseMoveEvent(QMouseEvent* e) {
    tela_->mosso(this, e);
}

void ControlloElemento::mouseReleaseEvent(QMouseEvent*) {
    tela_->rilasciato(this);
}

void ControlloElemento::mouseDoubleClickEvent(QMouseEvent*) {
    tela_->doppioClic(this);
}

// ---- the canvas

TelaEtichetta::TelaEtichetta(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("P1"));
    // Qt stacks later children above earlier ones, so where elements overlap the higher number
    // gets the mouse until a control is lowered. The canvas, as parent, deletes the controls.
    for (int n = 1; n <= kMaxCampi; ++n)
        c_[size_t(n)] = new ControlloElemento(this, n);
    setDimensioni(larghezza_, altezza_);
}

TelaEtichetta::~TelaEtichetta() = default;

double TelaEtichetta::pxPerMm() const {
    return logicalDpiX() / 25.4;
}

double TelaEtichetta::twipsPerPx() const {
    return 1440.0 / logicalDpiX();
}

// The model is only pointed to and must stay alive while it is loaded here; the preview is taken
// over. Nothing is redrawn, so the former image stays until ridisegna is called.
void TelaEtichetta::carica(ModelloEtichetta* modello, std::unique_ptr<AnteprimaEtichetta> anteprima) {
    modello_ = modello;
    anteprima_ = std::move(anteprima);
    for (int n = 1; n <= kMaxCampi; ++n) {
        c_[size_t(n)]->hide();
        c_[size_t(n)]->setBordo(false);
        c_[size_t(n)]->setToolTip(QString());
    }
    segnalati_.clear();
    riquadri_.clear();
    campoCorrente_ = 0;
}

void TelaEtichetta::setDimensioni(double larghezzaMm, double altezzaMm) {
    larghezza_ = larghezzaMm;
    altezza_ = altezzaMm;
    // Rounded up so that a part of a pixel is not cut off: at 96 dpi, 100 mm is 377.95 and becomes
    // 378 pixels. The minimum of 1 keeps a zero size from giving an image that cannot be painted
    // on.
    setFixedSize(std::max(1, int(std::ceil(larghezza_ * pxPerMm()))),
                 std::max(1, int(std::ceil(altezza_ * pxPerMm()))));
}

ControlloElemento* TelaEtichetta::C(int n) const {
    return n >= 1 && n <= kMaxCampi ? c_[size_t(n)] : nullptr;
}

// Boxes are stored from index 0 and elements numbered from 1. A number with no box gives a default
// one.
Riquadro TelaEtichetta::riquadro(int n) const {
    return n >= 1 && size_t(n) <= riquadri_.size() ? riquadri_[size_t(n - 1)] : Riquadro{};
}

void TelaEtichetta::ridisegna(int n) {
    const double px = pxPerMm();
    immagine_ = QImage(size(), QImage::Format_RGB32);
    immagine_.fill(Qt::white);
    if (!modello_ || !anteprima_) {
        update();
        return;
    }
    // The pointer below may refer to this copy, so the copy has to live until the drawing is done.
    ElementoModello copia;
    const ElementoModello* corrente = n > 0 ? elemento(n, copia) : nullptr;
    DisegnoEtichetta d;
    {
        QPainter p(&immagine_);
        d = anteprima_->disegna(p, px, modello_->elementi(), corrente);
    }
    riquadri_ = d.box;
    const auto metti = [&](const ElementoModello& e) {
        ControlloElemento* c = C(e.NumCampo);
        if (!c)
            return;
        const Riquadro b = riquadro(e.NumCampo);
        c->setGeometry(int(std::lround(b.Left * px)), int(std::lround(b.Top * px)), int(std::lround(b.Width * px)),
                       int(std::lround(b.Height * px)));
        c->setToolTip(anteprima_->tooltip(e));
        c->show();
    };
    for (const ElementoModello& e : modello_->elementi())
        metti(e);
    // Placed after the stored elements: when the open element has the number of a stored one, its
    // tooltip is the one that remains.
    if (modello_->campoAperto())
        metti(modello_->aperto());
    // An element being inserted is not yet among the counted ones. With 7 stored and one being
    // inserted, controls 1 to 8 stay and those from 9 on are hidden.
    const int visibili = modello_->numCampi() + (modello_->inserimento() ? 1 : 0);
    for (int i = visibili + 1; i <= kMaxCampi; ++i)
        c_[size_t(i)]->hide();
    if (n > 0) {
        campoCorrente_ = n;
        for (int i = 1; i <= visibili; ++i) {
            // The kind of element is read from the start of its tooltip, here and in doppioClic.
            // Changing how those texts begin would break resize mode in both places.
            const QString tip = c_[size_t(i)]->toolTip();
            if (i != n && (tip.startsWith(QLatin1String(kImmagine)) || tip.startsWith(QLatin1String(kCornice))))
                c_[size_t(i)]->setBordo(false);
        }
    }
    update();
    for (const QString& problema : d.problemi) {
        if (segnalati_.contains(problema))
            continue;
        // Recorded before the callback runs, so a redraw started from inside it does not report
        // the same text again.
        segnalati_.insert(problema);
        if (segnala)
            segnala(problema);
    }
}

void TelaEtichetta::abilitaControlli(int soloN) {
    for (int i = 1; i <= kMaxCampi; ++i)
        c_[size_t(i)]->setEnabled(soloN == 0 || i == soloN);
}

// Lowers only the control, so that the ones it covered can be clicked; the drawn image is
// unchanged.
void TelaEtichetta::portaInSecondoPiano() {
    if (ControlloElemento* c = C(campoCorrente_))
        c->lower();
}

void TelaEtichetta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, immagine_);
    // Drawn on the widget and not into the image, so disegno() never contains the guides.
    if (guida_) {
        // The guide lines through the dragged element's corner.
        const double px = pxPerMm();
        p.setPen(QPen(Qt::blue, 0, Qt::DotLine));
        p.drawLine(QPointF(0, guida_->y() * px), QPointF(width(), guida_->y() * px));
        p.drawLine(QPointF(guida_->x() * px, 0), QPointF(guida_->x() * px, height()));
    }
}

void TelaEtichetta::mostraGuide(int n) {
    ElementoModello copia;
    if (const ElementoModello* e = elemento(n, copia))
        guida_ = QPointF(e->Left, e->Top);
    update();
}

// The open element is returned itself and changed in place. A stored one is returned as a copy, so
// a change to it is lost unless scrive passes it back to the model.
ElementoModello* TelaEtichetta::elemento(int n, ElementoModello& copia) {
    if (!modello_)
        return nullptr;
    if (modello_->campoAperto() && modello_->aperto().NumCampo == n)
        return &modello_->aperto();
    const ElementoModello* e = modello_->elemento(n);
    if (!e)
        return nullptr;
    copia = *e;
    return &copia;
}

void TelaEtichetta::scrive(const ElementoModello& e) {
    if (modello_->campoAperto() && modello_->aperto().NumCampo == e.NumCampo) {
        if (apertoCambiato)
            apertoCambiato();
    } else {
        modello_->aggiornaElemento(e);
    }
}

void TelaEtichetta::premuto(ControlloElemento* c, QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        xInizio_ = e->position().x() * twipsPerPx();
        yInizio_ = e->position().y() * twipsPerPx();
        // Each resize starts from where the pointer is now, never from an earlier element's or layout's size.
        ultimaLarghezza_ = 0;
        ultimaAltezza_ = 0;
        if (!c->bordo())
            c->setCursor(Qt::SizeAllCursor);
        mostraGuide(c->numero());
    } else if (e->button() == Qt::RightButton) {
        if (modello_ && !modello_->campoAperto() && apreCampo)
            apreCampo(c->numero());
    }
}

// Handles both gestures. A frame or image in resize mode uses the move for resizing alone and is
// not dragged.
void TelaEtichetta::mosso(ControlloElemento* c, QMouseEvent* ev) {
    ElementoModello copia;
    ElementoModello* e = elemento(c->numero(), copia);
    if (!e)
        return;
    if (ridimensionabile(*e) && c->bordo()) {
        if (ridimensiona(c, *e, ev)) {
            if (spost1mm_) {
                e->Width = std::floor(e->Width + 0.5);
                e->Height = std::floor(e->Height + 0.5);
            }
            scrive(*e);
            mostraGuide(c->numero());
            ridisegna(c->numero());
        }
        return;
    }
    if (ev->buttons() != Qt::LeftButton)
        return;
    const double x = ev->position().x() * twipsPerPx(), y = ev->position().y() * twipsPerPx();
    // Positions are relative to the control, which the redraw moves along with the element, so the
    // press point stays valid for the whole drag. At 96 dpi a pixel is 15 twips: 10 pixels right
    // are 150 twips, or 2.65 mm, taking Left from 20 to 22.65, or to 23 with whole-millimetre
    // steps.
    double left = e->Left + (x - xInizio_) / kScalaTwips;
    double top = e->Top + (y - yInizio_) / kScalaTwips;
    if (spost1mm_) {
        left = std::floor(left + 0.5);
        top = std::floor(top + 0.5);
    }
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    // Keeps the corner at least 5 mm from the far edge so the element can still be grabbed: on a
    // 100 mm label Left stops at 95.
    if (left + 5 > larghezza_)
        left = larghezza_ - 5;
    if (top + 5 > altezza_)
        top = altezza_ - 5;
    e->Left = left;
    e->Top = top;
    scrive(*e);
    mostraGuide(c->numero());
    ridisegna(c->numero());
}

bool TelaEtichetta::ridimensiona(ControlloElemento* c, ElementoModello& e, QMouseEvent* ev) {
    const double x = ev->position().x() * twipsPerPx(), y = ev->position().y() * twipsPerPx();
    double w = e.Width * kTwipsMmPiattaforma, h = e.Height * kTwipsMmPiattaforma;
    // Distance from the pointer to the right and bottom edges. Once a drag has chosen its
    // direction, the values are forced so that it keeps that direction even when the pointer
    // leaves the band. In the corner, where both are near, the width wins.
    double dx = w - x, dy = h - y;
    if (modo_ == Modo::Orizzontale) {
        dx = 0;
        dy = 1000;
    } else if (modo_ == Modo::Verticale) {
        dx = 1000;
        dy = 0;
    }
    bool orizzontale = false;
    if (dx < kBanda) {
        c->setCursor(Qt::SizeHorCursor);
        orizzontale = true;
    } else if (dy < kBanda) {
        c->setCursor(Qt::SizeVerCursor);
    } else {
        c->setCursor(Qt::ArrowCursor);
        return false;
    }
    // Only a drag resizes: a pointer merely passing over the edge changes its shape, not the element.
    if (ev->buttons() != Qt::LeftButton)
        return false;
    modo_ = orizzontale ? Modo::Orizzontale : Modo::Verticale;
    // The first step only sets the reference, so the size does not jump. Afterwards the reference
    // is the last size: from 2267 twips with the pointer at 2300, the width becomes 2267 + 33 =
    // 2300, which puts the edge under the pointer.
    if (ultimaLarghezza_ == 0)
        ultimaLarghezza_ = x;
    if (ultimaAltezza_ == 0)
        ultimaAltezza_ = y;
    if (modo_ == Modo::Orizzontale) {
        const double nuova = w + (x - ultimaLarghezza_);
        if (nuova >= 0)
            w = nuova;
    } else {
        const double nuova = h + (y - ultimaAltezza_);
        if (nuova >= 0)
            h = nuova;
    }
    // Both sides are held to the minimum of 150 twips, about 2.65 mm, including the one not being
    // dragged.
    w = std::max(w, kMinimo);
    h = std::max(h, kMinimo);
    ultimaLarghezza_ = w;
    ultimaAltezza_ = h;
    e.Width = w / kTwipsMmPiattaforma;
    e.Height = h / kTwipsMmPiattaforma;
    return true;
}

void TelaEtichetta::rilasciato(ControlloElemento* c) {
    // Frees the direction, so the next drag can choose width or height again.
    modo_ = Modo::Nessuno;
    c->setCursor(Qt::ArrowCursor);
    xInizio_ = 0;
    yInizio_ = 0;
    guida_.reset();
    update();
}

void TelaEtichetta::doppioClic(ControlloElemento* c) {
    const QString tip = c->toolTip();
    if (tip.startsWith(QLatin1String(kImmagine)) || tip.startsWith(QLatin1String(kCornice)))
        c->setBordo(!c->bordo());
}

} // namespace labels
