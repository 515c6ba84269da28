#pragma once
// The one error type of the database library: the engine's error number (the numbers the triage and the callers
// know), its description, the statement that failed and the call that ran it.
//
// SQLite results map onto those numbers as follows (fromSqlite):
//   SQLITE_BUSY, SQLITE_LOCKED            -> 3260 contention, retried by the triage
//   a record or table lock held elsewhere -> 3218 contention, retried by the triage
//   a lock held by this same program      -> 3188 (waiting would never end)
//   SQLITE_NOTADB on a keyed file         -> 3031 wrong password
//   SQLITE_NOTADB on a plain file         -> 3343 unrecognised format
//   SQLITE_CORRUPT                        -> 3049 damaged (the connection names the file)
//   SQLITE_CONSTRAINT: unique -> 3022, not null -> 3314, others -> 3317
//   SQLITE_READONLY -> 3027, SQLITE_FULL -> 3026, SQLITE_IOERR -> 3043, SQLITE_CANTOPEN -> 3044
//   SQLITE_ERROR: no such table -> 3078, no such column -> 3061, anything else -> 3075
//   SQLITE_AUTH, and SQLITE_ERROR "not authorized" (a function the engine keeps disabled, such as load_extension)
//                                         -> 3033 not permitted
//   any other result                      -> 3000

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace corvasto {

namespace err {
inline constexpr int Reserved = 3000;
inline constexpr int InvalidArgument = 3001; // ignored by the triage
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int UpdateWithoutEdit = 3020;
inline constexpr int Duplicate = 3022;
inline constexpr int FileNotFound = 3024;
inline constexpr int DiskFull = 3026;
inline constexpr int ReadOnly = 3027;
inline constexpr int WrongPassword = 3031;
inline constexpr int NotPermitted = 3033;
inline constexpr int DiskError = 3043;
inline constexpr int BadPath = 3044;
inline constexpr int Damaged = 3049;
inline constexpr int TooFewParameters = 3061;
inline constexpr int Syntax = 3075;
inline constexpr int NoSuchTable = 3078;
inline constexpr int FieldTooSmall = 3163;
inline constexpr int RecordDeleted = 3167;
inline constexpr int LockedHere = 3188; // deadlock: the program waits on itself
inline constexpr int Locked = 3218;
inline constexpr int Busy = 3260;
inline constexpr int ItemNotFound = 3265;
inline constexpr int NotNull = 3314;
inline constexpr int Validation = 3317;
inline constexpr int Unrecognised = 3343;
inline constexpr int Overflow = 3349;
inline constexpr int Conversion = 3421;
} // namespace err

// What a refused operation waits for, so that the triage can tell a wait that ends from programs waiting on each
// other, and what a program holds meanwhile. Files are canonical paths; a write lock names every file of the
// connection. Write: the write lock (held, or wanted while another program holds it or is committing); Readers: the
// end of other programs' reads, which a connection that holds the write lock waits for to commit; Read: a read in
// progress outside a transaction (held).
struct LockTarget {
    enum class Kind { None, Record, Table, Write, Readers, Read };
    Kind kind = Kind::None;
    QStringList files;
    QString table;
    QString key;
};

class DbError : public std::runtime_error {
public:
    DbError(int number, const QString& description, const QString& statement = {}, const QString& site = {});

    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& statement() const { return statement_; }
    const QString& site() const { return site_; }

    // Record-lock and contention errors: the triage shows the lock window and the operation runs again (unless the
    // user abandoned that wait: then the error goes straight to the caller).
    bool isContention() const;

    const LockTarget& waitingFor() const { return target_; }
    DbError& waitingFor(LockTarget t) {
        target_ = std::move(t);
        return *this;
    }
    // Already shown by the triage (a deadlock) or given up by the user: outer triages let it through untouched.
    bool settled() const { return settled_; }
    DbError settledCopy() const {
        DbError e(*this);
        e.settled_ = true;
        return e;
    }

    // The error of an SQLite result; `keyed` tells a wrong key from a damaged plain file.
    static DbError fromSqlite(int sqliteCode, const QString& engineText, const QString& statement, const QString& site,
                              bool keyed = false);

private:
    int number_;
    QString description_;
    QString statement_;
    QString site_;
    LockTarget target_;
    bool settled_ = false;
};

bool isContentionNumber(int number);

} // namespace corvasto
