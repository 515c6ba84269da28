/*
 * Builds a customer order or offer in memory, from nothing, from storage or as a copy, and writes
 * it back with its rows. A document must be begun with nuovo(), apri() or duplica() before rows
 * are worked on, because its customer, agent and date feed the values proposed for a row. Rows
 * opened or edited get their amount from importoRiga(), and the totals are summed from those
 * amounts. apri() also hands its rows to consegne_, which registra() consults for the settled
 * flags.
 */
#include "Contabilita/orders/Ordine.h"

#include "Contabilita/orders/ArchivioOrdini.h"

#include "Contabilita/doctypes/Fatturazione.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Contabilita/rows/PosizioniRighe.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/common/Tipi.h"
#include "platform/Letterale.h"

#include <algorithm>

namespace orders {

namespace {

using platform::s;

// Header columns that the base class and testataDaCopiare() are asked to handle. duplica() takes
// over just part of them: NumDoc, TipoDoc, Dt and Stato are left out there, so a copy does not
// inherit the source's identity or its "transformed" mark.
const QStringList kCampiTestata{s("NumDoc"),     s("TipoDoc"), s("Dt"),     s("CliFor"),   s("Pagamento"),
                                s("Agente"),     s("Riferim"), s("Attenz"), s("Consegna"), s("NoteIntestazione"),
                                s("NoteFinali"), s("Chiave"),  s("Stato")};

// Leaves num at 0, since it is no column; accoda() returns the number by which the work row is
// known.
RigaOrdine daRecord(mRecordSet& rs) {
    RigaOrdine r;
    r.Posi = rs.value(s("Posi")).toInt();
    r.CodiceRiga = testoDb(rs.value(s("CodiceRiga")));
    r.Descrizione = testoDb(rs.value(s("Descrizione")));
    r.UM = testoDb(rs.value(s("UM")));
    r.CodPrCli = testoDb(rs.value(s("CodPrCli")));
    r.CodIva = testoDb(rs.value(s("CodIva")));
    r.Conto = testoDb(rs.value(s("Conto")));
    r.Quantita = soldiDb(rs.value(s("Quantita")));
    r.Prezzo = soldiDb(rs.value(s("Prezzo")));
    r.Sc1 = soldiDb(rs.value(s("Sc1")));
    r.Sc2 = soldiDb(rs.value(s("Sc2")));
    r.Sc3 = soldiDb(rs.value(s("Sc3")));
    r.Importo = soldiDb(rs.value(s("Importo")));
    r.DtCons = dataDb(rs.value(s("DataConsPrev")));
    r.Prov = soldiDb(rs.value(s("Prov")));
    r.OrdineSaldato = rs.value(s("OrdineSaldato")).toBool();
    return r;
}

// Names follow the members of RigaOrdine and not the table: the expected date is "DtCons" here but
// DataConsPrev in OrdiniCli_R.
const rows::CampiRiga<RigaOrdine> kCampiRiga{
    {"Posi", &RigaOrdine::Posi},
    {"CodiceRiga", &RigaOrdine::CodiceRiga},
    {"Descrizione", &RigaOrdine::Descrizione},
    {"UM", &RigaOrdine::UM},
    {"Quantita", &RigaOrdine::Quantita},
    {"Prezzo", &RigaOrdine::Prezzo},
    {"Sc1", &RigaOrdine::Sc1},
    {"Sc2", &RigaOrdine::Sc2},
    {"Sc3", &RigaOrdine::Sc3},
    {"Importo", &RigaOrdine::Importo},
    {"DtCons", &RigaOrdine::DtCons},
    {"CodIva", &RigaOrdine::CodIva},
    {"Conto", &RigaOrdine::Conto},
    {"CodPrCli", &RigaOrdine::CodPrCli},
    {"Prov", &RigaOrdine::Prov},
    {"OrdineSaldato", &RigaOrdine::OrdineSaldato},
};

// Single source of the row amount for loading, editing and confirming. Rounding depends on company
// settings read through ge, so the same row can give another amount under other settings.
Money importoRiga(Globale& ge, const RigaOrdine& r) {
    return doctypes::ImportoRiga({r.Quantita, r.Prezzo, r.Sc1, r.Sc2, r.Sc3}, ge.Euro, doctypes::ArrotondaImporti(ge));
}

} // namespace

Ordine::Ordine(Globale& ge, Mdb& db)
    : DocumentoOrdine(ge, db, kCampiRiga, {s("C"), s("OrdiniCli"), s("OrdiniCli_R"), s("ORDINICLI")}) {}

void Ordine::pulisci() {
    svuotaOrdine();
    esenzioneIva_.clear();
    totali_ = documents::TotaliDocumento();
    offertaDaSegnare_ = 0;
}

quendal::Esito Ordine::nuovo(const QString& tipo) {
    // An Esito that holds a value is a refusal and nullopt is success, so this branch is entered
    // when the header could not be prepared.
    if (quendal::Esito rifiuto = nuovaTestata(tipo, kCampiTestata))
        return rifiuto;
    calcolaTotali();
    return std::nullopt;
}

quendal::Esito Ordine::apri(const QString& tipo, qint32 numero) {
    if (!apriTestata(tipo, numero, kCampiTestata)) // not found, or held by another workstation
        return quendal::Rifiuto{};

    for (RigaOrdine r : leggeRighe(db_, numero, tipo_)) {
        // The amounts follow the row rule of the editor, so that loading never changes an amount in another way
        // than confirming the row would; the totals shown are those of these amounts.
        r.Importo = importoRiga(ge_, r);
        // accoda() returns the work number, which ties the remembered position, quantity and
        // settled flag to the row even if its position is edited later.
        consegne_.ricorda(accoda(r), r.Posi, r.Quantita, r.OrdineSaldato);
    }
    calcolaTotali();
    return std::nullopt;
}

// The source header is read before nuovo() runs, so a source that cannot be read leaves the
// present document as it was.
quendal::Esito Ordine::duplica(const QString& tipo, const QString& tipoSorgente, qint32 numero, bool segnaTrasformata) {
    const std::optional<QVariantMap> letta = testataDaCopiare(db_, tabelle_, numero, tipoSorgente, kCampiTestata);
    if (!letta)
        return quendal::Rifiuto{};

    if (const quendal::Esito e = nuovo(tipo))
        return e;
    // The customer's found event first; the source's values then win over the defaults it proposed.
    impostaCliente(testoDb(letta->value(s("CliFor"))));
    // Blank source values win too: with a customer default agent "A1", a source agent "A2" gives
    // "A2" and an empty one gives an empty agent.
    for (const char* c :
         {"Pagamento", "Agente", "Riferim", "Attenz", "Consegna", "NoteIntestazione", "NoteFinali", "Chiave"})
        testata()[s(c)] = testoDb(letta->value(s(c)));

    // Amounts are kept as stored, whereas apri() recomputes them. Nothing is passed to consegne_,
    // because the copy is a new document with no deliveries of its own.
    for (RigaOrdine r : leggeRighe(db_, numero, tipoSorgente)) {
        r.OrdineSaldato = false;
        accoda(r);
    }
    // Only an offer turned into an order is marked, and only by the save of that order.
    offertaDaSegnare_ = segnaTrasformata && tipoSorgente.toUpper() == kOfferta && tipo_ == kOrdine ? numero : 0;
    calcolaTotali();
    return std::nullopt;
}

// On a stored document just the code changes, so agreed payment, agent and notes survive. The
// exemption is cleared before the early returns, otherwise new rows would take the previous
// customer's VAT code. An unknown customer leaves the other header fields untouched.
void Ordine::impostaCliente(const QString& cliente) {
    testata()[s("CliFor")] = cliente;
    esenzioneIva_.clear();
    if (!nuovo_ || cliente.isEmpty())
        return;
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT Pagamento, Agente, AttenzORD, NoteIntestazioneORD, "
                                               "ConsegnaORD, EsenzioneIva FROM Clienti WHERE Cod = ?"),
                                QVariantList{cliente}, true);
    if (rs->Eof()) {
        rs->mClose();
        return;
    }
    testata()[s("Pagamento")] = testoDb(rs->value(s("Pagamento")));
    testata()[s("Agente")] = testoDb(rs->value(s("Agente")));
    testata()[s("Attenz")] = testoDb(rs->value(s("AttenzORD")));
    testata()[s("NoteIntestazione")] = testoDb(rs->value(s("NoteIntestazioneORD")));
    testata()[s("Consegna")] = testoDb(rs->value(s("ConsegnaORD")));
    esenzioneIva_ = testoDb(rs->value(s("EsenzioneIva")));
    rs->mClose();
}

