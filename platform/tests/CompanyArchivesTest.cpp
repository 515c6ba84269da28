/*
 * Checks how a company's two archive entries are turned into paths and whether those paths may be
 * opened. The fixture builds a real folder tree with links leading out of the data folder, because
 * the verdict depends on what is on disk and not on the path text alone. A table of entries then
 * goes through companyArchives, and inDataFolder is tried directly with empty arguments.
 */
#include "platform/CompanyArchives.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A working folder with one company, and a private folder of the user's beside it.
class CompanyArchivesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        for (const char* d : {"W/Contabilita", "W/Ditta", "W/Altra", "privato/sub"})
            ASSERT_TRUE(QDir().mkpath(root.filePath(QString::fromLatin1(d))));
        // Opening for writing is enough to create each file; they stay empty.
        for (const char* f : {"W/Ditta/Cont32.mdb", "W/Ditta/Scad32.mdb", "W/Altra/Scad32.mdb", "privato/Cont32.mdb"})
            ASSERT_TRUE(QFile(root.filePath(QString::fromLatin1(f))).open(QIODevice::WriteOnly));
        ASSERT_TRUE(QFile::link(root.filePath("privato"), root.filePath("W/Collegata")));
        // A link inside an admitted company folder: for the system, Sotto/.. is privato, while
        // plain text cleaning would give W/Ditta.
        ASSERT_TRUE(QFile::link(root.filePath("privato/sub"), root.filePath("W/Ditta/Sotto")));
    }
    QString w() const { return root.filePath("W"); }
    // Only the path is used, as an argument and inside the messages; the file itself is never
    // created.
    QString ini() const { return root.filePath("W/Contabilita/Ditta.ini"); }
    QTemporaryDir root;
};

// The three-argument arg() fills all places in one pass, so a path holding something like %2 is
// not expanded again.
QString fuori(const QString& ini, const QString& archivio, const QString& dati) {
    return QStringLiteral("Il file delle impostazioni della ditta '%1' indica come archivio '%2', che non è nella "
                          "cartella dei dati '%3': la ditta non può essere aperta.")
        .arg(ini, archivio, dati);
}

TEST_F(CompanyArchivesTest, EntriesAreFoundAsTheOpeningFindsThemAndJudged) {
    const QString ditta = w() + "/Ditta";
    const QString privato = root.filePath("privato/Cont32.mdb");
    const struct {
        const char* caso;
        QString contabilita, scadenzario, cartella;
        // Set in the refused rows too: the path found is reported as written, with its ".." parts,
        // while the refusal quotes it cleaned. So W/Ditta/../../privato/Cont32.mdb is found, but
        // privato/Cont32.mdb is named in the message.
        QString trovato; // the accounting archive found
        // The whole text is compared, so a row also fixes which rule refused it: in the last row
        // both archives lie inside W, and only their different folders count against them.
        QString rifiuto; // empty: admitted
    } casi[] = {
        {"bare names in capitals", "CONT32.MDB", "SCAD32.MDB", ditta, ditta + "/Cont32.mdb", {}},
        {"a full path with backslashes",
         QDir::toNativeSeparators(ditta + "/Cont32.mdb").replace('/', '\\'),
         "Scad32.mdb",
         ditta,
         ditta + "/Cont32.mdb",
         {}},
        {"no due-date entry", "Cont32.mdb", {}, ditta, ditta + "/Cont32.mdb", {}},
        {"an absolute path outside", privato, "Scad32.mdb", ditta, privato, fuori(ini(), privato, w())},
        {"a path that climbs out", w() + "/Ditta/../../privato/Cont32.mdb", "Scad32.mdb", ditta,
         w() + "/Ditta/../../privato/Cont32.mdb", fuori(ini(), privato, w())},
        {"a company folder that is a link outside", "Cont32.mdb", "Scad32.mdb", w() + "/Collegata",
         w() + "/Collegata/Cont32.mdb", fuori(ini(), w() + "/Collegata/Cont32.mdb", w())},
        // The folder past the link does not exist: only the link, taken as the system takes it, tells where it is.
        {"a missing folder climbed to past a link", w() + "/Ditta/Sotto/../nuova/Cont32.mdb", "Scad32.mdb", ditta,
         w() + "/Ditta/Sotto/../nuova/Cont32.mdb", fuori(ini(), w() + "/Ditta/nuova/Cont32.mdb", w())},
        {"a name that is the folder above", w() + "/Ditta/Cont32.mdb/..", "Scad32.mdb", ditta,
         w() + "/Ditta/Cont32.mdb/..", fuori(ini(), w() + "/Ditta", w())},
        {"the two archives in two folders", "Cont32.mdb", w() + "/Altra/Scad32.mdb", ditta, ditta + "/Cont32.mdb",
         QStringLiteral("Il file delle impostazioni della ditta '%1' indica gli archivi '%2' e '%3' in cartelle "
                        "diverse: i due archivi di una ditta devono stare nella stessa cartella. La ditta non può "
                        "essere aperta.")
             .arg(ini(), ditta + "/Cont32.mdb", w() + "/Altra/Scad32.mdb")},
    };
    for (const auto& c : casi) {
        // Names the row in a failure message, as all rows share the same checks.
        SCOPED_TRACE(c.caso);
        const platform::CompanyArchives a =
            platform::companyArchives(ini(), c.contabilita, c.scadenzario, c.cartella, w());
        EXPECT_EQ(a.accounting.toStdString(), c.trovato.toStdString());
        EXPECT_EQ(a.refusal.toStdString(), c.rifiuto.toStdString());
        // ok() must agree with the refusal: true exactly when the text is empty.
        EXPECT_EQ(a.ok(), c.rifiuto.isEmpty());
    }
}

TEST_F(CompanyArchivesTest, NoWorkingFolderAdmitsNothing) {
    // An empty data folder must not act as a prefix that matches every path.
    EXPECT_FALSE(platform::inDataFolder(w() + "/Ditta/Cont32.mdb", {}));
    EXPECT_FALSE(platform::inDataFolder({}, w()));
    // The same path as in the first check, now admitted, shows that the empty folder alone caused
    // that refusal.
    EXPECT_TRUE(platform::inDataFolder(w() + "/Ditta/Cont32.mdb", w()));
}

} // namespace
