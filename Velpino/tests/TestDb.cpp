#include "TestDb.h"

#include "Velpino/SqlHelpers.h"

namespace velpino_test {

void TestDb::run(const QString& script) {
    for (const QString& sql : velpino::splitScript(script))
        velpino::exec(*c_, sql);
}

QStringList TestDb::rows(const QString& sql, const QVariantList& params) {
    QStringList out;
    for (const QVariantList& r : velpino::select(*c_, sql, params)) {
        QStringList cols;
        for (const QVariant& v : r)
            cols << (v.isValid() ? v.toString() : QStringLiteral("<null>"));
        out << cols.join(u'|');
    }
    return out;
}

QStringList TestDb::structure() {
    QStringList s = rows(QStringLiteral("SELECT type || ' ' || name || ': ' || coalesce(sql, '') FROM sqlite_master"));
    s.sort();
    return s;
}

} // namespace velpino_test
