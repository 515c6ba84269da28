// A first installation on a computer where nothing exists yet, and the run repeated on it.
#include "Globale/Cripta.h"
#include "Globale/DirittiMenu.h"
#include "TestDb.h"
#include "Velpino/AGGIORNA.h"
#include "Velpino/Accesso.h"
#include "Velpino/UpgradeRun.h"
#include "Velpino/UpgradeSession.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "testing/BuildPaths.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"
#include "testing/WindowDriver.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::Answer;
using testing_support::ScriptedDialogs;
using velpino_test::TestDb;

namespace {

// A user's home with nothing of the suite in it; settings and configuration folder redirected inside it.
class FreshHome {
public:
    FreshHome() {
        for (const char* d : {"home", "home/Documenti", "home/Scrivania", "home/applicazioni", "config", "private"})
            QDir().mkpath(root.filePath(QString::fromLatin1(d)));
        platform::Settings::setStoreFileForTests(root.filePath(QStringLiteral("settings.ini")));
        platform::setConfigDirForTests(root.filePath(QStringLiteral("config")));
        platform::setPrivateTempDirForTests(root.filePath(QStringLiteral("private")));
        // The shipped templates, in a program folder of this home's own.
        const QDir built(
            QFileInfo(testing_support::TempCompany::templatePath(QStringLiteral("Cont32"))).absolutePath());
        const QString templates = root.filePath(QStringLiteral("programma/templates"));
        QDir().mkpath(templates + QStringLiteral("/ini"));
        for (const QString& f : built.entryList({QStringLiteral("*.mdb")}, QDir::Files))
            QFile::copy(built.filePath(f), templates + u'/' + f);
        for (const QString& f : QDir(built.filePath(QStringLiteral("ini"))).entryList(QDir::Files))
            QFile::copy(built.filePath(QStringLiteral("ini/") + f), templates + QStringLiteral("/ini/") + f);
    }
    ~FreshHome() {
        platform::Settings::setStoreFileForTests({});
        platform::setConfigDirForTests({});
        platform::setPrivateTempDirForTests({});
    }
    velpino::Places places() const {
        velpino::Places p;
        p.program = root.filePath(QStringLiteral("programma"));
        p.templates = root.filePath(QStringLiteral("programma/templates"));
        p.shipped = testing_support::inBuild(VELPINO_DEMO_DIR);
        p.defaultWork = root.filePath(QStringLiteral("home/Vorelta"));
        p.documents = root.filePath(QStringLiteral("home/Documenti"));
        p.desktop = root.filePath(QStringLiteral("home/Scrivania"));
        p.applications = root.filePath(QStringLiteral("home/applicazioni"));
        return p;
    }
    QTemporaryDir root;
};

// Every file under `dir` with its size and time of change.
QStringList contenuto(const QString& dir) {
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        out << f.filePath() + u' ' + QString::number(f.size()) + u' ' + f.lastModified().toString(Qt::ISODateWithMs);
    }
    out.sort();
    return out;
}

QString dirtxt() {
    return platform::Settings::get("Vorelta", "INI", "dirtxt", "<none>");
}

