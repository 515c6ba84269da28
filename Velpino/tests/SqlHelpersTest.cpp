// One transaction around an upgrade step: whatever the step throws, nothing of it stays and no transaction is left
// open for the next step.
#include "Velpino/SqlHelpers.h"
#include "Corvasto/DbError.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class InTransaction : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        c = corvasto::Connection::open(dir.filePath(QStringLiteral("t.db")), {}, true, false);
        velpino::exec(*c, QStringLiteral("CREATE TABLE T (N INTEGER)"));
    }
    int rows() { return velpino::select(*c, QStringLiteral("SELECT COUNT(*) FROM T")).first().first().toInt(); }

    QTemporaryDir dir;
    std::shared_ptr<corvasto::Connection> c;
};

TEST_F(InTransaction, CommitsTheStepsWork) {
    velpino::inTransaction(*c, [&] { velpino::exec(*c, QStringLiteral("INSERT INTO T VALUES (1)")); });
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(rows(), 1);
}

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
        bool propagated = false;
        try {
            velpino::inTransaction(*c, [&] {
                velpino::exec(*c, QStringLiteral("INSERT INTO T VALUES (1)"));
                k.raise();
            });
        } catch (...) {
            propagated = true;
        }
        EXPECT_TRUE(propagated);
        EXPECT_FALSE(c->inTransaction()) << "the transaction was left open";
        EXPECT_EQ(rows(), 0);
    }
}

} // namespace
