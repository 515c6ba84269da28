/*
 * Checks the search for running programs from its parts up to the C entry points an installer
 * calls. Pattern matching and command splitting are tested on plain texts, the window search on
 * windows created on a test display. The entry point tests point DISPLAY at that display, hand
 * over a command record and answer the message boxes from a function, so the loop of searching and
 * asking runs without a user. One test starts a separate installer process instead, because there
 * no application object exists beforehand.
 */
#include "Vintoral/Vintoral.h"
#include "XDisplay.h"
#include "testing/BuildPaths.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using vintoral::Command;
using vintoral::findWindow;
using vintoral::matches;
using vintoral::parseCommand;

TEST(VintoralPattern, MatchesWholeTextWithStarAndQuestionMark) {
    struct Case {
        const char* pattern;
        const char* text;
        bool expected;
    };
    // In "A*C" against "ABXBC" the star first takes nothing, then one character more at each
    // mismatch: B, X and B, until C meets the C at index 4. "NOTEPAD*" fails at its first
    // character, as no star has been seen to fall back on.
    const Case cases[] = {
        {"NOTEPAD*", "UNTITLED - NOTEPAD", false}, // the star stands only at the end
        {"*NOTEPAD", "UNTITLED - NOTEPAD", true},
        {"A?C", "ABC", true},
        {"A?C", "AC", false},
        {"A?C", "ABBC", false},
        {"A**C", "AC", true},
        {"A*C", "ABXBC", true},
        {"A*B*C", "AXBXBC", true}, // the first B taken is not the one that lets the rest match
        {"*", "", true},
        {"", "", true},
        {"", "A", false},
        {"ABC", "AB", false},
        {"AB", "ABC", false},
        {"A*", "A", true},
        {"\\*", "\\X", true}, // no escape character
    };
    for (const Case& c : cases)
        EXPECT_EQ(matches(QString::fromLatin1(c.pattern), QString::fromLatin1(c.text)), c.expected)
            << c.pattern << " / " << c.text;
}

TEST(VintoralCommand, SplitsTheFourPartsAtTheBars) {
    struct Case {
        const char* text;
        const char* title;
        const char* cls;
        const char* message; // nullptr: the default message
        const char* caption; // nullptr: the installer window's title
    };
    // The third bar decides what counts as given. "A*|B|" has an empty third part and no further
    // bar, so the default message applies; "A*|B||" gives both message and caption, as empty
    // texts. Later bars no longer split, which leaves "c|d" as one caption.
    const Case cases[] = {
        {"NOTEPAD", "NOTEPAD", "", nullptr, nullptr},
        {"|NOTEPAD", "", "NOTEPAD", nullptr, nullptr},
        {"A*|B", "A*", "B", nullptr, nullptr},
        {"A*|B|", "A*", "B", nullptr, nullptr},
        {"A*|B|Close it", "A*", "B", "Close it", nullptr},
        {"A*|B|Close it|Setup", "A*", "B", "Close it", "Setup"},
        {"A*|B||", "A*", "B", "", ""},
        {"A*|B|m|c|d", "A*", "B", "m", "c|d"},
        {"", "", "", nullptr, nullptr},
        {"|", "", "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const Command cmd = parseCommand(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cmd.title, QString::fromLatin1(c.title));
        EXPECT_EQ(cmd.windowClass, QString::fromLatin1(c.cls));
        // The flags are checked apart from the texts: an empty message that was given and one that
        // was left out hold the same text.
        EXPECT_EQ(cmd.messageGiven, c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(cmd.message, QString::fromLatin1(c.message));
        }
        EXPECT_EQ(cmd.captionGiven, c.caption != nullptr);
        if (c.caption) {
            EXPECT_EQ(cmd.caption, QString::fromLatin1(c.caption));
        }
    }
}

TEST(VintoralCommand, CutsPartsLongerThanTheirRoom) {
    // 600 characters exceed both limits, 255 and 511. The parts are cut after the split, so a long
    // part does not push its remainder into the next one.
    const QByteArray longText(600, 'x');
    const Command cmd = parseCommand(longText + '|' + longText + '|' + longText + '|' + longText);
    EXPECT_EQ(cmd.title.size(), 255);
    EXPECT_EQ(cmd.windowClass.size(), 255);
    EXPECT_EQ(cmd.message.size(), 511);
    EXPECT_EQ(cmd.caption.size(), 255);
}

class VintoralWindows : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(x.ok()); }
    XDisplay x;
};