TEST(Installation, FirstRunLaysOutTheWorkingFolderWithTheDemoCompanyAndStartsTheMainProgram) {
    FreshHome home;
    const velpino::Places places = home.places();
    // Launchers of an older release go; a launcher of the user's own stays.
    QFile(places.desktop + "/Vorelta.desktop").open(QIODevice::WriteOnly);
    QFile(places.desktop + "/Altro.desktop").open(QIODevice::WriteOnly);
    ScriptedDialogs dialogs; // a first installation asks nothing

    velpino::UpgradeSession session;
    velpino::UpgradeRun run(session, places);
    int started = 0;
    run.startMainProgram = [&] { ++started; };
    run.openHelp = [](const QString&) { ADD_FAILURE() << "help opened during an unattended installation"; };

    const QStringList programma = contenuto(places.program);
    ASSERT_FALSE(programma.isEmpty());

    const auto start = run.Form_Load();
    EXPECT_FALSE(start.recorded);
    EXPECT_EQ(start.folder, places.defaultWork);
    EXPECT_EQ(dirtxt(), "") << "no dir.txt: the value exists, empty";

    ASSERT_TRUE(run.Command2_Click(start.folder, true)) << session.log().toStdString();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(contenuto(places.program), programma) << "the program's folder is only read";

    const QString w = places.defaultWork;
    EXPECT_EQ(dirtxt(), w);
    EXPECT_FALSE(w.startsWith(QStringLiteral("C:")));
    EXPECT_EQ(platform::IniFile(w + "/Contabilita/Ini/Ini.ini").read("Ver", "AggiornamentoContabilita"), "049.2");
    EXPECT_TRUE(QFileInfo(w + "/Utenti").isDir());
    EXPECT_TRUE(QFileInfo(w + "/Contabilita/Ini/Lic.mdb").isFile());
    // The layout templates the suite ships, every one of them.
    const QStringList shipped = QDir(places.templates + "/ini").entryList({"*.mod"}, QDir::Files);
    EXPECT_TRUE(shipped.contains("KJORDFOR.mod")) << "the build puts the shipped layouts beside the templates";
    for (const QString& mod : shipped)
        EXPECT_TRUE(QFileInfo(w + "/Contabilita/Ini/" + mod).isFile()) << mod.toStdString();
    QFile defaultCompany(w + "/Contabilita/DittaDefault.txt");
    ASSERT_TRUE(defaultCompany.open(QIODevice::ReadOnly));
    EXPECT_EQ(defaultCompany.readAll(), "DittaEsempio.ini\r\n");
    EXPECT_FALSE(QFile::exists(places.desktop + "/Vorelta.desktop"));
    EXPECT_TRUE(QFile::exists(places.desktop + "/Altro.desktop"));

    const QString demo = w + "/DittaEsempio";
    for (const char* f : {"Cont32.mdb", "Scad32.mdb", "logo.jpg", "NoteFinaliOrdOC.txt", "NoteFinaliOrdFC.txt",
                          "NoteFinaliOrdOF.txt", "Varie1EC.txt", "Varie4EC.txt", "Immagini/stampante.jpg"})
        EXPECT_TRUE(QFileInfo(demo + "/" + f).isFile()) << f;

    const platform::IniFile ini(w + "/Contabilita/DittaEsempio.ini");
    EXPECT_EQ(ini.read("Archivi", "Contabilita"), "Cont32.Mdb");
    EXPECT_EQ(ini.read("Archivi", "Scadenzario"), "Scad32.Mdb");
    EXPECT_EQ(ini.read("config", "RagSoc1"), "DITTA DI PROVA");
    EXPECT_EQ(ini.read("config", "ContoIvaErario"), "170.010");
    EXPECT_EQ(ini.read("config", "DirectoryRiba"), places.documents + "/");
    EXPECT_EQ(ini.read("config", "DirectoryImm"), "Immagini");

    TestDb cont(demo + "/Cont32.mdb");
    // Every account the demo settings name is in the demo chart of accounts.
    for (const char* key :
         {"ContoIvaErario", "ContoInteressiErario", "C_ProfittiPerdite", "C_UtilePerdita", "C_Chiusura",
          "ContropartitaApertura", "ContropartitaPagScad1C", "ContoArrotondamentiPagScad1C",
          "ContoArrotondamentiPagScad2C", "ContropartitaPagScad4C", "ContropartitaRiBa"})
        EXPECT_EQ(cont.rows("SELECT count(*) FROM Conti WHERE Cod = ?", {ini.read("config", key)}), QStringList{"1"})
            << key;
    // A professional's withholding can be tried: its kind names an account and a causal the demo has.
    EXPECT_EQ(cont.rows("SELECT k.Descrizione, c.Descrizione FROM Ritenute r JOIN Conti k ON k.Cod = r.Conto JOIN "
                        "Causali c ON c.Cod = r.Causale WHERE r.Cod = '20'"),
              QStringList{"Erario c/ritenute da versare|Ritenuta d'acconto a fornitore"});
    EXPECT_EQ(cont.rows("SELECT count(*) FROM Clienti"), QStringList{"3"});
    EXPECT_EQ(cont.rows("SELECT count(*) FROM Fornitori"), QStringList{"3"});
    EXPECT_EQ(cont.rows("SELECT count(*) FROM CodiciRiga"), QStringList{"10"});
    // The workshop kit's bill goes three levels down: kit, tool case, set of bits.
    EXPECT_EQ(cont.rows("SELECT count(*) FROM Db_r a JOIN Db_r b ON b.Cod = a.CodiceRiga JOIN Db_r c ON "
                        "c.Cod = b.CodiceRiga WHERE a.Cod = 'KIT-LAB'"),
              QStringList{"2"});
    EXPECT_EQ(cont.rows("SELECT count(*) FROM Clienti c LEFT JOIN Conti k ON k.Cod = c.Conto WHERE k.CFP <> 'C' "
                        "OR k.Cod IS NULL"),
              QStringList{"0"});
    // Every account, customer and supplier has its look-up row, which journals and prints name it by.
    for (const auto& [table, cfp] : {std::pair{"Conti", "P"}, std::pair{"Clienti", "C"}, std::pair{"Fornitori", "F"}})
        EXPECT_EQ(cont.rows(QStringLiteral("SELECT count(*) FROM %1 m WHERE NOT EXISTS (SELECT 1 FROM "
                                           "ContiClientiFornitori l WHERE l.Cod = m.Cod AND l.CFP = ?)")
                                .arg(QString::fromLatin1(table)),
                            {QString::fromLatin1(cfp)}),
                  QStringList{"0"})
            << table;
    EXPECT_EQ(cont.rows("SELECT Descrizione FROM ContiClientiFornitori WHERE Cod = '100.010' AND CFP = 'P'"),
              QStringList{"Cassa"});
    // The demo's documents are listed by kind for the document window, and their rows carry their amounts.
    for (const auto& [vista, quanti] : {std::pair{"Zbollecli", "2"}, {"Zfatturecli", "1"}, {"Zmovimentimag", "1"}})
        EXPECT_EQ(cont.rows(QStringLiteral("SELECT count(*) FROM %1 WHERE RAGSOC <> ''").arg(QLatin1String(vista))),
                  QStringList{QString::fromLatin1(quanti)})
            << vista;
    EXPECT_EQ(cont.rows("SELECT count(*) FROM FattureCli_r WHERE Importo IS NULL OR Importo = 0"), QStringList{"0"});
    EXPECT_EQ(cont.rows("SELECT Riva, Articolo FROM FattureCli WHERE TipoDoc = 'FT'"), QStringList{"V|5"});
    // The year the demo company works in, in euro. The demo ships without year rows: the row made for it carries no
    // version until the next run makes the old-data fixes.
    EXPECT_EQ(cont.rows("SELECT Euro, Ver FROM ANNI"), QStringList{"1|"});
}

