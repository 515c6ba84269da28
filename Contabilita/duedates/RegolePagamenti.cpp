/*
 * Lets a user choose open due dates, say how much of each is paid, and register the lot. Open due
 * dates are copied from the archive into a local file; chosen ones go from NuovaRiga through
 * SalvaRiga into the local table Pagamenti_R, which later methods read afresh instead of keeping
 * rows in memory. Registra turns those rows into a RegistrazionePagamenti and empties the table on
 * success. unCliente_, fixed at construction, selects the one-party or the many-party form, which
 * differ in queries, checks and entry layout. SalvaRiga does not call ControllaRiga, so the caller
 * must do so first.
 */
#include "Contabilita/duedates/RegolePagamenti.h"
#include "Contabilita/ledger/Codici.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/PrimaRiga.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

namespace duedates {

namespace {

QVariant soldi(Money m) {
    return QVariant::fromValue(m);
}

// Limits a description to 30 characters the way the window shows it cut.
QString taglia30(const QString& t) {
    // 27 characters and three dots make 30. A text of exactly 30 stays whole, while one of 31
    // loses its last four characters to the dots.
    return t.size() > 30 ? t.left(27) + QStringLiteral("...") : t;
}

// Shared by the reads and by the INSERT in SalvaRiga, which supplies its values by position: a
// column added here needs its value and its placeholder in the same place there. leggeRiga goes by
// name and does not depend on the order.
const QString kColonneRiga = QStringLiteral(
    "NUM, NumeroScadenza, Posi, Importo, ImportoPagato, Arrotondamento, Saldata, Conto, RagSoc, DataScad, Anticipo, "
    "Descrizione, NFat, DtFat, NProt");

// Reads the current record without moving or closing the recordset; the caller must have made sure
// that there is one.
RigaPagamento leggeRiga(mRecordSet& rs) {
    RigaPagamento r;
    r.Num = rs.value(QStringLiteral("NUM")).toInt();
    r.NumeroScadenza = rs.value(QStringLiteral("NumeroScadenza")).toInt();
    r.Posi = rs.value(QStringLiteral("Posi")).toInt();
    r.Importo = rs.value(QStringLiteral("Importo")).value<Money>();
    r.ImportoPagato = rs.value(QStringLiteral("ImportoPagato")).value<Money>();
    r.Arrotondamento = rs.value(QStringLiteral("Arrotondamento")).value<Money>();
    r.Saldata = rs.value(QStringLiteral("Saldata")).toBool();
    r.Conto = rs.value(QStringLiteral("Conto")).toString();
    r.RagSoc = rs.value(QStringLiteral("RagSoc")).toString();
    r.DataScad = rs.value(QStringLiteral("DataScad")).toDate();
    r.Anticipo = rs.value(QStringLiteral("Anticipo")).toBool();
    r.Descrizione = rs.value(QStringLiteral("Descrizione")).toString();
    r.NFat = rs.value(QStringLiteral("NFat")).toInt();
    r.DtFat = rs.value(QStringLiteral("DtFat")).toDate();
    r.NProt = rs.value(QStringLiteral("NProt")).toInt();
    return r;
}

} // namespace

// Opens both databases and builds the work tables anew, so rows left in the local file by an
// earlier run never enter this registration.
RegolePagamenti::RegolePagamenti(Globale& ge, bool unCliente) : ge_(ge), unCliente_(unCliente) {
    // Each form has its own local file name, so that opening one does not drop the work tables of
    // the other.
    percorsoLocale_ = ge_.NomeDbLocale(1, unCliente_ ? QStringLiteral("PagamentiDaScadenzario1Cli")
                                                     : QStringLiteral("PagamentiDaScadenzario"));
    locale_ = ge_.E().OpenDatabase(percorsoLocale_, &ge_);
    scadenzario_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("scadenzario")), &ge_);
    // The party names live in the accounting database; attaching the table lets the queries below
    // join it to Scadenze on one connection.
    scadenzario_->Allega(ge_.Db(QStringLiteral("contabilita")), QStringLiteral("ContiClientiFornitori"));
    // The rows of one registration, with what the rows grid shows of their due dates.
    locale_->Execute(QStringLiteral("DROP TABLE IF EXISTS Pagamenti_R"));
    locale_->Execute(QStringLiteral(
        "CREATE TABLE Pagamenti_R (NUM LONG PRIMARY KEY, NumeroScadenza LONG, Posi LONG, Importo CURRENCY, "
        "ImportoPagato CURRENCY, Arrotondamento CURRENCY, Saldata BOOLEAN, Numero TEXT(10), Conto TEXT(20) COLLATE "
        "NOCASE, RagSoc TEXT(60) COLLATE NOCASE, DataScad DATETIME, Anticipo BOOLEAN, Descrizione TEXT(64) COLLATE "
        "NOCASE, NFat LONG, DtFat DATETIME, NProt LONG)"));
    locale_->Execute(QStringLiteral("DROP TABLE IF EXISTS ScadenzeAperte"));
    locale_->Execute(QStringLiteral(
        "CREATE TABLE ScadenzeAperte (Ordine LONG, Conto TEXT(20) COLLATE NOCASE, Ragsoc TEXT(60) COLLATE NOCASE, "
        "DataScad DATETIME, ant BOOLEAN, ImportoE CURRENCY, Pagato CURRENCY, Descrizione_scadenza TEXT(64) COLLATE "
        "NOCASE, NProt LONG, NFat LONG, DtFat DATETIME, Tipo TEXT(2) COLLATE NOCASE, Stato TEXT(2) COLLATE NOCASE, "
        "Numero LONG)"));
}

