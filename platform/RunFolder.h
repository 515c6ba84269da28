#pragma once
// A private work folder of one run of a piece of work (a backup, a restore, a copy of a company), marked in use by a
// lock its process holds for the folder's life.
// A run that was killed leaves its folder (the archive, the compressor's temporary file beside it, a fetched backup)
// without the lock: the next run finds it so and removes it.

#include <QString>

#include <sys/stat.h>

namespace platform {

class HeldFolder;

// The folder `path` emptied and removed by descriptor: a link inside it, or one put in place of one of its folders
// meanwhile, is removed itself, never what it leads to. Only while `path` is a folder itself (no link) and, when
// `identity` is given, the folder it names (device and inode). False when something stayed.
bool removeFolder(const QString& path, const struct stat* identity = nullptr);

class RunFolder {
public:
    // A new folder "<prefix>-XXXXXX" in `parent`; isValid() is false when it could not be made.
    RunFolder(const QString& parent, const QString& prefix);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    bool isValid() const { return fd_ >= 0; }
    const QString& path() const { return path_; }
    QString filePath(const QString& name) const { return path_ + QLatin1Char('/') + name; }
    // The folder held by its descriptor while its name is still this run's folder; invalid once it is not.
    HeldFolder folder() const;

    // Removes the folders "<prefix>-*" of `parent` whose runs have ended; those of runs still going stay.
    static void removeLeftovers(const QString& parent, const QString& prefix);

private:
    QString path_;
    int fd_ = -1;
};

} // namespace platform
