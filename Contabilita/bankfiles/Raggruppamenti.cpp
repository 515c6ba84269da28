/*
 * Replaces several open due dates with one: each old row is read again and deleted, and a single
 * row with the sum of the open amounts is inserted, all in one transaction. The Ri.Ba. rules find
 * their groups by customer, due date and payment code, print them, and write only in a final run.
 * The transfers rules work in two calls: Seleziona checks the ticked numbers and keeps them, then
 * Conferma merges what was kept. Rows that are gone or no longer open when the writing starts are
 * left out of the total and reported after the commit.
 */
#include "Contabilita/bankfiles/Raggruppamenti.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/windows/LavoroStampa.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"

#include <QDateTime>
#include <optional>

namespace bankfiles {

namespace {

// An Interlocutore without `chiede` answers No; one without `avvisa` hears nothing.
bool chiede(const rows::Interlocutore& chi, const QString& domanda) {
    // Because silence counts as No, neither a final Ri.Ba. run nor a merge of transfers goes ahead
    // without someone to confirm it.
    return chi.chiede && chi.chiede(domanda);
}

void avvisa(const rows::Interlocutore& chi, const QString& testo) {
    if (chi.avvisa)
        chi.avvisa(testo);
}

// A null column gives an empty string, so Gruppi treats a null payment code and an empty one as
// equal.
QString T(mRecordSet& rs, const char* campo) {
    return rs.value(QString::fromLatin1(campo)).toString();
}
// A null column gives a default Money, the counterpart of the IFNULL(..., 0) in the list queries.
Money Importo(mRecordSet& rs, const char* campo) {
    return rs.value(QString::fromLatin1(campo)).value<Money>();
}

// conNome may be true only for a query that joins the party table: the SELECT * FROM Scadenze used
// by Seleziona does not ask for RagSoc1.
RigaRaggruppamento Riga(mRecordSet& rs, bool conNome = false) {
    RigaRaggruppamento r;
    r.Numero = rs.value(QStringLiteral("Numero")).toInt();
    r.NFat = rs.value(QStringLiteral("NFat")).toInt();
    r.DtFat = rs.value(QStringLiteral("DtFat")).toDate();
    r.Dt = rs.value(QStringLiteral("Dt")).toDate();
    r.ImportoE = Importo(rs, "ImportoE");
    r.ImportoPagatoE = Importo(rs, "ImportoPagatoE");
    r.Descrizione = T(rs, "Descrizione");
    r.Pagamento = T(rs, "Pagamento");
    r.Conto = T(rs, "Conto");
    if (conNome)
        r.RagSoc1 = T(rs, "RagSoc1");
    return r;
}

// The row as it was read, still open: deleted, and its open amount given back. Anything else leaves it alone.
std::optional<Money> Elimina(Mdb& scad, const RigaRaggruppamento& r) {
    // Only r.Numero is used; state and amounts come from the row as it stands now. A payment
    // recorded after the list was read is thus respected: 100 due with 30 paid gives back 70, even
    // if r still says 100. An empty result means that nothing was deleted.
    auto rs =
        scad.OpenRecordSet(QStringLiteral("SELECT Stato, ImportoE, ImportoPagatoE FROM Scadenze WHERE Numero = ?"),
                           QVariantList{r.Numero}, true);
    // Stato is text and is compared character by character, which orders the codes properly as
    // long as they have the same width, like the '00' of a new row.
    const bool aperta = !rs->Eof() && T(*rs, "Stato") < ledger::kScadSospesa;
    const Money aperto = aperta ? Importo(*rs, "ImportoE") - Importo(*rs, "ImportoPagatoE") : Money();
    rs->mClose();
    if (!aperta)
        return std::nullopt;
    scad.Execute(QStringLiteral("DELETE FROM Scadenze WHERE Numero = ?"), {r.Numero});
    return aperto;
}

QVariant Soldi(Money m) {
    return QVariant::fromValue(m);
}

const QString Trattini(117, u'-');

} // namespace

// The total is a sum of euro amounts whatever the company keeps: its lire are always worked out from it.
qint32 CreaRibaRaggruppata(Globale&, Mdb& scad, const Raggruppata& r) {
    const Money lire = ledger::Creamov::EuroInLire(r.Totale, true);
    // Serves transfers as well as Ri.Ba.: CFP and Tipo make the difference. The row starts open
    // ('00') with nothing paid, since the total already leaves out what was paid on the old rows.
    // NFat is 0, and FonteRiba asks for NFat <> 0, so a merged Ri.Ba. is not offered for grouping
    // again. In the parameters the euro amount comes before the lire, following the column list.
    scad.Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Dt, Tipo, Stato, Articolo, Riva, NProt, NFat, "
                                "Programma, ImportoE, Importo, ImportoPagato, ImportoPagatoE, Descrizione, Pagamento, "
                                "BancaPresentaz, Ndistinta, DtPres) VALUES (?, ?, ?, ?, '00', 0, '', 0, 0, 'RaggRiba', "
                                "?, ?, 0, 0, ?, ?, '', 0, ?)"),
                 {r.CFP, r.Conto, r.Dt, r.Tipo, Soldi(r.Totale), Soldi(lire), r.Descrizione.left(64), r.Pagamento,
                  QDate::currentDate()}); // a presentation day, as on a slip
    // The new row's number is read back as the highest one, which counts on Numero growing with
    // each insert. Both callers are still inside their transaction here.
    auto rs = scad.OpenRecordSet(QStringLiteral("SELECT MAX(Numero) AS n FROM Scadenze"), QVariantList{}, true);
    const qint32 n = rs->value(QStringLiteral("n")).toInt();
    rs->mClose();
    return n;
}

