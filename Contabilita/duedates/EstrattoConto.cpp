/*
 * Selects customers' open due dates and prints one statement per customer, as text or on a layout
 * template. Stampa prepares the job, reads all the rows with a single query, then follows the
 * customer list in the chosen order and hands each customer's block of rows to stampaCliente,
 * which prints header, rows and total. On a template the height y and the page number pass by
 * reference through the row and page-end methods, so each of them continues where the last one
 * stopped. The functions at the end read and write the default texts and find the personal
 * templates.
 */
#include "Contabilita/duedates/EstrattoConto.h"

#include "Contabilita/duedates/CampiStampa.h"
#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/shell/EuroLire.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTextStream>

namespace duedates {

namespace {

// Fixed-width pictures of the text print; "ç" runs are amounts in the year's currency.
const QString Ditta = QString(66, QLatin1Char(' ')) + QString(30, QLatin1Char('$')) + QLatin1Char(' ') +
                      QString(8, QLatin1Char('$')) + QStringLiteral("  ");
const QString Titolo = QStringLiteral("ESTRATTO CONTO ") + QString(10, QLatin1Char('$')) + QLatin1Char(' ') +
                       QString(54, QLatin1Char('$')) + QStringLiteral(" dal ") + QString(8, QLatin1Char('$')) +
                       QStringLiteral(" al ") + QString(8, QLatin1Char('$')) + QLatin1Char(' ');
const QString Colonne = QStringLiteral("n.fatt.  data fatt. pagamento") + QString(32, QLatin1Char(' ')) +
                        QStringLiteral("data scadenza") + QString(8, QLatin1Char(' ')) + QStringLiteral("Importo ");
const QString Riga = QStringLiteral("#######,   $$$$$$$$ $$$$ ") + QString(35, QLatin1Char('$')) +
                     QString(6, QLatin1Char(' ')) + QString(8, QLatin1Char('$')) + QLatin1Char(' ') +
                     QString(15, QChar(0xE7));
const QString Totale = QString(66, QLatin1Char(' ')) + QStringLiteral("Totale   ") + QString(15, QChar(0xE7));

// Existing CR LF pairs are first reduced to LF; otherwise "a\r\nb" would end up with two CR before
// its LF. Text with either line end can be passed.
QString crlf(QString testo) {
    return testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
}
// The date from Dt010180 counts as no date, just like an invalid one.
bool vuota(const QDate& d) {
    return !d.isValid() || d == Globale::Dt010180();
}

} // namespace

// What passes from one customer to the next during a print: whether a statement has already been
// started.
struct EstrattoConto::Stato {
    bool primo = true;
};

EstrattoConto::EstrattoConto(Globale& ge, Mdb& contabilita, Mdb& scadenzario)
    : ge_(ge), contabilita_(contabilita), scadenzario_(scadenzario) {}

OpzioniEstrattoConto EstrattoConto::Proposta() const {
    OpzioniEstrattoConto o;
    o.DaConto = ge_.PrimoValore(contabilita_, QStringLiteral("Clienti"), QStringLiteral("Cod")).toString();
    o.AaConto = ge_.UltimoValore(contabilita_, QStringLiteral("Clienti"), QStringLiteral("Cod")).toString();
    o.DaDt = Scadenzario::PrimaScadenzaAperta(QStringLiteral("C"), scadenzario_);
    o.AaDt = Scadenzario::UltimaScadenzaAperta(QStringLiteral("C"), scadenzario_);
    o.DtEmiss = QDate::currentDate();
    return o;
}

// The range is by code even when the order is by name; PerDescrizione changes only the sequence,
// and the code then settles equal names.
QStringList EstrattoConto::Clienti(const OpzioniEstrattoConto& o) const {
    QStringList out;
    auto rs =
        contabilita_.OpenRecordSet(QStringLiteral("SELECT Cod FROM Clienti WHERE Cod >= ? AND Cod <= ? ORDER BY ") +
                                       (o.PerDescrizione ? QStringLiteral("RagSoc1, Cod") : QStringLiteral("Cod")),
                                   {o.DaConto, o.AaConto}, true, true);
    for (; !rs->Eof(); rs->MoveNext())
        out << rs->value(QStringLiteral("Cod")).toString();
    rs->mClose();
    return out;
}

// Stampa relies on Conto being the first sort key: it finds a customer's first row and reads on
// until the code changes, so a customer's rows must stay together. With 31/03 as last day the
// query asks for dates before 01/04, so a due date of 31/03 at 15:00 is included.
std::vector<RigaEstratto> EstrattoConto::Righe(const OpzioniEstrattoConto& o) const {
    // The last day counts whole, whatever time a due date carries.
    auto rs = scadenzario_.OpenRecordSet(
        QStringLiteral("SELECT * FROM Scadenze WHERE CFP = 'C' AND Conto >= ? AND Conto <= ? AND Stato < '30' "
                       "AND Dt >= ? AND Dt < ? ORDER BY Conto, Dt, NFat"),
        {o.DaConto, o.AaConto, o.DaDt, o.AaDt.addDays(1)}, true, true);
    // The cache lives for this call only, so a later print reads the descriptions again.
    DescrizioniPagamento pagamenti(ge_, contabilita_);
    std::vector<RigaEstratto> out;
    for (; !rs->Eof(); rs->MoveNext()) {
        const auto v = [&](const char* c) { return rs->value(QString::fromLatin1(c)); };
        RigaEstratto r;
        r.Conto = v("Conto").toString();
        r.NFat = v("NFat").toInt();
        r.DtFat = v("DtFat").toDate();
        r.Dt = v("Dt").toDate();
        r.Anticipo = v("Anticipo").toBool();
        r.Pagamento = v("Pagamento").toString();
        r.Descrizione = v("Descrizione").toString();
        r.ImportoE = v("ImportoE").value<Money>();
        r.ImportoPagatoE = v("ImportoPagatoE").value<Money>();
        // An advance shows a fixed word and looks up no payment code, even if the row has one.
        if (r.Anticipo) {
            r.DescrizionePagamento = QStringLiteral("Anticipo");
        } else {
            r.DescrizionePagamento = pagamenti(r.Pagamento);
        }
        out.push_back(std::move(r));
    }
    rs->mClose();
    return out;
}

EmailEstratto EstrattoConto::Email(const QString& cliente) const {
    return {
        ge_.RicTabN(contabilita_, QStringLiteral("Clienti"), QStringLiteral("Cod"), cliente, QStringLiteral("Email"))
            .toString()
            .trimmed(),
        QStringLiteral("Invio Estratto Conto Nostre Fatture"),
        QStringLiteral("Vi inviamo in allegato estratto conto nostre fatture.")};
}

// Due on 10/03 and issued on 25/03 gives 15; issued on 05/03 the difference is -5 and the result
// 0. An invalid date also gives 0, since daysTo returns 0 for it.
int EstrattoConto::GiorniRitardo(const QDate& dt, const QDate& emissione) {
    const qint64 giorni = dt.daysTo(emissione);
    return giorni > 0 ? static_cast<int>(giorni) : 0;
}

bool EstrattoConto::NomeModelloValido(const QString& nome) {
    return !nome.trimmed().isEmpty() && nome != QLatin1String(".") && nome != QLatin1String("..") &&
           !nome.contains(u'/') && !nome.contains(u'\\') && !nome.contains(u':') && !nome.contains(QChar(0));
}

bool EstrattoConto::Stampa(Mpu& st, const OpzioniEstrattoConto& o, int* estratti) const {
    // Set before anything can fail, so that a caller also finds 0 after an unreadable template.
    if (estratti)
        *estratti = 0;
    if (o.StGrafico) {
        const QString cartella = ge_.DirIni + QStringLiteral("/Ini/");
        // The name is checked before it becomes part of a path; a name that is not valid counts as
        // a template that could not be read.
        const bool letto = o.Personale ? NomeModelloValido(o.Modulo) &&
                                             st.Modello_LeggeFileTxt(cartella + o.Modulo + QStringLiteral(".mod"))
                                       : st.Modello_LeggeFileTxt(cartella + QStringLiteral("KjEC.mod"));
        if (!letto) {
            st.EndDoc();
            return false;
        }
        st.setNumerazionePagine(false);
        // The left offset applies to the shipped template only; a personal one starts at 0.
        st.Apri(o.Personale ? 0 : o.XTar, 0);
        st.setMargineInferiore(0);
    } else {
        st.setNumerazionePagine(true);
        st.LpFont(17);
        st.Apri(0, 0);
    }
    st.PdfIndice(QStringLiteral("Clienti"), true);

    const auto righe = Righe(o);
    // The rows come by customer: each customer's first row is found once, then read in sequence.
    QHash<QString, size_t> inizio;
    // The walk goes backwards because insert replaces an earlier entry, so the value that remains
    // is the lowest index. With rows A, A, B it stores B at 2, A at 1, then A at 0. Testing before
    // the decrement keeps the unsigned index from wrapping and lets an empty list pass.
    for (size_t i = righe.size(); i-- > 0;)
        inizio.insert(righe[i].Conto, i);
    Stato s;
    int n = 0;
    // This list decides the order of the statements, the rows decide who gets one: a customer
    // without rows in the period takes no page and is not counted. With no rows at all the job
    // still ends normally and the result is true with 0 statements.
    for (const QString& cliente : Clienti(o)) {
        const auto it = inizio.constFind(cliente);
        if (it == inizio.constEnd())
            continue;
        size_t i = *it;
        stampaCliente(st, o, righe, i, cliente, s);
        ++n;
    }
    st.EndDoc();
    if (estratti)
        *estratti = n;
    return true;
}

// Prints one customer from row i on and leaves i at the first row of the next one. Height, page
// number and total are local, so each statement starts again at the top with page 1 and a total of
// zero.
void EstrattoConto::stampaCliente(Mpu& st, const OpzioniEstrattoConto& o, const std::vector<RigaEstratto>& righe,
                                  size_t& i, const QString& cliente, Stato& s) const {
    double y = st.R_yInizio();
    int pagina = 0;
    Money totale;
    // The opened job already has its first page, so only the later customers ask for a new one.
    if (!s.primo)
        st.NewPage();
    s.primo = false;
    intestazione(st, o, cliente, pagina);
    const QString riga = shell::EuroLire::FormatoEuroLire(ge_, Riga);
    // The bound is tested before the row is read, because the last customer's block ends with the
    // list.
    for (; i < righe.size() && righe[i].Conto == cliente; ++i) {
        const RigaEstratto& r = righe[i];
        // The total adds what is still owed, not the full amounts: 1000 with 400 paid and 500 with
        // nothing paid make 1100. It runs on across page changes.
        totale += r.Residuo();
        if (o.StGrafico) {
            rigaGrafica(st, o, r, y, pagina);
        } else {
            st.ValoreCampo(1, r.NFat);
            st.ValoreCampo(2, data8(r.DtFat));
            st.ValoreCampo(3, r.Anticipo ? QString() : r.Pagamento);
            st.ValoreCampo(4, r.DescrizionePagamento);
            st.ValoreCampo(5, data8(r.Dt));
            st.ValoreCampo(6, QVariant::fromValue(r.Residuo()));
            st.MPUVP(riga);
        }
    }
    totali(st, o, totale);
}

// Runs at the start of a statement and, on a template, again from finePagina for each following
// page. The page number goes up only on the template path, since text prints use the job's own
// numbering.
void EstrattoConto::intestazione(Mpu& st, const OpzioniEstrattoConto& o, const QString& cliente, int& pagina) const {
    // The look-up needs the side together with the code, as this table holds customers and
    // suppliers.
    const QString descrizione =
        ge_.RicTabN(contabilita_, QStringLiteral("ContiClientiFornitori"), QStringLiteral("CFP"), QStringLiteral("C"),
                    QStringLiteral("Descrizione"), QStringLiteral("Cod"), cliente)
            .toString();
    st.PdfIndice(cliente + QLatin1Char(' ') + descrizione);
    if (!o.StGrafico) {
        st.ValoreCampo(1, ge_.DittaCorrente);
        st.ValoreCampo(2, data8(QDate::currentDate()));
        st.MPUVP(Ditta);
        st.MPUVP(QString(110, QLatin1Char('=')));
        st.ValoreCampo(1, cliente);
        st.ValoreCampo(2, descrizione);
        st.ValoreCampo(3, data8(o.DaDt));
        st.ValoreCampo(4, data8(o.AaDt));
        st.MPUVP(Titolo);
        st.MPUVP(QString());
        st.MPUVP(Colonne);
        return;
    }
    if (o.Personale) {
        st.Modello_StImmaginiCornici(false);
    } else {
        // The letterhead takes the place of the template's own images.
        if (!o.Logo.isEmpty())
            st.StampaImmagine(ge_.AggiungeDirDitta(o.Logo), 0, 0, 198, 45);
        st.Modello_StImmaginiCornici(true);
    }
    const auto cli = [&](const char* campo) {
        return ge_
            .RicTabN(contabilita_, QStringLiteral("Clienti"), QStringLiteral("Cod"), cliente,
                     QString::fromLatin1(campo))
            .toString();
    };
    st.Modello_StCampo(QStringLiteral("DTemiss"), data10(o.DtEmiss));
    st.Modello_StCampo(QStringLiteral("CLIENTE"), cliente);
    st.Modello_StCampo(QStringLiteral("ragsoc1"), cli("RagSoc1"));
    st.Modello_StCampo(QStringLiteral("ragsoc2"), cli("RagSoc2"));
    st.Modello_StCampo(QStringLiteral("indirizzo"), cli("Indirizzo"));
    // The three parts go through one picture to form a single line; trimming removes the blanks
    // that a missing Cap leaves in front or a missing Prov leaves at the end.
    st.ValoreCampo(1, cli("Cap"));
    st.ValoreCampo(2, cli("Localita"));
    st.ValoreCampo(3, cli("Prov"));
    st.Modello_StCampo(QStringLiteral("Localita"),
                       st.Formatta(QStringLiteral("$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$ $$")).trimmed());
    st.Modello_StCampo(QStringLiteral("Varie1"), crlf(o.Varie1), 0, true);
    st.Modello_StCampo(QStringLiteral("Varie2"), crlf(o.Varie2), 0, true);
    // The column title depends on the same option as the days in rigaGrafica, so neither appears
    // without the other.
    if (o.StGGRitardo)
        st.Modello_StCampo(QStringLiteral("GGritardo"), QStringLiteral("GG ritardo"));
    // Raised before printing: the caller starts from 0 and the first page shows 1.
    ++pagina;
    st.Modello_StCampo(QStringLiteral("Pag"), pagina);
}

// Makes sure a line fits at y, and must run before each line is printed. With an end at 280 and a
// line height of 5 the limit is 275: a line at 275 still prints, one at 276 moves on. In that case
// the continuation note takes the height where the line would have gone, the new page gets its
// header, and y returns to the top for the caller.
void EstrattoConto::finePagina(Mpu& st, const OpzioniEstrattoConto& o, const QString& cliente, double& y,
                               int& pagina) const {
    if (y <= st.R_yFine() - st.R_Interlinea())
        return;
    st.Modello_StCampo(QStringLiteral("R_PAGAMENTO"), QStringLiteral("segue su pagina successiva"), y);
    st.NewPage();
    intestazione(st, o, cliente, pagina);
    y = st.R_yInizio();
}

// Prints one due date at y and leaves y ready for the next. A zero invoice number, an empty
// invoice date and a zero paid amount are left blank instead of being printed as values.
void EstrattoConto::rigaGrafica(Mpu& st, const OpzioniEstrattoConto& o, const RigaEstratto& r, double& y,
                                int& pagina) const {
    finePagina(st, o, r.Conto, y, pagina);
    if (r.NFat != 0)
        st.Modello_StCampo(QStringLiteral("R_Nfat"), r.NFat, y);
    if (!vuota(r.DtFat))
        st.Modello_StCampo(QStringLiteral("R_dtfat"), data10(r.DtFat), y);
    if (!r.Anticipo)
        st.Modello_StCampo(QStringLiteral("R_codpag"), r.Pagamento, y);
    st.Modello_StCampo(QStringLiteral("R_pagamento"), r.DescrizionePagamento, y);
    st.Modello_StCampo(QStringLiteral("R_dtscad"), data10(r.Dt), y);
    st.Modello_StCampo(QStringLiteral("R_importoscad"), QVariant::fromValue(r.ImportoE), y);
    if (!r.ImportoPagatoE.isZero())
        st.Modello_StCampo(QStringLiteral("R_importopagato"), QVariant::fromValue(r.ImportoPagatoE), y);
    st.Modello_StCampo(QStringLiteral("R_importo"), QVariant::fromValue(r.Residuo()), y);
    // Rows not yet overdue at the issue date leave the column blank, not 0.
    if (o.StGGRitardo)
        if (const int gg = GiorniRitardo(r.Dt, o.DtEmiss); gg > 0)
            st.Modello_StCampo(QStringLiteral("R_ggRITARDO"), gg, y);
    if (o.StampoDescrizione) {
        // The description sits closer to its row than a full line: with a line height of 5.2 it
        // goes 4 lower, and the next row starts 5.2 below that.
        y += st.R_Interlinea() / 1.3;
        // The step down may have passed the limit, so the page is checked again; the description
        // can then open the next page, away from its row.
        finePagina(st, o, r.Conto, y, pagina);
        st.Modello_StCampo(QStringLiteral("R_pagamento"), r.Descrizione, y);
    }
    y += st.R_Interlinea();
}

// Runs once after a customer's last row, so on a template the total and the closing texts come on
// the statement's last page only. The text print has no closing texts, just the total and a rule.
void EstrattoConto::totali(Mpu& st, const OpzioniEstrattoConto& o, Money totale) const {
    if (o.StGrafico) {
        st.Modello_StCampo(QStringLiteral("totale"), QVariant::fromValue(totale));
        st.Modello_StCampo(QStringLiteral("Varie3"), crlf(o.Varie3), 0, true);
        st.Modello_StCampo(QStringLiteral("Varie4"), crlf(o.Varie4), 0, true);
        return;
    }
    st.ValoreCampo(1, QVariant::fromValue(totale));
    st.MPUVP(shell::EuroLire::FormatoEuroLire(ge_, Totale));
    st.MPUVP(QString(111, QLatin1Char('=')));
}

// ---------------------------------------------------------------------------------------------------------------

namespace TestiEstratto {

QString Cartella(const QString& percorsoDb) {
    return QFileInfo(percorsoDb).absolutePath();
}

namespace {
// The existing file of that name in any case, else the name as given.
QString trova(const QString& cartella, const QString& nome) {
    // A file saved as "varie1ec.txt" is found when "Varie1EC.txt" is asked for, also where file
    // names are case-sensitive. Salva therefore writes over that file and does not create a second
    // one beside it.
    for (const QString& f : platform::listFiles(cartella))
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return QDir(cartella).filePath(f);
    return QDir(cartella).filePath(nome);
}
} // namespace

std::optional<QString> Leggi(const QString& cartella, const QString& nome) {
    const platform::FileRead f = platform::readFile(trova(cartella, nome), platform::cap::Text);
    // Only a refused read is reported from here; other failures are left to the caller, who gets
    // nothing in both cases.
    if (f.refused)
        platform::tellRefusal(f.error);
    if (!f.ok())
        return std::nullopt;
    QString testo;
    QTextStream in(f.bytes);
    while (!in.atEnd()) {
        const QString riga = in.readLine();
        // The separator is added only once there is some text, which is how leading empty lines
        // disappear while inner ones stay: the lines "", "a", "", "b" become "a\n\nb".
        if (!testo.isEmpty())
            testo += u'\n';
        testo += riga;
    }
    return testo;
}

bool Salva(const QString& cartella, const QString& nome, const QString& testo, QString* errore) {
    // The line end added here closes the last line, and Leggi drops it again. An empty text is
    // stored as one empty line and comes back as an empty text, distinct from a file that cannot
    // be read.
    const QString e = platform::writeFile(trova(cartella, nome), (crlf(testo) + QStringLiteral("\r\n")).toUtf8());
    if (!e.isEmpty() && errore)
        *errore = QStringLiteral("testo non salvato\n") + e;
    return e.isEmpty();
}

} // namespace TestiEstratto

std::optional<QString> TipoModello(const QString& file, QString* errore) {
    const platform::FileRead f = platform::readFile(file, platform::cap::Layout);
    if (!f.ok()) {
        if (errore)
            *errore = QStringLiteral("impossibile leggere file .Mod\n") + f.error;
        return std::nullopt;
    }
    const QString riga = QString::fromLatin1(f.bytes.left(f.bytes.indexOf('\n'))).trimmed();
    // A first line "EC , 10" gives "EC". A readable file whose line starts with a comma gives an
    // empty type, not the missing value that marks a failed read.
    return riga.section(u',', 0, 0).trimmed();
}

QStringList ModelliEstratto(const QString& cartella, QStringList* errori) {
    QStringList out;
    const QDir dir(cartella);
    QStringList modelli = platform::listFiles(cartella, {QStringLiteral("*.mod")});
    modelli.sort(Qt::CaseInsensitive);
    for (const QString& nome : modelli) {
        QString errore;
        const auto tipo = TipoModello(dir.filePath(nome), &errore);
        if (!tipo) {
            // One unreadable template does not stop the list; the others are still examined.
            if (errori)
                *errori << errore;
            continue;
        }
        // The "*.mod" filter ensures that the four characters cut here are the extension. Stampa
        // puts it back, so "Solleciti.mod" is listed as "Solleciti" and opened again under its
        // full name.
        if (tipo->compare(QLatin1String("EC"), Qt::CaseInsensitive) == 0)
            out << nome.left(nome.size() - 4);
    }
    return out;
}

} // namespace duedates
