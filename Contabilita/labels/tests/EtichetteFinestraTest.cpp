// The product-label window from its menu entry, driven from the keyboard and the mouse.
#include "Contabilita/labels/Etichette.h"

#include "Contabilita/labels/EtichetteTela.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/QvTab/QvTab.h"
#include "platform/Money.h"
#include "testing/WindowDriver.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the product-label window through typed fields, pressed buttons and mouse events, then
// compares what it shows with its model and with the rows in the accounting database. The fixture
// stores one layout, SCAFFALE of type 02 with a single text element, opens the window from the
// menu and keeps its own connection open to read back what was saved. A test normally chooses a
// type and a code on the first tab and then moves to the design tab or a print tab. Edits stay in
// the model until they are confirmed, so the model and the database are checked separately.
class FinestraEtichetteArticoli : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        // The connection stays open for the whole test because primo() queries through it after
        // the window has saved.
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral(
            "INSERT INTO Etichette (Cod, Descrizione, Tipo, NumEtichetteVert, NumEtichetteOriz, PassoVert, PassoOriz, "
            "MargSup, MargLat, StampoCornice) VALUES ('SCAFFALE', 'Scaffali', '02', 8, 3, 37, 70, 5, 4.5, 0)"));
        // The only element of SCAFFALE: the text Ripiano at left 2, top 2, the starting point the
        // drag test measures from.
        db->Execute(QStringLiteral(
            "INSERT INTO Etichette_r (Cod, Tipo, Posi, Campo, Scritta, FontName, FontSize, FontBold, Left, Top, Width, "
            "Height, Sp, tipobarcode) VALUES ('SCAFFALE', '02', 10, '00', 'Ripiano', 'Arial', 12, 0, 2, 2, 20, 5, 0, "
            "0)"));
        general->setGeometry(0, 0, 1366, 768);
        general->activateWindow();
        // Keyboard focus works only in an active window, so the typing helpers need this wait. If
        // it times out, the failed assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
        general->Clicca(QStringLiteral("ApreEtichette"));
        f = dynamic_cast<labels::Etichette*>(ge.FormAperta(QStringLiteral("Etichette")));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        // Closed before the base fixture is torn down, in the reverse of the order in which the
        // two were set up.
        db->mClose();
        ShellTest::TearDown();
    }
    QTabWidget* sstab1() { return f->findChild<QTabWidget*>(QStringLiteral("SSTab1")); }
    QPushButton* pulsante(const char* nome) { return testing_support::field<QPushButton>(f, nome); }
    QWidget* campo(const char* nome) { return testing_support::field(f, nome); }
    QVariant valore(const char* nome) { return shell::valoreCampo(campo(nome)); }
    double numero(const char* nome) {
        const QVariant v = valore(nome);
        return v.metaType().id() == qMetaTypeId<Money>() ? v.value<Money>().toDouble() : v.toDouble();
    }
    void digita(const char* nome, const QString& testo) { testing_support::type(f, nome, testo); }
    void premi(const char* nome) { testing_support::press(f, nome); }
    // Returns the first column of the first row, read before the recordset is closed. With no rows
    // the result is an invalid variant, which reads as 0 or as an empty string, so a missing row
    // fails a comparison with a real value.
    QVariant primo(const QString& sql) {
        auto rs = db->OpenRecordSet(sql, QVariantList{}, true);
        const QVariant v = rs->Eof() ? QVariant() : rs->mFields().Item(0).Value();
        rs->mClose();
        return v;
    }

    std::unique_ptr<Mdb> db;
    // A plain pointer to the window found by SetUp; the fixture does not delete it.
    labels::Etichette* f = nullptr;
};

