/*
 * Keeps one job in memory, from opening or creating it to saving or deleting it. Apart from reads,
 * the database is touched in registra and elimina alone: nuova, apri and the row operations change
 * only the header map, the work rows and the list of item codes to create. A save replaces all
 * stored rows with the work rows, then writes the header. The flags aperta_ and nuova_ decide
 * which path an operation takes, and pulisci resets them before a job is loaded and after it is
 * saved or deleted.
 */
#include "Contabilita/jobs/Commessa.h"

#include "Contabilita/bom/RegoleDistinta.h"
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/orders/ArchivioOrdini.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Contabilita/rows/PosizioniRighe.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/TieneRecord.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/common/Tipi.h"
#include "platform/Letterale.h"

#include <algorithm>

namespace jobs {

namespace {

using orders::dataPerDb;
using orders::soldiDb;
using orders::testoDb;

using platform::s;

// One list drives the blank header, the loading and the saving, so a name added here must be a
// column of Commesse. Columns that are not plain text also need their own conversion in nuova,
// apri and registra.
const QStringList kCampiTestata{s("NumDoc"),  s("Cliente"),   s("Dt"),       s("DtCons"), s("Stato"),
                                s("Riferim"), s("RifInt"),    s("DescrInt"), s("Chiave"), s("Q"),
                                s("Prezzo"),  s("DescrFatt"), s("Note"),     s("SNmod")};

// Used for reading rows only. The INSERT in registra spells out its own columns, so a new row
// field has to be added in both places.
const rows::CampiRiga<RigaCommessa> kCampiRiga{
    {"Posi", &RigaCommessa::Posi},
    {"CodiceRiga", &RigaCommessa::CodiceRiga},
    {"Descrizione", &RigaCommessa::Descrizione},
    {"um", &RigaCommessa::um},
    {"Quantita", &RigaCommessa::Quantita},
    {"Prezzo", &RigaCommessa::Prezzo},
    {"Ut", &RigaCommessa::Ut},
};

struct RigaStandard {
    qint32 posi;
    const char* codice;
    const char* descrizione;
};
constexpr RigaStandard kRigheStandard[] = {
    {10, "Z.MATV", "MATERIALE VARIO"}, {20, "Z.MDO", "MANODOPERA"}, {30, "Z.VARI", "ALTRI COSTI"}};

} // namespace

Money RigaCommessa::importo() const {
    return Quantita.times(Prezzo);
}

Commessa::Commessa(Globale& ge, Mdb& db) : ModelloRighe(ge, db, kCampiRiga) {}

Commessa::~Commessa() = default;

// Leaves numeroSalvato_ alone, so the number can still be read after registra or elimina has
// closed the job.
void Commessa::pulisci() {
    svuota();
    aperta_ = false;
    nuova_ = false;
    articoliDaCreare_.clear();
}

void Commessa::nuova(bool righeStandard) {
    pulisci();
    aperta_ = true;
    nuova_ = true;
    QVariantMap& t = testata();
    // Every field first gets an empty, non-null string; the lines below then give the numbers,
    // dates and money their own types. NumDoc stays 0 until registra assigns the real one.
    for (const QString& c : kCampiTestata)
        t[c] = QString();
    t[s("NumDoc")] = 0;
    t[s("Dt")] = QDate::currentDate();
    t[s("DtCons")] = QDate::currentDate();
    t[s("Stato")] = kStatoNuova;
    t[s("Q")] = 1;
    t[s("Prezzo")] = QVariant::fromValue(Money());
    if (righeStandard)
        for (const RigaStandard& r : kRigheStandard)
            aggiungeRiga(r.posi, s(r.codice), s(r.descrizione), {}, Money::fromUnits(1), Money());
}

quendal::Esito Commessa::apri(qint32 numero) {
    pulisci();
    auto rs = TieneRecord(db_, s("SELECT * FROM Commesse WHERE NumDoc = ?"), s("NumDoc = ?"), {numero});
    if (!rs)
        return quendal::Rifiuto{};
    QVariantMap& t = testata();
    // A null column becomes an empty string, the same form a blank field has in a new job.
    for (const QString& c : kCampiTestata) {
        const QVariant v = rs->value(c);
        t[c] = v.isNull() ? QVariant(QString()) : v;
    }
    // 01/01/1980 is the stored form of "no date" and is shown as a null QDate.
    for (const char* c : {"Dt", "DtCons"}) {
        const QDate d = rs->value(s(c)).toDate();
        t[s(c)] = d == Globale::Dt010180() ? QDate() : d;
    }
    t[s("Prezzo")] = QVariant::fromValue(soldiDb(rs->value(s("Prezzo"))));
    t[s("NumDoc")] = numero;
    // The record is handed over only after the last value has been read from it, because the move
    // empties rs. From here on it keeps the stored header held.
    tiene(std::move(rs));
    aperta_ = true;
    nuova_ = false;
    for (const RigaCommessa& r : leggeRighe(db_, numero))
        accoda(r);
    return std::nullopt;
}

quendal::Esito Commessa::nuovaRiga() {
    RigaCommessa r;
    r.Posi = rows::PosizioneNuovaRiga(righe());
    r.Quantita = Money::fromUnits(1);
    apreNuovaRiga(r);
    return std::nullopt;
}

// Without a new row to fill, prodottoRigaNuova gives null and nothing is overwritten.
void Commessa::impostaProdotto(const QString& codice) {
    RigaCommessa* r = prodottoRigaNuova(codice);
    if (!r)
        return;
    r->um = testoDb(ge_.RicTabN(db_, s("CodiciRiga"), s("Cod"), codice, s("UM")));
    r->Descrizione = testoDb(ge_.RicTabN(db_, s("CodiciRiga"), s("Cod"), codice, s("Descrizione")));
    r->Prezzo = costoProposto(ge_, db_, codice);
}

// Codes are compared without regard to case, so a new "z.mdo" raises the question when Z.MDO is
// already planned. Answering No refuses the row with no text, since the user has just been asked.
quendal::Esito Commessa::completaRiga(RigaCommessa& r) {
    if (!rigaNuova())
        return std::nullopt;
    const bool giaInserito = std::any_of(righe().begin(), righe().end(), [&](const RigaCommessa& x) {
        return x.CodiceRiga.compare(r.CodiceRiga, Qt::CaseInsensitive) == 0;
    });
    if (giaInserito && !chiede(kDomandaProdottoGiaInserito))
        return quendal::Rifiuto{};
    return std::nullopt;
}

// Documents point to a row by job number and position. The search uses posiApertura() and not the
// Posi of the open row, which may have been edited since. A new job or row is not stored yet, so
// nothing can name it.
bool Commessa::rigaMovimentata() const {
    if (!rigaInModifica() || rigaNuova() || nuova_)
        return false;
    const qint32 n = numero();
    for (const char* tabella : {"OrdiniFor_r", "FattureCli_r"})
        if (ge_.Esiste(db_, s(tabella), s("Commessa"), n, false, s("PosiCommessa"), posiApertura()))
            return true;
    return false;
}

QString Commessa::avvisoRiga() const {
    return rigaMovimentata() ? kAvvisoRigaMovimentata : QString();
}

bool Commessa::utMemorizzato() const {
    if (!rigaInModifica() || rigaNuova())
        return false;
    // The work row is found by num, which stays the same when the position is edited.
    for (const RigaCommessa& x : righe())
        if (x.num == rigaAperta().num)
            return x.Ut;
    return false;
}

bool Commessa::utForzato() const {
    // New rows are ruled out first: utMemorizzato answers false for them, so a ticked box on a new
    // row would otherwise count as forced.
    return rigaInModifica() && !rigaNuova() && rigaAperta().Ut != utMemorizzato();
}

void Commessa::aggiungeRiga(qint32 posi, const QString& codice, const QString& descrizione, const QString& um,
                            const Money& quantita, const Money& costo) {
    // Only a code missing from the archive is noted, under its upper-case form, and the first
    // description given for it wins. The note keeps the full description, while the row's copy is
    // cut to 255 characters.
    if (!codice.isEmpty() && !articoliDaCreare_.contains(codice.toUpper()) &&
        !ge_.Esiste(db_, s("CodiciRiga"), s("Cod"), codice))
        articoliDaCreare_.insert(codice.toUpper(), descrizione);
    RigaCommessa r;
    r.Posi = posi;
    r.CodiceRiga = codice;
    r.Descrizione = descrizione.left(255);
    r.um = um;
    r.Quantita = quantita;
    r.Prezzo = costo;
    accoda(std::move(r));
    ordina();
}

void Commessa::copiaDistinta(const QString& prodotto) {
    if (prodotto.isEmpty())
        return;
    const bom::Distinte distinte = bom::Distinte::Leggi(db_, prodotto);
    items::CostiProdotto costi(db_, ge_.Anno);
    for (const bom::RigaDistinta& d : distinte.righe(prodotto)) {
        const bom::Prodotto componente = distinte.prodotto(d.CodiceRiga);
        RigaCommessa r;
        // Worked out again for each component, after the previous one has joined the rows: with
        // 10, 20 and 30 present the first gets 40 and the second 50.
        r.Posi = rows::PosizioneNuovaRiga(righe());
        r.CodiceRiga = d.CodiceRiga;
        r.Descrizione = componente.Descrizione.left(255);
        r.um = componente.UM;
        r.Quantita = d.Quantita;
        r.Prezzo = costi.Calcola(d.CodiceRiga, true).CostoUltimo;
        if (r.Prezzo.isZero())
            r.Prezzo = componente.CostoDigitato;
        accoda(std::move(r));
        ordina();
    }
}

quendal::Esito Commessa::registra() {
    if (!aperta_)
        return std::nullopt;
    // An open row is not yet among the work rows in its edited form, so saving now would lose the
    // edit.
    if (rigaInModifica())
        return quendal::Rifiuto{rows::kRigaAperta};
    QVariantMap& t = testata();
    const QDate dt = t.value(s("Dt")).toDate();
    if (ledger::Creamov::DataNonAmmessa(dt))
        return quendal::Rifiuto{};
    const QString cliente = t.value(s("Cliente")).toString();
    if (cliente.isEmpty())
        return quendal::Rifiuto{QStringLiteral("manca Cliente")};
    // Normalised in the header itself, so " ab1 " is stored as "AB1".
    t[s("Chiave")] = t.value(s("Chiave")).toString().trimmed().toUpper();

    // Declared outside the block because the notice, the PDF and numeroSalvato_ need the number
    // after the commit.
    qint32 n = 0;
    const quendal::Esito esito = sottoBlocco(
        s("COMMESSE"), QStringLiteral("errore in memorizzazione: la commessa non è stata memorizzata\n"),
        [&]() -> quendal::Esito {
            if (nuova_) {
                // Taken inside the lock, so two workstations cannot draw the same number: a last
                // value of 41 gives 42.
                n = ge_.UltimoValore(db_, s("Commesse"), s("NumDoc")).toInt() + 1;
            } else {
                n = numero();
                // Without this check the rows would be inserted again under a header that is gone,
                // and the UPDATE would match nothing.
                if (!ge_.Esiste(db_, s("Commesse"), s("NumDoc"), n))
                    return quendal::Rifiuto{QStringLiteral("la commessa è stata eliminata da un'altra postazione")};
                db_.Execute(s("DELETE FROM Commesse_R WHERE NumDoc = ?"), {n});
            }
            // A noted code is created only if a row still uses it, so a standard row removed
            // before the save leaves no item behind. The archive is asked again because the code
            // may have been added since it was noted.
            for (auto it = articoliDaCreare_.cbegin(); it != articoliDaCreare_.cend(); ++it) {
                const bool usato = std::any_of(righe().begin(), righe().end(), [&](const RigaCommessa& r) {
                    return r.CodiceRiga.compare(it.key(), Qt::CaseInsensitive) == 0;
                });
                if (usato && !ge_.Esiste(db_, s("CodiciRiga"), s("Cod"), it.key()))
                    db_.Execute(s("INSERT INTO CodiciRiga (Cod, Descrizione) VALUES (?, ?)"), {it.key(), it.value()});
            }
            for (const RigaCommessa& r : righe())
                db_.Execute(s("INSERT INTO Commesse_R (NumDoc, Posi, Dt, Cliente, CodiceRiga, Descrizione, um, "
                              "Quantita, Prezzo, Ut, CFP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'C')"),
                            {n, r.Posi, dataPerDb(dt), cliente, r.CodiceRiga, r.Descrizione, r.um,
                             QVariant::fromValue(r.Quantita), QVariant::fromValue(r.Prezzo), r.Ut});

            // Names and values grow in step, and NumDoc is left out so that it can be appended
            // last. One value list then fits both statements: 13 columns plus the number make 14
            // markers in the INSERT as in the UPDATE, where the number lands in the WHERE.
            QStringList nomi;
            QVariantList valori;
            for (const QString& c : kCampiTestata) {
                if (c == u"NumDoc")
                    continue;
                nomi << c;
                if (c == u"Dt" || c == u"DtCons")
                    valori << dataPerDb(t.value(c).toDate());
                else if (c == u"Prezzo")
                    valori << QVariant::fromValue(soldiDb(t.value(c)));
                else if (c == u"Q")
                    valori << t.value(c).toInt();
                else
                    valori << t.value(c);
            }
            valori << n;
            if (nuova_)
                db_.Execute(s("INSERT INTO Commesse (") + nomi.join(s(", ")) + s(", NumDoc) VALUES (") +
                                s("?, ").repeated(nomi.size()) + s("?)"),
                            valori);
            else
                db_.Execute(s("UPDATE Commesse SET ") + nomi.join(s(" = ?, ")) + s(" = ? WHERE NumDoc = ?"), valori);
            return std::nullopt;
        });
    // On failure the job stays open with its rows and noted codes, so the save can be tried again.
    if (esito)
        return esito;
    numeroSalvato_ = n;
    if (archiviaPdf) {
        const QString titolo = QStringLiteral("Commessa n. ") + QString::number(n) + QStringLiteral(" del ") +
                               dt.toString(QStringLiteral("dd/MM/yyyy"));
        const QString ragSoc = testoDb(ge_.RicTabN(db_, s("Clienti"), s("Cod"), cliente, s("RagSoc1")));
        // The ID is looked up by number, which works for a new job only now that its header is
        // stored.
        archiviaPdf(ge_.UltimoValore(db_, s("Commesse"), s("ID"), s("NumDoc"), n).toInt(), titolo, s("Commesse"),
                    titolo + QStringLiteral("\r\nCliente: ") + cliente + u' ' + ragSoc +
                        QStringLiteral("\r\nRif.interni: ") + t.value(s("RifInt")).toString());
    }
    informa(QStringLiteral("NumDoc ") + QString::number(n) + QStringLiteral(" memorizzato"));
    // Comes last because t refers to the header that this empties.
    pulisci();
    return std::nullopt;
}

QString Commessa::avvisoEliminazione() const {
    return commessaMovimentata() ? kAvvisoCommessaMovimentata : QString();
}

bool Commessa::commessaMovimentata() const {
    if (!aperta_ || nuova_)
        return false;
    for (const char* tabella : {"OrdiniFor_r", "FattureCli_r"})
        if (ge_.Esiste(db_, s(tabella), s("Commessa"), numero()))
            return true;
    return false;
}

quendal::Esito Commessa::elimina() {
    if (!aperta_)
        return std::nullopt;
    // Nothing is stored for a new job, so only the PDF callback runs and the model is emptied.
    if (nuova_) {
        if (eliminaPdf)
            eliminaPdf();
        informa(QStringLiteral("NumDoc  eliminato"));
        pulisci();
        return std::nullopt;
    }
    const qint32 n = numero();
    QString usato;
    // HaRighe writes into usato where the job is in use, and that text becomes the refusal.
    if (ge_.HaRighe(s("contabilita"), s("COMMESSE"), n, {}, {}, false, nullptr, &usato))
        return quendal::Rifiuto{usato};
    const quendal::Esito esito =
        sottoBlocco(s("COMMESSE"), QStringLiteral("errore in eliminazione: la commessa non è stata eliminata\n"), [&] {
            db_.Execute(s("DELETE FROM Commesse_R WHERE NumDoc = ?"), {n});
            db_.Execute(s("DELETE FROM Commesse WHERE NumDoc = ?"), {n});
            return quendal::Esito();
        });
    if (esito)
        return esito;
    numeroSalvato_ = n;
    if (eliminaPdf)
        eliminaPdf();
    informa(QStringLiteral("NumDoc ") + QString::number(n) + QStringLiteral(" eliminato"));
    pulisci();
    return std::nullopt;
}

RigheCommessa leggeRighe(Mdb& db, qint32 numero) {
    RigheCommessa out;
    auto rs =
        db.OpenRecordSet(s("SELECT * FROM Commesse_R WHERE NumDoc = ? ORDER BY Posi"), QVariantList{numero}, true);
    for (; !rs->Eof(); rs->MoveNext())
        out.push_back(leggeRiga(*rs));
    rs->mClose();
    return out;
}

// Does not move the recordset; leggeRighe advances it between calls.
RigaCommessa leggeRiga(mRecordSet& rs) {
    return rows::rigaDaRecord(rs, kCampiRiga);
}

Money costoProposto(Globale& ge, Mdb& db, const QString& codice) {
    const Money digitato = soldiDb(ge.RicTabN(db, s("CodiciRiga"), s("Cod"), codice, s("CostoDigitato")));
    // A non-zero setting returns the typed cost even when it is 0, and skips the cost calculation.
    // Otherwise, with a typed cost of 5, a last cost of 4.80 gives 4.80 and a last cost of 0 gives
    // 5.
    if (paymentterms::NumeroIniziale(ge.readinifile(s("config"), s("PropongoCostoDigitato"), ge.dbx)) != 0)
        return digitato;
    const Money ultimo = items::CostiProdotto(db, ge.Anno).Calcola(codice).CostoUltimo;
    return ultimo.isZero() ? digitato : ultimo;
}

} // namespace jobs
