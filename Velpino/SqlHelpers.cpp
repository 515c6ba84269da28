#include "Velpino/SqlHelpers.h"

#include "Corvasto/mField.h"

namespace velpino {

namespace {
const QString Site = QStringLiteral("Velpino");
}

void exec(corvasto::Connection& c, const QString& sql, const QVariantList& params) {
    auto st = c.prepare(sql, Site);
    st.bind(params);
    while (st.step()) {
    }
}

QList<QVariantList> select(corvasto::Connection& c, const QString& sql, const QVariantList& params) {
    auto st = c.prepare(sql, Site);
    st.bind(params);
    QList<QVariantList> rows;
    while (st.step()) {
        QVariantList row;
        for (int i = 0; i < st.columnCount(); ++i)
            row << st.column(i, FieldType::Other);
        rows << row;
    }
    return rows;
}

QStringList columnsOf(corvasto::Connection& c, const QString& table, const QString& schema) {
    QStringList out;
    for (const QVariantList& r : select(
             c,
             QStringLiteral("PRAGMA %1.table_info(%2)").arg(corvasto::quoteIdent(schema), corvasto::quoteIdent(table))))
        out << r.at(1).toString().toUpper();
    return out;
}

} // namespace velpino

namespace velpino {

void insertRow(corvasto::Connection& c, const QString& table, const QVariantMap& values) {
    QStringList names, marks;
    QVariantList params;
    const auto info = select(c, QStringLiteral("PRAGMA main.table_info(%1)").arg(corvasto::quoteIdent(table)));
    for (const QVariantList& col : info) {
        const QString name = col.at(1).toString();
        const bool key =
            col.at(5).toLongLong() > 0 && col.at(2).toString().compare(u"INTEGER", Qt::CaseInsensitive) == 0;
        QVariant v;
        for (auto it = values.begin(); it != values.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                v = it.value();
        if (!v.isValid() && !key)
            v = corvasto::neutralValue(corvasto::fieldTypeOf(col.at(2).toString()));
        if (!v.isValid())
            continue;
        names << corvasto::quoteIdent(name);
        marks << QStringLiteral("?");
        params << v;
    }
    exec(c,
         QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)")
             .arg(corvasto::quoteIdent(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
         params);
}

QStringList splitScript(const QString& script) {
    QStringList out;
    QString current;
    for (int i = 0; i < script.size(); ++i) {
        const QChar ch = script[i];
        if (ch == u'-' && i + 1 < script.size() && script[i + 1] == u'-') {
            while (i < script.size() && script[i] != u'\n')
                ++i;
            current += u'\n';
            continue;
        }
        if (ch == u'\'' || ch == u'"') {
            const int end = script.indexOf(ch, i + 1);
            const int stop = end < 0 ? script.size() - 1 : end;
            current += script.mid(i, stop - i + 1);
            i = stop;
            continue;
        }
        if (ch == u';') {
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
            continue;
        }
        current += ch;
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

} // namespace velpino
