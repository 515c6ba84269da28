#pragma once
// A customer order or offer as a plain model with no widget: its header (the OrdiniCli fields by column name), its
// work rows, its totals by VAT code, the save and the deletion. The order window shows the model and forwards each
// user action to one operation; the document window's order picker and the tests call the same operations.
//
// The model asks nothing itself: questions and notices go to its Interlocutore, refusals come back with their text.
//
//     orders::Ordine ordine(ge, db);
//     ordine.nuovo(orders::kOrdine);           // as "Nuovo"
//     ordine.impostaCliente("C001");           // the customer field's found event
//     ordine.nuovaRiga();                      // as "Nuova Riga"
//     ordine.impostaProdotto("ART1");          // the item field's found event: item data and proposed price
//     ordine.rigaAperta().Quantita = Money::fromUnits(2);
//     ordine.confermaRiga();                   // "Conferma Riga"
//     const auto esito = ordine.registra();    // numbered under the lock, in one transaction

#include "Contabilita/documents/Documento.h"
#include "Contabilita/orders/DocumentoOrdine.h"
#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Globale;
class Mdb;
class mRecordSet;

namespace orders {

// One row of an order (OrdiniCli_R). `num` identifies the row among the work rows; it is never stored.
struct RigaOrdine {
    qint32 num = 0;
    qint32 Posi = 0;
    QString CodiceRiga, Descrizione, UM, CodPrCli, CodIva, Conto;
    Money Quantita, Prezzo, Sc1, Sc2, Sc3, Importo;
    QDate DtCons; // expected delivery of an order row, validity of an offer row
    Money Prov;   // agent commission, percent
    bool OrdineSaldato = false;
};
using RigheOrdine = std::vector<RigaOrdine>;

// A delivery or invoice row that took up an order row.
struct Consegna {
    QString TipoDoc;
    qint32 NumDoc = 0;
    QDate Dt;
    Money Quantita;
    bool Saldo = false;
};

// The rows, the open row, the held header, the row operations, the kind and number of the document and its deletion are
// the bases' (DocumentoOrdine over ModelloRighe); the model adds the customer's defaults, the price proposals, the
// totals, the links of delivered rows and the save.
class Ordine final : public DocumentoOrdine<RigaOrdine> {
public:
    Ordine(Globale& ge, Mdb& db);

    // ---- state
    // The customer's VAT exemption on a new document: new rows take it as their VAT code.
    const QString& esenzioneIvaCliente() const { return esenzioneIva_; }

    // ---- the document
    // A new document of kind `tipo`, dated today, with the kind's default closing notes.
    quendal::Esito nuovo(const QString& tipo);
    // The stored document; its header stays held while it is open, so another workstation cannot open it. A refusal
    // with an empty text: no such document, or held elsewhere (the library has said so).
    quendal::Esito apri(const QString& tipo, qint32 numero);
    // A new document of `tipo` as a copy of the stored one of `tipoSorgente`: header, rows (not settled), amounts as
    // stored. `segnaTrasformata`: a source offer is marked turned into an order by the save of the copy, and only
    // when the copy is an order.
    quendal::Esito duplica(const QString& tipo, const QString& tipoSorgente, qint32 numero, bool segnaTrasformata);
    void pulisci() override; // no document; the stored header let go

    // ---- header
    // The customer field's found event: on a new document the customer's defaults overwrite the header's.
    void impostaCliente(const QString& cliente);

    // ---- rows
    quendal::Esito nuovaRiga() override; // position: highest + 10
    // The item field's found event: on a new row the item's data and the proposed price.
    void impostaProdotto(const QString& codice);
    const QString& prezzoDaDove() const { return prezzoDaDove_; }
    void setPrezzoDaDove(const QString& testo) { prezzoDaDove_ = testo; }
    void aggiornaImporto(); // price, quantity or a discount left
    // The deliveries of the open row, in document order.
    std::vector<Consegna> consegneRiga() const;
    // The price choice of the open row: refused without customer or item code.
    quendal::Esito controllaSceltaPrezzo() const;
    void applicaSceltaPrezzo(const documents::Documento::SceltaPrezzo& scelta);

    // ---- totals
    const documents::TotaliDocumento& totali() const { return totali_; }
    void calcolaTotali();
    static bool prezziIvati(Globale& ge); // company option PrezziIvatiOrdCli

    // ---- save and deletion
    // Number (new document), rows, links of document rows, header and the offer's mark in one transaction under the
    // lock; any failure rolls all back and is returned. Leaves the document closed. A stored order keeps the settled
    // flags that deliveries set or cleared while it was open; a row brought below what was delivered is asked about
    // first, and No leaves the order unsaved and open (a refusal with an empty text).
    quendal::Esito registra() override;

private:
    quendal::Esito completaRiga(RigaOrdine& r) override; // the amount by the row rule; the delivery date kept
    void rigaCambiata() override { prezzoDaDove_.clear(); }
    void righeCambiate() override { calcolaTotali(); }
    Money provvigioneAgente() const;

    QString prezzoDaDove_;
    QString esenzioneIva_;
    documents::TotaliDocumento totali_;
    qint32 offertaDaSegnare_ = 0; // the source offer the save marks "T"
};

// The stored rows of a document, in position order.
RigheOrdine leggeRighe(Mdb& db, qint32 numero, const QString& tipo);
// The totals of rows by VAT code, as an invoice of the company's price kind (PrezziIvatiOrdCli): what the window,
// the save and the print all show.
documents::TotaliDocumento totaliOrdine(Globale& ge, Mdb& db, const RigheOrdine& righe);

// The customer's order rows still to deliver (not settled), with what was delivered of each: the document window's
// order picker lists them.
struct RigaDaConsegnare {
    qint32 NumDoc = 0;
    QDate Dt;
    QString Riferim;
    RigaOrdine riga;
    Money Consegnato;
};
std::vector<RigaDaConsegnare> righeDaConsegnare(Mdb& db, const QString& cliente);

} // namespace orders
