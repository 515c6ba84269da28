// A connection whose last user closed it is kept idle for the next open of the same file while another connection of
// the program holds that file open, as the main window holds the company while lists open and close their grids. The
// next user gets it only for the same file with the same key, and finds nothing its last user left on it.

#include "Corvasto/CompanyLock.h"
#include "DbFixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <functional>

namespace {

using corvasto::Connection;

class IdleConnection : public DbFixture {
protected:
    // Opens the file in an engine of its own, as a grid does, runs `use` on it and closes it; true when the open was
    // given an idle connection.
    bool openAndClose(const QString& file, const std::function<void(Mdb&)>& use = {}) {
        const quint64 before = Connection::reuses();
        MEngine own;
        auto db = own.OpenDatabase(file);
        if (use)
            use(*db);
        db->mClose();
        return Connection::reuses() != before;
    }
    QString company(const QString& name = QStringLiteral("Cont32.mdb"), const QString& value = QStringLiteral("uno")) {
        return make(name, {QStringLiteral("CREATE TABLE T (Id LONG PRIMARY KEY, Descr TEXT(20))"),
                           QStringLiteral("INSERT INTO T VALUES (1, '%1')").arg(value)});
    }
    // Another file of the company's table keyed with `key`, T's Descr `value`.
    QString keyed(const QString& key, const QString& value) {
        MEngine::setSessionPassword(key);
        return company(QStringLiteral("altra.mdb"), value);
    }
    // Renames `made` over `file`, as a program that replaces the file does.
    static void putOver(const QString& file, const QString& made) {
        EXPECT_EQ(std::rename(qPrintable(made), qPrintable(file)), 0);
    }
    // The files on the connection, but for its temporary one.
    static QStringList files(Mdb& db) {
        auto list = db.db()->prepare(QStringLiteral("PRAGMA database_list"), QStringLiteral("test"));
        QStringList names;
        while (list.step())
            names << list.column(1, FieldType::Text).toString();
        names.removeAll(QStringLiteral("temp"));
        return names;
    }
    static QVariant first(Mdb& db, const QString& sql) {
        auto s = db.db()->prepare(sql, QStringLiteral("test"));
        return s.step() ? s.column(0, FieldType::Other) : QVariant();
    }
    static QString descr(Mdb& db) {
        auto rs = db.OpenRecordSet(QStringLiteral("T"), true);
        const QString d = rs->value(QStringLiteral("Descr")).toString();
        rs->mClose();
        return d;
    }
    // Files of this program open on `file` (not its lock file).
    static int handlesOn(const QString& file) {
        const QString target = QFileInfo(file).canonicalFilePath();
        int n = 0;
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
            n += fd.symLinkTarget() == target ? 1 : 0;
        return n;
    }
    // The handles on the file once it has `n`, or what it has after a while: the read of every page of a file just
    // opened holds a connection of its own until it ends.
    static int handlesSettleOn(const QString& file, int n) {
        QDeadlineTimer fine(10000);
        int h = handlesOn(file);
        while (h != n && !fine.hasExpired()) {
            QThread::msleep(5);
            h = handlesOn(file);
        }
        return h;
    }
};

TEST_F(IdleConnection, TheNextOpenGetsItOnlyWhileTheFileIsHeldAndIsStillTheSameFile) {
    const QString file = path(QStringLiteral("Cont32.mdb"));
    struct Case {
        const char* name;
        QString key; // the file's
        bool held;   // another connection of the program holds the file open meanwhile
        // between the close and the next open; gives the session password to open with
        std::function<QString()> between;
        bool reused;
        QString read;    // Descr of the next open, when it opens
        QString refusal; // its error's text otherwise
    };
    const Case cases[] = {
        {"held, nothing between", {}, true, [] { return QString(); }, true, QStringLiteral("uno"), {}},
        {"held, keyed",
         QStringLiteral("chiave"),
         true,
         [] { return QStringLiteral("chiave"); },
         true,
         QStringLiteral("uno"),
         {}},
        {"nobody else holds it", {}, false, [] { return QString(); }, false, QStringLiteral("uno"), {}},
        {"replaced by a file of other structure",
         {},
         true,
         [&] {
             putOver(file, make(QStringLiteral("altra.mdb"),
                                {QStringLiteral("CREATE TABLE T (Descr TEXT(20), Id LONG, Nota TEXT(5))"),
                                 QStringLiteral("INSERT INTO T VALUES ('due', 2, 'x')")}));
             return QString();
         },
         false,
         QStringLiteral("due"),
         {}},
        {"replaced by a file with another key",
         QStringLiteral("chiave"),
         true,
         [&] {
             putOver(file, keyed(QStringLiteral("nuova"), QStringLiteral("nuova")));
             return QStringLiteral("nuova");
         },
         false,
         QStringLiteral("nuova"),
         {}},
        {"replaced by the same file made keyed",
         {},
         true,
         [&] {
             putOver(file, keyed(QStringLiteral("chiave"), QStringLiteral("chiusa")));
             return QStringLiteral("chiave");
         },
         false,
         QStringLiteral("chiusa"),
         {}},
        {"opened with a wrong key",
         QStringLiteral("chiave"),
         true,
         [] { return QStringLiteral("sbagliata"); },
         false,
         {},
         QStringLiteral("Password non valida, oppure il file")},
        {"left in WAL mode by another program",
         {},
         true,
         [&] {
             Connection::open(file, {}, false, false)
                 ->exec(QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("test"));
             return QString();
         },
         false,
         QStringLiteral("uno"),
         {}},
        {"cut short in place",
         {},
         true,
         [&] {
             QFile f(file);
             EXPECT_TRUE(f.resize(1000));
             return QString();
         },
         false,
         {},
         QStringLiteral("è danneggiato")},
        {"replaced by a file of text",
         {},
         true,
         [&] {
             QFile f(path(QStringLiteral("testo.csv")));
             EXPECT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray("Ditta;Anno\nRossi;2024\n").repeated(60));
             f.close();
             putOver(file, f.fileName());
             return QString();
         },
         false,
         {},
         QStringLiteral("non è un archivio di questo programma")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        MEngine::setSessionPassword(c.key);
        company();
        MEngine holder;
        auto held = c.held ? holder.OpenDatabase(file) : nullptr;
        EXPECT_FALSE(openAndClose(file, [](Mdb& db) { EXPECT_EQ(descr(db), QStringLiteral("uno")); }));
        const QString key = c.between();
        MEngine::setSessionPassword(key);
        if (!c.refusal.isEmpty()) {
            const quint64 before = Connection::reuses();
            dialogs.expectMessage(c.refusal);
            EXPECT_THROW(openAndClose(file), corvasto::DbError);
            EXPECT_EQ(Connection::reuses(), before);
        } else {
            QString read;
            EXPECT_EQ(openAndClose(file, [&](Mdb& db) { read = descr(db); }), c.reused);
            EXPECT_EQ(read, c.read);
        }
        if (held)
            held->mClose();
    }
}

TEST_F(IdleConnection, NothingOneUserLeftReachesTheNext) {
    const QString file = company();
    const QString other = company(QStringLiteral("Altro.mdb"), QStringLiteral("altro"));
    struct Case {
        const char* name;
        std::function<void(Mdb&)> leave; // what the first user does and leaves
        bool reused;
        std::function<void(Mdb&)> check; // on the next user's database
    };
    const Case cases[] = {
        {"a write in a transaction never committed",
         [](Mdb& db) {
             db.engine()->BeginTrans();
             db.Execute(QStringLiteral("INSERT INTO T VALUES (2, 'due')"));
         },
         true,
         [](Mdb& db) {
             EXPECT_FALSE(db.db()->inTransaction());
             EXPECT_EQ(first(db, QStringLiteral("SELECT count(*) FROM T")).toInt(), 1);
         }},
        {"a setting", [](Mdb& db) { db.Execute(QStringLiteral("PRAGMA foreign_keys=ON")); }, false,
         [](Mdb& db) { EXPECT_EQ(first(db, QStringLiteral("PRAGMA foreign_keys")).toInt(), 0); }},
        {"a temporary table", [](Mdb& db) { db.Execute(QStringLiteral("CREATE TEMP TABLE Appunti (x)")); }, false,
         [](Mdb& db) { EXPECT_EQ(first(db, QStringLiteral("SELECT count(*) FROM sqlite_temp_master")).toInt(), 0); }},
        {"a file attached by its own statement",
         [&](Mdb& db) { db.Execute(QStringLiteral("ATTACH DATABASE ? AS altro"), {other}); }, false,
         [](Mdb& db) { EXPECT_EQ(files(db), QStringList{QStringLiteral("main")}); }},
        {"a linked table", [&](Mdb& db) { db.Allega(other, QStringLiteral("T")); }, true,
         [](Mdb& db) {
             EXPECT_EQ(files(db), QStringList{QStringLiteral("main")});
             EXPECT_EQ(descr(db), QStringLiteral("uno"));
         }},
    };
    auto held = engine->OpenDatabase(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openAndClose(file, c.leave);
        EXPECT_EQ(openAndClose(file, c.check), c.reused);
    }
    held->mClose();
}

// What a user of the idle connection learnt of a table serves the next one only while no program has changed the
// file's structure since.
TEST_F(IdleConnection, ATableAnotherProgramRebuiltWhileItWasIdleIsReadAsItIsNow) {
    const QString file = company();
    auto held = engine->OpenDatabase(file);
    auto fields = [](Mdb& db) {
        auto rs = db.OpenRecordSet(QStringLiteral("T"));
        QStringList f;
        for (int i = 0; i < rs->mFields().Count(); ++i) {
            const QString name = rs->mFields().Item(i).Name();
            f << name + QLatin1Char(':') + QString::number(rs->TypeF(name)) + QLatin1Char('=') +
                     rs->value(name).toString();
        }
        rs->AddNew();
        f << QStringLiteral("nuovo:") + rs->value(QStringLiteral("Descr")).toString();
        rs->CancelUpdate();
        rs->mClose();
        return f.join(QLatin1Char(' '));
    };
    struct Case {
        const char* name;
        QStringList change; // by another program, between two users of the connection
        QString read;
    };
    const Case cases[] = {
        {"nothing", {}, QStringLiteral("Id:5=1 Descr:1=uno nuovo:")},
        {"a column added",
         {QStringLiteral("ALTER TABLE T ADD COLUMN Nota TEXT(5)"), QStringLiteral("UPDATE T SET Nota = 'n'")},
         QStringLiteral("Id:5=1 Descr:1=uno Nota:1=n nuovo:")},
        // The same columns, read alike: only the table's definition tells.
        {"rebuilt with a default",
         {QStringLiteral("DROP TABLE T"),
          QStringLiteral("CREATE TABLE T (Id LONG PRIMARY KEY, Descr TEXT(20) DEFAULT 'vuoto', Nota TEXT(5))"),
          QStringLiteral("INSERT INTO T VALUES (1, 'uno', 'n')")},
         QStringLiteral("Id:5=1 Descr:1=uno Nota:1=n nuovo:vuoto")},
        {"rebuilt with its columns of other types",
         {QStringLiteral("DROP TABLE T"), QStringLiteral("CREATE TABLE T (Id TEXT(5) PRIMARY KEY, Descr LONG)"),
          QStringLiteral("INSERT INTO T VALUES ('uno', 7)")},
         QStringLiteral("Id:1=uno Descr:5=7 nuovo:")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openAndClose(file, [&](Mdb& db) { fields(db); });
        {
            auto other = Connection::open(file, {}, false, false);
            for (const QString& sql : c.change)
                other->exec(sql, QStringLiteral("test"));
        }
        QString read;
        EXPECT_TRUE(openAndClose(file, [&](Mdb& db) { read = fields(db); }));
        EXPECT_EQ(read, c.read);
    }
    held->mClose();
}

TEST_F(IdleConnection, OnlyAFewAreKept) {
    const QString file = company();
    auto held = engine->OpenDatabase(file);
    {
        std::vector<std::unique_ptr<MEngine>> grids(6);
        std::vector<std::unique_ptr<Mdb>> open;
        for (auto& g : grids) {
            g = std::make_unique<MEngine>();
            open.push_back(g->OpenDatabase(file));
        }
        EXPECT_EQ(handlesSettleOn(file, 7), 7);
    }
    EXPECT_EQ(handlesSettleOn(file, 1 + 4), 1 + 4);
    held->mClose();
    EXPECT_EQ(handlesOn(file), 0);
}

TEST_F(IdleConnection, AnotherProgramGetsTheWholeFileOnceThisProgramsHoldersCloseIt) {
    const QString file = company();
    auto held = engine->OpenDatabase(file);
    openAndClose(file);
    ASSERT_TRUE(openAndClose(file)) << "kept idle";
    {
        Child repair({QStringLiteral("repair"), file});
        EXPECT_EQ(repair.line(), QStringLiteral("refused"));
    }
    held->mClose();
    EXPECT_EQ(handlesOn(file), 0) << "a connection left on a file nobody here holds";
    Child repair({QStringLiteral("repair"), file});
    EXPECT_EQ(repair.line(), QStringLiteral("repaired"));
}

// Closing any descriptor of a file drops every lock the program holds on it: looking at a file this program holds
// in a transaction (another engine opening it, this engine opening it again, attaching it) must leave its write
// lock in place, so that another program still waits.
// An open of the company that fails (a wrong key) looks at the file to say why: the transaction in progress keeps its
// write lock.
TEST_F(IdleConnection, AFailedOpenOfAFileThisProgramWritesLeavesItsLocksInPlace) {
    const QString file = keyed(QStringLiteral("chiave"), QStringLiteral("uno"));
    auto db = engine->OpenDatabase(file);
    engine->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO T (Id, Descr) VALUES (2, 'due')"));
    auto writeLock = [&] { return Child({QStringLiteral("reserved"), file}).line(); };
    EXPECT_EQ(writeLock(), QStringLiteral("held"));
    MEngine::setSessionPassword(QStringLiteral("sbagliata"));
    dialogs.expectMessage(QStringLiteral("Password non valida, oppure il file"));
    EXPECT_THROW(openAndClose(file), corvasto::DbError);
    EXPECT_EQ(writeLock(), QStringLiteral("held")) << "another program could write while this one holds the file";
    engine->CommitTrans();
    EXPECT_EQ(writeLock(), QStringLiteral("free"));
    db->mClose();
}

TEST_F(IdleConnection, LookingAtAFileThisProgramWritesLeavesItsLocksInPlace) {
    const QString file = company();
    const QString other = company(QStringLiteral("Altra.mdb"));
    auto db = engine->OpenDatabase(file);
    engine->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO T (Id, Descr) VALUES (2, 'due')"));
    {
        MEngine grid;
        grid.OpenDatabase(file)->mClose();
    }
    engine->OpenDatabase(file)->mClose();
    auto attached = engine->OpenDatabase(other);
    EXPECT_TRUE(corvasto::factsOf(file).plain);
    EXPECT_TRUE(corvasto::isPlainFile(file));
    Child writer(
        {QStringLiteral("holdwrite"), file, QStringLiteral("UPDATE T SET Descr = 'altro'"), QStringLiteral("0")});
    EXPECT_EQ(writer.line(1500), QString()) << "another program wrote while this one holds the file";
    engine->CommitTrans();
    EXPECT_EQ(writer.line(), QStringLiteral("ready"));
    EXPECT_EQ(writer.line(), QStringLiteral("done"));
    attached->mClose();
    db->mClose();
}

} // namespace
