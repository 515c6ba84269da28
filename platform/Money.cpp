/*
 * Does the exact arithmetic, rounding and text conversion behind Money. Text and doubles both
 * become decimal digits that fromDigits turns into a raw count of ten-thousandths, while products,
 * quotients and percentages pass through a 128-bit intermediate, divideRounded and narrow. The
 * parsers answer bad or oversized text with an empty optional; an arithmetic result outside 64
 * bits throws std::overflow_error. For output the amount is rounded first, and amountText then
 * lays out its digits.
 */
#include "platform/Money.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using Wide = __int128;

constexpr Wide Pow10[] = {1, 10, 100, 1000, 10000};

// Keeps 4 - decimals within Pow10. toString and toItalian are covered too, because they call
// rounded before amountText uses the index.
void checkDecimals(int decimals) {
    if (decimals < 0 || decimals > 4)
        throw std::out_of_range("Money: decimals must be 0 to 4, not " + std::to_string(decimals));
}

// Last step of the 128-bit computations: without the test the cast would drop the high bits and
// give a wrong amount silently.
std::int64_t narrow(Wide v) {
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("importo fuori dai limiti consentiti");
    return static_cast<std::int64_t>(v);
}

// n / d to the nearest whole number; d > 0.
Wide divideRounded(Wide n, Wide d, Money::Rounding mode) {
    // The quotient is cut towards zero and the remainder has the sign of n, so its magnitude
    // decides and the correction moves away from zero. For -25 / 10, q is -2 and twice equals d:
    // HalfAwayFromZero gives -3, HalfEven keeps the even -2.
    Wide q = n / d;
    const Wide r = n % d;
    const Wide twice = (r < 0 ? -r : r) * 2;
    const bool up = twice > d || (twice == d && (mode == Money::Rounding::HalfAwayFromZero || q % 2 != 0));
    if (up)
        q += n < 0 ? -1 : 1;
    return q;
}

// Ten-thousandths from the digits of a decimal number, rounding any decimals past the fourth. Nothing when the value
// does not fit.
std::optional<std::int64_t> fromDigits(bool negative, std::string_view whole, std::string_view fraction,
                                       Money::Rounding mode) {
    // One more than the largest raw value and also the magnitude of the smallest, so the last test
    // refuses +limit but accepts -limit.
    constexpr Wide limit = static_cast<Wide>(std::numeric_limits<std::int64_t>::max()) + 1;
    Wide v = 0;
    // Testing after each digit stops a whole part of any length before the 128-bit value can
    // overflow, and leaves room for the four decimals appended next.
    for (char c : whole) {
        v = v * 10 + (c - '0');
        if (v >= limit)
            return std::nullopt;
    }
    for (size_t i = 0; i < 4; ++i)
        v = v * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);

    if (fraction.size() > 4) {
        const std::string_view rest = fraction.substr(4);
        // Digits after the fifth decimal only matter when that one is a 5. 0.00005 is a tie,
        // giving 1 away from zero and 0 with HalfEven; 0.000051 is beyond the half and gives 1 in
        // both modes.
        const bool beyondHalf = rest.find_first_not_of('0', 1) != std::string_view::npos;
        const bool up = rest[0] > '5' ||
                        (rest[0] == '5' && (beyondHalf || mode == Money::Rounding::HalfAwayFromZero || v % 2 != 0));
        if (up)
            ++v;
    }
    if (negative)
        v = -v;
    if (v >= limit || v < -limit)
        return std::nullopt;
    return static_cast<std::int64_t>(v);
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool allDigits(QStringView s) {
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    return true;
}

std::string ascii(QStringView digits) {
    return digits.toLatin1().toStdString();
}

// Splits an optional leading sign off trimmed text.
QStringView unsign(QStringView text, bool& negative) {
    negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    return text;
}

std::optional<Money> build(bool negative, QStringView whole, QStringView fraction) {
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    if (!allDigits(whole) || !allDigits(fraction))
        return std::nullopt;
    const auto raw = fromDigits(negative, ascii(whole), ascii(fraction), Money::Rounding::HalfAwayFromZero);
    if (!raw)
        return std::nullopt;
    return Money::fromRaw(*raw);
}

