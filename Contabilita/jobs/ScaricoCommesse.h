#pragma once
// The pick-up window of a job's plan rows ("Selezione ... per commesse"), opened modally by the document window (and
// the supplier-order window) on its open document. It shows a `PrelievoCommessa` and forwards each action to it; the
// rows go into the caller's work rows and are saved, with the job states asked for, by the caller's save.

#include "Contabilita/jobs/PrelievoCommessa.h"

#include <QDialog>
#include <memory>
#include <optional>

class Globale;
class Grid;
class IDati;
class Mdb;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class Rt;

namespace jobs {

class ScaricoCommesse final : public QDialog {
    Q_OBJECT
public:
    ScaricoCommesse(Globale& ge, Mdb& db, ModoPrelievo modo, Destinazione& dest, QWidget* parent = nullptr);
    ~ScaricoCommesse() override;

    void VisualizzaCommessa_Click();
    void GrigliaRigheCommessa_Trovato(const QVariant& posi);
    void ConfermaScaricoCommessa_Click();
    void GrigliaRighe_Scelta(int riga);
    void Conferma_Click();
    void ChiudiSenzaConferma_Click();

    PrelievoCommessa& prelievo() { return prelievo_; }
    QWidget* controllo(const QString& nome) const;
    QGroupBox* FrameRigaCommessa() const { return frameRiga_; }
    Grid* GrigliaRigheCommessa() const { return grigliaCommessa_; }
    QTableWidget* GrigliaRighe() const { return grigliaRighe_; }

protected:
    // Escape and the title-bar close: with rows made, the user keeps them, takes them back or stays.
    void reject() override;
    // The chosen row's keys: Enter confirms it, Escape leaves it unwritten.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostraRigheDocumento();
    void scriveImpostazioni();
    void avvisa(const QString& testo);

    Globale& ge_;
    Mdb& db_;
    Destinazione& dest_;
    PrelievoCommessa prelievo_;
    std::optional<RigaPiano> scelta_;
    bool chiusa_ = false;

    Rt* commessa_;
    QGroupBox* frameDati_;
    QLineEdit* scritta_;
    QCheckBox* rifInt_;
    QCheckBox* numCommessa_;
    Grid* grigliaCommessa_;
    QLabel* label2_;
    QGroupBox* frameRiga_;
    IDati* codiceRiga_;
    IDati* quantita_;
    IDati* um_;
    IDati* prezzo_;
    IDati* ut_;
    QTableWidget* grigliaRighe_;
    QCheckBox* nuovoStato_;
};

} // namespace jobs
