// Field types taken from the declared column types: AddNew's empty texts, Update's Null fill, conversions, text
// lengths and counters.

#include "DbFixture.h"

#include "platform/Money.h"

#include <QDate>
#include <QDateTime>
#include <functional>
#include <map>

namespace {

const QStringList AllTypes = {
    QStringLiteral("CREATE TABLE T (Id INTEGER PRIMARY KEY AUTOINCREMENT, Codice TEXT(5) COLLATE NOCASE, "
                   "Note MEMO TEXT COLLATE NOCASE, B BYTE, I INTEGER, L LONG, S SINGLE, D DOUBLE, C CURRENCY, "
                   "Dt DATETIME, F BOOLEAN, Iva LONG DEFAULT 22)"),
    QStringLiteral("CREATE TABLE Odd (Id INTEGER PRIMARY KEY AUTOINCREMENT, Codice TEXT(5) COLLATE NOCASE, "
                   "O BLOB)")};

class FieldTypes : public DbFixture {
protected:
    // Runs `insert`, a statement reading x from n, for x from 1 to `rows`.
    static void numbered(Mdb& db, int rows, const char* insert) {
        db.Execute(
            QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) ").arg(rows) +
            QString::fromUtf8(insert));
    }
};

TEST_F(FieldTypes, AddNewGivesEmptyTextsAndUpdateFillsEveryNullWithItsTypesNeutralValue) {
    const QString file = make(QStringLiteral("t.mdb"), AllTypes);
    auto db = engine->OpenDatabase(file);
    auto rs = db->OpenRecordSet(QStringLiteral("T"));
    rs->AddNew();
    const qlonglong id = rs->value(QStringLiteral("Id")).toLongLong();
    EXPECT_GT(id, 0) << "a counter is readable before the row is stored";

    struct Case {
        const char* field;
        QVariant afterAddNew;
        QVariant stored;
        const char* storage;
    };
    const std::vector<Case> cases = {
        {"Codice", QString(""), QString(""), "text"},
        {"Note", QString(""), QString(""), "text"},
        {"B", QVariant(), 0, "integer"},
        {"I", QVariant(), 0, "integer"},
        {"L", QVariant(), 0, "integer"},
        {"S", QVariant(), 0.0, "integer"}, // 0.0 keeps SQLite's integer storage under numeric affinity
        {"D", QVariant(), 0.0, "real"},
        {"C", QVariant(), QVariant::fromValue(Money()), "integer"},
        {"Dt", QVariant(), QDate(1980, 1, 1), "text"},
        {"F", QVariant(), false, "integer"},
        {"Iva", 22, 22, "integer"}, // the table's default, as AddNew gives it
    };
    for (const auto& c : cases) {
        const QVariant v = rs->value(QString::fromLatin1(c.field));
        EXPECT_EQ(v.isValid(), c.afterAddNew.isValid()) << c.field;
        if (c.afterAddNew.isValid()) {
            EXPECT_EQ(v, c.afterAddNew) << c.field;
        }
    }
    rs->Update();
    rs->mClose();
    db->mClose();

    MEngine other;
    auto check = other.OpenDatabase(file);
    auto back = check->OpenRecordSet(QStringLiteral("SELECT * FROM T WHERE Id = ?"), {id});
    ASSERT_FALSE(back->Eof());
    for (const auto& c : cases) {
        const QString f = QString::fromLatin1(c.field);
        EXPECT_EQ(back->value(f), c.stored) << c.field;
        EXPECT_EQ(scalar(file, QStringLiteral("SELECT typeof(%1) FROM T").arg(f)).toString(),
                  QString::fromLatin1(c.storage))
            << c.field;
    }
    back->mClose();
    check->mClose();
}

TEST_F(FieldTypes, UpdateReportsATypeItCannotFillAndStoresTheRowWithThatFieldNull) {
    const QString file = make(QStringLiteral("t.mdb"), AllTypes);
    auto db = engine->OpenDatabase(file);
    auto rs = db->OpenRecordSet(QStringLiteral("Odd"));
    rs->AddNew();
    dialogs.expectMessage(QStringLiteral("Tipo non previsto su UPDATE"));
    rs->Update();
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT count(*) FROM Odd WHERE O IS NULL AND Codice = ''")).toInt(), 1);
    rs->mClose();
    db->mClose();
}

// A value given as a variant, or, when `typed`, a text or a whole number given as itself: both ways must store alike.
void setAs(mRecordSet& rs, const QString& field, const QVariant& v, bool typed) {
    if (typed && v.metaType().id() == QMetaType::QString)
        rs.setValue(field, v.toString());
    else if (typed && v.metaType().id() == QMetaType::Int)
        rs.setValue(field, v.toInt());
    else
        rs.setValue(field, v);
}

