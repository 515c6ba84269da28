#include "Corvasto/Connection.h"
#include "Corvasto/ConnectionInternal.h"

#include <QFile>
#include <cstring>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <sqlite3.h>

namespace corvasto {

using detail::headerNumber;

// ---- Files cut or replaced under the program

namespace {
// A file this large whose blocks on disk fell to less than half while it did not shrink was cut and written again in
// part: the pages written since stand alone, the rest are holes. Smaller files are left to the other signs.
constexpr qint64 WatchedAllocationFrom = 256 * 1024;

DbError lostFile(const QString& path, bool replaced) {
    const QString what = replaced ? QStringLiteral("sostituito, spostato o cancellato") : QStringLiteral("troncato");
    return DbError(err::DiskError,
                   QStringLiteral("Il file '%1' è stato %2 da un altro programma mentre era in uso: l'ultima modifica "
                                  "non è stata salvata e nessun'altra potrà esserlo. Chiudere il programma e "
                                  "verificare il file (o ripristinarne una copia) prima di riaprire la ditta.")
                       .arg(path, what));
}
} // namespace

void Connection::watchFile(const QString& schema, const QString& path) {
    Watched w;
    w.native = QFile::encodeName(paths_.value(schema, path));
    if (const auto m = marked_.find(schema); m != marked_.end()) {
        w.device = m->second.first;
        w.inode = m->second.second;
    }
    struct stat st;
    if (::stat(w.native.constData(), &st) == 0) {
        w.hadContent = st.st_size > 0;
        w.size = st.st_size;
        w.allocated = qint64(st.st_blocks) * 512;
    }
    const QByteArray sql = QStringLiteral("PRAGMA %1.page_size").arg(quoteIdent(schema)).toUtf8();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        w.pageSize = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    w.plain = !keyed_.value(schema, true);
    w.fd = unixDescriptor(db_, schema, w.native);
    if (w.fd >= 0 && w.size > 0) {
        constexpr long TmpfsMagic = 0x01021994;
        struct statfs fs;
        w.inMemory = ::fstatfs(w.fd, &fs) == 0 && fs.f_type == TmpfsMagic;
        w.dense = !hasHole(w, w.size, w.allocated);
    }
    watched_[schema] = std::move(w);
}

bool Connection::hasHole(const Watched& w, qint64 size, qint64 allocated) {
    if (w.inMemory) {
        // tmpfs seeks a hole by walking the file's pages one by one; its count of pages allocated tells the same.
        static const qint64 page = ::sysconf(_SC_PAGESIZE);
        return allocated < (size + page - 1) / page * page;
    }
    const off_t at = ::lseek(w.fd, 0, SEEK_CUR);
    const off_t hole = ::lseek(w.fd, 0, SEEK_HOLE);
    ::lseek(w.fd, at, SEEK_SET);
    return hole >= 0 && hole < size;
}

qint64 Connection::pageBytes(const QString& schema, qint64 pageSize) const {
    // SQLite's count of the pages it holds the file to have, from the header it has checked at this transaction.
    const QByteArray sql = QStringLiteral("PRAGMA %1.page_count").arg(quoteIdent(schema)).toUtf8();
    sqlite3_stmt* s = nullptr;
    qint64 bytes = -1;
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        bytes = sqlite3_column_int64(s, 0) * pageSize;
    sqlite3_finalize(s);
    return bytes;
}

bool Connection::shorterThanItsHeader(int fd, qint64 size, qint64 pageSize) {
    unsigned char h[100];
    if (::pread(fd, h, sizeof h, 0) != qint64(sizeof h))
        return true; // a database's file holds at least its header
    if (std::memcmp(h, "SQLite format 3", 16) != 0)
        return true;
    // The page count is valid when written by the commit that wrote the change counter beside it.
    if (std::memcmp(h + 24, h + 92, 4) != 0)
        return false;
    const qint64 pages = (qint64(h[28]) << 24) | (qint64(h[29]) << 16) | (qint64(h[30]) << 8) | qint64(h[31]);
    return pages * pageSize > size;
}

int Connection::pagesWritten() const {
    int current = 0, highest = 0;
    sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_WRITE, &current, &highest, 0);
    return current;
}

bool Connection::intact(Moment moment) const {
    if (lost_)
        return false;
    if (moment == Moment::Begun)
        writesAtStart_ = pagesWritten();
    for (auto& [schema, w] : watched_) {
        struct stat st;
        const bool there = ::stat(w.native.constData(), &st) == 0;
        if (!there || (w.inode != 0 && (quint64(st.st_dev) != w.device || quint64(st.st_ino) != w.inode))) {
            lost_ = lostFile(QFile::decodeName(w.native), true);
            return false;
        }
        const qint64 size = st.st_size;
        const qint64 allocated = qint64(st.st_blocks) * 512;
        bool cut = w.hadContent && size == 0;
        // While this connection holds the write lock nobody else writes the file, whose header then tells what it
        // holds: whole pages, as many as the header counts. Not once the transaction has let pages go to the file
        // before its commit (a cache too small for them): those may stand past the end, ahead of the header.
        const bool locked = moment == Moment::Begun || moment == Moment::Damaged ||
                            (moment == Moment::Committing && pagesWritten() == writesAtStart_);
        // A hole where the file had none: cut, then written again past the cut. SQLite leaves none but for a
        // transaction's pages let go early, past the end: looked at only where the header is.
        if (!cut && locked && w.dense && w.fd >= 0 && size > 0)
            cut = hasHole(w, size, allocated);
        if (!cut && locked && size > 0 && w.pageSize > 0) {
            cut = size % w.pageSize != 0;
            if (!cut && w.plain && w.fd >= 0)
                cut = shorterThanItsHeader(w.fd, size, w.pageSize);
        }
        // Only the engine's transaction holds every file's write lock from its beginning on, so that the page count
        // read then still holds at its commit, and after it (a commit only adds pages). SQL is not allowed while
        // SQLite asks whether to commit, and after the commit it would take the files' locks once more.
        if (moment == Moment::Begun) {
            w.expected = pageBytes(schema, w.pageSize);
            cut = cut || w.expected > size;
        } else if ((moment == Moment::Committing && tx) || moment == Moment::Committed) {
            cut = cut || w.expected > size;
        }
        if (moment == Moment::Committed)
            w.expected = -1;
        cut = cut || (w.size >= WatchedAllocationFrom && size >= w.size && allocated * 2 < w.allocated);
        w.size = size;
        w.allocated = allocated;
        if (cut) {
            lost_ = lostFile(QFile::decodeName(w.native), false);
            return false;
        }
        if (w.pages && (moment == Moment::Begun || moment == Moment::Committing) && !pagesWhole(w))
            return false;
        // A file found whole as the write transaction finds it, which nobody else writes until its commit: the
        // commit leaves it whole as it made it. A statement of its own is looked at as it commits, before its pages
        // reach the file.
        if (moment == Moment::Begun) {
            w.dataVersion = headerNumber(db_, schema, "data_version");
            w.following = foundWholeNow(w, st);
        } else if (moment == Moment::Committing && !tx) {
            w.following = locked && foundWholeNow(w, st);
        }
    }
    return true;
}

} // namespace corvasto
