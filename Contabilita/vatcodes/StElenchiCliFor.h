#pragma once
// The window of the annual list of operations: which customers or suppliers go into the lists, the VAT codes' list
// field, the list of the year's registrations by mode, and its print or its ";" file for the telematic program.

#include "Contabilita/vatcodes/ElencoOperazioni.h"
#include "Globale/FinestraFiglia.h"

#include <memory>

class Grid;
class Mdb;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class Rt;

namespace vatcodes {

class StElenchiCliFor final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit StElenchiCliFor(Globale& ge, QWidget* parent = nullptr);
    ~StElenchiCliFor() override;

    Q_INVOKABLE void Command1_Click(); // builds the list in the chosen mode
    Q_INVOKABLE void Command3_Click(); // prints it or writes its file
    Q_INVOKABLE void Command4_Click(); // list field 1 on every code with a rate, once confirmed
    Q_INVOKABLE void Command6_Click(); // every party of the side into the lists
    const ElencoOperazioni& elenco() const { return elenco_; }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    QString lato() const;
    ModoElenco modo() const;
    void riempie(bool silenzioso);
    void mostraElenco();
    void svuotaElenco();
    void GridCliFor_Trovato(const QVariant& codice);
    void GridCodIva_Trovato(const QVariant& codice);

    std::unique_ptr<Mdb> db_;
    ElencoOperazioni elenco_;
    Rt* cfp_;
    QTabWidget* sstab1_;
    Grid *gridCliFor_, *gridCodIva_;
    QTableWidget* gridFat3000_;
    QRadioButton *optTutto_, *optSolo3000_, *optSoloContratto_, *optContrassegnate_, *optStampa_, *optCsv_;
};

} // namespace vatcodes
