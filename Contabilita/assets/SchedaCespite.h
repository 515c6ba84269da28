#pragma once
// The depreciation schedule of one asset, computed from its movement rows alone: year by year the cost, the fund of
// the previous years, the quota of the year, the accumulated fund and the residual, and on a final disposal the plus
// or minus value. No window and no database: the asset window, the row proposals, the automatic quotas and the
// prints all call the same function on the rows they hold or read.

#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

class Mdb;

namespace assets {

// The causal codes of the movement rows.
inline const QString kCosto = QStringLiteral("100");          // depreciable cost
inline const QString kRivalutazione = QStringLiteral("200");  // revaluation (+) or write-down (-), with the fund change
inline const QString kDismParziale = QStringLiteral("300");   // partial disposal, with the fund released
inline const QString kFondoPregresso = QStringLiteral("390"); // fund of the years before the register
inline const QString kQuota = QStringLiteral("400");          // depreciation quota of the year
inline const QString kDismissione = QStringLiteral("500");    // final disposal at the sale price

// A row of MovCesp_r.
struct MovimentoCespite {
    qint32 Num = 0;
    qint32 Posi = 0;
    int Anno = 0;
    QString Cau;
    QString Estremi;
    QString Note;
    Money Importo;
    Money StornoFondoDismParz;
    Money P;
    bool Automatica = false; // written by the automatic quota, which alone removes it
};
using MovimentiCespite = std::vector<MovimentoCespite>;

// A line of the schedule grid: a movement (with Num), the second line of a 200/300 movement (same Num), the totals
// of a year, the plus/minus value, or the missing-years error.
struct RigaScheda {
    enum class Genere { Movimento, Fondo, Totali, PlusMinus, Errore };
    Genere genere = Genere::Movimento;
    QString Anno; // empty on totals and error lines
    QString DescrCau;
    QString Estremi; // the movement's references and note, or the label of a computed line
    QString Note;    // a movement's note alone (also in Estremi)
    Money Importo;
    Money Costo, FondoPrec, QuotaAnno, Accantonato, Residuo; // totals lines only
    qint32 Num = 0;                                          // 0 on computed lines
    bool totali = false;
};

// What the card stores about its last computation: the last year of movements and the completed flag. For an
// asset open in the window these are the card's own fields, not the row being edited.
struct StatoCespite {
    int Anno = 0;
    bool AmmCompl = false;
};

struct SchedaCespite {
    // The figures of the last year up to the year asked for. FondoPrec and QuotaAnno are 0 for a completed asset
    // whose last year comes before the year asked for, and FondoPrec is 0 after a final disposal.
    Money Costo, FondoPrec, QuotaAnno, Accantonato, Residuo;
    Money Dismissioni;      // sale price of a final disposal in the last year
    Money PlusMinusValenza; // sale price less residual; positive is a gain
    QString AnniMancanti;   // "/2004/2007": years without rows while something is left to depreciate
    int ultimoAnno = 0;     // 0: no row up to the year asked for
    std::vector<RigaScheda> righe;
};

using DescrizioneCausale = std::function<QString(const QString& cau)>;

// The schedule of the rows up to `finoAnno`, read in year, causal and position order whatever their order here.
SchedaCespite calcolaScheda(const MovimentiCespite& movimenti, int finoAnno, const StatoCespite& stato,
                            const DescrizioneCausale& descrizione = {});

// The asset's depreciable cost over all its rows: costs and revaluations less partial disposals, every year.
Money costoCespite(const MovimentiCespite& movimenti);

// The asset's last year of movements: its last quota year (or 390 year), a later disposal, else its cost year, then
// a later partial disposal or revaluation.
int ultimoAnnoCespite(const MovimentiCespite& movimenti);

// The quota of a year at `perc` % of `costo`, rounded to cents, capped at `residuo`; when capped, the percentage
// becomes the quota's share of the cost cut to two decimals. Refused when the share cannot be taken (zero cost).
struct Quota {
    Money importo;
    Money perc;
    bool ridotta = false; // capped at the residual
};
quendal::Esito calcolaQuota(Money costo, Money perc, Money residuo, Quota& out);
// The percentage as the rows' Estremi write it: "20%", "12,5%".
QString testoPercentuale(Money perc);

// The rows of one asset as stored, and the causal descriptions, for the callers that read the company database.
MovimentiCespite leggeMovimenti(Mdb& db, qint32 nCesp);
DescrizioneCausale descrizioniCausali(Mdb& db);

} // namespace assets
