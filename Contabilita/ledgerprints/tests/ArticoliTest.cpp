// The journal printed entry by entry: its grand totals against the journal, the VAT filter, and the lines that carry
// both a debit and a credit.
#include "Contabilita/ledgerprints/ArticoliContabili.h"
#include "Contabilita/ledgerprints/tests/AnnoContabile.h"

namespace {

using namespace ledgerprints;
using ledgerprints_test::AnnoContabile;
using ledgerprints_test::M;

// Runs stampaArticoli over the fixture's 2024 journal and checks the result twice: through the
// totals it returns and through the text of the PDF it wrote. The tests share stampa, which opens
// a print job, prints and reads the lines back, and they vary only the options returned by anno.
// The fixture leaves 302 entries in 2024: the opening, kArticoli movements and the closing.
// Expected counts build on that figure, so a change to the fixture's year moves them too.
class Articoli : public AnnoContabile {
protected:
    OpzioniArticoli anno() const {
        OpzioniArticoli o;
        o.Anno = 2024;
        o.DaArticolo = 1;
        o.AaArticolo = 999999;
        return o;
    }
    QStringList stampa(const OpzioniArticoli& o, TotaliArticoli* t = nullptr, const char* nome = "articoli") {
        Pdf pdf(*this, nome);
        const TotaliArticoli r = stampaArticoli(ge, *db, pdf.job.job, o);
        if (t)
            *t = r;
        return pdf.righe();
    }
};

TEST_F(Articoli, GrandTotalsEqualTheJournalAndALineWithBothSidesCountsBoth) {
    // Entry 303 still balances although its first line uses both sides: 12.34 in debit against
    // 0.34 + 12 in credit. Netting that line to 12.00 would lower both totals by 0.34.
    articolo(2024, QDate(2024, 6, 1), {{"G", "P", "01.01", M("12.34"), M("0.34")}, {"G", "P", "01.03", {}, M("12")}});
    TotaliArticoli t;
    const QStringList righe = stampa(anno(), &t);
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT SUM(ImpoDare), SUM(ImpoAvere) FROM Movimenti WHERE Anno = 2024"),
                                {}, true);
    // The sum is read as a double, so it is rounded back to the cent before the exact comparison.
    const Money dare = Money::fromDouble(rs->mFields().Item(0).Value().toDouble()).rounded(2);
    const Money avere = Money::fromDouble(rs->mFields().Item(1).Value().toDouble()).rounded(2);
    rs->mClose();
    EXPECT_EQ(t.dare, dare);
    EXPECT_EQ(t.avere, avere);
    EXPECT_EQ(dare, avere);
    EXPECT_EQ(t.articoli, kArticoli + 3);
    // The total line is the last line with two amounts.
    std::vector<Money> totale;
    // Later matches overwrite earlier ones, so the two-sided line of 12,34 and 0,34 gives way to
    // the totals printed after it.
    for (const QString& r : righe)
        if (!r.contains(QStringLiteral("Articolo")) && importi(r).size() == 2)
            totale = importi(r);
    ASSERT_EQ(totale.size(), 2u);
    EXPECT_EQ(totale[0], dare);
    EXPECT_EQ(totale[1], avere);
    EXPECT_EQ(importi(primaRiga(righe, QStringLiteral("12,34"))), (std::vector<Money>{M("12.34"), M("0.34")}))
        << "debit and credit of one line";
}

TEST_F(Articoli, TheVatFilterSplitsTheEntries) {
    db->Execute(QStringLiteral("UPDATE Articoli SET Riva = 'V', NProt = NumDoc WHERE Anno = 2024 AND Causale = 'V'"));
    // Every fourth movement is a sale with causal V, so 300 / 4 = 75 entries get a VAT register
    // and 302 - 75 = 227 stay outside it.
    const int iva = kArticoli / 4;
    struct Caso {
        OpzioniArticoli::Tipo tipo;
        int articoli;
    } casi[] = {{OpzioniArticoli::Tipo::Tutto, kArticoli + 2},
                {OpzioniArticoli::Tipo::SoloIva, iva},
                {OpzioniArticoli::Tipo::SoloNonIva, kArticoli + 2 - iva}};
    for (const Caso& c : casi) {
        OpzioniArticoli o = anno();
        o.tipo = c.tipo;
        TotaliArticoli t;
        const QStringList righe = stampa(o, &t);
        EXPECT_EQ(t.articoli, c.articoli);
        EXPECT_EQ(righe.filter(QStringLiteral("registro Iva V")).size(),
                  c.tipo == OpzioniArticoli::Tipo::SoloNonIva ? 0 : iva);
    }
}

TEST_F(Articoli, AnEntryShowsItsAccountsAndEachCausalAndDescriptionOnce) {
    // Number 1 is the opening entry, the first one the fixture writes; both its lines have causal
    // APE and description "riga".
    db->Execute(QStringLiteral("UPDATE Articoli SET Conto = '01.01', CFP = 'P', ContoA = 'DIVERSI' WHERE Anno = 2024 "
                               "AND NumDoc = 1"));
    OpzioniArticoli o = anno();
    o.AaArticolo = 1;
    const QStringList righe = stampa(o);
    EXPECT_TRUE(
        primaRiga(righe, QStringLiteral("Articolo 1 del 01/01/24")).contains(QStringLiteral("Cassa A  DIVERSI")));
    EXPECT_EQ(righe.filter(QStringLiteral("APE Apertura")).size(), 1) << "one causal row for two lines";
    EXPECT_EQ(righe.filter(QStringLiteral("riga")).size(), 1) << "the same description printed once";
}

} // namespace
