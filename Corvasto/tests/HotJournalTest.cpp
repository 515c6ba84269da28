// What the opening of a company makes of files in its folder named as journals: it reads only its own files'
// journals and their super-journals, only regular files, and never waits on one.

#include "DbFixture.h"

#include <QDateTime>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

class HotJournal : public DbFixture {
protected:
    // A company folder of its own with the accounting and the due-date archive.
    void company(const QString& folder) {
        ASSERT_TRUE(QDir(tmp.path()).mkpath(folder));
        cont = make(folder + QStringLiteral("/Cont32.mdb"), {QStringLiteral("CREATE TABLE T (v BLOB)")});
        scad = make(folder + QStringLiteral("/Scad32.mdb"), {QStringLiteral("CREATE TABLE U (v BLOB)")});
    }
    // A journal as SQLite leaves it inside a commit of several files: a header of no records, then the trailer that
    // names the super-journal (page number, name, its length and checksum, the magic).
    static QByteArray journalNaming(const QString& super) {
        const QByteArray magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
        auto be32 = [](quint32 v) {
            const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
            return QByteArray(b, 4);
        };
        const QByteArray name = QFile::encodeName(super);
        quint32 sum = 0;
        for (char ch : name)
            sum += quint32(qint32(static_cast<signed char>(ch)));
        QByteArray journal = magic + be32(0) + be32(0) + be32(1) + be32(512) + be32(4096);
        journal.append(512 - journal.size(), '\0');
        return journal + be32(0x40000000 / 4096 + 1) + name + be32(quint32(name.size())) + be32(sum) + magic;
    }
    static bool write(const QString& file, const QByteArray& content) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
    }
    QString cont;
    QString scad;
};

// A FIFO blocks whoever opens it for reading until someone writes into it: the opening runs in another program,
// so that one that waits fails here instead of holding up the tests. A FIFO named as no file's journal is nobody's; in
// a file's journal's place it is refused, as a link is, wherever it leads: SQLite's next write would go into it.
TEST_F(HotJournal, AFifoNamedAsAJournalNeverHoldsUpTheOpeningOrTheStructureCheck) {
    struct Case {
        const char* name;
        const char* fifo;
        bool linked; // the name is a link to a FIFO outside the company's folder
        const char* told;
    };
    const Case cases[] = {
        {"beside another file of the folder", "zzz-journal", false, "opened"},
        {"as the accounting archive's journal", "Cont32.mdb-journal", false, "error 3049"},
        {"as the journal of the archive opened second", "Scad32.mdb-journal", false, "error 3049"},
        {"as a super-journal of the accounting archive", "Cont32.mdb-mj0A1B2C978", false, "opened"},
        {"linked to as the accounting archive's journal", "Cont32.mdb-journal", true, "error 3049"},
        {"linked to as the journal of the archive opened second", "Scad32.mdb-journal", true, "error 3049"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = QStringLiteral("c%1").arg(++n);
        company(folder);
        QFile zzz(path(folder + QStringLiteral("/zzz")));
        ASSERT_TRUE(zzz.open(QIODevice::WriteOnly));
        zzz.write(QByteArray(4096, 'z'));
        zzz.close();
        // Left by a crash long ago: the opening sweeps it away, after a look at the folder's journals.
        QFile stale(path(folder + QStringLiteral("/Cont32.mdb-mj99999A978")));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(QFile::encodeName(scad + QStringLiteral("-journal")) + '\0');
        stale.flush();
        stale.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
        stale.close();
        const QString name = path(folder + QLatin1Char('/') + QLatin1String(c.fifo));
        const QString fifo = c.linked ? path(folder + QStringLiteral("-fifo")) : name;
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (c.linked) {
            ASSERT_TRUE(QFile::link(fifo, name));
        }
        Child child({QStringLiteral("company"), cont, scad});
        EXPECT_TRUE(child.line(8000).startsWith(QLatin1String(c.told)));
        EXPECT_TRUE(QFileInfo(name).exists());
        const bool contRefused = QLatin1String(c.fifo) == QLatin1String("Cont32.mdb-journal");
        EXPECT_EQ(QFile::exists(stale.fileName()), contRefused) << "swept once the accounting archive is open";
    }
}

// SQLite follows a link named as a file's journal and plays back what it finds there, wherever that lies: the file
// is not opened, nor is anything read or written through the link.
TEST_F(HotJournal, AJournalThatIsALinkIsRefusedAndNotFollowed) {
    struct Case {
        const char* name;
        const char* target; // under the test's folder, outside the company's
        bool hot;           // the target is the file's own hot journal, moved there
    };
    const Case cases[] = {
        {"to a hot journal outside the folder", "fuori/giornale", true},
        {"to nothing", "fuori/nulla", false},
    };
    int n = 0;
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("fuori")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company(QStringLiteral("c%1").arg(++n));
        const QString journal = cont + QStringLiteral("-journal");
        const QString target = path(QLatin1String(c.target));
        if (c.hot) {
            Child child({QStringLiteral("crashcommit"), cont, QStringLiteral("T"), scad, QStringLiteral("U")});
            ASSERT_TRUE(child.proc.waitForFinished(10000));
            ASSERT_EQ(child.proc.exitCode(), 3) << "died inside the commit";
            ASSERT_TRUE(QFile::rename(journal, target));
        }
        ASSERT_TRUE(QFile::link(target, journal));
        const QByteArray before = digest(cont);
        const QByteArray outside = digest(target);
        dialogs.expectMessage(QStringLiteral("Errore 3049\nIl file '%1' non può essere aperto: al posto dei suoi dati "
                                             "di recupero '%2' c'è un collegamento o un file di altro tipo. La ditta "
                                             "non è stata aperta e nessun file è stato modificato.")
                                  .arg(cont, journal));
        try {
            engine->OpenDatabase(cont);
            ADD_FAILURE() << "opened";
        } catch (const corvasto::DbError& e) {
            EXPECT_EQ(e.number(), corvasto::err::Damaged);
        }
        EXPECT_TRUE(engine->mDbs().isEmpty());
        EXPECT_EQ(digest(cont), before);
        EXPECT_EQ(digest(target), outside);
        EXPECT_TRUE(QFileInfo(journal).isSymLink());
    }
}

