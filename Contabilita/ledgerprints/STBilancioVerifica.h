#pragma once
// The balances window: the period, ledger range, causal left out and ledgers-only option shared by its three tabs
// (trial balance, costs/revenues and balance sheet, comparison of two periods); each tab prints, or exports, what
// Bilanci computes.

#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class Mdb;
class QCheckBox;
class QvTab;
class Rt;

namespace ledgerprints {

class CorniceGrafica;
struct OpzioniBilancio;

class STBilancioVerifica final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit STBilancioVerifica(Globale& ge, QWidget* parent = nullptr);
    ~STBilancioVerifica() override;

    OpzioniBilancio opzioni() const;
    Q_INVOKABLE void BVStampa_Click();
    Q_INVOKABLE void PatrStampa_Click();
    Q_INVOKABLE void ConfrStampa_Click();
    void Check1_Click();

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    void SSTab1_Click();
    bool puoStampare() const;

    std::unique_ptr<Mdb> db_;
    std::unique_ptr<CorniceGrafica> grafica_;
    IDati *anno_, *daDt_, *aaDt_, *soloMastri_;
    Rt *daMastro_, *aaMastro_, *escludoCausale_;
    QvTab* sstab1_;
    IDati *escludoNonMovimentati_, *escludoSaldo0_, *stampoCliFor_, *intestaz_;
    QCheckBox *xlsEspBV_, *xlsEspCR_, *check1_;
    IDati *annoPrec_, *daDtAP_, *aaDtAP_;
};

} // namespace ledgerprints
