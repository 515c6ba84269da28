// The movements per account over a period: the sums before it, the running balance and the totals printed and read
// back, the export re-read, the earlier years, against the journal summed in SQL.
#include "Contabilita/ledgerprints/MovimentiPerConto.h"
#include "Contabilita/ledgerprints/tests/AnnoContabile.h"
#include "Mpu/XlsCls.h"

#include <QFile>

namespace {

using namespace ledgerprints;
using ledgerprints_test::AnnoContabile;
using ledgerprints_test::M;

// Checks the movements per account on three levels: the blocks handed out one at a time by the
// reader, the printed PDF, and the exported CSV file. The reader gives a block for each code with
// lines in the period, holding the sums before it and a running balance per line; a loop calls it
// until it returns false. Expected values come from SQL sums over the same journal, so reader and
// print are measured against an independent calculation. The tests start from one account's
// options and widen or narrow them.
class Movimenti : public AnnoContabile {
protected:
    // The whole cell must be an amount; an empty or textual cell gives no value instead of zero.
    static std::optional<Money> cella(const QString& t) { return Money::parse(t); }
    // The default case: one account over 1 March to 31 October. The opening entry of 1 January
    // falls before it, so the sums before the period are not empty.
    OpzioniMovimenti cassa() const {
        OpzioniMovimenti o;
        o.Anno = 2024;
        o.DaConto = o.AaConto = QStringLiteral("01.01");
        o.DaDt = QDate(2024, 3, 1);
        o.AaDt = QDate(2024, 10, 31);
        return o;
    }
};

TEST_F(Movimenti, RunningBalanceStartsFromTheSumsBeforeThePeriod) {
    OpzioniMovimenti o = cassa();
    o.SaldoProgr = true;
    // The bound is strict: entries up to 29 February count as before the period, those of 1 March
    // do not.
    const Somme prima = sommaGiornale(2024, QStringLiteral("m.Conto = '01.01' AND a.Dt < ?"), {o.DaDt});
    // The day after the end is used with the same strict comparison, so 31 October is included.
    // Despite its name, the sum stops there and not at the end of the year.
    const Somme anno = sommaGiornale(2024, QStringLiteral("m.Conto = '01.01' AND a.Dt < ?"), {o.AaDt.addDays(1)});
    Pdf pdf(*this, "cassa");
    stampaMovimenti(ge, *db, pdf.job.job, o);
    const QStringList righe = pdf.righe();

    const std::vector<Money> prec = importi(primaRiga(righe, QStringLiteral("totali periodo precedente")));
    ASSERT_EQ(prec.size(), 3u);
    // sommaGiornale keeps the opening apart from the other debits, while the print adds the two,
    // so they are added here.
    EXPECT_EQ(prec[0], prima.apertura + prima.dare) << "the opening entry counts before the period";
    EXPECT_EQ(prec[1], prima.avere);
    const std::vector<Money> al = importi(primaRiga(righe, QStringLiteral("totali al 31/10/24")));
    ASSERT_EQ(al.size(), 3u);
    EXPECT_EQ(al[0], anno.apertura + anno.dare);
    EXPECT_EQ(al[1], anno.avere);
    EXPECT_EQ(al[2], anno.apertura + anno.dare - anno.avere);
    // The bar in the search text is needed: "totali periodo" alone would also match the row
    // "totali periodo precedente".
    const std::vector<Money> periodo = importi(primaRiga(righe, QStringLiteral("totali periodo |")));
    ASSERT_EQ(periodo.size(), 3u);
    // The three rows must tie together: debits before the period plus those within it give the
    // debits at its end.
    EXPECT_EQ(periodo[0] + prec[0], al[0]);

    // The last line's running balance is the balance at the end of the period.
    QString ultima;
    // A movement line has the column bars, is not a totals row and carries two amounts, its debit
    // or credit and the running balance. Each match overwrites the one before, so the last line
    // remains.
    for (const QString& r : righe)
        if (r.contains(u'|') && !r.contains(QStringLiteral("totali")) && importi(r).size() == 2)
            ultima = r;
    ASSERT_FALSE(ultima.isEmpty());
    EXPECT_EQ(importi(ultima).back(), al[2]);
    const QStringList indice = mpu_test::pdfOutline(pdf.file);
    EXPECT_TRUE(indice.contains(QStringLiteral("  01.01 Cassa@1"))) << indice.join(u',').toStdString();
}

TEST_F(Movimenti, ACodeWithoutLinesInThePeriodGetsNoBlockWhateverItSumsBeforeIt) {
    OpzioniMovimenti o = cassa();
    o.DaConto = QStringLiteral("02.02"); // the capital: the opening entry only
    o.AaConto = QStringLiteral("02.02");
    LettoreMovimenti l(ge, *db, o);
    BloccoConto b;
    // The account has an opening amount but nothing between March and October, so the reader ends
    // at once and gives no empty block.
    EXPECT_FALSE(l.prossimo(b));
    Pdf pdf(*this, "capitale");
    stampaMovimenti(ge, *db, pdf.job.job, o);
    EXPECT_TRUE(primaRiga(pdf.righe(), QStringLiteral("totali al")).isEmpty());

    // A period holding everything has no sums before it.
    o.DaDt = QDate(2024, 1, 1);
    // A second reader is built for the changed options, now from 1 January, which brings the
    // opening entry into the period.
    LettoreMovimenti tutto(ge, *db, o);
    ASSERT_TRUE(tutto.prossimo(b));
    // The same entry that counted as an earlier sum is now the block's single line, and must not
    // be counted in both places.
    EXPECT_FALSE(b.haPrecedenti());
    EXPECT_EQ(b.righe.size(), 1u);
}

// Over a range, the capital (the opening entry only, before the period) is left out, in the order by code and by
// description; every block starts from its own sums before the period.
TEST_F(Movimenti, OverARangeOnlyCodesWithLinesInThePeriodGetABlock) {
    const struct {
        bool perDescrizione;
        // The codes expected, in the order the reader gives them. The two lists hold the same five
        // codes; 02.02 is in neither.
        std::vector<QString> codici;
    } casi[] = {
        {false, {"01.01", "01.03", "60.01", "60.02", "70.01"}},
        {true, {"60.01", "01.03", "01.01", "60.02", "70.01"}}, // Acquisti, Banca, Cassa, ...
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.perDescrizione);
        OpzioniMovimenti o = cassa();
        // The bounds need not be existing codes. Compared as text, "01" sorts before "01.01" and
        // "99" after "70.01", so every account is in range.
        o.DaConto = QStringLiteral("01");
        o.AaConto = QStringLiteral("99");
        o.PerDescrizione = caso.perDescrizione;
        std::vector<QString> codici;
        BloccoConto b;
        // The same block variable is refilled at each step, so sums or lines left over from the
        // previous account would show up in the checks below.
        for (LettoreMovimenti l(ge, *db, o); l.prossimo(b);) {
            codici.push_back(b.cod);
            const Somme prima = sommaGiornale(2024, QStringLiteral("m.Conto = ? AND a.Dt < ?"), {b.cod, o.DaDt});
            EXPECT_EQ(b.precDare - b.precAvere, prima.saldo()) << b.cod.toStdString();
            ASSERT_FALSE(b.righe.empty()) << b.cod.toStdString();
            const RigaMovimento& r = b.righe.front();
            // The first line's balance must already include the earlier sums: they plus the line's
            // debit minus its credit.
            EXPECT_EQ(r.saldo, b.precDare - b.precAvere + r.dare - r.avere) << b.cod.toStdString();
        }
        EXPECT_EQ(codici, caso.codici);
    }
}

