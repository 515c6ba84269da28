/*
 * Shows the window that prints customers' account statements and passes its choices to
 * EstrattoConto. The constructor builds the controls; Form_Load then opens the two databases and
 * fills in the proposals, so it must run before a print. Stampa_Click gathers everything through
 * opzioni and runs the print job. The settings panel works on the program's configuration file:
 * opzioni takes the model, margin and logo from there and not from the panel, so changes count
 * once they are confirmed. Form_QueryUnload closes the databases.
 */
#include "Contabilita/duedates/STEstrattoConto.h"

#include "Contabilita/duedates/CampiStampa.h"
#include "Contabilita/duedates/EstrattoConto.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/windows/LavoroStampa.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Globale/Start.h"
#include "Mpu/Mpu.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace duedates {

using shell::nuovoCampo;

namespace {

// Besides naming the window, this is the configuration key of the graphic-print flag and the start
// of the margin's key. Changing it would lose the settings users have stored.
const QString kFinestra = QStringLiteral("STEstrattoConto");
// Limits both the typed path and the one chosen in Sfoglia_Click, whose message spells out the
// same number.
constexpr int MaxPercorsoLogo = 250;

QPushButton* pulsante(QWidget* parent, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// Names a widget and hands it back with its own type, so creation and naming fit in one
// expression. The names matter: Form_Load finds Label22 by its name.
template <class W> W* chiamato(W* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

} // namespace

// Nothing here touches the data: the customer fields get their database in Form_Load, once its
// path has been asked for.
STEstrattoConto::STEstrattoConto(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 99, parent) {
    setObjectName(kFinestra);
    setWindowTitle(QStringLiteral("Stampa Estratto Conto"));
    auto* contenuto = new QWidget(this);
    auto* l = new QVBoxLayout(contenuto);
    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    esterno->addWidget(shell::scorrevole(contenuto));

    auto* clienti = new QHBoxLayout;
    daConto_ = new Rt(this, QStringLiteral("DaConto"));
    auto* idem = chiamato(new QToolButton(this), "Idem");
    aaConto_ = new Rt(this, QStringLiteral("AaConto"));
    daConto_->setCaption(QStringLiteral("Dal Cliente"));
    aaConto_->setCaption(QStringLiteral("Al Cliente"));
    for (Rt* c : {daConto_, aaConto_}) {
        c->setRecordSource(QStringLiteral("ZClienti"));
        c->setCampoRicerca(QStringLiteral("Cod"));
        c->setDescr1(QStringLiteral("RAGSOC1"));
        c->setEsciAncheSeNonEsiste(true);
    }
    idem->setText(QString(QChar(0x2192)));
    idem->setToolTip(QStringLiteral("al cliente uguale al primo"));
    clienti->addWidget(daConto_);
    clienti->addWidget(idem, 0, Qt::AlignBottom);
    clienti->addWidget(aaConto_);
    l->addLayout(clienti);

    auto* date = new QHBoxLayout;
    daDt_ = nuovoCampo(this, "DaDt", QStringLiteral("Scadenze dalla data"), 11);
    aaDt_ = nuovoCampo(this, "AaDt", QStringLiteral("Alla data"), 11);
    date->addWidget(daDt_);
    date->addWidget(aaDt_);
    l->addLayout(date);

    auto* ordine = new QHBoxLayout;
    perCodice_ = chiamato(new QRadioButton(QStringLiteral("In ordine di Codice"), this), "PerCodice");
    perDescrizione_ = chiamato(new QRadioButton(QStringLiteral("In ordine di nome"), this), "PerDescrizione");
    ordine->addWidget(perCodice_);
    ordine->addWidget(perDescrizione_);
    l->addLayout(ordine);

    auto* frameGrafico = chiamato(new QGroupBox(this), "FrameStGrafico");
    stGrafico_ = chiamato(new QCheckBox(QStringLiteral("Stampa in formato grafico"), frameGrafico), "StGrafico");
    (new QHBoxLayout(frameGrafico))->addWidget(stGrafico_);
    l->addWidget(frameGrafico);

    creaFrameTesti(l);

    auto* pulsanti = new QHBoxLayout;
    auto* stampa = pulsante(this, "Stampa", QStringLiteral("&Conferma"));
    persModello_ = pulsante(this, "PersModelloStampa", QStringLiteral("Personalizzazione del modello di stampa"));
    pulsanti->addWidget(stampa);
    pulsanti->addWidget(persModello_);
    l->addLayout(pulsanti);
    l->addWidget(new QLabel(QStringLiteral("nota: la stampa estratto conto è indipendente dall'anno contabile"), this));

    creaImpostazioni(l);
    l->addStretch(1);

    // Makes the range a single customer, which is also the case in which a graphic print gets its
    // mail data ready in Stampa_Click.
    connect(idem, &QToolButton::clicked, this, [this] {
        aaConto_->setValue(daConto_->Value());
        aaConto_->setFocus();
    });
    // The clicked signal is emitted for the user's action but not for setChecked. Form_Load can
    // thus set the box without writing the flag back, and has to set the dependent controls
    // itself.
    connect(stGrafico_, &QCheckBox::clicked, this, &STEstrattoConto::StGrafico_Click);
    connect(stampa, &QPushButton::clicked, this, &STEstrattoConto::Stampa_Click);
    connect(persModello_, &QPushButton::clicked, this, &STEstrattoConto::PersModelloStampa_Click);
}

// The issue date, the options and the texts printed above and below, each with its save button after it.
void STEstrattoConto::creaFrameTesti(QVBoxLayout* l) {
    frame1_ = chiamato(new QGroupBox(this), "Frame1");
    auto* g = new QGridLayout(frame1_);
    dtEmiss_ = nuovoCampo(frame1_, "DtEmiss", QStringLiteral("Data Emissione"), 11);
    stGGRitardo_ = chiamato(new QCheckBox(QStringLiteral("Stampo n.giorni ritardo"), frame1_), "StGGRitardo");
    stampoDescrizione_ = chiamato(new QCheckBox(QStringLiteral("stampo anche la descrizione delle scadenze"), frame1_),
                                  "StampoDescrizione");
    const char* nomi[] = {"Varie1", "Varie2", "Varie3", "Varie4"};
    const QString etichette[] = {QStringLiteral("Scritte di intestazione"), QStringLiteral("Note di intestazione"),
                                 QStringLiteral("Note finali"), QStringLiteral("Scritte finali")};
    // Each save button follows its text in the Tab order.
    QPushButton* command1 = nullptr;
    QPushButton* command3 = nullptr;
    for (int i = 0; i < 4; ++i) {
        varie_[i] = nuovoCampo(frame1_, nomi[i], etichette[i], 14);
        // The first and the last text can be stored as defaults, which LeggeTestiPredefinitiEC
        // loads again. The two notes between them have no button and are not stored by this
        // window.
        if (i == 0)
            command1 = pulsante(frame1_, "Command1", QStringLiteral("salva il testo come predefinito"));
        if (i == 3)
            command3 = pulsante(frame1_, "Command3", QStringLiteral("salva il testo come predefinito"));
    }
    g->addWidget(dtEmiss_, 0, 0);
    g->addWidget(stGGRitardo_, 0, 1);
    g->addWidget(stampoDescrizione_, 1, 0, 1, 2);
    g->addWidget(varie_[0], 2, 0);
    g->addWidget(command1, 2, 1, Qt::AlignBottom);
    g->addWidget(varie_[1], 3, 0, 1, 2);
    g->addWidget(varie_[2], 4, 0, 1, 2);
    g->addWidget(varie_[3], 5, 0);
    g->addWidget(command3, 5, 1, Qt::AlignBottom);
    l->addWidget(frame1_);
    connect(command1, &QPushButton::clicked, this, &STEstrattoConto::Command1_Click);
    connect(command3, &QPushButton::clicked, this, &STEstrattoConto::Command3_Click);
}

// The settings panel: the standard or a personal print model.
void STEstrattoConto::creaImpostazioni(QVBoxLayout* l) {
    frame2_ = chiamato(new QGroupBox(QStringLiteral("Personalizzazione del modello di stampa"), this), "Frame2");
    auto* p = new QVBoxLayout(frame2_);
    optStandard_ = chiamato(new QRadioButton(QStringLiteral("Modello stampa standard"), frame2_), "OptStandard");
    opPersonalizzato_ =
        chiamato(new QRadioButton(QStringLiteral("Modello stampa personalizzato"), frame2_), "OpPersonalizzato");
    p->addWidget(optStandard_);
    p->addWidget(opPersonalizzato_);
    frame5_ = chiamato(new QGroupBox(frame2_), "Frame5");
    auto* f5 = new QGridLayout(frame5_);
    logoOrdini_ = chiamato(new QLineEdit(frame5_), "LogoOrdini");
    logoOrdini_->setMaxLength(MaxPercorsoLogo);
    auto* sfoglia = pulsante(frame5_, "Sfoglia", QStringLiteral("sfoglia"));
    auto* command4 =
        pulsante(frame5_, "Command4",
                 QStringLiteral("per creare l'intestazione dell'azienda da stampare sul modello (LogoWiz)"));
    command4->setEnabled(false); // the letterhead wizard is not part of the program yet
    xTar_ = nuovoCampo(frame5_, "XTar", QStringLiteral("margine sx"), 13);
    auto* label22 = chiamato(new QLabel(frame5_), "Label22");
    label22->setWordWrap(true);
    f5->addWidget(logoOrdini_, 0, 0);
    f5->addWidget(sfoglia, 0, 1);
    f5->addWidget(command4, 1, 0, 1, 2);
    f5->addWidget(xTar_, 2, 0);
    f5->addWidget(label22, 3, 0, 1, 2);
    p->addWidget(frame5_);
    frame6_ = chiamato(new QGroupBox(frame2_), "Frame6");
    auto* f6 = new QVBoxLayout(frame6_);
    f6->addWidget(new QLabel(QStringLiteral("Selezione del tipo di tracciato personalizzato"), frame6_));
    comboMod_ = chiamato(new QComboBox(frame6_), "ComboMod");
    ecModulo_ = chiamato(new QLineEdit(frame6_), "ECModulo");
    ecModulo_->setMaxLength(50);
    ecModulo_->setReadOnly(true);
    auto* command5 =
        pulsante(frame6_, "Command5", QStringLiteral("per personalizare i modelli dei ddt, fatture, ordini (Fostrig)"));
    f6->addWidget(comboMod_);
    f6->addWidget(ecModulo_);
    f6->addWidget(command5);
    p->addWidget(frame6_);
    auto* pp = new QHBoxLayout;
    auto* conferma = pulsante(frame2_, "ConfermaImpostazStampa", QStringLiteral("Conferma impostazoni"));
    auto* chiudi = pulsante(frame2_, "ChuidiImpostazioniStampa", QStringLiteral("Chiudi"));
    pp->addWidget(conferma);
    pp->addWidget(chiudi);
    p->addLayout(pp);
    l->addWidget(frame2_);
    // The panel stays hidden until PersModelloStampa_Click has filled it. Of the two inner frames
    // CambiaTracciatoPersonal then shows the one that fits the chosen model.
    frame2_->hide();
    frame5_->hide();
    frame6_->hide();
    // One change of choice toggles both buttons, so the slot runs twice. It merely sets visibility
    // from the current state, so the second run does no harm.
    connect(optStandard_, &QRadioButton::toggled, this, &STEstrattoConto::CambiaTracciatoPersonal);
    connect(opPersonalizzato_, &QRadioButton::toggled, this, &STEstrattoConto::CambiaTracciatoPersonal);
    // The read-only field follows the list, and its text is what gets stored. Code that fills the
    // list must block the signal, or the stored name shown in the field would be overwritten.
    connect(comboMod_, &QComboBox::currentTextChanged, ecModulo_, &QLineEdit::setText);
    connect(conferma, &QPushButton::clicked, this, &STEstrattoConto::ConfermaImpostazStampa_Click);
    // Closes without storing. The logo, the kind of model and the model name are read again from
    // the configuration at the next opening.
    connect(chiudi, &QPushButton::clicked, frame2_, &QWidget::hide);
    connect(sfoglia, &QPushButton::clicked, this, &STEstrattoConto::Sfoglia_Click);
    connect(command5, &QPushButton::clicked, this, &STEstrattoConto::Command5_Click);
}

STEstrattoConto::~STEstrattoConto() = default;

QString STEstrattoConto::config(const QString& chiave) const {
    // Names and paths keep their case and length.
    return platform::IniFile(ge_.dbx).read(QStringLiteral("config"), chiave);
}

void STEstrattoConto::Form_Load() {
    // Both databases stay open as long as the window does, since each print builds a new
    // EstrattoConto on them.
    dbContabilita_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    dbScadenzario_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("scadenzario")), &ge_);
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    daConto_->setDatabaseName(percorso);
    aaConto_->setDatabaseName(percorso);
    // The proposal comes from the same class that prints, through a temporary object; only its
    // values are kept.
    const OpzioniEstrattoConto p = EstrattoConto(ge_, *dbContabilita_, *dbScadenzario_).Proposta();
    daDt_->setValue(p.DaDt);
    aaDt_->setValue(p.AaDt);
    perCodice_->setChecked(true);
    daConto_->setValue(p.DaConto);
    aaConto_->setValue(p.AaConto);
    dtEmiss_->setValue(p.DtEmiss);
    LeggeTestiPredefinitiEC();
    stGrafico_->setChecked(ledger::Creamov(ge_).LeggeFlagConfig(kFinestra) == 1);
    xTar_->setValue(config(kFinestra + QStringLiteral("_XTar")).toInt());
    // Repeats what StGrafico_Click does, because setChecked above does not trigger it. The texts
    // and the model settings serve the graphic print alone.
    frame1_->setVisible(stGrafico_->isChecked());
    persModello_->setEnabled(stGrafico_->isChecked());
    findChild<QLabel*>(QStringLiteral("Label22"))
        ->setText(
            QStringLiteral("nota: inserendo solo il nome del file o della cartella questo verrà individuato in ") +
            ge_.DirDitta);
}

