#pragma once
// The invoice list of one VAT register and one kind of party over the working year: each taxable line of each
// registered invoice by party, a total per party, the grand total and, on request, the totals by VAT code. The
// totals by code are the print's own: two workstations printing at once never mix them.

#include "Contabilita/ledger/Codici.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <vector>

class Globale;
class Mdb;
class Mpu;

namespace vatcodes {

struct OpzioniElencoFatture {
    int Anno = 0;
    QString CFP = ledger::kLatoCliente.toString();  // "C" customers, "F" suppliers
    QString DaConto, AaConto;                       // party codes, both included, compared as text
    QString SoloContoCliFor;                        // only parties of this summary account; empty: all
    QString Riva;                                   // the VAT register; empty selects nothing
    QDate DaDt, AaDt;                               // registration dates, both included
    QString SoloControp, SoloCodIva, SoloCategoria; // taxable-line filters; empty: all
    bool SoloConsumatoriFin = false;                // customers only
    bool PerDescrizione = false;                    // parties by name instead of by code
    bool TotXCodIva = false;
    bool SoloTot = false;
};

struct TotaleCodiceIva {
    QString Cod, Descrizione;
    Money Imponibile, Iva, IvaInd;
};

struct TotaliElencoFatture {
    Money Imponibile, Iva; // Iva includes the non-deductible VAT
    int parti = 0;         // parties printed
    // Codes of CodiciIva with any amount, in code order; lines whose code is not in the table count in no row.
    std::vector<TotaleCodiceIva> perCodice;
};

// Prints the list on a job whose output was chosen, and ends it.
TotaliElencoFatture stampaElencoFatture(Globale& ge, Mdb& db, Mpu& mpu, const OpzioniElencoFatture& o);

} // namespace vatcodes
