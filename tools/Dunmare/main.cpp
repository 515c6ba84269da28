// Dunmare: switches the installation over to a copy of its working folder placed in a shared network folder.
#include "tools/Dunmare/DunmareFrm.h"
#include "tools/Dunmare/NetworkSetup.h"

#include "platform/Translations.h"

#include <QApplication>

int main(int argc, char** argv) {
    platform::useItalianLocale();
    QApplication app(argc, argv);
    platform::installItalianTranslations();
    QApplication::setApplicationName(dunmare::NetworkSetup::title());
    dunmare::DunmareFrm window;
    if (!window.Form_Activate())
        return 1;
    window.exec();
    return 0;
}
