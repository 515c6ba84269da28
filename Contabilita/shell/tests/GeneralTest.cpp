// The main window: start-up on a company, the menu with its rights, the year selector, the background window and
// the close.
#include "ShellFixture.h"

#include "Contabilita/shell/Sfondo.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/AbUtenti.h"
#include "OCX/QvHelp/QvHelp.h"
#include "OCX/QvHelp/QvHelpFrm.h"
#include "platform/InstanceGuard.h"
#include "platform/Settings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace {

using platform::Answer;
using shell_test::FinestraArchivio;
using shell_test::ShellTest;

using MainWindow = ShellTest;

// Carica does the whole start in one call, and what follows reads its results in three places: the
// window's own controls, the shared state in ge that the other windows work from, and the
// background window. ge.MdiFrm must point at this very window.
TEST_F(MainWindow, StartsIntoTheDefaultCompanyWithTheBackgroundWindow) {
    ASSERT_TRUE(general->Carica());
    EXPECT_EQ(general->windowTitle(), company.name());
    EXPECT_EQ(ge.DittaCorrente, company.name());
    EXPECT_EQ(ge.Anno, company.year());
    EXPECT_TRUE(ge.Euro);
    EXPECT_EQ(general->Valuta()->text(), QStringLiteral("EURO"));
    EXPECT_EQ(general->anno()->currentText(), QString::number(company.year()));
    EXPECT_EQ(general->Aggiornamento()->text(), testing_support::TempCompany::archiveVersion());
    EXPECT_EQ(ge.MdiFrm, general.get());

    // This entry follows the company's RitenutaAcconto setting, which
    // CompanySelectionShowsWithholdingEntryPerCompany switches on and off. It is read from the
    // QAction, so the menu need not be open.
    EXPECT_FALSE(general->voce(QStringLiteral("ApreRitenuteAcconto"))->isVisible());
    EXPECT_TRUE(general->voce(QStringLiteral("ApreFattureSospIva"))->isVisible());
    EXPECT_TRUE(general->voce(QStringLiteral("ApreUT"))->isVisible());
    // The level is asserted first because the next check holds only at 99: at level 50 the same
    // entry is hidden, as TheRightsEditorEntryIsTheAdministratorsOnly shows.
    ASSERT_EQ(ge.Diritti, 99);
    EXPECT_TRUE(general->voce(QStringLiteral("apreabutenti"))->isVisible()) << "the rights editor, for level 99";

    shell::Sfondo* sfondo = general->sfondo();
    ASSERT_NE(sfondo, nullptr);
    EXPECT_TRUE(sfondo->Frame1()->isHidden());
    // The parent of the background form is its sub-window in the MDI area, so position and width
    // are taken from the parent and not from the form.
    const QWidget* sub = sfondo->parentWidget();
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    // A twip is 1/1440 of an inch, so 120 twips give 120 * 96 / 1440 = 8 pixels. At another
    // resolution the 8 would no longer match.
    EXPECT_EQ(sub->width(), general->width() - 8); // 120 twips at 96 dpi
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(MainWindow, ASecondCopyAsksBeforeItStarts) {
    const struct {
        Answer risposta;
        bool avvia;
    } cases[] = {{Answer::No, false}, {Answer::Yes, true}};
    // The guard plays the first running copy. It must carry the same name the main window checks,
    // and it has to outlive the loop, since both cases start while it is held.
    InstanceGuard prima(QStringLiteral("Contabilita"));
    for (const auto& c : cases) {
        // A fresh window for each answer: the title checked at the end of the case must be the one
        // from before the start, which a window already started would have lost.
        general = nuovoGeneral();
        // The expected message is given as a fragment with its answer, before the call that raises
        // it. The full text, title and buttons are compared afterwards on the recorded message.
        dialogs.expectMessage(QStringLiteral("Il programma è già aperto!"), c.risposta);
        EXPECT_EQ(general->Carica(), c.avvia);
        const platform::Message& m = dialogs.messages().back();
        EXPECT_EQ(m.text, QStringLiteral("Il programma è già aperto!\nsi vuole aprire un'altra sessione"));
        EXPECT_EQ(m.title, QStringLiteral("Vorelta"));
        EXPECT_EQ(m.buttons, platform::Buttons::YesNo);
        EXPECT_EQ(m.defaultButton, 1);
        // No ends before the start: no company is opened.
        EXPECT_EQ(general->windowTitle(), c.avvia ? company.name() : QStringLiteral("Generico"));
    }
}

// At level 30 three entries open and three are refused. Each row pairs an entry with the name its
// window is registered under, and the two can differ in case, as in ApreStClienti and STClienti.
TEST_F(MainWindow, EntriesFollowTheRightsLevelTheyPass) {
    ASSERT_TRUE(general->Carica());
    for (const char* nome : {"Clienti", "STClienti", "Fornitori", "DistintaBase", "Fatture", "OrdiniCli"})
        registra(QString::fromLatin1(nome));
    // Set after Carica, because the start leaves the level at 99. The entries are therefore judged
    // by the level in force at the click, not by the one at the start.
    ge.Diritti = 30;
    ge.UtenteVorelta = QStringLiteral("MARIO");
    const struct {
        const char* voce;
        const char* finestra;
        bool apre;
    } cases[] = {
        {"ApreClienti", "Clienti", true},           {"ApreFornitori", "Fornitori", true},
        {"ApreDistintaBase", "DistintaBase", true}, {"ApreStClienti", "STClienti", false},
        {"ApreOrdiniCli", "OrdiniCli", false},      {"ApreFatture", "Fatture", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.voce);
        // Only a refused entry raises a message, so one is announced only for those rows. An entry
        // that opens its window does it in silence.
        if (!c.apre)
            dialogs.expectMessage(QStringLiteral("non ha i diritti"));
        general->Clicca(QString::fromLatin1(c.voce));
        EXPECT_EQ(finestre().contains(QString::fromLatin1(c.finestra)), c.apre);
        if (!c.apre) {
            EXPECT_EQ(dialogs.texts().last(), QStringLiteral("l'utente MARIO non ha i diritti per questa operazione"));
        }
    }
}

TEST_F(MainWindow, TheRightsEditorEntryIsTheAdministratorsOnly) {
    ge.Diritti = 50;
    ge.UtenteVorelta = QStringLiteral("MARIO");
    // The start step given here only returns true, so it leaves alone the level 50 and the user
    // set above, and the menu is prepared for that level.
    general->setAvvio([](shell::General&) { return true; });
    ASSERT_TRUE(general->Carica());
    EXPECT_FALSE(general->voce(QStringLiteral("apreabutenti"))->isVisible());
}

// The rights editor names each entry as the user reads it in the menus, never by its internal name.
TEST_F(MainWindow, TheRightsEditorListsTheEntriesByTheirMenus) {
    ASSERT_TRUE(general->Carica());
    quendal::AbUtentiDlg editor(ge);
    // The list is found by its object name, so renaming the widget in the editor breaks this test
    // at the assertion below and not at compile time.
    auto* voci = editor.findChild<QListWidget*>(QStringLiteral("Voci"));
    ASSERT_NE(voci, nullptr);
    // Maps the internal name kept in Qt::UserRole to the text the user reads. The internal names
    // are in capitals there and QMap compares case, so a lookup must use APRECLIENTI, not
    // ApreClienti. A missing name yields an empty text, which then fails the endsWith checks.
    QMap<QString, QString> testi;
    for (int i = 0; i < voci->count(); ++i)
        testi.insert(voci->item(i)->data(Qt::UserRole).toString(), voci->item(i)->text());
    // With an empty list the loop below would run no check at all and the test would pass without
    // having seen an entry.
    ASSERT_FALSE(testi.isEmpty());
    for (const QString& t : testi)
        EXPECT_FALSE(t.contains(QStringLiteral("Apre"), Qt::CaseInsensitive)) << t.toStdString();
    // Only the last two levels of the menu path are fixed; whatever precedes them may change
    // without touching this test.
    EXPECT_TRUE(testi.value(QStringLiteral("APRECLIENTI")).endsWith(QStringLiteral("Clienti > Archivio")))
        << testi.value(QStringLiteral("APRECLIENTI")).toStdString();
    EXPECT_TRUE(testi.value(QStringLiteral("APREFORNITORI")).endsWith(QStringLiteral("Fornitori > Archivio")))
        << testi.value(QStringLiteral("APREFORNITORI")).toStdString();
}

TEST_F(MainWindow, EntriesWithNothingToOpenAreDisabled) {
    ASSERT_TRUE(general->Carica());
    EXPECT_FALSE(general->voce(QStringLiteral("ApreRitenuteAcconto"))->isEnabled());
}

// Two halves: first the letters are checked on the actions themselves, menu by menu, then three
// real key presses prove that the menu bar reacts to them.
TEST_F(MainWindow, EveryMenuOpensFromTheKeyboard) {
    ASSERT_TRUE(general->Carica());
    QMenuBar* barra = general->menuBar();
    // One list of actions per menu level: the bar itself, then each menu found below it at any
    // depth. A letter has to be unique only inside its own list, so the same letter may serve in
    // two different menus.
    QList<QList<QAction*>> menu{barra->actions()};
    for (QMenu* m : barra->findChildren<QMenu*>())
        menu << m->actions();
    for (const QList<QAction*>& azioni : menu) {
        QSet<int> lettere;
        for (QAction* a : azioni) {
            // Separators are the only actions passed over. A hidden entry needs a letter of its
            // own too, because a change of company or of rights can show it next to the others.
            if (a->isSeparator())
                continue;
            // For a text such as "&Archivi" the mnemonic is Alt+A. A text without an ampersand
            // gives an empty key sequence, whose first key combines to 0, and the next check
            // catches that.
            const int tasto = QKeySequence::mnemonic(a->text())[0].toCombined();
            EXPECT_NE(tasto, 0) << a->text().toStdString();
            EXPECT_FALSE(lettere.contains(tasto)) << "two entries on one letter: " << a->text().toStdString();
            lettere.insert(tasto);
        }
    }

    // Menu shortcuts act only in the active window, so the keys are sent once the activation has
    // really arrived.
    general->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    QMenu* archivi = general->intestazione(QStringLiteral("menu0"));
    QMenu* impostazioni = general->intestazione(QStringLiteral("menu5"));
    QTest::keyClick(general.get(), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return archivi->isVisible(); })) << "Alt+A opens Archivi";
    // An open menu is a popup and takes the keyboard for itself. Left open, it would receive the
    // next Alt combination in place of the main window.
    archivi->close();
    QTest::keyClick(general.get(), Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return impostazioni->isVisible(); })) << "Alt+I opens Impostazioni";
    impostazioni->close();
    QTest::keyClick(general.get(), Qt::Key_F10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return archivi->isVisible(); })) << "F10 opens the menu bar";
    archivi->close();
}

