#include "Corvasto/Connection.h"
#include "Corvasto/ConnectionInternal.h"

#include "platform/Money.h"

#include <QDate>
#include <QDateTime>
#include <deque>
#include <string>

#include <sqlite3.h>

namespace corvasto {

using detail::bindOne;

namespace {
// Copies an ASCII text into `out` (room for `t.size()` bytes); false, having copied only part, for any other text.
bool asciiInto(const QString& t, char* out) {
    const QChar* u = t.constData();
    const qsizetype n = t.size();
    for (qsizetype k = 0; k < n; ++k) {
        if (u[k].unicode() >= 0x80)
            return false;
        out[k] = static_cast<char>(u[k].unicode());
    }
    return true;
}

// As UTF-8, the files' encoding: SQLite stores it without converting again. SQLite copies the bytes, so a short
// ASCII text, the most common, goes from a buffer on the stack instead of a converted copy of its own.
void bindText(sqlite3_stmt* s, int i, const QString& t) {
    constexpr qsizetype Short = 256;
    const qsizetype n = t.size();
    if (n == 0) { // most text fields of a record: SQLite need not copy it
        sqlite3_bind_text(s, i, "", 0, SQLITE_STATIC);
        return;
    }
    if (n <= Short) {
        char buf[Short];
        if (asciiInto(t, buf)) {
            sqlite3_bind_text(s, i, buf, static_cast<int>(n), SQLITE_TRANSIENT);
            return;
        }
    }
    const QByteArray utf8 = t.toUtf8();
    sqlite3_bind_text(s, i, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}
} // namespace

void detail::bindOne(sqlite3_stmt* s, int i, const QVariant& v, int id) {
    // The types fields hold most often, straight from the variant.
    switch (id) {
    case QMetaType::Int:
        sqlite3_bind_int64(s, i, *static_cast<const int*>(v.constData()));
        return;
    case QMetaType::LongLong:
        sqlite3_bind_int64(s, i, *static_cast<const qlonglong*>(v.constData()));
        return;
    case QMetaType::Double:
        sqlite3_bind_double(s, i, *static_cast<const double*>(v.constData()));
        return;
    case QMetaType::QString:
        bindText(s, i, *static_cast<const QString*>(v.constData()));
        return;
    default:
        if (id != 0 && id == moneyTypeId()) {
            sqlite3_bind_double(s, i,
                                static_cast<double>(static_cast<const Money*>(v.constData())->raw()) / Money::Scale);
            return;
        }
        break;
    }
    QString t;
    switch (storageOf(v)) {
    case Storage::Null:
        sqlite3_bind_null(s, i);
        return;
    case Storage::Money:
        sqlite3_bind_double(s, i, static_cast<double>(v.value<Money>().raw()) / Money::Scale);
        return;
    case Storage::Bool:
        sqlite3_bind_int(s, i, v.toBool() ? 1 : 0);
        return;
    case Storage::Integer:
        sqlite3_bind_int64(s, i, v.toLongLong());
        return;
    case Storage::Real:
        sqlite3_bind_double(s, i, v.toDouble());
        return;
    case Storage::Bytes: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(s, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case Storage::Date:
        t = v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        break;
    case Storage::DateTime: {
        // A date carried in a date-time value is stored as a date: one spelling per day, so that text comparisons
        // and ranges over a column meet every row of that day.
        const QDateTime dt = v.toDateTime();
        t = dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("yyyy-MM-dd"))
                                     : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    }
    case Storage::Text:
    case Storage::Other:
        t = v.toString();
        break;
    }
    bindText(s, i, t);
}

int moneyTypeId() {
    static const int id = qMetaTypeId<Money>();
    return id;
}

Storage storageOf(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return Storage::Null;
    if (v.metaType() == QMetaType::fromType<Money>())
        return Storage::Money;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return Storage::Bool;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return Storage::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return Storage::Real;
    case QMetaType::QString:
        return Storage::Text;
    case QMetaType::QDate:
        return Storage::Date;
    case QMetaType::QDateTime:
        return Storage::DateTime;
    case QMetaType::QByteArray:
        return Storage::Bytes;
    default:
        return Storage::Other;
    }
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v) {
    bindOne(stmt, index, v, plainTypeId(v));
}

void bindForStep(sqlite3_stmt* stmt, int index, const QVariant& v) {
    bindForStep(stmt, index, v, plainTypeId(v));
}

void bindForStep(sqlite3_stmt* stmt, int index, const QVariant& v, int id) {
    if (id != QMetaType::QString || index < 1) {
        bindOne(stmt, index, v, id);
        return;
    }
    thread_local std::deque<std::string> texts; // by index; growing moves none, so no text bound moves either
    if (texts.size() <= static_cast<size_t>(index))
        texts.resize(static_cast<size_t>(index) + 1);
    std::string& out = texts[static_cast<size_t>(index)];
    const QString& t = *static_cast<const QString*>(v.constData());
    out.resize(static_cast<size_t>(t.size()));
    if (!asciiInto(t, out.data()))
        out = t.toStdString();
    sqlite3_bind_text(stmt, index, out.data(), static_cast<int>(out.size()), SQLITE_STATIC);
}

} // namespace corvasto
