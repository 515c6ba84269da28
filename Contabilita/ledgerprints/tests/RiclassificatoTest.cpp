// The balance regrouped by a reclassification scheme: each code's balance from its linked accounts, the side rules,
// the groups on level boundaries whatever range is printed.
#include "Contabilita/ledgerprints/tests/AnnoContabile.h"

namespace {

using namespace ledgerprints;
using ledgerprints_test::AnnoContabile;
using ledgerprints_test::M;

class Riclassificato : public AnnoContabile {
protected:
    // This override replaces the base fixture's set-up, so it has to call it itself before adding
    // the scheme.
    void SetUp() override {
        AnnoContabile::SetUp();
        // Account 60.01 is linked twice, to 1.1 without a rule and to 10 under A, so one balance
        // shows both an accepted and a refused link. The link to NONE must leave the sum of 2.1
        // unchanged.
        for (const char* sql : {
                 "INSERT INTO TipiRiclassificazione (Cod, Descrizione) VALUES ('1', 'Cee')",
                 "INSERT INTO Riclassificazione1 (Tipo, Cod, Descrizione, PatrEcon) VALUES "
                 "('1', '1', 'Costi', 0), ('1', '1.1', 'Acquisti', 0), ('1', '1.2', 'Spese', 0), "
                 "('1', '1/', 'Totale costi', 0), ('1', '10', 'Ricavi', 0), ('1', '2', 'Attivo', 1), "
                 "('1', '2.1', 'Liquidita', 1), ('1', '2/', 'Totale attivo', 1)",
                 "INSERT INTO Riclassificazione_R1 (Tipo, Cod, Conto, DA) VALUES ('1', '1.1', '60.01', ''), "
                 "('1', '1.2', '60.02', 'D'), ('1', '10', '70.01', 'A'), ('1', '10', '60.01', 'A'), "
                 "('1', '2.1', '01.01', ''), ('1', '2.1', '01.02', ''), ('1', '2.1', 'NONE', '')",
             })
            db->Execute(QString::fromLatin1(sql));
    }
    // In ASCII the dot comes before the slash and the slash before the digits, so the codes run 1,
    // 1.1, 1.2, 1/, 10, 2, 2.1, 2/ and this range takes in the whole scheme.
    OpzioniRiclassificato schema() const {
        OpzioniRiclassificato o;
        o.Tipo = QStringLiteral("1");
        o.DescrizioneTipo = QStringLiteral("Cee");
        o.DaCod = QStringLiteral("1");
        o.AaCod = QStringLiteral("2/");
        o.Anno = 2024;
        return o;
    }
    // A code that is absent fails the test by name; without that, the zero returned could pass for
    // a real zero balance.
    static Money saldo(const BilancioRiclassificato& b, const char* cod) {
        for (const CodiceRiclassificato& c : b.codici)
            if (c.cod == QLatin1String(cod))
                return c.saldo;
        ADD_FAILURE() << cod;
        return {};
    }
    // Debit counts as positive: an opening of 0 with 100 in debit and 150 in credit gives -50, so
    // a credit balance is below zero.
    Money giornale(const char* condizione) {
        const Somme s = sommaGiornale(2024, QString::fromLatin1(condizione));
        return s.apertura + s.dare - s.avere;
    }
};

TEST_F(Riclassificato, EachCodeTakesItsAccountsUnderTheirSideRule) {
    const BilancioRiclassificato b = calcolaRiclassificato(ge, *db, schema());
    EXPECT_EQ(saldo(b, "1.1"), giornale("m.Conto = '60.01'"));
    // The journal sum does not hold the adjustment, so its 50 is added by hand to the expected
    // value.
    EXPECT_EQ(saldo(b, "1.2"), giornale("m.Conto = '60.02'") + M("50")) << "the adjustment counts before the rule";
    // Sales have a credit balance and count under "A"; purchases have a debit balance and do not.
    EXPECT_EQ(saldo(b, "10"), giornale("m.Conto = '70.01'"));
    // The link to 01.02 is expected to bring in the lines whose CFP is C. A line meeting both
    // conditions still counts once, since they are joined by OR.
    EXPECT_EQ(saldo(b, "2.1"), giornale("m.Conto = '01.01' OR m.CFP = 'C'")) << "cash and the customers' sum";
    // No account is linked to the total code, so its own balance is zero; the figure printed
    // beside it is the group's.
    EXPECT_EQ(saldo(b, "1/"), Money());
}

TEST_F(Riclassificato, GroupsStopAtALevelBoundaryAndIgnoreThePrintedRange) {
    // Sharing the first characters is not enough: 1.2 and 1/ belong to 1 because a separator
    // follows the prefix, while 10 does not, and 1.20 stays out of 1.2 for the same reason.
    struct Caso {
        const char *cod, *prefisso;
        bool dentro;
    } casi[] = {{"1", "1", true},     {"1.2", "1", true},   {"1/", "1", true},     {"10", "1", false},
                {"10.1", "1", false}, {"1.2", "1.2", true}, {"1.20", "1.2", false}};
    for (const Caso& c : casi)
        EXPECT_EQ(nelGruppo(QString::fromLatin1(c.cod), QString::fromLatin1(c.prefisso)), c.dentro)
            << c.cod << " in " << c.prefisso;
    EXPECT_EQ(livelloCodice(QStringLiteral("1.2.3.4.5.6.7")), 6);

    OpzioniRiclassificato o = schema();
    o.DaCod = QStringLiteral("1.2"); // 1.1 is not printed, yet its group counts it
    const BilancioRiclassificato b = calcolaRiclassificato(ge, *db, o);
    // Both cost accounts and the adjustment are expected, just as if the range had started at 1.
    const Money costi = giornale("m.Conto IN ('60.01', '60.02')") + M("50");
    EXPECT_EQ(b.totaleGruppo(QStringLiteral("1")), costi);

    Pdf pdf(*this, "riclassificato", true); // its lines are wider than a portrait page
    stampaRiclassificato(ge, pdf.job.job, b, o, {});
    const QStringList righe = pdf.righe();
    EXPECT_TRUE(primaRiga(righe, QStringLiteral("1.1 acquisti")).isEmpty()) << "outside the range";
    const std::vector<Money> totale = importi(primaRiga(righe, QStringLiteral("TOTALE COSTI")));
    // A line that was not found would yield no amounts, so the size is asserted before the element
    // is read.
    ASSERT_EQ(totale.size(), 1u);
    EXPECT_EQ(totale[0], costi);
    EXPECT_FALSE(primaRiga(righe, QStringLiteral("STATO PATRIMONIALE")).isEmpty());
    EXPECT_FALSE(primaRiga(righe, QStringLiteral("TOTALE ATTIVO")).isEmpty());
}

} // namespace
