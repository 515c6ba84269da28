/*
 * Draws the print template as a graphics scene on a ruled page and lets the mouse and keyboard
 * select, move, resize and open its fields, frames and images. Scene units are screen millimetres:
 * template millimetres are divided by zoom_ when read from the model and multiplied by it when
 * written back. The view turns mouse events into premuto, mosso and rilasciato, which share the
 * drag state in azione_, tipoAzione_ and nAzione_. Each edit goes to the model first, then
 * aggiorna deletes and redraws the elements, so no pointer to an element's item may be kept across
 * an edit. The signals selezionato, apri and modificato report to the owner.
 */
#include "Fostrig/Frm1.h"

#include "Fostrig/Regole.h"
#include "Mpu/LayoutTemplate.h"
#include "Mpu/PrinterFonts.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace fostrig {

namespace {

// Keys for QGraphicsItem::setData. An item without DatoTipo (page, rulers, guides, background,
// simulated rows) is passed over by sotto and so cannot be picked.
constexpr int DatoTipo = 0;
constexpr int DatoNumero = 1;
constexpr int DatoManiglia = 2;
constexpr double Twip = 25.4 / 1440;
constexpr double Bordo = 1.2; // how near (screen mm) to an edge the pointer resizes

// Millimetres per logical dot, about 0.265 at 96 dpi. The view uses the inverse as its scale, and
// text items, whose geometry is in pixels, are scaled by it: 12 pt is 16 pixels at 96 dpi, hence
// 4.23 mm. Without a screen 96 dpi is assumed.
double puntiInMm() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return 25.4 / (s ? s->logicalDotsPerInchY() : 96.0);
}

// Mouse events do not reach the base view, so the scene's own selection and dragging never run and
// Frm1 alone decides what a press means. Keys that tasto declines go on to the base class.
class Vista final : public QGraphicsView {
public:
    Vista(QGraphicsScene* s, Frm1* f) : QGraphicsView(s), f_(f) {
        // Hover selection and the resize cursors in mosso need move events with no button held.
        setMouseTracking(true);
        viewport()->setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override { f_->premuto(mapToScene(e->position().toPoint()), e->button()); }
    void mouseMoveEvent(QMouseEvent* e) override { f_->mosso(mapToScene(e->position().toPoint()), e->buttons()); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        f_->rilasciato(mapToScene(e->position().toPoint()), e->button());
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override { f_->doppioClic(mapToScene(e->position().toPoint())); }
    void keyPressEvent(QKeyEvent* e) override {
        if (!f_->tasto(e->key()))
            QGraphicsView::keyPressEvent(e);
    }

private:
    Frm1* f_;
};

// Index into maniglie_ and selezione_, also stored in the items. Other code uses selezione_[0]
// directly for fields, so Campo must stay 0.
int indice(Tipo k) {
    return static_cast<int>(k);
}

} // namespace

Frm1::Frm1(Modello& m, QWidget* parent) : QWidget(parent), m_(m), scene_(new QGraphicsScene(this)) {
    setWindowTitle(QStringLiteral("Anteprima Fostrig"));
    view_ = new Vista(scene_, this);
    view_->setBackgroundBrush(QColor(128, 128, 128));
    // Makes one scene unit one screen millimetre; at 96 dpi the factor is about 3.78 pixels. The
    // zoom is not part of this transform but is applied to the coordinates of each item.
    const double pxMm = 1 / puntiInMm();
    view_->setTransform(QTransform::fromScale(pxMm, pxMm));
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral(" Zoom anteprima 1:")));
    textZoom_ = new QLineEdit(QStringLiteral("1"));
    textZoom_->setMaximumWidth(50);
    textZoom_->setAccessibleName(QStringLiteral("Zoom anteprima"));
    bar->addWidget(textZoom_);
    px_ = new QLineEdit;
    py_ = new QLineEdit;
    for (QLineEdit* e : {px_, py_}) {
        e->setReadOnly(true);
        e->setMaximumWidth(80);
        e->setStyleSheet(QStringLiteral("background: rgb(255,255,192)"));
        bar->addWidget(e);
    }
    bar->addStretch();
    // textEdited fires for typing only, so the setText calls here and in setZoom do not come back
    // into this handler.
    connect(textZoom_, &QLineEdit::textEdited, this, [this](const QString& t) {
        const ZoomDigitato z = zoomDigitato(t, zoom_);
        if (z.testo)
            textZoom_->setText(*z.testo);
        if (z.zoom)
            setZoom(*z.zoom);
    });

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(view_, 1);
    lay->addLayout(bar);

    const QColor colori[3] = {QColor(255, 255, 0), QColor(255, 128, 0), QColor(128, 128, 255)};
    // Sizes are in scene millimetres (75 twips are about 1.32 mm) and are not divided by zoom_, so
    // the handles keep their size on screen at any zoom.
    const QSizeF misure[3] = {{75 * Twip, 75 * Twip}, {105 * Twip, 75 * Twip}, {105 * Twip, 75 * Twip}};
    for (int i = 0; i < 3; ++i) {
        maniglie_[i] = new QGraphicsRectItem(QRectF(QPointF(), misure[i]));
        maniglie_[i]->setBrush(colori[i]);
        // A pen of width 0 is cosmetic: one pixel wide whatever the scale.
        maniglie_[i]->setPen(QPen(Qt::black, 0));
        // Stacking from the top: handles 1000, guides 999, fields 201 to 300, frames 101 to 200,
        // images 1 to 100, rulers 0, simulated rows -5, background -9, page -10. sotto relies on
        // this order to choose among overlapping items.
        maniglie_[i]->setZValue(1000);
        // A handle carries its type but no element number; sotto takes the number from selezione_.
        maniglie_[i]->setData(DatoTipo, i);
        maniglie_[i]->setData(DatoManiglia, true);
        maniglie_[i]->setCursor(Qt::SizeAllCursor);
        maniglie_[i]->hide();
        scene_->addItem(maniglie_[i]);
    }
    lineXX_ = scene_->addLine(QLineF(), QPen(Qt::red, 0));
    lineYY_ = scene_->addLine(QLineF(), QPen(Qt::red, 0));
    lineXX_->setZValue(999);
    lineYY_->setZValue(999);
    lineXX_->hide();
    lineYY_->hide();
    righelli();
    aggiorna();
}

