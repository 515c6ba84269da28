/*
 * Edits the bills of materials stored in Db_r, copies one onto another product, replaces a
 * component in the bills that use it and writes typed costs to CodiciRiga. The editor works on
 * rows in memory and changes the table only when saved. Changes to bills are guarded twice: by a
 * hold on the product, kept for as long as the editor or operation lasts, and by a short table
 * lock around the writes. Bills may change between the user's answers and the save, so the search
 * for cycles is repeated under that lock, and commit() on it closes a successful write.
 */
#include "Contabilita/bom/Distinta.h"

#include "Contabilita/items/Magazzino.h"
#include "Corvasto/DbError.h"
#include "Corvasto/LockRegistry.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/RecordLock.h"
#include "Corvasto/mRecordSet.h"
#include "Corvasto/merrore.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"
#include "OCX/common/Tipi.h"
#include "platform/Letterale.h"

#include <algorithm>
#include <system_error>

namespace bom {

namespace {

using platform::s;

// A stored bill row as a record set of Db_r reads it.
RigaDistinta rigaDistinta(mRecordSet& r) {
    // A quantity that cannot be turned into an amount becomes zero. A query read through this must
    // select Posi, CodiceRiga, Quantita and Note.
    return {r.value(s("Posi")).toInt(), r.value(s("CodiceRiga")).toString(),
            brelano::comeImporto(r.value(s("Quantita"))).value_or(Money()), r.value(s("Note")).toString()};
}

// The lock space of bills: one key per item, apart from every table's records.
const char* const kBloccoDistinte = "DISTINTABASE";
// The lock of the items table that every save of bills takes.
const char* const kTabella = "CodiciRiga";

QString inUso(const QString& cod) {
    return s("la distinta base del prodotto ") + cod +
           s(" è in modifica su un'altra postazione: riprovare quando sarà stata chiusa");
}

} // namespace

// ---- holds

TenutaDistinte::TenutaDistinte(Mdb& db) : db_(db) {}

// Each key is released in its own try, so one failure does not keep the others locked.
TenutaDistinte::~TenutaDistinte() {
    corvasto::RecordLocks& l = db_.locks();
    for (const QString& k : tenute_) {
        try {
            l.unlock(s(kBloccoDistinte), k);
        } catch (const std::system_error&) {
            // Nothing to do from a destructor: the system frees the lock with the program at the latest.
        }
    }
}

// True means that this object holds the product afterwards, false that someone else does. The lock
// goes by the key from ChiaveCodice, so two spellings with the same key are one product.
bool TenutaDistinte::tieni(const QString& cod) {
    const QString k = items::ChiaveCodice(cod);
    // The replacement asks once per row: for a bill with the component on two rows, the holds()
    // test below would otherwise take this object's own lock for an editor's.
    if (tenute_.contains(k))
        return true;
    corvasto::RecordLocks& l = db_.locks();
    if (l.holds(s(kBloccoDistinte), k))
        return false; // an editor of this program has it
    if (!corvasto::onLocks(l, [&] { return l.tryLock(s(kBloccoDistinte), k); }))
        return false;
    // Noted only once the lock is obtained, so the destructor releases nothing that this object
    // did not take.
    tenute_ << k;
    return true;
}

// ---- editor

Distinta::Distinta(Globale& ge, Mdb& db) : ge_(ge), db_(db) {}

Distinta::~Distinta() {
    chiude();
}

// A refusal leaves the editor closed: the previous bill is dropped first, unsaved changes
// included, and the members are set only when the new hold is obtained.
quendal::Esito Distinta::apri(const QString& cod) {
    chiude();
    if (cod.isEmpty())
        return quendal::Rifiuto{};
    // The item's record is tried, not kept: one held elsewhere is not opened (the library says so).
    auto rs = db_.OpenRecordSet(s("SELECT * FROM CodiciRiga WHERE Cod = ?"), {cod});
    // FindFirst answers true when no record is found. The code is then taken as stored, not as
    // typed, because the hold and the reading of the rows go by it.
    const bool manca = rs->FindFirst(s("Cod = ?"), false, true, {cod});
    const QString codice = manca ? QString() : rs->value(s("Cod")).toString();
    rs->mClose();
    if (manca)
        return quendal::Rifiuto{};
    auto tenuta = std::make_unique<TenutaDistinte>(db_);
    if (!tenuta->tieni(codice))
        return quendal::Rifiuto{inUso(codice)};
    // The hold passes to the editor before the rows are read, so no other editor can change them
    // between reading and holding.
    tenuta_ = std::move(tenuta);
    prodotto_ = codice;
    // The num given to a row in memory comes from this object's counter; the num of Db_r only
    // settles the order of rows with the same position.
    corvasto::perOgniRiga(db_, s("SELECT Posi, CodiceRiga, Quantita, Note FROM Db_r WHERE Cod = ? ORDER BY Posi, num"),
                          {codice}, [this](mRecordSet& r) {
                              righe_.push_back({rigaDistinta(r), ++ultimoNum_});
                          });
    return std::nullopt;
}

// ultimoNum_ is left running, so a number kept from the bill just closed matches no row of the
// next one.
void Distinta::chiude() {
    tenuta_.reset();
    prodotto_.clear();
    righe_.clear();
    modificata_ = false;
}

// The pointer goes into righe_ and is good only until rows are added, removed or sorted; an
// unknown number gives null.
const RigaLavoro* Distinta::riga(qint32 num) const {
    const auto it = std::find_if(righe_.begin(), righe_.end(), [num](const RigaLavoro& r) { return r.num == num; });
    return it == righe_.end() ? nullptr : &*it;
}

// Rows at 10 and 25 give 35, an empty bill gives 10.
qint32 Distinta::posizioneNuova() const {
    qint32 massima = 0;
    for (const RigaLavoro& r : righe_)
        massima = std::max(massima, r.Posi);
    return massima + 10;
}

// num 0 means a new row, another number replaces the row that has it. The checks come before the
// first change to righe_, so a refusal leaves the bill as it was.
quendal::Esito Distinta::confermaRiga(RigaLavoro riga, const std::function<bool(const QString&)>& chiede) {
    if (riga.CodiceRiga.trimmed().isEmpty())
        return quendal::Rifiuto{s("manca codice prodotto")};
    if (const QStringList ciclo = Ciclo(db_, prodotto_, riga.CodiceRiga); !ciclo.isEmpty())
        return quendal::Rifiuto{MessaggioCiclo(ciclo)};
    // The row is not compared with itself, so an edited one may keep its position.
    for (const RigaLavoro& r : righe_)
        if (r.num != riga.num && r.Posi == riga.Posi)
            return quendal::Rifiuto{s("posizione già esistente")};
    const bool nuova = riga.num == 0;
    if (nuova) {
        const QString k = items::ChiaveCodice(riga.CodiceRiga);
        const bool presente = std::any_of(righe_.begin(), righe_.end(),
                                          [&](const RigaLavoro& r) { return items::ChiaveCodice(r.CodiceRiga) == k; });
        // Asked for new rows only. A no gives a refusal without text, since the user has just
        // answered.
        if (presente && !chiede(s("prodotto già inserito: lo inserisco ugualmente")))
            return quendal::Rifiuto{};
        riga.num = ++ultimoNum_;
        righe_.push_back(riga);
    } else {
        auto it = std::find_if(righe_.begin(), righe_.end(), [&](const RigaLavoro& r) { return r.num == riga.num; });
        if (it == righe_.end())
            return quendal::Rifiuto{};
        *it = riga;
    }
    // Stable, so rows loaded with equal positions keep the order they were read in.
    std::stable_sort(righe_.begin(), righe_.end(),
                     [](const RigaLavoro& a, const RigaLavoro& b) { return a.Posi < b.Posi; });
    modificata_ = true;
    return std::nullopt;
}

// An unknown number changes nothing and does not mark the bill as modified.
void Distinta::eliminaRiga(qint32 num) {
    const auto it = std::find_if(righe_.begin(), righe_.end(), [num](const RigaLavoro& r) { return r.num == num; });
    if (it == righe_.end())
        return;
    righe_.erase(it);
    modificata_ = true;
}

// Empties only the rows in memory; registra() then deletes the stored ones and inserts none.
void Distinta::eliminaTutte() {
    righe_.clear();
    modificata_ = true;
}

quendal::Esito Distinta::registra() {
    // Nothing to save counts as success, so a caller need not ask first.
    if (!modificata_ || !aperta())
        return std::nullopt;
    quendal::TableLock lock(ge_, db_, s(kTabella));
    if (!lock.held())
        return quendal::Rifiuto{};
    // Another workstation may have changed the bills below since a row was confirmed.
    for (const RigaLavoro& r : righe_)
        if (const QStringList ciclo = Ciclo(db_, prodotto_, r.CodiceRiga); !ciclo.isEmpty())
            return quendal::Rifiuto{s("riga ") + QString::number(r.Posi) + s(": ") + MessaggioCiclo(ciclo)};
    // The bill is rewritten whole, so removed rows and changed positions need no tracking of their
    // own.
    db_.Execute(s("DELETE FROM Db_r WHERE Cod = ?"), {prodotto_});
    for (const RigaLavoro& r : righe_)
        db_.Execute(s("INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita, Note) VALUES (?, ?, ?, ?, ?)"),
                    {prodotto_, r.Posi, r.CodiceRiga, QVariant::fromValue(r.Quantita), r.Note});
    lock.commit();
    // Cleared only after the commit: if a statement above throws, the bill still counts as
    // modified and can be saved again.
    modificata_ = false;
    return std::nullopt;
}

// ---- copy

quendal::Esito ControllaCopia(Mdb& db, const QString& sorgente, const QString& destinazione) {
    if (sorgente.isEmpty())
        return quendal::Rifiuto{s("inserire codice prodotto")};
    if (destinazione.isEmpty())
        return quendal::Rifiuto{s("inserire codice prodotto destinazione")};
    // Compared by key, as the holds are; otherwise two spellings of one product would pass as
    // source and destination.
    if (items::ChiaveCodice(sorgente) == items::ChiaveCodice(destinazione))
        return quendal::Rifiuto{s("il prodotto da ordigine deve essere diverso da quello di destinazione")};
    if (!Distinte::Leggi(db, sorgente).haDistinta(sorgente))
        return quendal::Rifiuto{s("il prodotto ") + sorgente + s(" non ha Distinta Base")};
    return std::nullopt;
}

quendal::Esito CopiaDistinta(Globale& ge, Mdb& db, const QString& sorgente, const QString& destinazione,
                             const std::function<bool(const RigaDistinta&)>& aggiungo) {
    if (quendal::Esito e = ControllaCopia(db, sorgente, destinazione))
        return e;
    // The choice is made before anything is held or locked, so a slow answer blocks nobody. The
    // rows copied are the ones read here.
    std::vector<RigaDistinta> scelte;
    const Distinte d = Distinte::Leggi(db, sorgente);
    for (const RigaDistinta& r : d.righe(sorgente))
        if (aggiungo(r))
            scelte.push_back(r);
    // Declared before the table lock and so destroyed after it: the destination stays held until
    // the lock is gone.
    TenutaDistinte tenuta(db);
    if (!tenuta.tieni(destinazione))
        return quendal::Rifiuto{inUso(destinazione)};
    quendal::TableLock lock(ge, db, s(kTabella));
    if (!lock.held())
        return quendal::Rifiuto{};
    // The chosen rows are all checked before the first insert, so one cycle refuses the whole
    // copy.
    for (const RigaDistinta& r : scelte)
        if (const QStringList ciclo = Ciclo(db, destinazione, r.CodiceRiga); !ciclo.isEmpty())
            return quendal::Rifiuto{s("il prodotto ") + destinazione + u' ' + MessaggioCiclo(ciclo) +
                                    s("\nla distinta base non è stata duplicata")};
    // The copies go after the rows already there: with a last position of 30 they get 40, 50 and
    // so on. A null value converts to 0, so they start at 10.
    qint32 posi = ge.UltimoValore(db, s("DB_R"), s("POSI"), s("COD"), destinazione).toInt();
    for (const RigaDistinta& r : scelte) {
        posi += 10;
        db.Execute(s("INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita, Note) VALUES (?, ?, ?, ?, ?)"),
                   {destinazione, posi, r.CodiceRiga, QVariant::fromValue(r.Quantita), r.Note});
    }
    lock.commit();
    return std::nullopt;
}

// ---- replacement

std::vector<RigaImpiego> AnteprimaSostituzione(Mdb& db, const QString& componente) {
    // This num is the one of Db_r, by which the replacement later finds the row again.
    return LeggeElenco<RigaImpiego>(
        db,
        s("SELECT num, Cod, Posi, CodiceRiga, Quantita, Note FROM Db_r "
          "WHERE CodiceRiga = ? ORDER BY Cod, Posi, num"),
        {componente}, [](mRecordSet& rs) {
            return RigaImpiego{rs.value(s("num")).toLongLong(), rs.value(s("Cod")).toString(), rigaDistinta(rs)};
        });
}

// The new code is not asked for here, because an empty one is allowed and means that the component
// is removed.
quendal::Esito ControllaSostituzione(Mdb& db, const QString& vecchio) {
    if (vecchio.isEmpty())
        return quendal::Rifiuto{s("inserire il vecchio prodottoo")};
    if (AnteprimaSostituzione(db, vecchio).empty())
        return quendal::Rifiuto{s("il prodotto ") + vecchio + s(" non entra in alcuna DB")};
    return std::nullopt;
}

quendal::Esito SostituisciComponente(Globale& ge, Mdb& db, const QString& vecchio, const QString& nuovo,
                                     const std::function<bool(const RigaImpiego&)>& chiede,
                                     const std::function<void(const QString&)>& avvisa) {
    if (quendal::Esito e = ControllaSostituzione(db, vecchio))
        return e;
    // Taking a component out cannot close a cycle, so an empty nuovo skips the search.
    const auto contieneSeStesso = [&](const QString& cod) {
        return !nuovo.isEmpty() && !Ciclo(db, cod, nuovo).isEmpty();
    };
    std::vector<RigaImpiego> scelte;
    for (const RigaImpiego& r : AnteprimaSostituzione(db, vecchio)) {
        // Here a bill that would contain itself is only skipped with a notice and the others go
        // on; the same finding under the table lock refuses everything.
        if (contieneSeStesso(r.Cod)) {
            avvisa(s("il prodotto ") + r.Cod +
                   s(" non può contenere se stesso, quindi la sostituzione non viene effettuata"));
            continue;
        }
        if (chiede(r))
            scelte.push_back(r);
    }
    TenutaDistinte tenuta(db);
    // Every chosen bill is held before the first write, and a single one in use refuses the whole
    // replacement.
    for (const RigaImpiego& r : scelte)
        if (!tenuta.tieni(r.Cod))
            return quendal::Rifiuto{inUso(r.Cod) + s("\nnessuna sostituzione è stata effettuata")};
    quendal::TableLock lock(ge, db, s(kTabella));
    if (!lock.held())
        return quendal::Rifiuto{};
    for (const RigaImpiego& r : scelte) {
        // Earlier rows may already be written when this returns. It leaves without commit(), and
        // the text that nothing was replaced rests on that.
        if (contieneSeStesso(r.Cod))
            return quendal::Rifiuto{s("il prodotto ") + r.Cod +
                                    s(" non può contenere se stesso\nnessuna sostituzione è stata effettuata")};
        // The old component is part of both conditions: a row that no longer holds it since it was
        // chosen is left alone.
        if (nuovo.isEmpty())
            db.Execute(s("DELETE FROM Db_r WHERE num = ? AND CodiceRiga = ?"), {r.num, vecchio});
        else
            db.Execute(s("UPDATE Db_r SET CodiceRiga = ? WHERE num = ? AND CodiceRiga = ?"), {nuovo, r.num, vecchio});
    }
    lock.commit();
    return std::nullopt;
}

// ---- typed cost

quendal::Esito AggiornaCosti(Globale& ge, Mdb& db, const std::vector<ValoreProdotto>& valori) {
    quendal::TableLock lock(ge, db, s(kTabella));
    if (!lock.held())
        return quendal::Rifiuto{};
    for (const ValoreProdotto& v : valori) {
        try {
            // Limited to this one update: a product open elsewhere is to be reported and not
            // waited for.
            merrore::NoWait subito;
            db.Execute(s("UPDATE CodiciRiga SET CostoDigitato = ? WHERE Cod = ?"),
                       {QVariant::fromValue(v.Valore), v.Cod});
        } catch (const corvasto::DbError& e) {
            // Only a record in use becomes a refusal naming the product; other database errors go
            // on to the caller.
            if (!e.isContention())
                throw;
            // Leaves before commit(), so one product in use gives up the costs written for those
            // before it as well.
            return quendal::Rifiuto{s("il prodotto ") + v.Cod +
                                    s(" è aperto su un'altra postazione: nessun costo è stato aggiornato")};
        }
    }
    lock.commit();
    return std::nullopt;
}

} // namespace bom
