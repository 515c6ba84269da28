// The balances and movements windows as a user opens them from the menu and works them from the keyboard.
#include "Contabilita/ledgerprints/ArticoliContabili.h"
#include "Contabilita/ledgerprints/Bilanci.h"
#include "Contabilita/ledgerprints/FinestraRicercaMovimenti.h"
#include "Contabilita/ledgerprints/MovimentiPerConto.h"
#include "Contabilita/ledgerprints/STArticoli.h"
#include "Contabilita/ledgerprints/STBilancioRiclassificato.h"
#include "Contabilita/ledgerprints/STBilancioVerifica.h"
#include "Contabilita/ledgerprints/STMovimentiPerConto.h"
#include "Contabilita/ledgerprints/tests/AnnoContabile.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/IniFile.h"
#include "testing/TabOrder.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using namespace ledgerprints;

// Drives the ledger print windows through the shell's menu, reads back the options they preset,
// and checks the PDF text of what they print. The set-up writes a small accounting database of two
// balanced entries, and the expected presets, row counts and totals below follow from those rows.
// A test clicks a menu entry, fetches the opened form by name, works its child widgets by object
// name, then compares either the options or the printed text. Prints run against a scripted output
// choice and queued dialog answers, which have to be in place before the print is started.
class FinestreStampe : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The main window must be loaded before a test clicks its menu; the fatal assertion ends
        // the set-up here if it is not.
        ASSERT_TRUE(general->Carica());
        // The graphic prints need their layout templates in the company's ini folder, so they are
        // put there before a window can print.
        ledgerprints_test::copiaModelli(company.iniDir());
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // Reclassification rows go in as B, B/, A, so a preset of A to B/ can only come from
        // ordering by code, not from the order of insertion. Only group B has an account attached,
        // 60.01.
        for (const char* sql : {
                 "INSERT INTO Mastri (Cod, Descrizione, PatrEcon) VALUES ('60', 'Costi', 0), ('70', 'Ricavi', 0)",
                 "INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('60.01', 'Acquisti', 'P'), "
                 "('70.01', 'Vendite', 'P')",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C1', 'Rossi Srl', '01.02'), "
                 "('C2', 'Bianchi Spa', '01.02')",
                 "INSERT INTO TipiRiclassificazione (Cod, Descrizione) VALUES ('1', 'Cee')",
                 "INSERT INTO Riclassificazione1 (Tipo, Cod, Descrizione, PatrEcon) VALUES ('1', 'B', 'Costi', 0), "
                 "('1', 'B/', 'Totale costi', 0), ('1', 'A', 'Ricavi', 0)",
                 "INSERT INTO Riclassificazione_R1 (Tipo, Cod, Conto, DA) VALUES ('1', 'B', '60.01', '')",
             })
            db->Execute(QString::fromLatin1(sql));
        const int anno = ge.Anno;
        for (int i = 1; i <= 2; ++i) {
            // Gives 28 February for entry 1 and 27 April for entry 2. Tests expect exactly these
            // two days as the preset period, so changing the formula means changing them too.
            const QDate dt(anno, 2 * i, 29 - i);
            db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt) VALUES (?, ?, ?)"), {anno, i, dt});
            // Each entry debits 60.01 and credits 70.01 by 10, so two entries make four lines and
            // totals of 20,00 on both sides. The three bound values appear twice because one
            // statement inserts both lines.
            db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, Causale, CFP, Conto, ImpoDare, "
                                       "ImpoAvere) VALUES (?, ?, 1, ?, 'V', 'P', '60.01', 10, 0), "
                                       "(?, ?, 2, ?, 'V', 'P', '70.01', 0, 10)"),
                        {anno, i, dt, anno, i, dt});
        }
        db->mClose();
    }
    // Events are run after the click so that an opening which is only queued also completes. The
    // result is null when no form of that name is open or when it has another type, which is why
    // callers assert on it before use.
    template <class W> W* apre(const char* voce, const char* nome) {
        general->Clicca(QString::fromLatin1(voce));
        QCoreApplication::processEvents();
        return dynamic_cast<W*>(ge.FormAperta(QString::fromLatin1(nome)));
    }
    template <class W> static W* figlio(QWidget* w, const char* nome) {
        // findChild searches the whole widget tree below w, so fields nested in tabs and frames
        // are found by name alone. The expectation records a wrong name but does not end the test,
        // and the caller still receives the null pointer.
        W* f = w->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(f, nullptr) << nome;
        return f;
    }
    // A check box of the window itself, not the one inside a typed field.
    static QCheckBox* casella(QWidget* w, const char* nome) {
        // The same object name can belong to several check boxes, so all matches are walked and
        // those whose direct parent is an IDati are passed over. A plain figlio call could return
        // the inner one.
        for (QCheckBox* c : w->findChildren<QCheckBox*>(QString::fromLatin1(nome)))
            if (!qobject_cast<IDati*>(c->parentWidget()))
                return c;
        ADD_FAILURE() << nome;
        return nullptr;
    }
    // A new IniFile is built at each call, so the value comes from the company's stored settings
    // and not from the state of a widget. A key nobody wrote compares equal to an empty string.
    QString config(const QString& chiave) { return platform::IniFile(ge.dbx).read(QStringLiteral("config"), chiave); }
};

