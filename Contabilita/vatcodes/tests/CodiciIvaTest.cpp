// The VAT codes window as a user works it from the menu: a code is created, refused when taken, renamed or deleted
// only while nothing names it, and its list field takes 0 to 4 only.
#include "Contabilita/vatcodes/CodiciIva.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/IDati/IDati.h"
#include "platform/Money.h"
#include "testing/WindowDriver.h"

#include <QApplication>

namespace {

using platform::Answer;
using windows::FinestraArchivio;

// Drives the real window while keeping a second connection to the same database, so results are
// checked on the stored rows and not on what the fields show.
class VatCodeWindow : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // Both seeded codes start with list field 1, the value a refused edit must leave in place.
        // C73 has a rate with decimals for the test on saving it again.
        db->Execute(QStringLiteral("INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd, CampoElenco) VALUES "
                                   "('22', 'Iva 22', 22, 0, 1), ('C73', 'Compensazione', 7.3, 0, 1)"));
        general->Clicca(QStringLiteral("ApreCodiciIva"));
        // Lets pending events run before the window is looked up by name.
        QCoreApplication::processEvents();
        // The cast gives null both when the window is not open and when it is of another type; the
        // assertion below stops the test before f is used.
        f = dynamic_cast<FinestraArchivio*>(ge.FormAperta(QStringLiteral("CodiciIva")));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        // The test's own connection is closed before the base fixture is torn down.
        db->mClose();
        ShellTest::TearDown();
    }
    // Leaves the field after typing, so that the checks made on losing the focus run as they would
    // for a user.
    void digita(const char* nome, const QString& testo) {
        testing_support::type(f, nome, testo, testing_support::Leave::LostFocus);
    }
    void clicca(const char* nome) { testing_support::click(f, nome); }
    // Does not check that the code was opened; the tests do so with aperto where it matters.
    void apri(const QString& codice) {
        shell::impostaValoreCampo(f->Rt1(), codice);
        clicca("apri");
    }
    // The edit page counts as open only when its inner tabs are shown and the outer tab is on page
    // 1. isVisibleTo is used because it also works while the window itself has not been shown.
    bool aperto() { return f->SSTab2()->isVisibleTo(f) && f->SSTab1()->currentIndex() == 1; }
    // Gives one string per row, with the columns in SELECT order joined by a bar; no rows give an
    // empty list.
    QStringList righe(const QString& sql) {
        auto rs = db->OpenRecordSet(sql, true);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList v;
            for (int i = 0; i < rs->mFields().Count(); ++i) {
                const QVariant x = rs->mFields().Item(i).Value();
                // Money goes through its own toString, so a rate of 7.3 is compared as "7.30",
                // while other values use the variant's text.
                v << (x.userType() == qMetaTypeId<Money>() ? x.value<Money>().toString() : x.toString());
            }
            out << v.join(u'|');
        }
        rs->mClose();
        return out;
    }
    std::unique_ptr<Mdb> db;
    FinestraArchivio* f = nullptr;
};

