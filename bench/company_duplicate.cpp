// The duplication of an ordinary company (its two archives, and a documents folder of 64 KiB files in subfolders of
// ten) at two sizes ten times apart, against a plain recursive copy of the same folder by path in the same run. The
// fastest of 5 rounds each. Prints the ratio. Run: build/bench/bench_company_duplicate
#include "BenchSupport.h"
#include "Contabilita/company/OperazioniDitta.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// The same count goes to the registration and to the pick of the fastest round in main, so the two
// stay in step.
constexpr int Rounds = 5;

// The constructor writes the documents and then fills ditta with the paths of the base's company.
// The members are destroyed before the base, so the engine is gone before the company it works on.
struct Company : bench::Ditta {
    explicit Company(int files) {
        const QByteArray content(64 << 10, 'd');
        for (int i = 0; i < files; ++i) {
            // Integer division groups the documents by ten: doc0 to doc9 go to folder 0, and
            // doc199 to folder 19.
            const QString folder = company.companyDir() + QStringLiteral("/Documenti/%1").arg(i / 10);
            QDir().mkpath(folder);
            QFile f(folder + QStringLiteral("/doc%1.pdf").arg(i));
            // A short write counts as a failure too, since a smaller document would make both
            // copies look cheaper.
            if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
                throw std::runtime_error("cannot write the fixture");
        }
        ditta.nome = company.name();
        ditta.dirLavoro = company.workDir();
        ditta.dirIni = company.programIniDir();
        ditta.contabilita = company.accountingDbPath();
        ditta.scadenzario = company.dueDateDbPath();
    }
    company::Ditta ditta;
    MEngine engine;
    testing_support::UnattendedDialogs dialogs;
};

// Deletes the copy's folder and its ini file, whose paths conNome gives for the new name, so that
// each round can duplicate to the same name again.
void removeCopy(Company& c, const QString& name) {
    const company::Ditta copy = c.ditta.conNome(name);
    QDir(copy.cartella()).removeRecursively();
    QFile::remove(copy.ini());
}

void Duplication(benchmark::State& state) {
    Company& c = bench::fixture<Company>(state.range(0));
    const QString name = QStringLiteral("Copia");
    for (auto _ : state) {
        // Declared outside the timed block, since the error message is read after the timer is
        // gone.
        company::Esito r;
        {
            bench::Cronometro t(bench::nomeGiro("duplication", state));
            r = company::OperazioniDitta(c.engine).duplica(c.ditta, name);
            if (!r.ok)
                t.annulla(); // a refused duplication did nothing worth timing
        }
        // SkipWithError does not leave the loop body, so the removal below also runs after a
        // refused duplication.
        if (!r.ok)
            state.SkipWithError(r.messaggio.toStdString().c_str());
        removeCopy(c, name);
    }
}

void PlainCopy(benchmark::State& state) {
    Company& c = bench::fixture<Company>(state.range(0));
    const std::filesystem::path from = QFile::encodeName(c.company.companyDir()).toStdString();
    const std::filesystem::path to = QFile::encodeName(c.company.workDir() + QStringLiteral("/Piana")).toStdString();
    for (auto _ : state) {
        {
            bench::Cronometro t(bench::nomeGiro("plain", state));
            std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
        }
        // Untimed, and needed before the next round: without an overwrite option the copy throws
        // on files that already exist.
        std::filesystem::remove_all(to);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::aTurni("Duplication", Duplication, "PlainCopy", PlainCopy, {{20, Rounds}, {200, Rounds}});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // These sizes repeat the ones registered above, because the results are named by measure and
    // size.
    for (const int files : {20, 200}) {
        for (const char* misura : {"duplication", "plain"})
            bench::piuVeloce(bench::nome(misura, files), Rounds);
        bench::stampaRapporto("a company with " + std::to_string(files) + " documents",
                              bench::nome("duplication", files), bench::nome("plain", files),
                              "duplication / plain recursive copy");
    }
    // Destroys the companies, with their engines and dialogs, while the application object still
    // exists.
    bench::fixtures<Company>().clear();
    return 0;
}
