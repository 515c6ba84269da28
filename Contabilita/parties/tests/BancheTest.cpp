// The bank master file as a user works it: a bank created in the due-date database, renamed only to a free code,
// and kept while due dates were presented through it.
#include "Contabilita/parties/Banche.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "testing/WindowDriver.h"

namespace {

using platform::Answer;
using windows::FinestraArchivio;

// Opens a handle of its own on the due-date database, through which the tests prepare rows and
// check what the window stored. BPM is there from the start, to serve as a code already taken.
class BankWindow : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
        scad->Execute(QStringLiteral("INSERT INTO Banche (Cod, Nome) VALUES ('BPM', 'Banca Popolare')"));
    }
    void TearDown() override {
        scad->mClose();
        ShellTest::TearDown();
    }
    // Leaves the field after typing, so that whatever the field does on losing focus has happened
    // before the next step reads or saves it.
    void digita(QWidget* f, const char* nome, const QString& testo) {
        testing_support::type(f, nome, testo, testing_support::Leave::LostFocus);
    }
    void clicca(QWidget* f, const char* nome) { testing_support::click(f, nome); }
    void apri(FinestraArchivio* f, const QString& codice) {
        shell::impostaValoreCampo(f->Rt1(), codice);
        clicca(f, "apri");
    }
    // Open means two things at once: the record's tabs are not hidden and the outer tab is on page
    // 1. isVisibleTo asks about visibility relative to the window, so the answer does not depend
    // on the window itself being on screen.
    bool aperto(FinestraArchivio* f) { return f->SSTab2()->isVisibleTo(f) && f->SSTab1()->currentIndex() == 1; }
    // Gives one string per row, its columns joined by | in SELECT order, and an empty list when
    // nothing matches. A null column and an empty one look the same here.
    QStringList righe(const QString& sql) {
        auto rs = scad->OpenRecordSet(sql, true);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList v;
            for (int i = 0; i < rs->mFields().Count(); ++i)
                v << rs->mFields().Item(i).Value().toString();
            out << v.join(u'|');
        }
        rs->mClose();
        return out;
    }
    std::unique_ptr<Mdb> scad;
};

TEST_F(BankWindow, ABankIsCreatedRenamedOnlyToAFreeCodeAndKeptWhileDueDatesNameIt) {
    general->Clicca(QStringLiteral("ApreBanche"));
    QCoreApplication::processEvents();
    auto* f = dynamic_cast<FinestraArchivio*>(ge.FormAperta(QStringLiteral("Banche")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Archivio Banche (per RiBa)"));

    clicca(f, "Nuovo");
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuova banca"));
    EXPECT_TRUE(shell::valoreCampo(f->campo(QStringLiteral("Cod"))).toString().isEmpty());
    // Expectations are set before the click, because the message appears while the click is being
    // handled. Saving with no code must be refused and leave the new record open for the typing
    // that follows.
    dialogs.expectMessage(QStringLiteral("inserire un codice"));
    clicca(f, "Conferma");
    // Typed in small letters; the message and the stored row both have UBI.
    digita(f, "Cod", QStringLiteral("ubi"));
    digita(f, "Nome", QStringLiteral("Banca Lombarda"));
    digita(f, "Abi", QStringLiteral("03111"));
    digita(f, "NUltDistinta", QStringLiteral("12"));
    dialogs.expectMessage(QStringLiteral("Cod UBI memorizzato"));
    clicca(f, "Conferma");
    EXPECT_FALSE(aperto(f));
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Nome, Abi, NUltDistinta FROM Banche WHERE Cod = 'UBI'")),
              QStringList{QStringLiteral("UBI|Banca Lombarda|03111|12")});

    apri(f, QStringLiteral("UBI"));
    ASSERT_TRUE(aperto(f));
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("banca UBI"));
    // BPM exists from SetUp, so the rename is refused. The record must stay open with its name,
    // and the next steps carry on from it without opening it again.
    digita(f, "Cod", QStringLiteral("BPM"));
    dialogs.expectMessage(QStringLiteral("GIA' ESISTENTE"));
    clicca(f, "Conferma");
    EXPECT_TRUE(aperto(f));
    EXPECT_EQ(shell::valoreCampo(f->campo(QStringLiteral("Nome"))).toString(), QStringLiteral("Banca Lombarda"));

    // Due dates presented through it: neither renamed nor deleted.
    scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, BancaPresentaz) VALUES ('C', 'C001', 'UBI')"));
    // UBI2 is free, so the due date is the one obstacle to this rename. Deletion asks for
    // confirmation first and is refused afterwards, which is why two messages are expected, in
    // this order.
    digita(f, "Cod", QStringLiteral("UBI2"));
    dialogs.expectMessage(QStringLiteral("Scadenze (banca di presentazione)"));
    clicca(f, "Conferma");
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Scadenze (banca di presentazione)"));
    clicca(f, "Elimina");
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod FROM Banche WHERE Cod = 'UBI'")).size(), 1);

    // With the due date gone the same deletion goes through. The message names UBI, the stored
    // code, although UBI2 was the last one typed.
    scad->Execute(QStringLiteral("DELETE FROM Scadenze"));
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod UBI eliminato"));
    clicca(f, "Elimina");
    EXPECT_TRUE(righe(QStringLiteral("SELECT Cod FROM Banche WHERE Cod = 'UBI'")).isEmpty());
}

