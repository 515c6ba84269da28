/*
 * Runs a pyftpdlib script in a child Python process and steers it from the test. The start methods
 * only choose a mode and its arguments; run() launches the script and reads the port it prints.
 * After that the two sides share the work folder, where the file "cut" carries the upload limit,
 * and the script's standard input, whose end makes the server exit when the test program dies.
 */
#include "testing/LocalFtpServer.h"

#include "testing/SystemPython.h"
#include "testing/TestCertificate.h"

#include <QFile>
#include <gtest/gtest.h>

namespace testing_support {

namespace {

// Prints its port once it is listening. On the account, plain or with TLS, the cut is read from the file "cut" of the
// work folder at each upload.
const char* const kServer = R"PY(
import logging, os, sys, threading
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, DTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.WARNING)

# Ends with the test program, even one that was killed: its end closes our input.
def end_with_parent():
    sys.stdin.buffer.read()
    os._exit(0)
threading.Thread(target=end_with_parent, daemon=True).start()

authorizer = DummyAuthorizer()

def cutting(base):
    work = sys.argv[3]

    def cut_after():
        try:
            with open(os.path.join(work, 'cut')) as f:
                return int(f.read().strip() or 0)
        except OSError:
            return 0

    # The event, not handle_read: the TLS handler reads through its own event handler.
    class Cutting(base):
        def handle_read_event(self):
            base.handle_read_event(self)
            limit = cut_after()
            if self.receive and limit and self.tot_bytes_received >= limit:
                self.cmd_channel.close()
    return Cutting

handler = FTPHandler
if sys.argv[1] == 'anonymous':
    authorizer.add_anonymous(sys.argv[2])
else:
    root, work, user, password = sys.argv[2:6]
    authorizer.add_user(user, password, root, perm='elradfmwMT')
    handler.dtp_handler = cutting(DTPHandler)
if sys.argv[1] in ('tls', 'tls-noprot'):
    from pyftpdlib.handlers import TLS_FTPHandler, TLS_DTPHandler

    class TlsDTP(cutting(TLS_DTPHandler)):
        # A client may start the data channel's handshake before it sends the transfer command.
        def readable(self):
            return self._ssl_accepting or super().readable()

    handler = TLS_FTPHandler
    if sys.argv[1] == 'tls-noprot':
        # Logs in over TLS but will not protect the data channel.
        class NoProt(TLS_FTPHandler):
            def ftp_PROT(self, line):
                self.respond('534 Request denied for policy reasons.')
        handler = NoProt
    handler.certfile, handler.keyfile = sys.argv[6:8]
    handler.tls_control_required = True
    handler.tls_data_required = True
    handler.dtp_handler = TlsDTP
handler.authorizer = authorizer
server = FTPServer(('127.0.0.1', 0), handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)PY";

} // namespace

int LocalFtpServer::run(const QStringList& args) {
    stop();
    process_.start(systemPython(), QStringList{QStringLiteral("-c"), QString::fromUtf8(kServer)} + args);
    if (!process_.waitForReadyRead(20000)) {
        ADD_FAILURE() << "FTP server did not start: " << process_.readAllStandardError().toStdString();
        return 0;
    }
    // The script prints the port as its first line, so "41234\n" gives 41234. Its log goes to
    // standard error, a separate channel, and cannot get mixed into the number.
    return QString::fromLatin1(process_.readLine()).trimmed().toInt();
}

QString LocalFtpServer::start(const QString& folder) {
    const int port = run({QStringLiteral("anonymous"), folder});
    return port ? QStringLiteral("ftp://127.0.0.1:%1/").arg(port) : QString();
}

int LocalFtpServer::startAccount(bool tlsRequired) {
    // The mode must be a QString here: a plain "tls" literal would convert to bool and call this
    // overload again.
    return startAccount(tlsRequired ? QStringLiteral("tls") : QStringLiteral("account"));
}

int LocalFtpServer::startAccountRefusingDataTls() {
    return startAccount(QStringLiteral("tls-noprot"));
}

int LocalFtpServer::startAccount(const QString& modo) {
    // The order is fixed by the script's sys.argv: mode, root, work folder, user, password, then
    // certificate and key at 6 and 7, which only the TLS modes read.
    QStringList args{modo, root_.path(), work_.path(), QString::fromLatin1(User), QString::fromLatin1(Password)};
    if (modo != QLatin1String("account")) {
        const QString key = work_.filePath(QStringLiteral("key.pem"));
        if (!makeTestCertificate(certificate(), key))
            return 0;
        args << certificate() << key;
    }
    return run(args);
}

void LocalFtpServer::stop() {
    if (process_.state() != QProcess::NotRunning) {
        // Killing is enough, as the server has nothing to save. The wait lets the same QProcess be
        // started again.
        process_.kill();
        process_.waitForFinished(5000);
    }
}

// The server rereads this file after each read of an upload's data. With 1000 it closes the
// control connection once at least 1000 bytes have come in, so a shorter upload passes. The file
// outlives stop(), and a cut therefore stays armed for the next account server until 0 is written.
void LocalFtpServer::cutUploadsAfter(qint64 bytes) {
    QFile f(work_.filePath(QStringLiteral("cut")));
    // The old number has to be emptied out: "10" written over the start of "5000" would read as
    // 1000.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(QByteArray::number(bytes)) < 0)
        ADD_FAILURE() << "cannot arm the cut";
}

} // namespace testing_support
