// The job window as a user works it from the keyboard: opened from its menu entry, a job with the standard rows and a
// planned item saved, opened again with its summary, and deleted; a new job's summary shows zeros.
#include "Contabilita/jobs/Commesse.h"

#include "Contabilita/jobs/Commessa.h"
#include "Contabilita/jobs/StampaCommessa.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/Grid/Grid.h"
#include "testing/WindowDriver.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

namespace {

using jobs::Commesse;
using platform::Answer;

// Fixture that drives the real job window with clicks and keys, then checks the result in the
// window, in its job model and in the company's database. SetUp loads the shell and adds one
// customer and one item, TUBO, at a typed cost of 4.5. Each test must store the result of apre()
// in f before it calls premi, digita or totale, since these all work on f. Messages are scripted
// in dialogs before the action that raises them.
class FinestraCommesse : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        for (const char* sql : {
                 "INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C001', 'Rossi srl')",
                 "INSERT INTO CodiciRiga (Cod, Descrizione, UM, CostoDigitato) VALUES ('TUBO', 'tubo rame', 'm', "
                 "4.5)",
             })
            db->Execute(QString::fromLatin1(sql));
        general->setGeometry(0, 0, 1366, 768);
        general->activateWindow();
        // The tests type into focused fields, so the main window has to be active before any key
        // is sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    }
    void TearDown() override {
        // The test's own connection is closed before the base class takes the company down.
        db->mClose();
        ShellTest::TearDown();
    }
    // Opens the window through its menu entry and finds it among the open forms by name. Gives
    // null when no such form is open or it has another type, so tests assert on the result before
    // using it.
    Commesse* apre() {
        general->Clicca(QStringLiteral("ApreCommesse"));
        QCoreApplication::processEvents();
        return dynamic_cast<Commesse*>(ge.FormAperta(QStringLiteral("Commesse")));
    }
    void premi(const char* nome) { testing_support::press(f, nome); }
    void digita(const char* nome, const QString& testo) { testing_support::type(f, nome, testo); }
    Money totale(const char* nome) {
        return shell::valoreCampo(f->controllo(QString::fromLatin1(nome))).value<Money>();
    }
    // Reads the first field of the first record, so the query has to return a single value, as
    // SELECT COUNT(*) does.
    int conta(const char* sql) {
        auto rs = db->OpenRecordSet(QString::fromLatin1(sql), true);
        const int n = rs->mFields().Item(0).Value().toInt();
        rs->mClose();
        return n;
    }
    // A grid with no recordset yet counts as having zero rows.
    int righeGriglia(Grid* g) {
        mRecordSet* rs = g->Rs();
        return rs ? rs->RecordCount() : 0;
    }

    std::unique_ptr<Mdb> db;
    Commesse* f = nullptr;
};

