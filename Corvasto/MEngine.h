#pragma once
// The database engine: one SQLite connection per folder, on which every database it opens in that folder is attached,
// so that BeginTrans/CommitTrans/Rollback cover a company's files atomically (rollback journal, never WAL). The first
// database opened in a folder is its connection's main file, the others of the folder are attached after it. SQLite
// names a commit's super-journal after the connection's main file and lists in it every file of the connection, and
// the opening refuses a journal whose super-journal or fellow journals lie in another folder: a file of another
// folder (the help database, another company's archive) therefore never joins a company's connection, nor a company's
// file another folder's; the engine's transaction commits each folder's connection in turn. SQLite resolves an
// unqualified table name to the first file that has it, so each Mdb qualifies, in the SQL it runs, the names of its
// own tables that an earlier file on the connection also has (both company files carry INDICI).
//
// A database gets a connection of its own instead (not covered atomically by the engine's transaction: it begins,
// commits after the shared connection and rolls back with it) when
//   - it lies in the private scratch folder (scratch databases hold copies of company tables),
//   - it is opened exclusively, during an open transaction, or when the connection has no attachment left.
// So the number of open windows and scratch databases is not bounded by SQLite's attachment limit.
//
// SQLite cannot attach a file inside a transaction, so a company file first opened during one gets its own
// connection too, and its work commits after the shared connection's, not atomically with it. Company files are
// therefore opened before the transaction that writes them: Globale holds both company databases open from the
// company's selection on (Globale::ApreArchiviDitta), and every later opening of either, at any transaction level,
// reuses the shared connection. A file the engine
// has open already is opened again where it is, whatever the transaction level, so that a window's own copy of an
// open database shares its transaction instead of waiting on it.
//
// Passwords: the company password is the SQLCipher key, kept in memory for the session only (setSessionPassword)
// and never written anywhere. A plain file (SQLite's own header) opens without key, so a company with a password
// still reads the installation's plain databases.

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QObject;
class QWidget;
class Mdb;

namespace corvasto {
class Connection;
struct FileFacts;
class RecordLocks;
struct Transaction;
} // namespace corvasto

class MEngine {
public:
    MEngine();
    ~MEngine(); // closes the databases still open
    MEngine(const MEngine&) = delete;
    MEngine& operator=(const MEngine&) = delete;

    // The company's database password for this session; empty for none. The one it replaces is wiped from memory,
    // and while one is held the program leaves no core dump.
    static void setSessionPassword(const QString& password);
    static QString sessionPassword();
    // Overwrites the text's characters with zeros where no other copy shares them, and empties it: for copies of
    // the password that a caller kept.
    static void wipe(QString& secret);

    // Opens the database in the engine's workspace; errors (missing file 3024, wrong password 3031, contention)
    // go through the triage. `Gex` is the Globale object (it enables status-bar progress), `MFormx` the batch
    // window.
    std::unique_ptr<Mdb> OpenDatabase(const QString& DataBaseName, QObject* Gex = nullptr, bool Batchx = false,
                                      QWidget* MFormx = nullptr, bool esclusivo = false);

    // Opens the file with `key` (empty: a plain file) on a connection of its own (unless this engine has it open
    // already), for programs that handle errors themselves: nothing is shown, every error is thrown as DbError (3024
    // missing, 3031 wrong key, contention). The operations of the returned database still go through the triage.
    std::unique_ptr<Mdb> OpenDatabaseKey(const QString& path, const QString& key, bool exclusive = false);

    // Creates an empty database file keyed with the session password; false when the file exists or cannot be
    // made.
    bool MCreateDatabase(const QString& path);

    // Compacts NomeDb into "<NomeDb>.tmp" and only then replaces NomeDb with it, holding the file's "in use" lock
    // exclusively (CompanyLock.h): refused, before anything is touched, while any program has it open. A failure shows
    // "repairdatabase:" NomeDb, a line feed, the error number and description, leaves NomeDb intact and gives false.
    bool RepairDataBase(const QString& NomeDb, const QString& PwdX);

    // Changes the file's key from oldPwd to newPwd (empty: no password); false, showing nothing, on any error but one:
    // while another program has the file open it says so (the file would be replaced under it).
    // The session password is the caller's to change.
    bool SettaPwD(const QString& path, const QString& oldPwd, const QString& newPwd);

