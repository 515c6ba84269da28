// The browse grid on tables of 1,000 and 1,000,000 rows: opening it and reading the first rows it shows, jumping to
// the last record, and a search on an indexed column; each against raw SQLite reading the same rows (and the count)
// in the same run; each the fastest of several runs, its processor time beside, and the grid's first open in the
// process beside it (it learns the table's shape and measures the characters of the font then), with the pages the
// system mapped for each side's first open (memory and code touched for the first time). The time the view then
// takes to lay out and paint the rows, which does not depend on the table, and the resident memory the grid adds are
// reported beside.
// As in the program, whose main window holds the company open while lists open and close their grids, an engine
// holds each table's file open from before its first grid to the end of the run; each grid still opens and closes
// its own engine and database. The raw side opens a new SQLite connection at every step. Each step of either side
// follows a painting of the screen, as in the program; the raw steps run one after the other, with their code and
// data still in the processor's caches, are reported beside.
// A process's first open is one reading in each run, which the machine's other work can double: it is also taken in
// several new processes of the bench, one each, and their median reported, as the program opens it and with the
// file's connection and the table's shape made ready before (what the first grid sets up for the later ones on the
// database's side), so that what is left is the grid's own code and font run for the first time.
// Run: build/bench/bench_grid_browse (one first open alone: --prima-apertura[=preparata]); instructions per step:
// valgrind --tool=callgrind --instr-atstart=no and callgrind_annotate on each dump.

#include "BenchSupport.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/Grid/Grid.h"
#include "OCX/Grid/GridModel.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <valgrind/callgrind.h>
#include <vector>

namespace {

const char* Ddl = "CREATE TABLE Articoli (Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY, "
                  "Descr TEXT(60) COLLATE NOCASE, Prezzo CURRENCY, Qta LONG); "
                  "CREATE INDEX ArticoliDescr ON Articoli (Descr)";

QTemporaryDir& dir() {
    static QTemporaryDir d;
    return d;
}

std::map<std::string, double>& seconds() {
    static std::map<std::string, double> s;
    return s;
}
std::map<std::string, long>& memoria() {
    static std::map<std::string, long> m;
    return m;
}

long pagineMappate() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

long rssKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

std::string codice(long i) {
    char b[24];
    std::snprintf(b, sizeof b, "A%07ld", i);
    return b;
}

// A table of `rows` items whose descriptions do not follow the codes' order.
QString tabella(long rows) {
    const QString p = dir().filePath(QStringLiteral("grid-%1.mdb").arg(rows));
    if (QFile::exists(p))
        return p;
    sqlite3* db = nullptr;
    sqlite3_open(p.toUtf8().constData(), &db);
    sqlite3_exec(db, Ddl, nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Articoli VALUES (?, ?, ?, ?)", -1, &s, nullptr);
    for (long i = 1; i <= rows; ++i) {
        const std::string c = codice(i);
        const std::string d = "Articolo " + std::to_string((i * 7919) % rows);
        sqlite3_bind_text(s, 1, c.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, d.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(s, 3, i * 0.01);
        sqlite3_bind_int64(s, 4, i);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return p;
}

std::map<std::string, double>& primi() {
    static std::map<std::string, double> s;
    return s;
}

// The processor time of each step: the least of any run, and of its first run; and the pages the system mapped for
// the process in its first run (memory touched for the first time, code run for the first time).
struct Processore {
    std::map<std::string, double> minimo, primo;
    std::map<std::string, long> pagine;
};
Processore& processore() {
    static Processore p;
    return p;
}

// Each run times its steps one by one; a step keeps its first time and its fastest, the one the machine's other
// work added least to. Under callgrind (best with --instr-atstart=no) each step alone is counted and dumped under
// its name.
template <class F> void timed(const std::string& name, F body) {
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    const long p0 = pagineMappate();
    body();
    const long mappate = pagineMappate() - p0;
    CALLGRIND_DUMP_STATS_AT(name.c_str());
    CALLGRIND_STOP_INSTRUMENTATION;
    const double c = double(std::clock() - c0) / CLOCKS_PER_SEC;
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    primi().emplace(name, t);
    processore().primo.emplace(name, c);
    processore().pagine.emplace(name, mappate);
    for (auto* m : {&seconds(), &processore().minimo}) {
        const double v = m == &seconds() ? t : c;
        auto [it, nuovo] = m->emplace(name, v);
        if (!nuovo)
            it->second = std::min(it->second, v);
    }
}

// What the grid shows: a window of rows and the count.
struct Raw {
    sqlite3* db = nullptr;
    explicit Raw(const QString& p) { sqlite3_open(p.toUtf8().constData(), &db); }
    ~Raw() { sqlite3_close(db); }
    long scalar(const char* sql, const char* arg = nullptr) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        if (arg)
            sqlite3_bind_text(s, 1, arg, -1, SQLITE_TRANSIENT);
        long n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
        sqlite3_finalize(s);
        return n;
    }
    long rows(const char* sql, const char* arg = nullptr) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        if (arg)
            sqlite3_bind_text(s, 1, arg, -1, SQLITE_TRANSIENT);
        long n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(s, c));
            ++n;
        }
        sqlite3_finalize(s);
        return n;
    }
};

