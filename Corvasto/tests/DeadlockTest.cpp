// Two programs that would wait on each other for ever: the one that closes the cycle gets the deadlock 3188, rolls
// back and lets go of everything, and the other one finishes. Programs that take their locks in one order never get
// it, however often they wait. A wait that can end just waits, and ends as soon as the holder lets go; the user can
// abandon it.

#include "Corvasto/ScopedTransaction.h"
#include "DbFixture.h"

#include <functional>
#include <sched.h>

namespace {

class Deadlock : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        merrore::setTerminateHandler([] {});
        file = make(QStringLiteral("shared.mdb"),
                    {QStringLiteral("CREATE TABLE INDICI (tabella TEXT(50) COLLATE NOCASE NOT NULL PRIMARY KEY, "
                                    "Num LONG)"),
                     QStringLiteral("CREATE TABLE LOG (Riga TEXT(50))"),
                     QStringLiteral("INSERT INTO INDICI VALUES ('FATTURE', 0)"),
                     QStringLiteral("INSERT INTO INDICI VALUES ('ORDINI', 0)")});
    }
    void TearDown() override {
        merrore::resetTerminateHandler();
        DbFixture::TearDown();
    }
    static QString edit(const char* key) { return QStringLiteral("edit:INDICI:tabella:") + QLatin1String(key); }
    std::unique_ptr<mRecordSet> editRow(Mdb& db, const char* key) {
        auto rs =
            db.OpenRecordSet(QStringLiteral("SELECT * FROM INDICI WHERE tabella = ?"), {QString::fromLatin1(key)});
        try {
            rs->Edit();
        } catch (...) {
            rs->mClose();
            throw;
        }
        return rs;
    }
    int num(const char* key) {
        return scalar(file, QStringLiteral("SELECT Num FROM INDICI WHERE tabella = ?"), {QString::fromLatin1(key)})
            .toInt();
    }
    // The step that closes the cycle here: it must give 3188 with its window, having released everything.
    template <class F> void expectDeadlock(F&& step) {
        dialogs.expectMessage(QStringLiteral("L'APPLICAZIONE VERRA' TERMINATA"));
        try {
            step();
            ADD_FAILURE() << "no deadlock reported";
        } catch (const corvasto::DbError& e) {
            EXPECT_EQ(e.number(), corvasto::err::LockedHere);
        }
        EXPECT_EQ(engine->transactionLevel(), 0);
    }
    void expectWhole() {
        EXPECT_EQ(scalar(file, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal")));
    }
    QString go() const { return path(QStringLiteral("go")); }
    QString file;
};

TEST_F(Deadlock, RowsTakenInOppositeOrderWithoutTransaction) {
    Child other({QStringLiteral("script"), file, edit("FATTURE"), QStringLiteral("say:one"),
                 QStringLiteral("await:") + go(), edit("ORDINI"), QStringLiteral("update")});
    ASSERT_EQ(other.line(), QStringLiteral("one"));
    auto db = engine->OpenDatabase(file);
    auto ordini = editRow(*db, "ORDINI");
    QFile(go()).open(QIODevice::WriteOnly);
    ASSERT_EQ(other.line(), QStringLiteral("waiting"));
    expectDeadlock([&] { editRow(*db, "FATTURE"); });
    EXPECT_EQ(other.line(), QStringLiteral("done"));
    // The row this program had in edit is no longer its own: its update is refused, not written over the other's.
    ordini->setValue(QStringLiteral("Num"), 100);
    EXPECT_THROW(ordini->Update(), corvasto::DbError);
    EXPECT_EQ(num("FATTURE"), 1);
    EXPECT_EQ(num("ORDINI"), 1);
    expectWhole();
    ordini->mClose();
    db->mClose();
}

// A row put in edit before BeginTrans, while the other program holds its transaction and then wants that row.
TEST_F(Deadlock, RowInEditBeforeBeginTransAgainstTheOthersTransaction) {
    auto db = engine->OpenDatabase(file);
    auto fatture = editRow(*db, "FATTURE");
    Child other({QStringLiteral("script"), file, QStringLiteral("begin"),
                 QStringLiteral("exec:INSERT INTO LOG VALUES ('altro')"), QStringLiteral("say:one"), edit("FATTURE"),
                 QStringLiteral("update"), QStringLiteral("commit")});
    ASSERT_EQ(other.line(), QStringLiteral("one"));
    ASSERT_EQ(other.line(), QStringLiteral("waiting"));
    expectDeadlock([&] { engine->BeginTrans(); });
    EXPECT_EQ(other.line(), QStringLiteral("done"));
    EXPECT_EQ(num("FATTURE"), 1);
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT count(*) FROM LOG")).toInt(), 1);
    expectWhole();
    fatture->mClose();
    db->mClose();
}

// A write that needs a whole table (UPDATE) against rows held in edit, and the database's write lock against them.
TEST_F(Deadlock, WriteLockAgainstTheRowsOfATableThatAnUpdateNeeds) {
    auto db = engine->OpenDatabase(file);
    engine->BeginTrans();
    auto fatture = editRow(*db, "FATTURE");
    fatture->setValue(QStringLiteral("Num"), 50);
    fatture->Update(); // held until the end of the transaction
    Child other({QStringLiteral("script"), file, QStringLiteral("say:one"),
                 QStringLiteral("exec:UPDATE INDICI SET Num = Num + 1"), QStringLiteral("say:updated")});
    ASSERT_EQ(other.line(), QStringLiteral("one"));
    ASSERT_EQ(other.line(), QStringLiteral("waiting"));
    // The other program waits for the table, holding nothing: no deadlock, it just waits for the commit.
    engine->CommitTrans();
    EXPECT_EQ(other.line(), QStringLiteral("updated"));
    EXPECT_EQ(other.line(), QStringLiteral("done"));
    EXPECT_EQ(num("FATTURE"), 51);
    fatture->mClose();

    // Now the other program holds its transaction (the write lock) and waits for the table while this one holds a
    // row of it and wants to write.
    auto ordini = editRow(*db, "ORDINI");
    Child second({QStringLiteral("script"), file, QStringLiteral("begin"),
                  QStringLiteral("exec:INSERT INTO LOG VALUES ('altro')"), QStringLiteral("say:one"),
                  QStringLiteral("exec:UPDATE INDICI SET Num = Num + 1"), QStringLiteral("commit")});
    ASSERT_EQ(second.line(), QStringLiteral("one"));
    ASSERT_EQ(second.line(), QStringLiteral("waiting"));
    expectDeadlock([&] { db->Execute(QStringLiteral("INSERT INTO LOG VALUES ('questo')")); });
    EXPECT_EQ(second.line(), QStringLiteral("done"));
    EXPECT_EQ(num("FATTURE"), 52);
    EXPECT_EQ(num("ORDINI"), 2);
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT count(*) FROM LOG WHERE Riga = 'questo'")).toInt(), 0);
    expectWhole();
    ordini->mClose();
    db->mClose();
}

// A program that keeps a read open while it waits for a row stands in the way of the commit of the row's holder: a
// real deadlock, which the reader closes.
TEST_F(Deadlock, ReadKeptOpenWhileWaitingForTheRowOfACommitThatWaitsForIt) {
    auto db = engine->OpenDatabase(file);
    {
        auto reading = db->db()->prepare(QStringLiteral("SELECT tabella FROM INDICI"), QStringLiteral("test"));
        ASSERT_TRUE(reading.step());
        Child other({QStringLiteral("script"), file, QStringLiteral("begin"), edit("FATTURE"), QStringLiteral("update"),
                     QStringLiteral("say:one"), QStringLiteral("commit")});
        ASSERT_EQ(other.line(), QStringLiteral("one"));
        ASSERT_EQ(other.line(), QStringLiteral("waiting")); // its commit, for this program's read
        expectDeadlock([&] { editRow(*db, "FATTURE"); });
        reading.reset();
        EXPECT_EQ(other.line(), QStringLiteral("done"));
    }
    EXPECT_EQ(num("FATTURE"), 1);
    expectWhole();
    db->mClose();
}

// The deadlock rolled the scoped transaction back already: leaving its scope touches nothing, not even a transaction
// begun after it at the same level.
TEST_F(Deadlock, AScopedTransactionRolledBackByADeadlockIsNotRolledBackAgain) {
    Child other({QStringLiteral("script"), file, edit("FATTURE"), QStringLiteral("say:one"),
                 QStringLiteral("await:") + go(), QStringLiteral("begin"), QStringLiteral("update"),
                 QStringLiteral("commit")});
    ASSERT_EQ(other.line(), QStringLiteral("one"));
    auto db = engine->OpenDatabase(file);
    {
        corvasto::ScopedTransaction tx(*engine);
        db->Execute(QStringLiteral("INSERT INTO LOG VALUES ('questo')"));
        QFile(go()).open(QIODevice::WriteOnly);
        ASSERT_EQ(other.line(), QStringLiteral("waiting"));
        expectDeadlock([&] { editRow(*db, "FATTURE"); });
        engine->BeginTrans();
        db->Execute(QStringLiteral("INSERT INTO LOG VALUES ('dopo')"));
    }
    EXPECT_EQ(engine->transactionLevel(), 1) << "the later transaction was rolled back by the scoped one";
    engine->CommitTrans();
    EXPECT_EQ(other.line(), QStringLiteral("done"));
    EXPECT_EQ(num("FATTURE"), 1);
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT group_concat(Riga) FROM LOG")).toString(), QStringLiteral("dopo"));
    expectWhole();
    db->mClose();
}

// Each program begins its transaction before it takes a row, as mLock does: the second one waits for the first
// one's transaction holding nothing, so both finish.
TEST_F(Deadlock, TransactionBeforeRowsMeansNoDeadlock) {
    Child other({QStringLiteral("script"), file, QStringLiteral("begin"), edit("FATTURE"), QStringLiteral("say:one"),
                 QStringLiteral("await:") + go(), edit("ORDINI"), QStringLiteral("update"), QStringLiteral("commit")});
    ASSERT_EQ(other.line(), QStringLiteral("one"));
    auto db = engine->OpenDatabase(file);
    QFile(go()).open(QIODevice::WriteOnly);
    engine->BeginTrans();
    auto ordini = editRow(*db, "ORDINI");
    auto fatture = editRow(*db, "FATTURE");
    for (auto* rs : {ordini.get(), fatture.get()}) {
        rs->setValue(QStringLiteral("Num"), rs->value(QStringLiteral("Num")).toInt() + 10);
        rs->Update();
    }
    engine->CommitTrans();
    EXPECT_EQ(other.line(), QStringLiteral("done"));
    EXPECT_EQ(num("FATTURE"), 11);
    EXPECT_EQ(num("ORDINI"), 11);
    expectWhole();
    ordini->mClose();
    fatture->mClose();
    db->mClose();
}

// Eight programs on few cores numbering documents, all taking their locks in one order (the transaction, then the
// numbering row). A commit kept waiting by the others' short reads waits for nobody who waits in turn: none of them
// may get the deadlock, and every number is given once.
TEST_F(Deadlock, ProgramsTakingLocksInOneOrderNeverDeadlock) {
    constexpr int programs = 8;
    constexpr int rounds = 25;
    {
        auto db = engine->OpenDatabase(file);
        db->Execute(QStringLiteral("CREATE TABLE DOCUMENTI (Num LONG NOT NULL, Chi TEXT(10) COLLATE NOCASE)"));
        db->Execute(QStringLiteral("INSERT INTO INDICI VALUES ('DOCUMENTI', 0)"));
        db->mClose();
    }
    // On two cores, as on a small machine: each program is stopped in the middle of its reads far more often.
    cpu_set_t mine, two;
    CPU_ZERO(&two);
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    for (int c = 0, n = 0; c < CPU_SETSIZE && n < 2; ++c)
        if (CPU_ISSET(c, &mine)) {
            CPU_SET(c, &two);
            ++n;
        }
    std::vector<std::unique_ptr<Child>> others;
    for (int i = 0; i < programs; ++i) { // SQLite's own wait kept short: the lock window's takes over at once
        others.push_back(std::make_unique<Child>(QStringList{QStringLiteral("numbers"), file, QString::number(i),
                                                             QString::number(rounds), QStringLiteral("1")}));
        sched_setaffinity(static_cast<pid_t>(others.back()->proc.processId()), sizeof two, &two);
    }
    for (auto& o : others) {
        EXPECT_EQ(o->line(180000), QStringLiteral("done"));
        ASSERT_TRUE(o->proc.waitForFinished(10000));
        EXPECT_EQ(o->proc.exitCode(), 0);
    }
    constexpr int total = programs * rounds;
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT count(*) FROM DOCUMENTI")).toInt(), total);
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT count(DISTINCT Num) FROM DOCUMENTI")).toInt(), total);
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT max(Num) FROM DOCUMENTI")).toInt(), total);
    EXPECT_EQ(num("DOCUMENTI"), total);
    expectWhole();
}

// The deadlock window says that the program ends only when it does; otherwise it asks for the operation again.
TEST_F(Deadlock, TheWindowSaysTheProgramEndsOnlyWhenItDoes) {
    const corvasto::DbError stallo(corvasto::err::LockedHere, QStringLiteral("Stallo."));
    int ended = 0;
    struct Case {
        const char* name;
        std::function<void()> handler;
        QString shown;
    };
    const Case cases[] = {
        {"by default, with no event loop to leave", [] { merrore::resetTerminateHandler(); },
         QStringLiteral("Stallo.\nRipetere l'operazione.")},
        {"with no handler", [] { merrore::setTerminateHandler({}); },
         QStringLiteral("Stallo.\nRipetere l'operazione.")},
        {"with a handler that ends it", [&] { merrore::setTerminateHandler([&] { ++ended; }); },
         QStringLiteral("Stallo.\nL'APPLICAZIONE VERRA' TERMINATA")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.handler();
        dialogs.expectMessage(c.shown);
        EXPECT_THROW(merrore::handle(stallo), corvasto::DbError);
        EXPECT_EQ(dialogs.texts().last(), c.shown);
    }
    EXPECT_EQ(ended, 1);
}

// The retry goes on as soon as the holder lets go, long before the wait setting.
TEST_F(Deadlock, ACollisionWaitsOnlyAsLongAsTheHolderHolds) {
    merrore::setRetryWaitMs(600000);
    Child other({QStringLiteral("holdedit"), file, QStringLiteral("INDICI"), QStringLiteral("tabella"),
                 QStringLiteral("FATTURE"), QStringLiteral("Num"), QStringLiteral("7"), QStringLiteral("200")});
    ASSERT_EQ(other.line(), QStringLiteral("ready"));
    auto db = engine->OpenDatabase(file);
    auto rs = editRow(*db, "FATTURE");
    ASSERT_EQ(dialogs.waitEnds().size(), 1u);
    EXPECT_EQ(dialogs.waitEnds().front(), platform::Dialogs::WaitEnd::Ready);
    EXPECT_EQ(rs->value(QStringLiteral("Num")).toInt(), 7);
    rs->CancelUpdate();
    rs->mClose();
    db->mClose();
}

TEST_F(Deadlock, AnAbandonedWaitGivesTheLockErrorWithNothingDone) {
    Child other({QStringLiteral("holdedit"), file, QStringLiteral("INDICI"), QStringLiteral("tabella"),
                 QStringLiteral("FATTURE"), QStringLiteral("Num"), QStringLiteral("7"), QStringLiteral("-1")});
    ASSERT_EQ(other.line(), QStringLiteral("ready"));
    auto db = engine->OpenDatabase(file);
    dialogs.abandonWaits = true;
    try {
        db->Execute(QStringLiteral("UPDATE INDICI SET Num = 3"));
        ADD_FAILURE() << "the wait was abandoned";
    } catch (const corvasto::DbError& e) {
        EXPECT_EQ(e.number(), corvasto::err::Locked);
    }
    EXPECT_EQ(dialogs.waitEnds(), std::vector{platform::Dialogs::WaitEnd::Abandoned});
    EXPECT_EQ(num("ORDINI"), 0);
    db->mClose();
}

} // namespace
