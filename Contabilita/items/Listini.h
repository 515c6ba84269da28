#pragma once
// The price-list window, on the master-window base. Tab 0 opens, starts or duplicates a list, prints or exports
// the stored list in Rt1 and gives it to customers; tab 1 edits the open list: its header, its rows (kept in a
// scratch table of this program for the grid until "Conferma") and the automatic functions. The rules are
// RegoleListini; the save stores header and rows under the lock of Listini in one transaction.

#include "Contabilita/items/RegoleListini.h"
#include "Contabilita/windows/FinestraArchivio.h"

class Grid;
class IDati;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace items {

class Listini final : public windows::FinestraArchivio {
    Q_OBJECT
public:
    explicit Listini(Globale& ge, QWidget* parent = nullptr);
    ~Listini() override;

    void Sdoppia_Click();
    void Stampa_Click();
    void EspXls_Click();
    void ConfermaAggiungiCliente_Click();
    void GrCliListino_Trovato(const QVariant& cliente);
    void PNuovaRiga_Click();
    void GrigliaRighe_Trovato(const QVariant& num);
    void ConfermaRiga_Click();
    void EliminaRiga_Click();
    void OrdinoPerCodice_Click();
    void ImportaDaProdotti_Click();
    void PVariazionePrezzi_Click();
    void PVariazionePrezziProdotti_Click();

    // The rows of the open list as the window holds them.
    const RigheListino& righe() const { return righe_; }
    Grid* GrigliaRighe() const { return grigliaRighe_; }
    Grid* GrCliListino() const { return grCliListino_; }
    QGroupBox* FrameRiga() const { return frameRiga_; }

protected:
    std::unique_ptr<windows::RegoleCodici> creaRegole(Mdb& db) override;
    void dopoCaricamento(const QString& percorso) override;
    void mostraScheda() override;
    QString captionScheda() const override;
    bool puoProseguire() override;
    void dopoChiusura() override;
    void Form_Unload() override;

private:
    QWidget* creaRiga(QWidget* parent);
    QWidget* creaFunzioni(QWidget* parent);
    void CaricaClientiListino();
    void ApreRiga(const RigaListino& r);
    void mostraRighe(const QVariant& posi = {});
    bool chiede(const QString& domanda, bool siPredefinito = false);
    PrezzoProdotto prezzoScelto(QRadioButton* const (&opzioni)[4]) const;

    RegoleListini* regole_ = nullptr;
    std::unique_ptr<Mdb> dbLocale_;
    QString percorsoLocale_;
    RigheListino righe_;
    RigaListino rigaAperta_;
    bool sdoppiamento_ = false;
    windows::Scheda modello_;
    QString codiceModello_;

    IDati* cod_;
    Rt* aggiungiCliente_;
    Grid* grCliListino_;
    Grid* grigliaRighe_;
    QGroupBox* frameRiga_;
    QLabel* nuovaVecchia_;
    Rt* codiceRiga_;
    Rt* daCodiceRiga_;
    Rt* aaCodiceRiga_;
    QvTab* sstab3_;
    IDati* percAumPr_;
    QRadioButton* importa_[4];    // xxOptPrezzo...
    QRadioButton* variazione_[3]; // Option1..3
    QRadioButton* prodotti_[4];   // OptPrezzo...
};

} // namespace items
