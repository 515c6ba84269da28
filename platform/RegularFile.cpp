#include "platform/RegularFile.h"

#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <vector>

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

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString inLimit(qint64 limit) {
    if (limit >= (qint64(1) << 20))
        return QString::number(limit >> 20) + QStringLiteral(" MB");
    return QString::number(limit) + QStringLiteral(" byte");
}

// Why the name `path`, whose own stat (not followed) is `st`, is not taken for `verb` ("letto", "scritto", "copiato").
QString notRegular(const QString& path, const struct stat& st, const char* verb) {
    const QString v = QString::fromLatin1(verb);
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("il file ") + shown(path) +
               QStringLiteral(" è un collegamento ad un altro file: non viene ") + v;
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("il file ") + shown(path) + QStringLiteral(" è una cartella: non viene ") + v;
    return QStringLiteral("il file ") + shown(path) + QStringLiteral(" non è un file ordinario: non viene ") + v;
}

struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

bool writeAll(int fd, const char* data, qint64 n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, size_t(std::min<qint64>(n, 1 << 20)));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        data += w;
        n -= w;
    }
    return true;
}

// The source of a read or a copy, opened: its own name looked at first, so that a FIFO or a device is never opened.
struct Source {
    Fd fd;
    struct stat st = {};
    QString error;
    bool missing = false;
    bool refused = false;
};

void openSource(const QString& path, qint64 limit, const char* verb, Source& s) {
    const QByteArray native = QFile::encodeName(path);
    struct stat own = {};
    if (::lstat(native.constData(), &own) != 0) {
        s.missing = errno == ENOENT || errno == ENOTDIR;
        s.error = s.missing ? QStringLiteral("il file ") + shown(path) + QStringLiteral(" non esiste")
                            : QStringLiteral("impossibile leggere il file ") + shown(path);
        return;
    }
    if (!S_ISREG(own.st_mode)) {
        s.error = notRegular(path, own, verb);
        // A folder in place of a file is a mistake, not a trap: it is not opened, but needs no warning of its own.
        s.refused = !S_ISDIR(own.st_mode);
        return;
    }
    s.fd.fd = openRegularFile(native, Links::Refuse, &s.st);
    if (s.fd.fd < 0) {
        // Replaced between the look and the open.
        s.refused = errno == ELOOP;
        struct stat link = {};
        link.st_mode = S_IFLNK;
        s.error =
            s.refused ? notRegular(path, link, verb) : QStringLiteral("impossibile leggere il file ") + shown(path);
        return;
    }
    s.refused = s.st.st_size > limit;
    if (s.refused)
        s.error = QStringLiteral("il file ") + shown(path) + QStringLiteral(" è troppo grande (oltre ") +
                  inLimit(limit) + QStringLiteral("): non viene ") + QString::fromLatin1(verb);
}

