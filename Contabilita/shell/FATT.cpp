#include "Contabilita/shell/FATT.h"

#include "Contabilita/shell/ValoreCampo.h"
#include "Globale/Globale.h"
#include "Globale/MainFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QHash>
#include <QWidget>
#include <memory>

namespace FATT {

namespace {

QHash<QString, FabbricaRicerca>& ricerche() {
    static QHash<QString, FabbricaRicerca> r;
    return r;
}

bool vuoto(const QVariant& v) {
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

// Steps shared by the five openers; `prepara` sets the window's own members before it is shown.
QVariant apreRicerca(const QString& nome, QWidget* campo, bool conFiltro,
                     const std::function<void(QDialog&)>& prepara = {}) {
    QVariant scelto;
    const auto fabbrica = ricerche().constFind(nome);
    if (fabbrica != ricerche().constEnd()) {
        const RichiestaVis r{shell::valoreCampo(campo), conFiltro};
        std::unique_ptr<FinestraVis> finestra((*fabbrica)(campo ? campo->window() : nullptr, r));
        if (finestra) {
            finestra->setObjectName(nome);
            if (prepara)
                prepara(*finestra);
            finestra->exec();
            scelto = finestra->Scelto();
        }
    }
    if (vuoto(scelto))
        scelto = QVariant();
    else
        shell::impostaValoreCampo(campo, scelto);
    if (campo)
        campo->setFocus();
    return scelto;
}

const char* const kScadenzario[] = {"ApreScadenze",
                                    "AprePagamentiDaScadenzario",
                                    "AprePagamentiDaScadenzario1Cli",
                                    "ApreAccontiPrimaDiFattura",
                                    "ApreRibaRaggruppamento",
                                    "ApreRiba",
                                    "ApreBonifici",
                                    "ApreBonificiRaggruppamento",
                                    "ApreInsolutiRiBa"};

// Kept on each entry: how many windows hold it disabled, and its state before the first did.
const char* const kBlocchi = "blocchiScadenzario";
const char* const kStatoPrima = "abilitataPrimaScadenzario";

QList<QAction*> vociScadenzario(Globale& ge) {
    QList<QAction*> voci;
    if (!ge.MdiFrm)
        return voci;
    const QList<QAction*> tutte = ge.MdiFrm->apreActions();
    for (const char* nome : kScadenzario)
        for (QAction* a : tutte)
            if (a->objectName().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                voci.append(a);
    return voci;
}

} // namespace

void RegistraRicerca(const QString& nome, FabbricaRicerca fabbrica) {
    ricerche().insert(nome, std::move(fabbrica));
}

void RimuoveRicerca(const QString& nome) {
    ricerche().remove(nome);
}

QVariant ApreVisPdc(QWidget* campo, bool soloContiP) {
    return apreRicerca(QStringLiteral("VisPdc"), campo, false, [&](QDialog& f) {
        if (soloContiP)
            if (auto* soloP = f.findChild<QCheckBox*>(QStringLiteral("SoloP")))
                soloP->setChecked(true);
    });
}

QVariant ApreVisComm(QWidget* campo, const QString& clienteFiltro) {
    return apreRicerca(QStringLiteral("VisComm"), campo, false, [&](QDialog& f) {
        shell::impostaValoreCampo(f.findChild<QWidget*>(QStringLiteral("SoloCliente")), clienteFiltro);
    });
}

QVariant ApreVisCodiciRiga(QWidget* campo, bool conFiltro) {
    return apreRicerca(QStringLiteral("VisCodiciRiga"), campo, conFiltro);
}

QVariant ApreVisClienti(QWidget* campo, bool conFiltro) {
    return apreRicerca(QStringLiteral("VisClienti"), campo, conFiltro);
}

QVariant ApreVisFornitori(QWidget* campo, bool conFiltro) {
    return apreRicerca(QStringLiteral("VisFornitori"), campo, conFiltro);
}

void DisabilitaMenuScadenzario(Globale& ge) {
    for (QAction* a : vociScadenzario(ge)) {
        const int blocchi = a->property(kBlocchi).toInt();
        if (blocchi == 0)
            a->setProperty(kStatoPrima, a->isEnabled());
        a->setProperty(kBlocchi, blocchi + 1);
        a->setEnabled(false);
    }
}

void AbilitaMenuScadenzario(Globale& ge) {
    for (QAction* a : vociScadenzario(ge)) {
        const int blocchi = a->property(kBlocchi).toInt();
        if (blocchi <= 0)
            continue; // not disabled by these switches: its state is the rights'
        a->setProperty(kBlocchi, blocchi - 1);
        if (blocchi == 1)
            a->setEnabled(a->property(kStatoPrima).toBool());
    }
}

} // namespace FATT
