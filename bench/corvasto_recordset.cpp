// Insert, read by key and update 10,000 and 100,000 rows through mRecordSet and through raw SQLite, in the same run,
// and the ratios of the two at each size, elapsed and processor time (the fastest of 40 rounds at 10,000 rows and of
// 15 at 100,000, each round running every side once in turn; update also against raw SQLite walking the rows and
// writing each back, the work the recordset's walk does); and opening a table of 1,000 or 1,000,000 rows and reading
// its first 50 rows, against a raw `LIMIT 50` query on the same connection; and the update of every row of a company's
// document rows (47 columns, 11 indexes) at 20,000 and 200,000 rows.
// Like with like: every raw SQLite side runs with the settings the library's connections make beyond SQLite's
// defaults (Connection::ownSettingsSql: a 16 MB page cache, a transaction's changes kept in memory until its
// commit, which lets other workstations go on reading meanwhile); the wide table's update is also timed against raw
// SQLite with SQLite's own defaults, beside. And as in the program, whose main window holds the company open while
// its windows open and close their recordsets, an engine holds the files the updates walk open from before their
// first walk to the end of the run; each walk still opens and closes its own engine and database.
// Run: build/bench/bench_corvasto_recordset

#include "BenchSupport.h"
#include "Corvasto/Connection.h"
#include "Corvasto/mRecordSet.h"
#include "platform/Money.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <sched.h>
#include <set>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 100000; // the larger size
constexpr int FewRows = 10000;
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

// The rows' codes, made once for both sides: the code text is the caller's work, not the library's.
const std::vector<std::string>& codesUtf8() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> v{""};
        for (int i = 1; i <= Rows; ++i)
            v.push_back("C" + std::to_string(i));
        return v;
    }();
    return codes;
}
const QStringList& codes() {
    static const QStringList list = [] {
        QStringList l;
        for (const std::string& c : codesUtf8())
            l << QString::fromStdString(c);
        return l;
    }();
    return list;
}

// A raw connection on the library's terms.
void asTheLibrary(sqlite3* db) {
    sqlite3_exec(db, corvasto::Connection::ownSettingsSql().constData(), nullptr, nullptr, nullptr);
}

