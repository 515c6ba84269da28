#pragma once
// What the benchmarks share: timings kept by name, a temporary company opened as the program opens it, a raw SQLite
// connection for the comparison, and the ratio line each benchmark ends with.

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "testing/TempCompany.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace bench {

// Seconds by name; a timer adds elapsed time under its name and processor time under name + ".cpu".
inline std::map<std::string, double>& seconds() {
    static std::map<std::string, double> s;
    return s;
}

// Times its own scope, or up to `ferma()`, and adds it to seconds().
class Cronometro {
public:
    explicit Cronometro(std::string nome) : nome_(std::move(nome)) {}
    ~Cronometro() { ferma(); }
    Cronometro(const Cronometro&) = delete;
    Cronometro& operator=(const Cronometro&) = delete;

    void ferma() {
        if (fermo_)
            return;
        fermo_ = true;
        seconds()[nome_] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0_).count();
        seconds()[nome_ + ".cpu"] += double(std::clock() - c0_) / CLOCKS_PER_SEC;
    }
    // A run that failed is not timed: a ratio against it would mean nothing.
    void annulla() { fermo_ = true; }

private:
    std::string nome_;
    bool fermo_ = false;
    std::chrono::steady_clock::time_point t0_ = std::chrono::steady_clock::now();
    std::clock_t c0_ = std::clock();
};

