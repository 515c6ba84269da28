#pragma once
// The asset window: tab 0 opens or starts an asset and holds the register prints and the automatic quotas; tab 1
// shows the open asset, held by an `assets::Cespite`: its card and schedule with the row editor, and its other
// particulars with the related assets. The window only shows the model and forwards each action to it.

#include "Contabilita/shell/FinestraScheda.h"

#include <QHash>
#include <memory>

class Grid;
class IDati;
class Mdb;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;
class Rt;

namespace assets {

class Cespite;

class Cespiti final : public shell::FinestraScheda {
    Q_OBJECT
public:
    explicit Cespiti(Globale& ge, QWidget* parent = nullptr);
    ~Cespiti() override;

    // SchedaArchivio
    QWidget* Rt1() override;
    Q_INVOKABLE void Apri_Click() override;
    Q_INVOKABLE void Nuovo_Click();

    void Conferma_Click();
    void Elimina_Click();
    void Scorre_Click(bool successivo); // ">" and "<"
    void PNuovaRiga_Click();
    void ApreRiga(qint32 num); // a stored row chosen in the rows or the schedule grid
    void ConfermaRiga_Click();
    void EliminaRiga_Click();
    void Stampa_Click();
    void Stampa2_Click();
    void AmmortAutomatico_Click();
    void ElimAmmortAutomatico_Click();

    Cespite& cespite() const { return *cespite_; }
    QWidget* controllo(const QString& nome) const;
    QGroupBox* FrameRiga() const { return frameRiga_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void rilasciaScheda() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void creaPagina0();
    QWidget* creaScheda();
    QWidget* creaAltriDati();
    QWidget* creaRiga();

    void MostraCespite();
    void caricaCarta();
    void leggeCarta();
    void caricaRiga();
    void leggeRiga();
    void mostraRighe();
    void mostraCausale();
    bool proseguoSenzaRiga();
    bool rigaAperta() const;
    bool registra(); // the save of Conferma, "<", ">" and the card print
    void quoteAutomatiche(bool eliminazione);
    bool chiede(const QString& domanda);
    void avvisa(const QString& testo);

    std::unique_ptr<Mdb> dbDitta_;
    std::unique_ptr<Mdb> dbLocale_;
    QString percorsoLocale_;
    std::unique_ptr<Cespite> cespite_;
    bool caricando_ = false;
    bool navigazione_ = false;  // reached with "<" or ">": no saved message, the inner tab kept
    bool stampaScheda_ = false; // the save before a card print: no saved message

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
    Grid* grigliaRighe_;
    Grid* gridCespCorr_;
    QGroupBox* frameRiga_;
    QTextEdit* text2_;
    QLabel* labelStorno_;
    QHash<QString, QWidget*> campiCarta_;
    QHash<QString, QWidget*> campiRiga_;
};

} // namespace assets
