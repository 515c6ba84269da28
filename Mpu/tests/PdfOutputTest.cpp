/*
 * Prints a 70-row register through Mpu into a PDF, reads the text back and compares it column for
 * column. The header is printed once before the document is opened and must return on each page,
 * with the page number on the last line. Expected rows come from rigaAttesa, which formats with
 * plain string and integer operations, so an error in Mpu's masks cannot hide in both sides.
 * pageLines strips the page margin from what was read, so that both sides start at the same
 * column.
 */
#include "Mpu/Mpu.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/ScriptedDialogs.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using mpu_test::FakeHost;
using mpu_test::ScriptedOutput;

// Lines of a page without trailing blanks and without the indentation they all share, so that a page compares
// column for column with the pictures that printed it.
QStringList pageLines(const QString& page) {
    QStringList lines = page.split(u'\n');
    for (QString& l : lines)
        l = l.remove(QRegularExpression(QStringLiteral("\\s+$")));
    while (!lines.isEmpty() && lines.front().isEmpty())
        lines.pop_front();
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    // -1 means that no line with text has been seen yet. Empty lines are skipped, since their
    // length of 0 would cancel the common indentation.
    qsizetype indent = -1;
    for (const QString& l : lines) {
        if (l.isEmpty())
            continue;
        const qsizetype lead = l.size() - QString(l).remove(QRegularExpression(QStringLiteral("^\\s+"))).size();
        indent = indent < 0 ? lead : std::min(indent, lead);
    }
    for (QString& l : lines)
        l = l.mid(std::max<qsizetype>(indent, 0));
    return lines;
}

// A row of "#### $$$$$$$$$$$$$$$$$$$$$$ ##.###.###,###" written out by hand: the number right-aligned before its sign
// place, the text padded to its run, the amount in cents with "." thousands, "," decimals and its sign last.
QString rigaAttesa(int numero, const QString& testo, qint64 centesimi) {
    const qint64 assoluto = std::abs(centesimi);
    QString intero = QString::number(assoluto / 100);
    // Works from the right and stops before position 0, so no point leads the number: 1234567 gets
    // points at 4 and then 1, giving 1.234.567.
    for (qsizetype i = intero.size() - 3; i > 0; i -= 3)
        intero.insert(i, u'.');
    const QString importo = intero + u',' + QString::number(assoluto % 100).rightJustified(2, u'0');
    const QString riga = QString::number(numero).rightJustified(3) + QStringLiteral("  ") + testo.leftJustified(22) +
                         u' ' + importo.rightJustified(13) + (centesimi < 0 ? QStringLiteral("-") : QString());
    // Drops the padding at the end, as pageLines does for the lines read back.
    return QString(riga).remove(QRegularExpression(QStringLiteral("\\s+$")));
}

class PdfOutput : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeHost host;
    QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    ScriptedOutput output{mpu_test::pdfChoice(pdf)};
    testing_support::ScriptedDialogs dialogs;

    void SetUp() override { host.documenti = dir.path(); }
    void open(Mpu& job) {
        // Keeps the finished file from being opened or asked about.
        job.setNonAproPdf(true);
        ASSERT_TRUE(job.ConfermaStampa(false, &host));
    }
};

TEST_F(PdfOutput, PagesReadBackColumnForColumnWithHeaderReplayAndPageNumbers) {
    Mpu job;
    open(job);
    job.setNumerazionePagine(true);
    job.LpFont(12);
    // Lines printed while this is on form the header repeated on each page, so it is switched off
    // before the rows.
    job.setSettaIntestazione(true);
    job.ValoreCampo(1, QStringLiteral("Registro IVA vendite"));
    job.ValoreCampo(2, 2026);
    job.MPUVP(QStringLiteral("$$$$$$$$$$$$$$$$$$$$$$$$ anno ####,"));
    job.MPUVP(QStringLiteral("Num. Descrizione                    Importo"));
    job.setSettaIntestazione(false);
    job.Apri();

    const QString row = QStringLiteral("#### $$$$$$$$$$$$$$$$$$$$$$ ##.###.###,###");
    QStringList expected;
    const int rows = 70;
    for (int i = 1; i <= rows; ++i) {
        // Row 7 carries mask characters in its text, which must be printed as they are.
        const QString descr = i == 7 ? QStringLiteral("Art. #12 da $5 a §3") : QStringLiteral("Riga %1").arg(i);
        const double amount = i * 1234.505 * (i % 3 == 0 ? -1 : 1);
        // One line in two pieces; each piece takes its values from position 1.
        job.ValoreCampo(1, i);
        job.ValoreCampo(2, descr);
        // The first 28 characters cover number, text and the blank after it; false keeps the line
        // open for the amount.
        job.MPUVP(row.left(28), 0, 0, false);
        job.ValoreCampo(1, amount);
        job.MPUVP(row.mid(28));
        // i × 1234,505 in thousandths, rounded half away from zero to cents.
        const qint64 millesimi = qint64(i) * 1234505;
        // Row 1: 1234505 + 5, divided by 10, is 123451, printed 1.234,51. Row 3 gives 370352 and
        // then its sign, 3.703,52-. Applying the sign last makes halves round away from zero.
        expected << rigaAttesa(i, descr, (millesimi + 5) / 10 * (i % 3 == 0 ? -1 : 1));
    }
    job.EndDoc();

    const QStringList pages = mpu_test::pdfPages(pdf);
    ASSERT_GE(pages.size(), 2);
    // Runs on across pages, so a lost, repeated or swapped row at a page break shows up.
    int next = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList lines = pageLines(pages.at(p));
        ASSERT_GE(lines.size(), 4) << p;
        EXPECT_EQ(lines.at(0), QStringLiteral("Registro IVA vendite     anno 2026")) << "page " << p + 1;
        EXPECT_EQ(lines.at(1), QStringLiteral("Num. Descrizione                    Importo"));
        EXPECT_EQ(lines.back().trimmed(), QStringLiteral("Pag. %1").arg(p + 1));
        // Skips the two header lines and the page number at the end.
        for (int l = 2; l < lines.size() - 1; ++l) {
            if (lines.at(l).isEmpty())
                continue;
            ASSERT_LT(next, expected.size());
            EXPECT_EQ(lines.at(l), expected.at(next)) << "page " << p + 1 << " line " << l;
            ++next;
        }
    }
    EXPECT_EQ(next, rows);
}

} // namespace