TEST_F(FieldTypes, ValuesAreConvertedToTheFieldsTypeAndReadBackAsIt) {
    const QString file = make(QStringLiteral("t.mdb"), AllTypes);
    auto db = engine->OpenDatabase(file);
    auto rs = db->OpenRecordSet(QStringLiteral("T"));
    struct Case {
        const char* field;
        QVariant given;
        QVariant read;
    };
    const std::vector<Case> cases = {
        {"Codice", QStringLiteral("abcde"), QStringLiteral("abcde")}, // exactly the declared length
        {"Note", QStringLiteral("007"), QStringLiteral("007")},       // text affinity: no number made of it
        // Texts as UTF-8, short ASCII ones and others alike: at the short ones' limit, past it, accented at its end
        {"Note", QStringLiteral(""), QStringLiteral("")},
        {"Note", QString(256, QLatin1Char('a')), QString(256, QLatin1Char('a'))},
        {"Note", QString(257, QLatin1Char('b')), QString(257, QLatin1Char('b'))},
        {"Note", QString(255, QLatin1Char('c')) + QStringLiteral("è"),
         QString(255, QLatin1Char('c')) + QStringLiteral("è")},
        {"Note", QStringLiteral("perché €"), QStringLiteral("perché €")},
        {"L", QStringLiteral("12"), 12},
        {"L", 12, 12},
        {"Codice", 12, QStringLiteral("12")},
        {"I", 7.6, 8},
        {"B", 0, 0}, // the limits of each whole-number width are stored as given
        {"B", QStringLiteral("255"), 255},
        {"I", -32768, -32768},
        {"I", 32767, 32767},
        {"L", QStringLiteral("2147483647"), 2147483647},
        {"L", qlonglong(-2147483648LL), int(-2147483647 - 1)},
        {"D", 0.5, 0.5},
        {"C", QVariant::fromValue(Money::fromRaw(12345678)), QVariant::fromValue(Money::fromRaw(12345678))},
        {"C", 0.1, QVariant::fromValue(Money::fromRaw(1000))},
        {"Dt", QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"Dt", QDateTime(QDate(2024, 3, 1), QTime(13, 5, 9)), QDateTime(QDate(2024, 3, 1), QTime(13, 5, 9))},
        {"Dt", QStringLiteral("31/12/2023"), QDate(2023, 12, 31)},
        {"F", true, true},
        {"F", -1, true},
    };
    for (const bool typed : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.field);
            SCOPED_TRACE(typed);
            rs->AddNew();
            setAs(*rs, QString::fromLatin1(c.field), c.given, typed);
            rs->Update();
            rs->MoveLast();
            EXPECT_EQ(rs->value(QString::fromLatin1(c.field)), c.read) << "in the recordset";
            rs->ReQuery();
            rs->MoveLast();
            EXPECT_EQ(rs->value(QString::fromLatin1(c.field)), c.read) << "read again from the file";
        }
    rs->mClose();
    db->mClose();
}

