/*
 * Guards the writes to journal entries with one lock and one transaction for each outermost gate.
 * A gate made while another is open on the same Mdb shares its Stato, so accepted years, cached
 * checks and a pending question are common to both. Writes check their year first and stop the run
 * by throwing; Esegue catches that, lets the gate go, asks, and starts again with the year
 * accepted. Only the outermost gate commits or rolls back.
 */
#include "Contabilita/ledger/Scrittura.h"

#include "Contabilita/ledger/AnnoChiuso.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"
#include "platform/Letterale.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

namespace ledger {

namespace {

using platform::s;
using quendal::Esito;
using quendal::Rifiuto;

// The gates open in this program, innermost last: a Scrittura on a database that has one joins it.
std::vector<Scrittura*>& aperte() {
    // The pointers are not owned: a gate adds itself at the end of its constructor and removes
    // itself in its destructor, so a listed gate is still alive.
    static std::vector<Scrittura*> v;
    return v;
}

// Column names are pasted into the SQL text because they cannot be bound, so only ASCII letters,
// digits and underscores pass; null and empty names are refused.
bool nomeColonna(const char* c) {
    if (!c || !*c)
        return false;
    for (const char* p = c; *p; ++p)
        if (!((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') || *p == '_'))
            return false;
    return true;
}

} // namespace

// What the gates joined in one run share: the lock, the transaction, what was read under them and the answers.
struct Scrittura::Stato {
    std::optional<quendal::TableLock> lock; // declared first: the transaction ends before the lock goes
    std::optional<corvasto::ScopedTransaction> tx;
    AnniAccettati accettati;
    std::map<int, bool> chiusi; // year -> its closing entries exist, read under the lock
    std::map<std::pair<QString, QDate>, bool> stampati;
    // Empty while no question is pending; Esegue commits only in that case.
    QString domanda;
    int annoDomanda = 0;
};

Scrittura::Scrittura(Globale& ge, Mdb& db, const AnniAccettati& accettati) : ge_(ge), db_(db) {
    esterna_ = Corrente(db);
    if (esterna_) {
        stato_ = esterna_->stato_;
        // The years join the shared set, so they stay accepted for the outer run after this gate
        // has gone.
        stato_->accettati.insert(accettati.begin(), accettati.end());
        aperta_ = true;
    } else {
        stato_ = std::make_shared<Stato>();
        stato_->accettati = accettati;
        stato_->lock.emplace(ge, db, s("ARTICOLI"), false);
        // Without the lock the gate stays closed and unlisted: Corrente does not find it and no
        // transaction has begun.
        if (!stato_->lock->held())
            return;
        stato_->tx.emplace(*db.engine());
        // The gate's company decides: another folder's file written in the run commits after it.
        db.engine()->commitFirst(db);
        aperta_ = true;
    }
    aperte().push_back(this);
    registrata_ = true;
}

Scrittura::~Scrittura() {
    if (registrata_) {
        auto& v = aperte();
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    if (!esterna_ && stato_) {
        // Were the lock let go first, another workstation could number its entry while this run's
        // writes were still being undone.
        stato_->tx.reset(); // rolled back unless committed
        stato_->lock.reset();
    }
}

// Searches from the innermost gate outwards and compares addresses, so a second Mdb object on the
// same archive counts as another database.
Scrittura* Scrittura::Corrente(Mdb& db) {
    const auto& v = aperte();
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if (&(*it)->db_ == &db)
            return *it;
    return nullptr;
}

Scrittura& Scrittura::Di(Mdb& db) {
    if (Scrittura* w = Corrente(db))
        return *w;
    throw std::logic_error("ledger::Scrittura: scrittura di articoli fuori dal blocco ARTICOLI");
}

// Once committed the gate is closed: a second commit does nothing and a later write throws.
void Scrittura::commit() {
    if (esterna_ || !aperta_ || !stato_->tx)
        return;
    stato_->tx->commit();
    stato_->lock->commit();
    aperta_ = false;
}

// Each turn builds a new gate, and the inner block destroys it before the question is asked. If
// 2023 is closed, the first turn stops on its question, Yes adds 2023 to the accepted years, and
// the second turn passes that check. As `lavoro` can run several times, anything it changes
// outside the database must bear being repeated.
Esito Scrittura::Esegue(Globale& ge, Mdb& db, const rows::Interlocutore& chi,
                        const std::function<Esito(Scrittura&)>& lavoro) {
    AnniAccettati accettati;
    for (;;) {
        QString domanda;
        int anno = 0;
        bool unita = false;
        {
            Scrittura w(ge, db, accettati);
            if (!w.aperta())
                return Rifiuto{}; // the lock service has said why
            unita = w.esterna_ != nullptr;
            try {
                Esito e = lavoro(w);
                // A pending question outweighs the result of `lavoro`: even a run that returned
                // success is not committed. An empty Esito means success.
                if (w.domanda().isEmpty()) {
                    if (!e)
                        w.commit();
                    return e;
                }
                domanda = w.domanda();
                anno = w.annoDomanda();
            } catch (const DomandaSospesa& d) {
                // Only the outer run can roll back and start again, so a joined one passes the
                // exception on.
                if (unita)
                    throw;
                domanda = d.domanda;
                anno = d.anno;
            } catch (const ScritturaRifiutata& r) {
                if (unita)
                    throw;
                return Rifiuto{r.testo};
            }
        }
        // A joined run stops the outer one, which asks with nothing held.
        if (unita)
            throw DomandaSospesa{anno, domanda};
        // Only the first line of the question is kept as the reason.
        if (!chi.chiede) // nobody to ask: refused, and told why
            return Rifiuto{domanda.section(u'\n', 0, 0) + s("\nLa registrazione non è stata salvata.")};
        // A No ends the run with a refusal that carries no text.
        if (!chi.chiede(domanda))
            return Rifiuto{};
        accettati.insert(anno);
    }
}

// Looks at the accepted years first, then at the cached answer, and queries the database only for
// a year not yet seen in this run.
Esito Scrittura::ControllaAnno(int anno) {
    if (stato_->accettati.count(anno))
        return {};
    auto it = stato_->chiusi.find(anno);
    if (it == stato_->chiusi.end())
        it = stato_->chiusi.emplace(anno, ledger::AnnoChiuso(db_, anno)).first;
    if (!it->second)
        return {};
    // Kept in the shared state, so the outer Esegue finds the question even if the writer drops
    // the refusal.
    stato_->domanda = ledger::DomandaAnnoChiuso(anno);
    stato_->annoDomanda = anno;
    return Rifiuto{};
}

const QString& Scrittura::domanda() const {
    return stato_->domanda;
}

int Scrittura::annoDomanda() const {
    return stato_->annoDomanda;
}

void Scrittura::AccettaAnno(int anno) {
    stato_->accettati.insert(anno);
    // The question of that year is answered: a run joined later must not take it for a new one.
    if (stato_->annoDomanda == anno) {
        stato_->domanda.clear();
        stato_->annoDomanda = 0;
    }
}

Esito Scrittura::ControllaRegistro(const QString& riva, const QDate& dt) {
    if (riva.isEmpty() || !dt.isValid())
        return {};
    // One answer per register and date within a run: what was read under the lock does not change under it.
    const auto chiave = std::make_pair(riva.toUpper(), dt);
    // The register is compared in upper case, so "a" and "A" share one answer.
    auto it = stato_->stampati.find(chiave);
    if (it == stato_->stampati.end()) {
        // Read with the closed-year question of the date's year, which the save asks next.
        const auto [stampato, chiuso] = PeriodoStampatoEAnnoChiuso(db_, riva, dt);
        it = stato_->stampati.emplace(chiave, stampato).first;
        // emplace leaves an answer already held for that year unchanged.
        stato_->chiusi.emplace(dt.year(), chiuso);
    }
    if (it->second)
        return Rifiuto{s("La data registrazione è relativa ad un periodo già stampato sul registro iva")};
    return {};
}

// Turns the refusal into an exception, so writes that return nothing can still stop the run.
void Scrittura::richiedeAnno(int anno) {
    if (!aperta_)
        throw std::logic_error("ledger::Scrittura: scrittura fuori dal blocco ARTICOLI");
    if (ControllaAnno(anno))
        throw DomandaSospesa{anno, stato_->domanda};
}

qint32 Scrittura::NuovoNumero(int anno) {
    richiedeAnno(anno);
    return NuovoNumeroArticolo(ge_, db_, anno);
}

void Scrittura::Scrive(const Movimento& m) {
    richiedeAnno(m.Anno);
    ledger::Scrive(db_, m);
}

// The year is checked before the register, so a closed year raises its question before a printed
// period can refuse.
void Scrittura::Scrive(const Testata& t) {
    richiedeAnno(t.Anno);
    if (Esito e = ControllaRegistro(t.Riva, t.Dt))
        throw ScritturaRifiutata{e->messaggio};
    ledger::Scrive(db_, t);
}

void Scrittura::Aggiorna(int anno, qint32 numDoc, const Campi& campi) {
    Aggiorna(db_, anno, numDoc, campi);
}

// Checks the years and builds one UPDATE from the given columns; an empty list writes nothing.
void Scrittura::Aggiorna(Mdb& archivio, int anno, qint32 numDoc, const Campi& campi) {
    if (campi.empty())
        return;
    const auto controlla = [&](int a) {
        if (&archivio == &db_)
            return richiedeAnno(a);
        if (!aperta_)
            throw std::logic_error("ledger::Scrittura: scrittura fuori dal blocco ARTICOLI");
        // The cached closed years belong to the gate's own database, so another archive is queried
        // directly; the accepted years are shared.
        if (!stato_->accettati.count(a) && ledger::AnnoChiuso(archivio, a)) {
            stato_->domanda = ledger::DomandaAnnoChiuso(a);
            stato_->annoDomanda = a;
            throw DomandaSospesa{a, stato_->domanda};
        }
    };
    controlla(anno);
    QString sql = s("UPDATE Articoli SET ");
    QVariantList valori;
    for (const auto& [colonna, valore] : campi) {
        if (!nomeColonna(colonna))
            throw std::logic_error("ledger::Scrittura::Aggiorna: colonna non valida");
        // Moving an entry from 2023 to 2024 needs both years open or accepted. Case is ignored
        // because "anno" names the same column in SQL.
        if (QLatin1String(colonna).compare(QLatin1String("Anno"), Qt::CaseInsensitive) == 0)
            controlla(valore.toInt());
        if (!valori.isEmpty())
            sql += s(", ");
        sql += QLatin1String(colonna) + s(" = ?");
        valori << valore;
    }
    sql += s(" WHERE Anno = ? AND NumDoc = ?");
    // The WHERE values come after the SET values because the marks are filled by position.
    valori << anno << numDoc;
    archivio.Execute(sql, valori);
}

// Binding order differs from parameter order: RinumeraOrigine(2024, 15, 18) binds 18, 2024, 15.
void Scrittura::RinumeraOrigine(int anno, qint32 da, qint32 a) {
    richiedeAnno(anno);
    db_.Execute(s("UPDATE Articoli SET ArticoloOrigine = ? WHERE Anno = ? AND ArticoloOrigine = ?"), {a, anno, da});
}

void Scrittura::EliminaRighe(int anno, qint32 numDoc) {
    richiedeAnno(anno);
    db_.Execute(s("DELETE FROM Movimenti WHERE NumDoc = ? AND Anno = ?"), {numDoc, anno});
}

// ArticoloGiroIva holds a number without a year, and numbers are given per year. The join
// therefore also asks for the same invoice number, date and account, a year not before the
// invoice's, and a register. The first row, from the earliest year, supplies the message.
void Scrittura::Elimina(int anno, qint32 numDoc) {
    richiedeAnno(anno);
    // A suspended-VAT invoice moved to another register once paid: that registration, its reversal and its payment
    // stand on it.
    auto rs = db_.OpenRecordSet(s("SELECT g.Anno AS Anno, g.NumDoc AS NumDoc, g.Riva AS Riva, g.NProt AS NProt FROM "
                                  "Articoli f JOIN Articoli g ON g.NumDoc = f.ArticoloGiroIva AND g.Anno >= f.Anno AND "
                                  "g.NFat = f.NFat AND g.DtFat = f.DtFat AND g.Conto = f.Conto AND "
                                  "COALESCE(g.Riva, '') <> '' WHERE f.Anno = ? AND f.NumDoc = ? AND "
                                  "COALESCE(f.ArticoloGiroIva, 0) <> 0 ORDER BY g.Anno"),
                                {anno, numDoc}, true);
    if (!rs->Eof()) {
        const QString testo = s("La fattura in sospensione iva è già stata girocontata sul registro iva ") +
                              rs->value(s("Riva")).toString() + s(" con la registrazione n. ") +
                              rs->value(s("NumDoc")).toString() + s(" del ") + rs->value(s("Anno")).toString() +
                              s(" (protocollo ") + rs->value(s("NProt")).toString() +
                              s(").\nEliminare prima quella registrazione: la fattura non è stata eliminata.");
        rs->mClose();
        throw ScritturaRifiutata{testo};
    }
    rs->mClose();
    // Header and lines go in the same transaction, so a failure between the two leaves neither
    // deleted.
    db_.Execute(s("DELETE FROM Articoli WHERE NumDoc = ? AND Anno = ?"), {numDoc, anno});
    db_.Execute(s("DELETE FROM Movimenti WHERE NumDoc = ? AND Anno = ?"), {numDoc, anno});
}

} // namespace ledger
