/*
 * Prints a reclassification scheme in two directions: from each code to its accounts with their
 * balances, and from each account to its codes. Both prints hand apre a callback that writes their
 * own header lines, so the company line, the header switch and the opening of the document stay in
 * one place. Balances come from Bas_Generico::LeggeSommatorie, read directly for a plain account
 * and summed over the customers or suppliers for a summary account. saldoSuCodice then applies the
 * side rule before the amount is printed.
 */
#include "Contabilita/ledger/StampeRiclassificazione.h"

#include "Contabilita/ledger/Bas_Generico.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/shell/EuroLire.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "platform/Letterale.h"
#include "platform/WaitCursor.h"

#include <QDate>

namespace ledger {

namespace {

using platform::s;

// Output choice, page header, the header lines, then the document opened. False when the output was refused.
bool apre(Globale& ge, windows::LavoroStampa& lavoro, const std::function<void()>& intestazione) {
    Mpu& mpu = lavoro.job();
    if (!lavoro.conferma())
        return false;
    mpu.setNumerazionePagine(true);
    mpu.LpFont(17, {}, false, false, false, 0);
    mpu.setSettaIntestazione(true);
    mpu.ValoreCampo(1, ge.DittaCorrente);
    mpu.ValoreCampo(2, QDate::currentDate());
    // The company line has to go out before intestazione() runs, because the callback stores the
    // scheme type and its description under the same numbers 1 and 2.
    mpu.MPUVP(
        shell::EuroLire::FormatoEuroLire(ge, s("                      $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ $$$$$$$$  ")));
    intestazione();
    // Header lines are collected only while the switch is on, so it goes off after the callback
    // and before the document opens; what follows is body.
    mpu.setSettaIntestazione(false);
    mpu.Apri(0, 0);
    return true;
}

// The sums of a summary account: those of its customers ("C") or suppliers ("F") that have journal lines.
Bas_Generico::Saldi saldoContoCliFor(Globale& ge, Bas_Generico& tutti, Mdb& db, const QString& conto,
                                     const QString& cfp, const QString& causale) {
    Bas_Generico::Saldi totale;
    const QString tabella = cfp == ledger::kLatoCliente ? s("Clienti") : s("Fornitori");
    // GROUP BY returns each party once however many journal lines it has; without it the party's
    // sums would be added once per line. The m.CFP filter is needed because the same code can
    // exist on more than one side. The table name cannot be a bound value, so it is picked from
    // two fixed words.
    auto parti = db.OpenSnapshot(s("SELECT p.Cod FROM Movimenti m INNER JOIN ") + tabella +
                                     s(" p ON m.Conto = p.Cod WHERE m.CFP = ? AND p.Conto = ? GROUP BY p.Cod "
                                       "ORDER BY p.Cod"),
                                 {cfp, conto});
    for (; !parti->Eof(); parti->MoveNext()) {
        Money apertura, dare, avere;
        // The first two flags ask for the sums of all accounts and say that this is not the last
        // call of the series. The first call computes and the following ones reuse the kept sums,
        // so many parties cost one computation as long as the other arguments stay the same. The
        // null end date leaves the period open.
        tutti.LeggeSommatorie(db, true, false, parti->value(s("Cod")).toString(), cfp, causale, ge.Anno,
                              Globale::Dt010180(), QDate(), apertura, dare, avere);
        totale.apertura += apertura;
        totale.dare += dare;
        totale.avere += avere;
    }
    parti->mClose();
    return totale;
}

} // namespace

// Works on a signed balance, debit positive. With "D", 50 stays 50 and -50 becomes 0; with "A",
// -50 stays -50, sign kept, and 50 becomes 0. Letter case is ignored, and any other value, empty
// included, lets the balance through unchanged.
Money saldoSuCodice(Money saldo, const QString& da) {
    if (da.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0 && saldo < Money())
        return Money();
    if (da.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 && saldo > Money())
        return Money();
    return saldo;
}

void StampaCodiciRiclassificazione(Globale& ge, Mdb& db, const QString& tipo, const QString& descrizioneTipo,
                                   const QString& causaleEsclusa) {
    windows::LavoroStampa lavoro(ge);
    Mpu& mpu = lavoro.job();
    const auto riga = [&](const QString& figura) { mpu.MPUVP(shell::EuroLire::FormatoEuroLire(ge, figura)); };
    const QString trattini(122, u'-');
    const QString separatore = s("|-----------------------------------------------------|------------------------"
                                 "--------------------------|---------------|");
    // The callback runs inside apre, before it returns, so capturing locals by reference is fine;
    // when the output is refused it is not run at all.
    if (!apre(ge, lavoro, [&] {
            riga(trattini);
            mpu.ValoreCampo(1, tipo);
            mpu.ValoreCampo(2, descrizioneTipo);
            riga(s("|  CODICI RICLASSIFICAZIONE TIPO $$ $$$$$$$$$$$$$$$$$$$$$$$$$$$                                 "
                   "                         |"));
            riga(trattini);
            riga(s("| codice           descrizione                        | conto                                     "
                   "   D/A |         saldo |"));
            riga(separatore);
        }))
        return;
    platform::WaitCursor attesa;
    // Single-account reads use their own object, leaving the series kept in tutti to the summary
    // accounts.
    Bas_Generico uno(ge);
    Bas_Generico tutti(ge); // the sums of every account, read once for the summary accounts
    auto codici = db.OpenRecordSet(s("SELECT Cod, Descrizione FROM Riclassificazione1 WHERE Tipo = ? ORDER BY Cod"),
                                   {tipo}, true, true);
    for (; !codici->Eof(); codici->MoveNext()) {
        const QString codice = codici->value(s("Cod")).toString();
        // The code's own line is printed before its accounts are looked up, so a code with no
        // accounts still appears.
        mpu.ValoreCampo(1, codice);
        mpu.ValoreCampo(2, codici->value(s("Descrizione")).toString());
        riga(s("| $$$$$$$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|                                           "
               "       |               |"));
        // The LEFT JOIN keeps a row whose account is not in Conti: it is printed with an empty
        // description, and its Null CFP matches neither branch below. Posi sets the order, and the
        // account code settles ties.
        auto righe = db.OpenRecordSet(s("SELECT r.Conto, r.DA, c.Descrizione, c.CFP FROM Riclassificazione_R1 r "
                                        "LEFT JOIN Conti c ON c.Cod = r.Conto WHERE r.Tipo = ? AND r.Cod = ? "
                                        "ORDER BY r.Posi, r.Conto"),
                                      {tipo, codice}, true);
        for (; !righe->Eof(); righe->MoveNext()) {
            const QString conto = righe->value(s("Conto")).toString();
            const QString cfp = righe->value(s("CFP")).toString().toUpper();
            Bas_Generico::Saldi saldi;
            // A plain account is one read that is both first and last. A summary account holds its
            // movements under its customers or suppliers, so its balance is built from theirs.
            if (cfp == ledger::kLatoConto)
                uno.LeggeSommatorie(db, false, true, conto, cfp, causaleEsclusa, ge.Anno, Globale::Dt010180(), QDate(),
                                    saldi.apertura, saldi.dare, saldi.avere);
            else if (cfp == ledger::kLatoCliente || cfp == ledger::kLatoFornitore)
                saldi = saldoContoCliFor(ge, tutti, db, conto, cfp, causaleEsclusa);
            // An account missing from the chart brings nothing.
            const QString da = righe->value(s("DA")).toString();
            mpu.ValoreCampo(1, conto);
            mpu.ValoreCampo(2, righe->value(s("Descrizione")).toString());
            mpu.ValoreCampo(3, da);
            // For example, opening 100, debit 30 and credit 50 give 80, printed as 80 under "D"
            // and as 0 under "A".
            mpu.ValoreCampo(4, QVariant::fromValue(saldoSuCodice(saldi.apertura + saldi.dare - saldi.avere, da)));
            riga(s("|                                                     | $$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$"
                   "$$$$$$ $ |ççççççççççççççç|"));
        }
        righe->mClose();
        riga(separatore);
    }
    codici->mClose();
    Money a, d, v;
    // Passing true as the second flag closes the series that the summary accounts leave open in
    // tutti. The three amounts only receive the result and are not printed.
    tutti.LeggeSommatorie(db, true, true, {}, {}, causaleEsclusa, ge.Anno, Globale::Dt010180(), QDate(), a, d, v);
    riga(trattini);
    mpu.EndDoc();
}

void StampaContiRiclassificazione(Globale& ge, Mdb& db, const QString& tipo, const QString& descrizioneTipo) {
    windows::LavoroStampa lavoro(ge);
    Mpu& mpu = lavoro.job();
    const auto riga = [&](const QString& figura) { mpu.MPUVP(shell::EuroLire::FormatoEuroLire(ge, figura)); };
    const QString trattini(106, u'-');
    if (!apre(ge, lavoro, [&] {
            riga(trattini);
            mpu.ValoreCampo(1, tipo);
            mpu.ValoreCampo(2, descrizioneTipo);
            riga(s("| RICLASSIFICAZIONE TIPO $$ $$$$$$$$$$$$$$$$$$$$$$$$$$$  in ordine di conto                    "
                   "          |"));
            riga(trattini);
            riga(s("| conto      descrizione                        | cod.riclassificazione                           "
                   "   D/A |"));
            riga(s("|-----------------------------------------------|------------------------------------------------"
                   "--------|"));
        }))
        return;
    platform::WaitCursor attesa;
    auto conti = db.OpenRecordSet(s("SELECT Cod, Descrizione FROM Conti ORDER BY Cod"), true, true);
    for (; !conti->Eof(); conti->MoveNext()) {
        const QString conto = conti->value(s("Cod")).toString();
        const QString descrizione = conti->value(s("Descrizione")).toString();
        // The join needs Tipo as well as Cod: a code present under several types would otherwise
        // repeat the row once per type. A code without a description row is still listed, with
        // that column empty.
        auto righe = db.OpenRecordSet(s("SELECT r.Cod, r.DA, c.Descrizione FROM Riclassificazione_R1 r LEFT JOIN "
                                        "Riclassificazione1 c ON c.Cod = r.Cod AND c.Tipo = r.Tipo WHERE r.Tipo = ? "
                                        "AND r.Conto = ? ORDER BY r.Cod"),
                                      {tipo, conto}, true);
        // Already at the end just after opening means the account is on no code of this type; it
        // gets one line with the right-hand side blank, so gaps in the scheme show up.
        if (righe->Eof()) {
            mpu.ValoreCampo(1, conto);
            mpu.ValoreCampo(2, descrizione);
            riga(s("| $$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|                                                  "
                   "      |"));
        }
        // An account on several codes takes one full line for each, with its own code and
        // description repeated.
        for (; !righe->Eof(); righe->MoveNext()) {
            mpu.ValoreCampo(1, conto);
            mpu.ValoreCampo(2, descrizione);
            mpu.ValoreCampo(3, righe->value(s("Cod")).toString());
            mpu.ValoreCampo(4, righe->value(s("Descrizione")).toString());
            mpu.ValoreCampo(5, righe->value(s("DA")).toString());
            riga(
                s("| $$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$| $$$$$$$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$"
                  "$$ $ |"));
        }
        righe->mClose();
    }
    conti->mClose();
    riga(trattini);
    mpu.EndDoc();
}

} // namespace ledger
