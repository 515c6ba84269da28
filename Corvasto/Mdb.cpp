/*
 * Runs SQL for one database file that may share its SQLite connection with others, and copies,
 * links and stores queries between such files. A source given to the open methods is first turned
 * into a full SELECT, with table names qualified where an earlier file on the connection has the
 * same ones, then loaded into a recordset that is registered so that closing can find it. Writes
 * go through a separate path that takes table or row locks before the statement runs and hands
 * them to the engine's transaction when one is open. The connection pointer doubles as the open
 * flag: closing resets it, and the methods that test it raise error 3420. Most public methods wrap
 * their work in merrore::guard, while the inner helpers throw DbError directly.
 */
#include "Corvasto/Mdb.h"

#include "Corvasto/Connection.h"
#include "Corvasto/LockRegistry.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/RecordLock.h"
#include "Corvasto/mQueryDef.h"
#include "Corvasto/mRecordSet.h"
#include "Corvasto/merrore.h"
#include "platform/Dialogs.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <sqlite3.h>

using corvasto::Connection;
using corvasto::DbError;
using corvasto::quoteIdent;
using corvasto::unquote;

namespace {

// Holds the queries saved by CreaQuery. Databases without this table are normal, so readers test
// for it before they select from it.
const QString QueryTable = QStringLiteral("MQUERYDEFS");

// Decides word boundaries for the keyword searches below: in "WHERE_X" the underscore after the
// fifth letter keeps WHERE from being recognised.
bool partOfName(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Skips a literal or quoted name opening at i; the position of its closing character, -1 when it never closes.
int pastQuoted(const QString& s, int i) {
    // A doubled quote needs no special case: in 'it''s' the first call stops at the quote after
    // "it", and the caller's next step sees the following quote as a new opening, which ends at
    // the last one. The net effect is the same as skipping one literal.
    const QChar open = s[i];
    return static_cast<int>(s.indexOf(open == u'[' ? QChar(u']') : open, i + 1));
}

bool opensQuoted(QChar c) {
    return c == u'\'' || c == u'"' || c == u'`' || c == u'[';
}

// Just past the statement's own WHERE (not one of a subquery or inside a literal); -1 when it has none.
int topLevelWhere(const QString& s, int from) {
    // Counts open brackets, so the WHERE of a subquery in a SET clause is met at depth 1 and
    // passed over.
    int depth = 0;
    for (int i = from; i < s.size(); ++i) {
        const QChar c = s[i];
        if (opensQuoted(c)) {
            // Leaves i on the closing character, and the loop's own increment then moves past it.
            if ((i = pastQuoted(s, i)) < 0)
                return -1;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && s.mid(i, 5).compare(QLatin1String("WHERE"), Qt::CaseInsensitive) == 0 &&
                   (i == 0 || !partOfName(s[i - 1])) && (i + 5 >= s.size() || !partOfName(s[i + 5]))) {
            // For "UPDATE T SET A=1 WHERE B=2" the keyword starts at 17, so 22 is returned and the
            // text from there on is " B=2".
            return i + 5;
        }
    }
    return -1;
}

// The `?` placeholders outside literals; -1 when one is numbered (?NNN), whose order cannot be told by counting.
int placeholders(const QString& s) {
    int n = 0;
    for (int i = 0; i < s.size(); ++i) {
        if (opensQuoted(s[i])) {
            if ((i = pastQuoted(s, i)) < 0)
                return -1;
        } else if (s[i] == u'?') {
            // A numbered placeholder may repeat or come out of order, so the split by position in
            // lockRowsOf would pick the wrong values.
            if (i + 1 < s.size() && s[i + 1].isDigit())
                return -1;
            ++n;
        }
    }
    return n;
}

// The statement's first word, after blanks, is `word` (any case).
bool startsWithWord(const QString& s, QStringView word) {
    qsizetype i = 0;
    while (i < s.size() && s[i].isSpace())
        ++i;
    // The word must also end there: "INSERT INTO" passes for INSERT, "INSERTED" does not.
    return s.size() - i >= word.size() && QStringView(s).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
           (s.size() - i == word.size() || !partOfName(s[i + word.size()]));
}

// Looks in the given schema alone, so a table of the same name in another file on the connection
// does not count. Views count as well as tables.
bool tableExists(Connection& c, const QString& schema, const QString& table, const QString& site) {
    auto s = c.prepare(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type IN ('table','view') AND "
                                      "lower(name)=lower(?)")
                           .arg(quoteIdent(schema)),
                       site);
    s.bind({table});
    return s.step();
}

struct ColumnInfo {
    QString name;
    QString type;
    bool pk = false;
};

// Columns of a table; a counter (declared COUNTER or the rowid's INTEGER PRIMARY KEY) reads as LONG, as a
// make-table copy gives it.
std::vector<ColumnInfo> columnsOf(Connection& c, const QString& schema, const QString& table, const QString& site) {
    std::vector<ColumnInfo> cols;
    int pkCount = 0;
    auto s = c.prepare(QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoteIdent(schema), quoteIdent(table)), site);
    while (s.step()) {
        // table_info gives the name in column 1, the declared type in column 2 and in column 5 the
        // column's place in the primary key, which is 0 for a column outside it.
        ColumnInfo ci{s.column(1, FieldType::Text).toString(), s.column(2, FieldType::Text).toString(),
                      s.column(5, FieldType::Long).toInt() > 0};
        pkCount += ci.pk ? 1 : 0;
        cols.push_back(ci);
    }
    // SQLite answers table_info on a missing table with no rows instead of an error, so an empty
    // result is the only sign of it.
    if (cols.empty())
        throw DbError(corvasto::err::NoSuchTable, QStringLiteral("Tabella non trovata: ") + table, {}, site);
    for (auto& ci : cols) {
        // SQLite makes a column the rowid only when it is the sole primary key column and its type
        // is exactly INTEGER. The key count is known only after every column has been read, hence
        // this second pass.
        const bool rowidAlias =
            ci.pk && pkCount == 1 && ci.type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        if (rowidAlias || corvasto::fieldTypeOf(ci.type) == FieldType::Counter)
            ci.type = QStringLiteral("LONG");
    }
    return cols;
}

} // namespace

