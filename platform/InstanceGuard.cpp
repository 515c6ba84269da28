#include "platform/InstanceGuard.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// True when a running copy holds the file's lock. Copies hold it exclusive; a probe takes it shared, so that two
// copies probing the same stale file at once do not see each other's probe as a running copy.
bool held(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool busy = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return busy;
}

// An open file in `folder`, locked before any other copy can see it under `name`: a copy that probes the folder
// meanwhile must neither take it for a stale file nor delete it. Returns -1 on failure.
int createLocked(const QString& folder, const QString& name) {
    const QByteArray target = QFile::encodeName(folder + QLatin1Char('/') + name);
    // An unnamed file, locked, then given its name.
    int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0)
            return fd;
        ::close(fd);
        return -1;
    }
    // File systems without unnamed files: a name the probes skip, renamed once locked.
    const QByteArray temp = target + ".tmp";
    fd = ::open(temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::rename(temp.constData(), target.constData()) == 0)
        return fd;
    ::unlink(temp.constData());
    ::close(fd);
    return -1;
}

QString folderOf(const QString& programName) {
    return platform::configDir() + QStringLiteral("/istanze/") + programName;
}

// Running copies whose files lie in `folder`, leaving out `own`; files of copies that ended are removed.
int countHeld(const QString& folder, const QString& own) {
    int count = 0;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files);
    for (const QString& name : files) {
        const QString path = folder + QLatin1Char('/') + name;
        if (path == own)
            continue;
        if (held(path))
            ++count;
        else
            QFile::remove(path); // left by a copy that ended
    }
    return count;
}

} // namespace

InstanceGuard::InstanceGuard(const QString& programName) : folder_(folderOf(programName)) {
    QDir().mkpath(folder_);
    // A name of its own per copy: flock locks are per open file, so one process may stand for several copies.
    const QString name = QString::number(::getpid()) + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128) +
                         QStringLiteral(".lock");
    ownFile_ = folder_ + QLatin1Char('/') + name;
    fd_ = createLocked(folder_, name);
    if (fd_ < 0)
        qWarning("InstanceGuard: cannot hold %s", qUtf8Printable(ownFile_));
}

InstanceGuard::~InstanceGuard() {
    if (fd_ >= 0) {
        QFile::remove(ownFile_);
        ::close(fd_);
    }
}

int InstanceGuard::otherInstances() const {
    return countHeld(folder_, ownFile_);
}

int InstanceGuard::running(const QString& programName) {
    return countHeld(folderOf(programName), {});
}
