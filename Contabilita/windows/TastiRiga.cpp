/*
 * Turns key presses in a row editor's frame into calls on the caller's AzioniRiga. The event
 * filter goes only on widgets that exist when filtraTastiRiga is called, so fields added later
 * need another call. tastoRigaFiltrato picks out the key presses and leaves the decision to
 * tastoRiga.
 */
#include "Contabilita/windows/TastiRiga.h"

#include "OCX/Rt/Rt.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace windows {

void filtraTastiRiga(QWidget* frame, QObject* filtro) {
    for (QWidget* w : frame->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractButton*>(w))
            w->installEventFilter(filtro);
}

bool tastoRiga(const QWidget* frame, QWidget* campo, const QKeyEvent* tasto, const AzioniRiga& azioni) {
    // Qt flags the numeric pad's Enter with KeypadModifier; masking it out lets that key work like
    // Return.
    if (!azioni.aperta() || !frame->isVisible() || (tasto->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QPushButton*>(campo)) {
            b->click();
            return true;
        }
        for (QWidget* p = campo->parentWidget(); p && p != frame; p = p->parentWidget())
            if (auto* ricerca = qobject_cast<Rt*>(p); ricerca && !ricerca->CodiceTrovato())
                return false;
        azioni.conferma();
        // Asked again because the row may still be open after `conferma`; a new row is started
        // only once it has closed.
        if (!azioni.aperta())
            azioni.nuova();
        return true;
    }
    if (tasto->key() == Qt::Key_Escape) {
        if (azioni.intatta())
            azioni.lascia();
        else
            azioni.elimina();
        return true;
    }
    return false;
}

bool tastoRigaFiltrato(const QWidget* frame, QObject* osservato, QEvent* evento,
                       const std::function<AzioniRiga()>& azioni) {
    if (evento->type() != QEvent::KeyPress || !osservato->isWidgetType())
        return false;
    auto* campo = static_cast<QWidget*>(osservato);
    return frame->isAncestorOf(campo) && tastoRiga(frame, campo, static_cast<const QKeyEvent*>(evento), azioni());
}

} // namespace windows
