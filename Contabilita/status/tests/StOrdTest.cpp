// The status window as a user reaches it: from its three menu entries on their tabs with the loading defaults, by the
// keyboard, from the job window's situation link with the job preset, and a run from the keyboard to a spreadsheet.
#include "Contabilita/status/StOrd.h"

#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Mpu/XlsCls.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "testing/TabOrder.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Seeds a small accounting database before each test and then drives the window through the shell,
// so the ranges the tests expect can be worked out by hand from the rows inserted in SetUp.
class FinestraStOrd : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // The rows are chosen so that wrong filtering shows: customer C9 has no order, document F
        // 20 has the highest number and the latest delivery date but is not of type O, and job 6
        // is due before job 4.
        for (const char* sql :
             {"INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C1', 'Rossi'), ('C9', 'Verdi')",
              "INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F1', 'Mulino'), ('F5', 'Cava')",
              "INSERT INTO CodiciRiga (Cod, Descrizione) VALUES ('A1', 'Uno'), ('B2', 'Due')",
              "INSERT INTO OrdiniFor (TipoDoc, NumDoc, Dt, CliFor) VALUES ('O', 3, '2024-01-02', 'F1'), "
              "('O', 8, '2024-01-05', 'F5'), ('F', 20, '2024-01-05', 'F5')",
              "INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, CodiceRiga, Quantita, DataConsPrev) VALUES "
              "('O', 3, 10, 'A1', 1, '2024-02-01'), ('O', 8, 10, 'B2', 1, '2024-03-15'), "
              "('F', 20, 10, 'B2', 1, '2025-01-01')",
              "INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor) VALUES ('O', 1, '2024-01-02', 'C1')",
              "INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, CodiceRiga, Quantita, Importo, DataConsPrev) VALUES "
              "('O', 1, 10, 'A1', 2, 20, '2024-02-10')",
              "INSERT OR REPLACE INTO StatoCommesse (Cod, Descrizione) VALUES ('10', 'in corso'), ('20', 'sospesa')",
              "INSERT INTO Commesse (NumDoc, Dt, Cliente, Stato, DtCons) VALUES (4, '2024-01-10', 'C1', '10', "
              "'2024-05-01'), (6, '2024-02-10', 'C9', '10', '2024-04-01'), (7, '2024-03-10', 'C9', '20', "
              "'2024-06-01')"})
            db->Execute(QString::fromUtf8(sql));
        db->mClose();
        // The opener only records the path, so a test can count in aperti the workbooks shown, and
        // the check answers true whatever is installed on the machine.
        XlsCls::setOpenerForTests([this](const QString& path) { aperti << path; });
        XlsCls::setSpreadsheetCheckForTests([] { return true; });
    }
    // The hooks are static and the opener captures this, so they are cleared before the fixture
    // goes away; otherwise a later export would call into a destroyed object.
    void TearDown() override {
        XlsCls::setOpenerForTests({});
        XlsCls::setSpreadsheetCheckForTests({});
        ShellTest::TearDown();
    }
    // Clicks a menu entry by name, lets the pending events run and looks the window up by its form
    // name. The result is null when the lookup yields anything but a StOrd, so the tests assert on
    // it before using it.
    status::StOrd* apri(const char* voce) {
        general->Clicca(QString::fromLatin1(voce));
        QCoreApplication::processEvents();
        return dynamic_cast<status::StOrd*>(ge.FormAperta(QStringLiteral("StOrd")));
    }
    // findChild searches the whole tree below w and gives null when no child has both this object
    // name and the type T.
    template <class T> static T* campo(QWidget* w, const char* nome) {
        return w->findChild<T*>(QString::fromLatin1(nome));
    }
    QStringList aperti;
};

