#pragma once
// What someone who can write into a shared folder may leave under a name the program reads or writes: a link to a
// private file outside, a dangling link, a FIFO nobody writes into, a link to an endless device, a huge sparse file.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace testing_support {

enum class Planted { LinkOutside, DanglingLink, Fifo, LinkToDevZero, HugeSparse };

struct PlantedKind {
    Planted kind;
    const char* name;
};

inline const std::vector<PlantedKind>& plantedKinds() {
    static const std::vector<PlantedKind> kinds{{Planted::LinkOutside, "link to a private file"},
                                                {Planted::DanglingLink, "dangling link"},
                                                {Planted::Fifo, "FIFO"},
                                                {Planted::LinkToDevZero, "link to /dev/zero"},
                                                {Planted::HugeSparse, "64 GiB sparse file"}};
    return kinds;
}

// The private file's content, which must never change nor reach the folder.
inline const QByteArray kPrivateContent("-----BEGIN PRIVATE KEY-----\nsegreto\n-----END PRIVATE KEY-----\n");

// Plants `kind` at `path` (removing what was there); `outside` is the private file a link points to, created when
// missing. Throws when the planting fails, so that no case passes on nothing planted.
inline void plant(const QString& path, Planted kind, const QString& outside) {
    const QByteArray p = QFile::encodeName(path);
    ::unlink(p.constData());
    if (!QFile::exists(outside)) {
        QFile f(outside);
        if (!f.open(QIODevice::WriteOnly) || f.write(kPrivateContent) != kPrivateContent.size())
            throw std::runtime_error("cannot write the private file");
    }
    int rc = -1;
    switch (kind) {
    case Planted::LinkOutside:
        rc = ::symlink(QFile::encodeName(outside).constData(), p.constData());
        break;
    case Planted::DanglingLink:
        rc = ::symlink(QFile::encodeName(outside + QStringLiteral(".nessuno")).constData(), p.constData());
        break;
    case Planted::Fifo:
        rc = ::mkfifo(p.constData(), 0666);
        break;
    case Planted::LinkToDevZero:
        rc = ::symlink("/dev/zero", p.constData());
        break;
    case Planted::HugeSparse: {
        const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        rc = fd < 0 ? -1 : ::ftruncate(fd, off_t(64) << 30);
        if (fd >= 0)
            ::close(fd);
        break;
    }
    }
    if (rc != 0)
        throw std::runtime_error("cannot plant " + p.toStdString());
}

// The private file as it was: same content, still a regular file.
inline bool privateUnchanged(const QString& outside) {
    struct stat st = {};
    if (::lstat(QFile::encodeName(outside).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    QFile f(outside);
    return f.open(QIODevice::ReadOnly) && f.readAll() == kPrivateContent;
}

} // namespace testing_support
