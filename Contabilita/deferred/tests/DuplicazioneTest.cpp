// A new document copied from a stored one of another type.
#include "Contabilita/deferred/Duplicazione.h"
#include "Contabilita/documents/tests/SalvataggioFixture.h"

#include <gtest/gtest.h>

namespace {

using documents_test::riga;
using ledger_test::M;

// Each test starts from a stored BC note of three rows, one linked to an order and one with a lot
// in use, and copies it into an emptied document as an FT.
class DuplicazioneTest : public documents_test::SalvataggioFixture {
protected:
    void SetUp() override {
        SalvataggioFixture::SetUp();
        auto ordinata = riga("A1", "2", "10");
        ordinata.Ordine = 7;
        ordinata.PosiOrdine = 3;
        nota = salva("BC", "C1", {ordinata, riga("A1", "1", "4"), riga("A1", "3", "1")});
        db->Execute(QStringLiteral("UPDATE FattureCli SET Agente = 'AG', Pagamento = 'CASSA', Colli = 4, DataOra = "
                                   "'2024-03-15 08:00:00', RagSoc1Dest = 'Magazzino nord' WHERE TipoDoc = 'BC' AND "
                                   "NumDoc = ?"),
                    {nota});
        // The second row loaded a lot that a later row drew on.
        db->Execute(QStringLiteral("UPDATE FattureCli_r SET NL1 = 41 WHERE TipoDoc = 'BC' AND NumDoc = ? AND Posi = "
                                   "(SELECT MIN(Posi) + 10 FROM FattureCli_r WHERE TipoDoc = 'BC' AND NumDoc = ?)"),
                    {nota, nota});
        // NL2 here equals the NL1 just set on the note's second row; that shared 41 is the link,
        // so change both together. The update above finds the second row as MIN(Posi) + 10, which
        // holds only while rows are saved ten positions apart.
        db->Execute(QStringLiteral("INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, NL2) VALUES (2024, 999, "
                                   "'SC', 10, 41)"));
        // Empties the document after the save, so what the tests read from it comes from the copy.
        doc->pulisci();
    }
    // A false result doesn't prove a document was opened: number 0 gives one too.
    quendal::Esito sdoppia(qint32 numero) {
        return deferred::Sdoppia(ge, *db, *doc, QStringLiteral("FT"), QStringLiteral("BC"), 2024, numero);
    }
    qint32 nota = 0;
};

TEST_F(DuplicazioneTest, NoteBecomesAnInvoiceWithoutOrderLinksOrLotRows) {
    // Drops messages left from SetUp, since the list is later compared whole.
    avvisi.clear();
    ASSERT_FALSE(sdoppia(nota));
    EXPECT_EQ(doc->tipo().Cod, QStringLiteral("FT"));
    EXPECT_TRUE(doc->nuovoDocumento());
    EXPECT_EQ(doc->campo(QStringLiteral("Dt")).toDate(), QDate::currentDate());
    EXPECT_EQ(doc->campo(QStringLiteral("CliFor")).toString(), QStringLiteral("C1"));
    EXPECT_EQ(doc->campo(QStringLiteral("Agente")).toString(), QStringLiteral("AG"));
    EXPECT_EQ(doc->campo(QStringLiteral("Pagamento")).toString(), QStringLiteral("CASSA"));
    EXPECT_EQ(doc->campo(QStringLiteral("RagSoc1Dest")).toString(), QStringLiteral("Magazzino nord"));
    EXPECT_EQ(doc->campo(QStringLiteral("Colli")).toInt(), 4);
    // The note's own DataOra, 15 March 2024 at 08:00, would fail this bound, so a plain copy of
    // the field is caught.
    EXPECT_GT(doc->campo(QStringLiteral("DataOra")).toDateTime(), QDateTime(QDate(2024, 3, 16), QTime()));

    ASSERT_EQ(doc->righe().size(), 2u);
    EXPECT_EQ(doc->righe()[0].Ordine, 0);
    EXPECT_EQ(doc->righe()[0].PosiOrdine, 0);
    EXPECT_EQ(doc->righe()[0].Importo, M("20"));
    // Quantity 3 belongs to the note's third row, which moves up because the lot row is left out.
    EXPECT_EQ(doc->righe()[1].Quantita, M("3"));
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("non si può sdoppiare una riga gestita a lotti")});
    // 2 x 10 + 3 x 1 = 23; the omitted row would have added 4.
    EXPECT_EQ(doc->totali().TotImponibile, M("23"));
}

TEST_F(DuplicazioneTest, HeaderOnlyOnNoAndNothingWithoutANumber) {
    risposte = {false};
    ASSERT_FALSE(sdoppia(nota));
    EXPECT_EQ(doc->campo(QStringLiteral("CliFor")).toString(), QStringLiteral("C1"));
    EXPECT_TRUE(doc->righe().empty());
    // Without this the header copied above would still be there when aperto() is checked.
    doc->pulisci();
    ASSERT_FALSE(sdoppia(0));
    EXPECT_FALSE(doc->aperto());
}

} // namespace
