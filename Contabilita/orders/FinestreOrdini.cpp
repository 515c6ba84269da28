#include "Contabilita/orders/FinestreOrdini.h"

#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Globale/Globale.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

namespace orders {

QGroupBox* funzioniCorrelate(Globale& ge, QWidget* parent, std::span<const Collegamento> collegamenti,
                             const QString& tipoCarico, int schedaStOrd, const std::function<void()>& impostazioni) {
    auto* funzioni = new QGroupBox(QStringLiteral("funzioni correlate"), parent);
    funzioni->setObjectName(QStringLiteral("FrameFunzCorr"));
    auto* lf = new QGridLayout(funzioni);
    int n = 0;
    for (const Collegamento& c : collegamenti) {
        auto* link = shell::nuovoPulsante(funzioni, QString::fromLatin1(c.nome), QString::fromUtf8(c.caption));
        link->setFlat(true);
        link->setEnabled(ge.FormRegistrata(QString::fromLatin1(c.finestra)));
        lf->addWidget(link, n / 2, n % 2);
        ++n;
        QObject::connect(link, &QPushButton::clicked, funzioni, [&ge, c, tipoCarico, schedaStOrd] {
            const QString finestra = QString::fromLatin1(c.finestra);
            QWidget* w = ge.ApreForm(finestra, c.help, {}, c.diritti);
            if (!w)
                return;
            if (finestra == u"FattureCli" && ge.Esiste(QStringLiteral("contabilita"), QStringLiteral("TIPIFATTURECLI"),
                                                       QStringLiteral("COD"), tipoCarico))
                if (QWidget* tipo = w->findChild<QWidget*>(QStringLiteral("xTipoDoc")))
                    shell::impostaValoreCampo(tipo, tipoCarico);
            if (finestra == u"StProdotti")
                for (const char* box : {"StEsistenza", "StOrdinato", "StImpegnato", "StDisponibile"})
                    if (auto* b = w->findChild<QCheckBox*>(QLatin1String(box)))
                        b->setChecked(true);
            if (finestra == u"StOrd")
                if (auto* t = w->findChild<QTabWidget*>(QStringLiteral("SSTab4")))
                    t->setCurrentIndex(schedaStOrd);
        });
    }
    auto* modello =
        shell::nuovoPulsante(funzioni, "FunzCor08", QStringLiteral("Personalizzazione del modello di stampa"));
    modello->setFlat(true);
    lf->addWidget(modello, n / 2, n % 2);
    QObject::connect(modello, &QPushButton::clicked, funzioni, impostazioni);
    return funzioni;
}

} // namespace orders
