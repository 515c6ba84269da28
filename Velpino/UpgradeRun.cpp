/*
 * Brings a working folder and its companies up to the current release. Form_Load finds which
 * folder to propose; Command2_Click does the run: access check, folders, demo company, then
 * settings and databases of each company INI file, shared files and, last, the version stamp. A
 * failed step of the layout ends the run, while a failed company lets the others go on but holds
 * back the stamp. Companies whose archive paths are refused are gathered in escluse_, which leaves
 * the stamp without its revision and adds their names to the closing message.
 */
#include "Velpino/UpgradeRun.h"

#include "Corvasto/Connection.h"
#include "Corvasto/DbError.h"
#include "Corvasto/MissingObjects.h"
#include "Velpino/Accesso.h"
#include "Velpino/ApreDb.h"
#include "Velpino/ConfrontaDatabase.h"
#include "Velpino/DataFixups.h"
#include "Velpino/FixedTables.h"
#include "Velpino/InstallFiles.h"
#include "Velpino/SettingsDefaults.h"
#include "Velpino/SqlHelpers.h"
#include "Velpino/UpgradeSession.h"
#include "platform/CompanyArchives.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

namespace velpino {

namespace {
const QString App = QStringLiteral("Vorelta");
const QString Demo = QStringLiteral("DittaEsempio");

// The registered working folder, held by the door wherever the run learns it, so that nothing beneath it is reached
// through a folder that someone replaced by a link.
QString dirtxt() {
    const QString w = platform::Settings::get(App, QStringLiteral("INI"), QStringLiteral("dirtxt"));
    platform::holdWorkingFolder(w);
    return w;
}
// Saving and holding go together, so that a newly chosen folder is held before anything is made in
// it.
void setDirtxt(const QString& v) {
    platform::Settings::save(App, QStringLiteral("INI"), QStringLiteral("dirtxt"), v);
    platform::holdWorkingFolder(v);
}
} // namespace

UpgradeRun::UpgradeRun(UpgradeSession& session, Places places) : s_(session), p_(std::move(places)) {}
UpgradeRun::~UpgradeRun() = default;

void UpgradeRun::setSource(const QString& folder) {
    // The path is made absolute and cleaned first, so that the same folder written with a trailing
    // slash or with ".." compares as equal. The templates and the demo files are derived from it
    // and must move with it.
    const QString cartella = QDir::cleanPath(QDir(folder).absolutePath());
    if (cartella == p_.source)
        return;
    p_.source = cartella;
    p_.templates = cartella + QStringLiteral("/templates");
    p_.shipped = cartella + QStringLiteral("/demo");
    s_.MemLog(QStringLiteral("cartella sorgente indicata: ") + cartella, false);
}

// Made at the first call with the folder registered at that moment, then kept. Form_Load has to
// come first when the folder is still to be taken from dir.txt.
Accesso& UpgradeRun::accesso() {
    if (!accesso_)
        accesso_ = std::make_unique<Accesso>(s_, dirtxt());
    return *accesso_;
}

QString UpgradeRun::iniFolder(const QString& w) {
    return w + QStringLiteral("/Contabilita");
}
QString UpgradeRun::iniIni(const QString& w) {
    return iniFolder(w) + QStringLiteral("/Ini/Ini.ini");
}

QString UpgradeRun::unavailableMessage(const QString& folder) {
    return QStringLiteral("La cartella ") + folder +
           QStringLiteral(" non è attualmente disponibile o non esiste più\n\n"
                          "Verificare: permessi e condivisione della cartella, che sia acceso il computer dove "
                          "risiede la cartella, di non aver cancellato o spostato o modificato files o cartelle di "
                          "Vorelta");
}

// Three sources in order: the registered folder, the first line of dir.txt in the configuration
// folder, the default. Only the first two count as recorded and are checked for being reachable.
UpgradeRun::StartUp UpgradeRun::Form_Load() {
    InstallFiles f(s_);
    if (dirtxt().isEmpty()) {
        const QString dirTxt = platform::configDir() + QStringLiteral("/dir.txt");
        QString line;
        if (f.EsisteFile(dirTxt, true)) {
            const platform::FileRead r = platform::readFile(dirTxt, platform::cap::Ini);
            if (r.refused)
                s_.MemLog(r.error, true);
            QTextStream in(r.bytes);
            line = in.readLine().trimmed();
        }
        // Without a dir.txt this saves an empty text, so the setting still counts as unset and the
        // file is looked for again at the next start.
        setDirtxt(line);
    }
    StartUp st;
    st.folder = dirtxt();
    if (!st.folder.isEmpty()) {
        st.recorded = true;
        st.available = f.EsisteCartella(st.folder, false);
    } else {
        // The default is only proposed, not registered: Command2_Click registers the folder it is
        // given.
        st.folder = p_.defaultWork;
    }
    return st;
}

// Sets the demo company back to its shipped state. The order matters: the rows of UT are read
// before the template is copied over Cont32.mdb, and put back after the shipped rows are in. False
// ends the whole run.
bool UpgradeRun::CopiaArchiviDemo(const QString& w) {
    s_.step();
    InstallFiles f(s_);
    SettingsDefaults d(s_, f, p_.documents, p_.shipped);
    const QString folder = w + QLatin1Char('/') + Demo;
    f.CreaCartella(folder, false);
    // The demo's users outlive its reset: emptying UT would also switch its login off.
    QList<QVariantMap> utenti;
    if (QFileInfo(resolve(folder + QStringLiteral("/Cont32.mdb"))).isFile()) {
        try {
            // The handle lives only in this block, so it is gone before the template is copied
            // over the same file.
            Db db = ApreDb(s_, folder + QStringLiteral("/Cont32.mdb"));
            if (!db)
                return false;
            utenti = rowsOf(*db, QStringLiteral("UT"));
        } catch (const corvasto::DbError& e) {
            s_.MemLog(QString::number(e.number()) + QLatin1Char(' ') + e.description() +
                          QStringLiteral("\nfunz. CopiaArchiviDemo \n") + folder,
                      true);
            return false;
        }
    }
    // Without its databases there is no demo company: the run stops here.
    if (!f.CopiaFile(p_.templates + QStringLiteral("/Cont32.mdb"), folder + QStringLiteral("/Cont32.mdb")) ||
        !f.CopiaFile(p_.templates + QStringLiteral("/Scad32.mdb"), folder + QStringLiteral("/Scad32.mdb")))
        return false;
    // The result is not looked at: a demo company without its logo is no reason to stop.
    f.CopiaFile(p_.shipped + QStringLiteral("/logo.jpg"), folder + QStringLiteral("/logo.jpg"));
    if (!d.CreaFileIni(iniFolder(w) + QLatin1Char('/') + Demo + QStringLiteral(".ini")))
        return false;
    // Each database of the demo company gets its shipped rows.
    const std::pair<QString, QString> dati[] = {
        {QStringLiteral("/Cont32.mdb"), QStringLiteral("/DittaEsempio.sql")},
        {QStringLiteral("/Scad32.mdb"), QStringLiteral("/DittaEsempioScad.sql")}};
    for (const auto& [archivio, righe] : dati) {
        const QString percorso = folder + archivio;
        try {
            Db db = ApreDb(s_, percorso);
            if (!db)
                return false;
            const platform::FileRead script = platform::readFile(p_.shipped + righe, platform::cap::Text);
            // Raised as a database error so that the catch below logs an unreadable script with
            // the database's path, just like a failed statement.
            if (!script.ok())
                throw corvasto::DbError(corvasto::err::FileNotFound, script.error);
            const QStringList statements = splitScript(QString::fromUtf8(script.bytes));
            // One transaction for each database: it gets all its rows or none. If the second
            // database fails, the first keeps what was already committed.
            inTransaction(s_.engine, [&] {
                for (const QString& sql : statements)
                    db->Execute(sql);
                // columnsOf gives upper-case names, hence LOGO, and an empty list for a database
                // without this table, which is then passed over.
                if (columnsOf(*db, QStringLiteral("TipiFattureCli")).contains(QStringLiteral("LOGO")))
                    db->Execute(QStringLiteral("UPDATE TipiFattureCli SET logo = 'logo.jpg'"));
                // Only the accounting database had its users kept. insertRow passes over the
                // columns that the new template does not have, so rows from an older structure
                // still go in.
                if (archivio == QLatin1String("/Cont32.mdb"))
                    for (const QVariantMap& u : std::as_const(utenti))
                        insertRow(*db, QStringLiteral("UT"), u);
            });
        } catch (const corvasto::DbError& e) {
            s_.MemLog(QString::number(e.number()) + QLatin1Char(' ') + e.description() +
                          QStringLiteral("\nfunz. CopiaArchiviDemo \n") + percorso,
                      true);
            return false;
        }
    }
    // Like the logo, these texts may fail to copy without failing the demo.
    for (const char* notes :
         {"NoteFinaliOrdOC.txt", "NoteFinaliOrdFC.txt", "NoteFinaliOrdOF.txt", "Varie1EC.txt", "Varie4EC.txt"})
        f.CopiaFile(p_.shipped + QLatin1Char('/') + QString::fromLatin1(notes),
                    folder + QLatin1Char('/') + QString::fromLatin1(notes));
    return true;
}

// Whether both databases hold every table, field, index and view of their templates. A protected database is
// opened first, which asks its password once for the run; nothing is written.
bool UpgradeRun::strutturaCompleta(const QString& company, const QString& cont, const QString& contTpl,
                                   const QString& scad, const QString& scadTpl) {
    // The password prompt names the company, as the comparison's does.
    const auto caption = [this](const QString& text) {
        s_.runCaption = text;
        if (s_.onCaption)
            s_.onCaption();
    };
    caption(QStringLiteral("Ditta: ") + company);
    // Called on the spot, so that each early return still reaches the line that puts the caption
    // back.
    const auto completa = [&] {
        for (const auto& [db, tpl] : {std::pair{cont, contTpl}, std::pair{scad, scadTpl}}) {
            const corvasto::FileFacts facts = corvasto::factsOf(db);
            if (!facts.exists)
                return false;
            // Only a file that is not plain has to be opened: that makes its password known to the
            // session before passwordFor is asked for it below.
            if (!facts.plain && !ApreDb(s_, db))
                return false;
            // No answer counts as incomplete, just like a list with something in it; the company
            // then goes through the full upgrade.
            const auto manca = corvasto::missingObjects(db, resolve(tpl), s_.passwordFor(db));
            if (!manca || !manca->isEmpty())
                return false;
        }
        return true;
    }();
    caption(QStringLiteral("Esegui"));
    return completa;
}

// One company: settings, image folders, then both databases. False when any of its steps failed.
bool UpgradeRun::aggiornaDitta(const QString& w, const QString& N) {
    InstallFiles f(s_);
    SettingsDefaults d(s_, f, p_.documents, p_.shipped);
    const QString ini = iniFolder(w) + QLatin1Char('/') + N;
    // The company's name is the INI file's name without its ending in whatever case: Ditta2000.INI
    // gives Ditta2000, which is also the name of its folder.
    const QString company = N.left(N.indexOf(QStringLiteral(".ini"), 0, Qt::CaseInsensitive));
    const QString folder = w + QLatin1Char('/') + company;
    const QString contTpl = p_.templates + QStringLiteral("/Cont32.mdb");
    const QString scadTpl = p_.templates + QStringLiteral("/Scad32.mdb");
    // The two databases are where the INI file's Archivi section says. The paths are checked
    // against the company's folder and the working folder before any use.
    const platform::CompanyArchives archivi = platform::companyArchives(
        ini, f.readinifile(QStringLiteral("Archivi"), QStringLiteral("Contabilita"), ini),
        f.readinifile(QStringLiteral("Archivi"), QStringLiteral("Scadenzario"), ini), folder, w);
    if (!archivi.ok()) {
        // Nothing is opened, made or written beside a file of the user's that a planted INI may name.
        s_.MemLog(QStringLiteral("ditta ") + N + QStringLiteral(" non aggiornata: ") + archivi.refusal, false);
        // True is returned, yet the company is remembered: Command2_Click then stamps the version
        // with an empty revision and names the company to the user.
        escluse_ << company;
        return true; // it does not hold back the others
    }
    const QString& cont = archivi.accounting;
    const QString& scad = archivi.dueDates;
    // The short check is made only when the version is the same and the revision differs. A
    // company with nothing lacking is then left alone; any other goes on to the full upgrade.
    if (altraRevisione_ && strutturaCompleta(company, cont, contTpl, scad, scadTpl)) {
        s_.MemLog(QStringLiteral("ditta ") + N + QStringLiteral(": agli archivi non manca nulla, lasciati come sono"),
                  false);
        return true;
    }
    d.ImmaginiXProdotti(cont, ini);
    const bool contExists = f.EsisteFile(cont, true);
    if (!contExists || !f.EsisteFile(scad, true)) {
        s_.MemLog(QStringLiteral("Impossibile aggiornare la ditta ") + N, true);
        return true; // nothing of it was touched; it does not hold back the others
    }
    // From here on a failure is noted in ok and the next step still runs. A single false is enough
    // to make the company count as failed.
    bool ok = true;
    auto logged = [&](bool done, const QString& db) {
        const QString text = QStringLiteral("ditta ") + N + QStringLiteral(" database ") + db;
        if (done)
            s_.MemLog(text + QStringLiteral(" aggiornato"), false);
        else
            s_.MemLog(text + QStringLiteral(" non aggiornato correttamente"), true);
        ok = ok && done;
    };
    // The comparison with the template comes before the data steps, so that they meet the tables
    // as it leaves them.
    logged(ConfrontaDatabase(s_, contTpl, cont, company).run(), cont);
    DataFixups fix(s_);
    if (!fix.AggiornaCampiVari(cont)) {
        s_.MemLog(QStringLiteral("Agg.campi vari: ditta ") + N + QStringLiteral(" database ") + cont +
                      QStringLiteral(" non aggiornato correttamente"),
                  true);
        ok = false;
    }
    if (!fix.AggiornaDiversi(cont)) {
        s_.MemLog(QStringLiteral("Agg.DIVERSI ditta ") + N + QStringLiteral(" database ") + cont +
                      QStringLiteral(" non aggiornato correttamente"),
                  true);
        ok = false;
    }
    if (!fix.CollegaBolleFatture(cont)) {
        s_.MemLog(QStringLiteral("Collegamento ddt-fatture: ditta ") + N + QStringLiteral(" database ") + cont +
                      QStringLiteral(" non aggiornato correttamente"),
                  true);
        ok = false;
    }
    FixedTables fixed(s_);
    // The call stands before "&& ok" on purpose: the other way round, one earlier failure would
    // short-circuit all the copies that follow.
    ok = fixed.CopiaDatiCodiciCausaliTrasporto(contTpl, cont) && ok;
    ok = fixed.CopiaDatiTrasporto(contTpl, cont) && ok;
    ok = fixed.CopiaDatiCategorieFisse(contTpl, cont) && ok;
    ok = fixed.CopiaDatiRitenute(contTpl, cont) && ok;
    ok = fixed.ModificaCausaliFisse(contTpl, cont) && ok;
    ok = fixed.CopiaDatiTipiOperazioni(contTpl, cont) && ok;
    ok = fixed.CopiaDatiRighiCollegamento(contTpl, cont) && ok;
    ok = fixed.CopiaDatiTipiDocumento(contTpl, cont) && ok;
    logged(ConfrontaDatabase(s_, scadTpl, scad, company).run(), scad);
    // Both databases take this step, the second one only now because its comparison has just been
    // done.
    for (const QString& db : {cont, scad})
        if (!fix.DateSenzaOra(db)) {
            s_.MemLog(QStringLiteral("Date senza ora: ditta ") + N + QStringLiteral(" database ") + db +
                          QStringLiteral(" non aggiornato correttamente"),
                      true);
            ok = false;
        }
    // For the other companies this step is left out, so their banks are not touched by it.
    if (SettingsDefaults::isDemoIni(ini))
        ok = fixed.CopiaDatiBanche(scadTpl, scad) && ok;
    return ok;
}

// cartellaTi counts only while no folder is registered; otherwise the registered one is used. With
// `unattended` the notice and the closing question are left out, and the main program is started
// as if the answer had been yes.
bool UpgradeRun::Command2_Click(const QString& cartellaTi, bool unattended) {
    auto& dialogs = platform::dialogs();
    // Comes before the first file or setting is written, so a refused user leaves everything as it
    // was.
    if (!accesso().consentito()) {
        s_.MemLog(QStringLiteral("Aggiornamento NON eseguito: gli archivi hanno utenti, accedere come utente di "
                                 "livello 99"),
                  true);
        return false;
    }
    InstallFiles f(s_);
    SettingsDefaults d(s_, f, p_.documents, p_.shipped);
    s_.step();
    f.CollegamentiDesktop({p_.desktop, p_.applications,
                           platform::Settings::get(App, QStringLiteral("Velpino"), QStringLiteral("Forum"))});
    s_.MemLog(QStringLiteral("cartella dei file forniti: ") + p_.shipped, false);
    // Names from an earlier run of the same object must not show up in this one's message or empty
    // its revision.
    escluse_.clear();

    QString w = dirtxt();
    if (!w.isEmpty()) {
        // True for the same version with another revision. An empty revision, as left by a run
        // that excluded a company, counts as another one, so the next run passes quickly over the
        // companies that are complete.
        altraRevisione_ = f.readinifile(QStringLiteral("Ver"), QStringLiteral("AggiornamentoContabilita"), iniIni(w)) ==
                              s_.versione &&
                          f.readinifile(QStringLiteral("Ver"), QStringLiteral("RevisioneStruttura"), iniIni(w)) !=
                              s_.revisione.toUpper();
        // Up to date only at this version and this build's structure revision: the structure files can change
        // while the version stays.
        if (f.readinifile(QStringLiteral("Ver"), QStringLiteral("AggiornamentoContabilita"), iniIni(w)) ==
                s_.versione &&
            f.readinifile(QStringLiteral("Ver"), QStringLiteral("RevisioneStruttura"), iniIni(w)) ==
                s_.revisione.toUpper()) {
            if (!unattended)
                dialogs.message(QStringLiteral("il programma è già aggiornato, verrà effettuata la verifica degli "
                                               "archivi"),
                                {}, platform::Buttons::Ok, platform::Icon::Information);
            // Being up to date does not end the run. altraRevisione_ is false in this case, so the
            // companies get the full comparison and not the short check.
            s_.MemLog(QStringLiteral("già aggiornato, rieseguo"), false);
        } else if (f.EsisteFile(w + QStringLiteral("/ditta/scad32.mdb"), true) &&
                   f.EsisteFile(w + QStringLiteral("/ditta2000/cont32.mdb"), true)) {
            // With databases in these two folders, the INI folder is made and gets the shipped
            // Ditta2000.ini, if there is one, so that the loop over the INI files below finds that
            // company.
            f.CreaCartella(iniFolder(w), false);
            const QString first = p_.shipped + QStringLiteral("/Ditta2000.ini");
            if (QFileInfo(resolve(first)).isFile())
                f.CopiaFile(first, iniFolder(w) + QStringLiteral("/Ditta2000.ini"));
        }
    } else {
        // The cleaned absolute path is registered, so that it means the same folder whatever the
        // current directory is at the next start.
        w = QDir::cleanPath(QDir(cartellaTi).absolutePath());
        setDirtxt(w);
    }
    s_.setProgressRange(500);

    bool companiesOk = true;
    // Called at once: a failed step can return early and still come to the closing message below.
    const bool laidOut = [&] {
        if (!f.CreaCartella(w, false) || !f.CreaCartella(iniFolder(w), false) ||
            !f.CreaCartella(iniFolder(w) + QStringLiteral("/Ini"), false))
            return false;
        // Before the INI files are listed, so that the demo's own, just written, is among them and
        // the demo is upgraded like the others.
        if (!CopiaArchiviDemo(w))
            return false;
        const QStringList inis = platform::listFiles(resolve(iniFolder(w)), {QStringLiteral("*.ini")});
        for (const QString& N : inis) {
            s_.step();
            if (!d.ModificaFileIni(iniFolder(w) + QLatin1Char('/') + N))
                return false;
            // aggiornaDitta stands first so that it is still called after an earlier company has
            // failed.
            companiesOk = aggiornaDitta(w, N) && companiesOk;
        }
        if (!f.CreaCartella(w + QStringLiteral("/Utenti"), false))
            return false;
        // The file is optional, but once it is there a failed copy ends the run.
        const QString rights = p_.shipped + QStringLiteral("/Drosil.ini");
        if (QFileInfo(resolve(rights)).isFile() && !f.CopiaFile(rights, w + QStringLiteral("/Utenti/Drosil.ini")))
            return false;
        if (!d.ModificaFileIniPuntoIni(iniIni(w)))
            return false;
        // The layout templates the suite ships, where the build puts them beside the template databases.
        QDir layouts(resolve(p_.templates + QStringLiteral("/ini")));
        // Only logged: without the layouts there is nothing to copy and the run goes on.
        if (!layouts.exists())
            s_.MemLog(QStringLiteral("Modelli di stampa non trovati nella cartella ") + layouts.path(), false);
        for (const QString& name :
             platform::listFiles(layouts.path(), {QStringLiteral("*.mod"), QStringLiteral("*.eticf")}))
            if (!f.CopiaFile(layouts.filePath(name), iniFolder(w) + QStringLiteral("/Ini/") + name))
                return false;
        // What the main program needs of a working folder besides the companies: the help database and the
        // company it proposes at its first start. Both stay as they are once there.
        const QString help = iniFolder(w) + QStringLiteral("/Ini/Lic.mdb");
        if (!QFileInfo(resolve(help)).isFile() && !f.CopiaFile(p_.templates + QStringLiteral("/Lic.mdb"), help))
            return false;
        const QFileInfo defaultCompany(resolve(iniFolder(w) + QStringLiteral("/DittaDefault.txt")));
        // exists() follows links and is false for one whose target is gone, so the link is asked
        // about as well; otherwise the write would go through it. A failed write is only logged.
        if (!defaultCompany.exists() && !defaultCompany.isSymLink())
            if (const QString e = platform::writeFile(defaultCompany.filePath(), "DittaEsempio.ini\r\n"); !e.isEmpty())
                s_.MemLog(e, false);
        // Last of all: the main program starts the upgrade again while the version is older.
        return companiesOk && d.stampVersion(iniIni(w), escluse_.isEmpty());
    }();

    // Empty when no company was left out, so that it can be added to either closing message as it
    // is.
    const QString escluse =
        escluse_.isEmpty()
            ? QString()
            : QStringLiteral("\n\nDitte non aggiornate, perché il loro file delle impostazioni indica archivi fuori "
                             "dalla cartella dei dati o in cartelle diverse: ") +
                  escluse_.join(QStringLiteral(", "));
    if (!laidOut) {
        s_.MemLog(QStringLiteral("Aggiornamento NON eseguito completamente") + escluse, true);
        return false;
    }
    s_.finishProgress();
    s_.MemLog(QStringLiteral("Aggiornamento eseguito") + escluse, !unattended);
    // The order spares an unattended run the question. The help is for a user at the screen only,
    // and both hooks are called only when they are set.
    if (unattended || dialogs.message(QStringLiteral("Aprire il programma adesso"), {}, platform::Buttons::YesNo) ==
                          platform::Answer::Yes) {
        if (openHelp && !unattended)
            openHelp(QStringLiteral("ZZGeneral-QvHelp1"));
        if (startMainProgram)
            startMainProgram();
    }
    return true;
}

// The program is detached, so it goes on after this one ends, and it starts in the home folder
// instead of inheriting the upgrade's current one. True means that it was started, not that it
// ended well.
bool UpgradeRun::avviaProgramma(const QString& program) {
    QProcess p;
    p.setProgram(program);
    p.setWorkingDirectory(QDir::homePath());
    return p.startDetached();
}

} // namespace velpino
