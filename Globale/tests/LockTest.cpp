// The numbering lock across processes: each test runs copies of this program as the other workstations (the
// DISABLED_ tests below, started with the folder and task in the environment).
#include "testing/FileMarkers.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"

#include "Corvasto/Connection.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Corvasto/merrore.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>

namespace {

using testing_support::ScriptedDialogs;
using testing_support::TempCompany;
using testing_support::UnattendedDialogs;

// The names agreed between the two sides: childEnv and numberTogether write these variables,
// GlobaleLockChild and its tests read them. A variable that is not set reads as an empty string.
const char* const kDb = "GLOBALE_LOCK_DB";
const char* const kDirIni = "GLOBALE_LOCK_DIRINI";
const char* const kWho = "GLOBALE_LOCK_WHO";
const char* const kCount = "GLOBALE_LOCK_COUNT";
const char* const kMarker = "GLOBALE_LOCK_MARKER";
const char* const kTransaction = "GLOBALE_LOCK_TRANSACTION";

QString env(const char* name) {
    return qEnvironmentVariable(name);
}

// The file's existence is the whole signal between the processes, so it stays empty. Touching it
// again does no harm.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// The folder a child works in, and how it takes the lock.
void prepareChild(Globale& ge) {
    ge.DirIni = env(kDirIni);
    merrore::setRetryWaitMs(20);
}

// Runs this same executable with a filter naming one GlobaleLockChild test; the extra flag is
// needed because gtest passes over DISABLED_ tests even when the filter names them. `extra` is
// laid over the inherited environment and wins on equal names. `parent` owns the process, and
// destroying a QProcess kills it, so a test that returns early leaves no child running.
QProcess* startChild(QObject* parent, const char* test, const QProcessEnvironment& extra) {
    auto* p = new QProcess(parent);
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(extra);
    p->setProcessEnvironment(e);
    // One channel for both outputs, so that readAll in a failure message shows everything the
    // child printed.
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_also_run_disabled_tests"),
              QStringLiteral("--gtest_filter=GlobaleLockChild.") + QString::fromLatin1(test)});
    return p;
}

// The parent side: a company of its own for each test, with a DOCUMENTI table to number and its
// lock row in INDICI. `db` is declared after `ge` and `company`, so it is destroyed before the
// engine that opened it and before the company whose file it uses.
class GlobaleLock : public ::testing::Test {
protected:
    void SetUp() override {
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        merrore::setRetryWaitMs(20);
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // Num has no unique key on purpose of the checks: a number given twice is stored and then
        // counted, instead of failing at the insert.
        db->Execute(QStringLiteral("CREATE TABLE DOCUMENTI (Num LONG NOT NULL, Chi TEXT(10) COLLATE NOCASE)"));
        // mLock needs a row for the table in INDICI and refuses without one, as
        // MissingLockRowIsReportedAndNothingIsTaken shows.
        db->Execute(QStringLiteral("INSERT INTO INDICI (tabella, Riemp1xlock) VALUES ('DOCUMENTI', 'Documento-')"));
    }
    void TearDown() override {
        // gtest calls TearDown also when SetUp has failed, and then `db` may still be null.
        if (db)
            db->mClose();
    }
    // Holds only the additions; startChild merges them with the system environment. The count and
    // the transaction flag are left to numberTogether, the one caller that needs them.
    QProcessEnvironment childEnv(const QString& who) const {
        QProcessEnvironment e;
        e.insert(QString::fromLatin1(kDb), company.accountingDbPath());
        e.insert(QString::fromLatin1(kDirIni), company.programIniDir());
        e.insert(QString::fromLatin1(kWho), who);
        // One marker for each `who`, so that children with different names cannot answer for one
        // another.
        e.insert(QString::fromLatin1(kMarker), company.workDir() + QStringLiteral("/marker-") + who);
        return e;
    }

    void numberTogether(bool transaction);

    TempCompany company;
    ScriptedDialogs dialogs;
    Globale ge;
    std::unique_ptr<Mdb> db;
};

