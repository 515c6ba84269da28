/*
 * Keeps one hold per database file for the whole program, in a map from canonical path to a weak
 * pointer. Opening a connection and starting work on the whole file both look in that map first,
 * and only when no hold is alive do they open the lock file and lock its byte, shared or
 * exclusive. The hold owns the locked descriptor, so the lock lasts until the last shared pointer
 * to it goes.
 */
#include "Corvasto/CompanyLock.h"

#include "Corvasto/Connection.h"
#include "Corvasto/LockRegistry.h"
#include "Corvasto/RecordLock.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace corvasto {

namespace {
// Outside the record offsets and clear of the probe at the last offset; a table's offset lands here with odds of
// 2^-62.
constexpr off_t InUseByte = off_t((quint64(1) << 63) - 2);

bool lockInUse(int fd, short type) {
    // Zeroed because open file description locks require l_pid to be 0. F_OFD_SETLK does not wait:
    // a conflicting lock makes this false at once.
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = InUseByte;
    fl.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}
} // namespace

class InUseHold {
public:
    // Takes over `fd`, which must already carry the lock that `exclusive` states.
    InUseHold(int fd, bool exclusive, const QString& path) : fd_(fd), exclusive_(exclusive), path_(path) {}
    ~InUseHold() {
        ::close(fd_);
        dropIdle(path_); // kept only for the program's holders of the file: there are none left
    }
    InUseHold(const InUseHold&) = delete;
    InUseHold& operator=(const InUseHold&) = delete;
    bool exclusive() const { return exclusive_; }

private:
    int fd_;
    bool exclusive_;
    QString path_;
};

namespace {
// Weak, so that the map itself never keeps a file locked; an expired entry stays and its slot is
// filled again by the next hold.
std::map<QString, std::weak_ptr<InUseHold>>& holds() {
    static std::map<QString, std::weak_ptr<InUseHold>> m;
    return m;
}

int openFor(const QString& path) {
    return RecordLocks::openShared(RecordLocks::lockFileFor(path));
}
} // namespace

std::shared_ptr<InUseHold> shareInUse(const QString& path) {
    auto& slot = holds()[path];
    if (auto held = slot.lock())
        return held;
    const int fd = openFor(path);
    if (fd < 0) {
        // Saved first, since later calls may overwrite errno.
        const int err = errno;
        if (notALockFile(err))
            throw lockFileError(std::system_error(err, std::generic_category()), RecordLocks::lockFileFor(path));
        return nullptr;
    }
    if (!lockInUse(fd, F_RDLCK)) {
        ::close(fd);
        throw DbError(3006,
                      QStringLiteral("Il database '%1' è in uso esclusivo da parte di un altro programma (riparazione "
                                     "o cambio della password in corso).")
                          .arg(path),
                      {}, QStringLiteral("OpenDatabase"));
    }
    auto made = std::make_shared<InUseHold>(fd, false, path);
    slot = made;
    return made;
}

bool sharedInUse(const QString& path) {
    // find, not [], so that asking adds no entry.
    const auto it = holds().find(path);
    if (it == holds().end())
        return false;
    const auto held = it->second.lock();
    return held && !held->exclusive();
}

bool inUseAnywhere(const QString& path) {
    if (const auto it = holds().find(path); it != holds().end() && !it->second.expired())
        return true;
    // A lock file is made by the first opening of its file; where there is none, nobody has the file open.
    const int fd =
        platform::openRegularFile(QFile::encodeName(RecordLocks::lockFileFor(path)), platform::Links::Refuse);
    if (fd < 0)
        return false;
    struct flock fl = {};
    // Asks about a write lock because it conflicts with shared and exclusive holds alike; a read
    // lock would miss the shared ones. With another program's shared hold, l_type comes back as
    // F_RDLCK and the answer is true; with none it becomes F_UNLCK.
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = InUseByte;
    fl.l_len = 1;
    const bool held = fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd); // the holds are locks of open file descriptions: closing this one drops none
    return held;
}

// If the second file is refused, the exception destroys holds_, which releases the first. A file
// listed twice finds its own exclusive hold and is passed over.
CompanyExclusive::CompanyExclusive(const QStringList& files, const QString& operation) {
    for (const QString& file : files) {
        const QString path = canonicalPath(file);
        auto& slot = holds()[path];
        if (auto held = slot.lock()) {
            // Not added to holds_: that hold ends with the object that took it, which must
            // therefore outlive this one.
            if (held->exclusive())
                continue; // this program already works on the whole file
            throw DbError(3045,
                          QStringLiteral("Impossibile %1: il database '%2' è aperto in questo programma. Chiuderlo "
                                         "prima.")
                              .arg(operation, path));
        }
        const int fd = openFor(path);
        // Unlike a plain opening, which goes on without a hold, this work is refused when the lock
        // file cannot be opened.
        if (fd < 0) {
            const int err = errno;
            throw DbError(3045, QStringLiteral("Impossibile %1: il file dei blocchi di '%2' non può essere usato: %3.")
                                    .arg(operation, path, lockFileReason(err)));
        }
        if (!lockInUse(fd, F_WRLCK)) {
            ::close(fd);
            throw DbError(3045,
                          QStringLiteral("Impossibile %1: il database '%2' è aperto in un altro programma o su un "
                                         "altro posto di lavoro. Chiudere la ditta ovunque e riprovare.")
                              .arg(operation, path));
        }
        auto made = std::make_shared<InUseHold>(fd, true, path);
        slot = made;
        holds_.push_back(made);
    }
}

CompanyExclusive::~CompanyExclusive() = default;

} // namespace corvasto
