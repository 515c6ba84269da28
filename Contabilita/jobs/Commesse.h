#pragma once
// The job window ("Archivio Commesse, Cantieri, Impianti, Riparazioni"). Tab 0 opens a stored job or starts a new one
// and holds the links and prints; tab 1 shows the open job, held by a `jobs::Commessa`, in its header, plan rows and
// movement summary pages. The window only shows the model and forwards each action to it.

#include "Contabilita/shell/FinestraScheda.h"

#include <QDate>
#include <QHash>
#include <memory>

class Grid;
class IDati;
class Mdb;
class QCheckBox;
class QGroupBox;
class QTabWidget;
class Rt;
namespace brelano {
class QvScanCtrl;
}

namespace jobs {

class Commessa;
class PaginaModelloCommessa;
enum class ModoContabile;

class Commesse final : public shell::FinestraScheda {
    Q_OBJECT
public:
    explicit Commesse(Globale& ge, QWidget* parent = nullptr);
    ~Commesse() override;

    // SchedaArchivio
    QWidget* Rt1() override;
    Q_INVOKABLE void Apri_Click() override;

    void Nuovo_Click();
    void Conferma_Click();
    void Elimina_Click();
    void PNuovaRiga_Click();
    void CopioDb_Click(); // the chosen bill of materials into the plan
    void GrigliaRighe_Trovato(const QVariant& num);
    void ConfermaRiga_Click();
    void EliminaRiga_Click();
    void PSituazione_Click();
    void RefreshMovCommessa_Click();
    void Stampa_Click();   // the job print of the number in Rt1
    void Command6_Click(); // the journal rows attributed to jobs
    void Command1_Click(); // the print settings tab
    void FunzCor07_Click();

    Commessa& commessa() const { return *commessa_; }
    QWidget* controllo(const QString& nome) const;
    QGroupBox* FrameRiga() const { return frameRiga_; }
    Grid* GrigliaRighe() const { return grigliaRighe_; }
    Grid* GridMovimenti() const { return gridMov_; }
    Grid* GrigliaFatture() const { return grigliaFatture_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void rilasciaScheda() override;

private:
    void creaPagina0();
    QWidget* creaIntestazione();
    QWidget* creaRighe();
    QWidget* creaRiga();
    QWidget* creaRiepilogo();

    void MostraCommessa();
    void Ut_LostFocus();
    void caricaTestata();
    void leggeTestata();
    void caricaRiga();
    void leggeRiga();
    void mostraRighe(qint32 posi = 0);
    bool proseguoSenzaRiga();
    bool rigaAperta() const;
    bool commessaAperta() const;
    void avvisoRiga();
    bool chiede(const QString& domanda);
    void avvisa(const QString& testo);

    std::unique_ptr<Mdb> dbDitta_;
    std::unique_ptr<Mdb> dbLocale_;
    QString percorsoLocale_;
    std::unique_ptr<Commessa> commessa_;
    ModoContabile modo_;
    bool caricando_ = false;

    Rt* rt1_;
    IDati* daDtx_;
    IDati* aaDtx_;
    IDati* nCopie_;
    brelano::QvScanCtrl* scan_;
    Grid* grigliaRighe_;
    Rt* codiceConDb_;
    PaginaModelloCommessa* modello_;
    QGroupBox* frameRiga_;
    QTabWidget* tabRiga_;
    Grid* grigliaOrdini_;
    Grid* grigliaArrivi_;
    Grid* grigliaPrelievi_;
    IDati* daDt_;
    IDati* aaDt_;
    Grid* gridMov_;
    Grid* grigliaFatture_;
    QHash<QString, QWidget*> campiTestata_;
    QHash<QString, QWidget*> campiRiga_;
};

} // namespace jobs
