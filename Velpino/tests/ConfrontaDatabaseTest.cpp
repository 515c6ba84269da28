// Structure comparison of a company database with its template: nothing the company holds is lost.
#include "Velpino/ConfrontaDatabase.h"
#include "Globale/Start.h"
#include "TestDb.h"
#include "Velpino/UpgradeRun.h"
#include "Velpino/UpgradeSession.h"
#include "platform/IniFile.h"
#include "testing/BuildPaths.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using testing_support::ScriptedDialogs;
using testing_support::TempCompany;
using velpino_test::TestDb;

namespace {

QString contTemplate() {
    return TempCompany::templatePath(QStringLiteral("Cont32"));
}

// The places of a run over the fixture's working folder, from the built templates and the shipped files.
velpino::Places placesOf(const TempCompany& fx) {
    velpino::Places p;
    p.templates = QFileInfo(contTemplate()).absolutePath();
    p.shipped = testing_support::inBuild(VELPINO_DEMO_DIR);
    p.documents = fx.workDir();
    return p;
}

bool compare(velpino::UpgradeSession& s, const QString& company) {
    return velpino::ConfrontaDatabase(s, contTemplate(), company, QStringLiteral("Prova")).run();
}

// A company database of an older release: a table missing, a field missing, an index missing, a field of
// another size, and fields and a table of its own; a counter whose numbers went up to 12.
void makeOlder(const QString& path) {
    TestDb db(path);
    db.run(R"(
        DROP TABLE Mastri;
        DROP INDEX ANNI_PrimaryKey;
        CREATE TABLE ANNI_old (Anno INTEGER NOT NULL, Euro BOOLEAN, Ver TEXT(10) COLLATE NOCASE,
                               Nota TEXT(20) COLLATE NOCASE);
        INSERT INTO ANNI_old (Anno, Euro, Ver, Nota) SELECT Anno, Euro, '040', 'scritta dalla ditta' FROM ANNI;
        DROP TABLE ANNI;
        ALTER TABLE ANNI_old RENAME TO ANNI;
        DROP TABLE Clienti;
        CREATE TABLE Clienti (ID INTEGER PRIMARY KEY AUTOINCREMENT, Cod TEXT(20) COLLATE NOCASE NOT NULL,
                              RagSoc1 TEXT(30) COLLATE NOCASE, Vecchio TEXT(10) COLLATE NOCASE);
        INSERT INTO Clienti (ID, Cod, RagSoc1, Vecchio) VALUES (5, 'C5', 'Bianchi', 'x5');
        INSERT INTO Clienti (ID, Cod, RagSoc1, Vecchio) VALUES (9, 'C9', 'Verdi', NULL);
        INSERT INTO Clienti (ID, Cod, RagSoc1) VALUES (12, 'C12', 'Cancellato');
        DELETE FROM Clienti WHERE ID = 12;
        CREATE TABLE Appunti (Testo MEMO COLLATE NOCASE);
        INSERT INTO Appunti (Testo) VALUES ('da non perdere');
        INSERT INTO INDICI (tabella, Riemp1xlock) VALUES ('MIA', 'Mia-');
        DELETE FROM INDICI WHERE tabella = 'CONTI';
    )");
}

TEST(ConfrontaDatabase, AddsTheMissingTableFieldAndIndexKeepingEveryRow) {
    TempCompany fx;
    makeOlder(fx.accountingDbPath());
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;

    ASSERT_TRUE(compare(s, fx.accountingDbPath())) << s.log().toStdString();

    TestDb db(fx.accountingDbPath());
    TestDb tpl(contTemplate());
    EXPECT_EQ(db.rows("SELECT sql FROM sqlite_master WHERE name = 'Mastri'"),
              tpl.rows("SELECT sql FROM sqlite_master WHERE name = 'Mastri'"));
    // The year row kept its values and the company's own field; the new field holds its empty value.
    EXPECT_EQ(db.rows("SELECT Anno, Euro, Ver, Nota, IvaTrimestrale FROM ANNI"),
              QStringList{QString::number(fx.year()) + "|1|040|scritta dalla ditta|0"});
    EXPECT_EQ(db.rows("SELECT sql FROM sqlite_master WHERE name = 'ANNI_PrimaryKey'"),
              tpl.rows("SELECT sql FROM sqlite_master WHERE name = 'ANNI_PrimaryKey'"));
    // Rebuilt to the template's form: rows, the company's own field and the counter's numbers kept.
    EXPECT_EQ(db.rows("SELECT ID, Cod, RagSoc1, Vecchio, Prezzi123 FROM Clienti ORDER BY ID"),
              (QStringList{"5|C5|Bianchi|x5|0", "9|C9|Verdi||0"}));
    db.run("INSERT INTO Clienti (Cod) VALUES ('NUOVO')");
    EXPECT_EQ(db.rows("SELECT ID FROM Clienti WHERE Cod = 'NUOVO'"), QStringList{"13"}) << "a number given out again";
    EXPECT_EQ(db.rows("SELECT count(*) FROM sqlite_master WHERE name = 'Clienti_Cod'"), QStringList{"1"});
    EXPECT_EQ(db.rows("SELECT Testo FROM Appunti"), QStringList{"da non perdere"});
    // The fixed rows are the template's: the company's own lock row gone, the missing one back.
    EXPECT_EQ(db.rows("SELECT tabella, Riemp1xlock FROM INDICI ORDER BY tabella"),
              tpl.rows("SELECT tabella, Riemp1xlock FROM INDICI ORDER BY tabella"));
}

// An older build on the same folder compares the company with its own template, which lacks what a newer build made:
// the unique year index, a table, a field. Its year table differs in a field's size too, so it is rebuilt.
TEST(ConfrontaDatabase, AnOlderBuildsTemplateDropsNothingOnlyTheCompanyHas) {
    TempCompany fx;
    const QString older = fx.workDir() + "/Cont32.mdb";
    ASSERT_TRUE(QFile::copy(contTemplate(), older));
    TestDb(older).run(R"(
        DROP INDEX ANNI_PrimaryKey;
        DROP TABLE ANNI;
        CREATE TABLE ANNI (Anno INTEGER NOT NULL, Euro BOOLEAN, Ver TEXT(8) COLLATE NOCASE);
        DROP TABLE Mastri;
    )");
    TestDb db(fx.accountingDbPath());
    db.run("CREATE INDEX Clienti_RagSoc1 ON Clienti (RagSoc1); INSERT INTO Mastri (Cod) VALUES ('01')");
    const char* own = "SELECT name, sql FROM sqlite_master WHERE name IN ('ANNI_PrimaryKey', 'Clienti_RagSoc1', "
                      "'Mastri') ORDER BY name";
    const QStringList before = db.rows(own);
    ASSERT_EQ(before.size(), 3);
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(velpino::ConfrontaDatabase(s, older, fx.accountingDbPath(), "Prova").run())
            << s.log().toStdString();
        EXPECT_EQ(db.rows(own), before);
        EXPECT_EQ(db.rows("SELECT Anno, IvaTrimestrale FROM ANNI"), QStringList{QString::number(fx.year()) + "|0"});
        EXPECT_EQ(db.rows("SELECT Cod FROM Mastri"), QStringList{"01"});
    }
    // Rebuilt in the older form (its field's size), the newer field kept.
    EXPECT_EQ(db.rows("PRAGMA table_info(ANNI)").filter(QRegularExpression("\\|Ver\\|")),
              QStringList{"2|Ver|TEXT(8)|0|<null>|0"});
}

