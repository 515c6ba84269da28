#include "tools/Orlevant/ZipFolder.h"

#include "platform/Paths.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace orlevant {
namespace {

QString zipError(zip_t* z) {
    return QString::fromLocal8Bit(zip_strerror(z));
}

QString openError(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Opens and checks the archive, and reads its entries; every name must be safe.
ZipPtr openChecked(const QString& zipPath, QList<ZipEntry>* entries, QString* error) {
    int code = 0;
    ZipPtr z(zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!z) {
        *error = openError(code);
        return nullptr;
    }
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            *error = zipError(z.get());
            return nullptr;
        }
        const QString name = QString::fromUtf8(st.name);
        if (!isSafeEntryName(name)) {
            *error = QStringLiteral("nome non ammesso nell'archivio: ") + name;
            return nullptr;
        }
        entries->append({name, (st.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(st.size) : 0});
    }
    return z;
}

// A file of the folder as the archive reads it, when the archive is closed: opened then through the file door, so
// that a name replaced meanwhile by a link or a FIFO is refused rather than followed or waited on.
struct FileOfFolder {
    QString path;
    QString* refusal; // the first refusal, to tell
    int fd = -1;
    zip_error_t error;
    FileOfFolder(QString p, QString* r) : path(std::move(p)), refusal(r) { zip_error_init(&error); }
    ~FileOfFolder() {
        if (fd >= 0)
            ::close(fd);
        zip_error_fini(&error);
    }
    zip_int64_t fail(int code, int sys) {
        zip_error_set(&error, code, sys);
        return -1;
    }
};

zip_int64_t readFileOfFolder(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* f = static_cast<FileOfFolder*>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN: {
        f->fd = platform::openRegularFile(QFile::encodeName(f->path), platform::Links::Refuse);
        if (f->fd >= 0)
            return 0;
        const int sys = errno;
        if (f->refusal->isEmpty())
            *f->refusal = QStringLiteral("il file ") + QDir::toNativeSeparators(f->path) +
                          (sys == ELOOP ? QStringLiteral(" è un collegamento ad un altro file: non viene letto")
                                        : QStringLiteral(" non è un file ordinario: non viene letto"));
        return f->fail(ZIP_ER_OPEN, sys);
    }
    case ZIP_SOURCE_READ:
        for (;;) {
            const ssize_t n = ::read(f->fd, data, len);
            if (n >= 0)
                return n;
            if (errno != EINTR)
                return f->fail(ZIP_ER_READ, errno);
        }
    case ZIP_SOURCE_CLOSE:
        ::close(f->fd);
        f->fd = -1;
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        // The name's own stat: what is no regular file any more gets no size, and its open fails.
        struct stat own = {};
        if (::lstat(QFile::encodeName(f->path).constData(), &own) == 0 && S_ISREG(own.st_mode)) {
            st->size = static_cast<zip_uint64_t>(own.st_size);
            st->mtime = own.st_mtime;
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        }
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&f->error, data, len);
    case ZIP_SOURCE_FREE:
        delete f;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return f->fail(ZIP_ER_OPNOTSUPP, 0);
    }
}

} // namespace

bool isSafeEntryName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    QString path = name;
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString& p : parts)
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String(".."))
            return false;
    return true;
}

