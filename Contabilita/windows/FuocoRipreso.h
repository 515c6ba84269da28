#pragma once
// A message box takes the focus from the window that asks for it; this guard gives it back once the box closes.

#include <QPointer>
#include <QWidget>

namespace windows {

// Once the box shown meanwhile closes, gives the focus back to the field that had it when the box was asked for:
// the field typed in, or the one Tab was going to. The window manager may activate another window, or none.
class FuocoRipreso {
public:
    explicit FuocoRipreso(const QWidget* finestra) : campo_(finestra->window()->focusWidget()) {}
    FuocoRipreso(const FuocoRipreso&) = delete;
    FuocoRipreso& operator=(const FuocoRipreso&) = delete;
    ~FuocoRipreso() {
        if (!campo_ || !campo_->isVisible())
            return;
        campo_->window()->activateWindow();
        // As a window's return, not as an entry into the field: a look-up field does not search again.
        campo_->setFocus(Qt::ActiveWindowFocusReason);
    }

private:
    QPointer<QWidget> campo_;
};

} // namespace windows
