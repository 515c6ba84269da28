// Rights that hold from inside the program: the menu-rights editor only for whom its own right lets in, the
// administrator mark only in the company whose login verified it, and a menu entry's right and level at every way
// into its window (the menu, a caller by class name, a link of another window), down to the pages of a window.
#include "ShellFixture.h"

#include "Contabilita/docprint/LogoWiz.h"
#include "Contabilita/ledgerprints/MovimentiPerConto.h"
#include "Contabilita/orders/FinestreOrdini.h"
#include "Contabilita/orders/StampaOrdine.h"
#include "Contabilita/parties/InterrCliFor.h"
#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/MenuGenerale.h"
#include "Contabilita/shell/Ut.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/windows/FinestraArchivio.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/AbUtenti.h"
#include "Globale/Cripta.h"
#include "Globale/DirittiMenu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <array>

namespace {

using shell_test::ShellTest;

// The end of the refusal message; the tests put "l'utente" and the user's name before it, so a
// refusal must name the user who is logged in.
const QString kNegato = QStringLiteral(" non ha i diritti per questa operazione");
// Shared by the users saved in this file, so accede() can verify whichever of them it is given.
const QString kPassword = QStringLiteral("pw");

// Two things decide what a user may do here: the menu rights saved for the program user and the
// level of the company login. The fixture saves "mario" with the customers entry alone and "anna"
// with every entry of the menu, so a test can vary right and level separately.
class Diritti : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The menu has to be loaded before its actions can be collected below as anna's rights.
        ASSERT_TRUE(general->Carica());
        registra(QStringLiteral("Conti"));
        registra(QStringLiteral("OrdiniCli"));
        QMap<QString, bool> tutte;
        for (QAction* a : general->apreActions())
            tutte.insert(a->objectName(), true);
        // Without the editor's own entry in the map, anna would be refused for a reason the tests
        // do not mean to try.
        ASSERT_TRUE(tutte.contains(QStringLiteral("apreabutenti")));
        ASSERT_TRUE(quendal::SalvaDirittiMenu(company.usersDir(), QStringLiteral("mario"), kPassword,
                                              {{QStringLiteral("ApreClienti"), true}}));
        ASSERT_TRUE(quendal::SalvaDirittiMenu(company.usersDir(), QStringLiteral("anna"), kPassword, tutte));
    }

    // The program login of that user, as the login window verifies it, and the company login's level.
    void accede(const QString& utente, int livello) {
        // The rights are read back from what was saved, not built by hand, so a user who was not
        // saved or a wrong password stops here. An ASSERT in a helper leaves the helper alone: the
        // calling test goes on and reports its own failures too.
        const auto d = quendal::VerificaDirittiMenu(company.usersDir(), utente, kPassword);
        ASSERT_TRUE(d.has_value());
        ge.DirittiMenuUtente = *d;
        ge.UtenteVorelta = d->utente;
        ge.Diritti = livello;
        // Comes last, so that it works on the user, rights and level set just above.
        ge.AbilitaUtente();
    }

    // A program user "ugo" whose rights are exactly these entries, logged in at that company level.
    void accedeCon(const QStringList& voci, int livello) {
        QMap<QString, bool> diritti;
        for (const QString& v : voci)
            diritti.insert(v, true);
        // Saves "ugo" again at each call. Tables call this once per row with different entries,
        // and a row counts on having its own entries and none of the earlier row's.
        ASSERT_TRUE(quendal::SalvaDirittiMenu(company.usersDir(), QStringLiteral("ugo"), kPassword, diritti));
        accede(QStringLiteral("ugo"), livello);
    }

    // The customers window from the menu, on customer 1 (made here the first time).
    QWidget* apreCliente() {
        // OR IGNORE lets a test call this once per row: the second insert of customer 1 does
        // nothing.
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT OR IGNORE INTO Clienti (Cod, RagSoc1) VALUES ('1', 'Rossi spa')"));
        db->mClose();
        general->Clicca(QStringLiteral("ApreClienti"));
        // The cast gives null when the window is not open or is of another class, and callers
        // assert on the result.
        auto* clienti = dynamic_cast<windows::FinestraArchivio*>(ge.FormAperta(QStringLiteral("Clienti")));
        if (!clienti)
            return nullptr;
        // Choosing the code and pressing "apri" puts the window on the customer. Closing it
        // afterwards asks whether to leave without saving, so a test that uses this helper expects
        // that question before chiudeFinestre().
        shell::impostaValoreCampo(clienti->Rt1(), QStringLiteral("1"));
        clienti->findChild<QPushButton*>(QStringLiteral("apri"))->click();
        return clienti;
    }

    // The modal windows named `nome` that `azione` shows, each closed as soon as it is up.
    int modaliAperti(const QString& nome, const std::function<void()>& azione) {
        int aperti = 0;
        QTimer t;
        t.setInterval(5);
        // A modal dialog blocks in its own event loop while `azione` runs, and the timer fires
        // inside that loop. reject() then ends the dialog and lets `azione` return. A modal window
        // with another name is neither counted nor closed here.
        QObject::connect(&t, &QTimer::timeout, &t, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d->objectName() == nome) {
                ++aperti;
                d->reject();
            }
        });
        t.start();
        // Returns once the dialogs it opened are closed. If it opens none, the count stays 0.
        azione();
        return aperti;
    }

    // A closed window may be deleted through a deferred event, which does not run by itself
    // between two rows. Sending those events now keeps the next row from finding the old window
    // with FormAperta() or finestre().
    void chiudeFinestre() {
        general->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(Diritti, TheRightsEditorOpensOnlyForAUserWhoseOwnRightsIncludeIt) {
    // The company has no users of its own, so everybody works at level 99 in it.
    const struct {
        const char* utente;
        const char* via;
        bool apre;
    } casi[] = {
        {"mario", "menu", false},
        {"mario", "class", false},
        {"anna", "menu", true},
        {"anna", "class", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.utente) + " by " + c.via);
        accede(QString::fromLatin1(c.utente), 99);
        const bool menu = std::string(c.via) == "menu";
        // By menu the refused user meets a disabled entry, which does nothing and says nothing.
        // Built by class the editor has no entry in front of it, so it must refuse by itself, with
        // the message.
        if (!c.apre && !menu)
            dialogs.expectMessage(QStringLiteral("l'utente ") + QString::fromLatin1(c.utente) + kNegato);
        // The same count serves both ways: a refused editor must not come up at all, so 0 is
        // expected, and an admitted one comes up once and is closed by the timer.
        const int aperti = modaliAperti(QStringLiteral("AbUtenti"), [&] {
            if (menu) {
                general->Clicca(QStringLiteral("apreabutenti"));
            } else {
                quendal::AbUtentiDlg editor(ge);
                editor.exec();
            }
        });
        EXPECT_EQ(aperti, c.apre ? 1 : 0);
        if (menu) {
            // The disabled entry is what explains the silent refusal by menu, so its state is
            // checked with the count.
            EXPECT_EQ(general->voce(QStringLiteral("apreabutenti"))->isEnabled(), c.apre);
        }
    }
    // Nothing of the other users changed by the one refused.
    EXPECT_EQ(quendal::UtentiMenu(company.usersDir()), (QStringList{QStringLiteral("anna"), QStringLiteral("mario")}));
}

