// Customers' account statements printed to PDF and read back with pdftotext, their default texts and templates.
#include "Contabilita/duedates/EstrattoConto.h"
#include "Contabilita/duedates/tests/DueDateFixture.h"
#include "Contabilita/duedates/tests/PagineStampa.h"
#include "Mpu/LayoutTemplate.h"
#include "Mpu/Mpu.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace duedates_test;
using duedates::EstrattoConto;
using duedates::OpzioniEstrattoConto;

// Three customers with due dates around the range 30 April to 30 June 2024, so that both ends and
// the days just outside are covered. The names sort in the opposite order to the codes, which lets
// a test tell the two orders apart.
class Statement : public DueDateFixture {
protected:
    void SetUp() override {
        DueDateFixture::SetUp();
        ge.DittaCorrente = QStringLiteral("VELPINO SRL");
        for (const char* sql : {
                 "INSERT INTO Clienti (Cod, RagSoc1, RagSoc2, Indirizzo, Cap, Localita, Prov, EMail, Conto) VALUES "
                 "('C001', 'Rossi Srl', 'Ufficio acquisti', 'Via Roma 1', '20100', 'Milano', 'MI', "
                 "'rossi@example.com', 'CLI')",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C002', 'Bianchi Spa', 'CLI')",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C003', 'Abete Snc', 'CLI')",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C001', 'C', 'Rossi Srl')",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C002', 'C', 'Bianchi Spa')",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C003', 'C', 'Abete Snc')",
             })
            db->Execute(QString::fromLatin1(sql));
        // C001: open on the first day, partly paid, an advance, paid (never listed), on the last day, a day after.
        riga("C001", "100", "00", "0", 11, QDate(2024, 4, 30), "R2");
        // 30 of 80 are paid, so the statement must show 50 as still open.
        riga("C001", "80", "10", "30", 12, QDate(2024, 5, 15), "RD");
        // An advance: a negative amount, no invoice number and no payment code.
        anticipo_ = riga("C001", "-20", "01", "0", 0, QDate(2024, 5, 20), "");
        // Paid 39.98 of 40 and yet closed by its state 30. A statement that went by the remaining
        // amount would wrongly list 0.02.
        riga("C001", "40", "30", "39.98", 13, QDate(2024, 5, 25), "RD");
        riga("C001", "60", "00", "0", 14, QDate(2024, 6, 30), "ZZ"); // a code without terms
        riga("C001", "7", "00", "0", 15, QDate(2024, 7, 1), "RD");
        riga("C002", "70", "00", "0", 21, QDate(2024, 6, 10), "RD");
        riga("C003", "5", "00", "0", 31, QDate(2024, 4, 29), "RD"); // only before the range
        // A supplier's due date inside the range, with an amount found nowhere else, so that it
        // would stand out in a customers' statement.
        riga("F", "999", "00", "0", 41, QDate(2024, 5, 1), "RD", "F");
        QDir().mkpath(company.iniDir());
        // The statement's template is copied into this company's folder, where a test can change
        // or add templates without touching the shipped one.
        QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KjEC.mod"),
                    company.iniDir() + QStringLiteral("/KjEC.mod"));
    }
    qint32 riga(const QString& conto, const char* importo, const QString& stato, const char* pagato, qint32 nFat,
                const QDate& dt, const QString& pagamento, const QString& cfp = QStringLiteral("C")) {
        const qint32 n = scadenza(cfp, conto, M(importo), stato, M(pagato), nFat, dt);
        // Adds what the fixture's insertion leaves out or fixes. The invoice date is 30 days
        // before the due date, so 30/04/24 gives 31/03/24. Without an invoice number it is 1
        // January 1980. A minus sign at the start of the amount marks the row as an advance.
        scad->Execute(QStringLiteral("UPDATE Scadenze SET Pagamento = ?, DtFat = ?, Anticipo = ?, Descrizione = ? "
                                     "WHERE Numero = ?"),
                      {pagamento, nFat ? QVariant(dt.addDays(-30)) : QVariant(Globale::Dt010180()), importo[0] == '-',
                       QStringLiteral("rata fattura %1").arg(nFat), n});
        return n;
    }
    OpzioniEstrattoConto opzioni(bool grafico) {
        // Starts from the proposal and changes just what the tests rely on, so the other options
        // keep their usual values.
        OpzioniEstrattoConto o = EstrattoConto(ge, *db, *scad).Proposta();
        o.DaDt = QDate(2024, 4, 30);
        o.AaDt = QDate(2024, 6, 30);
        o.StGrafico = grafico;
        // A fixed issue date: the proposal uses today, and the days late would then change with
        // the day of the run.
        o.DtEmiss = QDate(2024, 5, 10);
        return o;
    }
    // Prints to a PDF; the text of its pages, each line's blanks collapsed.
    QStringList stampa(const OpzioniEstrattoConto& o, bool* riuscita = nullptr, int* estratti = nullptr) {
        const QString pdf = company.workDir() + QStringLiteral("/estratto.pdf");
        // The same file name is used for each print. Without removing the old file, a print that
        // fails would be judged by the pages of the one before.
        QFile::remove(pdf);
        mpu_test::PdfJob job(pdf);
        EXPECT_TRUE(job.job.ConfermaStampa(false, &job.host));
        const bool ok = EstrattoConto(ge, *db, *scad).Stampa(job.job, o, estratti);
        if (riuscita)
            *riuscita = ok;
        // The outline is kept in a member because the result already carries the pages. It is
        // emptied when there is no file, so it can't come from an earlier print.
        outline_ = QFile::exists(pdf) ? mpu_test::pdfOutline(pdf) : QStringList();
        return pagineCompatte(pdf);
    }
    qint32 anticipo_ = 0;
    QStringList outline_;
};

