// The two grouping windows as a user works them: opened from the menu, the list read, a group or a selection
// confirmed.
#include "Contabilita/bankfiles/FinestreRaggruppamento.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/TabOrder.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/Grid/Grid.h"
#include "OCX/Grid/GridModel.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "testing/WindowDriver.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTableView>
#include <QTest>

namespace {

using bankfiles::FinestraRaggruppamentoBonifici;
using bankfiles::FinestraRaggruppamentoRiba;
using platform::Answer;
using shell_test::ShellTest;

// Works both grouping windows through the shell, from menu entry to closing. A test first writes
// open due dates with scadenza, then opens a window with apre, sets its controls by name and
// clicks its buttons, and at the end reads Scadenze back through scad. The seeding comes before
// apre because the window reads its range and list when it opens. Dialogs are scripted before the
// click that raises them, since the whole job runs inside that click.
class GroupingWindows : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        // Stays open until TearDown, for seeding and for reading back. The accounting database is
        // opened only to add the names and is closed again at once.
        scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // The accounts used by the tests need a row here: a due date whose customer is missing is
        // not listed for grouping.
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C1', 'Rossi'), ('C2', 'Bianchi')"));
        db->Execute(QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F1', 'Verdi')"));
        db->mClose();
        // The final run and the trial both print, so the output is sent to a PDF in the work
        // folder of the company.
        uscita.choice = mpu_test::pdfChoice(company.workDir() + QStringLiteral("/raggruppamento.pdf"));
    }
    void TearDown() override {
        // Closed before the base fixture takes down the company and the engine it was opened from.
        scad->mClose();
        ShellTest::TearDown();
    }
    // Writes an open due date with nothing paid and returns its Numero. The first letter of cfp
    // picks the Tipo: C gives 03, which the Ri.Ba. window lists, and F gives 04, a transfer. The
    // amount is in whole euros.
    qint32 scadenza(const char* cfp, const char* conto, const char* dt, int importo, qint32 nFat) {
        scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, ImportoPagatoE, "
                                     "Descrizione, NFat, DtFat, Pagamento) VALUES (?, ?, ?, ?, '00', ?, 0, ?, ?, "
                                     "'2024-03-10', 'R2')"),
                      {QString::fromLatin1(cfp), QString::fromLatin1(conto), QString::fromLatin1(dt),
                       *cfp == 'C' ? QStringLiteral("03") : QStringLiteral("04"), importo,
                       QStringLiteral("FT. %1").arg(nFat), nFat});
        // The list is in ascending order, so the last number is the row just written, as long as
        // numbers grow with each insert.
        return numeri().last();
    }
    QList<qint32> numeri() {
        QList<qint32> out;
        auto rs =
            scad->OpenRecordSet(QStringLiteral("SELECT Numero FROM Scadenze ORDER BY Numero"), QVariantList{}, true);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(QStringLiteral("Numero")).toInt();
        rs->mClose();
        return out;
    }
    // The due dates left, as "Conto NFat ImportoE".
    QStringList scadenze() {
        // A merged due date has NFat 0, so it sorts ahead of the other rows of its account: "C1 0
        // 150.00" comes before "C1 18 10.00".
        QStringList out;
        auto rs = scad->OpenRecordSet(QStringLiteral("SELECT Conto, NFat, ImportoE FROM Scadenze ORDER BY Conto, "
                                                     "NFat"),
                                      QVariantList{}, true);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(QStringLiteral("Conto")).toString() + u' ' + rs->value(QStringLiteral("NFat")).toString() +
                       u' ' + rs->value(QStringLiteral("ImportoE")).value<Money>().toString();
        rs->mClose();
        return out;
    }
    // Clicks a menu entry, lets the events run and looks the window up by its form name. The
    // result is null when no such window is open or it is of another class, so callers assert on
    // it before going on.
    template <class F> F* apre(const char* voce, const char* nome) {
        general->Clicca(QString::fromLatin1(voce));
        QCoreApplication::processEvents();
        return dynamic_cast<F*>(ge.FormAperta(QString::fromLatin1(nome)));
    }
    void clicca(QWidget* f, const char* nome) { testing_support::click(f, nome); }
    // Shows the window first, because Qt settles a layout only once the widget is shown. The steps
    // that go against the layout are joined into one string, so a failure names them and an empty
    // string means the order is right.
    static void tabOrdinato(QWidget* f) {
        f->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(f).join(QStringLiteral(", ")).toStdString(), "");
    }

    std::unique_ptr<Mdb> scad;
    // Starts with an empty choice, since the company's work folder is known only in SetUp.
    mpu_test::ScriptedOutput uscita{tamrisk::OutputChoice{}};
};

