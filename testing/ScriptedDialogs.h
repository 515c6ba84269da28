#pragma once
// A dialog service for tests: it installs itself in place of the Qt one, answers from a script, records every text
// shown, and fails the running test on a dialog nobody expected or on a scripted answer left unused.

#include "platform/Dialogs.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// The answers of a message box's buttons, in the order they are shown (defaultButton indexes them).
std::vector<platform::Answer> answersOf(platform::Buttons b);

class ScriptedDialogs final : public platform::Dialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The next message box must contain `textPart` in its text; it is answered with `answer`, which must be one of
    // its buttons.
    void expectMessage(const QString& textPart, platform::Answer answer = platform::Answer::Ok);
    // The next input box must contain `promptPart` in its prompt; nothing stands for Cancel.
    void expectInput(const QString& promptPart, std::optional<QString> answer);
    // The next password box must contain `promptPart` in its prompt; nothing stands for Cancel.
    void expectSecret(const QString& promptPart, std::optional<QString> answer);
    void expectOpenFile(std::optional<QString> answer);
    void expectSaveFile(std::optional<QString> answer);
    void expectFolder(std::optional<QString> answer);
    void expectPrinter(std::optional<QString> answer);
    // The next colour choice is answered with `answer` (0x00BBGGRR); nothing stands for Cancel.
    void expectColour(std::optional<unsigned> answer);

    // Every message box shown, in order.
    const std::vector<platform::Message>& messages() const { return messages_; }
    // Their texts only.
    QStringList texts() const;
    // Every open and save file request, in order.
    const std::vector<platform::FileRequest>& fileRequests() const { return fileRequests_; }
    // Every wait window shown, as "title|text". Wait windows never fail a test; they last as long as asked.
    const QStringList& notices() const { return notices_; }
    // How many scripted answers are still waiting.
    size_t pending() const { return script_.size(); }

    using platform::Dialogs::message; // keeps the short form callable on a ScriptedDialogs
    platform::Answer message(const platform::Message& m) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> inputSecret(const QString& prompt, const QString& title) override;
    std::optional<QString> openFile(const platform::FileRequest& r) override;
    std::optional<QString> saveFile(const platform::FileRequest& r) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override;
    std::optional<QString> choosePrinter(const QString& currentPrinter) override;
    std::optional<unsigned> chooseColour(unsigned initial) override;
    void waitNotice(const QString& title, const QString& text, int milliseconds) override;
    // Recorded in notices() like waitNotice, and in waitEnds() with how it ended; abandoned at once (as if the user
    // chose "Annulla") when abandonWaits is set.
    WaitEnd waitUntil(const QString& title, const QString& text, int milliseconds, int pollMs,
                      const std::function<bool()>& ready) override;
    const std::vector<WaitEnd>& waitEnds() const { return waitEnds_; }
    bool abandonWaits = false;
    // Called as each wait window opens, before it waits: another program told that this one now waits.
    std::function<void()> onWait;

private:
    enum class Kind { Message, Input, Secret, OpenFile, SaveFile, Folder, Printer, Colour };
    struct Step {
        Kind kind;
        QString textPart;
        platform::Answer answer = platform::Answer::Ok;
        std::optional<QString> text;
        std::optional<unsigned> colour = std::nullopt;
    };
    // Takes the next step into `taken` when the dialog shown matches it; otherwise fails the running test.
    bool next(Kind kind, const QString& shown, Step& taken);
    static const char* kindName(Kind kind);
    static std::string describe(const Step& s);

    std::deque<Step> script_;
    std::vector<WaitEnd> waitEnds_;
    std::vector<platform::Message> messages_;
    std::vector<platform::FileRequest> fileRequests_;
    QStringList notices_;
};

} // namespace testing_support
