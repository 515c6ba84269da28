#pragma once
// What the benches of a file's opening do to the file between rounds.

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

// Out of the system's cache: the next read comes from the disk.
inline void dropFromCache(const QString& file) {
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// A new change time: a file no run has found whole.
inline void touch(const QString& file) {
    ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), nullptr, 0);
}

} // namespace bench
