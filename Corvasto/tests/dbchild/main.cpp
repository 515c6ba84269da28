// A second program on the test's databases. Prints "ready" once it holds what it was asked to hold, "done" at the
// end; any database error is printed as "error <number>" and ends it with code 2.
//   holdedit <db> <table> <key field> <key value> <field> <new value> <ms>
//       edits the row, holds it for ms (forever when negative), writes the field, updates
//   holdwrite <db> <update statement> <ms>
//       runs the statement inside a transaction held open for ms, then commits
//   killtx <db1> <table1> <db2> <table2> <rows>
//       inside one transaction writes rows of 1 KB into both tables, then waits to be killed
//   script <db> <step>...
//       runs the steps in order, printing "waiting" when it first has to wait for a lock:
//       begin | commit | edit:<table>:<key field>:<key value> (kept in edit) | update (adds 1 to field Num of every
//       row in edit and updates them) | exec:<statement> | say:<word> | await:<file> (until the file exists)
//   repair <db>
//       repairs the file (no password), printing "repaired" or "refused"
//   crashcommit <db1> <table1> <db2> <table2> [password]
//       inside one transaction adds a row of 1 KB to both tables and commits, dying at the moment the commit deletes
//       its super-journal: both files written, both journals and the super-journal still there
//   save <db1> <table1> <db2> <table2> [password]
//       inside one transaction adds three rows of 1.5 KB to both tables and commits; prints "committed"
//   savewith <other> first|after <db1> <table1> <db2> <table2>
//       opens the file of another folder before the two files or after them, then saves as save does, adding a row
//       to table O of the other file in the same transaction; prints "committed"
//   counts <db1> <table1> <db2> <table2> [password]
//       opens the files in one engine, as a company's are, and prints "counts <rows of table1> <rows of table2>"
//   company <db>...
//       opens the files in one engine, as a company's are, then runs the structure check of each against itself;
//       prints "opened"
//   check <db> <template>
//       runs the structure check of the file against the template alone; prints "checked" or "not checked"
//   reserved <db>
//       prints "held" while another program holds the file's write lock, "free" otherwise; reads nothing of it
//   saves <db> <rounds>
//       saves one row of T at a time, each in a transaction of its own, printing "saved <n>" once its commit is told
//       done
//   numbers <db> <who> <rounds> <busy ms>
//       numbers rows of DOCUMENTI as a save does, always taking its locks in one order: reads the INDICI row, begins
//       the transaction, puts the row in edit, inserts the next number and commits; then reads the table outside any
//       transaction, as the program's other windows do. SQLite waits <busy ms> before the lock window takes over.

#include "Corvasto/Connection.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/MissingObjects.h"
#include "Corvasto/mRecordSet.h"
#include "Corvasto/merrore.h"
#include "testing/FileMarkers.h"
#include "testing/NoDiskFlush.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

void ready(const char* what) {
    std::cout << what << std::endl;
}

// The default file system of SQLite, but dying where a commit of several files deletes its super-journal.
sqlite3_vfs crashing;
sqlite3_vfs* usual = nullptr;

int deleteOrDie(sqlite3_vfs*, const char* name, int syncDir) {
    if (std::strstr(name, "-mj"))
        _exit(3);
    return usual->xDelete(usual, name, syncDir);
}

void hold(int ms) {
    if (ms < 0)
        for (;;)
            QThread::sleep(60);
    QThread::msleep(static_cast<unsigned long>(ms));
}

