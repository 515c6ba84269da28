// The year-end windows as the administrator works them from the main menu: the closings and the carry-over with their
// settings kept, the new year and the deletion of a year, the stock carry-over; every page walked from the keyboard.
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Contabilita/yearend/ChiusureAperture.h"
#include "Contabilita/yearend/NuovoEsercizio.h"
#include "Contabilita/yearend/tests/AnnoFixture.h"

#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/IniFile.h"
#include "testing/TabOrder.h"
#include "testing/WindowDriver.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using platform::Answer;

// Drives the real windows: a menu command opens one through apre, its widgets are reached by
// object name with trova, and clicca presses its buttons. The replies to message boxes are queued
// on dialogs before the click that raises them, because the boxes come up while the click is still
// being handled. Results are then read twice over, from the widgets and list of open windows and,
// through a second connection, from the rows written to the accounting file. The tests work in
// 2024, on the entries popolaAnno has put there.
class FinestreAnno : public shell_test::ShellTest {
protected:
    FinestreAnno() : ShellTest(testing_support::TempCompany::Options().inYear(2024)) {}
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        ge.Anno = 2024;
        // The test's own connection to the company's accounting file, used to add rows and to
        // count what the windows have written.
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        yearend_test::popolaAnno(*db);
    }
    void TearDown() override {
        // Closed before the base fixture is taken down, since the connection was opened through ge
        // and on that fixture's company file.
        db->mClose();
        ShellTest::TearDown();
    }
    // The widget is looked up by window name after the events have run, because Clicca hands back
    // no window. The menu entry and the window name are separate: two entries open NuovoEsercizio,
    // on different pages.
    QWidget* apre(const char* voce, const char* finestra) {
        general->Clicca(QString::fromLatin1(voce));
        QCoreApplication::processEvents();
        return ge.FormAperta(QString::fromLatin1(finestra));
    }
    // Gives null when the window has no child of that name and of type W. The tab order test
    // relies on this to recognise a window without pages.
    template <class W = QPushButton> W* trova(QWidget* f, const char* nome) {
        return f->findChild<W*>(QLatin1String(nome));
    }
    void clicca(QWidget* f, const char* nome) { testing_support::click(f, nome); }
    // Takes the first column of the first row as a number, so the query must give one row, as a
    // bare count(*) does. The record set is closed before returning, leaving no read open while
    // the windows write.
    int conta(const QString& sql) {
        auto rs = db->OpenRecordSet(sql, true);
        const int n = rs->mFields().Item(0).Value().toInt();
        rs->mClose();
        return n;
    }
    // Runs the pending events first, so that a close finished from the event loop is seen as done.
    bool chiusa(const char* finestra) {
        QCoreApplication::processEvents();
        return !finestre().contains(QString::fromLatin1(finestra));
    }
    std::unique_ptr<Mdb> db;
};