TEST_F(FinestreStampe, TheBalancesWindowPresetsItsRangesAndKeepsTheGraphicOptionOnlyOnAClick) {
    auto* w = apre<STBilancioVerifica>("ApreConfrCostiRicavi", "STBilancioVerifica");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(figlio<QvTab>(w, "SSTab1")->Tab(), 2) << "the menu entry selects the comparison";
    // This copy holds the presets as they were on opening. Later checks call opzioni() again,
    // because the copy does not follow the clicks.
    const OpzioniBilancio o = w->opzioni();
    EXPECT_EQ(o.DaMastro, QStringLiteral("60"));
    EXPECT_EQ(o.AaMastro, QStringLiteral("70"));
    // The period runs from the first entry's date to the last one's, not from 1 January to 31
    // December.
    EXPECT_EQ(o.DaDt, QDate(ge.Anno, 2, 28));
    EXPECT_EQ(o.AaDt, QDate(ge.Anno, 4, 27));
    EXPECT_EQ(o.AnnoPrec, ge.Anno - 1) << "period B starts as the same period a year before";
    // 28 February exists in every year, so the shift by one year gives the same day whether or not
    // a leap year is involved.
    EXPECT_EQ(o.DaDtAP, QDate(ge.Anno - 1, 2, 28));
    EXPECT_EQ(o.Intestaz, QStringLiteral("BILANCIO DI VERIFICA"));
    EXPECT_TRUE(figlio<QCheckBox>(w, "StGrafico")->isChecked()) << "a company that never chose";
    // The key already reads 1 here, with the window open and no click on the box yet.
    EXPECT_EQ(config(QStringLiteral("STBilancioVerifica")), QStringLiteral("1"));

    // One click takes period B from its preset to empty: the year goes to 0 and the start date
    // becomes invalid.
    casella(w, "Check1")->click();
    EXPECT_EQ(w->opzioni().AnnoPrec, 0);
    EXPECT_FALSE(w->opzioni().DaDtAP.isValid()) << "the user types period B";

    // The export box is ticked on tab 0, where it hides the graphic frame and the ledgers-only
    // field. On tab 1 both show again although the box is still ticked, so their visibility
    // depends on the tab as well as on the box.
    figlio<QvTab>(w, "SSTab1")->setTab(0);
    auto* frame = figlio<QGroupBox>(w, "FrameStGrafico");
    figlio<QCheckBox>(w, "XlsEspBV")->click();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(figlio<IDati>(w, "SoloMastri")->isVisible());
    figlio<QvTab>(w, "SSTab1")->setTab(1);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(figlio<IDati>(w, "SoloMastri")->isVisible());
    // The title follows the selected tab; this is the one belonging to tab 1.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Patrimoniale, costi/ricavi, utile/perdita"));

    // The box was ticked on opening, so a single click unticks it and the stored value becomes 0.
    figlio<QCheckBox>(w, "StGrafico")->click();
    EXPECT_EQ(config(QStringLiteral("STBilancioVerifica")), QStringLiteral("0"));
    // The helper's result is compared with an empty list instead of being counted, so a failure
    // prints the steps that disagree with the layout.
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(w), QStringList());
}

