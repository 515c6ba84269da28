// The register of a year and the asset cards printed to PDF and read back with pdftotext, against figures worked
// out by hand; and the schedule's fixed-width lines.
#include "Contabilita/assets/StampeCespiti.h"
#include "Contabilita/assets/tests/CespitiFixture.h"
#include "Mpu/tests/PrintTestSupport.h"

namespace {

using assets_test::e;

// The six assets cover the states a register has to tell apart, and the expected totals in the
// tests add up over them: a changed amount in SetUp moves the figures of its category and of the
// overall line. Tests that need another asset add it themselves, with a number not used here.
class StampeCespiti : public assets_test::CespitiFixture {
protected:
    // MAC: 1 depreciating; 2 sold in 2024 at 400 with 350 left (+50); 3 sold in 2023, before the year printed.
    // MOB: 4 in its first year; 5 without quotas after 2022; 6 fully depreciated in 2022.
    void SetUp() override {
        CespitiFixture::SetUp();
        cespite(1, "MAC", QDate(2023, 3, 1), 2024, false, false, QStringLiteral("Tornio"));
        riga(1, 10, 2023, "100", 1000);
        riga(1, 20, 2023, "400", 100);
        riga(1, 30, 2024, "400", 200);
        cespite(2, "MAC", QDate(2022, 1, 10), 2024, true, true, QStringLiteral("Fresa"));
        riga(2, 10, 2022, "100", 500);
        riga(2, 20, 2022, "400", 50);
        riga(2, 30, 2023, "400", 100);
        riga(2, 40, 2024, "500", 400);
        cespite(3, "MAC", QDate(2021, 1, 1), 2023, true, true, QStringLiteral("Trapano venduto"));
        riga(3, 10, 2021, "100", 100);
        riga(3, 20, 2023, "500", 10);
        cespite(4, "MOB", QDate(2024, 9, 1), 2024, false, false, QStringLiteral("Scaffale"));
        riga(4, 10, 2024, "100", 2000);
        riga(4, 20, 2024, "400", 120);
        // The last quota is 2022's and 800 - 48 = 752 is still left, so a print up to 2024 finds
        // 2023 and 2024 without a quota and must warn about them.
        cespite(5, "MOB", QDate(2022, 2, 1), 2022, false, false, QStringLiteral("Scrivania"));
        riga(5, 10, 2022, "100", 800);
        riga(5, 20, 2022, "400", 48);
        // Two quotas of 15,440 make exactly the cost of 30,880: nothing is left, so the later
        // years without a quota are not missing ones.
        cespite(6, "MOB", QDate(2021, 5, 1), 2022, true, false, QStringLiteral("Capannone"));
        riga(6, 10, 2021, "100", 30880);
        riga(6, 20, 2021, "400", 15440);
        riga(6, 30, 2022, "400", 15440);
    }
    // Each call names the same file, so a test has to read one print before it makes the next. The
    // totals returned by the print are handed over only when the caller passes a place for them.
    QString stampa(const assets::OpzioniStampa& o, assets::TotaliCespiti* t = nullptr) {
        const QString pdf = company.workDir() + QStringLiteral("/cespiti.pdf");
        mpu_test::PdfJob job(pdf);
        EXPECT_TRUE(job.job.ConfermaStampa(false, &job.host));
        const assets::TotaliCespiti totali = assets::stampaCespiti(ge, *db, job.job, o);
        if (t)
            *t = totali;
        return pdf;
    }
    // Returns the first line that holds the text, or the one after `salta` matches; the counter
    // goes down only on a match, because it stands to the right of the `&&`. Lines are compared
    // with their runs of blanks reduced to one, so the text searched for must have single blanks
    // too. An empty string means not found.
    static QString riga(const QStringList& righe, const QString& testo, int salta = 0) {
        for (const QString& r : righe)
            if (r.simplified().contains(testo) && salta-- == 0)
                return r.simplified();
        return {};
    }
    using assets_test::CespitiFixture::riga;
};

std::vector<Money> importi(std::initializer_list<double> v) {
    std::vector<Money> out;
    for (double x : v)
        out.push_back(e(x));
    return out;
}

TEST_F(StampeCespiti, TheRegisterOfAYearTotalsItsCategories) {
    assets::OpzioniStampa o;
    o.FinoAllAnno = 2024;
    o.DaCat = QStringLiteral("MAC");
    o.AaCat = QStringLiteral("MOB");
    o.ordine = assets::OrdineStampa::Numero;
    assets::TotaliCespiti t;
    const QString pdf = stampa(o, &t);
    const QStringList righe = mpu_test::pdfPages(pdf, 72.0 / 17).join(u'\n').split(u'\n');
    const QString tutto = righe.join(u'\n');

    EXPECT_TRUE(tutto.contains(QStringLiteral("VELPINO SRL")));
    EXPECT_FALSE(riga(righe, QStringLiteral("SITUAZIONE CESPITI AMMORTIZZABILI ANNO 2024")).isEmpty())
        << tutto.toStdString();
    EXPECT_FALSE(tutto.contains(QStringLiteral("Trapano venduto"))) << "sold before the year printed";
    // Only asset 1 counts here: cost 1,000, previous fund 100, quota 200, fund 300, 700 left.
    // Asset 2 was sold within the year and adds nothing to these columns; its sale is on the line
    // of the disposals.
    EXPECT_EQ(mpu_test::printedAmounts(riga(righe, QStringLiteral("TOTALI CATEGORIA MAC"))),
              importi({1000, 100, 200, 300, 700}))
        << tutto.toStdString();
    EXPECT_EQ(mpu_test::printedAmounts(riga(righe, QStringLiteral("Dismissioni"))), importi({400, 50}));
    // Cost 2,000 + 800 + 30,880 = 33,680. Asset 5 has no row after 2022 and is not completed, so
    // its 48 stays in the quota column: 120 + 48 = 168. The fund is 30,880 + 168 = 31,048, which
    // leaves 2,632.
    EXPECT_EQ(mpu_test::printedAmounts(riga(righe, QStringLiteral("TOTALI CATEGORIA MOB"))),
              importi({33680, 30880, 168, 31048, 2632}));
    // Depreciated in full two years before: the whole fund carried, no quota, the columns add up.
    qsizetype capannone = 0;
    // The name and the amounts need not share a line, and the totals of MOB also hold 30.880,00.
    // Starting the search at the asset's own row makes its amounts the first match.
    while (capannone < righe.size() && !righe[capannone].simplified().startsWith(QStringLiteral("6 Capannone")))
        ++capannone;
    ASSERT_LT(capannone, righe.size()) << tutto.toStdString();
    const QString importiCapannone = riga(righe.mid(capannone), QStringLiteral("30.880,00"));
    EXPECT_EQ(mpu_test::printedAmounts(importiCapannone), importi({30880, 30880, 0, 30880, 0})) << tutto.toStdString();
    EXPECT_EQ(mpu_test::printedAmounts(riga(righe, QStringLiteral("Dismesso nell'anno 2024"))), importi({400, 50}));
    EXPECT_FALSE(riga(righe, QStringLiteral("Attenzione: mancano registrazioni ammortamenti anno/i /2023/2024 "
                                            "oppure manca la dismissione"))
                     .isEmpty());
    EXPECT_FALSE(riga(righe, QStringLiteral("5 Scrivania nuovo")).isEmpty());
    // The overall totals: the last TOTALI line that names no category.
    QString totali;
    for (const QString& r : righe)
        if (r.simplified().startsWith(QStringLiteral("TOTALI ")) && !r.contains(QStringLiteral("CATEGORIA")))
            totali = r;
    // Each column is the sum of the two category lines: 1,000 + 33,680 = 34,680 for the cost, 700
    // + 2,632 = 3,332 for what is left.
    EXPECT_EQ(mpu_test::printedAmounts(totali), importi({34680, 30980, 368, 31348, 3332}));
    // The totals handed back must agree with the printed ones: one sale at 400, against 350 left,
    // gains 50.
    EXPECT_EQ(t.Dismissioni, e(400));
    EXPECT_EQ(t.PlusMinusValenza, e(50));

    const QStringList indice = mpu_test::pdfOutline(pdf);
    EXPECT_TRUE(indice.filter(QStringLiteral("Sommario Cespiti")).size() == 1) << indice.join(u'|').toStdString();
    // The outline entry joins the category's code and its description without a blank.
    EXPECT_EQ(indice.filter(QStringLiteral("Categoria MACMacchinari")).size(), 1) << indice.join(u'|').toStdString();
}

TEST_F(StampeCespiti, TheCardsShowEachScheduleYearByYear) {
    assets::OpzioniStampa o;
    o.FinoAllAnno = 2024;
    o.DaCat = QStringLiteral("MAC");
    o.AaCat = QStringLiteral("MAC");
    o.schede = true;
    const QStringList righe = mpu_test::pdfPages(stampa(o), 72.0 / 17).join(u'\n').split(u'\n');
    const QString tutto = righe.join(u'\n');
    EXPECT_FALSE(riga(righe, QStringLiteral("SCHEDA CESPITE N. 2")).isEmpty()) << tutto.toStdString();
    EXPECT_FALSE(riga(righe, QStringLiteral("CATEGORIA MAC Macchinari ANNO 2024")).isEmpty()) << tutto.toStdString();
    // Fresa: 2022 and 2023 in full, 2024 only its quota (none), then the gain.
    EXPECT_EQ(mpu_test::printedAmounts(riga(righe, QStringLiteral("350,00 *"))), importi({500, 50, 100, 150, 350}));
    // Sold at 400 with 350 left after 2023: the gain is the only amount on this line.
    EXPECT_EQ(mpu_test::printedAmounts(riga(righe, QStringLiteral("Minusvalenza/Plusvalenza"))), importi({50}));
    EXPECT_FALSE(riga(righe, QStringLiteral("AMMORTAMENTO COMPLETATO DISMESSO Ultimo anno 2024")).isEmpty())
        << tutto.toStdString();
    EXPECT_FALSE(tutto.contains(QStringLiteral("Trapano venduto")));
}

// An asset of tens of millions: its figures and its category's totals print whole on the register and on its card.
TEST_F(StampeCespiti, AmountsAndTotalsOfTensOfMillionsPrintWhole) {
    // The amounts are eight digits long before the decimals, so a column too narrow would cut them
    // or run them together. The asset joins the three MOB ones of SetUp, whose small amounts show
    // in the last digits of the totals.
    cespite(7, "MOB", QDate(2024, 1, 10), 2024, false, false, QStringLiteral("Capannone nuovo"));
    riga(7, 10, 2024, "100", 45000000);
    riga(7, 20, 2024, "400", 4500000);
    for (const bool schede : {false, true}) {
        assets::OpzioniStampa o;
        o.FinoAllAnno = 2024;
        o.DaCat = o.AaCat = QStringLiteral("MOB");
        o.ordine = assets::OrdineStampa::Numero;
        o.schede = schede;
        const QStringList righe = mpu_test::pdfPages(stampa(o), 72.0 / 17).join(u'\n').split(u'\n');
        const QString tutto = righe.join(u'\n');
        EXPECT_EQ(mpu_test::printedAmounts(riga(righe, QStringLiteral("40.500.000,00"))),
                  importi({45000000, 0, 4500000, 4500000, 40500000}))
            << tutto.toStdString();
        // The totals are those of the first test plus this asset: 45,000,000 + 33,680 of cost,
        // 4,500,000 + 168 of quota, 40,500,000 + 2,632 left. They are looked for on the register
        // only.
        if (!schede) {
            EXPECT_EQ(mpu_test::printedAmounts(riga(righe, QStringLiteral("TOTALI CATEGORIA MOB"))),
                      importi({45033680, 30880, 4500168, 4531048, 40502632}))
                << tutto.toStdString();
        }
    }
}

TEST(ScheduleLines, OneLinePerMovementYearAndTotal) {
    assets::MovimentiCespite righe;
    // Num is taken from the size before the row is added, so the rows are numbered from 1 and Posi
    // runs 10, 20, 30 in the order of the calls.
    const auto mov = [&](int anno, const char* cau, double importo, double storno, const char* note) {
        assets::MovimentoCespite m;
        m.Num = static_cast<qint32>(righe.size()) + 1;
        m.Posi = m.Num * 10;
        m.Anno = anno;
        m.Cau = QString::fromLatin1(cau);
        m.Importo = e(importo);
        m.StornoFondoDismParz = e(storno);
        m.Note = QString::fromLatin1(note);
        m.Estremi = QStringLiteral("rif");
        righe.push_back(m);
    };
    mov(2003, "100", 1000, 0, "fattura");
    mov(2003, "400", 100, 0, "");
    mov(2005, "300", 300, 90, "");
    mov(2006, "500", 400, 0, "");
    const assets::SchedaCespite sc = assets::calcolaScheda(righe, 2006, {});
    const QStringList l = assets::righeScheda(sc);
    // The later checks go by index, so the count is asserted first: a list too short would be read
    // past its end.
    ASSERT_EQ(l.size(), 14) << l.join(u'\n').toStdString();
    EXPECT_EQ(l[0].size(), 132);
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("------ Anno 2003 ---")));
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("                 rif")));
    // A note takes a line of its own below its movement, and an empty one takes none: the totals
    // of 2003 follow at index 5.
    EXPECT_EQ(l[3].trimmed(), QStringLiteral("fattura"));
    EXPECT_TRUE(l[5].endsWith(u'*'));
    // The asterisk that marks a totals line stands in column 133, one past the width of the
    // heading.
    EXPECT_EQ(l[5].size(), 133);
    EXPECT_TRUE(l[8].contains(QStringLiteral("storno fondo")));
    // The part of the fund released by the partial sale has its own line, apart from the 300 of
    // cost.
    EXPECT_EQ(mpu_test::printedAmounts(l[8]), importi({90}));
    // 2006: sold, the year's totals show nothing left.
    EXPECT_EQ(mpu_test::printedAmounts(l[12]), importi({0, 0, 0, 0, 0}));
    // Cost 1,000 - 300 = 700, fund 100 - 90 = 10, so 690 is left; sold at 400, the loss is 290.
    EXPECT_EQ(mpu_test::printedAmounts(l[13]), importi({-290}));
    EXPECT_TRUE(l[13].contains(QStringLiteral("Minusvalenza/Plusvalenza")));
}

} // namespace
