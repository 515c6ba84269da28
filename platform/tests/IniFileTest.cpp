/*
 * Checks IniFile against real files in a temporary folder, down to the single byte. Reading and
 * writing are driven by tables: a case puts its bytes on disk, makes one call and compares the
 * value or the whole file. The other tests cover refused input, missing permissions, text that
 * cannot be read, path lookup, changes by others, listing and removal. They share a fixture that
 * writes and fetches raw bytes without going through IniFile, so that an error in the class cannot
 * hide itself. The last two tests take the Windows-1252 conversion on its own.
 */
#include "platform/IniFile.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

#include <linux/capability.h>
#include <optional>
#include <sys/syscall.h>
#include <unistd.h>

// Failure messages show QStrings as text. (Belongs in the shared test support once it has one.)
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using platform::IniFile;

// Root passes every permission check; for the length of a test this drops the capabilities that let it do so,
// so that a read-only folder is read-only for the test whoever runs it.
class PermissionsEnforced {
public:
    // Keeps the present capabilities before reducing them, for the destructor to restore. If
    // either call fails, active_ stays false, the rights are unchanged and there is nothing to
    // undo.
    PermissionsEnforced() {
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        // This header version uses two structures of 32 bits each. The three capabilities dropped
        // have numbers below 32, so only the first one changes.
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // Only the effective set is reduced. The permitted set keeps the bits, and that is what
        // allows the destructor to raise them again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        active_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~PermissionsEnforced() {
        if (active_)
            syscall(SYS_capset, &header_, saved_);
    }
    // A copy would restore the capabilities when it dies, while the first object still counts on
    // them being dropped.
    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

private:
    // The 0 stands for the calling thread.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

class IniFileTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("test.ini")) const { return dir_.filePath(name); }

    // Replaces the whole file, and closes it on return so that the bytes are there for IniFile to
    // read. The folder must already exist. A failed ASSERT_TRUE leaves only this helper; the
    // calling test goes on.
    void put(const QByteArray& bytes, const QString& name = QStringLiteral("test.ini")) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The marker keeps a file that is missing or cannot be opened apart from an empty one.
    QByteArray contents(const QString& name = QStringLiteral("test.ini")) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // GoogleTest builds a new fixture for every test, so each starts with an empty folder, which
    // is deleted with it.
    QTemporaryDir dir_;
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique in its table.
struct ReadCase {
    const char* name;
    std::optional<QByteArray> file; // no file at all when empty
    const char* section;
    const char* key;
    const char* def;
    // Counts the closing NUL as the profile functions do, in characters: with 4, "abcdef" gives
    // "abc", with 7 it fits whole, and 0 sets no limit. The default value is cut in the same way.
    int bufferSize;
    QString expected;
};

// Without this GoogleTest would print the structure as raw bytes in its messages.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class IniFileReadTest : public IniFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(IniFileReadTest, ReadsAsTheProfileFunctions) {
    const ReadCase& c = GetParam();
    // No file and an empty file are different cases: MissingFile skips this step, EmptyFile writes
    // zero bytes.
    if (c.file)
        put(*c.file);
    EXPECT_EQ(IniFile(path()).read(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.def),
                                   c.bufferSize),
              c.expected);
}

