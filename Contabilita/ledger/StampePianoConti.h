#pragma once
// The prints of the chart of accounts: the chart group by group, and the accounts carrying a balance-adjustment
// amount. Each asks for its output first; a refused choice prints nothing.

class Globale;
class Mdb;

namespace ledger {

void StampaPianoDeiConti(Globale& ge, Mdb& db);
void StampaContiConRettifiche(Globale& ge, Mdb& db);

} // namespace ledger
