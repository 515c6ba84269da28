// Two workstations saving new orders at once: two copies of this test program (the DISABLED_ test below) each save
// theirs through the model. Numbers of one kind stay distinct and gapless, each with its own rows.
#include "Contabilita/orders/tests/DittaOrdini.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "testing/FileMarkers.h"
#include "testing/OtherWorkstation.h"

#include <QProcess>

namespace {

using testing_support::companyEnvironment;
using testing_support::otherMarkers;
using testing_support::startOtherWorkstation;

const char* const kChi = "ORDSAVE_CHI";
constexpr int kPerPostazione = 25;

class DuePostazioniOrdini : public orders_test::DittaOrdini {};

TEST_F(DuePostazioniOrdini, NewOrdersSavedAtOnceGetDistinctGaplessNumbers) {
    // An offer already stored: offers are numbered apart.
    memorizzato("F", 1, "C1", 1);
    ASSERT_EQ(testing_support::runTwoTogether(company, QStringLiteral("AltraPostazioneOrdini.DISABLED_Registra"), kChi),
              "");

    QList<qint32> numeri, attesi;
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT NumDoc FROM OrdiniCli WHERE TipoDoc = 'O' ORDER BY NumDoc"),
                                QVariantList{}, true);
    for (; !rs->Eof(); rs->MoveNext())
        numeri << rs->value(QStringLiteral("NumDoc")).toInt();
    rs->mClose();
    for (qint32 n = 1; n <= 2 * kPerPostazione; ++n)
        attesi << n;
    EXPECT_EQ(numeri, attesi);
    for (qint32 n : attesi)
        EXPECT_EQ(righeDi("O", n), 2) << n;
    // Each order's rows are those its workstation wrote: both rows name the same workstation.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM (SELECT NumDoc FROM OrdiniCli_R WHERE TipoDoc = 'O' "
                                    "GROUP BY NumDoc HAVING COUNT(DISTINCT CodPrCli) > 1)"))
                  .toInt(),
              0);
}

// One workstation: saves its orders one after another.
TEST(AltraPostazioneOrdini, DISABLED_Registra) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    ge.Euro = true;
    const QString chi = qEnvironmentVariable(kChi);
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        orders::Ordine o(ge, *db);
        o.setInterlocutore({[](const QString&) { return true; }, [](const QString&) {}});
        ASSERT_TRUE(testing_support::readyThenWaitForTheStart(chi));
        for (int i = 0; i < kPerPostazione; ++i) {
            ASSERT_FALSE(o.nuovo(orders::kOrdine).has_value());
            o.impostaCliente(QStringLiteral("C1"));
            for (int r = 0; r < 2; ++r) {
                o.nuovaRiga();
                o.rigaAperta().CodiceRiga = QStringLiteral("VITE");
                o.rigaAperta().CodPrCli = chi;
                o.rigaAperta().Quantita = Money::fromUnits(1);
                ASSERT_FALSE(o.confermaRiga().has_value());
            }
            const quendal::Esito e = o.registra();
            ASSERT_FALSE(e.has_value()) << e->messaggio.toStdString();
        }
    }
    db->mClose();
}

} // namespace
