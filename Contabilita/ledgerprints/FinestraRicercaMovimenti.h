#pragma once
// The search of journal lines: criteria, the lines found in a grid in one of four orders, a line's entry opened from
// the grid, and the print of the lines the grid shows.

#include "Globale/FinestraFiglia.h"

#include <memory>

class Grid;
class IDati;
class Mdb;
class QLineEdit;
class QRadioButton;
class Rt;

namespace ledgerprints {

struct CriteriRicerca;
struct StatementRicerca;

class RicercaMovimenti final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit RicercaMovimenti(Globale& ge, QWidget* parent = nullptr);
    ~RicercaMovimenti() override;

    CriteriRicerca criteri() const;
    Q_INVOKABLE void Visualizzazione_Click();
    Q_INVOKABLE void Stampa_Click();
    void RimuoviFiltro_Click();
    Grid* griglia() const { return grid_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_QueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CFP_Trovato();

    std::unique_ptr<Mdb> db_;
    IDati *daDt_, *aaDt_, *importoDa_, *importoAa_;
    Rt *causale_, *cfp_, *conto_, *riva_, *soloCategoria_, *soloCommessa_;
    QRadioButton *dare_, *avere_, *tutti_;
    QRadioButton *perArticolo_, *perNProt_, *perData_, *perDescrizione_;
    QLineEdit* filtroDescr_;
    QWidget* frame2_;
    Grid* grid_;
    // What the grid shows: the print prints the same lines, whatever the fields say since.
    std::unique_ptr<CriteriRicerca> mostrati_;
    std::unique_ptr<StatementRicerca> statement_;
};

} // namespace ledgerprints
