/*
 * Runs scripts and queries on a test database and turns the results into plain text, so that a
 * test can compare whole rows or whole structures as string lists.
 */
#include "TestDb.h"

#include "Velpino/SqlHelpers.h"
#include "platform/Money.h"

namespace velpino_test {

namespace {
// A value as the file stores it: booleans as 0/1, amounts as numbers.
QString stored(const QVariant& v) {
    // Null goes first, or it would end as an empty text like a stored empty string.
    if (!v.isValid() || v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (v.typeId() == qMetaTypeId<Money>())
        return QString::number(v.value<Money>().toDouble());
    return v.toString();
}
} // namespace

void TestDb::run(const QString& script) {
    for (const QString& sql : velpino::splitScript(script))
        db_->Execute(sql);
}

QStringList TestDb::rows(const QString& sql, const QVariantList& params) {
    QStringList out;
    for (const QVariantList& r : velpino::select(*db_, sql, params)) {
        QStringList cols;
        for (const QVariant& v : r)
            cols << stored(v);
        out << cols.join(u'|');
    }
    return out;
}

QStringList TestDb::structure() {
    // An index that SQLite makes by itself has a null sql, and joining null would make the whole
    // line null; hence the coalesce.
    QStringList s = rows(QStringLiteral("SELECT type || ' ' || name || ': ' || coalesce(sql, '') FROM sqlite_master"));
    s.sort();
    return s;
}

} // namespace velpino_test
