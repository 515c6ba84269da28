// Recordsets on tables larger than the rows read at open: moving through the whole order, positioned reads, writes,
// finds and counts across pages, for a table keyed by its rowid, one with a composite key and sources whose rows
// cannot be read back by rowid.

#include "DbFixture.h"

#include <algorithm>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int Rows = 20000;

class Windows : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        // N runs 1..Rows in rowid order; Cod sorts the other way round. C is a copy of R.
        file =
            make(QStringLiteral("w.mdb"),
                 {QStringLiteral("CREATE TABLE R (Id INTEGER PRIMARY KEY AUTOINCREMENT, Cod TEXT(10) COLLATE NOCASE, "
                                 "N LONG)"),
                  QStringLiteral("CREATE TABLE K (Doc TEXT(10) COLLATE NOCASE, Riga LONG, N LONG, "
                                 "PRIMARY KEY (Doc, Riga))"),
                  QStringLiteral("INSERT INTO R (Cod, N) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                 "FROM c WHERE x < %1) SELECT printf('C%05d', %1 + 1 - x), x FROM c")
                      .arg(Rows),
                  QStringLiteral("INSERT INTO K SELECT 'D' || (N / 100), N % 100, N FROM R"),
                  QStringLiteral("CREATE TABLE C (Id INTEGER PRIMARY KEY, Cod TEXT(10) COLLATE NOCASE, N LONG)"),
                  QStringLiteral("INSERT INTO C SELECT * FROM R")});
        db = engine->OpenDatabase(file);
    }
    void TearDown() override {
        db->mClose();
        DbFixture::TearDown();
    }
    static int n(mRecordSet& rs) { return rs.value(QStringLiteral("N")).toInt(); }
    // tick(x) gives x and adds one to `counter` each time SQLite calls it on this connection.
    void countTicks(int& counter) {
        sqlite3_create_function(
            db->db()->handle(), "tick", 1, SQLITE_UTF8, &counter,
            [](sqlite3_context* c, int, sqlite3_value** v) {
                ++*static_cast<int*>(sqlite3_user_data(c));
                sqlite3_result_value(c, v[0]);
            },
            nullptr, nullptr);
    }

    // The virtual machine's steps of every statement prepared on the connection so far: the work SQLite did for them.
    qint64 vmSteps() {
        qint64 n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(db->db()->handle(), nullptr); s;
             s = sqlite3_next_stmt(db->db()->handle(), s))
            n += sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 0);
        return n;
    }

    QString file;
    std::unique_ptr<Mdb> db;
};

// The sources, each with N in the order the set reads it (first N, step).
struct Source {
    const char* sql;
    int first;
    int step;
};
const Source Sources[] = {
    {"R", 1, 1},
    {"SELECT * FROM K ORDER BY N DESC", Rows, -1},     // composite key, sorted
    {"SELECT N FROM R WHERE N > 0 LIMIT 30000", 1, 1}, // read whole: a LIMIT cannot be read back by rowid
    {"SELECT DISTINCT N FROM K ORDER BY N", 1, 1},     // no key at all
};

TEST_F(Windows, MovingToTheEndAndBackReadsEveryRowInOrder) {
    for (const Source& src : Sources) {
        SCOPED_TRACE(src.sql);
        auto rs = db->OpenRecordSet(QString::fromLatin1(src.sql));
        int expected = src.first;
        int seen = 0;
        for (; !rs->Eof(); rs->MoveNext(), ++seen, expected += src.step)
            ASSERT_EQ(n(*rs), expected) << "row " << seen;
        EXPECT_EQ(seen, Rows);
        EXPECT_EQ(rs->RecordCount(), Rows);
        rs->MoveLast();
        EXPECT_EQ(n(*rs), src.first + (Rows - 1) * src.step);
        EXPECT_EQ(rs->AbsolutePosition(), Rows - 1);
        for (int back = 1; back <= 200; ++back) { // across pages, backwards
            rs->MovePrevious();
            ASSERT_EQ(n(*rs), src.first + (Rows - 1 - back) * src.step);
        }
        rs->MoveFirst();
        EXPECT_EQ(n(*rs), src.first);
        rs->MovePrevious();
        EXPECT_TRUE(rs->Bof());
        rs->mClose();
    }
}

TEST_F(Windows, RecordCountAndPositionsReachRowsNotReadYet) {
    for (const Source& src : Sources) {
        SCOPED_TRACE(src.sql);
        auto rs = db->OpenRecordSet(QString::fromLatin1(src.sql));
        for (int at : {Rows - 1, 5, 12345, 64, 63, 128, 0, 19000}) {
            rs->setAbsolutePosition(at);
            EXPECT_EQ(rs->AbsolutePosition(), at);
            ASSERT_EQ(n(*rs), src.first + at * src.step) << "position " << at;
        }
        auto clone = rs->Clone();
        clone->setAbsolutePosition(7000);
        EXPECT_EQ(n(*clone), src.first + 7000 * src.step);
        EXPECT_EQ(n(*rs), src.first + 19000 * src.step) << "the clone moves on its own";
        clone->mClose();
        rs->mClose();

        auto counted = db->OpenRecordSet(QString::fromLatin1(src.sql));
        EXPECT_EQ(counted->RecordCount(), Rows) << "every row, before any move";
        EXPECT_EQ(n(*counted), src.first) << "counting does not move";
        counted->setAbsolutePosition(Rows); // past the end: ignored by the triage, the position stays
        EXPECT_EQ(counted->AbsolutePosition(), 0);
        counted->mClose();
    }
}