// Two programs number 200 documents each: read the highest number, add one, insert, all under the lock.
void GlobaleLock::numberTogether(bool transaction) {
    // Long enough a run for the two programs to meet at the lock many times; the expected totals
    // below all derive from it.
    constexpr int perProgram = 200;
    QObject owner;
    QList<QProcess*> children;
    // Both children are started before either is waited for, otherwise they would number one after
    // the other and never compete.
    for (const QString& who : {QStringLiteral("A"), QStringLiteral("B")}) {
        QProcessEnvironment e = childEnv(who);
        e.insert(QString::fromLatin1(kCount), QString::number(perProgram));
        e.insert(QString::fromLatin1(kTransaction), transaction ? QStringLiteral("1") : QStringLiteral("0"));
        children << startChild(&owner, "DISABLED_Numbers", e);
    }
    for (QProcess* p : children) {
        ASSERT_TRUE(p->waitForFinished(240000)) << p->readAll().toStdString();
        // The exit code means something only after a normal exit, so a crash is checked for apart.
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }

    // Both writers have ended, so the table is read without the lock.
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT Num, Chi FROM DOCUMENTI"), true);
    QSet<int> numbers;
    QMap<QString, int> byProgram;
    // Rows are counted apart from the set, which drops duplicates: 400 rows with 399 distinct
    // numbers means one was given twice. 400 distinct numbers from 1 to 400 leave no room for a
    // gap.
    int rows = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++rows) {
        numbers.insert(rs->value(QStringLiteral("Num")).toInt());
        ++byProgram[rs->value(QStringLiteral("Chi")).toString()];
    }
    rs->mClose();
    EXPECT_EQ(rows, 2 * perProgram);
    EXPECT_EQ(numbers.size(), 2 * perProgram) << "a number was given twice";
    EXPECT_EQ(*std::min_element(numbers.begin(), numbers.end()), 1);
    EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()), 2 * perProgram) << "a number was skipped";
    EXPECT_EQ(byProgram.value(QStringLiteral("A")), perProgram);
    EXPECT_EQ(byProgram.value(QStringLiteral("B")), perProgram);
}

// Here each number is read, inserted and committed within one transaction, besides holding the
// INDICI row.
TEST_F(GlobaleLock, TwoProgramsNumberingUnderLockAndTransactionGetNoDuplicateAndNoGap) {
    numberTogether(true);
}

// Without the transaction only the INDICI row's lock keeps the two programs apart.
TEST_F(GlobaleLock, TwoProgramsNumberingUnderTheLockAloneGetNoDuplicateAndNoGap) {
    numberTogether(false);
}

// The parent names the table in small letters and the child in capitals; both must arrive at the
// same lock.
TEST_F(GlobaleLock, SecondProgramWaitsBehindTheLockWindowUntilReleased) {
    // Held without a transaction or a write, so that only the lock itself can keep the child waiting.
    ASSERT_TRUE(ge.mLock(*db, QStringLiteral("documenti"), false));

    QObject owner;
    const QProcessEnvironment e = childEnv(QStringLiteral("W"));
    QProcess* child = startChild(&owner, "DISABLED_WaitsForTheLock", e);
    // The child marks its first lock window: it is then waiting on the lock this program holds.
    const QString marker = e.value(QString::fromLatin1(kMarker));
    // The result is kept and asserted only after mUnLock, so that a timeout too leaves the lock
    // released.
    const bool waited = testing_support::waitForFile(marker, 20000);
    // Inserted while the child is known to be waiting. If the child read the highest number before
    // getting the lock it would find none and take 1; reading it afterwards it finds 1 and takes
    // 2.
    db->Execute(QStringLiteral("INSERT INTO DOCUMENTI (Num, Chi) VALUES (1, 'P')"));
    ge.mUnLock(*db, QStringLiteral("documenti"), false);
    ASSERT_TRUE(waited) << child->readAll().toStdString();
    ASSERT_TRUE(child->waitForFinished(60000));
    EXPECT_EQ(child->exitCode(), 0) << child->readAll().toStdString();
    // The child numbered after the committed row.
    EXPECT_EQ(ge.UltimoValore(*db, QStringLiteral("DOCUMENTI"), QStringLiteral("Num"), QStringLiteral("Chi"),
                              QStringLiteral("W")),
              QVariant(2));
}

