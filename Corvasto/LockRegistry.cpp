#include "Corvasto/LockRegistry.h"

#include "Corvasto/Connection.h"

#include <QHash>
#include <cerrno>
#include <map>

namespace corvasto {

namespace {
std::map<QString, std::weak_ptr<RecordLocks>>& files() {
    static std::map<QString, std::weak_ptr<RecordLocks>> m;
    return m;
}
// Which recordset of the program holds a record: looked up at every lock and unlock, so a hash on the three parts
// with no text built per call.
struct OwnerKey {
    QString db;
    QString table; // case-folded
    QString key;
    bool operator==(const OwnerKey&) const = default;
};
size_t qHash(const OwnerKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.table, k.key); // the file's path, long and nearly always the same, is left to ==
}
QHash<OwnerKey, const void*>& owners() {
    static QHash<OwnerKey, const void*> m;
    return m;
}
// Folding the same table name for every record is most of a lookup: the last one is kept.
QString folded(const QString& table) {
    thread_local QString lastIn, lastOut;
    if (table != lastIn) {
        lastIn = table;
        lastOut = table.toCaseFolded();
    }
    return lastOut;
}
OwnerKey ownerKey(const QString& db, const QString& table, const QString& key) {
    return {db, folded(table), key};
}
int generation = 0;
} // namespace

std::shared_ptr<RecordLocks> locksFor(const QString& path) {
    auto& slot = files()[path];
    if (auto existing = slot.lock())
        return existing;
    try {
        auto made = std::make_shared<RecordLocks>(path);
        slot = made;
        return made;
    } catch (const std::system_error& e) {
        throw lockFileError(e, RecordLocks::lockFileFor(path));
    }
}

DbError lockFileError(const std::system_error& e, const QString& lockFile) {
    QString reason;
    switch (e.code().value()) {
    case ENOENT:
    case ENOTDIR:
        reason = QStringLiteral("la cartella non esiste");
        break;
    case EISDIR:
        reason = QStringLiteral("al suo posto c'è una cartella");
        break;
    case EACCES:
    case EPERM:
        reason = QStringLiteral("accesso negato");
        break;
    case EROFS:
        reason = QStringLiteral("il disco è di sola lettura");
        break;
    case ENOSPC:
        reason = QStringLiteral("il disco è pieno");
        break;
    case ENOLCK:
    case EOPNOTSUPP:
    case EINVAL:
        reason = QStringLiteral("il disco non consente di bloccare i record");
        break;
    default:
        reason = QStringLiteral("errore di sistema %1").arg(e.code().value());
    }
    return DbError(err::DiskError,
                   QStringLiteral("Impossibile usare il file dei blocchi dei record '%1': %2.").arg(lockFile, reason));
}

const void* recordOwner(const QString& db, const QString& table, const QString& key) {
    if (owners().isEmpty())
        return nullptr;
    return owners().value(ownerKey(db, table, key), nullptr);
}

void setRecordOwner(const QString& db, const QString& table, const QString& key, const void* owner) {
    if (owner)
        owners().insert(ownerKey(db, table, key), owner);
    else if (!owners().isEmpty())
        owners().remove(ownerKey(db, table, key));
}

std::vector<QString> ownedRecords(const QString& db, const QString& table) {
    std::vector<QString> out;
    const QString t = folded(table);
    for (auto it = owners().cbegin(); it != owners().cend(); ++it)
        if (it.key().db == db && it.key().table == t)
            out.push_back(it.key().key);
    return out;
}

std::vector<LockTarget> heldLocks() {
    std::vector<LockTarget> out;
    for (const auto& [path, weak] : files()) {
        const auto locks = weak.lock();
        if (!locks || !locks->holdsAnything())
            continue;
        for (const QString& t : locks->heldTables())
            out.push_back({LockTarget::Kind::Table, {path}, t, {}});
        for (const auto& [t, k] : locks->heldRecords())
            out.push_back({LockTarget::Kind::Record, {path}, t, k});
    }
    for (const QString& f : writeLockedFiles())
        out.push_back({LockTarget::Kind::Write, {f}, {}, {}});
    return out;
}

void releaseAllLocks() {
    for (const auto& [path, weak] : files())
        if (const auto locks = weak.lock())
            onLocks(*locks, [&] { locks->unlockAll(); });
    owners().clear();
    ++generation;
}

int lockGeneration() {
    return generation;
}

} // namespace corvasto