TEST_F(MainWindow, MissingHelpAndToolFilesAreNamed) {
    ASSERT_TRUE(general->Carica());
    // From here on the program's files are looked for in the company's work folder, and the paths
    // in the messages below are built from it.
    ge.AppPath = company.workDir();
    general->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    dialogs.expectMessage(QStringLiteral("non è stato trovato"));
    QTest::keyClick(general.get(), Qt::Key_F1);
    // An assertion and not an expectation, since last() on an empty list in the following line is
    // not allowed.
    ASSERT_FALSE(dialogs.texts().isEmpty()) << "F1 opens the quick guide";
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Il file della guida ") +
                  QDir::toNativeSeparators(company.workDir() + QStringLiteral("/QvHelpPdf/ZZGeneral-QvHelp1.pdf")) +
                  QStringLiteral(" non è stato trovato"));
    // Label1 goes straight to its file, so one message is expected. Label3 first asks whether to
    // open the manual; answered Yes it goes on to the missing file, so two messages are announced,
    // in the order they appear. The answer No is covered by
    // AccountingManualAnsweredNoOpensNothing.
    for (const char* etichetta : {"Label1", "Label3"}) {
        SCOPED_TRACE(etichetta);
        if (QLatin1String(etichetta) == QLatin1String("Label3"))
            dialogs.expectMessage(QStringLiteral("apro il manuale"), Answer::Yes);
        dialogs.expectMessage(QStringLiteral("non è stato trovato"));
        // The signal is emitted directly, which saves finding the place of the link inside the
        // label's text.
        emit general->Frame1()->findChild<QLabel*>(QString::fromLatin1(etichetta))->linkActivated(QStringLiteral("#"));
        EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Il file ") +
                                                      QDir::toNativeSeparators(company.workDir())));
    }
    dialogs.expectMessage(QStringLiteral("non è stato trovato"));
    // The refusal is reported twice, as the return value false and as a message with the full
    // path: the program's name joined to AppPath, written with the platform's own separators.
    EXPECT_FALSE(quendal::AvviaProgramma(ge, QStringLiteral("Update")));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Il programma ") +
                                          QDir::toNativeSeparators(company.workDir() + QStringLiteral("/Update")) +
                                          QStringLiteral(" non è stato trovato"));
}

