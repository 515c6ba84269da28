#include "Corvasto/mRecordSet.h"

#include "Corvasto/Connection.h"
#include "Corvasto/LockRegistry.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ProgressPanels.h"
#include "Corvasto/RecordLock.h"
#include "Corvasto/merrore.h"
#include "platform/Dialogs.h"

#include <QRegularExpression>
#include <map>
#include <sqlite3.h>

using corvasto::DbError;
using corvasto::quoteIdent;
namespace err = corvasto::err;

namespace {

const QString RowidName = QStringLiteral("corvasto_rowid");

QString keyName(size_t i) {
    return QStringLiteral("corvasto_key%1").arg(i + 1);
}

DbError recordDeleted(const QString& name, const QString& site) {
    return DbError(err::RecordDeleted, QStringLiteral("Record eliminato da un altro utente."), name, site);
}

// The declared primary key of a table, in key order; empty when there is none or it is the rowid itself.
QStringList primaryKey(corvasto::Connection& c, const QString& schema, const QString& table) {
    auto s = c.prepare(QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoteIdent(schema), quoteIdent(table)),
                       QStringLiteral("OpenRecordSet"));
    std::map<int, std::pair<QString, QString>> byOrder; // key position -> name, declared type
    while (s.step()) {
        const int pk = s.column(5, FieldType::Long).toInt();
        if (pk > 0)
            byOrder[pk] = {s.column(1, FieldType::Text).toString(), s.column(2, FieldType::Text).toString()};
    }
    if (byOrder.size() == 1 &&
        byOrder.begin()->second.second.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
        return {};
    QStringList names;
    for (const auto& [_, col] : byOrder)
        names << col.first;
    return names;
}

DbError notOpen(const QString& site) {
    return DbError(3420, QStringLiteral("Oggetto non valido o non più impostato."), {}, site);
}

struct TableColumn {
    QString type;
    bool rowidAlias = false;
    QString defaultSql;
};

std::map<QString, TableColumn> tableColumns(corvasto::Connection& c, const QString& schema, const QString& table) {
    std::map<QString, TableColumn> cols;
    auto s = c.prepare(QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoteIdent(schema), quoteIdent(table)),
                       QStringLiteral("OpenRecordSet"));
    int pks = 0;
    QString pkName;
    while (s.step()) {
        const QString name = s.column(1, FieldType::Text).toString().toLower();
        cols[name] =
            TableColumn{s.column(2, FieldType::Text).toString(), false, s.column(4, FieldType::Other).toString()};
        if (s.column(5, FieldType::Long).toInt() > 0) {
            ++pks;
            pkName = name;
        }
    }
    if (pks == 1 && cols[pkName].type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
        cols[pkName].rowidAlias = true;
    return cols;
}

QString originOf(sqlite3_stmt* s, int i, const char* (*f)(sqlite3_stmt*, int)) {
    const char* p = f(s, i);
    return p ? QString::fromUtf8(p) : QString();
}

} // namespace

mRecordSet::mRecordSet(Mdb* db, QString name, QString sql, QVariantList params, QVariantMap named, bool readOnly,
                       bool progress)
    : db_(db), name_(std::move(name)), sql_(std::move(sql)), params_(std::move(params)), named_(std::move(named)),
      readOnly_(readOnly), progress_(progress) {}

mRecordSet::~mRecordSet() {
    if (db_) {
        platform::dialogs().message(QStringLiteral("LA TABELLA ") + name_ + QStringLiteral(" NON E' CHIUSA"));
        mClose();
    }
}

::mFields& mRecordSet::mFields() {
    return fields_;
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
    rows_.clear();
}

// ---- reading

void mRecordSet::load() {
    merrore::guard([&] { loadNow(); });
    pos_ = 0;
    if (progress_ && db_->Ge() && !rows_.empty())
        if (auto* p = corvasto::progressPanels())
            progressPair_ = p->take();
}

