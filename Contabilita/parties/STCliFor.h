#pragma once
// The customer and supplier print window (STClienti "Stampa Clienti", STFornitori "Stampa Fornitori"): one class
// with the party kind as parameter. One selection of parties serves its three actions: the master-data list, the
// accounting situation over a period and the spreadsheet export (StampeCliFor).

#include "Contabilita/parties/StampeCliFor.h"
#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class QRadioButton;
class QTabWidget;
class Rt;

namespace parties {

class STCliFor final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    STCliFor(Globale& ge, bool clienti, QWidget* parent = nullptr);
    ~STCliFor() override;

    void Stampa0_Click();
    void Stampa1_Click();
    void Command1_Click();

    SelezioneCliFor selezione() const;
    QWidget* controllo(const QString& nome) const;

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    Parte parte_;
    std::unique_ptr<Mdb> db_;
    Rt *daConto_, *aaConto_, *soloConto_, *soloAgente_ = nullptr, *escludoCausale_;
    QRadioButton *perCodice_, *perDescrizione_, *optDatiPrincipali_, *optRagSoc_, *optTuttiDati_;
    IDati *perPag_, *daDt_, *aaDt_, *escludoSaldo0_;
    QTabWidget* sstab1_;
};

} // namespace parties
