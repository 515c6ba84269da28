#pragma once
// The lists of the single VAT register window: the final settlements of the year (shown, printed, and the year's
// final prints deleted so that they can be printed again), and the invoices with deferred VAT of a register.

#include <QDate>
#include <QString>
#include <QVariantList>
#include <utility>

class Globale;
class Mdb;
class Mpu;

namespace vatregisters {

// The settlement lines of the year as the list grid shows them, with the values to bind.
std::pair<QString, QVariantList> SorgenteElencoChiusure(int anno);
// The fixed-width print of those lines, on a job whose output is chosen.
void StampaElencoChiusure(Globale& ge, Mdb& db, Mpu& st);
// The settlements of the year as the separate registers list them: per settlement the credit it started from, the
// registers of its period with their ranges and VAT, the balance, the interest and the payment or credit.
void StampaElencoChiusureEffettuate(Globale& ge, Mdb& db, Mpu& st);
// Deletes the year's final prints in one transaction: protocol ranges, settlements and their lines, the final
// marks of the totals, the credit carried; then the register's first page goes back to 1.
void EliminaStampeDefinitiveAnno(Globale& ge, Mdb& db, int annoPagine);

// The first and last registration date of the register's deferred-VAT invoices, paid or not yet paid (the empty
// date when there is none).
std::pair<QDate, QDate> DateFattSosp(Mdb& db, const QString& riva, bool pagate);
void StampaElencoFattSosp(Globale& ge, Mdb& db, Mpu& st, const QString& riva, const QDate& da, const QDate& aa,
                          bool pagate);

} // namespace vatregisters
