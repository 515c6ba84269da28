#pragma once
// Archives of the working folder: a folder compressed into a zip file, its listing, and its extraction into an empty
// folder. Extraction checks every name before it writes anything and reads every entry whole, so a damaged archive
// or a name that would lead outside the folder is refused.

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
// The files are read when the archive is written: one that is no regular file by then (a link put in its place) is
// refused, `refused` set and `error` the Italian text naming it, to tell the user.
bool compressFolder(const QString& folder, const QString& zipPath,
                    const std::function<bool(const QString& fileName)>& leaveOut, const ZipProgress& progress,
                    QString* error, bool* refused = nullptr);

// The entries of the archive. False when it cannot be read, fails its consistency check or holds a name that is not
// safe; `error` then says why.
bool listArchive(const QString& zipPath, QList<ZipEntry>* entries, QString* error);

// The archive extracted into `folder`, which must exist and be empty. Every name is checked before anything is
// written; every entry is read whole and checked against its checksum and size. False with `error` on the first
// failure: the caller then discards `folder`.
bool extractArchive(const QString& zipPath, const QString& folder, const ZipProgress& progress, QString* error);

} // namespace orlevant
