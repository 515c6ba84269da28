// The engine: passwords and re-keying, compaction, transactions over several files, and how files share its
// connection.

#include "Corvasto/WriteMark.h"
#include "DbFixture.h"

#include <csignal>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Both helpers set the session password for their own work and clear it on return. A test that
// needs a password for a later open must set it again after calling them, which is why
// setSessionPassword recurs throughout the tests.
class Engine : public DbFixture {
protected:
    // The key is set before make runs, so the file is created under it; an empty key gives a plain
    // file. The result has exactly one row: Id 1, Nome 'uno', v null. The counts and joins in the
    // tests below start from that row.
    QString table(const QString& name, const QString& key = {}) {
        MEngine::setSessionPassword(key);
        const QString p = make(name, {QStringLiteral("CREATE TABLE T (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                                     "Nome TEXT(20) COLLATE NOCASE, v BLOB)"),
                                      QStringLiteral("INSERT INTO T (Nome) VALUES ('uno')")});
        MEngine::setSessionPassword({});
        return p;
    }
    // Reads the file under the given key, then clears the session password, even if the caller had
    // set one.
    int count(const QString& file, const QString& key = {}) {
        MEngine::setSessionPassword(key);
        const int n = scalar(file, QStringLiteral("SELECT count(*) FROM T")).toInt();
        MEngine::setSessionPassword({});
        return n;
    }
};

TEST_F(Engine, WrongOrMissingPasswordIsTheEnginesPasswordErrorNeverAnEmptyTable) {
    const QString file = table(QStringLiteral("k.mdb"), QStringLiteral("segreta"));
    EXPECT_FALSE(corvasto::isPlainFile(file));
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // 'uno' is the value table() inserted. SQLite stores short text as it stands, so in an
    // unencrypted file these bytes would be found.
    EXPECT_FALSE(raw.readAll().contains("uno")) << "kept encrypted";
    // A wrong key and no key at all must end in the same way. An unkeyed open of an encrypted file
    // could otherwise be taken for damage or for a new database.
    for (const QString& key : {QStringLiteral("sbagliata"), QString()}) {
        SCOPED_TRACE(key.toStdString());
        MEngine::setSessionPassword(key);
        // The message has to be announced before the call that raises it. Its text carries the
        // absolute path, whichever form the caller passed.
        dialogs.expectMessage(QStringLiteral("Errore 3031\nPassword non valida, oppure il file '%1' è danneggiato")
                                  .arg(QFileInfo(file).absoluteFilePath()));
        try {
            // A try block is used instead of EXPECT_THROW because the error's number is checked
            // too; the ADD_FAILURE after the call catches an open that succeeds.
            engine->OpenDatabase(file);
            ADD_FAILURE() << "opened";
        } catch (const corvasto::DbError& e) {
            EXPECT_EQ(e.number(), corvasto::err::WrongPassword);
        }
        // A refused open must leave no entry among the engine's databases.
        EXPECT_TRUE(engine->mDbs().isEmpty());
    }
    // The two refusals have not harmed the file: the right key still opens it and finds its one
    // row.
    EXPECT_EQ(count(file, QStringLiteral("segreta")), 1);
}

TEST_F(Engine, APlainFileOpensWhileTheCompanyHasAPassword) {
    const QString plain = table(QStringLiteral("plain.mdb"));
    // The file was made without a key and is read here with one set, so opening must look at the
    // file itself and not apply the session password to whatever it meets.
    EXPECT_EQ(count(plain, QStringLiteral("segreta")), 1);
}

// Whatever a file was left in, a connection writes through a rollback journal, syncing every commit, and keeps a
// long transaction's changes in memory: a file another tool left in WAL mode, a keyed one and one attached to the
// connection of another.
TEST_F(Engine, EveryFileOpensInTheJournalAndSyncModesTheLibraryWritesIn) {
    struct Case {
        const char* name;
        const char* key;
        bool wal;
        bool attached;
    };
    const Case cases[] = {{"plain", "", false, false},
                          {"wal", "", true, false},
                          {"keyed", "segreta", false, false},
                          {"attached wal", "", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This must come before the case's password is set below, since table() clears it on
        // return.
        const QString file = table(QString::fromLatin1(c.name) + QStringLiteral(".mdb"), QString::fromLatin1(c.key));
        if (c.wal) {
            sqlite3* raw = nullptr;
            // SQLite is called directly, so that nothing in the engine can set the mode back. WAL
            // mode is recorded in the file's header and outlives this connection, so the later
            // open really meets a WAL file.
            ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &raw), SQLITE_OK);
            sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            sqlite3_close(raw);
        }
        MEngine e;
        MEngine::setSessionPassword(QString::fromLatin1(c.key));
        std::unique_ptr<Mdb> first;
        // Opening first.mdb before the file under test makes the latter the second file on the
        // engine's connection. Making first.mdb clears the session password, which does no harm
        // here because the attached case has no key; a keyed one would need it set again.
        if (c.attached)
            first = e.OpenDatabase(table(QStringLiteral("first.mdb")));
        auto db = e.OpenDatabase(file);
        MEngine::setSessionPassword({});
        // Without a first file the comparison is with nullptr and must be false; with one, both
        // databases must give the same connection. This proves that the attached case really is
        // attached.
        ASSERT_EQ(db->db() == (first ? first->db() : nullptr), c.attached);
        const QString schema = db->db()->schemaOf(file);
        auto value = [&](const QString& pragma) {
            auto s = db->db()->prepare(QStringLiteral("PRAGMA %1.%2").arg(corvasto::quoteIdent(schema), pragma), {});
            return s.step() ? s.column(0, FieldType::Other).toString() : QString();
        };
        EXPECT_EQ(value(QStringLiteral("journal_mode")), QStringLiteral("delete"));
        EXPECT_EQ(value(QStringLiteral("synchronous")), QStringLiteral("2"));
        EXPECT_EQ(value(QStringLiteral("cache_spill")), QStringLiteral("0"));
        EXPECT_EQ(value(QStringLiteral("cache_size")), QStringLiteral("-16384"));
        db->mClose();
        if (first)
            first->mClose();
    }
}

