// Transactions over files opened in the middle of them, and what a failed commit leaves behind.

#include "DbFixture.h"

#include "Corvasto/RecordLock.h"
#include "Corvasto/ScopedTransaction.h"

#include <QDir>

namespace {

// The fixture for tests that write names into a table T and then read the file again by its path,
// to see what a transaction really stored.
class Transactions : public DbFixture {
protected:
    // Makes a file with the single row 'uno'. The argument may be a bare file name or a whole
    // scratch path.
    QString table(const QString& file) {
        return make(file, {QStringLiteral("CREATE TABLE T (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT(20))"),
                           QStringLiteral("INSERT INTO T (Nome) VALUES ('uno')")});
    }
    // Gives the names as one text in the order they were inserted, such as "uno,due". The inner
    // SELECT sorts by Id, and AUTOINCREMENT never gives a deleted Id again, so later rows always
    // come last.
    QString rows(const QString& file) {
        return scalar(file, QStringLiteral("SELECT group_concat(Nome, ',') FROM (SELECT Nome FROM T ORDER BY Id)"))
            .toString();
    }
};

// A file that joins late has missed the BeginTrans calls made before it was opened. The engine
// must bring it to the current level, or the first Rollback or CommitTrans would end more or less
// of its work than of the other files'.
TEST_F(Transactions, AFileOpenedInsideANestedTransactionFollowsEveryLevel) {
    const QString company = table(QStringLiteral("a.mdb"));
    // Both kinds are made once and serve all four endings.
    const struct {
        const char* what;
        QString file;
    } files[] = {
        {"company file", table(QStringLiteral("b.mdb"))},
        {"scratch file", table(MEngine::scratchPath(QStringLiteral("s.mdb")))},
    };
    // Each step: the level the file is opened at is 2; the list ends the levels from the innermost.
    const struct {
        const char* what;
        // One entry per open level, true for CommitTrans and false for Rollback. Three entries ask
        // for a third level, opened between the two inserts.
        std::vector<bool> commits;
        QString expected;
    } endings[] = {
        {"inner commit, outer rollback", {true, false}, QStringLiteral("uno")},
        {"inner rollback, outer commit", {false, true}, QStringLiteral("uno")},
        {"both commit", {true, true}, QStringLiteral("uno,due,tre")},
        {"third level rolled back", {false, true, true}, QStringLiteral("uno,due")},
    };
    for (const auto& f : files)
        for (const auto& e : endings) {
            SCOPED_TRACE(std::string(f.what) + ", " + e.what);
            auto dc = engine->OpenDatabase(company);
            engine->BeginTrans();
            engine->BeginTrans();
            // Opened only now, at level 2, while dc has been open since level 0.
            auto db = engine->OpenDatabase(f.file);
            db->Execute(QStringLiteral("INSERT INTO T (Nome) VALUES ('due')"));
            // With the third level 'due' belongs to level 2 and 'tre' to level 3. For {false,
            // true, true} the Rollback takes away 'tre' alone and the two commits store "uno,due".
            if (e.commits.size() > 2)
                engine->BeginTrans();
            db->Execute(QStringLiteral("INSERT INTO T (Nome) VALUES ('tre')"));
            // An inner commit is not final: in {true, false} the outer Rollback still removes both
            // rows.
            for (const bool commit : e.commits)
                commit ? engine->CommitTrans() : engine->Rollback();
            EXPECT_EQ(engine->transactionLevel(), 0);
            db->mClose();
            dc->mClose();
            EXPECT_EQ(rows(f.file).toStdString(), e.expected.toStdString());
            // Removes what this ending stored, so that the next one starts from 'uno' again.
            db = engine->OpenDatabase(f.file);
            db->Execute(QStringLiteral("DELETE FROM T WHERE Nome <> 'uno'"));
            db->mClose();
        }
}

// Opening a file that is already open must give the connection that holds the transaction. A
// second connection would not see the uncommitted rows, and its insert would meet the lock of the
// first.
TEST_F(Transactions, AFileOpenedAgainInsideATransactionSharesItsWork) {
    const QString company = table(QStringLiteral("a.mdb"));
    const QString scratch = table(MEngine::scratchPath(QStringLiteral("s.mdb")));
    const QString late = table(QStringLiteral("late.mdb"));
    const struct {
        const char* what;
        QString file;
        bool openedInside;
    } cases[] = {
        {"company file on the shared connection", company, false},
        {"scratch file on a connection of its own", scratch, false},
        {"file first opened inside the transaction", late, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto dc = engine->OpenDatabase(company);
        // For the late file the opening waits until after BeginTrans, so its connection starts
        // inside the transaction.
        std::unique_ptr<Mdb> first = c.openedInside ? nullptr : engine->OpenDatabase(c.file);
        engine->BeginTrans();
        if (c.openedInside)
            first = engine->OpenDatabase(c.file);
        first->Execute(QStringLiteral("INSERT INTO T (Nome) VALUES ('prima')"));
        auto again = engine->OpenDatabase(c.file); // as a window's own copy of an open database does
        EXPECT_EQ(again->db(), first->db());
        again->Execute(QStringLiteral("INSERT INTO T (Nome) VALUES ('seconda')"));
        auto rs = again->OpenRecordSet(QStringLiteral("SELECT count(*) FROM T"), true);
        // Three rows: 'uno' from before, 'prima' written through first and 'seconda' through
        // again.
        EXPECT_EQ(rs->mFields().Item(0).Value().toInt(), 3) << "sees the transaction's own rows";
        rs->mClose();
        // Closing the second object must not end the transaction or the connection, which first
        // still uses.
        again->mClose();
        engine->Rollback();
        first->mClose();
        dc->mClose();
        // Both inserts are undone, whichever object made them.
        EXPECT_EQ(rows(c.file).toStdString(), "uno");
    }
}

TEST_F(Transactions, ACommitThatFailsOnTheSecondConnectionLeavesNoTransactionOpen) {
    const QString company = table(QStringLiteral("a.mdb"));
    // The foreign key is deferred: SQLite accepts an F row without its P row and checks it only at
    // COMMIT. That gives a commit that fails although every statement before it succeeded.
    const QString scratch = make(MEngine::scratchPath(QStringLiteral("s.mdb")),
                                 {QStringLiteral("CREATE TABLE P (Id INTEGER PRIMARY KEY)"),
                                  QStringLiteral("CREATE TABLE F (P INTEGER REFERENCES P(Id) DEFERRABLE INITIALLY "
                                                 "DEFERRED)")});
    auto dc = engine->OpenDatabase(company);
    auto ds = engine->OpenDatabase(scratch);
    // Must come before BeginTrans: SQLite ignores this setting inside a transaction, and it holds
    // for this connection only.
    ds->Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    engine->BeginTrans();
    dc->Execute(QStringLiteral("INSERT INTO T (Nome) VALUES ('due')"));
    ds->Execute(QStringLiteral("INSERT INTO F (P) VALUES (7)")); // refused only when the transaction ends
    dialogs.expectMessage(QStringLiteral("Errore 3317"));
    EXPECT_THROW(engine->CommitTrans(), corvasto::DbError);
    // The level must fall to 0 although CommitTrans threw. Otherwise the next BeginTrans would
    // open a nested level over a transaction that no longer exists.
    EXPECT_EQ(engine->transactionLevel(), 0);
    EXPECT_FALSE(ds->db()->inTransaction()) << "the refused work is undone, not left pending";
    EXPECT_FALSE(dc->db()->inTransaction());
    EXPECT_EQ(scalar(scratch, QStringLiteral("SELECT count(*) FROM F")).toInt(), 0);

    // The engine goes on as after any transaction.
    engine->BeginTrans();
    // The same F row is accepted now, because its parent 7 exists by the time of the commit.
    ds->Execute(QStringLiteral("INSERT INTO P (Id) VALUES (7)"));
    ds->Execute(QStringLiteral("INSERT INTO F (P) VALUES (7)"));
    engine->CommitTrans();
    EXPECT_EQ(scalar(scratch, QStringLiteral("SELECT count(*) FROM F")).toInt(), 1);
    ds->mClose();
    dc->mClose();
}

// A full disk makes SQLite roll the whole transaction back by itself. The lines written before are gone, so the
// ones after must not be stored on their own and the transaction must not end as committed.
TEST_F(Transactions, ATransactionSQLiteRolledBackRefusesWritesAndCannotBeCommitted) {
    struct Case {
        int levels;
        bool commit;
    };
    // Each depth is ended both ways, since a failed CommitTrans and a Rollback take different
    // paths to level 0.
    const Case cases[] = {{1, false}, {1, true}, {2, false}, {2, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "levels " << c.levels << (c.commit ? ", CommitTrans" : ", Rollback"));
        ++n;
        // Each case has files of its own: the ones before hold the row 'dopo', which would spoil
        // the comparison with 'uno'.
        const QString company = table(QStringLiteral("a%1.mdb").arg(n));
        const QString scratch = table(MEngine::scratchPath(QStringLiteral("s%1.mdb").arg(n)));
        auto dc = engine->OpenDatabase(company);
        auto ds = engine->OpenDatabase(scratch);
        // Two connections are needed, because SQLite rolls back only the one that hit the limit.
        // The scratch one is still in its transaction and the engine has to stop it.
        ASSERT_NE(dc->db(), ds->db());
        // Stands in for a full disk. With pages of 4096 bytes the limit is 8 * 4096 = 32768 bytes:
        // 'riga1' fits, the text of 200000 characters does not.
        dc->db()->exec(QStringLiteral("PRAGMA max_page_count = 8"), QStringLiteral("test"));
        for (int l = 0; l < c.levels; ++l)
            engine->BeginTrans();
        // One row on each side before the failure. SQLite itself drops the company's, while the
        // scratch file's goes only when the engine ends the transaction.
        dc->Execute(QStringLiteral("INSERT INTO T (Nome) VALUES ('riga1')"));
        ds->Execute(QStringLiteral("INSERT INTO T (Nome) VALUES ('riga1')"));
        dialogs.expectMessage(QStringLiteral("Errore 3026"));
        EXPECT_THROW(dc->Execute(QStringLiteral("INSERT INTO T (Nome) VALUES (?)"), {QString(200000, QChar('x'))}),
                     corvasto::DbError);
        ASSERT_FALSE(dc->db()->inTransaction()) << "the scenario needs SQLite's own rollback";

        // Nothing more goes in, on any file of the transaction, and no savepoint starts a new one.
        for (Mdb* db : {dc.get(), ds.get()}) {
            // Outside a transaction SQLite stores each statement at once, so an insert let through
            // on the company file would survive the Rollback. On the scratch file it would join
            // work that can no longer be completed.
            dialogs.expectMessage(QStringLiteral("Errore 3026"));
            EXPECT_THROW(db->Execute(QStringLiteral("INSERT INTO T (Nome) VALUES ('riga3')")), corvasto::DbError);
        }
        dialogs.expectMessage(QStringLiteral("Errore 3026"));
        EXPECT_THROW(engine->BeginTrans(), corvasto::DbError);
        // The refused BeginTrans must not raise the level, or the Rollback calls below would be
        // one too few.
        EXPECT_EQ(engine->transactionLevel(), c.levels);

        // One CommitTrans throws and ends everything, even from level 2, whereas Rollback is
        // called once for each level and must not throw.
        if (c.commit) {
            dialogs.expectMessage(QStringLiteral("Errore 3026"));
            EXPECT_THROW(engine->CommitTrans(), corvasto::DbError);
        } else {
            for (int l = 0; l < c.levels; ++l)
                EXPECT_NO_THROW(engine->Rollback());
        }
        EXPECT_EQ(engine->transactionLevel(), 0);
        while (engine->transactionLevel() > 0) // after a failure above, so that the next case starts clean
            engine->Rollback();
        EXPECT_FALSE(ds->db()->inTransaction());
        // Neither 'riga1' nor 'riga3' is left in either file, whichever way the transaction ended.
        EXPECT_EQ(rows(company), QStringLiteral("uno"));
        EXPECT_EQ(rows(scratch), QStringLiteral("uno"));

        // Once it has ended, the engine writes again.
        dc->Execute(QStringLiteral("INSERT INTO T (Nome) VALUES ('dopo')"));
        EXPECT_EQ(rows(company), QStringLiteral("uno,dopo"));
        ds->mClose();
        dc->mClose();
    }
}

TEST_F(Transactions, OpenDatabaseKeyThrowsAndShowsNothing) {
    // The password is set only while the keyed file is made and is empty from then on. In the loop
    // a key can therefore come only from the argument of OpenDatabaseKey.
    MEngine::setSessionPassword(QStringLiteral("segreta"));
    const QString keyed = table(QStringLiteral("k.mdb"));
    MEngine::setSessionPassword({});
    const QString plain = table(QStringLiteral("p.mdb"));
    const struct {
        const char* what;
        QString file;
        QString key;
        // A wrong key and a missing key give the same number, while a file that is not there has
        // its own.
        int error; // 0: opens
    } cases[] = {
        {"keyed file, its key", keyed, QStringLiteral("segreta"), 0},
        {"keyed file, another key", keyed, QStringLiteral("altra"), corvasto::err::WrongPassword},
        {"keyed file, no key", keyed, {}, corvasto::err::WrongPassword},
        {"plain file, no key", plain, {}, 0},
        {"missing file", path(QStringLiteral("manca.mdb")), {}, corvasto::err::FileNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            auto db = engine->OpenDatabaseKey(c.file, c.key);
            // Reached only when the opening succeeded, so it fails for the cases that expect an
            // error. The check in the catch block covers the opposite mistake.
            EXPECT_EQ(c.error, 0) << "opened";
            auto rs = db->OpenRecordSet(QStringLiteral("T"), true);
            EXPECT_EQ(rs->value(QStringLiteral("Nome")).toString(), QStringLiteral("uno"));
            rs->mClose();
            db->mClose();
        } catch (const corvasto::DbError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
        // The list of open databases must be empty after a failed opening as well as after mClose.
        EXPECT_TRUE(engine->mDbs().isEmpty());
    }
    // SQLite creates a missing file by default, so the failed opening must not have left an empty
    // database behind.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("manca.mdb"))));
    // The error travels in the exception alone. A caller can try a key and ask for another without
    // the user seeing a message.
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(Transactions, ALockFileTheSystemRefusesIsTheEnginesErrorInItalian) {
    const QString file = table(QStringLiteral("a.mdb"));
    // The name is derived from the canonical path, so the test has to take the same way to reach
    // the file the engine will use.
    const QString lockFile = corvasto::RecordLocks::lockFileFor(corvasto::canonicalPath(file));
    QFile::remove(lockFile); // left by the opening that made the table
    // A folder in its place makes the opening of the lock file fail whatever rights the user has.
    ASSERT_TRUE(QDir().mkdir(lockFile));
    const QString text =
        QStringLiteral("Impossibile usare il file dei blocchi dei record '%1': al suo posto c'è una cartella.")
            .arg(lockFile);
    dialogs.expectMessage(text);
    // Refused at the opening: without its lock file, nobody could tell that the file is open here.
    try {
        auto db = engine->OpenDatabase(file);
        ADD_FAILURE() << "the file was opened without its lock file";
    } catch (const corvasto::DbError& e) {
        EXPECT_EQ(e.number(), corvasto::err::DiskError);
        // The dialog and the exception carry the same text, with the path of the lock file in it.
        EXPECT_EQ(e.description(), text);
    }
}

// What counts is whether commit was called before the object went out of scope. Without it the
// destructor rolls back its own level, on a normal exit as well as on an exception.
TEST_F(Transactions, AScopedTransactionKeepsOnlyWhatWasCommitted) {
    const QString file = table(QStringLiteral("scoped.mdb"));
    auto db = engine->OpenDatabase(file);
    const auto insert = [&](const char* nome) {
        db->Execute(QStringLiteral("INSERT INTO T (Nome) VALUES (?)"), {QString::fromLatin1(nome)});
    };
    {
        corvasto::ScopedTransaction tx(*engine);
        insert("committed");
        tx.commit();
    }
    try {
        corvasto::ScopedTransaction tx(*engine);
        insert("thrown");
        // Thrown after the insert and before any commit, so the rollback happens while the stack
        // unwinds, before the catch block runs.
        throw std::runtime_error("interrupted save");
    } catch (const std::runtime_error&) {
    }
    {
        corvasto::ScopedTransaction outer(*engine);
        insert("outer");
        {
            // Left without a commit. It takes back 'inner left' only, and the level goes from 2 to
            // 1 with the outer work still pending.
            corvasto::ScopedTransaction inner(*engine);
            insert("inner left");
        }
        EXPECT_EQ(engine->transactionLevel(), 1);
        outer.commit();
    }
    EXPECT_EQ(engine->transactionLevel(), 0);
    db->mClose();
    // 'thrown' and 'inner left' are missing, and 'outer' is stored although a level inside it was
    // rolled back.
    EXPECT_EQ(rows(file).toStdString(), "uno,committed,outer");
}

} // namespace
