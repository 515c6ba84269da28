// Two workstations saving the same new code at once: this program saves it through the window while a copy of the
// test program, started as the other workstation (the DISABLED_ test below), holds the table's lock to save it
// too. The one that takes the lock first saves; the other is told the code exists.
#include "Contabilita/codetables/FinestraCodici.h"
#include "Contabilita/codetables/TabelleCodici.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Contabilita/windows/RegoleCodici.h"
#include "testing/FileMarkers.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Corvasto/merrore.h"
#include "OCX/IDati/IDati.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>

namespace {

// The names of the environment variables by which the first program hands the second its database,
// its ini folder and the folder for the marker files. Both tests below read them from here, so the
// two sides cannot drift apart.
const char* const kDb = "CODETABLES_DB";
const char* const kDirIni = "CODETABLES_DIRINI";
const char* const kCartella = "CODETABLES_MARKERS";

// The scripted dialogs, and a mark on disk once this program waits behind the other's lock.
class AttesaSegnalata final : public platform::Dialogs {
public:
    // Keeps a reference to the script, which must outlive this object; the calls that are not
    // waits go to it unchanged.
    AttesaSegnalata(testing_support::ScriptedDialogs& script, QString segnale)
        : script_(script), segnale_(std::move(segnale)) {}
    platform::Answer message(const platform::Message& m) override { return script_.message(m); }
    std::optional<QString> input(const QString& p, const QString& t, const QString& d) override {
        return script_.input(p, t, d);
    }
    std::optional<QString> openFile(const platform::FileRequest& r) override { return script_.openFile(r); }
    std::optional<QString> saveFile(const platform::FileRequest& r) override { return script_.saveFile(r); }
    std::optional<QString> chooseFolder(const QString& t, const QString& s) override {
        return script_.chooseFolder(t, s);
    }
    std::optional<QString> choosePrinter(const QString& c) override { return script_.choosePrinter(c); }
    void waitNotice(const QString& title, const QString& text, int ms) override {
        // The mark must come before the wait is passed on. The other program keeps the lock until
        // it sees this file, so marking afterwards would leave each side waiting for the other.
        testing_support::touchFile(segnale_);
        script_.waitNotice(title, text, ms);
    }
    WaitEnd waitUntil(const QString& title, const QString& text, int ms, int pollMs,
                      const std::function<bool()>& ready) override {
        // The same mark for the second way of waiting, so the signal does not depend on which of
        // the two the lock code uses.
        testing_support::touchFile(segnale_);
        return script_.waitUntil(title, text, ms, pollMs, ready);
    }

private:
    testing_support::ScriptedDialogs& script_;
    QString segnale_;
};

class TwoWorkstations : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        // Shortens the pause between attempts at the lock to 20 ms, to keep the test quick.
        merrore::setRetryWaitMs(20);
    }
};

