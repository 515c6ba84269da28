#pragma once
// The one error triage of the database library. Every operation that touches the data runs through
// merrore::guard: contention (record locks, busy files) shows the lock window "LOCK" / "Attendere...." and tries the
// operation again every few milliseconds, going on as soon as it gets through; the window closes and opens again at
// the latest after the retry wait (10,000 ms). A program that holds nothing waits as long as its user likes; the
// window's "Annulla" gives the caller the lock error, with nothing done. A program that holds locks while it waits
// is looked up among the other waiters (WaitGraph): when they wait on each other, it gets the deadlock 3188 instead,
// after rolling back its transaction and letting go of every lock, so that the others go on.
// 3001 is ignored; 3188 shows the deadlock window, asks the application to end and raises the error (the window says
// "L'APPLICAZIONE VERRA' TERMINATA" only when the program does end; otherwise it asks for the operation again);
// any other error shows "Errore <number>" with its description and raises it again to the caller. An error already
// settled (a deadlock shown, a wait abandoned) passes through outer triages untouched.

#include "Corvasto/DbError.h"

#include <functional>
#include <optional>
#include <type_traits>

class merrore {
public:
    enum class Action { Retry, Ignore };

    // Shows what the error calls for; returns Retry or Ignore, or throws the error again.
    static Action handle(const corvasto::DbError& e);

    // The longest the lock window stays open before the operation is tried once more outside it: 10,000 ms unless
    // a test shortens it.
    static void setRetryWaitMs(int ms);

    // Called after the deadlock window to end the program; by default asks the Qt event loop to end with code 3188.
    // `ends` tells before the window whether the handler will end the program (by default: while the program's event
    // loop runs, there being none to leave otherwise); without it a handler is taken to end it. An empty handler ends
    // nothing.
    static void setTerminateHandler(std::function<void()> handler, std::function<bool()> ends = {});
    static void resetTerminateHandler(); // puts the default back

    // While one lives, contention is not waited for: the lock error goes straight to the caller, who takes what it
    // waits for in another order rather than wait holding something.
    class NoWait {
    public:
        NoWait() { ++noWait_; }
        ~NoWait() { --noWait_; }
        NoWait(const NoWait&) = delete;
        NoWait& operator=(const NoWait&) = delete;
    };

    template <class F> static auto guard(F&& op) -> decltype(op()) {
        using R = decltype(op());
        for (;;) {
            try {
                return op();
            } catch (const corvasto::DbError& e) {
                if (e.settled())
                    throw;
                std::optional<corvasto::DbError> other;
                if (e.isContention() && noWait_ > 0)
                    throw;
                if (e.isContention()) {
                    if constexpr (std::is_void_v<R>) {
                        if (waitOut(
                                e, [&] { op(); }, other))
                            return;
                    } else {
                        std::optional<R> result;
                        if (waitOut(
                                e, [&] { result.emplace(op()); }, other))
                            return std::move(*result);
                    }
                }
                if (handle(other ? *other : e) == Action::Ignore) {
                    if constexpr (std::is_void_v<R>)
                        return;
                    else
                        return R{};
                }
            }
        }
    }

private:
    static inline int noWait_ = 0;
    // Waits through the lock window, trying `attempt` again until it gets through (true). Throws the deadlock 3188
    // (shown) or the abandoned lock error; gives false with `other` set when `attempt` failed with another error.
    static bool waitOut(const corvasto::DbError& first, const std::function<void()>& attempt,
                        std::optional<corvasto::DbError>& other);
};