// The work tables stay in the local file when it is closed; the next constructor drops them.
RegolePagamenti::~RegolePagamenti() {
    if (locale_)
        locale_->mClose();
    if (scadenzario_)
        scadenzario_->mClose();
}

Mdb& RegolePagamenti::locale() const {
    return *locale_;
}

// Builds the query without running it. Text and parameters grow side by side: each condition added
// must append its value at once, or the later placeholders would receive the wrong values.
RegolePagamenti::Sql RegolePagamenti::ScadenzeAperte(const Filtro& f) const {
    Sql s;
    // With one party the side and the account are the whole filter; NFat and DtFat are ignored.
    // Conto and Ragsoc are not selected, which CaricaScadenzeAperte has to allow for.
    if (unCliente_) {
        s.testo = QStringLiteral(
            "SELECT Scadenze.Dt AS DataScad, Scadenze.Anticipo AS ant, Scadenze.ImportoE, Scadenze.ImportoPagatoE AS "
            "Pagato, Scadenze.Descrizione AS Descrizione_scadenza, Scadenze.NProt, Scadenze.NFat, Scadenze.DtFat, "
            "Scadenze.Tipo, Scadenze.Stato, Scadenze.Numero FROM Scadenze WHERE Scadenze.CFP = ? AND "
            "Scadenze.Conto = ? AND Scadenze.Stato < '30' ORDER BY Scadenze.NFat, Scadenze.Dt");
        s.parametri = {f.CFP, f.CliFor};
        return s;
    }
    // The inner join leaves out due dates whose party is not in ContiClientiFornitori. The account
    // codes must match together with the side, since the same code could exist among both
    // customers and suppliers.
    s.testo = QStringLiteral(
        "SELECT Scadenze.Conto, ContiClientiFornitori.Descrizione AS Ragsoc, Scadenze.Dt AS DataScad, "
        "Scadenze.Anticipo AS ant, Scadenze.ImportoE, Scadenze.ImportoPagatoE AS Pagato, substr(Scadenze.Descrizione, "
        "1, 35) AS Descrizione_scadenza, Scadenze.NProt, Scadenze.NFat, Scadenze.DtFat, Scadenze.Tipo, "
        "Scadenze.Stato, Scadenze.Numero FROM Scadenze INNER JOIN ContiClientiFornitori ON Scadenze.Conto = "
        "ContiClientiFornitori.Cod AND Scadenze.CFP = ContiClientiFornitori.CFP WHERE Scadenze.CFP = ?");
    s.parametri = {f.CFP};
    if (!f.CliFor.isEmpty()) {
        s.testo += QStringLiteral(" AND Scadenze.Conto = ?");
        s.parametri << f.CliFor;
    }
    s.testo += QStringLiteral(" AND Scadenze.Stato < '30'");
    if (f.NFat != 0) {
        s.testo += QStringLiteral(" AND Scadenze.NFat = ?");
        s.parametri << f.NFat;
    }
    // The date given by Dt010180 counts as no date, just like an invalid one, and sets no
    // condition.
    if (f.DtFat.isValid() && f.DtFat != Globale::Dt010180()) {
        s.testo += QStringLiteral(" AND Scadenze.DtFat = ?");
        s.parametri << f.DtFat;
    }
    return s;
}

