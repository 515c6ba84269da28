#pragma once
// The rules of a payment code's instalments, without any window: the automatic descriptions (of one instalment, of
// a whole code of either coding), the ranges of the rule fields and the boxes that exclude each other, what a new
// instalment starts with and what its confirmation refuses, and the test of a whole code on a sample invoice.
// Dates come from the due-date calculation of the suite (Scadenzario), never from a copy of it.

#include "Contabilita/duedates/Scadenzario.h"
#include "Globale/Esito.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace paymentterms {

using quendal::Esito;
using quendal::Rifiuto;

// One instalment as the window edits it: its rule, its row number and its description.
struct RigaRata : duedates::RataPagamento {
    qint32 num = 0;
    QString Descrizione;
};

// The month choice of "Scadenza mesi dalla data fattura": position n is n months ("nel mese", "30gg  1 mese", ...).
QStringList VociMesi();
// The month lists of the shift windows: position n is month n, 0 none ("", "gen", ... "dic").
QStringList VociMeseBreve();
// The percentage hint shown beside "% sull'importo totale".
QString TestoPercentuale();

// The leading whole number of a typed text, as the fields read it ("12ab" 12, "" 0).
int NumeroIniziale(const QString& testo);

// ---- descriptions

// One instalment, `descrizioneTipo` being what the kind field shows (empty, a description or "NON ESISTE").
QString CreaDescrizioneRate(const duedates::RataPagamento& r, const QString& descrizioneTipo);
// The kind that all the rows share, "05" when they differ or there are none.
QString TipoComune(const std::vector<RigaRata>& righe);
// The code's description of the new coding (at most 35 characters): the first line of a single row's description,
// or the common kind's description followed by a short piece per row. Nothing when there is no row.
std::optional<QString> DescrizioneNuovaCodifica(const std::vector<RigaRata>& righe, const QString& descrizioneTipo);
// The code's description of the old coding (at most 35 characters).
QString DescrizioneVecchiaCodifica(const QString& descrizioneTipo, int primaSc, int numeroSc, int giornoSc, int mese,
                                   const QString& descrizioneMese);

// ---- fields

// Whether a value typed in a rule field stays; one that does not is emptied. Fields not named here take anything.
bool ValoreAmmesso(const QString& campo, int valore);
// Ticking one of FineMese, DataFattura, GiornoFisso unticks the others (and clears GGFisso, but for GiornoFisso).
void Accoppia(duedates::RataPagamento& r, const QString& casellaSpuntata);

// ---- the instalment editor

// The percentages of the rows, summed exactly.
Money TotalePercentuale(const std::vector<RigaRata>& righe);
// A new instalment after `righe` (in the grid's order): number and months one above the last row's, the percentage
// still missing to 100 (0 when past it), end of month, kind "01". Refused when the code has its ten already.
Esito NuovaRata(const std::vector<RigaRata>& righe, RigaRata& nuova);
// The refusal of confirming `r`; `rataMemorizzata` is the number the row had when it was opened.
Esito ConfermaRata(const RigaRata& r, int rataMemorizzata, const std::vector<RigaRata>& righe);

// ---- the test of a whole code

// The lines of the test list for an invoice of `importo` on `dtFattura`: each instalment's date and amount, then the
// total. Shows what the due-date calculation shows (the amount check, the shift windows).
QStringList TestCodice(const duedates::Scadenzario& sc, const std::vector<RigaRata>& righe, const QDate& dtFattura,
                       Money importo);
// An amount as the test list writes it: decimal comma, no thousands separator, no trailing zeros.
QString ImportoTesto(Money m);

} // namespace paymentterms
