// The VAT registration window as a user works it: opened from the menu, a purchase entered with its line, confirmed,
// opened again and deleted; a company without a purchase register gets a message and no window.
#include "Contabilita/assets/Cespiti.h"
#include "Contabilita/duedates/ScadenzeModifica.h"
#include "Contabilita/jobs/tests/SceltaCommessa.h"
#include "Contabilita/shell/EuroLire.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Contabilita/vatinvoices/Fatture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvScanCtrl/QvScanCtrl.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Settings.h"
#include "testing/TabOrder.h"
#include "testing/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using platform::Answer;
using shell_test::ShellTest;
using vatinvoices::Fatture;

// Drives the real window through the names of its widgets and checks the result through a database
// connection of its own. The usual order in a test is ditta(), then f = apre(), then w, imposta
// and clicca, which all work on f and need it set.
class FattureWindow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    }
    void TearDown() override {
        // The test's own connection is closed before the base takes the company down.
        db->mClose();
        ShellTest::TearDown();
    }
    // Seeds the least a purchase needs: a register of type 03, a supplier with its default cost
    // account and VAT code, that code and that account. It has to run before apre(), since the
    // window does not open without a register of type 03.
    void ditta() {
        for (const char* sql :
             {"INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('V', 'Vendite', '01', 'IVAV'), ('A', "
              "'Acquisti', '03', 'IVAA')",
              "INSERT INTO Fornitori (Cod, RagSoc1, Conto, ContropFatture, CodIva) VALUES ('F1', 'Fornitore uno', "
              "'400', 'COSTI', '22')",
              "INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd) VALUES ('22', 'Iva 22%', 22, 0)",
              "INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('COSTI', 'Costi', 'P')"})
            db->Execute(QString::fromLatin1(sql));
    }
    // Goes through the menu entry and lets pending events run before looking for the form. The
    // result is null when the window did not open, so callers assert on it before they use it.
    Fatture* apre() {
        general->Clicca(QStringLiteral("ApreFatture"));
        QCoreApplication::processEvents();
        return dynamic_cast<Fatture*>(ge.FormAperta(QStringLiteral("Fatture")));
    }
    // Finds a child by both type and object name; a wrong name or a wrong type gives null.
    template <class W> W* w(const char* nome) { return f->findChild<W*>(QString::fromLatin1(nome)); }
    // The ASSERT leaves only this helper: a field that refuses its value marks the test as failed,
    // but the test goes on with its next line.
    void imposta(const char* nome, const QVariant& v) {
        ASSERT_TRUE(shell::impostaValoreCampo(w<QWidget>(nome), v)) << nome;
    }
    void clicca(const char* nome) { testing_support::click(f, nome); }
    // Reads the first field of the first row; an empty result gives an invalid QVariant, which
    // toInt() turns into 0 and toString() into an empty text.
    QVariant valore(const QString& sql) {
        auto rs = db->OpenRecordSet(sql, true);
        const QVariant v = rs->Eof() ? QVariant() : rs->mFields().Item(0).Value();
        rs->mClose();
        return v;
    }

    // Saves through the rules a registration of one line; its entry number.
    qint32 registra(const char* riva, const char* cfp, const char* parte, qint32 nFat, const QDate& dt,
                    const char* conto, const char* imponibile, const char* iva, const QString& descrizione = {}) {
        // Goes past the window, so a test can start from a stored registration. The registration
        // and invoice dates are the same day, and the entry number is read from the object once
        // Salva has run.
        vatinvoices::RegistrazioneIva r;
        r.Anno = ge.Anno;
        r.Dt = r.DtFat = dt;
        r.Riva = QString::fromLatin1(riva);
        r.CFP = QString::fromLatin1(cfp);
        r.Conto = QString::fromLatin1(parte);
        r.NFat = nFat;
        r.Descrizione = descrizione;
        vatinvoices::RigaIva l;
        l.Posi = 100;
        l.Conto = QString::fromLatin1(conto);
        l.CodIva = QStringLiteral("22");
        // The parsed amount is dereferenced unchecked, so callers must pass text that Money can
        // read.
        l.Imponibile = *Money::parse(QString::fromLatin1(imponibile));
        l.Iva = *Money::parse(QString::fromLatin1(iva));
        r.Righe.push_back(l);
        auto regole = vatinvoices::RegoleFatture(ge, *db);
        vatinvoices::EsitoSalvataggio esito;
        // A refusal marks the test as failed but does not stop it, so the number returned is
        // meaningful only if both calls pass.
        EXPECT_FALSE(regole.Controlla(r));
        EXPECT_FALSE(regole.Salva(r, esito));
        return r.NumDoc;
    }

    std::unique_ptr<Mdb> db;
    // Not deleted by the fixture. A test that closes the window and goes on must reset this
    // pointer, or the helpers would use a dead window.
    Fatture* f = nullptr;
};

// ditta() is left out on purpose of the case: without its register of type 03 the menu entry must
// end in a message, with the main window still there.
TEST_F(FattureWindow, WithoutAPurchaseRegisterItDoesNotOpenAndTheProgramGoesOn) {
    dialogs.expectMessage(QStringLiteral("creare almeno un registro IVA di tipo 03"));
    EXPECT_EQ(apre(), nullptr);
    EXPECT_FALSE(finestre().contains(QStringLiteral("Fatture")));
    EXPECT_TRUE(general->isVisible());
}