// Files planted beside the accounting archive that SQLite would follow out of the folder, or act on: a journal whose
// trailer names a "super-journal" SQLite would delete after playing it back, the index or the log of a file in WAL
// mode that SQLite would truncate and write. Each is refused before SQLite opens anything, the file named, and
// neither the archive nor what the planted file points at changes. The openings run in another program.
TEST_F(HotJournal, APlantedFileThatSQLiteWouldActOnIsRefusedNamedAndLeftAlone) {
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("fuori")));
    const QString secret = path(QStringLiteral("fuori/segreto"));
    ASSERT_TRUE(write(secret, "dati privati\n"));
    const QString outsideSuper = path(QStringLiteral("fuori/Cont32.mdb-mj0A1B2C978"));
    struct Case {
        const char* name;
        const char* planted; // beside the archive, named in the message
        const char* super;   // the super-journal the planted journal names, beside the archive; none for the others
        bool outside;        // it names the one outside the folder instead
        std::function<void(const QString& folder)> plant;
        QString target; // beside the archive, or outside: stays as it is
    };
    const Case cases[] = {
        {"a super-journal outside the folder that lists the journal", "Cont32.mdb-journal", nullptr, true,
         [&](const QString& f) {
             ASSERT_TRUE(write(outsideSuper, QFile::encodeName(f + QStringLiteral("/Cont32.mdb-journal")) + '\0'));
         },
         outsideSuper},
        {"the company's own notes named as the super-journal", "Cont32.mdb-journal", "Note.txt", false,
         [&](const QString& f) { ASSERT_TRUE(write(f + QStringLiteral("/Note.txt"), "appunti\n")); },
         QStringLiteral("Note.txt")},
        {"a super-journal named as SQLite names one, a link out of the folder", "Cont32.mdb-journal",
         "Cont32.mdb-mj0A1B2C978", false,
         [&](const QString& f) { ASSERT_TRUE(QFile::link(secret, f + QStringLiteral("/Cont32.mdb-mj0A1B2C978"))); },
         secret},
        {"a super-journal of the folder that does not list the journal", "Cont32.mdb-journal", "Cont32.mdb-mj0A1B2C978",
         false,
         [&](const QString& f) {
             ASSERT_TRUE(write(f + QStringLiteral("/Cont32.mdb-mj0A1B2C978"),
                               QFile::encodeName(f + QStringLiteral("/Altro.mdb-journal")) + '\0'));
         },
         QStringLiteral("Cont32.mdb-mj0A1B2C978")},
        {"the index of a file in WAL mode, a link out of the folder", "Cont32.mdb-shm", nullptr, false,
         [&](const QString& f) { ASSERT_TRUE(QFile::link(secret, f + QStringLiteral("/Cont32.mdb-shm"))); }, secret},
        {"the log of a file in WAL mode, a link out of the folder", "Cont32.mdb-wal", nullptr, false,
         [&](const QString& f) { ASSERT_TRUE(QFile::link(secret, f + QStringLiteral("/Cont32.mdb-wal"))); }, secret},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("p%1").arg(++n);
        const QString folder = path(name);
        company(name);
        const QString planted = folder + QLatin1Char('/') + QLatin1String(c.planted);
        const bool journal = planted.endsWith(QLatin1String("-journal"));
        if (!journal) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(cont).constData(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        c.plant(folder);
        const QString super = c.outside ? outsideSuper : folder + QLatin1Char('/') + QLatin1String(c.super);
        if (journal) {
            ASSERT_TRUE(write(planted, journalNaming(super)));
        }
        const QString target = QDir::isAbsolutePath(c.target) ? c.target : folder + QLatin1Char('/') + c.target;
        const QByteArray archive = digest(cont);
        const QByteArray pointed = digest(target);
        const QString told =
            journal ? QStringLiteral("Il file '%1' non può essere aperto: i suoi dati di recupero '%2' rimandano a "
                                     "'%3', che non è un file di recupero di questa cartella. La ditta non è stata "
                                     "aperta e nessun file è stato modificato.")
                          .arg(cont, planted, super)
                    : QStringLiteral("Il file '%1' non può essere aperto: al posto dei suoi dati di recupero '%2' c'è "
                                     "un collegamento o un file di altro tipo. La ditta non è stata aperta e nessun "
                                     "file è stato modificato.")
                          .arg(cont, planted);
        Child child({QStringLiteral("company"), cont, scad});
        EXPECT_EQ(child.line(8000).toStdString(), (QStringLiteral("error 3049 ") + told).toStdString());
        EXPECT_EQ(digest(cont), archive);
        EXPECT_TRUE(QFileInfo::exists(target));
        EXPECT_EQ(digest(target), pointed);
    }
}

