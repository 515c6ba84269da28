/*
 * Exercises path handling against real files in temporary folders: turning backslashes, finding
 * names regardless of case, deciding whether a path stays inside a root, and locating the
 * configuration, documents and private temporary folders. The fixtures build small trees with
 * links that lead in, out, nowhere or in a circle. Environment variables, the current folder, the
 * umask and the overrides for tests belong to the whole process, so guards or TearDown put them
 * back. Several tests call the same function twice or in a set sequence, because whether a folder
 * is kept or made anew is part of what they check.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

// Failure messages show QStrings as text. (Belongs in the shared test support once it has one.)
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using platform::findPath;
using platform::isInside;
using platform::nativePath;

// Sets an environment variable for the length of a test.
class ScopedEnv {
public:
    // The initialisers read the old state before the body overwrites it. Whether the variable was
    // set is kept apart from its value, since an unset variable and an empty one both read as an
    // empty byte array.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    // A variable that was not set before is removed again; setting it to an empty value would
    // leave a different environment for later tests.
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after another guard had changed
    // it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Just the pointer is kept, so the name must outlive the guard; the string literals passed in
    // this program do.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Changes the working folder of the whole process until the end of the scope. The old folder is
// read in the initialiser, before the body moves away from it.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const QString& dir) : old_(QDir::currentPath()) { QDir::setCurrent(dir); }
    ~ScopedCurrentDir() { QDir::setCurrent(old_); }
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    QString old_;
};

// Reads the permission bits of the entry itself, without following a link. On failure it gives
// 0xFFFF, which has bits outside 07777 and so can never equal a real mode.
unsigned modeOf(const QString& path) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0xFFFF;
}

// Creates an empty file. A failed assertion leaves only this helper, so the calling test carries
// on with its failure recorded.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Separators are exchanged one for one: the double backslash of a share stays double, a trailing
// one stays, and a drive letter is not touched.
TEST(Paths, NativePathOnlyTurnsBackslashes) {
    const std::pair<const char*, const char*> cases[] = {
        {"W\\contabilita\\Ini\\Ini.ini", "W/contabilita/Ini/Ini.ini"},
        {"C:\\Dati\\", "C:/Dati/"},
        {"\\\\server\\share", "//server/share"},
        {"già/mixed\\Case", "già/mixed/Case"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(nativePath(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

class PathsFindTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary folder may itself be reached through a link. Expected results are compared
        // as text, so the root is resolved once at the start.
        root_ = QDir(dir_.path()).canonicalPath();
        QDir r(root_);
        ASSERT_TRUE(r.mkpath("W/contabilita/Ini"));
        touch(root_ + "/W/contabilita/Ini/Ini.ini");
        // These names differ only by case and must exist side by side, which needs a file system
        // that tells case apart.
        ASSERT_TRUE(r.mkpath("dup"));
        touch(root_ + "/dup/ABC");
        touch(root_ + "/dup/abc");
        touch(root_ + "/dup/aBc.txt");
        touch(root_ + "/dup/Abc.TXT");
    }
    QTemporaryDir dir_;
    QString root_;
};

TEST_F(PathsFindTest, FindsExistingPathsWithoutRegardToCase) {
    // A doubled separator is reduced to one, while "." and ".." stay in the result as written.
    // "DUP/ABC.TXT" has no exact match, and Abc.TXT wins over aBc.txt because capital letters sort
    // first.
    const std::pair<const char*, const char*> cases[] = {
        {"W\\CONTABILITA\\INI\\INI.INI", "W/contabilita/Ini/Ini.ini"},
        {"w/Contabilita/ini", "W/contabilita/Ini"},
        {"W\\CONTABILITA\\", "W/contabilita/"},
        {"W//CONTABILITA/./INI", "W/contabilita/./Ini"},
        {"W/CONTABILITA/../CONTABILITA/INI", "W/contabilita/../contabilita/Ini"},
        // Exact spelling wins among names that differ only by case; otherwise the first in sorted order.
        {"dup/abc", "dup/abc"},
        {"dup/ABC", "dup/ABC"},
        {"DUP/ABC.TXT", "dup/Abc.TXT"},
        {"dup/aBc.txt", "dup/aBc.txt"},
        // The part that exists is resolved; the rest keeps the caller's spelling for the caller to create.
        {"W\\CONTABILITA\\NUOVA\\X.INI", "W/contabilita/NUOVA/X.INI"},
        {"W\\CONTABILITA\\INI\\NUOVO.INI", "W/contabilita/Ini/NUOVO.INI"},
        {"MISSING\\INI", "MISSING/INI"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(findPath(root_ + "/" + QString::fromUtf8(in)), root_ + "/" + QString::fromUtf8(out)) << in;
    }
    // The same table is run again with relative paths, and the answers must stay relative. The
    // guard comes after the first loop, so the absolute paths are checked from the original
    // working folder.
    ScopedCurrentDir cwd(root_);
    for (const auto& [in, out] : cases)
        EXPECT_EQ(findPath(QString::fromUtf8(in)), QString::fromUtf8(out)) << "relative " << in;
}

class PathsIsInsideTest : public ::testing::Test {
protected:
    void SetUp() override {
        // canonicalPath gives an empty string for something that does not exist, so it is applied
        // to the temporary folder and "/work" is appended before that folder is made.
        root_ = QDir(rootDir_.path()).canonicalPath() + "/work";
        outside_ = QDir(outsideDir_.path()).canonicalPath();
        QDir r(QDir(rootDir_.path()).canonicalPath());
        ASSERT_TRUE(r.mkpath("work/Ditta/Sub"));
        // A sibling whose name starts with the name of the root: comparing paths as plain text
        // prefixes would take it for something inside.
        ASSERT_TRUE(r.mkpath("workshop"));
        touch(outside_ + "/secret");
        ASSERT_TRUE(QFile::link(outside_, root_ + "/escape"));
        // The target does not exist, but creating a file through this link would create it outside
        // the root, so the link has to count as a way out.
        ASSERT_TRUE(QFile::link(outside_ + "/not-yet", root_ + "/dangling"));
        ASSERT_TRUE(QFile::link(root_ + "/Ditta", root_ + "/inlink"));
        // A relative target is read from the folder that holds the link, not from the working
        // folder.
        ASSERT_TRUE(QFile::link("Ditta/Sub", root_ + "/relative-link"));
        // A link to itself can never be resolved; paths through it must be answered with false,
        // not followed endlessly.
        ASSERT_TRUE(QFile::link(root_ + "/loop", root_ + "/loop"));
    }
    QTemporaryDir rootDir_;
    QTemporaryDir outsideDir_;
    QString root_;
    QString outside_;
};

TEST_F(PathsIsInsideTest, RefusesEveryWayOut) {
    // Relative paths are taken from the root, since the working folder is not changed here. A ".."
    // is fine as long as the result stays inside, and one after a folder that does not exist still
    // climbs. The row with "shop/x" appended to the root spells the sibling folder workshop.
    const std::pair<QString, bool> cases[] = {
        {"Ditta/file.ini", true},
        {"Ditta\\Sub\\new\\deeper.ini", true},
        {"DITTA\\SUB", true},
        {".", true},
        {"Ditta/../other.ini", true},
        {"inlink/file.ini", true},
        {"relative-link/x", true},
        {"..", false},
        {"../escape.ini", false},
        {"Ditta/../../x", false},
        {"Ditta\\..\\..\\x", false},
        {"missing/../../x", false},
        {"escape/secret", false},
        {"escape", false},
        // The link is followed before "..", as the kernel does: this is outside's parent, not the root.
        {"escape/../work/Ditta", false},
        {"missing/../escape/x", false},
        {"dangling", false},
        {"loop/x", false},
        {root_ + "/Ditta/x", true},
        {root_, true},
        {root_ + "/", true},
        {outside_ + "/secret", false},
        {"/etc/passwd", false},
        {root_ + "shop/x", false},
        {root_ + "/../workshop/x", false},
    };
    for (const auto& [path, inside] : cases)
        EXPECT_EQ(isInside(path, root_), inside) << path.toStdString();
}

TEST_F(PathsIsInsideTest, RootGivenThroughALinkOrInAnotherCase) {
    const QString linkedRoot = outside_ + "/root-link";
    ASSERT_TRUE(QFile::link(root_, linkedRoot));
    // Links have to be resolved on both sides: the root is given through a link here, and the path
    // on the next line.
    EXPECT_TRUE(isInside(root_ + "/Ditta/x", linkedRoot));
    EXPECT_TRUE(isInside(linkedRoot + "/Ditta/x", root_));
    EXPECT_FALSE(isInside(outside_ + "/secret", linkedRoot));
    // The root is matched regardless of case as well. The following check keeps this honest:
    // Ditta/x does not lie in Ditta/Sub, whatever the spelling.
    EXPECT_TRUE(isInside(root_ + "/Ditta/x", root_ + "/DITTA"));
    EXPECT_FALSE(isInside(root_ + "/Ditta/x", root_ + "/DITTA/SUB"));
}

class PathsFoldersTest : public ::testing::Test {
protected:
    // The overrides outlive a single test, so they are cleared even when an assertion has ended
    // the test early; an empty path takes an override away.
    void TearDown() override {
        platform::setConfigDirForTests({});
        platform::setPrivateTempDirForTests({});
    }
    QTemporaryDir dir_;
};

TEST_F(PathsFoldersTest, ConfigDirIsTheSuitesFolderInTheUsersConfig) {
    ScopedEnv xdg("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
    const QString dir = platform::configDir();
    EXPECT_EQ(QFileInfo(dir).absolutePath(), dir_.path());
    EXPECT_EQ(QFileInfo(dir).fileName(), "vorelta");
    // Nothing in the test creates this folder, so asking for its path must also make it.
    EXPECT_TRUE(QFileInfo(dir).isDir());

    // Neither level of this path exists yet, so both have to be created.
    platform::setConfigDirForTests(dir_.filePath("override/config"));
    EXPECT_EQ(platform::configDir(), dir_.filePath("override/config"));
    EXPECT_TRUE(QFileInfo(dir_.filePath("override/config")).isDir());
}

TEST_F(PathsFoldersTest, DocumentsDirIsTheUsersDocumentsFolderOrHome) {
    // The user's folder names come from XDG_CONFIG_HOME/user-dirs.dirs, relative to HOME.
    ScopedEnv home("HOME", QFile::encodeName(dir_.path()));
    ScopedEnv xdg("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath("config")));
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("config")));
    const struct {
        const char* name;
        const char* userDirs; // content of user-dirs.dirs; null for none
        const char* make;     // folder to create under HOME; null for none
        QString expected;
    } cases[] = {
        {"no documents folder: home", nullptr, nullptr, dir_.path()},
        {"the default folder", nullptr, "Documents", dir_.filePath("Documents")},
        {"the user's own folder, trailing separator dropped", "XDG_DOCUMENTS_DIR=\"$HOME/Documenti/\"\n", "Documenti",
         dir_.filePath("Documenti")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir_.filePath("config/user-dirs.dirs"));
        if (c.userDirs) {
            // The file object ends with this block, which flushes and closes it before
            // documentsDir() reads the settings.
            QFile f(dir_.filePath("config/user-dirs.dirs"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.userDirs);
        }
        if (c.make) {
            ASSERT_TRUE(QDir().mkpath(dir_.filePath(QString::fromLatin1(c.make))));
        }
        EXPECT_EQ(platform::documentsDir(), c.expected);
    }
}

TEST_F(PathsFoldersTest, PrivateTempDirIsMadeClosed) {
    ScopedEnv tmp("TMPDIR", QFile::encodeName(dir_.path()));
    // With a mask of zero nothing is taken off the mode a folder is created with, so 0700 below
    // must come from the code under test and not from the user's umask.
    const mode_t oldMask = ::umask(0);
    const QString dir = platform::privateTempDir();
    ::umask(oldMask);
    ASSERT_FALSE(dir.isEmpty());
    EXPECT_EQ(QFileInfo(dir).absolutePath(), dir_.path());
    EXPECT_EQ(modeOf(dir), 0700u);
    EXPECT_EQ(QFileInfo(dir).ownerId(), ::geteuid());
    EXPECT_EQ(platform::privateTempDir(), dir) << "a sound folder is kept";
}

// A folder of the usual name that others could write into, or that is a link or a file, is never reused.
TEST_F(PathsFoldersTest, PrivateTempDirRefusesFoldersOthersControl) {
    QString name;
    {
        // The usual name is learnt by asking once under a throwaway TMPDIR, so the test does not
        // have to know how the name is formed.
        QTemporaryDir probe;
        ScopedEnv tmp("TMPDIR", QFile::encodeName(probe.path()));
        name = QFileInfo(platform::privateTempDir()).fileName();
    }
    ASSERT_FALSE(name.isEmpty());

    enum class Plant { WorldWritable, GroupReadable, Link, File, OtherOwner };
    for (Plant plant : {Plant::WorldWritable, Plant::GroupReadable, Plant::Link, Plant::File, Plant::OtherOwner}) {
        SCOPED_TRACE(static_cast<int>(plant));
        QTemporaryDir base;
        const QString planted = base.filePath(name);
        switch (plant) {
        case Plant::WorldWritable:
        case Plant::GroupReadable:
        case Plant::OtherOwner:
            // The mode is set in a separate step because mkdir is subject to the umask. The folder
            // of another owner gets 0700, so its owner is the only thing wrong with it.
            ASSERT_TRUE(QDir().mkdir(planted));
            ::chmod(QFile::encodeName(planted).constData(), plant == Plant::WorldWritable   ? 0777
                                                            : plant == Plant::GroupReadable ? 0750
                                                                                            : 0700);
            // A group of -1 leaves the group as it is. The continue belongs to the for loop, so
            // without the right to change owners this kind is skipped.
            if (plant == Plant::OtherOwner &&
                ::chown(QFile::encodeName(planted).constData(), ::geteuid() + 1, static_cast<gid_t>(-1)) != 0)
                continue; // only root can give a folder away
            break;
        case Plant::Link:
            // The target is a closed folder of the user's own, so being reached through a link is
            // the only ground for refusing it.
            ASSERT_TRUE(QDir().mkdir(base.filePath("elsewhere")));
            ::chmod(QFile::encodeName(base.filePath("elsewhere")).constData(), 0700);
            ASSERT_TRUE(QFile::link(base.filePath("elsewhere"), planted));
            break;
        case Plant::File:
            touch(planted);
            break;
        }
        // Taken before the call, so that the last check shows the planted entry was not repaired
        // by changing its mode.
        const unsigned plantedMode = modeOf(planted);

        ScopedEnv tmp("TMPDIR", QFile::encodeName(base.path()));
        const QString dir = platform::privateTempDir();
        ASSERT_FALSE(dir.isEmpty());
        EXPECT_NE(dir, planted);
        EXPECT_EQ(QFileInfo(dir).absolutePath(), base.path());
        EXPECT_EQ(modeOf(dir), 0700u);
        EXPECT_EQ(QFileInfo(dir).ownerId(), ::geteuid());
        EXPECT_EQ(platform::privateTempDir(), dir) << "the replacement is kept for the run";
        EXPECT_EQ(modeOf(planted), plantedMode) << "the planted folder is left alone";
    }
}

TEST_F(PathsFoldersTest, PrivateTempDirFailsLoudlyWithoutATemporaryFolder) {
    ScopedEnv tmp("TMPDIR", QFile::encodeName(dir_.filePath("missing/tmp")));
    // A temporary folder that does not exist is neither created nor replaced by another place; the
    // call throws.
    EXPECT_THROW(platform::privateTempDir(), std::runtime_error);
}

// The folder given last is known without a look at the disk; TMPDIR or the override naming another one is seen.
TEST_F(PathsFoldersTest, KnownPrivateTempDirIsTheOneGivenLast) {
    QTemporaryDir other, overridden;
    ScopedEnv tmp("TMPDIR", QFile::encodeName(dir_.path()));
    const QString dir = platform::privateTempDir();
    EXPECT_EQ(platform::knownPrivateTempDir(), dir);
    ASSERT_TRUE(QDir(dir).removeRecursively());
    EXPECT_EQ(platform::knownPrivateTempDir(), dir);
    EXPECT_FALSE(QFileInfo::exists(dir)) << "known, not looked at or made again";

    struct Case {
        const char* name;
        std::function<void()> change;
        QString expectedParent;
    };
    // The guard cannot be copied or assigned, so an optional lets one row create it and the next
    // end it. It saves the value set by tmp, which reset() brings back, and it is declared after
    // tmp so that it is destroyed first.
    std::optional<ScopedEnv> moved;
    // Each row starts from the state the one before it left, so their order matters.
    const Case cases[] = {
        {"TMPDIR names another folder", [&] { moved.emplace("TMPDIR", QFile::encodeName(other.path())); },
         other.path()},
        {"TMPDIR back", [&] { moved.reset(); }, dir_.path()},
        {"the override", [&] { platform::setPrivateTempDirForTests(overridden.filePath("scratch")); },
         overridden.path()},
        {"the override taken away", [&] { platform::setPrivateTempDirForTests({}); }, dir_.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // This call comes before privateTempDir(), so it must notice the change by itself and
        // create the folder where needed.
        const QString known = platform::knownPrivateTempDir();
        EXPECT_EQ(QFileInfo(known).absolutePath(), c.expectedParent);
        EXPECT_EQ(modeOf(known), 0700u) << "made as privateTempDir() makes it";
        EXPECT_EQ(platform::privateTempDir(), known);
    }
}

TEST_F(PathsFoldersTest, PrivateTempDirOverride) {
    platform::setPrivateTempDirForTests(dir_.filePath("scratch"));
    // The override is the folder itself, not a parent in which a folder of the usual name is made.
    EXPECT_EQ(platform::privateTempDir(), dir_.filePath("scratch"));
    EXPECT_EQ(modeOf(dir_.filePath("scratch")), 0700u);
}

} // namespace