// Sum of the open amounts as they were read, used for the report. The amount written by Esegue is
// summed again from what Elimina gives back.
Money GruppoRiba::Totale() const {
    Money t;
    for (const RigaRaggruppamento& r : Righe)
        t += r.Aperto();
    return t;
}

// ---------------------------------------------------------------- Ri.Ba.

RaggruppamentoRiba::RaggruppamentoRiba(Globale& ge, Mdb& scadenzario, rows::Interlocutore chi)
    : ge_(ge), scad_(scadenzario), chi_(std::move(chi)) {
    // Starting range for a caller that sets none; the window overwrites both dates from its
    // fields.
    DaData = Globale::Dt010180();
    AaData = QDate::currentDate();
}

namespace {
// Shared by the group list, the detail and the final run, so that all three see the same rows. Its
// two placeholders come first, so every parameter list must begin with the first day and the day
// after the last. The inner join leaves out due dates whose customer is not in Clienti.
const QString FonteRiba = QStringLiteral(
    " FROM Scadenze INNER JOIN Clienti ON Scadenze.Conto = Clienti.Cod WHERE Scadenze.CFP = 'C' AND "
    "Scadenze.Tipo = '03' AND Scadenze.Stato < '20' AND Scadenze.NFat <> 0 AND Scadenze.Dt >= ? AND Scadenze.Dt < ?");
}

// The third placeholder exists only when SoloCliente is set, and ParametriGruppi makes the same
// test: change one and the other must follow. Payment code is part of the key, so one customer
// with two codes on the same day gives two groups. Groups of a single row are listed too, though
// Esegue leaves them as they are.
QString RaggruppamentoRiba::SqlGruppi() const {
    return QStringLiteral("SELECT Scadenze.Conto AS Cliente, Clienti.RagSoc1, Scadenze.Dt AS DataScad, COUNT(*) AS "
                          "n_riba, SUM(Scadenze.ImportoE - IFNULL(Scadenze.ImportoPagatoE, 0)) AS Importo, "
                          "Scadenze.Pagamento AS Pag") +
           FonteRiba + (SoloCliente.isEmpty() ? QString() : QStringLiteral(" AND Scadenze.Conto = ?")) +
           QStringLiteral(" GROUP BY Scadenze.Conto, Clienti.RagSoc1, Scadenze.Dt, Scadenze.Pagamento "
                          "ORDER BY Scadenze.Conto, Scadenze.Dt, Scadenze.Pagamento");
}

