#include "Corvasto/mRecordSet.h"

#include "Corvasto/Connection.h"
#include "Corvasto/LockRegistry.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ProgressPanels.h"
#include "Corvasto/RecordLock.h"
#include "Corvasto/merrore.h"
#include "platform/Dialogs.h"
#include "platform/Money.h"

#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <string>

using corvasto::DbError;
using corvasto::quoteIdent;
namespace err = corvasto::err;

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

namespace {
QString& sqlFor(std::map<std::vector<char>, QString>& all, const std::vector<char>& written, std::vector<char>& last,
                QString*& lastSql) {
    if (!lastSql || last != written) {
        lastSql = &all[written];
        last = written;
    }
    return *lastSql;
}
} // namespace

} // namespace corvasto

namespace {

QStringList planOf(corvasto::Connection& c, const QString& sql);
std::optional<QStringList> plannedOf(corvasto::Connection& c, const QString& sql, bool walkOnly = false);

constexpr int PageRows = 50; // rows read at open and per page: about what a list shows
constexpr size_t KeptPages = 8;
constexpr size_t PackedFields = 12; // a walk reads rows of this many fields or more packed (readNext)
constexpr quint32 NoKey = UINT32_MAX; // a row whose key is learnt when its values are read

// Whether a statement stepped onto its first row since its sort count was reset sorted everything it read first.
bool sortedFirst(sqlite3_stmt* h) {
    return sqlite3_stmt_status(h, SQLITE_STMTSTATUS_SORT, 0) > 0;
}

// Puts `v` into `slot`. A value of the type the slot holds already (the same field written row after row) is copied
// into the slot's own storage, without the variant's dispatch on its type to destroy one value and copy the other.
void assignValue(QVariant& slot, const QVariant& v, int id) {
    const auto& held = slot.data_ptr();
    const auto& given = v.data_ptr();
    // One type's interface is one object: the same address is the same type, without reading its id.
    if (id != 0 && !held.is_null && held.typeInterface() == given.typeInterface() && !held.is_shared &&
        !given.is_shared) {
        void* to = const_cast<void*>(slot.constData());
        const void* from = v.constData();
        switch (id) {
        case QMetaType::QString:
            *static_cast<QString*>(to) = *static_cast<const QString*>(from);
            return;
        case QMetaType::Int:
            *static_cast<int*>(to) = *static_cast<const int*>(from);
            return;
        case QMetaType::Double:
            *static_cast<double*>(to) = *static_cast<const double*>(from);
            return;
        default:
            if (id == corvasto::moneyTypeId()) {
                *static_cast<Money*>(to) = *static_cast<const Money*>(from);
                return;
            }
            break;
        }
    }
    slot = v;
}

void assignValue(QVariant& slot, qlonglong n) {
    if (corvasto::plainTypeId(slot) == QMetaType::LongLong && !slot.data_ptr().is_shared)
        *static_cast<qlonglong*>(const_cast<void*>(slot.constData())) = n;
    else
        slot = QVariant(n);
}

bool integral(FieldType t) {
    return t == FieldType::Counter || t == FieldType::Long || t == FieldType::Integer || t == FieldType::Byte;
}

// Every flag set to `v`, without a call into the vector when it has the size already (once per row written), and
// eight flags to a store rather than a call for the few fields a table has.
void setFlags(std::vector<char>& flags, size_t n, char v) {
    if (flags.size() != n) {
        flags.assign(n, v);
        return;
    }
    char* p = flags.data();
    const quint64 eight = 0x0101010101010101ULL * static_cast<unsigned char>(v);
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
        std::memcpy(p + i, &eight, 8);
    if (i + 4 <= n) {
        std::memcpy(p + i, &eight, 4);
        i += 4;
    }
    if (i + 2 <= n) {
        std::memcpy(p + i, &eight, 2);
        i += 2;
    }
    if (i < n)
        p[i] = v;
}
const QString RowidName = QStringLiteral("corvasto_rowid");

QString keyName(size_t i) {
    return QStringLiteral("corvasto_key") + QString::number(i + 1);
}

// The columns a statement over the source reads a row's rowid and key by.
QString identityColumns(size_t keyColumns) {
    QString cols = RowidName;
    for (size_t k = 0; k < keyColumns; ++k)
        cols += QStringLiteral(", ") + keyName(k);
    return cols;
}

DbError recordDeleted(const QString& name, const QString& site) {
    return DbError(err::RecordDeleted, QStringLiteral("Record eliminato da un altro utente."), name, site);
}

// True when `seen` was taken from `tx`, a transaction still open: they share its ownership, so no copy (and no atomic
// count) is needed to compare them.
bool sameTransaction(const std::weak_ptr<corvasto::Transaction>& seen,
                     const std::shared_ptr<corvasto::Transaction>& tx) {
    return !seen.owner_before(tx) && !tx.owner_before(seen);
}

DbError notOpen(const QString& site) {
    return DbError(3420, QStringLiteral("Oggetto non valido o non più impostato."), {}, site);
}

using corvasto::TableColumn;

// A table's columns by lower-case name, from one reading of its structure; with `definition`, also what
// tableDefinition reads of it: name, declared type, NOT NULL, default and place in the key of each column, then its
// collation and AUTOINCREMENT. Read from SQLite's copy of the structure; the table's CREATE statement would say the
// same, but finding it costs a scan of the file's list of objects.
std::map<QString, TableColumn> tableColumns(corvasto::Connection& c, const QString& schema, const QString& table,
                                            QByteArray* definition = nullptr) {
    std::map<QString, TableColumn> cols;
    // Prepared anew each time: what SQLite compiles into a PRAGMA is the structure as it was then.
    auto s = c.prepare(QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoteIdent(schema), quoteIdent(table)),
                       QStringLiteral("OpenRecordSet"));
    auto* h = s.handle();
    const QByteArray schemaName = schema.toUtf8();
    const QByteArray tableName = table.toUtf8();
    int pks = 0;
    QString pkName;
    while (s.step()) {
        const QString name = s.column(1, FieldType::Text).toString();
        const int pk = s.column(5, FieldType::Long).toInt();
        cols[name.toLower()] = TableColumn{name, s.column(2, FieldType::Text).toString(), false,
                                           s.column(4, FieldType::Other).toString(), pk};
        if (pk > 0) {
            ++pks;
            pkName = name.toLower();
        }
        if (!definition)
            continue;
        QByteArray& d = *definition;
        for (int i = 1; i <= 5; ++i) {
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(h, i));
            d += sqlite3_column_type(h, i) == SQLITE_NULL ? QByteArrayView("\x1e") : QByteArrayView(v);
            d += '\x1f';
        }
        const char* collation = nullptr;
        int autoIncrement = 0;
        sqlite3_table_column_metadata(c.handle(), schemaName.constData(), tableName.constData(),
                                      reinterpret_cast<const char*>(sqlite3_column_text(h, 1)), nullptr, &collation,
                                      nullptr, nullptr, &autoIncrement);
        d += collation ? collation : "";
        d += autoIncrement ? "\x1f+\n" : "\x1f-\n";
    }
    if (pks == 1 && cols[pkName].type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
        cols[pkName].rowidAlias = true;
    return cols;
}

// The declared primary key of a table, in key order; empty when there is none or it is the rowid itself.
QStringList primaryKey(const std::map<QString, TableColumn>& cols) {
    std::map<int, QString> byOrder; // key position -> name
    for (const auto& [_, col] : cols) {
        if (col.rowidAlias)
            return {};
        if (col.pk > 0)
            byOrder[col.pk] = col.name;
    }
    QStringList names;
    for (const auto& [_, name] : byOrder)
        names << name;
    return names;
}

QString originOf(sqlite3_stmt* s, int i, const char* (*f)(sqlite3_stmt*, int)) {
    const char* p = f(s, i);
    return p ? QString::fromUtf8(p) : QString();
}

// Prepares without the triage's error: a probe that fails only says the source is not what was tried. A busy file
// says nothing of the source (what it learns is kept): that goes to the triage, to be tried again.
sqlite3_stmt* probe(corvasto::Connection& c, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare16_v2(c.handle(), sql.utf16(), static_cast<int>(sql.size() * 2), &st, nullptr);
    if (rc != SQLITE_OK) {
        if (st)
            sqlite3_finalize(st);
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            throw c.error(rc, sql, QStringLiteral("OpenRecordSet"));
        return nullptr;
    }
    return st;
}

// The schema and table of "SELECT * FROM `schema`.`table`", the statement a table's name resolves to.
bool namedTable(const QString& sql, QString& schema, QString& table) {
    static const QString head = QStringLiteral("SELECT * FROM `");
    if (!sql.startsWith(head))
        return false;
    qsizetype i = head.size();
    const auto name = [&](QString& out) {
        out.clear();
        while (i < sql.size()) {
            if (sql[i] != u'`') {
                out += sql[i++];
            } else if (i + 1 < sql.size() && sql[i + 1] == u'`') {
                out += u'`';
                i += 2;
            } else {
                ++i;
                return !out.isEmpty();
            }
        }
        return false;
    };
    if (!name(schema) || !sql.mid(i).startsWith(QLatin1String(".`")))
        return false;
    i += 2;
    return name(table) && i == sql.size();
}

// A key value is packed as a tag byte (the storage class) and its bytes: it is bound again exactly as stored.
void packColumn(std::string& out, sqlite3_stmt* s, int i) {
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

// Binds one packed value; gives where the next one starts.
const char* bindPacked(sqlite3_stmt* s, int index, const char* p) {
    const int t = *p++;
    switch (t) {
    case SQLITE_INTEGER: {
        sqlite3_int64 v;
        std::memcpy(&v, p, sizeof v);
        sqlite3_bind_int64(s, index, v);
        return p + sizeof v;
    }
    case SQLITE_FLOAT: {
        double v;
        std::memcpy(&v, p, sizeof v);
        sqlite3_bind_double(s, index, v);
        return p + sizeof v;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        quint32 n;
        std::memcpy(&n, p, sizeof n);
        p += sizeof n;
        if (t == SQLITE_TEXT)
            sqlite3_bind_text(s, index, p, static_cast<int>(n), SQLITE_TRANSIENT);
        else
            sqlite3_bind_blob(s, index, p, static_cast<int>(n), SQLITE_TRANSIENT);
        return p + n;
    }
    default:
        sqlite3_bind_null(s, index);
        return p;
    }
}

size_t packedLength(const char* start, size_t columns) {
    const char* p = start;
    for (size_t k = 0; k < columns; ++k) {
        const int t = *p++;
        if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) {
            p += 8;
        } else if (t == SQLITE_TEXT || t == SQLITE_BLOB) {
            quint32 n;
            std::memcpy(&n, p, sizeof n);
            p += sizeof n + n;
        }
    }
    return static_cast<size_t>(p - start);
}

} // namespace

mRecordSet::mRecordSet(Mdb* db, QString name, QString sql, QVariantList params, QVariantMap named, bool readOnly,
                       bool progress, bool whole)
    : db_(db), name_(std::move(name)), sql_(std::move(sql)), params_(std::move(params)), named_(std::move(named)),
      readOnly_(readOnly), progress_(progress), whole_(whole), firstRows_(PageRows) {}

mRecordSet::~mRecordSet() {
    if (db_) {
        platform::dialogs().message(QStringLiteral("LA TABELLA ") + name_ + QStringLiteral(" NON E' CHIUSA"));
        mClose();
    }
}

void mRecordSet::mClose() {
    if (!db_)
        return;
    dropEdit();
    if (progressPair_ >= 0) {
        if (auto* p = corvasto::progressPanels())
            p->release(progressPair_);
        progressPair_ = -1;
    }
    db_->unregisterRs(this);
    db_ = nullptr;
    keys_ = {};
    pages_.clear();
    kept_.clear();
}

// ---- reading

int mRecordSet::hiddenColumns() const {
    return keyed() ? 1 + static_cast<int>(shape_->keyColumns.size()) : 0;
}

void mRecordSet::load(const std::function<QString(mRecordSet&)>& sortOf) {
    merrore::guard([&] { loadNow(sortOf); });
    pos_ = 0;
    if (progress_ && db_->Ge() && known() > 0)
        if (auto* p = corvasto::progressPanels())
            progressPair_ = p->take();
    if (progressPair_ >= 0)
        readOn(INT_MAX); // the share shown is of every row: their keys are read now
}

QString mRecordSet::wrapped(bool sorted) const {
    const bool sort = sorted && !sort_.isEmpty();
    if (filter_.isEmpty() && !sort)
        return shape_->chosenSql;
    QString s;
    if (shape_->wholeTable) {
        // The table's statement takes the condition and order itself: SQLite would otherwise take the wrapping
        // apart again at every prepare, which costs more than reading the first rows.
        s = shape_->chosenSql;
    } else {
        const QString alias = !shape_->source.isEmpty() ? shape_->source : QStringLiteral("corvasto_rows");
        s = QStringLiteral("SELECT * FROM (") + shape_->chosenSql + QStringLiteral(") AS ") + quoteIdent(alias);
    }
    if (!filter_.isEmpty())
        s += QStringLiteral(" WHERE (") + db_->qualify(filter_) + QLatin1Char(')');
    if (sort) {
        s += QStringLiteral(" ORDER BY ") + sort_;
        // Rows that tie on the sort come by rowid, in the direction of its last term: the order is the same at
        // every reading, and the sort turned term by term gives it exactly backwards. On the table's own key alone
        // no two rows tie.
        const qsizetype turned = corvasto::trailingKeyword(sort_, "DESC");
        const auto byKeyAlone = [&] {
            if (!shape_->uniqueKey)
                return false;
            const QString term = sort_.left(turned >= 0 ? turned : sort_.size()).trimmed();
            return corvasto::unquote(term).compare(shape_->keyColumns.front(), Qt::CaseInsensitive) == 0;
        };
        if (keyed() && !byKeyAlone())
            s += QStringLiteral(", ") + RowidName + (turned >= 0 ? QStringLiteral(" DESC") : QString());
    }
    return s;
}