// Reads the agent from the header at each call, so a changed agent affects rows created afterwards
// and not those already present.
Money Ordine::provvigioneAgente() const {
    const QString agente = testata().value(s("Agente")).toString();
    if (agente.isEmpty())
        return Money();
    return soldiDb(ge_.RicTabN(db_, s("Agenti"), s("Cod"), agente, s("Prov")));
}

quendal::Esito Ordine::nuovaRiga() {
    RigaOrdine r;
    r.Posi = rows::PosizioneNuovaRiga(righe());
    // Repeats the delivery date of the last confirmed row that had a valid one, see
    // completaRiga().
    r.DtCons = ultimaDtCons_;
    if (!esenzioneIva_.isEmpty())
        r.CodIva = esenzioneIva_;
    r.Prov = provvigioneAgente();
    apreNuovaRiga(r);
    return std::nullopt;
}

// A stored row, or an empty code, gets no more than the code and the price source text, so a row
// already agreed keeps its description, price and VAT code. On a new row the unit and description
// are replaced even by blanks, while VAT code and account are replaced just by non-empty values.
void Ordine::impostaProdotto(const QString& codice) {
    if (!rigaInModifica())
        return;
    RigaOrdine& r = rigaAperta();
    r.CodiceRiga = codice;
    prezzoDaDove_ = QStringLiteral("selezione prezzo");
    if (!rigaNuova() || codice.isEmpty())
        return;
    const auto articolo = [&](const char* campo) {
        return testoDb(ge_.RicTabN(db_, s("CodiciRiga"), s("Cod"), codice, s(campo)));
    };
    r.UM = articolo("UM");
    r.Descrizione = articolo("Descrizione");
    // The customer's exemption takes precedence over the item's VAT code. This must be settled
    // before the price proposal below, which receives r.CodIva.
    if (!esenzioneIva_.isEmpty())
        r.CodIva = esenzioneIva_;
    else if (const QString iva = articolo("CodIva"); !iva.isEmpty())
        r.CodIva = iva;
    if (const QString conto = articolo("Conto"); !conto.isEmpty())
        r.Conto = conto;
    doctypes::PropostaPrezzo p;
    doctypes::ProponePrezzoRiga(ge_, db_, documents::kFattura, r.CodIva, codice,
                                testata().value(s("CliFor")).toString(), testata().value(s("Dt")).toDate(), p);
    if (!p.avviso.isEmpty())
        informa(p.avviso);
    p.applicaA(r);
    prezzoDaDove_ = p.Fonte;
    // A commission already on the row stays; the agent's rate fills in for zero.
    if (r.Prov.isZero())
        r.Prov = provvigioneAgente();
    // Comes last because the amount depends on the price and discounts the proposal may have set.
    aggiornaImporto();
}

