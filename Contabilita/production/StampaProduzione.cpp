/*
 * Sends the unload document and then the load through one StampaDocumento and one shared job,
 * which is opened before the loop and ended after it.
 */
#include "Contabilita/production/StampaProduzione.h"

#include "Contabilita/docprint/StampaDocumento.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"

namespace production {

void StampaProduzione(Globale& ge, Mdb& db, const DocumentiProduzione& d, const rows::Interlocutore& chi) {
    windows::LavoroStampa proprio(ge);
    Mpu& job = proprio.job();
    if (!proprio.conferma({.noVideo = true}))
        return;
    job.Apri();
    docprint::StampaDocumento sd(ge, db, chi);
    docprint::LavoroCondiviso lavoro(job);
    const std::pair<QString, qint32> documenti[] = {{d.TipoScarico, d.NumScarico}, {d.TipoCarico, d.NumCarico}};
    for (const auto& [tipo, numero] : documenti) {
        docprint::RichiestaStampa r{.tipo = tipo, .numero = numero, .anno = ge.Anno, .copie = 1, .senzaDomande = true};
        // A document that fails does not end the loop, so the load is still tried after a refused
        // unload. `avvisa` may be unset.
        if (const quendal::Esito e = sd.stampa(r, &lavoro); e && !e->messaggio.isEmpty() && chi.avvisa)
            chi.avvisa(e->messaggio);
    }
    job.EndDoc();
}

} // namespace production
