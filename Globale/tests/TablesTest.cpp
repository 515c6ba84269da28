// Look-ups, updates and the reference check against a temporary company, with values that would break or widen a
// statement if they were ever written into it.
#include "Globale/Globale.h"

#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "platform/Money.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedDialogs;
using testing_support::TempCompany;

// Written between single quotes, the apostrophe would end the text after O and leave Neil' as
// broken SQL. The code has its own row, so look-ups must succeed and not merely survive it.
const QString kQuote = QStringLiteral("O'Neil");
// Written between single quotes this would read Cod = 'x' OR '1'='1', which holds for every row.
// Bound as a value it equals no code in PROVA, so every look-up with it must come back empty.
const QString kInjection = QStringLiteral("x' OR '1'='1");

// Each test gets a new temporary company with a table PROVA in its accounting database. Most calls
// go through the open handle db. Messages run through the scripted dialogs: a test announces the
// message it expects before the call that shows it, and checks that texts() is empty where nothing
// may be shown.
class GlobaleTables : public ::testing::Test {
protected:
    void SetUp() override {
        // Calls that name a database by key pass no path, so ge has to point at the temporary
        // company before any of them runs.
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // There is one column for each type of value the look-ups return, plus Dati, a BLOB, for
        // the type they do not foresee. NOCASE on the text columns is what lets a01 find A01.
        db->Execute(QStringLiteral("CREATE TABLE PROVA (Cod TEXT(10) COLLATE NOCASE, Descr TEXT(50) COLLATE NOCASE, "
                                   "Num LONG, Importo CURRENCY, Dt DATETIME, Flag BOOLEAN, Tasso DOUBLE, Dati BLOB)"));
        // The codes 50%, A* and A_1 are ordinary texts that would match other rows if taken as
        // patterns: A_1 as a LIKE pattern also covers A01. Num runs from 1 to 5 without repeats,
        // so a result tells which row it came from. The row NUL has only its code, and everything
        // else in it is Null.
        const QVariantList rows[] = {
            {QStringLiteral("A01"), QStringLiteral("Alfa"), 1, QVariant::fromValue(Money::fromRaw(105000)),
             QDate(2024, 1, 5), true, 1.5},
            {kQuote, QStringLiteral("Apice"), 2, QVariant::fromValue(Money::fromUnits(3)), QDate(2024, 2, 1), false,
             2.25},
            {QStringLiteral("50%"), QStringLiteral("Percento"), 3, QVariant::fromValue(Money()), QDate(2024, 3, 1),
             false, 0.0},
            {QStringLiteral("A*"), QStringLiteral("Asterisco"), 4, QVariant::fromValue(Money()), QDate(2024, 3, 1),
             true, 0.0},
            {QStringLiteral("A_1"), QStringLiteral("Sottolineato"), 5, QVariant::fromValue(Money()), QDate(2024, 4, 1),
             true, 0.0},
            {QStringLiteral("NUL"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        };
        for (const QVariantList& r : rows)
            db->Execute(QStringLiteral("INSERT INTO PROVA (Cod, Descr, Num, Importo, Dt, Flag, Tasso) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        r);
    }
    void TearDown() override {
        // A test may already have closed and released the handle to work by key, so it can be
        // empty here.
        if (db)
            db->mClose();
        db.reset();
    }

    // Members are destroyed in reverse order: db goes before ge, whose engine opened it, and the
    // company with its files goes last.
    TempCompany company;
    ScriptedDialogs dialogs;
    Globale ge;
    std::unique_ptr<Mdb> db;
};

// Both ways of asking must agree on every code: RicTabN returns the description of the one row,
// and Esiste says whether there is one.
TEST_F(GlobaleTables, CodesWithQuotesAndWildcardsFindExactlyThemselves) {
    const struct {
        QString code;
        // An empty text also serves as the expected result of RicTabN, because a missing row gives
        // the neutral value of a text field.
        QString descr; // empty: no such row
    } cases[] = {
        {QStringLiteral("A01"), QStringLiteral("Alfa")},
        {QStringLiteral("a01"), QStringLiteral("Alfa")}, // text compares without regard to case
        {kQuote, QStringLiteral("Apice")},
        {QStringLiteral("50%"), QStringLiteral("Percento")},
        {QStringLiteral("A*"), QStringLiteral("Asterisco")},
        {QStringLiteral("A_1"), QStringLiteral("Sottolineato")},
        {QStringLiteral("%"), {}},
        {QStringLiteral("*"), {}},
        {QStringLiteral("A%"), {}},
        {QStringLiteral("'"), {}},
        {kInjection, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(ge.RicTabN(*db, QStringLiteral("PROVA"), QStringLiteral("Cod"), c.code, QStringLiteral("Descr")),
                  QVariant(c.descr));
        EXPECT_EQ(ge.Esiste(*db, QStringLiteral("PROVA"), QStringLiteral("Cod"), c.code), !c.descr.isEmpty());
    }
    // A failed statement could also end in an empty result; the absence of messages shows that the
    // look-ups really ran.
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// NUL is a row whose fields are Null and MANCA is no row at all. Callers get the same value for
// both, so RicTabN alone cannot tell them apart; Esiste is there for that.
TEST_F(GlobaleTables, MissingRowOrNullGivesTheNeutralValueOfTheFieldsType) {
    const struct {
        const char* field;
        QVariant neutral;
    } cases[] = {
        {"Descr", QVariant(QString())},      {"Num", QVariant(0)},      {"Importo", QVariant::fromValue(Money())},
        {"Dt", QVariant(QDate(1980, 1, 1))}, {"Flag", QVariant(false)}, {"Tasso", QVariant(0.0)},
    };
    for (const auto& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        for (const QString& code : {QStringLiteral("NUL"), QStringLiteral("MANCA")}) {
            SCOPED_TRACE(std::string(c.field) + " " + code.toStdString());
            const QVariant v = ge.RicTabN(*db, QStringLiteral("PROVA"), QStringLiteral("Cod"), code, field);
            // The type is compared on its own because QVariant treats numbers of different types
            // as equal: 0 and 0.0 would pass the value check alone.
            EXPECT_EQ(v.metaType(), c.neutral.metaType());
            EXPECT_EQ(v, c.neutral);
        }
    }
    // A value that is there comes back with its type.
    EXPECT_EQ(ge.RicTabN(*db, QStringLiteral("PROVA"), QStringLiteral("Cod"), QStringLiteral("A01"),
                         QStringLiteral("Importo")),
              QVariant::fromValue(Money::fromRaw(105000)));
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // A column of an unforeseen type has no neutral value. The row A01 exists, yet the call
    // reports the type and returns an invalid QVariant, which a caller can tell from an empty text
    // or a zero.
    dialogs.expectMessage(QStringLiteral("tipo non previsto su rictabn - tipo="));
    EXPECT_FALSE(
        ge.RicTabN(*db, QStringLiteral("PROVA"), QStringLiteral("Cod"), QStringLiteral("A01"), QStringLiteral("Dati"))
            .isValid());
}

// Every case starts from Cod = O'Neil, whose row holds Num 2, 1 February 2024, Flag false, 3 units
// of money and 2.25. The further conditions are joined with AND, so a single wrong one hides the
// row.
TEST_F(GlobaleTables, EveryConditionInUseMustHold) {
    const QString t = QStringLiteral("PROVA");
    const QString cod = QStringLiteral("Cod");
    struct Case {
        // Shown in the trace, since the index of a failing case would say little.
        const char* name;
        // A field name and its value form a pair; the name decides whether the pair counts,
        // whatever the value holds.
        QString campo2;
        QVariant valore2;
        QString campo3;
        QVariant valore3;
        bool found;
    };
    // In the boolean case both extra pairs are in use: Flag false and Num 2 hold for the O'Neil
    // row. In the last two cases 99 would match no row, so finding one proves that the pair was
    // left out.
    const Case cases[] = {
        {"number", QStringLiteral("Num"), 2, {}, {}, true},
        {"wrong number", QStringLiteral("Num"), 3, {}, {}, false},
        {"date", QStringLiteral("Dt"), QDate(2024, 2, 1), {}, {}, true},
        {"other date", QStringLiteral("Dt"), QDate(2024, 2, 2), {}, {}, false},
        {"boolean", QStringLiteral("Flag"), false, QStringLiteral("Num"), 2, true},
        {"wrong boolean", QStringLiteral("Flag"), true, {}, {}, false},
        {"money", QStringLiteral("Importo"), QVariant::fromValue(Money::fromUnits(3)), {}, {}, true},
        {"decimal", QStringLiteral("Tasso"), 2.25, {}, {}, true},
        {"field with a leading blank is no condition", QStringLiteral(" Num"), 99, {}, {}, true},
        {"empty field is no condition", QString(), 99, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The false after the code keeps Esiste from telling the user about a row it finds.
        EXPECT_EQ(ge.Esiste(*db, t, cod, kQuote, false, c.campo2, c.valore2, c.campo3, c.valore3), c.found);
        EXPECT_EQ(ge.RicTabN(*db, t, cod, kQuote, QStringLiteral("Descr"), c.campo2, c.valore2, c.campo3, c.valore3),
                  QVariant(c.found ? QStringLiteral("Apice") : QString()));
    }
    // Null matches the empty text.
    db->Execute(QStringLiteral("UPDATE PROVA SET Descr = '' WHERE Cod = 'A01'"));
    EXPECT_TRUE(ge.Esiste(*db, t, QStringLiteral("Descr"), QVariant()));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// With the last argument true, Esiste shows its warning only when the row is there. The second
// call finds nothing, so the count of messages stays at one.
TEST_F(GlobaleTables, EsisteTellsTheUserWhenAsked) {
    dialogs.expectMessage(QStringLiteral("GIA' ESISTENTE"));
    EXPECT_TRUE(ge.Esiste(*db, QStringLiteral("PROVA"), QStringLiteral("Cod"), kQuote, true));
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("E'stato forzato un \nN.documento o Codice o N.Articolo contabile\n GIA' ESISTENTE"));
    EXPECT_FALSE(ge.Esiste(*db, QStringLiteral("PROVA"), QStringLiteral("Cod"), QStringLiteral("MANCA"), true));
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

// A QPoint cannot be compared with a column. If the condition were simply dropped, the query would
// match any row and Esiste would answer true; it must report the type and answer false.
TEST_F(GlobaleTables, ValueOfAnUnforeseenTypeIsRefused) {
    dialogs.expectMessage(QStringLiteral("tipo non previsto su creawhere"));
    EXPECT_FALSE(ge.Esiste(*db, QStringLiteral("PROVA"), QStringLiteral("Cod"), QVariant(QPoint(1, 2))));
    dialogs.expectMessage(QStringLiteral("tipo non previsto su creawhere"));
    // CreaWhere reports a refused value too, and the clause it returns does not mention the
    // column.
    EXPECT_FALSE(Globale::CreaWhere(QStringLiteral("Cod"), QStringLiteral("="), QVariant(QByteArray("x")))
                     .testo.contains(QStringLiteral("Cod")));
}

TEST_F(GlobaleTables, CreaWhereKeepsValuesOutOfTheText) {
    // The result has two halves that belong together: testo with the name and the operator, and
    // valori with what has to be bound to it. Whoever builds a statement from testo must pass
    // valori along, in the same order.
    const auto c = Globale::CreaWhere(QStringLiteral("Cod"), QStringLiteral("="), kInjection);
    EXPECT_FALSE(c.testo.contains(QLatin1Char('\'')));
    EXPECT_FALSE(c.testo.contains(QStringLiteral("OR")));
    EXPECT_EQ(c.valori, QVariantList{kInjection});
    // A name cannot smuggle a statement in either, nor be read as a text that quietly matches nothing: it stays one
    // name, unknown, and the look-up fails.
    const auto named = Globale::CreaWhere(QStringLiteral("Cod\" = Cod OR \"Cod"), QStringLiteral("="), 1);
    // If the quotes inside the name ended it, the clause would begin "Cod" = Cod OR, true for
    // every row with a code. The engine's message repeats the whole text as a single column name,
    // which shows that it was read as one.
    dialogs.expectMessage(QStringLiteral("no such column: Cod\" = Cod OR \"Cod"));
    // A failing statement is both shown to the user and thrown, so the message is announced and
    // the exception expected.
    EXPECT_THROW(db->OpenRecordSet(QStringLiteral("SELECT Cod FROM PROVA WHERE ") + named.testo, named.valori, true),
                 corvasto::DbError);
}

// PrimoValore gives the lowest value of a field and UltimoValore the highest, among the rows that
// meet the conditions.
TEST_F(GlobaleTables, FirstAndLastValueUnderConditions) {
    const QString t = QStringLiteral("PROVA");
    EXPECT_EQ(ge.UltimoValore(*db, t, QStringLiteral("Num")), QVariant(5));
    EXPECT_EQ(ge.PrimoValore(*db, t, QStringLiteral("Num")), QVariant(0)) << "the Null row comes first";
    // Flag is false for O'Neil with 2 and for 50% with 3, so the highest is 3. The row NUL has a
    // Null flag and matches neither false nor true.
    EXPECT_EQ(ge.UltimoValore(*db, t, QStringLiteral("Num"), QStringLiteral("Flag"), false), QVariant(3));
    // Flag true leaves the numbers 1, 4 and 5; the date of 1 March keeps only A* with 4. The row
    // 50% has the same date but a false flag.
    EXPECT_EQ(ge.PrimoValore(*db, t, QStringLiteral("Num"), QStringLiteral("Flag"), true, QStringLiteral("Dt"),
                             QDate(2024, 3, 1)),
              QVariant(4));
    EXPECT_EQ(ge.UltimoValore(*db, t, QStringLiteral("Dt"), QStringLiteral("Cod"), kQuote),
              QVariant(QDate(2024, 2, 1)));
    // No row: the neutral value, so that the next number is 1.
    EXPECT_EQ(ge.UltimoValore(*db, t, QStringLiteral("Num"), QStringLiteral("Cod"), kInjection).toInt() + 1, 1);
    EXPECT_EQ(ge.PrimoValore(*db, t, QStringLiteral("Descr"), QStringLiteral("Cod"), QStringLiteral("%")),
              QVariant(QString()));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// All four updates run first and the table is read afterwards, so a change that spilled over to
// another row would show up.
TEST_F(GlobaleTables, UpdateReachesExactlyTheMatchingRows) {
    const QString t = QStringLiteral("PROVA");
    // The apostrophe and the semicolon have to arrive in the field as plain text; the later
    // look-ups on PROVA also need the table to be still there.
    const QString newText = QStringLiteral("D'Annunzio; DROP TABLE PROVA");
    ge.UpdtTabN(*db, t, QStringLiteral("Cod"), kQuote, QStringLiteral("Descr"), newText);
    // No code is a lone percent sign. Taken as a pattern it would write tutti into every row,
    // which the last check of this test looks for.
    ge.UpdtTabN(*db, t, QStringLiteral("Cod"), QStringLiteral("%"), QStringLiteral("Descr"), QStringLiteral("tutti"));
    ge.UpdtTabN(*db, t, QStringLiteral("Cod"), QStringLiteral("A*"), QStringLiteral("Num"), 40, QStringLiteral("Flag"),
                false); // second condition fails: nothing changes
    // The row 50% has Flag false, so here the second condition holds and the amount changes.
    ge.UpdtTabN(*db, t, QStringLiteral("Cod"), QStringLiteral("50%"), QStringLiteral("Importo"),
                QVariant::fromValue(Money::fromRaw(12345)), QStringLiteral("Flag"), false);

    EXPECT_EQ(ge.RicTabN(*db, t, QStringLiteral("Cod"), kQuote, QStringLiteral("Descr")), QVariant(newText));
    EXPECT_EQ(ge.RicTabN(*db, t, QStringLiteral("Cod"), QStringLiteral("A01"), QStringLiteral("Descr")),
              QVariant(QStringLiteral("Alfa")));
    EXPECT_EQ(ge.RicTabN(*db, t, QStringLiteral("Cod"), QStringLiteral("A*"), QStringLiteral("Num")), QVariant(4));
    EXPECT_EQ(ge.RicTabN(*db, t, QStringLiteral("Cod"), QStringLiteral("50%"), QStringLiteral("Importo")),
              QVariant::fromValue(Money::fromRaw(12345)));
    EXPECT_FALSE(ge.Esiste(*db, t, QStringLiteral("Descr"), QStringLiteral("tutti")));
}

// These overloads take the key of a database in place of an open handle.
TEST_F(GlobaleTables, DatabaseByKeyIsOpenedForTheCallAndClosedAfter) {
    db->mClose(); // the table is now read through the key alone
    db.reset();
    // Counted after the fixture's handle is gone, so that the number does not include it.
    const int before = ge.E().mDbs().size();
    EXPECT_EQ(ge.RicTabN("contabilita", QStringLiteral("PROVA"), QStringLiteral("Cod"), kQuote, QStringLiteral("Num")),
              QVariant(2));
    // The key is accepted in capitals as well as in small letters, and scadenzario below leads to
    // another database with its own INDICI.
    EXPECT_TRUE(ge.Esiste(QStringLiteral("CONTABILITA"), QStringLiteral("INDICI"), QStringLiteral("tabella"),
                          QStringLiteral("ARTICOLI")));
    EXPECT_TRUE(
        ge.Esiste("scadenzario", QStringLiteral("INDICI"), QStringLiteral("tabella"), QStringLiteral("scadenze")));
    ge.UpdtTabN("contabilita", QStringLiteral("PROVA"), QStringLiteral("Cod"), kQuote, QStringLiteral("Num"), 7);
    EXPECT_EQ(
        ge.UltimoValore("contabilita", QStringLiteral("PROVA"), QStringLiteral("Num"), QStringLiteral("Cod"), kQuote),
        QVariant(7));
    // Five calls by key came before this line, a write among them. A handle that one of them left
    // open would make the list longer.
    EXPECT_EQ(ge.E().mDbs().size(), before);
}

// HaRighe tells whether a code is in use elsewhere. The rules in INDICI_R name, for each table,
// the tables and fields to search. This fixture adds the tables that the shipped rules search, and
// a few rows in them.
class GlobaleHaRighe : public GlobaleTables {
protected:
    void SetUp() override {
        // The tables are created through db, which the base SetUp opens; an override does not run
        // it by itself.
        GlobaleTables::SetUp();
        // The tables the shipped rules point at, when the schema does not have them yet.
        db->Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS FattureCli (TipoDoc TEXT(10) COLLATE NOCASE)"));
        db->Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS FattureCli_r (CausaleMag TEXT(10) COLLATE NOCASE)"));
        db->Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS TipiFattureCli (Cod TEXT(10) COLLATE NOCASE, CausaleMag "
                                   "TEXT(10) COLLATE NOCASE)"));
        // With these rows O'Neil is used as a document type, V1 in a document row and in type T1,
        // and V2 in type T2 only.
        db->Execute(QStringLiteral("INSERT INTO FattureCli (TipoDoc) VALUES (?)"), {kQuote});
        db->Execute(QStringLiteral("INSERT INTO FattureCli_r (CausaleMag) VALUES ('V1')"));
        db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, CausaleMag) VALUES ('T1', 'V1')"));
        db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, CausaleMag) VALUES ('T2', 'V2')"));
    }
};

// Each case gives the table the code belongs to, the code, and the descriptions of the places that
// use it, one per line.
TEST_F(GlobaleHaRighe, ShippedRulesFindTheCodeWhereItIsUsed) {
    const struct {
        const char* table;
        QString value;
        bool used;
        QString list;
    } cases[] = {
        {"TIPIFATTURECLI", kQuote, true, QStringLiteral("Documenti\n")},
        {"tipifatturecli", kQuote.toUpper(), true, QStringLiteral("Documenti\n")},
        {"TIPIFATTURECLI", QStringLiteral("O%"), false, {}},
        {"CAUSALIMAG", QStringLiteral("V1"), true, QStringLiteral("Righe documenti\nTipi documento\n")},
        {"CAUSALIMAG", QStringLiteral("V2"), true, QStringLiteral("Tipi documento\n")},
        {"CAUSALIMAG", QStringLiteral("V3"), false, {}},
        {"CLIENTI", QStringLiteral("V1"), false, {}}, // no rules at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.value.toStdString());
        // Starting from a leftover text shows that HaRighe replaces the list, also when it finds
        // nothing and must leave it empty.
        QString list = QStringLiteral("stale");
        EXPECT_EQ(
            ge.HaRighe(QStringLiteral("contabilita"), QString::fromLatin1(c.table), c.value, {}, {}, false, &list),
            c.used);
        EXPECT_EQ(list, c.list);
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// The message has two forms: one opens with the label of the table, the other is used when INDICI
// gives no label.
TEST_F(GlobaleHaRighe, MessageNamesTheTablesThatUseTheCode) {
    dialogs.expectMessage(QStringLiteral("non si può eliminare"));
    EXPECT_TRUE(
        ge.HaRighe(QStringLiteral("contabilita"), QStringLiteral("CAUSALIMAG"), QStringLiteral("V1"), {}, {}, true));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Causale movimentazione magazzino non si può eliminare o "
                                                     "modificare perchè è stato utilizzato in:\r\n"
                                                     "Righe documenti\nTipi documento\n"));

    // A table whose label has no "-" has no label; a rule without description is named by its table; a rule
    // switched off is not checked.
    db->Execute(QStringLiteral("INSERT INTO INDICI (tabella, Riemp1xlock) VALUES ('PROVA', 'senza trattino')"));
    // For V1 only the first rule reports. The second would find V1 in FattureCli_r, but its IR is
    // 0. The third looks for V1 among the codes of PROVA, where there is none.
    db->Execute(QStringLiteral("INSERT INTO INDICI_R (tabella, IR, Db, Tab, campo1, campo2, campo3, Descrizione) "
                               "VALUES ('PROVA', 1, 'contabilita', 'TipiFattureCli', 'CausaleMag', NULL, NULL, NULL), "
                               "('PROVA', 0, 'contabilita', 'FattureCli_r', 'CausaleMag', '', '', 'spento'), "
                               "('PROVA', 1, 'Contabilita', 'PROVA', 'Cod', 'Num', '', 'Prove')"));
    dialogs.expectMessage(QStringLiteral("attenzione esiste in: "));
    QString list;
    EXPECT_TRUE(
        ge.HaRighe(QStringLiteral("contabilita"), QStringLiteral("PROVA"), QStringLiteral("V1"), {}, {}, true, &list));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("attenzione esiste in: \nTipiFattureCli\n"));
    EXPECT_EQ(list, QStringLiteral("TipiFattureCli\n"));

    // The second field of a rule takes the second value.
    EXPECT_TRUE(ge.HaRighe(QStringLiteral("contabilita"), QStringLiteral("PROVA"), kQuote, 2, {}, false, &list));
    // The third rule compares Cod with O'Neil and Num with 2, which is that code's own row.
    EXPECT_EQ(list, QStringLiteral("Prove\n"));
    // With 3 each field still matches some row, but no row matches both.
    EXPECT_FALSE(ge.HaRighe(QStringLiteral("contabilita"), QStringLiteral("PROVA"), kQuote, 3, {}, false, &list));
}

TEST_F(GlobaleHaRighe, EmptyCodeIsNeverInUse) {
    // A row with an empty type makes the test strict: a plain comparison with an empty code would
    // find it and report the code as used.
    db->Execute(QStringLiteral("INSERT INTO FattureCli (TipoDoc) VALUES ('')"));
    // Null and empty text both count as no code. The message is requested below and must still not
    // appear.
    for (const QVariant& empty : {QVariant(), QVariant(QString())}) {
        QString list = QStringLiteral("stale");
        EXPECT_FALSE(
            ge.HaRighe(QStringLiteral("contabilita"), QStringLiteral("TIPIFATTURECLI"), empty, {}, {}, true, &list));
        EXPECT_EQ(list, QString());
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

} // namespace
