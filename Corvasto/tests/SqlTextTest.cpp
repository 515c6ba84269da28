// Names written into SQL, record sources told from statements, and the values the library binds as they are.

#include "DbFixture.h"

#include "Corvasto/SqlText.h"
#include "platform/Money.h"

#include <QDate>
#include <QPoint>

namespace {

using corvasto::isFieldValue;
using corvasto::isStatement;
using corvasto::quoteIdent;
using corvasto::quoteName;
using corvasto::unquote;

TEST(SqlText, NamesAreQuotedSoThatNoNameChangesTheStatement) {
    const struct {
        QString given;
        QString ident;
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

TEST(SqlText, RecordSourcesAreNamesOrStatements) {
    const struct {
        QString source;
        bool statement;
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
        if (!c.statement) {
            EXPECT_EQ(unquote(c.source), c.unquoted);
        }
    }
}

TEST(SqlText, FieldValuesAreTheTypesTheLibraryStoresAsTheyAre) {
    const struct {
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
    const QString file = make(QStringLiteral("q.mdb"), {QStringLiteral("CREATE TABLE T (Cod TEXT(5), `a``b` LONG)"),
                                                        QStringLiteral("INSERT INTO T VALUES ('Cod', 1)")});
    auto db = engine->OpenDatabase(file);
    auto rs = db->OpenRecordSet(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(quoteName(QStringLiteral("a`b")), quoteName(QStringLiteral("T")), quoteName(QStringLiteral("T.Cod"))),
        {QStringLiteral("Cod")}, true);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->mFields().Item(0).Value().toInt(), 1);
    rs->mClose();

    dialogs.expectMessage(QStringLiteral("no such column: Codd"));
    try {
        db->OpenRecordSet(QStringLiteral("SELECT * FROM T WHERE %1 = ?").arg(quoteIdent(QStringLiteral("Codd"))),
                          {QStringLiteral("Codd")}, true);
        ADD_FAILURE() << "a misspelt column was taken for a text";
    } catch (const corvasto::DbError& e) {
        EXPECT_EQ(e.number(), corvasto::err::TooFewParameters);
    }
    db->mClose();
}

} // namespace
