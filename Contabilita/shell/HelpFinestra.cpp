/*
 * Picks the help keys for a window in three steps: none without a help topic, else those of the
 * first visible QvHelp control outside a grid, else keys built from the window's object name.
 */
#include "Contabilita/shell/HelpFinestra.h"

#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"

namespace shell {

std::optional<brelano::ChiaviHelp> HelpFinestra(const QWidget* finestra) {
    if (Globale::HelpContextID(finestra) == 0)
        return std::nullopt;
    // A grid's own help control tells about the grid, not the window.
    const auto dellaGriglia = [finestra](const QWidget* h) {
        // Stops at the window itself, so a grid enclosing the window is not counted.
        for (const QWidget* p = h->parentWidget(); p && p != finestra; p = p->parentWidget())
            if (qobject_cast<const Grid*>(p))
                return true;
        return false;
    };
    for (const brelano::QvHelp* h : finestra->findChildren<brelano::QvHelp*>())
        if (h->isVisible() && !dellaGriglia(h))
            return h->chiavi();
    return brelano::chiaviHelp(brelano::QvHelp::cartellaProgramma(), {}, finestra->objectName(),
                               QStringLiteral("QvHelp1"), true);
}

} // namespace shell
