#pragma once
// A private work folder of one run of a piece of work (a backup, a restore, a copy of a company), marked in use by a
// lock its process holds for the folder's life.
// A run that was killed leaves its folder (the archive, the compressor's temporary file beside it, a fetched backup)
// without the lock: the next run finds it so and removes it.

#include <QString>

namespace platform {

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

    // Removes the folders "<prefix>-*" of `parent` whose runs have ended; those of runs still going stay.
    static void removeLeftovers(const QString& parent, const QString& prefix);

private:
    QString path_;
    int fd_ = -1;
};

} // namespace platform
