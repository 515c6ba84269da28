#pragma once
// The base of the program's child windows. Globale::ApreForm wires it once: it checks the window's own rights
// level, runs Form_Load before the window shows, Form_Activate each time the window becomes the active child window,
// and on closing Form_QueryUnload (false keeps the window open) then Form_Unload. A window only overrides the steps
// it needs; none of them hooks the workspace itself.

#include <QPointer>
#include <QWidget>

class Globale;
class QMdiSubWindow;

namespace quendal {

class FinestraFiglia : public QWidget {
    Q_OBJECT
public:
    // `diritti`: the level the window requires whoever opens it (30, 50, 99; 0 for everyone).
    FinestraFiglia(Globale& ge, int diritti, QWidget* parent = nullptr);

    int Diritti() const { return diritti_; }
    bool caricata() const { return caricata_; }
    // Form_Load found the window cannot work (it has told the user why): ApreForm does not open it.
    bool aperturaRifiutata() const { return rifiutata_; }

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual bool Form_QueryUnload() { return true; }
    virtual void Form_Unload() {}

    // From Form_Load: the window is not opened (and nothing of it is shown), the program goes on.
    void rifiutaApertura() { rifiutata_ = true; }

    // Closes the window as its close box does (its QueryUnload may refuse), once the current event is done.
    void chiudeFinestra();

    void closeEvent(QCloseEvent* e) override;

    Globale& ge_;

private:
    friend class ::Globale;
    // By ApreForm: loads the window once, and follows its place in the workspace.
    void carica();
    void collega(QMdiSubWindow* sub);

    int diritti_;
    bool caricata_ = false;
    bool scaricata_ = false;
    bool rifiutata_ = false;
    QPointer<QMdiSubWindow> ultimaAttiva_;
};

} // namespace quendal
