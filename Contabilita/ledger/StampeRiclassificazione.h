#pragma once
// The control prints of a reclassification scheme: its codes with the accounts grouped on each and the balance each
// brings (the side rule applied), and the chart of accounts with the codes each account is grouped on. Each asks
// for its output first; a refused choice prints nothing.

#include "platform/Money.h"

#include <QString>

class Globale;
class Mdb;

namespace ledger {

// The balance an account brings to a code: opening + debit - credit, turned to 0 when the side rule ("D" debit
// only, "A" credit only) excludes it.
Money saldoSuCodice(Money saldo, const QString& da);

void StampaCodiciRiclassificazione(Globale& ge, Mdb& db, const QString& tipo, const QString& descrizioneTipo,
                                   const QString& causaleEsclusa);
void StampaContiRiclassificazione(Globale& ge, Mdb& db, const QString& tipo, const QString& descrizioneTipo);

} // namespace ledger
