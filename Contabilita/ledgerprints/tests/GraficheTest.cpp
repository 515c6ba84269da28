// The graphic forms of the ledger prints on the shipped layout templates, read back with pdftotext: the same figures
// as the text prints, the page breaks with their continuation, the VAT rows of the journal by entry.
#include "Contabilita/labels/tests/ParolePdf.h"
#include "Contabilita/ledgerprints/ArticoliContabili.h"
#include "Contabilita/ledgerprints/MovimentiPerConto.h"
#include "Contabilita/ledgerprints/tests/AnnoContabile.h"

#include <QFile>
#include <algorithm>

namespace {

using namespace ledgerprints;
using ledgerprints_test::AnnoContabile;
using ledgerprints_test::M;

// Compares the template-based ledger prints with the text prints of the same data. A test computes
// or selects the figures once, prints them in both forms to PDF, extracts the lines and compares
// the sorted lists of amounts, so layout and order do not matter but a lost, doubled or altered
// figure does. Totals and single rows are also set against sums taken from the journal, so that an
// error common to both forms is caught too. Further tests cover page breaks, bookmarks, VAT rows
// and an absent template.
class Grafiche : public AnnoContabile {
protected:
    // Every amount of a print, sorted; zeros left out where one form prints them and the other leaves them blank.
    static std::vector<Money> cifre(const QStringList& righe, bool senzaZeri = false) {
        // The amounts of all lines are gathered and sorted into one list. Equal lists mean the
        // same figures the same number of times, wherever each form places them; a figure standing
        // in the wrong column goes unnoticed here and needs a check on its row.
        std::vector<Money> tutte;
        for (const QString& r : righe)
            for (Money v : importi(r))
                if (!senzaZeri || v != Money())
                    tutte.push_back(v);
        std::sort(tutte.begin(), tutte.end());
        return tutte;
    }
    // The graphic print's lines: a finer pitch keeps fields that stand close apart.
    static QStringList righeGrafiche(const Pdf& pdf) { return pdf.righe(24); }
    static QStringList pagine(const Pdf& pdf) { return mpu_test::pdfPages(pdf.file, 3); }
};

TEST_F(Grafiche, TheTrialBalanceOnItsTemplateHasTheFiguresOfTheTextPrint) {
    OpzioniBilancio o = opzioni();
    o.StampoCliFor = true;
    o.EscludoNonMovimentati = true;
    // One computed balance feeds both prints, so a difference between them can only arise in the
    // printing.
    const BilancioVerifica b = calcolaVerifica(ge, *db, o);
    Pdf testo(*this, "verifica-testo");
    stampaVerifica(ge, testo.job.job, b, o, {});
    Pdf grafica(*this, "verifica-grafica");
    ASSERT_TRUE(stampaVerificaGrafica(ge, grafica.job.job, b, o, {}, 0));

    const QStringList righe = righeGrafiche(grafica);
    const std::vector<Money> attese = cifre(testo.righe());
    // Two empty lists would also be equal, so the comparison counts only once enough amounts have
    // been read.
    ASSERT_GT(attese.size(), 30u);
    EXPECT_EQ(cifre(righe), attese);
    const Somme giornale = sommaGiornale(2024);
    // The totals row has four amounts. The second and third are the year's debit and credit, the
    // last their difference; the size is asserted first because the indexes rely on it.
    const std::vector<Money> tot = importi(primaRiga(righe, QStringLiteral("TOTALI")));
    ASSERT_EQ(tot.size(), 4u);
    EXPECT_EQ(tot[1], giornale.dare);
    EXPECT_EQ(tot[2], giornale.avere);
    EXPECT_EQ(tot[3], giornale.dare - giornale.avere);
    const std::vector<Money> rossi = importi(primaRiga(righe, QStringLiteral("C1 Rossi Srl")));
    ASSERT_EQ(rossi.size(), 4u) << "a customer under its collective account";
    // Customer lines are stored in the journal with CFP 'C' and the customer's own code as Conto,
    // hence the two conditions.
    EXPECT_EQ(rossi[1], sommaGiornale(2024, QStringLiteral("m.CFP = 'C' AND m.Conto = 'C1'")).dare);
    const QString tutto = righe.join(u'\n').simplified();
    EXPECT_TRUE(tutto.contains(QStringLiteral("BILANCIO DI VERIFICA"))) << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("VELPINO SRL")));
    EXPECT_TRUE(tutto.contains(QStringLiteral("Saldo iniziale")));
}

