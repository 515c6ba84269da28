// The read of every page of a file beside its opening, with another program saving into the file meanwhile: the
// opening takes no growing file for a cut one and holds none of the other program's saves, and this program's own
// saves leave the file found whole for the next run, unless another program changed it since.

#include "DbFixture.h"

#include <QThread>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <mutex>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <vector>

namespace {

using corvasto::Connection;
using corvasto::PageCheckPoint;

// Another program on the file, with SQLite alone. It waits a moment for a lock, as a program's saves do, so that the
// opening's own short looks never fail it; a lock held by a read over the whole file would still fail it busy.
int otherProgramSaves(const QString& file, const char* sql) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open(QFile::encodeName(file).constData(), &db);
    if (rc == SQLITE_OK)
        rc = sqlite3_busy_timeout(db, 2000);
    for (const char* step : {"BEGIN IMMEDIATE", sql, "COMMIT"})
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, step, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
}

// Rows enough to grow the file by some pages.
constexpr char Grows[] = "INSERT INTO O (B) VALUES (hex(randomblob(3000))), (hex(randomblob(3000)))";
// A row changed in place: the file keeps its size.
constexpr char InPlace[] = "UPDATE O SET N = N + 1 WHERE Id = 1";

class PageCheck : public DbFixture {
protected:
    void TearDown() override {
        corvasto::setPageCheckHookForTests({});
        corvasto::setPageReadRunRowsForTests(0);
        corvasto::setChangeTimeTickForTests(0);
        DbFixture::TearDown();
    }
    // A table T of `rows` rows of a kilobyte with an index of two columns (the second Null in a third of its
    // entries), and a small table O the other program writes.
    QString filled(const QString& name, int rows = 600) {
        return make(name, {QStringLiteral("CREATE TABLE O (Id INTEGER PRIMARY KEY AUTOINCREMENT, N LONG, B MEMO TEXT)"),
                           QStringLiteral("INSERT INTO O (N) VALUES (0)"),
                           QStringLiteral("CREATE TABLE T (Id INTEGER PRIMARY KEY AUTOINCREMENT, N LONG, "
                                          "C TEXT(20), B MEMO TEXT)"),
                           QStringLiteral("CREATE INDEX T_N ON T (N, C)"),
                           QStringLiteral("INSERT INTO T (N, C, B) WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT "
                                          "i + 1 FROM c WHERE i < %1) SELECT i % 50, CASE WHEN i % 3 = 0 THEN NULL "
                                          "ELSE 'c' || i END, hex(randomblob(500)) FROM c")
                               .arg(rows)});
    }
    // A new run, as a new start of the program: it knows only what earlier runs kept.
    void newRun() {
        Connection::forgetPageVerdicts();
        engine = std::make_unique<MEngine>();
    }
    // Changed by another program, so that no run knows the file as it is now.
    static void changedElsewhere(const QString& file) {
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), nullptr, 0), 0);
    }
};

// The other program grows the file between the opening's look at its size and its read of the header, and again
// after the first run of the read over each table and index: the opening reads nothing itself, and every one of
// those saves goes through at once.
TEST_F(PageCheck, AnotherProgramsGrowingSavesBesideTheOpeningAreNoCutAndAreNotHeld) {
    const QString file = filled(QStringLiteral("a.mdb"));
    changedElsewhere(file);
    Connection::forgetPageVerdicts();
    corvasto::setPageReadRunRowsForTests(64);
    std::mutex m;
    std::set<std::string> partsInRuns;
    std::vector<int> saves;
    corvasto::setPageCheckHookForTests([&](PageCheckPoint point, const QString& part) {
        const std::lock_guard<std::mutex> l(m);
        if (point == PageCheckPoint::SizeRead ||
            (point == PageCheckPoint::RunEnded && partsInRuns.insert(part.toStdString()).second))
            saves.push_back(otherProgramSaves(file, Grows));
    });
    const quint64 beside = Connection::pageReads(), waited = Connection::pageReadsWaited();
    auto db = engine->OpenDatabase(file);
    EXPECT_EQ(Connection::pageReads() - beside, 1u);
    EXPECT_EQ(Connection::pageReadsWaited() - waited, 0u);
    db->Execute(QStringLiteral("INSERT INTO T (N) VALUES (1)")); // waits for the read, which found the file whole
    db->mClose();
    corvasto::setPageCheckHookForTests({});
    EXPECT_EQ(partsInRuns, (std::set<std::string>{"T", "T_N"}));
    EXPECT_EQ(saves, std::vector<int>(1 + partsInRuns.size(), SQLITE_OK));
    EXPECT_EQ(dialogs.pending(), 0u);
}

