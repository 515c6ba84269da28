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

} // namespace platform
