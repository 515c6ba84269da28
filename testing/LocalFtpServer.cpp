#include "testing/LocalFtpServer.h"

#include "testing/SystemPython.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {

// Prints its port once it is listening.
const char* const kServer = R"PY(
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.WARNING)
authorizer = DummyAuthorizer()
authorizer.add_anonymous(sys.argv[1])
FTPHandler.authorizer = authorizer
server = FTPServer(('127.0.0.1', 0), FTPHandler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)PY";

} // namespace

QString LocalFtpServer::start(const QString& folder) {
    stop();
    process_.start(systemPython(), {QStringLiteral("-c"), QString::fromUtf8(kServer), folder});
    if (!process_.waitForReadyRead(20000)) {
        ADD_FAILURE() << "FTP server did not start: " << process_.readAllStandardError().toStdString();
        return {};
    }
    return QStringLiteral("ftp://127.0.0.1:%1/").arg(QString::fromLatin1(process_.readLine()).trimmed());
}

void LocalFtpServer::stop() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

} // namespace testing_support
