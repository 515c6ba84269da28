/*
 * Turns a selection of customers or suppliers into a printed master-data list, a printed
 * accounting situation or a spreadsheet. All three get their query from SqlSelezione, so range,
 * filters and order mean the same in each; the prints read the master table and the export reads a
 * view of its own. The prints ask for confirmation before they query, write a heading, then walk
 * the record set once, party by party. The export looks for a first row before it opens a sheet.
 * Each path closes its record set itself.
 */
#include "Contabilita/parties/StampeCliFor.h"

#include "Contabilita/doclists/RigheStampa.h"
#include "Contabilita/ledger/Bas_Generico.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/shell/EuroLire.h"
#include "Contabilita/shell/HostStampa.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/PrimaRiga.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/XlsCls.h"
#include "platform/Letterale.h"
#include "platform/WaitCursor.h"

#include <QDateTime>
#include <QLocale>
#include <memory>

namespace parties {

namespace {

using platform::s;

using corvasto::primo;

// Looks up the text that goes with a code. Table and column names are joined into the SQL, so they
// must be literals from this code; the code itself is bound. An empty code gives an empty text
// without a query, which is the usual case for a party's optional fields.
QString descrizione(Mdb& db, const char* tabella, const char* campo, const QString& codice) {
    if (codice.isEmpty())
        return {};
    return primo(db, s("SELECT ") + QLatin1String(campo) + s(" FROM ") + QLatin1String(tabella) + s(" WHERE Cod = ?"),
                 {codice})
        .toString();
}

QString testo(mRecordSet& rs, const char* campo) {
    return Globale::TestNulls(rs.value(QString::fromLatin1(campo))).toString();
}

// Keeps the amount as a Money inside the QVariant instead of turning it into a text or a double
// before it reaches the print field.
QVariant soldi(Money m) {
    return QVariant::fromValue(m);
}

} // namespace

// Each condition is added together with its parameter, because the values are matched to the
// question marks by position. For a customer selection from "0001" to "0100" with account "12" and
// no agent, the text ends in "COD >= ? AND COD <= ? AND CONTO = ? ORDER BY COD" and the list holds
// "0001", "0100", "12". `sorgente` goes into the text as it is, so it must be a table or view
// name.
Interrogazione SqlSelezione(const Parte& parte, const QString& sorgente, const SelezioneCliFor& sel) {
    Interrogazione q{s("SELECT * FROM ") + sorgente + s(" WHERE COD >= ? AND COD <= ?"), {sel.daConto, sel.aConto}};
    if (!sel.conto.isEmpty()) {
        q.sql += s(" AND CONTO = ?");
        q.parametri << sel.conto;
    }
    // An agent given for suppliers is ignored here, so a caller need not clear it.
    if (parte.clienti && !sel.agente.isEmpty()) {
        q.sql += s(" AND AGENTE = ?");
        q.parametri << sel.agente;
    }
    q.sql += sel.perDescrizione ? s(" ORDER BY RAGSOC1") : s(" ORDER BY COD");
    return q;
}

// "\r\nVia Roma\r\nMilano" becomes "Via Roma". Only one leading break is skipped, so a text that
// starts with two gives an empty cell. A lone "\n" does not count as a break.
QString PrimaRigaCella(const QString& testo) {
    QString t = testo;
    if (t.startsWith(s("\r\n")))
        t = t.mid(2);
    const qsizetype fine = t.indexOf(s("\r\n"));
    return fine < 0 ? t : t.left(fine);
}

// ---- spreadsheet export

namespace {

// The parties of the export view that the selection takes; nothing when it takes nobody.
std::unique_ptr<mRecordSet> selezioneXls(Mdb& db, const Parte& parte, const SelezioneCliFor& sel) {
    const Interrogazione q = SqlSelezione(parte, parte.clienti ? s("zClientixls") : s("zFornitorixls"), sel);
    auto rs = db.OpenRecordSet(q.sql, q.parametri, true, true);
    // The record set is handed over standing on its first row, and scriveXls reads from there
    // without moving first.
    if (!rs->Eof())
        return rs;
    rs->mClose();
    return nullptr;
}

// Needs an open record set on its first row and closes it at the end. The rows above the table
// repeat the selection, with agent and account present only when they filter, so the table starts
// on a varying row.
void scriveXls(Globale& ge, const Parte& parte, const SelezioneCliFor& sel, mRecordSet& rs, XlsCls& xls) {
    shell::HostStampa host(ge);
    xls.Apri(host);
    xls.ScriveCella(1,
                    s("ditta ") + ge.DittaCorrente + s("     data stampa ") +
                        QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat),
                    false, true);
    xls.FineRiga();
    xls.ScriveCella(
        1, (parte.clienti ? s("CLIENTI da codice ") : s("FORNITORI da codice ")) + sel.daConto + s(" a ") + sel.aConto,
        true, true);
    xls.FineRiga();
    if (parte.clienti && !sel.agente.isEmpty()) {
        xls.ScriveCella(1, s("solo agente ") + sel.agente, false, true);
        xls.FineRiga();
    }
    if (!sel.conto.isEmpty()) {
        xls.ScriveCella(1, s("solo conto riepilogativo ") + sel.conto, false, true);
        xls.FineRiga();
    }
    xls.FineRiga();
    xls.FineRiga();
    // Every value goes as the database holds it: a text column stays a text cell, so a code such as "0001" or a
    // VAT number keeps its zeros and nothing typed into a party ever becomes a formula.
    const int colonne = rs.mFields().Count();
    // Fields count from 0 and sheet columns from 1, hence c + 1 here and in the rows below.
    for (int c = 0; c < colonne; ++c)
        xls.ScriveCella(c + 1, rs.mFields().Item(c).Name());
    xls.FineRiga();
    for (; !rs.Eof(); rs.MoveNext()) {
        for (int c = 0; c < colonne; ++c) {
            QVariant v = rs.mFields().Item(c).Value();
            // Only texts are cut to their first line. Numbers, dates and nulls keep their type and
            // go to the cell unchanged.
            if (v.typeId() == QMetaType::QString)
                v = PrimaRigaCella(v.toString());
            xls.ScriveCella(c + 1, v);
        }
        xls.FineRiga();
    }
    rs.mClose();
}

} // namespace