std::shared_ptr<corvasto::SourceShape> mRecordSet::buildShape() {
    auto& c = *db_->conn_;
    auto sh = std::make_shared<corvasto::SourceShape>();
    sh->chosenSql = sql_;
    // The rows come from one table: read its rowid (and key) with them, to write back by and to read them again.
    sh->conditioned = corvasto::hasKeyword(sql_, {"WHERE", "LIMIT", "JOIN"});
    const qsizetype select = corvasto::leadingKeyword(sql_, "SELECT");
    if (select == 0 || corvasto::hasKeyword(sql_, {"DISTINCT", "GROUP BY", "UNION", "INTERSECT", "EXCEPT"}))
        return sh;
    const QString columns = sql_.mid(select);
    // The statement with the rowid and the key's columns first.
    const auto withKey = [&](const QStringList& pk) {
        QString cols = QStringLiteral("SELECT _rowid_ AS ") + RowidName;
        for (int k = 0; k < pk.size(); ++k)
            cols += QStringLiteral(", ") + quoteIdent(pk[k]) + QStringLiteral(" AS ") + keyName(static_cast<size_t>(k));
        return cols + QStringLiteral(", ") + columns;
    };
    // A key name that the statement resolves to another table of a join would name the wrong column.
    const auto keyFromSource = [&](sqlite3_stmt* p, qsizetype keys) {
        for (int k = 1; k <= keys; ++k)
            if (originOf(p, k, sqlite3_column_table_name) != sh->source ||
                originOf(p, k, sqlite3_column_database_name) != sh->sourceSchema)
                return false;
        return true;
    };
    const auto takeKey = [&](const QStringList& pk) {
        sh->chosenSql = withKey(pk);
        for (const QString& k : pk)
            sh->keyColumns.push_back(k);
        int notNull = 0;
        sh->uniqueKey = pk.size() == 1 &&
                        sqlite3_table_column_metadata(c.handle(), sh->sourceSchema.toUtf8().constData(),
                                                      sh->source.toUtf8().constData(), pk[0].toUtf8().constData(),
                                                      nullptr, nullptr, &notNull, nullptr, nullptr) == SQLITE_OK &&
                        notNull;
    };
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> chosen(nullptr, sqlite3_finalize);
    // A table named alone (as a table's name resolves) is known from the text: one probe, with its key, reads the
    // fields and confirms it.
    if (QString schema, table; namedTable(sql_, schema, table)) {
        QByteArray definition;
        auto cols = tableColumns(c, schema, table, &definition);
        const QStringList pk = primaryKey(cols);
        sqlite3_stmt* p = cols.empty() ? nullptr : probe(c, withKey(pk));
        if (p && originOf(p, 0, sqlite3_column_table_name).compare(table, Qt::CaseInsensitive) == 0 &&
            originOf(p, 0, sqlite3_column_database_name) == schema) {
            chosen.reset(p);
            sh->source = originOf(p, 0, sqlite3_column_table_name);
            sh->sourceSchema = schema;
            sh->rowidColumn = 0;
            sh->sourceColumns = std::move(cols);
            sh->sourceDefinition = std::move(definition);
            takeKey(pk);
        } else if (p) {
            sqlite3_finalize(p);
        }
    }
    if (!chosen) {
        const QString withRowid = withKey({});
        // The probe of the statement chosen: its columns describe the fields now, so that the first reading is
        // already the one in the order chosen from them.
        chosen.reset(probe(c, withRowid));
        sqlite3_stmt* p = chosen.get();
        if (!p)
            return sh;
        const QString table = originOf(p, 0, sqlite3_column_table_name);
        const QString schema = originOf(p, 0, sqlite3_column_database_name);
        bool single = !table.isEmpty();
        for (int i = 1; i < sqlite3_column_count(p) && single; ++i) {
            const QString t = originOf(p, i, sqlite3_column_table_name);
            if (!t.isEmpty() && (t != table || originOf(p, i, sqlite3_column_database_name) != schema))
                single = false;
        }
        if (!single)
            return sh;
        sh->source = table;
        sh->sourceSchema = schema;
        sh->chosenSql = withRowid;
        sh->rowidColumn = 0;
        sh->sourceColumns = tableColumns(c, sh->sourceSchema, sh->source, &sh->sourceDefinition);
        // A rowid alone does not name a record: SQLite gives a freed rowid to the next row added and VACUUM
        // renumbers the rows of a table whose key is not the rowid. So the key read with the row goes with it into
        // every write.
        const QStringList pk = primaryKey(sh->sourceColumns);
        if (!pk.isEmpty()) {
            sqlite3_stmt* k = probe(c, withKey(pk));
            if (k && keyFromSource(k, pk.size())) {
                chosen.reset(k);
                takeKey(pk);
            } else if (k) {
                sqlite3_finalize(k);
            }
        }
    }
    if (!readOnly_)
        sh->table = sh->source;
    describe(chosen.get(), *sh);
    chosen.reset();
    sh->wholeTable = sql_.compare(QStringLiteral("SELECT * FROM ") + quoteIdent(sh->sourceSchema) + QLatin1Char('.') +
                                      quoteIdent(sh->source),
                                  Qt::CaseInsensitive) == 0;

    const QString qualified = quoteIdent(sh->sourceSchema) + QLatin1Char('.') + quoteIdent(sh->source);
    QString identity = QStringLiteral("_rowid_ = :corvasto_r0");
    QString rowIdentity = RowidName + QStringLiteral(" = :corvasto_r0");
    QStringList keyCols;
    for (size_t k = 0; k < sh->keyColumns.size(); ++k) {
        identity += QStringLiteral(" AND %1 IS :corvasto_k%2").arg(quoteIdent(sh->keyColumns[k])).arg(k + 1);
        rowIdentity += QStringLiteral(" AND %1 IS :corvasto_k%2").arg(keyName(k)).arg(k + 1);
        keyCols << quoteIdent(sh->keyColumns[k]);
    }
    sh->editSql = QStringLiteral("SELECT * FROM (") + sh->chosenSql + QStringLiteral(") WHERE ") + rowIdentity;
    sh->deleteSql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(qualified, identity);
    if (!keyCols.isEmpty())
        sh->keySql =
            QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_ = ?").arg(keyCols.join(QStringLiteral(", ")), qualified);
    // Built once per process, in bytes: fifty QString::arg calls would cost more than compiling a statement.
    static const QString marks = [] {
        std::string m;
        m.reserve(PageRows * 16);
        for (int i = 0; i < PageRows; ++i) {
            m += i > 0 ? ", :corvasto_r" : ":corvasto_r";
            m += std::to_string(i);
        }
        return QString::fromLatin1(m.data(), static_cast<qsizetype>(m.size()));
    }();
    sh->pageSql = QStringLiteral("SELECT * FROM (") + sh->chosenSql + QStringLiteral(") WHERE ") + RowidName +
                  QStringLiteral(" IN (") + marks + QLatin1Char(')');
    // Read by page only where SQLite finds the rows by their rowid; a statement it would read whole for every page
    // (one with a LIMIT, say) keeps its rows instead.
    auto seeks = [](const std::optional<QStringList>& plan) {
        return plan && std::none_of(plan->begin(), plan->end(),
                                    [](const QString& l) { return l.startsWith(QLatin1String("SCAN")); });
    };
    // A list of two rowids is planned as the page's list of fifty: SQLite weighs a list by its length only against
    // the rows it expects in the table, which without statistics (nothing here gathers them) is a million. Compiling
    // the whole list would cost more than all the rest that learning the source compiles.
    const QString pairSql = QStringLiteral("SELECT * FROM (") + sh->chosenSql + QStringLiteral(") WHERE ") + RowidName +
                            QStringLiteral(" IN (:corvasto_r0, :corvasto_r1)");
    // A table read whole by a plain scan (not a virtual table, which its index would name) is an ordinary table of
    // rowids: its rows are found by rowid, by a range of them and in their order as SQLite always plans those, with
    // nothing to weigh. Only the scan itself is planned.
    const QString next = QStringLiteral("SELECT * FROM (") + sh->chosenSql + QStringLiteral(") WHERE ") + RowidName +
                         QStringLiteral(" > :corvasto_lo ORDER BY ") + RowidName;
    const QString range = QStringLiteral("SELECT * FROM (") + sh->chosenSql + QStringLiteral(") WHERE ") + RowidName +
                          QStringLiteral(" BETWEEN :corvasto_lo AND :corvasto_hi");
    const auto plainScan = [&] {
        const QStringList plan = planOf(c, sh->chosenSql);
        return plan.size() == 1 && plan[0].startsWith(QLatin1String("SCAN ")) &&
               !plan[0].contains(QLatin1String("INDEX"));
    };
    if (sh->wholeTable && plainScan()) {
        sh->windowed = true;
        sh->rangeSql = range;
        sh->nextSql = next;
        sh->nextKeysSql = QStringLiteral("SELECT ") + identityColumns(sh->keyColumns.size()) +
                          next.mid(QStringLiteral("SELECT *").size());
        return sh;
    }
    sh->windowed = seeks(plannedOf(c, pairSql));
    // A statement with a condition of its own is the exception: against the page's fifty rowids SQLite may take an
    // index for the statement's range or list (`NumDoc >= ?`, `NumDoc IN (…)`) and walk all of it, or try every rowid
    // of the page with every value of the list, for each page. There the page's own plan decides. Where it does not
    // find the rows by their rowid, a page is read a row at a time, each by its rowid; but a statement with a list
    // would build the list again for each row: its rows are kept instead (a list bounds them).
    const auto byRowid = [&](const std::optional<QStringList>& plan) {
        return seeks(plan) &&
               plan->join(QLatin1Char('\n')).contains(QLatin1String("USING INTEGER PRIMARY KEY (rowid=?)"));
    };
    if (sh->windowed && sh->conditioned && !byRowid(plannedOf(c, sh->pageSql))) {
        const QString one = QStringLiteral("SELECT * FROM (") + sh->chosenSql + QStringLiteral(") WHERE ") + RowidName +
                            QStringLiteral(" = :corvasto_r0");
        sh->windowed = !corvasto::hasKeyword(sql_, {"IN"}) && byRowid(plannedOf(c, one));
        if (sh->windowed)
            sh->rowSql = one;
    }
    // Rows in the table's own order have rowids close together: one range seek then reads a page, where the list
    // of rowids costs a seek (and a sort of the list) for each. Only a seek by the rowid itself: a statement in the
    // order of an index with a range of its own would have SQLite walk that whole range through the index for
    // every page.
    if (sh->windowed) {
        const auto plan = plannedOf(c, range);
        if (seeks(plan) &&
            plan->join(QLatin1Char('\n')).contains(QLatin1String("USING INTEGER PRIMARY KEY (rowid>? AND rowid<?)")))
            sh->rangeSql = range;
    }
    return sh;
}

namespace {

// What recordsets learnt of their sources, kept beyond the connection that learnt it: a grid opens a connection of
// its own at every load, and learning a source costs more than reading its first rows. An entry serves a connection
// on the same files under the same names while no file's structure has changed: the same schema version of each,
// and the same definition of the table the rows come from (a file replaced by another of other structure may have
// reached the same version). On the connection the definition was last read on, without attached files, the version
// is enough: that connection has held the same file open since, and every change of structure raises its version.
// Kept per thread, as the connections are.
struct Learnt {
    std::vector<int> versions;
    QByteArray definition;
    std::shared_ptr<corvasto::SourceShape> shape;
    quint64 readOn = 0; // serial of the connection the definition was last read on
};
constexpr size_t LearntKept = 128;

struct LearntShapes {
    std::map<QString, Learnt> byKey;
    std::vector<QString> order; // oldest first
};

LearntShapes& learntShapes() {
    thread_local LearntShapes l;
    return l;
}

QString learntKey(const corvasto::Connection& c, const QString& source) {
    QString k;
    const auto files = c.schemas();
    for (auto it = files.begin(); it != files.end(); ++it)
        k += it.key() + QLatin1Char('=') + it.value() + QLatin1Char('\n');
    return k + source;
}

std::vector<int> schemaVersions(corvasto::Connection& c) {
    std::vector<int> v;
    const auto files = c.schemas();
    for (auto it = files.begin(); it != files.end(); ++it) {
        auto s = c.reuse(QStringLiteral("PRAGMA %1.schema_version").arg(quoteIdent(it.key())),
                         QStringLiteral("OpenRecordSet"));
        v.push_back(s->step() ? sqlite3_column_int(s->handle(), 0) : -1);
    }
    return v;
}

// The table the rows come from, column by column, as far as what is learnt of it depends on it.
QByteArray tableDefinition(corvasto::Connection& c, const corvasto::SourceShape& sh) {
    QByteArray d;
    if (!sh.source.isEmpty())
        tableColumns(c, sh.sourceSchema, sh.source, &d);
    return d;
}

// The shape learnt of `source` on the connection's files: from the store (`stored`), to be checked by stillLearnt while
// the first rows are read, or from `learn`.
template <class F>
std::shared_ptr<corvasto::SourceShape> learntShape(corvasto::Connection& c, const QString& source, F learn,
                                                   bool& stored) {
    auto& l = learntShapes();
    const QString k = learntKey(c, source);
    if (auto it = l.byKey.find(k); it != l.byKey.end()) {
        stored = true;
        return it->second.shape;
    }
    stored = false;
    std::vector<int> versions = schemaVersions(c);
    std::shared_ptr<corvasto::SourceShape> sh = learn();
    if (l.order.size() >= LearntKept) {
        l.byKey.erase(l.order.front());
        l.order.erase(l.order.begin());
    }
    // The definition was read with the rest of the shape, after the versions: a change between them is a change of
    // version, noticed at the next check.
    l.byKey[k] = Learnt{std::move(versions), sh->sourceDefinition, sh, c.serial()};
    l.order.push_back(k);
    return sh;
}

// True while the connection's files have the structure the stored shape of `source` was learnt on.
bool stillLearnt(corvasto::Connection& c, const QString& source) {
    auto& l = learntShapes();
    const auto it = l.byKey.find(learntKey(c, source));
    if (it == l.byKey.end() || it->second.versions != schemaVersions(c))
        return false;
    Learnt& e = it->second;
    if (e.readOn == c.serial() && c.attachedCount() == 0)
        return true;
    if (e.definition != tableDefinition(c, *e.shape))
        return false;
    e.readOn = c.serial();
    return true;
}

void forgetShape(corvasto::Connection& c, const QString& source) {
    c.shapes.erase(source);
    auto& l = learntShapes();
    const QString k = learntKey(c, source);
    if (l.byKey.erase(k))
        std::erase(l.order, k);
}

} // namespace

