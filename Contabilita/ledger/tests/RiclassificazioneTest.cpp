// The reclassification schemes and codes windows as a user works them.
#include "Contabilita/ledger/FinestreRiclassificazione.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "testing/WindowDriver.h"

#include <QTableWidget>

namespace {

using platform::Answer;
using shell_test::ShellTest;
using windows::FinestraArchivio;

// Drives the scheme window and the code window through their buttons and fields, then reads the
// tables back with SQL to see what was stored. The fixture opens the company's accounting database
// on a connection of its own and seeds accounts, two schemes, one code in each and one account
// row. A message that a click will raise is queued with dialogs.expectMessage before the click.
// Within a test the steps build on records saved earlier in it, so their order matters.
class Riclassificazione : public ShellTest {
protected:
    // The base fixture comes first because general and company are used right after it. The seed
    // leaves scheme 1 in use by code A.1, which holds account 100.010, and gives scheme 2 the code
    // Z.9 without rows; the expected messages and lists below rest on these entries.
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP, PatrEcon) VALUES "
                                   "('100.010', 'Cassa', 'P', 1), ('100.040', 'Banca', 'P', 1), "
                                   "('600.010', 'Ricavi', 'P', 0)"));
        db->Execute(QStringLiteral("INSERT INTO TipiRiclassificazione (Cod, Descrizione) VALUES ('1', 'CEE'), "
                                   "('2', 'Gestionale')"));
        db->Execute(QStringLiteral("INSERT INTO Riclassificazione1 (Cod, Tipo, Descrizione, PatrEcon) VALUES "
                                   "('A.1', '1', 'Liquidità', 1), ('Z.9', '2', 'Altro schema', 0)"));
        db->Execute(QStringLiteral("INSERT INTO Riclassificazione_R1 (Cod, Tipo, Conto, DA, Posi) VALUES "
                                   "('A.1', '1', '100.010', '', 100)"));
    }
    void TearDown() override {
        db->mClose();
        ShellTest::TearDown();
    }
    // Clicks the menu entry, then looks the window up by name among the open forms. The cast gives
    // null for a form of another type, so the tests assert the result before they use it.
    FinestraArchivio* apre(const char* voce, const char* finestra) {
        general->Clicca(QString::fromLatin1(voce));
        // Lets pending events run, so that a window opened through the event queue exists before
        // the lookup.
        QCoreApplication::processEvents();
        return dynamic_cast<FinestraArchivio*>(ge.FormAperta(QString::fromLatin1(finestra)));
    }
    void digita(QWidget* dove, const char* nome, const QString& testo) {
        testing_support::type(dove, nome, testo, testing_support::Leave::Stay);
    }
    void clicca(QWidget* f, const char* nome) { testing_support::click(f, nome); }
    // Turns each record into one string, its fields joined by a bar in SELECT order, such as
    // A.2|1|100.040|100. No records give an empty list. Queries that expect several rows need
    // ORDER BY, since SQL promises no order without it.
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
    std::unique_ptr<Mdb> db;
};

TEST_F(Riclassificazione, ASchemeInUseByACodeKeepsItsCodeAndStays) {
    FinestraArchivio* f = apre("ApreTipiRiclassificazione", "TipiRiclassificazione");
    ASSERT_NE(f, nullptr);
    clicca(f, "Nuovo");
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo tipo riclassificazione"));
    digita(f->SSTab2(), "cod", QStringLiteral("3"));
    digita(f->SSTab2(), "Descrizione", QStringLiteral("Nuovo schema"));
    dialogs.expectMessage(QStringLiteral("Cod 3 memorizzato"));
    clicca(f, "Conferma");
    EXPECT_EQ(righe(QStringLiteral("SELECT Descrizione FROM TipiRiclassificazione WHERE Cod = '3'")),
              QStringList{QStringLiteral("Nuovo schema")});

    shell::impostaValoreCampo(f->Rt1(), QStringLiteral("1"));
    clicca(f, "apri");
    digita(f->SSTab2(), "cod", QStringLiteral("4"));
    // Storing 4 over 1 would leave A.1 with a Tipo that names no scheme, so the rename is refused
    // with a message about the codes.
    dialogs.expectMessage(QStringLiteral("Codici di riclassificazione"));
    clicca(f, "Conferma");
    // One click raises two messages here: the question, answered Yes, and then the refusal.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Codici di riclassificazione"));
    clicca(f, "Elimina");
    // One query checks both refusals: no 4 means the rename was not stored, and 1 still present
    // means the deletion was not done.
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod FROM TipiRiclassificazione ORDER BY Cod")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    // No code uses scheme 3, so the same Yes now leads to the deletion.
    shell::impostaValoreCampo(f->Rt1(), QStringLiteral("3"));
    clicca(f, "apri");
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod 3 eliminato"));
    clicca(f, "Elimina");
    EXPECT_TRUE(righe(QStringLiteral("SELECT Cod FROM TipiRiclassificazione WHERE Cod = '3'")).isEmpty());
}