// A date column holds texts written by other programs too: each reads as the date and time formats read it, the
// impossible ones as no date.
TEST_F(FieldTypes, DateTextsReadAsTheirFormatsReadThem) {
    const QString file = make(QStringLiteral("t.mdb"), AllTypes);
    auto db = engine->OpenDatabase(file);
    const QDateTime mezzogiorno(QDate(2024, 3, 1), QTime(12, 5, 9));
    const std::vector<std::pair<const char*, QVariant>> cases = {
        {"2024-02-29", QDate(2024, 2, 29)},
        {"2023-02-29", QDate()},
        {"2024-13-01", QDate()},
        {"2024-3-1", QDate::fromString(QStringLiteral("2024-3-1"), QStringLiteral("yyyy-MM-dd"))},
        {"2024-03-01 12:05:09", mezzogiorno},
        {"2024-03-01 12:05:09.250", mezzogiorno},
        {"2024-03-01T12:05:09", mezzogiorno},
        {"2024-03-01 24:05:09", QDateTime()},
        {"2024-03-01 12:5:09",
         QDateTime::fromString(QStringLiteral("2024-03-01 12:5:09"), QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
    };
    for (const auto& [stored, read] : cases) {
        SCOPED_TRACE(stored);
        db->Execute(QStringLiteral("DELETE FROM T"));
        db->Execute(QStringLiteral("INSERT INTO T (Codice, Dt) VALUES ('d', ?)"), {QString::fromLatin1(stored)});
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT Dt FROM T"), true);
        EXPECT_EQ(rs->value(QStringLiteral("Dt")), read);
        rs->mClose();
    }
    db->mClose();
}

// A day is stored one way whether it comes as a date or as a date-time at midnight, through a statement or a
// recordset, so that a range over the column meets every row of the day; a time of day is kept.
TEST_F(FieldTypes, ADayIsStoredOneWayWhateverValueCarriesIt) {
    const QString file = make(QStringLiteral("t.mdb"), AllTypes);
    auto db = engine->OpenDatabase(file);
    const std::vector<std::pair<QVariant, const char*>> cases = {
        {QDate(2026, 12, 27), "2026-12-27"},
        {QDateTime(QDate(2026, 12, 27), QTime(0, 0)), "2026-12-27"},
        {QDate(2026, 12, 27).startOfDay(), "2026-12-27"},
        {QDateTime(QDate(2026, 12, 27), QTime(9, 30)), "2026-12-27 09:30:00"},
    };
    for (const auto& [given, stored] : cases) {
        SCOPED_TRACE(stored);
        for (const bool recordset : {false, true}) {
            db->Execute(QStringLiteral("DELETE FROM T"));
            if (recordset) {
                auto rs = db->OpenRecordSet(QStringLiteral("T"));
                rs->AddNew();
                rs->setValue(QStringLiteral("Dt"), given);
                rs->Update();
                rs->mClose();
            } else {
                db->Execute(QStringLiteral("INSERT INTO T (Codice, Dt) VALUES ('d', ?)"), {given});
            }
            auto rs = db->OpenRecordSet(QStringLiteral("SELECT CAST(Dt AS TEXT) AS t FROM T"), true);
            EXPECT_EQ(rs->value(QStringLiteral("t")).toString(), QLatin1String(stored)) << recordset;
            rs->mClose();
        }
    }
    db->mClose();
}

// Several texts written by one Update each keep their own value, added or edited, short or long, ASCII or not.
TEST_F(FieldTypes, TextsWrittenTogetherKeepEachItsOwnValue) {
    const QString file = make(QStringLiteral("t.mdb"), AllTypes);
    auto db = engine->OpenDatabase(file);
    auto rs = db->OpenRecordSet(QStringLiteral("T"));
    const std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("ab"), QStringLiteral("cd")},
        {QStringLiteral("è"), QString(300, QLatin1Char('n'))},
        {QStringLiteral("abcde"), QStringLiteral("perché €")},
        {QString(), QStringLiteral("x")},
    };
    for (const auto& [codice, note] : rows) {
        SCOPED_TRACE(note.left(10).toStdString());
        rs->AddNew();
        rs->setValue(QStringLiteral("Codice"), codice);
        rs->setValue(QStringLiteral("Note"), note);
        rs->setValue(QStringLiteral("Iva"), 4);
        rs->Update();
        const QVariant id = scalar(file, QStringLiteral("SELECT max(Id) FROM T"));
        EXPECT_EQ(scalar(file, QStringLiteral("SELECT Codice || '|' || Note FROM T WHERE Id = ?"), {id}).toString(),
                  codice + QLatin1Char('|') + note);
        rs->MoveLast();
        rs->Edit();
        rs->setValue(QStringLiteral("Note"), codice);
        rs->setValue(QStringLiteral("Codice"), note.left(5));
        rs->Update();
        EXPECT_EQ(scalar(file, QStringLiteral("SELECT Codice || '|' || Note FROM T WHERE Id = ?"), {id}).toString(),
                  note.left(5) + QLatin1Char('|') + codice);
    }
    rs->mClose();
    db->mClose();
}

// Values stored by other programs in another storage class than the column's type read as the field's type, alike
// on the first page, on a page read later by rowid, and in a set that keeps its rows (a LIMIT).
TEST_F(FieldTypes, ValuesOfAnyStorageClassReadAsTheFieldsTypeOnEveryPage) {
    const QString file = make(QStringLiteral("t.mdb"), AllTypes);
    auto db = engine->OpenDatabase(file);
    numbered(*db, 120, "INSERT INTO T (Codice, L) SELECT 'r' || x, x FROM n");
    db->Execute(QStringLiteral("INSERT INTO T (Codice, Note, B, I, L, S, D, C, Dt, F) VALUES (x'616263', "
                               "'perché', 7.9, 'abc', '12abc', NULL, 2.5, 12, '2024-03-01 13:05:09', 2)"));
    numbered(*db, 60, "INSERT INTO Odd (Codice) SELECT 'r' || x FROM n");
    db->Execute(QStringLiteral("INSERT INTO Odd (Codice, O) VALUES ('blob', x'00ff'), ('int', 5), ('real', 2.5), "
                               "('text', 'abc'), ('null', NULL)"));
    const std::vector<std::pair<const char*, QVariant>> last = {
        {"Codice", QStringLiteral("abc")},  // a blob in a text column: its bytes as text
        {"Note", QStringLiteral("perché")}, // UTF-8 both ways
        {"B", 7},                           // a real in a whole-number column: cut as SQLite cuts it
        {"I", 0},                           // a text that is no number
        {"L", 0},
        {"S", QVariant()},
        {"D", 2.5},
        {"C", QVariant::fromValue(Money::fromUnits(12))}, // an integer in a currency column
        {"Dt", QDateTime(QDate(2024, 3, 1), QTime(13, 5, 9))},
        {"F", true},
        {"Id", qlonglong(121)},
    };
    const std::vector<std::pair<const char*, QVariant>> odd = {
        {"blob", QByteArray("\0\xff", 2)}, {"int", qlonglong(5)}, {"real", 2.5},
        {"text", QStringLiteral("abc")},   {"null", QVariant()},
    };
    for (const char* source : {"T", "SELECT * FROM T LIMIT 500"}) {
        SCOPED_TRACE(source);
        auto rs = db->OpenRecordSet(QString::fromLatin1(source));
        rs->MoveLast();
        for (const auto& [field, read] : last)
            EXPECT_EQ(rs->value(QString::fromLatin1(field)), read) << field;
        rs->setAbsolutePosition(60); // a row of another page
        EXPECT_EQ(rs->value(QStringLiteral("Codice")), QStringLiteral("r61"));
        rs->mClose();
    }
    for (const char* source : {"Odd", "SELECT * FROM Odd LIMIT 500"}) {
        SCOPED_TRACE(source);
        auto rs = db->OpenRecordSet(QString::fromLatin1(source));
        for (const auto& [codice, read] : odd) {
            EXPECT_FALSE(rs->FindFirst(QStringLiteral("Codice = ?"), false, false, {QString::fromLatin1(codice)}));
            EXPECT_EQ(rs->value(QStringLiteral("O")), read) << codice;
        }
        rs->mClose();
    }
    db->mClose();
}

