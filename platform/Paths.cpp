#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QStringList>
#include <QtDebug>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QMutex overridesMutex;
QString configDirOverride;
QString privateTempDirOverride;
// Folders made by mkdtemp when the usual private folder could not be trusted, one per temporary folder.
std::map<QString, QString> fallbackTempDirs;

bool existsNoFollow(const QString& path) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// The entry of `dir` named `name` without regard to case; an exact match wins, then the first in sorted order so
// that the choice does not depend on the order the file system lists them in.
QString matchEntry(const QString& dir, const QString& name) {
    if (existsNoFollow(dir + QLatin1Char('/') + name))
        return name;
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

// A private folder is trusted only when it is a real folder (not a link), ours, and closed to everyone else.
bool isPrivateFolder(const QString& path) {
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Makes `path` as a private folder when missing. False when it exists but cannot be trusted.
bool makePrivateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // chmod as well: the umask may have taken the owner's own bits away.
    if (::mkdir(native.constData(), 0700) == 0)
        return ::chmod(native.constData(), 0700) == 0 && isPrivateFolder(path);
    if (errno != EEXIST)
        return false;
    return isPrivateFolder(path);
}

QString makeUniquePrivateFolder(const QString& base) {
    QByteArray templ = QFile::encodeName(base + QStringLiteral("-XXXXXX"));
    if (::mkdtemp(templ.data()) == nullptr || ::chmod(templ.constData(), 0700) != 0)
        return {};
    return QFile::decodeName(templ);
}

// `path` with every symbolic link resolved, also for a tail that does not exist yet; ".." is applied after the
// links before it are resolved, as the kernel does. A dangling link counts as the place it points to. Empty when
// links loop.
QString resolveLinks(const QString& path, int depth = 0) {
    if (depth > 40)
        return {};
    const QStringList parts = QDir::fromNativeSeparators(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = QStringLiteral("/");
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            current = QFileInfo(current).path();
            continue;
        }
        const QString next = current == QLatin1String("/") ? current + part : current + QLatin1Char('/') + part;
        // Every component is looked at, also after a missing one: "missing/../link" reaches the link.
        const QFileInfo info(next);
        if (info.isSymLink()) {
            const QString target = info.symLinkTarget();
            if (target.isEmpty())
                return {};
            current = resolveLinks(target, depth + 1);
            if (current.isEmpty())
                return {};
        } else {
            current = next;
        }
    }
    return current;
}

} // namespace

QString nativePath(const QString& path) {
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

QString findPath(const QString& path) {
    const QString native = nativePath(path);
    if (native.isEmpty() || existsNoFollow(native))
        return native;

    const bool absolute = native.startsWith(QLatin1Char('/'));
    const bool trailingSlash = native.endsWith(QLatin1Char('/'));
    const QStringList parts = native.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    // A relative path stays relative: its entries are looked up from the current folder.
    QString resolved = absolute ? QStringLiteral("/") : QString();
    bool found = true;
    for (const QString& part : parts) {
        QString name = part;
        if (found && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QString dir = resolved.isEmpty() ? QStringLiteral(".") : resolved;
            const QString match = matchEntry(dir, part);
            if (match.isEmpty())
                found = false;
            else
                name = match;
        }
        if (!resolved.isEmpty() && !resolved.endsWith(QLatin1Char('/')))
            resolved += QLatin1Char('/');
        resolved += name;
    }
    if (trailingSlash && !resolved.endsWith(QLatin1Char('/')))
        resolved += QLatin1Char('/');
    return resolved;
}

bool isInside(const QString& path, const QString& root) {
    const QString rootNative = nativePath(root);
    const QString rootAbsolute =
        QDir::isAbsolutePath(rootNative) ? rootNative : QDir::currentPath() + QLatin1Char('/') + rootNative;
    const QString rootResolved = resolveLinks(findPath(rootAbsolute));
    if (rootResolved.isEmpty())
        return false;
    // A relative path is taken from the root, the folder user input is meant to stay in.
    const QString native = nativePath(path);
    const QString absolute = QDir::isAbsolutePath(native) ? native : rootResolved + QLatin1Char('/') + native;
    const QString resolved = resolveLinks(findPath(absolute));
    if (resolved.isEmpty())
        return false;
    if (rootResolved == QLatin1String("/"))
        return true;
    return resolved == rootResolved || resolved.startsWith(rootResolved + QLatin1Char('/'));
}

QString fileInFolder(const QString& name, const QString& folder) {
    if (name.isEmpty() || folder.isEmpty())
        return {};
    const QString native = nativePath(name);
    const QString path = native.contains(u'/') ? native : folder + u'/' + native;
    if (!isInside(path, folder))
        return {};
    return findPath(path);
}

QString configDir() {
    QString dir;
    {
        QMutexLocker lock(&overridesMutex);
        dir = configDirOverride;
    }
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vorelta");
    if (!QDir().mkpath(dir))
        qWarning() << "cannot create the configuration folder" << dir;
    return dir;
}

namespace {

// The folder privateTempDir() gave last, and the TMPDIR it was worked out under.
QString lastTempDir;
QByteArray lastTempEnv;

QString makePrivateTempDir() {
    if (!privateTempDirOverride.isEmpty()) {
        if (!makePrivateFolder(privateTempDirOverride))
            qWarning() << "the temporary folder" << privateTempDirOverride << "is not private";
        return privateTempDirOverride;
    }

    // Qt gives an empty path when TMPDIR names no folder; never fall back to the root folder.
    const QString temp = QDir::tempPath();
    if (temp.isEmpty() || !QFileInfo(temp).isDir())
        throw std::runtime_error("the temporary folder is missing: " + qgetenv("TMPDIR").toStdString());
    const QString base = temp + QStringLiteral("/vorelta-") + QString::number(::geteuid());
    if (makePrivateFolder(base))
        return base;

    // Someone else's folder, a link, or one others could write into: never reuse it, since files placed there by
    // others would be opened as our own. A fresh folder of our own is used for the rest of the run.
    auto it = fallbackTempDirs.find(base);
    if (it != fallbackTempDirs.end() && isPrivateFolder(it->second))
        return it->second;
    const QString fresh = makeUniquePrivateFolder(base);
    if (fresh.isEmpty())
        throw std::runtime_error("cannot create a private temporary folder under " + QDir::tempPath().toStdString());
    qWarning() << "the temporary folder" << base << "cannot be trusted; using" << fresh;
    fallbackTempDirs[base] = fresh;
    return fresh;
}

} // namespace

QString privateTempDir() {
    QMutexLocker lock(&overridesMutex);
    const QByteArray env = qgetenv("TMPDIR");
    QString dir = makePrivateTempDir();
    lastTempDir = dir;
    lastTempEnv = env;
    return dir;
}

QString knownPrivateTempDir() {
    {
        QMutexLocker lock(&overridesMutex);
        if (!lastTempDir.isEmpty() && lastTempEnv == qgetenv("TMPDIR"))
            return lastTempDir;
    }
    return privateTempDir();
}

QString documentsDir() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::homePath();
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}

void setConfigDirForTests(const QString& dir) {
    QMutexLocker lock(&overridesMutex);
    configDirOverride = dir;
}

QString configDirForTests() {
    QMutexLocker lock(&overridesMutex);
    return configDirOverride;
}

void setPrivateTempDirForTests(const QString& dir) {
    QMutexLocker lock(&overridesMutex);
    privateTempDirOverride = dir;
    lastTempDir.clear();
}

void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace platform
