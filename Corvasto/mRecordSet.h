#pragma once
// A dynaset over a table or a SELECT. It reads by window: opening runs the statement for its first rows only, and
// the rest of the order is read as keys (the rowid and primary key of each row) when the recordset moves past them;
// the values of a row are read, a page of rows at a time, when they are first asked for, and only a few pages are
// kept. So memory grows with the key list, never with the rows' values. RecordCount, MoveLast, FindLast and a
// position past the keys read so far read the rest of the keys first. A source whose rows cannot be read back by
// rowid (a join, a grouping, a LIMIT) keeps every row's values instead, read on the same terms. A snapshot
// (Mdb::OpenSnapshot) runs its statement once, to the end, at open and keeps every row's values: it never reads on.
// No read lock stays held between calls, so other workstations can write meanwhile; the recordset sees their changes
// at ReQuery. Until then a row once reached keeps its position: reading on adds only the rows the set has not got,
// after the others (a row added elsewhere among those already read comes last, as one added here does), and the
// values of a row not read yet are those stored when its page is read. Inside a transaction that holds the file, a
// whole table that SQLite reads in rowid order is read on from the last rowid the set holds, the values of a page with
// its keys, for as long as nothing but the set's own writes has changed the file since those keys were read.
//
// Writes go to the one table the rows come from, to the row of the rowid and primary key read with it (a table
// without a declared key has only the rowid): when another program has deleted it meanwhile, Edit, Update and Delete
// fail with 3167 "record deleted" instead of reaching a row added later under the same rowid; its fields read as Null.
// A recordset over a join, a grouping or a computed column's value is read-only for those columns. Locking is
// pessimistic: Edit takes the record's lock (refused while another program holds it: the lock window and a retry)
// and re-reads the row, so that an edit never starts from stale values; Update, CancelUpdate or a move release it
// (inside an engine transaction, at its end). AddNew gives text fields the empty text and a counter field its value at
// once; Update gives every other Null field its type's neutral value. Added rows come at the end of the order.

#include "Corvasto/mField.h"

#include <QString>
#include <QVariant>
#include <algorithm>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class Mdb;

namespace corvasto {
class RecordLocks;
struct SourceShape;
struct Transaction;
} // namespace corvasto

class mRecordSet {
public:
    ~mRecordSet(); // "LA TABELLA <name> NON E' CHIUSA" when still open
    mRecordSet(const mRecordSet&) = delete;
    mRecordSet& operator=(const mRecordSet&) = delete;

    ::mFields& mFields() { return fields_; }
    mField& operator[](const QString& name) { return fields_.Item(name); }
    QVariant value(const QString& name) { return fieldValue(fields_.itemIndex(name)); }
    void setValue(const QString& name, const QVariant& v) { setFieldValue(fields_.itemIndex(name), v); }
    // A text or a whole number as it is, with no variant made for it on the way (any other type goes as a variant).
    template <class T>
    requires std::same_as<T, QString> || std::same_as<T, int>
    void setValue(const QString& name, const T& v) { setFieldValue(fields_.itemIndex(name), v); }

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete(); // the position stays; the next MoveNext reaches the following row

    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    bool Bof() const { return known() == 0 || pos_ < 0; }
    bool Eof() const { return known() == 0 || pos_ >= known(); }
    int RecordCount() const; // every row of the set: reads the keys not read yet
    // The rows of the set without reading their keys: SQLite counts those the statement selects now (with the
    // filter and values), or, once every key is read, RecordCount. At least Reached.
    int StoredCount();
    int Reached() const { return known(); } // the rows whose keys are read: positions below it read no keys
    int AbsolutePosition() const;           // from 0; -1 with no current row
    void setAbsolutePosition(int position);

    // Moves to the first (last) row meeting `criteria`, an SQL condition on the recordset's columns whose values
    // are bound from `params`; gives true when none does, leaving no current row. With TestLock a row found is
    // tried for edit: held by another program, it shows the engine's text and "Il record è bloccato" ("LOCK") and
    // gives true.
    bool FindFirst(const QString& criteria, bool ReQuery = false, bool TestLock = false,
                   const QVariantList& params = {});
    bool FindLast(const QString& criteria, bool ReQuery = false, bool TestLock = false,
                  const QVariantList& params = {});
    bool NoMatch() const { return noMatch_; }

    // Order and condition applied at the next ReQuery.
    void setSort(const QString& sort) { sort_ = sort; }
    const QString& Sort() const { return sort_; }
    void setFilter(const QString& filter, const QVariantList& params = {});
    const QString& Filter() const { return filter_; }
    void ReQuery();
    // How many rows the next open or ReQuery reads at once (at most a page, at least one): a caller that shows fewer
    // rows than a page reads no more. With `counted` that reading also counts the set's rows, as it finds them, for
    // the StoredCount that follows it (while nothing is written on the connection or filtered anew meanwhile). A
    // clone takes the number of rows with it, not the count: whoever reads it asks for that.
    void setFirstRows(int rows, bool counted = false);