Mdb::Mdb(MEngine* engine, const QString& path, QObject* ge) : engine_(engine), path_(path), ge_(ge) {}

// Closing by hand first is fine: mClose returns at once when the connection is already gone.
Mdb::~Mdb() {
    mClose();
}

// The lock object is fetched at first use and kept until mClose drops it, so the reference must
// not be kept beyond the closing.
corvasto::RecordLocks& Mdb::locks() {
    if (!locks_)
        locks_ = corvasto::locksFor(path_);
    return *locks_;
}

// Rebuilds the set of names that qualify has to prefix. The main file has nothing before it that
// could hide its tables, and on an unshared connection the set stays empty, which lets qualify
// return its input unchanged.
void Mdb::refreshShadowed() {
    shadowed_.clear();
    if (!conn_ || schema_ == QLatin1String("main") || !conn_->shared())
        return;
    QStringList earlier;
    {
        // database_list follows SQLite's attachment order. With main, db2 and db3 attached, the
        // names gathered for db3 are those before it, and the loop stops at its own entry. The
        // block ends the statement before objectNames is called.
        auto order = conn_->prepare(QStringLiteral("PRAGMA database_list"), QStringLiteral("OpenDatabase"));
        while (order.step()) {
            const QString name = order.column(1, FieldType::Text).toString();
            if (name == schema_)
                break;
            earlier << name;
        }
    }
    QStringList before;
    for (const QString& e : earlier)
        before += conn_->objectNames(e);
    // Names starting with sqlite_ are SQLite's internal objects, present in many files, and are
    // left out. qualify looks names up here in lower case.
    for (const QString& n : conn_->objectNames(schema_))
        if (before.contains(n) && !n.startsWith(QLatin1String("sqlite_")))
            shadowed_ << n;
}

