// The lock files beside a database and the folder's wait registry are opened by every workstation: a name that
// someone replaced by a link, a folder or a FIFO is refused with its name, and nothing is written through it. The
// registry's guard, held by another program, never keeps a waiter from its lock window.

#include "Corvasto/RecordLock.h"
#include "DbFixture.h"
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

// Readable QString values in test failures (one definition for every test helper that offers it).
#ifndef VORELTA_TEST_QSTRING_PRINTTO
#define VORELTA_TEST_QSTRING_PRINTTO
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the global namespace
// beside QString and not move into the unnamed one below.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
#endif

namespace {

// Each test starts from two rows, FATTURE and ORDINI, with Num 0, and from a second temporary
// folder that planted links can point into. A failed assertion in SetUp skips the test's body.
class LockFiles : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        ASSERT_TRUE(outside.isValid());
        file = make(QStringLiteral("Cont32.mdb"),
                    {QStringLiteral("CREATE TABLE INDICI (tabella TEXT(50) COLLATE NOCASE NOT NULL PRIMARY KEY, "
                                    "Num LONG)"),
                     QStringLiteral("INSERT INTO INDICI VALUES ('FATTURE', 0)"),
                     QStringLiteral("INSERT INTO INDICI VALUES ('ORDINI', 0)")});
        // The expected messages quote names built on this path and are compared whole, so links
        // within the temporary folder's own path are resolved first.
        folder = QFileInfo(tmp.path()).canonicalFilePath();
        secret = outside.filePath(QStringLiteral("privato"));
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("chiave privata\n");
        f.close();
        ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0600), 0);
    }
    // One step of the child's script: edit("FATTURE") gives "edit:INDICI:tabella:FATTURE".
    static QString edit(const char* key) { return QStringLiteral("edit:INDICI:tabella:") + QLatin1String(key); }
    // The row stays locked until the returned record set is closed, so the caller has to keep it
    // for as long as the child is meant to wait.
    std::unique_ptr<mRecordSet> editRow(Mdb& db, const char* key) {
        auto rs =
            db.OpenRecordSet(QStringLiteral("SELECT * FROM INDICI WHERE tabella = ?"), {QString::fromLatin1(key)});
        rs->Edit();
        return rs;
    }
    int num(const char* key) {
        return scalar(file, QStringLiteral("SELECT Num FROM INDICI WHERE tabella = ?"), {QString::fromLatin1(key)})
            .toInt();
    }
    // What is outside the folder, and what the planted name is: neither may change.
    QString state(const QString& name) const {
        struct stat st = {};
        QString s = QString::fromLatin1(digest(secret).toHex());
        // The time in nanoseconds shows even a rewrite with the same bytes: 2 s and 5 ns give
        // 2000000005.
        if (::stat(QFile::encodeName(secret).constData(), &st) == 0)
            s += QStringLiteral(" %1 %2").arg(st.st_size).arg(st.st_mtim.tv_nsec + st.st_mtim.tv_sec * 1000000000LL);
        // The dangling link's target: a program that created its file through the link would make
        // this exist.
        s += QFile::exists(outside.filePath(QStringLiteral("mancante"))) ? QStringLiteral(" creato") : QString();
        // lstat describes the link itself, where stat would follow it. The mode holds the file
        // type too, so a planted name replaced by a regular file changes the string.
        if (::lstat(QFile::encodeName(name).constData(), &st) == 0)
            s += QStringLiteral(" %1 %2").arg(st.st_mode).arg(QFileInfo(name).symLinkTarget());
        return s;
    }

    QTemporaryDir outside;
    QString file, folder, secret;
};

// Removing a link leaves its target alone. A folder goes only if empty, and a missing name is no
// error; a name that could not be removed makes the next planting fail.
void removeName(const QString& name) {
    if (!QFile::remove(name))
        QDir().rmdir(name);
}

struct Planted {
    const char* kind;
    std::function<bool(const QString& name, const QString& outsideFolder)> plant;
    // UTF-8, for the accented letters: the tests convert it with fromUtf8.
    const char* reason;
};

