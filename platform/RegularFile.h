#pragma once
// The one door to the files a shared folder holds (the working folder, a company folder), which anyone who can write
// there may have replaced by a link, a FIFO, a device or a huge file: an ordinary open follows the link, waits on a
// FIFO until someone writes into it, a device may act on being opened, and a read without bound never ends on
// /dev/zero. Reads take regular files only, never through a link, never waiting, up to a size fit for the kind of
// file; writes replace the name in its own folder, never writing through what it is; copies and listings take
// regular files (and folders) only. Every refusal comes with an Italian text naming the file, to tell the user.
//
// A link may as well stand for a folder above the file: a path inside a held folder (the working folder) is opened
// from that folder's descriptor, part by part, never through a link, so `W/Ditta/Documenti/x` with `Documenti` a
// link to a private folder is refused. Only the held folder itself and the path up to it are taken as given (the
// user chose them). A path outside every held folder (a file the user chose in a dialog) is opened by its full
// path, its last name never through a link.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

#include <functional>
#include <vector>

class QImage;

namespace platform {

// The folder `folder` held by the door from now on (see above); held twice, it needs two releases. Where held
// folders nest, the outermost one holds what lies inside it.
void holdFolder(const QString& folder);
void releaseFolder(const QString& folder);
// The working folder, where the program or a tool learns it: held in place of the one held as such before.
void holdWorkingFolder(const QString& folder);

enum class Links { Follow, Refuse };

// The regular file at `native` opened for reading, never waiting, through a link only where `links` allows it; -1
// for anything else. `st`, when given, gets the opened file's stat.
int openRegularFile(const QByteArray& native, Links links, struct stat* st = nullptr);

// `native` opened with open(2)'s `flags` (and `mode` for a file it creates), reached as the door reaches a path:
// beneath its held folder, no part of it below that folder through a link, or by its path outside every held folder.
// Its last name is never followed beneath a held folder, nor outside them unless `last` allows it; with O_PATH, a
// last name that is a link gives the link itself. Any kind of file is opened (a caller asking for O_RDONLY on what may
// be a FIFO adds O_NONBLOCK). -1 with errno otherwise: ELOOP for a link on the way (for a last name asked for as a
// folder, ENOTDIR).
int openBeneath(const QByteArray& native, int flags, mode_t mode = 0, Links last = Links::Refuse);

// Size limits of the kinds of files the folders hold: far above any real one, far below what would exhaust memory.
namespace cap {
inline constexpr qint64 Ini = 4 << 20;                // INI files, DittaDefault.txt, lists of names
inline constexpr qint64 Text = 16 << 20;              // texts: a mail's body, stock texts, a statement, a reader's file
inline constexpr qint64 Layout = 16 << 20;            // print and label layouts
inline constexpr qint64 Picture = 64 << 20;           // logos and pictures
inline constexpr qint64 Document = qint64(256) << 20; // archived documents (PDF) read whole
inline constexpr qint64 Copy = qint64(16) << 30;      // files copied in pieces (a company's databases)
} // namespace cap

// What readFile found: the bytes, or the refusal to tell (empty when read). `missing` tells a name that is not there
// at all (no file, no link), which many callers take as "use the default" rather than an error; `refused` a name that
// is there but is a link, a FIFO, a device or too large, as against a folder or a read the system failed
// (permissions).
struct FileRead {
    QByteArray bytes;
    QString error;
    bool missing = false;
    bool refused = false;
    bool ok() const { return error.isEmpty(); }
};

// The content of the regular file `path`, at most `limit` bytes; a link (even to a regular file), a FIFO, a device,
// a folder or a larger file is refused.
FileRead readFile(const QString& path, qint64 limit);

// The picture in the regular file `path` (cap::Picture at most); a null image when the door refuses the file or it
// holds no picture. `read`, when given, tells why (its bytes left empty).
QImage readPicture(const QString& path, FileRead* read = nullptr);

// `bytes` as the new content of `path`: written to a new file beside it (created exclusively, never through a link),
// flushed to the disk and renamed over the name, so that a link or anything else of that name is replaced, never
// written through, and a crash leaves the old content whole. An existing name that is not a regular file, or a
// regular file that may not be written, is refused. The file keeps its permissions (never a set-user-ID,
// set-group-ID or sticky bit); a new one gets the usual ones. Empty when written, else the refusal to tell.
QString writeFile(const QString& path, const QByteArray& bytes);
// The same, the file taking the permissions of `mode` (those bits above left out), set before it takes the name.
QString writeFile(const QString& path, const QByteArray& bytes, mode_t mode);

// Whose permissions a copy takes: those a write of its name would keep or give, or the source's.
enum class Permissions { AsWritten, OfSource };

// The regular file `from` copied as `to` the way writeFile writes (read in pieces, so `limit` may be large; holes
// kept), never with a set-user-ID, set-group-ID or sticky bit. Empty when copied, else the refusal to tell.
QString copyFile(const QString& from, const QString& to, qint64 limit = cap::Copy,
                 Permissions permissions = Permissions::AsWritten);

// The folder `from` copied into `to` (created when missing), regular files and folders only, walked by descriptor
// (HeldFolder): links, FIFOs, devices, sockets, files over `limit` and what was replaced after it was listed (a
// folder swapped for a link) are left out and their paths (relative to `from`) added to `leftOut`. The copies take
// their sources' permissions. Empty when all the rest was copied, else the first failure.
QString copyTree(const QString& from, const QString& to, QStringList* leftOut = nullptr, qint64 limit = cap::Copy);

// The names of the regular files in `folder` (no link, whatever it points to), matching `nameFilters` (wildcards, any
// letter case; all when empty), sorted by name.
QStringList listFiles(const QString& folder, const QStringList& nameFilters = {});
// The names of the folders in `folder`, links to folders left out, sorted by name.
QStringList listFolders(const QString& folder);

// Whether `path` names a regular file itself (not a link to one).
bool isRegularFile(const QString& path);

// A refusal of the door told to the user through the interaction service, once a run for each text: a file read on
// every call (an INI file) must not repeat it at each read. Nothing for an empty text.
void tellRefusal(const QString& error);

// Up to `n` bytes of the descriptor from offset `at`; fewer where the file ends or a read fails.
QByteArray readAt(int fd, qint64 at, qint64 n);

// A lock file of a shared folder, on whose bytes the programs of every workstation take locks: opened for reading
// and writing without following a link and without waiting, created when missing, readable and writable by whoever
// may write the folder whatever the umask. -1 for anything but a regular file, with errno: ELOOP for a link (however
// it ends: nothing is ever created or written through one), EISDIR for a folder, ENXIO for a FIFO, a socket or a
// device, or what the system said.
int openLockFile(const QByteArray& native);

// A folder held by its descriptor, for walking a tree that someone else may change meanwhile: each entry is listed
// with its own type, device, inode and size (a link as a link), and a listed entry is opened beneath the folder,
// never through a link, and only while it is still the entry listed (same device and inode). So a folder swapped for
// a link, or a file swapped for another, between the listing and the open is refused, never followed. Names given to
// it are relative (parts separated by `/`, no `..`), each part opened without following a link.
class HeldFolder {
public:
    struct Entry {
        QString name;
        mode_t mode = 0; // type and permissions of the entry itself
        dev_t device = 0;
        ino_t inode = 0;
        qint64 size = 0;
        bool isFile() const { return S_ISREG(mode); }
        bool isFolder() const { return S_ISDIR(mode); }
    };
    // What a copy's size limit bounds: the file's size, or the data it holds (a sparse file's holes left out, and
    // kept as holes).
    enum class Bound { Size, Data };

