#pragma once
// Marks on disk through which the processes of a multi-process test tell each other where they stand.

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QThread>

#include <algorithm>
#include <climits>

#ifdef Q_OS_LINUX
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace testing_support {

// True once `path` exists; false when it has not appeared within `ms`. The wait sleeps until a file is made or moved
// into the mark's folder (the system tells it so), not for a time of its own; where the system cannot tell, it
// looks again every few milliseconds.
inline bool waitForFile(const QString& path, int ms) {
    QDeadlineTimer deadline(ms);
#ifdef Q_OS_LINUX
    if (const int fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK); fd >= 0) {
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        if (inotify_add_watch(fd, folder.constData(), IN_CREATE | IN_MOVED_TO | IN_ATTRIB) >= 0) {
            // Watched before looking: a mark made in between wakes the first wait.
            while (!QFile::exists(path) && !deadline.hasExpired()) {
                pollfd p{fd, POLLIN, 0};
                const qint64 left = deadline.remainingTime();
                if (poll(&p, 1, left < 0 ? -1 : static_cast<int>(std::min<qint64>(left, INT_MAX))) > 0) {
                    char events[4096];
                    while (read(fd, events, sizeof events) > 0) {
                    }
                }
            }
            close(fd);
            return QFile::exists(path);
        }
        close(fd);
    }
#endif
    while (!QFile::exists(path)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

// An empty file at `path`.
inline void touchFile(const QString& path) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

} // namespace testing_support