void Ordine::aggiornaImporto() {
    if (rigaInModifica())
        rigaAperta().Importo = importoRiga(ge_, rigaAperta());
}

// Recomputes the amount even if aggiornaImporto() was not called after the last edit. An invalid
// date does not erase the one remembered for the next row.
quendal::Esito Ordine::completaRiga(RigaOrdine& r) {
    r.Importo = importoRiga(ge_, r);
    if (r.DtCons.isValid())
        ultimaDtCons_ = r.DtCons;
    return std::nullopt;
}

// Empty unless a row of a numbered order is open. The lookup uses posiApertura() and not the row's
// Posi, which is an editable field.
std::vector<Consegna> Ordine::consegneRiga() const {
    std::vector<Consegna> out;
    if (!rigaInModifica() || tipo_ != kOrdine || numeroMemorizzato_ == 0)
        return out;
    for (const ConsegnaOrdine& c : consegneRigaOrdine(db_, s("C"), numeroMemorizzato_, posiApertura()))
        out.push_back({c.TipoDoc, c.NumDoc, c.Dt, c.Quantita, c.Saldo});
    return out;
}

quendal::Esito Ordine::controllaSceltaPrezzo() const {
    if (testata().value(s("CliFor")).toString().isEmpty())
        return quendal::Rifiuto{QStringLiteral("è necessario inserire un codice cliente nella videata 'intestazione'")};
    if (!rigaInModifica() || rigaAperta().CodiceRiga.isEmpty())
        return quendal::Rifiuto{QStringLiteral("è necessario inserire un codice prodotto")};
    return std::nullopt;
}

// What applicaA() returns becomes the text telling where the price came from.
void Ordine::applicaSceltaPrezzo(const documents::Documento::SceltaPrezzo& scelta) {
    if (!rigaInModifica())
        return;
    prezzoDaDove_ = scelta.applicaA(rigaAperta());
}

// The option counts as on when NumeroIniziale() makes a non-zero number of the stored setting.
bool Ordine::prezziIvati(Globale& ge) {
    return paymentterms::NumeroIniziale(ge.readinifile(s("config"), s("PrezziIvatiOrdCli"), ge.dbx)) != 0;
}

void Ordine::calcolaTotali() {
    totali_ = totaliOrdine(ge_, db_, righe());
}

