// Paths, files and INI access of Globale, on a temporary company whose names exist in mixed case.
#include "Globale/Globale.h"

#include "Corvasto/MEngine.h"

#include "platform/Paths.h"
#include "platform/Settings.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedDialogs;
using testing_support::TempCompany;

// The parent folder is made first, so tests can name paths in folders that do not exist yet, and
// any earlier content is dropped. The file is flushed and closed when `f` goes out of scope, so
// the bytes are on disk on return. A failed assert leaves only this helper, and the calling test
// runs on.
void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// Members are built in this order and destroyed in reverse, so the temporary company outlives
// `ge`, whose paths point into it.
class GlobaleFiles : public ::testing::Test {
protected:
    // Only the paths and the name are set, as if a company had been chosen. Nothing here opens its
    // databases, so a test can rename or overwrite the files freely.
    void SetUp() override {
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        ge.DittaCorrente = company.name();
    }
    TempCompany company;
    ScriptedDialogs dialogs;
    Globale ge;
};

// A value found in the file comes back in capitals and cut to a maximum length, while a default
// comes back untouched. Section, key and path are matched without regard to case.
TEST_F(GlobaleFiles, ReadinifileUpperCasesCutsAndFallsBackToDefault) {
    const QString ini = company.workDir() + QStringLiteral("/Mixed/Opzioni.Ini");
    // Longer than what a read returns: 200 letters go in and the last case expects 149 back, in
    // capitals.
    const QByteArray longValue(200, 'a');
    writeFile(ini, "[Config]\nLogo = c:\\Immagini\\Logo.bmp\nVuoto=\nLungo=" + longValue + "\n");
    // The path is asked in capitals, as values read back from other INI files are.
    const QString asked = company.workDir() + QStringLiteral("/MIXED/OPZIONI.INI");
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        QString expected;
    };
    // The second case gives the default "x" and must still get the file's value. An entry with
    // nothing after the equals sign counts as missing, so Vuoto yields "dflt" in its own lower
    // case, and a section that does not exist behaves the same way.
    const Case cases[] = {
        {"config", "logo", "", QStringLiteral("C:\\IMMAGINI\\LOGO.BMP")},
        {"CONFIG", "LOGO", "x", QStringLiteral("C:\\IMMAGINI\\LOGO.BMP")},
        {"config", "Vuoto", "dflt", QStringLiteral("dflt")}, // the default comes back as given
        {"config", "manca", "Dflt", QStringLiteral("Dflt")},
        {"altra", "logo", "", QString()},
        {"config", "lungo", "", QString(149, QLatin1Char('A'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ge.readinifile(QString::fromLatin1(c.section), QString::fromLatin1(c.key), asked,
                                 QString::fromLatin1(c.def)),
                  c.expected);
    }
}

// What is read again and again is kept, yet every change of the file shows at the next read: one written in place at
// once with as many bytes (the same size and, within the file clock's tick, the same times), one put in its place by
// a rename, a longer one, none, a new one.
TEST_F(GlobaleFiles, ReadinifileSeesEveryChangeOfTheFileAtTheNextRead) {
    const QString ini = company.workDir() + QStringLiteral("/Stato.ini");
    // Overwrites from the first byte, so the text must be exactly as long as what the file holds;
    // a shorter one would leave the old tail behind it.
    const auto inPosto = [&](const QByteArray& testo) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)); // no truncation: the same file, the same size
        ASSERT_EQ(f.write(testo), testo.size());
    };
    // Writes a neighbour and moves it over the file. `std::rename` is used because `QFile::rename`
    // refuses a target that already exists.
    const auto alPosto = [&](const QByteArray& testo) {
        writeFile(ini + QStringLiteral(".nuovo"), testo);
        ASSERT_EQ(std::rename(QFile::encodeName(ini + QStringLiteral(".nuovo")).constData(),
                              QFile::encodeName(ini).constData()),
                  0);
    };
    // The default "-" stands for "nothing found", so a missing file cannot be mistaken for one of
    // the values written below.
    const auto stato = [&] { return ge.readinifile(QStringLiteral("config"), QStringLiteral("Stato"), ini, "-"); };
    writeFile(ini, "[Config]\nStato=a0\n");
    EXPECT_EQ(stato(), QStringLiteral("A0"));
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        // Two bytes in every round, like the "a0" before the loop, so the file size never changes:
        // round 9 writes "9x", round 10 "0x", round 11 "1x". Neighbouring rounds always differ, so
        // a value kept from the round before fails the check.
        const QByteArray valore = QByteArray::number(i % 10) + "x";
        inPosto("[Config]\nStato=" + valore + "\n");
        EXPECT_EQ(stato(), QString::fromLatin1(valore.toUpper()));
        // Nothing has changed since the line above, so this read may be answered from what was
        // kept and must give the same result.
        EXPECT_EQ(stato(), QString::fromLatin1(valore.toUpper())) << "read again, kept";
    }
    alPosto("[Config]\nStato=r1\n");
    EXPECT_EQ(stato(), QStringLiteral("R1"));
    // The same entry asked in another case must also see the replaced file, not an older copy kept
    // under a different spelling.
    EXPECT_EQ(ge.readinifile(QStringLiteral("CONFIG"), QStringLiteral("STATO"), ini), QStringLiteral("R1"));
    alPosto("[Config]\nStato=lungo\n");
    EXPECT_EQ(stato(), QStringLiteral("LUNGO"));
    // With the file gone, the kept content must go too, and the caller's default is returned.
    // Writing the file anew then brings a value back, so its absence is not remembered either.
    ASSERT_TRUE(QFile::remove(ini));
    EXPECT_EQ(stato(), QStringLiteral("-"));
    writeFile(ini, "[Config]\nStato=n1\n");
    EXPECT_EQ(stato(), QStringLiteral("N1"));
}

