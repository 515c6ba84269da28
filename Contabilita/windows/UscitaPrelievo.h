#pragma once
// Leaving a pick-up window (orders, job material) that has put rows into the caller's document by any way but its
// two buttons: Escape or the window frame. Rows picked are not dropped unasked: the user keeps them, takes them back
// or goes on picking.

#include <QString>
#include <functional>

namespace windows {

inline const QString kDomandaChiusuraPrelievo =
    QStringLiteral("Confermare le righe inserite sul documento?\n(No: le righe inserite vengono tolte)");

// Asks kDomandaChiusuraPrelievo (Sì/No/Annulla) under `titolo`. Sì runs `conferma`, the window's "Conferma"; Annulla
// leaves the window open. True only on No: the caller takes the rows back and closes.
bool TogliereRighePrelievo(const QString& titolo, const std::function<void()>& conferma);

} // namespace windows
