/*
 * Resolves build-relative paths against the parent of the running executable's folder, which is
 * looked up once through /proc/self/exe.
 */
#include "testing/BuildPaths.h"

#include <QDir>
#include <QFileInfo>

namespace testing_support {

QString inBuild(const char* relative) {
    static const QString build = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath())
                                     .dir()
                                     .absoluteFilePath(QStringLiteral(".."));
    const QString r = QString::fromUtf8(relative);
    QString path = QDir::cleanPath(build + u'/' + r);
    // cleanPath drops a trailing slash, so "data/" would otherwise come back without it.
    if (r.endsWith(u'/'))
        path += u'/';
    return path;
}

} // namespace testing_support
