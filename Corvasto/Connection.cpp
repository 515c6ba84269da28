#include "Corvasto/Connection.h"

#include "Corvasto/CompanyLock.h"
#include "Corvasto/ConnectionInternal.h"
#include "Corvasto/HotJournal.h"
#include "platform/Money.h"
#include "platform/RegularFile.h"
#include "platform/Settings.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <set>
#include <sodium/crypto_auth_hmacsha256.h>
#include <sodium/utils.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <utility>
#define SQLITE_HAS_CODEC 1 // declares SQLCipher's sqlite3_key
#include <sqlite3.h>

namespace corvasto {

using detail::busyMs;
using detail::keepFollowed;
using detail::keyMark;
using detail::keyProven;
using detail::registerExactSums;

namespace {
constexpr int CacheKb = 16384;       // the connection's page cache
constexpr int PassingCacheKb = 2000; // SQLite's default, for a read that passes over many pages once

std::set<const Connection*>& liveConnections() {
    static std::set<const Connection*> s;
    return s;
}
} // namespace

// Short: a longer wait belongs to the triage, which shows the lock window and can tell a deadlock.
std::atomic<int> detail::busyMs{100};

void setBusyTimeoutMs(int ms) {
    busyMs = ms;
}

QStringList writeLockedFiles() {
    QStringList files;
    for (const Connection* c : liveConnections())
        if (c->inTransaction())
            for (const QString& p : c->schemas())
                if (!files.contains(p))
                    files << p;
    return files;
}

QStringList readingFiles() {
    QStringList files;
    for (const Connection* c : liveConnections()) {
        if (c->inTransaction())
            continue;
        for (sqlite3_stmt* s = sqlite3_next_stmt(c->handle(), nullptr); s; s = sqlite3_next_stmt(c->handle(), s)) {
            if (!sqlite3_stmt_busy(s))
                continue;
            for (const QString& p : c->schemas())
                if (!files.contains(p))
                    files << p;
            break;
        }
    }
    return files;
}

namespace {
QByteArray firstBytes(const QString& path, qint64 n);
} // namespace

QByteArray detail::readFirstBytes(const QString& path, qint64 n) {
    return firstBytes(path, n);
}

namespace {
// What the first bytes of a database file tell before SQLite opens it.
struct FileHead {
    bool plain = false;
    bool wal = false;
    std::array<char, 16> head{};
};

// The stat of what `native` names, reached the way SQLite's opens reach it (platform::openBeneath): no folder below
// the working folder through a link, the last name followed only where `last` allows it. False, with errno,
// otherwise.
bool lookUp(const QByteArray& native, struct stat& st, platform::Links last) {
    const int fd = platform::openBeneath(native, O_PATH | O_CLOEXEC, 0, last);
    if (fd < 0)
        return false;
    // A path descriptor: closing it drops none of this program's locks on the file.
    const bool ok = ::fstat(fd, &st) == 0;
    ::close(fd);
    return ok;
}

// Up to `n` first bytes of the open file.
qint64 readFirst(int fd, char* b, qint64 n) {
    qint64 got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, b + got, size_t(n - got), got);
        if (r <= 0)
            break;
        got += r;
    }
    return got;
}

FileHead headOf(const char* b, qint64 n) {
    FileHead h;
    std::copy_n(b, std::min<qint64>(n, 16), h.head.begin());
    h.plain = n >= 16 && std::memcmp(b, "SQLite format 3", 16) == 0;
    h.wal = h.plain && n >= 20 && (b[18] == 2 || b[19] == 2);
    return h;
}

// The database files this program's connections have open, by device and inode. Closing any descriptor of a file
// drops every lock this program holds on it, a connection's included: a file in the list is never opened and closed
// by hand, its first bytes are read through a connection's own handle.
struct OpenFile {
    sqlite3* db = nullptr;
    QByteArray schema;
    QByteArray name; // its real name when it was opened
    int count = 0;
};
std::mutex openFilesMutex;
std::map<std::pair<quint64, quint64>, OpenFile>& openFiles() {
    static std::map<std::pair<quint64, quint64>, OpenFile> m;
    return m;
}

// Reads up to `n` first bytes of a file a connection has open (`size` long) through that connection's handle. Caller
// holds the mutex.
qint64 readThrough(const OpenFile& o, char* b, qint64 n, qint64 size) {
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(o.db, o.schema.constData(), SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f ||
        !f->pMethods)
        return 0;
    n = std::min(n, size);
    return n > 0 && f->pMethods->xRead(f, b, int(n), 0) == SQLITE_OK ? n : 0;
}

// The name the kernel keeps for an open file: its path with every link resolved. Empty when it has none to give.
QString realName(int fd) {
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char name[PATH_MAX];
    const ssize_t n = ::readlink(link, name, sizeof name);
    if (n <= 0 || n == ssize_t(sizeof name) || name[0] != '/')
        return {};
    const QString real = QFile::decodeName(QByteArray(name, n));
    return real.endsWith(QLatin1String(" (deleted)")) ? QString() : real;
}