    // Another recordset over the same rows, registered with the same database.
    std::unique_ptr<mRecordSet> Clone();

    int EditMode() const { return static_cast<int>(mode_); } // 0 none, 1 edit, 2 new row
    // The type code of a field: 1 text, 2 memo, 3 currency, 4 integer, 5 long, 6 Boolean, 7 date, 99 other.
    int TypeF(const QString& NomeCampo);

    // The engine's own recordset: rows added through it skip the Null fill of Update.
    class Raw {
    public:
        int EditMode() const { return rs_->EditMode(); }
        ::mFields& Fields() { return rs_->mFields(); }
        void Collect(const QString& name, const QVariant& v) { rs_->setValue(name, v); }
        void setFilter(const QString& filter, const QVariantList& params = {}) { rs_->setFilter(filter, params); }
        void AddNew() { rs_->AddNew(); }
        void Update() { rs_->write(false); }

    private:
        friend class mRecordSet;
        explicit Raw(mRecordSet* rs) : rs_(rs) {}
        mRecordSet* rs_;
    };
    Raw& Rs() { return raw_; }

    void mClose();
    bool isOpen() const { return db_ != nullptr; }
    const QString& Name() const { return name_; }
    bool updatable() const { return !table_.isEmpty(); }

private:
    friend class Mdb;
    friend class mField;
    enum class Mode { None = 0, Edit = 1, Add = 2 };
    using Values = std::vector<QVariant>; // a row's fields
    // A field's value as read: what SQLite gives for the field's type (an integer, a double, a text's UTF-8, a blob),
    // made a QVariant only when asked for; a value written here is kept as given.
    // Trivial, so that rows of cells are made and copied as plain memory; Cell() is a Null one.
    struct Cell {
        enum Kind : quint8 { Null, Int, Real, Text, Blob, Given };
        Kind kind;
        quint32 size; // bytes of a text or blob
        qint64 v;     // the integer, the double's bits, where a text or blob starts, or which given value
    };
    static_assert(std::is_trivial_v<Cell>);
    // Rows from position `first` on, their fields one after another; a row no longer stored has none.
    struct Page {
        int first = 0;
        int width = 0;
        std::vector<Cell> cells;
        std::string bytes;           // of the texts and blobs
        std::vector<QVariant> given; // values written here
        std::vector<char> stored;
        quint64 used = 0;
        quint64 epoch = 0; // freshEpoch_ when read inside this connection's transaction; 0 otherwise
        bool noNulls = false; // every cell of every row holds a value: known where the rows were read, until changed
        int size() const { return static_cast<int>(stored.size()); }
        bool holds(int pos) const { return pos >= first && pos < first + size(); }
        Cell* at(int pos) {
            const auto i = static_cast<size_t>(pos - first);
            return stored[i] ? cells.data() + i * static_cast<size_t>(width) : nullptr;
        }
        Cell* add() {
            noNulls = false;
            stored.push_back(1);
            cells.resize(cells.size() + static_cast<size_t>(width));
            return cells.data() + cells.size() - static_cast<size_t>(width);
        }
        void put(Cell& c, const QVariant& v) {
            if (!v.isValid()) {
                c = Cell();
                noNulls = false;
                return;
            }
            if (c.kind == Cell::Given) { // written again: in its place, so that rewriting a row takes no more room
                given[static_cast<size_t>(c.v)] = v;
                return;
            }
            c.kind = Cell::Given;
            c.v = static_cast<qint64>(given.size());
            given.push_back(v);
        }
        void put(Cell& c, const QVariant& v, FieldType t);
        void set(int pos, const Values& v) {
            const auto i = static_cast<size_t>(pos - first);
            stored[i] = 1;
            Cell* out = cells.data() + i * static_cast<size_t>(width);
            for (size_t k = 0; k < v.size(); ++k)
                put(out[k], v[k]);
        }
        void append(const Values& v) {
            add();
            set(first + size() - 1, v);
        }
        // Adds the row `from` holds at `pos`, its texts and given values with it.
        void append(const Page& from, int pos) {
            const Cell* src = from.cells.data() + static_cast<size_t>(pos - from.first) * static_cast<size_t>(width);
            Cell* out = add();
            for (int k = 0; k < width; ++k) {
                out[k] = src[k];
                if (src[k].kind == Cell::Text || src[k].kind == Cell::Blob) {
                    out[k].v = static_cast<qint64>(bytes.size());
                    bytes.append(from.bytes, static_cast<size_t>(src[k].v), src[k].size);
                } else if (src[k].kind == Cell::Given) {
                    out[k].v = static_cast<qint64>(given.size());
                    given.push_back(from.given[static_cast<size_t>(src[k].v)]);
                }
            }
        }
        void erase(int pos) {
            const auto i = static_cast<size_t>(pos - first);
            const auto w = static_cast<size_t>(width);
            cells.erase(cells.begin() + static_cast<qsizetype>(i * w),
                        cells.begin() + static_cast<qsizetype>((i + 1) * w));
            stored.erase(stored.begin() + static_cast<qsizetype>(i));
        }
    };
    // The keys of the rows read so far, in order: each row's rowid and, for a table with a declared key, that key's
    // stored values packed one after another in `bytes` from `at`. A set read by window learns a row's declared key
    // with its values (a row is written to only as it was read).
    struct Keys {
        std::vector<qint64> rowids;
        std::vector<quint32> at;
        std::string bytes;
    };
    mRecordSet(Mdb* db, QString name, QString sql, QVariantList params, QVariantMap named, bool readOnly, bool progress,
               bool whole = false);
    void load(const std::function<QString(mRecordSet&)>& sortOf = {});
    void loadNow(const std::function<QString(mRecordSet&)>& sortOf = {});
    void takeFields();
    std::shared_ptr<corvasto::SourceShape> buildShape();
    // `unchanged`: checks, while the statement still holds what it reads, that the source is the one the shape was
    // learnt on.
    bool firstPass(const std::function<bool()>& unchanged = {});
    int countNow();        // the rows the statement selects now
    void readOn(int upTo); // reads keys (values where rows are held) until position upTo exists or the set ends
    void readOnNow(int target);
    bool tracksRowids();
    bool goesOn() const; // the set's keys are every row up to keysThrough_: reading on starts after it
    void readNext(int upTo);
    void keepPage(Page&& page);
    int known() const {
        return keyed_ ? static_cast<int>(keys_.rowids.size()) : pages_.empty() ? 0 : pages_.front().size();
    }
    bool keyed() const { return keyed_; }       // the rows have a rowid
    bool windowed() const { return windowed_; } // and are read back by it a page at a time
    // The fields of the row at pos, and the page holding them; null for a row no longer stored.
    Cell* row(int pos, Page** page = nullptr);
    void fetchPage(int pos);
    Values readValues(void* stmt) const;
    bool readCells(void* stmt, Page& page, Cell* out, const qint64* rowid = nullptr) const;
    QVariant valueOf(const Page& page, const Cell& c, FieldType t) const;
    Page newPage(int first) const;
    void appendKey(Keys& k, void* stmt, bool withKey = true) const;
    void knowKey(int pos);
    int bindIdentity(void* stmt, int firstIndex, int pos) const;
    bool sameKey(const Keys& a, int i, const Keys& b, int j) const;
    void setStoredKey(int pos, qint64 rowid);
    void describe(void* stmt, corvasto::SourceShape& shape);
    bool sameColumns(void* stmt) const;
    int hiddenColumns() const;
    void requireCurrent() const;
    void dropEdit();
    void lockCurrent();
    bool freshNow() const;
    quint64 stampNow();
    void wroteOne(bool wasFresh, qint64 changesBefore);
    corvasto::RecordLocks& locks();
    int space();              // of table_ in lockPath_, for the record owners
    const QString& heldKey(); // of table_ in lockPath_, among the locks the engine's transaction holds
    bool tableHeldHere();
    void lockRecord(qint64 key);
    Page* pageOf(int pos); // the one page holding the row at pos, if any
    void unlockRecord(qint64 key);
    QString wrapped(bool sorted = true) const;
    void releaseLock();
    void write(bool fillNulls);
    void bindWritten(void* stmt); // the fields of writtenList_
    QVariant& buffered(size_t i);
    bool bufferedNull(size_t i) const;
    void makeBuffer();
    void startRow(const Page& from, size_t at = 0);
    const Cell& startCell(size_t i) const { return editFrom_->cells[editAt_ + i]; }
    void keepEditRow();
    const Page& newRow();
    void writeNow(bool fillNulls);
    void markDirty(size_t i) {
        if (!dirty_[i]) {
            dirty_[i] = 1;
            dirtyList_.push_back(static_cast<int>(i));
        }
    }
    void clearDirty(size_t n);
    void learnFields();
    bool packsRows();
    const QString& packedNextSql();
    bool unpackCells(void* stmt, int column, Page& page) const;
    static void packCells(void* context, int argc, void** argv);
    static void takeCell(void* value, quint8 how, Cell& c, std::string& bytes, qint64 base, bool asStored);
    qlonglong reserveCounter(const mField& f);
    bool counterHeld() const;
    int find(const QString& criteria, const QVariantList& params, bool last);
    int findStored(const QString& criteria, const QVariantList& params, bool last);
    QString keyPassSql(const QString& full);
    int positionOf(const Keys& found, int from) const;
    bool findAndSettle(const QString& criteria, bool requery, bool testLock, const QVariantList& params, bool last);
    QVariant fieldValue(int index);
    void setFieldValue(int index, const QVariant& v);
    void setFieldValue(int index, const QString& v);
    void setFieldValue(int index, int v);
    template <class T> void setAsItself(int index, const T& v, int id, bool fits);
    QString qualifiedTable() const;
    void showProgress();

