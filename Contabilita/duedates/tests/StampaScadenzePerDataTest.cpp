// The due dates by date printed to PDF and read back with pdftotext, and exported to CSV.
#include "Contabilita/duedates/StampaScadenzePerData.h"
#include "Contabilita/duedates/tests/DueDateFixture.h"
#include "Contabilita/duedates/tests/PagineStampa.h"
#include "Contabilita/labels/tests/ParolePdf.h"
#include "Mpu/Mpu.h"
#include "Mpu/XlsCls.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"

#include <QDir>
#include <QFile>

namespace {

using namespace duedates_test;
using duedates::OpzioniScadenzePerData;
using duedates::StampaScadenzePerData;

// Lists due dates in date order and checks the selected rows, the text and graphic prints and the
// CSV export against the same small data. SetUp stores the rows, opzioni() takes the proposed
// options and closes the period at the end of June, and the tests pass them to Righe, to one of
// the print calls or to Esporta. Amounts fall into two columns, Ri.Ba. and other kinds, which are
// totalled apart. In euro the expected base figures are 100 and 50, and a test that adds rows or
// changes currency works out its own.
class DueDatesByDate : public DueDateFixture {
protected:
    // The second customer's name starts with an equals sign and contains quotes and a semicolon.
    // The prints must show it unchanged, while the CSV export has to quote it and keep it from
    // being read as a formula.
    void SetUp() override {
        DueDateFixture::SetUp();
        ge.DittaCorrente = QStringLiteral("VELPINO SRL");
        for (const char* sql : {
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto, Agente) VALUES ('C001', 'Rossi Srl', 'CLI', 'A1')",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto, Agente) VALUES ('C002', '=HYPERLINK(\"x\";\"y\")', "
                 "'CLI', 'A2')",
             })
            db->Execute(QString::fromLatin1(sql));
        // Ri.Ba. 100 open; other kind 80 with 30 paid; a paid one; one of another side; one outside the period.
        riba_ = scadenza("C", "C001", M("100"), "00", {}, 11, QDate(2024, 4, 30));
        // Type 03 puts this row in the Ri.Ba. column. Being the first of two instalments, it gets
        // the note "(scad.1 di 2) ", and its code R2 sets it apart in the payment filter.
        scad->Execute(QStringLiteral("UPDATE Scadenze SET Tipo = '03', Pagamento = 'R2', PrimaScad = 1, "
                                     "Ultimascad = 2 WHERE Numero = ?"),
                      {riba_});
        // Of 80, 30 is paid, so 50 is shown and counted among the other kinds.
        scadenza("C", "C002", M("80"), "10", M("30"), 12, QDate(2024, 5, 15));
        // The 0.02 left open matters in two ways: in euro the row must show its whole 40 and not
        // the remainder, and at 1000 lire to the euro the remainder becomes 20 lire.
        scadenza("C", "C001", M("40"), "30", M("39.98"), 13, QDate(2024, 5, 20)); // settled with a rounding
        // The account code is the same as the customer's, so the side is all that keeps this row
        // out of the customer list.
        scadenza("F", "C001", M("999"), "00", {}, 14, QDate(2024, 5, 1));
        scadenza("C", "C001", M("7"), "00", {}, 15, QDate(2024, 7, 1));
        // The other rows were stored without a payment code and get RD here; the Ri.Ba. row
        // already has R2 and keeps it.
        scad->Execute(QStringLiteral("UPDATE Scadenze SET Pagamento = 'RD' WHERE Pagamento IS NULL"));
        QDir().mkpath(company.iniDir());
        QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KjSPD.mod"),
                    company.iniDir() + QStringLiteral("/KjSPD.mod"));
    }
    // The start date stays as proposed, 30 April, the earliest among the customers. Setting the
    // end to 30 June shuts out the row of 1 July, so two open rows and one paid row remain in the
    // period.
    OpzioniScadenzePerData opzioni() {
        StampaScadenzePerData s(ge, *db, *scad);
        OpzioniScadenzePerData o = s.Proposta(QStringLiteral("C"));
        o.DescrizioneLato = QStringLiteral("Clienti");
        o.AaDt = QDate(2024, 6, 30);
        return o;
    }
    qint32 riba_ = 0;
};

