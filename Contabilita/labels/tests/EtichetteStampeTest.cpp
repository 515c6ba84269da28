// The label prints of the print tabs, to PDF: the checks in each tab's order, the one record each print reads, and
// the labels read back by a barcode reader and as text.
#include "Contabilita/labels/EtichetteStampe.h"

#include "Contabilita/labels/tests/DittaEtichette.h"
#include "Mpu/tests/PrintTestSupport.h"

namespace {

using labels::FonteEtichette;
using labels::RichiestaStampa;

// Prints run through StampaEtichette into a real PDF, which is then read back. A test therefore
// checks what reached the page and not what the code meant to draw.
class Stampe : public labels_test::DittaEtichette {
protected:
    void SetUp() override {
        // The base fixture goes first, because the rows inserted below extend its MOV layout and
        // need its database.
        DittaEtichette::SetUp();
        pdf = company.workDir() + QStringLiteral("/etichette.pdf");
        // One item, one document and one row of it at position 10. The row holds the item's code,
        // which is the way from a movement to the item's barcode.
        esegui({"INSERT INTO CodiciRiga (Cod, Descrizione, Barcode) VALUES ('ABC-1', 'Vite', '4006381333931')",
                "INSERT INTO FattureCli (Anno, TipoDoc, NumDoc, CS, CliFor) VALUES (2024, 'CA', 1, 'C', 'F1')",
                "INSERT INTO FattureCli_r (Anno, TipoDoc, NumDoc, Posi, CodiceRiga, CS, Quantita) VALUES "
                "(2024, 'CA', 1, 10, 'ABC-1', 'C', 3)",
                // MOV prints the row's reference and the item's barcode as an EAN.
                "INSERT INTO Etichette_r (Cod, Tipo, Posi, Campo, Scritta, FontName, FontSize, Left, Top, Width, "
                "Height, tipobarcode) VALUES ('MOV', '01', 20, '12', '', 'Arial', 10, 1, 30, 0, 0, 0), "
                "('MOV', '01', 30, '06', '', 'Arial', 10, 1, 8, 50, 15, 1)"});
    }
    QStringList stampa(const RichiestaStampa& r) {
        // The choice of a PDF is put in place before the print starts, so no output window waits
        // for an answer.
        mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(pdf));
        // After writing the PDF the print asks whether to open it. Answering No keeps the test
        // from starting a viewer.
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        const quendal::Esito e = labels::StampaEtichette(ge, *db, r);

        EXPECT_FALSE(e.has_value()) << (e ? e->messaggio.toStdString() : std::string());
        return mpu_test::decodeBarcodes(pdf, company.workDir());
    }
    QString pdf;
};

// The cases leave several fields empty at once, so the message shows which check comes first.
// Items ask for copies, then product, then label; delivery notes begin with the label and go on to
// the document type. Zero copies are refused like missing ones.
TEST_F(Stampe, EachTabChecksItsFieldsInItsOwnOrder) {
    struct Caso {
        FonteEtichette fonte;
        const char* etichetta;
        QVariant copie;
        const char* codice;
        qint32 numDoc;
        const char* rifiuto;
    };
    for (const Caso& c : std::vector<Caso>{
             {FonteEtichette::Prodotti, "", QVariant(), "", 0, "impostare n.copie da stampare"},
             {FonteEtichette::Prodotti, "", 2, "", 0, "impostare codice prodotto"},
             {FonteEtichette::Prodotti, "", 2, "ABC-1", 0, "impostare un etichetta"},
             {FonteEtichette::Movimenti, "MOV", 0, "ABC-1", 1, "impostare n.copie da stampare"},
             {FonteEtichette::Ddt, "", QVariant(), "", 0, "impostare una etichetta"},
             {FonteEtichette::Ddt, "X", QVariant(), "", 0, "impostare un tipo documento"},
             {FonteEtichette::Libere, "", 1, "", 0, "impostare un etichetta"},
             {FonteEtichette::Prodotti, "S", 40000, "ABC-1", 0,
              "il numero di copie da stampare non può superare 32767"},
         }) {
        RichiestaStampa r;
        r.fonte = c.fonte;
        r.etichetta = QString::fromLatin1(c.etichetta);
        r.copie = c.copie;
        r.codiceRiga = QString::fromLatin1(c.codice);
        r.numDoc = c.numDoc;
        const quendal::Esito e = labels::ControllaStampa(r);
        ASSERT_TRUE(e.has_value()) << c.rifiuto;
        EXPECT_EQ(e->messaggio, QString::fromUtf8(c.rifiuto));
    }
    // With label, type and copies given, the document number is the one thing left to refuse.
    RichiestaStampa ddt;
    ddt.fonte = FonteEtichette::Ddt;
    ddt.etichetta = QStringLiteral("X");
    ddt.tipoDoc = QStringLiteral("BC");
    ddt.copie = 1;
    EXPECT_EQ(labels::ControllaStampa(ddt)->messaggio, QStringLiteral("selezionare un numero documento"));
    // Quantities are cut to whole copies, not rounded: 12.75 gives 12 and 0.5 gives 0.
    EXPECT_EQ(labels::CopieDaMovimento(12.75, 0), 12);
    EXPECT_EQ(labels::CopieDaMovimento(0, 0.5), 0);
}

