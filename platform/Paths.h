#pragma once
// Paths as the suite writes them (Windows style, any letter case) resolved on a case-sensitive file system.

#include <QString>

namespace platform {

// `\` turned into `/`; a drive letter prefix ("C:") is kept as it is. Nothing else changes.
QString nativePath(const QString& path);

// The existing file or folder that `path` names, found without regard to letter case, component by component.
// When it does not exist, the folders that do are resolved and the rest keeps the caller's spelling, with `/`
// separators: the caller then creates it (inside the existing folders) or reports it missing.
QString findPath(const QString& path);

// True when `path`, once resolved, lies inside `root` (or is `root`). Used to refuse ".." and absolute paths that
// user input would carry outside the working folder. A relative `path` is taken from `root`; symbolic links are
// followed, a dangling one to where it points.
bool isInside(const QString& path, const QString& root);

// Makes the names made, renamed or removed in `folder` durable: a rename is one step only once its folder is synced.
void syncFolder(const QString& folder);

// A file a shared file names (a picture of a layout): a bare name in `folder`, a path as given, resolved as
// findPath does; empty when the name is empty or the file would lie outside `folder`.
QString fileInFolder(const QString& name, const QString& folder);

// The suite's folder in the user's configuration folder (where "dir.txt" lives), created when missing.
QString configDir();

// A private per-user temporary folder (mode 0700) for scratch databases, created when missing. A folder of that
// name that is not ours alone is never reused: a fresh one is made instead. Throws std::runtime_error when no
// private folder can be made.
QString privateTempDir();

// The folder privateTempDir() gave last, without looking at the disk; privateTempDir() itself when it has not been
// asked yet, or TMPDIR or the test override changed since. For telling a scratch database from other files, not for
// placing one there.
QString knownPrivateTempDir();

// The user's documents folder, without a trailing separator; the home folder when there is no documents folder.
QString documentsDir();

// Overrides for tests: a non-empty value replaces the folder above.
void setConfigDirForTests(const QString& dir);
// The folder a test put in place of the configuration folder; empty outside tests.
QString configDirForTests();
void setPrivateTempDirForTests(const QString& dir);

} // namespace platform
