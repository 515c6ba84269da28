// The balance box of an account on a year of postings, and the chart of accounts prints read back from their PDF.
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/SaldoConto.h"
#include "Contabilita/ledger/StampePianoConti.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"
#include "Globale/TableLock.h"
#include "Mpu/tests/PrintTestSupport.h"

#include <QTemporaryDir>

namespace {

using ledger_test::M;

// A company of 2031, past the old fixed horizon of balances.
class SaldoEStampe : public ledger_test::LedgerFixture {
protected:
    SaldoEStampe() : LedgerFixture(2031) {}

    // A payment entry posted by the posting engine under its lock: cash `conto` in debit, the customer in credit.
    void incasso(const char* importo, QDate dt, int anno = 2031) {
        quendal::TableLock lock(ge, *db, QStringLiteral("ARTICOLI"));
        ASSERT_TRUE(lock.held());
        QString log;
        ASSERT_GT(Creamov(ge).CreaPagamentoFattura(*db, QStringLiteral("C"), QStringLiteral("C001"),
                                                   QStringLiteral("CASSA"), M(importo), QStringLiteral("FATT."), dt,
                                                   log, anno),
                  0);
        lock.commit();
    }
    // An opening line of the account, as the year-end closing writes it.
    void apertura(const char* causale, const char* dare, const char* avere, int anno = 2031) {
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Causale) VALUES (?, 9000, ?, ?)"),
                    {anno, QDate(anno, 1, 1), QString::fromLatin1(causale)});
        db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, CFP, Conto, Causale, ImpoDare, "
                                   "ImpoAvere) VALUES (?, 9000, 100, 'P', 'Q', ?, ?, ?)"),
                    {anno, QString::fromLatin1(causale), QVariant::fromValue(M(dare)), QVariant::fromValue(M(avere))});
    }
    ledger::SaldoConto saldo(const char* conto = "Q", const char* cfp = "P") {
        return ledger::leggeSaldoConto(ge, *db, QString::fromLatin1(conto), QString::fromLatin1(cfp), ge.Anno);
    }
};

TEST_F(SaldoEStampe, TheBoxCountsTheWholeYearAndOnlyThatAccountsKind) {
    apertura("APE", "1000", "0");
    incasso("500", QDate(2031, 3, 15));
    incasso("300", QDate(2031, 12, 31));
    incasso("77", QDate(2030, 6, 1), 2030); // another year
    const ledger::SaldoConto s = saldo();
    EXPECT_EQ(s.apertura, M("1000"));
    EXPECT_EQ(s.dare, M("800")) << "entries dated after 2030 count";
    EXPECT_EQ(s.avere, M("0"));
    EXPECT_EQ(s.saldo(), M("1800"));

    // The customer's credit lines are not the account's, though posted under the same code kind "C".
    EXPECT_EQ(saldo("C001", "C").avere, M("800"));
    EXPECT_EQ(saldo("C001", "P").avere, M("0"));

    EXPECT_EQ(ledger::righeSaldo(ge, s).join(u'\n').toStdString(),
              (QStringList{QStringLiteral("s.do iniz.       1.000,00 "), QStringLiteral("     dare          800,00 "),
                           QStringLiteral("     avere           0,00 "), QStringLiteral("     saldo       1.800,00 ")})
                  .join(u'\n')
                  .toStdString());
}

TEST_F(SaldoEStampe, AProvisionalCreditOpeningGivesANegativeBalance) {
    apertura("APEX", "0", "200");
    const ledger::SaldoConto s = saldo();
    EXPECT_EQ(s.apertura, M("-200"));
    EXPECT_EQ(s.saldo(), M("-200"));
    EXPECT_EQ(saldo("NESSUNO").saldo(), M("0"));
}

class StampeConti : public SaldoEStampe {
protected:
    void SetUp() override {
        SaldoEStampe::SetUp();
        ge.DittaCorrente = QStringLiteral("Ditta Prova");
        db->Execute(QStringLiteral("DELETE FROM Conti"));
        db->Execute(QStringLiteral("INSERT INTO Mastri (Cod, Descrizione, PatrEcon) VALUES ('110', 'Crediti', 1), "
                                   "('1_0', 'Gruppo strano', 1), ('600', 'Ricavi', 0)"));
        db->Execute(
            QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP, ImportoSitAziendale) VALUES "
                           "('110.010', 'Clienti Italia', 'C', 0), ('110.020', 'Fornitori esteri', 'F', -12.5), "
                           "('110.030', 'Anticipi', 'P', 1234), ('1100.001', 'Fuori gruppo', 'P', 0)"));
    }
    QStringList stampa(void (*f)(Globale&, Mdb&)) {
        const QString pdf = dir.filePath(QStringLiteral("stampa.pdf"));
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        f(ge, *db);
        QStringList righe;
        for (const QString& pagina : mpu_test::pdfPages(pdf, 7.2)) // 10 characters an inch
            for (const QString& r : pagina.split(u'\n'))
                if (!r.trimmed().isEmpty() && !r.trimmed().startsWith(QLatin1String("Pag. ")))
                    righe << r.trimmed();
        return righe;
    }
    QTemporaryDir dir;
};

TEST_F(StampeConti, TheChartPrintsEachGroupWithItsOwnAccounts) {
    const QStringList righe = stampa(ledger::StampaPianoDeiConti);
    ASSERT_GE(righe.size(), 8) << righe.join(u'\n').toStdString();
    EXPECT_TRUE(righe[0].startsWith(QStringLiteral("Ditta Prova")));
    EXPECT_EQ(righe[1], QStringLiteral("PIANO DEI CONTI"));
    const QStringList corpo = righe.mid(3);
    EXPECT_EQ(corpo.join(u'\n').toStdString(),
              (QStringList{
                   QStringLiteral("110        Crediti                                P"),
                   QStringLiteral("110.010    Clienti Italia                      riepilogativo Clienti"),
                   QStringLiteral("110.020    Fornitori esteri                    riepilogativo Fornitori"),
                   QStringLiteral("110.030    Anticipi"),
                   QStringLiteral("1_0        Gruppo strano                          P"),
                   QStringLiteral("600        Ricavi                                 E"),
                   QString(70, u'-'),
               })
                  .join(u'\n')
                  .toStdString())
        << "1100.001 belongs to no group; 1_0 matches nothing";
}

TEST_F(StampeConti, TheAdjustmentsPrintListsOnlyNonZeroAmounts) {
    const QStringList righe = stampa(ledger::StampaContiConRettifiche);
    EXPECT_EQ(righe.mid(righe.size() - 3).join(u'\n').toStdString(),
              (QStringList{QStringLiteral("| 110.020    Fornitori esteri                   |           12,50-|"),
                           QStringLiteral("| 110.030    Anticipi                           |        1.234,00 |"),
                           QString(66, u'-')})
                  .join(u'\n')
                  .toStdString());
    EXPECT_TRUE(righe.contains(QStringLiteral("| CONTI CON RETTIFICHE DI BILANCIO                                |")))
        << righe.join(u'\n').toStdString();
}

TEST_F(StampeConti, ARefusedOutputPrintsNothing) {
    const QString pdf = dir.filePath(QStringLiteral("no.pdf"));
    mpu_test::ScriptedOutput output(tamrisk::OutputChoice{});
    ledger::StampaPianoDeiConti(ge, *db);
    EXPECT_EQ(output.calls, 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