    Mdb* db_;
    QString name_;
    QString sql_;
    QVariantList params_;
    QVariantMap named_;
    bool readOnly_;
    bool progress_;
    bool whole_; // a snapshot: every row read at open, in one pass
    int progressPair_ = -1;
    QString sort_;
    QString filter_;
    QVariantList filterParams_;

    std::shared_ptr<corvasto::SourceShape> shape_; // shared by the recordsets on this source
    bool keyed_ = false;
    bool windowed_ = false;
    ::mFields fields_;
    // How readCells takes each field, and which fields Update fills when Null, one byte a field: the fields' types and
    // flags at hand without walking mField.
    std::vector<quint8> readAs_;
    std::vector<char> fillable_;
    QString table_;       // table written to, empty when read-only
    QString tableSchema_; // its schema on the connection
    QString lockPath_;    // the file that holds table_
    std::shared_ptr<corvasto::RecordLocks> locks_;
    int space_ = -1;
    QString heldKey_;
    Keys keys_;
    bool complete_ = true; // every row's key (or row) is read
    // Every row of the table up to this rowid is among the keys, none after it, as the reading in freshEpoch_
    // passEpoch_ found them (the source reads its table in rowid order): while that stretch lasts, reading on goes on
    // from there.
    qint64 keysThrough_ = 0;
    quint64 passEpoch_ = 0;
    std::vector<Page> pages_; // the rows' values read; one page with every row where they cannot be read again
    size_t lastPage_ = 0;     // the page pageOf found last, looked at first
    quint64 clock_ = 0;
    std::map<qint64, Values> kept_; // rows written here, which the source's own condition may no longer select
    int pos_ = 0;
    int firstRows_;                // rows of the first page
    bool countFirst_ = false;      // the first reading counts the rows too
    int firstCount_ = -1;          // what it counted, for the StoredCount after it; -1 for none
    qint64 firstCountChanges_ = 0; // the connection's changes when it counted
    bool currentDeleted_ = false;
    bool noMatch_ = false;

