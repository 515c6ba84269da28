// Confirming 500 and 5,000 purchase invoices of 3 VAT lines through the VAT registration rules (checks, numbering lock, one
// transaction over both company databases, journal lines, header and one due date each), against raw SQLite inserts
// of the same rows, each invoice in a transaction of its own on the same pair of files, in the same run. Prints the
// ratio.
// Run: build/bench/bench_vat_registration

#include "BenchSupport.h"
#include "Contabilita/vatinvoices/RegoleFatture.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Two sizes ten times apart: what a save costs must not grow with the entries already in the year.
constexpr int64_t Sizes[] = {500, 5000};
constexpr int Lines = 3;

// A company with a purchase register, a supplier and a one-instalment payment code.
struct Company : bench::Ditta {
    Company() {
        ge.Euro = true;
        ge.ApreArchiviDitta();
        apri();
        db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Tipo, Conto) VALUES ('A', '03', 'IVAA')"));
        db->Execute(QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('F001', 'Fornitore', '200')"));
        db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, "
                                   "GiornoSc, Mese) VALUES ('RD', '01', 1, 0, 1, 1, 31, 0)"));
    }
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
    const int Invoices = int(state.range(0));
    testing_support::UnattendedDialogs dialogs;
    for (auto _ : state) {
        Company c;
        vatinvoices::RegoleFatture regole(c.ge, *c.db);
        bench::Cronometro t(bench::nome("rules", Invoices));
        for (int i = 1; i <= Invoices; ++i) {
            auto r = invoice(i);
            vatinvoices::EsitoSalvataggio esito;
            if (regole.Controlla(r) || regole.Salva(r, esito) || r.NProt != i)
                state.SkipWithError("confirmation refused");
        }
    }
    state.counters["invoices/s"] = benchmark::Counter(Invoices, benchmark::Counter::kIsIterationInvariantRate);
}

void RawInserts(benchmark::State& state) {
    const int Invoices = int(state.range(0));
    for (auto _ : state) {
        Company c; // the same templates, so the same indexes
        c.db->mClose();
        c.db.reset();
        bench::Sqlite h(c.company.accountingDbPath());
        const std::string attach = "ATTACH '" + c.company.dueDateDbPath().toStdString() + "' AS scad";
        h.exec(attach.c_str());
        sqlite3_stmt* mov =
            h.prepare("INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, Causale, Descrizione, CFP, Conto, ImpoDare, "
                      "ImpoAvere, CFPControp, ContoControp, TIPORIGA, CodIva, Imponibile, Iva, IvaInd, Commessa, "
                      "DiversiControp, Categoria) VALUES (2024, ?, ?, '1980-01-01', '1A', 'FATT.', 'P', ?, ?, 0, "
                      "'F', 'F001', 3, '22', ?, ?, 0, 0, 0, '')");
        sqlite3_stmt* art =
            h.prepare("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, DtFat, NFat, "
                      "CREATOINAUTOMATICO) VALUES (2024, ?, '2024-03-15', 'A', ?, 'F', 'F001', '2024-03-15', ?, "
                      "0)");
        sqlite3_stmt* sca =
            h.prepare("INSERT INTO scad.Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, Importo, Anno, Articolo, "
                      "NFat, DtFat, NProt, Riva, Programma, PrimaScad, Ultimascad) VALUES ('F', 'F001', "
                      "'2024-04-30', '01', '00', ?, ?, 2024, ?, ?, '2024-03-15', ?, 'A', 'fatture', 1, 1)");
        {
            bench::Cronometro t(bench::nome("raw", Invoices));
            for (int i = 1; i <= Invoices; ++i) {
                h.exec("BEGIN");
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
                    bench::Sqlite::passo(mov);
                }
                sqlite3_bind_int(art, 1, i);
                sqlite3_bind_int(art, 2, i);
                sqlite3_bind_int(art, 3, i);
                bench::Sqlite::passo(art);
                sqlite3_bind_double(sca, 1, totale);
                sqlite3_bind_double(sca, 2, totale * 1936.27);
                sqlite3_bind_int(sca, 3, i);
                sqlite3_bind_int(sca, 4, i);
                sqlite3_bind_int(sca, 5, i);
                bench::Sqlite::passo(sca);
                h.exec("COMMIT");
            }
        }
        for (sqlite3_stmt* s : {mov, art, sca})
            sqlite3_finalize(s);
    }
    state.counters["invoices/s"] = benchmark::Counter(Invoices, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(RawInserts)->Arg(Sizes[0])->Arg(Sizes[1])->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ConfirmThroughRules)->Arg(Sizes[0])->Arg(Sizes[1])->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Each invoice commits on its own, so the elapsed time is mostly the disk's; the processor time shows what the
    // rules add.
    for (const int64_t n : Sizes)
        bench::stampaRapporto("confirmation of " + std::to_string(n) + " registrations of " + std::to_string(Lines) +
                                  " VAT lines",
                              bench::nome("rules", n), bench::nome("raw", n), "rules / raw SQLite");
    return 0;
}