TEST_F(Movimenti, EarlierYearsGiveABlockPerYearOverItsOwnEntries) {
    OpzioniMovimenti o = cassa();
    // With earlier years on, the period set by cassa() no longer limits the lines: the 2024 block
    // below starts on 1 January and not on 1 March.
    o.AnniPrec = true;
    LettoreMovimenti l(ge, *db, o);
    BloccoConto b;
    ASSERT_TRUE(l.prossimo(b));
    EXPECT_EQ(b.anno, 2023);
    // A block's dates are those of its own first and last entries, so 2023 runs over two days
    // only.
    EXPECT_EQ(b.da, QDate(2023, 3, 1));
    EXPECT_EQ(b.aa, QDate(2023, 3, 2));
    EXPECT_EQ(b.righe.back().saldo, M("300"));
    ASSERT_TRUE(l.prossimo(b));
    // Years come oldest first, each as a block of its own for the same account.
    EXPECT_EQ(b.anno, 2024);
    EXPECT_EQ(b.da, QDate(2024, 1, 1));
    // The 300 left at the end of 2023 is not carried over; the first balance is the 1000 of the
    // opening entry alone.
    EXPECT_EQ(b.righe.front().saldo, M("1000")) << "a year starts from its own opening entry";
    EXPECT_FALSE(l.prossimo(b));
}

