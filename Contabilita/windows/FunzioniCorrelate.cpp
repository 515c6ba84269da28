/*
 * Builds a group box of flat buttons from a list of links, where a click opens the link's form
 * through Globale and passes the window to the caller's callback if one came back.
 */
#include "Contabilita/windows/FunzioniCorrelate.h"

#include "Contabilita/shell/Campi.h"
#include "Globale/Globale.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

namespace windows {

QGroupBox* funzioniCorrelate(Globale& ge, QWidget* parent, const QString& nome,
                             std::span<const Collegamento> collegamenti,
                             const std::function<void(const QString& finestra, QWidget* aperta)>& aperta) {
    auto* funzioni = new QGroupBox(QStringLiteral("funzioni correlate"), parent);
    funzioni->setObjectName(nome);
    auto* lf = new QGridLayout(funzioni);
    int n = 0;
    for (const Collegamento& c : collegamenti) {
        auto* link = shell::nuovoPulsante(funzioni, QString::fromLatin1(c.nome), QString::fromUtf8(c.caption));
        link->setFlat(true);
        link->setEnabled(ge.FormRegistrata(QString::fromLatin1(c.finestra)));
        // Two columns filled row by row: the third link (n = 2) goes to row 1, column 0.
        lf->addWidget(link, n / 2, n % 2);
        ++n;
        // The link and the callback are captured by value because clicks come after this function
        // has returned. Copying `c` copies only its pointers, so the strings behind them, like
        // `ge`, must outlive the frame.
        QObject::connect(link, &QPushButton::clicked, funzioni, [&ge, c, aperta] {
            const QString finestra = QString::fromLatin1(c.finestra);
            if (QWidget* w = ge.ApreForm(finestra, c.help, {}, c.diritti))
                aperta(finestra, w);
        });
    }
    return funzioni;
}

} // namespace windows
