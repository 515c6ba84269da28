// What the engine's look at its files costs each commit where they sit on tmpfs (/dev/shm, as scratch databases under
// TMPDIR may), at about 14 MB and 140 MB: a loop of inserts, each its own commit, through the engine against the
// same loop on a raw SQLite connection to the same file; elapsed and processor time a commit, the fastest of 5
// rounds. Beside them, what one seek for a hole costs on that file, which the look used to make twice a commit.
// Run: build/bench/bench_corvasto_commit_check

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {

constexpr int Commits = 300;

QString filled(const QTemporaryDir& dir, int mb) {
    const QString p = dir.filePath(QStringLiteral("c%1.mdb").arg(mb));
    sqlite3* db = nullptr;
    sqlite3_open(p.toUtf8().constData(), &db);
    const std::string sql = "CREATE TABLE T (Id INTEGER PRIMARY KEY, C TEXT(20) COLLATE NOCASE, B MEMO TEXT);"
                            "INSERT INTO T (C, B) WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                            "WHERE i < " +
                            std::to_string(mb * 900) + ") SELECT 'C' || i, hex(randomblob(500)) FROM c;";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return p;
}

struct Times {
    double elapsed = 1e9, cpu = 1e9; // a commit, the fastest round
};

template <class F> Times fastest(F&& loop) {
    Times best;
    for (int i = 0; i < 5; ++i) {
        timespec c0{}, c1{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
        const auto t0 = std::chrono::steady_clock::now();
        loop();
        const double e = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
        const double c = double(c1.tv_sec - c0.tv_sec) + double(c1.tv_nsec - c0.tv_nsec) / 1e9;
        best.elapsed = std::min(best.elapsed, e / Commits);
        best.cpu = std::min(best.cpu, c / Commits);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(QStringLiteral("/dev/shm/bench-commit-XXXXXX"));
    for (const int mb : {14, 140}) {
        const QString file = filled(dir, mb);
        const qint64 size = QFile(file).size();
        MEngine e;
        auto db = e.OpenDatabase(file);
        db->Execute(QStringLiteral("DELETE FROM T WHERE Id < 0")); // the read of every page waited for here
        const Times engine = fastest([&] {
            for (int i = 0; i < Commits; ++i)
                db->Execute(QStringLiteral("INSERT INTO T (C, B) VALUES ('x', 'y')"));
        });
        db->mClose();
        sqlite3* raw = nullptr;
        sqlite3_open(file.toUtf8().constData(), &raw);
        sqlite3_busy_timeout(raw, 60000);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO T (C, B) VALUES ('x', 'y')", -1, &ins, nullptr);
        const Times plain = fastest([&] {
            for (int i = 0; i < Commits; ++i) {
                sqlite3_step(ins);
                sqlite3_reset(ins);
            }
        });
        sqlite3_finalize(ins);
        sqlite3_close(raw);
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
        const auto h0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i)
            ::lseek(fd, 0, SEEK_HOLE);
        const double seek = std::chrono::duration<double>(std::chrono::steady_clock::now() - h0).count() / 20;
        ::close(fd);
        std::printf("%.0f MB on tmpfs: a commit %.3f ms (cpu %.3f ms) through the engine, %.3f ms (cpu %.3f ms) raw, "
                    "ratio %.2fx (cpu %.2fx); one hole seek on the file %.3f ms\n",
                    double(size) / 1e6, engine.elapsed * 1e3, engine.cpu * 1e3, plain.elapsed * 1e3, plain.cpu * 1e3,
                    engine.elapsed / plain.elapsed, engine.cpu / plain.cpu, seek * 1e3);
    }
    return 0;
}