QString mRecordSet::wrapped() const {
    if (filter_.isEmpty() && sort_.isEmpty())
        return chosenSql_;
    QString s = QStringLiteral("SELECT * FROM (") + chosenSql_ + QStringLiteral(") AS ") +
                (table_.isEmpty() ? QStringLiteral("corvasto_rows") : quoteIdent(table_));
    if (!filter_.isEmpty())
        s += QStringLiteral(" WHERE (") + db_->qualify(filter_) + QLatin1Char(')');
    if (!sort_.isEmpty())
        s += QStringLiteral(" ORDER BY ") + sort_;
    return s;
}

void mRecordSet::loadNow() {
    if (!db_)
        throw notOpen(QStringLiteral("OpenRecordSet"));
    auto& c = *db_->conn_;
    const QString site = QStringLiteral("OpenRecordSet");
    table_.clear();
    tableSchema_.clear();
    rowidColumn_ = -1;
    keyColumns_.clear();
    chosenSql_ = sql_;

    // Updatable when the rows come from one table: read its rowid with them to write back by.
    static const QRegularExpression grouped(QStringLiteral("\\b(DISTINCT|GROUP\\s+BY|UNION|INTERSECT|EXCEPT)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s+"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (!readOnly_ && !grouped.match(sql_).hasMatch() && select.match(sql_).hasMatch()) {
        QString withRowid = sql_;
        withRowid.replace(select, QStringLiteral("SELECT _rowid_ AS ") + RowidName + QStringLiteral(", "));
        sqlite3_stmt* probe = nullptr;
        if (sqlite3_prepare16_v2(c.handle(), withRowid.utf16(), static_cast<int>(withRowid.size() * 2), &probe,
                                 nullptr) == SQLITE_OK &&
            probe) {
            QString table = originOf(probe, 0, sqlite3_column_table_name);
            QString schema = originOf(probe, 0, sqlite3_column_database_name);
            bool single = !table.isEmpty();
            for (int i = 1; i < sqlite3_column_count(probe) && single; ++i) {
                const QString t = originOf(probe, i, sqlite3_column_table_name);
                if (!t.isEmpty() && (t != table || originOf(probe, i, sqlite3_column_database_name) != schema))
                    single = false;
            }
            if (single) {
                table_ = table;
                tableSchema_ = schema;
                chosenSql_ = withRowid;
                rowidColumn_ = 0;
            }
        }
        if (probe)
            sqlite3_finalize(probe);
        if (!table_.isEmpty())
            chooseKey(select);
    }
    if (!table_.isEmpty()) {
        const QString path = c.schemas().value(tableSchema_);
        if (path != lockPath_)
            locks_.reset();
        lockPath_ = path;
    }

    hasSequence_ = false;
    if (!table_.isEmpty()) {
        auto q = c.prepare(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE name = 'sqlite_sequence'")
                               .arg(quoteIdent(tableSchema_)),
                           site);
        hasSequence_ = q.step();
    }
    const QString sql = wrapped();
    auto s = c.prepare(sql, site);
    describe(s.handle());
    QVariantList positional = params_;
    positional += filterParams_;
    s.bind(positional, named_);
    rows_.clear();
    const int n = static_cast<int>(fields_.fields_.size());
    const int offset = hiddenColumns();
    while (s.step()) {
        Row r;
        if (rowidColumn_ >= 0)
            r.rowid = sqlite3_column_int64(s.handle(), 0);
        for (size_t k = 0; k < keyColumns_.size(); ++k)
            r.key.push_back(s.column(static_cast<int>(k) + 1, FieldType::Other));
        r.values.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            r.values.push_back(s.column(i + offset, fields_.fields_[static_cast<size_t>(i)].type_));
        rows_.push_back(std::move(r));
    }
    currentDeleted_ = false;
}

void mRecordSet::describe(void* handle) {
    auto* s = static_cast<sqlite3_stmt*>(handle);
    auto& c = *db_->conn_;
    std::map<QString, std::map<QString, TableColumn>> tables;
    auto info = [&](const QString& schema, const QString& table) -> std::map<QString, TableColumn>& {
        const QString k = schema + QLatin1Char('.') + table;
        auto it = tables.find(k);
        if (it == tables.end())
            it = tables.emplace(k, tableColumns(c, schema, table)).first;
        return it->second;
    };
    fields_.fields_.clear();
    defaults_.clear();
    const int offset = hiddenColumns();
    for (int i = offset; i < sqlite3_column_count(s); ++i) {
        mField f;
        f.rs_ = this;
        f.index_ = i - offset;
        f.name_ = QString::fromUtf8(sqlite3_column_name(s, i));
        f.originTable_ = originOf(s, i, sqlite3_column_table_name);
        f.originColumn_ = originOf(s, i, sqlite3_column_origin_name);
        const QString schema = originOf(s, i, sqlite3_column_database_name);
        QString declared = QString::fromUtf8(sqlite3_column_decltype(s, i));
        QString defaultSql;
        if (!f.originTable_.isEmpty() && !f.originColumn_.isEmpty()) {
            const auto& cols = info(schema, f.originTable_);
            if (auto it = cols.find(f.originColumn_.toLower()); it != cols.end()) {
                f.rowidAlias_ = it->second.rowidAlias;
                declared = it->second.type;
                defaultSql = it->second.defaultSql;
            }
        }
        f.type_ = corvasto::fieldTypeOf(declared, f.rowidAlias_);
        f.size_ = corvasto::declaredSize(declared);
        f.writable_ =
            !table_.isEmpty() && f.originTable_ == table_ && schema == tableSchema_ && !f.originColumn_.isEmpty();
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
        defaults_.push_back(dflt);
        fields_.fields_.push_back(f);
    }
}

// ---- position

bool mRecordSet::Bof() const {
    return rows_.empty() || pos_ < 0;
}
bool mRecordSet::Eof() const {
    return rows_.empty() || pos_ >= static_cast<int>(rows_.size());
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
    if (progressPair_ < 0 || rows_.empty())
        return;
    if (auto* p = corvasto::progressPanels()) {
        const int at = std::clamp(pos_ + 1, 0, static_cast<int>(rows_.size()));
        p->show(progressPair_, static_cast<int>(qint64(at) * 100 / static_cast<qint64>(rows_.size())));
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
    merrore::guard([&] {
        if (rows_.empty())
            throw DbError(err::NoCurrentRecord, QStringLiteral("Nessun record corrente."), name_,
                          QStringLiteral("MoveLast"));
        pos_ = static_cast<int>(rows_.size()) - 1;
        currentDeleted_ = false;
    });
    showProgress();
}

void mRecordSet::setAbsolutePosition(int position) {
    dropEdit();
    merrore::guard([&] {
        if (position < 0 || position >= static_cast<int>(rows_.size()))
            throw DbError(err::InvalidArgument, QStringLiteral("Argomento non valido."), name_,
                          QStringLiteral("AbsolutePosition"));
        pos_ = position;
        currentDeleted_ = false;
    });
    showProgress();
}

// ---- fields

QVariant mRecordSet::fieldValue(int index) const {
    if (mode_ != Mode::None)
        return buffer_[static_cast<size_t>(index)];
    requireCurrent();
    return rows_[static_cast<size_t>(pos_)].values[static_cast<size_t>(index)];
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
    buffer_[static_cast<size_t>(index)] = corvasto::coerce(v, f.type_, f.size_, f.name_);
    dirty_[static_cast<size_t>(index)] = true;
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

corvasto::RecordLocks& mRecordSet::locks() {
    if (!locks_)
        locks_ = corvasto::locksFor(lockPath_);
    return *locks_;
}

void mRecordSet::lockRecord(const QString& key) {
    const void* owner = corvasto::recordOwner(lockPath_, table_, key);
    if (owner && owner != this)
        throw DbError(err::LockedHere,
                      QStringLiteral("Impossibile aggiornare: il record è bloccato da un'altra finestra di questo "
                                     "programma."),
                      name_, QStringLiteral("Edit"));
    corvasto::RecordLocks& l = locks();
    if (!corvasto::onLocks(l, [&] { return l.tryLock(table_, key); }))
        throw DbError(err::Locked, QStringLiteral("Impossibile aggiornare: il record è bloccato da un altro utente."),
                      name_, QStringLiteral("Edit"));
    corvasto::setRecordOwner(lockPath_, table_, key, this);
}

void mRecordSet::unlockRecord(const QString& key) {
    corvasto::setRecordOwner(lockPath_, table_, key, nullptr);
    if (!locks_)
        return;
    MEngine* e = db_ ? db_->engine() : nullptr;
    if (e && e->transactionLevel() > 0)
        e->holdUntilEnd(locks_, lockPath_, table_, key);
    else
        corvasto::onLocks(*locks_, [&] { locks_->unlock(table_, key); });
}

void mRecordSet::releaseLock() {
    if (lockedRowid_ >= 0)
        unlockRecord(QString::number(lockedRowid_));
    lockedRowid_ = -1;
    for (qlonglong n : reserved_)
        unlockRecord(QString::number(n));
    reserved_.clear();
}

void mRecordSet::dropEdit() {
    if (mode_ == Mode::None)
        return;
    releaseLock();
    buffer_.clear();
    dirty_.clear();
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
        buffer_.assign(n, QVariant());
        dirty_.assign(n, false);
        mode_ = Mode::Add;
        for (size_t i = 0; i < n; ++i) {
            const mField& f = fields_.fields_[i];
            if (!f.writable_)
                continue;
            if (defaults_[i].isValid())
                buffer_[i] = defaults_[i];
            else if (f.type_ == FieldType::Text || f.type_ == FieldType::Memo)
                buffer_[i] = QString(QLatin1String(""));
            if (f.type_ == FieldType::Counter) {
                buffer_[i] = reserveCounter(f);
                dirty_[i] = true;
            }
        }
    });
}

// The next free value of a counter, readable before the row is stored: held as a record lock so that no other
// program (or recordset of ours) adding a row takes it meanwhile.
qlonglong mRecordSet::reserveCounter(const mField& f) {
    qlonglong n = 1;
    {
        auto s = db_->conn_->reuse(
            QStringLiteral("SELECT max(%1) FROM %2").arg(quoteIdent(f.originColumn_), qualifiedTable()),
            QStringLiteral("AddNew"));
        s->bind({});
        if (s->step())
            n = s->column(0, FieldType::Counter).toLongLong() + 1;
    }
    // AUTOINCREMENT never gives a number again, even one whose row was deleted.
    if (hasSequence_) {
        auto seq = db_->conn_->reuse(
            QStringLiteral("SELECT seq FROM %1.sqlite_sequence WHERE name = ?").arg(quoteIdent(tableSchema_)),
            QStringLiteral("AddNew"));
        seq->bind({table_});
        if (seq->step())
            n = std::max(n, seq->column(0, FieldType::Counter).toLongLong() + 1);
    }
    for (int refused = 0;; ++n) {
        const QString key = QString::number(n);
        const void* owner = corvasto::recordOwner(lockPath_, table_, key);
        if (owner && owner != this)
            continue;
        corvasto::RecordLocks& l = locks();
        if (!corvasto::onLocks(l, [&] { return l.tryLock(table_, key); })) {
            if (++refused > 64) // the whole table is held elsewhere: wait for it like any lock
                throw DbError(
                    err::Locked,
                    QStringLiteral("Impossibile aggiungere: la tabella %1 è bloccata da un altro utente.").arg(table_),
                    name_, QStringLiteral("AddNew"));
            continue;
        }
        corvasto::setRecordOwner(lockPath_, table_, key, this);
        reserved_.push_back(n);
        return n;
    }
}

void mRecordSet::lockCurrent() {
    const qint64 rowid = rows_[static_cast<size_t>(pos_)].rowid;
    lockRecord(QString::number(rowid));
    lockedRowid_ = rowid;
    // Re-read the row under the lock: the edit starts from what is stored now, not from when the rows were read.
    QString where = RowidName + QStringLiteral(" = ?");
    for (size_t k = 0; k < keyColumns_.size(); ++k)
        where += QStringLiteral(" AND ") + keyName(k) + QStringLiteral(" IS ?");
    auto s = db_->conn_->reuse(QStringLiteral("SELECT * FROM (") + chosenSql_ + QStringLiteral(") WHERE ") + where,
                               QStringLiteral("Edit"));
    Row& r = rows_[static_cast<size_t>(pos_)];
    QVariantList positional = params_;
    positional << rowid;
    for (const QVariant& k : r.key)
        positional << k;
    s->bind(positional, named_);
    if (!s->step()) {
        releaseLock();
        throw recordDeleted(name_, QStringLiteral("Edit"));
    }
    const int offset = hiddenColumns();
    for (size_t i = 0; i < fields_.fields_.size(); ++i)
        r.values[i] = s->column(static_cast<int>(i) + offset, fields_.fields_[i].type_);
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
        buffer_ = rows_[static_cast<size_t>(pos_)].values;
        dirty_.assign(buffer_.size(), false);
        mode_ = Mode::Edit;
    });
}

