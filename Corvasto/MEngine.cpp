#include "Corvasto/MEngine.h"

#include "Corvasto/CompanyFiles.h"
#include "Corvasto/CompanyLock.h"
#include "Corvasto/Connection.h"
#include "Corvasto/HotJournal.h"
#include "Corvasto/LockRegistry.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/RecordLock.h"
#include "Corvasto/merrore.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sodium/utils.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using corvasto::Connection;
using corvasto::DbError;

namespace {

std::vector<MEngine*>& engines() {
    static std::vector<MEngine*> v;
    return v;
}

QString& sessionKey() {
    static QString k;
    return k;
}

bool isScratch(const QString& canonical) {
    // The folder's canonical path, worked out again only when the folder is another.
    thread_local QString folder, canonicalFolder;
    const QString dir = platform::knownPrivateTempDir();
    if (dir != folder) {
        canonicalFolder = corvasto::canonicalPath(dir);
        folder = dir;
    }
    return canonical.startsWith(canonicalFolder + QLatin1Char('/'));
}

void syncDirectoryOf(const QString& path) {
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Replaces `target` with `replacement` in one step: the original stays whole until the copy is in its place.
void replaceFile(const QString& replacement, const QString& target) {
    if (std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(target).constData()) != 0)
        throw DbError(3045, QStringLiteral("Impossibile sostituire il file '%1'.").arg(target));
    syncDirectoryOf(target);
}

// Puts the copy `replacement`, the file `copy` (device and inode) that was written, in `target`'s place in one step
// while the copy's name still holds it: the two are exchanged, then the target is looked at, and exchanged back when
// a link or another file had been put under the copy's name meanwhile. Where the file system cannot exchange two
// names the copy is renamed after the same look.
void replaceWithCopy(const QString& replacement, const QString& target, std::pair<quint64, quint64> copy) {
    const QByteArray from = QFile::encodeName(replacement), to = QFile::encodeName(target);
    const auto holdsCopy = [&](const QByteArray& name) {
        struct stat st;
        return ::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && quint64(st.st_dev) == copy.first &&
               quint64(st.st_ino) == copy.second;
    };
    const auto replaced = [&] {
        return DbError(3045, QStringLiteral("Impossibile sostituire il file '%1': la sua copia '%2' è stata "
                                            "sostituita da un altro file.")
                                 .arg(target, replacement));
    };
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        if (!holdsCopy(to)) {
            ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE);
            throw replaced();
        }
        ::unlink(from.constData()); // the original, under the copy's name now
        syncDirectoryOf(target);
        return;
    }
    if (errno != EINVAL && errno != ENOSYS)
        throw DbError(3045, QStringLiteral("Impossibile sostituire il file '%1'.").arg(target));
    if (!holdsCopy(from))
        throw replaced();
    replaceFile(replacement, target);
}

// Holds the file's lock for the rest of the connection's life: nobody writes while it is copied.
void holdExclusively(Connection& c) {
    c.exec(QStringLiteral("PRAGMA main.locking_mode=EXCLUSIVE"), QStringLiteral("exclusive"));
    c.exec(QStringLiteral("BEGIN EXCLUSIVE"), QStringLiteral("exclusive"));
    c.exec(QStringLiteral("COMMIT"), QStringLiteral("exclusive"));
}

// A super-journal ("<main file>-mj<hex>") names the files of one multi-file commit; SQLite deletes it when the commit
// ends, and after a crash when the last hot journal naming it has been rolled back. Those it leaves behind are
// removed here, when the company's files are opened: only while this connection holds the write lock on all of them
// (no commit of theirs can be running), only those no journal in the folder names, and only those older than a
// minute (a commit whose main file is elsewhere does not take our files' write lock).
// The names in a folder that begin with `prefix`: read straight from the folder, at every open of a company file,
// without a pattern or a look at each file.
QStringList namesStartingWith(const QString& folder, const QString& prefix) {
    QStringList names;
    const QByteArray p = QFile::encodeName(prefix);
    if (DIR* d = opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* e = readdir(d))
            if (std::strncmp(e->d_name, p.constData(), static_cast<size_t>(p.size())) == 0)
                names << QFile::decodeName(e->d_name);
        closedir(d);
    }
    return names;
}

