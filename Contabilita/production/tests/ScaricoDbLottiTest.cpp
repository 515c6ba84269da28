// The production window from its menu entry, driven from the keyboard.
#include "Contabilita/production/ScaricoDbLotti.h"

#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/WindowDriver.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// The fixture opens the window through its menu command, as a user would, and keeps a connection
// of its own to the accounting database. That connection seeds the archive before the window opens
// and counts the stored documents afterwards.
class FinestraProduzione : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // Type PR loads the product and names SP in TipoDocScaricoDB, the type that unloads its
        // components. One piece of S takes 3 of C and 1 of K, so a run of 2 pieces needs 6 and 2.
        for (const char* sql : {
                 "INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('CAP', 'Carico da produzione', 'C'), "
                 "('SCP', 'Scarico per produzione', 'S')",
                 "INSERT INTO Magazzini (Cod, Descrizione) VALUES ('01', 'Sede')",
                 "INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, Riva, CausaleMag, Mag, "
                 "TipoDocScaricoDB, CliFor) VALUES ('PR', 'Carico produzione', 'Carico', 'MOVIMENTO', 'F', '', 'CAP', "
                 "'01', 'SP', 'F1'), ('SP', 'Scarico componenti', 'Scarico', 'MOVIMENTO', 'F', '', 'SCP', '01', '', "
                 "'')",
                 "INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F1', 'Produzione interna')",
                 "INSERT INTO CodiciRiga (Cod, Descrizione, UM) VALUES ('S', 'Base', 'PZ'), ('C', 'Farina', 'KG'), "
                 "('K', 'Zucchero', 'KG')",
                 "INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('S', 10, 'C', 3), ('S', 20, 'K', 1)",
             })
            db->Execute(QString::fromLatin1(sql));
        // One load of 20 for each component, each in a lot of its own. The stock covers the needs
        // of every run below, and the choice of a lot has one possible answer.
        for (const auto& [n, cod, lotto] : {std::tuple{1, "C", "LC1"}, {2, "K", "LK1"}})
            db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, "
                                       "Quantita, Prezzo, Importo, CS, CFP, CliFor, Lotto, Mag, NL1) VALUES ('CF', ?, "
                                       "?, ?, 1, ?, 20, 1, 20, 'C', 'F', 'F1', ?, '01', ?)"),
                        {n, ge.Anno, QDate(ge.Anno, 1, 10), QString::fromLatin1(cod), QString::fromLatin1(lotto), n});
        // The rows above are stored first, because the window is expected to propose type PR and
        // supplier F1 as soon as it is up.
        general->Clicca(QStringLiteral("ApreScaricoDbLotti"));
        // The cast gives null both when no such form is open and when it is of another class. The
        // assertion then ends SetUp, and the test body is not run on a null window.
        f = dynamic_cast<production::ScaricoDbLotti*>(ge.FormAperta(QStringLiteral("ScaricoDbLotti")));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        db->mClose();
        ShellTest::TearDown();
    }
    // The search goes by object name through all descendants of the window. It gives null when the
    // name is not there or belongs to a widget of another type.
    template <class T = QWidget> T* campo(const char* nome) { return f->findChild<T*>(QLatin1String(nome)); }
    void digita(const char* nome, const QString& testo) { testing_support::type(campo(nome), testo); }
    void premi(const char* nome) { testing_support::press(f, nome); }
    // Counts the stored headers of one type through the fixture's own connection, so the result
    // does not rest on what the window shows.
    int documenti(const char* tipo) {
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT COUNT(*) AS n FROM FattureCli WHERE TipoDoc = ?"),
                                    {QString::fromLatin1(tipo)}, true);
        const int n = rs->value(QStringLiteral("n")).toInt();
        rs->mClose();
        return n;
    }

    std::unique_ptr<Mdb> db;
    production::ScaricoDbLotti* f = nullptr;
};

