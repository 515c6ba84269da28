// Two workstations confirming runs that draw on the same lot at once: two copies of this test program (the DISABLED_
// test below) each read the lots, then both confirm. LC2 holds 50 and each run draws 30 from it: one run is written,
// the other is refused with the balance the first left, and the lot is never over-drawn.
#include "Contabilita/production/tests/DittaProduzione.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "testing/FileMarkers.h"

namespace {

using production_test::M;

const char* const kChi = "PRODUCTION_CHI";

class DuePostazioniProduzione : public production_test::DittaProduzione {};

TEST_F(DuePostazioniProduzione, TwoRunsDrawingTheSameLotAtOnceNeverOverDrawIt) {
    ASSERT_EQ(
        testing_support::runTwoTogether(company, QStringLiteral("AltraPostazioneProduzione.DISABLED_Produce"), kChi),
        "");
    EXPECT_EQ(documenti("PR"), 1);
    EXPECT_EQ(documenti("SP"), 1);
    EXPECT_EQ(rimanenza("LC2"), M("20"));
    EXPECT_EQ(rimanenza("LK1"), M("20"));
}

// One workstation: a run of 10 S (C 30 and K 10), its lots read before either confirms.
TEST(AltraPostazioneProduzione, DISABLED_Produce) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    const QString chi = qEnvironmentVariable(kChi);
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        production::Produzione run(ge, *db);
        QStringList avvisi;
        run.setInterlocutore({[](const QString&) { return true; }, [&avvisi](const QString& t) { avvisi << t; }});
        run.TipoDoc = QStringLiteral("PR");
        run.CliFor = QStringLiteral("F1");
        ASSERT_FALSE(run.nuovo().has_value());
        run.Dt = QDate(2024, 4, 10);
        run.Prodotto = QStringLiteral("S");
        run.Quantita = M("10");
        run.Lotto = QStringLiteral("S-") + chi;
        ASSERT_FALSE(run.passaAiComponenti().esito.has_value());
        run.scaricoAutomatico();
        ASSERT_EQ(run.lottiDi(QStringLiteral("C"), true)[1].NuovoScarico, M("30"));
        ASSERT_TRUE(testing_support::readyThenWaitForTheStart(chi));
        const quendal::Esito e = run.conferma();
        if (e) {
            EXPECT_EQ(e->messaggio, QStringLiteral("il lotto LC2 del prodotto C è stato scaricato da un'altra "
                                                   "postazione: rimanenza 20,0000\nla produzione non è stata "
                                                   "registrata"));
        }
    }
    db->mClose();
}

} // namespace
