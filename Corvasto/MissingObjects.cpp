/*
 * Lists what one SQLite file lacks of another's structure by turning each schema into a map and
 * taking the difference. objectsOf reads the schema table, then each table's columns, into keys
 * that ignore case; missingObjects opens both files, builds the two maps and returns the written
 * names whose keys the first lacks. Only presence is compared: a column of another type or an
 * index on other columns counts as there.
 */
#include "Corvasto/MissingObjects.h"

#include "Corvasto/Connection.h"
#include "Corvasto/DbError.h"
#include "Corvasto/SqlText.h"

#include <QMap>
#include <QSet>

namespace corvasto {

namespace {

// Each object by kind and upper-case name, a table's columns as "TABLE.COLUMN"; the names as written, for the list.
QMap<QString, QString> objectsOf(Connection& c) {
    QMap<QString, QString> out;
    QStringList tables;
    // Indexes SQLite makes itself for UNIQUE or PRIMARY KEY have null sql and are left out.
    Statement s = c.prepare(QStringLiteral("SELECT type, name FROM main.sqlite_master WHERE name NOT LIKE 'sqlite%' "
                                           "AND (type <> 'index' OR sql IS NOT NULL)"),
                            QStringLiteral("missingObjects"));
    while (s.step()) {
        const QString type = s.column(0, FieldType::Text).toString();
        const QString name = s.column(1, FieldType::Text).toString();
        const QString kind = type == u"table"   ? QStringLiteral("tabella")
                             : type == u"index" ? QStringLiteral("indice")
                             : type == u"view"  ? QStringLiteral("query")
                                                : QString();
        // Triggers end here, so a missing one is not reported.
        if (kind.isEmpty())
            continue;
        // Table "Anni" gives key "tabella ANNI" and value "tabella Anni"; the kind in the key
        // keeps a view from passing for a table.
        out.insert(kind + u' ' + name.toUpper(), kind + u' ' + name);
        if (type == u"table")
            tables << name;
    }
    for (const QString& t : tables) {
        Statement cols = c.prepare(QStringLiteral("PRAGMA main.table_info(%1)").arg(quoteIdent(t)),
                                   QStringLiteral("missingObjects"));
        while (cols.step()) {
            const QString col = cols.column(1, FieldType::Text).toString();
            out.insert(QStringLiteral("campo ") + t.toUpper() + u'.' + col.toUpper(),
                       QStringLiteral("campo ") + t + u'.' + col);
        }
    }
    return out;
}

} // namespace

std::optional<QStringList> missingObjects(const QString& database, const QString& templateDb, const QString& key) {
    try {
        const FileFacts db = factsOf(database), tpl = factsOf(templateDb);
        if (!db.exists || !tpl.exists || (key.isEmpty() && !db.plain) || !tpl.plain)
            return std::nullopt;
        // A key given for a plain file is dropped.
        const auto have = objectsOf(*Connection::open(database, db.plain ? QString() : key, false, false, &db));
        const auto wanted = objectsOf(*Connection::open(templateDb, {}, false, false, &tpl));
        QStringList missing;
        // The map runs in key order, so "campo ANNI.VER" comes before "tabella ANNI".
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
            if (!have.contains(it.key()))
                missing << it.value();
        return missing;
    } catch (const DbError&) {
        // Not an empty list, which would mean nothing is missing.
        return std::nullopt;
    }
}

} // namespace corvasto