TEST_F(FinestraProduzione, ARunIsEnteredChosenLotByLotAndConfirmedFromTheKeyboard) {
    EXPECT_EQ(shell::valoreCampo(campo("xTipoDoc")).toString(), QStringLiteral("PR"));
    EXPECT_EQ(shell::valoreCampo(campo("CliFor")).toString(), QStringLiteral("F1"));
    // The summary of the type, one line per feature.
    EXPECT_EQ(campo<QPlainTextEdit>("Text1")->toPlainText().split(u'\n'),
              (QStringList{QStringLiteral("- causale movim. magazzino CAP Carico da produzione"),
                           QStringLiteral("- magazzino 01 Sede"),
                           QStringLiteral("Questo tipo documento scarica automaticamente la distinta base:"),
                           QStringLiteral("tipodoc SP Scarico componenti"),
                           QStringLiteral(" causale movim. magazzino Scarico per produzione"),
                           QStringLiteral("- magazzino 01 Sede")}));
    premi("Nuovo");
    ASSERT_EQ(f->Pagine()->currentIndex(), 1);
    digita("Prodotto", QStringLiteral("S"));
    digita("Quantita", QStringLiteral("2"));
    digita("Lotto", QStringLiteral("L-2"));
    premi("Avanti");
    ASSERT_EQ(f->SchedeCarico()->currentIndex(), 1);
    auto* componenti = campo<QTableWidget>("GrigliaRigheDB");
    ASSERT_EQ(componenti->rowCount(), 2);
    // Column 5 holds the requirement: 3 of C for each piece by 2 pieces gives 6. Column 6, checked
    // further down, holds the quantity taken from the lots.
    EXPECT_EQ(componenti->item(0, 5)->text(), QStringLiteral("6,0000"));

    // The lots of C, then its only lot, from the keyboard: the requirement is proposed.
    componenti->setFocus();
    // The current cell is set before the key is sent, as it tells which component Return opens;
    // row 0 is C, the first by position.
    componenti->setCurrentCell(0, 0);
    QTest::keyClick(componenti, Qt::Key_Return);
    auto* lotti = campo<QTableWidget>("GrigliaRigheLotti");
    ASSERT_EQ(lotti->rowCount(), 1);
    lotti->setCurrentCell(0, 0);
    QTest::keyClick(lotti, Qt::Key_Return);
    ASSERT_TRUE(campo<QGroupBox>("Frame2")->isVisible());
    EXPECT_EQ(shell::valoreCampo(campo("NuovoScarico")).value<Money>(), Money::fromUnits(6));
    premi("ConfermaRiga");
    EXPECT_EQ(componenti->item(0, 6)->text(), QStringLiteral("6,0000"));

    // The expected message is queued before the key press that raises it. C already has its lot,
    // so the automatic choice reports it and still goes on to K, which needs 1 by 2 pieces, that
    // is 2.
    dialogs.expectMessage(QStringLiteral("sul prodotto C il lotto è già stato selezionato"));
    premi("ScaricoAutomatico");
    EXPECT_EQ(componenti->item(1, 6)->text(), QStringLiteral("2,0000"));

    mpu_test::ScriptedOutput annullata(tamrisk::OutputChoice{});
    // Each type has its own numbering, so the unload and the load are both number 1.
    dialogs.expectMessage(QStringLiteral("Scarico componenti n. 1 effettuato\nCarico produzione n. 1 effettuato\n"));
    premi("Conferma");
    EXPECT_EQ(f->Pagine()->currentIndex(), 0);
    EXPECT_EQ(documenti("PR"), 1);
    EXPECT_EQ(documenti("SP"), 1);

    // A new run clears the product but keeps the warehouses.
    premi("Nuovo");
    EXPECT_EQ(shell::valoreCampo(campo("Prodotto")).toString(), QString());
    EXPECT_EQ(shell::valoreCampo(campo("MagCar")).toString(), QStringLiteral("01"));
}

TEST_F(FinestraProduzione, APassageThatFailsKeepsTheProductTabAndBuildsNothing) {
    premi("Nuovo");
    digita("Prodotto", QStringLiteral("S"));
    dialogs.expectMessage(QStringLiteral("mancano codice prodotto o quantita"));
    // Changing the tab directly, without Avanti, meets the same check: the quantity is missing, so
    // the notice appears and the product tab comes back.
    f->SchedeCarico()->setCurrentIndex(1);
    EXPECT_EQ(f->SchedeCarico()->currentIndex(), 0);
    digita("Quantita", QStringLiteral("1"));
    // With the quantity given only the lot is missing, which is a question and not a refusal. The
    // answer No stops the passage, and the component list stays unbuilt.
    dialogs.expectMessage(QStringLiteral("non è stato impostato il N.LOTTO"), platform::Answer::No);
    premi("Avanti");
    EXPECT_EQ(f->SchedeCarico()->currentIndex(), 0);
    EXPECT_FALSE(f->produzione().elencoCostruito());
}

} // namespace
