// Update: fetches the newest installer of the suite from the update service, checks it against the signed release
// file and starts it.
#include "tools/Update/Form1.h"
#include "tools/Update/UpdateRun.h"
#include "tools/shared/ToolWindow.h"

#include "platform/Translations.h"

#include <QApplication>
#include <QProcess>

int main(int argc, char** argv) {
    platform::useItalianLocale();
    QApplication app(argc, argv);
    platform::installItalianTranslations();
    QApplication::setApplicationName(update::UpdateRun::title());
    update::UpdateRun run(update::ServiceSettings::load(QCoreApplication::applicationDirPath()));
    run.mainProgramRunning = [] { return tools::programRunning(QStringLiteral("Contabilita")); };
    run.startInstaller = [](const QString& path) { return QProcess::startDetached(path, {}); };
    update::Form1 window(run);
    window.exec();
    return 0;
}
