#pragma once
// A supplier order or request for offer as a plain model with no widget: its header (the OrdiniFor fields by column
// name), its work rows with their internal and purchase units, its total, the copy of a customer order's rows, the
// save and the deletion. The supplier order window shows it; the job pick-up and the tests call the same operations.
//
// Every row holds its quantity and price in the internal unit (stock and receipts work on them) and in the purchase
// unit (the printed order shows them), tied by the item's conversion factor (purchase units in one internal unit, 0
// read as 1): QuantitaA = Quantita x factor, PrezzoA = Prezzo / factor, so both give one amount. The setters of the
// open row keep the two in step; a confirmed row is always in step.
//
//     orders::OrdineFornitore ordine(ge, db);
//     ordine.nuovo(orders::kOrdine);
//     ordine.impostaFornitore("F001");         // the supplier's order defaults on a new document
//     ordine.nuovaRiga();
//     ordine.impostaProdotto("ART1");          // item data, supplier price, minimum reorder quantity
//     ordine.impostaQuantita(Money::fromUnits(3));  // the purchase quantity follows
//     ordine.confermaRiga();
//     const auto esito = ordine.registra();    // numbered under the lock, in one transaction

#include "Contabilita/documents/Documento.h"
#include "Contabilita/orders/ArchivioOrdini.h"
#include "Contabilita/orders/ConversioneAcquisto.h"
#include "Contabilita/orders/Ordine.h"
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

inline const QString kMancaFornitore = QStringLiteral("manca fornitore");

// One row of a supplier order (OrdiniFor_r). `num` identifies the row among the work rows; it is never stored.
struct RigaOrdineFornitore {
    qint32 num = 0;
    qint32 Posi = 0;
    QString CodiceRiga, Descrizione, UM, UMA;
    Money Quantita, Prezzo, Sc1, Sc2, Sc3; // internal unit
    Money QuantitaA, PrezzoA;              // purchase unit
    QDate DtCons;                          // expected delivery
    bool OrdineSaldato = false;
    qint32 Commessa = 0, PosiCommessa = 0; // the job row the order row supplies
    QString statoCommessa;                 // the state the save sets on the row's job; never stored with the row
};
using RigheOrdineFornitore = std::vector<RigaOrdineFornitore>;

// What the row is worth: Quantita x the price less its cascaded discounts (as the printed total).
Money valoreRiga(const RigaOrdineFornitore& r);

// The rows, the open row, the held header, the row operations, the kind and number of the document and its deletion are
// the bases' (DocumentoOrdine over ModelloRighe); the model adds the supplier's defaults, the purchase units, the
// copies from customer orders and jobs, and the save.
class OrdineFornitore final : public DocumentoOrdine<RigaOrdineFornitore> {
public:
    OrdineFornitore(Globale& ge, Mdb& db);

    // The per-row question of the customer-order copy: Yes/No with Yes the default; true on Yes.
    std::function<bool(const QString& domanda)> chiedeCopiaRiga;

    // ---- state
    Money totale() const;

    // ---- the document
    quendal::Esito nuovo(const QString& tipo); // dated today, with the kind's default closing notes
    // The stored document, its header held against other workstations while open. A refusal with an empty text: no
    // such document, or held elsewhere (the library has said so).
    quendal::Esito apri(const QString& tipo, qint32 numero);
    // A new document of `tipo` as a copy of the stored one of `tipoSorgente`: header and rows, none settled, none
    // tied to a job.
    quendal::Esito duplica(const QString& tipo, const QString& tipoSorgente, qint32 numero);
    void pulisci() override; // no document; the stored header let go

    // ---- header
    // The supplier field's found event: on a new document the supplier's order defaults replace the header's.
    void impostaFornitore(const QString& fornitore);

    // ---- rows
    quendal::Esito nuovaRiga() override;              // position: highest + 10; the last delivery date
    Money fattore() const { return conv_.fattore(); } // of the open row's item, never 0
    // The item field's found event. On a new row: units and description of the item, the supplier's description and
    // code, the purchase price (typed cost, supplier's price or, failing those, the last cost), the minimum reorder
    // quantity in purchase units and their internal values. On a stored row only the code changes.
    void impostaProdotto(const QString& codice);
    // Typed values of the open row; each keeps its counterpart in the other unit in step.
    void impostaQuantita(Money q);
    void impostaPrezzo(Money p);
    void impostaQuantitaA(Money q);
    void impostaPrezzoA(Money p);
    void impostaUltimaDtCons(const QDate& d) { ultimaDtCons_ = d; }
    // Receipts of the open row, in document order; NumDocCarico is the supplier's delivery-note number.
    struct Ricevimento {
        QString TipoDoc;
        qint32 NumDoc = 0;
        QDate Dt;
        QString NumDocCarico;
        Money Quantita;
        bool Saldo = false;
    };
    std::vector<Ricevimento> ricevimentiRiga() const;

    // ---- rows from a customer order
    // Each row of customer order `numero` as a new row: item proposal for this supplier, the customer's quantity,
    // unit and delivery date, the purchase quantity in step. `soloProdottiFor`: only items that list the supplier;
    // `chiediOgniRiga`: `chiedeCopiaRiga` is asked for each row. Refused with the window's message when there is no
    // supplier, no number or no row; the closing notice goes to the Interlocutore. Refused while a row is open.
    quendal::Esito copiaDaOrdineCliente(qint32 numero, bool soloProdottiFor, bool chiediOgniRiga);
    // A row built elsewhere (the job pick-up) added as a confirmed row at its position (after the last one when 0);
    // its purchase unit is the item's and its purchase values follow the internal ones by the item's factor. Returns
    // the row's num.
    qint32 aggiungeRiga(RigaOrdineFornitore r);
    // The save of the order is to set the job of row `num` to `stato`, in its transaction.
    void statoCommessaAllaRegistrazione(qint32 num, const QString& stato);

    // ---- save and deletion
    // Number (new document), rows, links of the receipts and header in one transaction under the lock; any failure
    // rolls it all back and is returned. Leaves the document closed. A stored order keeps the settled flags that
    // receipts set or cleared while it was open; a row brought below what was received is asked about first, and No
    // leaves the order unsaved and open (a refusal with an empty text).
    quendal::Esito registra() override;

private:
    // "posizione già esistente" comes first; then a row typed field by field is brought in step.
    quendal::Esito completaRiga(RigaOrdineFornitore& r) override;
    void rigaCambiata() override;
    ConversioneAcquisto conversioneProdotto(const QString& codice) const;
    void mettiInPasso(RigaOrdineFornitore& r, const ConversioneAcquisto& c) const;
    void imposta(Money v, Money RigaOrdineFornitore::*campo, Money RigaOrdineFornitore::*altro,
                 Money (ConversioneAcquisto::*converte)(Money) const);

    ConversioneAcquisto conv_;
    QString ultimoAvvisoFornitore_;
};

// The stored rows of a supplier document, in position order.
RigheOrdineFornitore leggeRigheFornitore(Mdb& db, qint32 numero, const QString& tipo);

} // namespace orders