TEST_F(VintoralWindows, FindsAWindowByTitleAndByClassWithoutRegardToCase) {
    x.window(QStringLiteral("Untitled - Notepad"), "notepad", "Notepad", true);
    struct Case {
        const char* title;
        const char* cls;
        bool found;
    };
    // Title and class must fit the same window, so "*NOTEPAD" with "WORDPAD" finds nothing. "?"
    // needs a title of exactly one character, which a window without a title does not have either.
    const Case cases[] = {
        {"*NOTEPAD", "", true},         {"NOTEPAD*", "", false}, {"", "NOTEPAD", true}, {"untitled*", "notepad", true},
        {"*NOTEPAD", "WORDPAD", false}, {"", "N?TEPAD", true},   {"?", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findWindow(QString::fromLatin1(c.title), QString::fromLatin1(c.cls), x.name()), c.found)
            << c.title << " | " << c.cls;
}

// The search asks the root window for its children, and X lists those whether they are mapped or
// not. The second search, after the window is destroyed, shows that the first hit was this window.
TEST_F(VintoralWindows, AHiddenWindowCounts) {
    const xcb_window_t w = x.window(QStringLiteral("Contabilita"), "contabilita", "Contabilita", false);
    EXPECT_EQ(findWindow(QStringLiteral("CONTABILITA"), {}, x.name()), true);
    x.destroy(w);
    EXPECT_EQ(findWindow(QStringLiteral("CONTABILITA"), {}, x.name()), false);
}

TEST_F(VintoralWindows, FindsWindowsTheWindowManagerListsOutsideTheRoot) {
    // A reparenting window manager puts the program's window inside a frame of its own, which has no class.
    const xcb_window_t frame = x.window({}, {}, {}, true);
    // As a child of the frame, the client is not among the root's own children. The first search
    // meets just the frame, whose missing class is compared as an empty text; the client is found
    // once the window manager's list names it.
    const xcb_window_t client = x.window(QStringLiteral("Vorelta"), "contabilita", "Contabilita", true, frame);
    EXPECT_EQ(findWindow({}, QStringLiteral("CONTABILITA"), x.name()), false);
    x.setClientList({client});
    EXPECT_EQ(findWindow({}, QStringLiteral("CONTABILITA"), x.name()), true);
}

namespace {

// Answers every message box through a function, and keeps what was shown.
class AnsweringDialogs final : public platform::Dialogs {
public:
    // Registers itself as the program's dialogs for as long as it lives, so it must be created
    // before the entry point is called and outlive that call.
    explicit AnsweringDialogs(std::function<platform::Answer(const platform::Message&)> answer)
        : answer_(std::move(answer)) {
        platform::installDialogs(this);
    }
    ~AnsweringDialogs() override { platform::installDialogs(nullptr); }

    std::vector<platform::Message> shown;

    platform::Answer message(const platform::Message& m) override {
        // Stored before the answer is asked for, so the answering function already finds the
        // current box counted in shown.
        shown.push_back(m);
        return answer_(m);
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return unexpected(); }
    std::optional<QString> openFile(const platform::FileRequest&) override { return unexpected(); }
    std::optional<QString> saveFile(const platform::FileRequest&) override { return unexpected(); }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return unexpected(); }
    std::optional<QString> choosePrinter(const QString&) override { return unexpected(); }
    void waitNotice(const QString&, const QString&, int) override { unexpected(); }

private:
    // Records a failure and returns nothing, as a cancelled dialog would, so the test runs on to
    // its end instead of waiting for input.
    std::optional<QString> unexpected() {
        ADD_FAILURE() << "unexpected dialog";
        return std::nullopt;
    }
    std::function<platform::Answer(const platform::Message&)> answer_;
};

// The installer's record: only the pointer at byte offset 24 is read.
struct InstallerRecord {
    // Copies the pointer, not the characters: the text must live as long as the record. The zeros
    // of bytes are set before this body runs, so they do not wipe the pointer.
    explicit InstallerRecord(const char* text) { std::memcpy(bytes + 24, &text, sizeof text); }
    alignas(8) char bytes[64] = {};
};

} // namespace

class VintoralEntryPoints : public VintoralWindows {
protected:
    void SetUp() override {
        VintoralWindows::SetUp();
        oldDisplay_ = qgetenv("DISPLAY");
        // EntryPoint0 takes no display and looks on $DISPLAY, so the variable has to name the test
        // display; TearDown puts the old value back.
        qputenv("DISPLAY", x.name());
        // This window is searched like the others. Its title begins with "I", so patterns such as
        // "V*" pass over it, and it supplies the caption when the command gives none.
        installer_ = x.window(QStringLiteral("Installazione di Vorelta"), "setup", "Setup", true);
    }
    void TearDown() override { qputenv("DISPLAY", oldDisplay_); }

    int run(const char* command) {
        // AdvancedEntry keeps just the address of the record, so the record must still exist when
        // EntryPoint0 reads the command from it.
        const InstallerRecord record(command);
        EXPECT_EQ(AdvancedEntry(record.bytes), 1);
        return EntryPoint0(installer_, 0);
    }

    xcb_window_t installer_ = 0;

private:
    QByteArray oldDisplay_;
};