TEST_F(MainWindow, AWindowsHelpIconsKnowTheirWindowAndCompany) {
    ASSERT_TRUE(general->Carica());
    {
        // The description is written through an engine of its own, closed and gone at the end of
        // this block, before any window opens. The Cod value must equal the table key of the icon
        // clicked at the end of the test: window name, slash, icon name.
        MEngine e;
        auto db = e.OpenDatabase(company.helpDbPath());
        db->Execute(QStringLiteral("INSERT INTO QvHelp (Cod, Descr) VALUES (?, ?)"),
                    {QStringLiteral("Conti/QvHelp1"), QStringLiteral("Il piano dei conti")});
        db->mClose();
    }
    // Each window as the menu opens it: every help icon on it takes the window's name for its key.
    const std::pair<const char*, const char*> finestre[] = {{"ApreConti", "Conti"},
                                                            {"ApreMastri", "Mastri"},
                                                            {"ApreMovimenti", "Movimenti"},
                                                            {"ApreCodiciPagamento", "CodiciPagamento"},
                                                            {"ApreCausali", "Causali"}};
    for (const auto& [voce, nome] : finestre) {
        SCOPED_TRACE(nome);
        general->Clicca(QString::fromLatin1(voce));
        // Lets the events posted by the opening run, so that the window is complete before its
        // icons are searched.
        QCoreApplication::processEvents();
        QWidget* frm = ge.FormAperta(QString::fromLatin1(nome));
        ASSERT_NE(frm, nullptr);
        const QList<brelano::QvHelp*> icons = frm->findChildren<brelano::QvHelp*>();
        EXPECT_FALSE(icons.isEmpty());
        for (brelano::QvHelp* icon : icons) {
            const brelano::ChiaviHelp k = icon->chiavi();
            EXPECT_FALSE(k.tagMancante) << icon->objectName().toStdString();
            // The two keys differ in their separator. Icon QvHelp1 on window Conti has the table
            // key "Conti/QvHelp1" and, when its Tag is empty, the file key "Conti-QvHelp1"; a Tag
            // that is filled replaces the whole file key.
            EXPECT_EQ(k.tableKey, frm->objectName() + u'/' + icon->objectName());
            // A control's own icon (the grid's) keeps the key its Tag gives.
            EXPECT_EQ(k.fileKey, icon->Tag.isEmpty() ? frm->objectName() + u'-' + icon->objectName() : icon->Tag);
        }
    }

    // A click opens the help window over the chart, with the description kept for it; no developer message.
    general->Clicca(QStringLiteral("ApreConti"));
    QWidget* conti = ge.FormAperta(QStringLiteral("Conti"));
    ASSERT_NE(conti, nullptr);
    auto* icon = conti->findChild<brelano::QvHelp*>(QStringLiteral("QvHelp1"));
    ASSERT_NE(icon, nullptr);
    QString shown;
    QWidget* over = nullptr;
    // The timer is armed before the click because the help window is modal: the click does not
    // return until that window is closed. The timer fires inside the window's own event loop,
    // reads the text and the parent, and closes it. If no help window comes up, both variables
    // stay empty and the checks after the click fail.
    QTimer::singleShot(0, [&] {
        if (auto* frm = qobject_cast<brelano::QvHelpFrm*>(QApplication::activeModalWidget())) {
            shown = frm->Text1->toPlainText();
            over = frm->parentWidget();
            frm->reject();
        }
    });
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(shown, QStringLiteral("Il piano dei conti"));
    EXPECT_EQ(over, conti);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// F1 over a window opened with a help topic opens the help window of its help control on the page shown (each tab
// of the order and job situation has its own); over a window opened with none it is the quick guide's.
TEST_F(MainWindow, F1OverAWindowOpensTheHelpOfThePageShownOrTheQuickGuide) {
    ASSERT_TRUE(general->Carica());
    ge.AppPath = company.workDir();
    general->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    // The three ApreStOrd entries open the same window on different pages. The third expects a key
    // starting with Commesse although the window is StOrd, so the topic has to come from the page
    // shown and cannot be put together from the window's name.
    const struct {
        const char *voce, *finestra, *chiave; // no key: the quick guide
    } casi[] = {{"ApreStOrd0", "StOrd", "StOrd-QvHelp1"},
                {"ApreStOrd1", "StOrd", "StOrd-QvHelp3"},
                {"ApreStOrd2", "StOrd", "Commesse-QvHelp1"},
                {"ApreStLotti", "StLotti", "StLotti-QvHelp1"},
                {"ApreStProvvigioniAgenti", "StProvvigioniAgenti", "StProvvigioniAgenti-QvHelp1"},
                {"ApreStProdotti", "StProdotti", nullptr}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.voce);
        // The help window of the case before gave the main window up.
        general->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
        // No case closes its window, so ApreStOrd1 and ApreStOrd2 are clicked with StOrd already
        // open from the case before, and F1 must follow the page just asked for.
        general->Clicca(QString::fromLatin1(c.voce));
        QCoreApplication::processEvents();
        QWidget* frm = ge.FormAperta(QString::fromLatin1(c.finestra));
        ASSERT_NE(frm, nullptr);
        ASSERT_EQ(general->mdiArea()->activeSubWindow()->widget(), frm);
        QString chiave;
        QWidget* sopra = nullptr;
        // Closes the modal help window from inside its event loop and notes its file key and
        // parent. The quick guide case opens no such window, so the key stays empty and the parent
        // null, which is what the checks expect there.
        QTimer::singleShot(0, [&] {
            if (auto* help = qobject_cast<brelano::QvHelpFrm*>(QApplication::activeModalWidget())) {
                chiave = help->chiavi().fileKey;
                sopra = help->parentWidget();
                help->reject();
            }
        });
        if (!c.chiave)
            dialogs.expectMessage(QStringLiteral("ZZGeneral-QvHelp1.pdf non è stato trovato"));
        QTest::keyClick(frm, Qt::Key_F1);
        EXPECT_EQ(chiave, c.chiave ? QString::fromLatin1(c.chiave) : QString());
        EXPECT_EQ(sopra, c.chiave ? frm : nullptr);
        // Shows that in the last case the message about the quick guide was really raised: an
        // announced message that never came would still be counted here.
        EXPECT_EQ(dialogs.pending(), 0u);
    }
}

