// The label-sheet print read back from its PDF: where each label lands on the grid and on which page, what its
// texts, fields, frames and images print, every barcode decoded, and the refusals and questions on the way.
#include "Contabilita/labels/StampaFoglioEtichette.h"

#include "Contabilita/items/tests/DittaAperta.h"
#include "Contabilita/labels/tests/ParolePdf.h"
#include "Mpu/tests/PrintTestSupport.h"

#include <QImage>
#include <QPainter>

namespace {

using labels::PosizioneEtichetta;
using labels_test::Parola;
using labels_test::parole;
using labels_test::posti;

// One element of a label, which formato stores as a row of Etichette_r. Left and Top are
// millimetres from the label's corner. The defaults describe an unframed 10-point element with no
// barcode, mask or image, so a test writes only the fields it needs, in this order.
struct Elemento {
    const char* Campo;
    const char* Scritta;
    double Left, Top, Width, Height;
    int tipobarcode = 0;
    double FontSize = 10;
    const char* Maschera = "";
    double Sp = 0;
    const char* FileImm = "";
};

// Prints label formats kept in the database and reads the PDF back. A test stores a format with
// formato and prints it with stampa, from a record of its choice, or with stampaProdotto, from the
// single item added in SetUp; both return the position the print ended on.
class FoglioEtichette : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        pdf = company.workDir() + QStringLiteral("/etichette.pdf");
        // The barcode has seven digits, and its EAN-8 check digit completes it to the item's own
        // code: 3 * (9 + 3 + 5 + 7) + 6 + 8 + 0 = 86, and 4 more reach 90, giving 96385074.
        esegui({"INSERT INTO CodiciRiga (Cod, Descrizione, Barcode, Prezzo) "
                "VALUES ('96385074', 'Vite', '9638507', 12.5)"});
    }
    // Stores the format's header and then its elements, with Posi 10, 20, 30 in the order of the
    // list. Tests that update an element afterwards find it by that number, so inserting one in
    // the middle of a list shifts the later ones.
    void formato(const QString& cod, const QString& tipo, int vert, int oriz, double margSup, double margLat,
                 double passoVert, double passoOriz, const std::vector<Elemento>& elementi, bool cornice = false) {
        db->Execute(QStringLiteral("INSERT INTO Etichette (Cod, Descrizione, Tipo, NumEtichetteVert, NumEtichetteOriz, "
                                   "MargSup, MargLat, PassoVert, PassoOriz, StampoCornice) "
                                   "VALUES (?, 'prova', ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {cod, tipo, vert, oriz, margSup, margLat, passoVert, passoOriz, cornice});
        int posi = 0;
        for (const Elemento& e : elementi)
            db->Execute(QStringLiteral("INSERT INTO Etichette_r (Cod, Tipo, Posi, Campo, Scritta, FontName, FontSize, "
                                       "FontBold, Left, Top, Width, Height, Sp, tipobarcode, Maschera, FileImm) "
                                       "VALUES (?, ?, ?, ?, ?, 'Arial', ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {cod, tipo, posi += 10, QString::fromUtf8(e.Campo), QString::fromUtf8(e.Scritta), e.FontSize,
                         e.Left, e.Top, e.Width, e.Height, e.Sp, e.tipobarcode, QString::fromUtf8(e.Maschera),
                         QString::fromUtf8(e.FileImm)});
    }
    // Prints the labels of `cod` from the record `sql` selects into the PDF; the position they leave.
    PosizioneEtichetta stampa(const QString& cod, int copie, const QString& sql, const QVariantList& params = {},
                              int primaRiga = 1, int primaColonna = 1) {
        // An old PDF left in place could pass for the result of a print that produced none.
        QFile::remove(pdf);
        mpu_test::PdfJob job(pdf);
        job.host.dirDitta = company.companyDir();
        // EXPECT_TRUE rather than ASSERT_TRUE, because a function that returns a value cannot use
        // the asserting form.
        EXPECT_TRUE(job.job.ConfermaStampa(false, &job.host, true, false, false));
        // A printed page number would be one more word in the PDF, and the lot test compares all
        // the words of the page.
        job.job.setNumerazionePagine(false);
        job.job.Apri(0, 0);
        job.job.setMargineInferiore(0);
        auto rs = db->OpenRecordSet(sql, params, true);
        // Starts from values that none of the position checks expects, so a right answer can only
        // have been written by the print.
        PosizioneEtichetta pos{7, 7, -1, -1};
        labels::StampaFoglioEtichette(ge, cod, pos, copie, *rs, job.job, *db, primaRiga, primaColonna);
        rs->mClose();
        job.job.EndDoc();
        return pos;
    }
    // The query finds a single item, so the copies are identical and counting one of its words
    // counts the labels.
    PosizioneEtichetta stampaProdotto(const QString& cod, int copie, int primaRiga = 1, int primaColonna = 1) {
        return stampa(cod, copie, QStringLiteral("SELECT * FROM CodiciRiga WHERE Cod = '96385074'"), {}, primaRiga,
                      primaColonna);
    }

    QString pdf;
};

TEST_F(FoglioEtichette, ASheetFromAStartPositionFillsRowByRowGoesOnOnANewPageAndEveryBarcodeReadsTheItemCode) {
    // 3 across, 8 down; a code as text, and as EAN (7 digits: the check digit is added), Code 39 and 2 of 5.
    formato("SCAFFALE", "02", 8, 3, 5, 3, 34, 66,
            {{"01", "codice", 2, 2, 0, 0},
             {"05", "", 2, 8, 30, 10, 1},
             {"01", "", 34, 8, 30, 10, 3},
             {"01", "", 2, 21, 60, 10, 2}});
    // Nine labels from row 7, column 2: two finish row 7 and three fill row 8, which leaves four
    // for the second page. Those take row 1 and the first cell of row 2, so the next free cell is
    // row 2, column 2.
    const PosizioneEtichetta pos = stampaProdotto("SCAFFALE", 9, 7, 2);

    // Row 7 from column 2, row 8, then the first row and one label of the second row of a new sheet.
    std::multiset<std::tuple<int, int, int>> attesi;
    // The final + 2 on each side is the offset of the text element: row 7, column 2 is read at (3
    // + 66 + 2, 5 + 204 + 2) = (71, 211). The comparison is exact, so the same digits written as
    // text under a barcode would fail it too.
    for (auto [pagina, riga, colonna] :
         {std::tuple{1, 7, 2}, {1, 7, 3}, {1, 8, 1}, {1, 8, 2}, {1, 8, 3}, {2, 1, 1}, {2, 1, 2}, {2, 1, 3}, {2, 2, 1}})
        attesi.insert({pagina, 3 + (colonna - 1) * 66 + 2, 5 + (riga - 1) * 34 + 2});
    EXPECT_EQ(posti(parole(pdf), QStringLiteral("96385074")), attesi);
    EXPECT_EQ(mpu_test::pdfPageCount(pdf), 2);
    EXPECT_EQ(pos.riga, 2);
    EXPECT_EQ(pos.colonna, 2);
    EXPECT_DOUBLE_EQ(pos.x, 3 + 66);
    EXPECT_DOUBLE_EQ(pos.y, 5 + 34);

    // Each label of the first page decoded on its own: zbarimg reports equal symbols of one picture once.
    mpu_test::decodeBarcodes(pdf, company.workDir());
    const QImage pagina(company.workDir() + QStringLiteral("/page.png"));
    ASSERT_FALSE(pagina.isNull());
    // Turns millimetres of the printable area into pixels of the whole sheet at 300 dpi, hence the
    // margin added first: 69 mm becomes 73 * 300 / 25.4, pixel 862.
    auto px = [](double mm) { return static_cast<int>((mm + labels_test::MarginePdf) * 300 / 25.4); };
    for (auto [riga, colonna] : {std::pair{7, 2}, {7, 3}, {8, 1}, {8, 2}, {8, 3}}) {
        const double x = 3 + (colonna - 1) * 66, y = 5 + (riga - 1) * 34;
        const QString png = company.workDir() + QStringLiteral("/etichetta.png");
        // The size is the difference between two converted edges, so neighbouring cuts meet on the
        // same pixel whatever the rounding: from 69 to 135 mm the label is 1641 - 862 = 779 pixels
        // wide.
        ASSERT_TRUE(pagina.copy(px(x), px(y), px(x + 66) - px(x), px(y + 34) - px(y)).save(png));
        QStringList lette =
            mpu_test::run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png}).split(u'\n', Qt::SkipEmptyParts);
        // Sorting makes the comparison independent of the order in which zbarimg finds the three
        // symbols.
        lette.sort();
        EXPECT_EQ(lette.join(u' ').toStdString(), "CODE-39:96385074 EAN-8:96385074 I2/5:96385074")
            << riga << ',' << colonna;
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(FoglioEtichette, AFullSheetStartsAPageOnlyBeforeAFurtherLabelAndThePositionReturnedIsTheNextLabel) {
    formato("DOPPIA", "02", 6, 2, 10, 5, 37, 70, {{"00", "X", 1, 1, 0, 0}});
    const struct {
        int copie, pagine, etichette, riga, colonna;
        double x, y;
    } casi[] = {
        {13, 2, 13, 1, 2, 75, 10}, // label 13 alone on a second page
        {12, 1, 12, 1, 1, 5, 10},  // a full sheet and no page after it
        {3, 1, 3, 2, 2, 75, 47},   // the label of row 2, column 2 has its corner at (5 + 70, 10 + 37)
        {0, 1, 0, 1, 1, 5, 10},    // nothing printed, the format read all the same
    };
    for (const auto& c : casi) {
        // The position wraps to row 1, column 1 after the twelfth label although the PDF still has
        // one page: the new page is opened by the label that needs it, not by the one that fills
        // the sheet.
        const PosizioneEtichetta pos = stampaProdotto("DOPPIA", c.copie);
        EXPECT_EQ(mpu_test::pdfPageCount(pdf), c.pagine) << c.copie;
        EXPECT_EQ(posti(parole(pdf), QStringLiteral("X")).size(), size_t(c.etichette)) << c.copie;
        EXPECT_EQ(pos.riga, c.riga) << c.copie;
        EXPECT_EQ(pos.colonna, c.colonna) << c.copie;
        EXPECT_DOUBLE_EQ(pos.x, c.x) << c.copie;
        EXPECT_DOUBLE_EQ(pos.y, c.y) << c.copie;
    }
}

TEST_F(FoglioEtichette, TextsPrintLineByLineFramesSetTheirCaptionInsideAndFieldsGoThroughTheirMask) {
    // Numbered lines show where the text is cut: R30 must be there and R31 must not.
    QString trentuno;
    for (int i = 1; i <= 31; ++i)
        trentuno += QStringLiteral("R%1\r\n").arg(i);
    // The label's corner is at (30, 20), the left margin and the top margin, so PRIMA, 10 across
    // and 5 down, is read at (40, 25).
    formato("TESTI", "02", 1, 1, 20, 30, 150, 150,
            {{"00", "PRIMA\r\nSECONDA", 10, 5, 0, 0, 0, 12},
             {"CO", "CORNICE", 10, 30, 40, 20, 0, 10, "", 0.5},
             {"10", "", 60, 5, 0, 0, 0, 10, "###.###,###"},
             {"00", "", 100, 5, 0, 0, 0, 3}});
    // The long text goes into the fourth element, which formato stored with Posi 40.
    db->Execute(QStringLiteral("UPDATE Etichette_r SET Scritta = ? WHERE Cod = 'TESTI' AND Posi = 40"), {trentuno});
    stampaProdotto("TESTI", 1);

    const auto ps = parole(pdf);
    EXPECT_EQ(posti(ps, QStringLiteral("PRIMA")), (std::multiset<std::tuple<int, int, int>>{{1, 40, 25}}));
    // These point into ps, which is const and outlives them; a missing word leaves its pointer
    // null, and the assertion after the loop stops the test before it is used.
    const Parola* prima = nullptr;
    const Parola* seconda = nullptr;
    const Parola* cornice = nullptr;
    for (const Parola& p : ps) {
        if (p.testo == QLatin1String("PRIMA"))
            prima = &p;
        if (p.testo == QLatin1String("SECONDA"))
            seconda = &p;
        if (p.testo == QLatin1String("CORNICE"))
            cornice = &p;
    }
    ASSERT_TRUE(prima && seconda && cornice);
    EXPECT_NEAR(seconda->y - prima->y, 4, 0.3) << "a 12-point text has a 4 mm line pitch";
    // The frame starts at 30 + 10 = 40 mm; the 0.5 mm line and the 0.2 mm gap put the caption at
    // 40.7.
    EXPECT_NEAR(cornice->x, 30 + 10.7, 0.5) << "set in by 0.2 mm and the frame's line";
    EXPECT_NEAR(cornice->y, 20 + 30.7, 0.8);
    // The price 12.5 passes through the mask and comes out with a decimal comma and two decimals.
    EXPECT_EQ(posti(ps, QStringLiteral("12,50")).size(), 1u);
    EXPECT_EQ(posti(ps, QStringLiteral("R30")).size(), 1u);
    EXPECT_EQ(posti(ps, QStringLiteral("R31")).size(), 0u) << "a text prints at most 30 lines";

    mpu_test::RenderedPage pagina(pdf, company.workDir());
    ASSERT_FALSE(pagina.isNull());
    // The frame runs from 40 to 80 mm across and from 50 to 70 down. The first two points lie 0.2
    // mm inside its edges, on the 0.5 mm line; the third, (60, 65), is below the caption, where a
    // filled frame would show dark.
    EXPECT_TRUE(pagina.dark(30 + 10 + 0.2, 20 + 30 + 10)) << "the frame's left line";
    EXPECT_TRUE(pagina.dark(30 + 50 - 0.2, 20 + 30 + 10)) << "its right line";
    EXPECT_FALSE(pagina.dark(30 + 30, 20 + 30 + 15)) << "inside the frame";
}

TEST_F(FoglioEtichette, TheLotOfAnUnloadingRowIsTheLotOfTheLoadingRowItPointsTo) {
    // The first unloading row has no lot of its own and its NL2 of 7 leads to the loading row
    // whose NL1 is 7. The second has NL2 0, which must count as no link: matching it to the
    // loading row with NL1 0 would print LOTTOZERO. Its own SCRITTO is not printed either.
    esegui({"INSERT INTO FattureCli (Anno, TipoDoc, NumDoc, CS) VALUES (2024, 'CA', 1, 'C'), (2024, 'SC', 1, 'S')",
            "INSERT INTO FattureCli_r (Anno, TipoDoc, NumDoc, Posi, CodiceRiga, CS, NL1, NL2, Lotto) VALUES "
            "(2024, 'CA', 1, 10, '96385074', 'C', 7, 0, 'LOTTOSETTE'), "
            "(2024, 'CA', 1, 20, 'ALTRO', 'C', 0, 0, 'LOTTOZERO'), "
            "(2024, 'SC', 1, 10, '96385074', 'S', 0, 7, ''), "
            "(2024, 'SC', 1, 20, '96385074', 'S', 0, 0, 'SCRITTO')"});
    formato("MOV", "01", 1, 1, 10, 10, 50, 100, {{"09", "", 1, 1, 0, 0}});
    const QString riga = QStringLiteral(
        "SELECT FattureCli.*, FattureCli_r.* FROM FattureCli_r LEFT JOIN FattureCli ON FattureCli.Anno = "
        "FattureCli_r.Anno AND FattureCli.TipoDoc = FattureCli_r.TipoDoc AND FattureCli.NumDoc = FattureCli_r.NumDoc "
        "WHERE FattureCli_r.TipoDoc = ? AND FattureCli_r.Posi = ?");
    const struct {
        const char* tipo;
        int posi;
        const char* lotto;
    } casi[] = {{"CA", 10, "LOTTOSETTE"}, {"SC", 10, "LOTTOSETTE"}, {"SC", 20, ""}};
    for (const auto& c : casi) {
        stampa(QStringLiteral("MOV"), 1, riga, {QString::fromLatin1(c.tipo), c.posi});
        // All the words of the page are joined, so an extra word fails as well, and an empty lot
        // means a page with no words at all.
        QStringList stampate;
        for (const Parola& p : parole(pdf))
            stampate << p.testo;
        EXPECT_EQ(stampate.join(u' '), QString::fromLatin1(c.lotto)) << c.tipo << ' ' << c.posi;
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Each problem is told once for the whole print, however many labels meet it.
TEST_F(FoglioEtichette, AFieldWithoutItsRowOrItsColumnOrAWrongEanIsReportedOnceAndTheOtherElementsStillPrint) {
    // Field 99 has a row here but names a column the item's record lacks, while field 77 has no
    // row at all. They fail at different steps and give different messages.
    esegui({"INSERT INTO EtichetteCampi (tipo, campo, nomecampo, TIPOcampo) VALUES ('02', '99', 'NonCe', 12)"});
    formato("BUCHI", "02", 2, 2, 10, 10, 50, 90,
            {{"77", "", 1, 1, 0, 0},
             {"99", "", 1, 10, 0, 0},
             {"00", "RESTA", 1, 20, 0, 0},
             {"00", "123", 1, 30, 30, 10, 1}});
    dialogs.expectMessage(QStringLiteral("etichetta tipo02 campo 77 non esistente sulla tabella etichettecampi"));
    dialogs.expectMessage(QStringLiteral("\nmanca campo NonCe"));
    dialogs.expectMessage(QStringLiteral("Il barcode EAN '123' non è corretto e non verrà stampato"));
    stampaProdotto("BUCHI", 3);
    EXPECT_EQ(posti(parole(pdf), QStringLiteral("RESTA")).size(), 3u);
    // Three faulty elements on three labels would give nine messages if each label reported its
    // own. The assertion also protects the access to the second text below.
    ASSERT_EQ(dialogs.texts().size(), 3);
    EXPECT_TRUE(dialogs.texts().at(1).startsWith(QStringLiteral("3265 "))) << dialogs.texts().at(1).toStdString();
}

TEST_F(FoglioEtichette, ImagesComeFromTheCompanyFolderOnly) {
    QImage nero(40, 40, QImage::Format_RGB32);
    nero.fill(Qt::black);
    ASSERT_TRUE(nero.save(company.companyDir() + QStringLiteral("/logo.png")));
    // This image exists and can be read, so when its full path is refused the reason is the folder
    // it is in, not a missing file.
    ASSERT_TRUE(nero.save(company.workDir() + QStringLiteral("/fuori.png")));
    const QString fuori = company.workDir() + QStringLiteral("/fuori.png");
    formato("IMM", "02", 1, 2, 10, 10, 50, 90,
            {{"IM", "", 5, 5, 10, 10, 0, 10, "", 0, "logo.png"},
             {"IM", "", 25, 5, 10, 10, 0, 10, "", 0, "..\\fuori.png"},
             {"IM", "", 45, 5, 10, 10}});
    // The third element is stored without an image and receives here the full path, which is known
    // only at run time.
    db->Execute(QStringLiteral("UPDATE Etichette_r SET FileImm = ? WHERE Posi = 30"), {fuori});
    dialogs.expectMessage(
        QStringLiteral("L'immagine ..\\fuori.png non è nella cartella della ditta e non verrà stampata"));
    dialogs.expectMessage(QStringLiteral("L'immagine ") + fuori + QStringLiteral(" non è nella cartella della ditta"));
    stampaProdotto("IMM", 2);

    mpu_test::RenderedPage pagina(pdf, company.workDir());
    ASSERT_FALSE(pagina.isNull());
    // Each point is the centre of a 10 mm square. The first image starts 5 mm inside the label, so
    // its centre is at 10 + 5 + 5 = 20 mm; the second label starts at 10 + 90 = 100, which puts
    // the same centre at 110. The refused images would be centred at 40 and 60.
    EXPECT_TRUE(pagina.dark(10 + 10, 10 + 10)) << "a bare name is taken in the company folder";
    EXPECT_TRUE(pagina.dark(100 + 10, 10 + 10)) << "on every label";
    EXPECT_FALSE(pagina.dark(10 + 30, 10 + 10));
    EXPECT_FALSE(pagina.dark(10 + 50, 10 + 10));
}

TEST_F(FoglioEtichette, FormatsThatCannotMakeASheetAreRefusedAndNothingIsPrinted) {
    // With no rows, even the default start row 1 is beyond the grid, so VUOTO gets the message of
    // a wrong start. BUONO is a valid format and is refused only for the start positions given
    // below.
    formato("VUOTO", "02", 0, 2, 10, 10, 50, 90, {{"00", "X", 1, 1, 0, 0}});
    formato("PIATTO", "02", 2, 2, 10, 10, 0, 90, {{"00", "X", 1, 1, 0, 0}});
    formato("BUONO", "02", 2, 2, 10, 10, 50, 90, {{"00", "X", 1, 1, 0, 0}});
    const struct {
        const char* cod;
        int riga, colonna;
        const char* messaggio;
    } casi[] = {
        {"MANCA", 1, 1, "Etichetta MANCA non esistente"},
        {"VUOTO", 1, 1, "N.prima etichetta verticale superiore al numero etichette in verticale"},
        {"PIATTO", 1, 1, "Etichetta PIATTO: il passo verticale deve essere maggiore di 0"},
        {"BUONO", 3, 1, "N.prima etichetta verticale superiore al numero etichette in verticale"},
        {"BUONO", 1, 3, "N.prima etichetta orizzontale superiore al numero etichette in orizzontale"},
        {"BUONO", 0, 1, "N.prima etichetta verticale superiore al numero etichette in verticale"},
    };
    for (const auto& c : casi) {
        dialogs.expectMessage(QString::fromUtf8(c.messaggio));
        stampaProdotto(QString::fromLatin1(c.cod), 5, c.riga, c.colonna);
        // The job is opened and closed even when the format is refused, so the check is on the
        // absence of words and not of the PDF.
        EXPECT_TRUE(parole(pdf).empty()) << c.cod;
    }
}

TEST_F(FoglioEtichette, BeyondThePrintableHeightTheUserChoosesWhetherToGoOn) {
    // The first label ends, and the second would start, at 10 + 300 = 310 mm, the figure that
    // closes the question. Of the three labels asked for, the first is already printed when the
    // answer No stops the rest.
    formato("ALTA", "02", 2, 1, 10, 10, 300, 90, {{"00", "X", 1, 1, 0, 0}});
    dialogs.expectMessage(QStringLiteral("è stata superata l'area stampabile "), platform::Answer::No);
    stampaProdotto("ALTA", 3);
    EXPECT_EQ(posti(parole(pdf), QStringLiteral("X")).size(), 1u) << "No stops before the next label";
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().at(0).buttons, platform::Buttons::YesNo);
    EXPECT_EQ(dialogs.messages().at(0).defaultButton, 1);
    EXPECT_TRUE(dialogs.texts().at(0).contains(QStringLiteral("x310\n\nproseguo ugualmente?")))
        << dialogs.texts().at(0).toStdString();
}

} // namespace
