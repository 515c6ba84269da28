#pragma once
// The settings the current release expects in every company INI file and in Ini.ini, written where missing; the demo
// company also gets its fixed identity and ledger settings.

#include <QString>

namespace velpino {

class InstallFiles;
class UpgradeSession;

class SettingsDefaults {
public:
    // `documents`: the user's documents folder (empty when unknown); `shipped`: the folder of the sample files.
    SettingsDefaults(UpgradeSession& session, InstallFiles& files, QString documents, QString shipped)
        : s_(session), f_(files), documents_(std::move(documents)), shipped_(std::move(shipped)) {}

    bool CreaFileIni(const QString& NomeFileIni);
    bool ModificaFileIni(const QString& NomeFileIni);
    bool ImmaginiXProdotti(const QString& NomeDbDest, const QString& NomeFileIni);
    bool ModificaFileIniPuntoIni(const QString& NomeFileIni);
    // The archive version and the structure revision, written only once every other step of the run has succeeded.
    // Without `revisione` (a company was left out) the revision is left empty, so that the main program's start
    // looks at the companies' archives and starts the upgrade again once that company can be reached.
    bool stampVersion(const QString& NomeFileIni, bool revisione = true);

    // Only the demo company's own INI file, by its name, gets the demo identity.
    static bool isDemoIni(const QString& NomeFileIni);

private:
    bool write(const QString& section, const QString& key, const QString& value, const QString& file);
    bool report(const QString& funz, const QString& files);

    UpgradeSession& s_;
    InstallFiles& f_;
    QString documents_;
    QString shipped_;
};

} // namespace velpino