TEST_F(FinestreAnno, TheClosingsRunFromTheirPagesAndKeepTheirSettings) {
    QWidget* f = apre("ApreChiusureAperture", "ChiusureAperture");
    ASSERT_NE(f, nullptr);
    auto* pagine = trova<QTabWidget>(f, "SSTab1");
    EXPECT_EQ(pagine->currentIndex(), 0);
    // The proposed dates come from the working year 2024: the closing on its last day, the opening
    // balances on the first day of the next.
    EXPECT_EQ(trova<IDati>(f, "DtGiroEcon")->Value().toDate(), QDate(2024, 12, 31));
    EXPECT_EQ(trova<IDati>(f, "DtSaldi")->Value().toDate(), QDate(2025, 1, 1));
    clicca(f, "P_GiroEconomici");
    EXPECT_EQ(pagine->currentIndex(), 2);
    auto* pp = trova<Rt>(f, "C_ProfittiPerdite");
    // Setting the value from code does not move the focus, so LostFocus is emitted by hand to
    // stand for the user leaving the field.
    pp->setValue(QStringLiteral("900.01"));
    emit pp->LostFocus();
    auto* causale = trova<Rt>(f, "Cau_ProfittiPerdite");
    causale->setValue(QStringLiteral("CH"));
    emit causale->LostFocus();
    // Read before the confirmation is clicked: the account must already be in the company's ini
    // file once the field has been left.
    EXPECT_EQ(
        platform::IniFile(company.companyIniPath()).read(QStringLiteral("config"), QStringLiteral("C_ProfittiPerdite")),
        QStringLiteral("900.01"));
    dialogs.expectMessage(QStringLiteral("CONFERMA GIRO CONTI ECONOMICI ?"), Answer::Yes);
    // The year holds 7 entries at the start, so the first free number is 8 and the three closing
    // entries take 8, 9 and 10.
    dialogs.expectMessage(QStringLiteral("Create registrazioni GIRO ECONOMICI - da n.articolo 8 a 10"));
    clicca(f, "pConfermaEconomici");
    EXPECT_TRUE(chiusa("ChiusureAperture"));

    // Opened again: the settings are back; the result is refused a second time, with nothing written.
    f = apre("ApreChiusureAperture", "ChiusureAperture");
    ASSERT_NE(f, nullptr);
    // The account was typed in C_ProfittiPerdite, on another field, and comes back here: both
    // fields show the same setting.
    EXPECT_EQ(trova<Rt>(f, "C_ProfittiPerdite2")->Value().toString(), QStringLiteral("900.01"));
    clicca(f, "P_GiroUtilePerdita");
    trova<Rt>(f, "C_UtilePerdita")->setValue(QStringLiteral("200.09"));
    trova<Rt>(f, "Cau_UtilePerdita")->setValue(QStringLiteral("CH"));
    // The 380 in the question is the result that the closing entries just made have gathered on
    // 900.01.
    dialogs.expectMessage(QStringLiteral("CONFERMA GIRO utile/perdita (380) ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Creata registrazione utile/perdita - articolo n.11"));
    clicca(f, "pConfermaUtile");
    ASSERT_TRUE(chiusa("ChiusureAperture"));
    f = apre("ApreChiusureAperture", "ChiusureAperture");
    clicca(f, "P_GiroUtilePerdita");
    // Both fields are filled in again after the reopening, so this run does not depend on their
    // having been remembered.
    trova<Rt>(f, "C_UtilePerdita")->setValue(QStringLiteral("200.09"));
    trova<Rt>(f, "Cau_UtilePerdita")->setValue(QStringLiteral("CH"));
    // Entry 11 has moved the 380 away, so the amount worked out anew is 0, and even a Yes creates
    // nothing.
    dialogs.expectMessage(QStringLiteral("CONFERMA GIRO utile/perdita (0) ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("è zero: nessuna registrazione utile/perdita creata"));
    clicca(f, "pConfermaUtile");
    // With nothing created the window stays open, whereas the successful run above closed it.
    EXPECT_FALSE(chiusa("ChiusureAperture"));
    // 7 entries at the start, 3 from the closing and 1 from the transfer of the result make 11;
    // the zero run added none.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Articoli WHERE Anno = 2024")), 11);
}

TEST_F(FinestreAnno, TheFinalCarryOverFromTheStartPage) {
    QWidget* f = apre("ApreChiusureAperture", "ChiusureAperture");
    ASSERT_NE(f, nullptr);
    clicca(f, "P_TrasportoSaldiDefinitivo");
    EXPECT_EQ(trova<QTabWidget>(f, "SSTab1")->currentIndex(), 1);
    // apre returns a plain QWidget, and righeSaldi belongs to the window's own class, hence the
    // cast.
    const QStringList righe = dynamic_cast<yearend::ChiusureAperture*>(f)->righeSaldi();
    ASSERT_EQ(righe.size(), 5);
    const QString cassa = righe.first();
    // The rows are laid out in fixed columns: type and code fill positions 0 to 11, the name
    // starts at 13, and the amounts start at 66. The last part is 15 characters long, and 66 + 15
    // gives the 81 checked here.
    EXPECT_EQ(cassa.size(), 81);
    EXPECT_EQ(cassa.left(12), QStringLiteral("P 100.01    "));
    EXPECT_EQ(cassa.mid(13, 5), QStringLiteral("Cassa"));
    EXPECT_EQ(cassa.mid(66), QStringLiteral("|1100         |"));
    // Bianchi (C002) is left out by the user.
    auto* lista = trova<QListWidget>(f, "ListSaldi");
    // Activating a row takes it out of the list, leaving 4 of the 5. The signal is emitted
    // directly in place of a double click or Enter.
    emit lista->itemActivated(lista->item(2));
    EXPECT_EQ(lista->count(), 4);
    trova<Rt>(f, "Contropartita")->setValue(QStringLiteral("200.99"));
    dialogs.expectMessage(QStringLiteral("CONFERMA TRASPORTO SALDI APERTURA"), Answer::Yes);
    // Numbering starts from 1 in the new year, and the four rows left in the list give entries 1
    // to 4.
    dialogs.expectMessage(QStringLiteral("Create registrazioni apertura anno 2025 da n.articolo 1 a n.4"));
    clicca(f, "pConfermaSaldi");
    EXPECT_TRUE(chiusa("ChiusureAperture"));
    // Shows that the row taken out of the list was also left out of the entries written, not just
    // hidden from view.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Movimenti WHERE Anno = 2025 AND Causale = 'APE' AND Conto "
                                   "= 'C002'")),
              0);

    // A second final run offers to replace the first; No leaves it.
    f = apre("ApreChiusureAperture", "ChiusureAperture");
    clicca(f, "P_TrasportoSaldiDefinitivo");
    trova<Rt>(f, "Contropartita")->setValue(QStringLiteral("200.99"));
    dialogs.expectMessage(QStringLiteral("CONFERMA TRASPORTO SALDI APERTURA"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("ci sono già registrazioni di apertura definitive"), Answer::No);
    clicca(f, "pConfermaSaldi");
    // Still the 4 entries of the first run: a second set added would raise the count, and a first
    // set deleted would lower it.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Articoli WHERE Anno = 2025")), 4);
}

