// The retail chain's delivery file: byte for byte against a golden file, refused whole when a value does not fit,
// written with a blank field where a code is missing.
#include "Contabilita/doclists/FilConad.h"
#include "testing/BuildPaths.h"

#include "Contabilita/items/tests/DittaAperta.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace doclists;

// Checks the delivery file composed for a retail chain from the notes that its invoices took.
// SetUp builds invoices and notes that cover the ordinary rows and the odd ones, and richiesta
// asks for the chain's invoices of March 2024. ComponeFilConad returns the content, the errors,
// the warnings and a report together, and the tests compare these with each other's expectations:
// errors leave the content empty, warnings let it through. File names and the writing to disk are
// tested apart, without the database rows.
class FileCatena : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        ge.Anno = anno;
        // Invoice 7 took notes 11, 12 (no rows) and 13 of the chain; another customer's note 14 carries the same
        // invoice number; invoice 8 took none.
        esegui({
            "INSERT INTO Clienti (Cod, RagSoc1, CodForn) VALUES ('C9', 'Catena', 'F123'), ('C5', 'Altro', 'X')",
            "INSERT INTO Destinazioni_R (Cod, Posi, CodDest) VALUES ('C9', 1, 'PV42'), ('C9', 2, 'ALTRO')",
            "INSERT INTO CodiciIva (Cod, Perc) VALUES ('22', 22), ('04', 4), ('ES', 0)",
            "INSERT INTO FattureCli (Anno, TipoDoc, NumDoc, Dt, CFP, CliFor, Fattura, Fatturo, Riva, Destinazione) "
            "VALUES (2024, 'FD', 7, '2024-03-15', 'C', 'C9', 0, 0, 'V', 0), "
            "(2024, 'FD', 8, '2024-03-20', 'C', 'C9', 0, 0, 'V', 0), "
            "(2024, 'DT', 11, '2024-03-01', 'C', 'C9', 7, 1, '', 1), "
            "(2024, 'DT', 12, '2024-03-05', 'C', 'C9', 7, 1, '', 1), "
            "(2024, 'DT', 13, '2024-03-10', 'C', 'C9', 7, 1, '', 0), "
            "(2024, 'DT', 14, '2024-03-10', 'C', 'C5', 7, 1, '', 0)",
            "INSERT INTO FattureCli_r (Anno, TipoDoc, NumDoc, Posi, CodiceRiga, CodPrCli, Descrizione, UM, Quantita, "
            "Prezzo, Sc1, CodIva, Omaggio) VALUES "
            "(2024, 'DT', 11, 10, 'ART1', '', 'Farina 00' || char(13, 10) || 'sacco da 25', 'kg', 12, 0.35, 10, "
            "'22', 0), "
            "(2024, 'DT', 11, 20, 'ART2', 'REF-9', 'Caffè macinato', 'pz', -2, 1.005, 0, '04', 1), "
            "(2024, 'DT', 11, 30, 'ART3', '', 'Sale', 'kg', 1.255, 2.5, 0, 'ES', 0), "
            "(2024, 'DT', 11, 40, '', '', 'nota di consegna', '', 0, 0, 0, '', 0), "
            "(2024, 'DT', 13, 10, 'ART1', '', 'Farina 00', 'kg', 1, 10, 0, '22', 0), "
            "(2024, 'DT', 14, 10, 'ART9', '', 'Altro cliente', 'kg', 1, 10, 0, '22', 0)",
        });
    }
    // The dates bound the invoices, 7 of 15 March and 8 of 20 March, and not the notes: a note
    // moved to 1999 in a later test is still reached through invoice 7.
    RichiestaFilConad richiesta() const {
        RichiestaFilConad r;
        r.TipoDoc = QStringLiteral("FD");
        r.Cliente = QStringLiteral("C9");
        r.Da = QDate(2024, 3, 1);
        r.A = QDate(2024, 3, 31);
        return r;
    }
};

