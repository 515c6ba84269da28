/*
 * Runs a print in a fixed order: the output choice, the caller's print on the job, then EndDoc if
 * the options ask for it.
 */
#include "Contabilita/windows/LavoroStampa.h"

#include "platform/WaitCursor.h"

#include <optional>

namespace windows {

bool LavoroStampa::conferma(const OpzioniLavoro& o) {
    return job_.ConfermaStampa(o.suStampante, &host_, o.noVideo, o.pdfConsenti, o.noStampante);
}

bool LavoroStampa::eseguiStampa(const OpzioniLavoro& o, const std::function<bool(Mpu& job, bool grafico)>& stampa) {
    if (!conferma(o))
        return false;
    bool stampato = false;
    {
        std::optional<platform::WaitCursor> attesa;
        if (o.attesa)
            attesa.emplace();
        stampato = stampa(job_, o.grafico && !job_.SuVideo());
    }
    // Ended once the wait cursor is gone: the screen preview opens here.
    if (o.chiude && stampato)
        job_.EndDoc();
    // True means the output was chosen, not that anything was printed: a print that returned false
    // ends here too.
    return true;
}

} // namespace windows
