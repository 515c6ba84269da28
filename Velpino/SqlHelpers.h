#pragma once
// Small statement helpers of the upgrade's steps, over the database library's connection.

#include "Corvasto/Connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace velpino {

// Runs one statement with its values bound, stepping it to the end.
void exec(corvasto::Connection& c, const QString& sql, const QVariantList& params = {});
// The rows of a query, each a list of values.
QList<QVariantList> select(corvasto::Connection& c, const QString& sql, const QVariantList& params = {});
// The columns of a table of `schema`, upper-cased; empty when the table is missing.
QStringList columnsOf(corvasto::Connection& c, const QString& table, const QString& schema = QStringLiteral("main"));
// Adds a row with the given values; every other column takes its type's neutral value, as a row the programs add.
void insertRow(corvasto::Connection& c, const QString& table, const QVariantMap& values);
// The statements of an SQL script, comments left out.
QStringList splitScript(const QString& script);

// Runs `work` in one transaction, rolled back whatever it throws.
template <class F> void inTransaction(corvasto::Connection& c, F&& work) {
    exec(c, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        work();
        exec(c, QStringLiteral("COMMIT"));
    } catch (...) {
        if (c.inTransaction())
            exec(c, QStringLiteral("ROLLBACK"));
        throw;
    }
}

} // namespace velpino
