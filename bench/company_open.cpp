// Opening a company of about 150 MB as the program does (ApriDitta), cold (its files dropped from the system's cache)
// and warm: on a file this user has no verdict on its pages for (its pages are read beside the opening, and the first
// write waits for that read), on one an earlier run found whole and nobody changed since (a second start), and on one
// the run before saved into (a start after a day's work). Beside them, another program saving every 20 ms while
// this one opens the cold file: the longest any of its saves waited (its saves do not flush to the disk, so that the
// time is the locks' alone). The median of 5 rounds.
// Run: build/bench/bench_company_open

#include "BenchSupport.h"
#include "Corvasto/Connection.h"
#include "FileCache.h"
#include "Globale/SelezioneArchivi.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int Megabytes = 150;

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Company : bench::Ditta {
    Company() {
        bench::Sqlite h(company.accountingDbPath());
        h.exec("BEGIN");
        sqlite3_stmt* c = h.prepare("INSERT INTO Clienti (Cod, RagSoc1, Note) VALUES (?, ?, hex(randomblob(500)))");
        for (int i = 0; i < Megabytes * 850; ++i) {
            const std::string cod = "C" + std::to_string(i);
            sqlite3_bind_text(c, 1, cod.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(c, 2, ("Cliente " + cod).c_str(), -1, SQLITE_TRANSIENT);
            bench::Sqlite::passo(c);
        }
        sqlite3_finalize(c);
        h.exec("COMMIT");
        h.exec("CREATE TABLE IF NOT EXISTS AltraPostazione (Id INTEGER PRIMARY KEY, Dt TEXT)");
    }
    QString file() const { return company.accountingDbPath(); }
};

struct Round {
    double open = 0, firstWrite = 0;
};

// The company opened and its first transaction begun (which waits for the read of the pages, if one runs).
Round opening(Company& c) {
    Round r;
    const double t0 = now();
    if (!ApriDitta(c.ge, c.company.name(), {}))
        std::fprintf(stderr, "the company did not open\n");
    r.open = now() - t0;
    c.ge.E().BeginTrans();
    r.firstWrite = now() - t0;
    c.ge.E().Rollback();
    c.ge.ChiudeArchiviDitta();
    return r;
}

// Reads the pages once, long enough after the file's last change for the verdict to be kept, and starts again as
// a new run would.
void foundWholeByAnEarlierRun(Company& c) {
    bench::touch(c.file());
    QThread::msleep(2100);
    opening(c);
    corvasto::Connection::forgetPageVerdicts();
}

// A day's saves of this program, the company closed as the program closes it, and a new run: the saves left the
// file found whole as they made it.
void savedByTheRunBefore(Company& c) {
    bench::touch(c.file());
    corvasto::Connection::forgetPageVerdicts();
    if (!ApriDitta(c.ge, c.company.name(), {}))
        std::fprintf(stderr, "the company did not open\n");
    {
        auto db = c.ge.E().OpenDatabase(c.file(), &c.ge);
        for (int i = 0; i < 20; ++i) {
            c.ge.E().BeginTrans();
            db->Execute(QStringLiteral("INSERT INTO AltraPostazione (Dt) VALUES (datetime('now'))"));
            c.ge.E().CommitTrans();
        }
        db->mClose();
    }
    c.ge.ChiudeArchiviDitta();
    corvasto::Connection::forgetPageVerdicts();
}

// Another program's saves, every 20 ms, each in a transaction of its own; the longest one.
class OtherProgram {
public:
    explicit OtherProgram(const QString& file) : file_(file), worker_([this] { run(); }) {}
    ~OtherProgram() {
        stop_ = true;
        worker_.join();
    }
    double longest() const { return longest_; }
    int saves() const { return saves_; }

private:
    void run() {
        bench::Sqlite h(file_);
        // No flush to the disk: what a save waits for is then the locks alone.
        h.exec("PRAGMA synchronous = OFF");
        while (!stop_) {
            const double t0 = now();
            h.exec("BEGIN IMMEDIATE");
            h.exec("INSERT INTO AltraPostazione (Dt) VALUES (datetime('now'))");
            h.exec("COMMIT");
            longest_ = std::max(longest_.load(), now() - t0);
            ++saves_;
            QThread::msleep(20);
        }
    }
    QString file_;
    std::atomic<bool> stop_{false};
    std::atomic<double> longest_{0};
    std::atomic<int> saves_{0};
    std::thread worker_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing_support::UnattendedDialogs dialogs;
    Company c;
    const double size = double(QFileInfo(c.file()).size()) / 1e6;
    for (const bool cold : {true, false}) {
        std::vector<double> open, firstWrite, keptOpen, keptWrite, savedOpen, savedWrite;
        for (int i = 0; i < 5; ++i) {
            bench::touch(c.file());
            corvasto::Connection::forgetPageVerdicts();
            if (cold)
                bench::dropFromCache(c.file());
            const Round r = opening(c);
            open.push_back(r.open);
            firstWrite.push_back(r.firstWrite);

            foundWholeByAnEarlierRun(c);
            if (cold)
                bench::dropFromCache(c.file());
            const Round k = opening(c);
            keptOpen.push_back(k.open);
            keptWrite.push_back(k.firstWrite);

            savedByTheRunBefore(c);
            if (cold)
                bench::dropFromCache(c.file());
            const Round d = opening(c);
            savedOpen.push_back(d.open);
            savedWrite.push_back(d.firstWrite);
        }
        std::printf("%.0f MB %s, no verdict: opening %.0f ms, first write %.0f ms; found whole by an earlier run: "
                    "opening %.0f ms, first write %.0f ms; after the saves of the run before: opening %.0f ms, first "
                    "write %.0f ms\n",
                    size, cold ? "cold" : "warm", median(open) * 1e3, median(firstWrite) * 1e3, median(keptOpen) * 1e3,
                    median(keptWrite) * 1e3, median(savedOpen) * 1e3, median(savedWrite) * 1e3);
    }
    std::vector<double> held;
    int saves = 0;
    for (int i = 0; i < 5; ++i) {
        bench::touch(c.file());
        corvasto::Connection::forgetPageVerdicts();
        bench::dropFromCache(c.file());
        OtherProgram other(c.file());
        opening(c);
        held.push_back(other.longest());
        saves += other.saves();
    }
    // The same saves with nobody opening the file, as long.
    std::vector<double> alone;
    for (int i = 0; i < 5; ++i) {
        bench::dropFromCache(c.file());
        OtherProgram other(c.file());
        QThread::msleep(600);
        alone.push_back(other.longest());
    }
    std::printf("%.0f MB cold, no verdict, another program saving every 20 ms meanwhile: its longest save %.0f ms "
                "(median of the rounds' longest, worst %.0f ms; %d saves); with nobody opening the file %.0f ms "
                "(worst %.0f ms)\n",
                size, median(held) * 1e3, *std::max_element(held.begin(), held.end()) * 1e3, saves, median(alone) * 1e3,
                *std::max_element(alone.begin(), alone.end()) * 1e3);
    return 0;
}