// An edit writes back into the rows held only the fields it changed, and Update's fill of the Null ones; the others
// keep what was read. Inside a transaction the edit starts from the row as read, outside it from the row read again.
TEST_F(FieldTypes, ARowEditedAgainAndAgainShowsItsLastValuesAndKeepsTheOthers) {
    const QString file = make(QStringLiteral("t.mdb"), AllTypes);
    auto db = engine->OpenDatabase(file);
    numbered(*db, 80, "INSERT INTO T (Codice, Note, L) SELECT 'r' || x, 'nota ' || x, x FROM n");
    for (const bool inTransaction : {false, true})
        for (const char* source : {"T", "SELECT * FROM T WHERE L > 0 LIMIT 500"}) {
            SCOPED_TRACE(testing::Message() << source << (inTransaction ? " in a transaction" : ""));
            auto rs = db->OpenRecordSet(QString::fromLatin1(source));
            if (inTransaction)
                engine->BeginTrans();
            for (int round = 1; round <= 3; ++round) {
                rs->setAbsolutePosition(60);
                rs->Edit();
                EXPECT_EQ(rs->value(QStringLiteral("D")).isValid(), round > 1);
                rs->setValue(QStringLiteral("L"), rs->value(QStringLiteral("L")).toInt() + 1000);
                if (round == 2)
                    rs->setValue(QStringLiteral("Note"), QStringLiteral("cambiata"));
                rs->Update();
                rs->MoveFirst();
                rs->setAbsolutePosition(60);
                EXPECT_EQ(rs->value(QStringLiteral("L")), 61 + round * 1000);
                EXPECT_EQ(rs->value(QStringLiteral("Codice")), QStringLiteral("r61"));
                EXPECT_EQ(rs->value(QStringLiteral("Note")),
                          round < 2 ? QStringLiteral("nota 61") : QStringLiteral("cambiata"));
                EXPECT_EQ(rs->value(QStringLiteral("D")), 0.0);
                EXPECT_EQ(rs->value(QStringLiteral("Dt")), QDate(1980, 1, 1));
            }
            if (inTransaction)
                engine->CommitTrans();
            rs->mClose();
            EXPECT_EQ(scalar(file, QStringLiteral("SELECT L FROM T WHERE Codice = 'r61'")).toInt(), 3061);
            EXPECT_EQ(scalar(file, QStringLiteral("SELECT Note FROM T WHERE Codice = 'r61'")),
                      QStringLiteral("cambiata"));
            db->Execute(
                QStringLiteral("UPDATE T SET L = 61, Note = 'nota 61', D = NULL, Dt = NULL WHERE Codice = 'r61'"));
        }
    db->mClose();
}

