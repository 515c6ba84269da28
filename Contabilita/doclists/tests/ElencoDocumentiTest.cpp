// The list of the documents of one type: what a selection takes, the print in summary and with the rows read back
// from the PDF, and the spreadsheet read back with its columns per kind of type.
#include "Contabilita/doclists/ElencoDocumenti.h"

#include "Contabilita/doclists/tests/RigheLette.h"
#include "Contabilita/items/tests/DittaAperta.h"
#include "Contabilita/shell/HostStampa.h"
#include "Mpu/XlsCls.h"
#include "Mpu/tests/XlsxReader.h"

#include <QJsonObject>

namespace {

using namespace doclists;
using doclists_test::lineePiegate;
using doclists_test::rigaCon;

// Checks the list of documents of one type on a small company database: what a selection takes,
// how the list prints and what its spreadsheet holds. SetUp fills the tables and the base
// selection s, which the tests use as it stands or altered. numeri runs the selection's query
// alone, while stampa and foglio call the same ElencoDocumenti, one with a print job and the other
// with a sheet, and read the result back. The sheet's path reaches foglio through an opener that
// SetUp installs in XlsCls and TearDown removes.
class Elenco : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        ge.Anno = anno;
        ge.DittaCorrente = QStringLiteral("Ditta di prova");
        // Delivery notes of two customers: one to invoice with three rows (a lot, a text row, two lines of
        // description), one invoiced, excluded and with a load reference, one to invoice without rows, one of the
        // year before.
        esegui({
            "INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP, Fatturo, CausaleMag, Campo1) VALUES "
            "('BC', 'Ddt clienti', 'BOLLA', 'C', 1, 'V', 'colore'), ('FT', 'Fattura', 'FATTURA', 'C', 0, '', '')",
            "INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('V', 'Vendita', 'S')",
            "INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C1', 'Rossi Srl'), ('C2', 'Bianchi Spa')",
            "INSERT INTO Destinazioni_R (Cod, Posi, CodDest, RagSoc1Dest_R) VALUES ('C1', 1, 'D1', 'Deposito Nord')",
            "INSERT INTO FattureCli (Anno, TipoDoc, NumDoc, Dt, CFP, CliFor, Fatturo, Fattura, EscludoFatAuto, Chiave, "
            "Destinazione, RagSoc1Dest, NumDocCarico, DtDocCarico, CausaleMag, CS, Mag, Pagamento) VALUES "
            "(2024, 'BC', 1, '2024-02-01', 'C', 'C1', 1, 0, 0, 'K1', 1, 'Deposito Nord', '', NULL, 'V', 'S', 'M1', "
            "'RB'), "
            "(2024, 'BC', 2, '2024-02-05', 'C', 'C2', 1, 7, 1, '', 0, '', 'R55', '2024-02-04', 'V', 'S', 'M1', ''), "
            "(2024, 'BC', 3, '2024-03-01', 'C', 'C1', 1, 0, 0, '', 0, '', '', NULL, 'V', 'S', 'M1', ''), "
            "(2023, 'BC', 1, '2023-12-01', 'C', 'C1', 1, 0, 0, '', 0, '', '', NULL, 'V', 'S', 'M1', '')",
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, CodiceRiga, Descrizione, UM, Quantita, Prezzo, "
            "Sc1, "
            "Sc2, Sc3, Importo, Lotto, DtScad, Campo1, CodPrCli) VALUES "
            "('BC', 1, 2024, 10, 'P1', 'Farina', 'kg', 2, 10, 10, 5, 0, 17.1, 'L1', '2024-12-31', 3, 'X-P1'), "
            "('BC', 1, 2024, 20, '', 'nota di testo', '', 0, 0, 0, 0, 0, 0, '', NULL, 0, ''), "
            "('BC', 1, 2024, 30, 'P2', 'Zucchero' || char(13,10) || 'semolato', 'kg', 1, 3.5, 0, 0, 0, 3.5, '', NULL, "
            "0, ''), "
            "('BC', 2, 2024, 10, 'P1', 'Farina', 'kg', 1, 10, 0, 0, 0, 10, '', NULL, 0, ''), "
            "('BC', 1, 2023, 10, 'P1', 'Farina', 'kg', 9, 1, 0, 0, 0, 9, '', NULL, 0, '')",
        });
        // LeggeTipoElenco can find BC only after the inserts above, and its result is dereferenced
        // at once, so they must stay ahead of this line.
        s.tipo = *LeggeTipoElenco(*db, QStringLiteral("BC"));
        // The base selection covers the whole year and numbers 1 to 99: notes 1, 2 and 3 of 2024
        // pass. The 2023 note is also number 1, so if it slipped in it would show as a second 1.
        s.Anno = anno;
        s.Da = QDate(anno, 1, 1);
        s.A = QDate(anno, 12, 31);
        s.DaNum = 1;
        s.ANum = 99;
        s.SoloDaFatturare = false;
        // The printed lines the tests expect depend on these masks: quantities with three decimals
        // (2,000), prices with two (10,00).
        maschere = items::MaschereDa(QString(), QStringLiteral("###"));
        // The opener records the path in place of opening the sheet, which is how foglio learns
        // what file to read.
        XlsCls::setOpenerForTests([this](const QString& path) { aperti << path; });
    }
    void TearDown() override {
        // The opener is set on the class and captures this fixture, so it must be cleared before
        // the fixture goes away.
        XlsCls::setOpenerForTests({});
        DittaAperta::TearDown();
    }
    // Returns the numbers in the order of the query, so a comparison with a list checks the
    // sorting as well as the choice.
    QList<qint64> numeri(const SelezioneElenco& sel) {
        QVariantList parametri;
        auto rs = db->OpenRecordSet(SqlElenco(sel, parametri), parametri, true);
        QList<qint64> n;
        for (; !rs->Eof(); rs->MoveNext())
            n << rs->value(QStringLiteral("NumDoc")).toLongLong();
        rs->mClose();
        return n;
    }
    // The print as pdftotext lays it out, one string per line; `totale` receives the grand total.
    QStringList stampa(ModoElenco modo, Money* totale = nullptr) {
        const QString pdf = company.workDir() + QStringLiteral("/elenco.pdf");
        // A test may print several times to the same path. Without the removal, a print that
        // produced nothing could pass on the PDF of the one before.
        QFile::remove(pdf);
        mpu_test::PdfJob job(pdf);
        EXPECT_TRUE(job.job.ConfermaStampa(false, &job.host));
        // With a job and no sheet the list goes to the printer side; the returned value is the
        // grand total that the tests compare with the printed one.
        const Money t = ElencoDocumenti(ge, *db, s, modo, maschere, &job.job, nullptr);
        // The job is ended before the PDF is read back, so that the text is taken from a finished
        // document.
        job.job.EndDoc();
        if (totale)
            *totale = t;
        return doclists_test::righeStampa(pdf);
    }
    QJsonObject foglio() {
        {
            // The sheet and its host live in this inner block, so both are gone by the time the
            // recorded path is counted and the file read.
            XlsCls xls(XlsCls::Modo::Foglio);
            shell::HostStampa host(ge);
            xls.Apri(host);
            // On the spreadsheet way the grand total comes back as zero, unlike the print, which
            // returns the sum.
            EXPECT_TRUE(ElencoDocumenti(ge, *db, s, ModoElenco::Foglio, maschere, nullptr, &xls).isZero());
        }
        EXPECT_EQ(aperti.size(), 1);
        // Taking the path out empties the list again, so another call in the same test would still
        // expect exactly one. With no path the result is an empty object, which the caller has to
        // check.
        return aperti.isEmpty() ? QJsonObject() : mpu_test::readXlsx(aperti.takeFirst());
    }
    // The cell of export column `colonna` (from 1) in sheet row `riga`, as "type:value".
    static QString cella(const QJsonObject& book, int colonna, int riga) {
        // Export column 1 stands in sheet column B, because A holds the title; hence the + 1. The
        // letters are built from the last one backwards, without a zero digit: colonna 26 gives c
        // = 27, which yields A, then c = 1, which yields A again, so "AA".
        QString ref;
        for (int c = colonna + 1; c > 0; c = (c - 1) / 26)
            ref.prepend(QChar(u'A' + (c - 1) % 26));
        const QJsonObject c = book["cells"].toObject()[ref + QString::number(riga)].toObject();
        return c.isEmpty() ? QStringLiteral("<none>") : c["type"].toString() + u':' + c["value"].toString();
    }
    SelezioneElenco s;
    items::Maschere maschere;
    QStringList aperti;
};

