// What each statement of a save costs as the year fills: a document save, a VAT registration and a posting, each
// repeated until the year holds 200 and 2,000 of them, then a last round of saves on 30 December whose statements are
// counted in SQLite's virtual-machine steps (the rows and index entries a statement visits; the same on every
// machine); and the checks of a VAT registration's date field, left on that day of such a year. Prints, for each
// path, the statements whose steps a call grow with the entries already in the year, and the steps a call at each
// size. A statement that searches by its keys stays flat; one that visits the year grows ten times with it.
// Run: build/bench/bench_save_statements

#include "BenchSupport.h"
#include "Contabilita/documents/Documento.h"
#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/vatinvoices/RegoleFatture.h"
#include "Corvasto/Connection.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

constexpr int64_t Sizes[] = {200, 2000};
constexpr int Counted = 20; // saves of the last round

// Steps and runs of each statement text, while a Conteggio lives.
struct Passi {
    long long passi = 0;
    long long volte = 0;
};
using Conti = std::map<std::string, Passi>;

std::map<std::string, Conti>& conti() {
    static std::map<std::string, Conti> c;
    return c;
}

class Conteggio {
public:
    Conteggio(Mdb& db, Conti& dove) : h_(db.db()->handle()), dove_(dove) {
        // Statements kept prepared carry the steps of every save before.
        for (sqlite3_stmt* s = sqlite3_next_stmt(h_, nullptr); s; s = sqlite3_next_stmt(h_, s))
            sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 1);
        sqlite3_trace_v2(h_, SQLITE_TRACE_PROFILE, &Conteggio::traccia, this);
    }
    ~Conteggio() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
    Conteggio(const Conteggio&) = delete;
    Conteggio& operator=(const Conteggio&) = delete;

private:
    static int traccia(unsigned, void* io, void* p, void*) {
        auto* stmt = static_cast<sqlite3_stmt*>(p);
        Passi& x = static_cast<Conteggio*>(io)->dove_[sqlite3_sql(stmt) ? sqlite3_sql(stmt) : "?"];
        x.passi += sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 1);
        ++x.volte;
        return 0;
    }
    sqlite3* h_;
    Conti& dove_;
};

struct Company : bench::Ditta {
    Company() {
        ge.Euro = true;
        ge.ApreArchiviDitta();
        apri();
        for (const char* sql : {
                 "INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('V', 'Vendite', '01', 'IVAV'), "
                 "('A', 'Acquisti', '03', 'IVAA')",
                 "INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd) VALUES ('22', 'Iva 22%', 22, 0)",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C001', 'Cliente', '200')",
                 "INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('F001', 'Fornitore', '400')",
                 "INSERT INTO Pagamento (Cod, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, GiornoSc, Mese) "
                 "VALUES ('RD', '01', 1, 0, 1, 1, 31, 0)",
                 "INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, Riva) VALUES ('FT', 'Fattura', "
                 "'Fattura', 'FATTURA', 'C', 'V')",
             })
            db->Execute(QString::fromLatin1(sql));
    }
};

// The date of the i-th of n saves: through the year in order, the counted ones on 30 December.
QDate data(int i, int n) {
    return i > n ? QDate(2024, 12, 30) : QDate(2024, 1, 1).addDays(qint64(i - 1) * 360 / n);
}

Money importo(int i, int r) {
    return Money::fromRaw(1000000 + 137 * i + 10000 * r);
}

using Salva = std::function<bool(Company&, int i, const QDate& dt)>;

bool documento(Company& c, int i, const QDate& dt) {
    auto doc = std::make_unique<documents::Documento>(c.ge, *c.db);
    doc->nuovo(QStringLiteral("FT"));
    doc->testata()[QStringLiteral("CliFor")] = QStringLiteral("C001");
    doc->testata()[QStringLiteral("Dt")] = dt;
    doc->testata()[QStringLiteral("Pagamento")] = QStringLiteral("RD");
    documents::RigheDocumento righe;
    for (int r = 0; r < 3; ++r) {
        documents::RigaDocumento x;
        x.Posi = 100 * (r + 1);
        x.CodiceRiga = QStringLiteral("A%1").arg(r);
        x.Quantita = Money::fromUnits(2);
        x.Prezzo = importo(i, r);
        x.Importo = x.Prezzo * 2;
        x.CodIva = QStringLiteral("22");
        x.Conto = QStringLiteral("R%1").arg(r);
        righe.push_back(x);
    }
    doc->aggiungiRighe(righe);
    doc->calcolaTotali();
    return !doc->registra();
}

