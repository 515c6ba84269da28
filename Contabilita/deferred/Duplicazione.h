#pragma once
// A new document begun as a copy of a stored one, possibly of another type (a delivery note becoming an invoice):
// the header data and, when the user wants them, the rows, without their links to orders, jobs and lots.

#include "Contabilita/documents/Documento.h"
#include "Globale/Esito.h"

class Globale;
class Mdb;

namespace deferred {

// Fills `doc` with a new document of type `tipo`, dated today, copied from document `numero` of type `tipoSorgente`
// and year `anno`. Nothing happens for number 0; a type that fails its check is refused. The rows are copied when
// the Interlocutore says Yes to "Copio anche le righe"; rows that take part in lot traceability are left out, each
// with its notice.
quendal::Esito Sdoppia(Globale& ge, Mdb& db, documents::Documento& doc, const QString& tipo,
                       const QString& tipoSorgente, int anno, qint32 numero);

} // namespace deferred
