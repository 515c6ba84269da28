#pragma once
// The interpreter that the Debian packages of the test servers (aiosmtpd, pyftpdlib) install into, whatever other
// python3 comes first on the PATH.

#include <QFile>
#include <QString>

namespace testing_support {

inline QString systemPython() {
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

} // namespace testing_support