// The real name a file this program has open was opened under, while that name still reaches it (`st`: the file's
// stat by `native`); empty otherwise.
QString heldName(const OpenFile& o, const QByteArray& native, const struct stat& st) {
    if (o.name.isEmpty())
        return {};
    struct stat now;
    if (o.name != native &&
        (::stat(o.name.constData(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino))
        return {};
    return QFile::decodeName(o.name);
}

// Reads up to `n` first bytes of the file at the path (`st`: its stat), and its real name when `real` is given. A file
// a connection of this program has open is read through that connection's handle; another is opened and closed here,
// in the same hold of the list, so that no connection takes the file between the look and the close.
qint64 lookAt(const QByteArray& native, const struct stat& st, char* b, qint64 n, QString* real = nullptr) {
    std::lock_guard lock(openFilesMutex);
    const auto it = openFiles().find({quint64(st.st_dev), quint64(st.st_ino)});
    if (it != openFiles().end()) {
        if (real)
            *real = heldName(it->second, native, st);
        return readThrough(it->second, b, n, st.st_size);
    }
    // Only a regular file is opened, and never so that the open waits: a FIFO would block until someone writes into
    // it, a device may act on being opened.
    if (!S_ISREG(st.st_mode))
        return 0;
    const int fd =
        platform::openBeneath(native, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0, platform::Links::Follow);
    if (fd < 0)
        return 0;
    struct stat now;
    if (::fstat(fd, &now) != 0) {
        ::close(fd);
        return 0;
    }
    // Replaced meanwhile by a file a connection has open: its descriptor is kept rather than closed.
    if (openFiles().count({quint64(now.st_dev), quint64(now.st_ino)}))
        return S_ISREG(now.st_mode) ? readFirst(fd, b, n) : 0;
    // Replaced meanwhile by something else that is not a regular file.
    const qint64 got = S_ISREG(now.st_mode) ? readFirst(fd, b, n) : 0;
    if (real && S_ISREG(now.st_mode))
        *real = realName(fd);
    ::close(fd);
    return got;
}

FileHead lookAtHead(const QByteArray& native, const struct stat& st, QString* real = nullptr) {
    char b[20];
    return headOf(b, lookAt(native, st, b, sizeof b, real));
}

// Up to `n` first bytes of the file at the path, looked at as lookAt does.
QByteArray firstBytes(const QString& path, qint64 n) {
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    if (!lookUp(native, st, platform::Links::Follow))
        return {};
    QByteArray b(n, '\0');
    b.truncate(lookAt(native, st, b.data(), n));
    return b;
}

FileHead readHead(const QString& path) {
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    if (!lookUp(native, st, platform::Links::Follow))
        return {};
    return lookAtHead(native, st);
}

// SQLite writes whole pages: a file that ends inside one was cut, and its last rows would fail at the first read.
bool wholePages(qint64 size, bool plain) {
    return size % (plain ? 512 : 1024) == 0;
}

// SQLite's page cache starts each connection with a block of a hundred page slots, threaded into a free list
// through every one of them: a new connection touches (and the system maps) some 400 kB before its first read,
// which costs more than the few pages a list or a look-up then reads. Without the block each page is allocated
// when it is first read. Set once, before SQLite's first use, as the library is loaded.
const bool pagesOnDemand = [] { return sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK; }();

// SQLite's synchronous setting when nobody sets it: FULL unless the library was built with another.
bool fullSyncByDefault() {
    static const bool full = [] {
        constexpr char Option[] = "DEFAULT_SYNCHRONOUS=";
        for (int i = 0; const char* o = sqlite3_compileoption_get(i); ++i)
            if (std::strncmp(o, Option, sizeof Option - 1) == 0)
                return std::strcmp(o + sizeof Option - 1, "2") == 0;
        return true;
    }();
    return full;
}

// What a name that is not a regular file holds, `mode` as lstat gives it.
QString kindText(quint32 mode) {
    return S_ISLNK(mode)                    ? QStringLiteral("è un collegamento")
           : S_ISDIR(mode)                  ? QStringLiteral("è una cartella")
           : S_ISFIFO(mode)                 ? QStringLiteral("è una coda FIFO")
           : S_ISSOCK(mode)                 ? QStringLiteral("è un socket")
           : S_ISCHR(mode) || S_ISBLK(mode) ? QStringLiteral("è un dispositivo")
                                            : QStringLiteral("non è un file ordinario");
}

// ---- What SQLite opens
//
// SQLite opens a database by its name, and this release cannot be told not to follow a link: what the name holds
// when SQLite gets to it is what it reads, plays a journal back into and writes, in whatever folder. Its unix layer's
// open and readlink calls are replaced once, as the library is loaded, so that SQLite never resolves or opens a link
// (a database's or a journal's, nor a folder's on the way below the working folder), never waits on a FIFO nor takes a
// device, and opens a name that an opening has just looked at only as the file it looked at. A refused open fails as
// SQLite's own "unable to open"; the opening then tells what stood under the name.

struct ExpectedFile {
    QByteArray name; // as SQLite opens it: absolute
    quint64 device = 0, inode = 0;
};
struct RefusedOpen {
    QByteArray name;
    mode_t kind = 0; // what stood there: S_IFREG for another regular file; 0: nothing refused
};
thread_local std::vector<const ExpectedFile*> expectedFiles;
thread_local RefusedOpen refusedOpen;
thread_local unsigned refusals = 0; // how many opens were refused on this thread
thread_local bool openingFolder = false;
thread_local int openings = 0; // Expecting objects alive: their openings tell the refusal themselves

using OpenCall = int (*)(const char*, int, int);
using FolderCall = int (*)(const char*, int*);
OpenCall systemOpen = nullptr;
FolderCall systemOpenFolder = nullptr;

bool heldHere(const struct stat& st) {
    std::lock_guard lock(openFilesMutex);
    return openFiles().count({quint64(st.st_dev), quint64(st.st_ino)}) > 0;
}

int checkedOpen(const char* name, int flags, int mode) {
    // The folder whose entries a commit syncs (reached as the user named it), and the devices SQLite reads itself.
    if (openingFolder || std::strcmp(name, "/dev/urandom") == 0 || std::strcmp(name, "/dev/null") == 0)
        return systemOpen(name, flags, mode);
    // Beneath the working folder, no folder on the way through a link either: a company folder replaced by one
    // after the opening looked at its archive would lead SQLite elsewhere.
    const int fd = platform::openBeneath(name, flags | O_NONBLOCK, mode_t(mode));
    if (fd < 0) {
        if (errno == ELOOP) {
            refusedOpen = {name, S_IFLNK};
            ++refusals;
        }
        return fd;
    }
    struct stat st {};
    mode_t refused = 0;
    if (::fstat(fd, &st) != 0)
        refused = S_IFMT;
    else if (!S_ISREG(st.st_mode))
        refused = st.st_mode & S_IFMT;
    else
        for (const ExpectedFile* e : expectedFiles)
            if (e->name == name && (quint64(st.st_dev) != e->device || quint64(st.st_ino) != e->inode))
                refused = S_IFREG;
    if (!refused) {
        if (!(flags & O_NONBLOCK))
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
    }
    // Closing a descriptor drops every lock this program holds on its file: a file of its own put under this name
    // keeps the descriptor.
    if (!S_ISREG(st.st_mode) || !heldHere(st))
        ::close(fd);
    refusedOpen = {name, refused};
    ++refusals;
    errno = S_ISDIR(refused) ? EISDIR : ENXIO;
    return -1;
}

// SQLite resolves a database's name that is a link and opens the file it names: it is refused instead.
ssize_t noLink(const char* name, char*, size_t) {
    refusedOpen = {name, S_IFLNK};
    ++refusals;
    errno = ELOOP;
    return -1;
}

int folderOpen(const char* name, int* fd) {
    openingFolder = true;
    const int rc = systemOpenFolder(name, fd);
    openingFolder = false;
    return rc;
}

// After pagesOnDemand: finding the layer initialises SQLite.
const bool opensChecked = [] {
    sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
    if (!vfs || vfs->iVersion < 3 || !vfs->xSetSystemCall || !vfs->xGetSystemCall)
        return false;
    systemOpen = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
    systemOpenFolder = reinterpret_cast<FolderCall>(vfs->xGetSystemCall(vfs, "openDirectory"));
    if (!systemOpen || !systemOpenFolder)
        return false;
    return vfs->xSetSystemCall(vfs, "openDirectory", reinterpret_cast<sqlite3_syscall_ptr>(&folderOpen)) == SQLITE_OK &&
           vfs->xSetSystemCall(vfs, "readlink", reinterpret_cast<sqlite3_syscall_ptr>(&noLink)) == SQLITE_OK &&
           vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&checkedOpen)) == SQLITE_OK;
}();

