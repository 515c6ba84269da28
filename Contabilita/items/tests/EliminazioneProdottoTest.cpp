// The list of an item's uses shown before its deletion or code change: what it lists, what it asks, and its print.
#include "Contabilita/items/EliminazioneProdotto.h"
#include "Contabilita/items/RegoleProdotti.h"
#include "Contabilita/items/tests/DittaAperta.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/TabOrder.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using items::EliminazioneProdotto;
using platform::Answer;

// Starts each test with ART1 used in two places, an invoice row and the bill of materials of P.
// ART1 has no bill of its own, so its deletion can be confirmed until a test adds one.
class ItemUses : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        // The $ and # in the description are there to be carried unchanged: the label and the
        // print are both compared with the full text, so a step that read them as markup would
        // fail a test.
        esegui({"INSERT INTO CodiciRiga (Cod, Descrizione) VALUES ('ART1', 'vite $5 #2'), ('P', 'telaio')",
                "INSERT INTO FattureCli_r (CodiceRiga, Anno, Dt, TipoDoc, NumDoc) VALUES ('ART1', 2024, "
                "'2024-05-01', 'FT', 7)",
                "INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('P', 10, 'ART1', 4)"});
    }
    QPushButton* pulsante(QWidget& w, const char* nome) { return w.findChild<QPushButton*>(QLatin1String(nome)); }
    // Reads the list from top to bottom, so a comparison with it checks the order of the lines as
    // well as their text.
    QStringList righe(EliminazioneProdotto& w) {
        QStringList r;
        for (int i = 0; i < w.List1()->count(); ++i)
            r << w.List1()->item(i)->text();
        return r;
    }
};

TEST_F(ItemUses, TheWindowListsTheUsesAndOffersOnlyTheOperationAsked) {
    EliminazioneProdotto e(ge, *db, QStringLiteral("ART1"), EliminazioneProdotto::Operazione::Elimina);
    EXPECT_EQ(e.windowTitle(),
              QStringLiteral("Eliminazione/Modifica codici  prodotti di magazzino e codici per righe ddt/fatture"));
    EXPECT_EQ(e.findChild<QLabel*>(QStringLiteral("Descrizione"))->text(), QStringLiteral("vite $5 #2"));
    // Comparing with the function's own result shows that the window adds, drops and reorders
    // nothing; the wording of the lines is checked in the print test.
    EXPECT_EQ(righe(e), items::ListaUtilizziProdotto(*db, QStringLiteral("ART1")));
    EXPECT_EQ(pulsante(e, "Elimina")->text(), QStringLiteral("Conferma eliminazione ART1"));
    // isHidden is asked instead of isVisible because the window has not been shown yet, and until
    // then isVisible is false for both frames.
    EXPECT_FALSE(e.findChild<QGroupBox*>(QStringLiteral("Frame1"))->isHidden());
    EXPECT_TRUE(e.findChild<QGroupBox*>(QStringLiteral("Frame2"))->isHidden());
    EXPECT_FALSE(pulsante(e, "Modifica")->isEnabled());

    // A use added meanwhile shows after the search is run again.
    esegui({"INSERT INTO Listini_R (Cod, CodiceRiga) VALUES ('L1', 'ART1')"});
    pulsante(e, "Command1")->click();
    // contains on a string list matches a whole entry, so the blank at the end of the line is part
    // of what is expected.
    EXPECT_TRUE(righe(e).contains(QStringLiteral("Listino L1 ")));

    // Built while the first window is still alive, as the loop at the end walks through both.
    EliminazioneProdotto m(ge, *db, QStringLiteral("ART1"), EliminazioneProdotto::Operazione::Modifica,
                           QStringLiteral("ART2"));
    EXPECT_EQ(pulsante(m, "Modifica")->text(), QStringLiteral("Conferma modifica codice ART1 in ART2"));
    EXPECT_EQ(m.findChild<QLabel*>(QStringLiteral("NuovoCodice"))->text(), QStringLiteral("ART2"));
    EXPECT_TRUE(m.findChild<QGroupBox*>(QStringLiteral("Frame1"))->isHidden());
    EXPECT_FALSE(pulsante(m, "Elimina")->isEnabled());

    // The windows are shown and their events processed first, so that the layout has given the
    // widgets their positions. An empty result means that no tab step goes against them.
    for (EliminazioneProdotto* w : {&e, &m}) {
        w->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(w), QStringList());
    }
}