// Copies the open due dates into the local table and gives back the SELECT that shows them. That
// text names local tables, so it must be run on locale(), not on the archive.
QString RegolePagamenti::CaricaScadenzeAperte(const Filtro& f) {
    const Sql s = ScadenzeAperte(f);
    // Emptied first, or the rows of the previous filter would stay among the new ones.
    locale().Execute(QStringLiteral("DELETE FROM ScadenzeAperte"));
    auto rs = scadenzario_->OpenRecordSet(s.testo, s.parametri, true);
    qint32 ordine = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        // Values go in the order of the INSERT's columns. Ordine counts from 1 and preserves the
        // order in which the archive returned the rows, which the closing SELECT sorts by.
        QVariantList v{++ordine};
        // The one-party query has no such columns, so the recordset is not asked for them and
        // empty texts keep the 14 values aligned with the 14 placeholders.
        for (const char* c : {"Conto", "Ragsoc"})
            v << (unCliente_ ? QVariant(QString()) : rs->value(QString::fromLatin1(c)));
        for (const char* c : {"DataScad", "ant", "ImportoE", "Pagato", "Descrizione_scadenza", "NProt", "NFat", "DtFat",
                              "Tipo", "Stato", "Numero"})
            v << rs->value(QString::fromLatin1(c));
        locale().Execute(QStringLiteral("INSERT INTO ScadenzeAperte (Ordine, Conto, Ragsoc, DataScad, ant, ImportoE, "
                                        "Pagato, Descrizione_scadenza, NProt, NFat, DtFat, Tipo, Stato, Numero) VALUES "
                                        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         v);
    }
    rs->mClose();
    if (unCliente_)
        return QStringLiteral("SELECT DataScad, ant, ImportoE, Pagato, Descrizione_scadenza, NProt, NFat, DtFat, Tipo, "
                              "Stato, Numero FROM ScadenzeAperte ORDER BY Ordine");
    return QStringLiteral("SELECT Conto, Ragsoc, DataScad, ant, ImportoE, Pagato, Descrizione_scadenza, NProt, NFat, "
                          "DtFat, Tipo, Stato, Numero FROM ScadenzeAperte ORDER BY Ordine");
}

// The aliases give the columns the names used in the list of open due dates, such as ant. NUM is
// included because Riga and EliminaRiga find a row by it.
QString RegolePagamenti::SqlRighe() const {
    if (unCliente_)
        return QStringLiteral("SELECT NUM, Conto, DataScad, Anticipo AS ant, Importo, ImportoPagato, Arrotondamento "
                              "AS Arrot, Saldata AS saldata, NFat, DtFat, NProt, Posi FROM Pagamenti_R");
    return QStringLiteral("SELECT NUM, Conto, RagSoc, DataScad, Anticipo AS ant, Importo, ImportoPagato, "
                          "Arrotondamento AS Arrot, Saldata AS saldata, Descrizione AS Descrizione_scadenza, NFat, "
                          "DtFat, NProt, Posi FROM Pagamenti_R");
}

