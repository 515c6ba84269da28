#pragma once
// The company administration window: page 0 creates a new company from the current one, page 1 works on the
// current company as a whole (deletion, new folder name, duplication, database password), page 2 holds the database
// utilities. The menu entry opening it selects the page; the page row is hidden, so each entry shows only its own.
// The work itself is OperazioniDitta's; the window asks, shows the answer and ends the program when the company it
// runs on is gone or changed.

#include "Contabilita/company/OperazioniDitta.h"
#include "Globale/FinestraFiglia.h"

#include <functional>
#include <vector>

class IDati;
class QCheckBox;
class Rt;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace company {

class Utility final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit Utility(Globale& ge, QWidget* parent = nullptr);

    QTabWidget* SSTab1() const { return pagine_; }
    QTabWidget* SSTab4() const { return ditta_; }

    void CommandNuovaDitta_Click();
    void Command1VariazioneDitta_Click();
    void CommandEliminazioneDitta_Click();
    void ModificaNome_Click();
    void ConfermaDuplicazioneDitta_Click();
    void Command1_Click(); // new password
    void CodIvaConferma_Click();
    void Command3_Click(); // VAT code on customer order rows
    void CommandCompattamento_Click();
    void Command2_Click(); // scratch clean-up
    void AggiornaDiversi_Click();
    void OK2_Click();
    void ConfermaStampa_Click(); // register headings

    // Ends the program once the company it runs on has been removed, renamed or re-keyed; tests replace it.
    std::function<void()> fineProgramma;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void controllaPartitaIva(IDati* campo);
    // Writes back, tells and keeps the focus as leaving the field asks.
    void esce(IDati* campo, const UscitaCampo& u);
    QWidget* paginaNuovaDitta();
    QWidget* paginaDitta();
    QWidget* paginaUtilita();
    QWidget* paginaIntestazione();
    void sfogliaCartella(IDati* campo);
    void menuAbilitato(bool si);
    // Runs `lavoro` with the company's archives closed by this program, opening them again unless the program ends.
    Esito senzaArchivi(const std::function<Esito()>& lavoro);
    bool conferma(const QString& testo);
    void mostra(const QString& testo);

    OperazioniDitta op_;
    QTabWidget* pagine_ = nullptr;
    QTabWidget* ditta_ = nullptr;
    IDati *Ditta_ = nullptr, *ragsoc1_ = nullptr, *ragsoc2_ = nullptr, *indirizzo_ = nullptr, *localita_ = nullptr,
          *piva_ = nullptr, *codfisc_ = nullptr, *Anno_ = nullptr;
    QRadioButton* IVaTrimestrale_ = nullptr;
    QCheckBox *AncheConti_ = nullptr, *AncheCliFor_ = nullptr;
    std::vector<std::pair<QCheckBox*, QStringList>> registri_;
    QLabel* DittaCorrente_ = nullptr;
    IDati *DittaX_ = nullptr, *DuplicaDitta_ = nullptr;
    QLineEdit *VecchiaPwd_ = nullptr, *NuovaPwd_ = nullptr, *NuovaPwd2_ = nullptr;
    Rt *CodIvaVecchio_ = nullptr, *CodIvaNuovo_ = nullptr;
    IDati *ragsoc1X_ = nullptr, *ragsoc2x_ = nullptr, *indirizzoX_ = nullptr, *localitaX_ = nullptr, *pivaX_ = nullptr,
          *codFiscX_ = nullptr;
    QRadioButton *IvaMensileX_ = nullptr, *IVaTrimestraleX_ = nullptr;
    QCheckBox *CodficaCliFor_ = nullptr, *InvertoDAinNoteCredito_ = nullptr, *RegAutoPagamentoSeparata_ = nullptr;
    IDati *xDecP_ = nullptr, *xDecQ_ = nullptr;
    std::vector<QCheckBox*> opzioniMagazzino_;
    Rt* Listino_ = nullptr;
    IDati *LogoOrdini_ = nullptr, *DirectoryImm_ = nullptr, *DirectoryDoc_ = nullptr;
    QLabel* notaCartelle_ = nullptr;
    IDati *DaPag_ = nullptr, *AaPag_ = nullptr, *AnnoInte_ = nullptr;
    IDati* Inte_[4] = {};
    QWidget* paginaImpostazioni();
    void caricaImpostazioni();
    void cambiaIva(bool ordini);
};

} // namespace company