// A first installation, unattended, into the proposed folder.
bool installa(const velpino::Places& places) {
    velpino::UpgradeSession session;
    velpino::UpgradeRun run(session, places);
    return run.Command2_Click(run.Form_Load().folder, true);
}

// Names of the working folder planted as links before the run: a shipped file is not copied through one (the
// refusal told, naming the file), the default company is not written through a dangling one, nothing outside
// changes.
// Started by hand at a first installation, the window proposes the default folder; the browser, through the dialog
// service, puts the folder chosen in its place (the default one when it is left), and Enter installs there.
TEST(Installation, AtAFirstInstallationTheWindowOffersTheFolderAndEnterInstallsThere) {
    FreshHome home;
    const velpino::Places places = home.places();
    const QString condivisa = home.root.filePath(QStringLiteral("server/Vorelta"));
    QDir().mkpath(condivisa); // the browser chooses among the folders there are
    ScriptedDialogs dialogs;
    velpino::UpgradeSession session;
    velpino::UpgradeRun run(session, places);
    int started = 0;
    run.startMainProgram = [&] { ++started; };
    const auto start = run.Form_Load();
    ASSERT_FALSE(start.recorded);
    velpino::AGGIORNA window(session, run, start.folder, start.recorded);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* folder = window.findChild<QLineEdit*>();
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->text(), places.defaultWork);
    EXPECT_TRUE(folder->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), folder);

    auto* sfoglia = window.findChild<QWidget*>(QStringLiteral("Sfoglia"));
    ASSERT_TRUE(sfoglia);
    folder->setText(QStringLiteral("/altrove"));
    for (const std::optional<QString>& scelta : {std::optional<QString>{}, std::optional<QString>{condivisa}}) {
        dialogs.expectFolder(scelta);
        sfoglia->setFocus();
        QTest::keyClick(sfoglia, Qt::Key_Space);
        EXPECT_EQ(folder->text(), scelta.value_or(places.defaultWork));
    }
    EXPECT_EQ(dialogs.pending(), 0u);

    dialogs.expectMessage(QStringLiteral("Aggiornamento eseguito"));
    dialogs.expectMessage(QStringLiteral("Aprire il programma adesso"), Answer::Yes);
    folder->setFocus();
    QTest::keyClick(folder, Qt::Key_Return);
    EXPECT_TRUE(window.succeeded()) << session.log().toStdString();
    EXPECT_EQ(dirtxt(), condivisa);
    EXPECT_EQ(platform::IniFile(condivisa + "/Contabilita/Ini/Ini.ini").read("Ver", "AggiornamentoContabilita"),
              "049.2");
    EXPECT_FALSE(QFileInfo::exists(places.defaultWork));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(dialogs.pending(), 0u);
}

