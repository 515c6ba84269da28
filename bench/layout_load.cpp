// Reading a layout file through the print engine at 200 KB and 2 MB (the largest it reads), and the refusal of a
// 20 MB one. The time of the two reads should keep their ratio of sizes; the refusal should not depend on its size.
// Run: QT_QPA_PLATFORM=offscreen taskset -c 3 build/bench/bench_layout_load

#include "Mpu/LayoutTemplate.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A layout of field records with long masks, of about `bytes` bytes.
QString scriviModello(const QTemporaryDir& dir, qint64 bytes) {
    const QString path = dir.filePath(QStringLiteral("m%1.mod").arg(bytes));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QByteArray testa("FATTURA\r\n\r\n\r\n\r\n\r\n\r\n\r\n 100 \r\n 250 \r\n 5 \r\n 0 \r\n\r\n 0 \r\n");
    for (int i = 14; i <= 51; ++i)
        testa += "\r\n";
    f.write(testa);
    const QByteArray maschera(1000, '$');
    for (int i = 0; f.size() < bytes - 2200; ++i)
        f.write("\r\nC" + QByteArray::number(i) + "\r\nesempio\r\n" + maschera + "\r\n 10\r\n 20\r\nArial\r\n 10\r\n 0\r\n" +
                maschera + "\r\ndescr\r\n\r\n");
    return path;
}

void leggi(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = scriviModello(dir, state.range(0));
    for (auto _ : state) {
        tamrisk::LayoutTemplate t;
        benchmark::DoNotOptimize(tamrisk::loadTemplate(path, t));
        benchmark::DoNotOptimize(t.campi.size());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(leggi)->Arg(200 * 1024)->Arg(2 * 1024 * 1024 - 4096)->Arg(20 * 1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