TEST_F(Grafiche, AnAccountLongerThanAPageGoesOnUnderARepeatedHeaderWithItsOwnPageNumbers) {
    OpzioniMovimenti o;
    o.Anno = 2024;
    o.DaConto = QStringLiteral("01.01");
    o.AaConto = QStringLiteral("02.01");
    // Starting in April leaves entries before the period, so each block has earlier sums to print
    // at its head.
    o.DaDt = QDate(2024, 4, 1);
    o.AaDt = QDate(2024, 12, 31);
    o.SaldoProgr = true; // the text print's running balance, which the graphic form always shows
    Pdf testo(*this, "movimenti-testo");
    stampaMovimenti(ge, *db, testo.job.job, o);
    Pdf grafica(*this, "movimenti-grafica");
    ASSERT_TRUE(stampaMovimentiGrafica(ge, *db, grafica.job.job, o, 0));

    const std::vector<Money> attese = cifre(testo.righe());
    ASSERT_GT(attese.size(), 100u);
    EXPECT_EQ(cifre(righeGrafiche(grafica)), attese);

    // Cassa and Banca each run over two pages, each from a page numbered 1.
    const QStringList p = pagine(grafica);
    // Four pages for a range that holds more than two codes: those without lines in the period
    // take up no page.
    ASSERT_EQ(p.size(), 4);
    const auto numeroPagina = [](const QString& pagina) {
        // Takes the digits after "Pag.", so "Pag. 2" gives 2. With no match the capture is empty
        // and toInt gives 0, which equals no expected number.
        static const QRegularExpression pag(QStringLiteral("Pag\\.\\s+(\\d+)"));
        return pag.match(pagina).captured(1).toInt();
    };
    // The expected page number on each sheet: it goes to 2 within an account and starts again from
    // 1 with the next.
    const int attesi[] = {1, 2, 1, 2};
    for (int i = 0; i < 4; ++i) {
        const QString pagina = p[i].simplified();
        EXPECT_EQ(numeroPagina(pagina), attesi[i]) << "page " << i + 1;
        EXPECT_TRUE(pagina.contains(i < 2 ? QStringLiteral("01.01 Cassa") : QStringLiteral("01.03 Banca")));
        // The note announcing a following page belongs on page 1 of each account and must not
        // appear on its last page.
        EXPECT_EQ(pagina.contains(QStringLiteral("segue su pagina successiva")), attesi[i] == 1) << "page " << i + 1;
        EXPECT_EQ(pagina.contains(QStringLiteral("totali periodo precedente")), attesi[i] == 1)
            << "the sums before the period head the block's first page only";
    }
    // Outline entries are read as title, @ and page, and the two leading blanks mark an entry
    // nested under the summary.
    const QStringList indice = mpu_test::pdfOutline(grafica.file);
    EXPECT_TRUE(indice.contains(QStringLiteral("Sommario Conti@1")));
    EXPECT_TRUE(indice.contains(QStringLiteral("  01.01 Cassa (2024)@2"))) << indice.join(u',').toStdString();
    EXPECT_TRUE(indice.contains(QStringLiteral("  01.03 Banca (2024)@3")));

    // The last figures of Cassa are its balance at the end of the period, as the journal has it.
    const Somme anno = sommaGiornale(2024, QStringLiteral("m.Conto = '01.01'"));
    // Looked for on the second sheet, where the block of the first account ends.
    const std::vector<Money> al = importi(primaRiga(p[1].split(u'\n'), QStringLiteral("totali al 31/12/24")));
    ASSERT_EQ(al.size(), 3u);
    // The period closes on 31 December, so the balance at its end is that of the whole year:
    // opening plus debits minus credits, including what came before April.
    EXPECT_EQ(al[2], anno.apertura + anno.dare - anno.avere);
}