TEST_F(Diritti, TheUsersWindowTakesTheAdministratorMarkOfTheCompanyOpenOnly) {
    auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    // The row gives ugo level 30 and an empty `am` column. The administrator mark tried below is
    // set on the session alone.
    db->Execute(QStringLiteral("INSERT INTO UT (Ut, Pw, Dir, am) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("ugo"), quendal::CriptaUt(QStringLiteral("ugo"), QStringLiteral("u1"), 30, false),
                 QStringLiteral("30"), QString()});
    db->mClose();
    const struct {
        const char* caso;
        // Compared with the company now open, which is ge.dbx: a path to another ini file must
        // make the mark worthless.
        QString ditta; // where the mark was verified
        bool lavora;
    } casi[] = {
        {"mark of another company", company.programIniDir() + QStringLiteral("/Beta.ini"), false},
        {"mark of this company", ge.dbx, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // The session is set by hand, without accede(). Both rows have level 30 and the mark set
        // to true, so the company of the mark is the one thing that differs.
        ge.Diritti = 30;
        ge.UtenteVorelta = QStringLiteral("ugo");
        ge.UtenteAmministratore = true;
        ge.DittaAmministratore = c.ditta;
        if (!c.lavora)
            dialogs.expectMessage(QStringLiteral("Sei entrato come utente ugo"));
        general->Clicca(QStringLiteral("ApreUT"));
        // Lets pending events run, so that what the window does just after opening counts in the
        // check.
        QCoreApplication::processEvents();
        ASSERT_EQ(finestre().contains(QStringLiteral("Ut")), c.lavora);
        // An open window is not enough: the frame must be visible too. In the refused row there is
        // no window to ask.
        if (c.lavora) {
            EXPECT_TRUE(dynamic_cast<shell::Ut*>(ge.FormAperta(QStringLiteral("Ut")))->Frame2->isVisible());
        }
        chiudeFinestre();
    }
}

// Two kinds of refusal, each by the three ways in: mario lacks the right to the accounts although
// his level is 99, and anna has the right to customer orders but at level 30, below the 50 of the
// entry. The rows at 99 show that the same ways open when both conditions hold.
TEST_F(Diritti, AWindowOpensOnlyWhereItsMenuEntrysRightAndLevelAllow) {
    const struct {
        const char* caso;
        const char* utente;
        int livello;
        const char* finestra;
        const char* via;
        bool apre;
    } casi[] = {
        {"accounts without their right", "mario", 99, "Conti", "menu", false},
        {"accounts without their right", "mario", 99, "Conti", "class", false},
        {"accounts without their right", "mario", 99, "Conti", "link", false},
        {"accounts, administrator", "anna", 99, "Conti", "menu", true},
        {"accounts, administrator", "anna", 99, "Conti", "class", true},
        {"accounts, administrator", "anna", 99, "Conti", "link", true},
        // The window class asks level 0, its menu entry 50.
        {"customer orders at level 30", "anna", 30, "OrdiniCli", "menu", false},
        {"customer orders at level 30", "anna", 30, "OrdiniCli", "class", false},
        {"customer orders at level 30", "anna", 30, "OrdiniCli", "link", false},
        {"customer orders at level 99", "anna", 99, "OrdiniCli", "menu", true},
        {"customer orders at level 99", "anna", 99, "OrdiniCli", "class", true},
        {"customer orders at level 99", "anna", 99, "OrdiniCli", "link", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.caso) + " by " + c.via);
        accede(QString::fromLatin1(c.utente), c.livello);
        const QString finestra = QString::fromLatin1(c.finestra);
        const std::string via = c.via;
        const QString voce = QStringLiteral("Apre") + finestra;
        // An entry the rights leave out is off; one the level refuses says so, as every other way does.
        const bool spenta = !general->voce(voce)->isEnabled();
        // For mario and "Conti" both sides are true: no right, entry off. For anna at level 30 and
        // "OrdiniCli" apre is false but the window is not "Conti", so the entry must still be on.
        EXPECT_EQ(spenta, !c.apre && finestra == u"Conti");
        // A message is expected for each refusal except a click on a disabled entry. So mario gets
        // none by menu and one by class or link, while anna at level 30 gets one by all three
        // ways.
        if (!c.apre && !(via == "menu" && spenta))
            dialogs.expectMessage(QStringLiteral("l'utente ") + QString::fromLatin1(c.utente) + kNegato);
        if (via == "menu")
            general->Clicca(voce);
        else if (via == "class")
            ge.ApreForm(finestra);
        else // the "..." of a field that names the archive, as the customers window has for its accounts
            shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge, finestra, QStringLiteral("1"));
        // Looks at the open windows whatever the way in, so a refusal that shows its message but
        // still opens the window fails.
        EXPECT_EQ(finestre().contains(finestra), c.apre);
        chiudeFinestre();
    }
}