TEST_F(FinestraStOrd, EachMenuEntryOpensItsTabWithTheLoadingDefaults) {
    const struct {
        const char* voce;
        int tab;
    } voci[] = {{"ApreStOrd1", 1}, {"ApreStOrd2", 2}, {"ApreStOrd0", 0}};
    status::StOrd* w = nullptr;
    for (const auto& v : voci) {
        w = apri(v.voce);
        ASSERT_NE(w, nullptr) << v.voce;
        EXPECT_EQ(w->SSTab4()->currentIndex(), v.tab) << v.voce;
    }
    for (int t = 0; t < 3; ++t) {
        w->SSTab4()->setCurrentIndex(t);
        QCoreApplication::processEvents();
        // The helper's findings are joined into one string, so a failure prints the steps found
        // together with the tab number.
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(w).join(QStringLiteral(", ")).toStdString(), "") << t;
    }
    EXPECT_TRUE(campo<QCheckBox>(w, "TuttiProdotti")->isChecked());
    EXPECT_FALSE(campo<QWidget>(w, "Frame3")->isVisibleTo(w));
    campo<QCheckBox>(w, "TuttiProdotti")->setChecked(false);
    EXPECT_TRUE(campo<QWidget>(w, "Frame3")->isVisibleTo(w));
    EXPECT_EQ(campo<Rt>(w, "DaCodiceRiga")->Value().toString(), QString());
    EXPECT_EQ(campo<Rt>(w, "AaCodiceRiga")->Value().toString(), QStringLiteral("B2"));

    // Customers: orders, every customer, the orders' numbers and delivery dates.
    const status::OpzioniSituazioneOrdini c = w->opzioniClienti();
    EXPECT_EQ(c.Tipo, QStringLiteral("O"));
    // C9 is inside the range although it has no order: the parties come from the customers, while
    // the numbers and dates below come from the orders.
    EXPECT_EQ(c.DaParte + u'-' + c.AParte, QStringLiteral("C1-C9"));
    // Both ends of a range are folded into one number, first * 100 + last: the single order 1
    // gives 1 * 100 + 1 = 101. This reads back clearly as long as the numbers stay below 100.
    EXPECT_EQ(c.DaNumero * 100 + c.ANumero, 101);
    EXPECT_EQ(c.DaDtCons, QDate(2024, 2, 10));
    EXPECT_EQ(c.ordine, status::OrdinamentoOrdini::ParteNumero);
    // Suppliers: the orders' range, never the request for offer's.
    const status::OpzioniSituazioneOrdini f = w->opzioniFornitori();
    EXPECT_EQ(f.DaParte + u'-' + f.AParte, QStringLiteral("F1-F5"));
    // Orders 3 and 8 give 308. If document F 20 counted, the result would be 320, and the last
    // delivery date below would be 2025-01-01.
    EXPECT_EQ(f.DaNumero * 100 + f.ANumero, 308);
    EXPECT_EQ(f.DaDtCons, QDate(2024, 2, 1));
    EXPECT_EQ(f.ADtCons, QDate(2024, 3, 15));
    // Jobs: every job, movements from the empty date to today; a state narrows the ranges to its jobs.
    status::OpzioniSituazioneCommesse j = w->opzioniCommesse();
    EXPECT_EQ(j.DaCommessa * 100 + j.ACommessa, 407);
    EXPECT_FALSE(j.DaDtx.isValid());
    EXPECT_EQ(j.ADtx, QDate::currentDate());
    EXPECT_TRUE(j.Previsioni && j.Arrivato && j.Utilizzato && j.RegCont && j.Fatture);
    // State 10 keeps jobs 4 and 6, hence 406. Each bound is taken on its own column: the earliest
    // delivery, 2024-04-01, and the latest job date, 2024-02-10, both belong to job 6.
    campo<Rt>(w, "SoloStato")->setValue(QStringLiteral("10"));
    j = w->opzioniCommesse();
    EXPECT_EQ(j.DaCommessa * 100 + j.ACommessa, 406);
    EXPECT_EQ(j.DaDtCons, QDate(2024, 4, 1));
    EXPECT_EQ(j.ADt, QDate(2024, 2, 10));
    EXPECT_EQ(j.DescrStato, QStringLiteral("in corso"));
}

TEST_F(FinestraStOrd, TheExportClearsTheDeliveryDetailAndRunsFromTheKeyboard) {
    status::StOrd* w = apri("ApreStOrd0");
    ASSERT_NE(w, nullptr);
    IDati* dettaglio = campo<IDati>(w, "DettaglioConsegneCli");
    // Switched on beforehand, so that ticking the export has something to clear.
    dettaglio->setValue(true);
    auto* xls = campo<QCheckBox>(w, "XlsEspCli");
    xls->setFocus();
    QTest::keyClick(xls, Qt::Key_Space);
    EXPECT_TRUE(xls->isChecked());
    EXPECT_FALSE(dettaglio->Value().toBool());
    EXPECT_FALSE(dettaglio->isEnabled());
    auto* conferma = campo<QPushButton>(w, "StampaCliGrafica");
    conferma->setFocus();
    QTest::keyClick(conferma, Qt::Key_Space);
    EXPECT_EQ(aperti.size(), 1) << "the workbook is written and shown";
    // Unticking the export makes the detail field available again; the test does not ask for its
    // earlier value to come back.
    QTest::keyClick(xls, Qt::Key_Space);
    EXPECT_TRUE(dettaglio->isEnabled());
}

TEST_F(FinestraStOrd, TheCustomerTabFillsItsOrderRangeFromTheOrdersAsTheSupplierTabDoes) {
    auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    // Order 5 widens the range of order 1 from SetUp to 1-5, that is 105. Document F 9 would make
    // it 109 if the type were ignored.
    db->Execute(QStringLiteral("INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor) VALUES ('O', 5, '2024-03-02', "
                               "'C9'), ('F', 9, '2024-03-02', 'C9')"));
    db->mClose();
    status::StOrd* w = apri("ApreStOrd0");
    ASSERT_NE(w, nullptr);
    const status::OpzioniSituazioneOrdini c = w->opzioniClienti();
    EXPECT_EQ(c.DaNumero * 100 + c.ANumero, 105);
}

TEST_F(FinestraStOrd, TheJobWindowsSituationLinkOpensTheJobsTabOnTheJobShownAndItsDates) {
    general->Clicca(QStringLiteral("ApreCommesse"));
    QCoreApplication::processEvents();
    QWidget* commesse = ge.FormAperta(QStringLiteral("Commesse"));
    ASSERT_NE(commesse, nullptr);
    // Job 6 and the March dates differ from the window's own defaults (jobs 4 to 7, from the empty
    // date to today), so the checks at the end cannot pass unless the link hands them over.
    campo<Rt>(commesse, "Rt1")->setValue(6);
    campo<IDati>(commesse, "DaDtx")->setValue(QDate(2024, 3, 1));
    campo<IDati>(commesse, "AaDtx")->setValue(QDate(2024, 3, 31));
    auto* link = commesse->findChild<QPushButton*>(QStringLiteral("Label16"));
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->isEnabled());
    link->click();
    QCoreApplication::processEvents();
    auto* w = dynamic_cast<status::StOrd*>(ge.FormAperta(QStringLiteral("StOrd")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SSTab4()->currentIndex(), 2);
    const status::OpzioniSituazioneCommesse j = w->opzioniCommesse();
    EXPECT_EQ(j.DaCommessa * 100 + j.ACommessa, 606);
    EXPECT_EQ(j.DaDtx, QDate(2024, 3, 1));
    EXPECT_EQ(j.ADtx, QDate(2024, 3, 31));
}

} // namespace
