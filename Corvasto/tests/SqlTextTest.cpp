// Names written into SQL, record sources told from statements, and the values the library binds as they are.

#include "DbFixture.h"

#include "Corvasto/SqlText.h"
#include "platform/Money.h"

#include <QDate>
#include <QPoint>

namespace {

using corvasto::hasKeyword;
using corvasto::isFieldValue;
using corvasto::isStatement;
using corvasto::quoteIdent;
using corvasto::quoteName;
using corvasto::unquote;

// Two ways of quoting the same text. quoteIdent takes it whole as one name, doubles the grave
// accents inside it and keeps dots, blanks and brackets. quoteName reads it as a path: it splits
// at the dots outside quotes, drops the blanks around each part and its old quotes, then quotes
// each part.
TEST(SqlText, NamesAreQuotedSoThatNoNameChangesTheStatement) {
    const struct {
        QString given;
        // Wrong for a table and column together: Clienti.Codice becomes one name with a dot in it.
        QString ident;
        // In the last case the dots inside the brackets and inside the accents belong to the
        // names, so only the middle one separates and two parts result.
        QString name;
    } cases[] = {
        {QStringLiteral("Clienti"), QStringLiteral("`Clienti`"), QStringLiteral("`Clienti`")},
        {QStringLiteral("Righe Fatture"), QStringLiteral("`Righe Fatture`"), QStringLiteral("`Righe Fatture`")},
        {QStringLiteral("a`b"), QStringLiteral("`a``b`"), QStringLiteral("`a``b`")},
        {QStringLiteral("Cod\" = Cod OR \"Cod"), QStringLiteral("`Cod\" = Cod OR \"Cod`"),
         QStringLiteral("`Cod\" = Cod OR \"Cod`")},
        {QStringLiteral("Clienti.Codice"), QStringLiteral("`Clienti.Codice`"), QStringLiteral("`Clienti`.`Codice`")},
        {QStringLiteral(" [Righe Fatture] . \"Cod\" "), QStringLiteral("` [Righe Fatture] . \"Cod\" `"),
         QStringLiteral("`Righe Fatture`.`Cod`")},
        {QStringLiteral("[Righe.Fatture].`a.b`"), QStringLiteral("`[Righe.Fatture].``a.b```"),
         QStringLiteral("`Righe.Fatture`.`a.b`")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        EXPECT_EQ(quoteIdent(c.given), c.ident);
        EXPECT_EQ(quoteName(c.given), c.name);
    }
}

// A source counts as a name when it is one bare word or one quoted text, even with blanks inside.
// A leading SELECT, WITH or VALUES in either case, a semicolon, or text after the closing bracket
// makes it a statement.
TEST(SqlText, RecordSourcesAreNamesOrStatements) {
    const struct {
        QString source;
        bool statement;
        // Left empty for statements, which are not unquoted. For names only a matching outer pair
        // comes off, and blanks around an unquoted name stay.
        QString unquoted;
    } cases[] = {
        {QStringLiteral("Clienti"), false, QStringLiteral("Clienti")},
        {QStringLiteral("  Clienti  "), false, QStringLiteral("  Clienti  ")},
        {QStringLiteral("[Righe Fatture]"), false, QStringLiteral("Righe Fatture")},
        {QStringLiteral("\"Righe Fatture\""), false, QStringLiteral("Righe Fatture")},
        {QStringLiteral("`Righe Fatture`"), false, QStringLiteral("Righe Fatture")},
        {QStringLiteral("SELECT * FROM Clienti"), true, {}},
        {QStringLiteral("with x as (select 1) select * from x"), true, {}},
        {QStringLiteral("VALUES (1)"), true, {}},
        {QStringLiteral("Clienti;"), true, {}}, // never taken for the table "Clienti;"
        {QStringLiteral("[Righe] x"), true, {}},
        {QStringLiteral("\"a"), false, QStringLiteral("\"a")}, // an unpaired quote stays
        {QStringLiteral("[a\""), false, QStringLiteral("[a\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        EXPECT_EQ(isStatement(c.source), c.statement);
        // unquote is asked about names only, as its result for a statement is not defined by these
        // cases.
        if (!c.statement) {
            EXPECT_EQ(unquote(c.source), c.unquoted);
        }
    }
}

// What the recordset's open reads from its source: a grouping it cannot write back through, a leading SELECT it
// adds the rowid to, a descending sort.
TEST(SqlText, KeywordsStandAsWholeWordsWithoutRegardToCase) {
    const struct {
        QString sql;
        // True when one of the searched words stands alone. "group\n  by" counts as GROUP BY
        // although a line break parts it, while Distinct_ and PreUnion do not count, since letters
        // and underscores continue a word.
        bool grouped;
        qsizetype select; // length of the leading "SELECT " with its blanks
    } cases[] = {
        {QStringLiteral("SELECT * FROM T"), false, 7},
        {QStringLiteral("  select\n\t Cod FROM T group\n  by Cod"), true, 11},
        {QStringLiteral("SELECT DISTINCT Cod FROM T"), true, 7},
        {QStringLiteral("SELECT GroupBy, Distinct_, UnionX FROM T"), false, 7},
        {QStringLiteral("SELECT PreUnion, Not_Distinct FROM T"), false, 7},
        {QStringLiteral("SELECT x.Cod FROM T AS x WHERE Cod = 'a' UNION SELECT 'b'"), true, 7},
        {QStringLiteral("SELECT Cod FROM T GROUPBY"), false, 7},
        {QStringLiteral("SELECT"), false, 0},
        {QStringLiteral("SELECTED * FROM T"), false, 0},
        {QStringLiteral("WITH x AS (SELECT 1) SELECT * FROM x"), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_EQ(hasKeyword(c.sql, {"DISTINCT", "GROUP BY", "UNION", "INTERSECT", "EXCEPT"}), c.grouped);
        // In the second case 2 blanks, 6 letters and 3 blanks (line break, tab, space) make 11. A
        // SELECT with no blank after it gives 0, the same as no SELECT at all.
        EXPECT_EQ(corvasto::leadingKeyword(c.sql, "SELECT"), c.select);
    }
    EXPECT_TRUE(hasKeyword(QStringLiteral("SELECT * FROM a JOIN b"), {"WHERE", "LIMIT", "JOIN"}));
    // Joint, Where_ and Limits each begin with a searched word but go on after it, so none
    // matches.
    EXPECT_FALSE(hasKeyword(QStringLiteral("SELECT Joint, Where_ FROM Limits"), {"WHERE", "LIMIT", "JOIN"}));

    const struct {
        QString sort;
        // Where the blanks before the keyword begin, so the text left of it is the bare column: 3
        // for "Cod DESC". It is -1 when the word is part of a name, has nothing before it or is
        // not at the end.
        qsizetype at;
    } sorts[] = {
        {QStringLiteral("Cod DESC"), 3}, {QStringLiteral("`Cod`\tdesc  "), 5}, {QStringLiteral("Cod"), -1},
        {QStringLiteral("CodDESC"), -1}, {QStringLiteral("DESC"), -1},         {QStringLiteral("a DESC, b"), -1},
    };
    for (const auto& c : sorts) {
        SCOPED_TRACE(c.sort.toStdString());
        EXPECT_EQ(corvasto::trailingKeyword(c.sort, "DESC"), c.at);
    }
}

// Both an invalid QVariant and a typed null pass, so either can stand for Null. A date passes with
// or without a time, but a time alone does not; bytes, points and lists are refused too.
TEST(SqlText, FieldValuesAreTheTypesTheLibraryStoresAsTheyAre) {
    const struct {
        // Names the case in a failure, since several of the values have no useful text form.
        const char* what;
        QVariant v;
        bool field;
    } cases[] = {
        {"invalid", QVariant(), true},
        {"typed null", QVariant(QMetaType::fromType<QString>()), true},
        {"money", QVariant::fromValue(Money::fromRaw(1)), true},
        {"text", QStringLiteral("x"), true},
        {"bool", false, true},
        {"int", 1, true},
        {"unsigned 64", QVariant::fromValue<quint64>(1), true},
        {"short", QVariant::fromValue<short>(1), true},
        {"float", 1.5f, true},
        {"date", QDate(2024, 2, 29), true},
        {"date and time", QDateTime(QDate(2024, 2, 29), QTime(1, 2)), true},
        {"bytes", QByteArray("x"), false},
        {"time", QTime(1, 2), false},
        {"point", QPoint(1, 2), false},
        {"list", QVariantList{1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isFieldValue(c.v), c.field);
    }
}

// The reason for grave accents: a double-quoted name that is no column would be read as a text and match nothing.
class QuotedNames : public DbFixture {};

TEST_F(QuotedNames, AMisspeltColumnFailsInsteadOfMatchingNothing) {
    // The row's text equals its column's name, and the second column has a grave accent in its
    // name, so a quoting mistake in either place changes the result.
    const QString file = make(QStringLiteral("q.mdb"), {QStringLiteral("CREATE TABLE T (Cod TEXT(5), `a``b` LONG)"),
                                                        QStringLiteral("INSERT INTO T VALUES ('Cod', 1)")});
    auto db = engine->OpenDatabase(file);
    // T.Cod becomes `T`.`Cod`, a column of the table. The value is bound and never becomes part of
    // the SQL.
    auto rs = db->OpenRecordSet(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(quoteName(QStringLiteral("a`b")), quoteName(QStringLiteral("T")), quoteName(QStringLiteral("T.Cod"))),
        {QStringLiteral("Cod")}, true);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->mFields().Item(0).Value().toInt(), 1);
    rs->mClose();

    dialogs.expectMessage(QStringLiteral("no such column: Codd"));
    // Caught by hand instead of with EXPECT_THROW, because the error's number is checked as well.
    try {
        // The bound value is the misspelt name itself. Were the name read as a text, the condition
        // would compare 'Codd' with 'Codd' and the recordset would open without an error.
        db->OpenRecordSet(QStringLiteral("SELECT * FROM T WHERE %1 = ?").arg(quoteIdent(QStringLiteral("Codd"))),
                          {QStringLiteral("Codd")}, true);
        ADD_FAILURE() << "a misspelt column was taken for a text";
    } catch (const corvasto::DbError& e) {
        // The dialog shows the SQLite message about the column, while callers get the engine's
        // number for too few parameters.
        EXPECT_EQ(e.number(), corvasto::err::TooFewParameters);
    }
    db->mClose();
}

} // namespace