// SIGKILL lets the child run no destructor and no rollback, so the lock has to disappear with the
// process itself.
TEST_F(GlobaleLock, LockOfAProgramThatDiesIsReleased) {
    QObject owner;
    const QProcessEnvironment e = childEnv(QStringLiteral("K"));
    QProcess* child = startChild(&owner, "DISABLED_HoldsTheLockUntilKilled", e);
    // The child writes the marker only once mLock has succeeded, so the kill cannot come before
    // the lock is held.
    ASSERT_TRUE(testing_support::waitForFile(e.value(QString::fromLatin1(kMarker)), 60000)) << child->readAll().toStdString();
    ::kill(static_cast<pid_t>(child->processId()), SIGKILL);
    // The lock is asked for only when the process is really gone; before that a wait would be
    // legitimate and the check on the notices would prove nothing.
    ASSERT_TRUE(child->waitForFinished(60000));

    quendal::TableLock lock(ge, *db, QStringLiteral("DOCUMENTI"));
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(dialogs.notices().isEmpty()) << "waited on a lock nobody holds";
    lock.commit();
}

TEST_F(GlobaleLock, MissingLockRowIsReportedAndNothingIsTaken) {
    // The expected message is registered before the call that shows it; a fragment is enough here,
    // and the whole text is compared afterwards.
    dialogs.expectMessage(QStringLiteral("su tabella INDICI"));
    EXPECT_FALSE(ge.mLock(*db, QStringLiteral("Pippo"), true));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("non esiste il record Pippo su tabella INDICI"));
    // The lock was asked for with a transaction, so a refusal must also leave none open.
    EXPECT_EQ(ge.E().transactionLevel(), 0);
}

// The two locks share the engine's one transaction level. mUnLock for "Pippo" is told to end a
// transaction, but that lock was never taken, so it must do nothing to the one DOCUMENTI opened.
TEST_F(GlobaleLock, ReleasingARefusedLockLeavesTheCallersTransactionOpen) {
    ASSERT_TRUE(ge.mLock(*db, QStringLiteral("DOCUMENTI"), true));
    db->Execute(QStringLiteral("INSERT INTO DOCUMENTI (Num, Chi) VALUES (1, 'R')"));
    dialogs.expectMessage(QStringLiteral("su tabella INDICI"));
    ASSERT_FALSE(ge.mLock(*db, QStringLiteral("Pippo"), true));
    ge.mUnLock(*db, QStringLiteral("Pippo"), true);
    EXPECT_EQ(ge.E().transactionLevel(), 1) << "the refused lock committed the other one's transaction";
    // The save is then given up: nothing of it may stay.
    ge.mAbbandonaLock(*db, QStringLiteral("DOCUMENTI"), true);
    EXPECT_FALSE(ge.Esiste(*db, QStringLiteral("DOCUMENTI"), QStringLiteral("Chi"), QStringLiteral("R")));
}

// The lock leaves its scope without commit at the end of each turn. If a place were not given
// back, the assertion would fail at i == LockSlots, with the places used up.
TEST_F(GlobaleLock, AbandonedLockRollsBackAndFreesItsPlace) {
    // More abandoned locks than there are places: each one must give its place back.
    for (int i = 0; i < Globale::LockSlots + 2; ++i) {
        quendal::TableLock lock(ge, *db, QStringLiteral("DOCUMENTI"));
        ASSERT_TRUE(lock.held()) << i;
        db->Execute(QStringLiteral("INSERT INTO DOCUMENTI (Num, Chi) VALUES (?, 'X')"), {i + 1});
    }
    EXPECT_EQ(ge.E().transactionLevel(), 0);
    EXPECT_FALSE(ge.Esiste(*db, QStringLiteral("DOCUMENTI"), QStringLiteral("Chi"), QStringLiteral("X")));

    // The row is free again for another recordset of this program.
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM INDICI WHERE tabella = 'DOCUMENTI'"));
    rs->Edit();
    // Edit alone shows that the row is free; cancelling leaves its content as it was.
    rs->CancelUpdate();
    rs->mClose();
}

