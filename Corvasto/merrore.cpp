#include "Corvasto/merrore.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <atomic>

namespace {
std::atomic<int> waitMs{10000};
std::function<void()>& terminateHandler() {
    static std::function<void()> h = [] { QCoreApplication::exit(corvasto::err::LockedHere); };
    return h;
}
} // namespace

int merrore::retryWaitMs() {
    return waitMs;
}
void merrore::setRetryWaitMs(int ms) {
    waitMs = ms;
}
void merrore::setTerminateHandler(std::function<void()> handler) {
    terminateHandler() = std::move(handler);
}

merrore::Action merrore::handle(const corvasto::DbError& e) {
    auto& d = platform::dialogs();
    if (e.isContention()) {
        d.waitNotice(QStringLiteral("LOCK"), QStringLiteral("Attendere...."), waitMs);
        return Action::Retry;
    }
    if (e.number() == corvasto::err::InvalidArgument)
        return Action::Ignore;
    if (e.number() == corvasto::err::LockedHere) {
        d.message(e.description() + QStringLiteral("\nL'APPLICAZIONE VERRA' TERMINATA"), QStringLiteral("LOCK"),
                  platform::Buttons::Ok, platform::Icon::Critical);
        if (terminateHandler())
            terminateHandler()();
        throw e;
    }
    d.message(QStringLiteral("Errore %1\n%2").arg(e.number()).arg(e.description()), QStringLiteral("Errore"),
              platform::Buttons::Ok, platform::Icon::Critical);
    throw e;
}
