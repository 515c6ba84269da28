#pragma once
// A file that nobody can write while the object lives, the superuser included: read-only permissions and, for the
// superuser, the file system's immutable flag. The file can still be read. ok() is false where the file system has
// no such flag; the test then cannot show what it means to.

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace testing_support {

class UnwritableFile {
public:
    explicit UnwritableFile(QString path) : path_(std::move(path)), permissions_(QFile::permissions(path_)) {
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        ok_ = ::geteuid() != 0 || immutable(true);
    }
    ~UnwritableFile() {
        if (::geteuid() == 0)
            immutable(false);
        QFile::setPermissions(path_, permissions_);
    }
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    bool ok() const { return ok_; }

private:
    bool immutable(bool on) const {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QString path_;
    QFile::Permissions permissions_;
    bool ok_ = false;
};

} // namespace testing_support