bool registrazione(Company& c, int i, const QDate& dt) {
    vatinvoices::RegistrazioneIva r;
    r.Anno = 2024;
    r.Dt = r.DtFat = dt;
    r.Riva = QStringLiteral("A");
    r.CFP = QStringLiteral("F");
    r.Conto = QStringLiteral("F001");
    r.NFat = i;
    r.Pagamento = QStringLiteral("RD");
    r.Descrizione = QStringLiteral("FATT.%1").arg(i);
    for (int k = 0; k < 3; ++k) {
        vatinvoices::RigaIva l;
        l.Posi = 100 * (k + 1);
        l.Conto = QStringLiteral("R%1").arg(k);
        l.CodIva = QStringLiteral("22");
        l.Imponibile = importo(i, k);
        l.Iva = Money::fromRaw(importo(i, k).raw() / 100 * 22);
        r.Righe.push_back(l);
    }
    vatinvoices::RegoleFatture regole(c.ge, *c.db);
    vatinvoices::EsitoSalvataggio esito;
    return !regole.Controlla(r) && !regole.Salva(r, esito);
}

bool registrazioneContabile(Company& c, int i, const QDate& dt) {
    ledger::DocumentoContabile d;
    for (int r = 0; r < 3; ++r)
        d.GrigliaTotali.push_back(
            {QStringLiteral("R%1").arg(r), QStringLiteral("22"), importo(i, r), Money::fromUnits(22)});
    d.Riva = QStringLiteral("V");
    d.NProt = d.NFat = i;
    d.Dt = d.DtFat = dt;
    d.Conto = QStringLiteral("C001");
    d.Anno = 2024;
    d.TipoDoc = QStringLiteral("FT");
    d.Pagamento = QStringLiteral("RD");
    d.TotaliIva = ledger::Creamov::TotaliPerCodice(d, true);
    ledger::Creamov cm(c.ge);
    duedates::Scadenzario scadenze(c.ge);
    QString testo;
    bool mantenute = false;
    return cm.ContabilizzaDocumento(*c.db, scadenze, d, testo, mantenute) > 0;
}

// What the date field of a VAT registration checks when it is left, on a year of registrations.
bool campoData(Company& c, int, const QDate& dt) {
    ledger::Creamov cm(c.ge);
    cm.ControlloAnnoData(dt, false);
    cm.DataAntecedenteLibroGiornale(*c.db, dt);
    return !cm.ControlloDataRegistroIva(dt, QStringLiteral("A"), *c.db);
}

// How a path fills the year, and what it counts then.
struct Percorso {
    Salva riempie, conta;
};

const std::map<std::string, Percorso>& percorsi() {
    static const std::map<std::string, Percorso> p{{"document save", {documento, documento}},
                                                   {"VAT registration", {registrazione, registrazione}},
                                                   {"posting", {registrazioneContabile, registrazioneContabile}},
                                                   {"date field", {registrazione, campoData}}};
    return p;
}

void Conta(benchmark::State& state, const std::string& percorso) {
    const int n = int(state.range(0));
    testing_support::UnattendedDialogs dialogs;
    const Percorso& p = percorsi().at(percorso);
    for (auto _ : state) {
        Company c;
        for (int i = 1; i <= n; ++i)
            if (!p.riempie(c, i, data(i, n)))
                state.SkipWithError("save refused");
        Conteggio conta(*c.db, conti()[bench::nome(percorso.c_str(), n)]);
        for (int i = n + 1; i <= n + Counted; ++i)
            if (!p.conta(c, i, data(i, n)))
                state.SkipWithError("save refused");
    }
}

void stampa(const std::string& percorso) {
    const Conti& piccolo = conti()[bench::nome(percorso.c_str(), Sizes[0])];
    const Conti& grande = conti()[bench::nome(percorso.c_str(), Sizes[1])];
    long long totale[2] = {0, 0};
    for (const auto& [sql, x] : piccolo)
        totale[0] += x.passi;
    for (const auto& [sql, x] : grande)
        totale[1] += x.passi;
    std::printf("%s: %.0f steps a call at %lld, %.0f at %lld (%.2fx)\n", percorso.c_str(), double(totale[0]) / Counted,
                (long long)Sizes[0], double(totale[1]) / Counted, (long long)Sizes[1],
                totale[0] ? double(totale[1]) / double(totale[0]) : 0.0);
    for (const auto& [sql, g] : grande) {
        const auto p = piccolo.find(sql);
        const double prima = p == piccolo.end() || p->second.volte == 0 ? 0 : double(p->second.passi) / p->second.volte;
        const double dopo = double(g.passi) / double(g.volte);
        if (dopo > 100 && dopo > 2 * prima)
            std::printf("  grows: %.0f -> %.0f steps a call, %lld calls: %s\n", prima, dopo, g.volte, sql.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const auto& [percorso, p] : percorsi())
        for (const int64_t n : Sizes)
            benchmark::RegisterBenchmark(percorso.c_str(), [p = percorso](benchmark::State& s) { Conta(s, p); })
                ->Arg(n)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [percorso, p] : percorsi())
        stampa(percorso);
    return 0;
}
