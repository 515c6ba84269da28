// The single VAT register of a whole year, 20,000 and 200,000 registrations on a sales and a purchases register,
// printed to PDF through the print job and stored (totals per code and the year's settlement page, committed),
// against writing the same lines with QPdfWriter and QPainter alone, in the same run. Prints the ratios of elapsed and
// processor time at each size (the fastest of three rounds at 20,000 and of two at 200,000, the sides taking turns
// to go first, each round of the print job on a year of its own), and the most memory each side held beyond what it
// started with: for the print job also how much of it SQLite took, of that its page cache (bounded by the
// connection's setting), and the rest.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_vat_register_print

#include "BenchSupport.h"
#include "Contabilita/vatregisters/StampaRegistroUnico.h"
#include "Mpu/Mpu.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"
#include "testing/UnattendedDialogs.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Piccolo = 20000;
constexpr int Grande = 200000;

// Three in five registrations are sales, the rest purchases; one taxable row and the party row each.
struct Year : bench::Ditta {
    explicit Year(int Entries) {
        ge.Euro = true;
        ge.DittaCorrente = QStringLiteral("VELPINO SRL");
        for (const char* t : {"KjRiva.mod", "KjChiuIva.mod"})
            QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR "/") + QLatin1String(t),
                        company.iniDir() + u'/' + QLatin1String(t));
        bench::Sqlite h(company.accountingDbPath());
        h.exec("BEGIN");
        h.exec("DELETE FROM RegistriIva");
        h.exec("INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('A', 'Acquisti', '03', 'IVAA'), "
               "('V', 'Vendite', '01', 'IVAV')");
        h.exec("INSERT OR REPLACE INTO CodiciIva (Cod, Descrizione, Perc) VALUES ('22', 'Iva 22%', 22)");
        h.exec("INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C01', 'C', 'Rossi Spa'), "
               "('F01', 'F', 'Bianchi Srl'), ('MERCI', 'P', 'Merci')");
        sqlite3_stmt* art = h.prepare("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, Ep, DtIncasso) "
                                      "VALUES (2024, ?, ?, ?, ?, ?, ?, 0, '1980-01-01')");
        sqlite3_stmt* mov =
            h.prepare("INSERT INTO Movimenti (Anno, NumDoc, Posi, TIPORIGA, CFP, Conto, CodIva, "
                      "Imponibile, Iva, IvaInd, Descrizione) VALUES (2024, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)");
        int prot[2] = {0, 0};
        for (int i = 1; i <= Entries; ++i) {
            const bool vendita = i % 5 < 3;
            const std::string dt = QDate(2024, 1, 1).addDays(i * 365 / Entries).toString(Qt::ISODate).toStdString();
            const double imponibile = i % 1000 + 100;
            const std::string descr = "FATT. " + std::to_string(i);
            sqlite3_bind_int(art, 1, i);
            sqlite3_bind_text(art, 2, dt.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(art, 3, vendita ? "V" : "A", -1, SQLITE_STATIC);
            sqlite3_bind_int(art, 4, ++prot[vendita]);
            sqlite3_bind_text(art, 5, vendita ? "C" : "F", -1, SQLITE_STATIC);
            sqlite3_bind_text(art, 6, vendita ? "C01" : "F01", -1, SQLITE_STATIC);
            bench::Sqlite::passo(art);
            for (const int tipo : {3, 5}) {
                sqlite3_bind_int(mov, 1, i);
                sqlite3_bind_int(mov, 2, tipo == 3 ? 100 : 9900);
                sqlite3_bind_int(mov, 3, tipo);
                sqlite3_bind_text(mov, 4, tipo == 3 ? "P" : (vendita ? "C" : "F"), -1, SQLITE_STATIC);
                sqlite3_bind_text(mov, 5, tipo == 3 ? "MERCI" : (vendita ? "C01" : "F01"), -1, SQLITE_STATIC);
                sqlite3_bind_text(mov, 6, tipo == 3 ? "22" : "", -1, SQLITE_STATIC);
                sqlite3_bind_double(mov, 7, tipo == 3 ? imponibile : 0);
                sqlite3_bind_double(mov, 8, tipo == 3 ? imponibile * 0.22 : 0);
                sqlite3_bind_text(mov, 9, tipo == 5 ? descr.c_str() : "", -1, SQLITE_TRANSIENT);
                bench::Sqlite::passo(mov);
            }
        }
        sqlite3_finalize(art);
        sqlite3_finalize(mov);
        h.exec("COMMIT");
        apri();
    }
};

constexpr int GiriPiccolo = 3;
constexpr int GiriGrande = 2;

// The year of one round: a final print stores the year, so each round prints one of its own.
Year& year(int64_t entries, int64_t giro) {
    auto& f = bench::fixtures<Year>()[entries * 100 + giro];
    if (!f)
        f = std::make_unique<Year>(int(entries));
    return *f;
}
void dropYear(int64_t entries, int64_t giro) {
    bench::fixtures<Year>().erase(entries * 100 + giro);
}