QByteArray absoluteName(const QByteArray& native) {
    if (native.startsWith('/'))
        return native;
    char cwd[PATH_MAX];
    return ::getcwd(cwd, sizeof cwd) ? QByteArray(cwd) + '/' + native : native;
}

// While it lives, SQLite opens `path` on this thread only as the file `device`/`inode` (when known: not 0).
class Expecting {
public:
    Expecting(const QString& path, quint64 device, quint64 inode) : path_(path) {
        refusedOpen = {};
        ++openings;
        expected_ = {absoluteName(QFile::encodeName(path)), device, inode};
        if (device || inode)
            expectedFiles.push_back(&expected_);
    }
    ~Expecting() {
        std::erase(expectedFiles, &expected_);
        --openings;
    }
    Expecting(const Expecting&) = delete;
    Expecting& operator=(const Expecting&) = delete;

    // Throws the refusal of what SQLite found under the name (or under a journal's), if it refused anything.
    void refused(const QString& site) const {
        if (!refusedOpen.kind)
            return;
        const RefusedOpen r = std::exchange(refusedOpen, {});
        const QString name = r.name == expected_.name ? path_ : QFile::decodeName(r.name);
        if (r.kind != S_IFREG)
            refuseOtherKind(name, r.kind == S_IFMT ? 0 : r.kind, site);
        replacedWhileOpening(name, site);
    }
    [[noreturn]] static void replacedWhileOpening(const QString& path, const QString& site) {
        throw DbError(err::Unrecognised,
                      QStringLiteral("Il file '%1' è stato sostituito da un altro file mentre veniva aperto: non è "
                                     "stato aperto.")
                          .arg(QFileInfo(path).absoluteFilePath()),
                      {}, site);
    }

private:
    QString path_;
    ExpectedFile expected_;
};

// The error of a statement that failed because one of SQLite's opens on this thread was refused since `before` (a
// journal put in place as a link): the file named, with what stood under its name.
std::optional<DbError> refusedOpenOf(const DbError& e, unsigned before) {
    if (!refusedOpen.kind || refusals == before || openings > 0)
        return std::nullopt;
    const RefusedOpen r = std::exchange(refusedOpen, {});
    const QString name = QFile::decodeName(r.name);
    const QString what = r.kind == S_IFREG ? QStringLiteral("è stato sostituito da un altro file mentre veniva aperto")
                                           : kindText(r.kind == S_IFMT ? 0 : r.kind);
    return DbError(e.number(), QStringLiteral("Il file '%1' non è stato aperto: %2.").arg(name, what), e.statement(),
                   e.site());
}
} // namespace

bool isPlainFile(const QString& path) {
    return readHead(path).plain;
}

FileFacts factsOf(const QString& path) {
    FileFacts f;
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    f.exists = lookUp(native, st, platform::Links::Refuse);
    // A folder on the way that is a link: SQLite's open would refuse the name as it refuses a link.
    f.link = !f.exists && errno == ELOOP;
    if (f.exists && S_ISLNK(st.st_mode)) {
        f.link = true;
        f.exists = lookUp(native, st, platform::Links::Follow);
    }
    QString c;
    if (f.exists) {
        f.mode = st.st_mode;
        f.size = st.st_size;
        f.device = st.st_dev;
        f.inode = st.st_ino;
        const FileHead h = lookAtHead(native, st, &c);
        f.plain = h.plain;
        f.wal = h.wal;
        f.head = h.head;
    }
    f.canonical = c.isEmpty() ? canonicalPath(path) : c; // held here, not readable, or missing
    return f;
}

QString canonicalPath(const QString& path) {
    const QFileInfo fi(path);
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (!lookUp(native, st, platform::Links::Refuse))
        return fi.absoluteFilePath();
    // A last name that is a link is resolved only where the door follows it: outside the held folders.
    if (S_ISLNK(st.st_mode)) {
        const QString c = lookUp(native, st, platform::Links::Follow) ? fi.canonicalFilePath() : QString();
        return c.isEmpty() ? fi.absoluteFilePath() : c;
    }
    // Its folder's real name, the folder reached as the door reaches it: resolving the path by name would follow a
    // company folder that someone replaced by a link meanwhile, and the company's lock files would be made there.
    const platform::HeldFolder folder(fi.absolutePath());
    const QString real = folder.isValid() ? realName(folder.fd()) : QString();
    return real.isEmpty() ? fi.absoluteFilePath() : real + u'/' + fi.fileName();
}

// ---- Statement

namespace {
// BEGIN IMMEDIATE or EXCLUSIVE: read-only to SQLite, yet it takes the write lock.
bool takesWriteLock(sqlite3_stmt* stmt) {
    const char* sql = sqlite3_sql(stmt);
    while (sql && std::isspace(static_cast<unsigned char>(*sql)))
        ++sql;
    if (!sql || strncasecmp(sql, "BEGIN", 5) != 0)
        return false;
    sql += 5;
    while (std::isspace(static_cast<unsigned char>(*sql)))
        ++sql;
    return strncasecmp(sql, "IMMEDIATE", 9) == 0 || strncasecmp(sql, "EXCLUSIVE", 9) == 0;
}
} // namespace

