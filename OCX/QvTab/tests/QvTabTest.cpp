/*
 * Drives the tab control through program calls and through simulated mouse and keys, then checks
 * which page is selected and which page Click reports as left. Each test starts from a fresh
 * control of three pages with page 0 selected. The key tests send the keys to fields inside the
 * pages, so that they rise through the parent widgets to the control that should handle them.
 * Tests using mouse or keys first show the window and wait for it.
 */
#include "OCX/QvTab/QvTab.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class QvTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* c : {"Nuovo/Apri", "Dati", "Note"})
            tab.addTab(new QWidget(&tab), QString::fromLatin1(c));
    }
    QvTab tab{nullptr, QStringLiteral("SSTab1")};
};

TEST_F(QvTabTest, ClosedPagesCannotBeSelected) {
    QSignalSpy click(&tab, &QvTab::Click);
    tab.setTabEnabled(1, false);
    tab.setTabVisible(2, false);
    // One disabled page, one hidden, one past the end and one before the start: each request must
    // be refused, and without a Click, as no page is left.
    for (int i : {1, 2, 3, -1}) {
        tab.setTab(i);
        EXPECT_EQ(tab.Tab(), 0) << i;
    }
    EXPECT_EQ(click.count(), 0);
    tab.setTabEnabled(1, true);
    tab.setTab(1);
    EXPECT_EQ(tab.Tab(), 1);
    ASSERT_EQ(click.count(), 1);
    EXPECT_EQ(click.at(0).at(0), QVariant(0));
}

TEST_F(QvTabTest, ClosingTheSelectedPageMovesToTheFirstOpenOne) {
    tab.setTab(2);
    // With page 0 already closed, hiding the selected page 2 must pass over it and land on page 1.
    tab.setTabEnabled(0, false);
    tab.setTabVisible(2, false);
    EXPECT_EQ(tab.Tab(), 1);
    EXPECT_TRUE(tab.TabEnabled(1));
}

TEST_F(QvTabTest, UserClickOnATabRaisesClickWithThePageLeft) {
    QSignalSpy click(&tab, &QvTab::Click);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    QTest::mouseClick(tab.tabBar(), Qt::LeftButton, {}, tab.tabBar()->tabRect(2).center());
    EXPECT_EQ(tab.Tab(), 2);
    ASSERT_EQ(click.count(), 1);
    EXPECT_EQ(click.at(0).at(0), QVariant(0));
    tab.setTabCaption(2, QStringLiteral("Annotazioni"));
    EXPECT_EQ(tab.TabCaption(2), QStringLiteral("Annotazioni"));
}

// From a field inside, Ctrl+PgDown and Ctrl+PgUp turn the nearest tab control's open pages, and stop at its ends.
TEST_F(QvTabTest, CtrlPageKeysTurnTheOpenPagesOfTheControlHoldingTheFocus) {
    auto* interno = new QvTab(tab.widget(0), QStringLiteral("SSTab6"));
    for (const char* c : {"principale", "altro", "spedizione"}) {
        auto* pagina = new QWidget;
        new QLineEdit(pagina);
        interno->addTab(pagina, QString::fromLatin1(c));
    }
    interno->setTabEnabled(1, false);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    const struct {
        Qt::Key tasto;
        // Page 1 is disabled, so the first key goes from 0 straight to 2. The repeated keys find
        // no further open page and stay put.
        int pagina;
    } passi[] = {{Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 2}, {Qt::Key_PageUp, 0}, {Qt::Key_PageUp, 0}};
    for (const auto& p : passi) {
        QTest::keyClick(interno->currentWidget()->findChild<QLineEdit*>(), p.tasto, Qt::ControlModifier);
        EXPECT_EQ(interno->Tab(), p.pagina);
        // At its ends the inner control still consumes the key; otherwise it would rise and turn
        // the outer pages.
        EXPECT_EQ(tab.Tab(), 0) << "the outer pages stay";
    }
}

// An inner control with a single open page hands Ctrl+PgDown and Ctrl+PgUp to the control around it.
TEST_F(QvTabTest, CtrlPageKeysPassAnInnerControlOfOnePage) {
    auto* interno = new QvTab(tab.widget(1), QStringLiteral("SSTab2"));
    auto* pagina = new QWidget;
    auto* campo = new QLineEdit(pagina);
    interno->addTab(pagina, QStringLiteral("."));
    tab.setTab(1);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    QTest::keyClick(campo, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tab.Tab(), 2);
    tab.setTab(1);
    QTest::keyClick(campo, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tab.Tab(), 0);
}

// A page turned from the keyboard starts on its first field, not on the one last used there.
TEST_F(QvTabTest, CtrlPageKeysStartTheTurnedPageOnItsFirstField) {
    QList<QLineEdit*> campi;
    // Fields 0 and 1 land on page 0, fields 2 and 3 on page 1.
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < 2; ++i)
            campi << new QLineEdit(tab.widget(p));
    tab.show();
    // Being active matters here, not just being visible: without an active window no widget has
    // the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tab));
    campi[1]->setFocus();
    QTest::keyClick(campi[1], Qt::Key_PageDown, Qt::ControlModifier);
    ASSERT_EQ(tab.Tab(), 1);
    EXPECT_EQ(QApplication::focusWidget(), campi[2]);
    // Moves the focus to the second field of page 1, so the last return to that page can tell its
    // first field from the one last used.
    QTest::keyClick(campi[2], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), campi[3]);
    QTest::keyClick(campi[3], Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), campi[0]);
    QTest::keyClick(campi[0], Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), campi[2]);
}

} // namespace
