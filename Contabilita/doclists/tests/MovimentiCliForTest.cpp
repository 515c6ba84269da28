// The rows of one party's documents of one type: what the selection takes and the print read back from the PDF with
// its load and unload totals.
#include "Contabilita/doclists/MovimentiCliFor.h"

#include "Contabilita/doclists/tests/RigheLette.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/items/tests/DittaAperta.h"

namespace {

using namespace doclists;
using doclists_test::lineePiegate;
using doclists_test::rigaCon;

class Movimenti : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        ge.Anno = anno;
        ge.DittaCorrente = QStringLiteral("Ditta di prova");
        // Customer C1: two sales rows (one with a lot), a return that loads, a row that moves no stock; a row of the
        // year before, a supplier's row under the same code and a row of an item above the range stay out.
        esegui({
            "INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('V', 'Vendita', 'S')",
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CFP, CliFor, CodiceRiga, Descrizione, "
            "Quantita, Importo, CS, CausaleMag, Lotto, DtScad, NumDocCarico, Ordine) VALUES "
            "('DT', 1, 2024, '2024-02-01', 10, 'C', 'C1', 'P2', 'Zucchero', 3, 6, 'S', 'V', '', NULL, '', 0), "
            "('DT', 1, 2024, '2024-02-01', 20, 'C', 'C1', 'P1', 'Farina', 2, 17.1, 'S', 'V', 'L1', '2024-12-31', '', "
            "12), "
            "('DT', 2, 2024, '2024-03-01', 10, 'C', 'C1', 'P1', 'Angolo reso', -1, -5, 'C', 'R', '', NULL, 'R55', 0), "
            "('DT', 3, 2024, '2024-03-05', 10, 'C', 'C1', '', 'Trasporto', 0, 4, '', '', '', NULL, '', 0), "
            "('DT', 9, 2023, '2023-12-01', 10, 'C', 'C1', 'P1', 'Farina', 1, 100, 'S', 'V', '', NULL, '', 0), "
            "('DT', 4, 2024, '2024-03-06', 10, 'F', 'C1', 'P1', 'Farina', 1, 200, 'C', 'V', '', NULL, '', 0), "
            "('DT', 5, 2024, '2024-03-07', 10, 'C', 'C1', 'ZZ9', 'Fuori', 1, 300, 'S', 'V', '', NULL, '', 0)",
        });
        s.TipoDoc = QStringLiteral("DT");
        s.DescrizioneTipo = QStringLiteral("Ddt clienti");
        s.CausaleTipo = QStringLiteral("V");
        s.CFP = QStringLiteral("C");
        s.CliFor = QStringLiteral("C1");
        s.RagSoc = QStringLiteral("Rossi Srl");
        s.Anno = anno;
        s.Da = QDate(anno, 1, 1);
        s.A = QDate(anno, 12, 31);
        s.DaCodice = QString();
        s.ACodice = QStringLiteral("P2");
    }
    QStringList descrizioni(const SelezioneMovimenti& sel) {
        QVariantList parametri;
        auto rs = db->OpenRecordSet(SqlMovimenti(sel, parametri), parametri, true);
        QStringList d;
        for (; !rs->Eof(); rs->MoveNext())
            d << rs->value(QStringLiteral("Descrizione")).toString();
        rs->mClose();
        return d;
    }
    QStringList stampa(TotaliMovimenti* tot = nullptr) {
        const QString pdf = company.workDir() + QStringLiteral("/movimenti.pdf");
        QFile::remove(pdf);
        mpu_test::PdfJob job(pdf);
        EXPECT_TRUE(job.job.ConfermaStampa(false, &job.host));
        const TotaliMovimenti t =
            StampaMovimentiCliFor(ge, *db, s, items::MaschereDa(QString(), QString()).Quantita, job.job);
        job.job.EndDoc();
        if (tot)
            *tot = t;
        return doclists_test::righeStampa(pdf);
    }
    SelezioneMovimenti s;
};

