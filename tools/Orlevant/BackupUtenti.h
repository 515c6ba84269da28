#pragma once
// The account check of the backup service, through ODBC: the row of table BackupUtenti with the user's code, whose
// Password holds the suite's salted Argon2id hash of the user's password (quendal::HashPassword); the typed password
// is checked against it.

#include <QString>

namespace orlevant {

struct OdbcSettings {
    QString driver = QStringLiteral("SQL Server");
    QString server;   // server address
    QString instance; // instance name; empty for the default one
    QString database;
    QString user;
    QString password;
    int loginSeconds = 30;
};

// The connection text for `s`, each value quoted as ODBC requires.
QString connectionText(const OdbcSettings& s);

struct Account {
    int MAXbackup = 0;
    int MaxSize = 0; // millions of bytes
};

enum class AccountCheck { Found, NotFound, Error };

// Looks `code` up and checks `password` against the stored hash. `error` tells what failed on Error (for the log).
AccountCheck checkAccount(const OdbcSettings& s, qint64 code, const QString& password, Account* account,
                          QString* error);

} // namespace orlevant
