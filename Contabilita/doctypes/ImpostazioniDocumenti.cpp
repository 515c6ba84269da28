/*
 * Moves the company's document settings between the INI file at `ge.dbx`, a plain
 * ImpostazioniDocumenti value and the widgets of the settings frame. Loading parses the keys into
 * the struct and then fills the widgets; saving builds a fresh struct from the widgets and writes
 * it out. The list Opzioni drives both directions: one index ties together an INI key, an element
 * of `spunte` and a check box.
 */
#include "Contabilita/doctypes/ImpostazioniDocumenti.h"

#include "Contabilita/paymentterms/RegoleRate.h"
#include "Contabilita/shell/Campi.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace doctypes {

namespace {

const QString kConfig = QStringLiteral("config");

// The length of the stored text carries the number: "####" gives 3 and a single "#" gives 0. A
// blank value carries none, so the caller's default `mancante` is returned; without that test it
// would give -1.
int decimali(const QString& valore, int mancante) {
    const QString v = valore.trimmed();
    return v.isEmpty() ? mancante : int(v.size()) - 1;
}

// Inverse of decimali(): 4 becomes "#####" and 0 becomes "#". The extra character keeps zero
// decimals apart from a missing key, and a negative count is raised to 0.
QString cancelletti(int decimali) {
    return QString(std::max(decimali, 0) + 1, u'#');
}

} // namespace

// The position in this list links an entry to `spunte` and to the frame's `spunte_`, so the three
// must agree in length and order. Renaming a `chiave` would leave the value already stored in a
// company's file unread.
const std::array<ImpostazioniDocumenti::Opzione, 11> ImpostazioniDocumenti::Opzioni{{
    {"LottoDtScad", "Movimentazione magazzino a lotti con data scadenza"},
    {"MagObbligatorio", "Magazzini esterni o depositi: obbligo di inserire il 'codice magazzino' nella registrazione "
                        "dei movimenti"},
    {"PropongoCostoDigitato", "propongo il 'costo digitato' nei carichi magazzino ed ordini fornitori e commesse"},
    {"DbCostoMedio", "Valorizzazione distinta base nello scarico automatico componenti base al costo medio (con "
                     "spunta)  o costo ultimo (senza spunta)"},
    {"FornNonPrevisto", "Carichi da fornitore: segnalo se si carica da un fornitore non previstro sul prodotto"},
    {"PrezziDaOrdine", "In fatture e ddt non propongo prezzi e descrizione da ordini/offerte"},
    {"ArrotImporto", "tipo arrot.importo righe fatture"},
    {"PrezziIvatiOrdCli", "Ordini clienti con prezzi ivati e scorporo"},
    {"BarcodeUnivoco", "Controllo univocità dei codici a barre dei prodotti"},
    {"Imm_Ass_CodiciRiga", "videata immagini e documenti associati ai prodotti"},
    {"CommesseVecchioSistema", "Commesse: imputazione registrazioni contabili con vecchio sistema "},
}};

ImpostazioniDocumenti ImpostazioniDocumenti::Carica(Globale& ge) {
    ImpostazioniDocumenti i;
    i.decP = decimali(ge.readinifile(kConfig, QStringLiteral("DecP"), ge.dbx), 4);
    i.decQ = decimali(ge.readinifile(kConfig, QStringLiteral("DecQ"), ge.dbx), 3);
    for (size_t k = 0; k < Opzioni.size(); ++k)
        i.spunte[k] = paymentterms::NumeroIniziale(ge.readinifile(kConfig, QLatin1String(Opzioni[k].chiave), ge.dbx));
    return i;
}

bool ImpostazioniDocumenti::Salva(Globale& ge) const {
    bool ok = ge.WritePrivateProfileStringx(kConfig, QStringLiteral("DecP"), cancelletti(decP), ge.dbx);
    // The call stands before `&& ok` so that it runs even after an earlier write has failed; with
    // the operands swapped, the first failure would skip the keys that follow.
    ok = ge.WritePrivateProfileStringx(kConfig, QStringLiteral("DecQ"), cancelletti(decQ), ge.dbx) && ok;
    for (size_t k = 0; k < Opzioni.size(); ++k)
        ok = ge.WritePrivateProfileStringx(kConfig, QLatin1String(Opzioni[k].chiave), QString::number(spunte[k]),
                                           ge.dbx) &&
             ok;
    return ok;
}

QString ImpostazioniDocumenti::ControllaDecP(int v) {
    return v < 2 || v > 4 ? QStringLiteral("decimali prezzi: inserire valore da 2 a 4") : QString();
}

