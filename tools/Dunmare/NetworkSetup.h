#pragma once
// Rules of the network set-up: checks a copy of the working folder that the user placed in a shared folder,
// records it as the working folder and points every accepted company's databases into it. It copies, moves and
// deletes no data.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace dunmare {

class NetworkSetup {
public:
    static QString caption() { return QStringLiteral("Modifica path per utilizzo in rete locale"); }
    static QString title() { return QStringLiteral("Dunmare"); }

    // The registered working folder; nothing (after telling the user) when none is registered: the program ends.
    std::optional<QString> Form_Activate();

    enum class Outcome {
        Ended,      // the run finished, or the user said No at the first warning: the program ends
        Stopped,    // a check or a write failed and said so; the registered working folder is unchanged
        FocusField, // no folder was given
    };
    // The whole run for the new folder `folder`, used exactly as typed.
    Outcome Esegui_Click(const QString& folder);

    // The checks, each telling the user what it found wrong.
    bool EsisteFile(const QString& NomeFile) const;
    bool EsisteCartella(const QString& NomeCart) const;
    bool TestLettScritt(const QString& folder) const;
    bool VerificaCartelleInKj(const QString& DirIni) const;
    bool VerificaCont32Scad32(const QString& DirIni);

    // The company settings files found by the last company check, in order, and which of them passed.
    const QStringList& companyFiles() const { return files_; }
    const std::vector<bool>& accepted() const { return accepted_; }

private:
    bool exists(const QString& path, bool folder, const char* routine) const;
    // One database entry of a company settings file: the report lines it adds, whether it is in place.
    bool checkDatabase(const QString& n, const QString& iniPath, const QString& file, const QString& company,
                       const QString& key, const QString& database, QString& report) const;

    QString old_;
    QStringList files_;
    std::vector<bool> accepted_;
};

} // namespace dunmare