void mRecordSet::takeFields() {
    fields_.fields_ = shape_->fields;
    for (auto& f : fields_.fields_)
        f.rs_ = this;
    learnFields();
}

namespace {
// How readCells takes a field; RowidOf marks a whole-number field that is the table's rowid.
enum ReadAs : quint8 { AsText, AsWhole, AsInt64, AsReal, AsAny, RowidOf = 0x80 };
} // namespace

void mRecordSet::learnFields() {
    const auto& f = fields_.fields_;
    readAs_.resize(f.size());
    fillable_.resize(f.size());
    for (size_t i = 0; i < f.size(); ++i) {
        quint8 how = AsAny;
        switch (f[i].type_) {
        case FieldType::Text:
        case FieldType::Memo:
        case FieldType::DateTime:
            how = AsText;
            break;
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
            how = AsWhole;
            break;
        case FieldType::Counter:
        case FieldType::Boolean:
            how = AsInt64;
            break;
        case FieldType::Single:
        case FieldType::Double:
        case FieldType::Currency:
            how = AsReal;
            break;
        case FieldType::Other:
            break;
        }
        if (f[i].rowidAlias_ && integral(f[i].type_))
            how |= RowidOf;
        readAs_[i] = how;
        fillable_[i] = f[i].writable_ && f[i].type_ != FieldType::Counter;
    }
}

void mRecordSet::loadNow(const std::function<QString(mRecordSet&)>& sortOf) {
    if (!db_)
        throw notOpen(QStringLiteral("OpenRecordSet"));
    auto& c = *db_->conn_;
    const QString key = sql_ + (readOnly_ ? QStringLiteral("\n1") : QStringLiteral("\n0"));
    for (int attempt = 0;; ++attempt) {
        // A shape another connection learnt is checked against the files while the first rows are read: in the
        // same reading, so that the file is not taken and let go again for the check.
        bool check = false;
        bool built = false; // learnt now, from the files as they are
        auto it = c.shapes.find(key);
        if (it == c.shapes.end())
            it = c.shapes
                     .emplace(key, learntShape(
                                       c, key,
                                       [&] {
                                           built = true;
                                           return buildShape();
                                       },
                                       check))
                     .first;
        const auto unchanged = [&] {
            if (check)
                check = !stillLearnt(c, key);
            return !check;
        };
        // A statement that fails on a shape not checked yet may fail for being another file's.
        const auto pass = [&] {
            try {
                return firstPass(unchanged);
            } catch (const DbError&) {
                if (!check || unchanged())
                    throw;
                return false;
            }
        };
        shape_ = it->second;
        keyed_ = shape_->rowidColumn >= 0;
        windowed_ = shape_->windowed && !whole_;
        table_ = shape_->table;
        tableSchema_ = table_.isEmpty() ? QString() : shape_->sourceSchema;
        if (!table_.isEmpty()) {
            const QString path = c.schemas().value(tableSchema_);
            if (path != lockPath_)
                locks_.reset();
            lockPath_ = path;
        }
        space_ = -1;
        heldKey_.clear();
        bool read;
        if (sortOf && shape_->described) {
            takeFields();
            sort_ = sortOf(*this);
            if (built) {
                read = pass(); // the fields are the source's: what fails is the statement's own
            } else {
                try {
                    read = pass();
                } catch (const DbError&) {
                    // The fields known may no longer be the source's, and the order chosen from them names a column
                    // that is gone: learnt again, from the rows.
                    read = false;
                }
            }
        } else {
            if (sortOf)
                sort_.clear();
            read = pass();
            if (read && sortOf) {
                // The fields were learnt by this reading: the rows again, in the order chosen from them.
                sort_ = sortOf(*this);
                read = sort_.isEmpty() || pass();
            }
        }
        if (read)
            break;
        // The structure changed under the statement (another program rebuilt a table): learn the source again.
        forgetShape(c, key);
        if (attempt > 0)
            throw DbError(err::Reserved, QStringLiteral("La struttura della tabella è cambiata durante la lettura."),
                          name_, QStringLiteral("OpenRecordSet"));
    }
    currentDeleted_ = false;
}

// Runs the statement for its first page of rows. False when its columns are no longer those the shape knows.
bool mRecordSet::firstPass(const std::function<bool()>& unchanged) {
    keepEditRow();
    firstCount_ = -1;
    auto& c = *db_->conn_;
    auto s = c.reuse(wrapped(), QStringLiteral("OpenRecordSet"));
    QVariantList positional = params_;
    positional += filterParams_;
    s->bind(positional, named_);
    bool more = s->step();
    auto* h = s->handle();
    if (!shape_->described)
        describe(h, *shape_);
    else if (!sameColumns(h))
        return false;
    takeFields();
    keys_ = {};
    pages_.clear();
    kept_.clear();
    Page first = newPage(0);
    if (windowed())
        first.epoch = stampNow();
    first.cells.reserve(first.cells.size() + static_cast<size_t>((firstRows_ + 1) * first.width));
    first.bytes.reserve(1024);
    // One row past the first page is stepped anyway, to know whether there are more: its key is kept, so that moving
    // onto it does not read on at once.
    for (int n = 0; more && (whole_ || n <= firstRows_); ++n, more = s->step()) {
        if (keyed())
            appendKey(keys_, h);
        if (n < firstRows_ || !windowed())
            readCells(h, first, first.add(), keyed() ? &keys_.rowids.back() : nullptr);
    }
    complete_ = !more;
    passEpoch_ = 0;
    if (tracksRowids() && first.epoch > 0 && std::is_sorted(keys_.rowids.begin(), keys_.rowids.end())) {
        keysThrough_ = keys_.rowids.empty() ? 0 : keys_.rowids.back();
        passEpoch_ = first.epoch;
    }
    pages_.push_back(std::move(first));
    // While the statement has rows left, SQLite holds the file as it read it: what is read now is read in the same
    // state, without taking the file again.
    if (unchanged && !unchanged())
        return false;
    if (countFirst_ && !complete_) {
        firstCount_ = countNow();
        firstCountChanges_ = sqlite3_total_changes(c.handle());
    }
    return true;
}

// One field's value as `how` reads it, its text or blob appended to `bytes` (the cell's offset counts from `base`).
// With `asStored` (a file of UTF-8 texts) a stored text is taken as its bytes, with no terminated copy made of it;
// otherwise, and for a number in a text field, as SQLite's UTF-8 text.
// Inlined into both readers: a call for each field would cost as much as the field's reading.
[[gnu::always_inline]] inline void mRecordSet::takeCell(void* value, quint8 how, Cell& c, std::string& bytes, qint64 base,
                                                      bool asStored) {
    auto* v = static_cast<sqlite3_value*>(value);
    const int storage = sqlite3_value_type(v);
    c.size = 0;
    if (storage == SQLITE_NULL) {
        c.kind = Cell::Null;
        c.v = 0;
        return;
    }
    auto text = [&](Cell::Kind kind) __attribute__((always_inline)) {
        const bool stored = storage == SQLITE_BLOB || (asStored && storage == SQLITE_TEXT);
        const void* p = stored ? sqlite3_value_blob(v) : static_cast<const void*>(sqlite3_value_text(v));
        const auto size = static_cast<quint32>(sqlite3_value_bytes(v));
        if (!p && (size > 0 || !stored)) { // no memory for the conversion: read as Null, as the QVariant would be
            c.kind = Cell::Null;
            c.v = 0;
            return;
        }
        c.kind = kind;
        c.size = size;
        c.v = static_cast<qint64>(bytes.size()) - base;
        if (size > 0)
            bytes.append(static_cast<const char*>(p), size);
    };
    auto real = [&]() __attribute__((always_inline)) {
        const double d = sqlite3_value_double(v);
        c.kind = Cell::Real;
        std::memcpy(&c.v, &d, sizeof d);
    };
    switch (how & ~RowidOf) {
    case AsText:
        text(Cell::Text);
        break;
    case AsWhole:
        c.kind = Cell::Int;
        c.v = storage == SQLITE_TEXT ? QString::fromUtf8(static_cast<const char*>(
                                                             asStored ? sqlite3_value_blob(v) : sqlite3_value_text(v)),
                                                         sqlite3_value_bytes(v))
                                           .toInt()
                                     : sqlite3_value_int64(v);
        break;
    case AsInt64:
        c.kind = Cell::Int;
        c.v = sqlite3_value_int64(v);
        break;
    case AsReal:
        real();
        break;
    default:
        if (storage == SQLITE_INTEGER) {
            c.kind = Cell::Int;
            c.v = sqlite3_value_int64(v);
        } else if (storage == SQLITE_FLOAT) {
            real();
        } else {
            text(storage == SQLITE_BLOB ? Cell::Blob : Cell::Text);
        }
        break;
    }
}

// Each field as SQLite gives it for the field's type, as Statement::columnOf reads it, without making the QVariant.
// A column's value is taken once and read as a value: its connection is used by one thread alone (no mutex), so the
// value needs no protection of its own.
// A field that is the table's rowid takes the rowid read with the row's key, when given, instead of its column.
bool mRecordSet::readCells(void* stmt, Page& page, Cell* out, const qint64* rowid) const {
    auto* h = static_cast<sqlite3_stmt*>(stmt);
    const int offset = hiddenColumns();
    const quint8* how = readAs_.data();
    const size_t n = readAs_.size();
    unsigned nulls = 0;
    for (size_t i = 0; i < n; ++i) {
        Cell& c = out[i]; // every field of it written by either
        if ((how[i] & RowidOf) && rowid) {
            c = Cell{Cell::Int, 0, *rowid};
            continue;
        }
        takeCell(sqlite3_column_value(h, static_cast<int>(i) + offset), how[i], c, page.bytes, 0, false);
        nulls |= c.kind == Cell::Null;
    }
    return nulls != 0;
}

// A walk through the table reads each row's fields packed by a function of the connection, into one value: they come
// in one call, not one for each field and another for what it holds.
bool mRecordSet::packsRows() {
    auto& c = *db_->conn_;
    if (c.packsRows < 0) {
        sqlite3_stmt* e = nullptr;
        bool utf8 = false;
        if (sqlite3_prepare_v2(c.handle(), "PRAGMA encoding", -1, &e, nullptr) == SQLITE_OK &&
            sqlite3_step(e) == SQLITE_ROW)
            utf8 = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(e, 0)), "UTF-8") == 0;
        sqlite3_finalize(e);
        c.packsRows = utf8 && sqlite3_create_function_v2(
                                  c.handle(), "corvasto_cells", -1, SQLITE_UTF8, nullptr,
                                  [](sqlite3_context* x, int n, sqlite3_value** v) {
                                      packCells(x, n, reinterpret_cast<void**>(v));
                                  },
                                  nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    return c.packsRows > 0;
}

// nextSql with the fields packed: the reading of each field (readAs_) goes with them, as a constant.
const QString& mRecordSet::packedNextSql() {
    QString& sql = shape_->nextPackedSql;
    if (sql.isEmpty()) {
        static const char* hex = "0123456789ABCDEF";
        QString how = QStringLiteral("X'");
        for (const quint8 b : readAs_) {
            how += QLatin1Char(hex[b >> 4]);
            how += QLatin1Char(hex[b & 15]);
        }
        how += QLatin1Char('\'');
        QString cols;
        for (const auto& f : fields_.fields_)
            cols += QStringLiteral(", ") + quoteIdent(f.name_);
        // nextSql reads SELECT * FROM (…): the same rows, the rowid and key first.
        sql = QStringLiteral("SELECT ") + identityColumns(shape_->keyColumns.size()) +
              QStringLiteral(", corvasto_cells(") + how + cols + QLatin1Char(')') +
              shape_->nextSql.mid(QStringLiteral("SELECT *").size());
    }
    return sql;
}

namespace {
// Where the next row's texts will start in the bytes of the page being read (readNext sets it before each step):
// packCells gives their offsets from there, and the page takes them as they are.
thread_local qint64 packBase = 0;
// A packed row: the base its offsets were given from and whether a field is Null, then its cells and bytes.
struct PackedHead {
    qint64 base;
    qint64 nulls;
};
} // namespace