// Each case alters one aspect of the base selection and lists the note numbers that must come
// back. Note 2 is the odd one out: customer C2, invoice 7 and the exclusion flag. Note 1 alone has
// key K1 and destination 1.
TEST_F(Elenco, TheSelectionTakesWhatItsFieldsSay) {
    struct Caso {
        const char* nome;
        std::function<void(SelezioneElenco&)> cambia;
        QList<qint64> attesi;
    };
    // A destination is taken by the number its text starts with: "1 D1" finds the note with
    // destination 1, while "D1" has no number and finds notes 2 and 3, whose destination is 0.
    // Both ends of a range count: an upper date of 5 February keeps note 2, dated that day, and
    // drops note 3 of 1 March.
    const Caso casi[] = {
        {"every note of the year", [](SelezioneElenco&) {}, {1, 2, 3}},
        {"only the notes still to invoice", [](SelezioneElenco& x) { x.SoloDaFatturare = true; }, {1, 3}},
        {"a type not invoiced later ignores the box",
         [](SelezioneElenco& x) {
             // The box has an effect only for a type whose documents are invoiced later. With
             // Fatturo off, note 2 stays in although it carries an invoice number.
             x.SoloDaFatturare = true;
             x.tipo.Fatturo = false;
         },
         {1, 2, 3}},
        {"one party", [](SelezioneElenco& x) { x.CliFor = QStringLiteral("C2"); }, {2}},
        {"a party typed with a quote stays a value",
         [](SelezioneElenco& x) { x.CliFor = QStringLiteral("C1' OR 1=1 --"); },
         {}},
        {"one key", [](SelezioneElenco& x) { x.Chiave = QStringLiteral("K1"); }, {1}},
        {"one destination", [](SelezioneElenco& x) { x.Destinazione = QStringLiteral("1 D1"); }, {1}},
        {"a destination text without a number takes no destination",
         [](SelezioneElenco& x) { x.Destinazione = QStringLiteral("D1"); },
         {2, 3}},
        {"numbers, both included",
         [](SelezioneElenco& x) {
             x.DaNum = 2;
             x.ANum = 3;
         },
         {2, 3}},
        {"dates, both included", [](SelezioneElenco& x) { x.A = QDate(anno, 2, 5); }, {1, 2}},
        {"an empty upper date lists nothing", [](SelezioneElenco& x) { x.A = QDate(); }, {}},
        {"an upper number of 0 lists nothing", [](SelezioneElenco& x) { x.ANum = 0; }, {}},
    };
    for (const Caso& c : casi) {
        // Every case starts from a fresh copy, so a change made by one does not reach the next.
        SelezioneElenco x = s;
        c.cambia(x);
        EXPECT_EQ(numeri(x), c.attesi) << c.nome;
    }
}

