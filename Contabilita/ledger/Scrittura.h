#pragma once
// The one way into the journal. Every write of entries (Articoli) and of their lines (Movimenti), whoever the writer
// is, goes through a ledger::Scrittura; no other code writes those tables (a test walks the sources for it).
//
// How a writer uses it:
//
//     const Esito e = ledger::Scrittura::Esegue(ge, db, chi, [&](ledger::Scrittura& w) -> Esito {
//         if (Esito e = w.ControllaAnno(anno))                 // the year's closing entries exist: asked
//             return e;
//         if (Esito e = w.ControllaRegistro(riva, dt))          // a period printed in final form: refused
//             return e;
//         // ... the writer's own checks, read again here, and its writes to other archives ...
//         const qint32 n = w.NuovoNumero(anno);
//         w.Scrive(riga);                                      // ledger::Movimento
//         w.Scrive(testata);                                   // ledger::Testata
//         return {};
//     });
//
// - Order: Esegue takes the "ARTICOLI" numbering lock first (another workstation's save is waited for in the lock
//   window), then begins one transaction over every company database on the engine (attach the due-date file before:
//   Scadenzario::Apre), and only then runs `lavoro`. The gate's own database commits first: a file of another
//   folder written in the run (another company's archive) commits after it, not atomically, so a writer of one
//   records in its own company what the other file's change follows from (the suspended-VAT transfer's GiriIva). A
//   writer takes any other lock or record inside `lavoro`, after ARTICOLI: every writer takes them in that order, so no
//   two wait on each other. What the write is computed from is read inside `lavoro`. Esegue commits when `lavoro`
//   returns no refusal; a refusal or an exception rolls it all back and lets the lock go.
// - Closed year: ControllaAnno(anno) reads whether the closing entries of `anno` exist. When they do, the run stops
//   with nothing written and nothing held, the question DomandaAnnoChiuso is asked through `chi.chiede` (No the
//   default), and Yes runs `lavoro` again from the start with that year accepted. Every write and deletion checks its
//   own year as well, so a writer that did not ask first is stopped at its first write of that year the same way.
//   Without `chi.chiede` the run is refused, told why.
// - Printed periods: ControllaRegistro(riva, dt) refuses a date in a VAT period printed in final form on the register
//   (PeriodoStampatoDefinitivo, the one answer to that question); Scrive(Testata) of a registration (Riva given)
//   refuses the same by itself.
// - Nesting: a Scrittura made while another is open on the same database (the posting of a document inside the
//   document save, a payment entry inside a VAT registration) joins it: no second lock or transaction, the same
//   accepted years; its questions stop the outer run. Creamov's entry points join the caller's gate, or open their
//   own when there is none.
// - Writers: Scrive, Aggiorna, RinumeraOrigine, EliminaRighe, Elimina and NuovoNumero are the only writes of the two
//   tables; an inner step of a writer reaches its gate by Scrittura::Di(db). An entry of another archive on the same
//   engine (the invoice's archive that a suspended-VAT transfer marks) is updated through Aggiorna(archivio, ...).
//   A refusal of the gate met in the middle of a run (ScritturaRifiutata: a printed period, a moved suspended-VAT
//   invoice) rolls the run back and is its result.
// - A writer with a question loop of its own (the document save) makes the Scrittura itself with the years it has
//   accepted, takes domanda() after ControllaAnno, and catches DomandaSospesa and ScritturaRifiutata around its run.
// - A quendal::TableLock on "ARTICOLI" is no gate: a Scrittura made under it takes the lock a second time and is
//   refused. Hold the Scrittura instead of the lock.
// - The closing runs write the closing itself: AccettaAnno(anno) lets them write into the year they close. The
//   suspended-VAT transfer accepts the invoice's year the same way for its mark, which changes no balance.
// - Whole-company operations that empty or copy archives (company operations, a year's deletion) are no writers of
//   entries and stay outside.

