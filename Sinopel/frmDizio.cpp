/*
 * Puts one unknown word before the user and brings back the word to write in its place. scegli()
 * fills the widgets and blocks in exec(), while the button, double-click and close handlers leave
 * their answer in scelta_, which comes back trimmed through ReplacementWord(). An empty scelta_ is
 * the answer for leaving the word alone.
 */
#include "frmDizio.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace sinopel {

frmDizio::frmDizio(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Suggerimenti"));
    setModal(true);
    const QString giallo = QStringLiteral("background: rgb(255, 255, 192); color: black;");
    auto* g = new QGridLayout(this);
    const auto etichetta = [&](const QString& t, QWidget* compagno) {
        auto* l = new QLabel(t, this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setBuddy(compagno);
        return l;
    };
    txtBadWord = new QLineEdit(this);
    txtBadWord->setReadOnly(true);
    txtBadWord->setToolTip(QStringLiteral("Word not found in dictionary"));
    lstSuggestions = new QListWidget(this);
    lstSuggestions->setToolTip(QStringLiteral("Double click to replace with this word"));
    txtReplace = new QLineEdit(this);
    txtReplace->setToolTip(QStringLiteral("Enter the new word to use"));
    for (QWidget* w : {static_cast<QWidget*>(txtBadWord), static_cast<QWidget*>(lstSuggestions),
                       static_cast<QWidget*>(txtReplace)})
        w->setStyleSheet(giallo);
    Command1 = new QPushButton(QStringLiteral("&Cambia"), this);
    Command2 = new QPushButton(QStringLiteral("&Ignora"), this);
    // Enter in the replacement field presses this button, so a typed word is confirmed without the
    // mouse.
    Command1->setDefault(true);
    g->addWidget(etichetta(QStringLiteral("Non in Dizionario:"), txtBadWord), 0, 0);
    g->addWidget(txtBadWord, 1, 0);
    g->addWidget(etichetta(QStringLiteral("&Suggerimenti:"), lstSuggestions), 2, 0);
    g->addWidget(lstSuggestions, 3, 0);
    g->addWidget(Command1, 3, 1, Qt::AlignTop);
    g->addWidget(etichetta(QStringLiteral("S&ostituisci con:"), txtReplace), 4, 0);
    g->addWidget(txtReplace, 5, 0);
    g->addWidget(Command2, 5, 1);
    setTabOrder(lstSuggestions, txtReplace);
    setTabOrder(txtReplace, Command1);
    setTabOrder(Command1, Command2);
    connect(Command1, &QPushButton::clicked, this, &frmDizio::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmDizio::Command2_Click);
    connect(lstSuggestions, &QListWidget::itemDoubleClicked, this, &frmDizio::lstSuggestions_DblClick);
}

QString frmDizio::scegli(const QString& parola, const QStringList& suggerimenti) {
    // Cleared before exec() because Escape ends the dialog through reject(), which leaves scelta_
    // as it was; the previous word's answer would be returned again.
    scelta_.clear();
    txtBadWord->setText(parola);
    lstSuggestions->clear();
    lstSuggestions->addItems(suggerimenti);
    // With no suggestions nothing is current, and Command1_Click() then waits for a typed word.
    if (lstSuggestions->count() > 0)
        lstSuggestions->setCurrentRow(0);
    lstSuggestions->setFocus();
    exec();
    return ReplacementWord();
}

void frmDizio::Command1_Click() {
    const QString scritta = txtReplace->text().trimmed();
    QListWidgetItem* scelto = lstSuggestions->currentItem();
    // Blanks alone count as nothing typed. With no selection either, the window stays open.
    if (scritta.isEmpty() && !scelto)
        return;
    scelta_ = scritta.isEmpty() ? scelto->text() : scritta;
    accept();
}

void frmDizio::Command2_Click() {
    // Both buttons end in accept(), so the empty word, not the dialog's result, tells the caller
    // that nothing is to be replaced.
    scelta_.clear();
    accept();
}

void frmDizio::lstSuggestions_DblClick() {
    // Takes the suggestion even when txtReplace holds text, unlike Command1_Click().
    if (QListWidgetItem* scelto = lstSuggestions->currentItem()) {
        scelta_ = scelto->text();
        accept();
    }
}

void frmDizio::closeEvent(QCloseEvent* e) {
    scelta_.clear();
    QDialog::closeEvent(e);
}

} // namespace sinopel
