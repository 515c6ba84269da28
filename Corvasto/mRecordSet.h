#pragma once
// A dynaset over a table or a SELECT: the rows are read when it opens or is requeried (no read lock stays held
// between calls, so other workstations can write meanwhile) and it sees other users' changes at ReQuery.
//
// Writes go to the one table the rows come from, to the row of the rowid and primary key read with it (a table
// without a declared key has only the rowid): when another program has deleted it meanwhile, Edit, Update and Delete
// fail with 3167 "record deleted" instead of reaching a row added later under the same rowid. A recordset over a
// join, a grouping or a computed column's value is read-only for those columns. Locking is pessimistic: Edit takes the
// record's lock (refused while another program holds it: the lock window and a retry) and re-reads the row, so that an
// edit never starts from stale values; Update, CancelUpdate or a move release it (inside an engine transaction, at its
// end). AddNew gives text fields the empty text and a counter field its value at once; Update gives every other
// Null field its type's neutral value.

#include "Corvasto/mField.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class Mdb;
class QRegularExpression;

namespace corvasto {
class RecordLocks;
}

class mRecordSet {
public:
    ~mRecordSet(); // "LA TABELLA <name> NON E' CHIUSA" when still open
    mRecordSet(const mRecordSet&) = delete;
    mRecordSet& operator=(const mRecordSet&) = delete;

    ::mFields& mFields();
    mField& operator[](const QString& name) { return mFields().Item(name); }
    QVariant value(const QString& name) { return mFields().Item(name).Value(); }
    void setValue(const QString& name, const QVariant& v) { mFields().Item(name).setValue(v); }

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete(); // the position stays; the next MoveNext reaches the following row

    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    bool Bof() const;
    bool Eof() const;
    int RecordCount() const { return static_cast<int>(rows_.size()); }
    int AbsolutePosition() const; // from 0; -1 with no current row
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
    struct Row {
        qint64 rowid = 0;
        std::vector<QVariant> key; // the primary key's stored values, in keyColumns_ order
        std::vector<QVariant> values;
    };
    mRecordSet(Mdb* db, QString name, QString sql, QVariantList params, QVariantMap named, bool readOnly,
               bool progress);
    void load();
    void loadNow();
    void describe(void* stmt);
    void chooseKey(const QRegularExpression& select);
    int hiddenColumns() const { return rowidColumn_ >= 0 ? 1 + static_cast<int>(keyColumns_.size()) : 0; }
    QString identityCondition() const; // the WHERE of one row: rowid, then each key column
    std::vector<QVariant> storedKey(qint64 rowid);
    void requireCurrent() const;
    void dropEdit();
    void lockCurrent();
    corvasto::RecordLocks& locks();
    void lockRecord(const QString& key);
    void unlockRecord(const QString& key);
    QString wrapped() const;
    void releaseLock();
    void write(bool fillNulls);
    void writeNow(bool fillNulls);
    qlonglong reserveCounter(const mField& f);
    int find(const QString& criteria, const QVariantList& params, bool last);
    bool findAndSettle(const QString& criteria, bool requery, bool testLock, const QVariantList& params, bool last);
    QVariant fieldValue(int index) const;
    void setFieldValue(int index, const QVariant& v);
    QString qualifiedTable() const;
    QString lockKey() const;
    void showProgress();

    Mdb* db_;
    QString name_;
    QString sql_;
    QVariantList params_;
    QVariantMap named_;
    bool readOnly_;
    bool progress_;
    int progressPair_ = -1;
    QString sort_;
    QString filter_;
    QVariantList filterParams_;

    ::mFields fields_;
    int rowidColumn_ = -1;
    std::vector<QString> keyColumns_; // read after the rowid, before the fields
    QString table_;                   // table written to, empty when read-only
    QString tableSchema_;             // its schema on the connection
    QString chosenSql_;               // the statement before filter and sort, with the rowid when updatable
    QString lockPath_;                // the file that holds table_
    std::shared_ptr<corvasto::RecordLocks> locks_;
    std::vector<QVariant> defaults_; // the table's default of each field, given by AddNew
    std::vector<Row> rows_;
    int pos_ = 0;
    bool currentDeleted_ = false;
    bool noMatch_ = false;
    bool hasSequence_ = false; // the file keeps AUTOINCREMENT counters

    Mode mode_ = Mode::None;
    std::vector<QVariant> buffer_;
    std::vector<bool> dirty_;
    qint64 lockedRowid_ = -1;
    std::vector<qlonglong> reserved_; // counter values held for the new row
    Raw raw_{this};
};
