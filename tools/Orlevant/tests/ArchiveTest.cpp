// The backup archive and its encryption: what goes in comes out byte for byte, and nothing damaged, forged or
// leading outside the extraction folder is ever written.
#include "tools/Orlevant/FileCipher.h"
#include "tools/Orlevant/ZipFolder.h"
#include "tools/Orlevant/tests/OrlevantWorld.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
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
    ASSERT_TRUE(extractArchive(zip, platform::HeldFolder(out), {}, &error)) << error.toStdString();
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

QStringList everythingIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A working folder with a company, and a private folder of its user outside it that holds files of the same names,
// each with a marker that no backup may ever hold.
struct Planted {
    QTemporaryDir dir;
    const QString w = dir.filePath(QStringLiteral("W")), privato = dir.filePath(QStringLiteral("privato"));
    const QString out = dir.filePath(QStringLiteral("out")), zip = out + QStringLiteral("/b.zip");
    Planted() {
        writeFile(w + QStringLiteral("/0.ini"), "[primo]\n"); // the first file read
        for (const char* name : {"/Cont32.mdb", "/Documenti/f1.pdf", "/Documenti/f2.pdf"}) {
            writeFile(w + QStringLiteral("/Ditta") + QLatin1String(name), QByteArray("della ditta ") + name);
            writeFile(privato + QLatin1String(name), "SEGRETO");
        }
        QDir().mkpath(out);
    }
    // Whether anything the archive holds carries the marker.
    bool markerInArchive() const {
        const QString back = dir.filePath(QStringLiteral("estratto"));
        QString error;
        if (!QFile::exists(zip) || !QDir().mkpath(back) || !extractArchive(zip, platform::HeldFolder(back), {}, &error))
            return false;
        const auto s = snapshot(back);
        return std::any_of(s.begin(), s.end(), [](const QByteArray& b) { return b.contains("SEGRETO"); });
    }
    void swapForLink(const QString& name, const QString& to) const {
        ASSERT_TRUE(QDir().rename(w + name, dir.filePath(QStringLiteral("spostata"))));
        ASSERT_TRUE(QFile::link(to, w + name));
    }
};

