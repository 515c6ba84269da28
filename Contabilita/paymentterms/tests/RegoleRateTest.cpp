// The rules of a payment code's instalments without any window: the due date of one rule against dates worked out
// by hand, the automatic descriptions, the field ranges, a new instalment and the test of a whole code.
#include "Contabilita/paymentterms/RegoleRate.h"

#include "Globale/Globale.h"
#include "testing/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using namespace paymentterms;

// For literals only: the parse result is dereferenced unchecked, so the text must be a valid
// number with a decimal point.
Money M(const char* s) {
    return *Money::parse(QString::fromLatin1(s));
}

// A rule from its fields; the shift windows as {shift day, from day, from month, to day, to month}.
struct Finestra {
    // All zeros stand for no window: rules built without f1 and f2 leave the date where it is.
    int gg = 0, daGG = 0, daMM = 0, aaGG = 0, aaMM = 0;
};
// The three flags are end of month, invoice date and fixed day, in this order, and are easy to
// swap in a call. The share is always 100 here, so a test that needs another one sets it
// afterwards.
duedates::RataPagamento regola(int mesi, int giorni, bool fm, bool df, bool gf, int ggFisso, Finestra f1 = {},
                               Finestra f2 = {}) {
    duedates::RataPagamento r;
    r.PercImporto = Money::fromUnits(100);
    r.DopoMesi = mesi;
    r.DopoGiorni = giorni;
    r.FineMese = fm;
    r.DataFattura = df;
    r.GiornoFisso = gf;
    r.GGFisso = ggFisso;
    r.ggSpost = f1.gg, r.DaGG = f1.daGG, r.DaMM = f1.daMM, r.AaGG = f1.aaGG, r.AaMM = f1.aaMM;
    r.ggSpost2 = f2.gg, r.DaGG2 = f2.daGG, r.DaMM2 = f2.daMM, r.AaGG2 = f2.aaGG, r.AaMM2 = f2.aaMM;
    return r;
}

// Any date from 1 to 31 August moves to the 10th of the following month.
const Finestra kAgosto10{10, 1, 8, 31, 8};

