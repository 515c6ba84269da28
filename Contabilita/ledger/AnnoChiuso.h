#pragma once
// Registrations into a year whose closing entries exist: every save of an entry asks before it changes the balances
// the closing carried over. Kept beside the ledger, below the windows and runs that save entries, so that each can
// ask it without reaching into the year-end runs.

#include "Globale/Esito.h"

#include <QString>
#include <functional>

class Mdb;

namespace ledger {

// Origin codes of the automatic entries (Articoli.CREATOINAUTOMATICO).
inline constexpr int kChiusuraPatrimoniali = 91;
inline constexpr int kGiroUtilePerdita = 92;
inline constexpr int kAperturaSaldi = 93;
inline constexpr int kGiroEconomici = 94;

// The closing entries of `anno` exist (revenue and cost, profit or loss, or balance-sheet closing). Read under the
// ARTICOLI numbering lock that the closing runs hold, so a save and a run never interleave.
bool AnnoChiuso(Mdb& db, int anno);
// The question asked before a registration of `anno` is saved into the closed year (Yes/No, No the default).
QString DomandaAnnoChiuso(int anno);

} // namespace ledger
