// The balance box of an account on a year of postings, and the chart of accounts prints read back from their PDF.
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/SaldoConto.h"
#include "Contabilita/ledger/Scrittura.h"
#include "Contabilita/ledger/StampePianoConti.h"
#include "Contabilita/ledger/StampeRiclassificazione.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"
#include "Mpu/tests/PrintTestSupport.h"

#include <QTemporaryDir>

namespace {

using ledger_test::M;

// A company of 2031, past the old fixed horizon of balances.
class SaldoEStampe : public ledger_test::LedgerFixture {
protected:
    // saldo() reads the year from ge.Anno, while incasso() and apertura() default to 2031. A
    // change of year here has to be made in those defaults too.
    SaldoEStampe() : LedgerFixture(2031) {}

    // A payment entry posted by the posting engine under its lock: cash `conto` in debit, the customer in credit.
    void incasso(const char* importo, QDate dt, int anno = 2031) {
        ledger::Scrittura porta(ge, *db);
        // A failed ASSERT returns from this helper at once, so commit() is reached only when the
        // lock was obtained and the entry was created.
        ASSERT_TRUE(porta.aperta());
        QString log;
        ASSERT_GT(ledger::Creamov(ge).CreaPagamentoFattura(*db, QStringLiteral("C"), QStringLiteral("C001"),
                                                           QStringLiteral("CASSA"), M(importo), QStringLiteral("FATT."),
                                                           dt, log, anno),
                  0);
        porta.commit();
    }
    // An opening line of the account, as the year-end closing writes it.
    void apertura(const char* causale, const char* dare, const char* avere, int anno = 2031) {
        // Written straight to the tables, without Scrittura. The document number is fixed at 9000,
        // so a second call for the same year would repeat it.
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Causale) VALUES (?, 9000, ?, ?)"),
                    {anno, QDate(anno, 1, 1), QString::fromLatin1(causale)});
        db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, CFP, Conto, Causale, ImpoDare, "
                                   "ImpoAvere) VALUES (?, 9000, 100, 'P', 'Q', ?, ?, ?)"),
                    {anno, QString::fromLatin1(causale), QVariant::fromValue(M(dare)), QVariant::fromValue(M(avere))});
    }
    // Defaults to account Q of kind P, the account that apertura() writes to and that the payments
    // of incasso() debit.
    ledger::SaldoConto saldo(const char* conto = "Q", const char* cfp = "P") {
        return ledger::leggeSaldoConto(ge, *db, QString::fromLatin1(conto), QString::fromLatin1(cfp), ge.Anno);
    }
};

TEST_F(SaldoEStampe, TheBoxCountsTheWholeYearAndOnlyThatAccountsKind) {
    apertura("APE", "1000", "0");
    incasso("500", QDate(2031, 3, 15));
    // The last day of the year checks that the upper end of the period is included.
    incasso("300", QDate(2031, 12, 31));
    incasso("77", QDate(2030, 6, 1), 2030); // another year
    const ledger::SaldoConto s = saldo();
    EXPECT_EQ(s.apertura, M("1000"));
    EXPECT_EQ(s.dare, M("800")) << "entries dated after 2030 count";
    EXPECT_EQ(s.avere, M("0"));
    // The balance is opening plus debit minus credit: 1000 + 800 - 0 = 1800. The 77 posted in 2030
    // is in none of the figures.
    EXPECT_EQ(s.saldo(), M("1800"));

    // The customer's credit lines are not the account's, though posted under the same code kind "C".
    EXPECT_EQ(saldo("C001", "C").avere, M("800"));
    // The same code under kind P finds nothing, so an account is identified by code and kind
    // together.
    EXPECT_EQ(saldo("C001", "P").avere, M("0"));

    // Compared as one std::string, which the test library prints as readable text on a mismatch.
    // Column widths and the blank at the end of each line count.
    EXPECT_EQ(ledger::righeSaldo(ge, s).join(u'\n').toStdString(),
              (QStringList{QStringLiteral("s.do iniz.       1.000,00 "), QStringLiteral("     dare          800,00 "),
                           QStringLiteral("     avere           0,00 "), QStringLiteral("     saldo       1.800,00 ")})
                  .join(u'\n')
                  .toStdString());
}

// Causale APEX counts as an opening just as APE does. The opening is signed, debit minus credit,
// so 0 - 200 gives -200, and with no other movement the balance is the same.
TEST_F(SaldoEStampe, AProvisionalCreditOpeningGivesANegativeBalance) {
    apertura("APEX", "0", "200");
    const ledger::SaldoConto s = saldo();
    EXPECT_EQ(s.apertura, M("-200"));
    EXPECT_EQ(s.saldo(), M("-200"));
    // An account without movements gives zero, not an error.
    EXPECT_EQ(saldo("NESSUNO").saldo(), M("0"));
}

