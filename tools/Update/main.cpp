// Update: the program's windows are not in this version yet; it says so and ends with a failure code.
#include "platform/Dialogs.h"
#include "platform/Translations.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::installItalianTranslations();
    platform::dialogs().message(QStringLiteral("Update: programma non disponibile in questa versione."),
                                QStringLiteral("Update"), platform::Buttons::Ok, platform::Icon::Exclamation);
    return 1;
}
