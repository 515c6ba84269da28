// The print run of the single VAT register: a trial leaves the company as it was, a final print stores the period
// with its ledger entries in one transaction, and only a print that came out on paper or PDF can be made final.
#include "Contabilita/documents/Lotti.h"
#include "Contabilita/journal/RegolePrimaNota.h"
#include "Contabilita/shell/HostStampa.h"
#include "Contabilita/vatinvoices/RegoleFatture.h"
#include "Contabilita/vatregisters/StampaRegistroUnico.h"
#include "Contabilita/vatregisters/tests/FixtureIva.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "Mpu/Mpu.h"
#include "Mpu/OutputDialog.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"
#include "testing/FileMarkers.h"
#include "testing/OtherWorkstation.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <stdexcept>

namespace {

using vatregisters::DatiLiquidazione;
using vatregisters::EsitoStampa;
using vatregisters::Liquidazione;
using vatregisters::OpzioniRegistrazioni;
using vatregisters::OpzioniStampa;
using vatregisters_test::euro;
using vatregisters_test::FixtureIva;

// The output dialog answered with a PDF file, or with a printer that does not exist when no file is given.
class Uscita final : public tamrisk::OutputDialog {
public:
    // Construction installs the dialog and destruction removes it, so the object must stay alive
    // until ConfermaStampa has returned. Removal installs null instead of an earlier dialog, so
    // two of them cannot be nested.
    explicit Uscita(QString file) : file_(std::move(file)) { tamrisk::installOutputDialog(this); }
    ~Uscita() override { tamrisk::installOutputDialog(nullptr); }
    // Answers without showing anything. The request's screen flag is recorded first so that the
    // caller can check it afterwards. The file name alone decides the choice: empty gives 7,
    // anything else 8.
    tamrisk::OutputChoice choose(const tamrisk::OutputRequest& r) override {
        vistoSchermo = r.showScreen;
        tamrisk::OutputChoice c;
        c.scelta = file_.isEmpty() ? 7 : 8;
        c.nomePdf = file_;
        c.stampante = QStringLiteral("StampanteSpenta");
        return c;
    }
    // Starts true so that a dialog which was never asked fails the caller's EXPECT_FALSE, just
    // like one that offered the screen.
    bool vistoSchermo = true;

private:
    QString file_;
};

// Returns the PDF as text with its columns kept in place; the last "-" sends the text to standard
// output. If the tool does not start, the result is empty text, and a check that something is
// absent would then pass by itself. Tests that use such a check also look for something that must
// be present.
QString testoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Holds the January data and the inputs of a print. A test changes opzioni, dati, registri or a
// hook and then calls stampa. These members, the database and avvisi all survive from one run to
// the next within a test, so a second run starts from what the first one left.
class StampaRegistro : public FixtureIva {
protected:
    void SetUp() override {
        FixtureIva::SetUp();
        for (const char* t : {"KjRiva.mod", "KjChiuIva.mod"})
            QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR "/") + QLatin1String(t),
                        company.iniDir() + u'/' + QLatin1String(t));
        // January: three sales, two with two rates; two purchases; one sale of February.
        registra(QStringLiteral("V"), 1, QDate(kAnno, 1, 10), QStringLiteral("C01"), {{"22", "1000", "220"}}, false,
                 QDate(1980, 1, 1), QStringLiteral("FATT. 1"));
        // FATT. 2 has two rows, 110 at 22 % and 20 at 10 %. January's sales VAT is therefore 220 +
        // 110 + 20 + 30 = 380, on a taxable total of 2,000.
        registra(QStringLiteral("V"), 2, QDate(kAnno, 1, 12), QStringLiteral("C01"),
                 {{"22", "500", "110"}, {"10", "200", "20"}}, false, QDate(1980, 1, 1), QStringLiteral("FATT. 2"));
        registra(QStringLiteral("V"), 3, QDate(kAnno, 1, 20), QStringLiteral("C01"), {{"10", "300", "30"}}, false,
                 QDate(1980, 1, 1), QStringLiteral("FATT. 3"));
        // January's purchase VAT is 220 + 50 = 270, which leaves 110 to pay against the sales.
        // Many of the expected figures below rest on this result, so changing an amount here means
        // recalculating them.
        registra(QStringLiteral("A"), 1, QDate(kAnno, 1, 15), QStringLiteral("F01"), {{"22", "1000", "220"}});
        registra(QStringLiteral("A"), 2, QDate(kAnno, 1, 25), QStringLiteral("F01"), {{"10", "500", "50"}});
        // Protocol 4 is dated in February while 1 to 3 are January's. It shows whether a range
        // ends at the right number, and its total of 122.00 must not turn up in January's print.
        registra(QStringLiteral("V"), 4, QDate(kAnno, 2, 2), QStringLiteral("C01"), {{"22", "100", "22"}});
        // Suspended VAT stays out of the settlement, and so out of its ledger entries.
        db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('S', 'Sospesa', "
                                   "'06', 'IVAV')"));
        // The seventh registration of the fixture. Tests that check the numbers of posted entries
        // count on it: the first entry a print posts after this setup is number 8.
        registra(QStringLiteral("S"), 1, QDate(kAnno, 1, 18), QStringLiteral("C01"), {{"22", "400", "88"}});
        registri.Erario = true;
        registri.CausaleErario = QStringLiteral("GIRO");
        registri.ContoIvaErario = QStringLiteral("ERARIO");
        registri.ContoInteressiErario = QStringLiteral("INT");
        // The date given to the entries that a final print posts. It is the last day of January,
        // so a test that examines the entries of another period has to move it first.
        registri.DtReg = QDate(kAnno, 1, 31);
    }

    // A run of the period to `pdf` (a printer when empty), answering the final question with `definitiva`.
    EsitoStampa stampa(const QString& periodo, const QString& pdf, bool definitiva, QStringList* domande = nullptr,
                       Liquidazione** fuori = nullptr) {
        // A new settlement for each run, kept in a member because the hooks and intervalli() read
        // its registers through liq. Assigning it destroys the one of the previous run.
        liq = std::make_unique<Liquidazione>(ge, *db, [this](const QString& t) { avvisi << t; });
        EXPECT_TRUE(liq->impostaPeriodo(periodo));
        // confermaPeriodo returns the refusal, if there is one, so false here means the period was
        // accepted.
        EXPECT_FALSE(liq->confermaPeriodo());
        // The pointer is only lent to the caller: liq still owns the settlement, and the next run
        // destroys it.
        if (fuori)
            *fuori = liq.get();
        // Runs once the period has set the ranges and before the print reads them, so a hook can
        // inspect or change them. For January, the end of register V is set to 3 just after this,
        // so a hook cannot move that one.
        if (primaDellaStampa)
            primaDellaStampa();
        // The ranges the window confirmed: January's protocols only.
        for (vatregisters::RegistroRun& r : liq->Registri())
            if (r.Cod == u"V" && periodo == u"01")
                r.AaNprot = 3;
        // Read again at each run from the settlement's own proposal, replacing whatever dati held.
        // A run of March after a February in credit thus carries February's credit without help
        // from the test.
        dati.CreditoPrec = liq->CreditoProposto();
        vatregisters::Interlocutore chi;
        chi.avvisa = [this](const QString& t) { avvisi << t; };
        // Records the question before answering it, so a test can check which questions were
        // asked, and in what order, even when the answer is No. When risposta is set it decides
        // alone and `definitiva` is ignored.
        chi.chiede = [&](const QString& t) {
            if (domande)
                *domande << t;
            return risposta ? risposta(t) : definitiva;
        };
        chi.dataAmmessa = [](const QDate&) { return true; };
        chi.primaDelCommit = primaDelCommit;
        // Declared before the host and the print object, so it is destroyed after both and stays
        // installed for the whole run.
        Uscita uscita(pdf);
        // The expected message has to be announced before the run that raises it. A missing
        // printer ends in the cancellation notice; a PDF ends in an offer to open it, declined
        // here so that no viewer starts.
        if (pdf.isEmpty())
            dialogs.expectMessage(QStringLiteral("la stampa verrà annullata"));
        else
            dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        shell::HostStampa host(ge);
        Mpu st;
        // This call brings up the output dialog, so vistoSchermo means something only after it.
        EXPECT_TRUE(st.ConfermaStampa(false, &host, true));
        EXPECT_FALSE(uscita.vistoSchermo) << "the screen preview is not offered";
        // An exception thrown inside the print, for instance by primaDelCommit, passes through
        // here to the test, which can expect it with EXPECT_THROW.
        return vatregisters::EseguiStampa(ge, *db, *liq, st, opzioni, dati, registri, chi);
    }

    // A member because it closes and reopens the fixture's company and database. `giri` is the
    // number of rounds, and `definitive` is how many of the two prints must be stored in each.
    void gennaioSuDuePostazioni(int giri, int definitive);

    std::unique_ptr<Liquidazione> liq;
    // Pages count from 1. A final print of January takes five pages, so the stored next page
    // becomes 6.
    OpzioniStampa opzioni{.AnnoPagine = kAnno, .NPag = 1, .Ventilazione = {}};
    DatiLiquidazione dati;
    OpzioniRegistrazioni registri;
    // Called with the period and its entries written but not yet committed. A test may read the
    // database here, hold the transaction open while another process acts, or throw to make the
    // print fail at its last step.
    std::function<void()> primaDelCommit;
    std::function<void()> primaDellaStampa;       // the period chosen, the print not begun
    std::function<bool(const QString&)> risposta; // when set, answers every question instead of `definitiva`
    // Warnings of the settlement and of the print, in the order they came. They add up over the
    // runs of a test, so a test that examines one run clears the list before it.
    QStringList avvisi;
};

// Environment variable that tells a child process which of the two workstations it is. Its value
// becomes part of the marker and PDF names, which keeps the two apart in their shared folder.
const char* const kChi = "VATREG_CHI";