TEST_F(VatCodeWindow, ACodeIsCreatedRefusedWhenTakenAndRenamedOrDeletedOnlyWhileNothingNamesIt) {
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Archivio Codici Iva (nuovo)"));
    clicca("Nuovo");
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo codice iva"));
    digita("cod", QStringLiteral("22"));
    // Messages are announced before the click because they appear while it is being handled.
    dialogs.expectMessage(QStringLiteral("GIA' ESISTENTE"));
    clicca("Conferma");
    EXPECT_TRUE(aperto());

    // Typed in small letters but stored as E15, as the message and the row below show.
    digita("cod", QStringLiteral("e15"));
    digita("Descrizione", QStringLiteral("Esente art.15"));
    digita("PercInd", QStringLiteral("40"));
    digita("CampoElenco", QStringLiteral("4"));
    dialogs.expectMessage(QStringLiteral("Cod E15 memorizzato"));
    clicca("Conferma");
    EXPECT_FALSE(aperto());
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Descrizione, PercInd, CampoElenco FROM CodiciIva WHERE Cod = 'E15'")),
              QStringList{QStringLiteral("E15|Esente art.15|40.00|4")});
    // The saved code stays in the look-up field: Apri reopens it at once.
    clicca("apri");
    ASSERT_TRUE(aperto());
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("codice iva E15"));

    // Named by a journal line: the description changes, the code neither changes nor goes.
    db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, CodIva) VALUES (2024, 1, 1, 'E15')"));
    digita("Descrizione", QStringLiteral("Esente"));
    dialogs.expectMessage(QStringLiteral("Cod E15 memorizzato"));
    clicca("Conferma");
    apri(QStringLiteral("E15"));
    digita("cod", QStringLiteral("E16"));
    dialogs.expectMessage(QStringLiteral("Movimenti contabili"));
    clicca("Conferma");
    // The refused rename leaves the page open, so the deletion that follows starts from it.
    EXPECT_TRUE(aperto());
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    // Answering Yes is not enough: the journal line still blocks the deletion.
    dialogs.expectMessage(QStringLiteral("Movimenti contabili"));
    clicca("Elimina");
    // One check for two results: the row has survived, and it carries the description saved while
    // the code was in use.
    EXPECT_EQ(righe(QStringLiteral("SELECT Descrizione FROM CodiciIva WHERE Cod = 'E15'")),
              QStringList{QStringLiteral("Esente")});

    // With the last reference gone the same click succeeds. The message names E15 although E16 was
    // typed last, so the deletion goes by the stored code.
    db->Execute(QStringLiteral("DELETE FROM Movimenti"));
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod E15 eliminato"));
    clicca("Elimina");
    EXPECT_TRUE(righe(QStringLiteral("SELECT Cod FROM CodiciIva WHERE Cod = 'E15'")).isEmpty());
    // The look-up field is emptied too, so it no longer offers the deleted code.
    EXPECT_TRUE(shell::valoreCampo(f->Rt1()).toString().isEmpty());
}

// A stored rate with decimals survives an edit of another field.
TEST_F(VatCodeWindow, ARateWithDecimalsIsKeptWhenTheCodeIsSavedAgain) {
    apri(QStringLiteral("C73"));
    ASSERT_TRUE(aperto());
    // Only the note is edited; a rate cut to a whole number on saving would come back as 7.00
    // instead of 7.30.
    digita("Note", QStringLiteral("regime agricolo"));
    dialogs.expectMessage(QStringLiteral("Cod C73 memorizzato"));
    clicca("Conferma");
    EXPECT_EQ(righe(QStringLiteral("SELECT Perc FROM CodiciIva WHERE Cod = 'C73'")),
              QStringList{QStringLiteral("7.30")});
}

TEST_F(VatCodeWindow, TheListFieldKeepsTheFocusOutsideZeroToFourAndIsNeverSavedSo) {
    apri(QStringLiteral("22"));
    ASSERT_TRUE(aperto());
    auto* elenco = f->findChild<IDati*>(QStringLiteral("CampoElenco"));
    // The window must be shown here, since the check below depends on the keyboard focus.
    f->show();
    digita("CampoElenco", QStringLiteral("5"));
    QCoreApplication::processEvents();
    // The focus sits on a widget inside the IDati field, hence the test on ancestry and not on
    // equality.
    EXPECT_TRUE(elenco->isAncestorOf(QApplication::focusWidget()));

    // Saving is a second barrier: even with 5 still in the field, the page stays open and the
    // stored 1 is unchanged.
    dialogs.expectMessage(QStringLiteral("Campo per elenchi fatture: indicare un valore da 0 a 4"));
    clicca("Conferma");
    EXPECT_TRUE(aperto());
    EXPECT_EQ(righe(QStringLiteral("SELECT CampoElenco FROM CodiciIva WHERE Cod = '22'")),
              QStringList{QStringLiteral("1")});

    // Zero is the lower limit and must be accepted as a real value, not taken for an empty field;
    // the upper limit, 4, is saved in the first test.
    digita("CampoElenco", QStringLiteral("0"));
    dialogs.expectMessage(QStringLiteral("Cod 22 memorizzato"));
    clicca("Conferma");
    EXPECT_EQ(righe(QStringLiteral("SELECT CampoElenco FROM CodiciIva WHERE Cod = '22'")),
              QStringList{QStringLiteral("0")});
}

} // namespace
