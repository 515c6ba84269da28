#pragma once
// The world of the backup program's tests: a working folder with a company, a real FTP server on 127.0.0.1 that
// requires TLS, the account database (SQLite through its ODBC driver) with one user, the service settings pointing
// at both, a keyring of its own, and scripted dialogs.

#include "platform/keyring/Keyring.h"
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

// A keyring in memory; `refuse` stands for a desktop without one.
class MemoryKeyring final : public platform::SecretStore {
public:
    std::optional<QString> read(const QString& key) override {
        return kept.contains(key) ? std::optional<QString>(kept.value(key)) : std::nullopt;
    }
    bool write(const QString& key, const QString& secret) override {
        if (refuse)
            return false;
        kept.insert(key, secret);
        return true;
    }
    void remove(const QString& key) override { kept.remove(key); }

    QMap<QString, QString> kept;
    bool refuse = false;
};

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
    MemoryKeyring keyring;
    testing_support::LocalFtpServer ftp;
    testing_support::ScriptedDialogs dialogs;
    QTemporaryDir scratch;
    QString accountDb;
};

} // namespace orlevant_test
