#pragma once
// The record holder of a window: one record set on RecordSource, read from its own clone of a database, and the
// loading and saving of the window's IDati and Rt fields whose RsDatax names it (in any letter case).

#include <QObject>
#include <QVariant>
#include <memory>

class Mdb;
class mRecordSet;
class QWidget;

class RsData : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString RecordSource READ RecordSource WRITE setRecordSource)

public:
    explicit RsData(QObject* parent = nullptr, const QString& name = {});
    ~RsData() override; // closes the record set and the clone

    QString RecordSource() const { return recordSource_; }
    void setRecordSource(const QString& source) { setRecordSource(source, {}); }
    // A statement whose `?` placeholders take `parametri`, in order.
    void setRecordSource(const QString& source, const QVariantList& parametri);

    // Keeps a clone of `db`: the same file opened again on the same engine, so the engine's transaction covers it.
    void setDataBase(Mdb& db);
    Mdb* DataBase() const { return db_.get(); }

    // Closes the record set (dropping a pending addition or edit) and opens RecordSource again, on its first row.
    void Refresh();
    mRecordSet* Rs() const { return rs_.get(); }

    // Every bound IDati and Rt of Frm takes its column's value from the current row; an IDati takes the column's
    // type as well.
    void CaricaDati(QWidget* Frm);
    // Every bound IDati and Rt of Frm, shown or hidden, writes its value into its column of the current row, which
    // must be in AddNew or Edit; the caller writes the row with Update. A field whose text cannot be its value
    // shows its message, takes the focus and stops it all with DbError 3421 before any column is written.
    void AggiornaDati(QWidget* Frm);
    // What the bound IDati and Rt of Frm hold, by column: the values AggiornaDati would write.
    QVariantMap Valori(const QWidget* Frm) const;

private:
    bool legato(const QString& rsDatax) const;
    void chiudi();

    QString recordSource_;
    QVariantList parametri_;
    std::unique_ptr<Mdb> db_;
    std::unique_ptr<mRecordSet> rs_;
};
