/*
 * Puts a prepared folder in the place of another by renames, and settles a swap that was
 * interrupted halfway. When the destination has content, scambiaCartella writes a record beside
 * it, moves the content aside, moves the new folder in and drops the record. On a later run
 * scambioInterrotto reads that record and tells whether a choice is still open, and chiudeScambio
 * carries the choice out. The record's path derives from the destination alone, so the functions
 * share no other state.
 */
#include "tools/Orlevant/OpFiles.h"

#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/RunFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orlevant {
namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// rename(2) fails on a destination that has content, so two folders are never merged.
bool renameDir(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// For /dati/Azienda this gives /dati/.Azienda.ripristino-in-corso. The path must have no trailing
// slash, or fileName() would be empty.
QString recordOf(const QString& destinazione) {
    const QFileInfo d(destinazione);
    return d.absolutePath() + QStringLiteral("/.") + d.fileName() + QStringLiteral(".ripristino-in-corso");
}

// The record of a swap under way: the restored folder, then the destination's former content, one a line.
bool scriveRecord(const QString& destinazione, const QString& nuova, const QString& aside) {
    // Written under a second name and renamed when complete, so a reader finds a whole record or
    // none.
    const QString record = recordOf(destinazione), scritto = record + QStringLiteral(".nuovo");
    const QByteArray text = QFile::encodeName(nuova) + '\n' + QFile::encodeName(aside) + '\n';
    ::unlink(QFile::encodeName(scritto).constData());
    const int fd =
        ::open(QFile::encodeName(scritto).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // A short write counts as failure. The fsync comes before the rename, so the final name does
    // not reach the disk ahead of its content.
    bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    // close stands first in the expression so that it runs even when ok is already false.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(QFile::encodeName(scritto).constData(), QFile::encodeName(record).constData()) == 0;
    if (!ok)
        ::unlink(QFile::encodeName(scritto).constData());
    platform::syncFolder(QFileInfo(destinazione).absolutePath());
    return ok;
}

void tolgoRecord(const QString& destinazione) {
    ::unlink(QFile::encodeName(recordOf(destinazione)).constData());
    platform::syncFolder(QFileInfo(destinazione).absolutePath());
}

// lstat does not follow links, so a link to a folder is not taken for one.
bool isFolder(const QString& path) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

Scambio scambiaCartella(const QString& nuova, const QString& destinazione, const QString& suffisso) {
    Scambio s;
    const QFileInfo dest(destinazione);
    if (dest.exists()) {
        const QDir d(destinazione);
        // Hidden and System make dot files and broken links count as content; without them such a
        // folder would pass for empty.
        if (dest.isDir() && d.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (::rmdir(QFile::encodeName(destinazione).constData()) != 0) {
                s.errore = systemError();
                return s;
            }
        } else {
            // With suffix "-old" the names tried are Azienda-old, Azienda-old-2, Azienda-old-3.
            // isSymLink catches a dangling link, which exists() reports as missing.
            QString aside = destinazione + suffisso;
            for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
                aside = destinazione + suffisso + QLatin1Char('-') + QString::number(n);
            if (!scriveRecord(destinazione, nuova, aside)) {
                s.errore = systemError();
                return s;
            }
            if (!renameDir(destinazione, aside)) {
                // The text is taken before tolgoRecord, whose system calls could overwrite errno.
                s.errore = systemError();
                tolgoRecord(destinazione);
                return s;
            }
            platform::syncFolder(dest.absolutePath());
            s.copia = aside;
        }
    }
    if (!renameDir(nuova, destinazione)) {
        s.errore = systemError();
        // copia is cleared only if the content went back; otherwise it still tells the caller
        // where that content lies. dest answers isDir from its cached state, from before the
        // rmdir.
        if (!s.copia.isEmpty() && renameDir(s.copia, destinazione))
            s.copia.clear();
        else if (s.copia.isEmpty() && dest.isDir())
            QDir().mkdir(destinazione); // the empty folder that was there
        platform::syncFolder(dest.absolutePath());
        tolgoRecord(destinazione);
        return s;
    }
    // The renames are synced before the record goes, so a crash cannot keep the removal and lose
    // the swap.
    platform::syncFolder(dest.absolutePath());
    tolgoRecord(destinazione);
    s.ok = true;
    return s;
}

} // namespace orlevant

namespace orlevant {

std::optional<ScambioInterrotto> scambioInterrotto(const QString& destinazione) {
    const QString record = recordOf(destinazione);
    ::unlink(QFile::encodeName(record + QStringLiteral(".nuovo")).constData()); // a record cut off while written
    const int fd = platform::openRegularFile(QFile::encodeName(record), platform::Links::Refuse);
    if (fd < 0)
        return std::nullopt;
    const QList<QByteArray> righe = platform::readAt(fd, 0, 8192).split('\n');
    ::close(fd);
    const QString parent = QFileInfo(destinazione).absolutePath();
    // Only folders beside the destination, as the swap makes them.
    auto accanto = [&](const QByteArray& riga) {
        const QString p = QFile::decodeName(riga);
        // For /dati/Azienda a line naming /dati/x passes and /altro/x gives an empty string, which
        // voids the record.
        return !p.isEmpty() && QFileInfo(p).absolutePath() == parent ? p : QString();
    };
    // The record lists the restored folder first, the struct the former one first: hence indexes 1
    // and 0. value() yields an empty line when one is lacking.
    ScambioInterrotto s{QFileInfo(destinazione).absoluteFilePath(), accanto(righe.value(1)), accanto(righe.value(0))};
    if (s.ripristinata.isEmpty() || s.precedente.isEmpty()) {
        tolgoRecord(destinazione);
        return std::nullopt;
    }
    if (!QFileInfo::exists(destinazione) && !QFileInfo(destinazione).isSymLink() && isFolder(s.precedente) &&
        isFolder(s.ripristinata))
        return s;
    // Got to its end (the restored folder is the destination now) or never began (the destination still there): a
    // restored folder still beside it never took its place.
    if (isFolder(destinazione) && isFolder(s.ripristinata) &&
        QFileInfo(s.ripristinata).fileName().startsWith(prefissoEstrazione() + QLatin1Char('-')))
        platform::removeFolder(s.ripristinata);
    tolgoRecord(destinazione);
    return std::nullopt;
}

bool chiudeScambio(const ScambioInterrotto& s, bool completa, QString* errore) {
    const QString& daMettere = completa ? s.ripristinata : s.precedente;
    // On failure the record stays, so the same choice can be tried again.
    if (!renameDir(daMettere, s.destinazione)) {
        if (errore)
            *errore = systemError();
        return false;
    }
    // The former content is back on disk before the restored folder is deleted. After a completed
    // swap the former content stays aside.
    platform::syncFolder(QFileInfo(s.destinazione).absolutePath());
    if (!completa)
        platform::removeFolder(s.ripristinata);
    tolgoRecord(s.destinazione);
    return true;
}

} // namespace orlevant
