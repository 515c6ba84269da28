// The price-list window as a user works it: a list made row by row, saved, reopened, duplicated, changed by the
// automatic functions and given to a customer; a save the database refuses keeps the list open and stored as it was.
#include "Contabilita/items/Listini.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "testing/TabOrder.h"
#include "testing/WindowDriver.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTableView>

namespace {

using platform::Answer;

// Opens the price-list window through the shell command and keeps two ways of looking at a list: f
// holds the rows being edited, db reads what is really stored.
class PriceListWindow : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // A1 and B2 differ in both prices, and A1 alone has a discount, so a value taken from the
        // wrong item or column shows up in the results.
        db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod, Descrizione, Prezzo, Sc, Prezzo2) VALUES "
                                   "('A1', 'vite', 10, 5, 12), ('B2', 'dado', 4, 0, 5)"));
        general->Clicca(QStringLiteral("ApreListini"));
        QCoreApplication::processEvents();
        // The cast gives null both when no such form is open and when the form is of another type;
        // the assertion then ends the set-up.
        f = dynamic_cast<items::Listini*>(ge.FormAperta(QStringLiteral("Listini")));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        // Closed while the shell it was opened through is still standing.
        db->mClose();
        ShellTest::TearDown();
    }
    void clicca(const char* nome) { testing_support::click(f, nome); }
    // ASSERT_NE leaves only this helper, not the calling test, so after a missing field the test
    // goes on with the value unset.
    void imposta(const char* nome, const QVariant& v) {
        QWidget* w = f->findChild<QWidget*>(QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr) << nome;
        shell::impostaValoreCampo(w, v);
    }
    // Opening takes two steps: the code goes into Rt1, then the button reads it from there.
    void apri(const QString& codice) {
        shell::impostaValoreCampo(f->Rt1(), codice);
        clicca("apri");
    }
    // A row added with the row editor.
    void aggiungeRiga(const char* cod, const char* prezzo) {
        clicca("PNuovaRiga");
        imposta("CodiceRiga", QString::fromLatin1(cod));
        // The price text uses a decimal point, unlike the comma the window shows. It must be a
        // text that parses, because the result is dereferenced without a check.
        imposta("Prezzo", QVariant::fromValue(*Money::parse(QString::fromLatin1(prezzo))));
        clicca("ConfermaRiga");
    }
    // Gives the stored rows as one line of text, each as position, item and price, for example "10
    // B2 4.50, 20 A1 9.99". Edits not yet saved do not appear here.
    QString righe(const QString& cod) {
        QStringList out;
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT Posi, CodiceRiga, printf('%.2f', Prezzo) AS p FROM "
                                                   "Listini_R WHERE Cod = ? ORDER BY Posi"),
                                    {cod}, true);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value("Posi").toString() + QLatin1Char(' ') + rs->value("CodiceRiga").toString() +
                       QLatin1Char(' ') + rs->value("p").toString();
        rs->mClose();
        return out.join(QStringLiteral(", "));
    }

    std::unique_ptr<Mdb> db;
    // A plain pointer found through ge; the fixture does not delete the window.
    items::Listini* f = nullptr;
};

