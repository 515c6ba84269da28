// Every window of the program opened from the main menu, on a 1366x768 screen: it fits, it opens on its first field,
// Tab goes on from there along the layout, and Alt with any of its buttons' letters reaches the button rather than a
// menu.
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
#include <functional>

namespace {

using shell_test::ShellTest;

// A record left open is let go when its window closes, so that the next entries of the menu, which an open window
// may disable, are opened too.
std::optional<platform::Answer> lasciaSenzaSalvare(const platform::Message& m) {
    if (m.text.contains(QStringLiteral("si vuole chiudere senza salvare")))
        return platform::Answer::Yes;
    return std::nullopt;
}

class FinestreMenu : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        caricaSuSchermoPiccolo();
    }

    // The window a menu entry opens, or null when it opens none (a modal window, a refusal).
    QMdiSubWindow* apre(const MenuGenerale::Voce& v) {
        // A window asking something modally as it opens is closed: it is not a child window.
        QTimer chiude;
        chiude.setInterval(10);
        QObject::connect(&chiude, &QTimer::timeout, &chiude, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        chiude.start();
        general->Clicca(v.nome);
        QCoreApplication::processEvents();
        QMdiSubWindow* sw = general->mdiArea()->activeSubWindow();
        if (!sw || !sw->widget() || sw->widget()->objectName() == QLatin1String("Sfondo"))
            return nullptr;
        return sw;
    }
    void chiudeTutte() {
        for (QMdiSubWindow* sw : general->mdiArea()->subWindowList())
            sw->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // `controlla` on the window as the menu opens it and, for a master-data window, on the page of a new record.
    static void comeApertaENuova(QWidget* f, const std::function<void(const char*)>& controlla) {
        controlla("as opened");
        auto* scheda = dynamic_cast<SchedaArchivio*>(f);
        auto* nuovo = f->findChild<QPushButton*>(QStringLiteral("Nuovo"));
        if (scheda && nuovo && nuovo->isVisibleTo(f) && nuovo->isEnabled()) {
            nuovo->click();
            if (scheda->SSTab1()->currentIndex() == 1)
                controlla("new record");
        }
    }
    // Opens the window of each enabled menu entry in turn, hands it to `prova` and closes it; how many opened.
    int perOgniFinestra(const std::function<void(QMdiSubWindow*)>& prova) {
        int aperte = 0;
        for (const MenuGenerale::Voce& v : MenuGenerale::voci()) {
            if (v.azione != MenuGenerale::Azione::ApreFinestra || !general->voce(v.nome)->isEnabled())
                continue;
            SCOPED_TRACE(v.nome.toStdString());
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
    const QSize area = general->mdiArea()->viewport()->size();
    ASSERT_LE(area.height(), 768);
    const QSet<QChar> menu = quendal::LettereMenu(general.get());
    ASSERT_FALSE(menu.isEmpty());
    const int aperte = perOgniFinestra([&](QMdiSubWindow* sw) {
        QWidget* f = sw->widget();
        const QSize minimo = sw->minimumSizeHint().expandedTo(sw->minimumSize());
        EXPECT_LE(minimo.width(), area.width()) << "cannot be made narrow enough";
        EXPECT_LE(minimo.height(), area.height()) << "cannot be made low enough";
        EXPECT_LE(sw->width(), area.width());
        EXPECT_LE(sw->height(), area.height());

        QWidget* fuoco = f->focusWidget();
        EXPECT_TRUE(fuoco && fuoco != f && f->isAncestorOf(fuoco)) << "no field has the focus";

        QMap<QChar, QString> lettere;
        for (QWidget* w : f->findChildren<QWidget*>()) {
            QString testo;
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
    EXPECT_GT(aperte, 40);
}

// `controlla` once more with each page the window hides, and each frame it shows only at work (the editor of an open
// row, a panel of one kind of record), brought into sight in turn; each is hidden again afterwards without the window
// hearing of it.
void ancheNascosti(QWidget* f, const std::function<void(const char*)>& controlla) {
    // What brings a hidden field into sight: the pages to select and the frames to show, from the window down.
    struct Scopre {
        QList<QPair<QStackedWidget*, QWidget*>> pagine;
        QList<QWidget*> riquadri;
        bool operator==(const Scopre&) const = default;
    };
    QList<Scopre> piani;
    for (QLineEdit* e : f->findChildren<QLineEdit*>()) {
        if (e->isVisibleTo(f) || testing_support::fieldSample(e).isEmpty() || e->parentWidget()->isHidden())
            continue;
        Scopre s;
        for (QWidget* w = e->parentWidget()->parentWidget(); w && w != f; w = w->parentWidget()) {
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
            const QSignalBlocker zitto(pila);
            prima.prepend({pila, pila->currentIndex()});
            pila->setCurrentWidget(pagina);
        }
        for (QWidget* r : s.riquadri)
            r->show();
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
    QStringList tutti;
    const int aperte = perOgniFinestra([&](QMdiSubWindow* sw) {
        QWidget* f = sw->widget();
        const auto controllaIn = [&](const char* dove) {
            // A frame brought into sight makes each level of the window lay out anew in turn, up to the window.
            for (int i = 0; i < 4; ++i)
                QCoreApplication::processEvents();
            const QStringList t = testing_support::cutTexts(f, testing_support::CutAll);
            if (!t.isEmpty())
                tutti << f->objectName() + u' ' + QLatin1String(dove) + QStringLiteral(": ") + t.join(u',');
        };
        comeApertaENuova(f, controllaIn);
        ancheNascosti(f, controllaIn);
    });
    EXPECT_GT(aperte, 40);
    EXPECT_EQ(tutti.join(u'\n').toStdString(), "");
}

// Whether `w` belongs to a record's strip: the attached-document box, or a push button laid out in its row.
bool nellaStriscia(const QWidget* w, const QWidget* finestra) {
    for (const QWidget* p = w; p && p != finestra; p = p->parentWidget())
        if (qobject_cast<const brelano::QvScanCtrl*>(p))
            return true;
    if (!qobject_cast<const QPushButton*>(w))
        return false;
    for (const brelano::QvScanCtrl* s : finestra->findChildren<brelano::QvScanCtrl*>()) {
        if (s->parentWidget() != w->parentWidget() || !s->isVisibleTo(finestra))
            continue;
        const QRect rs(s->mapTo(finestra, QPoint(0, 0)), s->size());
        const QRect rw(w->mapTo(finestra, QPoint(0, 0)), w->size());
        if (rw.top() < rs.bottom() && rs.top() < rw.bottom())
            return true;
    }
    return false;
}

// The field of the window holding `w` (a look-up's or a typed field's own editor stands for the field).
const QWidget* campoDi(const QWidget* w, const QWidget* finestra) {
    for (const QWidget* p = w; p && p != finestra; p = p->parentWidget())
        if (qobject_cast<const Rt*>(p) || qobject_cast<const IDati*>(p))
            return p;
    return w;
}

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
        const auto controlla = [&](const char* dove) {
            QCoreApplication::processEvents();
            QWidget* primo = f->focusWidget();
            ASSERT_TRUE(primo && f->isAncestorOf(primo)) << dove << ": no field has the focus";
            const QWidget* campo = campoDi(primo, f);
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
            const bool sopra = b.bottom() < a.top();
            const bool aSinistra = b.top() < a.bottom() && a.top() < b.bottom() && b.right() < a.left();
            EXPECT_FALSE(sopra || aSinistra) << dove << ": back against the layout, " << passo.toStdString();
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
    auto* b = new QPushButton(QStringLiteral("&") + primo + QStringLiteral("vanti"), w);
    b->move(0, 40);
    int premuto = 0;
    QObject::connect(b, &QPushButton::clicked, b, [&] { ++premuto; });
    ASSERT_TRUE(ge.ApreForm(w));
    general->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    EXPECT_EQ(QApplication::focusWidget(), campo);

    const QChar lettera = quendal::LetteraAlt(b->text());
    ASSERT_NE(lettera, primo);
    QTest::keyClick(campo, static_cast<Qt::Key>(lettera.unicode()), Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return premuto == 1; })) << b->text().toStdString();
    for (QMenu* m : general->menuBar()->findChildren<QMenu*>())
        EXPECT_FALSE(m->isVisible()) << m->title().toStdString();
}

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
    for (const auto& c : casi)
        bottoni << new QPushButton(QString::fromUtf8(c.prima), &w);
    quendal::AssegnaTastiAlt(&w, {QLatin1Char('A'), QLatin1Char('C'), QLatin1Char('L'), QLatin1Char('O')});
    for (qsizetype i = 0; i < bottoni.size(); ++i)
        EXPECT_EQ(bottoni[i]->text(), QString::fromUtf8(casi[i].dopo)) << casi[i].prima;
}

} // namespace
