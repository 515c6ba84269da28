// The address labels of a filtered range of customers or suppliers, read back from the PDF: where each label lands,
// what its items print, the pages, and the parties or columns that are missing.
#include "Contabilita/labels/StampaEtichetteCliFor.h"

#include "Contabilita/items/tests/DittaAperta.h"
#include "Contabilita/labels/tests/ParolePdf.h"
#include "Mpu/Mpu.h"
#include "testing/BuildPaths.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

using namespace labels;
using labels_test::parole;
using labels_test::posti;

// A company with five customers, one supplier and two agents, and a layout of two columns by six
// rows. A test takes its codes from codici or lists them itself, may change imp, and calls stampa,
// which leaves the print in pdf to be read back as words. GoogleTest builds a new fixture for each
// test, so changes to imp stay within one test.
class EtichetteCliFor : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        pdf = company.workDir() + QStringLiteral("/indirizzi.pdf");
        // C1, C2 and C5 share agent A1 and account 01.01. C3 differs from them in its agent and C4
        // in its account, so each filter drops a different customer and the result shows which one
        // was applied.
        esegui({"INSERT INTO Agenti (Cod, Nome) VALUES ('A1', 'Bruno'), ('A2', 'Carla')",
                "INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('01.01', 'Clienti Italia', 'C'), "
                "('01.02', 'Clienti estero', 'C')",
                "INSERT INTO Clienti (Cod, RagSoc1, Localita, Agente, Conto) VALUES "
                "('C1', 'Alfa', 'Roma', 'A1', '01.01'), ('C2', 'Beta', 'Milano', 'A1', '01.01'), "
                "('C3', 'Gamma', 'Torino', 'A2', '01.01'), ('C4', 'Delta', 'Bari', 'A1', '01.02'), "
                "('C5', 'Epsilon', 'Pisa', 'A1', '01.01')",
                "INSERT INTO Fornitori (Cod, RagSoc1, Localita) VALUES ('F1', 'Fornix', 'Como')"});
        // Lengths are in millimetres. The corner of row r, column c lies at (3 + (c - 1) * 95, 5 +
        // (r - 1) * 40), so row 3, column 2 starts at (98, 85).
        imp.NumEtichetteVert = 6;
        imp.NumEtichetteOriz = 2;
        imp.PassoVert = 40;
        imp.PassoOriz = 95;
        imp.MargSup = 5;
        imp.MargLat = 3;
        // The two numbers of an item are its distance down and then across from the label's
        // corner: ragsoc1 prints 2 mm down and 4 mm across. angolo repeats this offset and must
        // change with it.
        imp.campi = {
            {QStringLiteral("ragsoc1"), QStringLiteral("Ditta"), 2, 4, QStringLiteral("FONTArial|DIM12|BOLD1|")},
            {QStringLiteral("Localita"), QStringLiteral("Città"), 10, 4, QStringLiteral("FONTArial|DIM 8|BOLD0|")},
            {QStringLiteral("NomeAgente"), QStringLiteral("Agente"), 10, 50, QStringLiteral("FONTArial|DIM10|BOLD0|")}};
    }
    // Runs the query that chooses the parties and returns their codes in the order of the records,
    // so a comparison of lists checks the sorting as well as the filters.
    QStringList codici(bool clienti, const parties::SelezioneCliFor& sel) {
        const parties::Interrogazione q = SqlPartiEtichette(clienti, sel);
        auto rs = db->OpenRecordSet(q.sql, q.parametri, true);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(QStringLiteral("COD")).toString();
        rs->mClose();
        return out;
    }
    // Removes the previous PDF first, so a print that fails cannot be taken for the one before it.
    // EndDoc has to come before any reading of the file.
    void stampa(const StampaIndirizzi& s) {
        QFile::remove(pdf);
        mpu_test::PdfJob job(pdf);
        // ASSERT_TRUE needs a function returning void and leaves only this helper when it fails;
        // the calling test goes on.
        ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host, true, false, false));
        StampaEtichetteCliFor(*db, imp, s, job.job);
        job.job.EndDoc();
    }
    // (page, x, y) of the label's corner, as its first item shows it.
    static std::tuple<int, int, int> angolo(int pagina, double x, double y) {
        // Adds the 4 mm across and 2 mm down of the ragsoc1 item and rounds as posti does, so the
        // two compare exactly: the corner (98, 85) gives (102, 87).
        return {pagina, static_cast<int>(std::lround(x + 4)), static_cast<int>(std::lround(y + 2))};
    }

    ImpostazioneEtichetta imp;
    QString pdf;
};

