// A file that is not one of our databases is named as what it is (empty, damaged, foreign) and left as it was; only a
// wrong key on a whole keyed file says "Password non valida", with the damage it cannot be told from. Sums over
// currency columns are exact, over other columns SQLite's own.

#include "DbFixture.h"
#include "testing/UnattendedDialogs.h"

#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class OpenErrors : public DbFixture {
protected:
    QByteArray bytes(const QString& file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    void write(const QString& file, const QByteArray& data) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }
};

TEST_F(OpenErrors, EachKindOfBadFileHasItsOwnMessageAndStaysUnchanged) {
    MEngine::setSessionPassword(QStringLiteral("chiave"));
    const QString good = make(QStringLiteral("buono.mdb"), {QStringLiteral("CREATE TABLE T (Id LONG)")});
    const QByteArray keyed = bytes(good);
    MEngine::setSessionPassword({});
    const QString plainFile = make(QStringLiteral("chiaro.mdb"), {QStringLiteral("CREATE TABLE T (Id LONG)")});
    const QByteArray plain = bytes(plainFile);
    MEngine::setSessionPassword(QStringLiteral("chiave"));

    QByteArray zeroSalt = keyed;
    zeroSalt.replace(0, 16, QByteArray(16, '\0'));
    QByteArray firstPageHurt = keyed;
    firstPageHurt[300] = char(firstPageHurt[300] ^ 0xff);
    MEngine::setSessionPassword(QStringLiteral("estranea"));
    const QByteArray foreign =
        bytes(make(QStringLiteral("estraneo.mdb"), {QStringLiteral("CREATE TABLE Clienti (Nome TEXT(20))")}));
    MEngine::setSessionPassword(QStringLiteral("chiave"));
    ASSERT_GE(keyed.size(), 2048);
    struct Case {
        const char* name;
        QByteArray content;
        QString key;
        int number;
        QString text;
    };
    const Case cases[] = {
        {"keyed file cut to 100 bytes", keyed.left(100), QStringLiteral("chiave"), corvasto::err::Damaged,
         QStringLiteral("è danneggiato o incompleto")},
        {"keyed file cut inside a page", keyed.left(keyed.size() - 300), QStringLiteral("chiave"),
         corvasto::err::Damaged, QStringLiteral("è danneggiato o incompleto")},
        {"keyed file with its salt zeroed", zeroSalt, QStringLiteral("chiave"), corvasto::err::Damaged,
         QStringLiteral("è danneggiato o incompleto")},
        {"text file", QByteArray("Ditta;Anno\nRossi;2024\n").repeated(60), QStringLiteral("chiave"),
         corvasto::err::Unrecognised, QStringLiteral("non è un archivio di questo programma")},
        {"zero-length file", QByteArray(), QStringLiteral("chiave"), corvasto::err::Unrecognised,
         QStringLiteral("è vuoto")},
        {"plain file cut", plain.left(2000), QString(), corvasto::err::Damaged, QStringLiteral("è danneggiato")},
        {"whole keyed file, another key", keyed, QStringLiteral("altra"), corvasto::err::WrongPassword,
         QStringLiteral("è danneggiato: non può essere aperto.")},
        // The key authenticates the first page: it is right, and the file is what is wrong.
        {"keyed file cut on a page boundary", keyed.left(1024), QStringLiteral("chiave"), corvasto::err::Damaged,
         QStringLiteral("è danneggiato: non può essere aperto.")},
        // The key opens its second page.
        {"keyed file with its first page damaged", firstPageHurt, QStringLiteral("chiave"), corvasto::err::Damaged,
         QStringLiteral("è danneggiato: non può essere aperto.")},
        {"another program's keyed file", foreign, QStringLiteral("chiave"), corvasto::err::Damaged,
         QStringLiteral("è danneggiato o non è un archivio di questa ditta")},
    };
    auto held = engine->OpenDatabase(good); // a later file is attached to this one's connection
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("bad.mdb"));
        write(file, c.content);
        // A wrong key names the file too: it may be another company's, or damaged.
        const QString shown =
            c.number == corvasto::err::WrongPassword
                ? QStringLiteral("Password non valida, oppure il file '%1' ").arg(QFileInfo(file).absoluteFilePath()) +
                      c.text
                : QStringLiteral("'%1' ").arg(QFileInfo(file).absoluteFilePath()) + c.text;
        try {
            engine->OpenDatabaseKey(file, c.key);
            ADD_FAILURE() << "opened";
        } catch (const corvasto::DbError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_TRUE(e.description().contains(shown)) << e.description().toStdString();
        }
        MEngine::setSessionPassword(c.key);
        dialogs.expectMessage(shown);
        EXPECT_THROW(engine->OpenDatabase(file), corvasto::DbError);
        MEngine::setSessionPassword(QStringLiteral("chiave"));
        EXPECT_EQ(bytes(file), c.content) << "the file was written to";
        EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal")));
    }
    held->mClose();
}