TEST_F(FinestraEtichetteArticoli, ANewLayoutIsDesignedAndSavedFromTheKeyboard) {
    EXPECT_EQ(sstab1()->tabText(0), QStringLiteral("videata iniziale"));
    // Nothing has been opened yet, so the five tabs after the first cannot be reached.
    for (int tab = 1; tab <= 5; ++tab)
        EXPECT_FALSE(sstab1()->isTabEnabled(tab)) << tab;
    digita("EtichettaTipo", QStringLiteral("02"));
    premi("Nuovo");
    ASSERT_EQ(sstab1()->currentIndex(), 1);
    EXPECT_EQ(sstab1()->tabText(1), QStringLiteral("nuova etichetta tipo 02 Anagrafica prodotti"));
    EXPECT_EQ(valore("Descrizione").toString(), QStringLiteral("Anagrafica prodotti"));

    premi("AggiungiTesto");
    EXPECT_FALSE(pulsante("AggiungCornice")->isEnabled()) << "one element at a time";
    digita("Scritta", QStringLiteral("Offerta"));
    premi("ConfermaCampo");
    ASSERT_EQ(f->modello().numCampi(), 1);
    EXPECT_EQ(f->modello().elementi()[0].Scritta, QStringLiteral("Offerta"));
    EXPECT_GT(f->modello().elementi()[0].Width, 0) << "a text takes the size of its text";

    // Without a code the save is refused and the design tab stays in front, with the element just
    // added still in the model for the second attempt.
    dialogs.expectMessage(QStringLiteral("inserire un codice"));
    premi("Conferma");
    EXPECT_EQ(sstab1()->currentIndex(), 1);
    // The code is typed in lower case but confirmed and stored as OFFERTE, so the queries below
    // look for capitals.
    digita("cod", QStringLiteral("offerte"));
    // A pitch above the limit is brought back to it: 600 becomes 500. Then 60 replaces it, and 60
    // is what the saved row must hold.
    digita("PassoOriz", QStringLiteral("600"));
    EXPECT_EQ(numero("PassoOriz"), 500);
    digita("PassoOriz", QStringLiteral("60"));
    dialogs.expectMessage(QStringLiteral("OFFERTE memorizzato"));
    premi("Conferma");
    EXPECT_EQ(sstab1()->currentIndex(), 0);
    EXPECT_EQ(primo(QStringLiteral("SELECT PassoOriz FROM Etichette WHERE Cod = 'OFFERTE'")).toDouble(), 60)
        << "a pitch typed is applied on saving";
    EXPECT_EQ(primo(QStringLiteral("SELECT Scritta FROM Etichette_r WHERE Cod = 'OFFERTE'")).toString(),
              QStringLiteral("Offerta"));
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(FinestraEtichetteArticoli, NoOnTheLeavingQuestionKeepsTheChangesAndYesDropsThem) {
    digita("EtichettaTipo", QStringLiteral("02"));
    digita("Rt1", QStringLiteral("SCAFFALE"));
    premi("apri");
    ASSERT_EQ(sstab1()->currentIndex(), 1);
    EXPECT_EQ(sstab1()->tabText(1), QStringLiteral("etichetta SCAFFALE  tipo 02 Anagrafica prodotti"));
    digita("Descrizione", QStringLiteral("cambiata"));

    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), platform::Answer::No);
    // The tab is changed directly, without a button, so the question has to come from the tab
    // change itself. No brings the design tab back with the typed description untouched.
    sstab1()->setCurrentIndex(0);
    EXPECT_EQ(sstab1()->currentIndex(), 1);
    EXPECT_EQ(valore("Descrizione").toString(), QStringLiteral("cambiata"));

    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), platform::Answer::Yes);
    sstab1()->setCurrentIndex(0);
    EXPECT_EQ(sstab1()->currentIndex(), 0);
    EXPECT_FALSE(f->modello().aperta());
    // The edit never left the model, so after Yes the row still has the description SetUp
    // inserted.
    EXPECT_EQ(primo(QStringLiteral("SELECT Descrizione FROM Etichette WHERE Cod = 'SCAFFALE'")).toString(),
              QStringLiteral("Scaffali"));
}

