/*
 * Checks a copied working folder step by step and, once the user agrees, switches the installation
 * over to it. Form_Activate comes first and stores the old folder in old_, which later expands
 * bare database names and appears in the last error message. Esegui_Click then asks, tests write
 * access, looks for the required items and examines the companies; the first failing step ends the
 * run. The company check leaves its results in files_ and accepted_, two lists with matching
 * indexes, and the writing loop uses them to choose the settings files to change. The new folder
 * is registered last.
 */
#include "tools/Dunmare/NetworkSetup.h"

#include "platform/CompanyArchives.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "tools/shared/ToolWindow.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace dunmare {

namespace {

const QString CrLf = QStringLiteral("\r\n");

void say(const QString& text, const QString& title) {
    platform::dialogs().message(text, title);
}

// The value of a key as the tools read it: 99 characters at most, in capitals.
QString readinifile(const QString& sezione, const QString& nomeriga, const QString& inifile) {
    // Capitals on the way out let the callers compare with CONT32.MDB or a company name whatever
    // the spelling in the file. A missing key comes back as an empty string.
    return platform::IniFile(platform::findPath(inifile)).read(sezione.toUpper(), nomeriga, {}, 100).toUpper();
}

} // namespace

std::optional<QString> NetworkSetup::Form_Activate() {
    old_ = tools::registeredWorkFolder();
    if (old_.isEmpty()) {
        say(QStringLiteral("Vorelta potrebbe non essere installato su questo computer: per eseguire questa procedura è "
                           "necessario che il programma sia presente sul pc"),
            title());
        return std::nullopt;
    }
    return old_;
}

// Answers for one kind only: a folder asked for as a file gives false, and so does the reverse.
// stat follows links, so a link counts as what it points to. A path that is not there is a quiet
// false, while another error, such as a name that is too long, is first shown with the calling
// routine's name.
bool NetworkSetup::exists(const QString& path, bool folder, const char* routine) const {
    struct stat st {};
    if (::stat(QFile::encodeName(platform::findPath(path)).constData(), &st) == 0)
        return folder ? S_ISDIR(st.st_mode) : !S_ISDIR(st.st_mode);
    // Saved at once, because the calls that build the message may change errno.
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR)
        return false;
    say(QLatin1Char(' ') + QLatin1String(routine) + QStringLiteral(" errore ") + path + QLatin1Char(' ') +
            tools::systemError(err),
        caption());
    return false;
}

bool NetworkSetup::EsisteFile(const QString& NomeFile) const {
    return exists(NomeFile, false, "EsisteFile");
}

bool NetworkSetup::EsisteCartella(const QString& NomeCart) const {
    return exists(NomeCart, true, "EsisteCartella");
}

bool NetworkSetup::TestLettScritt(const QString& folder) const {
    // The probe gets a name no file has yet, so that no file of the user's is ever overwritten or deleted.
    QByteArray name = QFile::encodeName(platform::findPath(folder) + QStringLiteral("/text-XXXXXX.txt"));
    int err = 0;
    // The 4 is the length of ".txt", which mkstemps must leave alone behind the six X's. It writes
    // the chosen name back into the buffer, and unlink below relies on that.
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0) {
        err = errno;
    } else {
        const char line[] = "TEST\r\n";
        // sizeof counts the closing zero byte, so 6 of the 7 bytes are written. Close and unlink
        // run even after a failed write, and their !err tests keep the first error for the
        // message.
        if (::write(fd, line, sizeof line - 1) != static_cast<ssize_t>(sizeof line - 1))
            err = errno ? errno : EIO;
        if (::close(fd) != 0 && !err)
            err = errno;
        if (::unlink(name.constData()) != 0 && !err)
            err = errno;
    }
    if (!err)
        return true;
    say(tools::systemError(err) + CrLf +
            QStringLiteral("la cartella sembra non essere correttamente condivisa con tutti i "
                           "privilegi"),
        caption());
    return false;
}

