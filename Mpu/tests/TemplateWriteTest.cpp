/*
 * Builds template files as lists of lines, loads them with loadTemplate and compares what
 * templateBytes or saveTemplate gives back. The lists from header, field, frame and image are
 * joined in file order with the entries of Markers, turned into bytes and written to a temporary
 * directory. Loading and saving return a value that is false on success and otherwise carries an
 * error number, so ASSERT_FALSE means the call worked. Round trips use the Designer reading, which
 * refuses some files that the default reading accepts.
 */
#include "Mpu/LayoutTemplate.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using tamrisk::LayoutTemplate;

QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The file is closed when f goes out of scope, so the bytes are on disk before the caller loads
// the returned path.
QString write(const QDir& dir, const QByteArray& bytes, const QString& name = QStringLiteral("t.mod")) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}

// A header of 51 lines with the given rows start (line 8), background flag (line 11) and continuation text.
QStringList header(const QString& yInizio = QStringLiteral(" 100 "), const QString& flag = QStringLiteral(" 0 "),
                   const QString& seguePag = QStringLiteral("segue")) {
    // List indexes are one less than the line numbers: the rows start is l[7], the flag l[10] and
    // the continuation text l[11].
    QStringList l{QStringLiteral("FATTURA"),
                  {},
                  QStringLiteral("C:\\scan.jpg"),
                  QStringLiteral("210"),
                  QStringLiteral("297"),
                  QStringLiteral("0"),
                  QStringLiteral("0"),
                  yInizio,
                  QStringLiteral(" 250 "),
                  QStringLiteral(" 5 "),
                  flag,
                  seguePag,
                  QStringLiteral(" 0 ")};
    while (l.size() < 51)
        l << QString();
    return l;
}

// A field record has 12 lines: an empty opening line, the name, nine values and an empty closing
// line. Numbers carry a leading blank in the sign's place, and bold is written as " 0" or "-1".
QStringList field(const QString& nome, const QString& x = QStringLiteral(" 10"),
                  const QString& bold = QStringLiteral(" 0")) {
    return {{},
            nome,
            QStringLiteral("Testo"),
            QStringLiteral("$$$$$"),
            x,
            QStringLiteral(" 20"),
            QStringLiteral("Arial"),
            QStringLiteral(" 10"),
            bold,
            QStringLiteral("$$$$$"),
            QStringLiteral("descr"),
            {}};
}

// A frame record has 14 lines and, unlike a field or an image, no empty closing line. The border
// is its twelfth line and is written without the leading blank that the other numbers have.
QStringList frame(const QString& nome, const QString& bordo) {
    return {{},
            nome,
            QStringLiteral("Totale"),
            QStringLiteral(" 20"),
            QStringLiteral(" 30"),
            QStringLiteral("Arial"),
            QStringLiteral(" 8"),
            QStringLiteral(" 0"),
            QStringLiteral("d"),
            QStringLiteral(" 10"),
            QStringLiteral(" 40"),
            bordo,
            QStringLiteral(" 0"),
            QStringLiteral(" 12")};
}

// An image record has 9 lines, with its two empty lines at the start and the end.
QStringList image(const QString& nome) {
    return {{},
            nome,
            QStringLiteral(" 10.5"),
            QStringLiteral(" 11.5"),
            QStringLiteral("logo"),
            QStringLiteral(" 20"),
            QStringLiteral(" 30"),
            QStringLiteral(" 0"),
            {}};
}

