// A payment batch killed half-way: another copy of this program (the DISABLED_ test below, started with the
// company's folder in its environment) has written the due dates and the entry of a batch under the journal lock,
// and is killed with SIGKILL before it commits.
#include "Contabilita/duedates/RegistrazionePagamenti.h"
#include "Contabilita/duedates/tests/DueDateFixture.h"

#include "Contabilita/ledger/Scrittura.h"
#include "Corvasto/merrore.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <iostream>

namespace {

using namespace duedates_test;
using duedates::DatiRegistrazione;
using duedates::RegistrazionePagamenti;

constexpr int kScadenze = 40;

RegistrazionePagamenti batch(Globale& ge) {
    DatiRegistrazione d;
    d.Dt = QDate(2024, 6, 3);
    d.CFP = QStringLiteral("C");
    d.Causale = QStringLiteral("R");
    d.Contropartita = QStringLiteral("Q");
    d.DescrizioneContropartita = QStringLiteral("Incassi");
    d.CreatoInAutomatico = 21;
    RegistrazionePagamenti reg(ge, d);
    for (int n = 1; n <= kScadenze; ++n) {
        reg.AggiungeRiga({QStringLiteral("C%1").arg(n % 7), M("10.01"), {}, QStringLiteral("FT. %1").arg(n)});
        reg.PagaScadenza({n, M("10.01"), true});
    }
    return reg;
}

class PaymentKill : public DueDateFixture {};

TEST_F(PaymentKill, AKilledBatchLeavesNothingOfItsDueDatesOrEntry) {
    for (int n = 1; n <= kScadenze; ++n)
        scadenza("C", QStringLiteral("C%1").arg(n % 7), M("10.01"));
    QObject owner;
    QProcess& child = *testing_support::startOtherWorkstation(
        &owner, QStringLiteral("PaymentKillChild.DISABLED_WritesABatchThenHangs"),
        testing_support::companyEnvironment(company));
    ASSERT_TRUE(child.waitForStarted(30000));
    QByteArray out;
    QDeadlineTimer deadline(120000);
    while (!out.contains("ready\n") && !deadline.hasExpired() && child.state() == QProcess::Running)
        if (child.waitForReadyRead(1000))
            out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("ready\n")) << out.toStdString() << child.readAllStandardError().toStdString();
    // The batch has reached both files, uncommitted.
    EXPECT_TRUE(QFile::exists(company.accountingDbPath() + QStringLiteral("-journal")));
    EXPECT_TRUE(QFile::exists(company.dueDateDbPath() + QStringLiteral("-journal")));
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    child.waitForFinished(10000);

    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 0);
    EXPECT_EQ(conta(*db, QStringLiteral("Movimenti")), 0);
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT COUNT(*) FROM Scadenze WHERE Stato <> '00' OR ImportoPagatoE <> 0"))
                  .toInt(),
              0);

    // The journal lock died with the program: the same batch now goes through whole.
    merrore::setRetryWaitMs(20);
    const auto esito = batch(ge).Registra(*db);
    ASSERT_FALSE(esito.Rifiuto);
    EXPECT_EQ(esito.Articolo, 1);
    EXPECT_EQ(righe(2024, 1).size(), static_cast<size_t>(kScadenze + 1));
    expectBalanced(2024, 1);
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT COUNT(*) FROM Scadenze WHERE Stato = '30'")).toInt(), kScadenze);
}

// ---- the program that gets killed

class PaymentKillChild : public ::testing::Test {};

TEST_F(PaymentKillChild, DISABLED_WritesABatchThenHangs) {
    if (testing_support::otherMarkers().isEmpty())
        GTEST_SKIP() << "started by PaymentKill only";
    testing_support::UnattendedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    auto scad = ge.E().OpenDatabase(ge.Db(QStringLiteral("scadenzario")), &ge);
    ledger::Scrittura w(ge, *db);
    ASSERT_TRUE(w.aperta());
    ASSERT_EQ(batch(ge).Scrive(*db, *scad), 1);
    std::cout << "ready" << std::endl;
    for (;;)
        QThread::sleep(60);
}

} // namespace
