#pragma once
// The due-date text printed on an invoice (FattureCli.ScadPag): each instalment of the payment terms as its amount
// (a credit note's with the minus in front, "-5,00"), its due date and " - ", lines kept under 80 characters, the
// whole within the field's 255 characters. The text is stored with the document and printed as it stands.

#include "Contabilita/rows/Interlocutore.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>

class Globale;
class Mdb;
namespace duedates {

struct RateScadenze;

inline constexpr int kLunghezzaScadPag = 255;

// The text of instalments already computed; slots of amount 0 are skipped. An item that would pass the field's
// length is left out whole, so no amount is ever printed cut.
QString TestoRate(const duedates::RateScadenze& rate);

// A stored due-date text as it prints: an item's amount with the sign last ("5,00- 05.03.24"), as older texts hold
// it, reads with its minus in front; any other text stays as it is.
QString TestoScadenzeStampa(const QString& testo);

// The instalments that `pagamento` gives for `importo` on `dt`, as text; empty when the code makes none. The
// calculation's notices go to `chi`.
QString TestoScadenze(Globale& ge, Mdb& db, const QDate& dt, Money importo, const QString& pagamento,
                      const rows::Interlocutore& chi);

} // namespace duedates
