// Fix-ups of old data in a company's accounting database, and the rows shipped into its fixed tables.
#include "Velpino/DataFixups.h"
#include "TestDb.h"
#include "Velpino/FixedTables.h"
#include "Velpino/UpgradeSession.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <QFile>
#include <gtest/gtest.h>

using testing_support::ScriptedDialogs;
using testing_support::TempCompany;
using velpino_test::TestDb;

namespace {

// Runs the data fix-ups and the fixed-table copies against throwaway company databases and
// compares the tables afterwards with expected text. Each test puts old or partial rows into a
// temporary company through TestDb, creates the scripted dialogs and an upgrade session, then
// calls the code with a database path and reads the result back with SQL. Rows come back as one
// string each, fields joined by "|", with a null shown as "<null>", so an empty last field means
// empty text. The fix-up tests need only the company's database; the fixed-table tests also pass a
// template database as the source of shipped rows.
TEST(DataFixups, PriceListChoiceIsResetOnlyForDataOfRelease028OrOlder) {
    struct Case {
        const char* stored;
        const char* prezzi;
    };
    // Versions compare as text, as they always did.
    for (const Case c : {Case{"028", "1"}, Case{"027.9", "1"}, Case{"", "1"}, Case{"028.1", "3"}, Case{"030", "3"}}) {
        // Names the stored version in failure messages. The borders matter: "027.9" and the empty
        // text sort before "028", while "028.1" sorts after it because it is the same text with
        // more behind it.
        SCOPED_TRACE(c.stored);
        TempCompany fx;
        TestDb db(fx.accountingDbPath());
        // The customer starts at 3, so a reset to 1 and an untouched row can be told apart.
        db.run(QStringLiteral("UPDATE ANNI SET Ver = '%1'; INSERT INTO Clienti (Cod, Prezzi123) VALUES ('C1', 3)")
                   .arg(QString::fromLatin1(c.stored)));
        ScriptedDialogs dialogs;
        velpino::UpgradeSession s;
        ASSERT_TRUE(velpino::DataFixups(s).AggiornaCampiVari(fx.accountingDbPath()));
        EXPECT_EQ(db.rows("SELECT Prezzi123 FROM Clienti"), QStringList{c.prezzi});
        // The version stamp is written in every case, whether or not the price-list choice was
        // reset.
        EXPECT_EQ(db.rows("SELECT Ver FROM ANNI"), QStringList{"049.2"});
    }
}

TEST(DataFixups, ADatabaseWithoutYearsTakesTheYearOfItsJournal) {
    struct Case {
        const char* name;
        const char* headers;
        bool ok;
        // Expected rows of ANNI after the run; an empty list means that no year row was made.
        QStringList years;
        QStringList anno;
    };
    // Journal rows start with Anno 0. Two dates in 2019 give the year row 2019 and fill both rows
    // with 2019. Dates in 2019 and 2020 leave no single year to choose, so the call returns false,
    // ANNI stays empty and both rows keep 0. Without journal rows the year comes from currentYear.
    const Case cases[] = {
        {"one year", "(1, 0, '2019-03-01'), (2, 0, '2019-11-30')", true, {"2019|1|"}, {"2019", "2019"}},
        {"two years", "(1, 0, '2019-03-01'), (2, 0, '2020-01-02')", false, {}, {"0", "0"}},
        {"no journal", "", true, {"2031|1|"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempCompany fx(TempCompany::Options().withoutYear());
        TestDb db(fx.accountingDbPath());
        db.run("DROP TABLE IF EXISTS ARTICOLI; CREATE TABLE ARTICOLI (NumDoc LONG, Anno INTEGER, Dt DATETIME)");
        // With no headers the INSERT would end after VALUES and be invalid SQL, so the table is
        // just left empty.
        if (*c.headers)
            db.run(QStringLiteral("INSERT INTO ARTICOLI (NumDoc, Anno, Dt) VALUES %1")
                       .arg(QString::fromLatin1(c.headers)));
        ScriptedDialogs dialogs;
        velpino::UpgradeSession s;
        velpino::DataFixups fix(s);
        // A fixed year keeps the "no journal" case independent of the clock. Being unlike the
        // journal's years, it also shows that the dates win over it when there are any.
        fix.currentYear = 2031;
        // EXPECT rather than ASSERT, because the tables must also be checked after the refused
        // case, to show that nothing was half written.
        EXPECT_EQ(fix.AggiornaCampiVari(fx.accountingDbPath()), c.ok);
        EXPECT_EQ(db.rows("SELECT Anno, Euro, Ver FROM ANNI"), c.years);
        EXPECT_EQ(db.rows("SELECT Anno FROM ARTICOLI ORDER BY NumDoc"), c.anno);
    }
}

// The year row made for data without years carries no version, so the next run treats the data as the oldest and
// resets every customer's price-list choice.
TEST(DataFixups, TheRunAfterTheYearRowWasMadeResetsThePriceListChoice) {
    TempCompany fx(TempCompany::Options().withoutYear());
    TestDb db(fx.accountingDbPath());
    db.run("INSERT INTO Clienti (Cod, Prezzi123) VALUES ('C1', 3)");
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;
    velpino::DataFixups fix(s);
    fix.currentYear = 2031;
    // This run finds no year row and makes one with an empty version. It leaves the 3 as it is,
    // which the next check pins down.
    ASSERT_TRUE(fix.AggiornaCampiVari(fx.accountingDbPath()));
    EXPECT_EQ(db.rows("SELECT Prezzi123 FROM Clienti"), QStringList{"3"});
    // Now the year row exists and its empty version sorts before "028", so the reset applies. The
    // order of the two calls is the point of the test.
    ASSERT_TRUE(fix.AggiornaCampiVari(fx.accountingDbPath()));
    EXPECT_EQ(db.rows("SELECT Prezzi123 FROM Clienti"), QStringList{"1"});
    // The second run stamps the version, which sorts after "028" and so takes the data out of the
    // range that is reset.
    EXPECT_EQ(db.rows("SELECT Anno, Ver FROM ANNI"), QStringList{"2031|049.2"});
}

// Checks how a journal header gets its debit account (Conto, CFP) and credit account (ContoA,
// CfpA) from its movement lines. A side with one line takes that line's account and kind; a side
// with several takes DIVERSI and an empty kind. Headers with a value in Riva are not touched.
TEST(DataFixups, PlainJournalEntriesGetTheirSummaryAccounts) {
    TempCompany fx;
    TestDb db(fx.accountingDbPath());
    // Document 1 holds 'x' in all four fields to show that old values are overwritten. Document 2
    // has Riva 'V1' and must keep its own. Document 3 has a null Riva, which counts as empty, and
    // a null ImpoDare on its credit line, which must not count as a debit.
    db.run(R"(
        DROP TABLE IF EXISTS ARTICOLI;
        DROP TABLE IF EXISTS MOVIMENTI;
        CREATE TABLE ARTICOLI (NumDoc LONG, Anno INTEGER, Riva TEXT(5) COLLATE NOCASE, Conto TEXT(20) COLLATE NOCASE,
                               CFP TEXT(1) COLLATE NOCASE, ContoA TEXT(20) COLLATE NOCASE, CfpA TEXT(1) COLLATE NOCASE);
        CREATE TABLE MOVIMENTI (NumDoc LONG, Anno INTEGER, Posi INTEGER, conto TEXT(20) COLLATE NOCASE,
                                CFP TEXT(1) COLLATE NOCASE, ImpoDare CURRENCY, ImpoAvere CURRENCY);
        INSERT INTO ARTICOLI VALUES (1, 2024, '', 'x', 'x', 'x', 'x'), (2, 2024, 'V1', 'keep', 'P', 'keep', 'P'),
                                    (3, 2024, NULL, '', '', '', '');
        INSERT INTO MOVIMENTI VALUES (1, 2024, 1, '100.010', 'P', 100, 0), (1, 2024, 2, 'C1', 'C', 0, 60),
                                     (1, 2024, 3, 'C2', 'C', 0, 40), (2, 2024, 1, '100.010', 'P', 5, 0),
                                     (3, 2024, 1, '700.010', 'P', 10, 0), (3, 2024, 2, '700.010', 'P', 10, 0),
                                     (3, 2024, 3, 'F1', 'F', NULL, 20);
    )");
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;
    ASSERT_TRUE(velpino::DataFixups(s).AggiornaDiversi(fx.accountingDbPath()));
    // Document 1 has one debit line of 100 and two credit lines, 60 and 40, hence 100.010 and
    // DIVERSI. Document 3 has two debit lines on the same account 700.010 and still gets DIVERSI:
    // lines are counted, not distinct accounts. Its single credit line gives F1 with kind F.
    EXPECT_EQ(db.rows("SELECT NumDoc, Conto, CFP, ContoA, CfpA FROM ARTICOLI ORDER BY NumDoc"),
              (QStringList{"1|100.010|P|DIVERSI|", "2|keep|P|keep|P", "3|DIVERSI||F1|F"}));
}

// A template and a company with the fixed tables of a later release.
class FixedTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The template is copied into the company's work folder because the next steps drop and
        // refill its tables; the template shared by other tests must stay as built.
        tpl = fx.workDir() + "/Cont32.mdb";
        ASSERT_TRUE(QFile::copy(TempCompany::templatePath("Cont32"), tpl));
        // The older structure of these tables, in place of the template's.
        const QString tables = R"(
            DROP TABLE IF EXISTS CodiciCausaliTrasporto;
            DROP TABLE IF EXISTS Categorie;
            DROP TABLE IF EXISTS Ritenute;
            DROP TABLE IF EXISTS RegistriIva;
            DROP TABLE IF EXISTS Causali;
            CREATE TABLE CodiciCausaliTrasporto (Cod TEXT(5) COLLATE NOCASE NOT NULL PRIMARY KEY,
                                                 Descrizione TEXT(50) COLLATE NOCASE);
            CREATE TABLE Categorie (Cod TEXT(5) COLLATE NOCASE NOT NULL PRIMARY KEY,
                                    Descrizione TEXT(50) COLLATE NOCASE, NonModif BOOLEAN);
            CREATE TABLE Ritenute (Cod TEXT(5) COLLATE NOCASE NOT NULL PRIMARY KEY, Descrizione TEXT(50) COLLATE NOCASE,
                                   Perc DOUBLE, Conto TEXT(20) COLLATE NOCASE, Causale TEXT(5) COLLATE NOCASE);
            CREATE TABLE RegistriIva (Cod TEXT(5) COLLATE NOCASE NOT NULL PRIMARY KEY, Tipo TEXT(2) COLLATE NOCASE);
            CREATE TABLE Causali (Cod TEXT(5) COLLATE NOCASE NOT NULL PRIMARY KEY, Descrizione TEXT(50) COLLATE NOCASE,
                                  Ripete BOOLEAN, Conto TEXT(20) COLLATE NOCASE);
        )";
        // Only F1 is marked NonModif, so L1 shows whether free categories are left out. R1 carries
        // an account and a causal to show what the copy does with them. RegistriIva and Causali
        // stay empty in the template.
        TestDb(tpl).run(tables + R"(
            INSERT INTO CodiciCausaliTrasporto VALUES ('V', 'Vendita'), ('R', 'Reso');
            INSERT INTO Categorie VALUES ('F1', 'Fissa', 1), ('L1', 'Libera', 0);
            INSERT INTO Ritenute VALUES ('R1', 'Ritenuta 20%', 20, '170.050', 'R');
        )");
        // The company has its own text for V, two registers of different types, a causal 1A with
        // an old text but settings of its own, and a causal 9Z that belongs to neither register.
        TestDb(fx.accountingDbPath()).run(tables + R"(
            INSERT INTO CodiciCausaliTrasporto VALUES ('V', 'Vendita a privati');
            INSERT INTO RegistriIva VALUES ('A', '03'), ('X', '99');
            INSERT INTO Causali VALUES ('1A', 'descrizione vecchia', 1, '700.010'), ('9Z', 'della ditta', 0, '');
        )");
    }
    // Members are destroyed in reverse order, so the session and the dialogs go before the company
    // whose files they worked on.
    TempCompany fx;
    QString tpl;
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;
};

