// The stock situation report of 2,000 and 20,000 items over ten movement rows each (loads and unloads in two
// warehouses, open order rows), written to a spreadsheet export that keeps nothing, against plain SQLite reads of the
// same figures (loads, unloads, existence, description and unit per item in item order, outstanding orders) on the
// same file, in the same run. Prints the ratio at each size (the fastest of several rounds, the sides taking turns)
// and the most memory each side held.
// Run: taskset -c 3 build/bench/bench_doclists_stock
#include "BenchSupport.h"
#include "Contabilita/doclists/SituazioneProdotti.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Mpu/XlsCls.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int Piccolo = 2000; // items
constexpr int Grande = 20000;
constexpr int MovementsPerItem = 10;
constexpr int GiriPiccolo = 7;
constexpr int GiriGrande = 5;

// Any size other than Piccolo gets the rounds of the large one. The result must agree with the
// pairs given to aTurni in main, as piuVeloce is told to look for this many rounds.
int giri(int64_t items) {
    return items == Piccolo ? GiriPiccolo : GiriGrande;
}

// Zero padding to five digits makes text order equal numeric order, so the report's range P00000
// to P99999 covers every item up to 100,000 of them.
std::string codice(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "P%05d", i);
    return b;
}

struct Company : bench::Ditta {
    explicit Company(int items) : Items(items), Movements(items * MovementsPerItem) {
        ge.ApreArchiviDitta();
        {
            bench::Sqlite h(company.accountingDbPath());
            h.exec("BEGIN");
            sqlite3_stmt* p = h.prepare("INSERT INTO CodiciRiga (Cod, Descrizione, UM, Scorta) VALUES (?, ?, 'pz', 5)");
            for (int i = 0; i < Items; ++i) {
                const std::string c = codice(i);
                sqlite3_bind_text(p, 1, c.c_str(), -1, SQLITE_TRANSIENT);
                // The concatenated string dies at the end of this statement, so SQLite has to copy
                // it. The literals bound further down live for the whole program and can use
                // SQLITE_STATIC.
                sqlite3_bind_text(p, 2, ("articolo " + c).c_str(), -1, SQLITE_TRANSIENT);
                bench::Sqlite::passo(p);
            }
            sqlite3_finalize(p);
            sqlite3_stmt* s = h.prepare("INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, CS, Mag, Quantita, Prezzo) "
                                        "VALUES (?, 2024, ?, ?, ?, ?, 1.5)");
            for (int i = 0; i < Movements; ++i) {
                // 7919 shares no factor with 2,000 or 20,000, so the movements are scattered over
                // the items yet each gets exactly ten: with 2,000 items, movement 1 goes to
                // P01919. The largest product, 199999 * 7919 = 1583792081, still fits an int; many
                // more items would overflow it.
                const std::string c = codice((i * 7919) % Items);
                // Months run from 01 to 12: a remainder of 8 gives "09" and 9 gives "10". All the
                // dates fall within the report's limit of 31 December.
                const std::string dt =
                    "2024-" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "-15";
                sqlite3_bind_text(s, 1, c.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(s, 2, dt.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(s, 3, i % 3 == 0 ? "S" : "C", -1, SQLITE_STATIC);
                // Items is even, so the ten movements of one item have indexes of the same parity
                // and share a warehouse; the two warehouses split the items between them.
                sqlite3_bind_text(s, 4, i % 2 == 0 ? "01" : "02", -1, SQLITE_STATIC);
                // Quantities go from 1 to 2.5 in quarters, which a double holds exactly, so sums
                // do not depend on the order of the rows.
                sqlite3_bind_double(s, 5, 1 + (i % 7) * 0.25);
                bench::Sqlite::passo(s);
            }
            sqlite3_finalize(s);
            sqlite3_stmt* o = h.prepare("INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, CodiceRiga, Quantita, "
                                        "OrdineSaldato) VALUES ('O', ?, 10, ?, 3, 0)");
            // Every tenth item, from P00000 on, gets one open order row of 3 pieces: 200 rows for
            // 2,000 items.
            for (int i = 0; i < Items / 10; ++i) {
                sqlite3_bind_int(o, 1, i + 1);
                sqlite3_bind_text(o, 2, codice(i * 10).c_str(), -1, SQLITE_TRANSIENT);
                bench::Sqlite::passo(o);
            }
            sqlite3_finalize(o);
            h.exec("COMMIT");
        }
        apri();
    }
    int Items, Movements;
    // As a member it is built before the constructor's body, so it is already in place when the
    // archives are opened, and it lasts as long as the company.
    testing_support::UnattendedDialogs dialogs;
};

Company& company(int64_t items) {
    return bench::fixture<Company>(items);
}

void StockReport(benchmark::State& state) {
    Company& c = company(state.range(0));
    doclists::SelezioneProdotti sel;
    sel.Da = QStringLiteral("P00000");
    sel.A = QStringLiteral("P99999");
    doclists::OpzioniSituazione o;
    for (int n : {doclists::CEsistenza, doclists::CSommaCarichi, doclists::CSommaScarichi, doclists::COrdinato,
                  doclists::CImpegnato, doclists::CDisponibile})
        o.colonne[static_cast<size_t>(n)] = true;
    // PlainAggregate has the same date written in its SQL; the two must change together for the
    // figures to match.
    o.FinoAl = QDate(2024, 12, 31);
    const items::Maschere m = items::SettaMaschere(c.ge);
    o.MascheraQuantita = m.Quantita;
    o.MascheraPrezzo = m.Prezzo;
    int prodotti = 0;
    for (auto _ : state) {
        bench::PiccoMemoria memoria;
        bench::Cronometro t(bench::nomeGiro("engine", state));
        // The switched-off export is created inside the timed part, anew for each iteration.
        XlsCls nulla(XlsCls::Modo::Spento);
        prodotti = doclists::StampaSituazione(c.ge, *c.db, sel, o, nullptr, &nulla).prodotti;
        t.ferma();
        state.counters["peak MB"] = memoria.mb();
    }
    // Guards against a fast time earned by listing fewer items than the company has.
    if (prodotti != c.Items)
        state.SkipWithError("not every item was listed");
}

// The report's figures in plain SQL: loads, unloads, description and unit per item in item order, and what the
// outstanding customer orders and jobs commit and the supplier orders bring, which the ticked columns show too.
void PlainAggregate(benchmark::State& state) {
    Company& c = company(state.range(0));
    bench::PiccoMemoria memoria;
    // The connection and the prepared statements are set up once, outside the timing, but after
    // the memory meter has started, so their memory counts.
    bench::Sqlite h(c.company.accountingDbPath());
    // The year and date conditions sit in the join, not in a WHERE, so an item without movements
    // keeps its row with zeros.
    sqlite3_stmt* s = h.prepare(
        "SELECT p.Cod, p.Descrizione, p.UM, COALESCE(SUM(CASE WHEN r.CS = 'C' THEN r.Quantita END), 0), "
        "COALESCE(SUM(CASE WHEN r.CS = 'S' THEN r.Quantita END), 0) FROM CodiciRiga p LEFT JOIN FattureCli_r r ON "
        "r.CodiceRiga = p.Cod AND r.Anno = 2024 AND r.Dt <= '2024-12-31' GROUP BY p.Cod ORDER BY p.Cod");
    // Builds a query for what is still outstanding per item: the quantity of each open row less
    // what the movements matching `evaso` have already fulfilled. An order row of 3 with no
    // matching movement counts 3, thanks to the IFNULL.
    const auto aperte = [&](const char* tabella, const char* aperta, const char* evaso) {
        return h.prepare((std::string("SELECT r.CodiceRiga, SUM(r.Quantita - IFNULL((SELECT SUM(f.Quantita) FROM "
                                      "FattureCli_r f WHERE ") +
                          evaso + "), 0)) FROM " + tabella + " r WHERE " + aperta + " GROUP BY r.CodiceRiga")
                             .c_str());
    };
    sqlite3_stmt* impegni[] = {
        aperte("OrdiniCli_R", "IFNULL(r.OrdineSaldato, 0) = 0 AND r.TipoDoc = 'O'",
               "f.Ordine = r.NumDoc AND f.PosiOrdine = r.Posi AND f.CFP = 'C'"),
        aperte("Commesse_R", "IFNULL(r.Ut, 0) = 0", "f.Commessa = r.NumDoc AND f.PosiCommessa = r.Posi AND f.CS = 'S'"),
        aperte("OrdiniFor_r", "IFNULL(r.OrdineSaldato, 0) = 0 AND r.TipoDoc = 'O'",
               "f.Ordine = r.NumDoc AND f.PosiOrdine = r.Posi AND f.CFP = 'F'")};
    double totale = 0;
    for (auto _ : state) {
        bench::Cronometro t(bench::nomeGiro("raw", state));
        std::map<std::string, double> impegnato, ordinato;
        for (size_t i = 0; i < std::size(impegni); ++i) {
            // Depends on the order of the array: customer orders and jobs come first and add up as
            // committed, supplier orders come last as incoming.
            auto& verso = i < 2 ? impegnato : ordinato;
            while (sqlite3_step(impegni[i]) == SQLITE_ROW)
                verso[reinterpret_cast<const char*>(sqlite3_column_text(impegni[i], 0))] +=
                    sqlite3_column_double(impegni[i], 1);
            // Rewinds the statement so that the next iteration can step through it again.
            sqlite3_reset(impegni[i]);
        }
        totale = 0;
        size_t testo = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            // Copied because SQLite's pointer is valid only until the next step. The text lengths
            // added below make the loop read the description and unit too, as the report must.
            const std::string cod = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            testo += size_t(sqlite3_column_bytes(s, 1)) + size_t(sqlite3_column_bytes(s, 2));
            const auto di = [&](const std::map<std::string, double>& m) {
                const auto it = m.find(cod);
                return it == m.end() ? 0.0 : it->second;
            };
            // Availability is loads less unloads, plus incoming, less committed: 10 loaded, 4
            // unloaded and 3 committed leave 3.
            totale += sqlite3_column_double(s, 3) - sqlite3_column_double(s, 4) + di(ordinato) - di(impegnato);
        }
        sqlite3_reset(s);
        benchmark::DoNotOptimize(testo);
    }
    benchmark::DoNotOptimize(totale);
    sqlite3_finalize(s);
    for (sqlite3_stmt* i : impegni)
        sqlite3_finalize(i);
    state.counters["peak MB"] = memoria.mb();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Builds both companies before any benchmark runs, so that filling them does not fall inside a
    // measured round.
    for (const int64_t n : {Piccolo, Grande})
        company(n);
    bench::aTurni("PlainAggregate", PlainAggregate, "StockReport", StockReport,
                  {{Piccolo, GiriPiccolo}, {Grande, GiriGrande}});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const int64_t n : {Piccolo, Grande}) {
        bench::piuVeloce(bench::nome("engine", n), giri(n));
        bench::piuVeloce(bench::nome("raw", n), giri(n));
        bench::stampaRapporto("stock situation of " + std::to_string(n) + " items over " +
                                  std::to_string(n * MovementsPerItem) + " movement rows",
                              bench::nome("engine", n), bench::nome("raw", n),
                              "report / plain SQL of the same figures");
    }
    // Destroys the companies while the QCoreApplication still exists, instead of leaving them to
    // the end of the program.
    bench::fixtures<Company>().clear();
    return 0;
}
