/*
 * Prints the lists of VAT settlements and of deferred-VAT invoices, and undoes a year's final
 * prints. The print functions share one pattern: numbered values are set with ValoreCampo, then a
 * fixed-width template passed to MPUVP lays them out, so values must be set before their line and
 * in the template's field order. Each function opens the job with Apri, walks a recordset and
 * closes with EndDoc. The invoice list and its date range use the same paid or unpaid filter, so
 * they agree on which invoices belong.
 */
#include "Contabilita/vatregisters/ElenchiIva.h"

#include "Contabilita/ledger/ValoreImporto.h"
#include "Contabilita/shell/EuroLire.h"
#include "Contabilita/vatregisters/Liquidazione.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "platform/Letterale.h"

namespace vatregisters {

namespace {

using platform::s;

// A missing DtIncasso is read as 1 January 1980, which counts as not paid; 2024-03-05 counts as
// paid. The two conditions are exact opposites, so an invoice falls in one list or the other. Both
// start with AND because they are appended to an existing WHERE.
const QString kPagate = QStringLiteral(" AND COALESCE(DtIncasso, '1980-01-01') > '1980-01-01'");
const QString kDaPagare = QStringLiteral(" AND COALESCE(DtIncasso, '1980-01-01') <= '1980-01-01'");

} // namespace

// The year travels as a bound value beside the text, so the caller must pass both on together. The
// query sets no row order.
std::pair<QString, QVariantList> SorgenteElencoChiusure(int anno) {
    return {s("SELECT r_descrizione as descrizione, r_impo as importo, mesetrimestre as periodo, n, anno FROM "
              "chiusiva WHERE anno = ?"),
            {anno}};
}

// Groups the stored lines by period, with a rule and a blank line at each change. This relies on
// the query's order: unsorted rows would open the same period more than once.
void StampaElencoChiusure(Globale& ge, Mdb& db, Mpu& st) {
    const QString sottolineato(82, u'_');
    st.setNumerazionePagine(false);
    st.LpFont(12, QString(), false, false, false, 0);
    // The heading lines are sent while this flag is on and before Apri, so it must go off again
    // before the body begins.
    st.setSettaIntestazione(true);
    st.ValoreCampo(1, ge.DittaCorrente);
    st.ValoreCampo(2, ge.Anno);
    st.MPUVP(shell::EuroLire::FormatoEuroLire(
        ge, s("ELENCO LIQUIDAZIONI IVA       $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ anno ####,")));
    st.MPUVP(QString());
    st.MPUVP(shell::EuroLire::FormatoEuroLire(ge, QString(73, u' ') + s("importo")));
    st.setSettaIntestazione(false);
    st.Apri(0, 0);
    st.setNumerazionePagine(true);
    auto rs = db.OpenRecordSet(s("SELECT r_descrizione AS descrizione, r_impo AS importo, mesetrimestre, n, anno FROM "
                                 "chiusiva WHERE anno = ? ORDER BY anno, mesetrimestre, n"),
                               {ge.Anno}, true);
    QString precedente;
    bool primo = true;
    // Built once because the template is the same for the rows with an amount: 60 characters of
    // text, then a 16-wide amount.
    const QString figura =
        shell::EuroLire::FormatoEuroLire(ge, s("   ") + QString(60, u'$') + u' ' + QString(16, u'ç'));
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString descrizione = rs->value(s("descrizione")).toString();
        // A description starting with 20 dashes is a stored separator. It becomes a blank line and
        // is skipped before the period test, so it cannot open a new group.
        if (descrizione.startsWith(QString(20, u'-'))) {
            st.MPUVP(QString());
            continue;
        }
        const QString periodo = rs->value(s("mesetrimestre")).toString();
        // The flag is needed because precedente starts empty: a first row whose period is empty
        // too would otherwise get no rule above it.
        if (primo || periodo != precedente) {
            st.MPUVP(sottolineato);
            st.MPUVP(QString());
            precedente = periodo;
            primo = false;
        }
        const Money importo = ledger::ValoreImporto(rs->value(s("importo")));
        st.ValoreCampo(1, descrizione);
        st.ValoreCampo(2, QVariant::fromValue(importo));
        // A zero amount uses a template without the amount field, leaving the column blank instead
        // of showing 0.
        st.MPUVP(importo.isZero() ? s("   ") + QString(60, u'$') + u' ' : figura);
    }
    rs->mClose();
    st.MPUVP(sottolineato);
    st.EndDoc();
}

