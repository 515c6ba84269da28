// The job picker: the row of a job to invoice or of a movement for a job, and the job closed only by the save.
#include "Contabilita/documents/SelezioneCommessa.h"
#include "Contabilita/documents/FinestreSelezione.h"
#include "Contabilita/documents/tests/SalvataggioFixture.h"
#include "OCX/Rt/Rt.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

using documents::ModoCommessa;
using documents::SceltaCommessa;
using documents_test::M;

// Jobs in different states with some rows already booked on them. The tests pick a job for the
// open row of the document and then look at the row, or at the job's Stato in the table.
class Commesse : public documents_test::SalvataggioFixture {
protected:
    void SetUp() override {
        SalvataggioFixture::SetUp();
        // For job 7 the rows with PosiCommessa 99999 count as invoiced, 300 and 200, while the 50
        // with 88888 is a movement and does not reduce what is left to invoice.
        for (const char* sql : {
                 "INSERT INTO Commesse (NumDoc, Cliente, RifInt, Riferim, DescrFatt, Q, Prezzo, Stato) VALUES "
                 "(7, 'C1', 'RIF7', 'ord. 12', 'Impianto', 1, 1000, '10'), "
                 "(8, 'C1', '', '', 'Collaudo', 2, 1000, '10'), "
                 "(9, 'C1', '', 'vostro ordine', 'Manutenzione', 1, 400, '90')",
                 // Two earlier invoices of job 7, and a movement for it that invoices nothing.
                 "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, Importo, Commessa, PosiCommessa) VALUES "
                 "('FT', 1, 2024, '2024-01-10', 100, 300, 7, 99999), ('FT', 2, 2024, '2024-02-10', 100, 200, 7, "
                 "99999), "
                 "('SC', 1, 2024, '2024-02-11', 100, 50, 7, 88888)",
                 "UPDATE CodiciRiga SET CostoDigitato = 6.5 WHERE Cod = 'A1'",
             })
            db->Execute(QString::fromLatin1(sql));
    }
    // Picks a job without the window. The question goes to the callback given here, so it is
    // answered by risposta and not from the fixture's risposte, but it is still recorded in
    // domande.
    quendal::Esito scegli(ModoCommessa modo, const SceltaCommessa& s, bool risposta = true) {
        return documents::ConfermaCommessa(*doc, modo, s, [this, risposta](const QString& d) {
            domande << d;
            return risposta;
        });
    }
    QString stato(qint32 commessa) {
        return valore(*db, QStringLiteral("SELECT Stato FROM Commesse WHERE NumDoc = ?"), {commessa}).toString();
    }
};

// The row's text is put together from the job's reference, internal reference and description, and
// the price depends on the number of pieces.
TEST_F(Commesse, AJobToInvoiceProposesItsTextAndWhatIsLeftOfAOnePieceJob) {
    nuovo("FT", "C1");
    struct Caso {
        qint32 commessa;
        const char* descrizione;
        const char* quantita;
        const char* prezzo;
    } casi[] = {
        {7, "ord. 12 \r\nRIF7 \r\nImpianto", "1", "500"}, // 1000 less the 300 and 200 invoiced
        {8, "Collaudo", "2", "1000"},                     // more than one piece: the job's price
        {9, "vostro ordine \r\nManutenzione", "1", "400"},
    };
    // Each case opens its own row and closes it unconfirmed, so no pick counts against a later
    // one.
    for (const Caso& c : casi) {
        doc->nuovaRiga();
        ASSERT_FALSE(scegli(ModoCommessa::Fatturare, {c.commessa, {}, false}));
        const auto& r = doc->rigaAperta();
        // Empty parts leave no blank line: job 8 has neither reference and starts straight with
        // "Collaudo".
        EXPECT_EQ(r.Descrizione, QString::fromLatin1(c.descrizione)) << c.commessa;
        EXPECT_EQ(r.Quantita, M(c.quantita)) << c.commessa;
        // Job 7 is for one piece, so 1000 - 300 - 200 = 500 is proposed. Job 8 is for 2 pieces and
        // keeps its full unit price of 1000.
        EXPECT_EQ(r.Prezzo, M(c.prezzo)) << c.commessa;
        EXPECT_EQ(r.CodiceRiga, QString());
        EXPECT_EQ(r.Commessa, c.commessa);
        EXPECT_EQ(r.PosiCommessa, 99999);
        doc->chiudeRiga();
    }
    db->Execute(QStringLiteral("UPDATE Commesse SET DescrFatt = ? WHERE NumDoc = 8"), {QString(300, u'x')});
    doc->nuovaRiga();
    ASSERT_FALSE(scegli(ModoCommessa::Fatturare, {8, {}, false}));
    // The description of 300 characters is cut to 255.
    EXPECT_EQ(doc->rigaAperta().Descrizione.size(), 255);

    EXPECT_EQ(scegli(ModoCommessa::Fatturare, {0, {}, false})->messaggio, QStringLiteral("impostare una commessa"));
}

