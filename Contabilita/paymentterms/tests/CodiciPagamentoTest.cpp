// The payment codes window as a user works it: opened from the menu, a code started with its instalments, saved,
// opened again, changed and deleted; a code in use refused with the list of where it is used.
#include "Contabilita/paymentterms/CodiciPagamento.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "testing/TabOrder.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "testing/WindowDriver.h"

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

namespace {

using paymentterms::CodiciPagamento;
using platform::Answer;
using shell_test::ShellTest;

// Common ground for the window tests. SetUp opens the window through the shell's command and keeps
// it in f; the tests drive its controls by name and answer its messages through the scripted
// dialogs. What a save or delete really wrote is read back with SQL through db, a handle apart
// from the window's own controls.
class PaymentCodesWindow : public ShellTest {
protected:
    void SetUp() override {
        // The base fixture must run first: general, ge and company are used straight after it.
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        general->Clicca(QStringLiteral("ApreCodiciPagamento"));
        // Pending events run before the window is looked up among the open forms.
        QCoreApplication::processEvents();
        // The cast gives null both when no such form is open and when the form is of another type,
        // so the one assertion below covers both.
        f = dynamic_cast<CodiciPagamento*>(ge.FormAperta(QStringLiteral("CodiciPagamento")));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        // The handle opened in SetUp is closed before the base fixture takes down the environment
        // it belongs to.
        db->mClose();
        ShellTest::TearDown();
    }

    // Types with Leave::Stay, so the emptying of ggSpost checked below has to come from the typing
    // itself and not from leaving the field.
    void digita(const char* nome, const QString& testo) {
        testing_support::type(f, nome, testo, testing_support::Leave::Stay);
    }
    QString testo(const char* nome) { return testing_support::shownText(testing_support::field(f, nome)); }
    void clicca(const char* nome) { testing_support::click(f, nome); }
    // Turns a query into one string per row, the values joined with '|' in the order of the
    // SELECT: Cod and Rata give "RB3060|1", and a boolean reads "true". No rows give an empty
    // list. Queries that can return several rows need an ORDER BY to compare reliably.
    QStringList righe(const QString& sql) {
        auto rs = db->OpenRecordSet(sql, true);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList valori;
            for (int i = 0; i < rs->mFields().Count(); ++i)
                valori << rs->mFields().Item(i).Value().toString();
            out << valori.join(u'|');
        }
        rs->mClose();
        return out;
    }
    // Puts the code in Rt1 before the click, since "apri" has to find there the code to open.
    void apriCodice(const QString& codice) {
        shell::impostaValoreCampo(f->Rt1(), codice);
        clicca("apri");
    }

    std::unique_ptr<Mdb> db;
    // Not owned here: the pointer comes from ge's open forms and the fixture never deletes it.
    CodiciPagamento* f = nullptr;
};

