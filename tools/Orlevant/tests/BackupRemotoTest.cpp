// The backup service end to end: a real FTP server, the account database through ODBC, the company's working
// folder. Backups arrive whole or are reported failed; restores write only what was checked.
#include "tools/Orlevant/BackupRemoto.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Cripta.h"
#include "platform/IniFile.h"
#include "platform/InstanceGuard.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/Settings.h"
#include "testing/OtherWorkstation.h"
#include "tools/Orlevant/ZipFolder.h"
#include "tools/Orlevant/tests/OrlevantWorld.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>
#include <zip.h>

namespace {

using namespace orlevant;
using namespace orlevant_test;
using platform::Answer;

class OrlevantBackup : public OrlevantWorld {
protected:
    // Logged in as the test user; false (with the test failed) otherwise.
    bool login(BackupRemoto& b) {
        const bool ok = b.Accedi(QStringLiteral(" 007 "), kPassword);
        EXPECT_TRUE(ok);
        EXPECT_EQ(dialogs.pending(), 0u);
        return ok;
    }
    QMap<QString, QByteArray> workingFolderAsBackedUp() {
        auto s = snapshot(company.workDir());
        for (auto it = s.begin(); it != s.end();)
            it = it.key().endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive) ||
                         it.key().endsWith(QLatin1String(".tmp2"), Qt::CaseInsensitive) ||
                         it.key().endsWith(QLatin1String(".lck"))
                     ? s.erase(it)
                     : std::next(it);
        return s;
    }
    // Puts a backup file on the server with the given modification time.
    void placeBackup(const QString& name, const QByteArray& bytes, const QDateTime& when) {
        writeFile(userFolder() + QLatin1Char('/') + name, bytes);
        QFile f(userFolder() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
};

TEST_F(OrlevantBackup, LoginRefusesBadCodesWrongPasswordsAndPasswordsStoredInClear) {
    addAccount(8, QStringLiteral("in chiaro"), 3, 100);
    const struct {
        const char* code;
        QString password;
        const char* message;
    } cases[] = {
        {"abc", kPassword, "Codice utente errato"},
        {"../7", kPassword, "Codice utente errato"},
        {"7", QStringLiteral("sbagliata"), "Codice utente o password errato"},
        {"9", kPassword, "Codice utente o password errato"},
        {"8", QStringLiteral("in chiaro"), "Codice utente o password errato"},
    };
    for (const auto& c : cases) {
        BackupRemoto b;
        dialogs.expectMessage(QString::fromUtf8(c.message));
        EXPECT_FALSE(b.Accedi(QString::fromUtf8(c.code), c.password)) << c.code;
        EXPECT_FALSE(b.terminare());
    }
    EXPECT_FALSE(QDir(ftp.root()).exists(kCode)) << "the server was reached without a valid login";
}

TEST_F(OrlevantBackup, EncryptedBackupRestoredIntoANewFolderIsByteForByte) {
    BackupRemoto b;
    ASSERT_TRUE(login(b));
    EXPECT_TRUE(b.elenco().isEmpty());
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    ASSERT_TRUE(b.NuovoBackup(QStringLiteral("segreto")));
    ASSERT_EQ(b.elenco().size(), 1);
    const QString name = b.elenco().first().Nome;
    EXPECT_TRUE(BackupRemoto::nomeValido(name));
    EXPECT_EQ(backupsOnServer(), QStringList{name});
    QFile stored(userFolder() + QLatin1Char('/') + name);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_FALSE(stored.readAll().startsWith("PK")) << "sent unencrypted";

    ASSERT_TRUE(b.Preleva(name, QStringLiteral("segreto")));
    EXPECT_EQ(b.destinazione, b.W());
    EXPECT_TRUE(b.contenuto().join(QLatin1Char('\n')).contains(QStringLiteral("Documenti/fattura 1.pdf")));
    const QString target = scratch.filePath(QStringLiteral("ripristinata"));
    b.destinazione = target;
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    ASSERT_TRUE(b.Ripristina());
    EXPECT_EQ(snapshot(target), workingFolderAsBackedUp());
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("ripristinata"), QStringLiteral("servizio.db")}))
        << "work folders left beside the destination";
}