TEST_F(FixedTablesTest, ShippedRowsAreAddedAndTheCompanysOwnAreKept) {
    velpino::FixedTables fixed(s);
    ASSERT_TRUE(fixed.CopiaDatiCodiciCausaliTrasporto(tpl, fx.accountingDbPath()));
    ASSERT_TRUE(fixed.CopiaDatiCategorieFisse(tpl, fx.accountingDbPath()));
    ASSERT_TRUE(fixed.CopiaDatiRitenute(tpl, fx.accountingDbPath()));
    TestDb db(fx.accountingDbPath());
    // V exists in both databases and keeps the company's text; R was missing and is added.
    EXPECT_EQ(db.rows("SELECT Cod, Descrizione FROM CodiciCausaliTrasporto ORDER BY Cod"),
              (QStringList{"R|Reso", "V|Vendita a privati"}));
    // L1 stays behind, as it is not marked NonModif in the template.
    EXPECT_EQ(db.rows("SELECT Cod FROM Categorie"), QStringList{"F1"});
    // The rate of 20 is copied, but the template's account '170.050' and causal 'R' arrive as
    // empty text.
    EXPECT_EQ(db.rows("SELECT Cod, Perc, Conto, Causale FROM Ritenute"), QStringList{"R1|20||"});

    // A company with a kind of its own receives none of the shipped ones.
    db.run("DELETE FROM Ritenute; INSERT INTO Ritenute VALUES ('MIA', 'Mia', 4, '', '')");
    ASSERT_TRUE(fixed.CopiaDatiRitenute(tpl, fx.accountingDbPath()));
    EXPECT_EQ(db.rows("SELECT Cod FROM Ritenute"), QStringList{"MIA"});
}