TEST(ConfrontaDatabase, ACompanyWithoutLabelsGetsTheLabelTablesWithTheShippedKindsAndFields) {
    TempCompany fx;
    TestDb(fx.accountingDbPath())
        .run("DROP VIEW ZETICHETTECAMPI; DROP TABLE Etichette; DROP TABLE Etichette_r; DROP TABLE EtichetteCampi; DROP "
             "TABLE EtichetteTipi");
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;
    ASSERT_TRUE(compare(s, fx.accountingDbPath())) << s.log().toStdString();
    TestDb db(fx.accountingDbPath());
    TestDb tpl(contTemplate());
    for (const char* sql :
         {"SELECT * FROM EtichetteTipi ORDER BY cod", "SELECT * FROM EtichetteCampi ORDER BY tipo, campo"})
        EXPECT_EQ(db.rows(sql), tpl.rows(sql)) << sql;
    EXPECT_EQ(db.rows("SELECT count(*) FROM EtichetteCampi WHERE tipo = '02' AND nomecampo = 'Barcode'"),
              QStringList{"1"});
}

TEST(ConfrontaDatabase, AnIndexThatDiffersOnlyByUniqueTakesTheTemplatesForm) {
    TempCompany fx;
    TestDb(fx.accountingDbPath()).run(R"(
        DROP INDEX ANNI_PrimaryKey;
        CREATE INDEX ANNI_PrimaryKey ON ANNI (ANNO);
        DROP INDEX Movimenti_NumDoc;
        CREATE UNIQUE INDEX Movimenti_NumDoc ON Movimenti (Anno, NumDoc);
    )");
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;
    ASSERT_TRUE(compare(s, fx.accountingDbPath())) << s.log().toStdString();
    TestDb db(fx.accountingDbPath());
    TestDb tpl(contTemplate());
    for (const char* index : {"ANNI_PrimaryKey", "Movimenti_NumDoc"}) {
        const QString sql = QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(index);
        EXPECT_EQ(db.rows(sql), tpl.rows(sql)) << index;
    }
}

