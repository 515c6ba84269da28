/*
 * Checks the temporary company that other tests work on: its folders, INI files, settings,
 * databases, options and clean-up, and the column types of the database templates. The tests build
 * a TempCompany, then look at the results from outside, reading files through readAll and querying
 * databases through open and rows. Those helpers use the SQLite C interface directly, and rows
 * turns errors into text, so a failed query appears in a comparison like any other result. The
 * fixture's life matters: its destructor removes the working folder and takes back the settings,
 * so paths are used while it lives, and the one test that looks afterwards copies them first.
 */
#include "testing/TempCompany.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

// Has to stand before the include, because the header declares sqlite3_key only when this macro is
// defined.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using testing_support::TempCompany;

namespace {

// Lets unique_ptr close the connection. sqlite3_close refuses while statements are open, which is
// why rows finalizes its statement before returning.
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

// Opens a database as the database library does: the key, when given, before anything is read.
Db open(const QString& path, const QString& key = {}) {
    sqlite3* raw = nullptr;
    // Without SQLITE_OPEN_CREATE a wrong path is an error and does not quietly make an empty
    // database. The result is not examined here; a failure shows up as "error: ..." in the first
    // query.
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // Owned at once, because SQLite usually hands out a handle that needs closing even when
    // opening fails.
    Db db(raw);
    if (!key.isEmpty()) {
        const QByteArray k = key.toUtf8();
        // Setting the key does not test it: a wrong one is noticed when the first page is read, so
        // callers must run a query to find out.
        sqlite3_key(raw, k.constData(), k.size());
    }
    return db;
}

// The rows of a query as "a|b|c" texts; an error as "error: <message>".
QStringList rows(sqlite3* db, const char* sql, const QString& bound = {}) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db))};
    const QByteArray b = bound.toUtf8();
    // Only the first placeholder is filled, and `bound` is ignored when the query has none.
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
    if (sqlite3_bind_parameter_count(st) > 0)
        sqlite3_bind_text(st, 1, b.constData(), b.size(), SQLITE_TRANSIENT);
    QStringList out;
    int rc;
    // The last result is kept after the loop, since it tells a finished query (SQLITE_DONE) from
    // one that broke off.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList cols;
        // A NULL column comes back as a null pointer, which fromUtf8 turns into an empty string,
        // so NULL and an empty text look alike in the result.
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        out << cols.join('|');
    }
    // An error part-way discards the rows read so far, so that a partial result cannot pass for a
    // whole one. The message is fetched before the statement is finalized.
    if (rc != SQLITE_DONE)
        out = QStringList{QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db))};
    sqlite3_finalize(st);
    return out;
}