TEST_F(MainWindow, AnEntryWhoseWindowIsNotInTheProgramStaysDisabled) {
    // A main window of a program that registers none of the windows its menu names.
    Globale altro;
    // This window has its own Globale and is never started with Carica. The state of its entries
    // thus comes from the registered windows alone, not from a company or a rights level.
    shell::General vuoto(altro);
    QAction* sospese = vuoto.voce(QStringLiteral("ApreFattureSospIva"));
    EXPECT_FALSE(sospese->isEnabled());
    EXPECT_FALSE(vuoto.apreActions().contains(sospese)) << "the menu rights must not enable it";
    // Clicca takes the entry by name and does not go through the menu, so a disabled entry must be
    // stopped here as well.
    vuoto.Clicca(QStringLiteral("ApreFattureSospIva"));
    EXPECT_TRUE(vuoto.mdiArea()->subWindowList().isEmpty());

    // Registering the window is enough: its entry becomes enabled at once, without a new start,
    // and joins the entries the rights act on. Other entries without a window stay as they were.
    vuoto.registraFinestra(QStringLiteral("FattureSospIva"), [] { return new FinestraArchivio(QStringLiteral("F")); });
    EXPECT_TRUE(sospese->isEnabled());
    EXPECT_TRUE(vuoto.apreActions().contains(sospese));
    EXPECT_FALSE(vuoto.voce(QStringLiteral("ApreUT"))->isEnabled()) << "the users window is not in this program";
}