// The summary gives one amount per note, the sum of its rows. Load reference, invoice number and
// exclusion follow on lines of their own, and only where the note has them, as note 2 does.
TEST_F(Elenco, TheSummaryPrintsEachDocumentWithTheSumOfItsRows) {
    Money totale;
    const QStringList righe = stampa(ModoElenco::Sintesi, &totale);
    // The raw value counts ten-thousandths: 306000 is 30.60. Note 1 gives 17.10 + 3.50 = 20.60,
    // the text row adding nothing, and note 2 gives 10.00. The 17.10 is 2 x 10 less 10% (18.00),
    // then less 5%.
    EXPECT_EQ(totale, Money::fromRaw(306000));
    // From the title to the grand total, blanks folded.
    const QStringList attese{
        "ELENCO DOCUMENTI BC Ddt clienti causale mov.mag.V Vendita S",
        "dal 01.01.24 al 31.12.24 da n. 1 a 99 anno 2024",
        QString(116, u'-'),
        "n. data Importo",
        "1 01.02.24 C1 Rossi Srl K1 20,60",
        "2 05.02.24 C2 Bianchi Spa 10,00",
        "estremi doc. R55-04/02/2024",
        "emessa fattura n. 7",
        "ddt da escludere dalla fatturazione automatica",
        "3 01.03.24 C1 Rossi Srl",
        QString(116, u'-'),
        "TOTALE 30,60",
        QString(116, u'-'),
    };
    // The two lines above the title are left out of the comparison.
    EXPECT_EQ(lineePiegate(righe).mid(2), attese) << righe.join(u'\n').toStdString();
    // The amounts end under "Importo"; a note without rows leaves its amount blank.
    const QString intestazione = rigaCon(righe, QStringLiteral("Importo"));
    const QString primo = rigaCon(righe, QStringLiteral("Rossi Srl"));
    // Right edges are compared, so the lengths are added: "20,60" has 5 characters and "Importo"
    // 7. The unfolded lines are needed here, since folding the blanks would lose the columns.
    EXPECT_EQ(primo.indexOf(QStringLiteral("20,60")) + 5, intestazione.indexOf(QStringLiteral("Importo")) + 7);
    EXPECT_EQ(rigaCon(righe, QStringLiteral("TOTALE")).indexOf(QStringLiteral("30,60")),
              primo.indexOf(QStringLiteral("20,60")));
}

