// The lot situation and traceability windows as a user reaches them: from the menu, by the keyboard, a search and
// the tree of a row.
#include "Contabilita/lots/StLotti.h"
#include "Contabilita/lots/Trac_Rintrac.h"

#include "Contabilita/items/FunzioniCorrelate.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "testing/TabOrder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

namespace {

// Seeds one small chain of lots that the tests below share: flour lot LF (row 11) goes into bread
// lot LP (row 21) through the production unload 22, and sale 31 draws on the bread. NL2 names the
// lot a row draws from and NL3 the lot it was used to make, so changing a number here breaks the
// links the trees follow.
class Finestre : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The rows go in after loading and before any lot window opens, so the first window
        // already finds them.
        ASSERT_TRUE(general->Carica());
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('FAR', 'Farina', 'KG'), "
                                   "('PANE', 'Pane', 'PZ')"));
        // Every date is built on ge.Anno, so the data stays within the working year whichever year
        // that is.
        db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, TipoDoc, NumDoc, Dt) VALUES (?, 'CF', 1, ?), "
                                   "(?, 'FT', 1, ?)"),
                    {ge.Anno, QDate(ge.Anno, 1, 10), ge.Anno, QDate(ge.Anno, 3, 5)});
        // Flour lot 11 made bread lot 21, sold.
        db->Execute(
            QStringLiteral("INSERT INTO FattureCli_r (NL1, NL2, NL3, CodiceRiga, Quantita, CS, TipoDoc, NumDoc, "
                           "Anno, Dt, Lotto, Posi) VALUES (11, 0, 0, 'FAR', 100, 'C', 'CF', 1, ?1, ?2, 'LF', 10), "
                           "(21, 0, 0, 'PANE', 40, 'C', 'PR', 1, ?1, ?3, 'LP', 5), "
                           "(22, 11, 21, 'FAR', 30, 'S', 'PR', 1, ?1, ?3, '', 10), "
                           "(31, 21, 0, 'PANE', 15, 'S', 'FT', 1, ?1, ?4, '', 10)"),
            {ge.Anno, QDate(ge.Anno, 1, 10), QDate(ge.Anno, 2, 1), QDate(ge.Anno, 3, 5)});
        db->mClose();
    }
    // Goes through the menu entry rather than building the window directly. Returns null when no
    // StLotti window is open afterwards, so callers assert on it before use.
    lots::StLotti* apri() {
        general->Clicca(QStringLiteral("ApreStLotti"));
        QCoreApplication::processEvents();
        return dynamic_cast<lots::StLotti*>(ge.FormAperta(QStringLiteral("StLotti")));
    }
};

