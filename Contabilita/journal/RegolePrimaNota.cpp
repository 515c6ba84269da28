/*
 * Checks, balances, loads and stores journal entries that have no VAT register. The static helpers
 * work on the lines in memory, while Carica, Salva and Elimina go to the database. Salva tests the
 * number and the balance, then runs salvaUnaVolta through ledger::Scrittura, where the tests that
 * another workstation can upset are made again before lines and header are written.
 * NumDocMemorizzato ties these steps together: it tells a new entry from a stored one and finds
 * the stored rows, so it must keep its old value until the writes are done.
 */
#include "Contabilita/journal/RegolePrimaNota.h"

#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Scrittura.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

namespace journal {

namespace {

const QString Diversi = QStringLiteral("DIVERSI");

// An empty conto means that the side has not met a line yet. The first line gives its account and
// kind, and a further one turns the side into DIVERSI with no kind: credits on 100, 200 and 300
// give 100, then DIVERSI, which stays. Two lines on the same account also give DIVERSI, since
// accounts are not compared.
void prendeLato(QString& conto, QString& cfp, const RigaPrimaNota& r) {
    if (conto.isEmpty()) {
        conto = r.Conto;
        cfp = r.CFP;
    } else {
        conto = Diversi;
        cfp.clear();
    }
}

} // namespace

RegolePrimaNota::RegolePrimaNota(Globale& ge, Mdb& db) : ge_(ge), db_(db) {}

// The amounts decide the side, so a line with neither amount leaves the header untouched, and a
// side without amounts keeps empty strings.
LatiArticolo RegolePrimaNota::LatiTestata(const std::vector<RigaPrimaNota>& righe) {
    LatiArticolo l;
    for (const RigaPrimaNota& r : righe) {
        if (!r.ImpoDare.isZero())
            prendeLato(l.Conto, l.CFP, r);
        if (!r.ImpoAvere.isZero())
            prendeLato(l.ContoA, l.CfpA, r);
    }
    return l;
}

TotaliRighe RegolePrimaNota::Totali(const std::vector<RigaPrimaNota>& righe) {
    TotaliRighe t;
    for (const RigaPrimaNota& r : righe) {
        t.Dare += r.ImpoDare;
        t.Avere += r.ImpoAvere;
    }
    return t;
}

// Two passes: the first finds the largest line of each side and counts the lines with an amount,
// the second writes the results. With a debit of 100 on A and credits of 70 on B and 30 on C, A
// gets B with DiversiControp true, while B and C get A with DiversiControp false.
void RegolePrimaNota::AssegnaContropartite(std::vector<RigaPrimaNota>& righe) {
    Money maxDare, maxAvere;
    const RigaPrimaNota* candDare = nullptr;
    const RigaPrimaNota* candAvere = nullptr;
    int righeDare = 0, righeAvere = 0;
    for (const RigaPrimaNota& r : righe) {
        if (r.ImpoDare > maxDare) {
            maxDare = r.ImpoDare;
            candDare = &r;
        }
        if (r.ImpoAvere > maxAvere) {
            maxAvere = r.ImpoAvere;
            candAvere = &r;
        }
        righeDare += r.ImpoDare.isZero() ? 0 : 1;
        righeAvere += r.ImpoAvere.isZero() ? 0 : 1;
    }
    // Copies: the candidates are lines of the vector being rewritten.
    const QString cfpDare = candDare ? candDare->CFP : QString(), contoDare = candDare ? candDare->Conto : QString();
    const QString cfpAvere = candAvere ? candAvere->CFP : QString(),
                  contoAvere = candAvere ? candAvere->Conto : QString();
    for (RigaPrimaNota& r : righe) {
        // Clearing first removes what an earlier assignment left, so a line whose amount has since
        // gone to zero ends with no counter-account.
        r.CFPControp.clear();
        r.ContoControp.clear();
        r.DiversiControp = false;
        if (!r.ImpoDare.isZero()) {
            r.CFPControp = cfpAvere;
            r.ContoControp = contoAvere;
            r.DiversiControp = righeAvere > 1;
        }
        if (!r.ImpoAvere.isZero()) {
            r.CFPControp = cfpDare;
            r.ContoControp = contoDare;
            r.DiversiControp = righeDare > 1;
        }
    }
}

// An empty entry starts at 100, and lines at 100 and 250 give 350. The gaps leave room to place a
// line between two others by typing a position.
qint32 RegolePrimaNota::NuovaPosizione(const std::vector<RigaPrimaNota>& righe) {
    qint32 ult = 0;
    for (const RigaPrimaNota& r : righe)
        ult = std::max(ult, r.Posi);
    return ult + 100;
}

// The debit is tested first and wins: 50 and 30 become 50 and 0. The second test then finds no
// credit and leaves the debit alone.
void RegolePrimaNota::UnSoloImporto(RigaPrimaNota& riga) {
    if (!riga.ImpoDare.isZero())
        riga.ImpoAvere = Money();
    if (!riga.ImpoAvere.isZero())
        riga.ImpoDare = Money();
}

bool RegolePrimaNota::CausaleNonIva(const QString& codice) {
    return QString::compare(codice, QStringLiteral("1")) < 0 || QString::compare(codice, QStringLiteral("9")) > 0;
}

Esito RegolePrimaNota::ControllaRiga(const RigaPrimaNota& riga, const std::vector<RigaPrimaNota>& righe,
                                     qint32 posiMemorizzata) {
    // A line that keeps its position is not compared, or it would clash with its own stored copy
    // in righe. Moving the line at 100 to 200 is refused if another line already has 200.
    if (riga.Posi != posiMemorizzata)
        for (const RigaPrimaNota& r : righe)
            if (r.Posi == riga.Posi)
                return Rifiuto{QStringLiteral("posizione già esistente")};
    if (riga.Causale.trimmed().isEmpty() || riga.Conto.trimmed().isEmpty())
        return Rifiuto{QStringLiteral("manca causale o conto")};
    // A line of any other kind would fall out of every ledger and balance, which read by account and kind.
    if (riga.CFP.trimmed().isEmpty())
        return Rifiuto{QStringLiteral("manca il tipo di conto (C, F o P)")};
    if (riga.CFP != ledger::kLatoConto && riga.CFP != ledger::kLatoCliente && riga.CFP != ledger::kLatoFornitore)
        return Rifiuto{QStringLiteral("tipo di conto ") + riga.CFP + QStringLiteral(" non valido: indicare C, F o P")};
    // For a customer or supplier line, Conto holds the code of the master record, not a ledger
    // account. The record must name its own summary account, which is looked up here.
    if (riga.CFP != ledger::kLatoConto) {
        const QString tabella =
            riga.CFP == ledger::kLatoCliente ? QStringLiteral("Clienti") : QStringLiteral("Fornitori");
        if (ge_.RicTabN(db_, tabella, QStringLiteral("Cod"), riga.Conto, QStringLiteral("Conto"))
                .toString()
                .trimmed()
                .isEmpty())
            return Rifiuto{QStringLiteral("sull'anagrafica del cliente/fornitore ") + riga.Conto +
                           QStringLiteral(" non è inserito il conto riepilogativo")};
    }
    return {};
}

bool RegolePrimaNota::PropostaCausaleRipetuta(const QString& causale, const std::vector<RigaPrimaNota>& righe,
                                              RigaPrimaNota& riga) {
    if (!ge_.RicTabN(db_, QStringLiteral("Causali"), QStringLiteral("Cod"), causale, QStringLiteral("Ripete")).toBool())
        return false;
    // The difference goes to the side that is short: debits of 100 and credits of 60 give 40,
    // proposed as a credit, and -40 is proposed as a debit of 40. Lines that already balance leave
    // both amounts of riga as they came.
    const Money diff = Totali(righe).Sbilancio();
    if (diff > Money())
        riga.ImpoAvere = diff;
    else if (diff < Money())
        riga.ImpoDare = -diff;
    if (!righe.empty())
        riga.Descrizione = righe.front().Descrizione;
    return true;
}

// An answer that converts to no number counts as 0, which makes the first number 1. Nothing is
// reserved by asking: two workstations can be shown the same number, and salvaUnaVolta asks again
// when it writes.
qint32 RegolePrimaNota::ProbabileNumDoc(int anno) {
    return ge_.UltimoValore(db_, QStringLiteral("Articoli"), QStringLiteral("NumDoc"), QStringLiteral("Anno"), anno)
               .toInt() +
           1;
}

// The search goes by number and year without looking at Riva, so a number used by a VAT
// registration is taken too.
bool RegolePrimaNota::numeroPreso(int anno, qint32 numDoc) {
    return ge_.Esiste(db_, QStringLiteral("Articoli"), QStringLiteral("NumDoc"), numDoc, false, QStringLiteral("Anno"),
                      anno);
}

bool RegolePrimaNota::Carica(int anno, qint32 numDoc, ArticoloPrimaNota& a) {
    // Only entries without VAT: a VAT registration opened here would lose its register sides on saving.
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT * FROM Articoli WHERE Anno = ? AND NumDoc = ? AND "
                                               "COALESCE(Riva, '') = ''"),
                                QVariantList{anno, numDoc}, true);
    // The caller's entry is left as it was when nothing is found, because it is reset further
    // down.
    if (rs->Eof()) {
        rs->mClose();
        return false;
    }
    // Lines are appended below, so an entry that is reused must be emptied first.
    a = ArticoloPrimaNota{};
    a.Anno = anno;
    // Both numbers start equal: the entry counts as stored, and Salva sees a renumbering once
    // NumDoc is changed.
    a.NumDoc = a.NumDocMemorizzato = numDoc;
    a.ID = rs->value(QStringLiteral("ID")).toLongLong();
    a.Dt = rs->value(QStringLiteral("Dt")).toDate();
    a.Duplicabile = rs->value(QStringLiteral("Duplicabile")).toBool();
    a.DescrArtDupl = rs->value(QStringLiteral("DescrArtDupl")).toString();
    a.CreatoInAutomatico = rs->value(QStringLiteral("CREATOINAUTOMATICO")).toInt();
    rs->mClose();
    // The order by position matters later: PropostaCausaleRipetuta copies the description of the
    // first line, and AssegnaContropartite prefers the first among equal amounts.
    auto righe = db_.OpenRecordSet(QStringLiteral("SELECT * FROM Movimenti WHERE Anno = ? AND NumDoc = ? ORDER BY "
                                                  "Posi"),
                                   QVariantList{anno, numDoc}, true);
    for (; !righe->Eof(); righe->MoveNext()) {
        RigaPrimaNota r;
        r.Posi = righe->value(QStringLiteral("Posi")).toInt();
        r.Causale = righe->value(QStringLiteral("Causale")).toString();
        r.CFP = righe->value(QStringLiteral("CFP")).toString();
        r.Conto = righe->value(QStringLiteral("Conto")).toString();
        r.Descrizione = righe->value(QStringLiteral("Descrizione")).toString();
        r.ImpoDare = righe->value(QStringLiteral("ImpoDare")).value<Money>();
        r.ImpoAvere = righe->value(QStringLiteral("ImpoAvere")).value<Money>();
        r.CFPControp = righe->value(QStringLiteral("CFPControp")).toString();
        r.ContoControp = righe->value(QStringLiteral("ContoControp")).toString();
        r.DiversiControp = righe->value(QStringLiteral("DiversiControp")).toBool();
        r.Categoria = righe->value(QStringLiteral("Categoria")).toString();
        r.Commessa = righe->value(QStringLiteral("Commessa")).toInt();
        a.Righe.push_back(r);
    }
    righe->mClose();
    return true;
}

