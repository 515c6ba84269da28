/*
 * Checks how formatPicture replaces the placeholder runs of a picture with the values held in a
 * FieldValues store. A table of cases covers text and number runs, and single tests cover what the
 * store does between calls. Runs take positions 1, 2 and so on from left to right, and the output
 * keeps the length of the picture.
 */
#include "Mpu/TextPicture.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "platform/Money.h"
#include "testing/ScriptedDialogs.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using tamrisk::FieldValues;
using tamrisk::formatPicture;

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct PictureCase {
    const char* name;
    QString picture;
    QVariantList values; // positions 1, 2, ...
    QString expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PictureCase.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

class PictureFormatting : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureFormatting, FillsRunsLeftToRight) {
    const PictureCase& c = GetParam();
    FieldValues v;
    // The list counts from 0 but positions count from 1.
    for (int i = 0; i < c.values.size(); ++i)
        v.set(i + 1, c.values.at(i));
    const QString out = formatPicture(c.picture, v);
    EXPECT_EQ(out, c.expected) << c.name;
    EXPECT_EQ(out.size(), c.picture.size()) << c.name;
}

const QDate Christmas(2011, 12, 25);

// The last place of a number run is kept for the sign, so "#.###,###" has two decimals: 12.5 gives
// "12,50" and a blank, and -1234.5 fills all nine places as "1.234,50-". 12345 would need ten, so
// the run becomes asterisks. The character right after a number run is copied as it stands: in
// "###$$" the first $ stays and the second takes "x".
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureFormatting,
    ::testing::Values(
        PictureCase{"no_placeholders", "Totale generale", {}, "Totale generale"},
        PictureCase{"text_padded", "[$$$$]", {"ab"}, "[ab  ]"}, PictureCase{"text_cut", "[$$$$]", {"abcdef"}, "[abcd]"},
        PictureCase{"number_in_text_run_is_blank", "[$$$$]", {12}, "[    ]"},
        PictureCase{"line_breaks_in_text_are_blanks", "$$$$", {"a\r\nb"}, "a  b"},
        PictureCase{"dollar_and_section_one_run", "$$$§§", {"abcdefg"}, "abcde"},
        PictureCase{"accents_count_as_one_character",
                    "[$$$$$$]",
                    {QString::fromUtf8("Perché sì")},
                    QString::fromUtf8("[Perché]")},
        PictureCase{"date_in_text_run", "$$$$$$$$", {Christmas}, "25.12.11"},
        PictureCase{"date_time_in_text_run", "$$$$$$$$$$$$$$", {QDateTime(Christmas, QTime(14, 5))}, "25.12.11 14:05"},
        PictureCase{"amount_two_decimals", "#.###,###", {12.5}, "   12,50 "},
        PictureCase{"negative_with_thousands", "#.###,###", {-1234.5}, "1.234,50-"},
        PictureCase{"zero", "#.###,###", {0}, "    0,00 "},
        PictureCase{"does_not_fit", "#.###,###", {12345}, "*********"},
        PictureCase{"decimals_rounded_not_cut", "##,##", {7.29}, " 7,3 "},
        PictureCase{"half_rounds_away_from_zero", "#.###,###", {-2.345}, "    2,35-"},
        PictureCase{"tiny_negative_rounds_to_unsigned_zero", "#.###,###", {-0.001}, "    0,00 "},
        PictureCase{"carry_into_units", "#.###,###", {2.99999}, "    3,00 "},
        PictureCase{"money_value", "###,###", {QVariant::fromValue(Money::fromRaw(1234567))}, "123,46 "},
        PictureCase{"comma_last_means_no_decimals", "######,", {2023}, "  2023 "},
        PictureCase{"one_hash_after_comma_means_none", "##,#", {7.25}, " 7, "},
        PictureCase{"single_hash_is_only_a_sign", "#", {0}, "*"},
        PictureCase{"text_in_number_run_is_zero", "#.###,###", {"12"}, "    0,00 "},
        PictureCase{"text_run_after_number_run_loses_a_character", "###$$", {5, "xy"}, " 5 $x"},
        PictureCase{"number_after_text_in_same_pass", "$$###", {"ab", 7}, "ab 7 "},
        PictureCase{"ce_cedilla_is_literal", QString::fromUtf8("çç$$"), {"ab"}, QString::fromUtf8("ççab")}),
    [](const ::testing::TestParamInfo<PictureCase>& i) { return std::string(i.param.name); });

TEST(PictureFormatting, UsesUpTheValues) {
    FieldValues v;
    v.set(1, "abc");
    v.set(2, 4.5);
    const QString picture = "$$$ ##,##";
    EXPECT_EQ(formatPicture(picture, v), "abc  4,5 ");
    // The first call used up both values, so the text run is now blank and the number run shows
    // zero.
    EXPECT_EQ(formatPicture(picture, v), "     0,0 ");
}

TEST(PictureFormatting, PositionZeroIsNeverRead) {
    FieldValues v;
    v.set(0, "zero");
    v.set(1, "uno");
    EXPECT_EQ(formatPicture("$$$$", v), "uno ");
}

TEST(PictureFormatting, PositionsOutsideTheStoreFail) {
    FieldValues v;
    EXPECT_THROW(v.set(51, 1), std::out_of_range);
    EXPECT_THROW(v.set(-1, 1), std::out_of_range);
    // The blanks split the picture into 51 separate runs, and the last one asks for position 51.
    // The store ends at 50, even when nothing has been set.
    EXPECT_THROW(formatPicture(QString("$ ").repeated(51), v), std::out_of_range);
    EXPECT_NO_THROW(formatPicture(QString("$ ").repeated(50), v));
}

TEST(PictureFormatting, StoringPositionOneClearsTheMemoMark) {
    FieldValues v;
    v.set(3, "memo", true);
    EXPECT_EQ(v.memoPosition(), 3);
    v.set(2, "x");
    EXPECT_EQ(v.memoPosition(), 3);
    v.set(1, "y");
    // Zero means that no position is marked. Storing position 1 resets the mark although the memo
    // was at position 3.
    EXPECT_EQ(v.memoPosition(), 0);
}

TEST(PictureFormatting, AmountOutsideTheRangeIsReportedAndPrintedAsZero) {
    testing_support::ScriptedDialogs dialogs;
    // Has to be registered before formatPicture runs, since the message appears during that call.
    dialogs.expectMessage("segnalazione speciale errore in MPU");
    FieldValues v;
    v.set(1, 1e16);
    v.set(2, "ok");
    // The rejected amount still uses up its position, so the text run goes on with position 2.
    EXPECT_EQ(formatPicture("##,## $$", v), " 0,0  ok");
}

} // namespace