// The file has 6 records: a heading for note 11 and its three rows with a quantity, then a heading
// for note 13 and its one row.
TEST_F(FileCatena, TheFileMatchesTheGoldenOneByteForByte) {
    const EsitoFilConad e = ComponeFilConad(ge, *db, richiesta());
    EXPECT_TRUE(e.errori.isEmpty()) << e.errori.join(u'\n').toStdString();
    // Notes 11 and 13 count. Note 12 has no rows, and note 14 has invoice number 7 too but belongs
    // to another customer.
    EXPECT_EQ(e.ddt, 2);
    QFile golden(testing_support::inBuild(FILCONAD_DATA "/filconad.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray atteso = golden.readAll();
    EXPECT_EQ(e.contenuto, atteso) << "\n" << e.contenuto.toStdString() << "\n" << atteso.toStdString();
    // Each record ends with CR LF, so splitting at the LF leaves the CR on the record and an empty
    // piece at the end, which is skipped. Sizes are in bytes, and the row with "Caffè" must keep
    // the same length as the others.
    for (const QByteArray& record : e.contenuto.split('\n'))
        if (!record.isEmpty()) {
            EXPECT_EQ(record.size(), 129); // 128 and the CR
        }

    // The whole list is compared, so order counts and no further warning may appear. The quantity
    // 1.255 has three decimals and is written rounded to two; the text row has quantity 0 and is
    // left out; note 12 and invoice 8 are reported as having nothing to give.
    EXPECT_EQ(e.avvisi,
              (QStringList{
                  QStringLiteral("            errore: ddt n.11 prodotto ART3\r\nquantità con troppi decimali: "
                                 "verra arrotondata a 2 decimali"),
                  QStringLiteral("            ddt n.11  nota di consegna\r\nquantità=0: riga non traferita"),
                  QStringLiteral("non esistono righe sul ddt tipodoc DT N.12"),
                  QStringLiteral("non esistono ddt della fattura tipodoc FD N.8"),
              }));
    EXPECT_TRUE(e.rapporto.contains(QStringLiteral("        ddt n.11 del 01/03/2024 (tipo DT)   cod.forn F123 cod. "
                                                   "destinaz.PV42 cod.cliente C9")));
    // The customer's own reference REF-9 takes the place of the row code ART2. The amount is -2 x
    // 1.005 = -2.01, so the minus sign of a return-like quantity carries through.
    EXPECT_TRUE(e.rapporto.contains(QStringLiteral("        referenza REF-9 Caffè macinato                 pz "
                                                   "q=-2 prezzo=1,005 importo=-2,01 iva=4")));
}

TEST_F(FileCatena, RightAlignedCodesKeepTheirWidth) {
    RichiestaFilConad r = richiesta();
    // With both options on, a code is padded on the left: F123 becomes 11 blanks and 4 characters
    // in its field of 15. Supplier and destination are read from the heading record, the article
    // from the row record after it.
    r.AllDXCodArt = true;
    r.AllDXPuntoCons = true;
    const EsitoFilConad e = ComponeFilConad(ge, *db, r);
    const QList<QByteArray> record = e.contenuto.split('\n');
    EXPECT_EQ(record[0].mid(31, 15), QByteArray("           F123"));
    EXPECT_EQ(record[0].mid(77, 15), QByteArray("           PV42"));
    EXPECT_EQ(record[1].mid(7, 15), QByteArray("           ART1"));
    EXPECT_EQ(record[3].size(), 129);
}

// Each case spoils one value, expects no content at all, then puts the value back. The codes are
// 16 or 17 characters long for fields of 15. Quantities are written in hundredths and prices in
// thousandths, which is why the messages show 100000 as 10000000 and 1000000 as 1000000000.
TEST_F(FileCatena, AValueThatDoesNotFitRefusesTheWholeFile) {
    const struct {
        const char* cambia;
        const char* ripristina;
        const char* errore;
    } casi[] = {
        {"UPDATE Clienti SET CodForn = 'FORNITORE-123456' WHERE Cod = 'C9'",
         "UPDATE Clienti SET CodForn = 'F123' WHERE Cod = 'C9'",
         "ddt n.11 codice fornitore FORNITORE-123456 non rientra nel tracciato (15 caratteri)"},
        {"UPDATE FattureCli_r SET CodPrCli = 'RIFERIMENTO-LUNGO' WHERE Posi = 20",
         "UPDATE FattureCli_r SET CodPrCli = 'REF-9' WHERE Posi = 20",
         "codice articolo (referenza) RIFERIMENTO-LUNGO non rientra nel tracciato (15 caratteri)"},
        {"UPDATE FattureCli_r SET Quantita = 100000 WHERE Posi = 30",
         "UPDATE FattureCli_r SET Quantita = 1.255 WHERE Posi = 30", "quantità 10000000 non rientra nel tracciato"},
        {"UPDATE FattureCli_r SET Prezzo = 1000000 WHERE Posi = 30",
         "UPDATE FattureCli_r SET Prezzo = 2.5 WHERE Posi = 30", "prezzo 1000000000 non rientra nel tracciato"},
        {"UPDATE FattureCli SET Dt = '1999-12-31' WHERE NumDoc = 13",
         "UPDATE FattureCli SET Dt = '2024-03-10' WHERE NumDoc = 13", "data ddt 31/12/1999: anno fuori dal 2000-2099"},
        {"UPDATE Destinazioni_R SET CodDest = 'PUNTO-VENDITA-42' WHERE Posi = 1",
         "UPDATE Destinazioni_R SET CodDest = 'PV42' WHERE Posi = 1", "codice destinazione PUNTO-VENDITA-42"},
    };
    for (const auto& c : casi) {
        db->Execute(QString::fromUtf8(c.cambia));
        const EsitoFilConad e = ComponeFilConad(ge, *db, richiesta());
        // One bad value in one row or note empties the whole content; the other records are not
        // delivered without it.
        EXPECT_TRUE(e.contenuto.isEmpty()) << c.cambia;
        EXPECT_TRUE(e.errori.join(u'\n').contains(QString::fromUtf8(c.errore))) << e.errori.join(u'\n').toStdString();
        db->Execute(QString::fromUtf8(c.ripristina));
        // Composing again proves that the statement really restored the data, so the next case
        // fails for its own value alone.
        EXPECT_TRUE(ComponeFilConad(ge, *db, richiesta()).errori.isEmpty()) << c.ripristina;
    }
}

// Unlike a code that is too long, an empty one is no error: its 15 characters stay blank and a
// warning is given. Article row 10 also has no customer reference, so clearing its row code leaves
// no code to write.
TEST_F(FileCatena, AMissingCodeIsWrittenBlankAndTheFileStillGoes) {
    const struct {
        const char* cambia;
        const char* ripristina;
        int record, inizio;
        const char* avviso;
    } casi[] = {
        {"UPDATE Clienti SET CodForn = '' WHERE Cod = 'C9'", "UPDATE Clienti SET CodForn = 'F123' WHERE Cod = 'C9'", 0,
         31, "            errore: ddt n.11 cliente C9\r\ncodice fornitore  MANCANTE o LUNGHEZZA ERRATA"},
        {"UPDATE FattureCli_r SET CodiceRiga = '' WHERE NumDoc = 11 AND Posi = 10",
         "UPDATE FattureCli_r SET CodiceRiga = 'ART1' WHERE NumDoc = 11 AND Posi = 10", 1, 7,
         "            errore: ddt n.11 prodotto \r\ncodice dell'articolo consegnato(referenza)  : MANCANTE o "
         "LUNGHEZZA ERRATA"},
    };
    // record and inizio say where the blank must be: the supplier code at 31 in the first heading,
    // the article code at 7 in the first row. The update names the note as well as position 10,
    // because notes 13 and 14 have that position too.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cambia);
        esegui({c.cambia});
        const EsitoFilConad e = ComponeFilConad(ge, *db, richiesta());
        EXPECT_TRUE(e.errori.isEmpty()) << e.errori.join(u'\n').toStdString();
        const QList<QByteArray> record = e.contenuto.split('\n');
        // Stops the test if the count differs, since the records are then read by index.
        ASSERT_EQ(record.size(), 7); // 6 records and the empty tail
        EXPECT_EQ(record[c.record].mid(c.inizio, 15), QByteArray(15, ' '));
        for (const QByteArray& r : record)
            if (!r.isEmpty()) {
                EXPECT_EQ(r.size(), 129);
            }
        EXPECT_TRUE(e.avvisi.contains(QString::fromUtf8(c.avviso))) << e.avvisi.join(u'\n').toStdString();
        // The warning must stand in the report too, not only in the list.
        EXPECT_TRUE(e.rapporto.contains(QString::fromUtf8(c.avviso)));
        esegui({c.ripristina});
    }
}

// Separators and parent steps in the type or customer do not reach the file name, and day and
// month have no leading zero. For a path, a backslash counts as a separator and the last part
// alone is kept, so "..\\..\\etc\\passwd" ends as passwd in the chosen folder.
TEST_F(FileCatena, NamesStayInsideTheChosenFolderAndTheFileIsReplacedWhole) {
    EXPECT_EQ(NomeFileFilConad(QStringLiteral("FD"), QStringLiteral("0001"), QDate(2011, 3, 5)),
              QStringLiteral("Filconad_FD_0001_5-3-2011.txt"));
    EXPECT_EQ(NomeFileFilConad(QStringLiteral("F/D"), QStringLiteral("../x"), QDate(2011, 3, 5)),
              QStringLiteral("Filconad_FD_x_5-3-2011.txt"));
    EXPECT_EQ(PercorsoFilConad(QStringLiteral("/dati/catena"), QStringLiteral("..\\..\\etc\\passwd")),
              QStringLiteral("/dati/catena/passwd"));
    // A name made of ".." alone leaves nothing to use as a file, and the answer is an empty path.
    EXPECT_TRUE(PercorsoFilConad(QStringLiteral("/dati"), QStringLiteral("..")).isEmpty());

    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("f.txt"));
    QString errore;
    ASSERT_TRUE(ScriveFilConad(percorso, "vecchio", errore));
    // Writing over an existing file must replace it: an append would leave 14 bytes, not 7. The CR
    // LF must also come through unchanged.
    ASSERT_TRUE(ScriveFilConad(percorso, "nuovo\r\n", errore));
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("nuovo\r\n"));
    // A missing folder is not created: the call returns false and puts a message in errore.
    EXPECT_FALSE(ScriveFilConad(dir.filePath(QStringLiteral("manca/f.txt")), "x", errore));
    EXPECT_FALSE(errore.isEmpty());
}

} // namespace