TEST_F(MainWindow, CompanyWideWindowsOpenOnlyAlone) {
    ASSERT_TRUE(general->Carica());
    registra(QStringLiteral("Utility"));
    registra(QStringLiteral("NuovoEsercizio"));
    registra(QStringLiteral("Clienti"));
    // The digit that ends an entry's name is the page it opens. The wording of the refusal belongs
    // to the entry and not to the window: ApreUtility0 and ApreUtility2 open the same window but
    // differ by the word "prima".
    const struct {
        const char* voce;
        const char* finestra;
        const char* messaggio;
        int pagina;
    } cases[] = {
        {"ApreUtility0", "Utility", "chiudere le altre finestre", 0},
        {"ApreUtility2", "Utility", "chiudere prima le altre finestre", 2},
        {"ApreNuovoEsercizio1", "NuovoEsercizio", "chiudere le altre finestre", 1},
        {"ApreNuovoEsercizio0", "NuovoEsercizio", "chiudere prima le altre finestre", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.voce);
        // Each case runs the entry twice: first with Clienti open, where it must be refused, then
        // with nothing open, where it must succeed on its page.
        general->Clicca(QStringLiteral("ApreClienti"));
        dialogs.expectMessage(QString::fromLatin1(c.messaggio));
        general->Clicca(QString::fromLatin1(c.voce));
        EXPECT_EQ(dialogs.texts().last(), QString::fromLatin1(c.messaggio));
        EXPECT_EQ(finestre(), QStringList{QStringLiteral("Clienti")}) << "only the window just opened is closed";

        // The sub-window around the form is closed, not the form itself, because the sub-window is
        // what the workspace holds.
        aperta(QStringLiteral("Clienti"))->parentWidget()->close();
        ASSERT_TRUE(finestre().isEmpty());
        general->Clicca(QString::fromLatin1(c.voce));
        FinestraArchivio* f = aperta(QString::fromLatin1(c.finestra));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->tab1->currentIndex(), c.pagina);
        f->parentWidget()->close();
    }
}

TEST_F(MainWindow, SupplierLabelsAndTheSingleRegisterOffer) {
    ASSERT_TRUE(general->Carica());
    registra(QStringLiteral("EtichetteCliFor"));
    // The entry opens a window with another name and leaves its choice, F, in the field CFP.
    general->Clicca(QStringLiteral("ApreEtichetteFor"));
    EXPECT_EQ(aperta(QStringLiteral("EtichetteCliFor"))->findChild<QLineEdit*>(QStringLiteral("CFP"))->text(),
              QStringLiteral("F"));

    registra(QStringLiteral("StRegistriIva"));
    registra(QStringLiteral("STRegistroIvaUnico"));
    // No goes on to the window of the single registers and leaves it open, which sets the scene
    // for the second click.
    dialogs.expectMessage(QStringLiteral("obsoleta"), Answer::No);
    general->Clicca(QStringLiteral("ApreStRegistriIva"));
    EXPECT_TRUE(finestre().contains(QStringLiteral("StRegistriIva")));
    // The single registers are still open from the answer No. Yes must therefore do two things:
    // open the other window and see that the old one is gone.
    dialogs.expectMessage(QStringLiteral("obsoleta"), Answer::Yes);
    general->Clicca(QStringLiteral("ApreStRegistriIva"));
    EXPECT_FALSE(finestre().contains(QStringLiteral("StRegistriIva")));
    EXPECT_TRUE(finestre().contains(QStringLiteral("STRegistroIvaUnico")));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("La stampa dei singoli registri iva è obsoleta\r\nSI= apro "
                                                     "'stampa registro iva unico'\r\nNO = proseguo con la stampa dei "
                                                     "singoli registri"));
}

