#pragma once
// The order and job status window: customer orders and offers (tab 0), supplier orders (tab 1) and jobs (tab 2),
// each printed or exported with the product range and the category and group filter shared by the three. Other
// windows open it on a tab and may preset its fields; every run reads the fields as they are at that moment, also
// while the window is hidden.

#include "Contabilita/status/SituazioneCommesse.h"
#include "Contabilita/status/SituazioneOrdini.h"
#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class Mdb;
class QCheckBox;
class QRadioButton;
class QTabWidget;
class QWidget;
class Rt;

namespace status {

class StOrd final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit StOrd(Globale& ge, QWidget* parent = nullptr);
    ~StOrd() override;

    QTabWidget* SSTab4() const { return tab_; }

    OpzioniSituazioneOrdini opzioniClienti() const;
    OpzioniSituazioneOrdini opzioniFornitori() const;
    OpzioniSituazioneCommesse opzioniCommesse() const;
    FiltroProdotti filtroProdotti() const;

    void xTipoDoc_Trovato();
    void SettaRecSourceComm();
    // The job tab set to one job and the dates of its movements, as the job window asks for it; job 0 keeps the
    // range, a date not set keeps its own.
    void mostraCommessa(qint32 numero, const QDate& dal, const QDate& al);

public slots:
    void StampaCliGrafica_Click();
    void StampaForGrafica_Click();
    void StampaCommGrafica_Click();

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    QWidget* creaClienti();
    QWidget* creaFornitori();
    QWidget* creaCommesse();
    QWidget* creaProdotti();
    void stampaOrdini(const OpzioniSituazioneOrdini& o, QCheckBox* xls);
    bool paginaConsentita(int pagina);
    template <class T> T* campo(const char* nome) const;

    std::unique_ptr<Mdb> db_;
    QTabWidget* tab_ = nullptr;
    QString mascheraQuantita_, mascheraPrezzo_;
    bool vecchioSistema_ = false;
};

} // namespace status