TEST_F(FinestreAnno, TheNewYearAndTheDeletionOfAYear) {
    auto* f = dynamic_cast<yearend::NuovoEsercizio*>(apre("ApreNuovoEsercizio1", "NuovoEsercizio"));
    ASSERT_NE(f, nullptr);
    int fine = 0;
    // Replaces the window's hook for ending the program with a counter, so the test can go on
    // after it is called.
    f->fineProgramma = [&fine] { ++fine; };
    EXPECT_EQ(f->SSTab1()->currentIndex(), 1);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Apertura nuovo anno"));
    // 2025 is already among the company's years, so the year proposed is 2026 and not the one
    // after the working year.
    EXPECT_EQ(trova<IDati>(f, "AnnoNuovo")->Value().toInt(), 2026);
    EXPECT_TRUE(trova<IDati>(f, "xEuro")->Value().toBool());
    dialogs.expectMessage(QStringLiteral("CONFERMA CREAZIONE NUOVO ANNO 2026"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Ora il programma verrà chiuso."));
    clicca(f, "pConfermaNuovoAnno");
    EXPECT_EQ(fine, 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM ANNI WHERE Anno = 2026")), 1);
    // The enclosing parent widget is what gets closed. The events are then run so that the next
    // command opens a new window instead of finding this one.
    f->parentWidget()->close();
    QCoreApplication::processEvents();

    f = dynamic_cast<yearend::NuovoEsercizio*>(apre("ApreNuovoEsercizio0", "NuovoEsercizio"));
    ASSERT_NE(f, nullptr);
    // The hook belongs to the window object, so the new window needs it set again; the count
    // carries on from 1.
    f->fineProgramma = [&fine] { ++fine; };
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Eliminazione automatica anno e/o registrazioni"));
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione Anno 2024"), Answer::Yes);
    // The year must be typed in full: "24" is not accepted for 2024, and the deletion stops
    // although the question was answered Yes.
    dialogs.expectInput(QStringLiteral("IMPOSTA QUI L'ANNO"), QStringLiteral("24"));
    clicca(f, "pEliminaAnno");
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Articoli WHERE Anno = 2024")), 7) << "typed wrong: kept";
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione Anno 2024"), Answer::Yes);
    dialogs.expectInput(QStringLiteral("IMPOSTA QUI L'ANNO"), QStringLiteral("2024"));
    dialogs.expectMessage(QStringLiteral("ELIMINAZIONE ANNO EFFETTUATA"));
    clicca(f, "pEliminaAnno");
    // One call came from the new year and one from this deletion, so the mistyped attempt did not
    // end the program.
    EXPECT_EQ(fine, 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Articoli WHERE Anno = 2024")), 0);
    // 2024, 2025 and 2026 were there; without 2024 two are left.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM ANNI")), 2);
}

TEST_F(FinestreAnno, TheStockCarryOver) {
    // The carry-over writes a document of type EI, so that type is set up first. OR REPLACE lets
    // the statement succeed even if the code is already in the table.
    db->Execute(QStringLiteral(
        "INSERT OR REPLACE INTO TipiFattureCli (Cod, Descrizione, CFP) VALUES ('EI', 'Esistenze', 'F')"));
    db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('P1', 'Viti', 'PZ')"));
    // One stock row of 2024, 6 pieces at 2.5: the quantity and the price to be found again on the
    // 2025 document.
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, Anno, NumDoc, Posi, Dt, CodiceRiga, Quantita, "
                               "Prezzo, CS, CausaleMag, Mag) VALUES ('CA', 2024, 1, 10, '2024-03-01 00:00:00', 'P1', "
                               "6, 2.5, 'C', 'CA', '')"));
    QWidget* f = apre("ApreTrasportoEsistenze", "TrasportoEsistenze");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(trova(f, "pConfermaEsistenze")->text(),
              QStringLiteral("Conferma trasporto esistenze dall'anno 2024 sull'anno 2025"));
    // Without a supplier code the click stops at this message, before the confirmation question,
    // and the window stays open for the second attempt.
    dialogs.expectMessage(QStringLiteral("inserire un codice fornitore generico"));
    clicca(f, "pConfermaEsistenze");
    trova<Rt>(f, "FornitoreEsistenze")->setValue(QStringLiteral("F001"));
    dialogs.expectMessage(QStringLiteral("CONFERMA TRASPORTO esistenze"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Creato documento tipo EI N.1 sull'anno 2025"));
    clicca(f, "pConfermaEsistenze");
    EXPECT_TRUE(chiusa("TrasportoEsistenze"));
    // Quantity and price are part of the condition, so the count is 1 only if the row was carried
    // over with both unchanged.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM FattureCli_r WHERE TipoDoc = 'EI' AND Anno = 2025 AND "
                                   "Quantita = 6 AND Prezzo = 2.5")),
              1);
}

// The command of the chart of accounts and of the journal: the window it stands in closes first, and the year-end
// window stays only with no other window open.
TEST_F(FinestreAnno, TheChartOfAccountsAndTheJournalHandOverToTheYearEndWindow) {
    // Only the first element names std::pair: the type of the list is deduced from it, and the
    // second element is converted to that type.
    for (const auto& [voce, finestra] : {std::pair{"ApreConti", "Conti"}, {"ApreMovimenti", "Movimenti"}}) {
        SCOPED_TRACE(finestra);
        QWidget* f = apre(voce, finestra);
        ASSERT_NE(f, nullptr);
        auto* comando = trova(f, "FunzCor15");
        ASSERT_TRUE(comando->isEnabled());
        // The ampersand marks the Alt letter in a button's text and is removed so that the
        // comparison does not depend on which letter has it.
        EXPECT_EQ(comando->text().remove(u'&'), QStringLiteral("operazioni automatiche di apertura e chiusura"));
        EXPECT_TRUE(testing_support::tabChain(f).contains(QStringLiteral("FunzCor15")));
        comando->setFocus();
        QTest::keyClick(comando, Qt::Key_Space);
        // The list must hold the year-end window alone, which also proves that the calling window
        // has gone.
        EXPECT_EQ(finestre(), QStringList{QStringLiteral("ChiusureAperture")});
        QWidget* c = ge.FormAperta(QStringLiteral("ChiusureAperture"));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(trova<QTabWidget>(c, "SSTab1")->currentIndex(), 0);
        c->parentWidget()->close();
        EXPECT_TRUE(chiusa("ChiusureAperture"));
    }

    // Another window open: the year-end window closes again, the caller is closed already.
    apre("ApreMastri", "Mastri");
    dialogs.expectMessage(QStringLiteral("chiudere prima le altre finestre"));
    trova(apre("ApreConti", "Conti"), "FunzCor15")->click();
    EXPECT_EQ(finestre(), QStringList{QStringLiteral("Mastri")});

    // An entry being typed that the user keeps: the journal stays and nothing opens.
    QWidget* movimenti = apre("ApreMovimenti", "Movimenti");
    clicca(movimenti, "Nuovo");
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::No);
    // Mastri is open here too, yet no message about other windows is expected: the journal is
    // asked to close first, and its refusal ends the command before the year-end window is
    // reached.
    clicca(movimenti, "FunzCor15");
    EXPECT_EQ(finestre(), (QStringList{QStringLiteral("Mastri"), QStringLiteral("Movimenti")}));
}

