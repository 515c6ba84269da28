// The item look-up window: its grids' sources with the filters bound, the filters taking effect only through their
// buttons, the code handed over, and the pick given back to the calling field.
#include "Contabilita/items/VisCodiciRiga.h"
#include "Contabilita/items/tests/DittaAperta.h"

#include "OCX/Grid/Grid.h"
#include "OCX/Rt/Rt.h"
#include "testing/WindowDriver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

using items::FiltriProdotti;
using items::SorgenteAnagrafica;

// Each filter is appended as " and column = ?" to a text ending in "where 1=1 ", so none has to
// know whether it is the first; the double space comes from there. The apostrophe in O'Brien stays
// in the parameter list and does not enter the SQL.
TEST(ItemLookupSources, FiltersFollowInTheirOrderAndAreBound) {
    const auto vuota = SorgenteAnagrafica({});
    EXPECT_EQ(vuota.sql, QStringLiteral("select * from ZCODICIRIGA where 1=1 "));
    EXPECT_TRUE(vuota.parametri.isEmpty());

    const auto tutti = SorgenteAnagrafica({QStringLiteral("A"), QStringLiteral("A2"), QStringLiteral("G"),
                                           QStringLiteral("G2"), QStringLiteral("O'Brien")});
    EXPECT_EQ(tutti.sql, QStringLiteral("select * from ZCODICIRIGA where 1=1  and cat = ? and cat2 = ? and gr = ? and "
                                        "gr2 = ? and conto = ?"));
    EXPECT_EQ(tutti.parametri, (QVariantList{QStringLiteral("A"), QStringLiteral("A2"), QStringLiteral("G"),
                                             QStringLiteral("G2"), QStringLiteral("O'Brien")}));

    // An empty filter leaves neither a condition nor a parameter, so the question marks and the
    // values stay in step.
    const auto dueSoli = SorgenteAnagrafica({QStringLiteral("A"), {}, QStringLiteral("B"), {}, {}});
    EXPECT_EQ(dueSoli.sql, QStringLiteral("select * from ZCODICIRIGA where 1=1  and cat = ? and gr = ?"));

    EXPECT_EQ(items::SorgenteFornitore(QStringLiteral("F1")).sql,
              QStringLiteral("select * from zProdottiXFornitore where 1=1  and fornitore = ?"));
    EXPECT_EQ(items::SorgenteFornitore({}).parametri, QVariantList());
}

class ItemLookup : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        // Of the four items ART1 alone has category A and ART2 alone a supplier. Bill P lists Q
        // twice, at positions 10 and 20, so that the component tab has a duplicate to collapse.
        esegui({
            "INSERT INTO CategorieMag (Cod, Descrizione) VALUES ('A', 'viteria')",
            "INSERT INTO CodiciRiga (Cod, Descrizione, CategoriaMag) VALUES ('ART1', 'vite', 'A'), ('ART2', 'dado', "
            "''),"
            " ('P', 'telaio', ''), ('Q', 'ruota', '')",
            "INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('P', 10, 'Q', 1), ('P', 20, 'Q', 1)",
            "INSERT INTO Prodottifor_R (Cod, Posi, Fornitore, Codprfor) VALUES ('ART2', 10, 'F1', 'D-8')",
        });
    }
    // Counts the records behind a tab's grid, that is, what the last applied filter let through.
    int righe(items::VisCodiciRiga& w, int tab) { return w.griglia(tab)->Rs()->RecordCount(); }
};

