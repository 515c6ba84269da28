#include "Contabilita/doctypes/Misuratore.h"

#include "Globale/Globale.h"
#include "platform/Settings.h"

#include <QFileInfo>
#include <QProcess>

namespace doctypes {

namespace {

const QString kApp = QStringLiteral("Vorelta");
const QString kSezione = QStringLiteral("MisuratoreFiscale");

QString chiave(const Globale& ge, const QString& tipo) {
    return ge.DittaCorrente + QLatin1Char('/') + tipo.toUpper();
}

bool scrivibileDaTutti(const QFileInfo& f) {
    return f.permission(QFile::WriteOther);
}

} // namespace

QString ProgrammaMisuratore(const Globale& ge, const QString& tipo) {
    return platform::Settings::get(kApp, kSezione, chiave(ge, tipo));
}

bool ImpostaProgrammaMisuratore(Globale& ge, const QString& tipo, const QString& programma) {
    if (ge.Diritti < 99)
        return false;
    if (programma.trimmed().isEmpty())
        platform::Settings::remove(kApp, kSezione, chiave(ge, tipo));
    else
        platform::Settings::save(kApp, kSezione, chiave(ge, tipo), programma.trimmed());
    return true;
}

bool AvviaMisuratore(const QString& programma, const QString& file, QString* errore) {
    const QFileInfo p(programma);
    auto rifiuta = [&](const QString& perche) {
        if (errore)
            *errore = perche;
        return false;
    };
    if (programma.isEmpty() || !p.isAbsolute() || !p.isFile() || !p.isExecutable())
        return rifiuta(QStringLiteral("programma del misuratore fiscale non trovato o non eseguibile: ") + programma);
    if (scrivibileDaTutti(p) || scrivibileDaTutti(QFileInfo(p.absolutePath())))
        return rifiuta(QStringLiteral("il programma del misuratore fiscale è modificabile da tutti gli utenti e non "
                                      "viene eseguito: ") +
                       programma);
    if (!QProcess::startDetached(p.absoluteFilePath(), {file}))
        return rifiuta(QStringLiteral("impossibile eseguire il programma del misuratore fiscale: ") + programma);
    return true;
}

} // namespace doctypes
