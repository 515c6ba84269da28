#pragma once
// The document rows of one customer or supplier ("Stampa movimenti e fatturato per cliente/fornitore"): one
// document type, a range of dates and of items, ordered by code or description, printed with the load and unload
// totals. MovimentiCliFor holds the rules.

#include "Contabilita/doclists/MovimentiCliFor.h"
#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class Mdb;
class QLabel;
class QRadioButton;
class Rt;

namespace doclists {

class StMovxCliFor final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit StMovxCliFor(Globale& ge, QWidget* parent = nullptr);
    ~StMovxCliFor() override;

    void Stampa4_Click(); // "Conferma"

    SelezioneMovimenti selezione() const;

    Rt* xTipoDoc() const { return tipo_; }
    Rt* xCliFor() const { return cliFor_; }
    Rt* DaCodiceRiga() const { return daCodice_; }
    Rt* AaCodiceRiga() const { return aCodice_; }
    IDati* DaDt4() const { return daDt_; }
    IDati* AaDt4() const { return aDt_; }
    QRadioButton* PerDescr() const { return perDescr_; }
    QLabel* xCFP() const { return cfp_; }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    void xTipoDoc_Trovato();

    std::unique_ptr<Mdb> db_;
    QString mascheraQuantita_;
    Rt *tipo_, *cliFor_, *daCodice_, *aCodice_;
    IDati *daDt_, *aDt_;
    QRadioButton *perCod_, *perDescr_;
    QLabel* cfp_;
};

} // namespace doclists