// The pick only marks the row to close its job. Stato changes when the document is saved, so
// dropping the document needs nothing undone.
TEST_F(Commesse, TheJobIsClosedByTheSaveOfItsInvoiceNotByThePick) {
    nuovo("FT", "C1");
    doc->nuovaRiga();
    ASSERT_FALSE(scegli(ModoCommessa::Fatturare, {7, {}, true}));
    EXPECT_EQ(stato(7), QStringLiteral("10"));
    // The document dropped: the job stays open.
    doc->pulisci();
    EXPECT_EQ(stato(7), QStringLiteral("10"));

    nuovo("FT", "C1");
    doc->nuovaRiga();
    ASSERT_FALSE(scegli(ModoCommessa::Fatturare, {7, {}, true}));
    // A row picked for invoicing has no item code, so the test supplies the VAT code and the
    // account itself.
    doc->rigaAperta().CodIva = QStringLiteral("22");
    doc->rigaAperta().Conto = QStringLiteral("RICAVI");
    ASSERT_FALSE(doc->confermaRiga(true));
    doc->calcolaTotali();
    // Confirming the row and calculating the totals still write nothing to the job.
    EXPECT_EQ(stato(7), QStringLiteral("10"));
    ASSERT_EQ(registra(), QString());
    // The save moves the job to 90, the state job 9 has from the start. Job 8, not on the invoice,
    // keeps its own.
    EXPECT_EQ(stato(7), QStringLiteral("90"));
    EXPECT_EQ(stato(8), QStringLiteral("10"));
}

TEST_F(Commesse, AMovementForAJobTakesTheItemAndForAnUnloadItsCost) {
    nuovo("SC", "C1");
    doc->nuovaRiga();
    // A discount set beforehand, to show that the pick clears it: it must not reduce a cost.
    doc->rigaAperta().Sc1 = M("10");
    ASSERT_FALSE(scegli(ModoCommessa::Scarico, {7, QStringLiteral("A1"), false}));
    const auto& r = doc->rigaAperta();
    EXPECT_EQ(r.CodiceRiga, QStringLiteral("A1"));
    EXPECT_EQ(r.Descrizione, QStringLiteral("Articolo uno\r\nNs.Commessa RIF7(7)"));
    // The item's sale price is 10, so 6.5 shows that the cost was taken.
    EXPECT_EQ(r.Prezzo, M("6.5")); // no load of the year: the typed cost
    EXPECT_EQ(r.Sc1, M("0"));
    EXPECT_EQ(r.PosiCommessa, 88888);
    EXPECT_TRUE(domande.isEmpty());

    // No item: only when the user goes on, with a text to complete.
    doc->chiudeRiga();
    doc->nuovaRiga();
    // Saying No gives a refusal with an empty text: the pick did not happen, but there is nothing
    // to tell the user. The row stays as it was, with Commessa 0.
    const quendal::Esito no = scegli(ModoCommessa::Carico, {7, {}, false}, false);
    ASSERT_TRUE(no);
    EXPECT_EQ(no->messaggio, QString());
    EXPECT_EQ(doc->rigaAperta().Commessa, 0);
    ASSERT_FALSE(scegli(ModoCommessa::Carico, {7, {}, false}, true));
    EXPECT_EQ(doc->rigaAperta().Descrizione, QStringLiteral("Inserire qui la descrizione\r\nNs.Commessa RIF7(7)"));
    EXPECT_EQ(doc->rigaAperta().CodiceRiga, QString());
}

// Closing a job makes no sense once closed jobs can be picked, so listing them hides the box and
// clears its tick.
TEST_F(Commesse, ThePickersCloseBoxIsOfferedOnlyWhileClosedJobsAreNotListed) {
    nuovo("FT", "C1");
    doc->nuovaRiga();
    documents::SelezioneCommessa w(ge, *doc, ModoCommessa::Fatturare, QStringLiteral("C1"));
    // The window has to be shown, since isVisible() is false for children of a hidden window.
    w.show();
    EXPECT_TRUE(w.NuovoStato()->isVisible());
    EXPECT_FALSE(w.CodiceRiga()->isVisible());
    w.Commessa()->setValue(9); // closed: not found until closed jobs are listed
    // No record set and one at its end both count as not found.
    EXPECT_EQ(w.Commessa()->Rs() && !w.Commessa()->Rs()->Eof(), false);
    // Ticked first, so that the checks below prove the tick is removed and not merely hidden.
    w.NuovoStato()->setChecked(true);
    QTest::mouseClick(w.AncheChiuse(), Qt::LeftButton);
    EXPECT_FALSE(w.NuovoStato()->isVisible());
    EXPECT_FALSE(w.NuovoStato()->isChecked());
    // Emptied first so that 9 is a new value and is looked up again, this time among closed jobs
    // too.
    w.Commessa()->setValue(QString());
    w.Commessa()->setValue(9);
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("Conferma")), Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(doc->rigaAperta().Commessa, 9);
    // The tick given earlier must not reach the row.
    EXPECT_FALSE(doc->rigaAperta().chiudeCommessa);
}

} // namespace
