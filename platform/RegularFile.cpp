#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

int openRegularFile(const QByteArray& native, Links links, struct stat* st) {
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(native.constData(), flags);
    if (fd < 0)
        return -1;
    struct stat own = {};
    struct stat& s = st ? *st : own;
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QByteArray readAt(int fd, qint64 at, qint64 n) {
    QByteArray b(n, Qt::Uninitialized);
    qint64 got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, b.data() + got, size_t(n - got), off_t(at + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        got += r;
    }
    b.truncate(got);
    return b;
}

namespace {
// Whoever may write the folder must be able to lock: its group and other access, read and write.
mode_t lockFileMode(const QByteArray& native) {
    const qsizetype slash = native.lastIndexOf('/');
    const QByteArray dir = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : native.left(slash);
    struct stat st = {};
    return 0600 | (::stat(dir.constData(), &st) == 0 ? st.st_mode & 0066 : 0);
}
} // namespace

int openLockFile(const QByteArray& native) {
    constexpr int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // Opened first, as the file is there but for the first program on a new database; created only where missing,
    // exclusively, so a link planted between the two steps is never followed. A name that another program removes
    // and creates again under this one is tried a few times, never for ever.
    for (int round = 0; round < 4; ++round) {
        int fd = ::open(native.constData(), flags);
        if (fd >= 0) {
            struct stat st = {};
            const bool read = ::fstat(fd, &st) == 0;
            if (read && S_ISREG(st.st_mode))
                return fd;
            const int err = read ? ENXIO : errno;
            ::close(fd);
            errno = err;
            return -1;
        }
        if (errno != ENOENT)
            return -1;
        const mode_t mode = lockFileMode(native);
        fd = ::open(native.constData(), flags | O_CREAT | O_EXCL, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Shares mounted without Unix permissions refuse chmod; their mount options decide access there.
        if (::fchmod(fd, mode) != 0 && errno != EPERM && errno != EOPNOTSUPP) {
            const int err = errno;
            ::close(fd);
            errno = err;
            return -1;
        }
        return fd;
    }
    return -1; // errno: EEXIST
}

} // namespace platform