// Whichever of the two fields is left last wins: each one, when left with its box ticked, clears
// the other. Both orders are tried, since a rule working one way only would pass half of this.
TEST_F(FinestreStampe, LedgersOnlyAndThePartyDetailNeverHoldTogether) {
    auto* w = apre<STBilancioVerifica>("ApreSTBilancioVerifica", "STBilancioVerifica");
    ASSERT_NE(w, nullptr);
    auto* soloMastri = figlio<IDati>(w, "SoloMastri");
    auto* cliFor = figlio<IDati>(w, "StampoCliFor");
    cliFor->setValue(true);
    soloMastri->setValue(true);
    // setValue moves no focus, so the signal for leaving the field is emitted by hand. Before it
    // both boxes are ticked.
    emit soloMastri->LostFocus();
    EXPECT_FALSE(cliFor->Value().toBool());
    // Ledgers-only is still ticked from the first half, so the pair conflicts again, this time
    // with the party detail as the field being left.
    cliFor->setValue(true);
    emit cliFor->LostFocus();
    EXPECT_FALSE(soloMastri->Value().toBool());
}

TEST_F(FinestreStampe, TheTrialBalanceOfTheWindowGoesToTheChosenOutput) {
    auto* w = apre<STBilancioVerifica>("ApreSTBilancioVerifica", "STBilancioVerifica");
    ASSERT_NE(w, nullptr);
    const QString pdf = company.workDir() + QStringLiteral("/verifica.pdf");
    {
        // The scripted choice lives only inside this block, so that another one can be set up for
        // the second print below.
        mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(pdf));
        // The question whether to open the finished PDF is answered No, so no viewer starts. It
        // has to be queued before the click, because the print runs within it.
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        figlio<QPushButton>(w, "BVStampa")->click();
        // The output is asked for once per print, not once per page or section.
        EXPECT_EQ(uscita.calls, 1);
    }
    // A company that never chose gets the graphic form.
    const QString testo = mpu_test::pdfPages(pdf, 72.0 / 17).join(u'\n').simplified();
    // Runs of blanks and line ends were collapsed by simplified(), so a phrase matches however
    // widely the print spaces its words.
    EXPECT_TRUE(testo.contains(QStringLiteral("BILANCIO DI VERIFICA"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Saldo iniziale")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Acquisti")));

    // Leaving the output choice prints nothing.
    QFile::remove(pdf);
    // A default-built choice stands for the user cancelling. No message is queued this time,
    // because no PDF is produced that could be opened.
    mpu_test::ScriptedOutput uscita(tamrisk::OutputChoice{}); // cancelled
    figlio<QPushButton>(w, "PatrStampa")->click();
    // The first print's file was removed above, so a file found here could only come from the
    // cancelled print.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(FinestreStampe, TheMovementsWindowFollowsTheSideAndPrintsTheRange) {
    auto* w = apre<STMovimentiPerConto>("ApreStMovimentiPerConto", "STMovimentiPerConto");
    ASSERT_NE(w, nullptr);
    OpzioniMovimenti o = w->opzioni();
    EXPECT_EQ(o.CFP, QStringLiteral("P"));
    EXPECT_EQ(o.DaConto, QStringLiteral("60.01"));
    // The preset range spans the lowest to the highest account of the side shown, here the two
    // that the set-up inserted.
    EXPECT_EQ(o.AaConto, QStringLiteral("70.01"));
    EXPECT_TRUE(o.StampoNArt);
    EXPECT_FALSE(figlio<QGroupBox>(w, "Frame2")->isVisible()) << "text options hidden while graphic is ticked";

    // Moving from accounts to customers has to replace the code range too, as 60.01 to 70.01 means
    // nothing among customers. Events are run before the options are read again.
    figlio<Rt>(w, "CFP")->setValue(QStringLiteral("C"));
    QCoreApplication::processEvents();
    o = w->opzioni();
    EXPECT_EQ(o.DaConto, QStringLiteral("C1"));
    EXPECT_EQ(o.AaConto, QStringLiteral("C2"));

    // With earlier years included the period's start date is hidden; unticking must bring it back.
    figlio<IDati>(w, "AnniPrec")->setValue(true);
    EXPECT_FALSE(figlio<IDati>(w, "DaDt")->isVisible());
    figlio<IDati>(w, "AnniPrec")->setValue(false);
    EXPECT_TRUE(figlio<IDati>(w, "DaDt")->isVisible());
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(w), QStringList());

    // Back to the accounts before printing: the set-up's movements are all on side P, so the
    // customer side would have no lines to print.
    figlio<Rt>(w, "CFP")->setValue(QStringLiteral("P"));
    QCoreApplication::processEvents();
    // The user's choice is kept; a caller ticking the box for its own print changes nothing stored.
    casella(w, "StGrafico")->click();
    EXPECT_EQ(config(QStringLiteral("STMovimentiPerConto")), QStringLiteral("0"));
    EXPECT_TRUE(figlio<QGroupBox>(w, "Frame2")->isVisible());
    // In Qt setChecked emits toggled but not clicked, so the box changes while the stored choice
    // stays at 0. Storing on toggled would make this second check fail.
    casella(w, "StGrafico")->setChecked(true);
    EXPECT_EQ(config(QStringLiteral("STMovimentiPerConto")), QStringLiteral("0"));
    const QString pdf = company.workDir() + QStringLiteral("/movimenti.pdf");
    {
        mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(pdf));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        w->Stampa_Click();
    }
    // The box ticked for this print prints the graphic form.
    const QString testo = mpu_test::pdfPages(pdf, 72.0 / 17).join(u'\n').simplified();
    // Both account headings must appear, which also shows that the range returned to 60.01 to
    // 70.01 after the side was switched back.
    EXPECT_TRUE(testo.contains(QStringLiteral("60.01 dal"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("70.01 dal")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Contropartita")));
}

TEST_F(FinestreStampe, AnotherWindowPrintsOneCodeWithoutTouchingTheCompanyOptions) {
    // The account window prints the form the company chose (the graphic one until it chooses); the party enquiry
    // always the graphic one.
    struct Caso {
        // A null choice means that nothing is written to the settings for this case.
        const char* scelta;
        // The caller's own wish: an empty optional follows the company's choice, a value overrides
        // it for this print.
        std::optional<bool> grafico;
        // Nothing stored and no wish gives the template; a stored 0 with no wish gives the text
        // form; a stored 0 with true gives the template again.
        bool suModello;
    } const casi[] = {{nullptr, std::nullopt, true}, {"0", std::nullopt, false}, {"0", true, true}};
    // The case with nothing stored must stay first, because the value written by a later case
    // remains for those after it.
    for (const Caso& c : casi) {
        if (c.scelta) {
            ASSERT_TRUE(platform::IniFile(ge.dbx).write(QStringLiteral("config"), QStringLiteral("STMovimentiPerConto"),
                                                        QString::fromLatin1(c.scelta)));
        }
        const QString pdf = company.workDir() + QStringLiteral("/uno.pdf");
        {
            mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(pdf));
            dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
            StampaMovimentiDi(ge, QStringLiteral("P"), QStringLiteral("70.01"), false, c.grafico);
        }
        const QString testo = mpu_test::pdfPages(pdf, 72.0 / 17).join(u'\n');
        // Each form is recognised by a phrase the other does not print: the text form has
        // "movimenti 70.01", the graphic one the "Contropartita" column.
        EXPECT_EQ(testo.contains(QStringLiteral("movimenti 70.01")), !c.suModello) << c.suModello;
        EXPECT_EQ(testo.contains(QStringLiteral("Contropartita")), c.suModello) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("70.01")));
        EXPECT_FALSE(testo.contains(QStringLiteral("60.01")));
        // Printing must leave the setting as it was. In the first case fromLatin1 of a null
        // pointer gives a null string, which Qt treats as equal to the empty value read for an
        // unwritten key.
        EXPECT_EQ(config(QStringLiteral("STMovimentiPerConto")), QString::fromLatin1(c.scelta));
    }
}