// A company's first archive, opened before any other file of its folder has proven the key: a byte hurt on its first
// page is told from a wrong password where a page tells them apart (the key opens the second page), and said to be
// either where nothing does (a byte of the salt, from which the keys come). A plain file has no password to be wrong.
TEST_F(OpenErrors, AHurtFirstPageIsToldFromAWrongPasswordWhereAPageTellsThemApart) {
    struct Case {
        const char* name;
        bool keyed;
        int hurtAt; // -1: none
        QString key;
        int number; // 0: opens
        QString text;
    };
    const QString either =
        QStringLiteral("Password non valida, oppure il file '%1' è danneggiato: non può essere aperto.");
    const QString damaged = QStringLiteral("Il file '%1' è danneggiato: non può essere aperto.");
    const Case cases[] = {
        {"keyed, wrong password", true, -1, QStringLiteral("altra"), corvasto::err::WrongPassword, either},
        {"keyed, first page hurt", true, 300, QStringLiteral("chiave"), corvasto::err::Damaged, damaged},
        {"keyed, salt hurt", true, 5, QStringLiteral("chiave"), corvasto::err::WrongPassword, either},
        {"plain, wrong password", false, -1, QStringLiteral("altra"), 0, {}},
        {"plain, first page hurt", false, 16, QStringLiteral("chiave"), corvasto::err::Damaged, damaged},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = QStringLiteral("ditta%1").arg(++n);
        ASSERT_TRUE(QDir(tmp.path()).mkdir(folder));
        MEngine::setSessionPassword(c.keyed ? QStringLiteral("chiave") : QString());
        const QString file = make(folder + QStringLiteral("/Cont32.mdb"), {QStringLiteral("CREATE TABLE T (Id LONG)"),
                                                                           QStringLiteral("INSERT INTO T VALUES (1)")});
        QByteArray content = bytes(file);
        ASSERT_GE(content.size(), 2048);
        if (c.hurtAt >= 0) {
            content[c.hurtAt] = char(content[c.hurtAt] ^ 0x5a);
            write(file, content);
        }
        MEngine::setSessionPassword(c.key);
        MEngine fresh; // knows nothing of the file
        if (c.number)
            dialogs.expectMessage(c.text.arg(QFileInfo(file).absoluteFilePath()));
        try {
            fresh.OpenDatabase(file)->mClose();
            EXPECT_EQ(c.number, 0) << "opened";
        } catch (const corvasto::DbError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.description().toStdString(), c.text.arg(QFileInfo(file).absoluteFilePath()).toStdString());
        }
        EXPECT_EQ(bytes(file), content) << "the file was written to";
    }
    MEngine::setSessionPassword({});
}

