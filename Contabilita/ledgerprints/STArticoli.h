#pragma once
// The journal-by-entry window: entry numbers and dates of the working year, which entries, the order; it prints
// through stampaArticoli.

#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class Mdb;
class QRadioButton;

namespace ledgerprints {

class CorniceGrafica;
struct OpzioniArticoli;

class STArticoli final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit STArticoli(Globale& ge, QWidget* parent = nullptr);
    ~STArticoli() override;

    OpzioniArticoli opzioni() const;
    Q_INVOKABLE void Stampa_Click();

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    std::unique_ptr<Mdb> db_;
    std::unique_ptr<CorniceGrafica> grafica_;
    IDati *daArticolo_, *aaArticolo_, *daDt_, *aaDt_, *ancheImpIva_;
    QRadioButton *tutto_, *soloIva_, *soloNonIva_, *perData_, *perArticolo_;
};

} // namespace ledgerprints