// A file with signs of a cut is read before the opening ends, in the same runs: the other program's save between
// two of them goes through, and the file is named damaged.
TEST_F(PageCheck, ASuspectFileIsReadInRunsThatHoldNoSaveOfAnotherProgram) {
    const QString file = filled(QStringLiteral("s.mdb"));
    {
        // Cut at half and its last page written back: the same size, a hole between.
        const QByteArray whole = bytes(file);
        ASSERT_EQ(::truncate(QFile::encodeName(file).constData(), whole.size() / 2 / 4096 * 4096), 0);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(whole.size() - 4096));
        ASSERT_EQ(f.write(whole.right(4096)), 4096);
    }
    corvasto::setPageReadRunRowsForTests(64);
    std::vector<int> saves;
    corvasto::setPageCheckHookForTests([&](PageCheckPoint point, const QString&) {
        if (point == PageCheckPoint::RunEnded && saves.empty())
            saves.push_back(otherProgramSaves(file, InPlace));
    });
    const quint64 beside = Connection::pageReads(), waited = Connection::pageReadsWaited();
    dialogs.expectMessage(QStringLiteral("Errore 3049\n") + damagedText(file));
    EXPECT_THROW(engine->OpenDatabase(file), corvasto::DbError);
    EXPECT_EQ(Connection::pageReadsWaited() - waited, 1u);
    EXPECT_EQ(Connection::pageReads() - beside, 0u);
    EXPECT_EQ(saves, std::vector<int>{SQLITE_OK});
    EXPECT_EQ(dialogs.pending(), 0u);
}

// A day's saves of every kind, on a plain and on a keyed file: the next run reads nothing, and its first write
// goes through.
TEST_F(PageCheck, OwnSavesLeaveTheFileFoundWholeForTheNextRun) {
    for (const QString& key : {QString(), QStringLiteral("chiave")}) {
        SCOPED_TRACE(key.isEmpty() ? "plain file" : "keyed file");
        MEngine::setSessionPassword(key);
        const QString file = filled(key.isEmpty() ? QStringLiteral("p.mdb") : QStringLiteral("k.mdb"));
        changedElsewhere(file);
        newRun();
        quint64 reads = Connection::pageReads();
        {
            auto db = engine->OpenDatabase(file);
            EXPECT_EQ(Connection::pageReads() - reads, 1u);
            engine->BeginTrans();
            db->Execute(QStringLiteral("INSERT INTO T (N, B) VALUES (1, hex(randomblob(20000)))")); // new pages
            db->Execute(QStringLiteral("UPDATE O SET N = 5"));
            engine->CommitTrans();
            db->Execute(QStringLiteral("INSERT INTO T (N, B) VALUES (2, hex(randomblob(20000)))")); // on its own
            auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM O WHERE Id = 1"));
            rs->Edit();
            rs->setValue(QStringLiteral("N"), 6);
            rs->Update();
            rs->mClose();
            db->Execute(QStringLiteral("DELETE FROM T WHERE N = 1"));
            db->mClose();
        }
        newRun();
        reads = Connection::pageReads();
        auto db = engine->OpenDatabase(file);
        EXPECT_EQ(Connection::pageReads() - reads, 0u);
        db->Execute(QStringLiteral("INSERT INTO T (N) VALUES (3)"));
        db->mClose();
    }
    EXPECT_EQ(dialogs.pending(), 0u);
}