TEST_F(StampaRegistro, ATrialPrintShowsTheRegisterInProtocolOrderAndLeavesTheCompanyAsItWas) {
    // A dump of the company's data, compared again after the run; any row the trial wrote and left
    // behind would show as a difference.
    const QString prima = dump();
    const QString pdf = company.workDir() + QStringLiteral("/riva.pdf");
    QStringList domande;
    EXPECT_EQ(stampa(QStringLiteral("01"), pdf, false, &domande), EsitoStampa::Prova);
    // Compares the whole list, so the question must come exactly once and alone.
    EXPECT_EQ(domande, QStringList{QStringLiteral("STAMPA DEFINITIVA ?")});
    EXPECT_EQ(dump(), prima) << "a trial leaves no trace";
    EXPECT_EQ(pagina(QStringLiteral("RivaUnico2024")), 0);

    const QString t = testoPdf(pdf);
    // indexOf gives -1 for text that is not found. Asking for f1 > 0 and then a rising order
    // therefore proves that all three descriptions are printed, as well as their sequence.
    const qsizetype f1 = t.indexOf(QStringLiteral("FATT. 1")), f2 = t.indexOf(QStringLiteral("FATT. 2")),
                    f3 = t.indexOf(QStringLiteral("FATT. 3"));
    EXPECT_TRUE(f1 > 0 && f1 < f2 && f2 < f3) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("REGISTRO IVA UNICO")));
    EXPECT_TRUE(t.contains(QStringLiteral("2024/1")));
    EXPECT_TRUE(t.contains(QStringLiteral("2024/2")));
    EXPECT_TRUE(t.contains(QStringLiteral("TOTALI per codice IVA")));
    // Sales per code: 22 % 1,500.00 and 330.00, 10 % 500.00 and 50.00; February's sale is left out.
    EXPECT_TRUE(t.contains(QStringLiteral("1.500,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("330,00")));
    // 122.00 is the total of February's sale, 100 plus 22. Finding it would mean that protocol 4
    // got into January.
    EXPECT_FALSE(t.contains(QStringLiteral("122,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("IVA DA VERSARE")));
}

// The words of a PDF's page lines as pdftotext places them: text and horizontal extent, in points, line by line.
struct Parola {
    QString testo;
    // The left and right edges of the word, taken from xMin and xMax. The gap between two
    // neighbours is the `da` of the second less the `a` of the first.
    double da, a;
};
// Rebuilds the printed lines from pdftotext's list of word boxes. Words arrive one after another,
// and a new line begins when the top edge differs from that of the word before. Words of one
// printed row therefore stay together only if they share that edge and follow each other in the
// tool's output.
std::vector<std::vector<Parola>> paroleInRighe(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    // The groups are left edge, top edge, right edge and text, in that order; the bottom edge is
    // matched but not captured. The text is taken as it stands in the markup, with entities such
    // as &amp; left undecoded.
    static const QRegularExpression parola(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    std::vector<std::vector<Parola>> righe;
    double y = -1;
    for (auto it = parola.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Exact comparison of doubles works here because equal positions are written with the same
        // digits and so parse to the same value. The empty() test makes the first word open a
        // line, which the back() below needs.
        if (m.captured(2).toDouble() != y || righe.empty()) {
            y = m.captured(2).toDouble();
            righe.emplace_back();
        }
        righe.back().push_back({m.captured(4), m.captured(1).toDouble(), m.captured(3).toDouble()});
    }
    return righe;
}

// An account whose name fills its column, beside a VAT code of two digits: a letter's room lies between them.
TEST_F(StampaRegistro, TheAccountOfARowKeepsALettersRoomBeforeItsVatCode) {
    db->Execute(QStringLiteral("INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('SERV', 'P', "
                               "'Prestazioni di servizi professionali')"));
    db->Execute(QStringLiteral("UPDATE CodiciIva SET Descrizione = 'Aliquota ridotta' WHERE Cod = '10'"));
    // Moves all rows of type 3 to the new account, customers' and suppliers' alike, so that each
    // taxable row of the print begins with SERV and can be recognised by its first word.
    db->Execute(QStringLiteral("UPDATE Movimenti SET Conto = 'SERV' WHERE TIPORIGA = 3"));
    const QString pdf = company.workDir() + QStringLiteral("/conti.pdf");
    ASSERT_EQ(stampa(QStringLiteral("01"), pdf, false), EsitoStampa::Prova);
    // Counts the rows examined. Without it the test would pass when no row matched and the checks
    // in the loop never ran.
    int viste = 0;
    for (const std::vector<Parola>& riga : paroleInRighe(pdf)) {
        if (riga.empty() || riga.front().testo != u"SERV")
            continue;
        ++viste;
        QString linea;
        for (const Parola& w : riga)
            linea += w.testo + u' ';
        SCOPED_TRACE(linea.toStdString());
        // The account's code and name as far as the column holds them, then the code and its description.
        ASSERT_GE(riga.size(), 6u);
        // The name is cut by its column: SERV, Prestazioni, di, servizi, profe are words 0 to 4,
        // so the VAT code must be word 5. If the name ran into the code, the two would come out as
        // one word and this check or the next would fail.
        EXPECT_EQ(riga[4].testo, QStringLiteral("profe"));
        ASSERT_TRUE(riga[5].testo == u"22" || riga[5].testo == u"10");
        // The code has two digits, so half its width is the width of one character. If "22" runs
        // from 200 to 210 points, the name must end at 195 or before.
        const double lettera = (riga[5].a - riga[5].da) / 2;
        EXPECT_GE(riga[5].da - riga[4].a, lettera) << "the account's name touches the VAT code";
    }
    // FATT. 2 counts twice because it has a row for each of its two rates.
    EXPECT_EQ(viste, 7) << "every taxable row of January: four of sales, two of purchases, one suspended";
}

TEST_F(StampaRegistro, AmountsAndTotalsOfTensOfMillionsPrintWhole) {
    // Adds 54,900,000.00 to purchases of 1,220.00 and 550.00. The register's total becomes
    // 54,901,770.00, and the 22 % code holds 45,001,000.00 with 9,900,220.00 of VAT.
    registra(QStringLiteral("A"), 3, QDate(kAnno, 1, 26), QStringLiteral("F01"), {{"22", "45000000", "9900000"}});
    const QString pdf = company.workDir() + QStringLiteral("/milioni.pdf");
    ASSERT_EQ(stampa(QStringLiteral("01"), pdf, false), EsitoStampa::Prova);
    const QString t = testoPdf(pdf);
    // The registration, the purchases' totals of the 22 % code with the earlier thousand, and of the register.
    for (const char* importo :
         {"45.000.000,00", "9.900.000,00", "54.900.000,00", "45.001.000,00", "9.900.220,00", "54.901.770,00"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(importo))) << importo << "\n" << t.toStdString();
    // An amount must not be replaced by asterisks anywhere on the print, including in fields that
    // are not listed above.
    EXPECT_FALSE(t.contains(QStringLiteral("*****"))) << t.toStdString();
}

// A register longer than one reading: every registration prints its own party, taxable row, VAT and total under its
// own number, in number order across the readings, and a number without its registration is told and skipped.
TEST_F(StampaRegistro, ALongRegisterPrintsEachRegistrationWithItsOwnRowsAcrossItsReadings) {
    ge.E().BeginTrans();
    // Numbers 1 and 2 come from the fixture, so register A runs to 1010 with only 700 absent. Each
    // amount follows from its number: 501 has 5,010.00 taxable, 1,102.20 of VAT and 6,112.20 in
    // total. A row printed under the wrong number is thus visible from its figures.
    for (qint32 n = 3; n <= 1010; ++n)
        if (n != 700)
            registra(QStringLiteral("A"), n, QDate(kAnno, 1, 28), QStringLiteral("F01"),
                     {{"22", QByteArray::number(n * 10).constData(), QByteArray::number(n * 2.2, 'f', 2).constData()}},
                     false, QDate(1980, 1, 1), QStringLiteral("ACQ. %1").arg(n));
    ge.E().CommitTrans();
    const QString pdf = company.workDir() + QStringLiteral("/lungo.pdf");
    ASSERT_EQ(stampa(QStringLiteral("01"), pdf, false), EsitoStampa::Prova);
    // The whole filtered list is compared: the gap is told once, and no other number is reported
    // as absent.
    EXPECT_EQ(avvisi.filter(QStringLiteral("manca")),
              QStringList{QStringLiteral("Registro A : manca articolo relativo al n.protocollo 700")});

    const QStringList righe = testoPdf(pdf).split(u'\n');
    // Formats in the Italian way, 5010 as "5.010,00". Inside this test it hides the fixture's
    // importo(), which takes a query.
    const auto importo = [](double v) { return QLocale(QLocale::Italian).toString(v, 'f', 2); };
    qsizetype dove = 0;
    // 699 and 701 stand on either side of the absent number, while 3 and 1010 are the first and
    // last of the added ones. The list must keep rising, because each search starts where the
    // previous one ended.
    for (const qint32 n : {3, 4, 501, 502, 503, 699, 701, 1002, 1003, 1010}) {
        SCOPED_TRACE(n);
        const QString descrizione = QStringLiteral("ACQ. %1").arg(n);
        qsizetype i = dove;
        // The space after the description is needed: without it "ACQ. 3" would also match "ACQ.
        // 30" and "ACQ. 301".
        while (i < righe.size() && !righe[i].contains(descrizione + u' '))
            ++i;
        ASSERT_LT(i, righe.size()) << "missing, or out of number order";
        // The next search starts here, so a registration printed before a lower number is never
        // found and the assertion above fails.
        dove = i;
        // The number with its description and total, under the taxable row with its VAT, under the party (a page
        // heading may come between them).
        const QStringList protocollo = righe[i].split(u' ', Qt::SkipEmptyParts);
        EXPECT_EQ(protocollo.front(), QString::number(n));
        EXPECT_EQ(protocollo.back(), importo(n * 12.2));
        const auto sopra = [&](qsizetype da, const QString& testo) {
            while (da > 0 && !righe[da].contains(testo))
                --da;
            return da;
        };
        // First the taxable row nearest above the number, then the party nearest above that row.
        // Starting the second search from the first result keeps the expected order of party, row,
        // number.
        const qsizetype imponibile = sopra(i, QStringLiteral("MERCI Merci")),
                        parte = sopra(imponibile, QStringLiteral("F01 "));
        // No other registration may lie between the party and this number; otherwise the party and
        // amounts found would belong to a neighbour.
        for (qsizetype k = parte; k < i; ++k)
            ASSERT_FALSE(righe[k].contains(QStringLiteral("ACQ. "))) << righe[k].toStdString();
        // The spaces around the amounts mark where a figure ends or begins, so that part of a
        // longer amount does not pass for it.
        EXPECT_TRUE(righe[imponibile].contains(importo(n * 10) + u' ')) << righe[imponibile].toStdString();
        EXPECT_TRUE(righe[imponibile].endsWith(u' ' + importo(n * 2.2))) << righe[imponibile].toStdString();
        EXPECT_TRUE(righe[imponibile].contains(QStringLiteral("22 Iva 22%"))) << righe[imponibile].toStdString();
        EXPECT_EQ(righe[parte].simplified(), QStringLiteral("28/01/2024 F01 Bianchi Srl"));
    }
}

TEST_F(StampaRegistro, AFinalPrintStoresThePeriodAndPostsTheTreasuryEntryOfTheSettlement) {
    const QString pdf = company.workDir() + QStringLiteral("/riva.pdf");
    ASSERT_EQ(stampa(QStringLiteral("01"), pdf, true), EsitoStampa::Definitiva);
    // Sales 380.00 owed, purchases 270.00 deductible: 110.00 to pay.
    EXPECT_EQ(importo(QStringLiteral("SELECT Importo FROM ChiusureIva WHERE ANNO = 2024 AND MeseTrimestre = '01'")),
              euro("110"));
    const Money dare = importo(QStringLiteral("SELECT SUM(ImpoDare) FROM Movimenti WHERE Conto = 'ERARIO'"));
    const Money avere = importo(QStringLiteral("SELECT SUM(ImpoAvere) FROM Movimenti WHERE Conto = 'ERARIO'"));
    // Credit less debit is what the company owes. The sales entry credits the account and the
    // purchases entry debits it, so only the difference can be compared with the settlement.
    EXPECT_EQ(avere - dare, euro("110")) << "the Treasury account says what the settlement page says";
    // Adds up both sides of the entries with origin 41, the ones the final print posted to the
    // Treasury. Debit and credit must cancel out.
    EXPECT_EQ(importo(QStringLiteral("SELECT SUM(ImpoDare) - SUM(ImpoAvere) FROM Movimenti m JOIN Articoli a ON "
                                     "a.Anno = m.Anno AND a.NumDoc = m.NumDoc WHERE a.CREATOINAUTOMATICO = 41")),
              Money());
    EXPECT_EQ(importo(QStringLiteral("SELECT R_Impo FROM ChiusIva WHERE R_Descrizione = 'IVA DA VERSARE'")),
              euro("110"));
    // The stored last protocol is 3, the end of the printed range, although register V already
    // holds number 4.
    EXPECT_EQ(valore(QStringLiteral("SELECT ULTPROTST FROM UltProtStRegIva WHERE riva = 'V' AND MeseTrimestre = "
                                    "'01'"))
                  .toInt(),
              3);
    // No totals of the period may still be marked as provisional.
    EXPECT_EQ(
        valore(QStringLiteral("SELECT COUNT(*) FROM TotaliIva WHERE MeseTrimestre = '01' AND Definitivo = 0")).toInt(),
        0);
    // Five pages starting from 1 make 6 the next free page. The registers are A, C, S and V; the
    // empty C still takes its page.
    EXPECT_EQ(pagina(QStringLiteral("RivaUnico2024")), 6) << "four registers and the settlement";

    // February: a purchase larger than the sales leaves a credit, carried into March.
    registra(QStringLiteral("A"), 3, QDate(kAnno, 2, 5), QStringLiteral("F01"), {{"22", "1000", "220"}});
    registri.DtReg = QDate(kAnno, 2, 29);
    // February owes 22.00 on its sale and deducts 220.00, hence a credit of 198.00. CreditoIva
    // stores it as a positive amount.
    ASSERT_EQ(stampa(QStringLiteral("02"), pdf, true), EsitoStampa::Definitiva);
    EXPECT_EQ(importo(QStringLiteral("SELECT CreditoIva FROM CreditoIva WHERE Cod = '01'")), euro("198"));
    EXPECT_EQ(valore(QStringLiteral("SELECT MAX(Dt) FROM Articoli WHERE CREATOINAUTOMATICO = 41")).toDate(),
              QDate(kAnno, 2, 29));
    // A settlement opened on its own, without a print, to show that the credit is proposed from
    // the stored data.
    Liquidazione marzo(ge, *db, {});
    ASSERT_TRUE(marzo.impostaPeriodo(QStringLiteral("03")));
    EXPECT_EQ(marzo.CreditoProposto(), euro("198"));
    dati.CreditoPrec = euro("198");
    ASSERT_EQ(stampa(QStringLiteral("03"), pdf, true), EsitoStampa::Definitiva);
    // The credit a settlement stores is the one carried into it.
    EXPECT_EQ(importo(QStringLiteral("SELECT CreditoPrec FROM ChiusureIva WHERE MeseTrimestre = '03'")), euro("198"));
    // March has no registrations, so its result is only the credit carried in. ChiusureIva stores
    // a credit with a minus sign.
    EXPECT_EQ(importo(QStringLiteral("SELECT Importo FROM ChiusureIva WHERE MeseTrimestre = '03'")), euro("-198"));
}

// A period with no registration: its final print stores the period, posts no Treasury entry and says it posted none.
TEST_F(StampaRegistro, AFinalPrintWithNothingToSettlePostsNothingAndClaimsNoEntry) {
    db->Execute(QStringLiteral("DELETE FROM Movimenti"));
    db->Execute(QStringLiteral("DELETE FROM Articoli"));
    // Both counts are taken after the deletion and are therefore zero, so the checks below mean
    // that the print added nothing at all.
    const int articoli = valore(QStringLiteral("SELECT COUNT(*) FROM Articoli")).toInt();
    const int righe = valore(QStringLiteral("SELECT COUNT(*) FROM Movimenti")).toInt();
    ASSERT_EQ(stampa(QStringLiteral("01"), company.workDir() + QStringLiteral("/vuoto.pdf"), true),
              EsitoStampa::Definitiva);
    // An empty period still gets its closing row; only the ledger entries are left out.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ChiusureIva WHERE MeseTrimestre = '01'")).toInt(), 1);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Articoli")).toInt(), articoli);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Movimenti")).toInt(), righe);
    for (const QString& a : avvisi)
        EXPECT_FALSE(a.contains(QStringLiteral("Registrazione Erario"))) << a.toStdString();
}

TEST_F(StampaRegistro, APeriodPrintedAgainInFinalFormIsWarnedAndReplaced) {
    const QString pdf = company.workDir() + QStringLiteral("/riva.pdf");
    ASSERT_EQ(stampa(QStringLiteral("01"), pdf, true), EsitoStampa::Definitiva);
    // Drops the warnings of the first print, so that first() below is the first one of the
    // reprint.
    avvisi.clear();
    ASSERT_EQ(stampa(QStringLiteral("01"), pdf, true), EsitoStampa::Definitiva);
    ASSERT_FALSE(avvisi.isEmpty());
    EXPECT_TRUE(avvisi.first().startsWith(QStringLiteral("La chiusura iva del periodo 01 è già stata effettuata in "
                                                         "definitiva.")));
    // One row in each table shows that the second print replaced the first one's data. Without the
    // replacement the counts would be 2.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ChiusureIva")).toInt(), 1);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM UltProtStRegIva WHERE riva = 'V'")).toInt(), 1);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM CreditoIva")).toInt(), 1);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ChiusIva WHERE R_Descrizione = 'IVA DA VERSARE'")).toInt(),
              1);
}

// A settlement that a later final one carried its credit from is not made final again: the chain of credits stays.
TEST_F(StampaRegistro, AnOlderFinalPeriodIsNotConfirmedAgainOverTheCreditCarriedFromIt) {
    const QString pdf = company.workDir() + QStringLiteral("/riva.pdf");
    ASSERT_EQ(stampa(QStringLiteral("01"), pdf, true), EsitoStampa::Definitiva);
    registra(QStringLiteral("A"), 3, QDate(kAnno, 2, 5), QStringLiteral("F01"), {{"22", "1000", "220"}});
    registri.DtReg = QDate(kAnno, 2, 29);
    ASSERT_EQ(stampa(QStringLiteral("02"), pdf, true), EsitoStampa::Definitiva);
    ASSERT_EQ(importo(QStringLiteral("SELECT CreditoIva FROM CreditoIva WHERE Cod = '01'")), euro("198"));

    // Taken after February became final, so the comparison covers the entries and credits of both
    // periods.
    const QString prima = dump();
    avvisi.clear();
    QStringList domande;
    // The test would answer Yes, yet the result is a trial, because the refusal comes before the
    // final question is put.
    EXPECT_EQ(stampa(QStringLiteral("01"), pdf, true, &domande), EsitoStampa::Prova);
    EXPECT_TRUE(domande.isEmpty()) << "not offered as final";
    EXPECT_TRUE(avvisi.contains(QStringLiteral(
        "La chiusura iva del periodo 01 non può essere confermata di nuovo in definitiva: la chiusura del periodo "
        "02/2024, successiva, è già definitiva e ne ha riportato il credito.\nLa stampa può essere solo di prova")))
        << avvisi.join(u'|').toStdString();
    EXPECT_EQ(dump(), prima);
    Liquidazione marzo(ge, *db, {});
    ASSERT_TRUE(marzo.impostaPeriodo(QStringLiteral("03")));
    EXPECT_EQ(marzo.CreditoProposto(), euro("198"));

    // The last final one may still be confirmed again.
    EXPECT_EQ(stampa(QStringLiteral("02"), pdf, true), EsitoStampa::Definitiva);
}

// The page the next print starts from moves in the transaction that stores the period; a company still counting in
// its settings file starts from there.
TEST_F(StampaRegistro, TheNextFirstPageIsStoredWithThePeriod) {
    // Puts a page number in the settings file before any final print has stored one, the state of
    // a company that still counts there.
    ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("RivaUnico2024"), QStringLiteral("5"),
                                  ge.dbx);
    // pagina() finds no stored counter and returns the 5 of the settings file. The print then
    // starts from that page.
    opzioni.NPag = pagina(QStringLiteral("RivaUnico2024"));
    ASSERT_EQ(opzioni.NPag, 5);
    int nelCommit = 0;
    // Reads the counter while the transaction is still open. Five pages from number 5 give 10, and
    // that value must already be there before the commit.
    primaDelCommit = [&] { nelCommit = pagina(QStringLiteral("RivaUnico2024")); };
    const QString pdf = company.workDir() + QStringLiteral("/riva.pdf");
    ASSERT_EQ(stampa(QStringLiteral("01"), pdf, true), EsitoStampa::Definitiva);
    EXPECT_EQ(nelCommit, 10) << "written before the commit, with the period";
    EXPECT_EQ(pagina(QStringLiteral("RivaUnico2024")), 10);
    // The counter of the settlement pages moves together with that of the register.
    EXPECT_EQ(pagina(QStringLiteral("ChiusIva2024")), 10);

    // A final print that fails at its commit leaves the counter where it was.
    opzioni.NPag = 10;
    // Fails at the last step, when the rows of February and the new counter have already been
    // written. That the counter still reads 10 afterwards shows that the rollback covers it too.
    primaDelCommit = [] { throw std::runtime_error("disco pieno"); };
    EXPECT_THROW(stampa(QStringLiteral("02"), pdf, true), std::runtime_error);
    EXPECT_EQ(pagina(QStringLiteral("RivaUnico2024")), 10);
}

// One workstation: chooses January, waits for the other, then prints it in final form; tells how it ended.
TEST_F(StampaRegistro, DISABLED_FinalPrintOfJanuary) {
    // This test is the body of a child process. The DISABLED_ prefix keeps it out of a normal run,
    // and gennaioSuDuePostazioni starts it by name. It first gives up the company its own fixture
    // made and then opens the one shared by the parent.
    db->mClose();
    ge.ChiudeArchiviDitta();
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    const QString segni = testing_support::otherMarkers(), chi = qEnvironmentVariable(kChi);
    // Each process stops here with the period already chosen and waits for the start signal. Both
    // have therefore read their ranges before either prints, and this creates the conflict under
    // test.
    primaDellaStampa = [&] { ASSERT_TRUE(testing_support::readyThenWaitForTheStart(chi)); };
    const EsitoStampa e = stampa(QStringLiteral("01"), segni + u'/' + chi + QStringLiteral(".pdf"), true);
    // A print that was not stored is accepted for one reason only, that the other workstation
    // confirmed the period meanwhile. Any other cause fails the child.
    if (e != EsitoStampa::Definitiva) {
        ASSERT_TRUE(avvisi.contains(QStringLiteral("La chiusura iva del periodo 01 è stata confermata in definitiva da "
                                                   "un'altra postazione durante la stampa: la stampa non è stata "
                                                   "memorizzata")))
            << avvisi.join(u'|').toStdString();
    }
    // The outcome reaches the parent as a file name, which the parent counts by pattern. It is
    // written last, so a child that failed an assertion leaves no outcome.
    testing_support::touchFile(
        segni + QStringLiteral("/esito-") + chi +
        (e == EsitoStampa::Definitiva ? QStringLiteral("-definitiva") : QStringLiteral("-prova")));
}

// Rounds of two workstations printing January in final form at once, each from the company as it is now: in every
// round `definitive` of the two are stored, and the ledger holds one settlement.
void StampaRegistro::gennaioSuDuePostazioni(int giri, int definitive) {
    const QString prima = company.workDir() + QStringLiteral("/prima.mdb");
    // Everything is closed before the copy, so that the file is complete on disk and no connection
    // holds it.
    db->mClose();
    ge.ChiudeArchiviDitta();
    ASSERT_TRUE(QFile::copy(company.accountingDbPath(), prima));
    for (int giro = 0; giro < giri; ++giro) {
        SCOPED_TRACE(giro);
        // Goes back to the saved copy and names the markers of the previous round. A leftover
        // "via" would let the children start without waiting, and old outcomes would be counted
        // again.
        ASSERT_TRUE(testing_support::startRoundFrom(
            company, prima, {QStringLiteral("pronto-*"), QStringLiteral("esito-*"), QStringLiteral("via")}));
        const QDir segni(company.workDir());
        ASSERT_EQ(testing_support::runTwoTogether(company,
                                                  QStringLiteral("StampaRegistro.DISABLED_FinalPrintOfJanuary"), kChi),
                  "");
        // Both outcomes are counted: with `definitive` 1 there must be one final and one trial,
        // with 2 two finals and no trial. A child that wrote no outcome makes one of the counts
        // too small.
        EXPECT_EQ(segni.entryList({QStringLiteral("esito-*-definitiva")}).size(), definitive);
        EXPECT_EQ(segni.entryList({QStringLiteral("esito-*-prova")}).size(), 2 - definitive);

        // The parent opens the company only after both children have ended, to read what they
        // left.
        ASSERT_TRUE(ge.ApreArchiviDitta());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ChiusureIva")).toInt(), 1);
        EXPECT_EQ(importo(QStringLiteral("SELECT SUM(ImpoAvere) - SUM(ImpoDare) FROM Movimenti WHERE Conto = "
                                         "'ERARIO'")),
                  euro("110"))
            << "the Treasury account holds one settlement";
        // One entry for purchases and one for sales. Four would mean that both prints had posted
        // and neither replaced the other.
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE CREATOINAUTOMATICO = 41")).toInt(), 2);
        // Closed again before the next round, which puts the saved file in place of this one.
        db->mClose();
        ge.ChiudeArchiviDitta();
    }
    // Leaves the company open, as it was on entry, for whatever the test or the fixture does next.
    ASSERT_TRUE(ge.ApreArchiviDitta());
    db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
}

TEST_F(StampaRegistro, APeriodMadeFinalOnTwoWorkstationsAtOnceIsStoredAndPostedOnce) {
    // January is not yet final at the start of a round, so only the first of the two prints may be
    // stored.
    gennaioSuDuePostazioni(5, 1);
}

// January already final, confirmed again on two workstations at once: both are stored in turn, the later one
// replacing the earlier one's entries.
TEST_F(StampaRegistro, APeriodConfirmedAgainOnTwoWorkstationsAtOnceLeavesOneSetOfEntries) {
    // This print comes before the helper saves its copy, so each of the eight rounds begins with
    // January already final and both prints are confirmations of a known state.
    ASSERT_EQ(stampa(QStringLiteral("01"), company.workDir() + QStringLiteral("/r.pdf"), true),
              EsitoStampa::Definitiva);
    gennaioSuDuePostazioni(8, 2);
}

TEST_F(StampaRegistro, APrintThatDidNotComeOutOrLacksTheReceiptsIsNeverFinal) {
    const QString prima = dump();
    QStringList domande;
    // The empty file name selects the printer that does not exist. The answer would be Yes, but
    // the question must not even be asked.
    EXPECT_EQ(stampa(QStringLiteral("01"), {}, true, &domande), EsitoStampa::Prova) << "the printer is off";
    EXPECT_TRUE(domande.isEmpty());
    EXPECT_EQ(dump(), prima);

    // Turns register C into type 07 with no purchase register given for the apportionment. This
    // time the PDF does come out, and the absent setting alone keeps the print from being final.
    db->Execute(QStringLiteral("UPDATE RegistriIva SET Tipo = '07' WHERE Cod = 'C'"));
    opzioni.Ventilazione.RivaVentil.clear();
    // A new snapshot, because the change to register C above already differs from the first one.
    const QString dopo = dump();
    EXPECT_EQ(stampa(QStringLiteral("01"), company.workDir() + QStringLiteral("/r.pdf"), true, &domande),
              EsitoStampa::Prova);
    EXPECT_TRUE(domande.isEmpty());
    EXPECT_TRUE(avvisi.contains(
        QStringLiteral("Ventilazione corrispetti: impostare registro iva acquisti destinati alla rivendita")));
    EXPECT_EQ(dump(), dopo);
}

TEST_F(StampaRegistro, ASettlementPageOnlyTrialPrintsNoRegisterAndKeepsNothing) {
    const QString prima = dump();
    const QString pdf = company.workDir() + QStringLiteral("/liq.pdf");
    // Together the two options leave only the settlement page. SoloTotali by itself still allows a
    // final print, as a test with deferred VAT shows further down.
    opzioni.SoloChiusura = opzioni.SoloTotali = true;
    QStringList domande;
    EXPECT_EQ(stampa(QStringLiteral("01"), pdf, true, &domande), EsitoStampa::Prova);
    EXPECT_TRUE(domande.isEmpty()) << "never offered as final";
    EXPECT_EQ(dump(), prima);
    EXPECT_EQ(pagina(QStringLiteral("RivaUnico2024")), 0);
    const QString t = testoPdf(pdf);
    EXPECT_FALSE(t.contains(QStringLiteral("FATT. 1"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("TOTALI per codice IVA")));
    EXPECT_FALSE(t.contains(QStringLiteral("REGISTRO IVA UNICO")));
    // The totals were still computed: the page settles 380.00 against 270.00.
    EXPECT_TRUE(t.contains(QStringLiteral("IVA DA VERSARE"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("380,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("110,00")));
    // pdftotext ends each page with a form feed, so counting them counts the pages.
    EXPECT_EQ(t.count(QChar(u'\f')), 1) << "one page";
}

// A quarterly filer with takings on a receipts register: the final print posts the receipts' VAT and the interest.
TEST_F(StampaRegistro, AQuarterPostsTheReceiptsVatAndTheInterestOfItsSettlement) {
    db->Execute(QStringLiteral("UPDATE Anni SET IvaTrimestrale = 1 WHERE Anno = 2024"));
    // Takings are entered gross with no VAT of their own: 122.00 at 22 % contains 100.00 net and
    // 22.00 of VAT, which the settlement has to extract.
    registra(QStringLiteral("C"), 1, QDate(kAnno, 2, 15), QStringLiteral("RIC"), {{"22", "122", "0"}});
    registri.Giro = true;
    registri.DtReg = QDate(kAnno, 3, 31);
    // A percentage, not an amount. It is applied to the 154.00 due and gives the 1.54 checked
    // below.
    dati.Interessi = euro("1");
    ASSERT_EQ(stampa(QStringLiteral("T1"), company.workDir() + QStringLiteral("/t1.pdf"), true),
              EsitoStampa::Definitiva);
    // Sales 402.00 + receipts 22.00 - purchases 270.00 = 154.00, with 1 % interest 1.54.
    EXPECT_EQ(importo(QStringLiteral("SELECT Importo FROM ChiusureIva WHERE MeseTrimestre = 'T1'")), euro("155.54"));
    EXPECT_EQ(importo(QStringLiteral("SELECT ImportoInteressi FROM ChiusureIva WHERE MeseTrimestre = 'T1'")),
              euro("1.54"));
    // Eight entries were there: the receipts entry is 9, then one Erario entry per register and the interest.
    EXPECT_TRUE(avvisi.contains(QStringLiteral("Registrazione giro IVA Corrispettivi\nArticolo n. 9 EFFETTUATA")))
        << avvisi.join(u'|').toStdString();
    // Entries 10 to 12 belong to registers with VAT to settle, A, C and V; 13 is the interest. The
    // suspended register S gets none.
    EXPECT_TRUE(avvisi.contains(QStringLiteral("Registrazione Erario c/Iva : Articoli n. 10/11/12/13/ EFFETTUATA")));
    // Joins one ledger row into a single text of account, debit, credit, causal and description,
    // so one comparison covers the whole row. NumDoc picks the entry and Posi the row within it.
    auto riga = [&](int numDoc, int posi) {
        return valore(QStringLiteral("SELECT Conto || ':' || ImpoDare || ':' || ImpoAvere || ':' || Causale || ':' "
                                     "|| Descrizione FROM Movimenti WHERE Anno = 2024 AND NumDoc = ? AND Posi = ?"),
                      {numDoc, posi})
            .toString();
    };
    // The extracted VAT moves from the takings account to the VAT account: 22 in debit on RIC, 22
    // in credit on IVAV.
    EXPECT_EQ(riga(9, 100), QStringLiteral("RIC:22:0:GIRO:SCORPORO IVA CORRISP.T1/2024"));
    EXPECT_EQ(riga(9, 200), QStringLiteral("IVAV:0:22:GIRO:SCORPORO IVA CORRISP.T1/2024"));
    EXPECT_EQ(valore(QStringLiteral("SELECT CREATOINAUTOMATICO || ':' || Dt || ':' || Conto || ':' || ContoA FROM "
                                    "Articoli WHERE Anno = 2024 AND NumDoc = 9"))
                  .toString()
                  .remove(QStringLiteral("T00:00:00")),
              QStringLiteral("42:2024-03-31:RIC:IVAV"));
    // Only account, debit and credit are compared here; section() cuts off the causal and the
    // description.
    EXPECT_EQ(riga(13, 700).section(u':', 0, 2), QStringLiteral("INT:1.54:0"));
    EXPECT_EQ(riga(13, 800).section(u':', 0, 2), QStringLiteral("ERARIO:0:1.54"));
    const Money erario =
        importo(QStringLiteral("SELECT SUM(ImpoAvere) - SUM(ImpoDare) FROM Movimenti WHERE Conto = 'ERARIO'"));
    EXPECT_EQ(erario, euro("155.54")) << "the Treasury account owes what the page says, interest included";
}

// A period made final again replaces the Erario and receipts entries of its earlier final print, found by their
// origin and period; those of another period stay.
TEST_F(StampaRegistro, APeriodConfirmedAgainReplacesTheEntriesOfItsEarlierFinalPrint) {
    db->Execute(QStringLiteral("UPDATE Anni SET IvaTrimestrale = 1 WHERE Anno = 2024"));
    registra(QStringLiteral("C"), 1, QDate(kAnno, 2, 15), QStringLiteral("RIC"), {{"22", "122", "0"}});
    registri.Giro = true;
    registri.DtReg = QDate(kAnno, 3, 31);
    dati.Interessi = euro("1");
    const QString pdf = company.workDir() + QStringLiteral("/t1.pdf");
    const auto erario = [&] {
        return importo(QStringLiteral("SELECT SUM(ImpoAvere) - SUM(ImpoDare) FROM Movimenti WHERE Conto = 'ERARIO'"));
    };
    // Gives the entries of an origin and their rows as "entries:rows", so "4:8" means four entries
    // of two rows. Counting both would also reveal rows left behind by a deleted entry.
    const auto entries = [&](int origine) {
        return valore(QStringLiteral("SELECT COUNT(*) || ':' || (SELECT COUNT(*) FROM Movimenti m JOIN Articoli a ON "
                                     "a.Anno = m.Anno AND a.NumDoc = m.NumDoc WHERE a.CREATOINAUTOMATICO = ?) FROM "
                                     "Articoli WHERE CREATOINAUTOMATICO = ?"),
                      {origine, origine})
            .toString();
    };
    // The first pass posts and the next two replace. The figures must be the same each time;
    // entries that piled up would double the 155.54 on the second pass.
    for (int volta = 0; volta < 3; ++volta) {
        SCOPED_TRACE(volta);
        ASSERT_EQ(stampa(QStringLiteral("T1"), pdf, true), EsitoStampa::Definitiva);
        EXPECT_EQ(erario(), euro("155.54")) << "one settlement owed";
        EXPECT_EQ(entries(41), QStringLiteral("4:8")) << "three registers and the interest, two rows each";
        EXPECT_EQ(entries(42), QStringLiteral("1:2"));
        EXPECT_EQ(importo(QStringLiteral("SELECT SUM(ImpoDare) - SUM(ImpoAvere) FROM Movimenti WHERE Conto = 'RIC'")),
                  euro("22"));
    }
    // Programma holds the period and, for the receipts entry, a final C. This text ties an entry
    // to its settlement and lets the replacement find the right ones.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Programma = 'LIQIVA T1'")).toInt(), 4);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Programma = 'LIQIVA T1 C'")).toInt(), 1);
    // Once on the printed general journal they stay, and the period is not made final again.
    db->Execute(QStringLiteral("INSERT INTO UltimaDataLibro (dt) VALUES ('2024-04-30')"));
    // The journal now counts as printed up to 30 April, which includes the entries dated 31 March.
    // They can no longer be replaced, so the confirmation is refused.
    avvisi.clear();
    EXPECT_EQ(stampa(QStringLiteral("T1"), pdf, true), EsitoStampa::Prova);
    EXPECT_TRUE(avvisi
                    .filter(QStringLiteral("non può essere confermata di nuovo in definitiva: le sue registrazioni "
                                           "contabili (articoli n. "))
                    .size() == 1)
        << avvisi.join(u'|').toStdString();
    EXPECT_EQ(entries(41), QStringLiteral("4:8"));
    db->Execute(QStringLiteral("DELETE FROM UltimaDataLibro"));

    registra(QStringLiteral("V"), 5, QDate(kAnno, 4, 10), QStringLiteral("C01"), {{"22", "100", "22"}});
    registri.DtReg = QDate(kAnno, 6, 30);
    // With no interest and a single sale in the quarter, T2 posts exactly one entry, while the
    // four of T1 must remain.
    dati.Interessi = Money();
    ASSERT_EQ(stampa(QStringLiteral("T2"), pdf, true), EsitoStampa::Definitiva);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Programma = 'LIQIVA T1'")).toInt(), 4);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Programma = 'LIQIVA T2'")).toInt(), 1);
}

// Confirmed again, a period replaces only the entries its boxes ask for; those left unticked (a reprint) stay as the
// earlier final print posted them, even once on the printed general journal.
TEST_F(StampaRegistro, APeriodConfirmedAgainKeepsTheEntriesItsBoxesDoNotAskFor) {
    db->Execute(QStringLiteral("UPDATE Anni SET IvaTrimestrale = 1 WHERE Anno = 2024"));
    registra(QStringLiteral("C"), 1, QDate(kAnno, 2, 15), QStringLiteral("RIC"), {{"22", "122", "0"}});
    registri.DtReg = QDate(kAnno, 3, 31);
    dati.Interessi = euro("1");
    const QString pdf = company.workDir() + QStringLiteral("/t1.pdf");
    const auto saldo = [&](const char* conto) {
        return importo(QStringLiteral("SELECT SUM(ImpoAvere) - SUM(ImpoDare) FROM Movimenti WHERE Conto = ?"),
                       {QString::fromLatin1(conto)});
    };
    // Entries of the origin: all of them, and those the first run wrote (marked before the second).
    const auto entries = [&](int origine) {
        // The comparison gives 1 or 0 for each row, so SUM counts the entries that carry the mark.
        // "4:4" means that all four are the first run's, "4:0" that all four were written anew.
        return valore(QStringLiteral("SELECT COUNT(*) || ':' || SUM(Descrizione = 'prima') FROM Articoli WHERE "
                                     "CREATOINAUTOMATICO = ?"),
                      {origine})
            .toString();
    };
    struct Caso {
        const char* nome;
        bool erario, giro;
        const char *erarioDopo, *giroDopo; // entries, of which the first run's
    };
    // Each case ticks a different set of boxes for the second run. An unticked kind keeps its
    // marked entries; a ticked kind shows the same number of entries, but none of them marked.
    const Caso casi[] = {
        {"both unticked", false, false, "4:4", "1:1"},
        {"Erario ticked", true, false, "4:0", "1:1"},
        {"receipts ticked", false, true, "4:4", "1:0"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The previous case ended with the journal printed up to April. That row has to go, or the
        // run with both boxes ticked would be refused.
        db->Execute(QStringLiteral("DELETE FROM UltimaDataLibro"));
        registri.Erario = registri.Giro = true;
        ASSERT_EQ(stampa(QStringLiteral("T1"), pdf, true), EsitoStampa::Definitiva);
        // Marks the entries of the first run by their description. An entry that the second run
        // writes again loses the mark, which is how replaced and kept ones are told apart.
        db->Execute(QStringLiteral("UPDATE Articoli SET Descrizione = 'prima' WHERE CREATOINAUTOMATICO IN (41, 42)"));
        ASSERT_EQ(entries(41), QStringLiteral("4:4")) << "three registers and the interest";
        ASSERT_EQ(entries(42), QStringLiteral("1:1")) << "one receipts entry";
        EXPECT_EQ(saldo("ERARIO"), euro("155.54"));
        EXPECT_EQ(saldo("RIC"), euro("-22"));

        registri.Erario = c.erario;
        registri.Giro = c.giro;
        avvisi.clear();
        ASSERT_EQ(stampa(QStringLiteral("T1"), pdf, true), EsitoStampa::Definitiva) << avvisi.join(u'|').toStdString();
        EXPECT_EQ(entries(41), QLatin1String(c.erarioDopo));
        EXPECT_EQ(entries(42), QLatin1String(c.giroDopo));
        // The balance alone cannot tell whether entries were kept or replaced, but it does show
        // that neither way leaves the settlement posted twice or not at all.
        EXPECT_EQ(saldo("ERARIO"), euro("155.54")) << "one settlement owed, posted once";
        EXPECT_EQ(saldo("RIC"), euro("-22"));
        EXPECT_EQ(avvisi.filter(QStringLiteral("Registrazione Erario c/Iva")).isEmpty(), !c.erario);

        // On the printed journal, a reprint that asks for no entry is still made final and keeps them.
        db->Execute(QStringLiteral("INSERT INTO UltimaDataLibro (dt) VALUES ('2024-04-30')"));
        // With both boxes unticked nothing in the printed journal needs to change, so the date
        // that blocks a replacement does not block this reprint.
        registri.Erario = registri.Giro = false;
        ASSERT_EQ(stampa(QStringLiteral("T1"), pdf, true), EsitoStampa::Definitiva) << avvisi.join(u'|').toStdString();
        EXPECT_EQ(saldo("ERARIO"), euro("155.54"));
        EXPECT_EQ(saldo("RIC"), euro("-22"));
    }
}

// A registration of January registered after one of February lies past January's range: the period is not made
// final, since it would stay out of January's register and settlement.
TEST_F(StampaRegistro, ARegistrationOfThePeriodPastItsRangeKeepsThePrintATrial) {
    // Number 5 is dated 30 January but follows number 4 of 2 February. stampa() ends January's
    // range at 3, so this sale is left outside it.
    registra(QStringLiteral("V"), 5, QDate(kAnno, 1, 30), QStringLiteral("C01"), {{"22", "100", "22"}});
    const QString prima = dump();
    QStringList domande;
    EXPECT_EQ(stampa(QStringLiteral("01"), company.workDir() + QStringLiteral("/r.pdf"), true, &domande),
              EsitoStampa::Prova);
    EXPECT_TRUE(domande.isEmpty()) << "not offered as final";
    EXPECT_TRUE(avvisi.contains(QStringLiteral(
        "Registro V Vendite\r\nil protocollo 5 è del periodo Gennaio ma segue registrazioni di periodi successivi, "
        "fuori dall'intervallo stampato (fino al n.protocollo 3)\r\nla stampa non può essere definitiva: "
        "riprotocollare le registrazioni o impostare la casella 'fino al n.protocollo ...'")))
        << avvisi.join(u'|').toStdString();
    EXPECT_EQ(dump(), prima);
}

// January printed in final; February holds one sale (22.00 of VAT) and one purchase (132.00): a credit of 110.00.
// Later months follow in both registers, as in a year typed ahead of its prints.
class FebbraioConMesiSuccessivi : public StampaRegistro {
protected:
    void SetUp() override {
        StampaRegistro::SetUp();
        // The assertion ends SetUp if January cannot be made final, and the test body is then
        // skipped, since its figures build on that print.
        ASSERT_EQ(stampa(QStringLiteral("01"), company.workDir() + QStringLiteral("/gennaio.pdf"), true),
                  EsitoStampa::Definitiva);
        registra(QStringLiteral("A"), 3, QDate(kAnno, 2, 10), QStringLiteral("F01"), {{"22", "600", "132"}});
        // Numbers 5 to 14 fall in March to December, one a month, and 15 and 16 stay in December.
        // With purchase 4 of March that makes thirteen registrations after February.
        for (qint32 n = 5; n <= 16; ++n)
            registra(QStringLiteral("V"), n, QDate(kAnno, std::min(n - 2, 12), 5), QStringLiteral("C01"),
                     {{"22", "2000", "440"}});
        registra(QStringLiteral("A"), 4, QDate(kAnno, 3, 8), QStringLiteral("F01"), {{"22", "100", "22"}});
        registri.DtReg = QDate(kAnno, 2, 29);
        // Drops the messages of January's print, so the tests see only those of their own run.
        avvisi.clear();
    }
    // The range of each register as confirmed: code, first and last protocol, shown.
    QStringList intervalli() {
        QStringList out;
        // Writes a register as "V 4-4", adding " -" when it has no range to show. It reads liq, so
        // it works only after a run has begun, for example from primaDellaStampa.
        for (const vatregisters::RegistroRun& r : liq->Registri())
            out << QStringLiteral("%1 %2-%3%4").arg(r.Cod).arg(r.DaNProt).arg(r.AaNprot).arg(r.Intervallo ? "" : " -");
        return out;
    }
};

TEST_F(FebbraioConMesiSuccessivi, TheProposedRangesEndAtThePeriodsLastProtocolAndTheFinalPrintStoresItsCredit) {
    QStringList proposti;
    // The hook sees the ranges just as the period proposed them. stampa() corrects register V for
    // January only, so February is printed with these values.
    primaDellaStampa = [&] { proposti = intervalli(); };
    ASSERT_EQ(stampa(QStringLiteral("02"), company.workDir() + QStringLiteral("/febbraio.pdf"), true),
              EsitoStampa::Definitiva);
    // A register with nothing in the period has 0 as its end, below its start. S starts from 2
    // because its number 1 belongs to January.
    EXPECT_EQ(proposti, (QStringList{QStringLiteral("A 3-3"), QStringLiteral("C 1-0 -"), QStringLiteral("S 2-0 -"),
                                     QStringLiteral("V 4-4")}));
    EXPECT_TRUE(avvisi.filter(QStringLiteral("protocol")).isEmpty()) << avvisi.join(u'|').toStdString();
    // 22.00 on sales less 132.00 on purchases gives -110.00. The months typed ahead would add
    // 440.00 of VAT for each sale if the range let them in.
    EXPECT_EQ(importo(QStringLiteral("SELECT Importo FROM ChiusureIva WHERE MeseTrimestre = '02'")), euro("-110"));
    EXPECT_EQ(importo(QStringLiteral("SELECT CreditoIva FROM CreditoIva WHERE Cod = '01'")), euro("110"));
    EXPECT_EQ(importo(QStringLiteral("SELECT R_Impo FROM ChiusIva WHERE MeseTrimestre = '02' AND R_Descrizione LIKE "
                                     "'IVA A CREDITO%'")),
              euro("110"));
    // For each register, its VAT in February and its last stored protocol. A range that reached
    // into March would change both.
    for (const auto& [riva, iva, ultimo] : {std::tuple{"V", "22", 4}, std::tuple{"A", "132", 3}}) {
        SCOPED_TRACE(riva);
        EXPECT_EQ(importo(QStringLiteral("SELECT TotaleIva FROM TotaliIva WHERE MeseTrimestre = '02' AND CodIva = '' "
                                         "AND Riva = ?"),
                          {QString::fromLatin1(riva)}),
                  euro(iva));
        EXPECT_EQ(
            valore(QStringLiteral("SELECT ULTPROTST FROM UltProtStRegIva WHERE MeseTrimestre = '02' AND riva = ?"),
                   {QString::fromLatin1(riva)})
                .toInt(),
            ultimo)
            << "March's protocols stay March's";
    }
    // Limited to the entries marked for February, since January's settlement has already posted
    // 110.00 to the same account. The credit appears as a negative balance.
    EXPECT_EQ(importo(QStringLiteral("SELECT SUM(m.ImpoAvere) - SUM(m.ImpoDare) FROM Movimenti m JOIN Articoli a ON "
                                     "a.Anno = m.Anno AND a.NumDoc = m.NumDoc WHERE a.Programma = 'LIQIVA 02' AND "
                                     "m.Conto = 'ERARIO'")),
              euro("-110"))
        << "the Treasury entries of February carry its credit";
}

// A range reaching a later period is a trial only, told in one notice before the final question is asked; one
// reaching back to an earlier period is told and may still be made final.
TEST_F(FebbraioConMesiSuccessivi, ARangeHoldingALaterPeriodIsToldInOneNoticeAndNeverMadeFinal) {
    // Builds the ending that forbids a final print. It names only one registration, the first
    // listed one that is later than the period.
    const auto rifiuto = [](const char* registro, int n) {
        return QStringLiteral("\r\n\r\nla stampa non può essere definitiva: il n.protocollo %1 del registro %2 è "
                              "successivo a Febbraio\r\nbisogna impostare la casella 'fino al n.protocollo ...'")
            .arg(n)
            .arg(QLatin1String(registro));
    };
    const auto riga = [](const char* registro, int n, const QString& data) {
        return QStringLiteral("\r\nRegistro %1: n.protocollo %2 del %3").arg(QLatin1String(registro)).arg(n).arg(data);
    };
    const QString testa = QStringLiteral("Registrazioni con data diversa da Febbraio:");
    // Thirteen of later months: the purchase first, in register order, then the first nine sales.
    QString tredici = testa + riga("A Acquisti", 4, QStringLiteral("08/03/2024"));
    // Sale n is dated in month n - 2, so numbers 5 to 13 run from March to November. With the
    // purchase they fill ten lines, and the remaining three of the thirteen are only counted.
    for (int n = 5; n <= 13; ++n)
        tredici += riga("V Vendite", n, QStringLiteral("05/%1/2024").arg(n - 2, 2, 10, QLatin1Char('0')));
    tredici += QStringLiteral("\r\ne altri 3") + rifiuto("A Acquisti", 4);
    struct Caso {
        const char* nome;
        qint32 daV, aV, aA;
        QString avviso;
        bool offertaDefinitiva;
    };
    // In the first case both ranges reach into later months, in the second only sale 5 does. The
    // third starts from sale 3 of January, an earlier period, so the notice has no refusal and the
    // final question is still asked.
    const Caso casi[] = {
        {"the year's last protocols, as once proposed", 4, 16, 4, tredici, false},
        {"one sale of March", 4, 5, 3,
         testa + riga("V Vendite", 5, QStringLiteral("05/03/2024")) + rifiuto("V Vendite", 5), false},
        {"a sale of January printed again", 3, 4, 3, testa + riga("V Vendite", 3, QStringLiteral("20/01/2024")), true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        avvisi.clear();
        // Writes the ranges of the case over the proposed ones, as a user could before printing.
        // Registers C and S keep theirs.
        primaDellaStampa = [&] {
            for (vatregisters::RegistroRun& r : liq->Registri()) {
                if (r.Cod == u"V")
                    std::tie(r.DaNProt, r.AaNprot) = std::pair{c.daV, c.aV};
                if (r.Cod == u"A")
                    r.AaNprot = c.aA;
            }
        };
        const QString prima = dump();
        QStringList domande;
        // The answer is No in all three cases, so even the one that may be made final leaves the
        // data unchanged and the next case starts from the same company.
        EXPECT_EQ(stampa(QStringLiteral("02"), company.workDir() + QStringLiteral("/febbraio.pdf"), false, &domande),
                  EsitoStampa::Prova);
        // The whole list is compared, so all the dates outside the period must be told in a single
        // notice.
        EXPECT_EQ(avvisi, QStringList{c.avviso});
        EXPECT_EQ(domande, c.offertaDefinitiva ? QStringList{QStringLiteral("STAMPA DEFINITIVA ?")} : QStringList{});
        EXPECT_EQ(dump(), prima) << "nothing stored, posted or marked";
    }
}

// With the closing entries of the year in place, a final print that posts or replaces entries of the journal asks
// the closed-year question after "STAMPA DEFINITIVA ?"; No keeps it a trial with nothing stored or marked final.
TEST_F(StampaRegistro, AFinalPrintTouchingTheEntriesOfAClosedYearAsksFirst) {
    chiudeAnno();
    const QString domanda = domandaAnnoChiuso();
    const QString pdf = company.workDir() + QStringLiteral("/riva.pdf");
    struct Caso {
        const char* nome;
        const char* periodo;
        bool erario;
        bool si; // the answer to the closed-year question
        EsitoStampa esito;
        bool chiesto;
        int registrazioni; // Erario entries afterwards
    };
    // The cases run in this order on one company and build on each other. The refused print leaves
    // no entries, the accepted one posts two, and the last two expect to find those two still
    // there.
    const Caso casi[] = {
        {"its Erario entries, No", "01", true, false, EsitoStampa::Prova, true, 0},
        {"its Erario entries, Yes", "01", true, true, EsitoStampa::Definitiva, true, 2},
        {"confirmed again without entries: the first ones stay, nothing asked", "01", false, false,
         EsitoStampa::Definitiva, false, 2},
        {"no entry to write or replace", "02", false, false, EsitoStampa::Definitiva, false, 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        registri.Erario = c.erario;
        registri.DtReg = vatregisters::FinePeriodo(QString::fromUtf8(c.periodo), kAnno);
        avvisi.clear();
        QStringList domande;
        // Answers Yes to everything except the closed-year question, whose answer the case
        // decides. Since risposta is set, the `true` passed to stampa() below has no effect.
        risposta = [&](const QString& t) { return t == domanda ? c.si : true; };
        const QString prima = dump();
        EXPECT_EQ(stampa(QString::fromUtf8(c.periodo), pdf, true, &domande), c.esito);
        EXPECT_EQ(domande.contains(domanda), c.chiesto) << domande.join(u'|').toStdString();
        if (c.chiesto) {
            // The closed-year question must come right after the final one, so nothing else is
            // asked between the two.
            EXPECT_EQ(domande.indexOf(domanda), domande.indexOf(QStringLiteral("STAMPA DEFINITIVA ?")) + 1);
        }
        if (c.esito == EsitoStampa::Prova) {
            EXPECT_EQ(dump(), prima) << "nothing stored, nothing marked final";
        }
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE CREATOINAUTOMATICO = 41")).toInt(),
                  c.registrazioni);
    }
    // One closing row for January, although it was confirmed twice, and one for February.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ChiusureIva")).toInt(), 2);
}

TEST_F(StampaRegistro, AFinalPrintMissingTheDataOfItsEntriesStoresNothing) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* messaggio; // nullptr: the print is final
    };
    // The case that ends in a final print has to stay last: those before it expect a page counter
    // of 0, and it expects to find only its own closing row.
    const std::vector<Caso> casi = {
        {"receipts without their causal",
         [&] {
             db->Execute(QStringLiteral("UPDATE RegistriIva SET CauGiroCorrisp = '' WHERE Cod = 'C'"));
             registri.Giro = true;
         },
         "mancano causale o conti per registraz. giro Iva corrispettivi"},
        {"interest without its account",
         [&] {
             dati.Interessi = euro("1");
             registri.ContoInteressiErario.clear();
         },
         "mancano dati per registrazione contabile "},
        {"no Erario causal", [&] { registri.CausaleErario.clear(); }, "mancano dati per registrazione contabile "},
        {"no interest, no interest account needed", [&] { registri.ContoInteressiErario.clear(); }, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        avvisi.clear();
        // Brings the inputs back to a complete set, so that each case lacks only what its own
        // prepara removes.
        dati = {};
        registri.Giro = false;
        registri.CausaleErario = QStringLiteral("GIRO");
        registri.ContoInteressiErario = QStringLiteral("INT");
        c.prepara();
        // Taken after prepara, which may itself change the database; taken earlier, it would blame
        // that change on the print.
        const QString prima = dump();
        const EsitoStampa e = stampa(QStringLiteral("01"), company.workDir() + QStringLiteral("/r.pdf"), true);
        if (!c.messaggio) {
            EXPECT_EQ(e, EsitoStampa::Definitiva);
            EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ChiusureIva")).toInt(), 1);
            continue;
        }
        EXPECT_EQ(e, EsitoStampa::Prova);
        EXPECT_TRUE(avvisi.contains(QString::fromUtf8(c.messaggio))) << avvisi.join(u'|').toStdString();
        EXPECT_EQ(dump(), prima);
        EXPECT_EQ(pagina(QStringLiteral("RivaUnico2024")), 0);
        // The first case empties this causal in the database, which the reset at the top of the
        // loop does not touch.
        db->Execute(QStringLiteral("UPDATE RegistriIva SET CauGiroCorrisp = 'GIRO' WHERE Cod = 'C'"));
    }
}

// The other workstation posts one journal entry once the final print below holds its entry numbers.
TEST(AltraPostazioneRegistro, DISABLED_RegistraDuranteLaStampa) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        journal::RegolePrimaNota regole(ge, *db);
        journal::ArticoloPrimaNota a;
        a.Anno = 2024;
        a.Dt = QDate(2024, 1, 31);
        // Two rows of 10, the first in debit and the second in credit, so the entry balances.
        // Which side is used depends on whether a row is already there, and the positions come out
        // as 100 and 200.
        for (const char* conto : {"ERARIO", "INT"}) {
            journal::RigaPrimaNota r;
            r.Posi = static_cast<qint32>(100 * (a.Righe.size() + 1));
            r.Causale = QStringLiteral("GIRO");
            r.Conto = QString::fromLatin1(conto);
            r.Descrizione = QStringLiteral("altra postazione");
            (a.Righe.empty() ? r.ImpoDare : r.ImpoAvere) = Money::fromUnits(10);
            a.Righe.push_back(r);
        }
        const QString segni = testing_support::otherMarkers();
        // The entry is fully prepared before the signal, so that only the save itself is left to
        // do once the print has reached its commit.
        testing_support::touchFile(segni + QStringLiteral("/pronto"));
        ASSERT_TRUE(testing_support::waitForFile(segni + QStringLiteral("/via"), 120000));
        // The print holds the file until its commit: the save waits, and says so.
        dialogs.onWait = [segni] { testing_support::touchFile(segni + QStringLiteral("/attende")); };
        const auto e = regole.Salva(a);
        ASSERT_FALSE(e.has_value()) << e->messaggio.toStdString();
    }
    db->mClose();
}

TEST_F(StampaRegistro, AnEntryPostedElsewhereDuringAFinalPrintTakesTheNumberAfterItsEntries) {
    // Parent of the child process object, which is deleted with it when the test ends, whichever
    // way it ends.
    QObject owner;
    QProcess* altra = testing_support::startOtherWorkstation(
        &owner, QStringLiteral("AltraPostazioneRegistro.DISABLED_RegistraDuranteLaStampa"),
        testing_support::companyEnvironment(company));
    ASSERT_TRUE(testing_support::waitForFile(company.workDir() + QStringLiteral("/pronto"), 120000))
        << altra->readAll().toStdString();
    // With the Erario entries written and not yet committed, the other workstation posts.
    primaDelCommit = [&] {
        // Lets the other workstation go and returns only when it reports that it is waiting. The
        // commit therefore happens while its save is held back. If the save did not wait, the
        // marker would not appear and the assertion would fail after two minutes.
        testing_support::touchFile(company.workDir() + QStringLiteral("/via"));
        ASSERT_TRUE(testing_support::waitForFile(company.workDir() + QStringLiteral("/attende"), 120000));
    };
    ASSERT_EQ(stampa(QStringLiteral("01"), company.workDir() + QStringLiteral("/r.pdf"), true),
              EsitoStampa::Definitiva);
    ASSERT_TRUE(altra->waitForFinished(120000));
    ASSERT_EQ(altra->exitCode(), 0) << altra->readAll().toStdString();
    // Seven entries were there; the settlement's two (purchases, sales) are 8 and 9, the other workstation's 10.
    EXPECT_TRUE(avvisi.contains(QStringLiteral("Registrazione Erario c/Iva : Articoli n. 8/9/ EFFETTUATA")))
        << avvisi.join(u'|').toStdString();
    // DISTINCT joins the two rows of the other entry into one number. A result other than "10"
    // would mean a split entry or a number taken from the settlement.
    EXPECT_EQ(valore(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT NumDoc) FROM Movimenti WHERE Descrizione = "
                                    "'altra postazione'"))
                  .toString(),
              QStringLiteral("10"));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Movimenti WHERE Anno = 2024 AND NumDoc IN (8, 9)")).toInt(),
              4)
        << "each settlement entry keeps only its own two rows";
}

// The other workstation saves four takings of January, then four of February, on the receipts register C, the
// first one once the period is chosen there, marking each; after the one the test names it waits for the print to
// begin, and the rest go while it runs: a save is refused only because January became final meanwhile.
TEST(AltraPostazioneRegistro, DISABLED_CorrispettiviDuranteLaStampa) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    const QString segni = testing_support::otherMarkers();
    {
        vatinvoices::RegoleFatture regole(ge, *db);
        testing_support::touchFile(segni + QStringLiteral("/pronto"));
        ASSERT_TRUE(testing_support::waitForFile(segni + QStringLiteral("/via"), 120000));
        for (int i = 0; i < 8; ++i) {
            vatinvoices::RegistrazioneIva r;
            r.Anno = 2024;
            // Saves 0 to 3 are dated 20 to 23 January, saves 4 to 7 are dated 4 to 7 February.
            r.Dt = i < 4 ? QDate(2024, 1, 20 + i) : QDate(2024, 2, i);
            r.Riva = QStringLiteral("C");
            r.CFP = QStringLiteral("P");
            r.Conto = QStringLiteral("MERCI");
            r.Descrizione = QStringLiteral("INCASSO ") + QString::number(i);
            vatinvoices::RigaIva l;
            l.Posi = 100;
            l.Conto = QStringLiteral("RIC");
            l.CodIva = QStringLiteral("22");
            l.Imponibile = euro("122"); // takings are recorded gross
            l.Iva = Money();
            r.Righe = {l};
            ASSERT_FALSE(regole.Controlla(r));
            vatinvoices::EsitoSalvataggio esito;
            // A refusal passes only for a January date and only with this message. February's
            // takings must all be saved, since the print of January does not close their period.
            if (const auto e = regole.Salva(r, esito)) {
                ASSERT_TRUE(i < 4 && e->messaggio == QStringLiteral("La data registrazione è relativa ad un periodo "
                                                                    "già stampato sul registro iva"))
                    << i << ' ' << e->messaggio.toStdString();
            }
            // The marker is written even when the save was refused. Otherwise the parent could
            // wait for a number that never comes.
            testing_support::touchFile(segni + QStringLiteral("/salvata-") + QString::number(i));
            // The parent chooses the save after which this process pauses. The saves that follow
            // compete with the running print.
            if (i == qEnvironmentVariableIntValue("STAMPA_DOPO")) {
                ASSERT_TRUE(testing_support::waitForFile(segni + QStringLiteral("/stampa"), 120000));
            }
        }
    }
    db->mClose();
}

// A final print of January here while the other workstation saves takings dated in January and February: neither
// waits on the other for ever, and every registration of January ends inside the stored range and the settlement,
// whether it was saved before the print read its range or refused after it.
TEST_F(StampaRegistro, SavesDuringAFinalPrintLandInsideItsRangeOrAreRefused) {
    const QString prima = company.workDir() + QStringLiteral("/prima.mdb");
    db->mClose();
    ge.ChiudeArchiviDitta();
    ASSERT_TRUE(QFile::copy(company.accountingDbPath(), prima));
    for (int giro = 0; giro < 12; ++giro) {
        SCOPED_TRACE(giro);
        ASSERT_TRUE(testing_support::startRoundFrom(
            company, prima,
            {QStringLiteral("pronto"), QStringLiteral("via"), QStringLiteral("salvata-*"), QStringLiteral("stampa")}));
        ASSERT_TRUE(ge.ApreArchiviDitta());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);

        // The print begins after the other workstation's save number `dopo` (from the first to the last, round by
        // round); the saves after it go while the print runs.
        const int dopo = giro * 7 / 11;
        // Over the twelve rounds the save waited for is 0, 0, 1, 1, 2, 3, 3, 4, 5, 5, 6 and 7.
        // Early rounds leave January's takings to meet the print; from 3 on they have all been
        // saved before it begins.
        QMap<QString, QString> ambiente = testing_support::companyEnvironment(company);
        ambiente.insert(QStringLiteral("STAMPA_DOPO"), QString::number(dopo));
        // Belongs to one round, so the child's process object is gone before the next round puts
        // the file back.
        QObject owner;
        QProcess* altra = testing_support::startOtherWorkstation(
            &owner, QStringLiteral("AltraPostazioneRegistro.DISABLED_CorrispettiviDuranteLaStampa"), ambiente);
        ASSERT_TRUE(testing_support::waitForFile(company.workDir() + QStringLiteral("/pronto"), 120000))
            << altra->readAll().toStdString();
        // The ranges are read when the period is chosen; at least one taking of January is saved before the print
        // begins.
        primaDellaStampa = [&] {
            // First the other workstation is started, then its chosen save is awaited, and only
            // then is it told that the print begins. The period was chosen before all this, so the
            // takings saved here are not in the range first proposed.
            testing_support::touchFile(company.workDir() + QStringLiteral("/via"));
            ASSERT_TRUE(testing_support::waitForFile(
                company.workDir() + QStringLiteral("/salvata-") + QString::number(dopo), 120000));
            testing_support::touchFile(company.workDir() + QStringLiteral("/stampa"));
        };
        avvisi.clear();
        ASSERT_EQ(stampa(QStringLiteral("01"), company.workDir() + QStringLiteral("/r.pdf"), true),
                  EsitoStampa::Definitiva)
            << avvisi.join(u'|').toStdString();
        ASSERT_TRUE(altra->waitForFinished(120000));
        ASSERT_EQ(altra->exitCode(), 0) << altra->readAll().toStdString();

        const int gennaio = valore(QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Riva = 'C' AND Dt < "
                                                  "'2024-02-01'"))
                                .toInt();
        // Save 0 always comes before the print begins, so at least one taking of January exists
        // and the comparisons below are not between zeros.
        EXPECT_GE(gennaio, 1);
        EXPECT_EQ(
            valore(QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Riva = 'C' AND Dt >= '2024-02-01'")).toInt(), 4);
        // Counts the takings of January whose number lies within the stored first and last
        // protocol. It must equal the count of all of them, so one that was saved but left out of
        // the range makes the test fail.
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Articoli a JOIN UltProtStRegIva u ON u.riva = a.Riva AND "
                                        "u.ANNO = a.Anno AND u.MeseTrimestre = '01' WHERE a.Riva = 'C' AND a.Dt < "
                                        "'2024-02-01' AND a.NProt BETWEEN u.DaNProt AND u.ULTPROTST"))
                      .toInt(),
                  gennaio)
            << "every taking of January inside the stored range";
        // Each taking of 122.00 contains 22.00 of VAT, so three of them must give 66.00. The head
        // row is excluded; only the rows per VAT code are added up.
        EXPECT_EQ(importo(QStringLiteral("SELECT SUM(Iva) FROM TotaliIva WHERE Anno = 2024 AND Riva = 'C' AND "
                                         "MeseTrimestre = '01' AND COALESCE(CodIva, '') <> ''")),
                  Money::fromUnits(22 * gennaio))
            << "and in the settlement";
        db->mClose();
        ge.ChiudeArchiviDitta();
    }
    ASSERT_TRUE(ge.ApreArchiviDitta());
    db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
}

