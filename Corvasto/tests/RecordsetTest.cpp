// Recordsets: navigation, find criteria with bound values, requery, read-only sources, the warnings for
// recordsets left open, and edits that start from what is stored.

#include "DbFixture.h"

#include "Corvasto/LockRegistry.h"
#include "Corvasto/ProgressPanels.h"
#include "testing/RecordedPanels.h"

#include <QObject>
#include <functional>

namespace {

// Opens recordsets on small databases and checks what a window would rely on: where a move or a
// find lands, what Edit starts from, which writes are refused and what closing leaves behind. The
// fixture builds the two tables P and C and adds rows to P. Errors are checked twice, as the
// message the user sees, announced to dialogs before the call, and as the DbError that reaches the
// caller. Changes made elsewhere are played by a second MEngine on the same file, and results are
// read back through scalar rather than from the recordset under test.
class Recordsets : public DbFixture {
protected:
    // Creates the file with both tables empty and returns its path; opening it is left to the
    // test. The text columns of P compare without regard to case, which several finds depend on.
    QString people() {
        return make(QStringLiteral("p.mdb"),
                    {QStringLiteral("CREATE TABLE P (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT(30) COLLATE "
                                    "NOCASE, Citta TEXT(30) COLLATE NOCASE, Eta LONG)"),
                     QStringLiteral("CREATE TABLE C (Citta TEXT(30) COLLATE NOCASE PRIMARY KEY, Prov TEXT(2))")});
    }
    // Values are bound, so names with quotes go in as they are. Id is not given and is numbered by
    // the table.
    void add(Mdb& db, const QString& nome, const QString& citta, int eta) {
        db.Execute(QStringLiteral("INSERT INTO P (Nome, Citta, Eta) VALUES (?, ?, ?)"), {nome, citta, eta});
    }
    // `edit` is refused as the program waiting on itself: error 3188 and the window that ends the application.
    void expectDeadlock(const std::function<void()>& edit) {
        int terminated = 0;
        // Counts the call instead of ending the process, so the test can go on and check that it
        // came exactly once.
        merrore::setTerminateHandler([&] { ++terminated; });
        dialogs.expectMessage(QStringLiteral("L'APPLICAZIONE VERRA' TERMINATA"));
        try {
            edit();
            ADD_FAILURE() << "the second edit went through";
        } catch (const corvasto::DbError& e) {
            EXPECT_EQ(e.number(), corvasto::err::LockedHere);
        }
        EXPECT_EQ(terminated, 1);
        // The handler refers to a local counter, so it has to be removed before this method
        // returns.
        merrore::setTerminateHandler({});
    }
};

TEST_F(Recordsets, EmptyResultIsBothBofAndEofAndMovesWithoutError) {
    auto db = engine->OpenDatabase(people());
    auto rs = db->OpenRecordSet(QStringLiteral("P"));
    EXPECT_TRUE(rs->Bof());
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(rs->RecordCount(), 0);
    // Moves on an empty set must do nothing: any DbError here would end the test.
    rs->MoveFirst();
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    // FindFirst answers true when nothing was found, the same sense as NoMatch.
    EXPECT_TRUE(rs->FindFirst(QStringLiteral("Nome = ?"), false, false, {QStringLiteral("x")}));
    EXPECT_TRUE(rs->NoMatch());
    rs->mClose();
    db->mClose();
}

TEST_F(Recordsets, FindTakesQuotesAndWildcardsInBoundValuesLiterally) {
    auto db = engine->OpenDatabase(people());
    const QStringList names = {
        QStringLiteral("O'Brien"), QStringLiteral("50%"),   QStringLiteral("50x"),
        QStringLiteral("a_b"),     QStringLiteral("aXb"),   QStringLiteral("x*y"),
        QStringLiteral("xzy"),     QStringLiteral("\"q\""), QStringLiteral("'); DROP TABLE P; --")};
    for (const QString& n : names)
        add(*db, n, QStringLiteral("Roma"), 1);
    auto rs = db->OpenRecordSet(QStringLiteral("P"));
    struct Case {
        QString criteria;
        QString value;
        QString found; // empty: no match
    };
    // The value x?y must find nothing: read as a pattern it would match x*y and xzy, which are
    // both stored.
    const std::vector<Case> cases = {
        {QStringLiteral("Nome = ?"), QStringLiteral("O'Brien"), QStringLiteral("O'Brien")},
        {QStringLiteral("Nome = ?"), QStringLiteral("o'brien"), QStringLiteral("O'Brien")}, // no regard to case
        {QStringLiteral("Nome = ?"), QStringLiteral("50%"), QStringLiteral("50%")},
        {QStringLiteral("Nome = ?"), QStringLiteral("a_b"), QStringLiteral("a_b")},
        {QStringLiteral("Nome = ?"), QStringLiteral("x*y"), QStringLiteral("x*y")},
        {QStringLiteral("Nome = ?"), QStringLiteral("\"q\""), QStringLiteral("\"q\"")},
        {QStringLiteral("Nome = ?"), QStringLiteral("'); DROP TABLE P; --"), QStringLiteral("'); DROP TABLE P; --")},
        {QStringLiteral("Nome = ?"), QStringLiteral("x?y"), QString()},
        {QStringLiteral("Nome = ? AND Eta = 1"), QStringLiteral("aXb"), QStringLiteral("aXb")},
        {QStringLiteral("P.Nome = ?"), QStringLiteral("xzy"), QStringLiteral("xzy")}, // qualified by the table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        // One recordset serves all the cases, so each find must also work after a failed one that
        // left no current row.
        const bool none = rs->FindFirst(c.criteria, false, false, {c.value});
        EXPECT_EQ(none, c.found.isEmpty());
        EXPECT_EQ(rs->NoMatch(), c.found.isEmpty());
        if (!none)
            EXPECT_EQ(rs->value(QStringLiteral("Nome")).toString(), c.found);
        else
            EXPECT_TRUE(rs->Eof()) << "no current row after a failed find";
    }
    // Still nine rows: the finds did not narrow the set, and the value with DROP TABLE in it was
    // only compared.
    EXPECT_EQ(rs->RecordCount(), names.size());
    rs->mClose();
    db->mClose();
}

TEST_F(Recordsets, FindFirstAndFindLastFollowTheSortAndRequeryOnRequest) {
    auto db = engine->OpenDatabase(people());
    add(*db, QStringLiteral("Anna"), QStringLiteral("Roma"), 30);
    add(*db, QStringLiteral("Bruno"), QStringLiteral("Roma"), 20);
    add(*db, QStringLiteral("Carla"), QStringLiteral("Pisa"), 40);
    auto rs = db->OpenRecordSet(QStringLiteral("P"));
    // The order is applied by the ReQuery that follows. It gives Carla 40, Anna 30, Bruno 20, so
    // the first row for Roma is Anna and the last is Bruno.
    rs->setSort(QStringLiteral("Eta DESC"));
    rs->ReQuery();
    EXPECT_FALSE(rs->FindFirst(QStringLiteral("Citta = ?"), false, false, {QStringLiteral("roma")}));
    EXPECT_EQ(rs->value(QStringLiteral("Nome")).toString(), QStringLiteral("Anna"));
    EXPECT_FALSE(rs->FindLast(QStringLiteral("Citta = ?"), false, false, {QStringLiteral("roma")}));
    EXPECT_EQ(rs->value(QStringLiteral("Nome")).toString(), QStringLiteral("Bruno"));

    add(*db, QStringLiteral("Dario"), QStringLiteral("Roma"), 10); // another window's row
    // The second argument asks for a new reading before the search. With false the set does not
    // know Dario yet; with true, below, it does.
    EXPECT_FALSE(rs->FindLast(QStringLiteral("Citta = ?"), false, false, {QStringLiteral("Roma")}));
    EXPECT_EQ(rs->value(QStringLiteral("Nome")).toString(), QStringLiteral("Bruno")) << "not re-read";
    EXPECT_FALSE(rs->FindLast(QStringLiteral("Citta = ?"), true, false, {QStringLiteral("Roma")}));
    EXPECT_EQ(rs->value(QStringLiteral("Nome")).toString(), QStringLiteral("Dario"));
    // Positions count from 0: Carla, Anna, Bruno and then Dario at 3.
    EXPECT_EQ(rs->AbsolutePosition(), 3);

    // Leaves Carla with 40 and Anna with 30, still sorted by Eta, so the Edit below falls on
    // Carla.
    rs->setFilter(QStringLiteral("Eta > ?"), {25});
    rs->ReQuery();
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_TRUE(rs->updatable()) << "a sorted and filtered table still writes back";
    rs->Edit();
    rs->setValue(QStringLiteral("Eta"), 41);
    rs->Update();
    EXPECT_EQ(scalar(db->NomeDatabase(), QStringLiteral("SELECT Nome FROM P WHERE Eta = 41")).toString(),
              QStringLiteral("Carla"));
    rs->mClose();
    db->mClose();
}

TEST_F(Recordsets, MalformedCriteriaGoThroughTheTriageToTheCaller) {
    auto db = engine->OpenDatabase(people());
    add(*db, QStringLiteral("Anna"), QStringLiteral("Roma"), 30);
    auto rs = db->OpenRecordSet(QStringLiteral("P"));
    // Cognome is not a column of P. The error must be shown to the user and still be thrown to the
    // caller.
    dialogs.expectMessage(QStringLiteral("Errore 3061"));
    EXPECT_THROW(rs->FindFirst(QStringLiteral("Cognome = ?"), false, false, {QStringLiteral("x")}), corvasto::DbError);
    rs->mClose();
    db->mClose();
}

// A deleted row keeps its place until the next move. If Delete moved on by itself, MoveNext would
// skip a row and the loop would see only n0 and n2.
TEST_F(Recordsets, DeletingInALoopRemovesEveryRowAndMoveNextReachesTheFollowingOne) {
    auto db = engine->OpenDatabase(people());
    for (int i = 0; i < 4; ++i)
        add(*db, QStringLiteral("n%1").arg(i), QStringLiteral("Roma"), i);
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM P ORDER BY Eta"));
    QStringList seen;
    while (!rs->Eof()) {
        seen << rs->value(QStringLiteral("Nome")).toString();
        rs->Delete();
        rs->MoveNext();
    }
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("n0"), QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("n3")}));
    EXPECT_EQ(scalar(db->NomeDatabase(), QStringLiteral("SELECT count(*) FROM P")).toInt(), 0);
    rs->mClose();
    db->mClose();
}