// Proposes paying all that is still open on a due date. Nothing is stored until SalvaRiga, and a
// refusal leaves riga as the caller passed it.
quendal::Esito RegolePagamenti::NuovaRiga(qint32 numeroScadenza, RigaPagamento& riga) const {
    // Two rows for one due date would each propose its whole open amount, and both would pass the
    // check in RegistrazionePagamenti, which looks at all the due dates before paying the first.
    if (Scelta(numeroScadenza))
        return quendal::Rifiuto{QStringLiteral("il pagamento e' gia stato selezionato")};
    // A left join, unlike the many-party list: a due date whose party is missing from
    // ContiClientiFornitori is still found, with an empty name.
    auto rs = scadenzario_->OpenRecordSet(
        QStringLiteral("SELECT s.*, c.Descrizione AS RagSoc FROM Scadenze s LEFT JOIN ContiClientiFornitori c ON "
                       "c.Cod = s.Conto AND c.CFP = s.CFP WHERE s.Numero = ?"),
        QVariantList{numeroScadenza}, true);
    quendal::Esito esito;
    // Read from the archive again, because the local list may be older than a payment made
    // elsewhere. Eof is tested first, as without a record there is no state to read.
    if (rs->Eof() || rs->value(QStringLiteral("Stato")).toString() >= ledger::kScadPagata) {
        esito = quendal::Rifiuto{QStringLiteral("la scadenza n. ") + QString::number(numeroScadenza) +
                                 QStringLiteral(" non è più aperta")};
    } else {
        riga = RigaPagamento{};
        riga.NumeroScadenza = numeroScadenza;
        riga.Posi = ProssimaPosi();
        // The open amount must be worked out as RegistrazionePagamenti::controlla does it, in the
        // same currency: this figure later becomes its Aperto, and any difference would refuse the
        // payment.
        const char* dovuto = ge_.Euro ? "ImportoE" : "Importo";
        const char* pagato = ge_.Euro ? "ImportoPagatoE" : "ImportoPagato";
        riga.Importo = rs->value(QString::fromLatin1(dovuto)).value<Money>() -
                       rs->value(QString::fromLatin1(pagato)).value<Money>();
        // With 100.00 due and 40.00 already paid, both the amount to settle and the proposed
        // payment are 60.00.
        riga.ImportoPagato = riga.Importo;
        riga.Conto = rs->value(QStringLiteral("Conto")).toString();
        riga.RagSoc = rs->value(QStringLiteral("RagSoc")).toString();
        riga.DataScad = rs->value(QStringLiteral("Dt")).toDate();
        riga.Anticipo = rs->value(QStringLiteral("Anticipo")).toBool();
        riga.Descrizione = rs->value(QStringLiteral("Descrizione")).toString();
        riga.NFat = rs->value(QStringLiteral("NFat")).toInt();
        riga.DtFat = rs->value(QStringLiteral("DtFat")).toDate();
        riga.NProt = rs->value(QStringLiteral("NProt")).toInt();
    }
    rs->mClose();
    return esito;
}

// Importo is what was open at the choice. With 100.00 open, 99.50 paid and 0.50 written off pass
// as settled, and 40.00 passes as a part payment; 40.00 with a 0.50 write-off is refused unless
// settled, because a write-off only makes sense when it closes the due date.
quendal::Esito RegolePagamenti::ControllaRiga(const RigaPagamento& r) {
    if (r.Saldata && r.Importo != r.ImportoPagato + r.Arrotondamento)
        return quendal::Rifiuto{QStringLiteral("importo pagato+arrotondamento\ndiverso da importo da saldare")};
    if (!r.Saldata && !r.Arrotondamento.isZero())
        return quendal::Rifiuto{QStringLiteral("l'arrotondamento e'valido solo\nse la scadenza e'saldata")};
    // Without the mark a due date paid in full would be stored as open with nothing left to pay.
    if (!r.Saldata && r.Importo == r.ImportoPagato)
        return quendal::Rifiuto{
            QStringLiteral("se l'importo pagato è uguale all'importo scadenza\ninserire spunta su 'scadenza saldata'")};
    return std::nullopt;
}

// The write-off that satisfies ControllaRiga for amounts of up to two decimals: 100.00 open and
// 99.50 paid give 0.50, while 100.20 paid gives -0.20. A part payment gets zero, the only value
// allowed there.
Money RegolePagamenti::PropostaArrotondamento(const RigaPagamento& r) {
    return r.Saldata ? (r.Importo - r.ImportoPagato).rounded(2) : Money();
}

