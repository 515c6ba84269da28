// The forward traceability tree of a lot reaching 10,000 rows over five levels (each lot drawn on by seven rows; on the
// first four levels each of them a production that made a lot, on the fifth a sale), against one recursive SQLite
// query following the same links on the same file, in the same run. Prints the ratio. The tree's side includes the
// texts of a screenful of nodes, which is what the window reads before it shows the tree.
// Run: build/bench/bench_lots_traceability
#include "BenchSupport.h"
#include "Contabilita/lots/Tracciabilita.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Counts the rows that draw on a lot, not the root or the production loads. Levels one to four
// give 7 + 49 + 343 + 2401 = 2800 rows, and the limit cuts the fifth level at the remaining 7200.
constexpr int Righe = 10000;
constexpr int Livelli = 5;
constexpr int Figli = 7;
// The first row written takes this number. RecursiveQuery has it as a literal 1 in its SQL, so the
// two must change together.
constexpr qint64 Radice = 1;
constexpr int Schermata = 40; // nodes a traceability window shows at once

struct Company : bench::Ditta {
    Company() {
        ge.ApreArchiviDitta();
        {
            bench::Sqlite h(company.accountingDbPath());
            h.exec("BEGIN");
            h.exec("INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('FAR', 'Farina', 'KG'), "
                   "('PANE', 'Pane', 'PZ')");
            h.exec("INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('F1', 'F', 'Mulino'), "
                   "('C1', 'C', 'Bar Uno')");
            sqlite3_stmt* r =
                h.prepare("INSERT INTO FattureCli_r (NL1, NL2, NL3, CodiceRiga, Quantita, CS, TipoDoc, NumDoc, Anno, "
                          "Dt, CliFor, CFP, Lotto, Mag, Posi) VALUES (?, ?, ?, ?, 1, ?, ?, ?, 2024, '2024-03-01', ?, "
                          "?, ?, 'M1', 10)");
            qint64 numero = Radice;
            // NL1 is the row's own number, NL2 the load it draws on and NL3 the load it produced,
            // with 0 for none. These links are what both the tree and the query follow. Only lotto
            // is copied by SQLite, since it can be a temporary; the other texts are literals.
            const auto riga = [&](qint64 nl1, qint64 nl2, qint64 nl3, const char* cod, const char* cs, const char* tipo,
                                  const char* cliFor, const char* cfp, const std::string& lotto) {
                sqlite3_bind_int64(r, 1, nl1);
                sqlite3_bind_int64(r, 2, nl2);
                sqlite3_bind_int64(r, 3, nl3);
                sqlite3_bind_text(r, 4, cod, -1, SQLITE_STATIC);
                sqlite3_bind_text(r, 5, cs, -1, SQLITE_STATIC);
                sqlite3_bind_text(r, 6, tipo, -1, SQLITE_STATIC);
                sqlite3_bind_int64(r, 7, nl1);
                sqlite3_bind_text(r, 8, cliFor, -1, SQLITE_STATIC);
                sqlite3_bind_text(r, 9, cfp, -1, SQLITE_STATIC);
                sqlite3_bind_text(r, 10, lotto.c_str(), -1, SQLITE_TRANSIENT);
                bench::Sqlite::passo(r);
            };
            riga(Radice, 0, 0, "FAR", "C", "CF", "F1", "F", "L0");
            std::vector<qint64> livello{Radice};
            int righe = 0;
            // Works level by level: livello holds the lots to draw on, and sotto collects those
            // made from them for the next round.
            for (int l = 1; l <= Livelli && righe < Righe; ++l) {
                std::vector<qint64> sotto;
                for (qint64 lotto : livello) {
                    for (int f = 0; f < Figli && righe < Righe; ++f, ++righe) {
                        const qint64 scarico = ++numero;
                        // On the last level the row is a sale with no product, so NL3 stays 0 and
                        // the chain ends there.
                        if (l == Livelli) {
                            riga(scarico, lotto, 0, "PANE", "S", "FT", "C1", "C", "");
                            continue;
                        }
                        const qint64 prodotto = ++numero;
                        riga(prodotto, 0, 0, "PANE", "C", "PR", "", "", "P" + std::to_string(prodotto));
                        // The draw links the two lots. In the first round row 2 draws on lot 1 and
                        // points to row 3, the load of lot P3; the next pair is 4 and 5.
                        riga(scarico, lotto, prodotto, "FAR", "S", "PR", "", "", "");
                        sotto.push_back(prodotto);
                    }
                }
                livello = std::move(sotto);
            }
            sqlite3_finalize(r);
            h.exec("COMMIT");
        }
        // The raw connection has been closed by the end of the block above, before the engine
        // opens the file.
        apri();
    }
    // As a member it is constructed before the constructor body runs, so it is already in place
    // while the archives are opened.
    testing_support::UnattendedDialogs dialogs;
};

// Built on the first call and shared by both benchmarks. Each calls it ahead of its loop, so the
// setup is not timed.
Company& company() {
    static Company c;
    return c;
}

// Set by the benchmarks and printed by main, to show that both sides reached the same number of
// rows.
size_t nodi = 0;
long long righeSql = 0;

void ForwardTree(benchmark::State& state) {
    Company& c = company();
    for (auto _ : state) {
        bench::Cronometro t("engine");
        const lots::AlberoTraccia a = lots::AlberoAvanti(*c.db, Radice);
        lots::TestiAlbero testi(*c.db, a);
        qsizetype lunghezza = 0;
        // Only the first nodes have their texts read, as many as fit on a screen.
        for (int i = 0; i < Schermata; ++i)
            lunghezza += testi.testo(i).size();
        // The root lot is a node too, but not a row reached from it.
        nodi = a.nodi.size() - 1;
        benchmark::DoNotOptimize(nodi);
        benchmark::DoNotOptimize(lunghezza);
    }
}

void RecursiveQuery(benchmark::State& state) {
    Company& c = company();
    bench::Sqlite h(c.company.accountingDbPath());
    // Starts from the rows drawing on lot 1, then joins each product number to the rows that draw
    // on it. A product of 0 ends a branch, and the limit on liv stops the recursion at level 19
    // even if the links form a loop.
    sqlite3_stmt* s =
        h.prepare("WITH RECURSIVE t(nl1, nl3, liv) AS (SELECT NL1, NL3, 1 FROM FattureCli_r WHERE NL2 = 1 "
                  "UNION ALL SELECT u.NL1, u.NL3, t.liv + 1 FROM t JOIN FattureCli_r u ON u.NL2 = t.nl3 "
                  "WHERE t.nl3 <> 0 AND t.liv < 19) SELECT nl1, liv FROM t");
    for (auto _ : state) {
        bench::Cronometro t("raw");
        long long n = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            n += sqlite3_column_int64(s, 1) > 0;
        // Rewinds the statement so that the next iteration runs the query again without preparing
        // it anew.
        sqlite3_reset(s);
        righeSql = n;
        benchmark::DoNotOptimize(n);
    }
    sqlite3_finalize(s);
}

} // namespace

BENCHMARK(RecursiveQuery)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(ForwardTree)->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // With the data above both counts should be 10000; a difference would mean the ratio compares
    // unequal work.
    std::printf("rows reached: tree %zu, recursive query %lld\n", nodi, righeSql);
    bench::stampaRapporto("forward traceability tree of a lot reaching " + std::to_string(Righe) + " rows over " +
                              std::to_string(Livelli) + " levels",
                          "engine", "raw", "AlberoAvanti and a screenful of texts / one recursive SQL query");
    return 0;
}
