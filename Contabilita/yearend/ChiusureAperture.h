#pragma once
// The year-end window of the general ledger: a start page with the five operations, and one page for each (the
// carry-over of the opening balances, the revenue and cost closing, the profit-or-loss closing, the balance-sheet
// closing) with its settings, which are kept in the company INI file as each field is left. The page row is hidden:
// the start page's buttons and each page's "<- indietro" move between pages. The runs are Chiusure's and
// TrasportoSaldi's; the window asks, shows, and closes itself after a completed run.

#include "Contabilita/yearend/Chiusure.h"
#include "Globale/FinestraFiglia.h"

#include <vector>

class IDati;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class Rt;

namespace yearend {

class ChiusureAperture final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit ChiusureAperture(Globale& ge, QWidget* parent = nullptr);

    // The "operazioni automatiche di apertura e chiusura" command of the windows that lead here: `chiamante` closes
    // first (its own closing check may keep it open, and then nothing opens); the year-end window then stays open
    // only while no other window of the program is.
    static void apreDa(Globale& ge, QWidget* chiamante);

    QTabWidget* SSTab1() const { return pagine_; }

    void pLetturaSaldi_Click();
    void pConfermaSaldi_Click();
    void pConfermaEconomici_Click();
    void pConfermaUtile_Click();
    void pConfermaChiusura_Click();
    // The company INI file of the target archive (a file of the INI folder).
    void scegliArchivio(const QString& iniDitta);
    // The lines of the balance list, as shown.
    QStringList righeSaldi() const;

protected:
    void Form_Load() override;

private:
    QWidget* paginaIniziale();
    QWidget* paginaSaldi();
    QWidget* paginaEconomici();
    QWidget* paginaUtile();
    QWidget* paginaPatrimoniali();
    QPushButton* indietro(QWidget* pagina, const char* nome);
    Rt* conto(QWidget* padre, const char* nome, const QString& caption, bool archivio = true);
    Rt* causale(QWidget* padre, const char* nome, const QString& caption);
    IDati* data(QWidget* padre, const char* nome, const QString& caption);
    void salvaAllUscita(Rt* campo);
    void avvisiData(IDati* campo, int anno);
    void avvisa(const QString& testo);
    bool chiede(const QString& testo);
    bool mostraRifiuto(const quendal::Esito& e);
    void avvisaContiDiscordi(Mdb& db);
    QString valore(Rt* campo) const;
    void scriveListaSaldi();

    QTabWidget* pagine_ = nullptr;
    IDati* NuovoAnnoSaldi_ = nullptr;
    IDati *DtSaldi_ = nullptr, *DtGiroEcon_ = nullptr, *DtGiroUtPer_ = nullptr, *DtGiroPatr_ = nullptr;
    Rt *Contropartita_ = nullptr, *C_ProfittiPerdite_ = nullptr, *C_ProfittiPerdite2_ = nullptr,
       *C_UtilePerdita_ = nullptr, *C_Chiusura_ = nullptr;
    Rt *Cau_ProfittiPerdite_ = nullptr, *Cau_UtilePerdita_ = nullptr, *Cau_Chiusura_ = nullptr;
    QCheckBox* TrasportoDefinitivo_ = nullptr;
    QLabel* Label9_ = nullptr;
    QListWidget* ListSaldi_ = nullptr;
    QGroupBox* FrameOpzAvanzateSaldi_ = nullptr;
    QListWidget* File1Saldi_ = nullptr;
    QLineEdit* NuovoNomeDbCont2Saldi_ = nullptr;
    QString iniSaldi_; // the company INI file the target was chosen by
    std::vector<Saldo> saldi_;
};

} // namespace yearend
