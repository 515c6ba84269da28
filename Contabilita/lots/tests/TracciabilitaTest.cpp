// The traceability trees on the flour-to-bread chain, their node details and print, and chains too deep or circular.
#include "Contabilita/lots/Tracciabilita.h"

#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/lots/tests/Filiera.h"
#include "Contabilita/lots/tests/RigheAlbero.h"
#include "Mpu/tests/PrintTestSupport.h"

namespace {

using lots::AlberoTraccia;
using lots::NodoTraccia;
using lots::Verso;
using namespace lots_test;

const QString kMaschera = items::MaschereDa(QStringLiteral("###"), {}).Quantita;

// The trees are compared as text lines that start with the level, so one comparison covers depth,
// order and wording together.
class Alberi : public Filiera {
protected:
    QStringList righe(const AlberoTraccia& a) { return righeAlbero(*db, a); }
};

// A run shows up as the unload that fed it, at level 1, and the sales of the bread it made follow
// at level 2. The flour written off made no lot, so its line has nothing below it and no name
// after "a".
TEST_F(Alberi, TheForwardTreeOfTheBoughtLotReachesTheThreeCustomersThroughBothRuns) {
    const AlberoTraccia a = lots::AlberoAvanti(*db, kFarina);
    EXPECT_TRUE(a.trovato);
    EXPECT_EQ(a.titolo, QStringLiteral("Tracciabilita prodotto FAR Farina 00"));
    EXPECT_EQ(
        righe(a).join(u'\n'),
        QStringLiteral(
            "0 arrivato nel mag. M1 FAR Farina 00 lotto L-FAR sc.31/12/2024 da Mulino Bianchi in data 10/01/2024\n"
            "1 01/02/2024 scarico FAR Farina 00 per produrre PANE Pane comune (lotto P1)\n"
            "2 scaricato dal mag. M1 il 05/02/2024 a C1 Bar Uno\n"
            "2 scaricato il 05/02/2024 a C2 Bar Due\n"
            "1 01/03/2024 scarico FAR Farina 00 per produrre PANE Pane comune (lotto P2)\n"
            "2 scaricato dal mag. M1 il 05/03/2024 a C3 Bar Tre\n"
            "2 scaricato dal mag. M1 il 07/01/2025 a C1 Bar Uno\n"
            "1 scaricato dal mag. M1 il 01/04/2024 a  "))
        << righe(a).join(u'\n').toStdString();
    // Each node keeps its rows' whole numbers: the unload, and the lot it made.
    EXPECT_EQ(a.nodi[1].scarico, B + 3);
    // On a run's node scarico is the row that took the flour and lotto the bread lot that came
    // out; the second is where the tree goes on.
    EXPECT_EQ(a.nodi[1].lotto, kPane1);
    // padre is a position in nodi, not a row number: nodes 2 and 3 hang from the first run at 1,
    // nodes 5 and 6 from the second at 4.
    EXPECT_EQ(a.nodi[2].padre, 1);
    EXPECT_EQ(a.nodi[5].padre, 4);
    EXPECT_TRUE(lots::AvvisiAlbero(a).isEmpty());
}

// The tree starts from the lot the sale drew on, not from the sale's row, so its root is the bread
// and its children are what the run consumed.
TEST_F(Alberi, TheBackwardTreeOfASaleReachesTheBoughtLotsInTheOrderOfTheRunsRows) {
    // The sale to C2 drew on bread lot P1.
    const AlberoTraccia a = lots::AlberoIndietro(*db, kPane1);
    EXPECT_EQ(a.titolo, QStringLiteral("Rintracciabilita prodotto PANE Pane comune"));
    EXPECT_EQ(righe(a).join(u'\n'),
              QStringLiteral("0 01/02/2024 PANE Pane comune - lotto P1 - \n"
                             "1 FAR Farina 00 10/01/2024 - lotto L-FAR sc.31/12/2024 - Mulino Bianchi\n"
                             "1 SALE Sale fino 05/01/2024 - lotto L-SALE - Mulino Bianchi"))
        << righe(a).join(u'\n').toStdString();
    // Going backward, lotto is the component's own lot, the one bought.
    EXPECT_EQ(a.nodi[1].lotto, kFarina);
    EXPECT_EQ(a.nodi[2].lotto, kSale);
    // A bought lot has nothing behind it; a lot whose row is missing gives an empty root.
    EXPECT_EQ(lots::AlberoIndietro(*db, kFarina).nodi.size(), 1u);
    // Even for a missing lot nodi holds one node, with level 0 and no text, so the root can be
    // read without a check; trovato is what tells this case apart.
    const AlberoTraccia nessuno = lots::AlberoAvanti(*db, B + 999);
    EXPECT_FALSE(nessuno.trovato);
    EXPECT_EQ(righe(nessuno), QStringList{QStringLiteral("0 ")});
}

TEST_F(Alberi, ALotsRowsComeByDateThenTypeWithoutRegardToCaseThenNumber) {
    // Unloads of the salt lot: n, type, number, date.
    struct Caso {
        qint64 n;
        const char* tipo;
        int numero;
        const char* data;
    };
    // The rows are inserted in the order 20 to 25, which differs from the expected one, so a tree
    // that kept the order of insertion would fail.
    const Caso casi[] = {{20, "ft", 2, "2024-02-10"}, {21, "FT", 1, "2024-02-10"}, {22, "mv", 1, "2024-02-10"},
                         {23, "DT", 5, "2024-02-10"}, {24, "ZZ", 1, "2024-02-09"}, {25, "FT", 3, "2024-02-10"}};
    for (const Caso& k : casi)
        riga(k.n, "SALE", "1", "S", k.tipo, k.numero, k.data, "C1", "C", "", "", kSale, 0, 10, "VEN", "");
    std::vector<qint64> ordine;
    // Level 1 alone holds the unloads of the salt lot itself; the sales of the bread made with it
    // lie deeper and are left out.
    for (const NodoTraccia& n : lots::AlberoAvanti(*db, kSale).nodi)
        if (n.livello == 1)
            ordine.push_back(n.scarico - B);
    // Run 1's unload (01/02) first; then the 9th; on the 10th DT, FT 1, ft 2, FT 3, mv.
    EXPECT_EQ(ordine, (std::vector<qint64>{11, 24, 23, 21, 20, 25, 22}));
}

TEST_F(Alberi, ADeepChainStopsAtLevel19AndALotThatContainsItselfIsNotOpenedAgain) {
    // Lot k + 1 made from lot k, 25 times over.
    qint64 lotto = kSale;
    // Each turn adds a load, which is the new lot, and the unload that makes it from the lot
    // before. With i = 0, row 1000 is the new lot and row 1001 draws on the salt; with i = 1, row
    // 1003 draws on lot 1000 to make lot 1002. At the end lotto is the last lot of the chain.
    for (int i = 0; i < 25; ++i) {
        const qint64 prodotto = B + 1000 + 2 * i;
        riga(1000 + 2 * i, "SALE", "1", "C", "PR", 100 + i, "2024-06-01", "", "", "S", "", 0, 0, 5, "PRO", "");
        riga(1001 + 2 * i, "SALE", "1", "S", "PR", 100 + i, "2024-06-01", "", "", "", "", lotto, prodotto, 10, "SCP",
             "");
        lotto = prodotto;
    }
    const AlberoTraccia profondo = lots::AlberoAvanti(*db, kSale);
    int massimo = 0;
    for (const NodoTraccia& n : profondo.nodi)
        massimo = std::max(massimo, n.livello);
    // The whole chain would need levels 1 to 25 below the root. The tree ends at 19 and counts the
    // one branch it cut, which is what produces the warning.
    EXPECT_EQ(massimo, 19);
    EXPECT_EQ(profondo.troppiLivelli, 1);
    EXPECT_EQ(lots::AvvisiAlbero(profondo), QStringList{QStringLiteral("troppi livelli di filiera")});
    // From the far end of the chain the same limit holds going backward.
    EXPECT_EQ(lots::AlberoIndietro(*db, lotto).troppiLivelli, 1);

    // Bread lot P2 fed back into flour lot L-FAR: the branch stops where the lot comes round again.
    riga(2000, "PANE", "1", "S", "PR", 9, "2024-07-01", "", "", "", "", kPane2, kFarina, 10, "SCP", "");
    // The flour tree had 8 nodes. The new unload of P2 is the ninth: it is shown, but the flour
    // lot it leads to is already on the branch and is not opened a second time. That counts as a
    // repeat, not as too many levels.
    const AlberoTraccia ciclo = lots::AlberoAvanti(*db, kFarina);
    EXPECT_EQ(ciclo.ripetuti, 1);
    EXPECT_EQ(ciclo.troppiLivelli, 0);
    EXPECT_EQ(ciclo.nodi.size(), 9u) << righe(ciclo).join(u'\n').toStdString();
}

TEST_F(Alberi, ANodesDetailsShowTheUnloadThenTheLotItProducedWithWhatIsLeftOfIt) {
    const AlberoTraccia a = lots::AlberoAvanti(*db, kFarina);
    // The detail is one text with CR LF between its lines, and the checks go by line number. Where
    // columns are padded with blanks, only the start or the simplified end of a line is compared.
    const QStringList radice =
        lots::DettaglioNodo(*db, Verso::Avanti, a.nodi[0], kMaschera).split(QStringLiteral("\r\n"));
    ASSERT_GE(radice.size(), 7);
    EXPECT_EQ(radice[0], QStringLiteral("            - FAR Farina 00 -"));
    EXPECT_TRUE(radice[1].startsWith(QStringLiteral("lotto       : L-FAR scad.31/12/2024"))) << radice[1].toStdString();
    EXPECT_TRUE(radice[1].endsWith(QStringLiteral("KG   "))) << radice[1].toStdString();
    EXPECT_TRUE(radice[2].startsWith(QStringLiteral("causale     : acquisto"))) << radice[2].toStdString();
    EXPECT_TRUE(radice[2].contains(QStringLiteral("carico")));
    EXPECT_TRUE(radice[2].simplified().endsWith(QStringLiteral("carico 100,00"))) << radice[2].toStdString();
    EXPECT_TRUE(radice[3].startsWith(QStringLiteral("arrivato da : F1 Mulino Bianchi")));
    // 80 is 30 + 45 + 5, the two runs and the write-off, and the next line has 100 - 80 = 20: the
    // same figures as in the lot situation.
    EXPECT_TRUE(radice[3].simplified().endsWith(QStringLiteral("scarico 80,00"))) << radice[3].toStdString();
    EXPECT_TRUE(radice[4].simplified().endsWith(QStringLiteral("rimanenza 20,00"))) << radice[4].toStdString();
    EXPECT_TRUE(radice[5].contains(QStringLiteral("tipo=CF N.documento=7 anno=2024"))) << radice[5].toStdString();
    EXPECT_EQ(radice[6], QStringLiteral("magazzino   : M1 Sede"));

    // Node 1 is the unload for the first run, so its text has two parts: the 30 taken from L-FAR,
    // then the bread lot made with it and what is left of that lot.
    const QString produzione = lots::DettaglioNodo(*db, Verso::Avanti, a.nodi[1], kMaschera);
    const QStringList p = produzione.split(QStringLiteral("\r\n"));
    EXPECT_EQ(p[0], QStringLiteral("            - Scarico FAR Farina 00 -"));
    EXPECT_TRUE(p[1].startsWith(QStringLiteral("lotto       : L-FAR scad.31/12/2024"))) << "the lot drawn from";
    EXPECT_TRUE(p[2].simplified().endsWith(QStringLiteral("quantità 30,00"))) << p[2].toStdString();
    // An unload for production goes to no customer, so the line keeps its label with nothing after
    // it.
    EXPECT_EQ(p[3], QStringLiteral("destinazione:  "));
    EXPECT_TRUE(produzione.contains(QStringLiteral("\r\n            - per produrre PANE Pane comune -\r\n")))
        << produzione.toStdString();
    EXPECT_TRUE(produzione.simplified().contains(QStringLiteral("rimanenza 5,00"))) << "40 made, 35 sold";

    // Backward, a component lot: its whole description (the formatter blanks its line end), and nothing for a lot
    // whose row is missing.
    const AlberoTraccia indietro = lots::AlberoIndietro(*db, kPane1);
    // The tree line of this same lot has only "Farina 00"; the rest of the description appears in
    // the details alone.
    EXPECT_TRUE(lots::DettaglioNodo(*db, Verso::Indietro, indietro.nodi[1], kMaschera)
                    .startsWith(QStringLiteral("            - FAR Farina 00  macinata a pietra -")))
        << lots::DettaglioNodo(*db, Verso::Indietro, indietro.nodi[1], kMaschera).toStdString();
    NodoTraccia senza;
    EXPECT_EQ(lots::DettaglioNodo(*db, Verso::Indietro, senza, kMaschera), QString());
}

TEST_F(Alberi, TheTreePrintIndentsEachNodesDetailsByItsLevel) {
    ge.DittaCorrente = QStringLiteral("FORNO DI PROVA");
    const QString pdf = company.workDir() + QStringLiteral("/albero.pdf");
    {
        // The job is destroyed at the end of this block, before the PDF is read back.
        mpu_test::PdfJob job(pdf);
        ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
        lots::StampaAlbero(ge, *db, job.job, lots::AlberoIndietro(*db, kPane1), kMaschera);
    }
    const QString testo = mpu_test::pdfPages(pdf, 4.2).join(u'\n');
    EXPECT_TRUE(testo.contains(QStringLiteral("FORNO DI PROVA")));
    // The printed heading has the accent, while the tree's own titolo is written without it.
    EXPECT_TRUE(testo.contains(QStringLiteral("Rintracciabilità")));
    const QStringList linee = testo.split(u'\n');
    // Gives the column where a text begins on the first line that starts with it, leading blanks
    // aside, or -1 if no line does.
    const auto rientro = [&](const QString& inizio) {
        for (const QString& l : linee)
            if (l.trimmed().startsWith(inizio))
                return int(l.indexOf(inizio));
        return -1;
    };
    const int radice = rientro(QStringLiteral("- PANE Pane comune -"));
    const int componente = rientro(QStringLiteral("- SALE Sale fino -"));
    // Makes sure the root was found. The comparison below then covers the component too: a missing
    // one would give -1, which is not greater than a column from 0 up.
    ASSERT_GE(radice, 0) << testo.toStdString();
    EXPECT_GT(componente, radice) << "a level deeper, further right\n" << testo.toStdString();
}

} // namespace