TEST_F(FinestraEtichetteArticoli, AnElementIsOpenedWithTheRightButtonAndDraggedOnTheCanvas) {
    digita("EtichettaTipo", QStringLiteral("02"));
    digita("Rt1", QStringLiteral("SCAFFALE"));
    premi("apri");
    labels::TelaEtichetta* tela = f->tela();
    // The canvas counts its elements from 1 while the model's list starts at 0, so C(1) and
    // elementi()[0] are the same element.
    QWidget* c1 = tela->C(1);
    ASSERT_TRUE(c1->isVisible());
    const auto invia = [&](QEvent::Type tipo, QPointF px, Qt::MouseButton tasto, Qt::MouseButtons premuti) {
        QMouseEvent e(tipo, px, c1->mapToGlobal(px), tasto, premuti, Qt::NoModifier);
        QApplication::sendEvent(c1, &e);
    };
    // The right button opens the element in the panel, which the left drag then updates.
    invia(QEvent::MouseButtonPress, QPointF(2, 2), Qt::RightButton, Qt::RightButton);
    ASSERT_TRUE(f->findChild<QWidget*>(QStringLiteral("FrameCampo"))->isVisible());
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral("modifica testo"));
    invia(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton);
    // The pointer travels from 2 to 40, 38 pixels to the right at an unchanged height, so the
    // horizontal position is the one to check.
    invia(QEvent::MouseMove, QPointF(40, 2), Qt::NoButton, Qt::LeftButton);
    invia(QEvent::MouseButtonRelease, QPointF(40, 2), Qt::LeftButton, Qt::NoButton);
    const double x = numero("XA");
    // The element started at 2, so a value above 9 means it moved by more than 7. The same x is
    // then followed into the model after the panel is confirmed, and into the database after the
    // layout is saved.
    EXPECT_GT(x, 9) << "the panel shows where the element was dragged";
    premi("ConfermaCampo");
    EXPECT_NEAR(f->modello().elementi()[0].Left, x, 1e-4);

    digita("Descrizione", QStringLiteral("Scaffali"));
    dialogs.expectMessage(QStringLiteral("SCAFFALE memorizzato"));
    premi("Conferma");
    EXPECT_NEAR(primo(QStringLiteral("SELECT Left FROM Etichette_r WHERE Cod = 'SCAFFALE'")).toDouble(), x, 1e-4);
}

TEST_F(FinestraEtichetteArticoli, APrintTabIsReachedFromItsButtonAndLeftBackToTheFirstTab) {
    digita("EtichettaTipo", QStringLiteral("02"));
    digita("Rt1", QStringLiteral("SCAFFALE"));
    premi("ApreStampaDaAnagraficaProdotti");
    ASSERT_EQ(sstab1()->currentIndex(), 3);
    EXPECT_EQ(sstab1()->tabText(3), QStringLiteral("Stampa etichette da anagrafica prodotti"));
    EXPECT_EQ(valore("CodEtichetta2").toString(), QStringLiteral("SCAFFALE"))
        << "the layout of the tab's type chosen on the first tab";
    // Printing with no product code is refused with a message, and the tab can still be closed
    // normally.
    dialogs.expectMessage(QStringLiteral("impostare codice prodotto"));
    premi("ConfermaStampa2");
    premi("Chiudi2");
    EXPECT_EQ(sstab1()->currentIndex(), 0);
    // Leaving a print tab blanks its title and disables it again, so it can be reached only
    // through its button.
    EXPECT_TRUE(sstab1()->tabText(3).isEmpty());
    EXPECT_FALSE(sstab1()->isTabEnabled(3));

    // The code typed earlier is still on the first tab, so the print tab opens again without
    // retyping it. From there the edit button goes to the design tab with that layout loaded.
    premi("ApreStampaDaAnagraficaProdotti");
    premi("ModificaEtichetta2");
    EXPECT_EQ(sstab1()->currentIndex(), 1);
    EXPECT_EQ(f->modello().testata().Cod, QStringLiteral("SCAFFALE"));
}

// Going back into the movement list asks for a new choice before printing.
TEST_F(FinestraEtichetteArticoli, TheMovementListTakingTheFocusDisablesThePrintAndZeroesTheCopies) {
    premi("ApreStampaDaMovimentazione");
    ASSERT_EQ(sstab1()->currentIndex(), 2);
    QPushButton* conferma = pulsante("ConfermaStampa1");
    conferma->setEnabled(true); // as a chosen movement leaves them
    // A count other than zero is needed here, or the final check for 0 would pass without any
    // reset.
    shell::impostaValoreCampo(campo("Ncopie1"), qint64(5));
    auto* griglia = f->findChild<QWidget*>(QStringLiteral("GridTmpMovMag"));
    ASSERT_NE(griglia, nullptr);
    // A hidden widget cannot take the focus, so the grid is shown before setFocus(); gaining the
    // focus is what has to trigger the reset.
    griglia->show(); // as a search leaves it
    griglia->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(conferma->isEnabled());
    EXPECT_EQ(numero("Ncopie1"), 0.0);
}

} // namespace
