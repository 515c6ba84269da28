/*
 * Turns a folder setting and a file name stored on an item into a path the desktop may open, or
 * into a reason for refusing it. CartellaProdotti gives the folder; FileProdotto looks for the
 * name inside it and tests what it finds. A caller reads rifiuto first, since percorso is filled
 * only when that is empty.
 */
#include "Contabilita/items/DocumentiProdotto.h"

#include "Globale/Globale.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace items {

FileDaAprire FileProdotto(const QString& cartella, const QString& nome) {
    if (cartella.trimmed().isEmpty())
        return {{}, QStringLiteral("cartella non impostata")};
    const QString radice = platform::findPath(platform::nativePath(cartella.trimmed()));
    if (!QFileInfo(radice).isDir())
        return {{}, QStringLiteral("cartella inesistente: ") + cartella};
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return {radice, {}};
    const QString percorso = platform::findPath(radice + QLatin1Char('/') + platform::nativePath(n));
    if (!platform::isInside(percorso, radice))
        return {{}, QStringLiteral("il file deve trovarsi nella cartella ") + cartella};
    const QFileInfo f(percorso);
    if (!f.exists())
        return {{}, QStringLiteral("file non trovato: ") + n};
    // QMimeDatabase looks at content as well as the name, so a shell script is refused even
    // without its execute permission.
    const QString tipo = QMimeDatabase().mimeTypeForFile(f).name();
    if (f.isDir() || f.isExecutable() || tipo == QLatin1String("application/x-desktop") ||
        tipo.startsWith(QLatin1String("application/x-shellscript")) ||
        tipo == QLatin1String("application/x-executable") || tipo == QLatin1String("application/x-sharedlib"))
        return {{}, QStringLiteral("il file ") + n + QStringLiteral(" non è un documento: non viene aperto")};
    return {f.canonicalFilePath(), {}};
}

QString CartellaProdotti(Globale& ge, const QString& chiave) {
    const QString valore = ge.readinifile(QStringLiteral("config"), chiave, ge.dbx);
    // An unset key stays empty, which FileProdotto answers with "cartella non impostata".
    return valore.isEmpty() ? QString() : ge.AggiungeDirDitta(valore);
}

} // namespace items