// A year of more lines than are put in order at once, their dates out of the entries' order: each block of the whole
// range, read in the order the lines lie in the file, is the one its code's own reading gives (along the index), every
// line in date and entry order with its running balance, and the period's totals are the journal's.
TEST_F(Movimenti, AYearOfManyLinesGivesEachCodeTheBlockItsOwnReadingGives) {
    // The bulk inserts go in as one transaction, committed before any reader is created.
    ge.E().BeginTrans();
    // Counts from 0 to 11 and so creates twelve accounts, 50.00 to 50.11.
    db->Execute(QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP, PatrEcon) WITH RECURSIVE n(i) AS (SELECT 0 "
                               "UNION ALL SELECT i + 1 FROM n WHERE i < 11) SELECT printf('50.%02d', i), 'Conto ' || "
                               "i, 'P', 0 FROM n"));
    // Ten thousand entries, numbered from 1000. The remainder by 366 keeps the dates within the
    // leap year 2024 while jumping about: entry 1000 falls 224 days after 1 January, on 12 August,
    // and entry 1001 only 91 days after, on 1 April.
    db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Causale) WITH RECURSIVE n(i) AS (SELECT 1000 "
                               "UNION ALL SELECT i + 1 FROM n WHERE i < 10999) SELECT 2024, i, date('2024-01-01', '+' "
                               "|| (i * 7919 % 366) || ' days'), 'V' FROM n"));
    // Two lines per entry, the first in debit and the second in credit for the same amount, on
    // neighbouring accounts. Entry 1000 gives 5001 % 12 = 9 and 5002 % 12 = 10, so 50.09 is
    // debited and 50.10 credited, each by 1000 % 97 + 1 = 31. The condition on NumDoc keeps the
    // fixture's own entries out.
    db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, Dt, Causale, Descrizione, CFP, Conto, "
                               "ImpoDare, ImpoAvere) SELECT a.Anno, a.NumDoc, k.p, a.Dt, 'V', 'riga', 'P', "
                               "printf('50.%02d', (a.NumDoc * 5 + k.p) % 12), CASE k.p WHEN 1 THEN a.NumDoc % 97 + 1 "
                               "ELSE 0 END, CASE k.p WHEN 2 THEN a.NumDoc % 97 + 1 ELSE 0 END FROM Articoli a, (SELECT "
                               "1 AS p UNION ALL SELECT 2) k WHERE a.NumDoc >= 1000"));
    ge.E().CommitTrans();
    OpzioniMovimenti o = cassa();
    o.DaConto = QStringLiteral("50.00");
    o.AaConto = QStringLiteral("50.99");
    std::vector<BloccoConto> tutti;
    BloccoConto b;
    // The blocks are copied into the list because b is refilled by the next call and used again
    // for the single readings below.
    for (LettoreMovimenti l(ge, *db, o); l.prossimo(b);)
        tutti.push_back(b);
    ASSERT_EQ(tutti.size(), 12u);
    size_t righe = 0;
    for (const BloccoConto& t : tutti) {
        SCOPED_TRACE(t.cod.toStdString());
        // Recomputed independently from the sums before the period, so an error in one line shows
        // at that line and not only at the end.
        Money saldo = t.precDare - t.precAvere;
        for (size_t i = 0; i < t.righe.size(); ++i) {
            const RigaMovimento& r = t.righe[i];
            if (i > 0) {
                // Pairs compare by date first and by entry number within a day. Equality is
                // allowed, since one entry may have several lines on an account.
                ASSERT_LE(std::pair(t.righe[i - 1].dt, t.righe[i - 1].numDoc), std::pair(r.dt, r.numDoc));
            }
            saldo += r.dare - r.avere;
            ASSERT_EQ(r.saldo, saldo) << "line " << i;
        }
        // The period as a half-open interval, from its first day up to but not including the day
        // after its last.
        const Somme periodo = sommaGiornale(2024, QStringLiteral("m.Conto = ? AND a.Dt >= ? AND a.Dt < ?"),
                                            {t.cod, o.DaDt, o.AaDt.addDays(1)});
        EXPECT_EQ(t.dare, periodo.dare);
        EXPECT_EQ(t.avere, periodo.avere);
        righe += t.righe.size();

        // A copy of the options narrowed to a single code; the rest stays equal so that the two
        // readings are comparable.
        OpzioniMovimenti uno = o;
        uno.DaConto = uno.AaConto = t.cod;
        LettoreMovimenti l(ge, *db, uno);
        ASSERT_TRUE(l.prossimo(b));
        EXPECT_EQ(b.cod, t.cod);
        EXPECT_EQ(b.precDare, t.precDare);
        EXPECT_EQ(b.precAvere, t.precAvere);
        // The sizes must agree before the loop below indexes both lists with the same position.
        ASSERT_EQ(b.righe.size(), t.righe.size());
        // Entry number and balance are enough: the balance accumulates, so a single different
        // amount changes it from that line on.
        for (size_t i = 0; i < t.righe.size(); ++i)
            ASSERT_EQ(std::pair(b.righe[i].numDoc, b.righe[i].saldo), std::pair(t.righe[i].numDoc, t.righe[i].saldo))
                << "line " << i;
        EXPECT_FALSE(l.prossimo(b));
    }
    // Makes sure the volume was really reached. Of 20000 lines inserted, those from March to
    // October are about two thirds.
    EXPECT_GT(righe, 10000u);
}

