// The explosion of a bill of materials of 5,000 and of 50,000 component rows (each semi-finished item holds four
// components, level after level, the last level filled up to the total: six levels, then eight), against one
// recursive SQLite query computing the same quantities per unit of the top item on the same file, in the same run.
// Prints the ratio at each size.
// Run: build/bench/bench_bom_explosion
#include "BenchSupport.h"
#include "Contabilita/bom/RegoleDistinta.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

constexpr int Figli = 4;
constexpr int Piccola = 5000;
constexpr int Grande = 50000;

struct Company : bench::Ditta {
    explicit Company(int Righe) {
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
            for (int l = 1; righe < Righe; ++l) {
                livelli = l;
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
    int livelli = 0;
    testing_support::UnattendedDialogs dialogs;
};

Company& company(int64_t righe) {
    return bench::fixture<Company>(righe);
}

std::map<int64_t, double> totaleEsplosione, totaleSql;

void Explosion(benchmark::State& state) {
    Company& c = company(state.range(0));
    for (auto _ : state) {
        bench::Cronometro t(bench::nome("engine", state.range(0)));
        const bom::Esplosione e = bom::Esplodi(*c.db, QStringLiteral("TOP"), true);
        Money totale;
        for (const bom::RigaEsplosa& r : e.righe)
            totale += r.QuantitaTotale.value_or(Money());
        totaleEsplosione[state.range(0)] = totale.toDouble();
        benchmark::DoNotOptimize(totale);
    }
}

void RecursiveQuery(benchmark::State& state) {
    Company& c = company(state.range(0));
    bench::Sqlite h(c.company.accountingDbPath());
    sqlite3_stmt* s =
        h.prepare("WITH RECURSIVE e(cod, q, liv) AS (SELECT CodiceRiga, Quantita, 1 FROM Db_r WHERE Cod = 'TOP' "
                  "UNION ALL SELECT d.CodiceRiga, e.q * d.Quantita, e.liv + 1 FROM Db_r d JOIN e ON d.Cod = e.cod "
                  "WHERE e.liv < 19) SELECT cod, q FROM e");
    for (auto _ : state) {
        bench::Cronometro t(bench::nome("raw", state.range(0)));
        double totale = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            totale += sqlite3_column_double(s, 1);
        sqlite3_reset(s);
        totaleSql[state.range(0)] = totale;
        benchmark::DoNotOptimize(totale);
    }
    sqlite3_finalize(s);
}

} // namespace

// Ten times the rows, a quarter of the runs.
BENCHMARK(RecursiveQuery)->Arg(Piccola)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Explosion)->Arg(Piccola)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(RecursiveQuery)->Arg(Grande)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(Explosion)->Arg(Grande)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const int64_t righe : {Piccola, Grande}) {
        if (!totaleEsplosione.count(righe) || !totaleSql.count(righe))
            continue;
        std::printf("%lld rows, quantities per unit summed: explosion %.4f, recursive query %.4f\n",
                    static_cast<long long>(righe), totaleEsplosione[righe], totaleSql[righe]);
        bench::stampaRapporto("explosion of a " + std::to_string(company(righe).livelli) + "-level bill of " +
                                  std::to_string(righe) + " component rows",
                              bench::nome("engine", righe), bench::nome("raw", righe),
                              "Esplodi / one recursive SQL query");
    }
    bench::fixtures<Company>().clear();
    return 0;
}
