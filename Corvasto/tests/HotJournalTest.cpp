// What the opening of a company makes of files in its folder named as journals: it reads only its own files'
// journals and their super-journals, only regular files, and never waits on one.

#include "DbFixture.h"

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
    QString cont;
    QString scad;
};

// A FIFO blocks whoever opens it for reading until someone writes into it: the opening runs in another program,
// so that one that waits fails here instead of holding up the tests. A FIFO SQLite takes for nothing is no journal;
// a link is refused as not one, wherever it leads.
TEST_F(HotJournal, AFifoNamedAsAJournalNeverHoldsUpTheOpeningOrTheStructureCheck) {
    struct Case {
        const char* name;
        const char* fifo;
        bool linked; // the name is a link to a FIFO outside the company's folder
        const char* told;
    };
    const Case cases[] = {
        {"beside another file of the folder", "zzz-journal", false, "opened"},
        {"as the accounting archive's journal", "Cont32.mdb-journal", false, "opened"},
        {"as the journal of the archive opened second", "Scad32.mdb-journal", false, "opened"},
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
        const QString name = path(folder + QLatin1Char('/') + QLatin1String(c.fifo));
        const QString fifo = c.linked ? path(folder + QStringLiteral("-fifo")) : name;
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (c.linked) {
            ASSERT_TRUE(QFile::link(fifo, name));
        }
        Child child({QStringLiteral("company"), cont, scad});
        EXPECT_TRUE(child.line(8000).startsWith(QLatin1String(c.told)));
        EXPECT_TRUE(QFileInfo(name).exists());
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

} // namespace
