#include "tools/Orlevant/ZipFolder.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>
#include <vector>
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

// The tree of the archived folder as listed: each folder with its listed entry and the folder it lies in (-1: the
// archived folder itself), so that a file is reached again, at its reading, only through the folders listed.
struct Tree {
    struct Folder {
        int parent;
        platform::HeldFolder::Entry entry;
    };
    const platform::HeldFolder* root;
    std::vector<Folder> folders;
    qint64 limit;
    QString refusal; // the first refusal, to tell
};

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString tooLarge(const QString& path, qint64 limit) {
    return QStringLiteral("il file ") + shown(path) + QStringLiteral(" è troppo grande per il backup (oltre ") +
           QString::number(std::max<qint64>(limit >> 20, 1)) + QStringLiteral(" MB): non viene letto");
}

// The listed folder `index` opened again from the archived folder, each folder on the way only while it is the one
// listed; invalid, with `error` naming `file` (which lies beneath it), when one is not.
platform::HeldFolder reachFolder(const Tree& tree, int index, const QString& file, QString* error) {
    std::vector<int> chain;
    for (int i = index; i >= 0; i = tree.folders[size_t(i)].parent)
        chain.push_back(i);
    platform::HeldFolder at;
    const platform::HeldFolder* from = tree.root;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        platform::HeldFolder next = from->folder(tree.folders[size_t(*it)].entry);
        if (!next.isValid()) {
            *error = next.refused()
                         ? QStringLiteral("il file ") + shown(file) + QStringLiteral(" non viene letto: la cartella ") +
                               shown(next.path()) + QStringLiteral(" è stata sostituita nel frattempo")
                         : next.error();
            return {};
        }
        at = std::move(next);
        from = &at;
    }
    return at;
}

// A listed file as the archive reads it, when the archive is closed: opened then beneath the folders listed, and
// only while it is the file listed, so that what was put in its place or in place of a folder above it meanwhile (a
// link, a FIFO, another file) is refused rather than followed, read or waited on. Read up to the tree's limit.
struct FileOfFolder {
    Tree* tree;
    int folder; // in tree->folders, -1 for the archived folder
    platform::HeldFolder::Entry entry;
    QString path;
    int fd = -1;
    bool opened = false; // once: `st` is the stat of what it read
    qint64 read = 0;
    struct stat st = {};
    zip_error_t error;
    FileOfFolder(Tree* t, int f, platform::HeldFolder::Entry e, QString p)
        : tree(t), folder(f), entry(std::move(e)), path(std::move(p)) {
        zip_error_init(&error);
    }
    ~FileOfFolder() {
        if (fd >= 0)
            ::close(fd);
        zip_error_fini(&error);
    }
    FileOfFolder(const FileOfFolder&) = delete;
    FileOfFolder& operator=(const FileOfFolder&) = delete;

    zip_int64_t fail(int code, int sys) {
        zip_error_set(&error, code, sys);
        return -1;
    }
    zip_int64_t refuse(const QString& why) {
        if (tree->refusal.isEmpty())
            tree->refusal = why;
        return fail(ZIP_ER_OPEN, 0);
    }
    // Opened at its first stat or at its opening, whichever comes first, so that the size the archive records is
    // that of the file it reads.
    zip_int64_t open() {
        if (fd >= 0)
            return 0;
        opened = true;
        QString why;
        if (folder < 0) {
            fd = tree->root->openFile(entry, &st, &why);
        } else {
            const platform::HeldFolder in = reachFolder(*tree, folder, path, &why);
            if (in.isValid())
                fd = in.openFile(entry, &st, &why);
        }
        if (fd < 0)
            return refuse(why);
        if (st.st_size > tree->limit)
            return refuse(tooLarge(path, tree->limit));
        read = 0;
        return 0;
    }
};