// ARTICOLI is locked without a transaction while the one of DOCUMENTI is open, so its release must
// neither commit nor roll back the insert made in between.
TEST_F(GlobaleLock, LocksOfSeveralTablesAreHeldAndReleasedApart) {
    ASSERT_TRUE(ge.mLock(*db, QStringLiteral("DOCUMENTI"), true));
    ASSERT_TRUE(ge.mLock(*db, QStringLiteral("ARTICOLI"), false));
    db->Execute(QStringLiteral("INSERT INTO DOCUMENTI (Num, Chi) VALUES (1, 'Y')"));
    ge.mUnLock(*db, QStringLiteral("ARTICOLI"), false);
    EXPECT_EQ(ge.E().transactionLevel(), 1) << "releasing one lock ended the other's transaction";
    ge.mUnLock(*db, QStringLiteral("DOCUMENTI"), true);
    EXPECT_EQ(ge.E().transactionLevel(), 0);
    EXPECT_TRUE(ge.Esiste(*db, QStringLiteral("DOCUMENTI"), QStringLiteral("Chi"), QStringLiteral("Y")));
}

// These helpers are given a database key instead of `db`. They must still work on the connection
// that holds the transaction: another one would not see row 1 and would have to wait to write it.
TEST_F(GlobaleLock, HelpersByKeyWorkInsideTheCallersTransaction) {
    quendal::TableLock lock(ge, *db, QStringLiteral("DOCUMENTI"));
    ASSERT_TRUE(lock.held());
    db->Execute(QStringLiteral("INSERT INTO DOCUMENTI (Num, Chi) VALUES (1, 'T')"));
    // A look-up by key sees the row not yet committed, and an update by key neither waits on it nor escapes it.
    EXPECT_TRUE(ge.Esiste("contabilita", QStringLiteral("DOCUMENTI"), QStringLiteral("Num"), 1));
    EXPECT_EQ(ge.UltimoValore("contabilita", QStringLiteral("DOCUMENTI"), QStringLiteral("Num")), QVariant(1));
    ge.UpdtTabN("contabilita", QStringLiteral("DOCUMENTI"), QStringLiteral("Num"), 1, QStringLiteral("Chi"),
                QStringLiteral("U"));
    EXPECT_TRUE(dialogs.notices().isEmpty()) << "the program waited on its own transaction";
    // Not committed: all of it goes.
}

TEST_F(GlobaleLock, AbandonedTransactionTakesTheHelpersWritesWithIt) {
    {
        // The inner block ends the lock before the check, and with no commit its destructor rolls
        // back.
        quendal::TableLock lock(ge, *db, QStringLiteral("DOCUMENTI"));
        db->Execute(QStringLiteral("INSERT INTO DOCUMENTI (Num, Chi) VALUES (1, 'T')"));
        ge.UpdtTabN("contabilita", QStringLiteral("DOCUMENTI"), QStringLiteral("Num"), 1, QStringLiteral("Chi"),
                    QStringLiteral("U"));
    }
    // Looked up by Num, because Chi is 'T' or 'U' depending on which of the two writes had stayed.
    EXPECT_FALSE(ge.Esiste(*db, QStringLiteral("DOCUMENTI"), QStringLiteral("Num"), 1));
}