// The last line gets its CRLF too, so splitting the result on CRLF yields one extra empty piece at
// the end.
QByteArray bytes(const QStringList& lines) {
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// In file order these close the fields, the frames and the images. Tests pick single entries by
// index to end a file early or to put records between two markers.
const QStringList Markers{QStringLiteral("FINECAMPI"), QStringLiteral("FINECORNICI"), QStringLiteral("FINEIMMAGINI")};

// Byte equality can hold because the input already uses the forms the writer produces: " .5" and
// "-.25" without a zero, "-1" for bold, and a border of "1.3" with no leading blank.
TEST(TemplateWriting, WrittenFileReadsBackToTheSameBytes) {
    QTemporaryDir dir;
    const QStringList lines =
        header() + field(QStringLiteral("NumeroDoc"), QStringLiteral(" .5"), QStringLiteral("-1")) +
        field(QStringLiteral("Città"), QStringLiteral("-.25")) + QStringList{Markers[0]} +
        frame(QStringLiteral("f1"), QStringLiteral("1.3")) + frame(QStringLiteral("f2"), QStringLiteral("2.5")) +
        QStringList{Markers[1]} + image(QStringLiteral("logo.jpg")) + QStringList{Markers[2]};
    QByteArray original = bytes(lines);
    original.replace("Citt\xc3\xa0", "Citt\xe0"); // the file is Windows-1252
    const QString path = write(QDir(dir.path()), original);
    LayoutTemplate t;
    ASSERT_FALSE(tamrisk::loadTemplate(path, t, tamrisk::Lettura::Designer));
    // Checks the decoding by itself: the single byte E0 has to arrive as one accented letter,
    // which the byte comparison below would not prove.
    EXPECT_EQ(t.campi.at(1).Nome, QStringLiteral("Città"));
    EXPECT_EQ(tamrisk::templateBytes(t), original);
}

TEST(TemplateWriting, ShippedTemplateRoundTripsByteForByte) {
    const QString path = testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KJORDFOR.mod");
    LayoutTemplate t;
    ASSERT_FALSE(tamrisk::loadTemplate(path, t, tamrisk::Lettura::Designer));
    // Its empty continuation text reads as the default text, which the next save writes.
    QList<QByteArray> lines = readAll(path).split('\n');
    ASSERT_EQ(lines[11], "\r");
    lines[11] = "segue su pagina successiva\r";
    EXPECT_EQ(tamrisk::templateBytes(t), lines.join('\n'));
}

// Both lists hold lines without their endings; bytes adds them to the input, and the comparison
// splits the output again.
struct RoundTrip {
    const char* name;
    QStringList in;
    QStringList out; // what the next save writes
};

TEST(TemplateWriting, EdgeCasesOfTheFormat) {
    // Input that is already in written form comes back unchanged, while other accepted spellings
    // are normalised: "120,5" is read up to the comma and saved as " 120 ". The border differs
    // from the other numbers, as " .5" comes back as "0.5". In the lower-case case, "finecampi"
    // stands where the empty opening line of field B belongs; mid(2) drops the blank and name that
    // field("x") would add, so the text is read as an opening line and saved as an empty one.
    const RoundTrip cases[] = {
        {"header_only_gets_its_markers", header(), header() + Markers},
        {"ends_after_fields_marker", header() + field("A") + QStringList{Markers[0]}, header() + field("A") + Markers},
        {"ends_after_a_frame_without_marker", header() + QStringList{Markers[0]} + frame("f", "1"),
         header() + QStringList{Markers[0]} + frame("f", "1") + QStringList{Markers[1], Markers[2]}},
        {"point_five_and_minus_quarter", header() + field("A", " 0.5") + field("B", "-0.25") + Markers,
         header() + field("A", " .5") + field("B", "-.25") + Markers},
        {"comma_ends_the_number", header("120,5") + Markers, header(" 120 ") + Markers},
        {"half_millimetre_rows_start", header(" 120.5") + Markers, header(" 120.5 ") + Markers},
        {"bold_one_or_two_is_true", header() + field("A", " 1", " 1") + field("B", " 1", " 2") + Markers,
         header() + field("A", " 1", "-1") + field("B", " 1", "-1") + Markers},
        {"frame_border_keeps_its_zero", header() + QStringList{Markers[0]} + frame("f", " .5") + Markers.mid(1),
         header() + QStringList{Markers[0]} + frame("f", "0.5") + Markers.mid(1)},
        {"empty_continuation_text", header(" 100 ", " 0 ", "") + Markers,
         header(" 100 ", " 0 ", "segue su pagina successiva") + Markers},
        {"lower_case_marker_is_a_record_opening",
         header() + field("A") + QStringList{"finecampi", "B"} + field("x").mid(2) + Markers,
         header() + field("A") + field("B") + Markers},
        {"background_shown", header(" 100 ", "1") + Markers, header(" 100 ", " 1 ") + Markers},
    };
    for (const RoundTrip& c : cases) {
        QTemporaryDir dir;
        const QString path = write(QDir(dir.path()), bytes(c.in));
        LayoutTemplate t;
        ASSERT_FALSE(tamrisk::loadTemplate(path, t, tamrisk::Lettura::Designer)) << c.name;
        // Comparing lists of lines makes a failure show the line that differs. The added empty
        // string matches the piece after the final CRLF.
        EXPECT_EQ(QString::fromLatin1(tamrisk::templateBytes(t)).split("\r\n"), (c.out + QStringList{QString()}))
            << c.name;
    }
}

TEST(TemplateWriting, DeletedSlotsAreLeftOutAndTheRestCloseUp) {
    QTemporaryDir dir;
    const QString path = write(QDir(dir.path()), bytes(header() + field("A") + field("B") + field("C") + Markers));
    LayoutTemplate t;
    ASSERT_FALSE(tamrisk::loadTemplate(path, t, tamrisk::Lettura::Designer));
    // An empty name marks the slot as deleted, while the entry itself stays in campi until the
    // file is saved and loaded again.
    t.campi[1].Nome.clear();
    ASSERT_FALSE(tamrisk::saveTemplate(path, t));
    // Loading into the same object also shows that old entries are replaced: A and C remain, with
    // C moved from index 2 to 1.
    ASSERT_FALSE(tamrisk::loadTemplate(path, t, tamrisk::Lettura::Designer));
    ASSERT_EQ(t.campi.size(), 2u);
    EXPECT_EQ(t.campi[1].Nome, QStringLiteral("C"));
}

TEST(TemplateWriting, DesignerRefusesWhatItCannotHold) {
    QStringList many = header();
    // The loop makes F0 to F100, one field more than the 100 that the Designer reading can hold.
    for (int i = 0; i < 101; ++i)
        many += field(QStringLiteral("F%1").arg(i));
    struct Case {
        const char* name;
        QStringList lines;
        int error;
    } cases[] = {{"a_101st_field", many, 9}, {"background_flag_3", header(" 100 ", " 3 ") + Markers, 380}};
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = write(QDir(dir.path()), bytes(c.lines));
        LayoutTemplate t;
        const auto error = tamrisk::loadTemplate(path, t, tamrisk::Lettura::Designer);
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->number, c.error) << c.name;
        // The same file loads without error in the default reading, so both limits belong to the
        // Designer reading alone.
        EXPECT_FALSE(tamrisk::loadTemplate(path, t)) << c.name << ": the print job reads it";
    }
}