TEST_F(FinestraCommesse, AJobIsPlannedSavedOpenedWithItsSummaryAndDeleted) {
    f = apre();
    ASSERT_NE(f, nullptr);
    // Printing with no job open is answered with a message that asks for a job number.
    dialogs.expectMessage(QStringLiteral("impostare un numero commessa"));
    premi("Stampa");

    dialogs.expectMessage(jobs::kDomandaRigheStandard, Answer::Yes);
    premi("Nuovo");
    ASSERT_TRUE(f->commessa().aperta());
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuova COMMESSA"));
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("Stato"))).toString(), jobs::kStatoNuova);
    digita("Cliente", QStringLiteral("C001"));
    auto* pagine = static_cast<QTabWidget*>(f->SSTab2());
    pagine->setCurrentIndex(1);
    // Answering Yes to the standard rows question gave the new job three rows before anything was
    // typed.
    EXPECT_EQ(righeGriglia(f->GrigliaRighe()), 3);
    premi("PNuovaRiga");
    ASSERT_TRUE(f->FrameRiga()->isVisible());
    // Positions go in tens: after the three standard rows the new one is proposed at 40.
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("Posi"))).toInt(), 40);
    digita("CodiceRiga", QStringLiteral("TUBO"));
    // Nobody typed this cost: entering the code brought in the item's CostoDigitato, 4.5.
    EXPECT_EQ(shell::valoreCampo(f->controllo(QStringLiteral("Prezzo"))).value<Money>(), *Money::parse(u"4.5"));
    digita("Quantita", QStringLiteral("10"));
    premi("ConfermaRiga");
    EXPECT_FALSE(f->FrameRiga()->isVisible());
    EXPECT_EQ(righeGriglia(f->GrigliaRighe()), 4);
    // A job not saved yet has no movements: its summary shows zeros.
    pagine->setCurrentIndex(2);
    // The plan grid already holds 10 m at 4.5, so a total worked out from the rows in memory would
    // fail here.
    EXPECT_EQ(totale("TotPrevisione"), Money());
    EXPECT_EQ(righeGriglia(f->GridMovimenti()), 0);

    dialogs.expectMessage(QStringLiteral("NumDoc 1 memorizzato"));
    premi("Conferma");
    // Saving closes the job but leaves its number in Rt1, which is why "apri" below needs nothing
    // typed.
    EXPECT_FALSE(f->commessa().aperta());
    EXPECT_EQ(shell::valoreCampo(f->Rt1()).toInt(), 1);
    // Three standard rows and the planned one; the header's customer is written on every row too.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Commesse_R WHERE NumDoc = 1 AND Cliente = 'C001'"), 4);

    premi("apri");
    ASSERT_TRUE(f->commessa().aperta());
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("COMMESSA n.1 Rossi srl"));
    pagine->setCurrentIndex(2);
    // 10 x 4.5 = 45; the three standard rows add nothing to the forecast.
    EXPECT_EQ(totale("TotPrevisione"), Money::fromUnits(45));
    EXPECT_EQ(righeGriglia(f->GridMovimenti()), 8); // four plan rows, each with its separator
    // Saving a reopened job keeps its number: it is still 1, not 2.
    dialogs.expectMessage(QStringLiteral("NumDoc 1 memorizzato"));
    premi("Conferma");

    // The next job, a new one, does not show the totals of the job seen before.
    dialogs.expectMessage(jobs::kDomandaRigheStandard, Answer::No);
    premi("Nuovo");
    pagine->setCurrentIndex(2);
    EXPECT_EQ(totale("TotPrevisione"), Money());
    EXPECT_EQ(righeGriglia(f->GridMovimenti()), 0);
    dialogs.expectMessage(jobs::kDomandaEliminaDocumento, Answer::Yes);
    // This job was never saved and has no number, hence the two spaces in the message.
    dialogs.expectMessage(QStringLiteral("NumDoc  eliminato"));
    premi("Elimina");

    // This time the number is typed, because a different job has been in the window since job 1
    // was saved.
    digita("Rt1", QStringLiteral("1"));
    premi("apri");
    dialogs.expectMessage(jobs::kDomandaEliminaDocumento, Answer::Yes);
    dialogs.expectMessage(QStringLiteral("NumDoc 1 eliminato"));
    premi("Elimina");
    EXPECT_FALSE(f->commessa().aperta());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Commesse"), 0);
    // Deleting a job removes its plan rows as well as its header; the unsaved job left none behind
    // either.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Commesse_R"), 0);
}

TEST_F(FinestraCommesse, PrintSettingsAreKeptFromTheirTabAndABillIsCopiedIntoThePlan) {
    db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('KIT', 'kit', 'nr')"));
    // KIT is a bill with a single component: 2 of TUBO.
    db->Execute(QStringLiteral("INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('KIT', 10, 'TUBO', 2)"));
    f = apre();
    ASSERT_NE(f, nullptr);
    premi("Command1");
    ASSERT_EQ(f->SSTab1()->currentIndex(), 2);
    auto* logo = qobject_cast<QLineEdit*>(f->controllo(QStringLiteral("LogoCommesse")));
    logo->setFocus();
    QTest::keyClicks(logo, QStringLiteral("Logo.Png"));
    // The warning comes while the value is being entered, so it is scripted before the typing.
    dialogs.expectMessage(jobs::kAvvisoAllineamento);
    digita("Commessextar", QStringLiteral("9,5"));
    premi("Command3");
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
    // The settings are read afresh through ge and not from the window's fields, which proves they
    // were stored. The typed "9,5" comes back as the number 9.5.
    const jobs::ImpostazioniStampaCommessa imp = jobs::ImpostazioniStampaCommessa::leggi(ge);
    EXPECT_EQ(imp.logo, QStringLiteral("Logo.Png"));
    EXPECT_EQ(imp.xTar, 9.5) << "warned about, kept";

    dialogs.expectMessage(jobs::kDomandaRigheStandard, Answer::No);
    premi("Nuovo");
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    digita("CodiceConDb", QStringLiteral("KIT"));
    premi("CopioDb");
    // The plan receives the bill's component with its quantity, 2, as one row. KIT itself is not
    // added.
    ASSERT_EQ(f->commessa().righe().size(), 1u);
    EXPECT_EQ(f->commessa().righe()[0].Quantita, Money::fromUnits(2));
    EXPECT_EQ(righeGriglia(f->GrigliaRighe()), 1);
    // The copied row is unsaved, so closing asks first; Yes closes and drops it.
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
    f->parentWidget()->close();
    QCoreApplication::processEvents();
}