TEST_F(Finestre, TheLotWindowOpensFromTheMenuAndARowsLotOpensItsTreeFromTheKeyboard) {
    auto* w = apri();
    ASSERT_NE(w, nullptr);
    // Joining the steps makes a failure print the fields that are out of order instead of just a
    // count.
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(w).join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_EQ(w->SSTab1()->currentIndex(), 0);
    EXPECT_TRUE(w->AncheLottiEsauriti()->isChecked());
    EXPECT_TRUE(w->OptScarichi()->isChecked());
    // scheda(true) is the page of arrived lots, scheda(false) the page of unloads.
    EXPECT_EQ(w->scheda(true).DaDt->Value().toDate(), QDate(ge.Anno, 1, 10)) << "every document's period";
    EXPECT_EQ(w->scheda(true).AaDt->Value().toDate(), QDate(ge.Anno, 3, 5));
    auto* stampa = w->findChild<QPushButton*>(QStringLiteral("StampaTra"));
    EXPECT_FALSE(stampa->isEnabled());

    // With no filter entered both loads are found: bread of 1 February in row 0, flour of 10
    // January in row 1. The unloads 22 and 31 are not lots and stay out.
    w->findChild<QPushButton*>(QStringLiteral("PTracciabilita"))->click();
    QTableWidget* g = w->GridLottiArrivatiT();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("PANE")) << "newest first";
    EXPECT_EQ(g->item(1, 4)->text(), QStringLiteral("LF")) << "the lot's code";
    // 100 loaded less the 30 of row 22 leaves 70.
    EXPECT_EQ(g->item(1, 8)->text(), QStringLiteral("70,0000")) << "flour left";
    EXPECT_TRUE(stampa->isEnabled());

    // Enter on the flour row: its forward tree.
    g->setFocus();
    // Enter acts on the current row, so the flour must be made current before the key is sent.
    g->setCurrentCell(1, 0);
    QTest::keyClick(g, Qt::Key_Return);
    QCoreApplication::processEvents();
    auto* t = dynamic_cast<lots::Trac_Rintrac*>(ge.FormAperta(QStringLiteral("Trac_Rintrac")));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tipo(), QStringLiteral("T"));
    // Both this model and the window pointer are used again after the second tree is opened, so
    // the test also relies on the same window and model being reused.
    const QAbstractItemModel* albero = t->TW()->model();
    const QModelIndex radice = albero->index(0, 0);
    // Third level of the forward tree: lot 11, then unload 22 that made lot 21, then sale 31. The
    // ten characters compared are the word and its blank, leaving out the date.
    EXPECT_EQ(albero->index(0, 0, albero->index(0, 0, radice)).data().toString().left(10),
              QStringLiteral("scaricato "));
    EXPECT_TRUE(t->Text2()->toPlainText().contains(QStringLiteral("- FAR Farina -"))) << "the root's details";

    // Entering a filter clears the tab's result; the other tab searches among unloads, by the lot drawn from.
    w->scheda(true).Lotto->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(g->rowCount(), 0);
    EXPECT_FALSE(stampa->isEnabled());
    w->SSTab1()->setCurrentIndex(1);
    // LP is the code of lot 21, the one sale 31 draws from through NL2; that row's own Lotto is
    // empty. Row 22 draws from LF, so a single row remains.
    w->scheda(false).Lotto->setValue(QStringLiteral("LP"));
    w->findChild<QPushButton*>(QStringLiteral("pRinTracciabilita"))->click();
    ASSERT_EQ(w->GridScarichi()->rowCount(), 1);
    w->GridScarichi()->cellDoubleClicked(0, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(t->tipo(), QStringLiteral("R"));
    EXPECT_EQ(t->Label1()->text(), QStringLiteral("Rintracciabilita prodotto PANE Pane"));
    const QModelIndex prodotto = albero->index(0, 0);
    // Backward, bread lot 21 has one component unload, row 22, which leads to flour lot 11.
    ASSERT_EQ(albero->rowCount(prodotto), 1);
    EXPECT_TRUE(albero->index(0, 0, prodotto).data().toString().startsWith(QStringLiteral("FAR Farina")))
        << "the flour";
    // Down to the flour and Enter: its details.
    QTest::keyClick(t->TW(), Qt::Key_Down);
    QTest::keyClick(t->TW(), Qt::Key_Return);
    // The root of this tree is the bread, so details of FAR show that the box followed the
    // selection to the child.
    EXPECT_TRUE(t->Text2()->toPlainText().startsWith(QStringLiteral("            - FAR Farina -")))
        << t->Text2()->toPlainText().toStdString();
}

TEST_F(Finestre, AnArrivedLotsTreeAsksTheHighestLevelWhileTheOtherTabsTreesAskTheWindowsOwn) {
    auto* w = apri();
    ASSERT_NE(w, nullptr);
    // One level of 30 serves both halves: too low for the arrived lot's tree, enough for the tree
    // from the unloads page.
    ge.Diritti = 30;
    ge.UtenteVorelta = QStringLiteral("MARIO");
    w->findChild<QPushButton*>(QStringLiteral("PTracciabilita"))->click();
    ASSERT_EQ(w->GridLottiArrivatiT()->rowCount(), 2);
    // The message is announced before the double click that raises it; the pending count of 0 then
    // proves it was shown.
    dialogs.expectMessage(QStringLiteral("l'utente MARIO non ha i diritti per questa operazione"));
    w->GridLottiArrivatiT()->cellDoubleClicked(1, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(ge.FormAperta(QStringLiteral("Trac_Rintrac")), nullptr);

    w->SSTab1()->setCurrentIndex(1);
    w->findChild<QPushButton*>(QStringLiteral("pRinTracciabilita"))->click();
    ASSERT_GE(w->GridScarichi()->rowCount(), 1);
    w->GridScarichi()->cellDoubleClicked(0, 0);
    QCoreApplication::processEvents();
    auto* t = dynamic_cast<lots::Trac_Rintrac*>(ge.FormAperta(QStringLiteral("Trac_Rintrac")));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tipo(), QStringLiteral("R"));
    // Raised only after the last check, so both double clicks ran at level 30.
    ge.Diritti = 99;
}

