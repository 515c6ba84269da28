#pragma once
// What a window's rules have it tell the user, in order, when a plain refusal (Esito.h) is not enough: a notice goes
// on, a question answered No stops, a refusal stops (and the field named `campo` takes the focus); a refusal without
// text stops silently, its reason told already. The rules return the steps; the window shows them.

#include <QString>
#include <vector>

class QWidget;

namespace quendal {

struct Passo {
    enum Tipo { Avviso, Domanda, Rifiuto };
    Tipo tipo;
    QString testo;
    QString campo = {};
    bool operator==(const Passo&) const = default;
};
using Passi = std::vector<Passo>;

// Shows `passi` in order through the dialog service, titled `caption`: true when the caller goes on (no refusal,
// every question answered Yes). A refused step's `campo` is looked up among the children of `finestra`.
bool MostraPassi(const Passi& passi, const QString& caption, QWidget* finestra = nullptr);

} // namespace quendal
