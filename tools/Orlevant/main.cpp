// Orlevant: backups of the working folder on the remote backup service, and their restore.
#include "platform/Dialogs.h"
#include "platform/Translations.h"
#include "tools/Orlevant/FrmBackup.h"

#include <QApplication>

int main(int argc, char** argv) {
    platform::useItalianLocale();
    QApplication app(argc, argv);
    platform::installItalianTranslations();
    QApplication::setApplicationName(QStringLiteral("Orlevant"));
    orlevant::FrmBackup window;
    platform::dialogs().setOwner(&window);
    QObject::connect(&window, &orlevant::FrmBackup::terminare, &window, &QDialog::reject);
    window.show();
    window.exec(); // ends through "Chiudi", or when the company databases do not lie in the working folder
    platform::dialogs().setOwner(nullptr);
    return 0;
}
