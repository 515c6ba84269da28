/*
 * Tells with one existence query whether a year has closing entries, and builds the question to
 * put before such a year is changed.
 */
#include "Contabilita/ledger/AnnoChiuso.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/PrimaRiga.h"
#include "platform/Letterale.h"

namespace ledger {

namespace {
using platform::s;
} // namespace

bool AnnoChiuso(Mdb& db, int anno) {
    // One entry with any of the three origins is enough; opening entries (kAperturaSaldi) do not
    // count as a closing.
    return corvasto::esiste(db, s("SELECT 1 FROM Articoli WHERE Anno = ? AND CREATOINAUTOMATICO IN (?, ?, ?) LIMIT 1"),
                            {anno, kGiroEconomici, kGiroUtilePerdita, kChiusuraPatrimoniali});
}

QString DomandaAnnoChiuso(int anno) {
    const QString a = QString::number(anno);
    return s("Le scritture di chiusura dell'anno ") + a +
           s(" sono già state registrate: questa registrazione ne cambia i saldi e la chiusura dell'anno ") + a +
           s(" dovrà essere eseguita di nuovo.\nRegistro comunque ?");
}

} // namespace ledger
