// Posting 1,000 and 10,000 invoices of 5 rows through the posting engine (numbering lock, one transaction over both company
// databases, journal lines, header and one due date each), against raw SQLite inserts of the same rows, each
// invoice in a transaction of its own on the same pair of files, in the same run. Prints the ratio.
// Run: build/bench/bench_ledger_posting

#include "BenchSupport.h"
#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/ledger/Creamov.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Two sizes ten times apart: what a save costs must not grow with the entries already in the year.
constexpr int64_t Sizes[] = {1000, 10000};
// Both sides are built from this count: the engine gets Rows totals per invoice, and the raw side
// writes Rows + 2 journal lines, the two extra ones standing after them in position.
constexpr int Rows = 5;

// A company with a sales register and a one-instalment payment code.
struct Company : bench::Ditta {
    // The codes inserted here have to match what invoice() asks for: register 'V' in Riva and
    // payment 'RD' in Pagamento. Both inserts go through db, so they follow apri().
    Company() {
        ge.Euro = true;
        ge.ApreArchiviDitta();
        apri();
        db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Tipo, Conto) VALUES ('V', '01', 'IVAV')"));
        db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, "
                                   "GiornoSc, Mese) VALUES ('RD', '01', 1, 0, 1, 1, 31, 0)"));
    }
};

// Amounts depend on both the invoice and the row, so no two rows of one invoice are equal.
// RawInserts repeats the same formula and divides by 10000: invoice 1 has 1000137 in its first
// row, or 100.0137, and 1040137 in its fifth, or 104.0137. A change to the formula has to be made
// in both places.
ledger::DocumentoContabile invoice(int i) {
    ledger::DocumentoContabile d;
    for (int r = 0; r < Rows; ++r)
        d.GrigliaTotali.push_back({QStringLiteral("R%1").arg(r), QStringLiteral("22"),
                                   Money::fromRaw(1000000 + 137 * i + 10000 * r), Money::fromUnits(22)});
    d.Riva = QStringLiteral("V");
    // Protocol and invoice number both follow the loop counter, which starts at 1 in each new
    // company.
    d.NProt = d.NFat = i;
    d.Dt = d.DtFat = QDate(2024, 3, 15);
    d.Conto = QStringLiteral("C001");
    d.Anno = 2024;
    d.TipoDoc = QStringLiteral("FT");
    d.Pagamento = QStringLiteral("RD");
    // The totals are derived from d itself, so this call comes after the rows and the other fields
    // are filled in.
    d.TotaliIva = ledger::Creamov::TotaliPerCodice(d, true);
    return d;
}

// Each iteration posts into a newly built company, so numbering starts again at 1 and earlier runs
// leave no entries behind.
void PostThroughEngine(benchmark::State& state) {
    const int Invoices = int(state.range(0));
    testing_support::UnattendedDialogs dialogs;
    for (auto _ : state) {
        Company c;
        ledger::Creamov cm(c.ge);
        duedates::Scadenzario scadenze(c.ge);
        {
            // The inner block limits the stopwatch to the posting loop. Building the company and
            // the two engine objects stays outside it, while building each document is inside.
            bench::Cronometro t(bench::nome("engine", Invoices));
            for (int i = 1; i <= Invoices; ++i) {
                auto d = invoice(i);
                QString testo;
                bool mantenute = false;
                // The return value is the entry number. In an empty year the i-th invoice must get
                // number i, so a refusal or a gap in the numbering marks the run as failed.
                if (cm.ContabilizzaDocumento(*c.db, scadenze, d, testo, mantenute) != i)
                    state.SkipWithError("posting refused");
            }
        }
    }
    state.counters["invoices/s"] = benchmark::Counter(Invoices, benchmark::Counter::kIsIterationInvariantRate);
}

