#pragma once
// The order window of one side, customer (kLatoCliente: "OrdiniCli", orders and offers held by an `orders::Ordine`)
// or supplier (kLatoFornitore: "OrdiniFor", orders and requests for offer held by an `orders::OrdineFornitore`).
// Tab 0 chooses the kind and a new, stored or copied document; tab 1 shows the open document in its header and rows
// tabs; tab 2 holds the print settings of the kind. The window only shows the model and forwards each action to it.
// The customer side adds offer states, the price choice, recent orders and the totals by VAT code; the supplier side
// the purchase units, rows copied from a customer order or taken from jobs, and the receipts of a row.
//
// Other windows open a stored document by setting `xTipoDoc` and `Rt1` and calling `Apri_Click`.

#include "Contabilita/orders/Ordine.h"
#include "Contabilita/orders/OrdineFornitore.h"
#include "Contabilita/orders/StampaOrdine.h"
#include "Contabilita/windows/FinestraRighe.h"

#include <functional>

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
struct LatoOrdini;

// The job pick-up dialog into the supplier order `ordine`; it lives in a folder above this one, and the window
// registry supplies it.
using ScaricoCommesseOrdine = std::function<void(Globale& ge, Mdb& db, OrdineFornitore& ordine, QWidget* parent)>;

class OrdiniCliFor final : public windows::FinestraRighe {
    Q_OBJECT
public:
    // `lato`: kLatoCliente or kLatoFornitore.
    OrdiniCliFor(Globale& ge, const QString& lato, ScaricoCommesseOrdine scaricaCommesse = {},
                 QWidget* parent = nullptr);
    ~OrdiniCliFor() override;

    // SchedaArchivio
    QWidget* Rt1() override;
    Q_INVOKABLE void Apri_Click() override;

    void Nuovo_Click();
    void Sdoppia_Click();
    void PSituazConsegne_Click();
    void SalvaNoteFinali_Click();
    // The print settings tab of the kind chosen in xTipoDoc.
    void FunzCor08_Click();
    // Customer side.
    void PrezzoDaDove_Click();   // the price choice for the open row
    void POrdiniRecenti_Click(); // the customer's recent orders for the open row
    // Supplier side.
    void ConfermaRigheDaOrdineCli_Click();
    void PScaricoCommesse_Click();

    bool cliente() const { return cliente_; }
    Ordine& ordine() const { return static_cast<Ordine&>(*modello()); }
    OrdineFornitore& ordineFornitore() const { return static_cast<OrdineFornitore&>(*modello()); }

protected:
    bool schedaMemorizzata() const override;
    void Form_Load() override;
    void rilasciaScheda() override;
    void rigaCaricata() override;
    void dopoAperturaRiga() override;
    void righeMostrate() override;
    void dopoEliminazione() override;

private:
    // `f` run on the side's model.
    template <class F> decltype(auto) suOrdine(F&& f) const { return cliente_ ? f(ordine()) : f(ordineFornitore()); }

    void creaPagina0();
    QWidget* creaIntestazione();
    QWidget* creaIntestazioneCliente();
    QWidget* creaIntestazioneFornitore();
    QWidget* creaRigheCliente();
    QWidget* creaRigheFornitore();
    QWidget* creaCopia();
    QWidget* creaRigaCliente();
    QWidget* creaRigaFornitore();
    QGroupBox* creaConsegne(QGroupBox* frameRiga);
    QWidget* creaImpostazioni();

    void ImpostaFiltroApertura();
    void FiltroDaDuplicare();
    void offerteInStato(Rt* campo, const QString& stato);
    void MostraOrdine();
    void OrdineSaldato_LostFocus();
    void stampa(qint32 numero, const QString& tipo);

    const LatoOrdini& lato_;
    const bool cliente_;
    const ScaricoCommesseOrdine scaricaCommesse_;
    Rt* xTipoDoc_ = nullptr;
    Rt* rt1_ = nullptr;
    Rt* xSoloStato_ = nullptr; // customer offers only, like ySoloStato_
    QCheckBox* ancheSaldati_ = nullptr;
    Rt* yTipoDoc_ = nullptr;
    Rt* ySoloStato_ = nullptr;
    Rt* daDuplicare_ = nullptr;
    QCheckBox* stInterna_ = nullptr;
    IDati* nCopie_ = nullptr;
    QGroupBox* frameCons_ = nullptr;
    QPushButton* prezzoDaDove_ = nullptr;
    brelano::QvScanCtrl* scan_ = nullptr;
    Grid* grigliaTotali_ = nullptr;
    Grid* grigliaConsegne_ = nullptr;
    // Supplier side.
    QGroupBox* frameUma_ = nullptr;
    QGroupBox* frameCopia_ = nullptr;
    QGroupBox* frameCommessa_ = nullptr;
    QPushButton* converUma_ = nullptr;
    QPushButton* scaricoCommesse_ = nullptr;
    QCheckBox* soloProdottiFor_ = nullptr;
    QCheckBox* chiedoSiNo_ = nullptr;
    Rt* ordineCli_ = nullptr;
    IDati* totale_ = nullptr;
    PaginaImpostazioniOrdini* impostazioni_ = nullptr; // tab 2
};

} // namespace orders
