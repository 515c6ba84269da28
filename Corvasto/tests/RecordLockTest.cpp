// Record and table locks between objects, processes and dead processes, on a real lock file.

#include "Corvasto/RecordLock.h"
#include "testing/BuildPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

using corvasto::RecordLocks;

// Checks who may hold a record or a table of a database when several RecordLocks objects, in one
// process or in two, meet on its lock file. The second process is a helper program: OtherProgram
// starts it on the same database path, sends it one command per line and compares the one-line
// replies. Most conflicts are therefore tested by taking a lock on one side and trying it on the
// other. Later tests look below that, at the byte ranges locked, the access bits of the lock file
// and the error raised when it cannot be opened.
QString helperProgram() {
#ifdef CORVASTO_LOCKHOLDER
    return testing_support::inBuild(CORVASTO_LOCKHOLDER);
#else
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Corvasto_lockholder");
#endif
}

// Another program holding locks on the same database: Corvasto_lockholder driven through its stdin.
class OtherProgram {
public:
    // Blocks until the helper has sent its first line, so a test that goes on knows the helper is
    // listening. If the program cannot be started, the greeting holds the text of the failed reply
    // and isReady is false.
    explicit OtherProgram(const QString& database) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(helperProgram(), {database});
        greeting_ = reply();
    }
    // A helper already killed by the test is left alone. Otherwise it is asked to quit and has
    // five seconds before it is killed, so no helper outlives its test and keeps locks.
    ~OtherProgram() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.write("quit\n");
        if (!process_.waitForFinished(5000))
            kill();
    }

    bool isReady() const { return greeting_ == QLatin1String("ready"); }
    QString greeting() const { return greeting_; }

    QString lock(const QString& table, const QString& key) { return send({"lock", table, key}); }
    QString lockTable(const QString& table) { return send({"locktable", table}); }
    QString unlock(const QString& table, const QString& key) { return send({"unlock", table, key}); }
    QString unlockAll() { return send({"unlockall"}); }

    void kill() { // SIGKILL: no chance to release anything itself
        process_.kill();
        // Waiting for the end matters: the locks go when the process is gone, and a test that
        // tried them earlier could still be refused.
        process_.waitForFinished(5000);
    }

private:
    // Each field is percent-encoded, so a space, tab or line break inside a key cannot split the
    // command: "a b" travels as a%20b and "50%" as 50%25. An empty key leaves an empty field after
    // the last space.
    QString send(const QStringList& fields) {
        QByteArrayList encoded;
        for (const QString& f : fields)
            encoded << f.toUtf8().toPercentEncoding();
        process_.write(encoded.join(' ') + '\n');
        return reply();
    }
    // Data may arrive in pieces, so it waits until a whole line is there, up to ten seconds for
    // each piece. On a timeout it returns a text that matches no expected answer, so the calling
    // check fails instead of hanging.
    QString reply() {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(10000))
                return QStringLiteral("no answer from %1").arg(helperProgram());
        return QString::fromUtf8(process_.readLine()).trimmed();
    }

    QProcess process_;
    QString greeting_;
};

class RecordLocksTest : public testing::Test {
protected:
    // A missing helper stops each test here with the reason, before it can show up as a series of
    // wrong replies.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QFileInfo::exists(helperProgram()))
            << "lock helper not built: Corvasto/CMakeLists.txt needs add_subdirectory(tests/lockholder)";
    }

    // The check does not stop the test: the object is returned even when the helper is not ready,
    // and its later replies then fail on their own.
    std::unique_ptr<OtherProgram> startOther() {
        auto other = std::make_unique<OtherProgram>(database_);
        EXPECT_TRUE(other->isReady()) << other->greeting().toStdString();
        return other;
    }

    // Must stay declared before database_, whose initializer calls filePath on it; members are
    // initialized in order of declaration.
    QTemporaryDir dir_;
    QString database_ = dir_.filePath(QStringLiteral("Cont32.mdb"));
};

const QString kClienti = QStringLiteral("Clienti");

