// The bill-of-materials window from its menu entry, driven from the keyboard.
#include "Contabilita/bom/DistintaBase.h"

#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/Grid/Grid.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "testing/WindowDriver.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Opens the bill window through the main window's menu action over a small two-level bill: P takes
// 2 A and 3 B, and A takes 4 X. The tests type and press as a user would, then compare what the
// window shows with the rows in the database, read through the fixture's own handle.
class FinestraDistinta : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // The items and bills are stored before the window opens, so it finds them from the start.
        for (const char* sql :
             {"INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('P', 'Prodotto finito', 'PZ'), "
              "('A', 'Semilavorato A', 'PZ'), ('B', 'Parte B', 'PZ'), ('X', 'Vite X', 'NR')",
              "INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('P', 10, 'A', 2), ('P', 20, 'B', 3), "
              "('A', 10, 'X', 4)"})
            db->Execute(QString::fromLatin1(sql));
        general->Clicca(QStringLiteral("ApreDistintaBase"));
        // If the window did not open, or is of another class, the pointer is null and the
        // assertion stops the set-up; GoogleTest then does not run the test body.
        f = dynamic_cast<bom::DistintaBase*>(ge.FormAperta(QStringLiteral("DistintaBase")));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        db->mClose();
        ShellTest::TearDown();
    }
    QPushButton* pulsante(const char* nome) { return f->findChild<QPushButton*>(QLatin1String(nome)); }
    // Types into a field and leaves it with Tab, as a user does.
    void digita(const char* campo, const QString& testo) { testing_support::type(f, campo, testo); }
    void premi(const char* nome) { testing_support::press(f, nome); }
    // Reads the stored bill of an item from the database, not from the window, as "10 A", "20 B"
    // in order of position. This is what lets a test tell an edit still in memory from a saved
    // one.
    QStringList memorizzata(const char* cod) {
        QStringList out;
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT Posi, CodiceRiga FROM Db_r WHERE Cod = ? ORDER BY Posi"),
                                    {QString::fromLatin1(cod)}, true);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(QStringLiteral("Posi")).toString() + u' ' +
                       rs->value(QStringLiteral("CodiceRiga")).toString();
        rs->mClose();
        return out;
    }

    std::unique_ptr<Mdb> db;
    bom::DistintaBase* f = nullptr;
};

// Follows one edit from start to end: the tree, a refused component, a row added, an exit refused
// while changes are pending, then the save.
TEST_F(FinestraDistinta, AProductFoundShowsItsTreeAndItsBillIsEditedAndSavedFromTheKeyboard) {
    digita("Rt3", QStringLiteral("P"));
    QTreeWidget* albero = f->TvDB();
    // The root is P with A and B below it, and X hangs under A, which shows that the tree goes
    // past the first level.
    ASSERT_EQ(albero->topLevelItemCount(), 1);
    QTreeWidgetItem* radice = albero->topLevelItem(0);
    EXPECT_EQ(radice->text(0), QStringLiteral("P"));
    ASSERT_EQ(radice->childCount(), 2);
    EXPECT_TRUE(radice->child(0)->text(0).startsWith(QStringLiteral("A ")));
    ASSERT_EQ(radice->child(0)->childCount(), 1);
    EXPECT_TRUE(radice->child(0)->child(0)->text(0).startsWith(QStringLiteral("X ")));

    premi("Apri");
    ASSERT_EQ(f->SSTab1()->currentIndex(), 1);
    EXPECT_EQ(f->distinta().righe().size(), 2u);
    premi("PNuovaRigaDb");
    // The stored rows stand at 10 and 20, so the new one is offered position 30.
    EXPECT_EQ(shell::valoreCampo(f->findChild<QWidget*>(QStringLiteral("PosiDB"))).toInt(), 30);
    // The item itself is refused, another component is taken.
    digita("CodiceRigaDB", QStringLiteral("P"));
    // The expected message is registered before the button is pressed, because it appears while
    // the press is being handled. The refused row stays open, so the next lines correct its
    // component without asking for a new row.
    dialogs.expectMessage(QStringLiteral("non può contenere se stesso"));
    premi("ConfermaRigaDB");
    digita("CodiceRigaDB", QStringLiteral("X"));
    digita("QuantitaDB", QStringLiteral("1,5"));
    premi("ConfermaRigaDB");
    // Three rows in the editor but still two in the database: confirming a row changes only the
    // bill in memory.
    EXPECT_EQ(f->distinta().righe().size(), 3u);
    EXPECT_EQ(memorizzata("P"), (QStringList{"10 A", "20 B"})) << "nothing stored before Conferma";

    // Leaving the editor with changes is refused.
    dialogs.expectMessage(QStringLiteral("è necessario confermare o annullare le variazioni"));
    premi("FunzCor07");
    EXPECT_EQ(f->SSTab1()->currentIndex(), 1);

    dialogs.expectMessage(QStringLiteral("P memorizzato\ninterimento/modifiche DB"));
    premi("Conferma");
    EXPECT_EQ(memorizzata("P"), (QStringList{"10 A", "20 B", "30 X"}));
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
    // After the save the first page still has P selected.
    EXPECT_EQ(shell::valoreCampo(f->findChild<QWidget*>(QStringLiteral("Rt3"))).toString(), QStringLiteral("P"));
}

