// The recent-products picker: one line per item from the row of the latest date, the rows of one item, the copy.
#include "Contabilita/documents/ProdottiRecenti.h"

#include "Contabilita/documents/tests/DittaDocumenti.h"
#include "Corvasto/mRecordSet.h"

#include <gtest/gtest.h>

namespace {

using documents_test::m;

// Tests the queries and the copy directly, without the window. No document is open after the
// set-up, so a test that needs one creates it.
class Recenti : public documents_test::DittaDocumenti {
protected:
    void SetUp() override {
        DittaDocumenti::SetUp();
        esegui({
            "INSERT INTO CodiciRiga (Cod, Descrizione, UM, Prezzo) VALUES ('P1', 'Farina', 'kg', 1)",
            // The latest row of P1 is written first, so a reading order alone would give the older one; two rows
            // without a code; rows of another customer and another type.
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Descrizione, UM, Quantita, Prezzo, "
            "Sc1, CFP, CliFor) VALUES "
            "('FT', 9, 2024, '2024-05-01', 100, 'P1', 'Farina 00', 'sacco', 2, 12, 5, 'C', 'C1'), "
            "('FT', 5, 2024, '2024-03-01', 100, 'p1', 'Farina', 'kg', 7, 10, 0, 'C', 'C1'), "
            "('FT', 5, 2023, '2023-03-01', 200, 'P2', 'Zucchero', 'kg', 1, 3, 0, 'C', 'C1'), "
            "('FT', 5, 2024, '2024-03-01', 300, '', 'trasporto', '', 1, 20, 0, 'C', 'C1'), "
            "('FT', 6, 2024, '2024-04-01', 300, NULL, 'imballo', '', 1, 5, 0, 'C', 'C1'), "
            "('FT', 7, 2024, '2024-04-01', 100, 'P3', 'Sale', 'kg', 1, 1, 0, 'C', 'C2'), "
            "('DT', 7, 2024, '2024-04-01', 100, 'P4', 'Pepe', 'kg', 1, 1, 0, 'C', 'C1')",
        });
    }
    // Runs a query and returns each row as "date number code description", from its first four
    // columns. A NULL code reads as empty text, which leaves two blanks in a row. The lines are
    // sorted, so comparisons do not depend on the query's order and a test of that order has to
    // read the records itself.
    QStringList righe(const documents::Query& q) {
        QStringList l;
        auto rs = db->OpenRecordSet(q.sql, q.parametri, true);
        for (; !rs->Eof(); rs->MoveNext())
            l << QStringLiteral("%1 %2 %3 %4")
                     .arg(rs->mFields().Item(0).Value().toDate().toString(Qt::ISODate),
                          rs->mFields().Item(1).Value().toString(), rs->mFields().Item(2).Value().toString(),
                          rs->mFields().Item(3).Value().toString());
        rs->mClose();
        l.sort();
        return l;
    }
};

TEST_F(Recenti, OneLinePerItemFromItsLatestRow) {
    EXPECT_EQ(documents::LatoTipo(ge, *db, QStringLiteral("FF")), QStringLiteral("F"));
    EXPECT_EQ(documents::LatoTipo(ge, *db, QStringLiteral("FT")), QStringLiteral("C"));
    const QString ft = QStringLiteral("FT"), c = QStringLiteral("C"), c1 = QStringLiteral("C1");
    // 'P1' and 'p1' count as one item, shown by its row of 2024-05-01. P3 belongs to customer C2
    // and P4 to type DT, so neither is listed.
    EXPECT_EQ(righe(documents::QueryProdottiRecenti(ft, c, c1, false)),
              (QStringList{QStringLiteral("2023-03-01 5 P2 Zucchero"), QStringLiteral("2024-05-01 9 P1 Farina 00")}));
    // The rows with an empty and with a NULL code form a single line, taken from the later of the
    // two: number 6 of 1 April, not number 5 of 1 March.
    EXPECT_EQ(righe(documents::QueryProdottiRecenti(ft, c, c1, true)),
              (QStringList{QStringLiteral("2023-03-01 5 P2 Zucchero"), QStringLiteral("2024-04-01 6  imballo"),
                           QStringLiteral("2024-05-01 9 P1 Farina 00")}));
    EXPECT_TRUE(righe(documents::QueryProdottiRecenti(ft, c, QStringLiteral("C9"), true)).isEmpty());

    // The detail lists every row of the item, latest first; the empty code lists the rows without one.
    const auto q = documents::QueryDettaglioProdotto(ft, c, c1, QStringLiteral("P1"));
    // Read record by record because `righe` sorts its result, which would hide the order checked
    // here.
    auto rs = db->OpenRecordSet(q.sql, q.parametri, true);
    QList<int> numeri;
    for (; !rs->Eof(); rs->MoveNext())
        numeri << rs->value(QStringLiteral("NDoc")).toInt();
    rs->mClose();
    EXPECT_EQ(numeri, (QList<int>{9, 5}));
    // An empty code matches both the '' row and the NULL row, hence two.
    EXPECT_EQ(righe(documents::QueryDettaglioProdotto(ft, c, c1, {})).size(), 2);
}

TEST_F(Recenti, CopyingARowKeepsItsDataOverTheItemsProposalAndTheQuantityTyped) {
    ASSERT_FALSE(modello().nuovo(QStringLiteral("FT")));
    doc->impostaParte(QStringLiteral("C1"));
    doc->nuovaRiga();
    doc->rigaAperta().Quantita = m("3");
    const auto q = documents::QueryDettaglioProdotto(QStringLiteral("FT"), QStringLiteral("C"), QStringLiteral("C1"),
                                                     QStringLiteral("P1"));
    auto rs = db->OpenRecordSet(q.sql, q.parametri, true);
    // `daRecord` takes the record the set stands on. Right after opening that is the latest row,
    // number 9, and it has to be read before the set is closed.
    const auto scelta = documents::RigaRecente::daRecord(*rs);
    rs->mClose();
    documents::CopiaRigaRecente(*doc, scelta);
    const auto& r = doc->rigaAperta();
    EXPECT_EQ(r.CodiceRiga, QStringLiteral("P1"));
    // The item itself proposes 'Farina', 'kg' and price 1, so this and the next checks tell the
    // copied row's values from the item's.
    EXPECT_EQ(r.Descrizione, QStringLiteral("Farina 00"));
    EXPECT_EQ(r.UM, QStringLiteral("sacco"));
    EXPECT_EQ(r.Prezzo, m("12"));
    EXPECT_EQ(r.Sc1, m("5"));
    EXPECT_EQ(r.Quantita, m("3"));
    // 3 x 12 is 36, less the copied 5% discount of 1.8, gives 34.2.
    EXPECT_EQ(r.Importo, m("34.2"));
    // The document also keeps where the price came from, and the copy has to leave the recent
    // products as that source.
    EXPECT_EQ(doc->prezzoDaDove(), documents::kPrezzoDaProdottiRecenti);
}

} // namespace