// Deferred VAT: invoices registered in December 2023 and paid in January 2024, one purchase of January unpaid.
class RegistriDifferiti : public StampaRegistro {
protected:
    void SetUp() override {
        StampaRegistro::SetUp();
        db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('D', 'Vendite "
                                   "differite', '08', 'IVAV'), ('E', 'Acquisti differiti', '08A', 'IVAA')"));
        // 1 January 1980 stands for an invoice not yet paid; it is the payment date of the
        // ordinary sales in the base fixture too.
        const QDate aperta(1980, 1, 1);
        // The flag after the amounts marks deferred VAT, and the date that follows is the payment.
        // This sale is of 2023 but was collected on 20 January 2024, so its 110.00 belongs to
        // January.
        registra(QStringLiteral("V"), 7, QDate(2023, 12, 5), QStringLiteral("C01"), {{"22", "500", "110"}}, true,
                 QDate(kAnno, 1, 20), QStringLiteral("DIFF. INCASSATA"));
        registra(QStringLiteral("A"), 9, QDate(2023, 12, 7), QStringLiteral("F01"), {{"10", "300", "30"}}, true,
                 QDate(kAnno, 1, 22), QStringLiteral("DIFF. PAGATA"));
        registra(QStringLiteral("A"), 3, QDate(kAnno, 1, 28), QStringLiteral("F01"), {{"22", "200", "44"}}, true,
                 aperta, QStringLiteral("DIFF. DA PAGARE"));
        // Never in January's deferred registers: paid but not deferred, deferred but paid in February.
        registra(QStringLiteral("V"), 8, QDate(2023, 12, 9), QStringLiteral("C01"), {{"22", "1000", "220"}}, false,
                 QDate(kAnno, 1, 21), QStringLiteral("NON DIFFERITA"));
        registra(QStringLiteral("V"), 9, QDate(2023, 12, 10), QStringLiteral("C01"), {{"22", "700", "154"}}, true,
                 QDate(kAnno, 2, 3), QStringLiteral("INCASSATA FEBBRAIO"));
    }
    // A totals group as "code=taxable/VAT", the head row first.
    QString totali(const char* tabella, const char* riva) {
        QStringList out;
        // The table name is joined into the query because a name cannot be bound as a parameter;
        // it comes only from fixed texts in the tests. The sort puts the head row, with its blank
        // code, first.
        auto rs =
            db->OpenRecordSet(QStringLiteral("SELECT CodIva, Imponibile, Iva FROM ") + QString::fromLatin1(tabella) +
                                  QStringLiteral(" WHERE Anno = 2024 AND Riva = ? AND MeseTrimestre = '01' "
                                                 "ORDER BY CodIva"),
                              {QString::fromLatin1(riva)}, true);
        auto soldi = [&](const char* c) {
            return ledger::ValoreImporto(rs->value(QString::fromLatin1(c))).toString(2);
        };
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(QStringLiteral("CodIva")).toString() + u'=' + soldi("Imponibile") + u'/' + soldi("Iva");
        rs->mClose();
        return out.join(u' ');
    }
};

