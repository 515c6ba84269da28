#pragma once
// The suite's one money type: a fixed-point amount in ten-thousandths, like the currency fields of the archives.
// No arithmetic on amounts goes through double; rounding happens only where a caller asks for it.

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>

class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    // How a result exactly halfway between two ten-thousandths is settled. HalfEven serves the conversions of
    // computed values into the currency type, which settle ties to the even neighbour; every operation defaults to
    // HalfAwayFromZero.
    enum class Rounding { HalfAwayFromZero, HalfEven };

    // Every operation that would leave the range of the 64-bit raw value throws std::overflow_error; NaN and
    // infinities given to fromDouble throw too.

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t tenThousandths) { return Money(tenThousandths); }
    static constexpr Money fromUnits(std::int64_t units) {
        std::int64_t r;
        if (__builtin_mul_overflow(units, Scale, &r))
            outOfRange();
        return Money(r);
    }
    // Nearest ten-thousandth, halves away from zero unless `mode` says otherwise. For values that arrive as binary
    // floating point (REAL columns, results of engine arithmetic); never used to compute. Works from the shortest
    // decimal text that reads back as the same double, so 1.005 is 1.005 and not 1.00499999...
    static Money fromDouble(double value, Rounding mode = Rounding::HalfAwayFromZero);
    // Plain decimal text as the archives and files hold it: optional sign, digits, optional '.' or ',' and up to any
    // number of decimals (rounded half away from zero to four). No thousands separators. Blanks around the number
    // are ignored. Nothing on bad text or on a value out of range.
    static std::optional<Money> parse(QStringView text);
    // Text typed by an Italian user: '.' thousands separators allowed, ',' decimal separator. Dots must group the
    // whole part by three, so "1.5" (a decimal point typed by mistake) is refused rather than read as 15.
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

    constexpr Money operator-() const { return Money(0) - *this; }
    constexpr Money operator+(Money o) const {
        std::int64_t r;
        if (__builtin_add_overflow(v_, o.v_, &r))
            outOfRange();
        return Money(r);
    }
    constexpr Money operator-(Money o) const {
        std::int64_t r;
        if (__builtin_sub_overflow(v_, o.v_, &r))
            outOfRange();
        return Money(r);
    }
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    constexpr Money operator*(std::int64_t k) const {
        std::int64_t r;
        if (__builtin_mul_overflow(v_, k, &r))
            outOfRange();
        return Money(r);
    }
    // Product with a decimal factor (a quantity, a rate) given as Money-scaled value, rounded to ten-thousandths
    // (halves away from zero unless `mode` says otherwise).
    Money times(Money factor, Rounding mode = Rounding::HalfAwayFromZero) const;
    // Quotient rounded to ten-thousandths as `times`; dividing by zero gives zero.
    Money dividedBy(Money divisor, Rounding mode = Rounding::HalfAwayFromZero) const;
    // Percentage of the amount (rate 22 means 22 %), rounded to ten-thousandths as `times`.
    Money percent(Money rate, Rounding mode = Rounding::HalfAwayFromZero) const;

    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t v) : v_(v) {}
    [[noreturn]] static void outOfRange();
    std::int64_t v_ = 0;
};

// Four decimals, for test failure messages and logs.
std::ostream& operator<<(std::ostream& os, const Money& m);

Q_DECLARE_METATYPE(Money)