QString ImpostazioniDocumenti::ControllaDecQ(int v) {
    return v < 0 || v > 4 ? QStringLiteral("decimali quantità: inserire valore da 0 a 4") : QString();
}

FrameImpostazioni::FrameImpostazioni(Globale& ge, QWidget* parent)
    : QGroupBox(QStringLiteral("Impostazioni generali"), parent), ge_(ge) {
    setObjectName(QStringLiteral("FrameImpostazioni"));
    auto* griglia = new QGridLayout(this);
    auto* decimaliLabel = new QLabel(QStringLiteral("Decimali per ddt, fatture e stampe magazzino"), this);
    decP_ = shell::nuovoCampo(this, QStringLiteral("DecP"), QStringLiteral("prezzi"), 10);
    decQ_ = shell::nuovoCampo(this, QStringLiteral("DecQ"), QStringLiteral("quantità"), 10);
    griglia->addWidget(decimaliLabel, 0, 0);
    griglia->addWidget(decP_, 0, 1);
    griglia->addWidget(decQ_, 0, 2);
    int riga = 1;
    for (size_t k = 0; k < ImpostazioniDocumenti::Opzioni.size(); ++k) {
        auto* c = new QCheckBox(QString::fromUtf8(ImpostazioniDocumenti::Opzioni[k].caption), this);
        c->setObjectName(QLatin1String(ImpostazioniDocumenti::Opzioni[k].chiave));
        // A grey box loaded from the file goes back to two states once the user clicks it.
        connect(c, &QCheckBox::clicked, c, [c] { c->setTristate(false); });
        spunte_[k] = c;
        griglia->addWidget(c, riga++, 0, 1, 3);
    }
    auto* salva = shell::nuovoPulsante(this, QStringLiteral("SalvaModifiche"), QStringLiteral("&Salva modifiche"));
    griglia->addWidget(salva, riga, 0, 1, 1, Qt::AlignLeft);
    connect(salva, &QPushButton::clicked, this, &FrameImpostazioni::SalvaModifiche_Click);

    // A value out of range is told when the field is left, and the field keeps the focus.
    auto controlla = [this](IDati* f, QString (*regola)(int)) {
        // One handler serves both fields, with the rule passed as a function pointer. An entry
        // that toInt() turns into 0 is refused for prices, whose range starts at 2, and accepted
        // for quantities.
        connect(f, &IDati::LostFocus, this, [f, regola] {
            if (const QString rifiuto = regola(f->Value().toInt()); !rifiuto.isEmpty()) {
                platform::dialogs().message(rifiuto);
                f->setFocus();
            }
        });
    };
    controlla(decP_, &ImpostazioniDocumenti::ControllaDecP);
    controlla(decQ_, &ImpostazioniDocumenti::ControllaDecQ);
}

// Must run before the user can save: the constructor creates the check boxes unticked and reads no
// settings, so saving an unloaded frame would store "0" for the options.
void FrameImpostazioni::Carica() {
    const ImpostazioniDocumenti i = ImpostazioniDocumenti::Carica(ge_);
    decP_->setValue(i.decP);
    decQ_->setValue(i.decQ);
    for (size_t k = 0; k < spunte_.size(); ++k) {
        // Two states are enough for 0 and 1. Another stored number, say 7, needs the third state
        // and shows as a grey box, which SalvaModifiche_Click writes back as 2 unless the user
        // clicks it first.
        spunte_[k]->setTristate(i.spunte[k] != 0 && i.spunte[k] != 1);
        spunte_[k]->setCheckState(i.spunte[k] == 0   ? Qt::Unchecked
                                  : i.spunte[k] == 1 ? Qt::Checked
                                                     : Qt::PartiallyChecked);
    }
}

void FrameImpostazioni::SalvaModifiche_Click() {
    ImpostazioniDocumenti i;
    i.decP = decP_->Value().toInt();
    i.decQ = decQ_->Value().toInt();
    for (size_t k = 0; k < spunte_.size(); ++k)
        i.spunte[k] = spunte_[k]->checkState() == Qt::Unchecked ? 0 : spunte_[k]->checkState() == Qt::Checked ? 1 : 2;
    bool ok = false;
    {
        // The inner block destroys `attesa` once the write ends, before the message box opens and
        // waits for the user.
        platform::WaitCursor attesa;
        ok = i.Salva(ge_);
    }
    platform::dialogs().message(ok ? QStringLiteral("Impostazioni salvate")
                                   : QStringLiteral("Impostazioni NON salvate: impossibile scrivere il file ") +
                                         ge_.dbx,
                                ge_.captionPrincipale());
}

} // namespace doctypes
