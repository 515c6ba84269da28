#pragma once
// The single VAT register window: the period, the registers with their protocol ranges, the settlement inputs,
// the automatic entries and the ventilation, and the print run (StampaRegistroUnico); a tab lists the final
// settlements of the year (and deletes them), another prints the deferred-VAT invoices. The work is Liquidazione's;
// the window holds the inputs and asks the questions.

#include "Globale/FinestraFiglia.h"

#include <memory>

class Grid;
class IDati;
class QBoxLayout;
class Mdb;
class QGroupBox;
class QLabel;
class QvTab;
class QPushButton;
class QRadioButton;
class QTableWidget;
class Rt;

namespace vatregisters {

class Liquidazione;
struct DatiLiquidazione;

class STRegistroIvaUnico final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit STRegistroIvaUnico(Globale& ge, QWidget* parent = nullptr);
    ~STRegistroIvaUnico() override;

    void Command1_Click();
    void Stampa_Click();
    void Command3_Click();
    void StampaElencoChiusure_Click();
    void EliminaChisureDefinitive_Click();
    void CommElencoFattSospIva_Click();

    // The field of that name (an IDati or an Rt); nullptr when there is none.
    QWidget* campo(const QString& nome) const;
    QTableWidget* Registri() const { return registri_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    IDati* dato(const char* nome, const QString& caption, int tipo, QWidget* parent);
    void periodoTrovato();
    void scriveIni(const char* chiave, const QString& valore);
    void collegaIni(QWidget* campo, const char* chiave);
    QWidget* paginaStampa();
    IDati* creaLiquidazione();
    void creaRegistrazioniAutomatiche();
    void creaVentilazione();
    IDati* creaFrameStampa(QBoxLayout* fr);
    QWidget* paginaLiquidazioni();
    QWidget* paginaSospensione();
    void ProponeDateFattSosp();
    DatiLiquidazione dati() const;
    bool leggeIntervalli();

    std::unique_ptr<Mdb> db_;
    std::unique_ptr<Liquidazione> liq_;
    QvTab* sstab2_;
    QvTab* sstab1_;
    QGroupBox* framePeriodo_;
    QWidget* frameRegistri_;
    Rt* meseTrimestre_;
    IDati* scrittaPeriodo_;
    QLabel* label2_;
    QTableWidget* registri_;
    Grid* grigliaLiq_;
    QPushButton* stampaElenco_;
    QPushButton* eliminaChiusure_;
    QRadioButton* optPagate_;
    QRadioButton* optDaPagare_;
    Rt* rivaVentil_;
    Rt* rivaVentil1_;
    Rt* rivaFattSosp_;
};

} // namespace vatregisters
