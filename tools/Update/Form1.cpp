#include "tools/Update/Form1.h"

#include "tools/shared/ToolWindow.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace update {

namespace {

QLabel* blue(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(p);
    return label;
}

} // namespace

Form1::Form1(UpdateRun& run, QWidget* parent) : QDialog(parent), run_(run) {
    setWindowTitle(UpdateRun::caption());
    tools::setToolFace(this, 7365, 4305);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* heading = blue(QStringLiteral("Aggiornamento automatico"), this);
    heading->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    top->addWidget(heading, 1);
    auto* chiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("Chiudi"));
    chiudi->setAutoDefault(false);
    top->addWidget(chiudi, 0, Qt::AlignTop);
    layout->addLayout(top);
    layout->addWidget(
        blue(QStringLiteral("verifica sul web la disponibilità di una più recente versione ed aggiorna il "
                            "programma"),
             this));
    Esegui = new QPushButton(QStringLiteral("&Esegui"), this);
    Esegui->setObjectName(QStringLiteral("Esegui"));
    Esegui->setFont(QFont(QStringLiteral("Verdana"), 11));
    Esegui->setDefault(true);
    layout->addWidget(Esegui, 0, Qt::AlignHCenter);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    layout->addWidget(Label3);
    Pb1 = new QProgressBar(this);
    Pb1->setObjectName(QStringLiteral("Pb1"));
    Pb1->setRange(0, 100);
    Pb1->hide();
    layout->addWidget(Pb1);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(Label2);
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla->setObjectName(QStringLiteral("Annulla"));
    annulla->setAutoDefault(false);
    layout->addWidget(annulla, 0, Qt::AlignRight);

    run_.onChange = [this](const UpdateRun::Screen& s) { refresh(s); };
    connect(Esegui, &QPushButton::clicked, this, &Form1::Esegui_Click);
    connect(annulla, &QPushButton::clicked, this, [this] { run_.Annulla_Click(); });
    connect(chiudi, &QPushButton::clicked, this, &Form1::Chiudi_Click);
}

void Form1::refresh(const UpdateRun::Screen& s) {
    Label2->setText(s.status);
    Label3->setText(s.versionLine);
    Pb1->setValue(s.progress);
    Pb1->setVisible(s.progressVisible);
    // Transfers run inside the click: the window repaints and its buttons answer meanwhile.
    QApplication::processEvents();
}

void Form1::Esegui_Click() {
    // A second run cannot start while one is in progress.
    Esegui->setEnabled(false);
    started_ = run_.Esegui_Click();
    Esegui->setEnabled(true);
    if (started_ || closing_)
        done(started_ ? QDialog::Accepted : QDialog::Rejected);
}

void Form1::Chiudi_Click() {
    if (run_.running()) {
        // The run in progress stops at its next step and the window closes after it.
        closing_ = true;
        run_.Annulla_Click();
        return;
    }
    QDialog::reject();
}

void Form1::reject() {
    Chiudi_Click();
}

} // namespace update
