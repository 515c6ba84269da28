/*
 * Runs the set-up rules, and once the window, against real temporary folders with the dialogs
 * scripted in advance. The fixture builds an old working folder with companies that pass or fail
 * for different reasons, then copies it to n, the folder the tests offer as the new one. A typical
 * test scripts the expected messages in order, runs Esegui_Click and compares the outcome, the
 * registered folder and the files on disk. Hash snapshots taken before a run show what it wrote.
 */
#include "tools/Dunmare/DunmareFrm.h"
#include "tools/Dunmare/NetworkSetup.h"

#include "platform/IniFile.h"
#include "platform/Settings.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"
#include "tools/shared/ToolWindow.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

using dunmare::NetworkSetup;
using platform::Answer;
using testing_support::ScriptedDialogs;
using testing_support::TempCompany;

namespace {

// Creates the parent folders as needed. ASSERT_TRUE leaves only this helper, not the calling test,
// and requires it to return void. The content is on disk after the return, when f is destroyed and
// closed.
void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Folders are created on their own, so empty ones are copied as well. QFile::copy refuses to
// overwrite, so the target must not hold the same files yet.
void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Cutting off the length of from leaves the relative part with its leading slash, such as
        // /Contabilita/Prova.ini.
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            ASSERT_TRUE(QFile::copy(path, target)) << path.toStdString();
    }
}

// Every file under `root` with a hash of its content: two snapshots differ when a file came, went or changed.
QMap<QString, QString> snapshot(const QString& root) {
    // Keys are relative to root and begin with a slash; the tests look up single files by them.
    // Folders have no entry, so an empty folder that came or went does not show.
    QMap<QString, QString> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files.insert(path.mid(root.size()),
                     QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()));
    }
    return files;
}

// Returns the value in its own case, so a test can tell a rewritten Cont32.Mdb from an entry left
// as Cont32.mdb.
QString entry(const QString& ini, const char* key) {
    return platform::IniFile(ini).read(QStringLiteral("Archivi"), QString::fromLatin1(key));
}

// The closing word of the first question is enough to script it;
// NoAtTheFirstWarningEndsWithoutChecking compares the whole text.
const QString Warning = QStringLiteral("PROSEGUO");

} // namespace

// A working folder O with companies whose entries point in several ways, copied by the user to a shared folder N.
class DunmareTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString o = fx.workDir();
        // One of the items VerificaCartelleInKj requires; without it a run would stop before the
        // companies are examined.
        writeFile(fx.usersDir() + "/Drosil.ini", "[Menu]\r\n");
        // Prova: the accounting database by the old folder's full path, the due dates by the bare name.
        platform::IniFile(fx.companyIniPath()).write("Archivi", "Contabilita", o + "/Prova/Cont32.mdb");
        // Ditta1: Windows paths on another drive; Ditta: entries in a folder whose name only ends with its name.
        addCompany("Ditta1", "C:\\Altro\\DITTA1\\CONT32.MDB", "C:\\Altro\\Ditta1\\Scad32.mdb", "Ditta1");
        // D:\MIADITTA\CONT32.MDB contains DITTA/CONT32.MDB once the separators are unified, so the
        // file looked for is n/DITTA/CONT32.MDB. That one exists, and the company passes.
        addCompany("Ditta", "D:\\MIADITTA\\Cont32.mdb", "D:\\MIADITTA\\Scad32.mdb", "Ditta");
        // Altra: entries in a folder of another name; SenzaScad: no due-date database; Vuota: no entries at all.
        addCompany("Altra", "/srv/Diversa/Cont32.mdb", "/srv/Diversa/Scad32.mdb", "Altra");
        // The first database is found but the second is not, which rejects the company as a whole.
        addCompany("SenzaScad", "Cont32.Mdb", "Scad32.Mdb", "SenzaScad", false);
        writeFile(fx.programIniDir() + "/Vuota.ini", "[Config]\r\nRagSoc1=Vuota\r\n");

        n = share.filePath("Vorelta");
        // The copy comes after the companies are set up, so both folders start with the same
        // settings and databases. The text.txt below exists only in the new folder and must
        // survive the write probe.
        copyTree(o, n);
        writeFile(n + "/text.txt", "un file dell'utente");
    }

    // Writes into the old folder, so it has an effect on n only when called before the copy. One
    // letter is enough as database content, since EsisteFile does not look inside.
    void addCompany(const QString& name, const QString& cont, const QString& scad, const QString& folder,
                    bool withScad = true) {
        platform::IniFile ini(fx.programIniDir() + '/' + name + ".ini");
        ini.write("Archivi", "Contabilita", cont);
        ini.write("Archivi", "Scadenzario", scad);
        writeFile(fx.workDir() + '/' + folder + "/Cont32.mdb", "c");
        if (withScad)
            writeFile(fx.workDir() + '/' + folder + "/Scad32.mdb", "s");
    }

    // The settings file in the new folder, the one a run may rewrite, not its twin in the old
    // folder.
    QString ini(const QString& company) const { return n + "/Contabilita/" + company + ".ini"; }

    // Runs "Esegui" on `folder` after the warning was answered Yes; the dialogs are scripted by the caller.
    NetworkSetup::Outcome run(ScriptedDialogs&, const QString& folder) {
        // A fresh object each time, so no lists are left over from an earlier run. Form_Activate
        // has to come first, because bare database names are expanded with the folder it stores.
        NetworkSetup setup;
        EXPECT_EQ(setup.Form_Activate(), fx.workDir());
        return setup.Esegui_Click(folder);
    }

    TempCompany fx;
    QTemporaryDir share;
    QString n;
};

