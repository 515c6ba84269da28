// The rules of the code tables, without any window: what may be saved, opened and deleted, with the user's
// messages, and the save and deletion under the table's lock.
#include "Contabilita/windows/RegoleCodici.h"
#include "Contabilita/codetables/TabelleCodici.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using codetables::Regole;
using windows::Esito;
using windows::Scheda;

// Expected whenever the typed code collides with another row, under the Base rules as well as the
// CausaliMag ones. It is compared in full, so its spaces and line breaks count.
const QString kGiaEsistente =
    QStringLiteral("E'stato forzato un \nN.documento o Codice o N.Articolo contabile\n GIA' ESISTENTE");
// Shared ending of the three refusals for a causal in use: code changed, flag changed and
// deletion. Each test puts its own beginning, with a trailing space, in front.
const QString kPerche = QStringLiteral(
    "perchè esistono già movimenti magazzino con questa causale o sono previsti tipi documento che la utilizzeranno");

// Builds a record as a map from field name to value. Cod is always present, so scheda({}) gives a
// record with an empty code, which the cases use as the stored side of a new entry. The second
// field is added only when altro names one.
Scheda scheda(const QString& cod, const QString& altro = {}, const QString& valore = {}) {
    Scheda s{{QStringLiteral("Cod"), cod}};
    if (!altro.isEmpty())
        s.insert(altro, valore);
    return s;
}

// Every test runs on a fresh fixture whose rows come in pairs, one that blocks a change and one
// that does not: group A is used by ART1 and B by nothing, V1 is used by a FattureCli_r row and V2
// is not, F1 has NonModif 1 and L1 has 0.
class CodeTableRules : public ::testing::Test {
protected:
    void SetUp() override {
        // The paths have to be in ge before ApreArchiviDitta, which takes no arguments and works
        // from ge alone.
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        ASSERT_TRUE(ge.ApreArchiviDitta());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        for (const char* sql : {
                 "INSERT INTO GruppiMag2 (Cod, Descrizione) VALUES ('A', 'usato'), ('B', 'libero')",
                 "INSERT INTO CodiciRiga (Cod, GruppoMag2) VALUES ('ART1', 'A')",
                 "INSERT OR REPLACE INTO CausaliMag (Cod, Descrizione, CS) VALUES ('V1', 'usata', 'C'), "
                 "('V2', 'libera', 'S'),"
                 " ('EI', 'Carico ESISTENZA INIZIALE', 'C')",
                 "INSERT INTO FattureCli_r (CausaleMag) VALUES ('V1')",
                 "INSERT INTO Categorie (Cod, Descrizione, NonModif) VALUES ('F1', 'fissa', 1), ('L1', 'libera', 0)",
             })
            db->Execute(QString::fromLatin1(sql));
    }
    void TearDown() override {
        db->mClose();
        ge.ChiudeArchiviDitta();
    }

    std::unique_ptr<windows::RegoleCodici> regole(Regole r, const QString& tabella) {
        return codetables::creaRegole(r, ge, *db, tabella);
    }
    // The lock is free and no transaction is left open.
    void expectReleased(const QString& tabella) {
        // The level is read before the lock below is taken, so that it reflects only what the
        // rules left behind.
        EXPECT_EQ(ge.E().transactionLevel(), 0);
        // Taking the lock for real proves that the earlier holder let it go. This one ends with
        // the function, so the helper can be called again after every case of a loop.
        quendal::TableLock lock(ge, *db, tabella);
        EXPECT_TRUE(lock.held());
    }

    // Declared first and therefore destroyed last, after db and ge, which work on its paths.
    testing_support::TempCompany company;
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    std::unique_ptr<Mdb> db;
};

// One call of salva: the record as stored, the record as typed, and the expected refusal. An empty
// stored Cod stands for a new record.
struct CasoSalva {
    const char* nome;
    Scheda memorizzata;
    Scheda digitata;
    QString messaggio; // empty: saved
};