// A new file beside `path`, to take its name when complete.
class Replacement {
public:
    explicit Replacement(const QString& path) : path_(path) {
        const QFileInfo fi(path);
        name_ = QFile::encodeName(fi.fileName());
        dir_.fd = ::open(QFile::encodeName(fi.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir_.fd < 0 || fi.fileName().isEmpty()) {
            error_ = QStringLiteral("impossibile scrivere il file ") + shown(path) +
                     QStringLiteral(": la cartella non è accessibile");
            return;
        }
        mode_t mode = 0666;
        struct stat st = {};
        if (::fstatat(dir_.fd, name_.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (!S_ISREG(st.st_mode)) {
                error_ = notRegular(path, st, "scritto");
                return;
            }
            // The rename would replace a read-only file as well; its protection is honoured instead.
            const Fd w(::openat(dir_.fd, name_.constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
            if (w.fd < 0) {
                error_ = QStringLiteral("il file ") + shown(path) + QStringLiteral(" non si può scrivere");
                return;
            }
            mode = st.st_mode & 07777;
            keepMode_ = true;
        }
        sweepStale();
        for (int attempt = 0; attempt < 64 && temp_.fd < 0; ++attempt) {
            tempName_ = '.' + name_ + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            temp_.fd = ::openat(dir_.fd, tempName_.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
            if (temp_.fd < 0 && errno != EEXIST)
                break;
        }
        if (temp_.fd < 0) {
            error_ = QStringLiteral("impossibile scrivere il file ") + shown(path);
            return;
        }
        if (keepMode_)
            (void)::fchmod(temp_.fd, mode);
    }
    ~Replacement() {
        if (temp_.fd >= 0) {
            ::close(temp_.fd);
            temp_.fd = -1;
            ::unlinkat(dir_.fd, tempName_.constData(), 0);
        }
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    const QString& error() const { return error_; }
    int fd() const { return temp_.fd; }

    QString commit() {
        const int fd = temp_.fd;
        const bool synced = ::fsync(fd) == 0;
        temp_.fd = -1;
        const bool closed = ::close(fd) == 0;
        if (!synced || !closed || ::renameat(dir_.fd, tempName_.constData(), dir_.fd, name_.constData()) != 0) {
            ::unlinkat(dir_.fd, tempName_.constData(), 0);
            return QStringLiteral("impossibile scrivere il file ") + shown(path_);
        }
        return {};
    }
    QString failed() const { return QStringLiteral("impossibile scrivere il file ") + shown(path_); }

private:
    // The temporary files of earlier writes of this name that a killed program left: older than any write can last,
    // so that another desktop's write under way keeps its own. Only regular files, removed by name, never followed.
    void sweepStale() {
        const QByteArray prefix = '.' + name_ + '.';
        const int fd = ::dup(dir_.fd);
        DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
        if (!d) {
            if (fd >= 0)
                ::close(fd);
            return;
        }
        const time_t old = ::time(nullptr) - 10 * 60;
        while (const dirent* e = ::readdir(d)) {
            const QByteArray n(e->d_name);
            if (!n.startsWith(prefix) || n.size() == prefix.size())
                continue;
            if (!std::all_of(n.begin() + prefix.size(), n.end(),
                             [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }))
                continue;
            struct stat st;
            if (::fstatat(dir_.fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
                st.st_mtime < old)
                ::unlinkat(dir_.fd, n.constData(), 0);
        }
        ::closedir(d);
    }

    QString path_;
    QByteArray name_, tempName_;
    Fd dir_, temp_;
    QString error_;
    bool keepMode_ = false;
};

// The entries of `folder` as they are, links not followed: (name, own stat).
std::vector<std::pair<QString, struct stat>> entries(const QString& folder, bool hidden) {
    std::vector<std::pair<QString, struct stat>> out;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return out;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return out;
    }
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (!hidden || n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
            continue;
        struct stat st = {};
        if (::fstatat(::dirfd(d), n, &st, AT_SYMLINK_NOFOLLOW) == 0)
            out.emplace_back(QFile::decodeName(n), st);
    }
    ::closedir(d);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

} // namespace

FileRead readFile(const QString& path, qint64 limit) {
    FileRead r;
    Source s;
    openSource(path, limit, "letto", s);
    if (!s.error.isEmpty()) {
        r.error = s.error;
        r.missing = s.missing;
        r.refused = s.refused;
        return r;
    }
    // One byte more than allowed tells a file that grew meanwhile.
    r.bytes = readAt(s.fd.fd, 0, std::min<qint64>(s.st.st_size, limit) + 1);
    if (r.bytes.size() > limit) {
        r.bytes.clear();
        r.refused = true;
        r.error = QStringLiteral("il file ") + shown(path) + QStringLiteral(" è troppo grande (oltre ") +
                  inLimit(limit) + QStringLiteral("): non viene letto");
    }
    return r;
}

QImage readPicture(const QString& path, FileRead* read) {
    FileRead r = readFile(path, cap::Picture);
    QImage image;
    if (r.ok())
        image.loadFromData(r.bytes);
    r.bytes.clear();
    if (read)
        *read = std::move(r);
    return image;
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    Replacement r(path);
    if (!r.error().isEmpty())
        return r.error();
    if (!writeAll(r.fd(), bytes.constData(), bytes.size()))
        return r.failed();
    return r.commit();
}

namespace {

// copyFile, telling a refusal of the source (left out of a tree) from a failure to write.
QString copy(const QString& from, const QString& to, qint64 limit, bool* refused) {
    Source s;
    openSource(from, limit, "copiato", s);
    *refused = s.refused;
    if (!s.error.isEmpty())
        return s.error;
    Replacement r(to);
    if (!r.error().isEmpty())
        return r.error();
    qint64 at = 0;
    for (;;) {
        const QByteArray piece = readAt(s.fd.fd, at, 1 << 20);
        if (piece.isEmpty())
            break;
        at += piece.size();
        if (at > limit) {
            *refused = true;
            return QStringLiteral("il file ") + shown(from) + QStringLiteral(" è troppo grande (oltre ") +
                   inLimit(limit) + QStringLiteral("): non viene copiato");
        }
        if (!writeAll(r.fd(), piece.constData(), piece.size()))
            return r.failed();
    }
    return r.commit();
}

} // namespace

QString copyFile(const QString& from, const QString& to, qint64 limit) {
    bool refused = false;
    return copy(from, to, limit, &refused);
}

QString copyTree(const QString& from, const QString& to, QStringList* leftOut, qint64 limit) {
    const std::function<QString(const QString&)> tree = [&](const QString& rel) -> QString {
        const QString src = rel.isEmpty() ? from : from + u'/' + rel;
        const QString dst = rel.isEmpty() ? to : to + u'/' + rel;
        if (!QDir().mkpath(dst))
            return QStringLiteral("impossibile creare la cartella ") + shown(dst);
        for (const auto& [name, st] : entries(src, true)) {
            const QString r = rel.isEmpty() ? name : rel + u'/' + name;
            bool refused = !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
            QString e;
            if (S_ISDIR(st.st_mode))
                e = tree(r);
            else if (S_ISREG(st.st_mode))
                e = copy(src + u'/' + name, dst + u'/' + name, limit, &refused);
            if (refused) {
                if (leftOut)
                    *leftOut << r;
                continue;
            }
            if (!e.isEmpty())
                return e;
        }
        return {};
    };
    struct stat st = {};
    if (::lstat(QFile::encodeName(from).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QStringLiteral("la cartella ") + shown(from) + QStringLiteral(" non esiste");
    return tree(QString());
}

QStringList listFiles(const QString& folder, const QStringList& nameFilters) {
    std::vector<QRegularExpression> filters;
    for (const QString& f : nameFilters)
        filters.emplace_back(QRegularExpression::fromWildcard(f, Qt::CaseInsensitive));
    QStringList names;
    for (const auto& [name, st] : entries(folder, false)) {
        if (!S_ISREG(st.st_mode))
            continue;
        if (filters.empty() ||
            std::any_of(filters.begin(), filters.end(), [&](const auto& re) { return re.match(name).hasMatch(); }))
            names << name;
    }
    return names;
}

QStringList listFolders(const QString& folder) {
    QStringList names;
    for (const auto& [name, st] : entries(folder, false))
        if (S_ISDIR(st.st_mode))
            names << name;
    return names;
}

bool isRegularFile(const QString& path) {
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

void tellRefusal(const QString& error) {
    if (error.isEmpty())
        return;
    static QMutex mutex;
    static QSet<QString> told;
    {
        const QMutexLocker lock(&mutex);
        if (told.contains(error))
            return;
        told.insert(error);
    }
    dialogs().message(error, {}, Buttons::Ok, Icon::Exclamation);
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