TEST_F(Windows, AFirstReadOfFewerRowsThanAPageReadsNoMoreAndTheRestFollowsInOrder) {
    for (const Source& src : Sources) {
        for (int first : {1, 32}) {
            SCOPED_TRACE(std::string(src.sql) + " first " + std::to_string(first));
            auto rs = db->OpenRecordSet(QString::fromLatin1(src.sql));
            rs->setFirstRows(first);
            rs->ReQuery();
            EXPECT_EQ(rs->Reached(), first + 1) << "the rows asked for and the next one's key";
            auto clone = rs->Clone();
            clone->ReQuery();
            EXPECT_EQ(clone->Reached(), first + 1) << "a clone reads as few";
            clone->mClose();
            // Around the first page's end and the pages after it, forwards and backwards.
            for (int at : {first - 1, first, first + 1, first + 49, first + 50, first + 51, 7000, 3, Rows - 1}) {
                rs->setAbsolutePosition(at);
                ASSERT_EQ(n(*rs), src.first + at * src.step) << "position " << at;
            }
            rs->MoveFirst();
            int seen = 0;
            for (; !rs->Eof(); rs->MoveNext(), ++seen)
                ASSERT_EQ(n(*rs), src.first + seen * src.step) << "row " << seen;
            EXPECT_EQ(seen, Rows);
            rs->mClose();
        }
    }
}

TEST_F(Windows, StoredCountCountsWithoutReadingKeys) {
    for (const Source& src : Sources) {
        SCOPED_TRACE(src.sql);
        auto rs = db->OpenRecordSet(QString::fromLatin1(src.sql));
        EXPECT_EQ(rs->StoredCount(), Rows);
        EXPECT_LT(rs->Reached(), 100) << "no key read to count";
        rs->setFilter(QStringLiteral("N > ?"), {Rows - 300});
        rs->setSort(QStringLiteral("N DESC"));
        rs->ReQuery();
        EXPECT_EQ(rs->StoredCount(), 300) << "the filter and its values";
        EXPECT_EQ(n(*rs), Rows) << "counting does not move";
        rs->MoveLast();
        EXPECT_EQ(rs->StoredCount(), 300);
        EXPECT_EQ(rs->RecordCount(), 300);
        rs->mClose();
    }
}