// A walk through a table inside a transaction reads its rows on another path than a list does outside one: every
// field comes out the same either way, whatever its column holds (Null, empty or accented texts, a text in a number
// column, a number in a date, any storage in a column of no type). Enough rows for the walk to read on past the keys
// it read first.
TEST_F(FieldTypes, AWalkInsideATransactionReadsEveryFieldAsAListDoes) {
    const QString file = make(QStringLiteral("t.mdb"), AllTypes);
    auto db = engine->OpenDatabase(file);
    numbered(*db, 3000,
             "INSERT INTO T (Codice, Note, B, I, L, S, D, C, Dt, F) SELECT "
             "CASE x % 4 WHEN 0 THEN NULL WHEN 1 THEN '' WHEN 2 THEN 'r' || x ELSE 'àé€' END, "
             "CASE x % 4 WHEN 0 THEN NULL WHEN 1 THEN 'città più ' || x ELSE '' END, "
             "CASE x % 3 WHEN 0 THEN NULL ELSE x % 200 END, "
             "CASE x % 4 WHEN 0 THEN NULL WHEN 1 THEN '12abc' ELSE -x END, "
             "CASE x % 4 WHEN 0 THEN NULL WHEN 1 THEN 'ventidue' WHEN 2 THEN 3000000000 ELSE x * 1000 END, "
             "CASE x % 3 WHEN 0 THEN NULL WHEN 1 THEN 'x' ELSE x / 7.0 END, "
             "CASE x % 3 WHEN 0 THEN NULL ELSE x * 1.25 END, "
             "CASE x % 3 WHEN 0 THEN NULL ELSE x + 0.0125 END, "
             "CASE x % 4 WHEN 0 THEN NULL WHEN 1 THEN 45000.5 WHEN 2 THEN '2024-03-0' || (x % 9 + 1) ELSE '' END, "
             "CASE x % 3 WHEN 0 THEN NULL ELSE x % 2 END FROM n");
    numbered(*db, 3000,
             "INSERT INTO Odd (Codice, O) SELECT 'o' || x, CASE x % 5 WHEN 0 THEN NULL WHEN 1 THEN x WHEN 2 THEN "
             "x / 4.0 WHEN 3 THEN 'testo ' || x ELSE CAST('dati' || x AS BLOB) END FROM n");
    for (const char* table : {"T", "Odd"}) {
        SCOPED_TRACE(table);
        std::vector<std::vector<QVariant>> listed;
        {
            auto rs = db->OpenRecordSet(QString::fromLatin1(table));
            for (; !rs->Eof(); rs->MoveNext()) {
                listed.emplace_back();
                for (int i = 0; i < rs->mFields().Count(); ++i)
                    listed.back().push_back(rs->mFields().Item(i).Value());
            }
            rs->mClose();
        }
        ASSERT_EQ(listed.size(), 3000u);
        auto rs = db->OpenRecordSet(QString::fromLatin1(table));
        engine->BeginTrans();
        size_t row = 0;
        for (; !rs->Eof(); rs->MoveNext(), ++row) {
            ASSERT_LT(row, listed.size());
            rs->Edit(); // as a walk that changes rows reads them
            for (int i = 0; i < rs->mFields().Count(); ++i) {
                const QVariant v = rs->mFields().Item(i).Value();
                const QVariant& want = listed[row][static_cast<size_t>(i)];
                EXPECT_TRUE(v.metaType() == want.metaType() && v == want)
                    << "row " << row << ", " << rs->mFields().Item(i).Name().toStdString() << ": "
                    << v.toString().toStdString() << " / " << want.toString().toStdString();
            }
            rs->CancelUpdate();
        }
        EXPECT_EQ(row, listed.size());
        engine->CommitTrans();
        rs->mClose();
    }
    db->mClose();
}

// A walk inside a transaction that changes one field of each row writes what the same walk outside one writes (there
// each edit reads its row again): Update fills every Null field with its neutral value, a field stored Null as well as
// one set to Null, on pages of rows that hold no Null and on pages that do; for wide rows (read packed) and narrow ones.
TEST_F(FieldTypes, AWalkInsideATransactionFillsTheNullFieldsAsOneOutsideDoes) {
    QStringList ddl = AllTypes;
    ddl << QStringLiteral("CREATE TABLE N (Id INTEGER PRIMARY KEY AUTOINCREMENT, Codice TEXT(5), L LONG, Dt DATETIME)");
    for (const char* table : {"T", "N"}) {
        SCOPED_TRACE(table);
        const bool wide = std::string(table) == "T";
        const QString inside = make(QStringLiteral("inside.mdb"), ddl);
        const QString outside = make(QStringLiteral("outside.mdb"), ddl);
        for (const QString& file : {inside, outside}) {
            auto db = engine->OpenDatabase(file);
            // The first 1,000 rows hold no Null; after them, every few rows one.
            if (wide)
                numbered(*db, 2000,
                         "INSERT INTO T (Codice, Note, B, I, L, S, D, C, Dt, F) SELECT 'r' || x, "
                         "CASE WHEN x > 1000 AND x % 7 = 0 THEN NULL ELSE 'nota ' || x END, x % 200, "
                         "CASE WHEN x > 1000 AND x % 5 = 0 THEN NULL ELSE -x END, x, x / 8.0, "
                         "CASE WHEN x > 1000 AND x % 3 = 0 THEN NULL ELSE x * 1.5 END, x + 0.25, "
                         "CASE WHEN x > 1000 AND x % 4 = 0 THEN NULL ELSE '2024-03-0' || (x % 9 + 1) END, x % 2 "
                         "FROM n");
            else
                numbered(*db, 2000,
                         "INSERT INTO N (Codice, L, Dt) SELECT 'r' || x, "
                         "CASE WHEN x > 1000 AND x % 5 = 0 THEN NULL ELSE x END, "
                         "CASE WHEN x > 1000 AND x % 4 = 0 THEN NULL ELSE '2024-03-0' || (x % 9 + 1) END FROM n");
            auto rs = db->OpenRecordSet(QString::fromLatin1(table));
            if (file == inside)
                engine->BeginTrans();
            for (int row = 1; !rs->Eof(); rs->MoveNext(), ++row) {
                rs->Edit();
                EXPECT_TRUE(rs->value(QStringLiteral("Dt")).isValid() || row > 1000);
                rs->setValue(QStringLiteral("L"), row % 11 == 0 ? QVariant() : QVariant(row * 10));
                if (wide && row % 13 == 0)
                    rs->setValue(QStringLiteral("Note"), QVariant());
                // Amounts whose double is not their decimal, up to the largest a double gives back exactly.
                const Money amount = row % 17 == 0   ? Money::fromRaw(-(qint64(99999999999) * 10000 + row))
                                     : row % 19 == 0 ? Money::fromRaw(qint64(99999999999) * 10000 + 9999)
                                                     : Money::fromRaw(row * 10001LL + 3);
                if (wide)
                    rs->setValue(QStringLiteral("C"), QVariant::fromValue(amount));
                rs->Update();
                if (wide) { // read back from the page, as written
                    EXPECT_EQ(rs->value(QStringLiteral("C")).value<Money>().raw(), amount.raw()) << "row " << row;
                }
            }
            if (file == inside)
                engine->CommitTrans();
            rs->mClose();
            db->mClose();
        }
        const QString all = QStringLiteral("SELECT * FROM %1 ORDER BY Id").arg(QString::fromLatin1(table));
        MEngine other;
        auto a = other.OpenDatabase(inside);
        auto b = other.OpenDatabase(outside);
        auto ra = a->OpenRecordSet(all, {}, true);
        auto rb = b->OpenRecordSet(all, {}, true);
        int rows = 0;
        for (; !ra->Eof() && !rb->Eof(); ra->MoveNext(), rb->MoveNext(), ++rows)
            for (int i = 0; i < ra->mFields().Count(); ++i) {
                const QVariant va = ra->mFields().Item(i).Value();
                const QVariant vb = rb->mFields().Item(i).Value();
                EXPECT_TRUE(va.isValid() && va == vb) << "row " << rows << ", " << ra->mFields().Item(i).Name().toStdString()
                                                      << ": " << va.toString().toStdString() << " / "
                                                      << vb.toString().toStdString();
            }
        EXPECT_EQ(rows, 2000);
        EXPECT_TRUE(ra->Eof() && rb->Eof());
        ra->mClose();
        rb->mClose();
        a->mClose();
        b->mClose();
        QFile::remove(inside);
        QFile::remove(outside);
    }
}