bool STEstrattoConto::Form_QueryUnload() {
    // Goes through the addresses of the members so that reset empties the members themselves.
    // After that Stampa_Click finds no database and does nothing. A database that was never opened
    // is passed over.
    for (auto* db : {&dbContabilita_, &dbScadenzario_}) {
        if (*db)
            (*db)->mClose();
        db->reset();
    }
    return true;
}

void STEstrattoConto::StGrafico_Click() {
    const bool on = stGrafico_->isChecked();
    // Stored at once, without a confirmation, so the next opening of the window starts with the
    // same choice.
    ge_.WritePrivateProfileStringx(QStringLiteral("config"), kFinestra, on ? QStringLiteral("1") : QStringLiteral("0"),
                                   ge_.dbx);
    frame1_->setVisible(on);
    persModello_->setEnabled(on);
}

// Takes a snapshot for one print. The window's fields supply the range, dates and texts, the
// configuration file the model settings, so a panel left open with unconfirmed changes has no
// effect on the print.
OpzioniEstrattoConto STEstrattoConto::opzioni() const {
    OpzioniEstrattoConto o;
    o.DaConto = daConto_->Value().toString();
    o.AaConto = aaConto_->Value().toString();
    o.DaDt = daDt_->Value().toDate();
    o.AaDt = aaDt_->Value().toDate();
    o.PerDescrizione = perDescrizione_->isChecked();
    o.StGrafico = stGrafico_->isChecked();
    o.DtEmiss = dtEmiss_->Value().toDate();
    o.StGGRitardo = stGGRitardo_->isChecked();
    o.StampoDescrizione = stampoDescrizione_->isChecked();
    o.Varie1 = varie_[0]->Value().toString();
    o.Varie2 = varie_[1]->Value().toString();
    o.Varie3 = varie_[2]->Value().toString();
    o.Varie4 = varie_[3]->Value().toString();
    // A missing or non-numeric entry reads as 0, which means the standard model.
    o.Personale = config(QStringLiteral("ECTracciatoPersonal")).toInt() != 0;
    o.Modulo = config(QStringLiteral("ECModulo"));
    // The left margin belongs to the standard model; a personal one gets 0 whatever is stored.
    // With a stored margin of 5, the standard model prints with 5 and the personal one with 0.
    o.XTar = o.Personale ? 0 : config(kFinestra + QStringLiteral("_XTar")).toInt();
    o.Logo = config(QStringLiteral("LogoOrdini"));
    return o;
}

