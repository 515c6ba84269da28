#pragma once
// The supplier-order window: supplier orders and requests for offer. Tab 0 chooses the kind and a new, stored or
// copied document; tab 1 shows the open document, held by an `orders::OrdineFornitore`, in its header and rows tabs
// (rows with their purchase unit, rows copied from a customer order or taken from jobs); tab 2 holds the print
// settings of the kind. The window only shows the model and forwards each action to it.
//
// Other windows open a stored document by setting `xTipoDoc` and `Rt1` and calling `Apri_Click`.

#include "Contabilita/orders/OrdineFornitore.h"
#include "Contabilita/shell/FinestraScheda.h"

#include <QHash>
#include <functional>
#include <memory>
#include <optional>

class Grid;
class IDati;
class Mdb;
class QCheckBox;
class QGroupBox;
class QPushButton;
class Rt;
namespace brelano {
class QvScanCtrl;
}

namespace orders {

class PaginaImpostazioniOrdini;

class OrdiniFor final : public shell::FinestraScheda {
    Q_OBJECT
public:
    explicit OrdiniFor(Globale& ge, QWidget* parent = nullptr);
    ~OrdiniFor() override;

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
    void PSituazConsegne_Click();
    void SalvaNoteFinali_Click();
    void ConfermaRigheDaOrdineCli_Click();
    void PScaricoCommesse_Click();
    void FunzCor08_Click(); // the print settings of the kind chosen in xTipoDoc

    OrdineFornitore& ordine() const { return *ordine_; }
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
    QWidget* creaCopia();

    void SettaTipoDocumento();
    void FiltroDaDuplicare();
    void MostraOrdineFornitore();
    void OrdineSaldato_LostFocus();

    void caricaTestata();
    void leggeTestata();
    void caricaRiga();
    void leggeRiga();
    void mostraRighe(qint32 posi = 0);
    void apreRiga(); // the row frame shown on the open row
    bool proseguoSenzaRiga();
    bool rigaAperta() const;
    void stampa(qint32 numero, const QString& tipo);
    bool chiede(const QString& domanda);
    void avvisa(const QString& testo);

    std::unique_ptr<Mdb> dbDitta_;
    std::unique_ptr<Mdb> dbLocale_;
    QString percorsoLocale_;
    std::unique_ptr<OrdineFornitore> ordine_;
    bool caricando_ = false;

    Rt* xTipoDoc_;
    Rt* rt1_;
    QCheckBox* ancheSaldati_;
    Rt* yTipoDoc_;
    Rt* daDuplicare_;
    IDati* nCopie_;
    QGroupBox* frameRiga_;
    QGroupBox* frameCons_;
    QGroupBox* frameUma_;
    QGroupBox* frameCopia_;
    QGroupBox* frameCommessa_;
    QPushButton* converUma_;
    QPushButton* scaricoCommesse_;
    QCheckBox* soloProdottiFor_;
    QCheckBox* chiedoSiNo_;
    Rt* ordineCli_;
    brelano::QvScanCtrl* scan_;
    Grid* grigliaRighe_;
    Grid* grigliaConsegne_;
    IDati* totale_;
    PaginaImpostazioniOrdini* impostazioni_; // tab 2
    // The fields bound to a column of the header (OrdiniFor) and of the open row, by column.
    QHash<QString, QWidget*> campiTestata_;
    QHash<QString, QWidget*> campiRiga_;
};

} // namespace orders