TEST_F(Movimenti, CategoryAndContraAccountOfALine) {
    // A balanced entry of 7.50. That amount is what the update below uses to find the debit line,
    // since the entry's number is not known here.
    articolo(2024, QDate(2024, 5, 5), {{"G", "P", "01.01", M("7.5"), {}}, {"G", "P", "70.02", {}, M("7.5")}});
    db->Execute(QStringLiteral("UPDATE Movimenti SET Categoria = 'K1', ContoControp = '70.02', DiversiControp = 1 "
                               "WHERE Anno = 2024 AND Conto = '01.01' AND ImpoDare = 7.5"));
    OpzioniMovimenti o = cassa();
    o.SoloCategoria = QStringLiteral("K1");
    LettoreMovimenti l(ge, *db, o);
    BloccoConto b;
    ASSERT_TRUE(l.prossimo(b));
    ASSERT_EQ(b.righe.size(), 1u);
    // The account does have earlier entries, but the category filter applies to the sums before
    // the period as well.
    EXPECT_FALSE(b.haPrecedenti()) << "other categories count nowhere";
    // The mark "+diversi" is added to the contra account when the line's DiversiControp is set.
    EXPECT_EQ(b.righe[0].controp, QStringLiteral("70.02+diversi"));
    // With no earlier sums the balance starts from zero, so the only line's debit is also its
    // balance.
    EXPECT_EQ(b.righe[0].saldo, M("7.5"));

    Pdf pdf(*this, "categoria");
    stampaMovimenti(ge, *db, pdf.job.job, o);
    EXPECT_FALSE(primaRiga(pdf.righe(), QStringLiteral("cat.K1")).isEmpty());
    // The contra account is the last column: once trailing blanks are trimmed, nothing but the
    // closing bar may follow it.
    EXPECT_TRUE(primaRiga(pdf.righe(), QStringLiteral("cat.K1")).trimmed().endsWith(QStringLiteral("70.02+diversi|")));
}