zip_int64_t readFileOfFolder(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* f = static_cast<FileOfFolder*>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        if (f->open() < 0)
            return -1;
        if (::lseek(f->fd, 0, SEEK_SET) != 0)
            return f->fail(ZIP_ER_SEEK, errno);
        f->read = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // One byte past the limit tells a file that grew beyond it meanwhile.
        const zip_uint64_t room = zip_uint64_t(f->tree->limit - f->read) + 1;
        for (;;) {
            const ssize_t n = ::read(f->fd, data, std::min(len, room));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return f->fail(ZIP_ER_READ, errno);
            f->read += n;
            if (f->read > f->tree->limit)
                return f->refuse(tooLarge(f->path, f->tree->limit));
            return n;
        }
    }
    case ZIP_SOURCE_CLOSE:
        ::close(f->fd);
        f->fd = -1;
        return 0;
    case ZIP_SOURCE_STAT: {
        // Asked again once the file was read and closed: told what it was, not opened again.
        if (!f->opened && f->open() < 0)
            return -1;
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = static_cast<zip_uint64_t>(f->st.st_size);
        st->mtime = f->st.st_mtime;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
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

// What the archive holds, in the order of its names: a folder (file null) or a listed file.
struct Item {
    QString name;
    FileOfFolder* file = nullptr;
};

// The tree beneath `in` (the listed folder `index` of `tree`, or the archived folder) listed into `items`, named by
// `prefix`. False, with `error`, when a folder cannot be listed as it was found.
bool listTree(Tree& tree, const platform::HeldFolder& in, int index, const QString& prefix,
              const std::function<bool(const QString&)>& leaveOut, std::vector<Item>& items, QString* error) {
    for (const platform::HeldFolder::Entry& e : in.entries(true)) {
        const QString name = prefix + e.name;
        if (e.isFolder()) {
            const platform::HeldFolder sub = in.folder(e);
            if (!sub.isValid()) {
                *error = sub.error();
                return false;
            }
            tree.folders.push_back({index, e});
            items.push_back({name + QLatin1Char('/'), nullptr});
            if (!listTree(tree, sub, int(tree.folders.size()) - 1, name + QLatin1Char('/'), leaveOut, items, error))
                return false;
        } else if (e.isFile() && !(leaveOut && leaveOut(e.name))) {
            if (e.size > tree.limit) {
                *error = tooLarge(in.path() + QLatin1Char('/') + e.name, tree.limit);
                return false;
            }
            items.push_back({name, new FileOfFolder(&tree, index, e, in.path() + QLatin1Char('/') + e.name)});
        }
    }
    return true;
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
                    QString* error, bool* refused, qint64 limit) {
    if (refused)
        *refused = false;
    const platform::HeldFolder root(folder);
    if (!root.isValid()) {
        *error = root.missing() ? QStringLiteral("cartella inesistente: ") + folder : root.error();
        if (refused)
            *refused = root.refused();
        return false;
    }
    Tree tree{&root, {}, limit, {}};
    std::vector<Item> items;
    const auto freeItems = [&items] {
        for (Item& i : items)
            delete std::exchange(i.file, nullptr);
    };
    if (!listTree(tree, root, -1, QString(), leaveOut, items, error)) {
        freeItems();
        if (refused)
            *refused = true;
        return false;
    }
    // Sorted, so that an archive of the same folder lists the same way each time.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.name < b.name; });

    QFile::remove(zipPath);
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!z) {
        freeItems();
        *error = openError(code);
        return false;
    }
    bool ok = true;
    for (Item& item : items) {
        const QByteArray utf8 = item.name.toUtf8();
        if (!item.file) {
            ok = zip_dir_add(z, utf8.constData(), ZIP_FL_ENC_UTF_8) >= 0;
        } else {
            // The source owns the file from here on, and frees it with itself.
            zip_source_t* src = zip_source_function(z, readFileOfFolder, item.file);
            if (!src)
                delete item.file;
            item.file = nullptr;
            ok = src && zip_file_add(z, utf8.constData(), src, ZIP_FL_ENC_UTF_8) >= 0;
            if (!ok && src)
                zip_source_free(src);
        }
        if (!ok) {
            *error = zipError(z) + QStringLiteral(": ") + item.name;
            break;
        }
    }
    freeItems();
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
        *error = tree.refusal.isEmpty() ? zipError(z) : tree.refusal;
        if (refused)
            *refused = !tree.refusal.isEmpty();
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

namespace {

qint64 freeSpaceForTests = -1;

// What the entries take on a disk of blocks of `block` bytes: each file and folder at least a block, rounded up.
qint64 spaceTaken(const QList<ZipEntry>& entries, qint64 block) {
    qint64 total = 0;
    for (const ZipEntry& e : entries)
        total += (std::max<qint64>(e.size, 1) + block - 1) / block * block;
    return total;
}

QString megabytes(qint64 bytes, bool up) {
    return QLocale(QLocale::Italian, QLocale::Italy).toString((bytes + (up ? 999999 : 0)) / 1000000);
}

// A new file `name` of `in`, never through a link nor over what is there.
int newFileAt(const platform::HeldFolder& in, const QString& name) {
    for (;;) {
        const int fd = ::openat(in.fd(), QFile::encodeName(name).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EINTR)
            return fd;
    }
}

} // namespace

void setFreeSpaceForTests(qint64 bytes) {
    freeSpaceForTests = bytes;
}

bool extractArchive(const QString& zipPath, const platform::HeldFolder& folder, const ZipProgress& progress,
                    QString* error, bool* noSpace) {
    if (noSpace)
        *noSpace = false;
    if (!folder.isValid()) {
        *error = QStringLiteral("impossibile aprire la cartella di estrazione ") + folder.path();
        return false;
    }
    if (!folder.entries(true).empty()) {
        *error = QStringLiteral("la cartella di estrazione non è vuota: ") + folder.path();
        return false;
    }
    QList<ZipEntry> entries;
    ZipPtr z = openChecked(zipPath, &entries, error);
    if (!z)
        return false;

    struct statvfs disk = {};
    if (::fstatvfs(folder.fd(), &disk) != 0) {
        *error = QStringLiteral("impossibile leggere lo spazio libero della cartella ") + folder.path();
        return false;
    }
    const qint64 block = std::max<qint64>(qint64(disk.f_frsize), 1);
    const qint64 available = freeSpaceForTests >= 0 ? freeSpaceForTests : qint64(disk.f_bavail) * block;
    const qint64 needed = spaceTaken(entries, block);
    // A file system that tells no size at all (some network ones) tells no free space either.
    if (needed > available && (disk.f_blocks > 0 || freeSpaceForTests >= 0)) {
        if (noSpace)
            *noSpace = true;
        *error = QStringLiteral("spazio insufficiente sul disco della cartella ") +
                 shown(QFileInfo(folder.path()).absolutePath()) + QStringLiteral(": il backup richiede ") +
                 megabytes(needed, true) + QStringLiteral(" MB, ne sono liberi ") + megabytes(available, false) +
                 QStringLiteral(" MB");
        return false;
    }

    qint64 total = 0, done = 0;
    for (const ZipEntry& e : entries)
        total += e.size;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    // Entries of one folder follow each other: its descriptor serves them all.
    QString inName;
    platform::HeldFolder in;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ZipEntry& e = entries[i];
        if (e.name.endsWith(QLatin1Char('/'))) {
            if (!folder.makeFolder(e.name.chopped(1)).isValid()) {
                *error = QStringLiteral("impossibile creare la cartella ") + e.name;
                return false;
            }
            continue;
        }
        const qsizetype slash = e.name.lastIndexOf(QLatin1Char('/'));
        const QString parent = slash < 0 ? QString() : e.name.left(slash);
        if (!parent.isEmpty() && (!in.isValid() || parent != inName)) {
            in = folder.makeFolder(parent);
            inName = parent;
            if (!in.isValid()) {
                *error = QStringLiteral("impossibile creare la cartella ") + parent;
                return false;
            }
        }
        std::unique_ptr<zip_file_t, FileCloser> from(zip_fopen_index(z.get(), static_cast<zip_uint64_t>(i), 0));
        if (!from) {
            *error = zipError(z.get()) + QStringLiteral(": ") + e.name;
            return false;
        }
        // A new file only: a repeated name, or a link put in place meanwhile, is never written through.
        QFile out;
        const int fd = newFileAt(parent.isEmpty() ? folder : in, e.name.mid(slash + 1));
        if (fd < 0 || !out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            if (fd >= 0)
                ::close(fd);
            *error = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + e.name;
            return false;
        }
        qint64 written = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(from.get(), buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
            if (n < 0) { // checksum or data error
                *error = QString::fromLocal8Bit(zip_file_strerror(from.get())) + QStringLiteral(": ") + e.name;
                return false;
            }
            if (n == 0)
                break;
            // Never more than the entry declares: the free space was judged on it.
            if (written + n > e.size) {
                *error = QStringLiteral("dimensione errata: ") + e.name;
                return false;
            }
            if (out.write(buffer.constData(), n) != n) {
                *error = out.errorString() + QStringLiteral(": ") + e.name;
                return false;
            }
            written += n;
            done += n;
            if (progress)
                progress(e.name, total > 0 ? static_cast<int>(done * 100 / total) : 100);
        }
        if (!out.flush()) {
            *error = out.errorString() + QStringLiteral(": ") + e.name;
            return false;
        }
        if (written != e.size) {
            *error = QStringLiteral("dimensione errata: ") + e.name;
            return false;
        }
    }
    return true;
}

} // namespace orlevant