// An empty file name stands for the installation INI file, which is found through DirIni.
TEST_F(GlobaleFiles, ReadinifileWithoutFileReadsTheInstallationFile) {
    ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("Tempo"), QStringLiteral("Secondi"), QStringLiteral("3"),
                                              company.installationIniPath()));
    EXPECT_EQ(ge.readinifile(QStringLiteral("tempo"), QStringLiteral("secondi"), {}, QStringLiteral("0")),
              QStringLiteral("3"));
    // DirIni given in capitals still finds the file.
    ge.DirIni = company.programIniDir().toUpper();
    // The same read again, now with every folder of DirIni in capitals: the lookup has to match
    // folder names as well as the file name without regard to case.
    EXPECT_EQ(ge.readinifile(QStringLiteral("tempo"), QStringLiteral("secondi"), {}, QStringLiteral("0")),
              QStringLiteral("3"));
}

TEST_F(GlobaleFiles, WriteGoesIntoTheExistingFileWhateverTheCaseOfItsName) {
    // The whole path is turned to capitals, folders included, so the write has to find each part
    // on disk before it can reach the file.
    const QString upper = company.companyIniPath().toUpper();
    ASSERT_TRUE(
        ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("DecQ"), QStringLiteral("##"), upper));
    EXPECT_FALSE(QFileInfo::exists(upper)) << "a second file beside the company INI file";
    // Read back through the path in its real case, which shows that the entry went into the
    // company's own file.
    EXPECT_EQ(ge.readinifile(QStringLiteral("config"), QStringLiteral("decq"), ge.dbx), QStringLiteral("##"));
}

TEST_F(GlobaleFiles, FailedWriteIsReported) {
    // A plain file stands where the path needs a folder, so the INI file cannot be created
    // whatever rights the user running the tests has.
    const QString blocker = company.workDir() + QStringLiteral("/unfile");
    writeFile(blocker, "x");
    EXPECT_FALSE(ge.WritePrivateProfileStringx(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                               blocker + QStringLiteral("/dentro.ini")));
    // An empty file name is a failure when writing, whereas a read with an empty name goes to the
    // installation file.
    EXPECT_FALSE(ge.WritePrivateProfileStringx(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), {}));
}