// The source-folder panel shows on a right click on the window's background, not on a control; the folder typed
// there gives the run its templates and demo files.
TEST(Installation, TheSourcePanelShowsFromTheBackgroundAndTheRunTakesItsFolder) {
    FreshHome home;
    velpino::Places places = home.places();
    const QString sorgente = places.program;
    const QDir demo(testing_support::inBuild(VELPINO_DEMO_DIR));
    QDir().mkpath(sorgente + "/demo");
    for (const QString& f : demo.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(demo.filePath(f), sorgente + "/demo/" + f));
    // What the program was started with holds nothing.
    places.source = home.root.filePath(QStringLiteral("vuota"));
    places.templates = places.source + "/templates";
    places.shipped = places.source + "/demo";
    ScriptedDialogs dialogs;
    velpino::UpgradeSession session;
    velpino::UpgradeRun run(session, places);
    run.startMainProgram = [] {};
    const auto start = run.Form_Load();
    velpino::AGGIORNA window(session, run, start.folder, start.recorded);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* panel = window.findChild<QWidget*>(QStringLiteral("Frame2"));
    auto* cartella = window.findChild<QLineEdit*>(QStringLiteral("CartellaDefault"));
    ASSERT_TRUE(panel && cartella);
    EXPECT_FALSE(panel->isVisible());
    auto* label = window.findChild<QLabel*>();
    ASSERT_TRUE(label);
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_FALSE(panel->isVisible()) << "a right click on a control";
    QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(2, window.height() - 2));
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(cartella->text(), places.source);

    cartella->setText(sorgente);
    dialogs.expectMessage(QStringLiteral("Aggiornamento eseguito"));
    dialogs.expectMessage(QStringLiteral("Aprire il programma adesso"), Answer::No);
    QTest::mouseClick(testing_support::button(&window, "Esegui"), Qt::LeftButton);
    EXPECT_TRUE(window.succeeded()) << session.log().toStdString();
    EXPECT_TRUE(QFileInfo(places.defaultWork + "/DittaEsempio/Cont32.mdb").isFile());
    EXPECT_TRUE(session.log().contains("cartella dei file forniti: " + sorgente + "/demo"))
        << session.log().toStdString();
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST(Installation, LinksPlantedInTheWorkingFolderAreNeverWrittenThrough) {
    FreshHome home;
    const velpino::Places places = home.places();
    const QString w = places.defaultWork;
    ASSERT_TRUE(QDir().mkpath(w + "/DittaEsempio") && QDir().mkpath(w + "/Contabilita"));
    const QString privato = home.root.filePath("home/privato.txt");
    const QString creato = home.root.filePath("home/creato.txt");
    {
        QFile f(privato);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("privato");
    }
    const QString nota = w + "/DittaEsempio/NoteFinaliOrdOC.txt";
    ASSERT_TRUE(QFile::link(privato, nota));
    ASSERT_TRUE(QFile::link(creato, w + "/Contabilita/DittaDefault.txt"));
    ScriptedDialogs dialogs;
    dialogs.expectMessage("il file " + nota + " è un collegamento ad un altro file: non viene scritto");
    ASSERT_TRUE(installa(places));

    QFile outside(privato);
    ASSERT_TRUE(outside.open(QIODevice::ReadOnly));
    EXPECT_EQ(outside.readAll(), "privato");
    EXPECT_TRUE(QFileInfo(nota).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(creato));
    EXPECT_TRUE(QFileInfo(w + "/Contabilita/DittaDefault.txt").isSymLink()) << "a name already there stays";
}

