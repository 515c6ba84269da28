// The door to the files of a shared folder, over what may be planted there in place of a regular file.
#include "platform/RegularFile.h"
#include "testing/PlantedFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QDirIterator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

using testing_support::Planted;

// Gives each test a folder to work in, beneath a temporary folder that is registered as held, so
// that links on the way down count as refused. The private file of outside() lies next to the
// working folder, within the same held one.
class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir().mkpath(folder()));
        platform::holdFolder(dir_.path());
    }
    // The hook, the choice of walk and the held folder are shared by the whole process. Clearing
    // them here also covers a test that stops early, whose hook would otherwise keep references to
    // variables that are gone.
    void TearDown() override {
        platform::setBeforeFileOpenForTests({});
        platform::setPartByPartWalkForTests(false);
        platform::releaseFolder(dir_.path());
    }
    QString folder() const { return dir_.filePath(QStringLiteral("cartella")); }
    QString in(const QString& name) const { return folder() + u'/' + name; }
    QString outside() const { return dir_.filePath(QStringLiteral("id_privata")); }
    // A failed assertion leaves only this helper; the test goes on with the failure recorded.
    static void put(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // Gives the type of the entry itself, a link counting as a link, and 0 when there is none.
    static mode_t typeOf(const QString& path) {
        struct stat st = {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
    }

    QTemporaryDir dir_;
};

TEST_F(RegularFileTest, ReadsARegularFileAndRefusesEverythingElseNamingIt) {
    put(in(QStringLiteral("buono.ini")), "[a]\nk=1\n");
    const platform::FileRead buono = platform::readFile(in(QStringLiteral("buono.ini")), platform::cap::Ini);
    EXPECT_TRUE(buono.ok()) << buono.error.toStdString();
    EXPECT_EQ(buono.bytes, "[a]\nk=1\n");

    for (const auto& k : testing_support::plantedKinds()) {
        const QString name = in(QStringLiteral("piantato.ini"));
        testing_support::plant(name, k.kind, outside());
        const platform::FileRead r = platform::readFile(name, platform::cap::Ini);
        // Refused and missing are separate outcomes: something planted must be reported as
        // refused, with no bytes handed over and with its full path in the message.
        EXPECT_FALSE(r.ok()) << k.name;
        EXPECT_TRUE(r.refused) << k.name;
        EXPECT_FALSE(r.missing) << k.name;
        EXPECT_TRUE(r.bytes.isEmpty()) << k.name;
        EXPECT_TRUE(r.error.contains(name)) << k.name << ": " << r.error.toStdString();
    }
    // An absent file is not a refusal, so a caller can tell "not there yet" from "there, but not
    // to be read".
    const platform::FileRead assente = platform::readFile(in(QStringLiteral("assente.ini")), platform::cap::Ini);
    EXPECT_TRUE(assente.missing);
    EXPECT_FALSE(assente.refused);
    EXPECT_EQ(platform::readFile(folder(), platform::cap::Ini).error,
              QStringLiteral("il file ") + folder() + QStringLiteral(" è una cartella: non viene letto"));
    testing_support::plant(in(QStringLiteral("l.txt")), Planted::LinkOutside, outside());
    EXPECT_EQ(platform::readFile(in(QStringLiteral("l.txt")), platform::cap::Text).error,
              QStringLiteral("il file ") + in(QStringLiteral("l.txt")) +
                  QStringLiteral(" è un collegamento ad un altro file: non viene letto"));
}

// The limit is inclusive: ten bytes pass with a limit of 10. With 9 the read is refused as a
// whole, and the file is not handed over cut short.
TEST_F(RegularFileTest, ReadsUpToItsLimitAndNoByteMore) {
    put(in(QStringLiteral("dieci")), QByteArray(10, 'x'));
    EXPECT_EQ(platform::readFile(in(QStringLiteral("dieci")), 10).bytes, QByteArray(10, 'x'));
    const platform::FileRead oltre = platform::readFile(in(QStringLiteral("dieci")), 9);
    EXPECT_TRUE(oltre.refused);
    EXPECT_EQ(oltre.error, QStringLiteral("il file ") + in(QStringLiteral("dieci")) +
                               QStringLiteral(" è troppo grande (oltre 9 byte): non viene letto"));
}

TEST_F(RegularFileTest, AWriteReplacesARegularFileKeepingItsPermissions) {
    const QString name = in(QStringLiteral("Ini.ini"));
    put(name, "vecchio");
    // The new content arrives in another file that is renamed over the name, so the old
    // permissions survive only if they are carried across. 0640 differs from the usual default and
    // shows that they are.
    ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0640), 0);
    // An empty string means success; otherwise the returned text is the message to show.
    EXPECT_EQ(platform::writeFile(name, "nuovo"), QString());
    EXPECT_EQ(platform::readFile(name, 100).bytes, "nuovo");
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(platform::writeFile(in(QStringLiteral("nuovo.txt")), "x"), QString());
    // Hidden entries are included because a temporary file has a name starting with a dot and
    // would otherwise go unnoticed.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("Ini.ini"), QStringLiteral("nuovo.txt")}))
        << "no temporary file is left behind";
}