// Whatever the menu holds, a user whose rights give only the customers reaches nothing else through it: no entry
// opens a window or a modal window when chosen, and no window of an entry takes a right from an entry he lacks.
TEST_F(Diritti, NoMenuEntryReachesAnythingForAUserWithoutItsRight) {
    // Level 99 takes the level out of the question: what is refused below is refused for the
    // missing right.
    accedeCon({QStringLiteral("ApreClienti")}, 99);
    int modali = 0;
    QTimer chiude;
    chiude.setInterval(5);
    // Closes whatever modal window comes up and counts it. Without this, an entry that wrongly
    // opened a dialog would block the loop instead of failing.
    QObject::connect(&chiude, &QTimer::timeout, &chiude, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++modali;
            d->reject();
        }
    });
    chiude.start();
    int provate = 0;
    for (const shell::MenuGenerale::Voce& v : shell::MenuGenerale::voci()) {
        // Goes by the window and not by the entry's name, so any entry that leads to the customers
        // is left out.
        if (v.finestra.compare(u"Clienti", Qt::CaseInsensitive) == 0)
            continue;
        SCOPED_TRACE(v.nome.toStdString());
        QAction* a = general->voce(v.nome);
        ASSERT_NE(a, nullptr);
        ++provate;
        // The entry is tried in two ways, because trigger() does nothing on a disabled action
        // while Clicca() goes by the entry's name. Neither may open anything.
        a->trigger();
        general->Clicca(v.nome);
        EXPECT_EQ(finestre(), QStringList{});
        EXPECT_EQ(modali, 0);
        // Set back so that one entry that opens a dialog is reported once and not again for those
        // after it.
        modali = 0;
        // Entries without a window have no window right to ask about. For the others the window
        // itself must be refused, which also covers callers that do not pass through the menu.
        if (!v.finestra.isEmpty()) {
            EXPECT_FALSE(ge.FinestraPermessa(v.finestra)) << v.finestra.toStdString();
        }
        chiudeFinestre();
    }
    // Guards against a loop that tries few entries or none and so passes without proving anything.
    EXPECT_GT(provate, 80);
}