TEST_F(Statement, ProposalCoversEveryCustomerAndTheirOpenDueDates) {
    const OpzioniEstrattoConto o = EstrattoConto(ge, *db, *scad).Proposta();
    EXPECT_EQ(o.DaConto, QStringLiteral("C001"));
    EXPECT_EQ(o.AaConto, QStringLiteral("C003"));
    // The proposed dates go from the earliest to the latest open due date of the customers: C003's
    // on 29 April and C001's on 1 July.
    EXPECT_EQ(o.DaDt, QDate(2024, 4, 29));
    EXPECT_EQ(o.AaDt, QDate(2024, 7, 1));
    EXPECT_EQ(o.DtEmiss, QDate::currentDate());
}

TEST_F(Statement, TextPrintReadBack) {
    int estratti = 0;
    const QStringList pagine = stampa(opzioni(false), nullptr, &estratti);
    EXPECT_EQ(estratti, 2) << "C003 has nothing in the range";
    // Two customers have something to show, and each starts on a page of its own.
    ASSERT_EQ(pagine.size(), 2) << pagine.join(QStringLiteral("\n----\n")).toStdString();
    const QStringList p1 = pagine[0].split(u'\n');
    EXPECT_TRUE(p1.contains(QStringLiteral("ESTRATTO CONTO C001 Rossi Srl dal 30/04/24 al 30/06/24")))
        << pagine[0].toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("n.fatt. data fatt. pagamento data scadenza Importo")));
    // The total adds what is still open and takes off the advance: 100 + 50 - 20 + 60 = 190.
    const QStringList attese = {
        QStringLiteral("11 31/03/24 R2 Due rate 30/04/24 100,00"),
        QStringLiteral("12 15/04/24 RD Rimessa diretta 15/05/24 50,00"), // residual of a partly paid one
        QStringLiteral("0 01/01/80 Anticipo 20/05/24 20,00-"),           // every column, no payment code
        QStringLiteral("14 31/05/24 ZZ 30/06/24 60,00"),                 // terms missing: empty description
        QStringLiteral("Totale 190,00"),
    };
    for (const QString& r : attese)
        EXPECT_TRUE(p1.contains(r)) << r.toStdString() << "\n" << pagine[0].toStdString();
    // Invoice 13 is the closed one; its number would open the line.
    EXPECT_FALSE(pagine[0].contains(QStringLiteral("13 "))) << "paid";
    EXPECT_FALSE(pagine[0].contains(QStringLiteral("01/07/24"))) << "a day after the range";
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("ESTRATTO CONTO C002 Bianchi Spa"))) << "a new page";
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("Totale 70,00")));
    EXPECT_FALSE(pagine.join(u'\n').contains(QStringLiteral("999")));
    // The outline is compared from the "Clienti" entry on. The indented names are its children and
    // the figure after @ is the page, so both the order and the page each customer starts on are
    // checked.
    EXPECT_EQ(outline_.mid(outline_.indexOf(QStringLiteral("Clienti@1"))),
              (QStringList{"Clienti@1", "  C001 Rossi Srl@1", "  C002 Bianchi Spa@2"}));
}