TEST_F(GroupingWindows, RibaGroupsListedDetailedAndMergedThenTheWindowCloses) {
    scadenza("C", "C1", "2024-04-30", 100, 12);
    scadenza("C", "C1", "2024-04-30", 50, 15);
    scadenza("C", "C2", "2024-04-30", 30, 17);
    scadenza("C", "C1", "2024-06-30", 10, 18);

    auto* f = apre<FinestraRaggruppamentoRiba>("ApreRibaRaggruppamento", "RiBaRaggruppamento");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(general->voce(QStringLiteral("ApreRiba"))->isEnabled()) << "due-date entries off while open";
    tabOrdinato(f);
    // The range runs to the last open customer due date.
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("AaData"))->Value().toDate(), QDate(2024, 6, 30));
    auto* gruppi = f->campo<Grid>(QStringLiteral("GridRaggrupp"));
    // Customer and day make the groups here: C1 in April (100 and 50), C2 in April, C1 in June.
    EXPECT_EQ(gruppi->RecordCount(), 3);

    // A narrower range refills the list when its field is left.
    f->campo<IDati>(QStringLiteral("AaData"))->setValue(QDate(2024, 4, 30));
    // Setting the value from code does not move the focus, so the signal that refills the list is
    // sent by hand. The June group then falls out of the range.
    emit f->campo<IDati>(QStringLiteral("AaData"))->LostFocus();
    EXPECT_EQ(gruppi->RecordCount(), 2);

    // A double click on the first group (C1, two receipts) shows its rows.
    auto* dettaglio = f->campo<Grid>(QStringLiteral("GridDettaglio"));
    EXPECT_FALSE(dettaglio->isVisibleTo(f));
    gruppi->DblClickAuto(0);
    EXPECT_TRUE(dettaglio->isVisibleTo(f));
    EXPECT_EQ(dettaglio->RecordCount(), 2);

    // The three messages come in the order of the work: the question, the offer to open the print,
    // the final notice. Part of the text is enough to match.
    dialogs.expectMessage(QStringLiteral("ESEGUO IL LAVORO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Apro "), Answer::No);
    dialogs.expectMessage(QStringLiteral("Raggruppamento riba eseguito"));
    clicca(f, "Conferma");
    // Invoices 12 and 15 became one row of 100 + 50. C2 17 is alone in its group and C1 18 lies
    // after the range, so both stay as they were.
    EXPECT_EQ(scadenze(), (QStringList{QStringLiteral("C1 0 150.00"), QStringLiteral("C1 18 10.00"),
                                       QStringLiteral("C2 17 30.00")}));
    // The window has to finish closing in the event loop before the open windows are looked at.
    QCoreApplication::processEvents();
    EXPECT_FALSE(finestre().contains(QStringLiteral("RiBaRaggruppamento")));
    EXPECT_TRUE(general->voce(QStringLiteral("ApreRiba"))->isEnabled());
}

TEST_F(GroupingWindows, AMergedDueDateHoldsTheEuroTotalAndItsLireInACompanyOfEitherCurrency) {
    for (const bool euro : {true, false}) {
        SCOPED_TRACE(euro ? "euro" : "lire");
        // The flag changes the company's currency, yet both passes must store the same two
        // amounts.
        ge.Euro = euro;
        bankfiles::Raggruppata r{.CFP = QStringLiteral("C"),
                                 .Tipo = QStringLiteral("03"),
                                 .Conto = QStringLiteral("C1"),
                                 .Dt = QDate(2024, 4, 30),
                                 .Totale = *Money::parse(QStringLiteral("150,25")),
                                 .Descrizione = QStringLiteral("fatt.n.12-15- "),
                                 .Pagamento = QStringLiteral("R2")};
        // Called directly, with no window. It returns the number of the new row, which is used to
        // read that row back.
        const qint32 n = bankfiles::CreaRibaRaggruppata(ge, *scad, r);
        auto rs = scad->OpenRecordSet(QStringLiteral("SELECT ImportoE, Importo FROM Scadenze WHERE Numero = ?"),
                                      QVariantList{n}, true);
        EXPECT_EQ(rs->value(QStringLiteral("ImportoE")).value<Money>().toString(), QStringLiteral("150.25"));
        // 150.25 x 1936.27 is 290924.5675, so this also shows that the lire are rounded up to
        // 290925 and not cut to 290924.
        EXPECT_EQ(rs->value(QStringLiteral("Importo")).value<Money>().toString(), QStringLiteral("290925.00"))
            << "150,25 x 1936,27 to whole lire";
        rs->mClose();
    }
}

