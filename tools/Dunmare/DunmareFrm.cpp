/*
 * Builds the set-up dialog and turns the result of the rules in NetworkSetup into what the window
 * does next. The constructor lays out the labels, the folder field and the button. Form_Activate
 * must then succeed before the dialog is run, because it also makes the rules remember the old
 * folder they need later. A click passes the typed text on unchanged, and the returned Outcome
 * closes the window, puts the focus back in the field or leaves the window open for another try.
 */
#include "tools/Dunmare/DunmareFrm.h"

#include "platform/WaitCursor.h"
#include "tools/shared/ToolWindow.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dunmare {

namespace {

QLabel* centred(const QString& text, QWidget* parent, bool bold = false, bool blue = false) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    if (bold) {
        // QLabel::font() gives a read-only reference, so a copy is changed and set back.
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    if (blue) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
        label->setPalette(p);
    }
    return label;
}

} // namespace

DunmareFrm::DunmareFrm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(NetworkSetup::caption());
    tools::setToolFace(this, 8070, 5085);

    auto* layout = new QVBoxLayout(this);
    auto* old = new QHBoxLayout;
    old->addWidget(new QLabel(QStringLiteral("vecchia cartella:"), this));
    VecchioDirIni = new QLabel(this);
    VecchioDirIni->setObjectName(QStringLiteral("VecchioDirIni"));
    old->addWidget(VecchioDirIni, 1);
    layout->addLayout(old);
    layout->addWidget(centred(QStringLiteral("la cartella deve essere stata precedentemente condivisa in lettura e "
                                             "scrittura e l'utente deve disporre dei permessi di totale lettura e "
                                             "scrittura"),
                              this));
    NuovoDirIni = tools::addFolderField(this, layout, QStringLiteral("nome e percorso nuova cartella:"));
    layout->addWidget(
        centred(QStringLiteral("il percorso DEVE essere di rete, esempio \\\\tobrin\\kj"), this, true, true));
    layout->addWidget(centred(QStringLiteral("non un percorso su disco locale, esempio c:\\kj"), this, true, true));
    layout->addWidget(
        centred(QStringLiteral("(se si utilizza Vorelta sul server stesso il percorso deve essere comunque "
                               "di rete)"),
                this, false, true));
    auto* esegui = new QPushButton(QStringLiteral("&Esegui"), this);
    esegui->setObjectName(QStringLiteral("Esegui"));
    esegui->setFont(QFont(QStringLiteral("Verdana"), 11));
    // As the default button it also answers Enter pressed in the folder field.
    esegui->setDefault(true);
    layout->addWidget(esegui, 0, Qt::AlignHCenter);

    // The member-pointer form of connect needs no slot declaration, which matters because the
    // class has no Q_OBJECT.
    connect(esegui, &QPushButton::clicked, this, &DunmareFrm::Esegui_Click);
}

bool DunmareFrm::Form_Activate() {
    const auto old = rules_.Form_Activate();
    // On false, main returns 1 without ever showing the window.
    if (!old)
        return false;
    VecchioDirIni->setText(*old);
    NuovoDirIni->clear();
    return true;
}

void DunmareFrm::Esegui_Click() {
    NetworkSetup::Outcome outcome;
    {
        // The block ends the wait cursor's life before the switch; outcome is declared outside it
        // so that it survives.
        platform::WaitCursor wait;
        outcome = rules_.Esegui_Click(NuovoDirIni->text());
    }
    switch (outcome) {
    case NetworkSetup::Outcome::Ended:
        accept();
        break;
    case NetworkSetup::Outcome::FocusField:
        NuovoDirIni->setFocus();
        break;
    case NetworkSetup::Outcome::Stopped:
        break;
    }
}

} // namespace dunmare