TEST_F(Diritti, AWindowsPagesThatTheMenuGivesAtDifferentLevelsCheckTheirOwn) {
    // The status window: customer orders (page 0) at 50, supplier orders (1) and jobs (2) at 30.
    const std::array<orders::Collegamento, 1> link{{{"FunzCor07", "stampa situazione ordini", "StOrd", 62, 30}}};
    // A plain widget takes the place of the supplier-orders window: the group of buttons needs a
    // parent, and it is the parent that deletes it.
    QWidget ordiniFornitori;
    // Built once, before the first accede(), and clicked under both levels. The rights must
    // therefore be asked at the click, not when the button is made.
    QGroupBox* funzioni = orders::funzioniCorrelate(ge, &ordiniFornitori, link, {}, 1, [] {});
    const struct {
        int livello;
        const char* via;
        // The window opens in all six rows, since level 30 is enough for the other two pages. What
        // the level changes is page 0, which needs 50.
        bool clienti; // the customer-orders page is on
    } casi[] = {
        {30, "menu", false}, {30, "class", false}, {30, "link", false},
        {99, "menu", true},  {99, "class", true},  {99, "link", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.livello) + " by " + c.via);
        accede(QStringLiteral("anna"), c.livello);
        const std::string via = c.via;
        if (via == "menu")
            general->Clicca(QStringLiteral("ApreStOrd1"));
        else if (via == "class")
            ge.ApreForm(QStringLiteral("StOrd"), 0, {}, 30);
        else
            funzioni->findChild<QPushButton*>(QStringLiteral("FunzCor07"))->click();
        QWidget* w = ge.FormAperta(QStringLiteral("StOrd"));
        ASSERT_NE(w, nullptr);
        auto* tab = w->findChild<QTabWidget*>(QStringLiteral("SSTab4"));
        EXPECT_EQ(tab->isTabEnabled(0), c.clienti);
        EXPECT_TRUE(tab->isTabEnabled(1));
        // The window must not open on a page that is off: at level 30 the current page cannot be
        // page 0.
        EXPECT_TRUE(tab->isTabEnabled(tab->currentIndex()));
        // The page's print, run by another window as the customer enquiry does, asks the same.
        if (!c.clienti) {
            dialogs.expectMessage(QStringLiteral("l'utente anna") + kNegato);
            // Calls the print by name, with no click on the page, so the disabled tab cannot be
            // what stops it: the print has to check the level itself. It is tried only where it
            // must be refused.
            QMetaObject::invokeMethod(w, "StampaCliGrafica_Click");
        }
        chiudeFinestre();
    }
}

