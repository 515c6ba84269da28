#include "ScopedTransaction.h"

#include "DbError.h"
#include "MEngine.h"

#include <QDebug>
#include <exception>

namespace corvasto {

ScopedTransaction::ScopedTransaction(MEngine& engine) : engine_(engine) {
    engine_.BeginTrans();
    level_ = engine_.transactionLevel();
    serial_ = engine_.transactionSerial();
}

bool ScopedTransaction::stillOpen() const {
    // A deadlock rolls every level back; a transaction begun after it has another serial, even at the same level.
    return engine_.transactionLevel() >= level_ && engine_.transactionSerial() == serial_;
}

ScopedTransaction::~ScopedTransaction() {
    if (!active_)
        return;
    // A failed commit of an outer level or a deadlock may already have ended this one.
    if (!stillOpen())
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
    if (!stillOpen())
        throw DbError(3034, QStringLiteral("La transazione è già stata annullata: nulla è stato salvato."), {},
                      QStringLiteral("CommitTrans"));
    engine_.CommitTrans();
}

void ScopedTransaction::rollback() {
    if (!active_)
        return;
    active_ = false;
    if (stillOpen())
        engine_.Rollback();
}

} // namespace corvasto
