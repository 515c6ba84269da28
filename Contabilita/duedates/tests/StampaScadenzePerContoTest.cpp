// The due dates per customer or supplier printed to PDF and read back with pdftotext.
#include "Contabilita/duedates/StampaScadenzePerConto.h"
#include "Contabilita/duedates/tests/DueDateFixture.h"
#include "Contabilita/duedates/tests/PagineStampa.h"
#include "Contabilita/labels/tests/ParolePdf.h"
#include "Mpu/Mpu.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"

#include <QDir>
#include <QFile>

namespace {

using namespace duedates_test;
using duedates::OpzioniScadenzePerConto;
using duedates::StampaScadenzePerConto;
using duedates::TotaleConto;

// Prints a small set of due dates party by party and compares the text read back from the PDF with
// amounts worked out by hand. SetUp fills the two databases and copies the print template,
// opzioni() turns the program's own proposal into a fixed period, and stampa() runs a print job
// and returns its pages. The tests change a few options between those two calls, so their expected
// figures all rest on the rows from SetUp. Adding or changing a row there shifts the totals 157,
// 187, 70 and 227 used further down.
class DueDatesByParty : public DueDateFixture {
protected:
    // The base fixture is set up first because the statements that follow write to its databases
    // and its company folder. The agent is stored with the customers and the second description
    // with the accounts, so filters and headings draw on both tables.
    void SetUp() override {
        DueDateFixture::SetUp();
        ge.DittaCorrente = QStringLiteral("VELPINO SRL");
        for (const char* sql : {
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto, Agente) VALUES ('C001', 'Rossi Srl', 'CLI', 'A1')",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto, Agente) VALUES ('C002', 'Bianchi Spa', 'CLI', 'A2')",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto, Agente) VALUES ('C003', 'Abete Snc', 'CLI', 'A1')",
                 "INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('F001', 'Carta Spa', 'FOR')",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione, Descrizione2) VALUES ('C001', 'C', "
                 "'Rossi Srl', 'Milano')",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C002', 'C', 'Bianchi Spa')",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C003', 'C', 'Abete Snc')",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('F001', 'F', 'Carta Spa')",
             })
            db->Execute(QString::fromLatin1(sql));
        // C001: one before the period, two in April (the first of two instalments, one partly paid), one paid in
        // June, one years ahead; C002 one in May; C003 only before the period; a supplier's.
        riga("C", "C001", "30", "00", "0", 1, QDate(2024, 3, 10), 1, 1);
        // These rows make the C001 figures. Within the period 100 is open, 80 less 30 paid leaves
        // 50, and the 7 of 2026 is added: 157. The row of 40 has state 30 and counts nothing. With
        // the 30 from March the total at the end date is 187.
        riga("C", "C001", "100", "00", "0", 2, QDate(2024, 4, 15), 1, 2, "R2");
        riga("C", "C001", "80", "10", "30", 3, QDate(2024, 4, 20));
        riga("C", "C001", "40", "30", "40", 4, QDate(2024, 6, 10));
        riga("C", "C001", "7", "00", "0", 5, QDate(2026, 1, 15));
        riga("C", "C002", "70", "00", "0", 6, QDate(2024, 5, 31));
        // C003 has a proposed account code and a name but no row from April on, which lets the
        // tests tell the list of accounts from the parties that are really printed.
        riga("C", "C003", "5", "00", "0", 7, QDate(2024, 3, 1));
        // The supplier's amount is a figure that occurs nowhere else, so finding 999 in a customer
        // print would mean the two sides were mixed.
        riga("F", "F001", "999", "00", "0", 8, QDate(2024, 5, 1));
        // The folder has to exist before the copy, since QFile::copy does not create directories.
        // The graphic tests then print on the template that the build ships.
        QDir().mkpath(company.iniDir());
        QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KjSPC.mod"),
                    company.iniDir() + QStringLiteral("/KjSPC.mod"));
    }
    // Inserts one due date through the base fixture, then fills in by its number the columns that
    // scadenza() takes no argument for. The protocol number is 100 plus the invoice number, so
    // invoice 2 prints as "2 102" and a swapped pair of columns would show.
    void riga(const char* cfp, const char* conto, const char* importo, const char* stato, const char* pagato,
              qint32 nFat, const QDate& dt, int prima = 1, int ultima = 1, const char* pagamento = "RD") {
        const qint32 n =
            scadenza(QString::fromLatin1(cfp), QString::fromLatin1(conto), M(importo), stato, M(pagato), nFat, dt);
        scad->Execute(
            QStringLiteral("UPDATE Scadenze SET Pagamento = ?, PrimaScad = ?, Ultimascad = ?, NProt = ?, "
                           "Descrizione = ? WHERE Numero = ?"),
            {QString::fromLatin1(pagamento), prima, ultima, 100 + nFat, QStringLiteral("fattura %1").arg(nFat), n});
    }
    // Begins with what the program proposes for the side, so the account and payment ranges come
    // from the data, then overwrites the dates. The start of 1 April leaves the March rows in the
    // earlier period, and the end in 2026 takes in the row that lies years ahead.
    OpzioniScadenzePerConto opzioni(const QString& cfp = QStringLiteral("C")) {
        OpzioniScadenzePerConto o = StampaScadenzePerConto(ge, *db, *scad).Proposta(cfp);
        o.DescrizioneLato = cfp == u"C" ? QStringLiteral("Clienti") : QStringLiteral("Fornitori");
        o.DaDt = QDate(2024, 4, 1);
        o.AaDt = QDate(2026, 12, 31);
        return o;
    }
    // Prints to a PDF: its pages, each line's blanks collapsed.
    QStringList stampa(const OpzioniScadenzePerConto& o, std::vector<TotaleConto>* totali = nullptr) {
        // The path is the same for each print in a test, and a test may read the file again
        // afterwards. Removing the old file first keeps a print that failed from being judged by
        // earlier pages.
        const QString pdf = company.workDir() + QStringLiteral("/conto.pdf");
        QFile::remove(pdf);
        mpu_test::PdfJob job(pdf);
        // These checks are EXPECT and not ASSERT because the helper returns a value, and the
        // ASSERT macros can be used only in functions returning void.
        EXPECT_TRUE(job.job.ConfermaStampa(false, &job.host));
        EXPECT_TRUE(StampaScadenzePerConto(ge, *db, *scad).Stampa(job.job, o, totali));
        outline_ = mpu_test::pdfOutline(pdf);
        return pagineCompatte(pdf);
    }
    // The bookmarks of the last PDF printed by stampa(), in the form "title@page" with children
    // indented by two blanks. Read it after the call whose bookmarks are wanted, as the next call
    // replaces it.
    QStringList outline_;
};

