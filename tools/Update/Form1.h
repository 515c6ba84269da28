#pragma once
// The updater's window: "Esegui" runs the update, "Annulla" stops a transfer, "Chiudi" ends the program.

#include "tools/Update/UpdateRun.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace update {

class Form1 : public QDialog {
public:
    explicit Form1(UpdateRun& run, QWidget* parent = nullptr);

    // True once the installer has been started: the program ends.
    bool installerStarted() const { return started_; }

    // Esc and the window manager's close go through "Chiudi": the window has no close box of its own.
    void reject() override;

private:
    void Esegui_Click();
    void Chiudi_Click();
    void refresh(const UpdateRun::Screen& s);

    UpdateRun& run_;
    QPushButton* Esegui;
    QLabel* Label2;
    QLabel* Label3;
    QProgressBar* Pb1;
    bool started_ = false;
    bool closing_ = false;
};

} // namespace update