TEST_F(FinestreStampe, TheSearchShowsItsLinesAndPrintsWhatItShows) {
    auto* w = apre<RicercaMovimenti>("apreRicercaMovimenti", "RicercaMovimenti");
    ASSERT_NE(w, nullptr);
    auto* risultati = figlio<QWidget>(w, "Frame2");
    EXPECT_FALSE(risultati->isVisible());
    figlio<QPushButton>(w, "Visualizzazione")->click();
    EXPECT_TRUE(risultati->isVisible());
    // Two entries of two lines each, with no criterion set.
    EXPECT_EQ(w->griglia()->RecordCount(), 4);
    figlio<QRadioButton>(w, "PerDescrizione")->click();
    EXPECT_EQ(w->griglia()->RecordCount(), 4) << "an order re-runs the search";

    // A criterion changed after the search does not change what the print holds.
    figlio<Rt>(w, "Causale")->setValue(QStringLiteral("X"));
    const QString pdf = company.workDir() + QStringLiteral("/ricerca.pdf");
    {
        mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(pdf));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        figlio<QPushButton>(w, "Stampa")->click();
    }
    const QString testo = mpu_test::pdfPages(pdf, 72.0 / 17).join(u'\n').simplified();
    // The lines all have reason V, so a search run again with X would find nothing and the heading
    // would name the criterion. The totals of 20,00 show that the print still holds the four lines
    // found before the change.
    EXPECT_FALSE(testo.contains(QStringLiteral("solo causale")));
    EXPECT_TRUE(testo.contains(QStringLiteral("20,00 20,00"))) << testo.toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(w), QStringList());
}

