#pragma once
// What the backup window does, without the window: the login to the backup service, the list of the user's
// backups, a new backup, the fetch and restore of a backup and its deletion. Messages go through the dialog
// service; progress goes out as signals the window shows.

#include "tools/Orlevant/BackupUtenti.h"
#include "tools/Orlevant/QvFtp.h"
#include "tools/Orlevant/ZipFolder.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <memory>

namespace platform {
class RunFolder;
}

namespace orlevant {

struct ServiceSettings {
    FtpSettings ftp;
    OdbcSettings odbc;
};

// The service's settings, from the program's settings store (application "Orlevant", section "Servizio").
ServiceSettings readServiceSettings();

// Files of the working folder a backup leaves out: the compaction's work files (".tmp", ".tmp2") and the lock files
// of the programs running.
bool leftOutOfBackups(const QString& fileName);

class BackupRemoto : public QObject {
    Q_OBJECT
public:
    static QString caption() { return QStringLiteral("Vorelta Backup remoto on line"); }

    explicit BackupRemoto(QObject* parent = nullptr);
    ~BackupRemoto() override;

    // The whole login, from the user code check to the list of backups. True when the backup frame is to be shown
    // (also when the server could not be reached: the list is then empty).
    bool Accedi(const QString& codiceUtente, const QString& password);
    // True when a company database lies outside the working folder: the program is to end.
    bool terminare() const { return terminare_; }

    const QString& W() const { return w_; }
    const QString& codice() const { return codice_; }
    const Account& account() const { return account_; }
    const QList<DirE>& elenco() const { return elenco_; }
    QStringList righeElenco() const;

    bool CaricaElenco();
    bool NuovoBackup(const QString& pswCifratura);
    bool Elimina(const QString& nome);
    // Fetches, decrypts and checks a backup; its content is then listed and the destination is W.
    bool Preleva(const QString& nome, const QString& pswCifratura);
    const QStringList& contenuto() const { return contenuto_; }
    QString destinazione;
    bool Ripristina();
    void chiudeRipristino();

    // Names of the server's backups: the moment of the upload, digits only.
    static QString nomeBackup(const QDateTime& quando);
    static bool nomeValido(const QString& nome);
    static QString rigaElenco(const DirE& e);
    static QString rigaContenuto(const ZipEntry& e);
    // The working folder as the main program finds it; empty, with the message shown, when there is none.
    static QString GetDirIni();
    // A restore into `destinazione` cut off between its renames: said, and finished or undone as the user chooses.
    static void risolveScambioInterrotto(const QString& destinazione);
    // True while the main program runs on this workstation for this user.
    static bool VoreltaInEsecuzione();
    // The company database entries of the company settings files that name no file inside `w`.
    static QStringList databasesFuori(const QString& w);
    // The company databases of `w` that exist, as their settings files name them. A company whose settings name
    // archives its opening refuses (outside `w`, or in two folders) is left out, its refusal added to `escluse`.
    static QStringList databasesDitte(const QString& w, QStringList* escluse = nullptr);

signals:
    void avanzamento(int percentuale);
    void stato(const QString& pannello1, const QString& pannello2);
    void fileInCorso(const QString& nome);
    void attesa(bool visibile);

private:
    // Waits, asking the user, while the main program runs on this workstation; false when the user gives up.
    bool attendeChiusuraVorelta();
    // Tells the companies a run leaves out, and that `lavoro` goes on without their archives.
    void diceEscluse(const QStringList& escluse, const QString& lavoro);
    bool entraCartellaUtente();
    bool InviaFtp(const QString& file);
    void mostra(const QString& text);

    QString w_, codice_;
    Account account_;
    std::unique_ptr<QvFtp> ftp_;
    QList<DirE> elenco_;
    bool terminare_ = false;
    std::unique_ptr<platform::RunFolder> restore_;
    QString archivio_;
    QStringList contenuto_;
};

} // namespace orlevant
