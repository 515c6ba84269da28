#include "OCX/Rt/Interrogazione.h"

namespace brelano {

namespace {
FinestraRicerca& registrata() {
    static FinestraRicerca f;
    return f;
}
} // namespace

void registraFinestraRicerca(FinestraRicerca finestra) {
    registrata() = std::move(finestra);
}

std::optional<QVariant> apriFinestraRicerca(const RichiestaRicerca& r, QWidget* opener) {
    if (!registrata())
        return std::nullopt;
    // A copy: the window may register another one while it is open.
    const FinestraRicerca f = registrata();
    return f(r, opener);
}

} // namespace brelano
