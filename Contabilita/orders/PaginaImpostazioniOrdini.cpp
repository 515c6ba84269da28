/*
 * Edits the print settings of one document kind, and offers helpers that start the layout
 * designer, start the letterhead wizard and fill a list of layouts. `mostra` loads the stored
 * settings into the fields and remembers the kind; `conferma` gathers the fields and writes them
 * back for that kind, so it does nothing until `mostra` has run. The two radio buttons decide
 * which group of fields is visible. The page does not switch tabs itself: it emits `chiudi` and
 * leaves that to its owner.
 */
#include "Contabilita/orders/PaginaImpostazioniOrdini.h"

#include "Contabilita/orders/Ordine.h"
#include "Contabilita/orders/StampaOrdine.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/Impostazioni.h"
#include "Globale/Globale.h"
#include "Globale/Start.h"
#include "OCX/IDati/IDati.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orders {

using shell::nuovoPulsante;

// The guide is a courtesy: when its file is missing the designer is started all the same, and the
// result depends on that start alone.
bool ApreDesigner(Globale& ge, QWidget* finestra) {
    const QString guida = platform::findPath(ge.DirIni + QStringLiteral("/fostrig.HTM"));
    if (QFile::exists(guida))
        ge.OpenFileForModify(finestra, guida);
    return quendal::AvviaProgramma(ge, QStringLiteral("Fostrig"));
}

bool ApreLogoWiz(Globale& ge, QObject* contesto, std::function<void()> chiuso) {
    QWidget* w = ge.ApreForm(QStringLiteral("LogoWiz"), 0, {}, 0);
    if (!w)
        return false;
    // Tied to the destruction of the wizard window, so hiding it is not enough to run `chiuso`.
    // `contesto` is the receiver: if it dies first, Qt drops the connection, and a callback that
    // uses it is not run on a dead object.
    QObject::connect(w, &QObject::destroyed, contesto, std::move(chiuso));
    return true;
}

void MostraModelli(Globale& ge, QComboBox* combo, const QString& scelto, const QString& lato,
                   const std::function<void(const QString&)>& avvisa) {
    QStringList errori;
    const QStringList modelli = ModelliOrdini(ge.DirIni + QStringLiteral("/Ini"), &errori, lato);
    for (const QString& e : errori)
        avvisa(e);
    {
        // Clearing and filling the combo would emit text changes, and the page copies each of
        // these into `modulo_`, overwriting the stored name. The blocker ends with this block, so
        // the proposal made after it does emit its change.
        const QSignalBlocker b(combo);
        combo->clear();
        combo->addItems(modelli);
        // Adding items to an empty combo selects the first one. Going back to -1 keeps a stored
        // layout that is no longer in the list from appearing as another one, and makes the later
        // move to index 0 a real change that is signalled.
        combo->setCurrentIndex(-1);
        for (int i = 0; i < modelli.size() && !scelto.isEmpty(); ++i)
            if (modelli[i].compare(scelto, Qt::CaseInsensitive) == 0) {
                combo->setCurrentIndex(i);
                break;
            }
    }
    // No layout chosen yet: the first one is proposed, stored only by confirming.
    if (!modelli.isEmpty() && scelto.isEmpty())
        combo->setCurrentIndex(0);
}

