#pragma once
// A SQLite connection and its statements, as the library's classes use them. Not for the library's callers.

#include "Corvasto/DbError.h"
#include "Corvasto/SqlText.h"
#include "Corvasto/mField.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct stat;
class Money;

namespace corvasto {

class Connection;
class InUseHold;
struct PageCheck;
struct SourceShape;

// The engine transaction a connection takes part in. On a full disk, an I/O error or lack of memory SQLite rolls
// the transaction back by itself: from then on it is failed, and a write on any of its connections is refused
// (with the error that ended it) until the engine's Rollback, so that nothing is stored outside the transaction.
struct Transaction {
    bool failed = false;
    int number = 0;
    QString description;
    DbError refusal(const QString& statement, const QString& site) const;
};

// How long SQLite itself waits on a busy file before the triage's lock window takes over.
void setBusyTimeoutMs(int ms);
// How long ago a file must have last changed, when its pages are read, for a whole verdict to be kept for later runs.
void setKeptVerdictAgeMs(int ms);
// Where a test may act while the page check goes on: the opening has looked at the file's size and is about to read
// its header (SizeRead); the read of every page has ended a run over the table or index `part` and holds no lock
// (RunEnded; called by the read's own thread); this program has committed and not yet looked at the file again
// (Committed).
enum class PageCheckPoint { SizeRead, RunEnded, Committed };
void setPageCheckHookForTests(std::function<void(PageCheckPoint point, const QString& part)> hook);
// Runs of the read of every page cut after this many rows instead of after some milliseconds (0: by time).
void setPageReadRunRowsForTests(int rows);
// Change times kept as a file system whose clock ticks this coarsely keeps them (a share that keeps two seconds):
// a change within the tick of the one before leaves the time as it was. 0: as the file system keeps them.
void setChangeTimeTickForTests(qint64 nanoseconds);

// The type of a value that is not Null, read straight from the variant (no call into Qt); 0 for a Null one, or for
// one whose nullness only Qt can tell (a pointer): the caller then asks QVariant itself.
inline int plainTypeId(const QVariant& v) {
    const auto& d = v.data_ptr();
    if (d.is_null)
        return 0;
    const QMetaType t = d.type();
    return t.flags() & QMetaType::IsPointer ? 0 : t.id();
}
int moneyTypeId();
// True when the value is not Null and already of the type a field of type `t` (and `size` characters) holds, as
// coerce would give it back unchanged.
bool ownType(const QVariant& v, FieldType t, int size);
// The same, for a value whose plainTypeId is `id`.
bool ownType(const QVariant& v, int id, FieldType t, int size);
// QVariant::isValid without the call into Qt.
inline bool plainValid(const QVariant& v) {
    return v.data_ptr().typeInterface() != nullptr;
}

// How the library stores a value; Other for a type it does not foresee, which goes in as its text.
enum class Storage { Null, Money, Bool, Integer, Real, Text, Date, DateTime, Bytes, Other };
Storage storageOf(const QVariant& v);
// Binds a value as the library stores it (Money as REAL units, dates as ISO text, bool as 0/1).
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v);
// The same, for a statement stepped before any of its parameters is bound again: a text is bound from a buffer of the
// thread's own, kept as it is until its index is bound through here again, and SQLite takes it without a copy.
void bindForStep(sqlite3_stmt* stmt, int index, const QVariant& v);
// The same, for a value whose plainTypeId is `id`.
void bindForStep(sqlite3_stmt* stmt, int index, const QVariant& v, int id);
// A currency column's stored REAL as the amount it holds; a date column's stored text as a QDate, or a QDateTime when
// it holds a time.
QVariant moneyValue(double stored);
Money storedMoney(double stored); // the same amount, without the variant
QVariant dateValue(const QString& stored);
// True when the file starts with SQLite's plain header (a file without key).
bool isPlainFile(const QString& path);
// What opening a file needs to know of it, looked at once: where it is, its size and what its first bytes tell.
struct FileFacts {
    QString canonical;
    bool exists = false;
    quint32 mode = 0;  // the file's type and permissions (through a link)
    bool link = false; // the name is a link: the rest tells of the file it names, if any
    qint64 size = 0;
    bool plain = false; // SQLite's own header: written without key
    bool wal = false;   // left in WAL mode, which SQLite keeps for the next connection
    quint64 device = 0; // the file the path names now
    quint64 inode = 0;
    std::array<char, 16> head{}; // SQLite's header, or a keyed file's salt
};
FileFacts factsOf(const QString& path);
// Throws the error of a name that no archive may have, `mode` as lstat gives it: a link (SQLite would open, play back
// and write the journals of whatever file it names, in any folder), a folder, a FIFO, a socket or a device. Nothing
// for a regular file.
void refuseOtherKind(const QString& path, quint32 mode, const QString& site);
// The error of a file that SQLite would not open as a database, `key` the key tried (empty for none): the file is
// named as empty, damaged or foreign. A keyed file is damaged when its first or second page authenticates with the
// key (the key is right), and damaged or foreign when the key, which opened another file of its folder before,
// authenticates that file's first page now (a company's files share one key); otherwise the password is wrong or the
// file damaged, which read alike. `engine` is the error SQLite gave (anything else is passed through).
DbError whyNotOpened(const QString& path, const QString& key, const DbError& engine);
// Files on which some connection of this program holds a write transaction (canonical paths).
QStringList writeLockedFiles();
// Files of the connections of this program that are reading outside a transaction, a statement stepped and not yet
// finished (each holds SQLite's read lock on its files meanwhile).
QStringList readingFiles();

