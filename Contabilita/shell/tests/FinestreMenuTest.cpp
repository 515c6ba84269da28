// Every window of the program opened from the main menu, on a 1366x768 screen: it fits, it opens on its first field,
// Tab goes on from there along the layout (through the largest windows in a recorded order), and Alt with any of its
// buttons' letters reaches the button rather than a menu.
#include "ShellFixture.h"

#include "Contabilita/shell/MenuGenerale.h"
#include "Contabilita/shell/SchedaArchivio.h"
#include "Globale/Tastiera.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvScanCtrl/QvScanCtrl.h"
#include "OCX/Rt/Rt.h"
#include "testing/UnattendedDialogs.h"
#include "testing/WindowDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <iterator>

namespace {

using shell_test::ShellTest;

// A record left open is let go when its window closes, so that the next entries of the menu, which an open window
// may disable, are opened too.
std::optional<platform::Answer> lasciaSenzaSalvare(const platform::Message& m) {
    // Only this question is answered, with Yes. For any other message the empty result gives no
    // answer from here.
    if (m.text.contains(QStringLiteral("si vuole chiudere senza salvare")))
        return platform::Answer::Yes;
    return std::nullopt;
}

// The tests hand a check to perOgniFinestra, which opens one menu entry at a time through apre,
// runs the check on the window and closes everything again before the next entry. comeApertaENuova
// is for checks that must also see the page of a new record.
class FinestreMenu : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        caricaSuSchermoPiccolo();
    }

    // The window a menu entry opens, or null when it opens none (a modal window, a refusal).
    QMdiSubWindow* apre(const shell::MenuGenerale::Voce& v) {
        // A window asking something modally as it opens is closed: it is not a child window.
        QTimer chiude;
        // A modal dialog runs an event loop of its own inside Clicca, which does not return until
        // the dialog ends. The timer therefore has to be running before the click. It fires inside
        // that loop and repeats every 10 ms, so a second dialog following the first is closed as
        // well.
        chiude.setInterval(10);
        QObject::connect(&chiude, &QTimer::timeout, &chiude, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        chiude.start();
        general->Clicca(v.nome);
        QCoreApplication::processEvents();
        QMdiSubWindow* sw = general->mdiArea()->activeSubWindow();
        // The window named Sfondo does not count as opened by the entry, nor does a subwindow
        // without content.
        if (!sw || !sw->widget() || sw->widget()->objectName() == QLatin1String("Sfondo"))
            return nullptr;
        return sw;
    }
    void chiudeTutte() {
        // subWindowList returns a list of its own, so closing windows while going through it does
        // not disturb the loop.
        for (QMdiSubWindow* sw : general->mdiArea()->subWindowList())
            sw->close();
        // Processing events does not by itself carry out deletions put off with deleteLater from
        // this same level. Sending them explicitly destroys the closed windows now, so that they
        // neither stay in the list checked below nor hold menu entries disabled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // `controlla` on the window as the menu opens it and, for a master-data window, on the page of a new record.
    static void comeApertaENuova(QWidget* f, const std::function<void(const char*)>& controlla) {
        // The check runs first on the untouched window, since the click on Nuovo changes page,
        // focus and fields.
        controlla("as opened");
        auto* scheda = dynamic_cast<shell::SchedaArchivio*>(f);
        auto* nuovo = f->findChild<QPushButton*>(QStringLiteral("Nuovo"));
        // isVisibleTo asks whether the button would show if the window did, so it does not depend
        // on the window being on the screen. Windows of another kind, or with Nuovo missing,
        // hidden or disabled, get the first check only.
        if (scheda && nuovo && nuovo->isVisibleTo(f) && nuovo->isEnabled()) {
            nuovo->click();
            // Page 1 is where a new record is edited. If the click left the window on another
            // page, the second check is skipped without a failure.
            if (scheda->SSTab1()->currentIndex() == 1)
                controlla("new record");
        }
    }
    // Opens the window of each enabled menu entry in turn, hands it to `prova` and closes it; how many opened.
    int perOgniFinestra(const std::function<void(QMdiSubWindow*)>& prova) {
        int aperte = 0;
        for (const shell::MenuGenerale::Voce& v : shell::MenuGenerale::voci()) {
            // Whether an entry is enabled is asked at its turn and not beforehand, because it
            // depends on what is open at that moment.
            if (v.azione != shell::MenuGenerale::Azione::ApreFinestra || !general->voce(v.nome)->isEnabled())
                continue;
            // Every failure raised while this entry is at work, also inside `prova`, carries the
            // entry's name.
            SCOPED_TRACE(v.nome.toStdString());
            // An entry that opens no window is not a failure here. Callers that need certainty
            // check the returned count, or keep one of their own, so that a test cannot pass by
            // having looked at nothing.
            if (QMdiSubWindow* sw = apre(v)) {
                ++aperte;
                prova(sw);
            }
            chiudeTutte();
            EXPECT_TRUE(general->mdiArea()->subWindowList().isEmpty()) << "left open";
        }
        return aperte;
    }
};

TEST_F(FinestreMenu, EveryWindowFitsTheScreenOpensOnAFieldAndKeepsItsAltLetters) {
    testing_support::UnattendedDialogs risposte;
    risposte.answer = lasciaSenzaSalvare;
    // The room for a window is the inside of the MDI area, which is less than the screen by the
    // menu bar and whatever else surrounds it.
    const QSize area = general->mdiArea()->viewport()->size();
    // Proves that the small screen is in force; on a larger one the size checks below would say
    // little.
    ASSERT_LE(area.height(), 768);
    const QSet<QChar> menu = quendal::LettereMenu(general.get());
    // With no menu letters the comparison below would pass for any button.
    ASSERT_FALSE(menu.isEmpty());
    const int aperte = perOgniFinestra([&](QMdiSubWindow* sw) {
        QWidget* f = sw->widget();
        // Takes the larger value for width and height separately: a hint of 900x500 with a set
        // minimum of 800x600 gives 900x600. This is the least size the window can be brought to,
        // while the two checks after it look at the size it actually opened with.
        const QSize minimo = sw->minimumSizeHint().expandedTo(sw->minimumSize());
        EXPECT_LE(minimo.width(), area.width()) << "cannot be made narrow enough";
        EXPECT_LE(minimo.height(), area.height()) << "cannot be made low enough";
        EXPECT_LE(sw->width(), area.width());
        EXPECT_LE(sw->height(), area.height());

        // The window's own record of its focused child, which holds even when the window is not
        // the active one. The window itself does not count: the focus must be on something inside
        // it.
        QWidget* fuoco = f->focusWidget();
        EXPECT_TRUE(fuoco && fuoco != f && f->isAncestorOf(fuoco)) << "no field has the focus";

        // From each letter to the first text that uses it, so that a clash can name both texts.
        QMap<QChar, QString> lettere;
        // All descendants are looked at, hidden pages included, so two buttons on different pages
        // may not share a letter either.
        for (QWidget* w : f->findChildren<QWidget*>()) {
            QString testo;
            // Only buttons and labels with a buddy answer to Alt. Every other widget leaves the
            // text empty, has no letter and is passed over.
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                testo = b->text();
            else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
                testo = l->text();
            const QChar c = quendal::LetteraAlt(testo);
            if (c.isNull())
                continue;
            EXPECT_FALSE(menu.contains(c)) << testo.toStdString() << ": a menu's letter";
            EXPECT_FALSE(lettere.contains(c)) << testo.toStdString() << " and " << lettere.value(c).toStdString();
            lettere.insert(c, testo);
        }
    });
    // A floor and not an exact count: it fails when many entries stop opening windows, which would
    // otherwise leave the checks with nothing to look at.
    EXPECT_GT(aperte, 40);
}

// `controlla` once more with each page the window hides, and each frame it shows only at work (the editor of an open
// row, a panel of one kind of record), brought into sight in turn; each is hidden again afterwards without the window
// hearing of it.
void ancheNascosti(QWidget* f, const std::function<void(const char*)>& controlla) {
    // What brings a hidden field into sight: the pages to select and the frames to show, from the window down.
    struct Scopre {
        // Each pair is a stack and the page of it to select. Both lists are filled from the field
        // upwards by prepending, so they end up with the outermost first.
        QList<QPair<QStackedWidget*, QWidget*>> pagine;
        QList<QWidget*> riquadri;
        // Lets the plans be compared, so that many fields behind the same pages and frames lead to
        // one check.
        bool operator==(const Scopre&) const = default;
    };
    QList<Scopre> piani;
    for (QLineEdit* e : f->findChildren<QLineEdit*>()) {
        // Left out are fields already in sight, those for which fieldSample has no text to
        // measure, and those whose direct parent is itself hidden.
        if (e->isVisibleTo(f) || testing_support::fieldSample(e).isEmpty() || e->parentWidget()->isHidden())
            continue;
        Scopre s;
        // Starts above the direct parent, which the test before has just found not hidden.
        for (QWidget* w = e->parentWidget()->parentWidget(); w && w != f; w = w->parentWidget()) {
            // The stack is tested before isHidden, because a page that is not the current one is
            // hidden too, yet it must be selected and not merely shown. A tab widget keeps its
            // pages in such a stack, so its tabs are covered as well.
            if (auto* pila = qobject_cast<QStackedWidget*>(w->parentWidget()))
                s.pagine.prepend({pila, w});
            else if (w->isHidden())
                s.riquadri.prepend(w);
        }
        if (!piani.contains(s))
            piani << s;
    }
    for (const Scopre& s : piani) {
        QList<QPair<QStackedWidget*, int>> prima;
        for (const auto& [pila, pagina] : s.pagine) {
            // With its signals blocked the stack changes page without running the code connected
            // to it, which could load data or move the focus and so change what is being measured.
            const QSignalBlocker zitto(pila);
            // The index is noted before the page changes, and prepending turns the order round:
            // with an outer stack A and an inner stack B selected as A, B, the list is B, A and
            // the inner one is put back first.
            prima.prepend({pila, pila->currentIndex()});
            pila->setCurrentWidget(pagina);
        }
        for (QWidget* r : s.riquadri)
            r->show();
        // The innermost frame shown gives its name to the place. The text behind the pointer lives
        // only until the call returns, so the check must copy it if it wants to keep it.
        controlla(s.riquadri.isEmpty() ? "on another page" : qPrintable(s.riquadri.last()->objectName()));
        for (QWidget* r : s.riquadri)
            r->hide();
        for (const auto& [pila, i] : prima) {
            const QSignalBlocker zitto(pila);
            pila->setCurrentIndex(i);
        }
    }
}

TEST_F(FinestreMenu, EveryWindowShowsItsButtonsAndItsFieldsWhole) {
    testing_support::UnattendedDialogs risposte;
    risposte.answer = lasciaSenzaSalvare;
    // The cuts of all windows are gathered and compared once at the end, so that one run lists
    // every one of them and not just the first.
    QStringList tutti;
    const int aperte = perOgniFinestra([&](QMdiSubWindow* sw) {
        QWidget* f = sw->widget();
        const auto controllaIn = [&](const char* dove) {
            // A frame brought into sight makes each level of the window lay out anew in turn, up to the window.
            for (int i = 0; i < 4; ++i)
                QCoreApplication::processEvents();
            // An empty result means that nothing is cut; otherwise one line is added with the
            // window, the place and the texts found.
            const QStringList t = testing_support::cutTexts(f, testing_support::CutAll);
            if (!t.isEmpty())
                tutti << f->objectName() + u' ' + QLatin1String(dove) + QStringLiteral(": ") + t.join(u',');
        };
        comeApertaENuova(f, controllaIn);
        // Runs on the window as the previous step left it, which for a master-data window can be
        // the page of a new record.
        ancheNascosti(f, controllaIn);
    });
    EXPECT_GT(aperte, 40);
    // Compared with an empty text rather than tested for emptiness, so that a failure prints the
    // whole list.
    EXPECT_EQ(tutti.join(u'\n').toStdString(), "");
}

// Whether `w` belongs to a record's strip: the attached-document box, or a push button laid out in its row.
bool nellaStriscia(const QWidget* w, const QWidget* finestra) {
    // The climb starts from `w` itself, so both the box and anything inside it are recognised.
    for (const QWidget* p = w; p && p != finestra; p = p->parentWidget())
        if (qobject_cast<const brelano::QvScanCtrl*>(p))
            return true;
    if (!qobject_cast<const QPushButton*>(w))
        return false;
    for (const brelano::QvScanCtrl* s : finestra->findChildren<brelano::QvScanCtrl*>()) {
        // Only a visible box with the same parent can have the button in its row; boxes on other
        // pages say nothing about it.
        if (s->parentWidget() != w->parentWidget() || !s->isVisibleTo(finestra))
            continue;
        // Both rectangles are brought to the window's coordinates so that they can be compared.
        const QRect rs(s->mapTo(finestra, QPoint(0, 0)), s->size());
        const QRect rw(w->mapTo(finestra, QPoint(0, 0)), w->size());
        // In the same row means that the two overlap vertically. A box at y 100 and 30 high ends
        // at 129: a button from 125 to 149 is in its row, since 125 < 129 and 100 < 149, while one
        // starting at 129 is not.
        if (rw.top() < rs.bottom() && rs.top() < rw.bottom())
            return true;
    }
    return false;
}

// The field of the window holding `w` (a look-up's or a typed field's own editor stands for the field).
const QWidget* campoDi(const QWidget* w, const QWidget* finestra) {
    // Climbs from `w` and stops at the first look-up or typed field, so its inner editor and the
    // field itself give the same result. A plain widget, having none above it, stands for itself.
    for (const QWidget* p = w; p && p != finestra; p = p->parentWidget())
        if (qobject_cast<const Rt*>(p) || qobject_cast<const IDati*>(p))
            return p;
    return w;
}

// Falls back on the class name, so that a widget without an object name still shows in messages
// and in the recorded order.
QString nome(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Tab from the field a window opens on goes forward along the layout, to the next field rather than to a record's
// strip: on the window as the menu opens it and, for a master-data window, on the page of a new record.
TEST_F(FinestreMenu, TabFromTheFirstFieldGoesToTheNextFieldOfTheLayout) {
    testing_support::UnattendedDialogs risposte;
    risposte.answer = lasciaSenzaSalvare;
    general->activateWindow();
    int controllate = 0;
    perOgniFinestra([&](QMdiSubWindow* sw) {
        QWidget* f = sw->widget();
        // As a lambda returning nothing it may use ASSERT, which leaves only this check: the
        // remaining windows are still tried.
        const auto controlla = [&](const char* dove) {
            QCoreApplication::processEvents();
            QWidget* primo = f->focusWidget();
            ASSERT_TRUE(primo && f->isAncestorOf(primo)) << dove << ": no field has the focus";
            const QWidget* campo = campoDi(primo, f);
            // The key goes to the widget that has the focus, which may be an editor inside the
            // field. That is why both ends of the step are turned into fields before they are
            // compared.
            QTest::keyClick(primo, Qt::Key_Tab);
            QCoreApplication::processEvents();
            QWidget* dopo = f->focusWidget();
            ASSERT_TRUE(dopo && f->isAncestorOf(dopo)) << dove << ": Tab left the window";
            const QWidget* prossimo = campoDi(dopo, f);
            if (prossimo == campo)
                return; // a window of one field
            const QString passo = nome(campo) + QStringLiteral(" -> ") + nome(prossimo);
            EXPECT_FALSE(nellaStriscia(dopo, f)) << dove << ": " << passo.toStdString();
            const QRect a(campo->mapTo(f, QPoint(0, 0)), campo->size());
            const QRect b(prossimo->mapTo(f, QPoint(0, 0)), prossimo->size());
            // Wholly above the field just left. Going down, even to the far left of the next row,
            // is forward.
            const bool sopra = b.bottom() < a.top();
            // In the same row and wholly to the left. From a field at x 100, y 40, 20 high, a step
            // to one at x 10, y 40, 60 wide goes back, since its right edge 69 is less than 100.
            // At y 70 the rows do not overlap, so the same step is allowed.
            const bool aSinistra = b.top() < a.bottom() && a.top() < b.bottom() && b.right() < a.left();
            EXPECT_FALSE(sopra || aSinistra) << dove << ": back against the layout, " << passo.toStdString();
            // Counts only steps really judged: windows with one field and checks ended early by an
            // ASSERT are left out, so the floor of 40 below speaks of real steps.
            ++controllate;
        };
        comeApertaENuova(f, controlla);
    });
    EXPECT_GT(controllate, 40);
}

TEST_F(FinestreMenu, AltWithAButtonsLetterPressesItThoughAMenuHasTheLetter) {
    // A window of its own with a button on the letter of the first menu.
    const QChar primo = quendal::LetteraAlt(general->menuBar()->actions().first()->text());
    ASSERT_FALSE(primo.isNull());
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("Prova"));
    auto* campo = new QLineEdit(w);
    campo->move(0, 0);
    // The button takes the first menu's own letter, so the clash is there whatever that letter is.
    auto* b = new QPushButton(QStringLiteral("&") + primo + QStringLiteral("vanti"), w);
    b->move(0, 40);
    int premuto = 0;
    QObject::connect(b, &QPushButton::clicked, b, [&] { ++premuto; });
    // The letter is expected to change while the window is being opened, so the button's text is
    // read again below.
    ASSERT_TRUE(ge.ApreForm(w));
    general->activateWindow();
    // Shortcuts reach only the active window, so without this the key press would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    EXPECT_EQ(QApplication::focusWidget(), campo);

    const QChar lettera = quendal::LetteraAlt(b->text());
    ASSERT_NE(lettera, primo);
    // The cast works because Qt's key values for A to Z are the codes of the capital letters.
    QTest::keyClick(campo, static_cast<Qt::Key>(lettera.unicode()), Qt::AltModifier);
    // A button pressed by its shortcut is clicked with a short delay, so the count is waited for
    // and not read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return premuto == 1; })) << b->text().toStdString();
    for (QMenu* m : general->menuBar()->findChildren<QMenu*>())
        EXPECT_FALSE(m->isVisible()) << m->title().toStdString();
}

// Free letters are reserved before any clash is solved, whatever the order of the buttons.
// "&Conferma" shows it: C and O are taken by menus, N is kept by "&Nuovo" further down, so F is
// the first letter left.
TEST(TastiAlt, FreeLettersStayTheOthersTakeAFreeInitialElseAFreeLetter) {
    QWidget w;
    const struct {
        const char* prima;
        const char* dopo;
    } casi[] = {
        {"&Conferma", "Con&ferma"},           // C is a menu's, and no other word: the first free letter
        {"&Nuovo", "&Nuovo"},                 // free: kept
        {"&Apri articolo", "A&pri articolo"}, // both initials taken
        {"&Elimina", "&Elimina"},
        {"E&limina tutto", "Elimina &tutto"}, // a free initial
        {"Dare && &avere", "&Dare && avere"}, // a literal "&" stays
        {"senza lettera", "senza lettera"},   // none is added
        {"&Acca", "Acca"},                    // no free letter: none
    };
    QList<QPushButton*> bottoni;
    // The buttons are made in the order of the table, so each index finds its own row again, and
    // they belong to `w`, which destroys them.
    for (const auto& c : casi)
        bottoni << new QPushButton(QString::fromUtf8(c.prima), &w);
    // The letters given are those of the menus. Thus "E&limina tutto" loses L, cannot have E
    // because "&Elimina" keeps it, and takes the initial T; "&Acca" has only A and C, both taken,
    // and is left with none.
    quendal::AssegnaTastiAlt(&w, {QLatin1Char('A'), QLatin1Char('C'), QLatin1Char('L'), QLatin1Char('O')});
    for (qsizetype i = 0; i < bottoni.size(); ++i)
        EXPECT_EQ(bottoni[i]->text(), QString::fromUtf8(casi[i].dopo)) << casi[i].prima;
}

// Every field Tab can reach in `finestra`, on any page, shown or not, in the order Tab walks them: a field's own
// editors stand for the field.
QStringList catenaCampi(QWidget* finestra) {
    QStringList catena;
    QWidget* w = finestra;
    // The chain is a ring and the walk normally ends on coming back to the window. The limit only
    // keeps a chain that never does so from running forever.
    for (int passi = 0; passi < 10000; ++passi) {
        w = w->nextInFocusChain();
        if (!w || w == finestra)
            break;
        // The ring also runs through widgets outside this window, which are skipped, as are those
        // Tab does not stop at and those that pass the focus on to another widget. Visibility is
        // deliberately not asked.
        if (!finestra->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        const QString n = nome(campoDi(w, finestra));
        // Neighbours with one name are merged, since a field may have several editors: Cod, Cod,
        // Piva, Cod gives Cod, Piva, Cod. A name met again later is kept, as with the grids'
        // repeated controls.
        if (catena.isEmpty() || catena.last() != n)
            catena << n;
    }
    return catena;
}

// The order Tab walks the fields of the largest windows, on every page, shown or not, as the menu opens them: a
// change in the order a window builds its fields shows here, even one whose Tab still follows the layout.
const struct {
    // The object name of the window. Each may appear once only, because the test counts the
    // distinct windows it has seen against the number of rows.
    const char* finestra;
    // The names as catenaCampi gives them, joined by single spaces. Adjacent literals are glued
    // together as they stand, so each piece but the last must end with a space.
    const char* catena;
} kCatene[] = {
    {"Clienti",
     "qt_tabwidget_tabbar ScrollLeftButton ScrollRightButton Conferma Elimina Nuovo Rt1 apri qt_tabwidget_tabbar "
     "ScrollLeftButton ScrollRightButton FunzCor01 FunzCor02 FunzCor03 FunzCor04 FunzCor05 FunzCor06 Label8 "
     "FunzCor07 Cod UltimoCodice ScrollLeftButton ScrollRightButton RagSoc1 RagSoc2 Indirizzo Cap Localita Prov "
     "Nazione RagSoc1SL RagSoc2SL IndirizzoSL CapSL LocalitaSL ProvSL NazioneSL RagSoc1SD RagSoc2SD IndirizzoSD "
     "CapSD LocalitaSD ProvSD NazioneSD Pseudonimo Piva CodFisc Elenco Privacy ConsumatoreFin Pagamento Banca "
     "Agenzia CinInt Cin Abi Cab ContoBanca Bic Conto ContropFatture CodIva Categoria CommandSaldo "
     "CommandMovimenti Indietro Avanti QvScanCtrl1 Fido SpRiBa VarieFat1 VarieFat2 EsenzioneIva Prezzi123 "
     "Listino Sc1 Sc2 Sc3 ScCassa EscludoFatAuto RaggrRigheDdt Agente EP CodForn Ritenuta RagSoc1Dest "
     "RagSoc2Dest IndirizzoDest CapDest LocalitaDest ProvDest VarieDdt1 VarieDdt2 Vettore PNuovaRiga "
     "GrigliaRighe posi RagSoc1Dest_R RagSoc2Dest_R IndirizzoDest_R CapDest_R LocalitaDest_R ProvDest_R CodDest "
     "ConfermaRiga EliminaRiga NoteIntestazioneOrd ConsegnaOrd AttenzOrd EMail InviaEmail OutlockX Semplice "
     "Telefono1 Telefono2 Fax Internet Contatto1 TelContatto1 EmailContatto1 Contatto2 TelContatto2 "
     "EmailContatto2 Note"},
    {"Fornitori",
     "qt_tabwidget_tabbar ScrollLeftButton ScrollRightButton Conferma Elimina Nuovo Rt1 apri qt_tabwidget_tabbar "
     "ScrollLeftButton ScrollRightButton FunzCor01 FunzCor02 FunzCor03 FunzCor05 FunzCor06 FunzCor07 Cod "
     "UltimoCodice RagSoc1 RagSoc2 Indirizzo Cap Localita Prov Nazione LuogoNascita DataNascita "
     "CertificazioneCompensi Pseudonimo Piva CodFisc Elenco Privacy Pagamento Banca Agenzia CinInt Cin Abi Cab "
     "ContoBanca Bic Conto ContropFatture CodIva Categoria CommandSaldo CommandMovimenti Indietro Avanti "
     "QvScanCtrl1 RagSoc1Dest RagSoc2Dest IndirizzoDest CapDest LocalitaDest ProvDest VarieDdt1 VarieDdt2 "
     "NoteIntestazioneOrd ConsegnaOrd AttenzOrd EMail InviaEmail OutlockX Semplice Telefono1 Telefono2 Fax "
     "Internet Contatto1 TelContatto1 EmailContatto1 Contatto2 TelContatto2 EmailContatto2 Note"},
    {"CodiciRiga",
     "qt_tabwidget_tabbar ScrollLeftButton ScrollRightButton Conferma Elimina Indietro Avanti Nuovo Rt1 apri "
     "qt_tabwidget_tabbar ScrollLeftButton ScrollRightButton Sdoppia PNuovaRiga Gr ComboSortX CheckOrdinamDesc "
     "TextDaCercare Text2 CheckFiltraInTuttiCampi CommandFiltra CheckAdattaMemo QvHelp1 P1 ConfermaRiga "
     "EliminaRiga Posi Fornitore Codprfor xDescrizione Prezzox xSc1 xSc2 xSc3 AggiornaCostoDigitato UmA "
     "ConversioneA Scorta QMinRiordino ggScad TwDB ListImp ApriDB Command2 OptCostoMedio OptCostoUltimo Command1 "
     "XCostodigitato cod qt_tabwidget_tabbar ScrollLeftButton ScrollRightButton Descrizione Descrizione1 "
     "Descrizione2 QvScanCtrl1 UM Barcode PosMag CategoriaMag CategoriaMag2 GruppoMag GruppoMag2 Prezzo Sc "
     "Prezzo2 Sc2 Prezzo3 Sc3 PrezzoIva Ricarico Prov CodIva Conto CostoDigitato DtAggPrezzi PrezzoCampagna "
     "ScCampagna ValidDal ValidAl Campo1 Campo2 Command17 qt_tabwidget_tabbar ScrollLeftButton ScrollRightButton "
     "Gr ComboSortX CheckOrdinamDesc TextDaCercare Text2 CheckFiltraInTuttiCampi CommandFiltra CheckAdattaMemo "
     "QvHelp1 P1 ListNoListino Command9 PrezzoLis Sc1Lis Sc2Lis Sc3Lis ProvLis CodPrCliLis ConfermaAggListino "
     "RefreshEsistenza List2 List3 qt_tabwidget_tabbar ScrollLeftButton ScrollRightButton SoloMag TipoDoc DaDt "
     "AaDt AnchePrezzi PRefreshMovimenti Stampa1 Gr ComboSortX CheckOrdinamDesc TextDaCercare Text2 "
     "CheckFiltraInTuttiCampi CommandFiltra CheckAdattaMemo QvHelp1 P1 qt_tabwidget_tabbar ScrollLeftButton "
     "ScrollRightButton RefreshNoMovMag Stampa2 Gr ComboSortX CheckOrdinamDesc TextDaCercare Text2 "
     "CheckFiltraInTuttiCampi CommandFiltra CheckAdattaMemo QvHelp1 P1 CheckAncheDdtScaricati "
     "RefreshSituazioneDdt Stampa8 Gr ComboSortX CheckOrdinamDesc TextDaCercare Text2 CheckFiltraInTuttiCampi "
     "CommandFiltra CheckAdattaMemo QvHelp1 P1 Gr ComboSortX CheckOrdinamDesc TextDaCercare Text2 "
     "CheckFiltraInTuttiCampi CommandFiltra CheckAdattaMemo QvHelp1 P1 qt_tabwidget_tabbar ScrollLeftButton "
     "ScrollRightButton RefreshOrdiniFor AncheOrdiniForSaldati RefreshCommesse AncheCommesseUt RefreshOrdiniCli "
     "AncheOrdiniCliSaldati RefreshOfferte RefreshOffFor Gr ComboSortX CheckOrdinamDesc TextDaCercare Text2 "
     "CheckFiltraInTuttiCampi CommandFiltra CheckAdattaMemo QvHelp1 P1 Label21 Label99 File1 FileImmagine "
     "ApriImmagine File2 FileDescrizione ApriDocumento Command6 CartellaImmagini CartellaDocumenti Command4 "
     "Command3 PCodificaAutomatica OptCodifica0 OptCodifica4 OptCodifica5 OptCodifica6 ConfermaCodifica Command5 "
     "FunzCor01 FunzCor02 FunzCor03 FunzCor04 FunzCor05 FunzCor06 FunzCor07 FunzCor08 FunzCor09 FunzCor10"},
    {"FattureCli",
     "qt_tabwidget_tabbar ScrollLeftButton ScrollRightButton Conferma Elimina xTipoDoc Text1 Nuovo Rt1 Apri "
     "Ristampa CercaDocumenti yAnno yTipoDoc Rt2 Sdoppia FunzCor01 FunzCor02 FunzCor03 FunzCor04 FunzCor05 "
     "FunzCor06 FunzCor07 FunzCor08 FunzCor10 ImportaDocumenti CommandFattAuto FunzCor09 BolleFinoADt DtFatture "
     "SoloCliente SoloTipoDoc RaggruppoDdt DividoPerDestinazione StDestinazione AutoFatDefinitiva "
     "CheckPrimaRigaDescrizione CheckNoDescrizione Stampa5 ConfermaFattAuto Command6 NCopie qt_tabwidget_tabbar "
     "ScrollLeftButton ScrollRightButton Dt NumDoc Riva Chiave QvScanCtrl1 CFP CliFor Destinazione Pagamento "
     "ScadenzePagamento ScontoCassa Agente Ep DtIncasso Fatturo Fattura EscludoFatAuto Gr ComboSortX "
     "CheckOrdinamDesc TextDaCercare Text2 CheckFiltraInTuttiCampi CommandFiltra CheckAdattaMemo QvHelp1 P1 "
     "ListBolleFatt CausaleMag CS Mag PNuovaRiga EsistenzaNegativa PBarCode PdaFileBarcode PNuovaRigaSelCarico "
     "PNuovaRigaSelLotto PNuovaRigaSelCommessaFat PNuovaRigaSelCommessaMov PScaricoCommesse PScaricoOrdine Gr "
     "ComboSortX CheckOrdinamDesc TextDaCercare Text2 CheckFiltraInTuttiCampi CommandFiltra CheckAdattaMemo "
     "QvHelp1 P1 qt_tabwidget_tabbar ScrollLeftButton ScrollRightButton CodiceRiga Descrizione Quantita UM "
     "Prezzo Sc1 Sc2 Sc3 Importo Prov CodIva Conto CodPrCli Omaggio Costo Campo1 Campo2 Lottox DtScad "
     "PrezzoDaDove Posi ProdottiCliFor ConfermaRiga EliminaRiga Ordine PosiOrdine OrdineSaldato Commessa "
     "PosiCommessa Ut NL1 NL2 NL3 Progr Scaricato PrezzoA QuantitaA Command1 Command2 ComboSortX "
     "CheckOrdinamDesc TextDaCercare Text2 CheckFiltraInTuttiCampi CommandFiltra CheckAdattaMemo QvHelp1 P1 "
     "TotImponibile TotIva TotFat RaCod RaDescrizione RaImporto RACalcolo RaCod2 RaDescrizione2 RaImporto2 "
     "RACalcolo2 RagSoc1Dest RagSoc2Dest IndirizzoDest CapDest LocalitaDest ProvDest CodiceCausaleTrasporto "
     "CausaleTrasporto Trasporto Porto CodiceVettore Vettore1 Vettore2 Vettore3 Vettore4 CodAspetto Aspetto "
     "Colli Peso DataOra StampoDataOra Varie1 Varie2 Varie3 Varie4 ScadPag TipoOp Contr3000 NumDocCarico "
     "DtDocCarico"},
    {"Etichette",
     "qt_tabwidget_tabbar ScrollLeftButton ScrollRightButton Conferma Elimina EtichettaTipo Rt1 apri Sdoppia "
     "Nuovo ApreStampaDaMovimentazione ApreStampaDaAnagraficaProdotti ApreStampaDaDDT ApreStampaEtichetteLibere "
     "qt_tabwidget_tabbar ScrollLeftButton ScrollRightButton cod Descrizione Tipo PassoOriz PassoVert "
     "NumEtichetteOriz NumEtichetteVert MargSup MargLat StampoCornice AggiornaDimensioni AggiungiTesto "
     "AggiungiCampo AggiungiImmagine AggiungCornice Gr ComboSortX CheckOrdinamDesc TextDaCercare Text2 "
     "CheckFiltraInTuttiCampi CommandFiltra CheckAdattaMemo QvHelp1 P1 PortaInSecondoPianoCanpoCorrente PictCont "
     "Spost1mm MostraRighelli ChiudiRiga Campo Scritta XA YA WidthA HeightA Sp ComboFont ComboSize Bold "
     "ComboBarcode Maschera RipristinaMascheraDefault FileImm SfogliaImm Command1 ConfermaCampo EliminaCampo "
     "CodEtichetta1 ModificaEtichetta1 CodiceRiga1 DaDt AaDt SoloMag SoloTipoDoc PRefreshMovimenti Gr ComboSortX "
     "CheckOrdinamDesc TextDaCercare Text2 CheckFiltraInTuttiCampi CommandFiltra CheckAdattaMemo QvHelp1 P1 "
     "Ncopie1 ConfermaStampa1 Chuidi1 CodEtichetta2 ModificaEtichetta2 CodiceRiga2 NCopie2 ConfermaStampa2 "
     "Chiudi2 CodEtichetta4 ModificaEtichetta4 SoloTipoDoc4 NumDoc NCopie4 ConfermaStampa4 Chiudi4 CodEtichetta3 "
     "ModificaEtichetta3 NCopie3 ConfermaStampa3 Chiudi3"},
    {"StElenchiCliFor",
     "CFP qt_tabwidget_tabbar ScrollLeftButton ScrollRightButton Gr ComboSortX CheckOrdinamDesc TextDaCercare "
     "Text2 CheckFiltraInTuttiCampi CommandFiltra CheckAdattaMemo QvHelp1 P1 Command6 Gr ComboSortX "
     "CheckOrdinamDesc TextDaCercare Text2 CheckFiltraInTuttiCampi CommandFiltra CheckAdattaMemo QvHelp1 P1 "
     "Command4 Command1 OptTutto OptSolo3000 OptSoloContratto OptContrassegnate GridFat3000 TipoOp CheckControp "
     "Contr3000 Command2 Chiudi Command3 OptStampa OptCsv Label8 Label10 Label9"},
    {"STRegistroIvaUnico",
     "qt_tabwidget_tabbar ScrollLeftButton ScrollRightButton MeseTrimestre ScrittaPeriodo Command1 Registri "
     "qt_tabwidget_tabbar ScrollLeftButton ScrollRightButton ImpMeno0Descr ImpMeno0 ImpMeno1Descr ImpMeno1 "
     "ImpMeno2Descr ImpMeno2 CreditoPrec ImpPiu0Descr ImpPiu0 ImpPiu1Descr ImpPiu1 ProRata Interessi "
     "SoloChiusura RegistrazioneContabileGiro RegistrazioneContabileErario CausaleErario ContoIvaErario "
     "ContoInteressiErario DtReg RivaVentil RivaVentil1 VentilAaNprot VentilAaNprot1 Stampa StIndirizzo "
     "SaltoCartaTotaliIva SoloTotali Anno NPag XTar Command3 Gr ComboSortX CheckOrdinamDesc TextDaCercare Text2 "
     "CheckFiltraInTuttiCampi CommandFiltra CheckAdattaMemo QvHelp1 P1 StampaElencoChiusure "
     "EliminaChisureDefinitive OptDaPagare OptPagate RivaFattSosp DaDt AaDt CommElencoFattSospIva"},
    {"PagamentiDaScadenzario",
     "qt_tabwidget_tabbar ScrollLeftButton ScrollRightButton CFP Conferma qt_tabwidget_tabbar ScrollLeftButton "
     "ScrollRightButton CliFor Dt Causale Contropartita ContoArrotondamenti Descrizione Nuovo NFat DtFat "
     "Command1 SelezioneVeloce Gr ComboSortX CheckOrdinamDesc TextDaCercare Text2 CheckFiltraInTuttiCampi "
     "CommandFiltra CheckAdattaMemo QvHelp1 P1 Gr ComboSortX CheckOrdinamDesc TextDaCercare Text2 "
     "CheckFiltraInTuttiCampi CommandFiltra CheckAdattaMemo QvHelp1 P1 NumeroScadenza Posi ImportoPagato Saldata "
     "Arrotondamento Importo ConfermaRiga EliminaRiga TotPagato TotArrotondamento"},
    {"PagamentiDaScadenzario1Cli",
     "qt_tabwidget_tabbar ScrollLeftButton ScrollRightButton CFP Conferma qt_tabwidget_tabbar ScrollLeftButton "
     "ScrollRightButton CliFor Dt Causale Contropartita ContoArrotondamenti RegistrazioneContabile "
     "DescrizioneCliFor DescrizioneContropartita DescrizioneContoArrotondamenti CreoDescrizioni Nuovo "
     "SelezioneVeloce Gr ComboSortX CheckOrdinamDesc TextDaCercare Text2 CheckFiltraInTuttiCampi CommandFiltra "
     "CheckAdattaMemo QvHelp1 P1 Gr ComboSortX CheckOrdinamDesc TextDaCercare Text2 CheckFiltraInTuttiCampi "
     "CommandFiltra CheckAdattaMemo QvHelp1 P1 NumeroScadenza Posi ImportoPagato Saldata Arrotondamento Importo "
     "ConfermaRiga EliminaRiga TotPagato TotArrotondamento"},
    {"STEstrattoConto",
     "DaConto Idem AaConto DaDt AaDt PerCodice PerDescrizione StGrafico DtEmiss StGGRitardo StampoDescrizione "
     "Varie1 Command1 Varie2 Varie3 Varie4 Command3 Stampa PersModelloStampa OptStandard OpPersonalizzato "
     "LogoOrdini Sfoglia Command4 XTar ComboMod ECModulo Command5 ConfermaImpostazStampa "
     "ChuidiImpostazioniStampa"},
    {"RiBa", "Gr ComboSortX CheckOrdinamDesc TextDaCercare Text2 CheckFiltraInTuttiCampi CommandFiltra CheckAdattaMemo "
             "QvHelp1 P1 Command1 Totale TotSel Banca DataDistinta StampoRecord File RegistrazioneContabile Causale "
             "Contropartita Descrizione Conferma Command2 CartellaRiBa Sfoglia Command4 Command3"},
    {"Bonifici",
     "Gr ComboSortX CheckOrdinamDesc TextDaCercare Text2 CheckFiltraInTuttiCampi CommandFiltra CheckAdattaMemo "
     "QvHelp1 P1 Command1 Totale TotSel Banca DataDistinta StampoRecord DataValuta ComboCauBonifici File "
     "RegistrazioneContabile Causale Contropartita Descrizione Conferma Command2 CartellaBonifici Sfoglia "
     "Command4 Command3"},
};

TEST_F(FinestreMenu, TabWalksTheFieldsOfTheLargestWindowsInTheirRecordedOrder) {
    testing_support::UnattendedDialogs risposte;
    risposte.answer = lasciaSenzaSalvare;
    general->activateWindow();
    // Records which windows of the table were really met, so that one that no longer opens or has
    // changed its name is noticed.
    QSet<QString> viste;
    perOgniFinestra([&](QMdiSubWindow* sw) {
        QWidget* f = sw->widget();
        // Windows are looked up by object name, and those not in the table are opened and closed
        // without a check.
        const auto c = std::find_if(std::begin(kCatene), std::end(kCatene),
                                    [&](const auto& c) { return f->objectName() == QLatin1String(c.finestra); });
        if (c == std::end(kCatene))
            return;
        viste << f->objectName();
        // The whole chain is compared as one text, so a field added, removed, renamed or moved on
        // any page fails here, and its row must then be brought up to date if the new order is
        // intended.
        EXPECT_EQ(catenaCampi(f).join(u' ').toStdString(), c->catena);
    });
    // Fails when a row of the table has matched no window, which the comparison above could not
    // show.
    EXPECT_EQ(viste.size(), qsizetype(std::size(kCatene)));
}

} // namespace
