// Messages go to a real SMTP server (aiosmtpd on 127.0.0.1) and are read back with Python's email package.
#include "platform/mail/MailSender.h"
#include "testing/LocalSmtpServer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::MailMessage;
using platform::MailSender;
using platform::SmtpServer;

namespace {

// With the defaults the result means no login and the system's own certificate list; the tests add
// only what they are about.
SmtpServer at(const QString& address, const QString& user = {}, const QString& password = {},
              const QString& caFile = {}) {
    SmtpServer s;
    s.address = address;
    s.user = user;
    s.password = password;
    s.caFile = caFile;
    return s;
}

// GoogleTest makes a new fixture object for each test, so every test has its own empty folder and
// its own server, which runs only after the test calls start() with the mode it needs.
class MailSenderTest : public ::testing::Test {
protected:
    using Mode = testing_support::LocalSmtpServer::Mode;

    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // The file is closed on return, so its bytes are on disk before a test attaches it.
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        QFile f(work.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    // A message that send() accepts as it stands. Tests change one field of it, so that a refusal
    // can come only from that field.
    MailMessage invoice() const {
        MailMessage m;
        m.from = QStringLiteral("studio@example.it");
        m.to = {QStringLiteral("cliente@example.com")};
        m.subject = QStringLiteral("Fattura n. 12");
        m.body = QStringLiteral("In allegato la fattura.");
        return m;
    }

    QTemporaryDir work;
    testing_support::LocalSmtpServer server;
};

TEST_F(MailSenderTest, TextAndPdfAttachmentArriveIntact) {
    const QString address = server.start();
    ASSERT_FALSE(address.isEmpty());
    QByteArray pdf("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    // 7 and 256 share no factor, so every run of 256 bytes holds each byte value once, zero, CR
    // and LF included. An attachment sent as text or cut at a zero byte would not come back equal.
    for (int i = 0; i < 70000; ++i)
        pdf += char(i * 7 % 256);
    MailMessage m;
    m.from = QStringLiteral("studio@example.it");
    m.to = {QStringLiteral("cliente@example.com")};
    m.cc = {QStringLiteral("copia@example.com")};
    // Has accents and more than 45 bytes, so encodeSubject has to split it into several encoded
    // words that must read back as one text.
    m.subject = QStringLiteral("Fattura n. 12 del 31/01/2026 – società «Città di Castello» più IVA");
    // Non-ASCII characters and a line of 200 letters force quoted-printable to escape and to break
    // lines; the comparison below shows that both are undone on reading.
    m.body = QStringLiteral("Gentile cliente,\n\nin allegato la fattura di gennaio: 1.234,50 €.\n"
                            "Una riga lunga: ") +
             QString(200, 'x') + QStringLiteral("\nCordiali saluti");
    m.attachments = {writeFile("fattura.pdf", pdf)};
    m.returnReceipt = true;
    MailSender sender;
    std::vector<int> progress;
    sender.onProgress = [&](int p) { progress.push_back(p); };

    ASSERT_TRUE(sender.send(at(address), m)) << sender.lastError().toStdString();

    ASSERT_EQ(server.received(), QStringList{"msg1.eml"});
    // The envelope lists the sender, then those in To and Cc. A copy named only in the header
    // would never be delivered, which is why this is checked apart from the headers.
    EXPECT_EQ(server.envelope(1), "studio@example.it\ncliente@example.com\ncopia@example.com");
    const QJsonObject mail = server.parse("msg1.eml");
    EXPECT_EQ(mail["subject"].toString(), m.subject);
    EXPECT_EQ(mail["from"].toString(), "studio@example.it");
    EXPECT_EQ(mail["to"].toString(), "cliente@example.com");
    EXPECT_EQ(mail["cc"].toString(), "copia@example.com");
    EXPECT_EQ(mail["receipt"].toString(), "studio@example.it");
    EXPECT_EQ(mail["body"].toString().toStdString(), m.body.toStdString());
    EXPECT_EQ(mail["defects"].toArray(), QJsonArray()) << "the message is well formed";
    const QJsonArray headers = mail["headers"].toArray();
    // send() writes some of these headers and libcurl adds others such as MIME-Version; a count of
    // 2 would mean that both wrote the same one.
    for (const char* once : {"date", "message-id", "mime-version", "subject", "from", "to"})
        EXPECT_EQ(std::count(headers.begin(), headers.end(), QJsonValue(once)), 1) << once;
    const QJsonArray attachments = mail["attachments"].toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments[0]["name"].toString(), "fattura.pdf");
    EXPECT_EQ(attachments[0]["type"].toString(), "application/pdf");
    EXPECT_EQ(attachments[0]["hex"].toString().toLatin1(), pdf.toHex()) << "attachment bytes unchanged";
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    // Percentages may repeat but not go back. The closing 100 comes from send() itself after the
    // server has accepted the message.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

// The server starts in its default mode, without TLS. The refusal must come before the login, so
// the test looks at the server's record of logins as well as at the error text.
TEST_F(MailSenderTest, PasswordIsNeverSentToAServerWithoutTls) {
    const QString address = server.start();
    ASSERT_FALSE(address.isEmpty());
    MailSender sender;
    EXPECT_FALSE(sender.send(at(address, "utente", "segreta"), invoice()));
    EXPECT_EQ(sender.lastError(),
              "Il server SMTP non offre una connessione cifrata: la password non viene inviata in chiaro");
    EXPECT_TRUE(server.logins().isEmpty()) << "no login was even tried";
    EXPECT_TRUE(server.received().isEmpty());
}

TEST_F(MailSenderTest, StartTlsWithATrustedCertificateLogsInAndSends) {
    const QString address = server.start(Mode::StartTls);
    ASSERT_FALSE(address.isEmpty());
    MailSender sender;
    // The test server's certificate is not in the system's list, so it is passed as caFile; the
    // check of certificate and host name stays on.
    SmtpServer smtp = at(address, "utente", "segreta", server.certificate());

    ASSERT_TRUE(sender.send(smtp, invoice())) << sender.lastError().toStdString();
    EXPECT_EQ(server.logins(), "utente tls\n");
    EXPECT_EQ(server.received(), QStringList{"msg1.eml"});

    // The same sender object is used again after a success: it must report the new failure, and
    // the server must still hold only the first message.
    smtp.password = QStringLiteral("sbagliata");
    EXPECT_FALSE(sender.send(smtp, invoice())) << "a refused login is a failed send";
    EXPECT_FALSE(sender.lastError().isEmpty());
    EXPECT_EQ(server.received(), QStringList{"msg1.eml"});
}

TEST_F(MailSenderTest, SmtpsSpeaksTlsFromTheFirstByte) {
    const QString address = server.start(Mode::Smtps);
    ASSERT_FALSE(address.isEmpty());
    MailSender sender;
    // The scheme has to ask for implicit TLS here, as targetOf otherwise chooses it only for port
    // 465.
    ASSERT_TRUE(sender.send(at("smtps://" + address, "utente", "segreta", server.certificate()), invoice()))
        << sender.lastError().toStdString();
    EXPECT_EQ(server.logins(), "utente tls\n");
    EXPECT_EQ(server.received(), QStringList{"msg1.eml"});
}

TEST_F(MailSenderTest, AnUntrustedCertificateIsRefused) {
    const QString address = server.start(Mode::StartTls);
    ASSERT_FALSE(address.isEmpty());
    // Without a login TLS is optional, with one it is required. In both cases a certificate that
    // fails the check must end the send, not lead to an unencrypted one.
    for (const QString& user : {QString(), QStringLiteral("utente")}) {
        SCOPED_TRACE(user.isEmpty() ? "without login" : "with login");
        MailSender sender;
        EXPECT_FALSE(sender.send(at(address, user, "segreta"), invoice()));
        EXPECT_FALSE(sender.lastError().isEmpty());
    }
    EXPECT_TRUE(server.logins().isEmpty());
    EXPECT_TRUE(server.received().isEmpty());
}

TEST_F(MailSenderTest, LineBreaksCannotAddHeadersOrRecipients) {
    const QString address = server.start();
    ASSERT_FALSE(address.isEmpty());
    const QString injected = QStringLiteral("\r\nBcc: spia@example.com");
    struct Case {
        const char* what;
        std::function<void(MailMessage&)> change;
    };
    // Each case spoils one address field. The refusal comes from validAddress before a connection
    // is opened, so the server must have received nothing after the loop.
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
    EXPECT_TRUE(server.received().isEmpty());

    // A subject is text: its line breaks become blanks, and nothing after them becomes a header.
    MailMessage m = invoice();
    m.subject = "Fattura 12" + injected + "\nX-Priority: 1";
    MailSender sender;
    ASSERT_TRUE(sender.send(at(address), m)) << sender.lastError().toStdString();
    const QJsonObject mail = server.parse("msg1.eml");
    // The carriage return and the line feed each become one blank, hence two blanks before "Bcc:"
    // and one before "X-Priority".
    EXPECT_EQ(mail["subject"].toString(), "Fattura 12  Bcc: spia@example.com X-Priority: 1");
    EXPECT_FALSE(mail["headers"].toArray().contains("bcc"));
    EXPECT_FALSE(mail["headers"].toArray().contains("x-priority"));
    EXPECT_EQ(server.envelope(1), "studio@example.it\ncliente@example.com");
}

TEST_F(MailSenderTest, FailuresAreReportedWithAReason) {
    MailMessage missing = invoice();
    missing.attachments = {work.filePath("nonesiste.pdf")};
    // An empty expected text marks the case whose wording comes from libcurl: there only the
    // presence of a reason is checked. The missing attachment and the missing recipient are found
    // before connecting, so the dead address does not hide them.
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

// Blanks around an address are trimmed, and separators with nothing between them give an empty
// list, not empty addresses.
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
