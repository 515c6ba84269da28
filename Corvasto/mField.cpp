/*
 * Turns a column's declared SQL type into a FieldType, converts values to that type, and finds the
 * fields of a recordset by name or index. The declared type settles the kind of value and, for
 * text, the length limit that coerce enforces. A field keeps no value here: reads and writes go on
 * to its recordset with the field's index. Values that do not fit and names that are not found
 * leave as DbError, so nothing is cut or replaced silently.
 */
#include "Corvasto/mField.h"

#include "Corvasto/Connection.h"
#include "Corvasto/DbError.h"
#include "Corvasto/mRecordSet.h"
#include "platform/Money.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <cstdint>
#include <utility>

namespace corvasto {

// The row id alias wins over the declared word, so an INTEGER key is a 64-bit Counter and not a
// 16-bit Integer. Otherwise the first word decides and the rest is ignored: " varchar(30)" gives
// VARCHAR, hence Text. An empty or unknown word gives Other, which coerce passes through
// unchanged.
FieldType fieldTypeOf(const QString& declaredType, bool rowidAlias) {
    if (rowidAlias)
        return FieldType::Counter;
    // The first word, read by hand: a pattern would be compiled at the first recordset of the process.
    qsizetype from = 0;
    while (from < declaredType.size() && declaredType[from].isSpace())
        ++from;
    qsizetype to = from;
    // Stops at the first character that is not an ASCII letter, so "INT2" is read as INT.
    while (to < declaredType.size() && declaredType[to].unicode() < 128 && declaredType[to].isLetter())
        ++to;
    const QString w = declaredType.mid(from, to - from).toUpper();
    // "MEMO TEXT" is a memo too: the word TEXT gives the column SQLite's text affinity, without which "007"
    // would be stored as the number 7.
    if (w == u"TEXT" || w == u"VARCHAR" || w == u"CHAR" || w == u"NVARCHAR")
        return FieldType::Text;
    if (w == u"MEMO" || w == u"LONGTEXT")
        return FieldType::Memo;
    if (w == u"BYTE" || w == u"TINYINT")
        return FieldType::Byte;
    // INTEGER and INT are 16 bits wide here: coerce refuses 40000 for them, and a 32-bit column
    // has to be declared LONG.
    if (w == u"INTEGER" || w == u"SMALLINT" || w == u"SHORT" || w == u"INT")
        return FieldType::Integer;
    if (w == u"LONG")
        return FieldType::Long;
    if (w == u"COUNTER" || w == u"AUTOINCREMENT")
        return FieldType::Counter;
    if (w == u"SINGLE")
        return FieldType::Single;
    if (w == u"DOUBLE" || w == u"REAL" || w == u"FLOAT")
        return FieldType::Double;
    if (w == u"CURRENCY" || w == u"MONEY")
        return FieldType::Currency;
    if (w == u"DATETIME" || w == u"DATE")
        return FieldType::DateTime;
    if (w == u"BOOLEAN" || w == u"BIT" || w == u"YESNO")
        return FieldType::Boolean;
    return FieldType::Other;
}

// Gives the most characters a Text column takes; 0 stands for no limit, as for a memo or a number.
// "VARCHAR( 30 )" gives 30, plain "TEXT" gives 255.
int declaredSize(const QString& declaredType) {
    if (fieldTypeOf(declaredType) != FieldType::Text)
        return 0;
    // The first "(n)", blanks allowed around the digits.
    for (qsizetype open = declaredType.indexOf(u'('); open >= 0; open = declaredType.indexOf(u'(', open + 1)) {
        qsizetype i = open + 1;
        while (i < declaredType.size() && declaredType[i].isSpace())
            ++i;
        const qsizetype digits = i;
        while (i < declaredType.size() && declaredType[i] >= u'0' && declaredType[i] <= u'9')
            ++i;
        const qsizetype end = i;
        while (i < declaredType.size() && declaredType[i].isSpace())
            ++i;
        // Digits must be followed by the closing bracket: "(10,2)" and "()" are passed over and
        // the search goes on to the next bracket.
        if (end > digits && i < declaredType.size() && declaredType[i] == u')')
            return declaredType.mid(digits, end - digits).toInt();
    }
    return 255;
}

QVariant neutralValue(FieldType t) {
    switch (t) {
    case FieldType::Text:
    case FieldType::Memo:
        return QString(QLatin1String(""));
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
        return 0;
    case FieldType::Counter:
        // A bare 0 would be an int, which ownType does not take for a Counter.
        return qlonglong(0);
    case FieldType::Single:
    case FieldType::Double:
        return 0.0;
    case FieldType::Currency:
        return QVariant::fromValue(Money());
    case FieldType::Boolean:
        return false;
    case FieldType::DateTime:
        return QDate(1980, 1, 1);
    case FieldType::Other:
        break;
    }
    return {};
}

namespace {
[[noreturn]] void conversionError(const QString& field, const QVariant& v) {
    throw DbError(
        err::Conversion,
        QStringLiteral("Errore di conversione del tipo di dati: campo %1, valore '%2'.").arg(field, v.toString()));
}

bool isMoney(const QVariant& v) {
    return v.metaType().id() == qMetaTypeId<Money>();
}

[[noreturn]] void overflowError(const QString& field, const QVariant& v) {
    throw DbError(err::Overflow, QStringLiteral("Overflow numerico: campo %1, valore '%2'.").arg(field, v.toString()));
}

// Whole number for the integer types, and for Boolean and Currency where no closer conversion
// applies. The result may be anything in 64 bits: narrower ranges are the caller's to check. Text
// must be a whole number once trimmed, so "12.5" is a conversion error while the double 12.5 is
// rounded.
qlonglong toInteger(const QVariant& v, const QString& field) {
    if (v.typeId() == QMetaType::Int)
        return *static_cast<const int*>(v.constData());
    if (v.typeId() == QMetaType::LongLong)
        return *static_cast<const qlonglong*>(v.constData());
    // Rounded before the division, which alone would drop the decimals toward zero.
    if (isMoney(v))
        return v.value<Money>().rounded(0).raw() / Money::Scale;
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float) {
        const double d = v.toDouble();
        // Must come before the size test: a NaN compares false with any limit and would reach
        // llround.
        if (!std::isfinite(d))
            conversionError(field, v);
        if (std::fabs(d) >= 9.2e18) // llround has no result past the 64-bit range
            overflowError(field, v);
        // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
        return std::llround(d);
    }
    bool ok = false;
    const qlonglong n =
        v.metaType().id() == QMetaType::QString ? v.toString().trimmed().toLongLong(&ok) : v.toLongLong(&ok);
    if (!ok)
        conversionError(field, v);
    return n;
}
} // namespace

