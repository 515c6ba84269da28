#pragma once
// The asset window: tab 0 opens or starts an asset and holds the register prints and the automatic quotas; tab 1
// shows the open asset, held by an `assets::Cespite`: its card and schedule with the row editor, and its other
// particulars with the related assets. The row editor is the base's; the window adds the causal's fields and
// explanation, the schedule, the navigation with "<" and ">", the prints and the automatic quotas.

#include "Contabilita/windows/FinestraRighe.h"

class Grid;
class IDati;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;
class Rt;

namespace assets {

class Cespite;

class Cespiti final : public windows::FinestraRighe {
    Q_OBJECT
public:
    explicit Cespiti(Globale& ge, QWidget* parent = nullptr);
    ~Cespiti() override;

    // SchedaArchivio
    QWidget* Rt1() override;
    Q_INVOKABLE void Apri_Click() override;
    Q_INVOKABLE void Nuovo_Click();

    void Scorre_Click(bool successivo); // ">" and "<"
    // The card's date in service and category are asked for before anything else.
    void PNuovaRiga_Click();
    void Stampa_Click();
    void Stampa2_Click();
    void AmmortAutomatico_Click();
    void ElimAmmortAutomatico_Click();

    Cespite& cespite() const { return *cespite_; }
    // A bound field by its column, the row's first (the card's last year is its Anno too), else a control by name.
    QWidget* controllo(const QString& nome) const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void rilasciaScheda() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void rigaCaricata() override;
    void righeMostrate() override;
    void dopoEliminazione() override;
    void dopoRegistrazione() override;
    void registrazioneRifiutata() override { mostraRighe(); }
    void leggePerConferma() override;
    void eliminazioneRigaRifiutata(const QString& messaggio) override;

private:
    void creaPagina0();
    QWidget* creaScheda();
    QWidget* creaAltriDati();
    QWidget* creaRiga();

    void MostraCespite();
    void mostraCausale();
    void quoteAutomatiche(bool eliminazione);

    Cespite* cespite_ = nullptr; // the model, owned by the base
    bool navigazione_ = false;   // reached with "<" or ">": no saved message, the inner tab kept
    bool stampaScheda_ = false;  // the save before a card print: no saved message

    Rt* rt1_;
    IDati* finoAllAnno_;
    Rt* daCat_;
    Rt* aaCat_;
    IDati* noAmmCompl_;
    IDati* noDismesso_;
    IDati* soloAnno_;
    QRadioButton* optSoloTotale_;
    QRadioButton* optScheda_;
    QRadioButton* ordine_[4];
    QPushButton* precedente_;
    QPushButton* successivo_;
    QPushButton* stampa2_;
    QLabel* label1_;
    Grid* gridSk_;
    Grid* gridCespCorr_;
    QTextEdit* text2_;
    QLabel* labelStorno_;
};

} // namespace assets
