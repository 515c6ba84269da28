#pragma once
// Sends one message (text and file attachments) to an SMTP server.
//
// Transport security: the server is reached with implicit TLS (SMTPS) when asked for or on port 465, otherwise
// STARTTLS is used whenever the server offers it, always with the certificate and host name checked. A message
// with a password is sent only over TLS: a server that offers none is refused before anything is said about the
// login. The password is handed to the transport and to nothing else: never logged, never written.

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

struct SmtpServer {
    // "host", "host:port", or a URL "smtp://host:port" / "smtps://host:port".
    QString address;
    // Empty user: no login.
    QString user;
    QString password;
    // Certificates to trust (PEM) in place of the system's list; for a server with a certificate of its own.
    QString caFile;
    int timeoutSeconds = 60;
};

struct MailMessage {
    QString from;
    QStringList to;
    QStringList cc;
    QString subject;
    QString body;
    QStringList attachments; // file paths, attached in this order
    bool returnReceipt = false;
};

class MailSender {
public:
    // True when the server accepted the message; otherwise lastError() says why.
    bool send(const SmtpServer& server, const MailMessage& message);
    QString lastError() const { return lastError_; }

    // Called with the percentage of the message sent so far, 0 to 100.
    std::function<void(int)> onProgress;

    // Splits a list of addresses separated by "," or ";" and drops the empty ones, so that a copy box left empty
    // ("cliente@example.com,") gives the one address.
    static QStringList splitAddresses(const QString& text);

    // A subject fit for the header: line breaks and other control characters become blanks, so a subject cannot
    // add headers of its own; non-ASCII text is encoded as RFC 2047 words.
    static QByteArray encodeSubject(const QString& subject);

private:
    QString lastError_;
};

} // namespace platform