TEST_F(OrlevantBackup, RestoreOverTheWorkingFolderKeepsItsFormerContentAside) {
    BackupRemoto b;
    ASSERT_TRUE(login(b));
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    ASSERT_TRUE(b.NuovoBackup({}));
    const auto backedUp = workingFolderAsBackedUp();
    writeFile(company.workDir() + QStringLiteral("/Utenti/Drosil.ini"), "cambiato");
    writeFile(company.workDir() + QStringLiteral("/nuovo.txt"), "dopo il backup");
    const auto changed = snapshot(company.workDir());

    ASSERT_TRUE(b.Preleva(b.elenco().first().Nome, {}));
    dialogs.expectMessage(QStringLiteral("Il contenuto precedente è conservato in"));
    ASSERT_TRUE(b.Ripristina());
    EXPECT_EQ(snapshot(company.workDir()), backedUp);
    const QString text = dialogs.texts().last();
    const QString aside = text.mid(text.indexOf(QLatin1Char('/')));
    EXPECT_TRUE(aside.startsWith(company.workDir() + QStringLiteral("-prima-del-ripristino-"))) << aside.toStdString();
    EXPECT_EQ(snapshot(aside), changed);
}

TEST_F(OrlevantBackup, WrongEncryptionPasswordOrNoneRestoresNothing) {
    BackupRemoto b;
    ASSERT_TRUE(login(b));
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    ASSERT_TRUE(b.NuovoBackup(QStringLiteral("segreto")));
    const auto before = snapshot(company.workDir());
    dialogs.expectMessage(QStringLiteral("Password errata"));
    EXPECT_FALSE(b.Preleva(b.elenco().first().Nome, QStringLiteral("Segreto")));
    dialogs.expectMessage(QStringLiteral("Il backup è cifrato"));
    EXPECT_FALSE(b.Preleva(b.elenco().first().Nome, {}));
    EXPECT_TRUE(b.contenuto().isEmpty());
    dialogs.expectMessage(QStringLiteral("Selezionare un backup"));
    EXPECT_FALSE(b.Ripristina());
    EXPECT_EQ(snapshot(company.workDir()), before);
}

TEST_F(OrlevantBackup, ADamagedEncryptedBackupIsCalledDamagedAndAWrongPasswordWrong) {
    BackupRemoto b;
    ASSERT_TRUE(login(b));
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    ASSERT_TRUE(b.NuovoBackup(QStringLiteral("segreto")));
    const QString name = b.elenco().first().Nome;
    QFile stored(userFolder() + QLatin1Char('/') + name);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray good = stored.readAll();
    stored.close();
    const auto flipped = [&good](qsizetype at) {
        QByteArray b = good;
        b[at] = static_cast<char>(b[at] ^ 0x20);
        return b;
    };
    const struct {
        const char* what;
        QByteArray bytes;
        QString password;
        const char* message;
    } cases[] = {
        {"wrong password", good, QStringLiteral("Segreto"), "Password errata"},
        {"first chunk damaged", flipped(200), QStringLiteral("segreto"), "il backup è danneggiato"},
        {"header damaged", flipped(20), QStringLiteral("segreto"), "il backup è danneggiato"},
        {"cut short", good.left(good.size() / 2), QStringLiteral("segreto"), "il backup è danneggiato"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(userFolder() + QLatin1Char('/') + name, c.bytes);
        dialogs.expectMessage(QString::fromUtf8(c.message));
        EXPECT_FALSE(b.Preleva(name, c.password));
        EXPECT_TRUE(b.contenuto().isEmpty());
    }
}

TEST_F(OrlevantBackup, BackupsLeaveTheLockFilesOut) {
    writeFile(company.workDir() + QStringLiteral("/.attese.lck"), "attese");
    writeFile(company.workDir() + QStringLiteral("/Stampe/Lavoro.mdb.lck"), "blocchi");
    BackupRemoto b;
    ASSERT_TRUE(login(b));
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    ASSERT_TRUE(b.NuovoBackup({}));
    ASSERT_TRUE(b.Preleva(b.elenco().first().Nome, {}));
    const QString listed = b.contenuto().join(QLatin1Char('\n'));
    EXPECT_TRUE(listed.contains(QFileInfo(company.accountingDbPath()).fileName() + QLatin1Char(' ')))
        << listed.toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral(".lck"), Qt::CaseInsensitive)) << listed.toStdString();
}

