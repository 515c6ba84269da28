#pragma once
// The supplier-order window: supplier orders and requests for offer. Tab 0 chooses the kind and a new, stored or
// copied document; tab 1 shows the open document, held by an `orders::OrdineFornitore`, in its header and rows tabs
// (rows with their purchase unit, rows copied from a customer order or taken from jobs); tab 2 holds the print
// settings of the kind. The window only shows the model and forwards each action to it.
//
// Other windows open a stored document by setting `xTipoDoc` and `Rt1` and calling `Apri_Click`.

#include "Contabilita/orders/OrdineFornitore.h"
#include "Contabilita/windows/FinestraRighe.h"

class IDati;
class QCheckBox;
class QGroupBox;
class QPushButton;
class Rt;
namespace brelano {
class QvScanCtrl;
}

namespace orders {

class PaginaImpostazioniOrdini;

class OrdiniFor final : public shell::FinestraRighe {
    Q_OBJECT
public:
    explicit OrdiniFor(Globale& ge, QWidget* parent = nullptr);
    ~OrdiniFor() override;

    // SchedaArchivio
    QWidget* Rt1() override;
    Q_INVOKABLE void Apri_Click() override;

    void Nuovo_Click();
    void Sdoppia_Click();
    void PSituazConsegne_Click();
    void SalvaNoteFinali_Click();
    void ConfermaRigheDaOrdineCli_Click();
    void PScaricoCommesse_Click();
    void FunzCor08_Click(); // the print settings of the kind chosen in xTipoDoc

    OrdineFornitore& ordine() const { return static_cast<OrdineFornitore&>(*modello()); }

protected:
    void Form_Load() override;
    void rilasciaScheda() override;
    void rigaCaricata() override;
    void dopoAperturaRiga() override;
    void righeMostrate() override;
    void dopoEliminazione() override;

private:
    void creaPagina0();
    QWidget* creaIntestazione();
    QWidget* creaRighe();
    QWidget* creaCopia();
    QWidget* creaRiga();

    void SettaTipoDocumento();
    void FiltroDaDuplicare();
    void MostraOrdineFornitore();
    void OrdineSaldato_LostFocus();
    void stampa(qint32 numero, const QString& tipo);

    Rt* xTipoDoc_;
    Rt* rt1_;
    QCheckBox* ancheSaldati_;
    Rt* yTipoDoc_;
    Rt* daDuplicare_;
    IDati* nCopie_;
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
    Grid* grigliaConsegne_;
    IDati* totale_;
    PaginaImpostazioniOrdini* impostazioni_; // tab 2
};

} // namespace orders
