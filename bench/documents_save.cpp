// Saving 200 and 2,000 invoices of 20 rows through the document model (checks, numbering lock, one transaction over both
// company databases: header, rows, journal entry and one due date each), against raw SQLite inserts of the same
// rows, each invoice in a transaction of its own on the same pair of files, in the same run; and the time to open a
// stored document of 1,000 rows. Prints the ratio and the time.
// Run: build/bench/bench_documents_save

#include "BenchSupport.h"
#include "Contabilita/documents/Documento.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Two sizes ten times apart: what a save costs must not grow with the entries already in the year.
constexpr int64_t Sizes[] = {200, 2000};
// Used by both sides and by the printed label. Being even, it gives each of the two VAT rates ten
// rows per invoice.
constexpr int Rows = 20;
constexpr int RowsOfTheBigDocument = 1000;

// A company with a sales register, an invoice and a delivery-note type, a customer and a one-instalment payment.
struct Company : bench::Ditta {
    // The codes stored here (V, 22, 10, C001, RD, FT, BC) are repeated as literals in righe, in
    // the benchmarks and in the raw SQL, so a change to one must be made in all of them.
    Company() {
        ge.Euro = true;
        ge.ApreArchiviDitta();
        apri();
        for (const char* sql : {
                 "INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('V', 'Vendite', '01', 'IVAV')",
                 "INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd) VALUES ('22', 'Iva 22%', 22, 0), ('10', "
                 "'Iva 10%', 10, 0)",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C001', 'Cliente', '200')",
                 "INSERT INTO Pagamento (Cod, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, GiornoSc, Mese) "
                 "VALUES ('RD', '01', 1, 0, 1, 1, 31, 0)",
                 "INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, Riva) VALUES ('FT', 'Fattura', "
                 "'Fattura', 'FATTURA', 'C', 'V'), ('BC', 'Ddt', 'Ddt', 'BOLLA', 'C', '')",
             })
            db->Execute(QString::fromLatin1(sql));
    }
};

// Both sides take their prices from here, so they store the same amounts. The price changes with
// the invoice and the row: the raw value is 100137 for invoice 1, row 0, and 130274 for invoice 2,
// row 3.
Money prezzo(int i, int r) {
    return Money::fromRaw(100000 + 137 * i + 10000 * r);
}

// Builds the rows in position order, 100, 200 and so on. Even rows get VAT code 22 and account R0,
// odd ones 10 and R1, a split that RawInserts repeats with r % 2.
documents::RigheDocumento righe(int i, int quante) {
    documents::RigheDocumento out;
    for (int r = 0; r < quante; ++r) {
        documents::RigaDocumento x;
        x.Posi = 100 * (r + 1);
        x.CodiceRiga = QStringLiteral("A%1").arg(r);
        x.Descrizione = QStringLiteral("articolo %1").arg(r);
        x.Quantita = Money::fromUnits(2);
        x.Prezzo = prezzo(i, r);
        // The 2 is the quantity set above. RawInserts writes the same quantity and doubles the
        // price in the same way.
        x.Importo = x.Prezzo * 2;
        x.CodIva = r % 2 ? QStringLiteral("10") : QStringLiteral("22");
        x.Conto = r % 2 ? QStringLiteral("R1") : QStringLiteral("R0");
        out.push_back(x);
    }
    return out;
}

void SaveThroughModel(benchmark::State& state) {
    const int Invoices = int(state.range(0));
    testing_support::UnattendedDialogs dialogs;
    for (auto _ : state) {
        // A new company for each iteration, built outside the timer, so that the numbering starts
        // from 1 as the check below expects.
        Company c;
        documents::Documento doc(c.ge, *c.db);
        {
            bench::Cronometro t(bench::nome("model", Invoices));
            for (int i = 1; i <= Invoices; ++i) {
                // One document object serves all the invoices: nuovo starts the next one, then
                // come the header, the rows and the totals, and registra saves it.
                doc.nuovo(QStringLiteral("FT"));
                doc.testata()[QStringLiteral("CliFor")] = QStringLiteral("C001");
                doc.testata()[QStringLiteral("Dt")] = QDate(2024, 3, 15);
                doc.testata()[QStringLiteral("Pagamento")] = QStringLiteral("RD");
                doc.aggiungiRighe(righe(i, Rows));
                doc.calcolaTotali();
                // registra returns a true value when it refuses to save, and then the number isn't
                // looked at. After a save the number must be i, so a gap or a repeat in the
                // numbering fails the run too.
                if (doc.registra() || doc.esitoRegistrazione().NumDoc != i)
                    state.SkipWithError("save refused");
            }
        }
    }
    state.counters["invoices/s"] = benchmark::Counter(Invoices, benchmark::Counter::kIsIterationInvariantRate);
}

