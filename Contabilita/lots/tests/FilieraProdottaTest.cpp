// The trees of lots written by real production runs and sales: a bought lot split over two runs of a base, the base
// sold to three customers.
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/lots/SituazioneLotti.h"
#include "Contabilita/lots/Tracciabilita.h"
#include "Contabilita/lots/tests/RigheAlbero.h"
#include "Contabilita/production/tests/DittaProduzione.h"

#include <map>

namespace {

using lots::AlberoTraccia;
using lots::Verso;
using production_test::M;

const QString kMaschera = items::MaschereDa(QStringLiteral("###"), {}).Quantita;

// Two runs of the base S, each drawing flour from LC2 (it expires first) and sugar from LK1:
//   run 1, 10 S under lot S-1: 30 of LC2, 10 of LK1
//   run 2,  5 S under lot S-2: 15 of LC2,  5 of LK1
// then S-1 sold 4 to C1 and 6 to C2, S-2 sold 2 to C3. Left: LC2 50 - 45 = 5, LK1 30 - 15 = 15, S-1 0, S-2 3.
class FilieraProdotta : public production_test::DittaProduzione {
protected:
    static constexpr qint64 kLC2 = 2, kLK1 = 3;

    void SetUp() override {
        DittaProduzione::SetUp();
        db->Execute(
            QStringLiteral("INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('F1', 'F', "
                           "'Mulino'), ('C1', 'C', 'Bar Uno'), ('C2', 'C', 'Bar Due'), ('C3', 'C', 'Bar Tre')"));
        s1 = produce("10", "S-1", QDate(2024, 4, 10));
        s2 = produce("5", "S-2", QDate(2024, 4, 11));
        vende("C1", s1, "4", QDate(2024, 5, 2));
        vende("C2", s1, "6", QDate(2024, 5, 3));
        vende("C3", s2, "2", QDate(2024, 5, 4));
    }

    qint64 produce(const char* quantita, const char* lotto, const QDate& data) {
        prepara("S", quantita, lotto);
        run->Dt = data;
        run->scaricoAutomatico();
        EXPECT_EQ(run->conferma(), std::nullopt);
        return run->documenti().NL1;
    }

    void vende(const char* cliente, qint64 lotto, const char* quantita, const QDate& data) {
        documents::RigaDocumento r = documents_test::riga("S", quantita, "9");
        r.NL2 = qint32(lotto);
        nuovo("SC", cliente, {r});
        doc->testata()[QStringLiteral("Dt")] = data;
        EXPECT_EQ(registra(), QString());
    }

    QString righe(const AlberoTraccia& a) { return lots_test::righeAlbero(*db, a).join(u'\n'); }

    // The line of a node's details that ends with `campo` and its figure, blanks squeezed.
    QString cifra(const AlberoTraccia& a, size_t nodo, const QString& campo) {
        for (const QString& l : lots::DettaglioNodo(*db, a.verso, a.nodi[nodo], kMaschera).split(u'\n')) {
            const QString s = l.simplified();
            if (const qsizetype i = s.lastIndexOf(campo + u' '); i >= 0)
                return s.mid(i + campo.size() + 1);
        }
        return {};
    }

    qint64 s1 = 0, s2 = 0;
};

TEST_F(FilieraProdotta, TheBoughtLotsForwardTreeReachesTheThreeSalesThroughBothRuns) {
    const AlberoTraccia a = lots::AlberoAvanti(*db, kLC2);
    EXPECT_EQ(righe(a), QStringLiteral("0 arrivato nel mag. 02 C Farina lotto LC2 sc.30/06/2024 da Mulino in data "
                                       "01/03/2024\n"
                                       "1 10/04/2024 scarico C Farina per produrre S Base (lotto S-1)\n"
                                       "2 scaricato il 02/05/2024 a C1 Bar Uno\n"
                                       "2 scaricato il 03/05/2024 a C2 Bar Due\n"
                                       "1 11/04/2024 scarico C Farina per produrre S Base (lotto S-2)\n"
                                       "2 scaricato il 04/05/2024 a C3 Bar Tre"))
        << righe(a).toStdString();
    EXPECT_EQ(a.nodi[1].lotto, s1);
    EXPECT_EQ(a.nodi[4].lotto, s2);
    // 50 bought, 30 and 15 drawn by the runs; 10 made under S-1 and all sold; 5 under S-2 and 2 sold.
    EXPECT_EQ(cifra(a, 0, QStringLiteral("rimanenza")), QStringLiteral("5,00"));
    EXPECT_EQ(cifra(a, 1, QStringLiteral("quantità")), QStringLiteral("30,00"));
    EXPECT_EQ(cifra(a, 1, QStringLiteral("rimanenza")), QStringLiteral("0,00"));
    EXPECT_EQ(cifra(a, 4, QStringLiteral("rimanenza")), QStringLiteral("3,00"));
}

TEST_F(FilieraProdotta, ASalesBackwardTreeReachesTheBoughtLotsAndTheSituationAgreesOnWhatIsLeft) {
    // The sale to C3 drew on the lot of run 2.
    const qint64 lotto =
        valore(*db, QStringLiteral("SELECT NL2 FROM FattureCli_r WHERE TipoDoc = 'SC' AND CliFor = 'C3'")).toLongLong();
    ASSERT_EQ(lotto, s2);
    const AlberoTraccia a = lots::AlberoIndietro(*db, lotto);
    EXPECT_EQ(righe(a), QStringLiteral("0 mag. 01 11/04/2024 S Base - lotto S-2 - Mulino\n"
                                       "1 C Farina 01/03/2024 - lotto LC2 sc.30/06/2024 - Mulino\n"
                                       "1 K Zucchero 01/02/2024 - lotto LK1 - Mulino"))
        << righe(a).toStdString();
    EXPECT_EQ(a.nodi[1].lotto, kLC2);
    EXPECT_EQ(a.nodi[2].lotto, kLK1);
    EXPECT_EQ(cifra(a, 1, QStringLiteral("rimanenza")), QStringLiteral("5,00"));
    EXPECT_EQ(cifra(a, 2, QStringLiteral("rimanenza")), QStringLiteral("15,00"));

    // By lot: LC1 untouched, LC2, LK1, S-1, S-2.
    std::map<qint64, QString> rimanenze;
    for (const lots::RigaLotti& r : lots::CercaLotti(*db, lots::Ricerca::LottiArrivati, {}, true))
        rimanenze[r.NL1] = r.Rimanenza.toItalian(2);
    EXPECT_EQ(rimanenze, (std::map<qint64, QString>{{1, QStringLiteral("20,00")},
                                                    {kLC2, QStringLiteral("5,00")},
                                                    {kLK1, QStringLiteral("15,00")},
                                                    {s1, QStringLiteral("0,00")},
                                                    {s2, QStringLiteral("3,00")}}));
}

} // namespace