// A damaged page is named with its file, not with the engine's text: found by the opening, which reads every page
// of a file once, or by a read.
TEST_F(OpenErrors, ADamagedPageFoundByAReadNamesItsFile) {
    MEngine::setSessionPassword(QStringLiteral("chiave"));
    const QString other = make(QStringLiteral("altro.mdb"), {QStringLiteral("CREATE TABLE A (x LONG)")});
    const QString file = make(QStringLiteral("pagine.mdb"),
                              {QStringLiteral("CREATE TABLE P (Id LONG, Testo TEXT(200))"),
                               QStringLiteral("INSERT INTO P WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                              "FROM c WHERE i < 300) SELECT i, hex(randomblob(90)) FROM c")});
    QByteArray content = bytes(file);
    content[content.size() - 700] = char(content[content.size() - 700] ^ 0xff); // the last page, a page of P
    write(file, content);
    auto a = engine->OpenDatabase(other);
    dialogs.expectMessage(QStringLiteral("pagine.mdb' è danneggiato"));
    try {
        auto db = engine->OpenDatabase(file); // on one connection with the other file
        db->OpenRecordSet(QStringLiteral("SELECT max(length(Testo)) FROM P"), true)->mClose();
        ADD_FAILURE() << "read a damaged page";
    } catch (const corvasto::DbError& e) {
        EXPECT_EQ(e.number(), corvasto::err::Damaged);
        EXPECT_EQ(e.description(), QStringLiteral("Il file '%1' è danneggiato: una sua parte non può essere letta.")
                                       .arg(QFileInfo(file).canonicalFilePath()));
    }
    a->mClose();
}

// A company's two files on one connection: a damaged page of either, opened first or second, is named with its own
// file, whether the opening, a read or the first write meets it.
TEST_F(OpenErrors, ADamagedPageIsNamedWithItsOwnFileWhicheverOfTwoIsOpenedFirst) {
    testing_support::UnattendedDialogs quiet; // the triage shows each error as well
    enum Damage { ZeroedPage, FlippedByte };
    for (const QString& key : {QString(), QStringLiteral("chiave")})
        for (const int victim : {0, 1})
            for (const Damage damage : {ZeroedPage, FlippedByte})
                for (const bool victimFirst : {true, false}) {
                    SCOPED_TRACE(QStringLiteral("%1, %2 in file %3, opened %4")
                                     .arg(key.isEmpty() ? "plain" : "keyed",
                                          damage == ZeroedPage ? "zeroed page" : "flipped byte")
                                     .arg(victim)
                                     .arg(victimFirst ? "first" : "second")
                                     .toStdString());
                    QTemporaryDir folder;
                    MEngine::setSessionPassword(key);
                    QString files[2];
                    for (int i = 0; i < 2; ++i) {
                        files[i] =
                            folder.filePath(i == 0 ? QStringLiteral("Cont32.mdb") : QStringLiteral("Scad32.mdb"));
                        QStringList ddl;
                        for (int t = 0; t < 3; ++t)
                            ddl << QStringLiteral("CREATE TABLE T%1 (Id LONG, Testo TEXT(200))").arg(t)
                                << QStringLiteral("INSERT INTO T%1 WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT "
                                                  "i + 1 FROM c WHERE i < 40) SELECT i, hex(randomblob(90)) FROM c")
                                       .arg(t);
                        make(files[i], ddl);
                    }
                    engine = std::make_unique<MEngine>(); // nothing of the making is kept
                    // The third page, a page of the first table's rows; its first byte is the page's kind.
                    const qint64 page = key.isEmpty() ? 4096 : 1024;
                    QByteArray content = bytes(files[victim]);
                    ASSERT_GT(content.size(), 3 * page);
                    if (damage == ZeroedPage)
                        content.replace(2 * page, page, QByteArray(page, '\0'));
                    else
                        content[2 * page] = char(content[2 * page] ^ 0x5a);
                    write(files[victim], content);
                    const int first = victimFirst ? victim : 1 - victim;
                    QString told;
                    std::vector<std::unique_ptr<Mdb>> dbs;
                    try {
                        for (const int i : {first, 1 - first})
                            dbs.push_back(engine->OpenDatabase(files[i]));
                        for (auto& db : dbs)
                            for (int t = 0; t < 3; ++t)
                                db->OpenRecordSet(QStringLiteral("SELECT max(Testo) FROM T%1").arg(t), true)->mClose();
                        engine->BeginTrans();
                        for (auto& db : dbs)
                            db->Execute(QStringLiteral("UPDATE T0 SET Testo = Testo || 'x'"));
                        engine->CommitTrans();
                    } catch (const corvasto::DbError& e) {
                        told = e.description();
                    }
                    if (engine->transactionLevel() > 0)
                        engine->Rollback();
                    dbs.clear();
                    engine = std::make_unique<MEngine>();
                    EXPECT_EQ(told.toStdString(),
                              QStringLiteral("Il file '%1' è danneggiato: una sua parte non può essere letta.")
                                  .arg(QFileInfo(files[victim]).canonicalFilePath())
                                  .toStdString());
                }
    MEngine::setSessionPassword({});
}

// A FIFO blocks whoever opens it for reading until someone writes into it: the openings run in another program, so
// that one that waits fails here instead of holding up the tests. Whatever stands in a database's place is refused,
// named, before anything opens it; as the file attached second too, and the structure check gives up on it. A link is
// refused whatever it names: a database elsewhere would be opened, and its journals played back, there.
TEST_F(OpenErrors, AFileThatIsNotARegularOneIsRefusedWithoutWaitingOnIt) {
    const QString first = make(QStringLiteral("Cont32.mdb"), {QStringLiteral("CREATE TABLE T (Id LONG)")});
    const QByteArray before = digest(first);
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("fuori")));
    const QString fifoOutside = path(QStringLiteral("fuori/coda"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoOutside).constData(), 0600), 0);
    const QString archiveOutside =
        make(QStringLiteral("fuori/privato.mdb"), {QStringLiteral("CREATE TABLE P (x LONG)")});
    const QByteArray archiveBefore = digest(archiveOutside);
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const QString&)> plant;
        const char* told;
    };
    const Case cases[] = {
        {"FIFO", "Scad32.mdb", [](const QString& f) { ASSERT_EQ(::mkfifo(QFile::encodeName(f).constData(), 0600), 0); },
         "è una coda FIFO"},
        {"link to a FIFO", "link.mdb", [&](const QString& f) { ASSERT_TRUE(QFile::link(fifoOutside, f)); },
         "è un collegamento"},
        {"link to an archive", "collegato.mdb", [&](const QString& f) { ASSERT_TRUE(QFile::link(archiveOutside, f)); },
         "è un collegamento"},
        {"dangling link", "rotto.mdb",
         [&](const QString& f) { ASSERT_TRUE(QFile::link(path(QStringLiteral("fuori/manca.mdb")), f)); },
         "è un collegamento"},
        {"folder", "cartella.mdb", [](const QString& f) { ASSERT_TRUE(QDir().mkdir(f)); }, "è una cartella"},
        {"socket", "presa.mdb",
         [](const QString& f) {
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(s, 0);
             sockaddr_un a{};
             a.sun_family = AF_UNIX;
             const QByteArray n = QFile::encodeName(f);
             ASSERT_LT(size_t(n.size()), sizeof a.sun_path);
             std::memcpy(a.sun_path, n.constData(), size_t(n.size()));
             EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
             ::close(s);
         },
         "è un socket"},
        {"link to a device", "dispositivo.mdb", [](const QString& f) { ASSERT_TRUE(QFile::link("/dev/zero", f)); },
         "è un collegamento"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QLatin1String(c.file));
        c.plant(file);
        const QString told = QStringLiteral("error 3343 Il file '%1' non è un archivio: %2.")
                                 .arg(QFileInfo(file).absoluteFilePath(), QString::fromUtf8(c.told));
        for (const QStringList& opened : {QStringList{file}, QStringList{first, file}}) {
            Child child(QStringList{QStringLiteral("company")} + opened);
            EXPECT_EQ(child.line(8000).toStdString(), told.toStdString())
                << (opened.size() == 1 ? "opened first" : "attached");
        }
        Child check({QStringLiteral("check"), file, first});
        EXPECT_EQ(check.line(8000).toStdString(), "not checked");
        EXPECT_TRUE(QFileInfo(file).isSymLink() || !QFileInfo(file).isFile());
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-journal")));
    }
    EXPECT_EQ(digest(first), before);
    EXPECT_EQ(digest(archiveOutside), archiveBefore);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("fuori/manca.mdb"))));
    EXPECT_TRUE(QFileInfo(fifoOutside).exists());
}

