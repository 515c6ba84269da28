/*
 * Checks the scripted dialog service: a test writes down the dialogs it expects, shows some, and
 * compares the answers, the records and the reported failures. A ScriptedDialogs is what
 * platform::dialogs() returns while it lives, so tests reach it through that global or call it
 * directly. Steps are used up in order, and the destructor reports those left over. Tests of
 * misuse therefore build the object inside failuresOf or EXPECT_NONFATAL_FAILURE, where its
 * failures, those of the destructor included, become data.
 */
#include "testing/ScriptedDialogs.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::ScriptedDialogs;

// The failures that `body` reports, caught so that a test can look at them instead of failing.
std::vector<std::string> failuresOf(const std::function<void()>& body) {
    testing::TestPartResultArray results;
    {
        // The reporter diverts failures only while it lives, hence the inner block. An object
        // local to `body` is destroyed before the call returns, so what its destructor reports is
        // caught as well.
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        body();
    }
    std::vector<std::string> out;
    for (int i = 0; i < results.size(); ++i)
        out.emplace_back(results.GetTestPartResult(i).message());
    return out;
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

TEST(ScriptedDialogs, AnswersEachKindOfDialogInScriptOrder) {
    ScriptedDialogs d;
    d.expectMessage(QStringLiteral("Salvare"), Answer::No);
    d.expectInput(QStringLiteral("Codice"), QStringLiteral("A01"));
    // std::nullopt scripts a cancelled box, which differs from an empty text that the user
    // confirmed.
    d.expectInput(QStringLiteral("Codice"), std::nullopt);
    d.expectSecret(QStringLiteral("Password"), QStringLiteral("segreta"));
    d.expectOpenFile(QStringLiteral("/tmp/in.csv"));
    d.expectSaveFile(std::nullopt);
    d.expectFolder(QStringLiteral("/tmp/out"));
    d.expectPrinter(QStringLiteral("PDF"));
    d.expectMessage(QStringLiteral("Fine"));

    auto& ui = platform::dialogs();
    // The scripted text need only be a part of the shown one: "Salvare" matches "Salvare le
    // modifiche ?".
    EXPECT_EQ(ui.message(QStringLiteral("Salvare le modifiche ?"), {}, Buttons::YesNoCancel), Answer::No);
    EXPECT_EQ(ui.input(QStringLiteral("Codice cliente"), {}, {}), QStringLiteral("A01"));
    EXPECT_EQ(ui.input(QStringLiteral("Codice cliente"), {}, QStringLiteral("X")), std::nullopt);
    EXPECT_EQ(ui.inputSecret(QStringLiteral("Password del database"), {}), QStringLiteral("segreta"));
    EXPECT_EQ(ui.openFile({}), QStringLiteral("/tmp/in.csv"));
    EXPECT_EQ(ui.saveFile({}), std::nullopt);
    EXPECT_EQ(ui.chooseFolder({}, {}), QStringLiteral("/tmp/out"));
    EXPECT_EQ(ui.choosePrinter({}), QStringLiteral("PDF"));
    EXPECT_EQ(ui.message(QStringLiteral("Fine elaborazione")), Answer::Ok);
    // With no step pending the destructor has nothing to report when `d` goes.
    EXPECT_EQ(d.pending(), 0u);
}

TEST(ScriptedDialogs, RecordsEveryMessageBoxExactly) {
    // The line break, the accented letter and the two trailing spaces show that the text is
    // recorded without trimming or other changes.
    const QString text = QStringLiteral("Conferma eliminazione DOCUMENTO ?\nÈ un'operazione definitiva  ");
    ScriptedDialogs d;
    d.expectMessage(QStringLiteral("eliminazione"), Answer::Yes);
    d.expectMessage(QStringLiteral("eliminato"));
    platform::dialogs().message(text, QStringLiteral("Attenzione"), Buttons::YesNo, Icon::Question, 1);
    platform::dialogs().message(QStringLiteral("Cod 12 eliminato"));

    // Fatal, because the next lines index the list.
    ASSERT_EQ(d.messages().size(), 2u);
    const auto& m = d.messages()[0];
    EXPECT_EQ(m.text, text);
    EXPECT_EQ(m.title, QStringLiteral("Attenzione"));
    EXPECT_EQ(m.buttons, Buttons::YesNo);
    EXPECT_EQ(m.icon, Icon::Question);
    EXPECT_EQ(m.defaultButton, 1);
    EXPECT_EQ(d.texts(), QStringList({text, QStringLiteral("Cod 12 eliminato")}));
}

TEST(ScriptedDialogs, InstallsItselfOnlyWhileItLives) {
    // Kept for comparing addresses only; after the block it points to a destroyed object and must
    // not be dereferenced.
    platform::Dialogs* during = nullptr;
    {
        ScriptedDialogs d;
        during = &platform::dialogs();
        EXPECT_EQ(during, &d);
    }
    EXPECT_NE(&platform::dialogs(), during);
}

TEST(ScriptedDialogs, AnUnexpectedMessageBoxFailsTheTestAndIsClosedWithoutChoosing) {
    struct Case {
        Buttons buttons;
        Answer answer;
    };
    // The expected answer is Cancel where the box has one, otherwise the button that declines (No,
    // Abort), and Ok where there is nothing else.
    const Case cases[] = {
        {Buttons::Ok, Answer::Ok},
        {Buttons::OkCancel, Answer::Cancel},
        {Buttons::YesNo, Answer::No},
        {Buttons::YesNoCancel, Answer::Cancel},
        {Buttons::RetryCancel, Answer::Cancel},
        {Buttons::AbortRetryIgnore, Answer::Abort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        ScriptedDialogs d;
        // Yes is expected by no row, so a call that assigned nothing would be noticed.
        Answer a = Answer::Yes;
        // The macro demands exactly one non-fatal failure, whose message contains the shown text.
        EXPECT_NONFATAL_FAILURE(a = d.message(QStringLiteral("Errore grave"), {}, c.buttons), "Errore grave");
        EXPECT_EQ(a, c.answer);
        EXPECT_EQ(d.texts(), QStringList{QStringLiteral("Errore grave")});
    }
}

TEST(ScriptedDialogs, AnUnexpectedDialogOfAnyOtherKindFailsAndAnswersNothing) {
    // The lambdas below capture this request by reference, so it has to outlive the table. Its
    // title is what the failure must quote.
    platform::FileRequest file;
    file.title = QStringLiteral("Scegli il file");
    const std::pair<const char*, std::function<std::optional<QString>(ScriptedDialogs&)>> cases[] = {
        {"Quantità", [](ScriptedDialogs& d) { return d.input(QStringLiteral("Quantità"), {}, QStringLiteral("1")); }},
        {"Scegli il file", [&](ScriptedDialogs& d) { return d.openFile(file); }},
        {"Scegli il file", [&](ScriptedDialogs& d) { return d.saveFile(file); }},
        {"Cartella", [](ScriptedDialogs& d) { return d.chooseFolder(QStringLiteral("Cartella"), {}); }},
        {"Stampante", [](ScriptedDialogs& d) { return d.choosePrinter(QStringLiteral("Stampante")); }},
    };
    for (const auto& [shown, show] : cases) {
        SCOPED_TRACE(shown);
        // Starts with a value, so that std::nullopt can only come from the dialog call.
        std::optional<QString> answer = QStringLiteral("x");
        const auto failures = failuresOf([&] {
            ScriptedDialogs d;
            answer = show(d);
        });
        // The script is empty, so the destructor adds no second failure to the one from the
        // unexpected dialog.
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_TRUE(contains(failures[0], shown)) << failures[0];
        EXPECT_EQ(answer, std::nullopt);
    }
}

TEST(ScriptedDialogs, ADialogOfTheWrongKindOrTextFailsButLeavesTheScriptInPlace) {
    std::vector<std::string> failures;
    std::optional<QString> typed;
    Answer answered = Answer::Cancel;
    // The expectations inside the body are intercepted too: if one of them failed, it would raise
    // the count above the two checked below.
    failures = failuresOf([&] {
        ScriptedDialogs d;
        d.expectInput(QStringLiteral("Numero"), QStringLiteral("7"));
        d.expectMessage(QStringLiteral("Registrato"), Answer::Ok);
        EXPECT_EQ(d.message(QStringLiteral("Numero errato")), Answer::Ok); // a message box where an input was due
        // The message box before this one contained "Numero" but was of the wrong kind, so it did
        // not use up the input step; this input box gets its "7".
        typed = d.input(QStringLiteral("Numero documento"), {}, {});
        EXPECT_EQ(d.message(QStringLiteral("Eliminato")), Answer::Ok); // text lacks the expected part
        // "Eliminato" did not use up the "Registrato" step either, so the step answers here. Ok is
        // one of the buttons of an OkCancel box, and `answered` started as Cancel.
        answered = d.message(QStringLiteral("Registrato n. 7"), {}, Buttons::OkCancel);
    });
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_TRUE(contains(failures[0], "\"Numero errato\"")) << failures[0];
    EXPECT_TRUE(contains(failures[0], "input box containing \"Numero\"")) << failures[0];
    EXPECT_TRUE(contains(failures[1], "\"Eliminato\"")) << failures[1];
    EXPECT_EQ(typed, QStringLiteral("7"));
    EXPECT_EQ(answered, Answer::Ok);
}

TEST(ScriptedDialogs, AnAnswerTheBoxCannotGiveFailsTheTest) {
    Answer a = Answer::Yes;
    const auto failures = failuresOf([&] {
        ScriptedDialogs d;
        d.expectMessage(QStringLiteral("Uscire"), Answer::Yes);
        a = d.message(QStringLiteral("Uscire dal programma"), {}, Buttons::OkCancel);
    });
    // The scripted Yes is no button of an OkCancel box. The single failure also shows that the
    // step counts as used, since the destructor does not report it again.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(contains(failures[0], "Yes")) << failures[0];
    EXPECT_EQ(a, Answer::Cancel);
}

TEST(ScriptedDialogs, UnusedStepsAreReportedWhenItGoes) {
    // The braces end the life of `d` inside the macro, so that the destructor's failure falls
    // where it is expected.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs d;
            d.expectMessage(QStringLiteral("Salvare"));
        },
        "message box containing \"Salvare\" answered Ok");

    const auto failures = failuresOf([] {
        ScriptedDialogs d;
        d.expectMessage(QStringLiteral("Primo"));
        d.expectMessage(QStringLiteral("Salvare"), Answer::No);
        d.expectSaveFile(QStringLiteral("/tmp/a.pdf"));
        d.expectPrinter(std::nullopt);
        d.message(QStringLiteral("Primo avviso"));
    });
    // Three steps are left over, yet they arrive together in one failure.
    ASSERT_EQ(failures.size(), 1u);
    const std::string& f = failures[0];
    // The first step was answered by "Primo avviso" and must not appear among the unused ones.
    EXPECT_FALSE(contains(f, "Primo")) << f;
    EXPECT_TRUE(contains(f, "message box containing \"Salvare\" answered No")) << f;
    EXPECT_TRUE(contains(f, "save-file dialog answered \"/tmp/a.pdf\"")) << f;
    EXPECT_TRUE(contains(f, "printer dialog answered Cancel")) << f;
}

TEST(ScriptedDialogs, WaitNoticesAreRecordedAndWaitWhileEventsRun) {
    ScriptedDialogs d;
    bool delivered = false;
    // A timer of zero milliseconds fires only when events are processed, so `delivered` tells
    // whether the wait ran the event loop.
    QTimer::singleShot(0, [&] { delivered = true; });
    QElapsedTimer t;
    t.start();
    d.waitNotice(QStringLiteral("LOCK"), QStringLiteral("Attendere...."), 30);
    EXPECT_GE(t.elapsed(), 30);
    EXPECT_TRUE(delivered);
    // A wait of zero is still recorded, which gives the second of the two equal entries below.
    d.waitNotice(QStringLiteral("LOCK"), QStringLiteral("Attendere...."), 0);
    EXPECT_EQ(d.notices(), QStringList(2, QStringLiteral("LOCK|Attendere....")));
    // Wait notices need no scripted step and leave none behind.
    EXPECT_EQ(d.pending(), 0u);
}

} // namespace
