// The support links of the background window take their addresses from the shared Ini.ini: only a web page or a
// new e-mail is opened, never a local file or another scheme that someone wrote there.
#include "ShellFixture.h"

#include "Contabilita/shell/Collegamenti.h"
#include "Contabilita/shell/Sfondo.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "testing/OpenedUrls.h"

#include <QLabel>
#include <QTest>

namespace {

// Calls the check directly, with no window. Among the admitted rows are an address without a
// scheme, one in capitals and one with spaces around it. A web scheme without a host is refused,
// and so is a mail without a recipient. In a mail, subject and cc are admitted while attach or
// Attachment is refused, since it would add a local file to the message.
TEST(Collegamenti, OnlyWebPagesAndNewMailsAreAdmitted) {
    const struct {
        const char* indirizzo;
        bool ammesso;
    } cases[] = {
        {"https://www.vorelta.it/VideoCorso/base.asp", true},
        {"http://www.vorelta.it", true},
        {"HTTPS://WWW.VORELTA.IT", true},
        {"www.vorelta.it", true},
        {"  https://www.vorelta.it  ", true},
        {"mailto:assistenza@vorelta.it", true},
        {"mailto:assistenza@vorelta.it?subject=Aiuto&cc=capo@vorelta.it", true},
        {"file:///home/utente/.ssh/id_ed25519", false},
        {"/home/utente/.ssh/id_ed25519", false},
        {"../../Utenti/mario.ini", false},
        {"javascript:alert(1)", false},
        {"ftp://vorelta.it/setup.exe", false},
        {"smb://server/condivisa/setup.exe", false},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"mailto:", false},
        {"mailto:assistenza@vorelta.it?attach=/home/utente/.ssh/id_ed25519", false},
        {"mailto:assistenza@vorelta.it?subject=Aiuto&Attachment=/etc/passwd", false},
        {"MAILTO:assistenza@vorelta.it", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::Collegamenti::IndirizzoAmmesso(QString::fromUtf8(c.indirizzo)), c.ammesso) << c.indirizzo;
}

using SupportLinks = shell_test::ShellTest;

TEST_F(SupportLinks, TheBackgroundWindowOpensTheSiteAndTheMailOnlyWhenAdmittedAndSaysWhyOtherwise) {
    ASSERT_TRUE(general->Carica());
    ASSERT_NE(general->sfondo(), nullptr);
    // "file" is listed with the admitted schemes so that a local address that got through would be
    // recorded in opened and break the count below.
    const testing_support::OpenedUrls desktop(
        {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"), QStringLiteral("file")});
    platform::IniFile ini(platform::findPath(ge.DirIni + QStringLiteral("/Ini/Ini.ini")));
    // The fixed end of the refusal message; the address stands before it, so a row also checks
    // which address the user is told about.
    const QString rifiuto =
        QStringLiteral(" della sezione Supporto del file Ini.ini non viene aperto: sono ammessi solo indirizzi web "
                       "(http, https) e di posta elettronica (mailto)");
    const struct {
        const char* chiave;
        const char* valore;
        const char* link;
        const char* aperto; // nothing: refused
        // The address as the message quotes it, null when none is expected. An Email value is
        // quoted with "mailto:" in front although the file holds it without, so the check is made
        // on the completed address.
        const char* mostrato;
    } cases[] = {
        {"Sito", "https://www.vorelta.it", "Image2", "https://www.vorelta.it", nullptr},
        {"Sito", "file:///etc/passwd", "Image2", nullptr, "file:///etc/passwd"},
        {"Sito", "/etc/passwd", "Image2", nullptr, "/etc/passwd"},
        {"Email", "assistenza@vorelta.it", "Label1", "mailto:assistenza@vorelta.it", nullptr},
        {"Email", "a@b.it?attach=/etc/passwd", "Label1", nullptr, "mailto:a@b.it?attach=/etc/passwd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.valore);
        // Written after the background window was loaded, so the address has to be read from the
        // file when the link is used, not kept from loading.
        ini.write(QStringLiteral("Supporto"), QString::fromUtf8(c.chiave), QString::fromUtf8(c.valore));
        // The list grows from row to row, so each row compares with its own starting count.
        const qsizetype before = desktop.opened.size();
        // The message must be expected before the click, because the refusal comes up while the
        // click is being handled.
        if (c.mostrato)
            dialogs.expectMessage(QStringLiteral("L'indirizzo ") + QString::fromUtf8(c.mostrato) + rifiuto);
        auto* link = general->sfondo()->Frame1()->findChild<QLabel*>(QString::fromUtf8(c.link));
        ASSERT_NE(link, nullptr);
        // Image2 is driven by a mouse click, the other label through its linkActivated signal. The
        // "#" sent with the signal is not the address: the row expects the one from the file.
        if (QString::fromUtf8(c.link) == QLatin1String("Image2"))
            QTest::mouseClick(link, Qt::LeftButton);
        else
            emit link->linkActivated(QStringLiteral("#"));
        if (c.aperto) {
            ASSERT_EQ(desktop.opened.size(), before + 1);
            EXPECT_EQ(desktop.opened.last(), QUrl(QString::fromUtf8(c.aperto)));
        } else {
            EXPECT_EQ(desktop.opened.size(), before) << "a refused address was opened";
        }
        // Nothing left pending means that the refusal expected by this row was really shown.
        EXPECT_EQ(dialogs.pending(), 0u);
    }
}

} // namespace
