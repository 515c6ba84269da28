#pragma once
// The import of one document type's documents from another company's archive: each document that the company does
// not hold yet (same type, number and year) arrives whole, header and rows, with new row identities. The other
// archive is opened with its own password and never written; its structure is checked before anything is read.

#include "Globale/Esito.h"

#include <QString>
#include <QStringList>
#include <variant>

class Globale;
class Mdb;

namespace deferred {

struct EsitoImportazione {
    int importati = 0;
    int presenti = 0; // already in the company: passed over, unchanged
    QString messaggio;
};

// Imports into `db` every document of type `tipo` of the archive at `percorso`, opened with `password` (empty: a file
// without password). Refused, with nothing written, when the archive is the company's own, cannot be opened, or
// lacks a table or field the import reads (or holds it with another type). Each document is written under the
// documents' lock in one transaction, its existence tested there: order links and load numbers, which would point
// at the other company's orders and loads, are cleared. A delivery note keeps its invoice (type, year, number) when
// the company holds that very invoice, imported before it or after it; otherwise it arrives to be invoiced. Row
// identities (NL1) are the company's next ones, lot links
// (NL2, NL3) cleared, and row keys given by the database. A document that fails stops the import, the ones before
// it stay imported.
std::variant<quendal::Rifiuto, EsitoImportazione> ImportaDocumenti(Globale& ge, Mdb& db, const QString& percorso,
                                                                   const QString& password, const QString& tipo);

} // namespace deferred
