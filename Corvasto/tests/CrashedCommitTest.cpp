// A program killed before each file-changing call of a commit of two files, and of the opening that puts such a
// commit back: the company opens after every one of them, with the whole commit in both files or none of it, as
// SQLite itself plays the journals back.

#include "DbFixture.h"
#include "testing/CrashPoints.h"

#include <QDir>

namespace {

class CrashedCommit : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        folder = path(QStringLiteral("ditta"));
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    void company(const QString& key) {
        MEngine::setSessionPassword(key);
        cont = make(QStringLiteral("ditta/Cont32.mdb"), {QStringLiteral("CREATE TABLE T (v BLOB)"),
                                                         QStringLiteral("INSERT INTO T (v) VALUES (randomblob(900))")});
        scad = make(QStringLiteral("ditta/Scad32.mdb"), {QStringLiteral("CREATE TABLE U (v BLOB)"),
                                                         QStringLiteral("INSERT INTO U (v) VALUES (randomblob(900))")});
        MEngine::setSessionPassword({});
    }
    QStringList args(const char* command, const QString& key) const {
        QStringList a{QString::fromLatin1(command), cont, QStringLiteral("T"), scad, QStringLiteral("U")};
        if (!key.isEmpty())
            a << key;
        return a;
    }
    testing_support::CrashRun run(const char* command, const QString& key, int n) const {
        return testing_support::runToCrashPoint(testing_support::inBuild(CORVASTO_DBCHILD), args(command, key), folder,
                                                n, 60000);
    }
    // The company as the program opens it, in a program of its own: "counts <rows of T> <rows of U>".
    QString opened(const QString& key) const {
        const testing_support::CrashRun r = run("counts", key, 0);
        return QString::fromUtf8(r.output).trimmed();
    }
    QString folder;
    QString cont;
    QString scad;
};

// Each kill inside the save: SQLite's own playback, on the files as the kill left them, gives what the program then
// opens, and that is the company before the save or after it, in both files.
TEST_F(CrashedCommit, EveryCrashPointOfATwoFileSaveOpensWholeAsSQLitePlaysItBack) {
    for (const QString& key : {QString(), QStringLiteral("segreta")}) {
        SCOPED_TRACE(key.isEmpty() ? "plain company" : "company with a password");
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        company(key);
        const testing_support::FolderSnapshot before(folder);
        int saved = 0;
        const int points = testing_support::walkCrashPoints(
            [&](int n) {
                before.restore();
                return run("save", key, n);
            },
            [&](int) {
                const testing_support::FolderSnapshot crashed(folder);
                const testing_support::SqliteContent sqliteCont = testing_support::sqliteContent(cont, key);
                const testing_support::SqliteContent sqliteScad = testing_support::sqliteContent(scad, key);
                EXPECT_EQ(sqliteCont.integrity, QStringLiteral("ok"));
                EXPECT_EQ(sqliteScad.integrity, QStringLiteral("ok"));
                crashed.restore();
                const QString counts = opened(key);
                ASSERT_TRUE(counts == QLatin1String("counts 1 1") || counts == QLatin1String("counts 4 4"))
                    << counts.toStdString();
                saved += counts == QLatin1String("counts 4 4");
                EXPECT_EQ(testing_support::sqliteContent(cont, key).tables, sqliteCont.tables);
                EXPECT_EQ(testing_support::sqliteContent(scad, key).tables, sqliteScad.tables);
            });
        EXPECT_GT(points, 10);
        EXPECT_GT(saved, 0) << "kills after the commit point keep the save";
        EXPECT_EQ(opened(key), QStringLiteral("counts 4 4"));
    }
}

// SQLite names a commit's super-journal after its connection's main file and lists every file of the connection in
// it: a file of another folder (the help database, another company's archive) opened before the company's files or
// beside them, and written in the same transaction, would put the super-journal or a fellow journal outside the
// company's folder, which the opening refuses. Killed at each point of such a save, the company opens whole, as
// SQLite plays it back, and so does the other file.
TEST_F(CrashedCommit, ASaveBesideAFileOfAnotherFolderLeavesTheCompanyOpenableAtEveryCrashPoint) {
    company({});
    const QString elsewhere = path(QStringLiteral("Ini"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString other = make(QStringLiteral("Ini/Lic.mdb"), {QStringLiteral("CREATE TABLE O (v BLOB)")});
    engine.reset(); // nothing of the making is kept open
    const testing_support::FolderSnapshot companyBefore(folder), otherBefore(elsewhere);
    for (const char* when : {"first", "after"}) {
        SCOPED_TRACE(std::string("the other file opened ") + when);
        int saved = 0;
        const int points = testing_support::walkCrashPoints(
            [&](int n) {
                companyBefore.restore();
                otherBefore.restore();
                return testing_support::runToCrashPoint(testing_support::inBuild(CORVASTO_DBCHILD),
                                                        {QStringLiteral("savewith"), other, QString::fromLatin1(when),
                                                         cont, QStringLiteral("T"), scad, QStringLiteral("U")},
                                                        tmp.path(), n, 60000);
            },
            [&](int) {
                EXPECT_TRUE(QDir(elsewhere).entryList({QStringLiteral("*-mj*")}, QDir::Files).isEmpty())
                    << "a super-journal outside the company's folder";
                const QString counts = opened({});
                ASSERT_TRUE(counts == QLatin1String("counts 1 1") || counts == QLatin1String("counts 4 4"))
                    << counts.toStdString();
                saved += counts == QLatin1String("counts 4 4");
                const testing_support::SqliteContent o = testing_support::sqliteContent(other);
                EXPECT_EQ(o.integrity, QStringLiteral("ok"));
                MEngine reader;
                auto db = reader.OpenDatabase(other);
                auto rs = db->OpenRecordSet(QStringLiteral("SELECT count(*) FROM O"), true);
                const int rows = rs->mFields().Item(0).Value().toInt();
                rs->mClose();
                EXPECT_TRUE(rows == 0 || rows == 3) << rows;
            });
        EXPECT_GT(points, 10);
        EXPECT_GT(saved, 0) << "kills after the commit point keep the save";
        EXPECT_EQ(opened({}), QStringLiteral("counts 4 4"));
    }
}

// A save killed at the last moment of its commit leaves both files written and both journals hot; the opening that
// puts them back, killed before each of its own file-changing calls, leaves a company the next opening puts back
// whole.
TEST_F(CrashedCommit, EveryCrashPointOfTheOpeningThatPutsBackATwoFileSaveLeavesItWhole) {
    company({});
    Child crash({QStringLiteral("crashcommit"), cont, QStringLiteral("T"), scad, QStringLiteral("U")});
    ASSERT_TRUE(crash.proc.waitForFinished(10000));
    ASSERT_EQ(crash.proc.exitCode(), 3) << "died inside the commit";
    ASSERT_TRUE(QFile::exists(cont + QStringLiteral("-journal")));
    ASSERT_TRUE(QFile::exists(scad + QStringLiteral("-journal")));
    const testing_support::FolderSnapshot crashed(folder);
    const int points = testing_support::walkCrashPoints(
        [&](int n) {
            crashed.restore();
            return run("counts", {}, n);
        },
        [&](int) {
            EXPECT_EQ(opened({}), QStringLiteral("counts 1 1"));
            for (const QString& f : {cont, scad})
                EXPECT_EQ(testing_support::sqliteContent(f).integrity, QStringLiteral("ok"));
        });
    EXPECT_GT(points, 2);
    crashed.restore();
    EXPECT_EQ(opened({}), QStringLiteral("counts 1 1"));
}

} // namespace