TEST_F(OrlevantBackup, BackupWithAParentEntryIsRefusedWithNothingWritten) {
    BackupRemoto b;
    ASSERT_TRUE(login(b));
    const QString forged = scratch.filePath(QStringLiteral("forged.zip"));
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(forged).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_TRUE(z);
    zip_file_add(z, "../fuori.txt", zip_source_buffer(z, "x", 1, 0), 0);
    ASSERT_EQ(zip_close(z), 0);
    QFile::copy(forged, userFolder() + QStringLiteral("/20260101000000.zip"));
    ASSERT_TRUE(b.CaricaElenco());
    const auto before = snapshot(company.workDir());
    const QDir parent(QFileInfo(company.workDir()).path());
    const QStringList beside = parent.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    dialogs.expectMessage(QStringLiteral("nomi di file non ammessi"));
    EXPECT_FALSE(b.Preleva(QStringLiteral("20260101000000.zip"), {}));
    EXPECT_EQ(snapshot(company.workDir()), before);
    EXPECT_EQ(parent.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), beside);
}

TEST_F(OrlevantBackup, CutTransferIsReportedFailedAndLeavesThePreviousBackup) {
    BackupRemoto b;
    ASSERT_TRUE(login(b));
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    ASSERT_TRUE(b.NuovoBackup({}));
    const QStringList first = backupsOnServer();
    const QByteArray firstBytes = snapshot(userFolder()).value(first.value(0));

    ftp.cutUploadsAfter(firstBytes.size() / 2);
    dialogs.expectMessage(QStringLiteral("Errore di trasferimento del backup sul server"));
    EXPECT_FALSE(b.NuovoBackup({}));
    EXPECT_EQ(dialogs.texts().count(QStringLiteral("Fine lavoro")), 1) << "the failed backup was also reported done";
    EXPECT_EQ(backupsOnServer(), first) << "a part of the cut backup is on the server";
    EXPECT_EQ(snapshot(userFolder()).value(first.value(0)), firstBytes);
    EXPECT_EQ(b.elenco().size(), 1);
}