TEST_F(FinestreStampe, TheReclassifiedBalanceCoversTheWholeSchemeAndPrintsItsGroups) {
    auto* w = apre<STBilancioRiclassificato>("ApreSTBilancioRiclassificato", "STBilancioRiclassificato");
    ASSERT_NE(w, nullptr);
    const OpzioniRiclassificato o = w->opzioni();
    // The range covers the scheme in code order, A, B, B/, although A was inserted last.
    EXPECT_EQ(o.DaCod, QStringLiteral("A"));
    EXPECT_EQ(o.AaCod, QStringLiteral("B/"));
    EXPECT_EQ(o.DescrizioneTipo, QStringLiteral("Cee"));
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(w), QStringList());
    const QString pdf = company.workDir() + QStringLiteral("/riclassificato.pdf");
    {
        mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(pdf));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        w->Stampa_Click();
    }
    const QString testo = mpu_test::pdfPages(pdf, 72.0 / 17).join(u'\n').simplified();
    EXPECT_TRUE(testo.contains(QStringLiteral("BILANCIO RICLASSIFICATO 1 Cee"))) << testo.toStdString();
    // The scheme stores "Totale costi"; the print is expected to show it in capitals.
    EXPECT_TRUE(testo.contains(QStringLiteral("TOTALE COSTI")));
}

