#include "Velpino/SqlHelpers.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/SqlText.h"
#include "Corvasto/mRecordSet.h"

namespace velpino {

namespace {
// Closes the recordset however its reading ends: one left open is reported to the user when it goes.
template <class F> auto reading(std::unique_ptr<mRecordSet> rs, F&& read) {
    try {
        auto result = read(*rs);
        rs->mClose();
        return result;
    } catch (...) {
        rs->mClose();
        throw;
    }
}
} // namespace

QList<QVariantList> select(Mdb& db, const QString& sql, const QVariantList& params) {
    return reading(db.OpenRecordSet(sql, params, true), [](mRecordSet& rs) {
        QList<QVariantList> rows;
        for (; !rs.Eof(); rs.MoveNext()) {
            QVariantList row;
            for (int i = 0; i < rs.mFields().Count(); ++i)
                row << rs.mFields().Item(i).Value();
            rows << row;
        }
        return rows;
    });
}

QStringList columnsOf(Mdb& db, const QString& table) {
    QStringList out;
    for (const QVariantList& r : select(db, QStringLiteral("PRAGMA table_info(%1)").arg(corvasto::quoteIdent(table))))
        out << r.at(1).toString().toUpper();
    return out;
}

QList<QVariantMap> rowsOf(Mdb& db, const QString& table) {
    const QStringList columns = columnsOf(db, table);
    QList<QVariantMap> out;
    // A SELECT with an empty column list would be a syntax error, so a table that is not there
    // ends here.
    if (columns.isEmpty())
        return out;
    QStringList quoted;
    for (const QString& c : columns)
        quoted << corvasto::quoteIdent(c);
    for (const QVariantList& r : select(
             db,
             QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(QStringLiteral(", ")), corvasto::quoteIdent(table)))) {
        QVariantMap row;
        for (qsizetype i = 0; i < columns.size(); ++i)
            row.insert(columns[i], r.value(i));
        out << row;
    }
    return out;
}

void insertRow(Mdb& db, const QString& table, const QVariantMap& values) {
    // WHERE 0 matches no row: the recordset brings just the table's fields for AddNew.
    reading(db.OpenRecordSet(QStringLiteral("SELECT * FROM %1 WHERE 0").arg(corvasto::quoteIdent(table))),
            [&](mRecordSet& rs) {
                rs.AddNew();
                for (auto it = values.begin(); it != values.end(); ++it)
                    if (rs.mFields().indexOf(it.key()) >= 0)
                        rs.setValue(it.key(), it.value());
                rs.Update();
                return true;
            });
}

QStringList splitScript(const QString& script) {
    QStringList out;
    QString current;
    for (int i = 0; i < script.size(); ++i) {
        const QChar ch = script[i];
        if (ch == u'-' && i + 1 < script.size() && script[i + 1] == u'-') {
            while (i < script.size() && script[i] != u'\n')
                ++i;
            // The line break stands in for the comment, so that the words around it do not run
            // together.
            current += u'\n';
            continue;
        }
        // Quoted text is copied whole, so the semicolon in 'a;b' ends nothing. A doubled quote, as
        // in 'l''anno', is read as two adjacent quoted runs and comes out unchanged.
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
    // The last statement may lack its semicolon.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

} // namespace velpino
