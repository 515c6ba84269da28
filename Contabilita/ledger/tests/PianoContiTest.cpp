// The ledger groups and chart of accounts windows as a user works them, and their rules without a window.
#include "Contabilita/ledger/FinestreConti.h"
#include "Contabilita/ledger/FinestreRiclassificazione.h"
#include "Contabilita/ledger/RegolePianoConti.h"
#include "Contabilita/ledger/VisPdc.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "testing/TabOrder.h"
#include "testing/WindowDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

using platform::Answer;
using shell_test::ShellTest;
using windows::FinestraArchivio;

// Expected when a new group is confirmed under a code that Mastri already holds, as with 170
// below.
const QString kGiaEsistente =
    QStringLiteral("E'stato forzato un \nN.documento o Codice o N.Articolo contabile\n GIA' ESISTENTE");
// One text serves two refusals: changing the code of a group that has accounts, and deleting such
// a group.
const QString kContiDelMastro =
    QStringLiteral("non si può variare o annullare : ci sono conti relativi a questo mastro");

// Gives each test the same small chart of accounts and the helpers to work the windows by control
// name. The tests act through the windows and then read the tables with righe, so they check what
// was stored as well as what is on screen.
class PianoConti : public ShellTest {
protected:
    // The base fixture goes first because general, company and ge, used on the next lines, belong
    // to it.
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // 170 is a balance-sheet group (PatrEcon 1) and 600 an economic one. 1_0 holds the LIKE
        // wildcard for a single character: read as a pattern it would also match 170, and so claim
        // that group's accounts.
        db->Execute(QStringLiteral("INSERT INTO Mastri (Cod, Descrizione, PatrEcon) VALUES ('170', 'Erario', 1), "
                                   "('600', 'Ricavi', 0), ('1_0', 'Strano', 1)"));
        // 1700.001 starts with the characters 170 but has no group of its own in Mastri. It
        // catches any match on the bare prefix, without the dot that ends the group's part of the
        // code.
        db->Execute(QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP, PatrEcon) VALUES "
                                   "('170.010', 'Erario c/IVA', 'P', 1), ('1700.001', 'Altro', 'P', 1)"));
        // The account's twin in the look-up table. The windows have to keep the two rows in step,
        // which the account test below checks at creation, renaming and deletion.
        db->Execute(QStringLiteral("INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES "
                                   "('170.010', 'P', 'Erario c/IVA')"));
    }
    // Undoes SetUp in reverse: the database handle is closed before the base fixture takes down
    // what it rests on.
    void TearDown() override {
        db->mClose();
        ShellTest::TearDown();
    }

    // Opens a window through its menu entry, then fetches it by name. The cast gives null if what
    // is found is not a FinestraArchivio, which is why the callers assert the result before using
    // it.
    FinestraArchivio* apre(const char* voce, const char* finestra) {
        general->Clicca(QString::fromLatin1(voce));
        // Runs whatever the click left in the event queue before the window is looked for.
        QCoreApplication::processEvents();
        return dynamic_cast<FinestraArchivio*>(ge.FormAperta(QString::fromLatin1(finestra)));
    }
    // Matches type and object name at any depth, and gives null if nothing fits. Callers use the
    // result at once, so a name must be written exactly as the window spells it, OptEcomomico
    // included.
    template <class W = QWidget> W* controllo(QWidget* f, const char* nome) {
        return f->findChild<W*>(QString::fromLatin1(nome));
    }
    // Types into a field as the user does, then leaves it.
    void digita(FinestraArchivio* f, const char* nome, const QString& testo) {
        // The field is sought under SSTab2, not in the whole window. Tests read dependent values
        // straight after this call, such as cod once Mastro and ContoX are filled in.
        testing_support::type(f->SSTab2(), nome, testo, testing_support::Leave::LostFocus);
    }
    void clicca(QWidget* f, const char* nome) { testing_support::click(f, nome); }
    // Sets the code by program instead of typing it, then presses the button that opens the
    // document.
    void apriCodice(FinestraArchivio* f, const QString& codice) {
        shell::impostaValoreCampo(f->Rt1(), codice);
        clicca(f, "apri");
    }
    // Turns each record into one string with its fields joined by a bar, in the order of the
    // SELECT. A yes/no column reads as true or false, so PatrEcon inserted as 1 comes back as
    // "true"; a null field would give an empty piece.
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
    // A document counts as open when SSTab2 is shown and the second tab is the current one.
    // isVisibleTo asks about visibility relative to the window, so the answer does not depend on
    // the window itself being on screen.
    bool aperto(FinestraArchivio* f) { return f->SSTab2()->isVisibleTo(f) && f->SSTab1()->currentIndex() == 1; }

    std::unique_ptr<Mdb> db;
};