void STEstrattoConto::Stampa_Click() {
    // Without enough rights, or before Form_Load has opened the databases, nothing happens. The
    // second test is needed because the databases are dereferenced just below.
    if (!ge_.dirittiSufficienti(Diritti()) || !dbContabilita_)
        return;
    const OpzioniEstrattoConto o = opzioni();
    EstrattoConto estratto(ge_, *dbContabilita_, *dbScadenzario_);
    windows::LavoroStampa lavoro(ge_);
    // One job has one recipient, so address, subject and message are prepared just when the range
    // starts and ends with the same customer. They are set before the job runs.
    if (o.StGrafico && o.DaConto == o.AaConto) {
        Mpu& st = lavoro.job();
        const EmailEstratto e = estratto.Email(o.DaConto);
        st.setEmailIndirizzo(e.Indirizzo);
        st.setEmailOggetto(e.Oggetto);
        st.setEmailMessaggio(e.Messaggio);
        // A statement is printed more often than mailed: mailing it is the user's choice.
        st.setProponiEmail(false);
    }
    // The graphic print has no screen preview.
    lavoro.esegui({.noVideo = o.StGrafico}, [&](Mpu& st) {
        if (o.StGrafico)
            xTar_->setValue(o.XTar);
        estratto.Stampa(st, o);
    });
}

