#pragma once
// The separate VAT registers window: the period, chosen once per opening; tab 0 prints one register at a time
// (trial or final, with the receipts' VAT entry), tab 1 the settlement of the period from the registers printed
// (with the Erario entries), tab 2 the list of the settlements made. The work is RegistriSeparati's and the print
// runs of StampaRegistriSeparati; the window holds the inputs and asks the questions.

#include "Globale/FinestraFiglia.h"

#include <functional>
#include <memory>

class Grid;
class Mdb;
class Mpu;
class QGroupBox;
class QTabWidget;
class Rt;

namespace vatregisters {

class Liquidazione;
class RegistriSeparati;
enum class EsitoStampa;

class StRegistriIva final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit StRegistriIva(Globale& ge, QWidget* parent = nullptr);
    ~StRegistriIva() override;

    void Stampa_Click();
    void StampaChiusura_Click();
    void StampaElencoChiusure_Click();

    // The field of that name (an IDati or an Rt); nullptr when there is none.
    QWidget* campo(const QString& nome) const;
    QTabWidget* SSTab1() const { return sstab1_; }
    Grid* Grid1() const { return grid1_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    QVariant valore(const char* nome) const;
    void imposta(const char* nome, const QVariant& v);
    void periodoTrovato();
    void periodoLasciato();
    void registroTrovato();
    void cambioScheda(int scheda);
    void mostraIntesto();
    std::unique_ptr<Liquidazione> liquidazione();
    // A run on the output the user chooses (paper or PDF, and the screen preview when `anteprima`); NonEseguita when
    // he gives up.
    EsitoStampa stampa(const std::function<EsitoStampa(Mpu&)>& run, bool anteprima = false);

    std::unique_ptr<Mdb> db_;
    std::unique_ptr<RegistriSeparati> rs_;
    QTabWidget* sstab1_;
    Rt* meseTrimestre_;
    Rt* riva_;
    Rt* rivaVentil_;
    QGroupBox* frameVentil_;
    QGroupBox* frameGiro_;
    Grid* grid1_;
    int schedaPrecedente_ = 0;
    bool cambioScheda_ = false;
};

} // namespace vatregisters
