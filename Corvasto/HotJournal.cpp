#include "Corvasto/HotJournal.h"

#include "Corvasto/DbError.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QList>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

namespace corvasto {

namespace {

// A rollback journal of a commit of several files ends with the super-journal's name, its length, its checksum and
// the journal's magic; the super-journal lists the commit's journals by name, each ended by a NUL.
constexpr unsigned char Magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr qint64 SuperListLimit = 1 << 20; // far more than the names of the most files one commit can hold

quint32 be32(const QByteArray& b, qint64 at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// The super-journal's name as SQLite reads it from the journal's trailer: the checksum sums the name's bytes as
// signed chars, as SQLite sums them, and the name ends at its first NUL. Empty where SQLite reads none.
QByteArray superNamed(int fd, qint64 size) {
    if (size < 16)
        return {};
    const QByteArray tail = platform::readAt(fd, size - 16, 16);
    if (tail.size() != 16 || std::memcmp(tail.constData() + 8, Magic, 8) != 0)
        return {};
    const quint32 len = be32(tail, 0);
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    const quint32 longest = vfs ? quint32(vfs->mxPathname) : 512;
    if (len == 0 || len > longest || qint64(len) > size - 16)
        return {};
    QByteArray name = platform::readAt(fd, size - 16 - len, len);
    quint32 sum = be32(tail, 4);
    for (const char c : name)
        sum -= quint32(qint32(static_cast<signed char>(c)));
    if (name.size() != qint64(len) || sum != 0)
        return {};
    if (const qsizetype nul = name.indexOf('\0'); nul >= 0)
        name.truncate(nul);
    return name;
}

QByteArray folderOf(const QByteArray& name) {
    const qsizetype cut = name.lastIndexOf('/');
    return cut < 0 ? QByteArray(".") : cut == 0 ? QByteArray("/") : name.left(cut);
}

QByteArray lastPart(const QByteArray& name) {
    return name.mid(name.lastIndexOf('/') + 1);
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The name lies in the folder (known by its stat), whatever path leads there.
bool inFolder(const QByteArray& name, const struct stat& folder) {
    struct stat st;
    return ::stat(folderOf(name).constData(), &st) == 0 && sameFile(st, folder);
}

// "<file of the folder>-mj" and nine hex digits, the third from the end a 9.
bool namedAsSuper(const QByteArray& name, const QByteArray& folder) {
    const QByteArray last = lastPart(name);
    const qsizetype mj = last.lastIndexOf("-mj");
    if (mj <= 0 || last.size() - mj != 12 || last[last.size() - 3] != '9')
        return false;
    for (qsizetype i = mj + 3; i < last.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(last[i])))
            return false;
    struct stat st;
    return ::lstat((folder + '/' + last.left(mj)).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

DbError damaged(const QString& text) {
    return DbError(err::Damaged, text, {}, QStringLiteral("OpenDatabase"));
}

DbError notAJournal(const QByteArray& db, const QByteArray& journal) {
    return damaged(QStringLiteral("Il file '%1' non può essere aperto: al posto dei suoi dati di recupero '%2' c'è un "
                                  "collegamento o un file di altro tipo. La ditta non è stata aperta e nessun file è "
                                  "stato modificato.")
                       .arg(QFile::decodeName(db), QFile::decodeName(journal)));
}

DbError foreignSuper(const QByteArray& db, const QByteArray& journal, const QByteArray& super) {
    return damaged(QStringLiteral("Il file '%1' non può essere aperto: i suoi dati di recupero '%2' rimandano a '%3', "
                                  "che non è un file di recupero di questa cartella. La ditta non è stata aperta e "
                                  "nessun file è stato modificato.")
                       .arg(QFile::decodeName(db), QFile::decodeName(journal), QFile::decodeName(super)));
}

// What lies under the name, not through a link: nothing, a regular file, or anything else.
enum class Kind { Absent, Regular, Other };
Kind kindOf(const QByteArray& name, struct stat* out = nullptr) {
    struct stat st;
    if (::lstat(name.constData(), &st) != 0)
        return Kind::Absent;
    if (out)
        *out = st;
    return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
}

// The super-journal a journal names: beside the file, named as SQLite names one, a regular file listing the journal
// and nothing but regular files of the folder. SQLite reads each journal listed, and deletes the super-journal once
// none of them names it: anything else would have it wait on a FIFO or delete a file the journal chose.
bool soundSuper(const QByteArray& super, const struct stat& journal, const struct stat& folder,
                const QByteArray& folderName) {
    if (!inFolder(super, folder) || !namedAsSuper(super, folderName))
        return false;
    const Kind k = kindOf(super);
    if (k == Kind::Absent)
        return true; // the commit is over: SQLite plays nothing back
    Descriptor f;
    struct stat st;
    if (k != Kind::Regular || (f.fd = platform::openRegularFile(super, platform::Links::Refuse, &st)) < 0)
        return false;
    bool listsThis = false;
    for (const QByteArray& name : platform::readAt(f.fd, 0, std::min<qint64>(st.st_size, SuperListLimit)).split('\0')) {
        if (name.isEmpty())
            continue;
        if (!inFolder(name, folder))
            return false;
        struct stat listed;
        const Kind lk = kindOf(name, &listed);
        if (lk == Kind::Other)
            return false;
        listsThis = listsThis || (lk == Kind::Regular && sameFile(listed, journal));
    }
    return listsThis;
}

} // namespace

void refuseForeignJournals(const QString& path) {
    const QByteArray db = QFile::encodeName(path);
    const QByteArray folderName = folderOf(db);
    struct stat folder;
    if (::stat(folderName.constData(), &folder) != 0)
        return;
    // SQLite opens the log and the index of a file in WAL mode, the index to write, and creates them where missing.
    for (const char* suffix : {"-wal", "-shm"})
        if (kindOf(db + suffix) == Kind::Other)
            throw notAJournal(db, db + suffix);
    const QByteArray journal = db + "-journal"; // named as SQLite names it, after the path as opened
    struct stat st;
    switch (kindOf(journal, &st)) {
    case Kind::Absent:
        return;
    case Kind::Other:
        throw notAJournal(db, journal);
    case Kind::Regular:
        break;
    }
    Descriptor f;
    if ((f.fd = platform::openRegularFile(journal, platform::Links::Refuse, &st)) < 0)
        throw notAJournal(db, journal); // put in its place between the two looks
    const QByteArray super = superNamed(f.fd, st.st_size);
    if (!super.isEmpty() && !soundSuper(super, st, folder, folderName))
        throw foreignSuper(db, journal, super);
}

QByteArray journalTail(const QString& journal, qint64 n) {
    Descriptor f;
    struct stat st;
    if ((f.fd = platform::openRegularFile(QFile::encodeName(journal), platform::Links::Refuse, &st)) < 0)
        return {};
    const qint64 from = std::max<qint64>(0, st.st_size - n);
    return platform::readAt(f.fd, from, st.st_size - from);
}

} // namespace corvasto
