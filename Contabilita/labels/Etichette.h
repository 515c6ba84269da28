#pragma once
// The product-label window. Tab 0 chooses the label type and opens, starts or
// copies a layout, and opens the four print tabs; tab 1 designs the open layout
// (ModelloEtichetta): the sheet, the element list, the canvas and the element
// panel; tabs 2 to 5 print labels from warehouse movements, from the items,
// from issued delivery notes and free labels. The print tabs are reached only
// through tab 0's buttons, and leaving one goes back to tab 0.

#include "Contabilita/labels/EtichetteModello.h"
#include "Contabilita/windows/FinestraScheda.h"

#include <memory>

class Grid;
class IDati;
class Mdb;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class Rt;

namespace labels {

class Righello;
class TelaEtichetta;

class Etichette final : public windows::FinestraScheda {
    Q_OBJECT
public:
    explicit Etichette(Globale& ge, QWidget* parent = nullptr);
    ~Etichette() override;

    // ---- tab 0
    QWidget* Rt1() override;
    void Apri_Click() override;
    void Nuovo_Click();
    void Sdoppia_Click();
    // ---- tab 1
    void Conferma_Click();
    void Elimina_Click();
    void AggiornaDimensioni_Click();
    void Aggiungi_Click(TipoElemento tipo);
    void ApreCampo(int numCampo);
    void ConfermaCampo_Click();
    void EliminaCampo_Click();
    void ChiudiRiga_Click();
    // ---- print tabs: 1 movements, 2 items, 4 delivery notes, 3 free labels
    void ApreStampa(int quale);
    void ModificaEtichetta_Click(int quale);
    void ConfermaStampa_Click(int quale);

    ModelloEtichetta& modello() { return *modello_; }
    TelaEtichetta* tela() const { return tela_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void rilasciaScheda() override;
    void dopoChiusura() override;

private:
    QWidget* creaApertura();
    QWidget* creaDesigner();
    QWidget* creaPannelloCampo(QWidget* parent);
    void creaFrameDimensioni(QWidget* p, QGridLayout* l);
    QPushButton* creaElenco(QWidget* p, QGridLayout* l);
    void creaAnteprima(QWidget* p, QGridLayout* l, QPushButton* secondoPiano);
    void creaFrameFont(QGridLayout* g);
    void creaFrameMaschera(QGridLayout* g);
    void creaFrameImmagine(QGridLayout* g);
    QWidget* creaStampa(int quale);
    Rt* campoProdotto(QWidget* p, QGridLayout* l, int& riga, const char* nome);
    void creaSceltaMovimento(QWidget* p, QGridLayout* l, int& riga);
    void collegaSceltaMovimento(QPushButton* cerca);
    void svuotaMovimenti();
    void creaSceltaDocumento(QWidget* p, QGridLayout* l, int& riga);
    void EtichettaTipo_Trovato(const QVariant& tipo);
    void CaricaEtichetta(const QString& caption);
    void leggeTestata();
    void scriveTestata();
    // False when the elements do not fit the pitches typed: the previous size
    // stays.
    bool ApplicaDimensioni();
    void mostraRighe(const QVariant& posi = {});
    void CaricaFrameCampo();
    void MostraFrameCampo(bool chiudi, int numCampo);
    void ridisegnaAperto();
    void Campo_Trovato(const QVariant& codice);
    void Scritta_Change(const QString& testo);
    void ComboBarcode_Click(int tipo);
    void SfogliaImm_Click();
    void AggiornaImmagine_Click();
    void visibilitaPannello();
    void mostra(const QString& testo);
    bool chiede(const QString& domanda);

    std::unique_ptr<Mdb> ditta_;
    std::unique_ptr<Mdb> locale_;
    QString percorsoLocale_;
    std::unique_ptr<ModelloEtichetta> modello_;
    bool campoCaricato_ = false;

    // tab 0
    Rt* etichettaTipo_;
    Rt* rt1_;
    QPushButton* nuovo_;
    // tab 1
    IDati* cod_;
    IDati* descrizione_;
    IDati* tipo_;
    QGroupBox* frameDim_;
    IDati* numOriz_;
    IDati* numVert_;
    IDati* passoOriz_;
    IDati* passoVert_;
    IDati* margLat_;
    IDati* margSup_;
    QCheckBox* stampoCornice_;
    QPushButton* aggiungiTesto_;
    QPushButton* aggiungiCampo_;
    QPushButton* aggiungiImmagine_;
    QPushButton* aggiungiCornice_;
    Grid* grigliaRighe_;
    QScrollArea* pictCont_;
    TelaEtichetta* tela_;
    Righello* righelloX_;
    Righello* righelloY_;
    QCheckBox* spost1mm_;
    QCheckBox* mostraRighelli_;
    // the element panel
    QGroupBox* frameCampo_;
    QLabel* label4_;
    Rt* campo_;
    QLabel* labelScritta_;
    IDati* scritta_;
    IDati* xa_;
    IDati* ya_;
    IDati* widthA_;
    IDati* heightA_;
    IDati* sp_;
    QGroupBox* frameFont_;
    QComboBox* comboFont_;
    QComboBox* comboSize_;
    QCheckBox* bold_;
    QComboBox* comboBarcode_;
    QLabel* frameBarcode_;
    QGroupBox* frameMaschera_;
    QLineEdit* maschera_;
    QGroupBox* frameImmagine_;
    QLineEdit* fileImm_;
    QLabel* numCampo_;
    QLabel* posi_;
    QPushButton* confermaCampo_;
    QPushButton* eliminaCampo_;
    // print tabs, by their number 1 to 4
    Rt* codEtichetta_[5] = {};
    IDati* nCopie_[5] = {};
    QPushButton* confermaStampa_[5] = {};
    Rt* codiceRiga1_;
    Rt* codiceRiga2_;
    IDati* daDt_;
    IDati* aaDt_;
    Rt* soloMag_;
    Rt* soloTipoDoc_;
    Grid* gridTmpMovMag_;
    Rt* soloTipoDoc4_;
    Rt* numDoc_;
    QVariantMap movimentoScelto_;
};

} // namespace labels
