#pragma once
// The one door to the files a shared folder holds (the working folder, a company folder), which anyone who can write
// there may have replaced by a link, a FIFO, a device or a huge file: an ordinary open follows the link, waits on a
// FIFO until someone writes into it, a device may act on being opened, and a read without bound never ends on
// /dev/zero. Reads take regular files only, never through a link, never waiting, up to a size fit for the kind of
// file; writes replace the name in its own folder, never writing through what it is; copies and listings take
// regular files (and folders) only. Every refusal comes with an Italian text naming the file, to tell the user.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

class QImage;

namespace platform {

enum class Links { Follow, Refuse };

// The regular file at `native` opened for reading, never waiting, through a link only where `links` allows it; -1
// for anything else. `st`, when given, gets the opened file's stat.
int openRegularFile(const QByteArray& native, Links links, struct stat* st = nullptr);

// Size limits of the kinds of files the folders hold: far above any real one, far below what would exhaust memory.
namespace cap {
inline constexpr qint64 Ini = 4 << 20;      // INI files, DittaDefault.txt, lists of names
inline constexpr qint64 Text = 16 << 20;    // texts: a mail's body, stock texts, a statement, a reader's file
inline constexpr qint64 Layout = 16 << 20;  // print and label layouts
inline constexpr qint64 Picture = 64 << 20; // logos and pictures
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
// regular file that may not be written, is refused. The file keeps its permissions. Empty when written, else the
// refusal to tell.
QString writeFile(const QString& path, const QByteArray& bytes);

// The regular file `from` copied as `to` the way writeFile writes (read in pieces, so `limit` may be large). Empty
// when copied, else the refusal to tell.
QString copyFile(const QString& from, const QString& to, qint64 limit = cap::Copy);

// The folder `from` copied into `to` (created when missing), regular files and folders only: links, FIFOs, devices,
// sockets and files over `limit` are left out and their paths (relative to `from`) added to `leftOut`. Empty when all
// the rest was copied, else the first failure.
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

} // namespace platform
