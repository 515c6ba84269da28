// The depreciation schedule of an asset from its rows alone, against figures worked out by hand.
#include "Contabilita/assets/SchedaCespite.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "testing/TempCompany.h"

#include <gtest/gtest.h>

namespace {

using assets::MovimentiCespite;
using assets::MovimentoCespite;
using assets::SchedaCespite;

Money e(double euro) {
    return Money::fromDouble(euro);
}

MovimentoCespite mov(int anno, const char* cau, double importo, double storno = 0) {
    static qint32 num = 0;
    MovimentoCespite m;
    m.Num = ++num;
    m.Posi = num * 10;
    m.Anno = anno;
    m.Cau = QString::fromLatin1(cau);
    m.Importo = e(importo);
    m.StornoFondoDismParz = e(storno);
    return m;
}

struct Attese {
    double costo, fondoPrec, quota, accantonato, residuo, dismissioni, plusMinus;
    const char* anniMancanti;
};

void verifica(const SchedaCespite& s, const Attese& a) {
    EXPECT_EQ(s.Costo, e(a.costo));
    EXPECT_EQ(s.FondoPrec, e(a.fondoPrec));
    EXPECT_EQ(s.QuotaAnno, e(a.quota));
    EXPECT_EQ(s.Accantonato, e(a.accantonato));
    EXPECT_EQ(s.Residuo, e(a.residuo));
    EXPECT_EQ(s.Dismissioni, e(a.dismissioni));
    EXPECT_EQ(s.PlusMinusValenza, e(a.plusMinus));
    EXPECT_EQ(s.AnniMancanti, QString::fromLatin1(a.anniMancanti));
}

const assets::RigaScheda* totaliAnno(const SchedaCespite& s, int anno) {
    for (const assets::RigaScheda& r : s.righe)
        if (r.totali && r.Estremi == QStringLiteral("totali anno ") + QString::number(anno))
            return &r;
    return nullptr;
}

// A machine of 10,000 in a category at 10 % the first year and 20 % after: its quotas are proposed from the
// category's rates on the rows so far; in 2022 a part costing 4,000 is sold off with 1,200 of its fund, and in
// 2023 the rest is sold for 2,500 after that year's quota.
TEST(AssetSchedule, LifeOfAnAssetYearByYear) {
    const Money primoAnno = e(10), ordinario = e(20);
    MovimentiCespite righe;
    const auto quota = [&](int anno, Money perc, double attesa) {
        const SchedaCespite finora = assets::calcolaScheda(righe, anno, {});
        assets::Quota q;
        ASSERT_FALSE(assets::calcolaQuota(assets::costoCespite(righe), perc, finora.Residuo, q));
        EXPECT_EQ(q.importo, e(attesa)) << anno;
        EXPECT_FALSE(q.ridotta);
        MovimentoCespite m = mov(anno, "400", 0);
        m.Importo = q.importo;
        righe.push_back(m);
    };
    righe.push_back(mov(2020, "100", 10000));
    quota(2020, primoAnno, 1000);
    quota(2021, ordinario, 2000);
    righe.push_back(mov(2022, "300", 4000, 1200));
    quota(2022, ordinario, 1200); // 20 % of the 6,000 left
    quota(2023, ordinario, 1200);
    righe.push_back(mov(2023, "500", 2500));

    const struct {
        int finoAnno;
        Attese attese;
    } casi[] = {
        {2020, {10000, 0, 1000, 1000, 9000, 0, 0, ""}},
        {2021, {10000, 1000, 2000, 3000, 7000, 0, 0, ""}},
        {2022, {6000, 1800, 1200, 3000, 3000, 0, 0, ""}},
        // Sold: nothing left on the books, the year's quota charged, gain 2,500 - 1,800; the previous fund is minus
        // the quota, so that the two still add up to the fund.
        {2023, {0, -1200, 1200, 0, 0, 2500, 700, ""}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finoAnno);
        verifica(assets::calcolaScheda(righe, c.finoAnno, {}), c.attese);
    }

    const SchedaCespite fine = assets::calcolaScheda(righe, 2023, {});
    const assets::RigaScheda* t = totaliAnno(fine, 2023);
    ASSERT_TRUE(t);
    // The year's totals before the sale: the previous fund is 2022's accumulated fund.
    EXPECT_EQ(t->Costo, e(6000));
    EXPECT_EQ(t->FondoPrec, e(3000));
    EXPECT_EQ(t->QuotaAnno, e(1200));
    EXPECT_EQ(t->Accantonato, e(4200));
    EXPECT_EQ(t->Residuo, e(1800));
    EXPECT_EQ(fine.righe.back().Estremi, QStringLiteral("Minusvalenza/Plusvalenza"));
    EXPECT_EQ(fine.righe.back().Importo, e(700));
    EXPECT_EQ(assets::ultimoAnnoCespite(righe), 2023);
}

TEST(AssetSchedule, WorkedExampleAndMissingYears) {
    MovimentiCespite righe = {mov(2003, "100", 1000),    mov(2003, "400", 100), mov(2004, "400", 200),
                              mov(2005, "300", 300, 90), mov(2005, "400", 140), mov(2006, "500", 400)};
    verifica(assets::calcolaScheda(righe, 2006, {2006, true}), {0, 0, 0, 0, 0, 400, 50, ""});
    verifica(assets::calcolaScheda(righe, 2005, {2006, true}), {700, 210, 140, 350, 350, 0, 0, ""});

    righe.pop_back();
    const SchedaCespite mancanti = assets::calcolaScheda(righe, 2007, {2005, false});
    verifica(mancanti, {700, 210, 140, 350, 350, 0, 0, "/2006/2007"});
    EXPECT_EQ(mancanti.righe.back().Estremi, QStringLiteral("ERRORE: manca anno/i\r\n/2006/2007"));
    // A completed asset whose last year is behind carries its whole fund into the year asked for and charges none.
    verifica(assets::calcolaScheda(righe, 2007, {2005, true}), {700, 350, 0, 350, 350, 0, 0, "/2006/2007"});
}

TEST(AssetSchedule, GapsAndEdges) {
    const struct {
        const char* caso;
        MovimentiCespite righe;
        int finoAnno;
        const char* anniMancanti;
        int righeScheda;
    } casi[] = {
        {"no row up to the year", {mov(2008, "100", 500)}, 2007, "", 0},
        {"only the first year of a gap", {mov(2003, "100", 1000), mov(2006, "400", 200)}, 2006, "/2004", 5},
        {"earlier fund opens a year", {mov(2002, "100", 1000), mov(2005, "390", 300)}, 2005, "", 4},
        {"nothing left, later years missing", {mov(2003, "100", 1000), mov(2003, "400", 1000)}, 2006, "", 3},
        // Two lines for a revaluation; a write-down lowers both cost and fund.
        {"write-down", {mov(2003, "100", 1000), mov(2003, "200", -200, -50), mov(2003, "400", 100)}, 2003, "", 5},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const SchedaCespite s = assets::calcolaScheda(c.righe, c.finoAnno, {});
        EXPECT_EQ(s.AnniMancanti, QString::fromLatin1(c.anniMancanti));
        EXPECT_EQ(static_cast<int>(s.righe.size()), c.righeScheda);
    }
    const SchedaCespite sval = assets::calcolaScheda(casi[4].righe, 2003, {});
    EXPECT_EQ(sval.Costo, e(800));
    EXPECT_EQ(sval.Accantonato, e(50)); // the fund falls by 50, then takes the quota of 100
    EXPECT_EQ(sval.Residuo, e(750));
}

TEST(AssetSchedule, QuotaCappedAtResidualAndZeroCostRefused) {
    const struct {
        double costo, perc, residuo, quota, percApplicata;
        bool ridotta;
    } casi[] = {
        {10000, 20, 9000, 2000, 20, false}, {1000.05, 10, 900, 100.01, 10, false}, // 100.005 rounds half away from zero
        {300, 50, 100, 100, 33.33, true},                                          // share of the cost cut, not rounded
        {300, 50, 200, 150, 50, false},     {0, 20, 0, 0, 20, false}, // nothing to charge: no division needed
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.costo);
        assets::Quota q;
        ASSERT_FALSE(assets::calcolaQuota(e(c.costo), e(c.perc), e(c.residuo), q));
        EXPECT_EQ(q.importo, e(c.quota));
        EXPECT_EQ(q.perc, e(c.percApplicata));
        EXPECT_EQ(q.ridotta, c.ridotta);
    }
    assets::Quota q;
    const quendal::Esito rifiuto = assets::calcolaQuota(Money(), e(20), e(-50), q);
    ASSERT_TRUE(rifiuto);
    EXPECT_EQ(rifiuto->messaggio,
              QString::fromUtf8("Il costo del cespite è zero: la percentuale della quota non si può calcolare"));
    EXPECT_EQ(q.perc, Money());
    EXPECT_EQ(assets::testoPercentuale(e(12.5)), QStringLiteral("12,5%"));
    EXPECT_EQ(assets::testoPercentuale(e(20)), QStringLiteral("20%"));
}

