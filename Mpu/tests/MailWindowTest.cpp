// The SMTP mail window against a real SMTP server on 127.0.0.1.
#include "Mpu/Mpu.h"
#include "Mpu/PdfMailFrm.h"
#include "Mpu/SmtpPassword.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "platform/Settings.h"
#include "testing/LocalSmtpServer.h"
#include "testing/ScriptedDialogs.h"
#include "testing/WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Password store held in memory. It installs itself for the whole process while it lives, so
// smtpPassword() and the windows use it instead of the desktop's keyring. An empty `kept` means
// that no password is stored.
class MemoryStore final : public tamrisk::PasswordStore {
public:
    MemoryStore() { tamrisk::installPasswordStore(this); }
    ~MemoryStore() override { tamrisk::installPasswordStore(nullptr); }
    std::optional<QString> read() override { return kept; }
    // A refused write returns false and leaves `kept` as it was, so a test can tell an old
    // password from a lost one.
    bool write(const QString& p) override {
        if (!refuse)
            kept = p;
        return !refuse;
    }
    void remove() override { kept.reset(); }
    std::optional<QString> kept;
    bool refuse = false; // no keyring on this desktop
};

// Each test gets its own temporary folder, settings file, server and password store, so nothing
// stored by one test reaches the next. `work` must stay declared above `settingsFile`, whose
// initializer asks it for the path.
class MailWindow : public ::testing::Test {
protected:
    QTemporaryDir work;
    testing_support::LocalSmtpServer server;
    QString settingsFile = work.filePath(QStringLiteral("settings.ini"));
    testing_support::ScriptedDialogs dialogs;
    MemoryStore store;

    void SetUp() override { platform::Settings::setStoreFileForTests(settingsFile); }
    // An empty path ends the redirection. TearDown runs before the members are destroyed, so the
    // settings stop using the file before its folder is removed.
    void TearDown() override { platform::Settings::setStoreFileForTests({}); }

    // Returns the full path. The bytes are complete on disk once the function returns, because the
    // QFile closes when it goes out of scope.
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        QFile f(work.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    static void setMail(const QString& key, const QString& value) {
        platform::Settings::save(QStringLiteral("Vorelta"), QStringLiteral("Mail"), key, value);
    }
    static QString mail(const QString& key) {
        return platform::Settings::get(QStringLiteral("Vorelta"), QStringLiteral("Mail"), key);
    }
    // EXPECT rather than ASSERT, since ASSERT needs a function returning void: a wrong object name
    // is reported with the name, and null is returned.
    template <class W> static W* child(QWidget& w, const char* name) {
        W* found = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void click(QWidget& w, const char* name) { testing_support::click(&w, name); }
};

// Sends the same invoice twice, without and with a copy address, and compares what the server
// received with what was typed into the window.
TEST_F(MailWindow, PdfArrivesIntactWithEveryRecipientAndTheServerIsRemembered) {
    struct Case {
        QString copia;
        // The sender comes first, then one line for each recipient. An empty copy address must add
        // no recipient, so the first case has two lines and the second three.
        QString envelope;
    };
    const Case cases[] = {
        {"", "studio@example.it\ncliente@example.com"},
        {"archivio@example.it", "studio@example.it\ncliente@example.com\narchivio@example.it"},
    };
    QByteArray pdf("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    // 31 is odd, so i * 31 % 256 runs through all 256 byte values before it repeats (0, 31, 62,
    // ... 248, 23, ...). The attachment thus holds NUL, CR, LF and bytes above 127, which a text
    // conversion on the way would change.
    for (int i = 0; i < 5000; ++i)
        pdf += char(i * 31 % 256);
    const QString file = writeFile(QStringLiteral("fattura 12.pdf"), pdf);
    const QString address = server.start();
    ASSERT_FALSE(address.isEmpty());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copia.toStdString());
        // The settings are written before the window is created, because the window fills its
        // fields from them: smtp1 is checked below without being set by the test.
        setMail(QStringLiteral("Smtp"), address);
        setMail(QStringLiteral("Dest2"), c.copia);
        tamrisk::PdfMailFrm frm;
        frm.setFileAllegato(file);
        frm.setOggetto(QStringLiteral("Fattura n. 12 – società più IVA"));
        frm.setTestoMessaggio(QStringLiteral("Gentile cliente,\nin allegato la fattura."));
        frm.setDest(QStringLiteral("cliente@example.com"));
        frm.show();
        EXPECT_EQ(child<QLineEdit>(frm, "smtp1")->text(), address);
        child<QLineEdit>(frm, "mitt")->setText(QStringLiteral("studio@example.it"));
        child<QCheckBox>(frm, "Check1")->setChecked(true);
        // The answer is queued before the click, since the message is shown while the click is
        // still being handled.
        dialogs.expectMessage(QStringLiteral("Messaggio inviato"));
        click(frm, "Command6");

        EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("Invia E-Mail"));
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(frm.result(), QDialog::Accepted);
        // The server keeps the messages of both cases and numbers them from 1, so the second case
        // expects two messages and reads msg2.eml.
        ++n;
        const QString eml = QStringLiteral("msg%1.eml").arg(n);
        ASSERT_EQ(server.received().size(), n);
        EXPECT_EQ(server.envelope(n), c.envelope);
        const QJsonObject m = server.parse(eml);
        EXPECT_EQ(m["subject"].toString(), QStringLiteral("Fattura n. 12 – società più IVA"));
        EXPECT_EQ(m["from"].toString(), QStringLiteral("studio@example.it"));
        // The receipt goes to the sender's own address; Check1, ticked above, asks for it.
        EXPECT_EQ(m["receipt"].toString(), QStringLiteral("studio@example.it"));
        EXPECT_EQ(m["body"].toString(), QStringLiteral("Gentile cliente,\nin allegato la fattura."));
        EXPECT_EQ(m["defects"].toArray(), QJsonArray());
        const QJsonArray att = m["attachments"].toArray();
        ASSERT_EQ(att.size(), 1);
        EXPECT_EQ(att[0].toObject()["name"].toString(), QStringLiteral("fattura 12.pdf"));
        // The parsed message is JSON, which has no raw bytes, so the attachment is compared in
        // hexadecimal.
        EXPECT_EQ(att[0].toObject()["hex"].toString().toLatin1(), pdf.toHex());
        // The test never stores Mitt itself: the value can come only from the window, which saves
        // the sender typed.
        EXPECT_EQ(mail(QStringLiteral("Mitt")), QStringLiteral("studio@example.it"));
    }
}

