// The general journal of a small year printed to PDF and read back with pdftotext, and the final-print rules.
#include "Contabilita/journal/StampaGiornale.h"
#include "Contabilita/journal/RegolePrimaNota.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"
#include "Mpu/tests/PrintTestSupport.h"

namespace {

using journal::OpzioniGiornale;
using journal::StampaGiornale;
using ledger_test::M;

class Giornale : public ledger_test::LedgerFixture {
protected:
    // 40 entries from 2 January, one a day: debit i on Q (Cassa), credit i on R1 (Ricavi).
    void SetUp() override {
        LedgerFixture::SetUp();
        db->Execute(QStringLiteral("INSERT INTO Causali (Cod, Descrizione) VALUES ('G', 'Giroconto')"));
        db->Execute(QStringLiteral("INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('Q', 'P', "
                                   "'Cassa contanti')"));
        config(QStringLiteral("RagSoc1"), QStringLiteral("VELPINO SRL"));
        journal::RegolePrimaNota regole(ge, *db);
        for (int i = 1; i <= kArticoli; ++i) {
            journal::ArticoloPrimaNota a;
            a.Anno = 2024;
            a.Dt = QDate(2024, 1, 1).addDays(i);
            for (int k = 0; k < 2; ++k) {
                journal::RigaPrimaNota r;
                r.Posi = 100 * (k + 1);
                r.Causale = QStringLiteral("G");
                r.Conto = k == 0 ? QStringLiteral("Q") : QStringLiteral("R1");
                r.Descrizione = QStringLiteral("versamento ") + QString::number(i);
                (k == 0 ? r.ImpoDare : r.ImpoAvere) = Money::fromUnits(i);
                a.Righe.push_back(r);
            }
            ASSERT_FALSE(regole.Salva(a).has_value());
        }
    }
    QString stampa(const OpzioniGiornale& o, journal::TotaliGiornale* tot = nullptr) {
        const QString pdf = company.workDir() + QStringLiteral("/giornale.pdf");
        mpu_test::PdfJob job(pdf);
        job.host.dirDitta = company.companyDir();
        job.host.dirIni = company.programIniDir();
        EXPECT_TRUE(job.job.ConfermaStampa(false, &job.host));
        const auto t = StampaGiornale(ge, *db).StampaTradizionale(job.job, o);
        if (tot)
            *tot = t;
        return pdf;
    }
    static constexpr int kArticoli = 40;
};

TEST_F(Giornale, AFinalPrintOfTheYearNumbersItsPagesAndTotalsItsLines) {
    StampaGiornale sg(ge, *db);
    OpzioniGiornale o = sg.Proposta(2024);
    EXPECT_EQ(o.DaDt, QDate(2024, 1, 2));
    EXPECT_EQ(o.AaDt, QDate(2024, 2, 10));
    o.Intesto = true;
    o.StampaNArticolo = true;
    journal::TotaliGiornale t;
    const QString pdf = stampa(o, &t);
    EXPECT_EQ(t.Articoli, kArticoli);

    // pdftotext spaces the words by the font's own widths: compare with single blanks.
    QStringList pagine = mpu_test::pdfPages(pdf, 4);
    for (QString& p : pagine)
        p = p.simplified();
    ASSERT_GE(pagine.size(), 2);
    EXPECT_EQ(mpu_test::pdfPageCount(pdf), pagine.size());
    for (int p = 0; p < pagine.size(); ++p) {
        EXPECT_TRUE(pagine[p].contains(QStringLiteral("VELPINO SRL"))) << "page " << p + 1;
        EXPECT_TRUE(pagine[p].contains(QStringLiteral("Anno/pag. 2024/") + QString::number(p + 1))) << "page " << p + 1;
        EXPECT_TRUE(pagine[p].contains(QStringLiteral("dal 02/01/24 al 10/02/24"))) << "page " << p + 1;
    }
    const QString tutto = pagine.join(QStringLiteral("\n"));
    EXPECT_TRUE(tutto.contains(QStringLiteral("n.art.1 ")));
    EXPECT_TRUE(tutto.contains(QStringLiteral("n.art.40 ")));
    EXPECT_TRUE(tutto.contains(QStringLiteral("Q Cassa contanti")));
    EXPECT_TRUE(tutto.contains(QStringLiteral("G Giroconto")));
    // 1 + 2 + ... + 40 on each side.
    EXPECT_EQ(tutto.count(QStringLiteral("820,00")), 2) << tutto.toStdString();
    EXPECT_TRUE(pagine.back().contains(QStringLiteral("820,00")));
    const QStringList indice = mpu_test::pdfOutline(pdf);
    EXPECT_TRUE(indice.contains(QStringLiteral("Date registrazione@1")));
    EXPECT_TRUE(indice.contains(QStringLiteral("  02/01/2024@1")));
    EXPECT_TRUE(indice.contains(QStringLiteral("  10/02/2024@") + QString::number(pagine.size())));
    EXPECT_EQ(indice.filter(QRegularExpression(QStringLiteral("^  \\d\\d/\\d\\d/2024@"))).size(), kArticoli)
        << "one entry a day";

    ASSERT_FALSE(sg.RegistraDefinitiva(o).has_value());
    const OpzioniGiornale dopo = sg.Proposta(2024);
    EXPECT_EQ(dopo.DaDt, QDate(2024, 2, 11)) << "the next final print starts the day after";
}

TEST_F(Giornale, TheFinalPrintDateNeverMovesBack) {
    StampaGiornale sg(ge, *db);
    OpzioniGiornale o = sg.Proposta(2024);
    o.AaDt = QDate(2024, 1, 31);
    ASSERT_FALSE(sg.RegistraDefinitiva(o).has_value());
    EXPECT_EQ(sg.UltimaDataLibro(), QDate(2024, 1, 31));

    struct Caso {
        const char* nome;
        QDate da, aa;
        bool ammessa;
    };
    const std::vector<Caso> casi = {
        {"an earlier period", QDate(2024, 1, 2), QDate(2024, 1, 15), false},
        {"ending on the stored date", QDate(2024, 2, 1), QDate(2024, 1, 31), false},
        {"leaving a gap", QDate(2024, 2, 3), QDate(2024, 2, 10), false},
        {"overlapping", QDate(2024, 1, 20), QDate(2024, 2, 10), false},
        {"the day after", QDate(2024, 2, 1), QDate(2024, 2, 10), true},
    };
    for (const Caso& c : casi) {
        OpzioniGiornale p = o;
        p.DaDt = c.da;
        p.AaDt = c.aa;
        EXPECT_EQ(!sg.ControllaDefinitiva(p).has_value(), c.ammessa) << c.nome;
    }
    OpzioniGiornale indietro = o;
    indietro.AaDt = QDate(2024, 1, 10);
    EXPECT_TRUE(sg.RegistraDefinitiva(indietro).has_value());
    EXPECT_EQ(sg.UltimaDataLibro(), QDate(2024, 1, 31));

    EXPECT_FALSE(StampaGiornale::DefinitivaAmmessa(Mpu::Uscita::Video));
    EXPECT_TRUE(StampaGiornale::DefinitivaAmmessa(Mpu::Uscita::Pdf));
    EXPECT_TRUE(StampaGiornale::DefinitivaAmmessa(Mpu::Uscita::Stampante));
}

TEST_F(Giornale, LeavesOutAnEntryWithAProvisionalOpeningLine) {
    db->Execute(QStringLiteral("UPDATE Movimenti SET Causale = 'APEX' WHERE NumDoc = 2 AND Posi = 200"));
    StampaGiornale sg(ge, *db);
    OpzioniGiornale o = sg.Proposta(2024);
    o.StampaNArticolo = true;
    journal::TotaliGiornale t;
    const QString tutto = mpu_test::pdfPages(stampa(o, &t), 4).join(QStringLiteral("\n")).simplified();
    EXPECT_EQ(t.Articoli, kArticoli - 1);
    EXPECT_EQ(t.Dare, M("818"));
    EXPECT_FALSE(tutto.contains(QStringLiteral("n.art.2 ")));
    EXPECT_TRUE(tutto.contains(QStringLiteral("818,00")));
}

} // namespace
