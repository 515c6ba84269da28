#pragma once
// The document window: invoices, accompanying invoices, delivery notes, receipts that unload stock and stock
// movements. Tab 0 chooses the type and a new or stored document; tab 1 shows the open document, held by a
// `documents::Documento`, in its four inner tabs. The window only shows the model and forwards each action to it:
// every rule of a document lives in the model, which automatic callers drive the same way.
//
// Other windows open a stored document by setting `xTipoDoc` and `Rt1` and calling `Apri_Click`, or with `Apri`.
//
// One file per part of the window: FattureCli.cpp (making, life, showing, save and deletion), FattureCliApertura.cpp
// (tab 0), FattureCliFunzioni.cpp (tab 0's related functions and automatic invoicing), FattureCliTestata.cpp (the
// header's pages: Intestazione, Dati DDT, Altri dati), FattureCliRighe.cpp (the rows page and the row editor),
// FattureCliFonti.cpp (row sources and the pickers that fill the open row).

#include "Contabilita/documents/DescrizioneTipo.h"
#include "Contabilita/documents/LayoutDocumento.h"
#include "Contabilita/windows/FinestraRighe.h"

#include <functional>
#include <memory>
#include <optional>

class Grid;
class IDati;
class Mdb;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QvTab;
class Rt;
namespace brelano {
class QvScanCtrl;
}

namespace shell {
struct OpzioniRicerca;
}

namespace rows {
struct Interlocutore;
}
namespace documents {

struct BollaDaFatturare;
class Documento;

class PannelloFatturazioneAutomatica;

// A document named by type and number, as a search chose it.
struct DocumentoScelto {
    QString tipo;
    qint32 numero = 0;
};

// What the window opens or runs from folders above this one: the pick-ups from orders and from jobs, the deferred
// invoicing of delivery notes, the search in the rows and the print. The window registry supplies them.
struct FontiDocumento {
    // The order pick-up dialog over `doc`; with `noLotti` its rows take no lot.
    std::function<void(Globale& ge, Documento& doc, bool noLotti, QWidget* parent)> scaricaOrdini;
    // The job pick-up dialog into `doc`; false, with nothing shown, when the document's load/unload mark takes none.
    std::function<bool(Globale& ge, Mdb& db, Documento& doc, QWidget* parent)> scaricaCommesse;
    // The check of type `tipo` before a new document of it is begun: the refusal to tell, or none.
    std::function<quendal::Esito(Globale& ge, Mdb& db, const QString& tipo)> controllaTipo;
    // `doc` filled with a new document of type `tipo` copied from document `numero` of type `tipoSorgente`, year
    // `anno`.
    std::function<quendal::Esito(Globale& ge, Mdb& db, Documento& doc, const QString& tipo, const QString& tipoSorgente,
                                 int anno, qint32 numero)>
        sdoppia;
    // The delivery note picked in the header's grid into the open invoice; false when nothing was inserted.
    std::function<bool(Globale& ge, Mdb& db, Documento& doc, const BollaDaFatturare& bolla)> scegliBolla;
    // The un-invoicing of the notes that invoice `numero` of type `tipo` took.
    std::function<quendal::Esito(Globale& ge, Mdb& db, const rows::Interlocutore& chi, const QString& tipo,
                                 qint32 numero)>
        sfattura;
    // The search in the rows of every document, first on type `tipo`: the document chosen, if any.
    std::function<std::optional<DocumentoScelto>(Globale& ge, Mdb& db, const QString& tipo, QWidget* parent)>
        cercaDocumento;
    // The print of stored document `numero` of type `tipo` and year `anno` in `copie` copies, which the print may
    // raise: the refusal to tell, or none.
    std::function<quendal::Esito(Globale& ge, Mdb& db, const rows::Interlocutore& chi, const QString& tipo,
                                 qint32 numero, int anno, int& copie)>
        stampa;
    // The automatic-invoicing panel, made under `parent`.
    std::function<PannelloFatturazioneAutomatica*(Globale& ge, QWidget* parent)> pannelloFatturazione;
};

class FattureCli final : public windows::FinestraRighe {
    Q_OBJECT
public:
    explicit FattureCli(Globale& ge, FontiDocumento fonti, QWidget* parent = nullptr);
    ~FattureCli() override;

    // SchedaArchivio
    QWidget* Rt1() override;
    Q_INVOKABLE void Apri_Click() override;
    // The stored document `numero` of type `tipo` in the working year, as another window opens it.
    void Apri(const QString& tipo, qint32 numero);

    void Nuovo_Click();
    void Sdoppia_Click();   // a new document copied from the chosen stored one
    void FunzCor09_Click(); // un-invoicing of the notes an invoice took
    Q_INVOKABLE void Ristampa_Click();
    // A delivery note picked in the header's grid goes into the open invoice.
    void GridBolleDaFat_Trovato();
    void PBarCode_Click();
    void PdaFileBarcode_Click();
    void PNuovaRigaSelLotto_Click();
    void PNuovaRigaSelCarico_Click();
    void PNuovaRigaSelCommessa_Click(bool fattura); // a job to invoice, or a movement attributed to a job
    void PScaricoOrdine_Click();                    // rows of the party's open orders
    void PScaricoCommesse_Click();                  // rows picked from a job's plan
    void ProdottiCliFor_Click();                    // the party's recent products into the open row
    void PrezzoDaDove_Click();                      // the price choice for the open row
    void CercaDocumenti_Click(); // the search in row descriptions names the document chosen, for "Apri"