// Ctrl+Tab and Ctrl+PgDown turn the two pages from their fields, never handing the key to the workspace.
TEST_F(Finestre, CtrlTabTurnsTheLotPages) {
    // QApplication::focusWidget() is null while the application has no active window, and the keys
    // below are sent to it.
    general->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    auto* w = apri();
    ASSERT_NE(w, nullptr);
    w->scheda(true).Lotto->setFocus();
    // Sent to the focused field, not to the window, so that the key travels up from where a user
    // would press it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w->SSTab1()->currentIndex(), 1);
    // The focus has to follow onto the new page, or the next key would start from a field of the
    // hidden one.
    EXPECT_TRUE(w->SSTab1()->widget(1)->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(w->SSTab1()->currentIndex(), 0);
    EXPECT_EQ(ge.FormAperta(QStringLiteral("StLotti")), w);
}

// The lists head their columns with the user's names, not the fields' ("codiceriga", "NL1").
TEST_F(Finestre, TheListsHeadTheirColumnsInItalian) {
    auto* w = apri();
    ASSERT_NE(w, nullptr);
    // One joined string checks the names, their order and the number of columns together.
    const auto titoli = [](QTableWidget* g) {
        QStringList t;
        for (int c = 0; c < g->columnCount(); ++c)
            t << g->horizontalHeaderItem(c)->text();
        return t.join(u'|');
    };
    w->findChild<QPushButton*>(QStringLiteral("PTracciabilita"))->click();
    EXPECT_EQ(titoli(w->GridLottiArrivatiT()),
              QStringLiteral("Data|Codice prodotto|Descrizione prodotto|Descrizione|Lotto|N.lotto|Carico|Scarico|"
                             "Rimanenza|Magazzino|Tipo doc.|N.doc."));
    w->SSTab1()->setCurrentIndex(1);
    w->scheda(false).Lotto->setValue(QStringLiteral("LP"));
    w->findChild<QPushButton*>(QStringLiteral("pRinTracciabilita"))->click();
    EXPECT_EQ(titoli(w->GridScarichi()), QStringLiteral("Data|Codice prodotto|Descrizione prodotto|Descrizione|Lotto|"
                                                        "N.lotto prelevato|Scarico|Magazzino|Tipo doc.|N.doc."));
}

TEST_F(Finestre, TheItemWindowsLinkOpensTheLotsOfItsItemOnBothTabsWithoutSearching) {
    items::ApreTracciabilita(ge, QStringLiteral("FAR"));
    auto* w = dynamic_cast<lots::StLotti*>(ge.FormAperta(QStringLiteral("StLotti")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SSTab1()->currentIndex(), 0);
    EXPECT_EQ(w->scheda(true).Prodotto->Value().toString(), QStringLiteral("FAR"));
    EXPECT_EQ(w->scheda(false).Prodotto->Value().toString(), QStringLiteral("FAR"));
    // The item is filled in on both pages but the list stays empty until the search button is
    // pressed.
    EXPECT_EQ(w->GridLottiArrivatiT()->rowCount(), 0);
    w->findChild<QPushButton*>(QStringLiteral("PTracciabilita"))->click();
    // The filter leaves lot 11 alone: bread lot 21 is another item, and row 22, though FAR, is an
    // unload.
    ASSERT_EQ(w->GridLottiArrivatiT()->rowCount(), 1);
    EXPECT_EQ(w->GridLottiArrivatiT()->item(0, 1)->text(), QStringLiteral("FAR"));
}

} // namespace
