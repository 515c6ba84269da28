// The company's document and stock settings as the frame loads and saves them, and the cash-register program of a
// workstation.
#include "Contabilita/doctypes/ImpostazioniDocumenti.h"
#include "Contabilita/doctypes/Misuratore.h"

#include "Contabilita/items/tests/DittaAperta.h"
#include "OCX/IDati/IDati.h"
#include "platform/IniFile.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using doctypes::FrameImpostazioni;
using doctypes::ImpostazioniDocumenti;

// Checks that company settings survive the way from the INI file through the frame and back, and
// that the cash-register program is stored and started under its rules. The settings tests write
// raw keys, let the frame load them, press its save button and read the keys again from the file,
// so they see what was really stored. The register tests use a settings file and a small script in
// a temporary folder, and judge a start by the file the script leaves behind.
class Impostazioni : public items_test::DittaAperta {
protected:
    // Opens the file anew at each call, so the answer comes from what was saved and not from the
    // frame's fields.
    QString ini(const char* chiave) {
        return platform::IniFile(ge.dbx).read(QStringLiteral("config"), QLatin1String(chiave));
    }
    void scrive(const char* chiave, const char* valore) {
        ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("config"), QLatin1String(chiave),
                                                  QLatin1String(valore), ge.dbx));
    }
    // The message has to be announced before the click, because the click runs the save, message
    // box included, before it returns.
    void salva(FrameImpostazioni& frame, const char* messaggio) {
        dialogs.expectMessage(QString::fromUtf8(messaggio));
        frame.findChild<QPushButton*>(QStringLiteral("SalvaModifiche"))->click();
    }
};

TEST_F(Impostazioni, MissingKeysShowTheDefaultsAndAreWrittenAtOnce) {
    // Blanking every option key first makes the test independent of what the test company was
    // created with; an empty value is treated as a missing one.
    for (const auto& o : ImpostazioniDocumenti::Opzioni)
        scrive(o.chiave, "");
    scrive("DecP", "");
    scrive("DecQ", "");
    FrameImpostazioni frame(ge);
    frame.Carica();
    EXPECT_EQ(frame.findChild<IDati*>(QStringLiteral("DecP"))->Value().toInt(), 4);
    EXPECT_EQ(frame.findChild<IDati*>(QStringLiteral("DecQ"))->Value().toInt(), 3);
    for (QCheckBox* c : frame.findChildren<QCheckBox*>())
        EXPECT_EQ(c->checkState(), Qt::Unchecked) << c->objectName().toStdString();
    salva(frame, "Impostazioni salvate");
    // The mask has one sign more than the decimals: the default of 4 is stored as five signs, 3 as
    // four.
    EXPECT_EQ(ini("DecP"), QStringLiteral("#####"));
    EXPECT_EQ(ini("DecQ"), QStringLiteral("####"));
    for (const auto& o : ImpostazioniDocumenti::Opzioni)
        EXPECT_EQ(ini(o.chiave), QStringLiteral("0")) << o.chiave;
}

