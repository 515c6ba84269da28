#pragma once
// A window's own setting written to the company file as the user changes it; a write that fails is told at once, so
// the user knows the choice will not be there next time.
#include "Globale/Globale.h"
#include "platform/Dialogs.h"

namespace shell {

// The refusal naming the field `campo` (its caption) when the typed `valore` holds what a line of a settings file
// cannot hold; empty text when it may be written.
inline QString TestoNonAmmesso(const QString& campo, const QString& valore) {
    if (!valore.contains(QLatin1Char('\n')) && !valore.contains(QLatin1Char('\r')))
        return {};
    return QStringLiteral("il campo '") + campo +
           QStringLiteral("' non può contenere un ritorno a capo: scriverlo su una sola riga");
}

// `campo`: the caption of the field the user typed `valore` in, named when the value cannot be written.
inline bool ScriveImpostazione(Globale& ge, const QString& sezione, const QString& chiave, const QString& valore,
                               const QString& campo = {}) {
    if (const QString r = campo.isEmpty() ? QString() : TestoNonAmmesso(campo, valore); !r.isEmpty()) {
        platform::dialogs().message(QStringLiteral("Impostazioni NON salvate: ") + r, ge.captionPrincipale());
        return false;
    }
    if (ge.WritePrivateProfileStringx(sezione, chiave, valore, ge.dbx))
        return true;
    platform::dialogs().message(QStringLiteral("Impostazioni NON salvate: impossibile scrivere il file ") + ge.dbx,
                                ge.captionPrincipale());
    return false;
}

} // namespace shell