TEST_F(Diritti, EveryWindowOfTheProgramTakesTheRightsOfMenuEntries) {
    // The fixture's stand-ins for two windows aside, the registry is the program's own.
    ASSERT_GT(ge.FormRegistrate().size(), 80);
    for (const QString& nome : ge.FormRegistrate()) {
        SCOPED_TRACE(nome.toStdString());
        // Holds for a window with its own menu entry and for one that takes its rights from
        // others. A newly registered window with neither fails here by name.
        EXPECT_TRUE(ge.DirittiDefiniti(nome)) << "no menu entry of its own and no window whose rights it takes";
        // A source of rights must be a registered window with an entry of its own that takes
        // nothing from others. Rights are thus borrowed over one step only, and there can be no
        // chain or circle to follow.
        for (const QString& da : ge.DirittiDa(nome)) {
            EXPECT_TRUE(ge.FormRegistrata(da)) << da.toStdString();
            EXPECT_TRUE(ge.DirittiDefiniti(da) && ge.DirittiDa(da).isEmpty())
                << da.toStdString() << " has no menu entry of its own";
        }
    }
}

// The rows pair a login that is refused with one that opens the same window. The party enquiry
// stays shut with the customers entry alone and opens when the due-dates entry is added.
TEST_F(Diritti, AWindowWithoutAnEntryOfItsOwnOpensOnlyWithTheRightsOfTheWindowsWhoseDataItShows) {
    const struct {
        const char* finestra;
        QStringList voci;
        int livello;
        // The last two rows try the level at 30: customer orders ask 50, so the wizard is refused,
        // while supplier orders ask 30, so it opens.
        bool apre;
    } casi[] = {
        {"InterrCliFor", {"ApreClienti"}, 99, false},
        {"InterrCliFor", {"ApreClienti", "ApreStScadenzePerConto"}, 99, true},
        {"StInBloccoDocumenti", {"ApreClienti"}, 99, false},
        {"StInBloccoDocumenti", {"ApreFattureCli"}, 99, true},
        {"ImportazioneDocumenti", {"ApreClienti"}, 99, false},
        {"ImportazioneDocumenti", {"ApreFattureCli"}, 99, true},
        {"Trac_Rintrac", {"ApreClienti"}, 99, false},
        {"Trac_Rintrac", {"ApreStLotti"}, 30, true},
        {"LogoWiz", {"ApreClienti"}, 99, false},
        // The level of the entry holds too: customer orders ask 50, supplier orders 30.
        {"LogoWiz", {"ApreOrdiniCli"}, 30, false},
        {"LogoWiz", {"ApreOrdiniFor"}, 30, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.finestra) + " with " + c.voci.join(u',').toStdString() + " at " +
                     std::to_string(c.livello));
        accedeCon(c.voci, c.livello);
        const QString finestra = QString::fromLatin1(c.finestra);
        // The message must be the single refusal of the window itself; none of these windows is
        // opened from a menu entry here.
        if (!c.apre)
            dialogs.expectMessage(QStringLiteral("l'utente ugo") + kNegato);
        ge.ApreForm(finestra, 0, {}, 0);
        EXPECT_EQ(finestre().contains(finestra), c.apre);
        chiudeFinestre();
    }
}

