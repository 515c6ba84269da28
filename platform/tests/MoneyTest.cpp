/*
 * Pins down an amount held as a 64-bit count of ten-thousandths, so raw 12345 stands for 1.2345.
 * Tables of inputs and expected raw values go through conversion from double, parsing and printing
 * in a plain and an Italian form, rounding, truncation and arithmetic, and a trace names the row
 * that fails. Ties are checked in two modes, half away from zero and half to even, the first being
 * what calls without a mode get. Text that cannot be read gives an empty optional, while results
 * beyond the range throw. The extreme raw values recur throughout because the negative end reaches
 * one step further than the positive one.
 */
#include "platform/Money.h"

#include <QVariant>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using R = Money::Rounding;
// As an amount this is 922337203685477.5807; Min is -922337203685477.5808, so Min has no positive
// counterpart.
constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();

// Builds an amount from its raw count with no scaling: raw(1) is 0.0001, and one whole unit is
// raw(10000).
Money raw(std::int64_t v) {
    return Money::fromRaw(v);
}

TEST(Money, FromDoubleTakesTheDecimalValueMeantNotItsBinaryError) {
    struct Case {
        double value;
        // Expected raw counts, first for the default rounding and then for half to even. They
        // differ only where the fifth decimal is an exact tie after an even digit.
        std::int64_t away, even;
    };
    // A tie is judged on the decimal number as written. 1.00005 is 10000.5 steps, so away gives
    // 10001 and even gives 10000; 1.00015 is 10001.5 steps, and both give 10002. The rows
    // 1.000050001 and 1.000049999 lie just beside a tie and must round the same way in both modes.
    const Case cases[] = {
        {0.1 + 0.2, 3000, 3000},
        {1.005, 10050, 10050}, // binary 1.00499999...
        {2.675, 26750, 26750}, // binary 2.67499999...
        {1.00005, 10001, 10000},
        {1.00015, 10002, 10002},
        {1.000050001, 10001, 10001},
        {1.000049999, 10000, 10000},
        {0.00005, 1, 0},
        {-0.00005, -1, 0},
        {-0.00015, -2, -2},
        {-2.5, -25000, -25000},
        {0.000049999, 0, 0},
        {1.23456789, 12346, 12346},
        {123456789.12345, 1234567891235, 1234567891234},
        {1e12, 10'000'000'000'000'000, 10'000'000'000'000'000},
        {-1e12, -10'000'000'000'000'000, -10'000'000'000'000'000},
        {922337203685477.5, 9'223'372'036'854'775'000, 9'223'372'036'854'775'000},
        {5e-324, 0, 0},
        {-0.0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // No mode is passed here, so this line also fixes the default as half away from zero.
        EXPECT_EQ(Money::fromDouble(c.value).raw(), c.away);
        EXPECT_EQ(Money::fromDouble(c.value, R::HalfEven).raw(), c.even);
    }
}

TEST(Money, FromDoubleRefusesWhatHasNoAmount) {
    // 1e15 is finite, but its raw count would be 1e19, beyond the 9.22e18 that 64 bits can hold.
    // NaN and the infinities must end in the same exception type.
    for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e15, -1e15, 1e300}) {
        SCOPED_TRACE(v);
        EXPECT_THROW(Money::fromDouble(v), std::overflow_error);
    }
}

struct ParseCase {
    const char* text;
    // Empty when the text must be refused, otherwise the raw count it must give.
    std::optional<std::int64_t> raw;
};