// One window follows a group through its whole life, and each step starts from what the last one
// left: A_ is created, renamed to 180 and deleted at the end, while 170 stands for a group that
// has accounts.
TEST_F(PianoConti, AGroupIsCreatedChangedAndDeletedAndKeptWhileItHasAccounts) {
    FinestraArchivio* f = apre("ApreMastri", "Mastri");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Archivio Mastri"));

    clicca(f, "Nuovo");
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo mastro"));
    EXPECT_TRUE(controllo<QRadioButton>(f, "OptEcomomico")->isChecked()) << "a new group starts as economic";
    digita(f, "cod", QStringLiteral("170"));
    digita(f, "Descrizione", QStringLiteral("doppio"));
    // Announced before the click, because the dialog comes up and is answered while the click is
    // still being handled. The other expected messages keep to this order.
    dialogs.expectMessage(kGiaEsistente);
    clicca(f, "Conferma");
    EXPECT_TRUE(aperto(f));

    // Typed in lower case; the message and the stored row both show A_, so the code is turned to
    // capitals. The refused save left the page open, and this overwrites the same unsaved group.
    digita(f, "cod", QStringLiteral("a_"));
    digita(f, "Descrizione", QStringLiteral("Attivo"));
    // Moves away from the economic kind a new group starts with, so the "true" read back below
    // comes from the choice and not from a default.
    controllo<QRadioButton>(f, "OptPatrimoniale")->click();
    dialogs.expectMessage(QStringLiteral("Cod A_ memorizzato"));
    clicca(f, "Conferma");
    EXPECT_FALSE(aperto(f));
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Descrizione, PatrEcon FROM Mastri WHERE Cod = 'A_'")),
              QStringList{QStringLiteral("A_|Attivo|true")});

    // Renamed: its code holds a LIKE wildcard, yet no account of another group stops it.
    apriCodice(f, QStringLiteral("A_"));
    ASSERT_TRUE(aperto(f));
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("mastro A_"));
    EXPECT_TRUE(controllo<QRadioButton>(f, "OptPatrimoniale")->isChecked());
    digita(f, "cod", QStringLiteral("180"));
    dialogs.expectMessage(QStringLiteral("Cod 180 memorizzato"));
    clicca(f, "Conferma");
    // Asking for both codes at once shows that the row was renamed: a copy would give two rows, a
    // failed change the old code.
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod FROM Mastri WHERE Cod IN ('A_', '180')")),
              QStringList{QStringLiteral("180")});

    // A group with accounts: neither renamed nor deleted; its kind still changes.
    apriCodice(f, QStringLiteral("170"));
    digita(f, "cod", QStringLiteral("171"));
    dialogs.expectMessage(kContiDelMastro);
    clicca(f, "Conferma");
    EXPECT_TRUE(aperto(f));
    // Puts the old code back in the page left open by the refusal, so the only change left to save
    // is the kind.
    digita(f, "cod", QStringLiteral("170"));
    // The group's account 170.010 is stored as balance-sheet, and this does not stop the group
    // itself from becoming economic.
    controllo<QRadioButton>(f, "OptEcomomico")->click();
    dialogs.expectMessage(QStringLiteral("Cod 170 memorizzato"));
    clicca(f, "Conferma");
    EXPECT_EQ(righe(QStringLiteral("SELECT PatrEcon FROM Mastri WHERE Cod = '170'")),
              QStringList{QStringLiteral("false")});
    apriCodice(f, QStringLiteral("170"));
    // Two dialogs in a row: the question is asked and answered first, and only then do the
    // accounts of the group stop the deletion.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(kContiDelMastro);
    clicca(f, "Elimina");
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod FROM Mastri WHERE Cod = '170'")).size(), 1);

    // A group without accounts goes.
    apriCodice(f, QStringLiteral("180"));
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod 180 eliminato"));
    clicca(f, "Elimina");
    EXPECT_TRUE(righe(QStringLiteral("SELECT Cod FROM Mastri WHERE Cod = '180'")).isEmpty());
    EXPECT_FALSE(aperto(f));
}

