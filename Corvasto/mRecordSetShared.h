// What the recordset files share: the shape learnt of a source and the few helpers more than one of them uses.
#pragma once

#include "Corvasto/DbError.h"
#include "Corvasto/mField.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <climits>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace corvasto {

struct TableColumn {
    QString name; // as declared
    QString type;
    bool rowidAlias = false;
    QString defaultSql;
    int pk = 0; // position in the primary key, 0 outside it
};

// What the recordsets of a connection learn of one source, once: which table it writes to, its key, its fields and
// the statements it runs.
struct SourceShape {
    QString chosenSql; // the statement before filter and sort, with the rowid and key when the rows have them
    QString source, sourceSchema; // the one table the rows come from, also when read-only
    QString table;                // the table written to: source, unless read-only
    int rowidColumn = -1;
    std::vector<QString> keyColumns; // read after the rowid, before the fields
    bool uniqueKey = false;          // a key of one column that is never Null: no two rows tie on it
    bool windowed = false;           // rows are read back by rowid a page at a time
    bool conditioned = false;        // the statement has a condition of its own
    bool wholeTable = false;         // the statement reads every row and column of `source`, nothing more
    int hasSequence = -1;            // the file keeps AUTOINCREMENT counters; -1 not asked yet
    bool described = false;
    std::vector<mField> fields;
    std::vector<QVariant> defaults;       // the table's default of each field, given by AddNew
    std::vector<bool> keyField;           // a field that is a column of the key
    std::vector<QByteArray> names, decls; // of the statement's columns, to notice a structure changed elsewhere
    QString pageSql, editSql, deleteSql, keySql;
    QString rangeSql; // a page whose rowids lie close together, by their range; empty where SQLite would scan
    QString rowSql;   // one row by its rowid: a page is read row by row where the list of its rowids would not seek
    // The rows after a rowid, in rowid order: set where the statement itself reads the table in that order.
    QString nextSql, nextKeysSql;       // the second with the rowid and key alone
    QString nextPackedSql;              // the first with the fields packed into one value; made when first used
    std::map<QString, QString> keyPass; // by statement: its keys alone, where SQLite reads them in the same order
    std::map<std::vector<char>, QString> updateSql, insertSql; // by the fields written
    // The last of each, found again without a lookup: a loop of writes writes the same fields every time.
    std::vector<char> lastUpdate, lastInsert;
    std::vector<int> lastUpdateFields; // of the last update, in field order
    QString* lastUpdateSql = nullptr;
    QString* lastInsertSql = nullptr;
    // The source's columns by lower-case name and its definition (tableDefinition), read once while the shape is
    // learnt; the columns serve the description that follows at once and are dropped by it.
    std::map<QString, TableColumn> sourceColumns;
    QByteArray sourceDefinition;
};

} // namespace corvasto

namespace corvasto::recordset {

constexpr int PageRows = 50;          // rows read at open and per page: about what a list shows
constexpr quint32 NoKey = UINT32_MAX; // a row whose key is learnt when its values are read

inline const QString RowidName = QStringLiteral("corvasto_rowid");

inline QString keyName(size_t i) {
    return QStringLiteral("corvasto_key") + QString::number(i + 1);
}

// The columns a statement over the source reads a row's rowid and key by.
inline QString identityColumns(size_t keyColumns) {
    QString cols = RowidName;
    for (size_t k = 0; k < keyColumns; ++k)
        cols += QStringLiteral(", ") + keyName(k);
    return cols;
}

inline DbError notOpen(const QString& site) {
    return DbError(3420, QStringLiteral("Oggetto non valido o non più impostato."), {}, site);
}

// A key value is packed as a tag byte (the storage class) and its bytes: it is bound again exactly as stored.
inline void packColumn(std::string& out, sqlite3_stmt* s, int i) {
    const int t = sqlite3_column_type(s, i);
    out.push_back(static_cast<char>(t));
    switch (t) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(s, i);
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(s, i);
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const void* p =
            t == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(s, i)) : sqlite3_column_blob(s, i);
        const quint32 n = static_cast<quint32>(sqlite3_column_bytes(s, i));
        out.append(reinterpret_cast<const char*>(&n), sizeof n);
        out.append(static_cast<const char*>(p), n);
        break;
    }
    default:
        break;
    }
}

// How readCells takes a field; RowidOf marks a whole-number field that is the table's rowid.
enum ReadAs : quint8 { AsText, AsWhole, AsInt64, AsReal, AsAny, RowidOf = 0x80 };

} // namespace corvasto::recordset
