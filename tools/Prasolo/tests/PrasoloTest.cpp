#include "tools/Prasolo/PrasoloFrm.h"
#include "tools/Prasolo/WorkFolderChange.h"

#include "platform/Settings.h"
#include "testing/ScriptedDialogs.h"
#include "tools/shared/ToolWindow.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using prasolo::WorkFolderChange;
using testing_support::ScriptedDialogs;

class PrasoloTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Settings::setStoreFileForTests(dir_.filePath(QStringLiteral("settings.ini"))); }
    void TearDown() override { platform::Settings::setStoreFileForTests({}); }

    QString stored() const { return platform::Settings::get(QStringLiteral("vorelta"), "INI", "dirtxt", "<none>"); }

    QTemporaryDir dir_;
};

TEST_F(PrasoloTest, RecordsTheFolderExactlyAsTyped) {
    tools::saveRegisteredWorkFolder(QStringLiteral("/srv/vecchia"));
    EXPECT_EQ(WorkFolderChange().Form_Activate(), QStringLiteral("/srv/vecchia"));
    // Nothing is checked about the folder: a missing one, or no path at all, is kept with its blanks.
    for (const QString& typed : {QStringLiteral("/mnt/condivisa/Vorelta"), QStringLiteral(" non un percorso ")}) {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("OK"));
        EXPECT_TRUE(WorkFolderChange().Salva_Click(typed));
        EXPECT_EQ(stored(), typed);
        EXPECT_EQ(dialogs.messages().at(0).title, QStringLiteral("Prasolo"));
    }
}

TEST_F(PrasoloTest, AnEmptyFolderIsAskedForAndNothingIsSaved) {
    EXPECT_EQ(WorkFolderChange().Form_Activate(), QString());
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("impostare la cartella"));
    EXPECT_FALSE(WorkFolderChange().Salva_Click({}));
    EXPECT_EQ(dialogs.messages().at(0).title, WorkFolderChange::caption());
    EXPECT_EQ(stored(), QStringLiteral("<none>"));
}

TEST_F(PrasoloTest, AStoreThatCannotBeWrittenIsReportedNotOk) {
    tools::saveRegisteredWorkFolder(QStringLiteral("/srv/vecchia"));
    // The store's folder is a file: nothing can be written there.
    QFile blocked(dir_.filePath(QStringLiteral("bloccato")));
    ASSERT_TRUE(blocked.open(QIODevice::WriteOnly));
    blocked.close();
    platform::Settings::setStoreFileForTests(dir_.filePath(QStringLiteral("bloccato/settings.ini")));
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Cartella di lavoro non salvata: impossibile scrivere le impostazioni"));
    EXPECT_FALSE(WorkFolderChange().Salva_Click(QStringLiteral("/srv/nuova")));
    EXPECT_EQ(dialogs.messages().at(0).title, WorkFolderChange::caption());
    platform::Settings::setStoreFileForTests(dir_.filePath(QStringLiteral("settings.ini")));
    EXPECT_EQ(stored(), QStringLiteral("/srv/vecchia"));
}

TEST_F(PrasoloTest, WindowShowsTheFolderBrowsesAndSavesWithEnter) {
    tools::saveRegisteredWorkFolder(QStringLiteral("/srv/vecchia"));
    prasolo::PrasoloFrm window;
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("NuovoDirIni"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("/srv/vecchia"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("VecchioDirIni"))->text(), QStringLiteral("/srv/vecchia"));

    ScriptedDialogs dialogs;
    auto* sfoglia = window.findChild<QPushButton*>(QStringLiteral("Sfoglia"));
    ASSERT_NE(sfoglia, nullptr);
    dialogs.expectFolder(std::nullopt);
    sfoglia->click();
    EXPECT_EQ(field->text(), QString()) << "a cancelled browse empties the field";
    dialogs.expectFolder(QStringLiteral("/srv/nuova"));
    sfoglia->click();
    EXPECT_EQ(field->text(), QStringLiteral("/srv/nuova"));

    window.show();
    dialogs.expectMessage(QStringLiteral("OK"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(stored(), QStringLiteral("/srv/nuova"));
}
