// A protected company database is opened with its password, asked once per run.
#include "Velpino/ApreDb.h"
#include "TestDb.h"
#include "Velpino/ConfrontaDatabase.h"
#include "Velpino/UpgradeSession.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <gtest/gtest.h>
#include <optional>

using platform::Answer;
using testing_support::ScriptedDialogs;
using testing_support::TempCompany;

namespace {

// The first line is the session's runCaption, still at its default here because no comparison has
// set it to a company.
const QString Prompt = QStringLiteral("Esegui\n E' PROTETTA:  IMPOSTARE LA PASSWORD");
const QString Wrong = QStringLiteral("La Password immessa è errata: premere SI per ritentare");

// Each case scripts the dialogs in the order they should come, then opens the database and checks
// that none is left over.
TEST(ApreDb, AsksForThePasswordOfAProtectedDatabaseUntilRightOrGivenUp) {
    struct Case {
        const char* name;
        std::vector<std::optional<QString>> typed; // the answers to the input box, in order
        // An empty optional stands for a cancelled input box, which is answered with the same
        // retry question as a wrong password.
        bool opens;
    };
    // The apostrophe would end a quoted SQL string early if the password were placed in one
    // unescaped. The third case shows that passwords, unlike the paths they are remembered under,
    // are sensitive to letter case.
    const Case cases[] = {
        {"right at once", {QStringLiteral("segr'eta")}, true},
        {"cancelled, then right", {std::nullopt, QStringLiteral("segr'eta")}, true},
        {"wrong letter case, then given up", {QStringLiteral("SEGR'ETA")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempCompany fx(TempCompany::Options().keyed("segr'eta"));
        ScriptedDialogs dialogs;
        // The retry question comes between two attempts, never before the first: the second case
        // expects prompt, Wrong answered Yes, prompt.
        for (size_t i = 0; i < c.typed.size(); ++i) {
            if (i > 0)
                dialogs.expectMessage(Wrong, Answer::Yes);
            dialogs.expectSecret(Prompt, c.typed[i]);
        }
        // A new session for each case, so no password remembered by an earlier one can answer the
        // prompt.
        velpino::UpgradeSession s;
        if (c.opens) {
            const velpino::Db db = velpino::ApreDb(s, fx.accountingDbPath());
            ASSERT_TRUE(db);
            EXPECT_EQ(velpino_test::TestDb(fx.accountingDbPath(), "segr'eta").rows("SELECT count(*) FROM ANNI"),
                      QStringList{"1"});
        } else {
            // Answering No gives up: one last message, then UpgradeAborted instead of an empty Db.
            dialogs.expectMessage(Wrong, Answer::No);
            dialogs.expectMessage("IMPOSSIBILE COMPLETARE L'AGGIORNAMENTO");
            EXPECT_THROW(velpino::ApreDb(s, fx.accountingDbPath()), velpino::UpgradeAborted);
        }
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_FALSE(s.log().contains("segr'eta")) << "password written to the log";
    }
}

// The comparison reopens the database for its compaction: the password typed once serves the whole run, also
// under another spelling of the path.
TEST(ApreDb, AProtectedCompanyIsUpgradedWithOneQuestion) {
    TempCompany fx(TempCompany::Options().keyed("segreta"));
    // Gives the comparison a table to put back; the last check finds it through the same password,
    // so the upgraded file is still protected with it.
    velpino_test::TestDb(fx.accountingDbPath(), "segreta").run("DROP TABLE Mastri");
    ScriptedDialogs dialogs;
    // The only password prompt scripted for the whole test, so the later openings have to find the
    // password in the session.
    dialogs.expectSecret("Ditta: Prova\n E' PROTETTA:  IMPOSTARE LA PASSWORD", QStringLiteral("segreta"));
    velpino::UpgradeSession s;
    EXPECT_TRUE(
        velpino::ConfrontaDatabase(s, TempCompany::templatePath("Cont32"), fx.accountingDbPath(), "Prova").run())
        << s.log().toStdString();
    // Passwords are kept by upper-cased path, so this spelling finds the one typed for
    // accountingDbPath().
    EXPECT_TRUE(velpino::ApreDb(s, fx.companyDir() + "/CONT32.MDB"));
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(velpino_test::TestDb(fx.accountingDbPath(), "segreta")
                  .rows("SELECT count(*) FROM sqlite_master WHERE name = 'Mastri'"),
              QStringList{"1"});
}

// A missing file is no reason to abort: the error is shown with its number, 3024, and the caller
// gets an empty Db. No password prompt is scripted.
TEST(ApreDb, AMissingDatabaseIsReportedWithoutAQuestion) {
    TempCompany fx;
    ScriptedDialogs dialogs;
    dialogs.expectMessage("File " + fx.companyDir() + "/Manca.mdb\nFunz. ApreDb: err.3024 ");
    velpino::UpgradeSession s;
    EXPECT_FALSE(velpino::ApreDb(s, fx.companyDir() + "/Manca.mdb"));
}

} // namespace
