#include "platform/Guida.h"

#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace platform {

void apreGuida(const QString& cartellaProgramma, const QString& chiave, const QString& titolo) {
    const QString folder = findPath(cartellaProgramma + QStringLiteral("/QvHelpPdf"));
    const QString pdf = findPath(folder + QLatin1Char('/') + chiave + QStringLiteral(".pdf"));
    if (chiave.isEmpty() || !isInside(pdf, folder))
        return;
    if (!QFileInfo(pdf).isFile()) {
        dialogs().message(QStringLiteral("Il file della guida ") + QDir::toNativeSeparators(pdf) +
                              QStringLiteral(" non è stato trovato"),
                          titolo, Buttons::Ok, Icon::Exclamation);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(pdf));
}

} // namespace platform