TEST_F(FinestreAnno, TabFollowsTheLayoutOnEveryPage) {
    // This local array hides the fixture's finestre() within the test.
    const struct {
        const char* voce;
        const char* finestra;
    } finestre[] = {{"ApreChiusureAperture", "ChiusureAperture"},
                    {"ApreNuovoEsercizio1", "NuovoEsercizio"},
                    {"ApreTrasportoEsistenze", "TrasportoEsistenze"}};
    for (const auto& w : finestre) {
        QWidget* f = apre(w.voce, w.finestra);
        ASSERT_NE(f, nullptr) << w.voce;
        auto* pagine = trova<QTabWidget>(f, "SSTab1");
        // A window without SSTab1 is checked once, as a single page.
        for (int i = 0; i < (pagine ? pagine->count() : 1); ++i) {
            if (pagine)
                pagine->setCurrentIndex(i);
            // Lets the page just shown be laid out before its tab order is compared with the
            // positions on screen.
            QCoreApplication::processEvents();
            // Compared with an empty list rather than tested for emptiness, so that a failure
            // prints the offending steps.
            EXPECT_EQ(testing_support::tabStepsAgainstLayout(f), QStringList()) << w.voce << " " << i;
            EXPECT_EQ(testing_support::duplicateAltLetters(f), QStringList()) << w.voce;
        }
        f->parentWidget()->close();
        QCoreApplication::processEvents();
    }
}

} // namespace
