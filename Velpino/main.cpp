// Velpino: lays out a new installation with the demo company, or brings an existing one up to this release's
// archive structure, then offers to start the main program.
//
//   Velpino [--automatico] [--sorgente <cartella>]
//
// The window shows the working folder and waits for "Esegui"; at a first installation it proposes ~/Vorelta, which
// may be changed (a shared folder on a server, for a network) or taken with Enter. With --automatico, or at a first
// installation started with VORELTA_INSTALLAZIONE=automatica in the environment (as scripts/run.sh starts the main
// program, which starts this one), the run needs nobody: it installs into the default folder and starts the main
// program. --sorgente takes the shipped files from another folder (its "templates" and "demo" subfolders), for
// technicians, as the window's source-folder panel does.
#include "Velpino/AGGIORNA.h"
#include "Velpino/Accesso.h"
#include "Velpino/UpgradeRun.h"
#include "Velpino/UpgradeSession.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

int main(int argc, char** argv) {
    platform::useItalianLocale();
    QApplication app(argc, argv);
    platform::installItalianTranslations();
    QApplication::setApplicationName(QStringLiteral("Velpino"));

    QCommandLineParser parser;
    const QCommandLineOption automatic(QStringLiteral("automatico"));
    const QCommandLineOption source(QStringLiteral("sorgente"), {}, QStringLiteral("cartella"));
    parser.addOption(automatic);
    parser.addOption(source);
    parser.process(app);

    const QString program = QCoreApplication::applicationDirPath();
    const QString from = parser.isSet(source) ? QDir(parser.value(source)).absolutePath() : program;
    velpino::Places places;
    places.program = program;
    places.templates = from + QStringLiteral("/templates");
    places.shipped = from + QStringLiteral("/demo");
    places.source = from;
    places.defaultWork = QDir::homePath() + QStringLiteral("/Vorelta");
    places.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    places.desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    places.applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);

    velpino::UpgradeSession session;
    velpino::UpgradeRun run(session, places);
    run.openHelp = [program](const QString& key) {
        const QString pdf = program + QStringLiteral("/QvHelpPdf/") + key + QStringLiteral(".pdf");
        if (QFileInfo::exists(pdf))
            QDesktopServices::openUrl(QUrl::fromLocalFile(pdf));
    };
    run.startMainProgram = [program] { velpino::UpgradeRun::avviaProgramma(program + QStringLiteral("/Contabilita")); };

    const velpino::UpgradeRun::StartUp start = run.Form_Load();
    if (start.recorded && !start.available) {
        platform::dialogs().message(velpino::UpgradeRun::unavailableMessage(start.folder));
        return 1;
    }
    try {
        // A folder with users is changed only after a level-99 user has logged in.
        if (!run.accesso().mostra())
            return 1;
        const bool primaAutomatica =
            !start.recorded && qEnvironmentVariable("VORELTA_INSTALLAZIONE") == QLatin1String("automatica");
        if (parser.isSet(automatic) || primaAutomatica)
            return run.Command2_Click(start.folder, true) ? 0 : 1;
    } catch (const velpino::UpgradeAborted&) {
        return 1;
    }
    velpino::AGGIORNA window(session, run, start.folder, start.recorded);
    window.exec();
    return window.succeeded() ? 0 : 1;
}
