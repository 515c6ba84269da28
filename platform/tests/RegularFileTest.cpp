// The door to the files of a shared folder, over what may be planted there in place of a regular file.
#include "platform/RegularFile.h"
#include "testing/PlantedFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using testing_support::Planted;

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir().mkpath(folder()));
    }
    QString folder() const { return dir_.filePath(QStringLiteral("cartella")); }
    QString in(const QString& name) const { return folder() + u'/' + name; }
    QString outside() const { return dir_.filePath(QStringLiteral("id_privata")); }
    static void put(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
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
        EXPECT_FALSE(r.ok()) << k.name;
        EXPECT_TRUE(r.refused) << k.name;
        EXPECT_FALSE(r.missing) << k.name;
        EXPECT_TRUE(r.bytes.isEmpty()) << k.name;
        EXPECT_TRUE(r.error.contains(name)) << k.name << ": " << r.error.toStdString();
    }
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
    ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0640), 0);
    EXPECT_EQ(platform::writeFile(name, "nuovo"), QString());
    EXPECT_EQ(platform::readFile(name, 100).bytes, "nuovo");
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(platform::writeFile(in(QStringLiteral("nuovo.txt")), "x"), QString());
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("Ini.ini"), QStringLiteral("nuovo.txt")}))
        << "no temporary file is left behind";
}

// A write killed before its rename leaves its temporary file: the next write of that name removes it once it is
// older than any write lasts, and keeps one that may be another program's write under way.
TEST_F(RegularFileTest, AWriteRemovesTheStaleTemporaryFilesOfItsName) {
    const QString name = in(QStringLiteral("Ini.ini"));
    put(name, "vecchio");
    const QString vecchio = in(QStringLiteral(".Ini.ini.k3j9a")), recente = in(QStringLiteral(".Ini.ini.zz81")),
                  altro = in(QStringLiteral(".Altro.ini.k3j9a"));
    for (const QString& t : {vecchio, recente, altro})
        put(t, "mezzo");
    const QDateTime ora = QDateTime::currentDateTime();
    for (const QString& t : {vecchio, altro}) {
        QFile f(t);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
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
        const QString name = QStringLiteral("Immagini/p") + QString::number(planted.size());
        testing_support::plant(in(name), k.kind, outside());
        planted << name;
    }
    const QString to = dir_.filePath(QStringLiteral("copia"));
    QStringList leftOut;
    EXPECT_EQ(platform::copyTree(folder(), to, &leftOut), QString());
    EXPECT_EQ(leftOut, planted);
    EXPECT_EQ(platform::readFile(to + QStringLiteral("/Cont32.mdb"), 100).bytes, "dati");
    EXPECT_EQ(platform::readFile(to + QStringLiteral("/Immagini/logo.png"), 100).bytes, "png");
    EXPECT_EQ(platform::listFiles(to + QStringLiteral("/Immagini")), QStringList{QStringLiteral("logo.png")});
    EXPECT_EQ(QDir(to + QStringLiteral("/Immagini")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("logo.png")});
    EXPECT_TRUE(testing_support::privateUnchanged(outside()));

    testing_support::plant(in(QStringLiteral("l")), Planted::LinkOutside, outside());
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
    EXPECT_EQ(platform::listFiles(folder(), {QStringLiteral("*.mod")}),
              QStringList({QStringLiteral("D.MOD"), QStringLiteral("a.mod")}));
    EXPECT_EQ(platform::listFolders(folder()), QStringList{QStringLiteral("f.mod")});
}

} // namespace