// The open amount is worked out in the list's query, so no field type tells the grid it is an amount.
TEST_F(GroupingWindows, EveryGridShowsItsAmountsWithTwoDecimals) {
    // The amounts give both a plain figure and one with a thousands separator: 900 + 15 shows as
    // 915,00 and 1220 as 1.220,00.
    scadenza("C", "C1", "2024-04-30", 900, 12);
    scadenza("C", "C1", "2024-04-30", 15, 13);
    scadenza("C", "C2", "2024-04-30", 1220, 14);
    scadenza("F", "F1", "2024-04-30", 1220, 1);
    // Reads the text the grid shows, not the stored value, because the format is what is tested.
    // The column is found by its field name, so its position does not matter.
    const auto importi = [](Grid* g) {
        QStringList out;
        const int campo = static_cast<int>(g->modello()->campi().indexOf(QStringLiteral("Importo")));
        for (int i = 0; i < g->RecordCount(); ++i)
            out << g->modello()->testo(i, campo);
        return out.join(u' ').toStdString();
    };
    auto* riba = apre<FinestraRaggruppamentoRiba>("ApreRibaRaggruppamento", "RiBaRaggruppamento");
    ASSERT_NE(riba, nullptr);
    EXPECT_EQ(importi(riba->campo<Grid>(QStringLiteral("GridRaggrupp"))), "915,00 1.220,00");
    riba->campo<Grid>(QStringLiteral("GridRaggrupp"))->DblClickAuto(0);
    EXPECT_EQ(importi(riba->campo<Grid>(QStringLiteral("GridDettaglio"))), "900,00 15,00");
    // The due-date entries of the menu are off while a grouping window is open, so this one is
    // closed before the next is opened.
    riba->close();

    auto* bon = apre<FinestraRaggruppamentoBonifici>("ApreBonificiRaggruppamento", "BonificiRaggruppamento");
    ASSERT_NE(bon, nullptr);
    bon->campo<Rt>(QStringLiteral("Fornitore"))->setValue(QStringLiteral("F1"));
    clicca(bon, "Command3");
    EXPECT_EQ(importi(bon->campo<Grid>(QStringLiteral("GrigliaBonifici"))), "1.220,00");
}

