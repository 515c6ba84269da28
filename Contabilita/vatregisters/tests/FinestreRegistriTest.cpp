// The windows opened from the menu: the register archive and the single VAT register, from the keyboard.
#include "Contabilita/shell/General.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Contabilita/vatregisters/FattureSospIva.h"
#include "Contabilita/vatregisters/Liquidazione.h"
#include "Contabilita/vatregisters/RegistriIva.h"
#include "Contabilita/vatregisters/STRegistroIvaUnico.h"
#include "Contabilita/vatregisters/StRegistriIva.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Mpu/OutputDialog.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/IniFile.h"
#include "platform/Money.h"
#include "testing/BuildPaths.h"
#include "testing/TabOrder.h"
#include "testing/WindowDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

// Puts itself in place as the program's output dialog for as long as it lives, so a print started
// inside its scope is answered at once with the PDF path given here. Each request gets the same
// answer, whatever it offers. The destructor leaves no dialog installed rather than the previous
// one, so two of these must not overlap: the end of the inner one would also remove the outer.
class UscitaPdf final : public tamrisk::OutputDialog {
public:
    explicit UscitaPdf(QString file) : file_(std::move(file)) { tamrisk::installOutputDialog(this); }
    ~UscitaPdf() override { tamrisk::installOutputDialog(nullptr); }
    // The request is ignored: these tests check what is printed, while the choices offered are
    // checked further down through ScriptedOutput.
    tamrisk::OutputChoice choose(const tamrisk::OutputRequest&) override {
        tamrisk::OutputChoice c;
        c.scelta = 8;
        c.nomePdf = file_;
        return c;
    }

private:
    QString file_;
};

// Adds to the shell fixture a 2024 company with a single VAT register and a single invoice, small
// enough for each expected count and amount below to be worked out by hand. Tests that need more
// insert it through db before opening the window, since the windows propose their values from what
// they find when they open.
class FinestreRegistri : public shell_test::ShellTest {
protected:
    FinestreRegistri() : ShellTest(testing_support::TempCompany::Options().inYear(2024)) {}
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        // The print templates are copied from the build tree into the company's own ini folder
        // before any window opens, under the same file names.
        for (const char* t : {"KjRiva.mod", "KjChiuIva.mod"})
            QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR "/") + QLatin1String(t),
                        company.iniDir() + u'/' + QLatin1String(t));
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // The registers already in the archive are removed first, so V is the only one a window
        // can list. Its one invoice, of 10 January 2024 with protocol 1, has 1000 taxable at 22%,
        // hence 220 of VAT: that is the 220 the settlement test reads back from ChiusureIva.
        for (const char* sql :
             {"DELETE FROM RegistriIva",
              "INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('V', 'Vendite', '01', 'IVAV')",
              "INSERT INTO Conti (Cod, CFP, Descrizione) VALUES ('IVAV', 'P', 'Iva vendite'), ('ERARIO', 'P', "
              "'Erario')",
              "INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto) VALUES (2024, 1, '2024-01-10', 'V', 1, "
              "'C', 'C01')",
              "INSERT INTO Movimenti (Anno, NumDoc, Posi, TIPORIGA, CFP, Conto, CodIva, Imponibile, Iva) VALUES (2024, "
              "1, "
              "100, 3, 'P', 'RIC', '22', 1000, 220)"})
            db->Execute(QString::fromLatin1(sql));
    }
    void TearDown() override {
        // This connection was opened on top of the shell's, so it is closed before the base
        // fixture takes down the rest.
        db->mClose();
        ShellTest::TearDown();
    }
    // Clicks the menu entry by name, then looks the window up among the open ones by its own name.
    // The result is null both when nothing opened and when the window is of another class, so a
    // test can assert non-null to go on, or expect null to prove that the opening was refused.
    // Messages shown while opening must be queued in dialogs before the call.
    template <class W> W* apre(const char* voce, const char* finestra) {
        general->Clicca(QString::fromLatin1(voce));
        return dynamic_cast<W*>(ge.FormAperta(QString::fromLatin1(finestra)));
    }
    std::unique_ptr<Mdb> db;
};

