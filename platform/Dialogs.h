#pragma once
// The one service through which the suite talks to the user: message boxes, input boxes, file, folder and printer
// choices, and the short "please wait" windows. Windows never call QMessageBox or QFileDialog themselves, so that a
// test can install a scripted service, answer in its place and read every text shown.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct Message {
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 0; // 0 first, 1 second, 2 third button
};

struct FileRequest {
    QString title;
    QString folder;   // folder shown at start
    QString fileName; // name proposed
    QString filter;   // Qt filter text, e.g. "PDF (*.pdf);;Tutti i file (*)"
    // A save dialog asks before an existing file is replaced; false for a caller that asks its own question.
    bool confirmOverwrite = true;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual Answer message(const Message& m) = 0;
    Answer message(const QString& text, const QString& title = {}, Buttons buttons = Buttons::Ok,
                   Icon icon = Icon::None, int defaultButton = 0) {
        return message(Message{text, title, buttons, icon, defaultButton});
    }

    // Input box: the typed text, or nothing when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    // Input box whose typed text is never shown (passwords). A service that cannot hide what is typed answers as
    // if the user cancelled.
    virtual std::optional<QString> inputSecret(const QString& prompt, const QString& title) { return std::nullopt; }
    virtual std::optional<QString> openFile(const FileRequest& r) = 0;
    virtual std::optional<QString> saveFile(const FileRequest& r) = 0;
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) = 0;
    // Colour choice, colours as 0x00BBGGRR (red in the low byte): the chosen colour, or nothing when the user
    // cancels. A service that cannot show a colour choice answers as if the user cancelled.
    virtual std::optional<unsigned> chooseColour(unsigned initial) { return std::nullopt; }
    // Printer choice: the chosen printer's name, or nothing when the user cancels.
    virtual std::optional<QString> choosePrinter(const QString& currentPrinter) = 0;

    // Shows a small window with `text` under `title` for `milliseconds`, keeping the program responsive meanwhile,
    // then closes it (the lock window while a locked record is waited for).
    virtual void waitNotice(const QString& title, const QString& text, int milliseconds) = 0;

    // How a waitUntil ended.
    enum class WaitEnd { Ready, TimedOut, Abandoned };
    // Shows a small window with `text` under `title` and an "Annulla" button while `ready` is asked again every
    // `pollMs`: it closes as soon as `ready` gives true, when `milliseconds` pass (negative: never) or when the user
    // abandons the wait. `ready` may throw; the window closes and the exception goes on to the caller. The program
    // stays responsive meanwhile. This base version shows nothing and cannot be abandoned.
    virtual WaitEnd waitUntil(const QString& title, const QString& text, int milliseconds, int pollMs,
                              const std::function<bool()>& ready);

    // Window that owns the modal dialogs (the main window once it exists).
    void setOwner(QWidget* owner) { owner_ = owner; }
    QWidget* owner() const { return owner_; }

private:
    QWidget* owner_ = nullptr;
};

// The installed service: the Qt one unless a test installed another. The caller keeps ownership of what it installs
// and must install nullptr (back to the Qt one) before destroying it.
Dialogs& dialogs();
void installDialogs(Dialogs* d);

} // namespace platform
