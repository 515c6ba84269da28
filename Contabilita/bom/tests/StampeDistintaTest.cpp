// The bill-of-materials prints on the three-level bill, read back from their PDFs.
#include "Contabilita/bom/StampeDistinta.h"

#include "Contabilita/bom/tests/TreLivelli.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Mpu/tests/PrintTestSupport.h"

#include <QRegularExpression>

namespace {

using bom_test::M;

// Prints the bill, the requirements and the where-used list to a PDF and checks the text extracted
// from it. A test confirms the job, calls the print function, and only then reads the file back
// through righe. Both sides share the path held in pdf. Since blanks are collapsed, the checks
// depend on the order of lines and fields, not on column positions.
class Stampe : public bom_test::TreLivelli {
protected:
    void SetUp() override {
        // The base set-up comes first because it prepares the company whose working folder and
        // name are used next.
        TreLivelli::SetUp();
        ge.DittaCorrente = QStringLiteral("DITTA DI PROVA");
        pdf = company.workDir() + QStringLiteral("/stampa.pdf");
    }
    // The lines of every page, blanks collapsed, empty lines dropped.
    QStringList righe() {
        QStringList out;
        for (const QString& pagina : mpu_test::pdfPages(pdf, 4.2))
            for (const QString& r : pagina.split(u'\n'))
                if (!r.simplified().isEmpty())
                    out << r.simplified();
        return out;
    }
    // The lines that begin with `inizio`.
    QStringList conInizio(const QStringList& tutte, const QString& inizio) {
        QStringList out;
        for (const QString& r : tutte)
            if (r.startsWith(inizio))
                out << r;
        return out;
    }
    const items::Maschere maschere = items::MaschereDa(QStringLiteral("####"), QStringLiteral("###"));
    QString pdf;
};

TEST_F(Stampe, TheBillPrintsEveryLevelWithQuantitiesPerUnitAndTheTotalCost) {
    carico("X", "1", "0.5");
    carico("B", "1", "2");
    // A cost of 99 on the semi-finished items would swell the total if their own cost were
    // counted; their rows must print no cost at all.
    esegui({"UPDATE CodiciRiga SET CostoDigitato = 99 WHERE Cod IN ('A', 'C')"});
    mpu_test::PdfJob job(pdf);
    ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
    bom::OpzioniStampaDistinta o;
    o.Cod = QStringLiteral("P");
    o.TuttiLivelli = true;
    o.Costi = true;
    const bom::EsitoStampa e = bom::StampaDistinta(ge, *db, job.job, maschere, o);
    EXPECT_EQ(e.troppiLivelli, 0);
    const QStringList t = righe();
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.join(u'\n').contains(QStringLiteral("Distinta base tutti i livelli P Prodotto finito tutti i "
                                                      "livelli")))
        << t.join(u'\n').toStdString();
    // Level, position, component, description with note and storage position, unit, DB, quantity per unit of the
    // bill's item, per unit of P, cost; the fields after the description stand on its last line.
    const QStringList attese{
        "1 10 A Semilavorato A PZ DB 2,000 2,000",      "2 10 X Vite X S2 NR 4,000 8,000 4,00",
        "2 20 C Semilavorato C PZ DB 0,500 1,000",      "3 10 X Vite X S2 NR 2,000 2,000 1,00",
        "1 20 B Parte B nota B S1 PZ 3,000 3,000 6,00", "1 30 X Vite X S2 NR 1,000 1,000 0,50",
    };
    QStringList trovate;
    // One printed row can span several lines, so lines that do not start a new row are joined to
    // the previous one. The first line of equals signs after the rows ends the search; one before
    // them is passed over, since nothing has been collected yet.
    for (const QString& r : t) {
        if (r.startsWith(u'=') && !trovate.isEmpty())
            break;
        // A row begins with level, position and code; the pattern fits only this bill, with levels
        // 1 to 3, positions 10 to 30 and one-letter codes.
        if (QRegularExpression(QStringLiteral("^[123] [123]0 [ABCX] ")).match(r).hasMatch())
            trovate << r;
        else if (!trovate.isEmpty())
            trovate.back() += u' ' + r;
    }
    EXPECT_EQ(trovate, attese);
    const QStringList totale = conInizio(t, QStringLiteral("TOT.COSTO"));
    ASSERT_EQ(totale.size(), 1);
    EXPECT_EQ(mpu_test::printedAmounts(totale[0]), std::vector<Money>{M("11.5")})
        << "semi-finished rows are valued through their components only";
}