const Planted planted[] = {
    {"dangling link",
     [](const QString& n, const QString& o) { return QFile::link(o + QStringLiteral("/mancante"), n); },
     "al suo posto c'è un collegamento ad un altro file"},
    {"link to /dev/null", [](const QString& n, const QString&) { return QFile::link(QStringLiteral("/dev/null"), n); },
     "al suo posto c'è un collegamento ad un altro file"},
    {"link to a private file outside",
     [](const QString& n, const QString& o) { return QFile::link(o + QStringLiteral("/privato"), n); },
     "al suo posto c'è un collegamento ad un altro file"},
    {"FIFO", [](const QString& n, const QString&) { return ::mkfifo(QFile::encodeName(n).constData(), 0600) == 0; },
     "al suo posto c'è un file speciale (coda FIFO, socket o dispositivo)"},
    {"folder", [](const QString& n, const QString&) { return QDir().mkdir(n); }, "al suo posto c'è una cartella"},
};

TEST_F(LockFiles, ARecordLockFileThatIsNotARegularFileIsRefusedAtTheOpeningWithItsName) {
    const QString name = folder + QStringLiteral("/Cont32.mdb.lck");
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.kind);
        removeName(name);
        ASSERT_TRUE(p.plant(name, outside.path()));
        const QString before = state(name);
        // An opening that got through would print "opened" as its first line instead of the error.
        Child other({QStringLiteral("script"), file, QStringLiteral("say:opened")});
        EXPECT_EQ(other.line(), QStringLiteral("error 3043 Impossibile usare il file dei blocchi dei record '%1': %2.")
                                    .arg(name, QString::fromUtf8(p.reason)));
        EXPECT_EQ(state(name), before);
    }
}

TEST_F(LockFiles, AWaitRegistryThatIsNotARegularFileIsRefusedWithItsNameAndNothingIsWrittenThroughIt) {
    const QString name = folder + QStringLiteral("/.attese.lck");
    auto db = engine->OpenDatabase(file);
    // Held here through all the rounds, so that each child gets FATTURE and then has to wait for
    // ORDINI, which is when it needs the registry.
    auto ordini = editRow(*db, "ORDINI");
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.kind);
        removeName(name);
        ASSERT_TRUE(p.plant(name, outside.path()));
        const QString before = state(name);
        // It holds a row and must wait for the next: a wait nobody else could see is not begun.
        Child other({QStringLiteral("script"), file, edit("FATTURE"), edit("ORDINI"), QStringLiteral("update")});
        EXPECT_EQ(other.line(), QStringLiteral("error 3043 Impossibile usare il file delle attese '%1': %2.")
                                    .arg(name, QString::fromUtf8(p.reason)));
        EXPECT_EQ(state(name), before);
    }
    ordini->mClose();
    // The child's script stopped at its second edit, before "update", so the row it had already
    // locked keeps its 0.
    EXPECT_EQ(num("FATTURE"), 0);
    db->mClose();
}

// Byte 0 of the registry is its guard; bytes 1 to 64 are the waiters' slots.
bool lockGuard(int fd) {
    // F_OFD_SETLK requires l_pid to be 0, which the zeroing provides.
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    // The lock belongs to this open file description, so closing the descriptor frees it, and
    // closing another descriptor of the same file in this process does not. If the byte is taken
    // the call fails at once instead of waiting.
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

TEST_F(LockFiles, AWaiterReachesTheLockWindowWhileAnotherProgramKeepsTheRegistrysGuardAndGoesOnWhenItIsFree) {
    auto db = engine->OpenDatabase(file);
    auto ordini = editRow(*db, "ORDINI");
    const int registry = platform::openLockFile(QFile::encodeName(folder + QStringLiteral("/.attese.lck")));
    ASSERT_GE(registry, 0);
    ASSERT_TRUE(lockGuard(registry));
    Child other({QStringLiteral("script"), file, edit("FATTURE"), edit("ORDINI"), QStringLiteral("update")});
    // Read before the registry is closed, so the guard is still held when the child reports that
    // it waits.
    EXPECT_EQ(other.line(), QStringLiteral("waiting")) << "the guard kept it from the lock window";
    ::close(registry);
    // The guard is already free here; releasing the row is what lets the child take ORDINI and run
    // its update.
    ordini->mClose();
    EXPECT_EQ(other.line(), QStringLiteral("done"));
    // Both rows go from 0 to 1: the child kept its edit of FATTURE through the wait.
    EXPECT_EQ(num("FATTURE"), 1);
    EXPECT_EQ(num("ORDINI"), 1);
    db->mClose();
}

} // namespace