QSizeF Frm1::paginaMm() const {
    return {240 / zoom_, 350 / zoom_};
}

// The rulers depend on the zoom alone, so they are redrawn here and not in aggiorna. The box is
// rewritten only if its text reads as another number, which leaves alone what the user has just
// typed.
void Frm1::setZoom(double z) {
    zoom_ = z;
    // The box reads only "." as a decimal point, so it shows the zoom that way.
    if (tamrisk::readNumber(textZoom_->text()) != z)
        textZoom_->setText(tamrisk::CstrX(z));
    righelli();
    aggiorna();
}

// Rebuilds all that depends on the model or the zoom, except the rulers. The order matters: spazi_
// must be filled before the fields are drawn, and the simulated rows come last because they
// measure the fields already in the scene.
void Frm1::aggiorna() {
    for (QGraphicsItem* i : elementi_)
        delete i;
    elementi_.clear();
    delete pagina_;
    pagina_ = scene_->addRect(QRectF(QPointF(), paginaMm()), QPen(Qt::NoPen), QBrush(Qt::white));
    pagina_->setZValue(-10);
    // Leaves 8 mm above and to the left, enough for the 6.6 mm rulers, and 2 mm beyond the right
    // and bottom edges.
    scene_->setSceneRect(QRectF(QPointF(-8, -8), paginaMm() + QSizeF(10, 10)));
    // Hands the stored values back in, because the picture's scale and position depend on zoom_.
    setSfondo(sfondoFile_, sfondoMm_, sfondoPos_);
    spazi_ = spazioCampi(m_.t.campi);
    for (Tipo k : {Tipo::Immagine, Tipo::Cornice, Tipo::Campo})
        for (int n = 1; n <= m_.numero(k); ++n)
            disegnaElemento(k, n);
    for (Tipo k : {Tipo::Campo, Tipo::Cornice, Tipo::Immagine})
        posizionaManiglia(k);
    setSimuloRighe(simulo_);
}

