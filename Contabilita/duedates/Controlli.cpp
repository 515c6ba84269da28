/*
 * Loads lists into grids, opens the look-up of a party, restores codes from the company settings
 * and moves a window between its choosing page and its record page. DuePagine works around one
 * flag, cambio_: Apre, Chiude and Tenere raise it while they touch the tabs, so that click acts
 * only on a page change made by the user. In that case the user's answer decides between going
 * back to the record and running the window's callback.
 */
#include "Contabilita/duedates/Controlli.h"

#include "Contabilita/shell/FATT.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"

#include <QScopedValueRollback>

namespace duedates {

bool ChiedeSalvando(Globale& ge, const QString& domanda) {
    return platform::dialogs().message(domanda, ge.captionPrincipale(), platform::Buttons::YesNo,
                                       platform::Icon::Question, 1) == platform::Answer::Yes;
}

void caricaLista(Grid& griglia, Mdb& db, const QString& sql, const QVariantList& parametri) {
    griglia.setRecordSource(sql, parametri);
    griglia.setRs(db.OpenRecordSet(sql, parametri, true));
    griglia.Refresh(false);
}

void ApreVisParte(Globale& ge, Rt* campo, const QString& cfp, bool conFiltro) {
    if (cfp.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
        shell::FATT::ApreVisFornitori(ge, campo, conFiltro);
    else
        shell::FATT::ApreVisClienti(ge, campo, conFiltro);
}

void CodiceDaIni(Globale& ge, Rt* campo, const QString& chiave, const QString& tabella) {
    const QString v = ge.readinifile(QStringLiteral("config"), chiave, ge.dbx);
    // An empty or no longer existing code clears the field, so no earlier value stays in it.
    campo->setValue(
        !v.isEmpty() && ge.Esiste(QStringLiteral("contabilita"), tabella, QStringLiteral("COD"), v) ? v : QString());
}

DuePagine::DuePagine(Globale& ge, QWidget* finestra, QvTab* sstab1, QvTab* sstab2, std::function<void()> chiudeRecord)
    : ge_(ge), finestra_(finestra), sstab1_(sstab1), sstab2_(sstab2), chiudeRecord_(std::move(chiudeRecord)) {
    // The slot uses this object, so it must live as long as the tab control can send clicks.
    QObject::connect(sstab1_, &QvTab::Click, finestra_, [this](int precedente) { click(precedente); });
    // Without a record the second page has no caption: it is not shown as a blank tab.
    sstab1_->setTabVisible(1, false);
}

void DuePagine::Apre() {
    const QScopedValueRollback<bool> cambio(cambio_, true);
    sstab1_->setTabVisible(1, true);
    sstab1_->setTabEnabled(1, true);
    sstab1_->setTab(1);
    sstab2_->setVisible(true);
    sstab2_->setTab(0);
}

void DuePagine::Chiude() {
    // Without the flag, the move to page 0 below could come back through click with 1 as the
    // previous page and ask about a record that is already being closed.
    const QScopedValueRollback<bool> cambio(cambio_, true);
    sstab1_->setTabCaption(1, QString());
    sstab2_->setVisible(false);
    sstab1_->setTabEnabled(1, false);
    sstab1_->setTabVisible(1, false);
    sstab1_->setTab(0);
}

bool DuePagine::Tenere() {
    const QScopedValueRollback<bool> cambio(cambio_, true);
    return ge_.DocAperto(sstab2_, sstab1_, finestra_->windowTitle(), {});
}

void DuePagine::click(int tabPrecedente) {
    // Leaving page 0 concerns no open record, so nothing is asked.
    if (cambio_ || tabPrecedente == 0)
        return;
    if (Tenere())
        Apre();
    else
        chiudeRecord_();
}

} // namespace duedates