// The function a walk packs its rows with, once there on the connection, gives every call a value of its own, also
// two calls in one row of another statement.
TEST_F(FieldTypes, EveryPackedValueIsItsOwn) {
    const QString file = make(QStringLiteral("t.mdb"), AllTypes);
    auto db = engine->OpenDatabase(file);
    numbered(*db, 3000, "INSERT INTO T (Codice, Note) SELECT 'r' || x, 'nota ' || x FROM n");
    auto rs = db->OpenRecordSet(QStringLiteral("T"));
    engine->BeginTrans();
    int rows = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++rows) {
        rs->Edit(); // as a walk that changes rows reads them
        rs->CancelUpdate();
    }
    engine->CommitTrans();
    rs->mClose();
    ASSERT_EQ(rows, 3000);
    auto two = db->OpenRecordSet(
        QStringLiteral("SELECT corvasto_cells(X'04', 'a') AS A, corvasto_cells(X'04', 'bb' || Codice) AS B FROM T"), {},
        true);
    ASSERT_FALSE(two->Eof());
    EXPECT_TRUE(two->value(QStringLiteral("A")).toByteArray().endsWith("a"));
    EXPECT_TRUE(two->value(QStringLiteral("B")).toByteArray().endsWith("bbr1"));
    two->mClose();
    db->mClose();
}

TEST_F(FieldTypes, AmountsReadFromRealsAndTurnedIntoIntegersRoundTheirDecimalValue) {
    const QString file = make(QStringLiteral("t.mdb"), AllTypes);
    auto db = engine->OpenDatabase(file);
    // A REAL in a currency column (engine arithmetic, older files) is the decimal it was written as, halves away
    // from zero: 0.00145 is held as 0.0014499999..., whose ten-thousandths would round down.
    const struct {
        const char* real;
        qint64 raw;
    } reals[] = {
        {"0.00145", 15},
        {"-0.00145", -15},
        {"12345.00025", 123450003},
        {"0.30000000000000004", 3000},
    };
    for (const auto& c : reals) {
        SCOPED_TRACE(c.real);
        db->Execute(QStringLiteral("DELETE FROM T"));
        db->Execute(QStringLiteral("INSERT INTO T (C) VALUES (%1)").arg(QString::fromLatin1(c.real)));
        auto rs = db->OpenRecordSet(QStringLiteral("T"), true);
        EXPECT_EQ(rs->value(QStringLiteral("C")), QVariant::fromValue(Money::fromRaw(c.raw)));
        rs->mClose();
    }
    db->mClose();

    // An amount given to an integer field is rounded exactly, however large.
    const struct {
        qint64 raw;
        qlonglong integer;
    } amounts[] = {
        {25000, 3},
        {-25000, -3},
        {24999, 2},
        {5629499534213124999, 562949953421312}, // through a double this would be ...313
        {-5629499534213125000, -562949953421313},
    };
    for (const auto& c : amounts) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(
            corvasto::coerce(QVariant::fromValue(Money::fromRaw(c.raw)), FieldType::Counter, 0, QStringLiteral("Id")),
            QVariant(c.integer));
    }
}

