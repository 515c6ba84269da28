// The customer and supplier search windows: the advanced list's filters bound in their order, each window on its
// own view, and the pick given back to the calling field.
#include "Contabilita/parties/VisCliFor.h"
#include "Contabilita/parties/tests/DittaParti.h"

#include "OCX/Grid/Grid.h"
#include "OCX/Rt/Rt.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

using parties::FiltriCliFor;
using parties::SorgenteAvanzata;

// Builds the queries without a window or a database: SorgenteAvanzata turns a set of filters into
// SQL text plus the values to bind, in the same order as the marks.
TEST(PartySearchSources, FiltersFollowInTheirOrderAndAreBound) {
    const FiltriCliFor tutti{QStringLiteral("AG"), QStringLiteral("RD"), QStringLiteral("L1"),
                             QStringLiteral("O'Brien"), QStringLiteral("TO")};
    const auto c = SorgenteAvanzata(true, tutti);
    EXPECT_EQ(c.sql, QStringLiteral("select * from zzClienti where 1=1 and agente = ? and pagamento = ? and "
                                    "listinoPERS = ? and conto = ? and prov = ?"));
    EXPECT_EQ(c.parametri.size(), 5);
    // The values travel beside the SQL, so the apostrophe in O'Brien needs no escaping. Position 3
    // is the account: agent 0, payment 1, price list 2, account 3, province 4.
    EXPECT_EQ(c.parametri.at(3).toString(), QStringLiteral("O'Brien"));

    const auto f = SorgenteAvanzata(false, tutti);
    EXPECT_EQ(f.sql, QStringLiteral("select * from zzFornitori where 1=1 and pagamento = ? and conto = ? and prov = ?"))
        << "suppliers have no agent and no price list";

    // With no filter the bare "where 1=1" remains; it lets a filter be appended as " and ..."
    // without asking whether it is the first.
    EXPECT_EQ(SorgenteAvanzata(true, {}).sql, QStringLiteral("select * from zzClienti where 1=1"));
}

// The rows are chosen for their counts: agent A1 and account C1 both match 0001 and 0002, while
// 0003 has no agent and account C2. One supplier keeps the two archives apart, 3 rows against 1.
class PartySearch : public parties_test::DittaParti {
protected:
    void SetUp() override {
        DittaParti::SetUp();
        esegui({"INSERT INTO Clienti (Cod, RagSoc1, Prov, Agente, Conto) VALUES ('0001', 'Rossi', 'TO', 'A1', "
                "'C1'), ('0002', 'Bianchi', 'MI', 'A1', 'C1'), ('0003', 'Verdi', 'TO', '', 'C2')",
                "INSERT INTO Fornitori (Cod, RagSoc1, Prov) VALUES ('F1', 'Neri', 'TO')"});
    }
    static int righe(Grid* g) { return g->Rs()->RecordCount(); }
};

TEST_F(PartySearch, TheAdvancedListNarrowsByEveryFilterAndEliminaFiltriShowsAllAgain) {
    parties::VisCliFor w(ge, true, {});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Ricerca clienti"));
    EXPECT_EQ(righe(w.GridNormale()), 3);
    w.SSTab1()->setCurrentIndex(1);
    EXPECT_EQ(righe(w.GridAvanzata()), 3) << "no filter: every row";
    // Setting the field does not narrow the list by itself; the click on Command1 applies it.
    static_cast<Rt*>(w.filtro(QStringLiteral("SoloAgente")))->setValue(QStringLiteral("A1"));
    w.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(righe(w.GridAvanzata()), 2);
    static_cast<Rt*>(w.filtro(QStringLiteral("SoloConto")))->setValue(QStringLiteral("C1"));
    w.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(righe(w.GridAvanzata()), 2);
    // ElimFiltro empties the fields and reloads the list in one step, so no click on Command1
    // follows.
    w.findChild<QPushButton*>(QStringLiteral("ElimFiltro"))->click();
    EXPECT_EQ(righe(w.GridAvanzata()), 3);
    EXPECT_TRUE(static_cast<Rt*>(w.filtro(QStringLiteral("SoloAgente")))->Value().toString().isEmpty());

    parties::VisCliFor fornitori(ge, false, {});
    EXPECT_EQ(fornitori.windowTitle(), QStringLiteral("Ricerca fornitori"));
    EXPECT_EQ(righe(fornitori.GridNormale()), 1);
    EXPECT_EQ(fornitori.filtro(QStringLiteral("SoloAgente")), nullptr);
    EXPECT_EQ(fornitori.filtro(QStringLiteral("SoloListino")), nullptr);
}

TEST_F(PartySearch, TheOpenersWriteThePickIntoTheFieldAndAClosedWindowLeavesItAlone) {
    parties::VisCliFor::Registra(ge);
    Rt campo(nullptr, QStringLiteral("CliFor"));
    campo.setValue(QStringLiteral("0002"));
    // The opener blocks in its modal window, so the steps inside it are queued first and run from
    // that window's own event loop. ASSERT_NE leaves just the lambda, not the test.
    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<parties::VisCliFor*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Codice"))->text(), QStringLiteral("0002"));
        EXPECT_EQ(righe(w->GridNormale()), 1) << "with the filter flag only the rows holding the code";
        w->GridNormale()->DblClickAuto(0);
    });
    EXPECT_EQ(shell::FATT::ApreVisClienti(ge, &campo, true).toString(), QStringLiteral("0002"));

    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<parties::VisCliFor*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        // The field still holds 0002, which is no supplier code, but the flag passed below is
        // false, so the list is not narrowed and F1 shows.
        EXPECT_EQ(righe(w->GridNormale()), 1);
        w->GridNormale()->DblClickAuto(0);
    });
    EXPECT_EQ(shell::FATT::ApreVisFornitori(ge, &campo, false).toString(), QStringLiteral("F1"));
    EXPECT_EQ(campo.Value().toString(), QStringLiteral("F1"));

    // Closing without a double click makes the opener return an invalid QVariant, which is how a
    // caller tells "no pick" from a code.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(shell::FATT::ApreVisClienti(ge, &campo, false).isValid());
    EXPECT_EQ(campo.Value().toString(), QStringLiteral("F1")) << "closed without a pick: the field is left alone";
}

} // namespace
