/*
 * Decides what a failed database operation leads to: another try, a quiet return, or a window
 * followed by a throw. Contention goes to waitOut, which registers the wait, repeats the operation
 * inside the lock window and leaves on success, on another error, on a cycle of waiters or when
 * the user gives up. The remaining errors, and the deadlock built after a cycle, end in handle.
 * The retry time and the pair of termination functions are kept once for the whole program, so a
 * change to them reaches every later operation.
 */
#include "Corvasto/merrore.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/WaitGraph.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <atomic>

namespace {
std::atomic<int> waitMs{10000};
void endByEventLoop() {
    QCoreApplication::exit(corvasto::err::LockedHere);
}
// QCoreApplication::exit ends only event loops that run.
bool eventLoopRuns() {
    // False without an application object, before exec() has started a loop, and on a worker
    // thread even if that thread runs a loop of its own.
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread() && QThread::currentThread()->loopLevel() > 0;
}
// Made on first use, so it can be called during static initialisation too; the reference lets the
// setters replace the stored function.
std::function<void()>& terminateHandler() {
    static std::function<void()> h = endByEventLoop;
    return h;
}
// Whether the handler will end the program.
std::function<bool()>& terminateEnds() {
    static std::function<bool()> ends = eventLoopRuns;
    return ends;
}

// How often a waiting operation is tried again, and how often the other waiters are looked at.
constexpr int PollMs = 25;
// With tries 25 ms apart, the waiters are looked at on about every tenth try.
constexpr int RecheckMs = 250;

// Turns the lock error being waited on into the deadlock error, keeping its statement and site.
// The text says the changes are already undone, so call it only after the rollback.
corvasto::DbError deadlock(const corvasto::DbError& waited) {
    QString what;
    const auto& t = waited.waitingFor();
    switch (t.kind) {
    case corvasto::LockTarget::Kind::Record:
        what = QStringLiteral("un record della tabella %1").arg(t.table);
        break;
    case corvasto::LockTarget::Kind::Table:
        what = QStringLiteral("la tabella %1").arg(t.table);
        break;
    default:
        what = QStringLiteral("la scrittura nel database");
        break;
    }
    return corvasto::DbError(corvasto::err::LockedHere,
                             QStringLiteral("Stallo: questo programma attende %1, tenuto da un altro programma che a "
                                            "sua volta attende questo. Le modifiche non confermate sono state "
                                            "annullate e i blocchi rilasciati.")
                                 .arg(what),
                             waited.statement(), waited.site());
}
} // namespace

void merrore::setRetryWaitMs(int ms) {
    waitMs = ms;
}
void merrore::setTerminateHandler(std::function<void()> handler, std::function<bool()> ends) {
    terminateHandler() = std::move(handler);
    // `ends` is replaced together with the handler, so the old answer never stays behind with a
    // new handler.
    terminateEnds() = ends ? std::move(ends) : [] { return true; };
}
void merrore::resetTerminateHandler() {
    terminateHandler() = endByEventLoop;
    terminateEnds() = eventLoopRuns;
}

// Each round registers the wait, runs the window and then judges how it ended. `last` holds the
// newest contention error, so a new round registers what the operation is blocked on by then.
bool merrore::waitOut(const corvasto::DbError& first, const std::function<void()>& attempt,
                      std::optional<corvasto::DbError>& other) {
    corvasto::DbError last = first;
    for (;;) {
        bool cycle = false;
        platform::Dialogs::WaitEnd end = platform::Dialogs::WaitEnd::TimedOut;
        {
            // An optional lets the constructor be caught here while the registration lasts to the
            // end of the block; it is gone before the deadlock window or the try outside the
            // window.
            std::optional<corvasto::WaitScope> wait;
            try {
                wait.emplace(last.waitingFor());
            } catch (const corvasto::DbError& e) {
                other = e; // the wait cannot be registered: shown, and the operation given up
                return false;
            }
            cycle = wait->cycle();
            if (!cycle) {
                QElapsedTimer sinceLook;
                sinceLook.start();
                end = platform::dialogs().waitUntil(QStringLiteral("LOCK"), QStringLiteral("Attendere...."),
                                                    std::max(waitMs.load(), 1),
                                                    std::clamp(waitMs.load() / 4, 1, PollMs), [&] {
                                                        try {
                                                            attempt();
                                                            return true;
                                                        } catch (const corvasto::DbError& e) {
                                                            if (!e.isContention()) {
                                                                other = e;
                                                                // True only closes the window here; `other` tells
                                                                // this end from a success.
                                                                return true;
                                                            }
                                                            last = e;
                                                        }
                                                        if (sinceLook.elapsed() >= RecheckMs) {
                                                            sinceLook.restart();
                                                            cycle = corvasto::WaitGraph::recheck();
                                                        }
                                                        return cycle;
                                                    });
            }
        }
        // Looked at before `end`, because a cycle found during the wait also closes the window by
        // returning true, though no attempt got through.
        if (cycle) {
            // Comes before the window, so the other programs can go on while the user reads it.
            MEngine::abandonAll();
            handle(deadlock(last)); // shows the window and throws
        }
        if (other)
            return false;
        if (end == platform::Dialogs::WaitEnd::Ready)
            return true;
        if (end == platform::Dialogs::WaitEnd::Abandoned)
            throw last.settledCopy();
        // Timed out: one more try outside the window, then the window again.
        try {
            attempt();
            return true;
        } catch (const corvasto::DbError& e) {
            if (!e.isContention()) {
                other = e;
                return false;
            }
            last = e;
        }
    }
}

merrore::Action merrore::handle(const corvasto::DbError& e) {
    auto& d = platform::dialogs();
    // guard tests only the error it caught; one that came back through `other` may be settled and
    // is stopped here.
    if (e.settled())
        throw e;
    if (e.isContention()) {
        d.waitNotice(QStringLiteral("LOCK"), QStringLiteral("Attendere...."), waitMs);
        return Action::Retry;
    }
    if (e.number() == corvasto::err::InvalidArgument)
        return Action::Ignore;
    if (e.number() == corvasto::err::LockedHere) {
        // Asked once, before the window, so that the text shown and the call after it agree. An
        // empty handler gives false without asking `ends`.
        const bool ends = terminateHandler() && terminateEnds()();
        d.message(e.description() + (ends ? QStringLiteral("\nL'APPLICAZIONE VERRA' TERMINATA")
                                          : QStringLiteral("\nRipetere l'operazione.")),
                  QStringLiteral("LOCK"), platform::Buttons::Ok, platform::Icon::Critical);
        if (ends)
            terminateHandler()();
        // Thrown even after the handler ran: the default one only asks the loop to exit and
        // returns, so the failed operation still has to unwind.
        throw e.settledCopy();
    }
    d.message(QStringLiteral("Errore %1\n%2").arg(e.number()).arg(e.description()), QStringLiteral("Errore"),
              platform::Buttons::Ok, platform::Icon::Critical);
    throw e;
}
