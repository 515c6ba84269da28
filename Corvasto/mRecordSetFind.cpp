/*
 * Keeps a record set's current position and searches it by criteria, while its rows are read from
 * SQLite only as far as a call needs. The moves and finds work on pos_, a zero-based index into
 * the rows held so far, whose number known() gives; readOn must therefore come before known()
 * wherever the end of the set matters. Each move first drops a pending edit and then clears
 * currentDeleted_ as it settles. A find tries one SQL query over the stored rows, and turns to
 * testing row by row when that cannot decide.
 */
#include "Corvasto/mRecordSet.h"

#include "Corvasto/Connection.h"
#include "Corvasto/LockRegistry.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ProgressPanels.h"
#include "Corvasto/mRecordSetShared.h"
#include "Corvasto/merrore.h"
#include "platform/Dialogs.h"

#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <memory>
#include <sqlite3.h>

using corvasto::DbError;
using corvasto::quoteIdent;
namespace err = corvasto::err;
using namespace corvasto::recordset;

// ---- position

int mRecordSet::RecordCount() const {
    // Counting reads the set to its end, so this const method changes the rows held. Once the
    // connection is gone it gives only the rows already held.
    auto* self = const_cast<mRecordSet*>(this);
    if (db_)
        self->readOn(INT_MAX);
    return known();
}

// Gives the count without reading the rows themselves. A count never falls below known(), since
// rows already held stay in the set even if they were deleted elsewhere meanwhile.
int mRecordSet::StoredCount() {
    if (!db_)
        throw notOpen(QStringLiteral("RecordCount"));
    if (complete_)
        return known();
    // Counted by the first reading, with nothing written on the connection since.
    const int counted = firstCount_;
    // The first count serves one call at most: it is cleared whether or not it proves still valid,
    // and later calls count again.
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
    // The source's values come before the filter's, the order in which the wrapped statement meets
    // their placeholders.
    s->bind(positional, named_);
    const corvasto::Connection::PassingRead once(*db_->conn_);
    return s->step() ? sqlite3_column_int(s->handle(), 0) : 0;
}

int mRecordSet::AbsolutePosition() const {
    return (Bof() || Eof()) ? -1 : pos_;
}

// The deleted state is tested before the bounds: after deleting the last row pos_ already stands
// past the end, and the caller should still hear that the record was deleted.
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
        // With 200 rows and pos_ 49 this gives 50, shown as 25 percent. Before the first row it
        // gives 0, and past the end pos_ + 1 would be 201, so it is held at 200. The product is
        // taken in 64 bits because at * 100 overflows an int from about 21 million rows.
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
    // Reading up to the new position is what tells a real end of the set from the end of the rows
    // held so far.
    if (db_)
        readOn(pos_);
    showProgress();
}

void mRecordSet::MovePrevious() {
    dropEdit();
    // The row after a deleted one has taken its place, so stepping back from there still lands on
    // the row before it, unlike MoveNext, which must stay put.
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

// Positions count from 0. One outside the set raises an error and leaves pos_ as it was, though
// the pending edit is already dropped.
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

// ---- find, sort, requery, clone

void mRecordSet::setFilter(const QString& filter, const QVariantList& params) {
    filter_ = filter;
    filterParams_ = params;
    firstCount_ = -1; // counted without it
}

void mRecordSet::setFirstRows(int rows, bool counted) {
    // The first page may be shorter than the others but never empty or longer than PageRows; the
    // page boundaries are worked out from this value.
    firstRows_ = std::clamp(rows, 1, PageRows);
    countFirst_ = counted;
}

void mRecordSet::ReQuery() {
    dropEdit();
    merrore::guard([&] { loadNow(); });
    pos_ = 0;
    noMatch_ = false;
    // Progress is a share of the rows held, so the whole set is read first when a panel is shown.
    if (progressPair_ >= 0)
        readOn(INT_MAX);
}

// On a set read by window SQLite finds the rows meeting the criteria, in the set's order, on what is stored now;
// the rows found are then looked for among the set's keys (a row added elsewhere meanwhile is not in the set).
// -2 when too many of the rows found are not in the set: the caller looks row by row instead.
int mRecordSet::findStored(const QString& criteria, const QVariantList& params, bool last) {
    auto& c = *db_->conn_;
    // positionOf looks only among keys already held, so a match in the unread part would otherwise
    // pass for a row outside the set.
    readOn(INT_MAX);
    const QString keyCols = identityColumns(shape_->keyColumns.size());
    QStringList cols{keyCols};
    for (const mField& f : fields_.fields_) {
        const bool text = f.type_ == FieldType::Text || f.type_ == FieldType::Memo;
        // NOCASE on the text columns makes comparisons in the criteria ignore the case of ASCII
        // letters, as the row by row search does.
        cols << quoteIdent(f.name_) + (text ? QStringLiteral(" COLLATE NOCASE AS ") : QStringLiteral(" AS ")) +
                    quoteIdent(f.name_);
    }
    // The inner query takes the source's name as its alias, so criteria naming the table still
    // resolve.
    const QString sql = QStringLiteral("SELECT ") + keyCols + QStringLiteral(" FROM (SELECT ") +
                        cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + wrapped() +
                        QStringLiteral(")) AS ") + quoteIdent(shape_->source) + QStringLiteral(" WHERE (") +
                        db_->qualify(criteria) + QLatin1Char(')');
    auto s = c.prepare(sql, QStringLiteral("FindFirst"));
    // Values are bound by place in the SQL text: the source's, then the filter's, then those of
    // the criteria, which stand last in the WHERE.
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
            // The first 64 matches outside the set are passed over; the 65th gives up.
            if (++missed > Misses)
                return -2;
        }
        return -1;
    }
    // The query runs in the set's order, so the last match is known only at its end. Keeping 64
    // keys bounds the memory, and they are then tried from the latest back.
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
    // Fewer than 64 kept means every match was tried, so the answer is a sure no. A full list may
    // have pushed out a match that is in the set, so the caller must look row by row.
    return recent.size() == Misses ? -2 : -1;
}

