/*
 * Checks the template preview by sending mouse and key events to its view and reading the results
 * from the model, the element rectangles and the signals. Each test builds its own Canvas, so no
 * state passes between tests. Most drags first select the element by hovering or clicking, then
 * press on its handle or edge. Positions are given in scene millimetres, which equal template
 * millimetres only at zoom 1.
 */
#include "Fostrig/Frm1.h"

#include <QApplication>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using fostrig::Tipo;

// A canvas on a template with a field, a row field, a boxed frame and a label without border, driven by mouse
// events on its view.
struct Canvas {
    // Declared before the preview that works on it, so it is destroyed after it.
    fostrig::Modello m;
    std::unique_ptr<fostrig::Frm1> f;
    Canvas() {
        m.t.yInizio = 100;
        m.t.yFine = 200;
        m.t.Interlinea = 5;
        m.aggiungiCampo(30, 40);
        m.t.campi[0].Testo = QStringLiteral("NUMERO");
        m.aggiungiCampo(30, 100);
        m.t.campi[1].Nome = QStringLiteral("R_Descrizione");
        m.t.campi[1].Testo = QStringLiteral("DESCRIZIONE");
        m.aggiungiCornice(50, 150);
        m.t.cornici[0].Largh = 40;
        m.t.cornici[0].Alt = 20;
        m.aggiungiCornice(120, 150);
        m.t.cornici[1].Bordo = 0;
        // Setting up the template must not count as a change, so that a test sees only what its
        // own events mark.
        m.ModelloModificato = false;
        f = std::make_unique<fostrig::Frm1>(m);
        f->resize(1100, 1500);
        f->show();
        // Lets the show and resize events run before scene points are mapped to the view.
        QApplication::processEvents();
    }
    QPoint punto(QPointF mm) const { return f->vista()->mapFromScene(mm); }
    // `b` is the button that caused the event and `held` the buttons down during it: a move has no
    // button of its own, but a drag needs the left one held. The event goes to the viewport, where
    // a graphics view takes its mouse input, and is handled before the call returns.
    void evento(QEvent::Type t, QPointF mm, Qt::MouseButton b, Qt::MouseButtons held) {
        QWidget* vp = f->vista()->viewport();
        const QPoint p = punto(mm);
        QMouseEvent e(t, QPointF(p), vp->mapToGlobal(QPointF(p)), b, held, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    }
    void muovi(QPointF mm, Qt::MouseButtons held = Qt::NoButton) { evento(QEvent::MouseMove, mm, Qt::NoButton, held); }
    void premi(QPointF mm, Qt::MouseButton b = Qt::LeftButton) { evento(QEvent::MouseButtonPress, mm, b, b); }
    void rilascia(QPointF mm) { evento(QEvent::MouseButtonRelease, mm, Qt::LeftButton, Qt::NoButton); }
    // Drags with the left button from `da` to `a` in three steps.
    void trascina(QPointF da, QPointF a) {
        // The moves stop at one third, two thirds and the end of the path: from x 30 to 60 they
        // are at 40, 50 and 60. The last one is at `a`, where the button is released.
        premi(da);
        for (int i = 1; i <= 3; ++i)
            muovi(da + (a - da) * i / 3.0, Qt::LeftButton);
        rilascia(a);
    }
    // Elements count from 1, so number 1 is campi[0] or cornici[0].
    QPointF centro(Tipo k, int n) const { return f->rettangolo(k, n).center(); }
};

const QPointF Maniglia(0.5, 0.5); // inside every handle, from the element's corner

TEST(FostrigAnteprima, HoverSelectsAFieldWithoutMarkingAChange) {
    Canvas c;
    QSignalSpy scelto(c.f.get(), &fostrig::Frm1::selezionato);
    c.muovi(c.centro(Tipo::Campo, 1));
    ASSERT_EQ(scelto.count(), 1);
    EXPECT_EQ(scelto.at(0).at(1).toInt(), 1);
    EXPECT_FALSE(c.m.ModelloModificato);
}

// The handle offset is on both ends and cancels out: 30 + 20.4 gives 50.4 and lands on 50, 40 +
// 10.8 gives 50.8 and lands on 51.
TEST(FostrigAnteprima, DraggingAFieldHandleMovesItToWholeMillimetres) {
    Canvas c;
    c.muovi(c.centro(Tipo::Campo, 1));
    c.trascina(QPointF(30, 40) + Maniglia, QPointF(50.4, 50.8) + Maniglia);
    EXPECT_EQ(c.m.posizione(Tipo::Campo, 1), QPointF(50, 51));
    EXPECT_TRUE(c.m.ModelloModificato);
}

// The second drag aims at x 300 and stops at 235, which makes the page 240 mm wide.
TEST(FostrigAnteprima, DragsStopAtThePageEdges) {
    Canvas c;
    c.muovi(c.centro(Tipo::Campo, 1));
    c.trascina(QPointF(30, 40) + Maniglia, QPointF(-30, -10));
    EXPECT_EQ(c.m.posizione(Tipo::Campo, 1), QPointF(0, 0));
    c.trascina(QPointF(0, 0) + Maniglia, QPointF(300, 20));
    EXPECT_EQ(c.m.posizione(Tipo::Campo, 1).x(), 235) << "page width less 5 mm";
}

// Field 2 stands at the rows' start, y 100. Dropped at (45, 120) it keeps the new x, but its y
// goes back to 100.
TEST(FostrigAnteprima, RowFieldReturnsToTheRowsStartOnRelease) {
    Canvas c;
    c.muovi(c.centro(Tipo::Campo, 2));
    c.trascina(QPointF(30, 100) + Maniglia, QPointF(45, 120) + Maniglia);
    EXPECT_EQ(c.m.posizione(Tipo::Campo, 2), QPointF(45, 100));
}

// The frame covers 50 to 90 by 150 to 170. Its right edge moves by 10.3 and the width 50.3 becomes
// 50. The corner then goes to x 70, so 20 wide, and above the frame's top, where the height stops
// at 150 twips, about 2.65 mm, shown as 3.
TEST(FostrigAnteprima, FrameIsResizedByItsRightAndBottomEdges) {
    Canvas c;
    c.premi(c.centro(Tipo::Cornice, 1));
    c.rilascia(c.centro(Tipo::Cornice, 1));
    c.trascina(QPointF(90, 160), QPointF(100.3, 160));
    EXPECT_EQ(c.m.dimensione(Tipo::Cornice, 1), QSizeF(50, 20)) << "right edge";
    c.trascina(QPointF(100, 170), QPointF(70, 140));
    EXPECT_EQ(c.m.dimensione(Tipo::Cornice, 1), QSizeF(20, 3)) << "corner, no lower than 150 twips";
}

// Frame 2 keeps the 20 by 10 it was created with, so the first drag starts on its bottom right
// corner, (140, 160), and must leave the size alone.
TEST(FostrigAnteprima, LabelWithoutBorderIsMovedButNotResized) {
    Canvas c;
    c.premi(c.centro(Tipo::Cornice, 2));
    c.rilascia(c.centro(Tipo::Cornice, 2));
    c.trascina(QPointF(140, 160), QPointF(160, 160));
    EXPECT_EQ(c.m.dimensione(Tipo::Cornice, 2), QSizeF(20, 10));
    c.trascina(QPointF(120, 150) + Maniglia, QPointF(130, 155) + Maniglia);
    EXPECT_EQ(c.m.posizione(Tipo::Cornice, 2), QPointF(130, 155));
}

// The right button needs just the press, and neither element is selected beforehand. The signal's
// first argument is the kind of element.
TEST(FostrigAnteprima, DoubleClickAndRightButtonAskForTheDialog) {
    Canvas c;
    QSignalSpy apri(c.f.get(), &fostrig::Frm1::apri);
    c.evento(QEvent::MouseButtonDblClick, c.centro(Tipo::Cornice, 1), Qt::LeftButton, Qt::LeftButton);
    c.premi(c.centro(Tipo::Campo, 1), Qt::RightButton);
    ASSERT_EQ(apri.count(), 2);
    EXPECT_EQ(apri.at(0).at(0).value<Tipo>(), Tipo::Cornice);
    EXPECT_EQ(apri.at(1).at(0).value<Tipo>(), Tipo::Campo);
}

// Each arrow key moves by 1 mm: one step right and two down take (50, 150) to (51, 152). The
// signal's second argument is the element's number.
TEST(FostrigAnteprima, ArrowsMoveTheSelectedElementAndEnterOpensIt) {
    Canvas c;
    c.premi(c.centro(Tipo::Cornice, 1));
    c.rilascia(c.centro(Tipo::Cornice, 1));
    QSignalSpy apri(c.f.get(), &fostrig::Frm1::apri);
    QTest::keyClick(c.f->vista(), Qt::Key_Right);
    QTest::keyClick(c.f->vista(), Qt::Key_Down);
    QTest::keyClick(c.f->vista(), Qt::Key_Down);
    EXPECT_EQ(c.m.posizione(Tipo::Cornice, 1), QPointF(51, 152));
    QTest::keyClick(c.f->vista(), Qt::Key_Return);
    ASSERT_EQ(apri.count(), 1);
    EXPECT_EQ(apri.at(0).at(1).toInt(), 1);
}

TEST(FostrigAnteprima, ZoomDividesThePage) {
    Canvas c;
    c.f->setZoom(2);
    EXPECT_EQ(c.f->rettangolo(Tipo::Cornice, 1).topLeft(), QPointF(25, 75));
    c.muovi(c.centro(Tipo::Campo, 1));
    // The field at (30, 40) appears at (15, 20). Moving it 10 mm on screen is 20 mm on the
    // template, so x becomes 50.
    c.trascina(QPointF(15, 20) + Maniglia, QPointF(25, 20) + Maniglia);
    EXPECT_EQ(c.m.posizione(Tipo::Campo, 1), QPointF(50, 40)) << "screen millimetres times the zoom";
}

// Typed into the box, a zoom out of range is corrected there and applied; a text the box cannot read changes nothing.
TEST(FostrigAnteprima, ZoomBoxCorrectsAndAppliesWhatIsTyped) {
    Canvas c;
    // The box is found by its accessible name, which must stay as it is for this test to work.
    QLineEdit* box = nullptr;
    for (QLineEdit* e : c.f->findChildren<QLineEdit*>())
        if (e->accessibleName() == QStringLiteral("Zoom anteprima"))
            box = e;
    ASSERT_TRUE(box);
    const QPointF angolo(50, 150); // the boxed frame's corner in template millimetres
    // Selecting the old text first makes the typed characters replace it. They arrive one by one,
    // as from a user.
    auto digita = [&](const char* text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
    };
    digita("7");
    EXPECT_EQ(box->text(), QStringLiteral("3"));
    EXPECT_EQ(c.f->zoom(), 3);
    EXPECT_EQ(c.f->rettangolo(Tipo::Cornice, 1).topLeft(), angolo / 3);
    // The comma is no decimal point here, so the leading number 2 is what counts.
    digita("2,5");
    EXPECT_EQ(c.f->zoom(), 2);
    EXPECT_EQ(c.f->rettangolo(Tipo::Cornice, 1).topLeft(), angolo / 2);
    digita("x");
    EXPECT_EQ(c.f->zoom(), 2);
    digita("0.5");
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    EXPECT_EQ(c.f->zoom(), 1);
    // A zoom set by code is written to the box with a point, since a comma would be read back as
    // 2.
    c.f->setZoom(2.5);
    EXPECT_EQ(box->text(), QStringLiteral("2.5")) << "shown as the box reads it";
}

// Two fields on one line with texts longer than the room between them: the first is cut before the second starts.
TEST(FostrigAnteprima, AFieldsTextStopsBeforeTheNextFieldOnItsLine) {
    Canvas c;
    // aggiungiCampo returns the number counted from 1, hence n - 1 as the index below.
    const int n = c.m.aggiungiCampo(45, 40); // 15 mm right of field 1, on its line
    c.m.t.campi[size_t(n - 1)].Testo = QStringLiteral("SECONDO CAMPO");
    c.m.t.campi[0].Testo = QStringLiteral("UN TESTO DI PROVA MOLTO PIU' LUNGO DI QUINDICI MILLIMETRI");
    // The texts were changed directly in the model, so the preview has to be told to redraw.
    c.f->aggiorna();
    const QRectF primo = c.f->rettangolo(Tipo::Campo, 1);
    const QRectF secondo = c.f->rettangolo(Tipo::Campo, n);
    // Some of the text must remain: a field cut down to nothing would pass the next check too.
    EXPECT_GT(primo.width(), 5);
    EXPECT_LE(primo.right(), secondo.left());
    // Text and room must shrink together, or the cut would no longer end before the second field.
    c.f->setZoom(2);
    EXPECT_LE(c.f->rettangolo(Tipo::Campo, 1).right(), c.f->rettangolo(Tipo::Campo, n).left()) << "at zoom 2";
}

} // namespace