void fill(const QString& p, int rows = Rows, bool timed = false) {
    sqlite3* db = nullptr;
    sqlite3_open(p.toUtf8().constData(), &db);
    if (timed)
        asTheLibrary(db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO B (Codice, Importo, Qta) VALUES (?, ?, ?)", -1, &s, nullptr);
    for (int i = 1; i <= rows; ++i) {
        const std::string c = i <= Rows ? codesUtf8()[static_cast<size_t>(i)] : "C" + std::to_string(i);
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

// A fresh file of `rows` rows.
QString freshFilled(const char* name, int rows) {
    const QString p = freshDb(name);
    fill(p, rows);
    return p;
}

// The fastest of the runs: what the machine's other work added least to.
void keepFastest(const std::string& name, double s) {
    auto [it, added] = seconds().emplace(name, s);
    if (!added)
        it->second = std::min(it->second, s);
}

// One side of a comparison: what it does, timed, after what its setup makes, untimed.
struct Side {
    const char* op;
    std::function<void()> setup;
    std::function<void()> body;
};

// Runs the sides of one comparison in turn, once each per round, the first side of a round turning from round to
// round: what the machine's other work adds then falls on every side alike, rather than on whichever ran while it
// was busy. The fastest round of each side is kept, elapsed and processor time.
void rounds(benchmark::State& state, const std::vector<Side>& sides) {
    size_t first = 0;
    for (auto _ : state) {
        for (size_t k = 0; k < sides.size(); ++k) {
            const Side& side = sides[(first + k) % sides.size()];
            state.PauseTiming();
            if (side.setup)
                side.setup();
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            const std::clock_t c0 = std::clock();
            side.body();
            const std::string name = std::string(side.op) + "." + std::to_string(state.range(0));
            keepFastest(name, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            keepFastest(name + ".cpu", double(std::clock() - c0) / CLOCKS_PER_SEC);
        }
        first = (first + 1) % sides.size();
    }
}

void Insert(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    codesUtf8();
    codes();
    QString raw, rs;
    rounds(state, {
                      {"insert.raw", [&] { raw = freshDb("ins-raw.mdb"); }, [&] { fill(raw, n, true); }},
                      {"insert.recordset", [&] { rs = freshDb("ins-rs.mdb"); },
                       [&] {
                           MEngine e;
                           auto db = e.OpenDatabase(rs);
                           auto set = db->OpenRecordSet(QStringLiteral("B"));
                           e.BeginTrans();
                           for (int i = 1; i <= n; ++i) {
                               set->AddNew();
                               set->setValue(QStringLiteral("Codice"), codes()[i]);
                               set->setValue(QStringLiteral("Importo"), QVariant::fromValue(Money::fromRaw(i * 100)));
                               set->setValue(QStringLiteral("Qta"), i);
                               set->Update();
                           }
                           e.CommitTrans();
                           set->mClose();
                           db->mClose();
                       }},
                  });
}

void ReadByKey(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const QString raw = freshFilled("read-raw.mdb", n);
    const QString rs = freshFilled("read-rs.mdb", n);
    rounds(state, {
                      {"read.raw",
                       {},
                       [&] {
                           sqlite3* db = nullptr;
                           sqlite3_open(raw.toUtf8().constData(), &db);
                           asTheLibrary(db);
                           sqlite3_stmt* s = nullptr;
                           sqlite3_prepare_v2(db, "SELECT * FROM B WHERE Id = ?", -1, &s, nullptr);
                           qint64 sum = 0;
                           for (int i = 1; i <= n; ++i) {
                               sqlite3_bind_int(s, 1, i);
                               if (sqlite3_step(s) == SQLITE_ROW)
                                   sum += sqlite3_column_int(s, 3);
                               sqlite3_reset(s);
                           }
                           benchmark::DoNotOptimize(sum);
                           sqlite3_finalize(s);
                           sqlite3_close(db);
                       }},
                      {"read.recordset",
                       {},
                       [&] {
                           MEngine e;
                           auto db = e.OpenDatabase(rs);
                           qint64 sum = 0;
                           for (int i = 1; i <= n; ++i) {
                               auto set = db->OpenRecordSet(QStringLiteral("SELECT * FROM B WHERE Id = ?"), {i}, true);
                               sum += set->value(QStringLiteral("Qta")).toInt();
                               set->mClose();
                           }
                           benchmark::DoNotOptimize(sum);
                           db->mClose();
                       }},
                  });
}

// Raw SQLite running `sql` for the keys 1..n in one transaction, on the library's terms or on SQLite's defaults.
void updateByKey(const QString& path, const char* sql, int n, bool likeTheLibrary = true) {
    bench::Sqlite h(path);
    if (likeTheLibrary)
        asTheLibrary(h);
    h.exec("BEGIN");
    sqlite3_stmt* s = h.prepare(sql);
    for (int i = 1; i <= n; ++i) {
        sqlite3_bind_int(s, 1, i);
        bench::Sqlite::passo(s);
    }
    sqlite3_finalize(s);
    h.exec("COMMIT");
}

// Every row's quantity raised by one: by one plain UPDATE; by raw SQLite walking the rows, reading each (its key
// and the value changed) and writing it back by its key, the work the recordset's walk does (the plain UPDATE never
// brings a row to the program); and by the recordset.
void Update(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const QString raw = freshFilled("upd-raw.mdb", n);
    const QString walk = freshFilled("upd-walk.mdb", n);
    const QString rs = freshFilled("upd-rs.mdb", n);
    bench::DitteAperte::tieneAperto(rs, true);
    rounds(state, {
                      {"update.raw", {}, [&] { updateByKey(raw, "UPDATE B SET Qta = Qta + 1 WHERE Id = ?", n); }},
                      {"update.walk.raw",
                       {},
                       [&] {
                           sqlite3* db = nullptr;
                           sqlite3_open(walk.toUtf8().constData(), &db);
                           asTheLibrary(db);
                           sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
                           sqlite3_stmt* read = nullptr;
                           sqlite3_stmt* write = nullptr;
                           sqlite3_prepare_v2(db, "SELECT Id, Qta FROM B", -1, &read, nullptr);
                           sqlite3_prepare_v2(db, "UPDATE B SET Qta = ? WHERE Id = ?", -1, &write, nullptr);
                           while (sqlite3_step(read) == SQLITE_ROW) {
                               sqlite3_bind_int(write, 1, sqlite3_column_int(read, 1) + 1);
                               sqlite3_bind_int64(write, 2, sqlite3_column_int64(read, 0));
                               sqlite3_step(write);
                               sqlite3_reset(write);
                           }
                           sqlite3_finalize(read);
                           sqlite3_finalize(write);
                           sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
                           sqlite3_close(db);
                       }},
                      {"update.recordset",
                       {},
                       [&] {
                           MEngine e;
                           auto db = e.OpenDatabase(rs);
                           auto set = db->OpenRecordSet(QStringLiteral("B"));
                           e.BeginTrans();
                           for (; !set->Eof(); set->MoveNext()) {
                               set->Edit();
                               set->setValue(QStringLiteral("Qta"), set->value(QStringLiteral("Qta")).toInt() + 1);
                               set->Update();
                           }
                           e.CommitTrans();
                           set->mClose();
                           db->mClose();
                       }},
                  });
}

// The same on the document rows of a company made as the program makes it (47 columns, 11 indexes), at 20,000 and
// 200,000 rows: every row's quantity changed, by raw SQLite by key and through the recordset walking the table. The
// recordset's first walk in the process is kept apart from the fastest, with the memory it raised the process by.
constexpr int WideRows = 200000;
constexpr int FewWideRows = 20000;

QString wideCopy(const QString& model, const char* name, int rows) {
    const QString p = dir().filePath(QString::fromLatin1(name));
    QFile::remove(p);
    QFile::copy(model, p);
    bench::Sqlite h(p);
    h.exec("BEGIN");
    // Every field given, as the program's saves leave them (Update gives a Null field its neutral value).
    sqlite3_stmt* s = h.prepare(
        "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Descrizione, Quantita, Prezzo, Sc1, "
        "Sc2, Sc3, CS, Mag, CausaleMag, CliFor, CFP, Ordine, PosiOrdine, OrdineSaldato, Commessa, PosiCommessa, NL1, "
        "NL2, Lotto, DtScad, NumDocCarico, DtDocCarico, Progr, UM, CodIva, Conto, Prov, CodPrCli, Importo, Costo, "
        "Omaggio, Campo1, Campo2, QuantitaA, PrezzoA, NL3, Scaricato, Ut, Cliente, Matricola) VALUES ('F', ?1 / 5, "
        "2024, '2024-03-01', ?1 % 5, 'ART' || (?1 % 997), 'Articolo ' || ?1, 2, 10.5, 0, 0, 0, 'S', '1', 'VEN', 'C' || "
        "(?1 % 301), 'C', 0, 0, 0, 0, 0, 0, 0, '', '1980-01-01', '', '1980-01-01', ?1, 'PZ', '22', '400.01', 0, '', "
        "21, 7.25, 0, 0, 0, 0, 0, 0, 1, 0, 0, '')");
    for (int i = 1; i <= rows; ++i) {
        sqlite3_bind_int(s, 1, i);
        bench::Sqlite::passo(s);
    }
    sqlite3_finalize(s);
    h.exec("COMMIT");
    return p;
}

// Runs `body`; the first run in the process of the side named `op` is also kept apart, elapsed, processor time and
// the memory it raised the process by: what the process's first walk costs beyond the later ones.
void firstApart(const char* op, int n, const std::function<void()>& body) {
    static std::set<std::string> run;
    if (!run.insert(op).second) {
        body();
        return;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    bench::PiccoMemoria picco;
    body();
    const std::string name = std::string(op) + ".first." + std::to_string(n);
    seconds()[name] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    seconds()[name + ".cpu"] = double(std::clock() - c0) / CLOCKS_PER_SEC;
    seconds()[name + ".mb"] = picco.mb();
}

void UpdateWide(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    static testing_support::TempCompany company;
    const QString raw = wideCopy(company.accountingDbPath(), "wide-raw.mdb", n);
    const QString plain = wideCopy(company.accountingDbPath(), "wide-plain.mdb", n);
    const QString rs = wideCopy(company.accountingDbPath(), "wide-rs.mdb", n);
    bench::DitteAperte::tieneAperto(rs, true);
    const char* byKey = "UPDATE FattureCli_r SET Quantita = Quantita + 1 WHERE ID = ?";
    rounds(state, {
                      {"wide.raw", {}, [&] { firstApart("wide.raw", n, [&] { updateByKey(raw, byKey, n); }); }},
                      {"wide.plain", {}, [&] { updateByKey(plain, byKey, n, false); }},
                      {"wide.recordset",
                       {},
                       [&] {
                           firstApart("wide.recordset", n, [&] {
                               MEngine e;
                               auto db = e.OpenDatabase(rs);
                               auto set = db->OpenRecordSet(QStringLiteral("FattureCli_r"));
                               e.BeginTrans();
                               for (; !set->Eof(); set->MoveNext()) {
                                   set->Edit();
                                   set->setValue(
                                       QStringLiteral("Quantita"),
                                       QVariant::fromValue(set->value(QStringLiteral("Quantita")).value<Money>() +
                                                           Money::fromUnits(1)));
                                   set->Update();
                               }
                               e.CommitTrans();
                               set->mClose();
                               db->mClose();
                           });
                       }},
                  });
}

// Opening a table and reading its first rows, as a list does, many times over: the first 50 rows of 1,000 or of
// 1,000,000.
constexpr int Opens = 500;
constexpr int FirstRows = 50;

QString filled(int rows) {
    const QString name = QStringLiteral("open-%1.mdb").arg(rows);
    const QString p = dir().filePath(name);
    if (!QFile::exists(p)) {
        freshDb(name.toLatin1().constData());
        fill(p, rows);
    }
    return p;
}

std::string openName(const char* side, int64_t rows) {
    return std::string("open50.") + std::to_string(rows) + "." + side;
}

void OpenFirstRowsRaw(benchmark::State& state) {
    const QString p = filled(static_cast<int>(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open(p.toUtf8().constData(), &db);
    const std::string name = openName("raw", state.range(0));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        double sum = 0;
        for (int k = 0; k < Opens; ++k) {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, "SELECT * FROM B LIMIT 50", -1, &s, nullptr);
            while (sqlite3_step(s) == SQLITE_ROW) {
                sum += sqlite3_column_int64(s, 0) + sqlite3_column_double(s, 2) + sqlite3_column_int(s, 3);
                sum += sqlite3_column_bytes(s, 1);
                benchmark::DoNotOptimize(sqlite3_column_text(s, 1));
            }
            sqlite3_finalize(s);
        }
        benchmark::DoNotOptimize(sum);
        keepFastest(name, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    sqlite3_close(db);
}

void OpenFirstRowsRecordset(benchmark::State& state) {
    const QString p = filled(static_cast<int>(state.range(0)));
    MEngine e;
    auto db = e.OpenDatabase(p);
    const std::string name = openName("recordset", state.range(0));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        double sum = 0;
        for (int k = 0; k < Opens; ++k) {
            auto rs = db->OpenRecordSet(QStringLiteral("B"));
            auto& f = rs->mFields();
            for (int r = 0; r < FirstRows && !rs->Eof(); ++r, rs->MoveNext()) {
                sum += f[0].Value().toLongLong() + f[2].Value().value<Money>().toDouble() + f[3].Value().toInt();
                sum += f[1].Value().toString().size();
            }
            rs->mClose();
        }
        benchmark::DoNotOptimize(sum);
        keepFastest(name, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    db->mClose();
}

} // namespace

BENCHMARK(OpenFirstRowsRaw)->Arg(1000)->Arg(1000000)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenFirstRowsRecordset)->Arg(1000)->Arg(1000000)->Iterations(7)->Unit(benchmark::kMillisecond);
// A round of the smaller size lasts a few tens of milliseconds, about as long as a stall of the machine's other
// work: it gets more rounds, so that each side meets at least one quiet one.
constexpr int FewRounds = 40;
constexpr int Rounds = 15;
BENCHMARK(Insert)->Arg(FewRows)->Iterations(FewRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(Insert)->Arg(Rows)->Iterations(Rounds)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadByKey)->Arg(FewRows)->Iterations(FewRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadByKey)->Arg(Rows)->Iterations(Rounds)->Unit(benchmark::kMillisecond);
BENCHMARK(Update)->Arg(FewRows)->Iterations(FewRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(Update)->Arg(Rows)->Iterations(Rounds)->Unit(benchmark::kMillisecond);
// The wide table first: its first walk is then the process's first recordset walk.
BENCHMARK(UpdateWide)->Arg(FewWideRows)->Iterations(FewRounds / 2)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateWide)->Arg(WideRows)->Iterations(5)->Unit(benchmark::kMillisecond);

// Every side on the processor the bench starts on: a machine's processors need not all run at one speed, and a side
// moved to a faster or slower one partway would seem faster or slower than the other. The bench runs on one thread.
void stayOnThisProcessor() {
    const int cpu = sched_getcpu();
    if (cpu < 0)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    sched_setaffinity(0, sizeof one, &one);
}

int main(int argc, char** argv) {
    stayOnThisProcessor();
    QCoreApplication app(argc, argv);
    bench::DitteAperte aperte;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& s = seconds();
    for (const char* op : {"open50.1000", "open50.1000000"}) {
        const auto rs = s.find(std::string(op) + ".recordset");
        const auto raw = s.find(std::string(op) + ".raw");
        if (rs != s.end() && raw != s.end() && raw->second > 0)
            std::printf("%-14s mRecordSet / raw SQLite: %.2fx\n", op, rs->second / raw->second);
    }
    for (const int rows : {FewRows, Rows}) {
        const std::string n = "." + std::to_string(rows);
        for (const char* tempo : {"", ".cpu"}) {
            const char* come = *tempo ? "processor time" : "elapsed";
            for (const char* op : {"insert", "read", "update"}) {
                const auto rs = s.find(op + std::string(".recordset") + n + tempo);
                const auto raw = s.find(op + std::string(".raw") + n + tempo);
                // The update's raw side writes each row by its key without reading it: the walk below does the
                // recordset's work.
                const char* raws = std::string(op) == "update" ? "raw SQLite updating by key, rows not read" : "raw SQLite";
                if (rs != s.end() && raw != s.end() && raw->second > 0)
                    std::printf("%-7s %6d rows, %s, mRecordSet / %s: %.2fx (%.1f ms / %.1f ms)\n", op, rows, come,
                                raws, rs->second / raw->second, rs->second * 1e3, raw->second * 1e3);
            }
            const auto rs = s.find("update.recordset" + n + tempo);
            const auto walk = s.find("update.walk.raw" + n + tempo);
            if (rs != s.end() && walk != s.end() && walk->second > 0)
                std::printf("%-7s %6d rows, %s, mRecordSet / raw SQLite reading each row and writing it back: %.2fx "
                            "(%.1f ms / %.1f ms)\n",
                            "update", rows, come, rs->second / walk->second, rs->second * 1e3, walk->second * 1e3);
        }
    }
    for (const int rows : {FewWideRows, WideRows}) {
        const std::string n = "." + std::to_string(rows);
        for (const char* tempo : {"", ".cpu"}) {
            const char* come = *tempo ? "processor time" : "elapsed";
            const auto rs = s.find("wide.recordset" + n + tempo);
            const auto raw = s.find("wide.raw" + n + tempo);
            const auto plain = s.find("wide.plain" + n + tempo);
            if (rs != s.end() && raw != s.end() && raw->second > 0)
                std::printf("update %6d document rows, %s, mRecordSet / raw SQLite updating by key on the library's "
                            "settings: %.2fx (%.1f ms / %.1f ms)\n",
                            rows, come, rs->second / raw->second, rs->second * 1e3, raw->second * 1e3);
            if (rs != s.end() && plain != s.end() && plain->second > 0)
                std::printf("update %6d document rows, %s, mRecordSet / raw SQLite updating by key on SQLite's "
                            "defaults: %.2fx (%.1f ms / %.1f ms)\n",
                            rows, come, rs->second / plain->second, rs->second * 1e3, plain->second * 1e3);
            for (const char* side : {"wide.recordset", "wide.raw"}) {
                const auto first = s.find(std::string(side) + ".first" + n + tempo);
                const auto fastest = s.find(std::string(side) + n + tempo);
                if (first != s.end() && fastest != s.end() && fastest->second > 0)
                    std::printf("update %6d document rows, %s, %s's first run in the process / its fastest: %.2fx "
                                "(%.1f ms)\n",
                                rows, come, std::string(side) == "wide.raw" ? "raw SQLite" : "the recordset",
                                first->second / fastest->second, first->second * 1e3);
            }
        }
        for (const char* side : {"wide.recordset", "wide.raw"})
            if (const auto mb = s.find(std::string(side) + ".first" + n + ".mb"); mb != s.end())
                std::printf("update %6d document rows, memory %s's first run raised the process by: %.1f MB\n", rows,
                            std::string(side) == "wide.raw" ? "raw SQLite" : "the recordset", mb->second);
    }
    return 0;
}
