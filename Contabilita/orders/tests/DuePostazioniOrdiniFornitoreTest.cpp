// Two workstations saving new supplier orders at once: two copies of this test program (the DISABLED_ test below)
// each save theirs through the model. Order numbers stay distinct and gapless, each order with its own rows. Customer
// and supplier orders open here are not opened elsewhere until they are let go.
#include "Contabilita/orders/tests/DittaOrdiniFornitore.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "testing/FileMarkers.h"
#include "testing/OtherWorkstation.h"

#include <QProcess>

namespace {

using testing_support::companyEnvironment;
using testing_support::otherMarkers;
using testing_support::startOtherWorkstation;

const char* const kChi = "ORDFORSAVE_CHI";
const char* const kAttesa = "ORDHOLD_ATTESA";
constexpr int kPerPostazione = 25;

class DuePostazioniOrdiniFornitore : public orders_test::DittaOrdiniFornitore {};

TEST_F(DuePostazioniOrdiniFornitore, NewSupplierOrdersSavedAtOnceGetDistinctGaplessNumbers) {
    memorizzatoFor("F", 1, "F1", 1); // requests for offer are numbered apart
    QObject owner;
    QList<QProcess*> figli;
    for (const char* chi : {"A", "B"}) {
        auto env = companyEnvironment(company);
        env.insert(QString::fromLatin1(kChi), QString::fromLatin1(chi));
        figli << startOtherWorkstation(&owner, QStringLiteral("AltraPostazioneOrdiniFornitore.DISABLED_Registra"), env);
    }
    for (const char* chi : {"A", "B"})
        ASSERT_TRUE(
            testing_support::waitForFile(company.workDir() + QStringLiteral("/pronto-") + QLatin1String(chi), 120000))
            << figli[0]->readAll().toStdString();
    testing_support::touchFile(company.workDir() + QStringLiteral("/via"));
    for (QProcess* p : figli) {
        ASSERT_TRUE(p->waitForFinished(240000)) << p->readAll().toStdString();
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }

    QList<qint32> numeri, attesi;
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT NumDoc FROM OrdiniFor WHERE TipoDoc = 'O' ORDER BY NumDoc"),
                                QVariantList{}, true);
    for (; !rs->Eof(); rs->MoveNext())
        numeri << rs->value(QStringLiteral("NumDoc")).toInt();
    rs->mClose();
    for (qint32 n = 1; n <= 2 * kPerPostazione; ++n)
        attesi << n;
    EXPECT_EQ(numeri, attesi);
    for (qint32 n : attesi)
        EXPECT_EQ(righeFor("O", n), 2) << n;
    // Both rows of each order were written by one workstation.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM (SELECT NumDoc FROM OrdiniFor_r WHERE TipoDoc = 'O' "
                                    "GROUP BY NumDoc HAVING COUNT(DISTINCT Descrizione) > 1)"))
                  .toInt(),
              0);
}

TEST_F(DuePostazioniOrdiniFornitore, OrdersOpenHereAreNotOpenedElsewhereUntilTheyAreLetGo) {
    memorizzato("O", 1, "C1", 1);
    memorizzato("F", 1, "C1", 1); // an offer of the same number, never held here
    memorizzatoFor("O", 1, "F1", 1);
    ASSERT_FALSE(ordine().apri(QStringLiteral("O"), 1).has_value());
    ASSERT_FALSE(of().apri(QStringLiteral("O"), 1).has_value());
    const auto altra = [&](const char* attesa) {
        QObject owner;
        auto env = companyEnvironment(company);
        env.insert(QString::fromLatin1(kAttesa), QString::fromLatin1(attesa));
        QProcess* p =
            startOtherWorkstation(&owner, QStringLiteral("AltraPostazioneOrdiniFornitore.DISABLED_Apre"), env);
        ASSERT_TRUE(p->waitForFinished(120000)) << p->readAll().toStdString();
        EXPECT_EQ(p->exitCode(), 0) << attesa << "\n" << p->readAll().toStdString();
    };
    altra("bloccati");
    ordine().pulisci();
    of().pulisci();
    altra("liberi");
}

// One workstation: saves its orders one after another.
TEST(AltraPostazioneOrdiniFornitore, DISABLED_Registra) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    ge.Euro = true;
    const QString chi = qEnvironmentVariable(kChi);
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        orders::OrdineFornitore o(ge, *db);
        o.setInterlocutore({[](const QString&) { return true; }, [](const QString&) {}});
        const QString cartella = otherMarkers();
        testing_support::touchFile(cartella + QStringLiteral("/pronto-") + chi);
        ASSERT_TRUE(testing_support::waitForFile(cartella + QStringLiteral("/via"), 120000));
        for (int i = 0; i < kPerPostazione; ++i) {
            ASSERT_FALSE(o.nuovo(orders::kOrdine).has_value());
            o.impostaFornitore(QStringLiteral("F1"));
            for (int r = 0; r < 2; ++r) {
                o.nuovaRiga();
                o.rigaAperta().CodiceRiga = QStringLiteral("VITE");
                o.rigaAperta().Descrizione = chi;
                o.impostaQuantita(Money::fromUnits(1));
                ASSERT_FALSE(o.confermaRiga().has_value());
            }
            const quendal::Esito e = o.registra();
            ASSERT_FALSE(e.has_value()) << e->messaggio.toStdString();
        }
    }
    db->mClose();
}

// Opens the offer 1, then customer order 1 and supplier order 1; "bloccati" when both orders are held elsewhere and
// must be refused, with the user told each time.
TEST(AltraPostazioneOrdiniFornitore, DISABLED_Apre) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    const bool bloccati = qEnvironmentVariable(kAttesa) == u"bloccati";
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        orders::Ordine cliente(ge, *db);
        orders::OrdineFornitore fornitore(ge, *db);
        EXPECT_FALSE(cliente.apri(QStringLiteral("F"), 1).has_value());
        cliente.pulisci();
        if (bloccati)
            for (int i = 0; i < 2; ++i)
                dialogs.expectMessage(QStringLiteral("Il record è bloccato"));
        EXPECT_EQ(cliente.apri(QStringLiteral("O"), 1).has_value(), bloccati);
        EXPECT_EQ(fornitore.apri(QStringLiteral("O"), 1).has_value(), bloccati);
        EXPECT_EQ(cliente.aperto(), !bloccati);
        EXPECT_EQ(fornitore.aperto(), !bloccati);
    }
    db->mClose();
}

} // namespace
