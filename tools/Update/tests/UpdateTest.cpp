#include "tools/Update/Form1.h"
#include "tools/Update/UpdateRun.h"

#include "platform/Settings.h"
#include "testing/LocalFtpServer.h"
#include "testing/LocalHttpServer.h"
#include "testing/ScriptedDialogs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

using platform::Answer;
using testing_support::ScriptedDialogs;
using update::UpdateRun;

TEST(UpdateVersion, ComparesVersionsAsNumbers) {
    struct Case {
        const char* server;
        bool newer;
    };
    const Case cases[] = {
        {"49.21", false}, {"49.22", true},   {"49.3", true}, {"49.2", false}, {"100.0", true},
        {"9.99", false},  {"049.21", false}, {"50", true},   {"49", false},   {"49.210", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(update::newerVersion(QString::fromLatin1(c.server), UpdateRun::ownVersion()), c.newer) << c.server;
}

TEST(UpdateVersion, TakesTheLeadingNumberOfTheVersionText) {
    struct Case {
        const char* text;
        const char* version;
    };
    const Case cases[] = {{"49.22", "49.22"},  {"100.05 nuova versione", "100.05"},
                          {"  50", "50"},      {"", ""},
                          {"versione 50", ""}, {"49.", "49"}};
    for (const Case& c : cases)
        EXPECT_EQ(update::versionOf(QString::fromLatin1(c.text)), QString::fromLatin1(c.version)) << c.text;
}

TEST(UpdateSettings, TheServiceIsUnsetAndTheKeyShipsBesideTheProgram) {
    QTemporaryDir dir;
    platform::Settings::setStoreFileForTests(dir.filePath(QStringLiteral("settings.ini")));
    auto s = update::ServiceSettings::load(QStringLiteral("/opt/vorelta"));
    EXPECT_EQ(s.address, QString());
    EXPECT_EQ(s.keyring, QStringLiteral("/opt/vorelta/ChiaveRilascio.gpg"));
    platform::Settings::save(QStringLiteral("Vorelta"), QStringLiteral("Update"), QStringLiteral("Indirizzo"),
                             QStringLiteral("ftp://aggiornamenti.example/"));
    platform::Settings::save(QStringLiteral("Vorelta"), QStringLiteral("Update"), QStringLiteral("ChiaveRilascio"),
                             QStringLiteral("/etc/vorelta/rilascio.gpg"));
    s = update::ServiceSettings::load(QStringLiteral("/opt/vorelta"));
    EXPECT_EQ(s.address, QStringLiteral("ftp://aggiornamenti.example/"));
    EXPECT_EQ(s.keyring, QStringLiteral("/etc/vorelta/rilascio.gpg"));
    platform::Settings::setStoreFileForTests({});
}

namespace {

bool run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << ": " << p.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

// A signing key made for the tests, as the release key would sign an installer.
class TestSigner {
public:
    explicit TestSigner(const QString& who) {
        home_ = dir_.filePath(QStringLiteral("gnupg"));
        QDir().mkpath(home_);
        QFile::setPermissions(home_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ok_ = run(QStringLiteral("gpg"),
                  gpg({QStringLiteral("--passphrase"), QString(), QStringLiteral("--quick-gen-key"),
                       who + QStringLiteral(" <prove@vorelta.invalid>"), QStringLiteral("ed25519"),
                       QStringLiteral("sign"), QStringLiteral("never")})) &&
              run(QStringLiteral("gpg"), gpg({QStringLiteral("--output"), keyring(), QStringLiteral("--export")}));
    }
    ~TestSigner() {
        run(QStringLiteral("gpgconf"),
            {QStringLiteral("--homedir"), home_, QStringLiteral("--kill"), QStringLiteral("gpg-agent")});
    }

    bool ok() const { return ok_; }
    // The public key, as a binary keyring.
    QString keyring() const { return dir_.filePath(QStringLiteral("chiave.gpg")); }
    bool sign(const QString& file, const QString& signature) const {
        return run(QStringLiteral("gpg"),
                   gpg({QStringLiteral("--output"), signature, QStringLiteral("--detach-sign"), file}));
    }

private:
    QStringList gpg(QStringList args) const {
        return QStringList{QStringLiteral("--homedir"),       home_,
                           QStringLiteral("--batch"),         QStringLiteral("--yes"),
                           QStringLiteral("--pinentry-mode"), QStringLiteral("loopback")} +
               args;
    }
    QTemporaryDir dir_;
    QString home_;
    bool ok_ = false;
};

void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

const QByteArray Installer = "#!/bin/sh\necho installazione\n";

} // namespace

// An update service on a local HTTP server, a release key, and a private temporary folder for the updater.
class UpdateTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        release = std::make_unique<TestSigner>(QStringLiteral("Rilascio"));
        stranger = std::make_unique<TestSigner>(QStringLiteral("Estraneo"));
    }
    static void TearDownTestSuite() {
        release.reset();
        stranger.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(release->ok() && stranger->ok());
        oldTemp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        platform::Settings::setStoreFileForTests(settingsStore.filePath(QStringLiteral("settings.ini")));
        address = server.start(service.path());
        ASSERT_FALSE(address.isEmpty());
    }
    void TearDown() override {
        platform::Settings::setStoreFileForTests({});
        qputenv("TMPDIR", oldTemp_);
    }

    // Puts an installer on the service, and a release file naming `version` and the installer's hash, signed by
    // `signer`.
    void publish(const QByteArray& version, const TestSigner* signer = release.get(),
                 const QByteArray& installer = Installer) {
        writeFile(service.filePath(UpdateRun::installerFile()), installer);
        const QString releaseFile = service.filePath(UpdateRun::releaseFile());
        writeFile(releaseFile, "Versione=" + version + "\r\nSHA256=" +
                                   QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex() + "\r\n");
        QFile::remove(service.filePath(UpdateRun::releaseSignatureFile()));
        if (signer) {
            ASSERT_TRUE(signer->sign(releaseFile, service.filePath(UpdateRun::releaseSignatureFile())));
        }
    }

    // An updater of the service, whose address (plain HTTP on the test machine) the user has already accepted.
    std::unique_ptr<UpdateRun> updater(QString keyring = release->keyring()) {
        return updater(update::ServiceSettings{address, std::move(keyring), address});
    }
    std::unique_ptr<UpdateRun> updater(update::ServiceSettings settings) {
        auto u = std::make_unique<UpdateRun>(std::move(settings));
        u->startInstaller = [this](const QString& path) {
            started << path;
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            startedContent = f.readAll();
            startedMode = QFileInfo(path).permissions();
            startedFolderMode = QFileInfo(QFileInfo(path).path()).permissions();
            return true;
        };
        return u;
    }

    // What the updater left in the temporary folder.
    QStringList leftInTemp() const { return QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    static std::unique_ptr<TestSigner> release;
    static std::unique_ptr<TestSigner> stranger;
    QTemporaryDir service;
    QTemporaryDir temp;
    QTemporaryDir settingsStore;
    testing_support::LocalHttpServer server;
    QString address;
    QStringList started;
    QByteArray startedContent;
    QFile::Permissions startedMode;
    QFile::Permissions startedFolderMode;

private:
    QByteArray oldTemp_;
};

std::unique_ptr<TestSigner> UpdateTest::release;
std::unique_ptr<TestSigner> UpdateTest::stranger;

TEST_F(UpdateTest, ANewerSignedInstallerIsStartedFromAPrivateFolder) {
    publish("100.0");
    ScriptedDialogs dialogs;
    auto u = updater();
    QStringList statuses;
    u->onChange = [&](const UpdateRun::Screen& s) {
        if (statuses.isEmpty() || statuses.back() != s.status)
            statuses << s.status;
    };
    EXPECT_TRUE(u->Esegui_Click());
    EXPECT_TRUE(dialogs.messages().empty()) << "100.0 is newer than 49.21: no question";
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(startedContent, Installer) << "the very file that was checked is started";
    EXPECT_TRUE(startedMode & QFile::ExeOwner);
    EXPECT_EQ(startedFolderMode & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0);
    EXPECT_EQ(u->screen().versionLine, QStringLiteral("Aggiornamento da 49.21 a 100.0"));
    EXPECT_EQ(statuses.last(), QStringLiteral("Eseguo aggiornamento..."));
    EXPECT_TRUE(statuses.contains(QStringLiteral("Connessione in corso...")));
    EXPECT_TRUE(statuses.contains(QStringLiteral("Scarico aggiornamento...")));
}

TEST_F(UpdateTest, AnInstallerThatFailsTheSignedReleaseIsNeverStarted) {
    struct Case {
        const char* what;
        std::function<void(UpdateTest&)> prepare;
        const char* message;
        const char* key = nullptr; // the release key when none; a path under the temporary folder's parent
    };
    const char* const unsigned_ = "Lettura versione fallita: la versione pubblicata non porta una firma valida";
    const Case cases[] = {
        {"installer changed after signing",
         [](UpdateTest& t) { writeFile(t.service.filePath(UpdateRun::installerFile()), Installer + "rm -rf ~\n"); },
         "Scarico aggiornamento fallito"},
        {"release file changed after signing",
         [](UpdateTest& t) {
             writeFile(t.service.filePath(UpdateRun::releaseFile()),
                       "Versione=100.0\r\nSHA256=" +
                           QCryptographicHash::hash(Installer, QCryptographicHash::Sha256).toHex() + "\r\n");
         },
         unsigned_},
        {"no signature", [](UpdateTest& t) { t.publish("50.0", nullptr); }, unsigned_},
        {"signed by another key", [](UpdateTest& t) { t.publish("50.0", stranger.get()); }, unsigned_},
        // The installation's fault, not the publisher's.
        {"no release key yet", [](UpdateTest&) {},
         "Lettura versione fallita: la chiave del rilascio ${KEY} non è installata, quindi la firma della versione "
         "pubblicata non si può verificare: reinstallare il programma",
         "segnaposto.gpg"},
        {"release key missing", [](UpdateTest&) {},
         "Lettura versione fallita: la chiave del rilascio ${KEY} non è installata", "mancante.gpg"},
        {"no release file", [](UpdateTest& t) { QFile::remove(t.service.filePath(UpdateRun::releaseFile())); },
         "Lettura versione fallita"},
        {"no hash in the release file",
         [](UpdateTest& t) {
             const QString file = t.service.filePath(UpdateRun::releaseFile());
             writeFile(file, "Versione=50.0\r\n");
             QFile::remove(t.service.filePath(UpdateRun::releaseSignatureFile()));
             ASSERT_TRUE(release->sign(file, t.service.filePath(UpdateRun::releaseSignatureFile())));
         },
         "Lettura versione fallita: il file della versione pubblicata non è leggibile"},
        {"no installer", [](UpdateTest& t) { QFile::remove(t.service.filePath(UpdateRun::installerFile())); },
         "Scarico aggiornamento fallito"},
    };
    const QString placeholder = temp.filePath(QStringLiteral("../segnaposto.gpg"));
    writeFile(placeholder, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        publish("50.0");
        c.prepare(*this);
        ScriptedDialogs dialogs;
        const QString key = c.key ? temp.filePath(QStringLiteral("../") + QLatin1String(c.key)) : QString();
        dialogs.expectMessage(
            QString::fromUtf8(c.message).replace(QStringLiteral("${KEY}"), QDir::toNativeSeparators(key)));
        auto u = c.key ? updater(key) : updater();
        EXPECT_FALSE(u->Esegui_Click());
        EXPECT_TRUE(started.isEmpty());
        EXPECT_EQ(u->screen().versionLine, QString());
        EXPECT_EQ(u->screen().progress, 0);
        EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(' ').toStdString();
    }
    QFile::remove(placeholder);
}

TEST_F(UpdateTest, AnOlderReleaseIsRefused) {
    const struct {
        const char* version;
        const char* message;
    } cases[] = {
        {"49.2", "Non ci sono aggiornamenti disponibili: il servizio offre la versione 49.2, precedente a quella "
                 "installata (49.21), che non viene installata"},
        {"9.99", "Non ci sono aggiornamenti disponibili: il servizio offre la versione 9.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // An old installer, really signed at its time, offered again.
        publish(c.version);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QString::fromUtf8(c.message));
        auto u = updater();
        EXPECT_FALSE(u->Esegui_Click());
        EXPECT_TRUE(started.isEmpty());
        EXPECT_EQ(u->screen().versionLine, QString());
        EXPECT_EQ(dialogs.texts().size(), 1);
    }
}

TEST_F(UpdateTest, TheInstalledReleaseIsDownloadedAgainOnlyWhenAskedFor) {
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "yes" : "no");
        publish("49.21");
        ScriptedDialogs dialogs;
        dialogs.expectMessage(
            QStringLiteral("Non ci sono aggiornamenti disponibili\r\nVuoi scaricare comunque l'ultima versione di "
                           "Vorelta?"),
            answer);
        auto u = updater();
        EXPECT_EQ(u->Esegui_Click(), answer == Answer::Yes);
        EXPECT_EQ(dialogs.texts().size(), 1);
        EXPECT_EQ(started.size(), answer == Answer::Yes ? 1 : 0);
        EXPECT_EQ(u->screen().versionLine,
                  answer == Answer::Yes ? QStringLiteral("Aggiornamento da 49.21 a 49.21") : QString());
    }
}

