// The register headings printed in advance: one page per number, the heading lines in their places.
#include "Contabilita/company/IntestazioneRegistri.h"

#include "Globale/Globale.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RegisterHeadings : public ::testing::Test {
protected:
    // The pages printed, each without its trailing empty lines; none when the output was a PDF of no text.
    QList<QStringList> stampa(const company::IntestazioneRegistri& d) {
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        company::StampaIntestazioneRegistri(ge, d);
        QList<QStringList> pagine;
        for (const QString& p : mpu_test::pdfPages(pdf, 72.0 / 17)) {
            QStringList righe = p.split(u'\n');
            while (!righe.isEmpty() && righe.back().trimmed().isEmpty())
                righe.pop_back();
            pagine << righe;
        }
        return pagine;
    }
    company::IntestazioneRegistri intestazione(int da, int a) {
        company::IntestazioneRegistri d;
        d.daPagina = da;
        d.aPagina = a;
        d.anno = 2024;
        d.righe[0] = QStringLiteral("ROSSI SRL");
        d.righe[1] = QStringLiteral("VIA ROMA 1 MILANO");
        d.righe[2] = QStringLiteral("Partita IVA01234567890");
        d.righe[3] = QStringLiteral("REGISTRO IVA VENDITE");
        return d;
    }

    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("intestazioni.pdf"));
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
};

TEST_F(RegisterHeadings, EachPageHasTheHeadingBetweenTwoRules) {
    const QList<QStringList> pagine = stampa(intestazione(7, 8));
    ASSERT_EQ(pagine.size(), 2);
    const QString riga(126, u'-');
    for (int p = 0; p < 2; ++p) {
        const QStringList& righe = pagine[p];
        ASSERT_EQ(righe.size(), 6) << righe.join(u'\n').toStdString();
        EXPECT_EQ(righe[0].trimmed(), riga);
        EXPECT_EQ(righe[1].simplified(), QStringLiteral("ROSSI SRL Anno/pag. 2024/") + QString::number(7 + p));
        EXPECT_EQ(righe[1].indexOf(QStringLiteral("Anno/pag.")) - righe[1].indexOf(QStringLiteral("ROSSI")), 60 + 25)
            << "the name fills its 60 places";
        EXPECT_EQ(righe[2].trimmed(), QStringLiteral("VIA ROMA 1 MILANO"));
        EXPECT_EQ(righe[3].trimmed(), QStringLiteral("Partita IVA01234567890"));
        EXPECT_EQ(righe[4].trimmed(), QStringLiteral("REGISTRO IVA VENDITE"));
        EXPECT_EQ(righe[5].trimmed(), riga);
    }
}

TEST_F(RegisterHeadings, TheRangeDecidesThePages) {
    const struct { int da, a, pagine; } casi[] = {{1, 1, 1}, {0, 0, 1}, {32766, 32767, 2}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.da);
        EXPECT_EQ(stampa(intestazione(c.da, c.a)).size(), c.pagine);
    }
    // Backwards: the document is opened and closed with no heading printed.
    const QList<QStringList> vuota = stampa(intestazione(5, 3));
    for (const QStringList& p : vuota)
        EXPECT_EQ(p.join(QString()).trimmed(), QString());
}

} // namespace
