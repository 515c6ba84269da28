// The Ri.Ba. slip window as a user works it: opened from the menu, a bank chosen, a row ticked, the slip confirmed.
#include "Contabilita/bankfiles/FinestraDistinta.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Mpu/tests/PrintTestSupport.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mField.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/Grid/Grid.h"
#include "OCX/Grid/GridModel.h"
#include "OCX/Rt/Rt.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using bankfiles::FinestraDistinta;
using platform::Answer;
using shell_test::ShellTest;

// Starts each test with one bank, one customer and one open due date of 100.00, and the window
// opened through its menu command. The due date database stays open for the whole test, so that
// stato() can read what the window stored.
class SlipWindow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        cartella = company.workDir() + QStringLiteral("/Distinte");
        // The printout goes to a PDF in the company's work folder, so a test needs no printer.
        uscita.choice = mpu_test::pdfChoice(company.workDir() + QStringLiteral("/distinta.pdf"));
        platform::IniFile ini(ge.dbx);
        for (auto [k, v] : {std::pair{"RagSoc1", "Alfa Srl"},
                            {"Piva", "01234567890"},
                            {"Indirizzo", "Via Roma 1"},
                            {"Localita", "Milano"}})
            ini.write(QStringLiteral("config"), QString::fromLatin1(k), QString::fromLatin1(v));
        // Folder for the bank files; the first test expects the proposed file name to begin with
        // it.
        ini.write(QStringLiteral("config"), QStringLiteral("DirectoryRiba"), cartella);
        // All of this data goes in before the menu command, because the tests count the list's
        // rows as soon as the window is open.
        scad->Execute(QStringLiteral("INSERT INTO Banche (Cod, Nome, CodSia, Abi, Cab, ContoCorrente) VALUES ('BPM', "
                                     "'Banca', 'A1B2C', '05428', '11101', '123456')"));
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Piva, Indirizzo, Cap, Localita, Banca, Abi, "
                                   "Cab) VALUES ('P1', 'Rossi', '11122233346', 'Via Verdi 3', '20100', 'Milano', "
                                   "'Popolare', '03069', '05000')"));
        db->mClose();
        scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, ImportoPagatoE, "
                                     "Descrizione) VALUES ('C', 'P1', '2024-04-30', '03', '00', 100, 0, 'FT. 1')"));
        general->Clicca(QStringLiteral("ApreRiba"));
        QCoreApplication::processEvents();
        // Looked up by the form's name, after the pending events have run. The pointer does not
        // own the window and must not be used once the window has closed.
        f = dynamic_cast<FinestraDistinta*>(ge.FormAperta(QStringLiteral("RiBa")));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        // Closed before the base fixture takes down what the database was opened from.
        scad->mClose();
        ShellTest::TearDown();
    }
    // Queries afresh on each call and reads the first row; the fixture inserts just one due date,
    // so no condition is needed.
    QString stato() {
        auto rs = scad->OpenRecordSet(QStringLiteral("SELECT Stato FROM Scadenze"), QVariantList{}, true);
        const QString s = rs->value(QStringLiteral("Stato")).toString();
        rs->mClose();
        return s;
    }

    std::unique_ptr<Mdb> scad;
    QString cartella;
    FinestraDistinta* f = nullptr;
    mpu_test::ScriptedOutput uscita{tamrisk::OutputChoice{}};
};

// The state goes from 00 to 30 only with the confirmation, and the window closes itself
// afterwards.
TEST_F(SlipWindow, TickedRowBecomesAFinalSlip) {
    auto* griglia = f->campo<Grid>(QStringLiteral("GrigliaRiba"));
    ASSERT_EQ(griglia->RecordCount(), 1);
    f->campo<Rt>(QStringLiteral("Banca"))->setValue(QStringLiteral("BPM"));
    // Called by hand: setting the value from code does not take the focus through the field, and
    // leaving it is what proposes the file.
    f->Banca_LostFocus();
    const QString file = f->campo<QLineEdit>(QStringLiteral("File"))->text();
    // Bank code, slip number and extension; the company has no earlier slip, so the number is 1.
    EXPECT_EQ(file, cartella + QStringLiteral("/BPM1.rib"));

    // Nothing ticked yet: the confirmation stops with the six-line message.
    dialogs.expectMessage(QStringLiteral("NON E'STATA SELEZIONATA ALCUNA RIBA"));
    f->campo<QPushButton>(QStringLiteral("Conferma"))->click();

    griglia->Gr()->setFocus();
    // Ticks the current row by keyboard, which needs the focus set just above.
    QTest::keyClick(griglia->Gr(), Qt::Key_Space);
    // The answers are queued before the click, as the questions come up while it is being handled.
    // Yes makes the slip final; No leaves the written file unopened.
    dialogs.expectMessage(QStringLiteral("DISTINTA DEFINITIVA ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Apro "), Answer::No);
    f->campo<QPushButton>(QStringLiteral("Conferma"))->click();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(stato(), QStringLiteral("30"));
    // Lets the closing of the window finish before the open windows are listed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(finestre().contains(QStringLiteral("RiBa")));
}

// The open amount is worked out in the list's query: no field type tells the grid it is money.
TEST_F(SlipWindow, TheListShowsTheOpenAmountWithTwoDecimals) {
    auto* griglia = f->campo<Grid>(QStringLiteral("GrigliaRiba"));
    ASSERT_EQ(griglia->RecordCount(), 1);
    // Found by name, so the check does not depend on the order of the columns.
    const int importo = static_cast<int>(griglia->modello()->campi().indexOf(QStringLiteral("Importo")));
    EXPECT_EQ(griglia->modello()->testo(0, importo).toStdString(), "100,00");
    // Nothing was confirmed here, so the test closes the window itself and lets that finish before
    // TearDown.
    f->close();
    QCoreApplication::processEvents();
}

} // namespace
