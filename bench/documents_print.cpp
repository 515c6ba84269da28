// 200 and 2,000 stored invoices of 10 rows printed by the batch print into one PDF on the shipped template, against
// reading the same invoices with plain SQLite and writing the same text (frames and captions, header fields, row
// fields, VAT summary and totals, at the same places) with QPdfWriter and QPainter alone, in the same run. Prints the
// ratio of elapsed and processor time at each size (the fastest of several rounds, the sides taking turns to go
// first) and the most memory each side held beyond what it started with.
// Run: QT_QPA_PLATFORM=offscreen taskset -c 3 build/bench/bench_documents_print

#include "BenchSupport.h"
#include "Contabilita/docprint/StampaInBlocco.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"
#include "testing/UnattendedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>

namespace {

constexpr int Piccolo = 200;
constexpr int Grande = 2000;
constexpr int GiriPiccolo = 7;
constexpr int GiriGrande = 3;
constexpr int Rows = 10;

// Used after the run to tell piuVeloce how many rounds there were, so it must agree with the pairs
// main gives to aTurni.
int giri(int64_t invoices) {
    return invoices == Piccolo ? GiriPiccolo : GiriGrande;
}

// Every invoice has the same customer, date and rows, so the work per invoice is constant and the
// two sizes differ only in how many there are.
struct Company : bench::Ditta {
    explicit Company(int invoices) : Invoices(invoices) {
        ge.Euro = true;
        // The print works on the shipped templates, copied into this company's own folder.
        // QFile::copy doesn't overwrite, so a file already there under the same name stays as it
        // is.
        const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
        for (const QString& f : modelli.entryList({QStringLiteral("*.mod")}, QDir::Files))
            QFile::copy(modelli.filePath(f), QDir(company.iniDir()).filePath(f));
        bench::Sqlite h(company.accountingDbPath());
        h.exec("BEGIN");
        h.exec("INSERT INTO CodiciIva (Cod, Perc, Descrizione) VALUES ('22', 22, 'Iva 22%'), ('10', 10, 'Iva 10%')");
        h.exec(
            "INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP) VALUES ('FT', 'fattura', 'FATTURA', 'C')");
        h.exec("INSERT INTO Clienti (Cod, RagSoc1, Indirizzo, Cap, Localita, Prov, Piva) VALUES ('C1', 'Rossi srl', "
               "'via Roma 1', '10100', 'Torino', 'TO', '01234567890')");
        sqlite3_stmt* doc = h.prepare("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor) VALUES "
                                      "(2024, ?, 'FT', '2024-05-10', 'C', 'C1')");
        sqlite3_stmt* riga =
            h.prepare("INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, CodiceRiga, Descrizione, UM, "
                      "Quantita, Prezzo, Importo, CodIva) VALUES (2024, ?, 'FT', ?, 'ART', ?, 'pz', 2, 5.5, 11, ?)");
        for (int i = 1; i <= Invoices; ++i) {
            sqlite3_bind_int(doc, 1, i);
            sqlite3_step(doc);
            sqlite3_reset(doc);
            for (int r = 1; r <= Rows; ++r) {
                const std::string descr = "Articolo di prova numero " + std::to_string(r);
                sqlite3_bind_int(riga, 1, i);
                sqlite3_bind_int(riga, 2, r * 10);
                sqlite3_bind_text(riga, 3, descr.c_str(), -1, SQLITE_TRANSIENT);
                // Rows 3, 6 and 9 get code 10 and the other seven get 22, so each invoice has two
                // rates to summarise: 33 taxable at 10% and 77 at 22%.
                sqlite3_bind_text(riga, 4, r % 3 ? "22" : "10", -1, SQLITE_STATIC);
                sqlite3_step(riga);
                // A statement that has been stepped must be reset before it takes new values. The
                // bindings survive the reset, but all four are set again for each row.
                sqlite3_reset(riga);
            }
        }
        sqlite3_finalize(doc);
        sqlite3_finalize(riga);
        h.exec("COMMIT");
        // Called after the COMMIT, when the rows can be seen by other connections than h.
        apri();
    }
    int Invoices;
};

Company& company(int64_t invoices) {
    return bench::fixture<Company>(invoices);
}

void InvoicesThroughBatchPrint(benchmark::State& state) {
    testing_support::UnattendedDialogs dialogs;
    Company& c = company(state.range(0));
    for (auto _ : state) {
        const QString pdf = c.company.workDir() + QStringLiteral("/fatture.pdf");
        mpu_test::PdfJob job(pdf);
        // The host's folders are filled in before ConfermaStampa receives its address below.
        job.host.dirDitta = c.company.companyDir();
        job.host.dirIni = c.company.programIniDir();
        docprint::EsitoBlocco esito;
        // Memory is metered from here, after the job object is built. The inner block limits the
        // timer's life, so counting the pages of the finished PDF isn't timed.
        bench::PiccoMemoria memoria;
        {
            bench::Cronometro t(bench::nomeGiro("print", state));
            // The order matters: the job is confirmed and opened before the batch prints into it,
            // and EndDoc closes it. EndDoc is inside the timed block, as p.end() is on the other
            // side.
            job.job.ConfermaStampa(false, &job.host, true);
            job.job.Apri();
            docprint::StampaInBlocco blocco(c.ge, *c.db);
            esito = blocco.stampa(job.job, blocco.proposta(QStringLiteral("FT")));
            job.job.EndDoc();
        }
        state.counters["peak MB"] = memoria.mb();
        state.counters["pages"] = mpu_test::pdfPageCount(pdf);
        // A print that left invoices out would look faster than it is, so a wrong count marks the
        // run as failed.
        if (esito.stampati != c.Invoices)
            state.SkipWithError("invoices missing from the print");
    }
}

// What the print does for every invoice, in plain terms: the header with its party and the rows read through
// statements prepared once and bound again per invoice (the type, the rates and the company's name read once), the
// VAT summary summed from the rows, and on its own page the template's 20 frame lines, its 17 captions, the header
// fields, 10 rows of 7 fields (amounts set right, so measured), 2 summary lines of 4 fields and 3 totals, each a
// positioned string.
void SameTextWithQPdfWriter(benchmark::State& state) {
    Company& c = company(state.range(0));
    const int Invoices = c.Invoices;
    // The connection and the two statements used per invoice are prepared once, outside the timed
    // block. The rates, the type and the company's name are read again in every round, inside it.
    bench::Sqlite h(c.company.accountingDbPath(), SQLITE_OPEN_READONLY);
    sqlite3_stmt* testata =
        h.prepare("SELECT f.NumDoc, f.Dt, f.CliFor, p.RagSoc1, p.Indirizzo, p.Cap, p.Localita, p.Prov, p.Piva "
                  "FROM FattureCli f JOIN Clienti p ON p.Cod = f.CliFor WHERE f.Anno = 2024 AND f.TipoDoc = 'FT' "
                  "AND f.NumDoc = ?");
    sqlite3_stmt* righe = h.prepare("SELECT CodiceRiga, Descrizione, UM, Quantita, Prezzo, Importo, CodIva FROM "
                                    "FattureCli_r WHERE Anno = 2024 AND TipoDoc = 'FT' AND NumDoc = ? ORDER BY Posi");
    // SQLite owns the text it returns and may free it at the next step or reset, so it is copied
    // into a QString. A NULL column gives an empty string.
    const auto testo = [](sqlite3_stmt* st, int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
    };
    for (auto _ : state) {
        bench::PiccoMemoria memoria;
        {
            bench::Cronometro t(bench::nomeGiro("raw", state));
            // Maps a VAT code to its rate and description, read once so that the summary needs no
            // query per invoice.
            std::map<QString, std::pair<double, QString>> aliquote;
            sqlite3_stmt* iva = h.prepare("SELECT Cod, Perc, Descrizione FROM CodiciIva");
            while (sqlite3_step(iva) == SQLITE_ROW)
                aliquote[testo(iva, 0)] = {sqlite3_column_double(iva, 1), testo(iva, 2)};
            sqlite3_finalize(iva);
            sqlite3_stmt* tipo = h.prepare("SELECT Tipo FROM TipiFattureCli WHERE Cod = 'FT'");
            const QString titolo = sqlite3_step(tipo) == SQLITE_ROW ? testo(tipo, 0) : QString();
            sqlite3_finalize(tipo);
            const QString ditta = c.ge.readinifile(QStringLiteral("config"), QStringLiteral("RagSoc1"), c.ge.dbx);

            QPdfWriter w(c.company.workDir() + QStringLiteral("/raw.pdf"));
            w.setPageSize(QPageSize(QPageSize::A4));
            // mm below repeats this 600: positions are in device units, 600 / 25.4 or about 23.6
            // to the millimetre. Changing one without the other would move and scale the whole
            // page.
            w.setResolution(600);
            QPainter p(&w);
            QFont f(QStringLiteral("Courier New"));
            f.setPointSizeF(9);
            p.setFont(f);
            // The metrics are taken for the writer, not the screen. At another resolution the
            // widths would be wrong and the amounts set by aDestra would miss their right edge.
            const QFontMetricsF fm(f, &w);
            const double mm = 600 / 25.4;
            const QLocale it(QLocale::Italian);
            // x and y are millimetres from the page's origin, and y is the text's baseline, not
            // its top.
            auto scrivi = [&](double x, double y, const QString& s) { p.drawText(QPointF(x * mm, y * mm), s); };
            auto aDestra = [&](double x, double y, const QString& s) {
                p.drawText(QPointF(x * mm - fm.horizontalAdvance(s), y * mm), s);
            };
            // Italian format, with a decimal comma and points between thousands: 5.5 with two
            // decimals prints as 5,50 and a quantity of 2 with three as 2,000.
            auto cifra = [&](double v, int decimali) { return it.toString(v, 'f', decimali); };
            for (int i = 1; i <= Invoices; ++i) {
                // QPdfWriter begins with a page already open, so a new one is asked for only from
                // the second invoice on. Otherwise the file would start with a blank page.
                if (i > 1)
                    w.newPage();
                // The first ten are horizontal, 190 mm long, from y = 45 down to 243 in steps of
                // 22. The other ten are vertical, 140 mm long, from x = 10 to 181 in steps of 19.
                for (int k = 0; k < 20; ++k)
                    p.fillRect(k < 10 ? QRectF(10 * mm, (45 + k * 22) * mm, 190 * mm, 0.3 * mm)
                                      : QRectF((10 + (k - 10) * 19) * mm, 110 * mm, 0.3 * mm, 140 * mm),
                               Qt::black);
                // Six captions to a line: k / 6 is an integer division, so they fall at y = 46,
                // 116 and 186. The last, k = 16, stands at x = 138, y = 186.
                for (int k = 0; k < 17; ++k)
                    scrivi(10 + (k % 6) * 32, 46 + (k / 6) * 70, QStringLiteral("didascalia %1").arg(k));
                scrivi(12, 10, ditta);
                scrivi(12, 50, titolo);
                sqlite3_bind_int(testata, 1, i);
                if (sqlite3_step(testata) == SQLITE_ROW) {
                    // The number is padded with zeros to five digits, so 7 prints as 00007.
                    scrivi(12, 64, QStringLiteral("%1").arg(sqlite3_column_int(testata, 0), 5, 10, QLatin1Char('0')));
                    // Only the first ten characters are parsed, so a time after the date would do
                    // no harm. 2024-05-10 prints as 10/05/2024.
                    scrivi(40, 64,
                           QDate::fromString(testo(testata, 1).left(10), Qt::ISODate)
                               .toString(QStringLiteral("dd/MM/yyyy")));
                    aDestra(84, 64, QStringLiteral("1"));
                    scrivi(112, 50, testo(testata, 2));
                    scrivi(112, 56, testo(testata, 3));
                    scrivi(112, 66, testo(testata, 4));
                    scrivi(112, 71, testo(testata, 5) + u' ' + testo(testata, 6) + u' ' + testo(testata, 7));
                    scrivi(12, 72, testo(testata, 8));
                }
                sqlite3_reset(testata);
                // Sums the amounts by VAT code for this invoice alone. The map keeps its keys in
                // order, so code 10 is printed before 22.
                std::map<QString, double> imponibili;
                sqlite3_bind_int(righe, 1, i);
                // Ten rows, 5 mm apart, go from y = 117 to y = 162, well above the summary at 255.
                for (double y = 117; sqlite3_step(righe) == SQLITE_ROW; y += 5) {
                    const double importo = sqlite3_column_double(righe, 5);
                    const QString codIva = testo(righe, 6);
                    scrivi(5, y, testo(righe, 0));
                    scrivi(30, y, testo(righe, 1));
                    scrivi(110, y, testo(righe, 2));
                    aDestra(135, y, cifra(sqlite3_column_double(righe, 3), 3));
                    aDestra(155, y, cifra(sqlite3_column_double(righe, 4), 2));
                    aDestra(185, y, cifra(importo, 2));
                    scrivi(190, y, codIva);
                    imponibili[codIva] += importo;
                }
                sqlite3_reset(righe);
                double imponibile = 0, imposta = 0, y = 255;
                for (const auto& [codice, somma] : imponibili) {
                    // A code missing from the table would get a new entry with rate 0 and no
                    // description, so its tax would be 0.
                    const auto& [perc, descrizione] = aliquote[codice];
                    // The rate is a percentage, so rounding the product and then dividing by 100
                    // rounds to cents: 77 * 22 = 1694 gives 16.94, and 33 * 10 = 330 gives 3.30.
                    const double v = std::round(somma * perc) / 100;
                    aDestra(30, y, cifra(somma, 2));
                    scrivi(35, y, codice);
                    scrivi(45, y, descrizione);
                    aDestra(100, y, cifra(v, 2));
                    imponibile += somma;
                    imposta += v;
                    y += 5;
                }
                // For these invoices the totals are 110,00 taxable, 20,24 of tax and 130,24 in
                // all.
                aDestra(180, 255, cifra(imponibile, 2));
                aDestra(180, 260, cifra(imposta, 2));
                aDestra(180, 270, cifra(imponibile + imposta, 2));
            }
            // Ending the painter finishes the PDF, so it belongs in the timed part.
            p.end();
        }
        state.counters["peak MB"] = memoria.mb();
    }
    // The statements must be finalized before h, declared above them, closes its connection at the
    // end of the function.
    sqlite3_finalize(testata);
    sqlite3_finalize(righe);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Both companies are built before the benchmarks run, so filling them weighs on no round's
    // time or memory.
    for (const int64_t n : {Piccolo, Grande})
        company(n);
    bench::aTurni("SameTextWithQPdfWriter", SameTextWithQPdfWriter, "InvoicesThroughBatchPrint",
                  InvoicesThroughBatchPrint, {{Piccolo, GiriPiccolo}, {Grande, GiriGrande}});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const int64_t n : {Piccolo, Grande}) {
        bench::piuVeloce(bench::nome("print", n), giri(n));
        bench::piuVeloce(bench::nome("raw", n), giri(n));
        bench::stampaRapporto(std::to_string(n) + " invoices of " + std::to_string(Rows) + " rows to one PDF",
                              bench::nome("print", n), bench::nome("raw", n), "batch print / QPdfWriter alone");
    }
    bench::fixtures<Company>().clear();
    return 0;
}