TEST_F(GroupingWindows, RibaTrialOrFailedRunLeavesEveryDueDateAndTheWindowOpen) {
    scadenza("C", "C1", "2024-04-30", 100, 12);
    scadenza("C", "C1", "2024-04-30", 50, 15);
    const QStringList prima = scadenze();
    auto* f = apre<FinestraRaggruppamentoRiba>("ApreRibaRaggruppamento", "RiBaRaggruppamento");
    ASSERT_NE(f, nullptr);

    // A trial asks no question: the print is its only dialog, and the window stays open for the
    // real run below.
    f->campo<QCheckBox>(QStringLiteral("Prova"))->setChecked(true);
    dialogs.expectMessage(QStringLiteral("Apro "), Answer::No);
    clicca(f, "Conferma");
    EXPECT_EQ(scadenze(), prima);

    f->campo<QCheckBox>(QStringLiteral("Prova"))->setChecked(false);
    // Refuses only rows marked RaggRiba, the mark of a merged due date, so the run fails at its
    // own insert and the seeded rows are not touched by the trigger.
    scad->Execute(QStringLiteral("CREATE TRIGGER Rifiuta BEFORE INSERT ON Scadenze WHEN NEW.Programma = 'RaggRiba' "
                                 "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    dialogs.expectMessage(QStringLiteral("ESEGUO IL LAVORO ?"), Answer::Yes);
    // The print comes before the writing, so its dialog is seen even in a run that then fails. The
    // database's own text follows, and after it the notice that nothing was grouped.
    dialogs.expectMessage(QStringLiteral("Apro "), Answer::No);
    dialogs.expectMessage(QStringLiteral("disco pieno"));
    dialogs.expectMessage(QStringLiteral("raggruppamento non eseguito"));
    clicca(f, "Conferma");
    EXPECT_EQ(scadenze(), prima) << "nothing half-grouped";
    EXPECT_TRUE(finestre().contains(QStringLiteral("RiBaRaggruppamento")));
    EXPECT_EQ(f->campo<Grid>(QStringLiteral("GridRaggrupp"))->RecordCount(), 1);
}

TEST_F(GroupingWindows, TransfersTickedMergedAndTheSelectionStartsAgain) {
    scadenza("F", "F1", "2024-04-30", 100, 1);
    scadenza("F", "F1", "2024-05-31", 50, 2);
    scadenza("F", "F1", "2024-05-31", 25, 3);
    auto* f = apre<FinestraRaggruppamentoBonifici>("ApreBonificiRaggruppamento", "BonificiRaggruppamento");
    ASSERT_NE(f, nullptr);
    auto* griglia = f->campo<Grid>(QStringLiteral("GrigliaBonifici"));
    auto* frame1 = f->campo<QGroupBox>(QStringLiteral("Frame1"));
    auto* frame3 = f->campo<QGroupBox>(QStringLiteral("Frame3"));
    EXPECT_EQ(griglia->RecordCount(), 0) << "nothing listed before a supplier is searched";
    tabOrdinato(f);

    f->campo<Rt>(QStringLiteral("Fornitore"))->setValue(QStringLiteral("F1"));
    clicca(f, "Command3");
    ASSERT_EQ(griglia->RecordCount(), 3);

    // Ticks a row as a user does, by making it current and pressing Space in the grid. rigaDi
    // turns the record's position into the model's row.
    const auto spunta = [griglia](int riga) {
        griglia->Gr()->setCurrentIndex(griglia->modello()->index(griglia->modello()->rigaDi(riga), 0));
        QTest::keyClick(griglia->Gr(), Qt::Key_Space);
    };
    // One tick is not enough: the window stays in the selection.
    spunta(0);
    dialogs.expectMessage(QStringLiteral("bisogna selezionare almeno due bonifici da raggruppare"));
    clicca(f, "Command1");
    EXPECT_FALSE(frame1->isVisibleTo(f));

    spunta(1);
    // The first tick is still there after the refusal, so this second one makes the two that are
    // needed: 100 + 50 gives the total below.
    clicca(f, "Command1");
    ASSERT_TRUE(frame1->isVisibleTo(f));
    // The two frames take turns: while the creation stage is shown, the selection cannot be
    // changed under it.
    EXPECT_FALSE(frame3->isEnabled());
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("TotSel"))->Value().value<Money>().toString(), QStringLiteral("150.00"));
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("Descrizione"))->Value().toString(), QStringLiteral("fatt.n.1 / 2 / "));
    // Checked again because the fields of Frame1 are visible only now.
    tabOrdinato(f);

    // Back to the selection writes nothing and lists the supplier again.
    clicca(f, "Command2");
    EXPECT_FALSE(frame1->isVisibleTo(f));
    EXPECT_TRUE(frame3->isEnabled());
    EXPECT_EQ(griglia->RecordCount(), 3);
    EXPECT_EQ(numeri().size(), 3);

    // The supplier was listed afresh, so the selection starts again and the same two rows are
    // ticked once more.
    spunta(0);
    spunta(1);
    clicca(f, "Command1");
    ASSERT_TRUE(frame1->isVisibleTo(f));
    // Later than every seeded date, which the last search relies on. The description typed here
    // replaces the one proposed from the invoice numbers.
    f->campo<IDati>(QStringLiteral("DtScad"))->setValue(QDate(2024, 7, 15));
    f->campo<IDati>(QStringLiteral("Descrizione"))->setValue(QStringLiteral("fatture 1 e 2"));
    dialogs.expectMessage(QStringLiteral("Conferma creazione di una unica scadenza"), Answer::No);
    clicca(f, "Conferma");
    EXPECT_TRUE(frame1->isVisibleTo(f)) << "No keeps the creation stage";
    dialogs.expectMessage(QStringLiteral("Conferma creazione di una unica scadenza"), Answer::Yes);
    clicca(f, "Conferma");
    // The ticked rows of 100 and 50 are replaced by one with no invoice number; invoice 3 was not
    // ticked and keeps its own row.
    EXPECT_EQ(scadenze(), (QStringList{QStringLiteral("F1 0 150.00"), QStringLiteral("F1 3 25.00")}));
    EXPECT_FALSE(frame1->isVisibleTo(f));
    EXPECT_TRUE(frame3->isEnabled());
    EXPECT_EQ(griglia->RecordCount(), 0) << "emptied until the next search";

    // The merged transfer, due after the range shown at opening, is found by the next search.
    clicca(f, "Command3");
    EXPECT_EQ(griglia->RecordCount(), 2);
}

} // namespace