// Inside another program's commit of two files, for a moment, one journal already names the super-journal while the
// other's header is still unwritten: the commit holds both files' write locks, and the file opens as it was.
TEST_F(HotJournal, ACommitUnderWayInAnotherProgramIsNotTakenForAHalfOne) {
    company(QStringLiteral("c"));
    Child child({QStringLiteral("killtx"), cont, QStringLiteral("T"), scad, QStringLiteral("U"), QStringLiteral("50")});
    ASSERT_EQ(child.line(), QStringLiteral("ready"));
    const QString super = cont + QStringLiteral("-mj0A1B2C978");
    const QByteArray listed = QFile::encodeName(cont + QStringLiteral("-journal"));
    {
        QFile s(super);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(listed + '\0' + QFile::encodeName(scad + QStringLiteral("-journal")) + '\0');
    }
    ASSERT_TRUE(write(QFile::decodeName(listed), journalNaming(super)));
    const QByteArray before = digest(cont);
    auto db = engine->OpenDatabase(cont);
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT count(*) FROM T"), true);
    EXPECT_EQ(rs->mFields().Item(0).Value().toInt(), 0) << "the other program's rows are not there yet";
    rs->mClose();
    db->mClose();
    EXPECT_EQ(digest(cont), before);
    EXPECT_TRUE(dialogs.messages().empty());
}

// A program that had the company open when another's commit was cut off puts back, at its next read, the file it
// reads, alone: its journal is gone while the other file's is still to be played, and that one goes back too.
TEST_F(HotJournal, AFilePutBackAloneByAProgramHoldingItOpenLetsTheOtherGoBack) {
    company(QStringLiteral("c"));
    const QString go = path(QStringLiteral("leggi"));
    const QString end = path(QStringLiteral("fine"));
    Child holder({QStringLiteral("script"), cont, QStringLiteral("say:open"), QStringLiteral("await:") + go,
                  QStringLiteral("exec:SELECT count(*) FROM T"), QStringLiteral("say:read"),
                  QStringLiteral("await:") + end});
    ASSERT_EQ(holder.line(), QStringLiteral("open"));
    Child crash({QStringLiteral("crashcommit"), cont, QStringLiteral("T"), scad, QStringLiteral("U")});
    ASSERT_TRUE(crash.proc.waitForFinished(10000));
    ASSERT_EQ(crash.proc.exitCode(), 3) << "died inside the commit";
    const QStringList supers = QFileInfo(cont).dir().entryList({QStringLiteral("Cont32.mdb-mj*")});
    ASSERT_EQ(supers.size(), 1);
    auto touch = [](const QString& f) {
        QFile t(f);
        return t.open(QIODevice::WriteOnly);
    };
    ASSERT_TRUE(touch(go));
    ASSERT_EQ(holder.line(), QStringLiteral("read"));
    ASSERT_FALSE(QFile::exists(cont + QStringLiteral("-journal")));
    ASSERT_TRUE(QFile::exists(scad + QStringLiteral("-journal")));

    auto db = engine->OpenDatabase(scad);
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT count(*) FROM U"), true);
    EXPECT_EQ(rs->mFields().Item(0).Value().toInt(), 0);
    rs->mClose();
    db->mClose();
    EXPECT_EQ(scalar(cont, QStringLiteral("SELECT count(*) FROM T")).toInt(), 0);
    EXPECT_FALSE(QFileInfo(cont).dir().exists(supers[0])) << "the commit is over in both files";
    ASSERT_TRUE(touch(end));
    EXPECT_EQ(holder.line(), QStringLiteral("done"));
}

} // namespace
