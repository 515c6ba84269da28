/*
 * Turns the two archive entries of a company's settings into paths and decides whether the company
 * may use them. companyArchives runs the steps in order: each entry is placed, looked up on disk
 * and only then judged, so the verdict is about the very paths handed back. The judgement works on
 * folders: each archive's folder must lie in the data folder, and both archives must share one.
 */
#include "platform/CompanyArchives.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

// The folder part of `path` as written, from the current folder when relative: never cleaned of "..", which past a
// link leads elsewhere than the text says.
QString folderOf(const QString& path) {
    const QString native = nativePath(path);
    const QString absolute = QDir::isAbsolutePath(native) ? native : QDir::currentPath() + QLatin1Char('/') + native;
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    // "/data/a.db" gives "/data". In "/a.db" the slash is at 0 and the text before it would be
    // empty, so the root is named outright.
    return slash <= 0 ? QStringLiteral("/") : absolute.left(slash);
}

} // namespace

QString companyArchivePath(const QString& value, const QString& companyFolder) {
    if (value.isEmpty())
        return {};
    if (value.contains(QLatin1Char('\\')) || value.contains(QLatin1Char('/')))
        return value;
    // A value of ".." has no separator and is joined here too; inDataFolder later turns it down by
    // its last name.
    return companyFolder + QLatin1Char('/') + value;
}

bool inDataFolder(const QString& path, const QString& dataFolder) {
    if (path.isEmpty() || dataFolder.isEmpty())
        return false;
    // "x/.." would name the folder above, not a file in x.
    const QString native = nativePath(path);
    // Without a slash lastIndexOf gives -1, so the whole text is the name; a path ending in a
    // slash gives an empty name and is refused.
    const QString name = native.mid(native.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return isInside(folderOf(path), dataFolder);
}

QString companyArchivesRefusal(const QString& ini, const QString& accounting, const QString& dueDates,
                               const QString& dataFolder) {
    for (const QString& archive : {accounting, dueDates})
        if (!archive.isEmpty() && !inDataFolder(archive, dataFolder))
            return QStringLiteral("Il file delle impostazioni della ditta '%1' indica come archivio '%2', che non è "
                                  "nella cartella dei dati '%3': la ditta non può essere aperta.")
                .arg(QDir::toNativeSeparators(ini), QDir::toNativeSeparators(QDir::cleanPath(archive)),
                     QDir::toNativeSeparators(dataFolder));
    // SQLite's commit of two files puts its super-journal beside the first, and the opening refuses a journal naming
    // one elsewhere.
    const auto folder = [](const QString& file) {
        const QString f = folderOf(file);
        // canonicalFilePath is empty for a folder that does not exist; the cleaned text then
        // stands in, so two missing folders can still be compared.
        const QString canonical = QFileInfo(f).canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(f) : canonical;
    };
    if (!accounting.isEmpty() && !dueDates.isEmpty() && folder(accounting) != folder(dueDates))
        return QStringLiteral("Il file delle impostazioni della ditta '%1' indica gli archivi '%2' e '%3' in cartelle "
                              "diverse: i due archivi di una ditta devono stare nella stessa cartella. La ditta non "
                              "può essere aperta.")
            .arg(QDir::toNativeSeparators(ini), QDir::toNativeSeparators(accounting),
                 QDir::toNativeSeparators(dueDates));
    return {};
}

CompanyArchives companyArchives(const QString& ini, const QString& accountingValue, const QString& dueDatesValue,
                                const QString& companyFolder, const QString& dataFolder) {
    CompanyArchives a;
    const auto found = [&](const QString& value) {
        const QString path = companyArchivePath(value, companyFolder);
        return path.isEmpty() ? path : findPath(path);
    };
    a.accounting = found(accountingValue);
    a.dueDates = found(dueDatesValue);
    // Both paths stay filled in when the company is refused, so callers must look at ok() before
    // using them.
    a.refusal = companyArchivesRefusal(ini, a.accounting, a.dueDates, dataFolder);
    return a;
}

} // namespace platform
