// Whether a query gives a row and its first value, with the recordset closed after the answer.

#include "DbFixture.h"

#include "Corvasto/PrimaRiga.h"

#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// Runs queries through corvasto::esiste, primo and perOgniRiga on small databases, and checks both
// the answers and what is left open behind them. DbFixture supplies make, which is given a file
// name and the SQL to fill it, and the engine that opens the resulting path. Each test ends its
// checks by asking the database for its open recordsets, so a right answer from a set still open
// would fail.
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
        // Null both for a row whose value is null and for no row at all; only esiste tells the two
        // apart, as B and Z show.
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
        // Values are compared as text, so the integer type the column comes back with does not
        // matter.
        if (c.primo.isNull())
            EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
        else
            EXPECT_EQ(v.toString(), c.primo.toString());
        EXPECT_TRUE(db->openRecordSets().isEmpty());
    }
    db->mClose();
}

// A grouping of more rows than a dynaset reads at open: each group in order, from one run of the statement; the set
// is closed however the walk ends.
TEST_F(PrimaRiga, EachRowComesInOrderFromOneRunAndTheSetClosesHoweverTheWalkEnds) {
    // x runs from 1 to 240 and x / 2 is an integer division, so the codes go from G000 to G120:
    // 121 groups, the first and the last of one row, the others of two.
    constexpr int Gruppi = 120;
    const QString p =
        make(QStringLiteral("g.mdb"),
             {QStringLiteral("CREATE TABLE T (Cod TEXT(10), N LONG)"),
              QStringLiteral("INSERT INTO T WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                             "WHERE x < %1) SELECT printf('G%03d', x / 2), x FROM c")
                  .arg(2 * Gruppi)});
    auto db = engine->OpenDatabase(p);
    int passate = 0; // rows of T the grouping has stepped over
    sqlite3_create_function(
        db->db()->handle(), "tick", 1, SQLITE_UTF8, &passate,
        [](sqlite3_context* c, int, sqlite3_value** v) {
            ++*static_cast<int*>(sqlite3_user_data(c));
            sqlite3_result_value(c, v[0]);
        },
        nullptr, nullptr);
    // tick is called once for each row summed, so a second run of the statement would take the
    // count from 240 to 480.
    const QString sql = QStringLiteral("SELECT Cod, SUM(tick(N)) AS S FROM T GROUP BY Cod ORDER BY Cod DESC");
    QStringList codici;
    corvasto::perOgniRiga(*db, sql, {}, [&](mRecordSet& rs) { codici << rs.value(QStringLiteral("Cod")).toString(); });
    // Read before the walk that throws, which runs the statement again and adds to the count.
    EXPECT_EQ(passate, 2 * Gruppi) << "one run of the grouping";
    ASSERT_EQ(codici.size(), Gruppi + 1);
    EXPECT_EQ(codici.front(), QStringLiteral("G120"));
    EXPECT_EQ(codici.back(), QStringLiteral("G000"));
    EXPECT_TRUE(std::is_sorted(codici.rbegin(), codici.rend()));
    EXPECT_THROW(corvasto::perOgniRiga(*db, sql, {}, [](mRecordSet&) { throw std::runtime_error("interrotto"); }),
                 std::runtime_error);
    EXPECT_TRUE(db->openRecordSets().isEmpty());
    db->mClose();
}

} // namespace
