#include "Velpino/InstallFiles.h"

#include "Velpino/UpgradeSession.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace velpino {

namespace {
const QChar LF(u'\n');

// "<code> <description>" of the last system error, as the error texts show it.
QString systemError(int code) {
    return QString::number(code) + QLatin1Char(' ') + QString::fromLocal8Bit(std::strerror(code));
}
} // namespace

QString resolve(const QString& path) {
    return platform::findPath(platform::nativePath(path));
}

bool InstallFiles::CreaCartella(const QString& NomeCartella, bool SegnalaSeGiaEsistente) {
    s_.step();
    const QString path = resolve(NomeCartella);
    if (QFileInfo(path).isDir()) {
        if (SegnalaSeGiaEsistente)
            s_.MemLog(QStringLiteral("Cartella ") + NomeCartella + QStringLiteral(" Già Esistente"), true);
        return true;
    }
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return true;
    const int code = errno;
    // Another program may have made it meanwhile; anything else there (a file) is a failure.
    if (code == EEXIST && QFileInfo(path).isDir())
        return true;
    s_.MemLog(systemError(code) + LF + QStringLiteral("funz. CreaCartella ") + LF + NomeCartella, true);
    return false;
}

bool InstallFiles::CopiaFile(const QString& NomeFileOrig, const QString& NomeFileDest) {
    s_.step();
    // The destination is a file of the working folder or of a company: replaced, never written through a link.
    const QString error = platform::copyFile(resolve(NomeFileOrig), resolve(NomeFileDest));
    if (error.isEmpty())
        return true;
    s_.MemLog(error + LF + QStringLiteral("funz. CopiaFile ") + LF + NomeFileOrig + LF + NomeFileDest, true);
    return false;
}

namespace {
// Whether `path` is a folder (`folder`) or a file; a failure other than "not there" is reported when `Msg` is set.
bool exists(UpgradeSession& s, const QString& path, bool Msg, bool folder, const QString& funz, const QString& what) {
    s.step();
    struct stat st {};
    if (::stat(QFile::encodeName(resolve(path)).constData(), &st) == 0)
        return S_ISDIR(st.st_mode) == folder;
    const int code = errno;
    if (Msg && code != ENOENT && code != ENOTDIR)
        s.MemLog(systemError(code) + LF + QStringLiteral("funz. ") + funz + QStringLiteral(" ") + LF + what + path,
                 true);
    return false;
}
} // namespace

bool InstallFiles::EsisteFile(const QString& NomeFile, bool Msg) {
    return exists(s_, NomeFile, Msg, false, QStringLiteral("Esistefile"), QStringLiteral("file "));
}

bool InstallFiles::EsisteCartella(const QString& NomeCart, bool Msg) {
    return exists(s_, NomeCart, Msg, true, QStringLiteral("EsisteCartella"), QStringLiteral("cartella "));
}

QString InstallFiles::readinifile(const QString& sezione, const QString& nomeriga, const QString& inifile) {
    s_.step();
    return platform::IniFile(resolve(inifile)).read(sezione.toUpper(), nomeriga).toUpper();
}

bool InstallFiles::writeinifile(const QString& sezione, const QString& nomeriga, const QString& Valore,
                                const QString& inifile) {
    s_.step();
    return platform::IniFile(resolve(inifile)).write(sezione, nomeriga, Valore);
}

void InstallFiles::CollegamentiDesktop(const ShortcutPlaces& places) {
    struct Link {
        QString folder;
        QString title;
    };
    const QString desktop = places.desktop;
    const QString menuC = places.applications + QStringLiteral("/Contabilita");
    const QString menuV = places.applications + QStringLiteral("/Vorelta");
    QList<Link> links = {
        {desktop, QStringLiteral("ISTRUZIONI Fostrig")},
        {desktop, QStringLiteral("ISTRUZIONI Tuskelo")},
        {desktop, QStringLiteral("LEGGIMI.htm Vorelta 028")},
        {desktop, QStringLiteral("Fostrig")},
        {desktop, QStringLiteral("contabilita")},
        {desktop, QStringLiteral("Vorelta")},
        {desktop, QStringLiteral("LEGGIMI Vorelta")},
    };
    for (const QString& menu : {menuC, menuV})
        for (const char* t : {"1 Vorelta Pelunz Garbil", "2 Leggimi", "3 Fostrig", "5 Velpino"})
            links.append({menu, QString::fromLatin1(t)});
    if (!places.forum.isEmpty()) {
        links.append({desktop, QStringLiteral("FORUM ") + places.forum});
        links.append({menuC, QStringLiteral("4 ") + places.forum + QStringLiteral(" Forum")});
        links.append({menuV, QStringLiteral("4 ") + places.forum + QStringLiteral(" Forum")});
    }
    for (const Link& l : links) {
        if (l.folder.isEmpty() || l.title.contains(QLatin1Char('/')))
            continue;
        const QString file = platform::findPath(l.folder + QLatin1Char('/') + l.title + QStringLiteral(".desktop"));
        if (QFileInfo(file).isFile())
            QFile::remove(file);
    }
    // A menu group that still holds other launchers stays.
    if (!places.applications.isEmpty())
        for (const QString& menu : {menuC, menuV})
            QDir().rmdir(platform::findPath(menu));
}

} // namespace velpino
