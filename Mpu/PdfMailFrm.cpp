/*
 * Builds and runs the mail window and its login dialog, and reads back the server they configure.
 * The settings are what ties them together: the window and the dialog write them, and
 * serverPostaImpostato reads them at sending time, so invia must save its boxes before it asks for
 * the server. The starting attachment and text wait in members until the first show event, whereas
 * subject and recipient go straight into their boxes. A password typed in the dialog goes to the
 * password store, not to the settings.
 */
#include "Mpu/PdfMailFrm.h"

#include "Mpu/SmtpPassword.h"
#include "Mpu/WindowParts.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "platform/WaitCursor.h"
#include "platform/mail/MailSender.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamrisk {
namespace {

// Settings here are read and written under this pair; changing either name makes the values
// already saved unreachable.
const QString App = QStringLiteral("Vorelta");
const QString Section = QStringLiteral("Mail");

QString setting(const QString& key) {
    return platform::Settings::get(App, Section, key);
}
void save(const QString& key, const QString& value) {
    platform::Settings::save(App, Section, key, value);
}

// The parent owns the box, so nothing here deletes it. The name becomes the Qt object name, by
// which findChild can reach it.
QLineEdit* lineEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

// The sender is filled in before the password step, so the caller has it even when the result is
// empty.
std::optional<platform::SmtpServer> serverPostaImpostato(QString* mittente) {
    if (mittente)
        *mittente = setting(QStringLiteral("Mitt"));
    platform::SmtpServer server;
    server.address = setting(QStringLiteral("Smtp")).trimmed();
    // Read as a number: "1" turns the login on, while a missing or non-numeric value converts to 0
    // and leaves user and password empty.
    if (setting(QStringLiteral("SmtpAut")).toDouble() == 1) {
        server.user = setting(QStringLiteral("SmtpAccount"));
        const std::optional<QString> password = smtpPassword();
        if (!password)
            return std::nullopt;
        server.password = *password;
    }
    return server;
}

PdfMailFrm::PdfMailFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PdfMailFrm"));
    setWindowTitle(QStringLiteral("Invia E-Mail"));