// The detail must reach the same grand total as the summary. A discount of 0 is not printed, so
// 10, 5 and 0 read "10+5", and note 3, without rows, has no "tot." line either.
TEST_F(Elenco, TheDetailPrintsTheRowsWithDiscountsLotsAndTotals) {
    Money totale;
    const QStringList righe = stampa(ModoElenco::Dettaglio, &totale);
    EXPECT_EQ(totale, Money::fromRaw(306000));
    // The description spreads over lines in its column, the figures on its last line; a text row has no figures.
    const QStringList attese{
        QString(116, u'-'),
        "1 01.02.24 C1 Rossi Srl K1",
        "P1 Farina",
        "L1 scad.31/12/2024 kg 2,000 10,00 10+5 17,10",
        "nota di testo",
        "P2 Zucchero",
        "semolato kg 1,000 3,50 3,50",
        "tot. 20,60",
        QString(116, u'-'),
        "2 05.02.24 C2 Bianchi Spa",
        "estremi doc. R55-04/02/2024",
        "emessa fattura n. 7",
        "ddt da escludere dalla fatturazione automatica",
        "P1 Farina kg 1,000 10,00 10,00",
        "tot. 10,00",
        QString(116, u'-'),
        "3 01.03.24 C1 Rossi Srl",
        QString(116, u'-'),
        "TOTALE 30,60",
        QString(116, u'-'),
    };
    // The comparison starts at the seventh line, the rule above the first note, past the title and
    // the headings.
    EXPECT_EQ(lineePiegate(righe).mid(6), attese) << righe.join(u'\n').toStdString();
    // Totals and amounts in one column, under "importo".
    const QString lotto = rigaCon(righe, QStringLiteral("L1 scad."));
    // "17,10", "20,60" and "30,60" are all 5 characters long, so an equal start also means an
    // equal right edge. The heading has 7 letters, hence + 7 against + 5 below.
    const int colonna = static_cast<int>(lotto.indexOf(QStringLiteral("17,10")));
    EXPECT_EQ(rigaCon(righe, QStringLiteral("tot.")).indexOf(QStringLiteral("20,60")), colonna);
    EXPECT_EQ(rigaCon(righe, QStringLiteral("TOTALE")).indexOf(QStringLiteral("30,60")), colonna);
    EXPECT_EQ(rigaCon(righe, QStringLiteral("importo")).indexOf(QStringLiteral("importo")) + 7, colonna + 5);
}

