// The layouts shipped beside the programs and the list of their versions that a start reads to bring a working
// folder's unchanged copies up to date.
#include "testing/BuildPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMultiHash>
#include <gtest/gtest.h>

namespace {

QByteArray sha(const QString& file) {
    QFile f(file);
    QCryptographicHash h(QCryptographicHash::Sha256);
    return f.open(QIODevice::ReadOnly) && h.addData(&f) ? h.result().toHex() : QByteArray();
}

// A layout changed without its line in the list would never reach a folder that holds its present version.
TEST(LayoutSpediti, EveryShippedVersionIsInTheListOfVersions) {
    const QDir spediti(testing_support::inBuild(MPU_TEMPLATE_DIR));
    QFile elenco(spediti.filePath(QStringLiteral("layout-versions.txt")));
    ASSERT_TRUE(elenco.open(QIODevice::ReadOnly | QIODevice::Text)) << elenco.fileName().toStdString();
    QMultiHash<QString, QByteArray> versioni;
    while (!elenco.atEnd()) {
        const QList<QByteArray> campi = elenco.readLine().trimmed().split(' ');
        if (!campi.isEmpty() && !campi.front().startsWith('#') && campi.size() > 1)
            versioni.insert(QString::fromUtf8(campi.back()).toUpper(), campi.front());
    }
    const QStringList layout =
        spediti.entryList({QStringLiteral("*.mod"), QStringLiteral("*.eticf")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(layout.isEmpty());
    for (const QString& nome : layout) {
        const QByteArray h = sha(spediti.filePath(nome));
        EXPECT_TRUE(versioni.contains(nome.toUpper(), h))
            << "add to Mpu/templates/layout-versions.txt the line: " << h.toStdString() << "  " << nome.toStdString();
    }
}

} // namespace