void sweepSuperJournals(Connection& c) {
    if (c.inTransaction())
        return;
    QStringList stale;
    QStringList folders;
    for (const QString& file : c.schemas()) {
        // Canonical paths: the folder and the name are the parts around the last separator.
        const qsizetype cut = file.lastIndexOf(QLatin1Char('/'));
        const QString folder = cut > 0 ? file.left(cut) : QStringLiteral("/");
        for (const QString& name : namesStartingWith(folder, file.mid(cut + 1) + QStringLiteral("-mj"))) {
            const QFileInfo mj(folder + QLatin1Char('/') + name);
            if (mj.isFile() && mj.lastModified().secsTo(QDateTime::currentDateTime()) > 60)
                stale << mj.absoluteFilePath();
        }
        if (!folders.contains(folder))
            folders << folder;
    }
    if (stale.isEmpty() || sqlite3_exec(c.handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return; // busy: next time
    QList<QByteArray> journalTails;
    for (const QString& folder : folders)
        for (const QString& j : platform::listFiles(folder, {QStringLiteral("*-journal")}))
            journalTails << corvasto::journalTail(folder + QLatin1Char('/') + j, 8192); // the name is kept at its end
    for (const QString& mj : stale) {
        const QByteArray name = QFile::encodeName(QFileInfo(mj).fileName());
        if (std::none_of(journalTails.begin(), journalTails.end(),
                         [&](const QByteArray& t) { return t.contains(name); }))
            QFile::remove(mj);
    }
    sqlite3_exec(c.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

// The keys that no recordset of the program holds (in edit, or reserved for a new row) any more: those a
// transaction's end, or its table lock, lets go.
std::vector<QString> notOwned(const QString& path, const QString& table, std::vector<QString> keys) {
    std::erase_if(keys,
                  [&](const QString& k) { return corvasto::recordOwner(path, table, k.toLongLong()) != nullptr; });
    return keys;
}

} // namespace

MEngine::MEngine() {
    engines().push_back(this);
}

void MEngine::abandonAll() {
    for (MEngine* e : engines())
        e->abandonTransaction();
    corvasto::releaseAllLocks();
}

namespace {
quint64 rollbackCount = 0;
} // namespace

quint64 MEngine::rollbacks() {
    return rollbackCount;
}

void MEngine::abandonTransaction() {
    if (level_ == 0)
        return;
    ++rollbackCount;
    for (auto& c : txConns_)
        if (c->inTransaction())
            sqlite3_exec(c->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    level_ = 0;
    try {
        finishTransaction();
    } catch (const DbError&) {
        // the locks go with releaseAllLocks all the same
    }
}

MEngine::~MEngine() {
    std::erase(engines(), this);
    const auto open = dbs_;
    for (Mdb* d : open) {
        d->mClose();
        d->engine_ = nullptr;
    }
    if (level_ > 0) {
        ++rollbackCount;
        for (auto& c : txConns_) {
            if (c->inTransaction())
                sqlite3_exec(c->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            c->tx.reset();
        }
        txConns_.clear();
        level_ = 0;
    }
    for (auto& a : atEnd_)
        a();
    for (auto& [_, h] : held_) {
        for (const QString& k : h.keys)
            h.locks->unlock(h.table, k);
        if (h.wholeTable)
            h.locks->unlockTable(h.table);
    }
}

QString MEngine::scratchPath(const QString& name) {
    const QFileInfo fi(name);
    const QString suffix = fi.suffix().isEmpty() ? QStringLiteral("mdb") : fi.suffix();
    return platform::privateTempDir() + QLatin1Char('/') + fi.completeBaseName() + QLatin1Char('-') +
           QString::number(QCoreApplication::applicationPid()) + QLatin1Char('.') + suffix;
}

void MEngine::wipe(QString& secret) {
    if (secret.isDetached() && !secret.isEmpty())
        sodium_memzero(secret.data(), size_t(secret.size()) * sizeof(QChar));
    secret = QString();
}

void MEngine::setSessionPassword(const QString& password) {
    // A core dump would write the key to disk: none while a key is held, the program's own limit back after.
    static std::optional<rlimit> coreLimit;
    static int dumpable = -1;
    if (!password.isEmpty() && !coreLimit) {
        rlimit l{};
        if (::getrlimit(RLIMIT_CORE, &l) == 0) {
            coreLimit = l;
            rlimit none = l;
            none.rlim_cur = 0;
            ::setrlimit(RLIMIT_CORE, &none);
        }
        dumpable = ::prctl(PR_GET_DUMPABLE);
        ::prctl(PR_SET_DUMPABLE, 0);
    }
    QString& held = sessionKey();
    QString previous = held;
    held = password;
    wipe(previous);
    if (password.isEmpty() && coreLimit) {
        ::setrlimit(RLIMIT_CORE, &*coreLimit);
        coreLimit.reset();
        if (dumpable > 0)
            ::prctl(PR_SET_DUMPABLE, dumpable);
    }
}
QString MEngine::sessionPassword() {
    return sessionKey();
}

std::unique_ptr<Mdb> MEngine::OpenDatabase(const QString& DataBaseName, QObject* Gex, bool Batchx, QWidget* MFormx,
                                           bool esclusivo) {
    if (Batchx && !MFormx)
        platform::dialogs().message(
            QStringLiteral("ATTENZIONE opendatabase: quando batch è true deve essere passato il parametro mformx"));
    // A name that is there as written needs no finding: the file is looked up once.
    corvasto::FileFacts facts;
    if (!DataBaseName.isEmpty() && !DataBaseName.contains(QLatin1Char('\\')))
        facts = corvasto::factsOf(DataBaseName);
    const QString path = facts.exists ? DataBaseName : platform::findPath(DataBaseName);
    if (!facts.exists)
        facts = corvasto::factsOf(path);
    return adopt(path, Gex, merrore::guard([&] {
                     // The key a file opens with: none for a plain file, else the session's.
                     return place(path, facts.plain ? QString() : sessionPassword(), esclusivo, false, &facts);
                 }));
}

std::unique_ptr<Mdb> MEngine::OpenDatabaseKey(const QString& path, const QString& key, bool exclusive) {
    return adopt(path, nullptr, place(path, key, exclusive, true));
}

std::unique_ptr<Mdb> MEngine::adopt(const QString& path, QObject* Gex, const Placement& p) {
    std::unique_ptr<Mdb> db(new Mdb(this, path, Gex));
    db->conn_ = p.conn;
    db->schema_ = p.schema;
    db->path_ = p.conn->schemas().value(p.schema);
    db->item_ = static_cast<int>(dbs_.size());
    // Reads the schemas of the connection's files: one that another program is committing to is busy meanwhile.
    merrore::guard([&] { db->refreshShadowed(); });
    dbs_.append(db.get());
    return db;
}

std::shared_ptr<Connection> MEngine::sharedIn(const QString& folder) {
    std::shared_ptr<Connection> found;
    std::erase_if(shared_, [&](const Shared& s) {
        auto c = s.conn.lock();
        if (c && !found && s.folder == folder)
            found = std::move(c);
        return s.conn.expired();
    });
    return found;
}

MEngine::Placement MEngine::place(const QString& path, const QString& key, bool exclusive, bool separate,
                                  const corvasto::FileFacts* facts) {
    // A link would open whatever file it names, anywhere, with its journals there: refused before anything else,
    // even when the file it names is open here already.
    if (struct stat st;
        facts ? facts->link : ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode))
        corvasto::refuseOtherKind(path, S_IFLNK, QStringLiteral("OpenDatabase"));
    const QString canonical = facts ? facts->canonical : corvasto::canonicalPath(path);
    const qsizetype cut = canonical.lastIndexOf(QLatin1Char('/'));
    const QString folder = cut > 0 ? canonical.left(cut) : QStringLiteral("/");
    auto shared = sharedIn(folder);
    // A file this engine has open already is used where it is: a second connection on it would, inside a
    // transaction, wait on the first one's lock for ever.
    if (!exclusive) {
        const QString existing = shared ? shared->schemaOf(canonical) : QString();
        if (!existing.isEmpty()) {
            ++shared->refs(existing);
            return {shared, existing};
        }
        for (Mdb* d : dbs_)
            if (d->conn_ && d->path_ == canonical) {
                ++d->conn_->refs(d->schema_);
                return {d->conn_, d->schema_};
            }
    }
    // A password change cut off between its files is finished before either is read.
    if (!isScratch(canonical))
        corvasto::finishRekey(canonical.isEmpty() ? path : canonical);
    bool own = separate || exclusive || isScratch(canonical) || level_ > 0;
    if (!own && shared)
        own = shared->inTransaction() ||
              shared->attachedCount() >= sqlite3_limit(shared->handle(), SQLITE_LIMIT_ATTACHED, -1);
    if (!own && !shared) {
        const corvasto::FileFacts looked = facts ? corvasto::FileFacts() : corvasto::factsOf(path);
        const corvasto::FileFacts& file = facts ? *facts : looked;
        // An idle connection on the file (kept while another connection of this program holds it open): the sweep
        // was made when that holder opened it, and is made again at the next new connection.
        shared = Connection::idle(file, key);
        const bool fresh = !shared;
        if (fresh) {
            shared = Connection::open(path, key, false, true, &file);
            shared->checkPages(QStringLiteral("main"), key);
        }
        shared_.push_back({shared, folder});
        ++shared->refs(QStringLiteral("main"));
        if (fresh)
            sweepSuperJournals(*shared);
        return {shared, QStringLiteral("main")};
    }
    if (!own) {
        const QString alias = shared->attach(path, key, QStringLiteral("db%1").arg(++aliasSeq_));
        try {
            shared->checkPages(alias, key);
        } catch (const DbError&) {
            shared->detach(alias);
            throw;
        }
        ++shared->refs(alias);
        sweepSuperJournals(*shared);
        return {shared, alias};
    }
    auto conn = Connection::open(path, key, false, false, facts);
    // Read at once for an exclusive holder: a read beside it would keep it from taking the file's lock.
    if (!isScratch(canonical))
        conn->checkPages(QStringLiteral("main"), key, exclusive);
    if (exclusive)
        holdExclusively(*conn);
    if (level_ > 0)
        join(conn);
    ++conn->refs(QStringLiteral("main"));
    return {conn, QStringLiteral("main")};
}

// A connection opened inside a transaction joins it as if it had been there from the start: an outer Rollback must
// undo its work too, so it begins at the first level and opens the savepoints of the levels above.
void MEngine::join(const std::shared_ptr<Connection>& conn) {
    if (std::find(txConns_.begin(), txConns_.end(), conn) != txConns_.end())
        return;
    if (tx_->failed) { // nothing left to join: it only refuses writes until the Rollback
        conn->tx = tx_;
        conn->txBase = 1;
        txConns_.push_back(conn);
        return;
    }
    conn->exec(QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("BeginTrans"));
    try {
        conn->checkFiles(Connection::Moment::Begun, QStringLiteral("BeginTrans"));
        for (int l = 2; l <= level_; ++l)
            conn->exec(QStringLiteral("SAVEPOINT corvasto_%1").arg(l), QStringLiteral("BeginTrans"));
    } catch (const DbError&) {
        sqlite3_exec(conn->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    conn->txBase = 1;
    conn->tx = tx_;
    txConns_.push_back(conn);
}

void MEngine::release(Mdb* db) {
    dbs_.removeAll(db);
    for (int i = 0; i < dbs_.size(); ++i)
        dbs_[i]->item_ = i;
    auto conn = db->conn_;
    if (!conn)
        return;
    int& r = conn->refs(db->schema_);
    if (--r <= 0 && db->schema_ != QLatin1String("main") && !conn->inTransaction())
        conn->detach(db->schema_);
}

Mdb* MEngine::findOpen(const QString& path) const {
    const QString c = corvasto::canonicalPath(path);
    for (Mdb* d : dbs_)
        if (d->NomeDatabase() == c)
            return d;
    return nullptr;
}

void MEngine::afterTransaction(std::function<void()> action) {
    if (level_ > 0)
        atEnd_.push_back(std::move(action));
    else
        action();
}

void MEngine::holdUntilEnd(const std::shared_ptr<corvasto::RecordLocks>& locks, const QString& path,
                           const QString& table, const QString& key, const QString& held) {
    constexpr size_t Escalate = 256;
    // Refused while another workstation holds a record of the table: each record keeps a lock of its own meanwhile,
    // and the table is tried again only every so many records, not at each.
    constexpr size_t RetryEvery = 64;
    Held& h = held_[held];
    if (!h.locks)
        h = Held{locks, path, table, {}, false, Escalate + 1};
    corvasto::onLocks(*locks, [&] {
        if (h.wholeTable) {
            if (!corvasto::recordOwner(path, table, key.toLongLong()))
                locks->unlock(table, key);
            return;
        }
        h.keys.push_back(key);
        if (h.keys.size() < h.tryTableAt)
            return;
        if (!locks->tryLockTable(table)) {
            h.tryTableAt = h.keys.size() + RetryEvery;
            return;
        }
        h.wholeTable = true;
        locks->unlock(table, notOwned(path, table, std::move(h.keys)));
        h.keys.clear();
    });
}

void MEngine::BeginTrans() {
    merrore::guard([&] {
        const int next = level_ + 1;
        if (next == 1) {
            txConns_.clear();
            for (Mdb* d : dbs_)
                if (d->conn_ && std::find(txConns_.begin(), txConns_.end(), d->conn_) == txConns_.end())
                    txConns_.push_back(d->conn_);
            // The shared connection first: it holds the company files, whose commit must be atomic.
            std::stable_partition(txConns_.begin(), txConns_.end(), [](const auto& c) { return c->shared(); });
            size_t begun = 0;
            try {
                for (; begun < txConns_.size(); ++begun) {
                    txConns_[begun]->exec(QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("BeginTrans"));
                    txConns_[begun]->txBase = 1;
                }
                for (auto& c : txConns_)
                    c->checkFiles(Connection::Moment::Begun, QStringLiteral("BeginTrans"));
            } catch (const DbError&) {
                for (size_t i = 0; i < begun; ++i)
                    sqlite3_exec(txConns_[i]->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
                txConns_.clear();
                throw;
            }
            tx_ = std::make_shared<corvasto::Transaction>();
            for (auto& c : txConns_)
                c->tx = tx_;
            ++serial_;
        } else {
            // A savepoint on a connection SQLite has rolled back would begin a transaction outside the engine's.
            if (tx_->failed)
                throw tx_->refusal({}, QStringLiteral("BeginTrans"));
            for (auto& c : txConns_)
                c->exec(QStringLiteral("SAVEPOINT corvasto_%1").arg(next), QStringLiteral("BeginTrans"));
        }
        level_ = next;
    });
}

void MEngine::commitFirst(const Mdb& db) {
    if (level_ == 0 || !db.conn_)
        return;
    const auto it = std::find(txConns_.begin(), txConns_.end(), db.conn_);
    if (it != txConns_.end())
        std::rotate(txConns_.begin(), it, it + 1);
}

void MEngine::CommitTrans() {
    endTransaction(true);
}
void MEngine::Rollback() {
    endTransaction(false);
}

void MEngine::endTransaction(bool commit) {
    const QString site = commit ? QStringLiteral("CommitTrans") : QStringLiteral("Rollback");
    if (!commit)
        ++rollbackCount;
    size_t done = 0; // a retry after contention goes on from the connection that was busy
    try {
        merrore::guard([&] {
            if (level_ == 0)
                throw DbError(3034, QStringLiteral("Commit o rollback di una transazione senza BeginTrans."), {}, site);
            if (commit && tx_->failed)
                throw tx_->refusal({}, site);
            for (; done < txConns_.size(); ++done) {
                auto& c = txConns_[done];
                if (!c->inTransaction())
                    continue; // SQLite already rolled it back after a failure
                if (c->txBase == level_) {
                    c->exec(commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"), site);
                } else if (c->txBase < level_) {
                    const QString sp = QStringLiteral("corvasto_%1").arg(level_);
                    if (!commit)
                        c->exec(QStringLiteral("ROLLBACK TO ") + sp, site);
                    c->exec(QStringLiteral("RELEASE ") + sp, site);
                }
            }
        });
    } catch (const DbError&) {
        if (level_ == 0)
            throw;
        // Whatever failed, the transaction cannot end as asked any more: what is still open is undone, so that the
        // engine is left with no transaction rather than with one half committed and still counted as open.
        ++rollbackCount;
        for (auto& c : txConns_)
            if (c->inTransaction())
                sqlite3_exec(c->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        level_ = 0;
        finishTransaction();
        throw;
    }
    // A commit is told as done only once every file it went to is still the one it wrote, whole.
    std::vector<std::shared_ptr<Connection>> committed;
    if (commit && level_ == 1)
        committed = txConns_;
    for (auto& c : txConns_)
        if (c->txBase >= level_)
            c->tx.reset();
    std::erase_if(txConns_, [&](const auto& c) { return c->txBase >= level_; });
    --level_;
    if (level_ == 0)
        finishTransaction();
    if (!committed.empty())
        merrore::guard([&] {
            for (auto& c : committed)
                c->checkFiles(Connection::Moment::Committed, site);
        });
}

void MEngine::finishTransaction() {
    for (auto& c : txConns_)
        c->tx.reset();
    txConns_.clear();
    tx_.reset();
    auto pending = std::move(atEnd_);
    atEnd_.clear();
    for (auto& a : pending)
        a();
    auto held = std::move(held_);
    held_.clear();
    for (auto& [_, h] : held)
        corvasto::onLocks(*h.locks, [&] {
            h.locks->unlock(h.table, notOwned(h.path, h.table, std::move(h.keys)));
            if (h.wholeTable) {
                // Records still in edit here were taken under the table without a lock of their own: they get one.
                for (qint64 k : corvasto::ownedRecords(h.path, h.table))
                    h.locks->tryLock(h.table, QString::number(k));
                h.locks->unlockTable(h.table);
            }
        });
}

bool MEngine::MCreateDatabase(const QString& path) {
    if (QFileInfo::exists(path))
        return false;
    try {
        auto c = Connection::open(path, sessionPassword(), true, false);
        // SQLite writes nothing until the first change; make the header (and the key check) exist now.
        c->exec(QStringLiteral("CREATE TABLE corvasto_init(x)"), QStringLiteral("MCreateDatabase"));
        c->exec(QStringLiteral("DROP TABLE corvasto_init"), QStringLiteral("MCreateDatabase"));
        return true;
    } catch (const DbError&) {
        QFile::remove(path);
        return false;
    }
}

bool MEngine::RepairDataBase(const QString& NomeDb, const QString& PwdX) {
    const QString tmp = NomeDb + QStringLiteral(".tmp");
    try {
        if (findOpen(NomeDb))
            throw DbError(3045, QStringLiteral("Il database '%1' è già in uso.").arg(NomeDb));
        if (!QFileInfo::exists(NomeDb))
            throw DbError(corvasto::err::FileNotFound, QStringLiteral("Impossibile trovare il file '%1'.").arg(NomeDb));
        // The repaired copy replaces the name: through a link it would put the linked file's content into the folder.
        if (struct stat st; ::lstat(QFile::encodeName(NomeDb).constData(), &st) == 0)
            corvasto::refuseOtherKind(NomeDb, st.st_mode, {});
        const corvasto::CompanyExclusive alone({NomeDb}, QStringLiteral("riparare l'archivio"));
        // Leftovers of an earlier run that failed or was killed, removed once no other run can be going; a failure
        // to remove shows up below.
        for (const QString& f : {tmp, tmp + QStringLiteral("-journal"), corvasto::RecordLocks::lockFileFor(tmp)})
            ::unlink(QFile::encodeName(f).constData());
        const QString key = corvasto::isPlainFile(NomeDb) ? QString() : PwdX;
        auto source = Connection::open(NomeDb, key, false, false);
        holdExclusively(*source);
        // Only the archive itself, never what a name swapped in meanwhile points to; the copy keeps its protection.
        if (const QString e = platform::copyFile(NomeDb, tmp, platform::cap::Copy, platform::Permissions::OfSource);
            !e.isEmpty())
            throw DbError(3026, QStringLiteral("Impossibile creare la copia '%1': %2.").arg(tmp, e));
        {
            auto copy = Connection::open(tmp, key, false, false);
            copy->exec(QStringLiteral("VACUUM"), QStringLiteral("RepairDataBase"));
            auto check = copy->prepare(QStringLiteral("PRAGMA main.integrity_check"), QStringLiteral("RepairDataBase"));
            if (!check.step() || check.column(0, FieldType::Text).toString() != QLatin1String("ok"))
                throw DbError(corvasto::err::Damaged, QStringLiteral("La copia compattata non è integra."));
        }
        replaceFile(tmp, NomeDb);
        QFile::remove(corvasto::RecordLocks::lockFileFor(tmp));
        return true;
    } catch (const DbError& e) {
        QFile::remove(tmp);
        QFile::remove(corvasto::RecordLocks::lockFileFor(tmp));
        platform::dialogs().message(QStringLiteral("repairdatabase:") + NomeDb + QLatin1Char('\n') +
                                    QString::number(e.number()) + QLatin1Char(' ') + e.description());
        return false;
    }
}

bool MEngine::SettaPwD(const QString& path, const QString& oldPwd, const QString& newPwd) {
    const QString tmp = path + QStringLiteral(".rekey");
    try {
        if (findOpen(path) || !QFileInfo::exists(path))
            return false;
        if (oldPwd.isEmpty() != corvasto::isPlainFile(path))
            return false; // a keyed file needs its key; a plain one has none to give
        std::unique_ptr<corvasto::CompanyExclusive> alone;
        try {
            alone =
                std::make_unique<corvasto::CompanyExclusive>(QStringList{path}, QStringLiteral("cambiare la password"));
        } catch (const DbError& e) {
            // Another program has the file open: said, since the change would pull the file from under it.
            platform::dialogs().message(e.description());
            return false;
        }
        auto c = Connection::open(path, oldPwd, false, false);
        holdExclusively(*c);
        QFile::remove(tmp);
        // An empty file is an empty database; the connection may not create one itself. It takes the original's
        // permissions before its name.
        struct stat st = {};
        const int original = platform::openRegularFile(QFile::encodeName(path), platform::Links::Refuse, &st);
        if (original < 0)
            return false;
        ::close(original);
        if (!platform::writeFile(tmp, {}, st.st_mode).isEmpty())
            return false;
        // SQLCipher re-keys a keyed file in place but cannot add or remove a key: export into a copy with the new
        // key (none for a plain file) and put the copy in place of the original in one step.
        struct stat source;
        const auto copy =
            c->attachCopy(tmp, newPwd, QStringLiteral("rekeyed"),
                          ::stat(QFile::encodeName(path).constData(), &source) == 0 ? source.st_mode : 0600,
                          QStringLiteral("SettaPwD"));
        int version = 0;
        {
            auto v = c->prepare(QStringLiteral("PRAGMA main.user_version"), QStringLiteral("SettaPwD"));
            if (v.step())
                version = v.column(0, FieldType::Long).toInt();
        }
        c->exec(QStringLiteral("SELECT sqlcipher_export('rekeyed')"), QStringLiteral("SettaPwD"));
        c->exec(QStringLiteral("PRAGMA rekeyed.user_version=%1").arg(version), QStringLiteral("SettaPwD"));
        c->exec(QStringLiteral("DETACH DATABASE rekeyed"), QStringLiteral("SettaPwD"));
        replaceWithCopy(tmp, path, copy);
        return true;
    } catch (const DbError&) {
        QFile::remove(tmp);
        return false;
    }
}