// Writes under a.NumDoc as it stands, so the caller must already have replaced a 0 with the real
// number.
void RegolePrimaNota::scriviRighe(ledger::Scrittura& porta, const ArticoloPrimaNota& a) {
    for (const RigaPrimaNota& r : a.Righe) {
        ledger::Movimento m;
        m.Anno = a.Anno;
        m.NumDoc = a.NumDoc;
        m.Posi = r.Posi;
        m.Causale = r.Causale;
        m.Descrizione = r.Descrizione;
        m.CFP = r.CFP;
        m.Conto = r.Conto;
        m.ImpoDare = r.ImpoDare;
        m.ImpoAvere = r.ImpoAvere;
        m.CFPControp = r.CFPControp;
        m.ContoControp = r.ContoControp;
        m.DiversiControp = r.DiversiControp;
        m.Categoria = r.Categoria;
        m.Commessa = r.Commessa;
        m.CodIva = QStringLiteral("");
        porta.Scrive(m);
    }
}

// Under the lock: the header read is still the one stored under the number it was read with.
Esito RegolePrimaNota::testataPresente(const ArticoloPrimaNota& a, const QString& operazione) {
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT ID FROM Articoli WHERE Anno = ? AND NumDoc = ? AND "
                                               "COALESCE(Riva, '') = ''"),
                                QVariantList{a.Anno, a.NumDocMemorizzato}, true);
    // The number alone is not enough: if entry 12 with ID 500 was deleted and another saved as 12
    // with ID 731, the IDs differ and the operation is refused. ID is 0 for an entry saved and not
    // read again, because Salva does not fetch it, and then the number decides.
    const bool presente = !rs->Eof() && (a.ID == 0 || rs->value(QStringLiteral("ID")).toLongLong() == a.ID);
    rs->mClose();
    if (presente)
        return {};
    return Rifiuto{QStringLiteral("l'articolo contabile n. ") + QString::number(a.NumDocMemorizzato) +
                   QStringLiteral(" è stato eliminato o rinumerato da un'altra postazione") + u'\n' +
                   QStringLiteral("l'articolo non è stato ") + operazione};
}

