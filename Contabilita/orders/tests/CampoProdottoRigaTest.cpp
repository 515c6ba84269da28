// The item field of the row editor of every window with rows: its binoculars put the item chosen in the look-up
// into the field, its free event opens the item archive.
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "OCX/Rt/Rt.h"

#include <QApplication>
#include <QTest>

namespace {

class CampoProdottoRiga : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        // The item must exist before the windows are used: the stubbed look-up returns VITE and
        // the free event later passes the same code to the archive.
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('VITE', 'vite', 'nr')"));
        db->mClose();
        general->setGeometry(0, 0, 1366, 768);
        general->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    }
};

TEST_F(CampoProdottoRiga, BinocularsPickTheItemAndTheFreeEventOpensTheItemArchive) {
    QStringList ricerche;
    // Stands in for the real item look-up: each opening adds one entry to `ricerche` and the
    // choice is fixed to VITE, so no user input is needed.
    shell::FATT::RegistraRicerca(ge, QStringLiteral("VisCodiciRiga"),
                                 [&ricerche](QWidget* parent, const shell::FATT::RichiestaVis&) {
                                     ricerche << QStringLiteral("VisCodiciRiga");
                                     return new shell_test::RicercaFissa(parent, QStringLiteral("VITE"));
                                 });
    // Each name serves twice: OrdiniCli is opened by clicking ApreOrdiniCli, then fetched from the
    // open forms as OrdiniCli.
    for (const char* finestra : {"FattureCli", "OrdiniCli", "OrdiniFor", "Commesse"}) {
        SCOPED_TRACE(finestra);
        general->Clicca(QStringLiteral("Apre") + QLatin1String(finestra));
        QCoreApplication::processEvents();
        QWidget* w = ge.FormAperta(QLatin1String(finestra));
        ASSERT_NE(w, nullptr);
        const QList<Rt*> campi = w->findChildren<Rt*>(QStringLiteral("CodiceRiga"));
        // Exactly one match is required, which also keeps the `campi[0]` uses below within range.
        ASSERT_EQ(campi.size(), 1);
        // Emptied per window, so the comparison below fails both when this window opens no look-up
        // and when it opens two.
        ricerche.clear();
        emit campi[0]->BinocoloClick(false);
        EXPECT_EQ(ricerche, QStringList{QStringLiteral("VisCodiciRiga")});
        EXPECT_EQ(campi[0]->Value().toString(), QStringLiteral("VITE"));

        emit campi[0]->EventoLibero(QStringLiteral("VITE"), QString());
        QCoreApplication::processEvents();
        QWidget* archivio = ge.FormAperta(QStringLiteral("CodiciRiga"));
        ASSERT_NE(archivio, nullptr);
        // Set before `close()`, which raises the question; the archive has to go, or the next
        // window's check would find this one still open.
        dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), platform::Answer::Yes);
        archivio->close();
        QCoreApplication::processEvents();
    }
}

} // namespace
