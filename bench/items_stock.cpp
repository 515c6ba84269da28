// The stock situation of an item with 100,000 movement rows (loads and unloads in two warehouses, a few open order
// rows), against the plain SQLite sums of its loads and unloads on the same file, in the same run. Prints the
// ratio. Run: build/bench/bench_items_stock
#include "BenchSupport.h"
#include "Contabilita/items/Magazzino.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Times one stock calculation on two paths over the same database file. A single company, built on
// first use and shared by both benchmarks, is filled through a raw connection and then opened for
// the engine. One benchmark asks the engine for the stock of ART1, the other subtracts two SQL
// sums. Their stopwatch labels, "engine" and "raw", are the keys main passes to the final report,
// so they must stay the same in both places.
constexpr int Movements = 100000;

struct Company : bench::Ditta {
    Company() {
        ge.ApreArchiviDitta();
        {
            bench::Sqlite h(company.accountingDbPath());
            h.exec("INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, CodiceRiga, Quantita, OrdineSaldato) VALUES "
                   "('O', 1, 10, 'ART1', 10, 0), ('O', 1, 20, 'ART1', 5, 0)");
            h.exec("INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, CodiceRiga, Quantita, OrdineSaldato) VALUES "
                   "('O', 2, 10, 'ART1', 40, 0)");
            h.exec("BEGIN");
            sqlite3_stmt* s = h.prepare("INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, CS, Mag, Quantita, Prezzo) "
                                        "VALUES (?, 2024, ?, ?, ?, ?, 1.5)");
            for (int i = 0; i < Movements; ++i) {
                // Months cycle with the row number: i % 12 = 8 gives "09" and 9 gives "10", so the
                // zero is added only below 9.
                const std::string dt =
                    "2024-" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "-15";
                sqlite3_bind_text(s, 1, i % 10 == 0 ? "ART2" : "ART1", -1, SQLITE_STATIC);
                // dt dies at the end of each pass, so SQLite must copy it; the literals bound as
                // SQLITE_STATIC outlive the statement.
                sqlite3_bind_text(s, 2, dt.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(s, 3, i % 3 == 0 ? "S" : "C", -1, SQLITE_STATIC);
                sqlite3_bind_text(s, 4, i % 2 == 0 ? "01" : "02", -1, SQLITE_STATIC);
                sqlite3_bind_double(s, 5, 1 + (i % 7) * 0.25);
                sqlite3_step(s);
                sqlite3_reset(s);
            }
            sqlite3_finalize(s);
            h.exec("COMMIT");
        }
        // Runs after COMMIT and after h has left its scope, so the company opens on the finished
        // rows.
        apri();
    }
    testing_support::UnattendedDialogs dialogs;
};

Company& company() {
    static Company c;
    return c;
}

void StockSituation(benchmark::State& state) {
    Company& c = company();
    Money esistenza;
    for (auto _ : state) {
        bench::Cronometro t("engine");
        esistenza = items::SituazioneMagazzinoProdotto(*c.db, 2024).Calcola(QStringLiteral("ART1")).Esistenza;
    }
    benchmark::DoNotOptimize(esistenza);
}

// Of the 100,000 rows 90,000 are ART1: 60,000 loads (C) and 30,000 unloads (S). The statement is
// prepared before the loop, so its preparation is not timed.
void PlainSums(benchmark::State& state) {
    Company& c = company();
    bench::Sqlite h(c.company.accountingDbPath());
    sqlite3_stmt* s =
        h.prepare("SELECT SUM(Quantita) FROM FattureCli_r WHERE CodiceRiga = 'ART1' AND Anno = 2024 AND CS = ?");
    double esistenza = 0;
    for (auto _ : state) {
        bench::Cronometro t("raw");
        double somme[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            sqlite3_bind_text(s, 1, i == 0 ? "C" : "S", -1, SQLITE_STATIC);
            // SUM over no rows still returns one row, holding NULL, which reads as 0.
            if (sqlite3_step(s) == SQLITE_ROW)
                somme[i] = sqlite3_column_double(s, 0);
            sqlite3_reset(s);
        }
        esistenza = somme[0] - somme[1];
    }
    benchmark::DoNotOptimize(esistenza);
    sqlite3_finalize(s);
}

} // namespace

BENCHMARK(PlainSums)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(StockSituation)->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::stampaRapporto("stock situation over " + std::to_string(Movements) + " movement rows", "engine", "raw",
                          "SituazioneMagazzinoProdotto / plain SQL sums");
    return 0;
}