// The caller owns `xls`, and it is still alive on return, so ending the export is left to the
// caller.
bool EsportaXls(Globale& ge, Mdb& db, const Parte& parte, const SelezioneCliFor& sel, XlsCls& xls) {
    platform::WaitCursor attesa;
    const std::unique_ptr<mRecordSet> rs = selezioneXls(db, parte, sel);
    if (!rs)
        return false;
    scriveXls(ge, parte, sel, *rs, xls);
    return true;
}

// The record set is checked before the XlsCls exists, so an empty selection never creates one.
bool EsportaXls(Globale& ge, Mdb& db, const Parte& parte, const SelezioneCliFor& sel) {
    platform::WaitCursor attesa;
    const std::unique_ptr<mRecordSet> rs = selezioneXls(db, parte, sel);
    if (!rs)
        return false;
    {
        XlsCls xls; // released here: that ends the export and shows it
        scriveXls(ge, parte, sel, *rs, xls);
    }
    return true;
}

// ---- accounting situation

void StampaSituazione(Globale& ge, Mdb& db, const Parte& parte, const SelezioneCliFor& sel,
                      const PeriodoSituazione& periodo) {
    // conferma() comes before the query and before the wait cursor: a refusal returns with no
    // record set opened and no cursor to restore.
    windows::LavoroStampa lavoro(ge);
    Mpu& mpu = lavoro.job();
    if (!lavoro.conferma())
        return;
    platform::WaitCursor attesa;
    const Interrogazione q = SqlSelezione(parte, parte.tabella(), sel);
    auto rs = db.OpenRecordSet(q.sql, q.parametri, true, true);
    // Each ValoreCampo(n) supplies the nth field of the picture printed next, counted from the
    // left, so the values must be set before the call and renumbered if a picture gains or loses a
    // field.
    const auto riga = [&](const char* figura) { mpu.MPUVP(shell::EuroLire::FormatoEuroLire(ge, s(figura))); };

    mpu.setNumerazionePagine(true);
    mpu.LpFont(17, {}, false, false, false, 0);
    // From here to setSettaIntestazione(false) the lines are sent as heading. Everything that
    // describes the selection has to be written before the switch back, ahead of Apri and the
    // first party.
    mpu.setSettaIntestazione(true);
    mpu.ValoreCampo(1, ge.DittaCorrente);
    mpu.ValoreCampo(2, ge.Anno);
    mpu.ValoreCampo(3, QDate::currentDate());
    riga("                                                $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ Anno ####,     data stampa "
         "$$$$$$$$  ");
    mpu.ValoreCampo(1, sel.daConto);
    mpu.ValoreCampo(2, sel.aConto);
    mpu.ValoreCampo(3, sel.perDescrizione ? s("per ragione sociale") : QString());
    mpu.MPUVP(QString(115, u'-'));
    if (parte.clienti)
        riga("Stampa situazione contabile clienti da $$$$$$$$ a $$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$");
    else
        riga("Stampa situazione contabile fornitori da $$$$$$$$ a $$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$");
    mpu.ValoreCampo(1, periodo.da);
    mpu.ValoreCampo(2, periodo.a);
    riga("dal $$$$$$$$ al $$$$$$$$ ");
    // Names as typed: a "#" or "$" in them is no picture.
    if (!sel.conto.isEmpty())
        doclists::rigaTesto(mpu, s("solo conto riepilog. ") + sel.conto + u' ' +
                                     descrizione(db, "Conti", "Descrizione", sel.conto));
    if (parte.clienti && !sel.agente.isEmpty())
        doclists::rigaTesto(mpu, s("solo agente ") + sel.agente + u' ' + descrizione(db, "Agenti", "Nome", sel.agente));
    mpu.ValoreCampo(1, ledger::Creamov(ge).TestSaldiApertura(db));
    riga("| $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$                                                "
         "     | ");
    // The table is 115 characters wide: a bar, 45 for code and name, another bar, then four
    // amounts of 16 with a bar each, 47 + 4 * 17. Titles, party rows, totals and the dashed lines
    // of 115 all follow this width, so a column must be changed in all of them.
    const char* const separatore = "|---------------------------------------------|----------------|----------------|"
                                   "----------------|----------------|";
    riga("|codice                                       | saldo iniziale |    sommat.dare |   sommat.avere |          "
         "saldo |");
    riga(separatore);
    mpu.setSettaIntestazione(false);
    mpu.Apri(0, 0);

    // Two series of sums: the period itself, and the year up to the day before it, which the opening balance
    // carries so that a period starting mid-year still shows where each party stood.
    ledger::Bas_Generico periodoSomme(ge);
    ledger::Bas_Generico precedenti(ge);
    const QDate inizioAnno = Globale::Dt0101Anno(ge.Anno);
    // True only when the period starts after the first day of the year. With year 2024 and a
    // period from 01/03/2024, the earlier series runs from 01/01/2024 to 29/02/2024. A period from
    // 01/01/2024, or without a valid first day, has nothing before it to add.
    const bool primaDelPeriodo = periodo.da.isValid() && periodo.da > inizioAnno;
    Money totApertura, totDare, totAvere;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString cod = testo(*rs, "Cod");
        Money apertura, dare, avere;
        periodoSomme.LeggeSommatorie(db, true, false, cod, parte.cfp(), periodo.causaleEsclusa, ge.Anno, periodo.da,
                                     periodo.a, apertura, dare, avere);
        if (primaDelPeriodo) {
            Money a0, d0, v0;
            precedenti.LeggeSommatorie(db, true, false, cod, parte.cfp(), periodo.causaleEsclusa, ge.Anno, inizioAnno,
                                       periodo.da.addDays(-1), a0, d0, v0);
            // Everything before the period is folded into one opening figure. If the period's own
            // opening is 0 and the earlier series gives 100 opening, 50 debit and 30 credit, the
            // opening becomes 120. With 10 debit and 40 credit in the period, the balance is 90.
            apertura += a0 + d0 - v0;
        }
        const Money saldo = apertura + dare - avere;
        // Skipped before the totals are summed, so the totals match the rows printed. A party with
        // 100 debit and 100 credit is left out too: the total balance stays the same, but both
        // column totals are 100 lower than without the option.
        if (periodo.escludoSaldo0 && saldo == Money())
            continue;
        totApertura += apertura;
        totDare += dare;
        totAvere += avere;
        mpu.ValoreCampo(1, cod);
        mpu.ValoreCampo(2, testo(*rs, "RagSoc1"));
        mpu.ValoreCampo(3, soldi(apertura));
        mpu.ValoreCampo(4, soldi(dare));
        mpu.ValoreCampo(5, soldi(avere));
        mpu.ValoreCampo(6, soldi(saldo));
        riga("| $$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|çççççççççççççççç|çççççççççççççççç|çççççççççççççççç|"
             "çççççççççççççççç|");
    }
    riga(separatore);
    mpu.ValoreCampo(1, soldi(totApertura));
    mpu.ValoreCampo(2, soldi(totDare));
    mpu.ValoreCampo(3, soldi(totAvere));
    // Worked out from the three totals with the same formula as each row, so it equals the sum of
    // the balances printed.
    mpu.ValoreCampo(4, soldi(totApertura + totDare - totAvere));
    riga("|                                             |çççççççççççççççç|çççççççççççççççç|çççççççççççççççç|"
         "çççççççççççççççç|");
    mpu.MPUVP(QString(115, u'-'));
    rs->mClose();
    // Both objects get a last call with the second flag true and no party, once the loop is over.
    // The results land in x, y and z and are not used.
    Money x, y, z;
    periodoSomme.LeggeSommatorie(db, true, true, {}, {}, {}, 0, {}, {}, x, y, z);
    precedenti.LeggeSommatorie(db, true, true, {}, {}, {}, 0, {}, {}, x, y, z);
    mpu.EndDoc();
}

