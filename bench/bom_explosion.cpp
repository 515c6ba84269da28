// The explosion of a bill of materials six levels deep with 5,000 component rows (each semi-finished item holds four
// components, the last level filled up to the total), against one recursive SQLite query computing the same
// quantities per unit of the top item on the same file, in the same run. Prints the ratio.
// Run: build/bench/bench_bom_explosion
#include "BenchSupport.h"
#include "Contabilita/bom/RegoleDistinta.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

constexpr int Righe = 5000;
constexpr int Livelli = 6;
constexpr int Figli = 4;

struct Company : bench::Ditta {
    Company() {
        ge.ApreArchiviDitta();
        {
            bench::Sqlite h(company.accountingDbPath());
            h.exec("BEGIN");
            sqlite3_stmt* riga =
                h.prepare("INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita, Note) VALUES (?, ?, ?, ?, '')");
            sqlite3_stmt* prodotto = h.prepare("INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES (?, ?, 'PZ')");
            std::vector<std::string> livello{"TOP"};
            int righe = 0;
            int n = 0;
            for (int l = 1; l <= Livelli && righe < Righe; ++l) {
                std::vector<std::string> sotto;
                for (const std::string& padre : livello) {
                    for (int f = 0; f < Figli && righe < Righe; ++f, ++righe) {
                        const std::string cod = "C" + std::to_string(++n);
                        sqlite3_bind_text(riga, 1, padre.c_str(), -1, SQLITE_TRANSIENT);
                        sqlite3_bind_int(riga, 2, (f + 1) * 10);
                        sqlite3_bind_text(riga, 3, cod.c_str(), -1, SQLITE_TRANSIENT);
                        sqlite3_bind_double(riga, 4, 1 + f * 0.5);
                        bench::Sqlite::passo(riga);
                        sqlite3_bind_text(prodotto, 1, cod.c_str(), -1, SQLITE_TRANSIENT);
                        sqlite3_bind_text(prodotto, 2, ("componente " + cod).c_str(), -1, SQLITE_TRANSIENT);
                        bench::Sqlite::passo(prodotto);
                        sotto.push_back(cod);
                    }
                }
                livello = std::move(sotto);
            }
            sqlite3_finalize(riga);
            sqlite3_finalize(prodotto);
            h.exec("INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('TOP', 'prodotto finito', 'PZ')");
            h.exec("COMMIT");
        }
        apri();
    }
    testing_support::UnattendedDialogs dialogs;
};

Company& company() {
    static Company c;
    return c;
}

double totaleEsplosione = 0;
double totaleSql = 0;

void Explosion(benchmark::State& state) {
    Company& c = company();
    for (auto _ : state) {
        bench::Cronometro t("engine");
        const bom::Esplosione e = bom::Esplodi(*c.db, QStringLiteral("TOP"), true);
        Money totale;
        for (const bom::RigaEsplosa& r : e.righe)
            totale += r.QuantitaTotale.value_or(Money());
        totaleEsplosione = totale.toDouble();
        benchmark::DoNotOptimize(totale);
    }
}

void RecursiveQuery(benchmark::State& state) {
    Company& c = company();
    bench::Sqlite h(c.company.accountingDbPath());
    sqlite3_stmt* s =
        h.prepare("WITH RECURSIVE e(cod, q, liv) AS (SELECT CodiceRiga, Quantita, 1 FROM Db_r WHERE Cod = 'TOP' "
                  "UNION ALL SELECT d.CodiceRiga, e.q * d.Quantita, e.liv + 1 FROM Db_r d JOIN e ON d.Cod = e.cod "
                  "WHERE e.liv < 19) SELECT cod, q FROM e");
    for (auto _ : state) {
        bench::Cronometro t("raw");
        double totale = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            totale += sqlite3_column_double(s, 1);
        sqlite3_reset(s);
        totaleSql = totale;
        benchmark::DoNotOptimize(totale);
    }
    sqlite3_finalize(s);
}

} // namespace

BENCHMARK(RecursiveQuery)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Explosion)->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("quantities per unit summed: explosion %.4f, recursive query %.4f\n", totaleEsplosione, totaleSql);
    bench::stampaRapporto("explosion of a " + std::to_string(Livelli) + "-level bill of " + std::to_string(Righe) +
                              " component rows",
                          "engine", "raw", "Esplodi / one recursive SQL query");
    return 0;
}
