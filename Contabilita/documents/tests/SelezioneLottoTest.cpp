// The lot picker as a user works it: list an item's lots, choose one, give the quantity, confirm.
#include "Contabilita/documents/SelezioneLotto.h"

#include "Contabilita/documents/tests/DittaDocumenti.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using documents_test::m;

// Two lots of the same item in different warehouses, and a new document with a row already open,
// which is the row the picker fills.
class FinestraLotti : public documents_test::DittaDocumenti {
protected:
    void SetUp() override {
        DittaDocumenti::SetUp();
        esegui({
            "INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('P1', 'Farina', 'kg')",
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Quantita, CS, CFP, Mag, Lotto, "
            "NL1) VALUES ('DF', 1, 2024, '2024-02-01', 100, 'P1', 10, 'C', 'F', 'M1', 'L1', 1), "
            "('DF', 2, 2024, '2024-03-01', 100, 'P1', 5, 'C', 'F', 'M2', 'L2', 2)",
        });
        ASSERT_FALSE(modello().nuovo(QStringLiteral("DT")));
        doc->nuovaRiga();
    }
};

// Tries to take more than the lot holds, then a quantity that fits, in the same window. The
// refusal must leave both the row and the window usable.
TEST_F(FinestraLotti, ChoosingALotFillsTheOpenRowAndOverdrawingIsRefused) {
    ge.Diritti = 50;
    documents::SelezioneLotto w(ge, *doc, QStringLiteral("M1"));
    w.show();
    QTest::keyClicks(w.CodiceRiga(), QStringLiteral("p1"));
    QTest::keyClick(w.CodiceRiga(), Qt::Key_Return);
    ASSERT_EQ(w.GrigliaRigheLotti()->rowCount(), 1); // the other warehouse's lot is not listed
    EXPECT_EQ(w.GrigliaRigheLotti()->item(0, 7)->text(), QStringLiteral("10,0000"));
    // Lets pending layout events run, so that the column positions measured next are the final
    // ones.
    QCoreApplication::processEvents();
    QTableWidget* g = w.GrigliaRigheLotti();
    EXPECT_LE(g->columnViewportPosition(7) + g->columnWidth(7), g->viewport()->width()) << "the remainder in sight";
    w.GrigliaRigheLotti_Trovato(0);
    QTest::keyClicks(w.Quantita(), QStringLiteral("12"));
    // Announced before the key press, because the message appears while that key is being handled.
    dialogs.expectMessage(QStringLiteral("quantità superiore alla rimanenza del lotto (10)"));
    QTest::keyClick(w.Quantita(), Qt::Key_Return);
    // Still 0: the refused quantity has not tied the row to the lot.
    EXPECT_EQ(doc->rigaAperta().NL2, 0);
    EXPECT_EQ(w.result(), QDialog::Rejected);

    // Replaces the 12 still in the field. The comma is the decimal sign, and 2.5 is within the 10
    // left.
    w.Quantita()->setText(QStringLiteral("2,5"));
    QTest::keyClick(w.Quantita(), Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // NL2 of the row takes the NL1 of the load that brought the lot in, here 1.
    EXPECT_EQ(doc->rigaAperta().NL2, 1);
    EXPECT_EQ(doc->rigaAperta().Quantita, m("2.5"));
    EXPECT_EQ(doc->rigaAperta().Descrizione, QStringLiteral("Farina\r\nLotto N. L1"));
}

} // namespace