TEST_F(Movimenti, TheExportLeavesOutTheLinesBeforeThePeriodAndTheirSums) {
    // The name is given without an extension; the export adds .CSV, as the opening of the file
    // below shows.
    const QString file = company.workDir() + QStringLiteral("/movimenti");
    dialogs.expectSaveFile(file);
    dialogs.expectMessage(QStringLiteral("Esportazione completata"));
    const OpzioniMovimenti o = cassa();
    {
        // The exporter and its host exist only within this block, so both are gone before the file
        // is opened for reading.
        XlsCls xls(XlsCls::Modo::Csv);
        mpu_test::FakeHost host;
        xls.Apri(host);
        esportaMovimenti(ge, *db, xls, o);
    }
    QFile f(file + QStringLiteral(".CSV"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList righe = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // The heading must match as a whole line, which pins the names and the order of the columns.
    // indexOf gives -1 when it is not found.
    const qsizetype testa = righe.indexOf(
        QStringLiteral("conto;data;n.art;cau;descr.cau;descrizione;n.prot;n.fat;Dare;Avere;s.do progr;controp;"
                       "descrControp;categ;descr.categ;Commessa;Rif.Commessa"));
    // Greater than 0 and not just found, because the account's title is read from the line before
    // it.
    ASSERT_GT(testa, 0);
    EXPECT_TRUE(righe.value(testa - 1).startsWith(QStringLiteral("P 01.01 Cassa anno 2024")))
        << righe.value(testa - 1).toStdString();
    // In the printed form the sums before the period stand in a "totali" row; the export has no
    // such row at all.
    EXPECT_TRUE(righe.filter(QStringLiteral("totali")).isEmpty());
    const QStringList prima = righe.value(testa + 1).split(u';');
    ASSERT_GE(prima.size(), 11);
    // One of the two amount cells of a line is empty, so an unreadable cell counts as zero in the
    // subtraction.
    const auto importo = [](const QString& t) { return cella(t).value_or(Money()); };
    // Counting from 0, columns 8 and 9 are debit and credit and column 10 the running balance.
    EXPECT_EQ(importo(prima[10]), importo(prima[8]) - importo(prima[9])) << "the balance starts from 0";
    // Each amount stands in its own column, also in a CSV file: a debit line leaves the credit empty.
    const QStringList dare = righe.filter(QStringLiteral(";R;")).value(0).split(u';');
    ASSERT_GE(dare.size(), 11);
    EXPECT_NE(dare[8], QString());
    EXPECT_EQ(dare[9], QString());
    // The lines with the account's code are in running order, so the last one carries the final
    // balance.
    const QStringList ultima = righe.filter(QStringLiteral("01.01;")).last().split(u';');
    const Somme anno = sommaGiornale(2024, QStringLiteral("m.Conto = '01.01' AND a.Dt < ?"), {o.AaDt.addDays(1)});
    const Somme avanti = sommaGiornale(2024, QStringLiteral("m.Conto = '01.01' AND a.Dt < ?"), {o.DaDt});
    // The final balance is the movement of the period alone: the balance at 31 October minus that
    // before 1 March. In the print the earlier sums would be included.
    EXPECT_EQ(cella(ultima[10]), anno.saldo() - avanti.saldo());
}

} // namespace
