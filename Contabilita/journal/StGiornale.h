#pragma once
// The general journal print window: the period, the first page and entry, the layout options; it prints through a
// print job and, after paper or PDF output, offers to make the print final.

#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class Mdb;
class QPushButton;
class QRadioButton;

namespace journal {

struct OpzioniGiornale;

class StGiornale final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit StGiornale(Globale& ge, QWidget* parent = nullptr);
    ~StGiornale() override;

    void Stampa_Click();
    void Intesto_Click();
    void StGrafico_Click();

    IDati* campo(const QString& nome) const;

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    OpzioniGiornale opzioni() const;

    std::unique_ptr<Mdb> db_;
    IDati *anno_, *daPag_, *daArticolo_, *daDt_, *aaDt_, *stampaNArticolo_, *stampaCompatta_, *intesto_, *stGrafico_,
        *xTar_;
    QWidget* frame2_;
    QRadioButton *perArticolo_, *perFat_;
    QPushButton* stampa_;
};

} // namespace journal
