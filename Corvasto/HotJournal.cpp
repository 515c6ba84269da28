#include "Corvasto/HotJournal.h"

#include "Corvasto/CompanyLock.h"
#include "Corvasto/Connection.h"
#include "Corvasto/DbError.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sodium/utils.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#define SQLITE_HAS_CODEC 1 // declares SQLCipher's sqlite3_key
#include <sqlite3.h>

namespace corvasto {

namespace {

// A rollback journal: a header of one sector (magic, record count, checksum nonce, original size in pages, sector
// size, page size, big-endian), then records of page number, page as stored in the file and checksum; a journal of a
// multi-file commit ends with the super-journal's name, its length, its checksum and the magic again. The
// super-journal lists the commit's journals by name, each ended by a NUL.
constexpr unsigned char Magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr qint64 SuperListLimit = 1 << 20; // far more than the names of the most files one commit can hold

quint32 be32(const QByteArray& b, qint64 at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

bool powerOfTwo(quint32 v, quint32 low, quint32 high) {
    return v >= low && v <= high && (v & (v - 1)) == 0;
}

// SQLite looks for a journal or a super-journal by its name, through any link, and finds it only when not empty.
bool sqliteSees(const QByteArray& name, struct stat* st = nullptr) {
    struct stat own;
    struct stat& s = st ? *st : own;
    return ::stat(name.constData(), &s) == 0 && s.st_size > 0;
}

// A database file SQLite would put a journal back into.
bool databaseThere(const QByteArray& name) {
    struct stat st;
    return sqliteSees(name, &st) && S_ISREG(st.st_mode);
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opens a regular file for reading, not through a link and never waiting on a FIFO or a device. Journals and
// super-journals carry no lock of SQLite's, so closing a descriptor of ours on them drops none.
bool openRegular(const QByteArray& name, Descriptor& f, struct stat& st) {
    f.fd = platform::openRegularFile(name, platform::Links::Refuse, &st);
    return f.fd >= 0;
}

using platform::readAt;

struct Journal {
    // Absent: nothing SQLite takes for a journal (no file, an empty one, a FIFO). Foreign: a link, or something
    // other than a regular file, that SQLite would read all the same.
    enum State { Absent, Cold, Readable, Unreadable, Foreign } state = Absent;
    QByteArray super; // the super-journal its trailer names, if any
};

QByteArray superNamed(int fd, qint64 size) {
    if (size < 16)
        return {};
    const QByteArray tail = readAt(fd, size - 16, 16);
    if (tail.size() != 16 || std::memcmp(tail.constData() + 8, Magic, 8) != 0)
        return {};
    const quint32 len = be32(tail, 0);
    if (len == 0 || len > 4096 || qint64(len) > size - 16)
        return {};
    const QByteArray name = readAt(fd, size - 16 - len, len);
    quint32 sum = 0;
    for (char c : name)
        sum += static_cast<unsigned char>(c);
    if (name.size() != qint64(len) || sum != be32(tail, 4))
        return {};
    return name;
}

Journal look(const QByteArray& journal) {
    Journal j;
    struct stat st;
    if (::lstat(journal.constData(), &st) != 0)
        return j;
    if (!S_ISREG(st.st_mode)) {
        if (S_ISLNK(st.st_mode) || st.st_size > 0)
            j.state = Journal::Foreign;
        return j;
    }
    Descriptor f;
    if (!openRegular(journal, f, st)) {
        // Put in its place between the two looks.
        if (f.fd >= 0 || errno == ELOOP)
            j.state = Journal::Foreign;
        else if (errno != ENOENT)
            j.state = Journal::Cold;
        return j;
    }
    if (st.st_size == 0)
        return j;
    j.state = Journal::Cold;
    // Beside no file, or an empty one, SQLite has nothing to play it back into.
    if (!sqliteSees(journal.chopped(8)))
        return j;
    const QByteArray head = readAt(f.fd, 0, 28);
    // Begun with zeros (written before its pages were synced, so the file was not touched): not hot.
    if (head.size() < 1 || head[0] == '\0')
        return j;
    j.super = superNamed(f.fd, st.st_size);
    j.state = Journal::Unreadable;
    if (head.size() < 28 || std::memcmp(head.constData(), Magic, 8) != 0)
        return j;
    const quint32 records = be32(head, 8);
    const quint32 nonce = be32(head, 12);
    const quint32 sector = be32(head, 20);
    const quint32 page = be32(head, 24);
    if (!powerOfTwo(sector, 32, 65536) || !powerOfTwo(page, 512, 65536))
        return j;
    j.state = Journal::Readable;
    if (records == 0 || records == 0xffffffffu)
        return j;
    // The first record checks against the header's nonce; where it does not, SQLite plays back nothing.
    const QByteArray first = readAt(f.fd, sector, qint64(page) + 8);
    if (first.size() < qint64(page) + 8)
        return j; // cut short: SQLite stops at its end by itself
    quint32 sum = nonce;
    for (qint64 i = qint64(page) - 200; i > 0; i -= 200)
        sum += static_cast<unsigned char>(first[4 + i]);
    if (be32(first, 0) == 0 || sum != be32(first, 4 + page))
        j.state = Journal::Unreadable;
    return j;
}

struct Super {
    QByteArray name;
    struct stat st {};
    QList<QByteArray> journals;
};

// A super-journal SQLite would find, read when it is a regular file.
bool readSuper(const QByteArray& name, Super& s) {
    Descriptor f;
    if (!sqliteSees(name) || !openRegular(name, f, s.st) || s.st.st_size == 0)
        return false;
    s.name = name;
    for (const QByteArray& j : readAt(f.fd, 0, std::min<qint64>(s.st.st_size, SuperListLimit)).split('\0'))
        if (j.size() > 8 && j.endsWith("-journal"))
            s.journals << j;
    return true;
}

DbError damaged(const QString& text) {
    return DbError(err::Damaged, text, {}, QStringLiteral("OpenDatabase"));
}

DbError notAJournal(const QByteArray& journal) {
    return damaged(QStringLiteral("Il file '%1' non può essere aperto: al posto dei suoi dati di recupero '%2' c'è un "
                                  "collegamento o un file di altro tipo. La ditta non è stata aperta e nessun file è "
                                  "stato modificato.")
                       .arg(QFile::decodeName(journal.chopped(8)), QFile::decodeName(journal)));
}

// True when another connection, of this program or another, holds the file's write lock: a commit, or a put-back,
// is under way there, and SQLite plays no journal back under it.
bool writeLockHeld(const QByteArray& db) {
    sqlite3* c = nullptr;
    const auto closed = qScopeGuard([&] { sqlite3_close(c); });
    if (sqlite3_open_v2(db.constData(), &c, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return false;
    sqlite3_file* f = nullptr;
    int held = 0;
    return sqlite3_file_control(c, "main", SQLITE_FCNTL_FILE_POINTER, &f) == SQLITE_OK && f && f->pMethods &&
           f->pMethods->xCheckReservedLock(f, &held) == SQLITE_OK && held;
}

// Puts back every file of the commit at once: each connection's first lock plays its journal back, and its write
// lock is kept until all are done, so that nobody looks at the files while only some of them are back. A file busy
// elsewhere, or that does not open, is left to the connection that opens it.
void putBackTogether(const QList<QByteArray>& files, const QString& key) {
    std::vector<sqlite3*> held;
    const auto released = qScopeGuard([&] {
        for (sqlite3* c : held) {
            sqlite3_exec(c, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(c);
        }
    });
    // Looked at before any is held: a look opens and closes the file, which would drop a lock of ours on it.
    QList<bool> plain;
    for (const QByteArray& db : files)
        plain << isPlainFile(QFile::decodeName(db));
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QByteArray& db = files[i];
        if (!plain[i] && key.isEmpty())
            return;
        sqlite3* c = nullptr;
        const int rc = sqlite3_open_v2(db.constData(), &c, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        held.push_back(c);
        if (rc != SQLITE_OK)
            return;
        if (!plain[i]) {
            QByteArray k = key.toUtf8();
            sqlite3_key(c, k.constData(), static_cast<int>(k.size()));
            sodium_memzero(k.data(), size_t(k.size()));
        }
        if (sqlite3_exec(c, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return;
    }
}

void settle(const Super& s, const QString& key) {
    struct Member {
        QByteArray journal;
        Journal j;
    };
    QList<Member> members;
    for (const QByteArray& name : s.journals) {
        if (!databaseThere(name.chopped(8)))
            continue; // gone with its journal: nothing of it to put back
        Member m{name, look(name)};
        if (m.j.state == Journal::Foreign)
            throw notAJournal(name);
        members << m;
    }
    auto ofThisCommit = [&](const Journal& j) {
        struct stat st;
        return !j.super.isEmpty() && ::stat(j.super.constData(), &st) == 0 && sameFile(st, s.st);
    };
    QList<QByteArray> toPutBack;
    const Member* lost = nullptr;    // a file whose journal is gone, or no longer says anything
    const Member* garbled = nullptr; // a file whose journal's header does not read
    for (const Member& m : members) {
        if (m.j.state == Journal::Readable && ofThisCommit(m.j))
            toPutBack << m.journal.chopped(8);
        else if (m.j.state == Journal::Unreadable && (m.j.super.isEmpty() || ofThisCommit(m.j)))
            garbled = garbled ? garbled : &m;
        else if (m.j.state == Journal::Absent || m.j.state == Journal::Cold)
            lost = lost ? lost : &m;
    }
    // SQLite would keep a garbled journal's file as the commit left it, or leave a file whose journal went, while it
    // puts the others back (or has put them back already).
    const Member* bad = garbled ? garbled : toPutBack.isEmpty() ? nullptr : lost;
    if (!bad) {
        if (!toPutBack.isEmpty())
            putBackTogether(toPutBack, key);
        return;
    }
    // A commit running now looks the same for a moment; it holds its files' write locks, and its super-journal goes
    // before any of its journals does.
    struct stat now;
    if (::stat(s.name.constData(), &now) != 0 || !sameFile(now, s.st))
        return;
    for (const Member& m : members)
        if (writeLockHeld(m.journal.chopped(8)))
            return;
    // A program that had the file open when the commit was cut off puts it back at its next read, alone: the file
    // whose journal is gone may be one it put back.
    if (bad == lost && inUseAnywhere(canonicalPath(QFile::decodeName(lost->journal.chopped(8)))))
        return;
    throw damaged(
        QStringLiteral("Il file '%1' non può essere ripristinato: i dati di recupero '%2', lasciati da un "
                       "salvataggio interrotto, %3, mentre gli altri file dello stesso salvataggio "
                       "tornerebbero a prima di esso. La ditta non è stata aperta e nessun file è stato "
                       "modificato: ripristinarla da una copia di sicurezza.")
            .arg(QFile::decodeName(bad->journal.chopped(8)), QFile::decodeName(bad->journal),
                 bad->j.state == Journal::Absent ? QStringLiteral("mancano") : QStringLiteral("sono danneggiati")));
}

} // namespace

void refuseHalfRollback(const QString& path, const QString& key) {
    const QByteArray db = QFile::encodeName(path);
    const QByteArray journal = db + "-journal"; // named as SQLite names it, after the path as opened
    const Journal own = look(journal);
    if (own.state == Journal::Foreign)
        throw notAJournal(journal);
    struct stat file;
    if (::stat(db.constData(), &file) != 0)
        return;
    QList<Super> supers;
    if (Super s; !own.super.isEmpty() && readSuper(own.super, s))
        supers << s;
    // A super-journal lies beside the first file of its commit: where this file's journal is gone, or its trailer
    // does not read, one of the folder's that lists the file still ties it to its commit.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    QList<QByteArray> named;
    if (DIR* d = opendir(folder.constData())) {
        while (const dirent* e = readdir(d))
            if (std::strstr(e->d_name, "-mj"))
                named << folder + '/' + e->d_name;
        closedir(d);
    }
    for (const QByteArray& name : named) {
        Super s;
        if (!readSuper(name, s) ||
            std::any_of(supers.begin(), supers.end(), [&](const Super& k) { return sameFile(k.st, s.st); }))
            continue;
        const bool lists = std::any_of(s.journals.begin(), s.journals.end(), [&](const QByteArray& j) {
            struct stat st;
            return ::stat(j.chopped(8).constData(), &st) == 0 && sameFile(st, file);
        });
        if (lists)
            supers << s;
    }
    for (const Super& s : supers)
        settle(s, key);
}

QByteArray journalTail(const QString& journal, qint64 n) {
    Descriptor f;
    struct stat st;
    if (!openRegular(QFile::encodeName(journal), f, st))
        return {};
    const qint64 from = std::max<qint64>(0, st.st_size - n);
    return readAt(f.fd, from, st.st_size - from);
}

} // namespace corvasto
