/*
 * Builds the tab for the job print settings and moves values between its widgets and
 * ImpostazioniStampaCommessa. The constructor only creates and connects the widgets; stored values
 * arrive when mostra runs, so it has to come before conferma, which otherwise saves the widgets'
 * initial contents. The check box decides which of the two layout frames is visible, while the
 * values of both are read and saved together. The layout combo never gets saved itself: its text
 * flows into the read-only modulo_ field, and conferma takes it from there.
 */
#include "Contabilita/jobs/PaginaModelloCommessa.h"

#include "Contabilita/jobs/StampaCommessa.h"
#include "Contabilita/orders/PaginaImpostazioniOrdini.h"
#include "Contabilita/orders/StampaOrdine.h"
#include "Contabilita/shell/Campi.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "platform/Money.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace jobs {

using shell::nuovoPulsante;

namespace {

// Puts a label in column 0 and its edit in column 1 of the given grid row. The length limit also
// holds for setText, so a stored text longer than `lunghezza` is cut as soon as it is shown, and
// conferma would then save the cut text.
QLineEdit* testo(QWidget* parent, QGridLayout* g, int riga, const char* nome, const QString& caption, int lunghezza) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(lunghezza);
    auto* l = new QLabel(caption, parent);
    l->setBuddy(e);
    g->addWidget(l, riga, 0);
    g->addWidget(e, riga, 1);
    return e;
}

} // namespace

