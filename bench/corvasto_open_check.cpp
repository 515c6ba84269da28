// What a keyed file's first opening in a run costs, at about 15 MB and 150 MB: through the engine (a file this run
// has not found whole, so its pages are read beside the opening) against a raw SQLite connection that opens the
// same file with the key and reads a row. Cold (the file dropped from the system's cache before each round) and
// warm; elapsed time and the opening thread's processor time, the median of 5 rounds. Beside them, how long after
// the opening the first write waits for the read of every page.
// Run: build/bench/bench_corvasto_open_check

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"

#include "FileCache.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#define SQLITE_HAS_CODEC 1 // declares SQLCipher's sqlite3_key
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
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
                            std::to_string(mb * 850) + ") SELECT 'C' || i, hex(randomblob(500)) FROM c;";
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
    }
    return 0;
}
