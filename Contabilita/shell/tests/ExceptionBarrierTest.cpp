// The program's exception barrier: a failing handler is reported and the program goes on.
#include "Contabilita/shell/ExceptionBarrier.h"
#include "Corvasto/DbError.h"
#include "testing/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using testing_support::ScriptedDialogs;

// The three tests cover the two things deliverGuarded can report: its result, which is the
// handler's own true or false when nothing is thrown and false when something is, and the message
// box, which ScriptedDialogs records in texts().
TEST(ExceptionBarrier, HandledEventsPassThroughUntouched) {
    ScriptedDialogs dialogs;
    EXPECT_TRUE(shell::deliverGuarded([] { return true; }));
    EXPECT_FALSE(shell::deliverGuarded([] { return false; }));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST(ExceptionBarrier, DatabaseErrorIsNotShownASecondTime) {
    ScriptedDialogs dialogs; // fails on any message box
    // A body that only throws would be deduced to return void, so the lambda states bool.
    EXPECT_FALSE(shell::deliverGuarded(
        []() -> bool { throw corvasto::DbError(corvasto::err::Duplicate, QStringLiteral("Valore duplicato")); }));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST(ExceptionBarrier, OtherErrorsAreShownOnceInItalianAndTheProgramGoesOn) {
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("errore imprevisto"));
    EXPECT_FALSE(shell::deliverGuarded([]() -> bool { throw std::runtime_error("disco pieno"); }));
    // Stops the test here when nothing was shown, because first() may not be called on an empty
    // list.
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts().first(), QStringLiteral("Si è verificato un errore imprevisto, l'operazione non è stata "
                                                      "completata:\ndisco pieno"));
    EXPECT_TRUE(shell::deliverGuarded([] { return true; })) << "later events are delivered as before";
}

} // namespace
