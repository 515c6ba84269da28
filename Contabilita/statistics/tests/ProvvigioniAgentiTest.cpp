// The agent's commissions: the rounding of a row's commission, and the print read back from the PDF with the
// documents of the counted types, their rows and totals.
#include "Contabilita/statistics/ProvvigioniAgenti.h"

#include "Contabilita/doclists/tests/RigheLette.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/items/tests/DittaAperta.h"

namespace {

using namespace statistics;

// The parsed value is taken without a check, so pass only literals that are valid amounts.
Money m(const char* t) {
    return *Money::parse(QString::fromLatin1(t));
}

TEST(Provvigione, IsRoundedToTheCentHalfAwayFromZero) {
    // Operands are text, so no binary fraction gets in before the rounding. 10.10 at 5% is 0.505
    // and gives 0.51, with the sign kept for the negative; 10.05 gives 0.5025, hence 0.50. The
    // small amounts catch a rounding done in two steps: 0.0099 at 50.5% is 0.0049995 and must give
    // 0.00, while passing through four decimals would make it 0.0050 and then 0.01.
    const struct {
        const char *importo, *percentuale, *attesa;
    } casi[] = {
        {"10.10", "5", "0.51"}, {"-10.10", "5", "-0.51"}, {"10.05", "5", "0.50"},
        {"0.099", "5", "0.00"}, {"0.1", "5", "0.01"},     {"1234567.89", "3", "37037.04"},
        {"19.99", "0", "0"},    {"10.10", "2.5", "0.25"}, {"0.0099", "50.5", "0.00"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(Provvigione(m(c.importo), m(c.percentuale)), m(c.attesa)) << c.importo << " at " << c.percentuale;
}

// Prints the commissions of a small company to a PDF and reads the lines back. Tests vary the
// selection or add rows, then compare the returned totals and the printed text.
class Provvigioni : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        // The rows below are written with the year 2024 spelled out, so they are found only while
        // anno is 2024.
        ge.Anno = anno;
        ge.DittaCorrente = QStringLiteral("Ditta di prova");
        // Agent A1: an invoice with a text row and a row with an amount and no quantity, an accompanying invoice; a
        // delivery note, a receipt, another agent's invoice and one of the year before do not count.
        esegui({
            "INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP) VALUES ('FT', 'FATTURA', 'C'), ('FA', 'FATTACC', 'C'), "
            "('DT', 'BOLLA', 'C'), ('SC', 'SCONTRINOSCARICO', 'C')",
            "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C1', 'C', 'Rossi Srl')",
            "INSERT INTO FattureCli (Anno, TipoDoc, NumDoc, Dt, CFP, CliFor, Agente) VALUES "
            "(2024, 'FT', 4, '2024-02-01', 'C', 'C1', 'A1'), (2024, 'FA', 2, '2024-01-20', 'C', 'C9', 'A1'), "
            "(2024, 'DT', 1, '2024-02-02', 'C', 'C1', 'A1'), (2024, 'SC', 1, '2024-02-03', 'C', 'C1', 'A1'), "
            "(2024, 'FT', 5, '2024-02-04', 'C', 'C1', 'A2'), (2023, 'FT', 4, '2023-12-01', 'C', 'C1', 'A1')",
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, CodiceRiga, Descrizione, Quantita, Importo, Prov) "
            "VALUES ('FT', 4, 2024, 10, 'P1', 'Farina', 2, 10.10, 5), "
            "('FT', 4, 2024, 20, '', 'nota', 0, 0, 0), "
            "('FT', 4, 2024, 30, 'TR', 'Trasporto', 0, 10.05, 5), "
            "('FA', 2, 2024, 10, 'P2', 'Zucchero', 1, -10.10, 5), "
            "('DT', 1, 2024, 10, 'P1', 'Farina', 1, 100, 5), ('SC', 1, 2024, 10, 'P1', 'Farina', 1, 100, 5), "
            "('FT', 5, 2024, 10, 'P1', 'Farina', 1, 100, 5), ('FT', 4, 2023, 10, 'P1', 'Farina', 1, 100, 5)",
        });
    }
    // Runs the whole print for one selection and returns its lines; tot is overwritten at each
    // call. The job must be confirmed before the rows are printed and closed with EndDoc before
    // the PDF is read.
    QStringList stampa(const SelezioneProvvigioni& s, TotaliProvvigioni* tot) {
        const QString pdf = company.workDir() + QStringLiteral("/provvigioni.pdf");
        // A test may print twice to the same path; removing the file first keeps the second
        // reading from finding the first print.
        QFile::remove(pdf);
        mpu_test::PdfJob job(pdf);
        EXPECT_TRUE(job.job.ConfermaStampa(false, &job.host));
        *tot = StampaProvvigioni(ge, *db, s, items::MaschereDa(QString(), QString()).Quantita, job.job);
        job.job.EndDoc();
        // The rules are wider than a portrait page: any run of dashes stands for one.
        QStringList linee = doclists_test::lineePiegate(doclists_test::righeStampa(pdf));
        for (QString& l : linee)
            if (l.count(u'-') == l.size())
                l = QStringLiteral("-");
        return linee;
    }
    // The values are given by position, so they must follow the order of the members of
    // SelezioneProvvigioni. The dates cover the whole year; tests change the agent on the returned
    // copy.
    SelezioneProvvigioni selezione(bool dettaglio) {
        return {QStringLiteral("A1"),
                QStringLiteral("Mario Bianchi"),
                anno,
                QDate(anno, 1, 1),
                QDate(anno, 12, 31),
                dettaglio};
    }
};

