// The users window's rules without the window: who may be saved, with which messages, and the writes under the
// table's lock.
#include "Contabilita/shell/RegoleUtenti.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Cripta.h"
#include "Globale/Globale.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <gtest/gtest.h>

namespace {

// Runs the user rules directly against a temporary company's database, with a callback in place of
// the code that would write the row. The fixture opens the accounting database through ge and
// seeds one user, ROSSI, at level 50. The tests look at the returned outcome, where an empty one
// means accepted, at the field map handed to the callback, and at the engine's transaction level.
// The callbacks just keep that map, so an accepted user adds no row through them.
class UsersRules : public ::testing::Test {
protected:
    void SetUp() override {
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO UT (Ut, Dir, am) VALUES ('ROSSI', '50', '')"));
    }
    void TearDown() override { db->mClose(); }

    // Members are destroyed in reverse order, so the database handle and ge go before the
    // temporary company they point into.
    testing_support::TempCompany company;
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    std::unique_ptr<Mdb> db;
};

TEST_F(UsersRules, WhoMayBeSaved) {
    const QString stessa = QStringLiteral("impostare la medesima password in entrambe le caselle");
    const struct {
        const char* nome;
        shell::RegoleUtenti::Utente utente;
        bool nuovo;
        bool amministratore;
        QString messaggio; // empty: saved
    } casi[] = {
        {"no name", {{}, QStringLiteral("a"), QStringLiteral("a")}, true, false, QStringLiteral("impostare utente")},
        {"no password", {QStringLiteral("VERDI"), {}, {}}, true, false, stessa},
        {"passwords differ", {QStringLiteral("VERDI"), QStringLiteral("a"), QStringLiteral("b")}, true, false, stessa},
        {"name taken, any case",
         {QStringLiteral("rossi"), QStringLiteral("a"), QStringLiteral("a")},
         true,
         false,
         QStringLiteral("utente rossi già esistente")},
        {"the administrator below 99",
         {QStringLiteral("ADMIN"), QStringLiteral("a"), QStringLiteral("a"), 50},
         false,
         true,
         QStringLiteral("L'utente principale è necessario che abbia accesso a tutte le funzioni")},
        {"an existing user changed",
         {QStringLiteral("ROSSI"), QStringLiteral("r"), QStringLiteral("r"), 30},
         false,
         false,
         {}},
        {"a new user", {QStringLiteral("VERDI"), QStringLiteral("v"), QStringLiteral("v"), 50}, true, false, {}},
    };
    shell::RegoleUtenti regole(ge, *db);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        QVariantMap scritto;
        const quendal::Esito esito = regole.salva(c.utente, c.nuovo, c.amministratore, [&](const QVariantMap& v) {
            scritto = v;
            // Checked inside the callback because the level is back at 0 once salva returns.
            EXPECT_GT(ge.E().transactionLevel(), 0) << "written under the lock's transaction";
        });
        EXPECT_EQ(esito ? esito->messaggio : QString(), c.messaggio);
        // A refused user must never reach the callback, and an accepted one must fill the map.
        EXPECT_EQ(scritto.isEmpty(), !c.messaggio.isEmpty());
        if (!scritto.isEmpty()) {
            EXPECT_EQ(scritto.value(QStringLiteral("Dir")).toString(), QString::number(c.utente.livello));
            // The stored form of the password is not compared; it is proved by logging in with it.
            // For VERDI at level 50, Dir holds "50" and the login must give 50 back.
            const auto login =
                quendal::VerificaUt(c.utente.nome, c.utente.password, scritto.value(QStringLiteral("Pw")).toString(),
                                    scritto.value(QStringLiteral("Dir")).toString(), {});
            ASSERT_TRUE(login) << "the login reads what is written";
            EXPECT_EQ(login->livello, c.utente.livello);
        }
        // Reached by refused cases too, so a refusal that left the transaction open would fail
        // here.
        EXPECT_EQ(ge.E().transactionLevel(), 0);
    }
}

TEST_F(UsersRules, TheAdministratorTakesEveryRightAndAFreeName) {
    shell::RegoleUtenti regole(ge, *db);
    QVariantMap scritto;
    const auto scrive = [&](const QVariantMap& v) { scritto = v; };
    // "Rossi" collides with the seeded ROSSI whatever the case, and the message repeats the name
    // as typed.
    const quendal::Esito preso =
        regole.creaAmministratore({QStringLiteral("Rossi"), QStringLiteral("a"), QStringLiteral("a")}, scrive);
    ASSERT_TRUE(preso);
    EXPECT_EQ(preso->messaggio, QStringLiteral("utente Rossi già esistente"));
    // No outcome means accepted: level 30 is passed in, yet 99 is what gets written.
    EXPECT_FALSE(
        regole.creaAmministratore({QStringLiteral("ADMIN"), QStringLiteral("a"), QStringLiteral("a"), 30}, scrive));
    EXPECT_EQ(scritto.value(QStringLiteral("Dir")).toString(), QStringLiteral("99"));
    EXPECT_EQ(scritto.value(QStringLiteral("am")).toString(), QStringLiteral("1"));

    // The seeded ROSSI must go as well, which leaves the list empty.
    EXPECT_FALSE(regole.eliminaTutti());
    EXPECT_TRUE(regole.utenti().empty());
}

} // namespace