TEST_F(OpenErrors, SumAndTotalOverCurrencyAreExactAndOverOtherColumnsSQLitesOwn) {
    const QString file =
        make(QStringLiteral("r.mdb"), {QStringLiteral("CREATE TABLE R (Importo CURRENCY, N LONG, Q DOUBLE)"),
                                       QStringLiteral("INSERT INTO R (Importo, N, Q) WITH RECURSIVE c(i) AS (SELECT 1 "
                                                      "UNION ALL SELECT i + 1 FROM c WHERE i < 100000) SELECT CASE "
                                                      "WHEN i % 2 THEN 0.1 ELSE 0.7 END, i, 0.00001 FROM c"),
                                       QStringLiteral("CREATE TABLE V (Importo CURRENCY, Valore DOUBLE)"),
                                       QStringLiteral("INSERT INTO V VALUES (0.1, 100.00005), (0.2, 100.00005), "
                                                      "(0.3, 0.5)"),
                                       // amounts computed in SQL: 0.30000000000000004 and the like
                                       QStringLiteral("UPDATE V SET Importo = Importo + 0.2")});
    double q = 0; // SQLite adds the doubles in order
    for (int i = 0; i < 100000; ++i)
        q += 0.00001;
    auto db = engine->OpenDatabase(file);
    auto rs = db->OpenRecordSet(
        QStringLiteral("SELECT sum(Importo), total(Importo), sum(N), typeof(sum(N)), sum(Q) FROM R"), true);
    EXPECT_EQ(rs->mFields().Item(0).Value().toDouble(), 40000.0);
    EXPECT_EQ(rs->mFields().Item(1).Value().toDouble(), 40000.0);
    EXPECT_EQ(rs->mFields().Item(2).Value().toLongLong(), 5000050000LL);
    EXPECT_EQ(rs->mFields().Item(3).Value().toString(), QStringLiteral("integer"));
    EXPECT_EQ(rs->mFields().Item(4).Value().toDouble(), q) << "a column that is not currency sums as SQLite sums";
    rs->mClose();
    auto v = db->OpenRecordSet(QStringLiteral("SELECT sum(Importo), sum(Valore), total(Valore) FROM V"), true);
    EXPECT_EQ(v->mFields().Item(0).Value().toDouble(), 1.2);
    EXPECT_EQ(v->mFields().Item(1).Value().toDouble(), 100.00005 + 100.00005 + 0.5) << "rounded to ten-thousandths";
    EXPECT_EQ(v->mFields().Item(2).Value().toDouble(), 100.00005 + 100.00005 + 0.5);
    v->mClose();
    auto empty = db->OpenRecordSet(QStringLiteral("SELECT sum(Importo), total(Importo) FROM R WHERE 0"), true);
    EXPECT_TRUE(empty->mFields().Item(0).Value().isNull());
    EXPECT_EQ(empty->mFields().Item(1).Value().toDouble(), 0.0);
    empty->mClose();
    db->mClose();
}

} // namespace