TEST_F(RegistriDifferiti, DeferredVatIsSettledInThePeriodOfPaymentWhateverTheYearOfTheInvoice) {
    const QString pdf = company.workDir() + QStringLiteral("/diff.pdf");
    ASSERT_EQ(stampa(QStringLiteral("01"), pdf, true), EsitoStampa::Definitiva) << avvisi.join(u'|').toStdString();
    // Sales 380.00 + collected 110.00 - purchases 270.00 - paid 30.00; the unpaid 44.00 is reversed.
    EXPECT_EQ(importo(QStringLiteral("SELECT Importo FROM ChiusureIva WHERE MeseTrimestre = '01'")), euro("190"));
    EXPECT_EQ(importo(QStringLiteral("SELECT SUM(ImpoAvere) - SUM(ImpoDare) FROM Movimenti WHERE Conto = 'ERARIO'")),
              euro("190"));
    EXPECT_EQ(totali("TotaliIva", "D"), QStringLiteral("=0.00/0.00 22=500.00/110.00"));
    EXPECT_EQ(totali("TotaliIva", "E"), QStringLiteral("=0.00/0.00 10=300.00/30.00"));
    // This table holds what was registered in the period but is not yet due, so it contains only
    // the unpaid invoice.
    EXPECT_EQ(totali("TOTALIIVAEP", "A"), QStringLiteral("=0.00/0.00 22=200.00/44.00"));
    EXPECT_EQ(importo(QStringLiteral("SELECT R_Impo FROM ChiusIva WHERE R_Descrizione = 'A storno per "
                                     "differimento esigiblità iva ACQUISTI'")),
              euro("-44"));
    EXPECT_EQ(importo(QStringLiteral("SELECT R_Impo FROM ChiusIva WHERE R_Descrizione = 'A Acquisti'")), euro("314"));

    const QString t = testoPdf(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("PAGATA IL 20/01/2024"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("PAGATA IL 22/01/2024")));
    EXPECT_FALSE(t.contains(QStringLiteral("NON DIFFERITA")));
    EXPECT_FALSE(t.contains(QStringLiteral("INCASSATA FEBBRAIO")));
    // The template's description column cuts the longer captions.
    const QString righe = t.simplified();
    EXPECT_TRUE(righe.contains(QStringLiteral("DIFF. INCASSATA Fatt.con IVA ad esigibilità"))) << t.toStdString();
    EXPECT_TRUE(righe.contains(QStringLiteral("D VENDITE DIFFERITE : Gennaio 2024")));
    EXPECT_TRUE(righe.contains(QStringLiteral("E ACQUISTI DIFFERITI : Gennaio 2024")));
    EXPECT_TRUE(righe.contains(QStringLiteral("3 DIFF. DA PAGARE ---- IVA ad esigibilità")));
    EXPECT_TRUE(righe.contains(QStringLiteral("TOTALI per cod.IVA esigibilità")));
}