// Whatever another program did to the file after this program's saves (or between them) has it read again by the
// next run before its first write: damage found then refuses the write. Some of the cases are on a share whose
// change times do not move within a save of another, where the file's size and change time alone would not tell.
TEST_F(PageCheck, AChangeByAnotherProgramAmongOwnSavesIsReadByTheNextRun) {
    enum class When { AfterTheSaves, BetweenTwoSaves, BetweenTheCommitAndItsLook };
    struct Case {
        const char* name;
        bool coarseTimes;
        When when;
        std::function<void(const QString&)> change;
        bool damaged;
    };
    const auto grows = [](const QString& file) { EXPECT_EQ(otherProgramSaves(file, Grows), SQLITE_OK); };
    const auto inPlace = [](const QString& file) { EXPECT_EQ(otherProgramSaves(file, InPlace), SQLITE_OK); };
    const auto zeroed = [](const QString& file) {
        laterTickThanItsLastChange(file); // as any write after the last save
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(f.size() / 2 / 4096 * 4096));
        ASSERT_EQ(f.write(QByteArray(3 * 4096, '\0')), 3 * 4096);
    };
    const Case cases[] = {
        {"another program's growing save after them", false, When::AfterTheSaves, grows, false},
        {"pages zeroed in place after them", false, When::AfterTheSaves, zeroed, true},
        {"another program's save in place right after them", true, When::AfterTheSaves, inPlace, false},
        {"another program's save in place between two of them", true, When::BetweenTwoSaves, inPlace, false},
        {"another program's save in place between a commit and its look at the file", true,
         When::BetweenTheCommitAndItsLook, inPlace, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        corvasto::setChangeTimeTickForTests(c.coarseTimes ? std::numeric_limits<qint64>::max() : 0);
        const QString file = filled(QStringLiteral("c%1.mdb").arg(n++));
        changedElsewhere(file);
        newRun();
        {
            auto db = engine->OpenDatabase(file);
            db->Execute(QStringLiteral("UPDATE T SET N = N + 1 WHERE Id = 1"));
            if (c.when == When::BetweenTwoSaves)
                c.change(file);
            bool changed = false;
            if (c.when == When::BetweenTheCommitAndItsLook)
                corvasto::setPageCheckHookForTests([&](PageCheckPoint point, const QString&) {
                    if (point == PageCheckPoint::Committed && !std::exchange(changed, true))
                        c.change(file);
                });
            engine->BeginTrans();
            db->Execute(QStringLiteral("UPDATE T SET N = N + 1 WHERE Id = 2"));
            engine->CommitTrans();
            corvasto::setPageCheckHookForTests({});
            db->mClose();
            EXPECT_EQ(changed, c.when == When::BetweenTheCommitAndItsLook);
        }
        if (c.when == When::AfterTheSaves)
            c.change(file);
        const QByteArray before = bytes(file);

        newRun();
        const quint64 reads = Connection::pageReads();
        auto db = engine->OpenDatabase(file);
        EXPECT_EQ(Connection::pageReads() - reads, 1u);
        if (c.damaged) {
            dialogs.expectMessage(QStringLiteral("Errore 3049\n") + damagedText(file));
            EXPECT_THROW(db->Execute(QStringLiteral("INSERT INTO T (N) VALUES (3)")), corvasto::DbError);
            EXPECT_TRUE(bytes(file) == before) << "written";
        } else {
            db->Execute(QStringLiteral("INSERT INTO T (N) VALUES (3)"));
        }
        db->mClose();
        EXPECT_EQ(dialogs.pending(), 0u);
    }
}

} // namespace
