/*
 * Runs an aiosmtpd script in a child Python process and reads back the files it leaves in the
 * inbox folder. start() passes the mode, login and certificate as arguments and takes the port
 * from the script's first line. The script writes a message and its envelope before it answers
 * 250, so a test can read both as soon as its client has been told of success. parse() uses a
 * second, short-lived script to turn a stored message into JSON.
 */
#include "testing/LocalSmtpServer.h"

#include "testing/SystemPython.h"
#include "testing/TestCertificate.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace testing_support {

namespace {

// Writes every message to msgN.eml and its envelope to envN.txt, every login attempt to auth.txt. Prints its port
// once it is listening.
const char* const kServer = R"PY(
import os, socket, ssl, sys, time
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

out, mode, user, password = sys.argv[1], sys.argv[2], sys.argv[3].encode(), sys.argv[4].encode()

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
    return AuthResult(success=auth_data.login == user and auth_data.password == password, handled=False)

s = socket.socket()
s.bind(('127.0.0.1', 0))
port = s.getsockname()[1]
s.close()
kwargs = dict(authenticator=authenticate, auth_require_tls=False)
if mode != 'plain':
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(sys.argv[5], sys.argv[6])
    if mode == 'starttls':
        kwargs.update(tls_context=context, require_starttls=True, auth_require_tls=True)
    else:
        kwargs.update(ssl_context=context)
controller = Controller(Handler(), hostname='127.0.0.1', port=port, **kwargs)
controller.start()
print(port, flush=True)
while True:
    time.sleep(3600)
)PY";

// Prints one JSON object for the message file given as argument. Attachment bytes travel as hex,
// because JSON has no type for them. Defects are collected from every part, not just the
// outermost. A missing cc or receipt gives an empty string, a missing subject, from or to the text
// "None", and a message without a plain text part a null body.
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

} // namespace

QString LocalSmtpServer::start(Mode mode) {
    // The inbox stays across restarts while the script counts from 1 again: a new msg1.eml
    // replaces the old one, and auth.txt is appended to.
    stop();
    QStringList args{QStringLiteral("-c"), QString::fromUtf8(kServer), inbox_.path()};
    args << (mode == Mode::Plain      ? QStringLiteral("plain")
             : mode == Mode::StartTls ? QStringLiteral("starttls")
                                      : QStringLiteral("smtps"));
    args << QString::fromLatin1(User) << QString::fromLatin1(Password);
    // The script loads the certificate and key from arguments 5 and 6 in the TLS modes only.
    if (mode != Mode::Plain) {
        if (!makeCertificate())
            return {};
        args << certificate() << work_.filePath(QStringLiteral("key.pem"));
    }
    process_.start(systemPython(), args);
    // The port is printed after the controller has started, so the first output also means that
    // clients can connect.
    if (!process_.waitForReadyRead(20000)) {
        ADD_FAILURE() << "SMTP server did not start: " << process_.readAllStandardError().toStdString();
        return {};
    }
    return QStringLiteral("127.0.0.1:%1").arg(QString::fromLatin1(process_.readLine()).trimmed());
}

void LocalSmtpServer::stop() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool LocalSmtpServer::makeCertificate() {
    return makeTestCertificate(certificate(), work_.filePath(QStringLiteral("key.pem")));
}

QStringList LocalSmtpServer::received() const {
    // The pattern leaves out the envelopes and auth.txt, which lie in the same folder.
    return QDir(inbox_.path()).entryList({QStringLiteral("msg*.eml")}, QDir::Files, QDir::Name);
}

QString LocalSmtpServer::envelope(int n) const {
    return text(QStringLiteral("env%1.txt").arg(n));
}

QString LocalSmtpServer::logins() const {
    // The script notes an attempt before its result is known, so refused logins are listed too.
    return text(QStringLiteral("auth.txt"));
}

QString LocalSmtpServer::text(const QString& name) const {
    QFile f(inbox_.filePath(name));
    // A file that is not there reads as empty text, which is how logins() reports that nobody
    // tried.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QJsonObject LocalSmtpServer::parse(const QString& eml) const {
    QProcess p;
    p.start(systemPython(), {QStringLiteral("-c"), QString::fromUtf8(kParse), inbox_.filePath(eml)});
    // A failure is recorded but does not stop here: without valid output fromJson gives a null
    // document, and the caller gets an empty object.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        ADD_FAILURE() << "cannot read " << eml.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace testing_support
