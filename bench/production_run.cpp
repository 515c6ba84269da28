// A production run of one item made of 40 lotted components, each bought in 50 lots, in a year of 20,000 other
// movement rows, and the same with ten times the lots and the rows: the requirement list, the lots of every component
// with their balances, the automatic unload and the two documents written under the lock, against plain SQL doing the
// same reads and writes (one balance query per component, counting every row that names a lot, the rows and headers
// inserted in one transaction) on the same file, in the same run. Prints the ratio at both sizes.
// Run: build/bench/bench_production_run
#include "BenchSupport.h"
#include "Contabilita/production/Produzione.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int Componenti = 40;
// The size is the lots of each component; the other movement rows grow with it.
constexpr int64_t Piccola = 50;
constexpr int64_t Grande = 500;
// Works out at 10 with 40 components, so a company gets Lotti * 40 * 10 other rows: 20,000 at 50
// lots and 200,000 at 500.
constexpr int RighePerLotto = 400 / Componenti;

std::string componente(int i) {
    return "C" + std::to_string(i);
}

// One company per size, filled through a raw SQLite connection and then opened for the production
// code. Both benchmarks share it, so the rows one of them writes are already in the file when the
// other runs.
struct Company : bench::Ditta {
    explicit Company(int Lotti) {
        const int AltreRighe = Lotti * Componenti * RighePerLotto;
        ge.ApreArchiviDitta();
        {
            bench::Sqlite h(company.accountingDbPath());
            // One transaction holds all the inserts; without it SQLite would commit every row on
            // its own.
            h.exec("BEGIN");
            h.exec("INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('CP', 'Carico', 'C'), ('SP', 'Scarico', "
                   "'S')");
            // PR, the type the run uses, names SP in TipoDocScaricoDB. Through CausaleMag each
            // type points to one of the causes above: PR to CP, with CS 'C', and SP to SP, with CS
            // 'S'.
            h.exec("INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP, CausaleMag, Mag, TipoDocScaricoDB) "
                   "VALUES ('PR', 'Carico produzione', 'MOVIMENTO', 'F', 'CP', 'M1', 'SP'), ('SP', 'Scarico "
                   "componenti', 'MOVIMENTO', 'F', 'SP', 'M1', '')");
            h.exec("INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F1', 'Interno')");
            h.exec("INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('P', 'Prodotto', 'PZ')");
            sqlite3_stmt* item = h.prepare("INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES (?, 'Componente', "
                                           "'KG')");
            // One unit of each component per unit of P, so a run of 2 needs 2 of each, the figure
            // the plain SQL carries as a literal.
            sqlite3_stmt* bill = h.prepare("INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('P', ?, ?, 1)");
            sqlite3_stmt* load = h.prepare(
                "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Quantita, Prezzo, Importo, "
                "CS, CFP, CliFor, Lotto, DtScad, Mag, NL1) VALUES ('CF', ?, 2024, '2024-02-01', ?, ?, 1000, 1, 1000, "
                "'C', 'F', 'F1', ?, ?, 'M1', ?)");
            // Counts on across the components, so no two lots share an NL1: 1 to 2,000 at the
            // small size, 1 to 20,000 at the large one.
            int nl1 = 0;
            for (int c = 0; c < Componenti; ++c) {
                const std::string cod = componente(c);
                sqlite3_bind_text(item, 1, cod.c_str(), -1, SQLITE_TRANSIENT);
                bench::Sqlite::passo(item);
                sqlite3_bind_int(bill, 1, 10 * (c + 1));
                sqlite3_bind_text(bill, 2, cod.c_str(), -1, SQLITE_TRANSIENT);
                bench::Sqlite::passo(bill);
                for (int l = 0; l < Lotti; ++l) {
                    ++nl1;
                    const std::string lotto = cod + "-" + std::to_string(l);
                    // Months 10 to 12 and days 10 to 27 need no padding, so the text is a valid
                    // date and sorts as one. The dates come round every 18 lots: lots 0, 18 and 36
                    // all expire on 2025-10-10, and the order among them falls to the later sort
                    // keys.
                    const std::string scad = "2025-" + std::to_string(10 + l % 3) + "-" + std::to_string(10 + l % 18);
                    sqlite3_bind_int(load, 1, nl1);
                    sqlite3_bind_int(load, 2, l);
                    sqlite3_bind_text(load, 3, cod.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(load, 4, lotto.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(load, 5, scad.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_int(load, 6, nl1);
                    bench::Sqlite::passo(load);
                }
            }
            // Rows of an item outside the bill, with no lot column set: they lengthen the table
            // without touching the balance of a lot.
            sqlite3_stmt* sale = h.prepare(
                "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Quantita, CS, CFP, CliFor) "
                "VALUES ('DT', ?, 2024, '2024-05-01', 1, 'ALTRO', 1, 'S', 'C', 'C1')");
            for (int i = 0; i < AltreRighe; ++i) {
                sqlite3_bind_int(sale, 1, i + 1);
                bench::Sqlite::passo(sale);
            }
            for (sqlite3_stmt* s : {item, bill, load, sale})
                sqlite3_finalize(s);
            h.exec("COMMIT");
        }
        // The raw connection has committed and gone out of scope by now, so the company opens on
        // the finished data.
        apri();
    }
    // As a member it is built before the constructor body runs, so it covers the opening of the
    // archives as well as the runs.
    testing_support::UnattendedDialogs dialogs;
};

// Closed before the program ends, while the database library's own statics still live.
std::map<int64_t, std::unique_ptr<Company>>& companies() {
    static std::map<int64_t, std::unique_ptr<Company>> c;
    return c;
}

Company& company(int64_t lotti) {
    // operator[] leaves a null pointer for a size not seen yet, which is what starts the build.
    // Both benchmarks come here ahead of their loop, so the filling is not timed.
    auto& p = companies()[lotti];
    if (!p)
        p = std::make_unique<Company>(int(lotti));
    return *p;
}

// The key a stopwatch records under, such as engine.50; main must ask for the same key to print
// the ratio.
std::string nome(const char* lato, int64_t lotti) {
    return std::string(lato) + "." + std::to_string(lotti);
}

void ProductionRun(benchmark::State& state) {
    Company& c = company(state.range(0));
    int n = 0;
    for (auto _ : state) {
        bench::Cronometro t(nome("engine", state.range(0)));
        production::Produzione run(c.ge, *c.db);
        // The first callback answers yes to whatever is asked and the second drops its text, so no
        // run waits for a person.
        run.setInterlocutore({[](const QString&) { return true; }, [](const QString&) {}});
        run.TipoDoc = QStringLiteral("PR");
        run.CliFor = QStringLiteral("F1");
        run.nuovo();
        run.Dt = QDate(2024, 6, 1);
        run.Prodotto = QStringLiteral("P");
        run.Quantita = Money::fromUnits(2);
        // Each run makes a lot of its own: P-1, P-2 and so on. The count starts over at the other
        // size, which has a separate company.
        run.Lotto = QStringLiteral("P-") + QString::number(++n);
        run.Valorizzo = true;
        run.passaAiComponenti();
        run.scaricoAutomatico();
        // True means refused here, the reverse of a success flag.
        if (run.conferma())
            state.SkipWithError("run refused");
    }
}

void PlainSql(benchmark::State& state) {
    Company& c = company(state.range(0));
    bench::Sqlite h(c.company.accountingDbPath());
    // Balance of a lot: the quantity loaded less the unloads whose NL2 names it, so 1000 becomes
    // 994 after three runs of 2. SUM over no rows is NULL, hence the IFNULL for an untouched lot.
    // The unary plus keeps SQLite from using an index on CS for that term. Lots come out by
    // earliest expiry.
    sqlite3_stmt* lotti = h.prepare(
        "SELECT l.NL1, l.Quantita - IFNULL((SELECT SUM(s.Quantita) FROM FattureCli_r s WHERE s.NL2 = l.NL1 AND s.CS = "
        "'S'), 0) FROM "
        "FattureCli_r l WHERE l.CodiceRiga = ? AND l.NL1 <> 0 AND +l.CS = 'C' AND l.TipoDoc <> 'EI' ORDER BY l.DtScad, "
        "l.Dt, l.NL1");
    sqlite3_stmt* riga = h.prepare(
        "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Quantita, Prezzo, Importo, CS, CFP, "
        "CliFor, Mag, NL1, NL2, NL3) VALUES ('SX', ?, 2024, '2024-06-01', ?, ?, 2, 1, 2, 'S', 'F', 'F1', 'M1', ?, ?, "
        "?)");
    sqlite3_stmt* testata = h.prepare(
        "INSERT INTO FattureCli (Anno, TipoDoc, NumDoc, Dt, CliFor, CFP) VALUES (2024, ?, ?, '2024-06-01', 'F1', 'F')");
    int n = 0;
    for (auto _ : state) {
        bench::Cronometro t(nome("raw", state.range(0)));
        ++n;
        // Takes the write lock before the balances are read, so no other connection can write
        // between the choice of a lot and its unload.
        h.exec("BEGIN IMMEDIATE");
        for (const char* tipo : {"PX", "SX"}) {
            // SQLITE_STATIC will do because the literals outlive the statement; the strings built
            // in the loop below need SQLITE_TRANSIENT.
            sqlite3_bind_text(testata, 1, tipo, -1, SQLITE_STATIC);
            sqlite3_bind_int(testata, 2, n);
            bench::Sqlite::passo(testata);
        }
        for (int k = 0; k < Componenti; ++k) {
            const std::string cod = componente(k);
            sqlite3_bind_text(lotti, 1, cod.c_str(), -1, SQLITE_TRANSIENT);
            // Zero stands for no lot chosen yet; the query leaves out rows with NL1 0, so it
            // cannot be a real lot.
            qint64 scelto = 0;
            // The first lot holding at least 2 is taken, but the loop still reads to the end, so
            // the cost covers the balances of all the lots and not just those up to the choice.
            while (sqlite3_step(lotti) == SQLITE_ROW)
                if (scelto == 0 && sqlite3_column_double(lotti, 1) >= 2)
                    scelto = sqlite3_column_int64(lotti, 0);
            // A statement that has been stepped must be reset before the next component's code can
            // be bound to it.
            sqlite3_reset(lotti);
            sqlite3_bind_int(riga, 1, n);
            sqlite3_bind_int(riga, 2, 2 * (k + 1));
            sqlite3_bind_text(riga, 3, cod.c_str(), -1, SQLITE_TRANSIENT);
            // Starts above the lot numbers of the fixture. Run 3 and component 5 give 1000305;
            // with 40 components the steps of 100 keep runs apart. NL3 below holds 1000300 for all
            // the rows of that run.
            sqlite3_bind_int(riga, 4, 1000000 + n * 100 + k);
            sqlite3_bind_int64(riga, 5, scelto);
            sqlite3_bind_int(riga, 6, 1000000 + n * 100);
            bench::Sqlite::passo(riga);
        }
        h.exec("COMMIT");
    }
    for (sqlite3_stmt* s : {lotti, riga, testata})
        sqlite3_finalize(s);
}

} // namespace

// Ten times the lots and the rows, a quarter of the runs.
BENCHMARK(PlainSql)->Arg(Piccola)->Iterations(20)->Unit(benchmark::kMillisecond);
// Runs after PlainSql on the same company, which by then holds 20 more runs of 40 unload rows, 800
// in all. The fixed counts keep that growth the same from one launch to the next.
BENCHMARK(ProductionRun)->Arg(Piccola)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSql)->Arg(Grande)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ProductionRun)->Arg(Grande)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const int64_t lotti : {Piccola, Grande})
        bench::stampaRapporto("production run of " + std::to_string(Componenti) + " lotted components of " +
                                  std::to_string(lotti) + " lots each",
                              nome("engine", lotti), nome("raw", lotti), "Produzione / plain SQL reads and inserts");
    // The application object is still alive here, as it is destroyed only when main returns.
    companies().clear();
    return 0;
}
