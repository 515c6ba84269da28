/*
 * Feeds values into a prepared SQLite statement and turns its columns back into Qt values. bind
 * follows a plan of the parameters that is worked out once and kept with the statement, and throws
 * DbError when a value is missing. columnOf picks the conversion from the field's declared type,
 * falling back on the storage class SQLite reports; amounts go through storedMoney and dates
 * through dateValue, each trying a quick exact reading before the general one. The error raised
 * for a statement refused after its transaction has failed is also built here.
 */
#include "Corvasto/Connection.h"
#include "Corvasto/ConnectionInternal.h"

#include "platform/Money.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <sqlite3.h>

namespace corvasto {

using detail::bindOne;

namespace {
// As stored (UTF-8): one conversion, straight into the QString.
QString text16(sqlite3_stmt* s, int i) {
    // The text is asked for before its length: the call may convert the value to UTF-8, and the
    // byte count must be that of the converted text.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(s, i)) : QString();
}
} // namespace

Statement::~Statement() {
    if (stmt_)
        sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& o) noexcept
    : stmt_(o.stmt_), sql_(std::move(o.sql_)), site_(std::move(o.site_)), owner_(o.owner_), plan_(std::move(o.plan_)),
      planned_(o.planned_) {
    // Both objects would otherwise finalize the same statement.
    o.stmt_ = nullptr;
}

// What each parameter takes, learnt at the first bind: its names never change.
const std::vector<int>& Statement::parameterPlan() {
    // The plan has one entry per parameter, in SQLite's order from 1: an index into the positional
    // values, or a mark for a named parameter or one of the library's own.
    if (planned_)
        return plan_;
    const int n = sqlite3_bind_parameter_count(stmt_);
    plan_.reserve(static_cast<size_t>(n));
    int next = 0;
    for (int i = 1; i <= n; ++i) {
        const char* raw = sqlite3_bind_parameter_name(stmt_, i);
        // A bare "?" has no name and takes the next positional value; "?3" takes index 2. Numbers
        // skipped in the SQL are nameless too: "?3" alone counts as three parameters, with indexes
        // 0, 1 and 2.
        if (!raw || raw[0] == '?')
            plan_.push_back(raw && raw[1] ? std::atoi(raw + 1) - 1 : next++);
        else
            plan_.push_back(std::strncmp(raw, ":corvasto_", 10) == 0 ? OwnParameter : NamedParameter);
    }
    planned_ = true;
    return plan_;
}

void Statement::bind(const QVariantList& positional, const QVariantMap& named) {
    const std::vector<int>& plan = parameterPlan();
    // The loop below skips the library's own parameters, and a reset keeps bindings, so a value
    // from an earlier run would stay in them. Cleared, they read as NULL until bound, which must
    // therefore happen after this call.
    if (std::find(plan.begin(), plan.end(), OwnParameter) != plan.end())
        sqlite3_clear_bindings(stmt_);
    for (size_t k = 0; k < plan.size(); ++k) {
        const int i = static_cast<int>(k) + 1;
        const int at = plan[k];
        if (at == OwnParameter)
            continue;
        if (at != NamedParameter) {
            // With two values, a parameter of index 2 throws and the message says 3 were expected;
            // values beyond those the plan uses are ignored.
            if (at < 0 || at >= positional.size())
                throw DbError(err::TooFewParameters,
                              QStringLiteral("Parametri insufficienti. Previsto %1.").arg(at + 1), sql_, site_);
            bindOne(stmt_, i, positional.at(at), plainTypeId(positional.at(at)));
            continue;
        }
        const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(stmt_, i));
        bool found = false;
        for (auto it = named.begin(); it != named.end(); ++it) {
            // ":Id" is met by the key ":id" or "id"; the first match in the map's key order wins.
            if (it.key().compare(name, Qt::CaseInsensitive) == 0 ||
                it.key().compare(name.mid(1), Qt::CaseInsensitive) == 0) {
                bindOne(stmt_, i, it.value(), plainTypeId(it.value()));
                found = true;
                break;
            }
        }
        if (!found)
            throw DbError(err::TooFewParameters, QStringLiteral("Parametro mancante: ") + name, sql_, site_);
    }
}

DbError Transaction::refusal(const QString& statement, const QString& site) const {
    // A contention number would make the triage retry a write that can never go through.
    const int n = isContentionNumber(number) ? err::Reserved : number;
    return DbError(n,
                   QStringLiteral("La transazione è stata annullata dopo l'errore %1 (%2): nessuna scrittura è "
                                  "possibile prima del Rollback.")
                       .arg(number)
                       .arg(description),
                   statement, site);
}