TEST_F(MainWindow, CompanySelectionShowsWithholdingEntryPerCompany) {
    ASSERT_TRUE(general->Carica());
    QAction* ritenute = general->voce(QStringLiteral("ApreRitenuteAcconto"));
    int selezioni = 0;
    // The selection is replaced by a counter, so the company stays the same and only the setting
    // written before each click can change the entry.
    general->setSelezioneArchivi([&] { ++selezioni; });
    // The value is compared without regard to case, so "si" and "SI" both show the entry; "NO" and
    // an empty value hide it.
    const struct {
        const char* valore;
        bool visibile;
    } cases[] = {{"si", true}, {"SI", true}, {"NO", false}, {"", false}};
    for (const auto& c : cases) {
        // Written to the company's database before the click, because the entry is brought up to
        // date by the selection and not by the change of the setting.
        ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("RitenutaAcconto"),
                                                  QString::fromLatin1(c.valore), ge.dbx));
        general->Clicca(QStringLiteral("apreselezioneanno"));
        EXPECT_EQ(ritenute->isVisible(), c.visibile) << c.valore;
    }
    // One call for each of the four rows above; a row added to the table changes this number.
    EXPECT_EQ(selezioni, 4);
    EXPECT_EQ(general->sfondo(), nullptr);
}

// Three closes in a row: refused with a window open, accepted while another copy runs, accepted
// with no other copy. Only the last may clear the stored value.
TEST_F(MainWindow, ClosingIsRefusedWhileWindowsAreOpenAndEndsTheStoredPassword) {
    ASSERT_TRUE(general->Carica());
    registra(QStringLiteral("Clienti"));
    general->Clicca(QStringLiteral("ApreClienti"));
    // Brings the background window in beside Clienti, so that the refused close shows how it
    // treats the two differently.
    general->mostraSfondo(false);
    platform::Settings::save(QStringLiteral("vorelta"), QStringLiteral("opz"), QStringLiteral("opz"),
                             QStringLiteral("x"));

    dialogs.expectMessage(QStringLiteral("Chiudere prima tutte le finestre"));
    EXPECT_FALSE(general->close());
    EXPECT_EQ(finestre(), QStringList{QStringLiteral("Clienti")}) << "the background window goes, the others stay";
    EXPECT_EQ(platform::Settings::get(QStringLiteral("vorelta"), QStringLiteral("opz"), QStringLiteral("opz")),
              QStringLiteral("x"));

    aperta(QStringLiteral("Clienti"))->parentWidget()->close();
    {
        // Another copy still running keeps what it may still read.
        InstanceGuard altra(QStringLiteral("Contabilita"));
        EXPECT_TRUE(general->close());
        EXPECT_EQ(platform::Settings::get(QStringLiteral("vorelta"), QStringLiteral("opz"), QStringLiteral("opz")),
                  QStringLiteral("x"));
    }
    // The accepted close has hidden the window; it is shown again so that the same object can be
    // closed a second time.
    general->show();
    EXPECT_TRUE(general->close());
    EXPECT_TRUE(
        platform::Settings::get(QStringLiteral("vorelta"), QStringLiteral("opz"), QStringLiteral("opz")).isEmpty());
}

TEST_F(MainWindow, ShiftRightClickOnTheWorkspaceBringsBackTheLinks) {
    ASSERT_TRUE(general->Carica());
    // The modifiers must match exactly: Shift alone with the right button works, Shift with Ctrl
    // does not, nor does Shift with the left button.
    const struct {
        Qt::MouseButton bottone;
        Qt::KeyboardModifiers tasti;
        bool torna;
    } cases[] = {
        {Qt::RightButton, Qt::NoModifier, false},
        {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, false},
        {Qt::LeftButton, Qt::ShiftModifier, false},
        {Qt::RightButton, Qt::ShiftModifier, true},
    };
    for (const auto& c : cases) {
        general->chiudeSfondo();
        // Carries out the pending deferred deletions now, so that a background window closed a
        // moment ago is not still found when the next case looks for one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // QMdiArea is a scroll area, so the mouse reaches its viewport and not the area itself.
        QWidget* area = general->mdiArea()->viewport();
        QTest::mousePress(area, c.bottone, c.tasti, QPoint(area->width() / 2, area->height() - 10));
        QTest::mouseRelease(area, c.bottone, c.tasti, QPoint(area->width() / 2, area->height() - 10));
        ASSERT_EQ(general->sfondo() != nullptr, c.torna);
        if (c.torna) {
            // The opposite of the start, where the background window comes up with this frame
            // hidden.
            EXPECT_FALSE(general->sfondo()->Frame1()->isHidden());
            EXPECT_EQ(general->sfondo()->parentWidget()->pos(), QPoint(0, 0));
        }
    }
}

