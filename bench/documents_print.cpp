// 200 and 2,000 stored invoices of 10 rows printed by the batch print into one PDF on the shipped template, against
// writing the same text (header fields, row fields, VAT summary and totals, at the same places) with QPdfWriter and
// QPainter alone, in the same run. Prints the ratio of elapsed and processor time at each size (the fastest of several
// rounds, the sides taking turns to go first) and the most memory each side held beyond what it started with.
// Run: QT_QPA_PLATFORM=offscreen taskset -c 3 build/bench/bench_documents_print

#include "BenchSupport.h"
#include "Contabilita/docprint/StampaInBlocco.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"
#include "testing/UnattendedDialogs.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

namespace {

constexpr int Piccolo = 200;
constexpr int Grande = 2000;
constexpr int GiriPiccolo = 7;
constexpr int GiriGrande = 3;
constexpr int Rows = 10;

int giri(int64_t invoices) {
    return invoices == Piccolo ? GiriPiccolo : GiriGrande;
}

struct Company : bench::Ditta {
    explicit Company(int invoices) : Invoices(invoices) {
        ge.Euro = true;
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
                sqlite3_bind_text(riga, 4, r % 3 ? "22" : "10", -1, SQLITE_STATIC);
                sqlite3_step(riga);
                sqlite3_reset(riga);
            }
        }
        sqlite3_finalize(doc);
        sqlite3_finalize(riga);
        h.exec("COMMIT");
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
        job.host.dirDitta = c.company.companyDir();
        job.host.dirIni = c.company.programIniDir();
        docprint::EsitoBlocco esito;
        bench::PiccoMemoria memoria;
        {
            bench::Cronometro t(bench::nomeGiro("print", state));
            job.job.ConfermaStampa(false, &job.host, true);
            job.job.Apri();
            docprint::StampaInBlocco blocco(c.ge, *c.db);
            esito = blocco.stampa(job.job, blocco.proposta(QStringLiteral("FT")));
            job.job.EndDoc();
        }
        state.counters["peak MB"] = memoria.mb();
        state.counters["pages"] = mpu_test::pdfPageCount(pdf);
        if (esito.stampati != c.Invoices)
            state.SkipWithError("invoices missing from the print");
    }
}

// The same text of every invoice: about 30 header fields, 10 rows of 7 fields, 2 summary lines of 4 fields and 3
// totals, each a positioned string on its own page.
void SameTextWithQPdfWriter(benchmark::State& state) {
    Company& c = company(state.range(0));
    const int Invoices = c.Invoices;
    for (auto _ : state) {
        bench::PiccoMemoria memoria;
        {
            bench::Cronometro t(bench::nomeGiro("raw", state));
            QPdfWriter w(c.company.workDir() + QStringLiteral("/raw.pdf"));
            w.setPageSize(QPageSize(QPageSize::A4));
            w.setResolution(600);
            QPainter p(&w);
            QFont f(QStringLiteral("Courier New"));
            f.setPointSizeF(9);
            p.setFont(f);
            const double mm = 600 / 25.4;
            auto testo = [&](double x, double y, const QString& s) { p.drawText(QPointF(x * mm, y * mm), s); };
            for (int i = 1; i <= Invoices; ++i) {
                if (i > 1)
                    w.newPage();
                for (int k = 0; k < 30; ++k)
                    testo(10 + (k % 2) * 100, 20 + k * 3, QStringLiteral("Campo di testata %1 Rossi srl").arg(k));
                testo(150, 60, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')));
                for (int r = 1; r <= Rows; ++r) {
                    const double y = 112 + r * 5;
                    testo(5, y, QStringLiteral("ART"));
                    testo(30, y, QStringLiteral("Articolo di prova numero %1").arg(r));
                    testo(110, y, QStringLiteral("pz"));
                    testo(120, y, QStringLiteral("2,00"));
                    testo(140, y, QStringLiteral("5,50"));
                    testo(170, y, QStringLiteral("11,00"));
                    testo(190, y, r % 3 ? QStringLiteral("22") : QStringLiteral("10"));
                }
                for (int z = 0; z < 2; ++z)
                    for (int k = 0; k < 4; ++k)
                        testo(10 + k * 30, 255 + z * 5, QStringLiteral("77,00"));
                for (int k = 0; k < 3; ++k)
                    testo(160, 255 + k * 5, QStringLiteral("131,00"));
            }
            p.end();
        }
        state.counters["peak MB"] = memoria.mb();
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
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
