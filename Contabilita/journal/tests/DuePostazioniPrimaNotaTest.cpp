// Two workstations saving new journal entries at once: two copies of this test program (the DISABLED_ test below)
// each save their entries through the rules; every entry gets a number of its own, with its own lines.
#include "testing/FileMarkers.h"
#include "Contabilita/journal/RegolePrimaNota.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"

#include "Globale/tests/OtherWorkstationCompany.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>

namespace {

const char* const kChi = "JOURNAL_CHI";

constexpr int kPerPostazione = 25;

class DuePostazioni : public ledger_test::LedgerFixture {};

TEST_F(DuePostazioni, NewEntriesSavedAtOnceTakeDistinctNumbers) {
    QObject owner;
    QList<QProcess*> figli;
    for (const QString& chi : {QStringLiteral("A"), QStringLiteral("B")}) {
        auto env = testing_support::companyEnvironment(company);
        env.insert(QString::fromLatin1(kChi), chi);
        figli << testing_support::startOtherWorkstation(&owner, QStringLiteral("AltraPostazione.DISABLED_SalvaArticoli"),
                                                        env);
    }
    // Both start saving once both have their archives open.
    for (const char* chi : {"A", "B"})
        ASSERT_TRUE(testing_support::waitForFile(company.workDir() + QStringLiteral("/pronto-") + QLatin1String(chi), 120000))
            << figli[0]->readAll().toStdString() << figli[1]->readAll().toStdString();
    testing_support::touchFile(company.workDir() + QStringLiteral("/via"));
    for (QProcess* p : figli) {
        ASSERT_TRUE(p->waitForFinished(240000)) << p->readAll().toStdString();
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }

    QSet<int> numeri;
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT NumDoc FROM Articoli WHERE Anno = 2024"), true);
    for (; !rs->Eof(); rs->MoveNext())
        numeri.insert(rs->value(QStringLiteral("NumDoc")).toInt());
    rs->mClose();
    ASSERT_EQ(numeri.size(), 2 * kPerPostazione);
    for (int n = 1; n <= 2 * kPerPostazione; ++n) {
        ASSERT_TRUE(numeri.contains(n)) << n;
        const auto r = righe(2024, n);
        ASSERT_EQ(r.size(), 2u) << "entry " << n << " holds only its own lines";
        EXPECT_EQ(r[0].descrizione, r[1].descrizione) << "entry " << n;
        expectBalanced(2024, n);
    }
}

// One workstation: saves its entries one after another, each line describing who saved it.
TEST(AltraPostazione, DISABLED_SalvaArticoli) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    const QString chi = qEnvironmentVariable(kChi);
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    journal::RegolePrimaNota regole(ge, *db);
    const QString cartella = testing_support::otherMarkers();
    testing_support::touchFile(cartella + QStringLiteral("/pronto-") + chi);
    ASSERT_TRUE(testing_support::waitForFile(cartella + QStringLiteral("/via"), 120000));
    for (int i = 0; i < kPerPostazione; ++i) {
        journal::ArticoloPrimaNota a;
        a.Anno = 2024;
        a.Dt = QDate(2024, 5, 1);
        for (int k = 0; k < 2; ++k) {
            journal::RigaPrimaNota r;
            r.Posi = 100 * (k + 1);
            r.Causale = QStringLiteral("G");
            r.Conto = k == 0 ? QStringLiteral("A") : QStringLiteral("B");
            r.Descrizione = chi + QString::number(i);
            (k == 0 ? r.ImpoDare : r.ImpoAvere) = Money::fromUnits(i + 1);
            a.Righe.push_back(r);
        }
        const auto e = regole.Salva(a);
        ASSERT_FALSE(e.has_value()) << e->messaggio.toStdString();
    }
    db->mClose();
}

} // namespace
