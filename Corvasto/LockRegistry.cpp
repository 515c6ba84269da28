/*
 * Keeps the program's tables of record locks: one shared RecordLocks for each path, and a list of
 * which owner holds which record. A file and table pair is first turned into a number, and claims,
 * lookups and releases then search the list by that number and the key. Changing an owner in the
 * list takes or drops no lock in the RecordLocks objects. heldLocks reports what is held across
 * the files, and releaseAllLocks empties both sides.
 */
#include "Corvasto/LockRegistry.h"

#include "Corvasto/Connection.h"

#include <algorithm>
#include <cerrno>
#include <map>

namespace corvasto {

namespace {
// Weak pointers: a RecordLocks lives only as long as someone outside holds it. An expired entry
// stays in the map and is filled again by locksFor.
std::map<QString, std::weak_ptr<RecordLocks>>& files() {
    static std::map<QString, std::weak_ptr<RecordLocks>> m;
    return m;
}
// Which recordset of the program holds a record: looked up at every lock and unlock. Only records in edit or
// reserved for a new row are held, a few at a time: a list searched in order is quickest. Each file and table pair
// gets a number once, so that an entry compares two integers.
struct Owned {
    int space; // the file and table
    qint64 key;
    const void* owner;
};
std::vector<Owned> ownedList; // constant-initialised: no guard to pass at every lookup
std::vector<Owned>& owners() {
    return ownedList;
}
std::vector<Owned>::iterator findOwned(int space, qint64 key) {
    auto& v = owners();
    return std::find_if(v.begin(), v.end(), [&](const Owned& o) { return o.key == key && o.space == space; });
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
struct Space {
    QString db;
    QString table; // case-folded
};
std::vector<Space>& spaces() {
    static std::vector<Space> v;
    return v;
}
// The same file and table come again and again, most often as the same strings: the last pair is kept.
int spaceOf(const QString& db, const QString& table) {
    // The table is remembered as spelled, not folded: "Clienti" followed by "CLIENTI" misses this
    // shortcut, yet the search below finds the same entry.
    static QString lastDb, lastTable;
    static int last = -1;
    auto same = [](const QString& a, const QString& b) {
        return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
    };
    if (last >= 0 && same(table, lastTable) && same(db, lastDb))
        return last;
    const QString t = folded(table);
    auto& v = spaces();
    auto it = std::find_if(v.begin(), v.end(), [&](const Space& s) { return s.table == t && s.db == db; });
    if (it == v.end())
        it = v.insert(v.end(), Space{db, t});
    lastDb = db;
    lastTable = table;
    // The number is the entry's position. Entries are never removed, so a number once given stays
    // valid for the whole run.
    last = static_cast<int>(it - v.begin());
    return last;
}
} // namespace

int detail::lockReleases = 0;

std::shared_ptr<RecordLocks> locksFor(const QString& path) {
    // Creates an empty slot for a new path; if the constructor throws, the slot stays empty and
    // the next call tries again.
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

QString lockFileReason(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("la cartella non esiste");
    case EISDIR:
        return QStringLiteral("al suo posto c'è una cartella");
    case ELOOP:
        return QStringLiteral("al suo posto c'è un collegamento ad un altro file");
    case ENXIO:
        return QStringLiteral("al suo posto c'è un file speciale (coda FIFO, socket o dispositivo)");
    case EACCES:
    case EPERM:
        return QStringLiteral("accesso negato");
    case EROFS:
        return QStringLiteral("il disco è di sola lettura");
    case ENOSPC:
        return QStringLiteral("il disco è pieno");
    case ENOLCK:
    case EOPNOTSUPP:
    case EINVAL:
        return QStringLiteral("il disco non consente di bloccare i record");
    default:
        return QStringLiteral("errore di sistema %1").arg(err);
    }
}

bool notALockFile(int err) {
    return err == ELOOP || err == EISDIR || err == ENXIO;
}

DbError lockFileError(const std::system_error& e, const QString& lockFile) {
    return DbError(err::DiskError, QStringLiteral("Impossibile usare il file dei blocchi dei record '%1': %2.")
                                       .arg(lockFile, lockFileReason(e.code().value())));
}

int recordSpace(const QString& db, const QString& table) {
    return spaceOf(db, table);
}

const void* recordOwner(int space, qint64 key) {
    if (owners().empty())
        return nullptr;
    const auto it = findOwned(space, key);
    return it == owners().end() ? nullptr : it->owner;
}

const void* recordOwner(const QString& db, const QString& table, qint64 key) {
    // With nothing held, the answer comes without giving the pair a number.
    return owners().empty() ? nullptr : recordOwner(spaceOf(db, table), key);
}

// A null owner releases the record; any other replaces the present holder without asking, unlike
// claimRecord.
void setRecordOwner(int space, qint64 key, const void* owner) {
    auto& v = owners();
    if (!owner && v.empty())
        return;
    const auto it = findOwned(space, key);
    if (owner) {
        if (it == v.end())
            v.push_back(Owned{space, key, owner});
        else
            it->owner = owner;
    } else if (it != v.end()) {
        *it = v.back();
        // The last entry has just been copied over the released one, so nothing shifts: releasing
        // A from A, B, C leaves C, B. The list's order means nothing.
        v.pop_back();
    }
}

// Returns the holder after the call: the given owner if the record was free, otherwise the one
// already there, left in place. The caller holds the record when the result equals the owner it
// passed, which must not be null, since recordOwner answers null for a free record.
const void* claimRecord(int space, qint64 key, const void* owner) {
    auto& v = owners();
    const auto it = findOwned(space, key);
    if (it != v.end())
        return it->owner;
    v.push_back(Owned{space, key, owner});
    return owner;
}

void setRecordOwner(const QString& db, const QString& table, qint64 key, const void* owner) {
    if (!owner && owners().empty())
        return;
    setRecordOwner(spaceOf(db, table), key, owner);
}

// The keys are copied, so records can be released while walking the result.
std::vector<qint64> ownedRecords(const QString& db, const QString& table) {
    std::vector<qint64> out;
    const int space = spaceOf(db, table);
    for (const Owned& o : owners())
        if (o.space == space)
            out.push_back(o.key);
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
    for (const QString& f : readingFiles())
        out.push_back({LockTarget::Kind::Read, {f}, {}, {}});
    return out;
}

void releaseAllLocks() {
    for (const auto& [path, weak] : files())
        if (const auto locks = weak.lock())
            onLocks(*locks, [&] { locks->unlockAll(); });
    // Owners go too, or released records would still look held. Space numbers are kept, so those
    // handed out earlier still work.
    owners().clear();
    ++detail::lockReleases;
}

} // namespace corvasto