// Documents written before their records had every field: the stored headers and rows keep their values, the
// fields added hold their empty values, and the number of a document becomes unique within its type and year.
TEST(ConfrontaDatabase, OlderDocumentsTakeTheNewFieldsOfTheirRecords) {
    TempCompany fx;
    TestDb(fx.accountingDbPath()).run(R"(
        DROP TABLE FattureCli;
        CREATE TABLE FattureCli (ID INTEGER PRIMARY KEY AUTOINCREMENT, Anno INTEGER, NumDoc LONG,
                                 TipoDoc TEXT(10) COLLATE NOCASE, Dt DATETIME, CFP TEXT(1) COLLATE NOCASE,
                                 CliFor TEXT(20) COLLATE NOCASE);
        CREATE INDEX FattureCli_NumDoc ON FattureCli (Anno, NumDoc, TipoDoc);
        INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor) VALUES (2024, 1, 'FT', '2024-01-02', 'C', 'C1');
        DROP TABLE FattureCli_r;
        CREATE TABLE FattureCli_r (ID INTEGER PRIMARY KEY AUTOINCREMENT, TipoDoc TEXT(10) COLLATE NOCASE,
                                   NumDoc LONG, Anno INTEGER, Posi LONG, Quantita CURRENCY, Prov INTEGER);
        INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, Quantita, Prov) VALUES ('FT', 1, 2024, 100, 2.5, 3);
        DROP TABLE Agenti;
        CREATE TABLE Agenti (Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY, Nome TEXT(60) COLLATE NOCASE,
                             Prov INTEGER);
        INSERT INTO Agenti (Cod, Nome, Prov) VALUES ('AG1', 'Rossi', 4);
    )");
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;
    ASSERT_TRUE(compare(s, fx.accountingDbPath())) << s.log().toStdString();
    TestDb db(fx.accountingDbPath());
    EXPECT_EQ(db.rows("SELECT NumDoc, CliFor, Pagamento, ScontoCassa, Fatturo, RaImporto2, Varie4 FROM FattureCli"),
              QStringList{"1|C1||0|0|0|"});
    EXPECT_EQ(db.rows("SELECT Posi, Quantita, Importo, NL3, Ut, Matricola, Prov FROM FattureCli_r"),
              QStringList{"100|2.5|0|0|0||3"});
    // A whole-percent commission of before becomes a commission with decimals, its value kept.
    const QStringList righe = db.rows("SELECT sql FROM sqlite_master WHERE name = 'FattureCli_r'");
    ASSERT_EQ(righe.size(), 1);
    EXPECT_TRUE(righe[0].contains("Prov CURRENCY")) << righe[0].toStdString();
    EXPECT_EQ(db.rows("SELECT Cod, Nome, Prov FROM Agenti"), QStringList{"AG1|Rossi|4"});
    const QStringList agenti = db.rows("SELECT sql FROM sqlite_master WHERE name = 'Agenti'");
    ASSERT_EQ(agenti.size(), 1);
    EXPECT_TRUE(agenti[0].contains("Prov CURRENCY")) << agenti[0].toStdString();
    const QStringList indice = db.rows("SELECT sql FROM sqlite_master WHERE name = 'FattureCli_NumDoc'");
    ASSERT_EQ(indice.size(), 1);
    EXPECT_TRUE(indice[0].startsWith("CREATE UNIQUE INDEX")) << indice[0].toStdString();
}

// The bank-file table of an earlier build, without the slip's kind, holding the full names of a slip whose program
// ended before the rename: the row stays, with no kind, for the repair to take it as such a row.
TEST(ConfrontaDatabase, AnEarlierBankFileTableTakesTheKindAndKeepsItsRow) {
    TempCompany fx;
    TestDb(fx.dueDateDbPath()).run(R"(
        DROP TABLE FileDistinte;
        CREATE TABLE FileDistinte (FileSospeso TEXT(255) COLLATE NOCASE NOT NULL PRIMARY KEY,
                                   FileFinale TEXT(255) COLLATE NOCASE, Banca TEXT(10) COLLATE NOCASE, Numero LONG);
        CREATE INDEX FileDistinte_Banca ON FileDistinte (Banca);
        INSERT INTO FileDistinte VALUES ('/d/BPM12.rib.non-confermata', '/d/BPM12.rib', 'BPM', 12);
    )");
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;
    ASSERT_TRUE(velpino::ConfrontaDatabase(s, TempCompany::templatePath(QStringLiteral("Scad32")), fx.dueDateDbPath(),
                                           QStringLiteral("Prova"))
                    .run())
        << s.log().toStdString();
    EXPECT_EQ(TestDb(fx.dueDateDbPath()).rows("SELECT FileSospeso, FileFinale, Banca, Numero, Tipo FROM FileDistinte"),
              QStringList{"/d/BPM12.rib.non-confermata|/d/BPM12.rib|BPM|12|"});
}