// The rows grid shows each quantity as its field does: "1,5000", not "1,5"; "2,0000", not "2".
TEST_F(FinestraDistinta, TheRowsGridShowsTheQuantityAsItsFieldDoes) {
    digita("Rt3", QStringLiteral("P"));
    premi("Apri");
    premi("PNuovaRigaDb");
    digita("CodiceRigaDB", QStringLiteral("X"));
    digita("QuantitaDB", QStringLiteral("1,5"));
    EXPECT_TRUE(testing_support::shows(testing_support::field(f, "QuantitaDB"), "1,5000"));
    premi("ConfermaRigaDB");
    // The confirmed row comes last, at position 30, after the quantities of A and B.
    EXPECT_EQ(testing_support::gridCells(f->findChild<Grid*>(QStringLiteral("GrigliaRigheDB")), {"Quantita"}),
              "2,0000|3,0000|1,5000");
}

// The bill's row from the keyboard: Enter confirms it and opens the next one, the first Escape leaves that untouched
// new row, and on a stored row drops the change without a question.
TEST_F(FinestraDistinta, EnterConfirmsABillRowAndEscapeLeavesOne) {
    // Key presses go to the focused widget, and Qt reports none unless one of the application's
    // windows is active.
    general->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    const auto tasto = [](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        // Lets work queued by the key finish before the next check.
        QCoreApplication::processEvents();
    };
    auto* frame = f->findChild<QWidget*>(QStringLiteral("FrameRigaDB"));
    digita("Rt3", QStringLiteral("P"));
    premi("Apri");
    premi("PNuovaRigaDb");
    digita("CodiceRigaDB", QStringLiteral("X"));
    // Focus stays in the quantity field, so Enter is pressed there and not after a Tab has left
    // it.
    testing_support::type(f, "QuantitaDB", QStringLiteral("1,5"), testing_support::Leave::Stay);
    tasto(Qt::Key_Return);
    ASSERT_EQ(f->distinta().righe().size(), 3u);
    ASSERT_TRUE(frame->isVisible()) << "the next row is open";
    // The row just confirmed took 30, so the one opened after it is offered 40.
    EXPECT_EQ(shell::valoreCampo(f->findChild<QWidget*>(QStringLiteral("PosiDB"))).toInt(), 40);
    tasto(Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible()) << "the first Escape leaves the untouched row";
    EXPECT_EQ(f->distinta().righe().size(), 3u);

    // Row 0 is component A with quantity 2. The 9 typed over it must be gone after Escape, so the
    // grid still starts with 2,0000.
    testing_support::chooseRow(f->findChild<Grid*>(QStringLiteral("GrigliaRigheDB")), 0);
    ASSERT_TRUE(frame->isVisible());
    testing_support::type(f, "QuantitaDB", QStringLiteral("9"), testing_support::Leave::Stay);
    tasto(Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(testing_support::gridCells(f->findChild<Grid*>(QStringLiteral("GrigliaRigheDB")), {"Quantita"}),
              "2,0000|3,0000|1,5000");
    EXPECT_EQ(dialogs.pending(), 0u);
}

// Ctrl+Tab and Ctrl+PgDown turn the first page's functions, from the strip and from the fields beside it.
TEST_F(FinestraDistinta, CtrlTabTurnsTheFunctionsOfTheFirstPage) {
    general->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    auto* funzioni = f->findChild<QTabWidget*>(QStringLiteral("SSTab3"));
    ASSERT_NE(funzioni, nullptr);
    // The first key starts from a field outside the tab strip, the second from a check box inside
    // the page just shown; both must turn the same strip.
    testing_support::field(f, "Rt3")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(funzioni->currentIndex(), 1);
    funzioni->currentWidget()->findChild<QWidget*>(QStringLiteral("Check1"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(funzioni->currentIndex(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(funzioni->currentIndex(), 1);
    // The inner strip went from 0 to 1, to 2 and back to 1, while the window's main pages did not
    // move.
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
}

TEST_F(FinestraDistinta, ABillHeldElsewhereIsRefusedWithItsReasonAndOpensOnceReleased) {
    // A second editor object on the same bill plays the other workstation. Its apri returns a
    // value only when it is refused, so an empty result means it now holds P.
    bom::Distinta altrove(ge, *db);
    ASSERT_FALSE(altrove.apri(QStringLiteral("P")).has_value());
    digita("Rt3", QStringLiteral("P"));
    dialogs.expectMessage(QStringLiteral("la distinta base del prodotto P è in modifica su un'altra postazione"));
    premi("Apri");
    // A refusal must leave nothing half open: the first page stays in front, the window's own
    // editor is closed and its field Rt1 is empty.
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
    EXPECT_FALSE(f->distinta().aperta());
    EXPECT_EQ(shell::valoreCampo(f->findChild<QWidget*>(QStringLiteral("Rt1"))).toString(), QString());

    // Once the bill is released, the same press succeeds with P still in the field, without typing
    // it again.
    altrove.chiude();
    premi("Apri");
    EXPECT_EQ(f->SSTab1()->currentIndex(), 1);
    EXPECT_EQ(f->distinta().righe().size(), 2u);
}

TEST_F(FinestraDistinta, WhereUsedOpensTheChosenBillOnTheFirstPage) {
    // From the first page this button leads to the where-used page, index 4; with unsaved changes
    // in the editor the same button is refused.
    premi("FunzCor07");
    ASSERT_EQ(f->SSTab1()->currentIndex(), 4);
    digita("CodiceRigaImpl", QStringLiteral("A"));
    premi("Command9");
    // Calls the grid's handler directly with P, the item whose bill contains A, in place of
    // choosing the row in the grid.
    f->GridImpl_Trovato(QStringLiteral("P"));
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
    // The chosen item becomes the root of the tree, just as if its code had been typed on the
    // first page.
    EXPECT_EQ(f->TvDB()->topLevelItem(0)->text(0), QStringLiteral("P"));
}

} // namespace
