#pragma once
// Rules of the updater: waits for the main program to be closed, reads the newest version from the update service,
// downloads the installer with its detached signature into a private folder, checks the signature against the
// release key and starts that very file.

#include <QString>

#include <functional>

namespace update {

// The leading version number of a version file's text (its lines joined), empty when there is none.
QString versionOf(const QString& text);
// True when version `a` is newer than `b`, both read as decimal numbers: "100.0" is newer than "49.21", and "49.3"
// newer than "49.21".
bool newerVersion(const QString& a, const QString& b);

// Where the service is and how the installer is checked: settings of the program (section "Update").
struct ServiceSettings {
    QString address; // base address of the service, ftp:// or http(s)://; empty means not configured
    QString keyring; // the release's public key (a binary OpenPGP keyring) the installer's signature must match
    static ServiceSettings load(const QString& programFolder);
};

class UpdateRun {
public:
    static QString ownVersion() { return QStringLiteral("49.21"); }
    static QString title() { return QStringLiteral("Update"); }
    static QString caption() { return QStringLiteral("Aggiornamento Vorelta ver.") + ownVersion(); }
    static QString versionFile() { return QStringLiteral("Versione.txt"); }
    static QString installerFile() { return QStringLiteral("VoreltaInstallazione"); }
    static QString signatureFile() { return installerFile() + QStringLiteral(".sig"); }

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
    void show();
    bool verified(const QString& file, const QString& signature, const QString& work) const;
    void downloadFailed();

    ServiceSettings settings_;
    Screen screen_;
    bool running_ = false;
    bool cancelled_ = false;
};

} // namespace update
