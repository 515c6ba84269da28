#pragma once
// "Stampa etichette e buste con indirizzi clienti o fornitori": page 0 opens or starts a layout file, page 1 designs
// the label (sheet values, and items dragged on a surface of the label's real size), page 2 chooses the customers
// or suppliers and prints. The layout, its file and the print are ImpostazioneEtichetta and StampaEtichetteCliFor.

#include "Contabilita/labels/ImpostazioneEtichetta.h"
#include "Globale/FinestraFiglia.h"

#include <QLabel>
#include <memory>
#include <vector>

class Grid;
class IDati;
class Mdb;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class Rt;

namespace labels {

class EtichetteCliFor;

// One item on the label surface: its text in its font, dragged with the mouse, moved with the arrow keys, opened
// with a double click or Enter.
class CampoSuperficie final : public QLabel {
    Q_OBJECT
public:
    CampoSuperficie(EtichetteCliFor& finestra, int numero, QWidget* parent);
    int numero() const { return numero_; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    EtichetteCliFor& finestra_;
    int numero_;
    QPoint presa_;
    bool tenuto_ = false;
};

class EtichetteCliFor final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit EtichetteCliFor(Globale& ge, QWidget* parent = nullptr);
    ~EtichetteCliFor() override;

    // Page 0.
    void NuovaEtichetta_Click();
    void ApriEtichetta_Click();
    // Page 1.
    void AggiungiCampo_Click();
    void AggiungiTesto_Click();
    void ConfermaCampo_Click();
    void EliminaCampo_Click();
    void AggiornaDimensioni_Click();
    void PSalvaEtichetta_Click();
    void Chiudi_Click();
    void StampaEtichette_Click();
    // Page 2.
    void Stampa0_Click();
    void TornaAllImpostazione_Click();
    void SettaGridCliForRecordSource();

    bool CaricaEtichettaCliFor();
    bool SalvaEtichettaCliFor();
    bool DimensionaEtichetta();

    // The surface's items, from the mouse and keys of CampoSuperficie.
    void premeCampo(int numero);
    void trascinaCampo(int numero, double dxMm, double dyMm);
    void rilasciaCampo();
    void apreCampo(int numero);

    // The layout as the print and the file take it: the sheet fields' values and the items.
    ImpostazioneEtichetta impostazione() const;
    const QString& fileCorrente() const { return fileCorrente_; }
    bool modificata() const { return modificata_; }
    bool pannelloAperto() const;
    QTabWidget* pagine() const { return pagine_; }
    QWidget* superficie() const { return superficie_; }
    CampoSuperficie* campo(int numero) const { return campi_.at(static_cast<size_t>(numero - 1)); }
    int numeroCampi() const { return static_cast<int>(imp_.campi.size()); }
    const CampoEtichetta& datiCampo(int numero) const { return imp_.campi.at(static_cast<size_t>(numero - 1)); }
    QComboBox* ComboCampi() const { return comboCampi_; }
    QComboBox* ComboFont() const { return comboFont_; }
    QComboBox* ComboSize() const { return comboSize_; }
    QLineEdit* Scritta() const { return scritta_; }
    QCheckBox* Bold() const { return bold_; }
    QCheckBox* Spost1mm() const { return spost1mm_; }
    Rt* CFP() const { return cfp_; }
    Rt* DaConto() const { return daConto_; }
    Rt* AaConto() const { return aConto_; }
    Rt* SoloContoCliFor() const { return soloConto_; }
    Rt* SoloAgente() const { return soloAgente_; }
    Grid* GridCliFor() const { return grid_; }
    QRadioButton* OptSelTutti() const { return optTutti_; }
    QCheckBox* StampoCornice() const { return cornice_; }
    IDati* DaNvert() const { return daNvert_; }
    IDati* DaNOriz() const { return daNOriz_; }
    // Millimetres of the label a pixel of the surface stands for.
    double mmPerPixel() const;

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    // The layouts' folder as the disk spells it.
    QString cartellaEtichette() const;
    void creaPagina0(QWidget* pagina);
    void creaPagina1(QWidget* pagina);
    void creaPagina2(QWidget* pagina);
    void CFP_Trovato();
    void aggiunge(bool testo);
    void AttivaEtichetta(bool attiva);
    void MostraGuide(int numero);
    void aggiornaDidascalia();
    void aggiornaAnteprima();
    // Places item `numero` on the surface from its values: text, font, size and position.
    void mostraCampo(int numero);
    void mostraCampi();
    QSizeF estensione(const CampoEtichetta& c) const;
    void impostaFoglio(const ImpostazioneEtichetta& imp);
    void limitaFoglio(IDati* campo);
    // Whether the layout may be left with its changes: asks, and saves on Yes. False keeps the user where they are.
    bool lasciaModifiche();
    bool rifiutaConPannelloAperto();
    void segnaModificata() { modificata_ = true; }

    std::unique_ptr<Mdb> db_;
    ImpostazioneEtichetta imp_; // the items; the sheet values live in their fields
    QString fileCorrente_;
    bool modificata_ = false;
    int campoPannello_ = 0; // item in the panel; 0 with the panel closed
    bool nuovoNelPannello_ = false;
    QSizeF superficieMm_;

    QTabWidget* pagine_;
    QLineEdit* nomeFile_;
    QScrollArea* vista_;
    QWidget* superficie_;
    QFrame *guidaX_, *guidaY_;
    std::vector<CampoSuperficie*> campi_;
    std::vector<IDati*> foglio_;
    QFrame* pannello_;
    QComboBox *comboCampi_, *comboFont_, *comboSize_;
    QLabel *didascaliaScritta_, *numeroCampo_, *anteprima_;
    QLineEdit* scritta_;
    QCheckBox *bold_, *spost1mm_;
    QPushButton *aggiungiCampo_, *aggiungiTesto_;
    Rt *cfp_, *daConto_, *aConto_, *soloConto_, *soloAgente_;
    Grid* grid_;
    QRadioButton *optTutti_, *optSingoli_;
    QCheckBox* cornice_;
    IDati *daNvert_, *daNOriz_;
};

// The entries of the item panel's field list: the fixed-text entry, then the party columns in groups, a blank entry
// between groups.
QStringList VociCampiEtichetta();

} // namespace labels
