// Confirming 5,000 purchase invoices of 3 VAT lines through the VAT registration rules (checks, numbering lock, one
// transaction over both company databases, journal lines, header and one due date each), against raw SQLite inserts
// of the same rows, each invoice in a transaction of its own on the same pair of files, in the same run. Prints the
// ratio.
// Run: build/bench/bench_vat_registration

#include "Contabilita/vatinvoices/RegoleFatture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "testing/TempCompany.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int Invoices = 5000;
constexpr int Lines = 3;

std::map<std::string, double>& seconds() {
    static std::map<std::string, double> s;
    return s;
}

// A company with a purchase register, a supplier and a one-instalment payment code.
struct Company {
    Company() {
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        ge.Anno = 2024;
        ge.Euro = true;
        ge.ApreArchiviDitta();
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Tipo, Conto) VALUES ('A', '03', 'IVAA')"));
        db->Execute(QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('F001', 'Fornitore', '200')"));
        db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, "
                                   "GiornoSc, Mese) VALUES ('RD', '01', 1, 0, 1, 1, 31, 0)"));
    }
    ~Company() { db->mClose(); }
    testing_support::TempCompany company{testing_support::TempCompany::Options().inYear(2024)};
    Globale ge;
    std::unique_ptr<Mdb> db;
};

Money importo(int i, int r) {
    return Money::fromRaw(1000000 + 137 * i + 10000 * r);
}

vatinvoices::RegistrazioneIva invoice(int i) {
    vatinvoices::RegistrazioneIva r;
    r.Anno = 2024;
    r.Dt = r.DtFat = QDate(2024, 3, 15);
    r.Riva = QStringLiteral("A");
    r.CFP = QStringLiteral("F");
    r.Conto = QStringLiteral("F001");
    r.NFat = i;
    r.Pagamento = QStringLiteral("RD");
    r.Descrizione = QStringLiteral("FATT.%1 Del 15/03/24").arg(i);
    for (int k = 0; k < Lines; ++k) {
        vatinvoices::RigaIva l;
        l.Posi = 100 * (k + 1);
        l.Conto = QStringLiteral("R%1").arg(k);
        l.CodIva = QStringLiteral("22");
        l.Imponibile = importo(i, k);
        l.Iva = Money::fromRaw(importo(i, k).raw() / 100 * 22);
        r.Righe.push_back(l);
    }
    return r;
}

void ConfirmThroughRules(benchmark::State& state) {
    testing_support::UnattendedDialogs dialogs;
    for (auto _ : state) {
        Company c;
        vatinvoices::RegoleFatture regole(c.ge, *c.db);
        const auto t0 = std::chrono::steady_clock::now();
        const std::clock_t c0 = std::clock();
        for (int i = 1; i <= Invoices; ++i) {
            auto r = invoice(i);
            vatinvoices::EsitoSalvataggio esito;
            if (regole.Controlla(r) || regole.Salva(r, esito) || r.NProt != i)
                state.SkipWithError("confirmation refused");
        }
        seconds()["rules"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        seconds()["rules.cpu"] = double(std::clock() - c0) / CLOCKS_PER_SEC;
    }
    state.counters["invoices/s"] = benchmark::Counter(Invoices, benchmark::Counter::kIsIterationInvariantRate);
}

void step(sqlite3_stmt* s) {
    sqlite3_step(s);
    sqlite3_reset(s);
}

void RawInserts(benchmark::State& state) {
    for (auto _ : state) {
        Company c; // the same templates, so the same indexes
        c.db->mClose();
        sqlite3* h = nullptr;
        sqlite3_open(c.company.accountingDbPath().toUtf8().constData(), &h);
        const std::string attach = "ATTACH '" + c.company.dueDateDbPath().toStdString() + "' AS scad";
        sqlite3_exec(h, attach.c_str(), nullptr, nullptr, nullptr);
        sqlite3_stmt *mov = nullptr, *art = nullptr, *sca = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, Causale, Descrizione, CFP, Conto, ImpoDare, "
                           "ImpoAvere, CFPControp, ContoControp, TIPORIGA, CodIva, Imponibile, Iva, IvaInd, Commessa, "
                           "DiversiControp, Categoria) VALUES (2024, ?, ?, '1980-01-01', '1A', 'FATT.', 'P', ?, ?, 0, "
                           "'F', 'F001', 3, '22', ?, ?, 0, 0, 0, '')",
                           -1, &mov, nullptr);
        sqlite3_prepare_v2(h,
                           "INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, DtFat, NFat, "
                           "CREATOINAUTOMATICO) VALUES (2024, ?, '2024-03-15', 'A', ?, 'F', 'F001', '2024-03-15', ?, "
                           "0)",
                           -1, &art, nullptr);
        sqlite3_prepare_v2(h,
                           "INSERT INTO scad.Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, Importo, Anno, Articolo, "
                           "NFat, DtFat, NProt, Riva, Programma, PrimaScad, Ultimascad) VALUES ('F', 'F001', "
                           "'2024-04-30', '01', '00', ?, ?, 2024, ?, ?, '2024-03-15', ?, 'A', 'fatture', 1, 1)",
                           -1, &sca, nullptr);
        const auto t0 = std::chrono::steady_clock::now();
        const std::clock_t c0 = std::clock();
        for (int i = 1; i <= Invoices; ++i) {
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
            double totale = 0;
            // The taxable lines, then the VAT and party lines.
            for (int r = 0; r < Lines + 2; ++r) {
                const double imp = importo(i, std::min(r, Lines - 1)).toDouble();
                sqlite3_bind_int(mov, 1, i);
                sqlite3_bind_int(mov, 2, r < Lines ? 100 * (r + 1) : 9998 + (r - Lines));
                const std::string conto = "R" + std::to_string(r);
                sqlite3_bind_text(mov, 3, conto.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(mov, 4, imp);
                sqlite3_bind_double(mov, 5, imp);
                sqlite3_bind_double(mov, 6, imp * 0.22);
                totale += imp;
                step(mov);
            }
            sqlite3_bind_int(art, 1, i);
            sqlite3_bind_int(art, 2, i);
            sqlite3_bind_int(art, 3, i);
            step(art);
            sqlite3_bind_double(sca, 1, totale);
            sqlite3_bind_double(sca, 2, totale * 1936.27);
            sqlite3_bind_int(sca, 3, i);
            sqlite3_bind_int(sca, 4, i);
            sqlite3_bind_int(sca, 5, i);
            step(sca);
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        }
        seconds()["raw"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        seconds()["raw.cpu"] = double(std::clock() - c0) / CLOCKS_PER_SEC;
        for (sqlite3_stmt* s : {mov, art, sca})
            sqlite3_finalize(s);
        sqlite3_close(h);
    }
    state.counters["invoices/s"] = benchmark::Counter(Invoices, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(RawInserts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ConfirmThroughRules)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Each invoice commits on its own, so the elapsed time is mostly the disk's; the processor time shows what the
    // rules add.
    const auto& s = seconds();
    for (const char* what : {"elapsed", "cpu"}) {
        const std::string suffix = std::string(what) == "cpu" ? ".cpu" : "";
        const auto e = s.find("rules" + suffix);
        const auto r = s.find("raw" + suffix);
        if (e != s.end() && r != s.end() && r->second > 0)
            std::printf("confirmation of %d registrations of %d VAT lines, %s time, rules / raw SQLite: %.2fx (%.1f s "
                        "/ %.1f s)\n",
                        Invoices, Lines, what, e->second / r->second, e->second, r->second);
    }
    return 0;
}
