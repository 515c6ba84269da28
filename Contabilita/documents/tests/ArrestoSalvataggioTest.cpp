// A program killed while it saves invoices: another copy of this test program (the DISABLED_ test below) saves one
// invoice after another until it is killed with SIGKILL, most likely inside a save. Every invoice is then whole or
// absent: header, rows, journal entry and due dates together.
#include "Contabilita/documents/tests/SalvataggioFixture.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "testing/UnattendedDialogs.h"

#include "Corvasto/merrore.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <iostream>

namespace {

using documents_test::riga;

class ArrestoSalvataggio : public documents_test::SalvataggioFixture {};

TEST_F(ArrestoSalvataggio, AnInvoiceIsWholeOrAbsentAfterAKill) {
    QObject owner;
    QProcess& figlio = *testing_support::startOtherWorkstation(
        &owner, QStringLiteral("ArrestoSalvataggioFiglio.DISABLED_SalvaFinoAllArresto"),
        testing_support::companyEnvironment(company));
    ASSERT_TRUE(figlio.waitForStarted(30000));
    QByteArray uscita;
    QDeadlineTimer scadenza(120000);
    while (uscita.count("salvata\n") < 5 && !scadenza.hasExpired() && figlio.state() == QProcess::Running)
        if (figlio.waitForReadyRead(1000))
            uscita += figlio.readAll();
    ASSERT_GE(uscita.count("salvata\n"), 5) << uscita.toStdString();
    QThread::msleep(37);
    ::kill(static_cast<pid_t>(figlio.processId()), SIGKILL);
    figlio.waitForFinished(10000);

    const int fatture = documenti("FT");
    ASSERT_GE(fatture, 5);
    EXPECT_EQ(conta(*db, QStringLiteral("FattureCli_r")), 2 * fatture);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM FattureCli_r r WHERE NOT EXISTS (SELECT 1 FROM "
                                         "FattureCli f WHERE f.TipoDoc = r.TipoDoc AND f.NumDoc = r.NumDoc AND f.Anno "
                                         "= r.Anno)"))
                  .toInt(),
              0);
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), fatture);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM FattureCli f JOIN Articoli a ON a.NumDoc = f.Articolo "
                                         "AND a.Anno = f.Anno AND a.NProt = f.NumDoc"))
                  .toInt(),
              fatture);
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT COUNT(DISTINCT Articolo) FROM Scadenze")).toInt(), fatture);

    // The lock died with the program: the next invoice takes the next number.
    merrore::setRetryWaitMs(20);
    EXPECT_EQ(salva("FT", "C1", {riga("A1", "1", "10")}), fatture + 1);
}

// ---- the program that gets killed

TEST(ArrestoSalvataggioFiglio, DISABLED_SalvaFinoAllArresto) {
    if (testing_support::otherMarkers().isEmpty())
        GTEST_SKIP() << "started by ArrestoSalvataggio only";
    testing_support::UnattendedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    documents::Documento doc(ge, *db);
    for (;;) {
        ASSERT_FALSE(doc.nuovo(QStringLiteral("FT")).has_value());
        doc.testata()[QStringLiteral("CliFor")] = QStringLiteral("C1");
        doc.testata()[QStringLiteral("Dt")] = QDate(2024, 3, 15);
        doc.testata()[QStringLiteral("Pagamento")] = QStringLiteral("RD");
        doc.aggiungiRighe({riga("A1", "1", "10"), riga("A1", "2", "10", "10")});
        doc.calcolaTotali();
        ASSERT_FALSE(doc.registra().has_value());
        std::cout << "salvata" << std::endl;
    }
}

} // namespace
