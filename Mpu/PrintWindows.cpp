/*
 * Connects the print job to the windows the user sees: it holds the installed preview, opens
 * finished documents and supplies the shared printer. StandardWindows installs the library's own
 * dialog and preview when built and withdraws them when destroyed.
 */
#include "Mpu/PrintWindows.h"

#include "Mpu/Aprist.h"
#include "Mpu/OutputDialog.h"
#include "Mpu/zstvid1.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QPrinter>
#include <QUrl>

namespace tamrisk {
namespace {

PreviewPresenter* installedPreview = nullptr;
DocumentOpener opener;
std::function<bool(const QString&)> desktop;

class ApristChooser final : public OutputDialog {
public:
    OutputChoice choose(const OutputRequest& request) override {
        // The focus goes back to the field that asked for the print, whatever the window manager does.
        const QPointer<QWidget> campo = QApplication::focusWidget();
        // Copied out inside the block, so the dialog is already destroyed when the focus is put
        // back.
        OutputChoice scelta;
        {
            Aprist dlg(request, platform::dialogs().owner());
            dlg.exec();
            scelta = dlg.choice();
        }
        // Null when no widget had the focus, or when the field was deleted while the dialog was
        // open.
        if (campo) {
            campo->activateWindow();
            campo->setFocus(Qt::OtherFocusReason);
        }
        return scelta;
    }
};

class PreviewWindow final : public PreviewPresenter {
public:
    void show(const QStringList& righe, int maxLunghezzaRiga, double secondi) override {
        zstvid1 w(righe, maxLunghezzaRiga, secondi, platform::dialogs().owner());
        w.exec();
    }
};

} // namespace

void installPreviewPresenter(PreviewPresenter* presenter) {
    installedPreview = presenter;
}
PreviewPresenter* previewPresenter() {
    return installedPreview;
}

void setDocumentOpener(DocumentOpener o) {
    opener = std::move(o);
}

void setDesktopOpenerForTests(std::function<bool(const QString& path)> d) {
    desktop = std::move(d);
}

bool openDocument(const QString& path) {
    // The replacement returns nothing, so its call counts as success and the desktop is not tried.
    if (opener) {
        opener(path);
        return true;
    }
    return desktop ? desktop(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QPrinter& currentPrinter() {
    // Built on the first call and then kept, so changes made through the reference are seen by
    // later callers.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

struct StandardWindows::Impl {
    ApristChooser chooser;
    PreviewWindow preview;
};

StandardWindows::StandardWindows() : d(std::make_unique<Impl>()) {
    installOutputDialog(&d->chooser);
    installPreviewPresenter(&d->preview);
}

StandardWindows::~StandardWindows() {
    // Runs before the member d is destroyed, so neither installed pointer is left dangling.
    installOutputDialog(nullptr);
    installPreviewPresenter(nullptr);
}

} // namespace tamrisk