TEST_F(FixedTablesTest, RegisterCausalsAreCompletedWithoutLosingTheCompanysSettings) {
    // Each register of the company gets three causals, its code prefixed with 1, 2 and 3. The
    // description follows the register's type: '03' gives the purchases text and '99' the general
    // "Registro iva".
    ASSERT_TRUE(velpino::FixedTables(s).ModificaCausaliFisse(tpl, fx.accountingDbPath()));
    TestDb db(fx.accountingDbPath());
    // Two registers give six causals, and 9Z makes seven rows. The old 1A gets the new description
    // but keeps Ripete 1 and account 700.010; the added ones start with 0 and no account.
    EXPECT_EQ(db.rows("SELECT Cod, Descrizione, Ripete, Conto FROM Causali ORDER BY Cod"),
              (QStringList{"1A|Fatture/Note cred.IVA Acquisti|1|700.010", "1X|Registro iva|0|",
                           "2A|Fatture/Note cred.IVA Acquisti|0|", "2X|Registro iva|0|",
                           "3A|Fatture/Note cred.IVA Acquisti|0|", "3X|Registro iva|0|", "9Z|della ditta|0|"}));
}

// The refresh as a real installation runs it: the shipped templates into a company that has lost every shipped row.
TEST(ShippedFixedTables, TheRefreshBringsTheShippedRowsFromTheTemplatesTheBuildMakes) {
    TempCompany fx;
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;
    const QString cont = TempCompany::templatePath("Cont32");
    const QString scad = TempCompany::templatePath("Scad32");
    TestDb tpl(cont);
    TestDb tplScad(scad);
    // The expected rows are read from the template itself, so the test need not change when the
    // shipped rows do.
    const QStringList trasporto = tpl.rows("SELECT Cod, Descrizione FROM CodiciCausaliTrasporto ORDER BY Cod");
    const QStringList categorie = tpl.rows("SELECT Cod FROM Categorie WHERE NonModif <> 0 ORDER BY Cod");
    const QStringList ritenute = tpl.rows("SELECT Cod, Descrizione, Perc, Conto, Causale FROM Ritenute ORDER BY Cod");
    // Without these checks an empty template would pass, since the later comparisons would match
    // two empty lists.
    EXPECT_FALSE(trasporto.isEmpty());
    EXPECT_FALSE(categorie.isEmpty());
    EXPECT_FALSE(ritenute.isEmpty());
    EXPECT_EQ(tplScad.rows("SELECT count(*) FROM Banche"), QStringList{"0"}) << "no bank of a demo in every company";

    TestDb db(fx.accountingDbPath());
    // Ritenute must be empty here, because a single row of the company's own stops the copy of all
    // shipped ones. The register V drives the causals expected below, and the category MIA must
    // survive.
    db.run("DELETE FROM CodiciCausaliTrasporto; DELETE FROM Categorie; DELETE FROM Ritenute; DELETE FROM Causali; "
           "DELETE FROM RegistriIva; INSERT INTO RegistriIva (Cod, Tipo) VALUES ('V', '01'); "
           "INSERT INTO Categorie (Cod, Descrizione, NonModif) VALUES ('MIA', 'della ditta', 0)");
    TestDb(fx.dueDateDbPath())
        .run("DELETE FROM Banche; INSERT INTO Banche (Cod, Nome) VALUES ('B1', 'Banca mia'); "
             "INSERT INTO Banche (Cod, Nome, ContoCorrente) VALUES ('DEMO', 'Banca cambiata', '123456789/99')");

    velpino::FixedTables fixed(s);
    ASSERT_TRUE(fixed.CopiaDatiCodiciCausaliTrasporto(cont, fx.accountingDbPath())) << s.log().toStdString();
    ASSERT_TRUE(fixed.CopiaDatiCategorieFisse(cont, fx.accountingDbPath())) << s.log().toStdString();
    ASSERT_TRUE(fixed.CopiaDatiRitenute(cont, fx.accountingDbPath())) << s.log().toStdString();
    ASSERT_TRUE(fixed.ModificaCausaliFisse(cont, fx.accountingDbPath())) << s.log().toStdString();
    ASSERT_TRUE(fixed.CopiaDatiBanche(scad, fx.dueDateDbPath())) << s.log().toStdString();

    EXPECT_EQ(db.rows("SELECT Cod, Descrizione FROM CodiciCausaliTrasporto ORDER BY Cod"), trasporto);
    EXPECT_EQ(db.rows("SELECT Cod FROM Categorie WHERE Cod <> 'MIA' ORDER BY Cod"), categorie);
    // Conto and Causale are compared too. As the copy empties both, this holds only while the
    // template's own rows have them empty.
    EXPECT_EQ(db.rows("SELECT Cod, Descrizione, Perc, Conto, Causale FROM Ritenute ORDER BY Cod"), ritenute);
    EXPECT_EQ(db.rows("SELECT Cod, Descrizione FROM Causali ORDER BY Cod"),
              (QStringList{"1V|Fatture/Note cred. IVA Vendite", "2V|Fatture/Note cred. IVA Vendite",
                           "3V|Fatture/Note cred. IVA Vendite"}));
    // DEMO is removed although its name was changed, while the company's own B1 stays.
    EXPECT_EQ(TestDb(fx.dueDateDbPath()).rows("SELECT Cod, Nome FROM Banche"), QStringList{"B1|Banca mia"});
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
}

} // namespace

