#include "Corvasto/RecordLock.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sodium/crypto_hash_sha256.h>
#include <system_error>
#include <unistd.h>

// Lock layout. Every lock is one byte of the lock file at an offset derived from the first 62 bits of a SHA-256 of
// a domain tag and the length-prefixed UTF-8 of the case-folded table name (and of the key): records live in
// [0, 2^62), tables in [2^62, 2^63). A record lock is an exclusive lock on the record's byte plus a shared lock on
// its table's byte; a table lock is an exclusive lock on the table's byte. So record holders of one table share the
// table byte among themselves and a table lock excludes them all, in either order. Two held locks meet on one byte
// with odds of about n^2 / 2^63 for n locks held at once; a collision can only refuse a lock, never grant one twice.

namespace corvasto {

static_assert(sizeof(off_t) == 8, "lock offsets need a 64-bit off_t");

namespace {

constexpr quint64 kSpan = quint64(1) << 62;

// The UTF-8 of `s` after its length, as 4 bytes most significant first.
void addPart(crypto_hash_sha256_state& h, const QString& s) {
    // A short ASCII text (a record's key, mostly) without a conversion to allocate.
    if (s.size() <= 32) {
        unsigned char bytes[4 + 32];
        const auto n = static_cast<size_t>(s.size());
        bool ascii = true;
        for (size_t i = 0; i < n && ascii; ++i) {
            const char16_t c = s.constData()[i].unicode();
            ascii = c < 0x80;
            bytes[4 + i] = static_cast<unsigned char>(c);
        }
        if (ascii) {
            bytes[0] = bytes[1] = bytes[2] = 0;
            bytes[3] = static_cast<unsigned char>(n);
            crypto_hash_sha256_update(&h, bytes, 4 + n);
            return;
        }
    }
    const QByteArray utf8 = s.toUtf8();
    const quint32 n = quint32(utf8.size());
    const unsigned char len[4] = {uchar(n >> 24), uchar(n >> 16), uchar(n >> 8), uchar(n)};
    crypto_hash_sha256_update(&h, len, 4);
    crypto_hash_sha256_update(&h, reinterpret_cast<const unsigned char*>(utf8.constData()), quint64(utf8.size()));
}

quint64 first62(crypto_hash_sha256_state& h) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&h, digest);
    quint64 v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | digest[i];
    return v & (kSpan - 1);
}

crypto_hash_sha256_state started(char domain, const QString& table) {
    crypto_hash_sha256_state h;
    crypto_hash_sha256_init(&h);
    const auto d = static_cast<unsigned char>(domain);
    crypto_hash_sha256_update(&h, &d, 1);
    addPart(h, table);
    return h;
}

off_t recordOffset(const QString& foldedTable, const QString& key) {
    // Record after record of one table: the hash of its domain and name is taken on from where it was left.
    thread_local QString lastTable;
    thread_local crypto_hash_sha256_state lastStart;
    if (lastTable.isNull() || foldedTable != lastTable) {
        lastStart = started('R', foldedTable);
        lastTable = foldedTable;
    }
    crypto_hash_sha256_state h = lastStart;
    addPart(h, key);
    return off_t(first62(h));
}

off_t tableOffset(const QString& foldedTable) {
    crypto_hash_sha256_state h = started('T', foldedTable);
    return off_t(kSpan + first62(h));
}

// The same table comes again and again: its folded name is kept.
QString fold(const QString& table) {
    thread_local QString lastIn, lastOut;
    if (table != lastIn) {
        lastIn = table;
        lastOut = table.toCaseFolded();
    }
    return lastOut;
}

[[noreturn]] void fail(int err, const QString& what) {
    throw std::system_error(err, std::generic_category(), what.toStdString());
}

} // namespace

struct RecordLocks::State {
    int fd = -1;
    QString path;
    // folded table -> keys with a lock byte of their own, each with its byte's offset (worked out once, at the lock)
    QHash<QString, QHash<QString, off_t>> records;
    QHash<QString, QSet<QString>> covered; // folded table -> keys taken while the table was held: no byte
    QSet<QString> tables;                  // folded
    QHash<QString, off_t> tableOffsets;    // folded table -> its byte, for every table met so far

