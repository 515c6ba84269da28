// The search in row descriptions: literal texts, both texts in any order, year and type filters, newest first.
#include "Contabilita/doclists/VisFatt.h"

#include "Contabilita/items/tests/DittaAperta.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace doclists;

// The rows are sown so that each filter has something to leave out: another type (DT), another
// year (2023), a party code with no entry (C9), and descriptions holding '%' and '_'. C1 exists
// both as customer and as supplier, so a look-up by code alone would also meet 'Fornitore
// omonimo'.
class Ricerca : public items_test::DittaAperta {
protected:
    void SetUp() override {
        // The base fixture runs first: the steps below work on its ge and its database.
        DittaAperta::SetUp();
        ge.Anno = anno;
        // Row 20 of document 3 goes in before row 10, so the order the tests expect has to come
        // from the search and not from insertion.
        esegui({
            "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C1', 'C', 'Rossi'), ('C1', 'F', "
            "'Fornitore omonimo')",
            "INSERT INTO TipiFattureCli (Cod, Descrizione) VALUES ('FT', 'fattura'), ('DT', 'ddt')",
            "INSERT INTO FattureCli_r (TipoDoc, Anno, NumDoc, Posi, Dt, CFP, CliFor, Descrizione) VALUES "
            "('FT', 2024, 3, 20, '2024-03-01', 'C', 'C1', 'Vite M6 inox'), "
            "('FT', 2024, 3, 10, '2024-03-01', 'C', 'C1', 'vite M8'), "
            "('FT', 2024, 5, 10, '2024-05-01', 'C', 'C9', 'INOX vite lunga'), "
            "('DT', 2024, 7, 10, '2024-05-02', 'C', 'C1', 'vite per ddt'), "
            "('FT', 2023, 9, 10, '2023-05-01', 'C', 'C1', 'vite vecchia'), "
            "('FT', 2024, 6, 10, '2024-06-01', 'C', 'C1', 'Dado 50% sconto'), "
            "('FT', 2024, 6, 20, '2024-06-01', 'C', 'C1', 'Dado 50 pezzi'), "
            "('FT', 2024, 6, 30, '2024-06-01', 'C', 'C1', 'Bullone_x'), "
            "('FT', 2024, 6, 40, '2024-06-01', 'C', 'C1', 'Bullone1x')",
        });
    }
    // Runs the search and turns each row into "type year/number/position", so a whole result
    // compares as one list. A nullopt year and an empty type leave those filters off.
    QStringList trova(const char* t1, const char* t2, std::optional<int> anno, const char* tipo) {
        FiltroRighe f;
        f.Testo1 = QString::fromUtf8(t1);
        f.Testo2 = QString::fromUtf8(t2);
        f.Anno = anno;
        f.TipoDoc = QString::fromLatin1(tipo);
        QStringList t;
        for (const RigaTrovata& r : CercaRighe(*db, f))
            t << QStringLiteral("%1 %2/%3/%4").arg(r.TipoDoc).arg(r.Anno).arg(r.NumDoc).arg(r.Posi);
        return t;
    }
};

// Rows come by date, newest first, and rows of one document by rising position: 2024/5/10 precedes
// 2024/3/10, which precedes 2024/3/20.
TEST_F(Ricerca, FiltersCombineAndTheNewestComesFirst) {
    const struct {
        const char *t1, *t2;
        std::optional<int> anno;
        const char* tipo;
        QStringList attese;
    } casi[] = {
        {"VITE", "", 2024, "FT", {"FT 2024/5/10", "FT 2024/3/10", "FT 2024/3/20"}},
        {"inox", "vite", 2024, "FT", {"FT 2024/5/10", "FT 2024/3/20"}},
        {"vite", "", std::nullopt, "", {"DT 2024/7/10", "FT 2024/5/10", "FT 2024/3/10", "FT 2024/3/20", "FT 2023/9/10"}},
        {"50%", "", 2024, "", {"FT 2024/6/10"}},  // '%' is a character, not a wildcard
        {"e_x", "", 2024, "", {"FT 2024/6/30"}},  // and so is '_'
        {"", "", 2024, "XX", {}},                  // an unknown type finds nothing
    };
    for (const auto& c : casi)
        EXPECT_EQ(trova(c.t1, c.t2, c.anno, c.tipo), c.attese) << c.t1 << "+" << c.t2;
}

// The stored text is in capitals and the searches in small letters. The last search finds nothing
// because both texts must be in the same row, and this one has no "vite".
TEST_F(Ricerca, AccentedLettersAreFoundWhateverTheirCase) {
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, Anno, NumDoc, Posi, Dt, CFP, CliFor, Descrizione) "
                               "VALUES ('FT', 2024, 8, 10, '2024-06-01', 'C', 'C1', 'CAFFÈ PERCHÉ ÀÈÌÒÙ')"));
    EXPECT_EQ(trova("àèìòù", "", 2024, ""), QStringList{QStringLiteral("FT 2024/8/10")});
    EXPECT_EQ(trova("perché", "caffè", 2024, "FT"), QStringList{QStringLiteral("FT 2024/8/10")});
    EXPECT_EQ(trova("caffè", "vite", 2024, ""), QStringList{});
}

TEST_F(Ricerca, ThePartyColumnNamesTheTypeWhenEveryTypeIsListed) {
    FiltroRighe f;
    f.Testo1 = QStringLiteral("M8");
    EXPECT_EQ(CercaRighe(*db, f).at(0).CliFor, QStringLiteral("C1 Rossi\r\nFT fattura"));
    f.TipoDoc = QStringLiteral("FT");
    EXPECT_EQ(CercaRighe(*db, f).at(0).CliFor, QStringLiteral("C1 Rossi"));
    f.Testo1 = QStringLiteral("lunga");
    EXPECT_EQ(CercaRighe(*db, f).at(0).CliFor, QStringLiteral(" ")); // a party not in the look-up stays blank
}

// The form opens on the seven FT rows of 2024; the DT row and the 2023 row stay out.
TEST_F(Ricerca, ARowOfAnotherYearIsRefusedAndOneOfThisYearIsChosen) {
    VisFatt w(ge, *db, QStringLiteral("FT"));
    EXPECT_TRUE(w.SoloAnno()->isChecked());
    EXPECT_EQ(w.righe().size(), 7u);
    w.FiltroDescr()->setText(QStringLiteral("vecchia"));
    // The box starts ticked, so this click clears it and lets the 2023 row in.
    w.SoloAnno()->click();
    ASSERT_EQ(w.righe().size(), 1u);
    // The expected message is registered before the call that raises it.
    dialogs.expectMessage(QStringLiteral("il documento selezionato è relativo ad un anno diverso da 2024\r\nper "
                                         "aprirlo bisogna andare sul 2023"));
    w.Grid1_Trovato(0);
    EXPECT_FALSE(w.scelta());

    // With the text filter cleared, row 0 is the newest invoice, number 6 of 2024, which the form
    // accepts.
    w.Command2_Click();
    EXPECT_TRUE(w.FiltroDescr()->text().isEmpty());
    w.Grid1_Trovato(0);
    ASSERT_TRUE(w.scelta());
    EXPECT_EQ(w.scelta()->TipoDoc, QStringLiteral("FT"));
    EXPECT_EQ(w.scelta()->NumDoc, 6);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

} // namespace
