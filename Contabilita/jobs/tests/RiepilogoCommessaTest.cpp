// The job's movement summary: its rows in order, its reference texts and the eight totals against figures worked
// out by hand, in both journal modes, on the date range given.
#include "Contabilita/jobs/RiepilogoCommessa.h"
#include "Contabilita/jobs/tests/CommessaMovimentata.h"

namespace {

using jobs::ModoContabile;
using jobs_test::M;

class Riepilogo : public jobs_test::CommessaMovimentata {
protected:
    jobs::RiepilogoCommessa di(ModoContabile modo, QDate al = QDate(2024, 3, 31)) {
        return jobs::riepilogoCommessa(ge, *db, 1, QDate(2024, 1, 1), al, modo);
    }
    static QStringList tipi(const jobs::RiepilogoCommessa& r) {
        QStringList out;
        for (const auto& m : r.righe)
            out << m.OrdArrUt;
        return out;
    }
};

TEST_F(Riepilogo, TheEightTotalsMatchTheFiguresWorkedOutByHand) {
    const struct {
        ModoContabile modo;
        const char *dare, *avere, *vend, *acq;
    } casi[] = {
        {ModoContabile::PerTipo, "40", "15", "610", "122"},
        // By side: every row kind, the invoices' rows in debit or credit.
        {ModoContabile::PerSezione, "650", "637", "0", "0"},
    };
    for (const auto& c : casi) {
        const auto t = di(c.modo).totali;
        EXPECT_EQ(t.Previsione, M("27.50"));
        EXPECT_EQ(t.Ordinato, M("9.60"));
        EXPECT_EQ(t.Arrivato, M("15"));     // 10.00 on the plan + 5.00 outside it
        EXPECT_EQ(t.Utilizzato, M("4.25")); // 3.00 of quantity 0 + 1.25 on the range's last day
        EXPECT_EQ(t.Dare, M(c.dare));
        EXPECT_EQ(t.Avere, M(c.avere));
        EXPECT_EQ(t.FattVend, M(c.vend));
        EXPECT_EQ(t.FattAcq, M(c.acq));
    }
    // The journal rows follow the range given in both modes; the order rows follow none.
    const auto tutto = di(ModoContabile::PerTipo, QDate(2024, 12, 31)).totali;
    EXPECT_EQ(tutto.Dare, M("1040"));
    EXPECT_EQ(tutto.Ordinato, M("9.60"));
    EXPECT_EQ(di(ModoContabile::PerSezione, QDate(2024, 2, 16)).totali.Dare, M("610"));
}

TEST_F(Riepilogo, RowsComeInPlanOrderWithTheirReferenceTexts) {
    const auto r = di(ModoContabile::PerTipo);
    const QString sep(12, u'-');
    EXPECT_EQ(tipi(r), QStringList({"Previsione", "Ordine ", "Arrivato", sep, "Previsione", "Utilizzato", sep, "",
                                    "Arrivato", "", "Utilizzato", "C1", "F1", "BANCA", "BANCA"}));
    EXPECT_EQ(r.righe[0].Importo, M("7.5"));
    EXPECT_EQ(r.righe[1].Descrizione, QStringLiteral("n.ord.7 del 01/12/2023 dt.cons.prev.15/01/2024 Ferramenta Neri"));
    const auto& arrivo = r.righe[2];
    EXPECT_EQ(arrivo.Descrizione, QStringLiteral("tipo/doc.CF/12 del 10/02/2024  ddt B55 Ferramenta Neri"));
    EXPECT_EQ(arrivo.Descrizione2, QStringLiteral("tubo rame"));
    EXPECT_EQ(arrivo.Costo, M("2.5"));
    EXPECT_EQ(arrivo.Importo, M("10"));
    // A usage never names a delivery note; quantity 0 gives cost 0.
    EXPECT_EQ(r.righe[5].Descrizione, QStringLiteral("tipo/doc.DT/3 del 05/03/2024 Bianchi srl"));
    EXPECT_EQ(r.righe[5].Costo, M("0"));
    EXPECT_EQ(r.righe[7].Descrizione,
              QString(18, u' ') + QStringLiteral("======== ARRIVATO FUORI PREVENTIVO ========"));
    EXPECT_EQ(r.righe[8].Descrizione, QStringLiteral("cavo\r\ntipo/doc.CF/13 del 11/02/2024 Ferramenta Neri"));
    EXPECT_EQ(r.righe[8].um, QStringLiteral("m"));
    // A party missing from the accounts: the text ends with the blank after the date.
    EXPECT_EQ(r.righe[10].Descrizione, QStringLiteral("cavo\r\ntipo/doc.DT/4 del 31/03/2024 "));
    EXPECT_EQ(r.righe[11].Descrizione,
              QStringLiteral("Ricavi vendite\r\nBianchi srl\r\nfattura 5 prot.3 art.1 del 15/02/2024 (2024)"));
    EXPECT_EQ(r.righe[13].Descrizione, QStringLiteral("GI giroconto\r\nBanca\r\nspese art.3 del 01/03/2024 (2024)"));

    // By side: a heading before each section.
    const QStringList perSezione = tipi(di(ModoContabile::PerSezione));
    EXPECT_EQ(perSezione.mid(11), QStringList({"", "C1", "BANCA", "", "RICAVI", "F1", "BANCA"}));
}

TEST_F(Riepilogo, AJobNotSavedShowsZerosAndTheBillingRowsAreListedApart) {
    const auto nuova =
        jobs::riepilogoCommessa(ge, *db, 0, QDate(2024, 1, 1), QDate(2024, 12, 31), ModoContabile::PerTipo);
    EXPECT_TRUE(nuova.righe.empty());
    EXPECT_EQ(nuova.totali.Previsione, M("0"));
    EXPECT_EQ(nuova.totali.Dare, M("0"));
    const auto fatture = jobs::righeFatturate(*db, 1);
    ASSERT_EQ(fatture.size(), 1u);
    EXPECT_EQ(fatture[0].Importo, M("500"));
    EXPECT_TRUE(jobs::righeFatturate(*db, 0).empty());
}

} // namespace