bool Statement::step() {
    Transaction* tx = owner_ ? owner_->tx.get() : nullptr;
    // Transaction control stays allowed (it counts as read-only): the engine still has to end the transaction.
    if (tx && tx->failed && !sqlite3_stmt_readonly(stmt_))
        throw tx->refusal(sql_, site_);
    // A damaged file is refused before anything reaches it: a write waits for the read's verdict, and so does a
    // transaction that takes the files' write lock at its beginning, which would hold every other program's save
    // meanwhile.
    if (owner_ && owner_->pagesPending_ && !sqlite3_stmt_busy(stmt_) &&
        (!sqlite3_stmt_readonly(stmt_) || takesWriteLock(stmt_)) && !owner_->pagesRead())
        throw DbError(owner_->lost_->number(), owner_->lost_->description(), sql_, site_);
    // Inside the engine's transaction (not undone) no statement begins one of its own.
    if (owner_ && (!tx || tx->failed) && !sqlite3_stmt_busy(stmt_) && sqlite3_get_autocommit(sqlite3_db_handle(stmt_)))
        owner_->writesAtStart_ = owner_->pagesWritten(); // a transaction of its own begins here
    const unsigned refusedBefore = refusals;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE) {
        if (owner_ && owner_->committing_)
            owner_->followCommit();
        return false;
    }
    if (owner_)
        owner_->committing_ = false;
    sqlite3* db = sqlite3_db_handle(stmt_);
    const int ext = sqlite3_extended_errcode(db);
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_reset(stmt_);
    DbError e = DbError::fromSqlite(ext ? ext : rc, text, sql_, site_, true);
    // A commit refused for a lost file, or a statement that failed on one.
    const int primary = (ext ? ext : rc) & 0xff;
    const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_IOERR;
    if (owner_ &&
        (ext == SQLITE_CONSTRAINT_COMMITHOOK ||
         !owner_->intact(damaged && sqlite3_get_autocommit(db) ? Connection::Moment::Damaged
                                                               : Connection::Moment::Failed)) &&
        owner_->lost_)
        e = DbError(owner_->lost_->number(), owner_->lost_->description(), sql_, site_);
    else if (owner_)
        e = owner_->named(owner_->tagged(e));
    if (primary == SQLITE_CANTOPEN)
        if (std::optional<DbError> refused = refusedOpenOf(e, refusedBefore))
            e = *refused;
    if (tx && !tx->failed && sqlite3_get_autocommit(db)) {
        tx->failed = true;
        tx->number = e.number();
        tx->description = e.description();
    }
    throw e;
}

// ---- Connection

DbError Connection::tagged(DbError e) const {
    // Busy inside a transaction, whose write lock the connection took at its start: it waits for the others' reads.
    if (e.number() == err::Busy && e.waitingFor().kind == LockTarget::Kind::None)
        e.waitingFor({inTransaction() ? LockTarget::Kind::Readers : LockTarget::Kind::Write, paths_.values(), {}, {}});
    return e;
}

// A database is a regular file, under its own name: a link, a FIFO, a socket, a device or a folder in its place is
// refused before SQLite or a look of ours opens it.
void refuseOtherKind(const QString& path, quint32 mode, const QString& site) {
    if (S_ISREG(mode))
        return;
    throw DbError(
        err::Unrecognised,
        QStringLiteral("Il file '%1' non è un archivio: %2.").arg(QFileInfo(path).absoluteFilePath(), kindText(mode)),
        {}, site);
}

std::shared_ptr<Connection> Connection::open(const QString& path, const QString& key, bool create, bool shared,
                                             const FileFacts* facts) {
    const QString site = QStringLiteral("OpenDatabase");
    const FileFacts looked = facts ? FileFacts() : factsOf(path);
    const FileFacts& file = facts ? *facts : looked;
    if (file.link)
        refuseOtherKind(path, S_IFLNK, site);
    if (!create && !file.exists)
        throw DbError(err::FileNotFound, QStringLiteral("Impossibile trovare il file '%1'.").arg(path), {}, site);
    if (file.exists)
        refuseOtherKind(path, file.mode, site);
    // SQLite takes an empty file for an empty database; it is nobody's archive.
    if (!create && file.size == 0)
        throw whyNotOpened(path, key, DbError(err::Unrecognised, {}, {}, site));
    if (!create)
        refuseForeignJournals(path); // before SQLite plays back the file's journal
    std::shared_ptr<Connection> c(new Connection, &Connection::released);
    c->shared_ = shared;
    c->inUse_[QStringLiteral("main")] = shareInUse(file.canonical);
    const bool plain = file.exists ? file.plain : key.isEmpty();
    const bool keyed = !key.isEmpty() || !plain;
    // A connection is used by the thread that opened it alone: no mutex around each call into SQLite.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    {
        const Expecting expected(path, file.exists ? file.device : 0, file.exists ? file.inode : 0);
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &c->db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            expected.refused(site);
            const QString text = c->db_ ? QString::fromUtf8(sqlite3_errmsg(c->db_)) : QString();
            throw DbError::fromSqlite(rc, text + QStringLiteral(" (") + path + QLatin1Char(')'), {}, site, keyed);
        }
        // Closed (by the caller's letting go of it) before anything reads or writes it beyond its header.
        if (file.exists && !c->holds(QStringLiteral("main"), file.device, file.inode))
            Expecting::replacedWhileOpening(path, site);
    }
    c->markOpen(QStringLiteral("main"), path, file.exists ? file.canonical : QString()); // a new file's is not known
    sqlite3_extended_result_codes(c->db_, 1);
    sqlite3_busy_timeout(c->db_, busyMs);
    if (!key.isEmpty()) {
        QByteArray k = key.toUtf8();
        sqlite3_key(c->db_, k.constData(), static_cast<int>(k.size()));
        sodium_memzero(k.data(), size_t(k.size()));
    }
    c->paths_.insert(QStringLiteral("main"), file.canonical);
    c->keyed_.insert(QStringLiteral("main"), keyed);
    registerExactSums(c->db_);
    liveConnections().insert(c.get());
    try {
        c->configure(QStringLiteral("main"), !plain || (file.exists && file.wal));
        checkWhole(file.size, plain);
    } catch (const DbError& e) {
        throw whyNotOpened(path, key, e);
    }
    c->watchFile(QStringLiteral("main"), path);
    sqlite3_commit_hook(c->db_, &Connection::beforeCommit, c.get());
    if (!key.isEmpty() && !plain)
        keyProven(path, key);
    if (shared) {
        c->device_ = file.device;
        c->inode_ = file.inode;
        c->head_ = file.head;
        c->plain_ = plain;
        c->keyMark_ = keyMark(key);
        c->thread_ = std::this_thread::get_id();
        sqlite3_set_authorizer(c->db_, &Connection::watch, c.get());
        // Kept idle only when the file looked at is the one SQLite opened (not one put in its place between): a
        // later open then knows the file by the path's identity alone.
        int moved = 1;
        c->ready_ = sqlite3_file_control(c->db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && !moved;
    }
    return c;
}