// Expected dates written by hand from the calendar (checked at writing time with an independent calendar
// computation), not by the code under test.
TEST(PaymentTermsRule, DueDatesOfOneInstalment) {
    // The rule's steps run in order: months, days, then end of month or fixed day, then the
    // windows. 31 January 2024 plus one month is 29 February, plus 30 days is 30 March, and end of
    // month gives 31 March.
    struct Caso {
        const char* nome;
        QDate inizio;
        // A fixed day falls in the month after, and a day that month lacks runs over: day 31 from
        // 10 March 2025 means 31 April, so 1 May, and day 0 of April is 31 March. End of month and
        // invoice date both set the fixed day aside.
        duedates::RataPagamento r;
        // For windows, day 31 skips a month that is too short: from 20 August the date passes over
        // September to 31 October, and a shift day of 35 ends there too. A window from 15 December
        // to 15 January does not catch 20 December.
        QDate attesa;
        // How many windows moved the date. In "moved twice" 15 August goes to 10 September, which
        // falls in the second window and goes on to 5 October, hence 2.
        int spostamenti;
    } casi[] = {
        {"end of February in a leap year", {2024, 2, 10}, regola(0, 0, true, false, false, 0), {2024, 2, 29}, 0},
        {"end of February", {2023, 2, 10}, regola(0, 0, true, false, false, 0), {2023, 2, 28}, 0},
        {"end of February of a century year", {2100, 2, 10}, regola(0, 0, true, false, false, 0), {2100, 2, 28}, 0},
        {"end of February of 2000", {2000, 2, 10}, regola(0, 0, true, false, false, 0), {2000, 2, 29}, 0},
        {"end of April", {2025, 4, 5}, regola(0, 0, true, false, false, 0), {2025, 4, 30}, 0},
        {"31 January plus a month", {2023, 1, 31}, regola(1, 0, false, false, false, 0), {2023, 2, 28}, 0},
        {"31 January plus a month, leap", {2024, 1, 31}, regola(1, 0, false, false, false, 0), {2024, 2, 29}, 0},
        {"fixed day 10", {2025, 3, 15}, regola(0, 0, false, false, true, 10), {2025, 4, 10}, 0},
        {"fixed day 31 after April", {2025, 3, 10}, regola(0, 0, false, false, true, 31), {2025, 5, 1}, 0},
        {"fixed day 0", {2025, 3, 15}, regola(0, 0, false, false, true, 0), {2025, 3, 31}, 0},
        {"end of month wins over fixed day", {2025, 3, 15}, regola(0, 0, true, false, true, 10), {2025, 3, 31}, 0},
        {"invoice date keeps no fixed day", {2025, 3, 15}, regola(0, 0, false, true, true, 10), {2025, 3, 15}, 0},
        {"months, days, end of month", {2024, 1, 31}, regola(1, 30, true, false, false, 0), {2024, 3, 31}, 0},
        {"three months across the year", {2024, 11, 15}, regola(3, 0, true, false, false, 0), {2025, 2, 28}, 0},
        {"24 months from 29 February", {2024, 2, 29}, regola(24, 0, false, false, false, 0), {2026, 2, 28}, 0},
        {"1000 days", {2024, 1, 1}, regola(0, 1000, false, true, false, 0), {2026, 9, 27}, 0},
        {"August window", {2025, 8, 15}, regola(0, 0, false, true, false, 0, kAgosto10), {2025, 9, 10}, 1},
        {"31 July outside", {2025, 7, 31}, regola(0, 0, false, true, false, 0, kAgosto10), {2025, 7, 31}, 0},
        {"1 September outside", {2025, 9, 1}, regola(0, 0, false, true, false, 0, kAgosto10), {2025, 9, 1}, 0},
        {"shift to the 31st", {2025, 8, 20}, regola(0, 0, false, true, false, 0, {31, 1, 8, 31, 8}), {2025, 10, 31}, 1},
        {"shift day past 31 ends",
         {2025, 8, 20},
         regola(0, 0, false, true, false, 0, {35, 1, 8, 31, 8}),
         {2025, 10, 31},
         1},
        {"window over the year end",
         {2024, 12, 20},
         regola(0, 0, false, true, false, 0, {10, 15, 12, 15, 1}),
         {2024, 12, 20},
         0},
        {"December window into January",
         {2024, 12, 20},
         regola(0, 0, false, true, false, 0, {10, 1, 12, 31, 12}),
         {2025, 1, 10},
         1},
        {"moved twice",
         {2025, 8, 15},
         regola(0, 0, false, true, false, 0, kAgosto10, {5, 1, 9, 30, 9}),
         {2025, 10, 5},
         2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A fresh list per case: DataScadenza adds an entry for a move, and the size is compared
        // with the expected count.
        std::vector<int> spostamenti;
        EXPECT_EQ(duedates::Scadenzario::DataScadenza(c.r, c.inizio, &spostamenti), c.attesa);
        EXPECT_EQ(static_cast<int>(spostamenti.size()), c.spostamenti);
    }
}

TEST(PaymentTermsRule, InstalmentDescriptions) {
    // Two months are written as 60GG and the extra days as +10GG; the window follows on a line of
    // its own, with its days in two digits and the month shortened.
    duedates::RataPagamento esempio = regola(2, 10, true, false, false, 0, kAgosto10);
    esempio.PercImporto = M("50");
    duedates::RataPagamento terzo = regola(1, 0, true, false, false, 0);
    // Only the whole part of the share appears in the description: 33.3333 reads "33%".
    terzo.PercImporto = M("33.3333");
    struct Caso {
        const char* nome;
        duedates::RataPagamento r;
        // The kind's text, not its code: it is put in front as it comes, without a space and
        // without checking that it exists.
        QString tipo;
        // The spaces at the end are part of the result. A share of 100 is left out, and a fixed
        // day without a day gives an empty text.
        QString attesa;
    } casi[] = {
        {"the worked example", esempio, {}, "50% 60GG+10GG FINE MESE \r\n(se 01ago/31ago sposta al 10 mese succ)"},
        {"100 % has no percentage", regola(1, 0, true, false, false, 0), "Ri.Ba.", "Ri.Ba.30GG FINE MESE "},
        {"a third", terzo, {}, "33% 30GG FINE MESE "},
        {"no months, no days", regola(0, 0, false, true, false, 0), {}, "DATA FATT. "},
        {"days only", regola(0, 10, false, false, false, 0), {}, "10GG "},
        {"fixed day without a day", regola(0, 0, false, false, true, 0), {}, ""},
        {"fixed day", regola(0, 0, false, false, true, 10), {}, "AL 10 M.SUC."},
        {"unknown kind", regola(1, 0, true, false, false, 0), "NON ESISTE", "NON ESISTE30GG FINE MESE "},
        {"two windows",
         regola(0, 0, false, true, false, 0, kAgosto10, {5, 1, 9, 30, 9}),
         {},
         "DATA FATT. \r\n(se 01ago/31ago sposta al 10 mese succ)\r\n(se 01set/30set sposta al 5 mese succ)"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CreaDescrizioneRate(c.r, c.tipo), c.attesa);
    }
}

RigaRata riga(const char* perc, int mesi, const char* tipo, bool fm = true, const QString& descrizione = {}) {
    RigaRata r;
    // Assigns only the due date part of the instalment, leaving the fields that RigaRata adds. The
    // share must be set after it, because regola always puts 100 there.
    static_cast<duedates::RataPagamento&>(r) = regola(mesi, 0, fm, false, false, 0);
    r.PercImporto = M(perc);
    r.Tipo = QString::fromLatin1(tipo);
    r.Descrizione = descrizione;
    return r;
}

TEST(PaymentTermsRule, CodeDescriptionOfTheNewCoding) {
    // Without rows there is no description at all, which is not the same as an empty one.
    EXPECT_EQ(DescrizioneNuovaCodifica({}, QStringLiteral("x")), std::nullopt);
    // One row: its first line only, cut to 35.
    EXPECT_EQ(DescrizioneNuovaCodifica(
                  {riga("100", 1, "03", true, "Ri.Ba.30GG FINE MESE E ALTRO TESTO LUNGO OLTRE\r\n(se 01ago)")},
                  QStringLiteral("ignorata")),
              QStringLiteral("Ri.Ba.30GG FINE MESE E ALTRO TESTO "));
    // With two or more rows the text is built from the kind's name and a short form per row,
    // months turned into days: "50%60GGFM " is half after two months, end of month.
    const std::vector<RigaRata> due{riga("50", 1, "03"), riga("50", 2, "03")};
    EXPECT_EQ(TipoComune(due), QStringLiteral("03"));
    EXPECT_EQ(DescrizioneNuovaCodifica(due, QStringLiteral("Ri.Ba.")), QStringLiteral("Ri.Ba. 50%30GGFM 50%60GGFM "));
    RigaRata fisso = riga("40", 0, "03", false);
    // Ten days and fixed day 5 read "10GGal 5"; the row below, one month on the invoice date,
    // reads "30GGDF".
    fisso.DopoGiorni = 10;
    fisso.GiornoFisso = true;
    fisso.GGFisso = 5;
    RigaRata df = riga("60", 1, "01", false);
    df.DataFattura = true;
    const std::vector<RigaRata> misti{fisso, df};
    // Kinds 03 and 01 do not agree, so the common kind is 05, as it is for an empty list.
    EXPECT_EQ(TipoComune(misti), QStringLiteral("05"));
    EXPECT_EQ(DescrizioneNuovaCodifica(misti, QStringLiteral("Misto")), QStringLiteral("Misto 40%10GGal 5 60%30GGDF "));
    EXPECT_EQ(TipoComune({}), QStringLiteral("05"));
}

TEST(PaymentTermsRule, DescriptionOfTheOldCoding) {
    const QString rb = QStringLiteral("Ri.Ba.");
    // The numbers are the first due date in months, how many there are, and the day: 1 and 3 give
    // 30 60 90. Day 31 reads end of month, 0 invoice date, and another value that day of the
    // following month.
    EXPECT_EQ(DescrizioneVecchiaCodifica(rb, 1, 3, 31, 0, {}), QStringLiteral("Ri.Ba. 30 60 90 gg F.M."));
    EXPECT_EQ(DescrizioneVecchiaCodifica(rb, 1, 3, 10, 0, {}), QStringLiteral("Ri.Ba. 30 60 90 gg al 10m.suc."));
    EXPECT_EQ(DescrizioneVecchiaCodifica(rb, 1, 3, 0, 0, {}), QStringLiteral("Ri.Ba. 30 60 90 gg D.F."));
    // With zero due dates the days are left out altogether and only the excluded month follows the
    // kind.
    EXPECT_EQ(DescrizioneVecchiaCodifica(rb, 1, 0, 31, 8, QStringLiteral("Agosto")),
              QStringLiteral("Ri.Ba.escl.Agosto"));
    // Six due dates from the second month run from 60 to 210. The cut at 35 characters drops the
    // last point and the excluded month.
    EXPECT_EQ(DescrizioneVecchiaCodifica(rb, 2, 6, 31, 8, QStringLiteral("Agosto")),
              QStringLiteral("Ri.Ba. 60 90 120 150 180 210 gg F.M")); // cut to 35
    // Reads the digits at the start and stops at the first other character; a text that does not
    // begin with a digit gives 0.
    EXPECT_EQ(NumeroIniziale(QStringLiteral("12ab")), 12);
    EXPECT_EQ(NumeroIniziale(QStringLiteral("")), 0);
    EXPECT_EQ(NumeroIniziale(QStringLiteral("x3")), 0);
}

TEST(PaymentTermsRule, TypedValuesOutsideTheirRangeAreEmptied) {
    // The cases sit on the limits: days from 0 to 31, months up to 24, further days up to 1000,
    // nothing below zero. PercImporto has no such upper limit, so 5000 is accepted.
    struct Caso {
        const char* campo;
        int valore;
        bool ammesso;
    } casi[] = {
        {"ggSpost", 31, true},       {"ggSpost", 35, false},    {"ggSpost2", 32, false},     {"ggSpost", 0, true},
        {"DaGG2", 32, false},        {"AaGG2", 31, true},       {"GGFisso", 31, true},       {"GGFisso", -1, false},
        {"DopoMesi", 13, true},      {"DopoMesi", 24, true},    {"DopoMesi", 25, false},     {"DopoGiorni", 1000, true},
        {"DopoGiorni", 1001, false}, {"DopoGiorni", -1, false}, {"PercImporto", 5000, true},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ValoreAmmesso(QString::fromLatin1(c.campo), c.valore), c.ammesso) << c.campo << " " << c.valore;
}

TEST(PaymentTermsRule, DateBoxesExcludeEachOther) {
    duedates::RataPagamento r = regola(0, 0, false, false, true, 12);
    r.FineMese = true;
    // The second argument is the box just ticked, and it wins over the others. Dropping the fixed
    // day also resets its number, so no stale 12 is left behind.
    Accoppia(r, QStringLiteral("FineMese"));
    EXPECT_FALSE(r.GiornoFisso);
    EXPECT_EQ(r.GGFisso, 0);
    // The opposite direction: the fixed day is now the box just ticked, so end of month gives way
    // and the day 7 stays.
    r.GiornoFisso = true;
    r.GGFisso = 7;
    Accoppia(r, QStringLiteral("GiornoFisso"));
    EXPECT_FALSE(r.FineMese);
    EXPECT_EQ(r.GGFisso, 7);
    r.DataFattura = true;
    Accoppia(r, QStringLiteral("DataFattura"));
    EXPECT_FALSE(r.GiornoFisso);
    EXPECT_EQ(r.GGFisso, 0);
}

TEST(PaymentTermsRule, ANewInstalmentFollowsTheLastAndTheEleventhIsRefused) {
    RigaRata n;
    // An empty result means that n has been filled. With no rows yet it takes the defaults: number
    // 1, one month, the whole 100, end of month, kind 01.
    ASSERT_FALSE(NuovaRata({}, n));
    EXPECT_EQ(n.Rata, 1);
    EXPECT_EQ(n.DopoMesi, 1);
    EXPECT_EQ(n.PercImporto, M("100"));
    EXPECT_TRUE(n.FineMese);
    EXPECT_EQ(n.Tipo, QStringLiteral("01"));

    RigaRata prima = riga("40", 3, "03");
    prima.Rata = 1;
    // The new row continues from the last: number 1 + 1, months 3 + 1, and a share of 100 - 40 =
    // 60.
    ASSERT_FALSE(NuovaRata({prima}, n));
    EXPECT_EQ(n.Rata, 2);
    EXPECT_EQ(n.DopoMesi, 4);
    EXPECT_EQ(n.PercImporto, M("60"));

    // The shares already make 120, so the proposal stops at zero instead of going down to -20.
    ASSERT_FALSE(NuovaRata({riga("70", 1, "03"), riga("50", 2, "03")}, n));
    EXPECT_EQ(n.PercImporto, Money());
    n.Rata = 3;
    // The zero proposal is accepted when the row is created and refused only when it is confirmed,
    // so the user has to type a share.
    const auto zero = ConfermaRata(n, 3, {riga("70", 1, "03"), riga("50", 2, "03")});
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->messaggio, QStringLiteral("non si puù impostare una percentuale=0"));

    std::vector<RigaRata> dieci;
    for (int i = 1; i <= 10; ++i) {
        dieci.push_back(riga("10", i, "03"));
        dieci.back().Rata = i;
    }
    const auto undicesima = NuovaRata(dieci, n);
    ASSERT_TRUE(undicesima);
    EXPECT_EQ(undicesima->messaggio, QStringLiteral("un codice pagamento può avere al massimo 10 rate"));
    // With nine rows left a tenth is accepted again, which places the limit exactly between ten
    // and eleven.
    dieci.pop_back();
    EXPECT_FALSE(NuovaRata(dieci, n));
}

