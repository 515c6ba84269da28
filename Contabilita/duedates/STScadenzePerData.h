#pragma once
// The print of the due dates by date: side, ranges, paid ones on request, one agent's customers; printed as text or
// on its layout template, or exported to a spreadsheet or CSV file. What is selected and how it reads is
// StampaScadenzePerData's.

#include "Globale/FinestraFiglia.h"

#include <memory>

class QCheckBox;

namespace duedates {

class CampiSelezione;
struct OpzioniScadenzePerData;

class STScadenzePerData final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit STScadenzePerData(Globale& ge, QWidget* parent = nullptr);
    ~STScadenzePerData() override;

    void Stampa_Click();
    OpzioniScadenzePerData opzioni() const;
    template <class W> W* campo(const QString& nome) const { return findChild<W*>(nome); }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    std::unique_ptr<CampiSelezione> campi_;
    QCheckBox* xlsEsp_;
};

} // namespace duedates
