// What a keyed file's first opening in a run costs, at about 15 MB and 150 MB: through the engine (a file this run
// has not found whole, so its pages are read beside the opening) against a raw SQLite connection that opens the
// same file with the key and reads a row. Cold (the file dropped from the system's cache before each round) and
// warm; elapsed time and the opening thread's processor time, the median of 5 rounds. Beside them, how long after
// the opening the first write waits for the read of every page. Then the cold opening again while another program
// saves into the file, a document of 20 rows every 20 ms, each save a transaction of its own that grows the file and
// is flushed to the disk: the opening and its first write, and the longest any of the other program's saves took
// from the opening's start to that first write and how much of it the save waited for a lock (the rest is the
// disk's), against the same saves with nobody opening the file; the median of 5 rounds and the worst one.
// Run: build/bench/bench_corvasto_open_check

#include "Corvasto/Connection.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"

#include "FileCache.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#define SQLITE_HAS_CODEC 1 // declares SQLCipher's sqlite3_key
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char Key[] = "chiave-del-banco";

QTemporaryDir& dir() {
    static QTemporaryDir d;
    return d;
}

// A keyed table of rows of a kilobyte with an index, to about `mb` megabytes.
QString filled(int mb) {
    const QString p = dir().filePath(QStringLiteral("f%1.mdb").arg(mb));
    sqlite3* db = nullptr;
    sqlite3_open(p.toUtf8().constData(), &db);
    sqlite3_key(db, Key, int(sizeof Key - 1));
    const std::string sql = "CREATE TABLE T (Id INTEGER PRIMARY KEY, C TEXT(20) COLLATE NOCASE, B MEMO TEXT);"
                            "CREATE INDEX T_C ON T (C);"
                            "INSERT INTO T (C, B) WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                            "WHERE i < " +
                            std::to_string(mb * 850) +
                            ") SELECT 'C' || i, hex(randomblob(500)) FROM c;"
                            "CREATE TABLE Righe (Id INTEGER PRIMARY KEY, Doc LONG, Posi LONG, Descrizione TEXT(200));"
                            "CREATE INDEX Righe_Doc ON Righe (Doc, Posi);";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return p;
}

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Round {
    double open = 0, openCpu = 0, firstWrite = 0, raw = 0, rawCpu = 0;
};

Round round(const QString& file, bool cold) {
    Round r;
    bench::touch(file);
    if (cold)
        bench::dropFromCache(file);
    {
        const double t0 = now(), c0 = threadCpu();
        MEngine e;
        auto db = e.OpenDatabase(file);
        r.open = now() - t0;
        r.openCpu = threadCpu() - c0;
        e.BeginTrans(); // waits for the read of every page
        r.firstWrite = now() - t0;
        e.Rollback();
        db->mClose();
    }
    if (cold)
        bench::dropFromCache(file);
    const double t0 = now(), c0 = threadCpu();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_key(db, Key, int(sizeof Key - 1));
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT Id, C FROM T LIMIT 1", -1, &s, nullptr);
    if (sqlite3_step(s) != SQLITE_ROW)
        std::fprintf(stderr, "raw read failed: %s\n", sqlite3_errmsg(db));
    sqlite3_finalize(s);
    sqlite3_close(db);
    r.raw = now() - t0;
    r.rawCpu = threadCpu() - c0;
    return r;
}

// The other program: saves a document of 20 rows every 20 ms, each flushed to the disk; the longest save since the
// last mark.
class OtherProgram {
public:
    explicit OtherProgram(const QString& file) : file_(file), worker_([this] { run(); }) {}
    ~OtherProgram() {
        stop_ = true;
        worker_.join();
    }
    void mark() { longest_ = longestWait_ = 0; }
    double longest() const { return longest_; }
    // The longest a save waited for a lock another program held (the rest of a save is the disk's).
    double longestWait() const { return longestWait_; }
    int saves() const { return saves_; }

private:
    // SQLite's busy handler, timed: the time a save waits for another program's locks.
    static int waited(void* self, int) {
        auto* o = static_cast<OtherProgram*>(self);
        const double t0 = now();
        QThread::usleep(200);
        o->wait_ += now() - t0;
        return 1;
    }
    void run() {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(file_).constData(), &db);
        sqlite3_key(db, Key, int(sizeof Key - 1));
        sqlite3_busy_handler(db, &OtherProgram::waited, this);
        sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Righe (Doc, Posi, Descrizione) VALUES (?, ?, hex(randomblob(90)))", -1,
                           &row, nullptr);
        for (int doc = 1; !stop_; ++doc) {
            const double t0 = now();
            wait_ = 0;
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (int posi = 1; posi <= 20; ++posi) {
                sqlite3_bind_int(row, 1, doc);
                sqlite3_bind_int(row, 2, posi);
                sqlite3_step(row);
                sqlite3_reset(row);
            }
            if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
                std::fprintf(stderr, "the other program's save failed: %s\n", sqlite3_errmsg(db));
            longest_ = std::max(longest_.load(), now() - t0);
            longestWait_ = std::max(longestWait_.load(), wait_);
            ++saves_;
            QThread::msleep(20);
        }
        sqlite3_finalize(row);
        sqlite3_close(db);
    }
    QString file_;
    std::atomic<bool> stop_{false};
    std::atomic<double> longest_{0}, longestWait_{0};
    double wait_ = 0;
    std::atomic<int> saves_{0};
    std::thread worker_;
};

