// Messages go to a real SMTP server (aiosmtpd on 127.0.0.1) and are read back with Python's email package.
#include "platform/mail/MailSender.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::MailMessage;
using platform::MailSender;
using platform::SmtpServer;

namespace {

// Writes every message it receives to msgN.eml and its envelope to envN.txt, every login attempt to auth.txt.
// Accepts the login utente/segreta. Prints its port once it is listening.
const char* const kServer = R"PY(
import os, socket, ssl, sys, time
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

out, mode = sys.argv[1], sys.argv[2]

class Handler:
    count = 0
    async def handle_DATA(self, server, session, envelope):
        Handler.count += 1
        with open(os.path.join(out, 'msg%d.eml' % Handler.count), 'wb') as f:
            f.write(envelope.original_content)
        with open(os.path.join(out, 'env%d.txt' % Handler.count), 'w') as f:
            f.write('\n'.join([envelope.mail_from] + envelope.rcpt_tos))
        return '250 OK'

def authenticate(server, session, envelope, mechanism, auth_data):
    with open(os.path.join(out, 'auth.txt'), 'a') as f:
        f.write('%s %s\n' % (auth_data.login.decode(), 'tls' if session.ssl or mode == 'smtps' else 'clear'))
    return AuthResult(success=auth_data.login == b'utente' and auth_data.password == b'segreta', handled=False)

s = socket.socket()
s.bind(('127.0.0.1', 0))
port = s.getsockname()[1]
s.close()
kwargs = dict(authenticator=authenticate, auth_require_tls=False)
if mode == 'starttls':
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(sys.argv[3], sys.argv[4])
    kwargs.update(tls_context=context, require_starttls=True, auth_require_tls=True)
if mode == 'smtps':
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(sys.argv[3], sys.argv[4])
    kwargs.update(ssl_context=context)
controller = Controller(Handler(), hostname='127.0.0.1', port=port, **kwargs)
controller.start()
print(port, flush=True)
while True:
    time.sleep(3600)
)PY";

// The message as Python's email package reads it, as JSON.
const char* const kParse = R"PY(
import email, json, sys
from email import policy
m = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=policy.default)
body = m.get_body(('plain',))
print(json.dumps({
    'subject': str(m['subject']), 'from': str(m['from']), 'to': str(m['to']), 'cc': str(m['cc'] or ''),
    'receipt': str(m['disposition-notification-to'] or ''),
    'headers': [k.lower() for k in m.keys()],
    'defects': [type(d).__name__ for p in m.walk() for d in p.defects],
    # SMTP carries lines ended by CR LF; a reader shows them as line breaks.
    'body': body.get_content().replace('\r\n', '\n') if body is not None else None,
    'attachments': [{'name': p.get_filename(), 'type': p.get_content_type(), 'hex': p.get_content().hex()}
                    for p in m.iter_attachments()],
}))
)PY";

SmtpServer at(const QString& address, const QString& user = {}, const QString& password = {},
              const QString& caFile = {}) {
    SmtpServer s;
    s.address = address;
    s.user = user;
    s.password = password;
    s.caFile = caFile;
    return s;
}

