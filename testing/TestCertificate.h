#pragma once
// A self-signed certificate for 127.0.0.1, for the TLS modes of the local test servers.

#include <QString>

namespace testing_support {

// Writes the certificate and its key with openssl, unless `certPath` exists already. False, with a test failure,
// when openssl cannot make them.
bool makeTestCertificate(const QString& certPath, const QString& keyPath);

} // namespace testing_support
