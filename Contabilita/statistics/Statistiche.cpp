/*
 * Computes the sales statistics and writes them to paper or to a spreadsheet. CalcolaStatistiche
 * sums the invoice rows by customer and product, puts a cost on each sum, folds the sums into one
 * row per customer or per product, then adds percentages, running totals and positions. Ordina has
 * to come after it, since three of its orders read those positions. StampaStatistica builds the
 * heading texts once and passes them to one of two writers; each keeps its headings, layouts and
 * value lists in step by position.
 */
#include "Contabilita/statistics/Statistiche.h"

#include "Contabilita/doclists/RigheStampa.h"
#include "Contabilita/items/Magazzino.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/XlsCls.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <map>

namespace statistics {

using doclists::dollari;
using doclists::importoDi;
using doclists::rigaTesto;
using doclists::rigaValori;
using doclists::testoDi;

namespace {

const Money kCento = Money::fromUnits(100);

// 100 x part / whole; 0 when the whole is 0.
Money percento(Money parte, Money tutto) {
    // Multiplies before dividing: 25 of 200 is 2500 / 200 = 12,5. The test for zero avoids a
    // division by zero when nothing was sold or the markups cancel out.
    return tutto.isZero() ? Money() : (parte * 100).dividedBy(tutto);
}

// Walks the rows from the largest value down (ties in their order) and numbers them.
template <class Valore, class Scrive>
void classifica(std::vector<RigaStatistica>& righe, Valore valore, Scrive scrive) {
    // Sorts indexes and leaves the rows where they are, so the ranking can be repeated on another
    // value. For 50, 80, 50 the walk is second, first, third: the rows get positions 2, 1, 3 and
    // running totals 130, 80, 180.
    std::vector<size_t> ordine(righe.size());
    for (size_t i = 0; i < ordine.size(); ++i)
        ordine[i] = i;
    // The operands are swapped to sort downwards. Equal values still get different positions, in
    // the order of the rows.
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&](size_t a, size_t b) { return valore(righe[b]) < valore(righe[a]); });
    Money progressivo;
    int posizione = 0;
    for (size_t i : ordine) {
        progressivo += valore(righe[i]);
        scrive(righe[i], progressivo, ++posizione);
    }
}

QVariant numero(Money m) {
    return m.toDouble();
}

} // namespace

