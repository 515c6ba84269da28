// The trial balance and the movements of every account over a year of 100,000 journal lines (50,000 entries over
// 200 accounts and 300 customers), against raw SQL computing the same sums in the same run: the grouped sums of the
// trial balance, and every line of every account in order with its running balance. The prints themselves (the
// trial balance and the movements of all accounts to PDF) are timed as well.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_ledger_prints

#include "Contabilita/ledgerprints/Bilanci.h"
#include "Contabilita/ledgerprints/MovimentiPerConto.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/TempCompany.h"
#include "testing/UnattendedDialogs.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int Entries = 50000;
constexpr int Accounts = 200; // plain accounts in 10 ledgers
constexpr int Customers = 300;

std::map<std::string, double>& seconds() {
    static std::map<std::string, double> s;
    return s;
}

double since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::string conto(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d.%03d", 10 + i % 10, i);
    return b;
}

struct Year {
    Year() {
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        ge.Anno = 2024;
        ge.Euro = true;
        ge.DittaCorrente = QStringLiteral("BENCH SRL");
        sqlite3* h = nullptr;
        sqlite3_open(company.accountingDbPath().toUtf8().constData(), &h);
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        const auto exec = [h](const std::string& sql) { sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr); };
        exec("DELETE FROM Conti");
        exec("INSERT INTO Causali (Cod, Descrizione) VALUES ('G', 'Giroconto')");
        for (int m = 0; m < 10; ++m)
            exec("INSERT INTO Mastri (Cod, Descrizione, PatrEcon) VALUES ('" + std::to_string(10 + m) + "', 'Mastro " +
                 std::to_string(m) + "', " + (m < 5 ? "1" : "0") + ")");
        exec("INSERT INTO Conti (Cod, Descrizione, CFP, PatrEcon) VALUES ('10.999', 'Clienti', 'C', 1)");
        for (int i = 0; i < Accounts; ++i)
            exec("INSERT INTO Conti (Cod, Descrizione, CFP, PatrEcon) VALUES ('" + conto(i) + "', 'Conto " +
                 std::to_string(i) + "', 'P', 0)");
        for (int i = 0; i < Customers; ++i)
            exec("INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C" + std::to_string(i) + "', 'Cliente " +
                 std::to_string(i) + "', '10.999')");
        exec("INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) SELECT Cod, 'P', Descrizione FROM Conti "
             "WHERE CFP = 'P' UNION ALL SELECT Cod, 'C', RagSoc1 FROM Clienti");
        sqlite3_stmt *art = nullptr, *mov = nullptr;
        sqlite3_prepare_v2(h, "INSERT INTO Articoli (Anno, NumDoc, Dt, Causale) VALUES (2024, ?, ?, 'G')", -1, &art,
                           nullptr);
        sqlite3_prepare_v2(h,
                           "INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, Causale, Descrizione, CFP, Conto, ImpoDare, "
                           "ImpoAvere) VALUES (2024, ?, ?, ?, ?, 'riga', ?, ?, ?, ?)",
                           -1, &mov, nullptr);
        for (int i = 1; i <= Entries; ++i) {
            const std::string dt =
                QDate(2024, 1, 1).addDays(i * 365 / (Entries + 1)).toString(Qt::ISODate).toStdString();
            sqlite3_bind_int(art, 1, i);
            sqlite3_bind_text(art, 2, dt.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(art);
            sqlite3_reset(art);
            const double importo = (i * 7919) % 100000 / 100.0 + 1;
            for (int k = 0; k < 2; ++k) {
                const bool cliente = k == 0 && i % 3 == 0;
                const std::string codice =
                    cliente ? "C" + std::to_string(i % Customers) : conto((i * (k + 3)) % Accounts);
                sqlite3_bind_int(mov, 1, i);
                sqlite3_bind_int(mov, 2, k + 1);
                sqlite3_bind_text(mov, 3, dt.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(mov, 4, i <= 2 ? "APE" : "G", -1, SQLITE_STATIC);
                sqlite3_bind_text(mov, 5, cliente ? "C" : "P", -1, SQLITE_STATIC);
                sqlite3_bind_text(mov, 6, codice.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(mov, 7, k == 0 ? importo : 0);
                sqlite3_bind_double(mov, 8, k == 1 ? importo : 0);
                sqlite3_step(mov);
                sqlite3_reset(mov);
            }
        }
        sqlite3_finalize(art);
        sqlite3_finalize(mov);
        exec("COMMIT");
        sqlite3_close(h);
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    }
    ~Year() { db->mClose(); }
    ledgerprints::OpzioniBilancio bilancio() const {
        ledgerprints::OpzioniBilancio o;
        o.Anno = 2024;
        o.DaMastro = QStringLiteral("10");
        o.AaMastro = QStringLiteral("19");
        o.StampoCliFor = true;
        return o;
    }
    ledgerprints::OpzioniMovimenti movimenti(const QString& cfp) const {
        ledgerprints::OpzioniMovimenti o;
        o.Anno = 2024;
        o.CFP = cfp;
        o.DaConto = QStringLiteral("0");
        o.AaConto = QStringLiteral("ZZZ");
        o.DaDt = QDate(2024, 3, 1);
        o.AaDt = QDate(2024, 12, 31);
        return o;
    }
    testing_support::TempCompany company{testing_support::TempCompany::Options().inYear(2024)};
    Globale ge;
    std::unique_ptr<Mdb> db;
};

Year& year() {
    static Year y;
    return y;
}

sqlite3* apre(Year& y) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(y.company.accountingDbPath().toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    return h;
}

// The grouped sums of every account and party, straight from SQLite.
void TrialBalanceSumsRawSql(benchmark::State& state) {
    Year& y = year();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sqlite3* h = apre(y);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            h,
            "SELECT m.CFP, m.Conto, SUM(CASE WHEN m.Causale IN ('APE','APEX') THEN 0 ELSE m.ImpoDare END), "
            "SUM(CASE WHEN m.Causale IN ('APE','APEX') THEN 0 ELSE m.ImpoAvere END), "
            "SUM(CASE WHEN m.Causale IN ('APE','APEX') THEN m.ImpoDare - m.ImpoAvere ELSE 0 END) "
            "FROM Movimenti m JOIN Articoli a ON a.Anno = m.Anno AND a.NumDoc = m.NumDoc "
            "WHERE a.Anno = 2024 GROUP BY m.CFP, m.Conto",
            -1, &st, nullptr);
        double dare = 0;
        int gruppi = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            dare += sqlite3_column_double(st, 2);
            ++gruppi;
        }
        sqlite3_finalize(st);
        sqlite3_close(h);
        seconds()["tb.raw"] = since(t0);
        state.counters["groups"] = gruppi;
        benchmark::DoNotOptimize(dare);
    }
}

