/*
 * Builds supplier orders in memory and stores them, with each row holding quantity and price
 * twice: in the internal unit and in the purchase unit. conv_ is the conversion of the open row;
 * it is set when the row changes or an item is chosen, and the setters and the confirmation rely
 * on it. Whatever path a value takes, typed, proposed, copied from a customer order or added by
 * aggiungeRiga(), its counterpart is converted alongside. registra() then writes both units and,
 * for rows tied to a Commesse record, that record's new state.
 */
#include "Contabilita/orders/OrdineFornitore.h"

#include "Contabilita/doctypes/Fatturazione.h"
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/orders/ArchivioOrdini.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Contabilita/rows/PosizioniRighe.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/Letterale.h"

#include <algorithm>

namespace orders {

namespace {

using platform::s;

// Unlike the customer order's list, this one has no Agente and no Stato: supplier orders carry
// neither in this model.
const QStringList kCampiTestata{s("NumDoc"),    s("TipoDoc"),          s("Dt"),        s("CliFor"),
                                s("Pagamento"), s("Riferim"),          s("Attenz"),    s("Consegna"),
                                s("Chiave"),    s("NoteIntestazione"), s("NoteFinali")};

const QString kTabella = s("OrdiniFor");
// Used for the constructor and for reading rows, while the INSERT in registra() spells the table
// name out itself; a renamed table must be changed in both places.
const QString kTabellaRighe = s("OrdiniFor_r");
const QString kBlocco = s("ORDINIFOR");

// num and statoCommessa are not read: the first is a work number, the second a pending change that
// lives until the save.
RigaOrdineFornitore daRecord(mRecordSet& rs) {
    RigaOrdineFornitore r;
    r.Posi = rs.value(s("Posi")).toInt();
    r.CodiceRiga = testoDb(rs.value(s("CodiceRiga")));
    r.Descrizione = testoDb(rs.value(s("Descrizione")));
    r.UM = testoDb(rs.value(s("UM")));
    r.UMA = testoDb(rs.value(s("UMA")));
    r.Quantita = soldiDb(rs.value(s("Quantita")));
    r.Prezzo = soldiDb(rs.value(s("Prezzo")));
    r.Sc1 = soldiDb(rs.value(s("Sc1")));
    r.Sc2 = soldiDb(rs.value(s("Sc2")));
    r.Sc3 = soldiDb(rs.value(s("Sc3")));
    r.QuantitaA = soldiDb(rs.value(s("QuantitaA")));
    r.PrezzoA = soldiDb(rs.value(s("PrezzoA")));
    r.DtCons = dataDb(rs.value(s("DataConsPrev")));
    r.OrdineSaldato = rs.value(s("OrdineSaldato")).toBool();
    r.Commessa = rs.value(s("Commessa")).toInt();
    r.PosiCommessa = rs.value(s("PosiCommessa")).toInt();
    return r;
}

// A number as the user reads it in a question: decimal comma, no trailing zeros.
QString comeTesto(Money m) {
    // The loop relies on the decimal point to stop it: "100.0000" shrinks to "100." and then
    // "100", keeping the zeros of the integer part, while "12.5000" becomes "12,5".
    QString t = m.toString(4);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t.replace(u'.', u',');
}

// Binds field names to members for the shared row code. The names are those of
// RigaOrdineFornitore, so the date is "DtCons" and not the column name DataConsPrev.
const rows::CampiRiga<RigaOrdineFornitore> kCampiRiga{
    {"Posi", &RigaOrdineFornitore::Posi},
    {"CodiceRiga", &RigaOrdineFornitore::CodiceRiga},
    {"Descrizione", &RigaOrdineFornitore::Descrizione},
    {"UM", &RigaOrdineFornitore::UM},
    {"Quantita", &RigaOrdineFornitore::Quantita},
    {"Prezzo", &RigaOrdineFornitore::Prezzo},
    {"Sc1", &RigaOrdineFornitore::Sc1},
    {"Sc2", &RigaOrdineFornitore::Sc2},
    {"Sc3", &RigaOrdineFornitore::Sc3},
    {"DtCons", &RigaOrdineFornitore::DtCons},
    {"OrdineSaldato", &RigaOrdineFornitore::OrdineSaldato},
    {"UMA", &RigaOrdineFornitore::UMA},
    {"QuantitaA", &RigaOrdineFornitore::QuantitaA},
    {"PrezzoA", &RigaOrdineFornitore::PrezzoA},
    {"Commessa", &RigaOrdineFornitore::Commessa},
    {"PosiCommessa", &RigaOrdineFornitore::PosiCommessa},
};

// An option is on when its setting yields a non-zero number.
bool opzione(Globale& ge, const char* chiave) {
    return paymentterms::NumeroIniziale(ge.readinifile(s("config"), s(chiave), ge.dbx)) != 0;
}

} // namespace

// Uses the internal pair, quantity and price, and never the purchase pair, as mixing the two would
// be wrong by the conversion factor. A quantity of 4 at a discounted price of 9 gives 36.
Money valoreRiga(const RigaOrdineFornitore& r) {
    return r.Quantita.times(items::PrezzoScontato(r.Prezzo, r.Sc1, r.Sc2, r.Sc3));
}

OrdineFornitore::OrdineFornitore(Globale& ge, Mdb& db)
    : DocumentoOrdine(ge, db, kCampiRiga, {s("F"), kTabella, kTabellaRighe, kBlocco}) {}

void OrdineFornitore::pulisci() {
    svuotaOrdine();
}

// Summed anew at each call, so there is no stored total to refresh after a row changes; an order
// with no rows gives zero.
Money OrdineFornitore::totale() const {
    Money t;
    for (const RigaOrdineFornitore& r : righe())
        t += valoreRiga(r);
    return t;
}

quendal::Esito OrdineFornitore::nuovo(const QString& tipo) {
    return nuovaTestata(tipo, kCampiTestata);
}

// Rows are taken as stored, with no conversion on loading. Each one's work number, position,
// quantity and settled flag go to consegne_ for use by registra().
quendal::Esito OrdineFornitore::apri(const QString& tipo, qint32 numero) {
    if (!apriTestata(tipo, numero, kCampiTestata))
        return quendal::Rifiuto{};
    for (const RigaOrdineFornitore& r : leggeRigheFornitore(db_, numero, tipo_))
        consegne_.ricorda(accoda(r), r.Posi, r.Quantita, r.OrdineSaldato);
    return std::nullopt;
}

// The source header is read first, so a failed read leaves the present document alone. Source
// values, blanks included, then replace the supplier's defaults.
quendal::Esito OrdineFornitore::duplica(const QString& tipo, const QString& tipoSorgente, qint32 numero) {
    const std::optional<QVariantMap> letta = testataDaCopiare(db_, tabelle_, numero, tipoSorgente, kCampiTestata);
    if (!letta)
        return quendal::Rifiuto{};

    if (const quendal::Esito e = nuovo(tipo))
        return e;
    // The supplier's found event first; the source's values then win over the defaults it proposed.
    impostaFornitore(letta->value(s("CliFor")).toString());
    for (const char* c : {"Pagamento", "Attenz", "Riferim", "Consegna", "NoteIntestazione", "NoteFinali", "Chiave"})
        testata()[s(c)] = letta->value(s(c));
    for (RigaOrdineFornitore r : leggeRigheFornitore(db_, numero, tipoSorgente)) {
        r.OrdineSaldato = false;
        // The copy drops its tie to Commesse: registra() updates a state just for rows with a
        // non-zero Commessa, so saving the copy cannot move the state of the source's record.
        r.Commessa = 0;
        r.PosiCommessa = 0;
        accoda(r);
    }
    return std::nullopt;
}

// On a stored order just the code changes. On a new one the supplier's defaults overwrite the
// header, and a supplier not found leaves the other fields as they were.
void OrdineFornitore::impostaFornitore(const QString& fornitore) {
    testata()[s("CliFor")] = fornitore;
    if (!nuovo_ || fornitore.isEmpty())
        return;
    auto rs = db_.OpenRecordSet(
        s("SELECT Pagamento, AttenzOrd, NoteIntestazioneOrd, ConsegnaOrd FROM Fornitori WHERE Cod = ?"),
        QVariantList{fornitore}, true);
    if (!rs->Eof()) {
        testata()[s("Pagamento")] = testoDb(rs->value(s("Pagamento")));
        testata()[s("Attenz")] = testoDb(rs->value(s("AttenzOrd")));
        testata()[s("NoteIntestazione")] = testoDb(rs->value(s("NoteIntestazioneOrd")));
        testata()[s("Consegna")] = testoDb(rs->value(s("ConsegnaOrd")));
    }
    rs->mClose();
}

// Without an item code the default conversion is returned, the same one rigaCambiata() gives a new
// row.
ConversioneAcquisto OrdineFornitore::conversioneProdotto(const QString& codice) const {
    if (codice.isEmpty())
        return {};
    return ConversioneAcquisto(soldiDb(ge_.RicTabN(db_, s("CodiciRiga"), s("Cod"), codice, s("ConversioneA"))));
}

// Brings the purchase pair into line with the internal one, which is never altered here. Suppose 1
// purchase unit is 4 internal ones: 12 internal with 3 purchase stays, while 12 with 5 fails both
// tests and the 5 becomes 3. Testing both directions keeps a typed value whose conversion was
// rounded and therefore does not convert back exactly. With a unitary conversion the internal
// values and unit are simply copied.
void OrdineFornitore::mettiInPasso(RigaOrdineFornitore& r, const ConversioneAcquisto& c) const {
    if (c.unitaria()) {
        r.QuantitaA = r.Quantita;
        r.PrezzoA = r.Prezzo;
        r.UMA = r.UM;
        return;
    }
    // A pair is in step when either value is the other converted; otherwise the internal value, which stock and
    // receipts use, wins.
    if (c.quantitaInInterna(r.QuantitaA) != r.Quantita && c.quantitaInAcquisto(r.Quantita) != r.QuantitaA)
        r.QuantitaA = c.quantitaInAcquisto(r.Quantita);
    if (c.prezzoInInterno(r.PrezzoA) != r.Prezzo && c.prezzoInAcquisto(r.Prezzo) != r.PrezzoA)
        r.PrezzoA = c.prezzoInAcquisto(r.Prezzo);
}

quendal::Esito OrdineFornitore::nuovaRiga() {
    RigaOrdineFornitore r;
    r.Posi = rows::PosizioneNuovaRiga(righe());
    r.DtCons = ultimaDtCons_;
    apreNuovaRiga(r);
    return std::nullopt;
}

// A new row has no item yet; a stored row converts by its item's factor.
void OrdineFornitore::rigaCambiata() {
    conv_ = rigaInModifica() && !rigaNuova() ? conversioneProdotto(rigaAperta().CodiceRiga) : ConversioneAcquisto();
}

// Fills a new row in stages: item data, supplier data, price, then the conversions. A stored row
// gets the new code and nothing else, so conv_ also stays that of the item it was opened with.
void OrdineFornitore::impostaProdotto(const QString& codice) {
    if (!rigaInModifica())
        return;
    RigaOrdineFornitore& r = rigaAperta();
    r.CodiceRiga = codice;
    if (!rigaNuova() || codice.isEmpty())
        return;
    const QString fornitore = testata().value(s("CliFor")).toString();
    auto art = db_.OpenRecordSet(
        s("SELECT UM, UmA, Descrizione, CostoDigitato, ConversioneA, QMinRiordino FROM CodiciRiga WHERE Cod = ?"),
        QVariantList{codice}, true);
    // Fields are read just when a record was found; an unknown code gives blank texts, zero
    // amounts and a conversion built from zero.
    const bool articolo = !art->Eof();
    r.UM = articolo ? testoDb(art->value(s("UM"))) : QString();
    r.UMA = articolo ? testoDb(art->value(s("UmA"))) : QString();
    r.Descrizione = articolo ? testoDb(art->value(s("Descrizione"))) : QString();
    const Money costoDigitato = articolo ? soldiDb(art->value(s("CostoDigitato"))) : Money();
    // Must be set before the quantity and price conversions at the end of this method.
    conv_ = ConversioneAcquisto(articolo ? soldiDb(art->value(s("ConversioneA"))) : Money());
    const Money minimo = articolo ? soldiDb(art->value(s("QMinRiordino"))) : Money();
    art->mClose();

    auto forn = db_.OpenRecordSet(
        s("SELECT Descrizione, Codprfor, Prezzo, Sc1, Sc2, Sc3 FROM Prodottifor_R WHERE Cod = ? AND Fornitore = ?"),
        QVariantList{codice, fornitore}, true);
    const bool previsto = !forn->Eof();
    if (previsto) {
        // The supplier's own description replaces the item's when present, and the supplier's code
        // goes on a second line: "Vite" with code "AB" becomes "Vite", a line break and
        // "Vs.cod.AB".
        if (const QString d = testoDb(forn->value(s("Descrizione"))); !d.isEmpty())
            r.Descrizione = d;
        if (const QString c = testoDb(forn->value(s("Codprfor"))); !c.isEmpty())
            r.Descrizione += QStringLiteral("\r\nVs.cod.") + c;
    }
    // Purchase-unit prices, except the last cost: loads are in the internal unit.
    bool prezzoInterno = false;
    // With this option on, the typed cost is taken even if zero: supplier price, discounts, the
    // notice and the fallback to the last cost are all in the other branch.
    if (opzione(ge_, "PropongoCostoDigitato")) {
        r.PrezzoA = costoDigitato;
    } else {
        r.PrezzoA = previsto ? soldiDb(forn->value(s("Prezzo"))) : Money();
        r.Sc1 = previsto ? soldiDb(forn->value(s("Sc1"))) : Money();
        r.Sc2 = previsto ? soldiDb(forn->value(s("Sc2"))) : Money();
        r.Sc3 = previsto ? soldiDb(forn->value(s("Sc3"))) : Money();
        if (!fornitore.isEmpty() && !previsto && opzione(ge_, "FornNonPrevisto")) {
            const QString avviso =
                QStringLiteral("Il fornitore ") + fornitore + QStringLiteral(" non è previsto sul prodotto ") + codice;
            // Suppresses a notice equal to the last one shown. Choosing items A, A, B, A for the
            // same supplier informs three times, as B replaces the remembered text.
            if (avviso != ultimoAvvisoFornitore_) {
                ultimoAvvisoFornitore_ = avviso;
                informa(avviso);
            }
        }
        // No purchase price was found, so the last cost is proposed. It is an internal-unit price,
        // and the flag turns the conversion below around.
        if (r.PrezzoA.isZero()) {
            r.Prezzo = items::CostiProdotto(db_, ge_.Anno).Calcola(codice).CostoUltimo;
            prezzoInterno = true;
        }
    }
    forn->mClose();

    // The minimum reorder quantity is in the purchase unit, so the internal quantity is derived
    // from it.
    r.QuantitaA = minimo;
    r.Quantita = conv_.quantitaInInterna(r.QuantitaA);
    // Converts from whichever price was actually found; going the other way would overwrite it
    // with the conversion of an unset value.
    if (prezzoInterno)
        r.PrezzoA = conv_.prezzoInAcquisto(r.Prezzo);
    else
        r.Prezzo = conv_.prezzoInInterno(r.PrezzoA);
    // For a unitary conversion this also makes UMA equal to UM, whatever the item record says.
    if (conv_.unitaria())
        mettiInPasso(r, conv_);
}

// A quantity or price of the open row, with its counterpart in the other unit converted.
void OrdineFornitore::imposta(Money v, Money RigaOrdineFornitore::*campo, Money RigaOrdineFornitore::*altro,
                              Money (ConversioneAcquisto::*converte)(Money) const) {
    if (!rigaInModifica())
        return;
    // The value given is stored as it is and just the other one is computed, so a rounded
    // conversion never alters what was typed. conv_ must already belong to the item of the open
    // row.
    rigaAperta().*campo = v;
    rigaAperta().*altro = (conv_.*converte)(v);
}

void OrdineFornitore::impostaQuantita(Money q) {
    imposta(q, &RigaOrdineFornitore::Quantita, &RigaOrdineFornitore::QuantitaA,
            &ConversioneAcquisto::quantitaInAcquisto);
}

void OrdineFornitore::impostaPrezzo(Money p) {
    imposta(p, &RigaOrdineFornitore::Prezzo, &RigaOrdineFornitore::PrezzoA, &ConversioneAcquisto::prezzoInAcquisto);
}

void OrdineFornitore::impostaQuantitaA(Money q) {
    imposta(q, &RigaOrdineFornitore::QuantitaA, &RigaOrdineFornitore::Quantita,
            &ConversioneAcquisto::quantitaInInterna);
}

void OrdineFornitore::impostaPrezzoA(Money p) {
    imposta(p, &RigaOrdineFornitore::PrezzoA, &RigaOrdineFornitore::Prezzo, &ConversioneAcquisto::prezzoInInterno);
}

// Last chance to align the two units before the row is accepted, for fields changed without the
// setters. A valid delivery date is remembered for the next new row.
quendal::Esito OrdineFornitore::completaRiga(RigaOrdineFornitore& r) {
    mettiInPasso(r, conv_);
    if (r.DtCons.isValid())
        ultimaDtCons_ = r.DtCons;
    return std::nullopt;
}

// Empty for a new row, an offer or an order without a stored number. Receipts are looked up by the
// position given by posiApertura(), not by the editable Posi.
std::vector<OrdineFornitore::Ricevimento> OrdineFornitore::ricevimentiRiga() const {
    std::vector<Ricevimento> out;
    if (!rigaInModifica() || rigaNuova() || tipo_ != kOrdine || numeroMemorizzato_ == 0)
        return out;
    for (const ConsegnaOrdine& c : consegneRigaOrdine(db_, s("F"), numeroMemorizzato_, posiApertura()))
        out.push_back({c.TipoDoc, c.NumDoc, c.Dt, c.NumDocCarico, c.Quantita, c.Saldo});
    return out;
}

// Adds the rows of a customer order to this one, after those present. The supplier must be set
// beforehand, since it drives both the filter and the price proposal. Rows left out by the filter
// or by an answer of No are no error: the result is a success even if none was copied.
quendal::Esito OrdineFornitore::copiaDaOrdineCliente(qint32 numero, bool soloProdottiFor, bool chiediOgniRiga) {
    if (const auto stop = impedimento(QStringLiteral("inserire un codice fornitore nella videata intestazione")))
        return *stop;
    const QString fornitore = testata().value(s("CliFor")).toString();
    if (numero == 0)
        return quendal::Rifiuto{QStringLiteral("inserire un numero di ordine cliente")};
    struct Sorgente {
        QString CodiceRiga, Descrizione, UM;
        Money Quantita;
        QDate DtCons;
    };
    // The rows are gathered and the recordset closed before the loop below, which puts questions
    // to the user and runs further queries.
    std::vector<Sorgente> sorgenti;
    auto rs = db_.OpenRecordSet(s("SELECT CodiceRiga, Descrizione, UM, Quantita, DataConsPrev FROM OrdiniCli_R "
                                  "WHERE NumDoc = ? AND TipoDoc = 'O' ORDER BY Posi"),
                                QVariantList{numero}, true);
    for (; !rs->Eof(); rs->MoveNext())
        sorgenti.push_back({testoDb(rs->value(s("CodiceRiga"))), testoDb(rs->value(s("Descrizione"))),
                            testoDb(rs->value(s("UM"))), soldiDb(rs->value(s("Quantita"))),
                            dataDb(rs->value(s("DataConsPrev")))});
    rs->mClose();
    if (sorgenti.empty())
        return quendal::Rifiuto{QStringLiteral("L'ordine cliente non contiene righe")};

    int copiate = 0;
    for (const Sorgente& x : sorgenti) {
        // With the filter on, a row without an item code is skipped too, as it cannot be listed
        // under the supplier.
        if (soloProdottiFor && (x.CodiceRiga.isEmpty() || !ge_.Esiste(db_, s("Prodottifor_R"), s("Cod"), x.CodiceRiga,
                                                                      false, s("Fornitore"), fornitore)))
            continue;
        // Without a chiedeCopiaRiga callback no question is possible and the row is copied.
        if (chiediOgniRiga && chiedeCopiaRiga &&
            !chiedeCopiaRiga(QStringLiteral("codice         : ") + x.CodiceRiga + QStringLiteral("\ndescrizione : ") +
                             x.Descrizione + QStringLiteral("\nquantita      : ") + comeTesto(x.Quantita)))
            continue;
        // The order matters: nuovaRiga() opens the row that impostaProdotto() fills, and the
        // customer's date, unit and quantity then replace the proposed ones.
        nuovaRiga();
        impostaProdotto(x.CodiceRiga);
        RigaOrdineFornitore& r = rigaAperta();
        // The item's or supplier's description is preferred; the customer order's text serves rows
        // with no code or no description on file.
        if (r.Descrizione.isEmpty())
            r.Descrizione = x.Descrizione;
        r.DtCons = x.DtCons;
        r.UM = x.UM;
        // The customer's quantity in the internal unit; the purchase quantity follows it.
        impostaQuantita(x.Quantita);
        // UM has just been replaced by the customer order's unit, so UMA has to follow when both
        // units are the same.
        if (conv_.unitaria())
            r.UMA = r.UM;
        // r refers to the open row, so it is added before chiudeRiga() ends the editing.
        accoda(r);
        chiudeRiga();
        ++copiate;
    }
    if (copiate > 0)
        informa(QStringLiteral("Righe ordine cliente trasportate: \r\nverificare/inserire i prezzi di acquisto, data "
                               "cons.prevista, ecc."));
    return std::nullopt;
}

// Adds a finished row without opening it, so neither the open row nor conv_ is disturbed. Position
// 0 asks for the next free one. The internal values are the input: with a non-unitary conversion,
// purchase quantity and price passed by the caller are overwritten. The returned number is what
// statoCommessaAllaRegistrazione() expects.
qint32 OrdineFornitore::aggiungeRiga(RigaOrdineFornitore r) {
    if (r.Posi == 0)
        r.Posi = rows::PosizioneNuovaRiga(righe());
    const ConversioneAcquisto conv = conversioneProdotto(r.CodiceRiga);
    if (!conv.unitaria()) {
        r.UMA = testoDb(ge_.RicTabN(db_, s("CodiciRiga"), s("Cod"), r.CodiceRiga, s("UmA")));
        r.QuantitaA = conv.quantitaInAcquisto(r.Quantita);
        r.PrezzoA = conv.prezzoInAcquisto(r.Prezzo);
    }
    mettiInPasso(r, conv);
    return accoda(std::move(r));
}

// Just notes the state on the row; the database changes when registra() runs. A number that
// matches no row is ignored.
void OrdineFornitore::statoCommessaAllaRegistrazione(qint32 num, const QString& stato) {
    if (RigaOrdineFornitore* r = rigaNum(num))
        r->statoCommessa = stato;
}

quendal::Esito OrdineFornitore::registra() {
    if (const auto stop = impedimento(kMancaFornitore))
        return *stop;
    testata()[s("Chiave")] = testata().value(s("Chiave")).toString().trimmed().toUpper();

    // A new order or an offer has no flags changed by deliveries to reconcile, so its rows' own
    // flags are stored.
    const bool consegnabile = !nuovo_ && tipo_ == kOrdine;
    return registraOrdine([&](qint32& numero) -> quendal::Esito {
        // Precedes the inserts because they carry numero; a refusal here ends the write before any
        // row is inserted.
        if (quendal::Esito e = numeroInScrittura(numero, 0, consegnabile))
            return e;
        const QVariant dt = dataPerDb(testata().value(s("Dt")).toDate());
        for (const RigaOrdineFornitore& r : righe()) {
            const bool saldato = consegnabile ? consegne_.saldato(r.num, r.Posi, r.OrdineSaldato) : r.OrdineSaldato;
            db_.Execute(s("INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, Dt, CodiceRiga, Descrizione, UM, "
                          "Quantita, Prezzo, Sc1, Sc2, Sc3, DataConsPrev, OrdineSaldato, UMA, QuantitaA, PrezzoA, "
                          "Commessa, PosiCommessa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                          "?)"),
                        {tipo_, numero, r.Posi, dt, r.CodiceRiga, r.Descrizione, r.UM, QVariant::fromValue(r.Quantita),
                         QVariant::fromValue(r.Prezzo), QVariant::fromValue(r.Sc1), QVariant::fromValue(r.Sc2),
                         QVariant::fromValue(r.Sc3), dataPerDb(r.DtCons), saldato, r.UMA,
                         QVariant::fromValue(r.QuantitaA), QVariant::fromValue(r.PrezzoA), r.Commessa, r.PosiCommessa});
        }
        // Applied in row order within the same write as the rows. If two rows name the same
        // Commessa with different states, the later row's state remains.
        for (const RigaOrdineFornitore& r : righe())
            if (r.Commessa != 0 && !r.statoCommessa.isEmpty())
                db_.Execute(s("UPDATE Commesse SET Stato = ? WHERE NumDoc = ?"), {r.statoCommessa, r.Commessa});
        chiudeScrittura(numero, kCampiTestata);
        return std::nullopt;
    });
}

// Needs no open document: apri() and duplica() use it, the latter to read a source other than the
// document being built.
RigheOrdineFornitore leggeRigheFornitore(Mdb& db, qint32 numero, const QString& tipo) {
    RigheOrdineFornitore out;
    perRigaOrdine(db, kTabellaRighe, numero, tipo, [&](mRecordSet& rs) { out.push_back(daRecord(rs)); });
    return out;
}

} // namespace orders
