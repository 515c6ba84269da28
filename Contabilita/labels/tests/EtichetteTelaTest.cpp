// The canvas of the label window driven by mouse events, offscreen: dragging, resizing, opening an element, and a
// drawing problem told once however often the canvas is redrawn.
#include "Contabilita/labels/EtichetteTela.h"

#include "Contabilita/labels/tests/DittaEtichette.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

using labels::ElementoModello;
using labels::ModelloEtichetta;
using labels::TelaEtichetta;

// The canvas works on a real model, and the tests compare three things: the stored elements, the
// element open in the panel and the controls on screen. The two callbacks record what the window
// would be told.
class Tela : public labels_test::DittaEtichette {
protected:
    void SetUp() override {
        DittaEtichette::SetUp();
        // SCAFFALE is 70 x 37 mm: 1 a text at (2.25, 1.5), 2 a Code 39 at (2, 10) 60 x 15, 3 a frame at (0.5, 0.5).
        m = std::make_unique<ModelloEtichetta>(ge, *db);
        ASSERT_FALSE(modello().apri(QStringLiteral("SCAFFALE")).has_value());
        // The canvas gets a plain pointer to the model, which the fixture keeps owning, and takes
        // over the preview object.
        tela.carica(&modello(),
                    std::make_unique<labels::AnteprimaEtichetta>(*db, QStringLiteral("02"), company.companyDir()));
        tela.setDimensioni(70, 37);
        // The callbacks are set before the first drawing, so a problem found there would be
        // recorded too.
        tela.segnala = [this](const QString& t) { segnalati << t; };
        tela.apreCampo = [this](int n) { aperti << n; };
        tela.ridisegna(0);
    }
    void TearDown() override {
        // The canvas lets go of the model before the model is destroyed, or it would hold a
        // dangling pointer. The base fixture goes last because the model was built on its
        // database.
        tela.carica(nullptr, nullptr);
        m.reset();
        DittaEtichette::TearDown();
    }
    // A mouse event on C(n) at `px` pixels from its corner.
    void invia(int n, QEvent::Type tipo, QPointF px, Qt::MouseButton tasto, Qt::MouseButtons premuti) {
        QWidget* c = tela.C(n);
        // For a move, the button that caused the event is NoButton and the held ones are passed
        // separately. That second value is what tells a drag from a hover.
        QMouseEvent e(tipo, px, c->mapToGlobal(px), tasto, premuti, Qt::NoModifier);
        // sendEvent handles the event before it returns, so a test can check the result on its
        // next line.
        QApplication::sendEvent(c, &e);
    }
    // Presses C(n) at (5, 5) px, moves by (dx, dy) px in `passi` steps and releases.
    void trascina(int n, double dx, double dy, int passi = 1) {
        const QPointF da(5, 5);
        invia(n, QEvent::MouseButtonPress, da, Qt::LeftButton, Qt::LeftButton);
        QPointF qui = da;
        for (int i = 1; i <= passi; ++i) {
            // The control follows the element, so each step is relative to where the control now is.
            const QPointF dove = da + QPointF(dx * i / passi, dy * i / passi);
            // For 30 px in 6 steps each move is sent at (10, 5): 5 px past the grip point, because
            // the control has already caught up with the earlier steps. Sending the total distance
            // each time would move it 5, then 10, then 15 px.
            invia(n, QEvent::MouseMove, da + (dove - qui), Qt::NoButton, Qt::LeftButton);
            qui = dove;
        }
        invia(n, QEvent::MouseButtonRelease, qui, Qt::LeftButton, Qt::NoButton);
    }
    const ElementoModello& e(int n) { return *modello().elemento(n); }
    double mmPerPx() { return 1 / tela.pxPerMm(); }
    // A drag converts the pointer's twips at the window's own 56.7 twips a millimetre.
    double mmTrascinati(double px) { return px * 1440.0 / tela.logicalDpiX() / 56.7; }

