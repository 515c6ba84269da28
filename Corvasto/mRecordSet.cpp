#include "Corvasto/mRecordSet.h"

#include "Corvasto/Connection.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ProgressPanels.h"
#include "Corvasto/mRecordSetShared.h"
#include "Corvasto/merrore.h"
#include "platform/Dialogs.h"

#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <string>

using corvasto::DbError;
using corvasto::quoteIdent;
namespace err = corvasto::err;
using namespace corvasto::recordset;

namespace {

QStringList planOf(corvasto::Connection& c, const QString& sql);
std::optional<QStringList> plannedOf(corvasto::Connection& c, const QString& sql, bool walkOnly = false);

bool integral(FieldType t) {
    return t == FieldType::Counter || t == FieldType::Long || t == FieldType::Integer || t == FieldType::Byte;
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