// The fields of one row, each as readCells takes it, as one value: a PackedHead, the cells, then the bytes of their
// texts and blobs (a cell's offset counts from the first of them, plus the head's base). A field that is the rowid
// reads its own column.
void mRecordSet::packCells(void* context, int argc, void** argv) {
    auto* ctx = static_cast<sqlite3_context*>(context);
    auto** args = reinterpret_cast<sqlite3_value**>(argv);
    const int n = argc - 1;
    if (n < 0 || sqlite3_value_bytes(args[0]) != n) {
        sqlite3_result_error(ctx, "Campi della riga non corrispondenti", -1);
        return;
    }
    const auto* how = static_cast<const quint8*>(sqlite3_value_blob(args[0]));
    thread_local std::string out;
    const size_t head = sizeof(PackedHead) + static_cast<size_t>(n) * sizeof(Cell);
    out.resize(head); // the head written over below
    PackedHead h{packBase, 0};
    for (int i = 0; i < n; ++i) {
        Cell c; // every field of it written by takeCell
        takeCell(args[i + 1], how[i], c, out, static_cast<qint64>(head) - h.base, true);
        h.nulls |= c.kind == Cell::Null;
        std::memcpy(out.data() + sizeof(PackedHead) + static_cast<size_t>(i) * sizeof(Cell), &c, sizeof c);
    }
    std::memcpy(out.data(), &h, sizeof h);
    // Copied by SQLite: any statement on the connection may call the function, more than once in a row.
    sqlite3_result_blob(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// Adds to `page` the row whose fields packCells made into the value of column `column`; true when a field is Null.
bool mRecordSet::unpackCells(void* stmt, int column, Page& page) const {
    auto* h = static_cast<sqlite3_stmt*>(stmt);
    const auto* b = static_cast<const char*>(sqlite3_column_blob(h, column));
    const auto size = static_cast<size_t>(sqlite3_column_bytes(h, column));
    const size_t head = sizeof(PackedHead) + static_cast<size_t>(page.width) * sizeof(Cell);
    if (!b || size < head)
        throw DbError(err::Reserved, QStringLiteral("Lettura della riga non riuscita."), name_,
                      QStringLiteral("MoveNext"));
    PackedHead given;
    std::memcpy(&given, b, sizeof given);
    b += sizeof(PackedHead);
    Cell* out = nullptr;
    if (reinterpret_cast<quintptr>(b) % alignof(Cell) == 0) { // as SQLite allocates it: the cells taken as they are
        const auto* cells = reinterpret_cast<const Cell*>(b);
        const size_t at = page.cells.size();
        page.cells.insert(page.cells.end(), cells, cells + page.width);
        page.stored.push_back(1);
        out = page.cells.data() + at;
    } else {
        out = page.add();
        std::memcpy(static_cast<void*>(out), b, head - sizeof(PackedHead));
    }
    const auto base = static_cast<qint64>(page.bytes.size());
    const char* bytes = b + (head - sizeof(PackedHead));
    page.bytes.append(bytes, size - head);
    if (given.base != base) // packed for other bytes than the page's: moved to its own
        for (int i = 0; i < page.width; ++i)
            if (out[i].kind == Cell::Text || out[i].kind == Cell::Blob)
                out[i].v += base - given.base;
    return given.nulls != 0;
}

QVariant mRecordSet::valueOf(const Page& page, const Cell& c, FieldType t) const {
    switch (c.kind) {
    case Cell::Null:
        return {};
    case Cell::Given:
        return page.given[static_cast<size_t>(c.v)];
    case Cell::Int:
        switch (t) {
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
            return static_cast<int>(c.v);
        case FieldType::Boolean:
            return c.v != 0;
        default:
            return static_cast<qlonglong>(c.v);
        }
    case Cell::Real: {
        double d;
        std::memcpy(&d, &c.v, sizeof d);
        return t == FieldType::Currency ? corvasto::moneyValue(d) : QVariant(d);
    }
    case Cell::Text: {
        const QString s = QString::fromUtf8(page.bytes.data() + c.v, static_cast<qsizetype>(c.size));
        return t == FieldType::DateTime ? corvasto::dateValue(s) : QVariant(s);
    }
    case Cell::Blob:
        return QByteArray(page.bytes.data() + c.v, static_cast<qsizetype>(c.size));
    }
    return {};
}

mRecordSet::Values mRecordSet::readValues(void* stmt) const {
    auto* h = static_cast<sqlite3_stmt*>(stmt);
    const int offset = hiddenColumns();
    const auto& f = fields_.fields_;
    Values v(f.size());
    for (size_t i = 0; i < f.size(); ++i) {
        const int col = static_cast<int>(i) + offset;
        const int storage = sqlite3_column_type(h, col);
        v[i] = storage == SQLITE_NULL ? QVariant() : corvasto::Statement::columnOf(h, col, f[i].type_, storage);
    }
    return v;
}

mRecordSet::Page mRecordSet::newPage(int first) const {
    Page p;
    p.first = first;
    p.width = static_cast<int>(fields_.fields_.size());
    return p;
}

void mRecordSet::appendKey(Keys& k, void* stmt, bool withKey) const {
    auto* h = static_cast<sqlite3_stmt*>(stmt);
    k.rowids.push_back(sqlite3_column_int64(h, 0));
    const size_t n = shape_->keyColumns.size();
    if (n == 0)
        return;
    if (!withKey) {
        k.at.push_back(NoKey);
        return;
    }
    k.at.push_back(static_cast<quint32>(k.bytes.size()));
    for (size_t i = 0; i < n; ++i)
        packColumn(k.bytes, h, static_cast<int>(i) + 1);
}

bool mRecordSet::sameKey(const Keys& a, int i, const Keys& b, int j) const {
    if (a.rowids[static_cast<size_t>(i)] != b.rowids[static_cast<size_t>(j)])
        return false;
    const size_t n = shape_->keyColumns.size();
    if (n == 0 || a.at[static_cast<size_t>(i)] == NoKey || b.at[static_cast<size_t>(j)] == NoKey)
        return true; // a key not read yet: the rowid is all there is to go by
    const char* pa = a.bytes.data() + a.at[static_cast<size_t>(i)];
    const char* pb = b.bytes.data() + b.at[static_cast<size_t>(j)];
    const size_t la = packedLength(pa, n);
    return la == packedLength(pb, n) && std::memcmp(pa, pb, la) == 0;
}

// Binds the rowid and key of the row at `pos` from parameter `firstIndex` on; gives the next free index.
int mRecordSet::bindIdentity(void* stmt, int firstIndex, int pos) const {
    auto* h = static_cast<sqlite3_stmt*>(stmt);
    sqlite3_bind_int64(h, firstIndex, keys_.rowids[static_cast<size_t>(pos)]);
    int i = firstIndex + 1;
    if (shape_->keyColumns.empty())
        return i;
    const quint32 at = keys_.at[static_cast<size_t>(pos)];
    if (at == NoKey) { // its values were never found: the row is gone
        for (size_t k = 0; k < shape_->keyColumns.size(); ++k)
            sqlite3_bind_null(h, i++);
        return i;
    }
    const char* p = keys_.bytes.data() + at;
    for (size_t k = 0; k < shape_->keyColumns.size(); ++k)
        p = bindPacked(h, i++, p);
    return i;
}

void mRecordSet::readOn(int upTo) {
    if (complete_ || upTo < known())
        return;
    if (goesOn()) {
        merrore::guard([&] { readNext(upTo); });
        return;
    }
    // Each reading starts again from the first row, so the keys read grow eightfold each time: reading on through
    // the whole set then steps over the rows held about once more, not twice.
    const int target = upTo == INT_MAX ? INT_MAX : std::max({upTo + 1, known() * 8, PageRows * 8});
    merrore::guard([&] { readOnNow(target); });
}

// Runs the statement again and adds the rows the set has not got, in their order, after those it has. The rows it
// has keep their places (a row changed or deleted meanwhile stays, as it would after being read), so a position
// once given never moves and no row is met twice; a row another program added among those already read comes after
// them, as a row added here does, until ReQuery puts it in its place.
void mRecordSet::readOnNow(int target) {
    if (!db_)
        throw notOpen(QStringLiteral("MoveNext"));
    const QString full = wrapped();
    const QString sql = windowed() ? keyPassSql(full) : full;
    auto s = db_->conn_->reuse(sql, QStringLiteral("MoveNext"));
    QVariantList positional = params_;
    positional += filterParams_;
    s->bind(positional, named_);
    auto* h = s->handle();
    sqlite3_stmt_status(h, SQLITE_STMTSTATUS_SORT, 1);
    bool more = s->step();
    // A statement that sorted before its first row (a grouping or an order without index) computed its whole result
    // again for this reading: it goes to the end, so that moving on never runs it a third time.
    if (sortedFirst(h))
        target = INT_MAX;
    if (sql == full && !sameColumns(h))
        throw DbError(err::Reserved, QStringLiteral("La struttura della tabella è cambiata durante la lettura."), name_,
                      QStringLiteral("MoveNext"));
    const int before = known();
    const bool values = !windowed();
    if (!keyed()) { // nothing to know the rows by: the rows past those held, by count
        Page& held = pages_.front();
        for (int n = 0; more && n < target; ++n, more = s->step())
            if (n >= before)
                readCells(h, held, held.add());
        complete_ = !more;
        return;
    }
    std::vector<std::pair<qint64, int>> byRowid; // the rows held, to know them in the new reading
    const auto held = std::minmax_element(keys_.rowids.begin(), keys_.rowids.begin() + before);
    const qint64 lowest = before > 0 ? *held.first : 0;
    const qint64 highest = before > 0 ? *held.second : -1;
    Keys one;
    auto heldAt = [&]() {
        if (one.rowids[0] < lowest || one.rowids[0] > highest)
            return -1;
        if (byRowid.empty()) {
            byRowid.reserve(static_cast<size_t>(before));
            for (int i = 0; i < before; ++i)
                byRowid.emplace_back(keys_.rowids[static_cast<size_t>(i)], i);
            std::sort(byRowid.begin(), byRowid.end());
        }
        auto [lo, hi] = std::equal_range(byRowid.begin(), byRowid.end(), std::make_pair(one.rowids[0], INT_MIN),
                                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto it = lo; it != hi; ++it)
            if (sameKey(keys_, it->second, one, 0))
                return it->second;
        return -1;
    };
    Keys fresh;
    Page freshValues = newPage(0);
    const size_t wanted = target == INT_MAX ? SIZE_MAX : static_cast<size_t>(target - before);
    // Read inside the transaction, in rowid order, the rows stepped over are every row up to the last of them.
    const quint64 epoch = tracksRowids() ? stampNow() : 0;
    bool ordered = epoch > 0;
    qint64 through = LLONG_MIN;
    // Nothing changed meanwhile, the rows come again in the order held: each is known by its place first.
    for (int stepped = 0; more; more = s->step(), ++stepped) {
        one.rowids.clear();
        one.at.clear();
        one.bytes.clear();
        appendKey(one, h, values);
        if (one.rowids[0] <= through)
            ordered = false;
        if (stepped < before && sameKey(keys_, stepped, one, 0)) {
            through = one.rowids[0];
            continue;
        }
        if (before > 0 && heldAt() >= 0) {
            through = one.rowids[0];
            continue;
        }
        if (fresh.rowids.size() >= wanted)
            break;
        through = one.rowids[0];
        fresh.rowids.push_back(one.rowids[0]);
        if (!one.at.empty()) {
            fresh.at.push_back(one.at[0] == NoKey ? NoKey : static_cast<quint32>(fresh.bytes.size()));
            fresh.bytes += one.bytes;
        }
        if (values)
            readCells(h, freshValues, freshValues.add(), &one.rowids[0]);
    }
    const auto base = static_cast<quint32>(keys_.bytes.size());
    keys_.rowids.insert(keys_.rowids.end(), fresh.rowids.begin(), fresh.rowids.end());
    for (quint32 at : fresh.at)
        keys_.at.push_back(at == NoKey ? NoKey : base + at);
    keys_.bytes += fresh.bytes;
    if (values)
        for (int i = 0; i < freshValues.size(); ++i)
            pages_.front().append(freshValues, i);
    complete_ = !more;
    // A row held beyond the last one stepped over (one added elsewhere among them, say) would be met again.
    passEpoch_ = 0;
    if (ordered && through != LLONG_MIN && (before == 0 || highest <= through)) {
        keysThrough_ = through;
        passEpoch_ = epoch;
    }
}

// A statement in rowid order without condition or order of the caller's, inside a transaction that holds the file.
bool mRecordSet::tracksRowids() {
    const auto& c = *db_->conn_;
    return !shape_->nextSql.isEmpty() && filter_.isEmpty() && sort_.isEmpty() && c.tx && !c.tx->failed;
}

// Inside the stretch the keys were read in, no other program writes the table and this connection has written only
// this set's own rows (none added, which reads every key first): the rows the set has not got are those after
// keysThrough_, in their order.
bool mRecordSet::goesOn() const {
    return passEpoch_ != 0 && passEpoch_ == freshEpoch_ && filter_.isEmpty() && sort_.isEmpty() && freshNow();
}

// Reads on from keysThrough_: the rest of the page holding upTo, values with keys, or the keys through upTo when it
// lies beyond that page.
void mRecordSet::readNext(int upTo) {
    const int before = known();
    const int pageEnd = before < firstRows_ ? firstRows_ : before + PageRows - (before - firstRows_) % PageRows;
    const bool values = upTo < pageEnd;
    const qint64 wanted = values ? pageEnd - before : upTo == INT_MAX ? LLONG_MAX : qint64(upTo) + 1 - before;
    // Packing costs a call and a copy a row, which a row of few fields does not repay.
    const bool packed = values && fields_.fields_.size() >= PackedFields && packsRows();
    auto s = db_->conn_->reuse(packed   ? packedNextSql()
                               : values ? shape_->nextSql
                                        : shape_->nextKeysSql,
                               QStringLiteral("MoveNext"));
    s->bind(params_, named_);
    auto* h = s->handle();
    sqlite3_bind_int64(h, sqlite3_bind_parameter_index(h, ":corvasto_lo"), keysThrough_);
    Page page = newPage(before);
    page.epoch = freshEpoch_;
    if (values) {
        page.cells.reserve(static_cast<size_t>(wanted * page.width));
        page.stored.reserve(static_cast<size_t>(wanted));
    }
    const auto step = [&] {
        if (packed)
            packBase = static_cast<qint64>(page.bytes.size());
        return s->step();
    };
    bool nulls = false;
    bool more = step();
    for (qint64 n = 0; more && n < wanted; ++n, more = step()) {
        appendKey(keys_, h);
        keysThrough_ = keys_.rowids.back();
        if (packed)
            nulls = unpackCells(h, hiddenColumns(), page) || nulls;
        else if (values)
            nulls = readCells(h, page, page.add(), &keys_.rowids.back()) || nulls;
    }
    complete_ = !more;
    page.noNulls = values && !nulls;
    if (page.size() > 0) {
        keepEditRow(); // the pages are about to change
        keepPage(std::move(page));
    }
}

// Adds a page read, in place of those holding any of its rows, and drops the one used longest ago beyond the few kept.
void mRecordSet::keepPage(Page&& page) {
    std::erase_if(pages_,
                  [&](const Page& p) { return p.first < page.first + page.size() && page.first < p.first + p.size(); });
    if (pages_.size() >= KeptPages)
        pages_.erase(std::min_element(pages_.begin(), pages_.end(),
                                      [](const Page& a, const Page& b) { return a.used < b.used; }));
    page.used = ++clock_;
    pages_.push_back(std::move(page));
}

namespace {
// The plan of a statement, as SQLite would run it; a covering index is walked in the same order as the index. None
// where SQLite does not compile the statement. `walkOnly` leaves out the scalar subqueries (each one's line and those
// of its own select, nested ones with it): what remains is how the statement walks its tables and sorts, which a
// value computed for each row it gives does not change.
std::optional<QStringList> plannedOf(corvasto::Connection& c, const QString& sql, bool walkOnly) {
    sqlite3_stmt* p = probe(c, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    if (!p)
        return std::nullopt;
    static const QRegularExpression scalar(QStringLiteral("^EXECUTE (CORRELATED )?SCALAR SUBQUERY (\\d+)$"));
    QStringList lines;
    std::set<int> dropped;
    while (sqlite3_step(p) == SQLITE_ROW) {
        const QString line = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(p, 3)));
        if (walkOnly) {
            if (const auto m = scalar.match(line); m.hasMatch()) {
                dropped.insert(m.captured(2).toInt());
                continue;
            }
            if (dropped.count(sqlite3_column_int(p, 0)))
                continue;
        }
        lines << QString(line).replace(QLatin1String("COVERING INDEX"), QLatin1String("INDEX"));
    }
    sqlite3_finalize(p);
    return lines;
}

QStringList planOf(corvasto::Connection& c, const QString& sql) {
    return plannedOf(c, sql).value_or(QStringList());
}

QStringList walkOf(corvasto::Connection& c, const QString& sql) {
    return plannedOf(c, sql, true).value_or(QStringList());
}
} // namespace

// The statement that reads the keys of `full` alone. SQLite reads fewer columns faster (from an index that holds
// them, say) and computes none of the values the keys do not need (a name looked up for each row), but only a plan
// that walks the rows as `full` does gives them in the same order.
QString mRecordSet::keyPassSql(const QString& full) {
    auto it = shape_->keyPass.find(full);
    if (it == shape_->keyPass.end()) {
        const QString keysOnly =
            QStringLiteral("SELECT ") + RowidName + QStringLiteral(" FROM (") + full + QLatin1Char(')');
        const QStringList plan = walkOf(*db_->conn_, full);
        it = shape_->keyPass.emplace(full, !plan.isEmpty() && plan == walkOf(*db_->conn_, keysOnly) ? keysOnly : full)
                 .first;
    }
    return it->second;
}

// The position of the row `found` holds (its first row), searched from `from` on; -1 when the set has not got it.
int mRecordSet::positionOf(const Keys& found, int from) const {
    const qint64 rowid = found.rowids.front();
    const auto& r = keys_.rowids;
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < r.size(); ++i)
        if (r[i] == rowid && sameKey(keys_, static_cast<int>(i), found, 0))
            return static_cast<int>(i);
    return -1;
}

