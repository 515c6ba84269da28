// The trial balance and the movements of every account over a year of 50,000 and of 500,000 journal lines (two per
// entry, over 200 accounts and a customer for every 50 entries: 500 and 5,000), against raw SQL computing the same
// sums in the same run: the grouped sums of the trial balance, and every line of every account in order with its
// running balance. The trial balance and its raw sums take turns, the fastest of several rounds kept, with the most
// memory each held. The prints themselves (the trial balance and the movements of all accounts to PDF) are timed as
// well, on the smaller year.
// Run: QT_QPA_PLATFORM=offscreen taskset -c 3 build/bench/bench_ledger_prints

#include "BenchSupport.h"
#include "Contabilita/ledgerprints/Bilanci.h"
#include "Contabilita/ledgerprints/MovimentiPerConto.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/UnattendedDialogs.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstring>
#include <string>

namespace {

// An entry has two journal lines, so these give 50,000 and 500,000 lines.
constexpr int Piccolo = 25000; // entries
constexpr int Grande = 250000;
constexpr int Accounts = 200;          // plain accounts in 10 ledgers
constexpr int EntriesPerCustomer = 50; // the customers grow with the year
// Rounds of the trial balance pair per size; the larger year gets fewer because each round takes
// longer.
constexpr int GiriPiccolo = 7;
constexpr int GiriGrande = 3;

// Must agree with the size and round pairs that main hands to aTurni, since main uses it to say
// how many rounds to reduce. Any size other than Piccolo gets GiriGrande.
int giri(int64_t entries) {
    return entries == Piccolo ? GiriPiccolo : GiriGrande;
}

// The ledger is taken from the last digit of i and the account number is i itself: 7 gives
// "17.007" and 199 gives "19.199". With i below 200 the result never equals "10.999", the account
// kept for customers.
std::string conto(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d.%03d", 10 + i % 10, i);
    return b;
}

// Fills the accounting file with raw SQL first and opens it through the engine only at the end.
// All values are computed from the entry number, so two builds of the same size hold the same
// data.
struct Year : bench::Ditta {
    explicit Year(int Entries) : Customers(Entries / EntriesPerCustomer) {
        ge.Euro = true;
        ge.DittaCorrente = QStringLiteral("BENCH SRL");
        bench::Sqlite h(company.accountingDbPath());
        // One transaction covers the whole year. Committing each of the hundreds of thousands of
        // inserts separately would make the setup wait for the disk every time.
        h.exec("BEGIN");
        const auto exec = [&h](const std::string& sql) { h.exec(sql.c_str()); };
        // Removes the accounts already in the new company, leaving just the 200 plain ones and the
        // customer account added below.
        exec("DELETE FROM Conti");
        exec("INSERT INTO Causali (Cod, Descrizione) VALUES ('G', 'Giroconto')");
        // Ledgers 10 to 19 match the prefixes made by conto(). The first five have PatrEcon 1 and
        // the others 0.
        for (int m = 0; m < 10; ++m)
            exec("INSERT INTO Mastri (Cod, Descrizione, PatrEcon) VALUES ('" + std::to_string(10 + m) + "', 'Mastro " +
                 std::to_string(m) + "', " + (m < 5 ? "1" : "0") + ")");
        // Every customer points to this one account; with CFP 'C' it is kept apart from the plain
        // accounts.
        exec("INSERT INTO Conti (Cod, Descrizione, CFP, PatrEcon) VALUES ('10.999', 'Clienti', 'C', 1)");
        for (int i = 0; i < Accounts; ++i)
            exec("INSERT INTO Conti (Cod, Descrizione, CFP, PatrEcon) VALUES ('" + conto(i) + "', 'Conto " +
                 std::to_string(i) + "', 'P', 0)");
        for (int i = 0; i < Customers; ++i)
            exec("INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C" + std::to_string(i) + "', 'Cliente " +
                 std::to_string(i) + "', '10.999')");
        // Copied from Conti and Clienti, so it must follow both. The filter on 'P' keeps 10.999
        // out, and the customers come in under their own codes.
        exec("INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) SELECT Cod, 'P', Descrizione FROM Conti "
             "WHERE CFP = 'P' UNION ALL SELECT Cod, 'C', RagSoc1 FROM Clienti");
        sqlite3_stmt* art = h.prepare("INSERT INTO Articoli (Anno, NumDoc, Dt, Causale) VALUES (2024, ?, ?, 'G')");
        sqlite3_stmt* mov =
            h.prepare("INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, Causale, Descrizione, CFP, Conto, ImpoDare, "
                      "ImpoAvere) VALUES (2024, ?, ?, ?, ?, 'riga', ?, ?, ?, ?)");
        for (int i = 1; i <= Entries; ++i) {
            // Spreads the entries evenly and in date order. The integer division gives 0 for the
            // first entry, 1 January, and 364 for the last, which in a leap year is 30 December,
            // so no date leaves 2024.
            const std::string dt =
                QDate(2024, 1, 1).addDays(i * 365 / (Entries + 1)).toString(Qt::ISODate).toStdString();
            sqlite3_bind_int(art, 1, i);
            sqlite3_bind_text(art, 2, dt.c_str(), -1, SQLITE_TRANSIENT);
            bench::Sqlite::passo(art);
            // Amounts run from 1.00 to 1000.99; entry 1 gives 7919 / 100 + 1 = 80.19. The product
            // is computed in int: at 250,000 entries it reaches 1,979,750,000, and it would
            // overflow above about 271,000 entries.
            const double importo = (i * 7919) % 100000 / 100.0 + 1;
            // The first line is the debit and the second the credit of the same amount, so every
            // entry balances.
            for (int k = 0; k < 2; ++k) {
                // Every third entry debits a customer instead of a plain account, which gives the
                // prints both kinds of party.
                const bool cliente = k == 0 && i % 3 == 0;
                // Entry 1 debits conto(3) and credits conto(4); entry 3 debits customer C3. The
                // multiplier 4 on the credit side means that only accounts whose number is a
                // multiple of 4 receive credits.
                const std::string codice =
                    cliente ? "C" + std::to_string(i % Customers) : conto((i * (k + 3)) % Accounts);
                sqlite3_bind_int(mov, 1, i);
                sqlite3_bind_int(mov, 2, k + 1);
                sqlite3_bind_text(mov, 3, dt.c_str(), -1, SQLITE_TRANSIENT);
                // The lines of the first two entries are marked as opening ones. The raw trial
                // balance query sums APE apart from the rest, so without them its opening column
                // would be zero.
                sqlite3_bind_text(mov, 4, i <= 2 ? "APE" : "G", -1, SQLITE_STATIC);
                sqlite3_bind_text(mov, 5, cliente ? "C" : "P", -1, SQLITE_STATIC);
                sqlite3_bind_text(mov, 6, codice.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(mov, 7, k == 0 ? importo : 0);
                sqlite3_bind_double(mov, 8, k == 1 ? importo : 0);
                bench::Sqlite::passo(mov);
            }
        }
        sqlite3_finalize(art);
        sqlite3_finalize(mov);
        h.exec("COMMIT");
        // Opened after the commit, so the engine finds the year complete.
        apri();
    }
    int Customers;
    // The range from 10 to 19 takes in all ten ledgers, and customers are included, so the work
    // grows with the number of parties as well as of lines.
    ledgerprints::OpzioniBilancio bilancio() const {
        ledgerprints::OpzioniBilancio o;
        o.Anno = 2024;
        o.DaMastro = QStringLiteral("10");
        o.AaMastro = QStringLiteral("19");
        o.StampoCliFor = true;
        return o;
    }
    // "0" to "ZZZ" spans both the account codes, which start with a digit, and the customer codes,
    // which start with C. Starting the period in March leaves two months of lines to be carried as
    // an earlier balance.
    ledgerprints::OpzioniMovimenti movimenti(const QString& cfp) const {
        ledgerprints::OpzioniMovimenti o;
        o.Anno = 2024;
        o.CFP = cfp;
        o.DaConto = QStringLiteral("0");
        o.AaConto = QStringLiteral("ZZZ");
        o.DaDt = QDate(2024, 3, 1);
        o.AaDt = QDate(2024, 12, 31);
        return o;
    }
};

Year& year(int64_t entries) {
    return bench::fixture<Year>(entries);
}

// The grouped sums of every account and party, straight from SQLite.
void TrialBalanceSumsRawSql(benchmark::State& state) {
    Year& y = year(state.range(0));
    for (auto _ : state) {
        // Created before the connection is opened, so that its memory counts in the peak.
        bench::PiccoMemoria memoria;
        bench::Cronometro t(bench::nomeGiro("tb.raw", state));
        // Opening the connection and preparing the query are inside the timed part.
        bench::Sqlite h(y.company.accountingDbPath(), SQLITE_OPEN_READONLY);
        sqlite3_stmt* st =
            h.prepare("SELECT m.CFP, m.Conto, SUM(CASE WHEN m.Causale IN ('APE','APEX') THEN 0 ELSE m.ImpoDare END), "
                      "SUM(CASE WHEN m.Causale IN ('APE','APEX') THEN 0 ELSE m.ImpoAvere END), "
                      "SUM(CASE WHEN m.Causale IN ('APE','APEX') THEN m.ImpoDare - m.ImpoAvere ELSE 0 END) "
                      "FROM Movimenti m JOIN Articoli a ON a.Anno = m.Anno AND a.NumDoc = m.NumDoc "
                      "WHERE a.Anno = 2024 GROUP BY m.CFP, m.Conto");
        double dare = 0;
        int gruppi = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            dare += sqlite3_column_double(st, 2);
            ++gruppi;
        }
        sqlite3_finalize(st);
        // Stops the clock before the counters are filled, so recording the results is not timed.
        t.ferma();
        state.counters["groups"] = gruppi;
        state.counters["peak MB"] = memoria.mb();
        benchmark::DoNotOptimize(dare);
    }
}

// Each round is timed under its own name from nomeGiro; main later reduces the rounds to one
// figure per size.
void TrialBalanceComputed(benchmark::State& state) {
    Year& y = year(state.range(0));
    for (auto _ : state) {
        bench::PiccoMemoria memoria;
        bench::Cronometro t(bench::nomeGiro("tb", state));
        const ledgerprints::BilancioVerifica b = ledgerprints::calcolaVerifica(y.ge, *y.db, y.bilancio());
        t.ferma();
        state.counters["ledgers"] = b.mastri.size();
        state.counters["peak MB"] = memoria.mb();
    }
}

// The balance is computed inside the timed part, so the figure covers both calculation and
// printing. The job is confirmed before the clock starts.
void TrialBalancePrintedToPdf(benchmark::State& state) {
    testing_support::UnattendedDialogs dialogs;
    Year& y = year(state.range(0));
    for (auto _ : state) {
        mpu_test::PdfJob job(y.company.workDir() + QStringLiteral("/verifica.pdf"));
        job.job.ConfermaStampa(false, &job.host);
        bench::Cronometro t("tb.pdf");
        const auto o = y.bilancio();
        ledgerprints::stampaVerifica(y.ge, job.job, ledgerprints::calcolaVerifica(y.ge, *y.db, o), o, {});
    }
}

// Every line of every account and customer in order, with the running balance and the sums before the period.
void MovementsRawSql(benchmark::State& state) {
    Year& y = year(state.range(0));
    for (auto _ : state) {
        bench::Cronometro t(bench::nome("mov.raw", state.range(0)));
        bench::Sqlite h(y.company.accountingDbPath(), SQLITE_OPEN_READONLY);
        sqlite3_stmt* st = h.prepare("SELECT m.CFP, m.Conto, a.Dt, m.ImpoDare, m.ImpoAvere, m.Descrizione, a.NumDoc "
                                     "FROM Movimenti m JOIN Articoli a ON a.Anno = m.Anno AND a.NumDoc = m.NumDoc "
                                     "WHERE m.Anno = 2024 ORDER BY m.CFP, m.Conto, a.Dt, a.NumDoc, m.Posi");
        std::string corrente;
        double saldo = 0, prima = 0;
        long righe = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string c = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            // Comparing the code alone is enough to detect a new account, because plain codes
            // start with a digit and customer codes with C. The query's order keeps the lines of
            // an account together.
            if (c != corrente) {
                corrente = c;
                saldo = prima = 0;
            }
            saldo += sqlite3_column_double(st, 3) - sqlite3_column_double(st, 4);
            // ISO dates sort as text, and lines come in date order within an account, so prima
            // ends as the balance after the last line before March. With a debit of 80 in February
            // and a credit of 30 in March, saldo ends at 50 and prima at 80. The date matches DaDt
            // in movimenti().
            if (std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), "2024-03-01") < 0)
                prima = saldo;
            ++righe;
        }
        sqlite3_finalize(st);
        t.ferma();
        state.counters["lines"] = righe;
        benchmark::DoNotOptimize(saldo + prima);
    }
}

