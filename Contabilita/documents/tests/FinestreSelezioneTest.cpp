// The load and recent-products pickers as a user works them: list, pick with a double click, answer the question.
#include "Contabilita/documents/FinestreSelezione.h"

#include "Contabilita/documents/ProdottiRecenti.h"
#include "Contabilita/documents/SelezioneCarico.h"
#include "Contabilita/documents/tests/DittaDocumenti.h"
#include "OCX/Grid/Grid.h"
#include "OCX/Rt/Rt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using documents_test::m;
using platform::Answer;

// Each test starts from the same state: a new DT document for customer C1 with one empty row open,
// which is the row both pickers write to.
class Selezioni : public documents_test::DittaDocumenti {
protected:
    // The order matters: the base set-up comes first, then the item and the parties, then the
    // document that refers to C1. If `nuovo` reports an error the assertion is fatal, so gtest
    // does not run the test body on a document that was never opened.
    void SetUp() override {
        DittaDocumenti::SetUp();
        esegui({
            "INSERT INTO CodiciRiga (Cod, Descrizione, UM, Prezzo) VALUES ('P1', 'Farina', 'kg', 1)",
            "INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C1', 'Rossi srl')",
            "INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F1', 'Mulino spa'), ('F2', 'Molini srl')",
        });
        ASSERT_FALSE(modello().nuovo(QStringLiteral("DT")));
        doc->impostaParte(QStringLiteral("C1"));
        doc->nuovaRiga();
    }
    // Writes to the same "config" section of `ge.dbx` that the load picker reads while it is being
    // constructed, so a test has to call this before it creates the window.
    void config(const char* chiave, const char* valore) {
        ge.WritePrivateProfileStringx(QStringLiteral("config"), QLatin1String(chiave), QLatin1String(valore), ge.dbx);
    }
};

TEST_F(Selezioni, ALoadPickedAndConfirmedFillsTheRowWithWhatIsLeftAndItsReferences) {
    esegui({
        // Two supplier loads, the older with a lot and the supplier's document, and a customer's return.
        "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Descrizione, UM, Quantita, CS, CFP, "
        "CliFor, Lotto, NumDocCarico, DtDocCarico, Progr) VALUES "
        "('DF', 1, 2024, '2024-02-01', 100, 'P1', 'Farina', 'kg', 10, 'C', 'F', 'F1', 'L7', '123', '2005-03-05', 0), "
        "('DF', 2, 2024, '2024-03-01', 100, 'P1', 'Farina', 'kg', 5, 'C', 'F', 'F2', '', '', '1980-01-01', 0), "
        "('DT', 4, 2024, '2024-03-02', 100, 'P1', 'Farina', 'kg', 1, 'C', 'C', 'C1', '', '', '1980-01-01', 0)",
    });
    config("SoloCarichiCF", "F"); // the supplier side, every supplier
    documents::SelezioneCarico w(ge, *doc);
    w.show();
    EXPECT_EQ(w.CFP()->Value().toString(), QStringLiteral("F"));
    EXPECT_EQ(w.CliFor()->Value().toString(), QString());
    EXPECT_TRUE(w.CopioEstremiCarico()->isChecked());
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    // Three rows are stored but only the two DF loads match: the DT return has CFP 'C' while the
    // picker is on side F. The assertion is fatal because the double clicks below need both rows.
    ASSERT_EQ(w.Griglia()->RecordCount(), 2);

    // The older load is the second; a No keeps the picker open with nothing written.
    dialogs.expectMessage(QStringLiteral("Conferma selezione carico"), Answer::No);
    // Grid rows count from 0 and the newest load comes first, so index 1 is the load of 1
    // February. The answer has to be queued before the click, since the question is asked while
    // the click is being handled.
    w.Griglia()->DblClickAuto(1);
    EXPECT_EQ(doc->rigaAperta().CodiceRiga, QString());
    EXPECT_FALSE(documents::DaCarico(doc->rigaAperta()));
    // A QDialog's result is Rejected until it is accepted, so this shows that answering No did not
    // accept the picker. The same window is then used again for the Yes.
    EXPECT_EQ(w.result(), QDialog::Rejected);

    dialogs.expectMessage(QStringLiteral("Conferma selezione carico"), Answer::Yes);
    w.Griglia()->DblClickAuto(1);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const auto& r = doc->rigaAperta();
    EXPECT_EQ(r.CodiceRiga, QStringLiteral("P1"));
    // The text joins the item's description, the lot and the supplier's document, separated by
    // CRLF. The date comes from DtDocCarico, 2005-03-05 written as 05/03/2005, and not from the
    // load's own Dt in 2024.
    EXPECT_EQ(r.Descrizione, QStringLiteral("Farina\r\nLotto L7\r\nScarico doc.123 del 05/03/2005"));
    EXPECT_EQ(r.Quantita, m("10"));
    // The load is stored with Progr 0, so the open row only remembers which load is still to be
    // numbered. The check is fatal because the next line dereferences the optional.
    ASSERT_TRUE(r.caricoDaNumerare.has_value());
    EXPECT_EQ(r.caricoDaNumerare->NumDoc, 1);
    // Nothing was numbered by the pick.
    EXPECT_EQ(primo(QStringLiteral("SELECT MAX(Progr) FROM FattureCli_r")).toInt(), 0);
}

