// The start-up windows: Tab walks their fields in the order they are laid out.
#include "testing/TabOrder.h"
#include "Globale/AbUtenti.h"
#include "Globale/Login.h"
#include "Globale/SelezioneArchivi.h"
#include "Globale/tests/StartFixture.h"

#include <QTest>
#include <memory>

namespace {

using start_test::StartFixture;
using TabOrder = StartFixture;

// Three dialogs are built on the same ge, shown one at a time and hidden again before the next.
TEST_F(TabOrder, StartUpWindowsFollowTheirLayout) {
    comeDopoAvvio();
    ge.Diritti = 99;
    std::vector<std::unique_ptr<QDialog>> finestre;
    // The callback refuses whatever it is given. This test shows the window without submitting it.
    finestre.push_back(std::make_unique<quendal::Login>(ge, quendal::Login::Tipo::Programma,
                                                        [](const QString&, const QString&) { return false; }));
    finestre.push_back(std::make_unique<quendal::SelezioneArchiviDlg>(ge));
    finestre.push_back(std::make_unique<quendal::AbUtentiDlg>(ge));
    for (const auto& f : finestre) {
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        // A chain with fewer than two stops has no step that could go wrong, so the layout check
        // below would pass without testing anything.
        EXPECT_GE(testing_support::tabChain(f.get()).size(), 2) << f->metaObject()->className();
        // The joined list is empty when no step goes backwards; otherwise the failure text names
        // the steps and the full chain.
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(f.get()).join(", ").toStdString(), "")
            << f->metaObject()->className() << ": " << testing_support::tabChain(f.get()).join(", ").toStdString();
        f->hide();
    }
}

} // namespace