TEST_F(Movimenti, TheSelectionTakesTheRowsOfThePartyTypeYearAndRanges) {
    struct Caso {
        const char* nome;
        std::function<void(SelezioneMovimenti&)> cambia;
        QStringList attese;
    };
    const QString farina = QStringLiteral("Farina"), reso = QStringLiteral("Angolo reso"),
                  zucchero = QStringLiteral("Zucchero"), trasporto = QStringLiteral("Trasporto");
    const Caso casi[] = {
        {"by code, then date", [](SelezioneMovimenti&) {}, {trasporto, farina, reso, zucchero}},
        {"by description", [](SelezioneMovimenti& x) { x.PerCodice = false; }, {reso, farina, trasporto, zucchero}},
        {"an empty upper code keeps the rows without code",
         [](SelezioneMovimenti& x) { x.ACodice.clear(); },
         {trasporto}},
        {"codes, both included",
         [](SelezioneMovimenti& x) {
             x.DaCodice = QStringLiteral("P1");
             x.ACodice = QStringLiteral("P1");
         },
         {farina, reso}},
        {"dates, both included", [](SelezioneMovimenti& x) { x.A = QDate(anno, 3, 1); }, {farina, reso, zucchero}},
        {"the side must match too: the supplier of the same code",
         [](SelezioneMovimenti& x) { x.CFP = QStringLiteral("F"); },
         {farina}},
        {"a code typed with a quote stays a value",
         [](SelezioneMovimenti& x) { x.CliFor = QStringLiteral("C1' OR '1'='1"); },
         {}},
    };
    for (const Caso& c : casi) {
        SelezioneMovimenti x = s;
        c.cambia(x);
        EXPECT_EQ(descrizioni(x), c.attese) << c.nome;
    }
}

TEST_F(Movimenti, ThePrintListsTheRowsAndTotalsLoadsAndUnloadsApart) {
    TotaliMovimenti tot;
    const QStringList righe = stampa(&tot);
    EXPECT_EQ(tot.righe, 4);
    EXPECT_EQ(tot.Carico, Money::fromUnits(-5));
    EXPECT_EQ(tot.Scarico, Money::fromRaw(271000)) << "the row that moves no stock counts as unload";
    // Type, number, date, load document and order, the item code over its description and lot, the figures and the
    // causal on the last line; rows in code order, the row without code first.
    const QStringList attese{
        QString(136, u'-'),
        "DT Ddt clienti causale mov.mag.V Vendita S",
        "Movimenti cliente/fornitore C C1 Rossi Srl dal 01.01.24 al 31.12.24 anno 2024",
        QString(136, u'-'),
        "tipo num. data n.doc.car. ord. prodotto e descrizione quantità importo causale movimento",
        "DT 3 05.03.24 0",
        "Trasporto 0,000 4,00",
        "DT 1 01.02.24 12 P1",
        "Farina",
        "L1 scad.31/12/2024 2,000 17,10 S V Vendita",
        "DT 2 01.03.24 R55 0 P1",
        "Angolo reso 1,000- 5,00- C R",
        "DT 1 01.02.24 0 P2",
        "Zucchero 3,000 6,00 S V Vendita",
        QString(136, u'-'),
        "importo totale carico 5,00-",
        "importo totale scarico 27,10",
        QString(136, u'-'),
    };
    EXPECT_EQ(lineePiegate(righe).mid(1), attese) << righe.join(u'\n').toStdString();
    // The totals stand under the rows' amounts.
    const int colonna = static_cast<int>(rigaCon(righe, QStringLiteral("Zucchero")).indexOf(QStringLiteral("6,00")));
    EXPECT_EQ(rigaCon(righe, QStringLiteral("importo totale scarico")).indexOf(QStringLiteral("27,10")) + 1, colonna);
    EXPECT_EQ(rigaCon(righe, QStringLiteral("importo totale carico")).indexOf(QStringLiteral("5,00-")), colonna);
}

TEST_F(Movimenti, WithoutRowsOnlyTheHeadingAndTwoRulesPrint) {
    s.CliFor = QStringLiteral("C9");
    TotaliMovimenti tot;
    const QStringList righe = stampa(&tot);
    EXPECT_EQ(tot.righe, 0);
    const QStringList code = lineePiegate(righe);
    ASSERT_GE(code.size(), 2);
    EXPECT_EQ(code.mid(code.size() - 3),
              (QStringList{QStringLiteral("tipo num. data n.doc.car. ord. prodotto e descrizione quantità importo "
                                          "causale movimento"),
                           QString(136, u'-'), QString(136, u'-')}));
}

TEST_F(Movimenti, AmountsAndTotalsOfTensOfMillionsPrintWhole) {
    esegui({"INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CFP, CliFor, CodiceRiga, Descrizione, "
            "Quantita, Importo, CS, CausaleMag, Lotto, DtScad, NumDocCarico, Ordine) VALUES "
            "('DT', 6, 2024, '2024-04-01', 10, 'C', 'C1', 'P2', 'Grano', 1, 45000000, 'S', 'V', '', NULL, '', 0), "
            "('DT', 6, 2024, '2024-04-01', 20, 'C', 'C1', 'P2', 'Orzo', 1, 45000000, 'S', 'V', '', NULL, '', 0)"});
    const QStringList righe = lineePiegate(stampa());
    for (const char* riga : {"Grano 1,000 45.000.000,00 S V Vendita", "importo totale scarico 90.000.027,10"})
        EXPECT_TRUE(righe.contains(QString::fromLatin1(riga))) << riga << "\n" << righe.join(u'\n').toStdString();
}

} // namespace