QString python() {
    // The system interpreter is the one the Debian package of aiosmtpd installs into.
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

class MailSenderTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (server.state() != QProcess::NotRunning) {
            server.kill();
            server.waitForFinished(5000);
        }
    }

    // Starts the server: "plain" (no TLS), "starttls" or "smtps" (TLS from the start), with a certificate and key
    // for the last two. Answers its address.
    QString start(const QString& kind = QStringLiteral("plain")) {
        const QStringList mode = kind == "plain"
                                     ? QStringList{kind}
                                     : QStringList{kind, work.filePath("cert.pem"), work.filePath("key.pem")};
        server.start(python(), QStringList{"-c", kServer, inbox.path()} + mode);
        if (!server.waitForReadyRead(20000)) {
            ADD_FAILURE() << "SMTP server did not start: " << server.readAllStandardError().toStdString();
            return {};
        }
        return QStringLiteral("127.0.0.1:%1").arg(QString::fromLatin1(server.readLine()).trimmed());
    }

    // A self-signed certificate for 127.0.0.1: cert.pem, key.pem.
    void makeCertificate() {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                       "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", work.filePath("key.pem"), "-out",
                       work.filePath("cert.pem")});
        ASSERT_TRUE(openssl.waitForFinished(60000));
        ASSERT_EQ(openssl.exitCode(), 0);
    }

    QStringList received() const { return QDir(inbox.path()).entryList({"msg*.eml"}, QDir::Files, QDir::Name); }

    QString readText(const QString& name) const {
        QFile f(inbox.filePath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QJsonObject parse(const QString& eml) const {
        QProcess p;
        p.start(python(), {"-c", kParse, inbox.filePath(eml)});
        p.waitForFinished(30000);
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }

    QString writeFile(const QString& name, const QByteArray& bytes) const {
        QFile f(work.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    MailMessage invoice() const {
        MailMessage m;
        m.from = QStringLiteral("studio@example.it");
        m.to = {QStringLiteral("cliente@example.com")};
        m.subject = QStringLiteral("Fattura n. 12");
        m.body = QStringLiteral("In allegato la fattura.");
        return m;
    }

    QTemporaryDir inbox;
    QTemporaryDir work;
    QProcess server;
};

TEST_F(MailSenderTest, TextAndPdfAttachmentArriveIntact) {
    const QString address = start();
    ASSERT_FALSE(address.isEmpty());
    QByteArray pdf("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    for (int i = 0; i < 70000; ++i)
        pdf += char(i * 7 % 256);
    MailMessage m;
    m.from = QStringLiteral("studio@example.it");
    m.to = {QStringLiteral("cliente@example.com")};
    m.cc = {QStringLiteral("copia@example.com")};
    m.subject = QStringLiteral("Fattura n. 12 del 31/01/2026 – società «Città di Castello» più IVA");
    m.body = QStringLiteral("Gentile cliente,\n\nin allegato la fattura di gennaio: 1.234,50 €.\n"
                            "Una riga lunga: ") +
             QString(200, 'x') + QStringLiteral("\nCordiali saluti");
    m.attachments = {writeFile("fattura.pdf", pdf)};
    m.returnReceipt = true;
    MailSender sender;
    std::vector<int> progress;
    sender.onProgress = [&](int p) { progress.push_back(p); };

    ASSERT_TRUE(sender.send(at(address), m)) << sender.lastError().toStdString();

    ASSERT_EQ(received(), QStringList{"msg1.eml"});
    EXPECT_EQ(readText("env1.txt"), "studio@example.it\ncliente@example.com\ncopia@example.com");
    const QJsonObject mail = parse("msg1.eml");
    EXPECT_EQ(mail["subject"].toString(), m.subject);
    EXPECT_EQ(mail["from"].toString(), "studio@example.it");
    EXPECT_EQ(mail["to"].toString(), "cliente@example.com");
    EXPECT_EQ(mail["cc"].toString(), "copia@example.com");
    EXPECT_EQ(mail["receipt"].toString(), "studio@example.it");
    EXPECT_EQ(mail["body"].toString().toStdString(), m.body.toStdString());
    EXPECT_EQ(mail["defects"].toArray(), QJsonArray()) << "the message is well formed";
    const QJsonArray headers = mail["headers"].toArray();
    for (const char* once : {"date", "message-id", "mime-version", "subject", "from", "to"})
        EXPECT_EQ(std::count(headers.begin(), headers.end(), QJsonValue(once)), 1) << once;
    const QJsonArray attachments = mail["attachments"].toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments[0]["name"].toString(), "fattura.pdf");
    EXPECT_EQ(attachments[0]["type"].toString(), "application/pdf");
    EXPECT_EQ(attachments[0]["hex"].toString().toLatin1(), pdf.toHex()) << "attachment bytes unchanged";
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(MailSenderTest, PasswordIsNeverSentToAServerWithoutTls) {
    const QString address = start();
    ASSERT_FALSE(address.isEmpty());
    MailSender sender;
    EXPECT_FALSE(sender.send(at(address, "utente", "segreta"), invoice()));
    EXPECT_EQ(sender.lastError(),
              "Il server SMTP non offre una connessione cifrata: la password non viene inviata in chiaro");
    EXPECT_FALSE(QFile::exists(inbox.filePath("auth.txt"))) << "no login was even tried";
    EXPECT_TRUE(received().isEmpty());
}

TEST_F(MailSenderTest, StartTlsWithATrustedCertificateLogsInAndSends) {
    makeCertificate();
    const QString address = start(QStringLiteral("starttls"));
    ASSERT_FALSE(address.isEmpty());
    MailSender sender;
    SmtpServer smtp = at(address, "utente", "segreta", work.filePath("cert.pem"));

    ASSERT_TRUE(sender.send(smtp, invoice())) << sender.lastError().toStdString();
    EXPECT_EQ(readText("auth.txt"), "utente tls\n");
    EXPECT_EQ(received(), QStringList{"msg1.eml"});

    smtp.password = QStringLiteral("sbagliata");
    EXPECT_FALSE(sender.send(smtp, invoice())) << "a refused login is a failed send";
    EXPECT_FALSE(sender.lastError().isEmpty());
    EXPECT_EQ(received(), QStringList{"msg1.eml"});
}

TEST_F(MailSenderTest, SmtpsSpeaksTlsFromTheFirstByte) {
    makeCertificate();
    const QString address = start(QStringLiteral("smtps"));
    ASSERT_FALSE(address.isEmpty());
    MailSender sender;
    ASSERT_TRUE(sender.send(at("smtps://" + address, "utente", "segreta", work.filePath("cert.pem")), invoice()))
        << sender.lastError().toStdString();
    EXPECT_EQ(readText("auth.txt"), "utente tls\n");
    EXPECT_EQ(received(), QStringList{"msg1.eml"});
}

TEST_F(MailSenderTest, AnUntrustedCertificateIsRefused) {
    makeCertificate();
    const QString address = start(QStringLiteral("starttls"));
    ASSERT_FALSE(address.isEmpty());
    for (const QString& user : {QString(), QStringLiteral("utente")}) {
        SCOPED_TRACE(user.isEmpty() ? "without login" : "with login");
        MailSender sender;
        EXPECT_FALSE(sender.send(at(address, user, "segreta"), invoice()));
        EXPECT_FALSE(sender.lastError().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(inbox.filePath("auth.txt")));
    EXPECT_TRUE(received().isEmpty());
}

TEST_F(MailSenderTest, LineBreaksCannotAddHeadersOrRecipients) {
    const QString address = start();
    ASSERT_FALSE(address.isEmpty());
    const QString injected = QStringLiteral("\r\nBcc: spia@example.com");
    struct Case {
        const char* what;
        std::function<void(MailMessage&)> change;
    };
    const Case refused[] = {
        {"recipient", [&](MailMessage& m) { m.to = {"cliente@example.com" + injected}; }},
        {"sender", [&](MailMessage& m) { m.from = "studio@example.it\nBcc: spia@example.com"; }},
        {"copy", [&](MailMessage& m) { m.cc = {"copia@example.com\rX-Altro: 1"}; }},
        {"two addresses in one", [&](MailMessage& m) { m.to = {"cliente@example.com, spia@example.com"}; }},
        {"no address", [&](MailMessage& m) { m.to = {""}; }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        MailMessage m = invoice();
        c.change(m);
        MailSender sender;
        EXPECT_FALSE(sender.send(at(address), m));
        EXPECT_TRUE(sender.lastError().startsWith("Indirizzo e-mail non valido")) << sender.lastError().toStdString();
    }
    EXPECT_TRUE(received().isEmpty());

    // A subject is text: its line breaks become blanks, and nothing after them becomes a header.
    MailMessage m = invoice();
    m.subject = "Fattura 12" + injected + "\nX-Priority: 1";
    MailSender sender;
    ASSERT_TRUE(sender.send(at(address), m)) << sender.lastError().toStdString();
    const QJsonObject mail = parse("msg1.eml");
    EXPECT_EQ(mail["subject"].toString(), "Fattura 12  Bcc: spia@example.com X-Priority: 1");
    EXPECT_FALSE(mail["headers"].toArray().contains("bcc"));
    EXPECT_FALSE(mail["headers"].toArray().contains("x-priority"));
    EXPECT_EQ(readText("env1.txt"), "studio@example.it\ncliente@example.com");
}

TEST_F(MailSenderTest, FailuresAreReportedWithAReason) {
    MailMessage missing = invoice();
    missing.attachments = {work.filePath("nonesiste.pdf")};
    const std::tuple<const char*, QString, MailMessage, QString> cases[] = {
        {"attachment missing", "127.0.0.1:1", missing, "Allegato non leggibile: " + work.filePath("nonesiste.pdf")},
        {"no server address", "", invoice(), "Server SMTP non valido: "},
        {"no server listening", "127.0.0.1:1", invoice(), ""},
        {"no recipient", "127.0.0.1:1",
         [&] {
             MailMessage m = invoice();
             m.to.clear();
             return m;
         }(),
         "Nessun destinatario"},
    };
    for (const auto& [what, address, message, error] : cases) {
        SCOPED_TRACE(what);
        MailSender sender;
        EXPECT_FALSE(sender.send(at(address), message));
        EXPECT_FALSE(sender.lastError().isEmpty());
        if (!error.isEmpty()) {
            EXPECT_EQ(sender.lastError(), error);
        }
    }
}

TEST(MailAddresses, SplitOnCommasAndSemicolonsDroppingEmptyOnes) {
    const std::pair<QString, QStringList> cases[] = {
        {"cliente@example.com,", {"cliente@example.com"}},
        {"cliente@example.com,copia@example.com", {"cliente@example.com", "copia@example.com"}},
        {" cliente@example.com ; copia@example.com ", {"cliente@example.com", "copia@example.com"}},
        {",,", {}},
        {"", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(MailSender::splitAddresses(text), expected) << text.toStdString();
}

} // namespace
