#include "platform/InstanceGuard.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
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
        // No /proc to name the file through: the way below needs none.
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

QString& accountHomeForTests() {
    static QString dir;
    return dir;
}

// A folder of ours alone, made when missing: not a link, closed to everyone else.
bool privateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    return ::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

// The account's home folder holds the copies' files; when it cannot (a system account without one), a private
// folder of the account in /tmp does.
QString instancesRoot() {
    if (const QString test = platform::configDirForTests(); !test.isEmpty())
        return test + QStringLiteral("/istanze");
    QString home = accountHomeForTests();
    if (home.isEmpty())
        if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir)
            home = QFile::decodeName(pw->pw_dir);
    if (!home.isEmpty() && home != QStringLiteral("/")) {
        const QString dir = home + QStringLiteral("/.config/vorelta/istanze");
        if (QDir().mkpath(dir) && QFileInfo(dir).isWritable())
            return dir;
    }
    const QString temp = QStringLiteral("/tmp/vorelta-") + QString::number(::geteuid());
    if (privateFolder(temp))
        return temp + QStringLiteral("/istanze");
    qWarning("InstanceGuard: no folder for the running copies");
    return {};
}

QString folderOf(const QString& programName) {
    return instancesRoot() + u'/' + programName;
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

void InstanceGuard::setAccountHomeForTests(const QString& dir) {
    accountHomeForTests() = dir;
}