// The demo company's folder replaced by a link to a private folder after the first run: the next run learns the
// working folder from the settings and holds it, so it neither opens the private archive through the link nor
// copies its templates into that folder.
TEST(Installation, ACompanyFolderReplacedByALinkIsNeverEntered) {
    FreshHome home;
    const velpino::Places places = home.places();
    {
        ScriptedDialogs dialogs;
        ASSERT_TRUE(installa(places));
    }
    const QString w = places.defaultWork;
    const QString ditta = w + "/DittaEsempio";
    const QString privato = home.root.filePath("home/privato");
    ASSERT_TRUE(QDir(ditta).rename(ditta, privato) && QFile::link(privato, ditta));
    const QString prima = contenuto(privato).join('\n');

    ScriptedDialogs dialogs;
    dialogs.expectMessage("Il file '" + ditta + "/Cont32.mdb' non è un archivio: è un collegamento.");
    dialogs.expectMessage("Aggiornamento NON eseguito completamente");
    EXPECT_FALSE(installa(places));
    EXPECT_EQ(contenuto(privato).join('\n'), prima);
}

TEST(Installation, SecondRunChecksTheArchivesAgainAndLeavesThemAsTheFirstDid) {
    FreshHome home;
    const velpino::Places places = home.places();
    ScriptedDialogs dialogs;
    ASSERT_TRUE(installa(places));
    const QString w = places.defaultWork;
    const QString ini = w + "/Contabilita/DittaEsempio.ini";
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray firstIni = f.readAll();
    f.close();
    const QStringList firstStructure = TestDb(w + "/DittaEsempio/Cont32.mdb").structure();

    dialogs.expectMessage("il programma è già aggiornato, verrà effettuata la verifica degli archivi");
    dialogs.expectMessage("Aggiornamento eseguito");
    dialogs.expectMessage("Aprire il programma adesso", Answer::No);
    velpino::UpgradeSession session;
    velpino::UpgradeRun run(session, places);
    int started = 0;
    run.startMainProgram = [&] { ++started; };
    const auto start = run.Form_Load();
    EXPECT_TRUE(start.recorded);
    EXPECT_TRUE(start.available);
    EXPECT_TRUE(run.Command2_Click(start.folder, false)) << session.log().toStdString();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(started, 0) << "answered No";

    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), firstIni);
    TestDb cont(w + "/DittaEsempio/Cont32.mdb");
    EXPECT_EQ(cont.structure(), firstStructure);
    EXPECT_EQ(cont.rows("SELECT count(*) FROM Clienti"), QStringList{"3"});
    TestDb scad(w + "/DittaEsempio/Scad32.mdb");
    EXPECT_EQ(scad.rows("SELECT Cod || CinInt || Cin || Abi || Cab || ContoCorrente FROM Banche"),
              QStringList{"BPMIT60X0542811101000000123456"});
    EXPECT_EQ(cont.rows("SELECT Cod || CinInt || Cin || Abi || Cab || ContoBanca FROM Fornitori WHERE CinInt <> ''"),
              (QStringList{"F001IT33Q0306905000000000004321", "F002IT17L0200801600000012345678"}));
    EXPECT_EQ(scad.rows("SELECT Tipo, count(*) FROM Scadenze WHERE Stato < '20' GROUP BY Tipo"),
              (QStringList{"01|2", "03|4", "04|3"}));
}

