/*
 * Works the platform's real Qt dialogs from inside their own event loops. A test first arms a
 * timer through onModal and then makes the blocking call; once the dialog is up the timer's
 * callback reads it and presses a key or button, which lets the call return. What the callback saw
 * comes back through captured locals, checked after the call, so the order of arming, calling and
 * checking matters. Two tests go another way: one installs a service of its own to see who
 * answers, and the last polls the wait window with its own timer.
 */
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

using platform::Answer;
using platform::Buttons;

// Runs `act` on the modal dialog as soon as it is up. A dialog still open a second later is closed by force and
// fails the test, so a dialog that ignores what `act` did cannot hang the run.
void onModal(std::function<void(QDialog*)> act) {
    // Owned by the application, so it outlives this function. onModal returns at once and `act`
    // runs later, inside the event loop of the dialog opened next; locals it captures by reference
    // must live until that call has returned.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Nothing is up yet, so the next tick tries again. The timer goes on until a dialog
        // appears, hence each onModal needs a call after it that opens one.
        if (!dialog)
            return;
        // Stopped before `act` runs, because `act` may spin the event loop itself and another tick
        // would then run it a second time. The timer is still emitting its signal here, so it is
        // deleted later and not on the spot.
        poll->stop();
        poll->deleteLater();
        // Turns null when the dialog is destroyed, so the check a second later does not touch a
        // dialog that has gone.
        QPointer<QDialog> guard(dialog);
        // Armed before `act`, so it also covers a failed ASSERT_TRUE in the callback: that leaves
        // only the lambda, with the dialog still open and the test blocked in its call.
        QTimer::singleShot(1000, [guard] {
            if (guard && guard->isVisible()) {
                ADD_FAILURE() << "dialog left open";
                guard->done(0);
            }
        });
        act(dialog);
    });
    poll->start(5);
}

QStringList buttonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* b : box->buttons())
        texts << b->text();
    // The box orders its buttons by the platform's style, so they are sorted to compare. The order
    // is by character code: '&' comes before 'I', which puts "I&gnora" after "&Riprova" in the
    // expected list.
    texts.sort();
    return texts;
}

