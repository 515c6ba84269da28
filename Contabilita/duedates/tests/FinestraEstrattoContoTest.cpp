// The account statement window as a user works it: opened from the menu, one customer's statement mailed to a real
// SMTP server, the default texts and the template settings.
#include "Contabilita/duedates/EstrattoConto.h"
#include "Contabilita/duedates/STEstrattoConto.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Mpu/PdfMailFrm.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/IniFile.h"
#include "platform/Settings.h"
#include "testing/BuildPaths.h"
#include "testing/LocalSmtpServer.h"
#include "testing/TabOrder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

using duedates::STEstrattoConto;
using platform::Answer;

// Seeds one customer with one due date and puts the print template in place. The database
// connections are closed again within SetUp, so the tests judge by the window, the stored
// settings, the scripted output and the mail received.
class StatementWindow : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // The address given here is the one the mail form must propose as recipient.
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, EMail, Conto) VALUES ('C001', 'Rossi Srl', "
                                   "'rossi@example.com', 'CLI')"));
        db->Execute(QStringLiteral("INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C001', 'C', "
                                   "'Rossi Srl')"));
        db->mClose();
        auto scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
        // Nothing is paid on the 123.45, so the whole amount is outstanding. The date, 31 March of
        // the working year, is bound as a parameter and falls within the January to December range
        // that the mail test prints.
        scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, ImportoPagatoE, "
                                     "Anticipo, NFat, Pagamento) VALUES ('C', 'C001', ?, '01', '00', 123.45, 0, 0, "
                                     "77, 'RD')"),
                      {QDate(ge.Anno, 3, 31)});
        scad->mClose();
        // The name of the file without its extension is what the template list of the settings
        // panel shows.
        QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KjEC.mod"),
                    ge.DirIni + QStringLiteral("/Ini/KjEC.mod"));
    }
    // Gives null when the window did not open or has another type. After a close, the old window
    // has to be destroyed before this is called again if a fresh one is wanted.
    STEstrattoConto* apre() {
        general->Clicca(QStringLiteral("ApreSTEstrattoConto"));
        QCoreApplication::processEvents();
        return dynamic_cast<STEstrattoConto*>(ge.FormAperta(QStringLiteral("STEstrattoConto")));
    }
    // Reads the stored file directly instead of asking the window, so a check on it proves that
    // the setting was written.
    static QString config(Globale& ge, const char* chiave) {
        return platform::IniFile(ge.dbx).read(QStringLiteral("config"), QString::fromLatin1(chiave));
    }
    // Reports an unknown name as a failure but still returns the null pointer, since a fatal
    // assertion cannot be used in a function that returns a value.
    template <class W> static W* figlio(QWidget* w, const char* nome) {
        W* f = w->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(f, nullptr) << nome;
        return f;
    }
};