TEST_F(RecordLocksTest, RecordHeldByOneProgramIsRefusedToAnotherUntilUnlocked) {
    RecordLocks mine(database_);
    auto other = startOther();

    ASSERT_TRUE(mine.tryLock(kClienti, "42"));
    ASSERT_TRUE(mine.tryLock(kClienti, "42")) << "taking a held record again is not a conflict";
    EXPECT_TRUE(mine.holds(kClienti, "42"));
    EXPECT_EQ(other->lock(kClienti, "42"), "refused");
    EXPECT_EQ(other->lock(kClienti, "43"), "ok") << "other records of the table stay free";
    // The other program took 43 just above, so the refusal now runs the other way.
    EXPECT_FALSE(mine.tryLock(kClienti, "43"));
    EXPECT_FALSE(mine.holds(kClienti, "43"));

    mine.unlock(kClienti, "42"); // one unlock frees it, however often it was taken
    EXPECT_FALSE(mine.holds(kClienti, "42"));
    EXPECT_EQ(other->lock(kClienti, "42"), "ok");
    EXPECT_FALSE(mine.tryLock(kClienti, "42"));

    EXPECT_EQ(other->unlock(kClienti, "42"), "ok");
    EXPECT_TRUE(mine.tryLock(kClienti, "42"));
}

TEST_F(RecordLocksTest, ARefusalSaysWhetherTheRecordOrTheWholeTableWasHeld) {
    RecordLocks mine(database_);
    auto other = startOther();
    ASSERT_EQ(other->lock(kClienti, "42"), "ok");
    ASSERT_EQ(other->lockTable("Articoli"), "ok");
    // Starts as true so that the refusal over a record has to write false; an untouched flag would
    // fail the check.
    bool perTabella = true;
    EXPECT_FALSE(mine.tryLock(kClienti, "42", &perTabella));
    EXPECT_FALSE(perTabella);
    EXPECT_FALSE(mine.tryLock("Articoli", "7", &perTabella));
    EXPECT_TRUE(perTabella);
    // A lock that is granted also writes the flag: it was true from the refusal over Articoli and
    // must come back false.
    EXPECT_TRUE(mine.tryLock(kClienti, "43", &perTabella));
    EXPECT_FALSE(perTabella);
}

TEST_F(RecordLocksTest, KilledHolderReleasesEverythingItHeld) {
    RecordLocks mine(database_);
    auto other = startOther();
    ASSERT_EQ(other->lock(kClienti, "42"), "ok");
    ASSERT_EQ(other->lockTable("Articoli"), "ok");
    // Both refusals are asserted first, so the successes after the kill can only come from the
    // holder's death.
    ASSERT_FALSE(mine.tryLock(kClienti, "42"));
    ASSERT_FALSE(mine.tryLockTable("Articoli"));

    other->kill();

    EXPECT_TRUE(mine.tryLock(kClienti, "42"));
    EXPECT_TRUE(mine.tryLockTable("Articoli"));
}

// Ordinary fcntl locks belong to the whole process: two objects would not conflict, and closing
// one descriptor of the file would drop the locks of both. This test fails if the locks ever
// behave that way.
TEST_F(RecordLocksTest, TwoObjectsInOneProcessConflictAndCloseIndependently) {
    RecordLocks first(database_);
    auto second = std::make_unique<RecordLocks>(database_);

    ASSERT_TRUE(first.tryLock(kClienti, "42"));
    EXPECT_FALSE(second->tryLock(kClienti, "42"));
    EXPECT_FALSE(second->tryLockTable(kClienti));
    ASSERT_TRUE(second->tryLock(kClienti, "43"));
    // The second object's record 43 blocks the table for the first, even though the first holds a
    // record of the same table.
    EXPECT_FALSE(first.tryLockTable(kClienti));
    second->unlock(kClienti, "42"); // not its record: must not touch the first object's lock
    EXPECT_FALSE(second->tryLock(kClienti, "42"));

    // Closes the second object's hold on the lock file while the first still has its own open.
    second.reset();

    auto other = startOther();
    EXPECT_EQ(other->lock(kClienti, "43"), "ok") << "a destroyed object's locks are gone";
    EXPECT_EQ(other->lock(kClienti, "42"), "refused") << "destroying one object kept the other's locks";
}

