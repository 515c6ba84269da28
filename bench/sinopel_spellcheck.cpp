// Spell check of documents of 10,000 to 100,000 words: the time per word must stay flat as the text grows.
// Run: build/bench/bench_sinopel_spellcheck

#include "Sinopel/CorrettoreOrtografico.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

const sinopel::Dizionario& dizionario() {
    static const std::unique_ptr<sinopel::Dizionario> d = [] {
        QString errore;
        auto d = sinopel::Dizionario::apri(QStringLiteral("it_IT"), &errore);
        if (!d)
            qFatal("%s", qPrintable(errore));
        return d;
    }();
    return *d;
}

// Paragraphs of twenty words (the suggestions of an unknown word cost tens of milliseconds once, and would hide
// the walk).
QString testo(int parole) {
    const QString frase = QStringLiteral("La ditta ha registrato la fattura del fornitore nel libro giornale e ha "
                                         "pagato il saldo con un bonifico bancario ieri mattina");
    QString t;
    for (int i = 0; i < parole / 20; ++i)
        t += frase + u'\n';
    return t;
}

void BM_ControlloDocumento(benchmark::State& state) {
    const QString t = testo(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QTextDocument doc;
        doc.setPlainText(t);
        state.ResumeTiming();
        const auto esito = sinopel::controllaDocumento(doc, dizionario(), [](const QString&, const QStringList&) {
            return QString(); // every unknown word left as it is
        });
        benchmark::DoNotOptimize(esito.parole);
    }
    state.SetComplexityN(state.range(0));
    state.counters["parole/s"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ControlloDocumento)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
