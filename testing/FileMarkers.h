#pragma once
// Marks on disk through which the processes of a multi-process test tell each other where they stand.

#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QThread>

namespace testing_support {

// True once `path` exists; false when it has not appeared within `ms`.
inline bool waitForFile(const QString& path, int ms) {
    QDeadlineTimer deadline(ms);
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
