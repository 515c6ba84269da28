// Posting 10,000 invoices of 5 rows through the posting engine (numbering lock, one transaction over both company
// databases, journal lines, header and one due date each), against raw SQLite inserts of the same rows, each
// invoice in a transaction of its own on the same pair of files, in the same run. Prints the ratio.
// Run: build/bench/bench_ledger_posting

#include "Contabilita/ledger/Creamov.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "testing/TempCompany.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int Invoices = 10000;
constexpr int Rows = 5;

std::map<std::string, double>& seconds() {
    static std::map<std::string, double> s;
    return s;
}

// A company with a sales register and a one-instalment payment code.
struct Company {
    Company() {
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        ge.Anno = 2024;
        ge.Euro = true;
        ge.ApreArchiviDitta();
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Tipo, Conto) VALUES ('V', '01', 'IVAV')"));
        db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, "
                                   "GiornoSc, Mese) VALUES ('RD', '01', 1, 0, 1, 1, 31, 0)"));
    }
    ~Company() { db->mClose(); }
    testing_support::TempCompany company{testing_support::TempCompany::Options().inYear(2024)};
    Globale ge;
    std::unique_ptr<Mdb> db;
};

DocumentoContabile invoice(int i) {
    DocumentoContabile d;
    for (int r = 0; r < Rows; ++r)
        d.GrigliaTotali.push_back({QStringLiteral("R%1").arg(r), QStringLiteral("22"),
                                   Money::fromRaw(1000000 + 137 * i + 10000 * r), Money::fromUnits(22)});
    d.Riva = QStringLiteral("V");
    d.NProt = d.NFat = i;
    d.Dt = d.DtFat = QDate(2024, 3, 15);
    d.Conto = QStringLiteral("C001");
    d.Anno = 2024;
    d.TipoDoc = QStringLiteral("FT");
    d.Pagamento = QStringLiteral("RD");
    return d;
}

void PostThroughEngine(benchmark::State& state) {
    testing_support::UnattendedDialogs dialogs;
    for (auto _ : state) {
        Company c;
        Creamov cm(c.ge);
        const auto t0 = std::chrono::steady_clock::now();
        const std::clock_t c0 = std::clock();
        for (int i = 1; i <= Invoices; ++i) {
            auto d = invoice(i);
            QString testo;
            bool mantenute = false;
            if (cm.ContabilizzaDocumento(*c.db, d, testo, mantenute) != i)
                state.SkipWithError("posting refused");
        }
        seconds()["engine"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        seconds()["engine.cpu"] = double(std::clock() - c0) / CLOCKS_PER_SEC;
    }
    state.counters["invoices/s"] = benchmark::Counter(Invoices, benchmark::Counter::kIsIterationInvariantRate);
}

void step(sqlite3_stmt* s) {
    sqlite3_step(s);
    sqlite3_reset(s);
}

void RawInserts(benchmark::State& state) {
    for (auto _ : state) {
        Company c; // the same templates, so the same indexes
        c.db->mClose();
        sqlite3* h = nullptr;
        sqlite3_open(c.company.accountingDbPath().toUtf8().constData(), &h);
        const std::string attach = "ATTACH '" + c.company.dueDateDbPath().toStdString() + "' AS scad";
        sqlite3_exec(h, attach.c_str(), nullptr, nullptr, nullptr);
        sqlite3_stmt *mov = nullptr, *art = nullptr, *sca = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, Causale, Descrizione, CFP, Conto, ImpoDare, "
                           "ImpoAvere, CFPControp, ContoControp, TIPORIGA, CodIva, Imponibile, Iva, IvaInd, Commessa) "
                           "VALUES (2024, ?, ?, '1980-01-01', '1V', 'FATT.', 'P', ?, 0, ?, 'C', 'C001', 3, '22', ?, ?, "
                           "0, 0)",
                           -1, &mov, nullptr);
        sqlite3_prepare_v2(h,
                           "INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, DtFat, NFat, "
                           "CREATOINAUTOMATICO) VALUES (2024, ?, '2024-03-15', 'V', ?, 'C', 'C001', '2024-03-15', ?, "
                           "11)",
                           -1, &art, nullptr);
        sqlite3_prepare_v2(h,
                           "INSERT INTO scad.Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, Importo, Anno, Articolo, "
                           "NFat, DtFat, NProt, Riva, Programma, PrimaScad, Ultimascad) VALUES ('C', 'C001', "
                           "'2024-04-30', '01', '00', ?, ?, 2024, ?, ?, '2024-03-15', ?, 'V', 'fatture', 1, 1)",
                           -1, &sca, nullptr);
        const auto t0 = std::chrono::steady_clock::now();
        const std::clock_t c0 = std::clock();
        for (int i = 1; i <= Invoices; ++i) {
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
            double totale = 0;
            for (int r = 0; r < Rows + 2; ++r) {
                const double importo = (1000000 + 137 * i + 10000 * r) / 10000.0;
                sqlite3_bind_int(mov, 1, i);
                sqlite3_bind_int(mov, 2, r < Rows ? 100 * (r + 1) : 9998 + (r - Rows));
                const std::string conto = "R" + std::to_string(r);
                sqlite3_bind_text(mov, 3, conto.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(mov, 4, importo);
                sqlite3_bind_double(mov, 5, importo);
                sqlite3_bind_double(mov, 6, importo * 0.22);
                totale += importo;
                step(mov);
            }
            sqlite3_bind_int(art, 1, i);
            sqlite3_bind_int(art, 2, i);
            sqlite3_bind_int(art, 3, i);
            step(art);
            sqlite3_bind_double(sca, 1, totale);
            sqlite3_bind_double(sca, 2, totale * 1936.27);
            sqlite3_bind_int(sca, 3, i);
            sqlite3_bind_int(sca, 4, i);
            sqlite3_bind_int(sca, 5, i);
            step(sca);
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        }
        seconds()["raw"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        seconds()["raw.cpu"] = double(std::clock() - c0) / CLOCKS_PER_SEC;
        for (sqlite3_stmt* s : {mov, art, sca})
            sqlite3_finalize(s);
        sqlite3_close(h);
    }
    state.counters["invoices/s"] = benchmark::Counter(Invoices, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(RawInserts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PostThroughEngine)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Each invoice commits on its own, so the elapsed time is mostly the disk's; the processor time shows what the
    // engine adds.
    const auto& s = seconds();
    for (const char* what : {"elapsed", "cpu"}) {
        const std::string suffix = std::string(what) == "cpu" ? ".cpu" : "";
        const auto e = s.find("engine" + suffix);
        const auto r = s.find("raw" + suffix);
        if (e != s.end() && r != s.end() && r->second > 0)
            std::printf("posting of %d invoices of %d rows, %s time, engine / raw SQLite: %.2fx (%.1f s / %.1f s)\n",
                        Invoices, Rows, what, e->second / r->second, e->second, r->second);
    }
    return 0;
}