// A whole number of a field that reads one back as an int is kept as the cell's own integer.
void mRecordSet::Page::put(Cell& c, const QVariant& v, FieldType t) {
    const int id = corvasto::plainTypeId(v);
    if ((t == FieldType::Byte || t == FieldType::Integer || t == FieldType::Long) && id == QMetaType::Int) {
        c.kind = Cell::Int;
        c.v = *static_cast<const int*>(v.constData());
        return;
    }
    // An amount below 1e11 as the double it is stored as: read back (valueOf) it is that amount exactly.
    if (t == FieldType::Currency && id != 0 && id == corvasto::moneyTypeId()) {
        constexpr qint64 Below = qint64(100000000000) * Money::Scale;
        if (const qint64 raw = static_cast<const Money*>(v.constData())->raw(); raw > -Below && raw < Below) {
            const double d = static_cast<double>(raw) / Money::Scale;
            c.kind = Cell::Real;
            std::memcpy(&c.v, &d, sizeof d);
            return;
        }
    }
    put(c, v);
}

mRecordSet::Page* mRecordSet::pageOf(int pos) {
    if (lastPage_ < pages_.size() && pages_[lastPage_].holds(pos))
        return &pages_[lastPage_];
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].holds(pos)) {
            lastPage_ = i;
            return &pages_[i];
        }
    return nullptr;
}

mRecordSet::Cell* mRecordSet::row(int pos, Page** page) {
    for (Page& p : pages_)
        if (p.holds(pos)) {
            p.used = ++clock_;
            if (page)
                *page = &p;
            return p.at(pos);
        }
    merrore::guard([&] { fetchPage(pos); });
    return row(pos, page);
}

// Reads the values of the page of rows around `pos` by their rowids.
void mRecordSet::fetchPage(int pos) {
    if (!db_)
        throw notOpen(QStringLiteral("mFields"));
    keepEditRow(); // the pages are about to change
    // The first page holds the rows read at open; the others follow it a page apart.
    const int first = pos < firstRows_ ? 0 : pos - (pos - firstRows_) % PageRows;
    const int count = std::min(pos < firstRows_ ? firstRows_ : PageRows, known() - first);
    const auto [lo, hi] = std::minmax_element(keys_.rowids.begin() + first, keys_.rowids.begin() + first + count);
    const bool byRange = count > 0 && !shape_->rangeSql.isEmpty() && *hi - *lo < 2 * PageRows;
    const bool byRow = !byRange && !shape_->rowSql.isEmpty();
    auto s = db_->conn_->reuse(byRange ? shape_->rangeSql
                               : byRow ? shape_->rowSql
                                       : shape_->pageSql,
                               QStringLiteral("mFields"));
    s->bind(params_, named_);
    auto* h = s->handle();
    if (byRange) {
        sqlite3_bind_int64(h, sqlite3_bind_parameter_index(h, ":corvasto_lo"), *lo);
        sqlite3_bind_int64(h, sqlite3_bind_parameter_index(h, ":corvasto_hi"), *hi);
    } else if (byRow) {
        // bound row by row below
    } else {
        const int mark = sqlite3_bind_parameter_index(h, ":corvasto_r0");
        for (int i = 0; i < PageRows; ++i) {
            if (i < count)
                sqlite3_bind_int64(h, mark + i, keys_.rowids[static_cast<size_t>(first + i)]);
            else
                sqlite3_bind_null(h, mark + i);
        }
    }
    Page page = newPage(first);
    page.epoch = stampNow();
    page.stored.assign(static_cast<size_t>(count), 0);
    page.cells.resize(static_cast<size_t>(count * page.width));
    // The page's positions by rowid: a rowid may stand at more than one of them.
    std::vector<std::pair<qint64, int>> byRowid;
    byRowid.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        byRowid.emplace_back(keys_.rowids[static_cast<size_t>(first + i)], i);
    std::sort(byRowid.begin(), byRowid.end());
    Keys found;
    // Row by row: the page's rowids in turn, each once, from the statement reset in between.
    const int rowMark = byRow ? sqlite3_bind_parameter_index(h, ":corvasto_r0") : 0;
    size_t nextRowid = 0;
    const auto step = [&] {
        if (!byRow)
            return s->step();
        for (;;) {
            if (s->step())
                return true;
            while (nextRowid < byRowid.size() && nextRowid > 0 &&
                   byRowid[nextRowid].first == byRowid[nextRowid - 1].first)
                ++nextRowid;
            if (nextRowid >= byRowid.size())
                return false;
            sqlite3_reset(h);
            sqlite3_bind_int64(h, rowMark, byRowid[nextRowid++].first);
        }
    };
    if (byRow && !byRowid.empty()) {
        sqlite3_bind_int64(h, rowMark, byRowid[nextRowid++].first);
    } else if (byRow) {
        nextRowid = byRowid.size();
        sqlite3_bind_null(h, rowMark);
    }
    while (step()) {
        found.rowids.clear();
        found.at.clear();
        found.bytes.clear();
        appendKey(found, h);
        const Cell* v = nullptr; // the row's fields, once read
        auto it = std::lower_bound(byRowid.begin(), byRowid.end(), std::make_pair(found.rowids[0], INT_MIN));
        for (; it != byRowid.end() && it->first == found.rowids[0]; ++it) {
            const int i = it->second;
            const auto at = static_cast<size_t>(first + i);
            if (!sameKey(keys_, first + i, found, 0))
                continue;
            if (!keys_.at.empty() && keys_.at[at] == NoKey) {
                keys_.at[at] = static_cast<quint32>(keys_.bytes.size());
                keys_.bytes.append(found.bytes);
            }
            Cell* out = page.cells.data() + static_cast<size_t>(i * page.width);
            page.stored[static_cast<size_t>(i)] = 1;
            if (v)
                std::copy_n(v, page.width, out);
            else
                readCells(h, page, out, &found.rowids[0]);
            v = out;
        }
    }
    if (!kept_.empty())
        for (int i = 0; i < count; ++i)
            if (!page.stored[static_cast<size_t>(i)])
                if (auto k = kept_.find(keys_.rowids[static_cast<size_t>(first + i)]); k != kept_.end()) {
                    page.set(first + i, k->second);
                    page.epoch = 0; // what was written here, maybe before the transaction
                }
    keepPage(std::move(page));
}

void mRecordSet::describe(void* handle, corvasto::SourceShape& sh) {
    auto* s = static_cast<sqlite3_stmt*>(handle);
    auto& c = *db_->conn_;
    std::map<QString, std::map<QString, TableColumn>> tables;
    if (!sh.sourceColumns.empty())
        tables.emplace(sh.sourceSchema + QLatin1Char('.') + sh.source, std::move(sh.sourceColumns));
    sh.sourceColumns.clear();
    auto info = [&](const QString& schema, const QString& table) -> std::map<QString, TableColumn>& {
        const QString k = schema + QLatin1Char('.') + table;
        auto it = tables.find(k);
        if (it == tables.end())
            it = tables.emplace(k, tableColumns(c, schema, table)).first;
        return it->second;
    };
    sh.fields.clear();
    sh.defaults.clear();
    sh.keyField.clear();
    sh.names.clear();
    sh.decls.clear();
    for (int i = 0; i < sqlite3_column_count(s); ++i) {
        sh.names.push_back(QByteArray(sqlite3_column_name(s, i)));
        sh.decls.push_back(QByteArray(sqlite3_column_decltype(s, i)));
    }
    const int offset = sh.rowidColumn >= 0 ? 1 + static_cast<int>(sh.keyColumns.size()) : 0;
    for (int i = offset; i < sqlite3_column_count(s); ++i) {
        mField f;
        f.index_ = i - offset;
        f.name_ = QString::fromUtf8(sqlite3_column_name(s, i));
        f.originTable_ = originOf(s, i, sqlite3_column_table_name);
        f.originColumn_ = originOf(s, i, sqlite3_column_origin_name);
        const QString schema = originOf(s, i, sqlite3_column_database_name);
        QString declared = QString::fromUtf8(sqlite3_column_decltype(s, i));
        QString defaultSql;
        bool inKey = false;
        if (!f.originTable_.isEmpty() && !f.originColumn_.isEmpty()) {
            const auto& cols = info(schema, f.originTable_);
            if (auto it = cols.find(f.originColumn_.toLower()); it != cols.end()) {
                f.rowidAlias_ = it->second.rowidAlias;
                declared = it->second.type;
                defaultSql = it->second.defaultSql;
                inKey = it->second.pk > 0;
            }
        }
        f.type_ = corvasto::fieldTypeOf(declared, f.rowidAlias_);
        f.size_ = corvasto::declaredSize(declared);
        f.writable_ = !sh.table.isEmpty() && f.originTable_ == sh.table && schema == sh.sourceSchema &&
                      !f.originColumn_.isEmpty();
        QVariant dflt;
        if (f.writable_ && !defaultSql.isEmpty()) {
            // The table's own default expression, as the schema declares it.
            try {
                auto d = c.prepare(QStringLiteral("SELECT ") + defaultSql, QStringLiteral("AddNew"));
                if (d.step())
                    dflt = corvasto::coerce(d.column(0, f.type_), f.type_, 0, f.name_);
            } catch (const DbError&) {
                dflt = QVariant(); // an expression only the table can evaluate: leave it to the table
            }
        }
        sh.defaults.push_back(dflt);
        sh.keyField.push_back(f.writable_ && inKey);
        sh.fields.push_back(f);
    }
    sh.described = true;
}

bool mRecordSet::sameColumns(void* handle) const {
    auto* s = static_cast<sqlite3_stmt*>(handle);
    const auto& sh = *shape_;
    const int n = sqlite3_column_count(s);
    if (n != static_cast<int>(sh.names.size()))
        return false;
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(s, i);
        const char* decl = sqlite3_column_decltype(s, i);
        // Names by SQL's rule, whatever the case: a column read through the sorted or filtered wrapping may carry
        // the table's spelling rather than the one the statement was first described with.
        if (sqlite3_stricmp(name ? name : "", sh.names[static_cast<size_t>(i)].constData()) != 0 ||
            std::strcmp(decl ? decl : "", sh.decls[static_cast<size_t>(i)].constData()) != 0)
            return false;
    }
    return true;
}