Esito RegolePrimaNota::Salva(ArticoloPrimaNota& a) {
    // A NumDoc of 0 asks for the next number and cannot clash, and a stored entry still at 12 must
    // not clash with itself. Changing 12 to 15, or typing 7 on a new entry, has to be checked.
    const bool numeroCambiato = a.NumDoc != 0 && a.NumDoc != a.NumDocMemorizzato;
    if (numeroCambiato && numeroPreso(a.Anno, a.NumDoc))
        return Rifiuto{Globale::MsgGiaEsistente()};
    const TotaliRighe t = Totali(a.Righe);
    if (t.Dare != t.Avere)
        return Rifiuto{QStringLiteral("Sbilancio")};

    // The due-date file joins the engine's connection before the transaction, so that moving the due dates of a
    // renumbered entry commits with it.
    // Only a renumbered entry touches its due dates.
    const bool rinumera = !a.nuovo() && a.NumDoc != a.NumDocMemorizzato;
    // This object must live until Esegue returns, since the lambda uses the connection it opened
    // through scad.
    duedates::Scadenzario scadenze(ge_, chi_);
    Mdb* scad = rinumera ? &scadenze.Apre() : nullptr;
    return ledger::Scrittura::Esegue(ge_, db_, {chi_.chiede, {}},
                                     [&](ledger::Scrittura& porta) { return salvaUnaVolta(a, porta, scad); });
}