// The first holder takes its lock, the second tries; then the roles swap between this process and the other.
TEST_F(RecordLocksTest, TableAndRecordLocksConflictAsDocumented) {
    struct Lock {
        QString table;
        std::optional<QString> key; // none: the whole table
        // An empty key is still a record: {"Clienti", ""} has a key, {"Clienti", {}} has none and
        // means the table.
        bool isTable() const { return !key; }
    };
    // Each case states one outcome that must hold in both directions. "ab" with "c" and "a" with
    // "bc" give the same text when joined, so that case fails if table and key are run together
    // without a boundary.
    const struct {
        const char* name;
        Lock first;
        Lock second;
        bool secondGetsIt;
    } cases[] = {
        {"same record", {"Clienti", "42"}, {"Clienti", "42"}, false},
        {"other record of the table", {"Clienti", "42"}, {"Clienti", "43"}, true},
        {"same key in another table", {"Clienti", "42"}, {"Fornitori", "42"}, true},
        {"table name in other case", {"clienti", "42"}, {"CLIENTI", "42"}, false},
        {"table over a held record", {"Clienti", "42"}, {"Clienti", {}}, false},
        {"record under a held table", {"Clienti", {}}, {"Clienti", "42"}, false},
        {"record under a table in other case", {"Clienti", {}}, {"CLIENTI", "42"}, false},
        {"same table", {"Clienti", {}}, {"clienti", {}}, false},
        {"another table", {"Clienti", {}}, {"Fornitori", {}}, true},
        {"record of another table", {"Clienti", {}}, {"Fornitori", "42"}, true},
        {"table and key split differently", {"ab", "c"}, {"a", "bc"}, true},
        {"empty key", {"Clienti", ""}, {"Clienti", ""}, false},
    };
    RecordLocks mine(database_);
    auto other = startOther();
    auto take = [](RecordLocks& locks, const Lock& l) {
        return l.isTable() ? locks.tryLockTable(l.table) : locks.tryLock(l.table, *l.key);
    };
    auto otherTakes = [&other](const Lock& l) {
        return (l.isTable() ? other->lockTable(l.table) : other->lock(l.table, *l.key)) == "ok";
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Asserted, because a first lock that was not taken would make the answer to the second
        // meaningless.
        ASSERT_TRUE(take(mine, c.first));
        EXPECT_EQ(otherTakes(c.second), c.secondGetsIt) << "this process first";
        ASSERT_EQ(other->unlockAll(), "ok");
        mine.unlockAll();
        // With both sides released, the second lock must be free whatever the case says; this
        // shows that this object's unlockAll worked.
        EXPECT_TRUE(otherTakes(c.second)) << "unlockAll left something held";
        // Clears the other program before the roles swap, or its leftover lock could refuse the
        // next step.
        ASSERT_EQ(other->unlockAll(), "ok");

        ASSERT_TRUE(otherTakes(c.first));
        EXPECT_EQ(take(mine, c.second), c.secondGetsIt) << "the other process first";
        mine.unlockAll();
        ASSERT_EQ(other->unlockAll(), "ok");
    }
}

TEST_F(RecordLocksTest, OwnTableLockOverOwnRecordsReleasesEachSeparately) {
    RecordLocks mine(database_);
    auto other = startOther();

    ASSERT_TRUE(mine.tryLock(kClienti, "42"));
    ASSERT_TRUE(mine.tryLockTable(kClienti)) << "own records do not block own table lock";
    EXPECT_EQ(other->lock(kClienti, "43"), "refused");

    // Gives up the table alone. The record taken before it must stay held, together with the hold
    // that keeps others from taking the whole table.
    mine.unlockTable(kClienti);
    EXPECT_TRUE(mine.holds(kClienti, "42"));
    EXPECT_EQ(other->lock(kClienti, "42"), "refused") << "record released with the table";
    EXPECT_EQ(other->lock(kClienti, "43"), "ok");
    // With the other program holding nothing, the refusal that follows can come only from record
    // 42 on this side.
    EXPECT_EQ(other->unlockAll(), "ok");
    EXPECT_EQ(other->lockTable(kClienti), "refused") << "a held record no longer guards its table";

    mine.unlock(kClienti, "42");
    EXPECT_EQ(other->lockTable(kClienti), "ok");
}

