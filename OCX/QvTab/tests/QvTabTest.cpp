#include "OCX/QvTab/QvTab.h"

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

} // namespace
