#pragma once
// Text pictures: fixed-width lines whose runs of placeholders are filled with the stored field values.
//   "$" / "§"  text run, left-aligned, padded and cut to the run ("§" also marks the memo column)
//   "#"        number run, going on through "#", "." (thousands) and "," (decimal comma); last position = sign
// Every other character is copied. Values are used up by formatting: a used position becomes null.

#include <QString>
#include <QVariant>
#include <array>

namespace tamrisk {

// The number run of a report's amount column: up to 99.999.999,99 with its thousands points; the last position is
// the sign.
inline const QString kImportoStampa = QStringLiteral("##.###.###,###");

class FieldValues {
public:
    static constexpr int Count = 51; // positions 0 to 50; the formatter starts at 1

    // Throws std::out_of_range outside 0..50.
    void set(int position, const QVariant& value, bool memo = false);
    QVariant& at(int position);
    int memoPosition() const { return memo_; }
    void clearMemo() { memo_ = 0; }

private:
    std::array<QVariant, Count> values_;
    int memo_ = 0;
};

// Fills `picture` with the values from position 1 on, nulling each position it uses. The result has the picture's
// length. Throws std::out_of_range for a picture with more than 50 runs.
QString formatPicture(const QString& picture, FieldValues& values);

// The number field of one number run (e.g. "#.###,###"), rounded half away from zero to the run's decimals; a value
// that rounds to zero has no sign; "*" over the whole run when it does not fit. A value outside the amount range is
// reported and printed as zero.
QString formatNumberRun(const QString& run, const QVariant& value);

// The text of one text run of `width` characters.
QString formatTextRun(int width, const QVariant& value);

} // namespace tamrisk