    HeldFolder() = default;
    // The folder `path`, opened as the door opens a path: beneath its held folder, or as given outside them.
    explicit HeldFolder(const QString& path);
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    ~HeldFolder();

    bool isValid() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const QString& path() const { return path_; }
    // Why the folder is not held, naming it (empty when it is); `missing`: it or a folder above is not there;
    // `refused`: it or a folder above is a link or no folder.
    const QString& error() const { return error_; }
    bool missing() const { return missing_; }
    bool refused() const { return refused_; }

    // The entries, sorted by name, "." and ".." never, those whose name begins with a dot only when `hidden`.
    std::vector<Entry> entries(bool hidden = true) const;

    // The folder `name` beneath this one.
    HeldFolder folder(const QString& name) const;
    // The listed folder, refused unless it is still the one listed.
    HeldFolder folder(const Entry& listed) const;
    // The folder `name` beneath this one, made (and the folders above it) where missing.
    HeldFolder makeFolder(const QString& name) const;

    // The listed regular file opened for reading without waiting: -1 (and `error` naming it) when it is no longer
    // the one listed or no regular file. `st`, when given, gets its stat.
    int openFile(const Entry& listed, struct stat* st = nullptr, QString* error = nullptr) const;

    // readFile and writeFile of the name `name` beneath this folder.
    FileRead read(const QString& name, qint64 limit) const;
    QString write(const QString& name, const QByteArray& bytes) const;

    // The listed regular file copied into `to` under its name the way writeFile writes, taking its permissions (no
    // set-user-ID, set-group-ID or sticky bit) and its holes; `limit` bounds what `bound` says. `refused`, when
    // given, tells a refusal of the source (no longer the one listed, too large) from a failure to write. Empty when
    // copied, else the refusal to tell.
    QString copyTo(const Entry& listed, const HeldFolder& to, qint64 limit, Bound bound, bool* refused = nullptr) const;

private:
    HeldFolder(int fd, QString path, QString error, bool missing, bool refused);
    HeldFolder child(const QString& name, bool make) const;

    int fd_ = -1;
    QString path_;
    QString error_;
    bool missing_ = false;
    bool refused_ = false;
};

// Tests only: `hook` runs before every open of a file by the door, with the file's path (to swap what lies there at
// that moment); none when empty.
void setBeforeFileOpenForTests(std::function<void(const QString& path)> hook);
// Tests only: folders walked part by part as on a kernel without openat2.
void setPartByPartWalkForTests(bool on);

} // namespace platform
