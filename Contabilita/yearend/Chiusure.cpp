/*
 * Computes the balances of an accounting year and writes the entries that bring them to zero. The
 * esegue functions do their work inside sottoBlocco, which opens the ledger gate, commits when the
 * work ends without a refusal and turns ledger and database exceptions into a refusal text. Within
 * it they read balances and pass them one at a time to scriveGiroconto, which writes a balanced
 * entry. Entry numbers reach the caller after a successful commit and stay at zero otherwise. The
 * controlla and domanda functions touch no database and are meant to come before the run.
 */
#include "Contabilita/yearend/Chiusure.h"

#include "Contabilita/ledger/Bas_Generico.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Scrittura.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Contabilita/yearend/Giroconto.h"
#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/PrimaRiga.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/Letterale.h"

namespace yearend {

std::function<void()> primaDelCommit;

namespace {

using platform::s;

const char* const kManca = "manca contropartita o causale o data";

// An invalid date and the value of Globale::Dt010180 both count as a date not filled in.
bool dataVuota(const QDate& d) {
    return !d.isValid() || d == Globale::Dt010180();
}

// Ties a window field to its INI key and to the member that holds it, so reading and saving a
// setting share one table. The pointer to member lets one loop fill the whole structure.
struct Chiave {
    const char* campo;
    const char* chiave;
    QString ImpostazioniChiusure::*valore;
    bool conto; // an account; otherwise a causal
};
// Field name and key differ in the first row alone: the field Contropartita is stored as
// ContropartitaApertura.
const Chiave kChiavi[] = {
    {"Contropartita", "ContropartitaApertura", &ImpostazioniChiusure::ContropartitaApertura, true},
    {"C_ProfittiPerdite", "C_ProfittiPerdite", &ImpostazioniChiusure::C_ProfittiPerdite, true},
    {"C_UtilePerdita", "C_UtilePerdita", &ImpostazioniChiusure::C_UtilePerdita, true},
    {"Cau_ProfittiPerdite", "Cau_ProfittiPerdite", &ImpostazioniChiusure::Cau_ProfittiPerdite, false},
    {"Cau_UtilePerdita", "Cau_UtilePerdita", &ImpostazioniChiusure::Cau_UtilePerdita, false},
    {"C_Chiusura", "C_Chiusura", &ImpostazioniChiusure::C_Chiusura, true},
    {"Cau_Chiusura", "Cau_Chiusura", &ImpostazioniChiusure::Cau_Chiusura, false},
};

// Account codes are compared without regard to case, so a code typed in lower case still matches
// the stored one.
bool stesso(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The balance of one account or party from a series of sums read once for the whole year.
Money saldo(ledger::Bas_Generico& somme, Mdb& db, int anno, const QString& conto, const QString& cfp) {
    Money apertura, dare, avere;
    // The caller passes the same Bas_Generico for a whole series of accounts. Opening 100, debits
    // 50 and credits 180 give -30, a credit balance.
    somme.LeggeSommatorie(db, true, false, conto, cfp, {}, anno, QDate(), QDate(), apertura, dare, avere);
    return apertura + dare - avere;
}

} // namespace

// Returns an empty string for a field that has no row in the table.
QString chiaveImpostazione(const QString& campo) {
    for (const Chiave& c : kChiavi)
        if (campo == QLatin1String(c.campo))
            return QLatin1String(c.chiave);
    return {};
}

ImpostazioniChiusure leggeImpostazioni(Globale& ge, Mdb& db) {
    ImpostazioniChiusure i;
    for (const Chiave& c : kChiavi) {
        const QString v = ge.readinifile(s("config"), QLatin1String(c.chiave), ge.dbx);
        // The flag picks the table in which the code must exist. A code left in the INI after its
        // account or causal was deleted is passed over, and the member stays empty.
        if (!v.isEmpty() && ge.Esiste(db, c.conto ? s("CONTI") : s("CAUSALI"), s("COD"), v))
            i.*c.valore = v;
    }
    return i;
}

// A run that wrote nothing reads "da n.articolo 0 a 0".
QString Numeri::testo() const {
    return s("da n.articolo ") + QString::number(primo) + s(" a ") + QString::number(ultimo);
}

// Writes one double entry: two lines with opposite sides and a header, under one new number. It
// takes the gate from Scrittura::Di(db), so it is called from work running inside sottoBlocco,
// which holds the gate open and commits it. It does not commit by itself, and g.importo must be
// the unsigned amount, since contoInDare carries the sign.
qint32 scriveGiroconto(Globale& ge, Mdb& db, const Giroconto& g) {
    ledger::Scrittura& porta = ledger::Scrittura::Di(db);
    // The closing entries are the closing itself: the run writes them into the year it closes.
    if (g.origine == ledger::kGiroEconomici || g.origine == ledger::kGiroUtilePerdita ||
        g.origine == ledger::kChiusuraPatrimoniali)
        porta.AccettaAnno(g.anno);
    // Taken once and shared by both lines and the header, which belong together through year and
    // number.
    const qint32 n = porta.NuovoNumero(g.anno);
    ledger::Movimento conto;
    conto.Anno = g.anno;
    conto.NumDoc = n;
    conto.Posi = 100;
    conto.Causale = g.causale;
    conto.Descrizione = g.descrizione;
    conto.CFP = g.cfp;
    conto.Conto = g.conto;
    (g.contoInDare ? conto.ImpoDare : conto.ImpoAvere) = g.importo;
    // The counterpart is a plain account in these entries, even when the first line belongs to a
    // customer or supplier.
    conto.CFPControp = s("P");
    conto.ContoControp = g.contropartita;
    porta.Scrive(conto);

    // Copying the first line keeps year, number, causal, description and amount equal; then the
    // sides and the parties are exchanged. With 250 and contoInDare false, the first line has 250
    // in credit and, after the swap, the second has 250 in debit, so the entry balances.
    ledger::Movimento controp = conto;
    controp.Posi = 200;
    controp.CFP = ledger::kLatoConto.toString();
    controp.Conto = g.contropartita;
    std::swap(controp.ImpoDare, controp.ImpoAvere);
    controp.CFPControp = g.cfp;
    controp.ContoControp = g.conto;
    porta.Scrive(controp);

    ledger::Testata t;
    t.Anno = g.anno;
    t.NumDoc = n;
    t.Dt = g.dt;
    // The header names the debit side first and the credit side second, whichever of the two lines
    // that is.
    const ledger::Movimento& dare = g.contoInDare ? conto : controp;
    const ledger::Movimento& avere = g.contoInDare ? controp : conto;
    t.CFP = dare.CFP;
    t.Conto = dare.Conto;
    t.CfpA = avere.CFP;
    t.ContoA = avere.Conto;
    t.CREATOINAUTOMATICO = g.origine;
    porta.Scrive(t);
    return n;
}

// Runs the work as one transaction and returns an empty Esito on success. The three exception
// types below become refusals; other exceptions pass through to the caller.
quendal::Esito sottoBlocco(Globale& ge, Mdb& db, const std::function<quendal::Esito()>& lavoro) {
    try {
        // Declared before the work so that it outlives it. Leaving this block without reaching
        // commit abandons what the work wrote.
        ledger::Scrittura porta(ge, db);
        if (!porta.aperta())
            return quendal::Rifiuto{}; // the lock service has said why
        if (auto rifiuto = lavoro())
            return rifiuto; // the gate rolls back whatever was written
        // Called inside the try block, so a DbError thrown by the hook takes the same way out as
        // one from the work.
        if (primaDelCommit)
            primaDelCommit();
        porta.commit();
        return {};
    } catch (const ledger::DomandaSospesa& d) {
        // A run asks nothing: an entry into another closed year is refused.
        return quendal::Rifiuto{d.domanda.section(u'\n', 0, 0) + s("\nOperazione annullata: nessuna registrazione è "
                                                                   "stata scritta.")};
    } catch (const ledger::ScritturaRifiutata& r) {
        return quendal::Rifiuto{r.testo};
    } catch (const corvasto::DbError&) {
        // The error triage has shown the error; the transaction is rolled back.
        return quendal::Rifiuto{s("Operazione annullata: nessuna registrazione è stata scritta.")};
    }
}

QStringList contiDiscordi(Mdb& db) {
    // The ledger group is the part of the code before the first dot: "12.345" belongs to "12". A
    // code without a dot yields an empty prefix, and the inner join leaves out accounts whose
    // group is not found. Comparing with zero first makes a missing mark equal to 0 and treats
    // different non-zero marks as the same.
    auto rs = db.OpenRecordSet(
        s("SELECT c.Cod AS Cod, c.Descrizione AS Descrizione FROM Conti c INNER JOIN Mastri m ON m.Cod = "
          "substr(c.Cod, 1, instr(c.Cod, '.') - 1) WHERE (IFNULL(c.PatrEcon, 0) <> 0) <> (IFNULL(m.PatrEcon, 0) <> 0) "
          "ORDER BY c.Cod"),
        true);
    QStringList out;
    for (; !rs->Eof(); rs->MoveNext())
        out << rs->value(s("Cod")).toString() + u' ' + rs->value(s("Descrizione")).toString();
    rs->mClose();
    return out;
}

QString avvisoContiDiscordi(const QStringList& conti) {
    return s("Attenzione: questi conti hanno la casella patrimoniale/economico diversa da quella del loro mastro; "
             "le chiusure e il trasporto saldi seguono la casella del conto:\n") +
           conti.join(u'\n');
}

// Builds its own Bas_Generico per call, so no sums are carried over from an earlier call. That
// matters to the profit or loss run, which asks for the balance a second time under the lock.
Money saldoChiusura(Globale& ge, Mdb& db, int anno, const QString& conto, const QString& cfp) {
    ledger::Bas_Generico somme(ge);
    Money apertura, dare, avere;
    somme.LeggeSommatorie(db, false, true, conto, cfp, {}, anno, QDate(), QDate(), apertura, dare, avere);
    return apertura + dare - avere;
}

std::vector<Saldo> saldiPatrimoniali(Globale& ge, Mdb& db, int anno) {
    // One object serves accounts and parties alike, so the sums are shared by the whole list.
    ledger::Bas_Generico somme(ge);
    std::vector<Saldo> out;
    auto conti = db.OpenRecordSet(s("SELECT Cod, Descrizione, CFP FROM Conti WHERE IFNULL(PatrEcon, 0) <> 0 ORDER BY "
                                    "Cod"),
                                  true, true);
    for (; !conti->Eof(); conti->MoveNext()) {
        const QString cod = conti->value(s("Cod")).toString();
        // Upper case, because the comparisons below are with the ledger's own letters. An account
        // with a different mark adds nothing to the list.
        const QString cfp = conti->value(s("CFP")).toString().toUpper();
        if (cfp == ledger::kLatoConto) {
            const Money m = saldo(somme, db, anno, cod, cfp);
            if (!m.isZero())
                out.push_back({cfp, cod, conti->value(s("Descrizione")).toString(), m});
        } else if (cfp == ledger::kLatoCliente || cfp == ledger::kLatoFornitore) {
            // A summary account is replaced by its parties and gets no line of its own. Parties
            // whose code does not occur in the movements are left out before a balance is
            // computed, and grouping gives one row per code.
            auto parti = db.OpenSnapshot(
                s("SELECT Cod, MIN(RagSoc1) AS RagSoc1 FROM %1 WHERE Conto = ? AND Cod IN (SELECT Conto FROM "
                  "Movimenti) GROUP BY Cod ORDER BY Cod")
                    .arg(cfp == ledger::kLatoCliente ? s("Clienti") : s("Fornitori")),
                QVariantList{cod});
            for (; !parti->Eof(); parti->MoveNext()) {
                const QString parte = parti->value(s("Cod")).toString();
                const Money m = saldo(somme, db, anno, parte, cfp);
                if (!m.isZero())
                    out.push_back({cfp, parte, parti->value(s("RagSoc1")).toString(), m});
            }
            parti->mClose();
        }
    }
    conti->mClose();
    return out;
}

QString avvisoNatura(Globale& ge, Mdb& db, const QString& conto, bool patrimonialeAtteso) {
    if (!ge.Esiste(db, s("Conti"), s("Cod"), conto))
        return {};
    if (ge.RicTabN(db, s("Conti"), s("Cod"), conto, s("PatrEcon")).toBool() == patrimonialeAtteso)
        return {};
    return s("il conto ") + conto +
           (patrimonialeAtteso ? s(" non dovrebbe essere Economico") : s(" non dovrebbe essere Patrimoniale"));
}

// ---- revenue and cost closing

quendal::Esito controlla(const GiroEconomici& g) {
    // Tests that the fields are filled in, so it can run before a database is opened.
    if (dataVuota(g.dt) || g.contoProfittiPerdite.isEmpty() || g.causale.isEmpty())
        return quendal::Rifiuto{s(kManca)};
    return {};
}

quendal::Esito esegue(Globale& ge, Mdb& db, const GiroEconomici& g, Numeri& numeri) {
    // Cleared at the start so that a refused run leaves 0 and 0. The numbers gather in a local
    // copy first, since a rollback would make them refer to entries that do not exist.
    numeri = {};
    Numeri scritti;
    const auto esito = sottoBlocco(ge, db, [&]() -> quendal::Esito {
        ledger::Bas_Generico somme(ge);
        auto conti =
            db.OpenRecordSet(s("SELECT Cod, CFP FROM Conti WHERE IFNULL(PatrEcon, 0) = 0 ORDER BY Cod"), true, true);
        for (; !conti->Eof(); conti->MoveNext()) {
            const QString cod = conti->value(s("Cod")).toString();
            // The profit-and-loss account is the counterpart of these entries and cannot be posted
            // against itself. Customer and supplier summary accounts are passed over as well.
            if (stesso(cod, g.contoProfittiPerdite) ||
                conti->value(s("CFP")).toString().toUpper() != ledger::kLatoConto)
                continue;
            // A balance of 120 gives an entry of 120 with the account in credit; a balance of -300
            // gives 300 with the account in debit.
            const Money m = saldo(somme, db, ge.Anno, cod, s("P"));
            if (m.isZero())
                continue;
            // A debit balance (a cost) is credited, a credit balance (a revenue) debited.
            scritti.aggiunge(scriveGiroconto(ge, db,
                                             {ge.Anno,
                                              g.dt,
                                              g.causale,
                                              {},
                                              s("P"),
                                              cod,
                                              g.contoProfittiPerdite,
                                              m < Money(),
                                              m < Money() ? -m : m,
                                              ledger::kGiroEconomici}));
        }
        conti->mClose();
        return {};
    });
    // An empty Esito means success, so the negation here reads "not refused".
    if (!esito)
        numeri = scritti;
    return esito;
}

// ---- profit or loss

quendal::Esito controlla(const GiroUtilePerdita& g) {
    if (dataVuota(g.dt) || g.contoProfittiPerdite.isEmpty() || g.contoUtilePerdita.isEmpty() || g.causale.isEmpty())
        return quendal::Rifiuto{s(kManca)};
    return {};
}

// The closing balance of the profit-and-loss account as it stands, signed: a profit, a credit, shows negative.
QString domanda(const GiroUtilePerdita&, Money saldo) {
    return s("CONFERMA GIRO utile/perdita (") + paymentterms::ImportoTesto(saldo) + s(") ?");
}

quendal::Esito esegue(Globale& ge, Mdb& db, const GiroUtilePerdita& g, qint32& numero) {
    // Zero stays with the caller when the run is refused.
    numero = 0;
    qint32 scritto = 0;
    const auto esito = sottoBlocco(ge, db, [&]() -> quendal::Esito {
        // Read again under the lock: what is closed is the balance as it stands now.
        const Money m = saldoChiusura(ge, db, ge.Anno, g.contoProfittiPerdite, s("P"));
        if (m.isZero())
            return quendal::Rifiuto{s("il saldo del conto ") + g.contoProfittiPerdite +
                                    s(" è zero: nessuna registrazione utile/perdita creata")};
        // A debit balance is a loss. With -5000 this is false: the profit-and-loss account is
        // debited 5000, the profit account credited, and the description begins with UTILE.
        const bool perdita = m > Money();
        scritto = scriveGiroconto(
            ge, db,
            {ge.Anno, g.dt, g.causale, (perdita ? s("PERDITA ") : s("UTILE ")) + QString::number(ge.Anno), s("P"),
             g.contoProfittiPerdite, g.contoUtilePerdita, !perdita, perdita ? m : -m, ledger::kGiroUtilePerdita});
        return {};
    });
    if (!esito)
        numero = scritto;
    return esito;
}

// ---- balance-sheet closing

quendal::Esito controlla(const ChiusuraPatrimoniali& c) {
    if (dataVuota(c.dt) || c.contoChiusura.isEmpty() || c.causale.isEmpty())
        return quendal::Rifiuto{s(kManca)};
    return {};
}

// The order in the note matters because the carry-over reads the balances that this closing brings
// to zero.
QString domanda(const ChiusuraPatrimoniali&) {
    return s("CONFERMA CHIUSURA CONTI PATRIMONIALI ?\nNota: prima della chiusura fare il TRASPORTO AUTOMATICO SALDI "
             "sul nuovo anno\naltrimenti i saldi finali vengono azzerati e si devono registrare manualmente sul nuovo "
             "anno");
}

quendal::Esito esegue(Globale& ge, Mdb& db, const ChiusuraPatrimoniali& c, Numeri& numeri) {
    numeri = {};
    Numeri scritti;
    const auto esito = sottoBlocco(ge, db, [&]() -> quendal::Esito {
        // The list is complete before the first entry is written, so the loop does not read
        // balances it is changing.
        for (const Saldo& v : saldiPatrimoniali(ge, db, ge.Anno)) {
            // The side is tested too: a customer or supplier whose code equals that of the closing
            // account is still closed.
            if (v.cfp == ledger::kLatoConto && stesso(v.cod, c.contoChiusura))
                continue;
            // A customer balance of 80 credits the customer with 80 and debits the closing
            // account, with the customer's side and code kept on both lines.
            scritti.aggiunge(scriveGiroconto(ge, db,
                                             {ge.Anno,
                                              c.dt,
                                              c.causale,
                                              {},
                                              v.cfp,
                                              v.cod,
                                              c.contoChiusura,
                                              v.saldo < Money(),
                                              v.saldo < Money() ? -v.saldo : v.saldo,
                                              ledger::kChiusuraPatrimoniali}));
        }
        return {};
    });
    if (!esito)
        numeri = scritti;
    return esito;
}

} // namespace yearend