// Login is switched on for a server without TLS, with the password already in the store so that no
// question comes up. The send must fail before any login goes out.
TEST_F(MailWindow, LoginToAServerWithoutTlsIsRefusedAndTheWindowStaysForAnotherTry) {
    const QString address = server.start();
    ASSERT_FALSE(address.isEmpty());
    setMail(QStringLiteral("Smtp"), address);
    setMail(QStringLiteral("Mitt"), QStringLiteral("studio@example.it"));
    setMail(QStringLiteral("SmtpAut"), QStringLiteral("1"));
    setMail(QStringLiteral("SmtpAccount"), QStringLiteral("utente"));
    store.kept = QStringLiteral("segreta");
    const QString file = writeFile(QStringLiteral("a.pdf"), "%PDF-1.4\n");
    tamrisk::PdfMailFrm frm;
    frm.setFileAllegato(file);
    frm.setDest(QStringLiteral("cliente@example.com"));
    frm.show();

    dialogs.expectMessage(QStringLiteral("Messaggio non inviato\n"));
    click(frm, "Command6");
    EXPECT_TRUE(frm.isVisible());
    EXPECT_TRUE(frm.isEnabled());
    EXPECT_TRUE(server.received().isEmpty());
    EXPECT_TRUE(server.logins().isEmpty()) << "no login was attempted in clear";
    // The queued text is only the start of the message; a longer text shows that a reason follows
    // it.
    EXPECT_GT(dialogs.texts().back().size(), QStringLiteral("Messaggio non inviato\n").size()) << "with a reason";

    // The setting changes while the same window stays open, and the next click already obeys it:
    // login is decided at each send, not when the window opens.
    setMail(QStringLiteral("SmtpAut"), QStringLiteral("0"));
    dialogs.expectMessage(QStringLiteral("Messaggio inviato"));
    click(frm, "Command6");
    // The failed try left nothing on the server, so the second one is message 1.
    ASSERT_EQ(server.received(), QStringList{QStringLiteral("msg1.eml")});
    EXPECT_EQ(server.parse(QStringLiteral("msg1.eml"))["attachments"].toArray().size(), 1) << "attached once";
}