    off_t tableByte(const QString& t) {
        auto it = tableOffsets.constFind(t);
        if (it == tableOffsets.cend())
            it = tableOffsets.insert(t, tableOffset(t));
        return *it;
    }

    // False when another holder stands in the way; any other refusal means the locks cannot be trusted.
    bool set(off_t offset, short type, off_t length = 1) {
        struct flock fl = {};
        fl.l_type = type;
        fl.l_whence = SEEK_SET;
        fl.l_start = offset;
        fl.l_len = length;
        if (fcntl(fd, F_OFD_SETLK, &fl) == 0)
            return true;
        const int err = errno;
        if (type != F_UNLCK && (err == EAGAIN || err == EACCES))
            return false;
        fail(err, QStringLiteral("record lock on %1").arg(path));
    }
};

int RecordLocks::openShared(const QString& path) {
    return platform::openLockFile(QFile::encodeName(path));
}

RecordLocks::RecordLocks(const QString& databasePath) : d(std::make_unique<State>()) {
    d->path = lockFileFor(databasePath);
    d->fd = openShared(d->path);
    if (d->fd < 0)
        fail(errno, QStringLiteral("cannot open lock file %1").arg(d->path));

    // Find out now whether this file system takes byte-range locks, at both ends of the offsets in use, rather than
    // at the first record put in edit.
    for (const off_t probe : {off_t(0), off_t(2 * kSpan - 1)}) {
        struct flock fl = {};
        fl.l_type = F_RDLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = probe;
        fl.l_len = 1;
        if (fcntl(d->fd, F_OFD_SETLK, &fl) != 0) {
            const int err = errno;
            if (err == EAGAIN || err == EACCES)
                continue; // someone holds it: locks work
            ::close(d->fd);
            fail(err, QStringLiteral("file system refuses record locks on %1").arg(d->path));
        }
        fl.l_type = F_UNLCK;
        if (fcntl(d->fd, F_OFD_SETLK, &fl) != 0) {
            const int err = errno;
            ::close(d->fd);
            fail(err, QStringLiteral("record lock on %1").arg(d->path));
        }
    }
}

RecordLocks::~RecordLocks() {
    // Closing the last descriptor of the open file releases every lock taken through it.
    ::close(d->fd);
}

bool RecordLocks::tryLock(const QString& table, const QString& key, bool* byTable) {
    if (byTable)
        *byTable = false;
    const QString t = fold(table);
    // The table's own records, looked up once: the same table comes record after record.
    const auto held = d->records.find(t);
    const bool hasRecords = held != d->records.end() && !held->isEmpty();
    if (hasRecords && held->contains(key))
        return true;
    if (d->tables.contains(t)) {
        d->covered[t].insert(key);
        return true;
    }
    const off_t tableByte = d->tableByte(t);
    if (!hasRecords && !d->set(tableByte, F_RDLCK)) {
        if (byTable)
            *byTable = true;
        return false;
    }
    const off_t recordByte = recordOffset(t, key);
    bool taken = false;
    try {
        taken = d->set(recordByte, F_WRLCK);
    } catch (...) {
        if (!hasRecords)
            d->set(tableByte, F_UNLCK);
        throw;
    }
    if (!taken) {
        if (!hasRecords)
            d->set(tableByte, F_UNLCK);
        return false;
    }
    if (held != d->records.end())
        held->insert(key, recordByte);
    else
        d->records[t].insert(key, recordByte);
    return true;
}

void RecordLocks::unlock(const QString& table, const QString& key) {
    const QString t = fold(table);
    if (auto c = d->covered.find(t); c != d->covered.end() && c->remove(key)) {
        if (c->isEmpty())
            d->covered.erase(c);
        return;
    }
    auto it = d->records.find(t);
    if (it == d->records.end())
        return;
    const auto k = it->constFind(key);
    if (k == it->cend())
        return;
    d->set(*k, F_UNLCK);
    it->erase(k);
    if (it->isEmpty()) {
        d->records.erase(it);
        if (!d->tables.contains(t))
            d->set(d->tableByte(t), F_UNLCK);
    }
}

