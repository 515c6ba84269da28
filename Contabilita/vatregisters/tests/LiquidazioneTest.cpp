// The periodic settlement and the totals it stands on: periods, totals per VAT code, ventilation, the settlement
// page's arithmetic, and the final storing with its ledger entries.
#include "Contabilita/vatregisters/Liquidazione.h"
#include "Contabilita/vatregisters/tests/FixtureIva.h"

namespace {

using vatregisters::DatiLiquidazione;
using vatregisters::Liquidazione;
using vatregisters::RegistroRun;
using vatregisters::RisultatoLiquidazione;
using vatregisters::VoceLiquidazione;
using vatregisters_test::euro;
using vatregisters_test::FixtureIva;

// Fixture for the settlement tests. A test books movements through the base fixture, sets and
// confirms a period on a Liquidazione, then stores the totals and reads them back. The page
// arithmetic tests skip the journal and hand in their own register list.
class Liquidazioni : public FixtureIva {
protected:
    // The callback captures this fixture and appends every warning to avvisi, so the returned
    // object must not outlive the test that asked for it.
    Liquidazione nuova() {
        return Liquidazione(ge, *db, [this](const QString& t) { avvisi << t; });
    }
    // Builds a register as if its totals were already known, for tests of Calcola alone. The sign
    // decides its part in the balance: 1 adds the VAT, -1 deducts it, 0 leaves the register off
    // the page. Deferred VAT is given apart from the ordinary amount: 800 with 200 deferred is
    // shown as 1000, followed by a reversal of -200.
    static RegistroRun registro(const char* cod, const char* tipo, int segno, const char* iva,
                                const char* differita = "0") {
        RegistroRun r;
        r.Cod = QString::fromLatin1(cod);
        r.Descrizione = QStringLiteral("Registro ") + r.Cod;
        r.Tipo = QString::fromLatin1(tipo);
        r.PiuMeno = segno;
        r.IvaRegistro = euro(iva);
        r.IvaDifferita = euro(differita);
        return r;
    }
    // Flattens the page into "description=amount" strings in print order, so one comparison checks
    // wording, order and figures. Notes and lines whose amount is not printed are dropped; a test
    // that cares about a note has to look in voci itself.
    static QStringList righe(const RisultatoLiquidazione& r) {
        QStringList out;
        for (const VoceLiquidazione& v : r.voci)
            if (v.genere == VoceLiquidazione::Riga && v.stampaImporto)
                out << v.descrizione + u'=' + v.importo.toString(2);
        return out;
    }
    // The totals a January print of register C stores, with C of kind `tipo` holding one receipt of `lordo` under
    // `codice` on 31 January, beside a purchase of 1.000 under 5M on register A.
    std::vector<vatregisters::RigaTotale> totaliCorrispettivi(const char* tipo, const char* codice, const char* lordo) {
        // Callers run this helper several times on one database, and protocol 1 is booked again on
        // both registers, so the earlier movements go first. TotaliIva is not cleared: the
        // expected two rows per round depend on the recalculation replacing January's previous
        // totals.
        db->Execute(QStringLiteral("DELETE FROM Movimenti"));
        db->Execute(QStringLiteral("DELETE FROM Articoli"));
        db->Execute(QStringLiteral("UPDATE RegistriIva SET Tipo = ? WHERE Cod = 'C'"), {QString::fromLatin1(tipo)});
        registra(QStringLiteral("A"), 1, QDate(kAnno, 1, 5), QStringLiteral("F01"), {{"5M", "1000", "55"}});
        // A receipt is booked gross, with the whole takings in the taxable column and zero VAT.
        // Splitting it is the job of the calculation under test.
        registra(QStringLiteral("C"), 1, QDate(kAnno, 1, 31), QStringLiteral("RIC"), {{codice, lordo, "0"}});
        Liquidazione liq = nuova();
        // The period is set before it is confirmed, and the registers are read after both. A false
        // result from confermaPeriodo is the good outcome here.
        EXPECT_TRUE(liq.impostaPeriodo(QStringLiteral("01")));
        EXPECT_FALSE(liq.confermaPeriodo());
        RegistroRun r;
        for (const RegistroRun& x : liq.Registri())
            if (x.Cod == u"C")
                r = x;
        // Ventilation comes second because it works on a register whose totals have been computed.
        // It applies to kind 07 alone; for kind 02 the split by rate is already in the totals. The
        // 1 passed with register A is the last purchase protocol to count, which takes in the
        // single purchase booked above.
        liq.CalcoloTotaliIvaPeriodo(r, false);
        if (r.Tipo == u"07")
            liq.VentilazioneCorrispettivi(r, {QStringLiteral("A"), {}, 1, 0});
        return liq.LeggeTotali(r, false);
    }
    // Warnings from every Liquidazione the test creates, in order of arrival. They pile up until a
    // test clears them.
    QStringList avvisi;
};

// Month ends follow leap years, quarters end with their third month, and the same day maps to T2
// or 05 depending on the quarterly flag.
TEST_F(Liquidazioni, PeriodsEndOnTheCalendarsLastDayAndFollowTheLastFinalOne) {
    EXPECT_EQ(vatregisters::FinePeriodo(QStringLiteral("02"), 2024), QDate(2024, 2, 29));
    EXPECT_EQ(vatregisters::FinePeriodo(QStringLiteral("02"), 2023), QDate(2023, 2, 28));
    EXPECT_EQ(vatregisters::FinePeriodo(QStringLiteral("T1"), 2024), QDate(2024, 3, 31));
    EXPECT_EQ(vatregisters::FinePeriodo(QStringLiteral("11"), 2024), QDate(2024, 11, 30));
    EXPECT_EQ(vatregisters::PeriodoDiData(QDate(2024, 5, 3), true), QStringLiteral("T2"));
    EXPECT_EQ(vatregisters::PeriodoDiData(QDate(2024, 5, 3), false), QStringLiteral("05"));

    Liquidazione liq = nuova();
    EXPECT_EQ(liq.PeriodoProposto(), QStringLiteral("01"));
    EXPECT_FALSE(liq.impostaPeriodo(QStringLiteral("T1"))) << "a monthly filer has no quarters";
    // The proposal moves one step past the last closed period: 01 with nothing closed, Z once
    // month 12 is closed, and an empty string after Z, when the year has nothing left to propose.
    db->Execute(QStringLiteral("INSERT INTO ChiusureIva (ANNO, MeseTrimestre) VALUES (?, '12')"), {kAnno});
    EXPECT_EQ(liq.PeriodoProposto(), QStringLiteral("Z"));
    db->Execute(QStringLiteral("INSERT INTO ChiusureIva (ANNO, MeseTrimestre) VALUES (?, 'Z')"), {kAnno});
    EXPECT_EQ(liq.PeriodoProposto(), QString());

    // An earlier month can still be set by hand after the year is closed. The expected date and
    // wording are written out for 2024, so they tie this check to the fixture's year.
    ASSERT_TRUE(liq.impostaPeriodo(QStringLiteral("02")));
    ASSERT_FALSE(liq.confermaPeriodo());
    EXPECT_EQ(liq.DtRegProposta(), QDate(2024, 2, 29));
    EXPECT_EQ(liq.ScrittaPeriodo(), QStringLiteral("Febbraio 2024"));
}

// Checks the order of the arithmetic. In the worked example 5000 - 3000 gives 2000, less the
// credit of 500 plus the extra 100 gives 1600, and 1% interest on that adds 16, for 1616 to pay.
// Interest is therefore charged after credits and additions, not on the period's own balance.
TEST_F(Liquidazioni, TheSettlementPageAddsDeductsChargesInterestAndCarriesSmallAmounts) {
    struct Caso {
        const char* nome;
        std::vector<RegistroRun> registri;
        DatiLiquidazione dati;
        QStringList righe;
        const char* versamento;
        const char* interessi;
        const char* riportato;
    };
    DatiLiquidazione esempio;
    esempio.CreditoPrec = euro("500");
    // Amount and description are paired by index, so both must be filled at the same position.
    // This amount increases the debt.
    esempio.ImpPiu[0] = euro("100");
    esempio.ImpPiuDescr[0] = QStringLiteral("Altro");
    esempio.Interessi = euro("1");
    DatiLiquidazione interessi;
    interessi.Interessi = euro("1");
    DatiLiquidazione proRata;
    proRata.ProRata = euro("60");
    // The carry test looks at the amount after interest and is strict: 25 + 0.25 = 25.25 is
    // carried, while exactly 25.82 is paid. In the pro-rata case 1000 - 200 - 600 - 100 leaves
    // 100; the 60% touches register A and not register 5, although both are deducted.
    const std::vector<Caso> casi = {
        {"the worked example",
         {registro("V", "01", 1, "5000"), registro("A", "03", -1, "3000")},
         esempio,
         {"V Registro V=5000.00", "A Registro A=3000.00", "IVA a debito del periodo=2000.00",
          "Credito precedente=500.00", "Altro=100.00", "IVA A DEBITO=1600.00", "INTERESSI 1%=16.00",
          "IVA DA VERSARE=1616.00"},
         "1616",
         "16",
         "0"},
        {"interest half up to the cent",
         {registro("V", "01", 1, "1234.57")},
         interessi,
         {"V Registro V=1234.57", "IVA a debito del periodo=1234.57", "IVA A DEBITO=1234.57", "INTERESSI 1%=12.35",
          "IVA DA VERSARE=1246.92"},
         "1246.92",
         "12.35",
         "0"},
        {"under the threshold after interest: carried",
         {registro("V", "01", 1, "25")},
         interessi,
         {"V Registro V=25.00", "IVA a debito del periodo=25.00", "IVA A DEBITO=25.00", "INTERESSI 1%=0.25",
          "IVA DA VERSARE=25.25"},
         "25.25",
         "0.25",
         "25.25"},
        {"exactly the threshold: paid",
         {registro("V", "01", 1, "25.82")},
         {},
         {"V Registro V=25.82", "IVA a debito del periodo=25.82", "IVA DA VERSARE=25.82"},
         "25.82",
         "0",
         "0"},
        {"pro-rata on purchases only, deferred VAT reversed, suspended VAT left out",
         {registro("V", "01", 1, "800", "200"), registro("A", "03", -1, "1000"), registro("5", "05", -1, "100"),
          registro("6", "06", 0, "999")},
         proRata,
         {"V Registro V=1000.00", "V storno per differimento esigiblità iva VENDITE=-200.00", "A Registro A=1000.00",
          "Pro-Rata 60%=600.00", "5 Registro 5=100.00", "IVA a debito del periodo=100.00", "IVA DA VERSARE=100.00"},
         "100",
         "0",
         "0"},
        {"a balance of zero is a credit of zero",
         {registro("V", "01", 1, "300"), registro("A", "03", -1, "300")},
         {},
         {"V Registro V=300.00", "A Registro A=300.00", "IVA a credito del periodo=0.00", "IVA A CREDITO=0.00"},
         "0",
         "0",
         "0"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Liquidazione liq = nuova();
        ASSERT_TRUE(liq.impostaPeriodo(QStringLiteral("03")));
        // Registri() gives a modifiable list, so the registers are replaced outright. The period
        // is set but not confirmed, which keeps the figures independent of any booked movement.
        liq.Registri() = c.registri;
        const RisultatoLiquidazione r = liq.Calcola(c.dati);
        EXPECT_EQ(righe(r), c.righe);
        EXPECT_EQ(r.ImpVersamento, euro(c.versamento));
        EXPECT_EQ(r.ImpInteressi, euro(c.interessi));
        EXPECT_EQ(r.DaRiportare, euro(c.riportato));
    }
}

// The lire limit is strict as well: 49999 is carried and 50000 is paid. ImpVersamento keeps the
// full amount even when DaRiportare takes it over.
TEST_F(Liquidazioni, InLireTheAmountCarriedIsUnderFiftyThousandLire) {
    ge.Euro = false;
    const struct {
        const char* iva;
        const char* riportato;
    } casi[] = {{"49999", "49999"}, {"50000", "0"}, {"30", "30"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.iva);
        Liquidazione liq = nuova();
        ASSERT_TRUE(liq.impostaPeriodo(QStringLiteral("03")));
        liq.Registri() = {registro("V", "01", 1, c.iva)};
        const RisultatoLiquidazione r = liq.Calcola({});
        EXPECT_EQ(r.ImpVersamento, euro(c.iva));
        EXPECT_EQ(r.DaRiportare, euro(c.riportato));
        // The note has to appear exactly when something is carried, so the 50000 case also proves
        // its absence.
        const bool nota = std::any_of(r.voci.begin(), r.voci.end(), [](const VoceLiquidazione& v) {
            return v.genere == VoceLiquidazione::Nota && v.descrizione == u"importo inferiore a L. 50.000";
        });
        EXPECT_EQ(nota, !euro(c.riportato).isZero());
    }
}

// Gross receipts are divided by one plus the rate: 122 at 22% gives 100 and 22, while 100 at 10%
// gives 90.91 and 9.09, the VAT being what remains of the gross.
TEST_F(Liquidazioni, ReceiptsAreSplitByRateAndTotalsOfAPeriodAreWrittenOnce) {
    db->Execute(QStringLiteral("UPDATE RegistriIva SET Tipo = '02' WHERE Cod = 'C'"));
    registra(QStringLiteral("C"), 1, QDate(kAnno, 3, 2), QStringLiteral("RIC"), {{"22", "122", "0"}});
    registra(QStringLiteral("C"), 2, QDate(kAnno, 3, 3), QStringLiteral("RIC"), {{"10", "100", "0"}});
    registra(QStringLiteral("V"), 1, QDate(kAnno, 3, 2), QStringLiteral("C01"), {{"22", "100", "22"}}, true);
    Liquidazione liq = nuova();
    ASSERT_TRUE(liq.impostaPeriodo(QStringLiteral("03")));
    ASSERT_FALSE(liq.confermaPeriodo());
    auto reg = [&](const char* c) {
        for (const RegistroRun& r : liq.Registri())
            if (r.Cod == QLatin1String(c))
                return r;
        return RegistroRun{};
    };
    // Both the ordinary and the deferred group are computed twice on purpose. Adding to stored
    // rows instead of replacing them would double the amounts or the row counts checked below.
    for (int volta = 0; volta < 2; ++volta) {
        for (const RegistroRun& r : liq.Registri()) {
            liq.CalcoloTotaliIvaPeriodo(r, false);
            liq.CalcoloTotaliIvaPeriodo(r, true);
        }
    }
    // Row 0 is the head row with an empty VAT code; the codes follow in order, so 10 is at index 1
    // and 22 at index 2.
    const auto c = liq.LeggeTotali(reg("C"), false);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[1].CodIva, QStringLiteral("10"));
    EXPECT_EQ(c[1].Imponibile, euro("90.91"));
    EXPECT_EQ(c[1].Iva, euro("9.09"));
    EXPECT_EQ(c[2].Imponibile, euro("100"));
    EXPECT_EQ(c[2].Iva, euro("22"));
    EXPECT_EQ(avvisi.join(u'|'), QString()) << "both codes exist";
    // A register with nothing in the period has its head row; its deferred group is not written.
    EXPECT_EQ(liq.LeggeTotali(reg("A"), false).size(), 1u);
    EXPECT_TRUE(liq.LeggeTotali(reg("A"), true).empty());
    // The deferred invoice is counted apart.
    EXPECT_EQ(liq.LeggeTotali(reg("V"), false).size(), 1u);
    EXPECT_EQ(Liquidazione::TotaleIva(liq.LeggeTotali(reg("V"), true)), euro("22"));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TotaliIva WHERE Riva = 'C' AND CodIva = ''")).toInt(), 1);
}

// A rate with decimals is applied as it is, in the receipts split and in the ventilation alike.
TEST_F(Liquidazioni, ARateWithDecimalsIsAppliedExactly) {
    db->Execute(QStringLiteral("INSERT INTO CodiciIva (Cod, Descrizione, Perc, Ventilazione) VALUES ('5M', 'Iva 5,5%', "
                               "5.5, 1)"));
    // The figures come out round only at the full 5.5%: 105.50 / 1.055 = 100.00, whereas a rate
    // cut to 5 would give 100.48. The ventilated case puts all 211.00 on 5M because that is the
    // sole purchase code booked.
    const struct {
        const char* tipo;
        const char* codice;
        const char* lordo;
        const char* imponibile;
        const char* iva;
    } casi[] = {
        {"02", "5M", "105.50", "100.00", "5.50"},
        {"07", "ZCOR", "211.00", "200.00", "11.00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo);
        const auto t = totaliCorrispettivi(c.tipo, c.codice, c.lordo);
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[1].CodIva, QStringLiteral("5M"));
        EXPECT_EQ(t[1].Imponibile, euro(c.imponibile));
        EXPECT_EQ(t[1].Iva, euro(c.iva));
    }
}

// The taxable of receipts: half up to the cent in euro, cut to the whole lira in lire (towards zero for a return).
TEST_F(Liquidazioni, ReceiptsInLireCutTheTaxableToTheWholeLira) {
    db->Execute(QStringLiteral("INSERT INTO CodiciIva (Cod, Descrizione, Perc, Ventilazione) VALUES ('20', 'Iva 20%', "
                               "20, 1)"));
    // The VAT is the gross less the cut taxable, so the two still add up to the receipt: 100000 /
    // 1.2 = 83333.33 becomes 83333, leaving 16667. The return mirrors this with -83333, where
    // rounding down would give -83334. The 122000 case catches a quotient that lands just under
    // 100000 and loses a lira.
    const struct {
        const char* nome;
        bool euro;
        const char* codice;
        const char* lordo;
        const char* imponibile;
        const char* iva;
    } casi[] = {
        {"lire at 20%: 83.333,33 cut", false, "20", "100000", "83333", "16667"},
        {"lire at 10%: 90.909,09 cut", false, "10", "100000", "90909", "9091"},
        {"lire return", false, "20", "-100000", "-83333", "-16667"},
        {"lire with nothing to cut", false, "22", "122000", "100000", "22000"},
        {"euro at 22%: 81,967 half up", true, "22", "100", "81.97", "18.03"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // The currency is switched before the helper builds its Liquidazione, and it also decides
        // how the taxable is rounded.
        ge.Euro = c.euro;
        const auto t = totaliCorrispettivi("02", c.codice, c.lordo);
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[1].Imponibile, euro(c.imponibile));
        EXPECT_EQ(t[1].Iva, euro(c.iva));
    }
}

TEST_F(Liquidazioni, TakingsAreVentilatedInTheProportionOfPurchasesForResale) {
    db->Execute(QStringLiteral("UPDATE RegistriIva SET Tipo = '07' WHERE Cod = 'C'"));
    // Gross purchases for resale are 6000 at 10% and 4000 at 22%, so takings of 1000 split into
    // 600 and 400. Taking the VAT out gives 545.45 + 54.55 and 327.87 + 72.13. Counting the
    // February invoice or the 4% line would shift these shares.
    registra(QStringLiteral("A"), 1, QDate(kAnno, 1, 5), QStringLiteral("F01"), {{"10", "5454.55", "545.45"}});
    registra(QStringLiteral("A"), 2, QDate(kAnno, 1, 6), QStringLiteral("F01"),
             {{"22", "3278.69", "721.31"}, {"4", "1000", "40"}});
    registra(QStringLiteral("A"), 3, QDate(kAnno, 2, 6), QStringLiteral("F01"), {{"22", "5000", "1100"}});
    registra(QStringLiteral("C"), 1, QDate(kAnno, 1, 31), QStringLiteral("RIC"), {{"ZCOR", "1000", "0"}});
    Liquidazione liq = nuova();
    ASSERT_TRUE(liq.impostaPeriodo(QStringLiteral("01")));
    ASSERT_FALSE(liq.confermaPeriodo());
    EXPECT_TRUE(avvisi.isEmpty()) << "the purchases register's range ends before its later period";
    avvisi.clear();
    RegistroRun c;
    for (const RegistroRun& r : liq.Registri()) {
        if (r.Cod == u"C")
            c = r;
        if (r.Cod == u"A") {
            // Confirming January stops register A's range at protocol 2, since protocol 3 is dated
            // February. The same number is passed to the ventilation below.
            EXPECT_EQ(r.AaNprot, 2);
        }
    }
    liq.CalcoloTotaliIvaPeriodo(c, false);
    // Purchases counted up to protocol 2 only: 6,000.00 at 10 %, 4,000.00 at 22 %; the 4 % code is not for resale.
    const QStringList testa = liq.VentilazioneCorrispettivi(c, {QStringLiteral("A"), {}, 2, 0});
    EXPECT_TRUE(testa.contains(QStringLiteral("fino al n. prot. 2")));
    const auto t = liq.LeggeTotali(c, false);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1].CodIva, QStringLiteral("10"));
    EXPECT_EQ(t[1].Imponibile, euro("545.45"));
    EXPECT_EQ(t[1].Iva, euro("54.55"));
    EXPECT_EQ(t[2].Imponibile, euro("327.87"));
    EXPECT_EQ(t[2].Iva, euro("72.13"));
    EXPECT_EQ(Liquidazione::TotaleIva(t), euro("126.68"));
    EXPECT_TRUE(avvisi.isEmpty()) << avvisi.join(u'/').toStdString();
}

} // namespace
