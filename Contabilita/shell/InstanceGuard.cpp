#include "Contabilita/shell/InstanceGuard.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// True when a running program holds the file's lock.
bool held(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return busy;
}

} // namespace

InstanceGuard::InstanceGuard(const QString& programName)
    : folder_(platform::configDir() + QStringLiteral("/istanze/") + programName) {
    QDir().mkpath(folder_);
    // A name of its own per copy: flock locks are per open file, so one process may stand for several copies.
    ownFile_ = folder_ + QLatin1Char('/') + QString::number(::getpid()) + QLatin1Char('-') +
               QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".lock");
    fd_ = ::open(QFile::encodeName(ownFile_).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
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
    int others = 0;
    const QStringList files = QDir(folder_).entryList({QStringLiteral("*.lock")}, QDir::Files);
    for (const QString& name : files) {
        const QString path = folder_ + QLatin1Char('/') + name;
        if (path == ownFile_)
            continue;
        if (held(path))
            ++others;
        else
            QFile::remove(path); // left by a copy that ended
    }
    return others;
}
