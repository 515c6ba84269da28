#pragma once
// The sales statistics window ("Statitstiche vendita"): the kind of statistic, the customer, agent, items and dates
// it covers, the zero-cost choice and the order, then the print or the spreadsheet. Statistiche holds the rules.

#include "Contabilita/statistics/Statistiche.h"
#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class Mdb;
class QCheckBox;
class QRadioButton;
class Rt;

namespace statistics {

class StStatistiche final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit StStatistiche(Globale& ge, QWidget* parent = nullptr);
    ~StStatistiche() override;

    void Stampa_Click(); // "Conferma"
    void SettaOrdinamenti();

    FiltriStatistica filtri() const;
    Ordinamento ordinamento() const;
    QRadioButton* opzione(const QString& nome) const;
    Rt* xCliFor() const { return cliFor_; }
    Rt* SoloAgente() const { return agente_; }
    Rt* DaCodiceRiga() const { return daCodice_; }
    Rt* AaCodiceRiga() const { return aCodice_; }
    IDati* DaDt() const { return daDt_; }
    IDati* AaDt() const { return aDt_; }
    QCheckBox* XlsEsp() const { return xlsEsp_; }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    TestataStatistica testata() const;

    std::unique_ptr<Mdb> db_;
    QString mascheraQuantita_;
    QRadioButton *perCliente_, *perClienteProdotto_, *perProdotto_, *noCosto0_, *soloCosto0_;
    Rt *cliFor_, *agente_, *daCodice_, *aCodice_, *categoria_, *gruppo_;
    IDati *daDt_, *aDt_;
    QCheckBox* xlsEsp_;
};

} // namespace statistics