const char* Cercato = "Articolo 5";

// The rows the view of the grid holds (its window around the current record): the grid's own data path, without
// painting.
void leggeFinestra(Grid& g) {
    GridModel& m = *g.modello();
    for (int r = 0; r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
            benchmark::DoNotOptimize(m.data(m.index(r, c)));
}

// Puts what the grid shows on screen: layout, column widths and painting.
double dipinge(Grid& g, const std::string& name) {
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    const auto t0 = std::chrono::steady_clock::now();
    QCoreApplication::processEvents();
    g.Gr()->viewport()->repaint();
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const std::string dump = "paint." + name;
    CALLGRIND_DUMP_STATS_AT(dump.c_str());
    CALLGRIND_STOP_INSTRUMENTATION;
    return t;
}

std::map<std::string, double>& pittura() {
    static std::map<std::string, double> p;
    return p;
}

// A window of the program painted before each raw step, as the screen is before each step of the grid: the raw
// side then starts with the caches as the grid does, not with its own code and data left there by the step before.
// A table view of Qt, not a grid, so that the grid's first open in the process stays its first. Its record track
// moves at each painting, as the grid's does after each step: Qt paints a bar that tall with its pool of painting
// threads, and the program's thread, which waits for them, may then go on on another processor, with cold caches.
// Without it the raw step alone would be spared that.
struct Schermo {
    QStandardItemModel righe{31, 4};
    QTableView vista;
    QScrollBar traccia{Qt::Vertical, &vista};
    Schermo() {
        for (int r = 0; r < righe.rowCount(); ++r)
            for (int c = 0; c < righe.columnCount(); ++c)
                righe.setItem(r, c, new QStandardItem(QStringLiteral("Articolo %1").arg(r * 7 + c)));
        vista.setModel(&righe);
        vista.resize(900, 500);
        traccia.setGeometry(880, 40, 16, 440);
        traccia.setRange(0, 999);
        vista.show();
        QCoreApplication::processEvents();
    }
    void dipingi() {
        traccia.setValue((traccia.value() + 500) % 1000);
        QCoreApplication::processEvents();
        vista.viewport()->repaint();
    }
};

// One pass of the raw steps; `prefisso` names them; with `schermo`, each step follows a painting of it.
void passiRaw(long n, const std::string& prefisso, Schermo* schermo) {
    const QString p = tabella(n);
    const std::string k = std::to_string(n);
    auto prima = [&] {
        if (schermo)
            schermo->dipingi();
    };
    prima();
    timed("open." + prefisso + "." + k, [&] {
        Raw r(p);
        benchmark::DoNotOptimize(r.scalar("SELECT COUNT(*) FROM Articoli"));
        r.rows("SELECT * FROM Articoli ORDER BY Cod LIMIT 32");
    });
    prima();
    timed("end." + prefisso + "." + k, [&] {
        Raw r(p);
        r.rows("SELECT * FROM Articoli ORDER BY Cod DESC LIMIT 32");
    });
    prima();
    timed("search." + prefisso + "." + k, [&] {
        Raw r(p);
        benchmark::DoNotOptimize(r.scalar("SELECT COUNT(*) FROM Articoli WHERE Descr < ?", Cercato));
        r.rows("SELECT * FROM Articoli WHERE Descr >= ? ORDER BY Descr LIMIT 32", Cercato);
    });
}

// One run of the grid's steps; the pages its model read.
long passiGrid(long n) {
    const QString p = tabella(n);
    const std::string k = std::to_string(n);
    bench::DitteAperte::tieneAperto(p);
    const long prima = rssKb();
    // The window that holds the grid is already on screen: opening is loading the table into it.
    auto g = std::make_unique<Grid>(nullptr, QStringLiteral("Griglia"));
    g->resize(900, 500);
    g->show();
    QCoreApplication::processEvents();
    timed("open.grid." + k, [&] {
        g->setDatabaseName(p);
        g->setRecordSource(QStringLiteral("Articoli"));
        g->setCampoIngresso(QStringLiteral("Cod"));
        g->Refresh();
        leggeFinestra(*g);
    });
    pittura()["open." + k] = dipinge(*g, "open." + k);
    // The process's first grid also sets up what every later one shares (fonts, styles, the table's shape).
    static bool primaGriglia = true;
    const std::string chi = std::exchange(primaGriglia, false) ? "the first grid in the process" : "grid." + k;
    memoria()[chi] = std::max(memoria()[chi], rssKb() - prima);
    timed("end.grid." + k, [&] {
        g->findChild<QToolButton*>(QStringLiteral("Ultimo"))->click();
        leggeFinestra(*g);
    });
    pittura()["end." + k] = dipinge(*g, "end." + k);
    // The sort list on the indexed description, then the typed text.
    auto* sort = g->findChild<QComboBox*>(QStringLiteral("ComboSortX"));
    sort->setCurrentIndex(sort->findText(QStringLiteral("Descr")));
    auto* testo = g->findChild<QLineEdit*>(QStringLiteral("TextDaCercare"));
    timed("search.grid." + k, [&] {
        testo->setText(QString::fromLatin1(Cercato));
        leggeFinestra(*g);
    });
    pittura()["search." + k] = dipinge(*g, "search." + k);
    // The grid remembers the sort chosen last for its source: back to the codes, the order the raw side reads,
    // so that the next run opens in it as the first one does.
    sort->setCurrentIndex(sort->findText(QStringLiteral("Cod")));
    const long pagine = g->modello()->pagineLette();
    g.reset();
    return pagine;
}

// The sides take turns, run after run, so that what else the machine does slows them alike: the raw steps one after
// the other (twice: the second pass runs with the first one's code and data still in the caches), the raw steps each
// after a painting, then the grid's.
void Confronto_(benchmark::State& state) {
    const long n = state.range(0);
    Schermo schermo;
    for (auto _ : state) {
        passiRaw(n, "rawseguito", nullptr);
        passiRaw(n, "rawseguito", nullptr);
        passiRaw(n, "raw", &schermo);
        state.counters["pagine"] = static_cast<double>(passiGrid(n));
    }
}

// What the process's first grid on the table sets up on the database's side for the later ones: a connection on the
// file, left idle, and the table's shape, learnt on it.
void preparaFile(const QString& p) {
    MEngine e;
    auto db = e.OpenDatabase(p);
    auto rs = db->OpenRecordSetSorted(QStringLiteral("Articoli"), {}, [](mRecordSet&) { return QString(); });
    rs->mClose();
    db->mClose();
}

// The process's first open, in a process of its own: one run of the raw steps and of the grid's, as in the first
// run of Confronto_; prints the grid's and the raw side's first open.
int primaApertura(bool preparata) {
    const long n = 1000;
    Schermo schermo;
    passiRaw(n, "rawseguito", nullptr);
    passiRaw(n, "raw", &schermo);
    if (preparata) {
        bench::DitteAperte::tieneAperto(tabella(n));
        preparaFile(tabella(n));
    }
    passiGrid(n);
    std::printf("prima %.9f %.9f\n", primi()["open.grid.1000"], primi()["open.rawseguito.1000"]);
    return 0;
}

// The first open in each of several new processes of the bench, as the program opens it and with the database's
// side made ready before: the median and the range of each side, and of their ratio.
void primeAperture() {
    constexpr int Processi = 7;
    struct Misure {
        std::vector<double> grid, raw, rapporto;
    } misure[2];
    for (int i = 0; i < Processi; ++i)
        for (int modo = 0; modo < 2; ++modo) {
            QProcess figlio;
            figlio.start(QCoreApplication::applicationFilePath(),
                         {modo ? QStringLiteral("--prima-apertura=preparata") : QStringLiteral("--prima-apertura")});
            if (!figlio.waitForFinished(120000))
                return;
            for (const QByteArray& l : figlio.readAllStandardOutput().split('\n')) {
                const auto v = l.split(' ');
                if (v.size() == 3 && v[0] == "prima" && v[2].toDouble() > 0) {
                    misure[modo].grid.push_back(v[1].toDouble());
                    misure[modo].raw.push_back(v[2].toDouble());
                    misure[modo].rapporto.push_back(v[1].toDouble() / v[2].toDouble());
                }
            }
        }
    const auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    for (int modo = 0; modo < 2; ++modo) {
        auto& m = misure[modo];
        if (m.rapporto.empty())
            continue;
        std::printf("1000    rows first open, median of %zu new processes%s: grid %.2f ms  raw %.2f ms  grid / raw "
                    "SQLite: %.1fx (from %.1fx to %.1fx)\n",
                    m.rapporto.size(), modo ? ", the file's connection and the table's shape ready before" : "",
                    mediana(m.grid) * 1000, mediana(m.raw) * 1000, mediana(m.rapporto),
                    *std::min_element(m.rapporto.begin(), m.rapporto.end()),
                    *std::max_element(m.rapporto.begin(), m.rapporto.end()));
    }
}

} // namespace