TEST_F(Recordsets, EditStartsFromTheStoredRowSoAnotherWindowsChangeIsKept) {
    const QString file = people();
    auto db = engine->OpenDatabase(file);
    add(*db, QStringLiteral("Anna"), QStringLiteral("Roma"), 30);
    auto rs = db->OpenRecordSet(QStringLiteral("P"));
    {
        // A second engine stands for another window; its change comes after rs has read the row
        // with Roma.
        MEngine other;
        auto db2 = other.OpenDatabase(file);
        db2->Execute(QStringLiteral("UPDATE P SET Citta = ?"), {QStringLiteral("Pisa")});
        db2->mClose();
    }
    // Reads the stored row again, so the Update below writes the new Eta next to the other
    // window's Pisa instead of bringing Roma back.
    rs->Edit();
    EXPECT_EQ(rs->EditMode(), 1);
    rs->setValue(QStringLiteral("Eta"), 31);
    rs->Update();
    EXPECT_EQ(rs->EditMode(), 0);
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT Citta || Eta FROM P")).toString(), QStringLiteral("Pisa31"));
    rs->mClose();
    db->mClose();
}

// Inside a transaction a row read there is not read again by Edit, unless something changed it since: a nested
// Rollback undoing an edit, a statement of the same database, another recordset of it.
TEST_F(Recordsets, EditInsideATransactionStartsFromWhatIsStoredAfterAnUndoOrAnotherWrite) {
    const QString file = people();
    auto db = engine->OpenDatabase(file);
    add(*db, QStringLiteral("Anna"), QStringLiteral("Roma"), 30);
    struct Case {
        const char* name;
        std::function<void(mRecordSet&)> change; // leaves Eta stored as `stored`
        int stored;
    };
    const Case cases[] = {
        {"nested rollback",
         [&](mRecordSet& rs) {
             // Nested in the transaction the loop below has opened. Its Rollback returns the
             // stored Eta to 30, while the recordset has just written 31 and may still remember
             // it.
             engine->BeginTrans();
             rs.Edit();
             rs.setValue(QStringLiteral("Eta"), 31);
             rs.Update();
             engine->Rollback();
         },
         30},
        {"statement of the database",
         [&](mRecordSet&) { db->Execute(QStringLiteral("UPDATE P SET Eta = 40")); }, 40},
        {"another recordset",
         [&](mRecordSet&) {
             // A write through a different recordset of the same database, which the first one
             // does not see happen.
             auto other = db->OpenRecordSet(QStringLiteral("P"));
             other->Edit();
             other->setValue(QStringLiteral("Eta"), 50);
             other->Update();
             other->mClose();
         },
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous case left, before the transaction begins, so each case starts
        // from 30.
        db->Execute(QStringLiteral("UPDATE P SET Eta = 30"));
        engine->BeginTrans();
        auto rs = db->OpenRecordSet(QStringLiteral("P"));
        // Makes sure the row has been read inside the transaction, which is what would let Edit
        // reuse it.
        EXPECT_EQ(rs->value(QStringLiteral("Eta")).toInt(), 30);
        c.change(*rs);
        // Has to notice that the row it holds is out of date and read it again.
        rs->Edit();
        EXPECT_EQ(rs->value(QStringLiteral("Eta")).toInt(), c.stored);
        rs->setValue(QStringLiteral("Citta"), QStringLiteral("Pisa"));
        rs->Update();
        engine->CommitTrans();
        rs->mClose();
        // Read after the commit: a stale Eta written back along with Citta would show here, as
        // Pisa30 in place of Pisa40.
        EXPECT_EQ(scalar(file, QStringLiteral("SELECT Citta || Eta FROM P")).toString(),
                  QStringLiteral("Pisa%1").arg(c.stored));
    }
    db->mClose();
}

// Another workstation deletes the row this window stands on and adds one, which SQLite gives the freed rowid:
// the window's write must fail as "record deleted", never reach the new row.
TEST_F(Recordsets, AWriteToARowDeletedElsewhereFailsEvenWhenItsRowidWasGivenAgain) {
    struct Source {
        const char* ddl;
        const char* rows; // the last one is the row the window stands on
        const char* replacement;
        const char* source;
    };
    // The sources vary two things: a key of one column or of two, and a table opened by name or
    // through a query. One query does not read the key, so the row must still be recognised
    // without it in the result.
    const Source sources[] = {
        {"CREATE TABLE K (Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY, Nome TEXT(30) COLLATE NOCASE)",
         "INSERT INTO K VALUES ('A', 'Alfa'), ('B', 'Beta')", "INSERT INTO K VALUES ('Z', 'Zeta')", "K"},
        {"CREATE TABLE K (Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY, Nome TEXT(30) COLLATE NOCASE)",
         "INSERT INTO K VALUES ('A', 'Alfa'), ('B', 'Beta')", "INSERT INTO K VALUES ('Z', 'Zeta')",
         "SELECT Nome FROM K WHERE Cod >= 'A' ORDER BY Cod"}, // the key is not among the columns read
        {"CREATE TABLE K (Doc TEXT(10) COLLATE NOCASE, Riga LONG, Nome TEXT(30) COLLATE NOCASE, "
         "PRIMARY KEY (Doc, Riga))",
         "INSERT INTO K VALUES ('F1', 1, 'Alfa'), ('F1', 2, 'Beta')", "INSERT INTO K VALUES ('F1', 3, 'Zeta')",
         "SELECT * FROM K ORDER BY Doc, Riga"},
        {"CREATE TABLE K (Doc TEXT(10) COLLATE NOCASE, Riga LONG, Nome TEXT(30) COLLATE NOCASE, "
         "PRIMARY KEY (Doc, Riga))",
         "INSERT INTO K VALUES ('F1', 1, 'Alfa'), ('F1', 2, 'Beta')", "INSERT INTO K VALUES ('F1', 3, 'Zeta')", "K"},
    };
    enum class Op { Delete, Edit };
    int n = 0;
    for (const Source& src : sources)
        for (Op op : {Op::Delete, Op::Edit}) {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(QLatin1String(src.source))
                             .arg(op == Op::Delete ? "Delete" : "Edit")
                             .toStdString());
            // Four sources with two operations make eight runs, each on a new file, k1.mdb to
            // k8.mdb.
            const QString file =
                make(QStringLiteral("k%1.mdb").arg(++n), {QString::fromLatin1(src.ddl), QString::fromLatin1(src.rows)});
            auto db = engine->OpenDatabase(file);
            auto rs = db->OpenRecordSet(QString::fromLatin1(src.source));
            // The window must stand on the row with the highest rowid, since that is the number
            // SQLite gives out again.
            rs->MoveLast();
            ASSERT_EQ(rs->value(QStringLiteral("Nome")).toString(), QStringLiteral("Beta"));
            {
                MEngine other;
                auto db2 = other.OpenDatabase(file);
                // Beta has rowid 2. Once it is gone the highest is 1, and a table without
                // AUTOINCREMENT gives the next row the highest plus one: 2 again.
                db2->Execute(QStringLiteral("DELETE FROM K WHERE Nome = 'Beta'"));
                db2->Execute(QString::fromLatin1(src.replacement));
                db2->mClose();
            }
            // Confirms the situation the test is about; without the reused number the checks below
            // would prove nothing.
            ASSERT_EQ(scalar(file, QStringLiteral("SELECT rowid FROM K WHERE Nome = 'Zeta'")).toInt(), 2)
                << "the new row did not take the freed rowid";
            dialogs.expectMessage(QStringLiteral("Errore 3167"));
            try {
                // The edit may be refused at Edit or at Update; both stand in the try, and either
                // will do as long as nothing is written.
                if (op == Op::Delete) {
                    rs->Delete();
                } else {
                    rs->Edit();
                    rs->setValue(QStringLiteral("Nome"), QStringLiteral("Beta modificato"));
                    rs->Update();
                }
                ADD_FAILURE() << "the write went through";
            } catch (const corvasto::DbError& e) {
                EXPECT_EQ(e.number(), corvasto::err::RecordDeleted);
            }
            // Zeta must be neither deleted nor renamed, and Beta must not come back.
            EXPECT_EQ(scalar(file, QStringLiteral("SELECT group_concat(Nome, ',') FROM K")).toString(),
                      QStringLiteral("Alfa,Zeta"));
            rs->mClose();
            db->mClose();
        }
}