// A count passes over a file larger than SQLite's default cache with that cache; over a small file, or inside a
// transaction (whose pages are kept), with the connection's own.
TEST_F(Engine, ACountOverALargeFileReadsWithTheDefaultCache) {
    const QString ddl = QStringLiteral("CREATE TABLE T (Id LONG PRIMARY KEY, B TEXT)");
    const QString small = make(QStringLiteral("piccolo.mdb"), {ddl, QStringLiteral("INSERT INTO T VALUES (1, 'x')")});
    // One recursive statement makes 1500 rows of 1000 digits, about 1.5 MB of text. printf pads
    // the number with zeros: row 7 holds 999 zeros and a 7.
    const QString large = make(QStringLiteral("grande.mdb"),
                               {ddl, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                    "WHERE i < 1500) INSERT INTO T SELECT i, printf('%01000d', i) "
                                                    "FROM n")});
    // The same large file appears twice, so that only the open transaction can account for the
    // different cache in the last two cases.
    const struct {
        const char* name;
        QString file;
        bool inTransaction;
        const char* cacheDuringCount;
    } cases[] = {
        {"small file", small, false, "-16384"},
        {"large file", large, false, "-2000"},
        {"large file in a transaction", large, true, "-16384"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = engine->OpenDatabase(c.file);
        if (c.inTransaction)
            engine->BeginTrans();
        corvasto::Connection& conn = *db->db();
        auto cache = [&] {
            auto s = conn.prepare(QStringLiteral("PRAGMA main.cache_size"), {});
            return s.step() ? s.column(0, FieldType::Other).toString() : QString();
        };
        {
            // The cache is changed only for the lifetime of this object. The inner block ends that
            // lifetime, and the check after it shows that the connection's own size of 16 MiB is
            // back.
            const corvasto::Connection::PassingRead once(conn);
            EXPECT_EQ(cache(), QLatin1String(c.cacheDuringCount));
        }
        EXPECT_EQ(cache(), QStringLiteral("-16384"));
        if (c.inTransaction)
            engine->Rollback();
        db->mClose();
    }
}

// A new connection holds the pages it has read, not a block of page slots made ready in advance: a list or a
// look-up that opens its own connection reads a few pages, and the block would cost it more than their reading.
TEST_F(Engine, ANewConnectionHoldsOnlyThePagesItRead) {
    const QString file = table(QStringLiteral("pagine.mdb"));
    // SQLite counts memory for the whole process, so the reading is taken after the file has been
    // made, and what is measured is the difference.
    const sqlite3_int64 before = sqlite3_memory_used();
    // An engine of its own guarantees a new connection; the fixture's engine could already have
    // one with pages in its cache.
    MEngine own;
    auto db = own.OpenDatabase(file);
    auto rs = db->OpenRecordSet(QStringLiteral("T"), true);
    ASSERT_EQ(rs->value(QStringLiteral("Nome")).toString(), QStringLiteral("uno"));
    // Measured while the record set and the database are still open, because closing them gives
    // their memory back.
    const sqlite3_int64 held = sqlite3_memory_used() - before;
    rs->mClose();
    db->mClose();
    // The few pages read and the statements: a block of a hundred slots would be over 400 kB.
    EXPECT_LT(held, 128 * 1024);
}

// A file is known by its real name, however it is reached, and by what its first bytes say.
TEST_F(Engine, AFileIsKnownByItsRealName) {
    const QString real = make(QStringLiteral("vero.mdb"), {QStringLiteral("CREATE TABLE T (Id LONG)")});
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("cartella"))));
    // One link leads to the file. The other, cartella/su, leads back to the temporary folder, so
    // that a path can pass through a linked folder.
    ASSERT_TRUE(QFile::link(real, path(QStringLiteral("collegamento.mdb"))));
    ASSERT_TRUE(QFile::link(tmp.path(), path(QStringLiteral("cartella/su"))));
    {
        QFile text(path(QStringLiteral("testo.mdb")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("non un archivio, solo testo");
    }
    // The temporary folder may itself lie behind a link, so the expected names are built from its
    // real path.
    const QString canonicalTmp = QFileInfo(tmp.path()).canonicalFilePath();
    // The path with '..' resolves step by step: su is the temporary folder, cartella its
    // subfolder, '..' the temporary folder again, and there is vero.mdb. A missing file has no
    // real name to find, so its path is expected back as it was given.
    const struct {
        const char* name;
        QString reached;
        bool exists;
        bool plain;
        QString canonical;
    } cases[] = {
        {"by its path", real, true, true, canonicalTmp + QStringLiteral("/vero.mdb")},
        {"through a link to it", path(QStringLiteral("collegamento.mdb")), true, true,
         canonicalTmp + QStringLiteral("/vero.mdb")},
        {"through a linked folder and ..", path(QStringLiteral("cartella/su/cartella/../vero.mdb")), true, true,
         canonicalTmp + QStringLiteral("/vero.mdb")},
        {"not a database", path(QStringLiteral("testo.mdb")), true, false, canonicalTmp + QStringLiteral("/testo.mdb")},
        {"a folder", path(QStringLiteral("cartella")), true, false, canonicalTmp + QStringLiteral("/cartella")},
        {"missing", path(QStringLiteral("nessuno.mdb")), false, false, path(QStringLiteral("nessuno.mdb"))},
    };
    // Alike whether this program has the database open or not.
    for (const bool held : {false, true}) {
        // The second round repeats every case with the database open, to show that looking at a
        // file's facts does not depend on a connection holding it.
        auto db = held ? engine->OpenDatabase(real) : nullptr;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (held ? ", held" : ""));
            const corvasto::FileFacts f = corvasto::factsOf(c.reached);
            EXPECT_EQ(f.exists, c.exists);
            EXPECT_EQ(f.plain, c.plain);
            EXPECT_EQ(f.canonical, c.canonical);
            // The two ways to ask for the real name must agree, as code that compares files may
            // use either.
            EXPECT_EQ(f.canonical, corvasto::canonicalPath(c.reached));
            // stat follows links, so for a linked path these are the target's inode and size. The
            // missing file is left out because there is nothing to compare with.
            struct stat st {};
            if (c.exists && ::stat(QFile::encodeName(c.reached).constData(), &st) == 0) {
                EXPECT_EQ(f.inode, st.st_ino);
                EXPECT_EQ(f.size, st.st_size);
            }
        }
        if (db)
            db->mClose();
    }
    // Renamed while held: known by its new name, not by the one it was opened under.
    auto db = engine->OpenDatabase(real);
    // A rename keeps the inode and leaves the open connection in place. A name remembered from the
    // opening would therefore still be found by inode, but would be the old one.
    ASSERT_TRUE(QFile::rename(real, path(QStringLiteral("nuovo.mdb"))));
    EXPECT_EQ(corvasto::factsOf(path(QStringLiteral("nuovo.mdb"))).canonical,
              canonicalTmp + QStringLiteral("/nuovo.mdb"));
    EXPECT_EQ(corvasto::factsOf(path(QStringLiteral("cartella/su/nuovo.mdb"))).canonical,
              canonicalTmp + QStringLiteral("/nuovo.mdb"));
    db->mClose();
}