// Element numbers start at 1 while the model's vectors start at 0, hence the n - 1 below. The item
// is tagged with type and number, which is how sotto and rettangolo find it again.
void Frm1::disegnaElemento(Tipo k, int n) {
    if (m_.eliminato(k, n) && k != Tipo::Immagine)
        return;
    QGraphicsItem* item = nullptr;
    const double scala = puntiInMm() / zoom_;
    double area = 0;
    if (k == Tipo::Campo) {
        const tamrisk::ModelloCampo& c = m_.t.campi[n - 1];
        // A text longer than the room before the next field on its line is cut, so that neither covers the other;
        // the tooltip names the field in full.
        auto* t = new QGraphicsSimpleTextItem(testoNelloSpazio(c.Testo, c, spazi_.at(size_t(n - 1))));
        QFont f(tamrisk::freeFamily(c.NomeFont));
        f.setPointSizeF(std::max(1, c.Dimensione));
        f.setBold(c.Bold);
        // A field with this mask is still drawn and can still be picked, but it is struck through.
        f.setStrikeOut(c.Maschera == QStringLiteral("No"));
        t->setFont(f);
        t->setScale(scala);
        t->setPos(c.X / zoom_, c.Y / zoom_);
        t->setToolTip(QStringLiteral("campo ") + c.Nome + QStringLiteral("  - ") + c.Descrizione +
                      QStringLiteral(" -'") + u'\n' + QString::number(c.Maschera.size()) + u' ' + c.Maschera);
        if (selezione_[0] == n) {
            t->setBrush(tamrisk::paletteColour(9));
        }
        item = t;
        area = t->boundingRect().width() * t->boundingRect().height() * scala * scala;
        // The larger the item, the lower it lies, so a small field over a big one can still be
        // reached. An area of 200 square mm gives 298; the cap of 99 keeps the largest at 201,
        // above every frame. Frames and images follow the same scheme in their own bands.
        item->setZValue(300 - std::min(99.0, area / 100));
    } else if (k == Tipo::Cornice) {
        const tamrisk::ModelloCornice& c = m_.t.cornici[n - 1];
        auto* r = new QGraphicsRectItem(QRectF(0, 0, c.Largh / zoom_, c.Alt / zoom_));
        r->setPos(c.X / zoom_, c.Y / zoom_);
        // The palette index is held within 0 to 15, whatever the template contains.
        r->setPen(c.Bordo == 0 ? QPen(Qt::NoPen) : QPen(tamrisk::paletteColour(std::clamp(c.ColoreCornice, 0, 15)), 0));
        // The text is a child of the rectangle: it moves with it and is deleted with it, so
        // elementi_ holds only the rectangle.
        auto* t = new QGraphicsSimpleTextItem(c.Testo, r);
        QFont f(tamrisk::freeFamily(c.NomeFont));
        f.setPointSizeF(std::max(1, c.Dimensione));
        f.setBold(c.Bold);
        t->setFont(f);
        t->setBrush(tamrisk::paletteColour(std::clamp(c.ColoreTesto, 0, 15)));
        t->setScale(scala);
        t->setPos(1 / zoom_, 0.4 / zoom_);
        r->setToolTip(QStringLiteral("Cornice ") + c.Nome +
                      (c.Bordo == 0 ? QStringLiteral(" (senza bordo)") : QString()));
        item = r;
        area = c.Largh * c.Alt;
        item->setZValue(200 - std::min(99.0, area / 1000));
    } else {
        const tamrisk::ModelloImmagine& i = m_.t.immagini[n - 1];
        // An image without a file name leaves no item behind, but its number stays taken, so the
        // other images keep theirs.
        if (i.NomeFile.isEmpty())
            return;
        auto* r = new QGraphicsRectItem(QRectF(0, 0, i.Largh / zoom_, i.Alt / zoom_));
        r->setPos(i.X / zoom_, i.Y / zoom_);
        r->setPen(QPen(Qt::black, 0));
        const QString file = platform::fileInFolder(i.NomeFile, m_.CartellaModelli);
        const QPixmap pix = file.isEmpty() ? QPixmap() : QPixmap::fromImage(platform::readPicture(file));
        // A picture that cannot be found or read becomes a grey box, so the element can still be
        // selected and moved.
        if (pix.isNull()) {
            r->setBrush(QColor(224, 224, 224));
        } else if (r->rect().width() > 0 && r->rect().height() > 0) {
            auto* p = new QGraphicsPixmapItem(pix, r);
            p->setTransform(QTransform::fromScale(r->rect().width() / pix.width(), r->rect().height() / pix.height()));
            p->setAcceptedMouseButtons(Qt::NoButton);
        }
        r->setToolTip(QStringLiteral("Immagine ") + i.NomeFile);
        item = r;
        area = i.Largh * i.Alt;
        item->setZValue(100 - std::min(99.0, area / 1000));
    }
    item->setData(DatoTipo, indice(k));
    item->setData(DatoNumero, n);
    // A frame's text can reach beyond its rectangle, where the hit test finds only the child. With
    // the same tags a press there still leads to the frame.
    for (QGraphicsItem* child : item->childItems()) {
        child->setData(DatoTipo, indice(k));
        child->setData(DatoNumero, n);
    }
    // The scene takes ownership; elementi_ keeps the pointer so that aggiorna can delete the item,
    // which also takes it out of the scene.
    scene_->addItem(item);
    elementi_.push_back(item);
}