TEST_F(Diritti, ThePartyEnquiryFromTheCustomerWindowShowsOnlyTheBranchesTheRightsGive) {
    // Keys of the tree's branches, the document branches (one per type) counted as "xDOC".
    const auto rami = [](QTreeWidget* tv) {
        QStringList out;
        for (int i = 0; i < tv->topLevelItemCount(); ++i) {
            const QString k = parties::InterrCliFor::chiave(tv->topLevelItem(i));
            const QString r = k.startsWith(QLatin1String("xDOC"))       ? QStringLiteral("xDOC")
                              : k.startsWith(QLatin1String("xMOVANNO")) ? QStringLiteral("xMOVANNO")
                                                                        : k;
            if (!out.contains(r))
                out << r;
        }
        return out;
    };
    const struct {
        QStringList voci;
        QStringList rami; // empty: the enquiry is refused
    } casi[] = {
        {{"ApreClienti"}, {}},
        {{"ApreClienti", "ApreStScadenzePerConto"}, {"xSCAD"}},
        {{"ApreClienti", "ApreStMovimentiPerConto"}, {"xMOVANNO", "xMOVPREC"}},
        {{"ApreClienti", "ApreOrdiniCli", "ApreCommesse"}, {"xORDCLI", "xOFFCLI", "xCOMM"}},
        {{"ApreClienti", "ApreFattureCli"}, {"xDOC"}},
        {{"ApreClienti", "ApreStScadenzePerConto", "ApreStMovimentiPerConto", "ApreFattureCli", "ApreOrdiniCli",
          "ApreCommesse"},
         {"xSCAD", "xMOVANNO", "xMOVPREC", "xDOC", "xORDCLI", "xOFFCLI", "xCOMM"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.voci.join(u',').toStdString());
        accedeCon(c.voci, 99);
        // The customers window is opened anew in each row, under the rights just given, because
        // the previous row closed it.
        QWidget* clienti = apreCliente();
        ASSERT_NE(clienti, nullptr);
        // With the customers entry alone no branch would be left to show, so the enquiry is
        // refused as a whole instead of opening empty.
        if (c.rami.isEmpty())
            dialogs.expectMessage(QStringLiteral("l'utente ugo") + kNegato);
        clienti->findChild<QPushButton*>(QStringLiteral("CommandMovimenti"))->click();
        auto* interr = qobject_cast<parties::InterrCliFor*>(ge.FormAperta(QStringLiteral("InterrCliFor")));
        // Stops the test if the enquiry opened when it should not, or the other way round; the
        // tree is read only when there is a window.
        ASSERT_EQ(interr != nullptr, !c.rami.isEmpty());
        if (interr) {
            EXPECT_EQ(rami(interr->TV1()), c.rami);
        }
        // The customers window was put on a customer by apreCliente(). The answer Yes lets it
        // close, so that the next row starts with no windows.
        dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), platform::Answer::Yes);
        chiudeFinestre();
    }
}

// The prints are called as functions, with none of their windows open, by a user who has the
// customers alone. Each must find the rights of its own window and refuse. One message is expected
// before each call, so a print that ran without asking would leave it pending.
TEST_F(Diritti, APrintRunForAnotherWindowAsksTheRightsOfItsOwnWindow) {
    accedeCon({QStringLiteral("ApreClienti")}, 99);
    auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    const QString negato = QStringLiteral("l'utente ugo") + kNegato;
    dialogs.expectMessage(negato);
    const quendal::Esito cliente = orders::StampaOrdineCliente(ge, *db, {}, 1, QStringLiteral("O"), 1, true);
    // A refusal counts as a result and not as an error: the value is there and its message is
    // empty, so a caller has nothing to show a second time.
    ASSERT_TRUE(cliente.has_value());
    EXPECT_TRUE(cliente->messaggio.isEmpty()) << "told once, by the rights";
    dialogs.expectMessage(negato);
    EXPECT_TRUE(orders::StampaOrdineFornitore(ge, *db, 1, QStringLiteral("O"), 1, true).has_value());
    dialogs.expectMessage(negato);
    // Its return value is not looked at, so the expected message is the check here.
    ledgerprints::StampaMovimentiDi(ge, QStringLiteral("C"), QStringLiteral("1"), false, true);
    db->mClose();
    // The customer window's balance is the movements' too.
    QWidget* clienti = apreCliente();
    ASSERT_NE(clienti, nullptr);
    dialogs.expectMessage(negato);
    clienti->findChild<QPushButton*>(QStringLiteral("CommandSaldo"))->click();
    // The label must stay empty: a refusal that still showed the figure would give away the
    // balance.
    EXPECT_TRUE(clienti->findChild<QLabel*>(QStringLiteral("FrameSaldo"))->text().isEmpty());
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), platform::Answer::Yes);
    chiudeFinestre();
    // Each expected message was used, so each of the refused calls really told the user.
    EXPECT_EQ(dialogs.pending(), 0u);
}

