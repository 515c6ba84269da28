// A window driven by keys as a user does it: each kind of field typed into, left and read back; buttons found by
// caption or name; fields found by their label; and the cut texts of a window found.
#include "testing/WindowDriver.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest-spi.h>
#include <memory>

namespace {

using namespace testing_support;

// Gives each test an empty window with a grid layout. Members are destroyed in reverse order, so
// the window goes before `dialogs`, and a box shown while it closes still meets the script. No
// test here scripts a step, so any box that appears is a failure.
class WindowDriver : public ::testing::Test {
protected:
    void SetUp() override {
        // Run before each test, so that all start with the same empty password, whatever ran
        // earlier in the process.
        MEngine::setSessionPassword({});
        win = std::make_unique<QWidget>();
        win->setObjectName(QStringLiteral("Win"));
        grid = new QGridLayout(win.get());
    }
    // The layout hands the widget over to the window, which later deletes it. Column 1 is the
    // default, which leaves column 0 free for labels. The pointer is returned with its own type,
    // so that calls can be chained on it.
    template <class W> W* add(W* w, int row, int col = 1) {
        grid->addWidget(w, row, col);
        return w;
    }
    // The name serves as the caption too, until a test sets another.
    IDati* typed(const char* name, int tipo, int row) {
        auto* d = add(new IDati(win.get(), QString::fromLatin1(name)), row);
        d->setTipo(tipo);
        d->setCaption(QString::fromLatin1(name));
        return d;
    }
    void show() {
        win->show();
        win->activateWindow();
        // Keyboard focus exists only in the active window, so typing must not begin earlier. A
        // failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> win;
    QGridLayout* grid = nullptr;
};

TEST_F(WindowDriver, EachKindOfFieldTypedByKeysShowsWhatTheUserTyped) {
    auto* codice = add(new QLineEdit(win.get()), 0);
    codice->setObjectName(QStringLiteral("Codice"));
    // Filled beforehand, so that typing "ABC" has to replace the old text and not add to it.
    codice->setText(QStringLiteral("vecchio"));
    typed("Importo", 2, 1);
    typed("Data", 11, 2);
    typed("Note", 14, 3);
    typed("Attivo", 16, 4);
    add(new Rt(win.get(), QStringLiteral("Conto")), 5);
    auto* tipo = add(new QComboBox(win.get()), 6);
    tipo->setObjectName(QStringLiteral("Tipo"));
    tipo->addItems({QStringLiteral("Cliente"), QStringLiteral("Fornitore"), QStringLiteral("Agente")});
    auto* libero = add(new QComboBox(win.get()), 7);
    libero->setObjectName(QStringLiteral("Libero"));
    // Editable and without entries: what is typed here is a free text and not a choice from a
    // list.
    libero->setEditable(true);
    add(new QCheckBox(QStringLiteral("Spunta"), win.get()), 8)->setObjectName(QStringLiteral("Spunta"));
    auto* ultimo = add(new QLineEdit(win.get()), 9);
    ultimo->setObjectName(QStringLiteral("Ultimo"));
    show();

    // `shown` is the text after the field has formatted the entry: "1234,5" typed into Importo
    // reads "1.234,50" once left. The rows run in order in one window, so the second row for
    // Attivo or Tipo starts from the value that the first one left there.
    const struct {
        const char* name;
        QString typed;
        Leave leave;
        QString shown;
    } cases[] = {
        {"Codice", "ABC", Leave::Tab, "ABC"}, // typed over what it held
        {"Importo", "1234,5", Leave::Tab, "1.234,50"},
        {"Data", "311226", Leave::Tab, "31/12/26"},
        {"Note", "prima riga", Leave::Tab, "prima riga"},
        {"Attivo", "1", Leave::Tab, "1"},
        {"Attivo", "0", Leave::Stay, "0"},
        {"Conto", "c001", Leave::Stay, "C001"}, // a look-up's code in capitals
        {"Tipo", "Agente", Leave::Stay, "Agente"},
        {"Tipo", "Fornitore", Leave::Stay, "Fornitore"},
        {"Libero", "altro", Leave::Stay, "altro"},
        {"Spunta", "1", Leave::Stay, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        type(win.get(), QString::fromLatin1(c.name), c.typed, c.leave);
        // The field is looked up by name again and compared by what it displays, not by a stored
        // value.
        EXPECT_TRUE(shows(field(win.get(), QString::fromLatin1(c.name)), c.shown));
    }
}

TEST_F(WindowDriver, TabLeavesTheFieldForTheNextOneAndLostFocusOnlyTellsIt) {
    auto* a = typed("A", 12, 0);
    auto* b = typed("B", 12, 1);
    show();
    int lasciato = 0;
    QObject::connect(a, &IDati::LostFocus, [&] { ++lasciato; });
    // This way of leaving makes the field emit LostFocus, while the keyboard focus stays where it
    // is.
    type(a, QStringLiteral("x"), Leave::LostFocus);
    EXPECT_EQ(lasciato, 1);
    // The focus sits on an entry widget inside the IDati, so the test asks for the ancestor;
    // comparing with `a` itself would fail.
    EXPECT_TRUE(a->isAncestorOf(QApplication::focusWidget()));
    type(a, QStringLiteral("y"), Leave::Tab);
    // `b` was created after `a`, and Qt's tab order follows creation unless it is changed.
    EXPECT_TRUE(b->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(WindowDriver, AButtonIsFoundByItsCaptionOrItsNameAndPressedByKeysOnlyWhenEnabled) {
    // The ampersand marks the shortcut letter and is not part of the caption as looked up:
    // "Conferma" has to find this button.
    auto* conferma = add(new QPushButton(QStringLiteral("&Conferma"), win.get()), 0);
    conferma->setObjectName(QStringLiteral("Command1"));
    // Carries the same caption as the button after it and comes first, so a search that took the
    // first match would return this hidden one.
    auto* nascosto = add(new QPushButton(QStringLiteral("Elimina"), win.get()), 1);
    nascosto->setObjectName(QStringLiteral("Nascosto"));
    nascosto->hide();
    auto* elimina = add(new QPushButton(QStringLiteral("Elimina"), win.get()), 2);
    elimina->setObjectName(QStringLiteral("Elimina2"));
    show();
    int premuto = 0;
    QObject::connect(conferma, &QPushButton::clicked, [&] { ++premuto; });
    EXPECT_EQ(button(win.get(), QStringLiteral("Conferma")), conferma);
    EXPECT_EQ(button(win.get(), QStringLiteral("Command1")), conferma);
    EXPECT_EQ(button(win.get(), QStringLiteral("Elimina")), elimina) << "the shown one of two alike";
    press(win.get(), QStringLiteral("Conferma"));
    click(win.get(), QStringLiteral("Command1"));
    // One click from `press` by caption and one from `click` by object name.
    EXPECT_EQ(premuto, 2);
    conferma->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(press(win.get(), QStringLiteral("Conferma")), "is disabled");
    // The count still stands at 2: pressing the disabled button reported a failure and triggered
    // nothing.
    EXPECT_EQ(premuto, 2);
}

TEST_F(WindowDriver, AFieldIsFoundByItsLabelOrCaption) {
    auto* conBuddy = add(new QLineEdit(win.get()), 0);
    // The label names its field through the buddy link. Its shortcut mark and closing colon are
    // left out in the search.
    add(new QLabel(QStringLiteral("&Ragione sociale:"), win.get()), 0, 0)->setBuddy(conBuddy);
    auto* aDestra = add(new QLineEdit(win.get()), 1);
    // Has no buddy, so only its place tells the field: same row, next column.
    add(new QLabel(QStringLiteral("Localit\u00e0"), win.get()), 1, 0);
    auto* sotto = add(new QComboBox(win.get()), 3, 0);
    // Here the field lies below the label, in the next row of the same column.
    add(new QLabel(QStringLiteral("Provincia"), win.get()), 2, 0);
    auto* importo = typed("Importo", 2, 4);
    // Makes the caption differ from the name, so that the match below can only come from the
    // caption.
    importo->setCaption(QStringLiteral("Totale documento"));
    show();
    EXPECT_EQ(fieldByLabel(win.get(), QStringLiteral("Ragione sociale")), conBuddy);
    EXPECT_EQ(fieldByLabel(win.get(), QStringLiteral("Localit\u00e0")), aDestra);
    EXPECT_EQ(fieldByLabel(win.get(), QStringLiteral("Provincia")), sotto);
    EXPECT_EQ(fieldByLabel(win.get(), QStringLiteral("Totale documento")), importo);
    EXPECT_NONFATAL_FAILURE(fieldByLabel(win.get(), QStringLiteral("Cap")), "no field labelled Cap");
}

TEST_F(WindowDriver, ANameFindsTheWindowsFieldNotALookUpsPartNamedAlike) {
    add(new Rt(win.get(), QStringLiteral("Conto")), 0);
    auto* descrizione = add(new QLineEdit(win.get()), 1);
    descrizione->setObjectName(QStringLiteral("Descrizione"));
    // The name has to lead to the window's own line edit, not to a widget within the Rt.
    EXPECT_EQ(field(win.get(), QStringLiteral("Descrizione")), descrizione);
}

// Each kind of text, laid out too narrow and then roomy: the narrow one is reported by the name of its field.
TEST_F(WindowDriver, ATextShownCutIsReportedAndAWholeOneIsNot) {
    // Holds functions and not widgets, because each case is built twice, once for the narrow and
    // once for the roomy layout.
    const struct {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
    } cases[] = {
        {"Etichetta", [](QWidget* p) { return new QLabel(QStringLiteral("Ragione sociale del cliente"), p); }},
        {"Pulsante", [](QWidget* p) { return new QPushButton(QStringLiteral("Conferma e stampa"), p); }},
        {"Casella", [](QWidget* p) { return new QCheckBox(QStringLiteral("Calcolo automatico"), p); }},
        {"Gruppo", [](QWidget* p) { return new QGroupBox(QStringLiteral("Dati di consegna della merce"), p); }},
        {"Pagine",
         [](QWidget* p) {
             auto* t = new QTabWidget(p);
             t->addTab(new QWidget, QStringLiteral("Intestazione"));
             t->addTab(new QWidget, QStringLiteral("Righe del documento"));
             return t;
         }},
        {"Importo",
         [](QWidget* p) {
             auto* d = new IDati(p);
             d->setTipo(2);
             return d;
         }},
        {"Codice",
         [](QWidget* p) {
             auto* d = new IDati(p);
             d->setTipo(12);
             d->setMaxLength(10);
             return d;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool narrow : {true, false}) {
            // A new window for each run, so nothing is left from the one before. It owns the
            // widget made in it and deletes it at the end of the pass.
            QWidget window;
            QWidget* w = c.make(&window);
            w->setObjectName(QString::fromLatin1(c.name));
            w->adjustSize();
            // Only the width is made too small: the height keeps the natural size found by
            // adjustSize, and at least 40, so that a cut text is due to the 30 pixels of width
            // alone.
            w->setFixedSize(narrow ? 30 : 600, std::max(w->height(), 40));
            // A typed field's entry keeps its own width, unless the window sets one.
            if (auto* entry = w->findChild<QLineEdit*>(); entry && narrow)
                entry->setFixedWidth(20);
            window.resize(700, 200);
            window.show();
            // Lets pending show and layout events run, so that the sizes are final before they are
            // measured.
            QCoreApplication::processEvents();
            const QStringList cut = cutTexts(&window);
            if (narrow) {
                ASSERT_EQ(cut.size(), 1) << cut.join(u',').toStdString();
                // A report begins with the object name and a space; the rest depends on the kind
                // of widget and is left open.
                EXPECT_TRUE(cut.front().startsWith(QString::fromLatin1(c.name) + u' ')) << cut.front().toStdString();
            } else {
                EXPECT_EQ(cut.join(u',').toStdString(), "");
            }
        }
    }
}

TEST_F(WindowDriver, AButtonOutOfTheWindowIsOutOfSight) {
    // Made a child of the window without going into the layout, which would otherwise set its
    // position again.
    auto* fuori = new QPushButton(QStringLiteral("Esci"), win.get());
    fuori->setObjectName(QStringLiteral("Esci"));
    win->setFixedSize(200, 100);
    // Reaches from 150 to 250 in a window 200 wide, so half of the button lies beyond the edge.
    fuori->setGeometry(150, 20, 100, 30);
    show();
    EXPECT_EQ(cutTexts(win.get(), CutButtonsOutOfSight).join(u',').toStdString(), "Esci out of sight");
    fuori->move(10, 20);
    EXPECT_EQ(cutTexts(win.get()).join(u',').toStdString(), "");
}

// A field keeps its width when the frame it lies in is narrower, and is cut off there; one scrolled out of a page's
// view is not cut.
TEST_F(WindowDriver, AFieldItsFrameCutsOffIsReportedButNotOneScrolledAway) {
    win->setFixedSize(400, 300);
    auto* riquadro = new QGroupBox(win.get());
    riquadro->setGeometry(10, 10, 120, 60);
    auto* nota = new IDati(riquadro, QStringLiteral("Nota"));
    // Starts at 10 in a frame 120 wide, so 110 of its 150 pixels can be seen; the height of 24
    // fits. This gives "110x24<150x24" below.
    nota->setGeometry(10, 20, 150, 24);
    auto* pagina = new QScrollArea(win.get());
    pagina->setGeometry(10, 100, 120, 80);
    auto* contenuto = new QWidget;
    contenuto->resize(400, 400);
    auto* lontano = new QLineEdit(contenuto);
    lontano->setObjectName(QStringLiteral("Lontano"));
    // Far outside the 120 by 80 view of the page, but the user can scroll to it, so it must not be
    // reported.
    lontano->setGeometry(300, 300, 80, 24);
    // The scroll area takes ownership of the content widget, which was made without a parent.
    pagina->setWidget(contenuto);
    show();
    EXPECT_EQ(cutTexts(win.get(), CutFields).join(u',').toStdString(), "Nota clipped 110x24<150x24");
    // Now ends at 110, inside the frame of 120, and the report must be gone.
    nota->setGeometry(10, 20, 100, 24);
    EXPECT_EQ(cutTexts(win.get(), CutFields).join(u',').toStdString(), "");
}

TEST_F(WindowDriver, ARowIsChosenFromTheGridByKeys) {
    // Supplies a working folder for the database, which is removed when the test ends.
    TempCompany company;
    const QString path = company.workDir() + QStringLiteral("/Codici.mdb");
    MEngine e;
    ASSERT_TRUE(e.MCreateDatabase(path));
    auto db = e.OpenDatabase(path);
    db->Execute(QStringLiteral("CREATE TABLE Codici (Cod TEXT(10) NOT NULL PRIMARY KEY, Descr TEXT(30))"));
    for (const char* cod : {"A1", "A2", "A3", "A4"})
        db->Execute(QStringLiteral("INSERT INTO Codici VALUES (?, ?)"),
                    {QString::fromLatin1(cod), QStringLiteral("x")});
    // Closed before the grid opens the same file for itself.
    db->mClose();
    auto* g = add(new Grid(win.get(), QStringLiteral("Griglia")), 0);
    g->setDatabaseName(path);
    g->setRecordSource(QStringLiteral("Codici"));
    g->setCampoIngresso(QStringLiteral("Cod"));
    g->setCampoRitorno(QStringLiteral("Cod"));
    g->setFixedSize(500, 240);
    show();
    g->Refresh();
    // Set up after Refresh, so that it records just what the choices below emit.
    QSignalSpy found(g, &Grid::Trovato);
    // Row 2 first and then row 0, so the second choice has to move up from where the first one
    // left off.
    for (const int position : {2, 0}) {
        chooseRow(g, position);
        ASSERT_EQ(found.size(), 1);
        // Position 2 gives "A3", as positions count from 0 and codes from 1. takeFirst also
        // empties the spy, so that the size of 1 holds again in the next pass.
        EXPECT_EQ(found.takeFirst().at(0).toString().toStdString(), "A" + std::to_string(position + 1));
    }
    // Called while the company still exists: the grid belongs to the fixture's window and outlives
    // this test body, whereas its database file lies in the company's folder.
    g->ChiudeDb();
}

} // namespace