class Statement {
public:
    Statement(sqlite3_stmt* stmt, QString sql, QString site, const Connection* owner)
        : stmt_(stmt), sql_(std::move(sql)), site_(std::move(site)), owner_(owner) {}
    ~Statement();
    Statement(Statement&& o) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // `?` placeholders take `positional` in order; named ones (":x", "@x", "$x") take `named` by name. Names
    // beginning ":corvasto_" are the library's own, bound by the caller after this.
    void bind(const QVariantList& positional, const QVariantMap& named = {});
    bool step(); // true on a row, false when done; throws DbError
    void reset();
    int columnCount() const;
    QVariant column(int i, FieldType t) const { return columnOf(stmt_, i, t); }
    // `storage`: the column's SQLite type when the caller has it already.
    static QVariant columnOf(sqlite3_stmt* stmt, int i, FieldType t, int storage = -1);
    sqlite3_stmt* handle() const { return stmt_; }
    const QString& sql() const { return sql_; }

private:
    static constexpr int OwnParameter = -1;   // ":corvasto_…": the caller binds it
    static constexpr int NamedParameter = -2; // taken from `named` by its name
    const std::vector<int>& parameterPlan();  // per parameter: the index into `positional`, or one of the above

    sqlite3_stmt* stmt_;
    QString sql_;
    QString site_;
    const Connection* owner_;
    std::vector<int> plan_;
    bool planned_ = false;
};

class Connection {
public:
    // Opens (creating when asked) the file as the connection's main database, keyed when `key` is not empty.
    // `facts`: the file as the caller has just looked at it (factsOf), so that it is not looked at again.
    // A shared connection is kept idle when its last user lets go while another connection of this program still
    // holds the file open (and nothing its users did is left on it), and `idle` gives it to the next open of that
    // file with that key. An idle connection holds no "in use" share; it is closed as soon as the program's last
    // holder of the file lets go.
    static std::shared_ptr<Connection> open(const QString& path, const QString& key, bool create, bool shared,
                                            const FileFacts* facts = nullptr);
    // The idle connection on the file the facts describe (the same file now, with the same header) opened with `key`;
    // null when there is none.
    static std::shared_ptr<Connection> idle(const FileFacts& file, const QString& key);
    // How many opens were given an idle connection.
    static quint64 reuses();
    // The settings every connection makes beyond those a plain SQLite connection to a plain file has, as statements:
    // its page cache, and a transaction's changes kept in memory until its commit.
    static QByteArray ownSettingsSql();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    bool shared() const { return shared_; }
    // Tells this connection from every other of the run, the closed ones included.
    quint64 serial() const { return serial_; }
    void exec(const QString& sql, const QString& site);
    Statement prepare(const QString& sql, const QString& site);
    // A statement kept prepared for the connection's life, for the writes a recordset repeats row after row. Reset
    // when the returned guard goes, so no read stays open between calls.
    class Reused {
    public:
        explicit Reused(Statement& s) : s_(s) {}
        ~Reused() { s_.reset(); }
        Reused(const Reused&) = delete;
        Reused& operator=(const Reused&) = delete;
        Statement* operator->() { return &s_; }
        Statement& operator*() { return s_; }

    private:
        Statement& s_;
    };
    Reused reuse(const QString& sql, const QString& site);
    // The same for an action statement run again with other values (the rows a save inserts), of which only the last
    // few texts are kept. A text holding more than one statement is refused (3142).
    Reused reuseWrite(const QString& sql, const QString& site, const QString& schema = {});
    DbError error(int rc, const QString& sql, const QString& site, const QString& schema = {}) const;
    bool inTransaction() const;

