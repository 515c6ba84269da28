#include "platform/RunFolder.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Everything beneath the held folder `in` removed, each folder only while it is the one listed.
bool empty(const HeldFolder& in) {
    bool ok = true;
    for (const HeldFolder::Entry& e : in.entries(true)) {
        const QByteArray name = QFile::encodeName(e.name);
        if (e.isFolder()) {
            const HeldFolder sub = in.folder(e);
            if (sub.isValid() && empty(sub) && ::unlinkat(in.fd(), name.constData(), AT_REMOVEDIR) == 0)
                continue;
            // Put in place of the folder meanwhile (a link): removed itself.
            if (::unlinkat(in.fd(), name.constData(), 0) != 0 && errno != ENOENT)
                ok = false;
        } else if (::unlinkat(in.fd(), name.constData(), 0) != 0 && errno != ENOENT) {
            ok = false;
        }
    }
    return ok;
}

} // namespace

bool removeFolder(const QString& path, const struct stat* identity) {
    struct stat own = {}, held = {};
    const QByteArray native = QFile::encodeName(path);
    if (::lstat(native.constData(), &own) != 0 || !S_ISDIR(own.st_mode) || (identity && !sameFile(own, *identity)))
        return false;
    const HeldFolder folder(path);
    if (!folder.isValid() || ::fstat(folder.fd(), &held) != 0 || !sameFile(own, held))
        return false;
    const bool emptied = empty(folder);
    // A link put in place of the folder meanwhile is no folder: rmdir leaves it.
    return ::rmdir(native.constData()) == 0 && emptied;
}

RunFolder::RunFolder(const QString& parent, const QString& prefix) {
    // Made under a name the sweep passes over, locked, and only then given its name: another copy sweeping meanwhile
    // never sees it unlocked.
    QByteArray temp = QFile::encodeName(parent + QStringLiteral("/.nuova-XXXXXX"));
    if (!::mkdtemp(temp.data()))
        return;
    const QByteArray suffix = temp.mid(temp.lastIndexOf('-'));
    const QString final = parent + QLatin1Char('/') + prefix + QFile::decodeName(suffix);
    const int fd = ::open(temp.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::rename(temp.constData(), QFile::encodeName(final).constData()) == 0) {
        fd_ = fd;
        path_ = final;
        return;
    }
    if (fd >= 0)
        ::close(fd);
    ::rmdir(temp.constData());
}

RunFolder::~RunFolder() {
    if (fd_ < 0)
        return;
    // Only while its name is this folder: once it took another's place (a restore), whatever has the name now stays.
    struct stat own = {};
    if (::fstat(fd_, &own) == 0)
        removeFolder(path_, &own);
    ::close(fd_);
}

HeldFolder RunFolder::folder() const {
    struct stat own = {}, held = {};
    HeldFolder f(path_);
    if (fd_ < 0 || !f.isValid() || ::fstat(fd_, &own) != 0 || ::fstat(f.fd(), &held) != 0 || !sameFile(own, held))
        return {};
    return f;
}

void RunFolder::removeLeftovers(const QString& parent, const QString& prefix) {
    const QDir dir(parent);
    const QStringList found =
        dir.entryList({prefix + QStringLiteral("-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : found) {
        const QString path = dir.filePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // Held while removed, so that nobody takes it for a leftover of his own meanwhile.
        struct stat own = {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &own) == 0)
            removeFolder(path, &own);
        ::close(fd);
    }
}

} // namespace platform