TEST_F(FinestreStampe, TheAccountWindowPrintsTheMovementsOfTheAccountShown) {
    general->Clicca(QStringLiteral("ApreConti"));
    QCoreApplication::processEvents();
    // The form is taken through the archive-card interface to reach its key field, and cast across
    // to QWidget where a child has to be found by name.
    auto* conti = dynamic_cast<shell::SchedaArchivio*>(ge.FormAperta(QStringLiteral("Conti")));
    ASSERT_NE(conti, nullptr);
    // Filling in the key does not load the record; the "apri" button pressed next does, and the
    // movements button then works on the account shown.
    shell::impostaValoreCampo(conti->Rt1(), QStringLiteral("70.01"));
    figlio<QPushButton>(dynamic_cast<QWidget*>(conti), "apri")->click();
    const QString pdf = company.workDir() + QStringLiteral("/conto.pdf");
    {
        mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(pdf));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        figlio<QPushButton>(dynamic_cast<QWidget*>(conti), "CommandMovimenti")->click();
    }
    // In the form the company chose: the graphic one, as it never chose.
    const QString testo = mpu_test::pdfPages(pdf, 72.0 / 17).join(u'\n').simplified();
    EXPECT_TRUE(testo.contains(QStringLiteral("70.01 dal"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Contropartita")));
    // The window must pass on its own account and not a range: 60.01 has lines in the same two
    // entries and would appear in a wider print.
    EXPECT_FALSE(testo.contains(QStringLiteral("60.01")));
}

TEST_F(FinestreStampe, TheChartOfAccountsAndTheJournalEntriesLeadToTheLedgerPrintsOnTheirTab) {
    struct Caso {
        const char* voce;
        const char* finestra;
        // The expected tab index, or -1 for a window whose tab is not checked.
        int scheda;
    } const casi[] = {{"FunzCor04", "STBilancioVerifica", 1}, {"FunzCor07", "STBilancioVerifica", 0},
                      {"FunzCor04", "STBilancioVerifica", 1}, {"FunzCor06", "RicercaMovimenti", -1},
                      {"FunzCor05", "STArticoli", -1},        {"FunzCor01", "STMovimentiPerConto", -1}};
    // Nothing closes the print windows between the two rounds, so the second one also covers
    // buttons that lead to windows already open.
    for (const auto& [menu, nome] : {std::pair{"ApreConti", "Conti"}, std::pair{"ApreMovimenti", "Movimenti"}}) {
        SCOPED_TRACE(nome);
        general->Clicca(QString::fromLatin1(menu));
        QCoreApplication::processEvents();
        auto* da = dynamic_cast<QWidget*>(ge.FormAperta(QString::fromLatin1(nome)));
        ASSERT_NE(da, nullptr);
        // The balances window is asked for on tab 1, then 0, then 1 again. A button that chose the
        // tab only when first creating the window would fail from the second case on.
        for (const Caso& c : casi) {
            figlio<QPushButton>(da, c.voce)->click();
            QCoreApplication::processEvents();
            QWidget* w = ge.FormAperta(QString::fromLatin1(c.finestra));
            ASSERT_NE(w, nullptr) << c.voce;
            if (c.scheda >= 0) {
                EXPECT_EQ(figlio<QTabWidget>(w, "SSTab1")->currentIndex(), c.scheda) << c.voce;
            }
        }
    }
}

TEST_F(FinestreStampe, TheJournalByEntryPresetsTheYearsEntriesAndPrintsThem) {
    auto* w = apre<STArticoli>("ApreStArticoli", "STArticoli");
    ASSERT_NE(w, nullptr);
    const OpzioniArticoli o = w->opzioni();
    // The presets are the numbers of the first and last entry of the year.
    EXPECT_EQ(o.DaArticolo, 1);
    EXPECT_EQ(o.AaArticolo, 2);
    EXPECT_EQ(o.tipo, OpzioniArticoli::Tipo::Tutto);
    EXPECT_FALSE(o.PerData);
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(w), QStringList());
    const QString pdf = company.workDir() + QStringLiteral("/articoli.pdf");
    {
        mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(pdf));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        w->Stampa_Click();
    }
    // On the template, as the company never chose.
    const QString testo = mpu_test::pdfPages(pdf, 72.0 / 17).join(u'\n').simplified();
    EXPECT_TRUE(testo.contains(QStringLiteral("Art.2 del"))) << testo.toStdString();
    // The totals of both entries, 10 plus 10 on each side; the heading of entry 2 above shows that
    // the print reached the last one.
    EXPECT_TRUE(testo.contains(QStringLiteral("20,00 20,00")));
}

} // namespace