// The cold opening and its first write while the other program saves.
struct Beside {
    double open = 0, firstWrite = 0, held = 0, waited = 0;
};

Beside besideTheOtherProgram(const QString& file, OtherProgram& other) {
    corvasto::Connection::forgetPageVerdicts();
    bench::dropFromCache(file);
    other.mark();
    Beside r;
    const double t0 = now();
    MEngine e;
    auto db = e.OpenDatabase(file);
    r.open = now() - t0;
    e.BeginTrans(); // waits for the read of every page
    r.firstWrite = now() - t0;
    e.Rollback();
    db->mClose();
    r.held = other.longest();
    r.waited = other.longestWait();
    return r;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    MEngine::setSessionPassword(QString::fromLatin1(Key));
    for (const int mb : {15, 150}) {
        const QString file = filled(mb);
        const qint64 size = QFile(file).size();
        for (const bool cold : {true, false}) {
            std::vector<double> open, openCpu, firstWrite, raw, rawCpu;
            for (int i = 0; i < 5; ++i) {
                const Round r = round(file, cold);
                open.push_back(r.open);
                openCpu.push_back(r.openCpu);
                firstWrite.push_back(r.firstWrite);
                raw.push_back(r.raw);
                rawCpu.push_back(r.rawCpu);
            }
            std::printf("%.0f MB %s: first opening %.1f ms (cpu %.1f ms), raw open and a row %.1f ms (cpu %.1f ms), "
                        "ratio %.1fx; first write after opening waits to %.0f ms\n",
                        double(size) / 1e6, cold ? "cold" : "warm", median(open) * 1e3, median(openCpu) * 1e3,
                        median(raw) * 1e3, median(rawCpu) * 1e3, median(open) / median(raw), median(firstWrite) * 1e3);
        }
        std::vector<double> open, firstWrite, held, waited, alone, aloneWaited;
        int saves = 0;
        {
            OtherProgram other(file);
            for (int i = 0; i < 5; ++i) {
                const Beside r = besideTheOtherProgram(file, other);
                open.push_back(r.open);
                firstWrite.push_back(r.firstWrite);
                held.push_back(r.held);
                waited.push_back(r.waited);
                // The same saves with nobody opening the file, as long as the round took.
                bench::dropFromCache(file);
                other.mark();
                QThread::msleep(static_cast<unsigned long>(r.firstWrite * 1000) + 100);
                alone.push_back(other.longest());
                aloneWaited.push_back(other.longestWait());
            }
            saves = other.saves();
        }
        const auto worst = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()) * 1e3; };
        std::printf("%.0f MB cold, no verdict, another program saving 20 rows every 20 ms (flushed): opening %.0f ms "
                    "(worst %.0f), first write %.0f ms (worst %.0f); the other program's longest save %.0f ms (worst "
                    "%.0f), of it waiting for a lock %.0f ms (worst %.0f); with nobody opening %.0f ms (worst %.0f), "
                    "waiting %.0f ms (worst %.0f); %d saves\n",
                    double(size) / 1e6, median(open) * 1e3, worst(open), median(firstWrite) * 1e3, worst(firstWrite),
                    median(held) * 1e3, worst(held), median(waited) * 1e3, worst(waited), median(alone) * 1e3,
                    worst(alone), median(aloneWaited) * 1e3, worst(aloneWaited), saves);
    }
    return 0;
}
