#pragma once
// The customer-order window: orders and offers. Tab 0 chooses the kind and a new, stored or copied document; tab 1
// shows the open document, held by an `orders::Ordine`, in its header and rows tabs; tab 2 holds the print settings
// of the kind. The window only shows the model and forwards each action to it.
//
// Other windows open a stored document by setting `xTipoDoc` and `Rt1` and calling `Apri_Click`.

#include "Contabilita/shell/FinestraScheda.h"

#include <QHash>
#include <functional>
#include <memory>

class Grid;
class IDati;
class Mdb;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Rt;
namespace brelano {
class QvScanCtrl;
}

namespace orders {

class Ordine;
class PaginaImpostazioniOrdini;

class OrdiniCli final : public shell::FinestraScheda {
    Q_OBJECT
public:
    explicit OrdiniCli(Globale& ge, QWidget* parent = nullptr);
    ~OrdiniCli() override;

    // SchedaArchivio
    QWidget* Rt1() override;
    Q_INVOKABLE void Apri_Click() override;

    void Nuovo_Click();
    void Sdoppia_Click();
    void Conferma_Click();
    void Elimina_Click();
    void PNuovaRiga_Click();
    void GrigliaRighe_Trovato(const QVariant& num);
    void ConfermaRiga_Click();
    void EliminaRiga_Click();
    void PrezzoDaDove_Click();   // the price choice for the open row
    void POrdiniRecenti_Click(); // the customer's recent orders for the open row
    void PSituazConsegne_Click();
    void SalvaNoteFinali_Click();
    // The print settings tab of the kind chosen in xTipoDoc.
    void FunzCor08_Click();
    void ConfermaImpostazStampa_Click();
    void Sfoglia_Click();

    Ordine& ordine() const { return *ordine_; }
    bool documentoAperto() const;
    QWidget* controllo(const QString& nome) const;
    QGroupBox* FrameRiga() const { return frameRiga_; }
    Grid* GrigliaRighe() const { return grigliaRighe_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void rilasciaScheda() override;

private:
    void creaPagina0();
    QWidget* creaIntestazione();
    QWidget* creaRighe();
    QWidget* creaRiga();
    QWidget* creaImpostazioni();

    void ImpostaFiltroApertura();
    void FiltroDaDuplicare();
    void MostraOrdine();
    void OrdineSaldato_LostFocus();

    void caricaTestata();
    void leggeTestata();
    void caricaRiga();
    void leggeRiga();
    void mostraRighe(qint32 posi = 0);
    bool proseguoSenzaRiga();
    bool rigaAperta() const;
    void stampa(qint32 numero, const QString& tipo);
    bool chiede(const QString& domanda);
    void avvisa(const QString& testo);

    std::unique_ptr<Mdb> dbDitta_;
    std::unique_ptr<Mdb> dbLocale_;
    QString percorsoLocale_;
    std::unique_ptr<Ordine> ordine_;
    bool caricando_ = false;

    Rt* xTipoDoc_;
    Rt* rt1_;
    Rt* xSoloStato_;
    QCheckBox* ancheSaldati_;
    Rt* yTipoDoc_;
    Rt* ySoloStato_;
    Rt* daDuplicare_;
    QCheckBox* stInterna_;
    IDati* nCopie_;
    QGroupBox* frameRiga_;
    QGroupBox* frameCons_;
    QPushButton* prezzoDaDove_;
    brelano::QvScanCtrl* scan_;
    Grid* grigliaRighe_;
    Grid* grigliaTotali_;
    Grid* grigliaConsegne_;
    PaginaImpostazioniOrdini* impostazioni_; // tab 2
    // The fields bound to a column of the header (OrdiniCli) and of the open row, by column.
    QHash<QString, QWidget*> campiTestata_;
    QHash<QString, QWidget*> campiRiga_;
};

} // namespace orders