    ModelloEtichetta& modello() { return *m; }

    std::unique_ptr<ModelloEtichetta> m;
    TelaEtichetta tela;
    QStringList segnalati;
    QList<int> aperti;
};

TEST_F(Tela, DraggingMovesTheStoredElementAndStopsAtTheLabelsEdges) {
    trascina(1, 10, 4);
    EXPECT_NEAR(e(1).Left, 2.25 + mmTrascinati(10), 1e-9);
    EXPECT_NEAR(e(1).Top, 1.5 + mmTrascinati(4), 1e-9);
    EXPECT_EQ(tela.campoCorrente(), 1);
    // The control sits at the element's position rounded to whole pixels, while the element keeps
    // the unrounded millimetres.
    EXPECT_EQ(tela.C(1)->geometry().topLeft(),
              QPoint(qRound(e(1).Left * tela.pxPerMm()), qRound(e(1).Top * tela.pxPerMm())));

    trascina(1, -200, -200);
    // The left and top edges stop at exactly 0, with no margin like the 5 mm kept on the far
    // sides.
    EXPECT_EQ(e(1).Left, 0);
    EXPECT_EQ(e(1).Top, 0);
    trascina(1, 1000, 1000);
    EXPECT_EQ(e(1).Left, 65) << "the corner stops 5 mm before the canvas's width";
    EXPECT_EQ(e(1).Top, 32);
    // Dragging with the left button does not open the element's panel.
    EXPECT_TRUE(aperti.isEmpty());
}

TEST_F(Tela, WholeMillimetreMovesRoundTheCorner) {
    tela.setSpostamenti1mm(true);
    struct Caso {
        double da, px, atteso;
    };
    // 12.49 mm becomes 12, 12.5 becomes 13.
    for (const Caso& c : {Caso{10, 2.49 / mmTrascinati(1), 12}, Caso{10, 2.5 / mmTrascinati(1) + 0.01, 13}}) {
        ElementoModello x = e(1);
        x.Left = c.da;
        modello().aggiornaElemento(x);
        // The element was changed behind the canvas's back. Redrawing puts its control at 10 mm
        // before the drag starts from there.
        tela.ridisegna(0);
        trascina(1, c.px, 0);
        EXPECT_EQ(e(1).Left, c.atteso) << c.px;
    }
}

