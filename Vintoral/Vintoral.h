#pragma once
// Finds running programs by the title and class of their top-level windows, for an installer that must ask the
// user to close them first. The C entry points below are what the installer calls; the C++ functions are their
// parts, also used by the tests.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace vintoral {

// The four parts of the installer's command text: "title|class|message|caption".
struct Command {
    QString title;
    QString windowClass;
    QString message;
    QString caption;
    bool messageGiven = false;
    bool captionGiven = false;
};
Command parseCommand(const QByteArray& text);

// Whole-text match of upper-cased texts: '*' any run of characters, '?' one character, no escape.
bool matches(const QString& pattern, const QString& text);

// True when a top-level window of the X display (visible or not) matches both patterns, upper-cased; an empty
// pattern matches anything. `display` empty means $DISPLAY. Nothing when no display can be reached: nobody can tell
// then whether the program runs.
std::optional<bool> findWindow(const QString& titlePattern, const QString& classPattern,
                               const QByteArray& display = {});

// The title of an X window, empty when it has none or cannot be read.
QString windowTitle(std::uint32_t window, const QByteArray& display = {});

} // namespace vintoral

extern "C" {
// Keeps the installer's record; its seventh 32-bit field (byte offset 24) points to the command text. Returns 1.
__attribute__((visibility("default"))) std::int32_t AdvancedEntry(const void* record);
// Asks the user to close every matching program; 1 when none runs (any more), 0 when the user cancelled, the
// command text names neither a title nor a class, or no display can be reached to look (the installer is told why:
// in a message box when one can be shown, else on its error output). It never ends the calling program.
__attribute__((visibility("default"))) std::int32_t EntryPoint0(std::uint32_t window, std::int32_t reserved);
}