// A row's field of two lines, the entry's reason over its line's text: the second clear of the first.
TEST_F(Grafiche, TheLinesOfAMovementsFieldsPrintOneUnderTheOtherWithoutTouching) {
    OpzioniMovimenti o;
    o.Anno = 2024;
    o.DaConto = o.AaConto = QStringLiteral("01.01");
    // The month starts on 1 January, the day of the opening entry, so that entry's line is among
    // those printed.
    o.DaDt = QDate(2024, 1, 1);
    o.AaDt = QDate(2024, 1, 31);
    Pdf grafica(*this, "movimenti-righe");
    ASSERT_TRUE(stampaMovimentiGrafica(ge, *db, grafica.job.job, o, 0));
    // The word positions are compared, not the text, because overlapping lines would still extract
    // as correct words.
    labels_test::unaSottoLAltra(labels_test::parole(grafica.file), {QStringLiteral("APE"), QStringLiteral("riga")});
}

TEST_F(Grafiche, TheSituationAndTheComparisonOnTheirTemplatesHaveTheFiguresOfTheTextPrints) {
    const OpzioniBilancio o = opzioni();
    const Situazione st = calcolaSituazione(ge, *db, o);
    Pdf testo(*this, "situazione-testo");
    stampaSituazione(ge, testo.job.job, st, o, {});
    Pdf grafica(*this, "situazione-grafica");
    ASSERT_TRUE(stampaSituazioneGrafica(ge, grafica.job.job, st, o, {}, 0));
    EXPECT_EQ(cifre(righeGrafiche(grafica)), cifre(testo.righe()));
    const QStringList p = pagine(grafica);
    ASSERT_EQ(p.size(), 2) << "the balance sheet starts a page of its own";
    const QString costi = p[0].simplified();
    const QString patrimoniale = p[1].simplified();
    EXPECT_TRUE(costi.contains(QStringLiteral("SITUAZIONE COSTI E RICAVI")));
    EXPECT_TRUE(costi.contains(QStringLiteral("*60.02 Spese varie 50,00"))) << "the adjustment row";
    // A positive result is a loss here, and the next check needs one, since it looks for the loss
    // heading.
    const Money perdita = st.costiRicavi.risultato();
    ASSERT_GT(perdita, Money());
    // From the heading to the end of the page only the loss itself may remain. Were the heading
    // not there, indexOf would give -1, mid would return the whole page, and its many amounts
    // would not match.
    EXPECT_EQ(importi(costi.mid(costi.indexOf(QStringLiteral("PERDITA DI ESERCIZIO")))), std::vector<Money>{perdita});
    EXPECT_TRUE(patrimoniale.contains(QStringLiteral("SITUAZIONE PATRIMONIALE")));
    // The balance sheet is the second sheet but is numbered from 1 again.
    EXPECT_TRUE(patrimoniale.contains(QStringLiteral("Pag. 1")));

    // Period B the first nine months: deviations the text print's percentage column can hold.
    OpzioniBilancio c = opzioni();
    // Both periods lie in 2024, the second being its first nine months.
    c.AnnoPrec = 2024;
    c.DaDtAP = QDate(2024, 1, 1);
    c.AaDtAP = QDate(2024, 9, 30);
    const Confronto confronto = calcolaConfronto(ge, *db, c);
    Pdf testoC(*this, "confronto-testo", true);
    stampaConfronto(ge, testoC.job.job, confronto, c);
    Pdf graficaC(*this, "confronto-grafica");
    ASSERT_TRUE(stampaConfrontoGrafica(ge, graficaC.job.job, confronto, c, {}, 0));
    // The graphic rows leave a percentage of 0 blank.
    EXPECT_EQ(cifre(righeGrafiche(graficaC), true), cifre(testoC.righe(), true));
}

