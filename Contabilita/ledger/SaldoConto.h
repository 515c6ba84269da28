#pragma once
// The balance box of an account, customer or supplier: its opening balance, debit, credit and balance in the
// working year, from every entry of the year whatever its date, as four printable lines.

#include "platform/Money.h"

#include <QString>
#include <QStringList>

class Globale;
class Mdb;

namespace ledger {

struct SaldoConto {
    Money apertura;
    Money dare;
    Money avere;
    Money saldo() const { return apertura + dare - avere; }
};

// `cfp`: "P" an account, "C" a customer, "F" a supplier.
SaldoConto leggeSaldoConto(Globale& ge, Mdb& db, const QString& conto, const QString& cfp, int anno);
// Opening balance, debit, credit and balance, each a caption and the amount in the company's currency mask.
QStringList righeSaldo(const Globale& ge, const SaldoConto& s);

} // namespace ledger