void TrialBalanceComputed(benchmark::State& state) {
    Year& y = year();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const ledgerprints::BilancioVerifica b = ledgerprints::calcolaVerifica(y.ge, *y.db, y.bilancio());
        seconds()["tb"] = since(t0);
        state.counters["ledgers"] = b.mastri.size();
    }
}

void TrialBalancePrintedToPdf(benchmark::State& state) {
    testing_support::UnattendedDialogs dialogs;
    Year& y = year();
    for (auto _ : state) {
        mpu_test::PdfJob job(y.company.workDir() + QStringLiteral("/verifica.pdf"));
        job.job.ConfermaStampa(false, &job.host);
        const auto t0 = std::chrono::steady_clock::now();
        const auto o = y.bilancio();
        ledgerprints::stampaVerifica(y.ge, job.job, ledgerprints::calcolaVerifica(y.ge, *y.db, o), o, {});
        seconds()["tb.pdf"] = since(t0);
    }
}

// Every line of every account and customer in order, with the running balance and the sums before the period.
void MovementsRawSql(benchmark::State& state) {
    Year& y = year();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sqlite3* h = apre(y);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "SELECT m.CFP, m.Conto, a.Dt, m.ImpoDare, m.ImpoAvere, m.Descrizione, a.NumDoc "
                           "FROM Movimenti m JOIN Articoli a ON a.Anno = m.Anno AND a.NumDoc = m.NumDoc "
                           "WHERE m.Anno = 2024 ORDER BY m.CFP, m.Conto, a.Dt, a.NumDoc, m.Posi",
                           -1, &st, nullptr);
        std::string corrente;
        double saldo = 0, prima = 0;
        long righe = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string c = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            if (c != corrente) {
                corrente = c;
                saldo = prima = 0;
            }
            saldo += sqlite3_column_double(st, 3) - sqlite3_column_double(st, 4);
            if (std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), "2024-03-01") < 0)
                prima = saldo;
            ++righe;
        }
        sqlite3_finalize(st);
        sqlite3_close(h);
        seconds()["mov.raw"] = since(t0);
        state.counters["lines"] = righe;
        benchmark::DoNotOptimize(saldo + prima);
    }
}

void MovementsRead(benchmark::State& state) {
    Year& y = year();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        long righe = 0;
        for (const char* cfp : {"P", "C"}) {
            ledgerprints::BloccoConto b;
            for (ledgerprints::LettoreMovimenti l(y.ge, *y.db, y.movimenti(QString::fromLatin1(cfp))); l.prossimo(b);)
                righe += static_cast<long>(b.righe.size());
        }
        seconds()["mov"] = since(t0);
        state.counters["lines in period"] = righe;
    }
}

void MovementsPrintedToPdf(benchmark::State& state) {
    testing_support::UnattendedDialogs dialogs;
    Year& y = year();
    for (auto _ : state) {
        mpu_test::PdfJob job(y.company.workDir() + QStringLiteral("/movimenti.pdf"));
        job.job.ConfermaStampa(false, &job.host);
        const auto t0 = std::chrono::steady_clock::now();
        ledgerprints::stampaMovimenti(y.ge, *y.db, job.job, y.movimenti(QStringLiteral("P")));
        seconds()["mov.pdf"] = since(t0);
    }
}

} // namespace

BENCHMARK(TrialBalanceSumsRawSql)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TrialBalanceComputed)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TrialBalancePrintedToPdf)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MovementsRawSql)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MovementsRead)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MovementsPrintedToPdf)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    year();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& s = seconds();
    if (s.count("tb") && s.count("tb.raw") && s.count("mov") && s.count("mov.raw"))
        std::printf("%d journal lines: trial balance / raw SQL sums %.2fx (%.3f s / %.3f s), printed to PDF %.3f s; "
                    "movements of every account and customer / raw SQL walk %.2fx (%.3f s / %.3f s), accounts "
                    "printed to PDF %.1f s\n",
                    2 * Entries, s.at("tb") / s.at("tb.raw"), s.at("tb"), s.at("tb.raw"), s.at("tb.pdf"),
                    s.at("mov") / s.at("mov.raw"), s.at("mov"), s.at("mov.raw"), s.at("mov.pdf"));
    return 0;
}