TEST_F(ItemUses, AConfirmationNeedsAYesAndAnItemWithItsOwnBillIsNeverConfirmedForDeletion) {
    {
        EliminazioneProdotto e(ge, *db, QStringLiteral("ART1"), EliminazioneProdotto::Operazione::Elimina);
        // The answer has to be queued before the click, since the question is put and answered
        // while click is still running.
        dialogs.expectMessage(QStringLiteral("Conferma eliminazione ART1"), Answer::No);
        pulsante(e, "Elimina")->click();
        EXPECT_FALSE(e.confermato());
        // The same window asks again after a No, so a refusal does not settle the matter.
        dialogs.expectMessage(QStringLiteral("Conferma eliminazione ART1"), Answer::Yes);
        pulsante(e, "Elimina")->click();
        EXPECT_TRUE(e.confermato());
    }
    // Gives ART1 a bill of its own. The block above has already closed the first window, and the
    // one made next is built with this row in place.
    esegui({"INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('ART1', 10, 'Q', 1)"});
    EliminazioneProdotto e(ge, *db, QStringLiteral("ART1"), EliminazioneProdotto::Operazione::Elimina);
    EXPECT_TRUE(e.haDistintaBase());
    // Two dialogs come from one click: the question, answered Yes, and then the message that the
    // bill must be deleted first. The Yes therefore does not lead to a confirmation.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione ART1"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("il codice ART1 ha la distinta base \r\nbisogna prima eliminarla"));
    pulsante(e, "Elimina")->click();
    EXPECT_FALSE(e.confermato());

    // The code change carries the bill along: nothing stops it.
    EliminazioneProdotto m(ge, *db, QStringLiteral("ART1"), EliminazioneProdotto::Operazione::Modifica,
                           QStringLiteral("ART2"));
    dialogs.expectMessage(QStringLiteral("Conferma modifica codice ART1 in ART2"), Answer::Yes);
    pulsante(m, "Modifica")->click();
    EXPECT_TRUE(m.confermato());
}

TEST_F(ItemUses, ThePrintShowsTheItemAndEveryLineAsItStands) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("utilizzi.pdf"));
    // Set up before the button is clicked and kept until the end of the test, so that the print
    // goes to the PDF file and asks no one for a destination.
    mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));
    ge.DittaCorrente = QStringLiteral("Ditta Prova");
    EliminazioneProdotto e(ge, *db, QStringLiteral("ART1"), EliminazioneProdotto::Operazione::Elimina);
    // No is the answer to the question whether to open the result, so the test starts no viewer.
    dialogs.expectMessage(QStringLiteral("Apro "), Answer::No);
    pulsante(e, "Command2")->click();
    QStringList stampate;
    // Blank lines are dropped and runs of spaces reduced to one, which makes the comparisons below
    // independent of column widths and page spacing.
    for (const QString& pagina : mpu_test::pdfPages(pdf))
        for (const QString& r : pagina.split(u'\n'))
            if (!r.trimmed().isEmpty())
                stampate << r.simplified();
    // An assertion rather than an expectation, because the entries 0 to 2 are read by index just
    // below.
    ASSERT_GE(stampate.size(), 5) << stampate.join(u'\n').toStdString();
    EXPECT_TRUE(stampate[0].startsWith(QStringLiteral("Ditta Prova "))) << stampate[0].toStdString();
    EXPECT_EQ(stampate[1], QStringLiteral("il prodotto ART1 vite $5 #2"));
    EXPECT_EQ(stampate[2], QStringLiteral("è presente nei seguenti documenti"));
    // Takes in all that is left after the three heading lines, so one extra printed line fails the
    // test too. The first pair is the invoice row of ART1, the second the bill of P.
    EXPECT_EQ(stampate.mid(3),
              (QStringList{QStringLiteral("anno data n.e tipo documento"), QStringLiteral("2024 2024-05-01 7 FT"),
                           QStringLiteral("entra nelle seguenti distinte base"), QStringLiteral("P telaio")}));
}

} // namespace
