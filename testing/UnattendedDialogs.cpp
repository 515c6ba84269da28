/*
 * Answers the program's dialogs at once, without a window, and keeps what they would have shown.
 * The object installs itself as the dialog service for as long as it lives. Boxes, inputs and
 * choices pass through record(), while wait windows go to a separate list and call onNotice before
 * any waiting starts.
 */
#include "testing/UnattendedDialogs.h"

#include "testing/ScriptedDialogs.h"

#include <QThread>
#include <algorithm>
#include <cstdio>

namespace testing_support {

UnattendedDialogs::UnattendedDialogs() {
    platform::installDialogs(this);
}

UnattendedDialogs::~UnattendedDialogs() {
    platform::installDialogs(nullptr);
}

void UnattendedDialogs::record(const char* kind, const QString& text) {
    texts_ << text;
    std::fprintf(stderr, "%s: %s\n", kind, qUtf8Printable(text));
}

platform::Answer UnattendedDialogs::message(const platform::Message& m) {
    record("message", m.text);
    if (answer)
        if (const std::optional<platform::Answer> a = answer(m))
            return *a;
    // The default button is clamped to the answers there are: with three answers, 5 gives the last
    // and -1 the first. The list must not be empty.
    const auto answers = answersOf(m.buttons);
    return answers[std::min<size_t>(std::max(0, m.defaultButton), answers.size() - 1)];
}

std::optional<QString> UnattendedDialogs::input(const QString& prompt, const QString&, const QString&) {
    record("input", prompt);
    return std::nullopt;
}

std::optional<QString> UnattendedDialogs::openFile(const platform::FileRequest& r) {
    record("open file", r.title);
    return std::nullopt;
}

std::optional<QString> UnattendedDialogs::saveFile(const platform::FileRequest& r) {
    record("save file", r.title);
    return std::nullopt;
}

std::optional<QString> UnattendedDialogs::chooseFolder(const QString& title, const QString&) {
    record("folder", title);
    return std::nullopt;
}

std::optional<QString> UnattendedDialogs::choosePrinter(const QString&) {
    record("printer", QString());
    return std::nullopt;
}

void UnattendedDialogs::waitNotice(const QString& title, const QString& text, int milliseconds) {
    notices_ << title + QLatin1Char('|') + text;
    if (onNotice)
        onNotice(title, text);
    // Blocks the calling thread for the whole time, as no window needs its events; a negative time
    // counts as zero.
    QThread::msleep(static_cast<unsigned long>(std::max(0, milliseconds)));
}

platform::Dialogs::WaitEnd UnattendedDialogs::waitUntil(const QString& title, const QString& text, int milliseconds,
                                                        int pollMs, const std::function<bool()>& ready) {
    notices_ << title + QLatin1Char('|') + text;
    if (onNotice)
        onNotice(title, text);
    // The qualified call runs the base class's polling instead of this override again.
    return Dialogs::waitUntil(title, text, milliseconds, pollMs, ready);
}

} // namespace testing_support
