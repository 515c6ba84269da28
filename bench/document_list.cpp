// The document window's list of a type's stored invoices, over 5,000 and 50,000 documents of one year: opened as its
// grid opens it (the first rows and the count in one reading, in number order), then stepped through window by
// window to the last document, every cell read; against raw SQLite counting the same rows and reading them in the
// same order on the same file, in the same run. Prints the ratio at each size (the fastest of several rounds, the
// sides taking turns) and the most memory each side held beyond what the process held when it started.
// Run: taskset -c 3 build/bench/bench_document_list

#include "BenchSupport.h"
#include "Contabilita/documents/DescrizioneTipo.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/Grid/GridModel.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int Pochi = 5000; // documents
constexpr int Molti = 50000;
constexpr int Clienti = 500;
constexpr int Anno = 2024;
constexpr int RigheFinestra = 31; // what the grid shows at once

// The most of a measure over the rounds of a size.
void tieneMassimo(const char* misura, int64_t dimensione, double valore) {
    // The map behind bench::seconds() also holds these memory figures, under names such as
    // "engine.MB" that no timing uses. A name met for the first time starts at 0, so the first
    // reading replaces it.
    double& m = bench::seconds()[bench::nome(misura, dimensione)];
    m = std::max(m, valore);
}

// The same count must go to aTurni, which runs the rounds, and to piuVeloce, which goes through
// them afterwards, so both get it from here. A size other than Pochi gets 3.
int giri(int64_t documenti) {
    return documenti == Pochi ? 7 : 3;
}

// Codes run from C0 to C499 and wrap. The documents pass i * 7, and since 7 and 500 share no
// factor, 500 documents in a row use every customer once: document 1 has C7, document 500 has C0.
std::string cliente(int i) {
    return "C" + std::to_string(i % Clienti);
}