bool compressFolder(const QString& folder, const QString& zipPath,
                    const std::function<bool(const QString& fileName)>& leaveOut, const ZipProgress& progress,
                    QString* error, bool* refused) {
    if (refused)
        *refused = false;
    const QDir root(folder);
    if (!root.exists()) {
        *error = QStringLiteral("cartella inesistente: ") + folder;
        return false;
    }
    QFile::remove(zipPath);
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!z) {
        *error = openError(code);
        return false;
    }
    // Sorted, so that an archive of the same folder lists the same way each time.
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isSymLink())
            continue;
        if (fi.isDir())
            names << root.relativeFilePath(path) + QLatin1Char('/');
        else if (fi.isFile() && !(leaveOut && leaveOut(fi.fileName())))
            names << root.relativeFilePath(path);
    }
    names.sort();

    bool ok = true;
    QString refusal;
    for (const QString& name : names) {
        const QByteArray utf8 = name.toUtf8();
        if (name.endsWith(QLatin1Char('/'))) {
            ok = zip_dir_add(z, utf8.constData(), ZIP_FL_ENC_UTF_8) >= 0;
        } else {
            auto* file = new FileOfFolder(root.filePath(name), &refusal);
            zip_source_t* src = zip_source_function(z, readFileOfFolder, file);
            if (!src)
                delete file;
            ok = src && zip_file_add(z, utf8.constData(), src, ZIP_FL_ENC_UTF_8) >= 0;
            if (!ok && src)
                zip_source_free(src);
        }
        if (!ok) {
            *error = zipError(z) + QStringLiteral(": ") + name;
            break;
        }
    }
    if (ok && progress) {
        zip_register_progress_callback_with_state(
            z, 0.01,
            [](zip_t*, double done, void* p) {
                (*static_cast<const ZipProgress*>(p))(QString(), static_cast<int>(done * 100));
            },
            nullptr, const_cast<ZipProgress*>(&progress));
    }
    // The files are read when the archive is closed: a file that vanished or cannot be read fails here.
    if (ok && zip_close(z) != 0) {
        *error = refusal.isEmpty() ? zipError(z) : refusal;
        if (refused)
            *refused = !refusal.isEmpty();
        ok = false;
    }
    if (!ok) {
        zip_discard(z);
        QFile::remove(zipPath);
    }
    return ok;
}

bool listArchive(const QString& zipPath, QList<ZipEntry>* entries, QString* error) {
    entries->clear();
    if (!openChecked(zipPath, entries, error)) {
        entries->clear();
        return false;
    }
    return true;
}

bool extractArchive(const QString& zipPath, const QString& folder, const ZipProgress& progress, QString* error) {
    const QDir root(folder);
    if (!root.exists() || !root.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        *error = QStringLiteral("la cartella di estrazione non è vuota: ") + folder;
        return false;
    }
    QList<ZipEntry> entries;
    ZipPtr z = openChecked(zipPath, &entries, error);
    if (!z)
        return false;

    qint64 total = 0, done = 0;
    for (const ZipEntry& e : entries)
        total += e.size;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ZipEntry& e = entries[i];
        const QString target = root.filePath(e.name);
        if (!platform::isInside(target, folder)) {
            *error = QStringLiteral("nome non ammesso nell'archivio: ") + e.name;
            return false;
        }
        if (e.name.endsWith(QLatin1Char('/'))) {
            if (!root.mkpath(e.name)) {
                *error = QStringLiteral("impossibile creare la cartella ") + target;
                return false;
            }
            continue;
        }
        const QString parent = QFileInfo(target).path();
        if (!QDir().mkpath(parent)) {
            *error = QStringLiteral("impossibile creare la cartella ") + parent;
            return false;
        }
        std::unique_ptr<zip_file_t, FileCloser> in(zip_fopen_index(z.get(), static_cast<zip_uint64_t>(i), 0));
        QFile out(target);
        // NewOnly: a repeated name or a link put in place meanwhile is never written through.
        if (!in || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            *error = (in ? out.errorString() : zipError(z.get())) + QStringLiteral(": ") + e.name;
            return false;
        }
        qint64 written = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(in.get(), buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
            if (n < 0) { // checksum or data error
                *error = QString::fromLocal8Bit(zip_file_strerror(in.get())) + QStringLiteral(": ") + e.name;
                return false;
            }
            if (n == 0)
                break;
            if (out.write(buffer.constData(), n) != n) {
                *error = out.errorString() + QStringLiteral(": ") + e.name;
                return false;
            }
            written += n;
            done += n;
            if (progress)
                progress(e.name, total > 0 ? static_cast<int>(done * 100 / total) : 100);
        }
        if (written != e.size || !out.flush()) {
            *error = QStringLiteral("dimensione errata: ") + e.name;
            return false;
        }
    }
    return true;
}

} // namespace orlevant
