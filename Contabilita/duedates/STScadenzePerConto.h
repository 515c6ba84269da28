#pragma once
// The print of the due dates per customer or supplier: side, party, date and payment-code ranges, one agent's
// customers, paid ones, month totals, one line per party, page per party, order, text or graphic print. What is
// selected and how it prints is StampaScadenzePerConto's.

#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class Mdb;
class QCheckBox;
class QRadioButton;
class Rt;

namespace duedates {

struct OpzioniScadenzePerConto;

class STScadenzePerConto final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit STScadenzePerConto(Globale& ge, QWidget* parent = nullptr);
    ~STScadenzePerConto() override;

    // Public for the windows that print one party through this window without showing it.
    Q_INVOKABLE void Stampa_Click();
    OpzioniScadenzePerConto opzioni() const;
    template <class W> W* campo(const QString& nome) const { return findChild<W*>(nome); }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    void CFP_Trovato();
    void StGrafico_Click();

    Rt* cfp_;
    Rt* daConto_;
    Rt* aaConto_;
    IDati* daDt_;
    IDati* aaDt_;
    Rt* daPagamento_;
    Rt* aaPagamento_;
    Rt* soloAgente_;
    IDati* anchePagate_;
    IDati* totaliMese_;
    IDati* soloTotale_;
    IDati* saltoPag_;
    QRadioButton* perCodice_;
    QRadioButton* perDescrizione_;
    QCheckBox* stGrafico_;
    IDati* xTar_;
    std::unique_ptr<Mdb> dbContabilita_;
    std::unique_ptr<Mdb> dbScadenzario_;
};

} // namespace duedates
