#pragma once
// A unit of work on the engine: begun on construction, made durable only by commit(), rolled back when it is left
// any other way (an exception, an early return). Nests like BeginTrans: an inner one is a savepoint.
//
//     corvasto::ScopedTransaction tx(*ge.E);
//     ... writes ...
//     tx.commit();

#include <QtGlobal>

class MEngine;

namespace corvasto {

class ScopedTransaction {
public:
    explicit ScopedTransaction(MEngine& engine);
    ~ScopedTransaction();
    ScopedTransaction(const ScopedTransaction&) = delete;
    ScopedTransaction& operator=(const ScopedTransaction&) = delete;

    // Commits this level; a failed commit leaves nothing open (the engine rolls back) and throws. When the engine has
    // already rolled this transaction back (a deadlock, a failed commit of an outer level) it throws and commits
    // nothing: whatever transaction is open now is not this one.
    void commit();
    // Rolls this level back now, before the end of the scope.
    void rollback();
    bool active() const { return active_; }

private:
    bool stillOpen() const; // the engine's transaction at this level is still the one begun here
    MEngine& engine_;
    int level_;
    quint64 serial_;
    bool active_ = true;
};

} // namespace corvasto