TEST_F(UpdateTest, AnAddressWithoutEncryptionIsAskedAboutOnce) {
    publish("50.0");
    const QString app = QStringLiteral("Vorelta"), section = QStringLiteral("Update");
    platform::Settings::save(app, section, QStringLiteral("Indirizzo"), address);
    platform::Settings::save(app, section, QStringLiteral("ChiaveRilascio"), release->keyring());
    const struct {
        bool asked;
        Answer answer;
    } runs[] = {{true, Answer::No}, {true, Answer::Yes}, {false, Answer::Ok}};
    for (const auto& r : runs) {
        ScriptedDialogs dialogs;
        if (r.asked)
            dialogs.expectMessage(QStringLiteral("Il servizio di aggiornamento 127.0.0.1 non usa una connessione "
                                                 "cifrata (https)"),
                                  r.answer);
        auto u = updater(update::ServiceSettings::load(QStringLiteral("/opt/vorelta")));
        const bool declined = r.answer == Answer::No;
        EXPECT_EQ(u->Esegui_Click(), !declined);
        EXPECT_EQ(dialogs.texts().size(), r.asked ? 1 : 0);
        EXPECT_EQ(u->screen().status, declined ? QString() : QStringLiteral("Eseguo aggiornamento..."));
    }
    EXPECT_EQ(started.size(), 2);
}

