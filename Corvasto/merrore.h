#pragma once
// The one error triage of the database library. Every operation that touches the data runs through
// merrore::guard: contention (record locks, busy files) shows the lock window "LOCK" / "Attendere...." for the
// retry wait and runs the operation again until it gets through; 3001 is ignored; 3188 (the program waiting on a
// lock of its own) shows "L'APPLICAZIONE VERRA' TERMINATA", asks the application to end and raises the error; any
// other error shows "Errore <number>" with its description and raises it again to the caller.

#include "Corvasto/DbError.h"

#include <functional>
#include <type_traits>

class merrore {
public:
    enum class Action { Retry, Ignore };

    // Shows what the error calls for; returns Retry or Ignore, or throws the error again.
    static Action handle(const corvasto::DbError& e);

    // The lock window's wait before a retry: 10,000 ms unless a test shortens it.
    static int retryWaitMs();
    static void setRetryWaitMs(int ms);

    // Called after the deadlock window; by default asks the Qt event loop to end with code 3188.
    static void setTerminateHandler(std::function<void()> handler);

    template <class F> static auto guard(F&& op) -> decltype(op()) {
        for (;;) {
            try {
                return op();
            } catch (const corvasto::DbError& e) {
                if (handle(e) == Action::Ignore) {
                    if constexpr (std::is_void_v<decltype(op())>)
                        return;
                    else
                        return decltype(op()){};
                }
            }
        }
    }
};