    Documento& documento() const { return *doc_; }
    Grid* GrigliaTotali() const { return grigliaTotali_; }

protected:
    bool schedaMemorizzata() const override;
    void Form_Load() override;
    // The row editor takes the place of the row sources while it is open, and its keys (Enter, Escape).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Form_Unload() override;
    // Lets go of the open document and empties the scratch tables the grids read.
    void rilasciaScheda() override;
    // The row editor: the new-or-stored label and the price's origin, the data tab with the item field open unless
    // the row takes part in lot traceability, the totals with the rows; the model asks its own questions.
    void rigaCaricata() override;
    void dopoAperturaRiga() override;
    void righeMostrate() override;
    void dopoEliminazione() override;
    void registrazioneRifiutata() override;
    bool vuoleEliminare(const QString&) override { return true; }

private:
    // tab 0
    void creaPagina0(QWidget* pagina);
    void creaFunzioniCorrelate(QWidget* tab0, QVBoxLayout* layout);
    void DescriveTipoDocumento();
    void yTipoDoc_Trovato();
    // Opens, by `apertura`, the document of the number in `numero` (none: nothing happens) and shows it when nothing
    // was refused and a document is open.
    void apreDaNumero(Rt* numero, const std::function<quendal::Esito(qint32)>& apertura);

    // showing a document, saving it
    void MostraDocumento();
    void applicaLayout();
    void stampa(const QString& tipo, qint32 numero, int anno);
    void ModificaScadenze();

    // The header between the model and the fields bound to its columns.
    QWidget* creaIntestazione();
    void creaRigaNumero(QWidget* p, QVBoxLayout* layout);
    void creaRigaCliente(QWidget* p, QVBoxLayout* layout);
    void creaFramePagamento(QWidget* p, QVBoxLayout* layout);
    void creaFrameDdt(QWidget* p, QVBoxLayout* layout);
    void creaRigaMagazzino(QWidget* p, QVBoxLayout* layout);
    Rt* ricercaDocumento(QWidget* dove, const char* nome, const QString& caption, const QString& sorgente,
                         const shell::OpzioniRicerca& o);
    QWidget* creaDatiDDT();
    QWidget* creaAltriDati();
    IDati* campoDocumento(QWidget* dove, const char* colonna, const QString& caption, int tipo);
    void Dt_LostFocus();
    void NumDoc_LostFocus();
    void ScadenzePagamento_Click();
    // A header field's found event: the fields into the model, the model's operation, the model back into the fields.
    void eventoTestata(const std::function<void()>& operazione);
    // The destination field lists the party's destinations, or none.
    void sorgenteDestinazioni();
    void caricaTestata(); // the bound fields, the texts the model gives and the delivery notes
    void mostraBolle();

    // The rows page and the row editor.
    QWidget* creaRighe();
    QWidget* creaRiga();
    void editorRiga(bool aperto); // the rows page while the row editor is open, or not
    bool tastoRiga(QWidget* campo, QKeyEvent* tasto);

    // Row sources.
    bool parteImpostata(); // refuses a row source while the header has no party
    void mostraRigaScelta(bool codiceModificabile, const QString& fuoco);
    void dopoFonteRighe(); // totals and rows again after a source wrote rows

    // The databases and the document the base holds, while the window is loaded.
    FontiDocumento fonti_;
    Mdb* dbDitta_ = nullptr;
    Mdb* dbLocale_ = nullptr;
    Documento* doc_ = nullptr;
    DescrizioneTipo tipoScelto_;
    LayoutDocumento layout_;

    QvTab* frameRigaTab_;
    Rt* xTipoDoc_;
    PannelloFatturazioneAutomatica* pannelloFattAuto_ = nullptr;
    QLabel* label27_;
    QPlainTextEdit* text1_;
    Rt* rt1_;
    IDati* yAnno_;
    Rt* yTipoDoc_;
    Rt* rt2_;
    QLabel* label12_;
    QLabel* probabileNumDoc_;
    QLabel* labelEsIva_;
    QLabel* label11_;
    QLabel* nuovaVecchia_;
    QPushButton* prezzoDaDove_; // where the open row's price comes from; a click chooses another
    QCheckBox* scadenzePagamento_;
    QCheckBox* esistenzaNegativa_;
    QGroupBox* frameRiga_;
    QWidget* fontiRighe_;
    QGroupBox* frameTotali_;
    brelano::QvScanCtrl* scan_;
    Grid* grigliaRighe_;
    Grid* grigliaTotali_;
    Grid* gridBolleDaFat_;
    QListWidget* listBolleFatt_; // the notes put into the open invoice
};

} // namespace documents