// Used with SqlGruppi and with the query of Gruppi, which have their placeholders in the same
// order. With a last day of 31 March the limit is "before 1 April", so a due date of 31 March at
// 15:00 is included.
QVariantList RaggruppamentoRiba::ParametriGruppi() const {
    // The last day counts whole, whatever time a due date carries.
    QVariantList p{DaData, AaData.addDays(1)};
    if (!SoloCliente.isEmpty())
        p << SoloCliente;
    return p;
}

// IFNULL on the payment code is needed because a plain comparison with null is never true, and the
// rows of a group without a code would not appear.
QString RaggruppamentoRiba::SqlDettaglio() const {
    return QStringLiteral("SELECT Scadenze.Dt AS DataScad, Scadenze.ImportoE - IFNULL(Scadenze.ImportoPagatoE, 0) AS "
                          "Importo, SUBSTR(Scadenze.Descrizione, 1, 30) AS [Descrizione-Riferimenti], Scadenze.NFat AS "
                          "NFatt, Scadenze.DtFat AS [Data Fatt], Scadenze.Pagamento AS pag, Scadenze.Numero") +
           FonteRiba +
           QStringLiteral(" AND Scadenze.Conto = ? AND Scadenze.Dt = ? AND IFNULL(Scadenze.Pagamento, '') = ? "
                          "ORDER BY Scadenze.NFat");
}

// The range is passed even though dt already names the day, because the first two placeholders
// belong to FonteRiba.
QVariantList RaggruppamentoRiba::ParametriDettaglio(const QString& conto, const QDate& dt,
                                                    const QString& pagamento) const {
    return {DaData, AaData.addDays(1), conto, dt, pagamento};
}

// Builds the groups in one pass, opening a new one whenever customer, payment code or due date
// differs from the group before. This works only because the ORDER BY puts equal keys next to each
// other. Rows (A, 10 May, X), (A, 10 May, X), (A, 10 May, Y) give a group of two and a group of
// one.
std::vector<GruppoRiba> RaggruppamentoRiba::Gruppi() const {
    QString sql = QStringLiteral("SELECT Scadenze.*, Clienti.RagSoc1") + FonteRiba;
    if (!SoloCliente.isEmpty())
        sql += QStringLiteral(" AND Scadenze.Conto = ?");
    sql += QStringLiteral(" ORDER BY Scadenze.Conto, Scadenze.Dt, Scadenze.Pagamento, Scadenze.NFat");
    std::vector<GruppoRiba> gruppi;
    auto rs = scad_.OpenRecordSet(sql, ParametriGruppi(), true);
    for (; !rs->Eof(); rs->MoveNext()) {
        const RigaRaggruppamento r = Riga(*rs, true);
        // Reading Righe.front() is allowed because each new group receives its first row straight
        // after being added.
        if (gruppi.empty() || gruppi.back().Conto != r.Conto || gruppi.back().Pagamento != r.Pagamento ||
            gruppi.back().Righe.front().Dt != r.Dt)
            gruppi.push_back({r.Conto, r.RagSoc1, r.Pagamento, r.Dt, {}});
        gruppi.back().Righe.push_back(r);
    }
    rs->mClose();
    return gruppi;
}

// Lists the invoice numbers and adds the month's name when all the invoices share it. Invoices 12
// and 15, both of March, give "fatt.n.12-15- " followed by the description of code "03" in Mesi;
// if one is of April, only the numbers remain. CreaRibaRaggruppata stores at most 64 characters of
// it.
QString RaggruppamentoRiba::TestoDescrizione(const GruppoRiba& g) const {
    QString t = QStringLiteral("fatt.n.");
    int mese = 0; // -1: invoices of more than one month
    for (const RigaRaggruppamento& r : g.Righe) {
        t += QString::number(r.NFat) + u'-';
        const int m = r.DtFat.isValid() ? r.DtFat.month() : 0;
        // The first row is recognised by its address, which works because r is a reference into
        // Righe. A missing invoice date counts as month 0, so undated invoices add no name. Once
        // mese is -1 it stays so, as no m can equal it.
        if (&r == &g.Righe.front())
            mese = m;
        else if (m != mese)
            mese = -1;
    }
    t += u' ';
    if (mese > 0)
        t += ge_.RicTabN(QStringLiteral("contabilita"), QStringLiteral("Mesi"), QStringLiteral("Cod"),
                         QStringLiteral("%1").arg(mese, 2, 10, QLatin1Char('0')), QStringLiteral("Descrizione"))
                 .toString();
    return t;
}