// The key kept for a row follows it when the row is added or its key is changed through the recordset.
TEST_F(Recordsets, ARowAddedOrRekeyedHereCanBeEditedAndDeletedAgain) {
    const QString file =
        make(QStringLiteral("k.mdb"), {QStringLiteral("CREATE TABLE K (Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY "
                                                      "KEY, Nome TEXT(30) COLLATE NOCASE)")});
    auto db = engine->OpenDatabase(file);
    auto rs = db->OpenRecordSet(QStringLiteral("K"));
    // Only the key is given; Nome stays null until the third write.
    rs->AddNew();
    rs->setValue(QStringLiteral("Cod"), QStringLiteral("A"));
    rs->Update();
    // Goes to the added row explicitly instead of relying on where Update leaves the recordset.
    rs->MoveLast();
    rs->Edit();
    rs->setValue(QStringLiteral("Cod"), QStringLiteral("B"));
    rs->Update();
    // The row is now stored under B. Looking for it under A, the key it was added with, would fail
    // as a deleted record.
    rs->Edit();
    rs->setValue(QStringLiteral("Nome"), QStringLiteral("Beta"));
    rs->Update();
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT Cod || Nome FROM K")).toString(), QStringLiteral("BBeta"));
    // The last use of the remembered key, after a change that left it alone.
    rs->Delete();
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT count(*) FROM K")).toInt(), 0);
    rs->mClose();
    db->mClose();
}

