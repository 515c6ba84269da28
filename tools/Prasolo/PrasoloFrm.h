#pragma once
// The working-folder changer's window: the registered folder, a field for the new one with "sfoglia", "Salva".

#include "tools/Prasolo/WorkFolderChange.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace prasolo {

class PrasoloFrm : public QDialog {
public:
    explicit PrasoloFrm(QWidget* parent = nullptr);

private:
    void Salva_Click();

    WorkFolderChange rules_;
    QLabel* VecchioDirIni;
    QLineEdit* NuovoDirIni;
};

} // namespace prasolo