// Reads plain accounts and customers in two passes, one block per account, without printing. Its
// counter covers the lines in the period, while the raw walk counts those of the whole year.
void MovementsRead(benchmark::State& state) {
    Year& y = year(state.range(0));
    for (auto _ : state) {
        bench::PiccoMemoria memoria;
        bench::Cronometro t(bench::nome("mov", state.range(0)));
        long righe = 0;
        for (const char* cfp : {"P", "C"}) {
            ledgerprints::BloccoConto b;
            for (ledgerprints::LettoreMovimenti l(y.ge, *y.db, y.movimenti(QString::fromLatin1(cfp))); l.prossimo(b);)
                righe += static_cast<long>(b.righe.size());
        }
        t.ferma();
        state.counters["lines in period"] = righe;
        state.counters["peak MB"] = memoria.mb();
    }
}

// Asks for CFP 'P', so it prints the plain accounts and no customers.
void MovementsPrintedToPdf(benchmark::State& state) {
    testing_support::UnattendedDialogs dialogs;
    Year& y = year(state.range(0));
    for (auto _ : state) {
        mpu_test::PdfJob job(y.company.workDir() + QStringLiteral("/movimenti.pdf"));
        job.job.ConfermaStampa(false, &job.host);
        bench::Cronometro t("mov.pdf");
        ledgerprints::stampaMovimenti(y.ge, *y.db, job.job, y.movimenti(QStringLiteral("P")));
    }
}

} // namespace