TEST_F(MainWindow, AccountingManualAnsweredNoOpensNothing) {
    ASSERT_TRUE(general->Carica());
    QLabel* label3 = general->Frame1()->findChild<QLabel*>(QStringLiteral("Label3"));
    ASSERT_NE(label3, nullptr);
    dialogs.expectMessage(QStringLiteral("apro il manuale di contabilità adesso"), Answer::No);
    emit label3->linkActivated(QStringLiteral("#"));
    // The last message recorded is still the question, so the answer No led to no further message
    // about a file.
    EXPECT_EQ(dialogs.messages().back().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(dialogs.pending(), 0u);
}

// ---- the working year

class YearSelector : public ShellTest {
protected:
    // The base set-up comes first, as it provides the window and the company used here. The years
    // are then replaced by three known ones: 2019 in lire, 2020 and 2021 in euro, with 2021 in
    // force.
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("DELETE FROM ANNI"));
        for (const auto& [anno, euro] : {std::pair{2019, false}, {2020, true}, {2021, true}})
            db->Execute(QStringLiteral("INSERT INTO ANNI (Anno, Euro) VALUES (?, ?)"), {anno, euro});
        db->mClose();
        // Filled as the company selection fills it.
        general->anno()->clear();
        general->anno()->addItems({QStringLiteral("2019"), QStringLiteral("2020"), QStringLiteral("2021")});
        general->anno()->setCurrentIndex(2);
        // The maximum is set before the value because a scroll bar cuts a value down to its range.
        // Scroll value and list index run together: 0 is 2019, 1 is 2020, 2 is 2021.
        general->vscroll1()->setMaximum(2);
        general->vscroll1()->setValue(2);
        ge.Anno = 2021;
        ge.Euro = true;
        general->setValuta(QStringLiteral("EURO"));
    }

    // The year in force shows in five places that must agree. For 2019 they are ge.Anno 2019,
    // ge.Euro false, the label LIRE, scroll value 0 and list index 0.
    void expectYear(int anno, bool euro, int indice) {
        EXPECT_EQ(ge.Anno, anno);
        EXPECT_EQ(ge.Euro, euro);
        EXPECT_EQ(general->Valuta()->text(), euro ? QStringLiteral("EURO") : QStringLiteral("LIRE"));
        EXPECT_EQ(general->vscroll1()->value(), indice);
        EXPECT_EQ(general->anno()->currentIndex(), indice);
    }
};

TEST_F(YearSelector, ArrowsStepThroughTheYearsAndTheirCurrency) {
    QScrollBar* sb = general->vscroll1();
    // Steps the bar as a click on its arrow does: the value goes from 2 to 1, and 1 is 2020.
    sb->triggerAction(QAbstractSlider::SliderSingleStepSub);
    expectYear(2020, true, 1);
    sb->triggerAction(QAbstractSlider::SliderSingleStepSub);
    expectYear(2019, false, 0);
    // Already at 0, the bar cannot go lower, so the step has no effect and the year must not move.
    sb->triggerAction(QAbstractSlider::SliderSingleStepSub);
    expectYear(2019, false, 0);
    sb->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    expectYear(2020, true, 1);
    EXPECT_EQ(general->sfondo(), nullptr) << "a change of year closes the background window";
}

TEST_F(YearSelector, AYearChosenInTheListIsTheWorkingYear) {
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user,
    // so the signal is added by hand to complete the choice.
    general->anno()->setCurrentIndex(0);
    emit general->anno()->activated(0);
    expectYear(2019, false, 0);
}

TEST_F(YearSelector, NoChangeWhileAWindowIsOpen) {
    registra(QStringLiteral("Clienti"));
    general->Clicca(QStringLiteral("ApreClienti"));
    dialogs.expectMessage(QStringLiteral("per cambiare anno chiudere prima tutte le finestre"));
    // The bar has already moved when the year is refused, so it must be put back to 2. That return
    // is a change of value too, and it must not count as a new attempt: the number of messages is
    // checked at the end.
    general->vscroll1()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    expectYear(2021, true, 2);

    // The list is refused the same way, and shows the year in force again.
    dialogs.expectMessage(QStringLiteral("per cambiare anno chiudere prima tutte le finestre"));
    general->anno()->setCurrentIndex(0);
    emit general->anno()->activated(0);
    expectYear(2021, true, 2);
    EXPECT_EQ(dialogs.messages().size(), 2u) << "one message per attempt";
}

