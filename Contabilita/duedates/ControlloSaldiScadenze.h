#pragma once
// The check of the open due dates of every customer or supplier against the party's ledger balance of the working
// year (opening entries included): the rows and their text print. No widget.

#include "platform/Money.h"

#include <QString>
#include <vector>

class Globale;
class Mdb;
class Mpu;

namespace duedates {

struct RigaControlloSaldi {
    QString Cod;
    QString RagSoc;
    Money Contabile; // debit less credit; a supplier's credit balance is negative
    Money Scadenze;  // open due dates, with the sign of the ledger
    Money Differenza() const { return Scadenze - Contabile; }
};

class ControlloSaldiScadenze {
public:
    ControlloSaldiScadenze(Globale& ge, Mdb& contabilita, Mdb& scadenzario);

    // Every party of the side ("C" or "F") in code order; with `soloDiversi` only those whose balances differ.
    std::vector<RigaControlloSaldi> Righe(const QString& cfp, bool soloDiversi) const;
    // The print on an opened job: header, one line per row, closing line; no totals.
    void Stampa(Mpu& st, const QString& cfp, bool soloDiversi) const;

private:
    Globale& ge_;
    Mdb& contabilita_;
    Mdb& scadenzario_;
};

} // namespace duedates