TEST_F(FinestreRegistri, TheSingleRegisterPrintsAMonthFromItsMenuEntry) {
    auto* f = apre<vatregisters::STRegistroIvaUnico>("ApreSTRegistroIvaUnico", "STRegistroIvaUnico");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(testing_support::tabStepsAgainstLayout(f).isEmpty())
        << testing_support::tabStepsAgainstLayout(f).join(u", ").toStdString();
    // With no settlement on file the first month is proposed. The test on deleting final prints
    // has January already settled and gets 02 instead.
    EXPECT_EQ(f->campo(QStringLiteral("MeseTrimestre"))->property("Value").toString(), QStringLiteral("01"));
    EXPECT_EQ(f->campo(QStringLiteral("ScrittaPeriodo"))->property("Value").toString(), QStringLiteral("Gennaio 2024"));
    f->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    // Confirming the period fills the table with one row per register, here V alone.
    ASSERT_EQ(f->Registri()->rowCount(), 1);
    EXPECT_EQ(f->Registri()->item(0, 2)->text(), QStringLiteral("1"));
    // The registration date proposed is the last day of the chosen month: 31 January for period
    // 01.
    EXPECT_EQ(f->campo(QStringLiteral("DtReg"))->property("Value").toDate(), QDate(2024, 1, 31));

    const QString pdf = company.workDir() + QStringLiteral("/unico.pdf");
    {
        UscitaPdf uscita(pdf);
        // Both answers are queued before the click, because the print runs inside it and the
        // messages come up before click() returns. The No to the second question makes this a
        // trial print.
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        dialogs.expectMessage(QStringLiteral("STAMPA DEFINITIVA ?"), platform::Answer::No);
        f->findChild<QPushButton*>(QStringLiteral("Stampa"))->click();
    }
    QProcess p;
    // The dash makes pdftotext write to standard output, so the printed page can be searched as
    // plain text without a second file.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString testo = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(testo.contains(QStringLiteral("LIQUIDAZIONE IVA"))) << testo.toStdString();
    EXPECT_EQ(ge.FormAperta(QStringLiteral("STRegistroIvaUnico")), f) << "a trial keeps the window open";
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the window's own pages with another window open: the outer ones while the period
// is chosen, the settlement's once it is confirmed.
TEST_F(FinestreRegistri, CtrlTabTurnsTheSingleRegistersOwnPages) {
    // The other window gives Ctrl+Tab somewhere else to go: with this one alone, a shortcut that
    // switched windows instead of pages could go unnoticed.
    ASSERT_NE(apre<vatregisters::RegistriIva>("ApreRegistriIva", "RegistriIva"), nullptr);
    auto* f = apre<vatregisters::STRegistroIvaUnico>("ApreSTRegistroIvaUnico", "STRegistroIvaUnico");
    ASSERT_NE(f, nullptr);
    auto* esterne = f->findChild<QTabWidget*>(QStringLiteral("SSTab2"));
    auto* interne = f->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    // The key goes to whichever widget has the focus at that moment, not to a fixed one, so each
    // press starts from where the previous turn left the focus. Events are then run so that the
    // page change and the focus move are done before the checks.
    const auto tasto = [](Qt::KeyboardModifiers m) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, m);
        QCoreApplication::processEvents();
    };
    f->campo(QStringLiteral("MeseTrimestre"))->setFocus();
    QCoreApplication::processEvents();
    struct Passo {
        Qt::KeyboardModifiers m;
        int pagina;
    };
    // Starting from page 0 the outer index goes 1, 2, 1, 0: two steps forward and two back, so
    // both directions are covered and the outer tabs end where they began, as the check after the
    // confirmation needs.
    for (const Passo& p :
         {Passo{Qt::ControlModifier, 1}, Passo{Qt::ControlModifier, 2},
          Passo{Qt::ControlModifier | Qt::ShiftModifier, 1}, Passo{Qt::ControlModifier | Qt::ShiftModifier, 0}}) {
        tasto(p.m);
        EXPECT_EQ(esterne->currentIndex(), p.pagina);
        EXPECT_TRUE(f->isAncestorOf(QApplication::focusWidget())) << "the window keeps the focus";
    }

    f->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QCoreApplication::processEvents();
    // The focus is put on a field of the settlement, because the same shortcut turns the inner or
    // the outer pages depending on the state of the window and the place of the focus.
    f->campo(QStringLiteral("ProRata"))->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(interne->currentIndex(), 0);
    tasto(Qt::ControlModifier);
    EXPECT_EQ(interne->currentIndex(), 1);
    // The outer tabs must stay still: one press turns one set of pages, not both.
    EXPECT_EQ(esterne->currentIndex(), 0);
    // The focus has to follow onto the new page. Left on a field of the hidden page, the next key
    // press would start from a widget the user cannot see.
    EXPECT_TRUE(interne->widget(1)->isAncestorOf(QApplication::focusWidget()));
    tasto(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(interne->currentIndex(), 0);
}

