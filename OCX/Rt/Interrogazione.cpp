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

bool finestraRicercaRegistrata() {
    return static_cast<bool>(registrata());
}

bool apriFinestraRicerca(const RichiestaRicerca& r, QWidget* opener) {
    if (!registrata())
        return false;
    // A copy: the window may register another one while it is open.
    const FinestraRicerca f = registrata();
    f(r, opener);
    return true;
}

QVariant& risultatoRicerca() {
    static QVariant v;
    return v;
}

} // namespace brelano
