#include "Corvasto/LockRegistry.h"

#include "Corvasto/DbError.h"
#include "Corvasto/RecordLock.h"

#include <map>
#include <stdexcept>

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
    } catch (const std::runtime_error& e) {
        throw DbError(err::DiskError, QStringLiteral("Impossibile bloccare i record: ") + QString::fromUtf8(e.what()));
    }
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