TEST_F(UpdateTest, AMissingOrEmptyVersionFileCannotBeRead) {
    const char* const versions[] = {"", "versione nuova", nullptr};
    for (const char* version : versions) {
        publish(version ? QByteArray(version) : QByteArray());
        if (!version)
            QFile::remove(service.filePath(UpdateRun::releaseFile()));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Lettura versione fallita"));
        auto u = updater();
        EXPECT_FALSE(u->Esegui_Click());
        EXPECT_EQ(u->screen().status, QStringLiteral("Lettura versione fallita"));
        EXPECT_TRUE(started.isEmpty());
    }
}

TEST_F(UpdateTest, AFailedConnectionSaysWhy) {
    testing_support::LocalFtpServer account;
    const int port = account.startAccount();
    ASSERT_GT(port, 0);
    server.stop();
    const struct {
        QString where;
        QString why;
    } cases[] = {
        {address, QStringLiteral("il server 127.0.0.1:") + QString::number(QUrl(address).port()) +
                      QStringLiteral(" non risponde o rifiuta la connessione")},
        {QStringLiteral("ftp://backup:sbagliata@127.0.0.1:") + QString::number(port) + QLatin1Char('/'),
         QStringLiteral("il server 127.0.0.1:") + QString::number(port) +
             QStringLiteral(" ha rifiutato l'accesso: utente o password errati")},
        {QStringLiteral("gopher://127.0.0.1/"), QStringLiteral("l'indirizzo del servizio non è valido")},
        {QString(), QStringLiteral("l'indirizzo del servizio non è impostato")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where.toStdString());
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Connessione fallita"));
        auto u = std::make_unique<UpdateRun>(update::ServiceSettings{c.where, release->keyring(), c.where});
        EXPECT_FALSE(u->Esegui_Click());
        EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("Connessione fallita: ") + c.why);
        EXPECT_FALSE(dialogs.texts().value(0).contains(QStringLiteral("sbagliata"))) << "a password in the address";
        EXPECT_EQ(u->screen().status, QString());
        EXPECT_TRUE(u->screen().progressVisible);
    }
}

