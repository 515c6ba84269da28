#pragma once
// The journal entry window: tab 0 starts a new entry (by hand or from a model entry) or opens one by number; tab 1
// shows the open entry, its header and its lines. The lines are edited one at a time; the window holds them and
// mirrors them into a scratch table of this program only, which the lines grid reads. They reach the company tables
// when the entry is saved. What an entry may be, what a save or a
// deletion writes and the counter-accounts come from RegolePrimaNota; the window reads its fields, asks the rules
// and shows their answers.

#include "Contabilita/journal/RegolePrimaNota.h"
#include "Contabilita/windows/FinestraScheda.h"

#include <QDate>
#include <memory>

class Grid;
class IDati;
class Mdb;
class mRecordSet;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QvTab;
class Rt;

namespace brelano {
class QvScanCtrl;
}

namespace journal {

class Movimenti final : public windows::FinestraScheda {
    Q_OBJECT
public:
    explicit Movimenti(Globale& ge, QWidget* parent = nullptr);
    ~Movimenti() override;

    // SchedaArchivio
    QWidget* Rt1() override;
    void Apri_Click() override;

    void Nuovo_Click();
    void Sdoppia_Click();
    void ChiudiRegDup_Click();
    void GridArtDup_Trovato(const QVariant& articolo);
    void Conferma_Click();
    void Elimina_Click();
    void PNuovaRiga_Click();
    void GrigliaRighe_Trovato(const QVariant& num);
    void ConfermaRiga_Click();
    void EliminaRiga_Click();
    void ContropAutomatiche_Click();
    void VisSaldo_Click();
    void Command2_Click();

    // Test access: a field of the window by its name.
    template <class W> W* campo(const QString& nome) const { return findChild<W*>(nome); }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    // Lets go of the shown entry's header and empties the lines.
    void rilasciaScheda() override;

private:
    void creaApertura(QWidget* tab0);
    void creaArticolo(QWidget* tab1);
    QGroupBox* creaRiga(QWidget* parent);
    void MostraArticolo(const ArticoloPrimaNota& a);
    void ApreRiga(qint32 num);
    void TotaliRighe();
    void AssegnaContropartite();
    void scriviRighe();
    void CFP_Trovato();
    void CFPControp_Trovato();
    void Causale_Trovato();
    void UnSoloImporto();
    RigaPrimaNota rigaEditor() const;
    void mostraRiga(const RigaPrimaNota& r);
    ArticoloPrimaNota articoloEditor() const;
    void rilascia();
    int idArticolo(int anno, qint32 numero);

    Rt* rt1_;
    QWidget* frameNuovo_;
    QGroupBox* frameDupl_;
    Grid* gridArtDup_;
    QPushButton* nuovo_;
    IDati* dt_;
    IDati* numDoc_;
    IDati* anno_;
    IDati* duplicabile_;
    IDati* descrArtDupl_;
    QLabel* probabileNumDoc_;
    QCheckBox* contropAutomatiche_;
    brelano::QvScanCtrl* scan_;
    Grid* grigliaRighe_;
    QPushButton* pNuovaRiga_;
    IDati* totDare_;
    IDati* totAvere_;
    IDati* sbilancio_;
    QGroupBox* frameRiga_;
    QGroupBox* frameControp_;
    QLabel* lNuovaVecchiaRiga_;
    Rt* causale_;
    Rt* cfp_;
    Rt* conto_;
    IDati* descrizione_;
    IDati* impoDare_;
    IDati* impoAvere_;
    Rt* categoria_;
    Rt* commessa_;
    IDati* posi_;
    Rt* cfpControp_;
    Rt* contoControp_;
    IDati* diversiControp_;
    QGroupBox* frameSaldo_;
    QLabel* labelSaldo_[4]; // LabelTI, LabelTD, LabelTA, LabelSA

    std::unique_ptr<Mdb> dbDitta_;
    std::unique_ptr<Mdb> dbLocale_;
    std::unique_ptr<RegolePrimaNota> regole_;
    std::unique_ptr<mRecordSet> testata_; // the shown entry's header, held in edit against other workstations
    QString percorsoLocale_;
    ArticoloPrimaNota articolo_;       // as opened: the stored number and the automatic-entry code
    std::vector<RigaPrimaNota> righe_; // the scratch lines, in their order
    std::vector<qint32> numRighe_;     // the scratch identifier of each line
    bool articoloNuovo_ = false;
    bool rigaNuova_ = false;
    qint32 numRiga_ = 0;  // scratch identifier of the open line, 0 for a new one
    qint32 posiRiga_ = 0; // its position as confirmed, 0 for a new one
    QString contoSorgente_;
    QDate dataRicordata_;
};

} // namespace journal
