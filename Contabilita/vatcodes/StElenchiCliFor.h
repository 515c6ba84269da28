#pragma once
// The window of the annual list of operations: which customers or suppliers go into the lists, the VAT codes' list
// field, the list of the year's registrations by mode, and its print or its ";" file for the telematic program.

#include "Contabilita/vatcodes/ElencoOperazioni.h"
#include "Globale/FinestraFiglia.h"

#include <memory>

class Grid;
class Mdb;
class QCheckBox;
class QGroupBox;
class QLabel;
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
    Q_INVOKABLE void Command2_Click(); // writes the marking of the operation in the edit frame
    Q_INVOKABLE void Chiudi_Click();   // leaves the edit frame, writing nothing
    // Opens the edit frame on the list's row `riga` (a double click or Enter on it).
    void GridFat3000_Trovato(int riga);
    // The fixed page about the telematic program, opened in the desktop's browser.
    static const char* const kIndirizzoSkoravinte;
    const ElencoOperazioni& elenco() const { return elenco_; }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    QWidget* paginaComeFare();
    QWidget* paginaCliFor();
    QWidget* paginaCodiciIva();
    QWidget* paginaRegistrazioni();
    void creaRiquadroTipo(QWidget* tab3);
    QWidget* paginaElaborazione();
    QString lato() const;
    ModoElenco modo() const;
    void riempie(bool silenzioso);
    void mostraElenco();
    void svuotaElenco();
    void chiudeModifica();
    void GridCliFor_Trovato(const QVariant& codice);
    void GridCodIva_Trovato(const QVariant& codice);

    std::unique_ptr<Mdb> db_;
    ElencoOperazioni elenco_;
    Rt* cfp_;
    QTabWidget* sstab1_;
    Grid *gridCliFor_, *gridCodIva_;
    QTableWidget* gridFat3000_;
    QGroupBox* picture1_;
    Rt* tipoOp_;
    QCheckBox *checkControp_, *contr3000_;
    QLabel *label1_, *label1Controp_, *contropartita_;
    qint32 artAperto_ = 0;
    QRadioButton *optTutto_, *optSolo3000_, *optSoloContratto_, *optContrassegnate_, *optStampa_, *optCsv_;
};

} // namespace vatcodes