// Rulers above and left of the page, 6.6 mm deep, numbered in template centimetres.
void Frm1::righelli() {
    for (QGraphicsItem* i : righelli_)
        delete i;
    righelli_.clear();
    constexpr double Alto = 6.6;
    const QSizeF pag = paginaMm();
    const QPen penna(Qt::black, 0);
    const QBrush giallo(QColor(255, 255, 128));
    auto* sopra = scene_->addRect(QRectF(0, -Alto, pag.width(), Alto), penna, giallo);
    auto* lato = scene_->addRect(QRectF(-Alto, 0, Alto, pag.height()), penna, giallo);
    sopra->setToolTip(QStringLiteral("righello in millimetri"));
    lato->setToolTip(QStringLiteral("righello in millimetri"));
    righelli_ = {sopra, lato};
    // da and a are depths inside the ruler band, from its outer edge. Subtracting Alto puts them
    // outside the page: depths 1 to 6 become -5.6 to -0.6.
    auto tacca = [&](double pos, double da, double a, bool orizzontale) {
        auto* l = orizzontale ? scene_->addLine(pos, da - Alto, pos, a - Alto, penna)
                              : scene_->addLine(da - Alto, pos, a - Alto, pos, penna);
        righelli_.push_back(l);
    };
    // One template centimetre in scene units: at zoom 2 the numbered marks stand 5 mm apart.
    const double passo = 10 / zoom_;
    QFont f;
    f.setPointSizeF(6);
    // One loop serves both rulers and runs to the longer side. At zoom 1 the marks above the page
    // end at 24 and those beside it at 35, and the check below skips the side already finished.
    for (int n = 0; n * passo <= pag.width() || n * passo <= pag.height(); ++n) {
        const double p = n * passo;
        for (bool orizzontale : {true, false}) {
            if (p > (orizzontale ? pag.width() : pag.height()))
                continue;
            tacca(p, 1, 6, orizzontale);
            if (p + passo / 2 <= (orizzontale ? pag.width() : pag.height()))
                tacca(p + passo / 2, 4, 6, orizzontale);
            auto* t = scene_->addSimpleText(QString::number(n), f);
            t->setScale(puntiInMm());
            t->setPos(orizzontale ? QPointF(p - 2, -Alto) : QPointF(-Alto, p - 2));
            righelli_.push_back(t);
        }
    }
    if (zoom_ <= 1) {
        for (int mm = 0; mm <= pag.width(); ++mm)
            tacca(mm, 5, 6, true);
        for (int mm = 0; mm <= pag.height(); ++mm)
            tacca(mm, 5, 6, false);
    }
}

// Measures the item as drawn, in scene units, so the element must already be in the scene. One
// that was not drawn gives an empty rectangle.
QRectF Frm1::rettangolo(Tipo k, int n) const {
    for (QGraphicsItem* i : elementi_)
        if (i->data(DatoTipo).toInt() == indice(k) && i->data(DatoNumero).toInt() == n)
            return i->sceneBoundingRect();
    return {};
}

void Frm1::posizionaManiglia(Tipo k) {
    QGraphicsRectItem* h = maniglie_[indice(k)];
    const int n = selezione_[indice(k)];
    // The element may have been removed since it was selected. Clearing the number here keeps
    // later presses and keys from acting on it.
    if (n < 1 || n > m_.numero(k) || m_.eliminato(k, n)) {
        h->hide();
        selezione_[indice(k)] = 0;
        return;
    }
    h->setPos(m_.posizione(k, n) / zoom_);
    h->setToolTip((k == Tipo::Campo     ? QStringLiteral("sposta campo ")
                   : k == Tipo::Cornice ? QStringLiteral("sposta cornice ")
                                        : QStringLiteral("sposta Immagine ")) +
                  m_.nome(k, n));
    h->show();
}

