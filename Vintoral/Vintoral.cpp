#include "Vintoral/Vintoral.h"

#include "platform/Dialogs.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QtDebug>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace vintoral {

namespace {

// Room the installer's texts have; longer parts are cut.
constexpr int PatternRoom = 255;
constexpr int MessageRoom = 511;

const char* const DefaultMessage =
    "The application being installed is currently running. Please close all running instances and press OK";

struct Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;

    explicit Connection(const QByteArray& display) {
        int screen = 0;
        c = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screen);
        if (xcb_connection_has_error(c)) {
            qWarning("Vintoral: no X display %s", display.isEmpty() ? std::getenv("DISPLAY") : display.constData());
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; i < screen && it.rem; ++i)
            xcb_screen_next(&it);
        if (it.rem)
            root = it.data->root;
    }
    ~Connection() {
        if (c)
            xcb_disconnect(c);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool ok() const { return root != 0; }

    xcb_atom_t atom(const char* name) const {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(name), name), nullptr), &std::free);
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The whole value of a property, or nothing when the window lacks it (or no longer exists).
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(xcb_window_t w, xcb_atom_t prop) const {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, prop, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20), nullptr),
            &std::free);
        if (r && r->type == XCB_ATOM_NONE)
            r.reset();
        return r;
    }
};

QString text(const Connection& x, xcb_window_t w, xcb_atom_t prop) {
    const auto r = x.property(w, prop);
    if (!r || r->format != 8)
        return {};
    const char* data = static_cast<const char*>(xcb_get_property_value(r.get()));
    const int len = xcb_get_property_value_length(r.get());
    // STRING is Latin-1; UTF8_STRING and what else a client may set are taken as UTF-8.
    return r->type == XCB_ATOM_STRING ? QString::fromLatin1(data, len) : QString::fromUtf8(data, len);
}

QString title(const Connection& x, xcb_window_t w, xcb_atom_t netName) {
    QString t = netName ? text(x, w, netName) : QString();
    if (t.isEmpty())
        t = text(x, w, XCB_ATOM_WM_NAME);
    return t.left(PatternRoom);
}

// WM_CLASS holds the instance name and the class name, each ended by a zero byte.
QStringList classNames(const Connection& x, xcb_window_t w) {
    const auto r = x.property(w, XCB_ATOM_WM_CLASS);
    if (!r || r->format != 8)
        return {QString()};
    const QByteArray raw(static_cast<const char*>(xcb_get_property_value(r.get())),
                         xcb_get_property_value_length(r.get()));
    QStringList names;
    for (const QByteArray& part : raw.split('\0'))
        if (!part.isEmpty())
            names << QString::fromLocal8Bit(part).left(PatternRoom);
    return names.isEmpty() ? QStringList{QString()} : names;
}

// The top-level windows: those the window manager lists, then every child of the root, which covers window
// managers that keep no list and windows that are not shown.
std::vector<xcb_window_t> topLevelWindows(const Connection& x) {
    std::vector<xcb_window_t> windows;
    if (const xcb_atom_t list = x.atom("_NET_CLIENT_LIST")) {
        if (const auto r = x.property(x.root, list); r && r->format == 32) {
            const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
            windows.assign(ids, ids + xcb_get_property_value_length(r.get()) / 4);
        }
    }
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(x.c, xcb_query_tree(x.c, x.root), nullptr), &std::free);
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0, n = xcb_query_tree_children_length(tree.get()); i < n; ++i)
            if (std::find(windows.begin(), windows.end(), children[i]) == windows.end())
                windows.push_back(children[i]);
    }
    return windows;
}

QString cut(const QString& s, int room) {
    return s.left(room);
}

} // namespace

Command parseCommand(const QByteArray& raw) {
    const QString s = QString::fromLocal8Bit(raw);
    Command cmd;
    const qsizetype b1 = s.indexOf(QLatin1Char('|'));
    if (b1 < 0) {
        cmd.title = s;
    } else {
        cmd.title = s.left(b1);
        const qsizetype b2 = s.indexOf(QLatin1Char('|'), b1 + 1);
        if (b2 < 0) {
            cmd.windowClass = s.mid(b1 + 1);
        } else {
            cmd.windowClass = s.mid(b1 + 1, b2 - b1 - 1);
            const qsizetype b3 = s.indexOf(QLatin1Char('|'), b2 + 1);
            if (b3 < 0) {
                cmd.message = s.mid(b2 + 1);
                cmd.messageGiven = !cmd.message.isEmpty();
            } else {
                cmd.message = s.mid(b2 + 1, b3 - b2 - 1);
                cmd.messageGiven = true;
                cmd.caption = s.mid(b3 + 1);
                cmd.captionGiven = true;
            }
        }
    }
    cmd.title = cut(cmd.title, PatternRoom);
    cmd.windowClass = cut(cmd.windowClass, PatternRoom);
    cmd.message = cut(cmd.message, MessageRoom);
    cmd.caption = cut(cmd.caption, PatternRoom);
    return cmd;
}