// Prints one block per settlement, with an inner query for the registers of its period. Amounts
// stand in two columns: register VAT and its balance start after 79 characters, while credit,
// interest and payment start after 98. With 16 for the amount, the second column ends at 114, the
// width of the dashed rule, so a changed label needs its padding changed by as much.
void StampaElencoChiusureEffettuate(Globale& ge, Mdb& db, Mpu& st) {
    auto figura = [&](const QString& f) { return shell::EuroLire::FormatoEuroLire(ge, f); };
    const QString importo(16, u'ç');
    const QString trattino(114, u'-');
    st.setNumerazionePagine(false);
    st.LpFont(17, QString(), false, false, false, 0);
    st.setSettaIntestazione(true);
    for (int k = 0; k < 8; ++k)
        st.MPUVP(QString());
    st.ValoreCampo(1, ge.DittaCorrente);
    st.ValoreCampo(2, ge.Anno);
    st.MPUVP(s("ELENCO CHIUSURE IVA EFFETTUATE                    $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ anno ####,"));
    st.MPUVP(QString());
    st.MPUVP(s("   PERIODO        REGISTRO IVA                  da n.prot.  a"));
    st.setSettaIntestazione(false);
    st.Apri(0, 0);
    auto chiusure = db.OpenRecordSet(s("SELECT MeseTrimestre, Periodo, CreditoPrec, Importo1, ImportoInteressi, "
                                       "Importo, DaRiportare FROM ChiusureIva WHERE Anno = ? ORDER BY MeseTrimestre"),
                                     {ge.Anno}, true);
    for (; !chiusure->Eof(); chiusure->MoveNext()) {
        // Reads the settlement's current row, so it serves the settlement lines and not those of
        // the inner register loop.
        auto soldi = [&](const char* c) { return QVariant::fromValue(ledger::ValoreImporto(chiusure->value(s(c)))); };
        st.MPUVP(trattino);
        st.ValoreCampo(1, chiusure->value(s("MeseTrimestre")));
        st.ValoreCampo(2, chiusure->value(s("Periodo")));
        st.ValoreCampo(3, soldi("CreditoPrec"));
        st.MPUVP(figura(s("$$ ") + QString(25, u'$') + QString(51, u' ') + s("CREDITO PRECEDENTE ") + importo));
        // The inner join supplies the description and drops totals whose register is no longer in
        // RegistriIva.
        auto registri = db.OpenRecordSet(
            s("SELECT t.Riva AS Riva, r.Descrizione AS Descrizione, t.DaNProt AS DaNProt, t.AaNprot AS AaNprot, "
              "t.TotaleIva AS TotaleIva FROM TotaliIva t INNER JOIN RegistriIva r ON t.Riva = r.Cod WHERE t.CodIva "
              "= '' AND t.Anno = ? AND t.MeseTrimestre = ? ORDER BY t.Riva"),
            {ge.Anno, chiusure->value(s("MeseTrimestre"))}, true);
        for (; !registri->Eof(); registri->MoveNext()) {
            st.ValoreCampo(1, registri->value(s("Riva")));
            st.ValoreCampo(2, registri->value(s("Descrizione")));
            st.ValoreCampo(3, registri->value(s("DaNProt")));
            st.ValoreCampo(4, registri->value(s("AaNprot")));
            st.ValoreCampo(5, QVariant::fromValue(ledger::ValoreImporto(registri->value(s("TotaleIva")))));
            // 15 + 3 + 30 + 14 + 17 characters make 79, which lines the VAT up with the balance
            // printed below the registers.
            st.MPUVP(figura(QString(15, u' ') + s("$$ ") + QString(30, u'$') + s(" #####, #####,") + QString(17, u' ') +
                            importo + u' ' + QString(18, u'$')));
        }
        registri->mClose();
        st.ValoreCampo(1, soldi("Importo1"));
        st.MPUVP(figura(QString(52, u' ') + s("IVA DA VERSARE O A CREDITO ") + importo));
        // The interest line is left out altogether when there is none.
        if (!ledger::ValoreImporto(chiusure->value(s("ImportoInteressi"))).isZero()) {
            st.ValoreCampo(1, soldi("ImportoInteressi"));
            st.MPUVP(figura(QString(88, u' ') + s("INTERESSI ") + importo));
        }
        // An amount too small to pay was not paid: it went into the next settlement.
        const Money riportato = ledger::ValoreImporto(chiusure->value(s("DaRiportare")));
        // One of two figures closes the block: a DaRiportare of 12.50 is printed as carried
        // forward and Importo is not shown; with 0, Importo is printed. The paddings differ
        // because the labels do: 79 + 19 and 65 + 33 both give 98.
        st.ValoreCampo(1, riportato.isZero() ? soldi("Importo") : QVariant::fromValue(riportato));
        st.MPUVP(figura(riportato.isZero() ? QString(79, u' ') + s("VERSAMENTO/CREDITO ") + importo
                                           : QString(65, u' ') + s("RIPORTATO ALLA PROSSIMA CHIUSURA ") + importo));
    }
    chiusure->mClose();
    st.MPUVP(trattino);
    st.EndDoc();
}