void mRecordSet::Update() {
    write(true);
}

void mRecordSet::write(bool fillNulls) {
    if (fillNulls && mode_ != Mode::None) {
        for (size_t i = 0; i < fields_.fields_.size(); ++i) {
            const mField& f = fields_.fields_[i];
            if (!f.writable_ || buffer_[i].isValid() || f.type_ == FieldType::Counter)
                continue;
            const QVariant v = corvasto::neutralValue(f.type_);
            if (!v.isValid()) {
                platform::dialogs().message(QStringLiteral("Tipo non previsto su UPDATE"));
                continue;
            }
            buffer_[i] = v;
            dirty_[i] = true;
        }
    }
    merrore::guard([&] { writeNow(fillNulls); });
}

void mRecordSet::writeNow(bool) {
    const QString site = QStringLiteral("Update");
    if (!db_)
        throw notOpen(site);
    if (mode_ == Mode::None)
        throw DbError(err::UpdateWithoutEdit, QStringLiteral("Update o CancelUpdate senza AddNew o Edit."), name_,
                      site);
    auto& c = *db_->conn_;
    QStringList cols;
    QVariantList values;
    for (size_t i = 0; i < fields_.fields_.size(); ++i) {
        const mField& f = fields_.fields_[i];
        if (!f.writable_)
            continue;
        if (mode_ == Mode::Edit ? dirty_[i] : (dirty_[i] || buffer_[i].isValid())) {
            cols << quoteIdent(f.originColumn_);
            values << buffer_[i];
        }
    }
    if (mode_ == Mode::Edit) {
        const qint64 rowid = rows_[static_cast<size_t>(pos_)].rowid;
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const QString& col : cols)
                sets << col + QStringLiteral(" = ?");
            auto s = c.reuse(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                 .arg(qualifiedTable(), sets.join(QStringLiteral(", ")), identityCondition()),
                             site);
            values << rowid;
            for (const QVariant& k : rows_[static_cast<size_t>(pos_)].key)
                values << k;
            s->bind(values);
            s->step();
            if (sqlite3_changes(c.handle()) == 0)
                throw recordDeleted(name_, site);
        }
        Row& r = rows_[static_cast<size_t>(pos_)];
        r.values = buffer_;
        r.key = storedKey(rowid); // the edit may have changed the key itself
    } else {
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        const QString sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(qualifiedTable())
                                           : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                 .arg(qualifiedTable(), cols.join(QStringLiteral(", ")),
                                                      marks.join(QStringLiteral(", ")));
        auto s = c.reuse(sql, site);
        s->bind(values);
        s->step();
        Row r;
        r.rowid = sqlite3_last_insert_rowid(c.handle());
        r.values = buffer_;
        for (size_t i = 0; i < fields_.fields_.size(); ++i)
            if (fields_.fields_[i].rowidAlias_)
                r.values[i] = QVariant(static_cast<qlonglong>(r.rowid));
        r.key = storedKey(r.rowid);
        const bool atEnd = pos_ >= static_cast<int>(rows_.size());
        rows_.push_back(std::move(r));
        if (atEnd)
            pos_ = static_cast<int>(rows_.size());
    }
    releaseLock();
    buffer_.clear();
    dirty_.clear();
    mode_ = Mode::None;
}

