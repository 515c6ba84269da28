// A database file cut to nothing or replaced by another program (a sync or copy tool on the shared folder) while this
// one has it open: no save that cannot have reached the file is told done, and the program says which file it lost.

#include "DbFixture.h"

#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Tool { Cut, CutHalf, CutAnywhere, Replace };

QString lostText(const QString& file, Tool tool) {
    return QStringLiteral("Il file '%1' è stato %2 da un altro programma mentre era in uso: l'ultima modifica non è "
                          "stata salvata e nessun'altra potrà esserlo. Chiudere il programma e verificare il file (o "
                          "ripristinarne una copia) prima di riaprire la ditta.")
        .arg(QFileInfo(file).canonicalFilePath(),
             tool == Tool::Replace ? QStringLiteral("sostituito, spostato o cancellato") : QStringLiteral("troncato"));
}

const char* nameOf(Tool tool) {
    switch (tool) {
    case Tool::Cut:
        return "cut to nothing";
    case Tool::CutHalf:
        return "cut to half";
    case Tool::CutAnywhere:
        return "cut anywhere";
    case Tool::Replace:
        return "replaced";
    }
    return "";
}

// What the tool does to the file: cuts it to nothing in place, or puts a copy of it in its place.
void apply(Tool tool, const QString& file) {
    if (tool != Tool::Replace) {
        const qint64 size = QFileInfo(file).size();
        // Anywhere short of the last two pages: those a save in flight may write back whole, losing nothing.
        const qint64 to = tool == Tool::Cut       ? 0
                          : tool == Tool::CutHalf ? size / 2
                                                  : QRandomGenerator::global()->bounded(size - 2 * 4096);
        ASSERT_EQ(::truncate(QFile::encodeName(file).constData(), to), 0);
        return;
    }
    const QString copy = file + QStringLiteral(".sync");
    ASSERT_TRUE(QFile::copy(file, copy));
    ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()), 0);
}

class FileCut : public DbFixture {
protected:
    // Cuts the file at about `part` of its pages and writes its last page back where it was: the size is the
    // same, and the pages between are a hole.
    static void cutAndWriteBackTheLastPage(const QString& file, double part) {
        constexpr qint64 Page = 4096;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray whole = f.readAll();
        f.close();
        ASSERT_EQ(whole.size() % Page, 0);
        ASSERT_EQ(::truncate(QFile::encodeName(file).constData(), qint64(whole.size() / Page * part) * Page), 0);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(whole.size() - Page));
        ASSERT_EQ(f.write(whole.right(Page)), Page);
        f.close();
        ASSERT_EQ(QFileInfo(file).size(), whole.size());
    }
    // A table T of `rows` rows of a kilobyte: 600 give some hundred pages, 40 a file of some ten.
    QString filled(const QString& name, int rows = 600) {
        return make(name,
                    {QStringLiteral("CREATE TABLE T (Id INTEGER PRIMARY KEY AUTOINCREMENT, N LONG, B MEMO TEXT)"),
                     QStringLiteral("INSERT INTO T (N, B) WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                    "FROM c WHERE i < %1) SELECT i, hex(randomblob(500)) FROM c")
                         .arg(rows)});
    }
};