// A row with Num 0 is inserted and receives its number in r, so saving the same object again
// updates that row instead of adding another.
void RegolePagamenti::SalvaRiga(RigaPagamento& r) {
    // The order serves both statements: it is that of kColonneRiga after NUM and that of the SET
    // list. NUM is put in front for the INSERT and at the end, for the WHERE, in the UPDATE.
    const QVariantList valori{r.NumeroScadenza,
                              r.Posi,
                              soldi(r.Importo),
                              soldi(r.ImportoPagato),
                              soldi(r.Arrotondamento),
                              r.Saldata,
                              r.Conto,
                              r.RagSoc,
                              r.DataScad,
                              r.Anticipo,
                              r.Descrizione,
                              r.NFat,
                              r.DtFat,
                              r.NProt};
    if (r.Num == 0) {
        // On an empty table MAX gives one record holding null, which toInt reads as 0, so the
        // first row gets 1. Deleting the row with the highest number frees that number for the
        // next one.
        auto rs = locale().OpenRecordSet(QStringLiteral("SELECT MAX(NUM) FROM Pagamenti_R"), true);
        r.Num = (rs->Eof() ? 0 : rs->mFields().Item(0).Value().toInt()) + 1;
        rs->mClose();
        QVariantList p{r.Num};
        p += valori;
        locale().Execute(QStringLiteral("INSERT INTO Pagamenti_R (") + kColonneRiga +
                             QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         p);
        return;
    }
    QVariantList p = valori;
    p << r.Num;
    locale().Execute(QStringLiteral("UPDATE Pagamenti_R SET NumeroScadenza = ?, Posi = ?, Importo = ?, ImportoPagato = "
                                    "?, Arrotondamento = ?, Saldata = ?, Conto = ?, RagSoc = ?, DataScad = ?, Anticipo "
                                    "= ?, Descrizione = ?, NFat = ?, DtFat = ?, NProt = ? WHERE NUM = ?"),
                     p);
}

void RegolePagamenti::EliminaRiga(qint32 num) {
    // Once its row is gone the due date can be chosen again, as Scelta looks only at this table.
    locale().Execute(QStringLiteral("DELETE FROM Pagamenti_R WHERE NUM = ?"), {num});
}

// Posi sets the order of the rows in the entry and in the descriptions; NUM decides between rows
// with equal Posi, so the order stays the same from one read to the next.
std::vector<RigaPagamento> RegolePagamenti::Righe() const {
    std::vector<RigaPagamento> out;
    auto rs = locale().OpenRecordSet(
        QStringLiteral("SELECT ") + kColonneRiga + QStringLiteral(" FROM Pagamenti_R ORDER BY Posi, NUM"), true);
    for (; !rs->Eof(); rs->MoveNext())
        out.push_back(leggeRiga(*rs));
    rs->mClose();
    return out;
}

std::optional<RigaPagamento> RegolePagamenti::Riga(qint32 num) const {
    auto rs = locale().OpenRecordSet(QStringLiteral("SELECT ") + kColonneRiga +
                                         QStringLiteral(" FROM Pagamenti_R WHERE NUM = ?"),
                                     QVariantList{num}, true);
    std::optional<RigaPagamento> r;
    // An unknown number leaves the result empty, which the caller must test before using it.
    if (!rs->Eof())
        r = leggeRiga(*rs);
    rs->mClose();
    return r;
}

bool RegolePagamenti::Scelta(qint32 numeroScadenza) const {
    return corvasto::esiste(locale(), QStringLiteral("SELECT NUM FROM Pagamenti_R WHERE NumeroScadenza = ?"),
                            {numeroScadenza});
}

// Counts on from the highest position: 100 for an empty table, and 400 after 100 and 300. Gaps
// left by deleted rows are not filled.
qint32 RegolePagamenti::ProssimaPosi() const {
    auto rs = locale().OpenRecordSet(QStringLiteral("SELECT MAX(Posi) FROM Pagamenti_R"), true);
    const qint32 p = rs->Eof() ? 0 : rs->mFields().Item(0).Value().toInt();
    rs->mClose();
    return p + 100;
}

