#pragma once
// The stock situation window ("Situaz. magazzino, dati archivio, prezzi..., esistenza lotti, variazione prezzi"):
// one range of items with its filters above three tabs, the situation report, the existence split by lot and the
// mass update of a selling price. SituazioneProdotti holds the rules.

#include "Contabilita/doclists/SituazioneProdotti.h"
#include "Globale/FinestraFiglia.h"

#include <QHash>
#include <memory>

class IDati;
class Mdb;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class Rt;

namespace doclists {

class StProdotti final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit StProdotti(Globale& ge, QWidget* parent = nullptr);
    ~StProdotti() override;

    // Rights needed to change prices in bulk, above those that open the window.
    static constexpr int DirittiVariazione = 50;

    void Stampa2_Click();    // the situation report
    void Command1_Click();   // "Visualizza griglia": the lot table
    void StampaTra_Click();  // the lot table printed, rebuilt first
    void EsportoTra_Click(); // the lot table as last built, to a spreadsheet
    void Command5_Click();   // the mass price update
    void SSTab4_Click();


    SelezioneProdotti selezione() const;
    OpzioniSituazione opzioniSituazione() const;
    QTabWidget* SSTab4() const { return tab_; }
    QTableWidget* GridLottiArrivatiT() const { return griglia_; }
    const std::vector<RigaLotto>& lotti() const { return lotti_; }
    QWidget* controllo(const QString& nome) const;

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    QWidget* creaSituazione();
    QWidget* creaLotti();
    QWidget* creaVariazione();
    void mostraLotti();

    std::unique_ptr<Mdb> db_;
    QString mascheraQuantita_, mascheraPrezzo_;
    Rt *da_, *a_, *categoria_, *categoria2_, *gruppo_, *gruppo2_, *soloFornitore_, *soloMag_;
    QGroupBox* frameOrd_;
    QRadioButton *perCod_, *perDescr_;
    QTabWidget* tab_;
    QHash<int, QCheckBox*> colonne_;
    QCheckBox *xlsEsp_, *descrCompleta_, *soloEs_, *soloSottoScorta_, *soloDiversoDa0_;
    IDati* finoAl_;
    QCheckBox *ancheEsauriti_, *soloErrate_;
    QRadioButton *perDtCar_, *perDtScad_;
    QTableWidget* griglia_;
    std::vector<RigaLotto> lotti_;
    IDati* percentuale_;
    QRadioButton *destinazione_[4], *prezzoBase_[4], *option1_, *option2_, *option3_, *senzaDecimali_, *dueDecimali_;
};

} // namespace doclists
