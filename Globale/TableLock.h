#pragma once
// A numbering lock held for one scope: mLock in the constructor; commit() ends it with mUnLock. Left without
// commit (an error, an early return) it rolls the transaction back and releases the lock at once.

#include "Globale/Globale.h"

namespace quendal {

class TableLock {
public:
    TableLock(Globale& ge, Mdb& db, const QString& table, bool transaction = true)
        : ge_(ge), db_(db), table_(table), transaction_(transaction), held_(ge.mLock(db, table, transaction)) {}
    ~TableLock() {
        if (held_)
            ge_.mAbbandonaLock(db_, table_, transaction_);
    }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

    bool held() const { return held_; }
    void commit() {
        if (!held_)
            return;
        ge_.mUnLock(db_, table_, transaction_); // releases the lock also when the commit fails
        held_ = false;
    }

private:
    Globale& ge_;
    Mdb& db_;
    QString table_;
    bool transaction_;
    bool held_;
};

} // namespace quendal
