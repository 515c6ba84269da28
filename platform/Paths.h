#pragma once
// Paths as the suite writes them (Windows style, any letter case) resolved on a case-sensitive file system.

#include <QString>

namespace platform {

// `\` turned into `/`; a drive letter prefix ("C:") is kept as it is. Nothing else changes.
QString nativePath(const QString& path);

// The existing file or folder that `path` names, found without regard to letter case, component by component.
// When nothing matches, the path with `/` separators: the caller then creates it or reports it missing.
QString findPath(const QString& path);

// True when `path`, once resolved, lies inside `root` (or is `root`). Used to refuse ".." and absolute paths that
// user input would carry outside the working folder.
bool isInside(const QString& path, const QString& root);

// The suite's folder in the user's configuration folder (where "dir.txt" lives), created when missing.
QString configDir();

// A private per-user temporary folder (mode 0700) for scratch databases, created when missing.
QString privateTempDir();

// Overrides for tests: a non-empty value replaces the folder above.
void setConfigDirForTests(const QString& dir);
void setPrivateTempDirForTests(const QString& dir);

} // namespace platform
