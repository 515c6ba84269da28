#pragma once
// The network set-up's window: the current working folder, the new one with "sfoglia", and "Esegui".

#include "tools/Dunmare/NetworkSetup.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace dunmare {

class DunmareFrm : public QDialog {
public:
    explicit DunmareFrm(QWidget* parent = nullptr);

    // Shows the registered working folder; false (after telling the user) when there is none: the program ends.
    bool Form_Activate();

private:
    void Esegui_Click();

    NetworkSetup rules_;
    QLabel* VecchioDirIni;
    QLineEdit* NuovoDirIni;
};

} // namespace dunmare
