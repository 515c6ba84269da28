/*
 * Carries rows of a customer or supplier order into the document being entered. `scegliOrdine`
 * loads the order, `righeOrdine` lists its rows with what was delivered, `preleva` turns one into
 * an editable `Prelievo`, and `conferma` builds the document row and appends it; `prelevaTutto`
 * does the same for a whole order in one go. The side, fixed at construction from the document,
 * decides the tables read and whether purchase units or lots and references apply. Methods
 * returning an `Esito` give `nullopt` on success and a `Rifiuto` otherwise. The numbers of the
 * rows added are kept in `create_`, so that `togliRiga` and `annulla` touch no others.
 */
#include "Contabilita/orders/PrelievoOrdini.h"

#include "Contabilita/doctypes/Fatturazione.h"
#include "Contabilita/documents/ColonneRiga.h"
#include "Contabilita/documents/Documento.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/orders/ArchivioOrdini.h"
#include "Contabilita/orders/ConversioneAcquisto.h"
#include "Contabilita/orders/Ordine.h"
#include "Contabilita/orders/OrdineFornitore.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/Letterale.h"

#include <QHash>
#include <algorithm>

namespace orders {

namespace {

using documents::RigaDocumento;
using quendal::Rifiuto;

using platform::s;

QString dataBreve(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// A value that is not a number counts as off, since `toInt` then gives 0.
bool opzione(Globale& ge, const char* chiave) {
    return ge.readinifile(s("config"), s(chiave), ge.dbx).toInt() != 0;
}

QString testo(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

using Consegnato = std::pair<Money, Money>; // internal and purchase unit

// What only a customer order row carries into a row to pick.
void completa(RigaPrelevabile& r, const RigaOrdine& o) {
    r.CodPrCli = o.CodPrCli;
    r.CodIva = o.CodIva;
    r.Conto = o.Conto;
    r.Prov = o.Prov;
}

// A supplier order row: the purchase unit and the job the goods were ordered for.
void completa(RigaPrelevabile& r, const RigaOrdineFornitore& o) {
    r.UMA = o.UMA;
    r.QuantitaA = o.QuantitaA;
    r.PrezzoA = o.PrezzoA;
    r.Commessa = o.Commessa;
    r.PosiCommessa = o.PosiCommessa;
}

// What each row of order `numDoc` carries into a document row, by position: the carried columns that the side's
// rows hold, as stored.
QHash<qint32, RigaDocumento> portate(Mdb& db, const QString& tabellaRighe, qint32 numDoc) {
    QHash<qint32, RigaDocumento> out;
    perRigaOrdine(db, tabellaRighe, numDoc, kOrdine, [&out](mRecordSet& rs) {
        QVariantMap m;
        // Customer and supplier row tables do not hold the same columns. One that is absent from
        // this table is skipped, so it never enters the map as a null value.
        for (const char* c : documents::kCopiaPrelievoOrdine.portate)
            if (rs.mFields().indexOf(QLatin1String(c)) >= 0)
                m.insert(QLatin1String(c), rs.value(QLatin1String(c)));
        out.insert(rs.value(s("Posi")).toInt(), RigaDocumento::daRecord(m));
    });
    return out;
}

// The rows of order `numDoc` as the pick-up offers them, with what was delivered of each; rows with no quantity
// only when `descrittive`.
template <class Riga>
std::vector<RigaPrelevabile> prelevabili(qint32 numDoc, const std::vector<Riga>& righe, bool descrittive,
                                         const QHash<qint32, Consegnato>& consegnato,
                                         const QHash<qint32, RigaDocumento>& portate) {
    // Works for both sides: the overload of `completa` chosen by the row type adds what the other
    // side lacks.
    std::vector<RigaPrelevabile> out;
    for (const Riga& o : righe) {
        if (o.Quantita.isZero() && !descrittive)
            continue;
        RigaPrelevabile r;
        r.NumDoc = numDoc;
        // The members are paired by place in the two lists, so a change to one list needs the same
        // change in the other.
        std::tie(r.Posi, r.CodiceRiga, r.Descrizione, r.UM) = std::tie(o.Posi, o.CodiceRiga, o.Descrizione, o.UM);
        std::tie(r.Quantita, r.Prezzo, r.Sc1, r.Sc2, r.Sc3) = std::tie(o.Quantita, o.Prezzo, o.Sc1, o.Sc2, o.Sc3);
        r.Saldo = o.OrdineSaldato;
        // A position with no deliveries is missing from the hash, and `value` then gives a pair of
        // zeros.
        std::tie(r.Consegnato, r.ConsegnatoA) = consegnato.value(o.Posi);
        completa(r, o);
        r.portata = portate.value(o.Posi);
        out.push_back(r);
    }
    return out;
}

} // namespace

// ---- options

OpzioniPrelievo OpzioniPrelievo::leggi(Globale& ge) {
    OpzioniPrelievo o;
    o.EvidenzioSaldoConto = opzione(ge, "EvidenzioSaldoContoOrdC");
    o.NumOrdSuFattura = opzione(ge, "NumOrdSuFattura");
    o.RifCliSuFattura = opzione(ge, "RifCliSuFattura");
    o.AncheRigheDescrittive = opzione(ge, "AncheRigheDescrittiveOrdC");
    o.SelezioneLotti = opzione(ge, "ScarOrdCliSelLotti");
    o.ScrittaOrd = ge.readinifile(s("config"), s("ScrittaOrd"), ge.dbx);
    return o;
}

// Writes a single option, the one whose ini key matches `chiave` in any letter case. The value
// comes from this object, so the member must be set before the call. False means either an unknown
// key or a failed write.
bool OpzioniPrelievo::salva(Globale& ge, const QString& chiave) const {
    const auto spunta = [](bool v) { return v ? s("1") : s("0"); };
    const std::pair<const char*, QString> valori[] = {
        {"EvidenzioSaldoContoOrdC", spunta(EvidenzioSaldoConto)},
        {"NumOrdSuFattura", spunta(NumOrdSuFattura)},
        {"RifCliSuFattura", spunta(RifCliSuFattura)},
        {"AncheRigheDescrittiveOrdC", spunta(AncheRigheDescrittive)},
        {"ScarOrdCliSelLotti", spunta(SelezioneLotti)},
        {"ScrittaOrd", ScrittaOrd},
    };
    for (const auto& [k, valore] : valori)
        if (chiave.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return ge.WritePrivateProfileStringx(s("config"), s(k), valore, ge.dbx);
    return false;
}

// ---- the pick-up

PrelievoOrdini::PrelievoOrdini(Globale& ge, documents::Documento& doc, bool noLotti)
    : ge_(ge), doc_(doc), noLotti_(noLotti),
      lato_(doc.campo(s("CFP")).toString().toUpper() == ledger::kLatoFornitore ? s("F") : s("C")),
      cliFor_(doc.campo(s("CliFor")).toString()), opzioni_(OpzioniPrelievo::leggi(ge)) {
    // Turned off in this object only; the stored option stays as it is for the next pick-up.
    if (noLotti_)
        opzioni_.SelezioneLotti = false;
}

// With no callback to ask, the answer is No, so whatever needs a confirmation is refused and not
// silently accepted.
bool PrelievoOrdini::chiede(const QString& domanda) const {
    const auto& c = doc_.interlocutore().chiede;
    return c && c(domanda);
}

void PrelievoOrdini::avvisa(const QString& t) const {
    if (const auto& a = doc_.interlocutore().avvisa)
        a(t);
}

documents::Query PrelievoOrdini::ordiniAperti() const {
    // `lato_` is either C or F: the constructor turns every CFP other than the supplier's into C.
    if (lato_ == ledger::kLatoCliente)
        return {s("SELECT * FROM ZOrdinicliInVita WHERE Cliente = ?"), {cliFor_}};
    return {s("SELECT * FROM ZOrdiniForInVita WHERE Fornitore = ?"), {cliFor_}};
}

quendal::Esito PrelievoOrdini::scegliOrdine(qint32 numero) {
    // Cleared before any check, so a refused number leaves no order chosen. The other methods
    // recognise that state by `NumDoc` being 0.
    ordine_ = {};
    if (numero == 0)
        return Rifiuto{s("inserire numero ordine")};
    const bool cliente = lato_ == ledger::kLatoCliente;
    // The customer or supplier is part of the search, so an existing number that belongs to
    // someone else is reported as not found. Only kind O is accepted; an offer cannot be picked.
    auto rs = doc_.db().OpenRecordSet(
        cliente ? s("SELECT NumDoc, Dt, Riferim, Pagamento, Agente FROM OrdiniCli WHERE NumDoc = ? AND TipoDoc = 'O' "
                    "AND CliFor = ?")
                : s("SELECT NumDoc, Dt, Riferim FROM OrdiniFor WHERE NumDoc = ? AND TipoDoc = 'O' AND CliFor = ?"),
        QVariantList{numero, cliFor_}, true);
    const bool trovato = !rs->Eof();
    if (trovato) {
        ordine_.NumDoc = numero;
        ordine_.Dt = rs->value(s("Dt")).toDate();
        ordine_.Riferim = testo(rs->value(s("Riferim")));
        // The supplier query does not select these two columns, so they may be read only on the
        // customer side.
        if (cliente) {
            ordine_.Pagamento = testo(rs->value(s("Pagamento")));
            ordine_.Agente = testo(rs->value(s("Agente")));
        }
    }
    rs->mClose();
    if (!trovato)
        return Rifiuto{(cliente ? s("ordine cliente ") : s("ordine fornitore ")) + QString::number(numero) +
                       s(" inesistente per ") + cliFor_};
    return std::nullopt;
}

std::vector<RigaPrelevabile> PrelievoOrdini::righeOrdine() const {
    if (ordine_.NumDoc == 0)
        return {};
    // What the stored documents delivered of each row; the stored rows of the document being entered give way to
    // its work rows, which the already-inserted check counts.
    QHash<qint32, Consegnato> consegnato;
    {
        QString sql = s("SELECT PosiOrdine, SUM(Quantita) AS q, SUM(QuantitaA) AS qa FROM FattureCli_r WHERE CFP = ? "
                        "AND Ordine = ?");
        QVariantList par{lato_, ordine_.NumDoc};
        // Without this exclusion a document reopened for editing would count twice. Say 60 pieces
        // were delivered by stored documents, 20 of them by this one: the sum gives 40, and
        // `giaInserita` adds the 20 from the work rows, for 60 and not 80. A document never stored
        // has number 0 and needs no exclusion.
        if (doc_.numeroMemorizzato() != 0) {
            sql += s(" AND NOT (TipoDoc = ? AND NumDoc = ? AND Anno = ?)");
            par << doc_.tipo().Cod << doc_.numeroMemorizzato() << doc_.campo(s("Anno"));
        }
        auto rs = doc_.db().OpenRecordSet(sql + s(" GROUP BY PosiOrdine"), par, true);
        for (; !rs->Eof(); rs->MoveNext())
            consegnato.insert(rs->value(s("PosiOrdine")).toInt(),
                              {ledger::ValoreImporto(rs->value(s("q"))), ledger::ValoreImporto(rs->value(s("qa")))});
        rs->mClose();
    }
    // A supplier's descriptive rows are not received.
    if (lato_ == ledger::kLatoCliente)
        return prelevabili(ordine_.NumDoc, leggeRighe(doc_.db(), ordine_.NumDoc, kOrdine),
                           opzioni_.AncheRigheDescrittive, consegnato,
                           portate(doc_.db(), s("OrdiniCli_R"), ordine_.NumDoc));
    return prelevabili(ordine_.NumDoc, leggeRigheFornitore(doc_.db(), ordine_.NumDoc, kOrdine), false, consegnato,
                       portate(doc_.db(), s("OrdiniFor_r"), ordine_.NumDoc));
}

// Composes the order reference that goes under the description. With all three options on,
// `ScrittaOrd` set to "Ordine" and reference "RIF 7", a closed order 12 of 5 March 2024 gives "A
// SALDO Ordine 12 del 05/03/2024" and, on a second line, " RIF 7". With all three off the text is
// empty, and `rigaDocumento` then adds no line.
QString PrelievoOrdini::estremi(bool saldato) const {
    QString riferim = ordine_.Riferim;
    QDate dt = ordine_.Dt;
    QString numero = QString::number(ordine_.NumDoc);
    if (ordine_.NumDoc == 0) {
        // No order chosen: a complete sample for the preview.
        riferim = s("ORDINE TELEFONICO");
        dt = QDate::currentDate();
        numero = s("1234");
    }
    QString t;
    if (opzioni_.EvidenzioSaldoConto)
        t = saldato ? s("A SALDO ") : s("IN CONTO ");
    if (opzioni_.NumOrdSuFattura)
        t += opzioni_.ScrittaOrd + u' ' + numero + s(" del ") + dataBreve(dt);
    if (opzioni_.RifCliSuFattura && !riferim.isEmpty()) {
        if (!t.isEmpty())
            t += s("\r\n");
        t += u' ' + riferim;
    }
    return t;
}

// ---- one row

Money PrelievoOrdini::giaInserita(qint32 ordine, qint32 posi, Money* inAcquisto) const {
    Money q, a;
    // Goes through all the work rows, both those loaded with the document and those added by this
    // pick-up. This is the part that `righeOrdine` leaves out of its stored total.
    for (const RigaDocumento& r : doc_.righe())
        if (r.Ordine == ordine && r.PosiOrdine == posi) {
            q = q + r.Quantita;
            a = a + r.QuantitaA;
        }
    if (inAcquisto)
        *inAcquisto = a;
    return q;
}

// Warns when the order row is already on the document. On true, `gia` holds the quantity already
// entered, zero if none, and the caller must take it off what is left to deliver.
bool PrelievoOrdini::controllaGiaInserita(qint32 ordine, qint32 posi, Money& gia) const {
    gia = giaInserita(ordine, posi);
    if (gia.isZero())
        return true;
    if (chiede(s("La riga ") + QString::number(posi) + s(" dell'ordine ") + QString::number(ordine) +
               s(" è già inserita sul documento in quantità ") + paymentterms::ImportoTesto(gia) +
               s("\nproseguo ugualmente")))
        return true;
    // After a No the quantity is cleared, so a caller cannot go on with a figure that was not
    // accepted.
    gia = Money();
    return false;
}

quendal::Esito PrelievoOrdini::preleva(const RigaPrelevabile& r, Prelievo& p) const {
    Money gia;
    // The refusal has no text because the user has just answered the question. `p` is still
    // untouched here, and also when the row is closed.
    if (!controllaGiaInserita(r.NumDoc, r.Posi, gia))
        return Rifiuto{};
    if (r.Saldo)
        return Rifiuto{kRigaSaldata};
    p = {};
    p.riga = r;
    // Joins stored deliveries and work rows. For 100 ordered, 40 delivered and 10 already on this
    // document, 50 count as delivered before and 50 are proposed.
    p.ConsegnatoPrec = r.Consegnato + gia;
    p.Consegnato = r.Quantita - p.ConsegnatoPrec;
    p.Prezzo = r.Prezzo;
    p.Sc1 = r.Sc1;
    p.Sc2 = r.Sc2;
    p.Sc3 = r.Sc3;
    p.Saldato = r.Saldo;
    if (lato_ == ledger::kLatoFornitore) {
        const Money f =
            ledger::ValoreImporto(ge_.RicTabN(doc_.db(), s("CodiciRiga"), s("Cod"), r.CodiceRiga, s("ConversioneA")));
        // An item without a conversion factor gets 1, so that both units count alike.
        p.Fattore = f.isZero() ? Money::fromUnits(1) : f;
        p.ConsegnatoA = ConversioneAcquisto(p.Fattore).quantitaInAcquisto(p.Consegnato);
        // The purchase price is the one agreed on the order row and not a conversion of the
        // internal price, which could differ by rounding.
        p.PrezzoA = r.PrezzoA;
        p.DtScad = Globale::Dt010180();
    }
    return std::nullopt;
}

// Proposes the row as closed when the total reaches the quantity ordered. With 100 ordered and 60
// delivered before, 40 closes it and 39 does not. The setters call this after updating
// `Consegnato`, since the test reads the new value.
void PrelievoOrdini::proponeSaldo(Prelievo& p) const {
    // The internal unit is the one every document counts in; a purchase quantity may not be, when stored rows
    // predate the purchase unit.
    p.Saldato = p.ConsegnatoPrec + p.Consegnato >= p.riga.Quantita;
}

void PrelievoOrdini::impostaConsegnato(Prelievo& p, Money q) const {
    p.Consegnato = q;
    // Only the other unit is derived; the quantity typed is kept as it was entered.
    p.ConsegnatoA = ConversioneAcquisto(p.Fattore).quantitaInAcquisto(q);
    proponeSaldo(p);
}

// The opposite direction: the internal quantity follows from the purchase one, and must be
// computed before the closing test, which looks at the internal quantity alone.
void PrelievoOrdini::impostaConsegnatoA(Prelievo& p, Money q) const {
    p.ConsegnatoA = q;
    p.Consegnato = ConversioneAcquisto(p.Fattore).quantitaInInterna(q);
    proponeSaldo(p);
}

// Prices have no part in closing a row, so the closed mark is left alone here.
void PrelievoOrdini::impostaPrezzo(Prelievo& p, Money prezzo) const {
    p.Prezzo = prezzo;
    p.PrezzoA = ConversioneAcquisto(p.Fattore).prezzoInAcquisto(prezzo);
}

void PrelievoOrdini::impostaPrezzoA(Prelievo& p, Money prezzo) const {
    p.PrezzoA = prezzo;
    p.Prezzo = ConversioneAcquisto(p.Fattore).prezzoInInterno(prezzo);
}

// Rebuilds the purchase side from the internal one, overwriting any purchase quantity or price
// typed before.
void PrelievoOrdini::convertiInAcquisto(Prelievo& p) const {
    const ConversioneAcquisto c(p.Fattore);
    p.ConsegnatoA = c.quantitaInAcquisto(p.Consegnato);
    p.PrezzoA = c.prezzoInAcquisto(p.Prezzo);
    proponeSaldo(p);
}

void PrelievoOrdini::convertiInInterna(Prelievo& p) const {
    const ConversioneAcquisto c(p.Fattore);
    p.Consegnato = c.quantitaInInterna(p.ConsegnatoA);
    p.Prezzo = c.prezzoInInterno(p.PrezzoA);
}

std::vector<documents::SaldoLotto> PrelievoOrdini::lotti(const QString& codice, bool ancheEsauriti) const {
    return documents::ElencaLotti(doc_, codice, QString(), ancheEsauriti);
}

bool PrelievoOrdini::scegliLotto(Prelievo& p, const documents::SaldoLotto& l) const {
    // Taking exactly what remains in the lot raises no question; only a larger quantity does.
    // After a No, `p` keeps the lot it had.
    if (p.Consegnato > l.Rimanenza && !chiede(kDomandaOltreLotto))
        return false;
    // The word printed before the lot can be set in the configuration; when it is empty "Lotto "
    // is used.
    const QString parola = ge_.readinifile(s("config"), s("LottoN"), ge_.dbx);
    p.TestoLotto = (parola.isEmpty() ? s("Lotto ") : parola) + u' ' + documents::TestoLotto(l);
    // The lot's `NL1` becomes the `NL2` of the row, and 0 there means no lot chosen: `conferma`
    // relies on it.
    p.NL2 = l.NL1;
    return true;
}

quendal::Esito PrelievoOrdini::contoIva(const RigaPrelevabile& r, QString& conto, QString& iva) const {
    // An empty product code is not looked up and gives an empty text, so the search moves on to
    // the document type.
    const auto articolo = [&](const char* campo) {
        return r.CodiceRiga.isEmpty()
                   ? QString()
                   : testo(ge_.RicTabN(doc_.db(), s("CodiciRiga"), s("Cod"), r.CodiceRiga, s(campo)));
    };
    const bool cliente = lato_ == ledger::kLatoCliente;
    // A supplier order row holds neither; the item's account is a revenue account, so a supplier row takes the
    // document type's.
    conto = cliente ? r.Conto : QString();
    // Account and VAT code are looked for on the order row, then on the item, then on the document
    // type, and the first one that is not empty wins. A customer row with no VAT code whose item
    // has "22" takes "22", whatever the type holds.
    iva = cliente ? r.CodIva : QString();
    if (conto.isEmpty() && cliente)
        conto = articolo("Conto");
    if (iva.isEmpty())
        iva = articolo("CodIva");
    if (conto.isEmpty())
        conto = doc_.tipo().Conto;
    if (iva.isEmpty())
        iva = doc_.tipo().CodIva;
    // A supplier row needs them only where the document posts (account) or is an invoice (VAT code).
    const bool serveConto = cliente || !testo(doc_.campo(s("Riva"))).isEmpty();
    const bool serveIva = cliente || doc_.tipo().fattura();
    QStringList manca;
    if (conto.isEmpty() && serveConto)
        manca << s("il conto");
    if (iva.isEmpty() && serveIva)
        manca << s("il codice iva");
    // Both gaps are gathered first, so a row lacking the two gives a single message, "manca il
    // conto e il codice iva".
    if (manca.isEmpty())
        return std::nullopt;
    return Rifiuto{s("riga ") + QString::number(r.Posi) + s(" dell'ordine ") + QString::number(r.NumDoc) +
                   s(": manca ") + manca.join(s(" e ")) +
                   s(" (non impostato né sulla riga dell'ordine, né sul prodotto, né sul tipo documento)")};
}

// Builds the complete document row from a pick-up without touching the document, so a refusal
// costs nothing. `d` is emptied at the start and may be partly filled after a refusal; callers
// discard it then.
quendal::Esito PrelievoOrdini::rigaDocumento(const Prelievo& p, RigaDocumento& d) const {
    const RigaPrelevabile& r = p.riga;
    d = {};
    // A descriptive row has no quantity, so it needs no account or VAT code and cannot be refused
    // for lacking them.
    if (!r.Quantita.isZero())
        if (quendal::Esito e = contoIva(r, d.Conto, d.CodIva))
            return e;
    static const documents::ColonneScelte<> colonnePortate(documents::kCopiaPrelievoOrdine.portate);
    // The carried columns go in first. The quantity, price and discounts of the pick-up are then
    // written over them, and the reference and lot texts are appended to the carried description.
    colonnePortate.porta(r.portata, d);
    d.Quantita = p.Consegnato;
    d.Prezzo = p.Prezzo;
    d.Sc1 = p.Sc1;
    d.Sc2 = p.Sc2;
    d.Sc3 = p.Sc3;
    // With a price of zero the amount is zero without going through the row calculation.
    d.Importo = d.Prezzo.isZero() ? Money()
                                  : doctypes::ImportoRiga({d.Quantita, d.Prezzo, d.Sc1, d.Sc2, d.Sc3}, ge_.Euro,
                                                          doctypes::ArrotondaImporti(ge_));
    d.Ordine = r.NumDoc;
    d.PosiOrdine = r.Posi;
    d.OrdineSaldato = p.Saldato;
    d.DtScad = Globale::Dt010180();
    // The description is carried whole (its column holds any length); a customer row's takes the reference after it.
    if (lato_ == ledger::kLatoCliente) {
        // The reference depends on the final closed mark, so it is composed here and not when the
        // row is picked.
        if (const QString e = estremi(p.Saldato); !e.isEmpty())
            d.Descrizione += s("\r\n") + e;
        if (!p.TestoLotto.isEmpty())
            d.Descrizione += s("\r\n") + p.TestoLotto;
        d.NL2 = p.NL2;
    } else {
        // A pair left out of step (a field typed and never left) is brought in step, the internal value winning.
        const ConversioneAcquisto c(p.Fattore);
        d.QuantitaA = p.ConsegnatoA;
        // The purchase quantity is kept if converting in at least one direction gives back the
        // other value. Rounding can make one direction miss by a little, and requiring both would
        // discard a figure the user typed correctly. With a factor of one it is always derived.
        // The price below follows the same rule.
        if (c.unitaria() ||
            (c.quantitaInInterna(p.ConsegnatoA) != p.Consegnato && c.quantitaInAcquisto(p.Consegnato) != p.ConsegnatoA))
            d.QuantitaA = c.quantitaInAcquisto(p.Consegnato);
        d.PrezzoA = p.PrezzoA;
        if (c.unitaria() || (c.prezzoInInterno(p.PrezzoA) != p.Prezzo && c.prezzoInAcquisto(p.Prezzo) != p.PrezzoA))
            d.PrezzoA = c.prezzoInAcquisto(p.Prezzo);
        d.Lotto = p.Lotto;
        // The expiry date goes with a lot; without one the row keeps the default date set above.
        if (!p.Lotto.isEmpty() && p.DtScad.isValid())
            d.DtScad = p.DtScad;
    }
    return std::nullopt;
}

// Appends one row and remembers its number. The number is read back as the highest in the
// document, which holds only while a new row gets a number above all the others, and allows one
// row per call.
void PrelievoOrdini::aggiunge(const RigaDocumento& r) {
    doc_.aggiungiRighe({r});
    qint32 num = 0;
    for (const RigaDocumento& w : doc_.righe())
        num = std::max(num, w.Num);
    create_.push_back(num);
}

quendal::Esito PrelievoOrdini::conferma(const Prelievo& p) {
    // Descriptive rows skip both checks, having no quantity to enter and no lot to choose. All
    // checks and questions in this method come before the document is changed.
    if (!p.riga.Quantita.isZero()) {
        if (p.Consegnato.isZero())
            return Rifiuto{kImpostareQuantita};
        if (lato_ == ledger::kLatoCliente && p.NL2 == 0 && opzioni_.SelezioneLotti && !chiede(kDomandaSenzaLotto))
            return Rifiuto{};
    }
    if (lato_ == ledger::kLatoFornitore && !p.Lotto.isEmpty()) {
        // The default date set by `preleva` stands for "not entered", so it is refused like an
        // invalid one when expiry dates are required.
        if (opzione(ge_, "LottoDtScad") && (!p.DtScad.isValid() || p.DtScad == Globale::Dt010180()))
            return Rifiuto{s("impostare data scadenza lotto\n(per non gestire la data scadenza > modifica "
                             "impostazioni ditta)")};
        // Looks for the same lot on the same product: a lot number used by another product raises
        // no question.
        if (ge_.Esiste(doc_.db(), s("FATTURECLI_R"), s("LOTTO"), p.Lotto, false, s("CODICERIGA"), p.riga.CodiceRiga) &&
            !chiede(s("Lotto già caricato\nproseguo ugualmente")))
            return Rifiuto{};
    }
    RigaDocumento d;
    if (quendal::Esito e = rigaDocumento(p, d))
        return e;
    aggiunge(d);
    // Totals are computed after the row is in, otherwise they would leave it out.
    doc_.calcolaTotali();
    return std::nullopt;
}

// ---- the whole order, the descriptive row, payment and agent

quendal::Esito PrelievoOrdini::prelevaTutto(int* scritte) {
    // Zeroed before any refusal, so the caller never reads an old count.
    if (scritte)
        *scritte = 0;
    // A lot is chosen row by row, which taking everything at once does not allow.
    if (opzioni_.SelezioneLotti)
        return Rifiuto{kTuttoConLotti};
    // Every row is built first: a refused row leaves the document as it was.
    std::vector<RigaDocumento> nuove;
    for (const RigaPrelevabile& r : righeOrdine()) {
        if (r.Saldo)
            continue;
        Money gia;
        // A No ends the walk through the order at this row, but the rows collected before it are
        // still added below.
        if (!controllaGiaInserita(r.NumDoc, r.Posi, gia))
            break;
        Prelievo p;
        p.riga = r;
        // What is left of the row: with 100 ordered, 70 delivered and 30 already on this document
        // the result is 0 and the row is skipped. A descriptive row also gives 0, but the test on
        // its ordered quantity lets it through.
        p.Consegnato = r.Quantita - r.Consegnato - gia;
        // Nothing is left of an over-delivered row: no negative row is written.
        if (!r.Quantita.isZero() && p.Consegnato <= Money())
            continue;
        p.Prezzo = r.Prezzo;
        p.Sc1 = r.Sc1;
        p.Sc2 = r.Sc2;
        p.Sc3 = r.Sc3;
        // The whole remainder is taken, so the order row is closed.
        p.Saldato = true;
        RigaDocumento d;
        if (quendal::Esito e = rigaDocumento(p, d))
            return e;
        nuove.push_back(d);
    }
    // Reached only when no row was refused. Adding them inside the first loop would leave half an
    // order on the document after a refusal.
    for (const RigaDocumento& d : nuove)
        aggiunge(d);
    doc_.calcolaTotali();
    if (scritte)
        *scritte = static_cast<int>(nuove.size());
    return std::nullopt;
}

quendal::Esito PrelievoOrdini::rigaDatiOrdine() {
    if (ordine_.NumDoc == 0)
        return Rifiuto{s("inserire numero ordine")};
    // A text-only row: order number and position are not set, so it does not count as a delivery.
    // Unlike `estremi`, it writes number and date whatever the print options say.
    RigaDocumento d;
    d.Descrizione = opzioni_.ScrittaOrd + u' ' + QString::number(ordine_.NumDoc) + s(" del ") + dataBreve(ordine_.Dt);
    if (!ordine_.Riferim.isEmpty())
        d.Descrizione += s("\r\n") + ordine_.Riferim;
    d.DtScad = Globale::Dt010180();
    aggiunge(d);
    doc_.calcolaTotali();
    return std::nullopt;
}

quendal::Esito PrelievoOrdini::pagamentoAgente() {
    if (ordine_.NumDoc == 0)
        return Rifiuto{s("inserire numero ordine")};
    const auto allinea = [&](const char* campo, const char* nome, const QString& valore) {
        // The comparison must come before the assignment, or it would compare the new value with
        // itself. Its message only informs: the order's value is written in any case.
        const auto c =
            doctypes::ConfrontaDatoDocumento(s("ordine"), s(nome), ordine_.NumDoc, valore, doc_.campo(s(campo)));
        if (!c.messaggio.isEmpty())
            avvisa(c.messaggio);
        // Payment goes through its own setter on the document, while the agent is written straight
        // into the header.
        if (s(campo) == u"Pagamento")
            doc_.impostaPagamento(valore);
        else
            doc_.testata()[s(campo)] = valore;
    };
    allinea("Pagamento", "CODICE PAGAMENTO", ordine_.Pagamento);
    allinea("Agente", "AGENTE", ordine_.Agente);
    return std::nullopt;
}

// ---- taking rows back

quendal::Esito PrelievoOrdini::togliRiga(qint32 num) {
    // Only rows added by this pick-up can be removed. A number that belongs to another row of the
    // document is refused with an explanation, one that matches no row is refused without text.
    const auto it = std::find(create_.begin(), create_.end(), num);
    if (it == create_.end()) {
        const bool esiste = std::any_of(doc_.righe().begin(), doc_.righe().end(),
                                        [num](const RigaDocumento& r) { return r.Num == num; });
        return esiste ? Rifiuto{kRigaPreesistente} : Rifiuto{};
    }
    if (!chiede(kDomandaTogliRiga))
        return Rifiuto{};
    doc_.togliRiga(num);
    // The number must leave the list too, or a later `annulla` would try to remove the row again.
    create_.erase(it);
    return std::nullopt;
}

void PrelievoOrdini::annulla() {
    // Takes back every row still listed, without asking. The list is then emptied, so a second
    // call does nothing.
    for (qint32 num : create_)
        doc_.togliRiga(num);
    create_.clear();
}

} // namespace orders