// Each type has its own selection, and all three can exist together; ultimo_ records which one the
// keyboard moves. For a field the number is stored before the redraw, because disegnaElemento
// reads it to choose the text colour.
void Frm1::seleziona(Tipo k, int n) {
    if (k == Tipo::Campo && selezione_[0] != n) {
        selezione_[0] = n;
        aggiorna(); // the selected field's text turns light blue
    }
    selezione_[indice(k)] = n;
    ultimo_ = k;
    posizionaManiglia(k);
}

void Frm1::nascondiManiglie() {
    for (int i = 0; i < 3; ++i) {
        maniglie_[i]->hide();
        // The number is cleared along with the handle, since premuto and tasto go by the number.
        selezione_[i] = 0;
    }
}

void Frm1::setSimuloRighe(bool on) {
    simulo_ = on;
    for (QGraphicsItem* i : righe_)
        delete i;
    righe_.clear();
    if (!on)
        return;
    // The rows span from the leftmost row field to the right end of the rightmost one.
    int primo = 0;
    double destra = 0;
    for (int n = 1; n <= m_.numero(Tipo::Campo); ++n) {
        const tamrisk::ModelloCampo& c = m_.t.campi[n - 1];
        if (!Modello::rigaDocumento(c.Nome))
            continue;
        if (primo == 0 || c.X < m_.t.campi[primo - 1].X)
            primo = n;
        // rettangolo answers in scene units and the model is in template millimetres, so the edge
        // is multiplied back: 50 at zoom 2 is 100 mm.
        destra = std::max(destra, rettangolo(Tipo::Campo, n).right() * zoom_);
    }
    if (primo == 0)
        return;
    const tamrisk::ModelloCampo& k = m_.t.campi[primo - 1];
    // Font points to millimetres, at 72 points per inch: a 12 pt row is about 4.23 mm high.
    const double alto = std::max(1, k.Dimensione) * 25.4 / 72;
    for (double top : righeSimulate(m_.t.yInizio, m_.t.yFine, m_.t.Interlinea)) {
        auto* r = scene_->addRect(QRectF(k.X / zoom_, top / zoom_, (destra - k.X) / zoom_, alto / zoom_),
                                  QPen(Qt::NoPen), QBrush(QColor(255, 236, 200)));
        r->setZValue(-5);
        righe_.push_back(r);
    }
}

void Frm1::setSfondo(const QString& file, QSizeF mm, QPointF pos) {
    // The values are stored even when nothing can be drawn, and aggiorna passes them in again at
    // each redraw.
    sfondoFile_ = file;
    sfondoMm_ = mm;
    sfondoPos_ = pos;
    delete sfondo_;
    // Must be null before the early return below, or the next call would delete the same item
    // twice.
    sfondo_ = nullptr;
    const QPixmap pix(file);
    if (file.isEmpty() || pix.isNull() || mm.width() <= 0 || mm.height() <= 0)
        return;
    auto* p = scene_->addPixmap(pix);
    // Stretches the pixels to the wanted millimetres: 2480 pixels over 210 mm at zoom 1 gives a
    // factor of about 0.085. Width and height scale separately, so the proportions may change.
    p->setTransform(QTransform::fromScale(mm.width() / zoom_ / pix.width(), mm.height() / zoom_ / pix.height()));
    p->setPos(pos / zoom_);
    p->setZValue(-9);
    p->setAcceptedMouseButtons(Qt::NoButton);
    sfondo_ = p;
}

// Finds the topmost tagged item under the point. Callers take a number of 0 to mean that nothing
// is there.
Frm1::Sotto Frm1::sotto(QPointF p) const {
    const QList<QGraphicsItem*> items = scene_->items(p, Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem* i : items) {
        if (!i->isVisible() || !i->data(DatoTipo).isValid())
            continue;
        Sotto s;
        s.k = static_cast<Tipo>(i->data(DatoTipo).toInt());
        if (i->data(DatoManiglia).toBool()) {
            s.maniglia = true;
            s.n = selezione_[indice(s.k)];
        } else {
            s.n = i->data(DatoNumero).toInt();
        }
        if (s.n > 0)
            return s;
    }
    return {};
}