// The main program started at the end of the run works in the user's home, not in the installation's folder.
TEST(Installation, TheMainProgramStartsInTheUsersHome) {
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("casa"));
    const QString program = root.filePath(QStringLiteral("programma"));
    ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(program));
    const QString fifo = root.filePath(QStringLiteral("cartella"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString fake = program + QStringLiteral("/Contabilita");
    {
        QFile f(fake);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\npwd -P > '%1'\n").arg(fifo).toUtf8());
    }
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(program); // where the installation's own programs start it
    const bool started = velpino::UpgradeRun::avviaProgramma(fake);
    QDir::setCurrent(oldDir);
    qputenv("HOME", oldHome);
    ASSERT_TRUE(started);

    // Waits for the program to write its folder, not for a time.
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    QByteArray said;
    for (pollfd p{fd, POLLIN, 0}; ::poll(&p, 1, 20000) > 0;) {
        char buf[512];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        said.append(buf, n);
        p.revents = 0;
    }
    ::close(fd);
    EXPECT_EQ(QString::fromLocal8Bit(said).trimmed(), QFileInfo(home).canonicalFilePath());
}

TEST(Installation, StartUpTakesTheFolderOfDirTxtAndReportsOneThatIsGone) {
    struct Case {
        const char* name;
        bool exists;
    };
    for (const Case c : {Case{"esistente", true}, Case{"sparita", false}}) {
        SCOPED_TRACE(c.name);
        FreshHome home;
        ScriptedDialogs dialogs;
        const QString folder = home.root.filePath(QString::fromLatin1(c.name));
        if (c.exists)
            QDir().mkpath(folder);
        QFile txt(platform::configDir() + "/dir.txt");
        ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
        txt.write((folder + "\nseconda riga\n").toUtf8());
        txt.close();

        velpino::UpgradeSession session;
        velpino::UpgradeRun run(session, home.places());
        const auto start = run.Form_Load();
        EXPECT_TRUE(start.recorded);
        EXPECT_EQ(start.folder, folder);
        EXPECT_EQ(start.available, c.exists);
        EXPECT_EQ(dirtxt(), folder);
    }
}

// Logs in through the login window with each of `tentativi` (name, password) in turn, then closes it.
bool accedeCon(velpino::Accesso& accesso, QList<std::pair<QString, QString>> tentativi) {
    QTimer t;
    t.setInterval(5);
    QObject::connect(&t, &QTimer::timeout, &t, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != QLatin1String("LoginAggiornamento"))
            return;
        if (tentativi.isEmpty()) {
            d->findChild<QPushButton*>("Chiudi")->click();
            return;
        }
        const auto [utente, password] = tentativi.takeFirst();
        d->findChild<QLineEdit*>("Utente")->setText(utente);
        d->findChild<QLineEdit*>("Password")->setText(password);
        d->findChild<QPushButton*>("Entra")->click();
    });
    t.start();
    return accesso.mostra();
}

