// The asset window as a user works it from the keyboard: opened from the menu, a new asset with its cost and its
// first quota entered, saved, opened again and deleted; a refused save keeps the asset shown and prints nothing.
#include "Contabilita/assets/Cespite.h"
#include "Contabilita/assets/Cespiti.h"
#include "Contabilita/assets/PropostaCespite.h"

#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "OCX/Grid/Grid.h"
#include "platform/Settings.h"
#include "testing/WindowDriver.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QTest>

namespace {

using assets::Cespiti;
using platform::Answer;

// Works the asset window through its named controls, with key and button presses, and checks what
// it shows and what reaches the database. A test opens the window with apre(), keeps the pointer
// in f and then uses premi, digita and valore, which act on f. A message box has to be announced
// with dialogs.expectMessage before the press that raises it. The handle db belongs to the test,
// which seeds assets and counts stored rows with it independently of the window.
class FinestraCespiti : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The main window has to be loaded before apre() can use its menu command.
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO CategorieCespiti (Cod, DescrCat, Perc, Perc1) VALUES "
                                   "('MAC', 'Macchinari', 20, 10)"));
        general->setGeometry(0, 0, 1366, 768);
        // Keys go to the widget with the focus, which needs an active window; if activation does
        // not come, the set-up fails here rather than in a later key press.
        general->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    }
    // The test's own handle is closed before the base takes the company down.
    void TearDown() override {
        db->mClose();
        ShellTest::TearDown();
    }
    // Runs the menu command, lets the queued events finish and looks the window up by name. The
    // cast gives null when it is not open or has another type, so callers check f before using it.
    Cespiti* apre() {
        general->Clicca(QStringLiteral("ApreCespiti"));
        QCoreApplication::processEvents();
        return dynamic_cast<Cespiti*>(ge.FormAperta(QStringLiteral("Cespiti")));
    }
    void premi(const char* nome) { testing_support::press(f, nome); }
    void digita(const char* nome, const QString& testo) { testing_support::type(f, nome, testo); }
    QVariant valore(const char* nome) { return shell::valoreCampo(f->controllo(QString::fromLatin1(nome))); }
    // Reads the first column by position, so the SQL needs no alias; no record counts as 0.
    int conta(const QString& sql) {
        auto rs = db->OpenRecordSet(sql, true);
        const int n = rs->Eof() ? 0 : rs->mFields().Item(0).Value().toInt();
        rs->mClose();
        return n;
    }

    std::unique_ptr<Mdb> db;
    // A plain pointer that owns nothing. A test sets it after opening the window and does not use
    // it once the window has been closed.
    Cespiti* f = nullptr;
};

// The order of entry counts: a row cannot be opened without a date in service, and the quota is
// proposed once the cost is confirmed.
TEST_F(FinestraCespiti, AnAssetIsEnteredSavedOpenedAgainAndDeleted) {
    f = apre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cespiti e Ammortamenti "));
    // Guards the next comparison: with a working year of 0, an empty field would match as well.
    ASSERT_GT(ge.Anno, 0);
    EXPECT_EQ(valore("FinoAllAnno").toInt(), ge.Anno) << "the register's year opens at the working year";
    premi("Nuovo");
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo cespite"));
    dialogs.expectMessage(QStringLiteral("Inserire data entrata in funzione"));
    premi("PNuovaRiga");
    EXPECT_FALSE(f->FrameRiga()->isVisible());
    digita("Dal", QStringLiteral("01/02/2024"));
    digita("Cat", QStringLiteral("MAC"));
    digita("Descrizione", QStringLiteral("Tornio"));

    // With the date there, the cost is proposed in its year; the amount is left to the user.
    premi("PNuovaRiga");
    ASSERT_TRUE(f->FrameRiga()->isVisible());
    EXPECT_EQ(valore("Cau").toString(), QStringLiteral("100"));
    EXPECT_EQ(valore("Anno").toInt(), 2024);
    digita("Importo", QStringLiteral("1000"));
    premi("ConfermaRiga");
    EXPECT_FALSE(f->FrameRiga()->isVisible());

    // The cost is confirmed, so a first-year quota follows: 10% of 1000 is 100.
    premi("PNuovaRiga");
    EXPECT_EQ(valore("Cau").toString(), QStringLiteral("400"));
    EXPECT_EQ(valore("Importo").value<Money>(), Money::fromUnits(100));
    EXPECT_EQ(valore("Estremi").toString(), QStringLiteral("10% primo anno"));
    premi("ConfermaRiga");
    // The year follows the confirmed quota before the asset has been saved.
    EXPECT_EQ(valore("AnnoX").toInt(), 2024);

    dialogs.expectMessage(QStringLiteral("NCesp 1 memorizzato"));
    premi("Conferma");
    EXPECT_FALSE(f->schedaAperta());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovCesp_r WHERE NCesp = 1 AND Cat = 'MAC'")), 2);

    // No number is typed: Apri opens the asset just saved.
    premi("Apri");
    ASSERT_TRUE(f->schedaAperta());
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("cespite 1 Tornio"));
    // One press raises two dialogs, so both are queued in order: the question, answered Yes, then
    // the notice.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("NCesp 1 eliminato"));
    premi("Elimina");
    EXPECT_FALSE(f->schedaAperta());
    // Counted without a condition: both tables must be empty, with no row left behind by the
    // deleted asset.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Cespiti")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovCesp_r")), 0);
}

