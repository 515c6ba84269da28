#include "Contabilita/shell/Campi.h"

#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvHelp/QvHelp.h"
#include "OCX/Rt/Rt.h"

#include <QEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace shell {

namespace {

const QString kTainte = QStringLiteral("tainte");

} // namespace

QPushButton* nuovoPulsante(QWidget* parent, const QString& nome, const QString& caption) {
    auto* p = new QPushButton(caption, parent);
    p->setObjectName(nome);
    return p;
}

brelano::QvHelp* nuovoHelp(QWidget* parent, const QString& nome, const QString& tag) {
    auto* h = new brelano::QvHelp(parent);
    h->setObjectName(nome);
    h->Tag = tag;
    return h;
}

IDati* nuovoCampo(QWidget* parent, const QString& nome, const QString& caption, int tipo, const OpzioniCampo& o) {
    auto* f = new IDati(parent, nome);
    f->setCaption(caption);
    f->setTipo(tipo);
    if (o.lunghezza > 0)
        f->setMaxLength(o.lunghezza);
    f->setMaiuscolo(o.maiuscolo);
    if (o.lunLabel > 0)
        f->setLunLabel(o.lunLabel);
    if (o.legato)
        f->setRsDatax(kTainte);
    return f;
}

Rt* nuovaRicerca(QWidget* parent, const QString& nome, const QString& caption, const QString& sorgente,
                 const OpzioniRicerca& o) {
    auto* f = new Rt(parent, nome);
    f->setCaption(caption);
    f->setRecordSource(sorgente);
    f->setCampoRicerca(o.campoRicerca);
    if (!o.campoIngresso.isEmpty())
        f->setCampoIngresso(o.campoIngresso);
    f->setDescr1(o.descr1);
    f->setEsciAncheSeNonEsiste(o.ancheNonEsistente);
    if (o.lunCod > 0)
        f->setLunCod(o.lunCod);
    if (o.lunDescr > 0)
        f->setLunDescr(o.lunDescr);
    f->setAdattaColonne(o.adattaColonne);
    if (!o.eventoLibero.isEmpty())
        f->setGeneraEventoLibero(o.eventoLibero);
    f->setEventoBinocolo(o.eventoBinocolo);
    if (o.legato)
        f->setRsDatax(kTainte);
    return f;
}

namespace {

// A scroll area asks for a few lines only, so its window would open at half the workspace with its buttons scrolled
// out of sight: this one asks for its whole content, which the workspace then bounds.
class Scorrevole final : public QScrollArea {
public:
    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QScrollArea::sizeHint(); }
    // Only the height gives way: beside a vertical scroll bar the content keeps the width its fields need.
    QSize minimumSizeHint() const override {
        if (!widget())
            return QScrollArea::minimumSizeHint();
        return {widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width(),
                QScrollArea::minimumSizeHint().height()};
    }
    // A frame shown at work makes the content ask for more: the window hears of it and grows while it can.
    bool event(QEvent* e) override {
        const bool fatto = QScrollArea::event(e);
        if (e->type() == QEvent::LayoutRequest)
            updateGeometry();
        return fatto;
    }
};

} // namespace

QScrollArea* scorrevole(QWidget* contenuto) {
    auto* s = new Scorrevole;
    s->setObjectName(contenuto->objectName() + QStringLiteral("Scorre"));
    s->setWidgetResizable(true);
    s->setFrameShape(QFrame::NoFrame);
    s->setFocusPolicy(Qt::NoFocus);
    s->setWidget(contenuto);
    return s;
}

void decimaliDaiCampi(Grid& griglia, const std::vector<ColonnaCampo>& colonne) {
    for (const auto& [colonna, campo] : colonne)
        if (const auto* d = qobject_cast<const IDati*>(campo); d && d->Tipo() >= 0 && d->Tipo() <= 4)
            griglia.setDecimaliCampo(colonna, d->Tipo());
}

void decimaliDaiCampi(Grid& griglia, const QWidget& frame) {
    std::vector<ColonnaCampo> colonne;
    for (const IDati* d : frame.findChildren<IDati*>())
        colonne.emplace_back(d->objectName(), d);
    decimaliDaiCampi(griglia, colonne);
}

void decimaliDaiCampi(Grid& griglia, const QWidget& frame,
                      std::initializer_list<std::pair<const char*, const char*>> colonne) {
    std::vector<ColonnaCampo> c;
    for (const auto& [colonna, campo] : colonne)
        c.emplace_back(QString::fromLatin1(colonna), frame.findChild<IDati*>(QLatin1String(campo)));
    decimaliDaiCampi(griglia, c);
}

} // namespace shell