// Turnover is 10.10 - 10.10 + 10.05 = 10.05 over the two counted documents. The text row leaves no
// line in the detail, and C9 prints as a bare code because only C1 has an account with a name.
TEST_F(Provvigioni, EachDocumentSumsItsRowsCommissionsAsRoundedAndTheTypesComeInOrder) {
    TotaliProvvigioni tot;
    const QStringList linee = stampa(selezione(true), &tot);
    EXPECT_EQ(tot.documenti, 2);
    EXPECT_EQ(tot.Fatturato, m("10.05"));
    EXPECT_EQ(tot.Provvigione, m("0.50")) << "0.51 - 0.51 + 0.50";
    const QString testo = linee.join(u'\n');
    const QStringList attese{
        "FA - 2 - 20/01/2024 - C9",
        "P2 Zucchero 1,000 10,10- 5,00 0,51-",
        "totale documento 10,10- 0,51-",
        "FT - 4 - 01/02/2024 - C1 Rossi Srl",
        "P1 Farina 2,000 10,10 5,00 0,51",
        "TR Trasporto 0,000 10,05 5,00 0,50",
        "totale documento 20,15 1,01",
        QStringLiteral("-"),
        "totale fatturato 10,05 totale provvigioni 0,50",
        QStringLiteral("-"),
    };
    // Compares from the first document to the end of the print, so an extra line after the closing
    // rule fails too; the heading above is left to the separate check below.
    const qsizetype inizio = linee.indexOf(attese[0]);
    ASSERT_GE(inizio, 0) << testo.toStdString();
    EXPECT_EQ(linee.mid(inizio), attese) << testo.toStdString();
    EXPECT_TRUE(linee.contains(QStringLiteral("Fatturato e provvigioni Agente A1 Mario Bianchi dal 01.01.24 al "
                                              "31.12.24 anno 2024")))
        << testo.toStdString();
}

TEST_F(Provvigioni, WithoutDetailOnlyTheDocumentsAndWithoutDocumentsTheZeroTotals) {
    TotaliProvvigioni tot;
    QStringList linee = stampa(selezione(false), &tot);
    // Farina appears only in item rows, so its absence shows that the detail is off, while the
    // document total still sums those same rows.
    EXPECT_FALSE(linee.join(u'\n').contains(QStringLiteral("Farina")));
    EXPECT_TRUE(linee.contains(QStringLiteral("totale documento 20,15 1,01")));
    SelezioneProvvigioni s = selezione(false);
    s.Agente = QStringLiteral("A9");
    linee = stampa(s, &tot);
    EXPECT_EQ(tot.documenti, 0);
    // Looks at the last four lines only: with no documents the column titles are followed directly
    // by the rule and the zero totals.
    EXPECT_EQ(linee.mid(linee.size() - 4),
              (QStringList{"tipo-n.fatt.-data-cliente fatturato provvigione", QStringLiteral("-"),
                           "totale fatturato 0,00 totale provvigioni 0,00", QStringLiteral("-")}));
}

TEST_F(Provvigioni, AmountsAndTotalsOfTensOfMillionsPrintWhole) {
    // Positions 40 and 50 follow the three rows already in invoice 4. Each new row earns
    // 45,000,000 x 5% = 2,250,000, so the document goes from 20.15 and 1.01 to 90,000,020.15 and
    // 4,500,001.01.
    esegui({"INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Posi, CodiceRiga, Descrizione, Quantita, Importo, "
            "Prov) VALUES ('FT', 4, 2024, 40, 'P3', 'Grano', 1, 45000000, 5), "
            "('FT', 4, 2024, 50, 'P4', 'Orzo', 1, 45000000, 5)"});
    TotaliProvvigioni tot;
    const QStringList linee = stampa(selezione(true), &tot);
    // Each entry must equal a whole printed line, so a digit cut off by a narrow column makes it
    // fail.
    for (const char* riga :
         {"P3 Grano 1,000 45.000.000,00 5,00 2.250.000,00", "totale documento 90.000.020,15 4.500.001,01",
          "totale fatturato 90.000.010,05 totale provvigioni 4.500.000,50"})
        EXPECT_TRUE(linee.contains(QString::fromLatin1(riga))) << riga << "\n" << linee.join(u'\n').toStdString();
}

} // namespace
