#include "Velpino/Structure.h"

#include "Corvasto/SqlText.h"
#include "Velpino/SqlHelpers.h"

#include <QRegularExpression>

namespace velpino {

namespace {

QString unquoteName(const QString& token) {
    // Two characters at least, or a lone quote would count as both its opening and its closing.
    if (token.size() >= 2) {
        const QChar a = token.front(), b = token.back();
        if ((a == u'"' && b == u'"') || (a == u'`' && b == u'`') || (a == u'[' && b == u']') ||
            (a == u'\'' && b == u'\''))
            return token.mid(1, token.size() - 2);
    }
    return token;
}

// The first token of a definition: a quoted name or a run up to a blank or a parenthesis.
QString firstToken(const QString& def) {
    if (def.isEmpty())
        return {};
    const QChar q = def.front();
    if (q == u'"' || q == u'`' || q == u'\'' || q == u'[') {
        const QChar close = q == u'[' ? QChar(u']') : q;
        const int end = def.indexOf(close, 1);
        // With no closing quote the whole definition is the token.
        return end < 0 ? def : def.left(end + 1);
    }
    int i = 0;
    while (i < def.size() && !def[i].isSpace() && def[i] != u'(')
        ++i;
    return def.left(i);
}

} // namespace

// Cuts at the commas outside inner parentheses. From CREATE TABLE T (A INTEGER, B NUMERIC(10,2),
// PRIMARY KEY (A)) come the columns "A INTEGER" and "B NUMERIC(10,2)" and the constraint "PRIMARY
// KEY (A)": the comma in (10,2) is met at depth 1 and stays in the text.
CreateBody splitCreateTable(const QString& sql) {
    CreateBody body;
    const int open = sql.indexOf(u'(');
    if (open < 0)
        return body;
    QString part;
    int depth = 0;
    auto flush = [&] {
        const QString p = part.simplified();
        part.clear();
        if (p.isEmpty())
            return;
        // firstToken keeps the quotes, so a column written as "Check" does not match the word
        // CHECK and stays a column.
        static const QStringList constraintWords = {QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                                    QStringLiteral("UNIQUE"), QStringLiteral("CHECK"),
                                                    QStringLiteral("FOREIGN")};
        (constraintWords.contains(firstToken(p).toUpper()) ? body.constraints : body.columns).append(p);
    };
    for (int i = open + 1; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            while (i < sql.size() && sql[i] != u'\n')
                ++i;
            // A blank takes the comment's place, so that the words on its two sides stay apart.
            part += u' ';
            continue;
        }
        if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 1;
            part += u' ';
            continue;
        }
        // Quoted text is taken over whole: a comma or parenthesis in a name or a default value
        // must not split the definition or change the depth.
        if (c == u'"' || c == u'\'' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            const int end = sql.indexOf(close, i + 1);
            const int stop = end < 0 ? sql.size() - 1 : end;
            part += sql.mid(i, stop - i + 1);
            i = stop;
            continue;
        }
        if (c == u'(')
            ++depth;
        if (c == u')') {
            // At depth 0 this parenthesis closes the body. What follows it, such as WITHOUT ROWID,
            // is not read.
            if (depth == 0) {
                flush();
                break;
            }
            --depth;
        }
        if (c == u',' && depth == 0) {
            flush();
            continue;
        }
        part += c;
    }
    return body;
}

// Both "Nome"  varchar(20), with its quotes and two blanks, and nome VARCHAR(20) become NOME
// VARCHAR(20), so they compare as equal.
QString normalised(const QString& definition) {
    const QString d = definition.simplified();
    const QString token = firstToken(d);
    return (unquoteName(token) + d.mid(token.size())).toUpper();
}

// The pointer leads into the columns list itself, so it holds only while that list is neither
// changed nor destroyed. Structure's table and view give back pointers of the same kind.
const ColumnDef* TableDef::column(const QString& n) const {
    for (const ColumnDef& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const TableDef* Structure::table(const QString& n) const {
    for (const TableDef& t : tables)
        if (t.name.compare(n, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QList<IndexDef> Structure::indexesOf(const QString& t) const {
    QList<IndexDef> out;
    for (const IndexDef& i : indexes)
        if (i.table.compare(t, Qt::CaseInsensitive) == 0)
            out.append(i);
    return out;
}

const ViewDef* Structure::view(const QString& n) const {
    for (const ViewDef& v : views)
        if (v.name.compare(n, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

Structure readStructure(Mdb& db) {
    Structure st;
    // Indexes that SQLite makes by itself for PRIMARY KEY and UNIQUE have no sql and drop out
    // here; they are already among the table's constraints. The underscore is escaped because LIKE
    // would otherwise take it for any character.
    const auto master = select(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                                  "WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                                  "ORDER BY rowid"));
    for (const QVariantList& m : master) {
        const QString type = m.at(0).toString();
        const QString name = m.at(1).toString();
        const QString sql = m.at(3).toString();
        if (type == u"table") {
            TableDef t;
            t.name = name;
            t.sql = sql;
            const CreateBody body = splitCreateTable(sql);
            t.constraints = body.constraints;
            for (const QString& def : body.columns) {
                ColumnDef col;
                col.name = unquoteName(firstToken(def));
                col.definition = def;
                t.columns.append(col);
            }
            st.tables.append(t);
        } else if (type == u"index") {
            // The columns stay empty here and are filled by the last loop, from index_info.
            st.indexes.append({name,
                               m.at(2).toString(),
                               sql,
                               {},
                               sql.simplified().startsWith(QStringLiteral("CREATE UNIQUE"), Qt::CaseInsensitive)});
        } else if (type == u"view") {
            st.views.append({name, sql});
        }
    }
    // A second pass, because the type and NOT NULL are taken as SQLite understood them and not
    // parsed from the definition's text. Rows are matched to columns by name.
    for (TableDef& t : st.tables) {
        int keyColumns = 0;
        QString keyColumn, keyType;
        for (const QVariantList& info :
             select(db, QStringLiteral("PRAGMA table_info(%1)").arg(corvasto::quoteIdent(t.name)))) {
            // cid, name, type, notnull, dflt_value, pk
            const QString name = info.at(1).toString();
            for (ColumnDef& col : t.columns)
                if (col.name.compare(name, Qt::CaseInsensitive) == 0) {
                    col.declaredType = info.at(2).toString();
                    col.notNull = info.at(3).toInt() != 0;
                }
            if (info.at(5).toInt() > 0) {
                ++keyColumns;
                keyColumn = name;
                keyType = info.at(2).toString();
            }
        }
        // SQLite makes a key the rowid's alias only when it is a single column declared exactly
        // INTEGER. A key declared INT, or one of two columns, leaves counter false.
        if (keyColumns == 1 && keyType.compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0)
            for (ColumnDef& col : t.columns)
                col.counter = col.counter || col.name.compare(keyColumn, Qt::CaseInsensitive) == 0;
    }
    for (IndexDef& i : st.indexes)
        for (const QVariantList& info :
             select(db, QStringLiteral("PRAGMA index_info(%1)").arg(corvasto::quoteIdent(i.name))))
            i.columns.append(info.at(2).toString()); // seqno, cid, name
    return st;
}

} // namespace velpino
