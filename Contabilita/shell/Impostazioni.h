#pragma once
// A window's own setting written to the company file as the user changes it; a write that fails is told at once, so
// the user knows the choice will not be there next time.
#include "Globale/Globale.h"
#include "platform/Dialogs.h"

namespace shell {

inline bool ScriveImpostazione(Globale& ge, const QString& sezione, const QString& chiave, const QString& valore) {
    if (ge.WritePrivateProfileStringx(sezione, chiave, valore, ge.dbx))
        return true;
    platform::dialogs().message(QStringLiteral("Impostazioni NON salvate: impossibile scrivere il file ") + ge.dbx,
                                ge.captionPrincipale());
    return false;
}

} // namespace shell