TEST_F(Selezioni, TheLoadPickersSavedSettingsProposeTheDocumentsOwnParty) {
    documents::SelezioneCarico w(ge, *doc);
    // Qt reports a child as visible only when its window is shown, so the checks on the settings
    // frame depend on this call.
    w.show();
    EXPECT_EQ(w.CFP()->Value().toString(), QStringLiteral("C")); // nothing set: customers, every one
    EXPECT_EQ(w.CliFor()->Value().toString(), QString());
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("Command5")), Qt::LeftButton);
    EXPECT_TRUE(w.FrameImpostazioni()->isVisible());
    w.PropongoCFScarico()->setChecked(true);
    w.CopioEstremiCarico()->setChecked(false);
    // Saving hides the frame, stores the settings and applies them at once to the open picker: the
    // party goes from empty to the document's C1 without reopening the window.
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    EXPECT_FALSE(w.FrameImpostazioni()->isVisible());
    EXPECT_EQ(w.CliFor()->Value().toString(), QStringLiteral("C1"));
    EXPECT_EQ(ge.readinifile(QStringLiteral("config"), QStringLiteral("CopioEstremiCarico"), ge.dbx),
              QStringLiteral("0"));

    // This second picker is never shown, so the checks below prove that the saved settings and the
    // proposed party are in place as soon as the constructor returns.
    documents::SelezioneCarico riaperta(ge, *doc);
    EXPECT_TRUE(riaperta.PropongoCFScarico()->isChecked());
    EXPECT_FALSE(riaperta.CopioEstremiCarico()->isChecked());
    EXPECT_EQ(riaperta.CliFor()->Value().toString(), QStringLiteral("C1"));
}

TEST_F(Selezioni, ARecentRowCopiedIntoTheOpenRowKeepsTheQuantityTyped) {
    esegui({
        "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Descrizione, UM, Quantita, Prezzo, "
        "Sc1, CFP, CliFor) VALUES "
        "('DT', 9, 2024, '2024-05-01', 100, 'P1', 'Farina 00', 'sacco', 2, 12, 5, 'C', 'C1'), "
        "('DT', 5, 2024, '2024-03-01', 100, 'P1', 'Farina tipo 1', 'kg', 7, 10, 0, 'C', 'C1'), "
        "('DT', 6, 2024, '2024-04-01', 100, '', 'imballo', '', 1, 5, 0, 'C', 'C1')",
    });
    // Stands for a quantity typed before the picker is opened. It differs from the 2 and the 7 of
    // the stored rows, so a copied quantity would show.
    doc->rigaAperta().Quantita = m("3");
    documents::ProdottiRecenti w(ge, *doc);
    // The type is set before the customer because a change of type can empty the customer field,
    // as the last test shows.
    w.TipoDoc()->setValue(QStringLiteral("DT"));
    w.CliFor()->setValue(QStringLiteral("C1"));
    w.show();
    EXPECT_EQ(w.CFP()->text(), QStringLiteral("C"));
    w.Command1_Click();
    EXPECT_EQ(w.GrigliaProdotti()->RecordCount(), 1); // the row without a code only when asked
    // A real click reads the list again by itself: the row without a code appears with no call to
    // `Command1_Click`.
    QTest::mouseClick(w.AncheNonCodificati(), Qt::LeftButton);
    EXPECT_EQ(w.GrigliaProdotti()->RecordCount(), 2);
    // `setChecked` does not emit `clicked`, so the list is read again explicitly. That leaves P1
    // as the only line, at index 0.
    w.AncheNonCodificati()->setChecked(false);
    w.Command1_Click();

    // A double click on an item copies nothing yet; it opens the detail frame with that item's two
    // rows.
    w.GrigliaProdotti()->DblClickAuto(0);
    ASSERT_TRUE(w.FrameDettaglio()->isVisible());
    ASSERT_EQ(w.GrigliaDettaglio()->RecordCount(), 2);
    const QString domanda = QStringLiteral("Inserisco prodotto, descrizione, prezzo e sconti sul documento");
    dialogs.expectMessage(domanda, Answer::No);
    w.GrigliaDettaglio()->DblClickAuto(1);
    EXPECT_EQ(doc->rigaAperta().CodiceRiga, QString());
    EXPECT_EQ(w.result(), QDialog::Rejected);

    // The older row, latest first: its own description, unit, price and discounts over the item's.
    dialogs.expectMessage(domanda, Answer::Yes);
    w.GrigliaDettaglio()->DblClickAuto(1);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const auto& r = doc->rigaAperta();
    EXPECT_EQ(r.CodiceRiga, QStringLiteral("P1"));
    EXPECT_EQ(r.Descrizione, QStringLiteral("Farina tipo 1"));
    EXPECT_EQ(r.Prezzo, m("10"));
    EXPECT_EQ(r.Quantita, m("3"));
    // Worked out again from the copied price and the kept quantity: 3 x 10 with no discount is 30.
    // The newer row would have given 3 x 12 less 5%, that is 34.2.
    EXPECT_EQ(r.Importo, m("30"));
}

TEST_F(Selezioni, ASupplierTypeInTheRecentProductsEmptiesTheCustomer) {
    documents::ProdottiRecenti w(ge, *doc);
    w.TipoDoc()->setValue(QStringLiteral("DT"));
    w.CliFor()->setValue(QStringLiteral("C1"));
    // Going from DT to DF changes side from customers to suppliers. C1 belongs to the old side, so
    // the field is emptied, and its record source and caption change with it.
    w.TipoDoc()->setValue(QStringLiteral("DF"));
    EXPECT_EQ(w.CFP()->text(), QStringLiteral("F"));
    EXPECT_EQ(w.CliFor()->Value().toString(), QString());
    EXPECT_EQ(w.CliFor()->RecordSource(), QStringLiteral("ZFORNITORI"));
    EXPECT_EQ(w.CliFor()->Caption(), QStringLiteral("Fornitore"));
}

} // namespace