// Only the lower limit is checked, since a busy machine may take longer than the one second
// written in the ini file.
TEST_F(GlobaleLock, ReleaseWaitsTheConfiguredSeconds) {
    platform::IniFile ini(company.installationIniPath());
    ASSERT_TRUE(ini.write(QStringLiteral("Tempo"), QStringLiteral("Secondi"), QStringLiteral("1")));
    ASSERT_TRUE(ge.mLock(*db, QStringLiteral("DOCUMENTI"), false));
    QElapsedTimer clock;
    clock.start();
    ge.mUnLock(*db, QStringLiteral("DOCUMENTI"), false);
    EXPECT_GE(clock.elapsed(), 1000);
}

// mUnLock and TableLock::commit are tried in turn with the same failing COMMIT. Each must pass the
// error on, yet leave no transaction, no row and no lock behind.
TEST_F(GlobaleLock, FailedCommitReleasesTheLockAndEndsTheTransaction) {
    // A deferred foreign key fails at COMMIT, after the work itself went through.
    db->db()->exec(QStringLiteral("PRAGMA foreign_keys=ON"), QStringLiteral("test"));
    db->Execute(QStringLiteral("CREATE TABLE PADRI (Id LONG PRIMARY KEY)"));
    db->Execute(QStringLiteral("CREATE TABLE FIGLI (Padre LONG REFERENCES PADRI (Id) DEFERRABLE INITIALLY DEFERRED)"));
    struct Case {
        const char* name;
        std::function<void()> release;
    };
    // Declared outside the loop because the second case calls commit on it through a captured
    // reference, while the loop fills it anew for each case.
    std::optional<quendal::TableLock> lock;
    const Case cases[] = {
        {"mUnLock", [&] { ge.mUnLock(*db, QStringLiteral("DOCUMENTI"), true); }},
        {"TableLock::commit", [&] { lock->commit(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        lock.emplace(ge, *db, QStringLiteral("DOCUMENTI"));
        ASSERT_TRUE(lock->held());
        // PADRI is empty, so 7 refers to nothing. The constraint is deferred, so the insert itself
        // succeeds and the error comes at the commit.
        db->Execute(QStringLiteral("INSERT INTO FIGLI (Padre) VALUES (7)"));
        dialogs.expectMessage(QStringLiteral("Errore"));
        EXPECT_THROW(k.release(), corvasto::DbError);
        // In both cases held() is still true here: mUnLock was called past the object, or threw
        // before commit could clear the flag. The destructor therefore calls mAbbandonaLock on a
        // lock already released, which must be harmless.
        lock.reset();
        EXPECT_EQ(ge.E().transactionLevel(), 0) << "the transaction stayed open";
        EXPECT_FALSE(ge.Esiste(*db, QStringLiteral("FIGLI"), QStringLiteral("Padre"), 7));
        // The row is out of edit and the lock can be taken again.
        quendal::TableLock again(ge, *db, QStringLiteral("DOCUMENTI"));
        // `again` is not committed, so it rolls back at the end of the turn and leaves the lock
        // free for the next case.
        EXPECT_TRUE(again.held());
    }
}

// A database can outlive its engine, and engine() is then null. Locking or releasing through it
// has to throw, and must not fall back on the engine of `ge`, where another transaction is open.
TEST_F(GlobaleLock, DatabaseWithoutEngineIsRefusedAndOtherTransactionsAreLeftAlone) {
    auto altro = std::make_unique<MEngine>();
    std::unique_ptr<Mdb> orfano = altro->OpenDatabase(company.accountingDbPath());
    altro.reset();
    ASSERT_EQ(orfano->engine(), nullptr);

    quendal::TableLock mine(ge, *db, QStringLiteral("DOCUMENTI"));
    db->Execute(QStringLiteral("INSERT INTO DOCUMENTI (Num, Chi) VALUES (1, 'M')"));
    for (const bool transaction : {true, false}) {
        SCOPED_TRACE(transaction);
        if (!transaction) // refused by the recordset on the closed database, through the triage
            dialogs.expectMessage(QStringLiteral("3420"));
        // Caught by hand because EXPECT_THROW would not give access to the error number.
        try {
            ge.mLock(*orfano, QStringLiteral("ARTICOLI"), transaction);
            ADD_FAILURE() << "locked a database without engine";
        } catch (const corvasto::DbError& e) {
            EXPECT_EQ(e.number(), 3420);
        }
    }
    EXPECT_THROW(ge.mUnLock(*orfano, QStringLiteral("ARTICOLI"), true), corvasto::DbError);
    EXPECT_EQ(ge.E().transactionLevel(), 1) << "another engine's transaction was ended";
    // The commit still works and the row is found, so the refused calls left this lock and its
    // transaction whole.
    mine.commit();
    EXPECT_TRUE(ge.Esiste(*db, QStringLiteral("DOCUMENTI"), QStringLiteral("Chi"), QStringLiteral("M")));
}

// ---- the other workstations

class GlobaleLockChild : public ::testing::Test {
protected:
    // In a run that enables the disabled tests by hand the variable is not set, and the child
    // tests are skipped instead of failing.
    void SetUp() override {
        if (env(kDb).isEmpty())
            GTEST_SKIP() << "started by GlobaleLock tests only";
        prepareChild(ge);
        db = ge.E().OpenDatabase(env(kDb), &ge);
    }
    // Runs after a skipped SetUp too, when `db` was never opened.
    void TearDown() override {
        if (db)
            db->mClose();
    }
    Globale ge;
    std::unique_ptr<Mdb> db;
};

// The highest number is read again in each turn, after the lock is taken, because the other
// program may have inserted since the last commit. With A at 5 and B having added 6, A must read 6
// and take 7.
TEST_F(GlobaleLockChild, DISABLED_Numbers) {
    ScriptedDialogs dialogs; // lock windows are expected; any message fails
    const int count = env(kCount).toInt();
    const bool transaction = env(kTransaction) == QLatin1String("1");
    for (int i = 0; i < count; ++i) {
        quendal::TableLock lock(ge, *db, QStringLiteral("DOCUMENTI"), transaction);
        ASSERT_TRUE(lock.held());
        const int next = ge.UltimoValore(*db, QStringLiteral("DOCUMENTI"), QStringLiteral("Num")).toInt() + 1;
        db->Execute(QStringLiteral("INSERT INTO DOCUMENTI (Num, Chi) VALUES (?, ?)"), {next, env(kWho)});
        // Ends the lock in each turn, so the other program gets its chance; the destructor then
        // finds nothing held.
        lock.commit();
    }
}

// Got without a wait, the lock would prove nothing, so at least one lock window is required. The
// parent inserts number 1 before releasing, and this child must then take 2.
TEST_F(GlobaleLockChild, DISABLED_WaitsForTheLock) {
    UnattendedDialogs dialogs;
    // The first lock window tells the holder it is being waited on.
    dialogs.onNotice = [](const QString&, const QString&) { touch(env(kMarker)); };
    quendal::TableLock lock(ge, *db, QStringLiteral("DOCUMENTI"));
    ASSERT_TRUE(lock.held());
    ASSERT_FALSE(dialogs.notices().isEmpty()) << "got the lock without waiting for it";
    EXPECT_EQ(dialogs.notices().first(), QStringLiteral("LOCK|Attendere...."));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    const int next = ge.UltimoValore(*db, QStringLiteral("DOCUMENTI"), QStringLiteral("Num")).toInt() + 1;
    db->Execute(QStringLiteral("INSERT INTO DOCUMENTI (Num, Chi) VALUES (?, ?)"), {next, env(kWho)});
    lock.commit();
}

TEST_F(GlobaleLockChild, DISABLED_HoldsTheLockUntilKilled) {
    ScriptedDialogs dialogs;
    ASSERT_TRUE(ge.mLock(*db, QStringLiteral("DOCUMENTI"), true));
    // Written after the lock is held, since the parent kills this process as soon as it sees the
    // file.
    touch(env(kMarker));
    // Keeps the lock held without committing; the limit lets the child end by itself if nobody
    // kills it.
    QThread::sleep(120); // killed long before
}

} // namespace