// ---- Idle connections

namespace {
constexpr size_t MaxIdle = 4;           // in the whole program
constexpr int IdleCacheBytes = 2 << 20; // of pages an idle connection keeps; a larger cache is let go
bool poolGone = false;                  // past the end of the program's static objects
std::atomic<quint64> reuseCount{0};

struct IdlePool {
    std::mutex m;
    std::deque<std::unique_ptr<Connection>> idle; // oldest first
    IdlePool() { liveConnections(); } // made first, so that it is still there when the pool closes its connections
    ~IdlePool() { poolGone = true; }
};
IdlePool& pool() {
    static IdlePool p;
    return p;
}

// Settings whose argument only says what to read: they leave the connection as it was.
bool onlyReads(const char* pragma) {
    for (const char* p : {"table_info", "index_info", "index_xinfo", "index_list", "foreign_key_list",
                          "foreign_key_check", "integrity_check", "quick_check"})
        if (strcasecmp(pragma, p) == 0)
            return true;
    return false;
}

// The page cache a passing read sets and puts back.
bool ownCacheSize(const char* pragma, const char* value) {
    static const std::string usual = std::to_string(-CacheKb), passing = std::to_string(-PassingCacheKb);
    return strcasecmp(pragma, "cache_size") == 0 && (value == usual || value == passing);
}
} // namespace

int Connection::watch(void* self, int action, const char* a, const char* b, const char*, const char*) {
    auto* c = static_cast<Connection*>(self);
    // The tokenizer registry takes and gives raw pointers into the program: refused as load_extension is, in one
    // answer, whatever SQLite itself would say of each form.
    if (action == SQLITE_FUNCTION && b && strcasecmp(b, "fts3_tokenizer") == 0)
        return SQLITE_DENY;
    if (c->ownWork_ > 0)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_PRAGMA:
        if (b && !onlyReads(a) && !ownCacheSize(a, b))
            c->changed_ = true;
        break;
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        c->changed_ = true;
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

bool Connection::reusable() const {
    if (!shared_ || !ready_ || changed_ || lost_ || paths_.size() != 1 || tx || inTransaction() ||
        thread_ != std::this_thread::get_id())
        return false;
    // Only the statements the connection keeps for itself are left, and none of them is running.
    qsizetype statements = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s)) {
        if (sqlite3_stmt_busy(s))
            return false;
        ++statements;
    }
    return statements == cache_.size() + static_cast<qsizetype>(writes_.size());
}

void Connection::released(Connection* c) noexcept {
    std::unique_ptr<Connection> owned(c);
    if (poolGone)
        return;
    // A file's last use in the run may end here.
    std::vector<std::pair<quint64, quint64>> files;
    for (const auto& [schema, w] : c->watched_)
        files.emplace_back(w.device, w.inode);
    keepFollowed(files);
    if (!c->reusable())
        return;
    // What its users learnt is checked again by the next one, as on a new connection.
    c->shapes.clear();
    c->refs_.clear();
    c->txBase = 0;
    const QString file = c->paths_.value(QStringLiteral("main"));
    c->inUse_.clear();
    if (!sharedInUse(file))
        return;
    int used = 0, peak = 0;
    if (sqlite3_db_status(c->db_, SQLITE_DBSTATUS_CACHE_USED, &used, &peak, 0) == SQLITE_OK && used > IdleCacheBytes)
        sqlite3_db_release_memory(c->db_);
    std::unique_ptr<Connection> oldest; // closed once the pool is let go
    std::lock_guard lock(pool().m);
    pool().idle.push_back(std::move(owned));
    if (pool().idle.size() > MaxIdle) {
        oldest = std::move(pool().idle.front());
        pool().idle.pop_front();
    }
}

std::shared_ptr<Connection> Connection::idle(const FileFacts& file, const QString& key) {
    if (poolGone || !file.exists || file.wal || file.size == 0 || !wholePages(file.size, file.plain))
        return nullptr;
    std::vector<std::unique_ptr<Connection>> replaced; // on a file that is no longer the one at the path
    std::unique_ptr<Connection> found;
    {
        std::lock_guard lock(pool().m);
        auto& kept = pool().idle;
        QByteArray mark;
        bool marked = false;
        for (auto it = kept.begin(); it != kept.end();) {
            Connection* c = it->get();
            if (c->thread_ != std::this_thread::get_id() || c->paths_.value(QStringLiteral("main")) != file.canonical) {
                ++it;
                continue;
            }
            // The file SQLite holds open is the one at the path now: while it is held open its inode is not
            // given to another file.
            if (c->device_ != file.device || c->inode_ != file.inode || c->plain_ != file.plain ||
                c->head_ != file.head) {
                replaced.push_back(std::move(*it));
                it = kept.erase(it);
                continue;
            }
            if (!marked) {
                mark = keyMark(key);
                marked = true;
            }
            if (c->keyMark_ != mark) {
                ++it;
                continue;
            }
            found = std::move(*it);
            kept.erase(it);
            break;
        }
    }
    if (!found)
        return nullptr;
    std::shared_ptr<Connection> c(found.release(), &Connection::released);
    c->inUse_[QStringLiteral("main")] = shareInUse(file.canonical);
    sqlite3_busy_timeout(c->db_, busyMs);
    ++reuseCount;
    return c;
}

quint64 Connection::reuses() {
    return reuseCount;
}

quint64 Connection::nextSerial() {
    static std::atomic<quint64> last{0};
    return ++last;
}

void dropIdle(const QString& canonicalPath) {
    if (poolGone)
        return;
    std::vector<std::unique_ptr<Connection>> dropped; // closed once the pool is let go
    std::lock_guard lock(pool().m);
    auto& kept = pool().idle;
    for (auto it = kept.begin(); it != kept.end();) {
        if ((*it)->schemas().value(QStringLiteral("main")) == canonicalPath) {
            dropped.push_back(std::move(*it));
            it = kept.erase(it);
        } else {
            ++it;
        }
    }
}

