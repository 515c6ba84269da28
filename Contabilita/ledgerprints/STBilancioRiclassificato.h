#pragma once
// The reclassified balance window: scheme, code range, period, causal left out; it prints what
// calcolaRiclassificato computes.

#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class Mdb;
class Rt;

namespace ledgerprints {

struct OpzioniRiclassificato;

class STBilancioRiclassificato final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit STBilancioRiclassificato(Globale& ge, QWidget* parent = nullptr);
    ~STBilancioRiclassificato() override;

    OpzioniRiclassificato opzioni() const;
    Q_INVOKABLE void Stampa_Click();

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    void TipoRicla_Trovato();

    std::unique_ptr<Mdb> db_;
    Rt *tipoRicla_, *daCodRicla_, *aaCodRicla_, *escludoCausale_;
    IDati *daDt_, *aaDt_, *escludoSaldo0_;
};

} // namespace ledgerprints