// The wizard opens for whoever may work with orders, but the picture of an invoice type belongs to
// the document types. Fine() must refuse both ways of changing it: choosing the type, and saving
// over the file that the type already uses.
TEST_F(Diritti, TheLetterheadWizardSetsADocumentTypesLetterheadOnlyForWhomMayEditTheTypes) {
    auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    // The type starts with the picture "Fatture1.bmp". The refused rows and the orders-only row
    // must leave that name as it is; the last row changes it, so it has to stay last.
    db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP, Logo) VALUES ('FT', "
                               "'Fattura', 'FATTURA', 'C', 'Fatture1.bmp')"));
    // Reads the table again at each call, so it shows what Fine() has just written or left alone.
    const auto logoFT = [&] {
        return ge
            .RicTabN(*db, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"), QStringLiteral("FT"),
                     QStringLiteral("Logo"))
            .toString();
    };
    const QStringList ordiniFor{QStringLiteral("ApreOrdiniFor")};
    // Adds the right to the document types to the same orders right, so the two logins differ by
    // that entry and by the level the rows give.
    const QStringList tipi{QStringLiteral("ApreOrdiniFor"), QStringLiteral("ApreTipiFattureCli")};
    const struct {
        const char* caso;
        QStringList voci;
        int livello;
        bool spuntaFT;
        // In the second row "fatture1.BMP" differs from the type's picture only in capitals and
        // must be taken as the same file. "Ordini1.bmp" belongs to no type, so the clerk may save
        // it.
        const char* nome;
        bool salva;
        const char* logoFT;
    } casi[] = {
        {"orders clerk ticks the invoice type", ordiniFor, 30, true, "Nuovo1.bmp", false, "Fatture1.bmp"},
        {"orders clerk writes over the invoices' picture", ordiniFor, 30, false, "fatture1.BMP", false, "Fatture1.bmp"},
        {"orders clerk, orders only", ordiniFor, 30, false, "Ordini1.bmp", true, "Fatture1.bmp"},
        {"document types' right", tipi, 99, true, "Nuovo1.bmp", true, "Nuovo1.bmp"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        accedeCon(c.voci, c.livello);
        auto* wiz = qobject_cast<docprint::LogoWiz*>(ge.ApreForm(QStringLiteral("LogoWiz")));
        ASSERT_NE(wiz, nullptr);
        QCheckBox* ft = nullptr;
        // The boxes are found by their "cod" property, which holds the code of the document type.
        // Without a box for "FT" the pointer stays null and the assertion below stops the test.
        for (QCheckBox* b : wiz->findChildren<QCheckBox*>())
            if (b->property("cod").toString() == QLatin1String("FT"))
                ft = b;
        ASSERT_NE(ft, nullptr);
        const bool clerk = !c.voci.contains(QStringLiteral("ApreTipiFattureCli"));
        EXPECT_EQ(ft->isEnabledTo(ft->parentWidget()), !clerk); // its own state: step 2 is off until "Avanti"
        // The note is there only for a user who cannot edit the types, so its presence must agree
        // with the disabled box.
        EXPECT_EQ(wiz->findChild<QLabel*>(QStringLiteral("NotaTipi")) != nullptr, clerk);
        ft->setChecked(c.spuntaFT); // as a scripted click would, whether or not the box is on
        // The opposite of the invoice box, so exactly one of the two is ticked. In the second row
        // only orders are ticked, and the refusal can come from the file name alone.
        wiz->findChild<QCheckBox*>(QStringLiteral("CheckOrd"))->setChecked(!c.spuntaFT);
        const QString nome = QString::fromLatin1(c.nome);
        const QString file = QDir(ge.DirDitta).filePath(nome);
        // "Nuovo1.bmp" appears in two rows. Removing the file first means that, if it exists
        // afterwards, this call of Fine() wrote it.
        QFile::remove(file);
        dialogs.expectMessage(c.salva ? QStringLiteral("l'intestazione è stata salvata nel file")
                                      : QStringLiteral("l'utente ugo") + kNegato);
        // Return value, file and table must agree: a refusal returns false, writes no picture and
        // leaves the type's row alone. In the last row all three change.
        EXPECT_EQ(wiz->Fine(nome), c.salva);
        EXPECT_EQ(QFileInfo::exists(file), c.salva);
        EXPECT_EQ(logoFT(), QString::fromLatin1(c.logoFT));
        chiudeFinestre();
    }
    db->mClose();
}