void STEstrattoConto::LeggeTestiPredefinitiEC() {
    const QString cartella = cartellaTesti();
    // A missing header text leaves the closing text unread as well.
    const auto intestazione = TestiEstratto::Leggi(cartella, TestiEstratto::Intestazione);
    if (!intestazione)
        return;
    varie_[0]->setValue(*intestazione);
    if (const auto finale = TestiEstratto::Leggi(cartella, TestiEstratto::Finale))
        varie_[3]->setValue(*finale);
}

// The folder is worked out from the path of the accounting database, so the default texts go with
// that archive. Reading and saving both come through here and cannot end up in different places.
QString STEstrattoConto::cartellaTesti() const {
    return TestiEstratto::Cartella(ge_.Db(QStringLiteral("contabilita")));
}

// Shared by both save buttons. The outcome is shown either way, and on failure the text remains in
// its field to be saved again.
void STEstrattoConto::salvaTesto(IDati* campo, const QString& file) {
    QString errore;
    if (TestiEstratto::Salva(cartellaTesti(), file, campo->Value().toString(), &errore))
        platform::dialogs().message(QStringLiteral("testo salvato"));
    else
        platform::dialogs().message(errore);
}

void STEstrattoConto::Command1_Click() {
    salvaTesto(varie_[0], TestiEstratto::Intestazione);
}