TEST(Installation, WithUsersTheRunChangesNothingUntilALevel99UserLogsInAndTheDemoKeepsThem) {
    FreshHome home;
    const velpino::Places places = home.places();
    ScriptedDialogs dialogs;
    ASSERT_TRUE(installa(places));
    const QString w = places.defaultWork;
    const QString demo = w + "/DittaEsempio/Cont32.mdb";
    quendal::ImpostaCostoHash(quendal::CostoHash::Minimo);
    {
        TestDb cont(demo);
        cont.exec(
            "INSERT INTO UT (Ut, Pw, Dir, am) VALUES (?, ?, '99', '1'), (?, ?, '30', '')",
            {"Anna", quendal::CriptaUt("Anna", "a1", 99, true), "Ugo", quendal::CriptaUt("Ugo", "u1", 30, false)});
        // A customer of the user's own, which the demo's reset takes away.
        cont.exec("INSERT INTO Clienti (Cod, RagSoc1) VALUES ('PROVA', 'mio')");
    }
    const auto iniVersion = [&] {
        return platform::IniFile(w + "/Contabilita/Ini/Ini.ini").read("Ver", "AggiornamentoContabilita");
    };
    platform::IniFile(w + "/Contabilita/Ini/Ini.ini").write("Ver", "AggiornamentoContabilita", "049.1");

    velpino::UpgradeSession session;
    velpino::UpgradeRun run(session, places);
    ASSERT_TRUE(run.Form_Load().recorded);
    ASSERT_TRUE(run.accesso().richiesto());

    // Nobody logged in, or a user below level 99, or a wrong password: nothing is touched.
    dialogs.expectMessage("Aggiornamento NON eseguito: gli archivi hanno utenti");
    EXPECT_FALSE(run.Command2_Click(w, false));
    dialogs.expectMessage("utente o password errata");
    dialogs.expectMessage("utente o password errata");
    dialogs.expectMessage("utente o password errata");
    EXPECT_FALSE(accedeCon(run.accesso(), {{"Ugo", "u1"}, {"Anna", "A1"}, {"", ""}}));
    dialogs.expectMessage("Aggiornamento NON eseguito: gli archivi hanno utenti");
    EXPECT_FALSE(run.Command2_Click(w, false));
    EXPECT_EQ(iniVersion(), "049.1");
    EXPECT_EQ(TestDb(demo).rows("SELECT RagSoc1 FROM Clienti WHERE Cod = 'PROVA'"), QStringList{"mio"});

    ASSERT_TRUE(accedeCon(run.accesso(), {{"Anna", "a1"}}));
    dialogs.expectMessage("Aggiornamento eseguito");
    dialogs.expectMessage("Aprire il programma adesso", Answer::No);
    ASSERT_TRUE(run.Command2_Click(w, false)) << session.log().toStdString();
    EXPECT_EQ(iniVersion(), "049.2");
    TestDb cont(demo);
    EXPECT_EQ(cont.rows("SELECT count(*) FROM Clienti WHERE Cod = 'PROVA'"), QStringList{"0"}) << "the demo was reset";
    EXPECT_EQ(cont.rows("SELECT Ut || '|' || Dir || '|' || am FROM UT ORDER BY Ut"),
              (QStringList{"Anna|99|1", "Ugo|30|"}));
    quendal::ImpostaCostoHash(quendal::CostoHash::Interattivo);
}

