#pragma once
// The library's own mail window: sends a message with attachments (normally a print's PDF) to the SMTP server of
// the settings, with the server, sender and copy address kept in the settings and the password in the keyring.

#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace platform {
struct SmtpServer;
}

namespace tamrisk {

// The server of the mail settings with its login; nothing when the settings ask for a login whose password is
// neither kept nor given. `mittente` receives the sender of the settings.
std::optional<platform::SmtpServer> serverPostaImpostato(QString* mittente = nullptr);

class PdfMailFrm : public QDialog {
    Q_OBJECT
public:
    explicit PdfMailFrm(QWidget* parent = nullptr);

    // Values the window starts with; the attachment and the text are taken when it is first shown.
    void setFileAllegato(const QString& path) { fileAllegato_ = path; }
    void setTestoMessaggio(const QString& text) { testoMessaggio_ = text; }
    void setOggetto(const QString& text);
    void setDest(const QString& text);

    // The one window shown without waiting (the print job's Mail), made afresh when none is open.
    static PdfMailFrm* showShared();

    // The button handlers.
    void aggiungi();
    void elimina();
    void salvo();
    void autenticazione();
    void invia();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void selezionaAllegato(int index);

    QString fileAllegato_, testoMessaggio_;
    bool attivata_ = false;
    QLineEdit *smtp1_, *mitt_, *dest_, *oggetto_, *dest2_;
    QComboBox* allegati_;
    QPushButton *aggiungi_, *elimina_;
    QPlainTextEdit* msgText_;
    QCheckBox* check1_;
    QProgressBar* pb_;
};

// The authentication settings: whether the server needs a login, the user name and the password.
class PdfMailAut : public QDialog {
    Q_OBJECT
public:
    explicit PdfMailAut(QWidget* parent = nullptr);
    void conferma();

private:
    QCheckBox* smtpAut_;
    QWidget* frame1_;
    QLineEdit *account_, *password_;
    bool passwordToccata_ = false;
};

} // namespace tamrisk