TEST_F(Stampe, RequirementsGroupedShowAComponentShortOnlyInTotal) {
    // Ten X do not cover 8 + 2 + 1 = 11, whereas five B cover the 3 needed. A and C have no load,
    // so they are short as well.
    carico("X", "10");
    carico("B", "5");
    bom::OpzioniFabbisogni o;
    o.Cod = QStringLiteral("P");
    o.Quantita = M("1");
    o.TuttiLivelli = true;
    o.SoloMancanti = true;
    o.Raggruppo = true;
    const bom::Fabbisogni f = bom::CalcolaFabbisogni(*db, anno, o);
    mpu_test::PdfJob job(pdf);
    ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
    bom::StampaFabbisogni(ge, *db, job.job, maschere, o, f);
    const QStringList t = righe();
    const QString testo = t.join(u'\n');
    EXPECT_TRUE(testo.contains(QStringLiteral("CALCOLO FABBISOGNI e MANCANTI con esplosione db a tutti i livelli")));
    // A, C and X are short; B is covered and left out.
    QStringList blocchi;
    // The pattern accepts B too, so a block printed for it by mistake would show up in the list.
    for (const QString& r : t)
        if (QRegularExpression(QStringLiteral("^[ABCX] ")).match(r).hasMatch())
            blocchi << r.section(u' ', 0, 0);
    EXPECT_EQ(blocchi, (QStringList{"A", "C", "X"}));
    // The leading newline ties the match to the start of a line; skipping it makes bloccoX[0] the
    // heading of X, and the amounts are then found at fixed offsets below it.
    const qsizetype x = testo.indexOf(QStringLiteral("\nX Vite X"));
    ASSERT_GE(x, 0);
    const QStringList bloccoX = testo.mid(x + 1).split(u'\n');
    EXPECT_EQ(mpu_test::printedAmounts(bloccoX[1]), std::vector<Money>{M("11")}) << bloccoX[1].toStdString();
    EXPECT_EQ(mpu_test::printedAmounts(bloccoX[3]), std::vector<Money>{M("10")}) << "availability";
    EXPECT_EQ(mpu_test::printedAmounts(bloccoX[4]), std::vector<Money>{M("1")}) << "short";
    // B in P would be a sixth line, but it goes with the omitted block.
    EXPECT_EQ(conInizio(t, QStringLiteral("entra in")).size(), 5) << "A in P, C in A, X in A, C and P";
}

TEST_F(Stampe, WhereUsedPrintsEveryBillOfTheComponent) {
    mpu_test::PdfJob job(pdf);
    ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
    bom::StampaImplosione(ge, *db, job.job, maschere, QStringLiteral("X"), bom::Implosione(*db, QStringLiteral("X")));
    const QStringList t = righe();
    EXPECT_TRUE(t.join(u'\n').contains(QStringLiteral("X Vite X NR")));
    QStringList usi;
    // X is left out of the pattern so that the heading of the component is not taken for a bill
    // that uses it.
    for (const QString& r : t)
        if (QRegularExpression(QStringLiteral("^[ACP] ")).match(r).hasMatch())
            usi << r;
    // The quantity is the one in each bill's own row, not multiplied through the levels: A shows
    // 4, although one P takes 8 X through it. The position follows.
    EXPECT_EQ(usi,
              (QStringList{"A Semilavorato A 4,000 10", "C Semilavorato C 2,000 10", "P Prodotto finito 1,000 30"}));
}

} // namespace