// ---- master-data list

void StampaAnagrafica(Globale& ge, Mdb& db, const Parte& parte, const SelezioneCliFor& sel, Livello livello,
                      int perPagina) {
    windows::LavoroStampa lavoro(ge);
    Mpu& mpu = lavoro.job();
    if (!lavoro.conferma())
        return;
    platform::WaitCursor attesa;
    const Interrogazione q = SqlSelezione(parte, parte.tabella(), sel);
    auto rs = db.OpenRecordSet(q.sql, q.parametri, true, true);

    mpu.LpFont(livello == Livello::RagSoc ? 17 : 12, {}, false, false, false, 0);
    mpu.setSettaIntestazione(true);
    mpu.ValoreCampo(1, ge.DittaCorrente);
    mpu.ValoreCampo(2, ge.Anno);
    mpu.ValoreCampo(3, QDate::currentDate());
    mpu.MPUVP(shell::EuroLire::FormatoEuroLire(
        ge, s("                     $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ Anno ####,     data stampa $$$$$$$$  ")));
    mpu.MPUVP(QString());
    mpu.ValoreCampo(1, sel.daConto);
    mpu.ValoreCampo(2, sel.aConto);
    if (sel.perDescrizione)
        mpu.ValoreCampo(3, s("per ragione sociale"));
    mpu.MPUVP(QString());
    mpu.MPUVP(parte.clienti ? s("   Stampa clienti da codice $$$$$$$$ a $$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$")
                            : s("    Stampa fornitori da codice $$$$$$$$ a $$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$"));
    // Lines joined from the parties' data are printed as they stand: a "#" or "$" typed in a name is no picture.
    const auto riga = [&mpu](const QString& r) {
        if (r.isEmpty())
            mpu.MPUVP(r);
        else
            doclists::rigaTesto(mpu, r);
    };
    if (!sel.conto.isEmpty())
        riga(s("solo conto riepilog. ") + sel.conto + u' ' + descrizione(db, "Conti", "Descrizione", sel.conto));
    mpu.setSettaIntestazione(false);
    mpu.Apri(0, 0);
    mpu.setMargineInferiore(10);

    const auto regola = [&] { mpu.Linea(8, mpu.Y(), 200, mpu.Y(), {}, 0, 0.1, 2); };
    const auto spazi = [](int n) { return QString(n, u' '); };
    // Counts the parties on the current page, not in the whole list.
    int conta = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        const auto t = [&](const char* c) { return testo(*rs, c); };
        // One line for each party, and a second one only when there is an e-mail address. The
        // continue skips the page count and the rules, so perPagina has no effect at this level.
        if (livello == Livello::RagSoc) {
            mpu.ValoreCampo(1, t("Cod"));
            mpu.ValoreCampo(2, t("RagSoc1"));
            mpu.ValoreCampo(3, t("RagSoc2"));
            mpu.ValoreCampo(4, t("Telefono1"));
            mpu.ValoreCampo(5, t("Telefono2"));
            mpu.MPUVP(s("$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ "
                        "$$$$$$$$$$$$$$$$ $$$$$$$$$$$$$$$$"));
            if (!t("EMail").isEmpty()) {
                mpu.ValoreCampo(1, t("EMail"));
                mpu.MPUVP(s("           $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$"));
            }
            continue;
        }
        // With perPagina 3, the fourth party finds conta at 3, starts a page and becomes number 1
        // again, which draws the rule at the top. Testing before a party rather than after it
        // avoids an empty page when the list ends on a full one. With 0 or less, no page is
        // started here and the top rule is drawn once, before the first party.
        if (perPagina > 0 && conta == perPagina) {
            mpu.NewPage();
            conta = 0;
        }
        if (++conta == 1) {
            mpu.MPUVP(QString());
            regola();
        }
        // The party is printed as two columns: the left one first, then back up to this height for
        // the right one.
        double y = mpu.Y();
        mpu.Bold(true);
        const QString sinistra[] = {
            spazi(4) + t("Cod") + spazi(2) + t("Pseudonimo"),
            spazi(4) + t("RagSoc1"),
            spazi(4) + t("RagSoc2"),
            spazi(4) + t("Indirizzo"),
            spazi(4) + t("Cap") + u' ' + t("Localita") + u' ' + t("Prov"),
            s("    p.iva ") + t("Piva") + u' ' + t("CodFisc"),
            s("    tel1 ") + t("Telefono1") + s(" tel2 ") + t("Telefono2") + s(" fax ") + t("Fax"),
            s("    email   ") + t("EMail"),
        };
        for (const QString& r : sinistra)
            riga(r);
        mpu.Bold(false);
        mpu.Xy(0, y);
        // Must have as many entries as `sinistra`, eight, since the printing goes on from where
        // this column ends. The empty entries hold rows open, and for suppliers the agent's row is
        // one of them. The last entry thus stands level with the e-mail address.
        const QString destra[] = {
            s("pagamento   ") + t("Pagamento") + u' ' + descrizione(db, "Pagamento", "Descrizione", t("Pagamento")),
            s("banca       ") + t("Banca") + u' ' + t("Agenzia"),
            s("cin/abi/cab ") + t("Cin") + u' ' + t("Abi") + u' ' + t("Cab") + u' ' + t("ContoBanca"),
            s("conto riep. ") + t("Conto") + u' ' + descrizione(db, "Conti", "Descrizione", t("Conto")),
            parte.clienti ? s("agente      ") + t("Agente") + u' ' + descrizione(db, "Agenti", "Nome", t("Agente"))
                          : QString(),
            QString(),
            QString(),
            s("controp./cod.iva ") + t("ContropFatture") + u' ' + t("CodIva"),
        };
        // The 39 leading spaces move the text into the right column. Empty entries go without
        // them, so that riga sees them as empty.
        for (const QString& r : destra)
            riga(r.isEmpty() ? r : spazi(39) + r);
        if (livello == Livello::TuttiDati) {
            // The same two-column step again: three rows on the left, blank for suppliers, then
            // back up for the three rows of the delivery address. The lines after them therefore
            // start at the same depth on both sides.
            y = mpu.Y();
            if (parte.clienti) {
                const QLocale l;
                // Formats with the default locale, so 12.5 shows as "12,5" under Italian settings.
                // A null discount shows as 0.
                const auto n = [&](const char* c) { return l.toString(rs->value(QString::fromLatin1(c)).toDouble()); };
                riga(s("    prezzo 1,2,3... ") + QString::number(rs->value(s("Prezzi123")).toInt()) + s(" sc. ") +
                     n("Sc1") + u' ' + n("Sc2") + u' ' + n("Sc3"));
                riga(s("    sc.finale       ") + n("ScCassa"));
                riga(s("    cod.esenz.iva   ") + t("EsenzioneIva") + u' ' +
                     descrizione(db, "CodiciIva", "Descrizione", t("EsenzioneIva")));
            } else {
                for (int i = 0; i < 3; ++i)
                    mpu.MPUVP(QString());
            }
            mpu.Xy(0, y);
            riga(spazi(39) + s("dest.merce  ") + t("RagSoc1Dest"));
            riga(spazi(51) + t("RagSoc2Dest"));
            riga(spazi(51) + t("CapDest") + u' ' + t("LocalitaDest") + u' ' + t("ProvDest"));
            // The notes for invoices are printed for customers only; those for delivery notes and
            // the contact below are printed for both sides.
            if (parte.clienti) {
                riga(s("    scritte x fatt. ") + t("VarieFat1"));
                riga(spazi(20) + t("VarieFat2"));
            }
            riga(s("    scritte x ddt   ") + t("VarieDdt1"));
            riga(spazi(20) + t("VarieDdt2"));
            riga(s("    all'attenz.     ") + t("AttenzOrd"));
        }
        mpu.MPUVP(QString());
        regola();
    }
    rs->mClose();
    mpu.EndDoc();
}

} // namespace parties
