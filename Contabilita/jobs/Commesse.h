#pragma once
// The job window ("Archivio Commesse, Cantieri, Impianti, Riparazioni"). Tab 0 opens a stored job or starts a new one
// and holds the links and prints; tab 1 shows the open job, held by a `jobs::Commessa`, in its header, plan rows and
// movement summary pages. The row editor is the base's; the window adds the bill copy, the "all used" question, the
// ordered/arrived/used view of a row, the movement summary and the prints.

#include "Contabilita/windows/FinestraRighe.h"

#include <QDate>
#include <functional>

class Grid;
class IDati;
class QTabWidget;
class Rt;
namespace brelano {
class QvScanCtrl;
}

namespace jobs {

class Commessa;
class PaginaModelloCommessa;
enum class ModoContabile;

// Opens the job status on a job and its dates; the window registry supplies it (the status window is a folder up).
using ApreSituazione = std::function<void(Globale& ge, int commessa, const QDate& da, const QDate& a)>;

class Commesse final : public windows::FinestraRighe {
    Q_OBJECT
public:
    explicit Commesse(Globale& ge, ApreSituazione apreSituazione, QWidget* parent = nullptr);
    ~Commesse() override;

    // SchedaArchivio
    QWidget* Rt1() override;
    Q_INVOKABLE void Apri_Click() override;

    void Nuovo_Click();
    void CopioDb_Click(); // the chosen bill of materials into the plan
    void PSituazione_Click();
    void RefreshMovCommessa_Click();
    void Stampa_Click();   // the job print of the number in Rt1
    void Command6_Click(); // the journal rows attributed to jobs
    void Command1_Click(); // the print settings tab
    void FunzCor07_Click();

    Commessa& commessa() const { return *commessa_; }
    Grid* GridMovimenti() const { return gridMov_; }
    Grid* GrigliaFatture() const { return grigliaFatture_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void rilasciaScheda() override;
    void dopoAperturaRiga() override;
    void dopoEliminazione() override;

private:
    void creaPagina0();
    QWidget* creaIntestazione();
    QWidget* creaRighe();
    QWidget* creaRiga();
    QWidget* creaRiepilogo();

    void MostraCommessa();
    void Ut_LostFocus();

    Commessa* commessa_ = nullptr; // the model, owned by the base
    ModoContabile modo_;
    ApreSituazione apreSituazione_;

    Rt* rt1_;
    IDati* daDtx_;
    IDati* aaDtx_;
    IDati* nCopie_;
    brelano::QvScanCtrl* scan_;
    Rt* codiceConDb_;
    PaginaModelloCommessa* modello_;
    QTabWidget* tabRiga_;
    Grid* grigliaOrdini_;
    Grid* grigliaArrivi_;
    Grid* grigliaPrelievi_;
    IDati* daDt_;
    IDati* aaDt_;
    Grid* gridMov_;
    Grid* grigliaFatture_;
};

} // namespace jobs
