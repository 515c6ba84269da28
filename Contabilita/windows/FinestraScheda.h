#pragma once
// The base of the windows that hold one record at a time. Tab 0 of `SSTab1` ("Nuovo/Apri") starts or opens the
// record; tab 1, enabled only while a record is open, shows it: a row of buttons (Conferma, Elimina, then the
// window's own) over `SSTab2`, the record's pages. The base owns the switching between the two: leaving tab 1 or
// closing the window with a record open asks whether to drop it, and the record is closed or shown again.
//
// Master-data windows derive from FinestraArchivio, which adds the code look-up and the table's rules. A window whose
// record is held some other way (a document with rows, a journal or VAT entry) derives from this class directly:
//
//     MiaFinestra::MiaFinestra(Globale& ge, QWidget* parent) : windows::FinestraScheda(ge, 99, parent) {
//         auto* apertura = new QVBoxLayout(paginaApertura());  // tab 0: Nuovo, the number, Apri...
//         rigaPulsanti()->addStretch(1);                        // after Elimina, before the first page
//         rigaPulsanti()->addWidget(copie);
//         aggiungiPagina(testata, "Intestazione");              // SSTab2's pages, in order
//         connect(pulsanteConferma(), &QPushButton::clicked, this, &MiaFinestra::Conferma_Click);
//     }
//     void MiaFinestra::Apri_Click() { /* read and hold the record */ ApreSchedaDati(); }
//     void MiaFinestra::rilasciaScheda() { /* release the held record, clear the rows */ }
//     // after a save or a deletion: ChiudeSchedaDati()
//
// Widgets join the Tab order as they are made, so the buttons go in before the first page.

#include "Contabilita/shell/SchedaArchivio.h"
#include "Globale/FinestraFiglia.h"

#include <QVariantMap>

class QHBoxLayout;
class QPushButton;
class QvTab;

namespace windows {

class FinestraScheda : public quendal::FinestraFiglia, public shell::SchedaArchivio {
    Q_OBJECT
public:
    // SchedaArchivio: the window gives Rt1 and Apri_Click.
    QTabWidget* SSTab1() override;
    QWidget* SSTab2() override;

    bool schedaAperta() const;

protected:
    FinestraScheda(Globale& ge, int diritti, QWidget* parent);

    // Closing the window with a record open asks the leaving question; "No" keeps the window open.
    bool Form_QueryUnload() override;

    // Tab 0, empty: the window lays it out.
    QWidget* paginaApertura() const { return pagina0_; }
    // The row over the record's pages: Conferma and Elimina, then what the window adds (a stretch, its own fields).
    QHBoxLayout* rigaPulsanti() const { return pulsanti_; }
    QPushButton* pulsanteConferma() const { return conferma_; }
    QPushButton* pulsanteElimina() const { return elimina_; }
    // A page of SSTab2; the first one makes SSTab2, below the buttons. With two pages or more, Ctrl+Tab and
    // Ctrl+Shift+Tab turn them.
    void aggiungiPagina(QWidget* pagina, const QString& caption);

    QvTab* sstab1() const { return sstab1_; }
    QvTab* sstab2() const { return sstab2_; }

    // Shows the open record: tab 1 enabled and selected, on its first page.
    void ApreSchedaDati();
    // Closes the record: rilasciaScheda(), then back to tab 0 with tab 1 disabled and blank, then dopoChiusura().
    void ChiudeSchedaDati();

    // ---- hooks
    // Lets go of the open record: what was never confirmed is dropped, the record is released for other workstations
    // and the window's working copy is cleared. Also called when no record is open.
    virtual void rilasciaScheda() {}
    // Once the record is closed (saved, deleted or abandoned).
    virtual void dopoChiusura() {}
    // The record shown was stored before (it is not a new one): left as it was opened, it goes without the leaving
    // question.
    virtual bool schedaMemorizzata() const { return false; }
    // What the user may change of the record shown: the values of its fields; a window adds what its fields do not
    // show (its rows).
    virtual QVariantMap impronta() const;

private:
    void SSTab1_Click(int tabPrecedente);
    void mostraRecord(); // tab 1 enabled and selected, on its first page
    static bool cambiata(const QVariantMap& prima, const QVariantMap& ora);
    // Asks whether the record shown may be dropped: true to keep it.
    bool tieneScheda();

    QvTab* sstab1_;
    QvTab* sstab2_ = nullptr;
    QWidget* pagina0_;
    QWidget* pagina1_;
    QHBoxLayout* pulsanti_;
    QPushButton* conferma_;
    QPushButton* elimina_;
    bool cambioPagina_ = false;    // the window itself is changing the page of SSTab1, not the user
    QVariantMap improntaApertura_; // impronta() when the record was shown
};

// The record window named `nome` is open with a record in it, being entered or shown.
bool schedaApertaIn(Globale& ge, const QString& nome);

} // namespace windows
