#pragma once
// FTP client of the backup program, over libcurl: TLS always when there is a password to send (or when the
// settings ask for it), otherwise when the server offers it; folders, listing, transfers with progress, and the
// transfer log Ftp.log. Paths are relative to the account's login folder. A stored file appears under its name only
// once it arrived whole: it is sent under a temporary name, its size on the server is checked, and then it is renamed.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace orlevant {

struct FtpSettings {
    QString server; // host name or address
    int port = 21;
    QString user;
    QString password;
    bool tlsRequired = false; // also without a password; otherwise TLS is used when the server offers it
    QString caFile;           // certificates to trust besides the system's; empty: the system's only
    int connectSeconds = 30;  // to reach the server
    int idleSeconds = 60;     // longest wait for an answer or for data
};

// A file found by a listing.
struct DirE {
    QString Nome;
    qint64 Lung = 0;
    QDateTime DtCreazione; // the server's modification time, UTC
};

class QvFtp : public QObject {
    Q_OBJECT
public:
    // `logPath`: Ftp.log, created empty here. Passwords never reach it.
    QvFtp(FtpSettings settings, const QString& logPath, QObject* parent = nullptr);
    ~QvFtp() override;

    bool FtpConnect();
    void FtpDisconnect();
    bool connected() const { return connected_; }

    // Folder operations; each reports its outcome.
    bool FtpCreaDir(const QString& NomeDir);
    bool FtpSetCurrentDir(const QString& dir); // relative to the login folder; false when it cannot be entered
    QString currentDir() const { return current_; }
    bool FtpEliminaFile(const QString& NomeFile); // in the current folder

    // Transfers in the current folder. The upload replaces a file of that name only once the new one is whole.
    bool FtpFileUpload(const QString& sLocalFile, const QString& sRemoteFile);
    bool FtpFileDownload(const QString& sRemoteFile, const QString& sNewLocalFile);

    // Files of the current folder (folders left out); false when the folder cannot be listed.
    bool GetFtpDirectoryContents(QList<DirE>* files);

    // What went wrong last, for the log and for support; never shown as the user's message.
    QString lastError() const { return lastError_; }
    // Why the last operation failed, for the user, when the cause is the connection's protection (no TLS offered, the
    // data channel's protection refused, a certificate not trusted); empty otherwise.
    QString motivo() const { return motivo_; }

    void EventoAvanzamento(qint64 BytesTotali, qint64 BytesProgresso);

signals:
    void Avanzamento(qint64 BytesTotali, qint64 BytesProgresso, int Percentuale);

private:
    struct Curl;
    QByteArray url(const QString& path) const;
    QString absolute(const QString& name) const; // name in the current folder, from the server's root
    void prepare(const QByteArray& address);
    bool perform(const char* what);
    QString motivoDi(int codiceCurl, bool protInviato) const;
    bool command(const QStringList& commands); // raw commands after the login
    std::optional<qint64> remoteSize(const QString& name);
    void log(const QString& line);

    FtpSettings settings_;
    std::unique_ptr<Curl> curl_;
    QString logPath_;
    QString entry_;   // the login folder as the server names it
    QString current_; // relative to the login folder, no leading or trailing '/'
    QString lastError_;
    bool connected_ = false;
    QString motivo_;
};

} // namespace orlevant