struct Company : bench::Ditta {
    explicit Company(int documenti) : Documenti(documenti) {
        ge.ApreArchiviDitta();
        bench::Sqlite h(company.accountingDbPath());
        // Without one transaction around all the inserts, SQLite would commit each of them on its
        // own and building the larger company would take far longer.
        h.exec("BEGIN");
        h.exec("INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP) VALUES ('BQ', 'FATTURA', 'C')");
        sqlite3_stmt* c = h.prepare("INSERT INTO Clienti (Cod, RagSoc1) VALUES (?, ?)");
        for (int i = 0; i < Clienti; ++i) {
            // The code is a temporary string that dies at the end of this statement, so SQLite
            // must take its own copy.
            sqlite3_bind_text(c, 1, cliente(i).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(c, 2, ("Cliente numero " + std::to_string(i) + " srl").c_str(), -1, SQLITE_TRANSIENT);
            bench::Sqlite::passo(c);
        }
        sqlite3_finalize(c);
        sqlite3_stmt* d =
            h.prepare("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, CFP, CliFor, Dt) VALUES (?, ?, 'BQ', 'C', ?, ?)");
        for (int i = 1; i <= Documenti; ++i) {
            sqlite3_bind_int(d, 1, Anno);
            sqlite3_bind_int(d, 2, i);
            sqlite3_bind_text(d, 3, cliente(i * 7).c_str(), -1, SQLITE_TRANSIENT);
            // The month follows the number and the zero is added only below 10: document 8 gives
            // 2024-09-15, document 9 gives 2024-10-15 and document 12 gives 2024-01-15.
            const std::string dt = "2024-" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "-15";
            sqlite3_bind_text(d, 4, dt.c_str(), -1, SQLITE_TRANSIENT);
            bench::Sqlite::passo(d);
        }
        sqlite3_finalize(d);
        h.exec("COMMIT");
    }
    int Documenti;
};

Company& company(int64_t documenti) {
    return bench::fixture<Company>(documenti);
}

// Each round opens an engine, a record set and a grid model of its own, so no round starts from
// rows an earlier one left in those objects.
void Lista(benchmark::State& state) {
    Company& c = company(state.range(0));
    const documents::Sorgente s =
        documents::sorgenteDocumenti(QStringLiteral("Zfatturecli"), Anno, QStringLiteral("BQ"));
    int letti = 0;
    for (auto _ : state) {
        bench::PiccoMemoria memoria;
        const bench::PiccoSqlite sqlite;
        // The meters are set up before the clock starts and read after ferma, so their own cost
        // stays out of the time, while opening and closing the database are in it.
        bench::Cronometro t(bench::nomeGiro("engine", state));
        MEngine e;
        auto db = e.OpenDatabase(c.company.accountingDbPath());
        GridModel model;
        // The window height must be set before the record set opens, because the callback below
        // asks the model how many rows to read at opening.
        model.setRigheFinestra(RigheFinestra);
        auto rs = db->OpenRecordSetSorted(s.first, s.second, [&](mRecordSet& r) {
            r.setFirstRows(model.righeAllApertura(), true);
            return QStringLiteral("\"NUMDOC\"");
        });
        // An empty result skips StoredCount and gives 0, so the loop over the windows doesn't run
        // and the check after the rounds reports the failure.
        const int numero = rs->Eof() ? 0 : rs->StoredCount();
        model.imposta(rs.get(), numero);
        letti = 0;
        // With 5,000 documents prima goes 0, 31, 62 and so on up to 4,991, which makes 162
        // windows, the last with 9 documents left to show.
        for (int prima = 0; prima < numero; prima += RigheFinestra) {
            model.caricaFinestra(prima);
            for (int r = 0; r < model.rowCount(); ++r, ++letti)
                for (int k = GridModel::PrimaColonnaCampo; k < model.columnCount(); ++k)
                    benchmark::DoNotOptimize(model.data(model.index(r, k)));
        }
        // The model holds a bare pointer to the record set, which is closed next and, being
        // declared later, is also destroyed before the model. Hence it is detached first.
        model.stacca();
        rs->mClose();
        db->mClose();
        t.ferma();
        const double picco = memoria.mb();
        state.counters["peak MB"] = picco;
        tieneMassimo("engine.MB", state.range(0), picco);
        tieneMassimo("engine.sqliteMB", state.range(0), sqlite.mb());
    }
    // letti restarts at 0 in each round, so this checks the last round.
    if (letti < c.Documenti)
        state.SkipWithError("not every document was read");
}

void Raw(benchmark::State& state) {
    Company& c = company(state.range(0));
    int letti = 0;
    for (auto _ : state) {
        bench::PiccoMemoria memoria;
        const bench::PiccoSqlite sqlite;
        bench::Cronometro t(bench::nomeGiro("raw", state));
        // The connection is opened inside the timed part, as the engine's is on the other side.
        bench::Sqlite h(c.company.accountingDbPath(), SQLITE_OPEN_READONLY);
        sqlite3_stmt* n = h.prepare("SELECT COUNT(*) FROM FattureCli WHERE Anno = ? AND TipoDoc = ?");
        sqlite3_bind_int(n, 1, Anno);
        sqlite3_bind_text(n, 2, "BQ", -1, SQLITE_STATIC);
        sqlite3_step(n);
        benchmark::DoNotOptimize(sqlite3_column_int(n, 0));
        sqlite3_finalize(n);
        sqlite3_stmt* s = h.prepare("SELECT * FROM Zfatturecli WHERE anno = ? AND tipodoc = ? ORDER BY NUMDOC");
        sqlite3_bind_int(s, 1, Anno);
        sqlite3_bind_text(s, 2, "BQ", -1, SQLITE_STATIC);
        letti = 0;
        double somma = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++letti;
            // Asking each cell for its size and its number makes SQLite produce every column. The
            // sum is handed to DoNotOptimize so that the compiler can't drop the work.
            for (int k = 0; k < sqlite3_column_count(s); ++k)
                somma += sqlite3_column_bytes(s, k) + sqlite3_column_double(s, k);
        }
        benchmark::DoNotOptimize(somma);
        sqlite3_finalize(s);
        t.ferma();
        const double picco = memoria.mb();
        state.counters["peak MB"] = picco;
        tieneMassimo("raw.MB", state.range(0), picco);
        tieneMassimo("raw.sqliteMB", state.range(0), sqlite.mb());
    }
    if (letti != c.Documenti)
        state.SkipWithError("not every document was read");
}

} // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform plugin while QApplication is being built, so this must come before
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::aTurni("DocumentList", Lista, "RawSqlite", Raw, {{Pochi, giri(Pochi)}, {Molti, giri(Molti)}});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const int n : {Pochi, Molti}) {
        bench::piuVeloce(bench::nome("engine", n), giri(n));
        bench::piuVeloce(bench::nome("raw", n), giri(n));
        bench::stampaRapporto("document list of " + std::to_string(n) + " documents", bench::nome("engine", n),
                              bench::nome("raw", n), "engine / raw SQLite");
        auto& s = bench::seconds();
        const double motore = s[bench::nome("engine.MB", n)], cacheMotore = s[bench::nome("engine.sqliteMB", n)];
        const double grezzo = s[bench::nome("raw.MB", n)], cacheGrezzo = s[bench::nome("raw.sqliteMB", n)];
        // The total and SQLite's share come from separate meters, each with its own peak, so their
        // difference could fall below zero. It is held at 0.
        std::printf("document list of %d documents, most memory beyond the start: engine %.1f MB (%.1f MB of it "
                    "SQLite's own), raw SQLite %.1f MB (%.1f MB); beyond SQLite's own: engine %.1f MB, raw %.1f MB\n",
                    n, motore, cacheMotore, grezzo, cacheGrezzo, std::max(0.0, motore - cacheMotore),
                    std::max(0.0, grezzo - cacheGrezzo));
    }
    // The companies are released here, while the application object still exists, rather than at
    // static destruction after main.
    bench::fixtures<Company>().clear();
    return 0;
}
