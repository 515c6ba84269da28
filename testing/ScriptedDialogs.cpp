#include "testing/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>

namespace testing_support {

std::vector<platform::Answer> answersOf(platform::Buttons b) {
    using platform::Answer;
    using platform::Buttons;
    switch (b) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore:
        return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    }
    return {Answer::Ok};
}

namespace {

using platform::Answer;
using platform::Buttons;

// What closing the box without choosing gives, as the Qt service answers Esc.
Answer cancelOf(Buttons b) {
    const auto answers = answersOf(b);
    for (Answer a : {Answer::Cancel, Answer::No})
        if (std::find(answers.begin(), answers.end(), a) != answers.end())
            return a;
    return answers.front();
}

const char* answerName(Answer a) {
    switch (a) {
    case Answer::Ok:
        return "Ok";
    case Answer::Cancel:
        return "Cancel";
    case Answer::Abort:
        return "Abort";
    case Answer::Retry:
        return "Retry";
    case Answer::Ignore:
        return "Ignore";
    case Answer::Yes:
        return "Yes";
    case Answer::No:
        return "No";
    }
    return "?";
}

std::string quoted(const QString& s) {
    return '"' + s.toStdString() + '"';
}

} // namespace

ScriptedDialogs::ScriptedDialogs() {
    platform::installDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    platform::installDialogs(nullptr);
    if (script_.empty())
        return;
    std::string unused;
    for (const Step& s : script_) {
        unused += "\n  ";
        unused += describe(s);
    }
    ADD_FAILURE() << "Scripted dialogs never shown:" << unused;
}

void ScriptedDialogs::expectMessage(const QString& textPart, platform::Answer answer) {
    script_.push_back({Kind::Message, textPart, answer, std::nullopt});
}

void ScriptedDialogs::expectInput(const QString& promptPart, std::optional<QString> answer) {
    script_.push_back({Kind::Input, promptPart, Answer::Ok, std::move(answer)});
}

void ScriptedDialogs::expectSecret(const QString& promptPart, std::optional<QString> answer) {
    script_.push_back({Kind::Secret, promptPart, Answer::Ok, std::move(answer)});
}

void ScriptedDialogs::expectOpenFile(std::optional<QString> answer) {
    script_.push_back({Kind::OpenFile, {}, Answer::Ok, std::move(answer)});
}

void ScriptedDialogs::expectSaveFile(std::optional<QString> answer) {
    script_.push_back({Kind::SaveFile, {}, Answer::Ok, std::move(answer)});
}

void ScriptedDialogs::expectFolder(std::optional<QString> answer) {
    script_.push_back({Kind::Folder, {}, Answer::Ok, std::move(answer)});
}

void ScriptedDialogs::expectPrinter(std::optional<QString> answer) {
    script_.push_back({Kind::Printer, {}, Answer::Ok, std::move(answer)});
}

void ScriptedDialogs::expectColour(std::optional<unsigned> answer) {
    script_.push_back({Kind::Colour, {}, Answer::Ok, std::nullopt, answer});
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    out.reserve(static_cast<qsizetype>(messages_.size()));
    for (const auto& m : messages_)
        out << m.text;
    return out;
}

const char* ScriptedDialogs::kindName(Kind kind) {
    switch (kind) {
    case Kind::Message:
        return "message box";
    case Kind::Input:
        return "input box";
    case Kind::Secret:
        return "password box";
    case Kind::OpenFile:
        return "open-file dialog";
    case Kind::SaveFile:
        return "save-file dialog";
    case Kind::Folder:
        return "folder dialog";
    case Kind::Printer:
        return "printer dialog";
    case Kind::Colour:
        return "colour dialog";
    }
    return "dialog";
}

std::string ScriptedDialogs::describe(const Step& s) {
    std::string d = kindName(s.kind);
    if (!s.textPart.isEmpty())
        d += " containing " + quoted(s.textPart);
    if (s.kind == Kind::Message)
        d += std::string(" answered ") + answerName(s.answer);
    else
        d += " answered " + (s.text ? quoted(*s.text) : std::string("Cancel"));
    return d;
}

