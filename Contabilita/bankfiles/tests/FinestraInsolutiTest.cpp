// The unpaid Ri.Ba. window as a user works it: opened from the menu, a customer chosen, a registration confirmed.
#include "Contabilita/bankfiles/FinestraInsoluti.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/tests/ShellFixture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/IniFile.h"
#include "testing/TabOrder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using bankfiles::FinestraInsoluti;
using platform::Answer;
using shell_test::ShellTest;

// Gives each test a customer, a causal and a counterpart account, with the settings that make the
// window propose them and write a ledger entry, then opens the window from the menu. The window
// starts on the party page with the registration page disabled.
class UnpaidWindow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('P1', 'Rossi', 'CLI')"));
        db->Execute(QStringLiteral("INSERT INTO Causali (Cod, Descrizione) VALUES ('IN', 'Insoluto')"));
        // Must carry the same code as the ContropartitaPagScad4C setting below, just as causal IN
        // must match CausalePagScad4C.
        db->Execute(QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('BANCA1', 'Banca', 'P')"));
        db->mClose();
        platform::IniFile ini(ge.dbx);
        // Written before the window opens: the first test finds the causal already filled in with
        // no action on the window.
        ini.write(QStringLiteral("config"), QStringLiteral("CausalePagScad4C"), QStringLiteral("IN"));
        ini.write(QStringLiteral("config"), QStringLiteral("ContropartitaPagScad4C"), QStringLiteral("BANCA1"));
        ini.write(QStringLiteral("config"), QStringLiteral("RegistrazioneContabilePagScad4C"), QStringLiteral("1"));
        general->Clicca(QStringLiteral("ApreInsolutiRiBa"));
        QCoreApplication::processEvents();
        f = dynamic_cast<FinestraInsoluti*>(ge.FormAperta(QStringLiteral("InsolutiRiba")));
        ASSERT_NE(f, nullptr);
    }
    // First column of the first row, or a null QVariant when there is no row. The database is
    // opened and closed on every call, so the answer is what has really been stored and no
    // connection is left open beside the window's own.
    QVariant valore(const QString& sql) {
        auto scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
        auto rs = scad->OpenRecordSet(sql, QVariantList{}, true);
        const QVariant v = rs->Eof() ? QVariant() : rs->mFields().Item(0).Value();
        rs->mClose();
        scad->mClose();
        return v;
    }

    FinestraInsoluti* f = nullptr;
};