// Follows one purchase through its whole life. Later steps build on earlier ones: the confirmation
// leaves the new entry number in the opening field, and "apri" and "Elimina" then work on that
// same entry.
TEST_F(FattureWindow, APurchaseIsEnteredConfirmedOpenedAndDeleted) {
    ditta();
    f = apre();
    ASSERT_NE(f, nullptr);
    // The window starts on the purchase register A, although ditta() inserts the sales register V
    // before it.
    EXPECT_EQ(w<Rt>("RivaX")->Value().toString(), u"A");
    EXPECT_EQ(w<QPushButton>("Nuovo")->text(), QStringLiteral("Fattura acquisti o nota credito su acquisti"));

    clicca("Nuovo");
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo articolo iva"));
    {
        // Puts a document where the scan control keeps its temporary image. The inner block
        // matters: the painter and then the writer are destroyed at its end, which finishes the
        // PDF before the confirmation archives it.
        QPdfWriter pdf(f->QvScanCtrl1()->NomeImmagineTmp);
        QPainter p(&pdf);
        p.drawText(100, 100, QStringLiteral("fattura"));
    }
    // Choosing the supplier is what later proposes COSTI and 22 on the new row, both taken from
    // its record.
    imposta("Contox", QStringLiteral("F1"));
    w<QLineEdit>("Descrizionex")->setText(QStringLiteral("FATT.7 Del 05/03/24"));
    imposta("NFat", 7);
    imposta("DtFat", QDate(ge.Anno, 3, 5));
    clicca("PNuovaRiga");
    // The tab order is compared with the positions on screen, so the window has to be shown and
    // laid out first.
    f->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f).join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_EQ(w<Rt>("Conto")->Value().toString(), u"COSTI");
    EXPECT_EQ(w<Rt>("CodIva")->Value().toString(), u"22");
    imposta("Imponibile", QVariant::fromValue(*Money::parse(u"1000")));
    // Setting a value from code does not move the focus, so the exit is signalled by hand; it is
    // the exit that proposes the VAT, 1000 at 22% being 220.
    emit w<IDati>("Imponibile")->LostFocus();
    EXPECT_EQ(w<IDati>("Iva")->Value().value<Money>(), *Money::parse(u"220"));
    clicca("ConfermaRiga");
    EXPECT_EQ(w<QTableWidget>("GrigliaRighe")->rowCount(), 1);

    // Messages are announced before the click, because they come up while the click is still being
    // handled.
    dialogs.expectMessage(QStringLiteral("Articolo contabile n.1 Registro iva A\n- Registrazione iva effettuata "
                                         "N.Prototocollo 1"));
    clicca("Conferma");
    // A purchase with one line and one VAT code posts three movements.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Movimenti")).toInt(), 3);
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
    // The confirmed entry number is left in the opening field, which is why "apri" below needs
    // nothing typed.
    EXPECT_EQ(w<IDati>("Rt1")->Value().toInt(), 1);
    // The attached document is archived under the stored header's identifier.
    const QString archiviato = company.companyDir() + QStringLiteral("/Tesmora/RegIvaA/") + QString::number(ge.Anno) +
                               u'/' + valore(QStringLiteral("SELECT ID FROM Articoli WHERE NumDoc = 1")).toString() +
                               QStringLiteral(".pdf");
    EXPECT_TRUE(QFile::exists(archiviato)) << archiviato.toStdString();

    clicca("apri");
    EXPECT_TRUE(f->SSTab1()->tabText(1).startsWith(QStringLiteral("articolo contabile 1 Reg.Iva A N.Protocollo 1")));
    EXPECT_EQ(w<QTableWidget>("GrigliaRighe")->rowCount(), 1);
    EXPECT_EQ(w<QLineEdit>("Descrizionex")->text(), QStringLiteral("FATT.7 Del 05/03/24"));

    // Two dialogs follow each other here: the question, answered Yes, and then the notice of what
    // was deleted.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione ARTICOLO CONTABILE ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("N.Prot.IVA 1 - Articolo Contabile 1 eliminato"));
    clicca("Elimina");
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Articoli")).toInt(), 0);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Movimenti")).toInt(), 0);
    // Deleting the registration takes its archived document away too, not just its rows in the
    // database.
    EXPECT_FALSE(QFile::exists(archiviato));
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the registration's pages, from a header field or from "Conferma", and the window
// keeps the focus.
TEST_F(FattureWindow, CtrlTabTurnsThePagesFromTheHeaderAndFromConferma) {
    ditta();
    f = apre();
    ASSERT_NE(f, nullptr);
    clicca("Nuovo");
    imposta("Contox", QStringLiteral("F1"));
    w<QLineEdit>("Descrizionex")->setText(QStringLiteral("FATT.7 Del 05/03/24"));
    auto* pagine = static_cast<QTabWidget*>(f->SSTab2());
    // The key goes to whichever widget has the focus at that moment, not to a fixed one, so a
    // shortcut that lost the focus would show up at the next press.
    const auto tasto = [](Qt::KeyboardModifiers m) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, m);
        QCoreApplication::processEvents();
    };
    // Each round ends back on page 0, which is where the next starting widget expects to begin.
    for (const char* da : {"Descrizionex", "Conferma"}) {
        SCOPED_TRACE(da);
        w<QWidget>(da)->setFocus();
        ASSERT_EQ(pagine->currentIndex(), 0);
        tasto(Qt::ControlModifier);
        EXPECT_EQ(pagine->currentIndex(), 1);
        // Turning forward puts the focus on the button for a new row, not merely on the page.
        EXPECT_EQ(QApplication::focusWidget(), w<QWidget>("PNuovaRiga"));
        tasto(Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(pagine->currentIndex(), 0);
        EXPECT_TRUE(f->isAncestorOf(QApplication::focusWidget()));
    }
    // A new registration asks before it is dropped, so the test answers here to leave the window
    // clean.
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare i dati inseriti o modificati"), Answer::Yes);
    f->SSTab1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
}

// A page of no use to the registration has no caption: it is not shown as a blank tab. The withholding page shows with
// its withholding.
TEST_F(FattureWindow, NoPageIsShownAsABlankTab) {
    ditta();
    f = apre();
    ASSERT_NE(f, nullptr);
    // Both passes use the same window, so the second also shows that the withholding page can come
    // back after it was hidden. The box is set before "Nuovo", and the pages are inspected after
    // it.
    for (const bool ritenuta : {false, true}) {
        SCOPED_TRACE(ritenuta);
        w<QCheckBox>("RitAcc")->setChecked(ritenuta);
        clicca("Nuovo");
        auto* pagine = static_cast<QTabWidget*>(f->SSTab2());
        QStringList mostrate;
        // Hidden tabs are skipped, since the rule concerns only tabs the user can see.
        for (int t = 0; t < pagine->count(); ++t)
            if (pagine->isTabVisible(t))
                mostrate << pagine->tabText(t);
        // A null QString compares equal to an empty one, so this finds a visible tab without a
        // caption.
        EXPECT_FALSE(mostrate.contains(QString()));
        EXPECT_EQ(mostrate.contains(QStringLiteral("Ritenuta Acconto")), ritenuta);
        EXPECT_EQ(mostrate.size(), ritenuta ? 3 : 2);
        // The question comes even though no field was filled in: a new registration is not left
        // silently. Going back each time lets the next pass start with its own "Nuovo".
        dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare i dati inseriti o modificati"),
                              Answer::Yes);
        f->SSTab1()->setCurrentIndex(0);
        QCoreApplication::processEvents();
    }
}

