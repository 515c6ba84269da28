#pragma once
// Brings one company database to the structure of its template: missing tables, fields, indexes and stored
// queries (views) are created, differing ones take the template's form, and the fixed tables take the template's
// rows. A table or field that only the company has is kept with its data; a table rebuild keeps every row and every
// counter value, inside one transaction.

#include "Velpino/ApreDb.h"
#include "Velpino/Structure.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace velpino {

class UpgradeSession;

class ConfrontaDatabase {
public:
    ConfrontaDatabase(UpgradeSession& session, QString NomeDbModello, QString NomeDbDitta, QString company)
        : s_(session), modello_(std::move(NomeDbModello)), ditta_(std::move(NomeDbDitta)),
          company_(std::move(company)) {}

    // True when the company database now matches the template and was compacted.
    bool run();

    // Tables whose rows ship with the suite and replace the company's at every comparison: the lock rows, the
    // referential rules, and the label kinds with the data fields each offers.
    static const QStringList& tabelleFisse();

private:
    bool Confr_Verifica();
    void confrontaTabella(const TableDef& td1);
    void allineaCampi(const TableDef& td1, const TableDef& td2);
    void ricostruisci(const TableDef& td1, const TableDef& td2);
    void Confr_VerificaCampiNull1(const QString& table);
    void confrontaChiavi(const TableDef& td1);
    void confrontaQuery();
    void Confr_CopiaDatiTabella(const TableDef& td1);
    // The template, or null after a failure shown to the user. Its structure and the rows of its fixed tables are
    // read before any change and the file closed: no transaction of the run ever covers it.
    Db apreModello();
    void leggiModello(Mdb& tpl);
    bool CompattaDb();
    Structure ditta() const;
    // Runs `work` in one transaction; on an engine error rolls it back, reports it and marks the comparison failed.
    template <class F> bool transaction(const QString& funz, const QString& table, const QString& what, F&& work);
    void endCaption();

    UpgradeSession& s_;
    QString modello_;
    QString ditta_;
    QString company_;
    Db db_;
    Structure tpl_;
    QHash<QString, QList<QVariantList>> fixedRows_; // the template's rows of each fixed table, in its columns' order
    bool ErroreConfronto = false;
};

} // namespace velpino
