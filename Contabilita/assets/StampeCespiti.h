#pragma once
// The prints of the asset register: the register of a year (a block per asset with cost, previous fund, quota,
// accumulated fund and residual, totals per category and overall), the historical cards (each asset's schedule
// year by year), and the card of one asset. Every amount comes from the schedule computation; nothing is written.

#include "Contabilita/assets/SchedaCespite.h"

#include <QString>
#include <QStringList>

class Globale;
class Mdb;
class Mpu;

namespace assets {

struct DatiCespite;

enum class OrdineStampa { Numero, Dal, Codice, Descrizione };

struct OpzioniStampa {
    int FinoAllAnno = 0;
    QString DaCat, AaCat;
    bool NoAmmCompl = false;
    bool NoDismesso = false;
    int SoloAnnoEntrInFunz = 0; // 0: every year of entry into service
    bool schede = false;        // the historical cards instead of the register
    OrdineStampa ordine = OrdineStampa::Dal;
};

// The seven amounts the prints add up.
struct TotaliCespiti {
    Money Costo, FondoPrec, QuotaAnno, Accantonato, Residuo, Dismissioni, PlusMinusValenza;
    void aggiunge(const TotaliCespiti& t);
};

// The schedule as fixed-width lines, heading first; the lines of a year's totals end with "*".
QStringList righeScheda(const SchedaCespite& scheda);

// The register or the cards of a selection on a job whose output was confirmed; the overall totals.
TotaliCespiti stampaCespiti(Globale& ge, Mdb& db, Mpu& mpu, const OpzioniStampa& o);

// The card of one stored asset with its schedule up to its last year, on a job whose output was confirmed.
void stampaSchedaCespite(Globale& ge, Mdb& db, Mpu& mpu, qint32 numero);

} // namespace assets