// The row editor from the keyboard: Enter confirms the row (the taxable amount's VAT proposed as on any exit) and opens
// the next one; Escape leaves an untouched new row or a stored one without a word, and asks before it drops a new row
// with data.
TEST_F(FattureWindow, EnterConfirmsTheRowAndEscapeLeavesIt) {
    ditta();
    f = apre();
    ASSERT_NE(f, nullptr);
    // Key presses need a real focus widget, so the window must be shown before the keyboard is
    // used.
    f->show();
    clicca("Nuovo");
    imposta("Contox", QStringLiteral("F1"));
    w<QLineEdit>("Descrizionex")->setText(QStringLiteral("FATT.7 Del 05/03/24"));
    auto* frame = w<QGroupBox>("FrameRiga");
    auto* griglia = w<QTableWidget>("GrigliaRighe");
    const auto tasto = [](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    };
    clicca("PNuovaRiga");
    QCoreApplication::processEvents();
    // Leave::Stay keeps the focus in the field. Enter alone then has to do what leaving the field
    // does, or the row would be stored without its VAT.
    testing_support::type(f, "Imponibile", QStringLiteral("1000"), testing_support::Leave::Stay);
    tasto(Qt::Key_Return);
    ASSERT_EQ(griglia->rowCount(), 1);
    // The VAT is read from the registration itself rather than from the field: 22% of 1000 is 220.
    EXPECT_EQ(f->registrazione().Righe.front().Iva, *Money::parse(u"220"));
    ASSERT_TRUE(frame->isVisible()) << "the next row is open";
    EXPECT_TRUE(frame->isAncestorOf(QApplication::focusWidget()));
    // The editor is already on another new row, not still on the one just confirmed.
    EXPECT_EQ(w<QLabel>("L_nuova_vecchiariga")->text(), QStringLiteral("nuova riga"));

    tasto(Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible()) << "an untouched new row is left without a word";
    // With the editor closed the focus goes back to the button, so the next row can again be
    // opened from the keyboard.
    EXPECT_EQ(QApplication::focusWidget(), w<QWidget>("PNuovaRiga"));

    clicca("PNuovaRiga");
    QCoreApplication::processEvents();
    // A description alone is enough for the new row to count as holding data, so Escape now asks.
    testing_support::type(f, "Descrizione", QStringLiteral("trasporto"), testing_support::Leave::Stay);
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione RIGA ?"), Answer::No);
    tasto(Qt::Key_Escape);
    EXPECT_TRUE(frame->isVisible()) << "kept on No";
    // The same row is tried again after No, this time with Yes; the grid must still hold only the
    // first row.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione RIGA ?"), Answer::Yes);
    tasto(Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(griglia->rowCount(), 1);

    // Enter on the grid opens the row of the current cell, so both the focus and the cell are set
    // first.
    griglia->setFocus();
    griglia->setCurrentCell(0, 0);
    tasto(Qt::Key_Return);
    ASSERT_TRUE(frame->isVisible());
    EXPECT_EQ(w<QLabel>("L_nuova_vecchiariga")->text(), QStringLiteral("riga esistente"));
    testing_support::type(f, "Imponibile", QStringLiteral("5"), testing_support::Leave::Stay);
    tasto(Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible()) << "a stored row's edit is dropped without a word";
    // The 5 typed into the editor never reached the registration, which still holds 1000.
    EXPECT_EQ(f->registrazione().Righe.front().Imponibile, *Money::parse(u"1000"));
    EXPECT_EQ(dialogs.pending(), 0u);

    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare i dati inseriti o modificati"), Answer::Yes);
    f->SSTab1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
}

// A stored registration only looked at is left without the question; a changed field still asks it.
TEST_F(FattureWindow, AStoredRegistrationOnlyLookedAtIsLeftWithoutTheQuestion) {
    ditta();
    // Stored through the rules before the window opens, so that it is opened as an existing
    // registration and not as a new one.
    const qint32 n = registra("A", "F", "F1", 7, QDate(ge.Anno, 3, 5), "COSTI", "100", "22", QStringLiteral("FATT.7"));
    f = apre();
    ASSERT_NE(f, nullptr);
    // The unchanged pass comes first and leaves the registration as stored, so the second pass can
    // open the same number again.
    for (const bool cambia : {false, true}) {
        SCOPED_TRACE(cambia);
        imposta("Rt1", n);
        clicca("apri");
        ASSERT_TRUE(f->schedaAperta());
        // Turning to the second page and back is part of looking; it must not count as a change.
        static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
        static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(0);
        if (cambia) {
            // Here type leaves the field in its default way, unlike the row tests, which ask it to
            // stay.
            testing_support::type(f, "Descrizionex", QStringLiteral("FATT.7 bis"));
            dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare i dati inseriti o modificati"),
                                  Answer::Yes);
        }
        f->SSTab1()->setCurrentIndex(0);
        QCoreApplication::processEvents();
        EXPECT_FALSE(f->schedaAperta());
        // Zero pending messages means the question was really shown in the pass that expects it.
        EXPECT_EQ(dialogs.pending(), 0u);
    }
}

// A stored registration with a line being typed is left only on the user's word.
TEST_F(FattureWindow, AStoredRegistrationWithALineBeingTypedAsksBeforeItIsLeft) {
    ditta();
    const qint32 n = registra("A", "F", "F1", 7, QDate(ge.Anno, 3, 5), "COSTI", "100", "22", QStringLiteral("FATT.7"));
    f = apre();
    ASSERT_NE(f, nullptr);
    imposta("Rt1", n);
    clicca("apri");
    ASSERT_TRUE(f->schedaAperta());
    clicca("PNuovaRiga");
    QCoreApplication::processEvents();
    // The amount is still in the row editor and not in the registration, so this covers a question
    // raised by the open line alone.
    testing_support::type(f, "Imponibile", QStringLiteral("50"), testing_support::Leave::Stay);
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare i dati inseriti o modificati"), Answer::No);
    // On No the change of tab is taken back: the registration stays open, with the line as it was.
    f->SSTab1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->schedaAperta());
    // isHidden() looks only at the frame's own state, so the check does not depend on the window
    // around it being shown.
    EXPECT_FALSE(w<QGroupBox>("FrameRiga")->isHidden()) << "the line stays open on No";
    EXPECT_EQ(dialogs.pending(), 0u);
    // A second attempt, answered Yes, shows that the earlier No did not block leaving for good.
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare i dati inseriti o modificati"), Answer::Yes);
    f->SSTab1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->schedaAperta());
}