// Copies the statement piece by piece and changes only table names found in shadowed_. With schema
// db2 and INDICI shadowed, "SELECT * FROM INDICI WHERE INDICI.A=1" gets the prefix after FROM
// only; the later INDICI.A still resolves, because a table qualified by schema keeps its own name.
QString Mdb::qualify(const QString& sql) const {
    if (shadowed_.isEmpty())
        return sql;
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|DROP|ALTER)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (ddl.match(sql).hasMatch())
        return sql; // named by executeNow
    const QString prefix = quoteIdent(schema_) + QLatin1Char('.');
    QString out;
    out.reserve(sql.size() + 32);
    const qsizetype n = sql.size();
    // At either end of the text this gives a null character, which differs from a dot, so a name
    // at the edge counts as undotted.
    auto prevSignificant = [&](qsizetype at) {
        for (qsizetype k = at - 1; k >= 0; --k)
            if (!sql[k].isSpace())
                return sql[k];
        return QChar();
    };
    auto nextSignificant = [&](qsizetype at) {
        for (qsizetype k = at; k < n; ++k)
            if (!sql[k].isSpace())
                return sql[k];
        return QChar();
    };
    // Only a word standing where a table goes is named: after FROM, JOIN, INTO or UPDATE, or after a comma in a
    // FROM list. A column sharing a table's name stays as written. Each bracket level keeps its own FROM list.
    static const QStringList tableBefore{QStringLiteral("from"), QStringLiteral("join"), QStringLiteral("into"),
                                         QStringLiteral("update")};
    static const QStringList listEnds{
        QStringLiteral("where"),  QStringLiteral("on"),        QStringLiteral("using"),    QStringLiteral("group"),
        QStringLiteral("order"),  QStringLiteral("having"),    QStringLiteral("limit"),    QStringLiteral("set"),
        QStringLiteral("values"), QStringLiteral("select"),    QStringLiteral("union"),    QStringLiteral("except"),
        QStringLiteral("window"), QStringLiteral("intersect"), QStringLiteral("returning")};
    // One flag per open bracket level. In "FROM A, (SELECT x, y FROM B), INDICI" the bracket
    // pushes a fresh flag, so the comma before y starts no table name; the closing bracket brings
    // back the outer flag, and the comma before INDICI does.
    std::vector<bool> inFromList{false};
    QString lastWord; // the previous word, lower case, when nothing but blanks stands between
    bool afterComma = false;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || (c == u'-' && i + 1 < n && sql[i + 1] == u'-') ||
            (c == u'/' && i + 1 < n && sql[i + 1] == u'*')) {
            qsizetype j = i + 1;
            if (c == u'\'') {
                // Two quotes in a row are part of the literal and are stepped over together; a
                // quote followed by anything else ends it.
                while (j < n && !(sql[j] == u'\'' && !(j + 1 < n && sql[j + 1] == u'\'')))
                    j += sql[j] == u'\'' ? 2 : 1;
                ++j;
                lastWord.clear();
                afterComma = false;
            } else if (c == u'-') {
                while (j < n && sql[j] != u'\n')
                    ++j;
            } else {
                j = sql.indexOf(QStringLiteral("*/"), i + 2);
                j = j < 0 ? n : j + 2;
            }
            // An unclosed literal can leave j one past the end, hence the limit to n here and
            // below.
            out += QStringView(sql).mid(i, std::min(j, n) - i);
            i = std::min(j, n);
            continue;
        }
        QString word;
        bool quoted = false;
        qsizetype j = i;
        if (c == u'"' || c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            const qsizetype end = sql.indexOf(close, i + 1);
            j = end < 0 ? n : end + 1;
            word = sql.mid(i + 1, j - i - 2);
            quoted = true;
        } else if (c.isLetter() || c == u'_') {
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            word = sql.mid(i, j - i);
        } else {
            // The bottom entry is kept even when closing brackets outnumber opening ones, so
            // back() below has an element to read.
            if (c == u'(')
                inFromList.push_back(false);
            else if (c == u')' && inFromList.size() > 1)
                inFromList.pop_back();
            // Blanks leave both markers as they are; any other single character, such as a dot or
            // an operator, ends the effect of the word before it.
            if (!c.isSpace()) {
                afterComma = c == u',';
                lastWord.clear();
            }
            out += c;
            ++i;
            continue;
        }
        const QString lower = word.toLower();
        const bool tablePlace = tableBefore.contains(lastWord) || (afterComma && inFromList.back());
        // A dot before the name means it is qualified already, and a dot after it means the word
        // is itself a qualifier; both stay as written.
        if (tablePlace && shadowed_.contains(lower) && prevSignificant(i) != u'.' && nextSignificant(j) != u'.')
            out += prefix + quoteIdent(word);
        else
            out += QStringView(sql).mid(i, j - i);
        // A quoted word is a name even when it spells a keyword, so [from] neither opens a table
        // list nor makes the next word a table.
        if (!quoted) {
            if (lower == QLatin1String("from") || lower == QLatin1String("join"))
                inFromList.back() = true;
            else if (listEnds.contains(lower))
                inFromList.back() = false;
        }
        lastWord = quoted ? QString() : lower;
        afterComma = false;
        i = j;
    }
    return out;
}

QStringList Mdb::openRecordSets() const {
    QStringList names;
    for (auto* rs : recordsets_)
        names << rs->Name();
    return names;
}

void Mdb::mClose() {
    if (!conn_)
        return;
    // Iterates over a copy, so that a recordset may leave the list while it is being closed.
    const auto open = recordsets_;
    for (mRecordSet* rs : open) {
        platform::dialogs().message(QStringLiteral("La tabella ") + rs->Name() + QStringLiteral(" non è chiusa"));
        rs->mClose();
    }
    // Gives back the attachments counted by Allega. SQLite refuses to detach inside a transaction,
    // so in that case the file stays attached even when its count has reached zero.
    for (const QString& s : linkSchemas_)
        if (--conn_->refs(s) <= 0 && !conn_->inTransaction())
            conn_->detach(s);
    linkSchemas_.clear();
    // The engine is told while conn_ is still set; only afterwards is the connection dropped,
    // which marks this database as closed.
    if (engine_)
        engine_->release(this);
    conn_.reset();
    locks_.reset();
}

