#pragma once
// The backup program's window: login to the backup service, the list of backups with new backup, restore and
// deletion, the restore frame and the wait frame. What each button does lives in BackupRemoto.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QVBoxLayout;
class QWidget;

namespace orlevant {

class BackupRemoto;

class FrmBackup : public QDialog {
    Q_OBJECT
public:
    explicit FrmBackup(QWidget* parent = nullptr);
    ~FrmBackup() override;

    BackupRemoto& rules() { return *rules_; }

signals:
    // A company database lies outside the working folder: the program ends.
    void terminare();

private:
    void creaLogin(QVBoxLayout* layout);
    void creaFrameBackup(QVBoxLayout* layout);
    void creaFrameRestore(QVBoxLayout* layout);
    void creaFrameAttendere(QVBoxLayout* layout);
    void Accedi_Click();
    void NuovoBackup_Click();
    void Elimina_Click();
    void RipristinaSelezionato_Click();
    void Sfoglia_Click();
    void Ripristina_Click();
    void Esci_Click();
    void mostraElenco();
    QString selezionato() const;
    void occupato(bool si);

    std::unique_ptr<BackupRemoto> rules_;
    QLineEdit* codice_ = nullptr;
    QLineEdit* password_ = nullptr;
    QWidget* frameBackup_ = nullptr;
    QLabel* cartella_ = nullptr;
    QLineEdit* pswCifratura_ = nullptr;
    QListWidget* elenco_ = nullptr;
    QWidget* frameRestore_ = nullptr;
    QListWidget* contenuto_ = nullptr;
    QLabel* destinazione_ = nullptr;
    QWidget* frameAttendere_ = nullptr;
    QLabel* fileCorrente_ = nullptr;
    QProgressBar* progresso_ = nullptr;
    QStatusBar* stato_ = nullptr;
    QLabel* pannello1_ = nullptr;
    QLabel* pannello2_ = nullptr;
};

} // namespace orlevant
