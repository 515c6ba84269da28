/*
 * Converts between the text of a field and a value typed by a number t, and holds the key codes
 * handed to windows. Reading goes from text through leggiDecimale, Money, leggiData or
 * leggiDataOra; valoreDaTesto turns a failure into the empty value of the type, so leggibile is
 * needed to tell a real zero from unreadable text. testoDaValore goes the other way. For decimals
 * and amounts t is also the number of decimals shown.
 */
#include "OCX/common/Tipi.h"

#include <QDateTime>
#include <QRegularExpression>

#include <limits>

namespace brelano {

namespace {

// Puts a two-digit year in the hundred years from 79 before today to 20 after. In 2024, 44 gives
// 2044 but 45 gives 1945. Late in a century the second branch acts: in 2085, 05 gives 2105 and 06
// stays 2006.
int annoPieno(int yy, int digits, QDate today) {
    if (digits == 4)
        return yy;
    const int century = today.year() / 100 * 100;
    int y = century + yy;
    if (y > today.year() + 20)
        y -= 100;
    else if (y <= today.year() - 80)
        y += 100;
    return y;
}

// Italian text of a number with more decimals than money: "." thousands grouping, "," decimals; nothing when it is
// no number or holds more digits than a double keeps exactly.
std::optional<double> leggiDecimale(const QString& text) {
    // Dots are accepted only as complete groups of three: "1.234,5" is 1234.5, "1.23" is refused.
    // "12," passes with no decimals, while ",5" fails for want of a whole part.
    static const QRegularExpression forma(QStringLiteral("^(-?)(\\d+|\\d{1,3}(?:\\.\\d{3})+)(?:,(\\d*))?$"));
    const auto m = forma.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString intera = m.captured(2).remove(QLatin1Char('.'));
    const QString decimali = m.captured(3);
    QString cifre = intera + decimali;
    // Leading zeros do not use up precision: "0,001" gives "0001" and counts as one digit.
    while (cifre.size() > 1 && cifre.startsWith(QLatin1Char('0')))
        cifre.remove(0, 1);
    if (cifre.size() > CifreDecimale)
        return std::nullopt;
    bool ok = false;
    const double d = (m.captured(1) + intera + QLatin1Char('.') + (decimali.isEmpty() ? QStringLiteral("0") : decimali))
                         .toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

// Text is tried in the Italian form first, then with a decimal point. So "1.234" is 1234, while
// "1.23", which is no valid grouping, is read as 1.23.
std::optional<double> comeDecimale(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toDouble();
    switch (v.metaType().id()) {
    case QMetaType::QString: {
        if (const auto d = leggiDecimale(v.toString()))
            return d;
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    }
}

QString decimaleItaliano(double d, int decimali) {
    QString t = QString::number(d, 'f', decimali);
    const bool negativo = t.startsWith(QLatin1Char('-'));
    // The sign is taken off before grouping, or "-123" would become "-.123".
    if (negativo)
        t.remove(0, 1);
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    QString intera = punto < 0 ? t : t.left(punto);
    const QString frazione = punto < 0 ? QString() : t.mid(punto + 1);
    // True when only zeros are left after rounding: -0.004 with two decimals is written "0,00",
    // without the minus.
    const bool zero = QString(intera + frazione).count(QLatin1Char('0')) == intera.size() + frazione.size();
    // Works from the right, so positions still to come do not shift: "1234567" takes a dot at 4,
    // then at 1, giving "1.234.567".
    for (qsizetype i = intera.size() - 3; i > 0; i -= 3)
        intera.insert(i, QLatin1Char('.'));
    return (negativo && !zero ? QStringLiteral("-") : QString()) + intera +
           (frazione.isEmpty() ? QString() : QLatin1Char(',') + frazione);
}

} // namespace

std::optional<QDate> leggiData(const QString& text, QDate today) {
    const QString t = text.trimmed();
    // Day, month, year. Without separators, day and month need two digits each, as in "010224",
    // because nothing else marks where they end.
    static const QRegularExpression parts(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    static const QRegularExpression packed(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    auto m = parts.match(t);
    if (!m.hasMatch())
        m = packed.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const QString y = m.captured(3);
    const QDate d(annoPieno(y.toInt(), static_cast<int>(y.size()), today), m.captured(2).toInt(),
                  m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QDateTime> leggiDataOra(const QString& text, QDate today) {
    const QString t = text.trimmed();
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    const auto d = leggiData(space < 0 ? t : t.left(space), today);
    if (!d)
        return std::nullopt;
    // No time means midnight, but a time that is present and unreadable makes the whole text fail.
    if (space < 0)
        return QDateTime(*d, QTime(0, 0));
    static const QRegularExpression hm(QStringLiteral("^(\\d{1,2})[:.](\\d{2})(?:[:.](\\d{2}))?$"));
    const auto m = hm.match(t.mid(space + 1).trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // Missing seconds are an empty capture, which toInt reads as 0.
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!time.isValid())
        return std::nullopt;
    return QDateTime(*d, time);
}

std::optional<Money> comeImporto(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.canConvert<Money>() && v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return Money::fromUnits(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Money::fromDouble(v.toDouble());
    case QMetaType::QString: {
        const QString s = v.toString();
        if (auto m = Money::parseItalian(s))
            return m;
        return Money::parse(s);
    }
    // Other types, such as booleans and dates, are not taken as amounts even where QVariant could
    // convert them.
    default:
        return std::nullopt;
    }
}

QVariant valoreDaTesto(int t, const QString& text) {
    if (isDecimale(t)) {
        const auto d = leggiDecimale(text);
        return d ? *d : 0.0;
    }
    if (isImporto(t)) {
        const auto m = Money::parseItalian(text.trimmed());
        return QVariant::fromValue(m ? *m : Money());
    }
    switch (t) {
    case tipo::Intero16:
    case tipo::Intero32: {
        bool ok = false;
        const qlonglong n = text.trimmed().toLongLong(&ok);
        const qlonglong lo =
            t == tipo::Intero16 ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint32>::min();
        const qlonglong hi =
            t == tipo::Intero16 ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
        // Read as 64 bits and then checked against the range, so 40000 for Intero16 gives 0
        // instead of wrapping round.
        return ok && n >= lo && n <= hi ? static_cast<int>(n) : 0;
    }
    case tipo::Data: {
        const auto d = leggiData(text);
        return d ? *d : dataVuota();
    }
    case tipo::DataOra: {
        const auto d = leggiDataOra(text);
        return d ? *d : QDateTime(dataVuota(), QTime(0, 0));
    }
    case tipo::SiNo:
        return false;
    default:
        return text;
    }
}

bool leggibile(int t, const QString& text) {
    if (isDecimale(t))
        return leggiDecimale(text).has_value();
    if (isImporto(t))
        return Money::parseItalian(text.trimmed()).has_value();
    switch (t) {
    case tipo::Intero16:
    case tipo::Intero32: {
        bool ok = false;
        const qlonglong n = text.trimmed().toLongLong(&ok);
        // A number out of range comes back from valoreDaTesto as 0 and so differs from n: 40000 is
        // not readable as Intero16, while a typed "0" is.
        return ok && valoreDaTesto(t, text).toLongLong() == n;
    }
    case tipo::Data:
        return leggiData(text).has_value();
    case tipo::DataOra:
        return leggiDataOra(text).has_value();
    default:
        return true;
    }
}

QString testoDaValore(int t, const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return {};
    if (isDecimale(t)) {
        const auto d = comeDecimale(v);
        return d ? decimaleItaliano(*d, t) : QString();
    }
    if (isImporto(t)) {
        const auto m = comeImporto(v);
        return m ? m->toItalian(t) : QString();
    }
    switch (t) {
    case tipo::Intero16:
    case tipo::Intero32: {
        if (const auto m = comeImporto(v))
            return QString::number(m->rounded(0).raw() / Money::Scale);
        return {};
    }
    case tipo::Data:
    case tipo::DataOra: {
        QDateTime dt;
        if (v.metaType().id() == QMetaType::QDate)
            dt = QDateTime(v.toDate(), QTime(0, 0));
        else if (v.metaType().id() == QMetaType::QDateTime)
            dt = v.toDateTime();
        else if (v.metaType().id() == QMetaType::QString) {
            // An ISO text such as "2024-02-01" does not fit the Italian pattern, whose first part
            // has at most two digits, and falls to the ISO reading.
            if (const auto d = leggiDataOra(v.toString()))
                dt = *d;
            else
                dt = QDateTime::fromString(v.toString(), Qt::ISODate);
        }
        if (!dt.isValid())
            return {};
        // Only two digits of the year are written, so annoPieno decides the century when the text
        // is read again.
        if (t == tipo::Data)
            return dt.date().toString(QStringLiteral("dd/MM/yy"));
        return dt.toString(QStringLiteral("dd/MM/yy HH:mm"));
    }
    default:
        return v.toString();
    }
}

QString messaggioNumeroNonValido(int t, const QString& text) {
    const QString numero = QStringLiteral("Numero non valido: ") + text.trimmed();
    if (t == tipo::Intero16)
        return numero + QStringLiteral("\nsono ammessi i numeri interi da -32768 a 32767");
    if (t == tipo::Intero32)
        return numero + QStringLiteral("\nsono ammessi i numeri interi da -2147483648 a 2147483647");
    if (isDecimale(t))
        return numero + QStringLiteral("\nsono ammesse al massimo %1 cifre").arg(CifreDecimale);
    return numero;
}

// Turns a Qt key into the Windows virtual-key code; 0 stands for a key not listed. Digits and
// letters have the same number in both sets, and the function keys run on without gaps, so F5 is
// 112 + 4 = 116.
int codiceTasto(int qtKey) {
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    // Both directions of Tab give 9; Shift is told apart by statoShift.
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

// One bit per key, added together: Shift with Ctrl is 3, Ctrl with Alt is 6. Other modifiers, such
// as the keypad's, are ignored.
int statoShift(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

} // namespace brelano