// ---- position

int mRecordSet::RecordCount() const {
    auto* self = const_cast<mRecordSet*>(this);
    if (db_)
        self->readOn(INT_MAX);
    return known();
}

int mRecordSet::StoredCount() {
    if (!db_)
        throw notOpen(QStringLiteral("RecordCount"));
    if (complete_)
        return known();
    // Counted by the first reading, with nothing written on the connection since.
    const int counted = firstCount_;
    firstCount_ = -1;
    if (counted >= 0 && firstCountChanges_ == sqlite3_total_changes(db_->conn_->handle()))
        return std::max(counted, known());
    int n = 0;
    merrore::guard([&] { n = countNow(); });
    return std::max(n, known());
}

int mRecordSet::countNow() {
    // A whole table is counted as it is: SQLite counts its smallest index, without taking a wrapping apart.
    const QString sql = shape_->wholeTable && filter_.isEmpty()
                            ? QStringLiteral("SELECT COUNT(*) FROM ") + quoteIdent(shape_->sourceSchema) +
                                  QLatin1Char('.') + quoteIdent(shape_->source)
                            : QStringLiteral("SELECT COUNT(*) FROM (") + wrapped(false) + QLatin1Char(')');
    auto s = db_->conn_->reuse(sql, QStringLiteral("RecordCount"));
    QVariantList positional = params_;
    positional += filterParams_;
    s->bind(positional, named_);
    const corvasto::Connection::PassingRead once(*db_->conn_);
    return s->step() ? sqlite3_column_int(s->handle(), 0) : 0;
}

int mRecordSet::AbsolutePosition() const {
    return (Bof() || Eof()) ? -1 : pos_;
}

void mRecordSet::requireCurrent() const {
    if (!db_)
        throw notOpen(QStringLiteral("mFields"));
    if (currentDeleted_)
        throw DbError(err::RecordDeleted, QStringLiteral("Record eliminato."));
    if (Bof() || Eof())
        throw DbError(err::NoCurrentRecord, QStringLiteral("Nessun record corrente."));
}

void mRecordSet::showProgress() {
    const int n = known();
    if (progressPair_ < 0 || n == 0)
        return;
    if (auto* p = corvasto::progressPanels()) {
        const int at = std::clamp(pos_ + 1, 0, n);
        p->show(progressPair_, static_cast<int>(qint64(at) * 100 / static_cast<qint64>(n)));
    }
}

void mRecordSet::MoveFirst() {
    dropEdit();
    pos_ = 0;
    currentDeleted_ = false;
    showProgress();
}

void mRecordSet::MoveNext() {
    dropEdit();
    if (currentDeleted_)
        currentDeleted_ = false; // the row after the deleted one is already in its place
    else if (!Eof())
        ++pos_;
    if (db_)
        readOn(pos_);
    showProgress();
}

void mRecordSet::MovePrevious() {
    dropEdit();
    currentDeleted_ = false;
    if (!Bof())
        --pos_;
}

void mRecordSet::MoveLast() {
    dropEdit();
    if (db_)
        readOn(INT_MAX);
    merrore::guard([&] {
        if (known() == 0)
            throw DbError(err::NoCurrentRecord, QStringLiteral("Nessun record corrente."), name_,
                          QStringLiteral("MoveLast"));
        pos_ = known() - 1;
        currentDeleted_ = false;
    });
    showProgress();
}

void mRecordSet::setAbsolutePosition(int position) {
    dropEdit();
    if (db_ && position >= 0)
        readOn(position);
    merrore::guard([&] {
        if (position < 0 || position >= known())
            throw DbError(err::InvalidArgument, QStringLiteral("Argomento non valido."), name_,
                          QStringLiteral("AbsolutePosition"));
        pos_ = position;
        currentDeleted_ = false;
    });
    showProgress();
}

// ---- fields

// A field of the row being edited or added, made from the row as read when first asked for.
inline QVariant& mRecordSet::buffered(size_t i) {
    if (!made_[i]) {
        buffer_[i] = valueOf(*editFrom_, startCell(i), fields_.fields_[i].type_);
        made_[i] = 1;
        madeNull_ = madeNull_ || !corvasto::plainValid(buffer_[i]);
    }
    return buffer_[i];
}

inline bool mRecordSet::bufferedNull(size_t i) const {
    return made_[i] ? !corvasto::plainValid(buffer_[i]) : startCell(i).kind == Cell::Null;
}

QVariant mRecordSet::fieldValue(int index) {
    if (mode_ != Mode::None)
        return buffered(static_cast<size_t>(index));
    requireCurrent();
    Page* p = nullptr;
    const Cell* r = row(pos_, &p);
    return r ? valueOf(*p, r[index], fields_.fields_[static_cast<size_t>(index)].type_) : QVariant();
}

void mRecordSet::setFieldValue(int index, const QVariant& v) {
    const mField& f = fields_.fields_[static_cast<size_t>(index)];
    if (mode_ == Mode::None)
        throw DbError(err::UpdateWithoutEdit, QStringLiteral("Update o CancelUpdate senza AddNew o Edit."), name_,
                      f.name_);
    if (!f.writable_ || (f.rowidAlias_ && mode_ == Mode::Edit))
        throw DbError(err::ReadOnly,
                      QStringLiteral("Impossibile aggiornare il campo %1: è di sola lettura.").arg(f.name_), name_,
                      f.name_);
    if (const int id = corvasto::plainTypeId(v); corvasto::ownType(v, id, f.type_, f.size_))
        assignValue(buffer_[static_cast<size_t>(index)], v, id);
    else
        buffer_[static_cast<size_t>(index)] = corvasto::coerce(v, f.type_, f.size_, f.name_);
    markDirty(static_cast<size_t>(index));
    made_[static_cast<size_t>(index)] = 1;
}

// A text into a text field it fits, or a whole number into a Long field, while adding or editing: the value as it is,
// into the slot's own storage when the slot holds that type already. Anything else goes the way of any variant, with
// its checks and conversions.
void mRecordSet::setFieldValue(int index, const QString& v) {
    const mField& f = fields_.fields_[static_cast<size_t>(index)];
    setAsItself(index, v, QMetaType::QString,
                f.type_ == FieldType::Memo || (f.type_ == FieldType::Text && (f.size_ <= 0 || v.size() <= f.size_)));
}

void mRecordSet::setFieldValue(int index, int v) {
    setAsItself(index, v, QMetaType::Int, fields_.fields_[static_cast<size_t>(index)].type_ == FieldType::Long);
}

template <class T> void mRecordSet::setAsItself(int index, const T& v, int id, bool fits) {
    const auto i = static_cast<size_t>(index);
    const mField& f = fields_.fields_[i];
    if (!fits || mode_ == Mode::None || !f.writable_ || (f.rowidAlias_ && mode_ == Mode::Edit)) {
        setFieldValue(index, QVariant(v));
        return;
    }
    QVariant& slot = buffer_[i];
    if (corvasto::plainTypeId(slot) == id && !slot.data_ptr().is_shared)
        *static_cast<T*>(const_cast<void*>(slot.constData())) = v;
    else
        slot = QVariant(v);
    markDirty(i);
    made_[i] = 1;
}

int mRecordSet::TypeF(const QString& NomeCampo) {
    switch (fields_.Item(NomeCampo).Type()) {
    case FieldType::Text:
        return 1;
    case FieldType::Memo:
        return 2;
    case FieldType::Currency:
        return 3;
    case FieldType::Integer:
        return 4;
    case FieldType::Long:
    case FieldType::Counter:
        return 5;
    case FieldType::Boolean:
        return 6;
    case FieldType::DateTime:
        return 7;
    default:
        return 99;
    }
}

// ---- locks

int mRecordSet::space() {
    if (space_ < 0)
        space_ = corvasto::recordSpace(lockPath_, table_);
    return space_;
}

const QString& mRecordSet::heldKey() {
    if (heldKey_.isEmpty())
        heldKey_ = MEngine::heldKey(lockPath_, table_);
    return heldKey_;
}

corvasto::RecordLocks& mRecordSet::locks() {
    if (!locks_)
        locks_ = corvasto::locksFor(lockPath_);
    return *locks_;
}

// True while the engine's transaction holds the whole table: a record of it then needs no lock of its own, only
// its owner among the recordsets of the program (the end of the transaction locks those still owned, MEngine).
bool mRecordSet::tableHeldHere() {
    if (!db_)
        return false;
    MEngine* e = db_->engine();
    const auto& tx = db_->conn_->tx;
    if (!e || !tx || e->tx_ != tx)
        return false;
    if (sameTransaction(heldTx_, tx) && heldGeneration_ == corvasto::lockGeneration())
        return true;
    if (e->held_.empty())
        return false;
    const auto it = e->held_.find(heldKey());
    if (it == e->held_.end() || !it->second.wholeTable)
        return false;
    heldTx_ = tx;
    heldGeneration_ = corvasto::lockGeneration();
    return true;
}

void mRecordSet::lockRecord(qint64 key) {
    auto lockedHere = [&] {
        return DbError(err::LockedHere,
                       QStringLiteral("Impossibile aggiornare: il record è bloccato da un'altra finestra di questo "
                                      "programma."),
                       name_, QStringLiteral("Edit"));
    };
    if (tableHeldHere()) {
        if (corvasto::claimRecord(space(), key, this) != this)
            throw lockedHere();
        lockGeneration_ = corvasto::lockGeneration();
        return;
    }
    const void* owner = corvasto::recordOwner(space(), key);
    if (owner && owner != this)
        throw lockedHere();
    corvasto::RecordLocks& l = locks();
    const QString text = QString::number(key);
    if (!corvasto::onLocks(l, [&] { return l.tryLock(table_, text); }))
        throw DbError(err::Locked, QStringLiteral("Impossibile aggiornare: il record è bloccato da un altro utente."),
                      name_, QStringLiteral("Edit"))
            .waitingFor({corvasto::LockTarget::Kind::Record, {lockPath_}, table_, text});
    corvasto::setRecordOwner(space(), key, this);
    lockGeneration_ = corvasto::lockGeneration();
}

void mRecordSet::unlockRecord(qint64 key) {
    corvasto::setRecordOwner(space(), key, nullptr);
    if (!locks_ || (!locks_->holdsRecords() && tableHeldHere()))
        return;
    if (tableHeldHere()) { // a lock of its own only when taken before the table
        if (locks_->holdsRecords())
            corvasto::onLocks(*locks_, [&] { locks_->unlock(table_, QString::number(key)); });
        return;
    }
    MEngine* e = db_ ? db_->engine() : nullptr;
    if (e && e->transactionLevel() > 0)
        e->holdUntilEnd(locks_, lockPath_, table_, QString::number(key), heldKey());
    else
        corvasto::onLocks(*locks_, [&] { locks_->unlock(table_, QString::number(key)); });
}

void mRecordSet::releaseLock() {
    if (lockedRowid_ >= 0)
        unlockRecord(lockedRowid_);
    lockedRowid_ = -1;
    for (qlonglong n : reserved_)
        unlockRecord(n);
    reserved_.clear();
}

void mRecordSet::dropEdit() {
    if (mode_ == Mode::None)
        return;
    releaseLock();
    mode_ = Mode::None;
}

void mRecordSet::CancelUpdate() {
    dropEdit();
}

QString mRecordSet::qualifiedTable() const {
    return quoteIdent(tableSchema_) + QLatin1Char('.') + quoteIdent(table_);
}

// ---- writing

void mRecordSet::AddNew() {
    merrore::guard([&] {
        if (!db_)
            throw notOpen(QStringLiteral("AddNew"));
        if (table_.isEmpty())
            throw DbError(err::ReadOnly, QStringLiteral("Impossibile aggiornare. Database o oggetto di sola lettura."),
                          name_, QStringLiteral("AddNew"));
        dropEdit();
        const size_t n = fields_.fields_.size();
        startRow(newRow());
        clearDirty(n);
        mode_ = Mode::Add;
        for (size_t i = 0; i < n; ++i) {
            const mField& f = fields_.fields_[i];
            if (f.writable_ && f.type_ == FieldType::Counter) {
                assignValue(buffer_[i], reserveCounter(f));
                made_[i] = 1;
                markDirty(i);
            }
        }
    });
}

// The fields of a row just added, before any is written: the table's defaults, the empty text in the other text
// fields, Null elsewhere.
const mRecordSet::Page& mRecordSet::newRow() {
    if (newRowShape_ == shape_ && newRow_.width == static_cast<int>(fields_.fields_.size()))
        return newRow_;
    newRow_ = newPage(0);
    Cell* out = newRow_.add();
    for (size_t i = 0; i < fields_.fields_.size(); ++i) {
        const mField& f = fields_.fields_[i];
        if (!f.writable_)
            continue;
        if (shape_->defaults[i].isValid())
            newRow_.put(out[i], shape_->defaults[i]);
        else if (f.type_ == FieldType::Text || f.type_ == FieldType::Memo)
            out[i].kind = Cell::Text; // no bytes: the empty text
    }
    newRowShape_ = shape_;
    return newRow_;
}

// Starts the edit buffer from the row `from` holds from cell `at` on.
void mRecordSet::startRow(const Page& from, size_t at) {
    editFrom_ = &from;
    editAt_ = at;
    editFromPage_ = true;
    madeNull_ = false;
    const auto n = static_cast<size_t>(from.width);
    if (buffer_.size() != n)
        buffer_.assign(n, QVariant()); // otherwise the values left there are not read until written again
    setFlags(made_, n, 0);
}