TEST_F(PaymentCodesWindow, ACodeWithTwoInstalmentsIsSavedChangedAndDeleted) {
    clicca("Nuovo");
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo codice pagamento"));
    // Typed in lower case on purpose: the saved row, the messages and the tab title are all
    // expected as RB3060.
    digita("cod", QStringLiteral("rb3060"));

    // The first instalment proposes one month, 100 %, end of month, kind 01.
    clicca("PNuovaRiga");
    EXPECT_EQ(testo("Rata"), QStringLiteral("1"));
    EXPECT_EQ(testo("DopoMesi"), QStringLiteral("1"));
    // Both instalments get kind 03, which is why the header is later expected with Tipo 03; rows
    // of different kinds would give 05.
    shell::impostaValoreCampo(f->campo<Rt>(QStringLiteral("TipoR")), QStringLiteral("03"));
    digita("PercImporto", QStringLiteral("50"));
    // A shift day of 35 is emptied as it is typed.
    digita("ggSpost", QStringLiteral("35"));
    EXPECT_EQ(testo("ggSpost"), QString());
    clicca("ConfermaRiga");

    clicca("PNuovaRiga");
    // The proposals follow the first instalment: number 1 + 1, months 1 + 1, and the share still
    // missing, 100 - 50 = 50.
    EXPECT_EQ(testo("Rata"), QStringLiteral("2"));
    EXPECT_EQ(testo("DopoMesi"), QStringLiteral("2"));
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("PercImporto"))->Value().value<Money>(), Money::fromUnits(50));
    shell::impostaValoreCampo(f->campo<Rt>(QStringLiteral("TipoR")), QStringLiteral("03"));
    clicca("ConfermaRiga");

    // Composes the code's description from the rows: the kind's name, then share and days, one
    // month counting as 30. The space at the end belongs to the expected text, here and in the
    // stored row.
    clicca("Command2");
    EXPECT_EQ(testo("DescrizioneNuova"), QStringLiteral("Ri.Ba. 50%30GGFM 50%60GGFM "));

    // The test of the whole code on 1000 from 15 November 2024.
    f->campo<IDati>(QStringLiteral("DtFat2"))->setValue(QDate(2024, 11, 15));
    // 15 November plus one month is 15 December, and end of month makes it the 31st; half of 1000
    // is 500. The list holds two due dates and the total line, hence three items.
    clicca("Command3");
    auto* list1 = f->campo<QListWidget>(QStringLiteral("List1"));
    ASSERT_EQ(list1->count(), 3);
    EXPECT_EQ(list1->item(0)->text(), QStringLiteral("31/12/2024  500"));
    EXPECT_EQ(list1->item(2)->text(), QStringLiteral("tot. 1000"));

    // A message is registered before the click that raises it, because the dialog is answered
    // while the click is still being handled.
    dialogs.expectMessage(QStringLiteral("Cod RB3060 memorizzato"));
    clicca("Conferma");
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Tipo, AggiornaScad, Descrizione FROM Pagamento")),
              QStringList{"RB3060|03|true|Ri.Ba. 50%30GGFM 50%60GGFM "});
    // The stored rows carry their own descriptions, worded differently from the header's: "FINE
    // MESE" in full and the kind after the share.
    EXPECT_EQ(righe(QStringLiteral("SELECT Rata, DopoMesi, Descrizione FROM Pagamento_r ORDER BY Rata")),
              (QStringList{"1|1|50% Ri.Ba.30GG FINE MESE ", "2|2|50% Ri.Ba.60GG FINE MESE "}));

    // Opened again: its instalments come back; one is deleted and the code saved with a single one.
    apriCodice(QStringLiteral("RB3060"));
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("codice pagamento RB3060"));
    // The grid identifies a row by num, which the table assigns, so the value has to be read back
    // and cannot be written into the test.
    const QString num = righe(QStringLiteral("SELECT num FROM Pagamento_r WHERE Rata = 2")).value(0);
    // Stands for the user picking the row in the grid: the signal carries num, and the fields then
    // show instalment 2.
    emit f->campo<Grid>(QStringLiteral("GrigliaRighe"))->Trovato(num.toInt(), 0);
    EXPECT_EQ(testo("Rata"), QStringLiteral("2"));
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione RIGA ?"), Answer::Yes);
    clicca("EliminaRiga");
    // With instalment 2 gone the shares add up to 50, so the save first asks whether to go on;
    // only the opening line of that question is given here. Yes lets the save finish.
    dialogs.expectMessage(QStringLiteral("la percentuale delle rate non è uguale a 100:"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod RB3060 memorizzato"));
    clicca("Conferma");
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Rata FROM Pagamento_r")), QStringList{"RB3060|1"});

    apriCodice(QStringLiteral("RB3060"));
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod RB3060 eliminato"));
    clicca("Elimina");
    EXPECT_TRUE(righe(QStringLiteral("SELECT Cod FROM Pagamento")).isEmpty());
    // The instalments must go with the header, or rows of a code that no longer exists would stay
    // behind.
    EXPECT_TRUE(righe(QStringLiteral("SELECT Cod FROM Pagamento_r")).isEmpty());
}

// The instalments grid shows each percentage as its field does: "33,3300", not "33,33"; "100,0000", not "100".
TEST_F(PaymentCodesWindow, TheInstalmentsGridShowsThePercentageAsItsFieldDoes) {
    clicca("Nuovo");
    digita("cod", QStringLiteral("rb3"));
    // The shares add up to 100, so the second one typed equals the 66,67 the new row proposes by
    // itself.
    for (const char* perc : {"33,33", "66,67"}) {
        clicca("PNuovaRiga");
        shell::impostaValoreCampo(f->campo<Rt>(QStringLiteral("TipoR")), QStringLiteral("03"));
        digita("PercImporto", QString::fromLatin1(perc));
        clicca("ConfermaRiga");
    }
    EXPECT_EQ(testing_support::gridCells(f->campo<Grid>(QStringLiteral("GrigliaRighe")), {"PercImporto"}),
              "33,3300|66,6700");
    // After the confirmation the field still shows the last instalment, so grid and field can be
    // compared on the same value.
    EXPECT_TRUE(testing_support::shows(testing_support::field(f, "PercImporto"), "66,6700"));
}

// The rows are inserted straight into the tables, so the refusal depends only on the customer C1
// pointing at RD.
TEST_F(PaymentCodesWindow, ACodeInUseIsNotDeleted) {
    db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Descrizione, NuovaCodifica) VALUES ('RD', 'RIMESSA', 1)"));
    db->Execute(QStringLiteral("INSERT INTO Pagamento_r (Cod, Rata, PercImporto) VALUES ('RD', 1, 100)"));
    db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Pagamento) VALUES ('C1', 'Rossi', 'RD')"));
    apriCodice(QStringLiteral("RD"));
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    // The refusal comes after the user has confirmed the deletion and names the place of use on a
    // line of its own.
    dialogs.expectMessage(QStringLiteral(
        "Codice pagamento non si può eliminare o modificare perchè è stato utilizzato in:\r\nClienti\n"));
    clicca("Elimina");
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod FROM Pagamento_r")), QStringList{"RD"});
}

