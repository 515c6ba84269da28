#pragma once
// The movements-per-account window: side, code range, period (or every year), category, order and the text
// options; it prints or exports what LettoreMovimenti reads.

#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class Mdb;
class QRadioButton;
class Rt;

namespace ledgerprints {

class CorniceGrafica;
struct OpzioniMovimenti;

class STMovimentiPerConto final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit STMovimentiPerConto(Globale& ge, QWidget* parent = nullptr);
    ~STMovimentiPerConto() override;

    OpzioniMovimenti opzioni() const;
    Q_INVOKABLE void Stampa_Click();
    Q_INVOKABLE void EspXls_Click();

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    void CFP_Trovato();
    void AnniPrec_Click();
    void StGrafico_Click();
    bool puoStampare() const;

    std::unique_ptr<Mdb> db_;
    std::unique_ptr<CorniceGrafica> grafica_;
    Rt *cfp_, *daConto_, *aaConto_, *soloCategoria_;
    IDati *anno_, *daDt_, *aaDt_, *anniPrec_, *stampoNArt_, *saldoProgr_, *saltoPag_;
    QWidget* frame2_;
    QRadioButton *perCodice_, *perDescrizione_;
};

} // namespace ledgerprints