    smtp1_ = lineEdit(this, "smtp1");
    smtp1_->setToolTip(QStringLiteral("Es: smtp.example.it Per questa impostazione rivolgersi al provider internet"));
    mitt_ = lineEdit(this, "mitt");
    dest_ = lineEdit(this, "dest");
    oggetto_ = lineEdit(this, "oggetto");
    dest2_ = lineEdit(this, "Dest2");
    allegati_ = new QComboBox(this);
    allegati_->setObjectName(QStringLiteral("ComboAllegati"));
    aggiungi_ = makeButton(QStringLiteral("Aggiungi"), {}, "Command1", this);
    elimina_ = makeButton(QStringLiteral("Elimina"), {}, "Command4", this);
    msgText_ = new QPlainTextEdit(this);
    msgText_->setObjectName(QStringLiteral("MsgText"));
    check1_ = new QCheckBox(QStringLiteral("Richiedi conferma ricezione"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    pb_ = new QProgressBar(this);
    pb_->setObjectName(QStringLiteral("Pb"));
    // Matches the percentage that invia passes on from the sender's progress callback.
    pb_->setRange(0, 100);
    pb_->hide();
    auto* salvoB = makeButton(QStringLiteral("salvo"), {}, "Command5", this);
    auto* autB = makeButton(QStringLiteral("Autenticazione"), {}, "Command7", this);
    auto* inviaB = makeButton(QStringLiteral("Invia"), {}, "Command6", this);
    auto* esciB = makeButton(QStringLiteral("Esci"), {}, "Command2", this);

    auto* grid = new QGridLayout;
    const std::pair<const char*, QLineEdit*> rows[] = {{"Server SMTP", smtp1_},
                                                       {"E-Mail mittente", mitt_},
                                                       {"E-Mail destinatario", dest_},
                                                       {"Oggetto", oggetto_},
                                                       {"Invia una copia a", dest2_}};
    int r = 0;
    for (const auto& [label, edit] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), this), r, 0);
        grid->addWidget(edit, r, 1);
        ++r;
    }
    // Rows 0 and 4 are the server and the copy address, so each button sits beside the box it
    // concerns. Reordering the table above means changing these row numbers too.
    grid->addWidget(autB, 0, 2);
    grid->addWidget(salvoB, 4, 2);
    auto* frame1 = new QGroupBox(QStringLiteral("Allegati"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* fl = new QVBoxLayout(frame1);
    fl->addWidget(allegati_);
    auto* fb = new QHBoxLayout;
    fb->addWidget(aggiungi_);
    fb->addWidget(elimina_);
    fl->addLayout(fb);
    grid->addWidget(frame1, 0, 3, 4, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(check1_);
    bottom->addStretch();
    bottom->addWidget(inviaB);
    bottom->addWidget(esciB);
    auto* main = new QVBoxLayout(this);
    main->addWidget(new QLabel(QStringLiteral("Deve essere attiva una connessione a internet. Il server SMTP (posta "
                                              "in uscita) è p.es. smtp.example.it, mail.example.com"),
                               this));
    main->addLayout(grid);
    main->addWidget(msgText_, 1);
    main->addLayout(bottom);
    main->addWidget(pb_);
    // Tab row by row: the addresses with their buttons, the attachments, the text, the sending.
    QWidget* const ordine[] = {smtp1_,    autB,      mitt_,    dest_,    oggetto_, dest2_, salvoB,
                               allegati_, aggiungi_, elimina_, msgText_, check1_,  inviaB, esciB};
    // setTabOrder links two widgets at a time, so the loop starts at 1 and chains each to the one
    // before: 14 widgets give 13 links.
    for (size_t i = 1; i < std::size(ordine); ++i)
        QWidget::setTabOrder(ordine[i - 1], ordine[i]);

    smtp1_->setText(setting(QStringLiteral("Smtp")));
    mitt_->setText(setting(QStringLiteral("Mitt")));
    dest2_->setText(setting(QStringLiteral("Dest2")));
    // The list starts empty, so there is nothing to remove until selezionaAllegato picks an entry.
    elimina_->setEnabled(false);

    connect(aggiungi_, &QPushButton::clicked, this, &PdfMailFrm::aggiungi);
    connect(elimina_, &QPushButton::clicked, this, &PdfMailFrm::elimina);
    connect(salvoB, &QPushButton::clicked, this, &PdfMailFrm::salvo);
    connect(autB, &QPushButton::clicked, this, &PdfMailFrm::autenticazione);
    connect(inviaB, &QPushButton::clicked, this, &PdfMailFrm::invia);
    connect(esciB, &QPushButton::clicked, this, &QDialog::reject);
    // The activated signal comes from a user's choice only, so the setCurrentIndex call inside
    // selezionaAllegato does not call the handler again.
    connect(allegati_, &QComboBox::activated, this, &PdfMailFrm::selezionaAllegato);
}

void PdfMailFrm::setOggetto(const QString& text) {
    oggetto_->setText(text);
}
void PdfMailFrm::setDest(const QString& text) {
    dest_->setText(text);
}

// The QPointer turns null once the closed window is deleted, which is how the next call knows to
// build a new one. While a window is open, it is raised and returned with its contents as they
// are.
PdfMailFrm* PdfMailFrm::showShared() {
    static QPointer<PdfMailFrm> shared;
    if (!shared) {
        shared = new PdfMailFrm(platform::dialogs().owner());
        shared->setAttribute(Qt::WA_DeleteOnClose);
    }
    shared->show();
    shared->raise();
    return shared;
}

void PdfMailFrm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Once per opening: coming back from the authentication window keeps what the user changed.
    if (attivata_)
        return;
    attivata_ = true;
    if (!fileAllegato_.isEmpty()) {
        allegati_->addItem(fileAllegato_);
        selezionaAllegato(allegati_->count() - 1);
    }
    msgText_->setPlainText(testoMessaggio_);
}

// Keeps the current entry and the Elimina button in step; callers that add a file pass count() -
// 1, so with three files listed a fourth is selected as index 3.
void PdfMailFrm::selezionaAllegato(int index) {
    allegati_->setCurrentIndex(index);
    elimina_->setEnabled(index >= 0);
}

void PdfMailFrm::aggiungi() {
    platform::FileRequest r;
    r.title = QStringLiteral("Selezione allegato");
    r.filter = QStringLiteral("All Files (*);;HTML Files (*.htm *.html *.shtml);;Images (*.bmp *.jpg *.gif)");
    const std::optional<QString> file = platform::dialogs().openFile(r);
    // Cancelling and an empty path both leave the list unchanged. A file already listed is not
    // filtered out: picked twice, it is attached twice.
    if (!file || file->isEmpty())
        return;
    allegati_->addItem(*file);
    selezionaAllegato(allegati_->count() - 1);
}

// After a removal the first remaining entry becomes current, whichever one went: removing C from
// A, B, C selects A.
void PdfMailFrm::elimina() {
    if (allegati_->currentIndex() < 0)
        return;
    allegati_->removeItem(allegati_->currentIndex());
    if (allegati_->count() == 0)
        elimina_->setEnabled(false);
    else
        selezionaAllegato(0);
}

// Stores the copy address only; server and sender are saved by invia.
void PdfMailFrm::salvo() {
    save(QStringLiteral("Dest2"), dest2_->text());
}

// Nothing has to be handed back from the dialog, because invia reads the login settings afresh.
void PdfMailFrm::autenticazione() {
    PdfMailAut aut(this);
    aut.exec();
}

void PdfMailFrm::invia() {
    // Stays disabled for the whole send, so a second click on Invia cannot start another one while
    // events are being processed.
    setEnabled(false);
    pb_->setValue(0);
    pb_->show();
    // Must come before serverPostaImpostato, which takes the address from the settings and not
    // from the box. Both values stay saved even if the send fails.
    save(QStringLiteral("Smtp"), smtp1_->text());
    save(QStringLiteral("Mitt"), mitt_->text());

    platform::MailMessage m;
    m.from = mitt_->text();
    // The copy address joins the ordinary recipients: A in the first box and B in the second are
    // split from "A,B".
    m.to = platform::MailSender::splitAddresses(dest_->text() + QStringLiteral(",") + dest2_->text());
    m.subject = oggetto_->text();
    m.body = msgText_->toPlainText();
    for (int i = 0; i < allegati_->count(); ++i)
        m.attachments << allegati_->itemText(i);
    m.returnReceipt = check1_->isChecked();

    const std::optional<platform::SmtpServer> impostato = serverPostaImpostato();
    const bool pronto = impostato.has_value();
    const platform::SmtpServer server = impostato.value_or(platform::SmtpServer());

    bool inviato = false;
    // Survives only when the login password is missing; otherwise the sender's own error replaces
    // it.
    QString errore = QStringLiteral("password non inserita");
    if (pronto) {
        platform::WaitCursor wait;
        platform::MailSender sender;
        // Sending blocks this function, so events are run here to let the bar repaint. User input
        // is held back, which keeps the window from being closed in the middle of a send.
        sender.onProgress = [this](int percent) {
            pb_->setValue(percent);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        inviato = sender.send(server, m);
        errore = sender.lastError();
    }
    // Enabled again on both outcomes: after a failure the window stays open with everything typed,
    // ready for another try, while success closes it.
    setEnabled(true);
    if (inviato) {
        platform::dialogs().message(QStringLiteral("Messaggio inviato"), windowTitle());
        accept();
    } else {
        platform::dialogs().message(QStringLiteral("Messaggio non inviato\n") + errore);
    }
}

// ---------------------------------------------------------------------------------------------------------------

PdfMailAut::PdfMailAut(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PdfMailAut"));
    setWindowTitle(QStringLiteral("Autenticazione smtp"));
    smtpAut_ = new QCheckBox(QStringLiteral("Autenticazione necessaria"), this);
    smtpAut_->setObjectName(QStringLiteral("SmtpAutCheck"));
    // Account and password share this container, so the check box can show or hide both with one
    // call.
    frame1_ = new QWidget(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    account_ = lineEdit(frame1_, "SmtpAccount");
    password_ = lineEdit(frame1_, "SmtpPassword");
    password_->setEchoMode(QLineEdit::Password);
    auto* fl = new QGridLayout(frame1_);
    fl->addWidget(new QLabel(QStringLiteral("Nome account"), frame1_), 0, 0);
    fl->addWidget(account_, 0, 1);
    fl->addWidget(new QLabel(QStringLiteral("Password"), frame1_), 1, 0);
    fl->addWidget(password_, 1, 1);
    auto* confermaB = makeButton(QStringLiteral("Conferma"), {}, "Conferma", this);
    auto* main = new QVBoxLayout(this);
    main->addWidget(smtpAut_);
    main->addWidget(frame1_);
    main->addWidget(confermaB, 0, Qt::AlignRight);

    // The same test as in serverPostaImpostato; the two must agree, or the box would show a
    // different state from the one used for sending.
    smtpAut_->setChecked(setting(QStringLiteral("SmtpAut")).toDouble() == 1);
    account_->setText(setting(QStringLiteral("SmtpAccount")));
    // The kept password never comes back into the box: a box left untouched keeps it as it is.
    password_->setPlaceholderText(QStringLiteral("(invariata)"));
    // The toggled signal is connected only after the box has been set, so the starting visibility
    // is applied by hand.
    frame1_->setVisible(smtpAut_->isChecked());
    connect(smtpAut_, &QCheckBox::toggled, frame1_, &QWidget::setVisible);
    // textEdited reports typing but not setText. Text typed and then deleted still counts as
    // touched, so conferma then writes an empty password.
    connect(password_, &QLineEdit::textEdited, this, [this] { passwordToccata_ = true; });
    connect(confermaB, &QPushButton::clicked, this, &PdfMailAut::conferma);
}

// The account is saved even with the login switched off, so it is there again when the login is
// switched back on.
void PdfMailAut::conferma() {
    save(QStringLiteral("SmtpAut"), smtpAut_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    save(QStringLiteral("SmtpAccount"), account_->text());
    platform::Settings::remove(App, Section, QStringLiteral("SmtpPassword")); // never kept in clear
    // An untouched box skips the write altogether. A failed write is reported, but the dialog
    // still closes with the other settings saved.
    if (passwordToccata_ && !passwordStore().write(password_->text()))
        platform::dialogs().message(keyringUnavailableText(), windowTitle());
    accept();
}

} // namespace tamrisk