// `ge` is kept by reference and must outlive the page. `avvisa` must hold a callable, because it
// is called without a test and an empty std::function throws. The widgets belong to their Qt
// parents, so the raw pointer members need no delete.
PaginaModelloCommessa::PaginaModelloCommessa(Globale& ge, std::function<void(const QString&)> avvisa, QWidget* parent)
    : QWidget(parent), ge_(ge), avvisa_(std::move(avvisa)) {
    auto* layout = new QVBoxLayout(this);
    auto* frame2 = new QGroupBox(QStringLiteral("Personalizzazione del modello di stampa"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* l2 = new QVBoxLayout(frame2);
    personale_ = new QCheckBox(QStringLiteral("Modello Personalizzato (senza spunta Modello Standard)"), frame2);
    personale_->setObjectName(QStringLiteral("CommesseTracciatoPersonal"));
    l2->addWidget(personale_);

    frame5_ = new QGroupBox(QStringLiteral("Tracciato standard"), frame2);
    frame5_->setObjectName(QStringLiteral("Frame5"));
    auto* f5 = new QGridLayout(frame5_);
    logo_ =
        testo(frame5_, f5, 0, "LogoCommesse", QStringLiteral("Percorso immagine intestazione e logo dell'azienda"), 50);
    xTar_ = shell::nuovoCampo(frame5_, QStringLiteral("Commessextar"), QStringLiteral("allineamento x mm"), 2);
    yTar_ = shell::nuovoCampo(frame5_, QStringLiteral("CommesseyTar"), QStringLiteral("allineamento y mm"), 2);
    f5->addWidget(xTar_, 1, 0);
    f5->addWidget(yTar_, 1, 1);
    auto* logoWiz = nuovoPulsante(frame5_, "Command4", QStringLiteral("LogoWiz"));
    // Checked once, here: the form has to be registered before the page is built for the button to
    // be usable.
    logoWiz->setEnabled(ge_.FormRegistrata(QStringLiteral("LogoWiz")));
    f5->addWidget(
        new QLabel(QStringLiteral("per creare l'intestazione dell'azienda da stampare sul modello >"), frame5_), 2, 0);
    f5->addWidget(logoWiz, 2, 1);
    l2->addWidget(frame5_);

    frame6_ = new QGroupBox(QStringLiteral("Selezione del tipo di tracciato personalizzato"), frame2);
    frame6_->setObjectName(QStringLiteral("Frame6"));
    auto* f6 = new QGridLayout(frame6_);
    comboMod_ = new QComboBox(frame6_);
    comboMod_->setObjectName(QStringLiteral("ComboMod"));
    f6->addWidget(comboMod_, 0, 0, 1, 2);
    modulo_ = testo(frame6_, f6, 1, "CommesseModulo", QStringLiteral("Modulo"), 50);
    modulo_->setReadOnly(true);
    auto* designer = nuovoPulsante(frame6_, "Command5", QStringLiteral("Fostrig"));
    f6->addWidget(new QLabel(QStringLiteral("per personalizare i modelli dei ddt, fatture, ordini (anche per moduli "
                                            "prestampati) >"),
                             frame6_),
                  2, 0);
    f6->addWidget(designer, 2, 1);
    l2->addWidget(frame6_);

    // Created without a parent, since frame2 already has its layout; addLayout below hands it over
    // to l2.
    auto* g = new QGridLayout;
    tipo_ = testo(frame2, g, 0, "CommesseTipo", QStringLiteral("Intestazione del modello"), 30);
    l2->addLayout(g);
    auto* pulsanti = new QHBoxLayout;
    auto* conferma = nuovoPulsante(frame2, "Command3", QStringLiteral("Conferma impostazoni"));
    auto* chiudiTab = nuovoPulsante(frame2, "Command2", QStringLiteral("Chiudi"));
    pulsanti->addWidget(conferma);
    pulsanti->addWidget(chiudiTab);
    pulsanti->addStretch(1);
    l2->addLayout(pulsanti);
    layout->addWidget(frame2);
    layout->addStretch(1);

    connect(personale_, &QCheckBox::toggled, this, &PaginaModelloCommessa::CambiaTracciatoPersonal);
    // The only way for a user to change modulo_, which is read-only: choosing a layout copies its
    // name there.
    connect(comboMod_, &QComboBox::currentTextChanged, modulo_, &QLineEdit::setText);
    // The check runs when either offset loses focus and only warns. The value stays as typed and
    // conferma does not test it again; an offset equal to the maximum passes without a message.
    for (IDati* f : {xTar_, yTar_})
        connect(f, &IDati::LostFocus, this, [this, f] {
            if (f->Value().value<Money>() > Money::fromUnits(kAllineamentoMassimo))
                avvisa_(kAvvisoAllineamento);
        });
    connect(logoWiz, &QPushButton::clicked, this, [this] {
        // The wizard shows the path of the picture it saved; the field keeps the stored value until it is typed.
        orders::ApreLogoWiz(ge_, this, [this] { logo_->setText(ImpostazioniStampaCommessa::leggi(ge_).logo); });
    });
    connect(designer, &QPushButton::clicked, this, [this] { orders::ApreDesigner(ge_, this); });
    connect(conferma, &QPushButton::clicked, this, &PaginaModelloCommessa::conferma);
    // Closing this way writes nothing. Edits stay in the widgets until the next mostra overwrites
    // them with the stored settings.
    connect(chiudiTab, &QPushButton::clicked, this, &PaginaModelloCommessa::chiudi);
}

// Reloads every field from the settings, dropping unsaved edits. modulo_ is filled before the
// combo, so a change of combo text while the layouts are listed reaches modulo_ last, through the
// connection made in the constructor.
void PaginaModelloCommessa::mostra() {
    const ImpostazioniStampaCommessa imp = ImpostazioniStampaCommessa::leggi(ge_);
    logo_->setText(imp.logo);
    personale_->setChecked(imp.personale);
    xTar_->setValue(QVariant::fromValue(Money::fromDouble(imp.xTar)));
    yTar_->setValue(QVariant::fromValue(Money::fromDouble(imp.yTar)));
    modulo_->setText(imp.modulo);
    tipo_->setText(imp.tipo);
    // The job print takes the layouts of customer orders.
    orders::MostraModelli(ge_, comboMod_, imp.modulo, orders::kLatoCliente, avvisa_);
    // Needed although the check box is connected to it: toggled fires only on a change. With a box
    // that is already unchecked and a stored `false`, no signal comes and both frames would stay
    // visible.
    CambiaTracciatoPersonal();
}

void PaginaModelloCommessa::CambiaTracciatoPersonal() {
    frame6_->setVisible(personale_->isChecked());
    frame5_->setVisible(!personale_->isChecked());
}

void PaginaModelloCommessa::conferma() {
    // Starts from a fresh structure rather than from the stored settings, so a field added to
    // ImpostazioniStampaCommessa must also be filled here or its default is written. The hidden
    // frame's values are included, which lets the user switch layout kind without losing the other
    // kind's data.
    ImpostazioniStampaCommessa imp;
    imp.logo = logo_->text();
    imp.tipo = tipo_->text();
    imp.personale = personale_->isChecked();
    imp.xTar = xTar_->Value().value<Money>().toDouble();
    imp.yTar = yTar_->Value().value<Money>().toDouble();
    imp.modulo = modulo_->text();
    // A failed write is reported with the path of the settings file; `chiudi` is emitted in either
    // case.
    if (!imp.scrivi(ge_))
        avvisa_(QStringLiteral("impostazioni non salvate: impossibile scrivere ") + QDir::toNativeSeparators(ge_.dbx));
    emit chiudi();
}

} // namespace jobs