TEST_F(Statement, OrderByNameAndOneCustomer) {
    OpzioniEstrattoConto o = opzioni(false);
    o.PerDescrizione = true;
    // The list goes by the range of codes and holds C003 as well, although it has nothing in the
    // range of dates. The print leaves it out later, so two pages come from three customers.
    EXPECT_EQ(EstrattoConto(ge, *db, *scad).Clienti(o), (QStringList{"C003", "C002", "C001"}));
    const QStringList pagine = stampa(o);
    ASSERT_EQ(pagine.size(), 2);
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("C002 Bianchi Spa")));
    o.DaConto = o.AaConto = QStringLiteral("C002");
    EXPECT_EQ(stampa(o).size(), 1);
    // One day after C002's only due date of 10 June, so the range leaves nothing to print.
    o.DaDt = QDate(2024, 6, 11);
    // Starts at -1 so that the 0 below must have been written by the print. Having nothing to
    // print is a success with no statements, not an error.
    int estratti = -1;
    bool ok = false;
    stampa(o, &ok, &estratti);
    EXPECT_TRUE(ok);
    EXPECT_EQ(estratti, 0);
}

TEST_F(Statement, GraphicPrintOnTheShippedTemplate) {
    OpzioniEstrattoConto o = opzioni(true);
    // Asks for the column of days late, whose heading and values are checked below.
    o.StGGRitardo = true;
    o.Varie1 = QStringLiteral("Spett.le cliente,\nle inviamo la situazione");
    o.Varie4 = QStringLiteral("Distinti saluti");
    bool ok = false;
    const QStringList pagine = stampa(o, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(pagine.size(), 2);
    const QString& p = pagine[0];
    for (const char* testo :
         {"ESTRATTO CONTO", "10/05/2024", "C001", "Rossi Srl", "Ufficio acquisti", "Via Roma 1", "20100 Milano MI",
          "Spett.le cliente,", "le inviamo la situazione", "GG ritardo", "Distinti saluti", "Anticipo"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(testo))) << testo << "\n" << p.toStdString();
    const QStringList righe = p.split(u'\n');
    const auto riga = [&](const QString& inizio) {
        // Gives the first line with this beginning, or an empty one if there is none, so a missing
        // row shows up as a failed comparison.
        for (const QString& r : righe)
            if (r.startsWith(inizio))
                return r;
        return QString();
    };
    // After the dates come the amount, the open part and the days late: from 30 April to the issue
    // date of 10 May are 10 days.
    EXPECT_EQ(riga(QStringLiteral("11 ")), QStringLiteral("11 31/03/2024 R2 Due rate 30/04/2024 100,00 100,00 10"));
    // Here a paid part is printed as well: 80 less 30 leaves 50.
    EXPECT_EQ(riga(QStringLiteral("12 ")),
              QStringLiteral("12 15/04/2024 RD Rimessa diretta 15/05/2024 80,00 30,00 50,00"))
        << "not yet due on the issue date: no days late";
    // The row of an advance starts with the word itself, without an invoice number, invoice date
    // or payment code.
    EXPECT_EQ(riga(QStringLiteral("Anticipo")), QStringLiteral("Anticipo 20/05/2024 20,00- 20,00-"));
    // The line is sought by its beginning and then compared whole, so nothing may follow the
    // total.
    EXPECT_EQ(riga(QStringLiteral("190,00")), QStringLiteral("190,00")) << "the total";
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("Bianchi Spa")));
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("pag. 1"))) << "each statement counts its pages";
}

