// Start-up: data folder, archive version, login given up, and what a complete start leaves on the main window.
#include "Globale/tests/StartFixture.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using quendal::ConfrontaVersioni;
using start_test::StartFixture;

// Used both to script the expected message and to look for it among the texts shown, so the two
// cannot drift apart.
const QString kMeno =
    QStringLiteral("Si sta entrando su un programma meno aggiornato rispetto alla versione degli archivi");

class Start : public StartFixture {
protected:
    // The program folder is a fixed path that need not exist: the recording launcher takes the
    // place of real launches, and tests expect paths built on it, such as /opt/vorelta/Velpino.
    bool avvia() {
        return quendal::Start(ge, QStringLiteral("Contabilita"), &frame, false, true, true, true,
                              QStringLiteral("/opt/vorelta"));
    }
    // A null string removes the key, while any other string is written as it stands, so a test can
    // tell a missing version from a recorded one.
    void versione(const QString& v) {
        platform::IniFile ini(company->installationIniPath());
        if (v.isNull())
            ASSERT_TRUE(ini.removeKey(QStringLiteral("Ver"), QStringLiteral("AggiornamentoContabilita")));
        else
            ASSERT_TRUE(ini.write(QStringLiteral("Ver"), QStringLiteral("AggiornamentoContabilita"), v));
    }
    // Logs in with no user defined and confirms the default company.
    void entraEConferma() {
        // Call this before the start, which blocks in the login window. The wait for
        // SelezioneArchivi is armed from inside the login's answer, after the click on Entra has
        // returned, so the two windows are answered in that order.
        alModale(QStringLiteral("Login"), [this](QDialog* d) {
            clicca(d, "Entra");
            alModale(QStringLiteral("SelezioneArchivi"), [](QDialog* s) { clicca(s, "Conferma"); });
        });
    }
    // A program folder beside the working one: its shipped layouts and the working folder's layouts folder.
    struct Modelli {
        // Must stay declared before spediti, whose initialiser builds its path from it. The folder
        // and all that was put in it are removed when the Modelli goes out of scope, so keep that
        // object alive until the last check.
        QTemporaryDir programma;
        QString spediti = programma.filePath(QStringLiteral("templates/ini"));
        QString cartella;
    };
    // Fills in cartella, which is empty until now, and creates both folders; spediti is a mere
    // path before this call. mkpath also succeeds when the folder is already there.
    void preparaModelli(Modelli& m) {
        m.cartella = company->programIniDir() + QStringLiteral("/Ini");
        ASSERT_TRUE(QDir().mkpath(m.spediti));
        ASSERT_TRUE(QDir().mkpath(m.cartella));
    }
    // Hides the fixture's scrive for dialog fields: inside Start and its tests the plain name
    // means this one, which replaces the whole content of a file.
    static void scrive(const QString& file, const QByteArray& testo) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    }
    // The marker text keeps a file that cannot be opened apart from an empty one, and shows up as
    // such in a failed comparison.
    static QByteArray legge(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(manca)");
    }
    // Arms the answers for login and company choice itself, so it suits starts that are expected
    // to get as far as opening a company.
    bool avviaDa(const Modelli& m) {
        entraEConferma();
        return quendal::Start(ge, QStringLiteral("Contabilita"), &frame, false, true, true, true, m.programma.path());
    }
};