// A name written in another case, or with the other program's separators, finds the file as it is named.
TEST_F(Engine, ADatabaseIsFoundByItsNameAsWritten) {
    const QString real = make(QStringLiteral("Ditta.mdb"), {QStringLiteral("CREATE TABLE T (Id LONG)")});
    // On this platform a backslash is an ordinary character in a file name, so this path names
    // nothing until the separators are translated.
    QString backslashes = real;
    backslashes.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const struct {
        const char* name;
        QString written;
    } cases[] = {
        {"as it is", real},
        {"in another case", path(QStringLiteral("DITTA.MDB"))},
        {"with backslashes", backslashes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = engine->OpenDatabase(c.written);
        // Whatever spelling was used, the database reports the name as it stands on the disk, so
        // one file is never known under two names.
        EXPECT_EQ(db->NomeDatabase(), QFileInfo(real).canonicalFilePath());
        db->mClose();
    }
}

TEST_F(Engine, MissingFileIsReportedAndNotCreated) {
    // SQLite creates a missing file by default when it opens one. The last check is there because
    // an error alone would not show that no empty database was left behind.
    dialogs.expectMessage(QStringLiteral("Errore 3024"));
    EXPECT_THROW(engine->OpenDatabase(path(QStringLiteral("nessuno.mdb"))), corvasto::DbError);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("nessuno.mdb"))));
}

TEST_F(Engine, SettaPwDChangesAddsAndRemovesTheKey) {
    struct Case {
        QString from;
        QString to;
    };
    // In order: a plain file gets a key, a key is changed, and a key is removed. An empty string
    // means no key on either side.
    const std::vector<Case> cases = {{QString(), QStringLiteral("nuova")},
                                     {QStringLiteral("vecchia"), QStringLiteral("nuova")},
                                     {QStringLiteral("vecchia"), QString()}};
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toStdString() + " -> " + c.to.toStdString());
        // The counter gives each case a file of its own, r0.mdb to r2.mdb, so that no case starts
        // from the key another one left.
        const QString file = table(QStringLiteral("r%1.mdb").arg(i++), c.from);
        EXPECT_TRUE(engine->SettaPwD(file, c.from, c.to));
        EXPECT_EQ(corvasto::isPlainFile(file), c.to.isEmpty());
        EXPECT_EQ(count(file, c.to), 1);
        // With a new key in place, the old one must no longer open the file. A plain file had no
        // old key, so any wrong one, here 'x', is tried instead. After a removal there is no key
        // to refuse, and the step is skipped.
        if (!c.to.isEmpty()) {
            MEngine::setSessionPassword(c.from.isEmpty() ? QStringLiteral("x") : c.from);
            dialogs.expectMessage(QStringLiteral("Errore 3031"));
            EXPECT_THROW(engine->OpenDatabase(file), corvasto::DbError);
            MEngine::setSessionPassword({});
        }
        // No working file with this suffix may remain beside the archive after a change that
        // succeeded.
        EXPECT_FALSE(QFile::exists(file + QStringLiteral(".rekey")));
    }
}

