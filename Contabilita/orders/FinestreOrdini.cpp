/*
 * Builds the group of buttons that lead from an order window to related windows, and presets some
 * of those windows for order work. A callback handed to the shared builder does the presetting by
 * window name, and one more button for the print template is then added to the same grid.
 */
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
    auto* funzioni = windows::funzioniCorrelate(
        ge, parent, QStringLiteral("FrameFunzCorr"), collegamenti,
        [&ge, tipoCarico, schedaStOrd](const QString& finestra, QWidget* w) {
            // The type is preset only if it exists in the table of types; otherwise the window
            // keeps its own value.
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
    // The cast is unchecked, so the group box must be laid out with a QGridLayout.
    auto* lf = static_cast<QGridLayout*>(funzioni->layout());
    const int n = static_cast<int>(collegamenti.size());
    auto* modello =
        shell::nuovoPulsante(funzioni, "FunzCor08", QStringLiteral("Personalizzazione del modello di stampa"));
    modello->setFlat(true);
    // Takes the next cell of a two-column grid: with 7 links it is row 3, column 1; with 8 it is
    // row 4, column 0.
    lf->addWidget(modello, n / 2, n % 2);
    QObject::connect(modello, &QPushButton::clicked, funzioni, impostazioni);
    return funzioni;
}

} // namespace orders
