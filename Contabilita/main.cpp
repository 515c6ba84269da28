// Contabilita: the main program. It starts into the main window and ends when that window closes.
#include "Contabilita/AperturaDitta.h"
#include "Contabilita/FinestreProgramma.h"
#include "Contabilita/shell/ExceptionBarrier.h"
#include "Contabilita/shell/General.h"
#include "Globale/Globale.h"
#include "Mpu/PrintWindows.h"
#include "platform/Dialogs.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

int main(int argc, char** argv) {
    platform::useItalianLocale();
    shell::GuardedApplication app(argc, argv);
    platform::installItalianTranslations();
    QApplication::setApplicationName(QStringLiteral("Contabilita"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vorelta"));
    QApplication::setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));

    // Every print of the program chooses its output in the print engine's own dialog and previews in its window.
    tamrisk::StandardWindows finestreStampa;
    Globale ge;
    shell::General general(ge);
    platform::dialogs().setOwner(&general);
    RegistraFinestre(general, ge);
    CollegaAperturaDitta(ge, &general);
    // Sized before the start, so that the background window takes the width it will have.
    if (const QScreen* schermo = QApplication::primaryScreen())
        general.setGeometry(schermo->availableGeometry());
    if (!general.Carica())
        return 0;
    general.showMaximized();
    return app.exec();
}