TEST_F(EtichetteCliFor, TheRangeAndFiltersChooseThePartiesInCodeOrder) {
    using S = parties::SelezioneCliFor;
    // Both ends of the range are included. The fields of S are the first code, the last code, the
    // account and the agent; an empty one does not filter.
    EXPECT_EQ(codici(true, S{"C2", "C5", {}, {}}), (QStringList{"C2", "C3", "C4", "C5"}));
    EXPECT_EQ(codici(true, S{"C1", "C5", {}, "A1"}), (QStringList{"C1", "C2", "C4", "C5"}));
    // C3 falls to the agent, C4 to the account and C5 to the range, which leaves C1 and C2.
    EXPECT_EQ(codici(true, S{"C1", "C4", "01.01", "A1"}), (QStringList{"C1", "C2"}));
    // Pasted into the SQL text, the quote would close the literal and the rest would be read as a
    // condition. Bound as a parameter it is just a lower bound that sorts after all five codes, so
    // nothing matches.
    EXPECT_EQ(codici(true, S{"C9' OR '1'='1", "C9", {}, {}}), QStringList{}) << "a typed code is a value";
    EXPECT_EQ(codici(false, S{"F1", "F1", {}, "A1"}), QStringList{"F1"}) << "suppliers have no agent to filter on";
}