// The withholding tab offers the kinds of table Ritenute: a kind fills its causal, its account and its rate of the
// taxable total; a kind that names neither leaves what the user typed.
TEST_F(FattureWindow, AWithholdingKindFillsItsCausalAccountAndAmount) {
    ditta();
    db->Execute(
        QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('ERARIO', 'Erario c/ritenute', 'P')"));
    db->Execute(QStringLiteral("INSERT INTO Causali (Cod, Descrizione) VALUES ('RIF', 'Ritenuta a fornitore')"));
    // Only changes an existing row, so kind 20 must already be in the company's table; without it
    // the proposals checked below would not appear.
    db->Execute(QStringLiteral("UPDATE Ritenute SET Causale = 'RIF', Conto = 'ERARIO' WHERE Cod = '20'"));
    f = apre();
    ASSERT_NE(f, nullptr);
    // Ticked before "Nuovo", because the new registration shows its withholding page according to
    // this box.
    w<QCheckBox>("RitAcc")->setChecked(true);
    clicca("Nuovo");
    imposta("Contox", QStringLiteral("F1"));
    w<QLineEdit>("Descrizionex")->setText(QStringLiteral("Parcella 12"));
    clicca("PNuovaRiga");
    // The withholding is worked out on the taxable total, so the line has to be confirmed before a
    // kind is chosen.
    imposta("Imponibile", QVariant::fromValue(*Money::parse(u"1234.56")));
    emit w<IDati>("Imponibile")->LostFocus();
    clicca("ConfermaRiga");

    imposta("TipoRitAcc1", QStringLiteral("20"));
    EXPECT_EQ(w<Rt>("CausaleRitAcc1")->Value().toString(), u"RIF");
    EXPECT_EQ(w<Rt>("ContoRitAcc1")->Value().toString(), u"ERARIO");
    // 20% of 1234.56 is 246.912, rounded to 246.91. Taken on the total with VAT, 1506.16, it would
    // be 301.23, so the amount also shows which base is used.
    EXPECT_EQ(w<IDati>("ImportoRitAcc1")->Value().value<Money>(), *Money::parse(u"246.91"));

    // Both fields are filled before the kind is chosen; otherwise there would be nothing for the
    // choice to overwrite, and the test would prove nothing.
    imposta("CausaleRitAcc2", QStringLiteral("RIF"));
    imposta("ContoRitAcc2", QStringLiteral("ERARIO"));
    imposta("TipoRitAcc2", QStringLiteral("4")); // 4 %, no causal nor account of its own
    EXPECT_EQ(w<Rt>("CausaleRitAcc2")->Value().toString(), u"RIF");
    EXPECT_EQ(w<Rt>("ContoRitAcc2")->Value().toString(), u"ERARIO");
    // 4% of 1234.56 is 49.3824, rounded to 49.38: the amount is filled even when the causal and
    // the account are left alone.
    EXPECT_EQ(w<IDati>("ImportoRitAcc2")->Value().value<Money>(), *Money::parse(u"49.38"));
}

// At 1366x768, maximised, the withholding page shows its labels and its codes whole.
TEST_F(FattureWindow, TheWithholdingPageFitsALaptopScreen) {
    ditta();
    db->Execute(QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('050', 'Erario c/ritenute', 'P')"));
    db->Execute(QStringLiteral("INSERT INTO Causali (Cod, Descrizione) VALUES ('RIF', 'Ritenuta a fornitore')"));
    // The main window sets the space available; the registration window is maximised inside it
    // through its parent widget.
    general->setGeometry(0, 0, 1366, 768);
    f = apre();
    ASSERT_NE(f, nullptr);
    f->parentWidget()->showMaximized();
    w<QCheckBox>("RitAcc")->setChecked(true);
    clicca("Nuovo");
    imposta("Contox", QStringLiteral("F1"));
    w<QLineEdit>("Descrizionex")->setText(QStringLiteral("Parcella 12"));
    // Both withholdings are filled in, so cut codes show up as well as cut labels.
    for (const char* n : {"1", "2"}) {
        imposta((QByteArray("TipoRitAcc") + n).constData(), QStringLiteral("20"));
        imposta((QByteArray("CausaleRitAcc") + n).constData(), QStringLiteral("RIF"));
        imposta((QByteArray("ContoRitAcc") + n).constData(), QStringLiteral("050"));
    }
    // The page is reached as the grandparent of one of its fields, so it depends on how the fields
    // are nested. The check below stops the test if that widget is not a page of the tab.
    QWidget* pagina = w<QWidget>("ContoRitAcc1")->parentWidget()->parentWidget();
    auto* pagine = static_cast<QTabWidget*>(f->SSTab2());
    ASSERT_GE(pagine->indexOf(pagina), 0);
    pagine->setCurrentWidget(pagina);
    // Handling one round of layout events can post more of them, so several rounds run before
    // anything is measured.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::cutTexts(pagina).join(u'\n').toStdString(), "");
    // A minimum height above the real one would mean that the page's contents are squeezed or cut.
    EXPECT_LE(pagina->minimumSizeHint().height(), pagina->height());
    // The fields are visited one withholding at a time: all of the first, then all of the second.
    EXPECT_EQ(testing_support::tabFields(pagina).join(u' ').toStdString(),
              "TipoRitAcc1 CausaleRitAcc1 ContoRitAcc1 ImportoRitAcc1 TipoRitAcc2 CausaleRitAcc2 ContoRitAcc2 "
              "ImportoRitAcc2");
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(pagina).join(u','), QString());
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare i dati inseriti o modificati"), Answer::Yes);
    f->SSTab1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
}

// The line's job comes from the job look-up, opened on every customer's jobs, or is typed.
TEST_F(FattureWindow, TheLineJobIsPickedInTheJobLookUpOrTyped) {
    ditta();
    db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C1', 'Rossi'), ('C2', 'Bianchi')"));
    // Three jobs in three states, of two customers: two jobs are offered by the look-up, and job
    // 7, in state 90, is not.
    db->Execute(QStringLiteral("INSERT INTO Commesse (NumDoc, Cliente, RifInt, Stato) VALUES (5, 'C1', 'cantiere', "
                               "'10'), (6, 'C2', 'officina', '00'), (7, 'C2', 'chiusa', '90')"));
    f = apre();
    ASSERT_NE(f, nullptr);
    clicca("Nuovo");
    imposta("Contox", QStringLiteral("F1"));
    w<QLineEdit>("Descrizionex")->setText(QStringLiteral("FATT.7"));
    clicca("PNuovaRiga");
    Rt* commessa = w<Rt>("Commessa");
    const auto scelta = jobs_test::scegliCommessa(commessa, 1);
    // The registration is a supplier's, so its party must not be used to narrow the jobs.
    EXPECT_EQ(scelta.cliente.toStdString(), "") << "no customer filter";
    EXPECT_EQ(scelta.elencate, 2) << "the jobs not closed, of any customer";
    // Picking in the look-up brings over both the job's number and its internal reference, shown
    // as the description.
    EXPECT_EQ(commessa->Value().toInt(), 6);
    EXPECT_EQ(commessa->Descrizione()->text(), QStringLiteral("officina"));
    imposta("Imponibile", QVariant::fromValue(*Money::parse(u"100")));
    emit w<IDati>("Imponibile")->LostFocus();
    clicca("ConfermaRiga");
    ASSERT_EQ(f->registrazione().Righe.size(), 1u);
    // Confirming the row carries the job from the editor into the registration's line.
    EXPECT_EQ(f->registrazione().Righe[0].Commessa, 6);

    // A typed job is looked up at once; one that does not exist is told under the field, which keeps the number.
    emit w<QTableWidget>("GrigliaRighe")->cellDoubleClicked(0, 0);
    // Job 7 was left out of the look-up's list above, yet it is found when its number is typed.
    imposta("Commessa", 7);
    EXPECT_EQ(commessa->Descrizione()->text(), QStringLiteral("chiusa")) << "closed jobs are still found";
    // No job 99 was inserted. The field keeps the number and only the description tells the user,
    // so nothing typed is lost.
    imposta("Commessa", 99);
    EXPECT_EQ(commessa->Descrizione()->text(), QStringLiteral("NON ESISTE"));
    EXPECT_EQ(commessa->Value().toInt(), 99);
}

// After the confirmation's message, a payment code that keeps its due dates opens the due-date dialog on the
// registration just saved; any other code goes straight back to the opening tab.
TEST_F(FattureWindow, APaymentCodeThatKeepsDueDatesShowsThemAfterTheConfirmation) {
    ditta();
    // The two codes differ in AggiornaScad, 1 for RD and 0 for CO, and this decides whether the
    // dialog appears. Both have NumeroSc 1, hence the single due date expected below.
    db->Execute(QStringLiteral(
        "INSERT INTO Pagamento (Cod, Descrizione, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, GiornoSc, "
        "Mese, CODPAGIVA, Conto, Causale) VALUES ('RD', 'Rimessa diretta', '01', 1, 0, 1, 1, 31, 0, '', '', ''), "
        "('CO', 'Contanti', '01', 0, 0, 1, 1, 31, 0, '', '', '')"));
    // The due-date list names the party from the look-up union of accounts and parties.
    db->Execute(QStringLiteral("INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('F1', 'F', "
                               "'Fornitore uno')"));
    f = apre();
    ASSERT_NE(f, nullptr);
    const struct {
        const char* pagamento;
        bool dialogo;
    } casi[] = {{"RD", true}, {"CO", false}};
    // Counts the confirmed registrations, which predicts the entry number in each message: 1 for
    // RD, 2 for CO.
    qint32 articolo = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.pagamento);
        clicca("Nuovo");
        imposta("Contox", QStringLiteral("F1"));
        imposta("Pagamento", QString::fromLatin1(c.pagamento));
        w<QLineEdit>("Descrizionex")->setText(QStringLiteral("FATT.8"));
        imposta("NFat", 8);
        imposta("DtFat", QDate(ge.Anno, 3, 5));
        clicca("PNuovaRiga");
        imposta("Imponibile", QVariant::fromValue(*Money::parse(u"100")));
        emit w<IDati>("Imponibile")->LostFocus();
        clicca("ConfermaRiga");
        ++articolo;

        bool visto = false;
        QStringList dati;
        int scadenze = -1;
        // The due-date dialog is modal and blocks the click on "Conferma", so the checks are
        // queued beforehand and run inside the dialog's own event loop. The lambda holds
        // references to locals of this round, so it must have run before the round ends.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<duedates::ScadenzeModifica*>(QApplication::activeModalWidget());
            // With a code that opens no dialog the timer finds no such window, and visto stays
            // false.
            if (!d)
                return;
            visto = true;
            EXPECT_EQ(dialogs.pending(), 0u) << "the confirmation's message comes first";
            for (const char* campo : {"SoloArticolo", "SoloRiva", "SoloNfat", "DescrizioneX"})
                dati << d->campo<IDati>(QString::fromLatin1(campo))->Value().toString();
            scadenze = d->campo<Grid>(QStringLiteral("Griglia"))->RecordCount();
            // Closing the dialog is what lets the click on "Conferma" return.
            d->close();
        });
        dialogs.expectMessage(QStringLiteral("Articolo contabile n.%1 Registro iva A").arg(articolo));
        clicca("Conferma");
        // Runs the timer if it is still waiting, before the variables it refers to go out of
        // scope.
        QCoreApplication::processEvents();
        ASSERT_EQ(visto, c.dialogo);
        EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
        if (!c.dialogo)
            continue;
        // For entry 1 of 2024 this reads "1|A|8|FATT. 8 Del 05/03/2024". The description shown by
        // the dialog has a space and a full year, unlike the "FATT.8" typed in the header.
        EXPECT_EQ(dati.join(u'|'), QStringLiteral("%1|A|8|FATT. 8 Del 05/03/%2").arg(articolo).arg(ge.Anno));
        EXPECT_EQ(scadenze, 1);
    }
}