// The two trial balance sums are missing from this list because main passes them to aTurni, which
// has them take turns.
BENCHMARK(TrialBalancePrintedToPdf)->Arg(Piccolo)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MovementsRawSql)->Arg(Piccolo)->Arg(Grande)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MovementsRead)->Arg(Piccolo)->Arg(Grande)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MovementsPrintedToPdf)->Arg(Piccolo)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    bench::aTurni("TrialBalanceSumsRawSql", TrialBalanceSumsRawSql, "TrialBalanceComputed", TrialBalanceComputed,
                  {{Piccolo, GiriPiccolo}, {Grande, GiriGrande}});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const int64_t entries : {Piccolo, Grande}) {
        // The rounds were timed under separate names, while the reports below look up nome(), so
        // this reduction has to come first.
        bench::piuVeloce(bench::nome("tb", entries), giri(entries));
        bench::piuVeloce(bench::nome("tb.raw", entries), giri(entries));
    }
    for (const int64_t entries : {Piccolo, Grande}) {
        const std::string anno = std::to_string(2 * entries) + " journal lines";
        bench::stampaRapporto(anno + ", trial balance", bench::nome("tb", entries), bench::nome("tb.raw", entries),
                              "against the raw SQL sums");
        bench::stampaRapporto(anno + ", movements of every account and customer", bench::nome("mov", entries),
                              bench::nome("mov.raw", entries), "against the raw SQL walk");
    }
    const auto& s = bench::seconds();
    // A benchmark filter on the command line can leave out either print, and at() would throw on a
    // missing time.
    if (s.count("tb.pdf") && s.count("mov.pdf"))
        std::printf("trial balance printed to PDF %.3f s, movements of every account printed to PDF %.1f s\n",
                    s.at("tb.pdf"), s.at("mov.pdf"));
    // Releases the yearly databases while the application object still exists.
    bench::fixtures<Year>().clear();
    return 0;
}