// The separate registers' pages turn by Ctrl+Tab from the period fields and from a page, with another window open.
TEST_F(FinestreRegistri, CtrlTabTurnsTheSeparateRegistersPages) {
    ASSERT_NE(apre<vatregisters::RegistriIva>("ApreRegistriIva", "RegistriIva"), nullptr);
    // This window asks a question about being obsolete as it opens. The answer No still lets it
    // open, and the expectation must be queued before the menu entry is clicked.
    dialogs.expectMessage(QStringLiteral("obsoleta"), platform::Answer::No);
    auto* f = apre<vatregisters::StRegistriIva>("ApreStRegistriIva", "StRegistriIva");
    ASSERT_NE(f, nullptr);
    f->campo(QStringLiteral("MeseTrimestre"))->setFocus();
    QCoreApplication::processEvents();
    // The first element spells out its pair type, and the bare braces after it are converted to
    // that same type. Only the first press starts from the period field; by then the focus is on a
    // page, so the second and third start from there.
    for (const auto& [m, pagina] : {std::pair{Qt::KeyboardModifiers(Qt::ControlModifier), 1},
                                    {Qt::ControlModifier, 2},
                                    {Qt::ControlModifier | Qt::ShiftModifier, 1}}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, m);
        QCoreApplication::processEvents();
        EXPECT_EQ(f->SSTab1()->currentIndex(), pagina);
        // Stricter than staying inside the window: the focus must be on the very page now shown.
        EXPECT_TRUE(f->SSTab1()->widget(pagina)->isAncestorOf(QApplication::focusWidget()));
    }
}

// The registers of a company with one of each kind, after the period is confirmed: every row in sight at once at
// 1366x768, beside the settlement inputs, with no text cut.
TEST_F(FinestreRegistri, TheConfirmedPeriodShowsEveryRegisterRowAt1366x768) {
    // Five registers of types 02 to 06 join V of type 01, which gives the six rows expected below,
    // one for each type.
    db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('A', 'Acquisti', '03', "
                               "'IVAV'), ('C', 'Corrispettivi', '02', 'IVAV'), ('I', 'Intracomunitari', '04', 'IVAV'), "
                               "('R', 'Reverse charge', '05', 'IVAV'), ('S', 'Sospensione', '06', 'IVAV')"));
    // The size is set before the window is opened, so that the window is laid out within it from
    // the start.
    general->setGeometry(0, 0, 1366, 768);
    auto* f = apre<vatregisters::STRegistroIvaUnico>("ApreSTRegistroIvaUnico", "STRegistroIvaUnico");
    ASSERT_NE(f, nullptr);
    testing_support::press(f, QStringLiteral("Command1"));
    QCoreApplication::processEvents();
    QTableWidget* g = f->Registri();
    ASSERT_EQ(g->rowCount(), 6);
    // Row 0 at the top edge shows the table is not scrolled. Together with the bottom edge of row
    // 5 lying within the viewport, this proves that all six rows are visible at the same time.
    EXPECT_EQ(g->rowAt(0), 0);
    EXPECT_LE(g->rowViewportPosition(5) + g->rowHeight(5), g->viewport()->height())
        << "rows in sight: " << g->viewport()->height() / g->rowHeight(0);
    const QStringList tagliati = testing_support::cutTexts(f);
    EXPECT_TRUE(tagliati.isEmpty()) << tagliati.join(u", ").toStdString();
}