// `Db` turns an entry of the Archivi section into the path of the file as it is really spelled. A
// bare name is looked for in the company folder; a full path is taken as it stands.
TEST_F(GlobaleFiles, DbFindsTheDatabaseTheCompanyFileNamesInCapitals) {
    // The company file names the databases as the suite writes them ("Cont32.Mdb"); the value comes back upper-cased.
    ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("Archivi"), QStringLiteral("Contabilita"),
                                              QStringLiteral("cont32.mdb"), ge.dbx));
    const QString full = company.dueDateDbPath();
    ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("Archivi"), QStringLiteral("Scadenzario"), full, ge.dbx));
    // The entry holds "cont32.mdb" and is read as "CONT32.MDB", yet the result must equal the real
    // path, case included. The key may be asked in either case.
    EXPECT_EQ(ge.Db(QStringLiteral("contabilita")), company.accountingDbPath());
    EXPECT_EQ(ge.Db(QStringLiteral("CONTABILITA")), company.accountingDbPath());
    EXPECT_EQ(ge.Db(QStringLiteral("Scadenzario")), company.dueDateDbPath());
    EXPECT_TRUE(QFileInfo::exists(ge.Db(QStringLiteral("scadenzario"))));
    // A key the company file lacks gives an empty string, not the path of the company folder.
    EXPECT_EQ(ge.Db(QStringLiteral("manca")), QString());

    // A full path written the Windows way, in another case.
    QString windows = full.toUpper();
    // For instance, "/tmp/d/Scad32.mdb" is stored as "\TMP\D\SCAD32.MDB". Both the separators and
    // the case have to be undone to get back to the file.
    windows.replace(QLatin1Char('/'), QLatin1Char('\\'));
    ASSERT_TRUE(
        ge.WritePrivateProfileStringx(QStringLiteral("Archivi"), QStringLiteral("Scadenzario"), windows, ge.dbx));
    EXPECT_EQ(ge.Db(QStringLiteral("scadenzario")), full);
}

// The file found for a name in capitals is found again at the next call, yet the file as it is then: renamed in
// another case, beside one that has the name as asked, gone.
TEST_F(GlobaleFiles, DbFollowsTheDatabaseFileFromOneCallToTheNext) {
    const QString cartella = company.companyDir();
    EXPECT_EQ(ge.Db(QStringLiteral("Scadenzario")), cartella + QStringLiteral("/Scad32.mdb"));
    // The second call may use what the first one found; the answer has to be the same.
    EXPECT_EQ(ge.Db(QStringLiteral("Scadenzario")), cartella + QStringLiteral("/Scad32.mdb"));
    // Only the case changes, so the name remembered from the calls above no longer exists and the
    // folder must be searched again.
    ASSERT_TRUE(QFile::rename(cartella + QStringLiteral("/Scad32.mdb"), cartella + QStringLiteral("/scad32.Mdb")));
    EXPECT_EQ(ge.Db(QStringLiteral("Scadenzario")), cartella + QStringLiteral("/scad32.Mdb"));
    // The entry reads as "SCAD32.MDB", so a file with exactly that name wins over one that matches
    // only when case is ignored, even though the other was the last one found.
    writeFile(cartella + QStringLiteral("/SCAD32.MDB"), "x");
    EXPECT_EQ(ge.Db(QStringLiteral("Scadenzario")), cartella + QStringLiteral("/SCAD32.MDB"));
    // Once the exact match is gone, the lookup falls back to the file in the other case.
    ASSERT_TRUE(QFile::remove(cartella + QStringLiteral("/SCAD32.MDB")));
    EXPECT_EQ(ge.Db(QStringLiteral("Scadenzario")), cartella + QStringLiteral("/scad32.Mdb"));
    ASSERT_TRUE(QFile::remove(cartella + QStringLiteral("/scad32.Mdb")));
    // With no file left, the test does not fix what `Db` returns, only that it does not name an
    // existing file.
    EXPECT_FALSE(QFileInfo::exists(ge.Db(QStringLiteral("Scadenzario"))));
}

