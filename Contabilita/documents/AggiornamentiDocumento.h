#pragma once
// What a document's save does to other tables through the links of its rows: order rows fulfilled, job plan rows
// used, supplier prices paid, and the identity NL1 of every new row. They run inside the save's transaction, on the
// rows about to be written; a missing order or job row is told (added to `avvisi`) and skipped.

#include "Contabilita/documents/Documento.h"

#include <QStringList>

namespace documents::aggiornamenti {

// The updates of a save, each under its own condition: supplier orders on every save of a supplier load and prices on
// its first (unless `aggiornaPrezzi` is false), customer orders on every save of a customer document that unloads or
// moves nothing, job rows on every save of an unload, jobs closed, load numbers and NL1 on every save. A stored
// document saved again marks only the order and job rows that no stored row balances or uses yet (a rest picked into
// it): one it had closed and the user opened again by hand stays open. What its rows no longer balance or use was
// opened again first (riapreOrdini, riapreCommesse with the rows being saved).
void dopoRegistrazione(Mdb& db, RigheDocumento& righe, const QString& cfp, const QString& cs, bool nuovo,
                       const QString& cliFor, bool aggiornaPrezzi, QStringList& avvisi);

// With `nuovo` false (a stored document saved again), a link some stored row already closes is left as it stands.
void ordiniCliente(Mdb& db, const RigheDocumento& righe, QStringList& avvisi, bool nuovo = true);
void ordiniFornitore(Mdb& db, const RigheDocumento& righe, QStringList& avvisi, bool nuovo = true);
void commesse(Mdb& db, const RigheDocumento& righe, QStringList& avvisi, bool nuovo = true);
// The jobs that rows invoicing them ask to close, closed with the save that stores the rows; and the states that rows
// picked from a job's plan set on their job.
void chiudeCommesse(Mdb& db, RigheDocumento& righe);
// Before the rows of a stored document are deleted: the order rows they balanced are open again, unless a row of
// another stored document balances them too. For a document saved again, `restano` are the rows that replace them:
// an order row they still balance is left as it stands.
void riapreOrdini(Mdb& db, const QString& tipoDoc, qint32 numero, int anno, const RigheDocumento& restano = {});
// The same for the job plan rows its unloading rows marked used.
void riapreCommesse(Mdb& db, const QString& tipoDoc, qint32 numero, int anno, const RigheDocumento& restano = {});
// Only prices the supplier already has for the item change; none is added.
void prezziFornitore(Mdb& db, const RigheDocumento& righe, const QString& fornitore);
// Unloads picked from a load that had no unload number: the load gets the next after the highest of the whole table
// (or the one another save gave it meanwhile) and the row the same. A load that is gone is told; the row keeps none.
void numeriCarico(Mdb& db, RigheDocumento& righe, QStringList& avvisi);
// Rows without an identity get the next ones after the highest of the whole table, in row order. Runs inside the
// write transaction, which every save holds whatever numbering lock it took, so two saves never share one.
void numeriLotto(Mdb& db, RigheDocumento& righe);

} // namespace documents::aggiornamenti
