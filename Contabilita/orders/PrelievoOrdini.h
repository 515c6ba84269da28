#pragma once
// The pick-up of open order rows into the document being entered, as a plain class over the document model: the
// party's open orders, the rows of one, a row taken with its delivered quantity, price, discounts, balance flag and
// lot, the whole order at once, the descriptive order row, the order's payment and agent. Every row goes into the
// model's work rows (`Documento::aggiungiRighe`); nothing is stored until the document is saved. The rows added here
// are remembered so that leaving without confirming takes them all back, and only they can be removed here.
//
// Questions and notices go to the document's Interlocutore; refusals come back with their text.
//
//     orders::PrelievoOrdini p(ge, doc, false);
//     p.scegliOrdine(12);                             // the order number field
//     for (const auto& r : p.righeOrdine()) { ... }   // "Visualizza righe ordine da scaricare"
//     orders::Prelievo x;
//     if (!p.preleva(riga, x)) { x.Consegnato = ...; p.conferma(x); }
//     p.annulla();                                    // "Chiudi senza confermare righe inserite", the close box

#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/Lotti.h"
#include "Contabilita/documents/SelezioneCarico.h"
#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <vector>

class Globale;

namespace orders {

// The pick-up options of the company settings (section "config").
struct OpzioniPrelievo {
    bool EvidenzioSaldoConto = false; // "A SALDO " / "IN CONTO " before the reference
    bool NumOrdSuFattura = false;     // the writing, the order number and date
    bool RifCliSuFattura = false;     // the customer's reference of the order
    bool AncheRigheDescrittive = false;
    bool SelezioneLotti = false; // picking a customer row opens the lot choice
    QString ScrittaOrd;

    static OpzioniPrelievo leggi(Globale& ge);
    // Writes the one option `chiave` (its settings key): an option the window did not let the user change, as the
    // lot choice forbidden by the caller, keeps what is stored. False when it could not be written.
    bool salva(Globale& ge, const QString& chiave) const;
};

// The order chosen: its header as the reference text and the descriptive row use it.
struct OrdineScelto {
    qint32 NumDoc = 0;
    QDate Dt;
    QString Riferim, Pagamento, Agente;
};

// One row of an open order as the pick-up lists it. Consegnato: what stored documents other than the one being
// entered delivered of it.
struct RigaPrelevabile {
    qint32 NumDoc = 0, Posi = 0;
    QString CodiceRiga, CodPrCli, Descrizione, UM, CodIva, Conto;
    Money Quantita, Consegnato, Prezzo, Sc1, Sc2, Sc3;
    Money Prov;
    bool Saldo = false;
    // Supplier rows: the job the goods were ordered for and the purchase unit.
    qint32 Commessa = 0, PosiCommessa = 0;
    QString UMA;
    Money QuantitaA, ConsegnatoA, PrezzoA;
    // The order row's columns that its document row carries (documents::kCopiaPrelievoOrdine), as stored.
    documents::RigaDocumento portata;
};

// The row frame: a picked row with what the user may change before confirming it.
struct Prelievo {
    RigaPrelevabile riga;
    Money ConsegnatoPrec; // delivered before, with what is already on this document
    Money Consegnato, Prezzo, Sc1, Sc2, Sc3;
    bool Saldato = false;
    // Customer rows: the lot drawn from (its load's NL1) and its text.
    qint32 NL2 = 0;
    QString TestoLotto;
    // Supplier rows: the purchase unit's factor (1 without one), quantity and price, and the lot received.
    Money Fattore = Money::fromUnits(1);
    Money ConsegnatoA, PrezzoA;
    QString Lotto;
    QDate DtScad;
};

inline const QString kRigaSaldata = QStringLiteral("attenzione: si tratta di una riga saldata");
inline const QString kImpostareQuantita = QStringLiteral("impostare quantità consegnata");
inline const QString kDomandaOltreLotto =
    QStringLiteral("attenzione quantità consegnata superiore alla rimanenza del lotto. Proseguo");
inline const QString kDomandaSenzaLotto = QStringLiteral("non è stato selezionato un lotto\r\nproseguo ugualmente");
inline const QString kTuttoConLotti =
    QStringLiteral("E'selezionata l'opzione 'apro selezione lotti' e non si può utilizzare 'scarico tutto l'ordine'");
inline const QString kDomandaTogliRiga = QStringLiteral("elimino la riga inserita dal documento?");
inline const QString kRigaPreesistente =
    QStringLiteral("la riga era già sul documento: si può eliminare solo dalle righe del documento");

class PrelievoOrdini {
public:
    // The side ("C" or "F") and the party are the document's. `noLotti`: no lot may be chosen on this document.
    PrelievoOrdini(Globale& ge, documents::Documento& doc, bool noLotti);