TEST_F(Riclassificazione, ACodeIsSavedWithItsRowsRenamedWithThemAndDeletedWithThem) {
    // The cast to the concrete window is needed for GrigliaRighe.
    auto* f = dynamic_cast<ledger::Riclassificazione*>(apre("ApreRiclassificazione", "Riclassificazione"));
    ASSERT_NE(f, nullptr);
    // A code of another scheme does not open in scheme 1.
    shell::impostaValoreCampo(f->Rt1(), QStringLiteral("Z.9"));
    clicca(f, "apri");
    // The second tab stays disabled when no record was loaded.
    EXPECT_FALSE(f->SSTab1()->isTabEnabled(1));

    clicca(f, "Nuovo");
    digita(f->SSTab2(), "cod", QStringLiteral("A.2"));
    digita(f->SSTab2(), "Descrizione", QStringLiteral("Banche"));
    // A row is typed in FrameRiga and reaches the grid through ConfermaRiga. Neither account is on
    // a code of the scheme yet, so no question is queued.
    for (const char* conto : {"100.040", "600.010"}) {
        clicca(f, "PNuovaRiga");
        digita(f->SSTab2()->findChild<QWidget*>(QStringLiteral("FrameRiga")), "Conto", QString::fromLatin1(conto));
        clicca(f, "ConfermaRiga");
    }
    // An account already on another code of the scheme: asked; No leaves the row open.
    clicca(f, "PNuovaRiga");
    digita(f->SSTab2()->findChild<QWidget*>(QStringLiteral("FrameRiga")), "Conto", QStringLiteral("100.010"));
    dialogs.expectMessage(QStringLiteral("il conto 100.010 esiste già sul codice riclassificazione A.1\nsi vuole "
                                         "inserirlo ugualmente"),
                          Answer::No);
    clicca(f, "ConfermaRiga");
    EXPECT_EQ(f->GrigliaRighe()->rowCount(), 2);
    // The row refused above is still open with its account, so a second ConfermaRiga without
    // retyping asks again, and Yes adds it as the third row.
    dialogs.expectMessage(QStringLiteral("il conto 100.010 esiste già"), Answer::Yes);
    clicca(f, "ConfermaRiga");
    EXPECT_EQ(f->GrigliaRighe()->rowCount(), 3);

    dialogs.expectMessage(QStringLiteral("Cod A.2 memorizzato"));
    clicca(f, "Conferma");
    // Posi follows the order of entry in steps of 100, so the account accepted last gets 300. Tipo
    // is 1 although the test typed no scheme.
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Tipo, Conto, Posi FROM Riclassificazione_R1 WHERE Cod = 'A.2' "
                                   "ORDER BY Posi")),
              (QStringList{QStringLiteral("A.2|1|100.040|100"), QStringLiteral("A.2|1|600.010|200"),
                           QStringLiteral("A.2|1|100.010|300")}));

    // Renamed: the rows follow; a code of another scheme is taken.
    shell::impostaValoreCampo(f->Rt1(), QStringLiteral("A.2"));
    clicca(f, "apri");
    // The rows must be loaded before the rename, or the check that they follow it would prove
    // nothing.
    ASSERT_EQ(f->GrigliaRighe()->rowCount(), 3);
    digita(f->SSTab2(), "cod", QStringLiteral("Z.9"));
    dialogs.expectMessage(QStringLiteral("GIA' ESISTENTE"));
    clicca(f, "Conferma");
    // The refusal left the record open, so a new code can be typed straight over the rejected one.
    digita(f->SSTab2(), "cod", QStringLiteral("A.3"));
    dialogs.expectMessage(QStringLiteral("Cod A.3 memorizzato"));
    clicca(f, "Conferma");
    // DISTINCT folds the three moved rows into one A.3. A.1 comes from the seed, and an A.2 here
    // would mean rows left behind under the old code.
    EXPECT_EQ(righe(QStringLiteral("SELECT DISTINCT Cod FROM Riclassificazione_R1 WHERE Cod LIKE 'A.%' ORDER BY Cod")),
              (QStringList{QStringLiteral("A.1"), QStringLiteral("A.3")}));

    shell::impostaValoreCampo(f->Rt1(), QStringLiteral("A.3"));
    clicca(f, "apri");
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod A.3 eliminato"));
    clicca(f, "Elimina");
    // Rows and code sit in separate tables, so both are queried; a row left here would belong to
    // no code.
    EXPECT_TRUE(righe(QStringLiteral("SELECT Cod FROM Riclassificazione_R1 WHERE Cod = 'A.3'")).isEmpty());
    EXPECT_TRUE(righe(QStringLiteral("SELECT Cod FROM Riclassificazione1 WHERE Cod = 'A.3'")).isEmpty());
}

} // namespace
