#pragma once
// The installation's file-system services and settings-file access. Each takes a progress step, turns every
// failure into false and reports the failures its caller did not expect through the run's log, with a message.

#include <QString>
#include <QStringList>

namespace velpino {

class UpgradeSession;

class InstallFiles {
public:
    explicit InstallFiles(UpgradeSession& session) : s_(session) {}

    // True when the folder exists afterwards; its parent must exist.
    bool CreaCartella(const QString& NomeCartella, bool SegnalaSeGiaEsistente);
    // Copies over any file of that name, in one step: the destination is never left half-written.
    bool CopiaFile(const QString& NomeFileOrig, const QString& NomeFileDest);
    bool EsisteFile(const QString& NomeFile, bool Msg);
    bool EsisteCartella(const QString& NomeCart, bool Msg);

    // The value, upper-cased; empty when the file, section or key is missing. Values are never cut short.
    QString readinifile(const QString& sezione, const QString& nomeriga, const QString& inifile);
    // False when the file could not be written.
    bool writeinifile(const QString& sezione, const QString& nomeriga, const QString& Valore, const QString& inifile);

    // Removes the launcher files (".desktop") that older releases left on the desktop and in the menu folders.
    struct ShortcutPlaces {
        QString desktop;      // the user's desktop folder
        QString applications; // the menu's applications folder
        QString forum;        // the forum address that completes three titles; empty skips those
    };
    void CollegamentiDesktop(const ShortcutPlaces& places);

private:
    UpgradeSession& s_;
};

// The file or folder a path names, found without regard to letter case; `\` may separate its parts.
QString resolve(const QString& path);

} // namespace velpino
