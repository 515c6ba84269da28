/*
 * Prints due dates grouped by customer or supplier on a job handed in by the caller, and ends that
 * job itself. Stampa chooses graphic or text output, loads the due dates once through Righe, then
 * takes the parties in the order Conti gives and runs stampaConto for those that have rows.
 * stampaConto drives one party's heading, lines, month totals and closing totals. A Lavoro carries
 * what outlives a party, such as the converted pictures and the running totals, while page number,
 * month key and vertical position belong to a single party and travel by reference. Correct totals
 * depend on rows that arrive grouped by party and sorted by date.
 */
#include "Contabilita/duedates/StampaScadenzePerConto.h"

#include "Contabilita/duedates/CampiStampa.h"
#include "Contabilita/duedates/StampaScadenzePerData.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/shell/EuroLire.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"

#include <QHash>

#include <algorithm>

namespace duedates {

namespace {

// Fixed-width pictures of the text print; "ç" runs are amounts in the year's currency.
const QString H1 = QStringLiteral("                                                                  "
                                  "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ $$$$$$$$  ");
// H2 to T4 serve the detailed text print, ruled at 111 columns: here 110 signs and the closing
// bar. A column widened in one picture has to be widened in the heading, row and total pictures
// too, or the vertical bars no longer meet.
const QString H2 = QString(110, QLatin1Char('=')) + QLatin1Char('|');
const QString H3 =
    QStringLiteral("| scadenze  $$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ "
                   "dal $$$$$$$$ al $$$$$$$$ |");
const QString H4 = QStringLiteral("| $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$        "
                                  "da cod.pagam. $$$$ a $$$$    |");
const QString H5 = QLatin1Char('|') + QString(109, QLatin1Char('-')) + QLatin1Char('|');
const QString H6 = QStringLiteral("|   num.|data scad.|n.fatt.  dt.fatt. n.prot. |pag.  descrizione scadenza          "
                                  "|       importo |tipo|stato|");
const QString H7 = QStringLiteral("|-------|----------|--------------------------|------------------------------------"
                                  "|---------------|----|-----|");
const QString H8 =
    QString::fromUtf8("|       |          |      periodo precedente  |                                    "
                      "|ççççççççççççççç|    |     |");
const QString R1 =
    QString::fromUtf8("|######,| $$$$$$$$ |#######, $$$$$$$$ ######, | $$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$"
                      "|ççççççççççççççç| $$ | $$  |");
// Same columns and field order as R1, with round brackets in place of the bars around the amount,
// for paid due dates. The two must keep the same ten fields, because stampaConto sets the values
// without regard to which one it prints.
const QString R2 =
    QString::fromUtf8("|######,| $$$$$$$$ |#######, $$$$$$$$ ######, | $$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$"
                      "(ççççççççççççççç) $$ | $$  |");
const QString M1 =
    QString::fromUtf8("|-------|----------|--------------------------|---------------- totale mese ######,"
                      "|ççççççççççççççç|----|-----|");
const QString M2 = QStringLiteral("|       |          |                          |                                    "
                                  "|               |    |     |");
const QString T1 = QStringLiteral("|-------|----------|--------------------------|----|---------------|---------------"
                                  "|---------------|----|-----|");
const QString T2 =
    QString::fromUtf8("|       |          |       totale periodo     |    |               |               "
                      "|ççççççççççççççç|    |     |");
const QString T3 =
    QString::fromUtf8("|       |          |       totale al $$$$$$$$ |    |               |               "
                      "|ççççççççççççççç|    |     |");
const QString T4 = QString(111, QLatin1Char('='));
// S1 to S10 belong to the text summary with one total per party, ruled at 91 columns: a bar, 73
// for code and name, a bar, 15 for the amount, a bar.
const QString S1 = QStringLiteral("                            $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ $$$$$$$$  ");
const QString S2 = QString(90, QLatin1Char('=')) + QLatin1Char('|');
const QString S3 = QStringLiteral("| scadenze $ $$$$$$$$$ da conto $$$$$$$$ a $$$$$$$$ dal  $$$$$$$$$ $$$$$$$$$"
                                  "              |");
const QString S4 = QStringLiteral("|                                                  da cod.pagam. $$$$ a $$$$"
                                  "              |");
const QString S5 = QLatin1Char('|') + QString(89, QLatin1Char('-')) + QLatin1Char('|');
const QString S6 = QLatin1Char('|') + QString(73, QLatin1Char(' ')) + QStringLiteral("|       importo |");
const QString S7 = QLatin1Char('|') + QString(73, QLatin1Char('-')) + QLatin1Char('|') + QString(15, QLatin1Char('-')) +
                   QLatin1Char('|');
const QString SRiga = QString::fromUtf8("| $$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$"
                                        "|ççççççççççççççç|");
const QString S9 = QLatin1Char('|') + QString(73, QLatin1Char(' ')) + QString::fromUtf8("|ççççççççççççççç|");
const QString S10 = QString(91, QLatin1Char('='));

QVariant importo(Money m) {
    return QVariant::fromValue(m);
}

} // namespace

// State of one Stampa run, passed to the private methods, which are const and keep nothing in the
// class. It refers to the caller's job and options, so it must not outlive that call.
struct StampaScadenzePerConto::Lavoro {
    Lavoro(Mpu& s, const OpzioniScadenzePerConto& op, bool g) : st(s), o(op), grafica(g) {}
    Mpu& st;
    const OpzioniScadenzePerConto& o;
    bool grafica;
    // Cleared only when a party heading is really printed, so no page break or blank lines come
    // before the first one, even if parties without due dates in the period were passed over
    // earlier.
    bool primoConto = true;
    Money totaleGenerale;
    std::vector<TotaleConto> totali;
    // Pictures whose amount runs have already gone through FormatoEuroLire, converted once per run
    // rather than for each line.
    QString r1, r2, m1, h8, t2, t3, sRiga;
};

StampaScadenzePerConto::StampaScadenzePerConto(Globale& ge, Mdb& contabilita, Mdb& scadenzario)
    : ge_(ge), contabilita_(contabilita), scadenzario_(scadenzario) {}

OpzioniScadenzePerConto StampaScadenzePerConto::Proposta(const QString& cfp) const {
    OpzioniScadenzePerConto o;
    // Only the base part is assigned; the flags this print adds keep their false defaults.
    static_cast<SelezioneScadenze&>(o) = StampaScadenzePerData(ge_, contabilita_, scadenzario_).Proposta(cfp);
    return o;
}

QStringList StampaScadenzePerConto::Conti(const OpzioniScadenzePerConto& o) const {
    QString sql = QStringLiteral("SELECT Cod FROM ") +
                  (o.CFP == ledger::kLatoFornitore ? QStringLiteral("Fornitori") : QStringLiteral("Clienti")) +
                  QStringLiteral(" WHERE Cod >= ? AND Cod <= ?");
    QVariantList p{o.DaConto, o.AaConto};
    // The agent counts on the customer side alone; with suppliers chosen a filled SoloAgente is
    // ignored. The condition and its value are added together because values bind by position.
    if (o.CFP == ledger::kLatoCliente && !o.SoloAgente.isEmpty()) {
        sql += QStringLiteral(" AND Agente = ?");
        p << o.SoloAgente;
    }
    // This is the order in which parties are printed. Cod as second key keeps parties with the
    // same RagSoc1 in a fixed order.
    sql += o.PerDescrizione ? QStringLiteral(" ORDER BY RagSoc1, Cod") : QStringLiteral(" ORDER BY Cod");
    QStringList out;
    auto rs = contabilita_.OpenRecordSet(sql, p, true, true);
    for (; !rs->Eof(); rs->MoveNext())
        out << rs->value(QStringLiteral("Cod")).toString();
    rs->mClose();
    return out;
}

// Rows older than DaDt are returned as well, since the query sets no lower date limit: stampaConto
// sums them into the amount before the period. Filtering them out here would turn that amount into
// zero.
std::vector<RigaScadenzaPerConto> StampaScadenzePerConto::Righe(const OpzioniScadenzePerConto& o) const {
    // The last day counts whole, whatever time a due date carries; the payment range compares codes as text.
    QString sql = QStringLiteral("SELECT * FROM Scadenze WHERE CFP = ? AND Conto >= ? AND Conto <= ? AND Dt < ? "
                                 "AND COALESCE(Pagamento, '') >= ? AND COALESCE(Pagamento, '') <= ?");
    if (!o.AnchePagate)
        sql += QStringLiteral(" AND Stato < '30'");
    // Three things rest on this order: one unbroken run of rows per Conto for the index in Stampa,
    // earlier rows ahead of those of the period, and months that only go up for totaleMese.
    sql += QStringLiteral(" ORDER BY Conto, Dt, NFat");
    // With AaDt on 31 January the limit passed is 1 February, so a due date stored as 31 January
    // 15:00 is still taken.
    auto rs = scadenzario_.OpenRecordSet(
        sql, {o.CFP, o.DaConto, o.AaConto, o.AaDt.addDays(1), o.DaPagamento, o.AaPagamento}, true, true);
    DescrizioniPagamento pagamenti(ge_, contabilita_);
    std::vector<RigaScadenzaPerConto> out;
    for (; !rs->Eof(); rs->MoveNext()) {
        const auto v = [&](const char* c) { return rs->value(QString::fromLatin1(c)); };
        RigaScadenzaPerConto r;
        r.Conto = v("Conto").toString();
        r.Numero = v("Numero").toInt();
        r.NFat = v("NFat").toInt();
        r.NProt = v("NProt").toInt();
        r.Dt = v("Dt").toDate();
        r.DtFat = v("DtFat").toDate();
        r.Pagamento = v("Pagamento").toString();
        r.Descrizione = v("Descrizione").toString();
        r.Tipo = v("Tipo").toString();
        r.Stato = v("Stato").toString();
        r.ImportoE = v("ImportoE").value<Money>();
        r.ImportoPagatoE = v("ImportoPagatoE").value<Money>();
        r.Pagata = r.Stato >= ledger::kScadPagata;
        // With Euro set, a paid due date adds nothing to the totals, whatever its paid amount
        // says. An open one adds what is left: 100.00 with 30.00 paid adds 70.00.
        if (ge_.Euro)
            r.Contato = r.Pagata ? Money() : r.ImportoE - r.ImportoPagatoE;
        else
            r.Contato = v("Importo").value<Money>() - v("ImportoPagato").value<Money>();
        const int prima = v("PrimaScad").toInt(), ultima = v("Ultimascad").toInt();
        // Equal numbers, such as 1 and 1 for a single due date, leave the note empty. The trailing
        // blank separates it from the payment code that the graphic print puts right after it.
        if (prima != ultima)
            r.NotaRata = QStringLiteral("(scad.%1 di %2) ").arg(prima).arg(ultima);
        r.DescrizionePagamento = pagamenti(r.Pagamento);
        out.push_back(std::move(r));
    }
    rs->mClose();
    return out;
}

// Searches ContiClientiFornitori by side and code, once per column. With conSeconda the two parts
// are joined by a blank, which stays at the end when Descrizione2 is empty.
QString StampaScadenzePerConto::descrizioneConto(const QString& cfp, const QString& conto, bool conSeconda) const {
    const auto campo = [&](const char* c) {
        return ge_
            .RicTabN(contabilita_, QStringLiteral("ContiClientiFornitori"), QStringLiteral("CFP"), cfp,
                     QString::fromLatin1(c), QStringLiteral("Cod"), conto)
            .toString();
    };
    return conSeconda ? campo("Descrizione") + QLatin1Char(' ') + campo("Descrizione2") : campo("Descrizione");
}

// The job is ended on both ways out, so the caller must not print on st afterwards. totali is
// replaced, not added to, and stays untouched when the result is false.
bool StampaScadenzePerConto::Stampa(Mpu& st, const OpzioniScadenzePerConto& o, std::vector<TotaleConto>* totali) const {
    // The screen preview always gets the text print.
    Lavoro l(st, o, o.StGrafico && !st.SuVideo());
    const auto f = [&](const QString& figura) { return shell::EuroLire::FormatoEuroLire(ge_, figura); };
    l.r1 = f(R1);
    l.r2 = f(R2);
    l.m1 = f(M1);
    l.h8 = f(H8);
    l.t2 = f(T2);
    l.t3 = f(T3);
    l.sRiga = f(SRiga);
    // SoloTotale takes effect in text only; the graphic print lists the due dates regardless.
    // stampaConto and intestazione repeat this test, so the three have to change together.
    const bool sommario = o.SoloTotale && !l.grafica;
    if (l.grafica) {
        if (!st.Modello_LeggeFileTxt(ge_.DirIni + QStringLiteral("/Ini/KjSPC.mod"))) {
            st.EndDoc();
            return false;
        }
        st.setNumerazionePagine(false);
        st.Apri(o.XTar + 10, 0);
        st.setMargineInferiore(0);
    } else {
        st.setNumerazionePagine(true);
        if (sommario) {
            st.LpFont(12);
            st.setSettaIntestazione(true);
            IntestazioneSelezioneTesto(st, ge_, o, S1, S2);
            // No value is set here for the fields of S3, so it depends on what
            // IntestazioneSelezioneTesto leaves in place; a ValoreCampo put between the two could
            // overwrite it.
            st.MPUVP(S3);
            st.ValoreCampo(1, o.DaPagamento);
            st.ValoreCampo(2, o.AaPagamento);
            st.MPUVP(S4);
            st.MPUVP(S5);
            st.MPUVP(S6);
            st.MPUVP(S7);
            st.setSettaIntestazione(false);
        } else {
            st.LpFont(17);
        }
        st.Apri(0, 0);
    }
    st.PdfIndice(QStringLiteral("Sommario Conti"), true);

    const auto righe = Righe(o);
    // Each party's rows are found once, then read in sequence.
    QHash<QString, size_t> inizio;
    // Runs from the last row to the first because insert replaces an existing entry: for a party
    // on rows 4 to 6 it stores 6, then 5, then 4, and so ends on the first row. With no rows the
    // body is never entered.
    for (size_t i = righe.size(); i-- > 0;)
        inizio.insert(righe[i].Conto, i);
    // Conti decides which parties are printed, the rows only what is printed for them. Righe does
    // not look at the agent, so rows of another agent's customers are dropped here.
    for (const QString& conto : Conti(o)) {
        const auto it = inizio.constFind(conto);
        if (it != inizio.constEnd())
            stampaConto(l, conto, righe, *it);
    }
    if (sommario) {
        st.MPUVP(S5);
        // Equals the sum of the party lines above, which show the period amount without the
        // earlier one.
        st.ValoreCampo(1, importo(l.totaleGenerale));
        st.MPUVP(f(S9));
        st.MPUVP(S10);
    }
    st.EndDoc();
    if (totali)
        *totali = std::move(l.totali);
    return true;
}

// Reads rows from i until the party changes. Those before DaDt are only summed; the first one in
// the period brings out the heading, and as dates ascend the earlier amount is complete by then.
void StampaScadenzePerConto::stampaConto(Lavoro& l, const QString& conto,
                                         const std::vector<RigaScadenzaPerConto>& righe, size_t i) const {
    Mpu& st = l.st;
    const OpzioniScadenzePerConto& o = l.o;
    Money precedente, periodo, mese;
    int chiave = 0, pagina = 0;
    bool intestato = false;
    double y = st.R_yInizio();
    for (; i < righe.size() && righe[i].Conto == conto; ++i) {
        const RigaScadenzaPerConto& r = righe[i];
        if (r.Dt < o.DaDt) {
            precedente += r.Contato;
            continue;
        }
        if (!intestato) {
            intestazione(l, conto, pagina, precedente);
            intestato = true;
        }
        // Runs before the row is added: a due date of a new month must first close the month
        // before it, so that its own amount falls into the fresh total.
        if (o.TotaliMese)
            totaleMese(l, conto, y, pagina, chiave, r.Dt, mese);
        periodo += r.Contato;
        l.totaleGenerale += r.Contato;
        mese += r.Contato;
        // The summary needs the sums above too, so its rows are skipped only after them.
        if (o.SoloTotale && !l.grafica)
            continue;
        if (l.grafica) {
            // A due date takes two lines on the template, and the page end is checked before each,
            // so the second may fall on a new page.
            finePagina(l, conto, y, pagina);
            st.Modello_StCampo(QStringLiteral("R_NUM"), r.Numero, y);
            st.Modello_StCampo(QStringLiteral("R_DT"), data10(r.Dt), y);
            st.Modello_StCampo(QStringLiteral("R_NFAT"), r.NFat, y);
            st.Modello_StCampo(QStringLiteral("R_DTFAT"), data10(r.DtFat), y);
            st.Modello_StCampo(QStringLiteral("R_NPROT"), r.NProt, y);
            st.Modello_StCampo(QStringLiteral("R_DESCRIZIONE"), r.Descrizione, y);
            if (!r.Pagata) {
                st.Modello_StCampo(QStringLiteral("R_IMPORTO"), importo(r.ImportoE - r.ImportoPagatoE), y);
            } else {
                st.Modello_StCampo(QStringLiteral("R_PAGATA"), QStringLiteral("*"), y);
                st.Modello_StCampo(QStringLiteral("R_IMPORTO"), importo(r.ImportoE), y);
            }
            st.Modello_StCampo(QStringLiteral("R_TIPO"), r.Tipo, y);
            st.Modello_StCampo(QStringLiteral("R_STATO"), r.Stato, y);
            y += st.PassoRighe(0.5);
            finePagina(l, conto, y, pagina);
            st.Modello_StCampo(QStringLiteral("R_DESCRIZIONE1"),
                               r.NotaRata + r.Pagamento + QLatin1Char(' ') + r.DescrizionePagamento, y);
            y += st.R_Interlinea();
        } else {
            st.ValoreCampo(1, r.Numero);
            st.ValoreCampo(2, data8(r.Dt));
            st.ValoreCampo(3, r.NFat);
            st.ValoreCampo(4, data8(r.DtFat));
            st.ValoreCampo(5, r.NProt);
            st.ValoreCampo(6, r.Pagamento);
            st.ValoreCampo(7, r.Descrizione);
            // A paid due date shows its full amount, an open one what it adds to the totals. With
            // Euro set, a paid 100.00 reads (100.00) and leaves the totals unchanged.
            st.ValoreCampo(8, importo(r.Pagata ? r.ImportoE : r.Contato));
            st.ValoreCampo(9, r.Tipo);
            st.ValoreCampo(10, r.Stato);
            st.MPUVP(r.Pagata ? l.r2 : l.r1);
        }
    }
    if (!intestato)
        return; // nothing in the period: not even the earlier amount
    // The party's last month has no later due date to close it, so the empty date brings its total
    // out.
    if (o.TotaliMese)
        totaleMese(l, conto, y, pagina, chiave, {}, mese);
    totaliConto(l, conto, periodo, precedente);
    // Reached only with at least one due date in the period; a party with earlier amounts alone is
    // absent from the caller's list.
    l.totali.push_back({conto, precedente, periodo});
}

// Serves a party's first heading and, through finePagina, the following pages of the graphic
// print. pagina tells them apart: 0 on entry means a new party.
void StampaScadenzePerConto::intestazione(Lavoro& l, const QString& conto, int& pagina, Money precedente) const {
    const OpzioniScadenzePerConto& o = l.o;
    Mpu& st = l.st;
    if (o.SoloTotale && !l.grafica)
        return;
    const QString descrizione = descrizioneConto(o.CFP, conto, true);
    if (l.grafica) {
        // In the graphic print each further party starts on a new page; SaltoPag is consulted for
        // text only.
        if (pagina == 0 && !l.primoConto)
            st.NewPage();
    } else if (!l.primoConto) {
        if (o.SaltoPag) {
            st.NewPage();
        } else {
            st.MPUVP(QString());
            st.MPUVP(QString());
        }
    }
    l.primoConto = false;
    if (l.grafica) {
        IntestazioneModello(st, ge_, pagina);
        st.PdfIndice(conto + QLatin1Char(' ') + descrizione);
        if (o.AnchePagate)
            st.Modello_StCampo(QStringLiteral("ANCHEPAGATE"),
                               QStringLiteral("le scadenze pagate* non sono conteggiate nei totali"));
        st.Modello_StCampo(QStringLiteral("CONTO"), conto);
        st.Modello_StCampo(QStringLiteral("DESCRIZIONECONTO"), descrizione);
        st.Modello_StCampo(QStringLiteral("DADT"), data10(o.DaDt));
        st.Modello_StCampo(QStringLiteral("AADT"), data10(o.AaDt));
        st.Modello_StCampo(QStringLiteral("DApagamento"), o.DaPagamento);
        st.Modello_StCampo(QStringLiteral("Apagamento"), o.AaPagamento);
        // pagina was 0 before IntestazioneModello on the party's first page and is expected to be
        // 1 here. Later pages skip the earlier amount, which is why finePagina can pass an empty
        // one.
        if (pagina == 1) {
            st.Modello_StCampo(QStringLiteral("TOTALIPREC"), QStringLiteral("periodo precedente"));
            st.Modello_StCampo(QStringLiteral("importoPREC"), importo(precedente));
        }
        return;
    }
    st.ValoreCampo(1, ge_.DittaCorrente);
    st.ValoreCampo(2, data8(QDate::currentDate()));
    st.MPUVP(H1);
    st.PdfIndice(conto + QLatin1Char(' ') + descrizione);
    st.ValoreCampo(1, conto);
    st.ValoreCampo(2, descrizione);
    st.ValoreCampo(3, data8(o.DaDt));
    st.ValoreCampo(4, data8(o.AaDt));
    // H2 has no fields, so the four values set above are still waiting for H3, which prints them.
    st.MPUVP(H2);
    st.MPUVP(H3);
    st.ValoreCampo(1, o.AnchePagate ? QStringLiteral("(le scadenze pagate, stato=30, non sono conteggiate nei totali)")
                                    : QStringLiteral(" "));
    st.ValoreCampo(2, o.DaPagamento);
    st.ValoreCampo(3, o.AaPagamento);
    st.MPUVP(H4);
    st.MPUVP(H5);
    st.MPUVP(H6);
    st.MPUVP(H7);
    st.ValoreCampo(1, importo(precedente));
    st.MPUVP(l.h8);
}

// A due date of a later month prints the total of the month before it; no date prints the pending one.
void StampaScadenzePerConto::totaleMese(Lavoro& l, const QString& conto, double& y, int& pagina, int& chiave,
                                        const QDate& dt, Money& totaleMese) const {
    // Year and month form one growing number: December 2023 gives 202312 and January 2024 gives
    // 202401, so the comparison holds across years, and the remainder by 100 gives back the month,
    // 12.
    const int nuova = dt.isValid() ? dt.year() * 100 + dt.month() : 0;
    if (dt.isValid() && nuova <= chiave)
        return;
    // Key 0 means that no month is open yet: the party's first due date prints no total and only
    // sets the key.
    if (chiave != 0) {
        Mpu& st = l.st;
        const int mese = chiave % 100;
        if (l.grafica) {
            finePagina(l, conto, y, pagina);
            st.Modello_StCampo(QStringLiteral("R_DESCRIZIONE"),
                               QStringLiteral("                        totale mese  ") + QString::number(mese), y);
            st.Modello_StCampo(QStringLiteral("R_IMPORTO"), importo(totaleMese), y);
            y += st.R_Interlinea();
        } else {
            st.ValoreCampo(1, mese);
            st.ValoreCampo(2, importo(totaleMese));
            st.MPUVP(l.m1);
            st.MPUVP(M2);
        }
    }
    // Both refer to variables of stampaConto, which adds the current row to the emptied sum right
    // after this call.
    totaleMese = Money();
    chiave = nuova;
}

void StampaScadenzePerConto::finePagina(Lavoro& l, const QString& conto, double& y, int& pagina) const {
    // The heading callback works on the caller's own pagina, so the page count goes on through the
    // party.
    FinePaginaModello(l.st, y, [&] { intestazione(l, conto, pagina, Money()); });
}

void StampaScadenzePerConto::totaliConto(Lavoro& l, const QString& conto, Money periodo, Money precedente) const {
    Mpu& st = l.st;
    if (l.grafica) {
        st.Modello_StCampo(QStringLiteral("TOTALIP"), QStringLiteral("totale periodo"));
        st.Modello_StCampo(QStringLiteral("TOTALEPERIODO"), importo(periodo));
        // Formatta takes the date from value 1, so it has to be set before that call.
        st.ValoreCampo(1, data8(l.o.AaDt));
        st.Modello_StCampo(QStringLiteral("TOTALIAL"), st.Formatta(QStringLiteral("totale al $$$$$$$$")));
        // With 50.00 before the period and 120.00 in it, this prints 170.00.
        st.Modello_StCampo(QStringLiteral("TOTALEAL"), importo(periodo + precedente));
        return;
    }
    if (l.o.SoloTotale) {
        st.ValoreCampo(1, conto);
        // The summary line carries the first description only, while the headings join both.
        st.ValoreCampo(2, descrizioneConto(l.o.CFP, conto, false));
        st.ValoreCampo(3, importo(periodo));
        st.MPUVP(l.sRiga);
        return;
    }
    st.MPUVP(T1);
    st.ValoreCampo(1, importo(periodo));
    st.MPUVP(l.t2);
    st.ValoreCampo(1, data8(l.o.AaDt));
    st.ValoreCampo(2, importo(periodo + precedente));
    st.MPUVP(l.t3);
    st.MPUVP(T4);
}

} // namespace duedates
