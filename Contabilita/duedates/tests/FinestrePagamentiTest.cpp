// The payment windows as a user works them: opened from the menu, due dates picked, the registration confirmed.
#include "Contabilita/duedates/PagamentiDaScadenzario.h"
#include "Contabilita/duedates/RegolePagamenti.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "testing/TabOrder.h"
#include "testing/WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

using duedates::PagamentiDaScadenzario;
using platform::Answer;

// Runs the two payment windows, for several parties and for a single one, against one customer
// with two open due dates of 100 and 50. The tests pick due dates by emitting the grid's signal or
// by keys, confirm, and then read the due-date archive through the fixture's own connection to see
// what was stored. A message the window will show is queued before the step that raises it. Both
// windows share one class and differ by menu entry, form name and captions.
class PaymentWindows : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
        // These are the codes the payment form needs before it will start: the reason R, the cash
        // account Q and the rounding account ARR, besides the customer.
        for (const char* sql :
             {"INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C001', 'Rossi', 'CLI')",
              "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C001', 'C', 'Rossi')",
              "INSERT INTO Causali (Cod, Descrizione) VALUES ('R', 'Incasso')",
              "INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('Q', 'Cassa', 'P')",
              "INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('ARR', 'Abbuoni', 'P')"})
            db->Execute(QString::fromLatin1(sql));
        // The archive numbers the rows in the order they are stored, so 1 is the due date of 100
        // and 2 the one of 50. The tests pass these numbers to the grid's signal.
        for (const char* importo : {"100", "50"})
            scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, ImportoPagatoE, "
                                         "Anticipo, NFat) VALUES ('C', 'C001', ?, '01', '00', ?, 0, 0, 7)"),
                          {QDate(ge.Anno, 3, 31), QString::fromLatin1(importo).toDouble()});
    }
    // Both connections are closed before the base class takes down what its own SetUp prepared.
    void TearDown() override {
        scad->mClose();
        db->mClose();
        ShellTest::TearDown();
    }
    // One class serves both windows, so the menu entry and the form name are passed in. The result
    // is null when the form is not open or is not a payment window.
    PagamentiDaScadenzario* apre(const char* voce, const char* nome) {
        general->Clicca(QString::fromLatin1(voce));
        QCoreApplication::processEvents();
        return dynamic_cast<PagamentiDaScadenzario*>(ge.FormAperta(QString::fromLatin1(nome)));
    }
    // Gives the first column of each row, joined by a bar: two paid due dates read "30|30". No
    // rows give an empty text, and the order is whatever the query asks for.
    QString valore(const QString& sql) {
        auto rs = scad->OpenRecordSet(sql, true);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->mFields().Item(0).Value().toString();
        rs->mClose();
        return out.join(u'|');
    }
    // Kept open for the whole test, so that valore() can read what the window has stored.
    std::unique_ptr<Mdb> db, scad;
};

