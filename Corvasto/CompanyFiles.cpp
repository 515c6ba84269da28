#include "Corvasto/CompanyFiles.h"

#include "Corvasto/CompanyLock.h"
#include "Corvasto/Connection.h"
#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace corvasto {

namespace {

constexpr qint64 MarkLimit = 64 * 1024;

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

QString markIn(const QString& folder) {
    return folder + QStringLiteral("/.cambio-chiave");
}

// Which file a name is: a copy made elsewhere, or a file put in its place, is another one.
struct Identity {
    quint64 device = 0, inode = 0;
    qint64 size = -1, changed = 0; // changed: the status change time, in nanoseconds
    bool sameFile(const Identity& o) const { return device == o.device && inode == o.inode && size == o.size; }
    bool operator==(const Identity&) const = default;
};

// The regular file of that name (never through a link); nothing for anything else.
std::optional<Identity> identityOf(const QString& path) {
    struct stat st;
    if (::lstat(native(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return Identity{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                    qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

bool isRegular(const QString& path) {
    return identityOf(path).has_value();
}

// A mark names its archives one a line, as the previous release wrote them and reads them still, and gives each
// archive's identity and its copy's on a line of its own that such a reader takes for a file that is not there.
const QByteArray IdentityLine = "#identita\t";

QByteArray identityText(const Identity& i) {
    return QByteArray::number(i.device) + '\t' + QByteArray::number(i.inode) + '\t' + QByteArray::number(i.size) +
           '\t' + QByteArray::number(i.changed);
}

std::optional<Identity> identityFrom(const QList<QByteArray>& f, qsizetype at) {
    if (f.size() < at + 4)
        return std::nullopt;
    bool ok[4];
    Identity i{f[at].toULongLong(&ok[0]), f[at + 1].toULongLong(&ok[1]), f[at + 2].toLongLong(&ok[2]),
               f[at + 3].toLongLong(&ok[3])};
    if (!(ok[0] && ok[1] && ok[2] && ok[3]))
        return std::nullopt;
    return i;
}

struct MarkedArchive {
    QString path;
    std::optional<Identity> archive, copy; // as the change found them when it wrote the mark
};

bool plainName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && name != QLatin1String(".") && name != QLatin1String("..");
}

// The archives a mark names (plain names of files in its own folder), with their identities where it gives them.
std::vector<MarkedArchive> markedArchives(const QString& mark) {
    const int fd = platform::openRegularFile(native(mark), platform::Links::Refuse);
    if (fd < 0)
        return {};
    const auto closed = qScopeGuard([&] { ::close(fd); });
    std::vector<MarkedArchive> r;
    std::map<QString, std::pair<Identity, Identity>> identities;
    const QString folder = folderOf(mark);
    for (const QByteArray& line : platform::readAt(fd, 0, MarkLimit).split('\n')) {
        if (line.startsWith(IdentityLine)) {
            const QList<QByteArray> f = line.mid(IdentityLine.size()).trimmed().split('\t');
            const auto archive = identityFrom(f, 1), copy = identityFrom(f, 5);
            if (f.size() == 9 && archive && copy)
                identities[QFile::decodeName(f[0])] = {*archive, *copy};
            continue;
        }
        const QString name = QFile::decodeName(line.trimmed());
        if (plainName(name))
            r.push_back({folder + QLatin1Char('/') + name, std::nullopt, std::nullopt});
    }
    for (MarkedArchive& a : r)
        if (const auto it = identities.find(QFileInfo(a.path).fileName()); it != identities.end()) {
            a.archive = it->second.first;
            a.copy = it->second.second;
        }
    return r;
}

// Each copy still waiting is the one the change made beside that same archive, and each copy already in place is
// the archive's file now. A mark and copies brought from another folder (a folder copied by hand, a mixed restore),
// a mark of the previous release, which gives no identities, or an archive put in place since, are not.
bool markFits(const std::vector<MarkedArchive>& archives) {
    for (const MarkedArchive& a : archives) {
        if (!a.archive || !a.copy)
            return false;
        const auto archive = identityOf(a.path);
        if (!archive)
            return false;
        struct stat st;
        if (::lstat(native(rekeyCopyOf(a.path)).constData(), &st) != 0) {
            // Renamed already: the rename changed its status time, nothing else.
            if (!archive->sameFile(*a.copy))
                return false;
        } else if (identityOf(rekeyCopyOf(a.path)) != a.copy || archive != a.archive) {
            return false;
        }
    }
    return true;
}

// A journal SQLite would play back: its header written (a journal is zeroed at its commit), or anything in its place
// that is not a regular file.
bool journalToPlayBack(const QString& db) {
    const QString journal = db + QStringLiteral("-journal");
    struct stat st;
    if (::lstat(native(journal).constData(), &st) != 0)
        return false;
    const int fd = platform::openRegularFile(native(journal), platform::Links::Refuse);
    if (fd < 0)
        return true;
    const QByteArray head = platform::readAt(fd, 0, 8);
    ::close(fd);
    static const QByteArray magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    return head == magic;
}

} // namespace

void settleFilesWithoutKey(const QStringList& files) {
    for (const QString& f : files) {
        if (isPlainFile(f))
            settleFiles({f}, {});
        else if (journalToPlayBack(f))
            throw DbError(err::Damaged,
                          QStringLiteral("L'archivio '%1' ha un salvataggio interrotto da rimettere in ordine: aprire "
                                         "la ditta con il programma, poi ripetere il lavoro.")
                              .arg(f));
    }
}

void settleFiles(const QStringList& files, const QString& key) {
    MEngine engine;
    std::vector<std::unique_ptr<Mdb>> open;
    for (const QString& f : files)
        open.push_back(engine.OpenDatabaseKey(f, isPlainFile(f) ? QString() : key));
    for (auto& db : open)
        db->mClose();
}

QString rekeyCopyOf(const QString& archive) {
    return archive + QStringLiteral(".rekey");
}

void markRekey(const QStringList& archives) {
    if (archives.isEmpty())
        return;
    const QString folder = folderOf(archives.first());
    const QString mark = markIn(folder), written = mark + QStringLiteral(".nuovo");
    QByteArray text, identities;
    for (const QString& a : archives) {
        const QByteArray name = QFile::encodeName(QFileInfo(a).fileName());
        const auto archive = identityOf(a), copy = identityOf(rekeyCopyOf(a));
        if (!archive || !copy)
            throw DbError(3045, QStringLiteral("Impossibile scrivere il file '%1'.").arg(markIn(folder)));
        text += name + '\n';
        identities += IdentityLine + name + '\t' + identityText(*archive) + '\t' + identityText(*copy) + '\n';
    }
    text += identities;
    ::unlink(native(written).constData());
    const int fd = ::open(native(written).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        ok = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
    }
    ok = ok && ::rename(native(written).constData(), native(mark).constData()) == 0;
    if (!ok) {
        ::unlink(native(written).constData());
        throw DbError(3045, QStringLiteral("Impossibile scrivere il file '%1'.").arg(mark));
    }
    platform::syncFolder(folder);
}

void finishRekey(const QString& archive) {
    const QString folder = folderOf(archive);
    const QString mark = markIn(folder);
    struct stat st;
    if (::lstat(native(mark).constData(), &st) != 0)
        return;
    const std::vector<MarkedArchive> marked = markedArchives(mark);
    if (marked.empty())
        return;
    QStringList archives;
    for (const MarkedArchive& a : marked)
        archives << a.path;
    std::unique_ptr<CompanyExclusive> alone;
    try {
        alone = std::make_unique<CompanyExclusive>(archives, QStringLiteral("completare il cambio della password"));
    } catch (const DbError&) {
        return; // the change still running there, or the files in use: its own program finishes it
    }
    // With no copy waiting there is nothing to put in place, whoever's the mark: it only goes.
    bool waiting = false;
    for (const QString& a : archives) {
        struct stat copy;
        waiting = waiting || ::lstat(native(rekeyCopyOf(a)).constData(), &copy) == 0;
    }
    if (waiting && !markFits(marked))
        throw DbError(
            err::Damaged,
            QStringLiteral("La ditta non può essere aperta: il file '%1', lasciato da un cambio della password "
                           "interrotto, non corrisponde agli archivi della cartella '%2' (viene da un'altra "
                           "cartella o da una versione precedente del programma, o gli archivi sono stati "
                           "sostituiti) e nessun archivio è stato sostituito. Se viene da un'altra cartella, "
                           "eliminarlo insieme alle copie con estensione .rekey che vi si trovano.")
                .arg(mark, folder));
    // Each rename is one step, and the steps may be repeated: a copy already in place is simply not there.
    for (const QString& a : archives)
        if (isRegular(rekeyCopyOf(a)) && isRegular(a))
            ::rename(native(rekeyCopyOf(a)).constData(), native(a).constData());
    platform::syncFolder(folder);
    for (const QString& a : archives)
        if (QFileInfo::exists(rekeyCopyOf(a)))
            return; // the mark stays until every copy is in place
    ::unlink(native(mark).constData());
    platform::syncFolder(folder);
}

bool removeUnmarkedRekeyCopies(const QStringList& archives) {
    if (archives.isEmpty() || QFileInfo::exists(markIn(folderOf(archives.first()))) ||
        QFileInfo(markIn(folderOf(archives.first()))).isSymLink())
        return true;
    bool ok = true;
    for (const QString& a : archives)
        for (const QString& f :
             {rekeyCopyOf(a), rekeyCopyOf(a) + QStringLiteral("-journal"), rekeyCopyOf(a) + QStringLiteral(".lck")})
            if (::unlink(native(f).constData()) != 0 && errno != ENOENT)
                ok = false;
    return ok;
}

} // namespace corvasto