TEST_F(FieldTypes, RefusedValuesRaiseTheEnginesErrorAndLeaveTheFieldAsItWas) {
    const QString file = make(QStringLiteral("t.mdb"), AllTypes);
    auto db = engine->OpenDatabase(file);
    auto rs = db->OpenRecordSet(QStringLiteral("T"));
    rs->AddNew();
    struct Case {
        const char* field;
        QVariant given;
        int number;
    };
    const std::vector<Case> cases = {
        {"Codice", QStringLiteral("abcdef"), corvasto::err::FieldTooSmall},
        {"L", QStringLiteral("dodici"), corvasto::err::Conversion},
        {"Dt", QStringLiteral("30/02/2024"), corvasto::err::Conversion},
        // Past the field's width: stored, these would wrap (3000000000 as -1294967296) or break the column's range.
        {"L", QStringLiteral("3000000000"), corvasto::err::Overflow},
        {"L", qlonglong(-2147483649LL), corvasto::err::Overflow},
        {"L", 1e30, corvasto::err::Overflow},
        {"I", 32768, corvasto::err::Overflow},
        {"I", 32767.5, corvasto::err::Overflow}, // rounds past the limit
        {"I", QStringLiteral("-32769"), corvasto::err::Overflow},
        {"B", 300, corvasto::err::Overflow},
        {"B", -1, corvasto::err::Overflow},
        {"Id", 5, -1},
    };
    for (const bool typed : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.field);
            SCOPED_TRACE(typed);
            const QVariant before = rs->value(QString::fromLatin1(c.field));
            if (c.number < 0) {
                EXPECT_NO_THROW(setAs(*rs, QString::fromLatin1(c.field), c.given, typed))
                    << "a new row may carry its counter";
                continue;
            }
            try {
                setAs(*rs, QString::fromLatin1(c.field), c.given, typed);
                ADD_FAILURE() << "accepted";
            } catch (const corvasto::DbError& e) {
                EXPECT_EQ(e.number(), c.number);
            }
            EXPECT_EQ(rs->value(QString::fromLatin1(c.field)), before);
        }
    rs->CancelUpdate();
    // Outside AddNew and Edit every value is refused, whichever way it comes.
    for (const bool typed : {false, true}) {
        for (const auto& [field, given] : {std::pair{"Codice", QVariant(QStringLiteral("ab"))}, {"L", QVariant(3)}}) {
            try {
                setAs(*rs, QString::fromLatin1(field), given, typed);
                ADD_FAILURE() << field << " accepted, typed " << typed;
            } catch (const corvasto::DbError& e) {
                EXPECT_EQ(e.number(), corvasto::err::UpdateWithoutEdit) << field;
            }
        }
    }
    rs->mClose();
    db->mClose();
}

TEST_F(FieldTypes, TwoRecordsetsAddingAtOnceGetDistinctCountersAndKeepThem) {
    const QString file = make(QStringLiteral("t.mdb"), AllTypes);
    auto db = engine->OpenDatabase(file);
    db->Execute(QStringLiteral("INSERT INTO T (Id, Codice) VALUES (40, 'x')"));
    db->Execute(QStringLiteral("DELETE FROM T")); // AUTOINCREMENT never gives 40 again
    auto a = db->OpenRecordSet(QStringLiteral("T"));
    auto b = db->OpenRecordSet(QStringLiteral("T"));
    a->AddNew();
    b->AddNew();
    const qlonglong ida = a->value(QStringLiteral("Id")).toLongLong();
    const qlonglong idb = b->value(QStringLiteral("Id")).toLongLong();
    EXPECT_GT(ida, 40);
    EXPECT_GT(idb, 40);
    EXPECT_NE(ida, idb);
    b->Update();
    a->Update();
    EXPECT_EQ(scalar(file, QStringLiteral("SELECT count(*) FROM T WHERE Id IN (?, ?)"), {ida, idb}).toInt(), 2);
    a->mClose();
    b->mClose();
    db->mClose();
}

