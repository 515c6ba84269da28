/*
 * Runs the openssl command-line tool as a child process to give local TLS servers a key pair, and
 * reports a failed run both as a test failure and as a false return.
 */
#include "testing/TestCertificate.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace testing_support {

bool makeTestCertificate(const QString& certPath, const QString& keyPath) {
    if (QFile::exists(certPath))
        return true;
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), keyPath,
                   QStringLiteral("-out"), certPath});
    // An openssl that cannot be started ends here too, since waitForFinished() then returns false;
    // the limit of 60000 ms keeps a hung one from blocking the test.
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        ADD_FAILURE() << "no test certificate: " << openssl.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

} // namespace testing_support