TEST_F(ItemLookup, FiltersTakeEffectOnlyThroughTheirButtons) {
    items::VisCodiciRiga w(ge, {});
    EXPECT_EQ(righe(w, 0), 4);
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("CodiceRiga"))->text().isEmpty());

    w.filtro(QStringLiteral("SoloCategoriaMag"))->setValue(QStringLiteral("A"));
    EXPECT_EQ(righe(w, 0), 4) << "a changed filter alone changes nothing";
    w.findChild<QPushButton*>(QStringLiteral("Filtra"))->click();
    EXPECT_EQ(righe(w, 0), 1);

    // The supplier tab needs no button: switching to it reads the filter, so the value has to be
    // in place first.
    w.filtro(QStringLiteral("SoloFornitore"))->setValue(QStringLiteral("F1"));
    w.SSTab1()->setCurrentIndex(1);
    EXPECT_EQ(righe(w, 1), 1) << "choosing the tab applies its filter";
    w.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_EQ(w.filtro(QStringLiteral("SoloCategoriaMag"))->Value().toString(), QStringLiteral("A"))
        << "only the supplier filter is emptied";

    w.findChild<QPushButton*>(QStringLiteral("ElimFiltro"))->click();
    EXPECT_EQ(righe(w, 0), 4);
    EXPECT_TRUE(w.filtro(QStringLiteral("SoloCategoriaMag"))->Value().toString().isEmpty());
}

TEST_F(ItemLookup, PricesShowTheirDecimals) {
    // The prices are set first because the grid is already filled once the window is built. P and
    // Q have no price and give empty cells, hence the two closing bars.
    esegui({"UPDATE CodiciRiga SET Prezzo = 12.5 WHERE Cod = 'ART1'",
            "UPDATE CodiciRiga SET Prezzo = 1200 WHERE Cod = 'ART2'"});
    items::VisCodiciRiga w(ge, {});
    EXPECT_EQ(testing_support::gridCells(w.griglia(0), {QStringLiteral("Prezzo")}), "12,5000|1.200,0000||");
}

TEST_F(ItemLookup, APickOnEachTabGivesTheItemCode) {
    items::VisCodiciRiga w(ge, {QStringLiteral("ART2"), false});
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("CodiceRiga"))->text(), QStringLiteral("ART2"));
    EXPECT_EQ(righe(w, 0), 4) << "without the filter flag the code only goes into the search box";

    w.SSTab1()->setCurrentIndex(1);
    w.griglia(1)->DblClickAuto(0);
    EXPECT_EQ(w.Scelto().toString(), QStringLiteral("ART2")) << "the item's code, not the supplier's";

    // A fresh window, so that Scelto cannot still hold ART2 from the pick above.
    items::VisCodiciRiga componenti(ge, {});
    componenti.SSTab1()->setCurrentIndex(3);
    ASSERT_EQ(righe(componenti, 3), 1) << "one row per component";
    componenti.griglia(3)->DblClickAuto(0);
    // The pick gives the component Q, not the product P whose bill contains it.
    EXPECT_EQ(componenti.Scelto().toString(), QStringLiteral("Q"));

    items::VisCodiciRiga chiusa(ge, {QStringLiteral("ART1"), true});
    EXPECT_EQ(righe(chiusa, 0), 1) << "with the filter flag the grid shows the rows holding the code";
    chiusa.reject();
    // An invalid variant is how a caller tells a closed window from a pick.
    EXPECT_FALSE(chiusa.Scelto().isValid());
}

TEST_F(ItemLookup, TheOpenerOfItemFieldsWritesThePickIntoTheField) {
    // Registration has to come first: it puts this window behind shell::FATT::ApreVisCodiciRiga,
    // which is called below.
    items::VisCodiciRiga::Registra(ge);
    Rt campo(nullptr, QStringLiteral("CodiceRiga"));
    campo.setValue(QStringLiteral("AR"));
    // The opener blocks in a modal window, so the pick is queued beforehand and runs inside that
    // window's event loop.
    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<items::VisCodiciRiga*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        // Row 2 is P, the third of four items; a grid narrowed by the field's AR would hold only
        // two rows.
        w->griglia(0)->DblClickAuto(2);
    });
    EXPECT_EQ(shell::FATT::ApreVisCodiciRiga(ge, &campo, false).toString(), QStringLiteral("P"));
    EXPECT_EQ(campo.Value().toString(), QStringLiteral("P"));

    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(shell::FATT::ApreVisCodiciRiga(ge, &campo, false).isValid());
    EXPECT_EQ(campo.Value().toString(), QStringLiteral("P")) << "closed without a pick: the field is left alone";
}

} // namespace