// Tries in turn a full statement, a linked table, a table of this file, a stored query, a view of
// this file, and last the bare name. Callers must have checked conn_, as resolvedSource does.
QString Mdb::resolveSource(const QString& source) const {
    if (corvasto::isStatement(source))
        return qualify(source);
    const QString name = unquote(source.trimmed());
    // A link comes before a table of this file with the same name, so after Allega the linked
    // table is the one opened.
    if (const auto link = links_.find(name.toLower()); link != links_.end())
        return QStringLiteral("SELECT * FROM ") + link.value();
    // A table of this file (not a view) is found in SQLite's own copy of the structure, without a statement.
    if (sqlite3_table_column_metadata(conn_->handle(), schema_.toUtf8().constData(), name.toUtf8().constData(), nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr) == SQLITE_OK)
        return QStringLiteral("SELECT * FROM %1.%2").arg(quoteIdent(schema_), quoteIdent(name));
    // A stored query is used only when the file has no table or view of that name. Its text is
    // qualified at each opening, not when it is saved, because the set of shadowed names depends
    // on what the connection holds at the time.
    if (tableExists(*conn_, schema_, QueryTable, QStringLiteral("OpenRecordSet")) &&
        !tableExists(*conn_, schema_, name, QStringLiteral("OpenRecordSet"))) {
        auto s = conn_->prepare(
            QStringLiteral("SELECT Sql FROM %1.%2 WHERE Name = ? COLLATE NOCASE").arg(quoteIdent(schema_), QueryTable),
            QStringLiteral("OpenRecordSet"));
        s.bind({name});
        if (s.step())
            return qualify(s.column(0, FieldType::Memo).toString());
    }
    if (tableExists(*conn_, schema_, name, QStringLiteral("OpenRecordSet")))
        return QStringLiteral("SELECT * FROM %1.%2").arg(quoteIdent(schema_), quoteIdent(name));
    // Nothing in this file matches, so SQLite searches the connection's other schemas itself, and
    // a name unknown there too fails when the statement is prepared.
    return QStringLiteral("SELECT * FROM ") + quoteIdent(name);
}

std::unique_ptr<mRecordSet> Mdb::OpenRecordSet(const QString& sourcetable, bool ReadOnly, bool Progress) {
    return OpenRecordSet(sourcetable, QVariantList{}, ReadOnly, Progress);
}

std::unique_ptr<mRecordSet> Mdb::OpenRecordSet(const QString& sourcetable, const QVariantList& params, bool ReadOnly,
                                               bool Progress) {
    return OpenRecordSetSorted(sourcetable, params, {}, ReadOnly, Progress);
}

std::unique_ptr<mRecordSet> Mdb::OpenRecordSetSorted(const QString& sourcetable, const QVariantList& params,
                                                     const std::function<QString(mRecordSet&)>& sortOf, bool ReadOnly,
                                                     bool Progress) {
    // The source is resolved before the recordset is built, so a closed database or a failed
    // lookup leaves no recordset behind.
    std::unique_ptr<mRecordSet> rs(
        new mRecordSet(this, sourcetable, resolvedSource(sourcetable), params, {}, ReadOnly, Progress));
    openLoaded(*rs, sortOf);
    return rs;
}

// Snapshots are read-only whatever the caller wants, which is why there is no parameter for it;
// the last constructor argument sets them apart from ordinary recordsets.
std::unique_ptr<mRecordSet> Mdb::OpenSnapshot(const QString& sourcetable, const QVariantList& params, bool Progress) {
    std::unique_ptr<mRecordSet> rs(
        new mRecordSet(this, sourcetable, resolvedSource(sourcetable), params, {}, true, Progress, true));
    openLoaded(*rs);
    return rs;
}

QString Mdb::resolvedSource(const QString& sourcetable) const {
    return merrore::guard([&] {
        if (!conn_)
            throw DbError(3420, QStringLiteral("Oggetto non valido o non più impostato."), sourcetable,
                          QStringLiteral("OpenRecordSet"));
        return resolveSource(sourcetable);
    });
}

// Takes the query's own text instead of looking its name up, and passes the values by name through
// bound(), leaving the positional list empty.
std::unique_ptr<mRecordSet> Mdb::OpenRecordSetQdf(const mQueryDef& qdf, bool ReadOnly, bool Progress) {
    std::unique_ptr<mRecordSet> rs(
        new mRecordSet(this, qdf.Name(), qualify(qdf.Sql()), {}, qdf.bound(), ReadOnly, Progress));
    openLoaded(*rs);
    return rs;
}

// Registration comes after a successful load, so mClose does not warn about a recordset that
// failed to open. The registered address stays valid when the caller's unique_ptr is moved, since
// the object itself does not move.
void Mdb::openLoaded(mRecordSet& rs, const std::function<QString(mRecordSet&)>& sortOf) {
    try {
        rs.load(sortOf);
    } catch (const DbError&) {
        rs.db_ = nullptr; // never opened: nothing to close, nothing to warn about
        throw;
    }
    registerRs(&rs);
}

// Adds the error triage around executeNow, which throws DbError as it is.
void Mdb::Execute(const QString& Sql, const QVariantList& params) {
    merrore::guard([&] { executeNow(Sql, params, {}); });
}

