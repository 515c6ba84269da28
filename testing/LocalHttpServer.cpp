/*
 * Starts Python's http.server as a child process and learns its port from the line it prints,
 * since port 0 lets the system choose.
 */
#include "testing/LocalHttpServer.h"

#include "testing/SystemPython.h"
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace testing_support {

QString LocalHttpServer::start(const QString& folder) {
    stop();
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // With -u Python does not hold the startup line back in a buffer, as it would when writing to
    // a pipe.
    process_.start(systemPython(),
                   {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"),
                    QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), folder, QStringLiteral("0")});
    // "Serving HTTP on 127.0.0.1 port 41234 (http://127.0.0.1:41234/) ..."
    static const QRegularExpression serving(QStringLiteral("port (\\d+)"));
    QByteArray said;
    while (process_.state() != QProcess::NotRunning && process_.waitForReadyRead(20000)) {
        // Output may come in several pieces, so it is gathered until the port shows; on failure
        // the same text explains why.
        said += process_.readAll();
        if (const auto m = serving.match(QString::fromLatin1(said)); m.hasMatch())
            return QStringLiteral("http://127.0.0.1:%1/").arg(m.captured(1));
    }
    ADD_FAILURE() << "HTTP server did not start: " << said.toStdString();
    return {};
}

void LocalHttpServer::stop() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

} // namespace testing_support