// A year's registrations of an earlier build, before the index on a register's dates: the comparison adds it with
// the rows in place, and a register's last date is then read from it, the register's code in any case.
TEST(ConfrontaDatabase, RegistrationsOfAnEarlierBuildGetTheIndexOfARegistersDates) {
    TempCompany fx;
    {
        TestDb db(fx.accountingDbPath());
        db.run("DROP INDEX Articoli_RivaDt;"
               "INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt) VALUES (2024, 1, '2024-03-15', 'V', 1);"
               "INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt) VALUES (2024, 2, '2024-12-30', 'A', 1)");
    }
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;
    ASSERT_TRUE(compare(s, fx.accountingDbPath())) << s.log().toStdString();

    TestDb db(fx.accountingDbPath());
    const QString indice = "SELECT sql FROM sqlite_master WHERE name = 'Articoli_RivaDt'";
    EXPECT_EQ(db.rows(indice), TestDb(contTemplate()).rows(indice));
    EXPECT_EQ(db.rows("SELECT NumDoc, Dt || '', Riva, NProt FROM Articoli ORDER BY NumDoc"),
              (QStringList{"1|2024-03-15|V|1", "2|2024-12-30|A|1"}));
    const QStringList piano =
        db.rows("EXPLAIN QUERY PLAN SELECT MAX(Dt) FROM Articoli WHERE Riva = ? AND Anno = ?", {"v", 2024});
    ASSERT_EQ(piano.size(), 1);
    EXPECT_TRUE(piano[0].contains("INDEX Articoli_RivaDt (Anno=? AND Riva=?)")) << piano[0].toStdString();
}

// A year's documents of an earlier build, before the index on a type's documents in the year: the comparison adds
// it with the rows in place, and a type's list is then counted and ordered by number from it alone.
TEST(ConfrontaDatabase, DocumentsOfAnEarlierBuildGetTheIndexOfATypesDocuments) {
    TempCompany fx;
    {
        TestDb db(fx.accountingDbPath());
        db.run("DROP INDEX FattureCli_TipoDoc;"
               "INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, CFP, CliFor) VALUES (2024, 2, 'FV', 'C', 'C1');"
               "INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, CFP, CliFor) VALUES (2024, 1, 'FV', 'C', 'C2')");
    }
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;
    ASSERT_TRUE(compare(s, fx.accountingDbPath())) << s.log().toStdString();

    TestDb db(fx.accountingDbPath());
    const QString indice = "SELECT sql FROM sqlite_master WHERE name = 'FattureCli_TipoDoc'";
    EXPECT_EQ(db.rows(indice), TestDb(contTemplate()).rows(indice));
    EXPECT_EQ(db.rows("SELECT Anno, NumDoc, TipoDoc, CliFor FROM FattureCli ORDER BY NumDoc"),
              (QStringList{"2024|1|FV|C2", "2024|2|FV|C1"}));
    const QStringList piano = db.rows(
        "EXPLAIN QUERY PLAN SELECT _rowid_, NumDoc FROM FattureCli WHERE Anno = ? AND TipoDoc = ? ORDER BY NumDoc",
        {2024, "fv"});
    ASSERT_EQ(piano.size(), 1) << piano.join('\n').toStdString();
    EXPECT_TRUE(piano[0].contains("COVERING INDEX FattureCli_TipoDoc (Anno=? AND TipoDoc=?)"))
        << piano[0].toStdString();
}

// A company of an earlier build, before the record of the suspended-VAT moves from another archive: the comparison
// adds the table and its indexes as the template has them, the journal's rows in place.
TEST(ConfrontaDatabase, ACompanyOfAnEarlierBuildGetsTheRecordOfTheMovesFromAnotherArchive) {
    TempCompany fx;
    {
        TestDb db(fx.accountingDbPath());
        db.run("DROP TABLE GiriIva;"
               "INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt) VALUES (2024, 1, '2024-03-15', '7', 1)");
    }
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;
    ASSERT_TRUE(compare(s, fx.accountingDbPath())) << s.log().toStdString();

    TestDb db(fx.accountingDbPath());
    const QString struttura = "SELECT name, sql FROM sqlite_master WHERE tbl_name = 'GiriIva' ORDER BY name";
    EXPECT_EQ(db.rows(struttura), TestDb(contTemplate()).rows(struttura));
    EXPECT_EQ(db.rows(struttura).size(), 4);
    EXPECT_EQ(db.rows("SELECT NumDoc, Riva FROM Articoli"), QStringList{"1|7"});
}

