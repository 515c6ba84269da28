// The backup archive and its encryption: what goes in comes out byte for byte, and nothing damaged, forged or
// leading outside the extraction folder is ever written.
#include "tools/Orlevant/FileCipher.h"
#include "tools/Orlevant/ZipFolder.h"
#include "tools/Orlevant/tests/OrlevantWorld.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

using namespace orlevant;
using orlevant_test::snapshot;
using orlevant_test::writeFile;

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray pattern(qsizetype n) {
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = static_cast<char>((i * 131 + 7) & 0xff);
    return b;
}

// An archive with the given names, each holding "x", made with libzip as any other program could.
void forgeZip(const QString& path, const QStringList& names) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_TRUE(z);
    for (const QString& n : names) {
        zip_source_t* s = zip_source_buffer(z, "x", 1, 0);
        ASSERT_GE(zip_file_add(z, n.toUtf8().constData(), s, 0), 0) << n.toStdString();
    }
    ASSERT_EQ(zip_close(z), 0);
}

TEST(OrlevantCipher, RoundTripsEverySizeAroundTheChunk) {
    QTemporaryDir dir;
    for (const qsizetype size : {0, 1, 65535, 65536, 65537, 200000}) {
        const QString plain = dir.filePath(QStringLiteral("p")), enc = dir.filePath(QStringLiteral("e")),
                      back = dir.filePath(QStringLiteral("b"));
        writeFile(plain, pattern(size));
        ASSERT_TRUE(encryptFile(plain, enc, QStringLiteral("chiave"))) << size;
        EXPECT_TRUE(isEncrypted(enc));
        if (size >= 64) { // shorter runs turn up in any random bytes
            EXPECT_FALSE(readAll(enc).contains(pattern(64))) << "plain text in the file";
        }
        ASSERT_EQ(decryptFile(enc, back, QStringLiteral("chiave")), CipherResult::Ok) << size;
        EXPECT_EQ(readAll(back), pattern(size)) << size;
    }
}

TEST(OrlevantCipher, WrongPasswordDamageAndCutsAreRefusedWithNothingLeft) {
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("p")), enc = dir.filePath(QStringLiteral("e")),
                  back = dir.filePath(QStringLiteral("b"));
    writeFile(plain, pattern(150000));
    ASSERT_TRUE(encryptFile(plain, enc, QStringLiteral("chiave")));
    const QByteArray good = readAll(enc);

    EXPECT_EQ(decryptFile(enc, back, QStringLiteral("Chiave")), CipherResult::WrongPassword);
    EXPECT_FALSE(QFile::exists(back));

    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const auto flipped = [&good](qsizetype at) {
        QByteArray b = good;
        b[at] = static_cast<char>(b[at] ^ 1);
        return b;
    };
    QByteArray costs = good;
    costs[8 + 16 + 8 + 7] = static_cast<char>(0x7f); // an absurd memory cost
    // Header: magic 8, salt 16, costs 16, stream header 24, password check 32, checksum 32; then the chunks.
    const qsizetype header = 128;
    const Case cases[] = {
        {"a byte changed in the first chunk", flipped(header + 10)},
        {"a byte changed in the last chunk", flipped(good.size() - 100)},
        {"a byte of the salt changed", flipped(8)},
        {"a byte of the stream header changed", flipped(40)},
        {"a byte of the password check changed", flipped(64)},
        {"cut inside the header", good.left(100)},
        {"cut after the first chunk", good.left(good.size() - 20000)},
        {"cut at a chunk's end, final chunk missing", good.left(header + 65536 + 17)},
        {"bytes after the final chunk", good + "x"},
        {"forged costs", costs},
    };
    for (const Case& c : cases) {
        writeFile(enc, c.bytes);
        EXPECT_EQ(decryptFile(enc, back, QStringLiteral("chiave")), CipherResult::Damaged) << c.what;
        EXPECT_FALSE(QFile::exists(back)) << c.what;
    }
}

TEST(OrlevantCipher, BackupsOfTheFirstFormatStillRestore) {
    // "Cont32.mdb di prova\n" encrypted with "chiave" in the first format, which had no password check.
    const QByteArray first = QByteArray::fromHex(
        "5652424b43523031c3759d3715377e83facf98bee8845a9002000000000000000000000400000000217cfd84901272a74e955b5e480c"
        "d14388305e2a2237e8deba23cfcc199f598f23f8397527ebefdfc1e618be198fddc0e9524a6f6f77193c22fae05562");
    QTemporaryDir dir;
    const QString enc = dir.filePath(QStringLiteral("e")), back = dir.filePath(QStringLiteral("b"));
    writeFile(enc, first);
    EXPECT_TRUE(isEncrypted(enc));
    ASSERT_EQ(decryptFile(enc, back, QStringLiteral("chiave")), CipherResult::Ok);
    EXPECT_EQ(readAll(back), QByteArray("Cont32.mdb di prova\n"));
    QFile::remove(back);
    EXPECT_EQ(decryptFile(enc, back, QStringLiteral("altra")), CipherResult::WrongPasswordOrDamaged);
    EXPECT_FALSE(QFile::exists(back));
}

