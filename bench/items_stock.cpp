// The stock situation of an item with 100,000 movement rows (loads and unloads in two warehouses, a few open order
// rows), against the plain SQLite sums of its loads and unloads on the same file, in the same run. Prints the
// ratio. Run: build/bench/bench_items_stock
#include "Contabilita/items/Magazzino.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "testing/TempCompany.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int Movements = 100000;

std::map<std::string, double>& seconds() {
    static std::map<std::string, double> s;
    return s;
}

struct Company {
    Company() {
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        ge.Anno = 2024;
        ge.ApreArchiviDitta();
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, CodiceRiga, Quantita, "
                                   "OrdineSaldato) VALUES ('O', 1, 10, 'ART1', 10, 0), ('O', 1, 20, 'ART1', 5, 0)"));
        db->Execute(QStringLiteral("INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, CodiceRiga, Quantita, "
                                   "OrdineSaldato) VALUES ('O', 2, 10, 'ART1', 40, 0)"));
        db->mClose();
        sqlite3* h = nullptr;
        sqlite3_open(company.accountingDbPath().toUtf8().constData(), &h);
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, CS, Mag, Quantita, Prezzo) VALUES "
                           "(?, 2024, ?, ?, ?, ?, 1.5)",
                           -1, &s, nullptr);
        for (int i = 0; i < Movements; ++i) {
            const std::string dt = "2024-" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "-15";
            sqlite3_bind_text(s, 1, i % 10 == 0 ? "ART2" : "ART1", -1, SQLITE_STATIC);
            sqlite3_bind_text(s, 2, dt.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 3, i % 3 == 0 ? "S" : "C", -1, SQLITE_STATIC);
            sqlite3_bind_text(s, 4, i % 2 == 0 ? "01" : "02", -1, SQLITE_STATIC);
            sqlite3_bind_double(s, 5, 1 + (i % 7) * 0.25);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(h);
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    }
    ~Company() { db->mClose(); }
    testing_support::TempCompany company{testing_support::TempCompany::Options().inYear(2024)};
    testing_support::UnattendedDialogs dialogs;
    Globale ge;
    std::unique_ptr<Mdb> db;
};

Company& company() {
    static Company c;
    return c;
}

void StockSituation(benchmark::State& state) {
    Company& c = company();
    Money esistenza;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        esistenza = items::SituazioneMagazzinoProdotto(*c.db, 2024).Calcola(QStringLiteral("ART1")).Esistenza;
        seconds()["engine"] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    benchmark::DoNotOptimize(esistenza);
}

void PlainSums(benchmark::State& state) {
    Company& c = company();
    sqlite3* h = nullptr;
    sqlite3_open(c.company.accountingDbPath().toUtf8().constData(), &h);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, "SELECT SUM(Quantita) FROM FattureCli_r WHERE CodiceRiga = 'ART1' AND Anno = 2024 AND CS = ?",
                       -1, &s, nullptr);
    double esistenza = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        double somme[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            sqlite3_bind_text(s, 1, i == 0 ? "C" : "S", -1, SQLITE_STATIC);
            if (sqlite3_step(s) == SQLITE_ROW)
                somme[i] = sqlite3_column_double(s, 0);
            sqlite3_reset(s);
        }
        esistenza = somme[0] - somme[1];
        seconds()["raw"] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    benchmark::DoNotOptimize(esistenza);
    sqlite3_finalize(s);
    sqlite3_close(h);
}

} // namespace

BENCHMARK(PlainSums)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(StockSituation)->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& s = seconds();
    const auto e = s.find("engine");
    const auto r = s.find("raw");
    if (e != s.end() && r != s.end() && r->second > 0)
        std::printf("stock situation over %d movement rows, SituazioneMagazzinoProdotto / plain SQL sums: %.2fx\n",
                    Movements, e->second / r->second);
    return 0;
}
