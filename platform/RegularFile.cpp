/*
 * Reads, writes, copies and lists files while refusing links found below a held folder. A path is
 * made absolute and cleaned, reachFolder opens its folder, and the file is then handled by its
 * bare name relative to that descriptor, so renaming the folder meanwhile does not redirect the
 * work. Reads go through Source and readOpened; writes and copies fill a Replacement, a temporary
 * file that takes the final name on commit. HeldFolder offers the same steps on a folder kept
 * open. The held folders are one list for the whole process, guarded by heldMutex, and a hold
 * affects only the opens that come after it. Failures come back as a message, or as -1 with errno
 * from the functions that return a descriptor.
 */
#include "platform/RegularFile.h"

#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <utility>

namespace platform {

namespace {

// Owns one descriptor and closes it when destroyed. A move leaves -1 behind, so the same number is
// not closed twice; by the second time it could belong to another open file.
struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    Fd(Fd&& o) noexcept : fd(std::exchange(o.fd, -1)) {}
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) {
            reset();
            fd = std::exchange(o.fd, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    void reset() {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    int release() { return std::exchange(fd, -1); }
};

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The held folders, cleaned absolute paths, with how many holds each has.
QMutex heldMutex;
// A folder appears once: a repeated hold raises its count, and the entry goes away when the count
// falls to zero.
std::vector<std::pair<QString, int>> heldFolders;

std::function<void(const QString&)> beforeFileOpen;
std::atomic<bool> partByPart{false};
// Set when the kernel answers ENOSYS to openat2; later opens then go straight to the walk by
// parts. Atomic, as it is read and set without a lock.
std::atomic<bool> noOpenat2{false};

// Gives paths one spelling, so that held folders can be compared as text. Dots and doubled
// separators are resolved on the text alone, without looking at the disk, and a relative path is
// taken from the current folder at the time of the call.
QString absoluteClean(const QString& path) {
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path);
}

// The outermost held folder that holds `abs` (cleaned, absolute) and the rest of `abs` below it.
bool heldBy(const QString& abs, QString& root, QString& rest) {
    const QMutexLocker lock(&heldMutex);
    const QString* best = nullptr;
    for (const auto& [f, n] : heldFolders) {
        // The character after the prefix must be a separator: with /data/a held, /data/ab is not
        // inside it. "/" needs its own case because it already ends in one.
        const bool inside = abs == f || (f == QLatin1String("/")
                                             ? abs.startsWith(u'/')
                                             : abs.size() > f.size() && abs.startsWith(f) && abs.at(f.size()) == u'/');
        // The shortest match wins. With /a and /a/b both held, the check for links starts at /a
        // and so includes b itself.
        if (inside && (!best || f.size() < best->size()))
            best = &f;
    }
    if (!best)
        return false;
    root = *best;
    // /data/a/x below /data gives a/x, without a leading separator; the held folder itself gives
    // an empty rest.
    rest = abs.size() == root.size() ? QString() : abs.mid(root == QLatin1String("/") ? 1 : root.size() + 1);
    return true;
}

// Runs when the folder is already open and the file is not yet, so a test can change the names on
// disk exactly between the two steps.
void runBeforeFileOpen(const QString& path) {
    if (beforeFileOpen)
        beforeFileOpen(path);
}

// Where the opening of a folder stopped, and the folder (as shown) at fault.
enum class Why { None, Missing, Link, NotFolder, Outside, Failed };
// `fd` is to be used only when `why` is None. `culprit` can be empty, as placeOf leaves it for an
// empty path, so code that prints it needs a substitute.
struct Reached {
    Fd fd;
    Why why = Why::None;
    QString culprit;
    bool ok() const { return why == Why::None; }
};

// Lets the kernel resolve the whole of `rest` in one call, which fails if a part is a link or the
// path would leave `base`. Checking and opening are a single step, with no moment between them for
// a swap.
int openat2Beneath(int base, const QByteArray& rest, int flags, mode_t mode = 0) {
    struct open_how how = {};
    how.flags = static_cast<quint64>(flags);
    how.mode = flags & (O_CREAT | O_TMPFILE) ? mode : 0; // refused with any other flags
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    // A signal only repeats the call. Other errors go back in errno, where ENOSYS sends the
    // callers to the walk by parts.
    for (;;) {
        const long fd = ::syscall(SYS_openat2, base, rest.constData(), &how, sizeof how);
        if (fd >= 0 || errno != EINTR)
            return static_cast<int>(fd);
    }
}

// With O_NOFOLLOW a link in the place of a folder makes the open fail instead of leading
// elsewhere.
constexpr int kFolder = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The folder `rest` (relative) beneath the folder `base` shown as `shownBase`, no part of it through a link; the
// folders missing made when `make`. Opened for reading, so that it can be listed.
Reached beneath(int base, const QString& shownBase, const QString& rest, bool make) {
    Reached r;
    const QStringList parts = rest.split(u'/', Qt::SkipEmptyParts);
    // Nothing below the base: it is opened anew through ".", since the result is owned and closed
    // by the caller while `base` stays with its owner.
    if (parts.isEmpty()) {
        r.fd.fd = ::openat(base, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (r.fd.fd < 0) {
            r.why = Why::Failed;
            r.culprit = shownBase;
        }
        return r;
    }
    // openat2 does not make missing folders, so `make` needs the walk. A path with ".." goes there
    // as well, to be answered with Outside rather than resolved.
    if (!make && !partByPart && !noOpenat2 && !parts.contains(QStringLiteral(".."))) {
        r.fd.fd = openat2Beneath(base, QFile::encodeName(parts.join(u'/')), O_RDONLY | kFolder);
        if (r.fd.fd >= 0)
            return r;
        if (errno == ENOSYS)
            noOpenat2 = true;
        // Whatever stopped it, the walk below tells which part and why.
    }
    Fd cur;
    int at = base;
    QString here = shownBase;
    // Each part is opened relative to the one before it. Assigning `cur` closes the parent only
    // after its child is open, so `at` stays a live descriptor throughout.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        here += u'/' + parts[i];
        if (parts[i] == QLatin1String("."))
            continue;
        if (parts[i] == QLatin1String("..")) {
            r.why = Why::Outside;
            r.culprit = shownBase;
            return r;
        }
        const QByteArray name = QFile::encodeName(parts[i]);
        // O_PATH asks for no read permission on the folders passed through, so one that may be
        // entered but not listed does not stop the walk.
        const int flags = (i + 1 == parts.size() ? O_RDONLY : O_PATH) | kFolder;
        int fd = ::openat(at, name.constData(), flags);
        // EEXIST counts as made, since another program may have created the name between the two
        // calls. The second open decides what it is, still without following a link.
        if (fd < 0 && errno == ENOENT && make && (::mkdirat(at, name.constData(), 0777) == 0 || errno == EEXIST))
            fd = ::openat(at, name.constData(), flags);
        if (fd < 0) {
            // Kept aside because fstatat below may overwrite errno, and telling a swapped link
            // from a plain failure depends on the reason the open gave.
            const int refused = errno;
            struct stat st = {};
            r.culprit = here;
            // A folder now that was no folder at the open (ENOTDIR is what a link gives there) was swapped for a
            // link meanwhile, and back.
            if (::fstatat(at, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                r.why = S_ISLNK(st.st_mode) || (S_ISDIR(st.st_mode) && (refused == ENOTDIR || refused == ELOOP))
                            ? Why::Link
                        : S_ISDIR(st.st_mode) ? Why::Failed
                                              : Why::NotFolder;
            else
                r.why = errno == ENOENT ? Why::Missing : Why::Failed;
            return r;
        }
        cur = Fd(fd);
        at = fd;
    }
    r.fd = std::move(cur);
    return r;
}

// A folder outside the held ones, opened as given.
Reached byPath(const QString& folder, bool make) {
    Reached r;
    // The result is not tested here: if the folder could not be made, the open that follows fails
    // and supplies the reason.
    if (make)
        QDir().mkpath(folder);
    r.fd.fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (r.fd.fd < 0) {
        r.why = errno == ENOENT || errno == ENOTDIR ? Why::Missing : Why::Failed;
        r.culprit = folder;
    }
    return r;
}

// The folder `abs` (cleaned, absolute) opened as the door opens it.
Reached reachFolder(const QString& abs, bool make) {
    QString root, rest;
    if (!heldBy(abs, root, rest))
        return byPath(abs, make);
    // The held folder itself is opened as given, links included; the strict walk covers only what
    // lies below it. With /a held, /a/b/x is refused if b is a link, but /a may be one.
    Reached base = byPath(root, make);
    if (!base.ok() || rest.isEmpty())
        return base;
    return beneath(base.fd.fd, root, rest, make);
}

// A file's folder, opened, and its own name.
struct Place {
    Reached folder;
    QByteArray name;
};

Place placeOf(const QString& path) {
    Place p;
    // absoluteClean would turn an empty path into the current folder, and the caller would then
    // work on a name nobody gave.
    if (path.isEmpty()) {
        p.folder.why = Why::Missing;
        return p;
    }
    const QString abs = absoluteClean(path);
    const qsizetype slash = abs.lastIndexOf(u'/');
    p.name = QFile::encodeName(abs.mid(slash + 1));
    // Once cleaned, only "/" ends in a separator, and it has no name of its own to open inside a
    // folder.
    if (p.name.isEmpty()) {
        p.folder.why = Why::NotFolder;
        return p;
    }
    // For a file directly under the root the separator is at 0, and the text to its left would be
    // empty instead of "/".
    p.folder = reachFolder(slash <= 0 ? QStringLiteral("/") : abs.left(slash), false);
    return p;
}

// The errno a caller of the descriptor functions sees for a folder that stopped the opening.
int errnoOf(Why why) {
    switch (why) {
    case Why::Missing:
        return ENOENT;
    case Why::NotFolder:
        return ENOTDIR;
    case Why::Link:
    case Why::Outside:
        return ELOOP;
    // Reached keeps the kind of failure and not its errno, so the remaining causes share one code.
    default:
        return EACCES;
    }
}

// Why the file `path` is not taken for `verb` when its folder stopped it; `refused` tells a trap.
QString folderRefusal(const QString& path, const Reached& r, const char* verb) {
    const QString v = QString::fromLatin1(verb);
    if (r.why == Why::Link)
        return QStringLiteral("il file ") + shown(path) + QStringLiteral(" non viene ") + v +
               QStringLiteral(": la cartella ") + shown(r.culprit) +
               QStringLiteral(" è un collegamento ad un'altra cartella");
    return QStringLiteral("il file ") + shown(path) + QStringLiteral(" non viene ") + v +
           QStringLiteral(": si trova fuori dalla cartella ") + shown(r.culprit);
}

// Tells a refusal from an absence or an ordinary failure. The `refused` flags come from here, and
// copyTree leaves such entries out and goes on, whereas other errors end it.
bool trap(Why why) {
    return why == Why::Link || why == Why::Outside;
}

// Why a folder itself is not held.
QString folderError(const Reached& r) {
    switch (r.why) {
    case Why::Missing:
        return QStringLiteral("la cartella ") + shown(r.culprit) + QStringLiteral(" non esiste");
    case Why::NotFolder:
        return QStringLiteral("il file ") + shown(r.culprit) + QStringLiteral(" non è una cartella");
    case Why::Link:
        return QStringLiteral("la cartella ") + shown(r.culprit) +
               QStringLiteral(" è un collegamento ad un'altra cartella: non viene aperta");
    case Why::Outside:
        return QStringLiteral("il percorso esce dalla cartella ") + shown(r.culprit);
    default:
        return QStringLiteral("impossibile aprire la cartella ") + shown(r.culprit);
    }
}

// The regular file `name` of the folder `dir` opened with `flags`, never through a link nor waiting; -1 for
// anything else.
// `fd` when it is a regular file's (its stat into `st` when given), else closed: -1.
int regularOnly(int fd, struct stat* st) {
    if (fd < 0)
        return -1;
    struct stat own = {};
    struct stat& s = st ? *st : own;
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        ::close(fd);
        // Set after close, which may change errno. openSourceAt recognises by this value that the
        // open reached something other than a regular file.
        errno = ENXIO;
        return -1;
    }
    return fd;
}

int openFileAt(int dir, const QByteArray& name, int flags, struct stat* st) {
    // O_NONBLOCK keeps the open from waiting for the other end of a FIFO, and O_NOCTTY keeps a
    // terminal from becoming the controlling one. regularOnly then closes whatever is not a
    // regular file.
    return regularOnly(::openat(dir, name.constData(), flags | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC), st);
}

} // namespace

// Holds are counted, so two callers that hold the same folder must each release it. A relative
// folder is stored as the absolute path of that moment and must be released under the same current
// folder.
void holdFolder(const QString& folder) {
    if (folder.isEmpty())
        return;
    const QString f = absoluteClean(folder);
    const QMutexLocker lock(&heldMutex);
    for (auto& [held, n] : heldFolders)
        if (held == f) {
            ++n;
            return;
        }
    heldFolders.emplace_back(f, 1);
}

void releaseFolder(const QString& folder) {
    if (folder.isEmpty())
        return;
    const QString f = absoluteClean(folder);
    const QMutexLocker lock(&heldMutex);
    for (auto it = heldFolders.begin(); it != heldFolders.end(); ++it)
        if (it->first == f) {
            // The loop must end after the erase, which makes `it` unusable.
            if (--it->second == 0)
                heldFolders.erase(it);
            return;
        }
}

// Keeps at most one hold of its own: another folder takes the place of the last one, and an empty
// name just drops it. The new hold comes before the old release, so a change from one folder to
// another leaves no moment with neither held. `mutex` is taken before heldMutex, an order that
// other code must not reverse.
void holdWorkingFolder(const QString& folder) {
    static QMutex mutex;
    static QString held;
    const QMutexLocker lock(&mutex);
    const QString f = folder.isEmpty() ? QString() : absoluteClean(folder);
    if (f == held)
        return;
    holdFolder(f);
    releaseFolder(held);
    held = f;
}

void setBeforeFileOpenForTests(std::function<void(const QString& path)> hook) {
    beforeFileOpen = std::move(hook);
}

void setPartByPartWalkForTests(bool on) {
    partByPart = on;
}

int openRegularFile(const QByteArray& native, Links links, struct stat* st) {
    // Here neither the held folders nor the test hook come into play; the demand for a regular
    // file remains.
    if (links == Links::Follow)
        return regularOnly(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC), st);
    const QString path = QFile::decodeName(native);
    const Place p = placeOf(path);
    if (!p.folder.ok()) {
        errno = errnoOf(p.folder.why);
        return -1;
    }
    runBeforeFileOpen(path);
    return openFileAt(p.folder.fd.fd, p.name, O_RDONLY, st);
}

// Uses the caller's flags and, unlike openRegularFile, does not ask for a regular file. Outside
// the held folders, and for a held folder itself, `last` decides whether a final link is followed;
// below one, links are refused whatever `last` says.
int openBeneath(const QByteArray& native, int flags, mode_t mode, Links last) {
    QString root, rest;
    if (!heldBy(absoluteClean(QFile::decodeName(native)), root, rest) || rest.isEmpty())
        return ::open(native.constData(), last == Links::Follow ? flags : flags | O_NOFOLLOW, mode);
    flags |= O_NOFOLLOW;
    const Reached base = byPath(root, false);
    if (!base.ok()) {
        errno = errnoOf(base.why);
        return -1;
    }
    if (!partByPart && !noOpenat2) {
        const int fd = openat2Beneath(base.fd.fd, QFile::encodeName(rest), flags, mode);
        // Only a kernel without openat2 leads on to the walk. Any other failure is the answer,
        // since trying again by parts would reach the same names.
        if (fd >= 0 || errno != ENOSYS)
            return fd;
        noOpenat2 = true;
    }
    const qsizetype slash = rest.lastIndexOf(u'/');
    // beneath opens folders only, so it gets `rest` without its last name, which is then opened
    // with the caller's flags. A name directly in the held folder gives an empty text, and the
    // base is used.
    const Reached r = beneath(base.fd.fd, root, slash < 0 ? QString() : rest.left(slash), false);
    if (!r.ok()) {
        errno = errnoOf(r.why);
        return -1;
    }
    return ::openat(r.fd.fd, QFile::encodeName(rest.mid(slash + 1)).constData(), flags, mode);
}

namespace {

QString inLimit(qint64 limit) {
    // Whole megabytes, cut downwards: 1572864 is shown as 1 MB, while 1000 stays in bytes.
    if (limit >= (qint64(1) << 20))
        return QString::number(limit >> 20) + QStringLiteral(" MB");
    return QString::number(limit) + QStringLiteral(" byte");
}

QString tooLarge(const QString& path, qint64 limit, const char* verb) {
    return QStringLiteral("il file ") + shown(path) + QStringLiteral(" è troppo grande (oltre ") + inLimit(limit) +
           QStringLiteral("): non viene ") + QString::fromLatin1(verb);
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

// A negative `at` writes at the descriptor's own position; otherwise the data goes to that offset,
// which lets copyData skip holes. A write may take less than it was given, so the loop goes on
// from where it stopped.
bool writeAll(int fd, const char* data, qint64 n, qint64 at = -1) {
    while (n > 0) {
        const size_t piece = size_t(std::min<qint64>(n, 1 << 20));
        const ssize_t w = at < 0 ? ::write(fd, data, piece) : ::pwrite(fd, data, piece, off_t(at));
        if (w < 0 && errno == EINTR)
            continue;
        // A result of zero is a failure too: going round again without progress might never end.
        if (w <= 0)
            return false;
        data += w;
        n -= w;
        if (at >= 0)
            at += w;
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

// The file `name` of the folder `dir`, shown as `path`; when `listed` is given, only while it is still that entry.
void openSourceAt(int dir, const QByteArray& name, const QString& path, const char* verb, Source& s,
                  const HeldFolder::Entry* listed = nullptr) {
    runBeforeFileOpen(path);
    struct stat own = {};
    // This look at the name only decides whether to open it. The name may change right after, so
    // openFileAt tests the kind again on the descriptor, and the size and identity used later come
    // from there.
    if (::fstatat(dir, name.constData(), &own, AT_SYMLINK_NOFOLLOW) != 0) {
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
    s.fd.fd = openFileAt(dir, name, O_RDONLY, &s.st);
    if (s.fd.fd < 0) {
        // Replaced between the look and the open.
        s.refused = errno == ELOOP || errno == ENXIO;
        // Filled by hand to get the wording for a link from notRegular; what stands under the name
        // now is not looked up again.
        struct stat link = {};
        link.st_mode = S_IFLNK;
        s.error =
            s.refused ? notRegular(path, link, verb) : QStringLiteral("impossibile leggere il file ") + shown(path);
        return;
    }
    // Device and inode together identify a file. A different one under the listed name is refused
    // even though it is a regular file as well.
    if (listed && (s.st.st_dev != listed->device || s.st.st_ino != listed->inode)) {
        s.fd.reset();
        s.refused = true;
        s.error = QStringLiteral("il file ") + shown(path) +
                  QStringLiteral(" è stato sostituito nel frattempo: non viene ") + QString::fromLatin1(verb);
    }
}

// The source `path` not reached, its folder `r` having stopped the opening.
void folderStopped(const Reached& r, const QString& path, const char* verb, Source& s) {
    s.refused = trap(r.why);
    // A file where a folder should be counts as missing too, because nothing can exist below it.
    s.missing = !s.refused && r.why != Why::Failed;
    s.error = s.refused   ? folderRefusal(path, r, verb)
              : s.missing ? QStringLiteral("il file ") + shown(path) + QStringLiteral(" non esiste")
                          : QStringLiteral("impossibile leggere il file ") + shown(path);
}

void openSource(const QString& path, const char* verb, Source& s) {
    const Place p = placeOf(path);
    if (p.folder.ok())
        openSourceAt(p.folder.fd.fd, p.name, path, verb, s);
    else
        folderStopped(p.folder, path, verb, s);
}

// A new file beside the name `name` of the folder `dir`, to take the name when complete. Its permissions: those of
// `mode` when given (>= 0), else the existing file's, else the usual ones; never a set-user-ID, set-group-ID or
// sticky bit.
class Replacement {
public:
    // Afterwards either error() is empty and fd() is open for writing, or error() tells why not.
    // Callers must look at it before writing and finish with commit; without that the target keeps
    // its old contents.
    Replacement(const QString& path, int mode) : path_(path) {
        Place p = placeOf(path);
        if (!p.folder.ok()) {
            error_ = trap(p.folder.why) ? folderRefusal(path, p.folder, "scritto")
                                        : QStringLiteral("impossibile scrivere il file ") + shown(path) +
                                              QStringLiteral(": la cartella non è accessibile");
            return;
        }
        dir_ = std::move(p.folder.fd);
        start(p.name, mode);
    }
    Replacement(int dir, const QByteArray& name, const QString& path, int mode) : path_(path) {
        // A descriptor of its own, so that the destructor can close it while the caller's folder
        // stays open.
        dir_.fd = ::fcntl(dir, F_DUPFD_CLOEXEC, 0);
        if (dir_.fd < 0) {
            error_ = failed();
            return;
        }
        start(name, mode);
    }
    ~Replacement() {
        // Still open only when commit was not reached, since commit releases it first. This is
        // what removes the temporary file after a failed or refused write.
        if (temp_.fd >= 0) {
            temp_.reset();
            ::unlinkat(dir_.fd, tempName_.constData(), 0);
        }
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    const QString& error() const { return error_; }
    int fd() const { return temp_.fd; }

    QString commit() {
        const int fd = temp_.release();
        // The contents go to disk before the rename, so that the final name is not given to data
        // still waiting to be written. close is tested as well, because some file systems report a
        // failed write only there, and it runs even when fsync failed.
        const bool synced = ::fsync(fd) == 0;
        const bool closed = ::close(fd) == 0;
        // The rename swaps the name in one step: a program that opens it gets the old contents or
        // the complete new ones, not a mixture.
        if (!synced || !closed || ::renameat(dir_.fd, tempName_.constData(), dir_.fd, name_.constData()) != 0) {
            ::unlinkat(dir_.fd, tempName_.constData(), 0);
            return failed();
        }
        return {};
    }
    QString failed() const { return QStringLiteral("impossibile scrivere il file ") + shown(path_); }

private:
    void start(const QByteArray& name, int mode) {
        name_ = name;
        struct stat st = {};
        if (::fstatat(dir_.fd, name_.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (!S_ISREG(st.st_mode)) {
                error_ = notRegular(path_, st, "scritto");
                return;
            }
            // The rename would replace a read-only file as well; its protection is honoured instead.
            const Fd w(::openat(dir_.fd, name_.constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
            if (w.fd < 0) {
                error_ = QStringLiteral("il file ") + shown(path_) + QStringLiteral(" non si può scrivere");
                return;
            }
            // An existing file of mode 0640 passes 0640 on to its replacement. st_mode holds the
            // file type too, which the mask at the end of this method takes off.
            if (mode < 0)
                mode = int(st.st_mode);
        }
        sweepStale();
        // O_EXCL refuses a name already taken, even by a link, and the next attempt draws another
        // number. An error other than EEXIST would probably repeat, so it ends the loop.
        for (int attempt = 0; attempt < 64 && temp_.fd < 0; ++attempt) {
            tempName_ = '.' + name_ + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            // When a mode is to be set, the file starts closed to others and gets its bits from
            // fchmod, so it is not more open than intended in between. Without one, 0666 is
            // reduced by the umask as for any new file.
            temp_.fd =
                ::openat(dir_.fd, tempName_.constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode < 0 ? 0666 : 0600);
            if (temp_.fd < 0 && errno != EEXIST)
                break;
        }
        if (temp_.fd < 0) {
            error_ = failed();
            return;
        }
        // Shares mounted without Unix permissions refuse it; their mount options decide access there.
        if (mode >= 0)
            (void)::fchmod(temp_.fd, mode_t(mode) & 0777);
    }

    // The temporary files of earlier writes of this name that a killed program left: older than any write can last,
    // so that another desktop's write under way keeps its own. Only regular files, removed by name, never followed.
    void sweepStale() {
        const QByteArray prefix = '.' + name_ + '.';
        // Opened anew because fdopendir takes the descriptor over and closedir closes it, while
        // dir_ is needed for the rest of the write.
        const int fd = ::openat(dir_.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
};

// The entries of the folder `dir` as they are, links not followed.
std::vector<HeldFolder::Entry> listAt(int dir, bool hidden) {
    std::vector<HeldFolder::Entry> out;
    const int fd = dir < 0 ? -1 : ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!d) {
        if (fd >= 0)
            ::close(fd);
        return out;
    }
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        // "." and ".." are left out even when hidden names are asked for; other names with a
        // leading dot appear only then.
        if (n[0] == '.' && (!hidden || n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
            continue;
        struct stat st = {};
        // An entry that disappears between readdir and this look is skipped without an error.
        if (::fstatat(::dirfd(d), n, &st, AT_SYMLINK_NOFOLLOW) == 0)
            out.push_back({QFile::decodeName(n), st.st_mode, st.st_dev, st.st_ino, qint64(st.st_size)});
    }
    ::closedir(d);
    // readdir promises no order; sorting makes lists and copies come out the same way each time.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

FileRead readOpened(Source& s, const QString& path, qint64 limit) {
    FileRead r;
    // Tested on the size of the opened file, before memory is set aside for its contents.
    if (s.error.isEmpty() && s.st.st_size > limit) {
        s.refused = true;
        s.error = tooLarge(path, limit, "letto");
    }
    // Callers pass `s` on even when the opening failed, so failures of the opening and of the size
    // leave through this one place.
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
        r.error = tooLarge(path, limit, "letto");
    }
    return r;
}

enum class Copied { Whole, TooLarge, Failed };

// The content of `in` written into `out`, holes left as holes; `limit` bounds the size or, with Bound::Data, what
// is not a hole. A file that grows meanwhile is followed to its end, within the bound.
Copied copyData(int in, qint64 size, int out, qint64 limit, HeldFolder::Bound bound) {
    // By size the offset reached counts, holes included; by data only the bytes read. A hole of 1
    // MB followed by 10 bytes exceeds a limit of 1000 by size, but not by data.
    const bool bySize = bound == HeldFolder::Bound::Size;
    // No larger than the file, and left unfilled: a fresh megabyte for every small file is what such a copy costs.
    const size_t capacity = size_t(std::clamp<qint64>(size, 4096, qint64(1) << 20));
    const auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    off_t pos = 0;
    qint64 data = 0;
    for (bool end = false; !end;) {
        // Each round finds one stretch of data, from `from` to `to`. What lies between two
        // stretches is not written, and so stays a hole in `out`.
        off_t from = ::lseek(in, pos, SEEK_DATA);
        if (from < 0) {
            if (errno == ENXIO)
                break;  // nothing but a hole up to the end
            from = pos; // a file system that knows no holes
        }
        off_t to = ::lseek(in, from, SEEK_HOLE);
        // No end of the data was reported, so reading goes on until pread returns 0, which ends
        // the outer loop as well.
        if (to <= from)
            to = std::numeric_limits<off_t>::max();
        // The hole before this stretch already passes the limit, so nothing more needs to be read.
        if (bySize && from > limit)
            return Copied::TooLarge;
        off_t at = from;
        while (at < to) {
            const ssize_t n = ::pread(in, buffer.get(), size_t(std::min<off_t>(off_t(capacity), to - at)), at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return Copied::Failed;
            if (n == 0) {
                end = true;
                break;
            }
            at += n;
            data += n;
            if ((bySize ? qint64(at) : data) > limit)
                return Copied::TooLarge;
            // `at` has already moved past the piece, hence at - n: the bytes land at the offset
            // they were read from.
            if (!writeAll(out, buffer.get(), n, at - n))
                return Copied::Failed;
        }
        pos = at;
    }
    // A hole at the end makes the rest of the size.
    struct stat st = {};
    if (::fstat(in, &st) != 0)
        return Copied::Failed;
    // If the file shrank meanwhile, the larger value keeps what was already copied. For 4096 bytes
    // of data in a file of 8192, ftruncate lengthens `out` to 8192 without writing.
    const off_t end = std::max<off_t>(pos, st.st_size);
    if (bySize && end > limit)
        return Copied::TooLarge;
    return ::ftruncate(out, end) == 0 ? Copied::Whole : Copied::Failed;
}

// The opened source `s` (shown as `from`) written by `r`.
QString copyOpened(Source& s, const QString& from, Replacement& r, qint64 limit, HeldFolder::Bound bound,
                   bool* refused) {
    if (!r.error().isEmpty())
        return r.error();
    switch (copyData(s.fd.fd, s.st.st_size, r.fd(), limit, bound)) {
    case Copied::TooLarge:
        *refused = true;
        return tooLarge(from, limit, "copiato");
    case Copied::Failed:
        return r.failed();
    case Copied::Whole:
        break;
    }
    // Reached only with the whole content written. On the other paths the destructor of `r`
    // removes the temporary file and the old target remains.
    return r.commit();
}

// copyFile, telling a refusal of the source (left out of a tree) from a failure to write.
QString copy(const QString& from, const QString& to, qint64 limit, Permissions permissions, bool* refused) {
    Source s;
    openSource(from, "copiato", s);
    if (s.error.isEmpty() && s.st.st_size > limit) {
        s.refused = true;
        s.error = tooLarge(from, limit, "copiato");
    }
    *refused = s.refused;
    if (!s.error.isEmpty())
        return s.error;
    // Made only once the source is open and within the limit, so a refused or missing source puts
    // nothing in the target's folder. With -1 an existing target keeps its own permissions.
    Replacement r(to, permissions == Permissions::OfSource ? int(s.st.st_mode) : -1);
    return copyOpened(s, from, r, limit, HeldFolder::Bound::Size, refused);
}

// `name` relative to a held folder split into its folder's part and its own name; false when it would leave it.
bool splitRelative(const QString& name, QString& folder, QByteArray& own) {
    // Cleaning leaves a ".." only at the front, where the test finds it: "a/../b" is taken as "b",
    // "a/../../b" is refused. "sub/x.txt" gives the folder "sub" and the name "x.txt".
    const QString clean = QDir::cleanPath(name);
    if (clean.isEmpty() || clean == QLatin1String(".") || clean == QLatin1String("..") ||
        clean.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(clean))
        return false;
    const qsizetype slash = clean.lastIndexOf(u'/');
    folder = slash < 0 ? QString() : clean.left(slash);
    own = QFile::encodeName(clean.mid(slash + 1));
    return true;
}

} // namespace

FileRead readFile(const QString& path, qint64 limit) {
    Source s;
    openSource(path, "letto", s);
    return readOpened(s, path, limit);
}

QImage readPicture(const QString& path, FileRead* read) {
    // The image is decoded from the bytes just read and not from the path, so a name replaced in
    // the meantime changes nothing. A null image can also mean contents that do not decode; `read`
    // then shows no error.
    FileRead r = readFile(path, cap::Picture);
    QImage image;
    if (r.ok())
        image.loadFromData(r.bytes);
    // Only the outcome goes back to the caller, without a second copy of the picture in memory.
    r.bytes.clear();
    if (read)
        *read = std::move(r);
    return image;
}

namespace {
QString writeBytes(Replacement& r, const QByteArray& bytes) {
    if (!r.error().isEmpty())
        return r.error();
    if (!writeAll(r.fd(), bytes.constData(), bytes.size()))
        return r.failed();
    return r.commit();
}
} // namespace

QString writeFile(const QString& path, const QByteArray& bytes) {
    Replacement r(path, -1);
    return writeBytes(r, bytes);
}

QString writeFile(const QString& path, const QByteArray& bytes, mode_t mode) {
    // After the mask the value is not negative, so Replacement applies it even over an existing
    // file with other permissions.
    Replacement r(path, int(mode & 0777));
    return writeBytes(r, bytes);
}

QString copyFile(const QString& from, const QString& to, qint64 limit, Permissions permissions) {
    bool refused = false;
    return copy(from, to, limit, permissions, &refused);
}

QString copyTree(const QString& from, const QString& to, QStringList* leftOut, qint64 limit) {
    struct stat st = {};
    // lstat turns down a `from` that is itself a link; HeldFolder alone would follow it when it
    // lies outside the held folders.
    if (::lstat(QFile::encodeName(from).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QStringLiteral("la cartella ") + shown(from) + QStringLiteral(" non esiste");
    const HeldFolder source(from);
    if (!source.isValid())
        return source.missing() ? QStringLiteral("la cartella ") + shown(from) + QStringLiteral(" non esiste")
                                : source.error();
    // Makes the folder together with its missing parents. `target` below opens it again, so this
    // descriptor serves only to learn what went wrong.
    const Reached made = reachFolder(absoluteClean(to), true);
    if (!made.ok())
        return QStringLiteral("impossibile creare la cartella ") + shown(made.culprit.isEmpty() ? to : made.culprit);
    const HeldFolder target(to);
    if (!target.isValid())
        return QStringLiteral("impossibile creare la cartella ") + shown(to);
    const auto leave = [&](const QString& rel) {
        if (leftOut)
            *leftOut << rel;
    };
    // Works on open folders at each depth; `rel` is kept only for naming what was left out. The
    // first real error ends the whole copy, and what was copied until then stays. A std::function,
    // since the lambda has to call itself.
    const std::function<QString(const HeldFolder&, const HeldFolder&, const QString&)> tree =
        [&](const HeldFolder& src, const HeldFolder& dst, const QString& rel) -> QString {
        for (const HeldFolder::Entry& e : src.entries(true)) {
            const QString r = rel.isEmpty() ? e.name : rel + u'/' + e.name;
            if (e.isFolder()) {
                // Opened through the entry and not just its name, so that a folder swapped since
                // the listing is refused and left out.
                const HeldFolder sub = src.folder(e);
                if (!sub.isValid()) {
                    if (!sub.refused())
                        return sub.error();
                    leave(r);
                    continue;
                }
                const HeldFolder into = dst.makeFolder(e.name);
                if (!into.isValid())
                    return QStringLiteral("impossibile creare la cartella ") + shown(dst.path() + u'/' + e.name);
                if (QString err = tree(sub, into, r); !err.isEmpty())
                    return err;
            } else if (e.isFile()) {
                bool refused = false;
                const QString err = src.copyTo(e, dst, limit, HeldFolder::Bound::Size, &refused);
                // A refusal comes with a message as well, so it must be tested before `err`, or
                // one refused file would end the copy.
                if (refused)
                    leave(r);
                else if (!err.isEmpty())
                    return err;
            } else {
                leave(r);
            }
        }
        return {};
    };
    return tree(source, target, QString());
}

QStringList listFiles(const QString& folder, const QStringList& nameFilters) {
    std::vector<QRegularExpression> filters;
    // The pattern has to match the whole name: "*.txt" takes "a.TXT" but not "a.txt.bak".
    for (const QString& f : nameFilters)
        filters.emplace_back(QRegularExpression::fromWildcard(f, Qt::CaseInsensitive));
    QStringList names;
    // The returned vector is independent of the temporary HeldFolder, which is gone before the
    // loop begins. A folder that cannot be opened simply gives no names.
    for (const HeldFolder::Entry& e : HeldFolder(folder).entries(false)) {
        if (!e.isFile())
            continue;
        if (filters.empty() ||
            std::any_of(filters.begin(), filters.end(), [&](const auto& re) { return re.match(e.name).hasMatch(); }))
            names << e.name;
    }
    return names;
}

QStringList listFolders(const QString& folder) {
    QStringList names;
    for (const HeldFolder::Entry& e : HeldFolder(folder).entries(false))
        if (e.isFolder())
            names << e.name;
    return names;
}

bool isRegularFile(const QString& path) {
    const Place p = placeOf(path);
    struct stat st = {};
    // Looks at the name itself, so a link to a regular file gives false. The folder has to be
    // tested first, because only then is its descriptor valid.
    return p.folder.ok() && ::fstatat(p.folder.fd.fd, p.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(st.st_mode);
}

void tellRefusal(const QString& error) {
    if (error.isEmpty())
        return;
    static QMutex mutex;
    static QSet<QString> told;
    {
        // Released before the dialog is shown: the dialog can stay open for long, and a second
        // refusal told meanwhile would otherwise wait for this lock.
        const QMutexLocker lock(&mutex);
        if (told.contains(error))
            return;
        told.insert(error);
    }
    dialogs().message(error, {}, Buttons::Ok, Icon::Exclamation);
}

// pread leaves the descriptor's position alone, so reads at different offsets do not disturb each
// other. The result is shorter than `n` when the file ends first.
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
    // The array was not initialised, so the part beyond `got` must not be handed out.
    b.truncate(got);
    return b;
}

int openLockFile(const QByteArray& native) {
    const Place p = placeOf(QFile::decodeName(native));
    if (!p.folder.ok()) {
        errno = errnoOf(p.folder.why);
        return -1;
    }
    const int dir = p.folder.fd.fd;
    constexpr int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // Opened first, as the file is there but for the first program on a new database; created only where missing,
    // exclusively, so a link planted between the two steps is never followed. A name that another program removes
    // and creates again under this one is tried a few times, never for ever.
    for (int round = 0; round < 4; ++round) {
        int fd = ::openat(dir, p.name.constData(), flags);
        if (fd >= 0) {
            struct stat st = {};
            const bool read = ::fstat(fd, &st) == 0;
            if (read && S_ISREG(st.st_mode))
                return fd;
            // Saved because close may change errno. ENXIO stands for something that is not a
            // regular file, as in regularOnly.
            const int err = read ? ENXIO : errno;
            ::close(fd);
            errno = err;
            return -1;
        }
        if (errno != ENOENT)
            return -1;
        // Whoever may write the folder must be able to lock: its group and other access, read and write.
        struct stat folder = {};
        // A folder of mode 0775 adds 0064 and gives 0664; one of mode 0700 adds nothing and gives
        // 0600. The umask can take bits away at creation, which is why fchmod sets them again.
        const mode_t mode = 0600 | (::fstat(dir, &folder) == 0 ? folder.st_mode & 0066 : 0);
        fd = ::openat(dir, p.name.constData(), flags | O_CREAT | O_EXCL, mode);
        if (fd < 0) {
            // Another program created the file after the open above failed; the next round opens
            // that one, so that both lock the same file.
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

HeldFolder::HeldFolder(const QString& path) : path_(path) {
    Reached r;
    // absoluteClean would make the current folder out of an empty path, so it is answered as
    // missing before that.
    if (path.isEmpty())
        r.why = Why::Missing;
    else
        r = reachFolder(absoluteClean(path), false);
    if (!r.ok()) {
        if (r.culprit.isEmpty())
            r.culprit = path;
        error_ = folderError(r);
        missing_ = r.why == Why::Missing || r.why == Why::NotFolder;
        refused_ = trap(r.why);
        return;
    }
    fd_ = r.fd.release();
}

// Takes over `fd`, or with -1 carries the reason of a failure, so that the methods returning a
// folder can report errors in the object itself.
HeldFolder::HeldFolder(int fd, QString path, QString error, bool missing, bool refused)
    : fd_(fd), path_(std::move(path)), error_(std::move(error)), missing_(missing), refused_(refused) {}

HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), error_(std::move(other.error_)),
      missing_(other.missing_), refused_(other.refused_) {}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        // Closed its own descriptor first; `other` is left with -1, so its destructor closes
        // nothing.
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
        missing_ = other.missing_;
        refused_ = other.refused_;
    }
    return *this;
}

HeldFolder::~HeldFolder() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::vector<HeldFolder::Entry> HeldFolder::entries(bool hidden) const {
    return listAt(fd_, hidden);
}

HeldFolder HeldFolder::child(const QString& name, bool make) const {
    const QString p = path_ + u'/' + name;
    // An invalid folder passes its own error on, so after a chain of calls the last object still
    // tells the first cause.
    if (fd_ < 0)
        return HeldFolder(-1, p, error_, missing_, refused_);
    // Goes through beneath directly, so links below this folder are refused even when no entry in
    // the list of held folders covers it.
    Reached r = beneath(fd_, path_, name, make);
    if (!r.ok())
        return HeldFolder(-1, p, folderError(r), r.why == Why::Missing || r.why == Why::NotFolder, trap(r.why));
    return HeldFolder(r.fd.release(), p, {}, false, false);
}

HeldFolder HeldFolder::folder(const QString& name) const {
    return child(name, false);
}

HeldFolder HeldFolder::folder(const Entry& listed) const {
    HeldFolder f = folder(listed.name);
    struct stat st = {};
    // The comparison is made on the opened descriptor, so a swap after this point no longer
    // matters. The copy in `f` is closed when the refusal is returned.
    if (f.isValid() && (::fstat(f.fd_, &st) != 0 || st.st_dev != listed.device || st.st_ino != listed.inode))
        return HeldFolder(-1, f.path_,
                          QStringLiteral("la cartella ") + shown(f.path_) +
                              QStringLiteral(" è stata sostituita nel frattempo: non viene aperta"),
                          false, true);
    return f;
}

HeldFolder HeldFolder::makeFolder(const QString& name) const {
    return child(name, true);
}

// The caller owns the descriptor returned and must close it. `st` and `error` may be null, and
// `st` is filled only on success.
int HeldFolder::openFile(const Entry& listed, struct stat* st, QString* error) const {
    Source s;
    openSourceAt(fd_, QFile::encodeName(listed.name), path_ + u'/' + listed.name, "letto", s, &listed);
    if (!s.error.isEmpty()) {
        if (error)
            *error = s.error;
        return -1;
    }
    if (st)
        *st = s.st;
    return s.fd.release();
}

FileRead HeldFolder::read(const QString& name, qint64 limit) const {
    const QString p = path_ + u'/' + name;
    QString folderPart;
    QByteArray own;
    Source s;
    if (fd_ < 0) {
        s.error = error_;
        s.missing = missing_;
        s.refused = refused_;
    } else if (!splitRelative(name, folderPart, own)) {
        // Built by hand to get the usual wording from folderRefusal, as no folder was opened for a
        // name that leads out of this one.
        Reached outside;
        outside.why = Why::Outside;
        outside.culprit = path_;
        s.error = folderRefusal(p, outside, "letto");
        s.refused = true;
    } else {
        const Reached r = beneath(fd_, path_, folderPart, false);
        if (r.ok())
            openSourceAt(r.fd.fd, own, p, "letto", s);
        else
            folderStopped(r, p, "letto", s);
    }
    return readOpened(s, p, limit);
}

QString HeldFolder::write(const QString& name, const QByteArray& bytes) const {
    const QString p = path_ + u'/' + name;
    QString folderPart;
    QByteArray own;
    if (fd_ < 0 || !splitRelative(name, folderPart, own))
        return QStringLiteral("impossibile scrivere il file ") + shown(p) +
               QStringLiteral(": la cartella non è accessibile");
    // Folders named inside `name` must exist already: `make` is false, and a missing one becomes
    // an error.
    const Reached r = beneath(fd_, path_, folderPart, false);
    if (!r.ok())
        return trap(r.why) ? folderRefusal(p, r, "scritto")
                           : QStringLiteral("impossibile scrivere il file ") + shown(p) +
                                 QStringLiteral(": la cartella non è accessibile");
    Replacement rep(r.fd.fd, own, p, -1);
    return writeBytes(rep, bytes);
}

QString HeldFolder::copyTo(const Entry& listed, const HeldFolder& to, qint64 limit, Bound bound, bool* refused) const {
    bool own = false;
    bool& ref = refused ? *refused : own;
    // Cleared at the start, so that a flag still set from an earlier file does not count for this
    // one.
    ref = false;
    const QString from = path_ + u'/' + listed.name;
    Source s;
    openSourceAt(fd_, QFile::encodeName(listed.name), from, "copiato", s, &listed);
    // By data the size says too little, since much of it may be holes; copyData counts the bytes
    // while it reads them.
    if (s.error.isEmpty() && bound == Bound::Size && s.st.st_size > limit) {
        s.refused = true;
        s.error = tooLarge(from, limit, "copiato");
    }
    ref = s.refused;
    if (!s.error.isEmpty())
        return s.error;
    if (!to.isValid())
        return QStringLiteral("impossibile scrivere il file ") + shown(to.path_ + u'/' + listed.name);
    // The copy gets the source's permission bits even over an existing file. Replacement
    // duplicates the descriptor, so `to` remains usable for further copies.
    Replacement r(to.fd_, QFile::encodeName(listed.name), to.path_ + u'/' + listed.name, int(s.st.st_mode));
    return copyOpened(s, from, r, limit, bound, &ref);
}

} // namespace platform
