// The service for programs with nobody at the screen: every box takes its default button, every choice is
// cancelled, and everything shown is recorded.
#include "testing/UnattendedDialogs.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

using platform::Answer;
using platform::Buttons;
using testing_support::UnattendedDialogs;

TEST(UnattendedDialogs, EachBoxTakesItsDefaultButton) {
    // Buttons are counted from 0 in the order in which the set names them: for AbortRetryIgnore, 1
    // is Retry. A number below 0 gives the first button, one past the end the last.
    const struct {
        Buttons buttons;
        int defaultButton;
        Answer expected;
    } cases[] = {
        {Buttons::Ok, 0, Answer::Ok},
        {Buttons::YesNo, 0, Answer::Yes},
        {Buttons::YesNo, 1, Answer::No},
        {Buttons::YesNoCancel, 2, Answer::Cancel},
        {Buttons::AbortRetryIgnore, 1, Answer::Retry},
        {Buttons::RetryCancel, 1, Answer::Cancel},
        {Buttons::OkCancel, 5, Answer::Cancel}, // past the last button: the last one
        {Buttons::OkCancel, -1, Answer::Ok},
    };
    // Has to be alive during the loop, since platform::dialogs() leads to it.
    UnattendedDialogs ui;
    // Numbers the question texts, so that the last recorded text is proved to come from this row's
    // box and not from an earlier one.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(platform::dialogs().message(QStringLiteral("domanda %1").arg(n), {}, c.buttons, platform::Icon::None,
                                              c.defaultButton),
                  c.expected);
        EXPECT_EQ(ui.texts().last(), QStringLiteral("domanda %1").arg(n));
        ++n;
    }
}

TEST(UnattendedDialogs, ChoicesAreCancelledAndRecorded) {
    UnattendedDialogs ui;
    auto& d = platform::dialogs();
    platform::FileRequest r;
    r.title = QStringLiteral("Apri modello");
    // The proposed "12" is not taken as an answer: the box counts as cancelled.
    EXPECT_EQ(d.input(QStringLiteral("Numero documento"), {}, QStringLiteral("12")), std::nullopt);
    EXPECT_EQ(d.inputSecret(QStringLiteral("Password"), {}), std::nullopt);
    EXPECT_EQ(d.openFile(r), std::nullopt);
    EXPECT_EQ(d.saveFile(r), std::nullopt);
    EXPECT_EQ(d.chooseFolder(QStringLiteral("Cartella"), {}), std::nullopt);
    EXPECT_EQ(d.choosePrinter(QStringLiteral("Ufficio")), std::nullopt);
    // Six calls leave five texts. The password prompt adds none, the two file requests are
    // recorded by their title, and the printer choice adds an empty text.
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("Numero documento"), QStringLiteral("Apri modello"),
                                       QStringLiteral("Apri modello"), QStringLiteral("Cartella"), QString()}));
}

TEST(UnattendedDialogs, WaitWindowIsAnnouncedAndWaited) {
    UnattendedDialogs ui;
    QElapsedTimer clock;
    // Stays -1 if the callback is never called, which the check for at least 0 below would show.
    qint64 announcedAt = -1;
    ui.onNotice = [&](const QString& title, const QString& text) {
        announcedAt = clock.elapsed();
        EXPECT_EQ(title + text, QStringLiteral("LOCKAttendere...."));
    };
    // Started before the notice, because the callback reads this clock.
    clock.start();
    platform::dialogs().waitNotice(QStringLiteral("LOCK"), QStringLiteral("Attendere...."), 50);
    EXPECT_GE(clock.elapsed(), 50);
    EXPECT_GE(announcedAt, 0);
    EXPECT_EQ(ui.notices(), QStringList{QStringLiteral("LOCK|Attendere....")});
    // Notices are kept in their own list and do not mix with the texts of the boxes.
    EXPECT_TRUE(ui.texts().isEmpty());
}

} // namespace
