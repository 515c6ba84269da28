/*
 * Runs tables of cases through leggiData, leggiDataOra and comeImporto. Where the century of a
 * two-digit year matters, the current day is passed in, so the results do not change with the
 * clock.
 */
#include "OCX/common/Tipi.h"

#include <gtest/gtest.h>

namespace {

using namespace brelano;

TEST(Tipi, TwoDigitYearsFallWithinTwentyYearsAheadAndEightyBehind) {
    struct Case {
        QString text;
        QDate today;
        QDate date;
    };
    // With today in 2026 the last year ahead is 2046: "46" gives 2046, while "47" falls back to
    // 1947. From 2080 the limit is 2100, so "99" is 2099; from 1999 it is 2019, so "01" is 2001.
    const Case cases[] = {
        {"01/01/80", QDate(2026, 6, 1), QDate(1980, 1, 1)},  {"31/12/46", QDate(2026, 6, 1), QDate(2046, 12, 31)},
        {"01/01/47", QDate(2026, 6, 1), QDate(1947, 1, 1)},  {"15/06/99", QDate(2080, 1, 1), QDate(2099, 6, 15)},
        {"15/06/01", QDate(1999, 1, 1), QDate(2001, 6, 15)}, {"29-02-2024", QDate(2026, 6, 1), QDate(2024, 2, 29)},
        {"1.3.26", QDate(2026, 6, 1), QDate(2026, 3, 1)},    {"01032026", QDate(2026, 6, 1), QDate(2026, 3, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(leggiData(c.text, c.today), std::optional<QDate>(c.date));
    }
}

TEST(Tipi, WhatIsNoDateIsRefused) {
    for (const char* t :
         {"29/02/25", "31/04/26", "00/01/26", "1/1/2", "1/1/123", "010126x", "0101", "", "a/b/c", "1//26"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(leggiData(QString::fromLatin1(t), QDate(2026, 6, 1)), std::nullopt);
    }
    EXPECT_EQ(leggiDataOra(QStringLiteral("01/01/26 24:00")), std::nullopt);
    // The time takes a dot as separator and an hour of one digit, besides the "hh:mm" form.
    EXPECT_EQ(leggiDataOra(QStringLiteral("01/01/26 9.05"), QDate(2026, 6, 1)),
              std::optional<QDateTime>(QDateTime(QDate(2026, 1, 1), QTime(9, 5))));
}

TEST(Tipi, AmountsAreReadFromEveryKindOfValue) {
    struct Case {
        QVariant v;
        std::optional<Money> m;
    };
    // Raw amounts count ten-thousandths: 1234.5 is 12345000. The double sum 0.1 + 0.2 is slightly
    // above 0.3 and must still round to 3000. With a comma present the dot groups thousands; in
    // "12.50" it is the decimal point.
    const Case cases[] = {
        {QVariant::fromValue(Money::fromRaw(12345)), Money::fromRaw(12345)},
        {7, Money::fromUnits(7)},
        {qlonglong(-3), Money::fromUnits(-3)},
        {0.1 + 0.2, Money::fromRaw(3000)},
        {QStringLiteral("1.234,5"), Money::fromRaw(12345000)},
        {QStringLiteral("12.50"), Money::fromRaw(125000)}, // as the archives write it
        {QStringLiteral("abc"), std::nullopt},
        {QVariant(), std::nullopt},
        {QDate(2026, 1, 1), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v.toString().toStdString());
        EXPECT_EQ(comeImporto(c.v), c.m);
    }
}

} // namespace
