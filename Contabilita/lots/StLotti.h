#pragma once
// The lot situation window ("Situazione Lotti e tracciabilità/rintracciabilità"): on its first tab the lots arrived,
// on its second the search among loads or unloads; a double click opens the traceability of the lot. SituazioneLotti
// holds the rules; the rows of the last search are kept here for the print and the export.

#include "Contabilita/lots/SituazioneLotti.h"
#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class Mdb;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class Rt;

namespace lots {

class StLotti final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit StLotti(Globale& ge, QWidget* parent = nullptr);
    ~StLotti() override;

    void PTracciabilita_Click();
    void pRinTracciabilita_Click();
    void OptCarichi_Click();
    void Stampa(bool tra);
    void EsportaLotti(bool tra);
    // Double click on a row of the grid: the traceability of its lot.
    void ApreTracciabilita(QTableWidget* griglia, int riga);

    void PulisceGridLottiArrivatiT();
    void PulisceGridCarichi();
    void PulisceGridScarichi();

    QTabWidget* SSTab1() const { return tab_; }
    QTableWidget* GridLottiArrivatiT() const { return arrivati_; }
    QTableWidget* GridCarichi() const { return carichi_; }
    QTableWidget* GridScarichi() const { return scarichi_; }
    QRadioButton* OptCarichi() const { return optCarichi_; }
    QRadioButton* OptScarichi() const { return optScarichi_; }
    QCheckBox* AncheLottiEsauriti() const { return ancheEsauriti_; }
    const std::vector<RigaLotti>& risultato() const { return risultato_; }

    struct Scheda {
        IDati *DaDt, *AaDt, *Lotto;
        Rt *CFP, *CliFor, *Prodotto;
    };
    const Scheda& scheda(bool tra) const { return tra ? t_ : r_; }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    QWidget* nuovaScheda(bool tra);
    void SettaRicercaCliFor(bool tra);
    FiltriLotti filtri(bool tra) const;
    TestataLotti testata(bool tra) const;
    void mostra(QTableWidget* griglia, bool scarichi);
    void abilita(bool tra, bool on);

    std::unique_ptr<Mdb> db_;
    QString mascheraQuantita_;
    QTabWidget* tab_;
    Scheda t_{}, r_{};
    QCheckBox* ancheEsauriti_ = nullptr;
    QRadioButton *optCarichi_ = nullptr, *optScarichi_ = nullptr;
    QGroupBox *frameCar_ = nullptr, *frameScar_ = nullptr;
    QTableWidget *arrivati_ = nullptr, *carichi_ = nullptr, *scarichi_ = nullptr;
    QPushButton *stampaTra_ = nullptr, *esportoTra_ = nullptr, *stampaRin_ = nullptr, *esportoRin_ = nullptr;
    std::vector<RigaLotti> risultato_; // the last search, newest first
    Ricerca ultima_ = Ricerca::LottiArrivati;
};

} // namespace lots