quendal::Esito Ordine::registra() {
    if (const auto stop = impedimento(QStringLiteral("manca Cliente")))
        return *stop;
    // Normalised before writing, so " ab1 " is stored as "AB1".
    testata()[s("Chiave")] = testata().value(s("Chiave")).toString().trimmed().toUpper();

    // Deliveries can have touched the settled flags just for an order that was already stored; a
    // new document or an offer stores the flags of its rows unchanged.
    const bool consegnabile = !nuovo_ && tipo_ == kOrdine;
    return registraOrdine([&](qint32& numero) -> quendal::Esito {
        // Has to precede the inserts, which write numero into each row.
        if (quendal::Esito e = numeroInScrittura(numero, testata().value(s("NumDoc")).toInt(), consegnabile))
            return e;
        const QDate dt = testata().value(s("Dt")).toDate();
        for (const RigaOrdine& r : righe()) {
            const bool saldato = consegnabile ? consegne_.saldato(r.num, r.Posi, r.OrdineSaldato) : r.OrdineSaldato;
            db_.Execute(QStringLiteral("INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, Dt, CodiceRiga, Descrizione, "
                                       "Quantita, Prezzo, Sc1, Sc2, Sc3, Importo, DataConsPrev, OrdineSaldato, UM, "
                                       "CodPrCli, CodIva, Conto, Prov) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                       "?, ?, ?, ?, ?, ?)"),
                        {tipo_, numero, r.Posi, dataPerDb(dt), r.CodiceRiga, r.Descrizione,
                         QVariant::fromValue(r.Quantita), QVariant::fromValue(r.Prezzo), QVariant::fromValue(r.Sc1),
                         QVariant::fromValue(r.Sc2), QVariant::fromValue(r.Sc3), QVariant::fromValue(r.Importo),
                         dataPerDb(r.DtCons), saldato, r.UM, r.CodPrCli, r.CodIva, r.Conto,
                         QVariant::fromValue(r.Prov)});
        }
        chiudeScrittura(numero, kCampiTestata);
        // Runs inside the same write as the copy, so a save that fails does not leave the offer
        // marked. Zero means there is no offer to mark.
        if (offertaDaSegnare_ != 0)
            db_.Execute(QStringLiteral("UPDATE OrdiniCli SET Stato = ? WHERE NumDoc = ? AND TipoDoc = ?"),
                        {kTrasformata, offertaDaSegnare_, kOfferta});
        return std::nullopt;
    });
}

RigheOrdine leggeRighe(Mdb& db, qint32 numero, const QString& tipo) {
    RigheOrdine out;
    perRigaOrdine(db, s("OrdiniCli_R"), numero, tipo, [&](mRecordSet& rs) { out.push_back(daRecord(rs)); });
    return out;
}

documents::TotaliDocumento totaliOrdine(Globale& ge, Mdb& db, const RigheOrdine& righe) {
    // One line per VAT code: the account plays no part.
    documents::TipoDocumento tipo;
    tipo.TipoStampa = documents::kFattura;
    tipo.PrezziIvati = Ordine::prezziIvati(ge);
    documents::RigheDocumento perCodice;
    // Passes on amount and VAT code alone, one line per row; the grouping is left to
    // documents::calcolaTotali().
    for (const RigaOrdine& r : righe) {
        documents::RigaDocumento d;
        d.Importo = r.Importo;
        d.CodIva = r.CodIva;
        perCodice.push_back(d);
    }
    return documents::calcolaTotali(ge, db, tipo, {{QStringLiteral("CFP"), QStringLiteral("C")}}, perCodice);
}

// The settled flag alone decides what is listed, and a NULL flag counts as not settled. A row of
// 10 with 4 delivered appears with Consegnato 4, and one with 10 delivered still appears until it
// is marked. The order's date is aliased because r.* already brings a Dt column.
std::vector<RigaDaConsegnare> righeDaConsegnare(Mdb& db, const QString& cliente) {
    std::vector<RigaDaConsegnare> out;
    auto rs = db.OpenRecordSet(
        QStringLiteral("SELECT r.*, o.Dt AS DtOrdine, o.Riferim AS RiferimOrdine, (SELECT SUM(f.Quantita) FROM "
                       "FattureCli_r f WHERE f.CFP = 'C' AND f.Ordine = r.NumDoc AND f.PosiOrdine = r.Posi) AS "
                       "Consegnato FROM OrdiniCli_R r JOIN OrdiniCli o ON o.NumDoc = r.NumDoc AND o.TipoDoc = "
                       "r.TipoDoc WHERE o.TipoDoc = 'O' AND o.CliFor = ? AND IFNULL(r.OrdineSaldato, 0) = 0 ORDER "
                       "BY r.NumDoc, r.Posi"),
        QVariantList{cliente}, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        RigaDaConsegnare d;
        d.NumDoc = rs->value(s("NumDoc")).toInt();
        d.Dt = dataDb(rs->value(s("DtOrdine")));
        d.Riferim = testoDb(rs->value(s("RiferimOrdine")));
        d.riga = daRecord(*rs);
        d.Consegnato = soldiDb(rs->value(s("Consegnato")));
        out.push_back(d);
    }
    rs->mClose();
    return out;
}

} // namespace orders
