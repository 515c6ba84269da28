// Whether a query gives a row and its first value, with the recordset closed after the answer.

#include "DbFixture.h"

#include "Corvasto/PrimaRiga.h"

namespace {

class PrimaRiga : public DbFixture {};

TEST_F(PrimaRiga, AnswersFromTheFirstRowAndLeavesNoRecordsetOpen) {
    const QString p = make(QStringLiteral("a.mdb"), {QStringLiteral("CREATE TABLE T (Cod TEXT(10), Descr TEXT(20), "
                                                                    "N LONG)"),
                                                     QStringLiteral("INSERT INTO T VALUES ('A', 'uno', 1)"),
                                                     QStringLiteral("INSERT INTO T VALUES ('B', NULL, 2)")});
    auto db = engine->OpenDatabase(p);
    const struct {
        const char* sql;
        QVariantList params;
        bool esiste;
        QVariant primo;
    } cases[] = {
        {"SELECT Descr FROM T WHERE Cod = ?", {QStringLiteral("A")}, true, QStringLiteral("uno")},
        {"SELECT Descr FROM T WHERE Cod = ?", {QStringLiteral("B")}, true, QVariant()}, // a row, its value null
        {"SELECT Descr FROM T WHERE Cod = ?", {QStringLiteral("Z")}, false, QVariant()},
        {"SELECT N, Cod FROM T ORDER BY N DESC", {}, true, 2},
    };
    for (const auto& c : cases) {
        const QString sql = QString::fromLatin1(c.sql);
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(corvasto::esiste(*db, sql, c.params), c.esiste);
        const QVariant v = corvasto::primo(*db, sql, c.params);
        if (c.primo.isNull())
            EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
        else
            EXPECT_EQ(v.toString(), c.primo.toString());
        EXPECT_TRUE(db->openRecordSets().isEmpty());
    }
    db->mClose();
}

} // namespace
