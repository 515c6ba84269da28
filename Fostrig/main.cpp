// Fostrig: the print-layout designer. On its own it starts from the template selection; the main program's
// document and order windows start it on one template with --modello.
#include "Fostrig/Form2.h"
#include "Fostrig/Programma.h"
#include "Fostrig/Regole.h"
#include "Fostrig/SelezioneArchivifrm.h"
#include "platform/Dialogs.h"
#include "platform/InstanceGuard.h"
#include "platform/Paths.h"
#include "platform/Translations.h"
#include "tools/shared/ToolWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Goes to stdout with exit code 0 when help is asked for, and to stderr with exit code 2 when the
// arguments are wrong.
const char* const Uso =
    "Uso: Fostrig [--modello NOME]\n"
    "\n"
    "Progettazione dei modelli di stampa (.mod) dei documenti, degli ordini e degli estratti conto.\n"
    "\n"
    "Senza argomenti apre la scelta dei modelli della cartella di lavoro registrata (dirtxt).\n"
    "  --modello NOME  apre direttamente il modello NOME.Mod della cartella ini del programma di contabilità\n"
    "                  (NOME senza cartella né estensione); chiudendolo il programma termina.\n"
    "  --help          mostra questo aiuto.\n";

// The layouts' folder of the main program's data folder under the working folder, as the disk spells it.
QString cartellaModelli(const QString& w, const QString& programma) {
    // The slash is added here because callers join a file name directly to the result.
    return platform::findPath(w + u'/' + programma + QStringLiteral("/Ini")) + u'/';
}

} // namespace

// Exit codes: 2 for wrong arguments or a refused template name, 1 when another instance runs or no
// working folder is registered, otherwise the event loop's own result.
int main(int argc, char** argv) {
    // Looked for before QApplication exists, so the help needs no display.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--help" || QByteArray(argv[i]) == "-h") {
            std::fputs(Uso, stdout);
            return 0;
        }
    platform::useItalianLocale();
    QApplication app(argc, argv);
    platform::installItalianTranslations();
    const QStringList args = app.arguments();
    QString modello;
    for (int i = 1; i < args.size(); ++i) {
        // "--modello" as the last argument has no name after it and ends in the usage message.
        if (args[i] == QStringLiteral("--modello") && i + 1 < args.size()) {
            modello = args[++i];
        } else {
            std::fputs(Uso, stderr);
            return 2;
        }
    }

    InstanceGuard guard(QStringLiteral("Fostrig"));
    if (guard.otherInstances() > 0) {
        platform::dialogs().message(QStringLiteral("programma già in esecuzione"));
        return 1;
    }
    const QString w = tools::registeredWorkFolder();
    if (w.isEmpty()) {
        platform::dialogs().message(QStringLiteral("non esiste dirtxt in reg conf"));
        return 1;
    }
    fostrig::Programma programma;
    fostrig::Stato& stato = programma.stato;
    // One window closes before or while the next one opens, so the program quits only through the
    // explicit calls below.
    app.setQuitOnLastWindowClosed(false);

    // Declared ahead of its body because the two lambdas need each other: closing the designer
    // shows the selection again, and the selection opens the designer. Both are captured by
    // reference and live in main until exec returns.
    std::function<void()> mostraScelta;
    auto apriDesigner = [&](bool poiEsci) {
        auto* f = new fostrig::Form2(stato);
        // poiEsci is copied, as the parameter is gone by the time the designer closes. It is true
        // for a start with --modello, where no selection window exists to return to.
        QObject::connect(f, &fostrig::Form2::chiuso, &app, [&, poiEsci] {
            if (poiEsci)
                QCoreApplication::quit();
            else
                mostraScelta();
        });
        if (!f->caricato()) {
            f->close();
            return;
        }
        f->showMaximized();
    };
    mostraScelta = [&] {
        auto* s = new fostrig::SelezioneArchivifrm(stato, w);
        // Tells a window that closed after opening a template from one the user just closed. It is
        // shared between the two handlers because they run after this lambda has returned, the
        // second while the window is being destroyed.
        auto apre = std::make_shared<bool>(false);
        QObject::connect(s, &fostrig::SelezioneArchivifrm::apriModello, &app, [&, apre] {
            *apre = true;
            apriDesigner(false);
        });
        // Closing the selection with its close box ends the program.
        QObject::connect(s, &QObject::destroyed, &app, [apre] {
            if (!*apre)
                QCoreApplication::quit();
        });
        s->show();
    };

    if (!modello.isEmpty()) {
        // The name follows the same rules as one typed for a new template, with the development
        // flag on wherever the program runs from.
        const fostrig::NomeNuovo n = fostrig::verificaNomeNuovo(modello, true);
        if (n.esito != fostrig::NomeNuovo::Valido) {
            platform::dialogs().message(n.messaggio.isEmpty() ? QStringLiteral("nome non valido") : n.messaggio);
            return 2;
        }
        // There is no selection window on this path, so the folder and name it would have put in
        // Stato are set here. "Fattura_pers" becomes "Fattura_pers.Mod", or "Fattura_pers.MOD" if
        // the folder spells it so.
        stato.DirModelli = cartellaModelli(w, QStringLiteral("Contabilita"));
        stato.NomeModello = fostrig::fileNellaCartella(stato.DirModelli, n.nomeFile);
        apriDesigner(true);
    } else {
        mostraScelta();
    }
    return app.exec();
}