TEST_F(EtichetteCliFor, LabelsFollowEachOtherFromTheStartLabelAndPrintTheirItemsInTheirFonts) {
    StampaIndirizzi s;
    // The agent filter leaves out C3, so four labels are printed and Gamma must not appear.
    s.codici = codici(true, parties::SelezioneCliFor{"C1", "C5", {}, "A1"});
    // Rows and columns count from 1. Starting at row 3, column 2 leaves five cells blank, and the
    // four labels take cells 6 to 9, row by row.
    s.daRiga = 3;
    s.daColonna = 2;
    stampa(s);

    const auto ps = parole(pdf);
    const double x1 = 3, x2 = 3 + 95;
    const double y3 = 5 + 2 * 40, y4 = 5 + 3 * 40, y5 = 5 + 4 * 40;
    EXPECT_EQ(posti(ps, QStringLiteral("Alfa")), (std::multiset{angolo(1, x2, y3)})) << "row 3, column 2";
    EXPECT_EQ(posti(ps, QStringLiteral("Beta")), (std::multiset{angolo(1, x1, y4)})) << "then row 4, column 1";
    EXPECT_EQ(posti(ps, QStringLiteral("Delta")), (std::multiset{angolo(1, x2, y4)}));
    EXPECT_EQ(posti(ps, QStringLiteral("Epsilon")), (std::multiset{angolo(1, x1, y5)}));
    // Only C1 is in Roma, while all four chosen customers have agent A1, whose name Bruno comes
    // from the Agenti table.
    EXPECT_EQ(posti(ps, QStringLiteral("Roma")).size(), 1u);
    EXPECT_EQ(posti(ps, QStringLiteral("Bruno")).size(), 4u) << "a column of the party's agent";
    EXPECT_TRUE(posti(ps, QStringLiteral("Gamma")).empty());

    // pdffonts lists the fonts used in the PDF. Only ragsoc1 asks for BOLD1, so a bold face in the
    // list shows that its font string was applied.
    const QString html = mpu_test::run(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(html.contains(QStringLiteral("Bold"))) << html.toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(EtichetteCliFor, AFullSheetStartsAPageOnlyForAFurtherLabelAndAnEnvelopeTakesAPageEach) {
    // With C1 to C5 these make 5 + 7 = 12 parties, exactly the 6 x 2 cells of the sheet. They have
    // no agent, so the selection below must not filter on one.
    esegui({"INSERT INTO Clienti (Cod, RagSoc1) VALUES ('D01', 'x'), ('D02', 'x'), ('D03', 'x'), ('D04', 'x'), "
            "('D05', 'x'), ('D06', 'x'), ('D07', 'x')"});
    StampaIndirizzi s;
    s.codici = codici(true, parties::SelezioneCliFor{"C1", "D07", {}, {}});
    ASSERT_EQ(s.codici.size(), 12);
    stampa(s);
    EXPECT_EQ(mpu_test::pdfPageCount(pdf), 1) << "twelve labels fill one 2 x 6 sheet and no more";

    // With one cell per sheet the margins still hold: the third label starts at (3, 5) on page 3
    // and its name is read at (7, 7).
    imp.NumEtichetteVert = 1;
    imp.NumEtichetteOriz = 1;
    s.codici = QStringList{"C1", "C2", "C3"};
    stampa(s);
    EXPECT_EQ(mpu_test::pdfPageCount(pdf), 3);
    EXPECT_EQ(posti(parole(pdf), QStringLiteral("Gamma")), (std::multiset{angolo(3, 3, 5)}));
}

TEST_F(EtichetteCliFor, AMissingPartyIsSkippedAndNamedAMissingColumnPrintsErrAndFixedTextsPrintAsTheyAre) {
    // With this field name the item prints its description as it stands, without looking up a
    // column. pdftotext splits it at the blank, so the two halves are looked for as separate
    // words.
    imp.campi.push_back({QStringLiteral("testo fisso da riportare"), QStringLiteral("#1 $spedire"), 20, 4,
                         QStringLiteral("FONTArial|DIM10|BOLD0|")});
    imp.campi.push_back(
        {QStringLiteral("NonEsiste"), QStringLiteral("prova"), 30, 4, QStringLiteral("FONTArial|DIM10|BOLD0|")});
    StampaIndirizzi s;
    s.codici = QStringList{"C1", "C9", "C2"};
    // The missing column is reported once for each printed label, here C1 and C2. C9 prints no
    // label, so it adds no such message and is named in the closing one instead.
    dialogs.expectMessage(QStringLiteral("NonEsiste "));
    dialogs.expectMessage(QStringLiteral("NonEsiste "));
    dialogs.expectMessage(QStringLiteral("Etichette non stampate, codici non trovati: C9"));
    stampa(s);

    const auto ps = parole(pdf);
    EXPECT_EQ(posti(ps, QStringLiteral("Alfa")), (std::multiset{angolo(1, 3, 5)}));
    EXPECT_EQ(posti(ps, QStringLiteral("Beta")), (std::multiset{angolo(1, 98, 5)})) << "the next label, not a gap";
    EXPECT_EQ(posti(ps, QStringLiteral("$spedire")).size(), 2u);
    EXPECT_EQ(posti(ps, QStringLiteral("#1")).size(), 2u);
    EXPECT_EQ(posti(ps, QStringLiteral("err")).size(), 2u);
}

TEST_F(EtichetteCliFor, AStartOutsideTheSheetIsRefusedAndAnEmptyChoicePrintsNothing) {
    // An empty rifiuto means the start is accepted: row 6, column 2 is the last cell of the sheet.
    // Zero and negative positions get the same message as those beyond the grid.
    const struct {
        int riga, colonna;
        const char* rifiuto;
    } casi[] = {{6, 2, ""},
                {7, 1, "N.prima etichetta verticale superiore al numero etichette in verticale"},
                {0, 1, "N.prima etichetta verticale superiore al numero etichette in verticale"},
                {1, 3, "N.prima etichetta orizzontale superiore al numero etichette in orizzontale"},
                {1, -1, "N.prima etichetta orizzontale superiore al numero etichette in orizzontale"}};
    for (const auto& c : casi)
        EXPECT_EQ(RifiutoPrimaEtichetta(imp, c.riga, c.colonna), QString::fromUtf8(c.rifiuto)) << c.riga << c.colonna;

    dialogs.expectMessage(QStringLiteral("selezionare almeno un elemento"));
    stampa(StampaIndirizzi{});
    EXPECT_TRUE(parole(pdf).empty());
}

} // namespace

namespace {

// Labels across the sheet against its printable width: as they are when they fit, with a narrower left margin when
// only the margin is in the way, refused when they run off anyway.
TEST(LarghezzaEtichetteCliFor, LabelsThatRunOffTheSheetAreNarrowedToItOrRefused) {
    // larghezza is the printable width given to the check, and margineStampato the left margin
    // expected in the layout afterwards.
    struct Caso {
        const char* nome;
        double passo, margine, larghezza;
        bool cornice;
        double margineStampato;
        const char* messaggio;
    };
    // Two labels of 105 mm and a margin of 1 need 211 mm. Without outline only the items count,
    // and they end well before 202. With outline and 210 mm available, a margin of 0 makes the
    // labels fit exactly. Two of 104.5 take 209, so 1 mm of the 3 remains. At 202 mm they run over
    // by 210 - 202 = 8 even without margin, so the print is refused and the margin stays at 1.
    const Caso casi[] = {
        {"the items fit", 105, 1, 202, false, 1, ""},
        {"the outline fits without the margin", 105, 1, 210, true, 0,
         "Le 2 etichette da 105 mm con il margine sinistro di 1 mm escono dalla larghezza stampabile del foglio (210 "
         "mm): in questa stampa il margine sinistro è di 0 mm."},
        {"the outline fits in part of the margin", 104.5, 3, 210, true, 1,
         "Le 2 etichette da 104,5 mm con il margine sinistro di 3 mm escono dalla larghezza stampabile del foglio "
         "(210 mm): in questa stampa il margine sinistro è di 1 mm."},
        {"the outline runs off anyway", 105, 1, 202, true, 1,
         "Le 2 etichette da 105 mm escono di 8 mm dalla larghezza stampabile del foglio (202 mm) anche senza margine "
         "sinistro: ridurre il passo orizzontale o il numero delle etichette in orizzontale. La stampa è annullata."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ImpostazioneEtichetta imp;
        imp.NumEtichetteOriz = 2;
        imp.PassoOriz = c.passo;
        imp.MargLat = c.margine;
        imp.campi = {{QStringLiteral("ragsoc1"), QStringLiteral("Ragione sociale"), 5, 8,
                      QStringLiteral("FONTArial|DIM10|BOLD0|")}};
        // AdattaAlFoglio writes the narrower margin into the layout it receives, so each case
        // builds its own.
        const AdattamentoFoglio a = AdattaAlFoglio(imp, c.cornice, c.larghezza);
        EXPECT_EQ(a.messaggio, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(a.rifiutata, QByteArray(c.nome) == "the outline runs off anyway");
        EXPECT_DOUBLE_EQ(imp.MargLat, c.margineStampato);
    }
    // An item of the last column beyond the width, without outline, refuses too.
    ImpostazioneEtichetta imp;
    imp.NumEtichetteOriz = 2;
    imp.PassoOriz = 105;
    // The item in the second column starts at 105 + 60 = 165 mm before any margin. Forty capital W
    // at 10 points are far wider than the 37 mm left, so it is the width of the text that causes
    // the refusal, not its starting point.
    imp.campi = {{QStringLiteral("ragsoc1"), QString(40, u'W'), 5, 60, QStringLiteral("FONTArial|DIM10|BOLD0|")}};
    EXPECT_TRUE(AdattaAlFoglio(imp, false, 202).rifiutata);
}

// Every address-label layout the suite ships prints on a PDF page as it stands, with or without the outline: no
// margin narrowed, no refusal, and the last row inside the page.
TEST(LayoutSpediti, PassTheSheetCheckOnAPdfPage) {
    const QDir spediti = QFileInfo(testing_support::inBuild(LABELS_DEFAULT_LAYOUT)).dir();
    const QStringList layout = spediti.entryList({QStringLiteral("*.eticf")}, QDir::Files);
    // With no layouts found, the loop below would pass without checking anything.
    ASSERT_FALSE(layout.isEmpty()) << spediti.path().toStdString();
    QTemporaryDir cartella;
    mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(cartella.filePath(QStringLiteral("prova.pdf"))));
    Mpu job;
    ASSERT_TRUE(job.ConfermaStampa(false, nullptr, true));
    // The job is confirmed only to get a PDF printer to measure; no label is printed. The area is
    // the page without its margins, in millimetres.
    const QSizeF area = job.PrinterObj()->pageLayout().paintRect(QPageLayout::Millimeter).size();
    for (const QString& nome : layout) {
        SCOPED_TRACE(nome.toStdString());
        ImpostazioneEtichetta letta;
        ASSERT_TRUE(LeggeFileEtichetta(spediti.filePath(nome), letta).riuscita);
        // A fresh copy for each outline setting, since the check may change the margin and the
        // second pass has to start from the values in the file.
        for (bool cornice : {false, true}) {
            ImpostazioneEtichetta imp = letta;
            const AdattamentoFoglio a = AdattaAlFoglio(imp, cornice, area.width());
            EXPECT_EQ(a.messaggio, QString()) << "outline " << cornice;
        }
        EXPECT_LE(letta.MargSup + letta.NumEtichetteVert * letta.PassoVert, area.height());
    }
}

} // namespace
