// The page frame of the product prints: a description longer than a page goes on over the next pages, each under
// its repeated top, after "segue su pagina successiva", with no line lost or printed twice.
#include "Contabilita/items/PaginaProdotti.h"
#include "testing/BuildPaths.h"

#include "Contabilita/items/tests/DittaAperta.h"
#include "Mpu/tests/PrintTestSupport.h"

#include <QFile>

namespace {

// The fixture adds nothing to DittaAperta and only gives the suite its name. Inside the unnamed
// namespace it hides nothing of the class under test, which the body spells as
// items::PaginaProdotti.
class PaginaProdotti : public items_test::DittaAperta {};

TEST_F(PaginaProdotti, ADescriptionLongerThanAPageGoesOnUnderTheRepeatedTop) {
    // apri below gets the bare file name, so the template is copied into the company's own ini
    // folder first.
    ASSERT_TRUE(QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KjXProd.mod"),
                            company.iniDir() + QStringLiteral("/KjXProd.mod")));
    const QString pdf = company.workDir() + QStringLiteral("/pagine.pdf");
    QStringList linee;
    // Padding to three digits keeps one line from being the start of another: unpadded, "linea 1"
    // would also be found inside "linea 10" and count as printed twice.
    for (int n = 1; n <= 400; ++n)
        linee << QStringLiteral("linea %1").arg(n, 3, 10, QLatin1Char('0'));
    int teste = 0;
    {
        // The block ends the job's life before the PDF is read back.
        mpu_test::PdfJob job(pdf);
        ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
        items::PaginaProdotti p(job.job, [&] {
            ++teste;
            job.job.Modello_StCampo(QStringLiteral("TITOLO"), QStringLiteral("Titolo di prova"));
        });
        ASSERT_TRUE(p.apri(ge, QStringLiteral("KjXProd.mod"), QStringLiteral("Prova")));
        // The first top is printed by apri itself, before any row.
        EXPECT_EQ(teste, 1);
        for (const QStringList& descrizione :
             {QStringList{QStringLiteral("prima")}, linee, QStringList{QStringLiteral("ultima")}}) {
            p.controllaPagina();
            p.descrizione(descrizione);
            p.campo("R_TIPO", QStringLiteral("FA"));
            p.avanza();
        }
        job.job.EndDoc();
    }
    QStringList pagine = mpu_test::pdfPages(pdf, 4.2);
    // Runs of blanks and line breaks become one space, so phrases match however the text was laid
    // out.
    for (QString& p : pagine)
        p = p.simplified();
    // Three pages guarantee a middle one, which needs both the repeated top and the notice.
    ASSERT_GE(pagine.size(), 3);
    EXPECT_EQ(teste, pagine.size()) << "one top a page";
    for (qsizetype k = 0; k < pagine.size(); ++k) {
        EXPECT_TRUE(pagine[k].contains(QStringLiteral("Titolo di prova"))) << "page " << k + 1;
        // Both sides are booleans: of three pages, the first two must carry the notice and the
        // last must not.
        EXPECT_EQ(pagine[k].contains(QStringLiteral("segue su pagina successiva")), k + 1 < pagine.size())
            << "page " << k + 1;
    }
    EXPECT_TRUE(pagine.front().contains(QStringLiteral("prima")));
    EXPECT_TRUE(pagine.back().contains(QStringLiteral("ultima")));
    const QString tutto = pagine.join(u'\n');
    // Each search starts after the previous hit, so a line printed out of order counts as missing.
    qsizetype dopo = 0;
    for (const QString& l : linee) {
        const qsizetype at = tutto.indexOf(l, dopo);
        ASSERT_GE(at, 0) << l.toStdString() << " missing or out of order";
        EXPECT_EQ(tutto.indexOf(l, at + 1), -1) << l.toStdString() << " printed twice";
        dopo = at + l.size();
    }
}

} // namespace