TEST_F(GlobaleFiles, CompanyFolderIsAddedAndTaken) {
    // This folder need not exist: both methods are checked here purely on the text of the paths.
    ge.DirDitta = QStringLiteral("/w/Ditta");
    // Used for both tables; in the second one `added` holds what is left after the folder is taken
    // away.
    struct Case {
        const char* in;
        const char* added;
    };
    // An empty name stays empty instead of turning into the folder itself. Paths that start with a
    // drive or a slash are already complete and pass unchanged, and a trailing backslash is kept
    // as written.
    const Case add[] = {
        {"", ""},
        {"Logo.bmp", "/w/Ditta/Logo.bmp"},
        {"Immagini\\", "/w/Ditta/Immagini\\"},
        {"c:\\altro\\Logo.bmp", "c:\\altro\\Logo.bmp"},
        {"/altro/Logo.bmp", "/altro/Logo.bmp"},
    };
    for (const Case& c : add)
        EXPECT_EQ(ge.AggiungeDirDitta(QString::fromLatin1(c.in)), QString::fromLatin1(c.added)) << c.in;

    // The folder is recognised whatever the case and the kind of separator. Only the last part of
    // the path is kept: "\w\ditta\Doc\a.pdf" gives "a.pdf" without Doc, while "Immagini/" keeps
    // its closing slash. Paths outside the folder come back whole.
    const Case take[] = {
        {"/w/Ditta/Logo.bmp", "Logo.bmp"},
        {"/W/DITTA/Immagini/", "Immagini/"},
        {"\\w\\ditta\\Doc\\a.pdf", "a.pdf"},
        {"/w/Altra/Logo.bmp", "/w/Altra/Logo.bmp"},
        {"/w/Ditta2/Logo.bmp", "/w/Ditta2/Logo.bmp"}, // another company whose name begins the same
        {"/w/Ditta", "Ditta"},
        {"Logo.bmp", "Logo.bmp"},
    };
    for (const Case& c : take)
        EXPECT_EQ(ge.ToglieDirDitta(QString::fromLatin1(c.in)), QString::fromLatin1(c.added)) << c.in;

    ge.DirDitta.clear(); // no company chosen yet
    // Without a folder the name must come back bare; a slash put before it would turn it into a
    // path from the root.
    EXPECT_EQ(ge.AggiungeDirDitta(QStringLiteral("Logo.bmp")), QStringLiteral("Logo.bmp"));
}

TEST(GlobaleEstraeFileDaPath, SplitsAtTheLastSeparator) {
    struct Case {
        const char* path;
        const char* file;
        const char* folder;
    };
    // Slash and backslash both count, and the one furthest right decides. The folder keeps its
    // separator, so folder and file joined give the path again; a path that ends in a separator
    // has an empty file name.
    const Case cases[] = {
        {"c:\\a\\b\\file.txt", "file.txt", "c:\\a\\b\\"},
        {"/a/b/file.txt", "file.txt", "/a/b/"},
        {"/a\\b/file.txt", "file.txt", "/a\\b/"},
        {"c:\\cartella\\", "", "c:\\cartella\\"},
        {"file.txt", "file.txt", "prima"}, // no separator: the folder is left as it was
    };
    for (const Case& c : cases) {
        // "prima" marks the folder as untouched, which the case without a separator relies on.
        QString file, folder = QStringLiteral("prima");
        // The file name is both returned and stored through the first pointer, and the two must
        // agree.
        EXPECT_EQ(Globale::EstraeFileDaPath(QString::fromLatin1(c.path), &file, &folder), QString::fromLatin1(c.file));
        EXPECT_EQ(file, QString::fromLatin1(c.file)) << c.path;
        EXPECT_EQ(folder, QString::fromLatin1(c.folder)) << c.path;
    }
}

