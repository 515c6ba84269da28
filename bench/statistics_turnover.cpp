// Sales statistics per customer over 500,000 invoice rows (1,000 customers buying 25 products each out of 2,000, the
// products' costs from one load each), written to a spreadsheet export that keeps nothing, against the plain grouped
// SQL of the same sums (per customer and product) on the same file, in the same run. Prints the ratio.
// Run: build/bench/bench_statistics_turnover
#include "BenchSupport.h"
#include "Contabilita/statistics/Statistiche.h"
#include "Mpu/XlsCls.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// These sizes make 50,000 documents, 50 for each customer. A customer's 500 rows spread over 25
// products, 20 rows each, so the grouped SQL returns 25,000 groups.
constexpr int Rows = 500000;
constexpr int Customers = 1000;
constexpr int Products = 2000;
constexpr int PerCustomer = 25;
constexpr int RowsPerDocument = 10;

// Five padded digits, as in C00007, make text order agree with number order, which the code ranges
// of both benchmarks rely on.
std::string codice(char prefisso, int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%c%05d", prefisso, i);
    return b;
}

// Filled through a raw connection in one transaction, then opened for the statistics code.
// Everything is computed from the loop counters, so each build holds the same rows.
struct Company : bench::Ditta {
    Company() {
        ge.ApreArchiviDitta();
        {
            bench::Sqlite h(company.accountingDbPath());
            h.exec("BEGIN");
            // FT is the type that counts as a sale. CF is a MOVIMENTO, which keeps the loads out
            // of the plain query's sums although they fall in the same year.
            h.exec("INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP) VALUES ('FT', 'FATTURA', 'C'), "
                   "('CF', 'MOVIMENTO', 'F')");
            sqlite3_stmt* c = h.prepare("INSERT INTO Clienti (Cod, RagSoc1) VALUES (?, ?)");
            for (int i = 0; i < Customers; ++i) {
                const std::string k = codice('C', i);
                sqlite3_bind_text(c, 1, k.c_str(), -1, SQLITE_TRANSIENT);
                // The joined text is a temporary that dies with this line, so SQLite has to take
                // its own copy.
                sqlite3_bind_text(c, 2, ("cliente " + k).c_str(), -1, SQLITE_TRANSIENT);
                bench::Sqlite::passo(c);
            }
            sqlite3_finalize(c);
            sqlite3_stmt* p = h.prepare("INSERT INTO CodiciRiga (Cod, Descrizione, CostoDigitato) VALUES (?, ?, 1)");
            // All the loads are rows of a single document, number 1, told apart by Posi.
            sqlite3_stmt* l = h.prepare("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CFP, CliFor, "
                                        "CodiceRiga, Quantita, Prezzo, Importo, CS) VALUES ('CF', 1, 2024, "
                                        "'2024-01-02', ?, 'F', 'F1', ?, 100, ?, ?, 'C')");
            for (int i = 0; i < Products; ++i) {
                const std::string k = codice('P', i);
                sqlite3_bind_text(p, 1, k.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(p, 2, ("prodotto " + k).c_str(), -1, SQLITE_TRANSIENT);
                bench::Sqlite::passo(p);
                sqlite3_bind_int(l, 1, i + 1);
                sqlite3_bind_text(l, 2, k.c_str(), -1, SQLITE_TRANSIENT);
                // Unit costs run from 2 to 11: product 13 costs 5, and its 100 pieces 500. Sales
                // are all priced at 5, so costs lie below, at and above the selling price.
                sqlite3_bind_double(l, 3, 2 + i % 10);
                sqlite3_bind_double(l, 4, 100 * (2 + i % 10));
                bench::Sqlite::passo(l);
            }
            sqlite3_finalize(p);
            sqlite3_finalize(l);
            sqlite3_stmt* d = h.prepare("INSERT INTO FattureCli (Anno, TipoDoc, NumDoc, Dt, CFP, CliFor, Agente) "
                                        "VALUES (2024, 'FT', ?, ?, 'C', ?, 'A1')");
            sqlite3_stmt* r = h.prepare("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CFP, CliFor, "
                                        "CodiceRiga, Quantita, Prezzo, Importo, CS) VALUES ('FT', ?, 2024, ?, ?, 'C', "
                                        "?, ?, ?, 5, ?, 'S')");
            for (int n = 0; n < Rows / RowsPerDocument; ++n) {
                // Customers take turns, so each one's documents lie scattered through the table,
                // 1,000 documents apart.
                const int cliente = n % Customers;
                const std::string k = codice('C', cliente);
                // The month is padded to two digits because dates are compared as text: n % 12 of
                // 8 gives 2024-09-15, and 9 gives 2024-10-15.
                const std::string dt =
                    "2024-" + std::string(n % 12 < 9 ? "0" : "") + std::to_string(n % 12 + 1) + "-15";
                sqlite3_bind_int(d, 1, n + 1);
                sqlite3_bind_text(d, 2, dt.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(d, 3, k.c_str(), -1, SQLITE_TRANSIENT);
                bench::Sqlite::passo(d);
                for (int posi = 0; posi < RowsPerDocument; ++posi) {
                    // Walks the customer's 25 products in a cycle that carries on from one
                    // document to the next. For n = 2003 and posi = 7: customer 3, (2 * 10 + 7) %
                    // 25 = 2, then 3 * 37 + 2 * 79 = 269, so P00269. 79 shares no factor with
                    // 2,000, so the 25 products of a customer are all different.
                    const int prodotto =
                        (cliente * 37 + (n / Customers * RowsPerDocument + posi) % PerCustomer * 79) % Products;
                    // Quantities 1 to 4; the same row has (2003 + 7) % 4 = 2, so 3 pieces and an
                    // amount of 15.
                    const double q = 1 + (n + posi) % 4;
                    sqlite3_bind_int(r, 1, n + 1);
                    sqlite3_bind_text(r, 2, dt.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_int(r, 3, (posi + 1) * 10);
                    sqlite3_bind_text(r, 4, k.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(r, 5, codice('P', prodotto).c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_double(r, 6, q);
                    sqlite3_bind_double(r, 7, q * 5);
                    bench::Sqlite::passo(r);
                }
            }
            sqlite3_finalize(d);
            sqlite3_finalize(r);
            h.exec("COMMIT");
        }
        // Comes after the block, so the raw connection is gone and its rows are committed.
        apri();
    }
    testing_support::UnattendedDialogs dialogs;
};

// Built on the first call, which both benchmarks make before their timed loop, and shared by them.
Company& company() {
    static Company c;
    return c;
}

// Times the whole path as one figure: computing the rows, ordering them and writing them to the
// export. Filters and heading are set up once, outside the loop.
void Statistics(benchmark::State& state) {
    Company& c = company();
    statistics::FiltriStatistica f;
    f.Anno = 2024;
    f.Da = QDate(2024, 1, 1);
    f.A = QDate(2024, 12, 31);
    // The range takes in every product, P00000 to P01999, and matches the limits in the plain
    // query; narrowing one side alone would make the ratio meaningless.
    f.DaCodice = QStringLiteral("P00000");
    f.ACodice = QStringLiteral("P99999");
    // Later than the loads of 2 January, so they fall within the cost date.
    f.CostiAl = QDate(2024, 12, 31);
    statistics::TestataStatistica t;
    size_t righe = 0;
    for (auto _ : state) {
        bench::Cronometro tempo("engine");
        XlsCls nulla(XlsCls::Modo::Spento);
        std::vector<statistics::RigaStatistica> r = statistics::CalcolaStatistiche(*c.db, f);
        statistics::Ordina(r, statistics::Ordinamento::Fatturato);
        statistics::StampaStatistica(f, t, r, nullptr, &nulla);
        righe = r.size();
    }
    // Every customer has sales in the year, so a correct result has 1,000 rows. The check looks at
    // the last pass and marks the benchmark as failed on any other count.
    if (righe != Customers)
        state.SkipWithError("not every customer was listed");
}

void PlainGroupedSql(benchmark::State& state) {
    Company& c = company();
    bench::Sqlite h(c.company.accountingDbPath());
    // The subquery picks the sales types, here just FT. The grouping is finer than the statistics,
    // by customer and product, and leaves costs out.
    sqlite3_stmt* s = h.prepare(
        "SELECT CliFor, CodiceRiga, SUM(Quantita), SUM(Importo) FROM FattureCli_r WHERE Anno = 2024 AND TipoDoc IN "
        "(SELECT Cod FROM TipiFattureCli WHERE TipoStampa IN ('FATTURA', 'FATTACC', 'SCONTRINOSCARICO') AND CFP = "
        "'C') AND Dt >= '2024-01-01' AND Dt <= '2024-12-31' AND CodiceRiga >= 'P00000' AND CodiceRiga <= 'P99999' "
        "GROUP BY CliFor, CodiceRiga");
    double totale = 0;
    for (auto _ : state) {
        bench::Cronometro tempo("raw");
        // Starts again at each pass, so the figure left at the end is that of one pass: 500,000
        // rows averaging 2.5 pieces at 5 make 6,250,000.
        totale = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            totale += sqlite3_column_double(s, 3);
        // Rewinds the statement so that the next pass runs the query again from its first group.
        sqlite3_reset(s);
    }
    // Uses the sum, so the compiler cannot drop the additions as dead code.
    benchmark::DoNotOptimize(totale);
    sqlite3_finalize(s);
}

} // namespace

// Registered first, so in a full run this side builds the company, and the statistics find the
// file already read once.
BENCHMARK(PlainGroupedSql)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(Statistics)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The names engine and raw must match those given to the stopwatches, and the call must follow
    // the runs that fill them.
    bench::stampaRapporto("sales statistics per customer over " + std::to_string(Rows) + " invoice rows", "engine",
                          "raw", "statistics / the plain grouped SQL");
    return 0;
}