void STEstrattoConto::Command3_Click() {
    salvaTesto(varie_[3], TestiEstratto::Finale);
}

// Fills the panel from the configuration at each opening, then shows it. The order matters: the
// list is filled silently, the stored name is put in its field, and only then is an entry
// selected.
void STEstrattoConto::PersModelloStampa_Click() {
    logoOrdini_->setText(config(QStringLiteral("LogoOrdini")));
    const bool personale = config(QStringLiteral("ECTracciatoPersonal")).toInt() != 0;
    (personale ? opPersonalizzato_ : optStandard_)->setChecked(true);
    const QString modulo = config(QStringLiteral("ECModulo"));
    QStringList errori;
    const QStringList modelli = ModelliEstratto(ge_.DirIni + QStringLiteral("/Ini"), &errori);
    // An error does not stop the opening: each one is shown, and the models that were found are
    // still offered.
    for (const QString& e : errori)
        platform::dialogs().message(e);
    {
        // Filling an empty list selects its first entry by itself. Without the blocker that name
        // would be copied into the model field; the index -1 then leaves nothing selected.
        const QSignalBlocker b(comboMod_);
        comboMod_->clear();
        comboMod_->addItems(modelli);
        comboMod_->setCurrentIndex(-1);
    }
    ecModulo_->setText(modulo);
    if (!modelli.isEmpty()) {
        if (modulo.isEmpty()) {
            // With no name stored yet the signal is left on purpose: selecting the first model
            // also writes its name into the field.
            comboMod_->setCurrentIndex(0);
        } else {
            // A stored name is matched without regard to case but kept as stored: with "ESTRATTO"
            // stored and "Estratto" in the list, the entry is selected and the field still reads
            // "ESTRATTO". If no entry matches, the list shows none and the field keeps the name.
            const QSignalBlocker b(comboMod_);
            for (int i = 0; i < modelli.size(); ++i)
                if (modelli[i].compare(modulo, Qt::CaseInsensitive) == 0) {
                    comboMod_->setCurrentIndex(i);
                    break;
                }
        }
    }
    // Called directly because setChecked emits nothing when the button was already checked, and
    // both frames start out hidden.
    CambiaTracciatoPersonal();
    frame2_->show();
}