// The separate registers from their menu entry: the register printed in final, then the month settled in final,
// which closes the window.
TEST_F(FinestreRegistri, TheSeparateRegistersPrintARegisterThenSettleTheMonth) {
    dialogs.expectMessage(QStringLiteral("obsoleta"), platform::Answer::No);
    general->setGeometry(0, 0, 1366, 768);
    auto* f = apre<vatregisters::StRegistriIva>("ApreStRegistriIva", "StRegistriIva");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(testing_support::tabStepsAgainstLayout(f).isEmpty())
        << testing_support::tabStepsAgainstLayout(f).join(u", ").toStdString();
    // Reads a field again at each call, so the same helper shows values before and after a print
    // changes them.
    const auto valore = [f](const char* nome) { return f->campo(QString::fromLatin1(nome))->property("Value"); };
    EXPECT_EQ(valore("MeseTrimestre").toString(), QStringLiteral("01"));
    EXPECT_EQ(valore("ScrittaPeriodo").toString(), QStringLiteral("Gennaio 2024"));
    // Choosing the register makes the window propose its protocol range. V holds a single invoice
    // with protocol 1, so both ends of the range are 1.
    static_cast<Rt*>(f->campo(QStringLiteral("Riva")))->setValue(QStringLiteral("V"));
    EXPECT_EQ(valore("DaNProt").toInt(), 1);
    EXPECT_EQ(valore("AaNProt").toInt(), 1);

    const QString pdf = company.workDir() + QStringLiteral("/v.pdf");
    {
        UscitaPdf uscita(pdf);
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        // Yes makes this print final, unlike the trial in the first test. The settlement on the
        // next page is then run on a register already printed in final.
        dialogs.expectMessage(QStringLiteral("STAMPA DEFINITIVA ?"), platform::Answer::Yes);
        f->findChild<QPushButton*>(QStringLiteral("Stampa"))->click();
    }
    EXPECT_EQ(valore("Riva").toString(), QString()) << "ready for the next register";

    f->SSTab1()->setCurrentIndex(1);
    EXPECT_EQ(f->Grid1()->RecordCount(), 1);
    // The layout of the page just turned to has to be settled before its height is measured.
    QCoreApplication::processEvents();
    if (auto* vista = f->Grid1()->findChild<QTableView*>(); vista) {
        // The room is measured in rows of default height, so the check holds whatever the font or
        // style: at least five registers must fit without scrolling, although only one is listed
        // here.
        EXPECT_GE(vista->viewport()->height(), 5 * vista->verticalHeader()->defaultSectionSize())
            << "the registers to settle show a few at a time";
    } else {
        ADD_FAILURE() << "no rows view";
    }
    {
        UscitaPdf uscita(company.workDir() + QStringLiteral("/chiusura.pdf"));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        // The settlement's question is matched through the start of its second line, which tells
        // it apart from the plain question asked for the register above.
        dialogs.expectMessage(QStringLiteral("STAMPA DEFINITIVA ?\n(se definitiva"), platform::Answer::Yes);
        f->findChild<QPushButton*>(QStringLiteral("StampaChiusura"))->click();
    }
    // Events are run before the window is looked up, so that a closing completed through the event
    // loop is counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(ge.FormAperta(QStringLiteral("StRegistriIva")), nullptr) << "a final settlement closes the window";
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT Importo FROM ChiusureIva WHERE ANNO = 2024 AND MeseTrimestre "
                                               "= '01'"),
                                true);
    ASSERT_FALSE(rs->Eof());
    // The amount settled for January is the VAT of the only sale, 220 on 1000, with no purchases
    // to deduct from it.
    EXPECT_EQ(rs->value(QStringLiteral("Importo")).value<Money>(), Money::fromUnits(220));
    rs->mClose();
}

TEST_F(FinestreRegistri, TheYearsFinalPrintsAreListedAndDeletedOnlyWhenConfirmed) {
    // January 2024 and December 2023 are both settled, with two lines for the first and one for
    // the second. The 2023 rows are there to prove that listing and deleting stop at the current
    // year.
    for (const char* sql : {"INSERT INTO ChiusureIva (ANNO, MeseTrimestre) VALUES (2024, '01'), (2023, '12')",
                            "INSERT INTO ChiusIva (ANNO, MeseTrimestre, R_Descrizione, R_Impo) VALUES (2024, '01', "
                            "'IVA DA VERSARE', 220), (2024, '01', 'Totali IVA', 0), (2023, '12', 'IVA A CREDITO', 5)"})
        db->Execute(QString::fromLatin1(sql));
    auto* f = apre<vatregisters::STRegistroIvaUnico>("ApreSTRegistroIvaUnico", "STRegistroIvaUnico");
    ASSERT_NE(f, nullptr);
    // January is settled, so the next month is proposed.
    EXPECT_EQ(f->campo(QStringLiteral("MeseTrimestre"))->property("Value").toString(), QStringLiteral("02"));
    f->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    auto* griglia = f->findChild<Grid*>(QStringLiteral("GrigliaLiq"));
    ASSERT_NE(griglia, nullptr);
    EXPECT_EQ(griglia->RecordCount(), 2) << "this year's lines only";
    auto* elimina = f->findChild<QPushButton*>(QStringLiteral("EliminaChisureDefinitive"));
    // The button is checked after Command3 has shown the list. isHidden() tells whether the button
    // itself was hidden, without depending on the visibility of the windows around it.
    ASSERT_FALSE(elimina->isHidden());

    // Answering No must leave everything as it was: the window still open, and all three lines in
    // ChiusIva, those of 2024 included.
    dialogs.expectMessage(QStringLiteral("Proseguo"), platform::Answer::No);
    elimina->click();
    EXPECT_EQ(ge.FormAperta(QStringLiteral("STRegistroIvaUnico")), f);
    // Counts the rows of a table directly in the archive, so the result does not depend on what
    // the window's grid shows. The table name is joined to the text because SQL parameters can
    // stand for values, not for names.
    auto conta = [&](const char* t) {
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t), true);
        const int n = rs->mFields().Item(0).Value().toInt();
        rs->mClose();
        return n;
    };
    EXPECT_EQ(conta("ChiusIva"), 3);

    dialogs.expectMessage(QStringLiteral("Proseguo"), platform::Answer::Yes);
    // After the Yes a second message reports the deletion. It needs no choice, so no answer is
    // given for it.
    dialogs.expectMessage(QStringLiteral("eliminazione effettuata"));
    elimina->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(ge.FormAperta(QStringLiteral("STRegistroIvaUnico")), nullptr) << "the window closes";
    // Of the three lines only the one of 2023 is left, and likewise one of the two rows in
    // ChiusureIva.
    EXPECT_EQ(conta("ChiusIva"), 1);
    EXPECT_EQ(conta("ChiusureIva"), 1);
    EXPECT_EQ(vatregisters::PaginaRegistro(ge, *db, QStringLiteral("RivaUnico2024")), 0);
}