void mRecordSet::Delete() {
    merrore::guard([&] {
        requireCurrent();
        if (table_.isEmpty())
            throw DbError(err::ReadOnly, QStringLiteral("Impossibile aggiornare. Database o oggetto di sola lettura."),
                          name_, QStringLiteral("Delete"));
        const qint64 rowid = rows_[static_cast<size_t>(pos_)].rowid;
        const QString key = QString::number(rowid);
        const bool had = lockedRowid_ == rowid;
        if (!had)
            lockRecord(key);
        try {
            auto s = db_->conn_->prepare(
                QStringLiteral("DELETE FROM %1 WHERE %2").arg(qualifiedTable(), identityCondition()),
                QStringLiteral("Delete"));
            QVariantList values{rowid};
            for (const QVariant& k : rows_[static_cast<size_t>(pos_)].key)
                values << k;
            s.bind(values);
            s.step();
            if (sqlite3_changes(db_->conn_->handle()) == 0)
                throw recordDeleted(name_, QStringLiteral("Delete"));
        } catch (const DbError&) {
            if (!had)
                unlockRecord(key);
            throw;
        }
        if (had) {
            buffer_.clear();
            dirty_.clear();
            mode_ = Mode::None;
            releaseLock();
        } else {
            unlockRecord(key);
        }
        rows_.erase(rows_.begin() + pos_);
        currentDeleted_ = true;
    });
}

