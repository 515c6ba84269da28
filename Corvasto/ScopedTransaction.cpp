#include "ScopedTransaction.h"

#include "MEngine.h"

#include <QDebug>
#include <exception>

namespace corvasto {

ScopedTransaction::ScopedTransaction(MEngine& engine) : engine_(engine) {
    engine_.BeginTrans();
    level_ = engine_.transactionLevel();
}

ScopedTransaction::~ScopedTransaction() {
    if (!active_)
        return;
    // A failed commit of an outer level may already have ended this one.
    if (engine_.transactionLevel() < level_)
        return;
    try {
        engine_.Rollback();
    } catch (const std::exception& e) {
        // Never throw while unwinding; the engine has reset its state either way.
        qWarning("rollback on unwinding failed: %s", e.what());
    }
}

void ScopedTransaction::commit() {
    active_ = false;
    engine_.CommitTrans();
}

void ScopedTransaction::rollback() {
    if (!active_)
        return;
    active_ = false;
    engine_.Rollback();
}

} // namespace corvasto
