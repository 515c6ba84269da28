// What the reading of every page costs when a file is first opened: opening a database of about 10 MB and one of
// about 100 MB through the engine, the first time in the run (every page read) and again once closed (the file as
// last found whole, not read again), with the same file's `PRAGMA quick_check` and `PRAGMA integrity_check` on a raw
// connection for comparison; each the fastest of 5 rounds, the file in the system's cache (a cold file costs its
// reading from disk besides).
// Run: build/bench/bench_corvasto_open_check

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <string>

namespace {

QTemporaryDir& dir() {
    static QTemporaryDir d;
    return d;
}

// A table of rows of a kilobyte with an index, to about `mb` megabytes.
QString filled(int mb) {
    const QString p = dir().filePath(QStringLiteral("f%1.mdb").arg(mb));
    sqlite3* db = nullptr;
    sqlite3_open(p.toUtf8().constData(), &db);
    const std::string sql = "CREATE TABLE T (Id INTEGER PRIMARY KEY, C TEXT(20) COLLATE NOCASE, B MEMO TEXT);"
                            "CREATE INDEX T_C ON T (C);"
                            "INSERT INTO T (C, B) WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                            "WHERE i < " +
                            std::to_string(mb * 900) + ") SELECT 'C' || i, hex(randomblob(500)) FROM c;";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return p;
}

double fastest(int rounds, const std::function<void()>& work) {
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

double pragma(const QString& file, const char* sql) {
    return fastest(5, [&] {
        sqlite3* db = nullptr;
        sqlite3_open(file.toUtf8().constData(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const int mb : {10, 100}) {
        const QString file = filled(mb);
        const qint64 size = QFile(file).size();
        double first = 1e9;
        for (int round = 0; round < 5; ++round) {
            // A copy of its own each round: a file this run has not found whole yet.
            const QString copy = file + QStringLiteral(".%1").arg(round);
            QFile::copy(file, copy);
            first = std::min(first, fastest(1, [&] {
                                 MEngine e;
                                 e.OpenDatabase(copy)->mClose();
                             }));
        }
        const QString again = file + QStringLiteral(".0");
        const double later = fastest(5, [&] {
            MEngine e;
            e.OpenDatabase(again)->mClose();
        });
        const double quick = pragma(file, "PRAGMA quick_check");
        const double integrity = pragma(file, "PRAGMA integrity_check");
        std::printf("%.0f MB: first opening %.3f s, later opening %.4f s, quick_check %.3f s, integrity_check %.3f s "
                    "(first opening / later %.0f, integrity_check / quick_check %.1f)\n",
                    double(size) / 1e6, first, later, quick, integrity, first / later, integrity / quick);
    }
    return 0;
}