// A rowid alone does not name a record: SQLite gives a freed rowid to the next row added and VACUUM renumbers the
// rows of a table whose key is not the rowid. So the key read with the row goes with it into every write.
void mRecordSet::chooseKey(const QRegularExpression& select) {
    auto& c = *db_->conn_;
    const QStringList pk = primaryKey(c, tableSchema_, table_);
    if (pk.isEmpty())
        return;
    QString cols = QStringLiteral("SELECT _rowid_ AS ") + RowidName;
    for (int k = 0; k < pk.size(); ++k)
        cols += QStringLiteral(", ") + quoteIdent(pk[k]) + QStringLiteral(" AS ") + keyName(static_cast<size_t>(k));
    QString withKey = sql_;
    withKey.replace(select, cols + QStringLiteral(", "));
    sqlite3_stmt* probe = nullptr;
    bool ok = sqlite3_prepare16_v2(c.handle(), withKey.utf16(), static_cast<int>(withKey.size() * 2), &probe,
                                   nullptr) == SQLITE_OK &&
              probe;
    // A key name that the statement resolves to another table of a join would name the wrong column.
    for (int k = 1; ok && k <= pk.size(); ++k)
        ok = originOf(probe, k, sqlite3_column_table_name) == table_ &&
             originOf(probe, k, sqlite3_column_database_name) == tableSchema_;
    if (probe)
        sqlite3_finalize(probe);
    if (!ok)
        return; // the rowid stays the only identity
    chosenSql_ = withKey;
    for (const QString& k : pk)
        keyColumns_.push_back(k);
}

