#pragma once
// A dialog service for programs that run with nobody at the screen (the child processes of multi-process tests):
// it records every text, prints it to the error output, answers each box with its default button, cancels every
// input and choice, and waits the time of a "please wait" window.

#include "platform/Dialogs.h"

#include <QStringList>
#include <functional>

namespace testing_support {

class UnattendedDialogs final : public platform::Dialogs {
public:
    UnattendedDialogs();
    ~UnattendedDialogs() override;
    UnattendedDialogs(const UnattendedDialogs&) = delete;
    UnattendedDialogs& operator=(const UnattendedDialogs&) = delete;

    platform::Answer message(const platform::Message& m) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> openFile(const platform::FileRequest& r) override;
    std::optional<QString> saveFile(const platform::FileRequest& r) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override;
    std::optional<QString> choosePrinter(const QString& currentPrinter) override;
    void waitNotice(const QString& title, const QString& text, int milliseconds) override;
    WaitEnd waitUntil(const QString& title, const QString& text, int milliseconds, int pollMs,
                      const std::function<bool()>& ready) override;

    // Every text shown, in order: message texts, input prompts, file, folder and printer dialog titles.
    const QStringList& texts() const { return texts_; }
    // "<title>|<text>" of each wait window, in order.
    const QStringList& notices() const { return notices_; }
    // Called as each wait window opens, before the wait.
    std::function<void(const QString& title, const QString& text)> onNotice;
    // The answer to a box, when it gives one; otherwise the box's default button.
    std::function<std::optional<platform::Answer>(const platform::Message& m)> answer;

private:
    void record(const char* kind, const QString& text);

    QStringList texts_;
    QStringList notices_;
};

} // namespace testing_support