TEST_F(UpdateTest, AsksOnceToCloseTheMainProgramThenWaitsForIt) {
    publish("50.0");
    for (const bool givenUp : {false, true}) {
        SCOPED_TRACE(givenUp ? "wait given up" : "program closed");
        ScriptedDialogs dialogs;
        dialogs.abandonWaits = givenUp;
        dialogs.expectMessage(QStringLiteral("Chiudere Vorelta per proseguire"));
        auto u = updater();
        int checks = 0;
        u->mainProgramRunning = [&] { return ++checks < 5; };
        QStringList statuses;
        u->onChange = [&](const UpdateRun::Screen& s) { statuses << s.status; };
        EXPECT_EQ(u->Esegui_Click(), !givenUp);
        EXPECT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dialogs.notices(), QStringList{UpdateRun::title() + QStringLiteral("|In attesa della chiusura di "
                                                                                     "Vorelta...")});
        EXPECT_EQ(checks, givenUp ? 2 : 5);
        EXPECT_EQ(started.size(), givenUp ? 0 : 1);
        EXPECT_EQ(statuses.contains(QStringLiteral("Connessione in corso...")), !givenUp) << "contacted meanwhile";
        started.clear();
    }
}

TEST_F(UpdateTest, CancellingADownloadStartsNothing) {
    publish("50.0");
    ScriptedDialogs dialogs;
    auto u = updater();
    u->onChange = [&](const UpdateRun::Screen& s) {
        if (s.status == QStringLiteral("Scarico aggiornamento..."))
            u->Annulla_Click();
    };
    EXPECT_FALSE(u->Esegui_Click());
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(u->screen().progressVisible);
    EXPECT_TRUE(leftInTemp().isEmpty());
}

