#pragma once
// The program's one exception barrier. An exception that leaves a handler crosses Qt's event loop, which ends the
// program; delivered through here it is reported and the program goes on with the next event.

#include <QApplication>
#include <functional>

namespace shell {

// Runs the delivery of one event. A database error has already been shown by the error triage and is only logged;
// any other standard exception is shown once. Either way the event counts as not handled.
bool deliverGuarded(const std::function<bool()>& delivery);

class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace shell
