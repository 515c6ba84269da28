#pragma once
// An open database of an MEngine. The window that opens it owns it and closes it with mClose (the destructor
// closes it too); mClose closes the recordsets still open on it, each after "La tabella <name> non è chiusa".
//
// SQL is SQLite's dialect; every value from a user or a file is bound: `?` placeholders take `params` in order,
// `:name` placeholders take the named values of a query definition.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class MEngine;
class QObject;
class mRecordSet;
class mQueryDef;

namespace corvasto {
class Connection;
class RecordLocks;
} // namespace corvasto

class Mdb {
public:
    ~Mdb();
    Mdb(const Mdb&) = delete;
    Mdb& operator=(const Mdb&) = delete;

    // A dynaset on a table name, a stored query name or a SELECT; positioned on the first row. Updatable when it
    // reads a single table and ReadOnly is false; Progress shows the reading in the status bar (needs the Globale
    // object given to OpenDatabase).
    std::unique_ptr<mRecordSet> OpenRecordSet(const QString& sourcetable, bool ReadOnly = false, bool Progress = false);
    std::unique_ptr<mRecordSet> OpenRecordSet(const QString& sourcetable, const QVariantList& params,
                                              bool ReadOnly = false, bool Progress = false);
    // `{value, ...}` of one type: without this a single number in braces would be taken for ReadOnly.
    template <class T>
    std::unique_ptr<mRecordSet> OpenRecordSet(const QString& sourcetable, std::initializer_list<T> params,
                                              bool ReadOnly = false, bool Progress = false) {
        QVariantList list;
        for (const T& v : params)
            list << QVariant::fromValue(v);
        return OpenRecordSet(sourcetable, list, ReadOnly, Progress);
    }
    // A read-only recordset that runs its statement once, to the end, at open and keeps every row in memory: for a
    // report that reads a grouping or a join through, which a dynaset runs again each time it reads on. Its rows are
    // those of that one reading until ReQuery; writes are refused (3027). Progress as for OpenRecordSet: the share
    // of the rows passed.
    std::unique_ptr<mRecordSet> OpenSnapshot(const QString& sourcetable, const QVariantList& params = {},
                                             bool Progress = false);
    std::unique_ptr<mRecordSet> OpenRecordSetQdf(const mQueryDef& qdf, bool ReadOnly = false, bool Progress = false);
    // As OpenRecordSet, in the order `sortOf` chooses from the record set's fields (names and types, not values): its
    // Sort text, empty for the source's own order. When the source's fields are known before its rows are read (a
    // source read before on this file and structure), the rows are read once, already in that order.
    std::unique_ptr<mRecordSet> OpenRecordSetSorted(const QString& sourcetable, const QVariantList& params,
                                                    const std::function<QString(mRecordSet&)>& sortOf,
                                                    bool ReadOnly = false, bool Progress = false);

    // Runs one action statement, all or nothing; a write on a table whose records another program holds in edit
    // waits through the lock window.
    void Execute(const QString& Sql, const QVariantList& params = {});

    void mClose();
    bool isOpen() const { return conn_ != nullptr; }

    // Empty copy of this database's table `sourcetable` in the file dbdest (created when missing): same columns and
    // declared types, no keys or constraints. A table of that name there is replaced. NomeCampo is accepted for
    // the callers' sake; the copy needs no condition.
    bool CreaRs(const QString& dbdest, const QString& sourcetable, const QString& NomeCampo = {});
    // Appends to the same-named table of dbdest (created when missing, the table made as by CreaRs) the rows of
    // `sourcetable` whose fields equal the given values (pairs with an empty field name are skipped), matching
    // columns by name. Inside the engine's transaction when dbdest is open in the engine.
    bool CopiaRs(const QString& dbdest, const QString& sourcetable, const QString& NomeCampoRicerca1 = {},
                 const QVariant& ValoreCampoRicerca1 = {}, const QString& NomeCampoRicerca2 = {},
                 const QVariant& ValoreCampoRicerca2 = {}, const QString& NomeCampoRicerca3 = {},
                 const QVariant& ValoreCampoRicerca3 = {});
    // Makes table `Tabella` of the file NomeDatabase readable here under its own name. The link lives in this
    // connection only (attached with the key held in memory): nothing, and no password, is written to any file.
    void Allega(const QString& NomeDatabase, const QString& Tabella);

    // Stored queries: those saved with CreaQuery, then the database's views. A missing one throws 3265.
    QString QueryDefsSql(const QString& NomeQuery);
    void CreaQuery(const QString& NomeQuery, const QString& Sql);
    std::unique_ptr<mQueryDef> mQueryDefs(const QString& NomeQuery);

    // The underlying database; null once closed.
    corvasto::Connection* db() const { return conn_.get(); }
    const QString& NomeDatabase() const { return path_; }
    QObject* Ge() const { return ge_; }
    int Item() const { return item_; }
    MEngine* engine() const { return engine_; }
    // Names of the recordsets still open.
    QStringList openRecordSets() const;

    // The schema name of this file on its connection ("main" or the attachment's name).
    const QString& schema() const { return schema_; }
    // The statement with this file's tables named by schema where an earlier file on the connection has a table
    // of the same name (outside literals, and not where the name qualifies a column).
    QString qualify(const QString& sql) const;
    // The record locks of this file, shared by every Mdb of the process on it.
    corvasto::RecordLocks& locks();

private:
    friend class MEngine;
    friend class mRecordSet;
    Mdb(MEngine* engine, const QString& path, QObject* ge);
    void registerRs(mRecordSet* rs) { recordsets_.append(rs); }
    void openLoaded(mRecordSet& rs, const std::function<QString(mRecordSet&)>& sortOf = {});
    void refreshShadowed();
    void unregisterRs(mRecordSet* rs) { recordsets_.removeAll(rs); }
    QString resolveSource(const QString& source) const;
    QString resolvedSource(const QString& sourcetable) const; // resolveSource on an open database, through the triage
    // Runs on this database's connection through the triage, holding table locks as a write requires.
    void executeNow(const QString& sql, const QVariantList& params, const QVariantMap& named);
    // Locks the rows of `table` that the write's condition selects, into `taken` those not held before; false when
    // the statement has no condition of its own to select them by. Throws the lock error for a row held elsewhere,
    // having let go of what it took.
    bool lockRowsOf(const QString& text, const QString& tableRef, int from, const QString& table,
                    const QVariantList& params, const QVariantMap& named, std::vector<QString>& taken);
    struct Target {
        std::shared_ptr<corvasto::Connection> conn;
        QString schema;
        Mdb* open = nullptr;
    };
    Target target(const QString& path, bool create);
    void makeCopy(const Target& t, const QString& table);

    MEngine* engine_;
    QString path_;
    QObject* ge_;
    int item_ = 0;
    std::shared_ptr<corvasto::Connection> conn_;
    QString schema_;
    std::shared_ptr<corvasto::RecordLocks> locks_;
    QList<mRecordSet*> recordsets_;
    QMap<QString, QString> links_; // table name (lower case) -> qualified name
    QStringList linkSchemas_;      // files attached for links, detached at close
    QStringList shadowed_;         // own table names (lower case) that an earlier file also has
};
