#pragma once
// A real FTP server for tests: pyftpdlib on a free port of 127.0.0.1, giving anonymous read access to a folder.

#include <QProcess>
#include <QString>

namespace testing_support {

class LocalFtpServer {
public:
    LocalFtpServer() = default;
    ~LocalFtpServer() { stop(); }
    LocalFtpServer(const LocalFtpServer&) = delete;
    LocalFtpServer& operator=(const LocalFtpServer&) = delete;

    // Serves `folder`; returns the base address "ftp://127.0.0.1:<port>/", empty (with a test failure) when the
    // server does not start.
    QString start(const QString& folder);
    void stop();

private:
    QProcess process_;
};

} // namespace testing_support
