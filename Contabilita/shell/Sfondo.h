#pragma once
// The background window of the empty workspace: a gradient from white to the workspace's colour, and a panel of
// links to the manuals, the video course and the support contacts (hidden until asked for).

#include <QColor>
#include <QWidget>

class Globale;
class QFrame;

namespace shell {

class Sfondo final : public QWidget {
    Q_OBJECT
public:
    explicit Sfondo(Globale& ge, QWidget* parent = nullptr);

    QFrame* Frame1() const { return frame1_; }

    // Colour of band i (0 to 256) of the gradient.
    static QColor coloreBanda(int i);
    // Width of the window beside the main window's: 120 twips narrower.
    static int larghezzaPer(int larghezzaPrincipale, int dpi);
    static constexpr int AltezzaProgetto = 260;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Globale& ge_;
    QFrame* frame1_;
};

} // namespace shell