TEST_F(Tela, WhileThePanelIsOpenOnlyItsElementMovesAndARightClickDoesNothing) {
    ASSERT_FALSE(modello().apreCampo(2).has_value());
    int cambi = 0;
    tela.apertoCambiato = [&] { ++cambi; };
    // The model and the canvas are told separately: apreCampo opens the element in the model, and
    // abilitaControlli leaves its control as the one that responds.
    tela.abilitaControlli(2);
    tela.ridisegna(2);
    EXPECT_FALSE(tela.C(1)->isEnabled());
    trascina(2, 8, 0);
    // With the panel open a drag changes the open copy and calls apertoCambiato, so the panel can
    // follow. The stored element still has its old 2 mm.
    EXPECT_NEAR(modello().aperto().Left, 2 + mmTrascinati(8), 1e-9);
    EXPECT_EQ(e(2).Left, 2) << "stored only when the panel is confirmed";
    EXPECT_GT(cambi, 0);
    invia(2, QEvent::MouseButtonPress, QPointF(3, 3), Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(aperti.isEmpty());

    // Both steps are needed to get back to normal: the model gives up the open element and the
    // canvas enables its controls again. The same right click then asks for element 2 to be
    // opened.
    modello().chiudiCampo();
    tela.abilitaControlli(0);
    invia(2, QEvent::MouseButtonPress, QPointF(3, 3), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(aperti, QList<int>{2});
}

TEST_F(Tela, AFrameInResizeModeFollowsThePointerAndHoveringChangesNothing) {
    ElementoModello fine = e(3);
    // 68.6 is deliberately not a whole number. With whole-millimetre moves switched on, a hover
    // that touched the size would round it, and the checks below would notice.
    fine.Width = 68.6;
    modello().aggiornaElemento(fine);
    tela.ridisegna(0);
    labels::ControlloElemento* cornice = tela.C(3);
    invia(1, QEvent::MouseButtonDblClick, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(tela.C(1)->bordo()) << "a text is never resized";
    invia(3, QEvent::MouseButtonDblClick, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(cornice->bordo());
    tela.setSpostamenti1mm(true);

    const double w = e(3).Width, h = e(3).Height;
    // Half a pixel inside the right edge, where the pointer takes hold of the width. The height
    // must stay as it is throughout.
    const QPointF bordoDestro(cornice->width() - 0.5, 10);
    // No button is held, so this is a hover: the cursor changes shape and nothing else does.
    invia(3, QEvent::MouseMove, bordoDestro, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(cornice->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(e(3).Width, w) << "a pointer passing over the edge leaves the size as stored";
    EXPECT_EQ(e(3).Height, h);

    // Rounding is switched off again, so that the widths below can be compared exactly.
    tela.setSpostamenti1mm(false);
    invia(3, QEvent::MouseButtonPress, bordoDestro, Qt::LeftButton, Qt::LeftButton);
    invia(3, QEvent::MouseMove, bordoDestro, Qt::NoButton, Qt::LeftButton);
    EXPECT_NEAR(e(3).Width, w, 1e-9) << "the first step only records the pointer";
    invia(3, QEvent::MouseMove, bordoDestro - QPointF(20, 0), Qt::NoButton, Qt::LeftButton);
    // Pointer positions are measured from the frame's left edge, so the pointer's x in millimetres
    // is the new width itself and no starting width has to be added.
    EXPECT_NEAR(e(3).Width, (bordoDestro.x() - 20) * mmPerPx(), 1e-6) << "the edge is where the pointer is";
    EXPECT_EQ(e(3).Height, h);
    // About 2.65 mm. Resizing converts with the exact 1440 / 25.4 twips a millimetre, unlike
    // dragging with its 56.7.
    const double minimo = 150 / (1440 / 25.4);
    invia(3, QEvent::MouseMove, QPointF(5, 10), Qt::NoButton, Qt::LeftButton);
    EXPECT_NEAR(e(3).Width, minimo, 1e-9) << "never narrower than 150 twips";
    invia(3, QEvent::MouseMove, QPointF(-300, 10), Qt::NoButton, Qt::LeftButton);
    EXPECT_NEAR(e(3).Width, minimo, 1e-9) << "past the left edge the width stays";
    invia(3, QEvent::MouseButtonRelease, QPointF(0, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(e(3).Left, 0.5) << "resized, not moved";

    tela.ridisegna(1);
    EXPECT_FALSE(cornice->bordo()) << "another element made current ends resize mode";
}

TEST_F(Tela, ADrawingProblemIsToldOnceHoweverOftenTheCanvasIsRedrawn) {
    ElementoModello ean = e(2);
    ean.tipobarcode = 1;
    // Three digits are not a valid EAN. The text goes straight into the model because the panel's
    // own entry would not store it.
    ean.Scritta = QStringLiteral("123");
    modello().aggiornaElemento(ean);
    tela.ridisegna(0);
    // Six steps mean repeated drawing of the same faulty element, which without a record of what
    // was told would give a message for each.
    trascina(2, 30, 0, 6);
    tela.ridisegna(2);
    EXPECT_EQ(segnalati, QStringList{QStringLiteral("Il barcode EAN '123' non è corretto e non verrà stampato")});

    // Loading clears the record of problems already told, even when it is the same layout.
    tela.carica(&modello(),
                std::make_unique<labels::AnteprimaEtichetta>(*db, QStringLiteral("02"), company.companyDir()));
    tela.ridisegna(0);
    EXPECT_EQ(segnalati.size(), 2) << "told again for a layout loaded again";
}

} // namespace