bool NetworkSetup::VerificaCartelleInKj(const QString& DirIni) const {
    struct Item {
        const char* path;
        bool folder;
    };
    // The empty path stands for the folder itself. A missing folder also brings a line for what
    // should lie in it: without Contabilita/Ini, the Ini.ini item is reported too.
    static const Item items[] = {{"", true},
                                 {"/Contabilita", true},
                                 {"/Contabilita/Ini", true},
                                 {"/Contabilita/Ini/Ini.ini", false},
                                 {"/Utenti", true},
                                 {"/Utenti/Drosil.ini", false}};
    QString missing;
    // The loop does not stop at the first gap, so the user gets the whole list in one message.
    for (const Item& item : items) {
        const QString path = DirIni + QLatin1String(item.path);
        if (!(item.folder ? EsisteCartella(path) : EsisteFile(path)))
            missing += CrLf + path.toUpper() + QStringLiteral(" mancante");
    }
    if (missing.isEmpty())
        return true;
    say(QStringLiteral("Impossibile completare l'operazione") + missing, caption());
    return false;
}

// Finds where a database should lie in the new folder by keeping the entry's tail from the company
// name on and putting n before it. For company DITTA1, C:\ALTRO\DITTA1\CONT32.MDB becomes
// n/DITTA1/CONT32.MDB, whatever its drive or parent folder was. An entry without that tail is
// reported and looked for as written, but stays rejected even if that file exists.
bool NetworkSetup::checkDatabase(const QString& n, const QString& iniPath, const QString& file, const QString& company,
                                 const QString& key, const QString& database, QString& report) const {
    QString v = readinifile(QStringLiteral("ARCHIVI"), key, iniPath);
    // The bare default name lies in the company's folder of the working folder.
    if (v == database)
        v = (old_ + QLatin1Char('/') + file.left(file.size() - 4) + QLatin1Char('/') + database).toUpper();
    // Entries may be written with either separator.
    const QString wanted = company + QLatin1Char('/') + database;
    // The search asks for no separator before the company name, so a folder whose name merely ends
    // with it matches too.
    const qsizetype p = platform::nativePath(v).indexOf(wanted);
    bool inPlace = true;
    QString expected;
    if (p >= 0) {
        expected = n + QLatin1Char('/') + platform::nativePath(v).mid(p).left(300);
    } else {
        report += CrLf + v + QStringLiteral(" path diverso da ") + wanted;
        inPlace = false;
        expected = v;
    }
    if (!EsisteFile(expected)) {
        report += CrLf + expected + QStringLiteral(" non esiste");
        inPlace = false;
    }
    return inPlace;
}

