#pragma once
// The opening of a new financial year and the bulk deletions of registrations, as plain runs over the company's open
// databases: no window, no message. Each run is one transaction under its table locks; a refusal comes back with the
// user's text.

#include "Globale/Esito.h"

#include <QString>

class Globale;
class Mdb;

namespace yearend {

// The year the window proposes: the highest year of ANNI plus one.
int annoProposto(Globale& ge, Mdb& db);
// Amounts of a year from 2002 on are in euro.
bool annoInEuro(int anno);

// A new year: only the one after the highest year. The row of ANNI copies the working year's version and VAT
// period; the VAT registers pass to the new year with no protocol printed. A refusal without text for year 0.
quendal::Esito controllaNuovoAnno(Globale& ge, Mdb& db, int anno);
QString domandaNuovoAnno(int anno);
quendal::Esito creaNuovoAnno(Globale& ge, Mdb& db, int anno);
// The message before the program ends: the euro note when the working year is in lire and the new one in euro, the
// stock note when documents moved stock.
QString messaggioNuovoAnno(Globale& ge, Mdb& db, int anno);

// Deletion of the working year with every registration of it (journal, documents and stock, VAT settlements and
// totals). When it was the newest year, the VAT registers go back to the year before, with its last printed
// protocols.
quendal::Esito controllaEliminaAnno(Globale& ge, Mdb& db);
QString domandaEliminaAnno(Globale& ge);
QString richiestaAnnoEliminaAnno(Globale& ge); // the prompt of the box where the year is typed again
bool confermaDigitata(Globale& ge, const QString& digitato);
quendal::Esito eliminaAnno(Globale& ge, Mdb& db);

// Deletion of the registrations of every year: all due dates (scadenzario) and/or all orders and offers, the order
// links of the document rows cleared. Confirmed by typing the working year, as the deletion of a year.
QString domandaEliminaIndipendenti();
QString richiestaAnnoEliminaIndipendenti(Globale& ge);
quendal::Esito eliminaIndipendenti(Globale& ge, Mdb& contabilita, Mdb& scadenzario, bool scadenze, bool ordini);

// Deletion of the working year's journal entries numbered from `da` to `a`, and/or of all its documents.
QString domandaEliminaRegistrazioni();
quendal::Esito eliminaRegistrazioni(Globale& ge, Mdb& db, bool articoli, qint32 da, qint32 a, bool documenti);

} // namespace yearend
