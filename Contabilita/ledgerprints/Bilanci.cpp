/*
 * Works out four accounting statements and lays them out: the trial balance, the costs/revenues
 * and balance sheet situation, the comparison of two periods and the reclassified balance. For
 * each, a calcola function reads the chart of accounts and the period sums from the database into
 * a result struct; the stampa and esporta functions take that struct, with no database, and write
 * it as text, on a layout template or into a sheet. Balances are signed, positive for debit and
 * negative for credit, and the sign picks the column wherever debit and credit stand apart. In the
 * text prints the heading lines go out before Apri, and EndDoc closes the job after the last row.
 */
#include "Contabilita/ledgerprints/Bilanci.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/StampeRiclassificazione.h"
#include "Contabilita/shell/EuroLire.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/TextPicture.h"
#include "Mpu/XlsCls.h"
#include "platform/Letterale.h"

#include <map>
#include <optional>

namespace ledgerprints {

namespace {

using platform::s;

// Money is not a type QVariant knows by itself, so it has to be wrapped with fromValue before it
// can be passed as a field value.
QVariant m(Money v) {
    return QVariant::fromValue(v);
}

// Uses Money's own comparison and negation, so the amount does not pass through a double.
Money abs(Money v) {
    return v < Money() ? -v : v;
}

// An account as read from the chart. cfp is upper-cased on reading so that it compares directly
// with the ledger::kLato constants. rettifica is the adjustment amount of the account:
// calcolaSituazione adds it as a row of its own, while the trial balance and the comparison leave
// it out.
struct ContoPiano {
    QString cod, descrizione, cfp;
    bool patr = false;
    Money rettifica;
};
// A ledger with its accounts. conti stays empty until the second pass of leggePiano, and stays so
// for a ledger that no account code starts with.
struct MastroPiano {
    QString cod, descrizione;
    bool patr = false;
    std::vector<ContoPiano> conti;
};

// The ledgers of the range (all, or those of one kind) with their accounts in code order: an account belongs to the
// ledger its code starts with, followed by ".". The chart is read once, not once per ledger.
std::vector<MastroPiano> leggePiano(Mdb& db, const QString& da, const QString& aa, std::optional<bool> patrEcon) {
    std::vector<MastroPiano> mastri;
    // Maps the upper-cased ledger code to its position in mastri. Positions are kept instead of
    // pointers because push_back may move the elements while the vector grows.
    std::map<QString, size_t> perCodice;
    QString sql = s("SELECT Cod, Descrizione, PatrEcon FROM Mastri WHERE Cod >= ? AND Cod <= ?");
    QVariantList p{da, aa};
    // Without a value both kinds are read. With one, a ledger whose PatrEcon is null counts as 0,
    // that is as costs/revenues. The filter looks at the ledger's own flag, not at the flags of
    // its accounts.
    if (patrEcon) {
        sql += s(" AND IFNULL(PatrEcon, 0) = ?");
        p << (*patrEcon ? 1 : 0);
    }
    auto rs = db.OpenSnapshot(sql + s(" ORDER BY Cod"), p);
    for (; !rs->Eof(); rs->MoveNext()) {
        MastroPiano mp;
        mp.cod = rs->value(s("Cod")).toString();
        mp.descrizione = rs->value(s("Descrizione")).toString();
        mp.patr = rs->value(s("PatrEcon")).toBool();
        perCodice[mp.cod.toUpper()] = mastri.size();
        mastri.push_back(mp);
    }
    rs->mClose();
    // With no ledger in the range no account could be placed, so the chart is not read at all.
    if (mastri.empty())
        return mastri;
    auto conti =
        db.OpenSnapshot(s("SELECT Cod, Descrizione, CFP, PatrEcon, ImportoSitAziendale FROM Conti ORDER BY Cod"));
    for (; !conti->Eof(); conti->MoveNext()) {
        ContoPiano c;
        c.cod = conti->value(s("Cod")).toString();
        // Upper case on both sides makes the match between account and ledger codes independent of
        // case.
        const QString chiave = c.cod.toUpper();
        c.descrizione = conti->value(s("Descrizione")).toString();
        c.cfp = conti->value(s("CFP")).toString().toUpper();
        c.patr = conti->value(s("PatrEcon")).toBool();
        c.rettifica = conti->value(s("ImportoSitAziendale")).value<Money>();
        // Tries the text before each dot as a ledger code: "1.02.003" looks up "1" and then
        // "1.02", and is listed under both if both are ledgers of the range. A code without a dot,
        // or starting with one, ends the loop at once, and an account whose prefixes match no
        // ledger is dropped.
        for (qsizetype punto = chiave.indexOf(u'.'); punto > 0; punto = chiave.indexOf(u'.', punto + 1)) {
            const auto it = perCodice.find(chiave.left(punto));
            if (it != perCodice.end())
                mastri[it->second].conti.push_back(c);
        }
    }
    conti->mClose();
    return mastri;
}

struct Parte {
    QString cod, ragSoc;
};

// The customers ("C") or suppliers ("F") that have journal lines, by the collective account they stand under.
std::map<QString, std::vector<Parte>> partiPerConto(Mdb& db, const QString& cfp) {
    std::map<QString, std::vector<Parte>> out;
    // Any side other than the customer one reads the suppliers, so the callers test for the two
    // collective sides before they come here.
    const QString tabella = cfp == ledger::kLatoCliente ? s("Clienti") : s("Fornitori");
    // The EXISTS test looks at the side and the code but at no date, so a party whose lines all
    // fall outside the period is still listed.
    auto rs = db.OpenSnapshot(s("SELECT p.Cod, p.Conto, p.RagSoc1 FROM ") + tabella +
                                  s(" p WHERE EXISTS (SELECT 1 FROM Movimenti m WHERE m.CFP = ? AND m.Conto = p.Cod) "
                                    "GROUP BY p.Cod, p.Conto, p.RagSoc1 ORDER BY p.Cod"),
                              {cfp});
    // The collective account is upper-cased as key; PartiCollettive::di upper-cases what it looks
    // up in the same way. Within one account the parties keep the code order of the query.
    for (; !rs->Eof(); rs->MoveNext())
        out[rs->value(s("Conto")).toString().toUpper()].push_back(
            {rs->value(s("Cod")).toString(), rs->value(s("RagSoc1")).toString()});
    rs->mClose();
    return out;
}

// Keeps the parties of each side in memory for the length of one calculation, so that a chart with
// many collective accounts costs at most one query for customers and one for suppliers.
class PartiCollettive {
public:
    explicit PartiCollettive(Mdb& db) : db_(db) {}
    // Reads the side on first request and then answers from the map. The returned reference points
    // into this object and is valid as long as the object lives, since a map is not changed once
    // loaded. An account without parties gives the empty list.
    const std::vector<Parte>& di(const QString& cfp, const QString& conto) {
        auto& mappa = cfp == ledger::kLatoCliente ? clienti_ : fornitori_;
        if (!mappa)
            mappa = partiPerConto(db_, cfp);
        const auto it = mappa->find(conto.toUpper());
        return it == mappa->end() ? nessuna_ : it->second;
    }

private:
    Mdb& db_;
    // The optional tells "not read yet" from "read and found empty", so a side without parties is
    // not queried again at each call.
    std::optional<std::map<QString, std::vector<Parte>>> clienti_, fornitori_;
    // A member and not a local, because di returns a reference to it.
    const std::vector<Parte> nessuna_;
};

// The period of the main selection, shared by the trial balance, the situation and period A of the
// comparison. The last flag is false here; calcolaConfronto passes true for period B.
SelezionePeriodo periodoA(const OpzioniBilancio& o) {
    return {o.Anno, o.DaDt, o.AaDt, o.EscludoCausale, false};
}

// Searches the whole chart, not just the ledgers of the chosen range, and stops at the first
// account with an adjustment of either sign. The result only decides whether the prints explain
// the asterisk.
bool esisteRettifica(Mdb& db) {
    auto rs = db.OpenRecordSet(s("SELECT 1 FROM Conti WHERE IFNULL(ImportoSitAziendale, 0) <> 0 LIMIT 1"), {}, true);
    const bool si = !rs->Eof();
    rs->mClose();
    return si;
}

// Shown unless a ticked option leaves it out: zero balance, or nothing at all.
bool mostrata(const OpzioniBilancio& o, const Somme& x) {
    // The two options work separately. An account with no opening balance, 100 of debit and 100 of
    // credit is left out by EscludoSaldo0, but stays when only EscludoNonMovimentati is ticked,
    // because it has movements.
    return (!o.EscludoSaldo0 || x.saldo() != Money()) && (!o.EscludoNonMovimentati || !x.nulle());
}

} // namespace

QDate stessoGiornoAnnoPrima(const QDate& d) {
    return d.addYears(-1); // 29 February gives 28 February
}

// ---- trial balance

BilancioVerifica calcolaVerifica(Globale& ge, Mdb& db, const OpzioniBilancio& o) {
    // Sums climb from party to account to ledger to grand total before any display option is
    // applied. The options only set the mostrata flags, so a hidden row still counts in every
    // total above it.
    BilancioVerifica b;
    SommePeriodo somme(ge, db, periodoA(o));
    PartiCollettive parti(db);
    // No kind is given, so costs/revenues and balance sheet ledgers come together in one code
    // order.
    for (const MastroPiano& mp : leggePiano(db, o.DaMastro, o.AaMastro, std::nullopt)) {
        MastroVerifica mv;
        mv.cod = mp.cod;
        mv.descrizione = mp.descrizione;
        mv.patr = mp.patr;
        for (const ContoPiano& cp : mp.conti) {
            ContoVerifica cv;
            cv.cod = cp.cod;
            cv.descrizione = cp.descrizione;
            cv.patr = cp.patr;
            cv.cfp = cp.cfp;
            // An ordinary account has its own sums. A collective one gets the total of its parties
            // instead. Any other value of cfp leaves the sums at zero, and the account is still
            // added.
            if (cp.cfp == ledger::kLatoConto) {
                cv.s = somme.leggi(cp.cfp, cp.cod);
            } else if (cp.cfp == ledger::kLatoCliente || cp.cfp == ledger::kLatoFornitore) {
                for (const Parte& p : parti.di(cp.cfp, cp.cod)) {
                    VoceVerifica v;
                    v.cod = p.cod;
                    v.descrizione = p.ragSoc;
                    // Parties have no kind of their own in the data read here; they are set down
                    // as balance sheet items whatever the flag of the account.
                    v.patr = true;
                    v.s = somme.leggi(cp.cfp, p.cod);
                    // The flag is worked out for each party, but the party is stored only when
                    // StampoCliFor is on. Its sums go into the account in both cases, so switching
                    // the option does not change the balance of the account.
                    v.mostrata = o.StampoCliFor && mostrata(o, v.s);
                    cv.s += v.s;
                    if (o.StampoCliFor)
                        cv.parti.push_back(v);
                }
            }
            // SoloMastri hides the account rows here but not the parties, whose flag does not look
            // at it.
            cv.mostrata = !o.SoloMastri && mostrata(o, cv.s);
            mv.s += cv.s;
            mv.conti.push_back(std::move(cv));
        }
        // The total must be taken before the ledger is moved into the result, as mv is not to be
        // read afterwards. Ledgers are added even when all their sums are zero.
        b.totale += mv.s;
        b.mastri.push_back(std::move(mv));
    }
    return b;
}

void stampaVerifica(Globale& ge, Mpu& mpu, const BilancioVerifica& b, const OpzioniBilancio& o, const QString& nota) {
    // Every picture line of this print passes through FormatoEuroLire before it reaches MPUVP, so
    // new lines should go through this lambda too.
    const auto riga = [&](const char* figura) { mpu.MPUVP(shell::EuroLire::FormatoEuroLire(ge, s(figura))); };
    // Fills four consecutive fields starting at primo: 3 for rows where code and description take
    // fields 1 and 2, 1 for the grand total, whose label is part of the picture.
    const auto importi = [&](const Somme& x, int primo) {
        mpu.ValoreCampo(primo, m(x.apertura));
        mpu.ValoreCampo(primo + 1, m(x.dare));
        mpu.ValoreCampo(primo + 2, m(x.avere));
        mpu.ValoreCampo(primo + 3, m(x.saldo()));
    };
    const char* regola = "|-----------------------------------------------------------------------------------------"
                         "------------------------| ";
    const char* righe = "---------------------------------------------------------------------------------------------"
                        "---------------------- ";
    const char* separatoreParti = "|                                             | - - - - - - - -| - - - - - - - -| - "
                                  "- - - - - - -| - - - - - - - -| ";
    // Used for the ledger totals and for the party rows alike, so a change to its columns moves
    // both.
    const char* totaleMastro = "| $$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|çççççççççççççççç|çççççççççççççççç|ççç"
                               "ççççççççççççç|çççççççççççççççç| ";
    mpu.setNumerazionePagine(true);
    mpu.LpFont(17, {}, false, false, false, 0);
    // The lines sent from here until the flag goes back to false make up the page heading, and
    // they have to be complete before Apri starts the job. In each line the numbered fields fill
    // the $ and # runs from left to right.
    mpu.setSettaIntestazione(true);
    mpu.ValoreCampo(1, ge.DittaCorrente);
    mpu.ValoreCampo(2, o.Anno);
    mpu.ValoreCampo(3, dataBreve(QDate::currentDate()));
    riga("                                                $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ Anno ####,     data stampa "
         "$$$$$$$$  ");
    riga(righe);
    mpu.ValoreCampo(1, o.Intestaz);
    mpu.ValoreCampo(2, dataBreve(o.DaDt));
    mpu.ValoreCampo(3, dataBreve(o.AaDt));
    mpu.ValoreCampo(4, o.DaMastro);
    mpu.ValoreCampo(5, o.AaMastro);
    riga("| $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ dal $$$$$$$$ al $$$$$$$$    da mastro $$$$$$$$ a $$$$$$$$  "
         "       | ");
    mpu.ValoreCampo(1, nota);
    riga("| $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$                                            "
         "         | ");
    riga(righe);
    mpu.ValoreCampo(1, o.SoloMastri ? s("SOLO MASTRI") : QString());
    riga("| $$$$$$$$$$$$                                | Saldo Iniziale |           Dare |          Avere |        "
         "  Saldo | ");
    riga(regola);
    mpu.setSettaIntestazione(false);
    mpu.Apri(0, 0);

    for (const MastroVerifica& mv : b.mastri) {
        for (const ContoVerifica& cv : mv.conti) {
            const bool collettivo = cv.cfp == ledger::kLatoCliente || cv.cfp == ledger::kLatoFornitore;
            // The dashed lines frame the parties of a collective account. They depend on the
            // option alone, so they appear even when none of its parties is shown.
            if (collettivo && o.StampoCliFor)
                riga(separatoreParti);
            // Empty when StampoCliFor is off, since calcolaVerifica then stores no party.
            for (const VoceVerifica& p : cv.parti) {
                if (!p.mostrata)
                    continue;
                mpu.ValoreCampo(1, p.cod);
                mpu.ValoreCampo(2, p.descrizione);
                importi(p.s, 3);
                riga(totaleMastro);
            }
            if (collettivo && o.StampoCliFor)
                riga(separatoreParti);
            // Tested after the parties, not before them: a hidden account can still have visible
            // parties. The account row follows them because it is their total.
            if (!cv.mostrata)
                continue;
            mpu.ValoreCampo(1, cv.cod);
            mpu.ValoreCampo(2, cv.descrizione);
            importi(cv.s, 3);
            riga("| $$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|çççççççççççççççç|çççççççççççççççç|çççççççççççççççç|çç"
                 "çççççççççççççç|");
        }
        // When accounts are listed, the ledger closes its group with a name line and a separate
        // total line. With SoloMastri there is nothing to close, and one row carries code,
        // description and amounts.
        if (!o.SoloMastri) {
            mpu.ValoreCampo(1, mv.cod);
            mpu.ValoreCampo(2, mv.descrizione);
            riga(
                "| $$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|                |                |                |    "
                "            | ");
            riga("|- - - - - - - - - - - - - - - - - - - - - - -| - - - - - - - -| - - - - - - - -| - - - - - - - -| - "
                 "- - - - - - -| ");
            // The code column is left blank, as the line above already shows it; the label goes
            // into the description field instead.
            mpu.ValoreCampo(1, QString());
            mpu.ValoreCampo(2, s("          tot. ") + mv.cod);
        } else {
            mpu.ValoreCampo(1, mv.cod);
            mpu.ValoreCampo(2, mv.descrizione);
        }
        importi(mv.s, 3);
        riga(totaleMastro);
        riga(regola);
    }
    // Taken from the calculated total, so it includes the accounts and parties that were hidden
    // above.
    importi(b.totale, 1);
    riga(regola);
    riga("|                                         TOT.|çççççççççççççççç|çççççççççççççççç|çççççççççççççççç|ççççççççç"
         "ççççççç| ");
    riga(righe);
    mpu.EndDoc();
}

bool stampaVerificaGrafica(Globale& ge, Mpu& mpu, const BilancioVerifica& b, const OpzioniBilancio& o,
                           const QString& nota, int xTar) {
    PaginaModello pg(ge, mpu);
    // Leaves before anything is drawn and without EndDoc when the template cannot be opened, so on
    // false the job is still the caller's to deal with.
    if (!pg.apri(s("BV"), xTar))
        return false;
    // Kept in pg so that later pages can be headed in the same way; only the first page is headed
    // by a direct call below. The lambda refers to locals of this function and must not outlive
    // it.
    pg.intestazione = [&] {
        pg.intestazioneComune(ge.DittaCorrente, o.Anno, true);
        // The note belongs to the first page only.
        if (pg.pagina == 1)
            pg.campoFisso(s("note"), nota);
        pg.campoFisso(s("INTESTAZ"), o.Intestaz);
        pg.campoFisso(s("DAMASTRO"), o.DaMastro);
        pg.campoFisso(s("AAMASTRO"), o.AaMastro);
        pg.campoFisso(s("DADT"), dataBreve(o.DaDt));
        pg.campoFisso(s("AADT"), dataBreve(o.AaDt));
        // Puts the drawing position back at the first row under the heading. Without it the rows
        // of a new page would go on from where the previous page stopped.
        pg.y = mpu.R_yInizio();
    };
    const auto importi = [&](const Somme& x) {
        pg.campo(s("R_SALDOINIZIALE"), m(x.apertura));
        pg.campo(s("R_DARE"), m(x.dare));
        pg.campo(s("R_AVERE"), m(x.avere));
        pg.campo(s("R_SALDO"), m(x.saldo()));
    };
    // Draws one row for a party or for an account, which is accepted as a VoceVerifica too. The
    // page check comes first because the fields are drawn at the current pg.y, and the position
    // moves on only after the whole row is drawn.
    const auto voce = [&](const VoceVerifica& v) {
        pg.controllaSeguePagina();
        pg.campo(s("R_conto"), v.cod);
        pg.campo(s("R_descrizione"), v.descrizione);
        importi(v.s);
        pg.y += pg.passo();
    };
    const auto regolaSpessa = [&] {
        pg.controllaSeguePagina();
        // The rule runs through the middle of a row of its own: half a step down, then a full step
        // forward.
        pg.regola(0, pg.y + pg.passo() / 2, 184, 0.3);
        pg.y += pg.passo();
    };
    pg.intestazione();
    for (const MastroVerifica& mv : b.mastri) {
        if (!o.SoloMastri) {
            pg.controllaSeguePagina();
            pg.campo(s("R_conto"), mv.cod);
            pg.campo(s("R_descrmastro"), mv.descrizione);
            pg.y += pg.passo();
        }
        for (const ContoVerifica& cv : mv.conti) {
            // Same frame around the parties as in the text print: it depends on the side of the
            // account and on the option, not on how many parties are shown.
            const bool separa = (cv.cfp == ledger::kLatoCliente || cv.cfp == ledger::kLatoFornitore) && o.StampoCliFor;
            if (separa) {
                pg.controllaSeguePagina();
                pg.regola(22, pg.y + pg.passo() / 2, 183, 0.1);
                // Only half a step is taken, so the parties start close under the thin rule. The
                // closing rule further down is drawn without moving the position at all.
                pg.y += pg.passo() / 2;
            }
            for (const VoceVerifica& p : cv.parti)
                if (p.mostrata)
                    voce(p);
            if (separa) {
                pg.controllaSeguePagina();
                pg.regola(22, pg.y, 183, 0.1);
            }
            if (cv.mostrata)
                voce(cv);
        }
        pg.controllaSeguePagina();
        if (!o.SoloMastri) {
            pg.regola(22, pg.y, 183, 0.1);
            pg.y += pg.passo() / 4;
            // Checked again because the quarter step after the thin rule may have used up the room
            // that the first check found.
            pg.controllaSeguePagina();
        } else {
            // With SoloMastri no name line came before, so the code has to stand on the total row
            // itself.
            pg.campo(s("R_conto"), mv.cod);
        }
        pg.campo(s("R_descrizione"), mv.descrizione);
        importi(mv.s);
        pg.y += pg.passo();
        regolaSpessa();
    }
    pg.controllaSeguePagina();
    // The leading blanks push the word to the right inside the description column.
    pg.campo(s("R_descrizione"), QString(24, u' ') + s("TOTALI"));
    importi(b.totale);
    pg.y += pg.passo();
    regolaSpessa();
    mpu.EndDoc();
    return true;
}

void esportaVerifica(Globale& ge, XlsCls& xls, const BilancioVerifica& b, const OpzioniBilancio& o,
                     const QString& nota) {
    // Amounts go out as doubles so that the sheet holds numbers it can add up, not text. The
    // columns 4 to 7 must agree with the column titles written below.
    const auto importi = [&](const Somme& x) {
        xls.ScriveCella(4, x.apertura.toDouble());
        xls.ScriveCella(5, x.dare.toDouble());
        xls.ScriveCella(6, x.avere.toDouble());
        xls.ScriveCella(7, x.saldo().toDouble());
    };
    const QStringList titolo{s("ditta ") + ge.DittaCorrente,
                             s("anno ") + QString::number(o.Anno) + s(" data stampa ") + dataOraStampa(),
                             o.Intestaz,
                             s("dal ") + dataBreve(o.DaDt) + s(" al ") + dataBreve(o.AaDt),
                             s("da mastro ") + o.DaMastro + s(" a ") + o.AaMastro,
                             nota};
    // The whole title goes into one cell, its parts joined by newlines.
    xls.ScriveCella(1, titolo.join(u'\n'), false, true);
    for (int i = 0; i < 5; ++i)
        xls.FineRiga();
    // The counter runs on through both loops: the three text titles take columns 1 to 3 and the
    // four amount titles columns 4 to 7, where importi writes.
    int c = 1;
    for (const char* t : {"p/e", "Codice", "Descrizione"})
        xls.ScriveCella(c++, s(t));
    for (const char* t : {"Saldo Iniziale", "Dare", "Avere", "Saldo"})
        xls.ScriveCella(c++, s(t), true);
    xls.FineRiga();
    // The ledger row carries only its kind, code and description, and comes before its accounts.
    // Ledger totals and the grand total are not exported, and nothing here closes the sheet.
    for (const MastroVerifica& mv : b.mastri) {
        xls.ScriveCella(1, mv.patr ? s("p") : s("e"));
        xls.ScriveCella(2, mv.cod, true);
        xls.ScriveCella(3, mv.descrizione, true);
        xls.FineRiga();
        for (const ContoVerifica& cv : mv.conti) {
            for (const VoceVerifica& p : cv.parti) {
                if (!p.mostrata)
                    continue;
                xls.ScriveCella(1, s("p"));
                // Party codes are preceded by the code of their collective account, so that a row
                // can be traced to it when the sheet is sorted or filtered.
                xls.ScriveCella(2, cv.cod + u' ' + p.cod);
                xls.ScriveCella(3, p.descrizione);
                importi(p.s);
                xls.FineRiga();
            }
            if (!cv.mostrata)
                continue;
            xls.ScriveCella(1, cv.patr ? s("p") : s("e"));
            xls.ScriveCella(2, cv.cod);
            xls.ScriveCella(3, cv.descrizione);
            importi(cv.s);
            xls.FineRiga();
        }
    }
}

// ---- costs/revenues and balance sheet

Situazione calcolaSituazione(Globale& ge, Mdb& db, const OpzioniBilancio& o) {
    Situazione st;
    // Only a flag for the notes of the prints; the adjustments themselves are added account by
    // account below.
    st.rettifiche = esisteRettifica(db);
    SommePeriodo somme(ge, db, periodoA(o));
    PartiCollettive parti(db);
    // Costs/revenues first, then the balance sheet. The period sums and the party lists are shared
    // by both rounds, while the chart is read once for each kind.
    for (bool patr : {false, true}) {
        SezioneSituazione& sez = patr ? st.patrimoniale : st.costiRicavi;
        for (const MastroPiano& mp : leggePiano(db, o.DaMastro, o.AaMastro, patr)) {
            MastroSituazione ms;
            ms.cod = mp.cod;
            ms.descrizione = mp.descrizione;
            // Splits by sign instead of netting: balances of 300 and -120 give 300 in dare and 120
            // in avere, not 180 in dare. Both columns therefore hold amounts without a sign. Zero
            // falls into avere and changes nothing.
            const auto somma = [&](Money v) { (v > Money() ? ms.dare : ms.avere) += abs(v); };
            for (const ContoPiano& cp : mp.conti) {
                Somme x;
                if (cp.cfp == ledger::kLatoConto) {
                    x = somme.leggi(cp.cfp, cp.cod);
                } else if (cp.cfp == ledger::kLatoCliente || cp.cfp == ledger::kLatoFornitore) {
                    // The parties are added up into a single balance for the collective account;
                    // unlike the trial balance, this statement has no rows for them. Customers
                    // with opposite balances offset each other here.
                    for (const Parte& p : parti.di(cp.cfp, cp.cod))
                        x += somme.leggi(cp.cfp, p.cod);
                }
                const Money saldo = x.saldo();
                // Rows are stored only when accounts are wanted and the balance is not zero. The
                // ledger columns are fed in any case by the call that follows.
                if (!o.SoloMastri && saldo != Money())
                    ms.righe.push_back({cp.cod, cp.descrizione, saldo, false});
                somma(saldo);
                // The adjustment is kept apart from the journal balance, as a second row marked
                // true. A balance of 100 with an adjustment of -30 gives 100 in dare and 30 in
                // avere, not 70.
                if (cp.rettifica != Money()) {
                    if (!o.SoloMastri)
                        ms.righe.push_back({cp.cod, cp.descrizione, cp.rettifica, true});
                    somma(cp.rettifica);
                }
            }
            // Both columns only ever grow, so both are zero only when every balance and adjustment
            // of the ledger is zero. Amounts that offset each other do not make a ledger
            // disappear.
            if (ms.dare == Money() && ms.avere == Money())
                continue;
            sez.t1 += ms.dare;
            sez.t2 += ms.avere;
            sez.mastri.push_back(std::move(ms));
        }
    }
    return st;
}

void stampaSituazione(Globale& ge, Mpu& mpu, const Situazione& st, const OpzioniBilancio& o, const QString& nota) {
    // The wording of one section. The order of the array below matters: index 0 is costs/revenues
    // and index 1 the balance sheet, as the print loop counts them.
    struct Testi {
        const char* titolo;
        const char* colonne;
        const char* perdita;
        const char* utile;
    };
    const Testi sezioni[] = {
        {"stampa situazione costi/ricavi",
         "  codice    descrizione mastro/sottoconto               costi          ricavi  ",
         "              PERDITA DI ESERCIZIO                    ###.###.###,###          ",
         "              UTILE DI ESERCIZIO                      ###.###.###,###          "},
        {"stampa situazione patrimoniale",
         "  codice    descrizione mastro/sottoconto              attivo         passivo  ",
         "              eccedenza attiva                        ###.###.###,###          ",
         "              eccedenza passiva                       ###.###.###,###          "},
    };
    const QString trattini(80, u'-');
    // Writes the heading of the given section. The same lines serve as a stored page heading or,
    // on screen, as ordinary lines, depending on the flag set by the caller.
    const auto intestazione = [&](const Testi& t) {
        mpu.ValoreCampo(1, ge.DittaCorrente);
        mpu.ValoreCampo(2, o.Anno);
        mpu.ValoreCampo(3, dataBreve(QDate::currentDate()));
        mpu.MPUVP(s("           $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ Anno ####,     data stampa $$$$$$$$  "));
        mpu.MPUVP(trattini);
        mpu.ValoreCampo(1, dataBreve(o.DaDt));
        mpu.ValoreCampo(2, dataBreve(o.AaDt));
        mpu.ValoreCampo(3, o.DaMastro);
        mpu.ValoreCampo(4, o.AaMastro);
        // The title is joined to the picture, and the fields set above fill the $ runs that follow
        // it.
        mpu.MPUVP(s(t.titolo) + s(" dal $$$$$$$$ al $$$$$$$$ da mastro $$$$ a $$$$"));
        if (!nota.isEmpty())
            mpu.MPUVP(nota);
        if (st.rettifiche)
            mpu.MPUVP(s(" *=rettifiche di bilancio"));
        mpu.MPUVP(QString());
        mpu.MPUVP(s(t.colonne));
        mpu.MPUVP(trattini);
    };
    mpu.setNumerazionePagine(true);
    mpu.LpFont(12, {}, false, false, false, 0);
    mpu.setSettaIntestazione(true);
    intestazione(sezioni[0]);
    mpu.setSettaIntestazione(false);
    mpu.Apri(0, 0);
    for (int n = 0; n < 2; ++n) {
        const SezioneSituazione& sez = n == 0 ? st.costiRicavi : st.patrimoniale;
        if (n == 1) {
            // On paper the second section starts a new page, and its heading must replace the
            // first one before NewPage, or that page would still carry the costs/revenues titles.
            // On screen the sections follow one another, so three blank lines and the heading are
            // written as plain lines.
            if (!mpu.SuVideo()) {
                mpu.setSettaIntestazione(true);
                intestazione(sezioni[1]);
                mpu.setSettaIntestazione(false);
                mpu.NewPage();
            } else {
                for (int i = 0; i < 3; ++i)
                    mpu.MPUVP(QString());
                intestazione(sezioni[1]);
            }
        }
        for (const MastroSituazione& ms : sez.mastri) {
            for (const RigaSituazione& r : ms.righe) {
                mpu.ValoreCampo(1, r.cod);
                mpu.ValoreCampo(2, r.descrizione);
                // Printed without its sign, because the column already tells debit from credit.
                mpu.ValoreCampo(3, m(abs(r.saldo)));
                const bool dare = r.saldo > Money();
                // The two sets of pictures differ only in the first character, an asterisk for
                // adjustments, which the note in the heading explains. Within a set, the picture
                // places the amount in the left or the right column.
                if (r.rettifica)
                    mpu.MPUVP(
                        dare ? s("*$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$###.###.###,###                ")
                             : s("*$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$                 ###.###.###,###"));
                else
                    mpu.MPUVP(
                        dare ? s(" $$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$###.###.###,###                ")
                             : s(" $$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$                 ###.###.###,###"));
            }
            mpu.Bold(true);
            mpu.ValoreCampo(1, ms.cod);
            mpu.ValoreCampo(2, ms.descrizione);
            mpu.ValoreCampo(3, m(ms.dare));
            mpu.ValoreCampo(4, m(ms.avere));
            mpu.MPUVP(s(" $$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$###.###.###,###  ###.###.###,###"));
            mpu.Bold(false);
            mpu.MPUVP(trattini);
        }
        const Money r = sez.risultato();
        mpu.Bold(true);
        mpu.ValoreCampo(1, m(sez.t1));
        mpu.ValoreCampo(2, m(sez.t2));
        mpu.MPUVP(s("                                               ###.###.###,### ###.###.###,###"));
        mpu.ValoreCampo(1, m(abs(r)));
        // A negative result takes the utile text, anything else the perdita text, so a result of
        // exactly zero is printed under the latter. The amount goes out unsigned since the words
        // give the direction.
        mpu.MPUVP(s(r < Money() ? sezioni[n].utile : sezioni[n].perdita));
        mpu.Bold(false);
        mpu.MPUVP(trattini);
    }
    mpu.EndDoc();
}

bool stampaSituazioneGrafica(Globale& ge, Mpu& mpu, const Situazione& st, const OpzioniBilancio& o, const QString& nota,
                             int xTar) {
    struct Testi {
        const char *intestazione, *dare, *avere, *negativo, *positivo;
    };
    const Testi sezioni[] = {
        {"SITUAZIONE COSTI E RICAVI", "COSTI", "RICAVI", "UTILE DI ESERCIZIO", "PERDITA DI ESERCIZIO"},
        {"SITUAZIONE PATRIMONIALE", "ATTIVO", "PASSIVO", "ECCEDENZA PASSIVA", "ECCEDENZA ATTIVA"},
    };
    PaginaModello pg(ge, mpu);
    if (!pg.apri(s("Patr"), xTar, 16))
        return false;
    // The heading reads its titles through this pointer at the moment it is drawn, so pointing it
    // at the other section changes all the pages that follow.
    const Testi* t = &sezioni[0];
    pg.intestazione = [&] {
        pg.intestazioneComune(ge.DittaCorrente, o.Anno, true);
        pg.campoFisso(s("DAMASTRO"), o.DaMastro);
        pg.campoFisso(s("AAMASTRO"), o.AaMastro);
        pg.campoFisso(s("DADT"), dataBreve(o.DaDt));
        pg.campoFisso(s("AADT"), dataBreve(o.AaDt));
        pg.campoFisso(s("INTESTAZIONE"), s(t->intestazione));
        pg.campoFisso(s("TITOLODARE"), s(t->dare));
        pg.campoFisso(s("TITOLOAVERE"), s(t->avere));
        if (!nota.isEmpty())
            pg.campoFisso(s("NOTE1"), nota);
        if (st.rettifiche)
            pg.campoFisso(s("NOTE2"), s(" *=rettifiche di bilancio"));
        pg.y = mpu.R_yInizio();
    };
    // Picks the template column by sign and draws the amount unsigned, in step with the split made
    // by calcolaSituazione.
    const auto colonna = [&](Money v) { pg.campo(v > Money() ? s("R_DARE") : s("R_AVERE"), m(abs(v))); };
    pg.intestazione();
    for (int n = 0; n < 2; ++n) {
        const SezioneSituazione& sez = n == 0 ? st.costiRicavi : st.patrimoniale;
        if (n == 1) {
            // The order matters: the titles are switched and the page count is set back to 0
            // before nuovaPagina, so that the new page already has the balance sheet titles and
            // the numbering starts again.
            t = &sezioni[1];
            pg.pagina = 0;
            pg.nuovaPagina();
        }
        for (const MastroSituazione& ms : sez.mastri) {
            for (const RigaSituazione& r : ms.righe) {
                pg.controllaSeguePagina();
                // The asterisk marks an adjustment row, as in the text print.
                pg.campo(s("R_conto"), r.rettifica ? u'*' + r.cod : r.cod);
                pg.campo(s("R_descrizione"), r.descrizione);
                colonna(r.saldo);
                pg.y += pg.passo();
            }
            // The thin rule divides the accounts from the ledger total, so it is left out when no
            // accounts are listed.
            if (!o.SoloMastri) {
                pg.controllaSeguePagina();
                pg.regola(26, pg.y + pg.passo() / 4, 175, 0.1);
                pg.y += pg.passo() / 2;
            }
            pg.controllaSeguePagina();
            pg.campo(s("R_conto"), ms.cod);
            pg.campo(s("R_descrmastro"), ms.descrizione);
            pg.campo(s("R_DARE"), m(ms.dare));
            pg.campo(s("R_AVERE"), m(ms.avere));
            pg.y += pg.passo();
            pg.controllaSeguePagina();
            pg.regola(0, pg.y + pg.passo() / 2, 176, 0.3);
            pg.y += pg.passo();
        }
        const Money r = sez.risultato();
        // The section totals sit at fixed places of the template, on the page that is current when
        // the rows end. They must be drawn before the next round opens the page of the other
        // section.
        pg.campoFisso(s("TDAL"), m(sez.t1));
        pg.campoFisso(s("TAAL"), m(sez.t2));
        pg.campoFisso(s("SCRITTAFINALE"), s(r < Money() ? t->negativo : t->positivo));
        pg.campoFisso(s("SALDO"), m(abs(r)));
    }
    mpu.EndDoc();
    return true;
}

// ---- comparison of two periods

Money percentualeScostamento(Money a, Money b) {
    // Change of a against b, in percent of b. With a = 120 and b = 100, 20 * 100 / 100 gives 20;
    // with a = -120 and b = -100, -2000 / -100 also gives 20, so growing revenues come out
    // positive. With b at zero there is nothing to divide by, and the answer is 100 for any a
    // other than zero, 0 when both are zero.
    const Money d = a - b;
    if (b != Money() && d != Money())
        return (d * 100).dividedBy(b);
    return a == b ? Money() : Money::fromUnits(100);
}

Confronto calcolaConfronto(Globale& ge, Mdb& db, const OpzioniBilancio& o) {
    Confronto c;
    c.rettifiche = esisteRettifica(db);
    SommePeriodo sommeA(ge, db, periodoA(o));
    // Period B has its own year and dates but the same excluded causes, so that the two periods
    // are summed by the same rule.
    SommePeriodo sommeB(ge, db, {o.AnnoPrec, o.DaDtAP, o.AaDtAP, o.EscludoCausale, true});
    // Only costs/revenues ledgers are compared.
    for (const MastroPiano& mp : leggePiano(db, o.DaMastro, o.AaMastro, false)) {
        MastroConfronto mc;
        mc.cod = mp.cod;
        mc.descrizione = mp.descrizione;
        for (const ContoPiano& cp : mp.conti) {
            // Collective accounts of customers and suppliers never take part.
            if (cp.cfp != ledger::kLatoConto)
                continue;
            const Money a = sommeA.leggi(cp.cfp, cp.cod).saldo();
            const Money b = sommeB.leggi(cp.cfp, cp.cod).saldo();
            // The ledger totals are nets, unlike those of calcolaSituazione: a cost of 300 and a
            // revenue of -120 in the same ledger give 180.
            mc.ta += a;
            mc.tb += b;
            // One non-zero side is enough, so an account used in just one of the two periods still
            // shows up.
            if (a != Money() || b != Money())
                mc.conti.push_back({cp.cod, cp.descrizione, a, b});
        }
        // Ledgers are stored even when both totals are zero; the outputs decide what to do with
        // them.
        c.mastri.push_back(std::move(mc));
    }
    return c;
}

namespace {

// The two 30-column halves of the amounts: costs then revenues of A, then of B.
QString testoConfrImporti(Money a, Money b) {
    QString t;
    for (Money v : {a, b}) {
        // A zero amount leaves its whole half blank, so that the other period stays in its own
        // columns.
        if (v == Money()) {
            t += QString(30, u' ');
            continue;
        }
        // The half keeps its 30 columns as long as the formatted amount is 14 characters wide: 14
        // plus this blank plus the 15 of the empty column. A change of kImportoStampa has to
        // respect that width.
        const QString f = tamrisk::formatNumberRun(tamrisk::kImportoStampa, QVariant::fromValue(abs(v))) + u' ';
        t += v > Money() ? f + QString(15, u' ') : QString(15, u' ') + f;
    }
    return t;
}

} // namespace

void stampaConfronto(Globale& ge, Mpu& mpu, const Confronto& c, const OpzioniBilancio& o) {
    const QString trattini(136, u'-');
    // The field for the amounts is 59 wide while testoConfrImporti gives 60 characters; the last
    // one is a blank in every case, so no digit is cut.
    const QString figuraRiga = s(" ") + QString(10, u'$') + u' ' + QString(30, u'$') + u' ' + QString(59, u'$') +
                               s(" ##.###.###,### ####,###");
    const auto rigaImporti = [&](const QString& cod, const QString& descrizione, Money a, Money b) {
        mpu.ValoreCampo(1, cod);
        mpu.ValoreCampo(2, descrizione);
        // The four amount columns are handed over as one ready-made text, because a column without
        // an amount has to stay blank.
        mpu.ValoreCampo(3, testoConfrImporti(a, b));
        // The difference is B less A, while the percentage starts from A less B: 120 against 100
        // prints -20 and 20 percent.
        mpu.ValoreCampo(4, m(b - a));
        mpu.ValoreCampo(5, m(percentualeScostamento(a, b)));
        mpu.MPUVP(figuraRiga);
    };
    mpu.setNumerazionePagine(true);
    mpu.LpFont(17, {}, false, false, false, 0);
    mpu.setSettaIntestazione(true);
    mpu.ValoreCampo(1, ge.DittaCorrente);
    mpu.ValoreCampo(2, dataBreve(QDate::currentDate()));
    mpu.MPUVP(s("        $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$                data stampa $$$$$$$$  "));
    mpu.MPUVP(trattini);
    mpu.MPUVP(s(" CONFRONTO COSTI E RICAVI "));
    if (c.rettifiche)
        mpu.MPUVP(s(" *=rettifiche di bilancio"));
    mpu.ValoreCampo(1, o.DaMastro);
    mpu.ValoreCampo(2, o.AaMastro);
    mpu.ValoreCampo(3, QString::number(o.Anno));
    mpu.ValoreCampo(4, QString::number(o.AnnoPrec));
    mpu.MPUVP(
        s("  da mastro $$$$ a $$$$                      ------periodo-$$$$-------     ------periodo-$$$$-------  "));
    mpu.ValoreCampo(1, dataBreve(o.DaDt));
    mpu.ValoreCampo(2, dataBreve(o.AaDt));
    mpu.ValoreCampo(3, dataBreve(o.DaDtAP));
    mpu.ValoreCampo(4, dataBreve(o.AaDtAP));
    mpu.MPUVP(
        s("                                                 $$$$$$$$/$$$$$$$$             $$$$$$$$/$$$$$$$$    "));
    mpu.MPUVP(s(" codice     descrizione mastro/sottoconto          costi         ricavi          costi         "
                "ricavi     differenza  % scostam."));
    mpu.MPUVP(trattini);
    mpu.setSettaIntestazione(false);
    mpu.Apri(0, 0);
    for (const MastroConfronto& mc : c.mastri) {
        for (const RigaConfronto& r : mc.conti)
            rigaImporti(r.cod, r.descrizione, r.a, r.b);
        // The account rows are already out at this point. A ledger with both nets at zero gets
        // neither a total row nor a rule, even if its accounts were printed because they offset
        // each other.
        if (mc.ta == Money() && mc.tb == Money())
            continue;
        mpu.MPUVP(QString());
        rigaImporti(mc.cod, mc.descrizione, mc.ta, mc.tb);
        mpu.MPUVP(QString());
        mpu.MPUVP(trattini);
    }
    mpu.EndDoc();
}

bool stampaConfrontoGrafica(Globale& ge, Mpu& mpu, const Confronto& c, const OpzioniBilancio& o, const QString& nota,
                            int xTar) {
    PaginaModello pg(ge, mpu);
    if (!pg.apri(s("Confr"), xTar))
        return false;
    pg.intestazione = [&] {
        // The company's own name: the main window's caption may carry a child window's title.
        pg.intestazioneComune(ge.DittaCorrente, o.Anno, false);
        // Both periods are named in full in the heading, each with its year, because
        // intestazioneComune is given only the year of period A.
        pg.campoFisso(s("DAMASTRO"), o.DaMastro);
        pg.campoFisso(s("AAMASTRO"), o.AaMastro);
        pg.campoFisso(s("titolo1"), s("Periodo A  dal ") + dataBreve(o.DaDt) + s(" al ") + dataBreve(o.AaDt) + s(" (") +
                                        QString::number(o.Anno) + u')');
        pg.campoFisso(s("titolo2"), s("Periodo B  dal ") + dataBreve(o.DaDtAP) + s(" al ") + dataBreve(o.AaDtAP) +
                                        s(" (") + QString::number(o.AnnoPrec) + u')');
        if (!nota.isEmpty())
            pg.campoFisso(s("NOTE1"), nota);
        if (c.rettifiche)
            pg.campoFisso(s("NOTE2"), s(" *=rettifiche di bilancio"));
        pg.y = mpu.R_yInizio();
    };
    // Draws the amounts of the current row and moves to the next one, so the code and description
    // must be drawn before it is called. Zero amounts and a zero percentage stay blank; the
    // difference is drawn even when it is zero.
    const auto importi = [&](Money a, Money b) {
        if (a != Money())
            pg.campo(a > Money() ? s("R_DARE") : s("R_AVERE"), m(abs(a)));
        if (b != Money())
            pg.campo(b > Money() ? s("R_DAREap") : s("R_AVEREap"), m(abs(b)));
        pg.campo(s("R_DIFF"), m(b - a));
        const Money perc = percentualeScostamento(a, b);
        if (perc != Money())
            pg.campo(s("R_PERC"), m(perc));
        pg.y += pg.passo();
    };
    pg.intestazione();
    for (const MastroConfronto& mc : c.mastri) {
        for (const RigaConfronto& r : mc.conti) {
            pg.controllaSeguePagina();
            pg.campo(s("R_conto"), r.cod);
            pg.campo(s("R_descrizione"), r.descrizione);
            importi(r.a, r.b);
        }
        // Same rule as in the text print: without a net in either period the ledger has no total
        // row.
        if (mc.ta == Money() && mc.tb == Money())
            continue;
        pg.controllaSeguePagina();
        pg.regola(19, pg.y + pg.passo() / 4, 181, 0.1);
        pg.y += pg.passo() / 2;
        // A second check, since the half step taken for the thin rule may have reached the end of
        // the page.
        pg.controllaSeguePagina();
        pg.campo(s("R_conto"), mc.cod);
        pg.campo(s("R_descrmastro"), mc.descrizione);
        importi(mc.ta, mc.tb);
        pg.controllaSeguePagina();
        pg.regola(0, pg.y + pg.passo() / 2, 182, 0.3);
        pg.y += pg.passo();
    }
    mpu.EndDoc();
    return true;
}

void esportaConfronto(Globale& ge, XlsCls& xls, const Confronto& c, const OpzioniBilancio& o) {
    const QStringList titolo{s("ditta ") + ge.DittaCorrente,
                             s("anno ") + QString::number(o.Anno) + s(" data stampa ") + dataOraStampa(),
                             s("CONFRONTO COSTI E RICAVI"),
                             s("da mastro ") + o.DaMastro + s(" a ") + o.AaMastro + u' ',
                             s("periodo A anno ") + QString::number(o.Anno) + s(" dal ") + dataBreve(o.DaDt) +
                                 s(" al ") + dataBreve(o.AaDt),
                             s("periodo B anno ") + QString::number(o.AnnoPrec) + s(" dal ") + dataBreve(o.DaDtAP) +
                                 s(" al ") + dataBreve(o.AaDtAP)};
    xls.ScriveCella(1, titolo.join(u'\n'), false, true);
    for (int i = 0; i < 5; ++i)
        xls.FineRiga();
    xls.ScriveCella(1, s("codice"));
    xls.ScriveCella(2, s("descrizione"));
    int col = 3;
    for (const char* t : {"costi A", "ricavi A", "costi B", "ricavi B"})
        xls.ScriveCella(col++, s(t), true);
    xls.FineRiga();
    // The ledger comes first as a title row without amounts, followed by its accounts; its totals
    // are not exported.
    for (const MastroConfronto& mc : c.mastri) {
        xls.ScriveCella(1, mc.cod, true);
        xls.ScriveCella(2, mc.descrizione, true);
        xls.FineRiga();
        for (const RigaConfronto& r : mc.conti) {
            // Every column is written, empty where there is nothing, so that a CSV file keeps its columns in place.
            const auto colonna = [](Money v, bool dare) {
                // Gives the amount only to the column that matches its sign: -50 is empty for
                // costs and 50 for revenues. Zero is empty in both.
                return v == Money() || (v > Money()) != dare ? QVariant() : QVariant(abs(v).toDouble());
            };
            xls.ScriveCella(1, r.cod);
            xls.ScriveCella(2, r.descrizione);
            xls.ScriveCella(3, colonna(r.a, true));
            xls.ScriveCella(4, colonna(r.a, false));
            xls.ScriveCella(5, colonna(r.b, true));
            xls.ScriveCella(6, colonna(r.b, false));
            xls.FineRiga();
        }
        // Closes the group with an empty row, left out when both nets of the ledger are zero.
        if (mc.ta != Money() || mc.tb != Money())
            xls.FineRiga();
    }
}

// ---- reclassified balance

int livelloCodice(const QString& cod) {
    // One level more than the dots: "A.1.2" is level 3. The cap at 6 keeps the indents of
    // stampaRiclassificato from going negative, since 60 - 10 * 6 is exactly 0.
    return std::min<int>(6, 1 + static_cast<int>(cod.count(u'.')));
}

bool nelGruppo(const QString& cod, const QString& prefisso) {
    // A prefix covers itself and what continues it after "." or "/". For "A.1" that means "A.1",
    // "A.1.2" and "A.1/T", but not "A.10", which merely starts with the same characters.
    if (!cod.startsWith(prefisso, Qt::CaseInsensitive))
        return false;
    // Must come before the next character is read, because for a code equal to the prefix there is
    // none.
    if (cod.size() == prefisso.size())
        return true;
    const QChar dopo = cod.at(prefisso.size());
    return dopo == u'.' || dopo == u'/';
}

Money BilancioRiclassificato::totaleGruppo(const QString& prefisso) const {
    // Adds up the codes of the whole type, not only those in the printed range, so narrowing the
    // print does not change the group totals. The balance held by the total code itself is
    // included.
    Money t;
    for (const CodiceRiclassificato& c : codici)
        if (nelGruppo(c.cod, prefisso))
            t += c.saldo;
    return t;
}

BilancioRiclassificato calcolaRiclassificato(Globale& ge, Mdb& db, const OpzioniRiclassificato& o) {
    BilancioRiclassificato b;
    std::map<QString, size_t> perCodice;
    auto codici = db.OpenSnapshot(
        s("SELECT Cod, Descrizione, PatrEcon FROM Riclassificazione1 WHERE Tipo = ? ORDER BY Cod"), {o.Tipo});
    for (; !codici->Eof(); codici->MoveNext()) {
        CodiceRiclassificato c;
        c.cod = codici->value(s("Cod")).toString();
        c.descrizione = codici->value(s("Descrizione")).toString();
        c.patr = codici->value(s("PatrEcon")).toBool();
        // What precedes the slash names the group: "A.1/T" totals "A.1".
        const QString prefisso = c.cod.section(u'/', 0, 0);
        // Deeper codes are only reported in troppiLivelli; they stay in the list and receive their
        // amounts, while their level is capped by livelloCodice.
        if (1 + prefisso.count(u'.') > 6 || 1 + c.cod.count(u'.') > 6)
            b.troppiLivelli << c.cod;
        // The position has to be taken before push_back, when the size is still the index of the
        // new element.
        perCodice[c.cod.toUpper()] = b.codici.size();
        b.codici.push_back(c);
    }
    codici->mClose();
    // The year is the working year of ge; the options supply only the dates and the excluded
    // causes.
    SommePeriodo somme(ge, db, {ge.Anno, o.DaDt, o.AaDt, o.EscludoCausale, false});
    PartiCollettive parti(db);
    // One row for each link between a code and an account. An account linked to several codes adds
    // to each of them, and the left join keeps links whose account is not in the chart, with an
    // empty CFP.
    auto legami = db.OpenSnapshot(s("SELECT r.Cod AS Cod, r.Conto AS Conto, r.DA AS DA, c.CFP AS CFP, "
                                    "c.ImportoSitAziendale AS Rettifica FROM Riclassificazione_R1 r LEFT JOIN Conti c "
                                    "ON c.Cod = r.Conto WHERE r.Tipo = ? ORDER BY r.Cod, r.Conto"),
                                  {o.Tipo});
    for (; !legami->Eof(); legami->MoveNext()) {
        // Links to a code that was not read for this type are passed over.
        const auto it = perCodice.find(legami->value(s("Cod")).toString().toUpper());
        if (it == perCodice.end())
            continue;
        const QString conto = legami->value(s("Conto")).toString();
        const QString cfp = legami->value(s("CFP")).toString().toUpper();
        Somme x;
        if (cfp == ledger::kLatoConto) {
            x = somme.leggi(cfp, conto);
        } else if (cfp == ledger::kLatoCliente || cfp == ledger::kLatoFornitore) {
            for (const Parte& p : parti.di(cfp, conto))
                x += somme.leggi(cfp, p.cod);
        } else {
            continue; // an account missing from the chart brings nothing
        }
        // The adjustment is added to the journal balance first, because saldoSuCodice decides from
        // the resulting amount and from the DA of the link what goes to the code.
        const Money valore = x.saldo() + legami->value(s("Rettifica")).value<Money>();
        b.codici[it->second].saldo += ledger::saldoSuCodice(valore, legami->value(s("DA")).toString());
    }
    legami->mClose();
    return b;
}

void stampaRiclassificato(Globale& ge, Mpu& mpu, const BilancioRiclassificato& b, const OpzioniRiclassificato& o,
                          const QString& nota) {
    // Both ends are included and case is ignored. The comparison is by text, so "A.10" comes
    // before "A.2", and an upper end of "A" leaves out "A.1".
    const auto stampato = [&](const CodiceRiclassificato& c) {
        return c.cod.compare(o.DaCod, Qt::CaseInsensitive) >= 0 && c.cod.compare(o.AaCod, Qt::CaseInsensitive) <= 0;
    };
    mpu.setNumerazionePagine(true);
    mpu.LpFont(17, {}, false, false, false, 0);
    // Two rounds over the same list, income statement first and balance sheet second, each with
    // its own heading and rule width.
    for (bool patr : {false, true}) {
        // Deepest level among the total codes this round may print; it stays 0 when there are
        // none. It sets the length of the rules: level 3 gives 82 + 30 = 112 dashes.
        int profondo = 0;
        for (const CodiceRiclassificato& c : b.codici)
            if (c.patr == patr && stampato(c) && c.cod.contains(u'/'))
                profondo = std::max(profondo, livelloCodice(c.cod.section(u'/', 0, 0)));
        const QString tratteggio(82 + 10 * profondo, u'-');
        const auto intestazione = [&] {
            mpu.ValoreCampo(1, ge.DittaCorrente);
            mpu.ValoreCampo(2, ge.Anno);
            mpu.ValoreCampo(3, dataBreve(QDate::currentDate()));
            mpu.MPUVP(s("           $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ Anno ####,     data stampa $$$$$$$$  "));
            mpu.MPUVP(tratteggio);
            mpu.MPUVP(s("BILANCIO RICLASSIFICATO ") + o.Tipo + u' ' + o.DescrizioneTipo);
            mpu.ValoreCampo(1, dataBreve(o.DaDt));
            mpu.ValoreCampo(2, dataBreve(o.AaDt));
            mpu.ValoreCampo(3, o.DaCod);
            mpu.ValoreCampo(4, o.AaCod);
            mpu.MPUVP((patr ? s("STATO PATRIMONIALE") : s("CONTO ECONOMICO")) +
                      s(" dal $$$$$$$$ al $$$$$$$$ da cod. $$$$$$$$$$$$$$$$ a $$$$$$$$$$$$$$$$"));
            if (!nota.isEmpty())
                mpu.MPUVP(nota);
            mpu.MPUVP(QString());
            mpu.MPUVP(s("                                                                     dettaglio  "));
            mpu.MPUVP(
                s("codice           descrizione                                           importi                 "
                  "    totali raggruppati"));
            mpu.MPUVP(tratteggio);
        };
        // The first round also opens the job, so its heading must be stored before Apri. The
        // second finds the job open and asks for a new page.
        if (!patr) {
            mpu.setSettaIntestazione(true);
            intestazione();
            mpu.setSettaIntestazione(false);
            mpu.Apri(0, 0);
        } else {
            if (!mpu.SuVideo())
                mpu.setSettaIntestazione(true);
            else
                for (int i = 0; i < 3; ++i)
                    mpu.MPUVP(QString());
            intestazione();
            if (!mpu.SuVideo())
                mpu.setSettaIntestazione(false);
            mpu.NewPage();
        }
        for (const CodiceRiclassificato& c : b.codici) {
            if (c.patr != patr || !stampato(c))
                continue;
            const bool totale = c.cod.contains(u'/');
            // A plain code is printed even at zero unless EscludoSaldo0 is ticked. A total code
            // gets this detail row only when accounts are linked to it directly and leave it a
            // balance; its group total follows separately.
            if ((c.saldo != Money() || !totale) && !(c.saldo == Money() && o.EscludoSaldo0)) {
                mpu.ValoreCampo(1, c.cod);
                // Details are in lower case and totals in upper case, so the two rows of a total
                // code can be told apart.
                mpu.ValoreCampo(2, c.descrizione.toLower());
                mpu.ValoreCampo(3, m(c.saldo));
                mpu.MPUVP(s("$$$$$$$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$              #########,###"));
            }
            if (!totale)
                continue;
            const QString prefisso = c.cod.section(u'/', 0, 0);
            const int livello = livelloCodice(prefisso);
            const Money gruppo = b.totaleGruppo(prefisso);
            // Tests the group, not the code's own balance, so a total is left out when its members
            // offset each other to zero.
            if (gruppo == Money() && o.EscludoSaldo0)
                continue;
            // Each level has its own column, ten places apart: level 1 is preceded by 50 blanks
            // and level 6 by none, so the broader the group, the further right its total stands.
            // The amount is formatted beforehand because its place varies with the level.
            const QString importo =
                QString(60 - 10 * livello, u' ') + tamrisk::formatNumberRun(s("#########,###"), m(gruppo));
            mpu.Bold(true);
            mpu.ValoreCampo(1, c.cod);
            // The description moves with the level in the same direction, from 12 blanks at level
            // 1 down to 2 at level 6.
            mpu.ValoreCampo(2, QString(14 - 2 * livello, u' ') + c.descrizione.toUpper());
            mpu.MPUVP(s("$$$$$$$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$             ") + importo);
            mpu.Bold(false);
            mpu.MPUVP(tratteggio);
        }
    }
    mpu.EndDoc();
}

} // namespace ledgerprints
