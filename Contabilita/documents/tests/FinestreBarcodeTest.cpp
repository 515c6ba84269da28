// The barcode windows as a user works them: reads typed by a keyboard reader, a terminal's file imported and taken
// back.
#include "Contabilita/documents/FinestreBarcode.h"

#include "Contabilita/documents/tests/DittaDocumenti.h"
#include "testing/UnwritableFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using documents_test::m;

// Each test starts from an open DT document for party C1, with two products that have barcodes and
// a lot L1 holding 10 of P1.
class FinestreBarcode : public documents_test::DittaDocumenti {
protected:
    void SetUp() override {
        DittaDocumenti::SetUp();
        esegui({
            "INSERT INTO CodiciRiga (Cod, Descrizione, UM, Barcode) VALUES ('P1', 'Farina', 'kg', '800111'), "
            "('P2', 'Zucchero', 'kg', '800222')",
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Quantita, CS, CFP, Lotto, NL1) "
            "VALUES ('DF', 1, 2024, '2024-02-01', 100, 'P1', 10, 'C', 'F', 'L1', 1)",
        });
        // A true result counts as a refusal here, as it does for confermaRiga further down.
        ASSERT_FALSE(modello().nuovo(QStringLiteral("DT")));
        doc->impostaParte(QStringLiteral("C1"));
    }
    // Goes through key events rather than setText, so the window's own handling of Enter is what
    // takes the read.
    void legge(documents::RigaDaBarcode& w, const char* tasti) {
        QTest::keyClicks(w.BarcodeX(), QString::fromLatin1(tasti));
        QTest::keyClick(w.BarcodeX(), Qt::Key_Return);
    }
};

TEST_F(FinestreBarcode, ReaderTypingACodeAndEnterWritesARow) {
    // Written before the window is built, so that reads are matched on the BARCODE column: 800111
    // finds P1.
    ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("CampoBarcode"),
                                              QStringLiteral("BARCODE"), ge.dbx));
    documents::RigaDaBarcode w(ge, *doc);
    w.show();
    legge(w, "800111");
    ASSERT_EQ(doc->righe().size(), 1u);
    EXPECT_EQ(doc->righe()[0].CodiceRiga, QStringLiteral("P1"));
    EXPECT_EQ(doc->righe()[0].Quantita, m("1"));
    EXPECT_EQ(w.BarCodeDescr()->text(), QStringLiteral("800111\r\nFarina"));
    EXPECT_TRUE(w.BarcodeX()->text().isEmpty());

    // A quantity typed first, Enter moves on to the reader's field.
    w.BarCodeQuantita()->setFocus();
    // Without clearing, the typed 4 would join the 1 already in the field instead of replacing it.
    w.BarCodeQuantita()->clear();
    QTest::keyClicks(w.BarCodeQuantita(), QStringLiteral("4"));
    QTest::keyClick(w.BarCodeQuantita(), Qt::Key_Return);
    legge(w, "800222");
    ASSERT_EQ(doc->righe().size(), 2u);
    EXPECT_EQ(doc->righe()[1].Quantita, m("4"));
    // The quantity serves one read only and returns to 1 once the row is written.
    EXPECT_EQ(w.BarCodeQuantita()->value(), 1);

    // An unknown code adds no row and is reported in the description label.
    legge(w, "999");
    EXPECT_EQ(doc->righe().size(), 2u);
    EXPECT_EQ(w.BarCodeDescr()->text(), QStringLiteral("999\r\nnon esiste"));
}

TEST_F(FinestreBarcode, AnOptionThatCannotBeWrittenIsTold) {
    documents::RigaDaBarcode w(ge, *doc);
    w.show();
    // Declared after the window, so the file is blocked only once the window has been built.
    const testing_support::UnwritableFile bloccato(ge.dbx);
    if (!bloccato.ok())
        GTEST_SKIP() << "this file system cannot keep the superuser from writing a file";
    dialogs.expectMessage(QStringLiteral("Impostazioni NON salvate: impossibile scrivere il file ") + ge.dbx);
    w.RigaDaBarcodeLotti()->click();
    EXPECT_TRUE(w.Lotto()->isEnabled()) << "the option still applies to this window";
}