// Both ">" and the card print save first, and a refusal has to stop what follows. Otherwise moving
// on would lose the change, or the card would be printed from an asset that was not stored.
TEST_F(FinestraCespiti, ARefusedSaveKeepsTheAssetShownAndPrintsNothing) {
    // Two assets, because ">" needs a next one to show once the save succeeds.
    for (int n : {1, 2}) {
        db->Execute(QStringLiteral("INSERT INTO Cespiti (NCesp, Descrizione, Cat, Dal, Anno, AmmCompl, Dismesso) "
                                   "VALUES (?, ?, 'MAC', '2024-01-01', 2024, 0, 0)"),
                    {n, QStringLiteral("cespite ") + QString::number(n)});
        db->Execute(QStringLiteral("INSERT INTO MovCesp_r (NCesp, Posi, Anno, Cau, Importo) VALUES (?, 10, 2024, "
                                   "'100', 500)"),
                    {n});
    }
    f = apre();
    ASSERT_NE(f, nullptr);
    digita("Rt1", QStringLiteral("1"));
    premi("Apri");
    ASSERT_TRUE(f->schedaAperta());
    // The empty category is what makes the save refuse; the new description is the change that
    // must survive the refusal.
    digita("Cat", QString());
    digita("Descrizione", QStringLiteral("cambiata"));

    dialogs.expectMessage(QStringLiteral("manca categoria"));
    premi("Successivo");
    ASSERT_TRUE(f->schedaAperta()) << "the refused asset stays shown";
    // The tab keeps the stored description: after the number comes "cespite 1", not the text just
    // typed.
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("cespite 1 cespite 1"));
    EXPECT_EQ(valore("Descrizione").toString(), QStringLiteral("cambiata"));

    const QString pdf = company.workDir() + QStringLiteral("/scheda.pdf");
    // Answers the print choice with this PDF, so a print that went ahead would leave the file
    // there and its absence proves something.
    mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(pdf));
    // Queued a second time because this attempt to save gives the message again.
    dialogs.expectMessage(QStringLiteral("manca categoria"));
    premi("Stampa2");
    EXPECT_FALSE(QFile::exists(pdf)) << "no card after a refused save";
    ASSERT_TRUE(f->schedaAperta());

    // Put right, ">" saves it quietly and shows the next one.
    digita("Cat", QStringLiteral("MAC"));
    premi("Successivo");
    ASSERT_TRUE(f->schedaAperta());
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("cespite 2 cespite 2"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Cespiti WHERE NCesp = 1 AND Descrizione = 'cambiata'")), 1);
}