// A write killed before its rename leaves its temporary file: the next write of that name removes it once it is
// older than any write lasts, and keeps one that may be another program's write under way.
TEST_F(RegularFileTest, AWriteRemovesTheStaleTemporaryFilesOfItsName) {
    const QString name = in(QStringLiteral("Ini.ini"));
    put(name, "vecchio");
    // Temporary names are a dot, the target's name, a dot and a suffix. One is old, one fresh, and
    // the third is as old as the first but belongs to Altro.ini, which shows that the name counts
    // as well as the age.
    const QString vecchio = in(QStringLiteral(".Ini.ini.k3j9a")), recente = in(QStringLiteral(".Ini.ini.zz81")),
                  altro = in(QStringLiteral(".Altro.ini.k3j9a"));
    for (const QString& t : {vecchio, recente, altro})
        put(t, "mezzo");
    const QDateTime ora = QDateTime::currentDateTime();
    for (const QString& t : {vecchio, altro}) {
        QFile f(t);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Moves the modification time back an hour. The file left out of this loop keeps the time
        // of its creation a moment ago and stands for a write still under way.
        ASSERT_TRUE(f.setFileTime(ora.addSecs(-3600), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(platform::writeFile(name, "nuovo"), QString());
    EXPECT_FALSE(QFileInfo::exists(vecchio));
    EXPECT_TRUE(QFileInfo::exists(recente));
    EXPECT_TRUE(QFileInfo::exists(altro)) << "another name's";
}

TEST_F(RegularFileTest, AWriteNeverGoesThroughWhatIsPlantedAndLeavesItAsItWas) {
    for (const auto& k : testing_support::plantedKinds()) {
        const QString name = in(QStringLiteral("Ini.ini"));
        testing_support::plant(name, k.kind, outside());
        // Remembered so that the check after a refused write can tell that the entry is still what
        // was planted, for instance a link and not a regular file put in its place.
        const mode_t before = typeOf(name);
        const QString e = platform::writeFile(name, "[Ver]\nCondiz=No\n");
        if (k.kind == Planted::HugeSparse) {
            // A regular file, however large, is replaced whole: nothing is read of it.
            EXPECT_EQ(e, QString()) << k.name;
        } else {
            EXPECT_TRUE(e.contains(name) && e.endsWith(QStringLiteral("non viene scritto")))
                << k.name << ": " << e.toStdString();
            EXPECT_EQ(typeOf(name), before) << k.name;
        }
        EXPECT_TRUE(testing_support::privateUnchanged(outside())) << k.name;
        // System makes the listing include pipes and broken links, so both a leftover temporary
        // file and a vanished planted entry would change the result.
        EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("Ini.ini")})
            << k.name;
    }
}

TEST_F(RegularFileTest, ACopyTakesRegularFilesAndFoldersOnlyAndTellsWhatItLeftOut) {
    put(in(QStringLiteral("Cont32.mdb")), "dati");
    ASSERT_TRUE(QDir().mkpath(in(QStringLiteral("Immagini"))));
    put(in(QStringLiteral("Immagini/logo.png")), "png");
    QStringList planted;
    for (const auto& k : testing_support::plantedKinds()) {
        // Names run p0, p1 and so on in the order of planting, relative to the copied folder,
        // which is how the copy reports what it left out.
        const QString name = QStringLiteral("Immagini/p") + QString::number(planted.size());
        testing_support::plant(in(name), k.kind, outside());
        planted << name;
    }
    // The target lies beside the source folder, not in it, so the copy cannot meet its own output.
    const QString to = dir_.filePath(QStringLiteral("copia"));
    QStringList leftOut;
    EXPECT_EQ(platform::copyTree(folder(), to, &leftOut), QString());
    // The order counts in this comparison: the report has to follow the order in which the entries
    // were planted.
    EXPECT_EQ(leftOut, planted);
    EXPECT_EQ(platform::readFile(to + QStringLiteral("/Cont32.mdb"), 100).bytes, "dati");
    EXPECT_EQ(platform::readFile(to + QStringLiteral("/Immagini/logo.png"), 100).bytes, "png");
    EXPECT_EQ(platform::listFiles(to + QStringLiteral("/Immagini")), QStringList{QStringLiteral("logo.png")});
    // listFiles shows regular files only, so this broader listing is needed to prove that no link,
    // pipe or empty folder was created for an entry left out.
    EXPECT_EQ(QDir(to + QStringLiteral("/Immagini")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("logo.png")});
    EXPECT_TRUE(testing_support::privateUnchanged(outside()));

    testing_support::plant(in(QStringLiteral("l")), Planted::LinkOutside, outside());
    // Copying a single file has no list of things left out, so the refusal comes back as the
    // error, and nothing may appear under the target name.
    EXPECT_EQ(platform::copyFile(in(QStringLiteral("l")), to + QStringLiteral("/l")),
              QStringLiteral("il file ") + in(QStringLiteral("l")) +
                  QStringLiteral(" è un collegamento ad un altro file: non viene copiato"));
    EXPECT_FALSE(QFile::exists(to + QStringLiteral("/l")));
}

TEST_F(RegularFileTest, AListingGivesRegularFilesOnlyMatchedWithoutRegardToCase) {
    put(in(QStringLiteral("a.mod")), "");
    put(in(QStringLiteral("D.MOD")), "");
    put(in(QStringLiteral("e.txt")), "");
    ASSERT_TRUE(QDir().mkpath(in(QStringLiteral("f.mod"))));
    testing_support::plant(in(QStringLiteral("b.mod")), Planted::LinkOutside, outside());
    testing_support::plant(in(QStringLiteral("c.mod")), Planted::Fifo, outside());
    // The pattern *.mod also takes D.MOD, which comes first because capitals sort before small
    // letters. e.txt drops out by its name, the folder, the link and the pipe by their type.
    EXPECT_EQ(platform::listFiles(folder(), {QStringLiteral("*.mod")}),
              QStringList({QStringLiteral("D.MOD"), QStringLiteral("a.mod")}));
    EXPECT_EQ(platform::listFolders(folder()), QStringList{QStringLiteral("f.mod")});
}

// A folder above the last name made a link to a private folder: every door refuses the name, naming it, and
// nothing of the private folder is read, written, listed or locked; on kernels without openat2 (the part-by-part
// walk) as well.
class AFolderAboveIsALink : public RegularFileTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parent's SetUp comes first, since it creates and holds the folder that the rest builds
    // in.
    void SetUp() override {
        RegularFileTest::SetUp();
        // The parameter picks the walk: false leaves the usual one, true forces the part-by-part
        // one. The parent's TearDown sets it back.
        platform::setPartByPartWalkForTests(GetParam());
        // The private folder lies beneath the held folder too. A refusal must therefore come from
        // the link on the way and not from where the link ends up.
        ASSERT_TRUE(QDir().mkpath(privateFolder()));
        put(privateFolder() + QStringLiteral("/x"), testing_support::kPrivateContent);
        ASSERT_TRUE(QDir().mkpath(in(QStringLiteral("Ditta"))));
        ASSERT_EQ(::symlink(QFile::encodeName(privateFolder()).constData(), QFile::encodeName(documenti()).constData()),
                  0);
    }
    QString privateFolder() const { return dir_.filePath(QStringLiteral("privata")); }
    QString documenti() const { return in(QStringLiteral("Ditta/Documenti")); }
    QString x() const { return documenti() + QStringLiteral("/x"); }
    // Holds only if the private folder still has the one entry x with its old content, so a stray
    // new file, a temporary one or a lock file would be noticed.
    bool privateAsItWas() const {
        return QDir(privateFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
                   QStringList{QStringLiteral("x")} &&
               testing_support::privateUnchanged(privateFolder() + QStringLiteral("/x"));
    }
    // Builds the full expected message for x(). With "letto" it reads: il file
    // .../Ditta/Documenti/x non viene letto: la cartella .../Ditta/Documenti è un collegamento ad
    // un'altra cartella.
    QString refusal(const char* verb) const {
        return QStringLiteral("il file ") + x() + QStringLiteral(" non viene ") + QLatin1String(verb) +
               QStringLiteral(": la cartella ") + documenti() +
               QStringLiteral(" è un collegamento ad un'altra cartella");
    }
};

TEST_P(AFolderAboveIsALink, EveryDoorRefusesTheNameBeneathIt) {
    const platform::FileRead r = platform::readFile(x(), platform::cap::Text);
    EXPECT_TRUE(r.refused);
    EXPECT_TRUE(r.bytes.isEmpty());
    EXPECT_EQ(r.error, refusal("letto"));
    // Nothing named sotto exists in the private folder, yet the answer must be refused and not
    // missing: the walk stops at the link before it looks behind it.
    EXPECT_TRUE(platform::readFile(in(QStringLiteral("Ditta/Documenti/sotto/y")), platform::cap::Text).refused);

    EXPECT_EQ(platform::writeFile(x(), "scritto"), refusal("scritto"));
    // Passing explicit permissions must not open a way round the check.
    EXPECT_EQ(platform::writeFile(x(), "scritto", 0644), refusal("scritto"));
    EXPECT_EQ(platform::writeFile(documenti() + QStringLiteral("/nuovo"), "scritto"),
              QStringLiteral("il file ") + documenti() + QStringLiteral("/nuovo non viene scritto: la cartella ") +
                  documenti() + QStringLiteral(" è un collegamento ad un'altra cartella"));

    put(in(QStringLiteral("buono")), "buono");
    // The verb tells which end was refused: "copiato" when the source lies behind the link,
    // "scritto" when the target does. In the first case the target must not be created either.
    EXPECT_EQ(platform::copyFile(x(), in(QStringLiteral("copia"))), refusal("copiato"));
    EXPECT_FALSE(QFileInfo::exists(in(QStringLiteral("copia"))));
    EXPECT_EQ(platform::copyFile(in(QStringLiteral("buono")), x()), refusal("scritto"));

    EXPECT_EQ(platform::listFiles(documenti()), QStringList());
    // Documenti is the only entry in Ditta, and since it is a link it is not offered as a folder.
    EXPECT_EQ(platform::listFolders(in(QStringLiteral("Ditta"))), QStringList());

    // Cleared first, so that the ELOOP checked below comes from this call and is not left over
    // from an earlier one.
    errno = 0;
    EXPECT_EQ(platform::openLockFile(QFile::encodeName(documenti() + QStringLiteral("/Cont32.mdb.lck"))), -1);
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(platform::openRegularFile(QFile::encodeName(x()), platform::Links::Refuse), -1);
    EXPECT_FALSE(platform::isRegularFile(x()));
    // One set of flags reads, one only takes a handle, one may create. The last matters most for
    // the "-journal" name, which does not exist: the open must fail without making that file in
    // the private folder.
    for (const int flags : {O_RDONLY | O_NONBLOCK, O_PATH, O_RDWR | O_CREAT}) {
        errno = 0;
        EXPECT_EQ(platform::openBeneath(QFile::encodeName(x()), flags, 0644), -1) << flags;
        EXPECT_EQ(errno, ELOOP) << flags;
        EXPECT_EQ(platform::openBeneath(QFile::encodeName(x() + QStringLiteral("-journal")), flags, 0644), -1);
    }

    // Names given to a held folder are relative to it, and the link is refused there just as with
    // full paths. Opening a held folder directly on the link fails too, because the link lies
    // beneath the folder registered in SetUp.
    const platform::HeldFolder ditta(in(QStringLiteral("Ditta")));
    ASSERT_TRUE(ditta.isValid());
    EXPECT_TRUE(ditta.read(QStringLiteral("Documenti/x"), 100).refused);
    EXPECT_FALSE(ditta.write(QStringLiteral("Documenti/x"), "scritto").isEmpty());
    EXPECT_TRUE(ditta.folder(QStringLiteral("Documenti")).refused());
    EXPECT_TRUE(ditta.makeFolder(QStringLiteral("Documenti/nuova")).refused());
    EXPECT_TRUE(platform::HeldFolder(documenti()).refused());

    EXPECT_TRUE(privateAsItWas());
}

// What lies beneath the held folder without a link on the way opens, and is made, with the flags given; a last name
// that is a link opens only as the link itself.
TEST_P(AFolderAboveIsALink, OpenBeneathMakesTheFileBelowAndTakesALastLinkAsItself) {
    const QByteArray made = QFile::encodeName(in(QStringLiteral("Ditta/Cont32.mdb-journal")));
    // O_EXCL makes the call fail if the name is already there, so a valid descriptor proves that
    // the file was created by it, and with the mode passed in.
    const int fd = platform::openBeneath(made, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    struct stat st = {};
    EXPECT_EQ(::fstat(fd, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ::close(fd);
    EXPECT_EQ(typeOf(QFile::decodeName(made)), mode_t(S_IFREG));

    // O_PATH gives a handle without opening any content, so fstat can show that it refers to the
    // link and not to the folder behind it.
    const int link = platform::openBeneath(QFile::encodeName(documenti()), O_PATH | O_CLOEXEC);
    ASSERT_GE(link, 0);
    EXPECT_EQ(::fstat(link, &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ::close(link);
    // Asking for a folder to read would need the link to be followed, so this open has to fail.
    EXPECT_EQ(platform::openBeneath(QFile::encodeName(documenti()), O_RDONLY | O_DIRECTORY), -1);
    EXPECT_TRUE(privateAsItWas());
}

// Runs each test of the class twice, once per way of walking the path, with the walk named in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Walks, AFolderAboveIsALink, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "PartByPart" : "Openat2"; });

// The held folder itself and the path up to it are the user's choice, links and all; outside every held folder
// only the last name is never followed (a file chosen in a dialog).
TEST_F(RegularFileTest, OnlyWhatLiesBeneathAHeldFolderIsOpenedWithoutLinks) {
    put(in(QStringLiteral("a.txt")), "a");
    const QString viaLink = dir_.filePath(QStringLiteral("scorciatoia"));
    ASSERT_EQ(::symlink(QFile::encodeName(folder()).constData(), QFile::encodeName(viaLink).constData()), 0);
    // The temporary folder contains the shortcut, so its hold has to end before the shortcut can
    // be held as a root of its own.
    platform::releaseFolder(dir_.path());
    platform::holdFolder(viaLink);
    // The shortcut is now the held folder itself, so its being a link does not matter.
    EXPECT_EQ(platform::readFile(viaLink + QStringLiteral("/a.txt"), 10).bytes, "a");
    // With both held, the wider folder decides. Seen from there the shortcut is a link on the way
    // down, so the read that worked a moment ago is refused.
    platform::holdFolder(dir_.path());
    EXPECT_TRUE(platform::readFile(viaLink + QStringLiteral("/a.txt"), 10).refused) << "the outermost holds it";
    // A ".." is not refused as such in a full path: this one goes out of the folder and back in
    // without meeting a link.
    EXPECT_EQ(platform::readFile(dir_.filePath(QStringLiteral("cartella/../cartella/a.txt")), 10).bytes, "a");
    platform::releaseFolder(viaLink);
    platform::releaseFolder(dir_.path());
    // With nothing held, a link in the middle of the path is followed; the file at the end is a
    // regular one.
    EXPECT_EQ(platform::readFile(viaLink + QStringLiteral("/a.txt"), 10).bytes, "a");
    // Held again so that the release in TearDown has its counterpart.
    platform::holdFolder(dir_.path());
}

TEST_F(RegularFileTest, AHeldFolderListsEntriesAsTheyAreAndOpensOnlyTheOnesListed) {
    put(in(QStringLiteral("a.txt")), "aaa");
    ASSERT_TRUE(QDir().mkpath(in(QStringLiteral("sotto"))));
    testing_support::plant(in(QStringLiteral("l")), Planted::LinkOutside, outside());
    platform::HeldFolder f(folder());
    ASSERT_TRUE(f.isValid()) << f.error().toStdString();
    const auto entries = f.entries();
    // The size is asserted before the entries are used by index; they come sorted by name as
    // a.txt, l and sotto.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, QStringLiteral("a.txt"));
    EXPECT_TRUE(entries[0].isFile());
    EXPECT_EQ(entries[0].size, 3);
    // The link is listed with its own type, so a caller can see what it is before trying to open
    // it.
    EXPECT_TRUE(S_ISLNK(entries[1].mode));
    EXPECT_TRUE(entries[2].isFolder());

    struct stat st = {};
    // Opening goes by the listed entry, not just by its name: what is found must still be the
    // entry that was listed.
    const int fd = f.openFile(entries[0], &st);
    ASSERT_GE(fd, 0);
    // Ten bytes are asked for from position 0, and the three there are come back without an error.
    EXPECT_EQ(platform::readAt(fd, 0, 10), "aaa");
    ::close(fd);
    QString error;
    EXPECT_EQ(f.openFile(entries[1], nullptr, &error), -1);
    EXPECT_EQ(error, QStringLiteral("il file ") + in(QStringLiteral("l")) +
                         QStringLiteral(" è un collegamento ad un altro file: non viene letto"));

    // Each swapped for another of its kind after the listing (the old kept, so that its inode is not reused).
    ASSERT_TRUE(QFile::rename(in(QStringLiteral("a.txt")), dir_.filePath(QStringLiteral("a.vecchio"))));
    put(in(QStringLiteral("a.txt")), "altro");
    EXPECT_EQ(f.openFile(entries[0], nullptr, &error), -1);
    EXPECT_EQ(error, QStringLiteral("il file ") + in(QStringLiteral("a.txt")) +
                         QStringLiteral(" è stato sostituito nel frattempo: non viene letto"));
    ASSERT_TRUE(QDir().rename(in(QStringLiteral("sotto")), dir_.filePath(QStringLiteral("sotto.vecchia"))));
    ASSERT_TRUE(QDir().mkpath(in(QStringLiteral("sotto"))));
    // The folder now under this name is an ordinary one, so nothing but its identity tells it from
    // the listed one. The result must count as refused, not simply as invalid.
    const platform::HeldFolder sotto = f.folder(entries[2]);
    EXPECT_FALSE(sotto.isValid());
    EXPECT_TRUE(sotto.refused());
    EXPECT_EQ(sotto.error(), QStringLiteral("la cartella ") + in(QStringLiteral("sotto")) +
                                 QStringLiteral(" è stata sostituita nel frattempo: non viene aperta"));
    EXPECT_TRUE(f.folder(QStringLiteral("sotto")).isValid()) << "by name it is the folder there now";
    // A relative name may not climb out of the folder it is given to, although the place it leads
    // to lies beneath the registered held folder.
    EXPECT_TRUE(f.read(QStringLiteral("../id_privata"), 100).refused);
}

// What a copy of a tree finds when someone swaps something it listed before it gets there (at its first open of a
// file): never the private folder's content, the swapped entry left out and named.
TEST_F(RegularFileTest, ACopyOfATreeNeverFollowsWhatIsSwappedWhileItRuns) {
    const QString privata = dir_.filePath(QStringLiteral("privata"));
    struct Caso {
        const char* nome;
        // Makes the swap; it is run from the hook at the moment the file named in quando is about
        // to be opened.
        std::function<void()> scambia;
        // Relative names that the copy must report as left out; empty when everything has to
        // arrive.
        QStringList lasciati;
        QString quando = QStringLiteral("A.txt"); // the file whose open swaps it, once listed
    };
    // Moves the entry aside but keeps it in existence, so the file system cannot give its inode
    // number to the replacement and hide the swap.
    const auto sposta = [&](const QString& rel) {
        ASSERT_EQ(::rename(QFile::encodeName(in(rel)).constData(),
                           QFile::encodeName(dir_.filePath(QStringLiteral("vecchio"))).constData()),
                  0);
    };
    const Caso casi[] = {
        {"nothing swapped", [] {}, {}},
        {"a folder swapped for a link",
         [&] {
             // The name has to be freed first, because symlink fails when it already exists.
             sposta(QStringLiteral("Documenti"));
             ASSERT_EQ(::symlink(QFile::encodeName(privata).constData(),
                                 QFile::encodeName(in(QStringLiteral("Documenti"))).constData()),
                       0);
         },
         {QStringLiteral("Documenti")}},
        {"a folder swapped for another folder",
         [&] {
             sposta(QStringLiteral("Documenti"));
             // Puts the real private folder in place, with no link involved, so the copy can
             // notice the swap only by the folder's identity.
             ASSERT_EQ(::rename(QFile::encodeName(privata).constData(),
                                QFile::encodeName(in(QStringLiteral("Documenti"))).constData()),
                       0);
         },
         {QStringLiteral("Documenti")}},
        {"a file swapped for a link",
         [&] {
             sposta(QStringLiteral("Immagini/logo.png"));
             testing_support::plant(in(QStringLiteral("Immagini/logo.png")), Planted::LinkOutside,
                                    privata + QStringLiteral("/id_rsa"));
         },
         {QStringLiteral("Immagini/logo.png")}},
        {"a file swapped for another file",
         [&] {
             // A hard link to the private file is itself a regular file, so its type gives nothing
             // away. The swap therefore waits until that very file is about to be opened, when its
             // identity has already been listed.
             sposta(QStringLiteral("Immagini/logo.png"));
             ASSERT_EQ(::link(QFile::encodeName(privata + QStringLiteral("/id_rsa")).constData(),
                              QFile::encodeName(in(QStringLiteral("Immagini/logo.png"))).constData()),
                       0);
         },
         {QStringLiteral("Immagini/logo.png")},
         QStringLiteral("Immagini/logo.png")},
    };
    for (const Caso& c : casi) {
        ASSERT_TRUE(QDir(folder()).removeRecursively());
        // The result is not asserted: on the first round the folder does not exist yet, and one of
        // the swaps moves it away.
        QDir(privata).removeRecursively();
        // What was moved aside is a folder in some cases and a file in others, so both kinds of
        // removal are tried.
        QDir(dir_.filePath(QStringLiteral("vecchio"))).removeRecursively();
        QFile::remove(dir_.filePath(QStringLiteral("vecchio")));
        ASSERT_TRUE(QDir().mkpath(in(QStringLiteral("Documenti"))) && QDir().mkpath(in(QStringLiteral("Immagini"))) &&
                    QDir().mkpath(privata));
        put(privata + QStringLiteral("/id_rsa"), testing_support::kPrivateContent);
        put(in(QStringLiteral("A.txt")), "a");
        put(in(QStringLiteral("Documenti/doc.txt")), "doc");
        put(in(QStringLiteral("Immagini/logo.png")), "png");
        bool scambiato = false;
        // The hook refers to variables of this round, which is why it is taken off straight after
        // the copy.
        platform::setBeforeFileOpenForTests([&](const QString& path) {
            // exchange returns the old value while setting the flag, so the swap happens at the
            // first open of the chosen file and not again at a later one.
            if (path == in(c.quando) && !std::exchange(scambiato, true))
                c.scambia();
        });
        const QString to = dir_.filePath(QStringLiteral("copia"));
        // A copy left from the previous round would let the checks below pass or fail on old
        // files.
        QDir(to).removeRecursively();
        QStringList leftOut;
        EXPECT_EQ(platform::copyTree(folder(), to, &leftOut), QString()) << c.nome;
        platform::setBeforeFileOpenForTests({});
        // Without this a case whose hook was never reached would pass although nothing had been
        // swapped.
        EXPECT_TRUE(scambiato) << c.nome;
        EXPECT_EQ(leftOut, c.lasciati) << c.nome;
        // Searches the whole copy, hidden files included, for the private text, so it is found
        // whatever name it might have been copied under.
        for (QDirIterator it(to, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_FALSE(f.readAll().contains("PRIVATE KEY")) << c.nome << ": " << it.filePath().toStdString();
        }
        // The swapped entry alone is left out: A.txt must be copied in each case, even when its
        // own opening set off the swap.
        EXPECT_EQ(platform::readFile(to + QStringLiteral("/A.txt"), 10).bytes, "a") << c.nome;
        if (c.lasciati.isEmpty()) {
            EXPECT_EQ(platform::readFile(to + QStringLiteral("/Documenti/doc.txt"), 10).bytes, "doc");
            EXPECT_EQ(platform::readFile(to + QStringLiteral("/Immagini/logo.png"), 10).bytes, "png");
        }
    }
}

// A planted file's set-user-ID, set-group-ID and sticky bits never pass to what the program writes or copies.
TEST_F(RegularFileTest, WritesAndCopiesNeverTakeSetIdOrStickyBits) {
    // Keeps the three special bits above the usual nine in the result, since they are what this
    // test is about. A missing file gives 0, which matches none of the expected modes.
    const auto modeOf = [](const QString& path) {
        struct stat st = {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    const QString planted = in(QStringLiteral("eseguibile"));
    put(planted, "x");
    ASSERT_EQ(::chmod(QFile::encodeName(planted).constData(), 07755), 0);
    // The system may drop special bits on chmod. Were they not really there, the checks below
    // would prove nothing, so the test stops here.
    ASSERT_EQ(modeOf(planted), 07755u);
    // The source's permissions are asked for explicitly, and of 07755 only 0755 may arrive.
    EXPECT_EQ(
        platform::copyFile(planted, in(QStringLiteral("copia")), platform::cap::Copy, platform::Permissions::OfSource),
        QString());
    EXPECT_EQ(modeOf(in(QStringLiteral("copia"))), 0755u);
    ASSERT_TRUE(QDir().mkpath(in(QStringLiteral("albero"))));
    EXPECT_EQ(platform::copyFile(planted, in(QStringLiteral("albero/e")), platform::cap::Copy,
                                 platform::Permissions::OfSource),
              QString());
    // The first copy has already lost the special bits, so they are put back on before the tree is
    // copied. 07750 must arrive as 0750, a mode different from the one above.
    ASSERT_EQ(::chmod(QFile::encodeName(in(QStringLiteral("albero/e"))).constData(), 07750), 0);
    EXPECT_EQ(platform::copyTree(in(QStringLiteral("albero")), dir_.filePath(QStringLiteral("albero2"))), QString());
    EXPECT_EQ(modeOf(dir_.filePath(QStringLiteral("albero2/e"))), 0750u);
    // Replacing a file keeps its permissions, but here just the ordinary ones: the planted file
    // goes from 07755 to 0755.
    EXPECT_EQ(platform::writeFile(planted, "y"), QString());
    EXPECT_EQ(modeOf(planted), 0755u);
    // Special bits are dropped even when the caller passes them: 06640 is written as 0640.
    EXPECT_EQ(platform::writeFile(in(QStringLiteral("dato")), "z", 06640), QString());
    EXPECT_EQ(modeOf(in(QStringLiteral("dato"))), 0640u);
}

// A sparse file copied by what it holds keeps its holes: a 64 GiB one takes no room, its data where it was; what
// it holds beyond the bound is refused, naming it.
TEST_F(RegularFileTest, ACopyBoundByItsDataKeepsTheHolesOfASparseFile) {
    const QString name = in(QStringLiteral("rado"));
    testing_support::plant(name, Planted::HugeSparse, outside());
    {
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        // Places four bytes one gibibyte into the file, with a hole in front of them and another
        // behind.
        ASSERT_EQ(::pwrite(fd, "dati", 4, off_t(1) << 30), 4);
        ::close(fd);
    }
    ASSERT_TRUE(QDir().mkpath(in(QStringLiteral("copia"))));
    const platform::HeldFolder from(folder()), to(in(QStringLiteral("copia")));
    // copyTo takes an entry from a listing, not a name, so the file is looked up among those of
    // its folder.
    platform::HeldFolder::Entry rado;
    for (const auto& e : from.entries())
        if (e.name == QLatin1String("rado"))
            rado = e;
    // Starts as true so that the check for false shows that copyTo sets it on success as well.
    bool refused = true;
    EXPECT_EQ(from.copyTo(rado, to, platform::cap::Document, platform::HeldFolder::Bound::Data, &refused), QString());
    EXPECT_FALSE(refused);
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(in(QStringLiteral("copia/rado"))).constData(), &st), 0);
    // The apparent size has to stay at 64 GiB, including the hole after the last data.
    EXPECT_EQ(st.st_size, off_t(64) << 30);
    // st_blocks counts units of 512 bytes, so this asks for less than 1 MiB really in use; a copy
    // that wrote the zeros out would take the full 64 GiB.
    EXPECT_LT(qint64(st.st_blocks) * 512, qint64(1) << 20);
    const int fd = ::open(QFile::encodeName(in(QStringLiteral("copia/rado"))).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Reading starts two bytes before the data: two zeros from the hole, the four letters and two
    // more zeros make eight. The length is given because the literal contains zero bytes, at which
    // it would otherwise end.
    EXPECT_EQ(platform::readAt(fd, (qint64(1) << 30) - 2, 8), QByteArray("\0\0dati\0\0", 8));
    ::close(fd);

    // The bound is now 3, under the four bytes written, so counting by data refuses as well.
    EXPECT_EQ(from.copyTo(rado, to, 3, platform::HeldFolder::Bound::Data, &refused),
              QStringLiteral("il file ") + name + QStringLiteral(" è troppo grande (oltre 3 byte): non viene copiato"));
    EXPECT_TRUE(refused);
    // Counted by size the same file is refused, because 64 GiB exceeds the 16384 MB bound, however
    // little of it is data.
    EXPECT_EQ(from.copyTo(rado, to, platform::cap::Copy, platform::HeldFolder::Bound::Size, &refused),
              QStringLiteral("il file ") + name +
                  QStringLiteral(" è troppo grande (oltre 16384 MB): non viene copiato"));
    EXPECT_TRUE(refused);
}

} // namespace