// Either a point or a comma may separate the decimals, but just one of them and once, and no
// grouping is accepted. Digits past the fourth round half away from zero and may carry: "2.99995"
// becomes 30000. The last digit of the range is tested on both sides: ...5808 is read with a minus
// and refused without one.
TEST(Money, ParseReadsPlainDecimalText) {
    const ParseCase cases[] = {
        {"12", 120000},
        {"-12.5", -125000},
        {"+0,25", 2500},
        {" 3.14\t", 31400},
        {".5", 5000},
        {"5.", 50000},
        {"007.10", 71000},
        {"-0", 0},
        {"1.00005", 10001},
        {"-1.00005", -10001},
        {"0.000049999", 0},
        {"2.99995", 30000},
        {"1.000050000000000000000001", 10001},
        {"922337203685477.5807", Max},
        {"-922337203685477.5808", Min},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {".", std::nullopt},
        {"-.", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,2.3", std::nullopt},
        {"1.234,5", std::nullopt},
        {"12a", std::nullopt},
        {"abc", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"1-", std::nullopt},
        {"1 000", std::nullopt},
        {"922337203685477.5808", std::nullopt},
        {"-922337203685477.5809", std::nullopt},
        {"99999999999999999999999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto m = Money::parse(QString::fromUtf8(c.text));
        // A mismatch ends the test here, so the dereference of c.raw below is reached only when
        // both sides hold a value.
        ASSERT_EQ(m.has_value(), c.raw.has_value());
        if (m) {
            EXPECT_EQ(m->raw(), *c.raw);
        }
    }
}

TEST(Money, ParseRefusesDigitsOfOtherScripts) {
    // Arabic-Indic one and two: digits to Unicode, not to an amount field.
    EXPECT_FALSE(Money::parse(QString::fromUtf8("\u0661\u0662")));
    EXPECT_FALSE(Money::parseItalian(QString::fromUtf8("\u0661\u0662")));
}

// A point here can only group thousands: the first group has one to three digits and each later
// one exactly three. Digits are grouped throughout or not at all, so "1234.567" and "12.3456" are
// refused. "999,99995" rounds up to a whole 1000, and sixteen digits in valid groups still fail
// because the amount is out of range.
TEST(Money, ParseItalianReadsGroupedTextWithDecimalComma) {
    const ParseCase cases[] = {
        {"1.234.567,89", 12345678900},
        {"1234,5", 12345000},
        {"-1.234", -12340000},
        {"+12", 120000},
        {" 1.000 ", 10000000},
        {",5", 5000},
        {"999,99995", 10000000},
        {"-0,00005", -1},
        {"922.337.203.685.477,5807", Max},
        {"1.5", std::nullopt}, // a decimal point typed by mistake, not fifteen
        {"1.23,4", std::nullopt},
        {"12.3456", std::nullopt},
        {"1234.567", std::nullopt},
        {".123", std::nullopt},
        {"1..234", std::nullopt},
        {"1.234.", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1,234.5", std::nullopt},
        {"1.234,5.6", std::nullopt},
        {"", std::nullopt},
        {",", std::nullopt},
        {"abc", std::nullopt},
        {"1.000.000.000.000.000", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto m = Money::parseItalian(QString::fromUtf8(c.text));
        ASSERT_EQ(m.has_value(), c.raw.has_value());
        if (m) {
            EXPECT_EQ(m->raw(), *c.raw);
        }
    }
}

// Keeping d decimals means working in steps of 10^(4-d) raw units. With two decimals the step is
// 100, so 123456 gives 123500 rounded and 123400 truncated, and the negative amount mirrors both.
TEST(Money, RoundedGoesHalfAwayFromZeroAndTruncatedTowardsZero) {
    struct Case {
        std::int64_t raw;
        int decimals;
        std::int64_t rounded, truncated;
    };
    // With four decimals the step is one raw unit, so even Max and Min must come back unchanged
    // instead of overflowing on the way.
    const Case cases[] = {
        {123456, 2, 123500, 123400},
        {-123456, 2, -123500, -123400},
        {25000, 0, 30000, 20000},
        {-25000, 0, -30000, -20000},
        {35000, 0, 40000, 30000},
        {50, 2, 100, 0},
        {-50, 2, -100, 0},
        {49, 2, 0, 0},
        {12345, 3, 12350, 12340},
        {12344, 4, 12344, 12344},
        {4999, 0, 0, 0},
        {99995, 3, 100000, 99990},
        {Max, 4, Max, Max},
        {Min, 4, Min, Min},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw << " to " << c.decimals);
        EXPECT_EQ(raw(c.raw).rounded(c.decimals).raw(), c.rounded);
        EXPECT_EQ(raw(c.raw).truncated(c.decimals).raw(), c.truncated);
    }
}

TEST(Money, RoundingOutsideTheRangeThrows) {
    // Max ends in 5807 ten-thousandths, more than half a unit, so rounding to whole units would
    // have to go past the end of the range. Min does the same downwards.
    EXPECT_THROW(raw(Max).rounded(0), std::overflow_error);
    EXPECT_THROW(raw(Min).rounded(0), std::overflow_error);
    // Truncation moves towards zero and so cannot leave the range: dropping the last four digits
    // of Min, 5808, is the same as adding 5808.
    EXPECT_EQ(raw(Min).truncated(0), raw(Min + 5808));
    // Decimals run from 0 to 4; the values on either side of that range must be refused by
    // rounding, truncation and printing alike.
    for (int d : {-1, 5}) {
        EXPECT_THROW(raw(1).rounded(d), std::out_of_range);
        EXPECT_THROW(raw(1).truncated(d), std::out_of_range);
        EXPECT_THROW(raw(1).toString(d), std::out_of_range);
    }
}

// Printing rounds half away from zero before the text is laid out. Raw -40 at two decimals becomes
// zero and must lose its minus sign, while -50 becomes -0.01. Raw -9999999 at three decimals
// carries to -1000.000, so the Italian grouping has to be worked out on the rounded number.
TEST(Money, TextsInPlainAndItalianForm) {
    struct Case {
        std::int64_t raw;
        int decimals;
        const char* plain;
        const char* italian;
    };
    const Case cases[] = {
        {12345678910, 2, "1234567.89", "1.234.567,89"},
        {-12345000, 2, "-1234.50", "-1.234,50"},
        {-40, 2, "0.00", "0,00"},
        {-50, 2, "-0.01", "-0,01"},
        {5000, 0, "1", "1"},
        {-5000, 0, "-1", "-1"},
        {-9999999, 3, "-1000.000", "-1.000,000"},
        {9990000, 0, "999", "999"},
        {10000000, 0, "1000", "1.000"},
        {1234567000, 1, "123456.7", "123.456,7"},
        {0, 4, "0.0000", "0,0000"},
        {7, 4, "0.0007", "0,0007"},
        {Max, 4, "922337203685477.5807", "922.337.203.685.477,5807"},
        {Min, 4, "-922337203685477.5808", "-922.337.203.685.477,5808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(raw(c.raw).toString(c.decimals), QString::fromUtf8(c.plain));
        EXPECT_EQ(raw(c.raw).toItalian(c.decimals), QString::fromUtf8(c.italian));
    }
    // Without an argument two decimals are printed, so 1.2345 is cut to 1.23 by rounding.
    EXPECT_EQ(raw(12345).toString(), QStringLiteral("1.23"));
}

// Four decimals are the full precision, so printing and parsing must lose nothing. Min is the hard
// row: its digits without the sign exceed Max, so a parser that reads the magnitude first has to
// allow for that.
TEST(Money, TextReadsBackToTheSameAmount) {
    for (std::int64_t v : {std::int64_t(0), std::int64_t(1), std::int64_t(-1), std::int64_t(9999), std::int64_t(-10000),
                           std::int64_t(12345678901), std::int64_t(-1000000000), Max, Min}) {
        SCOPED_TRACE(v);
        // parse returns an optional, and an empty one is unequal to any amount, so refused text
        // fails the comparison without a dereference.
        EXPECT_EQ(Money::parse(raw(v).toString(4)), raw(v));
        EXPECT_EQ(Money::parseItalian(raw(v).toItalian(4)), raw(v));
    }
}

TEST(Money, ProductsQuotientsAndPercentages) {
    enum Op { Times, Divided, Percent };
    struct Case {
        Op op;
        const char* a;
        const char* b;
        const char* away;
        const char* even;
    };
    // Some products need more than 64 bits on the way although the result fits: 1000000000000
    // times 1.2345 multiplies raw 1e16 by 12345, about 1.2e20. Ties appear in each operation, such
    // as 2.5 times 0.0001, which is 0.00025 and gives 0.0003 or 0.0002. Dividing by zero gives
    // zero and does not throw.
    const Case cases[] = {
        {Times, "3.3333", "3", "9.9999", "9.9999"},
        {Times, "12.3456", "-1.5", "-18.5184", "-18.5184"},
        {Times, "2.5", "0.0001", "0.0003", "0.0002"},
        {Times, "-2.5", "0.0001", "-0.0003", "-0.0002"},
        {Times, "1.5", "0.0001", "0.0002", "0.0002"},
        {Times, "1000000000000", "1.2345", "1234500000000", "1234500000000"},
        {Times, "100000000", "1000000", "100000000000000", "100000000000000"},
        {Times, "-999999999999.9999", "0.0001", "-100000000", "-100000000"},
        {Divided, "10", "3", "3.3333", "3.3333"},
        {Divided, "20", "3", "6.6667", "6.6667"},
        {Divided, "-20", "3", "-6.6667", "-6.6667"},
        {Divided, "20", "-3", "-6.6667", "-6.6667"},
        {Divided, "-20", "-3", "6.6667", "6.6667"},
        {Divided, "0.0001", "2", "0.0001", "0"},
        {Divided, "-0.0001", "2", "-0.0001", "0"},
        {Divided, "0.0003", "-2", "-0.0002", "-0.0002"},
        {Divided, "1000000000000", "7", "142857142857.1429", "142857142857.1429"},
        {Divided, "122", "1.22", "100", "100"},
        {Divided, "5", "0", "0", "0"},
        {Percent, "10.01", "22", "2.2022", "2.2022"},
        {Percent, "100", "22", "22", "22"},
        {Percent, "0.0025", "10", "0.0003", "0.0002"},
        {Percent, "-0.0025", "10", "-0.0003", "-0.0002"},
        {Percent, "-0.0035", "10", "-0.0004", "-0.0004"},
        {Percent, "1000000000000", "22", "220000000000", "220000000000"},
        {Percent, "999999999999.9999", "99.9999", "999998999999.9999", "999998999999.9999"},
        {Percent, "10.01", "-22", "-2.2022", "-2.2022"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "#" << c.op << " " << c.a << " and " << c.b);
        // The optional is dereferenced without a check, so a row added to the table must use text
        // that parse accepts.
        const Money a = *Money::parse(QString::fromUtf8(c.a));
        const Money b = *Money::parse(QString::fromUtf8(c.b));
        const auto apply = [&](R mode) {
            switch (c.op) {
            case Times:
                return a.times(b, mode);
            case Divided:
                return a.dividedBy(b, mode);
            case Percent:
                return a.percent(b, mode);
            }
            // No listed operation gets here; it gives the lambda a return value on the path after
            // the switch.
            return Money();
        };
        EXPECT_EQ(apply(R::HalfAwayFromZero), *Money::parse(QString::fromUtf8(c.away)));
        EXPECT_EQ(apply(R::HalfEven), *Money::parse(QString::fromUtf8(c.even)));
    }
    EXPECT_EQ(raw(25000).times(raw(1)), raw(3)); // default rounding: away from zero
}

TEST(Money, ResultsOutsideTheRangeThrowInsteadOfWrapping) {
    const Money big = Money::fromUnits(1'000'000'000'000);
    EXPECT_THROW(big.times(Money::fromUnits(1'000'000)), std::overflow_error);
    // Dividing by 0.0001 multiplies by ten thousand, which takes 1e12 units to 1e16, past the
    // limit of about 9.2e14.
    EXPECT_THROW(big.dividedBy(raw(1)), std::overflow_error);
    EXPECT_THROW(raw(Max).percent(Money::fromUnits(101)), std::overflow_error);
    EXPECT_THROW(raw(Max) + raw(1), std::overflow_error);
    EXPECT_THROW(raw(Min) - raw(1), std::overflow_error);
    EXPECT_THROW(-raw(Min), std::overflow_error);
    // Max / 2 + 1 is 2^62, so doubling it gives 2^63, exactly one more than Max.
    EXPECT_THROW(raw(Max / 2 + 1) * 2, std::overflow_error);
    // The first whole number of units whose raw count no longer fits.
    EXPECT_THROW(Money::fromUnits(Max / Money::Scale + 1), std::overflow_error);

    Money sum = raw(Max);
    EXPECT_THROW(sum += raw(1), std::overflow_error);
    EXPECT_EQ(sum, raw(Max)); // a failed sum leaves the total as it was
    // Operands of opposite sign cannot overflow, however large they are, so this sum must not
    // throw.
    EXPECT_EQ(raw(Max) + raw(Min), raw(-1));
}

TEST(Money, TravelsInAQVariant) {
    const Money m = raw(-123456);
    const QVariant v = QVariant::fromValue(m);
    EXPECT_EQ(v.value<Money>(), m);
    // Comparing variants depends on the equality of the type inside; the pair of checks shows that
    // the amounts are compared and a difference of one raw unit is seen.
    EXPECT_EQ(v, QVariant::fromValue(raw(-123456)));
    EXPECT_NE(v, QVariant::fromValue(raw(-123455)));
    EXPECT_EQ(QMetaType::fromName("Money"), QMetaType::fromType<Money>());
}

} // namespace