TEST_F(DueDatesByParty, ProposalAndSelection) {
    OpzioniScadenzePerConto o = opzioni();
    EXPECT_EQ(o.DaConto, QStringLiteral("C001"));
    EXPECT_EQ(o.AaConto, QStringLiteral("C003"));
    // The proposal is asked for again because opzioni() has already replaced its start date. The
    // expected day is that of C003's row, the earliest among the customers.
    EXPECT_EQ(StampaScadenzePerConto(ge, *db, *scad).Proposta(QStringLiteral("C")).DaDt, QDate(2024, 3, 1));
    // The rows use R2 and RD, and RD sorts last because digits come before letters.
    EXPECT_EQ(o.AaPagamento, QStringLiteral("RD"));
    StampaScadenzePerConto s(ge, *db, *scad);
    struct Case {
        const char* nome;
        void (*cambia)(OpzioniScadenzePerConto&);
        QStringList conti;
    };
    // Each case changes one option and gives the accounts in the order expected. By name the order
    // is Abete, Bianchi, Rossi, hence C003, C002, C001. The end code C0015 belongs to no account:
    // compared as text it falls after C001 and before C002, so the range still works and keeps
    // C001 alone.
    const Case cases[] = {
        {"all", [](OpzioniScadenzePerConto&) {}, {"C001", "C002", "C003"}},
        {"by name", [](OpzioniScadenzePerConto& o) { o.PerDescrizione = true; }, {"C003", "C002", "C001"}},
        {"agent", [](OpzioniScadenzePerConto& o) { o.SoloAgente = QStringLiteral("A1"); }, {"C001", "C003"}},
        {"a code that does not exist",
         [](OpzioniScadenzePerConto& o) { o.AaConto = QStringLiteral("C0015"); },
         {"C001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // Each case works on its own copy, so an option set by one does not carry over to the
        // next.
        OpzioniScadenzePerConto x = o;
        c.cambia(x);
        EXPECT_EQ(s.Conti(x), c.conti);
    }
    OpzioniScadenzePerConto f = opzioni(QStringLiteral("F"));
    f.SoloAgente = QStringLiteral("A1"); // customers only
    // F001 was stored without an agent, so it would drop out if the agent filter were applied to
    // suppliers too.
    EXPECT_EQ(s.Conti(f), QStringList{QStringLiteral("F001")});
}

TEST_F(DueDatesByParty, TextDetailWithMonthTotals) {
    OpzioniScadenzePerConto o = opzioni();
    o.TotaliMese = true;
    std::vector<TotaleConto> totali;
    const QStringList pagine = stampa(o, &totali);
    // Conti() lists three accounts for these options, yet the print gives totals for two. The
    // check stops the test here because the next lines index both entries.
    ASSERT_EQ(totali.size(), 2u) << "C003 has nothing in the period";
    EXPECT_EQ(totali[0].Precedente, M("30"));
    EXPECT_EQ(totali[0].Periodo, M("157"));
    EXPECT_EQ(totali[1].Periodo, M("70"));
    const QString testo = pagine.join(u'\n');
    // True when both texts occur and the first b stands after the first a. A missing b gives -1,
    // which fails the comparison by itself.
    const auto dopo = [&](const QString& a, const QString& b) {
        const qsizetype ia = testo.indexOf(a), ib = testo.indexOf(b);
        return ia >= 0 && ib > ia;
    };
    EXPECT_TRUE(testo.contains(QStringLiteral("| scadenze C001 Rossi Srl Milano dal 01/04/24 al 31/12/26 |")))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("| | | periodo precedente | | 30,00 | | |")));
    // The amount is followed by the type and the state of the due date. The note in front of the
    // description starts with the payment code, here R2 where the other rows have RD.
    EXPECT_TRUE(testo.contains(QStringLiteral("| 2 | 15/04/24 | 2 102 | R2 fattura 2 | 100,00 | 01 | 00 |")));
    EXPECT_TRUE(testo.contains(QStringLiteral("| 3 | 20/04/24 | 3 103 | RD fattura 3 | 50,00 | 01 | 10 |")))
        << "partly paid: residual";
    EXPECT_FALSE(testo.contains(QStringLiteral("fattura 4"))) << "paid";
    // April adds the open 100 and the residual 50. The earlier 30 does not enter a month's total.
    EXPECT_TRUE(testo.contains(QStringLiteral("- totale mese 4 | 150,00 |")));
    EXPECT_TRUE(testo.contains(QStringLiteral("- totale mese 1 | 7,00 |"))) << "years ahead, after the last due date";
    EXPECT_FALSE(testo.contains(QStringLiteral("totale mese 6"))) << "a month without a counted due date";
    // A month is closed before the next counted row is printed, so April's total has to stand
    // ahead of the row of January 2026.
    EXPECT_TRUE(dopo(QStringLiteral("totale mese 4"), QStringLiteral("fattura 5")));
    EXPECT_TRUE(testo.contains(QStringLiteral("| | | totale periodo | | | | 157,00 | | |")));
    EXPECT_TRUE(testo.contains(QStringLiteral("| | | totale al 31/12/26 | | | | 187,00 | | |")));
    EXPECT_TRUE(testo.contains(QStringLiteral("| scadenze C002 Bianchi Spa")));
    EXPECT_FALSE(testo.contains(QStringLiteral("C003"))) << "not even its earlier amount";
    EXPECT_FALSE(testo.contains(QStringLiteral("999")));
    EXPECT_EQ(pagine.size(), 1) << "parties follow on the same page";
    // The list is cut at the summary entry, so bookmarks placed before it do not matter. C002 has
    // no second description, and the blank that joins the two parts stays in its title.
    EXPECT_EQ(outline_.mid(outline_.indexOf(QStringLiteral("Sommario Conti@1"))),
              (QStringList{"Sommario Conti@1", "  C001 Rossi Srl Milano@1", "  C002 Bianchi Spa @1"}));
}

