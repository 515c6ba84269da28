#pragma once
// Archives of the working folder: a folder compressed into a zip file, its listing, and its extraction into an empty
// folder. Extraction checks every name before it writes anything and reads every entry whole, so a damaged archive
// or a name that would lead outside the folder is refused.

#include "platform/RegularFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace orlevant {

struct ZipEntry {
    QString name; // relative path with '/'; folders end with '/'
    qint64 size = 0;
};

using ZipProgress = std::function<void(const QString& file, int percent)>;

// A name that stays inside the folder it is extracted into: relative, no "..", "." or empty parts, no '\' or ':',
// no control characters.
bool isSafeEntryName(const QString& name);

// Every file and folder under `folder` (symbolic links are left out) into `zipPath`, paths relative to `folder`,
// except files whose names `leaveOut` gives true for. False, with no archive left and `error` set, on any failure.
// The folder is walked by descriptor and each file read when the archive is written, opened again beneath the folder
// only while it and every folder above it are still those listed: a file replaced meanwhile, one under a folder
// swapped for a link, or one over `limit` bytes is refused, `refused` set and `error` the Italian text naming it, to
// tell the user.
bool compressFolder(const QString& folder, const QString& zipPath,
                    const std::function<bool(const QString& fileName)>& leaveOut, const ZipProgress& progress,
                    QString* error, bool* refused = nullptr, qint64 limit = platform::cap::Copy);

// The entries of the archive. False when it cannot be read, fails its consistency check or holds a name that is not
// safe; `error` then says why.
bool listArchive(const QString& zipPath, QList<ZipEntry>* entries, QString* error);

// The archive extracted into the held folder `folder`, which must be empty, every folder and file made beneath it by
// descriptor, never through a link. Every name is checked before anything is written, and the sizes the archive
// declares against the free space of the folder's disk; every entry is read whole and checked against its checksum
// and size, and none is written beyond the size it declares. False with `error` on the first failure: the caller
// then discards `folder`. `noSpace` tells a refusal for want of space, `error` then the Italian text to tell.
bool extractArchive(const QString& zipPath, const platform::HeldFolder& folder, const ZipProgress& progress,
                    QString* error, bool* noSpace = nullptr);

// Tests only: the free space the extraction finds, in bytes, in place of the disk's own; none when negative.
void setFreeSpaceForTests(qint64 bytes);

} // namespace orlevant
