/*
 * Wraps Qt's event delivery in a try block, so that an exception thrown by a handler ends that one
 * event: notify passes each delivery to deliverGuarded, which returns its result, or false after a
 * caught exception.
 */
#include "Contabilita/shell/ExceptionBarrier.h"

#include "Corvasto/DbError.h"
#include "platform/Dialogs.h"

namespace shell {

bool deliverGuarded(const std::function<bool()>& delivery) {
    try {
        return delivery();
    } catch (const corvasto::DbError& e) {
        qWarning("operation abandoned after database error %d: %s [%s]", e.number(), qPrintable(e.description()),
                 qPrintable(e.site()));
    } catch (const std::exception& e) {
        platform::dialogs().message(QStringLiteral("Si è verificato un errore imprevisto, l'operazione non è stata "
                                                   "completata:\n") +
                                        QString::fromLocal8Bit(e.what()),
                                    QApplication::applicationDisplayName(), platform::Buttons::Ok,
                                    platform::Icon::Critical);
    }
    return false;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    // The base class is named explicitly, or the call would come back to this override without
    // end. Capturing by reference is fine because the function runs before notify returns.
    return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

} // namespace shell