void EliminaStampeDefinitiveAnno(Globale& ge, Mdb& db, int annoPagine) {
    corvasto::ScopedTransaction tx(ge.E());
    // Table names cannot be bound as parameters, so they come from this fixed list; the year is
    // bound.
    for (const char* t : {"UltProtStRegIva", "ChiusureIva", "ChiusIva"})
        db.Execute(s("DELETE FROM ") + s(t) + s(" WHERE anno = ?"), {ge.Anno});
    // The totals stay for the next print to rewrite, no longer marked as printed in final form.
    for (const char* t : {"TotaliIva", "TOTALIIVAEP"})
        db.Execute(s("UPDATE ") + s(t) + s(" SET Definitivo = 0 WHERE Anno = ?"), {ge.Anno});
    db.Execute(s("UPDATE CreditoIva SET CreditoIva = 0 WHERE Cod = '01'"));
    // The page counter has a key per year, such as RivaUnico2024. Its year comes from annoPagine,
    // while the deletions above go by ge.Anno.
    MemorizzaPagina(db, s("RivaUnico") + QString::number(annoPagine), 0);
    tx.commit();
}

std::pair<QDate, QDate> DateFattSosp(Mdb& db, const QString& riva, bool pagate) {
    // No year is set, so the range can span several years of the register.
    auto rs = db.OpenRecordSet(s("SELECT MIN(Dt) AS da, MAX(Dt) AS aa FROM Articoli WHERE Riva = ? AND Ep <> 0") +
                                   (pagate ? kPagate : kDaPagare),
                               {riva}, true);
    QDate da = Globale::Dt010180(), aa = Globale::Dt010180();
    // MIN and MAX over no rows still return one row, holding nulls; it is the null test that
    // detects an empty list.
    if (!rs->Eof() && !rs->value(s("da")).isNull()) {
        // The first ten characters drop a time part: "2024-03-05 00:00:00" is parsed as
        // 2024-03-05.
        da = QDate::fromString(rs->value(s("da")).toString().left(10), Qt::ISODate);
        aa = QDate::fromString(rs->value(s("aa")).toString().left(10), Qt::ISODate);
    }
    rs->mClose();
    return {da, aa};
}