TEST_F(Recordsets, MovingAwayDropsAPendingEdit) {
    const QString file = people();
    auto db = engine->OpenDatabase(file);
    add(*db, QStringLiteral("Anna"), QStringLiteral("Roma"), 30);
    add(*db, QStringLiteral("Bruno"), QStringLiteral("Roma"), 20);
    auto rs = db->OpenRecordSet(QStringLiteral("P"));
    rs->Edit();
    rs->setValue(QStringLiteral("Eta"), 99);
    // The move itself ends the edit, without an error and without writing the 99.
    rs->MoveLast();
    EXPECT_EQ(rs->EditMode(), 0);
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT count(*) FROM P WHERE Eta = 99")).toInt(), 0);
    // With the edit gone there is nothing to write, so Update is refused instead of touching the
    // row now current.
    dialogs.expectMessage(QStringLiteral("Errore 3020"));
    EXPECT_THROW(rs->Update(), corvasto::DbError);
    rs->mClose();
    db->mClose();
}

TEST_F(Recordsets, JoinsAndGroupingsAreReadOnlyAndRefuseWrites) {
    auto db = engine->OpenDatabase(people());
    add(*db, QStringLiteral("Anna"), QStringLiteral("Roma"), 30);
    db->Execute(QStringLiteral("INSERT INTO C VALUES ('Roma', 'RM')"));
    // A join, a grouping and a DISTINCT: in each the rows shown do not stand for single rows of
    // one table, so there is nothing definite to write to.
    const QStringList sources = {QStringLiteral("SELECT P.Nome, C.Prov FROM P JOIN C ON C.Citta = P.Citta"),
                                 QStringLiteral("SELECT Citta, count(*) AS N FROM P GROUP BY Citta"),
                                 QStringLiteral("SELECT DISTINCT Citta FROM P")};
    for (const QString& s : sources) {
        SCOPED_TRACE(s.toStdString());
        auto rs = db->OpenRecordSet(s);
        // Each source must give a row, or the refusal of Edit could come from having no current
        // record.
        ASSERT_FALSE(rs->Eof());
        EXPECT_FALSE(rs->updatable());
        dialogs.expectMessage(QStringLiteral("Errore 3027"));
        EXPECT_THROW(rs->Edit(), corvasto::DbError);
        rs->mClose();
    }
    db->Execute(QStringLiteral("CREATE TABLE [Righe P] (x LONG)"));
    db->Execute(QStringLiteral("INSERT INTO [Righe P] VALUES (7)"));
    // The brackets belong to the name: a table with a space in it must be recognised as a plain
    // table, and so stay writable.
    auto spaced = db->OpenRecordSet(QStringLiteral("[Righe P]"));
    EXPECT_EQ(spaced->value(QStringLiteral("x")).toInt(), 7);
    EXPECT_TRUE(spaced->updatable());
    spaced->mClose();
    // The second argument opens for reading only, although the same table can otherwise be
    // written.
    auto ro = db->OpenRecordSet(QStringLiteral("P"), true);
    EXPECT_FALSE(ro->updatable());
    EXPECT_EQ(ro->value(QStringLiteral("P.Nome")).toString(), QStringLiteral("Anna"));
    ro->mClose();
    db->mClose();
}