    // Nested calls are savepoints: only the outermost commit makes the work durable. A commit that fails leaves no
    // transaction open: what was still open is rolled back.
    // On a full disk, an I/O error or lack of memory SQLite rolls the whole transaction back by itself. The engine
    // then holds it as failed: every later write in it, a nested BeginTrans and CommitTrans raise that error, so
    // that nothing is stored outside it nor reported as committed; Rollback ends it without error.
    // A file of the transaction that another program cut or replaced meanwhile fails BeginTrans, and CommitTrans
    // after rolling back, or after the commit when it could not have reached the file: 3043 naming the file, and so
    // does every later transaction on it.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int transactionLevel() const { return level_; }
    // Inside the outermost transaction: the connection of `db` commits before the other folders' (they commit one
    // after the other, not atomically). A run that writes another folder's file as well makes its own company's
    // commit the one that decides, and records there what the other file's change follows from, so that a crash
    // between the two commits leaves enough to complete it and never the other file's change alone.
    void commitFirst(const Mdb& db);
    // Counts the outermost transactions begun by this engine: a scoped transaction tells by it that the one it
    // began is still the one open (a deadlock or a failed commit may have ended it meanwhile).
    quint64 transactionSerial() const { return serial_; }
    // Counts every rollback in the program, of a whole transaction or back to a savepoint: a value read inside a
    // transaction is current only while no rollback has happened since it was read.
    static quint64 rollbacks();

    // A deadlock: every engine of the program rolls back what it has open and lets go of the locks its transaction
    // kept, and every record lock of the program is released, so that the programs it was blocking go on.
    static void abandonAll();

    // A scratch database's path in the private per-user folder, unique to this running program.
    static QString scratchPath(const QString& name);

    // Open databases in order of opening.
    const QList<Mdb*>& mDbs() const { return dbs_; }

    // The open database of this engine on that file, if any.
    Mdb* findOpen(const QString& path) const;

private:
    friend class Mdb;
    friend class mRecordSet;
    struct Placement {
        std::shared_ptr<corvasto::Connection> conn;
        QString schema;
    };
    // `separate`: a connection of its own even where the file could be attached. `facts`: the file as the caller
    // has just looked at it, if it has.
    Placement place(const QString& path, const QString& key, bool exclusive, bool separate,
                    const corvasto::FileFacts* facts = nullptr);
    std::unique_ptr<Mdb> adopt(const QString& path, QObject* Gex, const Placement& p);
    void release(Mdb* db);
    // The shared connection whose main file lies in the folder (a canonical path), if any.
    std::shared_ptr<corvasto::Connection> sharedIn(const QString& folder);
    void endTransaction(bool commit);
    void finishTransaction(); // what the end of the outermost transaction releases
    void join(const std::shared_ptr<corvasto::Connection>& conn);
    // Runs now outside a transaction, at its end inside one (locks taken by its writes are held until then).
    void afterTransaction(std::function<void()> action);
    // A record lock whose write is part of the open transaction: held until its end. Past a few hundred records of
    // one table the table's lock is taken instead (each byte-range lock costs more the more a file has).
    // `held` is heldKey(path, table), which a caller holding many records of one table makes once.
    void holdUntilEnd(const std::shared_ptr<corvasto::RecordLocks>& locks, const QString& path, const QString& table,
                      const QString& key, const QString& held);
    void holdUntilEnd(const std::shared_ptr<corvasto::RecordLocks>& locks, const QString& path, const QString& table,
                      const QString& key) {
        holdUntilEnd(locks, path, table, key, heldKey(path, table));
    }

    QList<Mdb*> dbs_;
    struct Shared {
        std::weak_ptr<corvasto::Connection> conn;
        QString folder;
    };
    std::vector<Shared> shared_; // one per folder
    void abandonTransaction();
    int level_ = 0;
    quint64 serial_ = 0;
    std::shared_ptr<corvasto::Transaction> tx_; // while level_ > 0
    int aliasSeq_ = 0;
    std::vector<std::shared_ptr<corvasto::Connection>> txConns_;
    std::vector<std::function<void()>> atEnd_;
    struct Held {
        std::shared_ptr<corvasto::RecordLocks> locks;
        QString path;
        QString table;
        std::vector<QString> keys;
        bool wholeTable = false;
        size_t tryTableAt = 0; // the number of keys held at which the table lock is tried next
    };
    std::map<QString, Held> held_; // by heldKey
    static QString heldKey(const QString& path, const QString& table) {
        return path + QLatin1Char('\n') + table.toLower();
    }
};
