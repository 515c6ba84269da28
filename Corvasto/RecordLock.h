#pragma once
// Pessimistic record and table locks shared by every program and workstation that opens one database.
//
// SQLite locks whole files and only while a write runs, so records put in edit are guarded here: byte-range locks on
// a sidecar file "<database file>.lck" beside the database. The locks belong to this object's own open file (Linux
// open-file-description locks): two objects in one process conflict like two programs, destroying one object never
// drops another's locks, and the kernel frees everything a process held when it dies, however it dies.
//
// A record lock excludes the same record in any other holder; a table lock excludes any record lock of that table in
// any other holder and the reverse. One holder may hold a table and records of it together; a record taken while
// its table is held costs no lock of its own (nobody else can reach it) until the table is let go. Table names are
// compared without regard to case; keys exactly, so pass the key as stored in the row (its primary key or rowid as
// text).
//
// Nothing waits: a refusal returns false and the caller decides (the lock window and its retry). A file system that
// refuses byte-range locks, or a lock file that cannot be opened, throws std::system_error (a std::runtime_error
// whose text names the lock file and the system's reason) rather than leaving the records unguarded; the library
// turns it into its DbError where it uses the locks (onLocks). Not thread-safe: one object per open database, used
// from its owner's thread.

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace corvasto {

class RecordLocks {
public:
    // Opens (creating when missing) the lock file beside databasePath; throws std::system_error when it cannot be
    // opened or does not take locks. Every method that locks or unlocks throws it too when the system fails.
    explicit RecordLocks(const QString& databasePath);
    ~RecordLocks(); // releases everything still held
    RecordLocks(const RecordLocks&) = delete;
    RecordLocks& operator=(const RecordLocks&) = delete;

    // True when the record is now held by this object (also when it already was); false when another holder has
    // the record or the whole table (then `byTable`, when given, says it was the table, which a save holds only for
    // its length).
    bool tryLock(const QString& table, const QString& key, bool* byTable = nullptr);
    void unlock(const QString& table, const QString& key); // no effect on a record not held
    // The same for many records of one table at once: when they are every record this object holds with a byte of
    // its own, one call lets them all go.
    void unlock(const QString& table, const std::vector<QString>& keys);
    bool holds(const QString& table, const QString& key) const;

    // True when the whole table is now held by this object; false when another holder has the table or any record
    // of it.
    bool tryLockTable(const QString& table);
    void unlockTable(const QString& table); // records of the table held by this object stay held
    bool holdsTable(const QString& table) const;

    void unlockAll();

    // What this object holds: case-folded table names, and (folded table, key) of each record.
    std::vector<QString> heldTables() const;
    std::vector<std::pair<QString, QString>> heldRecords() const;
    bool holdsAnything() const;
    bool holdsRecords() const; // any record, with a byte of its own or taken under its held table

    QString lockFilePath() const;
    static QString lockFileFor(const QString& databasePath);
    // True for a lock file of the library (a database's record locks, a folder's waits: both end in ".lck"). They
    // belong to the programs running at the time, never to a copy or a backup of the folder.
    static bool isLockFile(const QString& fileName);

    // Opens a lock file shared by every user who may write the folder (created when missing, with the folder's
    // group and other access); -1 with errno on failure, and for a name that is not a regular file (ELOOP a link,
    // EISDIR a folder, ENXIO a FIFO, socket or device), which is never followed, written or waited on.
    static int openShared(const QString& path);

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace corvasto