void RegisterThroughPrintJob(benchmark::State& state) {
    testing_support::UnattendedDialogs dialogs;
    Year& y = year(state.range(0), state.range(1));
    for (auto _ : state) {
        mpu_test::PdfJob job(y.company.workDir() + QStringLiteral("/registro.pdf"));
        job.host.dirDitta = y.company.companyDir();
        job.host.dirIni = y.company.programIniDir();
        int avvisi = 0;
        bench::PiccoMemoria memoria;
        const bench::PiccoSqlite sqlite;
        bench::Cronometro tempo(bench::nomeGiro("register", state));
        job.job.ConfermaStampa(false, &job.host, true);
        vatregisters::Liquidazione liq(y.ge, *y.db, [&](const QString&) { ++avvisi; });
        liq.impostaPeriodo(QStringLiteral("Z"));
        liq.confermaPeriodo();
        vatregisters::OpzioniStampa o;
        o.AnnoPagine = 2024;
        vatregisters::Interlocutore chi;
        chi.avvisa = [&](const QString&) { ++avvisi; };
        chi.chiede = [](const QString&) { return true; };
        chi.dataAmmessa = [](const QDate&) { return true; };
        const vatregisters::EsitoStampa e =
            vatregisters::EseguiStampa(y.ge, *y.db, liq, job.job, o, {}, vatregisters::OpzioniRegistrazioni{}, chi);
        tempo.ferma();
        const double picco = memoria.mb();
        state.counters["peak MB"] = picco;
        state.counters["SQLite MB"] = sqlite.mb();
        state.counters["cache MB"] = sqlite.cacheMb();
        state.counters["rest MB"] = picco - sqlite.mb();
        if (e != vatregisters::EsitoStampa::Annuale || avvisi != 0)
            state.SkipWithError("the year was not stored, or the run complained");
        state.counters["pages"] = mpu_test::pdfPageCount(y.company.workDir() + QStringLiteral("/registro.pdf"));
    }
    dropYear(state.range(0), state.range(1));
}

// The same lines: per registration the party with its date, the taxable row, the protocol with the description and
// total, and a rule; a page header of the company, page number, title, period and register.
void SameLinesWithQPdfWriter(benchmark::State& state) {
    static QTemporaryDir cartella; // the lines need no company
    const int Entries = int(state.range(0));
    for (auto _ : state) {
        bench::PiccoMemoria memoria;
        bench::Cronometro tempo(bench::nomeGiro("raw", state));
        QPdfWriter w(cartella.filePath(QStringLiteral("raw.pdf")));
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setResolution(600);
        QPainter p(&w);
        QFont f(QStringLiteral("Courier New"));
        f.setPointSizeF(8);
        p.setFont(f);
        const double mm = 600 / 25.4;
        auto testo = [&](double x, double yy, const QString& s) { p.drawText(QPointF(x * mm, yy * mm), s); };
        int pagina = 0;
        double yy = 0;
        auto intesta = [&](const QString& registro) {
            if (pagina > 0)
                w.newPage();
            ++pagina;
            testo(0, 5, QStringLiteral("VELPINO SRL 2024"));
            testo(0, 11, QStringLiteral("Velpino Srl"));
            testo(0, 16, QStringLiteral("Via Roma 1 Milano"));
            testo(0, 21, QStringLiteral("01234567890"));
            testo(155, 5, QStringLiteral("2024/%1").arg(pagina));
            testo(60, 28, QStringLiteral("REGISTRO IVA UNICO"));
            testo(60, 34, QStringLiteral("Z  Anno 2024"));
            testo(0, 41, registro);
            p.drawLine(QPointF(0, 46 * mm), QPointF(186 * mm, 46 * mm));
            yy = 50;
        };
        auto riga = [&](const QString& registro) {
            yy += 4;
            if (yy > 276)
                intesta(registro);
        };
        for (const bool vendita : {false, true}) {
            const QString registro = vendita ? QStringLiteral("V  VENDITE") : QStringLiteral("A  ACQUISTI");
            intesta(registro);
            for (int i = 1; i <= Entries; ++i) {
                if ((i % 5 < 3) != vendita)
                    continue;
                const double imponibile = i % 1000 + 100;
                testo(0, yy, QStringLiteral("02/01/2024"));
                testo(18, yy, vendita ? QStringLiteral("C01 Rossi Spa") : QStringLiteral("F01 Bianchi Srl"));
                riga(registro);
                testo(18, yy, QStringLiteral("MERCI Merci"));
                testo(75, yy, QStringLiteral("22 Iva 22%"));
                testo(100, yy, QString::number(imponibile, 'f', 2));
                testo(125, yy, QString::number(imponibile * 0.22, 'f', 2));
                riga(registro);
                testo(0, yy, QString::number(i));
                testo(18, yy, QStringLiteral("FATT. %1").arg(i));
                testo(165, yy, QString::number(imponibile * 1.22, 'f', 2));
                riga(registro);
                p.drawLine(QPointF(0, (yy + 1) * mm), QPointF(186 * mm, (yy + 1) * mm));
                riga(registro);
            }
        }
        p.end();
        tempo.ferma();
        state.counters["peak MB"] = memoria.mb();
        state.counters["pages"] = pagina;
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    bench::aTurni("SameLinesWithQPdfWriter", SameLinesWithQPdfWriter, "RegisterThroughPrintJob",
                  RegisterThroughPrintJob, {{Piccolo, GiriPiccolo}, {Grande, GiriGrande}});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [entries, giri] : {std::pair{Piccolo, GiriPiccolo}, std::pair{Grande, GiriGrande}}) {
        bench::piuVeloce(bench::nome("register", entries), giri);
        bench::piuVeloce(bench::nome("raw", entries), giri);
    }
    for (const int64_t entries : {Piccolo, Grande})
        bench::stampaRapporto("single VAT register of " + std::to_string(entries) + " registrations to PDF",
                              bench::nome("register", entries), bench::nome("raw", entries),
                              "print job / QPdfWriter alone");
    bench::fixtures<Year>().clear();
    return 0;
}
