// Two programs on one shared database: a record or a table held by one is refused to the other, which shows the
// lock window and retries until it gets through; a holder that dies releases what it held.

#include "DbFixture.h"
#include "testing/BuildPaths.h"

#include <csignal>

namespace {

// The lock-holding program: takes and lets go of record and table locks as it is told, one command a line.
class LockHolder {
public:
    // start() returns before the program is up, so each test first reads its "ready" line and only
    // then sends commands.
    explicit LockHolder(const QString& file) { proc.start(testing_support::inBuild(CORVASTO_LOCKHOLDER), {file}); }
    ~LockHolder() { quit(); }
    // May be called twice: tests end the holder before closing their record sets, and the
    // destructor then finds it not running and returns at once.
    void quit() {
        if (proc.state() == QProcess::NotRunning)
            return;
        proc.write("quit\n");
        // Waits for the exit, up to five seconds, so that the caller goes on with the holder's
        // locks gone and not merely asked back.
        proc.waitForFinished(5000);
    }
    // Returns the next line without its line end, or an empty text if the program has ended or
    // stays silent for five seconds. An empty text equals none of the expected answers, so a stuck
    // holder fails a test instead of hanging it.
    QString line() {
        // Data can arrive in pieces shorter than a line, hence the loop; the five seconds start
        // again with each piece.
        while (!proc.canReadLine())
            if (!proc.waitForReadyRead(5000))
                return {};
        return QString::fromUtf8(proc.readLine()).trimmed();
    }
    // Strictly one command, one answer. A line left unread would be taken for the answer to the
    // next command, and every later answer would be off by one.
    QString ask(const QString& command) {
        // write() only queues the command; the wait inside line() is what pushes it to the other
        // process.
        proc.write(command.toUtf8() + '\n');
        return line();
    }
    QProcess proc;
};

// The base fixture cuts the retry wait to 40 ms and the busy timeout to 200 ms, so a collision
// reaches the lock window quickly. Engine and dialogs are made anew for each test.
class Contention : public DbFixture {
protected:
    QString shared() {
        // Tests rely on three things here: Num starts at 0 in both rows, the NOCASE key lets
        // 'fatture' find 'FATTURE', and the order of the inserts gives FATTURE rowid 1 and ORDINI
        // rowid 2, the numbers by which a LockHolder names them.
        return make(QStringLiteral("shared.mdb"),
                    {QStringLiteral("CREATE TABLE INDICI (tabella TEXT(50) COLLATE NOCASE NOT NULL PRIMARY KEY, "
                                    "Riemp1xlock TEXT(255) COLLATE NOCASE, Num LONG)"),
                     QStringLiteral("INSERT INTO INDICI VALUES ('FATTURE', 'Fatture', 0)"),
                     QStringLiteral("INSERT INTO INDICI VALUES ('ORDINI', 'Ordini', 0)")});
    }
    // A table T of `count` rows, numbered from 1.
    QString rows(int count) {
        // The recursive query counts up from 1, so a count of 3 inserts N = 1, 2, 3 with equal
        // Ids. The first row does not depend on the condition: a count of 0 would still make one
        // row.
        return make(QStringLiteral("t.mdb"),
                    {QStringLiteral("CREATE TABLE T (Id INTEGER PRIMARY KEY AUTOINCREMENT, N LONG)"),
                     QStringLiteral("INSERT INTO T (N) WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                                    "WHERE i < %1) SELECT i FROM c")
                         .arg(count)});
    }
    // Writes the next `count` rows of T from the current one on.
    static void rewrite(mRecordSet& rs, int count) {
        // MoveNext follows each Update, so the record set ends on the row after the last one
        // written and the next call carries on from there: 10 rows and then 290 cover Ids 1 to 300
        // and leave row 301 current.
        for (int i = 0; i < count; ++i, rs.MoveNext()) {
            rs.Edit();
            rs.setValue(QStringLiteral("N"), 0);
            rs.Update();
        }
    }
    // A running total for the whole test. To show that a step opened no window, compare with a
    // count taken just before it.
    static int lockWindows(const testing_support::ScriptedDialogs& d) {
        return static_cast<int>(d.notices().count(QStringLiteral("LOCK|Attendere....")));
    }
};

TEST_F(Contention, RecordInEditElsewhereShowsTheLockWindowUntilItIsReleased) {
    const QString file = shared();
    Child other({QStringLiteral("holdedit"), file, QStringLiteral("INDICI"), QStringLiteral("tabella"),
                 QStringLiteral("FATTURE"), QStringLiteral("Num"), QStringLiteral("1"), QStringLiteral("400")});
    // Without this line the Edit below could run before the other program has its lock, and no
    // window would appear.
    ASSERT_EQ(other.line(), QStringLiteral("ready"));

    auto db = engine->OpenDatabase(file);
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM INDICI WHERE tabella = ?"), {QStringLiteral("FATTURE")});
    rs->Edit(); // waits through the lock window while the other program holds the row
    EXPECT_GE(lockWindows(dialogs), 1);
    EXPECT_EQ(rs->value(QStringLiteral("Num")).toInt(), 1) << "the edit starts from the other program's update";
    // The row started at 0 and the other program made it 1, so this gives 2. Adding to a value
    // read before the wait would give 1 and lose the other update.
    rs->setValue(QStringLiteral("Num"), rs->value(QStringLiteral("Num")).toInt() + 1);
    rs->Update();
    EXPECT_EQ(other.line(), QStringLiteral("done"));
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT Num FROM INDICI WHERE tabella = 'FATTURE'")).toInt(), 2);

    auto orders = db->OpenRecordSet(QStringLiteral("SELECT * FROM INDICI WHERE tabella = 'ORDINI'"));
    // The wait on FATTURE has already been counted, so only a count that stays the same shows that
    // ORDINI was free.
    const int before = lockWindows(dialogs);
    orders->Edit(); // another row of the same table is free
    EXPECT_EQ(lockWindows(dialogs), before);
    orders->CancelUpdate();
    orders->mClose();
    rs->mClose();
    db->mClose();
}

TEST_F(Contention, TableWrittenInsideAnotherProgramsTransactionWaitsForItsCommit) {
    const QString file = shared();
    Child other(
        {QStringLiteral("holdwrite"), file, QStringLiteral("UPDATE INDICI SET Num = Num + 10"), QStringLiteral("400")});
    ASSERT_EQ(other.line(), QStringLiteral("ready"));

    auto db = engine->OpenDatabase(file);
    auto rs = db->OpenRecordSet(QStringLiteral("INDICI"));
    rs->Edit();
    EXPECT_GE(lockWindows(dialogs), 1);
    // The other program's transaction adds 10 to both rows; seeing 10 and not 0 means that Edit
    // read the row after that commit.
    EXPECT_EQ(rs->value(QStringLiteral("Num")).toInt(), 10);
    rs->setValue(QStringLiteral("Num"), 11);
    rs->Update();
    EXPECT_EQ(other.line(), QStringLiteral("done"));
    // One row went from 10 to 11 here and the other keeps its 10: 11 + 10 = 21.
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT sum(Num) FROM INDICI")).toInt(), 21);
    rs->mClose();
    db->mClose();
}

TEST_F(Contention, BusyFileGoesThroughTheSameLockWindow) {
    const QString file = shared();
    Child other(
        {QStringLiteral("holdwrite"), file, QStringLiteral("UPDATE INDICI SET Num = 5"), QStringLiteral("700")});
    ASSERT_EQ(other.line(), QStringLiteral("ready"));
    auto db = engine->OpenDatabase(file);
    // No record is in edit here: the statement itself has to wait for the file.
    db->Execute(QStringLiteral("INSERT INTO INDICI VALUES (?, ?, ?)"),
                {QStringLiteral("DDT"), QStringLiteral("Ddt"), 0});
    EXPECT_GE(lockWindows(dialogs), 1);
    EXPECT_EQ(other.line(), QStringLiteral("done"));
    // The new row has Num 0, so only the two old rows match. A count of 3 would mean that the
    // insert had got in before the other program's update.
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT count(*) FROM INDICI WHERE Num = 5")).toInt(), 2);
    db->mClose();
}

// The scripted dialogs; the first lock window leaves a mark on disk.
class MarksTheWait final : public platform::Dialogs {
public:
    // Everything is passed on to the test's own dialogs, so their counts and expected messages
    // keep working. The script is held by reference and must outlive this object.
    MarksTheWait(testing_support::ScriptedDialogs& script, QString mark) : script_(script), mark_(std::move(mark)) {}
    platform::Answer message(const platform::Message& m) override { return script_.message(m); }
    std::optional<QString> input(const QString& p, const QString& t, const QString& d) override {
        return script_.input(p, t, d);
    }
    std::optional<QString> openFile(const platform::FileRequest& r) override { return script_.openFile(r); }
    std::optional<QString> saveFile(const platform::FileRequest& r) override { return script_.saveFile(r); }
    std::optional<QString> chooseFolder(const QString& t, const QString& s) override {
        return script_.chooseFolder(t, s);
    }
    std::optional<QString> choosePrinter(const QString& c) override { return script_.choosePrinter(c); }
    void waitNotice(const QString& title, const QString& text, int ms) override {
        mark();
        script_.waitNotice(title, text, ms);
    }
    WaitEnd waitUntil(const QString& title, const QString& text, int ms, int pollMs,
                      const std::function<bool()>& ready) override {
        // The mark comes before the wait: the holder lets go only once it sees the mark, so
        // marking afterwards would leave each side waiting for the other.
        mark();
        return script_.waitUntil(title, text, ms, pollMs, ready);
    }

private:
    void mark() {
        // Opening for writing creates the file, and its existence is the whole signal, so marking
        // again at a later window changes nothing.
        QFile f(mark_);
        f.open(QIODevice::WriteOnly);
    }
    testing_support::ScriptedDialogs& script_;
    QString mark_;
};

// Opening a second file reads the schemas of the files already open on the connection: while another program
// holds one of them exclusively, the open waits through the lock window instead of failing.
TEST_F(Contention, OpeningAFileWaitsWhileAFileAlreadyOpenIsHeldExclusively) {
    const QString first = shared();
    // Made before the first file is opened and locked, because make() opens databases through the
    // same engine and would run into the lock itself.
    const QString second = make(QStringLiteral("second.mdb"), {QStringLiteral("CREATE TABLE T (N LONG)")});
    auto db = engine->OpenDatabase(first);
    const QString go = path(QStringLiteral("go"));
    // In exclusive mode SQLite keeps its file lock after the UPDATE has committed. Going back to
    // NORMAL does not drop the lock by itself; it goes at the next access to the file, which is
    // why a second UPDATE follows.
    Child other({QStringLiteral("script"), first, QStringLiteral("exec:PRAGMA locking_mode=EXCLUSIVE"),
                 QStringLiteral("exec:UPDATE INDICI SET Num = 1"), QStringLiteral("say:ready"),
                 QStringLiteral("await:") + go, QStringLiteral("exec:PRAGMA locking_mode=NORMAL"),
                 QStringLiteral("exec:UPDATE INDICI SET Num = 2")});
    ASSERT_EQ(other.line(), QStringLiteral("ready"));
    MarksTheWait waits(dialogs, go);
    platform::installDialogs(&waits);
    std::unique_ptr<Mdb> opened;
    // A throw is recorded and the test goes on, so the next line still puts the usual dialogs
    // back. Leaving here would keep a pointer to the local object installed after its end.
    EXPECT_NO_THROW(opened = engine->OpenDatabase(second));
    platform::installDialogs(&dialogs);
    EXPECT_TRUE(QFile::exists(go)) << "the open met the other program's lock";
    // If the open never met the lock there is no mark yet; creating it now lets the other program
    // finish its script in that case too.
    QFile(go).open(QIODevice::WriteOnly);
    EXPECT_EQ(other.line(), QStringLiteral("done"));
    EXPECT_GE(lockWindows(dialogs), 1);
    ASSERT_TRUE(opened);
    opened->Execute(QStringLiteral("INSERT INTO T (N) VALUES (1)"));
    EXPECT_EQ(scalar(second, QStringLiteral("SELECT count(*) FROM T")).toInt(), 1);
    opened->mClose();
    db->mClose();
}

// Records written inside a transaction stay locked against other programs until it ends; a large transaction holds
// the table instead of hundreds of records.
TEST_F(Contention, WritesOfATransactionKeepTheirLocksUntilItEnds) {
    const QString file = rows(400);
    LockHolder holder(file);
    auto ask = [&](const QString& command) { return holder.ask(command); };
    ASSERT_EQ(holder.line(), QStringLiteral("ready"));

    auto db = engine->OpenDatabase(file);
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM T ORDER BY Id"));
    engine->BeginTrans();
    auto touch = [&](int count) { rewrite(*rs, count); };
    touch(10);
    EXPECT_EQ(ask(QStringLiteral("lock T 5")), QStringLiteral("refused")) << "updated, not yet committed";
    EXPECT_EQ(ask(QStringLiteral("lock T 350")), QStringLiteral("ok"));
    // Given back at once, since a record held over there would keep this program from taking the
    // whole table further on.
    EXPECT_EQ(ask(QStringLiteral("unlock T 350")), QStringLiteral("ok"));
    touch(290);
    // Rows 1 to 300 are written by now and 350 is not, so only a lock on the table can refuse it.
    EXPECT_EQ(ask(QStringLiteral("lock T 350")), QStringLiteral("refused")) << "the table is held now";
    rs->Edit(); // row 301, taken under the table: still in edit after the commit
    // The commit ends the table lock, under which row 301 was taken, yet that row must stay locked
    // on its own: 5 and 350 become free, 301 does not.
    engine->CommitTrans();
    EXPECT_EQ(ask(QStringLiteral("lock T 5")), QStringLiteral("ok"));
    EXPECT_EQ(ask(QStringLiteral("lock T 350")), QStringLiteral("ok"));
    EXPECT_EQ(ask(QStringLiteral("lock T 301")), QStringLiteral("refused")) << "in edit here";
    rs->CancelUpdate();
    EXPECT_EQ(ask(QStringLiteral("lock T 301")), QStringLiteral("ok"));
    holder.quit();
    rs->mClose();
    db->mClose();
}

TEST_F(Contention, ATableRefusedForAnotherProgramsRecordIsTakenOnceThatRecordIsFree) {
    const QString file = rows(1000);
    LockHolder holder(file);
    auto ask = [&](const QString& command) { return holder.ask(command); };
    ASSERT_EQ(holder.line(), QStringLiteral("ready"));
    // Record 999 lies beyond every row written below, so it stands in the way of the table lock
    // but never of a single write.
    ASSERT_EQ(ask(QStringLiteral("lock T 999")), QStringLiteral("ok"));

    auto db = engine->OpenDatabase(file);
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM T ORDER BY Id"));
    engine->BeginTrans();
    auto touch = [&](int count) { rewrite(*rs, count); };
    // More rows than the 300 that brought the table lock in the test above; here the writes must
    // go through on record locks alone.
    touch(400);
    EXPECT_EQ(ask(QStringLiteral("lock T 998")), QStringLiteral("ok")) << "no table lock while 999 is held there";
    EXPECT_EQ(ask(QStringLiteral("unlock T 998")), QStringLiteral("ok"));
    EXPECT_EQ(ask(QStringLiteral("lock T 5")), QStringLiteral("refused")) << "each record keeps its own lock";
    EXPECT_EQ(ask(QStringLiteral("lock T 400")), QStringLiteral("refused"));
    EXPECT_EQ(ask(QStringLiteral("unlock T 999")), QStringLiteral("ok"));
    // Writes rows 401 to 500. With 999 free the table can be taken now, and the refusal of 998,
    // which nobody wrote, proves it.
    touch(100);
    EXPECT_EQ(ask(QStringLiteral("lock T 998")), QStringLiteral("refused")) << "the table is held now";
    EXPECT_EQ(ask(QStringLiteral("lock T 5")), QStringLiteral("refused"));
    engine->CommitTrans();
    // One row for each way of being held: 5 and 400 by their own locks, 450 from the second batch,
    // 998 only through the table. None may outlive the commit.
    for (const char* key : {"5", "400", "450", "998"})
        EXPECT_EQ(ask(QStringLiteral("lock T %1").arg(QLatin1String(key))), QStringLiteral("ok")) << key;
    holder.quit();
    rs->mClose();
    db->mClose();
}

TEST_F(Contention, FindWithLockTestReportsAHeldRecordAndAKilledHolderReleasesIt) {
    const QString file = shared();
    auto db = engine->OpenDatabase(file);
    auto rs = db->OpenRecordSet(QStringLiteral("INDICI"));
    {
        Child other({QStringLiteral("holdedit"), file, QStringLiteral("INDICI"), QStringLiteral("tabella"),
                     QStringLiteral("FATTURE"), QStringLiteral("Num"), QStringLiteral("1"), QStringLiteral("-1")});
        ASSERT_EQ(other.line(), QStringLiteral("ready"));
        dialogs.expectMessage(QStringLiteral("Il record è bloccato"));
        // With the last flag set, the result tells whether the record is held, not whether it
        // exists: ORDINI exists too, but is free and gives false below.
        EXPECT_TRUE(rs->FindFirst(QStringLiteral("tabella = ?"), false, true, {QStringLiteral("fatture")}));
        EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("LOCK"));
        EXPECT_FALSE(rs->FindFirst(QStringLiteral("tabella = ?"), false, true, {QStringLiteral("ordini")}));
        ::kill(static_cast<pid_t>(other.proc.processId()), SIGKILL);
        // kill() only sends the signal; the locks go when the process has really ended, so that is
        // awaited before looking again.
        other.proc.waitForFinished(5000);
    }
    EXPECT_FALSE(rs->FindFirst(QStringLiteral("tabella = ?"), false, true, {QStringLiteral("fatture")}));
    const int before = lockWindows(dialogs);
    rs->Edit();
    EXPECT_EQ(lockWindows(dialogs), before);
    rs->CancelUpdate();
    rs->mClose();
    db->mClose();
}