// An edit that reads its row from a page takes a copy of the row, before the pages are dropped or moved.
void mRecordSet::keepEditRow() {
    if (mode_ == Mode::None || editFrom_ == &editRow_ || editFrom_ == &newRow_)
        return;
    const Page& from = *editFrom_;
    editRow_.width = from.width;
    editRow_.cells.clear();
    editRow_.bytes.clear();
    editRow_.given.clear();
    editRow_.stored.clear();
    editRow_.append(from, from.first + (from.width ? static_cast<int>(editAt_ / static_cast<size_t>(from.width)) : 0));
    editFrom_ = &editRow_;
    editAt_ = 0;
}

// The next free value of a counter, readable before the row is stored: held as a record lock so that no other
// program (or recordset of ours) adding a row takes it meanwhile.
qlonglong mRecordSet::reserveCounter(const mField& f) {
    auto& c = *db_->conn_;
    qlonglong n = 1;
    // Inside the engine's transaction nobody else writes the file, and while this connection has written nothing but
    // this recordset's rows the next value is the one after the last given here: no need to read it again.
    if (counterHeld()) {
        n = nextCounter_;
    } else {
        {
            auto s =
                c.reuse(QStringLiteral("SELECT max(%1) FROM %2").arg(quoteIdent(f.originColumn_), qualifiedTable()),
                        QStringLiteral("AddNew"));
            s->bind({});
            if (s->step())
                n = s->column(0, FieldType::Counter).toLongLong() + 1;
        }
        // AUTOINCREMENT never gives a number again, even one whose row was deleted.
        if (shape_->hasSequence < 0) {
            auto q = c.prepare(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE name = 'sqlite_sequence'")
                                   .arg(quoteIdent(tableSchema_)),
                               QStringLiteral("AddNew"));
            shape_->hasSequence = q.step() ? 1 : 0;
        }
        if (shape_->hasSequence > 0) {
            auto seq = c.reuse(
                QStringLiteral("SELECT seq FROM %1.sqlite_sequence WHERE name = ?").arg(quoteIdent(tableSchema_)),
                QStringLiteral("AddNew"));
            seq->bind({table_});
            if (seq->step())
                n = std::max(n, seq->column(0, FieldType::Counter).toLongLong() + 1);
        }
        // The value SQLite itself would give the next row, and stays so in the transaction while only this set adds.
        if (c.tx) {
            counterTx_ = c.tx;
            counterChanges_ = sqlite3_total_changes(c.handle());
            counterRollbacks_ = MEngine::rollbacks();
            nextCounter_ = n;
            counterIsNext_ = true;
        }
    }
    const bool underTable = tableHeldHere(); // for every value tried: nothing here lets the table go
    for (int refused = 0;; ++n) {
        if (underTable) { // nobody else can lock the value: it is ours unless a recordset of ours has it
            if (corvasto::claimRecord(space(), n, this) != this)
                continue;
            lockGeneration_ = corvasto::lockGeneration();
            reserved_.push_back(n);
            return n;
        }
        const void* owner = corvasto::recordOwner(space(), n);
        if (owner && owner != this)
            continue;
        corvasto::RecordLocks& l = locks();
        if (!corvasto::onLocks(l, [&] { return l.tryLock(table_, QString::number(n)); })) {
            if (++refused > 64) // the whole table is held elsewhere: wait for it like any lock
                throw DbError(
                    err::Locked,
                    QStringLiteral("Impossibile aggiungere: la tabella %1 è bloccata da un altro utente.").arg(table_),
                    name_, QStringLiteral("AddNew"))
                    .waitingFor({corvasto::LockTarget::Kind::Table, {lockPath_}, table_, {}});
            continue;
        }
        corvasto::setRecordOwner(space(), n, this);
        lockGeneration_ = corvasto::lockGeneration();
        reserved_.push_back(n);
        return n;
    }
}

// True while nextCounter_ holds: in the same transaction, with nothing written on the connection but this set's rows
// and nothing undone since it was learnt.
bool mRecordSet::counterHeld() const {
    const auto& c = *db_->conn_;
    return c.tx && sameTransaction(counterTx_, c.tx) && counterChanges_ == sqlite3_total_changes(c.handle()) &&
           counterRollbacks_ == MEngine::rollbacks();
}

void mRecordSet::knowKey(int pos) {
    if (keys_.at.empty() || keys_.at[static_cast<size_t>(pos)] != NoKey)
        return;
    std::erase_if(pages_, [&](const Page& p) { return p.holds(pos); });
    row(pos);
}

bool mRecordSet::freshNow() const {
    const auto& c = *db_->conn_;
    return c.tx && !c.tx->failed && freshEpoch_ > 0 && sameTransaction(freshTx_, c.tx) &&
           freshChanges_ == sqlite3_total_changes(c.handle()) && freshRollbacks_ == MEngine::rollbacks() &&
           freshLockGeneration_ == corvasto::lockGeneration();
}

// The epoch of a page read now: 0 outside a transaction.
quint64 mRecordSet::stampNow() {
    const auto& c = *db_->conn_;
    if (!c.tx || c.tx->failed)
        return 0;
    if (!freshNow()) {
        ++freshEpoch_;
        freshTx_ = c.tx;
        freshChanges_ = sqlite3_total_changes(c.handle());
        freshRollbacks_ = MEngine::rollbacks();
        freshLockGeneration_ = corvasto::lockGeneration();
    }
    return freshEpoch_;
}

// After a write of one row of this set: the pages read stay current when it changed that row alone.
void mRecordSet::wroteOne(bool wasFresh, qint64 changesBefore) {
    if (wasFresh && sqlite3_total_changes(db_->conn_->handle()) == changesBefore + 1)
        freshChanges_ = changesBefore + 1;
}

void mRecordSet::lockCurrent() {
    knowKey(pos_);
    const qint64 rowid = keys_.rowids[static_cast<size_t>(pos_)];
    lockRecord(rowid);
    lockedRowid_ = rowid;
    // A row read in this transaction, with nothing written or undone on the connection since, is what is stored.
    // A page not read yet is read now, in it: the rows after this one are likely to be edited too.
    const auto& tx = db_->conn_->tx;
    Page* held = pageOf(pos_);
    if (!held && windowed() && tx && !tx->failed)
        row(pos_, &held);
    if (held && held->epoch == freshEpoch_ && held->at(pos_) && freshNow()) {
        // The edit reads the page's row until the pages change (keepEditRow).
        startRow(*held, static_cast<size_t>(pos_ - held->first) * static_cast<size_t>(held->width));
        return;
    }
    // Re-read the row under the lock: the edit starts from what is stored now, not from when the rows were read.
    auto s = db_->conn_->reuse(shape_->editSql, QStringLiteral("Edit"));
    s->bind(params_, named_);
    bindIdentity(s->handle(), sqlite3_bind_parameter_index(s->handle(), ":corvasto_r0"), pos_);
    if (!s->step()) {
        releaseLock();
        throw recordDeleted(name_, QStringLiteral("Edit"));
    }
    buffer_ = readValues(s->handle());
    made_.assign(buffer_.size(), 1);
    editFromPage_ = false;
    for (Page& p : pages_) // what is stored now is what the row shows
        if (p.holds(pos_))
            p.set(pos_, buffer_);
}

void mRecordSet::Edit() {
    merrore::guard([&] {
        requireCurrent();
        if (table_.isEmpty())
            throw DbError(err::ReadOnly, QStringLiteral("Impossibile aggiornare. Database o oggetto di sola lettura."),
                          name_, QStringLiteral("Edit"));
        if (mode_ == Mode::Edit)
            return;
        dropEdit();
        lockCurrent();
        clearDirty(buffer_.size());
        mode_ = Mode::Edit;
    });
}

void mRecordSet::Update() {
    write(true);
}

void mRecordSet::write(bool fillNulls) {
    if (fillNulls && mode_ != Mode::None) {
        const Cell* start = editFrom_->cells.data() + editAt_;
        const auto empty = [&](size_t i) {
            return fillable_[i] && (made_[i] ? !corvasto::plainValid(buffer_[i]) : start[i].kind == Cell::Null);
        };
        const auto fill = [&](size_t i) {
            const QVariant v = corvasto::neutralValue(fields_.fields_[i].type_);
            if (!v.isValid()) {
                platform::dialogs().message(QStringLiteral("Tipo non previsto su UPDATE"));
                return;
            }
            buffer_[i] = v;
            markDirty(i);
            made_[i] = 1;
        };
        if (mode_ == Mode::Edit && editFromPage_ && editFrom_->noNulls && !madeNull_) {
            // Every field of the row the edit started from holds a value, and so does each taken from it since:
            // only one written can be Null.
            for (size_t k = 0; k < dirtyList_.size(); ++k)
                if (const auto i = static_cast<size_t>(dirtyList_[k]); empty(i))
                    fill(i);
        } else {
            for (size_t i = 0; i < fields_.fields_.size(); ++i)
                if (empty(i))
                    fill(i);
        }
    }
    merrore::guard([&] { writeNow(fillNulls); });
}

void mRecordSet::clearDirty(size_t n) {
    if (dirty_.size() != n)
        dirty_.assign(n, 0);
    else
        for (const int i : dirtyList_)
            dirty_[static_cast<size_t>(i)] = 0;
    dirtyList_.clear();
}

void mRecordSet::setStoredKey(int pos, qint64 rowid) {
    if (shape_->keyColumns.empty())
        return;
    auto s = db_->conn_->reuse(shape_->keySql, QStringLiteral("Update"));
    s->bind({rowid});
    const auto at = static_cast<quint32>(keys_.bytes.size());
    if (s->step()) {
        for (size_t k = 0; k < shape_->keyColumns.size(); ++k)
            packColumn(keys_.bytes, s->handle(), static_cast<int>(k));
    } else {
        for (size_t k = 0; k < shape_->keyColumns.size(); ++k)
            keys_.bytes.push_back(static_cast<char>(SQLITE_NULL));
    }
    keys_.at[static_cast<size_t>(pos)] = at;
}

// The fields written, in order, to the statement's first placeholders.
void mRecordSet::bindWritten(void* stmt) {
    auto* h = static_cast<sqlite3_stmt*>(stmt);
    int index = 0;
    for (const int k : writtenList_) {
        const auto i = static_cast<size_t>(k);
        ++index;
        if (!made_[i]) { // as the row was started: a given value, or the empty text of a new row
            const Cell& c = startCell(i);
            if (c.kind == Cell::Given) {
                corvasto::bindForStep(h, index, editFrom_->given[static_cast<size_t>(c.v)]);
                continue;
            }
            if (c.kind == Cell::Text && c.size == 0) {
                sqlite3_bind_text(h, index, "", 0, SQLITE_STATIC);
                continue;
            }
        }
        const QVariant& v = buffered(i);
        corvasto::bindForStep(h, index, v, corvasto::plainTypeId(v));
    }
}

void mRecordSet::makeBuffer() {
    for (size_t i = 0; i < buffer_.size(); ++i)
        buffered(i);
}

