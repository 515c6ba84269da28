#pragma once
// Folder operations of the restore: a private extraction folder beside the destination, and the swap of the
// extracted folder for the destination by rename, so that the destination is never half restored and its former
// content is kept whole.

#include <QString>

#include <optional>

namespace orlevant {

// The prefix of the extraction folders of a restore, beside its destination.
inline QString prefissoEstrazione() {
    return QStringLiteral(".ripristino");
}

struct Scambio {
    bool ok = false;
    QString copia;  // where the destination's former content now lies; empty when there was none
    QString errore; // for the log
};

// `nuova` takes the place of `destinazione`. A destination that exists is renamed aside first (to a name of its own,
// beside it, never one that exists); an empty folder is removed instead. When the last rename fails the destination
// is put back. Both must lie on the same file system (they are siblings). While the two renames run, a record beside
// the destination names both folders, so that a swap cut off between them can be finished or undone.
Scambio scambiaCartella(const QString& nuova, const QString& destinazione, const QString& suffisso);

// A swap cut off between its two renames: the destination missing, its former content and the restored folder beside
// it.
struct ScambioInterrotto {
    QString destinazione, precedente, ripristinata;
};
// The swap cut off at `destinazione`, if any. A record left by a swap that got to its end, or that never began, is
// removed here with what that swap left (a restored folder that never took the destination's place).
std::optional<ScambioInterrotto> scambioInterrotto(const QString& destinazione);
// Finishes the swap (the restored folder takes the destination's place) or undoes it (the former content goes back,
// the restored folder is removed), then removes the record. False, with `errore`, when the rename fails: nothing
// changed then.
bool chiudeScambio(const ScambioInterrotto& s, bool completa, QString* errore);

} // namespace orlevant
