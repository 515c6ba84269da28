// The upgrade window over an installation that is already registered.
#include "Velpino/AGGIORNA.h"
#include "Velpino/UpgradeRun.h"
#include "Velpino/UpgradeSession.h"
#include "testing/BuildPaths.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TabOrder.h"
#include "testing/TempCompany.h"
#include "testing/WindowDriver.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using platform::Answer;

namespace {

// Drives the window with a real click on a fixture whose working folder is registered and whose
// archives are current, so the run only verifies them.
TEST(AGGIORNA, EseguiChecksARegisteredInstallationAndOpensTheGuideBeforeTheMainProgram) {
    testing_support::TempCompany fx;
    testing_support::ScriptedDialogs dialogs;
    dialogs.expectMessage("il programma è già aggiornato, verrà effettuata la verifica degli archivi");
    dialogs.expectMessage("Aggiornamento eseguito");
    // The Yes leads to the "Contabilita" call expected at the end.
    dialogs.expectMessage("Aprire il programma adesso", Answer::Yes);

    velpino::Places p;
    // templatePath names the file itself; absolutePath drops the name and leaves the folder that
    // Places wants.
    p.templates = QFileInfo(testing_support::TempCompany::templatePath("Cont32")).absolutePath();
    p.shipped = testing_support::inBuild(VELPINO_DEMO_DIR);
    // Deliberately not the registered folder: if the window showed the default instead, the check
    // of the field's text would fail.
    p.defaultWork = fx.workDir() + "/altro";
    velpino::UpgradeSession session;
    velpino::UpgradeRun run(session, p);
    // Both callbacks write to one list, so comparing it checks their order as well as that each
    // ran once.
    QStringList calls;
    run.openHelp = [&](const QString& key) { calls << "guida " + key; };
    run.startMainProgram = [&] { calls << "Contabilita"; };

    // Form_Load comes before the window, which takes the folder and the recorded flag from its
    // result.
    const auto start = run.Form_Load();
    velpino::AGGIORNA window(session, run, start.folder, start.recorded);
    const auto* folder = window.findChild<QLineEdit*>();
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->text(), fx.workDir());
    EXPECT_FALSE(folder->isEnabled()) << "a registered folder cannot be changed here";

    QAbstractButton* esegui = testing_support::button(&window, "Esegui");
    ASSERT_TRUE(esegui);
    QTest::mouseClick(esegui, Qt::LeftButton);
    EXPECT_TRUE(window.succeeded()) << session.log().toStdString();
    EXPECT_EQ(calls, (QStringList{"guida ZZGeneral-QvHelp1", "Contabilita"}));
    // A scripted dialog that was never shown would still be pending here.
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST(AGGIORNA, TabFollowsTheLayout) {
    testing_support::TempCompany fx;
    testing_support::ScriptedDialogs dialogs;
    velpino::Places p;
    p.templates = QFileInfo(testing_support::TempCompany::templatePath("Cont32")).absolutePath();
    p.shipped = testing_support::inBuild(VELPINO_DEMO_DIR);
    p.defaultWork = fx.workDir() + "/altro";
    velpino::UpgradeSession session;
    velpino::UpgradeRun run(session, p);
    // Passed as not recorded, unlike the test above: a disabled folder field would be left out of
    // the Tab order being checked.
    velpino::AGGIORNA window(session, run, p.defaultWork, false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The helper returns the steps that disagree with the layout, so an empty text means none; on
    // failure the whole chain is printed.
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(&window).join(", ").toStdString(), "")
        << testing_support::tabChain(&window).join(", ").toStdString();
}

} // namespace
