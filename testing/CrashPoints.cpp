/*
 * Runs a child program repeatedly, stopping it one file change later each time, and reads what is
 * left on disk. walkCrashPoints drives the loop through two callbacks: one is meant to restore a
 * FolderSnapshot and call runToCrashPoint, the other to judge the folder, for instance with
 * sqliteContent. The child is steered through environment variables set for the preloaded shim,
 * and its exit code tells whether the crash point was reached.
 */
#include "testing/CrashPoints.h"

#include "testing/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#define SQLITE_HAS_CODEC 1 // declares SQLCipher's sqlite3_key
#include <sqlite3.h>

namespace testing_support {

CrashRun runToCrashPoint(const QString& program, const QStringList& args, const QString& folder, int n, int limitMs,
                         const QList<std::pair<QString, QString>>& environment) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment)
        e.insert(name, value);
    const QString shim = inBuild(SUITE_CRASH_SHIM);
    const QString preload = e.value(QStringLiteral("LD_PRELOAD"));
    // The shim goes first and a preload already set stays behind it: "a.so" becomes "<shim>:a.so".
    // The shim's variables are inserted after the caller's pairs, so those cannot replace them.
    e.insert(QStringLiteral("LD_PRELOAD"), preload.isEmpty() ? shim : shim + QLatin1Char(':') + preload);
    e.insert(QStringLiteral("SUITE_CRASH_AT"), QString::number(n));
    const QString real = QFileInfo(folder).canonicalFilePath();
    e.insert(QStringLiteral("SUITE_CRASH_DIR"), real.isEmpty() ? QFileInfo(folder).absoluteFilePath() : real);
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    CrashRun r;
    if (!p.waitForStarted(limitMs))
        return r;
    if (!p.waitForFinished(limitMs)) {
        p.kill();
        // Waits without a limit until the killed child is gone, so that it can no longer change
        // the folder under the next step.
        p.waitForFinished(-1);
        r.outcome = CrashRun::Hung;
        r.output = p.readAllStandardOutput();
        return r;
    }
    r.output = p.readAllStandardOutput();
    r.exitCode = p.exitCode();
    // An exit code means something only after a normal exit, so that is asked first. Code 86 is
    // Killed; another one, such as 1, still counts as Finished and stays readable in exitCode.
    r.outcome = p.exitStatus() != QProcess::NormalExit ? CrashRun::Failed
                : r.exitCode == CrashExitCode          ? CrashRun::Killed
                                                       : CrashRun::Finished;
    return r;
}

int walkCrashPoints(const std::function<CrashRun(int n)>& run, const std::function<void(int n)>& judge) {
    // A program that makes three file changes is killed at n = 1, 2 and 3 and finishes at n = 4,
    // which gives 3.
    for (int n = 1;; ++n) {
        const CrashRun r = run(n);
        if (r.outcome == CrashRun::Finished)
            return n - 1;
        if (r.outcome != CrashRun::Killed) {
            ADD_FAILURE() << "crash point " << n << ": the program "
                          << (r.outcome == CrashRun::Hung ? "hung" : "failed") << ", exit code " << r.exitCode
                          << ", output: " << r.output.constData();
            return -1;
        }
        SCOPED_TRACE(testing::Message() << "killed before file change " << n);
        judge(n);
        // An ASSERT that fails in judge leaves only judge, so the walk has to ask for it here; a
        // failed EXPECT lets the walk go on.
        if (testing::Test::HasFatalFailure())
            return -1;
    }
}

FolderSnapshot::FolderSnapshot(QString folder) : folder_(std::move(folder)) {
    for (const QFileInfo& f : QDir(folder_).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (f.isSymLink() || !f.isFile())
            continue;
        QFile in(f.absoluteFilePath());
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << qPrintable(f.absoluteFilePath());
        files_.append({f.fileName(), in.readAll()});
    }
}

void FolderSnapshot::restore() const {
    QDir d(folder_);
    // What the run added has to go too: a journal left beside the restored database could be
    // played back into it.
    for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (!d.remove(f.fileName()))
            ADD_FAILURE() << "not removed: " << qPrintable(f.absoluteFilePath());
    for (const auto& [name, content] : files_) {
        QFile out(d.filePath(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
            ADD_FAILURE() << "not put back: " << qPrintable(out.fileName());
    }
}

SqliteContent sqliteContent(const QString& file, const QString& key) {
    SqliteContent c;
    sqlite3* db = nullptr;
    auto fail = [&] {
        c.integrity = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("not opened");
        c.tables.clear();
    };
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database. Write
    // access lets SQLite roll back a hot journal.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        fail();
        sqlite3_close(db);
        return c;
    }
    if (!key.isEmpty()) {
        const QByteArray k = key.toUtf8();
        sqlite3_key(db, k.constData(), int(k.size()));
    }
    auto rows = [&](const QByteArray& sql, const std::function<void(sqlite3_stmt*)>& each) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            each(s);
        sqlite3_finalize(s);
        return rc == SQLITE_DONE;
    };
    QStringList tables;
    bool ok = rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", [&](sqlite3_stmt* s) {
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    });
    QStringList check;
    ok = ok && rows("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
             check << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
         });
    for (const QString& t : tables) {
        if (!ok)
            break;
        c.tables += t + QLatin1Char('\n');
        const QByteArray quoted = '"' + t.toUtf8().replace('"', "\"\"") + '"';
        ok = rows("SELECT * FROM " + quoted + " ORDER BY rowid", [&](sqlite3_stmt* s) {
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                // Hex cannot contain the separators: a row holding 5 and 'ab' becomes "35|6162",
                // the number being read as its text.
                const QByteArray v(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i));
                c.tables += QString::fromLatin1(v.toHex()) + QLatin1Char(i + 1 < sqlite3_column_count(s) ? '|' : '\n');
            }
        });
    }
    // A failure at any step discards the rows gathered so far and reports SQLite's message
    // instead.
    if (ok)
        c.integrity = check.join(QLatin1Char('\n'));
    else
        fail();
    sqlite3_close(db);
    return c;
}

} // namespace testing_support
