#pragma once
// A unit of work on the engine: begun on construction, made durable only by commit(), rolled back when it is left
// any other way (an exception, an early return). Nests like BeginTrans: an inner one is a savepoint.
//
//     corvasto::ScopedTransaction tx(*ge.E);
//     ... writes ...
//     tx.commit();

class MEngine;

namespace corvasto {

class ScopedTransaction {
public:
    explicit ScopedTransaction(MEngine& engine);
    ~ScopedTransaction();
    ScopedTransaction(const ScopedTransaction&) = delete;
    ScopedTransaction& operator=(const ScopedTransaction&) = delete;

    // Commits this level; a failed commit leaves nothing open (the engine rolls back) and throws.
    void commit();
    // Rolls this level back now, before the end of the scope.
    void rollback();
    bool active() const { return active_; }

private:
    MEngine& engine_;
    int level_;
    bool active_ = true;
};

} // namespace corvasto