TEST(ConfrontaDatabase, ASecondComparisonChangesNothing) {
    TempCompany fx;
    makeOlder(fx.accountingDbPath());
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;
    ASSERT_TRUE(compare(s, fx.accountingDbPath()));
    const QStringList first = TestDb(fx.accountingDbPath()).structure();
    ASSERT_TRUE(compare(s, fx.accountingDbPath()));
    EXPECT_EQ(TestDb(fx.accountingDbPath()).structure(), first);
}

// A failure leaves the company's data as it was and is reported as a failure, never as success: first by the
// database library's own error message, then with the step and the table that failed.
TEST(ConfrontaDatabase, AFailedStepRollsBackAndFailsTheComparison) {
    struct Case {
        const char* name;
        const char* older;
        const char* engine;
        const char* message;
        const char* check;
        QStringList expected;
    };
    const Case cases[] = {
        {"duplicate codes refuse the unique index",
         "DROP INDEX Clienti_Cod; INSERT INTO Clienti (Cod) VALUES ('X'); INSERT INTO Clienti (Cod) VALUES ('x')",
         "Errore 3022",
         "Funz. Confr_CreaChiavi",
         "SELECT Cod FROM Clienti ORDER BY ID",
         {"X", "x"}},
        {"codes that clash under the template's key keep the old table whole",
         "CREATE TABLE C2 (Cod TEXT(20) COLLATE NOCASE, Descrizione TEXT(60) COLLATE NOCASE); "
         "INSERT INTO C2 VALUES ('A', 'uno'), ('a', 'due'); DROP TABLE Conti; ALTER TABLE C2 RENAME TO Conti",
         "Errore 3022",
         "Funz. Confr_ModificaField",
         "SELECT Cod, Descrizione FROM Conti ORDER BY rowid",
         {"A|uno", "a|due"}},
        {"a fixed table that cannot take the template's rows keeps its own",
         "CREATE TABLE I2 (tabella TEXT(50) COLLATE NOCASE NOT NULL PRIMARY KEY, Riemp1xlock TEXT(255) COLLATE "
         "NOCASE, Obbligo TEXT(5) COLLATE NOCASE NOT NULL); INSERT INTO I2 VALUES ('MIA', 'Mia-', 'si'); "
         "DROP TABLE INDICI; ALTER TABLE I2 RENAME TO INDICI",
         "Errore 3314",
         "Funz. Confr_CopiaDatiTabella",
         "SELECT tabella FROM INDICI",
         {"MIA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempCompany fx;
        TestDb(fx.accountingDbPath()).run(QString::fromLatin1(c.older));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QString::fromLatin1(c.engine));
        dialogs.expectMessage(QString::fromLatin1(c.message));
        velpino::UpgradeSession s;
        EXPECT_FALSE(compare(s, fx.accountingDbPath()));
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_TRUE(s.log().contains("----->morvalt NON ESEGUITO")) << s.log().toStdString();
        EXPECT_EQ(TestDb(fx.accountingDbPath()).rows(QString::fromLatin1(c.check)), c.expected);
    }
}

TEST(ConfrontaDatabase, NullsTakeTheEmptyValueOfTheirTypeAndAnUnknownTypeIsReportedOnce) {
    TempCompany fx;
    TestDb db(fx.accountingDbPath());
    db.run("ALTER TABLE Conti ADD COLUMN Impronta GUID;"
           "INSERT INTO Conti (Cod) VALUES ('100.010'), ('100.020');"
           "INSERT INTO ANNI (Anno) VALUES (1999)");
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Tipo non previsto su VerificaCampiNull1");
    velpino::UpgradeSession s;
    EXPECT_TRUE(compare(s, fx.accountingDbPath())) << s.log().toStdString();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(db.rows("SELECT Descrizione, CFP, PatrEcon, ImportoSitAziendale, Cespite, Impronta FROM Conti"),
              (QStringList{"||0|0|0|<null>", "||0|0|0|<null>"}));
    EXPECT_EQ(db.rows("SELECT Euro, Ver, IvaTrimestrale FROM ANNI WHERE Anno = 1999"), QStringList{"0||0"});
}

TEST(ConfrontaDatabase, AlignsStoredQueriesAndDropsOnlyViews) {
    TempCompany fx;
    // A template of its own with two views; the company has one of them out of date and one the template lacks.
    const QString tpl = fx.workDir() + "/Cont32.mdb";
    ASSERT_TRUE(QFile::copy(contTemplate(), tpl));
    TestDb(tpl).run("DROP VIEW IF EXISTS zConti; CREATE VIEW zConti AS SELECT Cod, Descrizione, CFP FROM Conti;"
                    "CREATE VIEW zMastri AS SELECT Cod FROM Mastri");
    TestDb(fx.accountingDbPath())
        .run(
            "DROP VIEW IF EXISTS zConti; CREATE VIEW ZCONTI AS SELECT Cod FROM Conti; CREATE VIEW zVecchia AS SELECT 1;"
            "INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('100.010', 'Cassa', 'P')");
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;
    ASSERT_TRUE(velpino::ConfrontaDatabase(s, tpl, fx.accountingDbPath(), "Prova").run()) << s.log().toStdString();
    TestDb db(fx.accountingDbPath());
    // The template's other views are no concern of this test.
    EXPECT_EQ(db.rows("SELECT name FROM sqlite_master WHERE type = 'view' AND lower(name) IN ('zconti', 'zmastri', "
                      "'zvecchia') ORDER BY name"),
              (QStringList{"zConti", "zMastri"}));
    EXPECT_EQ(db.rows("SELECT Cod, Descrizione, CFP FROM zConti"), QStringList{"100.010|Cassa|P"});
}

TEST(ConfrontaDatabase, AskedForAnotherFileThanTheTemplateItLeavesItAlone) {
    TempCompany fx;
    const QString other = fx.companyDir() + "/Archivio.mdb";
    ASSERT_TRUE(QFile::copy(fx.accountingDbPath(), other));
    TestDb(other).run("DROP TABLE Mastri");
    ScriptedDialogs dialogs;
    dialogs.expectMessage("ATTENZIONE: IL SECONDO DATABASE NON E' CONT32.MDB\nproseguo ?", platform::Answer::No);
    velpino::UpgradeSession s;
    EXPECT_FALSE(compare(s, other));
    EXPECT_EQ(TestDb(other).rows("SELECT count(*) FROM sqlite_master WHERE name = 'Mastri'"), QStringList{"0"});
}

// The run over a working folder: a company whose database could not be brought up to the template is reported,
// and the installation keeps its old version, so that the main program starts the upgrade again.
TEST(UpgradeRun, AFailedCompanyIsReportedAndTheVersionIsNotStamped) {
    TempCompany fx;
    platform::IniFile(fx.installationIniPath()).write("Ver", "AggiornamentoContabilita", "040");
    TestDb(fx.accountingDbPath())
        .run("DROP INDEX Clienti_Cod; INSERT INTO Clienti (Cod) VALUES ('X'); INSERT INTO Clienti (Cod) VALUES ('X')");
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Errore 3022");
    dialogs.expectMessage("Funz. Confr_CreaChiavi");
    dialogs.expectMessage("ditta Prova.ini database " + fx.accountingDbPath() + " non aggiornato correttamente");
    dialogs.expectMessage("Aggiornamento NON eseguito completamente");

    velpino::UpgradeSession s;
    velpino::UpgradeRun run(s, placesOf(fx));
    run.startMainProgram = [] { ADD_FAILURE() << "main program started after a failed run"; };
    EXPECT_FALSE(run.Command2_Click({}, false));
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(platform::IniFile(fx.installationIniPath()).read("Ver", "AggiornamentoContabilita"), "040");
    // The other companies were upgraded all the same.
    EXPECT_TRUE(
        s.log().contains("ditta DittaEsempio.ini database " + fx.workDir() + "/DittaEsempio/Cont32.mdb aggiornato"))
        << s.log().toStdString();
}

// A company INI planted in the working folder may name any SQLite file of the user's as its archives: the run
// leaves that company out, names it in its log and in its final message, and nothing is opened, made or written
// beside the user's files; the other companies are upgraded all the same.
TEST(UpgradeRun, ACompanyWhoseArchivesLieOutsideTheWorkingFolderIsLeftOutAndNamed) {
    TempCompany fx;
    QTemporaryDir privato;
    for (const char* f : {"Cont32.mdb", "Scad32.mdb"}) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(privato.filePath(QString::fromLatin1(f))).constData(), &db),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE moz_cookies (host TEXT, value TEXT); INSERT INTO moz_cookies "
                               "VALUES ('banca.example', 'sessione')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // The private folder as it is: every name in it, with its bytes.
    const auto fotografia = [&] {
        QStringList out;
        const QDir d(privato.path());
        for (const QString& n : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            QFile f(d.filePath(n));
            out << n + u' ' + QString::fromLatin1((f.open(QIODevice::ReadOnly) ? f.readAll() : "<dir>").toHex());
        }
        return out;
    };
    const QStringList prima = fotografia();
    const QString w = fx.workDir();
    const QString altra = w + "/Altra";
    const QString ini = fx.programIniDir() + "/Altra.ini";
    const struct {
        const char* caso;
        QString contabilita, scadenzario;
        bool cartellaCollegata; // W/Altra is a link to the private folder
    } casi[] = {
        {"absolute paths outside", privato.filePath("Cont32.mdb"), privato.filePath("Scad32.mdb"), false},
        {"bare names in a company folder linked outside", "Cont32.Mdb", "Scad32.Mdb", true},
        {"paths that climb out of the working folder",
         w + "/Prova/../" + QDir(w).relativeFilePath(privato.filePath("Cont32.mdb")), "Scad32.Mdb", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        QFile::remove(altra);
        QDir(altra).removeRecursively();
        if (c.cartellaCollegata)
            ASSERT_TRUE(QFile::link(privato.path(), altra));
        else
            ASSERT_TRUE(QDir().mkpath(altra));
        platform::IniFile f(ini);
        ASSERT_TRUE(f.write("Archivi", "Contabilita", c.contabilita));
        ASSERT_TRUE(f.write("Archivi", "Scadenzario", c.scadenzario));
        ASSERT_TRUE(platform::IniFile(fx.installationIniPath()).write("Ver", "AggiornamentoContabilita", "040"));

        ScriptedDialogs dialogs;
        dialogs.expectMessage("Aggiornamento eseguito\n\nDitte non aggiornate, perché il loro file delle "
                              "impostazioni indica archivi fuori dalla cartella dei dati o in cartelle diverse: Altra");
        dialogs.expectMessage("Aprire il programma adesso", platform::Answer::No);
        velpino::UpgradeSession s;
        velpino::UpgradeRun run(s, placesOf(fx));
        EXPECT_TRUE(run.Command2_Click({}, false)) << s.log().toStdString();
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_TRUE(s.log().contains("ditta Altra.ini non aggiornata: Il file delle impostazioni della ditta '" + ini +
                                     "' indica come archivio '"))
            << s.log().toStdString();
        EXPECT_TRUE(s.log().contains("ditta Prova.ini database " + fx.accountingDbPath() + " aggiornato"))
            << s.log().toStdString();
        EXPECT_EQ(fotografia(), prima);
        // The version is stamped, the revision is not: the next start looks at the archives again.
        const platform::IniFile stampato(fx.installationIniPath());
        EXPECT_EQ(stampato.read("Ver", "RevisioneStruttura"), QString());
        EXPECT_FALSE(stampato.read("Ver", "AggiornamentoContabilita").isEmpty());
    }
}

// A working folder laid out by an earlier build at the same archive version: the structure files have changed since
// (a table and a field added), so the recorded structure revision differs and the next start runs the upgrade, which
// adds what is missing and keeps the company's rows.
TEST(UpgradeRun, AnArchiveOfAnEarlierBuildIsBroughtUpToDateAtTheNextStartKeepingItsRows) {
    TempCompany fx;
    platform::IniFile ini(fx.installationIniPath());
    ASSERT_TRUE(ini.write("Ver", "RevisioneStruttura", "0123456789abcdef"));
    {
        TestDb db(fx.accountingDbPath());
        // Earlier builds stored a day carried in a date-time value with its midnight time.
        db.run("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, CliFor, Dt) "
               "VALUES (2026, 1, 'FT', 'C1', '2026-03-31 00:00:00');"
               "INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, CliFor, Dt) "
               "VALUES (2026, 2, 'BC', 'C2', '2026-03-31 10:15:00');"
               "DROP TABLE PagineRegistriIva");
        // The table as the earlier build made it, without the field, rebuilt with its rows.
        QString ddl = db.rows("SELECT sql FROM sqlite_master WHERE name = 'FattureCli'").value(0);
        ddl.remove(QRegularExpression("\\n\\s*TipoFattura [^,]*,"));
        ASSERT_FALSE(ddl.contains("TipoFattura"));
        QStringList columns;
        for (const QString& c : db.rows("PRAGMA table_info(FattureCli)"))
            if (c.section('|', 1, 1) != "TipoFattura")
                columns << c.section('|', 1, 1);
        db.run("ALTER TABLE FattureCli RENAME TO FattureCli_prima;" + ddl + ";INSERT INTO FattureCli (" +
               columns.join(',') + ") SELECT " + columns.join(',') +
               " FROM FattureCli_prima;DROP TABLE FattureCli_prima");
    }
    TestDb(fx.dueDateDbPath()).run("INSERT INTO Scadenze (Dt) VALUES ('2026-04-30 00:00:00')");
    const auto daAggiornare = [&] {
        return quendal::DaAggiornare(ini.read("Ver", "AggiornamentoContabilita"),
                                     ini.read("Ver", "RevisioneStruttura"));
    };
    ASSERT_EQ(ini.read("Ver", "AggiornamentoContabilita"), "049.2");
    ASSERT_TRUE(daAggiornare()) << "the next start runs the upgrade";

    ScriptedDialogs dialogs;
    dialogs.expectMessage("Aggiornamento eseguito");
    dialogs.expectMessage("Aprire il programma adesso", platform::Answer::No);
    velpino::UpgradeSession s;
    velpino::UpgradeRun run(s, placesOf(fx));
    ASSERT_TRUE(run.Command2_Click({}, false)) << s.log().toStdString();
    EXPECT_FALSE(s.log().contains("già aggiornato")) << "an earlier build's archive is no current one";

    TestDb db(fx.accountingDbPath());
    // The new field of the rows already there takes the comparison's fill of a text field.
    EXPECT_EQ(db.rows("SELECT NumDoc, TipoDoc, CliFor, TipoFattura, Dt || '' FROM FattureCli ORDER BY NumDoc"),
              (QStringList{"1|FT|C1||2026-03-31", "2|BC|C2||2026-03-31 10:15:00"}));
    EXPECT_EQ(TestDb(fx.dueDateDbPath()).rows("SELECT Dt || '' FROM Scadenze"), QStringList{"2026-04-30"});
    EXPECT_EQ(db.rows("SELECT count(*) FROM PagineRegistriIva"), QStringList{"0"});
    EXPECT_EQ(ini.read("Ver", "RevisioneStruttura"), TempCompany::structureRevision());
    EXPECT_FALSE(daAggiornare()) << "the start after it goes on";
}

// A protected company at this archive version with another build's structure revision: the password asked anyway
// serves to compare both databases with the templates first, and a company that lacks nothing is left as it was,
// byte for byte; one without an index is upgraded.
struct CasoProtetta {
    const char* nome;
    const char* ditta; // run on the company's accounting archive
    bool aggiorna;
};

void PrintTo(const CasoProtetta& c, std::ostream* os) {
    *os << c.nome;
}

class UpgradeRunProtetta : public ::testing::TestWithParam<CasoProtetta> {};

TEST_P(UpgradeRunProtetta, AnotherBuildsRevisionUpgradesAProtectedCompanyOnlyWhenItLacksSomething) {
    const CasoProtetta c = GetParam();
    TempCompany fx(TempCompany::Options().keyed("segreta"));
    platform::IniFile ini(fx.installationIniPath());
    ASSERT_TRUE(ini.write("Ver", "RevisioneStruttura", "0123456789abcdef"));
    if (*c.ditta)
        TestDb(fx.accountingDbPath(), "segreta").run(QString::fromLatin1(c.ditta));
    const auto contenuto = [&] {
        QStringList out;
        for (const QString& db : {fx.accountingDbPath(), fx.dueDateDbPath()}) {
            QFile file(db);
            out << (file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().toHex()) : QString());
        }
        return out;
    };
    const QStringList prima = contenuto();

    ScriptedDialogs dialogs;
    // Once for each of its databases, as the run asks it: the accounting one at the check of its users.
    dialogs.expectSecret("Esegui\n E' PROTETTA:  IMPOSTARE LA PASSWORD", QStringLiteral("segreta"));
    dialogs.expectSecret("Ditta: Prova\n E' PROTETTA:  IMPOSTARE LA PASSWORD", QStringLiteral("segreta"));
    dialogs.expectMessage("Aggiornamento eseguito");
    dialogs.expectMessage("Aprire il programma adesso", platform::Answer::No);
    velpino::UpgradeSession s;
    velpino::UpgradeRun run(s, placesOf(fx));
    ASSERT_TRUE(run.Command2_Click({}, false)) << s.log().toStdString();
    EXPECT_EQ(dialogs.pending(), 0u);

    EXPECT_EQ(s.log().contains("ditta Prova.ini database " + fx.accountingDbPath() + " aggiornato"), c.aggiorna)
        << s.log().toStdString();
    EXPECT_EQ(s.log().contains("ditta Prova.ini: agli archivi non manca nulla, lasciati come sono"), !c.aggiorna);
    if (c.aggiorna)
        EXPECT_EQ(TestDb(fx.accountingDbPath(), "segreta")
                      .rows("SELECT count(*) FROM sqlite_master WHERE name = 'ANNI_PrimaryKey'"),
                  QStringList{"1"});
    else
        EXPECT_EQ(contenuto(), prima) << "a company that lacks nothing was written";
    EXPECT_EQ(ini.read("Ver", "RevisioneStruttura"), TempCompany::structureRevision());
}

INSTANTIATE_TEST_SUITE_P(, UpgradeRunProtetta,
                         ::testing::Values(CasoProtetta{"NothingLacking", "", false},
                                           CasoProtetta{"WithoutTheYearIndex", "DROP INDEX ANNI_PrimaryKey", true}),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