// Builds and connects the fields without reading any setting; they stay without stored values
// until `mostra` is called.
PaginaImpostazioniOrdini::PaginaImpostazioniOrdini(Globale& ge, const QString& lato,
                                                   std::function<void(const QString&)> avvisa, QWidget* parent)
    : QWidget(parent), ge_(ge), lato_(lato), avvisa_(std::move(avvisa)) {
    // The customer side keeps the field names its settings have always had.
    const bool cliente = lato_ != kLatoFornitore;
    const QString l = cliente ? QStringLiteral("C") : QStringLiteral("F");
    auto* layout = new QVBoxLayout(this);
    label6_ = new QLabel(this);
    label6_->setObjectName(QStringLiteral("Label6"));
    layout->addWidget(label6_);
    tipoTitolo_ = shell::nuovoCampo(this, QStringLiteral("Ord") + l + QStringLiteral("Tipo"),
                                    QStringLiteral("Intestazione del modello"), 12);
    tipoTitolo_->setMaxLength(30);
    layout->addWidget(tipoTitolo_);
    optStandard_ = new QRadioButton(QStringLiteral("Modello stampa standard"), this);
    optStandard_->setObjectName(QStringLiteral("OptStandard"));
    opPersonalizzato_ = new QRadioButton(QStringLiteral("Modello stampa personalizzato"), this);
    opPersonalizzato_->setObjectName(QStringLiteral("OpPersonalizzato"));
    auto* scelta = new QHBoxLayout;
    scelta->addWidget(optStandard_);
    scelta->addWidget(opPersonalizzato_);
    scelta->addStretch(1);
    layout->addLayout(scelta);

    frame5_ = new QGroupBox(this);
    frame5_->setObjectName(QStringLiteral("Frame5"));
    auto* f5 = new QGridLayout(frame5_);
    f5->addWidget(new QLabel(QStringLiteral("Percorso immagine intestazione e logo dell'azienda"), frame5_), 0, 0, 1,
                  2);
    logoOrdini_ = new QLineEdit(frame5_);
    logoOrdini_->setObjectName(QStringLiteral("LogoOrdini"));
    auto* sfoglia = nuovoPulsante(frame5_, "sfoglia", QStringLiteral("sfoglia"));
    f5->addWidget(logoOrdini_, 1, 0);
    f5->addWidget(sfoglia, 1, 1);
    auto* nota = new QLabel(QStringLiteral("nota: inserendo solo il nome del file o della cartella questo verrà "
                                           "individuato in ") +
                                QDir::toNativeSeparators(ge_.DirDitta) +
                                QStringLiteral("\nin alternativa si può indicare il percorso completo"),
                            frame5_);
    nota->setObjectName(QStringLiteral("NotaLogo"));
    nota->setWordWrap(true);
    f5->addWidget(nota, 2, 0, 1, 2);
    auto* logoWiz = nuovoPulsante(frame5_, "Command4",
                                  QStringLiteral("per creare l'intestazione dell'azienda da stampare sul modello "
                                                 "(LogoWiz)"));
    // The button works only where the LogoWiz form is registered; otherwise it is shown but
    // disabled.
    logoWiz->setEnabled(ge_.FormRegistrata(QStringLiteral("LogoWiz")));
    f5->addWidget(logoWiz, 3, 0, 1, 2);
    xTar_ = shell::nuovoCampo(frame5_, QStringLiteral("Ord") + l + QStringLiteral("xtar"),
                              QStringLiteral("allineamento x mm"), 10);
    yTar_ = shell::nuovoCampo(frame5_, QStringLiteral("Ord") + l + QStringLiteral("yTar"),
                              QStringLiteral("allineamento y mm"), 10);
    f5->addWidget(xTar_, 4, 0);
    f5->addWidget(yTar_, 4, 1);
    layout->addWidget(frame5_);

    frame6_ = new QGroupBox(this);
    frame6_->setObjectName(QStringLiteral("Frame6"));
    auto* f6 = new QVBoxLayout(frame6_);
    f6->addWidget(new QLabel(QStringLiteral("Selezione del tipo di tracciato personalizzato"), frame6_));
    comboMod_ = new QComboBox(frame6_);
    comboMod_->setObjectName(QStringLiteral("ComboMod"));
    // The side letter is lower case in this name alone: `OrdcModulo` or `OrdfModulo`, against
    // `OrdCTipo` and `OrdCxtar`.
    modulo_ = shell::nuovoCampo(frame6_, QStringLiteral("Ord") + l.toLower() + QStringLiteral("Modulo"),
                                QStringLiteral("Modulo"), 12);
    // Not typed by hand: its value comes from `mostra` or from the combo, and `conferma` reads the
    // layout name from here and not from the combo.
    modulo_->setEnabled(false);
    auto* designer = nuovoPulsante(frame6_, "Command5",
                                   QStringLiteral("per personalizare i modelli dei ddt, fatture, ordini (Fostrig)"));
    f6->addWidget(comboMod_);
    f6->addWidget(modulo_);
    f6->addWidget(designer);
    layout->addWidget(frame6_);

    auto* pulsanti = new QHBoxLayout;
    auto* conferma = nuovoPulsante(this, "ConfermaImpostazStampa", QStringLiteral("Conferma impostazoni"));
    auto* chiudiTab = nuovoPulsante(this, "ChuidiImpostazioniStampa", QStringLiteral("Chiudi"));
    pulsanti->addWidget(conferma);
    pulsanti->addWidget(chiudiTab);
    pulsanti->addStretch(1);
    layout->addLayout(pulsanti);
    layout->addStretch(1);

    // One click toggles both buttons, so the slot runs twice. It reads the current state and
    // ignores which button called, so the second run changes nothing.
    connect(optStandard_, &QRadioButton::toggled, this, &PaginaImpostazioniOrdini::CambiaTracciatoPersonal);
    connect(opPersonalizzato_, &QRadioButton::toggled, this, &PaginaImpostazioniOrdini::CambiaTracciatoPersonal);
    connect(comboMod_, &QComboBox::currentTextChanged, this,
            [this](const QString& testo) { modulo_->setValue(testo); });
    // Checked when the field is left, and only with a message: 9 passes in silence, 10 brings the
    // warning and stays in the field.
    for (IDati* f : {xTar_, yTar_})
        connect(f, &IDati::LostFocus, this, [this, f] {
            if (f->Value().toInt() > 9)
                avvisa_(QStringLiteral("allineamento : valore max ammesso 9 mm"));
        });
    connect(sfoglia, &QPushButton::clicked, this, &PaginaImpostazioniOrdini::sfoglia);
    connect(logoWiz, &QPushButton::clicked, this, [this] {
        // The wizard writes LogoOrdini when it saves its picture: the field shows what it wrote once it closes.
        ApreLogoWiz(ge_, this, [this] {
            logoOrdini_->setText(
                platform::IniFile(ge_.dbx).read(QStringLiteral("config"), QStringLiteral("LogoOrdini")));
            emit logoWizChiuso();
        });
    });
    // The page closes only when the designer has started; after a failed start the user stays
    // here.
    connect(designer, &QPushButton::clicked, this, [this] {
        if (ApreDesigner(ge_, this))
            emit chiudi();
    });
    connect(conferma, &QPushButton::clicked, this, &PaginaImpostazioniOrdini::conferma);
    // Signal to signal: leaving this way writes nothing, and the next `mostra` replaces the
    // unsaved values with the stored ones.
    connect(chiudiTab, &QPushButton::clicked, this, &PaginaImpostazioniOrdini::chiudi);
}

