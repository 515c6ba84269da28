/*
 * Reads one delivery note under a single key, first its header and then its rows, and hashes each
 * record with SHA-1 as it is stepped. Every select lists the asked columns ahead of a star: the
 * leading part becomes variants for the caller, the star part goes as raw storage into the hash. A
 * missing header ends the read before any row is looked at. The reader keeps the column types it
 * has learnt, so one instance serves repeated reads.
 */
#include "Contabilita/documents/ImprontaDdt.h"

#include "Corvasto/Connection.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/merrore.h"

#include <QCryptographicHash>
#include <sqlite3.h>
#include <string>

namespace documents {

namespace {

// The marks are bound by position, so their order must stay that of `chiave` in leggi: number,
// type, year.
const QString kChiave = QStringLiteral(" WHERE NumDoc = ? AND TipoDoc = ? AND Anno = ?");

QString select(const QStringList& campi) {
    QString sql = QStringLiteral("SELECT ");
    for (const QString& c : campi)
        sql += c + QStringLiteral(", ");
    // The star comes last so that the number of asked columns is also the index of the first
    // stored one: {"Fattura"} gives "SELECT Fattura, *", hashed from column 1. With no asked
    // columns it is a plain "SELECT *", hashed from 0.
    return sql + QLatin1Char('*');
}

// The columns from `da` on, each as stored (its storage class and its bytes), closed by a separator.
void aggiungeRecord(sqlite3_stmt* st, int da, std::string& buffer, QCryptographicHash& h) {
    buffer.clear();
    // The tag keeps apart values of equal look but different storage: integer 1, real 1.0 and text
    // "1" each hash differently.
    const auto numero = [&buffer](char tipo, const void* p, size_t n) {
        buffer += tipo;
        buffer.append(static_cast<const char*>(p), n);
    };
    const int n = sqlite3_column_count(st);
    for (int i = da; i < n; ++i) {
        switch (sqlite3_column_type(st, i)) {
        case SQLITE_NULL:
            buffer += 'n';
            break;
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(st, i);
            numero('i', &v, sizeof v);
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(st, i);
            numero('d', &v, sizeof v);
            break;
        }
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            // Asked after the text call, so it counts the bytes of the UTF-8 form just fetched.
            // Hashed ahead of the text, it keeps "ab","c" from giving the same bytes as "a","bc".
            const qint64 len = sqlite3_column_bytes(st, i);
            numero('s', &len, sizeof len);
            if (len > 0)
                buffer.append(p, static_cast<size_t>(len));
            break;
        }
        default: {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
            const qint64 len = sqlite3_column_bytes(st, i);
            numero('b', &len, sizeof len);
            // SQLite gives a null pointer for an empty blob; its tag and zero length are hashed
            // all the same.
            if (len > 0)
                buffer.append(p, static_cast<size_t>(len));
        }
        }
    }
    buffer += '|';
    h.addData(QByteArrayView(buffer.data(), static_cast<qsizetype>(buffer.size())));
}

// Types come from the columns' declarations, not from values, so a first record full of Nulls
// teaches them just as well.
std::vector<FieldType> tipi(sqlite3_stmt* st, int n) {
    std::vector<FieldType> t;
    for (int i = 0; i < n; ++i)
        t.push_back(corvasto::fieldTypeOf(QString::fromUtf8(sqlite3_column_decltype(st, i))));
    return t;
}

std::vector<QVariant> valori(sqlite3_stmt* st, const std::vector<FieldType>& tipi) {
    std::vector<QVariant> v;
    v.reserve(tipi.size());
    for (size_t i = 0; i < tipi.size(); ++i)
        v.push_back(corvasto::Statement::columnOf(st, static_cast<int>(i), tipi[i]));
    return v;
}

} // namespace

// The hash depends on the order of the rows, so the order must be repeatable: ID settles rows that
// share a Posi.
LettoreDdt::LettoreDdt(const QStringList& campiTestata, const QStringList& campiRiga)
    : sqlTestata_(select(campiTestata) + QStringLiteral(" FROM FattureCli") + kChiave),
      sqlRighe_(select(campiRiga) + QStringLiteral(" FROM FattureCli_r") + kChiave +
                QStringLiteral(" ORDER BY Posi, ID")),
      campiTestata_(static_cast<int>(campiTestata.size())), campiRiga_(static_cast<int>(campiRiga.size())) {}

std::optional<LettoreDdt::Nota> LettoreDdt::leggi(Mdb& db, const QString& tipo, qint32 numero, int anno) {
    const QVariantList chiave{numero, tipo, anno};
    const QString site = QStringLiteral("IMPRONTADDT");
    return merrore::guard([&]() -> std::optional<Nota> {
        // Result, hash and buffer are created inside the guarded call, so a run repeated after a
        // busy file starts afresh instead of hashing records twice.
        Nota nota;
        QCryptographicHash h(QCryptographicHash::Sha1);
        std::string buffer;
        {
            auto st = db.db()->reuse(db.qualify(sqlTestata_), site);
            st->bind(chiave);
            if (!st->step())
                return std::nullopt;
            sqlite3_stmt* s = st->handle();
            if (!tipiTestata_)
                tipiTestata_ = tipi(s, campiTestata_);
            nota.testata = valori(s, *tipiTestata_);
            aggiungeRecord(s, campiTestata_, buffer, h);
        }
        auto st = db.db()->reuse(db.qualify(sqlRighe_), site);
        st->bind(chiave);
        // A note without rows is still a note: `righe` stays empty, the fingerprint covers the
        // header alone and the row types wait for a later read.
        while (st->step()) {
            sqlite3_stmt* s = st->handle();
            if (!tipiRiga_)
                tipiRiga_ = tipi(s, campiRiga_);
            nota.righe.push_back(valori(s, *tipiRiga_));
            aggiungeRecord(s, campiRiga_, buffer, h);
        }
        nota.impronta = h.result();
        return nota;
    });
}

QByteArray ImprontaDdt::leggi(Mdb& db, const QString& tipo, qint32 numero, int anno, qint32* fattura) {
    static LettoreDdt lettore({QStringLiteral("Fattura")}, {});
    const auto nota = lettore.leggi(db, tipo, numero, anno);
    // 0 also stands for a note that is gone; only the empty return value tells the two apart.
    if (fattura)
        *fattura = nota ? nota->testata[0].toInt() : 0;
    return nota ? nota->impronta : QByteArray();
}

} // namespace documents
