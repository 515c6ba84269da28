// Insert, read by key and update 100,000 rows through mRecordSet and through raw SQLite, in the same run, and the
// ratios of the two. Run: build-*/bench/bench_corvasto_recordset

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "platform/Money.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int Rows = 100000;
const char* Ddl = "CREATE TABLE B (Id INTEGER PRIMARY KEY AUTOINCREMENT, Codice TEXT(20) COLLATE NOCASE, "
                  "Importo CURRENCY, Qta LONG)";

QTemporaryDir& dir() {
    static QTemporaryDir d;
    return d;
}

std::map<std::string, double>& seconds() {
    static std::map<std::string, double> s;
    return s;
}

QString freshDb(const char* name) {
    const QString p = dir().filePath(QString::fromLatin1(name));
    QFile::remove(p);
    sqlite3* db = nullptr;
    sqlite3_open(p.toUtf8().constData(), &db);
    sqlite3_exec(db, Ddl, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return p;
}

void fill(const QString& p) {
    sqlite3* db = nullptr;
    sqlite3_open(p.toUtf8().constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO B (Codice, Importo, Qta) VALUES (?, ?, ?)", -1, &s, nullptr);
    for (int i = 1; i <= Rows; ++i) {
        const std::string c = "C" + std::to_string(i);
        sqlite3_bind_text(s, 1, c.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(s, 2, i * 0.01);
        sqlite3_bind_int(s, 3, i);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

template <class F> void timed(benchmark::State& state, const char* name, F body) {
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        body();
        seconds()[name] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["rows/s"] = benchmark::Counter(Rows, benchmark::Counter::kIsIterationInvariantRate);
}

void InsertRecordset(benchmark::State& state) {
    const QString p = freshDb("ins-rs.mdb");
    timed(state, "insert.recordset", [&] {
        MEngine e;
        auto db = e.OpenDatabase(p);
        auto rs = db->OpenRecordSet(QStringLiteral("B"));
        e.BeginTrans();
        for (int i = 1; i <= Rows; ++i) {
            rs->AddNew();
            rs->setValue(QStringLiteral("Codice"), QStringLiteral("C%1").arg(i));
            rs->setValue(QStringLiteral("Importo"), QVariant::fromValue(Money::fromRaw(i * 100)));
            rs->setValue(QStringLiteral("Qta"), i);
            rs->Update();
        }
        e.CommitTrans();
        rs->mClose();
        db->mClose();
    });
}

void InsertRaw(benchmark::State& state) {
    const QString p = freshDb("ins-raw.mdb");
    timed(state, "insert.raw", [&] { fill(p); });
}

void ReadByKeyRecordset(benchmark::State& state) {
    const QString p = freshDb("read-rs.mdb");
    fill(p);
    timed(state, "read.recordset", [&] {
        MEngine e;
        auto db = e.OpenDatabase(p);
        qint64 sum = 0;
        for (int i = 1; i <= Rows; ++i) {
            auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM B WHERE Id = ?"), {i}, true);
            sum += rs->value(QStringLiteral("Qta")).toInt();
            rs->mClose();
        }
        benchmark::DoNotOptimize(sum);
        db->mClose();
    });
}

void ReadByKeyRaw(benchmark::State& state) {
    const QString p = freshDb("read-raw.mdb");
    fill(p);
    timed(state, "read.raw", [&] {
        sqlite3* db = nullptr;
        sqlite3_open(p.toUtf8().constData(), &db);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM B WHERE Id = ?", -1, &s, nullptr);
        qint64 sum = 0;
        for (int i = 1; i <= Rows; ++i) {
            sqlite3_bind_int(s, 1, i);
            if (sqlite3_step(s) == SQLITE_ROW)
                sum += sqlite3_column_int(s, 3);
            sqlite3_reset(s);
        }
        benchmark::DoNotOptimize(sum);
        sqlite3_finalize(s);
        sqlite3_close(db);
    });
}

void UpdateRecordset(benchmark::State& state) {
    const QString p = freshDb("upd-rs.mdb");
    fill(p);
    timed(state, "update.recordset", [&] {
        MEngine e;
        auto db = e.OpenDatabase(p);
        auto rs = db->OpenRecordSet(QStringLiteral("B"));
        e.BeginTrans();
        for (; !rs->Eof(); rs->MoveNext()) {
            rs->Edit();
            rs->setValue(QStringLiteral("Qta"), rs->value(QStringLiteral("Qta")).toInt() + 1);
            rs->Update();
        }
        e.CommitTrans();
        rs->mClose();
        db->mClose();
    });
}

void UpdateRaw(benchmark::State& state) {
    const QString p = freshDb("upd-raw.mdb");
    fill(p);
    timed(state, "update.raw", [&] {
        sqlite3* db = nullptr;
        sqlite3_open(p.toUtf8().constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "UPDATE B SET Qta = Qta + 1 WHERE Id = ?", -1, &s, nullptr);
        for (int i = 1; i <= Rows; ++i) {
            sqlite3_bind_int(s, 1, i);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
}

} // namespace

BENCHMARK(InsertRaw)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(InsertRecordset)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadByKeyRaw)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadByKeyRecordset)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateRaw)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateRecordset)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* op : {"insert", "read", "update"}) {
        const auto& s = seconds();
        const auto rs = s.find(std::string(op) + ".recordset");
        const auto raw = s.find(std::string(op) + ".raw");
        if (rs != s.end() && raw != s.end() && raw->second > 0)
            std::printf("%-7s mRecordSet / raw SQLite: %.1fx\n", op, rs->second / raw->second);
    }
    return 0;
}
