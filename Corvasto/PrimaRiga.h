#pragma once
// The two questions a caller most often puts to a query and then closes it: is there a row, and what is the first
// value of the first row. The recordset is read-only and closed before the answer is given.

#include <QString>
#include <QVariant>
#include <QVariantList>

class Mdb;

namespace corvasto {

// True when `sql` gives at least one row.
bool esiste(Mdb& db, const QString& sql, const QVariantList& params = {});
// The first field of the first row; null when there is no row.
QVariant primo(Mdb& db, const QString& sql, const QVariantList& params = {});

} // namespace corvasto