// Each listed folder (or file) swapped at the first file's opening, when the archive is being written: nothing of the
// private folder reaches the output, and the file met first beneath what was swapped is named.
TEST(OrlevantZip, WhatIsSwappedWhileTheArchiveIsWrittenIsRefusedAndNeverReachesIt) {
    const struct {
        const char* what;
        std::function<void(const Planted&)> swap;
        const char* refused; // the file named; null: nothing swapped, archived whole
        const char* because;
    } cases[] = {
        {"nothing swapped", {}, nullptr, nullptr},
        {"the documents' folder for a link",
         [](const Planted& p) {
             p.swapForLink(QStringLiteral("/Ditta/Documenti"), p.privato + QStringLiteral("/Documenti"));
         },
         "Ditta/Documenti/f1.pdf", " non viene letto: la cartella %1/Ditta/Documenti è stata sostituita nel frattempo"},
        {"the company's folder for a link, the documents' folder beneath it",
         [](const Planted& p) { p.swapForLink(QStringLiteral("/Ditta"), p.privato); }, "Ditta/Cont32.mdb",
         " non viene letto: la cartella %1/Ditta è stata sostituita nel frattempo"},
        {"the documents' folder for another folder of the same names",
         [](const Planted& p) {
             ASSERT_TRUE(
                 QDir().rename(p.w + QStringLiteral("/Ditta/Documenti"), p.dir.filePath(QStringLiteral("via"))));
             writeFile(p.w + QStringLiteral("/Ditta/Documenti/f1.pdf"), "SEGRETO");
             writeFile(p.w + QStringLiteral("/Ditta/Documenti/f2.pdf"), "SEGRETO");
         },
         "Ditta/Documenti/f1.pdf", " non viene letto: la cartella %1/Ditta/Documenti è stata sostituita nel frattempo"},
        // Moved away, not removed: a removed file's inode may go to the next file made.
        {"a file for another file",
         [](const Planted& p) {
             ASSERT_TRUE(
                 QFile::rename(p.w + QStringLiteral("/Ditta/Cont32.mdb"), p.dir.filePath(QStringLiteral("via"))));
             writeFile(p.w + QStringLiteral("/Ditta/Cont32.mdb"), "SEGRETO");
         },
         "Ditta/Cont32.mdb", " è stato sostituito nel frattempo: non viene letto"},
    };
    const auto noHook = qScopeGuard([] { platform::setBeforeFileOpenForTests({}); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Planted p;
        const auto listed = snapshot(p.w);
        bool swapped = false;
        platform::setBeforeFileOpenForTests([&](const QString&) {
            if (!std::exchange(swapped, true) && c.swap)
                c.swap(p);
        });
        QString error;
        bool refused = false;
        const bool ok = compressFolder(p.w, p.zip, {}, {}, &error, &refused);
        platform::setBeforeFileOpenForTests({});
        ASSERT_TRUE(swapped) << "no file was opened";
        EXPECT_FALSE(p.markerInArchive());
        if (!c.refused) {
            ASSERT_TRUE(ok) << error.toStdString();
            const QString back = p.dir.filePath(QStringLiteral("indietro"));
            QDir().mkpath(back);
            ASSERT_TRUE(extractArchive(p.zip, platform::HeldFolder(back), {}, &error)) << error.toStdString();
            EXPECT_EQ(snapshot(back), listed);
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(refused);
        EXPECT_EQ(error, QStringLiteral("il file ") + p.w + QLatin1Char('/') + QLatin1String(c.refused) +
                             QString::fromUtf8(c.because).replace(QStringLiteral("%1"), p.w));
        EXPECT_EQ(everythingIn(p.out), QStringList()) << "an archive, or its temporary file, was left";
    }
}

// A file is refused, named, by its size before anything of it is read: a sparse file of 64 GiB at the listing, one
// that grew past the limit between the listing and its reading when it is opened.
TEST(OrlevantZip, FilesOverTheLimitAreRefusedByTheirSizeBeforeTheyAreRead) {
    const struct {
        const char* what;
        qint64 listed, atOpening, limit;
        const char* over; // in the refusal; null: archived
    } cases[] = {
        {"a sparse file of 64 GiB", qint64(64) << 30, qint64(64) << 30, platform::cap::Copy, "16384 MB"},
        {"a file grown past the limit after the listing", 10, 2 << 20, 1 << 20, "1 MB"},
        {"a file of the limit exactly", 1 << 20, 1 << 20, 1 << 20, nullptr},
    };
    const auto noHook = qScopeGuard([] { platform::setBeforeFileOpenForTests({}); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString w = dir.filePath(QStringLiteral("W")), zip = dir.filePath(QStringLiteral("b.zip"));
        QDir().mkpath(w);
        QFile big(w + QStringLiteral("/grande.dat"));
        ASSERT_TRUE(big.open(QIODevice::ReadWrite));
        ASSERT_TRUE(big.resize(c.listed));
        platform::setBeforeFileOpenForTests([&](const QString&) { ASSERT_TRUE(big.resize(c.atOpening)); });
        QString error;
        bool refused = false;
        const bool ok = compressFolder(w, zip, {}, {}, &error, &refused, c.limit);
        platform::setBeforeFileOpenForTests({});
        if (!c.over) {
            EXPECT_TRUE(ok) << error.toStdString();
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(refused);
        EXPECT_EQ(error, QStringLiteral("il file ") + w +
                             QStringLiteral("/grande.dat è troppo grande per il backup (oltre ") +
                             QLatin1String(c.over) + QStringLiteral("): non viene letto"));
        EXPECT_FALSE(QFile::exists(zip));
    }
}

// An archive extracted into a folder that someone changes meanwhile: a folder of the extraction swapped for a link to
// a private folder after the first file is written. Nothing is ever written into the private folder.
TEST(OrlevantZip, ExtractionNeverWritesThroughAFolderSwappedForALink) {
    const struct {
        const char* what;
        const char* swapped; // relative to the extraction folder; null: nothing swapped
        bool extracted;
    } cases[] = {
        {"nothing swapped", nullptr, true},
        // Its files are written in the folder made by the extraction, wherever it now lies; the folder beneath it is
        // no longer reached.
        {"a folder of the archive", "Documenti", false},
        // Everything is written beneath the folder held, wherever it now lies.
        {"the extraction folder itself", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("W")), zip = dir.filePath(QStringLiteral("b.zip"));
        const QString out = dir.filePath(QStringLiteral("out")), privato = dir.filePath(QStringLiteral("privato"));
        for (const char* name : {"/Documenti/a.txt", "/Documenti/b.txt", "/Documenti/sub/c.txt", "/z.txt"})
            writeFile(src + QLatin1String(name), name);
        writeFile(privato + QStringLiteral("/mio.txt"), "dell'utente");
        QString error;
        ASSERT_TRUE(compressFolder(src, zip, {}, {}, &error)) << error.toStdString();
        QDir().mkpath(out);
        const platform::HeldFolder held(out);
        bool swapped = false;
        const auto swap = [&](const QString&, int) {
            if (!c.swapped || std::exchange(swapped, true))
                return;
            const QString at = out + (*c.swapped ? QLatin1Char('/') + QLatin1String(c.swapped) : QString());
            ASSERT_TRUE(QDir().rename(at, dir.filePath(QStringLiteral("spostata"))));
            ASSERT_TRUE(QFile::link(privato, at));
        };
        EXPECT_EQ(extractArchive(zip, held, swap, &error), c.extracted) << error.toStdString();
        EXPECT_EQ(swapped, c.swapped != nullptr);
        EXPECT_EQ(snapshot(privato).keys(), QStringList{QStringLiteral("mio.txt")});
        if (!c.swapped) {
            EXPECT_EQ(snapshot(out), snapshot(src));
        }
    }
}

// The archive's declared sizes are judged against the free space before anything is written.
TEST(OrlevantZip, AnArchiveLargerThanTheFreeSpaceIsRefusedWithNothingWritten) {
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("W")), zip = dir.filePath(QStringLiteral("b.zip"));
    const QString out = dir.filePath(QStringLiteral("out"));
    writeFile(src + QStringLiteral("/dati.mdb"), QByteArray(2500000, 'a'));
    QDir().mkpath(src + QStringLiteral("/vuota"));
    QString error;
    ASSERT_TRUE(compressFolder(src, zip, {}, {}, &error)) << error.toStdString();
    QDir().mkpath(out);
    const auto freeSpace = qScopeGuard([] { setFreeSpaceForTests(-1); });

    setFreeSpaceForTests(1000000);
    bool noSpace = false;
    EXPECT_FALSE(extractArchive(zip, platform::HeldFolder(out), {}, &error, &noSpace));
    EXPECT_TRUE(noSpace);
    EXPECT_EQ(error, QStringLiteral("spazio insufficiente sul disco della cartella ") + dir.path() +
                         QStringLiteral(": il backup richiede 3 MB, ne sono liberi 1 MB"));
    EXPECT_EQ(everythingIn(out), QStringList());

    setFreeSpaceForTests(3000000);
    EXPECT_TRUE(extractArchive(zip, platform::HeldFolder(out), {}, &error, &noSpace)) << error.toStdString();
    EXPECT_FALSE(noSpace);
    EXPECT_EQ(snapshot(out), snapshot(src));
}

// An entry that holds more than it declares (its declared sizes were what the free space was judged on) is cut off
// at its declared size: a small archive never fills the disk.
TEST(OrlevantZip, AnEntryIsNeverWrittenBeyondTheSizeItDeclares) {
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("b.zip")), out = dir.filePath(QStringLiteral("out"));
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_TRUE(z);
    const QByteArray zeros(4 << 20, '\0');
    ASSERT_GE(zip_file_add(z, "bomba", zip_source_buffer(z, zeros.constData(), zeros.size(), 0), 0), 0);
    ASSERT_EQ(zip_close(z), 0);
    // The uncompressed size, in the entry's local header and in the central directory, made 1000.
    QByteArray bytes = readAll(zip);
    const qsizetype central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_TRUE(bytes.startsWith(QByteArray("PK\x03\x04", 4)) && central > 0);
    for (const qsizetype at : {qsizetype(22), central + 24}) {
        ASSERT_EQ(bytes.mid(at, 4), QByteArray("\x00\x00\x40\x00", 4));
        bytes.replace(at, 4, QByteArray("\xe8\x03\x00\x00", 4));
    }
    writeFile(zip, bytes);
    QDir().mkpath(out);
    QString error;
    EXPECT_FALSE(extractArchive(zip, platform::HeldFolder(out), {}, &error));
    EXPECT_EQ(error, QStringLiteral("dimensione errata: bomba"));
    EXPECT_LE(QFileInfo(out + QStringLiteral("/bomba")).size(), 1000);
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
    EXPECT_FALSE(extractArchive(zip, platform::HeldFolder(out), {}, &error));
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
    EXPECT_FALSE(extractArchive(zip, platform::HeldFolder(out), {}, &error));
}

} // namespace