// The most resident memory that a piece of work held at once beyond what the process held when it started, in MB,
// as a thread sees it every few milliseconds while the object lives. Memory freed before the start is given back to
// the system first, so that what the work takes shows.
class PiccoMemoria {
public:
    PiccoMemoria()
        : inizio_((malloc_trim(0), residente())), osserva_([this] {
              while (!fine_.load()) {
                  const long long n = residente();
                  if (n > picco_.load())
                      picco_.store(n);
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    ~PiccoMemoria() { ferma(); }
    PiccoMemoria(const PiccoMemoria&) = delete;
    PiccoMemoria& operator=(const PiccoMemoria&) = delete;

    double mb() {
        ferma();
        return double(std::max(picco_.load(), residente()) - inizio_) / (1024.0 * 1024.0);
    }

private:
    static long long residente() {
        long long pagine = 0, residenti = 0;
        if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%lld %lld", &pagine, &residenti) != 2)
                residenti = 0;
            std::fclose(f);
        }
        return residenti * 4096;
    }
    void ferma() {
        fine_.store(true);
        if (osserva_.joinable())
            osserva_.join();
    }
    long long inizio_;
    std::atomic<long long> picco_{0};
    std::atomic<bool> fine_{false};
    std::thread osserva_;
};

// The most heap SQLite took at once beyond what it held when the object was made, in MB, and the same for its page
// cache: the cache is bounded by its setting, so what a piece of work holds beyond it shows apart. Zero when SQLite
// keeps no counts.
class PiccoSqlite {
public:
    PiccoSqlite() : memoria_(azzera(SQLITE_STATUS_MEMORY_USED)), cache_(azzera(SQLITE_STATUS_PAGECACHE_OVERFLOW)) {}
    double mb() const { return crescita(SQLITE_STATUS_MEMORY_USED, memoria_); }
    double cacheMb() const { return crescita(SQLITE_STATUS_PAGECACHE_OVERFLOW, cache_); }

private:
    static sqlite3_int64 azzera(int cosa) {
        sqlite3_int64 adesso = 0, picco = 0;
        sqlite3_status64(cosa, &adesso, &picco, 1);
        return adesso;
    }
    static double crescita(int cosa, sqlite3_int64 inizio) {
        sqlite3_int64 adesso = 0, picco = 0;
        sqlite3_status64(cosa, &adesso, &picco, 0);
        return double(std::max<sqlite3_int64>(0, picco - inizio)) / (1024.0 * 1024.0);
    }
    sqlite3_int64 memoria_, cache_;
};

// One fixture of type T per size, made at its first use from the size. Cleared before the program ends, while the
// database library's own statics still live.
template <class T> std::map<int64_t, std::unique_ptr<T>>& fixtures() {
    static std::map<int64_t, std::unique_ptr<T>> f;
    return f;
}
template <class T> T& fixture(int64_t dimensione) {
    auto& f = fixtures<T>()[dimensione];
    if (!f)
        f = std::make_unique<T>(int(dimensione));
    return *f;
}

// The name a timing is kept under for one size.
inline std::string nome(const char* misura, int64_t dimensione) {
    return std::string(misura) + "." + std::to_string(dimensione);
}

// The name a round of aTurni is timed under: nome(misura, size) + "." + round.
inline std::string nomeGiro(const char* misura, const benchmark::State& state) {
    return nome(misura, state.range(0)) + "." + std::to_string(state.range(1));
}

// Registers the two sides of a comparison for every round of every size (arguments: size, round; one run each), the
// side that goes first turning from round to round: what the machine's other work adds falls on both alike. Time each
// run under its round's name (nome(misura, size) + "." + round) and keep the fastest with piuVeloce.
using Lato = void (*)(benchmark::State&);
inline void aTurni(const char* nomeA, Lato a, const char* nomeB, Lato b,
                   const std::vector<std::pair<int64_t, int>>& giriPerDimensione) {
    for (const auto& [dimensione, giri] : giriPerDimensione)
        for (int g = 1; g <= giri; ++g)
            for (int k = 0; k < 2; ++k) {
                const bool primo = (k == 0) == (g % 2 == 1);
                benchmark::RegisterBenchmark(primo ? nomeA : nomeB, primo ? a : b)
                    ->Args({dimensione, g})
                    ->Iterations(1)
                    ->Unit(benchmark::kMillisecond);
            }
}

// Keeps under `nome` the fastest of the rounds timed under nome + ".1" … nome + ".<giri>", elapsed and processor time
// each: what the machine's other work added least to. Nothing when a round was not timed.
inline void piuVeloce(const std::string& nome, int giri) {
    auto& s = seconds();
    for (const char* tempo : {"", ".cpu"}) {
        double meglio = -1;
        for (int g = 1; g <= giri; ++g) {
            const auto it = s.find(nome + "." + std::to_string(g) + tempo);
            if (it == s.end())
                return;
            meglio = meglio < 0 ? it->second : std::min(meglio, it->second);
        }
        if (meglio >= 0)
            s[nome + tempo] = meglio;
    }
}

// Prints "<what>, <label>: 1.23x (4.5 s / 3.7 s)" for elapsed and, when timed, processor time. Nothing when either
// side was not measured.
inline void stampaRapporto(const std::string& cosa, const std::string& misura, const std::string& base,
                           const char* etichetta) {
    const auto& s = seconds();
    for (const char* tempo : {"elapsed", "cpu"}) {
        const std::string suffisso = std::string(tempo) == "cpu" ? ".cpu" : "";
        const auto m = s.find(misura + suffisso);
        const auto b = s.find(base + suffisso);
        if (m == s.end() || b == s.end() || b->second <= 0)
            continue;
        std::printf("%s, %s time, %s: %.2fx (%.3f s / %.3f s)\n", cosa.c_str(), tempo, etichetta, m->second / b->second,
                    m->second, b->second);
    }
}

// The files the program's main window holds open while its windows open and close engines of their own on them:
// each file named stays open in this engine from its first tieneAperto to the end of the run. Made in main, so that
// it closes while the database library's own statics still live.
class DitteAperte {
public:
    DitteAperte() { attive() = this; }
    ~DitteAperte() {
        for (auto& [percorso, db] : aperte_)
            db->mClose();
        attive() = nullptr;
    }
    DitteAperte(const DitteAperte&) = delete;
    DitteAperte& operator=(const DitteAperte&) = delete;

    // Holds the file open; `nuovo`: the file was made anew since, and the one held is let go.
    static void tieneAperto(const QString& percorso, bool nuovo = false) {
        auto& db = attive()->aperte_[percorso];
        if (db && !nuovo)
            return;
        if (db)
            db->mClose();
        db = attive()->motore_.OpenDatabase(percorso);
    }

private:
    static DitteAperte*& attive() {
        static DitteAperte* d = nullptr;
        return d;
    }
    MEngine motore_;
    std::map<QString, std::unique_ptr<Mdb>> aperte_;
};

// A raw SQLite connection to a company file, for fixtures written in bulk and for the plain-SQL side of a ratio.
class Sqlite {
public:
    explicit Sqlite(const QString& percorso, int flags = SQLITE_OPEN_READWRITE) {
        if (sqlite3_open_v2(percorso.toUtf8().constData(), &h_, flags, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + percorso.toStdString());
        // Another connection (the engine's, or the read of its pages) may hold the file a moment: wait for it as a
        // program would.
        sqlite3_busy_timeout(h_, 60000);
    }
    ~Sqlite() { sqlite3_close(h_); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    void exec(const char* sql) {
        char* errore = nullptr;
        if (sqlite3_exec(h_, sql, nullptr, nullptr, &errore) != SQLITE_OK) {
            const std::string testo = errore ? errore : "?";
            sqlite3_free(errore);
            throw std::runtime_error(testo + " in " + sql);
        }
    }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h_, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(h_)) + " in " + sql);
        return s;
    }
    operator sqlite3*() const { return h_; }

    // Runs a prepared statement once and makes it ready for the next bindings.
    static void passo(sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    }

private:
    sqlite3* h_ = nullptr;
};

// A temporary company of one year, with the program's globals pointing at it. `apri()` opens the accounting file
// through the database library (call it after writing the fixture through Sqlite).
struct Ditta {
    explicit Ditta(int anno = 2024) : company(testing_support::TempCompany::Options().inYear(anno)) {
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        ge.Anno = anno;
    }
    ~Ditta() {
        if (db)
            db->mClose();
    }
    Mdb& apri() {
        if (db)
            db->mClose();
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        return *db;
    }

    testing_support::TempCompany company;
    Globale ge;
    std::unique_ptr<Mdb> db;
};

} // namespace bench