// The numbered values are set before the line that uses them, one for each run of $ or # in its
// mask, from left to right. Adding a column means changing both the mask and the numbering.
void RaggruppamentoRiba::stampa(Mpu& st, const std::vector<GruppoRiba>& gruppi, bool prova) const {
    st.LpFont(17);
    st.MPUVP(Trattini);
    st.ValoreCampo(1, DaData);
    st.ValoreCampo(2, AaData);
    // The third heading field marks a final run; in a trial it shows the chosen customer, or stays
    // blank when all customers are included.
    QString terzo;
    if (!prova)
        terzo = QStringLiteral("DEFINITIVO");
    else if (!SoloCliente.isEmpty())
        terzo = SoloCliente + u' ' +
                ge_.RicTabN(QStringLiteral("contabilita"), QStringLiteral("Clienti"), QStringLiteral("Cod"),
                            SoloCliente, QStringLiteral("RagSoc1"))
                    .toString();
    st.ValoreCampo(3, terzo);
    st.MPUVP(QStringLiteral("RAGGRUPPAMENTO RIBA DA DATA SCAD $$$$$$$$ A $$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$"));
    st.MPUVP(Trattini);
    st.MPUVP(QStringLiteral("cliente                                n.fatt. data ft. data sc.        importo  "
                            "riferimenti fatture                      "));
    for (const GruppoRiba& g : gruppi) {
        // A group of one prints its customer on the row itself and has no total line, since
        // nothing will be merged. In larger groups the rows leave the customer blank, and the
        // closing line gives customer, due date, total and the description meant for the merged
        // row.
        const bool solo = g.Righe.size() == 1;
        for (const RigaRaggruppamento& r : g.Righe) {
            st.ValoreCampo(1, solo ? g.Conto + u' ' + g.RagSoc1 : QString());
            st.ValoreCampo(2, r.NFat);
            st.ValoreCampo(3, r.DtFat);
            st.ValoreCampo(4, r.Dt);
            st.ValoreCampo(5, Soldi(r.Aperto()));
            st.ValoreCampo(6, r.Descrizione);
            st.MPUVP(QStringLiteral("$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ ######, $$$$$$$$ $$$$$$$$ ###.###.###,### "
                                    "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$"));
        }
        if (!solo) {
            st.ValoreCampo(1, g.Conto + u' ' + g.RagSoc1);
            st.ValoreCampo(2, g.Dt);
            st.ValoreCampo(3, Soldi(g.Totale()));
            st.ValoreCampo(4, TestoDescrizione(g));
            st.MPUVP(QStringLiteral("$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$                 $$$$$$$$ "
                                    "###.###.###,### $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$"));
        }
        st.MPUVP(Trattini);
    }
}

