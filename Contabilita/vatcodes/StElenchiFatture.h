#pragma once
// The invoice list window ("Stampa ElenchiFatture"): party kind and range, VAT register, dates, line filters and
// options; it prints through stampaElencoFatture.

#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class Mdb;
class QRadioButton;
class Rt;

namespace vatcodes {

struct OpzioniElencoFatture;

class StElenchiFatture final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit StElenchiFatture(Globale& ge, QWidget* parent = nullptr);
    ~StElenchiFatture() override;

    OpzioniElencoFatture opzioni() const;
    Q_INVOKABLE void Stampa_Click();

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    void CFP_Trovato(const QVariant& valore);

    std::unique_ptr<Mdb> db_;
    Rt *cfp_, *daConto_, *aaConto_, *soloContoCliFor_, *riva_, *soloControp_, *soloCodIva_, *soloCategoria_;
    IDati *daDt_, *aaDt_, *soloConsumatoriFin_, *totXCodIva_, *soloTot_;
    QRadioButton *perCodice_, *perDescrizione_;
};

} // namespace vatcodes