TEST_F(DueDatesByDate, ProposalAndSelection) {
    OpzioniScadenzePerData o = opzioni();
    EXPECT_EQ(o.DaConto, QStringLiteral("C001"));
    EXPECT_EQ(o.AaConto, QStringLiteral("C002"));
    EXPECT_EQ(o.DaDt, QDate(2024, 4, 30));
    EXPECT_EQ(o.AaPagamento, QStringLiteral("RD")); // the highest code
    StampaScadenzePerData s(ge, *db, *scad);
    // The paid row is left out by default. The two that remain come in date order, the Ri.Ba. of
    // 30 April and then the 15 May row with its residual of 50.
    auto righe = s.Righe(o);
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].NotaRata, QStringLiteral("(scad.1 di 2) "));
    EXPECT_EQ(righe[1].Mostrato, M("50"));
    auto t = StampaScadenzePerData::Totali(righe);
    EXPECT_EQ(t.RiBa, M("100"));
    EXPECT_EQ(t.Altri, M("50"));

    // The paid row of 20 May becomes the third, and the total of the other kinds must not move
    // from 50.
    o.AnchePagate = true;
    righe = s.Righe(o);
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[2].Mostrato, M("40")); // shown whole, counted nothing
    EXPECT_EQ(StampaScadenzePerData::Totali(righe).Altri, M("50"));

    // Agent A1 has only C001, which leaves the Ri.Ba. row and the paid one.
    o.SoloAgente = QStringLiteral("A1");
    EXPECT_EQ(s.Righe(o).size(), 2u);
    // The agent is cleared before the payment filter is tried. Starting from RD drops the R2 row
    // and leaves two; with both filters on, the paid row alone would remain.
    o.SoloAgente.clear();
    o.DaPagamento = QStringLiteral("RD");
    EXPECT_EQ(s.Righe(o).size(), 2u);
}

TEST_F(DueDatesByDate, TextPrintReadBack) {
    const QString pdf = company.workDir() + QStringLiteral("/scadenze.pdf");
    mpu_test::PdfJob job(pdf);
    ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
    // The text layout is called directly, without the choice that Stampa makes, and returns the
    // totals it printed: 100 and 50.
    const auto t = StampaScadenzePerData(ge, *db, *scad).StampaTesto(job.job, opzioni());
    EXPECT_EQ(t.RiBa + t.Altri, M("150"));
    // The pages are joined and cut into lines so that an expected text has to be found within one
    // printed line. Blanks are then collapsed, since the width of the gaps between columns is not
    // under test.
    QStringList righe = mpu_test::pdfPages(pdf, 4.2).join(QLatin1Char('\n')).split(QLatin1Char('\n'));
    for (QString& r : righe)
        r = r.simplified();
    const auto contiene = [&](const QString& testo) {
        return std::any_of(righe.begin(), righe.end(), [&](const QString& r) { return r.contains(testo); });
    };
    EXPECT_TRUE(contiene(QStringLiteral("VELPINO SRL")));
    EXPECT_TRUE(contiene(QStringLiteral("|scadenze per data C Clienti da conto C001 a C002 dal 30/04/24 30/06/24 |")));
    // The two rows differ in the column that holds the amount: the Ri.Ba. fills the first and
    // leaves the second empty, the other kind does the opposite. Type and state close the line.
    EXPECT_TRUE(contiene(QStringLiteral("|30/04/24|C001 Rossi Srl |11 | 0 | |R2 | 100,00 | |03|00|")));
    EXPECT_TRUE(contiene(QStringLiteral("|15/05/24|C002 =HYPERLINK(\"x\";\"y\") |12 | 0 | |RD | | 50,00 |01|10|")));
    EXPECT_TRUE(contiene(QStringLiteral("| totale 150,00 | 100,00 | 50,00 | | |")));
    EXPECT_FALSE(contiene(QStringLiteral("999")));
}

