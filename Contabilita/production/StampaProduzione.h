#pragma once
// The print of a written production run: its unload document, then its load document on a new page, on one job.

#include "Contabilita/documents/Documento.h"
#include "Contabilita/production/Produzione.h"

class Globale;
class Mdb;

namespace production {

// Nothing is printed when the output is not confirmed; a document that cannot be printed is told through `chi`.
void StampaProduzione(Globale& ge, Mdb& db, const DocumentiProduzione& d, const rows::Interlocutore& chi);

} // namespace production