// The plan's rows grid shows the quantity and the planned cost as their fields do: "10,0000" and "4,5000", not "10"
// and "4,5", the cost under its own heading too.
TEST_F(FinestraCommesse, ThePlanGridShowsQuantityAndCostAsTheirFieldsDo) {
    f = apre();
    ASSERT_NE(f, nullptr);
    dialogs.expectMessage(jobs::kDomandaRigheStandard, Answer::No);
    premi("Nuovo");
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    premi("PNuovaRiga");
    digita("CodiceRiga", QStringLiteral("TUBO"));
    digita("Quantita", QStringLiteral("10"));
    EXPECT_TRUE(testing_support::shows(f->controllo(QStringLiteral("Prezzo")), "4,5000"));
    premi("ConfermaRiga");
    // The grid shows the row only once it is confirmed. The cells come back joined by "|" in the
    // order the columns are named.
    EXPECT_EQ(testing_support::gridCells(f->GrigliaRighe(), {"Quantita", "costo_previsto"}), "10,0000|4,5000");
}

// The planned-cost row from the keyboard: Enter confirms it and opens the next one, the first Escape leaves that
// untouched new row, and on a stored row drops the change without a question.
TEST_F(FinestraCommesse, EnterConfirmsAPlannedCostRowAndEscapeLeavesOne) {
    // Sends the key to whichever widget has the focus, as a real keyboard would, then runs the
    // events it queued.
    const auto tasto = [](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    };
    f = apre();
    ASSERT_NE(f, nullptr);
    dialogs.expectMessage(jobs::kDomandaRigheStandard, Answer::No);
    premi("Nuovo");
    static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
    premi("PNuovaRiga");
    digita("CodiceRiga", QStringLiteral("TUBO"));
    // Leave::Stay keeps the focus in the field, so Enter arrives while the quantity is still being
    // edited.
    testing_support::type(f, "Quantita", QStringLiteral("10"), testing_support::Leave::Stay);
    tasto(Qt::Key_Return);
    // The next row is open but not counted: a new row joins the plan only when it is confirmed.
    ASSERT_EQ(f->commessa().righe().size(), 1u);
    ASSERT_TRUE(f->FrameRiga()->isVisible()) << "the next row is open";
    tasto(Qt::Key_Escape);
    EXPECT_FALSE(f->FrameRiga()->isVisible()) << "the first Escape leaves the untouched row";
    EXPECT_EQ(f->commessa().righe().size(), 1u);

    testing_support::chooseRow(f->GrigliaRighe(), 0);
    ASSERT_TRUE(f->FrameRiga()->isVisible());
    testing_support::type(f, "Quantita", QStringLiteral("7"), testing_support::Leave::Stay);
    tasto(Qt::Key_Escape);
    EXPECT_FALSE(f->FrameRiga()->isVisible());
    // The typed 7 is dropped and the stored row still has its 10.
    EXPECT_EQ(f->commessa().righe()[0].Quantita, Money::fromUnits(10));
    EXPECT_EQ(dialogs.pending(), 0u);
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
    f->parentWidget()->close();
    QCoreApplication::processEvents();
}

} // namespace