bool matches(const QString& pattern, const QString& text) {
    // Greedy with one backtrack point: the last '*' seen takes one more character on a mismatch.
    qsizetype p = 0, t = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

std::optional<bool> findWindow(const QString& titlePattern, const QString& classPattern, const QByteArray& display) {
    const Connection x(display);
    if (!x.ok())
        return std::nullopt;
    const QString t = titlePattern.toUpper();
    const QString k = classPattern.toUpper();
    const xcb_atom_t netName = x.atom("_NET_WM_NAME");
    for (const xcb_window_t w : topLevelWindows(x)) {
        if (!t.isEmpty() && !matches(t, title(x, w, netName).toUpper()))
            continue;
        if (k.isEmpty())
            return true;
        for (const QString& name : classNames(x, w))
            if (matches(k, name.toUpper()))
                return true;
    }
    return false;
}

QString windowTitle(std::uint32_t window, const QByteArray& display) {
    const Connection x(display);
    if (!x.ok() || window == 0)
        return {};
    return title(x, window, x.atom("_NET_WM_NAME"));
}

namespace {

const void* installerRecord = nullptr;

// The message boxes need an application object; the installer is no Qt program and has none of its own. One is made
// only where it can start: Qt ends the whole process when its window system cannot be reached. False when no box
// can be shown.
bool ensureApplication() {
    static int argc = 1;
    static char name[] = "Vintoral";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app;
    if (const QCoreApplication* existing = QCoreApplication::instance())
        return qobject_cast<const QApplication*>(existing) != nullptr;
    const QString qpa = qEnvironmentVariable("QT_QPA_PLATFORM");
    // Platforms that need no window system; any other is the X display the windows are looked for on.
    const bool standalone = qpa.startsWith(QLatin1String("offscreen")) || qpa.startsWith(QLatin1String("minimal"));
    if (!standalone && !Connection(QByteArray()).ok())
        return false;
    platform::useItalianLocale();
    app = std::make_unique<QApplication>(argc, argv);
    platform::installItalianTranslations();
    return true;
}

// A message for the user: in a box when one can be shown, else on the installer's error output.
platform::Answer tell(bool canShow, const QString& text, const QString& caption, platform::Buttons buttons,
                      platform::Icon icon) {
    if (canShow)
        return platform::dialogs().message(text, caption, buttons, icon);
    std::fprintf(stderr, "%s%s%s\n", caption.toLocal8Bit().constData(), caption.isEmpty() ? "" : ": ",
                 text.toLocal8Bit().constData());
    std::fflush(stderr);
    return platform::Answer::Cancel;
}

QString cannotLook() {
    const QByteArray display = qgetenv("DISPLAY");
    return QStringLiteral("Impossibile verificare se il programma è in esecuzione: lo schermo ") +
           (display.isEmpty() ? QStringLiteral("(variabile DISPLAY non impostata)") : QString::fromLocal8Bit(display)) +
           QStringLiteral(" non è raggiungibile. Chiudere il programma e ripetere l'installazione.");
}

QByteArray commandText() {
    if (!installerRecord)
        return {};
    const char* text = nullptr;
    std::memcpy(&text, static_cast<const char*>(installerRecord) + 24, sizeof text);
    return text ? QByteArray(text) : QByteArray();
}

} // namespace

} // namespace vintoral

extern "C" std::int32_t AdvancedEntry(const void* record) {
    vintoral::installerRecord = record;
    return 1;
}

extern "C" std::int32_t EntryPoint0(std::uint32_t window, std::int32_t) {
    using namespace vintoral;
    const bool canShow = ensureApplication();
    const Command cmd = parseCommand(commandText());
    if (cmd.title.isEmpty() && cmd.windowClass.isEmpty()) {
        tell(canShow, QStringLiteral("Invalid DLL command line - neither window title or class specified"),
             QStringLiteral("Severe"), platform::Buttons::Ok, platform::Icon::Critical);
        return 0;
    }
    const QString message = cmd.messageGiven ? cmd.message : QString::fromLatin1(DefaultMessage);
    const QString caption = cmd.captionGiven ? cmd.caption : windowTitle(window);
    for (;;) {
        const std::optional<bool> found = findWindow(cmd.title, cmd.windowClass);
        if (!found) {
            // Not knowing is no leave to go on: the installer could replace a program that runs.
            tell(canShow, cannotLook(), caption, platform::Buttons::Ok, platform::Icon::Critical);
            return 0;
        }
        if (!*found)
            return 1;
        if (tell(canShow, message, caption, platform::Buttons::OkCancel, platform::Icon::None) != platform::Answer::Ok)
            return 0;
    }
}