// The rights editor of a firm that has no users yet, opened from the menu of a 1366x768 main window.
class EditorDiritti : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        caricaSuSchermoPiccolo();
    }
    // Opens the editor from the menu and hands it to `lavoro` as soon as it is up; false when it did not open.
    bool conEditor(const std::function<void(QDialog&)>& lavoro) {
        // Set before `lavoro` runs, because `lavoro` may process events and let the timer fire
        // again while the editor is still up. The second call then returns at once, and `lavoro`
        // runs a single time.
        bool aperto = false;
        QTimer t;
        t.setInterval(5);
        QObject::connect(&t, &QTimer::timeout, &t, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || d->objectName() != QLatin1String("AbUtenti") || aperto)
                return;
            aperto = true;
            lavoro(*d);
            // Closes the editor even when an ASSERT inside `lavoro` failed, since that leaves only
            // `lavoro`. Without it the menu click below would not return.
            d->reject();
        });
        t.start();
        general->Clicca(QStringLiteral("apreabutenti"));
        return aperto;
    }
};

TEST_F(EditorDiritti, TheEditorFitsTheMainWindowShowsItsEntriesWholeAndMaximises) {
    ASSERT_TRUE(conEditor([&](QDialog& d) {
        // Lets pending show and layout events run, so that the sizes read below are those of the
        // laid-out dialog.
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_LE(d.width(), 1366);
        EXPECT_LE(d.height(), 768);
        auto* voci = d.findChild<QListWidget*>(QStringLiteral("Voci"));
        ASSERT_NE(voci, nullptr);
        ASSERT_GT(voci->count(), 80);
        // The hint is the width the widest entry asks for, and the viewport leaves out frame and
        // scroll bar, so this compares the room the text really has.
        EXPECT_GE(voci->viewport()->width(), voci->sizeHintForColumn(0)) << "entries cut";
        // Asks for room for at least 20 rows, so a dialog that fits the screen by squeezing its
        // list fails.
        EXPECT_GE(voci->viewport()->height(), 20 * voci->sizeHintForRow(0));
    }));
}

TEST_F(EditorDiritti, OnceTheFirstUserIsDefinedTheEntryIsHiddenAndTheEditorSaysWhyItNoLongerOpens) {
    // The starting state: with no users the entry must be visible, or finding it hidden at the end
    // would prove nothing.
    ASSERT_TRUE(general->voce(QStringLiteral("apreabutenti"))->isVisible());
    ASSERT_TRUE(conEditor([&](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("Codice"))->setText(QStringLiteral("mario"));
        d.findChild<QLineEdit*>(QStringLiteral("Pw1"))->setText(kPassword);
        d.findChild<QLineEdit*>(QStringLiteral("Pw2"))->setText(kPassword);
        // Saves the first user from inside the open editor; conEditor() closes the dialog
        // afterwards. The two password fields get the same text.
        d.findChild<QPushButton*>(QStringLiteral("Salva"))->click();
    }));
    EXPECT_EQ(quendal::UtentiMenu(company.usersDir()), QStringList{QStringLiteral("mario")});
    // Hidden and not merely disabled, unlike the entries that a user's rights leave out in the
    // tests above.
    EXPECT_FALSE(general->voce(QStringLiteral("apreabutenti"))->isVisible());
    dialogs.expectMessage(QStringLiteral("Ora gli utenti sono definiti: per gestirli rientrare nel programma con un "
                                         "utente che ha il diritto 'Abilitazione password'"));
    // Built directly, since the entry is now hidden. No timer closes a dialog here, so exec() must
    // show the message and return Rejected by itself.
    quendal::AbUtentiDlg editor(ge);
    EXPECT_EQ(editor.exec(), QDialog::Rejected);
}

} // namespace