// A step is used only by the dialog it describes; anything else leaves the script as it was, so one stray dialog
// fails the test once instead of shifting every answer after it.
bool ScriptedDialogs::next(Kind kind, const QString& shown, Step& taken) {
    if (!script_.empty() && script_.front().kind == kind && shown.contains(script_.front().textPart)) {
        taken = std::move(script_.front());
        script_.pop_front();
        return true;
    }
    ADD_FAILURE() << "Unexpected " << kindName(kind) << ": " << quoted(shown)
                  << "\n  next scripted: " << (script_.empty() ? std::string("nothing") : describe(script_.front()));
    return false;
}

platform::Answer ScriptedDialogs::message(const platform::Message& m) {
    messages_.push_back(m);
    Step step{};
    if (!next(Kind::Message, m.text, step))
        return cancelOf(m.buttons);
    const auto possible = answersOf(m.buttons);
    if (std::find(possible.begin(), possible.end(), step.answer) == possible.end()) {
        ADD_FAILURE() << "Message box " << quoted(m.text) << " has no button for the scripted answer "
                      << answerName(step.answer);
        return cancelOf(m.buttons);
    }
    return step.answer;
}

std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title, const QString& defaultText) {
    Step step{};
    return next(Kind::Input, prompt, step) ? step.text : std::nullopt;
}

std::optional<QString> ScriptedDialogs::inputSecret(const QString& prompt, const QString& title) {
    Step step{};
    return next(Kind::Secret, prompt, step) ? step.text : std::nullopt;
}

std::optional<QString> ScriptedDialogs::openFile(const platform::FileRequest& r) {
    fileRequests_.push_back(r);
    Step step{};
    return next(Kind::OpenFile, r.title, step) ? step.text : std::nullopt;
}

std::optional<QString> ScriptedDialogs::saveFile(const platform::FileRequest& r) {
    fileRequests_.push_back(r);
    Step step{};
    return next(Kind::SaveFile, r.title, step) ? step.text : std::nullopt;
}

std::optional<QString> ScriptedDialogs::chooseFolder(const QString& title, const QString& startFolder) {
    Step step{};
    return next(Kind::Folder, title, step) ? step.text : std::nullopt;
}

std::optional<QString> ScriptedDialogs::choosePrinter(const QString& currentPrinter) {
    Step step{};
    return next(Kind::Printer, currentPrinter, step) ? step.text : std::nullopt;
}

std::optional<unsigned> ScriptedDialogs::chooseColour(unsigned initial) {
    Step step{};
    return next(Kind::Colour, {}, step) ? step.colour : std::nullopt;
}

void ScriptedDialogs::waitNotice(const QString& title, const QString& text, int milliseconds) {
    notices_ << title + u'|' + text;
    if (onWait)
        onWait();
    QElapsedTimer t;
    t.start();
    for (qint64 left = milliseconds; left > 0; left = milliseconds - t.elapsed()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(left));
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 5)));
    }
}

platform::Dialogs::WaitEnd ScriptedDialogs::waitUntil(const QString& title, const QString& text, int milliseconds,
                                                      int pollMs, const std::function<bool()>& ready) {
    notices_ << title + u'|' + text;
    if (onWait)
        onWait();
    if (abandonWaits) {
        waitEnds_.push_back(WaitEnd::Abandoned);
        return WaitEnd::Abandoned;
    }
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (ready()) {
            waitEnds_.push_back(WaitEnd::Ready);
            return WaitEnd::Ready;
        }
        if (milliseconds >= 0 && t.elapsed() >= milliseconds) {
            waitEnds_.push_back(WaitEnd::TimedOut);
            return WaitEnd::TimedOut;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, pollMs);
        QThread::msleep(static_cast<unsigned long>(std::max(1, pollMs)));
    }
}

} // namespace testing_support
