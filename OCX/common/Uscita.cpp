/*
 * Remembers, in one guarded pointer shared by every field, which editor is taking its focus back.
 * riprendeFuoco sets it and clears it from the event loop; while it is set, lasciato answers false
 * for any editor.
 */
#include "OCX/common/Uscita.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace brelano {

namespace {
QPointer<QWidget>& inRipresa() {
    static QPointer<QWidget> w;
    return w;
}
} // namespace

bool fuocoInRipresa() {
    return !inRipresa().isNull();
}

bool lasciato(QWidget* editor, const QFocusEvent* event) {
    if (fuocoInRipresa())
        return false;
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return false;
    if (!editor->isVisible() || !editor->isEnabled())
        return false;
    const QWidget* next = QApplication::focusWidget();
    return next && next != editor && next->window() == editor->window();
}

void riprendeFuoco(QWidget* editor) {
    inRipresa() = editor;
    // With `editor` as context the call is dropped if the editor dies first, and the QPointer then
    // clears itself.
    QTimer::singleShot(0, editor, [editor] {
        editor->setFocus(Qt::OtherFocusReason);
        inRipresa() = nullptr;
    });
}

} // namespace brelano