TEST_F(Engine, SettaPwDRefusesSilentlyAndLeavesTheFileAsItWas) {
    const QString file = table(QStringLiteral("k.mdb"), QStringLiteral("giusta"));
    const QByteArray before = digest(file);
    // Wrong old key, no old key where one is needed, and no file: each is answered with false,
    // without an exception or a message.
    EXPECT_FALSE(engine->SettaPwD(file, QStringLiteral("sbagliata"), QStringLiteral("nuova")));
    EXPECT_FALSE(engine->SettaPwD(file, QString(), QStringLiteral("nuova")));
    EXPECT_FALSE(engine->SettaPwD(path(QStringLiteral("nessuno.mdb")), QString(), QStringLiteral("nuova")));
    // The right password is needed to open the file at all, so that the next refusal can only come
    // from its being open.
    MEngine::setSessionPassword(QStringLiteral("giusta"));
    auto open = engine->OpenDatabase(file);
    EXPECT_FALSE(engine->SettaPwD(file, QStringLiteral("giusta"), QStringLiteral("nuova"))) << "open in this program";
    open->mClose();
    // Compared once the database is closed again, so the digest covers all four refusals as well
    // as the opening itself.
    EXPECT_EQ(digest(file), before);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(Engine, RepairCompactsIntoACopyAndKeepsEveryRow) {
    const QString file = table(QStringLiteral("c.mdb"), QStringLiteral("k"));
    MEngine::setSessionPassword(QStringLiteral("k"));
    {
        auto db = engine->OpenDatabase(file);
        // Some 1 MB of rows goes in with Ids from 2 to 501, and all above 2 are then deleted. Two
        // rows stay, 'uno' and 'x1', in a file whose freed pages still take up space: just what
        // compacting should give back.
        db->Execute(QStringLiteral("INSERT INTO T (Nome, v) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                   "FROM n WHERE i < 500) SELECT 'x' || i, randomblob(2000) FROM n"));
        db->Execute(QStringLiteral("DELETE FROM T WHERE Id > 2"));
        db->mClose();
    }
    // Taken after the close, when the rows and their deletion have reached the file.
    const qint64 before = QFileInfo(file).size();
    const auto shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup;
    ASSERT_TRUE(QFile::setPermissions(file, shared));
    EXPECT_TRUE(engine->RepairDataBase(file, QStringLiteral("k")));
    // Qt also reports what the current user may do, as ReadUser and WriteUser. Those bits depend
    // on who runs the test, so they are masked out and only owner and group are compared.
    EXPECT_EQ(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser), shared) << "the copy keeps them";
    // A quarter is a loose bound: two rows need a few pages, against the hundreds that 500 blobs
    // of 2000 bytes filled.
    EXPECT_LT(QFileInfo(file).size(), before / 4);
    EXPECT_EQ(count(file, QStringLiteral("k")), 2);
    EXPECT_FALSE(corvasto::isPlainFile(file)) << "the copy keeps the key";
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".tmp")));
}

// The copy that replaces an archive takes its permissions, set on the copy before it has a name, but never a
// set-user-ID, set-group-ID or sticky bit that someone put on the archive.
TEST_F(Engine, ARepairedOrReKeyedArchiveKeepsItsPermissionsButNoSetIdBit) {
    // Both operations put a new file in the archive's place, so they run through the same checks.
    const std::vector<std::pair<const char*, std::function<bool(const QString&)>>> cases = {
        {"repair", [&](const QString& f) { return engine->RepairDataBase(f, {}); }},
        {"password change", [&](const QString& f) { return engine->SettaPwD(f, {}, QStringLiteral("nuova")); }}};
    for (const auto& [name, replace] : cases) {
        const QString file = table(QString::fromLatin1(name) + QStringLiteral(".mdb"));
        // Octal 07660 is set-user-ID, set-group-ID and sticky on top of read and write for owner
        // and group. Only the last part, 0660, may be found on the new file.
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 07660), 0);
        EXPECT_TRUE(replace(file)) << name;
        struct stat st = {};
        ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0660u) << name;
    }
}

TEST_F(Engine, FailedRepairSaysSoAndLeavesTheOriginalIntact) {
    const QString keyed = table(QStringLiteral("k.mdb"), QStringLiteral("k"));
    const QString damaged = path(QStringLiteral("d.mdb"));
    {
        QFile f(damaged);
        f.open(QIODevice::WriteOnly);
        // The file begins with the genuine 16-byte SQLite signature and goes on with rubbish, so
        // it passes a look at its first bytes and fails only when it is read. The zero byte is
        // added separately because a QByteArray made from a literal stops at the first one.
        f.write(QByteArray("SQLite format 3") + '\0' + QByteArray(5000, 'z'));
    }
    const QString open = table(QStringLiteral("o.mdb"));
    // Kept open across the whole loop, so that the repair of this file meets a database in use.
    auto held = engine->OpenDatabase(open);
    struct Case {
        QString file;
        QString password;
        QString number;
    };
    // A link to a private database outside the folder: the repair would put its content into the folder.
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("fuori")));
    const QString outside = table(QStringLiteral("fuori/privato.mdb"));
    const QString linked = path(QStringLiteral("l.mdb"));
    ASSERT_TRUE(QFile::link(outside, linked));
    const QByteArray outsideBefore = digest(outside);
    // For the damaged file no number is given: what matters there is that a message naming the
    // file is shown, not which error SQLite arrives at.
    const std::vector<Case> cases = {
        {keyed, QStringLiteral("sbagliata"), QStringLiteral("3031")},
        {damaged, QString(), QString()},
        {open, QString(), QStringLiteral("3045")},
        {linked, QString(), QStringLiteral("3343 Il file '%1' non è un archivio: è un collegamento.").arg(linked)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QByteArray before = digest(c.file);
        // A .tmp file as an interrupted repair might leave it. It must neither stop the repair nor
        // survive it, even though each of these repairs fails.
        QFile leftover(c.file + QStringLiteral(".tmp"));
        leftover.open(QIODevice::WriteOnly);
        leftover.write("old");
        leftover.close();
        dialogs.expectMessage(QStringLiteral("repairdatabase:") + c.file + QLatin1Char('\n') + c.number);
        EXPECT_FALSE(engine->RepairDataBase(c.file, c.password));
        EXPECT_EQ(digest(c.file), before);
        EXPECT_FALSE(QFile::exists(c.file + QStringLiteral(".tmp")));
    }
    held->mClose();
    EXPECT_EQ(count(keyed, QStringLiteral("k")), 1);
    // A repair that replaced the link with a compacted copy would turn it into an ordinary file;
    // the link must still be one, and the file it points to unchanged.
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(digest(outside), outsideBefore);
}

