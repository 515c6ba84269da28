#pragma once
// The window of the stock carry-over: target year, date, generic supplier, warehouse, valuation and target archive
// (chosen among the company INI files). The run is EsistenzeIniziali's; the window asks, shows, and closes itself
// after the document is written.

#include "Globale/FinestraFiglia.h"

class IDati;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class Rt;

namespace yearend {

class TrasportoEsistenze final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit TrasportoEsistenze(Globale& ge, QWidget* parent = nullptr);

    void pConfermaEsistenze_Click();
    // The company INI file of the target archive (a file of the INI folder).
    void scegliArchivio(const QString& iniDitta);

protected:
    void Form_Load() override;

private:
    void aggiornaCaption();
    void avvisa(const QString& testo);
    bool chiede(const QString& testo);

    IDati *DtEsistenze_ = nullptr, *NuovoAnnoEsistenze_ = nullptr;
    Rt *FornitoreEsistenze_ = nullptr, *SoloMag_ = nullptr;
    QRadioButton *OptNoCosto_ = nullptr, *OptCostoUltimo_ = nullptr, *OptCostoMedio_ = nullptr;
    QPushButton* pConfermaEsistenze_ = nullptr;
    QGroupBox* FrameOpzAvanzateEsistenze_ = nullptr;
    QListWidget* File1Esistenze_ = nullptr;
    QLineEdit* NuovoNomeDbCont2Esistenze_ = nullptr;
    QString iniEsistenze_; // the company INI file the target was chosen by
};

} // namespace yearend
