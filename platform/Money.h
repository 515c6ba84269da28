#pragma once
// The suite's one money type: a fixed-point amount in ten-thousandths, like the currency fields of the archives.
// No arithmetic on amounts goes through double; rounding happens only where a caller asks for it.

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t tenThousandths) { return Money(tenThousandths); }
    static constexpr Money fromUnits(std::int64_t units) { return Money(units * Scale); }
    // Nearest ten-thousandth, halves away from zero. For values that arrive as binary floating point (REAL columns,
    // results of engine arithmetic); never used to compute.
    static Money fromDouble(double value);
    // Plain decimal text as the archives and files hold it: optional sign, digits, optional '.' or ',' and up to any
    // number of decimals (rounded half away from zero to four). No thousands separators. Nothing on bad text.
    static std::optional<Money> parse(QStringView text);
    // Text typed by an Italian user: '.' thousands separators allowed, ',' decimal separator.
    static std::optional<Money> parseItalian(QStringView text);

    constexpr std::int64_t raw() const { return v_; }
    double toDouble() const { return static_cast<double>(v_) / Scale; }

    // Rounded to `decimals` (0 to 4) places, halves away from zero.
    Money rounded(int decimals) const;
    // Cut to `decimals` places, towards zero.
    Money truncated(int decimals) const;

    // Plain text with '.' as decimal separator and exactly `decimals` places (rounded half away from zero).
    QString toString(int decimals = 2) const;
    // Italian text: '.' every three digits, ',' before exactly `decimals` places.
    QString toItalian(int decimals = 2) const;

    bool isZero() const { return v_ == 0; }

    constexpr Money operator-() const { return Money(-v_); }
    constexpr Money operator+(Money o) const { return Money(v_ + o.v_); }
    constexpr Money operator-(Money o) const { return Money(v_ - o.v_); }
    Money& operator+=(Money o) { v_ += o.v_; return *this; }
    Money& operator-=(Money o) { v_ -= o.v_; return *this; }
    constexpr Money operator*(std::int64_t k) const { return Money(v_ * k); }
    // Product with a decimal factor (a quantity, a rate) given as Money-scaled value, rounded half away from zero
    // to ten-thousandths.
    Money times(Money factor) const;
    // Quotient rounded half away from zero to ten-thousandths; dividing by zero gives zero.
    Money dividedBy(Money divisor) const;
    // Percentage of the amount (rate 22 means 22 %), rounded half away from zero to ten-thousandths.
    Money percent(Money rate) const;

    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t v) : v_(v) {}
    std::int64_t v_ = 0;
};

Q_DECLARE_METATYPE(Money)