// AnchePagate brings the row with state 30 into the list, its amount in brackets, while the period
// total stays at 157. SaltoPag gives C001 and C002 a page each; C003 still prints nothing and
// takes no page.
TEST_F(DueDatesByParty, PaidOnesShownApartAndCountedNothing) {
    OpzioniScadenzePerConto o = opzioni();
    o.AnchePagate = true;
    o.SaltoPag = true;
    std::vector<TotaleConto> totali;
    const QStringList pagine = stampa(o, &totali);
    ASSERT_EQ(pagine.size(), 2) << "a page per party";
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("(le scadenze pagate, stato=30, non sono conteggiate nei totali)")));
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("| 4 | 10/06/24 | 4 104 | RD fattura 4 ( 40,00 ) 01 | 30 |")))
        << pagine[0].toStdString();
    EXPECT_EQ(totali[0].Periodo, M("157"));
}

// With SoloTotale each party takes a single line and the rows are left out. The closing figure is
// 157 plus 70, so the earlier 30 of C001 is not part of it.
TEST_F(DueDatesByParty, SummaryOneLinePerParty) {
    OpzioniScadenzePerConto o = opzioni();
    o.SoloTotale = true;
    const QString testo = stampa(o).join(u'\n');
    EXPECT_TRUE(testo.contains(QStringLiteral("| scadenze C Clienti da conto C001 a C003 dal 01/04/24 31/12/26 |")))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("| C001 Rossi Srl | 157,00 |"))) << "without the second description";
    EXPECT_TRUE(testo.contains(QStringLiteral("| C002 Bianchi Spa | 70,00 |")));
    EXPECT_TRUE(testo.contains(QStringLiteral("| | 227,00 |"))) << "the periods only";
    EXPECT_FALSE(testo.contains(QStringLiteral("fattura")));
}

