// The lot situation on the flour-to-bread chain: what is left of each lot, the searches and their filters, the
// print and the export read back.
#include "Contabilita/lots/SituazioneLotti.h"
#include "testing/BuildPaths.h"

#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/lots/tests/Filiera.h"
#include "Contabilita/shell/HostStampa.h"
#include "Mpu/XlsCls.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "Mpu/tests/XlsxReader.h"

#include <QFile>
#include <QJsonObject>
#include <map>

namespace {

using lots::CercaLotti;
using lots::FiltriLotti;
using lots::Ricerca;
using lots::RigaLotti;
using namespace lots_test;

Money M(const char* s) {
    // The literal has to be a valid amount: the parse result is dereferenced without a check.
    return *Money::parse(QString::fromLatin1(s));
}

// The helpers subtract B from every row number, so expectations are written with the fixture's
// small numbers (1 is the flour lot L-FAR, 2 and 4 the bread lots P1 and P2) and compare both
// content and order.
class Situazione : public Filiera {
protected:
    // Lot (row number past B) -> its remainder, in the order listed.
    std::vector<std::pair<qint64, QString>> rimanenze(const std::vector<RigaLotti>& righe) {
        std::vector<std::pair<qint64, QString>> out;
        for (const RigaLotti& r : righe)
            out.emplace_back(r.NL1 - B, r.Rimanenza.toItalian(2));
        return out;
    }
    // With nl2 the number read is that of the lot an unload drew on, so a lot drawn on twice
    // appears twice; otherwise it is the load's own.
    std::vector<qint64> numeri(const std::vector<RigaLotti>& righe, bool nl2 = false) {
        std::vector<qint64> out;
        for (const RigaLotti& r : righe)
            out.push_back((nl2 ? r.NL2 : r.NL1) - B);
        return out;
    }
};

TEST_F(Situazione, ALotsRemainderCountsEveryRowDrawingOnItWhateverItsItemTypeOrYear) {
    // Flour: 100 - 30 - 45 - 5 written off as FAR2; bread 2: 50 - 20 - 30 of the next year; the opening stock is no
    // lot.
    const auto tutti = CercaLotti(*db, Ricerca::LottiArrivati, {}, true);
    using R = std::vector<std::pair<qint64, QString>>;
    // Lot 4 stands at 0,00 because 20 + 30 used up its 50; it is listed here only because the last
    // argument asks for exhausted lots.
    EXPECT_EQ(rimanenze(tutti), (R{{4, "0,00"}, {2, "5,00"}, {1, "20,00"}, {10, "9,00"}})) << "newest first";
    EXPECT_EQ(tutti[2].Carico, M("100"));
    // The 80 is 30 + 45 + 5, so the unload booked under FAR2 counts against the flour lot although
    // its item differs. Index 2 is lot 1 in the order checked above.
    EXPECT_EQ(tutti[2].Scarico, M("80"));
    EXPECT_EQ(rimanenze(CercaLotti(*db, Ricerca::LottiArrivati, {}, false)),
              (R{{2, "5,00"}, {1, "20,00"}, {10, "9,00"}}))
        << "an exhausted lot only when asked";
    // The same false that hid lot 4 just above has no effect on this search.
    EXPECT_EQ(numeri(CercaLotti(*db, Ricerca::Carichi, {}, false)), (std::vector<qint64>{4, 2, 1, 10}))
        << "the search among loads lists exhausted lots";
    // The 50 includes the 30 sold in the next year; a sum limited to the load's own year would
    // stop at 20.
    EXPECT_EQ(lots::ScaricatoDalLotto(*db, kPane2), M("50"));
}

TEST_F(Situazione, TheFiltersNarrowTheRowsListedNeverTheRowsSummed) {
    // Each case states only the filters it is about; the fields left out keep their defaults and
    // do not narrow the list. The name is printed on failure to tell which case broke.
    struct Caso {
        const char* nome;
        Ricerca ricerca;
        FiltriLotti f;
        std::vector<qint64> attesi; // NL1 of loads, NL2 of unloads
    };
    // Some cases fix more than their name says. "pane" in small letters finds PANE, so case does
    // not count. The period 10/01 to 01/02 finds lots 1 and 2, dated on exactly those two days, so
    // both ends are included. P1 among unloads gives 2 twice, one row for each sale. FAR2 gives
    // lot 1, because the item compared is the unload's and not that of the load it drew from.
    const Caso casi[] = {
        {"product", Ricerca::LottiArrivati, {.Prodotto = "pane"}, {4, 2}},
        {"lot code", Ricerca::LottiArrivati, {.Lotto = "L-FAR"}, {1}},
        {"side", Ricerca::LottiArrivati, {.CFP = "F"}, {1, 10}},
        {"party", Ricerca::Carichi, {.CFP = "F", .CliFor = "F1"}, {1, 10}},
        {"dates", Ricerca::LottiArrivati, {.Da = QDate(2024, 1, 10), .A = QDate(2024, 2, 1)}, {2, 1}},
        {"a quote is a value", Ricerca::LottiArrivati, {.Lotto = "L' OR ''='"}, {}},
        {"unloads of a customer", Ricerca::Scarichi, {.CFP = "C", .CliFor = "C1"}, {4, 2}},
        {"unloads by their load's lot", Ricerca::Scarichi, {.Lotto = "P1"}, {2, 2}},
        {"unloads of an item", Ricerca::Scarichi, {.Prodotto = "FAR2"}, {1}},
        {"unloads of a period", Ricerca::Scarichi, {.Da = QDate(2025, 1, 1), .A = QDate(2025, 12, 31)}, {4}},
    };
    for (const Caso& c : casi) {
        // Exhausted lots are asked for throughout; with false, lot 4 would drop out of the
        // "product" case.
        const auto righe = CercaLotti(*db, c.ricerca, c.f, true);
        EXPECT_EQ(numeri(righe, c.ricerca == Ricerca::Scarichi), c.attesi) << c.nome;
    }
    // A period that leaves out every unload still counts them all in the remainder.
    const auto farina = CercaLotti(*db, Ricerca::LottiArrivati, {.A = QDate(2024, 1, 31), .Prodotto = "FAR"}, true);
    // Stops the test before farina[0] is read from an empty list.
    ASSERT_EQ(farina.size(), 1u);
    // The period ends on 31/01/2024 and the first run drew flour on 01/02/2024, yet the remainder
    // is 100 - 80 = 20 and not 100.
    EXPECT_EQ(farina[0].Rimanenza, M("20"));
    // An unload shows its own quantity and the lot it drew from, described by its load.
    const auto vendite = CercaLotti(*db, Ricerca::Scarichi, {.CFP = "C", .CliFor = "C3"});
    ASSERT_EQ(vendite.size(), 1u);
    // The 20 is this sale alone, not the 50 unloaded from lot P2 in all.
    EXPECT_EQ(vendite[0].Scarico, M("20"));
    EXPECT_TRUE(vendite[0].Descrizione.contains(QStringLiteral("LOTTO P2"))) << vendite[0].Descrizione.toStdString();
}

// Adds what exports and prints need to the chain: a firm name for the headings, and an opener that
// records the path of each workbook in aperti, so that a test can read the file back instead of
// having it opened.
class Uscite : public Situazione {
protected:
    void SetUp() override {
        Situazione::SetUp();
        ge.DittaCorrente = QStringLiteral("FORNO DI PROVA");
        XlsCls::setOpenerForTests([this](const QString& path) { aperti << path; });
    }
    void TearDown() override {
        // The opener set in SetUp captures this fixture, so it has to be removed before the
        // fixture is destroyed; a later export would otherwise call into a dead object.
        XlsCls::setOpenerForTests({});
        Situazione::TearDown();
    }
    // Writes the search result to a workbook and reads it back. The inner block destroys the
    // XlsCls and its host before aperti is looked at. Taking the path out of the list leaves it
    // empty, so a second export in the same test can again expect exactly one.
    QJsonObject esporta(const lots::TestataLotti& t) {
        {
            XlsCls xls(XlsCls::Modo::Foglio);
            shell::HostStampa host(ge);
            xls.Apri(host);
            lots::EsportaLotti(ge, xls, t, CercaLotti(*db, t.ricerca, t.filtri, true));
        }
        EXPECT_EQ(aperti.size(), 1);
        return aperti.isEmpty() ? QJsonObject() : mpu_test::readXlsx(aperti.takeFirst());
    }
    // Export column n (1 = A) is the sheet's column n + 1.
    static QString cella(const QJsonObject& book, int colonna, int riga) {
        // Builds the column letters from the right, in base 26 without a zero. Export column 1
        // becomes 2, which is B; export column 26 becomes 27, which gives A, then (27 - 1) / 26 =
        // 1 gives another A: AA.
        QString ref;
        for (int c = colonna + 1; c > 0; c = (c - 1) / 26)
            ref.prepend(QChar(u'A' + (c - 1) % 26));
        const QJsonObject c = book["cells"].toObject()[ref + QString::number(riga)].toObject();
        // The type goes in front of the value, so text "s:100" and number "n:100" differ. A cell
        // that is not in the sheet gives an empty string, which no existing cell can give because
        // of the colon.
        return c.isEmpty() ? QString() : c["type"].toString() + u':' + c["value"].toString();
    }
    QStringList aperti;
};

TEST_F(Uscite, TheExportReadBackHoldsTheHeadingTheTitlesAndOneRowPerLot) {
    // The kind of search and the dates are left at their defaults: the heading then speaks of
    // arrived lots and prints 01/01/1980 at both ends of the period.
    lots::TestataLotti t;
    t.filtri.Prodotto = QStringLiteral("FAR");
    t.DescrProdotto = QStringLiteral("Farina 00");
    t.UM = QStringLiteral("KG");
    const QJsonObject book = esporta(t);
    // The heading spreads over the first row from the sheet's first column.
    const QString testata = book["cells"].toObject()["A1"].toObject()["value"].toString();
    // The heading is checked from its two ends because the print date between them changes from
    // day to day.
    EXPECT_TRUE(testata.startsWith(QStringLiteral("ditta FORNO DI PROVA\n data stampa "))) << testata.toStdString();
    EXPECT_TRUE(testata.endsWith(QStringLiteral("\nTracciabilità lotti arrivati\nFAR Farina 00 KG\ndal 01/01/1980 al "
                                                "01/01/1980\nLotto : tutti")))
        << testata.toStdString();
    // Titles stand in row 7 and the lots start in row 8; the cells checked below rely on these two
    // numbers.
    QStringList titoli;
    for (int c = 1; c <= 9; ++c)
        titoli << cella(book, c, 7);
    EXPECT_EQ(titoli.join(u'|'), QStringLiteral("s:codice|s:descrizione|s:data|s:tipo doc|s:n.doc|s:mag|s:carichi|"
                                                "s:scarichi|s:rimamenza"));
    EXPECT_EQ(cella(book, 1, 8), QStringLiteral("s:FAR"));
    // Quantities must arrive as number cells, not as text that looks like a number.
    EXPECT_EQ(cella(book, 7, 8), QStringLiteral("n:100"));
    EXPECT_EQ(cella(book, 8, 8), QStringLiteral("n:80"));
    EXPECT_EQ(cella(book, 9, 8), QStringLiteral("n:20"));
    EXPECT_TRUE(cella(book, 3, 8).startsWith(QStringLiteral("n:"))) << "the date is a date";
    // The lot text may be in any of the columns 10 to 14; the test does not fix which one.
    QStringList descrizione;
    for (int c = 10; c <= 14; ++c)
        descrizione << cella(book, c, 8);
    EXPECT_TRUE(descrizione.contains(QStringLiteral("s:LOTTO L-FAR scad.31/12/2024")))
        << descrizione.join(u'|').toStdString();
    // Three unloads drew on this lot, and they must not add rows of their own.
    EXPECT_EQ(cella(book, 1, 9), QString()) << "one row per lot";

    // Among unloads neither loads nor remainders: their columns stay empty, the unloaded quantity keeps its place.
    t.ricerca = Ricerca::Scarichi;
    // Assigning the whole filter also drops the product set before. DescrProdotto still holds
    // "Farina 00", but the heading must say "Tutti i prodotti", since the filter decides.
    t.filtri = {.CFP = QStringLiteral("C"), .CliFor = QStringLiteral("C3")};
    t.DescrCFP = QStringLiteral("Clienti");
    t.RagSoc1 = QStringLiteral("Bar Tre");
    const QJsonObject scarichi = esporta(t);
    const QString testataScarichi = scarichi["cells"].toObject()["A1"].toObject()["value"].toString();
    EXPECT_TRUE(testataScarichi.endsWith(QStringLiteral("Tutti i prodotti\ndal 01/01/1980 al 01/01/1980\n"
                                                        "Lotto : tutti\nSolo Clienti\nC3 Bar Tre")))
        << testataScarichi.toStdString();
    // The titles of the two unused columns are missing as well, while "scarichi" stays in column 8
    // as in the search among arrivals.
    EXPECT_EQ(cella(scarichi, 7, 7), QString());
    EXPECT_EQ(cella(scarichi, 9, 7), QString());
    EXPECT_EQ(cella(scarichi, 8, 7), QStringLiteral("s:scarichi"));
    EXPECT_EQ(cella(scarichi, 8, 8), QStringLiteral("n:20"));
    EXPECT_EQ(cella(scarichi, 7, 8), QString());
}

TEST_F(Uscite, ThePrintShowsTheHeadingOfTheSearchAndEachLotWithItsQuantities) {
    // The print template is put in the test company's ini folder before any job starts; if the
    // copy fails, the test ends here.
    ASSERT_TRUE(QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KjXProd.mod"),
                            company.iniDir() + QStringLiteral("/KjXProd.mod")));
    const QString pdf = company.workDir() + QStringLiteral("/lotti.pdf");
    lots::TestataLotti t;
    t.filtri.Lotto = QStringLiteral("L-FAR");
    {
        // The job lives in its own block, so that it is finished and destroyed before the PDF is
        // read.
        mpu_test::PdfJob job(pdf);
        ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
        ASSERT_TRUE(lots::StampaLotti(ge, job.job, t, CercaLotti(*db, t.ricerca, t.filtri, true),
                                      items::MaschereDa(QStringLiteral("###"), {}).Quantita));
    }
    const QStringList pagine = mpu_test::pdfPages(pdf, 4.2);
    ASSERT_EQ(pagine.size(), 1);
    // Runs of blanks and line ends become single spaces, so the three quantities of the lot can be
    // looked for as one text, load, unload and remainder, whatever the distance between their
    // columns.
    const QString testo = pagine[0].simplified();
    for (const char* atteso : {"FORNO DI PROVA", "Tracciabilità lotti arrivati", "tutti i prodotti", "Lotto : L-FAR",
                               "Rimanenza", "Farina 00", "LOTTO L-FAR scad.31/12/2024", "100,00 80,00 20,00"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << pagine[0].toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("Pane comune"))) << "only the lot asked for";
}

} // namespace
