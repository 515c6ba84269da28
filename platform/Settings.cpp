#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <QtDebug>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QMutex storeMutex;
QString testStoreFile;
std::unique_ptr<QSettings> keptStore;

// What tells one state of the store's file from another: a file written again, or put in its place, differs in one
// of these.
struct FileState {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    static FileState of(const QByteArray& file) {
        struct stat st;
        if (::stat(file.constData(), &st) != 0)
            return {};
        return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    }
    bool operator==(const FileState& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};
QByteArray keptFile;
FileState keptAs; // the file as the kept store last read or wrote it

// One store for the whole suite, in the suite's config folder; names are folded to lower case because the
// registry they stand for ignores case ("Vorelta" and "vorelta" are the same application). The store is kept open:
// each use reads its file again only when the file is not the one read (another program wrote it). Callers hold
// storeMutex.
QSettings& store() {
    if (!keptStore) {
        // The user's file alone, as the per-user registry settings it stands for: no system-wide files under it
        // (each would be checked at every use).
        const QString file = !testStoreFile.isEmpty() ? testStoreFile
                                                      : QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                                                  QStringLiteral("vorelta"), QStringLiteral("settings"))
                                                            .fileName();
        keptFile = QFile::encodeName(file);
        keptAs = FileState::of(keptFile);
        keptStore = std::make_unique<QSettings>(file, QSettings::IniFormat);
        // Each write is flushed at once; the store takes no deferred flush from an event loop, which could run it
        // outside the lock.
        keptStore->moveToThread(nullptr);
    } else if (const FileState now = FileState::of(keptFile); !(now == keptAs)) {
        keptStore->sync();
        keptAs = now;
    }
    return *keptStore;
}

// Registry sections nest with '\'; QSettings groups nest with '/'.
QString normalise(const QString& name) {
    QString n = name.trimmed().toLower();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
}

QString keyPath(const QString& app, const QString& section, const QString& key) {
    QString path = normalise(app) + QLatin1Char('/') + normalise(section);
    if (!key.isEmpty())
        path += QLatin1Char('/') + normalise(key);
    return path;
}

// The store may hold secrets (a password an older version kept, or one a desktop without a keyring keeps): its file
// is its owner's alone. Made so before the write, since the new file of each write takes the old one's mode.
void makeOwnersOnly(const QByteArray& file) {
    QDir().mkpath(QFileInfo(QFile::decodeName(file)).path()); // the store's first write makes its folder
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return; // the write that follows says what is wrong
    struct stat st;
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0)
        ::fchmod(fd, st.st_mode & 0700);
    ::close(fd);
}

bool flush(QSettings& store) {
    makeOwnersOnly(keptFile);
    store.sync();
    keptAs = FileState::of(keptFile);
    if (store.status() == QSettings::NoError)
        return true;
    qWarning() << "cannot write the settings store" << store.fileName();
    keptStore.reset(); // a store keeps its first error and the unsaved value: the next use reads the file afresh
    return false;
}

} // namespace

QString Settings::get(const QString& app, const QString& section, const QString& key, const QString& def) {
    QMutexLocker lock(&storeMutex);
    const QVariant value = store().value(keyPath(app, section, key));
    return value.isValid() ? value.toString() : def;
}

bool Settings::save(const QString& app, const QString& section, const QString& key, const QString& value) {
    QMutexLocker lock(&storeMutex);
    QSettings& s = store();
    s.setValue(keyPath(app, section, key), value);
    return flush(s);
}

bool Settings::remove(const QString& app, const QString& section, const QString& key) {
    QMutexLocker lock(&storeMutex);
    QSettings& s = store();
    // An empty section as well removes the whole application, as the registry call without a section does.
    s.remove(section.isEmpty() && key.isEmpty() ? normalise(app) : keyPath(app, section, key));
    return flush(s);
}

void Settings::setStoreFileForTests(const QString& iniPath) {
    QMutexLocker lock(&storeMutex);
    testStoreFile = iniPath;
    // Made again at the next use, for the file named now (or the user's store where its folder is now).
    keptStore.reset();
}

} // namespace platform
