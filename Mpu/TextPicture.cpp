#include "Mpu/TextPicture.h"

#include "platform/Dialogs.h"
#include "platform/Money.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace tamrisk {

namespace {

const QChar Dollar = u'$';
const QChar Section = u'§';
const QChar Hash = u'#';

bool isTextPlaceholder(QChar c) {
    return c == Dollar || c == Section;
}
bool continuesNumber(QChar c) {
    return c == Hash || c == u'.' || c == u',';
}

// The largest amount the ten-thousandths type holds, in units.
constexpr double AmountLimit = 922337203685477.0;

struct Amount {
    bool valid = false;
    bool overflow = false;
    std::int64_t raw = 0; // ten-thousandths
};

Amount amountOf(const QVariant& v) {
    Amount a;
    if (v.metaType() == QMetaType::fromType<Money>()) {
        a.valid = true;
        a.raw = v.value<Money>().raw();
        return a;
    }
    switch (v.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong: {
        const qint64 n = v.toLongLong();
        a.valid = true;
        if (n > static_cast<qint64>(AmountLimit) || n < -static_cast<qint64>(AmountLimit))
            a.overflow = true;
        else
            a.raw = n * Money::Scale;
        return a;
    }
    case QMetaType::Float:
    case QMetaType::Double: {
        const double d = v.toDouble();
        a.valid = true;
        if (!std::isfinite(d) || std::fabs(d) > AmountLimit)
            a.overflow = true;
        else
            a.raw = static_cast<std::int64_t>(std::nearbyint(d * Money::Scale));
        return a;
    }
    default:
        return a; // text, dates, booleans, empty and null print as zero
    }
}

std::int64_t pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

void FieldValues::set(int position, const QVariant& value, bool memo) {
    if (position < 0 || position >= Count)
        throw std::out_of_range("ValoreCampo: posizione fuori intervallo");
    values_[position] = value;
    if (memo)
        memo_ = position;
    else if (position == 1)
        memo_ = 0;
}

QVariant& FieldValues::at(int position) {
    if (position < 0 || position >= Count)
        throw std::out_of_range("Mpu: posizione fuori intervallo");
    return values_[position];
}

QString formatTextRun(int width, const QVariant& value) {
    QString text;
    const int type = value.metaType().id();
    if (type == QMetaType::Bool)
        text = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    else if (type == QMetaType::QString)
        text = value.toString();
    else if (type == QMetaType::QDate)
        text = value.toDate().toString(QStringLiteral("dd.MM.yy")) + QStringLiteral(" 00:00");
    else if (type == QMetaType::QDateTime)
        text = value.toDateTime().toString(QStringLiteral("dd.MM.yy hh:mm"));
    else
        text = QStringLiteral(" ");

    QString out;
    out.reserve(width);
    for (int j = 0; j < width; ++j) {
        QChar c = j < text.size() ? text.at(j) : QChar(u' ');
        if (c == u'\r' || c == u'\n')
            c = u' ';
        out.append(c);
    }
    return out;
}

QString formatNumberRun(const QString& run, const QVariant& value) {
    const int width = static_cast<int>(run.size());
    const int comma = static_cast<int>(run.indexOf(u','));
    const int d = comma < 0 ? -1 : static_cast<int>(run.mid(comma + 1).count(Hash)) - 1;

    Amount a = amountOf(value);
    if (a.overflow) {
        platform::dialogs().message(QStringLiteral("segnalazione speciale errore in MPU\n  6Overflow"));
        a.raw = 0;
    }

    // Rounded half away from zero at the run's decimals: a printed amount must be the rounded one, never a cut one.
    const bool negativeValue = a.raw < 0;
    const std::uint64_t absRaw =
        negativeValue ? static_cast<std::uint64_t>(-(a.raw + 1)) + 1u : static_cast<std::uint64_t>(a.raw);
    const int kept = std::clamp(d, 0, 4);
    const std::uint64_t unit = static_cast<std::uint64_t>(pow10(4 - kept));
    const std::uint64_t rounded = (absRaw + unit / 2) / unit; // in 10^-kept
    const std::uint64_t intPart = rounded / static_cast<std::uint64_t>(pow10(kept));
    QString digits = QString::number(intPart);
    if (d > 0) {
        QString dec = QString::number(rounded % static_cast<std::uint64_t>(pow10(kept))).rightJustified(kept, u'0');
        dec.append(QString(d - kept, u'0'));
        digits.append(dec);
    }
    const bool negative = negativeValue && rounded != 0;

    // The picture is walked from its right end, the sign's place last in it, and the field written backwards.
    const QChar segno = negative ? QChar(u'-') : QChar(u' ');
    int n = static_cast<int>(digits.size());
    QString indietro;
    indietro.reserve(2 * width);
    for (int pos = width - 1; pos >= 0; --pos) {
        const QChar c = pos == width - 1 ? segno : run.at(pos);
        if (c == Hash && n > 0) {
            indietro.append(digits.at(n - 1));
            --n;
        }
        if (n > 0 && (c == u' ' || c == u'-' || c == u'.' || c == u','))
            indietro.append(c);
        if (n == 0 && pos != 0)
            indietro.append(u' ');
    }
    if (n > 0)
        return QString(width, u'*');
    // The field's last `width` characters, right-aligned in blanks.
    QString field(width, u' ');
    for (qsizetype i = 0; i < std::min<qsizetype>(indietro.size(), width); ++i)
        field[width - 1 - i] = indietro.at(i);
    return field;
}

QString formatPicture(const QString& picture, FieldValues& values) {
    QString out;
    out.reserve(picture.size());
    const qsizetype len = picture.size();
    qsizetype i = 0;
    int k = 1;
    auto take = [&]() -> QVariant& {
        if (k >= FieldValues::Count)
            throw std::out_of_range("Mpu: troppi campi nella maschera");
        return values.at(k++);
    };
    while (i < len) {
        if (isTextPlaceholder(picture.at(i))) {
            qsizetype j = i;
            while (j < len && isTextPlaceholder(picture.at(j)))
                ++j;
            QVariant& v = take();
            out.append(formatTextRun(static_cast<int>(j - i), v));
            v = QVariant::fromValue(nullptr);
            i = j;
        }
        if (i < len && picture.at(i) == Hash) {
            qsizetype j = i + 1;
            while (j < len && continuesNumber(picture.at(j)))
                ++j;
            QVariant& v = take();
            out.append(formatNumberRun(picture.mid(i, j - i), v));
            v = QVariant::fromValue(nullptr);
            i = j;
        }
        if (i < len) {
            out.append(picture.at(i));
            ++i;
        }
    }
    return out;
}

} // namespace tamrisk
