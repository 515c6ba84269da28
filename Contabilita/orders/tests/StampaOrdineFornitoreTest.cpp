// The supplier's print of a supplier order read back with pdftotext: purchase units on the rows, a descriptive row
// without figures, the total of the rows' value, one set of pages per copy.
#include "Contabilita/orders/StampaOrdine.h"
#include "Contabilita/orders/tests/DittaOrdiniFornitore.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

using orders::kOrdine;
using orders_test::M;

// The fixture adds the print layouts to the supplier-order company of the base class. Its tests
// reach the print by two ways: the save of an open order, which calls the order's `stampa` hook,
// or a direct call on a document already stored. Both return an Esito that is empty on success and
// holds a message on refusal.
class StampaOrdiniFornitore : public orders_test::DittaOrdiniFornitore {
protected:
    void SetUp() override {
        DittaOrdiniFornitore::SetUp();
        // The layouts are copied into the company's own directory, so a test can add one there
        // under a new name and leave the build's files as they are.
        const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
        for (const QString& f : modelli.entryList({QStringLiteral("*.mod")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(modelli.filePath(f), QDir(company.iniDir()).filePath(f)));
    }
};

TEST_F(StampaOrdiniFornitore, TheSupplierReadsPurchaseUnitsAndTheTotalOfTheRows) {
    orders::OrdineFornitore& o = of();
    ASSERT_FALSE(o.nuovo(kOrdine).has_value());
    o.impostaFornitore(QStringLiteral("F1"));
    o.nuovaRiga();
    o.impostaProdotto(QStringLiteral("BULL")); // 24 pz at 6 = 2 cf at 72
    ASSERT_FALSE(o.confermaRiga().has_value());
    o.nuovaRiga();
    // No product is set on this row: it holds only text, in two lines, and must still be confirmed
    // and printed.
    o.rigaAperta().Descrizione = QStringLiteral("consegnare in cantiere\r\nchiamare prima");
    ASSERT_FALSE(o.confermaRiga().has_value());
    o.nuovaRiga();
    o.impostaProdotto(QStringLiteral("VITE"));
    o.impostaQuantita(M("100")); // 100 at 0.40 less 5 %
    ASSERT_FALSE(o.confermaRiga().has_value());
    const QString file = QDir(company.workDir()).filePath(QStringLiteral("of1.pdf"));
    // The hook must be in place before registra(), since the save is what starts the print. It
    // receives the number and kind just saved; the last argument of the print asks for 2 copies.
    o.stampa = [&](qint32 numero, const QString& tipo) {
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(file));
        // The print ends by asking whether to open the file; No keeps a viewer from starting
        // during the test.
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        const quendal::Esito e = orders::StampaOrdineFornitore(ge, *db, numero, tipo, 2);
        EXPECT_FALSE(e.has_value()) << e->messaggio.toStdString();
    };
    ASSERT_FALSE(o.registra().has_value());

    QStringList pagine = mpu_test::pdfPages(file, 4);
    ASSERT_EQ(pagine.size(), 2); // one page for each copy
    for (QString& p : pagine) {
        p = p.simplified();
        // The total is 24 x 6 = 144 plus 100 x 0.40 less 5 % = 38, so 182,00. The 72 of the rows'
        // other unit is looked for below and must be absent.
        for (const char* atteso : {"ORDINE FORNITORE N.", "00001", "Ferramenta Nord", "B-8", "pz", "24", "6,00", "100",
                                   "0,40", "5", "182,00", "chiamare prima", "porto franco"})
            EXPECT_TRUE(p.contains(QString::fromLatin1(atteso))) << atteso << '\n' << p.toStdString();
        // The internal figures stay off the supplier's copy.
        EXPECT_FALSE(p.contains(QStringLiteral("72,00"))) << p.toStdString();
    }
}

// A personal layout copied in the designer from the standard one prints what the standard one prints: the company's
// letterhead band and the prices in the company's picture.
TEST_F(StampaOrdiniFornitore, APersonalCopyOfTheStandardLayoutKeepsTheLetterheadAndThePricePicture) {
    // An all-black image makes the band easy to tell from blank paper once the page is rendered.
    QImage nero(200, 45, QImage::Format_RGB32);
    nero.fill(Qt::black);
    ASSERT_TRUE(nero.save(QDir(ge.DirDitta).filePath(QStringLiteral("intestazione.png"))));
    ASSERT_TRUE(QFile::copy(QDir(company.iniDir()).filePath(QStringLiteral("KJORDFOR.mod")),
                            QDir(company.iniDir()).filePath(QStringLiteral("MioOrdine.mod"))));
    memorizzatoFor("F", 3, "F1", 1);
    // The standard layout with the logo is the reference; the personal copy must match it, and
    // then lose the band when the logo's name is empty.
    struct Case {
        const char* personale;
        const char* logo;
    } const cases[] = {{"0", "intestazione.png"}, {"1", "intestazione.png"}, {"1", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("personale ") + c.personale + ", logo " + c.logo);
        opzione("FOrdFTracciatoPersonal", c.personale);
        opzione("FOrdFModulo", "MioOrdine");
        opzione("LogoOrdini", c.logo);
        const QString file = QDir(company.workDir()).filePath(QStringLiteral("copia.pdf"));
        // The rounds share one path, so the former PDF is removed: a print that wrote nothing
        // could otherwise be judged on the pages of the round before.
        QFile::remove(file);
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(file));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        const quendal::Esito e = orders::StampaOrdineFornitore(ge, *db, 3, QStringLiteral("F"), 1);
        ASSERT_FALSE(e.has_value()) << e->messaggio.toStdString();
        const QString testo = mpu_test::pdfPages(file, 4).join(u'\n').simplified();
        // The blanks on both sides hold the match to the whole figure, with exactly two decimals.
        EXPECT_TRUE(testo.contains(QStringLiteral(" 6,00 "))) << testo.toStdString();
        EXPECT_FALSE(testo.contains(QStringLiteral("6,000"))) << testo.toStdString();
        const mpu_test::RenderedPage pagina(file, company.workDir());
        ASSERT_FALSE(pagina.isNull());
        // The point must be dark just when the case names a logo; an empty name starts with the
        // null character and gives false.
        EXPECT_EQ(pagina.dark(100, 5), *c.logo != 0) << "the letterhead band";
    }
}

TEST_F(StampaOrdiniFornitore, AMissingPersonalLayoutRefusesThePrintByName) {
    memorizzatoFor("F", 3, "F1", 1);
    opzione("FOrdFTracciatoPersonal", "1");
    // The refusal must quote the name as it was set, with `.mod` added, even though a standard
    // layout is there to print with. No output is scripted because the print stops before it needs
    // one.
    opzione("FOrdFModulo", "../KjORDFOR");
    const quendal::Esito e = orders::StampaOrdineFornitore(ge, *db, 3, QStringLiteral("F"), 1);
    ASSERT_TRUE(e.has_value());
    EXPECT_TRUE(e->messaggio.startsWith(QStringLiteral("Documento F 3 del 05/11/2023 non stampato: il modello di "
                                                       "stampa ../KjORDFOR.mod non si trova")))
        << e->messaggio.toStdString();
}

} // namespace
