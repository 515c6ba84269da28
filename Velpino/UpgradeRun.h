#pragma once
// The upgrade run and the start-up that precedes it: settles the working folder, lays it out, sets up the demo
// company, brings every company's settings and databases up to this release, and stamps the archive version only
// when every step and every company succeeded.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace velpino {

class Accesso;
class UpgradeSession;

// Where the run takes its shipped files from and where the user's folders are.
struct Places {
    QString program;      // the program's own folder, which holds the main program
    QString templates;    // the template databases Cont32.mdb and Scad32.mdb, and in ini/ the shipped layouts
    QString shipped;      // the demo company's files, sample files and settings files
    QString source;       // the folder holding `templates` and `shipped` as its "templates" and "demo"
    QString defaultWork;  // working folder proposed to a new installation
    QString documents;    // the user's documents folder
    QString desktop;      // where older releases put launchers
    QString applications; // the menu's applications folder
};

class UpgradeRun {
public:
    UpgradeRun(UpgradeSession& session, Places places);
    ~UpgradeRun();

    struct StartUp {
        QString folder;        // the folder field's text
        bool recorded = false; // a working folder is registered: it cannot be changed here
        bool available = true; // the registered folder exists
    };
    // Finds the registered working folder (or the one dir.txt names, which it then registers).
    StartUp Form_Load();
    // "La cartella … non è attualmente disponibile …", shown before the program ends on an unavailable folder.
    static QString unavailableMessage(const QString& folder);
    const QString& defaultFolder() const { return p_.defaultWork; }
    // The folder the shipped files come from, and another one typed by a technician: its "templates" and "demo".
    const QString& source() const { return p_.source; }
    void setSource(const QString& folder);

    // The users of the registered working folder, read on first use. While it has users and none of level 99 has
    // logged in, the run changes nothing.
    Accesso& accesso();

    // The run of "Esegui". `unattended`: a first installation with nobody to answer; the run then asks nothing
    // that has a single answer and starts the main program at its end. True when every step succeeded.
    bool Command2_Click(const QString& cartellaTi, bool unattended);

    // Starts the main program, without waiting for it; opens a help document by its key.
    std::function<void()> startMainProgram;
    // Starts a program of the installation, detached, in the user's home folder (never in the installation's own,
    // where a file it writes by a relative name would land). False when it could not be started.
    static bool avviaProgramma(const QString& program);
    std::function<void(const QString&)> openHelp;

    // The company INI files' folder and Ini.ini of a working folder.
    static QString iniFolder(const QString& w);
    static QString iniIni(const QString& w);

private:
    bool CopiaArchiviDemo(const QString& w);
    bool aggiornaDitta(const QString& w, const QString& N);
    bool strutturaCompleta(const QString& company, const QString& cont, const QString& contTpl, const QString& scad,
                           const QString& scadTpl);

    // The working folder is at this archive version with another build's structure revision: a company that lacks
    // nothing of this build's templates is left as it is.
    bool altraRevisione_ = false;
    // The companies of the run left out because their INI file names archives the opening refuses.
    QStringList escluse_;

    UpgradeSession& s_;
    Places p_;
    std::unique_ptr<Accesso> accesso_;
};

} // namespace velpino