// A step on 1,000 rows takes a fraction of a millisecond, which the machine's other work easily doubles: the fastest
// of twenty runs. On 1,000,000 rows, of five.
BENCHMARK(Confronto_)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Confronto_)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MEngine::setSessionPassword({});
    // The grid's remembered sort goes to a settings file of the run, not the user's.
    platform::setConfigDirForTests(dir().filePath(QStringLiteral("config")));
    platform::Settings::setStoreFileForTests(dir().filePath(QStringLiteral("settings.ini")));
    bench::DitteAperte aperte;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--prima-apertura", 16) == 0)
            return primaApertura(std::strcmp(argv[i], "--prima-apertura=preparata") == 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* rows : {"1000", "1000000"})
        for (const char* op : {"open", "end", "search"}) {
            const auto& s = seconds();
            const auto g = s.find(std::string(op) + ".grid." + rows);
            const auto r = s.find(std::string(op) + ".raw." + rows);
            const auto d = s.find(std::string(op) + ".rawseguito." + rows);
            if (g != s.end() && r != s.end() && r->second > 0)
                std::printf("%-7s rows %-7s grid %9.2f ms  raw %7.2f ms  grid / raw SQLite: %6.1fx   (then painting: "
                            "%.1f ms)\n",
                            rows, op, g->second * 1000, r->second * 1000, g->second / r->second,
                            pittura()[std::string(op) + "." + rows] * 1000);
            if (g != s.end() && d != s.end() && d->second > 0)
                std::printf("%-7s rows %-7s raw steps one after the other, nothing painted between: %7.2f ms  grid / "
                            "raw: %6.1fx\n",
                            rows, op, d->second * 1000, g->second / d->second);
            const auto& p = processore().minimo;
            const auto pg = p.find(std::string(op) + ".grid." + rows);
            const auto pr = p.find(std::string(op) + ".raw." + rows);
            if (pg != p.end() && pr != p.end() && pr->second > 0)
                std::printf("%-7s rows %-7s processor time: grid %9.2f ms  raw %7.2f ms  grid / raw SQLite: %6.1fx\n",
                            rows, op, pg->second * 1000, pr->second * 1000, pg->second / pr->second);
        }
    for (const char* rows : {"1000", "1000000"}) {
        const auto g = primi().find(std::string("open.grid.") + rows);
        const auto r = primi().find(std::string("open.rawseguito.") + rows);
        if (g != primi().end() && r != primi().end() && r->second > 0)
            std::printf("%-7s rows first open in the process: grid %9.2f ms  raw %7.2f ms  grid / raw SQLite: %6.1fx\n",
                        rows, g->second * 1000, r->second * 1000, g->second / r->second);
        const auto pg = processore().primo.find(std::string("open.grid.") + rows);
        const auto pr = processore().primo.find(std::string("open.rawseguito.") + rows);
        if (pg != processore().primo.end() && pr != processore().primo.end() && pr->second > 0)
            std::printf(
                "%-7s rows first open, processor time: grid %9.2f ms  raw %7.2f ms  grid / raw SQLite: %6.1fx\n", rows,
                pg->second * 1000, pr->second * 1000, pg->second / pr->second);
        const auto& pagine = processore().pagine;
        const auto mg = pagine.find(std::string("open.grid.") + rows);
        const auto mr = pagine.find(std::string("open.rawseguito.") + rows);
        if (mg != pagine.end() && mr != pagine.end())
            std::printf("%-7s rows first open, pages mapped: grid %ld  raw %ld\n", rows, mg->second, mr->second);
    }
    if (primi().count("open.grid.1000") && !RUNNING_ON_VALGRIND)
        primeAperture();
    for (const auto& [k, kb] : memoria())
        std::printf("memory added by %s: %ld kB\n", k.c_str(), kb);
    return 0;
}