// Two marker files set the order. The other program takes the lock and creates "nel-lock"; this
// one then confirms X1 and, on having to wait, creates "via"; the other writes its row and lets
// go; this one gets the lock, finds X1 taken and is refused.
TEST_F(TwoWorkstations, TheSameNewCodeIsSavedOnceTheOtherIsToldItExists) {
    const QString cartella = company.workDir();
    QProcess altra;
    // Starts from the present environment and adds three variables, so the child still finds what
    // this process needs to run.
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QString::fromLatin1(kDb), company.accountingDbPath());
    e.insert(QString::fromLatin1(kDirIni), company.programIniDir());
    e.insert(QString::fromLatin1(kCartella), cartella);
    altra.setProcessEnvironment(e);
    altra.setProcessChannelMode(QProcess::MergedChannels);
    // Runs this same executable again. The filter picks the one test, and the first option is
    // needed because its DISABLED_ prefix would otherwise skip it.
    altra.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=OtherWorkstation.DISABLED_SavesX1UnderTheLock")});
    // The file is created inside the other's save, so from here on the lock is held and X1 is not
    // yet in the table.
    ASSERT_TRUE(testing_support::waitForFile(cartella + QStringLiteral("/nel-lock"), 60000))
        << altra.readAll().toStdString();

    general->Clicca(QStringLiteral("ApreGruppiMag2"));
    auto* f = dynamic_cast<codetables::FinestraCodici*>(ge.FormAperta(QStringLiteral("GruppiMag2")));
    ASSERT_NE(f, nullptr);
    f->pulsante(QStringLiteral("Nuovo"))->click();
    QTest::keyClicks(f->campo(QStringLiteral("Cod"))->findChild<QLineEdit*>(), QStringLiteral("X1"));
    QTest::keyClicks(f->campo(QStringLiteral("Descrizione"))->findChild<QLineEdit*>(), QStringLiteral("da qui"));

    // The other workstation goes on once this one waits for the lock.
    AttesaSegnalata attesa(dialogs, cartella + QStringLiteral("/via"));
    // Only the confirmation runs with the marking dialogs. They are a local object, so the
    // fixture's own are put back right after the click, before this one goes out of scope.
    platform::installDialogs(&attesa);
    dialogs.expectMessage(QStringLiteral("E'stato forzato un \nN.documento o Codice o N.Articolo contabile\n GIA' "
                                         "ESISTENTE"));
    f->pulsante(QStringLiteral("Conferma"))->click();
    platform::installDialogs(&dialogs);

    ASSERT_TRUE(altra.waitForFinished(120000));
    // The child's exit code carries the result of its own checks: 0 means that its test passed.
    EXPECT_EQ(altra.exitCode(), 0) << altra.readAll().toStdString();
    EXPECT_TRUE(QFile::exists(cartella + QStringLiteral("/via"))) << "this one waited behind the other's lock";
    auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT Cod, Descrizione FROM GruppiMag2"), true);
    // One row with the other's description shows both that X1 was not written twice and that this
    // program's text did not replace it.
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->value(QStringLiteral("Descrizione")).toString(), QStringLiteral("dall'altra postazione"));
    rs->mClose();
    db->mClose();
    EXPECT_EQ(shell::valoreCampo(f->campo(QStringLiteral("Descrizione"))).toString(), QStringLiteral("da qui"))
        << "the refused record stays open as typed";
}

// The other workstation: takes the lock to save X1, and writes it only once the first program waits for it.
TEST(OtherWorkstation, DISABLED_SavesX1UnderTheLock) {
    // Runs in a process of its own without the fixture, so it makes its own dialogs and Globale
    // and opens the company files created by the first program.
    testing_support::ScriptedDialogs dialogs;
    const QString cartella = qEnvironmentVariable(kCartella);
    Globale ge;
    ge.DirIni = qEnvironmentVariable(kDirIni);
    merrore::setRetryWaitMs(20);
    auto db = ge.E().OpenDatabase(qEnvironmentVariable(kDb), &ge);
    // Goes straight to the rules without a window; Base is also what the GruppiMag2 entry uses.
    auto regole = codetables::creaRegole(codetables::Regole::Base, ge, *db, QStringLiteral("GruppiMag2"));
    // The empty first record stands for a new code. The callback is the writing step and runs with
    // the lock held. An ASSERT that fails inside it leaves only the lambda, so the INSERT is
    // skipped but the checks below still run.
    const auto esito = regole->salva({}, {{QStringLiteral("Cod"), QStringLiteral("X1")}}, [&] {
        testing_support::touchFile(cartella + QStringLiteral("/nel-lock"));
        ASSERT_TRUE(testing_support::waitForFile(cartella + QStringLiteral("/via"), 60000));
        db->Execute(
            QStringLiteral("INSERT INTO GruppiMag2 (Cod, Descrizione) VALUES ('X1', 'dall''altra postazione')"));
    });
    // No value means no refusal: the save went through.
    EXPECT_FALSE(esito.has_value());
    db->mClose();
}

} // namespace