void RegolePagamenti::Azzera() {
    locale().Execute(QStringLiteral("DELETE FROM Pagamenti_R"));
}

RegolePagamenti::Totali RegolePagamenti::CalcolaTotali() const {
    Totali t;
    for (const RigaPagamento& r : Righe()) {
        t.Pagato += r.ImportoPagato;
        t.Arrotondamento += r.Arrotondamento;
    }
    return t;
}

// Invoice 12 settled and invoice 15 paid in part give "Ft.12 CTO.Ft.15 " for the party and the
// counter account, and "Ft.12 Ft.15 " for the rounding. Each row enters the rounding text, even
// one with no write-off.
RegolePagamenti::Descrizioni RegolePagamenti::CreaDescrizioni() const {
    Descrizioni d;
    const auto righe = Righe();
    for (const RigaPagamento& r : righe) {
        const QString n = QString::number(r.NFat) + QLatin1Char(' ');
        const QString parte = (r.Saldata ? QStringLiteral("Ft.") : QStringLiteral("CTO.Ft.")) + n;
        d.CliFor += parte;
        d.Contropartita += parte;
        d.Arrotondamenti += QStringLiteral("Ft.") + n;
    }
    // Cut only after joining, so that the limit holds for the whole text and not for each invoice.
    d.CliFor = taglia30(d.CliFor);
    d.Contropartita = taglia30(d.Contropartita);
    d.Arrotondamenti = taglia30(d.Arrotondamenti);
    return d;
}

// Gives an empty text when there is no account, also when the field holds only spaces; the callers
// test for just that.
QString RegolePagamenti::contoRiepilogativo(const QString& cfp, const QString& codice) const {
    const QString tabella = cfp == ledger::kLatoCliente ? QStringLiteral("Clienti") : QStringLiteral("Fornitori");
    return ge_.RicTabN(QStringLiteral("contabilita"), tabella, QStringLiteral("Cod"), codice, QStringLiteral("Conto"))
        .toString()
        .trimmed();
}

// Stricter than RegistrazionePagamenti::Controlla, which runs again later: it also covers the
// descriptions and the summary account, which that class does not know about.
quendal::Esito RegolePagamenti::ControllaConferma(const DatiPagamenti& d) const {
    if (Righe().empty())
        return quendal::Rifiuto{QStringLiteral("non è stata selezionata alcuna scadenza")};
    const Totali t = CalcolaTotali();
    // Only the one-party form can update the due dates without an entry, and then no account or
    // description is needed. The many-party form goes straight to the account checks, since it
    // always writes an entry.
    if (unCliente_) {
        if (!d.RegistrazioneContabile)
            return std::nullopt;
        if (d.DescrizioneCliFor.trimmed().isEmpty() || d.DescrizioneContropartita.trimmed().isEmpty())
            return quendal::Rifiuto{QStringLiteral("Mancano le descrizioni contabili")};
    }
    if (d.Contropartita.trimmed().isEmpty())
        return quendal::Rifiuto{QStringLiteral("manca contropartita")};
    if (!t.Arrotondamento.isZero() && d.ContoArrotondamenti.trimmed().isEmpty())
        return quendal::Rifiuto{QStringLiteral("manca conto arrotondamenti")};
    // A missing summary account stops only the one-party form. For several parties
    // AvvisiContiRiepilogativi lists them as warnings, and the decision is the caller's.
    if (unCliente_ && contoRiepilogativo(d.CFP, d.CliFor).isEmpty())
        return quendal::Rifiuto{QStringLiteral("sull'anagrafica del cliente/fornitore ") + d.CliFor +
                                QStringLiteral(" non è inserito il conto riepilogativo")};
    return std::nullopt;
}

