#include "Contabilita/orders/FinestreOrdini.h"

#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Globale/Globale.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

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

void caricaCampi(const QHash<QString, QWidget*>& campi, const QVariantMap& valori) {
    for (auto it = campi.cbegin(); it != campi.cend(); ++it)
        shell::impostaValoreCampo(it.value(), valori.value(it.key()));
}

void leggeCampi(const QHash<QString, QWidget*>& campi, QVariantMap& valori) {
    for (auto it = campi.cbegin(); it != campi.cend(); ++it)
        if (it.key() != u"NumDoc" && it.key() != u"TipoDoc")
            valori.insert(it.key(), shell::valoreCampo(it.value()));
}

bool chiedeSiNo(Globale& ge, const QString& domanda) {
    return platform::dialogs().message(domanda, ge.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::None,
                                       1) == platform::Answer::Yes;
}

void avvisaOk(Globale& ge, const QString& testo) {
    if (!testo.isEmpty())
        platform::dialogs().message(testo, ge.captionPrincipale());
}

bool eseguito(Globale& ge, const std::function<quendal::Esito()>& opera) {
    quendal::Esito esito;
    {
        platform::WaitCursor attesa;
        esito = opera();
    }
    if (esito)
        avvisaOk(ge, esito->messaggio);
    return !esito;
}

} // namespace orders
