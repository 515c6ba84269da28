/*
 * Draws one line of text inside a line edit's frame. setText just stores the text and asks for a
 * repaint; sizeHint and paintEvent both take their style options from `opzioni`, so that size and
 * drawing agree on the frame.
 */
#include "OCX/Grid/CampoPosizione.h"

#include "OCX/Grid/MisuraTesto.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace {

// The room a line edit leaves around its text.
constexpr int MargineOrizzontale = 2;
constexpr int MargineVerticale = 1;

QStyleOptionFrame opzioni(const QWidget* w) {
    QStyleOptionFrame o;
    o.initFrom(w);
    o.rect = w->contentsRect();
    o.lineWidth = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, w);
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    o.features = QStyleOptionFrame::None;
    return o;
}

} // namespace

CampoPosizione::CampoPosizione(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CampoPosizione::setText(const QString& testo) {
    if (testo == testo_)
        return;
    testo_ = testo;
    // Requests made before the next paint are merged, so only the last text is laid out.
    update();
}

QSize CampoPosizione::sizeHint() const {
    ensurePolished();
    const QFontMetrics fm(font());
    const int icona = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    // The same terms as in QLineEdit's own hint: the font's height, but at least 14 pixels and the
    // small icon less 2, plus the margins.
    const int h = std::max(fm.height(), std::max(14, icona - 2)) + 2 * MargineVerticale;
    const int w = fm.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * MargineOrizzontale;
    const QStyleOptionFrame o = opzioni(this);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &o, QSize(w, h), this);
}

void CampoPosizione::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QStyleOptionFrame o = opzioni(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &o, &p, this);
    if (testo_.isEmpty())
        return;
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &o, this);
    p.setClipRect(r);
    const QFontMetrics fm = fontMetrics();
    // The spare height is halved rounding up: 20 pixels with a font of 15 leave 5, so (5 + 1) / 2
    // = 3 go above and 2 below.
    const QRect riga(r.x() + MargineOrizzontale, r.y() + (r.height() - fm.height() + 1) / 2,
                     r.width() - 2 * MargineOrizzontale, fm.height());
    // A text wider than the field shows its end, as a line edit with the cursor after its last character does.
    const int largo = MisuraTesto(font()).larghezza(testo_) + 1;
    // A text of 120 in a line of 100 starts 20 further left, and the clip hides its beginning.
    const int x = largo <= riga.width() ? riga.x() : riga.x() - (largo - riga.width());
    p.setPen(palette().text().color());
    p.drawText(QRect(x, riga.y(), std::max(largo, riga.width()), riga.height()),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, testo_);
}
