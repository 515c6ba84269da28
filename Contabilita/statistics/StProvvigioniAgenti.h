#pragma once
// The agent's turnover and commissions window ("Stampa fatturato e provvigioni agente"): the agent, the dates and the
// rows on request, then the print. ProvvigioniAgenti holds the rules.

#include "Contabilita/statistics/ProvvigioniAgenti.h"
#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class Mdb;
class QCheckBox;
class Rt;

namespace statistics {

class StProvvigioniAgenti final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit StProvvigioniAgenti(Globale& ge, QWidget* parent = nullptr);
    ~StProvvigioniAgenti() override;

    void Stampa_Click(); // "Conferma stampa"

    SelezioneProvvigioni selezione() const;
    Rt* Agente() const { return agente_; }
    IDati* DaDt() const { return daDt_; }
    IDati* AaDt() const { return aDt_; }
    QCheckBox* AncheDettaglio() const { return dettaglio_; }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    // The first and last document dates of the year, of the agent when one is given.
    void dateDocumenti(const QString& agente);

    std::unique_ptr<Mdb> db_;
    QString mascheraQuantita_;
    Rt* agente_;
    IDati *daDt_, *aDt_;
    QCheckBox* dettaglio_;
};

} // namespace statistics
