/*
 * Lets the user choose whether items get an automatic numeric code, and of how many digits, and
 * stores the choice in the company's settings. The four radio buttons share their index with
 * kCifre, which is how cifre() and setCifre() pass between button and digits. The frame starts
 * hidden, and both closing without saving and a successful save end in Command5_Click, which emits
 * chiuso.
 */
#include "Contabilita/items/FrameCodificaAutomatica.h"

#include "Contabilita/items/RegoleProdotti.h"
#include "Globale/Globale.h"
#include "platform/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace items {

namespace {

// Must keep the order of nomi and testi in the constructor: with the third button checked, cifre()
// returns kCifre[2], that is 5.
const int kCifre[4] = {0, 4, 5, 6};

} // namespace

FrameCodificaAutomatica::FrameCodificaAutomatica(Globale& ge, QWidget* parent)
    : QGroupBox(QStringLiteral("Impostazioni per codifica automatica"), parent), ge_(ge) {
    setObjectName(QStringLiteral("FrameCodificaAutomatica"));
    auto* v = new QVBoxLayout(this);
    const char* const nomi[4] = {"OptCodifica0", "OptCodifica4", "OptCodifica5", "OptCodifica6"};
    const char* const testi[4] = {"non applico codifica automatica", "0001- 9999 (fino a 9999 prodotti)",
                                  "00001- 99999  (fino a 99.999 prodotti)",
                                  "000001- 999999  (fino a 999.999 prodotti)"};
    for (int i = 0; i < 4; ++i) {
        opzioni_[i] = new QRadioButton(QString::fromLatin1(testi[i]), this);
        opzioni_[i]->setObjectName(QLatin1String(nomi[i]));
        v->addWidget(opzioni_[i]);
        // The layout follows the order of insertion, so both explanations land between the first
        // option and the three numbered ones.
        if (i == 0) {
            auto* spiega =
                new QLabel(QStringLiteral("con questa opzione il codice dei prodotti è alfanumerico e si può "
                                          "liberamente digitare in fase di inserimento di un nuovo "
                                          "elemento."),
                           this);
            spiega->setWordWrap(true);
            v->addWidget(spiega);
            auto* alternativa = new QLabel(QStringLiteral("In alternativa è possibile assegnare automaticamente un "
                                                          "codice numerico progressivo ad ogni nuovo elemento."),
                                           this);
            alternativa->setWordWrap(true);
            v->addWidget(alternativa);
        }
    }
    // Gives cifre() a checked button from the start, before setCifre is called.
    opzioni_[0]->setChecked(true);
    auto* pulsanti = new QHBoxLayout;
    auto* conferma = new QPushButton(QStringLiteral("Conferma impostazioni"), this);
    conferma->setObjectName(QStringLiteral("ConfermaCodifica"));
    auto* chiudi = new QPushButton(QStringLiteral("X"), this);
    chiudi->setObjectName(QStringLiteral("Command5"));
    chiudi->setToolTip(QStringLiteral("chiude senza salvare"));
    pulsanti->addWidget(conferma);
    pulsanti->addWidget(chiudi);
    pulsanti->addStretch(1);
    v->addLayout(pulsanti);
    // Only the closing button is connected here: ConfermaCodifica_Click needs a database, which
    // the frame does not hold.
    connect(chiudi, &QPushButton::clicked, this, &FrameCodificaAutomatica::Command5_Click);
    hide();
}

int FrameCodificaAutomatica::cifre() const {
    for (int i = 0; i < 4; ++i)
        if (opzioni_[i]->isChecked())
            return kCifre[i];
    return 0;
}

void FrameCodificaAutomatica::setCifre(int n) {
    // Radio buttons of one parent exclude each other, so checking one clears the rest. A value
    // such as 7 matches no entry and changes nothing.
    for (int i = 0; i < 4; ++i)
        if (kCifre[i] == n)
            opzioni_[i]->setChecked(true);
}

void FrameCodificaAutomatica::ConfermaCodifica_Click(Mdb& db) {
    const int n = cifre();
    // The warning only informs; the option is stored all the same.
    if (const QString avviso = AvvisoCodificaAutomatica(db, n); !avviso.isEmpty())
        platform::dialogs().message(avviso, ge_.captionPrincipale());
    if (!ge_.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("CodificaProdottiAutomatica"),
                                        QString::number(n), ge_.dbx)) {
        platform::dialogs().message(QStringLiteral("impostazione non salvata: impossibile scrivere nel file ") +
                                        ge_.dbx,
                                    ge_.captionPrincipale());
        // A failed write leaves the frame open with the choice still shown, and chiuso is not
        // emitted.
        return;
    }
    Command5_Click();
}

void FrameCodificaAutomatica::Command5_Click() {
    // Hidden before the signal, so that slots connected to chiuso find the frame already closed.
    hide();
    emit chiuso();
}

} // namespace items
