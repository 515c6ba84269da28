/*
 * Runs a child window's steps from loading to closing. Flags let Form_Load and Form_Unload run
 * once at most, while collega ties Form_Activate to the workspace's signal.
 */
#include "Globale/FinestraFiglia.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace quendal {

FinestraFiglia::FinestraFiglia(Globale& ge, int diritti, QWidget* parent)
    : QWidget(parent), ge_(ge), diritti_(diritti) {}

void FinestraFiglia::carica() {
    if (caricata_)
        return;
    // Set before Form_Load, so a call arriving while it runs returns at once.
    caricata_ = true;
    Form_Load();
}

void FinestraFiglia::collega(QMdiSubWindow* sub) {
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return;
    connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* attiva) {
        if (!attiva)
            return; // the whole program lost the focus: nothing changed among the windows
        // Coming back to the program with the same window active is no new activation.
        const bool nuova = attiva == sub && ultimaAttiva_ != attiva;
        ultimaAttiva_ = attiva;
        if (nuova)
            Form_Activate();
    });
}

void FinestraFiglia::chiudeFinestra() {
    QWidget* w = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    // Queued so that the calling handler ends before the window can be destroyed.
    QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
}

void FinestraFiglia::closeEvent(QCloseEvent* e) {
    // Once unloaded, a further close is accepted without asking again.
    if (!scaricata_ && !Form_QueryUnload()) {
        e->ignore();
        return;
    }
    if (!scaricata_) {
        scaricata_ = true;
        Form_Unload();
    }
    e->accept();
}

} // namespace quendal
