/*
 * Prints two lists from the accounts database through the Mpu job owned by a LavoroStampa. Both
 * functions follow the same path: apreStampa confirms the output and opens the header, the header
 * lines are sent, setSettaIntestazione(false) closes the header, Apri starts the document, rows
 * are printed and EndDoc finishes it. A row is made by storing numbered values with ValoreCampo
 * and then sending a picture line whose runs of $ or ç take them in order. The pictures therefore
 * fix both column widths and value numbering.
 */
#include "Contabilita/ledger/StampePianoConti.h"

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

// Two fields: 30 characters for value 1 and 8 for value 2, which apreStampa fills with the company
// and today's date.
const char* const kRigaDitta = "                      $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ $$$$$$$$  ";

// The output choice, then the page header's opening: numbered pages, 10 characters per inch, the company line's
// values stored. False when the user refused the output.
bool apreStampa(Globale& ge, windows::LavoroStampa& lavoro) {
    Mpu& mpu = lavoro.job();
    if (!lavoro.conferma())
        return false;
    mpu.setNumerazionePagine(true);
    mpu.LpFont(10, {}, false, false, false, 0);
    mpu.setSettaIntestazione(true);
    // These values must reach the company line before anything else is stored under 1 and 2, since
    // the rows reuse the same numbers.
    mpu.ValoreCampo(1, ge.DittaCorrente);
    mpu.ValoreCampo(2, QDate::currentDate());
    return true;
}

} // namespace

void StampaPianoDeiConti(Globale& ge, Mdb& db) {
    windows::LavoroStampa lavoro(ge);
    Mpu& mpu = lavoro.job();
    if (!apreStampa(ge, lavoro))
        return;
    platform::WaitCursor attesa;
    mpu.MPUVP(s(kRigaDitta));
    mpu.MPUVP(s("PIANO DEI CONTI"));
    mpu.MPUVP(QString());
    mpu.MPUVP(s("Codice     Descrizione                 P=patrimoniale E=economico  "));
    mpu.MPUVP(QString());
    mpu.setSettaIntestazione(false);
    mpu.Apri(0, 0);

    auto mastri = db.OpenRecordSet(s("SELECT Cod, Descrizione, PatrEcon FROM Mastri ORDER BY Cod"), true, true);
    for (; !mastri->Eof(); mastri->MoveNext()) {
        const QString mastro = mastri->value(s("Cod")).toString();
        mpu.ValoreCampo(1, mastro);
        mpu.ValoreCampo(2, mastri->value(s("Descrizione")).toString());
        mpu.ValoreCampo(3, mastri->value(s("PatrEcon")).toBool() ? s("P") : s("E"));
        // The blank line has no fields, so the three values just stored are still there for the
        // bold line that follows.
        mpu.MPUVP(QString());
        mpu.Bold(true);
        mpu.MPUVP(s("$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$    $        "));
        mpu.Bold(false);
        // The group's code is a bound value: characters that are wildcards elsewhere are plain text here.
        const QString prefisso = mastro + u'.';
        // The dot in the prefix keeps groups apart: group "1" compares the first 2 characters with
        // "1.", so "1.05" is taken and "10.05" is not. NOCASE lets codes differing only in letter
        // case match.
        auto conti = db.OpenRecordSet(
            s("SELECT Cod, Descrizione, CFP FROM Conti WHERE substr(Cod, 1, ?) = ? COLLATE NOCASE ORDER BY Cod"),
            {prefisso.size(), prefisso}, true);
        for (; !conti->Eof(); conti->MoveNext()) {
            const QString cfp = conti->value(s("CFP")).toString().toUpper();
            mpu.ValoreCampo(1, conti->value(s("Cod")).toString());
            mpu.ValoreCampo(2, conti->value(s("Descrizione")).toString());
            // Only summary accounts get a note; any other side, Null included, leaves the third
            // field empty.
            mpu.ValoreCampo(3, cfp == ledger::kLatoCliente     ? s("riepilogativo Clienti")
                               : cfp == ledger::kLatoFornitore ? s("riepilogativo Fornitori")
                                                               : QString());
            mpu.MPUVP(s("$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$"));
        }
        conti->mClose();
    }
    mpu.MPUVP(QString(70, u'-'));
    mastri->mClose();
    mpu.EndDoc();
}

void StampaContiConRettifiche(Globale& ge, Mdb& db) {
    windows::LavoroStampa lavoro(ge);
    Mpu& mpu = lavoro.job();
    if (!apreStampa(ge, lavoro))
        return;
    platform::WaitCursor attesa;
    // Unlike the chart above, every line here passes through FormatoEuroLire before it is sent,
    // the rules and the ç amount field included.
    const auto riga = [&](const char* figura) { mpu.MPUVP(shell::EuroLire::FormatoEuroLire(ge, s(figura))); };
    const char* const regola = "-------------------------------------------------------------------";
    riga(kRigaDitta);
    riga(regola);
    riga("| CONTI CON RETTIFICHE DI BILANCIO                                |");
    riga(regola);
    riga("| codice     descrizione                        |         importo |");
    riga("|-----------------------------------------------|-----------------|");
    mpu.setSettaIntestazione(false);
    mpu.Apri(0, 0);

    auto conti = db.OpenRecordSet(s("SELECT Cod, Descrizione, ImportoSitAziendale FROM Conti "
                                    "WHERE ImportoSitAziendale IS NOT NULL AND ImportoSitAziendale <> 0 ORDER BY Cod"),
                                  true, true);
    for (; !conti->Eof(); conti->MoveNext()) {
        mpu.ValoreCampo(1, conti->value(s("Cod")).toString());
        mpu.ValoreCampo(2, conti->value(s("Descrizione")).toString());
        // The amount is handed over as the stored variant, not as text like the two values before
        // it.
        mpu.ValoreCampo(3, conti->value(s("ImportoSitAziendale")));
        riga("| $$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$| çççççççççççççççç|");
    }
    conti->mClose();
    riga("------------------------------------------------------------------");
    mpu.EndDoc();
}

} // namespace ledger
