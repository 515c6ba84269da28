#pragma once
// What the upgrade's steps need beyond the database library's calls: a query's rows at once, a table's columns, a
// row added as the programs add one, one transaction around a step, the statements of a script.

#include "Corvasto/MEngine.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Mdb;

namespace velpino {

// The rows of a query, each a list of values; the recordset is closed before the rows are given back.
QList<QVariantList> select(Mdb& db, const QString& sql, const QVariantList& params = {});
// The columns of a table, upper-cased; empty when the table is missing.
QStringList columnsOf(Mdb& db, const QString& table);
// Every row of a table, each value under its column's upper-cased name; empty when the table is missing.
QList<QVariantMap> rowsOf(Mdb& db, const QString& table);
// Adds a row with the given values (names the table lacks are passed over); every other column takes its type's
// neutral value, as a row the programs add.
void insertRow(Mdb& db, const QString& table, const QVariantMap& values);
// The statements of an SQL script, comments left out.
QStringList splitScript(const QString& script);

// Runs `work` in one transaction of the engine, rolled back whatever it throws.
template <class F> void inTransaction(MEngine& engine, F&& work) {
    const int outer = engine.transactionLevel();
    engine.BeginTrans();
    try {
        work();
        engine.CommitTrans();
    } catch (...) {
        if (engine.transactionLevel() > outer)
            engine.Rollback();
        throw;
    }
}

} // namespace velpino