struct Case {
    const char* name;
    Tool tool;
    bool inTransaction; // the write is inside the engine's transaction, or a statement of its own
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class FileCutInProcess : public FileCut, public ::testing::WithParamInterface<Case> {};

TEST_P(FileCutInProcess, TheSaveIsRefusedWithTheFileNamedAndSoIsEveryLaterOne) {
    const Case c = GetParam();
    const QString file = filled(QStringLiteral("c.mdb"));
    const QString text = lostText(file, c.tool);
    auto db = engine->OpenDatabase(file);
    db->Execute(QStringLiteral("INSERT INTO T (N) VALUES (1)"));

    dialogs.expectMessage(QStringLiteral("Errore 3043\n") + text);
    dialogs.expectMessage(QStringLiteral("Errore 3043\n") + text);
    try {
        if (c.inTransaction) {
            engine->BeginTrans();
            db->Execute(QStringLiteral("INSERT INTO T (N) VALUES (2)"));
            apply(c.tool, file);
            engine->CommitTrans();
        } else {
            apply(c.tool, file);
            db->Execute(QStringLiteral("INSERT INTO T (N) VALUES (2)"));
        }
        ADD_FAILURE() << "the save was told done";
    } catch (const corvasto::DbError& e) {
        EXPECT_EQ(e.number(), 3043);
        EXPECT_EQ(e.description(), text);
    }
    EXPECT_EQ(engine->transactionLevel(), 0);
    // The file stays lost to this program, whatever is put at its path meanwhile.
    EXPECT_THROW(engine->BeginTrans(), corvasto::DbError);
    EXPECT_EQ(engine->transactionLevel(), 0);
    EXPECT_EQ(dialogs.pending(), 0u);
    db->mClose();
}

INSTANTIATE_TEST_SUITE_P(, FileCutInProcess,
                         ::testing::Values(Case{"CutInsideATransaction", Tool::Cut, true},
                                           Case{"CutToHalfInsideATransaction", Tool::CutHalf, true},
                                           Case{"ReplacedInsideATransaction", Tool::Replace, true},
                                           Case{"CutBeforeAStatementOfItsOwn", Tool::Cut, false},
                                           Case{"CutToHalfBeforeAStatementOfItsOwn", Tool::CutHalf, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The saving program is another process, stopped at a moment of its saves that changes from round to round while
// the tool works, as a tool's work falls anywhere in a save.
TEST_F(FileCut, ASavingProgramTellsNoSaveDoneAfterItsFileWasCutOrReplaced) {
    constexpr int Rounds = 6;
    for (const int rows : {600, 40})
        for (const Tool tool : {Tool::Cut, Tool::CutHalf, Tool::CutAnywhere, Tool::Replace})
            for (int round = 0; round < Rounds; ++round) {
                SCOPED_TRACE(testing::Message() << nameOf(tool) << ", " << rows << " rows, round " << round);
                const QString file = filled(QStringLiteral("r%1-%2-%3.mdb").arg(rows).arg(int(tool)).arg(round), rows);
                const QString text = lostText(file, tool);
                Child saver({QStringLiteral("saves"), file, QStringLiteral("100000")});
                for (QString l = saver.line(); l != QStringLiteral("saved 10"); l = saver.line())
                    ASSERT_TRUE(l.startsWith(QStringLiteral("saved "))) << l.toStdString();
                QThread::usleep(QRandomGenerator::global()->bounded(3000));
                ASSERT_EQ(::kill(pid_t(saver.proc.processId()), SIGSTOP), 0);
                // Stopped once the system says so: what it told before is then all in the pipe.
                siginfo_t stopped{};
                ASSERT_EQ(::waitid(P_PID, id_t(saver.proc.processId()), &stopped, WSTOPPED), 0);
                while (saver.proc.waitForReadyRead(0)) {
                }
                saver.proc.readAll(); // saves told done before the tool started
                apply(tool, file);
                ASSERT_EQ(::kill(pid_t(saver.proc.processId()), SIGCONT), 0);

                const bool ended = saver.proc.waitForFinished(20000);
                const QStringList after =
                    QString::fromUtf8(saver.proc.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                ASSERT_TRUE(ended) << "it went on saving: " << after.size()
                                   << " saves told done after the file was lost";
                // One save may have been told done after the stop: it was in the file before the tool came.
                ASSERT_FALSE(after.isEmpty());
                EXPECT_LE(after.size(), 2) << after.join(QLatin1Char('\n')).toStdString();
                EXPECT_EQ(after.back(), QStringLiteral("error 3043 ") + text);
            }
}

// A file cut while nobody had it open, then written again past the cut (a sync tool putting back its last pages):
// its header and size read as a whole database. The next opening reads every page and names the file; nothing is
// written into it.
TEST_F(FileCut, AFileCutAndWrittenPastTheCutIsNamedAtOpeningAndLeftAlone) {
    const QString file = filled(QStringLiteral("c.mdb"));
    cutAndWriteBackTheLastPage(file, 0.5);
    const QByteArray cut = bytes(file);

    const QString text = damagedText(file);
    dialogs.expectMessage(QStringLiteral("Errore 3049\n") + text);
    try {
        auto db = engine->OpenDatabase(file);
        db->Execute(QStringLiteral("INSERT INTO T (N) VALUES (1)"));
        ADD_FAILURE() << "opened";
    } catch (const corvasto::DbError& e) {
        EXPECT_EQ(e.number(), corvasto::err::Damaged);
        EXPECT_EQ(e.description(), text);
    }
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(bytes(file), cut) << "written";
}

// tmpfs (where scratch and test folders may sit) tells a hole by its count of pages, the disk by seeking it: either
// way a hole made while the file is open is a cut at the next commit, and one made while it was closed is named at
// the opening, the file left as it was.
TEST_F(FileCut, AHoleIsACutOnTmpfsAsOnDisk) {
    QTemporaryDir shm(QStringLiteral("/dev/shm/corvasto-XXXXXX"));
    ASSERT_TRUE(shm.isValid());
    for (const QString& folder : {tmp.path(), shm.path()})
        for (const bool open : {true, false}) {
            SCOPED_TRACE(
                (folder + (open ? QStringLiteral(", while open") : QStringLiteral(", while closed"))).toStdString());
            const QString file = filled(folder + QStringLiteral("/h%1.mdb").arg(int(open)));
            if (open) {
                auto db = engine->OpenDatabase(file);
                db->Execute(QStringLiteral("INSERT INTO T (N) VALUES (1)"));
                // Three quarters left: the blocks on disk do not fall to half, only the hole tells.
                cutAndWriteBackTheLastPage(file, 0.75);
                const QString text = lostText(file, Tool::CutHalf);
                dialogs.expectMessage(QStringLiteral("Errore 3043\n") + text);
                try {
                    db->Execute(QStringLiteral("INSERT INTO T (N) VALUES (2)"));
                    ADD_FAILURE() << "the save was told done";
                } catch (const corvasto::DbError& e) {
                    EXPECT_EQ(e.description(), text);
                }
                db->mClose();
                engine = std::make_unique<MEngine>();
                continue;
            }
            cutAndWriteBackTheLastPage(file, 0.5);
            const QByteArray cut = bytes(file);
            dialogs.expectMessage(QStringLiteral("Errore 3049\n") + damagedText(file));
            EXPECT_THROW(engine->OpenDatabase(file), corvasto::DbError);
            EXPECT_EQ(bytes(file), cut) << "written";
        }
    EXPECT_EQ(dialogs.pending(), 0u);
}

// Damage that neither the first page nor the file's size or holes show (pages zeroed in place, a changed byte of
// a keyed page) is found by the read of every page, which runs beside the opening: the first write waits for it
// and is refused, naming the file, and so is every later one; a later opening names the file at once. Nothing is
// written into it.
TEST_F(FileCut, DamageFoundBesideTheOpeningRefusesTheFirstWriteAndNamesTheFile) {
    struct Damage {
        const char* name;
        QString key;
        qint64 page;
        bool zeroed; // whole pages zeroed, or one byte changed
    };
    const Damage damages[] = {{"plain file, pages zeroed in its middle", QString(), 4096, true},
                              {"keyed file, a byte of a page in its middle", QStringLiteral("chiave"), 1024, false}};
    int n = 0;
    for (const Damage& d : damages)
        for (const bool inTransaction : {true, false}) {
            SCOPED_TRACE(testing::Message() << d.name << (inTransaction ? ", in a transaction" : ", a statement"));
            MEngine::setSessionPassword(d.key);
            const QString file = filled(QStringLiteral("d%1.mdb").arg(n++));
            laterTickThanItsLastChange(file);
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            const qint64 middle = f.size() / 2 / d.page * d.page;
            ASSERT_TRUE(f.seek(middle));
            const QByteArray was = f.read(d.page);
            QByteArray hurt = d.zeroed ? QByteArray(int(d.page) * 3, '\0') : was;
            if (!d.zeroed)
                hurt[100] = char(hurt[100] ^ 0x5a);
            ASSERT_TRUE(f.seek(middle));
            ASSERT_EQ(f.write(hurt), hurt.size());
            ASSERT_TRUE(f.seek(0));
            const QByteArray damaged = f.readAll();
            f.close();
            const QString text = damagedText(file);

            auto db = engine->OpenDatabase(file);
            dialogs.expectMessage(QStringLiteral("Errore 3049\n") + text);
            try {
                if (inTransaction) {
                    engine->BeginTrans();
                    db->Execute(QStringLiteral("INSERT INTO T (N) VALUES (1)"));
                    engine->CommitTrans();
                } else {
                    db->Execute(QStringLiteral("INSERT INTO T (N) VALUES (1)"));
                }
                ADD_FAILURE() << "the save was told done";
            } catch (const corvasto::DbError& e) {
                EXPECT_EQ(e.number(), corvasto::err::Damaged);
                EXPECT_EQ(e.description(), text);
            }
            EXPECT_EQ(engine->transactionLevel(), 0);
            dialogs.expectMessage(QStringLiteral("Errore 3049\n") + text);
            EXPECT_THROW(engine->BeginTrans(), corvasto::DbError);
            db->mClose();
            engine = std::make_unique<MEngine>();
            dialogs.expectMessage(QStringLiteral("Errore 3049\n") + text);
            EXPECT_THROW(engine->OpenDatabase(file), corvasto::DbError);
            EXPECT_EQ(dialogs.pending(), 0u);
            EXPECT_EQ(bytes(file), damaged) << "written";
            EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal")));
        }
}

// Pages of an index alone zeroed where its last entries lie: the index is read as well as its table, whole or in runs
// of a few entries, each going on where the one before ended (past entries with Null columns too) to its end.
TEST_F(FileCut, DamageInAnIndexAloneRefusesTheFirstWrite) {
    struct Index {
        const char* name;
        QString ddl;
        int runRows; // 0: runs as long as the read's own
    };
    const Index indexes[] = {
        {"an index of one column", QStringLiteral("CREATE INDEX T_B ON T (B)"), 0},
        {"an index of three columns, some Null, in runs of 16 entries",
         QStringLiteral("CREATE INDEX T_NCB ON T (N, C, B)"), 16},
    };
    int n = 0;
    for (const Index& x : indexes) {
        SCOPED_TRACE(x.name);
        const QString file = make(
            QStringLiteral("indice%1.mdb").arg(n++),
            {QStringLiteral("CREATE TABLE T (Id INTEGER PRIMARY KEY AUTOINCREMENT, N LONG, C TEXT(20), B MEMO TEXT)"),
             QStringLiteral("CREATE INDEX T_Piccolo ON T (N)"),
             QStringLiteral("INSERT INTO T (N, C, B) WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM "
                            "c WHERE i < 300) SELECT CASE WHEN i % 4 = 0 THEN NULL ELSE i % 7 END, CASE WHEN i % "
                            "3 = 0 THEN NULL ELSE 'c' || i END, hex(randomblob(400)) FROM c"),
             x.ddl});
        // The index made last fills the file's last pages.
        laterTickThanItsLastChange(file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(f.size() - 4 * 4096));
        ASSERT_EQ(f.write(QByteArray(2 * 4096, '\0')), 2 * 4096);
        f.close();
        const QByteArray damaged = bytes(file);

        corvasto::setPageReadRunRowsForTests(x.runRows);
        auto db = engine->OpenDatabase(file);
        dialogs.expectMessage(QStringLiteral("Errore 3049\n") + damagedText(file));
        EXPECT_THROW(db->Execute(QStringLiteral("INSERT INTO T (N) VALUES (1)")), corvasto::DbError);
        db->mClose();
        corvasto::setPageReadRunRowsForTests(0);
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_EQ(bytes(file), damaged) << "written";
    }
}

// A file found whole is not read again by a later run while it stays as it was; any change since, by SQLite or by
// another program, has it read again before the first write, and a page zeroed meanwhile is refused. A file whose
// last change was too recent when it was read is not kept.
TEST_F(FileCut, ALaterRunReadsAFileFoundWholeOnlyWhenItChangedSince) {
    struct Change {
        const char* name;
        std::function<void(const QString&)> apply;
        bool readAgain;
        bool damaged;
    };
    const auto zeroMiddle = [](const QString& file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(f.size() / 2 / 4096 * 4096));
        ASSERT_EQ(f.write(QByteArray(3 * 4096, '\0')), 3 * 4096);
    };
    const Change changes[] = {
        {"unchanged", [](const QString&) {}, false, false},
        {"a row added by another program's SQLite",
         [](const QString& file) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
             EXPECT_EQ(
                 sqlite3_exec(db, "INSERT INTO T (N, B) VALUES (1, hex(randomblob(3000)))", nullptr, nullptr, nullptr),
                 SQLITE_OK);
             sqlite3_close(db);
         },
         true, false},
        {"pages zeroed in place", zeroMiddle, true, true},
        {"put in its place by a copy",
         [](const QString& file) {
             ASSERT_TRUE(QFile::copy(file, file + QStringLiteral(".copia")));
             ASSERT_EQ(::rename(QFile::encodeName(file + QStringLiteral(".copia")).constData(),
                                QFile::encodeName(file).constData()),
                       0);
         },
         true, false},
    };
    corvasto::setKeptVerdictAgeMs(0);
    int n = 0;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const QString file = filled(QStringLiteral("k%1.mdb").arg(n++));
        {
            auto db = engine->OpenDatabase(file);
            engine->BeginTrans(); // waits for the read of every page
            engine->Rollback();
            db->mClose();
        }
        laterTickThanItsLastChange(file);
        c.apply(file);
        const QByteArray before = bytes(file);

        corvasto::Connection::forgetPageVerdicts(); // a new run
        engine = std::make_unique<MEngine>();
        const quint64 reads = corvasto::Connection::pageReads();
        auto db = engine->OpenDatabase(file);
        EXPECT_EQ(corvasto::Connection::pageReads() - reads, c.readAgain ? 1u : 0u);
        if (c.damaged) {
            dialogs.expectMessage(QStringLiteral("Errore 3049\n") + damagedText(file));
            EXPECT_THROW(db->Execute(QStringLiteral("INSERT INTO T (N) VALUES (2)")), corvasto::DbError);
            EXPECT_EQ(bytes(file), before) << "written";
        } else {
            db->Execute(QStringLiteral("INSERT INTO T (N) VALUES (2)"));
        }
        db->mClose();
        EXPECT_EQ(dialogs.pending(), 0u);
    }

    // Changed a moment before its read: read again by the next run.
    corvasto::setKeptVerdictAgeMs(3600 * 1000);
    const QString recent = filled(QStringLiteral("recente.mdb"));
    // Last changed by another program (this program's own commits leave a file found whole as they made it).
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(recent).constData(), nullptr, 0), 0);
    {
        auto db = engine->OpenDatabase(recent);
        engine->BeginTrans();
        engine->Rollback();
        db->mClose();
    }
    corvasto::setKeptVerdictAgeMs(2000);
    corvasto::Connection::forgetPageVerdicts();
    engine = std::make_unique<MEngine>();
    const quint64 reads = corvasto::Connection::pageReads();
    engine->OpenDatabase(recent)->mClose();
    EXPECT_EQ(corvasto::Connection::pageReads() - reads, 1u);
}

} // namespace
