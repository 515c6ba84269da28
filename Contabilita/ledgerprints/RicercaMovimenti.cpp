/*
 * Turns a set of search criteria into a parameterised SELECT over the movement lines joined to
 * their entries, then prints the lines it finds with debit and credit totals. The statement is
 * built first and holds the SQL text, its bound values and the sort separately; the print joins
 * text and sort, runs them and takes the criteria again only to describe the filters in the
 * heading. Both arguments of the print must therefore come from the same criteria, or the heading
 * would describe a different selection from the rows below it.
 */
#include "Contabilita/ledgerprints/RicercaMovimenti.h"

#include "Contabilita/ledgerprints/CorniceStampa.h"
#include "Contabilita/shell/EuroLire.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "platform/Letterale.h"

namespace ledgerprints {

namespace {

using platform::s;

// The text as typed, with the LIKE wildcards and the escape character taken literally.
QString letterale(QString t) {
    // The backslash has to be doubled first: done last, it would also double the ones just put
    // before % and _, and these would become wildcards again. A typed "5%_a" becomes "5\%\_a".
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'%', QStringLiteral("\\%"));
    t.replace(u'_', QStringLiteral("\\_"));
    return t;
}

} // namespace

// Builds the text and the values side by side: each ? appended to sql needs its value appended to
// parametri at the same point, since they are matched by position. Empty strings, invalid dates
// and a zero Commessa mean no filter, while the year and the amount range are always applied.
StatementRicerca statementRicerca(const CriteriRicerca& c) {
    StatementRicerca st;
    // The join is wrapped in an outer SELECT so that the conditions and the sort can use bare
    // column names; Anno and NumDoc exist in both tables and would be ambiguous without it. The
    // inner join leaves out a movement that has no matching entry in Articoli.
    st.sql = s("SELECT * FROM (SELECT m.Anno AS Anno, m.NumDoc AS NumDoc, m.Posi AS Posi, a.Dt AS Dt, a.NProt AS "
               "NProt, a.Riva AS Riva, m.Causale AS Causale, m.Categoria AS Categoria, m.Commessa AS Commessa, m.CFP "
               "AS CFP, m.Conto AS Conto, m.ImpoDare AS ImpoDare, m.ImpoAvere AS ImpoAvere, m.Descrizione AS "
               "Descrizione, a.NFat AS NFat, a.DtFat AS DtFat, m.ContoControp AS ContoControp FROM Movimenti m INNER "
               "JOIN Articoli a ON a.Anno = m.Anno AND a.NumDoc = m.NumDoc) WHERE Anno = ?");
    st.parametri << c.Anno;
    // Takes a condition with exactly one placeholder, which keeps text and values in step;
    // conditions with none or several are appended by hand below.
    const auto condizione = [&](const char* testo, const QVariant& v) {
        st.sql += s(" AND ") + s(testo);
        st.parametri << v;
    };
    if (c.DaDt.isValid())
        condizione("Dt >= ?", c.DaDt);
    // Comparing with the start of the following day keeps entries whose Dt carries a time: for an
    // end date of 31 March the test is Dt before 1 April.
    if (c.AaDt.isValid())
        condizione("Dt < ?", c.AaDt.addDays(1)); // the whole last day
    if (!c.Causale.isEmpty())
        condizione("Causale = ?", c.Causale);
    if (!c.Categoria.isEmpty())
        condizione("Categoria = ?", c.Categoria);
    if (c.Commessa != 0)
        condizione("Commessa = ?", c.Commessa);
    if (!c.CFP.isEmpty())
        condizione("CFP = ?", c.CFP);
    // Without a CFP filter this finds the code under whatever CFP value the lines carry.
    if (!c.Conto.isEmpty())
        condizione("Conto = ?", c.Conto);
    // Riva belongs to the entry, not to the line, so this filter accepts or rejects all the lines
    // of an entry together.
    if (!c.Riva.isEmpty())
        condizione("Riva = ?", c.Riva);
    // IFNULL makes a missing amount count as zero, so a line with NULL on the chosen side is left
    // out.
    if (c.lato == CriteriRicerca::Lato::Dare)
        st.sql += s(" AND IFNULL(ImpoDare, 0) <> 0");
    else if (c.lato == CriteriRicerca::Lato::Avere)
        st.sql += s(" AND IFNULL(ImpoAvere, 0) <> 0");
    // Matches the text anywhere in the description; the ESCAPE clause must name the same character
    // that letterale puts in. A filter of "10%" is bound as "%10\%%".
    if (!c.FiltroDescr.isEmpty())
        condizione("Descrizione LIKE ? ESCAPE '\\'", u'%' + letterale(c.FiltroDescr) + u'%');
    // Four placeholders, so the loop below binds the two bounds twice, first for the debit side
    // and then for the credit side. Both bounds are inclusive.
    st.sql += s(" AND ((IFNULL(ImpoDare, 0) >= ? AND IFNULL(ImpoDare, 0) <= ?) OR (IFNULL(ImpoAvere, 0) >= ? AND "
                "IFNULL(ImpoAvere, 0) <= ?))");
    for (Money v : {c.ImportoDa, c.ImportoAa, c.ImportoDa, c.ImportoAa})
        st.parametri << v.toDouble();
    // In each case campoIngresso is the leading column of sort. A new order needs its own case
    // here: with sort left empty, the statement would end in a bare ORDER BY.
    switch (c.ordine) {
    case CriteriRicerca::Ordine::Articolo:
        st.campoIngresso = s("NumDoc");
        st.sort = s("NumDoc,Posi");
        break;
    case CriteriRicerca::Ordine::NProt:
        st.campoIngresso = s("NProt");
        st.sort = s("NProt,Posi");
        break;
    case CriteriRicerca::Ordine::Data:
        st.campoIngresso = s("Dt");
        st.sort = s("Dt,NumDoc,Posi");
        break;
    case CriteriRicerca::Ordine::Descrizione:
        st.campoIngresso = s("Descrizione");
        st.sort = s("Descrizione,Dt,NumDoc,Posi");
        break;
    }
    st.ordine = s(" ORDER BY ") + st.sort;
    return st;
}