// The two lists of the year's final settlements ask the output with every choice offered; cancelled, nothing is
// printed.
TEST_F(FinestreRegistri, TheSettlementListsAskTheOutputAndPrintNothingWhenItIsCancelled) {
    for (const char* sql : {"INSERT INTO ChiusureIva (ANNO, MeseTrimestre, Periodo, Importo) VALUES (2024, '01', "
                            "'Gennaio 2024', 220)",
                            "INSERT INTO ChiusIva (ANNO, MeseTrimestre, R_Descrizione, R_Impo) VALUES (2024, '01', "
                            "'IVA DA VERSARE', 220)"})
        db->Execute(QString::fromLatin1(sql));
    // The same steps run on both windows. They differ in the menu entry, in the title printed on
    // the list and in whether a button must be pressed first to bring up the list's own button; a
    // null there skips that click.
    const struct {
        const char* voce;
        const char* finestra;
        const char* mostra; // the button that shows the list's button, if any
        const char* titolo;
    } casi[] = {
        {"ApreSTRegistroIvaUnico", "STRegistroIvaUnico", "Command3", "ELENCO LIQUIDAZIONI IVA"},
        {"ApreStRegistriIva", "StRegistriIva", nullptr, "ELENCO CHIUSURE IVA EFFETTUATE"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        // Wrapped in QLatin1String so that the texts are compared: == on two plain char pointers
        // would compare their addresses.
        if (QLatin1String(c.finestra) == QLatin1String("StRegistriIva"))
            dialogs.expectMessage(QStringLiteral("obsoleta"), platform::Answer::No);
        general->Clicca(QString::fromLatin1(c.voce));
        // The two windows are of different classes, so the lookup stops at QWidget and the buttons
        // are found by name.
        QWidget* f = ge.FormAperta(QString::fromLatin1(c.finestra));
        ASSERT_NE(f, nullptr);
        if (c.mostra)
            f->findChild<QPushButton*>(QString::fromLatin1(c.mostra))->click();
        auto* stampa = f->findChild<QPushButton*>(QStringLiteral("StampaElencoChiusure"));
        ASSERT_NE(stampa, nullptr);
        const QString pdf = company.workDir() + u'/' + QLatin1String(c.finestra) + QStringLiteral(".pdf");
        {
            // The scripted answer carries a PDF path even though it cancels, so the absence of
            // that file afterwards proves that the cancellation was respected and not that a name
            // was lacking. The scope ends before the next answer is put in place.
            mpu_test::ScriptedOutput annullata(mpu_test::choice(2, pdf));
            stampa->click();
            EXPECT_EQ(annullata.calls, 1);
            EXPECT_TRUE(annullata.asked.showScreen && annullata.asked.showPrinter && annullata.asked.showPdf)
                << "no output hidden";
        }
        EXPECT_FALSE(QFile::exists(pdf));
        // The flag must not stay raised after a cancellation. The same button is then pressed
        // again with a PDF answer and has to print, which shows that the cancelled run left
        // nothing blocking.
        EXPECT_FALSE(ge.StampaInCorso);
        {
            mpu_test::ScriptedOutput inPdf(mpu_test::pdfChoice(pdf));
            dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
            stampa->click();
        }
        EXPECT_TRUE(
            mpu_test::run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QLatin1String(c.titolo)));
    }
}