TEST_F(PaymentWindows, SeveralPartiesPickAndConfirm) {
    auto* f = apre("AprePagamentiDaScadenzario", "PagamentiDaScadenzario");
    ASSERT_NE(f, nullptr);
    auto* sstab1 = f->campo<QvTab>(QStringLiteral("SSTab1"));
    EXPECT_FALSE(sstab1->TabEnabled(1));
    EXPECT_FALSE(sstab1->TabVisible(1)) << "no blank tab while no payment is open";

    // Without reason and accounts the payment does not start; the message is queued first because
    // it appears during the call.
    dialogs.expectMessage(QStringLiteral("Manca causale o conti"));
    f->Nuovo_Click();

    shell::impostaValoreCampo(f->campo<Rt>(QStringLiteral("Causale")), QStringLiteral("R"));
    shell::impostaValoreCampo(f->campo<Rt>(QStringLiteral("Contropartita")), QStringLiteral("Q"));
    shell::impostaValoreCampo(f->campo<Rt>(QStringLiteral("ContoArrotondamenti")), QStringLiteral("ARR"));
    f->campo<IDati>(QStringLiteral("Dt"))->setValue(QDate(ge.Anno, 4, 2));
    f->campo<IDati>(QStringLiteral("Descrizione"))->setValue(QStringLiteral("Incassi aprile"));
    // With the three codes, date and description in place the second page opens, and its caption
    // names the side being paid.
    f->Nuovo_Click();
    EXPECT_TRUE(sstab1->TabEnabled(1));
    EXPECT_TRUE(sstab1->TabVisible(1));
    EXPECT_EQ(sstab1->TabCaption(1), QStringLiteral("registrazione pagamenti Cliente"));

    // With quick selection a pick takes the due date in full, with no payment row to confirm: 100
    // and 50 give a total of 150.
    f->campo<QCheckBox>(QStringLiteral("SelezioneVeloce"))->setChecked(true);
    auto* griglia = f->campo<Grid>(QStringLiteral("GrigliaScadenze"));
    emit griglia->Trovato(1, 0);
    emit griglia->Trovato(2, 0);
    // A second pick of the same due date is refused, and the total checked next is still 150, not
    // 200.
    dialogs.expectMessage(QStringLiteral("il pagamento e' gia stato selezionato"));
    emit griglia->Trovato(2, 0);
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("TotPagato"))->Value().value<Money>(), Money::fromUnits(150));

    // The company has no entries yet, so the one created is number 1. The offer to show it is
    // declined, which leaves the payment window in front.
    dialogs.expectMessage(QStringLiteral("- Scadenzario aggiornato\n- Creato articolo contabile 1"));
    dialogs.expectMessage(QStringLiteral("Vedere la registrazione contabile ?"), Answer::No);
    f->Conferma_Click();
    // Both were paid in full and go to state 30; the next test shows state 10 for one paid in
    // part.
    EXPECT_EQ(valore(QStringLiteral("SELECT Stato FROM Scadenze ORDER BY Numero")), QStringLiteral("30|30"));
    // A confirmed payment closes its page and empties its rows, so the window is ready for another
    // one.
    EXPECT_FALSE(sstab1->TabEnabled(1));
    EXPECT_FALSE(sstab1->TabVisible(1));
    EXPECT_TRUE(f->regole().Righe().empty());
}

TEST_F(PaymentWindows, OnePartyWithoutEntryOnlyPaysTheDueDates) {
    auto* f = apre("AprePagamentiDaScadenzario1Cli", "PagamentiDaScadenzario1Cli");
    ASSERT_NE(f, nullptr);
    // The single-party window asks for the party before anything else, where the other one asks
    // for reason and accounts.
    dialogs.expectMessage(QStringLiteral("impostare un codice cliente o fornitore"));
    f->Nuovo_Click();
    shell::impostaValoreCampo(f->campo<Rt>(QStringLiteral("CliFor")), QStringLiteral("C001"));
    f->Nuovo_Click();
    emit f->campo<Grid>(QStringLiteral("GrigliaScadenze"))->Trovato(1, 0);
    // A row paid in part: the settled box stays clear, 40 of 100.
    f->campo<IDati>(QStringLiteral("ImportoPagato"))->setValue(QVariant::fromValue(Money::fromUnits(40)));
    f->ConfermaRiga_Click();
    f->campo<IDati>(QStringLiteral("Dt"))->setValue(QDate(ge.Anno, 4, 2));
    auto* registra = f->campo<QCheckBox>(QStringLiteral("RegistrazioneContabile"));
    // Without the entry only the due dates are updated, so one message is expected and there is no
    // offer to show an entry.
    registra->setChecked(false);

    dialogs.expectMessage(QStringLiteral("- Scadenzario aggiornato"));
    f->Conferma_Click();
    // State and paid amount are read together: 40 of 100 leaves the due date in state 10 with 40
    // paid.
    EXPECT_EQ(valore(QStringLiteral("SELECT Stato || '/' || ImportoPagatoE FROM Scadenze WHERE Numero = 1")),
              QStringLiteral("10/40"));
    EXPECT_TRUE(registra->isChecked()); // ticked again for the next registration
}