// Works through the header field by field in one new sale. Each block starts from the values the
// block before it left, so the order of the steps matters.
TEST_F(FattureWindow, HeaderFieldsProposeFromThePartyAndKeepTheDescriptionInStep) {
    ditta();
    // The customer brings payment code RB and a set EP flag, the two values the header is expected
    // to take over.
    db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto, Pagamento, EP) VALUES ('C1', 'Cliente uno', "
                               "'200', 'RB', 1)"));
    db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Descrizione, AggiornaScad) VALUES ('RB', 'Ri.Ba.', 1), "
                               "('RD', 'Rimessa', 0)"));
    f = apre();
    ASSERT_NE(f, nullptr);
    // The register is changed before "Nuovo", so the new registration is a sale.
    imposta("RivaX", QStringLiteral("V"));
    clicca("Nuovo");
    EXPECT_EQ(w<IDati>("NFat")->Value().toInt(), 1) << "a sale proposes the next protocol as invoice number";

    // RD is typed first so that the customer's RB has something to replace.
    imposta("Pagamento", QStringLiteral("RD"));
    imposta("Contox", QStringLiteral("C1"));
    EXPECT_EQ(w<Rt>("Pagamento")->Value().toString(), u"RB") << "the customer's code replaces the one typed";
    EXPECT_TRUE(w<IDati>("Ep")->Value().toBool());
    // The notice belongs to codes with AggiornaScad set, as RB has here; it goes away once the
    // code is emptied and the field left.
    EXPECT_TRUE(w<QLabel>("Label3")->text().startsWith(QStringLiteral("con questo codice pagamento")));
    EXPECT_FALSE(w<QLabel>("Label3")->isHidden());
    imposta("Pagamento", QString());
    emit w<Rt>("Pagamento")->LostFocus();
    EXPECT_TRUE(w<QLabel>("Label3")->isHidden());

    // An empty invoice date takes the registration date; an empty description is composed without asking.
    imposta("Dt", QDate(ge.Anno, 3, 6));
    emit w<IDati>("Dt")->LostFocus();
    EXPECT_EQ(w<IDati>("DtFat")->Value().toDate(), QDate(ge.Anno, 3, 6));
    imposta("DtFat", QDate(ge.Anno, 3, 5));
    // GotFocus, the new value and LostFocus are sent in the order of a user's visit to the field,
    // since the checks on leaving depend on the value having changed.
    emit w<IDati>("NFat")->GotFocus();
    imposta("NFat", 7);
    emit w<IDati>("NFat")->LostFocus();
    // Composed descriptions carry a two-digit year: 2024 gives "24".
    const QString anno = QString::number(ge.Anno).right(2);
    EXPECT_EQ(w<QLineEdit>("Descrizionex")->text(), QStringLiteral("FATT.7 Del 05/03/") + anno);

    emit w<IDati>("NFat")->GotFocus();
    imposta("NFat", 8);
    // The description is no longer empty, so it is replaced only after a Yes.
    dialogs.expectMessage(QStringLiteral("E'stato modificato il n.fattura"), Answer::Yes);
    emit w<IDati>("NFat")->LostFocus();
    EXPECT_EQ(w<QLineEdit>("Descrizionex")->text(), QStringLiteral("FATT.8 Del 05/03/") + anno);

    emit w<IDati>("DtFat")->GotFocus();
    // The 9th is after the registration date of the 6th, so a warning comes first and then the
    // question about the description. The answer No keeps the 05/03 text, although the new date
    // itself stays in its field.
    imposta("DtFat", QDate(ge.Anno, 3, 9));
    dialogs.expectMessage(QStringLiteral("data fattura successiva alla data registrazione"));
    dialogs.expectMessage(QStringLiteral("E'stata modificata la data"), Answer::No);
    emit w<IDati>("DtFat")->LostFocus();
    EXPECT_EQ(w<QLineEdit>("Descrizionex")->text(), QStringLiteral("FATT.8 Del 05/03/") + anno);

    // Leaving the header tells each missing field and comes back; the description cannot be composed without an
    // invoice date.
    imposta("Contox", QString());
    // Without an invoice date the description cannot fill itself in, so both missing fields are
    // reported, the party first.
    imposta("DtFat", QVariant());
    w<QLineEdit>("Descrizionex")->clear();
    dialogs.expectMessage(QStringLiteral("inserire il conto/cliente/fornitore prima di passare"));
    dialogs.expectMessage(QStringLiteral("compilare il campo descrizione prima di passare"));
    // The change of page is refused, and the tab is back on the header once the messages are
    // closed.
    f->findChild<QvTab*>(QStringLiteral("SSTab2"))->setTab(1);
    EXPECT_EQ(f->findChild<QvTab*>(QStringLiteral("SSTab2"))->currentIndex(), 0);
}

