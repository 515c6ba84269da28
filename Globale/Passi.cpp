#include "Globale/Passi.h"

#include "platform/Dialogs.h"

#include <QWidget>

namespace quendal {

bool MostraPassi(const Passi& passi, const QString& caption, QWidget* finestra) {
    for (const Passo& p : passi) {
        if (p.tipo == Passo::Domanda) {
            if (platform::dialogs().message(p.testo, caption, platform::Buttons::YesNo, platform::Icon::None, 1) !=
                platform::Answer::Yes)
                return false;
            continue;
        }
        if (p.tipo != Passo::Rifiuto || !p.testo.isEmpty())
            platform::dialogs().message(p.testo, caption);
        if (p.tipo == Passo::Rifiuto) {
            if (finestra && !p.campo.isEmpty())
                if (QWidget* f = finestra->findChild<QWidget*>(p.campo))
                    f->setFocus();
            return false;
        }
    }
    return true;
}

} // namespace quendal