TEST_F(Grafiche, TheJournalByEntryShowsVatRowsOnlyOnItsTemplateAndWhenAsked) {
    db->Execute(QStringLiteral("INSERT INTO CodiciIva (Cod, Descrizione) VALUES ('22', 'Iva 22%')"));
    // Turns the second line of entry 2 into a VAT row, 100 taxable and 22 tax. The row's debit and
    // credit are untouched, so the totals stay as they were.
    db->Execute(QStringLiteral("UPDATE Movimenti SET TipoRiga = 3, CodIva = '22', Imponibile = 100, Iva = 22 "
                               "WHERE Anno = 2024 AND NumDoc = 2 AND Posi = 2"));
    OpzioniArticoli o;
    o.Anno = 2024;
    o.DaArticolo = 1;
    o.AaArticolo = 400;
    Pdf testo(*this, "articoli-testo");
    o.AncheImpIva = true;
    // Printed with the VAT option on, to show that the text form ignores it. Its totals then serve
    // as the reference for both graphic prints.
    const TotaliArticoli t = stampaArticoli(ge, *db, testo.job.job, o);
    EXPECT_FALSE(testo.righe().join(u'\n').contains(QStringLiteral("(imp ")));
    // The same entries are printed without and with the VAT rows; only the two VAT texts may
    // differ, never the totals.
    for (bool iva : {false, true}) {
        o.AncheImpIva = iva;
        Pdf grafica(*this, iva ? "articoli-iva" : "articoli");
        const auto g = stampaArticoliGrafica(ge, *db, grafica.job.job, o, 0);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->dare, t.dare);
        EXPECT_EQ(g->avere, t.avere);
        const QStringList righe = righeGrafiche(grafica);
        // The totals stand on the last line that holds anything, so blank lines are filtered out
        // before taking it.
        const std::vector<Money> tot = importi(righe.filter(QRegularExpression(QStringLiteral("\\S"))).last());
        // On failure only the last 500 characters are shown, the part of the print where the
        // totals should be.
        ASSERT_EQ(tot.size(), 2u) << righe.join(u'\n').right(500).toStdString();
        EXPECT_EQ(tot[0], t.dare);
        EXPECT_EQ(tot[1], t.avere);
        const QString tutto = righe.join(u'\n').simplified();
        EXPECT_TRUE(tutto.contains(QStringLiteral("Art.2 del")));
        EXPECT_EQ(tutto.contains(QStringLiteral("22 Iva 22%")), iva);
        // The detail shows the values set above, 100,00 and 22,00, and must be absent when the
        // option is off.
        EXPECT_EQ(tutto.contains(QStringLiteral("(imp 100,00 iva 22,00)")), iva) << tutto.toStdString();
    }
}

TEST_F(Grafiche, WithoutItsTemplateAGraphicPrintPrintsNothing) {
    // The removal is asserted, because it also proves that the template was there under this name
    // and that the refusal below comes from its absence.
    ASSERT_TRUE(QFile::remove(company.iniDir() + QStringLiteral("/KjBV.mod")));
    const OpzioniBilancio o = opzioni();
    Pdf grafica(*this, "senza-modello");
    dialogs.expectMessage(QStringLiteral("impossibile leggere modello"));
    // The refusal is reported twice: a message to the user, queued above, and false to the caller.
    EXPECT_FALSE(stampaVerificaGrafica(ge, grafica.job.job, calcolaVerifica(ge, *db, o), o, {}, 0));
    // Failing to read the template must come before any output, so not even an empty PDF is left
    // behind.
    EXPECT_FALSE(QFile::exists(grafica.file));
}

} // namespace
