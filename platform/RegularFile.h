#pragma once
// Reading files that a shared folder holds, which anyone who can write there may have replaced by a link, a FIFO or
// a device: an ordinary open of a FIFO waits until someone writes into it, and a device may act on being opened.

#include <QByteArray>

#include <sys/stat.h>

namespace platform {

enum class Links { Follow, Refuse };

// The regular file at `native` opened for reading, never waiting, through a link only where `links` allows it; -1
// for anything else. `st`, when given, gets the opened file's stat.
int openRegularFile(const QByteArray& native, Links links, struct stat* st = nullptr);

// Up to `n` bytes of the descriptor from offset `at`; fewer where the file ends or a read fails.
QByteArray readAt(int fd, qint64 at, qint64 n);

// A lock file of a shared folder, on whose bytes the programs of every workstation take locks: opened for reading
// and writing without following a link and without waiting, created when missing, readable and writable by whoever
// may write the folder whatever the umask. -1 for anything but a regular file, with errno: ELOOP for a link (however
// it ends: nothing is ever created or written through one), EISDIR for a folder, ENXIO for a FIFO, a socket or a
// device, or what the system said.
int openLockFile(const QByteArray& native);

} // namespace platform