// Both ends of the period are included, so the dates from DateFattSosp cover the whole list. The
// heading goes out as ordinary lines after Apri, unlike in the settlement lists.
void StampaElencoFattSosp(Globale& ge, Mdb& db, Mpu& st, const QString& riva, const QDate& da, const QDate& aa,
                          bool pagate) {
    const QString riga(118, u'-');
    st.LpFont(17, QString(), false, false, false, 0);
    st.Apri(0, 0);
    st.ValoreCampo(1, ge.DittaCorrente);
    st.ValoreCampo(2, QDate::currentDate().toString(s("dd/MM/yy")));
    st.MPUVP(QString(60, u' ') + QString(30, u'$') + u' ' + QString(8, u'$') + s("  "));
    st.MPUVP(riga);
    st.ValoreCampo(1, da.toString(s("dd/MM/yy")));
    st.ValoreCampo(2, aa.toString(s("dd/MM/yy")));
    st.MPUVP(s("ELENCO FATTURE AD ESIGIBILTA' IVA DIFFERITA  dal $$$$$$$$ al $$$$$$$$        "));
    st.MPUVP(s("Registro IVA ") + riva + u' ' +
             ge.RicTabN(db, s("RegistriIva"), s("Cod"), riva, s("Descrizione")).toString());
    st.MPUVP(pagate ? s("solo fatture pagate") : s("solo fatture non pagate"));
    st.MPUVP(riga);
    st.MPUVP(s("ragione sociale ed estremi fattura  anno  data reg.    art.  n.prot. n.fatt.   imponibile             "
               "iva   data pagam."));
    Money totImponibile, totIva;
    auto articoli = db.OpenRecordSet(s("SELECT Anno, NumDoc, Dt, NProt, NFat, Conto, CFP, DtIncasso FROM Articoli "
                                       "WHERE Riva = ? AND Ep <> 0 AND Dt >= ? AND Dt <= ?") +
                                         (pagate ? kPagate : kDaPagare) + s(" ORDER BY NProt"),
                                     {riva, da, aa}, true);
    for (; !articoli->Eof(); articoli->MoveNext()) {
        const QString conto = articoli->value(s("Conto")).toString();
        // The account code is looked up together with its CFP, the pair that identifies the name.
        const QString nome = ge.RicTabN(db, s("ContiClientiFornitori"), s("cod"), conto, s("descrizione"), s("cfp"),
                                        articoli->value(s("CFP")))
                                 .toString();
        // One line is printed per row of type 3: an invoice with two of them appears twice, each
        // time with its own amounts, and one with none does not appear.
        auto righe = db.OpenRecordSet(s("SELECT Descrizione, Imponibile, Iva FROM Movimenti WHERE Anno = ? AND "
                                        "NumDoc = ? AND TIPORIGA = 3 ORDER BY NumDoc, Posi"),
                                      {articoli->value(s("Anno")), articoli->value(s("NumDoc"))}, true);
        for (; !righe->Eof(); righe->MoveNext()) {
            const Money imponibile = ledger::ValoreImporto(righe->value(s("Imponibile")));
            const Money iva = ledger::ValoreImporto(righe->value(s("Iva")));
            // Account, name and description share one 35-character column as three lines of text,
            // which is why the row goes through MPUVPmemo.
            st.ValoreCampo(1, conto + s("\r\n") + nome + s("\r\n") + righe->value(s("Descrizione")).toString(), true);
            st.ValoreCampo(2, articoli->value(s("Anno")));
            st.ValoreCampo(3, articoli->value(s("Dt")).toDate().toString(s("dd/MM/yy")));
            st.ValoreCampo(4, articoli->value(s("NumDoc")));
            st.ValoreCampo(5, articoli->value(s("NProt")));
            st.ValoreCampo(6, articoli->value(s("NFat")));
            st.ValoreCampo(7, QVariant::fromValue(imponibile));
            st.ValoreCampo(8, QVariant::fromValue(iva));
            // The template has this field in both lists, so the unpaid one fills it with an empty
            // text.
            st.ValoreCampo(9, pagate ? articoli->value(s("DtIncasso")).toDate().toString(s("dd/MM/yy")) : QString());
            st.MPUVPmemo(QString(35, QChar(0xA7)) + s(" ####, $$$$$$$$ ######, ######, ######, ###.###.###,### "
                                                      "###.###.###,###   $$$$$$$$  "));
            // Summed from the printed rows, so the totals match what the list shows.
            totImponibile += imponibile;
            totIva += iva;
        }
        righe->mClose();
    }
    articoli->mClose();
    st.MPUVP(s(" "));
    st.ValoreCampo(1, QVariant::fromValue(totImponibile));
    st.ValoreCampo(2, QVariant::fromValue(totIva));
    st.MPUVP(QString(67, u' ') + s("totali  ###.###.###,### ###.###.###,###    "));
    st.MPUVP(riga);
    st.EndDoc();
}

} // namespace vatregisters