TEST_F(Stampe, AnItemsLabelsCarryItsCodeInBarsAcrossTheSheet) {
    // Two labels across the first sheet, the third on a new page.
    esegui({"INSERT INTO Etichette (Cod, Descrizione, Tipo, NumEtichetteVert, NumEtichetteOriz, PassoVert, PassoOriz, "
            "MargSup, MargLat, StampoCornice) VALUES ('RIPIANO', 'Ripiani', '02', 1, 2, 40, 100, 10, 5, 1)",
            "INSERT INTO Etichette_r (Cod, Tipo, Posi, Campo, Scritta, FontName, FontSize, Left, Top, Width, Height, "
            "tipobarcode) VALUES ('RIPIANO', '02', 10, '01', '', 'Arial', 10, 5, 5, 60, 15, 2), "
            "('RIPIANO', '02', 20, '02', '', 'Arial', 10, 5, 25, 0, 0, 0)"});
    // Three copies on sheets that hold two across and one down fill the first page and put one
    // label on the second.
    RichiestaStampa r;
    r.fonte = FonteEtichette::Prodotti;
    r.etichetta = QStringLiteral("RIPIANO");
    r.copie = 3;
    r.codiceRiga = QStringLiteral("ABC-1");
    EXPECT_EQ(stampa(r), QStringList{"CODE-39:ABC-1"}) << "the reader names each code of a page once";
    const QStringList pagine = mpu_test::pdfPages(pdf);
    ASSERT_EQ(pagine.size(), 2);
    // The barcode reader cannot tell how many labels a page has, so the item's description,
    // printed once on each label, is counted instead.
    EXPECT_EQ(pagine[0].count(QStringLiteral("Vite")), 2);
    EXPECT_EQ(pagine[1].count(QStringLiteral("Vite")), 1);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Apro ") + pdf});
}

TEST_F(Stampe, AMovementsLabelCarriesTheRowsReferenceAndItsItemsBarcode) {
    // The document's type, number and year and the row's position together pick out one row.
    // Dropping one of them could match several.
    RichiestaStampa r;
    r.fonte = FonteEtichette::Movimenti;
    r.etichetta = QStringLiteral("MOV");
    r.copie = 2;
    r.codiceRiga = QStringLiteral("ABC-1");
    r.tipoDoc = QStringLiteral("CA");
    r.numDoc = 1;
    r.anno = 2024;
    r.posi = 10;
    // The EAN comes from the item's record, as the document row has no barcode of its own in the
    // data inserted above.
    EXPECT_EQ(stampa(r), QStringList{"EAN-13:4006381333931"}) << "one label a sheet: the second on a page of its own";
    const QString testo = mpu_test::run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // Two copies, so the reference must appear twice. The extracted text has single blanks where
    // the stored value has two, so the exact spacing is checked on the record below.
    EXPECT_EQ(testo.count(QStringLiteral("2024 / CA / 1 / 10")), 2) << testo.toStdString();
    // Each number as the database's Str writes it, a blank before it.
    const labels::RecordStampa record = labels::RecordDaStampare(r);
    // The print's own query and parameters are run here, so a change to either shows up without
    // going through the PDF.
    auto rs = db->OpenRecordSet(record.sql, record.parametri, true);
    EXPECT_EQ(rs->value(QStringLiteral("estremi")).toString(), QStringLiteral(" 2024 / CA /  1 /  10"));
    // The field is asked for under its table's name, which label fields rely on to tell apart
    // columns that several joined tables share.
    EXPECT_EQ(rs->value(QStringLiteral("FattureCli.CliFor")).toString(), QStringLiteral("F1"));
    rs->mClose();
}

TEST_F(Stampe, ARecordNotFoundIsToldAndNoLabelIsPrinted) {
    RichiestaStampa r;
    r.fonte = FonteEtichette::Prodotti;
    r.etichetta = QStringLiteral("SCAFFALE");
    r.copie = 1;
    r.codiceRiga = QStringLiteral("NONCE");
    // Queued before stampa adds the question about opening the file, as the missing product is
    // reported first.
    dialogs.expectMessage(QStringLiteral("prodotto non eistente"));
    EXPECT_TRUE(stampa(r).isEmpty());
    // Both messages were used up: the product was reported missing, and the question about opening
    // the PDF still followed. A record not found is thus no refusal, and stampa's own check that
    // no error came back holds.
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