// Whatever happens between two rows added in one transaction, each row is stored under the counter AddNew showed.
TEST_F(FieldTypes, RowsAddedInATransactionKeepTheCounterAddNewShowed) {
    QStringList ddl;
    for (const char* t : {"A", "P"})
        ddl << QStringLiteral("CREATE TABLE %1 (Id INTEGER PRIMARY KEY%2, Codice TEXT(5))")
                   .arg(QString::fromLatin1(t), *t == 'A' ? QStringLiteral(" AUTOINCREMENT") : QString())
            << QStringLiteral("CREATE TRIGGER %1Dup AFTER INSERT ON %1 WHEN NEW.Codice = 'dup' BEGIN "
                              "INSERT INTO %1 (Codice) VALUES ('copy'); END")
                   .arg(QString::fromLatin1(t));
    const QString id = QStringLiteral("Id");
    const QString code = QStringLiteral("Codice");
    struct Adds {
        std::map<QString, qlonglong> shown; // by code
        void operator()(mRecordSet& rs, const QString& c, const QVariant& counter = {}) {
            rs.AddNew();
            if (counter.isValid())
                rs.setValue(QStringLiteral("Id"), counter);
            shown[c] = rs.value(QStringLiteral("Id")).toLongLong();
            rs.setValue(QStringLiteral("Codice"), c);
            rs.Update();
        }
    };
    struct Case {
        const char* between;
        std::function<void(MEngine&, Mdb&, const QString& table, mRecordSet& a, mRecordSet& b, Adds& add)> run;
    };
    const std::vector<Case> cases = {
        {"nothing", [](MEngine&, Mdb&, const QString&, mRecordSet&, mRecordSet&, Adds&) {}},
        {"a counter given far ahead", [](MEngine&, Mdb&, const QString&, mRecordSet& a, mRecordSet&,
                                         Adds& add) { add(a, QStringLiteral("far"), qlonglong(1000)); }},
        {"another recordset adding during an add",
         [&](MEngine&, Mdb&, const QString&, mRecordSet& a, mRecordSet& b, Adds& add) {
             a.AddNew();
             const qlonglong mine = a.value(id).toLongLong();
             add(b, QStringLiteral("b"));
             a.setValue(code, QStringLiteral("a"));
             a.Update();
             add.shown[QStringLiteral("a")] = mine;
         }},
        {"the last row deleted",
         [](MEngine&, Mdb& db, const QString& t, mRecordSet&, mRecordSet&, Adds& add) {
             db.Execute(QStringLiteral("DELETE FROM %1 WHERE Codice = 'r3'").arg(t));
             add.shown.erase(QStringLiteral("r3"));
         }},
        {"a nested transaction undone",
         [](MEngine& e, Mdb&, const QString&, mRecordSet& a, mRecordSet&, Adds& add) {
             e.BeginTrans();
             add(a, QStringLiteral("undo"));
             e.Rollback();
             add.shown.erase(QStringLiteral("undo"));
         }},
        {"a trigger adding a row of its own",
         [](MEngine&, Mdb&, const QString&, mRecordSet& a, mRecordSet&, Adds& add) { add(a, QStringLiteral("dup")); }},
    };
    for (const char* table : {"A", "P"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(table) + ", between: " + c.between);
            const QString t = QString::fromLatin1(table);
            const QString file = make(QStringLiteral("%1-%2.mdb").arg(t).arg(&c - cases.data()), ddl);
            auto db = engine->OpenDatabase(file);
            auto a = db->OpenRecordSet(t);
            auto b = db->OpenRecordSet(t);
            Adds add;
            engine->BeginTrans();
            for (int k = 1; k <= 6; ++k) {
                add(*a, QStringLiteral("r%1").arg(k));
                if (k == 3)
                    c.run(*engine, *db, t, *a, *b, add);
            }
            engine->CommitTrans();
            for (const auto& [shownCode, shownId] : add.shown)
                EXPECT_EQ(
                    scalar(file, QStringLiteral("SELECT Id FROM %1 WHERE Codice = ?").arg(t), {shownCode}).toLongLong(),
                    shownId)
                    << shownCode.toStdString();
            a->mClose();
            b->mClose();
            db->mClose();
        }
}

TEST_F(FieldTypes, TypeCodesFollowTheDeclaredTypes) {
    const QString file = make(QStringLiteral("t.mdb"), AllTypes);
    auto db = engine->OpenDatabase(file);
    auto rs = db->OpenRecordSet(QStringLiteral("T"));
    const std::vector<std::pair<const char*, int>> cases = {{"Codice", 1}, {"Note", 2}, {"C", 3},  {"I", 4},
                                                            {"L", 5},      {"F", 6},    {"Dt", 7}, {"D", 99}};
    for (const auto& [field, code] : cases)
        EXPECT_EQ(rs->TypeF(QString::fromLatin1(field)), code) << field;
    EXPECT_EQ(rs->mFields().Item(QStringLiteral("codice")).Size(), 5);
    rs->mClose();
    db->mClose();
}

// Names asked again and again find their field, also when each is a new text of the same length that may stand where
// the previous one was, in either case, and a missing one still fails.
TEST_F(FieldTypes, FieldsAreFoundByNameHoweverTheNameIsMadeEachTime) {
    const QString file = make(QStringLiteral("t.mdb"), AllTypes);
    auto db = engine->OpenDatabase(file);
    auto rs = db->OpenRecordSet(QStringLiteral("T"));
    auto& fields = rs->mFields();
    const std::vector<std::pair<const char*, int>> names = {{"B", 3}, {"I", 4}, {"l", 5}, {"S", 6}, {"d", 7}};
    for (int round = 0; round < 50; ++round)
        for (const auto& [name, index] : names) {
            const QString made = QString::fromLatin1(name);
            ASSERT_EQ(fields.indexOf(made), index) << name << " round " << round;
            ASSERT_EQ(fields.Item(QString::fromLatin1(name)).Name().compare(made, Qt::CaseInsensitive), 0);
        }
    EXPECT_EQ(fields.indexOf(QStringLiteral("X")), -1);
    EXPECT_EQ(fields.indexOf(QString()), -1);
    rs->mClose();
    db->mClose();
}

} // namespace
