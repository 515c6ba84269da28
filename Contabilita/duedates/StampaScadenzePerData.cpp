/*
 * Selects due dates and sends them to a fixed-width text print, a print on a layout template or a
 * spreadsheet, each of which starts from the rows that Righe builds. Righe reads the due dates
 * from one database, completes them with names from the other, and works out two amounts per row:
 * Mostrato for its line and Contato for the totals. Totali sums the second by column for both
 * prints. Stampa chooses between the two prints. The class holds only references, so the Globale
 * and both databases must outlive it.
 */
#include "Contabilita/duedates/StampaScadenzePerData.h"

#include "Contabilita/duedates/CampiStampa.h"
#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/shell/EuroLire.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/XlsCls.h"

#include <QHash>

#include <algorithm>

namespace duedates {

namespace {

// Fixed-width pictures of the text print; "ç" runs are amounts in the year's currency.
const QString H1 = QStringLiteral("                            $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ $$$$$$$$  ");
const QString H2 = QString(124, QLatin1Char('=')) + QLatin1Char('|');
const QString H3 = QStringLiteral("|scadenze per data $ $$$$$$$$$ da conto $$$$$$$$ a $$$$$$$$ dal $$$$$$$$$ $$$$$$$$$ "
                                  "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|");
const QString H4 = QStringLiteral("|$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$      da "
                                  "cod.pagam. $$$$ a $$$$                     |");
const QString H5 = QLatin1Char('|') + QString(123, QLatin1Char('-')) + QLatin1Char('|');
const QString H6 =
    QStringLiteral("|DATA SC.| cliente / fornitore                          |n.fatt. |n.prot|dt.fatt.|pag.|"
                   "   importo R.B.|  importo altri|ti|st|");
// R1 and R2 take the same ten fields in the same order and differ only in the column that field 8
// falls in: left for R.B., right for the others. The row loop can therefore fill the fields once
// and pick the picture last, but a change to one picture has to be made to the other as well.
const QString R1 =
    QString::fromUtf8("|$$$$$$$$|$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|$$$$$$$$|#####,|$$$$$$$$|$$$$|"
                      "ççççççççççççççç|               |$$|$$|");
const QString R2 =
    QString::fromUtf8("|$$$$$$$$|$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|$$$$$$$$|#####,|$$$$$$$$|$$$$|"
                      "               |ççççççççççççççç|$$|$$|");
// Five fields: the grand total, the two column totals, and the two narrow columns that hold type
// and state on the rows.
const QString T1 =
    QString::fromUtf8("|               totale çççççççççççççççç                                               "
                      "|ççççççççççççççç|ççççççççççççççç|$$|$$|");
const QString T2 = QString(125, QLatin1Char('='));

// Any code other than the customers' one reads as suppliers. The trailing blank matters, because
// Esporta joins "dal codice " straight onto it.
QString lato(const QString& cfp) {
    return cfp == ledger::kLatoCliente ? QStringLiteral("clienti ") : QStringLiteral("fornitori ");
}

} // namespace

// `pagina` is raised before it is printed, so a caller that starts from 0 gets page 1 and must
// pass the same variable again for each later page.
void IntestazioneModello(Mpu& st, const Globale& ge, int& pagina) {
    st.Modello_StImmaginiCornici(false);
    st.Modello_StCampo(QStringLiteral("DITTA"), ge.DittaCorrente);
    st.Modello_StCampo(QStringLiteral("ANNO"), ge.Anno);
    st.Modello_StCampo(QStringLiteral("DATASTAMPA"), data10(QDate::currentDate()));
    st.Modello_StCampo(QStringLiteral("Pag"), ++pagina);
}

// Field numbers are reused from line to line. Fields 1 and 2 first serve `riga1`; only when both
// lines are out are 1 to 6 filled for the caller's line. Filling them sooner would overwrite the
// company and the date before they print. The caller adds its own fields from 7 on.
void IntestazioneSelezioneTesto(Mpu& st, const Globale& ge, const SelezioneScadenze& o, const QString& riga1,
                                const QString& riga2) {
    st.ValoreCampo(1, ge.DittaCorrente);
    st.ValoreCampo(2, data8(QDate::currentDate()));
    st.MPUVP(riga1);
    st.MPUVP(riga2);
    st.ValoreCampo(1, o.CFP);
    st.ValoreCampo(2, o.DescrizioneLato);
    st.ValoreCampo(3, o.DaConto);
    st.ValoreCampo(4, o.AaConto);
    st.ValoreCampo(5, data8(o.DaDt));
    st.ValoreCampo(6, data8(o.AaDt));
}

void FinePaginaModello(Mpu& st, double& y, const std::function<void()>& intestazione) {
    // A line fits while at least one line spacing remains below `y`. With an end at 280 and a
    // spacing of 5, a line at 275 still prints and one at 276 goes to a new page.
    if (y <= st.R_yFine() - st.R_Interlinea())
        return;
    // This has to come before NewPage, so that the notice lands on the page being left; it uses
    // the spacing the test above keeps free.
    st.Modello_StCampo(QStringLiteral("R_DESCRIZIONE"), QStringLiteral("segue su pagina successiva"), y);
    st.NewPage();
    intestazione();
    y = st.R_yInizio();
}

StampaScadenzePerData::StampaScadenzePerData(Globale& ge, Mdb& contabilita, Mdb& scadenzario)
    : ge_(ge), contabilita_(contabilita), scadenzario_(scadenzario) {}

// Parties and payment codes come from the accounting database, the period from the open due dates
// of the side. Only the upper payment code is looked up: DaPagamento keeps its default, as do the
// agent, the paid flag and the print choices.
OpzioniScadenzePerData StampaScadenzePerData::Proposta(const QString& cfp) const {
    OpzioniScadenzePerData o;
    o.CFP = cfp;
    const QString tabella = cfp == ledger::kLatoFornitore ? QStringLiteral("Fornitori") : QStringLiteral("Clienti");
    o.DaConto = ge_.PrimoValore(contabilita_, tabella, QStringLiteral("Cod")).toString();
    o.AaConto = ge_.UltimoValore(contabilita_, tabella, QStringLiteral("Cod")).toString();
    o.DaDt = Scadenzario::PrimaScadenzaAperta(cfp, scadenzario_);
    o.AaDt = Scadenzario::UltimaScadenzaAperta(cfp, scadenzario_);
    o.AaPagamento = ge_.UltimoValore(contabilita_, QStringLiteral("Pagamento"), QStringLiteral("Cod")).toString();
    return o;
}

// Returns the rows by date, then protocol number, then party; the outputs keep this order and do
// not sort again.
std::vector<RigaScadenzaPerData> StampaScadenzePerData::Righe(const OpzioniScadenzePerData& o) const {
    // The values in `p` meet the question marks by position, so the two must change together. The
    // upper date is exclusive and one day later: an AaDt of 31.03.2024 becomes Dt < 01.04.2024,
    // which still takes in a due date stored as 31.03.2024 18:00.
    QString sql =
        QStringLiteral("SELECT * FROM Scadenze WHERE CFP = ? AND Conto >= ? AND Conto <= ? AND Pagamento >= ? "
                       "AND Pagamento <= ? AND Dt >= ? AND Dt < ?");
    // The last day counts whole, whatever time a due date carries.
    QVariantList p{o.CFP, o.DaConto, o.AaConto, o.DaPagamento, o.AaPagamento, o.DaDt, o.AaDt.addDays(1)};
    // States compare as text, which orders them correctly because the codes have two digits: '01'
    // and '10' come before '30'.
    if (!o.AnchePagate)
        sql += QStringLiteral(" AND Stato < '30'");
    sql += QStringLiteral(" ORDER BY Dt, NProt, Conto");
    const QString anagrafica = o.CFP == ledger::kLatoCliente ? QStringLiteral("Clienti") : QStringLiteral("Fornitori");
    // An agent left in the options has no effect on the suppliers' side.
    const bool filtroAgente = o.CFP == ledger::kLatoCliente && !o.SoloAgente.isEmpty();
    // One cache for each field looked up, since the key is the code alone: with a shared one, the
    // agent of a customer could come back as its company name. A lookup that finds nothing is
    // cached too and is not repeated for the next row.
    QHash<QString, QString> nomi, agenti, pagamenti;
    const auto cerca = [&](QHash<QString, QString>& cache, const QString& tabella, const QString& cod,
                           const QString& campo) {
        auto it = cache.find(cod);
        if (it == cache.end())
            it = cache.insert(cod, ge_.RicTabN(contabilita_, tabella, QStringLiteral("Cod"), cod, campo).toString());
        return *it;
    };

    std::vector<RigaScadenzaPerData> out;
    auto rs = scadenzario_.OpenRecordSet(sql, p, true, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        const auto v = [&](const char* c) { return rs->value(QString::fromLatin1(c)); };
        RigaScadenzaPerData r;
        r.Conto = v("Conto").toString();
        // The agent belongs to the customer's record in the other database, so it is tested here
        // and not in the query. `continue` still runs MoveNext, so a skipped row does not hold up
        // the loop.
        if (filtroAgente && cerca(agenti, QStringLiteral("Clienti"), r.Conto, QStringLiteral("Agente")) != o.SoloAgente)
            continue;
        r.Numero = v("Numero").toInt();
        r.Dt = v("Dt").toDate();
        r.Tipo = v("Tipo").toString();
        r.Stato = v("Stato").toString();
        r.Descrizione = v("Descrizione").toString();
        r.Pagamento = v("Pagamento").toString();
        r.NFat = v("NFat").toInt();
        r.NProt = v("NProt").toInt();
        r.DtFat = v("DtFat").toDate();
        r.ImportoE = v("ImportoE").value<Money>();
        r.ImportoPagatoE = v("ImportoPagatoE").value<Money>();
        const bool pagata = r.Stato >= ledger::kScadPagata;
        // In euro, an open due date shows and counts what is left, while a paid one shows its full
        // amount and counts nothing. With ImportoE 100 and 30 paid, state '10' gives 70 for both
        // amounts; state '30' gives Mostrato 100 and Contato 0. The lire branch takes one
        // difference for both, whatever the state.
        if (ge_.Euro) {
            const Money pagato = pagata ? r.ImportoE : r.ImportoPagatoE;
            r.Contato = r.ImportoE - pagato;
            r.Mostrato = pagata ? r.ImportoE : r.ImportoE - r.ImportoPagatoE;
        } else {
            // One currency per print: lines and totals in lire.
            r.Contato = r.Mostrato = v("Importo").value<Money>() - v("ImportoPagato").value<Money>();
        }
        r.RiBa = r.Tipo == ledger::kScadRiba;
        const int prima = v("PrimaScad").toInt(), ultima = v("Ultimascad").toInt();
        // A single instalment has equal first and last numbers and gets no note. The note ends
        // with a blank because the graphic print puts the payment code right behind it.
        if (prima != ultima)
            r.NotaRata = QStringLiteral("(scad.%1 di %2) ").arg(prima).arg(ultima);
        r.RagSoc = cerca(nomi, anagrafica, r.Conto, QStringLiteral("RagSoc1"));
        r.DescrizionePagamento =
            cerca(pagamenti, QStringLiteral("Pagamento"), r.Pagamento, QStringLiteral("Descrizione"));
        out.push_back(std::move(r));
    }
    rs->mClose();
    return out;
}

// Adds Contato, not Mostrato, so the lines of a euro print that lists paid due dates may add up to
// more than its totals: a paid R.B. of 100 next to an open one of 70 gives a total of 70.
TotaliScadenzePerData StampaScadenzePerData::Totali(const std::vector<RigaScadenzaPerData>& righe) {
    TotaliScadenzePerData t;
    for (const auto& r : righe)
        (r.RiBa ? t.RiBa : t.Altri) += r.Contato;
    return t;
}

TotaliScadenzePerData StampaScadenzePerData::StampaTesto(Mpu& st, const OpzioniScadenzePerData& o) const {
    const auto f = [&](const QString& figura) { return shell::EuroLire::FormatoEuroLire(ge_, figura); };
    // The header lines go out between the two setSettaIntestazione calls and the rows only after
    // Apri. A line moved into that span would become part of the header that each page repeats.
    st.setNumerazionePagine(true);
    st.LpFont(17);
    st.setSettaIntestazione(true);
    IntestazioneSelezioneTesto(st, ge_, o, H1, H2);
    // The same condition as the agent filter in Righe, so the header names an agent only when the
    // rows are really limited to one.
    st.ValoreCampo(7, o.CFP == ledger::kLatoCliente && !o.SoloAgente.isEmpty()
                          ? QStringLiteral("AGENTE ") + o.SoloAgente + QLatin1Char(' ') + o.DescrizioneAgente
                          : QString());
    st.MPUVP(H3);
    st.ValoreCampo(1, o.AnchePagate ? QStringLiteral("(le scadenze pagate, stato=30, non sono conteggiate nei totali)")
                                    : QString());
    st.ValoreCampo(2, o.DaPagamento);
    st.ValoreCampo(3, o.AaPagamento);
    st.MPUVP(H4);
    st.MPUVP(H5);
    st.MPUVP(H6);
    st.MPUVP(H5);
    st.setSettaIntestazione(false);
    st.Apri(0, 0);

    const auto righe = Righe(o);
    // Converted once before the loop, as the currency is the same for the whole print.
    const QString r1 = f(R1), r2 = f(R2);
    for (const auto& r : righe) {
        st.ValoreCampo(1, data8(r.Dt));
        st.ValoreCampo(2, r.Conto);
        st.ValoreCampo(3, r.RagSoc);
        // Goes in as text because its picture is a run of $, while NProt goes as a number into a
        // ##### picture.
        st.ValoreCampo(4, QString::number(r.NFat));
        st.ValoreCampo(5, r.NProt);
        st.ValoreCampo(6, data8(r.DtFat));
        st.ValoreCampo(7, r.Pagamento);
        st.ValoreCampo(8, QVariant::fromValue(r.Mostrato));
        st.ValoreCampo(9, r.Tipo);
        st.ValoreCampo(10, r.Stato);
        st.MPUVP(r.RiBa ? r1 : r2);
    }
    const auto t = Totali(righe);
    st.MPUVP(H5);
    st.ValoreCampo(1, QVariant::fromValue(t.RiBa + t.Altri));
    st.ValoreCampo(2, QVariant::fromValue(t.RiBa));
    st.ValoreCampo(3, QVariant::fromValue(t.Altri));
    // Type and state mean nothing on the total line, so both columns are blanked explicitly.
    st.ValoreCampo(4, QString());
    st.ValoreCampo(5, QString());
    st.MPUVP(f(T1));
    st.MPUVP(T2);
    st.EndDoc();
    return t;
}

// Each path ends the job, the failing one included, so the caller has none left to end. When the
// result is false, `totali` is left untouched.
bool StampaScadenzePerData::Stampa(Mpu& st, const OpzioniScadenzePerData& o, TotaliScadenzePerData* totali) const {
    TotaliScadenzePerData t;
    // The screen preview always gets the text print.
    if (o.StGrafico && !st.SuVideo()) {
        // Read before the document is opened, because the graphic print places its fields by their
        // names on the template.
        if (!st.Modello_LeggeFileTxt(ge_.DirIni + QStringLiteral("/Ini/KjSPD.mod"))) {
            st.EndDoc();
            return false;
        }
        t = stampaGrafica(st, o);
    } else {
        t = StampaTesto(st, o);
    }
    if (totali)
        *totali = t;
    return true;
}

// Each due date takes three lines in two row spacings; the page check runs before each line, so one due date may
// be split across two pages. Lines and totals are in the year's currency.
TotaliScadenzePerData StampaScadenzePerData::stampaGrafica(Mpu& st, const OpzioniScadenzePerData& o) const {
    // Automatic numbering is off because the page number is printed in the template's own field
    // "Pag".
    st.setNumerazionePagine(false);
    st.Apri(o.XTar + 10, 0);
    st.setMargineInferiore(0);
    int pagina = 0;
    intestazioneGrafica(st, o, pagina);
    const auto righe = Righe(o);
    double y = 0; // the first row goes where the template puts it
    for (const auto& r : righe) {
        finePagina(st, o, y, pagina);
        // The first row passes 0 and gets back the position the template gives it; the other
        // fields of the row then use that value. R_NUM therefore has to stay the first field
        // written.
        y = st.Modello_StCampo(QStringLiteral("R_NUM"), r.Numero, y);
        st.Modello_StCampo(QStringLiteral("R_DT"), data10(r.Dt), y);
        st.Modello_StCampo(QStringLiteral("R_DESCRIZIONE"), r.Conto + QLatin1Char(' ') + r.RagSoc, y);
        st.Modello_StCampo(QStringLiteral("R_NFAT"), r.NFat, y);
        st.Modello_StCampo(QStringLiteral("R_DTFAT"), data10(r.DtFat), y);
        st.Modello_StCampo(QStringLiteral("R_pagamento"), r.Pagamento, y);
        st.Modello_StCampo(r.RiBa ? QStringLiteral("R_IMPORTORB") : QStringLiteral("R_IMPORTOALTRI"),
                           QVariant::fromValue(r.Mostrato), y);
        // The asterisk is the mark that the header's note on paid due dates refers to.
        if (r.Stato >= ledger::kScadPagata)
            st.Modello_StCampo(QStringLiteral("R_PAGATA"), QStringLiteral("*"), y);
        st.Modello_StCampo(QStringLiteral("R_TIPO"), r.Tipo, y);
        st.Modello_StCampo(QStringLiteral("R_STATO"), r.Stato, y);
        y += st.PassoRighe(0.5);
        // `y` has moved, so the test is repeated. If the page breaks here, the description
        // continues on the next page without the number, date and amount above it.
        finePagina(st, o, y, pagina);
        st.Modello_StCampo(QStringLiteral("R_DESCRIZIONE"), r.Descrizione, y);
        y += st.PassoRighe(0.5);
        finePagina(st, o, y, pagina);
        st.Modello_StCampo(QStringLiteral("R_DESCRIZIONE1"),
                           r.NotaRata + r.Pagamento + QLatin1Char(' ') + r.DescrizionePagamento, y);
        y += st.R_Interlinea();
    }
    const auto t = Totali(righe);
    // The totals are written without a `y`, so they take the template's own place, and only on the
    // last page.
    st.Modello_StCampo(QStringLiteral("TOTALERB"), QVariant::fromValue(t.RiBa));
    st.Modello_StCampo(QStringLiteral("TOTALEALTRI"), QVariant::fromValue(t.Altri));
    st.EndDoc();
    return t;
}

// Runs at the start and again at each page break, so it builds the headings from the options alone
// and changes nothing but the page number.
void StampaScadenzePerData::intestazioneGrafica(Mpu& st, const OpzioniScadenzePerData& o, int& pagina) const {
    IntestazioneModello(st, ge_, pagina);
    st.Modello_StCampo(QStringLiteral("DESCRIZIONE0"),
                       QStringLiteral("dal ") + data10(o.DaDt) + QStringLiteral(" al ") + data10(o.AaDt));
    st.Modello_StCampo(QStringLiteral("DESCRIZIONE1"),
                       (o.CFP == ledger::kLatoCliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITORI")) +
                           QStringLiteral(" dal cod. ") + o.DaConto + QStringLiteral(" al cod. ") + o.AaConto);
    if (o.CFP == ledger::kLatoCliente && !o.SoloAgente.isEmpty())
        st.Modello_StCampo(QStringLiteral("DESCRIZIONE2"),
                           QStringLiteral("Agente ") + o.SoloAgente + QLatin1Char(' ') + o.DescrizioneAgente);
    st.Modello_StCampo(QStringLiteral("DESCRIZIONE3"),
                       QStringLiteral("da codice pagamento ") + o.DaPagamento + QStringLiteral(" a ") + o.AaPagamento);
    if (o.AnchePagate)
        st.Modello_StCampo(QStringLiteral("AnchePagate"),
                           QStringLiteral("le scadenze pagate* non sono conteggiate nei totali"));
}

// Ties the shared page break to this print's header. `pagina` is captured by reference, so the
// count carries on from page to page.
void StampaScadenzePerData::finePagina(Mpu& st, const OpzioniScadenzePerData& o, double& y, int& pagina) const {
    FinePaginaModello(st, y, [&] { intestazioneGrafica(st, o, pagina); });
}

// Takes ImportoE and ImportoPagatoE as stored, not Mostrato or Contato. The cells therefore hold
// euro amounts even in a year whose prints are in lire.
void StampaScadenzePerData::Esporta(XlsCls& xls, const OpzioniScadenzePerData& o) const {
    QString titolo = QStringLiteral("ditta ") + ge_.DittaCorrente + QLatin1Char('\n') + QStringLiteral("anno ") +
                     QString::number(ge_.Anno) + QStringLiteral(" data stampa ") + data10(QDate::currentDate());
    titolo += QStringLiteral("\r\nscadenze per data dal ") + data10(o.DaDt) + QStringLiteral(" al ") + data10(o.AaDt);
    titolo += QStringLiteral("\r\n") + lato(o.CFP) + QStringLiteral("dal codice ") + o.DaConto +
              QStringLiteral(" al ") + o.AaConto;
    if (o.CFP == ledger::kLatoCliente && !o.SoloAgente.isEmpty())
        titolo += QStringLiteral("\r\n agente ") + o.SoloAgente + QLatin1Char(' ') + o.DescrizioneAgente;
    titolo += QStringLiteral("\r\n dal pagamento ") + o.DaPagamento + QStringLiteral(" al ") + o.AaPagamento;
    if (o.AnchePagate)
        titolo += QStringLiteral("\r\n(anche scadenze pagate)");
    xls.ScriveCella(1, titolo, false, true);
    // The first call ends the title's row; the other five leave empty rows above the headings.
    for (int i = 0; i < 6; ++i)
        xls.FineRiga();
    // Headings and cells are tied by position alone: these fifteen texts must keep the order of
    // cells 1 to 15 below.
    const char* intestazioni[] = {"n.",
                                  "data scad.",
                                  "conto",
                                  "ragione sociale",
                                  "tipo",
                                  "n.fatt.",
                                  "data fatt.",
                                  "descrizione scadenza",
                                  "importo scadenza",
                                  "stato",
                                  "Importo Pagato",
                                  "Importo residuo",
                                  "codice pagamento",
                                  "descrizione pagamento",
                                  "scad. x di y"};
    long c = 0;
    for (const char* h : intestazioni)
        xls.ScriveCella(++c, QString::fromLatin1(h));
    xls.FineRiga();
    for (const auto& r : Righe(o)) {
        const Money residuo = r.ImportoE - r.ImportoPagatoE;
        const QVariant vuoto = QString();
        xls.ScriveCella(1, r.Numero);
        xls.ScriveCella(2, r.Dt);
        xls.ScriveCella(3, r.Conto);
        xls.ScriveCella(4, r.RagSoc);
        xls.ScriveCella(5, r.Tipo);
        xls.ScriveCella(6, r.NFat);
        xls.ScriveCella(7, r.DtFat);
        xls.ScriveCella(8, r.Descrizione);
        xls.ScriveCella(9, r.ImportoE.toDouble()); // a number cell
        xls.ScriveCella(10, r.Stato);
        xls.ScriveCella(11, r.ImportoPagatoE.isZero() ? vuoto : QVariant(r.ImportoPagatoE.toDouble()));
        // The remainder is blank for a paid state, even if the two amounts differ, and also when
        // nothing is left. With 100 due and 30 paid, state '10' writes 70 here and state '30'
        // writes a blank.
        xls.ScriveCella(12, r.Stato < ledger::kScadPagata && !residuo.isZero() ? QVariant(residuo.toDouble()) : vuoto);
        xls.ScriveCella(13, r.Pagamento);
        xls.ScriveCella(14, r.DescrizionePagamento);
        xls.ScriveCella(15, r.NotaRata);
        xls.FineRiga();
    }
}

} // namespace duedates