TEST_F(FinestreRegistri, TheDeferredInvoicesTabProposesTheRangeOfTheChosenKind) {
    // Three invoices with Ep set: one of 2 October 2023 whose collection date 1980-01-01 stands
    // for not yet paid, and two of 2024 collected in April and June. The fixture's own invoice of
    // 10 January has no Ep and must fall in neither range.
    db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, Ep, DtIncasso) VALUES "
                               "(2023, 5, '2023-10-02', 'V', 9, 'C', 'C01', 1, '1980-01-01'), (2024, 2, '2024-03-04', "
                               "'V', 2, 'C', 'C01', 1, '2024-04-01'), (2024, 3, '2024-05-06', 'V', 3, 'C', 'C01', 1, "
                               "'2024-06-01')"));
    auto* f = apre<vatregisters::STRegistroIvaUnico>("ApreSTRegistroIvaUnico", "STRegistroIvaUnico");
    ASSERT_NE(f, nullptr);
    auto data = [&](const char* c) { return f->campo(QString::fromLatin1(c))->property("Value").toDate(); };
    // Until a register is chosen there is nothing to search, and the starting date stays at 1
    // January 1980.
    EXPECT_EQ(data("DaDt"), QDate(1980, 1, 1));
    qobject_cast<Rt*>(f->campo(QStringLiteral("RivaFattSosp")))->setValue(QStringLiteral("V"));
    EXPECT_EQ(data("DaDt"), QDate(2023, 10, 2)) << "the unpaid ones, of any year";
    EXPECT_EQ(data("AaDt"), QDate(2023, 10, 2));
    f->findChild<QRadioButton*>(QStringLiteral("OptPagate"))->click();
    // The range follows the invoice dates, not the collection dates: 4 March to 6 May, though the
    // money came in on 1 April and 1 June. Changing the option recalculates both ends at once,
    // without choosing the register again.
    EXPECT_EQ(data("DaDt"), QDate(2024, 3, 4));
    EXPECT_EQ(data("AaDt"), QDate(2024, 5, 6));
    f->findChild<QRadioButton*>(QStringLiteral("OptDaPagare"))->click();
    EXPECT_EQ(data("DaDt"), QDate(2023, 10, 2));

    // With the register emptied the list must stop at a message asking for one. No output dialog
    // is installed here, since nothing should get as far as printing.
    qobject_cast<Rt*>(f->campo(QStringLiteral("RivaFattSosp")))->setValue(QString());
    dialogs.expectMessage(QStringLiteral("inserire registro iva"));
    f->findChild<QPushButton*>(QStringLiteral("CommElencoFattSospIva"))->click();
}

TEST_F(FinestreRegistri, ATransitAccountIsKeptAsTheRevenueAccountOfAReverseChargeRegister) {
    auto* f = apre<vatregisters::RegistriIva>("ApreRegistriIva", "RegistriIva");
    ASSERT_NE(f, nullptr);
    f->Nuovo_Click();
    f->campo(QStringLiteral("Cod"))->setProperty("Value", QStringLiteral("4"));
    auto* tipo = qobject_cast<Rt*>(f->campo(QStringLiteral("Tipo")));
    // Choosing the type also fills in a description, which the test leaves as proposed.
    tipo->setValue(QStringLiteral("04"));
    EXPECT_EQ(f->campo(QStringLiteral("Descrizione"))->property("Value").toString(),
              QStringLiteral("Autofatt./rev.charge/Intrac."));
    f->campo(QStringLiteral("Conto"))->setProperty("Value", QStringLiteral("IVAV"));
    f->findChild<Rt*>(QStringLiteral("Contotransitorio"))->setValue(QStringLiteral("ERARIO"));
    // The company has V of type 01 only, so saving a register of type 04 brings up the reminder
    // about type 05. It does not prevent the saving, which the second message confirms.
    dialogs.expectMessage(QStringLiteral("Attenzione: bisogna anche creare un registro di tipo 05"));
    dialogs.expectMessage(QStringLiteral("Cod 4 memorizzato"));
    f->Conferma_Click();
    // The transit account is read back from ContoRicaviCorrisp, the column that also holds the
    // revenue account of other registers: code reading that column has to take the register's type
    // into account.
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT ContoRicaviCorrisp FROM RegistriIva WHERE Cod = '4'"), true);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->mFields().Item(0).Value().toString(), QStringLiteral("ERARIO"));
    rs->mClose();
}

