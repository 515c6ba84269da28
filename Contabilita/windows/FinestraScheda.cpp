#include "Contabilita/windows/FinestraScheda.h"

#include "Contabilita/shell/Campi.h"

#include "Globale/Globale.h"
#include "OCX/QvTab/QvTab.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace shell {

FinestraScheda::FinestraScheda(Globale& ge, int diritti, QWidget* parent) : FinestraFiglia(ge, diritti, parent) {
    sstab1_ = new QvTab(this, QStringLiteral("SSTab1"));
    pagina0_ = new QWidget;
    pagina1_ = new QWidget;
    sstab1_->addTab(pagina0_, QStringLiteral("Nuovo/Apri"));
    sstab1_->addTab(pagina1_, QString());
    conferma_ = nuovoPulsante(pagina1_, QStringLiteral("Conferma"), QStringLiteral("&Conferma"));
    elimina_ = nuovoPulsante(pagina1_, QStringLiteral("Elimina"), QStringLiteral("&Elimina"));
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

bool FinestraScheda::Form_QueryUnload() {
    return !tieneScheda();
}

bool FinestraScheda::tieneScheda() {
    const QScopedValueRollback interno(cambioPagina_, true);
    return ge_.DocAperto(sstab2_, sstab1_, windowTitle(), {});
}

void FinestraScheda::SSTab1_Click(int tabPrecedente) {
    if (cambioPagina_ || tabPrecedente == 0)
        return;
    // The user left the record's tab: the record is kept only if he says so.
    if (tieneScheda())
        ApreSchedaDati();
    else
        ChiudeSchedaDati();
}

void FinestraScheda::ApreSchedaDati() {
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

} // namespace shell
