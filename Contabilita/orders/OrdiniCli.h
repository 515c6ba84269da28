#pragma once
// The customer-order window: orders and offers. Tab 0 chooses the kind and a new, stored or copied document; tab 1
// shows the open document, held by an `orders::Ordine`, in its header and rows tabs; tab 2 holds the print settings
// of the kind. The window only shows the model and forwards each action to it.
//
// Other windows open a stored document by setting `xTipoDoc` and `Rt1` and calling `Apri_Click`.

#include "Contabilita/orders/Ordine.h"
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

class OrdiniCli final : public shell::FinestraRighe {
    Q_OBJECT
public:
    explicit OrdiniCli(Globale& ge, QWidget* parent = nullptr);
    ~OrdiniCli() override;

    // SchedaArchivio
    QWidget* Rt1() override;
    Q_INVOKABLE void Apri_Click() override;

    void Nuovo_Click();
    void Sdoppia_Click();
    void PrezzoDaDove_Click();   // the price choice for the open row
    void POrdiniRecenti_Click(); // the customer's recent orders for the open row
    void PSituazConsegne_Click();
    void SalvaNoteFinali_Click();
    // The print settings tab of the kind chosen in xTipoDoc.
    void FunzCor08_Click();
    void ConfermaImpostazStampa_Click();
    void Sfoglia_Click();

    Ordine& ordine() const { return static_cast<Ordine&>(*modello()); }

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
    QWidget* creaRiga();
    QWidget* creaImpostazioni();

    void ImpostaFiltroApertura();
    void FiltroDaDuplicare();
    void MostraOrdine();
    void OrdineSaldato_LostFocus();
    void stampa(qint32 numero, const QString& tipo);

    Rt* xTipoDoc_;
    Rt* rt1_;
    Rt* xSoloStato_;
    QCheckBox* ancheSaldati_;
    Rt* yTipoDoc_;
    Rt* ySoloStato_;
    Rt* daDuplicare_;
    QCheckBox* stInterna_;
    IDati* nCopie_;
    QGroupBox* frameCons_;
    QPushButton* prezzoDaDove_;
    brelano::QvScanCtrl* scan_;
    Grid* grigliaTotali_;
    Grid* grigliaConsegne_;
    PaginaImpostazioniOrdini* impostazioni_; // tab 2
};

} // namespace orders