// A set asked to count with its first rows: StoredCount gives the rows as that reading found them (another program's
// rows added since come in with the keys read on, as they do after any count), until something written on the
// connection or a new filter makes it count again.
TEST_F(Windows, TheCountTakenWithTheFirstRowsIsThatOfTheRowsTheyWereReadWith) {
    auto elsewhere = [&](const QString& sql) {
        MEngine other;
        auto db2 = other.OpenDatabase(file);
        db2->Execute(sql);
        db2->mClose();
    };
    const QString addTwo = QStringLiteral("INSERT INTO R (Cod, N) VALUES ('X1', -1), ('X2', -2)");
    struct Case {
        const char* what;
        bool counted;
        std::function<void(mRecordSet&)> between;
        int more; // rows the count finds beyond those there at the first reading
        int filtered = -1;
    };
    const Case cases[] = {
        {"counted, nothing between", true, [](mRecordSet&) {}, 0},
        {"counted, another program adds rows", true, [&](mRecordSet&) { elsewhere(addTwo); }, 0},
        {"not counted, another program adds rows", false, [&](mRecordSet&) { elsewhere(addTwo); }, 2},
        {"counted, a row added on this connection", true,
         [&](mRecordSet&) { db->Execute(QStringLiteral("INSERT INTO R (Cod, N) VALUES ('X3', -3)")); }, 1},
        {"counted, a filter set since", true,
         [](mRecordSet& rs) { rs.setFilter(QStringLiteral("N > ?"), {Rows - 300}); }, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = scalar(file, QStringLiteral("SELECT COUNT(*) FROM R")).toInt();
        auto rs = db->OpenRecordSet(QStringLiteral("R"));
        rs->setFirstRows(32, c.counted);
        rs->ReQuery();
        c.between(*rs);
        EXPECT_EQ(rs->StoredCount(), c.filtered >= 0 ? c.filtered : before + c.more);
        EXPECT_EQ(rs->Reached(), 33) << "no key read to count";
        EXPECT_EQ(rs->StoredCount(), c.filtered >= 0 ? c.filtered : rs->RecordCount()) << "the next counts now";
        rs->mClose();
    }
    // A copy reads as few rows, and counts only when asked.
    auto rs = db->OpenRecordSet(QStringLiteral("R"));
    rs->setFirstRows(32, true);
    auto copy = rs->Clone();
    copy->ReQuery();
    elsewhere(addTwo);
    EXPECT_EQ(copy->Reached(), 33);
    EXPECT_EQ(copy->StoredCount(), scalar(file, QStringLiteral("SELECT COUNT(*) FROM R")).toInt());
    copy->mClose();
    rs->mClose();
}

TEST_F(Windows, RowsThatTieOnTheSortComeExactlyBackwardsInTheTurnedSort) {
    // A key of one column: U's may be Null, a third of its rows tie on it; V's never is.
    for (const char* t : {"U (Cod TEXT(10) COLLATE NOCASE PRIMARY KEY, N LONG)",
                          "V (Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY, N LONG)"})
        db->Execute(QStringLiteral("CREATE TABLE ") + QString::fromLatin1(t));
    db->Execute(QStringLiteral("INSERT INTO U SELECT CASE WHEN N % 3 = 0 THEN NULL ELSE Cod END, N FROM R"));
    db->Execute(QStringLiteral("INSERT INTO V SELECT Cod, N FROM R"));
    // Riga ties by the hundred, and no index orders K by it.
    const std::tuple<const char*, const char*, const char*> Sorts[] = {
        {"K", "Riga", "Riga DESC"},   {"K", "Riga DESC", "Riga"},   {"K", "Doc DESC, Riga", "Doc, Riga DESC"},
        {"U", "`Cod`", "`Cod` DESC"}, {"U", "`Cod` DESC", "`Cod`"}, {"V", "`Cod`", "`Cod` DESC"}};
    for (const auto& [table, sort, turned] : Sorts) {
        SCOPED_TRACE(std::string(table) + " " + sort);
        auto forward = db->OpenRecordSet(QString::fromLatin1(table));
        forward->setSort(QString::fromLatin1(sort));
        forward->ReQuery();
        auto backward = forward->Clone();
        backward->setSort(QString::fromLatin1(turned));
        backward->ReQuery();
        std::vector<int> ahead, back;
        for (; !forward->Eof(); forward->MoveNext())
            ahead.push_back(n(*forward));
        for (; !backward->Eof(); backward->MoveNext())
            back.push_back(n(*backward));
        std::reverse(back.begin(), back.end());
        ASSERT_EQ(ahead.size(), size_t(Rows));
        EXPECT_TRUE(ahead == back);
        backward->mClose();
        forward->mClose();
    }
}

TEST_F(Windows, FindFirstAndFindLastReachRowsAcrossPages) {
    for (const Source& src : Sources) {
        SCOPED_TRACE(src.sql);
        auto rs = db->OpenRecordSet(QString::fromLatin1(src.sql));
        EXPECT_FALSE(rs->FindFirst(QStringLiteral("N = ?"), false, false, {17777}));
        EXPECT_EQ(n(*rs), 17777);
        EXPECT_EQ(rs->AbsolutePosition(), src.step > 0 ? 17776 : Rows - 17777);
        EXPECT_FALSE(rs->FindLast(QStringLiteral("N % 1000 = ?"), false, false, {7}));
        EXPECT_EQ(n(*rs), src.step > 0 ? 19007 : 7);
        EXPECT_TRUE(rs->FindFirst(QStringLiteral("N > ?"), false, false, {Rows}));
        EXPECT_TRUE(rs->Eof());
        rs->mClose();
    }
}

TEST_F(Windows, EditsDeletesAndAdditionsThroughAWindowedSetReachTheirOwnRows) {
    // The last source no longer selects the edited row: it still shows what was written, after its page is gone.
    for (const char* source : {"SELECT * FROM R", "SELECT * FROM K ORDER BY N DESC", "SELECT * FROM C WHERE N > 0"}) {
        SCOPED_TRACE(source);
        auto rs = db->OpenRecordSet(QString::fromLatin1(source));
        const bool desc = QByteArray(source).contains("DESC");
        rs->setAbsolutePosition(15000);
        const int edited = n(*rs);
        rs->Edit();
        rs->setValue(QStringLiteral("N"), -edited);
        rs->Update();
        EXPECT_EQ(n(*rs), -edited);
        rs->setAbsolutePosition(10000);
        const int deleted = n(*rs);
        rs->Delete();
        rs->MoveNext();
        EXPECT_EQ(n(*rs), deleted + (desc ? -1 : 1)) << "the row after the deleted one";
        EXPECT_EQ(rs->AbsolutePosition(), 10000);
        for (int far = 0; far < 2000; far += 100) // other pages take the place of the edited row's
            rs->setAbsolutePosition(far), n(*rs);
        rs->setAbsolutePosition(14999);
        EXPECT_EQ(n(*rs), -edited) << "the edited row moved up one place";
        EXPECT_EQ(rs->RecordCount(), Rows - 1);
        const QString table = QString::fromLatin1(source).section(QLatin1Char(' '), 3, 3); // after FROM

        EXPECT_EQ(
            scalar(file, QStringLiteral("SELECT count(*) FROM %1 WHERE N IN (?, ?)").arg(table), {deleted, -edited})
                .toInt(),
            1);
        rs->mClose();
    }
    auto rs = db->OpenRecordSet(QStringLiteral("R"));
    rs->AddNew(); // before the rest of the keys are read: the new row still comes last
    rs->setValue(QStringLiteral("N"), 777777);
    const int id = rs->value(QStringLiteral("Id")).toInt();
    rs->Update();
    EXPECT_EQ(id, Rows + 1);
    EXPECT_EQ(rs->RecordCount(), Rows);
    rs->MoveLast();
    EXPECT_EQ(n(*rs), 777777);
    rs->Edit();
    rs->setValue(QStringLiteral("N"), 777778);
    rs->Update();
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT N FROM R WHERE Id = ?"), {id}).toInt(), 777778);
    rs->mClose();
}

// Walking a whole table inside a transaction, editing every row, reaches each row once with its stored values,
// also when something else happens on the way: every key read at once, a row put into a gap of the rowids by a
// statement of the database, a row deleted here and brought back by undoing a nested transaction. Such a row is
// reached after the rows the set held, with what is stored. For a table keyed by its rowid and one with a key of
// its own.
TEST_F(Windows, AWalkEditingEveryRowInsideATransactionReachesEachRowOnce) {
    struct Table {
        const char* name;
        const char* gapRow; // rowid 1000, N 1000
    };
    const Table tables[] = {{"R", "(rowid, Cod, N) VALUES (1000, 'X', 1000)"},
                            {"K", "(rowid, Doc, Riga, N) VALUES (1000, 'X', 1, 1000)"}};
    struct Case {
        const char* name;
        std::function<void(mRecordSet&, const Table&)> change; // after the edit at position 3000 (rowid 3002)
        int extra;                                             // N of the row it brings, reached once more
    };
    const Case cases[] = {
        {"nothing", [](mRecordSet&, const Table&) {}, 0},
        {"every key read", [](mRecordSet& rs, const Table&) { EXPECT_EQ(rs.RecordCount(), Rows - 1); }, 0},
        {"a row put into a gap",
         [&](mRecordSet&, const Table& t) {
             db->Execute(QStringLiteral("INSERT INTO %1 %2").arg(QLatin1String(t.name), QLatin1String(t.gapRow)));
         },
         1000},
        {"a row deleted and undone",
         [&](mRecordSet& rs, const Table&) {
             engine->BeginTrans();
             rs.Delete();
             engine->Rollback();
         },
         -3002},
    };
    for (const Table& t : tables)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(t.name) + ": " + c.name);
            const QString table = QString::fromLatin1(t.name);
            db->Execute(QStringLiteral("DELETE FROM %1 WHERE rowid = 1000").arg(table));
            auto rs = db->OpenRecordSet(table);
            engine->BeginTrans();
            std::vector<int> seen;
            for (; !rs->Eof(); rs->MoveNext()) {
                rs->Edit();
                seen.push_back(n(*rs));
                rs->setValue(QStringLiteral("N"), -n(*rs));
                rs->Update();
                if (seen.size() == 3001)
                    c.change(*rs, t);
            }
            engine->CommitTrans();
            rs->mClose();
            if (c.extra) {
                const auto at = std::find(seen.begin() + 3001, seen.end(), c.extra);
                EXPECT_NE(at, seen.end()) << "not reached again";
                if (at != seen.end())
                    seen.erase(at);
            }
            std::vector<int> each;
            for (int i = 1; i <= Rows; ++i)
                if (i != 1000)
                    each.push_back(i);
            EXPECT_EQ(seen, each);
            // Every row written once more, the one brought back by the undo twice: back to what it was.
            EXPECT_EQ(scalar(file, QStringLiteral("SELECT count(*) FROM %1 WHERE N < 0").arg(table)).toInt(),
                      Rows - 1 - (c.extra < 0 ? 1 : 0) + (c.extra > 0 ? 1 : 0));
            db->Execute(QStringLiteral("DELETE FROM %1 WHERE rowid = 1000").arg(table));
            db->Execute(QStringLiteral("UPDATE %1 SET N = abs(N)").arg(table));
        }
}

