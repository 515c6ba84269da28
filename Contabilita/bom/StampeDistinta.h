#pragma once
// The bill-of-materials prints as text pictures on a print job whose output the caller has confirmed: the bill with
// its explosion and total cost, where-used, requirements and shortages, and the cost roll-up. Each reads what it
// prints from the company database, opens the job and ends it.

#include "Contabilita/bom/RegoleDistinta.h"

class Globale;
class Mpu;

namespace items {
struct Maschere;
}

namespace bom {

struct OpzioniStampaDistinta {
    QString Cod;
    bool TuttiLivelli = false;
    bool Costi = false; // each row at the component's last cost, and the total
};

// What the user is told once the print is done.
struct EsitoStampa {
    int troppiLivelli = 0;  // rows whose component's bill was not walked
    QStringList fuoriScala; // "component (item)" of rows whose quantity left the range
};

EsitoStampa StampaDistinta(Globale& ge, Mdb& db, Mpu& mpu, const items::Maschere& m, const OpzioniStampaDistinta& o);
void StampaImplosione(Globale& ge, Mdb& db, Mpu& mpu, const items::Maschere& m, const QString& componente,
                      const std::vector<Impiego>& righe);
EsitoStampa StampaFabbisogni(Globale& ge, Mdb& db, Mpu& mpu, const items::Maschere& m, const OpzioniFabbisogni& o,
                             const Fabbisogni& f);
// `categoria`: the category's code and description, empty for every category.
void StampaValorizzazione(Globale& ge, Mpu& mpu, const items::Maschere& m, const OpzioniValorizzazione& o,
                          const QString& categoria, const std::vector<ValoreProdotto>& valori, bool aggiornati);

} // namespace bom