TEST_F(PianoConti, GroupCodesAreMatchedAsPlainText) {
    // The check looks at account codes alone, so 1700 has accounts thanks to 1700.001 although
    // Mastri has no such group. 17 and 1 are mere beginnings of a code and find nothing, and
    // neither do the empty code and those with a wildcard.
    const struct {
        const char* mastro;
        bool conti;
    } casi[] = {
        {"170", true},  {"17", false}, {"1700", true}, {"1_0", false},
        {"17%", false}, {"%", false},  {"", false},    {"1", false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(ledger::esistonoContiDelMastro(*db, QString::fromLatin1(c.mastro)), c.conti) << c.mastro;
}

// Follows one account from 170.0400 to 170.041 and on to its deletion. Each save is checked in
// Conti and in the look-up table, as a change that reached only one of them would leave the two at
// odds.
TEST_F(PianoConti, AnAccountIsComposedSavedWithItsLookUpRowAndKeptWhileInUse) {
    FinestraArchivio* f = apre("ApreConti", "Conti");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Archivio Piano dei Conti"));

    clicca(f, "Nuovo");
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo conto"));
    EXPECT_EQ(shell::valoreCampo(controllo(f->SSTab2(), "CFP")).toString(), QStringLiteral("P"));
    // Both frames stay hidden for an account not yet saved; they appear further down, when the
    // stored account is opened.
    EXPECT_FALSE(controllo(f, "Frame1")->isVisibleTo(f));
    EXPECT_FALSE(controllo(f, "Frame2")->isVisibleTo(f));
    dialogs.expectMessage(QStringLiteral("manca mastro o conto"));
    clicca(f, "Conferma");

    digita(f, "Mastro", QStringLiteral("170"));
    EXPECT_TRUE(controllo<QRadioButton>(f, "OptPatrimoniale")->isChecked()) << "the group's kind";
    // Five characters go in and four are kept: 04000 becomes 0400, and with group 170 and the dot
    // the code reads 170.0400.
    digita(f, "ContoX", QStringLiteral("04000"));
    EXPECT_EQ(shell::valoreCampo(controllo(f->SSTab2(), "cod")).toString(), QStringLiteral("170.0400"))
        << "4 characters";
    digita(f, "Descrizione", QStringLiteral("Erario c/ritenute"));

    // Each row breaks one rule only. The first two keep the group's kind, so the CFP is what stops
    // them; the last has a valid CFP but is economic under the balance-sheet group 170.
    const struct {
        const char* cfp;
        bool economico;
        QString messaggio;
    } rifiuti[] = {
        {"", false, QStringLiteral("manca C F P")},
        {"X", false, QStringLiteral("C F P: impostare C, F oppure P")},
        {"P", true, QStringLiteral("Patrimoniale/Economico : su mastro diverso da conto")},
    };
    // A refusal leaves the page open, so each round goes on with the same unsaved account and sets
    // both the CFP and the kind again.
    for (const auto& r : rifiuti) {
        SCOPED_TRACE(r.cfp);
        digita(f, "CFP", QString::fromLatin1(r.cfp));
        controllo<QRadioButton>(f, r.economico ? "OptEcomomico" : "OptPatrimoniale")->click();
        dialogs.expectMessage(r.messaggio);
        clicca(f, "Conferma");
        EXPECT_TRUE(aperto(f));
    }
    // Back to the group's kind, or the refusal of the last round would come up again.
    controllo<QRadioButton>(f, "OptPatrimoniale")->click();
    // A lower-case p is accepted and stored as P, as the row read below shows.
    digita(f, "CFP", QStringLiteral("p"));
    dialogs.expectMessage(QStringLiteral("Cod 170.0400 memorizzato"));
    clicca(f, "Conferma");
    EXPECT_FALSE(aperto(f));
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod, Descrizione, CFP, PatrEcon FROM Conti WHERE Cod = '170.0400'")),
              QStringList{QStringLiteral("170.0400|Erario c/ritenute|P|true")});
    EXPECT_EQ(righe(QStringLiteral("SELECT CFP, Descrizione FROM ContiClientiFornitori WHERE Cod = '170.0400'")),
              QStringList{QStringLiteral("P|Erario c/ritenute")});

    // Opened again: split into its parts, adjustment and balance shown; renamed with its look-up row.
    apriCodice(f, QStringLiteral("170.0400"));
    ASSERT_TRUE(aperto(f));
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("conto 170.0400 Erario c/ritenute"));
    EXPECT_EQ(shell::valoreCampo(controllo(f->SSTab2(), "Mastro")).toString(), QStringLiteral("170"));
    EXPECT_EQ(shell::valoreCampo(controllo(f->SSTab2(), "ContoX")).toString(), QStringLiteral("0400"));
    EXPECT_TRUE(controllo(f, "Frame1")->isVisibleTo(f));
    EXPECT_TRUE(controllo(f, "Frame2")->isVisibleTo(f));
    digita(f, "ContoX", QStringLiteral("041"));
    dialogs.expectMessage(QStringLiteral("Cod 170.041 memorizzato"));
    clicca(f, "Conferma");
    // The pattern fits the old code 170.0400 as well as the new one, so a single row proves that
    // the look-up row was renamed and not added to.
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod FROM ContiClientiFornitori WHERE Cod LIKE '170.04%'")),
              QStringList{QStringLiteral("170.041")});

    // In use on a journal line: kept, with the list of uses; then free, deleted with its look-up row.
    db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, CFP, Conto) VALUES (2024, 1, 100, 'P', "
                               "'170.041')"));
    apriCodice(f, QStringLiteral("170.041"));
    digita(f, "ContoX", QStringLiteral("042"));
    // The list of uses names the journal, where the line just inserted refers to 170.041.
    dialogs.expectMessage(QStringLiteral("Movimenti contabili"));
    clicca(f, "Conferma");
    EXPECT_TRUE(aperto(f));
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    // Deleting runs into the same list of uses as renaming, but only after the user has confirmed.
    dialogs.expectMessage(QStringLiteral("Movimenti contabili"));
    clicca(f, "Elimina");
    EXPECT_EQ(righe(QStringLiteral("SELECT Cod FROM Conti WHERE Cod = '170.041'")).size(), 1);

    // With the only journal line gone nothing refers to the account any more, and the same
    // deletion now goes through.
    db->Execute(QStringLiteral("DELETE FROM Movimenti"));
    apriCodice(f, QStringLiteral("170.041"));
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione DOCUMENTO ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Cod 170.041 eliminato"));
    clicca(f, "Elimina");
    EXPECT_TRUE(righe(QStringLiteral("SELECT Cod FROM Conti WHERE Cod = '170.041'")).isEmpty());
    EXPECT_TRUE(righe(QStringLiteral("SELECT Cod FROM ContiClientiFornitori WHERE Cod = '170.041'")).isEmpty());
}

