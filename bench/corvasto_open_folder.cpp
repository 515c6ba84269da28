// What a company's folder costs the opening of its files: the accounting and the due-date archive opened in one
// engine and closed, again and again, in a folder that holds 40 and then 400 other files, a tenth of them journals
// left beside other programs' files; each the fastest of 5 rounds of 200 openings.
// Run: build/bench/bench_corvasto_open_folder

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>

namespace {

void write(const QString& p, const QByteArray& content) {
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(content);
}

QString database(const QString& p) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(p).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE T (Id INTEGER PRIMARY KEY, C TEXT(20)); INSERT INTO T (C) VALUES ('uno')", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    return p;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    double perOpen[2] = {};
    int k = 0;
    for (const int others : {40, 400}) {
        QTemporaryDir dir;
        const QString cont = database(dir.filePath(QStringLiteral("Cont32.mdb")));
        const QString scad = database(dir.filePath(QStringLiteral("Scad32.mdb")));
        // A journal SQLite would take for one is a header of 512 bytes beside a file that is not empty.
        for (int i = 0; i < others; ++i)
            if (i % 10 == 0) {
                write(dir.filePath(QStringLiteral("altro%1").arg(i)), QByteArray(4096, 'a'));
                write(dir.filePath(QStringLiteral("altro%1-journal").arg(i)), QByteArray(512, '\x01'));
            } else {
                write(dir.filePath(QStringLiteral("file%1.txt").arg(i)), QByteArray(100, 'x'));
            }
        double best = 1e9;
        for (int round = 0; round < 5; ++round) {
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < 200; ++i) {
                MEngine e;
                auto a = e.OpenDatabase(cont);
                auto b = e.OpenDatabase(scad);
                b->mClose();
                a->mClose();
            }
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        perOpen[k++] = best / 200;
        std::printf("%d other files: %.3f ms a company opening\n", others, best / 200 * 1e3);
    }
    std::printf("400 other files / 40: %.2f\n", perOpen[1] / perOpen[0]);
    return 0;
}