// Another program changes the table after the set was opened. Rows it adds join the set after the rows read so far,
// never moving them; a row it deletes before its page was read shows Null and refuses writes.
TEST_F(Windows, ChangesElsewhereNeverMoveTheRowsTheSetHas) {
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM K ORDER BY N DESC"));
    rs->setAbsolutePosition(10);
    ASSERT_EQ(n(*rs), Rows - 10);
    auto elsewhere = [&](const QString& sql, const QVariantList& params = {}) {
        MEngine other;
        auto db2 = other.OpenDatabase(file);
        db2->Execute(sql, params);
        db2->mClose();
    };
    elsewhere(QStringLiteral("INSERT INTO K VALUES ('ZZ', 1, ?), ('ZZ', 2, -5)"), {Rows + 5});
    elsewhere(QStringLiteral("UPDATE K SET N = -N WHERE N = ?"), {Rows - 20}); // a row read already, now sorted last
    EXPECT_EQ(rs->RecordCount(), Rows + 2);
    EXPECT_EQ(n(*rs), Rows - 10) << "still on the same row";
    EXPECT_EQ(rs->AbsolutePosition(), 10);
    rs->setAbsolutePosition(20);
    EXPECT_EQ(n(*rs), Rows - 20) << "read before the change: not read again";
    rs->MoveLast();
    EXPECT_EQ(n(*rs), -5);

    elsewhere(QStringLiteral("DELETE FROM K WHERE N = 3000"));
    EXPECT_FALSE(rs->FindFirst(QStringLiteral("N = ?"), false, false, {3001}));
    rs->MoveNext();
    EXPECT_TRUE(rs->value(QStringLiteral("N")).isNull()) << "3000 was deleted: no values";
    dialogs.expectMessage(QStringLiteral("Errore 3167"));
    EXPECT_THROW(rs->Edit(), corvasto::DbError);
    rs->MoveNext();
    EXPECT_EQ(n(*rs), 2999);
    rs->mClose();
}

