// The letterhead: its items kept in LogoWiz.txt, the picture read back by an outside reader, and where it is set.
#include "Contabilita/docprint/Intestazione.h"
#include "Contabilita/docprint/tests/DocPrintFixture.h"

namespace {

using docprint::ScrittaLogo;

// The fixture adds nothing of its own: each test starts from a company with its settings, document
// types and an open database, and this name only groups the letterhead's tests.
class Intestazione : public docprint_test::DittaStampe {};

TEST_F(Intestazione, ItemsComeBackAsSavedAndANewCompanyStartsFromItsSettings) {
    const docprint::ScritteLogo iniziali = docprint::ScritteIniziali(ge);
    ASSERT_EQ(iniziali.size(), 6u);
    EXPECT_EQ(iniziali[0].testo, QStringLiteral("PROVA")) << "the company name of its settings";
    EXPECT_EQ(iniziali[1].testo, QStringLiteral("Scritta di completamento ragione sociale della tua ditta"));
    // A position is written as x then y, six digits each with leading zeros: x 10 and y 31 give
    // 000010000031.
    EXPECT_EQ(docprint::PosizioneLogo(iniziali[1].x, iniziali[1].y), QStringLiteral("000010000031"));
    // Asking for the starting items writes nothing: the company's file still reads as empty until
    // a save.
    EXPECT_TRUE(docprint::LeggeScritteLogo(docprint::FileScritteLogo(ge)).empty());

    docprint::ScritteLogo scritte{
        {QStringLiteral("Società Velpino srl"), 10, 4, QStringLiteral("Arial"), 63, true, QStringLiteral("4  Rosso")},
        {QStringLiteral("via Po 1"), 0, 120, QStringLiteral("Arial"), 40, false, QStringLiteral("0  Nero")}};
    const QString file = docprint::FileScritteLogo(ge);
    ASSERT_TRUE(docprint::ScriveScritteLogo(file, scritte).isEmpty());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds six lines per item, in the order text, position, font, size, bold as 1,
    // colour, each ended by CR LF. The accented name is compared in the local 8-bit encoding, so
    // writing UTF-8 would fail here wherever the two differ.
    EXPECT_TRUE(
        f.readAll().startsWith(QString::fromUtf8("Società Velpino srl\r\n000010000004\r\nArial\r\n63\r\n1\r\n4  "
                                                 "Rosso\r\n")
                                   .toLocal8Bit()));
    const docprint::ScritteLogo lette = docprint::LeggeScritteLogo(file);
    ASSERT_EQ(lette.size(), 2u);
    EXPECT_EQ(lette[0].testo, scritte[0].testo);
    EXPECT_EQ(lette[1].y, 120);
    EXPECT_TRUE(lette[0].bold);
    // The colour comes from the number that leads its text: 4 gives the dark red 128, 0, 0.
    EXPECT_EQ(docprint::ColoreLogo(lette[0].colore), QColor(128, 0, 0));
    EXPECT_EQ(docprint::ColoreLogo(QStringLiteral("Nero")), QColor(0, 0, 0)) << "no number: black";
}

TEST_F(Intestazione, TheSavedPictureIsABitmapOfTheWorkAreaSetOnTheTypesTicked) {
    // DT keeps a picture of its own and is left out of the list saved below, so a save that
    // touched every type would show.
    db->Execute(QStringLiteral("UPDATE TipiFattureCli SET Logo = 'vecchio.bmp' WHERE Cod = 'DT'"));
    const docprint::ScritteLogo scritte = docprint::ScritteIniziali(ge);
    // An empty result means the save succeeded; a value means it was refused.
    ASSERT_FALSE(
        docprint::SalvaIntestazione(
            ge, *db, scritte, {QStringLiteral("Intestazione1.bmp"), {QStringLiteral("FT"), QStringLiteral("FA")}, true})
            .has_value());
    const QString bmp = QDir(company.companyDir()).filePath(QStringLiteral("Intestazione1.bmp"));
    const QString letto = mpu_test::run(QStringLiteral("file"), {QStringLiteral("-b"), bmp});
    EXPECT_TRUE(letto.startsWith(QStringLiteral("PC bitmap"))) << letto.toStdString();
    EXPECT_TRUE(letto.contains(QStringLiteral("2376 x 540"))) << letto.toStdString();
    for (const char* t : {"FT", "FA"})
        EXPECT_EQ(primo(QStringLiteral("SELECT Logo FROM TipiFattureCli WHERE Cod = ?"), {QLatin1String(t)}),
                  QStringLiteral("Intestazione1.bmp"));
    EXPECT_EQ(primo(QStringLiteral("SELECT Logo FROM TipiFattureCli WHERE Cod = 'DT'")), QStringLiteral("vecchio.bmp"));
    // The last argument, true here, also sets the picture for the orders, whose setting reads back
    // in upper case while the types keep the name as given.
    EXPECT_EQ(ge.readinifile(QStringLiteral("config"), QStringLiteral("LogoOrdini"), ge.dbx),
              QStringLiteral("INTESTAZIONE1.BMP"));
    // Saving the picture also stores its items, so they can be edited again later.
    EXPECT_EQ(docprint::LeggeScritteLogo(docprint::FileScritteLogo(ge)).size(), 6u);

    // A name that climbs out of the folder, an absolute path or an extension other than .bmp is
    // refused.
    for (const char* nome : {"../fuori.bmp", "/tmp/x.bmp", "logo.txt", ""})
        EXPECT_TRUE(docprint::SalvaIntestazione(ge, *db, scritte, {QLatin1String(nome), {}, false}).has_value())
            << nome;
    EXPECT_FALSE(QFile::exists(QDir(company.companyDir()).filePath(QStringLiteral("../fuori.bmp"))));
}

} // namespace