// Adds a small chart of accounts and a way to run a print into a PDF and get its text back as
// lines.
class StampeConti : public SaldoEStampe {
protected:
    void SetUp() override {
        SaldoEStampe::SetUp();
        ge.DittaCorrente = QStringLiteral("Ditta Prova");
        // The prints list the accounts table, so it is emptied first to leave just the accounts
        // inserted below.
        db->Execute(QStringLiteral("DELETE FROM Conti"));
        // In an SQL LIKE pattern the underscore stands for any one character, so 1_0 used as a
        // pattern would also pick up the accounts of group 110.
        db->Execute(QStringLiteral("INSERT INTO Mastri (Cod, Descrizione, PatrEcon) VALUES ('110', 'Crediti', 1), "
                                   "('1_0', 'Gruppo strano', 1), ('600', 'Ricavi', 0)"));
        // 1100.001 starts with the digits 110 but has no dot after them, so a plain prefix match
        // would put it in group 110 by mistake. The amounts cover zero, negative and positive for
        // the adjustments print.
        db->Execute(
            QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP, ImportoSitAziendale) VALUES "
                           "('110.010', 'Clienti Italia', 'C', 0), ('110.020', 'Fornitori esteri', 'F', -12.5), "
                           "('110.030', 'Anticipi', 'P', 1234), ('1100.001', 'Fuori gruppo', 'P', 0)"));
    }
    // Runs the print with a scripted output choice and returns the text of all pages as one list.
    // Blank lines and the page number lines are dropped and the ends trimmed, while spacing inside
    // a line stays and can be compared. The pitch in passo has to be that of the print under test.
    QStringList stampa(const std::function<void(Globale&, Mdb&)>& f, double passo = 7.2) {
        const QString pdf = dir.filePath(QStringLiteral("stampa.pdf"));
        // Has to stay in scope while the print runs, since it supplies the output choice.
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));
        // The print offers to open the finished file; No keeps the test from starting a viewer.
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        f(ge, *db);
        QStringList righe;
        for (const QString& pagina : mpu_test::pdfPages(pdf, passo)) // points a character: 7.2 at 10 an inch
            for (const QString& r : pagina.split(u'\n'))
                if (!r.trimmed().isEmpty() && !r.trimmed().startsWith(QLatin1String("Pag. ")))
                    righe << r.trimmed();
        return righe;
    }
    QTemporaryDir dir;
};