// Returns one row per customer, or per product for the other two kinds, in the order of the keys.
// Rows left out by category, group or cost count in no total, so the percentages refer to the
// selection and not to all sales.
std::vector<RigaStatistica> CalcolaStatistiche(Mdb& db, const FiltriStatistica& f) {
    const bool agente = !f.Agente.isEmpty();
    const bool cliente = f.tipo == TipoStatistica::PerClienteProdotto;
    // The inner query sums first and the names are joined to the sums, so a customer or product
    // missing from its table does not drop the sale.
    QString sql = QStringLiteral(
        "SELECT g.CliFor, g.CodiceRiga, g.Quantita, g.Importo, c.RagSoc1, p.Descrizione, p.CategoriaMag, "
        "p.GruppoMag, p.CostoDigitato FROM (SELECT r.CliFor AS CliFor, COALESCE(r.CodiceRiga, '') AS CodiceRiga, "
        "SUM(r.Quantita) AS Quantita, SUM(r.Importo) AS Importo FROM FattureCli_r r");
    // The agent is read from the invoice head, so the join is added only when an agent is asked
    // for.
    if (agente)
        sql +=
            QStringLiteral(" JOIN FattureCli f ON f.Anno = r.Anno AND f.TipoDoc = r.TipoDoc AND f.NumDoc = r.NumDoc");
    // A row without a product code is compared as an empty text, so it falls below any lower bound
    // that is not empty and is left out.
    sql += QStringLiteral(" WHERE r.Anno = ? AND r.TipoDoc IN (SELECT Cod FROM TipiFattureCli WHERE TipoStampa IN "
                          "('FATTURA', 'FATTACC', 'SCONTRINOSCARICO') AND CFP = 'C') AND r.Dt >= ? AND r.Dt <= ? "
                          "AND COALESCE(r.CodiceRiga, '') >= ? AND COALESCE(r.CodiceRiga, '') <= ?");
    const auto data = [](const QDate& d) { return d.isValid() ? d : Globale::Dt010180(); };
    // The values are bound by position: the customer and then the agent are appended in the order
    // in which their conditions join the text.
    QVariantList parametri{f.Anno, data(f.Da), data(f.A), f.DaCodice, f.ACodice};
    if (cliente) {
        sql += QStringLiteral(" AND r.CliFor = ?");
        parametri << f.Cliente;
    }
    if (agente) {
        sql += QStringLiteral(" AND f.Agente = ?");
        parametri << f.Agente;
    }
    sql += QStringLiteral(" GROUP BY r.CliFor, COALESCE(r.CodiceRiga, '')) g LEFT JOIN Clienti c ON c.Cod = g.CliFor "
                          "LEFT JOIN CodiciRiga p ON p.Cod = g.CodiceRiga ORDER BY g.CliFor, g.CodiceRiga");

    items::CostiProdotto costi(db, f.Anno, f.CostiAl);
    QHash<QString, Money> unitari; // unit cost of each product, read once
    const bool perCliente = f.tipo == TipoStatistica::PerCliente;
    // An ordered map: its key order is the first order of the rows and so decides ties in the
    // rankings.
    std::map<QString, RigaStatistica> gruppi;
    // Read whole in one pass: a dynaset would run the grouping again as it reads on.
    auto rs = db.OpenSnapshot(sql, parametri, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString codice = testoDi(rs->value(QStringLiteral("CodiceRiga")));
        if (!f.Categoria.isEmpty() && testoDi(rs->value(QStringLiteral("CategoriaMag"))) != f.Categoria)
            continue;
        if (!f.Gruppo.isEmpty() && testoDi(rs->value(QStringLiteral("GruppoMag"))) != f.Gruppo)
            continue;
        auto u = unitari.find(codice);
        if (u == unitari.end()) {
            // The average cost comes first; when it is zero, or the row has no code, the cost
            // typed on the product takes its place. The outcome is kept even when it is zero, so
            // the costing runs once per code.
            Money unitario = codice.isEmpty() ? Money() : costi.Calcola(codice, true).CostoMedio;
            if (unitario.isZero())
                unitario = importoDi(rs->value(QStringLiteral("CostoDigitato")));
            u = unitari.insert(codice, unitario);
        }
        // Keeps a row when the choice and the cost agree: with SoloCosto0 only zero costs pass,
        // without it only the others. The test stands before gruppi[...], which would create an
        // empty group for a key whose rows are all skipped.
        if (f.SoloCosto0 != u->isZero())
            continue;
        const QString cliFor = testoDi(rs->value(QStringLiteral("CliFor")));
        // For one customer's products the query has already fixed the customer, so the product
        // code is key enough; per product, the sums of different customers meet in the same group.
        RigaStatistica& g = gruppi[perCliente ? cliFor : codice];
        if (perCliente) {
            g.CliFor = cliFor;
            g.RagSoc1 = testoDi(rs->value(QStringLiteral("RagSoc1")));
        } else {
            g.CodiceRiga = codice;
            g.Descrizione = testoDi(rs->value(QStringLiteral("Descrizione")));
        }
        const Money quantita = importoDi(rs->value(QStringLiteral("Quantita")));
        g.Quantita += quantita;
        g.Fatturato += importoDi(rs->value(QStringLiteral("Importo")));
        // The cost has to be applied here, while the product is still known. A customer with 10
        // pieces at 2,00 and 5 at 4,00 gets 20 + 20 = 40, which the summed quantity of 15 could
        // not give.
        g.Costo += quantita.times(*u);
    }
    rs->mClose();

    std::vector<RigaStatistica> righe;
    righe.reserve(gruppi.size());
    Money totaleFatturato, totaleRicarico;
    for (auto& [chiave, g] : gruppi) {
        // Turnover 150 on cost 120 gives a markup of 30, and 15000 / 120 - 100 = 25 percent. With
        // no cost the percentage is set to 0, while the markup equals the whole turnover.
        g.Ricarico = g.Fatturato - g.Costo;
        g.PercRicaricoRel = g.Costo.isZero() ? Money() : (g.Fatturato * 100).dividedBy(g.Costo) - kCento;
        totaleFatturato += g.Fatturato;
        totaleRicarico += g.Ricarico;
        // The group is moved out, so its figures go into the totals first; the map is not read
        // again.
        righe.push_back(std::move(g));
    }
    // The three rankings run only after the loop above: the first two divide by the complete
    // totals. Each running total includes its own row, so the last one in the ranking equals the
    // grand total.
    classifica(
        righe, [](const RigaStatistica& r) { return r.Fatturato; },
        [&](RigaStatistica& r, Money prog, int pos) {
            r.FatturatoProg = prog;
            r.PosFatturato = pos;
            r.PercFatturatoSuTot = percento(r.Fatturato, totaleFatturato);
        });
    classifica(
        righe, [](const RigaStatistica& r) { return r.Ricarico; },
        [&](RigaStatistica& r, Money prog, int pos) {
            r.RicaricoProg = prog;
            r.PosRicarico = pos;
            r.PercRicaricoSuTot = percento(r.Ricarico, totaleRicarico);
        });
    // Only the position is kept: a running sum of percentages is not stored.
    classifica(
        righe, [](const RigaStatistica& r) { return r.PercRicaricoRel; },
        [](RigaStatistica& r, Money, int pos) { r.PosRicaricoRel = pos; });
    return righe;
}

