// The final automatic invoicing of delivery notes of 5 rows for 200 customers (one invoice per customer, each saved,
// posted and its notes marked through the document model), against the same 200 invoices saved one by one through
// the model with their notes' reference and rows and their notes marked, in the same run; at 500 and at 5,000 notes,
// ten times apart, so that the ratio shows the run's cost per note staying flat. Prints the ratio at both sizes, of
// the fastest of three rounds of each side, the sides taking turns to go first.
// Run: build/bench/bench_deferred_invoicing

#include "BenchSupport.h"
#include "Contabilita/deferred/FatturazioneAutomatica.h"
#include "Contabilita/documents/Documento.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int Customers = 200;
constexpr int Rows = 5;
// Both sizes must be at least Customers, since invoicing() accepts a run only if it yields 200
// invoices. With 500 notes, customers 1 to 100 get three each and the others two; with 5,000, each
// gets 25.
constexpr int Small = 500;
constexpr int Large = 5000;

// A company with a sales register, an invoice and a delivery-note type, the customers and a one-instalment
// payment, and `notes` delivery notes to invoice spread over the customers in turn, written in bulk.
struct Company : bench::Ditta {
    explicit Company(int notes) {
        ge.Euro = true;
        {
            bench::Sqlite h(company.accountingDbPath());
            // A single transaction wraps the inserts, so SQLite does not commit after each row. It
            // must be committed before the archives are opened below, or other connections would
            // not see the rows.
            h.exec("BEGIN");
            h.exec("INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('V', 'Vendite', '01', 'IVAV')");
            h.exec("INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd) VALUES ('22', 'Iva 22%', 22, 0), ('10', "
                   "'Iva 10%', 10, 0)");
            h.exec("INSERT INTO Pagamento (Cod, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, GiornoSc, Mese) "
                   "VALUES ('RD', '01', 1, 0, 1, 1, 31, 0)");
            h.exec("INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, Riva, Fatturo) VALUES ('FT', "
                   "'Fattura', 'Fattura', 'FATTURA', 'C', 'V', 0), ('BC', 'Ddt', 'Ddt', 'BOLLA', 'C', '', 1)");
            sqlite3_stmt* cli = h.prepare("INSERT INTO Clienti (Cod, RagSoc1, Conto, Pagamento) VALUES (?, ?, '200', "
                                          "'RD')");
            for (int c = 1; c <= Customers; ++c) {
                const QByteArray cod = cliente(c).toUtf8();
                // SQLITE_TRANSIENT makes SQLite take its own copy of the text, because cod is
                // destroyed at the end of each iteration.
                sqlite3_bind_text(cli, 1, cod.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(cli, 2, cod.constData(), -1, SQLITE_TRANSIENT);
                bench::Sqlite::passo(cli);
            }
            sqlite3_stmt* tes = h.prepare("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, Pagamento, "
                                          "Agente, ScontoCassa, Fatturo, Fattura, EscludoFatAuto) VALUES (2024, ?, "
                                          "'BC', '2024-03-10', 'C', ?, 'RD', '', 0, 1, 0, 0)");
            // The literals for unit 'pz' and quantity 2 repeat what righe() puts in UM and
            // Quantita; change them together, or the two sides of the benchmark would invoice
            // different rows.
            sqlite3_stmt* rig = h.prepare("INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Dt, Posi, CodiceRiga, "
                                          "Descrizione, UM, Quantita, Prezzo, Importo, CodIva, Conto, CliFor, CFP) "
                                          "VALUES (2024, ?, 'BC', '2024-03-10', ?, ?, ?, 'pz', 2, ?, ?, ?, ?, ?, 'C')");
            for (int n = 1; n <= notes; ++n) {
                // Taking 1 off before the modulo and adding it back keeps the customer within 1 to
                // 200: note 200 goes to C200 and note 201 to C001 again.
                const QByteArray cod = cliente(clienteDi(n)).toUtf8();
                sqlite3_bind_int(tes, 1, n);
                sqlite3_bind_text(tes, 2, cod.constData(), -1, SQLITE_TRANSIENT);
                bench::Sqlite::passo(tes);
                for (const documents::RigaDocumento& r : righe(n)) {
                    const QByteArray codice = r.CodiceRiga.toUtf8(), descr = r.Descrizione.toUtf8(),
                                     iva = r.CodIva.toUtf8(), conto = r.Conto.toUtf8();
                    sqlite3_bind_int(rig, 1, n);
                    sqlite3_bind_int(rig, 2, r.Posi);
                    sqlite3_bind_text(rig, 3, codice.constData(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(rig, 4, descr.constData(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_double(rig, 5, r.Prezzo.toDouble());
                    sqlite3_bind_double(rig, 6, r.Importo.toDouble());
                    sqlite3_bind_text(rig, 7, iva.constData(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(rig, 8, conto.constData(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(rig, 9, cod.constData(), -1, SQLITE_TRANSIENT);
                    bench::Sqlite::passo(rig);
                }
            }
            // The statements are raw handles, so they are finalised here, while their connection
            // is still open.
            for (sqlite3_stmt* s : {cli, tes, rig})
                sqlite3_finalize(s);
            h.exec("COMMIT");
        }
        ge.ApreArchiviDitta();
        apri();
    }
    static QString cliente(int c) { return QStringLiteral("C%1").arg(c, 3, 10, QLatin1Char('0')); }
    // The customer of note n: customer k has notes k, k + Customers, k + 2 * Customers...
    static int clienteDi(int n) { return (n - 1) % Customers + 1; }
    // Builds the rows of note n from n alone. The constructor writes them to the database and
    // SaveThroughModel asks for them again, so both sides work on identical rows without reading
    // them back.
    static documents::RigheDocumento righe(int n) {
        documents::RigheDocumento out;
        for (int r = 0; r < Rows; ++r) {
            documents::RigaDocumento x;
            x.Posi = 10 * (r + 1);
            x.CodiceRiga = QStringLiteral("A%1").arg(r);
            x.Descrizione = QStringLiteral("articolo %1").arg(r);
            x.UM = QStringLiteral("pz");
            x.Quantita = Money::fromUnits(2);
            // Prices differ by note and by row, so totals vary: note 1 has raw price 100137 in row
            // 0 and 110137 in row 1. The factor 2 in the amount below must follow Quantita.
            x.Prezzo = Money::fromRaw(100000 + 137 * n + 10000 * r);
            x.Importo = x.Prezzo * 2;
            // Even rows take rate 22 and account R0, odd ones rate 10 and R1, so each note brings
            // three rows of one kind and two of the other, and each invoice mixes two rates.
            x.CodIva = r % 2 ? QStringLiteral("10") : QStringLiteral("22");
            x.Conto = r % 2 ? QStringLiteral("R1") : QStringLiteral("R0");
            out.push_back(x);
        }
        return out;
    }
};

constexpr int Giri = 3;

// Returns true only if the run produced one invoice per customer. Each call builds its own
// Company, because a final run marks the notes and would leave nothing to invoice for the next
// round.
bool invoicing(int notes, int giro) {
    testing_support::UnattendedDialogs dialogs;
    Company c(notes);
    deferred::OpzioniFatturazione o;
    o.tipo = QStringLiteral("FT");
    // The notes are dated 10 March 2024, so a limit of 31 March takes them all in.
    // SaveThroughModel gives its invoices the same date.
    o.bolleFinoADt = o.dtFatture = QDate(2024, 3, 31);
    o.definitiva = true;
    // Questions are answered yes and messages dropped, so the run never waits for a person.
    const rows::Interlocutore chi{[](const QString&) { return true; }, [](const QString&) {}};
    // Started after the Company is built, so filling the database is not timed. The round number
    // in the name keeps the rounds apart until main picks the fastest.
    bench::Cronometro t(bench::nome("auto", notes) + "." + std::to_string(giro));
    const auto r = deferred::FatturaDdt(c.ge, *c.db, o, chi);
    // The alternative is tested first, because std::get would throw if the result held anything
    // else.
    const bool done = std::holds_alternative<deferred::EsitoFatturazione>(r) &&
                      std::get<deferred::EsitoFatturazione>(r).fatture.size() == size_t(Customers);
    if (done)
        t.ferma();
    else
        t.annulla();
    return done;
}

void AutomaticInvoicing(benchmark::State& state) {
    for (auto _ : state) {
        if (!invoicing(int(state.range(0)), int(state.range(1))))
            state.SkipWithError("run refused or incomplete");
    }
}

// The same 200 invoices, each with its notes' reference and rows, saved one by one through the model, each marking
// its notes invoiced.
void SaveThroughModel(benchmark::State& state) {
    testing_support::UnattendedDialogs dialogs;
    const int notes = int(state.range(0));
    for (auto _ : state) {
        Company c(notes);
        // One Documento serves all 200 invoices, with nuovo() beginning each. It is created before
        // the stopwatch, like the Company.
        documents::Documento doc(c.ge, *c.db);
        bench::Cronometro t(bench::nome("model", notes) + "." + std::to_string(state.range(1)));
        for (int k = 1; k <= Customers; ++k) {
            doc.nuovo(QStringLiteral("FT"));
            doc.testata()[QStringLiteral("CliFor")] = Company::cliente(k);
            doc.testata()[QStringLiteral("Dt")] = QDate(2024, 3, 31);
            doc.testata()[QStringLiteral("Pagamento")] = QStringLiteral("RD");
            documents::RigheDocumento tutte;
            // Walks the notes of customer k, the inverse of clienteDi(): with 500 notes, customer
            // 1 gets 1, 201 and 401, while customer 101 gets 101 and 301.
            for (int n = k; n <= notes; n += Customers) {
                documents::RigaDocumento rif;
                rif.Descrizione = QStringLiteral("DDT n.BC/%1 del 10/03/2024").arg(n);
                tutte.push_back(rif);
                for (documents::RigaDocumento r : Company::righe(n)) {
                    // Every note numbers its rows 10 to 50, so the positions would repeat within
                    // an invoice joining several notes. Only the loop's copy is changed.
                    r.Posi = 0;
                    tutte.push_back(r);
                }
                doc.bolleFatturate().push_back({QStringLiteral("BC"), n, 2024, {}});
            }
            // The rows must be in the document before its totals are calculated, and the totals
            // before it is saved.
            doc.aggiungiRighe(tutte);
            doc.calcolaTotali();
            // registra() gives back a value only when it refuses. The timing is then cancelled and
            // the whole benchmark left, as a partial set of invoices cannot be compared.
            if (const auto rifiuto = doc.registra()) {
                t.annulla();
                state.SkipWithError(("save refused: " + rifiuto->messaggio.toStdString()).c_str());
                return;
            }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::aTurni("SaveThroughModel", SaveThroughModel, "AutomaticInvoicing", AutomaticInvoicing,
                  {{Small, Giri}, {Large, Giri}});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int n : {Small, Large}) {
        // The rounds are reduced to the fastest before the ratio is printed, since the report and
        // the lookup below use names without a round number.
        bench::piuVeloce(bench::nome("auto", n), Giri);
        bench::piuVeloce(bench::nome("model", n), Giri);
        bench::stampaRapporto("automatic invoicing of " + std::to_string(n) + " notes of " + std::to_string(Rows) +
                                  " rows for " + std::to_string(Customers) + " customers",
                              "auto." + std::to_string(n), "model." + std::to_string(n),
                              "run / the same invoices saved through the model");
        // find() leaves out a size that has no timing instead of inserting a zero. As an example,
        // 1 s for 500 notes prints 2.00 ms a note, and a flat cost would print the same at 5,000.
        if (const auto x = bench::seconds().find("auto." + std::to_string(n)); x != bench::seconds().end())
            std::printf("%5d notes: %.2f s, %.2f ms a note\n", n, x->second, 1000 * x->second / n);
    }
    return 0;
}