TEST_F(DueDatesByDate, GraphicPrintOnTheShippedTemplate) {
    // With these 24 rows of 1, the Ri.Ba. and the paid row, agent A1 has 26 rows, enough to run on
    // to a second page.
    for (int i = 0; i < 24; ++i)
        scadenza("C", "C001", M("1"), "00", {}, 100 + i, QDate(2024, 6, 1));
    // The rows just added have no payment code either, so the step from SetUp is repeated.
    scad->Execute(QStringLiteral("UPDATE Scadenze SET Pagamento = 'RD' WHERE Pagamento IS NULL"));
    OpzioniScadenzePerData o = opzioni();
    o.StGrafico = true;
    o.AnchePagate = true;
    // The filter takes away the 50 of C002, so the other kinds are 24 times 1. It also makes the
    // agent's line appear in the heading.
    o.SoloAgente = QStringLiteral("A1");
    o.DescrizioneAgente = QStringLiteral("Mario");
    const QString pdf = company.workDir() + QStringLiteral("/grafica.pdf");
    mpu_test::PdfJob job(pdf);
    ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
    duedates::TotaliScadenzePerData t;
    ASSERT_TRUE(StampaScadenzePerData(ge, *db, *scad).Stampa(job.job, o, &t));
    EXPECT_EQ(t.RiBa, M("100"));
    EXPECT_EQ(t.Altri, M("24")) << "the paid one counts nothing, C002 is another agent's";
    const QStringList pagine = duedates_test::pagineCompatte(pdf);
    ASSERT_EQ(pagine.size(), 2);
    const QString& p1 = pagine[0];
    // These are the heading with its filters and the first row. The payment range has no starting
    // code, so nothing stands between "da codice pagamento" and "a RD".
    for (const char* testo :
         {"VELPINO SRL", "SCADENZE PER DATA", "dal 30/04/2024 al 30/06/2024", "CLIENTI dal cod. C001 al cod. C002",
          "Agente A1 Mario", "da codice pagamento a RD", "le scadenze pagate* non sono conteggiate nei totali",
          "C001 Rossi Srl", "(scad.1 di 2) R2 Due rate", "100,00", "segue su pagina successiva"})
        EXPECT_TRUE(p1.contains(QString::fromLatin1(testo))) << testo << "\n" << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("40,00 *"))) << "paid: its whole amount, marked";
    EXPECT_FALSE(p1.contains(QStringLiteral("HYPERLINK")));
    EXPECT_TRUE(p1.contains(QStringLiteral("pag. 1")));
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("pag. 2")));
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("SCADENZE PER DATA"))) << "the header again";
    // The totals come on the last page: 100 of Ri.Ba. and 24 of the other kinds, without the paid
    // 40.
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("totali 100,00 24,00"))) << pagine[1].toStdString();
}

// A row's three lines (party, description, note and payment), each clear of the one above.
TEST_F(DueDatesByDate, TheLinesOfARowPrintOneUnderTheOtherWithoutTouching) {
    OpzioniScadenzePerData o = opzioni();
    o.StGrafico = true;
    const QString pdf = company.workDir() + QStringLiteral("/righe.pdf");
    mpu_test::PdfJob job(pdf);
    ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
    ASSERT_TRUE(StampaScadenzePerData(ge, *db, *scad).Stampa(job.job, o, nullptr));
    // The words are read with their positions. "Rossi" stands for the party's line, "rata" for the
    // description and "(scad.1" for the note, which only the Ri.Ba. row has.
    const std::vector<labels_test::Parola> parole = labels_test::parole(pdf);
    const labels_test::Parola parte = labels_test::prima(parole, QStringLiteral("Rossi"));
    const labels_test::Parola descrizione = labels_test::prima(parole, QStringLiteral("rata"));
    // Heights grow down the page, so the top of the description must not lie above the bottom of
    // the party's name. The 0.05 allows for rounding in the positions.
    EXPECT_GE(descrizione.y, parte.fondo - 0.05);
    labels_test::unaSottoLAltra(parole, {QStringLiteral("rata"), QStringLiteral("(scad.1")});
}

// A lire company: lines and totals show and count lire alike, in the text and on the template.
TEST_F(DueDatesByDate, LireCompaniesShowAndCountLire) {
    // The lire columns are filled from the euro ones at 1000 to one, so expected figures can be
    // read straight from SetUp: a residual of 50 becomes 50000.
    scad->Execute(
        QStringLiteral("UPDATE Scadenze SET Importo = ImportoE * 1000, ImportoPagato = ImportoPagatoE * 1000"));
    ge.Euro = false;
    OpzioniScadenzePerData o = opzioni();
    o.AnchePagate = true;
    const auto righe = StampaScadenzePerData(ge, *db, *scad).Righe(o);
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[1].Mostrato, M("50000"));
    EXPECT_EQ(righe[2].Mostrato, M("20")) << "the paid one: what its lire still leave";
    // Unlike in euro, the paid row does count here. It leaves 40000 - 39980 = 20 lire, which joins
    // the 50000 of the other kind to make 50020.
    const auto t = StampaScadenzePerData::Totali(righe);
    EXPECT_EQ(t.RiBa, M("100000"));
    EXPECT_EQ(t.Altri, M("50020"));
    o.StGrafico = true;
    const QString pdf = company.workDir() + QStringLiteral("/lire.pdf");
    mpu_test::PdfJob job(pdf);
    ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
    ASSERT_TRUE(StampaScadenzePerData(ge, *db, *scad).Stampa(job.job, o));
    const QString testo = duedates_test::pagineCompatte(pdf).join(u'\n');
    EXPECT_TRUE(testo.contains(QStringLiteral("50.000"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("50.020"))) << "the total of the other kinds";
}