TEST_F(Statement, LongStatementGoesOnOnTheNextPage) {
    // 40 rows of 1 are added to the 70 that C002 already has, which makes the total of 110,00
    // expected at the end.
    for (int i = 0; i < 40; ++i)
        riga("C002", "1", "00", "0", 100 + i, QDate(2024, 6, 1), "RD");
    OpzioniEstrattoConto o = opzioni(true);
    o.DaConto = o.AaConto = QStringLiteral("C002");
    // The rows then show their own text, such as "rata fattura 100", which is made from the
    // invoice number.
    o.StampoDescrizione = true;
    o.Varie4 = QStringLiteral("Distinti saluti");
    const QStringList pagine = stampa(o);
    ASSERT_GE(pagine.size(), 2);
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("segue su pagina successiva")));
    EXPECT_FALSE(pagine[0].contains(QStringLiteral("Distinti saluti"))) << "the closing part ends the statement";
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("pag. 2"))) << pagine[1].toStdString();
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("Bianchi Spa"))) << "the header again";
    // The total is alone on its line and followed at once by the closing text, both on the last
    // page.
    EXPECT_TRUE(pagine.back().contains(QStringLiteral("\n110,00\nDistinti saluti"))) << pagine.back().toStdString();
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("rata fattura 100"))) << "the due date's own description";
}

TEST_F(Statement, PersonalTemplateIsABareNameOfTheTemplatesFolder) {
    tamrisk::LayoutTemplate t;
    // Loading and saving give back something only on failure, so false means success here.
    ASSERT_FALSE(tamrisk::loadTemplate(company.iniDir() + QStringLiteral("/KjEC.mod"), t));
    // Changes the heading, so the printed page tells which of the two templates was used.
    for (auto& c : t.cornici)
        if (c.Testo == u"ESTRATTO CONTO")
            c.Testo = QStringLiteral("SITUAZIONE CLIENTE");
    ASSERT_FALSE(tamrisk::saveTemplate(company.iniDir() + QStringLiteral("/MioEC.mod"), t));
    // The same readable template is also placed outside the templates folder, for the case that
    // tries to reach it through a path.
    ASSERT_FALSE(tamrisk::saveTemplate(company.workDir() + QStringLiteral("/Fuori.mod"), t));

    struct Case {
        const char* modulo;
        bool stampa;
    };
    // Of the four names, just the bare name of a template in the folder prints. A path, an empty
    // name and an unknown name must all fail.
    const Case cases[] = {{"MioEC", true}, {"../../Fuori", false}, {"", false}, {"Manca", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modulo);
        OpzioniEstrattoConto o = opzioni(true);
        o.Personale = true;
        o.Modulo = QString::fromLatin1(c.modulo);
        // Starts as the opposite of what is expected, so the check can't pass if the print leaves
        // it unset.
        bool ok = !c.stampa;
        // A message is expected only for the well-formed name with no file behind it. The path and
        // the empty name are refused without one.
        if (QString::fromLatin1(c.modulo) == u"Manca")
            dialogs.expectMessage(QStringLiteral("impossibile leggere modello"));
        const QStringList pagine = stampa(o, &ok);
        EXPECT_EQ(ok, c.stampa);
        EXPECT_EQ(!pagine.isEmpty(), c.stampa);
        if (c.stampa) {
            EXPECT_TRUE(pagine[0].contains(QStringLiteral("SITUAZIONE CLIENTE")));
        }
    }
}

TEST_F(Statement, LetterheadFromTheCompanyFolderTakesThePlaceOfTheTemplateImages) {
    // The size of 400 by 90 serves as a mark by which the image is recognised in the PDF.
    QImage logo(400, 90, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(company.companyDir() + QStringLiteral("/carta.png")));
    OpzioniEstrattoConto o = opzioni(true);
    o.DaConto = o.AaConto = QStringLiteral("C002");
    o.Logo = QStringLiteral("carta.png");
    // Printed here and not through stampa, because the PDF's path is needed to look at its images.
    const QString pdf = company.workDir() + QStringLiteral("/logo.pdf");
    mpu_test::PdfJob job(pdf);
    ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
    ASSERT_TRUE(EstrattoConto(ge, *db, *scad).Stampa(job.job, o));
    // pdfimages lists the images with width and height in neighbouring columns, which the
    // expression looks for.
    EXPECT_TRUE(mpu_test::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                    .contains(QRegularExpression(QStringLiteral("\\s400\\s+90\\s"))));
}

