#include "tools/Orlevant/tests/OrlevantWorld.h"

#include "Globale/Cripta.h"
#include "platform/Settings.h"
#include "testing/FastPasswordHashing.h"
#include "tools/Orlevant/BackupUtenti.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <sqlcipher/sqlite3.h>

namespace orlevant_test {

QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> out;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isDir()) {
            out.insert(root.relativeFilePath(path) + QLatin1Char('/'), {});
        } else {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            out.insert(root.relativeFilePath(path), f.readAll());
        }
    }
    return out;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

void OrlevantWorld::SetUp() {
    ASSERT_TRUE(scratch.isValid());
    platform::installSecretStore(&keyring);
    const int port = ftp.startAccount(/*tlsRequired=*/true);
    ASSERT_NE(port, 0);
    accountDb = scratch.filePath(QStringLiteral("servizio.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(accountDb).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE BackupUtenti (cod INTEGER, Password TEXT, MAXbackup INTEGER, "
                           "MaxSize INTEGER)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    addAccount(7, quendal::HashPassword(kPassword), 3, 100);

    const QString app = QStringLiteral("Orlevant"), s = QStringLiteral("Servizio");
    platform::Settings::save(app, s, QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
    platform::Settings::save(app, s, QStringLiteral("Porta"), QString::number(port));
    platform::Settings::save(app, s, QStringLiteral("UtenteFtp"), QString::fromLatin1(ftp.User));
    platform::Settings::save(app, s, QStringLiteral("PasswordFtp"), QString::fromLatin1(ftp.Password));
    platform::Settings::save(app, s, QStringLiteral("CertificatiCA"), ftp.certificate());
    platform::Settings::save(app, s, QStringLiteral("AttesaRisposta"), QStringLiteral("20"));
    platform::Settings::save(app, s, QStringLiteral("DriverOdbc"), QStringLiteral("SQLite3"));
    platform::Settings::save(app, s, QStringLiteral("SqlDatabase"), accountDb);

    // Something of everything a working folder holds: nested files, an empty folder, work files left out.
    writeFile(company.companyDir() + QStringLiteral("/Documenti/fattura 1.pdf"), QByteArray(70000, '\x5a'));
    writeFile(company.workDir() + QStringLiteral("/Utenti/Drosil.ini"), "[Menu]\nA=1\n");
    QDir().mkpath(company.workDir() + QStringLiteral("/Vuota"));
    writeFile(company.companyDir() + QStringLiteral("/Cont32.tmp"), "lavoro");
    writeFile(company.companyDir() + QStringLiteral("/copia.TMP2"), "lavoro");
}

void OrlevantWorld::TearDown() {
    ftp.stop();
    platform::installSecretStore(nullptr);
}

void OrlevantWorld::addAccount(qint64 cod, const QString& passwordColumn, int maxBackup, int maxSize) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(accountDb).constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO BackupUtenti VALUES (?, ?, ?, ?)", -1, &st, nullptr), SQLITE_OK);
    const QByteArray pw = passwordColumn.toUtf8();
    sqlite3_bind_int64(st, 1, cod);
    sqlite3_bind_text(st, 2, pw.constData(), static_cast<int>(pw.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 3, maxBackup);
    sqlite3_bind_int(st, 4, maxSize);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

QStringList OrlevantWorld::backupsOnServer() const {
    return QDir(userFolder()).entryList(QDir::Files, QDir::Name);
}

} // namespace orlevant_test