    // While it lives, outside a transaction, the pages read take no more memory than SQLite's default cache: for a
    // statement that reads many pages once (a count), which would otherwise fill the cache with pages nothing reads
    // again, paying an allocation for each. Inside a transaction it does nothing (the pages read there are kept).
    class PassingRead {
    public:
        explicit PassingRead(Connection& c);
        ~PassingRead();
        PassingRead(const PassingRead&) = delete;
        PassingRead& operator=(const PassingRead&) = delete;

    private:
        Connection* c_ = nullptr;
    };

    // Attaches the file under a new schema name and checks the key; gives the schema name.
    QString attach(const QString& path, const QString& key, const QString& alias);
    // Attaches as `schema`, keyed with `key` (none: plain), the empty file just made at `path` to be written as a
    // copy, giving it `mode`'s permissions through its descriptor: the file attached is the one made, never what a
    // link or another file put in its place meanwhile names. Not one of the library's schemas: the caller detaches it.
    // Gives the copy's device and inode.
    std::pair<quint64, quint64> attachCopy(const QString& path, const QString& key, const QString& schema, quint32 mode,
                                           const QString& site);
    void detach(const QString& schema);
    // Schema name of a file on this connection; empty when not there.
    QString schemaOf(const QString& path) const;
    QMap<QString, QString> schemas() const { return paths_; } // schema -> canonical path
    int attachedCount() const { return static_cast<int>(paths_.size()) - 1; }
    // Table and view names (lower case) of one schema; read again only when the schema's version has moved.
    QStringList objectNames(const QString& schema);

    // Reference counts of the Mdb objects using each schema.
    int& refs(const QString& schema) { return refs_[schema]; }

    // What recordsets learnt of their sources (columns, types, key, statements), by source; forgotten when the
    // structure changes through this connection. A recordset checks the columns it reads against it as well.
    std::map<QString, std::shared_ptr<SourceShape>> shapes;
    // Whether a row's fields can be read packed into one value by a function of this connection's (its files hold
    // UTF-8 texts): -1 until first asked.
    int packsRows = -1;

    // The error of a busy file names what the operation waits for: the write lock of every file of the connection.
    DbError tagged(DbError e) const;
    // The error of a damaged file names the file.
    DbError named(DbError e) const;

    // Whether each file is still the one opened, whole. A sync or copy tool on the shared folder can cut a file to
    // nothing or put another in its place while the program has it open; SQLite would go on trusting its page cache
    // (its header reads back as it wrote it once a commit has rewritten it) and commit into a file that holds nothing
    // else, or that nobody opens any more. Looked at when the engine's transaction has begun (its write lock held),
    // before every commit (a commit that fails the look is rolled back), after the engine's commit and when a
    // statement fails (a file cut to nothing reads as a database without tables). The first failure is kept and
    // names the file: from then on every transaction and commit on the connection is refused with it.
    // Damaged: a statement failed on a page that does not read back, in a transaction of its own that has let go of
    // the files' locks; looked at as when it began, since nothing of it can have reached the files.
    enum class Moment { Begun, Committing, Committed, Failed, Damaged };
    void checkFiles(Moment moment, const QString& site);
    // Has every page of the schema's file read once while the file stays as it was (its identity, size and change
    // time, and SQLite's mark of its commits): once in this program's run, and not again in a later run of this user
    // after a read found it whole. A file cut and written past the cut by another program reads as a whole database
    // until a page that is not there any more is read. The opening itself looks only at what a cut leaves that the
    // first page and the file's size and holes tell, in one read transaction (a commit of another program cannot
    // grow the file between the looks); the pages are read beside the user's work, on a connection of their own
    // (opened with `key`), in short read transactions that let other programs commit between them, and the file's
    // first write waits for that read: a damaged file is then refused, named, as a lost one is. The opening waits for
    // the read instead when the looks find a sign of a cut, or when `now`. Throws the damaged file's error.
    // A commit of this program on a file found whole, which no other program wrote since, leaves it found whole as
    // the commit left it: a later run reads it again only when another program changed it meanwhile.
    void checkPages(const QString& schema, const QString& key, bool now = false);
    static quint64 pageReads();       // reads of every page begun beside an opening in this run
    static quint64 pageReadsWaited(); // reads of every page an opening waited for in this run
    // Forgets this run's verdicts, as a new run starts without them; the kept ones stay.
    static void forgetPageVerdicts();
    const std::optional<DbError>& lost() const { return lost_; }

