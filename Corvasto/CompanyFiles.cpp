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
#include <memory>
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

bool isRegular(const QString& path) {
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The archives a mark names: plain names of files in its own folder.
QStringList markedArchives(const QString& mark) {
    const int fd = platform::openRegularFile(native(mark), platform::Links::Refuse);
    if (fd < 0)
        return {};
    const auto closed = qScopeGuard([&] { ::close(fd); });
    QStringList r;
    const QString folder = folderOf(mark);
    for (const QByteArray& line : platform::readAt(fd, 0, MarkLimit).split('\n')) {
        const QString name = QFile::decodeName(line.trimmed());
        if (!name.isEmpty() && !name.contains(u'/') && name != QLatin1String(".") && name != QLatin1String(".."))
            r << folder + QLatin1Char('/') + name;
    }
    return r;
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
    QByteArray text;
    for (const QString& a : archives)
        text += QFile::encodeName(QFileInfo(a).fileName()) + '\n';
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
    const QStringList archives = markedArchives(mark);
    if (archives.isEmpty())
        return;
    std::unique_ptr<CompanyExclusive> alone;
    try {
        alone = std::make_unique<CompanyExclusive>(archives, QStringLiteral("completare il cambio della password"));
    } catch (const DbError&) {
        return; // the change still running there, or the files in use: its own program finishes it
    }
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