// Reads, prints, and only in a final run writes. The same vector feeds the report and the merge,
// so the groups printed are the groups worked on. Fermato covers both a refusal and a failed
// write.
RaggruppamentoRiba::Esito RaggruppamentoRiba::Esegue(bool prova) {
    if (!prova && !chiede(chi_, QStringLiteral("E' stata impostata la stampa definitiva: ESEGUO IL LAVORO ?")))
        return Esito::Fermato;
    windows::LavoroStampa lavoro(ge_);
    Mpu& st = lavoro.job();
    if (!lavoro.conferma())
        return Esito::Fermato;
    // The report is printed from the rows read now; the writing that follows holds no dialog.
    const std::vector<GruppoRiba> gruppi = Gruppi();
    st.Apri(0, 0);
    stampa(st, gruppi, prova);
    st.EndDoc();
    // A trial ends here, before anything is deleted or inserted.
    if (prova)
        return Esito::Prova;

    // Collected during the writing and shown only after the commit, so that no message keeps the
    // transaction open while it waits for an answer.
    QStringList mancanti;
    try {
        corvasto::ScopedTransaction tx(*scad_.engine());
        for (const GruppoRiba& g : gruppi) {
            // A due date alone in its group keeps its row and its number.
            if (g.Righe.size() < 2)
                continue;
            Money totale;
            int eliminate = 0;
            std::vector<qint32> gruppoMancanti;
            // With rows of 100, 200 and 50 where the second is no longer open, two are deleted and
            // the merged row is worth 150.
            for (const RigaRaggruppamento& r : g.Righe) {
                if (const std::optional<Money> aperto = Elimina(scad_, r)) {
                    totale += *aperto;
                    ++eliminate;
                } else {
                    gruppoMancanti.push_back(r.Numero);
                }
            }
            for (qint32 n : gruppoMancanti)
                mancanti << QStringLiteral("ATTENZIONE : non esiste più la riba n.") + QString::number(n);
            // If every row of the group has gone, no row is inserted; otherwise a due date of zero
            // would appear.
            if (eliminate > 0)
                CreaRibaRaggruppata(ge_, scad_,
                                    {QStringLiteral("C"), QStringLiteral("03"), g.Conto, g.Dt, totale,
                                     TestoDescrizione(g), g.Pagamento});
        }
        // One commit covers all the groups: an exception in any of them skips it, and none is
        // merged.
        tx.commit();
    } catch (const std::exception& e) {
        avvisa(chi_, QStringLiteral("raggruppamento non eseguito") + u'\n' + QString::fromUtf8(e.what()));
        return Esito::Fermato;
    }
    for (const QString& m : mancanti)
        avvisa(chi_, m);
    avvisa(chi_, QStringLiteral("Raggruppamento riba eseguito"));
    return Esito::Eseguito;
}

// ---------------------------------------------------------------- transfers

RaggruppamentoBonifici::RaggruppamentoBonifici(Globale& ge, Mdb& scadenzario, rows::Interlocutore chi)
    : ge_(ge), scad_(scadenzario), chi_(std::move(chi)) {
    DtScad = QDate::currentDate();
}

// Each date limit is present only if its date is valid, and ParametriLista repeats the same tests
// in the same order. There is no condition on NFat as there is for Ri.Ba., so a merged transfer,
// which has NFat 0, can be listed and merged again.
QString RaggruppamentoBonifici::SqlLista() const {
    return QStringLiteral(
               "SELECT Scadenze.Numero, Scadenze.Conto AS Fornitore, Fornitori.RagSoc1, Scadenze.Dt AS DataScad, "
               "Scadenze.ImportoE - IFNULL(Scadenze.ImportoPagatoE, 0) AS Importo, SUBSTR(Scadenze.Descrizione, 1, 30) "
               "AS "
               "[Descrizione-Riferimenti], Scadenze.Pagamento AS pag, Scadenze.NFat AS nfat, Scadenze.DtFat AS dtfat "
               "FROM "
               "Scadenze INNER JOIN Fornitori ON Scadenze.Conto = Fornitori.Cod WHERE Scadenze.CFP = 'F' AND "
               "Scadenze.Tipo "
               "= '04' AND Scadenze.Stato < '20' AND Scadenze.Conto = ?") +
           (DaData.isValid() ? QStringLiteral(" AND Scadenze.Dt >= ?") : QString()) +
           (AaData.isValid() ? QStringLiteral(" AND Scadenze.Dt < ?") : QString());
}

// With only the last day valid the list holds two values, the supplier and the following day, to
// match the two placeholders left in SqlLista.
QVariantList RaggruppamentoBonifici::ParametriLista() const {
    QVariantList p{Fornitore};
    if (DaData.isValid())
        p << DaData;
    if (AaData.isValid())
        p << AaData.addDays(1); // the last day counts whole
    return p;
}