// 9 the right edge, 7 the bottom edge, 8 the corner, 0 none.
int Frm1::bordoVicino(Tipo k, int n, QPointF p) const {
    // Only the selected frame or image can be resized, so the first click on one selects it and a
    // later press on its edge resizes it. Fields have no resize.
    if (k == Tipo::Campo || selezione_[indice(k)] != n)
        return 0;
    if (k == Tipo::Cornice) {
        const double b = m_.t.cornici[n - 1].Bordo;
        if (b == 0 || std::floor(b) == 2) // a label without border, or a line
            return 0;
    }
    const QRectF r(m_.posizione(k, n) / zoom_, m_.dimensione(k, n) / zoom_);
    // The distance is in scene millimetres, so the grip is equally wide at every zoom. For an
    // element of 100 x 50 at (10, 10), a pointer at (109.5, 40) gives 9 and one at (109.5, 59.5)
    // gives 8.
    const bool destra = std::abs(p.x() - r.right()) < Bordo;
    const bool basso = std::abs(p.y() - r.bottom()) < Bordo;
    return destra && basso ? 8 : destra ? 9 : basso ? 7 : 0;
}

void Frm1::guide(QPointF p, bool visibili) {
    lineXX_->setLine(0, p.y(), paginaMm().width(), p.y());
    lineYY_->setLine(p.x(), 0, p.x(), paginaMm().height());
    lineXX_->setVisible(visibili);
    lineYY_->setVisible(visibili);
}

// Starts a drag or a resize, or selects. The edges of the selected element are tried first, though
// a handle under the pointer takes precedence over them. A left press on a field's body does
// nothing, because fields are selected by hovering and moved by their handle.
void Frm1::premuto(QPointF p, Qt::MouseButton b) {
    // An edge of the selected frame or image takes the press even just outside the element.
    if (b == Qt::LeftButton)
        for (Tipo k : {Tipo::Cornice, Tipo::Immagine}) {
            const int n = selezione_[indice(k)];
            // modo_ is assigned inside the condition: an edge found here is kept for mosso, and 0
            // lets the search go on.
            if (n > 0 && maniglie_[indice(k)]->isVisible() && !sotto(p).maniglia &&
                (modo_ = bordoVicino(k, n, p)) != 0) {
                azione_ = Azione::Ridimensiona;
                tipoAzione_ = k;
                nAzione_ = n;
                inizioPuntatore_ = p;
                inizioDimensione_ = m_.dimensione(k, n) / zoom_;
                return;
            }
        }
    const Sotto s = sotto(p);
    if (s.n == 0)
        return;
    if (b == Qt::RightButton && !s.maniglia) {
        // Fields are left out because mosso has already selected the one under the pointer.
        if (s.k != Tipo::Campo)
            seleziona(s.k, s.n);
        emit selezionato(s.k, s.n);
        emit apri(s.k, s.n);
        return;
    }
    if (b != Qt::LeftButton)
        return;
    tipoAzione_ = s.k;
    nAzione_ = s.n;
    inizioPuntatore_ = p;
    inizioElemento_ = m_.posizione(s.k, s.n) / zoom_;
    if (s.maniglia) {
        azione_ = Azione::Sposta;
        return;
    }
    if (s.k == Tipo::Campo)
        return;
    modo_ = bordoVicino(s.k, s.n, p);
    if (modo_ != 0) {
        // Every resize starts from the element's own size.
        azione_ = Azione::Ridimensiona;
        inizioDimensione_ = m_.dimensione(s.k, s.n) / zoom_;
        return;
    }
    seleziona(s.k, s.n);
    emit selezionato(s.k, s.n);
}

