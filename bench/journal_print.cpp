// The final general journal of a year of 25,000 entries (50,000 lines) printed to PDF through the print job, against
// writing the same text lines with QPdfWriter and QPainter alone, in the same run. Prints the ratios of elapsed and
// processor time and how far each raises the resident memory from where it started; and the print's reader alone
// against raw SQLite reading the same lines in order.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_journal_print (JOURNAL_BENCH_ENTRIES=50000 for a year twice as big)

#include "BenchSupport.h"
#include "Contabilita/journal/StampaGiornale.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/UnattendedDialogs.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

namespace {

// Two lines each; JOURNAL_BENCH_ENTRIES sets another count, to compare the memory of two year sizes.
const int Entries = [] {
    // ok is false when the variable is unset or not a whole number; that, zero and negative values
    // all fall back to 25000.
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("JOURNAL_BENCH_ENTRIES", &ok);
    return ok && n > 0 ? n : 25000;
}();

// Resident memory now and its highest since resetPeak(), from the process's status.
long statusKb(const char* key) {
    // A line such as "VmRSS:   2048 kB" loses the key, is trimmed to "2048 kB" and gives 2048. The
    // key must include its colon, or the number would not parse. An unreadable file or an absent
    // key gives 0.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).simplified().split(' ').value(0).toLong();
    return 0;
}
double residentMB() {
    return statusKb("VmRSS:") / 1024.0;
}
double peakMB() {
    return statusKb("VmHWM:") / 1024.0;
}
// Each side's peak counts from its own start, not from the year's setup or the other side.
void resetPeak() {
    // On Linux, writing 5 here brings VmHWM back to the present resident size. If the file cannot
    // be opened nothing is reported, and the peak goes on covering everything since the process
    // started.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

struct Year : bench::Ditta {
    Year() {
        ge.Euro = true;
        bench::Sqlite h(company.accountingDbPath());
        h.exec("BEGIN");
        h.exec("INSERT INTO Causali (Cod, Descrizione) VALUES ('G', 'Giroconto')");
        // Executed directly with its result ignored, so a refused insert, for example of an
        // account that already exists, does not stop the setup.
        sqlite3_exec(h, "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('Q', 'P', 'Cassa')", nullptr,
                     nullptr, nullptr);
        sqlite3_stmt* art =
            h.prepare("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, CfpA, ContoA) VALUES "
                      "(2024, ?, ?, '', 0, 'P', 'Q', 'P', 'R1')");
        sqlite3_stmt* mov =
            h.prepare("INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, Causale, Descrizione, CFP, Conto, ImpoDare, "
                      "ImpoAvere) VALUES (2024, ?, ?, '1980-01-01', 'G', ?, 'P', ?, ?, ?)");
        for (int i = 1; i <= Entries; ++i) {
            // Integer division spreads the entries over the year in order: with 25,000 of them,
            // entry 68 still falls on 1 January, entry 69 on the 2nd, and the last is 365 days on,
            // 31 December, as 2024 is a leap year. Only Articoli gets this date; the movement rows
            // all carry a fixed one.
            const std::string dt = QDate(2024, 1, 1).addDays(i * 365 / Entries).toString(Qt::ISODate).toStdString();
            sqlite3_bind_int(art, 1, i);
            sqlite3_bind_text(art, 2, dt.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(art);
            sqlite3_reset(art);
            const std::string descr = "versamento " + std::to_string(i);
            for (int k = 0; k < 2; ++k) {
                sqlite3_bind_int(mov, 1, i);
                sqlite3_bind_int(mov, 2, 100 * (k + 1));
                sqlite3_bind_text(mov, 3, descr.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(mov, 4, k == 0 ? "Q" : "R1", -1, SQLITE_STATIC);
                sqlite3_bind_double(mov, 5, k == 0 ? i % 1000 + 0.25 : 0);
                sqlite3_bind_double(mov, 6, k == 1 ? i % 1000 + 0.25 : 0);
                sqlite3_step(mov);
                sqlite3_reset(mov);
            }
        }
        sqlite3_finalize(art);
        sqlite3_finalize(mov);
        h.exec("COMMIT");
        // Comes after COMMIT, since other connections cannot see the rows before it; h itself
        // lives until the constructor ends.
        apri();
    }
};

Year& year() {
    static Year y;
    return y;
}

void JournalThroughPrintJob(benchmark::State& state) {
    testing_support::UnattendedDialogs dialogs;
    Year& y = year();
    for (auto _ : state) {
        const QString pdf = y.company.workDir() + QStringLiteral("/giornale.pdf");
        mpu_test::PdfJob job(pdf);
        job.host.dirDitta = y.company.companyDir();
        job.host.dirIni = y.company.programIniDir();
        // The clock starts before the job is confirmed, so the confirmation counts in the time,
        // while the memory is measured from after it.
        bench::Cronometro tempo("journal");
        job.job.ConfermaStampa(false, &job.host);
        resetPeak();
        bench::seconds()["journal.startMB"] = residentMB();
        journal::StampaGiornale sg(y.ge, *y.db);
        journal::OpzioniGiornale o = sg.Proposta(2024);
        o.Intesto = true;
        const auto t = sg.StampaTradizionale(job.job, o);
        tempo.ferma();
        state.counters["pages"] = t.Pagine - 1;
        // A print that lost entries would look faster than it is, so the count is checked against
        // the year's.
        if (t.Articoli != Entries)
            state.SkipWithError("entries missing from the print");
    }
    // Read after the job is gone, which does no harm: VmHWM keeps the highest value reached since
    // resetPeak(), not the present one.
    bench::seconds()["journal.peakMB"] = peakMB();
}

// The same lines (heading, causal, two amount lines and a rule per entry; a 10-line page header) drawn straight.
void SameLinesWithQPdfWriter(benchmark::State& state) {
    Year& y = year();
    for (auto _ : state) {
        resetPeak();
        bench::seconds()["raw.startMB"] = residentMB();
        bench::Cronometro tempo("raw");
        QPdfWriter w(y.company.workDir() + QStringLiteral("/raw.pdf"));
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setResolution(600);
        QPainter p(&w);
        QFont f(QStringLiteral("Liberation Mono"));
        f.setPointSizeF(7);
        p.setFont(f);
        // Taken from the painter, so the height is in the writer's units: at 600 dots per inch, 7
        // points are about 58 of them. Page size and resolution are therefore set before the
        // painter starts.
        const int passo = p.fontMetrics().height();
        const int altezza = w.height() - 12 * passo;
        int yy = 0, pagina = 1;
        auto riga = [&](const QString& s) {
            // yy is 0 only at the first call, when the writer already has its first page open;
            // later page changes need newPage(). The header leaves yy at 11 steps, ready for the
            // text line that caused the change.
            if (yy == 0 || yy > altezza) {
                if (yy != 0)
                    w.newPage();
                // drawText takes the baseline, so starting at 0 would put the first line above the
                // page's top.
                yy = passo;
                for (int i = 0; i < 10; ++i) {
                    p.drawText(0, yy,
                               i == 3 ? QStringLiteral("LIBRO GIORNALE Anno/pag. 2024/%1").arg(pagina)
                                      : QString(109, QLatin1Char('=')));
                    yy += passo;
                }
                // Already the number of the next page, hence the pagina - 1 in the counter below.
                ++pagina;
            }
            p.drawText(0, yy, s);
            yy += passo;
        };
        for (int i = 1; i <= Entries; ++i) {
            riga(QStringLiteral("n.art.%1                    02/01/24").arg(i));
            riga(QStringLiteral("G Giroconto"));
            riga(QStringLiteral("versamento %1                 Q Cassa                                   %2,25")
                     .arg(i)
                     .arg(i % 1000));
            // arg() fills the lowest marker left in the string, so a lone %2 takes the first
            // value: entry 1234 prints 234,25, as in the line above.
            riga(QStringLiteral("                               R1                                           %2,25")
                     .arg(i % 1000));
            riga(QString(110, QLatin1Char('-')));
        }
        // Ending the painter completes the PDF. It must come before the clock stops, or that work
        // would fall to the destructor and go untimed.
        p.end();
        tempo.ferma();
        state.counters["pages"] = pagina - 1;
    }
    bench::seconds()["raw.peakMB"] = peakMB();
}

// The entries of the print's period with their lines, as the print reads them, against raw SQLite reading the same
// lines in the order of the entries' numbers.
void JournalReaderAlone(benchmark::State& state) {
    Year& y = year();
    for (auto _ : state) {
        // The clock also covers the proposal of the options and the making of the reader, but not
        // the opening of y.db, which year() did beforehand.
        bench::Cronometro tempo("reader");
        journal::StampaGiornale sg(y.ge, *y.db);
        const journal::OpzioniGiornale o = sg.Proposta(2024);
        journal::LettoreGiornale lettore(*y.db, o);
        journal::ArticoloGiornale a;
        int articoli = 0;
        size_t linee = 0;
        while (lettore.Prossimo(a)) {
            ++articoli;
            linee += a.Linee.size();
        }
        tempo.ferma();
        // Each entry was stored with exactly two lines, so a reader that drops or repeats any is
        // caught here.
        if (articoli != Entries || linee != 2 * size_t(Entries))
            state.SkipWithError("entries or lines missing from the reading");
    }
}

void SameLinesReadRaw(benchmark::State& state) {
    Year& y = year();
    for (auto _ : state) {
        bench::Cronometro tempo("rawread");
        // Opened inside the timed part, so this side pays for its connection and for preparing the
        // query on every run.
        bench::Sqlite h(y.company.accountingDbPath());
        sqlite3_stmt* s = h.prepare("SELECT NumDoc, Causale, CFP, Conto, Descrizione, ImpoDare, ImpoAvere FROM "
                                    "Movimenti WHERE Anno = 2024 ORDER BY NumDoc, Posi");
        size_t linee = 0, byte = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++linee;
            // Asking for the length makes SQLite produce each text column, and the total is handed
            // to DoNotOptimize so that the reading is not dropped as unused.
            for (int c = 1; c <= 4; ++c)
                byte += size_t(sqlite3_column_bytes(s, c));
            benchmark::DoNotOptimize(sqlite3_column_double(s, 5) + sqlite3_column_double(s, 6));
        }
        sqlite3_finalize(s);
        tempo.ferma();
        benchmark::DoNotOptimize(byte);
        if (linee != 2 * size_t(Entries))
            state.SkipWithError("lines missing from the raw reading");
    }
}

} // namespace

// Benchmarks run in the order they are registered. The print job comes last, so its starting
// memory includes what the earlier ones left resident; this is why main reports each side's growth
// from its own start as well as its peak.
BENCHMARK(SameLinesReadRaw)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(JournalReaderAlone)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SameLinesWithQPdfWriter)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(JournalThroughPrintJob)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Builds the year before any benchmark starts, so that filling the tables is in no one's time.
    // It needs the application object above to exist first.
    year();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& s = bench::seconds();
    // A benchmark left out by a filter leaves no key. count() is tested first because at() throws
    // on a missing one, and the checks above zero protect the divisions.
    if (s.count("journal") && s.count("raw") && s.at("raw") > 0 && s.at("raw.cpu") > 0)
        std::printf(
            "general journal of %d lines to PDF, print job / QPdfWriter alone: %.2fx elapsed (%.1f s / %.1f s), "
            "%.2fx processor time (%.1f s / %.1f s); memory from start to peak: QPdfWriter %.1f to %.1f MB (+%.1f), "
            "print job %.1f to %.1f MB (+%.1f)\n",
            2 * Entries, s.at("journal") / s.at("raw"), s.at("journal"), s.at("raw"),
            s.at("journal.cpu") / s.at("raw.cpu"), s.at("journal.cpu"), s.at("raw.cpu"), s.at("raw.startMB"),
            s.at("raw.peakMB"), s.at("raw.peakMB") - s.at("raw.startMB"), s.at("journal.startMB"),
            s.at("journal.peakMB"), s.at("journal.peakMB") - s.at("journal.startMB"));
    if (s.count("reader") && s.count("rawread") && s.at("rawread") > 0 && s.at("rawread.cpu") > 0)
        std::printf("its reader alone / raw SQLite reading the same lines in order: %.2fx elapsed (%.2f s / %.2f s), "
                    "%.2fx processor time (%.2f s / %.2f s)\n",
                    s.at("reader") / s.at("rawread"), s.at("reader"), s.at("rawread"),
                    s.at("reader.cpu") / s.at("rawread.cpu"), s.at("reader.cpu"), s.at("rawread.cpu"));
    return 0;
}
