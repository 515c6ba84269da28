// Users and rights: the administrator, adding, changing and deleting users, and who may work here.
#include "ShellFixture.h"
#include "testing/FastPasswordHashing.h"
#include "testing/TabOrder.h"

#include "Contabilita/shell/Ut.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Cripta.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

using platform::Answer;
using shell_test::ShellTest;

// Works the users window through its own fields and buttons, then checks the result against the
// stored UT row and against what the login check makes of it. The fixture starts the main window
// on a temporary company, opens the users window through its command, and offers helpers that
// type, click and read back. The reading helpers open the database anew for each call, so they see
// what was saved and not what the window holds. A message must be announced to the scripted
// dialogs before the click that raises it. The table starts without users, so the tests begin by
// creating the administrator.
struct RigaUt {
    QString pw, dir, am;
};

class UsersWindow : public ShellTest {
protected:
    // A failed assertion here keeps the test body from running on a main window that did not
    // start.
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
    }

    // Gives null when no window of that name is open or it is of another type, so a test can tell
    // a refused opening from a successful one.
    shell::Ut* apre() {
        general->Clicca(QStringLiteral("ApreUT"));
        QCoreApplication::processEvents();
        return dynamic_cast<shell::Ut*>(ge.FormAperta(QStringLiteral("Ut")));
    }

    // The stored row of that user; nothing when there is none.
    std::optional<RigaUt> riga(const QString& nome) {
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // The name is bound as a parameter, so the quote in O'Brien needs no escaping.
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT Pw, Dir, am FROM UT WHERE Ut = ?"), {nome}, true);
        std::optional<RigaUt> r;
        if (!rs->Eof())
            r = RigaUt{rs->value(QStringLiteral("Pw")).toString(), rs->value(QStringLiteral("Dir")).toString(),
                       rs->value(QStringLiteral("am")).toString()};
        rs->mClose();
        db->mClose();
        return r;
    }
    // The level the login gives that user with that password; 0 when it refuses him.
    int livello(const QString& nome, const QString& password) {
        // A missing row and a refused password both give 0; a test that must know the row is gone
        // asks riga instead.
        const auto r = riga(nome);
        if (!r)
            return 0;
        const auto v = quendal::VerificaUt(nome, password, r->pw, r->dir, r->am);
        return v ? v->livello : 0;
    }
    int utenti() {
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        auto rs = db->OpenRecordSet(QStringLiteral("UT"), true);
        // The administrator counts too: with one other user the result is 2.
        const int n = rs->RecordCount();
        rs->mClose();
        db->mClose();
        return n;
    }

    // Works while the administrator's fields are in use, that is before the list is shown. Both
    // password boxes get the same text, so a refusal can only concern something else.
    void creaAmministratore(shell::Ut* ut, const QString& nome, const QString& pw) {
        ut->UtenteAmm->setText(nome);
        ut->PW1->setText(pw);
        ut->Pw2->setText(pw);
        ut->Command1->click();
    }
    // With no option given, the level stays as the window proposes it, which one test uses to
    // check that the proposal is 99. After a refusal the new row is still pending and the caller
    // has to drop it.
    void nuovoUtente(shell::Ut* ut, const QString& nome, const QString& pw, QRadioButton* livello = nullptr) {
        ut->NuovaRiga->click();
        ut->UtenteX->setText(nome);
        ut->Pw1Ut->setText(pw);
        ut->Pw2Ut->setText(pw);
        if (livello)
            livello->setChecked(true);
        ut->Conferma->click();
    }
    void scegli(shell::Ut* ut, const QString& nome) {
        // The two spaces after the name end it: "utente rossi" does not pick a line that starts
        // with "utente rossini".
        for (int i = 0; i < ut->List1->count(); ++i)
            if (ut->List1->item(i)->text().startsWith(nome + QStringLiteral("  ")))
                ut->List1->setCurrentRow(i);
        // Calls the handler directly on the current row. If no line matched, that is still the row
        // selected before.
        ut->List1_DblClick();
    }
    QStringList righeVisibili(shell::Ut* ut) {
        QStringList out;
        // A line is the visible text, 200 spaces, the word "utente" and then a tail. Cutting at
        // the spaces and the word together keeps names that contain "utente": "utente rossi" comes
        // back whole, with the two spaces that follow it.
        for (int i = 0; i < ut->List1->count(); ++i)
            out << ut->List1->item(i)->text().section(QString(200, QLatin1Char(' ')) + QStringLiteral("utente"), 0, 0);
        return out;
    }
};

