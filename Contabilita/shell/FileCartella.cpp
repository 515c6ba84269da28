/*
 * Finds a stored file name among the regular files of a folder, and copies a chosen file into such
 * a folder. The copy first looks for its own name with the same search, so an existing file
 * differing only in case is treated as the one to replace.
 */
#include "Contabilita/shell/FileCartella.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace shell {

// Gives the path with the spelling found on disk: "logo.png" finds "Logo.PNG" and the path ends in
// "Logo.PNG".
QString FileNellaCartella(const QString& cartella, const QString& nome) {
    const QString n = nome.trimmed();
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String("..") || n.contains(QLatin1Char('/')) ||
        n.contains(QLatin1Char('\\')) || n.contains(QLatin1Char(':')))
        return {};
    const QDir dir(cartella);
    // Regular files only: a link planted under a stored name would carry a print or a mail out of the folder.
    for (const QString& f : platform::listFiles(cartella))
        if (f.compare(n, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return {};
}

FileCopiato CopiaNellaCartella(const QString& cartella, const QString& file,
                               const std::function<bool(const QString&)>& sostituisce) {
    const QFileInfo scelto(file);
    const QString nome = scelto.fileName();
    const QString dentro = FileNellaCartella(cartella, nome);
    // Canonical paths resolve links and "..", so a file already in the folder is recognised by
    // whatever path it was chosen. This comes before the removal below, which would otherwise
    // delete the source itself.
    if (!dentro.isEmpty() && QFileInfo(dentro).canonicalFilePath() == scelto.canonicalFilePath())
        return {QFileInfo(dentro).fileName(), std::nullopt};
    if (!scelto.isFile())
        return {{}, QStringLiteral("file ") + QDir::toNativeSeparators(file) + QStringLiteral(" non trovato")};
    if (!dentro.isEmpty()) {
        // The question is asked only when a different file holds the name; a no gives an empty
        // refusal, which still differs from nullopt, the mark of success.
        if (!sostituisce(QStringLiteral("nella cartella della ditta esiste già un file ") +
                         QFileInfo(dentro).fileName() + QStringLiteral(": lo sostituisco con ") +
                         QDir::toNativeSeparators(file) + QStringLiteral(" ?")))
            return {{}, QString()};
        if (!QFile::remove(dentro))
            return {{}, QStringLiteral("impossibile sostituire il file ") + QDir::toNativeSeparators(dentro)};
    }
    // A replacement keeps the spelling of the file it replaces; a new file takes that of the
    // source.
    const QString copia = QDir(cartella).filePath(dentro.isEmpty() ? nome : QFileInfo(dentro).fileName());
    if (const QString e = platform::copyFile(file, copia); !e.isEmpty())
        return {{},
                QStringLiteral("impossibile copiare il file ") + QDir::toNativeSeparators(file) +
                    QStringLiteral(" nella cartella della ditta ") + QDir::toNativeSeparators(cartella) +
                    QStringLiteral(": ") + e};
    return {QFileInfo(copia).fileName(), std::nullopt};
}

} // namespace shell