// A purchase whose invoice number field is passed over before the number is typed: the description waits for the
// number, and the posting and the due date carry the one made from it.
TEST_F(FattureWindow, ThePurchasesDescriptionIsMadeFromTheNumberTypedAfterwards) {
    ditta();
    db->Execute(QStringLiteral(
        "INSERT INTO Pagamento (Cod, Descrizione, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, GiornoSc, "
        "Mese, CODPAGIVA, Conto, Causale) VALUES ('RD', 'Rimessa diretta', '01', 1, 0, 1, 1, 31, 0, '', '', '')"));
    f = apre();
    ASSERT_NE(f, nullptr);
    clicca("Nuovo");
    imposta("Contox", QStringLiteral("F1"));
    imposta("Pagamento", QStringLiteral("RD"));
    // Leaving the registration date also fills the empty invoice date with the 6th, which is where
    // the date in the expected text comes from.
    imposta("Dt", QDate(ge.Anno, 3, 6));
    emit w<IDati>("Dt")->LostFocus();
    // The field is entered and left without a number. No description may be made from a zero, as
    // it would then be kept and carried into the postings.
    emit w<IDati>("NFat")->GotFocus();
    emit w<IDati>("NFat")->LostFocus();
    EXPECT_EQ(w<QLineEdit>("Descrizionex")->text(), QString()) << "no number yet";
    dialogs.expectMessage(QStringLiteral("compilare il campo descrizione prima di passare"));
    f->findChild<QvTab*>(QStringLiteral("SSTab2"))->setTab(1);
    EXPECT_EQ(f->findChild<QvTab*>(QStringLiteral("SSTab2"))->currentIndex(), 0) << "the rows wait for it too";
    // A second visit, now with the number typed; the description is still empty, so it is composed
    // without a question.
    emit w<IDati>("NFat")->GotFocus();
    imposta("NFat", 41);
    emit w<IDati>("NFat")->LostFocus();
    const QString attesa = QStringLiteral("FATT.41 Del 06/03/") + QString::number(ge.Anno).right(2);
    EXPECT_EQ(w<QLineEdit>("Descrizionex")->text(), attesa);

    clicca("PNuovaRiga");
    imposta("Imponibile", QVariant::fromValue(*Money::parse(u"100")));
    emit w<IDati>("Imponibile")->LostFocus();
    clicca("ConfermaRiga");
    bool scadenzeMostrate = false;
    // Queued before the click, because the due-date dialog that follows the confirmation is modal
    // and has to be closed from inside its own loop.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<duedates::ScadenzeModifica*>(QApplication::activeModalWidget())) {
            scadenzeMostrate = true;
            d->close();
        }
    });
    dialogs.expectMessage(QStringLiteral("Articolo contabile n.1 Registro iva A"));
    clicca("Conferma");
    QCoreApplication::processEvents();
    EXPECT_TRUE(scadenzeMostrate);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Movimenti WHERE NumDoc = 1")).toInt(), 3);
    // Joining the distinct descriptions gives the expected text only if the rows all carry that
    // same one; a stray second text would appear after a comma.
    EXPECT_EQ(
        valore(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT Descrizione) FROM Movimenti WHERE NumDoc = 1")).toString(),
        attesa);
    // Due dates are kept in a database of their own, so they need a separate connection, closed
    // again at the end.
    auto scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
    auto rs = scad->OpenRecordSet(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT Descrizione) FROM Scadenze WHERE "
                                                 "Articolo = 1"),
                                  true);
    EXPECT_EQ(rs->mFields().Item(0).Value().toString(), attesa);
    rs->mClose();
    scad->mClose();
}

// A zero in the protocol or entry number of an opened registration means "no number", and leaving
// the field brings back the stored one; another number is taken as forced.
TEST_F(FattureWindow, NumbersLeftAtZeroGoBackToTheStoredOnes) {
    ditta();
    ASSERT_EQ(registra("A", "F", "F1", 7, QDate(ge.Anno, 3, 5), "COSTI", "100", "22", QStringLiteral("FATT.7")), 1);

    f = apre();
    ASSERT_NE(f, nullptr);
    // Opened through Rt2 this time, the other of the two opening fields.
    imposta("Rt2", 1);
    clicca("apri");
    for (const char* campo : {"NProt", "NumDoc"}) {
        imposta(campo, 0);
        emit w<IDati>(campo)->LostFocus();
        EXPECT_EQ(w<IDati>(campo)->Value().toInt(), 1) << campo;
        // Both stored numbers are 1, so 5 is clearly a forced value, and it must survive leaving
        // the field.
        imposta(campo, 5);
        emit w<IDati>(campo)->LostFocus();
        EXPECT_EQ(w<IDati>(campo)->Value().toInt(), 5) << campo << " a forced number stays";
    }
    // On an opened registration the invoice date changes nothing but its own check.
    emit w<IDati>("DtFat")->GotFocus();
    // In a new registration this change would ask about the description; here no message is
    // expected and the text stays as stored.
    imposta("DtFat", QDate(ge.Anno, 3, 1));
    emit w<IDati>("DtFat")->LostFocus();
    EXPECT_EQ(w<QLineEdit>("Descrizionex")->text(), u"FATT.7");
}

// Compares the menu entries before, during and after the window is open, so an entry that was
// already disabled must come back disabled and not enabled.
TEST_F(FattureWindow, WhileOpenItClosesInvoicingAndTheDueDateEntries) {
    ditta();
    QMap<QString, bool> prima;
    for (QAction* a : general->apreActions())
        prima.insert(a->objectName(), a->isEnabled());
    // Makes sure this entry starts enabled; otherwise finding it disabled later would prove
    // nothing.
    ASSERT_TRUE(prima.value(QStringLiteral("ApreRiba")));
    f = apre();
    ASSERT_NE(f, nullptr);
    for (QAction* a : general->apreActions())
        if (a->objectName() == u"ApreFattureCli" || a->objectName() == u"ApreRiba") {
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        }
    f->close();
    QCoreApplication::processEvents();
    // The whole list is compared, not just the two entries checked above, so a side effect on
    // another one would be caught.
    for (QAction* a : general->apreActions())
        EXPECT_EQ(a->isEnabled(), prima.value(a->objectName())) << a->objectName().toStdString();
}

TEST_F(FattureWindow, AnotherWindowOpensASaleOnItsOwnRegister) {
    ditta();
    db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C1', 'Cliente uno', '200')"));
    // The first entry of the company and the first on register V, so both its entry number and its
    // protocol are 1.
    const qint32 numero = registra("V", "C", "C1", 41, QDate(ge.Anno, 4, 2), "RICAVI", "1600", "352",
                                   QStringLiteral("FATT.41 Del 02/04"));

    f = apre();
    ASSERT_NE(f, nullptr);
    // The window stands on A, so showing the sale requires it to change register by itself.
    ASSERT_EQ(w<Rt>("RivaX")->Value().toString(), u"A");
    dialogs.expectMessage(QStringLiteral("Vedere la registrazione contabile ?"), Answer::Yes);
    shell::EuroLire::VediRegistrazioneContabile(ge, QStringLiteral("V"), numero, ge.Anno);
    EXPECT_EQ(w<Rt>("RivaX")->Value().toString(), u"V");
    EXPECT_TRUE(f->SSTab1()->tabText(1).startsWith(QStringLiteral("articolo contabile 1 Reg.Iva V N.Protocollo 1")));
    // The party field follows the kind of party: it is captioned for a customer here.
    EXPECT_EQ(w<Rt>("Contox")->Caption(), QStringLiteral("Cliente"));
    EXPECT_EQ(w<Rt>("Contox")->Value().toString(), u"C1");
    EXPECT_EQ(w<IDati>("NFat")->Value().toInt(), 41);
    EXPECT_EQ(w<QTableWidget>("GrigliaRighe")->rowCount(), 1);
    // Amounts in the user's format, as everywhere else.
    EXPECT_EQ(w<QTableWidget>("GrigliaRighe")->item(0, 4)->text(), QStringLiteral("1.600,00"));
    // The invoice total is the taxable amount plus VAT: 1600 + 352 = 1952.
    EXPECT_EQ(w<QLabel>("TotFat")->text(), QStringLiteral("1.952,00"));
}