TEST(OrlevantZip, EntryNamesThatLeaveTheFolderAreNotSafe) {
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"Ditta/Cont32.mdb", true},
        {"Vuota/", true},
        {"a..b/c", true},
        {"../x", false},
        {"a/../../x", false},
        {"/etc/passwd", false},
        {"a\\..\\x", false},
        {"C:/x", false},
        {"a//b", false},
        {"./a", false},
        {"", false},
        {"a/\nb", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSafeEntryName(QString::fromUtf8(c.name)), c.safe) << c.name;
}

TEST(OrlevantZip, FolderRoundTripsByteForByteWithoutWorkFiles) {
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("W")), out = dir.filePath(QStringLiteral("out"));
    writeFile(src + QStringLiteral("/a/b/dati.mdb"), pattern(300000));
    writeFile(src + QStringLiteral("/uno.ini"), "[x]\n");
    writeFile(src + QStringLiteral("/a/lavoro.TMP"), "no");
    writeFile(src + QStringLiteral("/a/b/c.tmp2"), "no");
    QDir().mkpath(src + QStringLiteral("/vuota"));
    QDir().mkpath(out);
    const QString zip = dir.filePath(QStringLiteral("b.zip"));
    QString error;
    const auto leaveOut = [](const QString& name) {
        return name.endsWith(QStringLiteral(".tmp"), Qt::CaseInsensitive) || name.endsWith(QStringLiteral(".tmp2"));
    };
    ASSERT_TRUE(compressFolder(src, zip, leaveOut, {}, &error)) << error.toStdString();
    ASSERT_TRUE(extractArchive(zip, out, {}, &error)) << error.toStdString();
    auto expected = snapshot(src);
    expected.remove(QStringLiteral("a/lavoro.TMP"));
    expected.remove(QStringLiteral("a/b/c.tmp2"));
    EXPECT_EQ(snapshot(out), expected);
}

// The files are read when the archive is closed: a name replaced meanwhile by a link to a private file is refused,
// naming it, and nothing of that file reaches an archive.
TEST(OrlevantZip, AFileReplacedByALinkWhileTheFolderIsArchivedIsRefused) {
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("W")), zip = dir.filePath(QStringLiteral("b.zip"));
    const QString privato = dir.filePath(QStringLiteral("privato.txt"));
    writeFile(src + QStringLiteral("/a.ini"), "[a]\n");
    writeFile(src + QStringLiteral("/b.ini"), "[b]\n");
    writeFile(privato, "segreto");
    bool swapped = false;
    const auto swap = [&](const QString&, int) {
        if (swapped)
            return;
        swapped = true;
        QFile::remove(src + QStringLiteral("/b.ini"));
        ASSERT_TRUE(QFile::link(privato, src + QStringLiteral("/b.ini")));
    };
    QString error;
    bool refused = false;
    EXPECT_FALSE(compressFolder(src, zip, {}, swap, &error, &refused));
    ASSERT_TRUE(swapped) << "the progress is told before the files are read";
    EXPECT_TRUE(refused);
    EXPECT_EQ(error, QStringLiteral("il file ") + src + QStringLiteral("/b.ini è un collegamento ad un altro file: "
                                                                       "non viene letto"));
    EXPECT_FALSE(QFile::exists(zip));
}

TEST(OrlevantZip, ArchiveWithAParentEntryIsRefusedWithNothingWritten) {
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("b.zip")), out = dir.filePath(QStringLiteral("a/out"));
    forgeZip(zip, {QStringLiteral("buono.txt"), QStringLiteral("../fuori.txt")});
    QDir().mkpath(out);
    QList<ZipEntry> entries;
    QString error;
    EXPECT_FALSE(listArchive(zip, &entries, &error));
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_FALSE(extractArchive(zip, out, {}, &error));
    EXPECT_TRUE(QDir(out).isEmpty()) << "the safe entry was written before the check";
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a/fuori.txt"))));
}

TEST(OrlevantZip, DamagedDataFailsTheExtraction) {
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("W")), zip = dir.filePath(QStringLiteral("b.zip"));
    writeFile(src + QStringLiteral("/dati"), QByteArray(100000, 'a') + pattern(1000));
    QString error;
    ASSERT_TRUE(compressFolder(src, zip, {}, {}, &error));
    QByteArray bytes = readAll(zip);
    const qsizetype at = bytes.indexOf("dati") + 40; // inside the compressed data of the only entry
    bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
    writeFile(zip, bytes);
    const QString out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    EXPECT_FALSE(extractArchive(zip, out, {}, &error));
}

} // namespace