// While another program holds a row in edit, a write with a condition waits only when it reaches that row: it locks
// the rows it selects, for the statement alone or, in a transaction, until the transaction ends.
TEST_F(Contention, AConditionalWriteWaitsOnlyForTheHeldRowsItReaches) {
    const QString file = shared();
    LockHolder holder(file);
    auto ask = [&](const QString& command) { return holder.ask(command); };
    ASSERT_EQ(holder.line(), QStringLiteral("ready"));
    ASSERT_EQ(ask(QStringLiteral("lock INDICI 1")), QStringLiteral("ok")); // FATTURE, held elsewhere
    auto db = engine->OpenDatabase(file);
    // Reads through a separate engine, so it sees what is committed in the file and not this
    // connection's own view.
    auto numOrdini = [&] { return scalar(file, QStringLiteral("SELECT Num FROM INDICI WHERE rowid = 2")).toInt(); };

    // The cases run in order on the same row, and num is what ORDINI holds after each: 5, then 6,
    // then 6 + 1 = 7.
    struct Caso {
        const char* sql;
        QVariantList params;
        int num;
    };
    // All three select ORDINI alone, but the condition is harder to find each time: a plain one,
    // one after a quoted text that itself contains "where (", and one with a nested SELECT that
    // has its own WHERE and parameter.
    const Caso casi[] = {
        {"UPDATE INDICI SET Num = ? WHERE tabella = ?", {5, QStringLiteral("ORDINI")}, 5},
        {"UPDATE INDICI SET Riemp1xlock = 'x where (y' , Num = ? WHERE tabella = 'ORDINI'", {6}, 6},
        {"UPDATE INDICI SET Num = Num + 1 WHERE tabella IN (SELECT tabella FROM INDICI WHERE tabella <> ?)",
         {QStringLiteral("FATTURE")},
         7},
    };
    dialogs.abandonWaits = true; // a wait fails the statement at once
    for (const Caso& c : casi) {
        EXPECT_NO_THROW(db->Execute(QString::fromLatin1(c.sql), c.params)) << c.sql;
        EXPECT_EQ(numOrdini(), c.num) << c.sql;
        EXPECT_EQ(ask(QStringLiteral("lock INDICI 2")), QStringLiteral("ok")) << "released after the statement";
        // Unlocked again so that the next case finds the row free.
        EXPECT_EQ(ask(QStringLiteral("unlock INDICI 2")), QStringLiteral("ok"));
    }
    EXPECT_EQ(lockWindows(dialogs), 0);

    engine->BeginTrans();
    EXPECT_NO_THROW(db->Execute(QStringLiteral("UPDATE INDICI SET Num = 8 WHERE tabella = 'ORDINI'")));
    EXPECT_EQ(ask(QStringLiteral("lock INDICI 2")), QStringLiteral("refused")) << "written, not yet committed";
    engine->CommitTrans();
    EXPECT_EQ(ask(QStringLiteral("lock INDICI 2")), QStringLiteral("ok"));
    EXPECT_EQ(ask(QStringLiteral("unlock INDICI 2")), QStringLiteral("ok"));

    // Reaching the held row waits (abandoned here): nothing is written, and no row stays locked.
    EXPECT_THROW(db->Execute(QStringLiteral("UPDATE INDICI SET Num = 9 WHERE Num >= 0")), corvasto::DbError);
    // Both rows satisfy Num >= 0, so the statement must reach FATTURE. No window had opened
    // before, so this is the first.
    EXPECT_EQ(lockWindows(dialogs), 1);
    // Still the 8 of the committed transaction: the failed statement left no 9 behind, even in the
    // row that was free.
    EXPECT_EQ(numOrdini(), 8);
    EXPECT_EQ(ask(QStringLiteral("lock INDICI 2")), QStringLiteral("ok"));
    holder.quit();
    db->mClose();
}

} // namespace