TEST_F(RegistriDifferiti, TotalsOnlyWriteTheDeferredRegistersGroupsAsAFullPrintDoes) {
    const QString pdf = company.workDir() + QStringLiteral("/tot.pdf");
    // Leaves out the single registrations but, without SoloChiusura, remains a full settlement
    // that can be made final.
    opzioni.SoloTotali = true;
    ASSERT_EQ(stampa(QStringLiteral("01"), pdf, true), EsitoStampa::Definitiva);
    EXPECT_EQ(totali("TotaliIva", "D"), QStringLiteral("=0.00/0.00 22=500.00/110.00"));
    EXPECT_EQ(totali("TotaliIva", "E"), QStringLiteral("=0.00/0.00 10=300.00/30.00"));
    const QString t = testoPdf(pdf);
    // The payment notes belong to the single rows, so their absence shows that only totals were
    // printed.
    EXPECT_FALSE(t.contains(QStringLiteral("PAGATA IL"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("TOTALI IVA")));
}

TEST_F(RegistriDifferiti, ACollectedInvoiceWithoutItsDeferredRegisterRefusesThePeriod) {
    // Purchase 9 of 2023, paid on 22 January, now has no register of type 08A to go to, so the
    // period must be refused before any print.
    db->Execute(QStringLiteral("DELETE FROM RegistriIva WHERE Cod = 'E'"));
    Liquidazione liq(ge, *db, [](const QString&) {});
    ASSERT_TRUE(liq.impostaPeriodo(QStringLiteral("01")));
    // Holds the refusal with its message. The sale collected in January still has its register D,
    // so the message speaks of purchases only.
    const auto e = liq.confermaPeriodo();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->messaggio, QStringLiteral("ci sono fatture acquisti in sospensione iva incassate:\nè necessario "
                                           "creare un registro iva di tipo 08A"));
    // March has nothing collected: no deferred register needed.
    Liquidazione marzo(ge, *db, [](const QString&) {});
    ASSERT_TRUE(marzo.impostaPeriodo(QStringLiteral("03")));
    EXPECT_FALSE(marzo.confermaPeriodo());
}