// Enter in the paid amount confirms the row and hands the focus back to the due dates; a row the checks refuse stays
// open with the focus where it was.
TEST_F(PaymentWindows, EnterInThePaymentRowConfirmsIt) {
    // Keys are sent to the widget that has the focus, and there is none unless the window is
    // active.
    general->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    auto* f = apre("AprePagamentiDaScadenzario1Cli", "PagamentiDaScadenzario1Cli");
    ASSERT_NE(f, nullptr);
    shell::impostaValoreCampo(f->campo<Rt>(QStringLiteral("CliFor")), QStringLiteral("C001"));
    f->Nuovo_Click();
    auto* griglia = f->campo<Grid>(QStringLiteral("GrigliaScadenze"));
    auto* frame = f->campo<QWidget>(QStringLiteral("FrameRiga"));
    // The key goes to whichever widget holds the focus, not to a named one, so a misplaced focus
    // makes the test fail.
    const auto invio = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // The focus usually sits on a widget inside the field or grid, hence the test for an ancestor.
    // No focus at all counts as being elsewhere.
    const auto fuocoIn = [](QWidget* w) { return w->isAncestorOf(QApplication::focusWidget()); };

    emit griglia->Trovato(1, 0);
    ASSERT_TRUE(frame->isVisible());
    // Stay keeps the focus in the amount after typing, so that Enter is pressed there.
    testing_support::type(f, "ImportoPagato", QStringLiteral("40"), testing_support::Leave::Stay);
    invio();
    EXPECT_FALSE(frame->isVisible());
    // Fatal, because the next check reads the first row.
    ASSERT_EQ(f->regole().Righe().size(), 1u);
    EXPECT_EQ(f->regole().Righe()[0].ImportoPagato, Money::fromUnits(40));
    EXPECT_TRUE(fuocoIn(griglia)) << testing_support::focusPlace();

    emit griglia->Trovato(2, 0); // 50 paid of 50, the settled box left clear
    auto* importoPagato = f->campo<IDati>(QStringLiteral("ImportoPagato"));
    ASSERT_TRUE(fuocoIn(importoPagato));
    // Paying the whole 50 without ticking the settled box contradicts itself, so the row is
    // refused. Nothing pending afterwards shows that the message did appear, and the count of 1
    // that only the first row was kept.
    dialogs.expectMessage(QStringLiteral("inserire spunta su 'scadenza saldata'"));
    invio();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(fuocoIn(importoPagato)) << testing_support::focusPlace();
    EXPECT_EQ(f->regole().Righe().size(), 1u);
}

