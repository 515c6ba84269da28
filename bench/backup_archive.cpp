// The backup archive of a working folder: an ordinary company (its two archives, 4 MB in all, and 200 documents of
// 8 KB in 10 folders), and one ten times larger in both. The time should keep the ratio of sizes: what each file
// costs beyond its bytes (its opening, the checks of what it is) must stay small beside its compression.
// Run: taskset -c 3 build/bench/bench_backup_archive

#include "tools/Orlevant/BackupRemoto.h"
#include "tools/Orlevant/ZipFolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Bytes that compress about as a company's pages do: runs of repeated text among random ones.
QByteArray contenuto(qint64 n, quint32 seed) {
    QRandomGenerator g(seed);
    QByteArray b(n, Qt::Uninitialized);
    for (qint64 i = 0; i < n; ++i)
        b[i] = (i / 64) % 3 == 0 ? char(g.generate()) : char('A' + (i % 23));
    return b;
}

void scrivi(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// A working folder of `scala` ordinary companies' worth of data.
void cartellaDiLavoro(const QString& w, int scala) {
    scrivi(w + QStringLiteral("/Contabilita/Ditta.ini"), "[Archivi]\r\nContabilita=Cont32.mdb\r\n");
    scrivi(w + QStringLiteral("/Ditta/Cont32.mdb"), contenuto(qint64(3) * scala << 20, 1));
    scrivi(w + QStringLiteral("/Ditta/Scad32.mdb"), contenuto(qint64(1) * scala << 20, 2));
    for (int f = 0; f < 10 * scala; ++f)
        for (int d = 0; d < 20; ++d)
            scrivi(w + QStringLiteral("/Ditta/Documenti/%1/Doc%2.pdf").arg(f).arg(d), contenuto(8192, f * 20 + d));
}

void archivio(benchmark::State& state) {
    QTemporaryDir dir;
    const QString w = dir.filePath(QStringLiteral("W")), zip = dir.filePath(QStringLiteral("b.zip"));
    cartellaDiLavoro(w, int(state.range(0)));
    for (auto _ : state) {
        QString error;
        if (!orlevant::compressFolder(w, zip, orlevant::leftOutOfBackups, {}, &error))
            state.SkipWithError(qPrintable(error));
    }
}

} // namespace

BENCHMARK(archivio)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