// Serves three states: moving, resizing and, with no button held, hovering. The comparison with
// LeftButton is exact, so pressing a second button during a drag pauses it until that button is
// let go.
void Frm1::mosso(QPointF p, Qt::MouseButtons b) {
    if (azione_ == Azione::Sposta && b == Qt::LeftButton) {
        // Computed from the position at the press and not from the previous event, so the
        // adjustments below do not add up during the drag.
        QPointF q = inizioElemento_ + (p - inizioPuntatore_);
        if (tipoAzione_ != Tipo::Immagine)
            q = QPointF(Ar(q.x()), Ar(q.y()));
        const QSizeF pag = paginaMm();
        // Keeps the element's corner at least 5 scene millimetres inside the right and bottom
        // edges: at zoom 1, x stops at 235. std::clamp needs an upper bound of at least 0, which
        // holds for zooms up to 48.
        q.setX(std::clamp(q.x(), 0.0, pag.width() - 5));
        q.setY(std::clamp(q.y(), 0.0, pag.height() - 5));
        m_.sposta(tipoAzione_, nAzione_, q * zoom_);
        aggiorna();
        guide(q, true);
        px_->setText(mostraNumero(q.x()));
        py_->setText(mostraNumero(q.y()));
        emit modificato();
        return;
    }
    if (azione_ == Azione::Ridimensiona && b == Qt::LeftButton) {
        const QPointF d = p - inizioPuntatore_;
        QSizeF s = inizioDimensione_;
        if (modo_ == 8 || modo_ == 9)
            s.setWidth(s.width() + d.x());
        if (modo_ == 8 || modo_ == 7)
            s.setHeight(s.height() + d.y());
        m_.ridimensiona(tipoAzione_, nAzione_, s * zoom_);
        aggiorna();
        // Read back from the model, so the boxes show the size it actually holds.
        const QSizeF nuova = m_.dimensione(tipoAzione_, nAzione_);
        px_->setText(mostraNumero(nuova.width()));
        py_->setText(mostraNumero(nuova.height()));
        emit modificato();
        return;
    }
    if (b != Qt::NoButton)
        return;
    const Sotto s = sotto(p);
    if (s.n == 0 || s.k != Tipo::Campo) {
        if (selezione_[0] != 0 && !(s.maniglia && s.k == Tipo::Campo)) {
            // Reached when the pointer is on neither a field nor its handle. Over the handle sotto
            // still reports the selected field, so the pointer can travel there without losing the
            // selection.
            selezione_[0] = 0;
            aggiorna();
        }
        const int modo = s.n == 0 || s.maniglia ? 0 : bordoVicino(s.k, s.n, p);
        view_->viewport()->setCursor(modo == 8   ? Qt::SizeFDiagCursor
                                     : modo == 9 ? Qt::SizeHorCursor
                                     : modo == 7 ? Qt::SizeVerCursor
                                                 : Qt::ArrowCursor);
        return;
    }
    // The test for a change avoids redrawing the whole scene at every pointer move within the same
    // field.
    if (!s.maniglia && selezione_[0] != s.n) {
        seleziona(Tipo::Campo, s.n);
        emit selezionato(Tipo::Campo, s.n);
    }
}

void Frm1::rilasciato(QPointF, Qt::MouseButton b) {
    if (b != Qt::LeftButton)
        return;
    if (azione_ == Azione::Sposta) {
        // A drag makes many sposta calls and closes with one rilascia; tasto makes the same pair
        // for each step. The redraw then shows the model as rilascia leaves it.
        m_.rilascia(tipoAzione_, nAzione_);
        aggiorna();
    }
    azione_ = Azione::Nessuna;
    modo_ = 0;
    guide({}, false);
}

// Acts on the element selected last. Returning false, with no selection or another key, lets the
// view handle the key itself.
bool Frm1::tasto(int key) {
    const int n = selezione_[indice(ultimo_)];
    if (n == 0)
        return false;
    QPointF passo;
    switch (key) {
    case Qt::Key_Left:
        passo = {-1, 0};
        break;
    case Qt::Key_Right:
        passo = {1, 0};
        break;
    case Qt::Key_Up:
        passo = {0, -1};
        break;
    case Qt::Key_Down:
        passo = {0, 1};
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit apri(ultimo_, n);
        return true;
    default:
        return false;
    }
    const QSizeF pag = paginaMm();
    // The step is one scene millimetre, so it grows with the zoom: at zoom 2 an x of 10 becomes 5,
    // then 6, and is stored as 12.
    QPointF q = m_.posizione(ultimo_, n) / zoom_ + passo;
    q.setX(std::clamp(q.x(), 0.0, pag.width() - 5));
    q.setY(std::clamp(q.y(), 0.0, pag.height() - 5));
    m_.sposta(ultimo_, n, q * zoom_);
    m_.rilascia(ultimo_, n);
    aggiorna();
    emit modificato();
    return true;
}

// Qt sends this event in place of the second press, so a double click starts no drag, and the
// release that follows finds no action to finish.
void Frm1::doppioClic(QPointF p) {
    const Sotto s = sotto(p);
    if (s.n != 0 && !s.maniglia)
        emit apri(s.k, s.n);
}

} // namespace fostrig