TEST(TemplateWriting, FailedSaveLeavesNoFileBehind) {
    QTemporaryDir dir;
    // The directory "missing" is not created, so the file cannot be opened for writing.
    const QString path = dir.filePath(QStringLiteral("missing/t.mod"));
    const auto error = tamrisk::saveTemplate(path, LayoutTemplate{});
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, 75);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(TemplateWriting, AFailedSaveLeavesTheOldLayoutWhole) {
    QTemporaryDir dir;
    const QString path = write(QDir(dir.path()), bytes(header() + field("A") + Markers));
    QFile vecchio(path);
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    const QByteArray prima = vecchio.readAll();
    vecchio.close();
    LayoutTemplate t;
    ASSERT_FALSE(tamrisk::loadTemplate(path, t, tamrisk::Lettura::Designer));
    // With the loaded field this makes 81, below the Designer's limit of 100. The 40-character
    // masks alone add 3200 bytes, which makes the new layout far larger than the old one.
    for (int i = 0; i < 80; ++i) {
        tamrisk::ModelloCampo c;
        c.Nome = QStringLiteral("F%1").arg(i);
        c.Maschera = QString(40, u'$');
        t.campi.push_back(c);
    }
    ASSERT_GT(tamrisk::templateBytes(t).size(), 4 * prima.size());

    // The disk takes no more than the old file's size: the new one cannot be written whole.
    rlimit limite{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limite), 0);
    // Only the soft limit is lowered. Keeping rlim_max lets the process raise the limit again
    // afterwards without special rights.
    const rlimit ridotto{rlim_t(prima.size() + 100), limite.rlim_max};
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, and saveTemplate can report it.
    const auto segnale = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &ridotto), 0);
    const auto errore = tamrisk::saveTemplate(path, t);
    // The limit and the signal handler apply to the whole process. They are restored before the
    // next assertion, because a failing ASSERT returns at once and would leave them in force for
    // later tests.
    setrlimit(RLIMIT_FSIZE, &limite);
    std::signal(SIGXFSZ, segnale);

    ASSERT_TRUE(errore);
    EXPECT_EQ(errore->number, 75);
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vecchio.readAll(), prima) << "the old layout is untouched";
    // Also catches a partly written second file beside the old one, which comparing the contents
    // would miss.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()})
        << "nothing left behind";
}

// recordNumber puts a blank in the sign's place and drops the zero before the point, so 0.5 gives
// " .5"; CstrX gives "0.5". Reading the record form back must return exactly the same double.
TEST(TemplateWriting, NumberForms) {
    struct Case {
        double v;
        const char* record;
        const char* cstrx;
    } cases[] = {{12.5, " 12.5", "12.5"}, {100, " 100", "100"},     {-1, "-1", "-1"},    {0, " 0", "0"},
                 {0.5, " .5", "0.5"},     {-0.25, "-.25", "-0.25"}, {1.3, " 1.3", "1.3"}};
    for (const Case& c : cases) {
        EXPECT_EQ(tamrisk::recordNumber(c.v), QString::fromLatin1(c.record)) << c.v;
        EXPECT_EQ(tamrisk::CstrX(c.v), QString::fromLatin1(c.cstrx)) << c.v;
        EXPECT_EQ(tamrisk::readNumber(tamrisk::recordNumber(c.v)), c.v) << c.v;
    }
}

} // namespace