QString readAll(const QString& path) {
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from an empty one. The file is not
    // opened in text mode, so line ends stay as they are and callers can check for "\r\n".
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

TEST(TempCompany, MakesTheWorkingFolderAndPointsTheProgramAtIt) {
    TempCompany fx;

    for (const QString& dir : {fx.workDir(), fx.programIniDir(), fx.iniDir(), fx.usersDir(), fx.companyDir(),
                               fx.companyDir() + "/Immagini", fx.companyDir() + "/Documenti"})
        EXPECT_TRUE(QFileInfo(dir).isDir()) << dir.toStdString();
    for (const QString& file : {fx.installationIniPath(), fx.helpDbPath(), fx.companyIniPath(),
                                fx.defaultCompanyFilePath(), fx.accountingDbPath(), fx.dueDateDbPath()})
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();

    const platform::IniFile ini(fx.installationIniPath());
    EXPECT_EQ(ini.read("Ver", "AggiornamentoContabilita"), "049.2");
    EXPECT_EQ(ini.read("Tempo", "Secondi"), "0");

    // The company INI file names the databases as a new company's does; the names resolve to the copies although
    // their letter case differs.
    const platform::IniFile company(fx.companyIniPath());
    EXPECT_EQ(company.read("Archivi", "Contabilita"), "Cont32.Mdb");
    EXPECT_EQ(company.read("Archivi", "Scadenzario"), "Scad32.Mdb");
    EXPECT_EQ(platform::findPath(fx.companyDir() + "/" + company.read("Archivi", "Contabilita")),
              fx.accountingDbPath());
    EXPECT_EQ(platform::findPath(fx.companyDir() + "/" + company.read("Archivi", "Scadenzario")), fx.dueDateDbPath());
    EXPECT_EQ(company.read("Config", "DecP"), "###");
    EXPECT_EQ(company.read("Config", "DirectoryImm"), "Immagini");
    EXPECT_EQ(readAll(fx.defaultCompanyFilePath()), "Prova.ini\r\n");

    // The settings are asked for "vorelta" here and for "Vorelta" in the destructor test; both
    // spellings must lead to the same value.
    EXPECT_EQ(platform::Settings::get("vorelta", "INI", "dirtxt"), fx.workDir());
    EXPECT_EQ(platform::configDir(), fx.configDir());
    EXPECT_EQ(platform::privateTempDir(), fx.privateTempDir());
    // Qt's permission flags are hexadecimal digits: 0x0070 covers the group and 0x0007 all others,
    // so the mask leaves zero when only the owner has rights.
    EXPECT_EQ((QFileInfo(fx.privateTempDir()).permissions() & 0x0077).toInt(), 0) << "private folder open to others";
}

TEST(TempCompany, DatabasesHoldTheShippedRowsAndTheYear) {
    TempCompany fx;
    const int year = QDate::currentDate().year();
    ASSERT_EQ(fx.year(), year);

    const Db cont = open(fx.accountingDbPath());
    EXPECT_EQ(rows(cont.get(), "PRAGMA user_version"), QStringList{"1"});
    EXPECT_EQ(rows(cont.get(), "SELECT Anno, Euro, Ver, IvaTrimestrale FROM ANNI"),
              QStringList{QString::number(year) + "|1|049.2|0"});

    // Lock rows that the programs take, looked up as they spell the table (names compare without regard to case).
    struct Lock {
        QString db;
        const char* table;
    };
    // The spellings vary on purpose, as in "ARTICOLI" and "Ordinifor". A count of 1 means that the
    // row exists and that no second row differs from it only in case.
    for (const Lock& l : {Lock{fx.accountingDbPath(), "ARTICOLI"}, Lock{fx.accountingDbPath(), "FattureCli"},
                          Lock{fx.accountingDbPath(), "CodiciRiga"}, Lock{fx.accountingDbPath(), "Ordinifor"},
                          Lock{fx.accountingDbPath(), "CausaliMag"}, Lock{fx.dueDateDbPath(), "Scadenze"},
                          Lock{fx.dueDateDbPath(), "BANCHE"}}) {
        const Db db = open(l.db);
        EXPECT_EQ(rows(db.get(), "SELECT count(*) FROM INDICI WHERE tabella = ?", l.table), QStringList{"1"})
            << l.table;
    }
    // "causalimag" finds the row that the loop above looked up as "CausaliMag".
    EXPECT_EQ(rows(cont.get(), "SELECT Riemp1xlock FROM INDICI WHERE tabella = ?", "causalimag"),
              QStringList{"Causale movimentazione magazzino-"});

    // ORDER BY fixes the order of the two rows, which the list comparison depends on.
    EXPECT_EQ(rows(cont.get(), "SELECT Db, Tab, campo1 FROM INDICI_R WHERE tabella = ? AND IR <> 0 ORDER BY Tab",
                   "CausaliMag"),
              (QStringList{"CONTABILITA|FattureCli_r|CausaleMag", "CONTABILITA|TipiFattureCli|CausaleMag"}));
    EXPECT_EQ(rows(cont.get(), "SELECT count(*) FROM UT"), QStringList{"0"});

    const Db lic = open(fx.helpDbPath());
    EXPECT_EQ(rows(lic.get(), "SELECT count(*) FROM QvHelp"), QStringList{"0"});
}

TEST(TempCompany, OptionsNameTheCompanyAndLeaveTheYearsOut) {
    // The option calls are chained on a temporary Options object, which the constructor takes at
    // the end.
    TempCompany fx(TempCompany::Options().named("Rossi e Bianchi").withoutYear());

    EXPECT_EQ(QFileInfo(fx.companyDir()).fileName(), "Rossi e Bianchi");
    // The name given once appears in three places: the company's folder, its INI file and the
    // content of the default company file.
    EXPECT_EQ(fx.companyIniPath(), fx.programIniDir() + "/Rossi e Bianchi.ini");
    EXPECT_TRUE(QFileInfo(fx.accountingDbPath()).isFile());
    EXPECT_EQ(readAll(fx.defaultCompanyFilePath()), "Rossi e Bianchi.ini\r\n");
    const Db cont = open(fx.accountingDbPath());
    // A count of "0" and not an error text: the table is there, just without rows.
    EXPECT_EQ(rows(cont.get(), "SELECT count(*) FROM ANNI"), QStringList{"0"});
}

TEST(TempCompany, RefusesANameThatLeavesItsFolder) {
    // The name becomes part of a path. An empty one would mean the parent folder itself, ".." the
    // folder above it, and either kind of slash a folder further down, so all four must throw.
    for (const char* name : {"", "..", "a/b", "a\\b"})
        EXPECT_THROW(TempCompany(TempCompany::Options().named(name)), std::runtime_error) << name;
}

TEST(TempCompany, PasswordCompanyDatabasesOpenOnlyWithTheKey) {
    // The key contains an apostrophe, which would end a quoted SQL text early; open passes the key
    // as bytes, so it needs no escaping.
    TempCompany fx(TempCompany::Options().keyed("s3gr'eta"));

    for (const QString& path : {fx.accountingDbPath(), fx.dueDateDbPath()}) {
        SCOPED_TRACE(path.toStdString());
        // No key at all, then the right letters in the wrong case: keys, unlike the table names
        // above, are compared exactly.
        for (const QString& wrong : {QString(), QStringLiteral("S3GR'ETA")}) {
            const Db db = open(path, wrong);
            // The query is what brings out the wrong key, as open itself reports nothing.
            const QStringList r = rows(db.get(), "SELECT count(*) FROM INDICI");
            // An error comes back as a list of one text; fatal, because the next line indexes it.
            ASSERT_EQ(r.size(), 1);
            EXPECT_TRUE(r[0].startsWith("error:")) << "opened with key '" << wrong.toStdString() << "'";
        }
        const Db db = open(path, fx.password());
        EXPECT_EQ(rows(db.get(), "PRAGMA user_version"), QStringList{"1"});
        EXPECT_NE(rows(db.get(), "SELECT count(*) FROM INDICI"), QStringList{"0"});
    }
    const Db cont = open(fx.accountingDbPath(), fx.password());
    EXPECT_EQ(rows(cont.get(), "SELECT Anno FROM ANNI"), QStringList{QString::number(fx.year())});
    // The help database belongs to the installation, not to the company: it stays without key.
    const Db lic = open(fx.helpDbPath());
    EXPECT_EQ(rows(lic.get(), "SELECT count(*) FROM QvHelp"), QStringList{"0"});
    // No file with the suffix ".keyed" may remain beside the finished database.
    EXPECT_FALSE(QFile::exists(fx.accountingDbPath() + ".keyed"));
}

TEST(TempCompany, DestructorGivesBackTheUsersSettingsAndFolders) {
    // The user's own store and config folder are redirected here, so that nothing of the user is read or made.
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    // qgetenv gives a null array for a variable that is not set and an empty one for a variable
    // set to nothing; the end of the test uses this to put back the exact former state.
    const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(user.path()));
    // Needed besides the variable, because QSettings settles its user path on first use and an
    // earlier test may already have used it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, user.path());

    // Copies that outlive the fixture, for comparing after its destructor has run.
    QString work, config, privateTemp;
    {
        TempCompany fx;
        work = fx.workDir();
        config = fx.configDir();
        privateTemp = fx.privateTempDir();
        // Shows that the value is there during the fixture's life; otherwise finding "none"
        // afterwards would prove nothing.
        ASSERT_EQ(platform::Settings::get("Vorelta", "INI", "dirtxt"), work);
    }
    EXPECT_EQ(platform::Settings::get("Vorelta", "INI", "dirtxt", "none"), "none");
    EXPECT_NE(platform::configDir(), config);
    EXPECT_NE(platform::privateTempDir(), privateTemp);
    EXPECT_FALSE(QFileInfo::exists(work)) << "working folder left behind";

    if (oldXdg.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldXdg);
}