void RecordLocks::unlock(const QString& table, const std::vector<QString>& keys) {
    const QString t = fold(table);
    if (auto c = d->covered.find(t); c != d->covered.end()) {
        for (const QString& key : keys)
            c->remove(key);
        if (c->isEmpty())
            d->covered.erase(c);
    }
    auto it = d->records.find(t);
    if (it == d->records.end())
        return;
    std::vector<off_t> bytes;
    for (const QString& key : keys)
        if (const auto k = it->constFind(key); k != it->cend()) {
            bytes.push_back(*k);
            it->erase(k);
        }
    if (it->isEmpty())
        d->records.erase(it);
    if (d->records.isEmpty() && bytes.size() > 1) {
        d->set(0, F_UNLCK, off_t(kSpan)); // every record byte there is, and no table's
    } else {
        for (const off_t b : bytes)
            d->set(b, F_UNLCK);
    }
    if (!bytes.empty() && !d->records.contains(t) && !d->tables.contains(t))
        d->set(d->tableByte(t), F_UNLCK);
}

bool RecordLocks::holds(const QString& table, const QString& key) const {
    const QString t = fold(table);
    return d->records.value(t).contains(key) || d->covered.value(t).contains(key);
}

bool RecordLocks::tryLockTable(const QString& table) {
    const QString t = fold(table);
    if (d->tables.contains(t))
        return true;
    // Raises our own shared hold, if any, in place; on refusal the shared hold stays as it was.
    if (!d->set(d->tableByte(t), F_WRLCK))
        return false;
    d->tables.insert(t);
    return true;
}

void RecordLocks::unlockTable(const QString& table) {
    const QString t = fold(table);
    if (!d->tables.contains(t))
        return;
    // Records taken under the table get their own bytes first: while the table byte is still exclusive nobody else
    // holds a record of it, so none of these can be refused.
    if (auto c = d->covered.find(t); c != d->covered.end()) {
        for (const QString& key : *c) {
            const off_t recordByte = recordOffset(t, key);
            d->set(recordByte, F_WRLCK);
            d->records[t].insert(key, recordByte);
        }
        d->covered.erase(c);
    }
    // Records of the table still held keep their shared hold on the table byte.
    d->set(d->tableByte(t), d->records.contains(t) ? F_RDLCK : F_UNLCK);
    d->tables.remove(t);
}

bool RecordLocks::holdsTable(const QString& table) const {
    return d->tables.contains(fold(table));
}

void RecordLocks::unlockAll() {
    d->set(0, F_UNLCK, 0); // length 0: to the end of every possible offset
    d->records.clear();
    d->covered.clear();
    d->tables.clear();
}

std::vector<QString> RecordLocks::heldTables() const {
    return {d->tables.begin(), d->tables.end()};
}

std::vector<std::pair<QString, QString>> RecordLocks::heldRecords() const {
    std::vector<std::pair<QString, QString>> out;
    for (auto it = d->records.cbegin(); it != d->records.cend(); ++it)
        for (auto k = it->keyBegin(); k != it->keyEnd(); ++k)
            out.emplace_back(it.key(), *k);
    for (auto it = d->covered.cbegin(); it != d->covered.cend(); ++it)
        for (const QString& k : it.value())
            out.emplace_back(it.key(), k);
    return out;
}

bool RecordLocks::holdsAnything() const {
    return !d->tables.isEmpty() || !d->records.isEmpty() || !d->covered.isEmpty();
}

bool RecordLocks::holdsRecords() const {
    return !d->records.isEmpty() || !d->covered.isEmpty();
}

QString RecordLocks::lockFilePath() const {
    return d->path;
}

QString RecordLocks::lockFileFor(const QString& databasePath) {
    return databasePath + QStringLiteral(".lck");
}

bool RecordLocks::isLockFile(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".lck"), Qt::CaseInsensitive);
}

} // namespace corvasto
