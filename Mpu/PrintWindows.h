#pragma once
// What the print job hands to the program's windows once a print is finished: the screen preview, the finished
// PDF for the user to look at, and the printer every job of the library starts from.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;

namespace tamrisk {

class PreviewPresenter {
public:
    virtual ~PreviewPresenter() = default;
    // Shows the rows of a finished screen job and returns when the user closes them.
    virtual void show(const QStringList& righe, int maxLunghezzaRiga, double secondi) = 0;
};

// The caller keeps ownership and installs nullptr before destroying it. Without one a screen job shows nothing.
void installPreviewPresenter(PreviewPresenter* presenter);
PreviewPresenter* previewPresenter();

// Opens a finished document with the desktop's default program; tests replace it (empty: back to the desktop).
// False when no program took it: the desktop started no viewer.
using DocumentOpener = std::function<void(const QString& path)>;
void setDocumentOpener(DocumentOpener opener);
bool openDocument(const QString& path);
// How the desktop opens a file (true when a viewer started); tests stand in a desktop without viewers.
void setDesktopOpenerForTests(std::function<bool(const QString& path)> desktop);

// The printer the output dialog last chose, shared by every window of the library.
QPrinter& currentPrinter();

// The library's own output dialog and screen preview, installed for the life of this object. The program makes
// one at start-up.
class StandardWindows {
public:
    StandardWindows();
    ~StandardWindows();
    StandardWindows(const StandardWindows&) = delete;
    StandardWindows& operator=(const StandardWindows&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tamrisk