TEST(PaymentTermsRule, ARepeatedInstalmentNumberIsRefused) {
    RigaRata prima = riga("50", 1, "03");
    prima.Rata = 1;
    RigaRata altra = riga("50", 2, "03");
    altra.Rata = 1;
    // The second argument is the number the row had before the edit. Here row 2 has been
    // renumbered 1, which prima already uses.
    const auto doppia = ConfermaRata(altra, 2, {prima});
    ASSERT_TRUE(doppia);
    EXPECT_EQ(doppia->messaggio, QStringLiteral("Rata già esistente"));
    // The row is in the list itself, but keeping its own number is not a repetition.
    EXPECT_FALSE(ConfermaRata(prima, 1, {prima})); // its own number
}

// The amount check compares in tens: Int((x + 0.49) / 10).
TEST(PaymentTermsRule, TheTensComparisonAtItsBounds) {
    struct Caso {
        const char* totale;
        const char* importo;
        // True when the two amounts fall in different tens. 999.51 + 0.49 is 1000, so ten number
        // 100, the same as 1000; 999.50 stops at 999.99 and stays in 99. At the other end 1009.50
        // is still in 100 and 1009.51 is in 101.
        bool diverse;
    } casi[] = {
        {"999.51", "1000", false}, {"999.50", "1000", true}, {"999.51", "1005", false}, {"1009.50", "1005", false},
        {"1009.51", "1005", true}, {"99.99", "100", false},  {"1004", "1000", false},   {"90", "100", true},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(duedates::Scadenzario::DecineDiverse(M(c.totale), M(c.importo)), c.diverse)
            << c.totale << " " << c.importo;
}

class PaymentTermsCodeTest : public ::testing::Test {
protected:
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    // Built on ge, which therefore has to be declared before it.
    duedates::Scadenzario sc{ge};
};

TEST_F(PaymentTermsCodeTest, ThirdsOfAThousand) {
    // A third of 1000 is 333,33, and three of them make 999,99. The last row takes the missing
    // cent, 333,34. No message is expected, because 999.99 and 1000 are in the same ten.
    const std::vector<RigaRata> righe{riga("33.3333", 1, "03"), riga("33.3333", 2, "03"), riga("33.3333", 3, "03")};
    EXPECT_EQ(TestCodice(sc, righe, QDate(2024, 11, 15), M("1000")),
              (QStringList{"31/12/2024  333,33", "31/01/2025  333,33", "28/02/2025  333,34", "tot. 1000"}));
}

TEST_F(PaymentTermsCodeTest, SharesShortOfTheTotalAreToldAndTheLastTakesTheDifference) {
    // The shares give 500 + 400 = 900, ten 90 against 100, so the user is told. The last row then
    // becomes 500 and the total is still 1000.
    dialogs.expectMessage(QStringLiteral("l'importo delle scadenze calcolato in base alle rate impostate sul codice "
                                         "pagamento non corrisponde al totale, la differenza verrà inserita "
                                         "sull'ultima rata"));
    EXPECT_EQ(TestCodice(sc, {riga("50", 1, "03"), riga("40", 2, "03")}, QDate(2025, 1, 10), M("1000")),
              (QStringList{"28/02/2025  500", "31/03/2025  500", "tot. 1000"}));
}

TEST_F(PaymentTermsCodeTest, ShareWithinTheTensPassesSilently) {
    // 99.96 % of 1000 is 999.60, and with 0.49 added it reaches ten 100 like the full amount: no
    // message, yet the row is still raised to 1000.
    EXPECT_EQ(TestCodice(sc, {riga("99.96", 0, "01", false)}, QDate(2025, 1, 10), M("1000")),
              (QStringList{"10/01/2025  1000", "tot. 1000"}));
}

TEST_F(PaymentTermsCodeTest, AShiftWindowTellsOfEachMovedDate) {
    RigaRata r = riga("100", 0, "01", false);
    // Replaces the due date part of the row with one that has the August window; kind and
    // description remain.
    static_cast<duedates::RataPagamento&>(r) = regola(0, 0, false, true, false, 0, kAgosto10);
    // 15 August falls in the window and moves to 10 September, and the user is told of the day it
    // moved to.
    dialogs.expectMessage(QStringLiteral("scadenze spostate al 10 del mese succ."));
    EXPECT_EQ(TestCodice(sc, {r}, QDate(2025, 8, 15), M("120.5")), (QStringList{"10/09/2025  120,5", "tot. 120,5"}));
}

} // namespace
