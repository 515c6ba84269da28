#pragma once
// The item window, on the master-window base: the item's data, its stock situation and costs, and its picture
// and document. Its rules are RegoleProdotti (through CreaRegoleCodiciRiga); new items take the company's
// automatic code when it has one.

#include "Contabilita/items/FornitoriProdotto.h"
#include "Contabilita/windows/FinestraArchivio.h"

#include <functional>

class IDati;
class QGroupBox;
class QLabel;
class QPushButton;
class QvTab;

namespace brelano {
class QvScanCtrl;
}

namespace items {

class EliminazioneProdotto;
class FrameCodificaAutomatica;
class PannelloDistinta;
class PannelloFornitori;
class PannelloImmagini;
class PannelloMagazzini;
class PannelloListini;
class PannelloOrdiniProdotto;

class CodiciRiga final : public windows::FinestraArchivio {
    Q_OBJECT
public:
    explicit CodiciRiga(Globale& ge, QWidget* parent = nullptr);

    // "Nuovo Da sdoppiamento": a new item with the values of the item in Rt1.
    void Sdoppia_Click();
    void Apri_Click() override;
    // Save the open item, then show the next or the previous one, on the same tab.
    void Avanti_Click();
    void Indietro_Click();
    // Saves the item and hands it over to the bill-of-materials window.
    void ApriDB_Click();

    // Shows the list of an item's uses before it is deleted or renamed; true when the user confirmed. Modal by
    // default; tests replace it.
    std::function<bool(EliminazioneProdotto&)> mostraEliminazione;

protected:
    std::unique_ptr<windows::RegoleCodici> creaRegole(Mdb& db) override;
    void dopoCaricamento(const QString& percorso) override;
    void Form_Unload() override;
    void mostraScheda() override;
    QString captionScheda() const override;
    QWidget* primoCampo() const override;
    bool confermaSalvataggio(const windows::Scheda& memorizzata, const windows::Scheda& digitata) override;
    bool confermaEliminazione(const windows::Scheda& memorizzata) override;
    void memorizzato(const windows::Scheda& prima, const windows::Scheda& salvata) override;
    void eliminato(const windows::Scheda& prima) override;
    bool puoProseguire() override;
    void dopoChiusura() override;

private:
    void creaPaginaProdotto();
    QGroupBox* creaPrezzi(QWidget* pagina);
    void creaFornitoriDistinta();
    void creaMagazzino();
    void creaFunzioniPagina0();
    void collegaClassificazioni();
    void creaAvantiIndietro();
    void vaiA(bool successivo);
    int idDi(const QString& codice);
    // Asks whether to keep a barcode another item has; Yes lets the save through with it.
    bool condivideBarcode(const QString& domanda, const QString& barcode);

    IDati* cod_;
    QvTab* descrizioni_ = nullptr;
    IDati* conversioneA_ = nullptr;
    bool sdoppiamento_ = false;
    bool usiConfermati_ = false;    // the user confirmed the list of uses: they change with the item
    bool daAvantiIndietro_ = false; // "<" or ">" was used: saves are silent and items keep the tab
    bool daVicino_ = false;         // "<" or ">" is opening the item
    QString barcodeAccettato_;      // the barcode the user chose to share with another item, for the item shown
    QPushButton* indietro_ = nullptr;
    QPushButton* avanti_ = nullptr;
    QWidget* situazione_ = nullptr;
    PannelloImmagini* immagini_ = nullptr;
    PannelloMagazzini* pannelloMagazzini_ = nullptr;
    FrameCodificaAutomatica* codifica_ = nullptr;
    PannelloListini* listini_ = nullptr;
    PannelloFornitori* fornitori_ = nullptr;
    PannelloDistinta* distinta_ = nullptr;
    PannelloOrdiniProdotto* ordini_ = nullptr;
    brelano::QvScanCtrl* scan_ = nullptr;
    windows::Scheda modello_;
    RigheFornitori fornitoriModello_;
};

} // namespace items