void Connection::markOpen(const QString& schema, const QString& path, const QString& real) {
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return;
    const std::pair<quint64, quint64> id{quint64(st.st_dev), quint64(st.st_ino)};
    std::lock_guard lock(openFilesMutex);
    OpenFile& o = openFiles()[id];
    if (o.count++ == 0) {
        o.db = db_;
        o.schema = schema.toUtf8();
    }
    if (o.name.isEmpty())
        o.name = QFile::encodeName(real);
    marked_[schema] = id;
}

void Connection::unmarkOpen(const QString& schema) {
    const auto m = marked_.find(schema);
    if (m == marked_.end())
        return;
    std::lock_guard lock(openFilesMutex);
    const auto it = openFiles().find(m->second);
    if (it != openFiles().end()) {
        if (--it->second.count == 0) {
            openFiles().erase(it);
        } else if (it->second.db == db_ && it->second.schema == schema.toUtf8()) {
            // Another connection of this program has the file open: its handle is read from now on.
            for (const Connection* c : liveConnections())
                for (const auto& [name, id] : c->marked_)
                    if (c != this && id == m->second) {
                        it->second.db = c->db_;
                        it->second.schema = name.toUtf8();
                    }
        }
    }
    marked_.erase(m);
}

Connection::~Connection() {
    shapes.clear();
    liveConnections().erase(this);
    forgetStatements();
    while (!marked_.empty())
        unmarkOpen(marked_.begin()->first);
    if (db_)
        sqlite3_close_v2(db_);
}

bool Connection::walBeside(const QString& schema) const {
    const char* file = sqlite3_db_filename(db_, schema.toUtf8().constData());
    if (!file || !*file)
        return false;
    struct stat st;
    return ::lstat((QByteArray(file) + "-wal").constData(), &st) == 0;
}

void Connection::configure(const QString& schema, bool maybeWal) {
    const QString q = quoteIdent(schema);
    // A recordset reads a table's pages more than once (its keys, then its rows by page, then its writes): up to
    // 16 MB of them stay in memory between the passes instead of being read from the file again.
    // Preparing it reads the file's structure: the first read, where a wrong key shows up ("file is not a
    // database"), is made here, at open, and first.
    exec(QStringLiteral("PRAGMA %1.cache_size=-%2").arg(q).arg(CacheKb), QStringLiteral("OpenDatabase"));
    // Each setting is made only where the connection would not have it already.
    // A file in WAL mode has its log beside it once read (SQLite makes one at the first read). Only such a file is
    // switched: the switch is a write, which would wait for the page check of a file read just now.
    if (maybeWal && walBeside(schema))
        exec(QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(q), QStringLiteral("OpenDatabase"));
    if (!fullSyncByDefault())
        exec(QStringLiteral("PRAGMA %1.synchronous=FULL").arg(q), QStringLiteral("OpenDatabase"));
    // A long transaction keeps its changes in memory instead of spilling them into the file under an exclusive
    // lock, so other programs go on reading (and opening the database) until its commit.
    exec(QStringLiteral("PRAGMA cache_spill=OFF"), QStringLiteral("OpenDatabase"));
}

QByteArray Connection::ownSettingsSql() {
    return QStringLiteral("PRAGMA cache_size=-%1; PRAGMA cache_spill=OFF").arg(CacheKb).toUtf8();
}

void Connection::setCacheKb(int kb) noexcept {
    for (auto it = paths_.begin(); it != paths_.end(); ++it) {
        const QByteArray sql = QStringLiteral("PRAGMA %1.cache_size=-%2").arg(quoteIdent(it.key())).arg(kb).toUtf8();
        sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr); // a cache size only: nothing to report
    }
}

Connection::PassingRead::PassingRead(Connection& c) {
    if (c.inTransaction())
        return;
    // Files that fit in the smaller cache whole (with its pages' own overhead) cannot fill the larger one.
    // Sizes of the files SQLite holds open, not looked up again by name.
    qint64 bytes = 0;
    for (auto it = c.paths_.cbegin(); it != c.paths_.cend(); ++it) {
        sqlite3_file* f = nullptr;
        sqlite3_int64 size = 0;
        if (sqlite3_file_control(c.db_, it.key().toUtf8().constData(), SQLITE_FCNTL_FILE_POINTER, &f) == SQLITE_OK &&
            f && f->pMethods && f->pMethods->xFileSize(f, &size) == SQLITE_OK)
            bytes += size;
    }
    if (bytes <= qint64(PassingCacheKb) * 1024 / 2)
        return;
    c_ = &c;
    c_->setCacheKb(PassingCacheKb);
}

Connection::PassingRead::~PassingRead() {
    if (c_)
        c_->setCacheKb(CacheKb);
}

void Connection::checkWhole(qint64 size, bool plain) {
    if (!wholePages(size, plain))
        throw DbError(err::Damaged, QStringLiteral("Il file non termina con una pagina intera."), {},
                      QStringLiteral("OpenDatabase"));
}

void Connection::exec(const QString& sql, const QString& site) {
    Statement s = prepare(sql, site);
    while (s.step()) {
    }
}

namespace {
// CREATE, DROP or ALTER: what changes the columns a recordset's source has.
bool changesStructure(const QString& sql) {
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    const QStringView head = QStringView(sql).mid(i, 6);
    return head.startsWith(u"CREATE", Qt::CaseInsensitive) || head.startsWith(u"DROP", Qt::CaseInsensitive) ||
           head.startsWith(u"ALTER", Qt::CaseInsensitive);
}
} // namespace

Statement Connection::prepare(const QString& sql, const QString& site) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare16_v2(db_, sql.utf16(), static_cast<int>(sql.size() * 2), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        if (stmt)
            sqlite3_finalize(stmt);
        throw error(rc, sql, site);
    }
    if (!stmt) // only blanks or a comment
        throw DbError(err::Syntax, QStringLiteral("Istruzione SQL vuota."), sql, site);
    if (!sqlite3_stmt_readonly(stmt) && changesStructure(sql))
        shapes.clear();
    return Statement(stmt, sql, site, this);
}

