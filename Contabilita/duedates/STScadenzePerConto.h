#pragma once
// The print of the due dates per customer or supplier: side, party, date and payment-code ranges, one agent's
// customers, paid ones, month totals, one line per party, page per party, order, text or graphic print. What is
// selected and how it prints is StampaScadenzePerConto's.

#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class QRadioButton;

namespace duedates {

class CampiSelezione;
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
    void StGrafico_Click();

    std::unique_ptr<CampiSelezione> campi_;
    IDati* totaliMese_;
    IDati* soloTotale_;
    IDati* saltoPag_;
    QRadioButton* perCodice_;
    QRadioButton* perDescrizione_;
};

} // namespace duedates