// The movement row from the keyboard: Tab goes along the lines, Enter confirms the row and opens the next one, the
// first Escape leaves that untouched new row, and on a stored row drops the change without a question.
TEST_F(FinestraCespiti, EnterConfirmsAMovementRowAndEscapeLeavesOne) {
    // Sends the key to whichever widget has the focus at that moment, so a focus that moved to the
    // wrong place shows up in the checks. The events it queues run before the next step.
    const auto tasto = [](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    };
    // Counts the rows of the grid, or 0 while the grid has no record set yet.
    const auto righe = [this] { return f->GrigliaRighe()->Rs() ? f->GrigliaRighe()->Rs()->RecordCount() : 0; };
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Nuovo");
    digita("Dal", QStringLiteral("01/02/2024"));
    digita("Cat", QStringLiteral("MAC"));
    digita("Descrizione", QStringLiteral("Tornio"));
    premi("PNuovaRiga");
    ASSERT_TRUE(f->FrameRiga()->isVisible());
    // Stay leaves the focus in the field, so that the Tab sent next is the key that moves it.
    testing_support::type(f, "Importo", QStringLiteral("1000"), testing_support::Leave::Stay);
    tasto(Qt::Key_Tab);
    // The purchase has no percentage: the estremi come next.
    EXPECT_TRUE(f->controllo(QStringLiteral("Estremi"))->isAncestorOf(QApplication::focusWidget()))
        << testing_support::focusPlace();
    tasto(Qt::Key_Return);
    // One row, although a second is already open: a proposal is not counted until it is confirmed.
    ASSERT_EQ(righe(), 1);
    ASSERT_TRUE(f->FrameRiga()->isVisible()) << "the next row is open";
    tasto(Qt::Key_Escape);
    EXPECT_FALSE(f->FrameRiga()->isVisible()) << "the first Escape leaves the untouched row";
    EXPECT_EQ(righe(), 1);

    // Calls the grid's handler with the Num of the current row, in place of choosing that row in
    // the grid.
    f->GrigliaRighe_Trovato(f->GrigliaRighe()->Rs()->value(QStringLiteral("Num")));
    ASSERT_TRUE(f->FrameRiga()->isVisible());
    testing_support::type(f, "Importo", QStringLiteral("700"), testing_support::Leave::Stay);
    tasto(Qt::Key_Escape);
    EXPECT_FALSE(f->FrameRiga()->isVisible());
    // The typed 700 is dropped and the row keeps its 1000.
    EXPECT_EQ(f->GrigliaRighe()->Rs()->value(QStringLiteral("Importo")).value<Money>(), Money::fromUnits(1000));
    EXPECT_EQ(dialogs.pending(), 0u);
    // Escape asked nothing about the rows, but the asset itself is new and unsaved, so closing
    // must ask.
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
    f->parentWidget()->close();
    QCoreApplication::processEvents();
}

// A proposal from the VAT registration gives a new asset its date in service; closing the window drops it when its
// cost was not taken, and leaves the settings alone when no cost is proposed.
TEST_F(FinestraCespiti, AnUnusedProposalIsDroppedWhenTheWindowCloses) {
    // The settings section through which a proposal reaches the window; the test writes, reads and
    // clears it under the same names.
    const QString app = QStringLiteral("Vorelta"), sezione = QStringLiteral("Cesp");
    // With an amount the proposal is complete and is dropped when unused. Without one there is a
    // bare date, which the window reads but must leave in place.
    for (const bool conImporto : {true, false}) {
        SCOPED_TRACE(conImporto ? "con importo" : "senza importo");
        if (conImporto)
            ASSERT_TRUE(assets::scrivePropostaCespite(
                {Money::fromUnits(800), QStringLiteral("FATT.3"), QStringLiteral("Fornitore"), QDate(2025, 6, 30)}));
        else
            ASSERT_TRUE(platform::Settings::save(app, sezione, QStringLiteral("Dal"), QStringLiteral("30/06/2025")));
        f = apre();
        ASSERT_NE(f, nullptr);
        premi("Nuovo");
        // The date arrives in both passes; in the second it comes from the text 30/06/2025, read
        // day first.
        EXPECT_EQ(valore("Dal").toDate(), QDate(2025, 6, 30));
        dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
        f->parentWidget()->close();
        // The settings change on closing, so the pending events run before they are read.
        QCoreApplication::processEvents();
        // A missing key reads as an empty string, so this holds in both passes: the amount is
        // dropped in the first and was not written in the second.
        EXPECT_EQ(platform::Settings::get(app, sezione, QStringLiteral("Importo")), QString());
        EXPECT_EQ(platform::Settings::get(app, sezione, QStringLiteral("Dal")),
                  conImporto ? QString() : QStringLiteral("30/06/2025"));
        // The date is still there after the second pass; removing the section keeps one pass from
        // feeding the next and leaves nothing behind.
        platform::Settings::remove(app, sezione);
    }
}

} // namespace