TEST_F(DueDatesByParty, GraphicPrintOnTheShippedTemplate) {
    // Forty more rows of 1 make C002 too long for one page and bring its total to 70 + 40 = 110,
    // checked on the last page.
    for (int i = 0; i < 40; ++i)
        riga("C", "C002", "1", "00", "0", 200 + i, QDate(2024, 5, 31));
    OpzioniScadenzePerConto o = opzioni();
    o.StGrafico = true;
    o.AnchePagate = true;
    const QStringList pagine = stampa(o);
    // The pages are indexed up to the third below, so the test has to stop here if there are
    // fewer: one for C001 and at least two for C002.
    ASSERT_GE(pagine.size(), 3);
    const QString& p1 = pagine[0];
    // The first page holds the whole of C001, so its heading, earlier amount, rows and both totals
    // are looked for together. A failing text is shown along with the page.
    for (const char* t : {"VELPINO SRL", "C001", "Rossi Srl Milano", "periodo precedente", "30,00",
                          "le scadenze pagate* non sono conteggiate nei totali", "(scad.1 di 2) R2 Due rate",
                          "RD Rimessa diretta", "totale periodo", "157,00", "totale al 31/12/26", "187,00"})
        EXPECT_TRUE(p1.contains(QString::fromLatin1(t))) << t << "\n" << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("* 40,00"))) << "paid: marked, whole amount";
    // C002 starts a new page and runs over it.
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("Bianchi Spa")));
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("segue su pagina successiva")));
    // Page numbers restart with the party: the second sheet of the PDF is page 1 of C002 and the
    // third is its page 2.
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("pag. 1")));
    EXPECT_TRUE(pagine[2].contains(QStringLiteral("pag. 2")));
    EXPECT_FALSE(pagine[2].contains(QStringLiteral("periodo precedente"))) << "first page of the party only";
    EXPECT_TRUE(pagine.back().contains(QStringLiteral("110,00")));
}

// The instalment's note and payment, printed in smaller type under the row, clear of the row's date.
TEST_F(DueDatesByParty, TheNoteLineOfARowPrintsUnderItWithoutTouching) {
    OpzioniScadenzePerConto o = opzioni();
    o.StGrafico = true;
    // The returned text is not needed. The PDF left in the work folder is read again below as
    // words with their positions.
    stampa(o);
    // The template prints the year in four digits, unlike the text print. The second word is
    // "(scad.1" because the note "(scad.1 di 2)" is split at its blanks.
    labels_test::unaSottoLAltra(labels_test::parole(company.workDir() + QStringLiteral("/conto.pdf")),
                                {QStringLiteral("15/04/2024"), QStringLiteral("(scad.1")});
}

TEST_F(DueDatesByParty, ScreenPreviewGetsTheTextPrint) {
    OpzioniScadenzePerConto o = opzioni();
    o.StGrafico = true;
    mpu_test::ScriptedOutput video{tamrisk::OutputChoice{6, {}, false, false, {}}};
    Mpu st;
    mpu_test::FakeHost host;
    ASSERT_TRUE(st.ConfermaStampa(false, &host));
    // With the template gone the print can succeed only by way of the text layout, although
    // StGrafico is set. The lines are then read from the job itself, as no PDF is made.
    QFile::remove(company.iniDir() + QStringLiteral("/KjSPC.mod")); // not even needed
    ASSERT_TRUE(StampaScadenzePerConto(ge, *db, *scad).Stampa(st, o));
    EXPECT_TRUE(st.RigheVideo().join(u'\n').contains(QStringLiteral("periodo precedente")));
}

} // namespace