TEST_F(PriceListWindow, AListIsMadeSavedReopenedAndDuplicated) {
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Listini"));
    clicca("Nuovo");
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo listino"));
    // B2 goes in before A1 on purpose, so that the later sort by item code has something to
    // change.
    aggiungeRiga("B2", "4.5");
    aggiungeRiga("A1", "9.99");
    // The item is typed as a1 while A1 is on the list: the check for duplicates takes no notice of
    // case.
    dialogs.expectMessage(QStringLiteral("prodotto già inserito"));
    aggiungeRiga("a1", "1");
    EXPECT_TRUE(f->FrameRiga()->isVisible()) << "the refused row stays in the editor";
    // The refused row is still in the editor and has to be removed before the list can be saved
    // without it.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione RIGA ?"), Answer::Yes);
    clicca("EliminaRiga");
    // A save with no code is turned down with a message. The rows stay, and the same list is saved
    // a few lines below.
    dialogs.expectMessage(QStringLiteral("inserire un codice"));
    clicca("Conferma");
    imposta("cod", QStringLiteral("INGR"));
    imposta("DescrizioneI", QStringLiteral("ingrosso"));
    dialogs.expectMessage(QStringLiteral("Cod INGR memorizzato"));
    clicca("Conferma");
    // Positions are given in steps of 10 in the order of entry, and the refused a1 has left no
    // trace.
    EXPECT_EQ(righe(QStringLiteral("INGR")), QStringLiteral("10 B2 4.50, 20 A1 9.99"));
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);

    // Reopened: sorted by item code in the scratch rows only, then saved.
    apri(QStringLiteral("INGR"));
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("listino INGR"));
    ASSERT_EQ(f->righe().size(), 2u);
    // Queued before the sort button is clicked. The stored rows read afterwards are still in the
    // old order, since nothing is written until Conferma.
    dialogs.expectMessage(QStringLiteral("ordino gli elementi inseriti per codice prodotto"), Answer::Yes);
    clicca("OrdinoPerCodice");
    EXPECT_EQ(righe(QStringLiteral("INGR")), QStringLiteral("10 B2 4.50, 20 A1 9.99"));
    // 9.99 + 5 % is 10.49 at two decimals; 4.50 + 5 % is 4.725, 4.73.
    ASSERT_TRUE(
        ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("DecP"), QStringLiteral("###"), ge.dbx));
    // The decimals setting has just been written, ahead of the price change that rounds by it.
    clicca("Command1");
    imposta("PercAumPr", QVariant::fromValue(*Money::parse(QStringLiteral("5"))));
    f->findChild<QRadioButton*>(QStringLiteral("Option1"))->setChecked(true);
    // The question repeats the percentage as the window writes it, with a comma and two decimals,
    // and names the price it is applied to.
    dialogs.expectMessage(
        QStringLiteral("Conferma aggiornamento del prezzo \nin percentuale 5,00\n sul prezzo attuale"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Variazione prezzi effettuata"));
    clicca("PVariazionePrezzi");
    dialogs.expectMessage(QStringLiteral("Cod INGR memorizzato"));
    clicca("Conferma");
    // The sort and the new prices arrive in one save: A1 moves to position 10 and B2 to 20. The
    // exact half 4.725 goes up to 4.73, where rounding to even would give 4.72.
    EXPECT_EQ(righe(QStringLiteral("INGR")), QStringLiteral("10 A1 10.49, 20 B2 4.73"));

    // A copy saved under the model's code is refused; under its own it leaves the model alone.
    shell::impostaValoreCampo(f->Rt1(), QStringLiteral("INGR"));
    // The copy opens with the rows already loaded but still bearing the model's code, which is why
    // the first save runs into the existing list.
    clicca("Sdoppia");
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("listino INGR"));
    EXPECT_EQ(shell::valoreCampo(f->findChild<QWidget*>(QStringLiteral("cod"))).toString(), QStringLiteral("INGR"));
    ASSERT_EQ(f->righe().size(), 2u);
    dialogs.expectMessage(QStringLiteral("GIA' ESISTENTE"));
    clicca("Conferma");
    imposta("cod", QStringLiteral("DETT"));
    dialogs.expectMessage(QStringLiteral("Cod DETT memorizzato"));
    clicca("Conferma");
    EXPECT_EQ(righe(QStringLiteral("DETT")), QStringLiteral("10 A1 10.49, 20 B2 4.73"));
    EXPECT_EQ(righe(QStringLiteral("INGR")), QStringLiteral("10 A1 10.49, 20 B2 4.73"));

    // Given to a customer, listed on tab 0; a list in use is not deleted.
    db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Prezzi123) VALUES ('C1', 'Rossi', 0)"));
    // The list is only chosen in Rt1, not opened; that choice decides which list the customer C1
    // receives.
    shell::impostaValoreCampo(f->Rt1(), QStringLiteral("DETT"));
    imposta("AggiungiCliente", QStringLiteral("C1"));
    clicca("ConfermaAggiungiCliente");
    // The grid is read again before its rows are counted, so that the count includes the customer
    // just added.
    f->GrCliListino()->Refresh(true);
    EXPECT_EQ(f->GrCliListino()->Rs()->RecordCount(), 1);
    apri(QStringLiteral("DETT"));
    // Two dialogs follow one another: the deletion is confirmed, then a message naming Clienti
    // stops it. The rows read afterwards are unchanged.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Clienti"));
    clicca("Elimina");
    EXPECT_EQ(righe(QStringLiteral("DETT")), QStringLiteral("10 A1 10.49, 20 B2 4.73"));
}