TEST_F(UpdateTest, WindowEndsOnceTheInstallerIsStartedAndRunsOnlyOnceAtATime) {
    publish("50.0");
    ScriptedDialogs dialogs;
    auto u = updater();
    update::Form1 window(*u);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Aggiornamento Vorelta ver.49.21"));
    auto* esegui = window.findChild<QPushButton*>(QStringLiteral("Esegui"));
    bool disabledDuringRun = false;
    u->startInstaller = [&](const QString& path) {
        disabledDuringRun = !esegui->isEnabled();
        started << path;
        return true;
    };
    window.show();
    esegui->click();
    EXPECT_TRUE(disabledDuringRun);
    EXPECT_TRUE(window.installerStarted());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(started.size(), 1);
}

TEST_F(UpdateTest, AnFtpServiceServesTheSameWay) {
    testing_support::LocalFtpServer ftp;
    address = ftp.start(service.path());
    ASSERT_FALSE(address.isEmpty());
    for (const bool tampered : {true, false}) {
        publish("50.0");
        if (tampered)
            writeFile(service.filePath(UpdateRun::installerFile()), Installer + "#\n");
        ScriptedDialogs dialogs;
        if (tampered)
            dialogs.expectMessage(QStringLiteral("Scarico aggiornamento fallito"));
        EXPECT_EQ(updater()->Esegui_Click(), !tampered);
        EXPECT_EQ(started.size(), tampered ? 0 : 1);
    }
    EXPECT_EQ(startedContent, Installer);
}