TEST_F(PianoConti, TheLookUpTreeListsEachGroupWithItsOwnAccounts) {
    // Adds an account with CFP C, which the tree marks as a summary of customers, and one under
    // 600, so that two groups have accounts.
    db->Execute(QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP, PatrEcon) VALUES "
                               "('170.020', 'Clienti Italia', 'C', 1), ('600.010', 'Ricavi vendite', 'P', 0)"));
    const std::vector<ledger::NodoConto> nodi = ledger::AlberoConti::carica(*db);
    QStringList testi;
    // Writes each node as a line: groups flush left, accounts indented, P or E for the kind. A
    // single comparison then covers order, nesting, text and kind. 1_0 comes after 170 because the
    // underscore sorts after the digits.
    for (const auto& n : nodi)
        testi << QString(n.mastro ? QString() : QStringLiteral("  ")) + n.testo + (n.patrimoniale ? " P" : " E");
    EXPECT_EQ(testi.join(u'\n').toStdString(),
              (QStringList{QStringLiteral("170 Erario P"), QStringLiteral("  170.010 Erario c/IVA P"),
                           QStringLiteral("  170.020 Clienti Italia (riepilogativo Clienti) P"),
                           QStringLiteral("1_0 Strano P"), QStringLiteral("600 Ricavi E"),
                           QStringLiteral("  600.010 Ricavi vendite E")})
                  .join(u'\n')
                  .toStdString())
        << "1700.001 belongs to no group";

    // The search walks every node holding the text, groups included, then starts again.
    const struct {
        const char* testo;
        // Index of the node after which the search starts, -1 meaning from the top. "erario" gives
        // 0 from -1, "ERARIO" gives 1 from 0 as case is ignored, and from 1 nothing is left, so -1
        // sends the next search back to the top. An empty text fits the very next node: 3 gives 4.
        int dopo;
        int trovato;
    } ricerche[] = {{"erario", -1, 0}, {"ERARIO", 0, 1}, {"erario", 1, -1}, {"", 3, 4}, {"vendite", -1, 5}};
    for (const auto& r : ricerche)
        EXPECT_EQ(ledger::AlberoConti::cerca(nodi, QString::fromLatin1(r.testo), r.dopo), r.trovato) << r.testo;
}

