#pragma once
// A real SMTP server for tests: aiosmtpd on a free port of 127.0.0.1, run by the system's Python, plain, with
// STARTTLS or with TLS from the first byte (a self-signed certificate for 127.0.0.1). It keeps every message it
// receives and every login attempt; messages are read back with Python's email package. Only the login
// User/Password succeeds.

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing_support {

class LocalSmtpServer {
public:
    enum class Mode { Plain, StartTls, Smtps };
    static constexpr const char* User = "utente";
    static constexpr const char* Password = "segreta";

    LocalSmtpServer() = default;
    ~LocalSmtpServer() { stop(); }
    LocalSmtpServer(const LocalSmtpServer&) = delete;
    LocalSmtpServer& operator=(const LocalSmtpServer&) = delete;

    // Its address "127.0.0.1:<port>"; empty, with a test failure, when it cannot start.
    QString start(Mode mode = Mode::Plain);
    void stop();

    // The certificate a client must trust to reach the TLS modes.
    QString certificate() const { return work_.filePath(QStringLiteral("cert.pem")); }

    // Messages received, in order: "msg1.eml", "msg2.eml"...
    QStringList received() const;
    // The envelope of the n-th message (from 1): sender, then each recipient, one a line.
    QString envelope(int n) const;
    // One "<user> tls" or "<user> clear" line per login attempt; empty when none was tried.
    QString logins() const;
    // A received message as Python's email package reads it: subject, from, to, cc, receipt (the
    // Disposition-Notification-To), headers (lower case), defects, body (the plain text part, line feeds) and
    // attachments (name, type, hex of the bytes).
    QJsonObject parse(const QString& eml) const;

private:
    QString text(const QString& name) const;
    bool makeCertificate();

    QTemporaryDir inbox_;
    QTemporaryDir work_;
    QProcess process_;
};

} // namespace testing_support