QStringList RegolePagamenti::AvvisiContiRiepilogativi(const QString& cfp) const {
    QStringList avvisi;
    // contoRiepilogativo searches the suppliers for any side that is not the customers', so other
    // sides must stop here or they would get warnings about suppliers.
    if (cfp != ledger::kLatoCliente && cfp != ledger::kLatoFornitore)
        return avvisi;
    QStringList visti;
    for (const RigaPagamento& r : Righe()) {
        // A party with several due dates is looked up and reported once. Case is ignored, as in
        // the NOCASE columns, so c001 and C001 are one party.
        if (visti.contains(r.Conto, Qt::CaseInsensitive))
            continue;
        visti << r.Conto;
        if (contoRiepilogativo(cfp, r.Conto).isEmpty())
            avvisi << (cfp == ledger::kLatoCliente ? QStringLiteral("sul cliente ")
                                                   : QStringLiteral("sul fornitore ")) +
                          r.Conto + QStringLiteral(" manca conto riepilogativo");
    }
    return avvisi;
}

// Translates the stored rows into a registration without writing anything. The result is a
// snapshot: rows saved or deleted afterwards do not change it.
RegistrazionePagamenti RegolePagamenti::Registrazione(const DatiPagamenti& d) const {
    DatiRegistrazione dati;
    dati.Dt = d.Dt;
    dati.CFP = d.CFP;
    dati.Causale = d.Causale;
    dati.Contropartita = d.Contropartita;
    dati.ContoArrotondamenti = d.ContoArrotondamenti;
    dati.CreatoInAutomatico = unCliente_ ? 22 : 21;
    // The many-party form writes the entry whatever RegistrazioneContabile says.
    dati.Articolo = !unCliente_ || d.RegistrazioneContabile;
    if (unCliente_) {
        dati.DescrizioneContropartita = d.DescrizioneContropartita;
        dati.DescrizioneArrotondamenti = d.DescrizioneContoArrotondamenti;
    } else {
        dati.DescrizioneContropartita = d.Descrizione;
        dati.DescrizioneArrotondamenti = d.Descrizione;
    }
    RegistrazionePagamenti reg(ge_, dati);
    const auto righe = Righe();
    for (const RigaPagamento& r : righe) {
        // The last value is the amount open at the choice, against which the due date is checked
        // again under the lock. With 100.00 open and 40.00 paid now, Importo is 40.00 and Aperto
        // 100.00.
        reg.PagaScadenza({r.NumeroScadenza, r.ImportoPagato, r.Saldata, r.Importo});
        // The many-party form writes one entry row for each due date, even when two belong to the
        // same party.
        if (!unCliente_)
            reg.AggiungeRiga(
                {r.Conto, r.ImportoPagato, r.Arrotondamento, QStringLiteral("FT. ") + QString::number(r.NFat)});
    }
    // With one party the due dates share a single row carrying the totals: payments of 60.00 and
    // 40.00 post 100.00. When no entry is wanted the row is still added, but Articolo keeps it
    // from being written.
    if (unCliente_) {
        const Totali t = CalcolaTotali();
        reg.AggiungeRiga({d.CliFor, t.Pagato, t.Arrotondamento, d.DescrizioneCliFor});
    }
    return reg;
}

EsitoRegistrazione RegolePagamenti::Registra(const DatiPagamenti& d, Mdb& contabilita,
                                             const std::function<bool(const QString&)>& chiede) {
    // Checked before the registration is built, so an incomplete form is refused without opening
    // the journal gate.
    if (auto r = ControllaConferma(d)) {
        EsitoRegistrazione e;
        e.Rifiuto = r;
        return e;
    }
    RegistrazionePagamenti reg = Registrazione(d);
    EsitoRegistrazione e = reg.Registra(contabilita, chiede);
    // Emptied only on success: after a refusal the chosen rows are still there to be corrected and
    // tried again.
    if (!e.Rifiuto)
        Azzera();
    return e;
}

QString RegolePagamenti::Resoconto(qint32 articolo) {
    QString t = QStringLiteral("- Scadenzario aggiornato");
    // Number 0 means that only the due dates were updated, so no entry is mentioned.
    if (articolo != 0)
        t += QStringLiteral("\n- Creato articolo contabile ") + QString::number(articolo);
    return t;
}

} // namespace duedates
