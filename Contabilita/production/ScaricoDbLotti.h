#pragma once
// The production window: page 0 chooses the production type and the supplier of internal movements and starts a
// run; page 1 holds the run, its product tab (product, quantity, lot, expiry, warehouses, costing options) and its
// component tab (requirement list, the lots of the component chosen, the lot quantity editor, the automatic unload).
// The run itself is the plain model Produzione; the window shows it and forwards the user's actions.

#include "Contabilita/production/Produzione.h"
#include "Globale/FinestraFiglia.h"

#include <memory>

class IDati;
class Mdb;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class Rt;

namespace production {

class ScaricoDbLotti final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit ScaricoDbLotti(Globale& ge, QWidget* parent = nullptr);
    ~ScaricoDbLotti() override;

    void Nuovo_Click();
    void Avanti_Click();
    void Conferma_Click();
    void Chiudi_Click();
    void GrigliaRigheDB_Trovato(int riga);
    void GrigliaRigheLotti_Trovato(int riga);
    void ConfermaRiga_Click();
    void ChiudiRiga_Click();
    void ScaricoAutomatico_Click();
    void PNuovaRigaDb_Click();
    void ConfermaRigaDB_Click();
    void EliminaRigaDB_Click();
    void Command1_Click();

    const Produzione& produzione() const { return *run_; }
    QTabWidget* Pagine() const { return pagine_; }
    QTabWidget* SchedeCarico() const { return schede_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    QWidget* creaPaginaTipo();
    QWidget* creaPaginaCarico();
    QWidget* creaSchedaProdotto();
    QWidget* creaSchedaComponenti();
    void collegaProdotto(Rt* prodotto, IDati* quantita, const QString& caption);
    void xTipoDoc_Trovato();
    void ApreSchedaCarico();
    void ChiudeSchedaCarico();
    void SchedeCarico_Click(int scheda);
    void leggeCampi();
    void mostraComponenti();
    void mostraLotti();
    void svuotaLotti();
    void DtScad_GotFocus();
    void chiudeEditorRiga();
    bool chiede(const QString& domanda);
    void mostra(const QString& testo);

    std::unique_ptr<Mdb> ditta_;
    std::unique_ptr<Produzione> run_;
    qint32 componenteScelto_ = 0;
    qint32 lottoScelto_ = 0;
    std::vector<RigaLotto> lottiMostrati_;
    bool passaggioInCorso_ = false;

    QTabWidget* pagine_ = nullptr;
    QTabWidget* schede_ = nullptr;
    Rt* xTipoDoc_ = nullptr;
    Rt* cliFor_ = nullptr;
    QLabel* label27_ = nullptr;
    QPlainTextEdit* text1_ = nullptr;
    QLabel* label7_ = nullptr;
    QPushButton* conferma_ = nullptr;
    IDati* dt_ = nullptr;
    Rt* prodotto_ = nullptr;
    IDati* quantita_ = nullptr;
    IDati* lotto_ = nullptr;
    IDati* dtScad_ = nullptr;
    Rt* magCar_ = nullptr;
    Rt* magScar_ = nullptr;
    IDati* numDocCaricoX_ = nullptr;
    QCheckBox* lottoDtScad_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QRadioButton* optCostoMedio_ = nullptr;
    QRadioButton* optCostoUltimo_ = nullptr;
    QTableWidget* grigliaRigheDB_ = nullptr;
    QPushButton* pNuovaRigaDb_ = nullptr;
    QGroupBox* frameRigaDB_ = nullptr;
    Rt* codiceRigaDB_ = nullptr;
    IDati* fabbisogno_ = nullptr;
    QGroupBox* frameSelLotti_ = nullptr;
    QTableWidget* grigliaRigheLotti_ = nullptr;
    QCheckBox* ancheLottiEsauriti_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    IDati* nuovoScarico_ = nullptr;
};

} // namespace production