Connection::Reused Connection::reuse(const QString& sql, const QString& site) {
    if (!sql.isEmpty())
        for (const Recent& r : recent_)
            if (r.statement && r.sql.constData() == sql.constData() && r.sql.size() == sql.size())
                return Reused(*r.statement);
    auto& slot = cache_[sql];
    if (!slot)
        slot = std::make_shared<Statement>(prepare(sql, site));
    recent_[nextRecent_] = Recent{sql, slot.get()};
    nextRecent_ = (nextRecent_ + 1) % 2;
    return Reused(*slot);
}

Connection::Reused Connection::reuseWrite(const QString& sql, const QString& site, const QString& schema) {
    constexpr size_t Kept = 16;
    for (auto it = writes_.rbegin(); it != writes_.rend(); ++it)
        if (it->first == sql) {
            if (it != writes_.rbegin())
                std::swap(*it, writes_.back());
            return Reused(*writes_.back().second);
        }
    sqlite3_stmt* stmt = nullptr;
    const char16_t* tail = nullptr;
    const int rc = sqlite3_prepare16_v2(db_, sql.utf16(), static_cast<int>(sql.size() * 2), &stmt,
                                        reinterpret_cast<const void**>(&tail));
    if (rc != SQLITE_OK) {
        if (stmt)
            sqlite3_finalize(stmt);
        throw error(rc, sql, site, schema);
    }
    auto s = std::make_unique<Statement>(stmt, sql, site, this);
    if (!stmt)
        throw DbError(err::Syntax, QStringLiteral("Istruzione SQL vuota."), sql, site);
    const QString rest = tail ? QString::fromUtf16(tail).trimmed() : QString();
    if (!rest.isEmpty() && rest != u";")
        throw DbError(3142, QStringLiteral("Caratteri trovati dopo la fine dell'istruzione SQL."), sql, site);
    if (!sqlite3_stmt_readonly(stmt) && changesStructure(sql))
        shapes.clear();
    if (writes_.size() == Kept)
        writes_.erase(writes_.begin());
    writes_.emplace_back(sql, std::move(s));
    return Reused(*writes_.back().second);
}

void Connection::forgetStatements() {
    for (Recent& r : recent_)
        r = Recent();
    cache_.clear();
    writes_.clear();
}

DbError Connection::error(int rc, const QString& sql, const QString& site, const QString& schema) const {
    const int ext = sqlite3_extended_errcode(db_);
    bool keyed = false;
    if (!schema.isEmpty())
        keyed = keyed_.value(schema);
    else
        for (bool k : keyed_)
            keyed = keyed || k;
    return named(DbError::fromSqlite(ext ? ext : rc, QString::fromUtf8(sqlite3_errmsg(db_)), sql, site, keyed));
}

DbError Connection::named(DbError e) const {
    if (e.number() != err::Damaged)
        return e;
    // The file whose pages do not all read back; every file of the connection when that cannot be told.
    QStringList files;
    for (auto it = paths_.cbegin(); it != paths_.cend() && paths_.size() > 1; ++it) {
        const QByteArray sql = QStringLiteral("PRAGMA %1.quick_check(1)").arg(quoteIdent(it.key())).toUtf8();
        sqlite3_stmt* s = nullptr;
        bool whole = false;
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            whole = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok") == 0;
        sqlite3_finalize(s);
        if (!whole)
            files << it.value();
    }
    if (files.isEmpty())
        files = paths_.values();
    const QString text = files.size() == 1
                             ? QStringLiteral("Il file '%1' è danneggiato: una sua parte non può essere letta.")
                             : QStringLiteral("Uno dei file '%1' è danneggiato: una sua parte non può essere letta.");
    return DbError(err::Damaged, text.arg(files.join(QStringLiteral("', '"))), e.statement(), e.site());
}

// ---- SQLite's own descriptor of a file

namespace {
// The first bytes of SQLite's unix file object, as every SQLite release since 3.7 lays them out.
struct UnixFileHead {
    const sqlite3_io_methods* methods;
    sqlite3_vfs* vfs;
    void* inode;
    int fd;
};
} // namespace

int Connection::unixDescriptor(sqlite3* db, const QString& schema, const QByteArray& native) {
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db, schema.toUtf8().constData(), SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f ||
        !f->pMethods)
        return -1;
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs || qstrncmp(vfs->zName, "unix", 4) != 0)
        return -1;
    const int fd = reinterpret_cast<const UnixFileHead*>(f)->fd;
    // Taken only when it is the descriptor of the file itself.
    struct stat mine, file;
    if (fd < 0 || ::fstat(fd, &mine) != 0 || ::stat(native.constData(), &file) != 0 || mine.st_dev != file.st_dev ||
        mine.st_ino != file.st_ino)
        return -1;
    return fd;
}