// There are two ways to forget a recordset, each with its own message: closing the database while
// it is open, and letting the object go out of scope.
TEST_F(Recordsets, RecordsetsLeftOpenAreNamedWhenClosedForThem) {
    auto db = engine->OpenDatabase(people());
    auto a = db->OpenRecordSet(QStringLiteral("P"));
    auto b = db->OpenRecordSet(QStringLiteral("C"));
    b->mClose();
    dialogs.expectMessage(QStringLiteral("La tabella P non è chiusa"));
    db->mClose();
    EXPECT_FALSE(a->isOpen());
    // Only P is named; C was closed properly and must not be mentioned.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("La tabella P non è chiusa")});

    auto db2 = engine->OpenDatabase(db->NomeDatabase());
    {
        // Never closed by hand: the warning comes from its destruction at the end of the block, so
        // the expected message has to be announced inside it.
        auto c = db2->OpenRecordSet(QStringLiteral("C"));
        dialogs.expectMessage(QStringLiteral("LA TABELLA C NON E' CHIUSA"));
    }
    EXPECT_TRUE(db2->openRecordSets().isEmpty());
    db2->mClose();
}

TEST_F(Recordsets, CloneSeesTheSameRowsAndMovesOnItsOwn) {
    auto db = engine->OpenDatabase(people());
    add(*db, QStringLiteral("Anna"), QStringLiteral("Roma"), 30);
    add(*db, QStringLiteral("Bruno"), QStringLiteral("Roma"), 20);
    auto rs = db->OpenRecordSet(QStringLiteral("P"));
    rs->MoveLast();
    // The clone starts on its first row, not on the row where the original stands, and moving
    // either leaves the other in place.
    auto c = rs->Clone();
    EXPECT_EQ(c->RecordCount(), 2);
    EXPECT_EQ(c->value(QStringLiteral("Nome")).toString(), QStringLiteral("Anna"));
    EXPECT_EQ(rs->value(QStringLiteral("Nome")).toString(), QStringLiteral("Bruno"));
    c->Edit();
    c->setValue(QStringLiteral("Eta"), 31);
    c->Update();
    c->mClose();
    rs->mClose();
    db->mClose();
}