void mRecordSet::writeNow(bool) {
    const QString site = QStringLiteral("Update");
    if (!db_)
        throw notOpen(site);
    if (mode_ == Mode::None)
        throw DbError(err::UpdateWithoutEdit, QStringLiteral("Update o CancelUpdate senza AddNew o Edit."), name_,
                      site);
    if ((lockedRowid_ >= 0 || !reserved_.empty()) && lockGeneration_ != corvasto::lockGeneration()) {
        // A deadlock let go of every lock of the program: the record is not ours any more.
        lockedRowid_ = -1;
        reserved_.clear();
        dropEdit();
        throw DbError(err::LockedHere,
                      QStringLiteral("Il record non è più bloccato da questo programma dopo uno stallo: la modifica "
                                     "non è stata salvata."),
                      name_, site)
            .settledCopy();
    }
    auto& c = *db_->conn_;
    const auto& fields = fields_.fields_;
    std::vector<char>& written = written_;
    writtenList_.clear();
    bool keyChanged = false;
    int counter = -1; // a counter field written
    if (mode_ == Mode::Edit) { // the fields written since Edit
        for (const int i : dirtyList_)
            if (fields[static_cast<size_t>(i)].writable_)
                writtenList_.push_back(i);
        if (writtenList_.size() > 1)
            std::sort(writtenList_.begin(), writtenList_.end());
    } else {
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].writable_ && (dirty_[i] || !bufferedNull(i)))
                writtenList_.push_back(static_cast<int>(i));
    }
    for (const int k : writtenList_) {
        const auto i = static_cast<size_t>(k);
        keyChanged = keyChanged || shape_->keyField[i];
        if (fields[i].type_ == FieldType::Counter)
            counter = k;
    }
    // The fields written, as flags: the statement is found by them (a loop of edits writes the same fields each
    // time: the last update's statement is found by the list alone).
    const auto flagWritten = [&] {
        setFlags(written, fields.size(), 0);
        for (const int k : writtenList_)
            written[static_cast<size_t>(k)] = 1;
    };
    const int count = static_cast<int>(writtenList_.size()); // of the fields written
    if (mode_ == Mode::Edit) {
        const qint64 rowid = keys_.rowids[static_cast<size_t>(pos_)];
        if (count > 0) {
            if (!shape_->lastUpdateSql || shape_->lastUpdateFields != writtenList_) {
                flagWritten();
                corvasto::sqlFor(shape_->updateSql, written, shape_->lastUpdate, shape_->lastUpdateSql);
                shape_->lastUpdateFields = writtenList_;
            }
            QString& sql = *shape_->lastUpdateSql;
            if (sql.isEmpty()) {
                QStringList sets;
                for (size_t i = 0; i < fields.size(); ++i)
                    if (written[i])
                        sets << quoteIdent(fields[i].originColumn_) + QStringLiteral(" = ?");
                QString identity = QStringLiteral("_rowid_ = :corvasto_r0");
                for (size_t k = 0; k < shape_->keyColumns.size(); ++k)
                    identity +=
                        QStringLiteral(" AND %1 IS :corvasto_k%2").arg(quoteIdent(shape_->keyColumns[k])).arg(k + 1);
                sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                          .arg(qualifiedTable(), sets.join(QStringLiteral(", ")), identity);
            }
            auto s = c.reuse(sql, site);
            bindWritten(s->handle());
            bindIdentity(s->handle(), count + 1, pos_);
            const bool wasFresh = freshNow();
            const qint64 before = sqlite3_total_changes(c.handle());
            s->step();
            if (sqlite3_changes(c.handle()) == 0)
                throw recordDeleted(name_, site);
            wroteOne(wasFresh, before);
        }
        // The other fields are those the page holds already: the edit started from them.
        if (Page* p = pageOf(pos_)) {
            Cell* r = p->at(pos_);
            if (!r) {
                makeBuffer();
                p->set(pos_, buffer_);
            } else {
                for (const int k : dirtyList_) {
                    const auto i = static_cast<size_t>(k);
                    p->put(r[i], buffer_[i], fields[i].type_);
                }
            }
        }
        if (shape_->conditioned) {
            makeBuffer();
            kept_[rowid] = buffer_;
        }
        if (keyChanged)
            setStoredKey(pos_, rowid); // the edit changed the key itself
    } else {
        // A counter that is the rowid, at the value SQLite gives the next row anyway, is left to SQLite, which then
        // does not look whether that rowid is free.
        flagWritten();
        const bool counterKnown = counterHeld();
        qlonglong counterValue = 0;
        bool counterLeft = false;
        if (counter >= 0) {
            const QVariant& v = buffered(static_cast<size_t>(counter));
            counterValue = corvasto::plainTypeId(v) == QMetaType::LongLong
                               ? *static_cast<const qlonglong*>(v.constData())
                               : v.toLongLong();
            counterLeft = counterKnown && counterIsNext_ && fields[static_cast<size_t>(counter)].rowidAlias_ &&
                          corvasto::plainTypeId(v) == QMetaType::LongLong && counterValue == nextCounter_;
            if (counterLeft) {
                written[static_cast<size_t>(counter)] = 0;
                std::erase(writtenList_, counter);
            }
        }
        QString& sql = corvasto::sqlFor(shape_->insertSql, written, shape_->lastInsert, shape_->lastInsertSql);
        if (sql.isEmpty()) {
            QStringList cols, marks;
            for (size_t i = 0; i < fields.size(); ++i)
                if (written[i]) {
                    cols << quoteIdent(fields[i].originColumn_);
                    marks << QStringLiteral("?");
                }
            sql = cols.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(qualifiedTable())
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(qualifiedTable(), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        readOn(INT_MAX); // an added row comes after every row of the set
        auto s = c.reuse(sql, site);
        bindWritten(s->handle());
        const bool wasFresh = freshNow();
        const qint64 before = sqlite3_total_changes(c.handle());
        s->step();
        wroteOne(wasFresh, before);
        const qint64 rowid = sqlite3_last_insert_rowid(c.handle());
        if (counterLeft && rowid != counterValue) { // not the value foreseen: the row has what SQLite gave it
            buffer_[static_cast<size_t>(counter)] = QVariant(static_cast<qlonglong>(rowid));
            counterValue = rowid;
            counterIsNext_ = false;
        }
        const bool atEnd = pos_ >= known();
        keys_.rowids.push_back(rowid);
        if (!shape_->keyColumns.empty()) {
            keys_.at.push_back(0);
            setStoredKey(known() - 1, rowid);
        }
        if (!windowed() || shape_->conditioned) {
            makeBuffer();
            Values v = buffer_;
            for (size_t i = 0; i < fields.size(); ++i)
                if (fields[i].rowidAlias_)
                    v[i] = QVariant(static_cast<qlonglong>(rowid));
            if (!windowed())
                pages_.front().append(v);
            else
                kept_[rowid] = std::move(v);
        }
        if (atEnd)
            pos_ = known();
        if (counter >= 0 && c.tx) {
            // The next value stays known only while this row was the one change since it was known.
            if (counterKnown) {
                counterIsNext_ = counterIsNext_ && counterValue >= nextCounter_ && rowid >= nextCounter_;
                nextCounter_ = std::max({nextCounter_, counterValue + 1, rowid + 1});
                counterChanges_ = before + 1;
            } else {
                counterTx_.reset();
            }
        }
    }
    releaseLock();
    mode_ = Mode::None;
}

void mRecordSet::Delete() {
    merrore::guard([&] {
        requireCurrent();
        if (table_.isEmpty())
            throw DbError(err::ReadOnly, QStringLiteral("Impossibile aggiornare. Database o oggetto di sola lettura."),
                          name_, QStringLiteral("Delete"));
        knowKey(pos_);
        const qint64 rowid = keys_.rowids[static_cast<size_t>(pos_)];
        const bool had = lockedRowid_ == rowid;
        if (!had)
            lockRecord(rowid);
        try {
            auto s = db_->conn_->reuse(shape_->deleteSql, QStringLiteral("Delete"));
            s->bind({});
            bindIdentity(s->handle(), 1, pos_);
            const bool wasFresh = freshNow();
            const qint64 before = sqlite3_total_changes(db_->conn_->handle());
            s->step();
            if (sqlite3_changes(db_->conn_->handle()) == 0)
                throw recordDeleted(name_, QStringLiteral("Delete"));
            wroteOne(wasFresh, before);
        } catch (const DbError&) {
            if (!had)
                unlockRecord(rowid);
            throw;
        }
        if (had) {
            buffer_.clear();
            dirty_.clear();
            mode_ = Mode::None;
            releaseLock();
        } else {
            unlockRecord(rowid);
        }
        keys_.rowids.erase(keys_.rowids.begin() + pos_);
        if (!keys_.at.empty())
            keys_.at.erase(keys_.at.begin() + pos_);
        kept_.erase(rowid);
        for (Page& p : pages_) {
            if (p.holds(pos_))
                p.erase(pos_);
            else if (p.first > pos_)
                --p.first;
        }
        currentDeleted_ = true;
    });
}

// ---- find, sort, requery, clone

void mRecordSet::setFilter(const QString& filter, const QVariantList& params) {
    filter_ = filter;
    filterParams_ = params;
    firstCount_ = -1; // counted without it
}

void mRecordSet::setFirstRows(int rows, bool counted) {
    firstRows_ = std::clamp(rows, 1, PageRows);
    countFirst_ = counted;
}

void mRecordSet::ReQuery() {
    dropEdit();
    merrore::guard([&] { loadNow(); });
    pos_ = 0;
    noMatch_ = false;
    if (progressPair_ >= 0)
        readOn(INT_MAX);
}

// On a set read by window SQLite finds the rows meeting the criteria, in the set's order, on what is stored now;
// the rows found are then looked for among the set's keys (a row added elsewhere meanwhile is not in the set).
// -2 when too many of the rows found are not in the set: the caller looks row by row instead.
int mRecordSet::findStored(const QString& criteria, const QVariantList& params, bool last) {
    auto& c = *db_->conn_;
    readOn(INT_MAX);
    const QString keyCols = identityColumns(shape_->keyColumns.size());
    QStringList cols{keyCols};
    for (const mField& f : fields_.fields_) {
        const bool text = f.type_ == FieldType::Text || f.type_ == FieldType::Memo;
        cols << quoteIdent(f.name_) + (text ? QStringLiteral(" COLLATE NOCASE AS ") : QStringLiteral(" AS ")) +
                    quoteIdent(f.name_);
    }
    const QString sql = QStringLiteral("SELECT ") + keyCols + QStringLiteral(" FROM (SELECT ") +
                        cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + wrapped() +
                        QStringLiteral(")) AS ") + quoteIdent(shape_->source) + QStringLiteral(" WHERE (") +
                        db_->qualify(criteria) + QLatin1Char(')');
    auto s = c.prepare(sql, QStringLiteral("FindFirst"));
    QVariantList positional = params_;
    positional += filterParams_;
    positional += params;
    s.bind(positional, named_);
    Keys found;
    auto take = [&] {
        found = {};
        appendKey(found, s.handle());
    };
    constexpr size_t Misses = 64;
    if (!last) {
        for (size_t missed = 0; s.step();) {
            take();
            const int at = positionOf(found, 0);
            if (at >= 0)
                return at;
            if (++missed > Misses)
                return -2;
        }
        return -1;
    }
    std::vector<Keys> recent; // the last rows found, latest last
    while (s.step()) {
        take();
        if (recent.size() == Misses)
            recent.erase(recent.begin());
        recent.push_back(std::move(found));
    }
    for (auto it = recent.rbegin(); it != recent.rend(); ++it)
        if (const int at = positionOf(*it, 0); at >= 0)
            return at;
    return recent.size() == Misses ? -2 : -1;
}

int mRecordSet::find(const QString& criteria, const QVariantList& params, bool last) {
    // Numbered placeholders count within the criteria: bound beside the source's own values they would shift.
    static const QRegularExpression numbered(QStringLiteral("\\?\\d"));
    const bool ownValues = !params_.isEmpty() || !filterParams_.isEmpty() || !named_.isEmpty();
    if (windowed() && !shape_->source.isEmpty() && !(ownValues && numbered.match(criteria).hasMatch()))
        if (const int at = findStored(criteria, params, last); at != -2)
            return at;
    auto& c = *db_->conn_;
    // The criteria are evaluated by SQLite on each row's values, bound: no value is ever part of the SQL text.
    QStringList cols;
    for (size_t i = 0; i < fields_.fields_.size(); ++i) {
        const mField& f = fields_.fields_[i];
        const bool text = f.type_ == FieldType::Text || f.type_ == FieldType::Memo;
        cols << QStringLiteral(":corvasto_c%1%2 AS %3")
                    .arg(i)
                    .arg(text ? QStringLiteral(" COLLATE NOCASE") : QString())
                    .arg(quoteIdent(f.name_));
    }
    const QString alias = !shape_->source.isEmpty()
                              ? shape_->source
                              : (fields_.fields_.empty() ? QString() : fields_.fields_[0].originTable_);
    const QString sql = QStringLiteral("SELECT (") + db_->qualify(criteria) + QStringLiteral(") FROM (SELECT ") +
                        cols.join(QStringLiteral(", ")) + QStringLiteral(") AS ") +
                        quoteIdent(alias.isEmpty() ? QStringLiteral("corvasto_row") : alias);
    auto s = c.prepare(sql, QStringLiteral("FindFirst"));
    sqlite3_stmt* h = s.handle();
    s.bind(params);
    std::vector<int> bindSlots;
    for (size_t i = 0; i < fields_.fields_.size(); ++i)
        bindSlots.push_back(
            sqlite3_bind_parameter_index(h, QStringLiteral(":corvasto_c%1").arg(i).toUtf8().constData()));
    if (last)
        readOn(INT_MAX);
    for (int k = 0;; ++k) {
        if (!last)
            readOn(k);
        const int count = known();
        if (k >= count)
            return -1;
        const int r = last ? count - 1 - k : k;
        Page* page = nullptr;
        const Cell* values = row(r, &page);
        if (!values)
            continue; // no longer stored
        for (size_t i = 0; i < bindSlots.size(); ++i)
            corvasto::bindValue(h, bindSlots[i], valueOf(*page, values[i], fields_.fields_[i].type_));
        const bool hit = s.step() && sqlite3_column_type(h, 0) != SQLITE_NULL && sqlite3_column_int64(h, 0) != 0;
        s.reset();
        if (hit)
            return r;
    }
}

bool mRecordSet::FindFirst(const QString& criteria, bool ReQuery, bool TestLock, const QVariantList& params) {
    return findAndSettle(criteria, ReQuery, TestLock, params, false);
}

bool mRecordSet::FindLast(const QString& criteria, bool ReQuery, bool TestLock, const QVariantList& params) {
    return findAndSettle(criteria, ReQuery, TestLock, params, true);
}

bool mRecordSet::findAndSettle(const QString& criteria, bool requery, bool testLock, const QVariantList& params,
                               bool last) {
    if (requery)
        ReQuery();
    dropEdit();
    noMatch_ = true;
    if (known() == 0)
        return true;
    const int at = merrore::guard([&] {
                       if (!db_)
                           throw notOpen(QStringLiteral("FindFirst"));
                       return find(criteria, params, last) + 1;
                   }) -
                   1;
    if (at < 0) {
        pos_ = known(); // no current row: an Edit now fails instead of taking another row
        return true;
    }
    pos_ = at;
    currentDeleted_ = false;
    if (testLock && !table_.isEmpty()) {
        const qint64 key = keys_.rowids[static_cast<size_t>(pos_)];
        try {
            if (corvasto::recordOwner(space(), key) != this) {
                lockRecord(key);
                unlockRecord(key);
            }
        } catch (const DbError& e) {
            platform::dialogs().message(e.description() + QStringLiteral("\nIl record è bloccato"),
                                        QStringLiteral("LOCK"));
            return true;
        }
    }
    noMatch_ = false;
    return false;
}

std::unique_ptr<mRecordSet> mRecordSet::Clone() {
    if (!db_)
        throw notOpen(QStringLiteral("Clone"));
    std::unique_ptr<mRecordSet> c(new mRecordSet(db_, name_, sql_, params_, named_, readOnly_, false, whole_));
    c->sort_ = sort_;
    c->filter_ = filter_;
    c->filterParams_ = filterParams_;
    c->shape_ = shape_;
    c->keyed_ = keyed_;
    c->windowed_ = windowed_;
    c->fields_ = fields_;
    for (auto& f : c->fields_.fields_)
        f.rs_ = c.get();
    c->readAs_ = readAs_;
    c->fillable_ = fillable_;
    c->table_ = table_;
    c->tableSchema_ = tableSchema_;
    c->lockPath_ = lockPath_;
    c->keys_ = keys_;
    c->complete_ = complete_;
    c->pages_ = pages_;
    c->kept_ = kept_;
    c->pos_ = 0;
    c->firstRows_ = firstRows_;
    db_->registerRs(c.get());
    return c;
}