TEST_F(DueDatesByDate, GraphicChoiceGivesWayToThePreviewAndToAMissingTemplate) {
    OpzioniScadenzePerData o = opzioni();
    o.StGrafico = true;
    // The template is removed before both halves: the preview must do without it, and the PDF
    // print must refuse.
    QFile::remove(company.iniDir() + QStringLiteral("/KjSPD.mod"));
    {
        mpu_test::ScriptedOutput video{tamrisk::OutputChoice{6, {}, false, false, {}}};
        Mpu st;
        mpu_test::FakeHost host;
        ASSERT_TRUE(st.ConfermaStampa(false, &host));
        ASSERT_TRUE(StampaScadenzePerData(ge, *db, *scad).Stampa(st, o));
        EXPECT_TRUE(st.RigheVideo().join(u'\n').contains(QStringLiteral("scadenze per data C Clienti")));
    }
    const QString pdf = company.workDir() + QStringLiteral("/senza.pdf");
    mpu_test::PdfJob job(pdf);
    ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
    // The message is announced before the print because it appears while Stampa is running.
    dialogs.expectMessage(QStringLiteral("impossibile leggere modello"));
    EXPECT_FALSE(StampaScadenzePerData(ge, *db, *scad).Stampa(job.job, o));
    // A missing template does not fall back to the text layout: Stampa returns false and the PDF
    // has no text.
    EXPECT_TRUE(duedates_test::pagineCompatte(pdf).join(QString()).isEmpty());
}

TEST_F(DueDatesByDate, CsvExportKeepsFormulasAsText) {
    const QString file = company.workDir() + QStringLiteral("/scadenze");
    // Both dialogs are prepared before the export starts. The name is given without an extension,
    // and the file is then read with .CSV added.
    dialogs.expectSaveFile(file);
    dialogs.expectMessage(QStringLiteral("Esportazione completata"));
    {
        // The inner block ends the life of the exporter before its file is opened for reading.
        XlsCls xls(XlsCls::Modo::Csv);
        mpu_test::FakeHost host;
        xls.Apri(host);
        StampaScadenzePerData(ge, *db, *scad).Esporta(xls, opzioni());
    }
    QFile f(file + QStringLiteral(".CSV"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Cutting at the line feed leaves the carriage return on each line, which is why the expected
    // end of the C002 row includes it.
    const QList<QByteArray> righe = f.readAll().split('\n');
    ASSERT_GE(righe.size(), 10);
    EXPECT_TRUE(righe[0].startsWith("\"ditta VELPINO SRL"));
    // The title cell holds line breaks: its quoted text takes the first lines of the file.
    EXPECT_TRUE(righe[10].startsWith("n.;data scad.;conto;ragione sociale;tipo;n.fatt.;data fatt.;descrizione "
                                     "scadenza;importo scadenza;stato;Importo Pagato;Importo residuo;codice "
                                     "pagamento;descrizione pagamento;scad. x di y"));
    // Amounts are written without thousands marks or needless decimals. Nothing has been paid on
    // this row, so the paid field is empty and the residual equals the amount.
    EXPECT_TRUE(righe[11].contains(";C001;Rossi Srl;03;11;;rata;100;00;;100;R2;Due rate;(scad.1 di 2) "))
        << righe[11].constData();
    // The customer's name would open as a formula: it is written as text, quoted.
    EXPECT_TRUE(righe[12].contains(";C002;\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\";01;12;;rata;80;10;30;50;RD;Rimessa "
                                   "diretta;\r"))
        << righe[12].constData();
}

} // namespace
