// Work on a whole file (repair, password change) is refused, before anything is touched, while another program has
// the file open; it goes through once that program lets go.

#include "Corvasto/CompanyLock.h"
#include "DbFixture.h"

#include <QDateTime>

namespace {

class CompanyLock : public DbFixture {
protected:
    // A file that cannot be opened fails the test but still returns an empty array, so the caller
    // goes on.
    QByteArray bytes(const QString& file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(CompanyLock, RepairAndPasswordChangeAreRefusedWhileAnotherProgramHasTheFileOpen) {
    const QString file = make(QStringLiteral("Cont32.mdb"),
                              {QStringLiteral("CREATE TABLE T (Id LONG)"), QStringLiteral("INSERT INTO T VALUES (1)")});
    // Kept to show that both refusals leave every byte as it was.
    const QByteArray before = bytes(file);
    const QString go = path(QStringLiteral("go"));
    // The child holds the file until `go` exists. Reading its "open" first makes sure the file is
    // held before the repair is tried.
    Child other({QStringLiteral("script"), file, QStringLiteral("say:open"), QStringLiteral("await:") + go});
    ASSERT_EQ(other.line(), QStringLiteral("open"));

    const QString why = QStringLiteral("è aperto in un altro programma o su un altro posto di lavoro");
    // Announced before the call because the message comes up inside it; each of the two refusals
    // needs its own.
    dialogs.expectMessage(why);
    EXPECT_FALSE(engine->RepairDataBase(file, {}));
    EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("repairdatabase:") + file));
    dialogs.expectMessage(why);
    EXPECT_FALSE(engine->SettaPwD(file, {}, QStringLiteral("nuova")));
    EXPECT_EQ(bytes(file), before);
    // Neither refused operation may leave a work file beside the database.
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".tmp")));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".rekey")));

    // The temporary creates an empty file and closes it at the end of the statement; its presence
    // alone is the signal.
    QFile(go).open(QIODevice::WriteOnly);
    ASSERT_EQ(other.line(), QStringLiteral("done"));
    // "done" is printed while the process still lives, so its exit is awaited before the same
    // calls are expected to succeed.
    other.proc.waitForFinished(5000);
    EXPECT_TRUE(engine->RepairDataBase(file, {}));
    EXPECT_TRUE(engine->SettaPwD(file, {}, QStringLiteral("nuova")));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".tmp.lck")));
}

TEST_F(CompanyLock, AnotherProgramOpeningTheFileWaitsForWholeFileWork) {
    const QString file = make(QStringLiteral("Cont32.mdb"), {QStringLiteral("CREATE TABLE T (Id LONG)")});
    // Held by pointer so that the exclusive hold can be ended in mid-test, by the reset below.
    auto alone = std::make_unique<corvasto::CompanyExclusive>(QStringList{file}, QStringLiteral("copiare la ditta"));
    Child other({QStringLiteral("script"), file, QStringLiteral("say:open")});
    // Reading "waiting" before the reset proves that the child was really held up; "open" may come
    // only afterwards.
    ASSERT_EQ(other.line(), QStringLiteral("waiting"));
    alone.reset();
    EXPECT_EQ(other.line(), QStringLiteral("open"));
    EXPECT_EQ(other.line(), QStringLiteral("done"));
}

// Super-journals left by crashed commits go when the company is opened; one a journal still names, or one a commit
// may be writing right now, stays.
TEST_F(CompanyLock, StaleSuperJournalsAreRemovedWhenTheFileIsOpened) {
    const QString file = make(QStringLiteral("Cont32.mdb"), {QStringLiteral("CREATE TABLE T (Id LONG)")});
    // Writes a file and sets its modification time back by `ageSeconds`. The flush comes first, as
    // a later write of buffered data would renew the time. A failed ASSERT leaves only this
    // lambda.
    auto put = [&](const QString& name, const QByteArray& content, int ageSeconds) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
    };
    // The one to be removed: an hour old and named by no journal. Each file below differs from it
    // in what should keep it.
    put(QStringLiteral("Cont32.mdb-mj0A1B2C3D"), path("Scad32.mdb").toUtf8(), 3600);
    put(QStringLiteral("Cont32.mdb-mj11111111"), path("Scad32.mdb").toUtf8(), 3600);
    // The journal carries the path near its end, after 600 zero bytes and before 20 more bytes,
    // and so protects the super-journal just above.
    put(QStringLiteral("Altro.mdb-journal"),
        QByteArray(600, '\0') + path(QStringLiteral("Cont32.mdb-mj11111111")).toUtf8() + QByteArray(20, '\1'), 3600);
    // Age 0 makes it look like one a commit is still writing.
    put(QStringLiteral("Cont32.mdb-mj22222222"), path("Scad32.mdb").toUtf8(), 0);
    put(QStringLiteral("Altro.mdb-mj33333333"), {}, 3600);

    // The clean-up happens during this call, so all the files must be in place before it.
    auto db = engine->OpenDatabase(file);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Cont32.mdb-mj0A1B2C3D"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Cont32.mdb-mj11111111")))) << "a journal names it";
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Cont32.mdb-mj22222222")))) << "a commit may be writing it";
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Altro.mdb-mj33333333")))) << "another database's";
    db->mClose();
}

} // namespace
