// The statistics and commission windows as a user reaches them: from the menu and the agents window, by the
// keyboard, and their refusals before a run.
#include "Contabilita/statistics/StProvvigioniAgenti.h"
#include "Contabilita/statistics/StStatistiche.h"

#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "testing/TabOrder.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

// Seeds the accounting database before each test, so a window opened afterwards finds two items,
// one agent and three invoices to fill its fields from.
class Finestre : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod, Descrizione) VALUES ('A1', 'Uno'), ('B2', 'Due')"));
        db->Execute(QStringLiteral("INSERT INTO Agenti (Cod, Nome) VALUES ('AG1', 'Mario')"));
        // Number order differs from date order on purpose: invoice 2 is the earliest (5 January)
        // and has no agent. All invoices span 5 January to 1 March, those of AG1 only 1 February
        // to 1 March, so the start date shows whether a window looked at the agent.
        db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, TipoDoc, NumDoc, Dt, CFP, CliFor, Agente) VALUES "
                                   "(?, 'FT', 1, ?, 'C', 'C1', 'AG1'), (?, 'FT', 2, ?, 'C', 'C1', ''), "
                                   "(?, 'FT', 3, ?, 'C', 'C1', 'AG1')"),
                    {ge.Anno, QDate(ge.Anno, 2, 1), ge.Anno, QDate(ge.Anno, 1, 5), ge.Anno, QDate(ge.Anno, 3, 1)});
        db->mClose();
    }
    // Clicks the menu entry, lets the pending events run, then looks the form up by name. The cast
    // gives null when the open form is not a T, so callers assert the pointer before using it.
    template <class T> T* apri(const char* voce, const char* nome) {
        general->Clicca(QString::fromLatin1(voce));
        QCoreApplication::processEvents();
        return dynamic_cast<T*>(ge.FormAperta(QString::fromLatin1(nome)));
    }
};

TEST_F(Finestre, TheStatisticsOpenPerCustomerAndEachKindOffersItsOwnOrders) {
    auto* w = apri<statistics::StStatistiche>("ApreStStatistiche", "StStatistiche");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(w).join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_EQ(w->DaCodiceRiga()->Value().toString(), QStringLiteral("A1"));
    EXPECT_EQ(w->AaCodiceRiga()->Value().toString(), QStringLiteral("B2"));
    EXPECT_EQ(w->DaDt()->Value().toDate(), QDate(ge.Anno, 1, 5));
    EXPECT_EQ(w->AaDt()->Value().toDate(), QDate(ge.Anno, 3, 1));
    // isVisibleTo(w) tells whether the field would show if the window did, so the check does not
    // depend on the window being on screen.
    EXPECT_FALSE(w->xCliFor()->isVisibleTo(w));
    EXPECT_FALSE(w->opzione(QStringLiteral("OrdXCodiceriga"))->isVisibleTo(w));
    EXPECT_TRUE(w->opzione(QStringLiteral("OrdXRagSoc1"))->isVisibleTo(w));

    // Moves the order away from the turnover first; otherwise the later check could pass without
    // the change of kind resetting anything.
    w->opzione(QStringLiteral("OrdXRicarico"))->setChecked(true);
    w->opzione(QStringLiteral("PerClienteProdotto"))->setChecked(true);
    EXPECT_TRUE(w->xCliFor()->isVisibleTo(w));
    EXPECT_TRUE(w->opzione(QStringLiteral("OrdXCodiceriga"))->isVisibleTo(w));
    EXPECT_FALSE(w->opzione(QStringLiteral("OrdXRagSoc1"))->isVisibleTo(w));
    EXPECT_EQ(w->ordinamento(), statistics::Ordinamento::Fatturato) << "a new kind starts from the turnover";
    // The expected message is registered before the click, because the refusal comes up while
    // Stampa_Click runs; the customer is still empty here.
    dialogs.expectMessage(QStringLiteral("impostare cliente"));
    w->Stampa_Click();

    // A customer left in the hidden field does not narrow a statistic per customer.
    w->xCliFor()->setValue(QStringLiteral("C1"));
    w->opzione(QStringLiteral("PerCliente"))->setChecked(true);
    EXPECT_TRUE(w->filtri().Cliente.isEmpty());
}

TEST_F(Finestre, TheAgentsWindowOpensTheCommissionsWhichFollowTheAgentChosen) {
    general->Clicca(QStringLiteral("ApreAgenti"));
    QCoreApplication::processEvents();
    QWidget* agenti = ge.FormAperta(QStringLiteral("Agenti"));
    ASSERT_NE(agenti, nullptr);
    auto* link = agenti->findChild<QPushButton*>(QStringLiteral("FunzCor07"));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isEnabled());
    link->click();
    QCoreApplication::processEvents();
    auto* w = dynamic_cast<statistics::StProvvigioniAgenti*>(ge.FormAperta(QStringLiteral("StProvvigioniAgenti")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(w).join(QStringLiteral(", ")).toStdString(), "");
    // No agent is chosen yet, so the range starts from the invoice without agent.
    EXPECT_EQ(w->DaDt()->Value().toDate(), QDate(ge.Anno, 1, 5));
    dialogs.expectMessage(QStringLiteral("inserire un codice agente"));
    w->Stampa_Click();
    // Choosing AG1 moves the start from 5 January to 1 February; the end stays at 1 March because
    // the latest invoice is also his.
    w->Agente()->setValue(QStringLiteral("AG1"));
    EXPECT_EQ(w->DaDt()->Value().toDate(), QDate(ge.Anno, 2, 1));
    EXPECT_EQ(w->AaDt()->Value().toDate(), QDate(ge.Anno, 3, 1));
    EXPECT_EQ(w->selezione().NomeAgente, QStringLiteral("Mario"));
}

} // namespace
