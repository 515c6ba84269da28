#include "Corvasto/HotJournal.h"

#include "Corvasto/DbError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstring>
#include <dirent.h>

namespace corvasto {

namespace {

// A rollback journal: a header of one sector (magic, record count, checksum nonce, original size in pages, sector
// size, page size, big-endian), then records of page number, page as stored in the file and checksum; a journal of a
// multi-file commit ends with the super-journal's name, its length, its checksum and the magic again.
constexpr unsigned char Magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

quint32 be32(const QByteArray& b, qint64 at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

bool powerOfTwo(quint32 v, quint32 low, quint32 high) {
    return v >= low && v <= high && (v & (v - 1)) == 0;
}

struct Journal {
    enum State { Cold, Readable, Unreadable } state = Cold;
    QString super; // the super-journal its trailer names, if any
};

QString superNamed(QFile& f) {
    const qint64 size = f.size();
    if (size < 16 || !f.seek(size - 16))
        return {};
    const QByteArray tail = f.read(16);
    if (tail.size() != 16 || std::memcmp(tail.constData() + 8, Magic, 8) != 0)
        return {};
    const quint32 len = be32(tail, 0);
    if (len == 0 || len > 4096 || qint64(len) > size - 16 || !f.seek(size - 16 - len))
        return {};
    const QByteArray name = f.read(len);
    quint32 sum = 0;
    for (char c : name)
        sum += static_cast<unsigned char>(c);
    if (name.size() != qint64(len) || sum != be32(tail, 4))
        return {};
    return QFile::decodeName(name);
}

Journal look(const QString& journal) {
    Journal j;
    QFile f(journal);
    // Beside no file, or an empty one, SQLite has nothing to play it back into.
    if (QFileInfo(journal.chopped(8)).size() == 0 || !f.open(QIODevice::ReadOnly))
        return j;
    const QByteArray head = f.read(28);
    // Empty, or begun with zeros (written before its pages were synced, so the file was not touched): not hot.
    if (head.size() < 1 || head[0] == '\0')
        return j;
    j.super = superNamed(f);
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
    if (records == 0 || records == 0xffffffffu || !f.seek(sector))
        return j;
    // The first record checks against the header's nonce; where it does not, SQLite plays back nothing.
    const QByteArray first = f.read(qint64(page) + 8);
    if (first.size() < qint64(page) + 8)
        return j; // cut short: SQLite stops at its end by itself
    quint32 sum = nonce;
    for (qint64 i = qint64(page) - 200; i > 0; i -= 200)
        sum += static_cast<unsigned char>(first[4 + i]);
    if (be32(first, 0) == 0 || sum != be32(first, 4 + page))
        j.state = Journal::Unreadable;
    return j;
}

} // namespace

void refuseHalfRollback(const QString& path) {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    QStringList journals;
    if (DIR* d = opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* e = readdir(d)) {
            const size_t n = std::strlen(e->d_name);
            if (n > 8 && std::strcmp(e->d_name + n - 8, "-journal") == 0)
                journals << folder + QLatin1Char('/') + QFile::decodeName(e->d_name);
        }
        closedir(d);
    }
    if (journals.isEmpty())
        return;
    // A super-journal that is gone says its commit ended: SQLite deletes such a journal without playing it back.
    auto played = [](const Journal& j) { return j.super.isEmpty() || QFileInfo::exists(j.super); };
    QList<Journal> looked;
    for (const QString& name : journals)
        looked << look(name);
    for (qsizetype i = 0; i < journals.size(); ++i) {
        const Journal& bad = looked[i];
        if (bad.state != Journal::Unreadable || !played(bad))
            continue;
        bool rolledBackElsewhere = !bad.super.isEmpty();
        for (qsizetype k = 0; k < looked.size() && !rolledBackElsewhere; ++k)
            rolledBackElsewhere = k != i && looked[k].state == Journal::Readable && played(looked[k]);
        if (!rolledBackElsewhere)
            continue;
        const QString file = journals[i].chopped(8);
        throw DbError(err::Damaged,
                      QStringLiteral("Il file '%1' non può essere ripristinato: i dati di recupero '%2', lasciati da un "
                                     "salvataggio interrotto, sono danneggiati, mentre gli altri file dello stesso "
                                     "salvataggio tornerebbero a prima di esso. La ditta non è stata aperta e nessun "
                                     "file è stato modificato: ripristinarla da una copia di sicurezza.")
                          .arg(journals[i].chopped(8), journals[i]),
                      {}, QStringLiteral("OpenDatabase"));
    }
}

} // namespace corvasto