TEST_F(GlobaleFiles, ExistenceOfFilesAndFoldersIgnoresCase) {
    const QString upperDb = company.accountingDbPath().toUpper();
    EXPECT_TRUE(ge.EsisteFile(upperDb));
    EXPECT_TRUE(ge.EsisteFile(company.companyDir().toUpper())); // a folder counts as existing
    // Even with the second argument set, a missing file or a missing parent folder only gives
    // false; the check for an empty dialog list further down covers these calls too.
    EXPECT_FALSE(ge.EsisteFile(company.companyDir() + QStringLiteral("/manca.mdb"), true));
    EXPECT_FALSE(ge.EsisteFile(company.companyDir() + QStringLiteral("/manca/manca.mdb"), true));
    EXPECT_FALSE(ge.EsisteFile({}));

    EXPECT_TRUE(ge.EsisteCartella(company.companyDir().toUpper()));
    // An existing file is not a folder, so this is false where `EsisteFile` is true for the same
    // path.
    EXPECT_FALSE(ge.EsisteCartella(upperDb));
    EXPECT_FALSE(ge.EsisteCartella(company.companyDir() + QStringLiteral("/manca")));
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // For folders the second argument does make a difference: the missing folder is announced as
    // well as returned as false.
    dialogs.expectMessage(QStringLiteral("funz. Esiste Cartella "));
    EXPECT_FALSE(ge.EsisteCartella(company.companyDir() + QStringLiteral("/manca"), true));
}

TEST_F(GlobaleFiles, CreaCartellaMakesOneLevelAndAcceptsAnExistingFolder) {
    // The parent is given in capitals and the new name in mixed case: the parent must be matched
    // to the real folder, while "Nuova" is created as spelled.
    const QString made = company.companyDir().toUpper() + QStringLiteral("/Nuova");
    EXPECT_TRUE(ge.CreaCartella(made));
    EXPECT_TRUE(QFileInfo(company.companyDir() + QStringLiteral("/Nuova")).isDir()) << "made inside the real folder";
    EXPECT_TRUE(ge.CreaCartella(company.companyDir() + QStringLiteral("/nuova"))); // exists in another case
    EXPECT_TRUE(dialogs.texts().isEmpty());

    dialogs.expectMessage(QStringLiteral("Cartella "));
    // The second argument has an existing folder reported, but the result remains true. The
    // message shows the path as it was passed, capitals included.
    EXPECT_TRUE(ge.CreaCartella(made, true));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Cartella ") + made + QStringLiteral(" Già Esistente"));

    // The parent "manca" does not exist and is not created on the way, so this fails, and the
    // failure is shown even without the second argument.
    dialogs.expectMessage(QStringLiteral("funz. CreaCartella "));
    EXPECT_FALSE(ge.CreaCartella(company.companyDir() + QStringLiteral("/manca/sotto")));
}

TEST_F(GlobaleFiles, ScratchDatabaseIsPrivateAndOwnedByThisProcess) {
    // The number and the window name both go into the file name, which keeps the work databases of
    // different windows apart.
    const QString path = ge.NomeDbLocale(1, QStringLiteral("Clienti"));
    EXPECT_TRUE(platform::isInside(path, company.privateTempDir()));
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("x1Clienti")));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".Mdb")));
    QFile plain(path);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    // The signature is 15 characters and a closing zero byte. The length 16 is given explicitly
    // because the array would otherwise end before that zero.
    EXPECT_EQ(plain.read(16), QByteArray("SQLite format 3\0", 16)) << "a company without password keeps it plain";
    plain.close();

    // An existing work database is kept, not emptied.
    const qint64 size = QFileInfo(path).size();
    // Four bytes more than before, and no longer a database: had the next call created the file
    // afresh, the size could not come out as `size + 4`.
    writeFile(path, QByteArray(size, 'x') + "dati");
    EXPECT_EQ(ge.NomeDbLocale(1, QStringLiteral("Clienti")), path);
    EXPECT_EQ(QFileInfo(path).size(), size + 4);
    EXPECT_NE(ge.NomeDbLocale(2, QStringLiteral("Clienti")), path);
    // A window name never leads out of the private folder.
    EXPECT_TRUE(platform::isInside(ge.NomeDbLocale(1, QStringLiteral("../../etc")), company.privateTempDir()));
}