bool NetworkSetup::VerificaCont32Scad32(const QString& DirIni) {
    // The expected places keep the folder as typed; the system finds them without regard to case.
    const QString& n = DirIni;
    const QString programDir = platform::findPath(DirIni + QStringLiteral("/Contabilita"));
    // The companies' INI files as regular files only: a planted link is no company of this folder.
    files_ = platform::listFiles(programDir, {QStringLiteral("*.ini")});
    std::stable_sort(files_.begin(), files_.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // From here on files_ must keep its order: accepted_[i] is the verdict on files_[i].
    accepted_.assign(files_.size(), false);

    QString report;
    for (qsizetype i = 0; i < files_.size(); ++i) {
        const QString& file = files_[i];
        const QString company = file.toUpper().left(file.toUpper().indexOf(QStringLiteral(".INI")));
        const QString iniPath = programDir + QLatin1Char('/') + file;
        // Both databases are checked before the verdicts are combined, so a bad first entry does
        // not hide the report lines about the second.
        const bool cont = checkDatabase(n, iniPath, file, company, QStringLiteral("Contabilita"),
                                        QStringLiteral("CONT32.MDB"), report);
        const bool scad = checkDatabase(n, iniPath, file, company, QStringLiteral("Scadenzario"),
                                        QStringLiteral("SCAD32.MDB"), report);
        // What the main program opens once the entries name the bare files, held to its opening's rule.
        const platform::CompanyArchives archivi =
            platform::companyArchives(iniPath, QStringLiteral("Cont32.Mdb"), QStringLiteral("Scad32.Mdb"),
                                      n + QLatin1Char('/') + file.left(file.size() - 4), n);
        if (!archivi.ok())
            report += CrLf + archivi.refusal;
        accepted_[i] = cont && scad && archivi.ok();
    }

    // This also covers a folder without settings files: the search in an empty list ends at end()
    // as well.
    if (std::find(accepted_.begin(), accepted_.end(), true) == accepted_.end()) {
        say(QStringLiteral("impossibile completare l'operazione: nessuna ditta con il path corretto") + CrLf + report,
            caption());
        return false;
    }
    if (!report.isEmpty())
        report +=
            CrLf + QStringLiteral("(i percorsi dei files con path errato o inesistenti non verranno modificati!)");
    // The question comes even when the report is empty. The 1 preselects the second button, No, so
    // a hasty Enter changes nothing.
    return platform::dialogs().message(report + CrLf + CrLf + QStringLiteral("proseguo"), caption(),
                                       platform::Buttons::YesNo, platform::Icon::None, 1) != platform::Answer::No;
}

NetworkSetup::Outcome NetworkSetup::Esegui_Click(const QString& folder) {
    const QString warning = QStringList{QStringLiteral("ATTENZIONE: durante l'esecuzione di questa procedura "),
                                        QStringLiteral("Non lanciare altre applicazioni su questo PC"),
                                        QString(),
                                        QStringLiteral(" Verificare che le altre postazioni di lavoro non utilizzino "
                                                       "Vorelta "),
                                        QString(),
                                        QStringLiteral("PROSEGUO")}
                                .join(QLatin1Char('\n'));
    // No gives Ended rather than Stopped, so the window closes too.
    if (platform::dialogs().message(warning, title(), platform::Buttons::YesNo, platform::Icon::Question) ==
        platform::Answer::No)
        return Outcome::Ended;

    if (folder.isEmpty()) {
        say(QStringLiteral("impostare la cartella"), caption());
        return Outcome::FocusField;
    }
    if (!EsisteCartella(folder)) {
        say(QStringLiteral("la cartella ") + folder +
                QStringLiteral(" non è disponibile: verificare che sia condivisa in lettura e scrittura e verificare i "
                               "permessi"),
            caption());
        return Outcome::Stopped;
    }
    // The chain stops at the first failure. The company check has to come last: it fills the two
    // lists used below and closes with the user's final consent.
    if (!TestLettScritt(folder) || !VerificaCartelleInKj(folder) || !VerificaCont32Scad32(folder))
        return Outcome::Stopped;

    // The companies' entries first: a settings file that cannot be written stops the run before the new folder is
    // registered, so the installation never works on a folder whose companies still point elsewhere.
    const QString programDir = platform::findPath(folder + QStringLiteral("/Contabilita"));
    for (qsizetype i = 0; i < files_.size(); ++i) {
        if (!accepted_[i])
            continue;
        platform::IniFile ini(programDir + QLatin1Char('/') + files_[i]);
        // Bare names no longer tie an entry to one place; a later run expands them with the folder
        // registered by then. If the first write fails the second is not tried, and files done in
        // earlier rounds keep their new entries.
        if (!ini.write(QStringLiteral("Archivi"), QStringLiteral("Contabilita"), QStringLiteral("Cont32.Mdb")) ||
            !ini.write(QStringLiteral("Archivi"), QStringLiteral("Scadenzario"), QStringLiteral("Scad32.Mdb"))) {
            say(QStringLiteral("impossibile scrivere il file ") + ini.path() + CrLf +
                    QStringLiteral("la cartella sembra non essere correttamente condivisa con tutti i privilegi"),
                caption());
            return Outcome::Stopped;
        }
    }
    // old_ still holds the folder read by Form_Activate, so the message can name the one that
    // stays in force.
    if (!tools::saveRegisteredWorkFolder(folder)) {
        say(QStringLiteral("La nuova cartella di lavoro non è stata registrata: ") + tools::settingsNotWritten() +
                CrLf + QStringLiteral("La cartella di lavoro resta ") + old_,
            caption());
        return Outcome::Stopped;
    }
    say(QStringLiteral("Lavoro eseguito.") + CrLf +
            QStringLiteral("Aprire Vorelta e modificare, se necessario, i percorsi dei file con il logo azienda da "
                           "stampare sui documenti."),
        caption());
    return Outcome::Ended;
}

} // namespace dunmare