// Login is on and the store is empty, so the window has to ask for the password. The empty answer
// stands for Cancel: one message follows, nothing is sent and the window stays open.
TEST_F(MailWindow, PasswordNotKeptIsAskedAndCancellingSendsNothing) {
    const QString address = server.start();
    ASSERT_FALSE(address.isEmpty());
    setMail(QStringLiteral("Smtp"), address);
    setMail(QStringLiteral("SmtpAut"), QStringLiteral("1"));
    tamrisk::PdfMailFrm frm;
    frm.setDest(QStringLiteral("cliente@example.com"));
    frm.show();
    dialogs.expectSecret(QStringLiteral("Password"), std::nullopt);
    dialogs.expectMessage(QStringLiteral("Messaggio non inviato"));
    click(frm, "Command6");
    EXPECT_TRUE(server.received().isEmpty());
    EXPECT_TRUE(frm.isVisible());
}

// Follows one password through its whole life: moved out of the settings, kept by an untouched
// window, replaced by a typed one, and not kept when the store refuses it.
TEST_F(MailWindow, PasswordLivesInTheStoreNeverInTheSettings) {
    setMail(QStringLiteral("SmtpAut"), QStringLiteral("1"));
    setMail(QStringLiteral("SmtpAccount"), QStringLiteral("utente"));
    setMail(QStringLiteral("SmtpPassword"), QStringLiteral("vecchia-in-chiaro"));

    // A value left in clear by an older version is moved to the store at its first use.
    EXPECT_EQ(tamrisk::smtpPassword(), QStringLiteral("vecchia-in-chiaro"));
    EXPECT_EQ(store.kept, QStringLiteral("vecchia-in-chiaro"));
    // The move also clears the old setting; copying alone would leave the password readable in the
    // file.
    EXPECT_EQ(mail(QStringLiteral("SmtpPassword")), QString());

    {
        tamrisk::PdfMailAut aut;
        EXPECT_TRUE(child<QCheckBox>(aut, "SmtpAutCheck")->isChecked());
        EXPECT_EQ(child<QLineEdit>(aut, "SmtpAccount")->text(), QStringLiteral("utente"));
        EXPECT_EQ(child<QLineEdit>(aut, "SmtpPassword")->text(), QString()) << "the kept password is never shown";
        EXPECT_EQ(child<QLineEdit>(aut, "SmtpPassword")->echoMode(), QLineEdit::Password);
        // Confirms with the password box still empty. Since the kept password is not shown, an
        // empty box cannot mean that it should be erased.
        click(aut, "Conferma");
        EXPECT_EQ(store.kept, QStringLiteral("vecchia-in-chiaro")) << "an untouched box keeps the password";
    }
    {
        tamrisk::PdfMailAut aut;
        aut.show();
        // Key events enter the text as a user's typing does, in contrast with the untouched box
        // above.
        QTest::keyClicks(child<QLineEdit>(aut, "SmtpPassword"), QStringLiteral("nuova-segreta"));
        child<QCheckBox>(aut, "SmtpAutCheck")->setChecked(false);
        click(aut, "Conferma");
    }
    EXPECT_EQ(store.kept, QStringLiteral("nuova-segreta"));
    EXPECT_EQ(mail(QStringLiteral("SmtpAut")), QStringLiteral("0"));
    // Switching login off keeps the account name, so it is there when login is switched on again.
    EXPECT_EQ(mail(QStringLiteral("SmtpAccount")), QStringLiteral("utente"));
    // Reads the raw file instead of asking for one key, so a password written under any key would
    // be found. "segreta" also matches "nuova-segreta", and "vecchia" the first password.
    QFile f(settingsFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray stored = f.readAll();
    EXPECT_FALSE(stored.contains("segreta")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("vecchia")) << stored.toStdString();

    // Without a keyring nothing is kept anywhere, and the user is told it will be asked.
    store.refuse = true;
    tamrisk::PdfMailAut aut;
    aut.show();
    QTest::keyClicks(child<QLineEdit>(aut, "SmtpPassword"), QStringLiteral("terza"));
    dialogs.expectMessage(QStringLiteral("la password verrà chiesta a ogni invio"));
    click(aut, "Conferma");
    // The refused write left the previous password in the store; "terza" is neither there nor in
    // the settings.
    EXPECT_EQ(store.kept, QStringLiteral("nuova-segreta"));
    EXPECT_EQ(mail(QStringLiteral("SmtpPassword")), QString());
}

// The clear text setting must disappear whether or not the store accepts the password. When it
// refuses, the password is still returned for the send in progress and the user is told that it
// will be asked for each time.
TEST_F(MailWindow, PasswordLeftInClearNeverStaysThereAndIsNotLostSilently) {
    const struct {
        const char* name;
        bool keyring;
    } cases[] = {{"keyring", true}, {"no keyring", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.kept.reset();
        store.refuse = !c.keyring;
        setMail(QStringLiteral("SmtpPassword"), QStringLiteral("vecchia-in-chiaro"));
        if (!c.keyring)
            dialogs.expectMessage(QStringLiteral("la password verrà chiesta a ogni invio"));
        // Messages pile up over both cases, so only the growth is compared: none with a keyring,
        // one without.
        const size_t shown = dialogs.messages().size();
        EXPECT_EQ(tamrisk::smtpPassword(), QStringLiteral("vecchia-in-chiaro")) << "this send still has it";
        EXPECT_EQ(mail(QStringLiteral("SmtpPassword")), QString());
        EXPECT_EQ(store.kept, c.keyring ? std::optional<QString>(QStringLiteral("vecchia-in-chiaro")) : std::nullopt);
        EXPECT_EQ(dialogs.messages().size(), shown + (c.keyring ? 0 : 1));
    }
}

// Adds, cancels and removes attachments, and hides and shows the window in between. The window
// must not refill its list or its text when it is shown again.
TEST_F(MailWindow, AttachmentListKeepsWhatTheUserDidAcrossActivations) {
    tamrisk::PdfMailFrm frm;
    frm.show();
    auto* list = child<QComboBox>(frm, "ComboAllegati");
    auto* elimina = child<QPushButton>(frm, "Command4");
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(elimina->isEnabled());

    dialogs.expectOpenFile(QStringLiteral("/tmp/uno.pdf"));
    click(frm, "Command1");
    // A cancelled file dialog adds nothing: three clicks on Command1 leave two entries.
    dialogs.expectOpenFile(std::nullopt);
    click(frm, "Command1");
    dialogs.expectOpenFile(QStringLiteral("/tmp/due.pdf"));
    click(frm, "Command1");
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentText(), QStringLiteral("/tmp/due.pdf"));
    EXPECT_TRUE(elimina->isEnabled());
    child<QPlainTextEdit>(frm, "MsgText")->setPlainText(QStringLiteral("scritto dall'utente"));

    // Coming back from the authentication window.
    frm.hide();
    frm.show();
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(child<QPlainTextEdit>(frm, "MsgText")->toPlainText(), QStringLiteral("scritto dall'utente"));

    // Command4 removes the current entry, the one added last, and the remaining one becomes
    // current. Once the list is empty the button is disabled again.
    click(frm, "Command4");
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->currentText(), QStringLiteral("/tmp/uno.pdf"));
    click(frm, "Command4");
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(elimina->isEnabled());
}