// Two rows of tens of millions on the note that had none: its rows, its sum and the grand total print whole.
TEST_F(Elenco, AmountsAndTotalsOfTensOfMillionsPrintWhole) {
    // The two rows give note 3 a sum of 90,000,000, and with the 30.60 of the other notes the
    // grand total is 90,000,030.60. In ten-thousandths that is far beyond 32 bits.
    esegui({"INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, CodiceRiga, Descrizione, UM, Quantita, Prezzo, "
            "Importo) VALUES ('BC', 3, 2024, 10, 'P3', 'Grano', 'kg', 1000, 45000, 45000000), "
            "('BC', 3, 2024, 20, 'P4', 'Orzo', 'kg', 1000, 45000, 45000000)"});
    const struct {
        ModoElenco modo;
        std::vector<const char*> righe;
    } casi[] = {
        {ModoElenco::Sintesi, {"3 01.03.24 C1 Rossi Srl 90.000.000,00", "TOTALE 90.000.030,60"}},
        {ModoElenco::Dettaglio,
         {"P3 Grano kg 1000,000 45.000,00 45.000.000,00", "tot. 90.000.000,00", "TOTALE 90.000.030,60"}},
    };
    for (const auto& c : casi) {
        const QStringList righe = lineePiegate(stampa(c.modo));
        // A whole folded line must match, so a figure cut at either end, or run into its
        // neighbour, fails. Prices and amounts have thousands separators, the quantity 1000,000
        // has none.
        for (const char* riga : c.righe)
            EXPECT_TRUE(righe.contains(QString::fromLatin1(riga))) << riga << "\n" << righe.join(u'\n').toStdString();
    }
}

TEST_F(Elenco, AnEmptyListPrintsAZeroTotalOnTheShortLine) {
    // An upper number of 0 takes no document, which gives an empty list without touching the data.
    s.ANum = 0;
    for (ModoElenco modo : {ModoElenco::Sintesi, ModoElenco::Dettaglio}) {
        // Starts from a value other than zero, so the check below proves that the print returned a
        // zero.
        Money totale = Money::fromUnits(1);
        const QStringList righe = stampa(modo, &totale);
        EXPECT_TRUE(totale.isZero());
        const QString t = rigaCon(righe, QStringLiteral("TOTALE"));
        // Exactly one amount may stand on the total line, and it must be zero: an empty list
        // prints 0, not a blank.
        EXPECT_EQ(mpu_test::printedAmounts(t), std::vector<Money>{Money()});
        EXPECT_LT(t.indexOf(QStringLiteral("TOTALE")), 80) << t.toStdString();
    }
}

// The number of columns depends on the print kind, on C or F, on the free fields and on the stock
// movement cause. For BOLLA C, 16 + 13 columns and the 4 extra ones make 33; two free fields add 2
// and the cause adds 5, which gives 40.
TEST_F(Elenco, TheSpreadsheetColumnsFollowTheKindOfType) {
    struct Caso {
        const char* tipoStampa;
        const char* cfp;
        bool campi, causale;
        int colonne;
    };
    // BOLLA C: 1-16, 19-31 (+ K1, K2, S, Varie); BOLLA F: 1-9, 19, 21-28; FATTURA C: 1-7, 13-16, 19-31;
    // MOVIMENTO: 1-7, 17-19, 21-28 and never the free fields.
    const Caso casi[] = {
        {"BOLLA", "C", true, true, 40},
        {"BOLLA", "C", false, false, 33},
        {"BOLLA", "F", false, false, 22},
        {"FATTACC", "C", false, false, 30},
        {"FATTACC", "F", false, false, 22},
        {"FATTURA", "C", false, false, 28},
        {"FATTURA", "F", false, false, 20},
        {"SCONTRINOSCARICO", "C", false, false, 21},
        {"SCONTRINOSCARICO", "F", false, false, 20},
        {"MOVIMENTO", "C", true, false, 22},
        {"MOVIMENTO", "F", false, true, 27},
        {"FATTURA", "", false, false, 27},
    };
    for (const Caso& c : casi) {
        TipoElenco t;
        t.TipoStampa = QString::fromLatin1(c.tipoStampa);
        t.CFP = QString::fromLatin1(c.cfp);
        // Both free fields are named together, so they count for two columns. MOVIMENTO leaves
        // them out: 7 + 3 + 8 + 4 = 22 with the fields set.
        if (c.campi)
            t.Campo1 = t.Campo2 = QStringLiteral("x");
        if (c.causale)
            t.CausaleMag = QStringLiteral("V");
        EXPECT_EQ(ColonneFoglioElenco(t).size(), c.colonne) << c.tipoStampa << ' ' << c.cfp;
    }
    TipoElenco movimento;
    movimento.TipoStampa = QStringLiteral("MOVIMENTO");
    // Taken from the seventh heading on, to show the jump: after column 7, "chiave", a MOVIMENTO
    // goes straight to columns 17, 18 and 19.
    EXPECT_EQ(ColonneFoglioElenco(movimento).mid(6, 4),
              (QStringList{QStringLiteral("chiave"), QStringLiteral("DataCar"), QStringLiteral("NDocCar"),
                           QStringLiteral("CodiceRiga")}));
}