// The paid suspended-VAT invoices from their menu entry: the archive chosen among the installation's own, the
// invoice picked by its protocol in register 6, moved with its payment; a user below the level of the VAT entries
// never gets the window.
TEST_F(FinestreRegistri, ThePaidSuspendedInvoiceIsMovedFromItsMenuEntry) {
    // The invoice balances: the customer owes 122, against 100 of revenue and 22 of VAT held on
    // the suspended account IVAS. It is number 2 of the year and protocol 1 of register 6, while
    // its invoice number is 15, so the three numbers cannot be confused in the checks.
    for (const char* sql :
         {"INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('6', 'Sospensione', '06', 'IVAS'), ('7', "
          "'Sospese pagate', '01', 'IVAV')",
          "INSERT INTO Conti (Cod, CFP, Descrizione) VALUES ('IVAS', 'P', 'Iva sospesa'), ('CASSA', 'P', 'Cassa')",
          "INSERT INTO Causali (Cod, Descrizione, Ripete) VALUES ('PAG', 'Pagamento', 0)",
          "INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, NFat, DtFat) VALUES (2024, 2, "
          "'2024-02-10', "
          "'6', 1, 'C', 'C01', 15, '2024-02-10')",
          "INSERT INTO Movimenti (Anno, NumDoc, Posi, TIPORIGA, CFP, Conto, CodIva, Imponibile, Iva, ImpoDare, "
          "ImpoAvere) VALUES (2024, 2, 100, 3, 'P', 'RIC', '22', 100, 22, 0, 100), (2024, 2, 200, 4, 'P', 'IVAS', '', "
          "0, 0, 0, 22), (2024, 2, 300, 5, 'C', 'C01', '', 0, 0, 122, 0)"})
        db->Execute(QString::fromLatin1(sql));
    // The entry stays enabled whatever the user's level; the refusal comes as a message when it is
    // clicked. At level 30 no window opens, at 99 it does.
    ASSERT_TRUE(general->voce(QStringLiteral("ApreFattureSospIva"))->isEnabled());
    ge.Diritti = 30;
    dialogs.expectMessage(QStringLiteral("non ha i diritti per questa operazione"));
    EXPECT_EQ(apre<vatregisters::FattureSospIva>("ApreFattureSospIva", "FattureSospIva"), nullptr);
    ge.Diritti = 99;

    auto* f = apre<vatregisters::FattureSospIva>("ApreFattureSospIva", "FattureSospIva");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(testing_support::tabStepsAgainstLayout(f).isEmpty())
        << testing_support::tabStepsAgainstLayout(f).join(u", ").toStdString();
    ASSERT_EQ(f->NomeDbOrig()->count(), 1) << "the company's own archive, no other company shares its VAT number";
    EXPECT_FALSE(f->NomeDbOrig()->isEditable());
    const auto imposta = [f](const char* nome, const QVariant& v) {
        f->campo(QString::fromLatin1(nome))->setProperty("Value", v);
    };
    EXPECT_EQ(f->campo(QStringLiteral("Riva"))->property("Value").toString(), QStringLiteral("7"));
    imposta("Dt", QDate(2024, 5, 20));
    imposta("Causale", QStringLiteral("PAG"));
    imposta("Contropartita", QStringLiteral("CASSA"));
    // The invoice is picked by its protocol in register 6, not by its article number 2 or its
    // invoice number 15.
    imposta("Rt1", QStringLiteral("1"));
    // A date before the last one printed on the journal is refused, with nothing written.
    db->Execute(QStringLiteral("INSERT INTO UltimaDataLibro (dt) VALUES ('2024-06-30')"));
    dialogs.expectMessage(
        QStringLiteral("data registrazione contabile antecedente all'ultima data già stampata su libro "
                       "giornale"));
    f->findChild<QPushButton*>(QStringLiteral("Conferma"))->click();
    // With the journal date removed the same data is confirmed again. The fields are not set a
    // second time, so the refusal must also have left them filled.
    db->Execute(QStringLiteral("DELETE FROM UltimaDataLibro"));
    dialogs.expectMessage(QStringLiteral("ATTENZIONE : non esiste la scadenza su scadenzario"));
    // The last article is number 2, so the reversal, the VAT entry and the payment take 3, 4 and
    // 5: had the refused attempt written anything, these numbers would be higher. Register 7 was
    // empty, hence protocol 1. No due date was inserted, so the schedule is reported as not
    // updated.
    dialogs.expectMessage(QStringLiteral("Registraz.Storno : Articolo n. 3 EFFETTUATA\nRegistraz.IVA : N.Prot.1 - "
                                         "Articolo 4 EFFETTUATA\nRegistraz.Pagamento : Articolo n. 5 EFFETTUATA\n"
                                         "Scadenzario : NON aggiornato"));
    f->findChild<QPushButton*>(QStringLiteral("Conferma"))->click();
    EXPECT_EQ(f->campo(QStringLiteral("Rt1"))->property("Value").toString(), QString()) << "emptied after the run";
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT ArticoloGiroIva FROM Articoli WHERE Anno = 2024 AND NumDoc = 2"),
                                true);
    // The original invoice is marked with the number of the VAT entry, 4, and not with that of the
    // reversal, 3.
    EXPECT_EQ(rs->mFields().Item(0).Value().toInt(), 4);
    rs->mClose();
}