TEST_F(DunmareTest, PointsTheAcceptedCompaniesIntoTheNewFolderAndMovesNothing) {
    const auto oldFiles = snapshot(fx.workDir());
    const auto newFiles = snapshot(n);

    ScriptedDialogs dialogs;
    dialogs.expectMessage(Warning, Answer::Yes);
    dialogs.expectMessage(QStringLiteral("proseguo"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Lavoro eseguito."));
    EXPECT_EQ(run(dialogs, n), NetworkSetup::Outcome::Ended);

    // Message 0 is the warning, 1 the report with its question, 2 the closing notice.
    const QString report = dialogs.messages().at(1).text;
    EXPECT_TRUE(report.contains("\r\n/SRV/DIVERSA/CONT32.MDB path diverso da ALTRA/CONT32.MDB"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("\r\n/SRV/DIVERSA/SCAD32.MDB path diverso da ALTRA/SCAD32.MDB"));
    // The new folder keeps its spelling while the rest is in capitals, because only the part taken
    // from the entry went through readinifile.
    EXPECT_TRUE(report.contains("\r\n" + n + "/SENZASCAD/SCAD32.MDB non esiste"));
    // Vuota has no entry, so the place of the path in the line is blank.
    EXPECT_TRUE(report.contains("\r\n path diverso da VUOTA/CONT32.MDB"));
    EXPECT_TRUE(report.endsWith("\r\n(i percorsi dei files con path errato o inesistenti non verranno modificati!)"
                                "\r\n\r\nproseguo"));
    // Accepted companies leave no line in the report. The slash after DITTA1 and DITTA ties the
    // search to a database path.
    EXPECT_FALSE(report.contains("PROVA") || report.contains("DITTA1/") || report.contains("DITTA/"))
        << report.toStdString();
    EXPECT_EQ(dialogs.messages().at(1).defaultButton, 1) << "No is the default";

    EXPECT_EQ(platform::Settings::get("vorelta", "INI", "dirtxt"), n);
    // The three began with a full path, a path on another drive and a folder that only ends with
    // the name; afterwards they hold the same bare names.
    for (const char* company : {"Prova", "Ditta1", "Ditta"}) {
        EXPECT_EQ(entry(ini(company), "Contabilita"), "Cont32.Mdb") << company;
        EXPECT_EQ(entry(ini(company), "Scadenzario"), "Scad32.Mdb") << company;
    }
    EXPECT_EQ(entry(ini("Altra"), "Contabilita"), "/srv/Diversa/Cont32.mdb");

    // The old folder is untouched; in the new one only the accepted companies' settings changed, and the user's
    // own text.txt is still there.
    EXPECT_EQ(snapshot(fx.workDir()), oldFiles);
    // The three files must differ from before. Their old hashes are then put back, so the last
    // comparison covers the rest of the folder at once: nothing else added, removed or changed.
    auto after = snapshot(n);
    for (const char* changed : {"/Contabilita/Prova.ini", "/Contabilita/Ditta1.ini", "/Contabilita/Ditta.ini"}) {
        EXPECT_NE(after.value(changed), newFiles.value(changed)) << changed;
        after[changed] = newFiles.value(changed);
    }
    EXPECT_EQ(after, newFiles);
}

// A company's settings planted in the new folder as a link to a file elsewhere: no company of the folder, neither
// checked nor rewritten.
TEST_F(DunmareTest, ALinkAmongTheCompaniesSettingsIsLeftOut) {
    const QString outside = share.filePath("Esterna.ini");
    // Entries and databases are valid on purpose, so being a link is the one reason left for
    // leaving the company out.
    writeFile(outside, "[Archivi]\r\nContabilita=Cont32.Mdb\r\nScadenzario=Scad32.Mdb\r\n");
    writeFile(n + "/Esterna/Cont32.mdb", "c");
    writeFile(n + "/Esterna/Scad32.mdb", "s");
    ASSERT_TRUE(QFile::link(outside, ini("Esterna")));
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    // Closed here so that the open after the run reads from the start again.
    f.close();

    ScriptedDialogs dialogs;
    dialogs.expectMessage(Warning, Answer::Yes);
    dialogs.expectMessage(QStringLiteral("proseguo"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Lavoro eseguito."));
    EXPECT_EQ(run(dialogs, n), NetworkSetup::Outcome::Ended);
    // Not even a refusal line: listFiles did not return the link, so no check ever saw it.
    EXPECT_FALSE(dialogs.messages().at(1).text.contains("ESTERNA"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // The link itself must remain too, not be replaced by a regular file of the same name.
    EXPECT_TRUE(QFileInfo(ini("Esterna")).isSymLink());
}

// A company folder of the new folder that is a link outside it: its databases would be the user's files there, so
// the company is left out, named in the report by the company opening's own words.
TEST_F(DunmareTest, ACompanyFolderLinkedOutsideIsLeftOutAndNamed) {
    // Both databases exist behind the link and stat follows links, so EsisteFile finds them. The
    // rejection can therefore come only from companyArchives.
    writeFile(share.filePath("privato/Cont32.mdb"), "c");
    writeFile(share.filePath("privato/Scad32.mdb"), "s");
    ASSERT_TRUE(QFile::link(share.filePath("privato"), n + "/Esterna"));
    writeFile(ini("Esterna"), "[Archivi]\r\nContabilita=Cont32.Mdb\r\nScadenzario=Scad32.Mdb\r\n");

    ScriptedDialogs dialogs;
    dialogs.expectMessage(Warning, Answer::Yes);
    dialogs.expectMessage(QStringLiteral("proseguo"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Lavoro eseguito."));
    // Built here instead of through run(), because the lists of the object are examined after the
    // run.
    NetworkSetup setup;
    ASSERT_EQ(setup.Form_Activate(), fx.workDir());
    EXPECT_EQ(setup.Esegui_Click(n), NetworkSetup::Outcome::Ended);
    const QString report = dialogs.messages().at(1).text;
    EXPECT_TRUE(report.contains("\r\nIl file delle impostazioni della ditta '" + ini("Esterna") +
                                "' indica come archivio '" + n +
                                "/Esterna/Cont32.mdb', che non è nella cartella dei "
                                "dati '" +
                                n + "': la ditta non può essere aperta."))
        << report.toStdString();
    // The position in companyFiles() is also the position in accepted(). It is looked up by name,
    // so the test does not depend on the sort order.
    const qsizetype at = setup.companyFiles().indexOf(QStringLiteral("Esterna.ini"));
    ASSERT_GE(at, 0);
    EXPECT_FALSE(setup.accepted()[size_t(at)]);
    // One refused company does not hold back the others of the same run.
    EXPECT_TRUE(setup.accepted()[size_t(setup.companyFiles().indexOf(QStringLiteral("Prova.ini")))]);
}

TEST_F(DunmareTest, WithEveryCompanyFailingNothingIsWritten) {
    // These are the three companies that otherwise pass. A company needs both databases, so taking
    // away one is enough, and the rest of the fixture's companies fail already.
    for (const char* company : {"Prova", "Ditta1", "Ditta"})
        QFile::remove(n + '/' + QLatin1String(company) + "/Scad32.mdb");
    const auto before = snapshot(n);
    ScriptedDialogs dialogs;
    dialogs.expectMessage(Warning, Answer::Yes);
    // The script has no question after this: with nobody accepted, the user is told and not asked
    // whether to go on.
    dialogs.expectMessage(
        QStringLiteral("impossibile completare l'operazione: nessuna ditta con il path corretto\r\n"));
    EXPECT_EQ(run(dialogs, n), NetworkSetup::Outcome::Stopped);
    EXPECT_EQ(platform::Settings::get("vorelta", "INI", "dirtxt"), fx.workDir());
    EXPECT_EQ(snapshot(n), before);
}

TEST_F(DunmareTest, ASettingsStoreThatCannotBeWrittenIsReportedAndTheOldFolderStays) {
    // The old folder must be read while the store still works; Form_Activate would not find it
    // afterwards.
    NetworkSetup setup;
    ASSERT_EQ(setup.Form_Activate(), fx.workDir());
    // The store's folder is a file from now on: the store cannot be written.
    writeFile(share.filePath("bloccato"), "x");
    // A path below a regular file cannot be created, not even by the superuser.
    platform::Settings::setStoreFileForTests(share.filePath("bloccato/settings.ini"));
    ScriptedDialogs dialogs;
    dialogs.expectMessage(Warning, Answer::Yes);
    dialogs.expectMessage(QStringLiteral("proseguo"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("La nuova cartella di lavoro non è stata registrata: impossibile scrivere le "
                                         "impostazioni del programma"));
    // Registration is the last write of a run, so the report question has already been answered
    // when this failure shows.
    EXPECT_EQ(setup.Esegui_Click(n), NetworkSetup::Outcome::Stopped);
    EXPECT_TRUE(dialogs.messages().back().text.endsWith("La cartella di lavoro resta " + fx.workDir()));
    // Back to the real store before reading, to show that it still names the old folder.
    platform::Settings::setStoreFileForTests(fx.settingsFilePath());
    EXPECT_EQ(platform::Settings::get("vorelta", "INI", "dirtxt"), fx.workDir());
}

TEST_F(DunmareTest, NoToTheReportChangesNothing) {
    const auto before = snapshot(n);
    ScriptedDialogs dialogs;
    dialogs.expectMessage(Warning, Answer::Yes);
    dialogs.expectMessage(QStringLiteral("proseguo"), Answer::No);
    // No at this point gives Stopped, unlike No at the first warning, so the window would stay
    // open.
    EXPECT_EQ(run(dialogs, n), NetworkSetup::Outcome::Stopped);
    EXPECT_EQ(platform::Settings::get("vorelta", "INI", "dirtxt"), fx.workDir());
    EXPECT_EQ(snapshot(n), before);
}

TEST_F(DunmareTest, StopsOnAMissingOrIncompleteFolder) {
    // Two removals lead to three lines in the last case: the Ini folder takes its Ini.ini along.
    QFile::remove(n + "/Utenti/Drosil.ini");
    QDir(n + "/Contabilita/Ini").removeRecursively();
    struct Case {
        QString folder;
        QString message;
        NetworkSetup::Outcome outcome;
    };
    // The cases follow the order of the checks: no folder given, a folder that is not there, a
    // folder with gaps. In the last one the write probe has to pass first, since it runs before
    // the search for items.
    const Case cases[] = {
        {{}, "impostare la cartella", NetworkSetup::Outcome::FocusField},
        {n + "/manca",
         "la cartella " + n +
             "/manca non è disponibile: verificare che sia condivisa in lettura e scrittura e "
             "verificare i permessi",
         NetworkSetup::Outcome::Stopped},
        {n,
         "Impossibile completare l'operazione\r\n" + n.toUpper() + "/CONTABILITA/INI mancante\r\n" + n.toUpper() +
             "/CONTABILITA/INI/INI.INI mancante\r\n" + n.toUpper() + "/UTENTI/DROSIL.INI mancante",
         NetworkSetup::Outcome::Stopped},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(Warning, Answer::Yes);
        dialogs.expectMessage(c.message);
        EXPECT_EQ(run(dialogs, c.folder), c.outcome) << c.folder.toStdString();
        // The text is compared in full here, so an extra or missing line in the list would show.
        EXPECT_EQ(dialogs.messages().back().text, c.message);
        EXPECT_EQ(dialogs.messages().back().title, NetworkSetup::caption());
    }
    EXPECT_EQ(platform::Settings::get("vorelta", "INI", "dirtxt"), fx.workDir());
}

TEST_F(DunmareTest, AFolderThatCannotBeWrittenIsRefused) {
    // Permission bits do not hold back the superuser, so the probe would succeed there.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into any folder";
    // Read and execute rights still let the folder be found, so the run gets past EsisteCartella
    // and fails where the probe file is created.
    QFile::setPermissions(n, QFile::ReadOwner | QFile::ExeOwner);
    ScriptedDialogs dialogs;
    dialogs.expectMessage(Warning, Answer::Yes);
    // 13 is EACCES on Linux, the error mkstemps leaves when the folder refuses a new file.
    dialogs.expectMessage(
        QStringLiteral("13 permesso negato\r\nla cartella sembra non essere correttamente condivisa"));
    EXPECT_EQ(run(dialogs, n), NetworkSetup::Outcome::Stopped);
    // Write permission is given back so that the temporary folder can be cleaned up.
    QFile::setPermissions(n, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(platform::Settings::get("vorelta", "INI", "dirtxt"), fx.workDir());
}

TEST_F(DunmareTest, NoAtTheFirstWarningEndsWithoutChecking) {
    ScriptedDialogs dialogs;
    dialogs.expectMessage(Warning, Answer::No);
    // The empty folder would give FocusField if it were looked at; Ended shows that the question
    // comes before the checks.
    EXPECT_EQ(run(dialogs, {}), NetworkSetup::Outcome::Ended);
    EXPECT_EQ(dialogs.messages().at(0).title, NetworkSetup::title());
    EXPECT_EQ(dialogs.messages().at(0).text,
              "ATTENZIONE: durante l'esecuzione di questa procedura \nNon lanciare altre applicazioni su questo PC\n\n"
              " Verificare che le altre postazioni di lavoro non utilizzino Vorelta \n\nPROSEGUO");
}

TEST_F(DunmareTest, WithoutARegisteredFolderTheProgramEnds) {
    // Removes the value the fixture registered, leaving Form_Activate an empty folder name.
    platform::Settings::remove("vorelta", "INI", "dirtxt");
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Vorelta potrebbe non essere installato su questo computer"));
    EXPECT_EQ(NetworkSetup().Form_Activate(), std::nullopt);
}

TEST_F(DunmareTest, EnterInTheFolderFieldRunsEsegui) {
    dunmare::DunmareFrm window;
    ASSERT_TRUE(window.Form_Activate());
    auto* field = window.findChild<QLineEdit*>("NuovoDirIni");
    field->setText(n);
    window.show();
    ScriptedDialogs dialogs;
    // No is the shortest way to a result: it gives Ended, which the window turns into accept(),
    // and the folder is never touched.
    dialogs.expectMessage(Warning, Answer::No);
    // Return in the field reaches the button because it is the dialog's default one.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(DunmareTest, AnUnexpectedErrorOnAPathIsShownAndCountsAsMissing) {
    // 300 characters exceed the 255 bytes Linux file systems commonly allow for one name. stat
    // then fails with ENAMETOOLONG, 36, instead of reporting the path as missing.
    const QString tooLong = n + '/' + QString(300, 'a');
    ScriptedDialogs dialogs;
    // The leading blank belongs to the message. The same path is tried through both routines to
    // see that each passes on its own name.
    dialogs.expectMessage(" EsisteFile errore " + tooLong + " 36 nome troppo lungo");
    dialogs.expectMessage(" EsisteCartella errore " + tooLong + " 36 nome troppo lungo");
    NetworkSetup setup;
    EXPECT_FALSE(setup.EsisteFile(tooLong));
    EXPECT_FALSE(setup.EsisteCartella(tooLong));
    EXPECT_EQ(dialogs.messages().at(0).title, NetworkSetup::caption());
    // A file or folder that is simply not there says nothing.
    EXPECT_FALSE(setup.EsisteFile(n + "/manca.ini"));
    // Here the path exists, but as a file: stat succeeds and the kind does not match, so the
    // answer is false without a dialog.
    EXPECT_FALSE(setup.EsisteCartella(n + "/Contabilita/Prova.ini"));
}