void Statement::reset() {
    // The result is not checked because it only repeats a failure of the last step. Bound values
    // survive the reset.
    sqlite3_reset(stmt_);
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

Money storedMoney(double d) {
    // Below 1e11 no two amounts in ten-thousandths share a double: one that reads back exactly is that amount,
    // without the decimal text the general conversion goes through.
    if (std::fabs(d) < 1e11) {
        // 12.34 gives raw 123400, which divides back to the same double and is taken. 0.12345 has
        // a fifth decimal, does not read back, and goes to the general conversion, as does NaN,
        // which fails the range test above.
        const auto raw = std::llround(d * Money::Scale);
        if (static_cast<double>(raw) / Money::Scale == d)
            return Money::fromRaw(raw);
    }
    return Money::fromDouble(d);
}

QVariant moneyValue(double d) {
    return QVariant::fromValue(storedMoney(d));
}

namespace {
// The number the digits of s[from, from + n) write; -1 when one of them is no digit.
int digits(const QString& s, qsizetype from, int n) {
    // The caller makes sure that from + n lies within the text; nothing is checked here.
    int v = 0;
    for (qsizetype i = from; i < from + n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// A date as SQLite's date functions write it, "yyyy-MM-dd" and, at 19 characters, " HH:mm:ss": read digit by digit,
// as the format parser reads it (an impossible day or hour is no date). Null when the text is of another shape.
QVariant storedDate(const QString& s) {
    // The length is tested first, so the fixed positions read below exist.
    if ((s.size() != 10 && s.size() != 19) || s[4] != u'-' || s[7] != u'-')
        return {};
    const int y = digits(s, 0, 4), mo = digits(s, 5, 2), day = digits(s, 8, 2);
    if (y < 0 || mo < 0 || day < 0 || !QDate::isValid(y, mo, day))
        return {};
    const QDate d(y, mo, day);
    if (s.size() == 10)
        return d;
    if (s[10] != u' ' || s[13] != u':' || s[16] != u':')
        return {};
    const int h = digits(s, 11, 2), m = digits(s, 14, 2), sec = digits(s, 17, 2);
    if (h < 0 || m < 0 || sec < 0 || !QTime::isValid(h, m, sec))
        return {};
    return QDateTime(d, QTime(h, m, sec));
}
} // namespace

QVariant dateValue(const QString& s) {
    if (QVariant quick = storedDate(s); quick.isValid())
        return quick;
    // Reached only by text the quick reading refused. When the parser cannot read it either, the
    // result holds an invalid date rather than being an empty QVariant.
    if (s.size() <= 10)
        return QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    // Cutting at 19 characters drops fractions of a second and any zone: "2024-03-05 10:20:30.123"
    // is read as 10:20:30. The ISO attempt takes the form with a T between date and time.
    QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s.left(19), Qt::ISODate);
    return dt;
}

QVariant Statement::columnOf(sqlite3_stmt* stmt_, int i, FieldType t, int storage) {
    // A caller that already knows the storage class passes it; a negative value asks SQLite,
    // before any read below can convert the column and leave its type undefined.
    if (storage < 0)
        storage = sqlite3_column_type(stmt_, i);
    // Tested before the field type, so a NULL number or boolean comes back as an empty QVariant
    // and not as 0 or false.
    if (storage == SQLITE_NULL)
        return {};
    switch (t) {
    case FieldType::Text:
    case FieldType::Memo:
        return text16(stmt_, i);
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
        // Text in a whole-number column is parsed in full, so "12abc" gives 0, where SQLite's own
        // conversion would give 12.
        return storage == SQLITE_TEXT ? QVariant(text16(stmt_, i).toInt())
                                      : QVariant(static_cast<int>(sqlite3_column_int64(stmt_, i)));
    case FieldType::Counter:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, i)));
    case FieldType::Single:
    case FieldType::Double:
        return sqlite3_column_double(stmt_, i);
    case FieldType::Currency:
        return moneyValue(sqlite3_column_double(stmt_, i));
    case FieldType::Boolean:
        // Any nonzero number is true, so both 1 and -1 are.
        return sqlite3_column_int64(stmt_, i) != 0;
    case FieldType::DateTime:
        return dateValue(text16(stmt_, i));
    case FieldType::Other:
        break;
    }
    // Without a declared type, the value keeps the form it was stored in.
    switch (storage) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, i);
    case SQLITE_BLOB:
        // QByteArray copies the bytes, since SQLite's pointer does not outlive the next step or
        // reset.
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)), sqlite3_column_bytes(stmt_, i));
    default:
        return text16(stmt_, i);
    }
}

} // namespace corvasto
