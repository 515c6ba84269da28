// Scratch databases and stored queries: empty copies of company tables, rows copied by bound conditions, links
// that live in memory only, and queries with named parameters.

#include "DbFixture.h"

#include "Corvasto/mQueryDef.h"
#include "platform/Money.h"

#include <QCoreApplication>

namespace {

// The fixture for databases whose content each test knows in advance. Tests open the path that
// company returns, make work copies under MEngine::scratchPath and compare the two.
class Scratch : public DbFixture {
protected:
    // The session password is set before the file is made, and the empty default also clears a key
    // left by an earlier test. The file holds three rows: ROSSI 10.5 on document 1, D'Amico 20 on
    // document 1 and 30 on document 2. The doubled apostrophe in the SQL is one apostrophe in the
    // stored name.
    QString company(const QString& key = {}) {
        MEngine::setSessionPassword(key);
        return make(QStringLiteral("Cont32.mdb"),
                    {QStringLiteral("CREATE TABLE R (Num INTEGER PRIMARY KEY AUTOINCREMENT, NumDoc LONG NOT NULL, "
                                    "Cliente TEXT(10) COLLATE NOCASE NOT NULL, Imp CURRENCY DEFAULT 0, "
                                    "UNIQUE (NumDoc, Cliente))"),
                     QStringLiteral("INSERT INTO R (NumDoc, Cliente, Imp) VALUES (1, 'ROSSI', 10.5)"),
                     QStringLiteral("INSERT INTO R (NumDoc, Cliente, Imp) VALUES (1, 'D''Amico', 20)"),
                     QStringLiteral("INSERT INTO R (NumDoc, Cliente, Imp) VALUES (2, 'D''Amico', 30)"),
                     QStringLiteral("CREATE VIEW ZTot AS SELECT Cliente, sum(Imp) AS Tot FROM R GROUP BY Cliente")});
    }
    static QString declared(Mdb& db, const QString& table) {
        auto rs = db.OpenRecordSet(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        QStringList cols;
        for (; !rs->Eof(); rs->MoveNext())
            cols << rs->value(QStringLiteral("name")).toString() + QLatin1Char(' ') +
                        rs->value(QStringLiteral("type")).toString();
        rs->mClose();
        return cols.join(QStringLiteral(", "));
    }
};

TEST_F(Scratch, CreaRsMakesAnEmptyCopyWithTheDeclaredTypesAndNoConstraints) {
    auto db = engine->OpenDatabase(company());
    const QString local = MEngine::scratchPath(QStringLiteral("x1R.mdb"));
    EXPECT_TRUE(local.startsWith(platform::privateTempDir() + QLatin1Char('/')));
    EXPECT_TRUE(local.contains(QString::number(QCoreApplication::applicationPid())));
    EXPECT_TRUE(db->CreaRs(local, QStringLiteral("R"), QStringLiteral("NumDoc")));
    auto s = engine->OpenDatabase(local);
    // NumDoc gets no value here. In the company table it is NOT NULL without a default, so the
    // same insert would be refused there.
    s->Execute(QStringLiteral("INSERT INTO R (Cliente) VALUES ('a')"));
    s->Execute(QStringLiteral("INSERT INTO R (Cliente) VALUES ('a')")); // no key, no NOT NULL in a work copy
    // The copy is replaced while s still has the file open, and s must then see the new table.
    EXPECT_TRUE(db->CreaRs(local, QStringLiteral("R"), QStringLiteral("NumDoc"))) << "an existing copy is replaced";
    // Num was INTEGER PRIMARY KEY AUTOINCREMENT in the company table and comes out as a plain
    // LONG. TEXT(10) keeps its length but loses its collation clause.
    EXPECT_EQ(declared(*s, QStringLiteral("R")),
              QStringLiteral("Num LONG, NumDoc LONG, Cliente TEXT(10), Imp CURRENCY"));
    // The two rows inserted above went with the replaced table.
    EXPECT_EQ(scalar(local, QStringLiteral("SELECT count(*) FROM R")).toInt(), 0);
    s->mClose();
    db->mClose();
}

TEST_F(Scratch, CopiaRsAppendsTheRowsWhoseFieldsEqualTheBoundValues) {
    auto db = engine->OpenDatabase(company());
    const QString local = MEngine::scratchPath(QStringLiteral("x2R.mdb"));
    struct Case {
        QString field1;
        QVariant value1;
        QString field2;
        QVariant value2;
        int rows;
    };
    // The first case finds both D'Amico rows, because the column compares without regard to case
    // and the apostrophe is part of a bound value. The third stays a text that no Cliente equals,
    // so it gives 0 rows instead of all 3.
    const std::vector<Case> cases = {
        {QStringLiteral("Cliente"), QStringLiteral("d'amico"), {}, {}, 2},
        {QStringLiteral("NumDoc"), 1, QStringLiteral("Cliente"), QStringLiteral("ROSSI"), 1},
        {QStringLiteral("Cliente"), QStringLiteral("' OR 1=1 --"), {}, {}, 0},
        {QString(), {}, QStringLiteral("NumDoc"), 2, 1}, // an empty field name is skipped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value1.toString().toStdString());
        // CopiaRs appends, so the copy is emptied for each case. Without this the second count
        // would be 2 + 1 = 3 instead of 1.
        EXPECT_TRUE(db->CreaRs(local, QStringLiteral("R")));
        EXPECT_TRUE(db->CopiaRs(local, QStringLiteral("R"), c.field1, c.value1, c.field2, c.value2));
        EXPECT_EQ(scalar(local, QStringLiteral("SELECT count(*) FROM R")).toInt(), c.rows);
    }
    auto s = engine->OpenDatabase(local);
    // The last case left just the row of document 2. Changing its 30 to 31 shows later which
    // version the company file holds.
    s->Execute(QStringLiteral("UPDATE R SET Imp = 31"));
    engine->BeginTrans();
    // The old row must go first: UNIQUE (NumDoc, Cliente) would refuse the one coming back.
    db->Execute(QStringLiteral("DELETE FROM R WHERE NumDoc = 2"));
    s->CopiaRs(db->NomeDatabase(), QStringLiteral("R")); // back into the company file, inside the transaction
    engine->Rollback();

    // The rollback must undo both the deletion and the append made through the other database
    // object, so the amount is 30 again.
    EXPECT_EQ(scalar(db->NomeDatabase(), QStringLiteral("SELECT Imp FROM R WHERE NumDoc = 2")).value<Money>(),
              Money::fromUnits(30));
    engine->BeginTrans();
    db->Execute(QStringLiteral("DELETE FROM R WHERE NumDoc = 2"));
    s->CopiaRs(db->NomeDatabase(), QStringLiteral("R"));
    // The same steps, committed this time, leave the 31 from the scratch copy.
    engine->CommitTrans();
    EXPECT_EQ(scalar(db->NomeDatabase(), QStringLiteral("SELECT Imp FROM R WHERE NumDoc = 2")).value<Money>(),
              Money::fromUnits(31));
    s->mClose();
    db->mClose();
}

TEST_F(Scratch, ScratchOfAKeyedCompanyIsKeyedAndLinksWriteNoPassword) {
    const QString key = QStringLiteral("Segreta-123");
    auto db = engine->OpenDatabase(company(key));
    MEngine::setSessionPassword(key);
    const QString local = MEngine::scratchPath(QStringLiteral("x3R.mdb"));
    // No CreaRs comes before this call: CopiaRs has to provide the table as well as the two rows
    // of document 1.
    EXPECT_TRUE(db->CopiaRs(local, QStringLiteral("R"), QStringLiteral("NumDoc"), 1));
    EXPECT_FALSE(corvasto::isPlainFile(local));

    auto s = engine->OpenDatabase(local);
    s->Execute(QStringLiteral("CREATE TABLE W (Cliente TEXT(10) COLLATE NOCASE)"));
    // Lower case on purpose: the join below meets ROSSI only if the names are compared without
    // regard to case.
    s->Execute(QStringLiteral("INSERT INTO W VALUES ('rossi')"));
    s->Allega(db->NomeDatabase(), QStringLiteral("ZTot"));
    auto rs =
        s->OpenRecordSet(QStringLiteral("SELECT W.Cliente, ZTot.Tot FROM W JOIN ZTot ON ZTot.Cliente = W.Cliente"));
    ASSERT_FALSE(rs->Eof());
    EXPECT_DOUBLE_EQ(rs->value(QStringLiteral("Tot")).toDouble(), 10.5);
    rs->mClose();
    s->Allega(db->NomeDatabase(), QStringLiteral("R")); // shadows the scratch's own R while linked
    // Read by its path, the file shows its own two rows. The same SQL through s, which holds the
    // link, counts the company's three.
    EXPECT_EQ(scalar(local, QStringLiteral("SELECT count(*) FROM R")).toInt(), 2) << "the file's own table is intact";
    auto linked = s->OpenRecordSet(QStringLiteral("SELECT count(*) FROM R"));
    EXPECT_EQ(linked->mFields().Item(0).Value().toInt(), 3);
    linked->mClose();
    s->mClose();
    db->mClose();

    // The bytes are read after both databases are closed, so nothing is still being written to the
    // file.
    QFile raw(local);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_FALSE(bytes.contains(key.toUtf8()));
    EXPECT_FALSE(bytes.contains("Cont32"));
}

TEST_F(Scratch, StoredQueriesTakeNamedParametersAndViewsGiveTheirSql) {
    auto db = engine->OpenDatabase(company());
    db->CreaQuery(QStringLiteral("QDoc"), QStringLiteral("SELECT * FROM R WHERE NumDoc = :Numero AND Cliente = :Cli"));
    // The query is found without regard to the case of its name, and so is the parameter "numero"
    // below.
    auto q = db->mQueryDefs(QStringLiteral("qdoc"));
    EXPECT_EQ(q->paramNames(), (QStringList{QStringLiteral("Numero"), QStringLiteral("Cli")}));
    q->setParam(QStringLiteral("numero"), 1);
    q->setParam(QStringLiteral("Cli"), QStringLiteral("d'amico"));
    auto rs = db->OpenRecordSetQdf(*q);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(rs->value(QStringLiteral("Imp")).value<Money>().toDouble(), 20.0);
    rs->mClose();
    // A name the query does not have is refused at once. Unlike the failures below, it has no
    // dialog text announced.
    EXPECT_THROW(q->setParam(QStringLiteral("Altro"), 1), corvasto::DbError);

    // Only the SELECT comes back, without the CREATE VIEW ... AS in front of it.
    EXPECT_EQ(db->QueryDefsSql(QStringLiteral("ztot")),
              QStringLiteral("SELECT Cliente, sum(Imp) AS Tot FROM R GROUP BY Cliente"));
    dialogs.expectMessage(QStringLiteral("Errore 3061")); // by name, without values: never run with Nulls
    EXPECT_THROW(db->OpenRecordSet(QStringLiteral("QDoc")), corvasto::DbError);
    dialogs.expectMessage(QStringLiteral("Errore 3265"));
    EXPECT_THROW(db->QueryDefsSql(QStringLiteral("Nessuna")), corvasto::DbError);
    db->mClose();
}

} // namespace