// The numeric orders follow the positions, so position 1, the largest value, comes first. The text
// orders ignore case and go upwards, and rows that compare equal keep the order they had.
void Ordina(std::vector<RigaStatistica>& righe, Ordinamento o) {
    const auto testo = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    std::stable_sort(righe.begin(), righe.end(), [&](const RigaStatistica& a, const RigaStatistica& b) {
        switch (o) {
        case Ordinamento::Fatturato:
            return a.PosFatturato < b.PosFatturato;
        case Ordinamento::Ricarico:
            return a.PosRicarico < b.PosRicarico;
        case Ordinamento::PercRicarico:
            return a.PosRicaricoRel < b.PosRicaricoRel;
        case Ordinamento::CodiceRiga:
            return testo(a.CodiceRiga, b.CodiceRiga);
        case Ordinamento::Descrizione:
            // Compares the first 40 characters, as many as the spreadsheet shows.
            return testo(a.Descrizione.left(40), b.Descrizione.left(40));
        case Ordinamento::Cliente:
            return testo(a.CliFor, b.CliFor);
        case Ordinamento::RagSoc1:
            return testo(a.RagSoc1, b.RagSoc1);
        }
        // No listed order gets here; any other value makes all rows equal and leaves the order
        // untouched.
        return false;
    });
}

// The texts equal the captions of the order buttons in the window, so a change of wording belongs
// in both places.
const char* DidascaliaOrdinamento(Ordinamento o) {
    switch (o) {
    case Ordinamento::Fatturato:
        return "% Fatturato su fatturato totale";
    case Ordinamento::Ricarico:
        return "% Ricarico su ricarico totale";
    case Ordinamento::PercRicarico:
        return "% Ricarico";
    case Ordinamento::CodiceRiga:
        return "codice prodotto";
    case Ordinamento::Descrizione:
        return "descrizione prodotto";
    case Ordinamento::Cliente:
        return "codice cliente";
    case Ordinamento::RagSoc1:
        return "ragione sociale cliente";
    }
    return "";
}