TEST_F(UsersWindow, TheFirstUserIsTheAdministratorAndTakesFullRights) {
    shell::Ut* ut = apre();
    ASSERT_NE(ut, nullptr);
    // With no users stored the window offers the administrator's fields instead of the list.
    EXPECT_TRUE(ut->Frame1->isVisible());
    EXPECT_FALSE(ut->Frame2->isVisible());

    const struct {
        // The first pair is equal but empty, so being the same is not enough; the others differ,
        // once by a letter and once by a missing repeat.
        const char* pw1;
        const char* pw2;
    } rifiutate[] = {{"", ""}, {"abc", "abd"}, {"abc", ""}};
    for (const auto& c : rifiutate) {
        ut->UtenteAmm->setText(QStringLiteral("O'Brien"));
        ut->PW1->setText(QString::fromLatin1(c.pw1));
        ut->Pw2->setText(QString::fromLatin1(c.pw2));
        dialogs.expectMessage(QStringLiteral("impostare la medesima password in entrambe le caselle"));
        ut->Command1->click();
        EXPECT_EQ(utenti(), 0);
    }

    // Lowered first, so that finding 99 afterwards proves that creating the administrator raised
    // the running session's rights.
    ge.Diritti = 30;
    creaAmministratore(ut, QStringLiteral("O'Brien"), QStringLiteral("segreta"));
    EXPECT_EQ(righeVisibili(ut), QStringList{QStringLiteral("O'Brien  amministratore")});
    EXPECT_TRUE(ut->Frame2->isVisible());
    EXPECT_EQ(ge.Diritti, 99);
    EXPECT_EQ(ge.UtenteVorelta, QStringLiteral("O'Brien"));

    const auto r = riga(QStringLiteral("O'Brien"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->pw.contains(QStringLiteral("segreta"))) << "kept only as a hash";
    const auto login = quendal::VerificaUt(QStringLiteral("O'Brien"), QStringLiteral("segreta"), r->pw, r->dir, r->am);
    ASSERT_TRUE(login) << "the login reads what this window writes";
    EXPECT_EQ(login->livello, 99);
    EXPECT_TRUE(login->amministratore);
    // Differs from the right password in one capital: passwords are compared by case, although
    // user names are not.
    EXPECT_FALSE(quendal::VerificaUt(QStringLiteral("O'Brien"), QStringLiteral("Segreta"), r->pw, r->dir, r->am));

    // Reopened, the administrator (a quote in his name) is found and gets the list.
    ut->parentWidget()->close();
    // The pointer is taken again because the closed window must not be used any more.
    ut = apre();
    ASSERT_NE(ut, nullptr);
    EXPECT_TRUE(ut->Frame2->isVisible());
}

TEST_F(UsersWindow, TheAdministratorNeedsANameNotYetTaken) {
    shell::Ut* ut = apre();
    ASSERT_NE(ut, nullptr);
    dialogs.expectMessage(QStringLiteral("impostare utente"));
    // The passwords are valid and equal, so the name is the one thing left to refuse.
    creaAmministratore(ut, QString(), QStringLiteral("segreta"));
    EXPECT_EQ(utenti(), 0);

    // Another workstation set the administrator while this window was open.
    {
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // Written behind the open window's back, so the refusal below shows that the name is
        // checked against the table when saving, not against what was read at opening.
        db->Execute(QStringLiteral("INSERT INTO UT (Ut, Dir, am) VALUES ('ROSSI', '99', '1')"));
        db->mClose();
    }
    dialogs.expectMessage(QStringLiteral("utente rossi già esistente"));
    creaAmministratore(ut, QStringLiteral("rossi"), QStringLiteral("segreta"));
    EXPECT_EQ(utenti(), 1);
    // A refused creation must not change who the session runs as.
    EXPECT_NE(ge.UtenteVorelta, QStringLiteral("rossi"));
    EXPECT_EQ(ut->UtenteAmm->text(), QStringLiteral("rossi")) << "what the user typed is kept";
    EXPECT_EQ(ut->PW1->text(), QStringLiteral("segreta"));

    // The window still works: another name goes through.
    creaAmministratore(ut, QStringLiteral("Bianchi"), QStringLiteral("segreta"));
    EXPECT_EQ(livello(QStringLiteral("Bianchi"), QStringLiteral("segreta")), 99);
}

TEST_F(UsersWindow, AddingChangingAndDeletingAUser) {
    shell::Ut* ut = apre();
    creaAmministratore(ut, QStringLiteral("ADMIN"), QStringLiteral("a1"));

    nuovoUtente(ut, QStringLiteral("utente rossi"), QStringLiteral("r1"));
    // An ordinary user's line ends after the two spaces; the word "amministratore" follows for the
    // administrator.
    EXPECT_EQ(righeVisibili(ut),
              (QStringList{QStringLiteral("ADMIN  amministratore"), QStringLiteral("utente rossi  ")}));
    EXPECT_EQ(livello(QStringLiteral("utente rossi"), QStringLiteral("r1")), 99)
        << "a new user with no option touched has every function";

    dialogs.expectMessage(QStringLiteral("già esistente"));
    // The same name in capitals is refused, so the count below stays at 2.
    nuovoUtente(ut, QStringLiteral("UTENTE ROSSI"), QStringLiteral("x"));
    EXPECT_EQ(utenti(), 2);
    ut->List1_GotFocus(); // drops the unsaved row

    // The name is taken from the line's tail, even when it holds the word "utente".
    scegli(ut, QStringLiteral("utente rossi"));
    EXPECT_EQ(ut->UtenteX->text(), QStringLiteral("utente rossi"));
    EXPECT_FALSE(ut->UtenteX->isEnabled());
    EXPECT_TRUE(ut->Pw1Ut->text().isEmpty()) << "a password is never shown";
    EXPECT_TRUE(ut->Pw2Ut->text().isEmpty());
    EXPECT_EQ(ut->FrameRiga->title(), QStringLiteral("modifica privilegi utente"));
    EXPECT_TRUE(ut->Opt99->isChecked());

    const struct {
        const char* pw1;
        const char* pw2;
    } rifiutate[] = {{"", ""}, {"r2", ""}, {"r2", "r3"}};
    // Chosen before the refused attempts, so that the old password still giving 99 shows that
    // neither the password nor the level was saved.
    ut->Opt50->setChecked(true);
    for (const auto& c : rifiutate) {
        ut->Pw1Ut->setText(QString::fromLatin1(c.pw1));
        ut->Pw2Ut->setText(QString::fromLatin1(c.pw2));
        dialogs.expectMessage(QStringLiteral("impostare la medesima password in entrambe le caselle"));
        ut->Conferma->click();
        EXPECT_EQ(livello(QStringLiteral("utente rossi"), QStringLiteral("r1")), 99) << "nothing saved";
    }
    ut->Pw1Ut->setText(QStringLiteral("r2"));
    ut->Pw2Ut->setText(QStringLiteral("r2"));
    ut->Conferma->click();
    // Password and level are saved together: r2 is accepted and gives 50.
    EXPECT_EQ(livello(QStringLiteral("utente rossi"), QStringLiteral("r2")), 50);
    // Changing a user must not give him the administrator's mark.
    EXPECT_TRUE(riga(QStringLiteral("utente rossi"))->am.isEmpty());
    EXPECT_FALSE(ut->FrameRiga->isVisible());

    scegli(ut, QStringLiteral("utente rossi"));
    // The option is set from the stored level, now 50, where it was 99 the first time the row was
    // opened.
    EXPECT_TRUE(ut->Opt50->isChecked());
    dialogs.expectMessage(QStringLiteral("conferma eliminazione diritti utente utente rossi"), Answer::No);
    // Answering No must leave both rows in place.
    ut->Elimina->click();
    EXPECT_EQ(utenti(), 2);
    scegli(ut, QStringLiteral("utente rossi"));
    dialogs.expectMessage(QStringLiteral("conferma eliminazione diritti utente utente rossi"), Answer::Yes);
    ut->Elimina->click();
    EXPECT_FALSE(riga(QStringLiteral("utente rossi")));
    EXPECT_TRUE(riga(QStringLiteral("ADMIN")));
    EXPECT_EQ(righeVisibili(ut), QStringList{QStringLiteral("ADMIN  amministratore")});
}

TEST_F(UsersWindow, TheAdministratorKeepsFullRightsAndTakesEveryoneWithHim) {
    shell::Ut* ut = apre();
    creaAmministratore(ut, QStringLiteral("ADMIN"), QStringLiteral("a1"));
    nuovoUtente(ut, QStringLiteral("BIANCHI"), QStringLiteral("b1"), ut->Opt30);
    EXPECT_EQ(livello(QStringLiteral("BIANCHI"), QStringLiteral("b1")), 30);

    scegli(ut, QStringLiteral("ADMIN"));
    ut->Opt50->setChecked(true);
    ut->Pw1Ut->setText(QStringLiteral("a2"));
    ut->Pw2Ut->setText(QStringLiteral("a2"));
    dialogs.expectMessage(QStringLiteral("L'utente principale è necessario che abbia accesso a tutte le funzioni"));
    ut->Conferma->click();
    // The old password still works, so the refusal held back the new password along with the lower
    // level.
    EXPECT_EQ(livello(QStringLiteral("ADMIN"), QStringLiteral("a1")), 99);

    // The password boxes are not filled again: the refused save has left a2 in them, and
    // correcting the level is enough.
    ut->Opt99->setChecked(true);
    ut->Conferma->click();
    const auto r = riga(QStringLiteral("ADMIN"));
    // Asks the login check itself, because livello returns just the number and the administrator's
    // mark is needed too.
    const auto login = quendal::VerificaUt(QStringLiteral("ADMIN"), QStringLiteral("a2"), r->pw, r->dir, r->am);
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->amministratore) << "the mark stays";

    scegli(ut, QStringLiteral("ADMIN"));
    dialogs.expectMessage(QStringLiteral("VERRANNO ELIMINATI ANCHE TUTTI GLI ALTRI UTENTI"), Answer::Yes);
    ut->Elimina->click();
    // The expected message named only a part of the text; the full wording, line breaks included,
    // is compared here.
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("conferma eliminazione diritti utente ADMIN\r\nAttenzione: eliminando l'amministratore "
                             "VERRANNO ELIMINATI ANCHE TUTTI GLI ALTRI UTENTI E CHIUNQUE POTRA' ACCEDERE A TUTTE LE "
                             "FUNZIONI\r\n\r\nproseguo"));
    // Two users were stored, so 0 shows that BIANCHI went with the administrator.
    EXPECT_EQ(utenti(), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(finestre().isEmpty()) << "the window closes";
}