TEST_F(Engine, TransactionCoversEveryCompanyFileAndNestsAsSavepoints) {
    const QString a = table(QStringLiteral("a.mdb"));
    const QString b = make(QStringLiteral("b.mdb"), {QStringLiteral("CREATE TABLE U (Nome TEXT(20) COLLATE NOCASE)")});
    auto da = engine->OpenDatabase(a);
    auto db = engine->OpenDatabase(b);
    EXPECT_EQ(da->db(), db->db()) << "company files share the engine's connection";
    db->Execute(QStringLiteral("CREATE TABLE Nuova (x LONG)")); // made in b, not in the connection's first file
    EXPECT_EQ(scalar(b, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Nuova'")).toInt(), 1);
    EXPECT_EQ(scalar(a, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Nuova'")).toInt(), 0);

    // The inner Rollback undoes only 'interno', and the outer CommitTrans keeps the rest in both
    // files. So a has 'uno' and 'due', and b only 'uno'.
    engine->BeginTrans();
    da->Execute(QStringLiteral("INSERT INTO T (Nome) VALUES ('due')"));
    db->Execute(QStringLiteral("INSERT INTO U (Nome) VALUES ('uno')"));
    engine->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO U (Nome) VALUES ('interno')"));
    engine->Rollback();
    engine->CommitTrans();
    EXPECT_EQ(count(a), 2);
    EXPECT_EQ(scalar(b, QStringLiteral("SELECT group_concat(Nome) FROM U")).toString(), QStringLiteral("uno"));

    // Now the outermost level is rolled back: the deletions in both files and whatever the record
    // set wrote must go together, which brings back two rows in a and one in b.
    engine->BeginTrans();
    da->Execute(QStringLiteral("DELETE FROM T"));
    db->Execute(QStringLiteral("DELETE FROM U"));
    auto rs = da->OpenRecordSet(QStringLiteral("T"));
    rs->AddNew();
    rs->setValue(QStringLiteral("Nome"), QStringLiteral("tre"));
    dialogs.expectMessage(QStringLiteral("Tipo non previsto su UPDATE")); // the blob column
    rs->Update();
    rs->mClose();
    engine->Rollback();
    EXPECT_EQ(count(a), 2);
    EXPECT_EQ(scalar(b, QStringLiteral("SELECT count(*) FROM U")).toInt(), 1);
    da->mClose();
    db->mClose();
}

TEST_F(Engine, SameNamedTablesInTwoDatabasesEachShowTheirOwnRowsInOneTransaction) {
    const QString a = table(QStringLiteral("a.mdb"));
    const QString b = table(QStringLiteral("b.mdb"));
    auto da = engine->OpenDatabase(a);
    auto db = engine->OpenDatabase(b);
    EXPECT_EQ(da->db(), db->db()) << "both company files on the engine's connection";
    // The value holds the table's name as a word. If statements for the second file have their
    // table names qualified, text inside quotes must stay as it is; the bound value below, equal
    // to it, finds the row only then.
    db->Execute(QStringLiteral("INSERT INTO T (Nome) VALUES ('T di b')"));
    db->Execute(QStringLiteral("UPDATE T SET Nome = 'b1' WHERE T.Nome = 'uno'"));
    auto rb = db->OpenRecordSet(QStringLiteral("SELECT Id, Nome FROM T WHERE Nome = ?"), {QStringLiteral("T di b")});
    rb->Edit();
    rb->setValue(QStringLiteral("Nome"), QStringLiteral("b2"));
    rb->Update();
    rb->mClose();
    // Both mentions of T must mean b's table. There Ids 1 and 2 each match themselves, giving 2;
    // if either mention fell on a's table, which has only Id 1, the count would be 1.
    auto joined = db->OpenRecordSet(QStringLiteral("SELECT count(*) FROM T x JOIN T y ON y.Id = x.Id"));
    EXPECT_EQ(joined->mFields().Item(0).Value().toInt(), 2);
    joined->mClose();
    EXPECT_EQ(scalar(a, QStringLiteral("SELECT group_concat(Nome) FROM T")).toString(), QStringLiteral("uno"));
    EXPECT_EQ(scalar(b, QStringLiteral("SELECT group_concat(Nome) FROM T")).toString(), QStringLiteral("b1,b2"));

    engine->BeginTrans();
    da->Execute(QStringLiteral("DELETE FROM T"));
    db->Execute(QStringLiteral("DELETE FROM T"));
    engine->Rollback();
    EXPECT_EQ(count(a), 1);
    EXPECT_EQ(count(b), 2);

    // SQLite looks for an unqualified name in the connection's first file before the attached
    // ones. Unless the name is tied to b, this would drop a's table.
    db->Execute(QStringLiteral("DROP TABLE T"));
    EXPECT_EQ(count(a), 1) << "the other file's table is untouched";
    EXPECT_EQ(scalar(b, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'T'")).toInt(), 0);
    da->mClose();
    db->mClose();
}

// The second file's own table keeps being the one it reads after another program gives the first file a table of the
// same name: what the connection knew of the first file's tables goes with the structure's version.
TEST_F(Engine, ATableAnotherProgramAddsToTheFirstFileIsSeenByTheNextOpeningOfTheSecond) {
    const QString a = table(QStringLiteral("a.mdb"));
    const QString b = make(QStringLiteral("b.mdb"), {QStringLiteral("CREATE TABLE Note (t TEXT(5) COLLATE NOCASE)"),
                                                     QStringLiteral("INSERT INTO Note (t) VALUES ('b')")});
    // Each reading in words of its own: a statement the connection keeps would answer from where it was prepared.
    const auto note = [](Mdb& d, const char* come) {
        auto rs = d.OpenRecordSet(QStringLiteral("SELECT group_concat(t) AS %1 FROM Note").arg(QLatin1String(come)));
        const QString v = rs->mFields().Item(0).Value().toString();
        rs->mClose();
        return v;
    };
    // The order matters: a is the connection's first file and b the second, so a bare Note would
    // be looked for in a before b.
    auto da = engine->OpenDatabase(a);
    auto primo = engine->OpenDatabase(b);
    EXPECT_EQ(note(*primo, "prima"), QStringLiteral("b"));
    {
        // A separate process makes the table, so this connection learns of it only from the file.
        // Waiting for its 'done' ensures that both statements have run before the test goes on.
        Child altro({QStringLiteral("script"), a, QStringLiteral("exec:CREATE TABLE Note (t TEXT(5) COLLATE NOCASE)"),
                     QStringLiteral("exec:INSERT INTO Note (t) VALUES ('a')")});
        ASSERT_EQ(altro.line(), QStringLiteral("done"));
    }
    // A read of the first file takes its new structure onto the connection.
    auto t = da->OpenRecordSet(QStringLiteral("SELECT count(*) FROM T"));
    EXPECT_EQ(t->mFields().Item(0).Value().toInt(), 1);
    t->mClose();
    // b is opened a second time while the first opening still stands. Its Note holds 'b' and the
    // new one in a holds 'a', so the value read tells which table answered.
    auto secondo = engine->OpenDatabase(b);
    EXPECT_EQ(note(*secondo, "dopo"), QStringLiteral("b"));
    secondo->mClose();
    primo->mClose();
    da->mClose();
}

// On the shared connection the second file's tables are named by its schema where a table goes; a column that
// shares a table's name (R.CFP beside table CFP) stays a column wherever it stands.
TEST_F(Engine, AColumnNamedLikeATableStaysAColumnInTheSecondFile) {
    const QStringList ddl{QStringLiteral("CREATE TABLE CFP (Codice TEXT(10), CFP TEXT(1))"),
                          QStringLiteral("CREATE TABLE R (Id INTEGER PRIMARY KEY, CFP TEXT(1), Imp INTEGER)")};
    const QString a = make(QStringLiteral("a.mdb"), ddl);
    const QString b = make(QStringLiteral("b.mdb"), ddl);
    auto da = engine->OpenDatabase(a);
    auto db = engine->OpenDatabase(b);
    ASSERT_EQ(da->db(), db->db());
    db->Execute(QStringLiteral("INSERT INTO R (Id, CFP, Imp) VALUES (1, 'C', 5), (2, 'F', 7)"));
    // CFP stands here as the target table, as a column in the list, as a selected column and in
    // the condition. Only the first is a table. One row of R qualifies, so the table CFP gets the
    // single row ('x1', 'C').
    db->Execute(QStringLiteral("INSERT INTO CFP (Codice, CFP) SELECT 'x' || Id, CFP FROM R WHERE CFP = 'C'"));
    // Row 2 becomes ('C', 8). Both rows of R now have CFP = 'C', with Imp 5 and 8, and the
    // expected values below follow: two matches with the one row of CFP, and 5 + 8 = 13.
    db->Execute(QStringLiteral("UPDATE R SET CFP = 'C', Imp = Imp + 1 WHERE CFP = 'F'"));
    const struct {
        const char* sql;
        int expected;
    } reads[] = {
        {"SELECT count(*) FROM R, CFP WHERE R.CFP = CFP.CFP", 2},
        {"SELECT sum(Imp) FROM (SELECT CFP, Imp FROM R) x, CFP WHERE x.CFP = CFP.CFP", 13},
        {"SELECT count(*) FROM R JOIN CFP c ON c.CFP = R.CFP WHERE R.CFP IN (SELECT CFP FROM CFP)", 2},
        {"SELECT count(*) FROM [CFP] WHERE \"CFP\" = 'C'", 1},
    };
    // The forms vary on purpose: a comma join, a subquery, an alias, and the same word in brackets
    // as a table and in double quotes as a column.
    for (const auto& r : reads) {
        auto rs = db->OpenRecordSet(QString::fromLatin1(r.sql));
        EXPECT_EQ(rs->mFields().Item(0).Value().toInt(), r.expected) << r.sql;
        rs->mClose();
    }
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT Id, CFP FROM R ORDER BY Id"));
    // The criterion is a fragment of a condition without a table. It must find row 2, whose CFP
    // the update above changed from 'F' to 'C'.
    rs->FindFirst(QStringLiteral("CFP = 'C' AND Id > 1"));
    EXPECT_FALSE(rs->NoMatch());
    rs->mClose();
    EXPECT_EQ(scalar(b, QStringLiteral("SELECT group_concat(CFP || Imp) FROM R")).toString(), QStringLiteral("C5,C8"));
    EXPECT_EQ(scalar(a, QStringLiteral("SELECT count(*) FROM R")).toInt(), 0) << "the first file is untouched";
    da->mClose();
    db->mClose();
}

TEST_F(Engine, ManyScratchDatabasesOpenAtOnce) {
    const QString company = table(QStringLiteral("a.mdb"));
    auto dc = engine->OpenDatabase(company);
    std::vector<std::unique_ptr<Mdb>> scratch;
    // Fourteen scratch files and the company's make fifteen databases. SQLite by default allows
    // ten attached ones per connection, so this number goes past what one connection could hold
    // under that default.
    for (int i = 0; i < 14; ++i) {
        const QString p = MEngine::scratchPath(QStringLiteral("x%1.mdb").arg(i));
        // The new file gets table T from the company's database. The row read back below is the
        // scratch file's own number and not 'uno', so the structure must arrive without the rows.
        EXPECT_TRUE(dc->CreaRs(p, QStringLiteral("T")));
        scratch.push_back(engine->OpenDatabase(p));
        scratch.back()->Execute(QStringLiteral("INSERT INTO T (Nome) VALUES (?)"), {QString::number(i)});
    }
    // The transaction is begun on the engine, yet it has to cover every scratch file: after the
    // rollback each must again hold the number it was given.
    engine->BeginTrans();
    for (auto& s : scratch)
        s->Execute(QStringLiteral("DELETE FROM T"));
    engine->Rollback();
    for (int i = 0; i < 14; ++i) {
        auto rs = scratch[static_cast<size_t>(i)]->OpenRecordSet(QStringLiteral("T"));
        EXPECT_EQ(rs->value(QStringLiteral("Nome")).toString(), QString::number(i));
        rs->mClose();
        scratch[static_cast<size_t>(i)]->mClose();
    }
    dc->mClose();
}

TEST_F(Engine, ExecuteRunsOneStatementWithItsValuesBound) {
    const QString a = table(QStringLiteral("a.mdb"));
    auto da = engine->OpenDatabase(a);
    // The text is refused as a whole before any of it runs; if the first statement had been
    // carried out, the count below would be 0 instead of 1.
    dialogs.expectMessage(QStringLiteral("Errore 3142"));
    EXPECT_THROW(da->Execute(QStringLiteral("DELETE FROM T; DROP TABLE T")), corvasto::DbError);
    EXPECT_EQ(count(a), 1);
    // The value contains an apostrophe, which would end a quoted literal. Being bound, it needs no
    // escaping and is stored as it is.
    da->Execute(QStringLiteral("UPDATE T SET Nome = ? WHERE Nome = ?"),
                {QStringLiteral("l'uno"), QStringLiteral("uno")});
    EXPECT_EQ(scalar(a, QStringLiteral("SELECT Nome FROM T")).toString(), QStringLiteral("l'uno"));
    dialogs.expectMessage(QStringLiteral("Errore 3022"));
    // Id 1 is taken by the row from table(), so this is a duplicate key.
    EXPECT_THROW(da->Execute(QStringLiteral("INSERT INTO T (Id) VALUES (1)")), corvasto::DbError);
    // An insert is kept prepared: run again with other values, after a refusal, and never with a second statement.
    const QString insert = QStringLiteral("INSERT INTO T (Id, Nome) VALUES (?, ?)");
    dialogs.expectMessage(QStringLiteral("Errore 3022"));
    // The first run of the kept insert fails on the duplicate Id 1. The two runs after it use the
    // same text, so a statement left in its failed state, or still holding its old values, would
    // show here.
    EXPECT_THROW(da->Execute(insert, {1, QStringLiteral("doppio")}), corvasto::DbError);
    da->Execute(insert, {2, QStringLiteral("due")});
    da->Execute(insert, {3, QStringLiteral("tre")});
    EXPECT_EQ(scalar(a, QStringLiteral("SELECT group_concat(Nome, ',') FROM T WHERE Id > 1")).toString(),
              QStringLiteral("due,tre"));
    // The second round shows that the refusal is repeated: the first attempt must not leave behind
    // a kept insert that would then be accepted.
    for (int volta = 0; volta < 2; ++volta) {
        dialogs.expectMessage(QStringLiteral("Errore 3142"));
        EXPECT_THROW(da->Execute(QStringLiteral("INSERT INTO T (Nome) VALUES ('quattro'); DROP TABLE T")),
                     corvasto::DbError);
    }
    // The rows are 'l'uno', 'due' and 'tre'; neither attempt has added 'quattro'.
    EXPECT_EQ(count(a), 3);
    da->mClose();
}

TEST_F(Engine, AFunctionTheEngineKeepsDisabledIsRefusedAsNotPermitted) {
    const QString a = table(QStringLiteral("a.mdb"));
    auto da = engine->OpenDatabase(a);
    // All of these are plain SELECT statements, so what is refused is the function they call and
    // not a write or a change of structure.
    for (const char* sql : {"SELECT load_extension('/tmp/modulo')", "SELECT fts3_tokenizer('simple')",
                            "SELECT fts3_tokenizer('mio', x'0000000000000000')"}) {
        SCOPED_TRACE(sql);
        dialogs.expectMessage(QStringLiteral("Errore 3033\nNon si dispone delle autorizzazioni necessarie: il motore "
                                             "del database non consente questa funzione o istruzione SQL."));
        try {
            da->OpenRecordSet(QString::fromLatin1(sql), {}, true);
            ADD_FAILURE() << "ran";
        } catch (const corvasto::DbError& e) {
            EXPECT_EQ(e.number(), corvasto::err::NotPermitted);
        }
    }
    da->mClose();
}

// The mark moves with any write that reaches the file, whoever makes it, and only then.
TEST_F(Engine, AWriteMarkMovesWithEveryWriteToTheFileAndNothingElse) {
    const QString a = table(QStringLiteral("a.mdb"));
    auto da = engine->OpenDatabase(a);
    struct Case {
        const char* name;
        std::function<void()> act;
        bool moves;
    };
    // The cases run in this order on one file and build on each other: the update names every row
    // 'altrove', and the delete by another program looks for that name. Moved ahead of the update,
    // it would find no row and write nothing.
    const Case cases[] = {
        {"a read here",
         [&] {
             auto rs = da->OpenRecordSet(QStringLiteral("T"), true);
             rs->mClose();
         },
         false},
        {"nothing", [] {}, false},
        {"an insert here", [&] { da->Execute(QStringLiteral("INSERT INTO T (Nome) VALUES ('qui')")); }, true},
        {"an insert undone here",
         [&] {
             engine->BeginTrans();
             da->Execute(QStringLiteral("INSERT INTO T (Nome) VALUES ('annullato')"));
             engine->Rollback();
         },
         true},
        {"an update by another engine of this program",
         [&] {
             // A second engine brings its own connection, so the write does not pass through the
             // one whose mark is being compared.
             MEngine other;
             auto d = other.OpenDatabase(a);
             d->Execute(QStringLiteral("UPDATE T SET Nome = 'altrove'"));
             d->mClose();
         },
         true},
        {"a delete by another program",
         [&] {
             // SQLite is used directly to stand for another program: none of the engine's code
             // takes part in this write, so the mark can learn of it only from the file.
             sqlite3* raw = nullptr;
             ASSERT_EQ(sqlite3_open(QFile::encodeName(a).constData(), &raw), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(raw, "DELETE FROM T WHERE Nome = 'altrove'", nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(raw);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const corvasto::WriteMark before = corvasto::writeMark(*da);
        c.act();
        // The marks must be equal exactly when the case is not expected to move them. An insert
        // that is rolled back counts as a move, so a changed mark does not prove that the rows
        // differ.
        EXPECT_EQ(corvasto::writeMark(*da) == before, !c.moves);
    }
    da->mClose();
    EXPECT_FALSE(corvasto::writeMark(*da) == corvasto::writeMark(*da)); // a closed file's mark equals none
}

TEST_F(Engine, KillInsideATwoFileTransactionLeavesBothFilesAsBefore) {
    const QString a = table(QStringLiteral("a.mdb"));
    const QString b = make(QStringLiteral("b.mdb"), {QStringLiteral("CREATE TABLE U (v BLOB)")});
    // Taken before the child starts, as the reference for both the open transaction and the
    // recovery after the kill.
    const qint64 sizeA = QFileInfo(a).size();
    const qint64 sizeB = QFileInfo(b).size();
    {
        Child child({QStringLiteral("killtx"), a, QStringLiteral("T"), b, QStringLiteral("U"), QStringLiteral("6000")});
        // Reading this line makes the test wait until the child has its transaction open; without
        // it the checks below could run too early and pass for nothing.
        ASSERT_EQ(child.line(), QStringLiteral("ready"));
        // The transaction is open on both files, each with its rollback journal; its pages stay in memory until the
        // commit, so other programs go on reading meanwhile.
        EXPECT_EQ(QFileInfo(a).size(), sizeA);
        EXPECT_EQ(QFileInfo(b).size(), sizeB);
        EXPECT_EQ(scalar(a, QStringLiteral("SELECT count(*) FROM T")).toInt(), 1);
        EXPECT_TRUE(dialogs.notices().isEmpty()) << "no reader waits behind the transaction";
        EXPECT_TRUE(QFile::exists(a + QStringLiteral("-journal")));
        EXPECT_TRUE(QFile::exists(b + QStringLiteral("-journal")));
        ::kill(static_cast<pid_t>(child.proc.processId()), SIGKILL);
        // SIGKILL gives the process no chance to roll back or tidy up. The wait makes sure that it
        // is gone, and its file locks with it, before the files are read again.
        child.proc.waitForFinished(5000);
    }
    // This is the first read after the kill, and with it SQLite deals with the journal left
    // behind. The child's inserts must not be seen in either file.
    EXPECT_EQ(count(a), 1);
    EXPECT_EQ(scalar(b, QStringLiteral("SELECT count(*) FROM U")).toInt(), 0);
    for (const QString& f : {a, b})
        EXPECT_EQ(scalar(f, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"))
            << f.toStdString();
    EXPECT_EQ(QFileInfo(a).size(), sizeA);
}

// A crash inside the commit of two files leaves both written, each with its hot journal, and the super-journal that
// ties them. Both go back to before the commit, though each file is opened alone, and the super-journal goes.
TEST_F(Engine, ACrashedTwoFileCommitGoesBackInBothFiles) {
    struct Case {
        const char* name;
        QString key;
        bool secondOpenedFirst;
    };
    const Case cases[] = {
        {"the accounting file opened first", {}, false},
        {"the other file opened first", {}, true},
        {"company with a password", QStringLiteral("segreta"), false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a folder of its own, so the search for the super-journal below finds only
        // the one this case left.
        const QString folder = QStringLiteral("c%1/").arg(++n);
        ASSERT_TRUE(QDir(tmp.path()).mkdir(folder));
        const QString a = table(folder + QStringLiteral("Cont32.mdb"), c.key);
        // table() has just cleared the password, so it is set again for b to be created under the
        // same key.
        MEngine::setSessionPassword(c.key);
        const QString b = make(folder + QStringLiteral("Scad32.mdb"), {QStringLiteral("CREATE TABLE U (v BLOB)")});
        MEngine::setSessionPassword({});
        QStringList args{QStringLiteral("crashcommit"), a, QStringLiteral("T"), b, QStringLiteral("U")};
        if (!c.key.isEmpty())
            args << c.key;
        Child child(args);
        ASSERT_TRUE(child.proc.waitForFinished(10000));
        // The child ends itself with this code at the chosen point of the commit. Any other code
        // means that it got past that point or failed earlier, and the files would not be in the
        // state under test.
        ASSERT_EQ(child.proc.exitCode(), 3) << "died inside the commit";
        // SQLite names a super-journal after the connection's main file, adding -mj and some
        // digits, so it bears the name of a, which the child is given first. Exactly one shows
        // that the commit had reached the stage where both files depend on it.
        const QStringList supers = QDir(tmp.filePath(folder)).entryList({QStringLiteral("Cont32.mdb-mj*")});
        ASSERT_EQ(supers.size(), 1);
        MEngine::setSessionPassword(c.key);
        // Either file may be the first to be opened after a crash, and it must go back without
        // waiting for the other. Here b is read first, under the password set above, because
        // count() clears it.
        if (c.secondOpenedFirst) {
            EXPECT_EQ(scalar(b, QStringLiteral("SELECT count(*) FROM U")).toInt(), 0);
            EXPECT_EQ(count(a, c.key), 1);
        } else {
            EXPECT_EQ(count(a, c.key), 1);
            // count() cleared the password on return, and b has the same key as a, so it is set
            // once more.
            MEngine::setSessionPassword(c.key);
            EXPECT_EQ(scalar(b, QStringLiteral("SELECT count(*) FROM U")).toInt(), 0);
        }
        MEngine::setSessionPassword({});
        // SQLite removes a super-journal only when no file's journal refers to it any longer, so
        // its absence means that both files have been rolled back.
        EXPECT_FALSE(QFile::exists(tmp.filePath(folder + supers[0]))) << "the commit is over in both files";
        // The recovery must go unnoticed by the user: no message in any of the cases.
        EXPECT_TRUE(dialogs.messages().empty());
    }
}

} // namespace
