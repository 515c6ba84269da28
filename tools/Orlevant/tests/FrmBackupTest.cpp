// The backup window driven as a user would, from the keyboard and the buttons.
#include "tools/Orlevant/FrmBackup.h"
#include "platform/IniFile.h"
#include "testing/TabOrder.h"
#include "testing/WindowDriver.h"
#include "tools/Orlevant/tests/OrlevantWorld.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace orlevant_test;

class OrlevantWindow : public OrlevantWorld {
protected:
    void SetUp() override {
        OrlevantWorld::SetUp();
        window = std::make_unique<orlevant::FrmBackup>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    template <class T> T* find(const char* name) {
        T* w = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    bool visible(const char* name) { return find<QWidget>(name)->isVisible(); }
    void logIn() {
        testing_support::type(window.get(), "Codice", QStringLiteral(" 007 "));
        testing_support::type(window.get(), "Password", kPassword, testing_support::Leave::Stay);
        QTest::keyClick(find<QLineEdit>("Password"), Qt::Key_Return);
    }

    std::unique_ptr<orlevant::FrmBackup> window;
};

TEST_F(OrlevantWindow, LoginBackupAndRestoreIntoANewFolder) {
    const QString info = find<QPlainTextEdit>("Informazioni")->toPlainText();
    EXPECT_TRUE(info.contains(QStringLiteral("XChaCha20-Poly1305")) && info.contains(QStringLiteral("Argon2id")));
    EXPECT_FALSE(info.contains(QStringLiteral("128 bit")));
    EXPECT_FALSE(visible("FrameBackup"));
    EXPECT_FALSE(visible("FrameRestore"));
    logIn();
    ASSERT_TRUE(visible("FrameBackup"));
    EXPECT_EQ(find<QLineEdit>("Codice")->text(), kCode);
    EXPECT_TRUE(find<QLineEdit>("Password")->text().isEmpty()) << "the password stays in the window";
    EXPECT_EQ(find<QLabel>("Cartella")->text(), company.workDir());

    dialogs.expectMessage(QStringLiteral("Selezionare un backup"));
    click("Elimina");

    QTest::keyClicks(find<QLineEdit>("PswCifratura"), QStringLiteral("segreto"));
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    click("NuovoBackup");
    auto* elenco = find<QListWidget>("Elenco");
    ASSERT_EQ(elenco->count(), 1);
    EXPECT_TRUE(elenco->item(0)->text().startsWith(backupsOnServer().value(0) + QLatin1Char('\t')));
    EXPECT_TRUE(window->isEnabled());

    elenco->setCurrentRow(0);
    click("RipristinaSelezionato");
    ASSERT_TRUE(visible("FrameRestore"));
    EXPECT_FALSE(visible("FrameBackup"));
    EXPECT_GT(find<QListWidget>("Contenuto")->count(), 3);
    EXPECT_EQ(find<QLabel>("Destinazione")->text(), company.workDir());

    const QString target = scratch.filePath(QStringLiteral("copia"));
    dialogs.expectFolder(target);
    click("Sfoglia");
    EXPECT_EQ(find<QLabel>("Destinazione")->text(), target);
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    click("Ripristina");
    EXPECT_FALSE(visible("FrameRestore"));
    EXPECT_TRUE(visible("FrameBackup"));
    auto expected = snapshot(company.workDir());
    expected.remove(company.name() + QStringLiteral("/Cont32.tmp"));
    expected.remove(company.name() + QStringLiteral("/copia.TMP2"));
    for (auto it = expected.begin(); it != expected.end();) // the database locks of the programs of the time
        it = it.key().endsWith(QLatin1String(".lck")) ? expected.erase(it) : std::next(it);
    EXPECT_EQ(snapshot(target), expected);
}

TEST_F(OrlevantWindow, CancelledFolderChoiceAndEsciLeaveEverythingAsItWas) {
    logIn();
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    click("NuovoBackup");
    find<QListWidget>("Elenco")->setCurrentRow(0);
    click("RipristinaSelezionato");
    dialogs.expectFolder(std::nullopt);
    click("Sfoglia");
    EXPECT_EQ(find<QLabel>("Destinazione")->text(), company.workDir());
    const auto before = snapshot(company.workDir());
    click("Esci");
    EXPECT_FALSE(visible("FrameRestore"));
    EXPECT_TRUE(visible("FrameBackup"));
    EXPECT_EQ(snapshot(company.workDir()), before);
}

TEST_F(OrlevantWindow, CompanyDatabaseOutsideTheWorkingFolderAsksTheProgramToEnd) {
    platform::IniFile(company.companyIniPath())
        .write(QStringLiteral("Archivi"), QStringLiteral("Contabilita"), QStringLiteral("Altro\\Cont32.mdb"));
    QSignalSpy ending(window.get(), &orlevant::FrmBackup::terminare);
    dialogs.expectMessage(QStringLiteral("Impossibile eseguire l'operazione"));
    logIn();
    EXPECT_EQ(ending.count(), 1);
    EXPECT_FALSE(visible("FrameBackup"));
}

TEST_F(OrlevantWindow, EachAltLetterLeadsToOneControl) {
    EXPECT_EQ(testing_support::duplicateAltLetters(window.get()).join(QStringLiteral("; ")).toStdString(), "");
}

TEST_F(OrlevantWindow, TabFollowsTheLayoutInEveryFrame) {
    auto check = [this](const char* frame) {
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(window.get()).join(", ").toStdString(), "")
            << frame << ": " << testing_support::tabChain(window.get()).join(", ").toStdString();
    };
    check("login");
    logIn();
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    click("NuovoBackup");
    check("backup");
    find<QListWidget>("Elenco")->setCurrentRow(0);
    click("RipristinaSelezionato");
    check("restore");
}

} // namespace