bool ownType(const QVariant& v, FieldType t, int size) {
    return ownType(v, plainTypeId(v), t, size);
}

// True when the value can be kept without conversion or check; false sends it through the rest of
// coerce, which converts or refuses it. So an int is accepted for Long alone, since Byte and
// Integer still need their range checked, and a text over its size is turned down here for coerce
// to raise the error. The id must be that of v, because the text is read through a cast that
// trusts it.
bool ownType(const QVariant& v, int id, FieldType t, int size) {
    switch (id) {
    case QMetaType::QString:
        return t == FieldType::Memo ||
               (t == FieldType::Text && (size <= 0 || static_cast<const QString*>(v.constData())->size() <= size));
    case QMetaType::Int:
        return t == FieldType::Long;
    case QMetaType::LongLong:
        return t == FieldType::Counter;
    case QMetaType::Double:
        return t == FieldType::Double || t == FieldType::Single;
    case QMetaType::Bool:
        return t == FieldType::Boolean;
    // Id 0 is an empty variant, left to the null test in coerce.
    case 0:
        return false;
    default:
        return t == FieldType::Currency && id == moneyTypeId();
    }
}

// Null stays null for any type, as an invalid QVariant; it never becomes the neutral value. The
// field name serves only the error messages.
QVariant coerce(const QVariant& v, FieldType t, int size, const QString& field) {
    // A value of the field's own type, as callers mostly give it, goes in as it is.
    if (ownType(v, t, size))
        return v;
    if (!v.isValid() || v.isNull())
        return {};
    const int id = v.metaType().id();
    switch (t) {
    case FieldType::Text:
    case FieldType::Memo: {
        QString s;
        if (id == QMetaType::QString)
            s = *static_cast<const QString*>(v.constData());
        else if (isMoney(v))
            s = v.value<Money>().toString(4);
        else if (id == QMetaType::QDate)
            s = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        else
            s = v.toString();
        if (t == FieldType::Text && size > 0 && s.size() > size)
            throw DbError(err::FieldTooSmall,
                          QStringLiteral("Il campo %1 è troppo piccolo per il dato (%2 caratteri, al massimo %3).")
                              .arg(field)
                              .arg(s.size())
                              .arg(size));
        return s;
    }
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: {
        // Refused rather than cut to the column's width: a wrapped amount or code would be stored silently.
        const qlonglong n = toInteger(v, field);
        // The range is tested after rounding: for a Byte 255.4 becomes 255 and is stored, 255.5
        // becomes 256 and overflows.
        const auto [lo, hi] = t == FieldType::Byte      ? std::pair<qlonglong, qlonglong>(0, 255)
                              : t == FieldType::Integer ? std::pair<qlonglong, qlonglong>(-32768, 32767)
                                                        : std::pair<qlonglong, qlonglong>(INT32_MIN, INT32_MAX);
        if (n < lo || n > hi)
            overflowError(field, v);
        return static_cast<int>(n);
    }
    case FieldType::Counter:
        return toInteger(v, field);
    case FieldType::Single:
    case FieldType::Double: {
        if (isMoney(v))
            return v.value<Money>().toDouble();
        bool ok = false;
        const double d = id == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
        if (!ok)
            conversionError(field, v);
        return d;
    }
    case FieldType::Currency: {
        if (isMoney(v))
            return v;
        if (id == QMetaType::Double || id == QMetaType::Float)
            return QVariant::fromValue(Money::fromDouble(v.toDouble()));
        if (id == QMetaType::QString) {
            const auto m = Money::parse(v.toString().trimmed());
            if (!m)
                conversionError(field, v);
            return QVariant::fromValue(*m);
        }
        // Other types count as whole units: the int 12 becomes an amount of 12, not 12 of Money's
        // smallest steps.
        return QVariant::fromValue(Money::fromUnits(toInteger(v, field)));
    }
    case FieldType::Boolean:
        // Text is held to a fixed list, with blank text as false, so "2" is refused although the
        // number 2 is true.
        if (id == QMetaType::QString) {
            const QString s = v.toString().trimmed().toLower();
            if (s == u"true" || s == u"-1" || s == u"1" || s == u"vero")
                return true;
            if (s == u"false" || s == u"0" || s == u"falso" || s.isEmpty())
                return false;
            conversionError(field, v);
        }
        // Rounding comes first here too: 0.4 is false and 0.5 is true.
        return toInteger(v, field) != 0;
    case FieldType::DateTime: {
        if (id == QMetaType::QDate || id == QMetaType::QDateTime)
            return v;
        if (id == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            // Slashed dates are day first: "05/03/2024" is 5 March. The whole text must match, so
            // one with a time fails these three and is tried as a QDateTime below.
            for (const char* f : {"yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy"}) {
                const QDate d = QDate::fromString(s, QLatin1String(f));
                if (d.isValid())
                    return d;
            }
            const QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (dt.isValid())
                return dt;
        }
        // Numbers end here as well: they are not taken as day counts.
        conversionError(field, v);
    }
    case FieldType::Other:
        break;
    }
    return v;
}

} // namespace corvasto