// The other workstation: a final print of January that stops just before its commit.
TEST_F(StampaRegistro, DISABLED_FinalPrintStoppedBeforeItsCommit) {
    // Also the body of a child process, started by name from the test below. It swaps its own
    // company for the shared one before printing.
    db->mClose();
    ge.ChiudeArchiviDitta();
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    const QString segni = testing_support::otherMarkers();
    // Reports that the transaction is written but still open, then sleeps without end. The process
    // leaves this loop only when the parent kills it.
    primaDelCommit = [segni] {
        testing_support::touchFile(segni + QStringLiteral("/in-commit"));
        for (;;)
            QThread::sleep(1);
    };
    stampa(QStringLiteral("01"), segni + QStringLiteral("/figlio.pdf"), true);
}

TEST_F(StampaRegistro, AWorkstationKilledDuringAFinalPrintLeavesThePeriodAsItWas) {
    const QString prima = dump();
    // The other workstation needs the company's database to itself while it writes.
    db->mClose();
    // Closed after the dump and before the child starts; the parent reopens it only when the child
    // is dead.
    ge.ChiudeArchiviDitta();

    QProcess* altra = testing_support::startOtherWorkstation(
        nullptr, QStringLiteral("StampaRegistro.DISABLED_FinalPrintStoppedBeforeItsCommit"),
        testing_support::companyEnvironment(company));
    // No parent object was given, so this pointer owns the process. If an assertion ends the test
    // early, destroying the QProcess also kills the child, which would otherwise sleep for ever.
    std::unique_ptr<QProcess> custode(altra);
    ASSERT_TRUE(testing_support::waitForFile(company.workDir() + QStringLiteral("/in-commit"), 120000))
        << altra->readAll().toStdString();
    // Ends the child at once, with no chance to roll back or close anything, as in a crash or a
    // power cut.
    altra->kill();
    // The process must really be gone, and its hold on the database file with it, before the
    // company is opened again.
    altra->waitForFinished();

    ASSERT_TRUE(ge.ApreArchiviDitta());
    db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    // Everything the child had written was uncommitted, so the reopened company must equal the one
    // dumped at the start, with both page counters still unset.
    EXPECT_EQ(dump(), prima);
    EXPECT_EQ(pagina(QStringLiteral("RivaUnico2024")), 0);
    EXPECT_EQ(pagina(QStringLiteral("ChiusIva2024")), 0);
}

} // namespace