TEST_F(CodeTableRules, APlainTableRefusesAnEmptyATakenOrAnInUseCode) {
    // The last line names where the code is used: ART1 in CodiciRiga carries group A, and the
    // message reports that as Prodotti.
    const QString inUso = QStringLiteral(
        "Gruppo 2 prodotti non si può eliminare o modificare perchè è stato utilizzato in:\r\nProdotti\n");
    // The callback only sets a flag, so no case alters the table for the next one: C and E stay
    // free throughout. Codes are compared without regard to case, so a new "b" collides with B,
    // yet a stored "a" typed as "A" is neither taken nor a rename. A to B breaks two rules at
    // once, and the taken code is the one reported.
    const CasoSalva casi[] = {
        {"empty code", scheda({}), scheda({}), QStringLiteral("inserire un codice")},
        {"new, taken", scheda({}), scheda(QStringLiteral("A")), kGiaEsistente},
        {"new, taken in another case", scheda({}), scheda(QStringLiteral("b")), kGiaEsistente},
        {"new, free", scheda({}), scheda(QStringLiteral("C")), {}},
        {"in use, same code", scheda(QStringLiteral("A")), scheda(QStringLiteral("A")), {}},
        {"in use, same code in capitals", scheda(QStringLiteral("a")), scheda(QStringLiteral("A")), {}},
        {"in use, renamed", scheda(QStringLiteral("A")), scheda(QStringLiteral("D")), inUso},
        {"renamed to a taken code: taken before in use", scheda(QStringLiteral("A")), scheda(QStringLiteral("B")),
         kGiaEsistente},
        {"free, renamed", scheda(QStringLiteral("B")), scheda(QStringLiteral("E")), {}},
    };
    auto r = regole(Regole::Base, QStringLiteral("GruppiMag2"));
    for (const CasoSalva& c : casi) {
        SCOPED_TRACE(c.nome);
        bool scritto = false;
        const Esito esito = r->salva(c.memorizzata, c.digitata, [&] {
            scritto = true;
            EXPECT_GT(ge.E().transactionLevel(), 0) << "written inside the lock's transaction";
        });
        // A filled Esito is a refusal and an empty one means the save went through.
        EXPECT_EQ(esito.has_value(), !c.messaggio.isEmpty());
        if (esito) {
            EXPECT_EQ(esito->messaggio, c.messaggio);
        }
        // The write callback must run exactly when the save is accepted, so a refusal leaves the
        // table untouched.
        EXPECT_EQ(scritto, c.messaggio.isEmpty());
        expectReleased(QStringLiteral("GruppiMag2"));
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << "the rules show nothing themselves";
}

TEST_F(CodeTableRules, ACodeInUseIsNotDeleted) {
    auto r = regole(Regole::Base, QStringLiteral("GruppiMag2"));
    // eliminabile lets A through although it is in use; the search for uses shows up only in
    // elimina. A caller cannot take a pass here as leave to delete.
    EXPECT_FALSE(r->eliminabile(scheda(QStringLiteral("A"))));
    bool cancellato = false;
    const Esito usato = r->elimina(scheda(QStringLiteral("A")), [&] { cancellato = true; });
    ASSERT_TRUE(usato);
    EXPECT_EQ(usato->messaggio, QStringLiteral("Gruppo 2 prodotti non si può eliminare o modificare perchè è stato "
                                               "utilizzato in:\r\nProdotti\n"));
    EXPECT_FALSE(cancellato);

    // No refusal means the deletion was carried out. The flag was still false after the refused
    // attempt on A, so finding it true below proves that this call ran the callback.
    EXPECT_FALSE(r->elimina(scheda(QStringLiteral("B")), [&] {
        cancellato = true;
        EXPECT_GT(ge.E().transactionLevel(), 0);
    }));
    EXPECT_TRUE(cancellato);
    expectReleased(QStringLiteral("GruppiMag2"));
}

TEST_F(CodeTableRules, AnErrorWhileWritingRollsBackAndReleasesTheLock) {
    auto r = regole(Regole::Base, QStringLiteral("GruppiMag2"));
    const auto scriveEFallisce = [&] {
        // A real row is written before the throw, so there is something to roll back; throwing
        // alone would not show whether the insert is undone.
        db->Execute(QStringLiteral("INSERT INTO GruppiMag2 (Cod) VALUES ('Z')"));
        throw std::runtime_error("disco pieno");
    };
    // The exception has to reach the caller with its type intact rather than be turned into an
    // Esito.
    EXPECT_THROW(r->salva(scheda({}), scheda(QStringLiteral("Z")), scriveEFallisce), std::runtime_error);
    expectReleased(QStringLiteral("GruppiMag2"));
    EXPECT_FALSE(ge.Esiste(*db, QStringLiteral("GruppiMag2"), QStringLiteral("Cod"), QStringLiteral("Z")));

    const auto cancellaEFallisce = [&] {
        db->Execute(QStringLiteral("DELETE FROM GruppiMag2 WHERE Cod = 'B'"));
        throw std::runtime_error("disco pieno");
    };
    EXPECT_THROW(r->elimina(scheda(QStringLiteral("B")), cancellaEFallisce), std::runtime_error);
    expectReleased(QStringLiteral("GruppiMag2"));
    // Row B, deleted inside the callback, is back once the failed transaction has been undone.
    EXPECT_TRUE(ge.Esiste(*db, QStringLiteral("GruppiMag2"), QStringLiteral("Cod"), QStringLiteral("B")));
}

TEST_F(CodeTableRules, ATableWithoutItsLockRowSavesNothing) {
    // The lock rows are keyed by the table name in capitals, while the message expected below
    // gives the name as it was passed in.
    db->Execute(QStringLiteral("DELETE FROM INDICI WHERE tabella = 'GRUPPIMAG2'"));
    auto r = regole(Regole::Base, QStringLiteral("GruppiMag2"));
    dialogs.expectMessage(QStringLiteral("non esiste il record GruppiMag2 su tabella INDICI"));
    bool scritto = false;
    const Esito esito = r->salva(scheda({}), scheda(QStringLiteral("C")), [&] { scritto = true; });
    // The refusal is filled but its text is empty, so a caller must test the Esito itself: judging
    // by the message would take this for a successful save.
    ASSERT_TRUE(esito);
    EXPECT_TRUE(esito->messaggio.isEmpty()) << "the lock has said why";
    EXPECT_FALSE(scritto);
    EXPECT_EQ(ge.E().transactionLevel(), 0);
}

TEST_F(CodeTableRules, WarehouseCausalsKeepTheirCodeAndFlagOnceUsed) {
    const auto causale = [](const char* cod, const char* cs) {
        return scheda(QString::fromLatin1(cod), QStringLiteral("CS"), QString::fromLatin1(cs));
    };
    const QString codice = QStringLiteral("il codice non si può variare ") + kPerche;
    const QString flag = QStringLiteral("carico/scarico non si può variare ") + kPerche;
    const QString impostare = QStringLiteral("impostare Carico=C oppure Scarico=S");
    // The cases fix the order of the checks: an empty code comes before a bad flag, and a changed
    // code before a changed flag, so V1/C typed as V9/S yields only the code message. Use is
    // judged on the stored code: V2 renamed to V1 is refused because V1 is taken, not because V1
    // has movements.
    const CasoSalva casi[] = {
        {"empty flag", causale("", ""), causale("N1", ""), impostare},
        {"other flag", causale("", ""), causale("N1", "X"), impostare},
        {"empty code before the flag", causale("", ""), causale("", "X"), QStringLiteral("inserire un codice")},
        {"new, taken", causale("", ""), causale("V2", "C"), kGiaEsistente},
        {"new, free", causale("", ""), causale("N1", "S"), {}},
        {"new EI while none is stored", causale("", ""), causale("E1", "C"), {}},
        {"in use, description only", causale("V1", "C"), causale("V1", "C"), {}},
        {"in use, renamed", causale("V1", "C"), causale("V9", "C"), codice},
        {"in use, renamed and flag changed: the code message alone", causale("V1", "C"), causale("V9", "S"), codice},
        {"in use, flag changed", causale("V1", "C"), causale("V1", "S"), flag},
        {"free, flag changed", causale("V2", "S"), causale("V2", "C"), {}},
        {"free, renamed to a taken code", causale("V2", "S"), causale("V1", "S"), kGiaEsistente},
    };
    auto r = regole(Regole::CausaliMag, QStringLiteral("CausaliMag"));
    for (const CasoSalva& c : casi) {
        SCOPED_TRACE(c.nome);
        const Esito esito = r->salva(c.memorizzata, c.digitata, [] {});
        EXPECT_EQ(esito.has_value(), !c.messaggio.isEmpty());
        if (esito) {
            EXPECT_EQ(esito->messaggio, c.messaggio);
        }
    }
    // A refused flag goes back to the stored one.
    const Esito esito = r->salva(causale("V1", "C"), causale("V1", "S"), [] {});
    ASSERT_TRUE(esito);
    // The whole map is compared, so CS must be the only field handed back: typed S, stored C,
    // restored C.
    EXPECT_EQ(esito->ripristinare, (Scheda{{QStringLiteral("CS"), QStringLiteral("C")}}));
    expectReleased(QStringLiteral("CausaliMag"));
}

TEST_F(CodeTableRules, WarehouseCausalsInUseAndTheFixedOneAreNotDeleted) {
    auto r = regole(Regole::CausaliMag, QStringLiteral("CausaliMag"));
    // EI is refused by eliminabile already, before any deletion is tried, whereas V1, which is in
    // use, passes here and is stopped by elimina.
    const Esito fissa = r->eliminabile(scheda(QStringLiteral("EI")));
    ASSERT_TRUE(fissa);
    EXPECT_EQ(fissa->messaggio, QStringLiteral("EI è una causale predefinita non si può eliminare"));
    EXPECT_FALSE(r->eliminabile(scheda(QStringLiteral("V1"))));
    EXPECT_FALSE(r->eliminabile(scheda({}))) << "a causal never saved";

    // The callback fails the test if it is ever run, which replaces the flag used for the accepted
    // deletion.
    const Esito usata = r->elimina(scheda(QStringLiteral("V1")), [] { FAIL() << "deleted"; });
    ASSERT_TRUE(usata);
    EXPECT_EQ(usata->messaggio, QStringLiteral("non si può eliminare ") + kPerche);
    bool cancellata = false;
    EXPECT_FALSE(r->elimina(scheda(QStringLiteral("V2")), [&] { cancellata = true; }));
    EXPECT_TRUE(cancellata);
}

// Being fixed depends on the rules chosen as well as on the code: EI is read-only under Magazzini
// and CausaliMag but ordinary under Base. For Categorie the stored NonModif value decides, and a
// code with no row, such as NUOVA, opens normally. An empty rifiutaApertura means the record may
// be opened.
TEST_F(CodeTableRules, FixedRecordsOfEachTable) {
    const struct {
        Regole regole;
        const char* tabella;
        const char* codice;
        bool solaLettura;
        QString rifiutaApertura;
    } casi[] = {
        {Regole::Base, "GruppiMag2", "EI", false, {}},
        {Regole::Magazzini, "Magazzini", "EI", true, {}},
        {Regole::Magazzini, "Magazzini", "E1", false, {}},
        {Regole::CausaliMag, "CausaliMag", "EI", true, {}},
        {Regole::CausaliMag, "CausaliMag", "V1", false, {}},
        {Regole::Categorie, "Categorie", "F1", false, QStringLiteral("categoria F1 non modificabile")},
        {Regole::Categorie, "Categorie", "L1", false, {}},
        {Regole::Categorie, "Categorie", "NUOVA", false, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.tabella) + " " + c.codice);
        auto r = regole(c.regole, QString::fromLatin1(c.tabella));
        EXPECT_EQ(r->solaLettura(QString::fromLatin1(c.codice)), c.solaLettura);
        EXPECT_EQ(r->rifiutaApertura(QString::fromLatin1(c.codice)), c.rifiutaApertura);
    }
}

// Each of the fourteen tables has its table with the columns its window binds, and its lock row.
TEST_F(CodeTableRules, EveryTableHasItsColumnsAndLockRow) {
    ASSERT_EQ(codetables::tabelleCodici().size(), 14u);
    for (const codetables::TabellaCodici& t : codetables::tabelleCodici()) {
        SCOPED_TRACE(t.finestra.toStdString());
        EXPECT_TRUE(ge.Esiste(*db, QStringLiteral("INDICI"), QStringLiteral("tabella"), t.tabella.toUpper()));
        // Both description names go into the list unchecked, so each table must supply them: an
        // empty one would leave two commas in a row and break the SELECT.
        QStringList colonne{QStringLiteral("Cod"), t.descr1, t.descr2};
        for (const codetables::CampoCodici& c : t.campi)
            colonne << c.nome;
        // The rows do not matter here; naming a column the table lacks is enough to make the query
        // fail.
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT %1 FROM %2").arg(colonne.join(u','), t.tabella), true);
        rs->mClose();
    }
}

} // namespace
