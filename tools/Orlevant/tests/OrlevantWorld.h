#pragma once
// The world of the backup program's tests: a working folder with a company, a real FTP server on 127.0.0.1, the
// account database (SQLite through its ODBC driver) with one user, the service settings pointing at both, and
// scripted dialogs.

#include "testing/LocalFtpServer.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orlevant_test {

inline const QString kCode = QStringLiteral("007");
inline const QString kPassword = QStringLiteral("parola d'accesso");

// Every file under `folder` with its bytes, by relative path; folders as "name/" with no bytes.
QMap<QString, QByteArray> snapshot(const QString& folder);

void writeFile(const QString& path, const QByteArray& bytes);

class OrlevantWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a user to the account database; `passwordColumn` is stored as it is.
    void addAccount(qint64 cod, const QString& passwordColumn, int maxBackup, int maxSize);
    // The backups on the server for the user, by name.
    QStringList backupsOnServer() const;
    QString userFolder() const { return ftp.root() + QLatin1Char('/') + kCode; }

    testing_support::TempCompany company;
    testing_support::LocalFtpServer ftp;
    testing_support::ScriptedDialogs dialogs;
    QTemporaryDir scratch;
    QString accountDb;
};

} // namespace orlevant_test
