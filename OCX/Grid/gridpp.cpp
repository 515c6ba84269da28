/*
 * Builds a modal-style form of nine inputs in code, loads them from the first grid of a list and
 * writes them back to that same grid. SelectionChanged has to come before ApplyChanges, which
 * works on the list stored there and does nothing while it is empty. The changed_ flag links the
 * steps: edits made by the user set it, while loading and applying clear it.
 */
#include "OCX/Grid/gridpp.h"

#include "OCX/Grid/Grid.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QCheckBox* casella(QWidget* parent, const QString& name, const QString& testo) {
    auto* c = new QCheckBox(testo, parent);
    c->setObjectName(name);
    return c;
}

QLineEdit* testo(QWidget* parent, const QString& name) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    return t;
}

} // namespace

gridpp::gridpp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("gridpp"));
    setWindowTitle(QStringLiteral("PropertyPage1"));
    chkEnabled_ = casella(this, QStringLiteral("chkEnabled"), QStringLiteral("&Enabled"));
    txtRecordSource_ = testo(this, QStringLiteral("txtRecordSource"));
    txtCampoIngresso_ = testo(this, QStringLiteral("txtCampoIngresso"));
    txtCampoRitorno_ = testo(this, QStringLiteral("txtCampoRitorno"));
    chkFormattazione_ = casella(this, QStringLiteral("chkFormattazione"), QStringLiteral("&Formattazione"));
    chkAdattaColonne_ = casella(this, QStringLiteral("ChkAdattaColonne"), QStringLiteral("&AdattaColonne"));
    txtLunMemo_ = testo(this, QStringLiteral("txtLunMemo"));
    // The range check acts on typing. An empty box can still be left, and ApplyChanges then writes
    // 0, because toInt gives 0 for text that is no number.
    txtLunMemo_->setValidator(new QIntValidator(0, 32767, txtLunMemo_));
    chkRicerca_ = casella(this, QStringLiteral("chkRicerca"), QStringLiteral("R&icerca"));
    chkDataOra_ = casella(this, QStringLiteral("chkdataora"), QStringLiteral("&DataOra"));

    auto* form = new QFormLayout;
    form->addRow(chkEnabled_);
    form->addRow(QStringLiteral("&RecordSource:"), txtRecordSource_);
    form->addRow(QStringLiteral("&CampoIngresso:"), txtCampoIngresso_);
    form->addRow(QStringLiteral("Campo&Ritorno:"), txtCampoRitorno_);
    form->addRow(chkFormattazione_);
    form->addRow(chkAdattaColonne_);
    form->addRow(QStringLiteral("&LunMemo:"), txtLunMemo_);
    form->addRow(chkRicerca_);
    form->addRow(chkDataOra_);
    auto* pulsanti =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel, this);
    pulsanti->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    pulsanti->button(QDialogButtonBox::Apply)->setText(QStringLiteral("Applica"));
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    // Apply has a role that makes the button box emit neither accepted nor rejected, so it needs a
    // connection of its own; the dialog stays open afterwards.
    connect(pulsanti->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { ApplyChanges(); });
    // The inputs are written before accept closes the dialog.
    connect(pulsanti, &QDialogButtonBox::accepted, this, [this] {
        ApplyChanges();
        accept();
    });
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(pulsanti);

    // clicked and textEdited come from the user's actions, not from setChecked or setText. With
    // toggled or textChanged, SelectionChanged would raise the flag itself while filling the
    // inputs.
    for (QCheckBox* c : {chkEnabled_, chkFormattazione_, chkAdattaColonne_, chkRicerca_, chkDataOra_})
        connect(c, &QCheckBox::clicked, this, [this] { changed_ = true; });
    for (QLineEdit* t : {txtRecordSource_, txtCampoIngresso_, txtCampoRitorno_, txtLunMemo_})
        connect(t, &QLineEdit::textEdited, this, [this] { changed_ = true; });
}

// The list is stored even when empty, which turns ApplyChanges off; the inputs and the flag then
// keep their last state. The grids are not owned, so they have to live as long as the page may
// still apply to them.
void gridpp::SelectionChanged(const QList<Grid*>& griglie) {
    griglie_ = griglie;
    if (griglie_.isEmpty())
        return;
    const Grid* g = griglie_.first();
    chkRicerca_->setChecked(g->Ricerca());
    txtLunMemo_->setText(QString::number(g->LunMemo()));
    chkFormattazione_->setChecked(g->Formattazione());
    chkAdattaColonne_->setChecked(g->AdattaColonne());
    txtCampoRitorno_->setText(g->CampoRitorno());
    txtCampoIngresso_->setText(g->CampoIngresso());
    txtRecordSource_->setText(g->RecordSource());
    chkEnabled_->setChecked(g->isEnabled());
    chkDataOra_->setChecked(g->DataOra());
    changed_ = false;
}

// Writes back the full set of nine properties, not just the edited ones, and leaves the other
// grids of the list alone.
void gridpp::ApplyChanges() {
    if (griglie_.isEmpty())
        return;
    Grid* g = griglie_.first();
    g->setRicerca(chkRicerca_->isChecked());
    g->setLunMemo(txtLunMemo_->text().toInt());
    g->setFormattazione(chkFormattazione_->isChecked());
    g->setAdattaColonne(chkAdattaColonne_->isChecked());
    g->setCampoRitorno(txtCampoRitorno_->text());
    g->setCampoIngresso(txtCampoIngresso_->text());
    g->setRecordSource(txtRecordSource_->text());
    g->setEnabled(chkEnabled_->isChecked());
    g->setDataOra(chkDataOra_->isChecked());
    changed_ = false;
}