// Follows one registration through its stages: refused without a party, refused without an amount,
// then stored with its ledger entry. The registration page is enabled only while a registration is
// open, which is how each stage is checked.
TEST_F(UnpaidWindow, NewRegistrationConfirmedWithItsEntry) {
    auto* tab = f->campo<QvTab>(QStringLiteral("SSTab1"));
    EXPECT_FALSE(tab->isTabEnabled(1));
    EXPECT_EQ(f->campo<Rt>(QStringLiteral("Causale"))->Value().toString(), QStringLiteral("IN"));

    // No party has been chosen yet, so the button stops at the message and the page stays
    // disabled.
    dialogs.expectMessage(QStringLiteral("impostare un codice cliente o fornitore"));
    f->campo<QPushButton>(QStringLiteral("Nuovo"))->click();
    EXPECT_FALSE(tab->isTabEnabled(1));

    f->campo<Rt>(QStringLiteral("CliFor"))->setValue(QStringLiteral("P1"));
    f->campo<QPushButton>(QStringLiteral("Nuovo"))->click();
    ASSERT_TRUE(tab->isTabEnabled(1));
    // The page's title joins the kind of party, the code and the name.
    EXPECT_EQ(tab->tabText(1), QStringLiteral("C P1 Rossi"));
    EXPECT_EQ(f->campo<Rt>(QStringLiteral("Conto"))->Value().toString(), QStringLiteral("P1"));
    // The party was chosen on the first page and cannot be changed while the registration is open.
    EXPECT_FALSE(f->campo<Rt>(QStringLiteral("Conto"))->isEnabled());
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("DescrizioneCont"))->Value().toString(),
              QStringLiteral("Insoluto fatt. ..."));

    dialogs.expectMessage(QStringLiteral("manca importo, tipo, stato"));
    f->campo<QPushButton>(QStringLiteral("Conferma"))->click();
    EXPECT_TRUE(tab->isTabEnabled(1)); // stays open with what was typed

    f->campo<IDati>(QStringLiteral("ImportoE"))->setValue(QVariant::fromValue(*Money::parse(QStringLiteral("80"))));
    // A date within the working year, so the question about a different year does not come up
    // here.
    f->campo<IDati>(QStringLiteral("Dt"))->setValue(QDate(ge.Anno, 6, 10));
    // The references of the returned receipt are stored as typed.
    for (auto [nome, v] : {std::pair<const char*, QVariant>{"Riva", QStringLiteral("V")},
                           {"NProt", 41},
                           {"TipoDoc", QStringLiteral("FT")},
                           {"Anno", 2023},
                           {"Articolo", 77},
                           {"NFat", 123},
                           {"BancaPresentaz", QStringLiteral("BPM")},
                           {"Ndistinta", 9},
                           {"DtPres", QDate(2023, 11, 30)},
                           {"Banca", QStringLiteral("Popolare")},
                           {"Abi", QStringLiteral("05428")},
                           {"CAB", QStringLiteral("11101")},
                           {"RegContEffettuata", true},
                           {"Anticipo", true},
                           {"Importo", QVariant::fromValue(*Money::parse(QStringLiteral("154901.60")))}}) {
        QWidget* w = f->campo<QWidget>(QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr) << nome;
        // The fields are widgets of different classes, so they are set through the Qt property
        // they share. setProperty returns false when the class declares no such property or cannot
        // convert the value, which would otherwise pass unnoticed.
        ASSERT_TRUE(w->setProperty("Value", v)) << nome;
    }
    // Both dialogs must be queued before the click. The first reports the stored due date and the
    // number of the ledger entry; No to the second keeps the entry's window from opening.
    dialogs.expectMessage(QStringLiteral("- insoluto inserito in scadenzario\r\n- Creato articolo contabile 1"));
    dialogs.expectMessage(QStringLiteral("Vedere la registrazione contabile ?"), Answer::No);
    f->campo<QPushButton>(QStringLiteral("Conferma"))->click();
    EXPECT_FALSE(tab->isTabEnabled(1));
    // Reads as C, P1, 01 and 01. Type and state were never set by the test, so the last two are
    // what the window proposes.
    EXPECT_EQ(valore(QStringLiteral("SELECT CFP || Conto || Tipo || Stato FROM Scadenze")).toString(),
              QStringLiteral("CP10101"));
    // In SQL, joining with a NULL gives NULL, so a single column left unstored makes the whole
    // comparison fail. The date is cut to its first ten characters to leave out any time, and the
    // amount loses its final zero when turned into text.
    EXPECT_EQ(valore(QStringLiteral("SELECT Riva || '|' || NProt || '|' || TipoDoc || '|' || Anno || '|' || Articolo "
                                    "|| '|' || NFat || '|' || BancaPresentaz || '|' || Ndistinta || '|' || "
                                    "substr(DtPres, 1, 10) || '|' || Banca || '|' || Abi || '|' || CAB || '|' || "
                                    "RegContEffettuata || '|' || Anticipo || '|' || Importo FROM Scadenze"))
                  .toString(),
              QStringLiteral("V|41|FT|2023|77|123|BPM|9|2023-11-30|Popolare|05428|11101|1|1|154901.6"));
    // The page is back to its starting values for the next registration: the ledger entry is
    // ticked again and the description is empty.
    EXPECT_TRUE(f->campo<QCheckBox>(QStringLiteral("RegistrazioneContabile"))->isChecked());
    EXPECT_TRUE(f->campo<IDati>(QStringLiteral("DescrizioneCont"))->Value().toString().isEmpty());
}

// The same confirmation is given twice with the same data. No must leave the table empty and the
// page open; Yes then stores one row. The entry still gets number 1, so the refused attempt used
// up none.
TEST_F(UnpaidWindow, AnotherYearIsAskedBeforeAnythingIsStored) {
    f->campo<Rt>(QStringLiteral("CliFor"))->setValue(QStringLiteral("P1"));
    f->campo<QPushButton>(QStringLiteral("Nuovo"))->click();
    f->campo<IDati>(QStringLiteral("ImportoE"))->setValue(QVariant::fromValue(*Money::parse(QStringLiteral("80"))));
    // 10 January of the following year: a valid date whose year alone raises the question.
    f->campo<IDati>(QStringLiteral("Dt"))->setValue(QDate(ge.Anno + 1, 1, 10));
    const QString domanda = QStringLiteral("anno diverso da ") + QString::number(ge.Anno);
    dialogs.expectMessage(domanda, Answer::No);
    f->campo<QPushButton>(QStringLiteral("Conferma"))->click();
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Scadenze")).toInt(), 0);
    EXPECT_TRUE(f->campo<QvTab>(QStringLiteral("SSTab1"))->isTabEnabled(1)) << "the registration stays open";

    dialogs.expectMessage(domanda, Answer::Yes);
    dialogs.expectMessage(QStringLiteral("- insoluto inserito in scadenzario\r\n- Creato articolo contabile 1"));
    dialogs.expectMessage(QStringLiteral("Vedere la registrazione contabile ?"), Answer::No);
    f->campo<QPushButton>(QStringLiteral("Conferma"))->click();
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Scadenze")).toInt(), 1);
}

