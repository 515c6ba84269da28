// Prasolo: shows the registered working folder of the suite and records another one.
#include "tools/Prasolo/PrasoloFrm.h"
#include "tools/Prasolo/WorkFolderChange.h"

#include "platform/Translations.h"

#include <QApplication>

int main(int argc, char** argv) {
    platform::useItalianLocale();
    QApplication app(argc, argv);
    platform::installItalianTranslations();
    QApplication::setApplicationName(prasolo::WorkFolderChange::title());
    prasolo::PrasoloFrm window;
    return window.exec() == QDialog::Accepted ? 0 : 1;
}