TEST_F(StatementWindow, OneCustomersStatementIsMailedWithItsPdf) {
    testing_support::LocalSmtpServer server;
    const QString address = server.start();
    ASSERT_FALSE(address.isEmpty());
    const auto mail = [](const char* k, const QString& v) {
        platform::Settings::save(QStringLiteral("Vorelta"), QStringLiteral("Mail"), QString::fromLatin1(k), v);
    };
    // The server address and the sender must be saved before printing, as the mailing takes them
    // from these settings. The sender comes back in the envelope checked below.
    mail("Smtp", address);
    mail("Mitt", QStringLiteral("studio@example.it"));
    platform::Settings::save(QStringLiteral("Vorelta"), QStringLiteral("Mpu"), QStringLiteral("VoreltaMail"),
                             QStringLiteral("-1"));
    const QString pdf = company.workDir() + QStringLiteral("/estratto C001.pdf");
    // The scripted output answers in place of the user: scelta is what gets chosen, here a PDF
    // file and mailing, while output.asked records what the window offered.
    tamrisk::OutputChoice scelta = mpu_test::pdfChoice(pdf);
    scelta.email = true;
    mpu_test::ScriptedOutput output(scelta);

    STEstrattoConto* w = apre();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(figlio<QCheckBox>(w, "StGrafico")->isChecked()) << "a company starts with the graphic print";
    EXPECT_EQ(config(ge, "STEstrattoConto"), QStringLiteral("1"));
    // The same code at both ends makes it the statement of a single customer, the case in which
    // mail is offered.
    figlio<Rt>(w, "DaConto")->setValue(QStringLiteral("C001"));
    figlio<Rt>(w, "AaConto")->setValue(QStringLiteral("C001"));
    figlio<IDati>(w, "DaDt")->setValue(QDate(ge.Anno, 1, 1));
    figlio<IDati>(w, "AaDt")->setValue(QDate(ge.Anno, 12, 31));

    dialogs.expectMessage(QStringLiteral("Apro "), Answer::No);
    dialogs.expectMessage(QStringLiteral("Messaggio inviato"));
    bool inviato = false;
    // The timer is set before the click because the mail form appears while the click is still
    // being handled. Its event loop then fires the timer, which finds the visible form, checks the
    // recipient and presses the send button. The captured locals are still alive at that point.
    QTimer::singleShot(0, [&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* frm = qobject_cast<tamrisk::PdfMailFrm*>(t); frm && frm->isVisible()) {
                EXPECT_EQ(figlio<QLineEdit>(frm, "dest")->text(), QStringLiteral("rossi@example.com"));
                figlio<QPushButton>(frm, "Command6")->click();
                inviato = true;
            }
    });
    figlio<QPushButton>(w, "Stampa")->click();
    // Without this flag a form that never appeared would go unnoticed here, because the checks
    // inside the timer would simply not run.
    ASSERT_TRUE(inviato);
    EXPECT_FALSE(output.asked.showScreen) << "no screen preview for the graphic print";
    EXPECT_TRUE(output.asked.inviaEmail);

    ASSERT_EQ(server.received().size(), 1);
    // Messages are counted from 1, and the envelope gives the sender and then the recipient on
    // separate lines.
    EXPECT_EQ(server.envelope(1), QStringLiteral("studio@example.it\nrossi@example.com"));
    const QJsonObject m = server.parse(QStringLiteral("msg1.eml"));
    EXPECT_EQ(m["subject"].toString(), QStringLiteral("Invio Estratto Conto Nostre Fatture"));
    EXPECT_EQ(m["body"].toString(), QStringLiteral("Vi inviamo in allegato estratto conto nostre fatture."));
    const QJsonArray att = m["attachments"].toArray();
    ASSERT_EQ(att.size(), 1);
    // The attachment takes the file name chosen for the PDF, without its folder.
    EXPECT_EQ(att[0].toObject()["name"].toString(), QStringLiteral("estratto C001.pdf"));
    // The attachment is the statement: written back to a file, it reads as one.
    const QString letto = company.workDir() + QStringLiteral("/allegato.pdf");
    QFile f(letto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The parsed message carries the attachment as hexadecimal text, so it is turned back into
    // bytes. The file is closed before it is read, so that everything has been written out.
    f.write(QByteArray::fromHex(att[0].toObject()["hex"].toString().toLatin1()));
    f.close();
    // simplified() reduces each run of spaces and line breaks to one space, so the two amounts
    // match as "123,45 123,45" however far apart their columns are printed.
    const QString testo = mpu_test::pdfPages(letto, 4.2).join(u'\n').simplified();
    EXPECT_TRUE(testo.contains(QStringLiteral("ESTRATTO CONTO"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Rossi Srl")));
    EXPECT_TRUE(testo.contains(QStringLiteral("123,45 123,45"))) << testo.toStdString();
}

// Neither case may offer mail, for different reasons: the first is a graphic print but covers C001
// to C999, the second covers one customer but is a text print. Only the text print offers the
// screen.
TEST_F(StatementWindow, RangeOfCustomersCarriesNoMailAndTheTextPrintOffersThePreview) {
    struct Case {
        bool grafico;
        const char* aaConto;
        bool email, video;
    };
    const Case cases[] = {{true, "C999", false, false}, {false, "C001", false, true}};
    tamrisk::OutputChoice annulla;
    mpu_test::ScriptedOutput output(annulla);
    STEstrattoConto* w = apre();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        auto* grafico = figlio<QCheckBox>(w, "StGrafico");
        // A click toggles, so it is made only when the box differs. In the first case the box is
        // already ticked and the stored 1 dates from the opening; in the second the click turns it
        // into 0.
        if (grafico->isChecked() != c.grafico)
            grafico->click();
        EXPECT_EQ(config(ge, "STEstrattoConto"), c.grafico ? QStringLiteral("1") : QStringLiteral("0"));
        // The frame and the button for the template settings concern the graphic print alone and
        // follow the box.
        EXPECT_EQ(figlio<QGroupBox>(w, "Frame1")->isVisible(), c.grafico);
        EXPECT_EQ(figlio<QPushButton>(w, "PersModelloStampa")->isEnabled(), c.grafico);
        figlio<Rt>(w, "DaConto")->setValue(QStringLiteral("C001"));
        figlio<Rt>(w, "AaConto")->setValue(QString::fromLatin1(c.aaConto));
        figlio<QPushButton>(w, "Stampa")->click();
        EXPECT_EQ(output.asked.inviaEmail, c.email);
        EXPECT_EQ(output.asked.showScreen, c.video);
    }
}

// One customer's statement carries its mail, but the output choice leaves mailing for the user to tick.
TEST_F(StatementWindow, OneCustomersStatementOffersTheMailUnticked) {
    mpu_test::ScriptedOutput output(tamrisk::OutputChoice{});
    STEstrattoConto* w = apre();
    ASSERT_NE(w, nullptr);
    figlio<Rt>(w, "DaConto")->setValue(QStringLiteral("C001"));
    figlio<Rt>(w, "AaConto")->setValue(QStringLiteral("C001"));
    figlio<QPushButton>(w, "Stampa")->click();
    // The request is worth examining only if the output was asked for exactly once, hence the
    // fatal check before reading it.
    ASSERT_EQ(output.calls, 1);
    // The two flags are separate: inviaEmail says that mailing is available, emailProposta that it
    // is already ticked.
    EXPECT_TRUE(output.asked.inviaEmail);
    EXPECT_FALSE(output.asked.emailProposta);
}

TEST_F(StatementWindow, UserBelowTheWindowsLevelCannotPrint) {
    mpu_test::ScriptedOutput output(mpu_test::pdfChoice(company.workDir() + QStringLiteral("/x.pdf")));
    STEstrattoConto* w = apre();
    ASSERT_NE(w, nullptr);
    // The level is lowered once the window is open, so it is the check made at printing that is
    // tested, not one made at opening.
    ge.Diritti = 50;
    dialogs.expectMessage(QStringLiteral("non ha i diritti"));
    w->Stampa_Click();
    // The scripted choice would have produced x.pdf, so zero calls together with no file shows
    // that the refusal came before the output choice.
    EXPECT_EQ(output.calls, 0);
    EXPECT_FALSE(QFile::exists(company.workDir() + QStringLiteral("/x.pdf")));
}

TEST_F(StatementWindow, DefaultTextsAreSavedAndComeBackAtTheNextOpening) {
    STEstrattoConto* w = apre();
    ASSERT_NE(w, nullptr);
    // The line break is part of the test, as a text of several lines must come back whole from
    // where it is stored.
    figlio<IDati>(w, "Varie1")->setValue(QStringLiteral("Spett.le\ncliente"));
    figlio<IDati>(w, "Varie4")->setValue(QStringLiteral("Cordiali saluti"));
    dialogs.expectMessage(QStringLiteral("testo salvato"));
    w->Command1_Click();
    dialogs.expectMessage(QStringLiteral("testo salvato"));
    w->Command3_Click();
    w->close();
    // Closing may leave the window waiting for its deferred deletion. Carrying that out here makes
    // the next apre() build a new window, whose texts can only come from what was saved.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = apre();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(figlio<IDati>(w, "Varie1")->Value().toString(), QStringLiteral("Spett.le\ncliente"));
    EXPECT_EQ(figlio<IDati>(w, "Varie4")->Value().toString(), QStringLiteral("Cordiali saluti"));
    // A text that was never set stays empty, so saving the others did not spill into it.
    EXPECT_EQ(figlio<IDati>(w, "Varie2")->Value().toString(), QString());
}

TEST_F(StatementWindow, SettingsPanelStoresTemplateLetterheadAndOffset) {
    // A copy of the template under another name gives the list a second entry of the same type,
    // which is needed to choose something other than the first.
    QFile::copy(ge.DirIni + QStringLiteral("/Ini/KjEC.mod"), ge.DirIni + QStringLiteral("/Ini/Solleciti.mod"));
    STEstrattoConto* w = apre();
    ASSERT_NE(w, nullptr);
    w->PersModelloStampa_Click();
    EXPECT_TRUE(figlio<QGroupBox>(w, "Frame2")->isVisible());
    EXPECT_TRUE(figlio<QRadioButton>(w, "OptStandard")->isChecked());
    EXPECT_TRUE(figlio<QGroupBox>(w, "Frame5")->isVisible());
    EXPECT_FALSE(figlio<QGroupBox>(w, "Frame6")->isVisible());
    auto* combo = figlio<QComboBox>(w, "ComboMod");
    ASSERT_EQ(combo->count(), 2); // the shipped base is of type EC as well
    EXPECT_EQ(combo->itemText(0), QStringLiteral("KjEC"));
    EXPECT_EQ(figlio<QLineEdit>(w, "ECModulo")->text(), QStringLiteral("KjEC")) << "the first when none is kept";

    // The frame for the personal template was hidden under the standard choice and has to appear
    // as soon as this one is made.
    figlio<QRadioButton>(w, "OpPersonalizzato")->setChecked(true);
    EXPECT_TRUE(figlio<QGroupBox>(w, "Frame6")->isVisible());
    combo->setCurrentIndex(1);
    // The path lies under the company's folder, so only "Carta Intestata.png" is expected in the
    // settings.
    figlio<QLineEdit>(w, "LogoOrdini")->setText(ge.DirDitta + QStringLiteral("/Carta Intestata.png"));
    // The 7 is stored as entered although a personal template does not use it: opzioni() reports 0
    // while the setting keeps 7.
    figlio<IDati>(w, "XTar")->setValue(7);
    figlio<QPushButton>(w, "ConfermaImpostazStampa")->click();
    EXPECT_FALSE(figlio<QGroupBox>(w, "Frame2")->isVisible());
    EXPECT_EQ(config(ge, "ECTracciatoPersonal"), QStringLiteral("1"));
    EXPECT_EQ(config(ge, "ECModulo"), QStringLiteral("Solleciti")) << "its case kept";
    EXPECT_EQ(config(ge, "LogoOrdini"), QStringLiteral("Carta Intestata.png")) << "inside the company: bare name";
    EXPECT_EQ(config(ge, "STEstrattoConto_XTar"), QStringLiteral("7"));
    const duedates::OpzioniEstrattoConto o = w->opzioni();
    EXPECT_TRUE(o.Personale);
    EXPECT_EQ(o.Modulo, QStringLiteral("Solleciti"));
    EXPECT_EQ(o.XTar, 0) << "a personal template has no offset";

    // With a template now kept, the panel must come back on it and not on the first of the list,
    // as it did when none was kept.
    w->PersModelloStampa_Click();
    EXPECT_TRUE(figlio<QRadioButton>(w, "OpPersonalizzato")->isChecked());
    EXPECT_EQ(combo->currentText(), QStringLiteral("Solleciti"));
}

TEST_F(StatementWindow, TabFollowsTheLayout) {
    STEstrattoConto* w = apre();
    ASSERT_NE(w, nullptr);
    // The settings panel is opened first so that its controls take part in the check. An empty
    // list means that no step of the Tab key goes against the layout.
    w->PersModelloStampa_Click();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(w), QStringList());
}

} // namespace
