// The final automatic invoicing of 5,000 delivery notes of 5 rows for 200 customers (one invoice per customer, each
// saved, posted and its notes marked through the document model), against the save of the same 200 invoices one by
// one through the model, in the same run; then the run at 500, 1,000, 2,500 and 5,000 notes, to show that its cost
// per note stays flat. Prints the ratio and the times.
// Run: build/bench/bench_deferred_invoicing

#include "Contabilita/deferred/FatturazioneAutomatica.h"
#include "Contabilita/documents/Documento.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "testing/TempCompany.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int Customers = 200;
constexpr int Rows = 5;
constexpr int Notes = 5000;

std::map<std::string, double>& seconds() {
    static std::map<std::string, double> s;
    return s;
}

// A company with a sales register, an invoice and a delivery-note type, the customers and a one-instalment
// payment, and `notes` delivery notes to invoice spread over the customers in turn.
struct Company {
    explicit Company(int notes) {
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        ge.Anno = 2024;
        ge.Euro = true;
        ge.ApreArchiviDitta();
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        for (const char* sql : {
                 "INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('V', 'Vendite', '01', 'IVAV')",
                 "INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd) VALUES ('22', 'Iva 22%', 22, 0), ('10', "
                 "'Iva 10%', 10, 0)",
                 "INSERT INTO Pagamento (Cod, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, GiornoSc, Mese) "
                 "VALUES ('RD', '01', 1, 0, 1, 1, 31, 0)",
                 "INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, Riva, Fatturo) VALUES ('FT', "
                 "'Fattura', 'Fattura', 'FATTURA', 'C', 'V', 0), ('BC', 'Ddt', 'Ddt', 'BOLLA', 'C', '', 1)",
             })
            db->Execute(QString::fromLatin1(sql));
        db->engine()->BeginTrans();
        for (int c = 1; c <= Customers; ++c)
            db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto, Pagamento) VALUES (?, ?, '200', "
                                       "'RD')"),
                        {cliente(c), QStringLiteral("Cliente %1").arg(c)});
        for (int n = 1; n <= notes; ++n) {
            db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, Pagamento, "
                                       "Agente, ScontoCassa, Fatturo, Fattura, EscludoFatAuto) VALUES (2024, ?, 'BC', "
                                       "'2024-03-10', 'C', ?, 'RD', '', 0, 1, 0, 0)"),
                        {n, cliente(n % Customers + 1)});
            for (const documents::RigaDocumento& r : righe(n))
                db->Execute(
                    QStringLiteral("INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Dt, Posi, CodiceRiga, "
                                   "Descrizione, UM, Quantita, Prezzo, Importo, CodIva, Conto, CliFor, CFP) "
                                   "VALUES (2024, ?, 'BC', '2024-03-10', ?, ?, ?, 'pz', ?, ?, ?, ?, ?, ?, 'C')"),
                    {n, r.Posi, r.CodiceRiga, r.Descrizione, QVariant::fromValue(r.Quantita),
                     QVariant::fromValue(r.Prezzo), QVariant::fromValue(r.Importo), r.CodIva, r.Conto,
                     cliente(n % Customers + 1)});
        }
        db->engine()->CommitTrans();
    }
    ~Company() { db->mClose(); }
    static QString cliente(int c) { return QStringLiteral("C%1").arg(c, 3, 10, QLatin1Char('0')); }
    static documents::RigheDocumento righe(int n) {
        documents::RigheDocumento out;
        for (int r = 0; r < Rows; ++r) {
            documents::RigaDocumento x;
            x.Posi = 10 * (r + 1);
            x.CodiceRiga = QStringLiteral("A%1").arg(r);
            x.Descrizione = QStringLiteral("articolo %1").arg(r);
            x.UM = QStringLiteral("pz");
            x.Quantita = Money::fromUnits(2);
            x.Prezzo = Money::fromRaw(100000 + 137 * n + 10000 * r);
            x.Importo = x.Prezzo * 2;
            x.CodIva = r % 2 ? QStringLiteral("10") : QStringLiteral("22");
            x.Conto = r % 2 ? QStringLiteral("R1") : QStringLiteral("R0");
            out.push_back(x);
        }
        return out;
    }

    testing_support::TempCompany company{testing_support::TempCompany::Options().inYear(2024)};
    Globale ge;
    std::unique_ptr<Mdb> db;
};

double invoicing(int notes) {
    testing_support::UnattendedDialogs dialogs;
    Company c(notes);
    deferred::OpzioniFatturazione o;
    o.tipo = QStringLiteral("FT");
    o.bolleFinoADt = o.dtFatture = QDate(2024, 3, 31);
    o.definitiva = true;
    const documents::Interlocutore chi{[](const QString&) { return true; }, [](const QString&) {}};
    const auto t0 = std::chrono::steady_clock::now();
    const auto r = deferred::FatturaDdt(c.ge, *c.db, o, chi);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!std::holds_alternative<deferred::EsitoFatturazione>(r) ||
        std::get<deferred::EsitoFatturazione>(r).fatture.size() != size_t(Customers))
        return -1;
    return s;
}

void AutomaticInvoicing(benchmark::State& state) {
    for (auto _ : state) {
        const double s = invoicing(int(state.range(0)));
        if (s < 0)
            state.SkipWithError("run refused or incomplete");
        seconds()["auto." + std::to_string(state.range(0))] = s;
    }
}

// The same 200 invoices, each with its notes' reference and rows, saved one by one through the model.
void SaveThroughModel(benchmark::State& state) {
    testing_support::UnattendedDialogs dialogs;
    for (auto _ : state) {
        Company c(Notes);
        documents::Documento doc(c.ge, *c.db);
        const auto t0 = std::chrono::steady_clock::now();
        for (int k = 1; k <= Customers; ++k) {
            doc.nuovo(QStringLiteral("FT"));
            doc.testata()[QStringLiteral("CliFor")] = Company::cliente(k);
            doc.testata()[QStringLiteral("Dt")] = QDate(2024, 3, 31);
            doc.testata()[QStringLiteral("Pagamento")] = QStringLiteral("RD");
            documents::RigheDocumento tutte;
            for (int n = k == Customers ? Customers : k; n <= Notes; n += Customers) {
                documents::RigaDocumento rif;
                rif.Descrizione = QStringLiteral("DDT n.BC/%1 del 10/03/2024").arg(n);
                tutte.push_back(rif);
                for (documents::RigaDocumento r : Company::righe(n)) {
                    r.Posi = 0;
                    tutte.push_back(r);
                }
            }
            doc.aggiungiRighe(tutte);
            doc.calcolaTotali();
            if (doc.registra())
                state.SkipWithError("save refused");
        }
        seconds()["model"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
}

} // namespace

BENCHMARK(SaveThroughModel)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(AutomaticInvoicing)->Arg(500)->Arg(1000)->Arg(2500)->Arg(Notes)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& s = seconds();
    const auto m = s.find("model");
    const auto a = s.find("auto." + std::to_string(Notes));
    if (m != s.end() && a != s.end() && m->second > 0)
        std::printf("automatic invoicing of %d notes of %d rows for %d customers / the same invoices saved through "
                    "the model: %.2fx (%.1f s / %.1f s)\n",
                    Notes, Rows, Customers, a->second / m->second, a->second, m->second);
    for (int n : {500, 1000, 2500, Notes})
        if (const auto x = s.find("auto." + std::to_string(n)); x != s.end() && x->second > 0)
            std::printf("%5d notes: %.2f s, %.2f ms a note\n", n, x->second, 1000 * x->second / n);
    return 0;
}
