#include "platform/Translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <optional>

namespace platform {

namespace {
// The session's own setting, given back once the toolkit has read ours: programs this one starts keep it.
std::optional<QByteArray>& lcAllDellaSessione() {
    static std::optional<QByteArray> valore;
    return valore;
}
} // namespace

void useItalianLocale() {
    // LC_ALL overrides every other variable the toolkit reads.
    lcAllDellaSessione() = qgetenv("LC_ALL");
    qputenv("LC_ALL", "it_IT.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

bool installItalianTranslations() {
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    // The application object took the C library's locale from the environment: numbers written with printf-like
    // calls (spreadsheets, PDF, SQL text) must keep the point.
    std::setlocale(LC_NUMERIC, "C");
    if (auto& sessione = lcAllDellaSessione()) {
        if (sessione->isEmpty())
            qunsetenv("LC_ALL");
        else
            qputenv("LC_ALL", *sessione);
        sessione.reset();
    }
    const QString name = QStringLiteral("qtbase_it");
    if (app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return true;
    auto* translator = new QTranslator(app);
    translator->setObjectName(name);
    if (!translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QString italianFileType(const QFileInfo& info) {
    if (info.isDir())
        return info.isRoot() ? QStringLiteral("Unità") : QStringLiteral("Cartella");
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("Collegamento");
    const QString estensione = info.suffix();
    return estensione.isEmpty() ? QStringLiteral("File") : QStringLiteral("File ") + estensione;
}

} // namespace platform