// The text of an amount already rounded to `decimals` decimals, built in one go: its digits with `point` before the
// decimals and, when `thousands` is not 0, that mark between the groups of three digits of the whole part.
QString amountText(std::int64_t raw, int decimals, char16_t point, char16_t thousands) {
    // Negated as unsigned, because the smallest 64-bit value has no positive counterpart in the
    // signed type.
    const quint64 magnitude = raw < 0 ? 0 - static_cast<quint64>(raw) : static_cast<quint64>(raw);
    quint64 whole = magnitude / Money::Scale;
    quint64 fraction = magnitude % Money::Scale / static_cast<quint64>(Pow10[4 - decimals]);
    char16_t buf[48]; // 15 digits and 4 marks of the whole part, the point, 4 decimals, the sign
    char16_t* const end = buf + std::size(buf);
    char16_t* p = end;
    for (int i = 0; i < decimals; ++i, fraction /= 10)
        *--p = static_cast<char16_t>(u'0' + fraction % 10);
    if (decimals > 0)
        *--p = point;
    // Runs at least once, so an amount below one still shows a 0 before the point. A mark goes in
    // only when another digit follows to its left: 123 has none, 1234 becomes 1.234.
    for (int n = 0; n == 0 || whole > 0; ++n, whole /= 10) {
        if (thousands && n > 0 && n % 3 == 0)
            *--p = thousands;
        *--p = static_cast<char16_t>(u'0' + whole % 10);
    }
    if (raw < 0)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}

[[maybe_unused]] const int moneyTypeId = qRegisterMetaType<Money>("Money");

} // namespace

void Money::outOfRange() {
    throw std::overflow_error("importo fuori dai limiti consentiti");
}

Money Money::fromDouble(double value, Rounding mode) {
    if (!std::isfinite(value))
        throw std::overflow_error("importo non valido: non è un numero");
    // Well above the largest amount, about 9.2e14, so no valid value is lost; fromDigits applies
    // the exact limit.
    if (std::fabs(value) >= 1e16)
        outOfRange();
    // Shortest text that reads back as the same double: the decimal value the caller meant, without the binary
    // representation error that multiplying by the scale would carry into the rounding.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc())
        outOfRange();
    std::string_view text(buf, res.ptr - buf);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto raw = fromDigits(negative, whole, fraction, mode);
    if (!raw)
        outOfRange();
    return Money(*raw);
}

std::optional<Money> Money::parse(QStringView text) {
    bool negative = false;
    const QStringView body = unsign(text.trimmed(), negative);
    qsizetype sep = -1;
    for (qsizetype i = 0; i < body.size(); ++i) {
        // A second separator of either kind refuses the text: "1.234,56" is left to parseItalian.
        if (body[i] == u'.' || body[i] == u',') {
            if (sep >= 0)
                return std::nullopt;
            sep = i;
        }
    }
    if (sep < 0)
        return build(negative, body, {});
    return build(negative, body.left(sep), body.mid(sep + 1));
}

std::optional<Money> Money::parseItalian(QStringView text) {
    bool negative = false;
    const QStringView body = unsign(text.trimmed(), negative);
    const qsizetype comma = body.indexOf(u',');
    const QStringView grouped = comma < 0 ? body : body.left(comma);
    const QStringView fraction = comma < 0 ? QStringView() : body.mid(comma + 1);
    if (fraction.contains(u',') || fraction.contains(u'.'))
        return std::nullopt;

    QString whole;
    if (grouped.contains(u'.')) {
        const auto groups = grouped.split(u'.');
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const qsizetype n = groups[i].size();
            if (i == 0 ? (n < 1 || n > 3) : n != 3)
                return std::nullopt;
            whole += groups[i];
        }
    } else {
        whole = grouped.toString();
    }
    return build(negative, whole, fraction);
}

Money Money::rounded(int decimals) const {
    checkDecimals(decimals);
    const Wide unit = Pow10[4 - decimals];
    // Rounding up close to the limits can leave 64 bits, hence narrow; truncated moves towards
    // zero and needs no such test.
    return Money(narrow(divideRounded(v_, unit, Rounding::HalfAwayFromZero) * unit));
}

Money Money::truncated(int decimals) const {
    checkDecimals(decimals);
    const std::int64_t unit = static_cast<std::int64_t>(Pow10[4 - decimals]);
    return Money(v_ / unit * unit);
}

QString Money::toString(int decimals) const {
    return amountText(rounded(decimals).v_, decimals, u'.', 0);
}

QString Money::toItalian(int decimals) const {
    return amountText(rounded(decimals).v_, decimals, u',', u'.');
}

Money Money::times(Money factor, Rounding mode) const {
    return Money(narrow(divideRounded(static_cast<Wide>(v_) * factor.v_, Scale, mode)));
}

Money Money::dividedBy(Money divisor, Rounding mode) const {
    if (divisor.v_ == 0)
        return Money();
    Wide n = static_cast<Wide>(v_) * Scale;
    Wide d = divisor.v_;
    // divideRounded wants a positive divisor, so both signs are turned, in 128 bits where the
    // smallest raw value can be negated.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Money(narrow(divideRounded(n, d, mode)));
}

Money Money::percent(Money rate, Rounding mode) const {
    // 50.00 at 22 % is 500000 * 220000 / 1000000 = 110000, that is 11.00.
    return Money(narrow(divideRounded(static_cast<Wide>(v_) * rate.v_, Wide(100) * Scale, mode)));
}

std::ostream& operator<<(std::ostream& os, const Money& m) {
    return os << m.toString(4).toStdString();
}