// The first match wins for keys and sections alike: with [a] x=1 and a later [A] x=2 the answer is
// 1. An empty value is a found value, so "k=" gives "" and not the default D. A file that is not
// valid UTF-8 is read as Windows-1252: in "Citt\xE0 \x80" the byte E0 is followed by a space,
// which UTF-8 does not allow, so the two bytes become à and €. BinaryGarbageSkipped passes its
// length, 16, because its text holds NULs that would otherwise end it early.
INSTANTIATE_TEST_SUITE_P(
    , IniFileReadTest,
    ::testing::Values(ReadCase{"SectionAndKeyIgnoreCase", "[Archivi]\nContabilita=cont32.mdb\n", "ARCHIVI",
                               "contabilita", "", 0, "cont32.mdb"},
                      ReadCase{"FirstDuplicateKeyWins", "[a]\nk=1\nK=2\n", "a", "k", "", 0, "1"},
                      ReadCase{"FirstDuplicateSectionWins", "[a]\nx=1\n[b]\n[A]\nx=2\n", "a", "x", "", 0, "1"},
                      ReadCase{"CommentLinesSkipped", "[a]\n;k=1\n   ; k=2\nk=3\n", "a", "k", "", 0, "3"},
                      ReadCase{"WhitespaceTrimmed", "  [ a ]  \n\t k \t=  v a l \t\n", "a", "k", "", 0, "v a l"},
                      ReadCase{"OnlyFirstEqualsSeparates", "[a]\nurl=x=1&y=2\n", "a", "url", "", 0, "x=1&y=2"},
                      ReadCase{"SemicolonInsideValueKept", "[a]\nk=v ; note\n", "a", "k", "", 0, "v ; note"},
                      ReadCase{"EnclosingQuotesDropped", "[a]\nk=\" padded \"\n", "a", "k", "", 0, " padded "},
                      ReadCase{"LoneQuoteKept", "[a]\nk=\"abc\n", "a", "k", "", 0, "\"abc"},
                      ReadCase{"EmptyValueIsNotMissing", "[a]\nk=\n", "a", "k", "D", 0, ""},
                      ReadCase{"MissingFile", std::nullopt, "a", "k", "D", 0, "D"},
                      ReadCase{"MissingSection", "[a]\nk=v\n", "b", "k", "D", 0, "D"},
                      ReadCase{"MissingKey", "[a]\nk=v\n", "a", "j", "D", 0, "D"},
                      ReadCase{"KeyOfNextSectionNotSeen", "[a]\nx=1\n[b]\nk=v\n", "a", "k", "D", 0, "D"},
                      ReadCase{"BufferCutsValue", "[a]\nk=abcdef\n", "a", "k", "", 4, "abc"},
                      ReadCase{"BufferJustLargeEnough", "[a]\nk=abcdef\n", "a", "k", "", 7, "abcdef"},
                      ReadCase{"BufferOneShort", "[a]\nk=abcdef\n", "a", "k", "", 6, "abcde"},
                      ReadCase{"BufferCutsDefaultToo", "[a]\n", "a", "k", "defaultvalue", 4, "def"},
                      ReadCase{"BufferCutsCharactersNotBytes", "[a]\nk=àèìòù\n", "a", "k", "", 4, "àèì"},
                      ReadCase{"CrLfFile", "[a]\r\nk=v\r\nj=w\r\n", "a", "k", "", 0, "v"},
                      ReadCase{"NoFinalLineEnding", "[a]\nk=v", "a", "k", "", 0, "v"},
                      ReadCase{"Utf8Value", "[a]\nk=Città €\n", "a", "k", "", 0, "Città €"},
                      ReadCase{"Utf8ByteOrderMark", "\xEF\xBB\xBF[a]\nk=v\n", "a", "k", "", 0, "v"},
                      ReadCase{"Windows1252Value", "[a]\nk=Citt\xE0 \x80\n", "a", "k", "", 0, "Città €"},
                      ReadCase{"MalformedLinesSkipped", "[a]\ngarbage line\n=no key\nk=v\n", "a", "k", "", 0, "v"},
                      ReadCase{"BinaryGarbageSkipped", QByteArray("[a]\n\x00\xFF\xFE=\x01\n\x00\nk=v\n", 16), "a", "k",
                               "", 0, "v"},
                      ReadCase{"KeysBeforeAnySectionIgnored", "k=orphan\n[a]\nj=1\n", "a", "k", "D", 0, "D"},
                      ReadCase{"BrokenHeaderDoesNotLeakKeys", "[a]\nj=1\n[b\nk=2\n", "a", "k", "D", 0, "D"},
                      ReadCase{"EmptyFile", "", "a", "k", "D", 0, "D"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    // Without a value no file exists beforehand, and write has to create it.
    std::optional<QByteArray> before;
    const char* section;
    const char* key;
    QString value;
    // The whole file, so encoding and line ends are checked too. "perché €" fits the code page and
    // goes in as E9 and 80 beside the old E0. "Łódź" does not fit, so the whole file turns to
    // UTF-8, "città" included. In the mixed cases the code page reads C3 A8 as the two characters
    // Ã and ¨, which is why the section is asked for as C3 83 C2 A8, their UTF-8 form.
    QByteArray after;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class IniFileWriteTest : public IniFileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(IniFileWriteTest, RewritesOnlyWhatChanges) {
    const WriteCase& c = GetParam();
    if (c.before)
        put(*c.before);
    IniFile ini(path());
    ASSERT_TRUE(ini.write(QString::fromUtf8(c.section), QString::fromUtf8(c.key), c.value));
    EXPECT_EQ(contents(), c.after);
    // Reading trims blanks around a value, so what comes back is compared with the trimmed text.
    EXPECT_EQ(ini.read(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.value.trimmed());
}

// A new key goes after the last entry of its section, ahead of the blank line and comment that
// lead to the next: in AppendsAtEndOfSection k=v follows x=1 and "; about b" stays with [b]. A new
// section goes at the end after a blank line. Line ends follow the file, CR LF included, and a
// last line without one stays so. Only the first of two equal keys is replaced, the one that read
// finds. A broken header such as "[a" does not count as section a, so a proper one is added.
INSTANTIATE_TEST_SUITE_P(
    , IniFileWriteTest,
    ::testing::Values(
        WriteCase{"CreatesFile", std::nullopt, "Ver", "AggiornamentoContabilita", "049.2",
                  "[Ver]\nAggiornamentoContabilita=049.2\n"},
        WriteCase{"ReplacesInPlaceKeepingComments", "; head\n[A]\nK=old\n; c\nz=1\n", "a", "k", "new",
                  "; head\n[A]\nK=new\n; c\nz=1\n"},
        WriteCase{"AppendsAtEndOfSection", "[a]\nx=1\n\n; about b\n[b]\ny=2\n", "A", "k", "v",
                  "[a]\nx=1\nk=v\n\n; about b\n[b]\ny=2\n"},
        WriteCase{"AppendsNewSectionAtEnd", "[a]\nx=1\n", "b", "k", "v", "[a]\nx=1\n\n[b]\nk=v\n"},
        WriteCase{"KeepsCrLf", "[a]\r\nx=1\r\n", "a", "k", "v", "[a]\r\nx=1\r\nk=v\r\n"},
        WriteCase{"KeepsCrLfInNewSection", "[a]\r\nx=1\r\n", "b", "k", "v", "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n"},
        WriteCase{"KeepsMissingFinalLineEnding", "[a]\nx=1", "a", "k", "v", "[a]\nx=1\nk=v"},
        WriteCase{"ReplacesOnlyFirstDuplicate", "[a]\nk=1\nk=2\n", "a", "k", "3", "[a]\nk=3\nk=2\n"},
        WriteCase{"KeepsMalformedLines", "[a]\ngarbage\nk=1\n", "a", "k", "2", "[a]\ngarbage\nk=2\n"},
        WriteCase{"ValueWithEquals", "[a]\n", "a", "k", "x=1", "[a]\nk=x=1\n"},
        WriteCase{"Windows1252StaysWindows1252", "[a]\nk=citt\xE0\n", "a", "j", "perché €",
                  "[a]\nk=citt\xE0\nj=perch\xE9 \x80\n"},
        WriteCase{"Windows1252FileBecomesUtf8RatherThanLoseText", "[a]\nk=citt\xE0\n", "a", "j", "Łódź",
                  "[a]\nk=città\nj=Łódź\n"},
        // The code page decided the file because of one byte UTF-8 refuses; once that line is rewritten, the rest
        // would read as UTF-8 and rename the section: the file goes to UTF-8 with a mark, every line as it was.
        WriteCase{"MixedFileReadsTheSameAfterItsLastCodePageByteIsRewritten", "[Soc\xC3\xA8]\nk=1\nv=caff\xE8\n",
                  "Soc\xC3\x83\xC2\xA8", "v", "x", "\xEF\xBB\xBF[Soc\xC3\x83\xC2\xA8]\nk=1\nv=x\n"},
        WriteCase{"MixedFileStaysInTheCodePageWhileItCan", "[Soc\xC3\xA8]\nk=1\nv=caff\xE8\n", "Soc\xC3\x83\xC2\xA8",
                  "k", "2", "[Soc\xC3\xA8]\nk=2\nv=caff\xE8\n"},
        WriteCase{"KeepsByteOrderMark", "\xEF\xBB\xBF[a]\nk=1\n", "a", "k", "2", "\xEF\xBB\xBF[a]\nk=2\n"},
        WriteCase{"KeepsByteOrderMarkOfWindows1252File", "\xEF\xBB\xBF[a]\nk=citt\xE0\n", "a", "k", "perché",
                  "\xEF\xBB\xBF[a]\nk=perch\xE9\n"},
        WriteCase{"BrokenHeaderNotReused", "[a\nk=1\n", "a", "k", "2", "[a\nk=1\n\n[a]\nk=2\n"}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST_F(IniFileTest, RefusesWhatWouldChangeTheFileStructure) {
    const QByteArray before = "[password]\nAPREX=0\n";
    put(before);
    IniFile ini(path());
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // Each of these would be read back as something else. A line break in a value or key starts a
    // new line: the first case would add a second header and a key APREY. A ']' would close the
    // header early, a leading ';' would turn the entry into a comment, and a leading '[' would
    // make it look like a header. Empty names are refused as well.
    for (const Case& c : {Case{"password", "k", "v\n[password]\nAPREY=1"}, Case{"password", "k", "v\rAPREY=1"},
                          Case{"password", "APREX=1\nk", "v"}, Case{"pass]word", "k", "v"}, Case{"password", "", "v"},
                          Case{"", "k", "v"}, Case{"password", ";k", "v"}, Case{"password", "[k]", "v"}}) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key + " / " + c.value);
        EXPECT_FALSE(ini.write(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value)));
        EXPECT_EQ(contents(), before);
    }
}

TEST_F(IniFileTest, WriteFailuresAreReportedAndLeaveTheFileWhole) {
    // Comes before the calls under test and lasts until the end of the function; without it root
    // would pass every check and the writes would succeed.
    PermissionsEnforced enforced;
    // An ordinary file, so that plainfile/x.ini asks for a folder where none can be made.
    put("", QStringLiteral("plainfile"));
    QDir(dir_.path()).mkdir(QStringLiteral("readonly"));
    put("[a]\nk=1\n", QStringLiteral("readonly/ro.ini"));
    // The folder can be listed and entered but not written to. The right is taken away only after
    // ro.ini is in it, as put would fail afterwards.
    QFile::setPermissions(path(QStringLiteral("readonly")), QFile::ReadOwner | QFile::ExeOwner);
    // The folder around this file is writable, so renaming a new file over it would be allowed;
    // write has to respect the file's own permission.
    put("[a]\nk=1\n", QStringLiteral("readonly.ini"));
    QFile::setPermissions(path(QStringLiteral("readonly.ini")), QFile::ReadOwner);
    put("[a]\nk=1\n", QStringLiteral("unreadable.ini"));
    QFile::setPermissions(path(QStringLiteral("unreadable.ini")), QFile::WriteOwner);

    for (const char* name :
         {"missing/dir/x.ini", "plainfile/x.ini", "readonly/ro.ini", "readonly/new.ini", "readonly.ini"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IniFile(path(QString::fromUtf8(name))).write("a", "k", "2"));
    }
    EXPECT_EQ(contents(QStringLiteral("readonly/ro.ini")), "[a]\nk=1\n");
    EXPECT_EQ(contents(QStringLiteral("readonly.ini")), "[a]\nk=1\n");
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("readonly/new.ini"))));
    // The failed attempts must leave no helper file behind in the folder either.
    EXPECT_EQ(QDir(path(QStringLiteral("readonly"))).entryList(QDir::Files), QStringList{"ro.ini"});

    // A file that exists but cannot be read must not be replaced by one holding only the new key.
    EXPECT_FALSE(IniFile(path(QStringLiteral("unreadable.ini"))).write("a", "j", "2"));
    // Refused because the file exists but its keys cannot be known. A file that does not exist is
    // different: there removeKey succeeds.
    EXPECT_FALSE(IniFile(path(QStringLiteral("unreadable.ini"))).removeKey("a", "k"));
    // Gives the read right back first, otherwise contents would return its marker and not the
    // file.
    QFile::setPermissions(path(QStringLiteral("unreadable.ini")), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(contents(QStringLiteral("unreadable.ini")), "[a]\nk=1\n");

    // Restores the write right, without which the temporary folder could not delete ro.ini when
    // the test ends.
    QFile::setPermissions(path(QStringLiteral("readonly")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Text the class cannot tell the lines of is said to be unreadable and left as it is, never mixed with a line of
// another encoding or line end.
TEST_F(IniFileTest, AFileItCannotReadIsToldAndNeverRewritten) {
    // A literal's bytes without its closing NUL, NULs inside kept.
    const auto bytes = []<size_t N>(const char(&s)[N]) { return QByteArray(s, N - 1); };
    // UTF-16 with or without a mark, a lone CR as line end and a run of NULs are refused. CR CR LF
    // still has an LF to separate the lines, so it counts as readable.
    const struct {
        const char* name;
        QByteArray bytes;
        bool readable;
    } cases[] = {
        {"Utf16", bytes("\xFF\xFE[\0a\0]\0\r\0\n\0k\0=\0v\0"), false},
        {"Utf16WithoutMark", bytes("[\0a\0]\0\n\0k\0=\0v\0"), false},
        {"CarriageReturnAlone", "[a]\rk=v\r", false},
        {"ZeroBytes", QByteArray(64, '\0'), false},
        {"CrLf", "[a]\r\nk=v\r\n", true},
        {"ConvertedTwice", "[a]\r\r\nk=v\r\r\n", true},
        {"Empty", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.bytes);
        IniFile ini(path());
        EXPECT_EQ(ini.readable(), c.readable);
        EXPECT_EQ(ini.write("a", "j", "w"), c.readable);
        // The readable files have just been changed by write, so only the refused ones are
        // compared with their first bytes.
        if (!c.readable) {
            EXPECT_EQ(contents(), c.bytes);
        }
    }
    EXPECT_TRUE(IniFile(path(QStringLiteral("missing.ini"))).readable()) << "a missing file is no unreadable one";
}

TEST_F(IniFileTest, RewriteLeavesNoTemporaryFileAndKeepsPermissions) {
    put("[a]\nk=1\n");
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QFile::setPermissions(path(), mode);
    ASSERT_TRUE(IniFile(path()).write("a", "k", "2"));
    // Hidden files are listed too, so a temporary file whose name starts with a dot would show up.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.ini"});
    // The mask keeps the owner, group and other bits. It leaves out Qt's "user" bits, which
    // describe what the current user may do and were not part of `mode`.
    EXPECT_EQ(QFile::permissions(path()) & 0x7077, mode & 0x7077);
}

TEST_F(IniFileTest, ResolvesItsPathWithoutRegardToCase) {
    QDir(dir_.path()).mkpath(QStringLiteral("Dati/Ini"));
    put("[Ver]\nAggiornamentoContabilita=049.2\n", QStringLiteral("Dati/Ini/Ini.ini"));
    // Folders, file name, section and key all differ in case from what is on disk, and backslashes
    // separate the last parts as in a Windows path.
    IniFile ini(dir_.path() + QStringLiteral("/DATI\\INI\\INI.INI"));
    EXPECT_EQ(ini.read("VER", "AGGIORNAMENTOCONTABILITA"), "049.2");
    ASSERT_TRUE(ini.write("Tempo", "Secondi", "3"));
    EXPECT_EQ(contents(QStringLiteral("Dati/Ini/Ini.ini")),
              "[Ver]\nAggiornamentoContabilita=049.2\n\n[Tempo]\nSecondi=3\n");
    // The write must land in the existing Ini.ini; a second file named INI.INI beside it would be
    // a failure.
    EXPECT_EQ(QDir(path(QStringLiteral("Dati/Ini"))).entryList(QDir::Files), QStringList{"Ini.ini"});
}

TEST_F(IniFileTest, SeesChangesMadeByOthersBetweenCalls) {
    put("[a]\nk=1\n");
    // One object serves the whole test: it must look at the disk on every call, so a value kept
    // from the first read would fail the second. Once the file is gone the default is returned.
    IniFile ini(path());
    ASSERT_EQ(ini.read("a", "k"), "1");
    put("[a]\nk=2\n");
    EXPECT_EQ(ini.read("a", "k"), "2");
    QFile::remove(path());
    EXPECT_EQ(ini.read("a", "k", "gone"), "gone");
}

TEST_F(IniFileTest, ListsSectionsAndKeysOnceInFileOrder) {
    put("[Config]\nB=1\nA=2\nb=3\n[Archivi]\nx=1\n[CONFIG]\nC=4\n");
    IniFile ini(path());
    EXPECT_EQ(ini.sections(), (QStringList{"Config", "Archivi"}));
    // "b" repeats "B", and the first spelling is the one listed. C stands in the second [CONFIG],
    // which read does not look at either, so it is neither listed nor found by hasKey.
    EXPECT_EQ(ini.keys("config"), (QStringList{"B", "A"}));
    EXPECT_TRUE(ini.keys("missing").isEmpty());
    EXPECT_TRUE(ini.hasKey("CONFIG", "a"));
    EXPECT_FALSE(ini.hasKey("config", "c"));
}

TEST_F(IniFileTest, RemovesEveryCopyOfAKeyOrSection) {
    put("; keep\n[a]\nk=1\nj=2\nK=3\n[b]\nk=4\n[A]\n; gone with it\nz=5\n");
    IniFile ini(path());
    // Both k=1 and K=3 go, since leaving the second would make it the value found from then on.
    // The k of [b] is not touched.
    ASSERT_TRUE(ini.removeKey("A", "k"));
    EXPECT_FALSE(ini.hasKey("a", "k"));
    EXPECT_EQ(contents(), "; keep\n[a]\nj=2\n[b]\nk=4\n[A]\n; gone with it\nz=5\n");
    // Takes [a] and the later [A] with everything in them, comments included. The comment ahead of
    // the first header belongs to no section and stays.
    ASSERT_TRUE(ini.removeSection("a"));
    EXPECT_EQ(contents(), "; keep\n[b]\nk=4\n");
    // Having nothing to remove counts as success, and the file stays as it is.
    EXPECT_TRUE(ini.removeSection("missing"));
    EXPECT_EQ(contents(), "; keep\n[b]\nk=4\n");

    // The same holds for a missing file, which must not be created just to remove something from
    // it.
    IniFile absent(path(QStringLiteral("absent.ini")));
    EXPECT_TRUE(absent.removeKey("a", "k"));
    EXPECT_TRUE(absent.removeSection("a"));
    EXPECT_FALSE(QFile::exists(absent.path()));
}

// Windows-1252 assigns no character to five byte values, 81, 8D, 8F, 90 and 9D. They must survive
// the round trip as well, or rewriting a file would damage bytes nobody asked to change.
TEST(TextCodec, Windows1252RoundTripsEveryByte) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(platform::toWindows1252(platform::fromWindows1252(all)), all);
    EXPECT_EQ(platform::fromWindows1252("\x80\x8A\x9F\xE0\xFF"), QString::fromUtf8("€ŠŸàÿ"));
}

TEST(TextCodec, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // Starts as true, so the false seen below must have been set by the call.
    bool lossless = true;
    // Ł, ź and the emoji each give one '?', though the emoji takes two units in a QString; ó
    // becomes F3 and € becomes 80. The expected literal is split because a 'd' right after \xF3
    // would be read as a further hex digit.
    EXPECT_EQ(platform::toWindows1252(QString::fromUtf8("Łódź 😀 €"), &lossless), QByteArray("?\xF3"
                                                                                            "d? ? \x80"));
    EXPECT_FALSE(lossless);
    EXPECT_TRUE(platform::fitsWindows1252(QString::fromUtf8("perché € ß")));
    EXPECT_FALSE(platform::fitsWindows1252(QString::fromUtf8("Ł")));
}

} // namespace
