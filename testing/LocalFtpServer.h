#pragma once
// A real FTP server for tests: pyftpdlib on a free port of 127.0.0.1. Either anonymous read access to a folder, or
// one account, User and Password, with full rights on its own login folder root(), over plain FTP or with TLS
// required on the control and data channels (a self-signed certificate for 127.0.0.1). On the account a cut
// can be armed: the server then drops the connection once an upload has brought it that many bytes.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class LocalFtpServer {
public:
    static constexpr const char* User = "backup";
    static constexpr const char* Password = "servizio";

    LocalFtpServer() = default;
    ~LocalFtpServer() { stop(); }
    LocalFtpServer(const LocalFtpServer&) = delete;
    LocalFtpServer& operator=(const LocalFtpServer&) = delete;

    // Serves `folder` to anonymous readers; returns the base address "ftp://127.0.0.1:<port>/", empty (with a test
    // failure) when the server does not start.
    QString start(const QString& folder);
    // Serves root() to the account; returns the port, 0 (with a test failure) when the server does not start.
    int startAccount(bool tlsRequired = false);
    // The account with TLS required on the control channel, but a refusal (534) of the data channel's protection.
    int startAccountRefusingDataTls();
    // The certificate a client must trust to reach the account over TLS.
    QString certificate() const { return work_.filePath(QStringLiteral("cert.pem")); }
    void stop();

    // The account's login folder.
    QString root() const { return root_.path(); }
    // From now on, an upload that has sent `bytes` loses its connection; 0 disarms.
    void cutUploadsAfter(qint64 bytes);

private:
    int run(const QStringList& args);
    int startAccount(const QString& modo);

    QTemporaryDir root_;
    QTemporaryDir work_;
    QProcess process_;
};

} // namespace testing_support
