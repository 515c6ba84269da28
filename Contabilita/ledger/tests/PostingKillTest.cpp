// A posting killed half-way: another copy of this program (the DISABLED_ test below, started with the company's
// folder in its environment) posts some invoices, then is killed with SIGKILL in the middle of the next one.
#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/Scrittura.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"

#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/merrore.h"
#include "Globale/TableLock.h"
#include "testing/UnattendedDialogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <iostream>
#include <sqlite3.h>

namespace {

using namespace ledger_test;

// Names of the environment variables through which the parent test hands the child its folders,
// its dbx value and the number of entries to commit. Both sides read these constants, so the names
// cannot drift apart.
const char* const kDirIni = "POSTING_KILL_DIRINI";
const char* const kDirDitta = "POSTING_KILL_DIRDITTA";
const char* const kDbx = "POSTING_KILL_DBX";
const char* const kCommitted = "POSTING_KILL_COMMITTED";

// Builds the same invoice in both processes, told apart by its number. Five rows, a withholding
// and payment R2 make the entry nine lines long with three due dates, so a posting cut short has
// much to leave behind.
ledger::DocumentoContabile fattura(qint32 numero) {
    ledger::DocumentoContabile d;
    for (int i = 0; i < 5; ++i)
        d.GrigliaTotali.push_back(
            {QStringLiteral("R%1").arg(i), QStringLiteral("22"), M("123.45") + Money::fromUnits(i), M("22")});
    d.Riva = QStringLiteral("V");
    d.NProt = d.NFat = numero;
    d.Dt = d.DtFat = QDate(2024, 3, 15);
    d.Conto = QStringLiteral("C001");
    d.Anno = 2024;
    d.TipoDoc = QStringLiteral("FT");
    d.Pagamento = QStringLiteral("R2");
    d.RaImporto = M("10");
    d.RaCod = QStringLiteral("RA");
    // Comes last because the totals are added up from the rows and amounts set above.
    d.TotaliIva = ledger::Creamov::TotaliPerCodice(d, true);
    return d;
}

// The file's own check, on a connection of its own.
std::string integrita(const QString& path) {
    // Goes straight to SQLite, read-only. The result stays "non aperto" unless the check really
    // ran; SQLite answers "ok" for a sound file.
    sqlite3* h = nullptr;
    std::string esito = "non aperto";
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            esito = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The statement has to go before the connection, which sqlite3_close would otherwise
        // refuse to close. Finalizing a null statement does nothing.
        sqlite3_finalize(s);
    }
    // Called even after a failed open, since SQLite usually hands out a handle then too.
    sqlite3_close(h);
    return esito;
}

class PostingKill : public LedgerFixture {};

TEST_F(PostingKill, AKilledPostingLeavesNoPartOfItsEntryOrDueDates) {
    constexpr int committed = 3;
    QProcess child;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QString::fromLatin1(kDirIni), ge.DirIni);
    e.insert(QString::fromLatin1(kDirDitta), ge.DirDitta);
    e.insert(QString::fromLatin1(kDbx), ge.dbx);
    e.insert(QString::fromLatin1(kCommitted), QString::number(committed));
    child.setProcessEnvironment(e);
    // Keeps the two streams apart: "ready" is looked for in standard output alone, and standard
    // error is kept for the failure text.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=PostingKillChild.DISABLED_PostsThenHangsInTheMiddle")});
    ASSERT_TRUE(child.waitForStarted(30000));
    QByteArray out;
    QDeadlineTimer deadline(120000);
    // Waits in steps of a second and gives up when two minutes have passed or the child has ended,
    // so a child that fails early does not hold up the test.
    while (!out.contains("ready\n") && !deadline.hasExpired() && child.state() == QProcess::Running)
        if (child.waitForReadyRead(1000))
            out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("ready\n")) << out.toStdString() << child.readAllStandardError().toStdString();
    // The open transaction has reached both files.
    EXPECT_TRUE(QFile::exists(company.accountingDbPath() + QStringLiteral("-journal")));
    EXPECT_TRUE(QFile::exists(company.dueDateDbPath() + QStringLiteral("-journal")));
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    // The system drops the child's file locks only when the process is really gone, so the reads
    // below wait for that.
    child.waitForFinished(10000);

    // The first read finds the journal left by the dead process and makes SQLite roll the file
    // back. The read-only check further down could not do this itself, so it has to come after
    // these reads.
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), committed);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT MAX(NumDoc) FROM Movimenti")).toInt(), committed);
    for (int n = 1; n <= committed; ++n) {
        EXPECT_EQ(righe(2024, n).size(), 9u) << n; // 5 taxable, VAT, party, withholding pair
        expectBalanced(2024, n);
    }
    EXPECT_EQ(conta(*scad, QStringLiteral("Scadenze")), committed * 3);
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT MAX(Articolo) FROM Scadenze")).toInt(), committed);
    for (const QString& f : {company.accountingDbPath(), company.dueDateDbPath()})
        EXPECT_EQ(integrita(f), "ok") << f.toStdString();

    // The numbering lock died with the program: the next posting goes on from the last committed entry.
    merrore::setRetryWaitMs(20);
    auto d = fattura(committed + 1);
    QString testo;
    bool mantenute = false;
    duedates::Scadenzario scadenze(ge);
    // Number 4 was in use by the killed posting and is free again after the rollback.
    EXPECT_EQ(ledger::Creamov(ge).ContabilizzaDocumento(*db, scadenze, d, testo, mantenute), committed + 1);
}

// ---- the program that gets killed

class PostingKillChild : public ::testing::Test {};

// The prefix keeps this out of normal runs; the parent asks for it by name. Without the
// environment it skips itself, so running all disabled tests does not leave it hanging.
TEST_F(PostingKillChild, DISABLED_PostsThenHangsInTheMiddle) {
    if (qEnvironmentVariableIsEmpty(kDirIni))
        GTEST_SKIP() << "started by PostingKill only";
    testing_support::UnattendedDialogs dialogs;
    Globale ge;
    ge.DirIni = qEnvironmentVariable(kDirIni);
    ge.DirDitta = qEnvironmentVariable(kDirDitta);
    ge.dbx = qEnvironmentVariable(kDbx);
    ge.Anno = 2024;
    ge.Euro = true;
    ASSERT_TRUE(ge.ApreArchiviDitta());
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    ledger::Creamov cm(ge);
    duedates::Scadenzario scadenze(ge);
    const int committed = qEnvironmentVariableIntValue(kCommitted);
    // These postings commit on their own and must take the numbers from 1 on, which the parent
    // counts on.
    for (int i = 1; i <= committed; ++i) {
        auto d = fattura(i);
        QString testo;
        bool mantenute = false;
        ASSERT_EQ(cm.ContabilizzaDocumento(*db, scadenze, d, testo, mantenute), i);
    }
    // Opened by hand and kept open, so the entry written below stays uncommitted.
    ledger::Scrittura porta(ge, *db);
    ASSERT_TRUE(porta.aperta());
    auto d = fattura(committed + 1);
    QString testo;
    bool mantenute = false;
    ASSERT_EQ(cm.CreaArticoloFattura(*db, scadenze, d, testo, mantenute), committed + 1);
    // endl also flushes: text left in the buffer of a pipe would never reach the parent.
    std::cout << "ready" << std::endl;
    // Never returns, because leaving the test would run the destructors, and what is wanted is a
    // death without any clean-up.
    for (;;)
        QThread::sleep(60);
}

} // namespace