namespace {

// A company made before the operation kinds and link kinds were shipped, or with an old text, gets the template's
// kinds; a kind of its own stays.
TEST(ShippedFixedTables, OperationAndLinkKindsAreAddedAndTheirTextsMended) {
    TempCompany fx;
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;
    const QString cont = TempCompany::templatePath("Cont32");
    TestDb db(fx.accountingDbPath());
    // Kind 2 carries the text that belongs to kind 1, so the run must mend a row that exists as
    // well as add 1, 3 and 4. Kind 9 is not in the template and must stay.
    db.run("DELETE FROM TipiOperazioni; INSERT INTO TipiOperazioni VALUES (2, 'Cessione di beni'), (9, 'Mio tipo'); "
           "DELETE FROM RighiCollegamento");

    velpino::FixedTables fixed(s);
    ASSERT_TRUE(fixed.CopiaDatiTipiOperazioni(cont, fx.accountingDbPath())) << s.log().toStdString();
    ASSERT_TRUE(fixed.CopiaDatiRighiCollegamento(cont, fx.accountingDbPath())) << s.log().toStdString();
    EXPECT_EQ(db.rows("SELECT Cod, Descrizione FROM TipiOperazioni ORDER BY Cod"),
              (QStringList{"1|Cessione di beni", "2|Prestazione di servizi", "3|Acquisto di beni",
                           "4|Acquisto di servizi", "9|Mio tipo"}));
    // The order ignores case: "CodiciIva" comes before "CONSFINALI" because D precedes N. A
    // case-sensitive order would swap them.
    EXPECT_EQ(db.rows("SELECT Cod FROM RighiCollegamento ORDER BY Cod"),
              (QStringList{"CATEGORIE", "CodiciIva", "CONSFINALI", "LIQ", "TITOLARIPIVA", "X"}));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

} // namespace

namespace {

// A company without the opening-stock type gets it with its causal; a company that changed its own "EI" keeps it.
TEST(ShippedFixedTables, TheOpeningStockTypeIsAddedWhereMissingAndKeptWhereChanged) {
    TempCompany fx;
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;
    const QString cont = TempCompany::templatePath("Cont32");
    TestDb db(fx.accountingDbPath());
    db.run("DELETE FROM TipiFattureCli; DELETE FROM CausaliMag; "
           "INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP) VALUES ('FT', 'Fattura', 'FATTURA', 'C')");

    velpino::FixedTables fixed(s);
    ASSERT_TRUE(fixed.CopiaDatiTipiDocumento(cont, fx.accountingDbPath())) << s.log().toStdString();
    // FT keeps its null causal: the run adds EI and does not fill in the company's other types.
    EXPECT_EQ(db.rows("SELECT Cod, TipoStampa, CausaleMag FROM TipiFattureCli ORDER BY Cod"),
              (QStringList{"EI|MOVIMENTO|EI", "FT|FATTURA|<null>"}));
    EXPECT_EQ(db.rows("SELECT Cod, CS FROM CausaliMag"), QStringList{"EI|C"});

    // Changes one field of the row just added, so that the second run shows whether an existing EI
    // is overwritten.
    db.run("UPDATE TipiFattureCli SET Mag = 'SEDE' WHERE Cod = 'EI'");
    ASSERT_TRUE(fixed.CopiaDatiTipiDocumento(cont, fx.accountingDbPath()));
    EXPECT_EQ(db.rows("SELECT Mag FROM TipiFattureCli WHERE Cod = 'EI'"), QStringList{"SEDE"});
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// An invoiced delivery note gets its invoice's type and year where one invoice only of its customer carries its
// number in its year; where two series share the number the note keeps its mark alone.
TEST(DataFixups, DeliveryNotesAreLinkedToTheirInvoiceWhereOnlyOneFits) {
    TempCompany fx;
    TestDb db(fx.accountingDbPath());
    // Fattura on a delivery note holds the invoice number, 0 meaning not invoiced. For customer
    // C1, number 1 exists in both FT and FX, while number 2 exists only in FT; for C2, number 3
    // exists once and number 4 not at all.
    db.run(R"(
        INSERT INTO TipiFattureCli (Cod, TipoStampa) VALUES ('FT', 'FATTURA'), ('FX', 'FATTURA'), ('BC', 'BOLLA');
        INSERT INTO FattureCli (Anno, TipoDoc, NumDoc, CliFor, Fattura) VALUES
            (2024, 'FT', 1, 'C1', 0), (2024, 'FX', 1, 'C1', 0), (2024, 'FT', 2, 'C1', 0), (2024, 'FT', 3, 'C2', 0),
            (2024, 'BC', 10, 'C1', 1), (2024, 'BC', 11, 'C1', 2), (2024, 'BC', 12, 'C2', 3), (2024, 'BC', 13, 'C2', 4),
            (2024, 'BC', 14, 'C1', 0);
    )");
    ScriptedDialogs dialogs;
    velpino::UpgradeSession s;
    // Notes that cannot be linked are no failure: the call still returns true.
    ASSERT_TRUE(velpino::DataFixups(s).CollegaBolleFatture(fx.accountingDbPath()));
    // COALESCE shows a missing link as empty text and 0. Note 10 has two candidates and 13 has
    // none, so both stay unlinked; 11 and 12 have one each and get FT and 2024; 14 was never
    // invoiced.
    EXPECT_EQ(db.rows("SELECT NumDoc, COALESCE(TipoFattura, ''), COALESCE(AnnoFattura, 0) FROM FattureCli WHERE "
                      "TipoDoc = 'BC' ORDER BY NumDoc"),
              (QStringList{"10||0", "11|FT|2024", "12|FT|2024", "13||0", "14||0"}));
}

} // namespace