#include "Contabilita/ledger/RegistroStampato.h"
#include "Contabilita/ledger/RigheArticolo.h"
#include "Contabilita/rows/Interlocutore.h"
#include "Globale/Esito.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class Globale;
class Mdb;

namespace ledger {

// A run stopped on a question: the year it is about (0: none) and the text to ask. Thrown by a write whose year
// was not accepted; Esegue catches it.
struct DomandaSospesa {
    int anno = 0;
    QString domanda;
};

// A write refused by the gate in the middle of a run (a registration into a printed period): Esegue gives the text
// back as the run's refusal.
struct ScritturaRifiutata {
    QString testo;
};

class Scrittura {
public:
    // The years whose closed-year question was answered Yes in this save.
    using AnniAccettati = std::set<int>;

    // Runs `lavoro` through the gate, as described above.
    static quendal::Esito Esegue(Globale& ge, Mdb& db, const rows::Interlocutore& chi,
                                 const std::function<quendal::Esito(Scrittura&)>& lavoro);

    // For a writer with a question loop of its own (the document save): takes the lock and begins the transaction,
    // or joins the gate already open on `db`. aperta() false: the lock was not taken (the lock service has said why).
    // A closed year not in `accettati` sets domanda() (ControllaAnno) or throws DomandaSospesa (a write).
    Scrittura(Globale& ge, Mdb& db, const AnniAccettati& accettati = {});
    ~Scrittura();
    Scrittura(const Scrittura&) = delete;
    Scrittura& operator=(const Scrittura&) = delete;

    bool aperta() const { return aperta_; }
    // Commits the transaction and lets the lock go; nothing for a joined gate, whose outer run commits.
    void commit();
    // The gate open on `db` in this program, or none.
    static Scrittura* Corrente(Mdb& db);
    // The same for a writer's inner steps, which never write outside it: throws when there is none.
    static Scrittura& Di(Mdb& db);

    Globale& ge() const { return ge_; }
    Mdb& db() const { return db_; }

    // ---- checks, read under the lock
    // Refusal with domanda() set when the closing entries of `anno` exist and the year was not accepted.
    quendal::Esito ControllaAnno(int anno);
    // The question the run stopped on, and its year; empty when none.
    const QString& domanda() const;
    int annoDomanda() const;
    // The closing runs: their own year is theirs to write.
    void AccettaAnno(int anno);
    // Refused when `dt` lies in a period printed in final form on register `riva` (nothing for no register).
    quendal::Esito ControllaRegistro(const QString& riva, const QDate& dt);

    // ---- writes
    // The year's next entry number.
    qint32 NuovoNumero(int anno);
    void Scrive(const Movimento& m);
    void Scrive(const Testata& t);
    // Sets the named columns of the header (anno, numDoc); a column "Anno" moves it to that year, checked too.
    using Campi = std::vector<std::pair<const char*, QVariant>>;
    void Aggiorna(int anno, qint32 numDoc, const Campi& campi);
    // The same in another company archive on the gate's engine and transaction (the invoice's archive that a
    // suspended-VAT transfer marks), its year checked in that archive.
    void Aggiorna(Mdb& archivio, int anno, qint32 numDoc, const Campi& campi);
    // The entries of `anno` whose ArticoloOrigine is `da` point to `a`.
    void RinumeraOrigine(int anno, qint32 da, qint32 a);
    // The lines of the entry, its header kept (the lines are written again).
    void EliminaRighe(int anno, qint32 numDoc);
    // The entry, header and lines. Refused (ScritturaRifiutata) for a suspended-VAT invoice that a transfer moved to
    // another register while that registration stands.
    void Elimina(int anno, qint32 numDoc);

private:
    struct Stato;
    void richiedeAnno(int anno);

    Globale& ge_;
    Mdb& db_;
    Scrittura* esterna_ = nullptr; // the gate this one joined
    std::shared_ptr<Stato> stato_;
    bool aperta_ = false;
    bool registrata_ = false;
};

} // namespace ledger