TEST_F(RecordLocksTest, OwnRecordUnlockedUnderOwnTableLockLeavesTheTableLocked) {
    RecordLocks mine(database_);
    auto other = startOther();

    ASSERT_TRUE(mine.tryLockTable(kClienti));
    ASSERT_TRUE(mine.tryLock(kClienti, "42"));
    // The reverse order of the previous test: dropping a record taken under the table lock must
    // not weaken that lock.
    mine.unlock(kClienti, "42");
    EXPECT_TRUE(mine.holdsTable(kClienti));
    EXPECT_EQ(other->lock(kClienti, "42"), "refused");

    mine.unlockTable(kClienti);
    EXPECT_EQ(other->lock(kClienti, "42"), "ok");
}

// Letting many records of a table go at once frees exactly those: what else this object holds stays held.
TEST_F(RecordLocksTest, UnlockingManyRecordsFreesThoseAloneAndTheTableWithTheLast) {
    const QString kArticoli = QStringLiteral("Articoli");
    // Each case varies what stays behind: nothing, one more record of Clienti, a record of
    // Articoli, or the whole of Clienti. The five records released are the same in all of them.
    const struct {
        const char* name;
        std::vector<QString> kept; // records of Clienti that stay held
        bool articoloHeld;         // a record of another table held too
        bool tableHeld;            // Clienti held whole as well
    } cases[] = {
        {"every record of the object", {}, false, false},
        {"one record of the table stays", {"7"}, false, false},
        {"a record of another table stays", {}, true, false},
        {"the table stays", {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordLocks mine(database_);
        auto other = startOther();
        std::vector<QString> released;
        for (int k = 1; k <= 5; ++k)
            released.push_back(QString::number(k));
        for (const QString& k : released)
            ASSERT_TRUE(mine.tryLock(kClienti, k));
        for (const QString& k : c.kept)
            ASSERT_TRUE(mine.tryLock(kClienti, k));
        if (c.articoloHeld) {
            ASSERT_TRUE(mine.tryLock(kArticoli, "1"));
        }
        if (c.tableHeld) {
            ASSERT_TRUE(mine.tryLockTable(kClienti));
            ASSERT_TRUE(mine.tryLock(kClienti, "9")); // taken under the table: no byte of its own
            released.push_back(QStringLiteral("9"));
        }
        released.push_back(QStringLiteral("99")); // never held: no effect

        // The list holds 1 to 5, then 9 in the case with the table, and 99, which nobody took.
        mine.unlock(kClienti, released);

        for (const QString& k : released)
            EXPECT_FALSE(mine.holds(kClienti, k)) << k.toStdString();
        for (const QString& k : c.kept)
            EXPECT_TRUE(mine.holds(kClienti, k));
        // With the table still held, record 3 is no longer this object's own but remains closed to
        // others.
        const char* freed = c.tableHeld ? "refused" : "ok";
        EXPECT_EQ(other->lock(kClienti, "3"), freed);
        for (const QString& k : c.kept)
            EXPECT_EQ(other->lock(kClienti, k), "refused");
        EXPECT_EQ(other->lock(kArticoli, "1"), c.articoloHeld ? "refused" : "ok");
        ASSERT_EQ(other->unlockAll(), "ok");
        // The table is free only when neither a kept record nor the table lock remains. The record
        // of Articoli plays no part, being in another table.
        EXPECT_EQ(other->lockTable(kClienti), c.kept.empty() && !c.tableHeld ? "ok" : "refused");
    }
}

TEST_F(RecordLocksTest, RefusedAttemptLeavesNothingHeld) {
    RecordLocks mine(database_);
    auto other = startOther();

    ASSERT_EQ(other->lock(kClienti, "42"), "ok");
    EXPECT_FALSE(mine.tryLock(kClienti, "42"));
    // A record lock also puts a shared hold on its table. Had the refused attempt kept that hold,
    // this table lock would fail although no record is held here.
    EXPECT_EQ(other->lockTable(kClienti), "ok") << "the refused record left a hold on its table";
    EXPECT_EQ(other->unlockAll(), "ok");

    ASSERT_TRUE(mine.tryLock(kClienti, "1"));
    ASSERT_EQ(other->lock(kClienti, "2"), "ok");
    // Record 2 of the other program blocks the table, so the attempt must end with this object
    // exactly as it was: record 1 held, the table not.
    EXPECT_FALSE(mine.tryLockTable(kClienti));
    EXPECT_FALSE(mine.holdsTable(kClienti));
    EXPECT_EQ(other->lock(kClienti, "1"), "refused") << "the refused table lock dropped an own record";
    EXPECT_EQ(other->unlock(kClienti, "2"), "ok");
    // With record 2 gone, only the shared hold that came with record 1 can still refuse the table.
    EXPECT_EQ(other->lockTable(kClienti), "refused") << "the refused table lock dropped the hold of own records";
}

TEST_F(RecordLocksTest, KeysMatchExactlyWhateverTheyHold) {
    const QStringList keys = {"O'Brien", "O''Brien", "\"42\"", "50%", "50",      "%", "_",  "*",
                              "Città €", "東京",     "",       "a b", "a\tb\nc", "1", "01", "1' OR '1'='1"};
    RecordLocks mine(database_);
    auto other = startOther();
    // Each of the 16 keys is held once by the other program while this object tries all of them:
    // that one must be refused and the other 15 granted. Pairs such as 1 and 01, or 50 and 50%,
    // fail if keys are read as numbers or patterns.
    for (const QString& held : keys) {
        SCOPED_TRACE(held.toStdString());
        ASSERT_EQ(other->lock(kClienti, held), "ok");
        EXPECT_FALSE(mine.tryLock(kClienti, held));
        for (const QString& key : keys) {
            if (key != held) {
                EXPECT_TRUE(mine.tryLock(kClienti, key)) << key.toStdString();
            }
        }
        mine.unlockAll();
        ASSERT_EQ(other->unlockAll(), "ok");
    }
}

TEST_F(RecordLocksTest, LocksDoNotLiveOnInProgramsStartedByTheHolder) {
    // The lock file is opened in both states, made by the holder or found there, because a
    // descriptor passed on to child programs in either one would keep the lock alive.
    for (const bool lockFileExists : {false, true}) {
        SCOPED_TRACE(lockFileExists ? "lock file already there" : "lock file made by the holder");
        const QString database = dir_.filePath(lockFileExists ? QStringLiteral("a.mdb") : QStringLiteral("b.mdb"));
        // The temporary object creates the lock file and is destroyed at once; the file stays.
        if (lockFileExists)
            RecordLocks{database};
        QProcess child; // outlives the lock object, as a viewer started from a window may
        {
            // Goes out of scope while the child is still running, so a descriptor the child had
            // inherited would still hold record 42.
            RecordLocks mine(database);
            ASSERT_TRUE(mine.tryLock(kClienti, "42"));
            child.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            ASSERT_TRUE(child.waitForStarted());
        }
        RecordLocks next(database);
        EXPECT_TRUE(next.tryLock(kClienti, "42"));
        child.kill();
        child.waitForFinished();
    }
}

// Workstations running different builds on one share must meet on the same bytes: each lock's byte is fixed.
TEST_F(RecordLocksTest, EachLockTakesTheByteEveryBuildTakesForIt) {
    const struct {
        const char* table;
        const char* key;
        off_t recordByte;
        off_t tableByte;
    } cases[] = {
        {"Clienti", "42", 3012702853421576315, 5547695973702458432},
        {"FattureCli_r", "2024/17", 3668819269284258212, 4700343857048003304},
        {"CITTÀ", "Perù", 3895273474909731901, 4646666374415971476},
    };
    RecordLocks mine(database_);
    // Opens the lock file a second time, after the constructor above has created it. Being a
    // separate open file, it meets the locks of mine as another program would.
    const int probe = ::open(QFile::encodeName(mine.lockFilePath()).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    // What an exclusive lock on `offset` would meet from another open file.
    const auto held = [probe](off_t offset) {
        // Zeroing also sets l_pid to 0, which the F_OFD commands require.
        struct flock fl = {};
        // An exclusive request conflicts with shared and exclusive locks alike. The call takes
        // nothing: it overwrites l_type with the kind of lock found, or with F_UNLCK when the byte
        // is free.
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = offset;
        // One byte exactly; a length of 0 would reach to the end of the file and meet other locks.
        // The byte need not exist, since locks may lie beyond the end of a file.
        fl.l_len = 1;
        EXPECT_EQ(::fcntl(probe, F_OFD_GETLK, &fl), 0);
        return fl.l_type;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromUtf8(c.table), key = QString::fromUtf8(c.key);
        ASSERT_TRUE(mine.tryLock(table, key));
        EXPECT_EQ(held(c.recordByte), F_WRLCK);
        // The table byte is only shared while a record is held, so others can take other records
        // of the table but not the whole of it.
        EXPECT_EQ(held(c.tableByte), F_RDLCK);
        mine.unlock(table, key);
        EXPECT_EQ(held(c.recordByte), F_UNLCK);
        ASSERT_TRUE(mine.tryLockTable(table));
        EXPECT_EQ(held(c.tableByte), F_WRLCK);
        mine.unlockTable(table);
        EXPECT_EQ(held(c.tableByte), F_UNLCK);
    }
    ::close(probe);
}

TEST_F(RecordLocksTest, LockFileIsCreatedBesideTheDatabaseWithTheFoldersAccess) {
    // The file gets the folder's read and write bits without the execute bits: 0750 & 0666 gives
    // 0640.
    const struct {
        mode_t folder;
        mode_t file;
    } cases[] = {{0700, 0600}, {0750, 0640}, {0770, 0660}, {0777, 0666}, {0755, 0644}};
    const mode_t oldMask = ::umask(077); // a user's narrow umask must not lock other workstations out
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString folder = dir_.filePath(QString::number(c.folder, 8));
        ASSERT_TRUE(QDir().mkdir(folder));
        // mkdir is subject to the umask set above, so the folder's mode has to be put right by
        // hand.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folder), 0);
        const QString database = folder + QStringLiteral("/Cont32.mdb");
        {
            RecordLocks locks(database);
            EXPECT_EQ(locks.lockFilePath(), database + QStringLiteral(".lck"));
        }
        struct stat st = {};
        // Looked at after the object is destroyed: the lock file has to outlast its user.
        ASSERT_EQ(::stat(QFile::encodeName(database + QStringLiteral(".lck")).constData(), &st), 0)
            << "lock file missing after use";
        EXPECT_EQ(st.st_mode & 07777, c.file);
    }
    ::umask(oldMask);
}

TEST_F(RecordLocksTest, LockFileThatCannotBeOpenedThrowsWithPathAndReason) {
    const QString database = dir_.filePath(QStringLiteral("Cont32.mdb"));
    // A directory standing where the lock file belongs makes the open fail whatever rights the
    // user running the tests has.
    ASSERT_TRUE(QDir().mkdir(database + QStringLiteral(".lck")));
    const struct {
        QString database;
        std::errc reason;
    } cases[] = {
        {dir_.filePath(QStringLiteral("missing/Cont32.mdb")), std::errc::no_such_file_or_directory},
        {database, std::errc::is_a_directory},
    };
    for (const auto& c : cases) {
        const std::string reason = std::make_error_code(c.reason).message();
        SCOPED_TRACE(reason);
        try {
            RecordLocks locks(c.database);
            ADD_FAILURE() << "no exception";
        } catch (const std::system_error& e) {
            // Compares the code with a portable condition, so the system's own error number need
            // not be written here.
            EXPECT_EQ(e.code(), c.reason);
            const QString what = QString::fromLocal8Bit(e.what());
            EXPECT_TRUE(what.contains(c.database + QStringLiteral(".lck"))) << e.what();
            EXPECT_TRUE(what.contains(QString::fromLocal8Bit(reason))) << e.what();
        }
    }
}

} // namespace
