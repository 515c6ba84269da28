#pragma once
// The record locks of the process: one RecordLocks per database file, shared by every engine and recordset of the
// program, and which recordset of the program holds which record (two recordsets of one program waiting on each
// other would wait forever).

#include "Corvasto/DbError.h"
#include "Corvasto/RecordLock.h"

#include <QString>
#include <memory>
#include <system_error>
#include <vector>

namespace corvasto {

// Throws DbError when the lock file cannot be used.
std::shared_ptr<RecordLocks> locksFor(const QString& canonicalDbPath);

// The error of a lock file the system fails on (3043), described in Italian with the file's name, so that the
// triage shows it and callers that catch DbError see it.
DbError lockFileError(const std::system_error& e, const QString& lockFile);
// Why a lock file cannot be used, in Italian, from the system's error number.
QString lockFileReason(int err);
// True when the error is the refusal of a name that is not a regular file (RecordLocks::openShared): someone put a
// link, a folder or a special file there, and the locks of that folder cannot be kept until it is removed.
bool notALockFile(int err);

// Runs an operation on record locks; a failure of their file comes out as lockFileError.
template <class F> auto onLocks(const RecordLocks& locks, F&& op) -> decltype(op()) {
    try {
        return op();
    } catch (const std::system_error& e) {
        throw lockFileError(e, locks.lockFilePath());
    }
}

// A record is known by its number (the rowid, or the counter value reserved for a new row); its lock's key is that
// number as text.
const void* recordOwner(const QString& dbPath, const QString& table, qint64 key);
void setRecordOwner(const QString& dbPath, const QString& table, qint64 key, const void* owner);
// The number the file and table get once, for the program's life: a caller that locks many records of one table
// keeps it and asks by it.
int recordSpace(const QString& dbPath, const QString& table);
const void* recordOwner(int space, qint64 key);
void setRecordOwner(int space, qint64 key, const void* owner);
// Makes `owner` the record's owner unless another holds it; gives the record's owner after the call.
const void* claimRecord(int space, qint64 key, const void* owner);
// The keys of the table's records that some recordset of the program holds.
std::vector<qint64> ownedRecords(const QString& dbPath, const QString& table);

// Every lock this program holds: record and table locks of each database file, the write lock of each file on
// which a connection has a transaction open, and the read lock of each file a connection is reading outside one.
std::vector<LockTarget> heldLocks();

// After a deadlock: every record and table lock of the program let go at once. The count of such releases lets a
// recordset tell that the record it put in edit is no longer its own.
void releaseAllLocks();
namespace detail {
extern int lockReleases;
}
inline int lockGeneration() {
    return detail::lockReleases;
}

} // namespace corvasto