TEST_F(PriceListWindow, ARefusedSaveKeepsTheListOpenAndStoredAsItWas) {
    db->Execute(QStringLiteral("INSERT INTO Listini (Cod) VALUES ('L1')"));
    db->Execute(QStringLiteral("INSERT INTO Listini_R (Cod, Posi, CodiceRiga, Prezzo) VALUES ('L1', 10, 'A1', 3)"));
    // The trigger lets A1 through and aborts on B2, so the save fails partway. ABORT undoes only
    // the statement that raised it; putting the earlier steps back is left to the save itself.
    db->Execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON Listini_R WHEN NEW.CodiceRiga = 'B2' "
                               "BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END"));
    apri(QStringLiteral("L1"));
    aggiungeRiga("B2", "4");
    dialogs.expectMessage(QStringLiteral("riga rifiutata"));
    // Called directly instead of through a click, so that the exception reaches the macro without
    // having to pass through Qt's signal delivery. The user still sees the database's message.
    EXPECT_ANY_THROW(f->Conferma_Click());
    // The old row is back as it was, not deleted and not doubled.
    EXPECT_EQ(righe(QStringLiteral("L1")), QStringLiteral("10 A1 3.00"));
    EXPECT_TRUE(f->schedaAperta());
    EXPECT_EQ(f->righe().size(), 2u) << "the edited rows are still there";

    // Once the cause is gone the same list saves.
    db->Execute(QStringLiteral("DROP TRIGGER rifiuta"));
    dialogs.expectMessage(QStringLiteral("Cod L1 memorizzato"));
    // Nothing is typed again: the B2 row kept in the window after the failure is the one stored
    // now.
    f->Conferma_Click();
    EXPECT_EQ(righe(QStringLiteral("L1")), QStringLiteral("10 A1 3.00, 20 B2 4.00"));
}

TEST_F(PriceListWindow, AnImportAsksAboutAnItemAlreadyThereUntilItIsAnswered) {
    clicca("Nuovo");
    aggiungeRiga("A1", "1");
    clicca("Command1");
    // With Z in this field both items come up in the import: A1, already on the list, leads to a
    // question, and B2 is added.
    imposta("AaCodiceRiga", QStringLiteral("Z"));
    f->findChild<QRadioButton*>(QStringLiteral("xxOptPrezzo"))->setChecked(true);
    dialogs.expectMessage(QStringLiteral("Conferma Importazione automatica righe listino"), Answer::Yes);
    // Neither x nor a cancelled box (nullopt) is taken as an answer, and both bring the question
    // back. The answer b ends it, and A1 is not added a second time.
    dialogs.expectInput(QStringLiteral("Il prodotto A1 esiste già su questo listino"), QStringLiteral("x"));
    dialogs.expectInput(QStringLiteral("Il prodotto A1 esiste già su questo listino"), std::nullopt);
    dialogs.expectInput(QStringLiteral("Il prodotto A1 esiste già su questo listino"), QStringLiteral("b"));
    dialogs.expectMessage(QStringLiteral("Importazione effettuata"));
    clicca("ImportaDaProdotti");
    // Stops the test before row 1 is read by index if B2 did not arrive.
    ASSERT_EQ(f->righe().size(), 2u);
    EXPECT_EQ(f->righe()[1].CodiceRiga, QStringLiteral("B2"));
    // 4 is the item's Prezzo, the column chosen with the radio button; Prezzo2 would have given 5.
    EXPECT_EQ(f->righe()[1].Prezzo, *Money::parse(QStringLiteral("4")));
}

TEST_F(PriceListWindow, TabFollowsTheLayout) {
    // The list and the automatic functions are opened first, as in the tests that use them, so
    // that the walk meets the window in its working state.
    clicca("Nuovo");
    clicca("Command1");
    f->show();
    QCoreApplication::processEvents();
    // Joined into one text so that a failure prints the offending steps; an empty text means there
    // are none.
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f).join(QStringLiteral(", ")).toStdString(), "");
}

// The rows grid shows each amount as its field in the row editor shows it: "79,9000" and "1.220,0000", not "79,9"
// and "1.220"; a zero stays empty.
TEST_F(PriceListWindow, TheRowsGridShowsEachAmountAsItsFieldDoes) {
    clicca("Nuovo");
    aggiungeRiga("A1", "79.9"); // the item's 5 % discount comes with it
    aggiungeRiga("B2", "1220");
    auto* g = f->findChild<Grid*>(QStringLiteral("GrigliaRighe"));
    ASSERT_NE(g, nullptr);
    // Three cells for each of two rows, joined by bars. A1 has its price, its discount and an
    // empty Prov; B2 has only its price, as its zero discount is left blank.
    EXPECT_EQ(testing_support::gridCells(g, {"Prezzo", "Sc1", "Prov"}), "79,9000|5,00||1.220,0000||");
    // Stands for the user picking the first row in the grid. The row is named by its num, not by
    // its index in the vector.
    emit g->Trovato(f->righe().at(0).num, 0);
    ASSERT_TRUE(f->FrameRiga()->isVisible());
    for (const auto& [campo, testo] : {std::pair{"Prezzo", "79,9000"}, {"Sc1", "5,00"}})
        EXPECT_TRUE(testing_support::shows(f->findChild<QWidget*>(QLatin1String(campo)), QString::fromLatin1(testo)))
            << campo;
}

} // namespace
