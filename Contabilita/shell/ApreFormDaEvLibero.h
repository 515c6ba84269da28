#pragma once
// The "..." button of a look-up field: reopens the master-data window of the field's table on the typed code.

#include <QString>
#include <QVariant>

class Globale;

namespace shell::ApreFormDaEvLibero {

struct ArchivioDaCampo {
    QString tabella; // in capitals
    QString finestra;
    int diritti;
};

// The row of that table name (any case), or nullptr for a table that has no master window here.
const ArchivioDaCampo* archivioDi(const QString& nomeTabella);

void ApreArchivioDaEvLibero(Globale& ge, const QString& nomeTabella, const QVariant& codiceDaAprire);

} // namespace shell::ApreFormDaEvLibero