TEST_F(Recordsets, TwoWindowsOfOneProgramEditingOneRowIsTheDeadlockWindow) {
    const QString file = people();
    auto db = engine->OpenDatabase(file);
    add(*db, QStringLiteral("Anna"), QStringLiteral("Roma"), 30);
    auto a = db->OpenRecordSet(QStringLiteral("P"));
    auto b = db->OpenRecordSet(QStringLiteral("P"));
    // Holds the row from here until CancelUpdate. The other recordset belongs to the same program,
    // so waiting for the row would never end.
    a->Edit();
    expectDeadlock([&] { b->Edit(); });
    a->CancelUpdate();
    // Also shows that the refused attempt left b usable.
    b->Edit(); // released: the other window may now take it
    b->CancelUpdate();
    a->mClose();
    b->mClose();
    db->mClose();
}

// Once a transaction holds the whole table a row in edit takes no lock of its own, but another window of the
// program still may not edit it.
TEST_F(Recordsets, InsideATransactionHoldingTheTableTwoWindowsStillCannotEditOneRow) {
    const QString file = people();
    auto db = engine->OpenDatabase(file);
    db->Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                               "INSERT INTO P (Nome, Citta, Eta) SELECT 'N' || i, 'Roma', i FROM n"));
    engine->BeginTrans();
    auto a = db->OpenRecordSet(QStringLiteral("P"));
    // Edits 300 rows in one transaction, enough for the single record locks to give way to a lock
    // on the table.
    for (; !a->Eof(); a->MoveNext()) {
        a->Edit();
        a->setValue(QStringLiteral("Eta"), a->value(QStringLiteral("Eta")).toInt() + 1);
        a->Update();
    }
    // Makes sure the table lock is really there; without it the rest would only repeat the
    // previous test.
    const auto held = corvasto::heldLocks();
    ASSERT_TRUE(std::any_of(held.begin(), held.end(), [](const corvasto::LockTarget& t) {
        return t.kind == corvasto::LockTarget::Kind::Table;
    }));
    auto b = db->OpenRecordSet(QStringLiteral("P"));
    a->MoveFirst();
    a->Edit();
    expectDeadlock([&] { b->Edit(); });
    // The refusal of b must not have disturbed the edit a has open, which goes on and is written.
    a->setValue(QStringLiteral("Citta"), QStringLiteral("Pisa"));
    a->Update();
    b->Edit(); // released: the other window may now take it
    // b sees the change before the commit, as both recordsets work on the same database object.
    EXPECT_EQ(b->value(QStringLiteral("Citta")).toString(), QStringLiteral("Pisa"));
    b->CancelUpdate();
    engine->CommitTrans();
    a->mClose();
    b->mClose();
    db->mClose();
    // The values 1 to 300 add up to 45150, and each was raised by one: 45450. Any edit lost or
    // made twice would change the sum.
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT SUM(Eta) FROM P")).toInt(), 300 * 301 / 2 + 300);
}