// Builds the selection afresh from the ticked numbers, and with it the total and the proposed
// description and payment code. Each number is read again and must belong to Fornitore; one that
// is not found is passed over without a message. It returns true only with at least two rows
// accepted, and Conferma relies on what is kept here.
bool RaggruppamentoBonifici::Seleziona(const std::vector<qint32>& spuntati) {
    const auto messaggio = [&](const QString& t) { avvisa(chi_, t); };
    if (Fornitore.trimmed().isEmpty()) {
        messaggio(QStringLiteral("selezionare un fornitore"));
        return false;
    }
    selezionati_.clear();
    totSel_ = Money();
    Descrizione = QStringLiteral("fatt.n.");
    for (qint32 n : spuntati) {
        auto rs = scad_.OpenRecordSet(QStringLiteral("SELECT * FROM Scadenze WHERE Numero = ? AND CFP = 'F' AND "
                                                     "Conto = ?"),
                                      QVariantList{n, Fornitore}, true);
        const bool trovata = !rs->Eof();
        const RigaRaggruppamento r = trovata ? Riga(*rs) : RigaRaggruppamento{};
        rs->mClose();
        if (!trovata)
            continue;
        // The loop goes on past the limit, so the message comes once for each row found beyond it:
        // 101 valid ticks give it twice.
        if (selezionati_.size() >= 99) {
            messaggio(QStringLiteral("troppe scadenze (max 99): la distinta sarà parziale"));
            continue;
        }
        totSel_ += r.Aperto();
        const QString pezzo = QString::number(r.NFat) + QStringLiteral(" / ");
        // A number that does not fit is left out whole, never cut. "fatt.n." takes 7 characters
        // and "1234 / " another 7, so four such numbers reach 35 and a fifth would make 42. A
        // later "5 / " still fits, at 39.
        if (Descrizione.size() + pezzo.size() <= 40)
            Descrizione += pezzo;
        // The last accepted row decides the payment code proposed.
        Pagamento = r.Pagamento;
        selezionati_.push_back(n);
    }
    if (selezionati_.size() == 1)
        messaggio(QStringLiteral("bisogna selezionare almeno due bonifici da raggruppare"));
    else if (selezionati_.empty())
        messaggio(QStringLiteral("selezionare i bonifici da raggruppare"));
    return selezionati_.size() >= 2;
}

// Merges the rows kept by Seleziona, with the date, description and payment code as the caller has
// set them since. It returns false on refusal, on an error, or when none of the rows is open any
// more.
bool RaggruppamentoBonifici::Conferma() {
    // Cleared first, so that a refusal or an error does not leave the number of an earlier merge.
    nuova_ = 0;
    if (!chiede(chi_, QStringLiteral("Conferma creazione di una unica scadenza per i bonifici selezionati")))
        return false;
    QStringList mancanti;
    try {
        corvasto::ScopedTransaction tx(*scad_.engine());
        // Summed again from the deleted rows instead of using totSel_, which dates from the
        // selection and may include rows that have since been paid or removed.
        Money totale;
        for (qint32 n : selezionati_) {
            // The number is enough, as Elimina reads everything else from the table.
            RigaRaggruppamento r;
            r.Numero = n;
            if (const std::optional<Money> aperto = Elimina(scad_, r))
                totale += *aperto;
            else
                mancanti << QStringLiteral("Manca scadenza");
        }
        // With none of them left there is nothing to group: the transaction is let go.
        if (mancanti.size() < static_cast<qsizetype>(selezionati_.size())) {
            nuova_ = CreaRibaRaggruppata(ge_, scad_,
                                         {QStringLiteral("F"), QStringLiteral("04"), Fornitore, DtScad, totale,
                                          Descrizione.left(40), Pagamento});
            tx.commit();
        }
    } catch (const std::exception& e) {
        // The number may already be set when the commit throws, and it must not outlive a row that
        // was not kept.
        nuova_ = 0;
        avvisa(chi_, QStringLiteral("raggruppamento non eseguito") + u'\n' + QString::fromUtf8(e.what()));
        return false;
    }
    for (const QString& m : mancanti)
        avvisa(chi_, m);
    return nuova_ != 0;
}

} // namespace bankfiles