// Replaces both look-ups with one that notes its name and returns P1 without showing a list. As
// both give the same code, the list of names is what tells which one was opened.
TEST_F(UnpaidWindow, PartyBinocularsOpenTheLookUpOfTheKindChosen) {
    QStringList aperte;
    for (const char* vista : {"VisClienti", "VisFornitori"})
        shell::FATT::RegistraRicerca(ge, QString::fromLatin1(vista),
                                     [&aperte, vista](QWidget* parent, const shell::FATT::RichiestaVis&) {
                                         aperte << QString::fromLatin1(vista);
                                         return new shell_test::RicercaFissa(parent, QStringLiteral("P1"));
                                     });
    auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    // The supplier gets the customer's code, so that P1 exists whichever kind is chosen.
    db->Execute(QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('P1', 'Verdi')"));
    db->mClose();
    for (const char* cfp : {"C", "F"}) {
        SCOPED_TRACE(cfp);
        f->campo<Rt>(QStringLiteral("CFPx"))->setValue(QString::fromLatin1(cfp));
        // Called by hand after setting the value, so that the window takes note of the kind before
        // the look-up is asked for.
        f->CFPx_Trovato();
        emit f->campo<Rt>(QStringLiteral("CliFor"))->BinocoloClick(false);
        EXPECT_EQ(f->campo<Rt>(QStringLiteral("CliFor"))->Value().toString(), QStringLiteral("P1"));
    }
    // One opening for each kind, in the order of the loop; a look-up opened twice or for the wrong
    // kind would change the list.
    EXPECT_EQ(aperte, (QStringList{QStringLiteral("VisClienti"), QStringLiteral("VisFornitori")}));
}

// The window is shown first because Tab moves only among visible widgets. Each page is checked
// while it is in front, and an empty list means that no step departs from the layout.
TEST_F(UnpaidWindow, TabFollowsTheLayoutOnBothPagesAndTheNewEntryCanBeOpened) {
    f->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f), QStringList()) << "party page";
    f->campo<Rt>(QStringLiteral("CliFor"))->setValue(QStringLiteral("P1"));
    f->campo<QPushButton>(QStringLiteral("Nuovo"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f), QStringList()) << "registration page";

    // Left empty, the lire amount follows the euro one.
    f->campo<IDati>(QStringLiteral("ImportoE"))->setValue(QVariant::fromValue(*Money::parse(QStringLiteral("10"))));
    f->campo<IDati>(QStringLiteral("Dt"))->setValue(QDate(ge.Anno, 6, 10));
    dialogs.expectMessage(QStringLiteral("- Creato articolo contabile 1"));
    // Yes opens the entry's window, which in turn warns that the entry was created automatically;
    // that message has to be queued as well.
    dialogs.expectMessage(QStringLiteral("Vedere la registrazione contabile ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("si tratta di una registrazione creata automaticamente"));
    f->campo<QPushButton>(QStringLiteral("Conferma"))->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(finestre().contains(QStringLiteral("Movimenti")));
    // 10 * 1936.27 = 19362.70, stored rounded to whole lire. An amount typed by the user, as in
    // the first test, keeps its decimals.
    EXPECT_EQ(valore(QStringLiteral("SELECT Importo FROM Scadenze")).value<Money>(),
              *Money::parse(QStringLiteral("19363")));
}

// On the registration page "Nuova Registrazione" lies on the hidden first page: its Alt letter still starts a new
// registration, leaving the open one as a change of page does, and never types into the focused field.
TEST_F(UnpaidWindow, TheNewRegistrationLetterWorksFromTheRegistrationPage) {
    // Keyboard focus and Alt letters need a visible window.
    f->show();
    auto* tab = f->campo<QvTab>(QStringLiteral("SSTab1"));
    f->campo<Rt>(QStringLiteral("CliFor"))->setValue(QStringLiteral("P1"));
    f->campo<QPushButton>(QStringLiteral("Nuovo"))->click();
    ASSERT_EQ(tab->currentIndex(), 1);
    auto* importo = f->campo<IDati>(QStringLiteral("ImportoE"));
    // Any amount other than zero will do: it shows afterwards whether the registration was kept or
    // replaced.
    importo->setValue(QVariant::fromValue(Money::fromDouble(12)));
    auto* contropartita = f->campo<Rt>(QStringLiteral("Contropartita"));
    // The focus goes to the line edit inside the field, the place where a stray letter would be
    // typed.
    QLineEdit* testo = contropartita->findChild<QLineEdit*>();
    ASSERT_NE(testo, nullptr);
    testo->setFocus();
    // Read from the button's own text, so the test follows a change of the letter. An empty
    // sequence would mean that the button has none.
    const QKeySequence lettera = QKeySequence::mnemonic(f->campo<QPushButton>(QStringLiteral("Nuovo"))->text());
    ASSERT_FALSE(lettera.isEmpty());
    const auto alt = [&] {
        // Asks for the focused widget at each press, because the dialog or a new registration may
        // have moved the focus since the last one.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(lettera[0].key()), Qt::AltModifier);
        QCoreApplication::processEvents();
    };

    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::No);
    alt();
    EXPECT_EQ(tab->currentIndex(), 1) << "No keeps the registration";
    EXPECT_EQ(importo->Value().value<Money>(), Money::fromDouble(12));
    // The proposed account is unchanged, so the letter did not end up in the field.
    EXPECT_EQ(contropartita->Value().toString(), QStringLiteral("BANCA1"));

    // Yes drops the open registration and starts another on the same page: the index stays 1, the
    // amount is zero again and the counterpart is the one from the settings.
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
    alt();
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_TRUE(importo->Value().value<Money>().isZero()) << "a new registration";
    EXPECT_EQ(contropartita->Value().toString(), QStringLiteral("BANCA1"));
}

} // namespace
