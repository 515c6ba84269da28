#include "tools/Prasolo/PrasoloFrm.h"

#include "platform/WaitCursor.h"
#include "tools/shared/ToolWindow.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace prasolo {

PrasoloFrm::PrasoloFrm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(WorkFolderChange::caption());
    tools::setToolFace(this, 7245, 2775);

    auto* layout = new QVBoxLayout(this);
    VecchioDirIni = new QLabel(this);
    VecchioDirIni->setObjectName(QStringLiteral("VecchioDirIni"));
    layout->addWidget(VecchioDirIni);
    NuovoDirIni = tools::addFolderField(this, layout, QStringLiteral("Impostare il percorso della cartella:"));
    auto* salva = new QPushButton(QStringLiteral("Salva"), this);
    salva->setFont(QFont(QStringLiteral("Verdana"), 11));
    salva->setDefault(true);
    layout->addWidget(salva);

    connect(salva, &QPushButton::clicked, this, &PrasoloFrm::Salva_Click);

    const QString folder = rules_.Form_Activate();
    VecchioDirIni->setText(folder);
    NuovoDirIni->setText(folder);
}

void PrasoloFrm::Salva_Click() {
    bool saved = false;
    {
        platform::WaitCursor wait;
        saved = rules_.Salva_Click(NuovoDirIni->text());
    }
    if (saved)
        accept();
    else
        NuovoDirIni->setFocus();
}

} // namespace prasolo