TEST_F(PianoConti, TheLookUpWindowHandsBackAPlainAccountAndRefusesASummaryOneWhenAsked) {
    db->Execute(QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP, PatrEcon) VALUES "
                               "('170.020', 'Clienti Italia', 'C', 1)"));
    QLineEdit campo;
    // Plays one visit to the look-up window: valore is what the field holds beforehand, soloP asks
    // for plain accounts only, nodo is the start of the text that must be highlighted on opening,
    // and refused tells whether the choice is turned down.
    const auto scegli = [&](const QString& valore, bool soloP, const QString& nodo, bool refused) {
        campo.setText(valore);
        // ApreVisPdc does not return until the window is closed, so the user's part is queued here
        // and runs inside the window's own event loop. Capturing by reference works because the
        // locals live until that call is over.
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<ledger::VisPdc*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            QTreeWidgetItem* corrente = f->TV1()->currentItem();
            ASSERT_NE(corrente, nullptr);
            EXPECT_TRUE(corrente->text(0).startsWith(nodo)) << corrente->text(0).toStdString();
            if (refused)
                dialogs.expectMessage(ledger::AlberoConti::msgRiepilogativo());
            f->Sceglie();
            if (refused)
                f->reject(); // the control box: nothing handed back
        });
        return shell::FATT::ApreVisPdc(ge, &campo, soloP);
    };
    EXPECT_EQ(scegli(QStringLiteral("170.010"), true, QStringLiteral("170.010"), false), QStringLiteral("170.010"));
    EXPECT_EQ(campo.text(), QStringLiteral("170.010"));
    // Not a code: the first node holding the text.
    EXPECT_EQ(scegli(QStringLiteral("clienti"), false, QStringLiteral("170.020"), false), QStringLiteral("170.020"));
    // The same account was handed back one call earlier with soloP false; its CFP is C, so asking
    // for plain accounts refuses it. An invalid QVariant is how the caller learns that nothing was
    // chosen.
    EXPECT_FALSE(scegli(QStringLiteral("170.020"), true, QStringLiteral("170.020"), true).isValid());
    EXPECT_EQ(campo.text(), QStringLiteral("170.020")) << "the field keeps what it held";
}

TEST_F(PianoConti, EnterInTheLookUpTakesTheHighlightedAccount) {
    QLineEdit campo(QStringLiteral("170.010"));
    QString evidenziato;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<ledger::VisPdc*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        QTreeWidget* albero = f->TV1();
        albero->setFocus();
        ASSERT_NE(albero->currentItem(), nullptr);
        // Copied now, since the window is gone by the time the text is checked.
        evidenziato = albero->currentItem()->text(0);
        QTest::keyClick(albero, Qt::Key_Return);
        // If Enter did not close the window it is closed here, so the test fails on the missing
        // result below instead of waiting forever.
        if (f->isVisible())
            f->reject();
    });
    const QVariant scelto = shell::FATT::ApreVisPdc(ge, &campo, false);
    ASSERT_TRUE(scelto.isValid()) << "Enter took nothing";
    EXPECT_TRUE(evidenziato.startsWith(QStringLiteral("170.010"))) << evidenziato.toStdString();
    EXPECT_EQ(scelto.toString(), QStringLiteral("170.010"));
}

TEST_F(PianoConti, TabFollowsTheLayoutInEveryWindowAndPage) {
    const struct {
        const char* voce;
        const char* finestra;
    } finestre[] = {{"ApreMastri", "Mastri"},
                    {"ApreConti", "Conti"},
                    {"ApreTipiRiclassificazione", "TipiRiclassificazione"},
                    {"ApreRiclassificazione", "Riclassificazione"}};
    for (const auto& w : finestre) {
        SCOPED_TRACE(w.finestra);
        FinestraArchivio* f = apre(w.voce, w.finestra);
        ASSERT_NE(f, nullptr);
        // An empty list means that no Tab step goes against the layout; on failure the whole chain
        // is printed. The check runs on the window as opened and again after Nuovo, when other
        // fields are on show.
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(f).join(", ").toStdString(), "")
            << testing_support::tabChain(f).join(", ").toStdString();
        clicca(f, "Nuovo");
        // This window alone gets a row added first, so that the fields of a row take part in the
        // check too.
        if (auto* r = dynamic_cast<ledger::Riclassificazione*>(f))
            r->PNuovaRiga_Click();
        QCoreApplication::processEvents();
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(f).join(", ").toStdString(), "")
            << testing_support::tabChain(f).join(", ").toStdString();
        // The new document begun above was never saved, so closing asks first; Yes lets the window
        // go before the next one is opened.
        dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
        f->parentWidget()->close();
        QCoreApplication::processEvents();
    }
}

} // namespace