TEST(Dialogs, MessageBoxesShowItalianButtonsAndEscapeAnswersTheCancellingOne) {
    struct Case {
        Buttons buttons;
        QStringList texts;
        // With a single button Escape answers that button, hence Ok for Buttons::Ok. A box with
        // Cancel answers Cancel, YesNo answers No and AbortRetryIgnore answers Abort.
        Answer onEscape;
    };
    const Case cases[] = {
        {Buttons::Ok, {"&OK"}, Answer::Ok},
        {Buttons::OkCancel, {"&Annulla", "&OK"}, Answer::Cancel},
        {Buttons::YesNo, {"&No", "&Sì"}, Answer::No},
        {Buttons::YesNoCancel, {"&Annulla", "&No", "&Sì"}, Answer::Cancel},
        {Buttons::RetryCancel, {"&Annulla", "&Riprova"}, Answer::Cancel},
        {Buttons::AbortRetryIgnore, {"&Interrompi", "&Riprova", "I&gnora"}, Answer::Abort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.join(u',').toStdString());
        QStringList shown;
        onModal([&](QDialog* d) {
            auto* box = qobject_cast<QMessageBox*>(d);
            ASSERT_TRUE(box);
            shown = buttonTexts(box);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        // Blocks until the callback has sent Escape, so `shown` is filled by the time it is
        // compared below.
        EXPECT_EQ(platform::dialogs().message(QStringLiteral("Continuare ?"), {}, c.buttons), c.onEscape);
        EXPECT_EQ(shown, c.texts);
    }
}

TEST(Dialogs, MessageBoxCarriesTextTitleIconAndDefaultButtonAndAnswersTheButtonClicked) {
    QString text, title, defaultText;
    // Starts with a value the test does not expect, so a box without an icon, or a callback that
    // never ran, fails the check.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    onModal([&](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        ASSERT_TRUE(box);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        // A box may have no default button; the empty text then fails the comparison where a null
        // pointer would crash.
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("&No"))
                b->click();
    });
    // The last argument is the index of the default button, counted from zero: in Yes, No, Cancel
    // a 1 means No. Icon::Exclamation has to come out as Qt's Warning icon.
    const Answer a = platform::dialogs().message(QStringLiteral("Salvare le modifiche ?"), QStringLiteral("Fatture"),
                                                 Buttons::YesNoCancel, platform::Icon::Exclamation, 1);
    EXPECT_EQ(a, Answer::No);
    EXPECT_EQ(text, QStringLiteral("Salvare le modifiche ?"));
    EXPECT_EQ(title, QStringLiteral("Fatture"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(defaultText, QStringLiteral("&No"));
}

// A box with a short text is as wide as its title, so that the window frame shows the title whole: message boxes and
// input boxes alike.
TEST(Dialogs, EveryBoxIsAsWideAsItsTitle) {
    // Much longer than the prompts below, so the width must come from the title and not from the
    // text.
    const QString titolo = QStringLiteral("Contabilità Vorelta - Ditta di prova S.r.l. - anno 2026");
    const std::pair<const char*, std::function<void()>> casi[] = {
        {"message", [&] { platform::dialogs().message(QStringLiteral("Fatto"), titolo); }},
        {"input", [&] { platform::dialogs().input(QStringLiteral("A, B o C"), titolo, {}); }},
        {"secret", [&] { platform::dialogs().inputSecret(QStringLiteral("password"), titolo); }},
    };
    for (const auto& [nome, apre] : casi) {
        SCOPED_TRACE(nome);
        // Both start at 0, so a callback that never ran fails too: 0 is not greater than 0.
        int larghezza = 0, serve = 0;
        onModal([&](QDialog* d) {
            larghezza = d->width();
            // Measured in the dialog's own font. The box must be strictly wider than this, as a
            // width equal to the text would leave the frame no room.
            serve = d->fontMetrics().horizontalAdvance(titolo);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        apre();
        EXPECT_GT(larghezza, serve);
    }
}

// A name typed without an extension in a save dialog takes the one of the kind of file chosen, if it names one.
TEST(Dialogs, ASavedNameTakesTheExtensionOfTheKindOfFileChosen) {
    // A name that brings its own extension keeps it, even against the filter: prova.csv stays
    // prova.csv under *.txt. The filter (*) names no extension, so prova stays bare.
    const struct {
        const char* filtro;
        const char* nome;
        const char* atteso;
    } casi[] = {
        {"file di testo (*.txt)", "prova", "prova.txt"},
        {"file di testo (*.txt)", "prova.csv", "prova.csv"},
        {"Tutti i file (*)", "prova", "prova"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.filtro + std::string(" ") + c.nome);
        onModal([&](QDialog* d) {
            auto* f = qobject_cast<QFileDialog*>(d);
            ASSERT_TRUE(f);
            f->selectFile(QDir(QDir::tempPath()).filePath(QString::fromLatin1(c.nome)));
            // QFileDialog declares accept protected, while QDialog has it public and virtual: the
            // call through the base compiles and still runs the file dialog's version.
            static_cast<QDialog*>(f)->accept(); // the file dialog's own, which adds the extension
        });
        platform::FileRequest r;
        r.folder = QDir::tempPath();
        r.filter = QString::fromLatin1(c.filtro);
        // A file of that name left in the temporary folder would otherwise raise a second
        // question, and the one armed callback has already been used.
        r.confirmOverwrite = false;
        const std::optional<QString> scelto = platform::dialogs().saveFile(r);
        ASSERT_TRUE(scelto.has_value());
        EXPECT_EQ(QFileInfo(*scelto).fileName(), QString::fromLatin1(c.atteso));
    }
}

// Each button answers by its own letter, with Alt or alone, whichever button is the default: a shared letter would
// answer the wrong button or none.
TEST(Dialogs, EachButtonOfABoxAnswersByItsOwnLetter) {
    const struct Case {
        Buttons buttons;
        // Listed in the order of the buttons, so that the last index here is also the index of the
        // last button in the box.
        std::vector<std::pair<Qt::Key, Answer>> keys;
    } cases[] = {
        {Buttons::Ok, {{Qt::Key_O, Answer::Ok}}},
        {Buttons::OkCancel, {{Qt::Key_O, Answer::Ok}, {Qt::Key_A, Answer::Cancel}}},
        {Buttons::YesNo, {{Qt::Key_S, Answer::Yes}, {Qt::Key_N, Answer::No}}},
        {Buttons::YesNoCancel, {{Qt::Key_S, Answer::Yes}, {Qt::Key_N, Answer::No}, {Qt::Key_A, Answer::Cancel}}},
        {Buttons::RetryCancel, {{Qt::Key_R, Answer::Retry}, {Qt::Key_A, Answer::Cancel}}},
        {Buttons::AbortRetryIgnore,
         {{Qt::Key_I, Answer::Abort}, {Qt::Key_R, Answer::Retry}, {Qt::Key_G, Answer::Ignore}}},
    };
    for (const Case& c : cases) {
        for (const auto& [key, answer] : c.keys) {
            for (const Qt::KeyboardModifier modifier : {Qt::AltModifier, Qt::NoModifier}) {
                SCOPED_TRACE(QKeySequence(key | modifier).toString().toStdString());
                onModal([key = key, modifier](QDialog* d) {
                    // A mnemonic works in the active window only, as for the user.
                    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
                    QTest::keyClick(d, key, modifier);
                });
                // Makes the last button the default. In Retry, Cancel this is 1, so Cancel is the
                // default and R must still answer Retry; a key that only set off the default would
                // be caught.
                const int last = int(c.keys.size()) - 1;
                EXPECT_EQ(platform::dialogs().message(QStringLiteral("Continuare ?"), {}, c.buttons,
                                                      platform::Icon::Question, last),
                          answer);
            }
        }
    }
}

// The file dialog's own question before a file is replaced, left out where the caller asks in its words: a user
// is never asked twice.
TEST(Dialogs, TheSaveDialogAsksBeforeReplacingUnlessTheCallerDoes) {
    for (const bool conferma : {true, false}) {
        SCOPED_TRACE(conferma);
        // Starts empty, which equals neither true nor false, so the check below also fails if the
        // callback never ran.
        std::optional<bool> chiede;
        onModal([&](QDialog* d) {
            auto* f = qobject_cast<QFileDialog*>(d);
            ASSERT_TRUE(f);
            // Qt's option is a negative one: when it is set, no question is asked.
            chiede = !f->testOption(QFileDialog::DontConfirmOverwrite);
            f->reject();
        });
        platform::FileRequest r;
        r.folder = QDir::tempPath();
        r.confirmOverwrite = conferma;
        EXPECT_EQ(platform::dialogs().saveFile(r), std::nullopt);
        EXPECT_EQ(chiede, conferma);
    }
}

TEST(Dialogs, InputBoxGivesTheTypedTextOrNothingWhenCancelled) {
    QString prompt, proposed;
    onModal([&](QDialog* d) {
        auto* box = qobject_cast<QInputDialog*>(d);
        ASSERT_TRUE(box);
        prompt = box->labelText();
        proposed = box->textValue();
        // The spaces at both ends must come back as typed: the input box does not trim.
        box->setTextValue(QStringLiteral("  B02 "));
        box->accept();
    });
    EXPECT_EQ(platform::dialogs().input(QStringLiteral("Codice"), {}, QStringLiteral("A01")), QStringLiteral("  B02 "));
    EXPECT_EQ(prompt, QStringLiteral("Codice"));
    EXPECT_EQ(proposed, QStringLiteral("A01"));

    // Escape must give no value at all, neither the proposed A01 nor an empty text, so that a
    // caller can tell cancelling from an empty entry.
    onModal([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_EQ(platform::dialogs().input(QStringLiteral("Codice"), {}, QStringLiteral("A01")), std::nullopt);
}

TEST(Dialogs, ASecretInputBoxHidesWhatIsTypedAndProposesNothing) {
    // The "?" is there to be overwritten: an empty text at the end proves that the field was read
    // and was empty.
    QString proposed = QStringLiteral("?"), shown;
    onModal([&](QDialog* d) {
        auto* edit = d->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        proposed = edit->text();
        QTest::keyClicks(edit, QStringLiteral("segreta"));
        // displayText is what the field paints, while text would give the real letters back. The
        // seven letters of "segreta" must show as seven mask characters.
        shown = edit->displayText();
        qobject_cast<QInputDialog*>(d)->accept();
    });
    EXPECT_EQ(platform::dialogs().inputSecret(QStringLiteral("Password"), {}), QStringLiteral("segreta"));
    EXPECT_EQ(proposed, QString());
    EXPECT_EQ(shown.size(), 7);
    EXPECT_FALSE(shown.contains(u's') || shown.contains(u'g')) << "typed letters shown: " << shown.toStdString();
}

TEST(Dialogs, AnInstalledServiceAnswersUntilNullptrPutsTheQtOneBack) {
    // Answers Retry to every message and keeps the last one. Retry cannot be confused with a
    // user's key press, since no dialog opens.
    struct Fixed final : platform::Dialogs {
        // The call with separate arguments made below arrives here packed into one Message, so the
        // test can check that each argument landed in its own field.
        Answer message(const platform::Message& m) override {
            last = m;
            return Answer::Retry;
        }
        std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
        std::optional<QString> openFile(const platform::FileRequest&) override { return {}; }
        std::optional<QString> saveFile(const platform::FileRequest&) override { return {}; }
        std::optional<QString> chooseFolder(const QString&, const QString&) override { return {}; }
        std::optional<QString> choosePrinter(const QString&) override { return {}; }
        void waitNotice(const QString&, const QString&, int) override {}
        platform::Message last;
    } fixed;

    // Taken before the installation, so that the address can be compared once the service has been
    // put back.
    platform::Dialogs& qt = platform::dialogs();
    platform::installDialogs(&fixed);
    EXPECT_EQ(platform::dialogs().message(QStringLiteral("Archivio occupato"), QStringLiteral("LOCK"),
                                          Buttons::RetryCancel, platform::Icon::Critical, 1),
              Answer::Retry);
    // `fixed` is a local, so it must be taken out before the test ends, or later calls would reach
    // a dead object.
    platform::installDialogs(nullptr);
    EXPECT_EQ(&platform::dialogs(), &qt);
    EXPECT_EQ(fixed.last.text, QStringLiteral("Archivio occupato"));
    EXPECT_EQ(fixed.last.title, QStringLiteral("LOCK"));
    EXPECT_EQ(fixed.last.buttons, Buttons::RetryCancel);
    EXPECT_EQ(fixed.last.icon, platform::Icon::Critical);
    EXPECT_EQ(fixed.last.defaultButton, 1);
}

} // namespace

TEST(Dialogs, TheWaitWindowEndsWhenReadyAndCanBeAbandonedFromTheKeyboard) {
    using End = platform::Dialogs::WaitEnd;
    // Counts how often the condition is asked. The third answer is the first true one and ends the
    // wait, and the condition must not be asked again afterwards, hence exactly 3.
    int asked = 0;
    EXPECT_EQ(platform::dialogs().waitUntil(QStringLiteral("LOCK"), QStringLiteral("Attendere...."), 60000, 5,
                                            [&] { return ++asked == 3; }),
              End::Ready);
    EXPECT_EQ(asked, 3);

    QString title, button;
    // Unlike onModal this accepts any modal widget, not only a QDialog, and sets no forced close:
    // if Escape were ignored, the wait would still end at its own limit.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        poll->stop();
        poll->deleteLater();
        title = w->windowTitle();
        if (auto* b = w->findChild<QPushButton*>())
            button = b->text();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    poll->start(5);
    // The condition never comes true and the limit is far away, so only the Escape sent by the
    // timer can end this wait early.
    EXPECT_EQ(platform::dialogs().waitUntil(QStringLiteral("LOCK"), QStringLiteral("Attendere...."), 60000, 5,
                                            [] { return false; }),
              End::Abandoned);
    EXPECT_EQ(title, QStringLiteral("LOCK"));
    EXPECT_EQ(button, QStringLiteral("&Annulla"));
    // Nobody presses a key here and the condition stays false, so the short limit of 20 is what
    // ends it.
    EXPECT_EQ(platform::dialogs().waitUntil({}, {}, 20, 5, [] { return false; }), End::TimedOut);
}