// A company INI planted to name an archive outside the working folder brings no users of its own: the upgrade's
// login knows the users of the working folder's companies only, and the file outside is not opened.
TEST(Installation, UsersOfAnArchiveOutsideTheWorkingFolderLetNobodyIn) {
    FreshHome home;
    const velpino::Places places = home.places();
    ScriptedDialogs dialogs;
    ASSERT_TRUE(installa(places));
    const QString w = places.defaultWork;
    const QString privato = home.root.filePath("home/privato");
    const QString fuori = privato + "/Cont32.mdb";
    ASSERT_TRUE(QDir().mkpath(privato) && QFile::copy(w + "/DittaEsempio/Cont32.mdb", fuori));
    quendal::ImpostaCostoHash(quendal::CostoHash::Minimo);
    TestDb(fuori).exec("INSERT INTO UT (Ut, Pw, Dir, am) VALUES (?, ?, '99', '1')",
                       {"Intruso", quendal::CriptaUt("Intruso", "x", 99, true)});
    quendal::ImpostaCostoHash(quendal::CostoHash::Interattivo);
    const QString prima = contenuto(privato).join('\n');
    platform::IniFile altra(w + "/Contabilita/Altra.ini");
    ASSERT_TRUE(altra.write("Archivi", "Contabilita", fuori) && altra.write("Archivi", "Scadenzario", "Scad32.Mdb"));

    velpino::UpgradeSession session;
    velpino::UpgradeRun run(session, places);
    ASSERT_TRUE(run.Form_Load().recorded);
    EXPECT_FALSE(run.accesso().richiesto());
    EXPECT_TRUE(session.log().contains("Il file delle impostazioni della ditta '" + w + "/Contabilita/Altra.ini' " +
                                       "indica come archivio '" + fuori + "'"))
        << session.log().toStdString();
    EXPECT_EQ(contenuto(privato).join('\n'), prima);
}

TEST(Installation, ProgramUsersAloneAskForOneOfThem) {
    FreshHome home;
    const velpino::Places places = home.places();
    ScriptedDialogs dialogs;
    ASSERT_TRUE(installa(places));
    {
        velpino::UpgradeSession session;
        velpino::UpgradeRun run(session, places);
        ASSERT_TRUE(run.Form_Load().recorded);
        EXPECT_FALSE(run.accesso().richiesto()) << "a folder without users asks nobody";
    }
    quendal::ImpostaCostoHash(quendal::CostoHash::Minimo);
    ASSERT_TRUE(quendal::SalvaDirittiMenu(places.defaultWork + "/Utenti", "mario", "pw", {{"APRECLIENTI", true}}));
    velpino::UpgradeSession session;
    velpino::UpgradeRun run(session, places);
    run.Form_Load();
    dialogs.expectMessage("utente o password errata");
    EXPECT_FALSE(accedeCon(run.accesso(), {{"mario", "PW"}}));
    EXPECT_TRUE(accedeCon(run.accesso(), {{"mario", "pw"}}));
    quendal::ImpostaCostoHash(quendal::CostoHash::Interattivo);
}

// The demo company's letterhead prints in the 198 x 45 mm the documents give it: of that shape, so it is not
// stretched, and with its edges clear, so no writing on it runs off the picture.
TEST(DemoLogo, FitsTheLetterheadWithNothingCutAtItsEdges) {
    const QImage logo(testing_support::inBuild(VELPINO_DEMO_DIR "/logo.jpg"));
    ASSERT_FALSE(logo.isNull());
    EXPECT_NEAR(double(logo.width()) / logo.height(), 198.0 / 45.0, 0.05);
    const QColor fondo = logo.pixelColor(0, 0);
    const auto distante = [&fondo](const QColor& c) {
        return std::abs(c.red() - fondo.red()) + std::abs(c.green() - fondo.green()) +
               std::abs(c.blue() - fondo.blue());
    };
    const int margine = logo.width() / 50;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = logo.width() - margine; x < logo.width(); ++x)
            ASSERT_LT(distante(logo.pixelColor(x, y)), 60) << "something drawn at the right edge, at " << x << "," << y;
}

} // namespace
