#pragma once
// The start-up sequence of the main program: status bar, data folder, archive version, login, menu rights,
// toolbar and company selection. Globale::Start forwards here.

#include <QString>
#include <functional>

class Globale;

namespace quendal {

class MainFrame;

// The archive version this program works with.
inline const QString VersioneArchivi = QStringLiteral("049.2");

// The structure revision of this build's company databases, recorded beside the archive version (`Ver`,
// `RevisioneStruttura` of Ini.ini) by the structure upgrade: the structure files can change while the version
// stays the same.
QString RevisioneStruttura();

// Whether archives that carry `versione` and `revisione` must first be brought up to this build's structure: a
// missing or older version, or this version with another or no structure revision.
bool DaAggiornare(const QString& versione, const QString& revisione);

// Whether both databases of every company of the folder (`ge.DirIni`, the companies' folders in `dati`) hold every
// table, field, index and view of this build's templates (`templates` in the program's folder). False when that
// cannot be told: no company, a file missing or keyed.
bool ArchiviCompleti(Globale& ge, const QString& dati);

// Brings into the working folder's layout folder (`ge.DirIni`/Ini) the layouts the program ships (`templates/ini` in
// the program's folder): a layout that is not there yet is copied, and a copy still equal to a version shipped before
// (the list `FileVersioniModelli` beside them) is replaced by the one shipped now, so that a layout a later build
// adds or changes reaches a folder laid out by an earlier one. A copy the user changed is left as it is (the upgrade
// brings shipped layouts up to date). Gives how many were copied or replaced.
inline constexpr char FileVersioniModelli[] = "layout-versions.txt";
int CopiaModelliMancanti(Globale& ge);

// False when the program must end: no data folder or archives older than the program (the structure upgrade
// program is started), login or company selection given up, or an error already shown. Until a company is open
// the rights level in force is 0.
bool Start(Globale& ge, const QString& appExeName, MainFrame* mdFrm, bool selezArchiviSubito, bool login, bool toolBarx,
           bool nuovaSelezioneArchivi, const QString& appPathx);

// Negative, zero or positive as version `a` is older, equal or newer than `b`. Versions compare by their dotted
// numbers ("49.2" equals "049.2", "049.10" is newer than "049.9"); anything that is not such a number compares as
// text, after every number.
int ConfrontaVersioni(const QString& a, const QString& b);

// Starts a tool of the suite (Velpino, Update, Dunmare, Orlevant) from the program folder, without arguments and
// without waiting for it. False when it could not be started.
bool AvviaProgramma(Globale& ge, const QString& nome);

// Tests replace the launcher so that nothing is really started; an empty function restores the real one.
using Launcher = std::function<bool(const QString& programPath)>;
void setLauncherForTests(Launcher launcher);

} // namespace quendal
