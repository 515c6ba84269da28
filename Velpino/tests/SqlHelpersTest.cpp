// One transaction around an upgrade step: whatever the step throws, nothing of it stays and no transaction is left
// open for the next step.
#include "Velpino/SqlHelpers.h"
#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "testing/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Gives each test its own database file with an empty table T. The order of the members matters:
// they are destroyed from the last to the first, so the database goes before its engine, and the
// folder is removed once both are gone.
class InTransaction : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("t.db"));
        ASSERT_TRUE(engine.MCreateDatabase(path));
        db = engine.OpenDatabaseKey(path, {});
        db->Execute(QStringLiteral("CREATE TABLE T (N INTEGER)"));
    }
    // Counts through the same db that did the inserts, which also sees rows not yet committed. A
    // count proves a commit only together with a transactionLevel() of 0.
    int rows() { return velpino::select(*db, QStringLiteral("SELECT COUNT(*) FROM T")).first().first().toInt(); }

    QTemporaryDir dir;
    MEngine engine;
    std::unique_ptr<Mdb> db;
};

TEST_F(InTransaction, CommitsTheStepsWork) {
    velpino::inTransaction(engine, [&] { db->Execute(QStringLiteral("INSERT INTO T VALUES (1)")); });
    EXPECT_EQ(engine.transactionLevel(), 0);
    EXPECT_EQ(rows(), 1);
}

// The int stands for what has no base class: a handler for std::exception would miss it, and the
// transaction would stay open.
TEST_F(InTransaction, RollsBackWhateverTheStepThrows) {
    struct Case {
        const char* name;
        std::function<void()> raise;
    };
    const Case cases[] = {
        {"database error", [] { throw corvasto::DbError(3075, QStringLiteral("errore di sintassi")); }},
        {"standard exception", [] { throw std::runtime_error("file mancante"); }},
        {"anything else", [] { throw 42; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Undoing the work must not swallow the error; the flag shows that the exception still
        // reaches the caller.
        bool propagated = false;
        try {
            velpino::inTransaction(engine, [&] {
                // Inserted before the throw, so that there is work to undo. The cases share one
                // table, and a row left by one would also spoil the count of the next.
                db->Execute(QStringLiteral("INSERT INTO T VALUES (1)"));
                k.raise();
            });
        } catch (...) {
            propagated = true;
        }
        EXPECT_TRUE(propagated);
        EXPECT_EQ(engine.transactionLevel(), 0) << "the transaction was left open";
        EXPECT_EQ(rows(), 0);
    }
}

// A step inside a transaction already open leaves the outer one to its owner: its rollback undoes only its own work.
TEST_F(InTransaction, ANestedStepRollsBackOnlyItsOwnWork) {
    engine.BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO T VALUES (1)"));
    EXPECT_THROW(velpino::inTransaction(engine,
                                        [&] {
                                            db->Execute(QStringLiteral("INSERT INTO T VALUES (2)"));
                                            throw std::runtime_error("passo fallito");
                                        }),
                 std::runtime_error);
    // The level is back at 1, not 0: the outer transaction is still open, and the commit below is
    // the caller's to make.
    EXPECT_EQ(engine.transactionLevel(), 1);
    engine.CommitTrans();
    // Compares the values and not just their number: one row would also remain if the wrong insert
    // had been undone.
    EXPECT_EQ(velpino::select(*db, QStringLiteral("SELECT N FROM T")), (QList<QVariantList>{{1}}));
}

// Column names come from the database, whatever they hold: each is quoted on its own.
TEST(RowsOf, GivesEveryRowByItsColumnsWhateverTheirNamesHold) {
    testing_support::ScriptedDialogs dialogs; // an error would be shown: none may be
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MEngine engine;
    const QString path = dir.filePath(QStringLiteral("t.db"));
    ASSERT_TRUE(engine.MCreateDatabase(path));
    auto db = engine.OpenDatabaseKey(path, {});
    // A quote doubled inside its own kind of quotes stands for one, so the names are Nota"x,
    // Sigla`y and "a, b". The expected keys below are these names in upper case.
    db->Execute(QStringLiteral("CREATE TABLE UT (Ut TEXT, \"Nota\"\"x\" TEXT, `Sigla``y` TEXT, \"a, b\" TEXT)"));
    db->Execute(QStringLiteral("INSERT INTO UT VALUES ('Anna', 'prima', 'AN', 'uno')"));
    const QList<QVariantMap> rows = velpino::rowsOf(*db, QStringLiteral("UT"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QVariantMap{{QStringLiteral("UT"), QStringLiteral("Anna")},
                                    {QStringLiteral("NOTA\"X"), QStringLiteral("prima")},
                                    {QStringLiteral("SIGLA`Y"), QStringLiteral("AN")},
                                    {QStringLiteral("A, B"), QStringLiteral("uno")}}));
    // A table that does not exist gives an empty list, with neither an exception nor a message.
    EXPECT_TRUE(velpino::rowsOf(*db, QStringLiteral("MANCA")).isEmpty());
    db->mClose();
}

} // namespace