void RawInserts(benchmark::State& state) {
    const int Invoices = int(state.range(0));
    for (auto _ : state) {
        Company c; // the same templates, so the same indexes
        // The engine's own connection is closed and released first, so that it holds neither file
        // while the raw inserts run.
        c.db->mClose();
        c.db.reset();
        bench::Sqlite h(c.company.accountingDbPath());
        // Attaching the due-date file to the same connection lets one BEGIN and COMMIT cover both
        // databases.
        const std::string attach = "ATTACH '" + c.company.dueDateDbPath().toStdString() + "' AS scad";
        h.exec(attach.c_str());
        sqlite3_stmt* tes =
            h.prepare("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, Riva, Articolo, Pagamento) "
                      "VALUES (2024, ?, 'FT', '2024-03-15', 'C', 'C001', 'V', ?, 'RD')");
        sqlite3_stmt* rig =
            h.prepare("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Descrizione, "
                      "Quantita, Prezzo, Importo, CodIva, Conto, CliFor, CFP, NL1) VALUES ('FT', ?, 2024, "
                      "'2024-03-15', ?, ?, ?, 2, ?, ?, ?, ?, 'C001', 'C', ?)");
        sqlite3_stmt* mov =
            h.prepare("INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, Causale, Descrizione, CFP, Conto, ImpoDare, "
                      "ImpoAvere, CFPControp, ContoControp, TIPORIGA, CodIva, Imponibile, Iva, IvaInd, Commessa, "
                      "DiversiControp, Categoria) VALUES (2024, ?, ?, '2024-03-15', '1V', 'FATT.', 'P', ?, 0, ?, "
                      "'C', 'C001', 3, '22', ?, ?, 0, 0, 0, '')");
        sqlite3_stmt* art =
            h.prepare("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, DtFat, NFat, "
                      "CREATOINAUTOMATICO) VALUES (2024, ?, '2024-03-15', 'V', ?, 'C', 'C001', '2024-03-15', ?, "
                      "11)");
        // This statement names the scad schema, so it can only be prepared after the ATTACH above.
        sqlite3_stmt* sca =
            h.prepare("INSERT INTO scad.Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, Importo, Anno, Articolo, "
                      "NFat, DtFat, NProt, Riva, Programma, PrimaScad, Ultimascad) VALUES ('C', 'C001', "
                      "'2024-04-30', '01', '00', ?, ?, 2024, ?, ?, '2024-03-15', ?, 'V', 'fatture', 1, 1)");
        {
            bench::Cronometro t(bench::nome("raw", Invoices));
            // Runs on across invoices and never restarts: with 20 rows each, the first row of
            // invoice 2 gets 21.
            int nl1 = 0;
            for (int i = 1; i <= Invoices; ++i) {
                h.exec("BEGIN");
                // Index 0 collects the even rows, taxed at 22%, and index 1 the odd ones, at 10%.
                // It starts again from zero for each invoice.
                double imponibile[2] = {0, 0};
                for (int r = 0; r < Rows; ++r) {
                    const double importo = prezzo(i, r).toDouble() * 2;
                    imponibile[r % 2] += importo;
                    const std::string codice = "A" + std::to_string(r);
                    const std::string descrizione = "articolo " + std::to_string(r);
                    sqlite3_bind_int(rig, 1, i);
                    sqlite3_bind_int(rig, 2, 100 * (r + 1));
                    sqlite3_bind_text(rig, 3, codice.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(rig, 4, descrizione.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_double(rig, 5, prezzo(i, r).toDouble());
                    sqlite3_bind_double(rig, 6, importo);
                    sqlite3_bind_text(rig, 7, r % 2 ? "10" : "22", -1, SQLITE_STATIC);
                    sqlite3_bind_text(rig, 8, r % 2 ? "R1" : "R0", -1, SQLITE_STATIC);
                    sqlite3_bind_int(rig, 9, ++nl1);
                    bench::Sqlite::passo(rig);
                }
                // The two taxable lines, then the VAT and party lines.
                const double iva = imponibile[0] * 0.22 + imponibile[1] * 0.10;
                for (int r = 0; r < 4; ++r) {
                    const double imp = r < 2 ? imponibile[r] : imponibile[0] + imponibile[1];
                    sqlite3_bind_int(mov, 1, i);
                    // The four lines get positions 100, 200, 9998 and 9999, so the last two sort
                    // after the taxable ones.
                    sqlite3_bind_int(mov, 2, r < 2 ? 100 * (r + 1) : 9996 + r);
                    const std::string conto = "R" + std::to_string(r);
                    sqlite3_bind_text(mov, 3, conto.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_double(mov, 4, r == 2 ? iva : imp);
                    sqlite3_bind_double(mov, 5, imp);
                    sqlite3_bind_double(mov, 6, iva);
                    bench::Sqlite::passo(mov);
                }
                // The three values are the document, protocol and invoice numbers, all equal to i
                // because the company starts empty and has a single register.
                sqlite3_bind_int(art, 1, i);
                sqlite3_bind_int(art, 2, i);
                sqlite3_bind_int(art, 3, i);
                bench::Sqlite::passo(art);
                sqlite3_bind_int(tes, 1, i);
                sqlite3_bind_int(tes, 2, i);
                bench::Sqlite::passo(tes);
                const double totale = imponibile[0] + imponibile[1] + iva;
                sqlite3_bind_double(sca, 1, totale);
                sqlite3_bind_double(sca, 2, totale * 1936.27);
                sqlite3_bind_int(sca, 3, i);
                sqlite3_bind_int(sca, 4, i);
                sqlite3_bind_int(sca, 5, i);
                bench::Sqlite::passo(sca);
                h.exec("COMMIT");
            }
        }
        // An open statement would keep the connection from closing, so all five are finalized
        // before h goes out of scope.
        for (sqlite3_stmt* s : {tes, rig, mov, art, sca})
            sqlite3_finalize(s);
    }
    state.counters["invoices/s"] = benchmark::Counter(Invoices, benchmark::Counter::kIsIterationInvariantRate);
}

void OpenABigDocument(benchmark::State& state) {
    testing_support::UnattendedDialogs dialogs;
    Company c;
    {
        // The document is saved through an object that ends with this block. The one opened below
        // is new and holds none of its rows, so they have to come from the database.
        documents::Documento doc(c.ge, *c.db);
        doc.nuovo(QStringLiteral("BC"));
        doc.testata()[QStringLiteral("CliFor")] = QStringLiteral("C001");
        doc.aggiungiRighe(righe(1, RowsOfTheBigDocument));
        if (doc.registra())
            state.SkipWithError("save refused");
    }
    documents::Documento doc(c.ge, *c.db);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The company is new, so the only delivery note is number 1. A true value from apri means
        // failure, and the row count guards against a partial read.
        if (doc.apri(QStringLiteral("BC"), 1) || doc.righe().size() != RowsOfTheBigDocument)
            state.SkipWithError("not opened");
        bench::seconds()["open"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Emptied after the time has been taken, so clearing the rows isn't counted as opening.
        doc.pulisci();
    }
}

} // namespace

// The number of iterations is fixed at one, because otherwise the library would choose it and
// repeat the building of a whole company each time.
BENCHMARK(RawInserts)->Arg(Sizes[0])->Arg(Sizes[1])->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveThroughModel)->Arg(Sizes[0])->Arg(Sizes[1])->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenABigDocument)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Each invoice commits on its own, so the elapsed time is mostly the disk's; the processor time shows what the
    // model adds.
    for (const int64_t n : Sizes)
        bench::stampaRapporto("save of " + std::to_string(n) + " invoices of " + std::to_string(Rows) + " rows",
                              bench::nome("model", n), bench::nome("raw", n), "model / raw SQLite");
    const auto& s = bench::seconds();
    // Looked up with find, since the entry is missing when a filter on the command line leaves
    // that benchmark out. The line is then not printed, instead of showing 0 seconds.
    if (const auto o = s.find("open"); o != s.end())
        std::printf("opening a document of %d rows: %.3f s\n", RowsOfTheBigDocument, o->second);
    return 0;
}