TEST(AssetSchedule, RowsReadFromTheCompany) {
    testing_support::TempCompany company;
    Globale ge;
    ge.DirIni = company.programIniDir();
    ge.DirDitta = company.companyDir();
    ge.dbx = company.companyIniPath();
    ASSERT_TRUE(ge.ApreArchiviDitta());
    auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    db->Execute(QStringLiteral("INSERT INTO MovCesp_r (NCesp, Posi, Anno, Cau, Importo, StornoFondoDismParz, Note) "
                               "VALUES (7, 20, 2021, '400', 150, 0, ''), (7, 10, 2021, '100', 1500, 0, 'fattura 12'),"
                               " (7, 30, 2022, '300', 500, 40, ''), (8, 10, 2021, '100', 99, 0, '')"));
    const MovimentiCespite righe = assets::leggeMovimenti(*db, 7);
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].Cau, QStringLiteral("100"));
    EXPECT_EQ(righe[2].StornoFondoDismParz, e(40));
    const SchedaCespite s = assets::calcolaScheda(righe, 2022, {}, assets::descrizioniCausali(*db));
    EXPECT_EQ(s.righe[0].DescrCau, QStringLiteral("Costo originario"));
    EXPECT_EQ(s.righe[0].Estremi, QStringLiteral("\r\nfattura 12"));
    EXPECT_EQ(s.Residuo, e(1000 - 150 + 40));
    db->mClose();
    ge.ChiudeArchiviDitta();
}

} // namespace
