#include "tools/Orlevant/OpFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace orlevant {
namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool renameDir(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

QString creaCartellaEstrazione(const QString& parent) {
    QByteArray templ = QFile::encodeName(QDir(parent).filePath(QStringLiteral(".ripristino-XXXXXX")));
    if (!::mkdtemp(templ.data()))
        return {};
    return QFile::decodeName(templ);
}

Scambio scambiaCartella(const QString& nuova, const QString& destinazione, const QString& suffisso) {
    Scambio s;
    const QFileInfo dest(destinazione);
    if (dest.exists()) {
        const QDir d(destinazione);
        if (dest.isDir() && d.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (::rmdir(QFile::encodeName(destinazione).constData()) != 0) {
                s.errore = systemError();
                return s;
            }
        } else {
            QString aside = destinazione + suffisso;
            for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
                aside = destinazione + suffisso + QLatin1Char('-') + QString::number(n);
            if (!renameDir(destinazione, aside)) {
                s.errore = systemError();
                return s;
            }
            s.copia = aside;
        }
    }
    if (!renameDir(nuova, destinazione)) {
        s.errore = systemError();
        if (!s.copia.isEmpty() && renameDir(s.copia, destinazione))
            s.copia.clear();
        else if (s.copia.isEmpty() && dest.isDir())
            QDir().mkdir(destinazione); // the empty folder that was there
        return s;
    }
    s.ok = true;
    return s;
}

} // namespace orlevant