// Escape leaves the payment row, a new pick or a stored one, without a word and with nothing of it kept; Ctrl+Tab
// turns the registration's pages.
TEST_F(PaymentWindows, EscapeLeavesThePaymentRowAndCtrlTabTurnsThePages) {
    general->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    auto* f = apre("AprePagamentiDaScadenzario1Cli", "PagamentiDaScadenzario1Cli");
    ASSERT_NE(f, nullptr);
    shell::impostaValoreCampo(f->campo<Rt>(QStringLiteral("CliFor")), QStringLiteral("C001"));
    f->Nuovo_Click();
    auto* griglia = f->campo<Grid>(QStringLiteral("GrigliaScadenze"));
    auto* frame = f->campo<QWidget>(QStringLiteral("FrameRiga"));
    // As with Enter above, the key goes to the focused widget; the modifiers serve the page keys
    // at the end.
    const auto tasto = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QCoreApplication::processEvents();
    };

    emit griglia->Trovato(1, 0);
    ASSERT_TRUE(frame->isVisible());
    testing_support::type(f, "ImportoPagato", QStringLiteral("40"), testing_support::Leave::Stay);
    // First case, a new pick: 40 was typed but never confirmed, so no row may remain.
    tasto(Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(f->regole().Righe().empty());
    // isAncestorOf is false for the widget itself, so the grid holding the focus directly is
    // accepted as well.
    EXPECT_TRUE(griglia->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == griglia)
        << testing_support::focusPlace();

    // Second case, a stored row: 40 is confirmed, the row is reopened and 10 is typed over it.
    // Escape must bring back 40.
    emit griglia->Trovato(1, 0);
    testing_support::type(f, "ImportoPagato", QStringLiteral("40"), testing_support::Leave::Stay);
    tasto(Qt::Key_Return);
    ASSERT_EQ(f->regole().Righe().size(), 1u);
    // The lower grid is addressed by the row's own number, not by its position in the list.
    emit f->campo<Grid>(QStringLiteral("GrigliaRighe"))->Trovato(f->regole().Righe()[0].Num, 0);
    ASSERT_TRUE(frame->isVisible());
    testing_support::type(f, "ImportoPagato", QStringLiteral("10"), testing_support::Leave::Stay);
    tasto(Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(f->regole().Righe()[0].ImportoPagato, Money::fromUnits(40));
    EXPECT_EQ(dialogs.pending(), 0u);

    // The page keys must turn the inner pages only: they go from 0 to 1 and back, while the outer
    // tab stays on 1, the payment page.
    auto* pagine = f->campo<QvTab>(QStringLiteral("SSTab2"));
    ASSERT_EQ(pagine->currentIndex(), 0);
    tasto(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pagine->currentIndex(), 1);
    tasto(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(pagine->currentIndex(), 0);
    EXPECT_EQ(f->campo<QvTab>(QStringLiteral("SSTab1"))->currentIndex(), 1);
}

TEST_F(PaymentWindows, EachVariantShowsItsOwnCaptions) {
    // The captions differ between the variants even in capitals, as in "Totale Pagato" and "Totale
    // pagato", so each window is compared with its own exact texts.
    struct Case {
        const char* voce;
        const char* nome;
        std::vector<std::pair<const char*, const char*>> captions;
    } const cases[] = {
        {"AprePagamentiDaScadenzario",
         "PagamentiDaScadenzario",
         {{"TotPagato", "Totale Pagato"}, {"TotArrotondamento", "Totale Arrotondamento"}, {"NumeroScadenza", "num"}}},
        {"AprePagamentiDaScadenzario1Cli",
         "PagamentiDaScadenzario1Cli",
         {{"TotPagato", "Totale pagato"}, {"TotArrotondamento", "Tot.arrotondamento"}, {"NumeroScadenza", "Num.Sc."}}},
    };
    for (const Case& c : cases) {
        auto* f = apre(c.voce, c.nome);
        ASSERT_NE(f, nullptr) << c.nome;
        for (const auto& [campo, caption] : c.captions)
            EXPECT_EQ(f->campo<IDati>(QString::fromLatin1(campo))->Caption(), QString::fromLatin1(caption))
                << c.nome << ' ' << campo;
        f->parentWidget()->close(); // the due-date windows open one at a time
        // A deferred deletion normally waits for the event loop to take over again, which does not
        // happen inside a test, so it is sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PaymentWindows, TabOrderFollowsTheLayout) {
    for (const auto& [voce, nome] : {std::pair{"AprePagamentiDaScadenzario", "PagamentiDaScadenzario"},
                                     std::pair{"AprePagamentiDaScadenzario1Cli", "PagamentiDaScadenzario1Cli"}}) {
        SCOPED_TRACE(nome);
        auto* f = apre(voce, nome);
        ASSERT_NE(f, nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(f), QStringList()) << "first page";
        f->parentWidget()->close(); // its frame in the workspace, as the close box does
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The old window has to be gone before the next one is opened, or the next step would find
        // it still there.
        ASSERT_EQ(ge.FormAperta(QString::fromLatin1(nome)), nullptr);
    }
    // The second page and the payment row have a tab order of their own, which can be checked only
    // with a payment started and a due date picked.
    auto* f = apre("AprePagamentiDaScadenzario1Cli", "PagamentiDaScadenzario1Cli");
    ASSERT_NE(f, nullptr);
    shell::impostaValoreCampo(f->campo<Rt>(QStringLiteral("CliFor")), QStringLiteral("C001"));
    f->Nuovo_Click();
    emit f->campo<Grid>(QStringLiteral("GrigliaScadenze"))->Trovato(1, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f), QStringList()) << "due dates and a payment row";
}

} // namespace