// Mail opens a window that stays open beside the program, so a second call must reuse it instead
// of opening another.
TEST_F(MailWindow, MailShowsOneWindowWithTheStoredValuesOnly) {
    setMail(QStringLiteral("Smtp"), QStringLiteral("smtp.example.it"));
    setMail(QStringLiteral("Mitt"), QStringLiteral("studio@example.it"));
    setMail(QStringLiteral("Dest2"), QStringLiteral("archivio@example.it"));
    Mpu job;
    job.setEmailIndirizzo(QStringLiteral("cliente@example.com"));
    job.Mail();
    job.Mail();
    QList<tamrisk::PdfMailFrm*> open;
    // The window is looked up among the application's top level widgets; hidden ones are not
    // counted.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frm = qobject_cast<tamrisk::PdfMailFrm*>(w); frm && frm->isVisible())
            open << frm;
    ASSERT_EQ(open.size(), 1);
    tamrisk::PdfMailFrm& frm = *open.front();
    EXPECT_FALSE(frm.isModal());
    EXPECT_EQ(child<QLineEdit>(frm, "smtp1")->text(), QStringLiteral("smtp.example.it"));
    EXPECT_EQ(child<QLineEdit>(frm, "mitt")->text(), QStringLiteral("studio@example.it"));
    EXPECT_EQ(child<QLineEdit>(frm, "Dest2")->text(), QStringLiteral("archivio@example.it"));
    // The job's own recipient, set above, is not carried into this window: the field stays empty.
    EXPECT_EQ(child<QLineEdit>(frm, "dest")->text(), QString());
    EXPECT_EQ(child<QComboBox>(frm, "ComboAllegati")->count(), 0);
    QPointer<tamrisk::PdfMailFrm> gone(&frm);
    click(frm, "Command2");
    // The closed window is deleted through a deferred delete event, which is delivered here
    // explicitly because no event loop is running. `frm` must not be used after this; the QPointer
    // turns null by itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull()) << "closing lets the next Mail load the settings afresh";
}

} // namespace