// The body of the save, run inside ledger::Scrittura. The refusals come before the first write,
// and the caller's entry is changed in the last step, so a refused save leaves it as typed.
Esito RegolePrimaNota::salvaUnaVolta(ArticoloPrimaNota& a, ledger::Scrittura& porta, Mdb* scad) {
    const bool numeroCambiato = a.NumDoc != 0 && a.NumDoc != a.NumDocMemorizzato;
    if (!a.nuovo())
        if (Esito e = testataPresente(a, QStringLiteral("salvato")))
            return e;
    // Another workstation may have taken the typed number since the check above.
    if (numeroCambiato && numeroPreso(a.Anno, a.NumDoc))
        return Rifiuto{Globale::MsgGiaEsistente()};
    if (Esito e = porta.ControllaAnno(a.Anno))
        return e;
    const LatiArticolo lati = LatiTestata(a.Righe);
    // The next number is taken here, not from what the window showed earlier, since other entries
    // may have been saved meanwhile.
    const qint32 numero = a.NumDoc != 0 ? a.NumDoc : ProbabileNumDoc(a.Anno);

    // The old lines go before the new ones are written, or a line at an unchanged position would
    // meet its old copy. They are found by the stored number: when 12 becomes 15, the lines to
    // remove are still under 12.
    if (!a.nuovo())
        porta.EliminaRighe(a.Anno, a.NumDocMemorizzato);
    // The number is set on a copy, because a.NumDocMemorizzato and a.NumDoc are still needed as
    // they were.
    ArticoloPrimaNota scritto = a;
    scritto.NumDoc = numero;
    scriviRighe(porta, scritto);
    const QVariant dt = a.Dt.isValid() ? QVariant(a.Dt) : QVariant(Globale::Dt010180());
    if (a.nuovo()) {
        ledger::Testata h;
        h.Anno = a.Anno;
        h.NumDoc = numero;
        h.Dt = a.Dt;
        h.Riva = QStringLiteral("");
        h.CFP = lati.CFP;
        h.Conto = lati.Conto;
        h.CfpA = lati.CfpA;
        h.ContoA = lati.ContoA;
        h.Duplicabile = a.Duplicabile;
        h.DescrArtDupl = a.DescrArtDupl;
        porta.Scrive(h);
    } else {
        // A stored header is updated in place rather than deleted and written again, so it keeps
        // its ID, which testataPresente relies on at the next save.
        porta.Aggiorna(a.Anno, a.NumDocMemorizzato,
                       {{"NumDoc", numero},
                        {"Dt", dt},
                        {"CFP", lati.CFP},
                        {"Conto", lati.Conto},
                        {"CfpA", lati.CfpA},
                        {"ContoA", lati.ContoA},
                        {"Duplicabile", a.Duplicabile},
                        {"DescrArtDupl", a.DescrArtDupl}});
        // The due dates follow a renumbered entry.
        if (scad)
            scad->Execute(QStringLiteral("UPDATE Scadenze SET Articolo = ? WHERE Anno = ? AND Articolo = ?"),
                          {numero, a.Anno, a.NumDocMemorizzato});
    }
    // From here the entry counts as stored, so saving it again updates it instead of adding a
    // second one.
    a.NumDoc = a.NumDocMemorizzato = numero;
    return {};
}

// An entry never saved has nothing to delete, which counts as success. The stored number is used
// throughout: with 15 typed over a stored 12, it is 12 that goes.
Esito RegolePrimaNota::Elimina(const ArticoloPrimaNota& a) {
    if (a.nuovo())
        return {};
    duedates::Scadenzario scadenze(ge_, chi_);
    // Opened before the transaction starts, as in Salva, so that unlinking the due dates commits
    // with the deletion.
    Mdb& scad = scadenze.Apre();
    return ledger::Scrittura::Esegue(ge_, db_, {chi_.chiede, {}}, [&](ledger::Scrittura& porta) -> Esito {
        if (Esito e = testataPresente(a, QStringLiteral("eliminato")))
            return e;
        porta.Elimina(a.Anno, a.NumDocMemorizzato);
        // The number may go to the next entry: the due dates must not follow it there.
        scad.Execute(QStringLiteral("UPDATE Scadenze SET Articolo = 0 WHERE Anno = ? AND Articolo = ?"),
                     {a.Anno, a.NumDocMemorizzato});
        return {};
    });
}

} // namespace journal
