#pragma once
// The due-date text printed on an invoice (FattureCli.ScadPag): each instalment of the payment terms as its amount,
// its due date and " - ", lines kept under 80 characters, the whole within the field's 255 characters.

#include "platform/Money.h"

#include <QDate>
#include <QString>

class Globale;
class Mdb;
struct RateScadenze;

namespace documents {

inline constexpr int kLunghezzaScadPag = 255;

// The text of instalments already computed; slots of amount 0 are skipped. An item that would pass the field's
// length is left out whole, so no amount is ever printed cut.
QString TestoRate(const RateScadenze& rate);

// The instalments that `pagamento` gives for `importo` on `dt`, as text; empty when the code makes none.
QString TestoScadenze(Globale& ge, Mdb& db, const QDate& dt, Money importo, const QString& pagamento);

} // namespace documents
