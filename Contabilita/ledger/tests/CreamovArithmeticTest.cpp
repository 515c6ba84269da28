// The currency arithmetic of journal lines, in euro and in lire. Expected figures were computed independently with
// Python's decimal module (exact steps, four places ties to even where the routine takes a value to four decimals).
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/InterlocutoreFinestra.h"

#include "testing/ScriptedDialogs.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Table texts must be valid Money literals, because the parse result is dereferenced without a
// check.
Money M(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

// modo 1 rounds away from zero, 2 cuts towards zero, and 3 goes to the nearest with halves away
// from zero.
struct ArrotondaCase {
    const char* x;
    int decimali;
    int modo;
    const char* atteso;
};

// The sign plays no part in the choice: with mode 1, -12.001 becomes -12.01, the mirror of 12.001,
// and not -12. An amount that already fits the requested decimals must come back unchanged even in
// mode 1, as 123.4567 does at four decimals.
TEST(CreamovArithmetic, ArrotondaRoundsTheMagnitudeAndKeepsTheSign) {
    const ArrotondaCase cases[] = {
        {"12.3456", 2, 3, "12.35"},
        {"-12.3456", 2, 3, "-12.35"},
        {"12.3456", 2, 2, "12.34"},
        {"12.0001", 0, 1, "13"},
        {"12", 0, 1, "12"},
        {"2.5", 0, 3, "3"},
        {"-2.5", 0, 3, "-3"},
        {"1.005", 2, 3, "1.01"},
        {"0.0049", 2, 3, "0"},
        {"4.35", 1, 2, "4.3"},
        {"123.4567", 4, 1, "123.4567"},
        // Binary floating point would cut 1.15 to 1.14 and raise a whole 12.00 to 12.01.
        {"1.15", 2, 2, "1.15"},
        {"12", 2, 1, "12"},
        {"12.001", 2, 1, "12.01"},
        {"-12.001", 2, 1, "-12.01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ledger::Creamov::Arrotonda(M(c.x), c.decimali, c.modo), M(c.atteso))
            << c.x << " " << c.decimali << " " << c.modo;
}

// Mode 7 is outside 1 to 3, so the notice goes to the interlocutor passed as last argument and the
// 5 is returned unrounded.
TEST(CreamovArithmetic, ArrotondaWithAnUnknownModeSaysSoAndKeepsTheAmount) {
    testing_support::ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("funz.Arrotonda : Arr_1Sup_2Inf_3EccessoDifetto errato"));
    EXPECT_EQ(ledger::Creamov::Arrotonda(M("5"), 2, 7, ledger::InterlocutoreFinestra()), M("5"));
}

// The rate is applied first and the product rounded once: 23% of 1234.56 is 283.9488, giving
// 283.95, and 10% of 0.05 is 0.005, a half that goes up to 0.01. The 0.04 row yields 0.004 and so
// drops to zero.
TEST(CreamovArithmetic, ImportoRitenutaRoundsTheRateToTheCentWithHalvesAwayFromZero) {
    const struct {
        const char *imponibile, *perc, *atteso;
    } cases[] = {
        {"1000", "20", "200"},       {"123.45", "20", "24.69"}, {"0.05", "10", "0.01"}, {"-0.05", "10", "-0.01"},
        {"1234.56", "23", "283.95"}, {"99.99", "4", "4"},       {"0.04", "10", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ledger::Creamov::ImportoRitenuta(M(c.imponibile), M(c.perc)), M(c.atteso))
            << c.imponibile << " " << c.perc;
}

// Shared by the VAT and the discount tests. Only the VAT test accepts a null perc; the discount
// test hands it straight to M, so its rows need a rate.
struct IvaCase {
    const char* imponibile;
    const char* perc; // nullptr: no rate
    bool euro;
    const char* atteso;
};

TEST(CreamovArithmetic, CalcolaIvaInBothCurrencies) {
    const IvaCase cases[] = {
        {"100", "22", true, "22"},    {"10.05", "22", true, "2.21"},       {"-10.05", "22", true, "-2.21"},
        {"1.15", "10", true, "0.12"}, {"33.33", "4", true, "1.33"},        {"0.0001", "22", true, "0"},
        {"0.02", "22", true, "0"},    {"999999.99", "22", true, "220000"}, {"12.3425", "22", true, "2.72"},
        {"0.1", "7.5", true, "0.01"}, {"100", nullptr, true, "0"},         {"999", "10", false, "100"},
        {"1000", "22", false, "220"}, {"1001", "22", false, "221"},        {"-999", "10", false, "-100"},
        {"1", "4", false, "1"},       {"50000", "21", false, "10500"},     {"999", nullptr, false, "0"},
    };
    for (const auto& c : cases) {
        // The null test comes before M, so a missing rate reaches CalcolaIva as an empty optional
        // and must give zero tax in either currency.
        const std::optional<Money> perc = c.perc ? std::optional<Money>(M(c.perc)) : std::nullopt;
        EXPECT_EQ(ledger::Creamov::CalcolaIva(M(c.imponibile), perc, c.euro), M(c.atteso))
            << c.imponibile << " " << (c.perc ? c.perc : "Null") << (c.euro ? " euro" : " lire");
    }
}

// The gross is divided by one plus the rate: 10 / 1.22 is 8.1967, so 8.2 is the taxable part.
// Without a rate there is nothing to split off and the gross returns as it is.
TEST(CreamovArithmetic, ScorporoImponibileSplitsTheTaxablePartToTheCent) {
    const std::pair<const char*, const char*> cases[] = {
        {"122", "100"}, {"-122", "-100"}, {"10", "8.2"}, {"1.22", "1"}, {"0.01", "0.01"}, {"99.99", "81.96"},
    };
    for (const auto& [g, atteso] : cases)
        EXPECT_EQ(ledger::Creamov::ScorporoImponibile(M(g), M("22")), M(atteso)) << g;
    EXPECT_EQ(ledger::Creamov::ScorporoImponibile(M("100"), M("4")), M("96.15"));
    EXPECT_EQ(ledger::Creamov::ScorporoImponibile(M("1000"), M("10")), M("909.09"));
    EXPECT_EQ(ledger::Creamov::ScorporoImponibile(M("122"), std::nullopt), M("122"));
}

// What the program's last barrier shows the user is the error's own text: it must be Italian.
TEST(CreamovArithmetic, ImpossibleAmountsAreRefusedInItalian) {
    // Returns the text of the exception f throws, or an empty string if it throws none, so a
    // missing refusal fails the comparison as well. The text is decoded as UTF-8 because the
    // messages contain accented letters.
    const auto testo = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // At -100% the divisor, one plus the rate, is zero, and at -150% it is negative; both must be
    // refused before dividing.
    for (const char* aliquota : {"-100", "-150"})
        EXPECT_EQ(testo([&] { ledger::Creamov::ScorporoImponibile(M("100"), M(aliquota)); }),
                  QStringLiteral("aliquota IVA pari o inferiore a -100%: lo scorporo non è possibile"))
            << aliquota;
    // This rate is just above -100%, so it passes the rate check, but the divisor is 0.000001 and
    // the quotient 9e20, which must be refused as out of range.
    EXPECT_EQ(testo([] { ledger::Creamov::ScorporoImponibile(M("900000000000000"), M("-99.9999")); }),
              QStringLiteral("importo fuori dai limiti consentiti"));
}

TEST(CreamovArithmetic, EuroAndLireConvertAtTheFixedRate) {
    const std::pair<const char*, const char*> inLire[] = {
        {"1", "1936"}, {"0.5", "968"}, {"1.01", "1956"}, {"-1", "-1936"}, {"1234.56", "2390441"}, {"0.0001", "0"},
    };
    for (const auto& [e, l] : inLire)
        EXPECT_EQ(ledger::Creamov::EuroInLire(M(e), true), M(l)) << e;
    // With the flag false the amount is returned without conversion.
    EXPECT_EQ(ledger::Creamov::EuroInLire(M("10"), false), M("10"));

    // d is the number of decimals kept: 1 lira is 0.000516 euro, which gives 0.0005 at four
    // decimals but 0 at two.
    struct {
        const char* lire;
        int d;
        const char* euro;
    } inEuro[] = {
        {"1936", 2, "1"}, {"10000", 2, "5.16"}, {"1000000", 2, "516.46"}, {"1", 4, "0.0005"},
        {"1", 2, "0"},    {"968", 2, "0.5"},    {"5000", 0, "3"},
    };
    for (const auto& c : inEuro)
        EXPECT_EQ(ledger::Creamov::LireInEuro(M(c.lire), c.d), M(c.euro)) << c.lire << " " << c.d;
}

// In euro the net amount is floored to the cent, so 9.7097 becomes 9.7 and -9.7097 becomes -9.71.
// In lire the discount is floored to a whole lira before it is subtracted: 29.97 on 999 counts as
// 29 and leaves 970, but -29.97 on -999 counts as -30 and leaves -969.
TEST(CreamovArithmetic, ImportoScontatoFloorsInEuroAndDropsTheDiscountFractionInLire) {
    const IvaCase cases[] = {
        {"100", "3", true, "97"},   {"10.01", "3", true, "9.7"},     {"-10.01", "3", true, "-9.71"},
        {"100", "100", true, "0"},  {"99.99", "2.5", true, "97.49"}, {"0.03", "50", true, "0.01"},
        {"999", "3", false, "970"}, {"-999", "3", false, "-969"},    {"100000", "2.5", false, "97500"},
        {"1", "50", false, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ledger::Creamov::ImportoScontato(M(c.imponibile), M(c.perc), c.euro), M(c.atteso))
            << c.imponibile << " " << c.perc << (c.euro ? " euro" : " lire");
}

// Only a carriage return followed by a line feed turns into one space; either character alone
// stays as it is.
TEST(CreamovArithmetic, DescrizioneRigaMovimentoJoinsLineBreakPairsAndCutsAt64) {
    EXPECT_EQ(ledger::Creamov::DescrizioneRigaMovimento(QString(100, QLatin1Char('x'))), QString(64, QLatin1Char('x')));
    EXPECT_EQ(ledger::Creamov::DescrizioneRigaMovimento(QStringLiteral("a\r\nb")), QStringLiteral("a b"));
    EXPECT_EQ(ledger::Creamov::DescrizioneRigaMovimento(QStringLiteral("a\nb\rc")), QStringLiteral("a\nb\rc"));
}

// scritto is the expected return value. When it is false, dare and avere must still hold what the
// caller had put there.
struct LatoCase {
    const char* tipo;
    const char* importo;
    const char* registro;
    bool inverto;
    bool scritto;
    const char* dare;
    const char* avere;
};

// In register 01 the CLIFOR amount goes to debit and IMP to credit; in 03 the sides are swapped.
// With inverto set, a negative amount changes side and loses its sign, so IMP -100 in 01 becomes
// debit 100; without it, the amount stays a negative credit.
TEST(CreamovArithmetic, DareAvereFollowsKindRegisterSideAndCreditNoteSetting) {
    const LatoCase cases[] = {
        {"IMP", "100", "01", false, true, "0", "100"},    {"IVA", "22", "11", false, true, "0", "22"},
        {"CLIFOR", "122", "01", false, true, "122", "0"}, {"IMP", "100", "03", false, true, "100", "0"},
        {"CLIFOR", "122", "03", false, true, "0", "122"}, {"CLIFOR", "122", "05", false, true, "0", "122"},
        {"IMP", "-100", "01", false, true, "0", "-100"},  {"IMP", "-100", "01", true, true, "100", "0"},
        {"CLIFOR", "-122", "01", true, true, "0", "122"}, {"IMP", "-100", "03", true, true, "0", "100"},
        {"IMP", "0", "01", true, true, "0", "0"},         {"CLIFOR", "122", "08", false, false, "7", "7"},
        {"ALTRO", "122", "01", false, false, "7", "7"},
    };
    for (const auto& c : cases) {
        // The starting 7 matches no computed result, so the rows with an unknown register or kind
        // prove that neither side was written, and the others that the unused side was set to
        // zero.
        Money dare = M("7"), avere = M("7");
        EXPECT_EQ(ledger::Creamov::DareAvere(QString::fromLatin1(c.tipo), M(c.importo), QString::fromLatin1(c.registro),
                                             c.inverto, dare, avere),
                  c.scritto)
            << c.tipo << " " << c.importo << " " << c.registro;
        EXPECT_EQ(dare, M(c.dare)) << c.tipo << " " << c.importo << " " << c.registro << " " << c.inverto;
        EXPECT_EQ(avere, M(c.avere)) << c.tipo << " " << c.importo << " " << c.registro << " " << c.inverto;
    }
}

} // namespace