TEST_F(FattureWindow, ANewRegistrationOnAVentilationRegisterAddsItsVatCodeOnceAndSaysSo) {
    ditta();
    db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('CV', 'Ventilati', "
                               "'07', 'IVACV')"));
    f = apre();
    ASSERT_NE(f, nullptr);
    imposta("RivaX", QStringLiteral("CV"));
    // The code ZCOR is not among those ditta() inserts. Starting a registration on a register of
    // type 07 creates it, and the user is told.
    dialogs.expectMessage(QStringLiteral("Verrà creato un codice iva 'ZCOR'"));
    clicca("Nuovo");
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(valore(QStringLiteral("SELECT Descrizione FROM CodiciIva WHERE Cod = 'ZCOR'")).toString(),
              u"VENTILZ.CORRISP.");
}

TEST_F(FattureWindow, ARegisterWithoutVatAccountIsRefusedWhenChosen) {
    ditta();
    db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('N', 'Nuovo', '01', "
                               "'')"));
    f = apre();
    ASSERT_NE(f, nullptr);
    // The refusal comes as soon as the register is chosen, before "Nuovo", and the field is
    // emptied so that the unusable register cannot stay selected.
    dialogs.expectMessage(QStringLiteral("Sul registro iva N Nuovo\r\nbisogna inserire il conto iva"));
    imposta("RivaX", QStringLiteral("N"));
    EXPECT_EQ(w<Rt>("RivaX")->Value().toString(), QString());
}

// An opened registration is held against every other window and workstation until it is confirmed, dropped by going
// back to the first tab, deleted or closed with its window; a second window stands for another workstation here.
TEST_F(FattureWindow, AnOpenedRegistrationIsHeldUntilItIsLetGo) {
    ditta();
    auto* altra = new Fatture(ge);
    // A name of its own keeps this window apart from the one that apre() looks up as "Fatture".
    altra->setObjectName(QStringLiteral("AltraFatture"));
    ASSERT_TRUE(ge.ApreForm(altra, 0, {}, 0));
    // Opens by entry number and reports success by whether the window moved to the registration's
    // page. The second opening field is cleared first, so a value left there cannot choose another
    // registration.
    auto apreIn = [&](Fatture* x, qint32 numero) {
        shell::impostaValoreCampo(x->Rt1(), numero);
        shell::impostaValoreCampo(x->findChild<QWidget*>(QStringLiteral("Rt2")), QVariant()); // by entry number
        x->Apri_Click();
        return x->SSTab1()->currentIndex() == 1;
    };
    // Only opened, never changed: the registration is let go without the leaving question.
    auto chiudeSenzaSalvare = [] {};

    // Each entry is one way of letting go of a registration. The lambdas refer to f itself, so
    // they act on the window current in their round, even after it was opened again.
    const struct {
        const char* come;
        std::function<void()> lascia;
    } modi[] = {
        {"confermata",
         [&] {
             dialogs.expectMessage(QStringLiteral("Registrazione iva effettuata"));
             clicca("Conferma");
         }},
        {"lasciata tornando alla prima scheda",
         [&] {
             chiudeSenzaSalvare();
             f->SSTab1()->setCurrentIndex(0);
         }},
        {"eliminata",
         [&] {
             dialogs.expectMessage(QStringLiteral("Conferma eliminazione ARTICOLO CONTABILE ?"), Answer::Yes);
             dialogs.expectMessage(QStringLiteral("eliminato"));
             clicca("Elimina");
         }},
        {"chiusa con la finestra",
         [&] {
             chiudeSenzaSalvare();
             f->close();
             QCoreApplication::processEvents();
             // The window is gone after closing, so the pointer is cleared and a later round would
             // open a new one.
             f = nullptr;
         }},
    };
    altra->show();
    for (const auto& modo : modi) {
        SCOPED_TRACE(modo.come);
        if (!f)
            f = apre();
        ASSERT_NE(f, nullptr);
        f->show();
        // Each round stores a registration of its own, because one of the ways deletes it.
        const qint32 numero = registra("A", "F", "F1", 9, QDate(ge.Anno, 4, 2), "COSTI", "100", "22");
        ASSERT_TRUE(apreIn(f, numero));
        dialogs.expectMessage(QStringLiteral("Il record è bloccato"));
        // While f holds the registration the second window gets the message and stays on its first
        // page.
        EXPECT_FALSE(apreIn(altra, numero));
        modo.lascia();
        // False only in the round that deletes the registration: there the second window must fail
        // to open it, and in the others it must succeed.
        const bool esiste =
            valore(QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE NumDoc = ") + QString::number(numero)).toInt() ==
            1;
        EXPECT_EQ(apreIn(altra, numero), esiste) << "free again";
        // The second window lets go as well, so it starts the next round on its first page and
        // holds nothing.
        if (altra->SSTab1()->currentIndex() == 1) {
            chiudeSenzaSalvare();
            altra->SSTab1()->setCurrentIndex(0);
        }
    }
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace

namespace {

// A new purchase with a line on an account for depreciable assets hands that line to a new asset: the asset window
// opens on it with the registration date, and its first row takes the line's amount, references and the supplier.
class CespiteDaFattura : public FattureWindow {
protected:
    // The company is seeded here, so the tests of this class do not call ditta() themselves.
    // Account MACCH carries the Cespite flag, which COSTI lacks, and this is what sets asset lines
    // apart.
    void SetUp() override {
        FattureWindow::SetUp();
        ditta();
        db->Execute(QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP, Cespite) VALUES ('MACCH', 'Macchinari', "
                                   "'P', 1)"));
        db->Execute(QStringLiteral("INSERT INTO CategorieCespiti (Cod, DescrCat, Perc, Perc1) VALUES ('MAC', "
                                   "'Macchinari', 20, 10)"));
        // The supplier's name is made longer than 30 characters, so the shortened note of the
        // asset's row can be checked. There is only one supplier, hence no condition.
        db->Execute(QStringLiteral("UPDATE Fornitori SET RagSoc1 = 'Officine meccaniche riunite del nord srl'"));
        db->Execute(
            QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto, CodIva) VALUES ('C1', 'Cliente uno', '200', "
                           "'22')"));
    }
    // A new registration of the party on register `riva` with one line per account and amount, described "riga 1",
    // "riga 2"..., about to be confirmed.
    void registraRighe(const char* riva, const char* parte, std::initializer_list<std::pair<const char*, int>> righe) {
        // The register must be chosen before "Nuovo", which starts the registration on it.
        imposta("RivaX", QString::fromLatin1(riva));
        clicca("Nuovo");
        imposta("Contox", QString::fromLatin1(parte));
        w<QLineEdit>("Descrizionex")->setText(QStringLiteral("FATT.7"));
        imposta("NFat", 7);
        imposta("DtFat", QDate(ge.Anno, 3, 5));
        // The registration date, the 9th, differs from the invoice date, the 5th, so a test can
        // tell which of the two the asset takes.
        imposta("Dt", QDate(ge.Anno, 3, 9));
        int n = 0;
        for (const auto& [conto, imponibile] : righe) {
            clicca("PNuovaRiga");
            // Replaces the account proposed from the supplier, which would otherwise be COSTI on
            // every row.
            imposta("Conto", QString::fromLatin1(conto));
            w<QLineEdit>("Descrizione")->setText(QStringLiteral("riga %1").arg(++n));
            imposta("Imponibile", QVariant::fromValue(Money::fromUnits(imponibile)));
            emit w<IDati>("Imponibile")->LostFocus();
            clicca("ConfermaRiga");
        }
        // Only the first message is announced here. The caller adds those that follow in their
        // order and then clicks "Conferma".
        dialogs.expectMessage(QStringLiteral("- Registrazione iva effettuata"));
    }
    // Null when no asset window is open, which the tests use as a result in itself.
    assets::Cespiti* cespiti() { return dynamic_cast<assets::Cespiti*>(ge.FormAperta(QStringLiteral("Cespiti"))); }
    // The line is handed to the asset window through stored settings, so reading them shows
    // whether a proposal is still waiting; an empty text means none.
    static QString proposto(const char* chiave) {
        return platform::Settings::get(QStringLiteral("Vorelta"), QStringLiteral("Cesp"), QString::fromLatin1(chiave));
    }
};

TEST_F(CespiteDaFattura, TheFirstAssetLineBecomesTheCostRowOfANewAsset) {
    f = apre();
    ASSERT_NE(f, nullptr);
    // The cost line comes first and two asset lines follow, so the expected "riga 2" and 1000 show
    // that the first line on an asset account is taken, not the first line of all nor the sum of
    // 1500.
    registraRighe("A", "F1", {{"COSTI", 40}, {"MACCH", 1000}, {"MACCH", 500}});
    dialogs.expectMessage(QStringLiteral("E'stato utilizzato un conto relativo all'acquisto di beni "
                                         "ammortizzabili\r\nSi vuole inserire un nuovo cespite ?"),
                          Answer::Yes);
    clicca("Conferma");
    EXPECT_EQ(dialogs.pending(), 0u);
    assets::Cespiti* c = cespiti();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->schedaAperta());
    EXPECT_EQ(c->SSTab1()->tabText(1), QStringLiteral("nuovo cespite"));
    // The asset starts on the registration date, the 9th, and not on the invoice date.
    EXPECT_EQ(shell::valoreCampo(c->controllo(QStringLiteral("Dal"))).toDate(), QDate(ge.Anno, 3, 9));

    shell::impostaValoreCampo(c->controllo(QStringLiteral("Cat")), QStringLiteral("MAC"));
    // The proposal fills the first row when that row is opened, so the checks on its fields come
    // after this call.
    c->PNuovaRiga_Click();
    EXPECT_EQ(shell::valoreCampo(c->controllo(QStringLiteral("Cau"))).toString(), QStringLiteral("100"));
    EXPECT_EQ(shell::valoreCampo(c->controllo(QStringLiteral("Anno"))).toInt(), ge.Anno);
    EXPECT_EQ(shell::valoreCampo(c->controllo(QStringLiteral("Importo"))).value<Money>(), Money::fromUnits(1000));
    EXPECT_EQ(shell::valoreCampo(c->controllo(QStringLiteral("Estremi"))).toString(), QStringLiteral("riga 2"));
    // The supplier's name is cut at 30 characters, which here falls in the middle of "del".
    EXPECT_EQ(shell::valoreCampo(c->controllo(QStringLiteral("Note"))).toString(),
              QStringLiteral("Officine meccaniche riunite de"));
    // Cleared once taken over; left in place, it would fill the first row of the next asset too.
    EXPECT_EQ(proposto("Importo"), QString()) << "the proposal is used once";
    EXPECT_EQ(proposto("Dal"), QString());

    // Taken up and saved, the asset holds the purchase's cost.
    c->ConfermaRiga_Click();
    dialogs.expectMessage(QStringLiteral("NCesp 1 memorizzato"));
    c->Conferma_Click();
    EXPECT_EQ(valore(QStringLiteral("SELECT Importo FROM MovCesp_r WHERE NCesp = 1 AND Cau = '100'")).value<Money>(),
              Money::fromUnits(1000));
    EXPECT_EQ(valore(QStringLiteral("SELECT Dal FROM Cespiti WHERE NCesp = 1")).toDate(), QDate(ge.Anno, 3, 9));
}