// Gives true when each row the condition selects is locked by this program, which includes
// selecting none, and false when the rows cannot be worked out, so that the caller treats the
// whole table as locked. A row held elsewhere throws. Only locks newly acquired here are added to
// `taken`.
bool Mdb::lockRowsOf(const QString& text, const QString& tableRef, int from, const QString& table,
                     const QVariantList& params, const QVariantMap& named, std::vector<QString>& taken) {
    const int where = topLevelWhere(text, from);
    if (where < 0)
        return false;
    const QString condition = text.mid(where);
    const int all = placeholders(text);
    const int own = placeholders(condition);
    // Unbalanced quotes, numbered placeholders or too few values make the split below unreliable,
    // so row locking is given up.
    if (all < 0 || own < 0 || params.size() < all)
        return false;
    std::vector<qint64> rowids;
    try {
        auto s = conn_->prepare(QStringLiteral("SELECT rowid FROM ") + tableRef + QStringLiteral(" WHERE ") + condition,
                                QStringLiteral("Execute"));
        // The condition's values are the last ones. For "UPDATE T SET A=?, B=? WHERE C=?" there
        // are 3 placeholders, 1 of them in the condition, so mid(2, 1) passes just the third
        // value.
        s.bind(params.mid(all - own, own), named);
        while (s.step())
            rowids.push_back(sqlite3_column_int64(s.handle(), 0));
    } catch (const DbError&) {
        return false; // a source without rowids: the whole table it is
    }
    corvasto::RecordLocks& l = locks();
    for (qint64 rowid : rowids) {
        const QString key = QString::number(rowid);
        // A lock held before this statement must stay out of `taken`, or it would be released
        // along with the statement's own.
        if (corvasto::onLocks(l, [&] { return l.holds(table, key); }))
            continue; // this program's already
        if (corvasto::onLocks(l, [&] { return l.tryLock(table, key); })) {
            taken.push_back(key);
            continue;
        }
        // All rows or none: the locks gained so far are given back before the error goes out, so
        // that a waiting statement does not block others. Those held from before are kept.
        corvasto::onLocks(l, [&] {
            for (const QString& k : taken)
                l.unlock(table, k);
        });
        taken.clear();
        throw DbError(corvasto::err::Locked,
                      QStringLiteral("Impossibile aggiornare: il record è bloccato da un altro utente."), text,
                      QStringLiteral("Execute"))
            .waitingFor({corvasto::LockTarget::Kind::Record, {path_}, table, key});
    }
    return true;
}