TEST_F(Elenco, TheSpreadsheetHasOneTypedRowPerDocumentRow) {
    const QJsonObject book = foglio();
    // foglio returns an empty object when no file was handed over; stopping here avoids a long run
    // of misleading failures.
    ASSERT_FALSE(book.isEmpty());
    // Column 0 is sheet column A, so this is cell A1 with the whole title as one text of several
    // lines.
    const QString titolo = cella(book, 0, 1);
    EXPECT_TRUE(titolo.contains(QStringLiteral("ditta Ditta di prova\nanno 2024"))) << titolo.toStdString();
    EXPECT_TRUE(titolo.contains(QStringLiteral("\nBC Ddt clienti\n causale mov.mag.V Vendita S\n")));
    // Five empty rows, the headings on row 7, then four rows: three of note 1, one of note 2, none of note 3.
    const QStringList titoli = ColonneFoglioElenco(s.tipo);
    // The type BC has one free field and a cause: 33 + 1 + 5 = 39.
    ASSERT_EQ(titoli.size(), 39); // 1-16, 19-32, 34-42
    for (int c = 0; c < titoli.size(); ++c)
        EXPECT_EQ(cella(book, c + 1, 7), QStringLiteral("s:") + titoli[c]);
    // The four rows fill sheet rows 8 to 11. An entry in row 12 would mean that note 3 got a line
    // despite having no rows.
    EXPECT_EQ(cella(book, 1, 12), QStringLiteral("<none>"));
    // Turns a heading into its export column, counted from 1. A heading that is not there gives -1
    // + 1 = 0, that is column A, so a misspelt name reads the wrong cell and does not stop the
    // test.
    const auto col = [&](const char* titolo) { return static_cast<int>(titoli.indexOf(QLatin1String(titolo))) + 1; };
    EXPECT_EQ(cella(book, col("num"), 8), QStringLiteral("n:1"));
    // The date must be a number cell, not text; its exact value is not compared.
    EXPECT_TRUE(cella(book, col("data"), 8).startsWith(QStringLiteral("n:")));
    EXPECT_EQ(cella(book, col("ragsoc"), 8), QStringLiteral("s:Rossi Srl"));
    EXPECT_EQ(cella(book, col("Fatturo"), 8), QStringLiteral("b:1"));
    EXPECT_EQ(cella(book, col("RifCli"), 8), QStringLiteral("s:X-P1"));
    EXPECT_EQ(cella(book, col("Quant"), 8), QStringLiteral("n:2"));
    EXPECT_EQ(cella(book, col("Importo"), 8), QStringLiteral("n:17.1"));
    EXPECT_EQ(cella(book, col("campo1"), 8), QStringLiteral("n:3"));
    EXPECT_EQ(cella(book, col("Lotto"), 8), QStringLiteral("s:L1"));
    EXPECT_TRUE(cella(book, col("DataSc"), 8).startsWith(QStringLiteral("n:")));
    // Row 10 is the third row of note 1, whose expiry is NULL: the cell must be missing, not hold
    // a zero date.
    EXPECT_EQ(cella(book, col("DataSc"), 10), QStringLiteral("<none>")) << "no expiry, no date";
    // The stored text breaks with CR and LF. Only the start and the "\nsemolato" end are compared,
    // so the check holds whether or not the CR is kept.
    const QString descrizione = cella(book, col("descrizione"), 10);
    EXPECT_TRUE(descrizione.startsWith(QStringLiteral("s:Zucchero")) &&
                descrizione.endsWith(QStringLiteral("\nsemolato")))
        << "the whole description in one cell: " << descrizione.toStdString();
    EXPECT_EQ(cella(book, col("num"), 11), QStringLiteral("n:2"));
    EXPECT_EQ(cella(book, col("Fatt"), 11), QStringLiteral("n:7"));
    EXPECT_EQ(cella(book, col("CodPagam"), 8), QStringLiteral("s:RB"));
}

} // namespace