// Kind C and F accounts are marked as summaries of customers and suppliers, and kind P gets no
// mark. On the group lines PatrEcon 1 prints as P and 0 as E.
TEST_F(StampeConti, TheChartPrintsEachGroupWithItsOwnAccounts) {
    const QStringList righe = stampa(ledger::StampaPianoDeiConti);
    // Stops here on a short print, before the lines are read by index.
    ASSERT_GE(righe.size(), 8) << righe.join(u'\n').toStdString();
    EXPECT_TRUE(righe[0].startsWith(QStringLiteral("Ditta Prova")));
    EXPECT_EQ(righe[1], QStringLiteral("PIANO DEI CONTI"));
    // Skips the three heading lines, so the comparison starts at the first group.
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
    // The table closes the print, so its last three lines are two accounts and the bottom rule.
    // The minus sign follows the number: -12.5 prints as 12,50-. A line for 1100.001, whose amount
    // is zero, would come after 110.030 and break the match.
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
    // A default OutputChoice plays the refused choice. The print asks for it once and ends there,
    // so no message about opening a file is queued, unlike in stampa().
    mpu_test::ScriptedOutput output(tamrisk::OutputChoice{});
    ledger::StampaPianoDeiConti(ge, *db);
    EXPECT_EQ(output.calls, 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

// D keeps a debit balance, A keeps a credit one, and an empty side keeps both. A balance on the
// wrong side becomes 0 and does not change sign: -150 under D gives 0, while -150 under A stays
// -150. The letter may be lower case.
TEST(SaldoSuCodice, TheSideRuleKeepsOnlyItsSide) {
    const struct {
        const char* saldo;
        const char* da;
        const char* atteso;
    } casi[] = {{"150", "", "150"}, {"-150", "", "-150"},  {"150", "D", "150"}, {"-150", "D", "0"},
                {"150", "A", "0"},  {"-150", "A", "-150"}, {"-150", "d", "0"}};
    for (const auto& c : casi)
        EXPECT_EQ(ledger::saldoSuCodice(M(c.saldo), QString::fromLatin1(c.da)), M(c.atteso)) << c.saldo << c.da;
}

constexpr double kPasso17 = 72.0 / 17; // 17 characters an inch

// Adds two schemes with codes and postings, so that the prints can show balances against codes.
class StampeRiclassificazione : public StampeConti {
protected:
    void SetUp() override {
        StampeConti::SetUp();
        // The base SetUp emptied Conti, so Q has to be put back before the prints can show it.
        db->Execute(QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('Q', 'Cassa', 'P')"));
        // Both customers point to summary account 110.010, but just C001 receives a posting, so
        // the sum also meets a customer without movements.
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C001', 'Rossi', '110.010'), "
                                   "('C002', 'Bianchi', '110.010')"));
        db->Execute(QStringLiteral("INSERT INTO Riclassificazione1 (Cod, Tipo, Descrizione) VALUES "
                                   "('A', '1', 'Liquidita'), ('B', '1', 'Crediti'), ('X', '2', 'Altro')"));
        // Q and 110.010 each appear twice on their code, once without a side and once with the
        // side opposite to their balance. X holds Q as well but in scheme 2, so it would show up
        // if the scheme filter failed.
        db->Execute(QStringLiteral("INSERT INTO Riclassificazione_R1 (Cod, Tipo, Conto, DA, Posi) VALUES "
                                   "('A', '1', 'Q', '', 100), ('A', '1', 'Q', 'A', 200), "
                                   "('B', '1', '110.010', '', 100), ('B', '1', '110.010', 'D', 200), "
                                   "('X', '2', 'Q', '', 100)"));
        // This leaves Q at 1000 + 500 = 1500 in debit and C001 at 500 in credit.
        apertura("APE", "1000", "0");
        incasso("500", QDate(2031, 11, 30));
    }
};

TEST_F(StampeRiclassificazione, TheCodesPrintShowsEachAccountsBalanceOnItsCode) {
    const QStringList righe = stampa(
        [](Globale& g, Mdb& d) {
            ledger::StampaCodiciRiclassificazione(g, d, QStringLiteral("1"), QStringLiteral("CEE"), QString());
        },
        kPasso17);
    // Gives the first line with this beginning, runs of blanks folded into one. No match gives an
    // empty string, which then fails the comparison.
    const auto riga = [&](const char* inizio) {
        for (const QString& r : righe)
            if (r.startsWith(QString::fromUtf8(inizio)))
                return r.simplified();
        return QString();
    };
    EXPECT_EQ(riga("|  CODICI RICLASSIFICAZIONE TIPO 1"), QStringLiteral("| CODICI RICLASSIFICAZIONE TIPO 1 CEE |"));
    // Keeps the table body by dropping rules, the title and the column headings. The filter goes
    // by words, so a test account or code whose description holds TIPO or descrizione would be
    // dropped as well.
    QStringList corpo;
    for (const QString& r : righe)
        if (r.startsWith(u'|') && !r.contains(QLatin1String("---")) && !r.contains(QLatin1String("TIPO")) &&
            !r.contains(QLatin1String("descrizione")))
            corpo << r.simplified();
    // Q has 1.500,00 in debit, so its plain row shows it and its A row shows 0,00. Account 110.010
    // takes the 500 credit of C001, printed as 500,00-, and its D row shows 0,00. A row zeroed by
    // its side is still printed.
    EXPECT_EQ(corpo.join(u'\n').toStdString(),
              (QStringList{QStringLiteral("| A Liquidita | | |"), QStringLiteral("| | Q Cassa | 1.500,00 |"),
                           QStringLiteral("| | Q Cassa A | 0,00 |"), QStringLiteral("| B Crediti | | |"),
                           QStringLiteral("| | 110.010 Clienti Italia | 500,00-|"),
                           QStringLiteral("| | 110.010 Clienti Italia D | 0,00 |")})
                  .join(u'\n')
                  .toStdString())
        << "a summary account sums its customers with lines; scheme 2 stays out";
    EXPECT_EQ(righe.last(), QString(122, u'-'));
}

// The reverse view: one line for each pairing of account and code, with the side after the code's
// description. An account on no code of the scheme still gets a line, with an empty second cell.
TEST_F(StampeRiclassificazione, TheAccountsPrintShowsEachAccountsCodes) {
    const QStringList righe =
        stampa([](Globale& g,
                  Mdb& d) { ledger::StampaContiRiclassificazione(g, d, QStringLiteral("1"), QStringLiteral("CEE")); },
               kPasso17);
    // Body lines are recognised by the first character of the account code, 1 or Q. An account
    // added to the fixture with another initial would be left out of the comparison.
    QStringList corpo;
    for (const QString& r : righe)
        if (r.startsWith(QLatin1String("| 1")) || r.startsWith(QLatin1String("| Q")))
            corpo << r.simplified();
    // Accounts come in code order, where the dot sorts before the digit 0, so 110.030 precedes
    // 1100.001.
    EXPECT_EQ(corpo.join(u'\n').toStdString(),
              (QStringList{QStringLiteral("| 110.010 Clienti Italia | B Crediti |"),
                           QStringLiteral("| 110.010 Clienti Italia | B Crediti D |"),
                           QStringLiteral("| 110.020 Fornitori esteri | |"), QStringLiteral("| 110.030 Anticipi | |"),
                           QStringLiteral("| 1100.001 Fuori gruppo | |"), QStringLiteral("| Q Cassa | A Liquidita |"),
                           QStringLiteral("| Q Cassa | A Liquidita A |")})
                  .join(u'\n')
                  .toStdString());
    EXPECT_EQ(righe.last(), QString(106, u'-'));
}

} // namespace