// A page of rows whose rowids lie close together is read by their range: rows of that range the set has not got
// (left out by its condition, or brought in by a change made elsewhere) never take a place, and a row deleted
// elsewhere shows Null, in either order of the rowids.
TEST_F(Windows, APageReadByItsRowidRangeShowsOnlyTheSetsRows) {
    struct Case {
        const char* sql;
        int (*n)(int position);
        const char* revive; // makes a row of the page's range meet the condition
    };
    const Case cases[] = {
        {"SELECT * FROM R WHERE N % 3 <> 0", [](int p) { return (p / 2) * 3 + p % 2 + 1; },
         "UPDATE R SET N = 1 WHERE Id = 1503"},
        {"SELECT * FROM R ORDER BY Id DESC", [](int p) { return Rows - p; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        auto rs = db->OpenRecordSet(QString::fromLatin1(c.sql));
        rs->setAbsolutePosition(1049); // keys read, that page's values not yet
        {
            MEngine other;
            auto db2 = other.OpenDatabase(file);
            db2->Execute(QStringLiteral("DELETE FROM R WHERE N = ?"), {c.n(1010)});
            if (c.revive)
                db2->Execute(QString::fromLatin1(c.revive));
            db2->mClose();
        }
        for (int p = 1000; p < 1050; ++p) {
            rs->setAbsolutePosition(p);
            if (p == 1010)
                EXPECT_TRUE(rs->value(QStringLiteral("N")).isNull()) << "deleted elsewhere";
            else
                ASSERT_EQ(n(*rs), c.n(p)) << "position " << p;
        }
        rs->mClose();
    }
}

// What the connection learnt of a source goes when another program rebuilds its table: the next recordset reads the
// columns and types the table has now.
TEST_F(Windows, ASourceRebuiltElsewhereIsLearntAgain) {
    auto before = db->OpenRecordSet(QStringLiteral("SELECT * FROM C WHERE N < 3"));
    ASSERT_EQ(before->mFields().Count(), 3);
    before->mClose();
    {
        MEngine other;
        auto db2 = other.OpenDatabase(file);
        db2->Execute(QStringLiteral("ALTER TABLE C RENAME TO Old"));
        db2->Execute(QStringLiteral("CREATE TABLE C (Id INTEGER PRIMARY KEY, Cod TEXT(10) COLLATE NOCASE, N TEXT(5), "
                                    "Nota MEMO TEXT)"));
        db2->Execute(QStringLiteral("INSERT INTO C SELECT Id, Cod, N, 'x' FROM Old"));
        db2->mClose();
    }
    auto after = db->OpenRecordSet(QStringLiteral("SELECT * FROM C WHERE N < 3"));
    ASSERT_EQ(after->mFields().Count(), 4);
    EXPECT_EQ(after->TypeF(QStringLiteral("N")), 1) << "now a text field";
    EXPECT_EQ(after->value(QStringLiteral("Nota")).toString(), QStringLiteral("x"));
    after->mClose();
}

// An open in an order chosen from the fields: the order is chosen before any row is read and the rows are read once,
// in it; the first open of a source learns the fields from the statement itself, before its rows.
TEST_F(Windows, AnOpenSortedReadsTheRowsInTheOrderChosenFromTheFields) {
    const QString sql = QStringLiteral("SELECT Cod, N FROM R WHERE N > ?");
    for (const bool learnt : {false, true}) {
        for (const char* sort : {"N DESC", ""}) {
            SCOPED_TRACE(std::string(learnt ? "learnt " : "new ") + sort);
            int readBefore = -1;
            QStringList fields;
            auto rs = db->OpenRecordSetSorted(sql, {Rows - 100}, [&](mRecordSet& r) {
                readBefore = r.Reached();
                fields.clear();
                for (int i = 0; i < r.mFields().Count(); ++i)
                    fields << r.mFields().Item(i).Name() + QLatin1Char(':') +
                                  QString::number(r.TypeF(r.mFields().Item(i).Name()));
                return QString::fromLatin1(sort);
            });
            EXPECT_EQ(fields, (QStringList{QStringLiteral("Cod:1"), QStringLiteral("N:5")}));
            EXPECT_EQ(readBefore, 0);
            EXPECT_EQ(rs->Sort(), QString::fromLatin1(sort));
            const bool desc = *sort != 0;
            EXPECT_EQ(n(*rs), desc ? Rows : Rows - 99);
            rs->MoveLast();
            EXPECT_EQ(n(*rs), desc ? Rows - 99 : Rows);
            EXPECT_EQ(rs->RecordCount(), 100);
            rs->mClose();
        }
    }
}

// A source that spells its columns otherwise than its table: the sorted reading names them as the table does, and
// they are still the source's fields, not a structure changed elsewhere.
TEST_F(Windows, AnOpenSortedTakesColumnNamesInAnyCase) {
    const QString sql = QStringLiteral("SELECT cod, n FROM R WHERE N > ? ORDER BY N");
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        auto rs = db->OpenRecordSetSorted(sql, {Rows - 100}, [](mRecordSet&) { return QStringLiteral("N DESC"); });
        EXPECT_EQ(n(*rs), Rows);
        EXPECT_EQ(rs->RecordCount(), 100);
        rs->mClose();
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// The fields this connection knows of a source another program rebuilt: the order chosen from them would name a
// column that is gone, and the source is learnt again and the order chosen anew from its fields.
TEST_F(Windows, AnOpenSortedOnASourceRebuiltElsewhereChoosesFromItsNewFields) {
    const QString sql = QStringLiteral("SELECT * FROM C");
    auto choose = [](mRecordSet& r) {
        for (int i = 0; i < r.mFields().Count(); ++i)
            if (r.mFields().Item(i).Name() == QStringLiteral("N"))
                return QStringLiteral("N");
        return QStringLiteral("Nota DESC");
    };
    auto before = db->OpenRecordSetSorted(sql, {}, choose);
    EXPECT_EQ(before->Sort(), QStringLiteral("N"));
    before->mClose();
    {
        MEngine other;
        auto db2 = other.OpenDatabase(file);
        db2->Execute(QStringLiteral("ALTER TABLE C RENAME TO Old"));
        db2->Execute(QStringLiteral("CREATE TABLE C (Id INTEGER PRIMARY KEY, Cod TEXT(10) COLLATE NOCASE, Nota LONG)"));
        db2->Execute(QStringLiteral("INSERT INTO C SELECT Id, Cod, N FROM Old"));
        db2->mClose();
    }
    auto after = db->OpenRecordSetSorted(sql, {}, choose);
    EXPECT_EQ(after->Sort(), QStringLiteral("Nota DESC"));
    EXPECT_EQ(after->mFields().Count(), 3);
    EXPECT_EQ(after->value(QStringLiteral("Nota")).toInt(), Rows);
    after->mClose();
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// At the first open of a source its fields are just learnt: an order chosen from them that names no column fails with
// SQLite's own error, not as a structure changed elsewhere, and nothing is learnt of the source twice.
TEST_F(Windows, AFirstOpenSortedOnAColumnThatIsNotThereFailsWithItsOwnError) {
    int chosen = 0;
    dialogs.expectMessage(QStringLiteral("Manca"));
    try {
        db->OpenRecordSetSorted(QStringLiteral("SELECT * FROM C"), {}, [&](mRecordSet&) {
            ++chosen;
            return QStringLiteral("Manca");
        });
        ADD_FAILURE() << "opened";
    } catch (const corvasto::DbError& e) {
        EXPECT_NE(e.number(), corvasto::err::Reserved) << e.description().toStdString();
    }
    EXPECT_EQ(chosen, 1);
}

// What one connection learnt of a source serves the next connection on the file only while the file's structure is
// the same: a statement on a table that was not there yet is learnt again once another program has made it.
TEST_F(Windows, AStatementLearntBeforeItsTableExistedIsLearntAgainOnTheNextConnection) {
    const QString sql = QStringLiteral("SELECT * FROM Nuova");
    {
        MEngine e;
        auto d = e.OpenDatabase(file);
        dialogs.expectMessage(QStringLiteral("Errore 3078"));
        EXPECT_THROW(d->OpenRecordSet(sql), corvasto::DbError);
        d->mClose();
    }
    {
        MEngine other;
        auto d = other.OpenDatabase(file);
        d->Execute(QStringLiteral("CREATE TABLE Nuova (Id INTEGER PRIMARY KEY, Cod TEXT(5) COLLATE NOCASE)"));
        d->mClose();
    }
    MEngine e;
    auto d = e.OpenDatabase(file);
    auto rs = d->OpenRecordSet(sql);
    rs->AddNew();
    rs->setValue(QStringLiteral("Cod"), QStringLiteral("A"));
    rs->Update();
    rs->mClose();
    d->mClose();
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT Cod FROM Nuova")).toString(), QStringLiteral("A"));
}

// A file replaced by another whose structure reached the same version: the table's own definition tells them apart.
TEST_F(Windows, AFileReplacedByOneOfOtherStructureIsLearntAgain) {
    auto defaultOfN = [&](const char* ddl) {
        QFile::remove(path(QStringLiteral("d.mdb")));
        const QString p = make(QStringLiteral("d.mdb"), {QString::fromLatin1(ddl)});
        MEngine e;
        auto d = e.OpenDatabase(p);
        auto rs = d->OpenRecordSet(QStringLiteral("T"));
        rs->AddNew();
        const int v = rs->value(QStringLiteral("N")).toInt();
        rs->CancelUpdate();
        rs->mClose();
        d->mClose();
        return v;
    };
    EXPECT_EQ(defaultOfN("CREATE TABLE T (Cod TEXT(5) COLLATE NOCASE PRIMARY KEY, N LONG DEFAULT 1)"), 1);
    EXPECT_EQ(defaultOfN("CREATE TABLE T (Cod TEXT(5) COLLATE NOCASE PRIMARY KEY, N LONG DEFAULT 2)"), 2);
    // What was learnt names a key column the new file does not have: its statement fails, and is learnt again.
    EXPECT_EQ(defaultOfN("CREATE TABLE T (Codice TEXT(5) COLLATE NOCASE PRIMARY KEY, N LONG DEFAULT 3)"), 3);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// A snapshot reads each source whole at open, in the set's order, and moves, positions and finds among the rows it
// holds; it writes nothing, not even to a table a dynaset would write to.
TEST_F(Windows, ASnapshotHoldsEveryRowFromTheOpenAndRefusesWrites) {
    for (const Source& src : Sources) {
        SCOPED_TRACE(src.sql);
        auto rs = db->OpenSnapshot(QString::fromLatin1(src.sql));
        EXPECT_EQ(rs->Reached(), Rows) << "every row read at open";
        int seen = 0;
        for (; !rs->Eof(); rs->MoveNext(), ++seen)
            ASSERT_EQ(n(*rs), src.first + seen * src.step) << "row " << seen;
        EXPECT_EQ(seen, Rows);
        for (int at : {Rows - 1, 64, 0, 12345}) {
            rs->setAbsolutePosition(at);
            ASSERT_EQ(n(*rs), src.first + at * src.step) << "position " << at;
        }
        EXPECT_FALSE(rs->FindLast(QStringLiteral("N < ?"), false, false, {100}));
        EXPECT_EQ(n(*rs), src.step > 0 ? 99 : 1);
        EXPECT_FALSE(rs->updatable());
        for (const auto& write :
             std::vector<std::function<void()>>{[&] { rs->Edit(); }, [&] { rs->AddNew(); }, [&] { rs->Delete(); }}) {
            dialogs.expectMessage(QStringLiteral("Errore 3027"));
            EXPECT_THROW(write(), corvasto::DbError);
        }
        rs->mClose();
    }
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT COUNT(*) FROM R")).toInt(), Rows);
    auto none = db->OpenSnapshot(QStringLiteral("SELECT Doc FROM K WHERE N < ? GROUP BY Doc"), {0});
    EXPECT_TRUE(none->Bof() && none->Eof());
    none->mClose();
}

// A grouping runs once for a snapshot walked to its end, and its rows are those of that run until ReQuery, whatever
// is written elsewhere meanwhile.
TEST_F(Windows, ASnapshotRunsItsGroupingOnceAndKeepsThatReadingUntilReQuery) {
    int stepped = 0; // rows of K the grouping has stepped over
    countTicks(stepped);
    auto rs = db->OpenSnapshot(
        QStringLiteral("SELECT Doc, SUM(tick(N)) AS S, COUNT(*) AS Righe FROM K WHERE N > ? GROUP BY Doc ORDER BY Doc"),
        {0}, false);
    MEngine other;
    auto elsewhere = other.OpenDatabase(file);
    elsewhere->Execute(QStringLiteral("INSERT INTO K VALUES ('A', 1, 7)")); // a group sorting before every other
    elsewhere->Execute(QStringLiteral("DELETE FROM K WHERE Doc = 'D99'"));
    elsewhere->mClose();
    QStringList docs;
    int rows = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        docs << rs->value(QStringLiteral("Doc")).toString();
        rows += rs->value(QStringLiteral("Righe")).toInt();
    }
    EXPECT_EQ(stepped, Rows) << "one run of the grouping";
    EXPECT_EQ(rows, Rows);
    EXPECT_EQ(docs.size(), Rows / 100 + 1);
    EXPECT_EQ(docs.front(), QStringLiteral("D0"));
    EXPECT_TRUE(docs.contains(QStringLiteral("D99")));
    EXPECT_EQ(docs.removeDuplicates(), 0);
    rs->ReQuery();
    EXPECT_EQ(rs->value(QStringLiteral("Doc")).toString(), QStringLiteral("A"));
    EXPECT_EQ(rs->RecordCount(), Rows / 100 + 1);
    EXPECT_EQ(stepped, 2 * Rows - 100 + 1) << "a second run, of the rows stored now";
    rs->mClose();
}

// A dynaset whose statement sorts before its first row (a grouping, a join in an order without index) computes its
// whole result at every run: walked to its end, it runs at open and once more, however many rows it has.
TEST_F(Windows, AGroupingOrASortedJoinWalkedThroughADynasetRunsTwiceAtMost) {
    int stepped = 0;
    countTicks(stepped);
    struct Case {
        const char* sql;
        int rows;
    };
    for (const Case& c :
         {Case{"SELECT N / 4 AS G, SUM(N) AS N FROM R WHERE N > ? GROUP BY tick(N) / 4", Rows / 4 + 1},
          Case{"SELECT k.Doc, k.N AS N FROM K k JOIN C r ON r.N = k.N WHERE k.N > ? ORDER BY tick(r.Cod)", Rows}}) {
        SCOPED_TRACE(c.sql);
        stepped = 0;
        auto rs = db->OpenRecordSet(QString::fromLatin1(c.sql), {0}, true);
        int seen = 0;
        long long sum = 0;
        for (; !rs->Eof(); rs->MoveNext(), ++seen)
            sum += n(*rs);
        EXPECT_EQ(seen, c.rows);
        EXPECT_EQ(sum, 1LL * Rows * (Rows + 1) / 2);
        EXPECT_EQ(stepped, 2 * Rows) << "the open's run and one more";
        rs->mClose();
    }
}

// A dynaset over a range or a list of an index's values (a day's entries by number, in the index of year and number)
// reads its pages by their rowids: SQLite would otherwise walk the whole range, or try every rowid of a page with
// every value of the list, for each page.
TEST_F(Windows, ARangeOrAListOfAnIndexWalkedThroughADynasetCostsAFewStepsARow) {
    db->Execute(QStringLiteral("CREATE TABLE M (Anno INTEGER, NumDoc LONG, Posi LONG)"));
    db->Execute(QStringLiteral("CREATE INDEX M_Doc ON M (Anno, NumDoc)"));
    db->Execute(QStringLiteral("INSERT INTO M SELECT 2024, N / 2, N % 2 FROM R")); // two rows for each number
    constexpr int Numbers = 500;
    QString list;
    QVariantList listed{2024};
    for (int d = 1; d <= Numbers; ++d) {
        list += d == 1 ? QStringLiteral("?") : QStringLiteral(", ?");
        listed << d;
    }
    const struct {
        QString condition;
        QVariantList params;
    } cases[] = {
        {QStringLiteral("NumDoc IN (") + list + QLatin1Char(')'), listed},
        {QStringLiteral("NumDoc >= ? AND NumDoc <= ?"), {2024, 1, Numbers}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition.left(40).toStdString());
        const qint64 before = vmSteps();
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT NumDoc, Posi FROM M WHERE Anno = ? AND ") + c.condition +
                                        QStringLiteral(" ORDER BY NumDoc DESC, Posi"),
                                    c.params, true);
        int seen = 0;
        for (; !rs->Eof(); rs->MoveNext(), ++seen) {
            ASSERT_EQ(rs->value(QStringLiteral("NumDoc")).toInt(), Numbers - seen / 2) << "row " << seen;
            ASSERT_EQ(rs->value(QStringLiteral("Posi")).toInt(), seen % 2) << "row " << seen;
        }
        for (int back = 1; back <= 120; ++back) { // across pages, backwards
            rs->MovePrevious();
            ASSERT_EQ(rs->value(QStringLiteral("NumDoc")).toInt(), Numbers - (2 * Numbers - back) / 2);
        }
        rs->mClose();
        EXPECT_EQ(seen, 2 * Numbers);
        EXPECT_LT(vmSteps() - before, 100 * seen) << "steps of SQLite's machine for the walk";
    }
}

// The keys of a set in an index's order are read without the values computed for each row (a name looked up in
// another table): only the pages shown compute them.
TEST_F(Windows, ReadingTheKeysComputesNoValueOfTheRows) {
    db->Execute(QStringLiteral("CREATE INDEX R_N ON R (N)")); // the order read from an index, not sorted whole
    int looked = 0;
    countTicks(looked);
    const QString columns = QStringLiteral(
        "SELECT R.Id, R.N, (SELECT tick(c.Cod) FROM C c WHERE c.Id = R.Id) AS Copia FROM R WHERE R.N > ?");
    // Sorted by the statement itself, and by the order a list gives it.
    for (const bool sortedByList : {false, true}) {
        SCOPED_TRACE(sortedByList ? "sorted by the list" : "sorted by the statement");
        looked = 0;
        auto rs = db->OpenRecordSet(sortedByList ? columns : columns + QStringLiteral(" ORDER BY R.N DESC"), {0}, true);
        if (sortedByList) {
            rs->setSort(QStringLiteral("N DESC"));
            rs->ReQuery();
        }
        rs->setAbsolutePosition(Rows - 1);
        EXPECT_EQ(n(*rs), 1);
        EXPECT_EQ(rs->value(QStringLiteral("Copia")).toString(), QStringLiteral("C%1").arg(Rows));
        rs->setAbsolutePosition(Rows / 2);
        EXPECT_EQ(n(*rs), Rows - Rows / 2);
        EXPECT_LT(looked, 300) << "the first, the last and a middle page";
        rs->mClose();
    }
}

} // namespace