// Only LottoDtScad is changed, so every other key has to come back exactly as written. One sign
// means 0 decimals.
TEST_F(Impostazioni, ValuesGoBackAsTheyCameAGreyBoxIncluded) {
    scrive("DecQ", "#");
    scrive("DecP", "###");
    scrive("ArrotImporto", "1");
    scrive("BarcodeUnivoco", "2");
    FrameImpostazioni frame(ge);
    frame.Carica();
    EXPECT_EQ(frame.findChild<IDati*>(QStringLiteral("DecQ"))->Value().toInt(), 0);
    // The file stores 1 for ticked and 2 for grey, while Qt numbers PartiallyChecked 1 and Checked
    // 2. A plain cast between the two would swap the states.
    EXPECT_EQ(frame.findChild<QCheckBox*>(QStringLiteral("BarcodeUnivoco"))->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(frame.findChild<QCheckBox*>(QStringLiteral("ArrotImporto"))->checkState(), Qt::Checked);
    frame.findChild<QCheckBox*>(QStringLiteral("LottoDtScad"))->click();
    salva(frame, "Impostazioni salvate");
    EXPECT_EQ(ini("DecQ"), QStringLiteral("#"));
    EXPECT_EQ(ini("DecP"), QStringLiteral("###"));
    EXPECT_EQ(ini("BarcodeUnivoco"), QStringLiteral("2"));
    EXPECT_EQ(ini("ArrotImporto"), QStringLiteral("1"));
    EXPECT_EQ(ini("LottoDtScad"), QStringLiteral("1"));
}

// Both checks return the text to show, and an empty one means the value is accepted. Prices allow
// 2 to 4 decimals, quantities 0 to 4.
TEST_F(Impostazioni, DecimalsOutOfRangeAreToldAndASaveThatFailsSaysSo) {
    EXPECT_EQ(ImpostazioniDocumenti::ControllaDecP(1), QStringLiteral("decimali prezzi: inserire valore da 2 a 4"));
    EXPECT_TRUE(ImpostazioniDocumenti::ControllaDecP(4).isEmpty());
    EXPECT_EQ(ImpostazioniDocumenti::ControllaDecQ(5), QStringLiteral("decimali quantità: inserire valore da 0 a 4"));
    EXPECT_TRUE(ImpostazioniDocumenti::ControllaDecQ(0).isEmpty());

    FrameImpostazioni frame(ge);
    frame.Carica();
    // The INI file becomes a folder: no write can succeed.
    const QString percorso = ge.dbx;
    // The file has to go first: a folder cannot be made under a name that a file still holds.
    ASSERT_TRUE(QFile::remove(percorso));
    ASSERT_TRUE(QDir().mkpath(percorso));
    salva(frame, "Impostazioni NON salvate");
    EXPECT_FALSE(dialogs.texts().join(u'\n').contains(QStringLiteral("Impostazioni salvate")));
}

// ---- the cash-register program

class ProgrammaMisuratore : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Keeps the tests away from the real settings of the machine they run on; TearDown takes
        // the redirection back while the temporary folder still exists.
        platform::Settings::setStoreFileForTests(dir.filePath(QStringLiteral("settings.ini")));
        ge.DittaCorrente = QStringLiteral("Ditta");
    }
    void TearDown() override { platform::Settings::setStoreFileForTests({}); }
    // A driver that writes its arguments, one a line, next to itself.
    QString driver(QFile::Permissions permessi) {
        const QString p = dir.filePath(QStringLiteral("driver.sh"));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$(dirname \"$0\")/argomenti.txt\"\n");
        // Closing flushes the script and ends the write access; Linux refuses to execute a file
        // that is still open for writing.
        f.close();
        f.setPermissions(permessi);
        return p;
    }

    QTemporaryDir dir;
    Globale ge;
};

// Rights of 50 are refused and nothing is stored, 99 is accepted. The type is set as sc and read
// as SC, so case does not matter, and another company sees no program.
TEST_F(ProgrammaMisuratore, OnlyAnAdministratorSetsItAndItStaysOnThisWorkstation) {
    ge.Diritti = 50;
    EXPECT_FALSE(doctypes::ImpostaProgrammaMisuratore(ge, QStringLiteral("sc"), QStringLiteral("/bin/true")));
    EXPECT_TRUE(doctypes::ProgrammaMisuratore(ge, QStringLiteral("SC")).isEmpty());
    ge.Diritti = 99;
    EXPECT_TRUE(doctypes::ImpostaProgrammaMisuratore(ge, QStringLiteral("sc"), QStringLiteral("/bin/true")));
    EXPECT_EQ(doctypes::ProgrammaMisuratore(ge, QStringLiteral("SC")), QStringLiteral("/bin/true"));
    ge.DittaCorrente = QStringLiteral("Altra");
    EXPECT_TRUE(doctypes::ProgrammaMisuratore(ge, QStringLiteral("SC")).isEmpty());
}

TEST_F(ProgrammaMisuratore, TheFileIsItsOneArgumentAndNoShellReadsIt) {
    const QString p = driver(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString file = QStringLiteral("/tmp/scontrino $(touch gia) ; echo x.txt");
    QString errore;
    ASSERT_TRUE(doctypes::AvviaMisuratore(p, file, &errore)) << errore.toStdString();
    QFile uscita(dir.filePath(QStringLiteral("argomenti.txt")));
    // The program runs on its own after the start. The shell creates the output file empty before
    // it writes, so waiting for existence alone could read it too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return uscita.exists() && uscita.size() > 0; }, 5000));
    ASSERT_TRUE(uscita.open(QIODevice::ReadOnly));
    // The exact text on a single line shows that blanks, the semicolon and the dollar sign arrived
    // untouched as one argument.
    EXPECT_EQ(QString::fromUtf8(uscita.readAll()), file + u'\n');
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("gia"))));
}

TEST_F(ProgrammaMisuratore, AProgramAnyoneMayRewriteOrThatIsMissingIsNotRun) {
    QString errore;
    // The owner could run this script, so write permission for others is the only reason left for
    // the refusal.
    const QString p = driver(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteOther);
    EXPECT_FALSE(doctypes::AvviaMisuratore(p, QStringLiteral("x"), &errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("modificabile da tutti"))) << errore.toStdString();
    EXPECT_FALSE(doctypes::AvviaMisuratore(dir.filePath(QStringLiteral("manca")), QStringLiteral("x"), &errore));
    EXPECT_FALSE(doctypes::AvviaMisuratore(QStringLiteral("driver.sh"), QStringLiteral("x"), &errore)); // relative
    // No output file means that the refused script was not started before the check failed.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("argomenti.txt"))));
}

} // namespace