// The coordinates take their stored form as each field is left, and a bank whose IBAN fails the check, or whose ABI
// is not digits, is not saved.
TEST_F(BankWindow, CoordinatesAreStoredInTheirFormAndChecked) {
    general->Clicca(QStringLiteral("ApreBanche"));
    QCoreApplication::processEvents();
    auto* f = dynamic_cast<FinestraArchivio*>(ge.FormAperta(QStringLiteral("Banche")));
    ASSERT_NE(f, nullptr);
    clicca(f, "Nuovo");
    digita(f, "Cod", QStringLiteral("BCC"));
    digita(f, "CinInt", QStringLiteral("it60"));
    digita(f, "Cin", QStringLiteral("y"));
    // Four digits are padded on the left: 5428 becomes 05428. The account further down loses its
    // dash, 1234-56 becoming 123456.
    digita(f, "Abi", QStringLiteral("5428"));
    digita(f, "Cab", QStringLiteral("11101"));
    digita(f, "ContoCorrente", QStringLiteral("1234-56"));
    EXPECT_EQ(shell::valoreCampo(f->campo(QStringLiteral("Abi"))).toString(), QStringLiteral("05428"));
    EXPECT_EQ(shell::valoreCampo(f->campo(QStringLiteral("ContoCorrente"))).toString(), QStringLiteral("123456"));
    // The number checked is put together from the fields: IT60, Y, 05428, 11101 and the account
    // padded to twelve digits, 000000123456. The wrong part is the letter Y.
    dialogs.expectMessage(QStringLiteral("IBAN IT60Y0542811101000000123456 non valido (cifre di controllo errate)"));
    clicca(f, "Conferma");
    EXPECT_TRUE(aperto(f));

    // X is the right letter, so the small L typed inside the CAB is the one fault left to report.
    digita(f, "Cin", QStringLiteral("x"));
    digita(f, "Cab", QStringLiteral("1l101"));
    dialogs.expectMessage(QStringLiteral("CAB 1L101 non valido: sono ammesse solo 5 cifre"));
    clicca(f, "Conferma");
    EXPECT_TRUE(aperto(f));

    digita(f, "Cab", QStringLiteral("11101"));
    dialogs.expectMessage(QStringLiteral("Cod BCC memorizzato"));
    clicca(f, "Conferma");
    // The account is stored as 123456, without the six zeros that were added for the check.
    EXPECT_EQ(
        righe(QStringLiteral("SELECT CinInt || Cin || Abi || Cab || ContoCorrente FROM Banche WHERE Cod = 'BCC'")),
        QStringList{QStringLiteral("IT60X0542811101123456")});
}

// A bank of an older archive keeps its account without an IBAN country: saved for any other change, refused once the
// coordinates are typed anew and fail the check.
TEST_F(BankWindow, StoredCoordinatesWithoutAnIbanDoNotStopASave) {
    // All three banks start from the same coordinates, with no country. OLD1 changes just the name
    // and is saved. OLD2 gets a different account, which brings the check. OLD3 types the stored
    // account with dashes, and 12-34-56 reduces to 123456, so it counts as unchanged.
    const struct {
        const char* cod;
        const char* campo;
        const char* valore;
        const char* messaggio;
        bool salvata;
    } casi[] = {
        {"OLD1", "Nome", "Banca di Lodi", "Cod OLD1 memorizzato", true},
        {"OLD2", "ContoCorrente", "654321", "IBAN 0542811101654321 non valido (manca il codice del paese)", false},
        {"OLD3", "ContoCorrente", "12-34-56", "Cod OLD3 memorizzato", true}, // the same once in its stored form
    };
    for (const auto& c : casi)
        scad->Execute(QStringLiteral("INSERT INTO Banche (Cod, Nome, Abi, Cab, ContoCorrente) VALUES (?, 'Banca', "
                                     "'05428', '11101', '123456')"),
                      {QLatin1String(c.cod)});
    general->Clicca(QStringLiteral("ApreBanche"));
    QCoreApplication::processEvents();
    auto* f = dynamic_cast<FinestraArchivio*>(ge.FormAperta(QStringLiteral("Banche")));
    ASSERT_NE(f, nullptr);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cod);
        apri(f, QLatin1String(c.cod));
        ASSERT_TRUE(aperto(f));
        digita(f, c.campo, QLatin1String(c.valore));
        dialogs.expectMessage(QString::fromUtf8(c.messaggio));
        clicca(f, "Conferma");
        EXPECT_EQ(aperto(f), !c.salvata);
        if (!c.salvata) {
            // Typing the old account back makes the coordinates equal to the stored ones again,
            // and the save that was refused now passes.
            digita(f, c.campo, QStringLiteral("123456"));
            dialogs.expectMessage(QStringLiteral("Cod ") + QLatin1String(c.cod) + QStringLiteral(" memorizzato"));
            clicca(f, "Conferma");
        }
    }
    // The account is 123456 in all three rows: the refused 654321 was never written, and the
    // dashes of OLD3 were not stored.
    EXPECT_EQ(righe(QStringLiteral("SELECT Nome, ContoCorrente FROM Banche WHERE Cod LIKE 'OLD%' ORDER BY Cod")),
              (QStringList{QStringLiteral("Banca di Lodi|123456"), QStringLiteral("Banca|123456"),
                           QStringLiteral("Banca|123456")}));
}

} // namespace