QVariant mField::Value() const {
    return rs_->fieldValue(index_);
}
void mField::setValue(const QVariant& v) {
    rs_->setFieldValue(index_, v);
}

// Tries the remembered spellings first, starting at the last hit and wrapping round: with five
// fields and a last hit at 3 the order is 3, 4, 0, 1, 2. Callers that read the same field again,
// or fields in order, thus match early. Though const, it updates both memories. The start falls
// back to 0 if the last hit is past the end.
int mFields::indexOf(const QString& name) const {
    const size_t n = fields_.size();
    for (size_t k = 0, i = lastFound_ < n ? lastFound_ : 0; k < n; ++k, i = i + 1 < n ? i + 1 : 0)
        if (fields_[i].askedAs(name)) {
            lastFound_ = i;
            return static_cast<int>(i);
        }
    const int i = find(name);
    // The next request in this spelling skips find. A name not found is not remembered and is
    // searched in full again.
    if (i >= 0)
        fields_[static_cast<size_t>(i)].askedAs_ = name;
    return i;
}

// Three passes, from strictest to loosest: the full name, then the origin table and column, then
// the part after a field's last dot. The order matters, since a field named exactly as asked must
// win over a looser match earlier in the list. Within a pass the first field wins: with "A.Id" and
// "B.Id", "Id" gives "A.Id".
int mFields::find(const QString& name) const {
    // Qt folds case code unit by code unit: names of other lengths never match, and most callers spell a name
    // as the source does.
    for (size_t i = 0; i < fields_.size(); ++i) {
        const QString& n = fields_[i].name_;
        if (n.size() == name.size() && (n == name || n.compare(name, Qt::CaseInsensitive) == 0))
            return static_cast<int>(i);
    }
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // Leaves out names with no dot (-1) and those with nothing before it (0).
    if (dot > 0) { // "Table.Column" as the engine's own recordset accepts it
        const QString table = name.left(dot);
        const QString column = name.mid(dot + 1);
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i].originTable_.compare(table, Qt::CaseInsensitive) == 0 &&
                fields_[i].originColumn_.compare(column, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
    }
    // SQLite names a column of a join as written ("W.Cliente"); the plain name finds it too.
    for (size_t i = 0; i < fields_.size(); ++i) {
        const QString& n = fields_[i].name_;
        const int d = n.lastIndexOf(QLatin1Char('.'));
        if (d > 0 && QStringView(n).mid(d + 1).compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

mField& mFields::Item(int index) {
    if (index < 0 || index >= Count())
        throw corvasto::DbError(corvasto::err::ItemNotFound,
                                QStringLiteral("Elemento non trovato nell'insieme: %1.").arg(index));
    return fields_[static_cast<size_t>(index)];
}

// Throws where indexOf answers -1, so a caller unsure that the field exists should ask indexOf
// first.
mField& mFields::Item(const QString& name) {
    const int i = indexOf(name);
    if (i < 0)
        throw corvasto::DbError(corvasto::err::ItemNotFound,
                                QStringLiteral("Elemento non trovato nell'insieme: %1.").arg(name));
    return fields_[static_cast<size_t>(i)];
}