TEST_F(UsersWindow, OnlyTheAdministratorWorksHere) {
    shell::Ut* ut = apre();
    creaAmministratore(ut, QStringLiteral("ADMIN"), QStringLiteral("a1"));
    nuovoUtente(ut, QStringLiteral("VERDI"), QStringLiteral("v1"), ut->Opt50);
    ut->parentWidget()->close();
    // Delivers the pending deletion, so the old window is gone before the next opening is tried.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Stands in for a login as VERDI: creating the administrator had made ADMIN the session's
    // user, so name, mark and rights are all replaced.
    ge.UtenteVorelta = QStringLiteral("VERDI");
    ge.UtenteAmministratore = false;
    ge.Diritti = 50;
    dialogs.expectMessage(QStringLiteral("Sei entrato come utente VERDI"));
    // The result is not needed: the message and the empty list of windows show the refusal.
    apre();
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Sei entrato come utente VERDI\r\nSolo l'utente amministratore di Vorelta può modificare "
                             "utenti e limitazioni"));
    EXPECT_TRUE(finestre().isEmpty());
}

TEST_F(UsersWindow, TabFollowsTheLayout) {
    shell::Ut* ut = apre();
    ASSERT_NE(ut, nullptr);
    // An empty text means no step goes against the layout; on failure the steps and the whole
    // chain are printed.
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(ut).join(", ").toStdString(), "")
        << testing_support::tabChain(ut).join(", ").toStdString();
    creaAmministratore(ut, QStringLiteral("anna"), QStringLiteral("a1"));
    ut->NuovaRiga_Click();
    // Without the row's fields on show, the second check would pass over the very layout it is
    // meant to cover.
    ASSERT_TRUE(ut->FrameRiga->isVisible());
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(ut).join(", ").toStdString(), "")
        << testing_support::tabChain(ut).join(", ").toStdString();
}

} // namespace
