#pragma once
// Folder operations of the restore: a private extraction folder beside the destination, and the swap of the
// extracted folder for the destination by rename, so that the destination is never half restored and its former
// content is kept whole.

#include <QString>

namespace orlevant {

// A new folder (mode 0700) inside `parent`, named for a restore; empty when it cannot be made.
QString creaCartellaEstrazione(const QString& parent);

struct Scambio {
    bool ok = false;
    QString copia;  // where the destination's former content now lies; empty when there was none
    QString errore; // for the log
};

// `nuova` takes the place of `destinazione`. A destination that exists is renamed aside first (to a name of its own,
// beside it, never one that exists); an empty folder is removed instead. When the last rename fails the destination
// is put back. Both must lie on the same file system (they are siblings).
Scambio scambiaCartella(const QString& nuova, const QString& destinazione, const QString& suffisso);

} // namespace orlevant