TEST_F(Statement, DaysLate) {
    const QDate emissione(2024, 5, 10);
    const struct {
        QDate dt;
        int giorni;
    } cases[] = {{QDate(2024, 4, 30), 10}, {emissione, 0}, {QDate(2024, 5, 11), 0}, {QDate(2023, 5, 10), 366}};
    for (const auto& c : cases)
        EXPECT_EQ(EstrattoConto::GiorniRitardo(c.dt, emissione), c.giorni) << c.dt.toString().toStdString();
}

TEST_F(Statement, DefaultTextsBesideTheAccountingDatabase) {
    namespace T = duedates::TestiEstratto;
    const QString cartella = T::Cartella(company.accountingDbPath());
    EXPECT_EQ(cartella, QFileInfo(company.accountingDbPath()).absolutePath());
    // Without a file there is no value at all, which is different from an empty text.
    EXPECT_FALSE(T::Leggi(cartella, T::Intestazione));

    {
        QFile f(cartella + QStringLiteral("/varie1ec.TXT")); // written by hand, in another case
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The blank line at the start and the line break at the end are dropped on reading, and
        // the Windows line ends become plain ones.
        f.write("\r\nSpett.le\r\nCliente\r\n");
    }
    EXPECT_EQ(T::Leggi(cartella, T::Intestazione), QStringLiteral("Spett.le\nCliente"));

    QString errore;
    ASSERT_TRUE(T::Salva(cartella, T::Intestazione, QStringLiteral("Gentile\ncliente"), &errore));
    // The name filter of QDir ignores case here, so it would also find a second file that differs
    // just in case. One result means that saving reused the file written by hand.
    EXPECT_EQ(QDir(cartella).entryList({QStringLiteral("varie1ec.txt")}, QDir::Files).size(), 1) << "one file";
    QFile f(cartella + QStringLiteral("/varie1ec.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Saving turns the line ends back into Windows ones and closes the last line too, so that a
    // text read again is the same as the one saved.
    EXPECT_EQ(f.readAll(), QByteArray("Gentile\r\ncliente\r\n"));
    EXPECT_EQ(T::Leggi(cartella, T::Intestazione), QStringLiteral("Gentile\ncliente"));

    // A folder that doesn't exist isn't created: saving fails, and the message opens with a fixed
    // first line.
    EXPECT_FALSE(T::Salva(cartella + QStringLiteral("/manca"), T::Finale, QStringLiteral("x"), &errore));
    EXPECT_TRUE(errore.startsWith(QStringLiteral("testo non salvato\n"))) << errore.toStdString();
}

TEST_F(Statement, TemplateListHoldsTheStatementTemplatesWhateverTheirName) {
    QTemporaryDir dir;
    // Writes a template file with the given content. The assertion leaves just this function on
    // failure, so the test itself would go on.
    const auto scrive = [&](const char* nome, const QByteArray& testo) {
        QFile f(dir.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    };
    // The kind of a template is read from its content. "Solleciti" counts because its first line
    // is EC, while "ECgiornale" doesn't, in spite of its name.
    scrive("Solleciti.mod", "EC\r\n\r\n");
    scrive("ECgiornale.MOD", "GIORNALE\r\n");
    scrive("Vuoto.mod", "");
    // The kind ends at the comma, so "EC,1" still counts as EC.
    scrive("Virgola.mod", "EC,1\r\n");
    scrive("note.txt", "EC\r\n");
    QStringList errori;
    // The names come without their extension. The empty template is passed over without an error,
    // and the text file is left out although it starts with EC.
    EXPECT_EQ(duedates::ModelliEstratto(dir.path(), &errori), (QStringList{"Solleciti", "Virgola"}));
    EXPECT_TRUE(errori.isEmpty());
    QString errore;
    // Unlike an empty file in the list, a file that can't be opened gives an error text.
    EXPECT_FALSE(duedates::TipoModello(dir.filePath(QStringLiteral("manca.mod")), &errore));
    EXPECT_TRUE(errore.startsWith(QStringLiteral("impossibile leggere file .Mod\n"))) << errore.toStdString();
}

} // namespace