    int txBase = 0; // engine transaction level at which this connection began its transaction; 0 for none
    std::shared_ptr<Transaction> tx; // the engine transaction it is part of, if any

private:
    Connection() = default;
    static void released(Connection* c) noexcept; // the deleter: keeps the connection idle or closes it
    bool reusable() const;
    static int watch(void* self, int action, const char* a, const char* b, const char* schema, const char* trigger);
    bool walBeside(const QString& schema) const;
    void configure(const QString& schema, bool maybeWal);
    void setCacheKb(int kb) noexcept;
    static void checkWhole(qint64 size, bool plain);
    sqlite3* db_ = nullptr;
    bool shared_ = false;
    QMap<QString, QString> paths_;
    QMap<QString, bool> keyed_;
    QMap<QString, int> refs_;
    QHash<QString, std::shared_ptr<Statement>> cache_;
    // The last statements reused, found again by their text's own data without hashing it: a loop of writes asks
    // for the same one or two texts every time. The copy of each text keeps its data, so no other text has it.
    struct Recent {
        QString sql;
        Statement* statement = nullptr;
    };
    Recent recent_[2];
    int nextRecent_ = 0;
    std::vector<std::pair<QString, std::unique_ptr<Statement>>> writes_; // reuseWrite's, the latest last
    // objectNames' lists by schema, with the schema version they were read at; dropped when the schema is detached.
    std::map<QString, std::pair<qint64, QStringList>> names_;
    void forgetStatements();
    std::map<QString, std::shared_ptr<InUseHold>> inUse_; // by schema: the files this connection keeps open
    // The files this connection has open, by schema, as the program's list of open files knows them.
    std::map<QString, std::pair<quint64, quint64>> marked_;
    void markOpen(const QString& schema, const QString& path, const QString& real);
    void unmarkOpen(const QString& schema);
    struct Watched {
        QByteArray native;
        quint64 device = 0, inode = 0; // the file opened; 0: not known
        bool hadContent = false;       // not empty when opened: a database never becomes empty again
        qint64 pageSize = 0;
        qint64 expected = -1;             // the bytes its page count held when the engine's transaction began
        qint64 size = 0, allocated = 0;   // at the last look
        bool plain = false;               // SQLite's own header, readable without the key
        int fd = -1;                      // SQLite's own descriptor of the file, read with pread only; -1: not known
        bool dense = false;               // no hole when opened: every later hole was made by a cut written past
        bool inMemory = false;            // on tmpfs: blocks are pages of memory, and a hole is a page not allocated
        std::shared_ptr<PageCheck> pages; // the read of every page, until a write has waited for its verdict
        // Found whole as it was when this connection's write transaction began: its commit is followed.
        bool following = false;
        qint64 dataVersion = -1; // SQLite's count of the other programs' commits this connection has seen
    };
    // What the looks learnt; a look is no change of the connection, and a failing statement makes one too.
    mutable std::map<QString, Watched> watched_; // by schema
    mutable std::optional<DbError> lost_;
    void watchFile(const QString& schema, const QString& path);
    bool intact(Moment moment) const; // false with lost_ set
    static int unixDescriptor(sqlite3* db, const QString& schema, const QByteArray& native);
    // Whether SQLite's own descriptor of the schema's file is that of the file `device`/`inode`.
    bool holds(const QString& schema, quint64 device, quint64 inode) const;
    int pagesWritten() const;        // pages the connection's caches wrote to their files so far
    mutable int writesAtStart_ = -1; // pagesWritten when the current transaction began
    static bool shorterThanItsHeader(int fd, qint64 size, qint64 pageSize);
    static bool hasHole(const Watched& w, qint64 size, qint64 allocated);
    bool pagesWhole(Watched& w) const;  // waits for the read of every page; false with lost_ set when damaged
    bool pagesRead() const;             // the same for every file of the connection
    mutable bool pagesPending_ = false; // a file's pages are being read
    qint64 pageBytes(const QString& schema, qint64 pageSize) const; // -1 when it cannot be read now
    friend class Statement;
    static int beforeCommit(void* self);
    mutable bool committing_ = false; // the commit hook let a commit go ahead
    // After a commit, outside any transaction: the files it followed found whole as they are now.
    void followCommit() const;
    bool foundWholeNow(Watched& w, const struct ::stat& st) const; // caller holds the file's write lock
    // What decides whether an idle connection may serve another open.
    bool ready_ = false;   // opened and set up
    bool changed_ = false; // a user changed a setting, made a temporary object or attached a file by SQL of its own
    int ownWork_ = 0;      // the library attaches or detaches: not a user's change
    quint64 device_ = 0, inode_ = 0;
    std::array<char, 16> head_{};
    bool plain_ = false;
    QByteArray keyMark_; // the key, hashed with a secret of this run
    std::thread::id thread_;
    quint64 serial_ = nextSerial();
    static quint64 nextSerial();
};

// Closes the idle connections on the file: nobody in this program holds it open any more.
void dropIdle(const QString& canonicalPath);

QString canonicalPath(const QString& path);

} // namespace corvasto