TEST_F(OrlevantBackup, OldestBackupGoesOnlyOnceTheNewOneIsOnTheServer) {
    const QDateTime t = QDateTime::currentDateTime().addDays(-3);
    placeBackup(QStringLiteral("1.zip"), "uno", t.addSecs(60));
    placeBackup(QStringLiteral("2.zip"), "due", t);
    placeBackup(QStringLiteral("3.zip"), "tre", t.addSecs(120));
    BackupRemoto b;
    ASSERT_TRUE(login(b));
    EXPECT_EQ(b.elenco().first().Nome, QStringLiteral("2.zip")) << "not oldest first";

    ftp.cutUploadsAfter(1000);
    dialogs.expectMessage(QStringLiteral("Elimino il più vecchio?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Errore di trasferimento del backup sul server"));
    EXPECT_FALSE(b.NuovoBackup({}));
    EXPECT_EQ(backupsOnServer().size(), 3) << "the oldest went although the new one failed";

    ftp.cutUploadsAfter(0);
    dialogs.expectMessage(QStringLiteral("Elimino il più vecchio?"), Answer::No);
    EXPECT_FALSE(b.NuovoBackup({}));
    EXPECT_EQ(backupsOnServer().size(), 3);

    dialogs.expectMessage(QStringLiteral("Elimino il più vecchio?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    ASSERT_TRUE(b.NuovoBackup({}));
    const QStringList now = backupsOnServer();
    EXPECT_EQ(now.size(), 3);
    EXPECT_FALSE(now.contains(QStringLiteral("2.zip")));
}

TEST_F(OrlevantBackup, BackupLargerThanTheAccountAllowsIsNotSent) {
    addAccount(5, quendal::HashPassword(kPassword), 3, 0);
    BackupRemoto b;
    ASSERT_TRUE(b.Accedi(QStringLiteral("5"), kPassword));
    dialogs.expectMessage(QStringLiteral("dimensione massima consentita=0   "));
    EXPECT_FALSE(b.NuovoBackup({}));
    EXPECT_TRUE(QDir(ftp.root() + QStringLiteral("/5")).isEmpty());
}

TEST_F(OrlevantBackup, CompanyDatabaseOutsideTheWorkingFolderEndsTheProgram) {
    platform::IniFile(company.companyIniPath())
        .write(QStringLiteral("Archivi"), QStringLiteral("Scadenzario"), QStringLiteral("/altrove/Scad32.mdb"));
    BackupRemoto b;
    dialogs.expectMessage(QStringLiteral("I seguenti files non sono contenuti nella cartella: ") + company.workDir() +
                          QStringLiteral("\n/ALTROVE/SCAD32.MDB\nImpossibile eseguire l'operazione"));
    EXPECT_FALSE(b.Accedi(kCode, kPassword));
    EXPECT_TRUE(b.terminare());
}

TEST_F(OrlevantBackup, CompanyDatabasePathsInsideAndOutsideTheWorkingFolder) {
    const QString w = company.workDir();
    const struct {
        QString value;
        bool inside;
    } cases[] = {
        {QStringLiteral("cont32.mdb"), true},                      // the default name, any case
        {QStringLiteral("Altro.mdb"), true},                       // a bare name lies in the company's folder
        {w + QStringLiteral("/Prova/Cont32.mdb"), true},           // a full path inside W
        {w.toUpper() + QStringLiteral("/PROVA/CONT32.MDB"), true}, // the same path in capitals
        {w + QStringLiteral("/../fuori/Cont32.mdb"), false},       // leaves W through ".."
        {QStringLiteral("C:\\Dati\\Cont32.mdb"), false},           // another drive
        {QStringLiteral("..\\Cont32.mdb"), false},                 // relative to nothing known
        {QString(), false},                                        // no Archivi section
    };
    for (const auto& c : cases) {
        platform::IniFile(company.companyIniPath())
            .write(QStringLiteral("Archivi"), QStringLiteral("Contabilita"), c.value);
        EXPECT_EQ(BackupRemoto::databasesFuori(w).isEmpty(), c.inside) << c.value.toStdString();
    }
}

// A company's settings planted as a link to a file elsewhere is no company of the folder: its archives are neither
// locked nor looked at.
TEST_F(OrlevantBackup, ALinkAmongTheCompaniesSettingsIsNoCompany) {
    const QString w = company.workDir();
    const QString outside = QFileInfo(w).absolutePath() + QStringLiteral("/Esterna.ini");
    platform::IniFile(outside).write(QStringLiteral("Archivi"), QStringLiteral("Contabilita"),
                                     QStringLiteral("/altrove/Cont32.mdb"));
    ASSERT_TRUE(QFile::link(outside, w + QStringLiteral("/Contabilita/Esterna.ini")));
    EXPECT_EQ(BackupRemoto::databasesFuori(w), QStringList());
    EXPECT_EQ(BackupRemoto::databasesDitte(w).filter(QStringLiteral("altrove")), QStringList());
}

// The backup program learns the working folder from the settings and holds it from then on: a file beneath a
// company folder that someone replaced by a link to a private folder is refused, not read.
TEST_F(OrlevantBackup, TheWorkingFolderLearntIsHeldSoAFolderLinkInsideItIsNeverFollowed) {
    const QString privato = scratch.filePath(QStringLiteral("privato"));
    ASSERT_TRUE(QDir().mkpath(privato));
    writeFile(privato + QStringLiteral("/chiave"), "segreta");
    const QString documenti = company.companyDir() + QStringLiteral("/Allegati");
    ASSERT_TRUE(QFile::link(privato, documenti));
    // Held by the program alone, not by the fixture.
    platform::releaseFolder(company.workDir());
    const auto ripristina = qScopeGuard([this] {
        platform::holdWorkingFolder({});
        platform::holdFolder(company.workDir());
    });
    ASSERT_TRUE(platform::readFile(documenti + QStringLiteral("/chiave"), platform::cap::Ini).ok());

    EXPECT_EQ(BackupRemoto::GetDirIni(), company.workDir());
    const platform::FileRead r = platform::readFile(documenti + QStringLiteral("/chiave"), platform::cap::Ini);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.error, QStringLiteral("il file ") + documenti +
                           QStringLiteral("/chiave non viene letto: la cartella ") + documenti +
                           QStringLiteral(" è un collegamento ad un'altra cartella"));
    EXPECT_TRUE(r.bytes.isEmpty());
}

TEST_F(OrlevantBackup, BackupAndRestoreWaitUntilNoProgramHasACompanyDatabaseOpen) {
    BackupRemoto b;
    ASSERT_TRUE(login(b));
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    ASSERT_TRUE(b.NuovoBackup({}));
    {
        MEngine engine;
        auto db = engine.OpenDatabaseKey(company.dueDateDbPath(), company.password());
        dialogs.expectMessage(QStringLiteral("Impossibile eseguire il backup"));
        EXPECT_FALSE(b.NuovoBackup({}));
        EXPECT_EQ(backupsOnServer().size(), 1);

        ASSERT_TRUE(b.Preleva(b.elenco().first().Nome, {}));
        const auto before = snapshot(company.workDir());
        dialogs.expectMessage(QStringLiteral("Impossibile ripristinare il backup"));
        EXPECT_FALSE(b.Ripristina());
        EXPECT_EQ(snapshot(company.workDir()), before);
        db->mClose();
    }
    dialogs.expectMessage(QStringLiteral("Il contenuto precedente è conservato in"));
    EXPECT_TRUE(b.Ripristina());
}

// A company's settings changed after the login's check to name a file of the user's outside the working folder: the
// backup and the restore judge the companies again when they lock them, leave that company out, say so naming the
// file, and never open, lock or make anything beside the user's file.
TEST_F(OrlevantBackup, ACompanySettingsChangedAfterTheLoginNeverLockAFileOutside) {
    const QString privato = scratch.filePath(QStringLiteral("privato"));
    const QString fuori = privato + QStringLiteral("/Scad32.mdb");
    writeFile(fuori, "SQLite format 3 dell'utente");
    const QString w = company.workDir();
    const QString altra = company.programIniDir() + QStringLiteral("/Altra.ini");
    const auto rifiuto = [&](const QString& ini) {
        return QStringLiteral("Il file delle impostazioni della ditta '%1' indica come archivio '%2', che non è nella "
                              "cartella dei dati '%3': la ditta non può essere aperta.\n")
            .arg(ini, fuori, w);
    };
    const struct {
        const char* caso;
        QString ini; // the settings changed after the login
    } casi[] = {{"the company's own settings", company.companyIniPath()}, {"a company's settings planted", altra}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        QFile::remove(altra);
        platform::IniFile(company.companyIniPath())
            .write(QStringLiteral("Archivi"), QStringLiteral("Scadenzario"), QStringLiteral("Scad32.Mdb"));
        BackupRemoto b;
        ASSERT_TRUE(login(b));
        platform::IniFile(c.ini).write(QStringLiteral("Archivi"), QStringLiteral("Scadenzario"), fuori);

        dialogs.expectMessage(rifiuto(c.ini) + QStringLiteral("Il backup prosegue senza gli archivi indicati da quel "
                                                              "file."));
        dialogs.expectMessage(QStringLiteral("Fine lavoro"));
        ASSERT_TRUE(b.NuovoBackup({}));
        ASSERT_TRUE(b.Preleva(b.elenco().last().Nome, {}));
        dialogs.expectMessage(rifiuto(c.ini) + QStringLiteral("Il ripristino prosegue senza toccare gli archivi "
                                                              "indicati da quel file."));
        dialogs.expectMessage(QStringLiteral("Il contenuto precedente è conservato in"));
        ASSERT_TRUE(b.Ripristina());
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_EQ(snapshot(privato),
                  (QMap<QString, QByteArray>{{QStringLiteral("Scad32.mdb"), "SQLite format 3 dell'utente"}}));
    }
}

TEST_F(OrlevantBackup, MainProgramRunningHoldsTheLoginUntilClosed) {
    auto running = std::make_unique<InstanceGuard>(QStringLiteral("Contabilita"));
    BackupRemoto b;
    dialogs.expectMessage(QStringLiteral("Chiudere Vorelta per proseguire"), Answer::Ok);
    dialogs.expectMessage(QStringLiteral("Chiudere Vorelta per proseguire"), Answer::Cancel);
    EXPECT_FALSE(b.Accedi(kCode, kPassword));
    EXPECT_FALSE(QDir(ftp.root()).exists(kCode)) << "the server was reached while the main program ran";
    running.reset();
    EXPECT_TRUE(login(b));
}

TEST_F(OrlevantBackup, RestoreIntoAFolderThatHoldsFilesIsRefused) {
    BackupRemoto b;
    ASSERT_TRUE(login(b));
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    ASSERT_TRUE(b.NuovoBackup({}));
    ASSERT_TRUE(b.Preleva(b.elenco().first().Nome, {}));
    const QString other = scratch.filePath(QStringLiteral("altra"));
    writeFile(other + QStringLiteral("/mio.txt"), "dell'utente");
    b.destinazione = other;
    dialogs.expectMessage(QStringLiteral("Ripristinare nella cartella di lavoro oppure in una cartella nuova o vuota"));
    EXPECT_FALSE(b.Ripristina());
    EXPECT_EQ(snapshot(other).keys(), QStringList{QStringLiteral("mio.txt")});

    QDir().mkpath(scratch.filePath(QStringLiteral("vuota")));
    b.destinazione = scratch.filePath(QStringLiteral("vuota"));
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    ASSERT_TRUE(b.Ripristina());
    EXPECT_EQ(snapshot(scratch.filePath(QStringLiteral("vuota"))), workingFolderAsBackedUp());
}

TEST_F(OrlevantBackup, RestoreThatDoesNotFitTheDiskIsRefusedWithTheFolderLeftAsItWas) {
    BackupRemoto b;
    ASSERT_TRUE(login(b));
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    ASSERT_TRUE(b.NuovoBackup({}));
    writeFile(company.workDir() + QStringLiteral("/nuovo.txt"), "dopo il backup");
    const auto before = snapshot(company.workDir());
    const QString parent = QFileInfo(QFileInfo(company.workDir()).canonicalFilePath()).path();
    const QStringList beside = QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_TRUE(b.Preleva(b.elenco().first().Nome, {}));
    const auto freeSpace = qScopeGuard([] { setFreeSpaceForTests(-1); });
    setFreeSpaceForTests(0);
    const QString told = QStringLiteral("errore ripristino: spazio insufficiente sul disco della cartella ") + parent +
                         QStringLiteral(": il backup richiede ");
    dialogs.expectMessage(told);
    EXPECT_FALSE(b.Ripristina());
    ASSERT_FALSE(dialogs.texts().isEmpty());
    const QString text = dialogs.texts().last();
    EXPECT_TRUE(text.startsWith(told)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" MB, ne sono liberi 0 MB; la destinazione non è stata modificata")))
        << text.toStdString();
    EXPECT_EQ(snapshot(company.workDir()), before);
    EXPECT_EQ(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), beside);
}