int run(const QStringList& a) {
    MEngine engine;
    const QString cmd = a.value(1);
    if (cmd == u"holdedit" && a.size() == 9) {
        auto db = engine.OpenDatabase(a[2]);
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(a[3], a[4]), {a[5]});
        rs->Edit();
        ready("ready");
        hold(a[8].toInt());
        rs->setValue(a[6], a[7]);
        rs->Update();
        rs->mClose();
        db->mClose();
        ready("done");
        return 0;
    }
    if (cmd == u"holdwrite" && a.size() == 5) {
        auto db = engine.OpenDatabase(a[2]);
        engine.BeginTrans();
        db->Execute(a[3]);
        ready("ready");
        hold(a[4].toInt());
        engine.CommitTrans();
        db->mClose();
        ready("done");
        return 0;
    }
    if (cmd == u"killtx" && a.size() == 7) {
        auto db1 = engine.OpenDatabase(a[2]);
        auto db2 = engine.OpenDatabase(a[4]);
        const QString fill =
            QStringLiteral("INSERT INTO %1 (v) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                           "FROM n WHERE i < ?) SELECT randomblob(1000) FROM n");
        engine.BeginTrans();
        db1->Execute(fill.arg(a[3]), {a[6].toInt()});
        db2->Execute(fill.arg(a[5]), {a[6].toInt()});
        ready("ready");
        hold(-1);
    }
    if (cmd == u"crashcommit" && (a.size() == 6 || a.size() == 7)) {
        usual = sqlite3_vfs_find(nullptr);
        crashing = *usual;
        crashing.zName = "crashing";
        crashing.xDelete = deleteOrDie;
        sqlite3_vfs_register(&crashing, 1);
        MEngine::setSessionPassword(a.value(6));
        auto db1 = engine.OpenDatabase(a[2]);
        auto db2 = engine.OpenDatabase(a[4]);
        engine.BeginTrans();
        db1->Execute(QStringLiteral("INSERT INTO %1 (v) VALUES (randomblob(1000))").arg(a[3]));
        db2->Execute(QStringLiteral("INSERT INTO %1 (v) VALUES (randomblob(1000))").arg(a[5]));
        engine.CommitTrans();
        ready("committed");
        return 1;
    }
    if (cmd == u"savewith" && a.size() == 8) {
        std::unique_ptr<Mdb> other = a[3] == u"first" ? engine.OpenDatabase(a[2]) : nullptr;
        auto db1 = engine.OpenDatabase(a[4]);
        auto db2 = engine.OpenDatabase(a[6]);
        if (!other)
            other = engine.OpenDatabase(a[2]);
        const QString rows = QStringLiteral("INSERT INTO %1 (v) VALUES (randomblob(1500)), (randomblob(1500)), "
                                            "(randomblob(1500))");
        engine.BeginTrans();
        db1->Execute(rows.arg(a[5]));
        other->Execute(rows.arg(QStringLiteral("O")));
        db2->Execute(rows.arg(a[7]));
        engine.CommitTrans();
        ready("committed");
        return 0;
    }
    if ((cmd == u"save" || cmd == u"counts") && (a.size() == 6 || a.size() == 7)) {
        MEngine::setSessionPassword(a.value(6));
        auto db1 = engine.OpenDatabase(a[2]);
        auto db2 = engine.OpenDatabase(a[4]);
        if (cmd == u"counts") {
            auto count = [](Mdb& db, const QString& table) {
                auto rs = db.OpenRecordSet(QStringLiteral("SELECT count(*) FROM %1").arg(table), true);
                const int n = rs->mFields().Item(0).Value().toInt();
                rs->mClose();
                return n;
            };
            std::cout << "counts " << count(*db1, a[3]) << ' ' << count(*db2, a[5]) << std::endl;
            return 0;
        }
        const QString rows = QStringLiteral("INSERT INTO %1 (v) VALUES (randomblob(1500)), (randomblob(1500)), "
                                            "(randomblob(1500))");
        engine.BeginTrans();
        db1->Execute(rows.arg(a[3]));
        db2->Execute(rows.arg(a[5]));
        engine.CommitTrans();
        ready("committed");
        return 0;
    }
    if (cmd == u"company" && a.size() >= 3) {
        std::vector<std::unique_ptr<Mdb>> dbs;
        for (const QString& db : a.mid(2))
            dbs.push_back(engine.OpenDatabase(db));
        for (const QString& db : a.mid(2))
            if (!corvasto::missingObjects(db, db)) {
                ready("not checked");
                return 1;
            }
        ready("opened");
        for (auto& d : dbs)
            d->mClose();
        return 0;
    }
    if (cmd == u"check" && a.size() == 4) {
        ready(corvasto::missingObjects(a[2], a[3]) ? "checked" : "not checked");
        return 0;
    }
    if (cmd == u"reserved" && a.size() == 3) {
        // SQLite's write lock is a lock on the byte after its pending byte, at 1 GiB.
        const int fd = ::open(QFile::encodeName(a[2]).constData(), O_RDONLY | O_CLOEXEC);
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        l.l_start = 0x40000001;
        l.l_len = 1;
        const bool asked = fd >= 0 && ::fcntl(fd, F_GETLK, &l) == 0;
        if (fd >= 0)
            ::close(fd);
        ready(!asked ? "error" : l.l_type == F_UNLCK ? "free" : "held");
        return 0;
    }
    if (cmd == u"numbers" && a.size() == 6) {
        corvasto::setBusyTimeoutMs(a[5].toInt());
        auto db = engine.OpenDatabase(a[2]);
        for (int i = 0, rounds = a[4].toInt(); i < rounds; ++i) {
            auto row = db->OpenRecordSet(QStringLiteral("SELECT * FROM INDICI WHERE tabella = 'DOCUMENTI'"));
            engine.BeginTrans();
            row->Edit();
            const int next = row->value(QStringLiteral("Num")).toInt() + 1;
            db->Execute(QStringLiteral("INSERT INTO DOCUMENTI (Num, Chi) VALUES (?, ?)"), {next, a[3]});
            row->setValue(QStringLiteral("Num"), next);
            row->Update();
            engine.CommitTrans();
            row->mClose();
            db->OpenRecordSet(QStringLiteral("SELECT count(*) FROM DOCUMENTI"), true)->mClose();
        }
        db->mClose();
        ready("done");
        return 0;
    }
    if (cmd == u"saves" && a.size() == 4) {
        auto db = engine.OpenDatabase(a[2]);
        for (int i = 1, rounds = a[3].toInt(); i <= rounds; ++i) {
            engine.BeginTrans();
            db->Execute(QStringLiteral("INSERT INTO T (N) VALUES (?)"), {i});
            engine.CommitTrans();
            std::cout << "saved " << i << std::endl;
        }
        db->mClose();
        ready("done");
        return 0;
    }
    if (cmd == u"repair" && a.size() == 3) {
        ready(engine.RepairDataBase(a[2], {}) ? "repaired" : "refused");
        return 0;
    }
    if (cmd == u"script" && a.size() >= 3) {
        auto db = engine.OpenDatabase(a[2]);
        std::vector<std::unique_ptr<mRecordSet>> edited;
        for (const QString& step : a.mid(3)) {
            const QStringList f = step.split(QLatin1Char(':'));
            if (f[0] == u"begin")
                engine.BeginTrans();
            else if (f[0] == u"commit")
                engine.CommitTrans();
            else if (f[0] == u"edit" && f.size() == 4) {
                edited.push_back(
                    db->OpenRecordSet(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(f[1], f[2]), {f[3]}));
                edited.back()->Edit();
            } else if (f[0] == u"update") {
                for (auto& rs : edited) {
                    rs->setValue(QStringLiteral("Num"), rs->value(QStringLiteral("Num")).toInt() + 1);
                    rs->Update();
                }
            } else if (f[0] == u"exec")
                db->Execute(step.mid(5));
            else if (f[0] == u"say")
                ready(qPrintable(f.value(1)));
            else if (f[0] == u"await") {
                if (!testing_support::waitForFile(f.value(1), 120000)) {
                    std::cerr << "never came: " << qPrintable(f.value(1)) << std::endl;
                    return 1;
                }
            } else {
                std::cerr << "unknown step " << qPrintable(step) << std::endl;
                return 1;
            }
        }
        for (auto& rs : edited)
            rs->mClose();
        db->mClose();
        ready("done");
        return 0;
    }
    std::cerr << "usage: see the source" << std::endl;
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    testing_support::skipDiskFlushes(); // a test's program, as the test's own
    QCoreApplication app(argc, argv);
    merrore::setRetryWaitMs(50);
    // No one answers here: texts go to the error output, the lock window just waits.
    testing_support::UnattendedDialogs dialogs;
    bool waited = false;
    if (app.arguments().value(1) == u"script")
        dialogs.onNotice = [&waited](const QString&, const QString&) {
            if (!std::exchange(waited, true))
                ready("waiting");
        };
    try {
        return run(app.arguments());
    } catch (const corvasto::DbError& e) {
        std::cout << "error " << e.number() << ' ' << e.description().toStdString() << std::endl;
        return 2;
    }
}