// No question for a sale; "No", an asset the user keeps in the asset window, or a user without the asset window's
// rights leave no proposal behind.
TEST_F(CespiteDaFattura, NothingIsHandedOverUnlessANewAssetIsStarted) {
    // Each case names the register, the party, the answer to the question, whether an unsaved
    // asset is already open and the user's rights. None of them may leave a proposal, since a
    // later new asset would pick it up.
    const struct {
        const char* caso;
        const char* riva;
        const char* parte;
        Answer risposta;
        bool tieneCespiteAperto;
        int diritti;
    } casi[] = {
        {"vendita", "V", "C1", Answer::Yes, false, 99},
        {"risposta No", "A", "F1", Answer::No, false, 99},
        {"cespite aperto tenuto", "A", "F1", Answer::Yes, true, 99},
        {"utente senza diritti", "A", "F1", Answer::Yes, false, 50},
    };
    f = apre();
    ASSERT_NE(f, nullptr);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        if (c.tieneCespiteAperto) {
            // Starts an asset with something typed, so the asset window has work to lose when a
            // new asset is asked for; then the registration window is brought back to the front.
            auto* aperta = dynamic_cast<assets::Cespiti*>(ge.ApreForm(QStringLiteral("Cespiti")));
            ASSERT_NE(aperta, nullptr);
            aperta->Nuovo_Click();
            shell::impostaValoreCampo(aperta->controllo(QStringLiteral("Descrizione")), QStringLiteral("in corso"));
            ge.ApreForm(f);
        }
        registraRighe(c.riva, c.parte, {{"MACCH", 1000}});
        // The question is tied to purchases: the sale uses the same account MACCH and must not
        // raise it.
        if (QString::fromLatin1(c.riva) == u"A")
            dialogs.expectMessage(QStringLiteral("Si vuole inserire un nuovo cespite ?"), c.risposta);
        // Answering No keeps the asset already being entered, which must also discard the
        // proposal.
        if (c.tieneCespiteAperto)
            dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::No);
        if (c.diritti < 99)
            dialogs.expectMessage(QStringLiteral("non ha i diritti per questa operazione"));
        // Rights are lowered only around the click and put back at once, because the other steps
        // and cases run with full rights.
        ge.Diritti = c.diritti;
        clicca("Conferma");
        ge.Diritti = 99;
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_EQ(proposto("Importo"), QString());
        assets::Cespiti* aperta = cespiti();
        // An asset window may be open afterwards only where the case opened it beforehand.
        EXPECT_EQ(aperta != nullptr, c.tieneCespiteAperto);
        if (aperta) {
            // The text typed earlier is still there, so the open asset was neither replaced nor
            // emptied.
            EXPECT_EQ(shell::valoreCampo(aperta->controllo(QStringLiteral("Descrizione"))).toString(),
                      QStringLiteral("in corso"));
            dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
            // The asset window is closed and its events are run before the next case, which
            // expects to find no such window.
            aperta->parentWidget()->close();
            QCoreApplication::processEvents();
            ge.ApreForm(f);
        }
    }
}

} // namespace
