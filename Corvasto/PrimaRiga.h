#pragma once
// What a caller most often asks of a query and then closes it: is there a row, what is the first value of the first
// row, and each row in turn. The recordset is read-only and closed before the answer is given.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

class Mdb;
class mRecordSet;

namespace corvasto {

// True when `sql` gives at least one row.
bool esiste(Mdb& db, const QString& sql, const QVariantList& params = {});
// The first field of the first row; null when there is no row.
QVariant primo(Mdb& db, const QString& sql, const QVariantList& params = {});
// Each row of `sql`, in order, handed to `riga`: read in one pass, as a snapshot, so that a sort or a grouping runs
// once; the recordset is closed however the walk ends.
void perOgniRiga(Mdb& db, const QString& sql, const QVariantList& params, const std::function<void(mRecordSet&)>& riga);

} // namespace corvasto