// Every column of every template is declared with a type the database library knows; text columns compare without
// regard to case; a rowid alias (which the library reads as a counter) is only ever a declared counter.
TEST(TempCompany, TemplatesFollowTheDeclaredTypeConventions) {
    // The pattern is anchored at both ends, so a type must match as a whole: TEXT(10) passes,
    // while TEXT without a length or VARCHAR(10) does not.
    const QRegularExpression known(
        QStringLiteral("^(TEXT\\(\\d+\\)|MEMO TEXT|BYTE|INTEGER|LONG|SINGLE|DOUBLE|CURRENCY|DATETIME|BOOLEAN)$"));
    for (const char* name : {"Cont32", "Scad32", "Lic"}) {
        const Db db = open(TempCompany::templatePath(name));
        const QStringList tables =
            rows(db.get(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
        ASSERT_FALSE(tables.isEmpty()) << name;
        for (const QString& table : tables) {
            const QByteArray t = table.toUtf8();
            QString quoted = table;
            quoted.replace('"', QStringLiteral("\"\""));
            const QStringList info = rows(db.get(), ("PRAGMA table_info(\"" + quoted + "\")").toUtf8().constData());
            QStringList columns;
            // table_info gives one row per column with the name in second place, as in
            // "0|Cod|TEXT(10)|1||1"; section 1 cuts out "Cod".
            for (const QString& row : info)
                columns << row.section('|', 1, 1);
            int keyColumns = 0;
            for (const QString& column : columns) {
                const char* type = nullptr;
                const char* collation = nullptr;
                int notNull = 0, primaryKey = 0, autoinc = 0;
                // The type and collation strings belong to SQLite and hold only until a later call
                // on it, so they are read or copied within this pass of the loop.
                ASSERT_EQ(sqlite3_table_column_metadata(db.get(), "main", t.constData(), column.toUtf8().constData(),
                                                        &type, &collation, &notNull, &primaryKey, &autoinc),
                          SQLITE_OK);
                const QString where = QStringLiteral("%1.%2.%3").arg(name, table, column);
                const QString declared = QString::fromUtf8(type);
                EXPECT_TRUE(known.match(declared).hasMatch()) << where.toStdString() << " " << type;
                if (declared.startsWith("TEXT") || declared.startsWith("MEMO")) {
                    EXPECT_STRCASEEQ(collation, "NOCASE") << where.toStdString();
                }
                // Adds 1 for each column of the primary key. The total is known only after all
                // columns, which is why a second loop follows.
                keyColumns += primaryKey;
            }
            // A single INTEGER primary key column is the rowid itself.
            for (const QString& column : columns) {
                const char* type = nullptr;
                int primaryKey = 0, autoinc = 0;
                sqlite3_table_column_metadata(db.get(), "main", t.constData(), column.toUtf8().constData(), &type,
                                              nullptr, nullptr, &primaryKey, &autoinc);
                // SQLite makes a column the rowid alias only if it is the whole primary key and
                // declared exactly INTEGER. A LONG key or an INTEGER in a key of two columns is
                // none and is passed over.
                if (keyColumns == 1 && primaryKey && QString::fromUtf8(type) == "INTEGER") {
                    EXPECT_TRUE(autoinc) << name << "." << t.constData() << "." << column.toStdString()
                                         << ": integer key that is not a counter";
                }
            }
        }
    }
}

} // namespace