TEST_F(OrlevantBackup, ServerNamesOtherThanDigitsAreNeitherListedNorFetched) {
    placeBackup(QStringLiteral("..zip"), "x", QDateTime::currentDateTime());
    placeBackup(QStringLiteral("a1.zip"), "x", QDateTime::currentDateTime());
    placeBackup(QStringLiteral("12.zip.part"), "x", QDateTime::currentDateTime());
    BackupRemoto b;
    ASSERT_TRUE(login(b));
    EXPECT_TRUE(b.elenco().isEmpty());
    dialogs.expectMessage(QStringLiteral("Nome del backup non valido"));
    EXPECT_FALSE(b.Preleva(QStringLiteral("../1.zip"), {}));
}

TEST_F(OrlevantBackup, PasswordsNeverReachTheTransferLog) {
    BackupRemoto b;
    ASSERT_TRUE(login(b));
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    ASSERT_TRUE(b.NuovoBackup(QStringLiteral("segreto")));
    QFile log(platform::privateTempDir() + QStringLiteral("/Orlevant/Ftp.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("PASS ****"));
    for (const QByteArray& secret : {QByteArray(ftp.Password), kPassword.toUtf8(), QByteArray("segreto")})
        EXPECT_FALSE(text.contains(secret)) << secret.toStdString();
}

TEST_F(OrlevantBackup, APasswordIsNeverSentToAServerWithoutTls) {
    const QString app = QStringLiteral("Orlevant"), s = QStringLiteral("Servizio");
    const int port = ftp.startAccount(/*tlsRequired=*/false);
    ASSERT_NE(port, 0);
    platform::Settings::save(app, s, QStringLiteral("Porta"), QString::number(port));
    for (const char* required : {"", "si"}) {
        SCOPED_TRACE(required);
        platform::Settings::save(app, s, QStringLiteral("TlsObbligatorio"), QString::fromLatin1(required));
        BackupRemoto b;
        dialogs.expectMessage(QStringLiteral("Errore impossibile connettersi al server: il server non offre una "
                                             "connessione cifrata (TLS) e la password non viene inviata in chiaro"));
        EXPECT_TRUE(b.Accedi(kCode, kPassword));
        EXPECT_FALSE(QDir(ftp.root()).exists(kCode)) << "logged in without TLS";
        QFile log(platform::privateTempDir() + QStringLiteral("/Orlevant/Ftp.log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_FALSE(log.readAll().contains("PASS ")) << "the password left in clear";
    }
}

TEST_F(OrlevantBackup, AFailedSecureConnectionSaysWhichPartFailed) {
    const QString app = QStringLiteral("Orlevant"), s = QStringLiteral("Servizio");
    const struct {
        const char* caso;
        bool rifiutaProt; // the server logs in over TLS but refuses to protect the data channel
        bool certificatoNoto;
        const char* messaggio;
    } casi[] = {
        {"data channel protection refused", true, true,
         "Errore impossibile connettersi al server: il server accetta l'accesso cifrato (TLS) ma rifiuta di cifrare il "
         "trasferimento dei file (PROT P), che quindi non avviene"},
        {"certificate not trusted", false, false,
         "Errore impossibile connettersi al server: il certificato del server 127.0.0.1 non è riconosciuto come "
         "affidabile"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const int port = c.rifiutaProt ? ftp.startAccountRefusingDataTls() : ftp.startAccount(/*tlsRequired=*/true);
        ASSERT_NE(port, 0);
        platform::Settings::save(app, s, QStringLiteral("Porta"), QString::number(port));
        platform::Settings::save(app, s, QStringLiteral("CertificatiCA"), c.certificatoNoto ? ftp.certificate() : "");
        BackupRemoto b;
        dialogs.expectMessage(QString::fromUtf8(c.messaggio));
        EXPECT_TRUE(b.Accedi(kCode, kPassword));
        EXPECT_FALSE(QDir(ftp.root()).exists(kCode));
    }
}

TEST_F(OrlevantBackup, ServicePasswordsMoveFromTheSettingsToTheKeyring) {
    const QString app = QStringLiteral("Orlevant"), s = QStringLiteral("Servizio");
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    for (const bool hasKeyring : {true, false}) {
        SCOPED_TRACE(hasKeyring ? "keyring" : "no keyring");
        keyring.kept.clear();
        keyring.refuse = !hasKeyring;
        platform::Settings::save(app, s, QStringLiteral("PasswordFtp"), QString::fromLatin1(ftp.Password));
        platform::Settings::save(app, s, QStringLiteral("SqlPassword"), QStringLiteral("sql-segreta"));
        for (int login = 0; login < 2; ++login) {
            BackupRemoto b;
            ASSERT_TRUE(this->login(b)) << "login " << login;
            EXPECT_TRUE(QDir(ftp.root()).exists(kCode));
        }
        QFile settings(company.settingsFilePath());
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        const QByteArray text = settings.readAll();
        EXPECT_EQ(text.contains("passwordftp="), !hasKeyring);
        EXPECT_EQ(text.contains("sqlpassword=sql-segreta"), !hasKeyring);
        EXPECT_EQ(settings.permissions() & others, 0);
        const QMap<QString, QString> inKeyring{
            {QStringLiteral("Orlevant/PasswordFtp"), QString::fromLatin1(ftp.Password)},
            {QStringLiteral("Orlevant/SqlPassword"), QStringLiteral("sql-segreta")}};
        EXPECT_EQ(keyring.kept, (hasKeyring ? inKeyring : QMap<QString, QString>()));
    }
}

TEST_F(OrlevantBackup, DeletingTheOnlyBackupLeavesAnEmptyList) {
    BackupRemoto b;
    ASSERT_TRUE(login(b));
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    ASSERT_TRUE(b.NuovoBackup({}));
    dialogs.expectMessage(QStringLiteral("Selezionare un backup"));
    EXPECT_FALSE(b.Elimina({}));
    EXPECT_TRUE(b.Elimina(b.elenco().first().Nome));
    EXPECT_TRUE(b.elenco().isEmpty());
    EXPECT_TRUE(backupsOnServer().isEmpty());
}

// The other half of the test below: a backup of a large working folder, in the work folder of the test that starts
// it, until that test kills it.
TEST_F(OrlevantBackup, DISABLED_BackupKilledMidway) {
    QByteArray large(24 << 20, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(large.data()), large.size() / 4);
    writeFile(company.companyDir() + QStringLiteral("/Documenti/grande.bin"), large);
    platform::setPrivateTempDirForTests(qEnvironmentVariable("ORLEVANT_CARTELLA_PRIVATA"));
    BackupRemoto b;
    ASSERT_TRUE(login(b));
    b.NuovoBackup({});
}

TEST_F(OrlevantBackup, WhatAKilledBackupLeftIsRemovedByTheNextBackup) {
    const QString work = platform::privateTempDir() + QStringLiteral("/Orlevant");
    // The compressor's temporary file, beside the archive it becomes.
    const auto halfWritten = [&] {
        QStringList found;
        for (const QString& run : QDir(work).entryList({QStringLiteral("backup-*")}, QDir::Dirs))
            for (const QString& f : QDir(work + QLatin1Char('/') + run).entryList({kCode + QStringLiteral(".zip.*")}))
                found << run + QLatin1Char('/') + f;
        return found;
    };
    // Its own temporary files go where ours go, so that they do not outlive the test: it cannot remove them.
    const QString otherTemp = scratch.filePath(QStringLiteral("altra"));
    ASSERT_TRUE(QDir().mkpath(otherTemp));
    QObject owner;
    QProcess* other = testing_support::startOtherWorkstation(
        &owner, QStringLiteral("OrlevantBackup.DISABLED_BackupKilledMidway"),
        {{QStringLiteral("ORLEVANT_CARTELLA_PRIVATA"), platform::privateTempDir()},
         {QStringLiteral("TMPDIR"), otherTemp}});
    // Until the backup has begun its archive, or has ended without one.
    for (QDeadlineTimer deadline(120000);
         halfWritten().isEmpty() && other->state() != QProcess::NotRunning && !deadline.hasExpired();)
        QThread::msleep(5);
    other->kill();
    other->waitForFinished();
    ASSERT_FALSE(halfWritten().isEmpty()) << other->readAll().toStdString();

    BackupRemoto b;
    ASSERT_TRUE(login(b));
    dialogs.expectMessage(QStringLiteral("Fine lavoro"));
    ASSERT_TRUE(b.NuovoBackup({}));
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Ftp.log")});
}

} // namespace