using testing_support::RecordedPanels;

TEST_F(Recordsets, ProgressShowsTheShareReadInAFreePanelAndFreesItAtClose) {
    // Filled through a database opened without a Globale object, and closed again before the
    // panels are installed.
    auto db0 = engine->OpenDatabase(people());
    for (int i = 0; i < 4; ++i)
        add(*db0, QStringLiteral("n%1").arg(i), QStringLiteral("Roma"), i);
    db0->mClose();
    RecordedPanels panels;
    corvasto::installProgressPanels(&panels);
    QObject globale;
    auto db = engine->OpenDatabase(path(QStringLiteral("p.mdb")), &globale);
    // The third argument asks for progress, which takes the free panel and keeps it until the
    // recordset is closed.
    auto rs = db->OpenRecordSet(QStringLiteral("P"), false, true);
    EXPECT_EQ(rs->RecordCount(), 4) << "complete at once";
    auto second = db->OpenRecordSet(QStringLiteral("P"), false, true); // no pair left: nothing shown
    while (!rs->Eof())
        rs->MoveNext();
    // 0 at opening, then the rows reached out of 4: the second gives 50, the third 75, the fourth
    // 100, and the step past the end 100 once more. The second recordset adds nothing to the list.
    EXPECT_EQ(panels.shown, (QList<int>{0, 50, 75, 100, 100}));
    rs->mClose();
    EXPECT_FALSE(panels.busy);
    second->mClose();
    // More rows than a recordset reads at open: the share is still of all of them.
    db->Execute(QStringLiteral("INSERT INTO P (Nome, Citta, Eta) WITH RECURSIVE c(x) AS (SELECT 4 UNION ALL "
                               "SELECT x + 1 FROM c WHERE x < 199) SELECT 'n' || x, 'Roma', x FROM c"));
    auto large = db->OpenRecordSet(QStringLiteral("P"), false, true);
    large->MoveNext();
    // The table now has 200 rows. Position 99 is the hundredth, so the share is 50; the move
    // before it reached row 2, which is 1.
    large->setAbsolutePosition(99);
    EXPECT_EQ(panels.shown.mid(panels.shown.size() - 3), (QList<int>{0, 1, 50}));
    large->mClose();
    auto noWindow = engine->OpenDatabase(path(QStringLiteral("p.mdb")));
    auto quiet = noWindow->OpenRecordSet(QStringLiteral("P"), false, true);
    EXPECT_FALSE(panels.busy) << "no Globale object, no main window known";
    quiet->mClose();
    noWindow->mClose();
    db->mClose();
    // The panels are a local object, so the installed pointer has to be cleared before they go.
    corvasto::installProgressPanels(nullptr);
}