    Mode mode_ = Mode::None;
    std::vector<QVariant> buffer_;
    std::vector<char> dirty_;
    std::vector<int> dirtyList_; // the fields of dirty_ set, in the order they were written
    std::vector<char> written_;    // by Update: the fields it writes
    std::vector<int> writtenList_; // the same, in field order
    // An edit starts from the row as read, in the page that holds it (from cell editAt_ on) or copied into editRow_,
    // a new row from the fields AddNew gives, in newRow_ (made once for the shape in newRowShape_): a field becomes a
    // value in buffer_ when first asked for or written.
    Page editRow_;
    Page newRow_;
    std::shared_ptr<corvasto::SourceShape> newRowShape_;
    const Page* editFrom_ = &editRow_;
    size_t editAt_ = 0;
    bool editFromPage_ = false; // the edit started from editFrom_, not from the row read again under its lock
    bool madeNull_ = false;     // a field taken from it into buffer_ came out Null
    std::vector<char> made_;
    qint64 lockedRowid_ = -1;
    int lockGeneration_ = 0;                         // corvasto::lockGeneration() when the lock was taken
    std::vector<qlonglong> reserved_;                // counter values held for the new row
    std::weak_ptr<corvasto::Transaction> counterTx_; // the transaction in which nextCounter_ holds
    qlonglong nextCounter_ = 0;
    qint64 counterChanges_ = -1;
    quint64 counterRollbacks_ = 0;
    bool counterIsNext_ = false; // nextCounter_ is the rowid SQLite itself gives the next row added
    // While this connection's transaction holds the file, no other program writes it: a page read inside it stays
    // what is stored as long as the connection changes nothing but this set's own writes and nothing is rolled back.
    // freshEpoch_ names that stretch; it ends when one of those conditions breaks.
    std::weak_ptr<corvasto::Transaction> heldTx_; // the transaction seen holding table_ whole
    int heldGeneration_ = 0;
    std::weak_ptr<corvasto::Transaction> freshTx_;
    qint64 freshChanges_ = -1;
    quint64 freshRollbacks_ = 0;
    int freshLockGeneration_ = 0;
    quint64 freshEpoch_ = 0;
    Raw raw_{this};
};