QString mRecordSet::identityCondition() const {
    QString where = QStringLiteral("_rowid_ = ?");
    for (const QString& k : keyColumns_)
        where += QStringLiteral(" AND ") + quoteIdent(k) + QStringLiteral(" IS ?");
    return where;
}

std::vector<QVariant> mRecordSet::storedKey(qint64 rowid) {
    std::vector<QVariant> key;
    if (keyColumns_.empty())
        return key;
    QStringList cols;
    for (const QString& k : keyColumns_)
        cols << quoteIdent(k);
    auto s = db_->conn_->reuse(
        QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_ = ?").arg(cols.join(QStringLiteral(", ")), qualifiedTable()),
        QStringLiteral("Update"));
    s->bind({rowid});
    if (s->step())
        for (size_t k = 0; k < keyColumns_.size(); ++k)
            key.push_back(s->column(static_cast<int>(k), FieldType::Other));
    return key;
}

// ---- find, sort, requery, clone

void mRecordSet::setFilter(const QString& filter, const QVariantList& params) {
    filter_ = filter;
    filterParams_ = params;
}

void mRecordSet::ReQuery() {
    dropEdit();
    merrore::guard([&] { loadNow(); });
    pos_ = 0;
    noMatch_ = false;
}

int mRecordSet::find(const QString& criteria, const QVariantList& params, bool last) {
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
    const QString alias =
        table_.isEmpty() ? (fields_.fields_.empty() ? QString() : fields_.fields_[0].originTable_) : table_;
    const QString sql = QStringLiteral("SELECT (") + db_->qualify(criteria) + QStringLiteral(") FROM (SELECT ") +
                        cols.join(QStringLiteral(", ")) + QStringLiteral(") AS ") +
                        quoteIdent(alias.isEmpty() ? QStringLiteral("corvasto_row") : alias);
    auto s = c.prepare(sql, QStringLiteral("FindFirst"));
    sqlite3_stmt* h = s.handle();
    int next = 0;
    std::vector<int> bindSlots;
    for (int i = 1; i <= sqlite3_bind_parameter_count(h); ++i) {
        const char* raw = sqlite3_bind_parameter_name(h, i);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (name.startsWith(QLatin1String(":corvasto_c"))) {
            continue;
        }
        const int at = name.size() > 1 ? name.mid(1).toInt() - 1 : next++;
        if (at < 0 || at >= params.size())
            throw DbError(err::TooFewParameters, QStringLiteral("Parametri insufficienti. Previsto %1.").arg(at + 1),
                          criteria, QStringLiteral("FindFirst"));
        corvasto::bindValue(h, i, params.at(at));
    }
    for (size_t i = 0; i < fields_.fields_.size(); ++i)
        bindSlots.push_back(
            sqlite3_bind_parameter_index(h, QStringLiteral(":corvasto_c%1").arg(i).toUtf8().constData()));
    const int count = static_cast<int>(rows_.size());
    for (int k = 0; k < count; ++k) {
        const int r = last ? count - 1 - k : k;
        const auto& values = rows_[static_cast<size_t>(r)].values;
        for (size_t i = 0; i < bindSlots.size(); ++i)
            corvasto::bindValue(h, bindSlots[i], values[i]);
        const bool hit = s.step() && sqlite3_column_type(h, 0) != SQLITE_NULL && sqlite3_column_int64(h, 0) != 0;
        s.reset();
        if (hit)
            return r;
    }
    return -1;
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
    if (rows_.empty())
        return true;
    const int at = merrore::guard([&] {
                       if (!db_)
                           throw notOpen(QStringLiteral("FindFirst"));
                       return find(criteria, params, last) + 1;
                   }) -
                   1;
    if (at < 0) {
        pos_ = static_cast<int>(rows_.size()); // no current row: an Edit now fails instead of taking another row
        return true;
    }
    pos_ = at;
    currentDeleted_ = false;
    if (testLock && !table_.isEmpty()) {
        const QString key = QString::number(rows_[static_cast<size_t>(pos_)].rowid);
        try {
            if (corvasto::recordOwner(lockPath_, table_, key) != this) {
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
    std::unique_ptr<mRecordSet> c(new mRecordSet(db_, name_, sql_, params_, named_, readOnly_, false));
    c->sort_ = sort_;
    c->filter_ = filter_;
    c->filterParams_ = filterParams_;
    c->fields_ = fields_;
    for (auto& f : c->fields_.fields_)
        f.rs_ = c.get();
    c->rowidColumn_ = rowidColumn_;
    c->keyColumns_ = keyColumns_;
    c->table_ = table_;
    c->tableSchema_ = tableSchema_;
    c->chosenSql_ = chosenSql_;
    c->lockPath_ = lockPath_;
    c->defaults_ = defaults_;
    c->rows_ = rows_;
    c->pos_ = 0;
    db_->registerRs(c.get());
    return c;
}