void PaginaImpostazioniOrdini::mostra(const QString& tipo, const QString& descrizione) {
    // Kept for `conferma`, which writes under the kind shown here.
    tipo_ = tipo;
    const ImpostazioniStampa imp = ImpostazioniStampa::leggi(ge_, tipo, lato_);
    label6_->setText(descrizione);
    tipoTitolo_->setValue(imp.titolo);
    logoOrdini_->setText(imp.logo);
    (imp.personale ? opPersonalizzato_ : optStandard_)->setChecked(true);
    xTar_->setValue(imp.xTar);
    yTar_->setValue(imp.yTar);
    // Set before the list is filled. With a stored layout `MostraModelli` sends no change and this
    // value stands, even if the layout is not listed; with none stored, the proposed first layout
    // then replaces the empty value.
    modulo_->setValue(imp.modulo);
    MostraModelli(ge_, comboMod_, imp.modulo, lato_, avvisa_);
    // Called explicitly because `setChecked` emits nothing when the button was already checked, as
    // on the first kind after another with the same choice.
    CambiaTracciatoPersonal();
}

void PaginaImpostazioniOrdini::CambiaTracciatoPersonal() {
    const bool personale = opPersonalizzato_->isChecked();
    // The group that is hidden keeps its values, and `conferma` writes the fields of both, so
    // switching layout and back loses nothing.
    frame6_->setVisible(personale);
    frame5_->setVisible(!personale);
}

void PaginaImpostazioniOrdini::conferma() {
    if (tipo_.isEmpty())
        return;
    ImpostazioniStampa imp;
    imp.logo = ge_.ToglieDirDitta(logoOrdini_->text());
    // The field shows the path in the form that gets stored. This happens before the title is
    // checked, so it changes even when the settings are then refused.
    logoOrdini_->setText(imp.logo);
    imp.titolo = tipoTitolo_->Value().toString();
    imp.personale = opPersonalizzato_->isChecked();
    imp.xTar = xTar_->Value().toInt();
    imp.yTar = yTar_->Value().toInt();
    imp.modulo = modulo_->Value().toString();
    // A refused title ends here: nothing is written and the page stays open, with the reason
    // shown.
    if (const QString r = shell::TestoNonAmmesso(QStringLiteral("Intestazione del modello"), imp.titolo); !r.isEmpty())
        return avvisa_(QStringLiteral("impostazioni non salvate: ") + r);
    if (!imp.scrivi(ge_, tipo_, lato_))
        avvisa_(QStringLiteral("impostazioni non salvate: impossibile scrivere ") + QDir::toNativeSeparators(ge_.dbx));
    emit chiudi();
}

void PaginaImpostazioniOrdini::sfoglia() {
    // The dialog object belongs to `ge_` and outlives this call, so the file name and filter are
    // set again before it opens.
    quendal::CommonDialog& d = ge_.Cmx;
    const QString testo = logoOrdini_->text();
    d.FileName = testo;
    // An empty field, or a path containing the company folder in whatever letter case, makes the
    // dialog start from that folder.
    if (testo.isEmpty() || testo.contains(ge_.DirDitta, Qt::CaseInsensitive))
        d.InitDir = ge_.DirDitta;
    d.Filter = QStringLiteral("Immagini supportate (jpg,bmp,gif)|*.gif;*.jpg;*.bmp");
    if (!d.ShowOpen() || d.FileName.isEmpty())
        return;
    // A path of 250 characters is accepted, one of 251 is not; after a refusal or a cancel the
    // field keeps its former text.
    if (d.FileName.size() > 250) {
        avvisa_(QStringLiteral("il percorso è più lungo di 250 caratteri"));
        return;
    }
    logoOrdini_->setText(d.FileName);
}

} // namespace orders
