#include "Corvasto/LockRegistry.h"

#include <cerrno>
#include <map>

namespace corvasto {

namespace {
std::map<QString, std::weak_ptr<RecordLocks>>& files() {
    static std::map<QString, std::weak_ptr<RecordLocks>> m;
    return m;
}
std::map<QString, const void*>& owners() {
    static std::map<QString, const void*> m;
    return m;
}
QString ownerKey(const QString& db, const QString& table, const QString& key) {
    return db + QLatin1Char('\n') + table.toLower() + QLatin1Char('\n') + key;
}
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
    const auto it = owners().find(ownerKey(db, table, key));
    return it == owners().end() ? nullptr : it->second;
}

void setRecordOwner(const QString& db, const QString& table, const QString& key, const void* owner) {
    if (owner)
        owners()[ownerKey(db, table, key)] = owner;
    else
        owners().erase(ownerKey(db, table, key));
}

} // namespace corvasto