    const QString& lato() const { return lato_; }
    const QString& cliFor() const { return cliFor_; }
    bool lottiPossibili() const { return !noLotti_; }
    OpzioniPrelievo& opzioni() { return opzioni_; }
    const OpzioniPrelievo& opzioni() const { return opzioni_; }

    // The open orders of the party, as the order number field looks them up.
    documents::Query ordiniAperti() const;
    // The order number typed: refused with "inserire numero ordine" when 0, and when it is not an order of the party.
    quendal::Esito scegliOrdine(qint32 numero);
    const OrdineScelto& ordine() const { return ordine_; }
    // The rows of the order chosen, in position order; descriptive rows (quantity 0) only on customer orders with
    // the option. Balanced rows are listed.
    std::vector<RigaPrelevabile> righeOrdine() const;

    // The reference text a customer row carries after its description.
    QString estremi(bool saldato) const;

    // Opens the row frame on `r`: asks when the row is already on the document, refuses a balanced row (empty
    // refusal: the user chose not to go on).
    quendal::Esito preleva(const RigaPrelevabile& r, Prelievo& p) const;
    // The balance flag once the delivered quantity is left: what was delivered before, with this document's rows,
    // and what is delivered now reach the ordered quantity, all in the internal unit.
    void proponeSaldo(Prelievo& p) const;
    // A supplier row's quantity or price left in either unit: the other unit follows, and a quantity proposes the
    // balance flag.
    void impostaConsegnato(Prelievo& p, Money q) const;
    void impostaConsegnatoA(Prelievo& p, Money q) const;
    void impostaPrezzo(Prelievo& p, Money prezzo) const;
    void impostaPrezzoA(Prelievo& p, Money prezzo) const;
    // "Converto in um acquisto" / "Converto in um interna".
    void convertiInAcquisto(Prelievo& p) const;
    void convertiInInterna(Prelievo& p) const;
    // The lots of the item with what is left of each, this document's rows counted.
    std::vector<documents::SaldoLotto> lotti(const QString& codice, bool ancheEsauriti) const;
    // Chooses `l` for the picked row; false when the user did not go on past a remainder too small.
    bool scegliLotto(Prelievo& p, const documents::SaldoLotto& l) const;
    // "Conferma scarico riga ordine": checks and writes the row into the document.
    quendal::Esito conferma(const Prelievo& p);

    // "Scarico tutto l'ordine": every open row of the order with what is left to deliver, balanced. A row without
    // account or VAT code refuses the whole pick-up before anything is written. Returns how many rows it wrote.
    quendal::Esito prelevaTutto(int* scritte = nullptr);
    // "Inserisco sul documento una riga con i dati ordine".
    quendal::Esito rigaDatiOrdine();
    // "Inserisco sul documento pagamento ed agente impostati sull'ordine".
    quendal::Esito pagamentoAgente();

    // The document rows added here, by their Num, in the order of insertion.
    const std::vector<qint32>& righeCreate() const { return create_; }
    // A double click on the summary: a row added here is removed after the question; any other row is refused.
    quendal::Esito togliRiga(qint32 num);
    // Leaving without confirming: the rows added here are taken back.
    void annulla();

private:
    quendal::Esito contoIva(const RigaPrelevabile& r, QString& conto, QString& iva) const;
    quendal::Esito rigaDocumento(const Prelievo& p, documents::RigaDocumento& out) const;
    void aggiunge(const documents::RigaDocumento& r);
    Money giaInserita(qint32 ordine, qint32 posi, Money* inAcquisto = nullptr) const;
    // The quantity of the order row already on the document; false when the user chose not to take it again.
    bool controllaGiaInserita(qint32 ordine, qint32 posi, Money& gia) const;
    bool chiede(const QString& domanda) const;
    void avvisa(const QString& testo) const;

    Globale& ge_;
    documents::Documento& doc_;
    bool noLotti_;
    QString lato_, cliFor_;
    OpzioniPrelievo opzioni_;
    OrdineScelto ordine_;
    std::vector<qint32> create_;
};

} // namespace orders