TEST_F(FinestreBarcode, ReaderWithLotsWaitsForTheLotThenTheCode) {
    ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("RigaDaBarcodeLotti"),
                                              QStringLiteral("1"), ge.dbx));
    documents::RigaDaBarcode w(ge, *doc);
    w.show();
    // isVisibleTo asks whether the field would show within w, whatever the state of w on the
    // screen.
    ASSERT_TRUE(w.Lotto()->isVisibleTo(&w));
    QTest::keyClicks(w.Lotto(), QStringLiteral("L1"));
    QTest::keyClick(w.Lotto(), Qt::Key_Return);
    // No barcode column is set in this test, so the read is matched on the product code, and lower
    // case p1 still finds P1.
    legge(w, "p1");
    ASSERT_EQ(doc->righe().size(), 1u);
    // The number is the NL1 of the seeded load row, which links the new row to the lot it draws
    // from.
    EXPECT_EQ(doc->righe()[0].NL2, 1);
    EXPECT_TRUE(w.Lotto()->text().isEmpty());
    // A lot that cannot cover the row: told, no row, the quantity stays.
    w.BarCodeQuantita()->setValue(20);
    w.Lotto()->setText(QStringLiteral("L1"));
    legge(w, "P1");
    EXPECT_EQ(doc->righe().size(), 1u);
    EXPECT_EQ(w.BarCodeQuantita()->value(), 20);
    // The lot has 9 left: 10 loaded less the 1 on the row just added, which counts although the
    // document is not saved. Comparing the whole list also shows that the first read raised no
    // notice.
    EXPECT_EQ(avvisi, QStringList{QStringLiteral(
                          "prodotto P1\r\nLotto=L1\r\n quantita 20 superiore alla riamenza del lotto 9")});
}

TEST_F(FinestreBarcode, FileImportedOnceAndTakenBackByClosingTheWindow) {
    doc->nuovaRiga(true);
    doc->impostaProdotto(QStringLiteral("P2"));
    doc->rigaAperta().Quantita = m("1");
    ASSERT_FALSE(doc->confermaRiga(true)); // a row typed before the import

    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("letture.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Records end with a bare carriage return, fields are split by a semicolon and decimals use a
    // comma, so 3,5 must arrive as three and a half.
    f.write("P1;2\rP2;3,5\r");
    // Closing flushes the data to disk before the window reads the file.
    f.close();
    documents::DocumentoDaBarcode w(ge, *doc);
    w.FileBarcode()->setText(f.fileName());
    w.ImportaFile_Click();
    EXPECT_EQ(doc->righe().size(), 3u);
    ASSERT_EQ(w.GrigliaRighe()->count(), 3);
    // Each row with its quantity as the document's fields show it.
    QStringList mostrate;
    for (int i = 0; i < w.GrigliaRighe()->count(); ++i)
        mostrate << w.GrigliaRighe()->item(i)->text().simplified();
    // The typed row keeps position 100 and the imported ones follow in steps of 100. simplified()
    // has reduced the column padding to single spaces.
    EXPECT_EQ(mostrate.join(u'|').toStdString(), "100 P2 Zucchero 1,0000|200 P1 Farina 2,0000|300 P2 Zucchero 3,5000");
    dialogs.expectMessage(QStringLiteral("un file è già stato importato"));
    w.ImportaFile_Click();
    EXPECT_EQ(doc->righe().size(), 3u);

    // Only the two imported rows go, from 3 back to 1. The typed row stays although an imported
    // one has the same product P2, so rows cannot be taken back by product code.
    w.reject(); // the title bar's close box
    ASSERT_EQ(doc->righe().size(), 1u);
    EXPECT_EQ(doc->righe()[0].CodiceRiga, QStringLiteral("P2"));

    dialogs.expectMessage(QStringLiteral("non esistente"));
    // The new window gets as far as looking for the file, so the single import made in w does not
    // count against it.
    documents::DocumentoDaBarcode w2(ge, *doc);
    w2.FileBarcode()->setText(dir.filePath(QStringLiteral("manca.txt")));
    w2.ImportaFile_Click();
}

} // namespace