TEST_F(VintoralEntryPoints, RefusesACommandWithoutTitleOrClass) {
    // The last command does carry a message and a caption, yet the refusal is shown with its own
    // text and title.
    for (const char* command : {"", "|", "||message|caption"}) {
        AnsweringDialogs dialogs([](const platform::Message&) { return platform::Answer::Ok; });
        EXPECT_EQ(run(command), 0) << command;
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text,
                  QStringLiteral("Invalid DLL command line - neither window title or class specified"));
        EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Severe"));
        EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Critical);
    }
}

TEST_F(VintoralEntryPoints, GoesOnAtOnceWhenNothingMatches) {
    // Cancel would turn the result into 0 if a box did appear.
    AnsweringDialogs dialogs([](const platform::Message&) { return platform::Answer::Cancel; });
    EXPECT_EQ(run("*NOTEPAD"), 1);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(VintoralEntryPoints, CancelStopsTheInstallation) {
    x.window(QStringLiteral("Vorelta"), "contabilita", "Contabilita");
    AnsweringDialogs dialogs([](const platform::Message&) { return platform::Answer::Cancel; });
    EXPECT_EQ(run("VOR*|CONTABILITA|Close it|Setup"), 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Close it"));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Setup"));
    EXPECT_EQ(dialogs.shown[0].buttons, platform::Buttons::OkCancel);
}

TEST_F(VintoralEntryPoints, AsksAgainUntilTheProgramIsClosed) {
    const xcb_window_t running = x.window(QStringLiteral("Vorelta"), "contabilita", "Contabilita");
    // The function refers to dialogs while that object is still being built; this works because it
    // is first called when a box is shown. The first OK leaves the window open and the next search
    // finds it again; during the second box it is destroyed, and the third search ends the loop
    // with 1.
    AnsweringDialogs dialogs([&](const platform::Message&) {
        if (dialogs.shown.size() == 2)
            x.destroy(running); // the user closes the program before the second OK
        return platform::Answer::Ok;
    });
    EXPECT_EQ(run("V*|CONTABILITA|"), 1);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("The application being installed is currently running. Please "
                                                    "close all running instances and press OK"));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Installazione di Vorelta"));
}

TEST_F(VintoralEntryPoints, ADisplayThatCannotBeReachedIsSaidAndHoldsTheInstallationBack) {
    // No value is not the same as false: false would mean that nothing matches and let the
    // installation go on.
    EXPECT_EQ(findWindow(QStringLiteral("*"), {}, ":9999"), std::nullopt);
    qputenv("DISPLAY", ":9999");
    // The box is answered with OK, and the result is still 0: when the display cannot be reached,
    // the answer is not looked at.
    AnsweringDialogs dialogs([](const platform::Message&) { return platform::Answer::Ok; });
    EXPECT_EQ(run("V*|CONTABILITA|Close it|Setup"), 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Impossibile verificare se il programma è in esecuzione: lo "
                                                    "schermo :9999 non è raggiungibile. Chiudere il programma e "
                                                    "ripetere l'installazione."));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Setup"));
}

// An installer of its own process, which has no application object, run without any display.
TEST(VintoralInstaller, WithoutADisplayTheInstallerIsToldAndKeepsRunning) {
#ifdef VINTORAL_INSTALLER
    const QString program = testing_support::inBuild(VINTORAL_INSTALLER);
#else
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Vintoral_installer");
#endif
    // Without a display no window title can be read, so the first text is told with no caption
    // before it. The empty command is refused before any search, hence its "Severe: " caption and
    // no word about the display.
    const struct {
        const char* command;
        const char* told;
    } cases[] = {
        {"V*|CONTABILITA", "Impossibile verificare se il programma è in esecuzione: lo schermo (variabile DISPLAY "
                           "non impostata) non è raggiungibile"},
        {"", "Severe: Invalid DLL command line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        QProcess installer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // With "offscreen" or "minimal" inherited here, the installer could create its application
        // object and would open a box that nobody answers, instead of writing to its error output.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        installer.setProcessEnvironment(env);
        installer.start(program, {QString::fromUtf8(c.command)});
        ASSERT_TRUE(installer.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(installer.readAllStandardError());
        // Qt ends the process when it cannot reach its window system. A normal exit, with the
        // result printed after the call, shows that the installer outlived it.
        EXPECT_EQ(installer.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(installer.exitCode(), 0) << err.toStdString();
        EXPECT_EQ(installer.readAllStandardOutput(), QByteArray("EntryPoint0=0\n"));
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.told))) << err.toStdString();
    }
}

TEST_F(VintoralEntryPoints, EmptyMessageAndCaptionAreShownEmpty) {
    x.window(QStringLiteral("Vorelta"), "contabilita", "Contabilita");
    AnsweringDialogs dialogs([](const platform::Message&) { return platform::Answer::Cancel; });
    // Three bars, so message and caption count as given though empty: neither the default message
    // nor the installer's title takes their place.
    EXPECT_EQ(run("|CONTABILITA||"), 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QString());
    EXPECT_EQ(dialogs.shown[0].title, QString());
}