// A window that closes, by the user or by itself, hands the focus to the window under it, and the last one to the
// menu bar: never to the year box, where an arrow key would change the working year.
TEST_F(YearSelector, TheFocusOfAClosedWindowGoesToTheNextWindowOrTheMenuNeverToTheYear) {
    registra(QStringLiteral("Clienti"));
    registra(QStringLiteral("Fornitori"));
    general->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    general->Clicca(QStringLiteral("ApreClienti"));
    general->Clicca(QStringLiteral("ApreFornitori"));
    QCoreApplication::processEvents();
    ASSERT_EQ(finestre(), (QStringList{QStringLiteral("Clienti"), QStringLiteral("Fornitori")}));
    // Used only in failure messages: names the widget with the focus and the window it belongs to,
    // or gives an empty text when nothing has the focus.
    const auto fuoco = [] {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() + u'/' + (w->window() ? w->window()->objectName() : QString()) : QString();
    };
    // The focus sits on some control inside a window, so the parents are climbed until one bears
    // the window's name.
    const auto dentro = [](const char* finestra) {
        QWidget* w = QApplication::focusWidget();
        for (; w; w = w->parentWidget())
            if (w->objectName() == QLatin1String(finestra))
                return true;
        return false;
    };
    ASSERT_TRUE(dentro("Fornitori")) << fuoco().toStdString();

    general->mdiArea()->activeSubWindow()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dentro("Clienti")) << fuoco().toStdString();
    EXPECT_NE(QApplication::focusWidget(), general->anno());

    general->mdiArea()->activeSubWindow()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(finestre(), QStringList{});
    EXPECT_NE(QApplication::focusWidget(), general->anno()) << fuoco().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), general->menuBar()) << fuoco().toStdString();
    // Nor when this window is activated again, as after a message box of the window that closed itself.
    {
        // Another top-level window takes the activation and is destroyed at the end of the block.
        // When the main window becomes active again, Qt gives the focus back within it, and that
        // must not be to the year box.
        QWidget altra;
        altra.show();
        altra.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&altra));
    }
    general->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    EXPECT_NE(QApplication::focusWidget(), general->anno()) << fuoco().toStdString();
    // What the user types next reaches no year.
    for (const Qt::Key k : {Qt::Key_Up, Qt::Key_Tab, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : general.get(), k);
    expectYear(2021, true, 2);
}

// The year box is entered on purpose only (Alt+N, while no window is open), and in it a year is taken only once it
// is chosen in its list: an arrow opens the list, Escape leaves it as it was.
TEST_F(YearSelector, AYearIsChangedFromTheKeyboardOnlyByChoosingItInTheList) {
    general->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    QComboBox* anno = general->anno();
    QTest::keyClick(general.get(), Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), anno);
    // In a plain QComboBox, Up and Home change the current item at once. Here both only open the
    // list, and the digit opens nothing, which is why the wait for the list leaves it out.
    for (const Qt::Key k : {Qt::Key_Up, Qt::Key_Home, Qt::Key_0}) {
        QTest::keyClick(anno, k);
        expectYear(2021, true, 2);
        if (k != Qt::Key_0) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return anno->view()->isVisible(); }, 1000)) << "the list opens";
            QTest::keyClick(anno->view(), Qt::Key_Escape);
            // The list must be gone before the next key, which would otherwise meet an open popup.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !anno->view()->isVisible(); }, 1000));
        }
    }
    // An angle delta of 120 is one notch of a usual wheel, enough to move a plain QComboBox by one
    // item.
    QWheelEvent ruota(QPointF(5, 5), anno->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(anno, &ruota);
    expectYear(2021, true, 2);

    QTest::keyClick(anno, Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return anno->view()->isVisible(); }, 1000));
    // This Up goes to the open list and moves the mark from 2021 to 2020; Return then takes it,
    // and the year in force becomes index 1.
    QTest::keyClick(anno->view(), Qt::Key_Up);
    QTest::keyClick(anno->view(), Qt::Key_Return);
    expectYear(2020, true, 1);

    // With a window open the letter is that window's, and the year box is not entered.
    registra(QStringLiteral("Clienti"));
    general->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    general->Clicca(QStringLiteral("ApreClienti"));
    // The button carries the same Alt+N as the year box. If both answered to it, Qt would treat
    // the key as ambiguous and not click the button, so a single click shows that the year box has
    // given the letter up.
    auto* nuovo = new QPushButton(QStringLiteral("&Nuovo"), aperta(QStringLiteral("Clienti")));
    nuovo->show();
    QSignalSpy premuto(nuovo, &QPushButton::clicked);
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    // A button pressed by its mnemonic emits clicked a moment later, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return premuto.count() == 1; }, 1000));
    EXPECT_NE(QApplication::focusWidget(), anno);
}

// Windows whose pages the buttons open: on their first screen no tab stands without a caption.
TEST_F(MainWindow, WindowsOpenWithoutBlankTabs) {
    ASSERT_TRUE(general->Carica());
    for (const char* voce :
         {"ApreDistintaBase", "ApreScaricoDbLotti", "ApreEtichette", "ApreInsolutiRiBa", "ApreCodiciRiga"}) {
        general->Clicca(QString::fromLatin1(voce));
        QCoreApplication::processEvents();
        QMdiSubWindow* sw = general->mdiArea()->activeSubWindow();
        ASSERT_NE(sw, nullptr) << voce;
        // Collects each offending tab as widget name and index, so that one failure names all the
        // blank tabs of the window. Tabs that are not visible are left out, and a caption of
        // spaces counts as blank.
        QStringList vuote;
        for (const QTabWidget* t : sw->widget()->findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i) && t->tabText(i).trimmed().isEmpty())
                    vuote << t->objectName() + u':' + QString::number(i);
        EXPECT_EQ(vuote.join(u' ').toStdString(), "") << voce;
        // Closed before the next entry, so that the active sub-window in the next round can only
        // be the one just opened.
        sw->close();
        QCoreApplication::processEvents();
    }
}

} // namespace