TEST_F(PaymentCodesWindow, TheEleventhInstalmentIsRefused) {
    clicca("Nuovo");
    digita("cod", QStringLiteral("DIECI"));
    // Ten rows must pass without any message. The typed 10 replaces the proposed share, which
    // starts at 100 and then is whatever is still missing.
    for (int i = 0; i < 10; ++i) {
        clicca("PNuovaRiga");
        digita("PercImporto", QStringLiteral("10"));
        clicca("ConfermaRiga");
    }
    dialogs.expectMessage(QStringLiteral("un codice pagamento può avere al massimo 10 rate"));
    clicca("PNuovaRiga");
    // isVisibleTo asks whether the frame would show if f were shown, so the check holds even when
    // the window itself is not on screen. A hidden frame means no eleventh row was opened.
    EXPECT_FALSE(f->campo<QWidget>(QStringLiteral("FrameRiga"))->isVisibleTo(f));
}

TEST_F(PaymentCodesWindow, TabFollowsTheLayoutOfEveryPage) {
    f->show();
    // Collects the Tab steps that go against the layout; an empty text means there are none. On
    // failure the page name and the whole chain are printed.
    const auto passi = [this](const char* pagina) {
        QCoreApplication::processEvents();
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(f).join(QStringLiteral(", ")).toStdString(), "")
            << pagina << ": " << testing_support::tabChain(f).join(QStringLiteral(", ")).toStdString();
    };
    passi("Nuovo/Apri");
    clicca("Nuovo");
    auto* codifiche = f->findChild<QTabWidget*>(QStringLiteral("SSTab3"));
    ASSERT_NE(codifiche, nullptr);
    // The pages are made current one at a time, so the order is checked with that page's controls
    // in front.
    for (int i = 0; i < codifiche->count(); ++i) {
        codifiche->setCurrentIndex(i);
        passi(qPrintable(codifiche->tabText(i)));
    }
    // Opening an instalment brings in the row's own fields, so the order is checked once more with
    // them.
    clicca("PNuovaRiga");
    passi("rata aperta");
}

} // namespace