// A move from another company's archive cut off before its mark there: choosing that archive in the window
// completes the mark, told once, before its invoices are listed.
TEST_F(FinestreRegistri, ChoosingAnotherCompanysArchiveCompletesAMoveCutOffBeforeItsMark) {
    for (const char* sql :
         {"INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('6', 'Sospensione', '06', 'IVAS'), ('7', "
          "'Sospese pagate', '01', 'IVAV')",
          "INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, NFat, DtFat) VALUES (2024, 2, "
          "'2024-02-10', '6', 1, 'C', 'C01', 15, '2024-02-10')"})
        db->Execute(QString::fromLatin1(sql));
    const QString altro = company.workDir() + QStringLiteral("/Altra/Cont32.mdb");
    // QFile::copy does not create missing folders, so the other company's folder has to exist
    // first. The copy is taken before the changes below and therefore keeps invoice 2 in register
    // 6, without its mark.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(altro).path()));
    ASSERT_TRUE(QFile::copy(company.accountingDbPath(), altro));
    // Both companies get the same VAT number, which is what makes the window offer the second
    // archive: two entries here, against one in the previous test.
    for (const QString& ini : {company.companyIniPath(), company.programIniDir() + QStringLiteral("/Altra.ini")})
        ASSERT_TRUE(platform::IniFile(ini).write(QStringLiteral("config"), QStringLiteral("piva"),
                                                 QStringLiteral("01234567890")));
    ASSERT_TRUE(platform::IniFile(company.programIniDir() + QStringLiteral("/Altra.ini"))
                    .write(QStringLiteral("Archivi"), QStringLiteral("Contabilita"), QStringLiteral("Cont32.mdb")));
    // Here the registration of the move and its record, the invoice in Altra's archive still unmarked.
    for (const char* sql :
         {"UPDATE Articoli SET Riva = '7', NumDoc = 3 WHERE Anno = 2024 AND NumDoc = 2",
          "INSERT INTO GiriIva (Anno, NumDoc, Ditta, Archivio, AnnoFattura, NumDocFattura, NFat, DtFat, Conto, "
          "Marcata) VALUES (2024, 3, 'Altra', 'Altra/Cont32.mdb', 2024, 2, 15, '2024-02-10', 'C01', 0)"})
        db->Execute(QString::fromLatin1(sql));

    auto* f = apre<vatregisters::FattureSospIva>("ApreFattureSospIva", "FattureSospIva");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->NomeDbOrig()->count(), 2);
    dialogs.expectMessage(QStringLiteral("La fattura in sospensione iva n. 15 del 10/02/2024 della ditta Altra era "
                                         "stata girocontata con la registrazione n. 3 del 2024, ma il programma si è "
                                         "chiuso prima di segnarla come girocontata nel suo archivio: ora è segnata."));
    // Choosing the archive, leaving it and choosing it again must give the message the first time
    // only. A single one is queued, and the check on pending() shows that it was used.
    f->NomeDbOrig()->setCurrentIndex(1);
    f->NomeDbOrig()->setCurrentIndex(0);
    f->NomeDbOrig()->setCurrentIndex(1);
    EXPECT_EQ(dialogs.pending(), 0u);
    // The other archive is opened by an engine of its own, so what is read is what was written to
    // that file. The mark must be 3, the registration number kept in GiriIva.
    MEngine e;
    auto x = e.OpenDatabaseKey(altro, {});
    auto rs =
        x->OpenRecordSet(QStringLiteral("SELECT ArticoloGiroIva FROM Articoli WHERE Anno = 2024 AND NumDoc = 2"), true);
    EXPECT_EQ(rs->mFields().Item(0).Value().toInt(), 3);
    rs->mClose();
    x->mClose();
}

} // namespace
