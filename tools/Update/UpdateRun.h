#pragma once
// Rules of the updater: waits for the main program to be closed, reads the release file of the update service (the
// newest version and its installer's SHA-256, with a detached signature of the release key), refuses a version that
// is not newer than its own, downloads the installer into a private folder, checks it against the signed hash and
// starts that very file. A replayed older release, signed at its time, is therefore never installed.

#include <QString>

#include <functional>

namespace update {

// The leading version number of a text, empty when there is none.
QString versionOf(const QString& text);
// True when version `a` is newer than `b`, both read as decimal numbers: "100.0" is newer than "49.21", and "49.3"
// newer than "49.21".
bool newerVersion(const QString& a, const QString& b);

// Where the service is and how the installer is checked: settings of the program (section "Update").
struct ServiceSettings {
    QString address; // base address of the service, ftp(s):// or http(s)://; empty means not configured
    QString keyring; // the release's public key (a binary OpenPGP keyring) the release file's signature must match
    QString acceptedUnencrypted; // an address without TLS the user agreed to use; asked once for each such address
    static ServiceSettings load(const QString& programFolder);
};

class UpdateRun {
public:
    static QString ownVersion() { return QStringLiteral("49.21"); }
    static QString title() { return QStringLiteral("Update"); }
    static QString caption() { return QStringLiteral("Aggiornamento Vorelta ver.") + ownVersion(); }
    // Lines "Versione=<version>" and "SHA256=<hex of the installer's SHA-256>".
    static QString releaseFile() { return QStringLiteral("Rilascio.txt"); }
    static QString releaseSignatureFile() { return releaseFile() + QStringLiteral(".sig"); }
    static QString installerFile() { return QStringLiteral("VoreltaInstallazione"); }

    // What the window shows.
    struct Screen {
        QString status;      // Label2
        QString versionLine; // Label3
        int progress = 0;    // Pb1, in percent
        bool progressVisible = false;
    };

    explicit UpdateRun(ServiceSettings settings);

    // Called at every change of the screen and during transfers: the window repaints and handles its events.
    std::function<void(const Screen&)> onChange;
    // True while the main program runs.
    std::function<bool()> mainProgramRunning;
    // Starts the verified installer, not waiting for it; false when it could not be started.
    std::function<bool(const QString& path)> startInstaller;

    // One run of "Esegui": true when the installer was started and the program must end.
    bool Esegui_Click();
    // "Annulla": stops a transfer in progress and clears the screen.
    void Annulla_Click();

    const Screen& screen() const { return screen_; }
    bool running() const { return running_; }

private:
    struct Release {
        QString version;
        QByteArray sha256;
    };
    void show();
    // False when the address does not encrypt and the user does not agree to use it.
    bool addressAccepted();
    bool verified(const QString& file, const QString& signature, const QString& work) const;
    // The release key is a file with something in it.
    bool keyInstalled() const;
    static bool readRelease(const QString& file, Release* release);
    void versionFailed(const QString& why);
    void downloadFailed();

    ServiceSettings settings_;
    Screen screen_;
    bool running_ = false;
    bool cancelled_ = false;
};

} // namespace update