// An insert takes the short way and returns early. Anything else is given its schema if it creates
// or drops, locked if it updates or deletes, then prepared, bound and stepped to the end.
void Mdb::executeNow(const QString& sql, const QVariantList& params, const QVariantMap& named) {
    const QString site = QStringLiteral("Execute");
    if (!conn_)
        throw DbError(3420, QStringLiteral("Oggetto non valido o non più impostato."), sql, site);
    QString text = qualify(sql);
    // An insert (the rows a save writes, one after another) creates nothing, takes no table lock and is kept
    // prepared for the next one.
    if (startsWithWord(text, u"INSERT")) {
        auto s = conn_->reuseWrite(text, site, schema_);
        s->bind(params, named);
        while (s->step()) {
        }
        return;
    }
    // New objects go into this file, and a dropped one is this file's, not the connection's first one's.
    static const QRegularExpression create(
        QStringLiteral("^(\\s*CREATE\\s+(?:UNIQUE\\s+)?(?:TABLE|VIEW|INDEX|TRIGGER)\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?)"
                       "(?![^\\s(]*\\.)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drop(
        QStringLiteral("^(\\s*DROP\\s+(?:TABLE|VIEW|INDEX|TRIGGER)\\s+(?:IF\\s+EXISTS\\s+)?)(?![^\\s;]*\\.)"),
        QRegularExpression::CaseInsensitiveOption);
    // Decided before the schema is inserted, because the patterns are meant for names that carry
    // none.
    const bool ddl = create.match(text).hasMatch() || drop.match(text).hasMatch();
    // With schema db2, "CREATE TABLE T (A LONG)" creates db2.T; without the prefix SQLite would
    // create it in main. For an index the schema goes on the index's name, not on the table after
    // ON, as SQLite's syntax requires.
    if (schema_ != QLatin1String("main")) {
        text.replace(create, QStringLiteral("\\1") + quoteIdent(schema_) + QLatin1Char('.'));
        text.replace(drop, QStringLiteral("\\1") + quoteIdent(schema_) + QLatin1Char('.'));
    }

    // A write on rows that another program holds in edit waits for them (the table lock excludes record locks).
    // While another program holds records of the table, a statement with a condition locks only the rows it
    // touches, so that records held elsewhere stop only the writes that reach them.
    static const QRegularExpression write(QStringLiteral("^\\s*(?:UPDATE(?:\\s+OR\\s+\\w+)?|DELETE\\s+FROM)\\s+((?:\\S+"
                                                         "\\.)?(\"[^\"]+\"|\\[[^\\]]+\\]|`[^`]+`|[^\\s(;]+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Group 1 is the table as written, schema included, and serves for the row query; group 2 is
    // the name alone, under which the locks are kept.
    const auto m = write.match(text);
    QString table;
    std::vector<QString> rowsTaken; // record locks taken for this statement alone
    if (m.hasMatch()) {
        table = unquote(m.captured(2));
        corvasto::RecordLocks& l = locks();
        // When this program already holds the table lock there is nothing to take, and nothing to
        // release for this statement either.
        if (!l.holdsTable(table)) {
            if (corvasto::onLocks(l, [&] { return l.tryLockTable(table); })) {
                // The action shares ownership of the lock object, so it can still release the lock
                // if this database is closed before the transaction ends.
                auto held = locks_;
                engine_->afterTransaction(
                    [held, table] { corvasto::onLocks(*held, [&] { held->unlockTable(table); }); });
            } else if (!lockRowsOf(text, m.captured(1), static_cast<int>(m.capturedEnd(0)), table, params, named,
                                   rowsTaken)) {
                throw DbError(
                    corvasto::err::Locked,
                    QStringLiteral("Impossibile aggiornare: la tabella %1 è bloccata da un altro utente.").arg(table),
                    sql, site)
                    .waitingFor({corvasto::LockTarget::Kind::Table, {path_}, table, {}});
            }
        }
    }
    // Rows locked for the statement: held to the end of the transaction it belongs to, released now without one.
    const auto releaseRows = qScopeGuard([&] {
        // Runs on every way out, errors in preparing or stepping included. The statement is
        // declared later and therefore destroyed first, so the rows are let go only after it has
        // ended.
        if (rowsTaken.empty())
            return;
        // This code runs in a destructor, where an escaping exception would end the program.
        try {
            // Other programs must not edit these rows while the change can still be rolled back,
            // so the engine keeps the locks until the transaction is over.
            if (engine_ && engine_->transactionLevel() > 0) {
                for (const QString& k : rowsTaken)
                    engine_->holdUntilEnd(locks_, path_, table, k);
            } else {
                corvasto::onLocks(*locks_, [&] {
                    for (const QString& k : rowsTaken)
                        locks_->unlock(table, k);
                });
            }
        } catch (const DbError&) {
            // the lock file failed: the system drops the locks with the program
        }
    });

    sqlite3_stmt* stmt = nullptr;
    const char16_t* tail = nullptr;
    // The length is in bytes, two for each UTF-16 unit. SQLite compiles the first statement only
    // and sets tail just after it.
    const int rc = sqlite3_prepare16_v2(conn_->handle(), text.utf16(), static_cast<int>(text.size() * 2), &stmt,
                                        reinterpret_cast<const void**>(&tail));
    if (rc != SQLITE_OK) {
        if (stmt)
            sqlite3_finalize(stmt);
        throw conn_->error(rc, sql, site, schema_);
    }
    // The handle passes to the Statement before the tail is examined, so the code below need not
    // finalize it on an error.
    corvasto::Statement s(stmt, text, site, conn_.get());
    // In "DELETE FROM A; DELETE FROM B" the tail holds the second statement; the whole text is
    // refused before the first has run, instead of silently dropping the rest.
    if (tail && !QString::fromUtf16(tail).trimmed().isEmpty() && QString::fromUtf16(tail).trimmed() != u";")
        throw DbError(3142, QStringLiteral("Caratteri trovati dopo la fine dell'istruzione SQL."), sql, site);
    s.bind(params, named);
    while (s.step()) {
    }
    // A created or dropped table can add or remove a name that an earlier file also has.
    if (ddl)
        refreshShadowed();
}

// Finds where a copy is to be written: this database, another one open in the engine, or a
// connection opened for the occasion. Reusing an open database keeps the copy within its
// transaction. The result shares ownership of the connection, so a temporary one lives as long as
// the Target does.
Mdb::Target Mdb::target(const QString& path, bool create) {
    if (!conn_)
        throw DbError(3420, QStringLiteral("Oggetto non valido o non più impostato."), {}, QStringLiteral("CopiaRs"));
    const QString c = corvasto::canonicalPath(path);
    if (c == path_)
        return {conn_, schema_, this};
    if (Mdb* open = engine_ ? engine_->findOpen(c) : nullptr)
        return {open->conn_, open->schema_, open};
    if (!QFileInfo::exists(path)) {
        if (!create || !engine_ || !engine_->MCreateDatabase(path))
            throw DbError(corvasto::err::FileNotFound, QStringLiteral("Impossibile trovare il file '%1'.").arg(path));
    }
    const QString key = corvasto::isPlainFile(path) ? QString() : MEngine::sessionPassword();
    // On a connection opened just for this file its schema is main, and the null last member says
    // that no open Mdb stands behind it.
    return {Connection::open(path, key, false, false), QStringLiteral("main"), nullptr};
}

void Mdb::makeCopy(const Target& t, const QString& table) {
    const QString site = QStringLiteral("CreaRs");
    // The source's columns are read before the destination is touched, so a missing source table
    // throws while the old copy still exists.
    const auto cols = columnsOf(*conn_, schema_, table, site);
    QStringList defs;
    for (const auto& c : cols) {
        const FieldType ft = corvasto::fieldTypeOf(c.type);
        // Only name, type and collation are carried over; keys, indexes, defaults and constraints
        // are not. A column declared without a type becomes BLOB, and text columns compare without
        // regard to ASCII case.
        defs << quoteIdent(c.name) + QLatin1Char(' ') + (c.type.isEmpty() ? QStringLiteral("BLOB") : c.type) +
                    ((ft == FieldType::Text || ft == FieldType::Memo) ? QStringLiteral(" COLLATE NOCASE") : QString());
    }
    const QString qualified = quoteIdent(t.schema) + QLatin1Char('.') + quoteIdent(table);
    t.conn->exec(QStringLiteral("DROP TABLE IF EXISTS ") + qualified, site);
    t.conn->exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(qualified, defs.join(QStringLiteral(", "))), site);
}

bool Mdb::CreaRs(const QString& dbdest, const QString& sourcetable, const QString& NomeCampo) {
    Q_UNUSED(NomeCampo);
    return merrore::guard([&] {
        const Target t = target(dbdest, true);
        // makeCopy drops the destination table first, which in the same file would be the source
        // itself.
        if (t.open == this)
            throw DbError(3002, QStringLiteral("Il database di destinazione è quello di origine."), {},
                          QStringLiteral("CreaRs"));
        makeCopy(t, sourcetable);
        return true;
    });
}

bool Mdb::CopiaRs(const QString& dbdest, const QString& sourcetable, const QString& f1, const QVariant& v1,
                  const QString& f2, const QVariant& v2, const QString& f3, const QVariant& v3) {
    const QString site = QStringLiteral("CopiaRs");
    return merrore::guard([&] {
        const Target t = target(dbdest, true);
        if (t.open == this)
            throw DbError(3002, QStringLiteral("Il database di destinazione è quello di origine."), {}, site);
        // An existing table is kept and the rows are added to it; unlike CreaRs, this does not
        // empty it.
        if (!tableExists(*t.conn, t.schema, sourcetable, site))
            makeCopy(t, sourcetable);

        QStringList where;
        QVariantList values;
        for (const auto& [f, v] : {std::pair{f1, v1}, std::pair{f2, v2}, std::pair{f3, v3}}) {
            // An empty field name means no condition. With f1 "Anno" and v1 2020 and the others
            // empty, the filter is one comparison of Anno with 2020; several conditions are joined
            // by AND, and none copies the whole table.
            if (f.isEmpty())
                continue;
            where << quoteIdent(f) + QStringLiteral(" = ?");
            values << v;
        }
        QString select = QStringLiteral("SELECT * FROM %1.%2").arg(quoteIdent(schema_), quoteIdent(sourcetable));
        if (!where.isEmpty())
            select += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        auto read = conn_->prepare(select, site);
        read.bind(values);

        // Columns matched by name: those the destination has.
        QStringList destCols;
        for (const auto& c : columnsOf(*t.conn, t.schema, sourcetable, site))
            destCols << c.name.toLower();
        std::vector<int> picked;
        QStringList names;
        for (int i = 0; i < read.columnCount(); ++i) {
            const QString n = QString::fromUtf8(sqlite3_column_name(read.handle(), i));
            // Source columns that the destination lacks are skipped, and destination columns not
            // named in the insert take their default. picked and names grow together, so each
            // value lines up with its column.
            if (destCols.contains(n.toLower())) {
                picked.push_back(i);
                names << quoteIdent(n);
            }
        }
        // The selection is read to its end before any write, so no read is in progress when the
        // destination's transaction begins. The price is that all the rows are in memory at once.
        std::vector<QVariantList> rows;
        while (read.step()) {
            QVariantList row;
            for (int i : picked)
                row << read.column(i, FieldType::Other);
            rows.push_back(row);
        }
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        // If the destination is already in a transaction, the inserts join it and its owner
        // decides their fate. Otherwise one is opened here, so that either all rows arrive or
        // none.
        const bool own = !t.conn->inTransaction();
        if (own)
            t.conn->exec(QStringLiteral("BEGIN IMMEDIATE"), site);
        try {
            auto ins = t.conn->prepare(QStringLiteral("INSERT INTO %1.%2 (%3) VALUES (%4)")
                                           .arg(quoteIdent(t.schema), quoteIdent(sourcetable),
                                                names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                       site);
            for (const auto& row : rows) {
                ins.bind(row);
                ins.step();
                // SQLite accepts new values only on a statement that has been reset.
                ins.reset();
            }
            if (own)
                t.conn->exec(QStringLiteral("COMMIT"), site);
        } catch (const DbError&) {
            // SQLite may already have ended the transaction by itself, for instance on a full
            // disk. The plain call ignores its own result, so the error passed on is the one that
            // stopped the copy.
            if (own && t.conn->inTransaction())
                sqlite3_exec(t.conn->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        return true;
    });
}

// Makes a table of another file readable under its own name here. An unknown table is refused
// before the link is recorded.
void Mdb::Allega(const QString& NomeDatabase, const QString& Tabella) {
    const QString site = QStringLiteral("Allega");
    merrore::guard([&] {
        if (!conn_)
            throw DbError(3420, QStringLiteral("Oggetto non valido o non più impostato."), {}, site);
        QString schema = conn_->schemaOf(NomeDatabase);
        if (schema.isEmpty()) {
            const QString key = corvasto::isPlainFile(NomeDatabase) ? QString() : MEngine::sessionPassword();
            // The counter is shared by all databases of the program, so two attachments made here
            // do not get the same schema name.
            static int seq = 0;
            schema = conn_->attach(NomeDatabase, key, QStringLiteral("link%1").arg(++seq));
            // The count and the list change together, because mClose lowers the count once for
            // each entry in the list.
            ++conn_->refs(schema);
            linkSchemas_ << schema;
        }
        if (!tableExists(*conn_, schema, Tabella, site))
            throw DbError(corvasto::err::NoSuchTable, QStringLiteral("Tabella non trovata: ") + Tabella, {}, site);
        const QString qualified = quoteIdent(schema) + QLatin1Char('.') + quoteIdent(Tabella);
        // The key is lower case because resolveSource searches that way; linking the same name
        // again replaces the earlier target.
        links_.insert(Tabella.toLower(), qualified);
        // SQLite looks in temp before main, so the view also serves names inside full statements.
        // On a shared connection it would hide that name from every database attached there, so
        // the link then works only for a source given as a bare name.
        if (!conn_->shared()) {
            // The link shadows a table of that name here for the SQL run on this database, without touching it.
            conn_->exec(QStringLiteral("DROP VIEW IF EXISTS temp.") + quoteIdent(Tabella), site);
            conn_->exec(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2").arg(quoteIdent(Tabella), qualified),
                        site);
        }
    });
}

// Gives the text of a stored query, or failing that the SELECT behind a view of this file. The
// text comes back unqualified; OpenRecordSetQdf qualifies it when it is run.
QString Mdb::QueryDefsSql(const QString& NomeQuery) {
    const QString site = QStringLiteral("QueryDefsSql");
    return merrore::guard([&] {
        if (!conn_)
            throw DbError(3420, QStringLiteral("Oggetto non valido o non più impostato."), {}, site);
        if (tableExists(*conn_, schema_, QueryTable, site)) {
            auto s = conn_->prepare(QStringLiteral("SELECT Sql FROM %1.%2 WHERE Name = ? COLLATE NOCASE")
                                        .arg(quoteIdent(schema_), QueryTable),
                                    site);
            s.bind({NomeQuery});
            if (s.step())
                return s.column(0, FieldType::Memo).toString();
        }
        auto v =
            conn_->prepare(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type='view' AND lower(name)=lower(?)")
                               .arg(quoteIdent(schema_)),
                           site);
        v.bind({NomeQuery});
        if (!v.step())
            throw DbError(corvasto::err::ItemNotFound,
                          QStringLiteral("Elemento non trovato nell'insieme: query %1.").arg(NomeQuery), {}, site);
        static const QRegularExpression head(
            QStringLiteral(
                "^\\s*CREATE\\s+(?:TEMP\\w*\\s+)?VIEW\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(?:\"[^\"]*\"|\\[[^\\]]*\\]|"
                "`[^`]*`|\\S+)\\s*(?:\\([^)]*\\)\\s*)?AS\\s+"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        // The pattern is anchored at the start, so only the heading goes: "CREATE VIEW Q AS SELECT
        // A FROM T" gives "SELECT A FROM T".
        return v.column(0, FieldType::Memo).toString().remove(head).trimmed();
    });
}

void Mdb::CreaQuery(const QString& NomeQuery, const QString& Sql) {
    const QString site = QStringLiteral("CreaQuery");
    merrore::guard([&] {
        if (!conn_)
            throw DbError(3420, QStringLiteral("Oggetto non valido o non più impostato."), {}, site);
        const QString t = quoteIdent(schema_) + QLatin1Char('.') + QueryTable;
        // The collation on Name makes the delete below match in any case, so saving "q1" replaces
        // "Q1". The word TEXT in the second type matters to SQLite, which gives text affinity to a
        // type containing it; MEMO alone would be numeric.
        conn_->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Name TEXT(64) PRIMARY KEY COLLATE NOCASE, "
                                   "Sql MEMO TEXT)")
                        .arg(t),
                    site);
        auto del = conn_->prepare(QStringLiteral("DELETE FROM %1 WHERE Name = ?").arg(t), site);
        del.bind({NomeQuery});
        del.step();
        auto ins = conn_->prepare(QStringLiteral("INSERT INTO %1 (Name, Sql) VALUES (?, ?)").arg(t), site);
        ins.bind({NomeQuery, Sql});
        ins.step();
    });
}

std::unique_ptr<mQueryDef> Mdb::mQueryDefs(const QString& NomeQuery) {
    const QString sql = QueryDefsSql(NomeQuery);
    // The statement is prepared only to learn its parameters and is not stepped.
    QStringList names = merrore::guard([&] {
        QStringList n;
        auto s = conn_->prepare(sql, QStringLiteral("mQueryDefs"));
        // SQLite numbers parameters from 1 and gives a repeated name a single number, so each name
        // is listed once. Plain placeholders have no name and numbered ones begin with a question
        // mark; both are skipped. The prefix is cut off: ":Codice" gives "Codice".
        for (int i = 1; i <= sqlite3_bind_parameter_count(s.handle()); ++i) {
            const char* raw = sqlite3_bind_parameter_name(s.handle(), i);
            if (raw && raw[0] != '?')
                n << QString::fromUtf8(raw + 1);
        }
        return n;
    });
    return std::make_unique<mQueryDef>(NomeQuery, sql, names);
}