// Same wording as the buttons that choose the kind of statistic, down to the final blank of the
// second.
const char* DidascaliaTipo(TipoStatistica t) {
    switch (t) {
    case TipoStatistica::PerCliente:
        return "Statistica vendite per Cliente";
    case TipoStatistica::PerClienteProdotto:
        return "Statistica vendite Cliente suddivisa per Prodotti ";
    case TipoStatistica::PerProdotto:
        return "Statistica vendite per Prodotto";
    }
    return "";
}

// Works on the totals, so large rows weigh more: costs 120 and 80 with turnovers 150 and 130 give
// 28000 / 200 - 100 = 40, not the mean of 25 and 62,5. With no cost there is no value, which the
// print shows as blanks instead of 0.
std::optional<Money> RicaricoMedio(Money totaleCosto, Money totaleFatturato) {
    if (totaleCosto.isZero())
        return std::nullopt;
    return (totaleFatturato * 100).dividedBy(totaleCosto) - kCento;
}

namespace {

// The texts of the report's heading, alike on paper and in the spreadsheet.
struct TestiStatistica {
    // An empty agente, categoria or gruppo means that the filter is not set; the writers test the
    // text to leave its line or value out.
    bool perCliente, cliente;
    QString tipo, ordine, agente, prodotti, categoria, gruppo, costo;
};

TestiStatistica testiStatistica(const FiltriStatistica& f, const TestataStatistica& t) {
    TestiStatistica x;
    x.perCliente = f.tipo == TipoStatistica::PerCliente;
    x.tipo = QString::fromLatin1(DidascaliaTipo(f.tipo));
    x.ordine = QString::fromLatin1(DidascaliaOrdinamento(t.ordine));
    x.agente = f.Agente.isEmpty() ? QString() : QStringLiteral("Agente ") + f.Agente + u' ' + t.DescrAgente;
    x.prodotti = QStringLiteral("da prodotto ") + f.DaCodice + QStringLiteral(" a ") + f.ACodice;
    x.categoria =
        f.Categoria.isEmpty() ? QString() : QStringLiteral("solo categoria ") + f.Categoria + u' ' + t.DescrCategoria;
    x.gruppo = f.Gruppo.isEmpty() ? QString() : QStringLiteral("solo gruppo ") + f.Gruppo + u' ' + t.DescrGruppo;
    x.costo = f.SoloCosto0 ? QStringLiteral("Seleziono solo Prodotti con Costo=0")
                           : QStringLiteral("Non considero i Prodotti con Costo=0");
    x.cliente = f.tipo == TipoStatistica::PerClienteProdotto;
    return x;
}

// The spreadsheet's heading, one cell.
QString testataFoglio(const FiltriStatistica& f, const TestataStatistica& t, const TestiStatistica& x) {
    const QLocale locale;
    const auto data = [&](const QDate& d) { return locale.toString(d, QLocale::ShortFormat); };
    QString testata = QStringLiteral("ditta ") + t.Ditta + u'\n' + QStringLiteral("anno ") + QString::number(f.Anno) +
                      QStringLiteral(" data stampa ") +
                      locale.toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    const QString crlf = QStringLiteral("\r\n");
    // From here on each line brings its own break in front, so an optional line that is skipped
    // leaves no gap.
    testata += crlf + x.tipo + crlf + QStringLiteral("dal ") + data(f.Da) + QStringLiteral(" al ") + data(f.A);
    if (!x.agente.isEmpty())
        testata += crlf + x.agente;
    testata += crlf + x.ordine + crlf + x.prodotti;
    if (!x.categoria.isEmpty())
        testata += crlf + x.categoria;
    if (!x.gruppo.isEmpty())
        testata += crlf + x.gruppo;
    testata += crlf + x.costo;
    if (x.cliente)
        testata += crlf + t.Cliente;
    return testata;
}

// Title and value meet by position: 11 columns per customer and 14 per product, as many as
// valoriFoglio returns. A column added to one list has to be added to the other.
QStringList titoliFoglio(bool perCliente) {
    return perCliente ? QStringList{"Cliente",       "RagSoc",
                                    "Costo",         "Fatturato",
                                    "%fatt.su tot",  "Ricarico",
                                    "%ricarico",     "%ricarico su tot.",
                                    "Pos.fatturato", "Pos.%su tot.ricarico",
                                    "Pos ricarico"}
                      : QStringList{QStringLiteral("Prodotto"),
                                    QStringLiteral("Descrizione"),
                                    QStringLiteral("Quantità"),
                                    QStringLiteral("Costo unit."),
                                    QStringLiteral("Costo"),
                                    QStringLiteral("Pr.ven.unit."),
                                    QStringLiteral("Fatturato"),
                                    QStringLiteral("%Fatt.su tot"),
                                    QStringLiteral("Ricarico"),
                                    QStringLiteral("%Ricarico"),
                                    QStringLiteral("%Ricarico su tot"),
                                    QStringLiteral("Pos.fatturato"),
                                    QStringLiteral("pos.%ricarico"),
                                    QStringLiteral("Pos.tot.Ricarico")};
}

// One line of the spreadsheet; an invalid value leaves its cell empty.
QVariantList valoriFoglio(const RigaStatistica& r, bool perCliente) {
    QVariantList valori;
    if (perCliente) {
        valori = {r.CliFor,
                  r.RagSoc1,
                  numero(r.Costo),
                  numero(r.Fatturato),
                  numero(r.PercFatturatoSuTot),
                  numero(r.Ricarico),
                  numero(r.PercRicaricoRel),
                  numero(r.PercRicaricoSuTot),
                  r.PosFatturato,
                  r.PosRicarico,
                  r.PosRicaricoRel};
    } else {
        // Unit cost and unit price are divided only when there is a quantity: cost 35 on 10 pieces
        // gives 3,5. Otherwise the invalid value holds the place, so the columns after it do not
        // shift.
        const bool q = !r.Quantita.isZero();
        valori = {r.CodiceRiga,
                  r.Descrizione.left(40),
                  numero(r.Quantita),
                  q ? QVariant(r.Costo.toDouble() / r.Quantita.toDouble()) : QVariant(),
                  numero(r.Costo),
                  q ? QVariant(r.Fatturato.toDouble() / r.Quantita.toDouble()) : QVariant(),
                  numero(r.Fatturato),
                  numero(r.PercFatturatoSuTot),
                  numero(r.Ricarico),
                  numero(r.PercRicaricoRel),
                  numero(r.PercRicaricoSuTot),
                  r.PosFatturato,
                  r.PosRicarico,
                  r.PosRicaricoRel};
    }
    return valori;
}

void foglioStatistica(const FiltriStatistica& f, const TestataStatistica& t, const std::vector<RigaStatistica>& righe,
                      XlsCls* xls, const TestiStatistica& x) {
    xls->ScriveCella(1, testataFoglio(f, t, x), false, true);
    // The heading sits in a single cell; six line ends leave room before the column titles.
    for (int i = 0; i < 6; ++i)
        xls->FineRiga();
    const QStringList titoli = titoliFoglio(x.perCliente);
    for (int c = 0; c < titoli.size(); ++c)
        xls->ScriveCella(c + 1, titoli[c]);
    xls->FineRiga();
    for (const RigaStatistica& r : righe) {
        const QVariantList valori = valoriFoglio(r, x.perCliente);
        // Cells are numbered from 1 and the list from 0. A skipped value still uses up its column
        // number.
        for (int c = 0; c < valori.size(); ++c)
            if (valori[c].isValid())
                xls->ScriveCella(c + 1, valori[c]);
        xls->FineRiga();
    }
}

// The heading and the column headings, repeated on every page.
void intestazioneStampa(Mpu* st, const FiltriStatistica& f, const TestataStatistica& t, const TestiStatistica& x) {
    st->LpFont(17, {}, false, false, false, 0);
    // What is written from here until the flag is cleared becomes the repeated heading. Apri
    // follows when it is complete, and the rows come after that.
    st->setSettaIntestazione(true);
    rigaValori(*st,
               QString(90, u' ') + dollari(30) + QStringLiteral(" anno ####,  ") + dollari(8) + QStringLiteral("  "),
               {t.Ditta, f.Anno, QDateTime::currentDateTime()});
    // An agent not asked for is passed as an invalid value and not dropped, so the list still has
    // one value for each run of the layout.
    rigaValori(*st,
               dollari(56) + QStringLiteral("      dal ") + dollari(8) + QStringLiteral(" al ") + dollari(8) +
                   QString(24, u' ') + dollari(49),
               {x.tipo, f.Da, f.A, x.agente.isEmpty() ? QVariant() : QVariant(x.agente)});
    rigaValori(*st, dollari(44) + QString(18, u' ') + dollari(51) + u' ' + dollari(53),
               {QStringLiteral("ordinamento: ") + x.ordine, x.prodotti,
                x.categoria.isEmpty() ? QVariant() : QVariant(x.categoria)});
    // Unlike agent and category, which share a line with other texts, group and customer have a
    // line of their own and take no space when absent.
    if (!x.gruppo.isEmpty())
        rigaValori(*st, dollari(53), {x.gruppo});
    rigaTesto(*st, x.costo);
    if (x.cliente)
        rigaTesto(*st, t.Cliente);
    // The rules of 141 and 184 characters are the widths that totaliStampa repeats under the rows;
    // a layout made wider needs both changed.
    const QStringList intestazioni =
        x.perCliente
            ? QStringList{QString(141, u'-'),
                          QStringLiteral(
                              "|                                              |             |             |   %    "
                              "|             |   %     |  %     |     posizioni        |"),
                          QStringLiteral(
                              "|Cliente                                       |       costo |   fatturato | fattur."
                              "|    ricarico |ricarico |ricarico|  fat- % su tot  rica-|"),
                          QStringLiteral(
                              "|                                              |             |             | su tot."
                              "|             |         |su tot. |turato ricarico   rico|")}
            : QStringList{
                  QString(184, u'-'),
                  QString(129, u' ') + QStringLiteral("%                      %        %  -----posizioni------"),
                  QStringLiteral("Prodotto                                                        quantità      costo "
                                 "       costo  prezzo ven.   fatturato   fattur.    ricarico  ricarico ricarico  "
                                 "fattu-     %    tot."),
                  QString(75, u' ') + QStringLiteral("unitario                 unitario                su tot.  "
                                                     "                       su tot.  rato  ricar   ricar")};
    for (const QString& i : intestazioni)
        rigaTesto(*st, i);
    st->setSettaIntestazione(false);
    st->Apri(0, 0);
}

// The sums gathered while the rows are printed, handed on to the closing line.
struct TotaliStatistica {
    Money costo, fatturato;
};

// Prints the rows in the order received and adds up cost and turnover on the way, so the closing
// totals cover exactly the rows printed.
TotaliStatistica righeStampa(Mpu* st, const TestataStatistica& t, const std::vector<RigaStatistica>& righe,
                             bool perCliente) {
    Money totaleCosto, totaleFatturato;
    // The run of § is the place of the description, the one value flagged by i == 1 when the
    // fields are set; it can go on over several lines.
    const QString figuraProdotto = dollari(18) + u' ' + QString(40, QChar(u'§')) + u' ' + t.MascheraQuantita;
    for (const RigaStatistica& r : righe) {
        totaleCosto += r.Costo;
        totaleFatturato += r.Fatturato;
        if (perCliente) {
            // Eleven values for eleven runs; the layout adds up to 141 characters, the width of
            // the rule above and below.
            rigaValori(*st,
                       QStringLiteral("|") + dollari(10) + u' ' + dollari(35) +
                           QStringLiteral("|#.###.###,###|#.###.###,###|###,####|#.###.###,###|####,####|###,####|"
                                          "#####, #####,   #####,|"),
                       {r.CliFor, r.RagSoc1, QVariant::fromValue(r.Costo), QVariant::fromValue(r.Fatturato),
                        QVariant::fromValue(r.PercFatturatoSuTot), QVariant::fromValue(r.Ricarico),
                        QVariant::fromValue(r.PercRicaricoRel), QVariant::fromValue(r.PercRicaricoSuTot),
                        r.PosFatturato, r.PosRicarico, r.PosRicaricoRel});
            continue;
        }
        // Without a quantity the unit cost and price are blank: their runs give way to blanks, so that every other
        // value keeps its place also on the last line of a long description.
        const bool q = !r.Quantita.isZero();
        // The list has 14 values with a quantity and 12 without, and the layout below drops the
        // same two runs, so both must hang on the same q.
        QVariantList valori{r.CodiceRiga, r.Descrizione, QVariant::fromValue(r.Quantita)};
        if (q)
            valori << r.Costo.toDouble() / r.Quantita.toDouble();
        valori << QVariant::fromValue(r.Costo);
        if (q)
            valori << r.Fatturato.toDouble() / r.Quantita.toDouble();
        valori << QVariant::fromValue(r.Fatturato) << QVariant::fromValue(r.PercFatturatoSuTot)
               << QVariant::fromValue(r.Ricarico) << QVariant::fromValue(r.PercRicaricoRel)
               << QVariant::fromValue(r.PercRicaricoSuTot) << r.PosFatturato << r.PosRicarico << r.PosRicaricoRel;
        // Fields are numbered from 1, in the order in which the runs appear in the layout.
        for (int i = 0; i < valori.size(); ++i)
            st->ValoreCampo(i + 1, valori[i], i == 1);
        // The blanks are as wide as the runs they replace, 12 for the unit cost and 13 for the
        // unit price.
        st->MPUVPmemo(figuraProdotto + (q ? QStringLiteral(" ######,### ") : QString(12, u' ')) +
                      QStringLiteral("####.###,###") + (q ? QStringLiteral(" ###.###,### ") : QString(13, u' ')) +
                      QStringLiteral("####.###,### ###,#### ####.###,### ####,#### ###,#### #####, #####, #####,"));
    }
    return {totaleCosto, totaleFatturato};
}

// Closes the report between two rules. When there is no average markup, 8 blanks stand in for the
// 8 characters of its run and the value passed is invalid.
void totaliStampa(Mpu* st, const TotaliStatistica& totali, bool perCliente) {
    const Money& totaleCosto = totali.costo;
    const Money& totaleFatturato = totali.fatturato;
    const int larghezza = perCliente ? 141 : 184;
    rigaTesto(*st, QString(larghezza, u'-'));
    const std::optional<Money> medio = RicaricoMedio(totaleCosto, totaleFatturato);
    rigaValori(*st,
               QString(perCliente ? 0 : 8, u' ') +
                   QStringLiteral("TOTALI    Costo: #.###.###,###        Fatturato: #.###.###,###       Ricarico "
                                  "medio: ") +
                   (medio ? QStringLiteral("####,###") : QString(8, u' ')),
               {QVariant::fromValue(totaleCosto), QVariant::fromValue(totaleFatturato),
                medio ? QVariant::fromValue(*medio) : QVariant()});
    rigaTesto(*st, QString(larghezza, u'-'));
}

} // namespace

// The spreadsheet wins when it is given and st is then not touched; without it st must not be
// null. The rows are expected already sorted, since t.ordine only supplies the wording of the
// heading.
void StampaStatistica(const FiltriStatistica& f, const TestataStatistica& t, const std::vector<RigaStatistica>& righe,
                      Mpu* st, XlsCls* xls) {
    const TestiStatistica x = testiStatistica(f, t);
    if (xls) {
        foglioStatistica(f, t, righe, xls, x);
        return;
    }
    intestazioneStampa(st, f, t, x);
    // The inner call prints the rows and has to finish before totaliStampa starts, so the totals
    // come out below them.
    totaliStampa(st, righeStampa(st, t, righe, x.perCliente), x.perCliente);
}

} // namespace statistics