void STEstrattoConto::CambiaTracciatoPersonal() {
    const bool personale = opPersonalizzato_->isChecked();
    frame6_->setVisible(personale);
    frame5_->setVisible(!personale);
}

void STEstrattoConto::ConfermaImpostazStampa_Click() {
    // The shortened path is put back in the field so that the user sees what is stored. This goes
    // with the note in Label22, by which a bare name is looked for in the company's folder.
    const QString logo = ge_.ToglieDirDitta(logoOrdini_->text());
    logoOrdini_->setText(logo);
    platform::IniFile ini(ge_.dbx);
    ini.write(QStringLiteral("config"), QStringLiteral("LogoOrdini"), logo);
    ini.write(QStringLiteral("config"), QStringLiteral("ECTracciatoPersonal"),
              opPersonalizzato_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Written for the standard model too, so a personal model chosen earlier is still there when
    // the user goes back to it.
    ini.write(QStringLiteral("config"), QStringLiteral("ECModulo"), ecModulo_->text());
    ini.write(QStringLiteral("config"), kFinestra + QStringLiteral("_XTar"), QString::number(xTar_->Value().toInt()));
    frame2_->hide();
}

void STEstrattoConto::Sfoglia_Click() {
    // A reference to the dialog shared through Globale, not a copy: it may still hold values from
    // another use, so name, title and filter are set again here.
    quendal::CommonDialog& d = ge_.Cmx;
    const QString testo = logoOrdini_->text();
    d.FileName = testo;
    // Starts in the company's folder when the field is empty, holds a path within that folder or
    // holds a bare name: "logo.png" has no slash and starts there. For a path elsewhere the
    // starting folder is not set here.
    if (testo.isEmpty() || testo.contains(ge_.DirDitta, Qt::CaseInsensitive) || !testo.contains(u'/'))
        d.InitDir = ge_.DirDitta;
    d.DialogTitle = QStringLiteral("Immagine dell'intestazione");
    QStringList formati;
    // The filter follows the formats Qt can read on this machine, giving a text such as "Immagini
    // supportate|*.bmp;*.png", so it need not be kept up by hand.
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        formati << QStringLiteral("*.") + QString::fromLatin1(f);
    d.Filter = QStringLiteral("Immagini supportate|") + formati.join(u';');
    if (!d.ShowOpen())
        return;
    // The field would silently cut a longer path at its maximum length and leave the name of
    // another file, so the path is refused before it gets there.
    if (d.FileName.size() > MaxPercorsoLogo) {
        platform::dialogs().message(QStringLiteral("il percorso è più lungo di 250 caratteri"));
        return;
    }
    // Qt examines the file itself, so a wrong extension alone does not get it accepted. The path
    // goes into the field and is stored when the settings are confirmed.
    if (QImageReader(d.FileName).canRead())
        logoOrdini_->setText(d.FileName);
    else
        platform::dialogs().message(QStringLiteral("il file non è un'immagine leggibile:\n") + d.FileName);
}

void STEstrattoConto::Command5_Click() {
    // The panel closes only if the program was started. Opening it again reads the folder of
    // models anew, so a model added there in the meantime is listed.
    if (quendal::AvviaProgramma(ge_, QStringLiteral("Fostrig")))
        frame2_->hide();
}

} // namespace duedates
