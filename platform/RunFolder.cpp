#include "platform/RunFolder.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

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
    QDir(path_).removeRecursively();
    ::close(fd_);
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
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            QDir(path).removeRecursively();
        ::close(fd);
    }
}

} // namespace platform