// Built without the fixture, because the company needs a password from the start.
TEST(GlobaleScratch, ScratchDatabaseOfACompanyWithPasswordIsKeyed) {
    TempCompany::Options options;
    options.password = QStringLiteral("segreta");
    TempCompany company(options);
    // `NomeDbLocale` takes no password, so the session password has to be in place before the call
    // for the new file to be keyed.
    MEngine::setSessionPassword(company.password());
    Globale ge;
    const QString path = ge.NomeDbLocale(1, QStringLiteral("FattureCli"));
    // The session password belongs to the whole process. It is cleared before the first assert, so
    // a failure below cannot leave it set for later tests.
    MEngine::setSessionPassword({});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray head = f.read(16);
    // An empty or short file would also differ from the signature, so the length is checked first.
    EXPECT_EQ(head.size(), 16);
    EXPECT_NE(head, QByteArray("SQLite format 3\0", 16)) << "company rows would sit in a plain file";
}

TEST_F(GlobaleFiles, DataFolderComesFromTheSettingsElseFromDirTxt) {
    // Compared in canonical form, since the same folder may be reached through links or spelled
    // differently.
    EXPECT_EQ(QDir(ge.GetDirIni()).canonicalPath(), QDir(company.workDir()).canonicalPath());

    platform::Settings::remove(QStringLiteral("Vorelta"), QStringLiteral("INI"), QStringLiteral("dirtxt"));
    EXPECT_EQ(ge.GetDirIni(), QString()) << "neither the setting nor dir.txt";

    // The setting was removed above, so the file is now the only source. Its name is in mixed
    // case, and only the first line counts, without its carriage return.
    writeFile(Globale::GetWinDir() + QStringLiteral("/Dir.TXT"), "/srv/dati\r\nseconda riga\r\n");
    EXPECT_EQ(ge.GetDirIni(), QStringLiteral("/srv/dati"));
    // The folder read from the file has been stored in the settings, where the next lookup finds
    // it.
    EXPECT_EQ(platform::Settings::get(QStringLiteral("vorelta"), QStringLiteral("INI"), QStringLiteral("dirtxt")),
              QStringLiteral("/srv/dati"));
}

TEST_F(GlobaleFiles, PaddingHelpersReportValuesTooLong) {
    // A value that fills the width exactly, such as 123 in 3, is accepted; only a longer one is an
    // error.
    EXPECT_EQ(ge.RiempieDiZeriSx(5, 2), QStringLiteral("05"));
    EXPECT_EQ(ge.RiempieDiZeriSx(123, 3), QStringLiteral("123"));
    EXPECT_EQ(ge.RiempieDiZeriSx(0, 4), QStringLiteral("0000"));
    EXPECT_EQ(ge.RiempieDiSpaziDx(QStringLiteral("ab"), 4), QStringLiteral("ab  "));
    EXPECT_EQ(ge.RiempieDiSpaziDx(QString(), 2), QStringLiteral("  "));
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // A value that is too long is not cut: 1234 in 3 places gives the text "err" and a message
    // with the value and the length. Callers must be ready for "err" in place of a padded value.
    dialogs.expectMessage(QStringLiteral("RiempieDiZeriSx"));
    EXPECT_EQ(ge.RiempieDiZeriSx(1234, 3), QStringLiteral("err"));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("RiempieDiZeriSx \nvalore 1234 lung.3 errato"));
    dialogs.expectMessage(QStringLiteral("RiempieDiSpaziDx"));
    EXPECT_EQ(ge.RiempieDiSpaziDx(QStringLiteral("abc"), 2), QStringLiteral("err"));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("RiempieDiSpaziDx \nvalore abc lung.2 errato"));
}

// Only a null is replaced, by 0 in `TestNull` and by an empty string in `TestNulls`. Other values
// keep their type, so `TestNulls` returns the number 0 as a number.
TEST(GlobaleNulls, NullBecomesTheNeutralValueOtherValuesStay) {
    EXPECT_EQ(Globale::TestNull(QVariant()), QVariant(0));
    EXPECT_EQ(Globale::TestNull(QVariant(7)), QVariant(7));
    EXPECT_EQ(Globale::TestNull(QVariant(QStringLiteral("a"))), QVariant(QStringLiteral("a")));
    EXPECT_EQ(Globale::TestNulls(QVariant()), QVariant(QString()));
    EXPECT_EQ(Globale::TestNulls(QVariant(0)), QVariant(0));
}

} // namespace