// Writes the rows by hand with prepared statements, one transaction per invoice, to give the floor
// that the engine is compared with.
void RawInserts(benchmark::State& state) {
    const int Invoices = int(state.range(0));
    for (auto _ : state) {
        Company c; // the same templates, so the same indexes
        // The engine's connection is closed and released before a second one opens the same files,
        // so that the two cannot hold locks against each other.
        c.db->mClose();
        c.db.reset();
        bench::Sqlite h(c.company.accountingDbPath());
        // Attaching the due date file lets a single BEGIN and COMMIT cover both databases, as a
        // posting does. Its table is then reached as scad.Scadenze.
        const std::string attach = "ATTACH '" + c.company.dueDateDbPath().toStdString() + "' AS scad";
        h.exec(attach.c_str());
        // The three statements are prepared once, before the stopwatch starts, so parsing the SQL
        // is not part of the raw time.
        sqlite3_stmt* mov =
            h.prepare("INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, Causale, Descrizione, CFP, Conto, ImpoDare, "
                      "ImpoAvere, CFPControp, ContoControp, TIPORIGA, CodIva, Imponibile, Iva, IvaInd, Commessa) "
                      "VALUES (2024, ?, ?, '1980-01-01', '1V', 'FATT.', 'P', ?, 0, ?, 'C', 'C001', 3, '22', ?, ?, "
                      "0, 0)");
        sqlite3_stmt* art =
            h.prepare("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, DtFat, NFat, "
                      "CREATOINAUTOMATICO) VALUES (2024, ?, '2024-03-15', 'V', ?, 'C', 'C001', '2024-03-15', ?, "
                      "11)");
        sqlite3_stmt* sca =
            h.prepare("INSERT INTO scad.Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, Importo, Anno, Articolo, "
                      "NFat, DtFat, NProt, Riva, Programma, PrimaScad, Ultimascad) VALUES ('C', 'C001', "
                      "'2024-04-30', '01', '00', ?, ?, 2024, ?, ?, '2024-03-15', ?, 'V', 'fatture', 1, 1)");
        {
            bench::Cronometro t(bench::nome("raw", Invoices));
            for (int i = 1; i <= Invoices; ++i) {
                h.exec("BEGIN");
                double totale = 0;
                for (int r = 0; r < Rows + 2; ++r) {
                    const double importo = (1000000 + 137 * i + 10000 * r) / 10000.0;
                    sqlite3_bind_int(mov, 1, i);
                    // Invoice rows take positions 100 to 500 in steps of 100; the two extra lines,
                    // r = 5 and r = 6, take 9998 and 9999.
                    sqlite3_bind_int(mov, 2, r < Rows ? 100 * (r + 1) : 9998 + (r - Rows));
                    const std::string conto = "R" + std::to_string(r);
                    // SQLITE_TRANSIENT makes SQLite copy the text. The string dies at the end of
                    // this pass, while the binding stays on the statement until it is replaced.
                    sqlite3_bind_text(mov, 3, conto.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_double(mov, 4, importo);
                    sqlite3_bind_double(mov, 5, importo);
                    sqlite3_bind_double(mov, 6, importo * 0.22);
                    totale += importo;
                    bench::Sqlite::passo(mov);
                }
                sqlite3_bind_int(art, 1, i);
                sqlite3_bind_int(art, 2, i);
                sqlite3_bind_int(art, 3, i);
                bench::Sqlite::passo(art);
                sqlite3_bind_double(sca, 1, totale);
                sqlite3_bind_double(sca, 2, totale * 1936.27);
                sqlite3_bind_int(sca, 3, i);
                sqlite3_bind_int(sca, 4, i);
                sqlite3_bind_int(sca, 5, i);
                bench::Sqlite::passo(sca);
                h.exec("COMMIT");
            }
        }
        // Finalized before h goes out of scope, because SQLite does not fully close a connection
        // that still has live statements.
        for (sqlite3_stmt* s : {mov, art, sca})
            sqlite3_finalize(s);
    }
    // This rate uses the benchmark's own clock, which also covers building the company. The ratio
    // printed by main comes from the narrower stopwatch times.
    state.counters["invoices/s"] = benchmark::Counter(Invoices, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

// One iteration already posts 1,000 or 10,000 invoices. Without the fixed count the library would
// choose how often to repeat it, rebuilding the company each time.
BENCHMARK(RawInserts)->Arg(Sizes[0])->Arg(Sizes[1])->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PostThroughEngine)->Arg(Sizes[0])->Arg(Sizes[1])->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Each invoice commits on its own, so the elapsed time is mostly the disk's; the processor time shows what the
    // engine adds.
    for (const int64_t n : Sizes)
        bench::stampaRapporto("posting of " + std::to_string(n) + " invoices of " + std::to_string(Rows) + " rows",
                              bench::nome("engine", n), bench::nome("raw", n), "engine / raw SQLite");
    return 0;
}
