/*
 * Builds the backup window and passes its buttons on to a BackupRemoto object, which does the work
 * and keeps the state. The login stays visible, while the backup and restore frames take turns
 * below it: a login shows the first, a fetched backup the second, and leaving the restore goes
 * back. The work runs inside the click handlers on the window's own thread, so each handler
 * disables the window around the call, and the progress signals let it repaint meanwhile. After a
 * call the handlers copy the results from the rules object into the widgets.
 */
#include "tools/Orlevant/FrmBackup.h"

#include "platform/Dialogs.h"
#include "tools/Orlevant/BackupRemoto.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orlevant {
namespace {

// The service's own words, but for the line on encryption, which says what is done.
const char* const kInformazioni =
    "Il Backup Online è un servizio che effettua l'archiviazione dei file contenenti i dati \n"
    "gestiti con Vorelta attraverso una connessione ad Internet su server remoto. \n"
    "I file Sono fisicamente in luoghi diversi da quelli in cui si trovano gli originali e \n"
    "quindi modo sono protetti anche in caso di furto o incendio nel luogo in cui si \n"
    "utilizza il programma.\n"
    "Quando si indica una password per cifratura dati, i file vengono cifrati su questo computer prima dell'invio "
    "(XChaCha20-Poly1305, con una chiave ricavata dalla password con Argon2id): senza quella password il backup non "
    "si può leggere né ripristinare. Senza password il backup viene inviato solo compresso.\n"
    "Restore dei dati: tramite un pc con Vorelta installato e la connessione a Internet si possono recuperare i dati "
    "salvati in caso di guasti, perdita dei dati. ecc.\n"
    "Il restore è utile anche per consultare i dati a distanza. ";

QPushButton* button(const QString& text, QWidget* parent, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // In a dialog push buttons are auto-default, so Enter would press whichever had the focus.
    // With this off, Enter goes to the one button made default in the login.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// These flags give a title bar without the system buttons; the window is left through its own
// Chiudi button, which rejects the dialog. The rules object is created first because the
// connections below need it.
FrmBackup::FrmBackup(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      rules_(std::make_unique<BackupRemoto>()) {
    setObjectName(QStringLiteral("FrmBackup"));
    setWindowTitle(BackupRemoto::caption());
    setStyleSheet(QStringLiteral("QDialog#FrmBackup { background-color: #BFDFFF; }"));
    auto* layout = new QVBoxLayout(this);

    auto* info = new QPlainTextEdit(QString::fromUtf8(kInformazioni), this);
    info->setObjectName(QStringLiteral("Informazioni"));
    info->setReadOnly(true);
    // Takes the focus by mouse alone, so that Tab skips the text while it can still be selected
    // and copied.
    info->setFocusPolicy(Qt::ClickFocus);
    info->setStyleSheet(QStringLiteral("color: blue;"));
    info->setMaximumHeight(130);
    layout->addWidget(info);

    // The order of these calls is the order of the groups from top to bottom. They also create the
    // widgets used by the connections and hide() calls further down, so they must come before
    // those.
    creaLogin(layout);
    creaFrameBackup(layout);
    creaFrameRestore(layout);
    creaFrameAttendere(layout);

    progresso_ = new QProgressBar(this);
    progresso_->setRange(0, 100);
    progresso_->setValue(0);
    layout->addWidget(progresso_);
    stato_ = new QStatusBar(this);
    stato_->setSizeGripEnabled(false);
    pannello1_ = new QLabel(stato_);
    pannello2_ = new QLabel(stato_);
    stato_->addWidget(pannello1_, 1);
    stato_->addWidget(pannello2_, 1);
    layout->addWidget(stato_);

    connect(rules_.get(), &BackupRemoto::avanzamento, this, [this](int pct) {
        // The value is clamped because QProgressBar ignores one outside its range. Processing
        // events here repaints the bar during the work; user input is held back so that no click
        // starts a second operation inside the first.
        progresso_->setValue(qBound(0, pct, 100));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    connect(rules_.get(), &BackupRemoto::stato, this, [this](const QString& p1, const QString& p2) {
        // A null first text with a second one given means "leave the first panel as it is". Null
        // with "x" changes only the second panel, an empty but not null text with "x" clears the
        // first, and two nulls clear both.
        if (!p1.isNull() || p2.isNull())
            pannello1_->setText(p1);
        pannello2_->setText(p2);
    });
    connect(rules_.get(), &BackupRemoto::fileInCorso, fileCorrente_, &QLabel::setText);
    connect(rules_.get(), &BackupRemoto::attesa, this, [this](bool visible) {
        frameAttendere_->setVisible(visible);
        // Cleared on showing and on hiding, so a file name from an earlier run does not appear at
        // the next one.
        fileCorrente_->clear();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });

    // Nothing but the login is offered until Accedi_Click shows the backup frame.
    frameBackup_->hide();
    frameRestore_->hide();
    frameAttendere_->hide();
    codice_->setFocus();
}

// Login, always visible.
void FrmBackup::creaLogin(QVBoxLayout* layout) {
    auto* login = new QGroupBox(this);
    auto* loginForm = new QFormLayout(login);
    codice_ = new QLineEdit(login);
    codice_->setObjectName(QStringLiteral("Codice"));
    password_ = new QLineEdit(login);
    password_->setObjectName(QStringLiteral("Password"));
    password_->setEchoMode(QLineEdit::Password);
    auto* codiceLabel = new QLabel(QStringLiteral("Codice &utente"), login);
    codiceLabel->setBuddy(codice_);
    auto* passwordLabel = new QLabel(QStringLiteral("&Password"), login);
    passwordLabel->setBuddy(password_);
    loginForm->addRow(codiceLabel, codice_);
    loginForm->addRow(passwordLabel, password_);
    auto* loginButtons = new QHBoxLayout;
    auto* accedi = button(QStringLiteral("&Accedi al servizio"), login, "Accedi");
    // Makes Enter in the code or password field start the login.
    accedi->setDefault(true);
    auto* chiudi = button(QStringLiteral("&Chiudi"), login, "Chiudi");
    loginButtons->addWidget(accedi);
    loginButtons->addWidget(chiudi);
    loginForm->addRow(loginButtons);
    layout->addWidget(login);
    connect(codice_, &QLineEdit::editingFinished, this, [this] { codice_->setText(codice_->text().trimmed()); });
    connect(accedi, &QPushButton::clicked, this, &FrmBackup::Accedi_Click);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
}

// Backup frame, after the login.
void FrmBackup::creaFrameBackup(QVBoxLayout* layout) {
    frameBackup_ = new QGroupBox(this);
    frameBackup_->setObjectName(QStringLiteral("FrameBackup"));
    auto* fb = new QVBoxLayout(frameBackup_);
    fb->addWidget(new QLabel(QStringLiteral("verrà effettuato il backup o il ripristino della seguente cartella:"),
                             frameBackup_));
    // Empty until a login succeeds, then filled with the working folder.
    cartella_ = new QLabel(frameBackup_);
    cartella_->setObjectName(QStringLiteral("Cartella"));
    cartella_->setAlignment(Qt::AlignCenter);
    fb->addWidget(cartella_);
    auto* cifra = new QFormLayout;
    // One field serves both directions: its text encrypts a new backup and decrypts a fetched one.
    pswCifratura_ = new QLineEdit(frameBackup_);
    pswCifratura_->setObjectName(QStringLiteral("PswCifratura"));
    pswCifratura_->setEchoMode(QLineEdit::Password);
    auto* cifraLabel = new QLabel(QStringLiteral("password per c&ifratura dati"), frameBackup_);
    cifraLabel->setBuddy(pswCifratura_);
    cifra->addRow(cifraLabel, pswCifratura_);
    fb->addLayout(cifra);
    auto* nuovo = button(QStringLiteral("Effettua un &nuovo backup"), frameBackup_, "NuovoBackup");
    fb->addWidget(nuovo);
    auto* elencoLabel = new QLabel(QStringLiteral("&elenco backup disponibili"), frameBackup_);
    // The rows are plain text with the backup's name before the first tab; selezionato() relies on
    // that to find the name again.
    elenco_ = new QListWidget(frameBackup_);
    elenco_->setObjectName(QStringLiteral("Elenco"));
    elencoLabel->setBuddy(elenco_);
    fb->addWidget(elencoLabel);
    fb->addWidget(elenco_);
    auto* ripristinaSel =
        button(QStringLiteral("&Ripristina il backup selezionato nell'elenco"), frameBackup_, "RipristinaSelezionato");
    auto* elimina = button(QStringLiteral("E&limina il backup selezionato nell'elenco"), frameBackup_, "Elimina");
    fb->addWidget(ripristinaSel);
    fb->addWidget(elimina);
    layout->addWidget(frameBackup_);
    connect(nuovo, &QPushButton::clicked, this, &FrmBackup::NuovoBackup_Click);
    connect(ripristinaSel, &QPushButton::clicked, this, &FrmBackup::RipristinaSelezionato_Click);
    connect(elimina, &QPushButton::clicked, this, &FrmBackup::Elimina_Click);
}

// Restore frame, in place of the backup frame.
void FrmBackup::creaFrameRestore(QVBoxLayout* layout) {
    frameRestore_ = new QGroupBox(this);
    frameRestore_->setObjectName(QStringLiteral("FrameRestore"));
    auto* fr = new QVBoxLayout(frameRestore_);
    contenuto_ = new QListWidget(frameRestore_);
    contenuto_->setObjectName(QStringLiteral("Contenuto"));
    QFont fixed(QStringLiteral("Courier New"), 9);
    // Makes Qt choose another fixed-width font where Courier New is not installed.
    fixed.setStyleHint(QFont::Monospace);
    contenuto_->setFont(fixed);
    fr->addWidget(contenuto_);
    auto* destRow = new QHBoxLayout;
    destRow->addWidget(new QLabel(QStringLiteral("Destinazione"), frameRestore_));
    // A label, not an input field: the folder changes through Sfoglia_Click or the next fetch, so
    // no typed path has to be checked here.
    destinazione_ = new QLabel(frameRestore_);
    destinazione_->setObjectName(QStringLiteral("Destinazione"));
    destinazione_->setFrameShape(QFrame::Box);
    destRow->addWidget(destinazione_, 1);
    fr->addLayout(destRow);
    auto* restoreButtons = new QHBoxLayout;
    auto* sfoglia = button(QStringLiteral("Sf&oglia"), frameRestore_, "Sfoglia");
    auto* ripristina = button(QStringLiteral("Ripris&tina"), frameRestore_, "Ripristina");
    auto* esci = button(QStringLiteral("E&sci"), frameRestore_, "Esci");
    restoreButtons->addWidget(sfoglia);
    restoreButtons->addWidget(ripristina);
    restoreButtons->addWidget(esci);
    fr->addLayout(restoreButtons);
    layout->addWidget(frameRestore_);
    connect(sfoglia, &QPushButton::clicked, this, &FrmBackup::Sfoglia_Click);
    connect(ripristina, &QPushButton::clicked, this, &FrmBackup::Ripristina_Click);
    connect(esci, &QPushButton::clicked, this, &FrmBackup::Esci_Click);
}

// Wait frame.
void FrmBackup::creaFrameAttendere(QVBoxLayout* layout) {
    frameAttendere_ = new QFrame(this);
    frameAttendere_->setObjectName(QStringLiteral("FrameAttendere"));
    frameAttendere_->setStyleSheet(QStringLiteral("background-color: #FFFF80;"));
    auto* fa = new QVBoxLayout(frameAttendere_);
    fa->addWidget(new QLabel(QStringLiteral("Compressione/Decompressione archivi in corso"), frameAttendere_));
    fa->addWidget(new QLabel(QStringLiteral("Attendere"), frameAttendere_));
    fileCorrente_ = new QLabel(frameAttendere_);
    fa->addWidget(fileCorrente_);
    layout->addWidget(frameAttendere_);
}

// Defined here, where BackupRemoto is a complete type, as std::unique_ptr needs to delete it.
FrmBackup::~FrmBackup() = default;

// Disabling the dialog disables all its children. Each call with true needs one with false on
// every path, which is why the handlers call it straight after the work, before they look at the
// result.
void FrmBackup::occupato(bool si) {
    setEnabled(!si);
}

QString FrmBackup::selezionato() const {
    const QListWidgetItem* item = elenco_->currentItem();
    // The current item can be one that is not selected, so both are tested. A row "A", tab, "B"
    // gives "A"; without a selection the result is a null string, which the callers pass on as it
    // is.
    return item && item->isSelected() ? item->text().section(QLatin1Char('\t'), 0, 0) : QString();
}

void FrmBackup::mostraElenco() {
    // Rebuilt from the rules object's list, without asking for a new one. The selection is lost.
    elenco_->clear();
    elenco_->addItems(rules_->righeElenco());
}

void FrmBackup::Accedi_Click() {
    // Trimmed here as well as at the end of editing, in case the login starts while the field is
    // still being edited.
    codice_->setText(codice_->text().trimmed());
    occupato(true);
    const bool ok = rules_->Accedi(codice_->text(), password_->text());
    // Wiped from the field after every attempt, so a failed login means typing it again.
    password_->clear();
    occupato(false);
    // Tested before the result: when the program is to end, no frame may be opened, whatever the
    // login returned. The signal leaves the closing to whoever is connected to it.
    if (rules_->terminare()) {
        emit terminare();
        return;
    }
    if (!ok)
        return;
    cartella_->setText(rules_->W());
    // The login can be used again while a restore is open, so the restore frame is hidden here
    // too.
    frameRestore_->hide();
    frameBackup_->show();
    mostraElenco();
}

void FrmBackup::NuovoBackup_Click() {
    occupato(true);
    // The result is not needed: the list is redrawn either way from what the rules object holds
    // after the call.
    rules_->NuovoBackup(pswCifratura_->text());
    occupato(false);
    mostraElenco();
}

void FrmBackup::Elimina_Click() {
    occupato(true);
    rules_->Elimina(selezionato());
    occupato(false);
    mostraElenco();
}

void FrmBackup::RipristinaSelezionato_Click() {
    occupato(true);
    // On failure the backup frame stays as it was, with the selection and the password kept for
    // another try.
    const bool ok = rules_->Preleva(selezionato(), pswCifratura_->text());
    occupato(false);
    if (!ok)
        return;
    contenuto_->clear();
    contenuto_->addItems(rules_->contenuto());
    destinazione_->setText(rules_->destinazione);
    frameBackup_->hide();
    frameRestore_->show();
    contenuto_->setFocus();
}

void FrmBackup::Sfoglia_Click() {
    const std::optional<QString> folder =
        platform::dialogs().chooseFolder(QStringLiteral("selezionare cartella per ripristino"), rules_->W());
    // No value or an empty one leaves the earlier destination in place. The folder is kept twice,
    // in the rules object that restores into it and in the label that shows it, and both must
    // change together.
    if (folder && !folder->isEmpty()) {
        rules_->destinazione = *folder;
        destinazione_->setText(*folder);
    }
}

void FrmBackup::Ripristina_Click() {
    occupato(true);
    const bool ok = rules_->Ripristina();
    occupato(false);
    // After a failure the restore frame stays open, so another destination can be chosen and the
    // restore tried again without a new fetch.
    if (ok)
        Esci_Click();
}

// Leaves the restore frame, not the window. It serves both the button and a completed restore. The
// rules object is told to close the restore first, then the content list is emptied and the backup
// frame returns with its list as it was.
void FrmBackup::Esci_Click() {
    rules_->chiudeRipristino();
    contenuto_->clear();
    frameRestore_->hide();
    frameBackup_->show();
    elenco_->setFocus();
}

} // namespace orlevant
