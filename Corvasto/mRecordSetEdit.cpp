#include "Corvasto/mRecordSet.h"

#include "Corvasto/Connection.h"
#include "Corvasto/LockRegistry.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/RecordLock.h"
#include "Corvasto/mRecordSetShared.h"
#include "Corvasto/merrore.h"
#include "platform/Dialogs.h"
#include "platform/Money.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <sqlite3.h>

using corvasto::DbError;
using corvasto::quoteIdent;
namespace err = corvasto::err;
using namespace corvasto::recordset;

namespace corvasto {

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

DbError recordDeleted(const QString& name, const QString& site) {
    return DbError(err::RecordDeleted, QStringLiteral("Record eliminato da un altro utente."), name, site);
}

// True when `seen` was taken from `tx`, a transaction still open: they share its ownership, so no copy (and no atomic
// count) is needed to compare them.
bool sameTransaction(const std::weak_ptr<corvasto::Transaction>& seen,
                     const std::shared_ptr<corvasto::Transaction>& tx) {
    return !seen.owner_before(tx) && !tx.owner_before(seen);
}

} // namespace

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
    int counter = -1;          // a counter field written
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
