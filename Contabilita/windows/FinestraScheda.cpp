#include "Contabilita/windows/FinestraScheda.h"

#include "Contabilita/shell/Campi.h"

#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <QVBoxLayout>

namespace windows {

FinestraScheda::FinestraScheda(Globale& ge, int diritti, QWidget* parent) : FinestraFiglia(ge, diritti, parent) {
    sstab1_ = new QvTab(this, QStringLiteral("SSTab1"));
    pagina0_ = new QWidget;
    pagina1_ = new QWidget;
    sstab1_->addTab(pagina0_, QStringLiteral("Nuovo/Apri"));
    sstab1_->addTab(pagina1_, QString());
    conferma_ = shell::nuovoPulsante(pagina1_, QStringLiteral("Conferma"), QStringLiteral("&Conferma"));
    elimina_ = shell::nuovoPulsante(pagina1_, QStringLiteral("Elimina"), QStringLiteral("&Elimina"));
    auto* pagina1 = new QVBoxLayout(pagina1_);
    pulsanti_ = new QHBoxLayout;
    pulsanti_->addWidget(conferma_);
    pulsanti_->addWidget(elimina_);
    pagina1->addLayout(pulsanti_);
    (new QVBoxLayout(this))->addWidget(sstab1_);
    connect(sstab1_, &QvTab::Click, this, &FinestraScheda::SSTab1_Click);
}

void FinestraScheda::aggiungiPagina(QWidget* pagina, const QString& caption) {
    if (!sstab2_) {
        sstab2_ = new QvTab(pagina1_, QStringLiteral("SSTab2"));
        static_cast<QVBoxLayout*>(pagina1_->layout())->addWidget(sstab2_, 1);
    }
    sstab2_->addTab(pagina, caption);
    // Ctrl+Tab turns the pages from anywhere on the record's tab, the buttons over them included; a window of one
    // page leaves it to the workspace.
    if (sstab2_->count() == 2)
        sstab2_->paginePerCtrlTab(pagina1_);
}

QTabWidget* FinestraScheda::SSTab1() {
    return sstab1_;
}

QWidget* FinestraScheda::SSTab2() {
    return sstab2_;
}

bool FinestraScheda::schedaAperta() const {
    return sstab1_->isTabEnabled(1);
}

bool schedaApertaIn(Globale& ge, const QString& nome) {
    const auto* f = dynamic_cast<const FinestraScheda*>(ge.FormAperta(nome));
    return f && f->schedaAperta();
}

bool FinestraScheda::Form_QueryUnload() {
    return !tieneScheda();
}

bool FinestraScheda::tieneScheda() {
    const QScopedValueRollback interno(cambioPagina_, true);
    // Only looked at, a stored record has nothing to lose.
    if (schedaAperta() && schedaMemorizzata() && !cambiata(improntaApertura_, impronta()))
        return false;
    return ge_.DocAperto(sstab2_, sstab1_, windowTitle(), {});
}

// A value that was shown when the record opened and now differs; what came or went since (a row editor's parts)
// counts through the values a window adds.
bool FinestraScheda::cambiata(const QVariantMap& prima, const QVariantMap& ora) {
    for (auto v = prima.cbegin(); v != prima.cend(); ++v)
        if (const auto o = ora.constFind(v.key()); o != ora.cend() && *o != *v)
            return true;
    return false;
}

QVariantMap FinestraScheda::impronta() const {
    QVariantMap valori;
    if (!sstab2_)
        return valori;
    // A field counts by its own value, never by the parts it is made of (a look-up's code box, a grid's search); the
    // row editor's fields hold a copy of one row, which counts among the rows.
    const auto parteDiCampo = [this](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p && p != sstab2_; p = p->parentWidget())
            if (qobject_cast<const IDati*>(p) || qobject_cast<const Rt*>(p) || qobject_cast<const Grid*>(p) ||
                p->objectName() == QLatin1String("FrameRiga"))
                return true;
        return false;
    };
    for (const QWidget* w : sstab2_->findChildren<QWidget*>()) {
        const bool campo = qobject_cast<const IDati*>(w) || qobject_cast<const Rt*>(w) ||
                           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
                           qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
                           qobject_cast<const QTextEdit*>(w);
        if (!campo || qobject_cast<const QPushButton*>(w) || parteDiCampo(w))
            continue;
        const QMetaProperty p = w->metaObject()->userProperty();
        valori.insert(QString::number(reinterpret_cast<quintptr>(w), 16), p.isValid() ? p.read(w) : QVariant());
    }
    return valori;
}

void FinestraScheda::SSTab1_Click(int tabPrecedente) {
    if (cambioPagina_ || tabPrecedente == 0)
        return;
    // The user left the record's tab: the record is kept only if he says so.
    if (tieneScheda())
        mostraRecord();
    else
        ChiudeSchedaDati();
}

void FinestraScheda::ApreSchedaDati() {
    mostraRecord();
    improntaApertura_ = impronta();
}

void FinestraScheda::mostraRecord() {
    const QScopedValueRollback interno(cambioPagina_, true);
    sstab1_->setTabVisible(1, true);
    sstab1_->setTabEnabled(1, true);
    sstab1_->setTab(1);
    sstab2_->show();
    sstab2_->setTab(0);
}

void FinestraScheda::ChiudeSchedaDati() {
    {
        const QScopedValueRollback interno(cambioPagina_, true);
        sstab1_->setTabCaption(1, QString());
        rilasciaScheda();
        sstab2_->hide();
        sstab2_->setEnabled(true);
        sstab1_->setTabEnabled(1, false);
        // Without a record the tab has no caption: it is not shown as a blank one.
        sstab1_->setTabVisible(1, false);
        sstab1_->setTab(0);
    }
    dopoChiusura();
}

} // namespace windows