// Prints heading, rows and totals, ends the job and returns the totals. Each movement takes three
// printed lines. With no rows found, the heading and the totals line are still printed.
TotaliRicerca stampaRicerca(Globale& ge, Mdb& db, Mpu& mpu, const CriteriRicerca& c, const StatementRicerca& st) {
    // Fields are numbered from left to right within one figure, so the values for a line are set
    // just before it and changing a figure's fields means renumbering them.
    const auto riga = [&](const char* figura) { mpu.MPUVP(shell::EuroLire::FormatoEuroLire(ge, s(figura))); };
    const char* uguali = "==========================================================================================="
                         "=============================";
    mpu.setNumerazionePagine(true);
    mpu.LpFont(17, {}, false, false, false, 0);
    // The heading lines are all issued while this setting is on, and before Apri.
    mpu.setSettaIntestazione(true);
    mpu.ValoreCampo(1, ge.DittaCorrente);
    mpu.ValoreCampo(2, c.Anno);
    mpu.ValoreCampo(3, dataBreve(QDate::currentDate()));
    riga("                                                $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ Anno ####,     data stampa "
         "$$$$$$$$  ");
    riga(uguali);
    mpu.ValoreCampo(1, dataBreve(c.DaDt));
    mpu.ValoreCampo(2, dataBreve(c.AaDt));
    if (!c.Causale.isEmpty())
        mpu.ValoreCampo(3, s("solo causale ") + c.Causale);
    if (!c.CFP.isEmpty())
        mpu.ValoreCampo(4, s("solo CFP ") + c.CFP);
    if (!c.Conto.isEmpty())
        mpu.ValoreCampo(5, s("solo conto ") + c.Conto);
    if (c.lato != CriteriRicerca::Lato::Tutti)
        mpu.ValoreCampo(6, c.lato == CriteriRicerca::Lato::Dare ? s("solo DARE") : s("solo AVERE"));
    riga("| RICERCA MOVIMENTI  dal $$$$$$$$ al $$$$$$$$  $$$$$$$$$$$$$$$$ $$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$ "
         "$$$$$$$$$$$$$        |");
    // Only the values depend on the filter; the line itself is printed either way, so the heading
    // keeps the same number of lines.
    if (!c.Riva.isEmpty()) {
        mpu.ValoreCampo(1, s("solo registro iva "));
        mpu.ValoreCampo(2, c.Riva);
    }
    riga("|                                              $$$$$$$$$$$$$$$$$$ $$$$                                      "
         "           |");
    if (!c.Categoria.isEmpty())
        mpu.ValoreCampo(1, s("solo categoria ") + c.Categoria + u' ' + c.DescrizioneCategoria);
    if (c.Commessa != 0)
        mpu.ValoreCampo(2, s("solo commessa ") + QString::number(c.Commessa) + u' ' + c.DescrizioneCommessa);
    riga("| $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$   "
         "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|");
    riga("|---------------------------------------------------------------------------------------------------------"
         "-------------|");
    riga("| N.Art.  Data Reg| Conto                                         |N.Prot.  |             dare        avere "
         "|Reg.Iva   |");
    riga("|                 | Causale                                       |N.Fattura|                               "
         "|          |");
    riga("|                 | Descrizione                                   |Dt.Fatt. |                               "
         "|Controp   |");
    mpu.setSettaIntestazione(false);
    mpu.Apri(0, 0);

    TotaliRicerca tot;
    auto rs = db.OpenRecordSet(st.sql + st.ordine, st.parametri, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        ++tot.righe;
        const Money dare = rs->value(s("ImpoDare")).value<Money>();
        const Money avere = rs->value(s("ImpoAvere")).value<Money>();
        // Summed from the very rows being printed, so the totals cannot differ from the list.
        tot.dare += dare;
        tot.avere += avere;
        const QString conto = rs->value(s("Conto")).toString();
        const QString causale = rs->value(s("Causale")).toString();
        mpu.ValoreCampo(1, rs->value(s("NumDoc")).toInt());
        mpu.ValoreCampo(2, dataBreve(rs->value(s("Dt")).toDate()));
        mpu.ValoreCampo(3, conto);
        // The description is looked up by code and CFP together, as the code alone does not say
        // which side the account belongs to.
        mpu.ValoreCampo(4, ge.RicTabN(db, s("ContiClientiFornitori"), s("Cod"), conto, s("Descrizione"), s("CFP"),
                                      rs->value(s("CFP")).toString()));
        mpu.ValoreCampo(5, rs->value(s("NProt")).toInt());
        mpu.ValoreCampo(6, rs->value(s("Riva")).toString());
        riga(
            "| ######, $$$$$$$$| $$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|########,|                             "
            "  |$$$$      |");
        mpu.ValoreCampo(1, causale);
        mpu.ValoreCampo(2, ge.RicTabN(db, s("Causali"), s("Cod"), causale, s("Descrizione")));
        mpu.ValoreCampo(3, rs->value(s("NFat")).toInt());
        riga(
            "|                 | $$$$       $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$     |########,|                             "
            "  |          |");
        mpu.ValoreCampo(1, rs->value(s("Descrizione")).toString(), true);
        mpu.ValoreCampo(2, dataBreve(rs->value(s("DtFat")).toDate()));
        // One field carries the amount, and the same test on dare picks both the value and the
        // figure below, so the two must change together. With dare 0 and avere 25, field 3 holds
        // 25 and the second figure puts it in the credit column.
        mpu.ValoreCampo(3, QVariant::fromValue(dare != Money() ? dare : avere));
        mpu.ValoreCampo(4, rs->value(s("ContoControp")).toString());
        mpu.MPUVPmemo(shell::EuroLire::FormatoEuroLire(
            ge, dare != Money()
                    ? s("|                 |            §§§§§§§§§§§§§§§§§§§§§§§§§§§§§§     | $$$$$$$$|ççççççç"
                        "çççççççç                |$$$$$$$$$$|")
                    : s("|                 |            §§§§§§§§§§§§§§§§§§§§§§§§§§§§§§     | $$$$$$$$|       "
                        "         ççççççççççççççç|$$$$$$$$$$|")));
    }
    rs->mClose();
    riga("|-----------------|-----------------------------------------------|---------|-------------------------------|"
         "----------|");
    mpu.ValoreCampo(1, QVariant::fromValue(tot.dare));
    mpu.ValoreCampo(2, QVariant::fromValue(tot.avere));
    riga("|                 |                                               |         |ççççççççççççççç ççççççççççççççç|"
         "          |");
    riga(uguali);
    mpu.EndDoc();
    return tot;
}

} // namespace ledgerprints