TEST_F(Start, WithoutADataFolderStartsTheUpgradeProgramAndEnds) {
    // The data folder can come from this setting or from dir.txt. The setting is removed and the
    // file is checked to be absent, so neither source is left.
    platform::Settings::remove(QStringLiteral("Vorelta"), QStringLiteral("INI"));
    ASSERT_FALSE(QFile::exists(platform::configDir() + QStringLiteral("/dir.txt")));
    EXPECT_FALSE(avvia());
    EXPECT_EQ(avviati, QStringList{QStringLiteral("/opt/vorelta/Velpino")});
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(Start, TakesTheDataFolderFromDirTxtWhenTheSettingIsEmpty) {
    platform::Settings::remove(QStringLiteral("Vorelta"), QStringLiteral("INI"));
    QFile f(platform::configDir() + QStringLiteral("/dir.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first line ends in a carriage return and line feed and a second line follows: the folder
    // must come out without the line ending and without the other text.
    f.write((company->workDir() + QStringLiteral("\r\nsecond line\r\n")).toUtf8());
    // Closing writes out what is still buffered; f stays in scope during the start, which would
    // otherwise risk reading an incomplete file.
    f.close();
    entraEConferma();
    EXPECT_TRUE(avvia());
    EXPECT_TRUE(avviati.isEmpty());
    // Canonical paths are compared because the same folder may be spelled in two ways, for
    // instance through a symbolic link.
    EXPECT_EQ(QFileInfo(ge.DirIni).canonicalFilePath(), QFileInfo(company->programIniDir()).canonicalFilePath());
}

struct CasoVersione {
    const char* versione;             // nullptr: the key is missing
    bool aggiorna;                    // the upgrade program is started and start-up ends
    bool avviso;                      // the archives are newer than the program
    const char* revisione = "questa"; // the structure revision recorded: this build's, none (nullptr) or another
};

class StartVersione : public Start, public ::testing::WithParamInterface<CasoVersione> {};

TEST_P(StartVersione, ComparesTheArchiveVersionWithTheProgramsOwn) {
    const CasoVersione c = GetParam();
    versione(c.versione ? QString::fromLatin1(c.versione) : QString());
    platform::IniFile ini(company->installationIniPath());
    // Three cases: nullptr removes the recorded revision, "questa" leaves the one the company was
    // made with, and any other text overwrites it.
    if (!c.revisione) {
        ASSERT_TRUE(ini.removeKey(QStringLiteral("Ver"), QStringLiteral("RevisioneStruttura")));
    } else if (QString::fromLatin1(c.revisione) != u"questa") {
        ASSERT_TRUE(
            ini.write(QStringLiteral("Ver"), QStringLiteral("RevisioneStruttura"), QString::fromLatin1(c.revisione)));
    }
    // The message opens inside avvia, so its answer has to be scripted beforehand.
    if (c.avviso)
        dialogs.expectMessage(kMeno);
    // When the upgrade is expected, no login answer is armed, as start-up has to end before that
    // window.
    if (!c.aggiorna)
        entraEConferma();

    EXPECT_EQ(avvia(), !c.aggiorna);
    EXPECT_EQ(avviati, c.aggiorna ? QStringList{QStringLiteral("/opt/vorelta/Velpino")} : QStringList{});
    EXPECT_EQ(dialogs.texts().contains(kMeno), c.avviso);
    // The window gets the version as recorded, even when start-up ends: "49.2" stays "49.2" and is
    // not padded to "049.2". For a missing key the expected text is null, which QString treats as
    // equal to an empty one.
    EXPECT_EQ(frame.aggiornamento, c.versione ? QString::fromLatin1(c.versione) : QString());
    // The company is chosen only when start-up goes on.
    EXPECT_EQ(frame.main.windowTitle(), c.aggiorna ? QStringLiteral("Generico") : company->name());
}

INSTANTIATE_TEST_SUITE_P(, StartVersione,
                         ::testing::Values(CasoVersione{nullptr, true, false}, CasoVersione{"", true, false},
                                           CasoVersione{"049.1", true, false}, CasoVersione{"048.9", true, false},
                                           CasoVersione{"049.2", false, false}, CasoVersione{"49.2", false, false},
                                           CasoVersione{"049.3", false, true},
                                           // "049.10" sorts before "049.2" as text, yet is the newer version.
                                           CasoVersione{"049.10", false, true}, CasoVersione{"050.0", false, true},
                                           // The structure files changed while the version stayed.
                                           CasoVersione{"049.2", true, false, nullptr},
                                           CasoVersione{"049.2", true, false, "0123456789abcdef"},
                                           CasoVersione{"049.1", true, false, "0123456789abcdef"},
                                           CasoVersione{"049.3", false, true, "0123456789abcdef"}));

// Another build recorded its structure revision at this version. The upgrade runs only when the company lacks
// something of this build's templates; an older build's templates lack what a newer one made.
struct CasoRevisione {
    // Becomes part of the test's name, so it must be unique among the rows and hold only letters,
    // digits and underscores.
    const char* nome;
    // Statements are separated by "; " and an empty text leaves the database untouched; ditta
    // follows the same form.
    const char* modello; // run on the copy of this build's accounting template
    const char* ditta;   // run on the company's accounting archive
    bool aggiorna;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoRevisione. Without it a failure would print the bytes of the struct.
void PrintTo(const CasoRevisione& c, std::ostream* os) {
    *os << c.nome;
}

class StartRevisione : public Start, public ::testing::WithParamInterface<CasoRevisione> {};

TEST_P(StartRevisione, AnotherBuildsRevisionRunsTheUpgradeOnlyWhenTheArchivesLackSomething) {
    const CasoRevisione c = GetParam();
    // The start needs a program folder with templates that may be altered, so copies go into a
    // temporary one and the shared templates stay as they are.
    QTemporaryDir programma;
    QDir().mkpath(programma.filePath(QStringLiteral("templates")));
    for (const char* db : {"Cont32", "Scad32"})
        ASSERT_TRUE(QFile::copy(testing_support::TempCompany::templatePath(QString::fromLatin1(db)),
                                programma.filePath(QStringLiteral("templates/%1.mdb").arg(QString::fromLatin1(db)))));
    ASSERT_TRUE(
        platform::IniFile(company->installationIniPath())
            .write(QStringLiteral("Ver"), QStringLiteral("RevisioneStruttura"), QStringLiteral("0123456789abcdef")));
    // Each file is paired with its own statements: the template copy with modello, the company's
    // archive with ditta.
    for (const auto& [file, sql] : {std::pair{programma.filePath(QStringLiteral("templates/Cont32.mdb")), c.modello},
                                    std::pair{company->accountingDbPath(), c.ditta}})
        if (*sql) {
            MEngine e;
            auto d = e.OpenDatabase(file);
            // Runs one statement per Execute. The row that drops a field splits into three: create
            // A2, drop ANNI, rename A2. A "; " inside a quoted value would be cut as well.
            for (const QString& st : QString::fromLatin1(sql).split(QStringLiteral("; ")))
                d->Execute(st);
            // Closed before the start, which has to find the altered structure in the file.
            d->mClose();
        }
    if (!c.aggiorna)
        entraEConferma();
    // Calls Start directly because avvia passes a fixed folder, which does not hold these
    // templates.
    EXPECT_EQ(quendal::Start(ge, QStringLiteral("Contabilita"), &frame, false, true, true, true, programma.path()),
              !c.aggiorna);
    EXPECT_EQ(avviati, c.aggiorna ? QStringList{programma.filePath(QStringLiteral("Velpino"))} : QStringList{});
}

// The comparison runs one way. With the index gone from the template, the company has more than
// the template and start-up goes on; with it gone from the company, the upgrade runs. In the last
// row A2 takes just Anno, Euro and Ver before it becomes ANNI, so the other fields are lost.
INSTANTIATE_TEST_SUITE_P(
    , StartRevisione,
    ::testing::Values(CasoRevisione{"NothingLacking", "", "", false},
                      CasoRevisione{"AnOlderBuildsTemplateWithoutTheYearIndex", "DROP INDEX ANNI_PrimaryKey", "",
                                    false},
                      CasoRevisione{"TheCompanyWithoutTheYearIndex", "", "DROP INDEX ANNI_PrimaryKey", true},
                      CasoRevisione{"TheCompanyWithoutAField", "",
                                    "CREATE TABLE A2 AS SELECT Anno, Euro, Ver FROM ANNI; DROP TABLE ANNI; "
                                    "ALTER TABLE A2 RENAME TO ANNI",
                                    true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Start, AStartBringsTheShippedLayoutsTheFolderLacksAndLeavesTheOthersAsTheyAre) {
    Modelli m;
    preparaModelli(m);
    scrive(m.spediti + QStringLiteral("/KJNUOVO.mod"), "nuovo");
    scrive(m.spediti + QStringLiteral("/KJFATTURA.mod"), "spedito");
    // The same layout name in lower case counts as present, so the shipped KJFATTURA.mod must not
    // be copied beside it. The check for that copy needs a file system that tells letter case
    // apart.
    scrive(m.cartella + QStringLiteral("/kjfattura.mod"), "della ditta");
    ASSERT_TRUE(avviaDa(m));
    EXPECT_EQ(legge(m.cartella + QStringLiteral("/KJNUOVO.mod")), "nuovo");
    EXPECT_EQ(legge(m.cartella + QStringLiteral("/kjfattura.mod")), "della ditta");
    EXPECT_FALSE(QFileInfo::exists(m.cartella + QStringLiteral("/KJFATTURA.mod")));
}

// A copy still equal to a version shipped before becomes the version shipped now, under its own name; a copy the user
// changed, and anything there that is not a regular file, stay as they are.
TEST_F(Start, AStartReplacesTheUnchangedCopiesOfAnEarlierShippedLayout) {
    Modelli m;
    preparaModelli(m);
    const QString& spediti = m.spediti;
    const QString& cartella = m.cartella;
    const auto sha = [](const QByteArray& testo) {
        return QCryptographicHash::hash(testo, QCryptographicHash::Sha256).toHex();
    };
    // The first row's "2 x 105" is listed as an earlier version, so it becomes "2 x 97" and keeps
    // its lower-case name. The second row's text matches no listed hash and stays. The third
    // already equals the shipped text.
    struct Caso {
        const char* spedito; // name and text shipped now
        const char* testo;
        const char* qui; // name and text in the working folder
        const char* prima;
        const char* dopo; // the working folder's text after the start
    } casi[] = {
        {"KJETICHETTA.ETICF", "2 x 97", "kjetichetta.eticf", "2 x 105", "2 x 97"},
        {"KjGio.mod", "giornale 2", "KjGio.mod", "giornale 1 cambiato", "giornale 1 cambiato"},
        {"KjEC.mod", "estratto 2", "KjEC.mod", "estratto 2", "estratto 2"},
    };
    // Each entry is a SHA-256 in hex, two spaces and the shipped name; the loop adds the current
    // texts.
    QByteArray versioni = "# versioni\n";
    for (const Caso& c : casi) {
        scrive(spediti + u'/' + QLatin1String(c.spedito), c.testo);
        scrive(cartella + u'/' + QLatin1String(c.qui), c.prima);
        versioni += sha(c.testo) + "  " + c.spedito + "\n";
    }
    // Adds the earlier versions. For KjGio.mod the hash is that of "giornale 1", while the folder
    // holds "giornale 1 cambiato", so the copy counts as changed.
    versioni += sha("2 x 105") + "  KJETICHETTA.ETICF\n" + sha("giornale 1") + "  KjGio.mod\n";
    scrive(spediti + QStringLiteral("/layout-versions.txt"), versioni);
    // A pipe named like a shipped layout would block whoever opened it to read.
    scrive(spediti + QStringLiteral("/KjBV.mod"), "bollettino");
    ASSERT_EQ(mkfifo(QFile::encodeName(cartella + QStringLiteral("/KjBV.mod")).constData(), 0600), 0);

    ASSERT_TRUE(avviaDa(m));
    for (const Caso& c : casi)
        EXPECT_EQ(legge(cartella + u'/' + QLatin1String(c.qui)), QByteArray(c.dopo)) << c.qui;
    EXPECT_FALSE(QFileInfo::exists(cartella + QStringLiteral("/KJETICHETTA.ETICF"))) << "a second copy in another case";
    // Still not a regular file, so the start has not put "bollettino" in place of the pipe.
    EXPECT_FALSE(QFileInfo(cartella + QStringLiteral("/KjBV.mod")).isFile());
}

// Parts compare as numbers: 49 equals 049, and 2 comes before 20. A missing part counts as zero,
// so "049" equals "049.0", while "049.2.1" is above "049.2". Text ranks after numbers, and "-1.0"
// falls there too instead of counting as minus one.
TEST(ConfrontaVersioni, OrdersDottedNumbersAndKeepsTextAfterThem) {
    struct {
        const char* a;
        const char* b;
        int segno;
    } casi[] = {{"049.2", "049.2", 0}, {"49.2", "049.2", 0},    {"049.2", "049.20", -1},
                {"049", "049.0", 0},   {"049.2.1", "049.2", 1}, {"abc", "049.2", 1},
                {"049.2", "abc", -1},  {"a", "b", -1},          {"-1.0", "049.2", 1}};
    for (const auto& c : casi) {
        const int r = ConfrontaVersioni(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        // Only the sign of the result is promised, so it is reduced to -1, 0 or 1: a result of 7
        // gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), c.segno) << c.a << " vs " << c.b;
    }
}

TEST_F(Start, LoginGivenUpEndsWithoutChoosingACompany) {
    alModale(QStringLiteral("Login"), [](QDialog* d) { clicca(d, "Chiudi"); });
    EXPECT_FALSE(avvia());
    EXPECT_EQ(frame.main.windowTitle(), QStringLiteral("Generico"));
    // An upgrade also makes Start return false; the empty list shows that this end came from the
    // login instead.
    EXPECT_TRUE(avviati.isEmpty());
}

TEST_F(Start, ACompleteStartLaysOutTheMainWindowAndOpensTheDefaultCompany) {
    entraEConferma();
    ASSERT_TRUE(avvia());

    EXPECT_EQ(ge.AppName, QStringLiteral("CONTABILITA"));
    EXPECT_EQ(ge.AppPath, QStringLiteral("/opt/vorelta"));
    EXPECT_EQ(frame.aggiornamento, QStringLiteral("049.2"));

    // The pattern is anchored at both ends: Panel1 and Panel10 match, a longer name that merely
    // contains one does not.
    const QList<QLabel*> pannelli = frame.bar->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Panel\\d+$")));
    EXPECT_EQ(pannelli.size(), 10);
    // isHidden looks at the panel's own state, whereas isVisible would also be false just because
    // the window around it is not shown.
    for (QLabel* p : pannelli)
        EXPECT_TRUE(p->isHidden()) << p->objectName().toStdString();

    // Name and tooltip are joined into one text per action, so a single comparison checks both as
    // well as the number and order of the buttons.
    QStringList chiavi;
    for (QAction* a : frame.tb->actions())
        chiavi << a->objectName() + QLatin1Char('|') + a->toolTip();
    EXPECT_EQ(chiavi, (QStringList{QStringLiteral("stampa videata|stampa finestra corrente"),
                                   QStringLiteral("imposta stampante|imposta stampante")}));

    // No user defined: every entry of the menu is open.
    for (QAction* a : frame.azioni)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();

    EXPECT_EQ(ge.DittaCorrente, company->name());
    EXPECT_EQ(ge.Anno, company->year());
    EXPECT_TRUE(ge.Euro);
    // Full rights come from the company having no user defined, as with the menu entries above.
    EXPECT_EQ(ge.Diritti, 99);
    EXPECT_EQ(frame.annoBox->currentText(), QString::number(company->year()));
    EXPECT_EQ(frame.valuta, QStringLiteral("EURO"));
    // The login is recorded in the installation file.
    EXPECT_EQ(platform::IniFile(company->installationIniPath()).read(QStringLiteral("Ver"), QStringLiteral("Condiz")),
              QStringLiteral("No"));
}

TEST_F(Start, TheLoginWindowStartsTheToolsFromTheProgramFolder) {
    // One answer makes all three clicks on the same window, so starting a tool must leave the
    // login open. Chiudi comes last, since it ends the login and with it the start.
    alModale(QStringLiteral("Login"), [this](QDialog* d) {
        clicca(d, "Update");
        clicca(d, "Orlevant");
        clicca(d, "Chiudi");
    });
    EXPECT_FALSE(avvia());
    EXPECT_EQ(avviati, (QStringList{QStringLiteral("/opt/vorelta/Update"), QStringLiteral("/opt/vorelta/Orlevant")}));
}

} // namespace