TEST_F(Recordsets, ASnapshotShowsTheShareOfItsRowsPassedAndFreesThePanelAtClose) {
    auto db0 = engine->OpenDatabase(people());
    // x runs from 0 to 399 and every two values share a Citta, which makes 200 groups.
    db0->Execute(QStringLiteral("INSERT INTO P (Nome, Citta, Eta) WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL "
                                "SELECT x + 1 FROM c WHERE x < 399) SELECT 'n' || x, 'c' || (x / 2), x FROM c"));
    db0->mClose();
    RecordedPanels panels;
    corvasto::installProgressPanels(&panels);
    QObject globale;
    auto db = engine->OpenDatabase(path(QStringLiteral("p.mdb")), &globale);
    const QString grouped = QStringLiteral("SELECT Citta, SUM(Eta) AS E FROM P GROUP BY Citta");
    auto rs = db->OpenSnapshot(grouped, {}, true);
    EXPECT_EQ(panels.shown, QList<int>{0});
    // The second of 200 groups gives 1, position 99 gives 50 and the last gives 100. Counted over
    // the 400 rows of the table the shares would be half as large.
    rs->MoveNext();
    rs->setAbsolutePosition(99);
    rs->MoveLast();
    EXPECT_EQ(panels.shown, (QList<int>{0, 1, 50, 100})) << "shares of the 200 groups";
    rs->mClose();
    EXPECT_FALSE(panels.busy);
    // Eta is never negative, so no group passes the condition and the snapshot is empty. It must
    // not take the panel, even though progress was asked for.
    auto empty = db->OpenSnapshot(grouped + QStringLiteral(" HAVING SUM(Eta) < 0"), {}, true);
    EXPECT_FALSE(panels.busy) << "no rows, no panel";
    empty->mClose();
    db->mClose();
    corvasto::installProgressPanels(nullptr);
}

} // namespace