int mRecordSet::find(const QString& criteria, const QVariantList& params, bool last) {
    // Numbered placeholders count within the criteria: bound beside the source's own values they would shift.
    static const QRegularExpression numbered(QStringLiteral("\\?\\d"));
    // With one source value bound first, a ?1 in the criteria would read that value instead of its
    // own.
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
    // The criteria stand before the column placeholders, so their own unnamed ones keep the
    // numbers from 1 on and params can be bound by place. The columns' slots are then looked up by
    // name.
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
    // The last row must be known before searching backwards; a forward search reads only as far as
    // it gets.
    if (last)
        readOn(INT_MAX);
    for (int k = 0;; ++k) {
        if (!last)
            readOn(k);
        const int count = known();
        if (k >= count)
            return -1;
        // With 10 rows a backward search tries 9, 8 and so on down to 0.
        const int r = last ? count - 1 - k : k;
        Page* page = nullptr;
        const Cell* values = row(r, &page);
        if (!values)
            continue; // no longer stored
        for (size_t i = 0; i < bindSlots.size(); ++i)
            corvasto::bindValue(h, bindSlots[i], valueOf(*page, values[i], fields_.fields_[i].type_));
        // Criteria that come out NULL, as a comparison with an empty field does, count as not met.
        const bool hit = s.step() && sqlite3_column_type(h, 0) != SQLITE_NULL && sqlite3_column_int64(h, 0) != 0;
        // SQLite refuses new bindings on a statement still on a row, so it is reset before the
        // next row's values.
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

// Returns true when nothing usable was found and false on success, the same sense as noMatch_.
// noMatch_ is set at the start and cleared only at the end, so every early return leaves it true.
bool mRecordSet::findAndSettle(const QString& criteria, bool requery, bool testLock, const QVariantList& params,
                               bool last) {
    if (requery)
        ReQuery();
    dropEdit();
    noMatch_ = true;
    if (known() == 0)
        return true;
    // The position travels one higher, so that 0 stands for no match: row 0 passes as 1, and -1 as
    // 0.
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
            // Taking and releasing the lock only tests whether it can be had. A lock this set
            // already holds is left out, since the release would give it up.
            if (corvasto::recordOwner(space(), key) != this) {
                lockRecord(key);
                unlockRecord(key);
            }
        } catch (const DbError& e) {
            platform::dialogs().message(e.description() + QStringLiteral("\nIl record è bloccato"),
                                        QStringLiteral("LOCK"));
            // A locked row is reported as not found, yet pos_ stays on it.
            return true;
        }
    }
    noMatch_ = false;
    return false;
}

// Copies the keys and pages already read, so the clone starts on the first row without running the
// query again and reads on by itself from there. A pending edit is not carried over. The caller
// owns the clone.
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
    // The copied fields still point to the set they came from and must be turned to the clone, or
    // they would act on the original's current row.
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