bool Connection::holds(const QString& schema, quint64 device, quint64 inode) const {
    sqlite3_file* f = nullptr;
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (sqlite3_file_control(db_, schema.toUtf8().constData(), SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f ||
        !f->pMethods || !vfs || qstrncmp(vfs->zName, "unix", 4) != 0)
        return opensChecked; // its open was checked, when SQLite's descriptor cannot be looked at
    struct stat st;
    const int fd = reinterpret_cast<const UnixFileHead*>(f)->fd;
    return fd >= 0 && ::fstat(fd, &st) == 0 && quint64(st.st_dev) == device && quint64(st.st_ino) == inode;
}

void Connection::checkFiles(Moment moment, const QString& site) {
    if (!intact(moment))
        throw DbError(lost_->number(), lost_->description(), {}, site);
}

int Connection::beforeCommit(void* self) {
    auto* c = static_cast<Connection*>(self);
    c->committing_ = c->intact(Moment::Committing);
    return c->committing_ ? 0 : 1;
}

bool Connection::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

QString Connection::attach(const QString& path, const QString& key, const QString& alias) {
    const QString site = QStringLiteral("OpenDatabase");
    ++ownWork_;
    const auto done = qScopeGuard([this] { --ownWork_; });
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    if (!lookUp(native, st, platform::Links::Refuse)) {
        if (errno == ELOOP)
            refuseOtherKind(path, S_IFLNK, site);
        throw DbError(err::FileNotFound, QStringLiteral("Impossibile trovare il file '%1'.").arg(path), {}, site);
    }
    refuseOtherKind(path, st.st_mode, site);
    refuseForeignJournals(path);
    const FileHead head = readHead(path);
    const bool keyed = !key.isEmpty() || !head.plain;
    keyed_.insert(alias, keyed);
    Statement s = prepare(QStringLiteral("ATTACH DATABASE ? AS %1 KEY :corvasto_key").arg(quoteIdent(alias)), site);
    s.bind({path});
    // The key goes to SQLite from a buffer of ours, wiped after, not as a copy that SQLite frees as it is.
    QByteArray keyBytes = key.toUtf8();
    const auto wipeKey = qScopeGuard([&] { sodium_memzero(keyBytes.data(), size_t(keyBytes.size())); });
    sqlite3_bind_text(s.handle(), 2, keyBytes.constData(), int(keyBytes.size()), SQLITE_STATIC);
    const QString canonical = canonicalPath(path);
    inUse_[alias] = shareInUse(canonical);
    if (QFileInfo(path).size() == 0) {
        inUse_.erase(alias);
        keyed_.remove(alias);
        throw whyNotOpened(path, key, DbError(err::Unrecognised, {}, {}, site));
    }
    const Expecting expected(path, st.st_dev, st.st_ino);
    try {
        s.step();
    } catch (const DbError& e) {
        inUse_.erase(alias);
        keyed_.remove(alias);
        expected.refused(site);
        const int ext = sqlite3_extended_errcode(db_);
        if (e.number() == err::Busy)
            throw tagged(DbError::fromSqlite(ext, QString::fromUtf8(sqlite3_errmsg(db_)), {}, site, keyed));
        if (lost_)
            throw e; // the connection's kept failure, which names its own file
        throw whyNotOpened(path, key,
                           DbError::fromSqlite(ext, QString::fromUtf8(sqlite3_errmsg(db_)), {}, site, keyed));
    }
    if (!holds(alias, st.st_dev, st.st_ino)) {
        detach(alias);
        Expecting::replacedWhileOpening(path, site);
    }
    paths_.insert(alias, canonical);
    markOpen(alias, path, canonical);
    try {
        configure(alias, !head.plain || head.wal);
        checkWhole(QFileInfo(path).size(), head.plain);
        if (!key.isEmpty() && !head.plain)
            keyProven(path, key);
        watchFile(alias, path);
    } catch (const DbError& e) {
        detach(alias);
        // Busy, or the connection's kept failure: a file already on the connection whose pages do not read back
        // fails the statements made here, and is named by it, not this file.
        if (e.number() == err::Busy || lost_)
            throw e;
        throw whyNotOpened(path, key,
                           DbError(e.number() == err::Unrecognised && keyed ? err::WrongPassword : e.number(),
                                   e.description(), {}, site));
    }
    return alias;
}

std::pair<quint64, quint64> Connection::attachCopy(const QString& path, const QString& key, const QString& schema,
                                                   quint32 mode, const QString& site) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    const int fd = platform::openRegularFile(native, platform::Links::Refuse, &st);
    if (fd < 0) {
        struct stat now;
        if (::lstat(native.constData(), &now) != 0)
            throw DbError(err::FileNotFound, QStringLiteral("Impossibile trovare il file '%1'.").arg(path), {}, site);
        refuseOtherKind(path, now.st_mode, site);
        Expecting::replacedWhileOpening(path, site);
    }
    // The copy just made is empty and this user's: a file with content, one of this program's open files (whose
    // descriptor is kept, closing it would drop the program's locks on it) or somebody else's is another.
    if (heldHere(st))
        Expecting::replacedWhileOpening(path, site);
    const bool made = st.st_size == 0 && ::fchmod(fd, mode & 0777) == 0;
    ::close(fd);
    if (!made)
        Expecting::replacedWhileOpening(path, site);
    const Expecting expected(path, st.st_dev, st.st_ino);
    Statement s = prepare(QStringLiteral("ATTACH DATABASE ? AS %1 KEY :corvasto_key").arg(quoteIdent(schema)), site);
    s.bind({path});
    QByteArray keyBytes = key.toUtf8();
    const auto wipeKey = qScopeGuard([&] { sodium_memzero(keyBytes.data(), size_t(keyBytes.size())); });
    sqlite3_bind_text(s.handle(), 2, keyBytes.constData(), int(keyBytes.size()), SQLITE_STATIC);
    try {
        s.step();
    } catch (const DbError&) {
        expected.refused(site);
        throw;
    }
    if (!holds(schema, st.st_dev, st.st_ino)) {
        exec(QStringLiteral("DETACH DATABASE %1").arg(quoteIdent(schema)), site);
        Expecting::replacedWhileOpening(path, site);
    }
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

void Connection::detach(const QString& schema) {
    ++ownWork_;
    const auto done = qScopeGuard([this] { --ownWork_; });
    forgetStatements(); // statements on the schema would keep it from going
    shapes.clear();
    if (const auto w = watched_.find(schema); w != watched_.end())
        keepFollowed({{w->second.device, w->second.inode}});
    Statement s = prepare(QStringLiteral("DETACH DATABASE %1").arg(quoteIdent(schema)), QStringLiteral("mClose"));
    s.step();
    paths_.remove(schema);
    names_.erase(schema);
    inUse_.erase(schema);
    keyed_.remove(schema);
    refs_.remove(schema);
    watched_.erase(schema);
    unmarkOpen(schema);
}

QString Connection::schemaOf(const QString& path) const {
    const QString c = canonicalPath(path);
    for (auto it = paths_.begin(); it != paths_.end(); ++it)
        if (it.value() == c)
            return it.key();
    return {};
}

QStringList Connection::objectNames(const QString& schema) {
    // The version is in the file's header and moves with every change of the structure, this program's or another's.
    qint64 version = -1;
    {
        Statement v =
            prepare(QStringLiteral("PRAGMA %1.schema_version").arg(quoteIdent(schema)), QStringLiteral("OpenDatabase"));
        if (v.step())
            version = v.column(0, FieldType::Long).toLongLong();
    }
    if (const auto it = names_.find(schema); it != names_.end() && version >= 0 && it->second.first == version)
        return it->second.second;
    QStringList names;
    Statement s = prepare(QStringLiteral("SELECT lower(name) FROM %1.sqlite_master WHERE type IN ('table','view')")
                              .arg(quoteIdent(schema)),
                          QStringLiteral("OpenDatabase"));
    while (s.step())
        names << s.column(0, FieldType::Text).toString();
    names_[schema] = {version, names};
    return names;
}

} // namespace corvasto
